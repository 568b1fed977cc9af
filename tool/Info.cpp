// The info command: what a document holds, as text or as JSON.
#include "tool/Call.h"
#include "tool/Options.h"

#include "editor/core/ShownText.h"
#include "paintfield/core/PixelValue.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>

namespace Q3V::tool {

using namespace Q3V::core;
using Revadov::core::HalfTransparent;
using Revadov::core::Transparent;

namespace {

// Pixels by the type byte, the two special values apart from the 0x80 they carry.
struct PixelCounts
{
    // Indexed by the top byte of a pixel value, 0 to 255.
    std::array<qint64, 256> byType{};
    qint64 transparent = 0;
    qint64 halfTransparent = 0;
};

// Counted in place: the largest document has 187,392 pixels.
PixelCounts countPixels(const Document &document)
{
    PixelCounts counts;
    // The counts run over all fields of the document together, not field by field.
    for (const PixelGrid &grid : document.fields)
        for (const qint32 value : grid.columnMajor()) {
            // The cast comes before the shift: a value with its top bit set is negative as qint32,
            // and 0x80000000 would give the index -128 instead of 128.
            ++counts.byType[quint32(value) >> 24];
            counts.transparent += value == Transparent;
            counts.halfTransparent += value == HalfTransparent;
        }
    // The loop has counted the two special values under 0x80 as well. Of 10 pixels there, with 3
    // transparent and 2 half-transparent, 5 remain, so that no pixel is reported twice.
    counts.byType[0x80] -= counts.transparent + counts.halfTransparent;
    return counts;
}

// Two digits in capitals, padded with a zero: 10 gives "0A" and 255 gives "FF".
QString typeCode(int type) { return QStringLiteral("%1").arg(type, 2, 16, QLatin1Char('0')).toUpper(); }

// Control and format characters as the editor shows them in names, so that
// a header or a text cannot move the cursor, recolour the terminal, turn the
// line around or make a line of its own; a backslash is doubled so that what
// is shown stays unambiguous.
QString escaped(QString text) { return core::withControlsShown(text.replace(u'\\', QStringLiteral("\\\\"))); }

} // namespace

// A key is left out where there is nothing to say, rather than set to null. The kind and the
// header may be known even when decoding failed, so they come before the error; sizes, text and
// pixels follow only after success. The strings go in unescaped, since QJsonDocument escapes them
// when it writes.
QJsonObject Call::infoObject(const QString &path, const Loaded &loaded) const
{
    QJsonObject object{{QStringLiteral("file"), shown(path)}};
    if (loaded.kind)
        object[QStringLiteral("kind")] = kindWord(*loaded.kind);
    if (!loaded.header.isEmpty())
        object[QStringLiteral("header")] = loaded.header;
    // Set in both cases, so that a script can test this one key before it looks for the sizes or
    // the error.
    object[QStringLiteral("decoded")] = loaded.error.isEmpty();
    if (!loaded.error.isEmpty()) {
        object[QStringLiteral("error")] = loaded.error;
        return object;
    }
    const Document &d = loaded.read.document;
    object[QStringLiteral("sizes")] = QJsonObject{{QStringLiteral("size1"), d.sizes.size1},
                                                  {QStringLiteral("size2"), d.sizes.size2},
                                                  {QStringLiteral("size3"), d.sizes.size3},
                                                  {QStringLiteral("size4"), d.sizes.size4}};
    // The text goes in as the document holds it; the plain listing passes it through textFromFile
    // first.
    object[QStringLiteral("text")] = d.text;
    const PixelCounts counts = countPixels(d);
    QJsonObject pixels;
    if (counts.transparent > 0)
        pixels[QStringLiteral("transparent")] = counts.transparent;
    if (counts.halfTransparent > 0)
        pixels[QStringLiteral("half-transparent")] = counts.halfTransparent;
    // Only types that occur get a key, such as "0x0A". The key "0x80" leaves out the special
    // pixels, which have their own keys above.
    for (int type = 0; type < 256; ++type)
        if (counts.byType[std::size_t(type)] > 0)
            pixels[QStringLiteral("0x") + typeCode(type)] = counts.byType[std::size_t(type)];
    object[QStringLiteral("pixels")] = pixels;
    return object;
}

// Goes through the same stages as infoObject. Whatever comes from the file or its name passes
// through escaped, because this output may go straight to a terminal.
void Call::infoText(const QString &path, const Loaded &loaded)
{
    m_out << escaped(shown(path)) << '\n';
    if (loaded.kind)
        m_out << "  " << t.kind << ": " << (*loaded.kind == DocumentKind::Vehicle ? t.vehicle : t.landscape) << '\n';
    if (!loaded.header.isEmpty())
        m_out << "  " << t.header << ": " << escaped(loaded.header) << '\n';
    // The reason is not repeated here: info has already passed it to fail before calling this.
    if (!loaded.error.isEmpty()) {
        m_out << "  " << t.blocks << ": " << t.notDecoded << '\n';
        return;
    }
    const Document &d = loaded.read.document;
    m_out << "  " << t.sizes << ": 1 = " << d.sizes.size1 << ", 2 = " << d.sizes.size2 << ", 3 = " << d.sizes.size3
          << ", 4 = " << d.sizes.size4 << '\n';
    m_out << "  " << t.text << ": " << escaped(textFromFile(d.text)) << '\n';
    // By the names of the editor's pixel-type list and in its order; a type it
    // does not list by its code, after them.
    const PixelCounts counts = countPixels(d);
    m_out << "  " << t.pixels << ":\n";
    // A type without pixels gets no line, so the loops below can offer every type without testing
    // the count themselves.
    const auto line = [&](const QString &name, qint64 count) {
        if (count > 0)
            m_out << "    " << name << ": " << count << '\n';
    };
    // The first two names of the list belong to the special values, which are counted apart; the
    // loop over the normal types starts behind them.
    line(t.shared.farbtyp[0], counts.transparent);
    line(t.shared.farbtyp[1], counts.halfTransparent);
    for (int position = Revadov::core::NormalTypePosition; position < Revadov::core::PixelTypePositions; ++position)
        line(t.shared.farbtyp[std::size_t(position)],
             counts.byType[quint8(Revadov::core::TypeCodeAtPosition[std::size_t(position)])]);
    // The type is shifted back into the top byte because positionOfValue takes a whole pixel
    // value: 0xFE is asked as 0xFE000000. A negative answer means the list has no place for it.
    // The shift is done unsigned, since types from 0x80 up reach the sign bit.
    for (int type = 0; type < 256; ++type)
        if (Revadov::core::positionOfValue(qint32(quint32(type) << 24)) < 0)
            line(t.shared.text(Text::TypeCode).arg(typeCode(type)), counts.byType[std::size_t(type)]);
    m_out << "  " << t.blocks << ": " << t.allDecoded << '\n';
}

// A file that cannot be decoded still gets its entry in the output and does not stop the others;
// it only turns the exit status into Refused.
int Call::info(const QStringList &arguments)
{
    const QCommandLineOption json(QStringLiteral("json"));
    Parsed p;
    parse(p, arguments, {json});
    if (!p.ok)
        return usage(p.parser.errorText());
    const QStringList files = p.parser.positionalArguments().mid(1);
    if (files.isEmpty())
        return usage(t.noFiles);
    int failed = 0;
    QJsonArray all;
    for (const QString &file : files) {
        const Loaded loaded = load(file);
        if (!loaded.error.isEmpty())
            failed += !fail(loaded.error);
        if (p.parser.isSet(json))
            all.append(infoObject(file, loaded));
        else
            infoText(file, loaded);
    }
    // The JSON is printed once, after the last file, as one array, even for a single file. The
    // text form is written file by file inside the loop.
    if (p.parser.isSet(json))
        m_out << QJsonDocument(all).toJson(QJsonDocument::Indented);
    return failed == 0 ? Success : Refused;
}

} // namespace Q3V::tool
