// The real program on a real desktop (Xvfb with a window manager), worked
// as a user would with the mouse and keyboard through xdotool, and looked at
// through screenshots.
#pragma once

#include "editor/tests/FileSystemFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <array>
#include <functional>

namespace Q3VTest {

struct Span
{
    int from;
    int to;
    int middle() const { return (from + to) / 2; }
};

class Desktop
{
public:
    explicit Desktop(const QString &session)
        : m_artifacts(QStringLiteral(ARTIFACTS_DIR "/") + session)
    {
        QDir(m_artifacts).removeRecursively();
        QDir().mkpath(m_artifacts);
        QDir().mkpath(configDir());
        // Window names are UTF-8 ("Datei öffnen"): in the C locale of a bare
        // environment xdotool and wmctrl read them garbled and find none.
        qputenv("LC_ALL", "C.UTF-8");
        m_windowManager.setStandardErrorFile(QDir(m_artifacts).filePath(QStringLiteral("openbox.log")),
                                             QIODevice::Append);
        // Windows mapped before the window manager manages the screen get no frame and no focus.
        // A hang guard: on a busy machine openbox may take many seconds to start. Xvfb resets
        // when the last test's clients have left and refuses a client meanwhile: an openbox
        // that could not connect has ended, and is started again.
        QVERIFY(QTest::qWaitFor(
            [this] {
                if (m_windowManager.state() == QProcess::NotRunning) {
                    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
                    m_windowManager.waitForStarted();
                }
                return exitCodeOf(QStringLiteral("wmctrl"), {QStringLiteral("-m")}) == 0;
            },
            60000));
    }
    ~Desktop()
    {
        for (QProcess &editor : m_editors)
            if (editor.state() != QProcess::NotRunning) {
                editor.kill();
                editor.waitForFinished();
            }
        m_windowManager.kill();
        m_windowManager.waitForFinished();
    }

    QString home() const { return m_home.path(); }
    QString configDir() const { return m_home.filePath(QStringLiteral("config")); }
    QString settingsFile() const { return QDir(configDir()).filePath(QStringLiteral("Q3V.conf")); }
    QString dataDir() const { return m_home.filePath(QStringLiteral("data")); }
    QStringList recoveryCopies() const
    {
        return QDir(QDir(dataDir()).filePath(QStringLiteral("Q3V/recovery"))).entryList({QStringLiteral("*.?z4")});
    }

    // which: 0 the editor, 1 a second one beside it, on the same desktop and settings.
    void startEditor(int which = 0)
    {
        QProcess &editor = m_editors[std::size_t(which)];
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataDir());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        editor.setProcessEnvironment(env);
        editor.setWorkingDirectory(home());
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(QStringLiteral(Q3V_PROGRAM), {});
        QVERIFY(editor.waitForStarted());
    }
    // As a crash or a power cut would end it: no chance to write anything.
    void killEditor()
    {
        QProcess &editor = m_editors[0];
        editor.kill();
        editor.waitForFinished();
    }
    bool editorEnded(int ms)
    {
        return m_editors[0].state() == QProcess::NotRunning || m_editors[0].waitForFinished(ms);
    }
    int exitCode() const { return m_editors[0].exitStatus() == QProcess::NormalExit ? m_editors[0].exitCode() : -1; }

