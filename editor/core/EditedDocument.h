// The document being edited, held outside the window: its pixels, sizes,
// kind and text, the file it belongs to and whether that file holds it, its
// history, and the flows that change it as a whole (new, open, import,
// restore, resize, save). The painting fields keep grids of their own for
// drawing; they report each finished gesture here, and this tells them, by
// its signals, what to show when the document changes otherwise.
#pragma once

#include "editor/core/ContentHash.h"
#include "editor/core/DocumentFile.h"
#include "editor/core/FileRead.h"
#include "editor/core/FileWrite.h"
#include "editor/core/History.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Q3V {
class Recovery;
}

namespace Q3V::core {

// Why a file was not opened; the open document stays as it was.
struct OpenFailure
{
    enum class Stage { Name, File, Content };
    Stage stage;
    FileReadError file = FileReadError::None; // at Stage::File
    DocumentError content = DocumentError::None; // at Stage::Content
};

// Why a document was not saved; the file on disk is as it was, unless the
// write went over it in place.
struct SaveFailure
{
    WriteFailure failure;
    bool markedReadOnly = false; // refused before anything was written
};

class EditedDocument
    : public QObject
    , private EditTarget
{
    Q_OBJECT

public:
    // A file's size and time of change.
    using FileStamp = std::pair<qint64, QDateTime>;

    // The vehicle the window starts with, its text the German default.
    explicit EditedDocument(QObject *parent = nullptr);
    ~EditedDocument() override;

    // From now on a copy of unsaved work is kept in folder, delay after a
    // change (see Recovery); none before.
    void keepCopiesIn(const QString &folder, std::function<QDateTime()> clock, int delayMs);
    // The copy's keeper, for what an earlier editor left behind and whether
    // copies can be written; none while no copies are kept.
    Recovery *recovery() const { return m_recovery.get(); }

    // What it holds. Fields are numbered 1 … 6 (revadov1 … revadov6); a
    // landscape has field 1 only.
    const Document &document() const { return m_document; }
    DocumentKind kind() const { return m_document.kind; }
    const SizeValues &sizes() const { return m_document.sizes; }
    const PixelGrid &field(int number) const { return m_document.fields[std::size_t(number - 1)]; }
    // The fields a document of this kind has, in the order a size change resizes them.
    std::vector<int> fieldsInUse() const;
    // The text as typed, its line breaks "\n".
    QString text() const;
    // The file it was last opened from or saved to; empty for a new one.
    const QString &fileName() const { return m_fileName; }
    // It differs from what its file held when this editor last read or wrote
    // it, however it came to be so: an undo back to that is no change. A
    // document of no file differs from what "Neu" made last.
    bool isModified() const;
    // Its file was changed on disk, by another program, since it was opened or
    // saved: its size, its time or its content differ.
    bool fileChangedOnDisk() const;
    const History &history() const { return m_history; }
    // The clock by which steps of one size box join (History::RunMs).
    void setHistoryClock(History::Clock clock) { m_history.setClock(std::move(clock)); }

    // What the user did.
    // A field's finished gesture, which the field shows already.
    void gestureEnded(int field, const GridChange &change, StepLabel label);
    // Pixels the editor changes itself, not a field's gesture: one step, shown on the field.
    void change(int field, const std::vector<Cell> &cells, StepLabel label);
    // The same for a rectangle of a field's pixels (area lies on it) taking
    // values, column after column: one step kept as the rectangle before and after.
    void change(int field, const QRect &area, std::vector<qint32> values, StepLabel label);
    // A rectangle of a field's pixels (area lies on it) mirrored, left to
    // right (horizontal) or top to bottom: one step, unless that changes nothing.
    void mirror(int field, const QRect &area, bool horizontal, StepLabel label);
    // The size values changed: the fields whose size they change are resized.
    void resize(const SizeValues &sizes);
    void setText(const QString &typed);
    // The program put another default text in place of the one there: no change of the user's.
    void replaceDefaultText(const QString &typed);
    void undo();
    void redo();

    // The flows that change the document as a whole; each but saving is one step.
    void startNew(DocumentKind kind);
    // Reads a document file; on a failure nothing changes.
    std::optional<OpenFailure> open(const QString &fileName);
    // The same for a file whose name cannot be written again (path stands
    // for it, name is how it is called): its pixels come as unsaved work of
    // no file.
    std::optional<OpenFailure> openWithoutName(const QString &path, const QString &name);
    // The content replaced by an import: the file stays, now with changes.
    void import(const Document &document);
    // Unsaved work brought back, belonging to fileName.
    void restore(const Document &document, const QString &fileName);
    // Writes the document to fileName, which then holds it: through a file
    // beside it that takes its name when complete, so that a failed save
    // leaves the old file whole.
    std::optional<SaveFailure> save(const QString &fileName, const QString &version);

    // What "Neu" makes: empty fields at the kind's start sizes.
    static Document newDocument(DocumentKind kind);

signals:
    // Pixels of a field took these values.
    void cellsChanged(int field, const std::vector<Revadov::core::Cell> &cells);
    // A rectangle of a field's pixels took values, column after column, wherever
    // they differ from otherSide.
    void blockChanged(int field, const QRect &area, const std::vector<qint32> &values,
                      const std::vector<qint32> &otherSide);
    // A rectangle of a field's pixels was mirrored in place.
    void blockMirrored(int field, const QRect &area, bool horizontal);
    // Every cell of runs of a field took value.
    void runsChanged(int field, const std::vector<Revadov::core::ColumnRun> &runs, qint32 value);
    // A field's grid took a new size, keeping the pixels that fit; new ones are grown.
    void fieldResized(int field, QSize size, qint32 grown);
    // The four size values changed; told after every field they resize.
    void sizesChanged();
    // Everything changed: kind, sizes, every field and the text.
    void replaced();
    // Whether it is modified, what can be undone or redone, or its file changed.
    void stateChanged();

private:
    std::optional<OpenFailure> openAs(const QString &path, const QString &name, bool keepName);
    // Another document replaces the one there, as one step; told by changed() after.
    void replaceWith(Document document, const QString &fileName, StepLabel label);
    void record(Step step, int run = 0);
    // Tells the copy's keeper, and the window, that the document changed; it
    // had unsaved changes before if wasModified. The copy of unsaved work that
    // another document replaced stays: it is all that keeps that work.
    void changed(bool wasModified, bool replaced = false);
    // fileName holds bytes, which this document read from or wrote to it.
    void noteFileHolds(const QString &fileName, QByteArrayView bytes, const Document &document);
    // The file's content identity, or the new document's, now holds the document as it is.
    void noteHeldAsItIs();

    void setCells(int field, const std::vector<Cell> &cells) override;
    void setBlock(int field, const QRect &area, const std::vector<qint32> &values,
                  const std::vector<qint32> &otherSide) override;
    void mirrorBlock(int field, const QRect &area, bool horizontal) override;
    void setRuns(int field, const std::vector<ColumnRun> &runs, qint32 value) override;
    void resizeField(int field, QSize size, qint32 grown) override;
    void showSizeValues(const SizeValues &sizes) override;
    void showDocument(const Document &document, const QString &fileName) override;
    // The document's identity, hashing again only the fields written since the last.
    ContentHash identityNow();
    void fieldWritten(int field);

    Document m_document;
    QString m_fileName;
    ContentHash m_identity; // of m_document, worked out at each change
    std::vector<std::optional<ContentHash>> m_fieldHashes; // none: written since hashed
    // What each file held when this document last read or wrote it.
    struct FileContent
    {
        std::optional<FileStamp> stamp;
        ContentHash bytes = 0;
        ContentHash document = 0;
    };
    QHash<QString, FileContent> m_files;
    ContentHash m_newDocument; // what "Neu" made last, or the start
    bool m_stepReplaced = false; // the undo or redo under way showed another document
    History m_history;
    // Last, so that it goes first: its last copy is written while the document stands.
    std::unique_ptr<Recovery> m_recovery;
};

} // namespace Q3V::core
