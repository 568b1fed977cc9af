#include "editor/core/Recovery.h"

#include "editor/core/FileRead.h"
#include "editor/core/FileWrite.h"
#include "editor/core/Messages.h"
#include "editor/core/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QUuid>

namespace Q3V {

using core::DocumentKind;

namespace {

// No description of ours comes near this; the copy itself is a document,
// read under the documents' bound.
constexpr qint64 MaxDescriptionBytes = qint64(64) << 10;

const QString DescriptionSuffix = QStringLiteral(".json");

std::unique_ptr<QLockFile> lockFor(const QString &folder, const QString &session)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(session + QStringLiteral(".lock")));
    // Only a lock whose editor no longer runs is stale, however old it is.
    lock->setStaleLockTime(0);
    return lock;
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
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &Recovery::writeDue);
}

Recovery::~Recovery() { flush(); }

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
    m_writer.start([this, session] { removeSession(session); });
}

void Recovery::flush()
{
    if (m_timer.isActive()) {
        m_timer.stop();
        writeDue();
    }
    m_writer.waitForDone();
}

void Recovery::writeDue()
{
    std::optional<Work> unsaved = m_currentWork();
    if (!unsaved)
        return;
    Work work = std::move(*unsaved);
    work.changed = m_lastChange;
    QJsonObject description{
        {QStringLiteral("kind"), core::kindWord(work.document.kind)},
        {QStringLiteral("file"), work.fileName},
        {QStringLiteral("changed"), work.changed.toString(Qt::ISODateWithMs)},
    };
    const QString documentFile = documentPath(work.document.kind);
    const QString other =
        documentPath(work.document.kind == DocumentKind::Vehicle ? DocumentKind::Landscape : DocumentKind::Vehicle);
    const QString descriptionFile = descriptionPath();
    m_writer.start([work = std::move(work), description, documentFile, other, descriptionFile] {
        // The copy first, then what describes it: a description always names a whole copy.
        QSaveFile copy(documentFile);
        if (!core::writeWhole(copy, core::writeDocument(work.document, core::ProgramVersion)))
            return;
        QSaveFile describing(descriptionFile);
        if (core::writeWhole(describing, QJsonDocument(description).toJson()))
            QFile::remove(other);
    });
}

void Recovery::removeSession(const QString &session)
{
    const QDir dir(m_folder);
    QFile::remove(dir.filePath(session + DescriptionSuffix));
    QFile::remove(dir.filePath(session + core::extensionOf(DocumentKind::Vehicle)));
    QFile::remove(dir.filePath(session + core::extensionOf(DocumentKind::Landscape)));
}

std::optional<Recovery::LeftBehind> Recovery::takeLeftBehind()
{
    // Locks of editors that ended before they kept any copy are only in the way.
    for (const QFileInfo &info : QDir(m_folder).entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
        const QString session = info.completeBaseName();
        if (session != m_session && !QFileInfo::exists(QDir(m_folder).filePath(session + DescriptionSuffix)))
            lockFor(m_folder, session)->tryLock(0); // taken and let go again, which removes it
    }
    const QFileInfoList descriptions =
        QDir(m_folder).entryInfoList({QStringLiteral("*") + DescriptionSuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo &info : descriptions) {
        const QString session = info.completeBaseName();
        if (session == m_session)
            continue;
        std::unique_ptr<QLockFile> lock = lockFor(m_folder, session);
        if (!lock->tryLock(0))
            continue; // its editor is still running
        LeftBehind copy{session, DocumentKind::Vehicle, {}, {}};
        const QJsonObject description =
            QJsonDocument::fromJson(core::readFile(info.filePath(), MaxDescriptionBytes).bytes).object();
        copy.kind =
            core::kindFromWord(description.value(QStringLiteral("kind")).toString()).value_or(DocumentKind::Vehicle);
        copy.fileName = description.value(QStringLiteral("file")).toString();
        copy.changed =
            QDateTime::fromString(description.value(QStringLiteral("changed")).toString(), Qt::ISODateWithMs);
        m_taken.emplace_back(session, std::move(lock));
        return copy;
    }
    return std::nullopt;
}

Recovery::Restored Recovery::restore(const LeftBehind &copy, const core::LanguageTexts &texts)
{
    const core::FileRead file = core::readFile(QDir(m_folder).filePath(copy.session + core::extensionOf(copy.kind)),
                                               core::MaxDocumentFileBytes);
    if (file.error != core::FileReadError::None)
        return {std::nullopt, Messages::copyUnreadable(texts)};
    const core::DocumentRead read = core::readDocument(file.bytes, copy.kind);
    if (read.error != core::DocumentError::None)
        return {std::nullopt, core::describe(read.error, texts)};
    // The copy becomes this editor's own: kept until the work is saved or discarded.
    m_writer.waitForDone();
    removeSession(m_session);
    for (auto it = m_taken.begin(); it != m_taken.end(); ++it) {
        if (it->first == copy.session) {
            m_lock = std::move(it->second);
            m_taken.erase(it);
            break;
        }
    }
    m_session = copy.session;
    return {read.document, {}};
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

} // namespace Q3V
