// A program's command line as the system gave it: q3vtool's, and the file
// the editor is started with. Qt reads arguments as UTF-8, and a file name in
// another encoding would not survive that: it would name no file, or another.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace Q3V::core {

struct CommandLine
{
    QStringList arguments; // the program's name first, then the command
    // The arguments that are not valid UTF-8, by the text that stands for
    // them in arguments, with the name a message shows (the bytes that are no
    // UTF-8 replaced). A file that exists is opened at once and stands as its
    // handle (/proc/self/fd/N on Linux), which opens that very file; any other
    // one stands as its shown name and cannot be written under its own.
    QHash<QString, QString> notUtf8;
};

// A long option's value ("--into=NAME") counts as a name of its own. On
// Windows, once the application object stands, the arguments are Qt's, read
// from the wide command line, and every name survives.
CommandLine commandLineFrom(int argc, const char *const *argv);

} // namespace Q3V::core
