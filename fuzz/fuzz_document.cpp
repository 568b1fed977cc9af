// The document file reader on any bytes, for either kind of name; the name
// rules and the reasons on the same bytes.
#include "editor/core/DocumentFile.h"
#include "editor/core/Version.h"

#include <cstdint>
#include <cstdlib>

using namespace Q3V::core;

namespace {

// The bytes read as a name: its kind follows the end of its last part, ".fz4"
// or ".gz4" in any case, and a default extension is added only where there is none.
void checkNameRules(QByteArrayView bytes)
{
    const QString name = QString::fromUtf8(bytes.first(qMin<qsizetype>(bytes.size(), 256)));
    const QString last = name.section(u'/', -1);
    std::optional<DocumentKind> expected;
    if (last.endsWith(QStringLiteral(".fz4"), Qt::CaseInsensitive))
        expected = DocumentKind::Vehicle;
    else if (last.endsWith(QStringLiteral(".gz4"), Qt::CaseInsensitive))
        expected = DocumentKind::Landscape;
    if (kindFromName(name) != expected)
        std::abort();
    const QString extended = withDefaultExtension(name, QStringLiteral("fz4"));
    if (extended != name
        && (extended != name + QStringLiteral(".fz4") || kindFromName(extended) != DocumentKind::Vehicle))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const DocumentKind kind = data[0] & 1 ? DocumentKind::Landscape : DocumentKind::Vehicle;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    checkNameRules(bytes);
    const DocumentRead read = readDocument(bytes, kind);
    if (read.error != DocumentError::None) {
        if (!read.document.fields.empty() || describe(read.error).isEmpty())
            std::abort(); // no half-read document, and a reason for every refusal
        return 0;
    }
    if (!inRange(read.document.sizes, kind))
        std::abort();
    // A document that was read saves as a file that reads the same.
    const DocumentRead again = readDocument(writeDocument(read.document, ProgramVersion), kind);
    if (again.error != DocumentError::None || !(again.document == read.document))
        std::abort();
    return 0;
}
