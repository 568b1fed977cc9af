#include "editor/core/Recovery.h"

#include "editor/core/FileRead.h"
#include "editor/core/Version.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QUuid>

#include <algorithm>

namespace Q3V {

using core::DocumentKind;

namespace {

// No description of ours comes near this; the copy itself is a document,
// read under the documents' bound.
constexpr qint64 MaxDescriptionBytes = qint64(64) << 10;

const QString DescriptionSuffix = QStringLiteral(".json");
const QString LockSuffix = QStringLiteral(".lock");
constexpr DocumentKind Kinds[] = {DocumentKind::Vehicle, DocumentKind::Landscape};

// Something other than a regular file has the name: a link, a folder, a pipe.
bool standsInTheWay(const QString &path)
{
    const QFileInfo info(path);
    return (info.exists() || info.isSymLink()) && !core::isPlainFile(path);
}

void removePlainFile(const QString &path)
{
    if (core::isPlainFile(path))
        QFile::remove(path);
}

std::unique_ptr<QLockFile> lockFor(const QString &folder, const QString &session)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(session + LockSuffix));
    // Only a lock whose editor no longer runs is stale, however old it is.
    lock->setStaleLockTime(0);
    return lock;
}

// A lock as QLockFile writes it (a process number, the program's and the
// host's names, a boot id) takes well under this; QLockFile would read any
// lock whole.
constexpr qint64 MaxLockBytes = 1024;
// A lock is written just after it is made: one this young may be on its way.
constexpr qint64 LockWritingSecs = 5;

// Whether a lock names no editor at all: too large to be a lock, or no
// process number on its first line, and no longer being written. A lock
// that names a process is left to QLockFile, which asks whether it runs.
bool namesNoEditor(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(MaxLockBytes + 1);
    bool number = false;
    const qint64 process = head.left(head.indexOf('\n')).toLongLong(&number);
    if (head.size() <= MaxLockBytes && number && process > 0 && head.count('\n') >= 2)
        return false;
    return qAbs(QFileInfo(file).lastModified().secsTo(QDateTime::currentDateTime())) >= LockWritingSecs;
}

// Takes a session's lock if its editor no longer runs. A lock that is not a
// regular file is passed over: reading a pipe would wait for ever. One that
// names no editor (empty, damaged, huge) is stale and goes first.
std::unique_ptr<QLockFile> takeLock(const QString &folder, const QString &session)
{
    const QString path = QDir(folder).filePath(session + LockSuffix);
    if (standsInTheWay(path))
        return nullptr;
    if (namesNoEditor(path))
        removePlainFile(path);
    std::unique_ptr<QLockFile> lock = lockFor(folder, session);
    return lock->tryLock(0) ? std::move(lock) : nullptr;
}

// Whether the name stands in the folder, a link that leads nowhere too.
bool named(const QDir &dir, const QString &name)
{
    const QFileInfo info(dir.filePath(name));
    return info.exists() || info.isSymLink();
}

// Whether a session has a copy in the folder, of either kind.
bool hasCopy(const QDir &dir, const QString &session)
{
    return std::any_of(std::begin(Kinds), std::end(Kinds),
                       [&](DocumentKind kind) { return named(dir, session + core::extensionOf(kind)); });
}

// Whether anything of a session but its lock has a name in the folder.
bool hasCopyOrDescription(const QDir &dir, const QString &session)
{
    return hasCopy(dir, session) || named(dir, session + DescriptionSuffix);
}

// The sessions of the copies in the folder, the newest first: the limit
// newest among the first scanned names of copies; fewer once ending.
QStringList copiesIn(const QString &folder, int scanned, int limit, const std::atomic<bool> &ending)
{
    QStringList copyNames;
    for (DocumentKind kind : Kinds)
        copyNames << QStringLiteral("*") + core::extensionOf(kind);
    QDirIterator names(folder, copyNames, QDir::Files | QDir::NoSymLinks);
    std::vector<std::pair<QDateTime, QString>> found;
    for (int k = 0; k < scanned && names.hasNext() && !ending; ++k) {
        const QFileInfo info = names.nextFileInfo();
        found.emplace_back(info.lastModified(), info.completeBaseName());
    }
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList sessions;
    for (std::size_t k = 0; k < found.size() && sessions.size() < limit; ++k)
        sessions.append(found[k].second);
    return sessions;
}

} // namespace

Recovery::Recovery(const QString &folder, std::function<QDateTime()> clock, int delayMs,
                   std::function<std::optional<Work>()> currentWork, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_clock(std::move(clock))
    , m_currentWork(std::move(currentWork))
    , m_session(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QDir().mkpath(m_folder);
    m_lock = lockFor(m_folder, m_session);
    m_lock->tryLock(0);
    m_writer.setMaxThreadCount(1);
    m_scanner.setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &Recovery::writeDue);
}