    QString run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(15000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The editor takes the events in the order sent; what a step does is
    // waited for where it is looked at.
    void xdo(const QStringList &args) { run(QStringLiteral("xdotool"), args); }
    int exitCodeOf(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(15000);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // A window of that name once it has the keyboard: keys sent before
    // would go to the window before it, or nowhere, on a busy machine.
    QString waitForWindow(const QString &name, int ms = 15000)
    {
        for (int waited = 0; waited < ms; waited += 100) {
            const QStringList found =
                run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name})
                    .split(u'\n', Qt::SkipEmptyParts);
            const QString active = run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
            if (found.contains(active))
                return active;
            QThread::msleep(100);
        }
        return {};
    }
    // The editor's windows on screen (menus and lists are windows of their own).
    QStringList editorWindows(int which = 0)
    {
        return run(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(m_editors[std::size_t(which)].processId())})
            .split(u'\n', Qt::SkipEmptyParts);
    }
    QString activeWindowName()
    {
        return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
    }
    // Where the window's client area stands on the screen, and how large.
    QRect clientPlace(const QString &window)
    {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        auto value = [&](const QString &label) {
            const qsizetype at = info.indexOf(label);
            return info.mid(at + label.size()).section(u'\n', 0, 0).trimmed().toInt();
        };
        return {value(QStringLiteral("Absolute upper-left X:")), value(QStringLiteral("Absolute upper-left Y:")),
                value(QStringLiteral("Width:")), value(QStringLiteral("Height:"))};
    }
    QPoint clientOrigin(const QString &window) { return clientPlace(window).topLeft(); }

    // Returns once the pointer is there (xdotool waits for a move that it
    // need not make, so none is asked for where the pointer stands).
    void moveTo(QPoint p)
    {
        if (p == m_pointer)
            return;
        xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y())});
        m_pointer = p;
    }
    // A click that opens a menu or a list: returned once it is on screen, so
    // that the keys that follow go to it.
    void clickOpening(QPoint p)
    {
        const qsizetype before = editorWindows().size();
        click(p);
        QVERIFY(QTest::qWaitFor([&] { return editorWindows().size() > before; }, 15000));
    }
    // Keys that close every menu and list: returned once none is on screen,
    // so that the next click goes to the window and not to a closing menu.
    void keysClosing(const QStringList &names)
    {
        keys(names);
        waitForTheWindowAlone();
    }
    void waitForTheWindowAlone()
    {
        QVERIFY(QTest::qWaitFor([&] { return editorWindows().size() == 1; }, 15000));
    }
    void click(QPoint p, int button = 1)
    {
        moveTo(p);
        xdo({QStringLiteral("click"), QString::number(button)});
    }
    // Presses at the first point, moves through the others and releases at the
    // last, after whatever is to be looked at while the button is still down.
    void drag(int button, const QList<QPoint> &path, const std::function<void()> &beforeRelease = {})
    {
        moveTo(path.constFirst());
        xdo({QStringLiteral("mousedown"), QString::number(button)});
        for (const QPoint &p : path.mid(1))
            moveTo(p);
        if (beforeRelease)
            beforeRelease();
        xdo({QStringLiteral("mouseup"), QString::number(button)});
    }
    void keys(const QStringList &names)
    {
        for (const QString &name : names)
            xdo({QStringLiteral("key"), name});
    }
    void type(const QString &text)
    {
        xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    }

    // A record of the step for the artifacts, taken at once: what a test
    // checks on screen it waits for with screenshotShowing.
    QImage screenshot(const QString &step) { return shoot(step); }
    // Screenshots until one shows what is looked for, or the time is up: the
    // editor draws at its own pace, slower on a busy machine. The last one is
    // returned either way, for the checks that follow to tell what they saw.
    QImage screenshotShowing(const QString &step, const std::function<bool(const QImage &)> &shows, int ms = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        QImage shot = shoot(step);
        while (!shows(shot) && clock.elapsed() < ms) {
            QThread::msleep(200);
            shot = shoot(step);
        }
        return shot;
    }

private:
    QImage shoot(const QString &step)
    {
        const QString file = QDir(m_artifacts).filePath(step + QStringLiteral(".png"));
        run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
        return QImage(file);
    }

    QString m_artifacts;
    QTemporaryDir m_home;
    QProcess m_windowManager;
    std::array<QProcess, 2> m_editors;
    QPoint m_pointer{-1, -1};
};

// The runs of columns in a band of a screenshot that hold dark pixels (text,
// arrows), separated by at least gap light columns.
inline QList<Span> darkRuns(const QImage &shot, const QRect &band, int gap)
{
    QList<Span> runs;
    int lastDark = -1000;
    for (int x = band.left(); x <= band.right(); ++x) {
        bool dark = false;
        for (int y = band.top(); y <= band.bottom() && !dark; ++y)
            dark = qGray(shot.pixel(x, y)) < 110;
        if (!dark)
            continue;
        if (x - lastDark > gap)
            runs.append({x, x});
        runs.last().to = x;
        lastDark = x;
    }
    return runs;
}

// The colour on the screenshot at a point.
inline QColor colourAt(const QImage &shot, QPoint p) { return QColor(shot.pixel(p)); }

} // namespace Q3VTest
