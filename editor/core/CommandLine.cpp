#include "editor/core/CommandLine.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace Q3V::core {

namespace {

// Whether Qt names the file that the system does: Qt reads and writes names as UTF-8.
bool survivesQt(const QByteArray &name) { return QFile::encodeName(QFile::decodeName(name)) == name; }

// What stands in the argument list for a name that is no UTF-8.
QString standIn(const QByteArray &name, const QString &shown)
{
#ifdef Q_OS_LINUX
    // O_PATH opens without reading, so a pipe cannot block here; the handle
    // stays open for the whole call. Through /proc the file is then checked
    // and read like any other.
    const int handle = ::open(name.constData(), O_PATH | O_CLOEXEC);
    if (handle >= 0)
        return QStringLiteral("/proc/self/fd/%1").arg(handle);
#else
    Q_UNUSED(name);
#endif
    return shown;
}

} // namespace

CommandLine commandLineFrom(int argc, const char *const *argv)
{
#ifdef Q_OS_WIN
    // Windows hands main() its arguments in the ANSI code page, which turns
    // every character beyond it into "?": Qt reads the wide command line.
    if (QCoreApplication::instance())
        return {QCoreApplication::arguments(), {}};
#endif
    CommandLine line;
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // The program's own name opens nothing.
        if (i == 0 || survivesQt(argument)) {
            line.arguments << QFile::decodeName(argument);
            continue;
        }
        const qsizetype equals = argument.startsWith("--") ? argument.indexOf('=') : -1;
        const QByteArray option = argument.first(equals + 1);
        const QByteArray name = argument.sliced(equals + 1);
        const QString shown = QFile::decodeName(name);
        const QString text = standIn(name, shown);
        line.notUtf8.insert(text, shown);
        line.arguments << QFile::decodeName(option) + text;
    }
    return line;
}

} // namespace Q3V::core