Recovery::~Recovery()
{
    m_ending = true;
    m_scanner.waitForDone();
    flush();
}

QString Recovery::documentPath(DocumentKind kind) const
{
    return QDir(m_folder).filePath(m_session + core::extensionOf(kind));
}

QString Recovery::descriptionPath() const { return QDir(m_folder).filePath(m_session + DescriptionSuffix); }

void Recovery::changed()
{
    m_lastChange = m_clock();
    // Started by the first change, not restarted by the next: while painting
    // goes on, a copy follows every few seconds.
    if (!m_timer.isActive())
        m_timer.start();
}

void Recovery::discard()
{
    m_timer.stop();
    const QString session = m_session;
    m_writer.start([this, session] {
        removeSession(session);
        m_written.reset();
        // No work left to keep: nothing is missing.
        setCopyFailure(std::nullopt);
    });
}

void Recovery::flush()
{
    if (m_timer.isActive()) {
        m_timer.stop();
        writeDue();
    }
    m_writer.waitForDone();
}

std::optional<core::WriteFailure> Recovery::copyFailure() const
{
    const QMutexLocker locked(&m_failureMutex);
    return m_copyFailure;
}

void Recovery::setCopyFailure(std::optional<core::WriteFailure> failure)
{
    bool turned = false;
    {
        const QMutexLocker locked(&m_failureMutex);
        turned = m_copyFailure.has_value() != failure.has_value();
        m_copyFailure = std::move(failure);
    }
    if (turned)
        emit copyFailureChanged();
}

void Recovery::writeDue()
{
    std::optional<Work> unsaved = m_currentWork();
    if (!unsaved)
        return;
    Work work = std::move(*unsaved);
    work.changed = m_lastChange;
    // Without its lock, a copy could be taken over by the next editor while this one runs.
    const bool locked = m_lock->isLocked() || m_lock->tryLock(0);
    const QString lockFile = m_lock->fileName();
    const QString documentFile = documentPath(work.document.kind);
    const QString other =
        documentPath(work.document.kind == DocumentKind::Vehicle ? DocumentKind::Landscape : DocumentKind::Vehicle);
    const QString descriptionFile = descriptionPath();
    m_writer.start([this, work = std::move(work), locked, lockFile, documentFile, other, descriptionFile] {
        if (!locked) {
            setCopyFailure(core::WriteFailure{lockFile, QFileDevice::OpenError, false});
            return;
        }
        if (m_written && m_written->document == work.document && m_written->fileName == work.fileName) {
            setCopyFailure(std::nullopt);
            return;
        }
        const QJsonObject description{
            {QStringLiteral("kind"), core::kindWord(work.document.kind)},
            {QStringLiteral("file"), work.fileName},
            {QStringLiteral("changed"), work.changed.toString(Qt::ISODateWithMs)},
        };
        // The copy first, then what describes it: a description always names a whole copy.
        std::optional<core::WriteFailure> failure = core::writeWholeFile(
            documentFile, core::writeDocument(work.document, core::ProgramVersion), core::WriteFor::Program);
        if (!failure)
            failure =
                core::writeWholeFile(descriptionFile, QJsonDocument(description).toJson(), core::WriteFor::Program);
        if (!failure) {
            removePlainFile(other);
            m_written = work;
        }
        setCopyFailure(std::move(failure));
    });
}

void Recovery::removeSession(const QString &session)
{
    const QDir dir(m_folder);
    removePlainFile(dir.filePath(session + DescriptionSuffix));
    for (DocumentKind kind : Kinds)
        removePlainFile(dir.filePath(session + core::extensionOf(kind)));
}

void Recovery::listLeftBehind(std::function<void()> first)
{
    // Copies only: a description without one has nothing to offer, and the
    // stale files' thread removes it.
    m_scanner.start([this, first = std::move(first), folder = m_folder] {
        if (first)
            first();
        QStringList sessions = copiesIn(folder, ScannedPerStart, LeftBehindPerStart, m_ending);
        QMetaObject::invokeMethod(
            this,
            [this, sessions = std::move(sessions)] {
                m_listed = sessions;
                emit leftBehindListed();
            },
            Qt::QueuedConnection);
    });
}

std::optional<Recovery::LeftBehind> Recovery::takeLeftBehind()
{
    if (!m_listed)
        m_listed = copiesIn(m_folder, ScannedPerStart, LeftBehindPerStart, m_ending);
    for (const QString &session : *m_listed) {
        if (session == m_session || m_seen.contains(session))
            continue;
        std::unique_ptr<QLockFile> lock = takeLock(m_folder, session);
        if (!lock)
            continue; // its editor is still running
        m_seen.insert(session);
        std::optional<LeftBehind> copy = describeLeftBehind(session);
        if (!copy)
            continue;
        m_taken.emplace_back(session, std::move(lock));
        return copy;
    }
    return std::nullopt;
}

