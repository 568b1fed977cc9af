// What the window tests share: a scripted stand-in for every modal dialog,
// and an editor started with its settings store and working folder in a
// temporary place, with the shipped language files in that folder.
#pragma once

#include "editor/Form1.h"
#include "editor/TextBox.h"
#include "editor/core/Recovery.h"
#include "editor/core/SettingsStore.h"
#include "editor/core/ShownText.h"
#include "editor/core/SizeRule.h"
#include "editor/tests/WindowControls.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <memory>

namespace Q3VTest {

// Records what was shown and answers as told; with nothing scripted it
// confirms message boxes and cancels dialogs.
class ScriptedInteraction final : public Q3V::Interaction
{
public:
    struct Shown
    {
        QString kind; // "okcancel", "choice", "tell", "color", "export", "open", "save"
        QString caption;
        QString text;
    };

    std::vector<Shown> shown;
    std::deque<bool> okCancel;
    std::deque<int> choices;
    std::deque<std::optional<QColor>> colours;
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<Q3V::ExportChoice>> exports;
    std::vector<QColor> colourPresets;
    std::vector<Q3V::ExportChoice> exportPresets;
    std::vector<Q3V::FileDialogSetup> fileSetups;

    bool askOkCancel(QWidget *, const QString &caption, const QString &text) override
    {
        shown.push_back({QStringLiteral("okcancel"), caption, text});
        return pop(okCancel, true);
    }
    int askChoice(QWidget *, const QString &caption, const QString &text, const QStringList &) override
    {
        shown.push_back({QStringLiteral("choice"), caption, text});
        return pop(choices, -1);
    }
    void tell(QWidget *, const QString &caption, const QString &text) override
    {
        shown.push_back({QStringLiteral("tell"), caption, text});
    }
    std::optional<QColor> chooseColor(QWidget *, const QColor &initial) override
    {
        shown.push_back({QStringLiteral("color"), {}, {}});
        colourPresets.push_back(initial);
        return pop(colours, std::optional<QColor>());
    }
    std::optional<Q3V::ExportChoice> chooseExport(QWidget *, const Q3V::ExportTexts &texts,
                                                  const Q3V::ExportChoice &preset) override
    {
        shown.push_back({QStringLiteral("export"), texts.title, {}});
        exportPresets.push_back(preset);
        return pop(exports, std::optional<Q3V::ExportChoice>());
    }
    std::optional<QString> chooseFileToOpen(QWidget *, const Q3V::FileDialogSetup &setup) override
    {
        shown.push_back({QStringLiteral("open"), setup.title, {}});
        fileSetups.push_back(setup);
        return pop(files, std::optional<QString>());
    }
    std::optional<QString> chooseFileToSave(QWidget *, const Q3V::FileDialogSetup &setup) override
    {
        shown.push_back({QStringLiteral("save"), setup.title, {}});
        fileSetups.push_back(setup);
        return pop(files, std::optional<QString>());
    }

    QStringList captions() const
    {
        QStringList all;
        for (const Shown &s : shown)
            all.append(s.caption);
        return all;
    }
    int count(const QString &caption) const { return int(captions().count(caption)); }

private:
    template<typename T> static T pop(std::deque<T> &queue, T fallback)
    {
        if (!queue.empty()) {
            fallback = std::move(queue.front());
            queue.pop_front();
        }
        return fallback;
    }
};

inline const QString VersionWarning = QStringLiteral("Sprachdateiversion stimmt nicht mit Programmversion überein");
// The same, in the English of the shipped files.
inline const QString EnglishVersionWarning = QStringLiteral("Language file version does not match the program version");

// One folder for the settings store and the working directory, kept across
// restarts of the editor within one test.
class Workplace
{
public:
    Workplace()
    {
        // The user's configuration folder, where the store keeps its file.
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir()));
        QDir().mkpath(settingsDir());
        QDir().mkpath(workDir());
        for (const char *name : {"Deutsch.Q3V_Lang", "English.Q3V_Lang", "Nutzerdefiniert.Q3V_Lang"})
            QFile::copy(QStringLiteral(LANG_DIR "/") + QString::fromLatin1(name), work(QString::fromLatin1(name)));
        m_previous = QDir::currentPath();
        QDir::setCurrent(workDir());
    }
    ~Workplace()
    {
        QDir::setCurrent(m_previous);
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    }

    QString settingsDir() const { return m_dir.filePath(QStringLiteral("settings")); }
    QString workDir() const { return m_dir.filePath(QStringLiteral("work")); }
    QString work(const QString &name) const { return QDir(workDir()).filePath(name); }
    QString settingsFile() const { return QDir(settingsDir()).filePath(QStringLiteral("Q3V.conf")); }

    std::unique_ptr<QSettings> store() const { return Q3V::core::settingsStore(); }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(work(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QByteArray readFile(const QString &path) const
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    QByteArray m_previousConfig;
};

// A test's places: language files and recovery copies in the working
// folder, a clock that stands still, copies written at the next event.
inline const QDateTime TestClock(QDate(2026, 12, 20), QTime(8, 15));
inline Q3V::Places testPlaces(const QStringList &languageFolders = {QDir::currentPath()})
{
    return {languageFolders,
            QDir::current().filePath(QStringLiteral("recovery")),
            [] { return TestClock; },
            0,
            {},
            {},
            {},
            {}};
}

// The editor as a user meets it: constructed, shown (which loads it), and
// closed again at the end.
struct Editor
{
    ScriptedInteraction dialogs;
    std::unique_ptr<Q3V::Form1> window;

    Q3V::Form1 &start(const Q3V::Places &places = testPlaces())
    {
        window = std::make_unique<Q3V::Form1>(dialogs, places);
        window->show();
        QCoreApplication::processEvents(); // what the window does once it stands
        // The copies left behind are listed off the window's thread, then offered.
        if (const Q3V::Recovery *recovery = window->document().recovery())
            if (!QTest::qWaitFor([recovery] { return recovery->leftBehindIsListed(); }, 60000))
                QTest::qFail("the recovery copies were never listed", __FILE__, __LINE__);

        return *window;
    }
    void close()
    {
        window->close();
        window.reset();
    }
    Q3V::Form1 *operator->() const { return window.get(); }
};

// Pixels put into the open document in one step, as an action of the editor's
// own would put them, and so shown on their field.
inline void put(Q3V::Form1 &window, int field, const std::vector<Revadov::core::Cell> &cells)
{
    window.document().change(field, cells, Q3V::core::StepLabel::Stroke);
}
inline void put(Q3V::Form1 &window, int field, const Revadov::core::PixelGrid &grid)
{
    std::vector<Revadov::core::Cell> cells;
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y)
            cells.push_back({x, y, grid[x][y]});
    put(window, field, cells);
}

// One of the golden document files.
inline QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// A menu text as it shows: its Alt key's "&" gone, a doubled one single.
inline QString shown(const QString &text)
{
    QString plain;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == u'&' && k + 1 < text.size())
            ++k;
        plain.append(text[k]);
    }
    return plain;
}

// A size in pixels as the labels give it in millimetres.
inline QString mm(int size) { return Q3V::core::millimetres(size, QLocale::system()); }

inline QSize gridOf(const Revadov::revadov *field) { return {field->gridWidth(), field->gridHeight()}; }

// Where a control stands in its window's client area.
inline QPoint clientPosition(const QWidget *w) { return w->mapTo(w->window(), QPoint(0, 0)); }

inline QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->text());
    return texts;
}

} // namespace Q3VTest
