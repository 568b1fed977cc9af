#include "editor/Form1.h"
#include "editor/QtInteraction.h"
#include "editor/core/CommandLine.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <csignal>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#ifdef SIGXFSZ
    // A file-size limit then makes a write fail, which is told as a full disk,
    // instead of ending the program with the unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    // The working directory first; then beside the program and in the installed
    // data folder, so that the editor started from elsewhere still finds its files.
    Q3V::Places places;
    places.languageFolders = {QDir::currentPath(), QCoreApplication::applicationDirPath(),
                              QStringLiteral(Q3V_DATA_DIR)};
    // Unsaved work is kept in the user's data folder, one copy per running
    // editor: on Windows the local one (%LOCALAPPDATA%), as a copy of this
    // machine's work has no place in a roaming profile.
    places.recoveryFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                                .filePath(QStringLiteral("recovery"));
    places.clock = [] { return QDateTime::currentDateTime(); };
    // "Q3V FILE", as a file manager starts it, opens the file, even one whose
    // name is no UTF-8 (QApplication has taken its own options out of argv).
    const Q3V::core::CommandLine line = Q3V::core::commandLineFrom(argc, argv);
    QCommandLineParser arguments;
    arguments.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Zoom4-Datei"));
    arguments.parse(line.arguments);
    places.fileToOpen = arguments.positionalArguments().value(0);
    places.fileToOpenNotUtf8 = line.notUtf8.value(places.fileToOpen);
    Q3V::QtInteraction dialogs;
    std::unique_ptr<Q3V::Form1> window;
    try {
        window = std::make_unique<Q3V::Form1>(dialogs, places);
    } catch (const Q3V::WelcomeDeclined &) {
        return 0;
    }
    window->show();
    return app.exec();
}