std::optional<Recovery::LeftBehind> Recovery::describeLeftBehind(const QString &session) const
{
    const QDir dir(m_folder);
    const QJsonObject description = core::isPlainFile(dir.filePath(session + DescriptionSuffix))
        ? QJsonDocument::fromJson(core::readFile(dir.filePath(session + DescriptionSuffix), MaxDescriptionBytes).bytes)
              .object()
        : QJsonObject();
    const std::optional<DocumentKind> described =
        core::kindFromWord(description.value(QStringLiteral("kind")).toString());

    // The copy: the regular file of the kind described, else the newer of the two.
    std::optional<LeftBehind> copy;
    for (DocumentKind kind : Kinds) {
        const QString path = dir.filePath(session + core::extensionOf(kind));
        if (!core::isPlainFile(path))
            continue;
        const bool newer = copy && QFileInfo(path).lastModified() > QFileInfo(copy->path).lastModified();
        if (!copy || (copy->kind != described && (kind == described || newer)))
            copy = LeftBehind{session, path, kind, std::nullopt, {}};
    }
    if (!copy)
        return std::nullopt;
    // The copy's own bytes tell its kind; a description that names another is not believed.
    const core::FileRead bytes = core::readFile(copy->path, core::MaxDocumentFileBytes);
    if (const std::optional<DocumentKind> marked = core::kindFromMark(bytes.bytes))
        copy->kind = *marked;
    if (described != copy->kind)
        return copy;
    if (const QJsonValue file = description.value(QStringLiteral("file")); file.isString())
        copy->fileName = file.toString();
    copy->changed = QDateTime::fromString(description.value(QStringLiteral("changed")).toString(), Qt::ISODateWithMs);
    return copy;
}

Recovery::Restored Recovery::restore(const LeftBehind &copy, const core::LanguageTexts &texts)
{
    const core::FileRead file = core::isPlainFile(copy.path) ? core::readFile(copy.path, core::MaxDocumentFileBytes)
                                                             : core::FileRead{core::FileReadError::NotARegularFile, {}};
    if (file.error != core::FileReadError::None) {
        release(copy);
        return {std::nullopt, core::describe(file.error, texts), false};
    }
    const core::DocumentRead read = core::readDocument(file.bytes, copy.kind);
    if (read.error != core::DocumentError::None) {
        remove(copy);
        return {std::nullopt, core::describe(read.error, texts), true};
    }
    // The copy becomes this editor's own, as it stands; what this editor kept
    // so far is written out and left for a later start.
    flush();
    m_seen.insert(m_session);
    for (auto it = m_taken.begin(); it != m_taken.end(); ++it) {
        if (it->first == copy.session) {
            m_lock = std::move(it->second);
            m_taken.erase(it);
            break;
        }
    }
    m_session = copy.session;
    m_written = Work{read.document, copy.fileName.value_or(QString()), copy.changed};
    return {read.document, {}, false};
}

void Recovery::remove(const LeftBehind &copy)
{
    removeSession(copy.session);
    release(copy);
}

void Recovery::release(const LeftBehind &copy)
{
    std::erase_if(m_taken, [&](const auto &taken) { return taken.first == copy.session; });
}

void Recovery::removeStaleLocks()
{
    m_scanner.start([this, folder = m_folder] {
        const QDir dir(folder);
        int tried = 0;
        int scanned = 0;
        QDirIterator names(folder, {QStringLiteral("*") + LockSuffix, QStringLiteral("*") + DescriptionSuffix},
                           QDir::Files | QDir::NoSymLinks);
        while (names.hasNext() && !m_ending && ++scanned <= ScannedPerStart && tried < StaleLocksPerStart) {
            const QFileInfo info(names.next());
            if (!info.exists())
                continue; // gone with its session, earlier in this scan
            const QString session = info.completeBaseName();
            const bool lock = info.fileName().endsWith(LockSuffix);
            // A session with a copy is left to the offer at the next start.
            if (session == m_session || (lock ? hasCopyOrDescription(dir, session) : hasCopy(dir, session)))
                continue;
            // Taken and let go again, which removes the lock; a description
            // only while its editor no longer runs.
            std::unique_ptr<QLockFile> taken = takeLock(folder, session);
            if (!taken)
                continue; // its editor runs
            if (!lock)
                removePlainFile(info.filePath());
            ++tried;
        }
    });
}

void Recovery::waitForStaleLocks() { m_scanner.waitForDone(); }

} // namespace Q3V
