// q3vtool: Q3V's command-line companion. It needs no window and no display;
// PNG reading and writing come with Qt GUI's image classes, which work under a
// plain QCoreApplication.
#include "editor/core/CommandLine.h"
#include "tool/Commands.h"
#include "tool/ToolTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
#ifdef SIGXFSZ
    // A file-size limit then makes a write fail, which is told as a full disk,
    // instead of ending the program with half a file written.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    using namespace Q3V::tool;
    using Q3V::core::commandLineFrom;
    const Language language = languageFrom(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
                                           qEnvironmentVariable("LANG"), qEnvironmentVariable("LANGUAGE"));
    // Qt's own texts (the option parser's complaints) in the same language.
    QTranslator qtTexts;
    if (language == Language::German
        && qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // The arguments as the system gave them, after Qt has taken its own.
    return runCommand(commandLineFrom(argc, argv), textsFor(language), out, err);
}
