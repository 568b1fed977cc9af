/*
 * Turns a document into the bytes of its file and back, and tells a file's kind from its name or
 * its content. Writing appends every part in file order to one byte array. Reading moves a single
 * Reader through the same order, and its position is the only link between the steps, so each part
 * must be taken in turn and exactly once. Both directions walk the same table of vehicle blocks,
 * so a change of layout has to be made in the writer and in the matching skip or read together.
 * The first error ends reading and empties the document.
 */
#include "editor/core/DocumentFile.h"

#include "paintfield/core/BlockCodec.h"

#include <QFileInfo>

#include <QtEndian>
#include <algorithm>

namespace Q3V::core {

using Revadov::core::appendBlock;
using Revadov::core::BlockError;
using Revadov::core::BlockOrder;
using Revadov::core::readBlock;

namespace {

// The first such byte ends the header text, wherever it stands, so the header text itself can hold
// none.
constexpr char HeaderEnd = 0x1A;

// The six vehicle blocks: which field, in which order.
struct VehicleBlock
{
    // Counted from 1, as in fieldSize; its place in Document::fields is one less.
    int field;
    BlockOrder order;
};
// The sequence here is the sequence in the file. Reader and writer both loop over it, so
// reordering an entry or changing its direction makes existing vehicle files unreadable.
constexpr VehicleBlock VehicleBlocks[] = {
    {6, BlockOrder::Rows}, {1, BlockOrder::Rows},    {4, BlockOrder::Columns},
    {3, BlockOrder::Rows}, {2, BlockOrder::Columns}, {5, BlockOrder::Rows},
};

void put16(QByteArray &out, quint16 value)
{
    // Low byte first whatever the machine's own order: 512 becomes 00 02.
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void putText(QByteArray &out, const QString &text)
{
    // Comes out as the bytes FE FF. readVehicle skips them by themselves, readLandscape as the
    // last two of its 16.
    put16(out, 0xFFFE);
    for (const QChar c : text)
        put16(out, c.unicode());
    // This word is the only sign of the text's end. No length is stored, and a zero unit inside
    // the text would end it early on reading.
    put16(out, 0);
}

// A cursor over the file that knows how much is left.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes)
        : m_bytes(bytes)
    {}

    bool skip(qsizetype count)
    {
        // Compares with what is left instead of adding to m_at, so the sum cannot overflow. On
        // failure the position stays where it was.
        if (m_bytes.size() - m_at < count)
            return false;
        m_at += count;
        return true;
    }
    bool read16(int &value)
    {
        // Too few bytes leave both value and position untouched.
        if (m_bytes.size() - m_at < 2)
            return false;
        value = qFromLittleEndian<quint16>(m_bytes.data() + m_at);
        m_at += 2;
        return true;
    }
    // The bytes up to and including the first 0x1A, or none.
    std::optional<QByteArrayView> headerText()
    {
        // Searches from the start of the file, not from m_at, and then sets the position outright.
        // It therefore has to be the first call on a Reader.
        const qsizetype end = m_bytes.indexOf(HeaderEnd);
        if (end < 0)
            return std::nullopt;
        m_at = end + 1;
        return m_bytes.first(m_at);
    }
    // UTF-16 little-endian words up to and including the first 0.
    DocumentError text(QString &text)
    {
        for (;;) {
            int unit = 0;
            if (!read16(unit))
                return DocumentError::TextUnterminated;
            // The closing word is tested before the length, so a text of exactly 65535 units
            // followed by 0 is accepted, and a further unit is refused.
            if (unit == 0)
                return DocumentError::None;
            if (text.size() == MaxDocumentTextLength)
                return DocumentError::TextTooLong;
            text.append(QChar(char16_t(unit)));
        }
    }
    DocumentError block(int field, BlockOrder order, const QSize &size, std::vector<PixelGrid> &fields)
    {
        // The size comes from the file's size values, so callers check those with inRange before a
        // grid is allocated here.
        PixelGrid grid(size.width(), size.height());
        const auto read = readBlock(m_bytes.sliced(m_at), order, grid);
        switch (read.error) {
        case BlockError::None: break;
        case BlockError::Truncated:
        case BlockError::RunValueMissing: return DocumentError::Truncated;
        case BlockError::RunPastEnd: return DocumentError::BadBlock;
        case BlockError::RunValueIsCode: return DocumentError::ImpossiblePixelValue;
        }
        // The slice began at m_at, so consumed counts from there and the next block starts right
        // behind this one.
        m_at += read.consumed;
        // The caller must have given fields its full length already; nothing is appended here.
        fields[std::size_t(field - 1)] = std::move(grid);
        return DocumentError::None;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

DocumentError readVehicle(Reader &in, Document &document)
{
    // The mark, 0x03, 0x85, uint16 0 and uint32 512 are not checked.
    SizeValues &s = document.sizes;
    // 12 bytes are the mark (4), two single bytes, a uint16 and a uint32. The sizes follow from 4
    // down to 1.
    if (!in.skip(12) || !in.read16(s.size4) || !in.read16(s.size3) || !in.read16(s.size2) || !in.read16(s.size1))
        return DocumentError::Truncated;
    if (!in.skip(2))
        return DocumentError::Truncated;
    if (const DocumentError e = in.text(document.text); e != DocumentError::None)
        return e;
    // Each size is any 16-bit number until this point. Refusing it here keeps a damaged file from
    // asking for huge grids.
    if (!inRange(s, DocumentKind::Vehicle))
        return DocumentError::SizeOutOfRange;
    document.fields.assign(6, PixelGrid());
    for (const VehicleBlock &b : VehicleBlocks) {
        const QSize size = fieldSize(b.field, DocumentKind::Vehicle, s);
        if (const DocumentError e = in.block(b.field, b.order, size, document.fields); e != DocumentError::None)
            return e;
    }
    return DocumentError::None;
}

DocumentError readLandscape(Reader &in, QByteArrayView header, Document &document)
{
    // A version counts wherever it stands in the header, so "… Q3V 0.4.0" matches by its end.
    const bool known = std::any_of(LandscapeVersions.begin(), LandscapeVersions.end(), [&](const QString &version) {
        return header.contains(QByteArrayView(version.toLatin1()));
    });
    if (!known)
        return DocumentError::VersionRefused;
    // The mark, 0x03, 0x84, uint16 0, uint32 512 and 01 00 FE FF are not checked.
    if (!in.skip(16))
        return DocumentError::Truncated;
    if (const DocumentError e = in.text(document.text); e != DocumentError::None)
        return e;
    SizeValues &s = document.sizes;
    // Unlike in a vehicle file the sizes come after the text, behind one uint16 and in the order
    // 2, 1, 4, 3.
    if (!in.skip(2) || !in.read16(s.size2) || !in.read16(s.size1) || !in.read16(s.size4) || !in.read16(s.size3))
        return DocumentError::Truncated;
    if (!inRange(s, DocumentKind::Landscape))
        return DocumentError::SizeOutOfRange;
    document.fields.assign(1, PixelGrid());
    return in.block(1, BlockOrder::Rows, fieldSize(1, DocumentKind::Landscape, s), document.fields);
}

} // namespace

QString headerText(const QString &version)
{
    // For a landscape the version must contain one of LandscapeVersions, or readLandscape refuses
    // the file written with it.
    return QStringLiteral("Zoom4-Fahrzeuggrafik erstellt mit Q3V ") + version;
}

QString landscapeVersionsText(const LanguageTexts &texts)
{
    return LandscapeVersions.join(QLatin1Char(' ') + texts.text(Text::Or) + QLatin1Char(' '));
}

QByteArray writeDocument(const Document &document, const QString &version)
{
    // The document is taken as it is: a vehicle needs six fields and a landscape at least one,
    // with grids that fit the sizes, as none of this is checked here.
    const SizeValues &s = document.sizes;
    const bool vehicle = document.kind == DocumentKind::Vehicle;
    qsizetype blocks = 0;
    for (const PixelGrid &grid : document.fields)
        blocks += Revadov::core::maxBlockBytes(grid.width(), grid.height());

    QByteArray out;
    // Only an estimate to avoid regrowing: 100 for the header and fixed words, two bytes a unit of
    // text, and the largest size the blocks can take.
    out.reserve(100 + 2 * document.text.size() + blocks);
    out.append(headerText(version).toLatin1());
    out.append(HeaderEnd);
    out.append(vehicle ? "FZG4" : "GZG4");
    out.append(char(0x03));
    out.append(char(vehicle ? 0x85 : 0x84));
    put16(out, 0);
    // Together with the 0 after it this is the uint32 512, low word first.
    put16(out, 512);
    put16(out, 0);
    if (vehicle) {
        for (int size : {s.size4, s.size3, s.size2, s.size1})
            put16(out, quint16(size));
        putText(out, document.text);
        for (const VehicleBlock &b : VehicleBlocks)
            appendBlock(out, document.fields[std::size_t(b.field - 1)], b.order);
        return out;
    }
    out.append(char(0x01));
    out.append(char(0x00));
    putText(out, document.text);
    put16(out, 2);
    for (int size : {s.size2, s.size1, s.size4, s.size3})
        put16(out, quint16(size));
    appendBlock(out, document.fields[0], BlockOrder::Rows);
    return out;
}

QString textForFile(const QString &typed)
{
    // Expects bare LF: a CR LF already there would become CR CR LF. Each break grows by one unit,
    // so a length limit has to be held against the result.
    QString text = typed;
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString textFromFile(const QString &stored)
{
    // Only the pair is replaced; a lone CR or LF stays.
    QString text = stored;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

DocumentRead readDocument(QByteArrayView bytes, DocumentKind kind)
{
    DocumentRead result;
    result.document.kind = kind;
    Reader in(bytes);
    const std::optional<QByteArrayView> header = in.headerText();
    if (!header)
        result.error = DocumentError::NoHeaderEnd;
    else if (kind == DocumentKind::Vehicle)
        result.error = readVehicle(in, result.document);
    else
        result.error = readLandscape(in, *header, result.document);
    // The readers fill the document as they go, so a late error leaves sizes, text or some fields
    // behind. Only the kind is kept. Bytes after the last block are not looked at and cause no
    // error.
    if (result.error != DocumentError::None)
        result.document = Document{kind, {}, {}, {}};
    return result;
}

QString describe(DocumentError error, const LanguageTexts &texts)
{
    switch (error) {
    case DocumentError::None: return {};
    case DocumentError::NoHeaderEnd: return texts.text(Text::DocumentNoHeaderEnd);
    case DocumentError::Truncated: return texts.text(Text::DocumentTruncated);
    case DocumentError::TextUnterminated: return texts.text(Text::DocumentTextUnterminated);
    case DocumentError::TextTooLong: return texts.text(Text::DocumentTextTooLong);
    case DocumentError::SizeOutOfRange: return texts.text(Text::DocumentSizeOutOfRange);
    case DocumentError::BadBlock: return texts.text(Text::DocumentBadBlock);
    case DocumentError::ImpossiblePixelValue: return texts.text(Text::DocumentImpossiblePixelValue);
    case DocumentError::VersionRefused:
        return texts.text(Text::DocumentVersionRefused).arg(landscapeVersionsText(texts));
    }
    return {};
}

QString extensionOf(DocumentKind kind)
{
    return kind == DocumentKind::Vehicle ? QStringLiteral(".fz4") : QStringLiteral(".gz4");
}

std::optional<DocumentKind> kindFromName(const QString &fileName)
{
    // Only the name's own suffix counts: a folder "alt.fz4" may hold landscapes.
    // What follows the last dot is that suffix only where it holds no separator,
    // which the suffixes compared with do not.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const QStringView suffix = QStringView(fileName).sliced(dot);
    for (const DocumentKind kind : {DocumentKind::Vehicle, DocumentKind::Landscape})
        if (suffix.compare(extensionOf(kind), Qt::CaseInsensitive) == 0)
            return kind;
    return std::nullopt;
}

QString kindWord(DocumentKind kind)
{
    return kind == DocumentKind::Vehicle ? QStringLiteral("vehicle") : QStringLiteral("landscape");
}

std::optional<DocumentKind> kindFromWord(QStringView word)
{
    for (const DocumentKind kind : {DocumentKind::Vehicle, DocumentKind::Landscape})
        if (word == kindWord(kind))
            return kind;
    return std::nullopt;
}

std::optional<DocumentKind> kindFromMark(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf(HeaderEnd);
    if (end < 0)
        return std::nullopt;
    // A file may end right behind the 0x1A. With two bytes left the view is two long and matches
    // neither mark.
    const QByteArrayView mark = bytes.sliced(end + 1).first(std::min<qsizetype>(4, bytes.size() - end - 1));
    if (mark == "FZG4")
        return DocumentKind::Vehicle;
    if (mark == "GZG4")
        return DocumentKind::Landscape;
    return std::nullopt;
}

std::optional<QString> headerTextOf(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf(HeaderEnd);
    if (end < 0)
        return std::nullopt;
    // Leaves the 0x1A out, which Reader::headerText includes.
    return QString::fromLatin1(bytes.first(end));
}

QString withDefaultExtension(const QString &fileName, const QString &extension)
{
    // Only the last part of the path is looked at: "a.b/train" with "fz4" gives "a.b/train.fz4",
    // while "plan.v2" stays. The extension is passed without its dot, unlike what extensionOf
    // returns.
    if (!QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + extension;
}

} // namespace Q3V::core
