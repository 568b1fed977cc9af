// q3vtool as a user runs it: a real process, without a display, its exit
// status, what it writes to its streams and the most memory it held; and the
// files the tests give it.
#pragma once

#include "editor/core/DocumentFile.h"
#include "editor/core/Version.h"
#include "editor/tests/SheetFixture.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace ToolProcess {

using namespace Q3V::core;

struct Result
{
    int status = -1;
    QString out;
    QString err;
};

using Environment = QList<QPair<QString, QString>>;

struct Run
{
    QStringList arguments;
    Environment environment = {}; // the locale variables the row gives, none else
    QString folder = {}; // the working directory
    std::function<void()> inChild = {}; // run in the child before q3vtool starts
    QString program = QStringLiteral(Q3VTOOL);
};

// No display and no platform plugin: the tool must not need them.
inline Result q3vtool(const Run &run)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    for (const auto &[name, value] : run.environment)
        env.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(env);
    if (!run.folder.isEmpty())
        process.setWorkingDirectory(run.folder);
    if (run.inChild)
        process.setChildProcessModifier(run.inChild);
    process.start(run.program, run.arguments);
    Result result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

inline Result q3vtool(const QStringList &arguments, const Environment &environment = {}, const QString &folder = {})
{
    return q3vtool(Run{arguments, environment, folder});
}

inline const Environment German{{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}};

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline Document readBack(const QString &path, DocumentKind kind)
{
    const DocumentRead read = readDocument(readFile(path), kind);
    if (read.error != DocumentError::None)
        qFatal("%s does not read back", qPrintable(path));
    return read.document;
}

inline const SizeValues VehicleSizes{8, 20, 12, 40};
inline const SizeValues LandscapeSizes{0, 0, 16, 48};

// The documents most tests give q3vtool, in a folder of their own: a vehicle
// and a landscape, the vehicle again without a suffix (its kind told by the
// mark alone) and cut short.
struct SampleFolder
{
    QTemporaryDir dir;
    Document vehicle = SheetFixture::randomDocument(DocumentKind::Vehicle, VehicleSizes, 1);
    Document landscape = SheetFixture::randomDocument(DocumentKind::Landscape, LandscapeSizes, 2);

    QString path(const QString &name) const { return dir.filePath(name); }
    void write() const
    {
        writeFile(path(QStringLiteral("wagen.fz4")), writeDocument(vehicle, ProgramVersion));
        writeFile(path(QStringLiteral("feld.gz4")), writeDocument(landscape, ProgramVersion));
        writeFile(path(QStringLiteral("ohne-endung")), writeDocument(vehicle, ProgramVersion));
        QByteArray damaged = writeDocument(vehicle, ProgramVersion);
        damaged.chop(100);
        writeFile(path(QStringLiteral("kaputt.fz4")), damaged);
    }
};

// The most memory a successful run held (its peak resident set, in KiB, as
// the kernel accounts for the child), or -1 if it failed.
inline long peakKiB(const QStringList &arguments)
{
    QList<QByteArray> words{QByteArray(Q3VTOOL)};
    for (const QString &argument : arguments)
        words.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawn(&child, Q3VTOOL, &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    rusage usage{};
    if (!started || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

} // namespace ToolProcess
