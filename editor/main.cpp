#include "editor/Form1.h"
#include "editor/QtInteraction.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt's own buttons and dialogs ("Abbrechen", "Suchen in") speak the user's
    // language; the editor's texts come from its language files.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // The working directory first; then beside the program and in the installed
    // data folder, so that the editor started from elsewhere still finds its files.
    Q3V::Places places;
    places.languageFolders = {QDir::currentPath(), QCoreApplication::applicationDirPath(),
                              QStringLiteral(Q3V_DATA_DIR)};
    // Unsaved work is kept in the user's data folder, one copy per running editor.
    places.recoveryFolder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("recovery"));
    places.clock = [] { return QDateTime::currentDateTime(); };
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
