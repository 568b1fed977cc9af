/*
 * Keeps the open document, applies edits to it and tells by content hash whether its file still
 * matches. Edits made here become a Step, which record() or replaceWith() plays through show() and
 * pushes to the history; show(), undo and redo write through the EditTarget overrides, which
 * change m_document, drop cached field hashes and signal the window. A gesture skips show()
 * because the painting field shows it already, and typed text makes no step. Methods that change
 * the content read isModified() first and end in changed(), which refreshes m_identity; until then
 * isModified() answers for the old content.
 */
#include "editor/core/EditedDocument.h"

#include "editor/core/Recovery.h"

#include <QFileInfo>

namespace Q3V::core {

namespace {

// What a field gains is empty, as in a new document, not black.
constexpr qint32 GrownPixel = Revadov::core::Transparent;

// The sizes of the vehicle the window starts with, and of a new document.
constexpr SizeValues StartSizes{36, 16, 50, 144};
constexpr SizeValues NewVehicleSizes{28, 36, 50, 144};
constexpr SizeValues NewLandscapeSizes{0, 0, 50, 50};

// Field number n lands at index n - 1, which access by field number relies on. The text is left
// for the caller to fill.
Document blank(DocumentKind kind, const SizeValues &sizes)
{
    Document document;
    document.kind = kind;
    document.sizes = sizes;
    const int fields = kind == DocumentKind::Vehicle ? 6 : 1;
    for (int number = 1; number <= fields; ++number) {
        const QSize size = fieldSize(number, kind, sizes);
        document.fields.emplace_back(size.width(), size.height(), Revadov::core::Transparent);
    }
    return document;
}

std::optional<EditedDocument::FileStamp> stampOf(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || !file.isFile())
        return std::nullopt;
    return EditedDocument::FileStamp(file.size(), file.lastModified());
}

// A text as a text box shows it: every line break, CR LF or a lone CR or LF, is one "\n".
QString asShown(QString text)
{
    // CR LF has to go first: replacing lone CRs before it would turn "a\r\nb" into "a\n\nb", two
    // breaks for one.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

Document startDocument()
{
    Document document = blank(DocumentKind::Vehicle, StartSizes);
    using namespace LanguageTextPositions;
    document.text = textForFile(builtInTexts().sonstige[SonstigeText::DocumentText]);
    return document;
}

} // namespace

// The initialisers build on each other in the order the header declares the members: the document,
// its hash, then that hash as the new document's, so the editor starts unmodified.
EditedDocument::EditedDocument(QObject *parent)
    : QObject(parent)
    , m_document(startDocument())
    , m_identity(contentHash(m_document))
    , m_newDocument(m_identity)
{}

// Defined here, where Recovery is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete one.
EditedDocument::~EditedDocument() = default;

void EditedDocument::keepCopiesIn(const QString &folder, std::function<QDateTime()> clock, int delayMs)
{
    // The keeper fetches the work through this callback, so it gets the document as it stands when
    // it asks, and nothing while there is no unsaved work.
    m_recovery =
        std::make_unique<Recovery>(folder, std::move(clock), delayMs, [this]() -> std::optional<Recovery::Work> {
            if (!isModified())
                return std::nullopt;
            return Recovery::Work{m_document, m_fileName, {}};
        });
}

void EditedDocument::changed(bool wasModified, bool replaced)
{
    // Must come first, since isModified() below compares m_identity. Painting a pixel and undoing
    // it goes from modified to unmodified and discards the copy.
    m_identity = identityNow();
    if (m_recovery) {
        if (isModified())
            m_recovery->changed();
        else if (wasModified && !replaced)
            m_recovery->discard();
    }
    emit stateChanged();
}

Document EditedDocument::newDocument(DocumentKind kind)
{
    return blank(kind, kind == DocumentKind::Vehicle ? NewVehicleSizes : NewLandscapeSizes);
}

std::vector<int> EditedDocument::fieldsInUse() const
{
    // A landscape holds a single grid, so any higher number would index past the end of
    // m_document.fields.
    if (m_document.kind == DocumentKind::Landscape)
        return {1};
    return {6, 2, 4, 3, 5, 1};
}

QString EditedDocument::text() const { return textFromFile(m_document.text); }

bool EditedDocument::fileChangedOnDisk() const
{
    // A file that is gone is no other program's work: writing it loses nothing.
    if (m_fileName.isEmpty() || !QFileInfo(m_fileName).isFile())
        return false;
    // A file this editor never read or wrote (a restored copy's) may hold anything.
    const auto known = m_files.constFind(m_fileName);
    // The cheap test comes first: the content is read only when size and time both match. A file
    // rewritten with the same bytes at a new time therefore counts as changed.
    if (known == m_files.cend() || stampOf(m_fileName) != known->stamp)
        return true;
    // Another program may keep size and time while changing bytes.
    const FileRead file = readFile(m_fileName, MaxDocumentFileBytes);
    // A file that cannot be read counts as changed, as its bytes cannot be compared.
    return file.error != FileReadError::None || contentHash(file.bytes) != known->bytes;
}

// The stamp and byte hash serve fileChangedOnDisk(), the document hash isModified(). The stamp is
// taken from the disk now, so after a save this must follow the write. Entries are found by the
// exact string in m_fileName.
void EditedDocument::noteFileHolds(const QString &fileName, QByteArrayView bytes, const Document &document)
{
    m_files.insert(fileName, FileContent{stampOf(fileName), contentHash(bytes), contentHash(document)});
}

void EditedDocument::noteHeldAsItIs()
{
    // Hashed afresh because the callers have altered m_document but not yet called changed(), so
    // m_identity is still the old one.
    const ContentHash identity = identityNow();
    if (m_fileName.isEmpty())
        m_newDocument = identity;
    else
        m_files[m_fileName].document = identity;
}

bool EditedDocument::isModified() const
{
    if (m_fileName.isEmpty())
        return m_identity != m_newDocument;
    const auto known = m_files.constFind(m_fileName);
    // A named file with no entry, as after restoring a copy, counts as modified, because nothing
    // is known of what it holds.
    return known == m_files.cend() || known->document != m_identity;
}

void EditedDocument::gestureEnded(int field, const GridChange &change, StepLabel label)
{
    const bool wasModified = isModified();
    PixelGrid &grid = m_document.fields[std::size_t(field - 1)];
    // The cached hash is dropped for all three forms of change below; without this changed() would
    // reuse it and miss the gesture.
    fieldWritten(field);
    if (const auto *block = std::get_if<std::shared_ptr<const Revadov::core::BlockChange>>(&change)) {
        const Revadov::core::BlockChange &b = **block;
        grid.setChanged(b.area, b.after, b.before);
        m_history.push({SnapshotStep{field, *block}, label});
        changed(wasModified);
        return;
    }
    if (const auto *runs = std::get_if<std::shared_ptr<const Revadov::core::RunChange>>(&change)) {
        grid.fill((*runs)->runs, (*runs)->after);
        m_history.push({RunStep{field, *runs}, label});
        changed(wasModified);
        return;
    }
    const CellChanges &changes = std::get<CellChanges>(change);
    // Cells are addressed by column * height + row: with a height of 16, column 2, row 3 is
    // element 35. There is no bounds check here, so the changes must lie on the grid.
    qint32 *pixels = grid[0].data(); // the whole grid, column after column
    for (const Revadov::core::CellChange &each : changes)
        pixels[qsizetype(each.column) * grid.height() + each.row] = each.after;
    // The history keeps many changes close together as the rectangle around them.
    m_history.push({PixelStep{field, changes}, label});
    changed(wasModified);
}

void EditedDocument::change(int field, const std::vector<Cell> &cells, StepLabel label)
{
    const PixelGrid &grid = this->field(field);
    CellChanges changes;
    // Nothing is written in this loop, so a cell listed twice gets the same untouched value as its
    // "before" both times. Cells off the grid are dropped.
    for (const Cell &cell : cells)
        if (grid.contains(cell.column, cell.row))
            changes.push_back({cell.column, cell.row, grid[cell.column][cell.row], cell.value});
    changes = Revadov::core::merged(std::move(changes));
    if (changes.empty())
        return;
    record({PixelStep{field, std::move(changes)}, label});
}

void EditedDocument::change(int field, const QRect &area, std::vector<qint32> values, StepLabel label)
{
    // The values must be in the order valuesIn() gives, column after column, for this comparison
    // to recognise a change that alters nothing.
    std::vector<qint32> before = this->field(field).valuesIn(area);
    if (before == values)
        return;
    record({SnapshotStep{field,
                         std::make_shared<const Revadov::core::BlockChange>(
                             Revadov::core::BlockChange{area, std::move(before), std::move(values)})},
            label});
}

void EditedDocument::mirror(int field, const QRect &area, bool horizontal, StepLabel label)
{
    const PixelGrid &grid = this->field(field);
    // The area is tested first, so mirrorsItself() is asked only about pixels on the grid. A row 5
    // 7 5 mirrored left to right stays the same and makes no step.
    if (!QRect(0, 0, grid.width(), grid.height()).contains(area) || grid.mirrorsItself(area, horizontal))
        return;
    record({MirrorStep{field, area, horizontal}, label});
}

void EditedDocument::resize(const SizeValues &sizes)
{
    SizeStep change{m_document.sizes, sizes, {}};
    for (int number : fieldsInUse()) {
        const QSize size = fieldSize(number, m_document.kind, sizes);
        const PixelGrid &grid = field(number);
        if (size != QSize(grid.width(), grid.height()))
            change.fields.push_back(resizeOf(number, grid, size, GrownPixel));
    }
    // Steps of one size box in a row are one run: a held arrow, a typed number.
    const std::array<int, 4> before{m_document.sizes.size1, m_document.sizes.size2, m_document.sizes.size3,
                                    m_document.sizes.size4};
    const std::array<int, 4> after{sizes.size1, sizes.size2, sizes.size3, sizes.size4};
    int box = 0;
    // From 28, 36, 50, 144 to 29, 36, 50, 144 only the first differs, so box is 1. If the third
    // differs too, box turns to -1 and stays there, and max() makes it 0, the run number of a step
    // that belongs to no size box.
    for (int k = 0; k < 4; ++k)
        if (before[std::size_t(k)] != after[std::size_t(k)])
            box = box == 0 ? k + 1 : -1;
    record({std::move(change), StepLabel::Size}, std::max(box, 0));
}

void EditedDocument::setText(const QString &typed)
{
    // A text box shows every line break alike: a text that reads as the one
    // held keeps its bytes, lone CR and LF included.
    if (asShown(typed) == asShown(m_document.text))
        return;
    // Typed text goes straight into the document with no history step, so undoing a pixel step
    // leaves it alone.
    const QString stored = textForFile(typed);
    const bool wasModified = isModified();
    m_document.text = stored;
    changed(wasModified);
}

void EditedDocument::replaceDefaultText(const QString &typed)
{
    const bool wasModified = isModified();
    m_document.text = textForFile(typed);
    // An unmodified document must stay so: the new text is noted as held before changed() looks,
    // or the keeper would be told of unsaved work. A document with changes keeps them.
    if (!wasModified)
        noteHeldAsItIs();
    changed(wasModified);
}

void EditedDocument::undo()
{
    const bool wasModified = isModified();
    // showDocument() sets this flag if the step swaps whole documents. changed() then leaves the
    // recovery copy in place, even when the document now shown is unmodified.
    m_stepReplaced = false;
    m_history.undo(*this);
    changed(wasModified, m_stepReplaced);
}

void EditedDocument::redo()
{
    const bool wasModified = isModified();
    m_stepReplaced = false;
    m_history.redo(*this);
    changed(wasModified, m_stepReplaced);
}

void EditedDocument::startNew(DocumentKind kind)
{
    Document document = newDocument(kind);
    // A new document keeps the text shown, as the text box does.
    document.text = m_document.text;
    const bool wasModified = isModified();
    replaceWith(std::move(document), QString(), StepLabel::New);
    // replaceWith() has emptied the file name, so this sets m_newDocument. Undoing to an earlier
    // document without a file then compares it with this new one.
    noteHeldAsItIs();
    changed(wasModified, true);
}

std::optional<OpenFailure> EditedDocument::open(const QString &fileName) { return openAs(fileName, fileName, true); }

std::optional<OpenFailure> EditedDocument::openWithoutName(const QString &path, const QString &name)
{
    return openAs(path, name, false);
}

std::optional<OpenFailure> EditedDocument::openAs(const QString &path, const QString &name, bool keepName)
{
    // The name decides first, so that nothing is opened that could not be a document.
    const std::optional<DocumentKind> kind = kindFromName(name);
    // Each failure returns before the document, its file name or the history is touched.
    if (!kind)
        return OpenFailure{OpenFailure::Stage::Name};
    const FileRead file = readFile(path, MaxDocumentFileBytes);
    if (file.error != FileReadError::None)
        return OpenFailure{OpenFailure::Stage::File, file.error};
    DocumentRead read = readDocument(file.bytes, *kind);
    if (read.error != DocumentError::None)
        return OpenFailure{OpenFailure::Stage::Content, FileReadError::None, read.error};
    const bool wasModified = isModified();
    // This has to precede replaceWith(), which moves read.document away. Without a kept name
    // nothing is noted, and the content is compared with the last new document instead.
    if (keepName)
        noteFileHolds(path, file.bytes, read.document);
    replaceWith(std::move(read.document), keepName ? path : QString(), StepLabel::Open);
    changed(wasModified, true);
    return std::nullopt;
}

void EditedDocument::import(const Document &document)
{
    const bool wasModified = isModified();
    // What the file is known to hold is left as it was, so an import that differs from it counts
    // as unsaved.
    replaceWith(document, m_fileName, StepLabel::Import);
    changed(wasModified, true);
}

void EditedDocument::restore(const Document &document, const QString &fileName)
{
    const bool wasModified = isModified();
    // The file has not been read here, so noteFileHolds() is not called; noting it would make the
    // restored work look saved.
    replaceWith(document, fileName, StepLabel::Restore);
    changed(wasModified, true);
}

std::optional<SaveFailure> EditedDocument::save(const QString &fileName, const QString &version)
{
    // A file marked read-only stays so, whoever runs the editor.
    const QFileInfo existing(fileName);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
        return SaveFailure{{fileName, QFileDevice::PermissionsError, false}, true};
    const QByteArray bytes = writeDocument(m_document, version);
    if (std::optional<WriteFailure> failure = writeWholeFile(fileName, bytes, WriteFor::User))
        return SaveFailure{*failure};
    // The history goes on through saving: what is undone now differs from the file.
    m_fileName = fileName;
    // Only after the write, so that the stamp is the new file's, and before changed(), which then
    // finds the document unmodified. The copy is discarded here directly, hence the false passed
    // below.
    noteFileHolds(fileName, bytes, m_document);
    if (m_recovery)
        m_recovery->discard();
    changed(false);
    return std::nullopt;
}

void EditedDocument::replaceWith(Document document, const QString &fileName, StepLabel label)
{
    // The step copies the present document and file name before show() overwrites them. The
    // callers call changed() themselves, so that startNew() can note the new document as held in
    // between.
    Step step{DocumentStep{m_document, m_fileName, std::move(document), fileName}, label};
    show(step, Side::After, *this);
    m_history.push(std::move(step));
}

void EditedDocument::record(Step step, int run)
{
    const bool wasModified = isModified();
    show(step, Side::After, *this);
    m_history.push(std::move(step), run);
    changed(wasModified);
}

ContentHash EditedDocument::identityNow()
{
    // After showDocument() has cleared the list, this refills it with empty entries and every
    // field is hashed. After painting field 3 of a vehicle only index 2 is empty, and the other
    // five hashes are reused.
    m_fieldHashes.resize(m_document.fields.size());
    std::vector<ContentHash> hashes;
    hashes.reserve(m_fieldHashes.size());
    for (std::size_t k = 0; k < m_fieldHashes.size(); ++k) {
        if (!m_fieldHashes[k])
            m_fieldHashes[k] = fieldHash(m_document.fields[k]);
        hashes.push_back(*m_fieldHashes[k]);
    }
    return contentHash(m_document, hashes);
}

// Any code that writes to a field's grid must call this, or isModified() goes on judging the old
// pixels. A missing entry needs no reset, since identityNow() hashes it anyway.
void EditedDocument::fieldWritten(int field)
{
    if (std::size_t(field - 1) < m_fieldHashes.size())
        m_fieldHashes[std::size_t(field - 1)].reset();
}

// ---- What the history's steps act on ---------------------------------------

void EditedDocument::setCells(int field, const std::vector<Cell> &cells)
{
    PixelGrid &grid = m_document.fields[std::size_t(field - 1)];
    fieldWritten(field);
    for (const Cell &cell : cells)
        grid[cell.column][cell.row] = cell.value;
    emit cellsChanged(field, cells);
}

void EditedDocument::setBlock(int field, const QRect &area, const std::vector<qint32> &values,
                              const std::vector<qint32> &otherSide)
{
    m_document.fields[std::size_t(field - 1)].setChanged(area, values, otherSide);
    fieldWritten(field);
    emit blockChanged(field, area, values, otherSide);
}

void EditedDocument::mirrorBlock(int field, const QRect &area, bool horizontal)
{
    // Mirroring twice restores the pixels, so the same call serves both directions and the step
    // needs no copy of them.
    m_document.fields[std::size_t(field - 1)].mirror(area, horizontal);
    fieldWritten(field);
    emit blockMirrored(field, area, horizontal);
}

void EditedDocument::setRuns(int field, const std::vector<ColumnRun> &runs, qint32 value)
{
    m_document.fields[std::size_t(field - 1)].fill(runs, value);
    fieldWritten(field);
    emit runsChanged(field, runs, value);
}

void EditedDocument::resizeField(int field, QSize size, qint32 grown)
{
    m_document.fields[std::size_t(field - 1)].resize(size.width(), size.height(), grown);
    fieldWritten(field);
    emit fieldResized(field, size, grown);
}

void EditedDocument::showSizeValues(const SizeValues &sizes)
{
    // Resizing a field leaves these values alone, so the grids and sizes of a size step agree only
    // once this has run.
    m_document.sizes = sizes;
    emit sizesChanged();
}

void EditedDocument::showDocument(const Document &document, const QString &fileName)
{
    // Undo and redo across files keep what each file was like when it was
    // read or written, so that a change made meanwhile is still seen.
    m_document = document;
    // The hashes belong to the replaced document, which may also have had a different number of
    // fields.
    m_fieldHashes.clear();
    m_fileName = fileName;
    // Set before the signal. While replaced() is handled, the content and file name are new but
    // m_identity is not, so isModified() is reliable only from stateChanged() on.
    m_stepReplaced = true;
    emit replaced();
}

} // namespace Q3V::core
