#include "editor/core/ContentHash.h"

#include <QHashFunctions>

namespace Q3V::core {

namespace {

// Each part goes on from the hash of the parts before, so that the same
// bytes split otherwise (a longer text, a shorter field) give another hash.
ContentHash added(ContentHash sum, const void *data, std::size_t size)
{
    return ContentHash(qHashBits(data, size, std::size_t(sum)));
}

template<typename T> ContentHash added(ContentHash sum, const T &value) { return added(sum, &value, sizeof value); }

} // namespace

ContentHash contentHash(QByteArrayView bytes) { return added(0, bytes.data(), std::size_t(bytes.size())); }

ContentHash contentHash(const Document &document)
{
    ContentHash sum = added(0, document.kind);
    for (const int size : {document.sizes.size1, document.sizes.size2, document.sizes.size3, document.sizes.size4})
        sum = added(sum, size);
    sum = added(sum, document.text.size());
    sum = added(sum, document.text.constData(), std::size_t(document.text.size()) * sizeof(QChar));
    for (const PixelGrid &field : document.fields) {
        sum = added(sum, field.width());
        sum = added(sum, field.height());
        const std::vector<qint32> &pixels = field.columnMajor();
        sum = added(sum, pixels.data(), pixels.size() * sizeof(qint32));
    }
    return sum;
}

} // namespace Q3V::core
