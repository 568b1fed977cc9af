// What the recovery tests and benchmarks share: an editor's recovery without
// a window, with the work it would keep and a clock that stands still; a copy
// left behind by an editor that ended; and the locks that ended editors leave.
#pragma once

#include "editor/core/DocumentFile.h"
#include "editor/core/Recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

namespace Q3VTest {

inline const QDateTime WrittenAt(QDate(2026, 12, 20), QTime(8, 15));

inline Q3V::core::Document testDocument(Q3V::core::DocumentKind kind, qint32 marked)
{
    using namespace Q3V::core;
    const SizeValues sizes = kind == DocumentKind::Vehicle ? SizeValues{28, 36, 50, 144} : SizeValues{0, 0, 50, 50};
    Document document{kind, sizes, QStringLiteral("Tram"), {}};
    for (int field = 1; field <= (kind == DocumentKind::Vehicle ? 6 : 1); ++field) {
        const QSize size = fieldSize(field, kind, sizes);
        document.fields.emplace_back(size.width(), size.height(), Revadov::core::Transparent);
    }
    document.fields.back()[3][4] = marked;
    return document;
}

// One editor's recovery: the work it would keep, at the clock's time.
struct RecoveringEditor
{
    explicit RecoveringEditor(const QString &folder, int delayMs = 0)
        : recovery(
            folder, [this] { return now; }, delayMs, [this] { return work; })
    {}
    void keep(const Q3V::core::Document &document, const QString &fileName = {})
    {
        work = Q3V::Recovery::Work{document, fileName, {}};
        recovery.changed();
        recovery.flush();
    }
    QString session() const { return QFileInfo(recovery.descriptionPath()).completeBaseName(); }

    QDateTime now = WrittenAt;
    std::optional<Q3V::Recovery::Work> work;
    Q3V::Recovery recovery;
};

// The session of a copy that an editor, ended with unsaved work, left behind.
inline QString leaveBehind(const QString &folder, const Q3V::core::Document &document, const QString &fileName = {})
{
    RecoveringEditor editor(folder);
    editor.keep(document, fileName);
    return editor.session();
}

// A copy's description, the object its file holds; empty when it cannot be read.
inline QJsonObject descriptionIn(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Lock files of editors that ended without letting them go, named
// ended<k>.lock, as a crash or a kill leaves them.
inline void leaveStaleLocks(const QString &folder, int count)
{
    const QString probe = QDir(folder).filePath(QStringLiteral("probe.lock"));
    QByteArray content;
    {
        QLockFile lock(probe);
        lock.tryLock(0);
        QFile file(probe);
        file.open(QIODevice::ReadOnly);
        content = file.readAll();
    }
    // No process has this number: Linux gives out at most 4,194,304.
    content = "2147483646" + content.mid(content.indexOf('\n'));
    for (int k = 0; k < count; ++k) {
        QFile file(QDir(folder).filePath(QStringLiteral("ended%1.lock").arg(k)));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
}

} // namespace Q3VTest
