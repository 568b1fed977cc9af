// The recovery copy: while the document has changes its file does not hold,
// an ordinary document file of it is kept in the user's data folder, with the
// name of the file it came from and the time of its last change, written a
// few seconds after a change on a thread of its own so that painting never
// waits. Each running editor keeps its own copy under a lock; a copy whose
// editor no longer runs is offered at the next start.
#pragma once

#include "editor/core/DocumentFile.h"

#include <QDateTime>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QLockFile;

namespace Q3V {

class Recovery : public QObject
{
    Q_OBJECT

public:
    // What a copy holds.
    struct Work
    {
        core::Document document;
        QString fileName; // empty for a document never saved
        QDateTime changed;
    };
    // A copy some earlier editor left behind, as its description says.
    struct LeftBehind
    {
        QString session;
        core::DocumentKind kind = core::DocumentKind::Vehicle;
        QString fileName;
        QDateTime changed;
    };
    struct Restored
    {
        std::optional<core::Document> document;
        QString reason; // why there is none
    };

    // folder: where the copies live; clock: the time of a change; delay: how long
    // after a change a copy is written, and the least time between two copies.
    // currentWork: the work to keep, or none when it has no unsaved changes (any more).
    Recovery(const QString &folder, std::function<QDateTime()> clock, int delayMs,
             std::function<std::optional<Work>()> currentWork, QObject *parent = nullptr);
    ~Recovery() override;

    // The document changed and has changes its file does not hold.
    void changed();
    // The document's changes are saved, or it is replaced by one without any.
    void discard();
    // Writes a copy that is due now, and waits until every copy is on disk.
    void flush();

    // The first copy left behind by an editor that no longer runs; it is this
    // editor's to restore or discard from now on.
    std::optional<LeftBehind> takeLeftBehind();
    // Reads a copy taken over; this editor keeps it as its own until discard().
    // Reasons are given in texts.
    Restored restore(const LeftBehind &copy, const core::LanguageTexts &texts);
    // Deletes a copy taken over.
    void remove(const LeftBehind &copy);
    // Gives a copy taken over back for a later start.
    void release(const LeftBehind &copy);

    QString folder() const { return m_folder; }
    // The files of this editor's own copy.
    QString documentPath(core::DocumentKind kind) const;
    QString descriptionPath() const;

private:
    void writeDue();
    void removeSession(const QString &session);

    QString m_folder;
    std::function<QDateTime()> m_clock;
    std::function<std::optional<Work>()> m_currentWork;
    QTimer m_timer;
    QDateTime m_lastChange;
    QString m_session;
    std::unique_ptr<QLockFile> m_lock;
    // Copies taken over from earlier editors, each still locked by this one.
    std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> m_taken;
    QThreadPool m_writer; // one thread: copies and removals keep their order
};

} // namespace Q3V
