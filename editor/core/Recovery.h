// The recovery copy: while the document has changes its file does not hold,
// an ordinary document file of it is kept in the user's data folder, with the
// name of the file it came from and the time of its last change, written a
// few seconds after a change on a thread of its own so that painting never
// waits. Each running editor keeps its own copy under a lock; a copy whose
// editor no longer runs is offered at the next start.
//
// Copies, descriptions and locks are regular files inside the folder: a link,
// a folder or a pipe of such a name is passed over, never written through and
// never followed to delete. A copy that can be read is deleted only when its
// work is saved or discarded, or when it is no document at all.
#pragma once

#include "editor/core/DocumentFile.h"
#include "editor/core/FileWrite.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <QTimer>
#include <atomic>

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
    // A copy some earlier editor left behind. Its kind comes from its own
    // bytes; where it came from and when it was changed from its description,
    // as far as that can be believed.
    struct LeftBehind
    {
        QString session;
        QString path; // the copy's file
        core::DocumentKind kind = core::DocumentKind::Vehicle;
        std::optional<QString> fileName; // none: unknown; empty: never saved
        QDateTime changed; // invalid: unknown
    };
    struct Restored
    {
        std::optional<core::Document> document;
        // Without a document: why, and whether the copy is gone (it is no
        // document) or kept for a later start (it could not be read).
        QString reason;
        bool removed = false;
    };

    // The most locks and descriptions of ended editors removed at one start,
    // the most names of the folder looked at for them, and the most copies
    // looked at for the offer: a folder filled by the thousand costs a start
    // no more than this.
    static constexpr int StaleLocksPerStart = 100;
    static constexpr int ScannedPerStart = 10000;
    static constexpr int LeftBehindPerStart = 100;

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

    // Why the last copy could not be written; none while the work is kept (or
    // there is none to keep). Changes are signalled by copyFailureChanged.
    std::optional<core::WriteFailure> copyFailure() const;

    // Lists, on the stale files' thread, the copies to offer: the
    // LeftBehindPerStart newest among the first ScannedPerStart copies of the
    // folder. Only copies are looked at, never descriptions alone. first, when
    // given, runs on that thread before. leftBehindListed is signalled on this
    // object's thread once the list is there; the end of this object does not
    // wait for the listing, which stops at the next name.
    void listLeftBehind(std::function<void()> first = {});
    // Whether the list is there (and leftBehindListed was signalled).
    bool leftBehindIsListed() const { return m_listed.has_value(); }
    // The next copy left behind by an editor that no longer runs, the newest
    // first; called until it gives none, it yields each once per start, of the
    // copies listed (listed here and now when listLeftBehind has not listed
    // them). A copy taken is this editor's to restore, remove or release from
    // now on.
    std::optional<LeftBehind> takeLeftBehind();
    // Reads a copy taken over. A copy read becomes this editor's own, kept
    // with its time until discard(); the copy this editor kept before stays
    // for a later start. A copy that is no document is removed, one that
    // cannot be read is released. Reasons are given in texts.
    Restored restore(const LeftBehind &copy, const core::LanguageTexts &texts);
    // Deletes a copy taken over.
    void remove(const LeftBehind &copy);
    // Gives a copy taken over back for a later start.
    void release(const LeftBehind &copy);

    // Removes, on a thread of its own, the locks and the descriptions that
    // ended editors left without a copy, at most StaleLocksPerStart of them
    // among the first ScannedPerStart names of the folder. Neither a flush
    // nor the end of this object waits for it: it stops at the next name.
    void removeStaleLocks();
    // Waits until removeStaleLocks has done its work.
    void waitForStaleLocks();

    QString folder() const { return m_folder; }
    // The files of this editor's own copy.
    QString documentPath(core::DocumentKind kind) const;
    QString descriptionPath() const;

signals:
    // copyFailure() became one or none; sent from the writing thread.
    void copyFailureChanged();
    // The copies to offer are listed.
    void leftBehindListed();

private:
    void writeDue();
    void removeSession(const QString &session);
    std::optional<LeftBehind> describeLeftBehind(const QString &session) const;
    void setCopyFailure(std::optional<core::WriteFailure> failure);

    QString m_folder;
    std::function<QDateTime()> m_clock;
    std::function<std::optional<Work>()> m_currentWork;
    QTimer m_timer;
    QDateTime m_lastChange;
    QString m_session;
    std::unique_ptr<QLockFile> m_lock;
    // Copies taken over from earlier editors, each still locked by this one.
    std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> m_taken;
    // The sessions of ended editors takeLeftBehind has looked at in this run.
    QSet<QString> m_seen;
    // The sessions whose copies are offered, the newest first; none until listed.
    std::optional<QStringList> m_listed;
    // What the own copy on disk holds, so that the same work is not written
    // again (a restored copy keeps its time); used on the writing thread.
    std::optional<Work> m_written;
    mutable QMutex m_failureMutex;
    std::optional<core::WriteFailure> m_copyFailure;
    QThreadPool m_writer; // one thread: copies and removals keep their order
    QThreadPool m_scanner; // the folder's stale files, apart from the copies
    std::atomic<bool> m_ending{false};
};

} // namespace Q3V
