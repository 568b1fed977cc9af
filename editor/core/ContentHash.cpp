/*
 * Chains hashes by seeding each part with the result so far, starting from 0. A document's own
 * values and text are chained first, then the finished hashes of its fields in place of their
 * pixels.
 */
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

// Reads the value's raw bytes, so T must have no padding, which could differ between equal values.
template<typename T> ContentHash added(ContentHash sum, const T &value) { return added(sum, &value, sizeof value); }

} // namespace

ContentHash contentHash(QByteArrayView bytes) { return added(0, bytes.data(), std::size_t(bytes.size())); }

ContentHash fieldHash(const PixelGrid &field)
{
    // With the dimensions first, a 2 by 3 field and a 3 by 2 one holding the same six pixels feed
    // in different bytes.
    ContentHash sum = added(0, field.width());
    sum = added(sum, field.height());
    const std::vector<qint32> &pixels = field.columnMajor();
    return added(sum, pixels.data(), pixels.size() * sizeof(qint32));
}

ContentHash contentHash(const Document &document, const std::vector<ContentHash> &fieldHashes)
{
    // The hashes must also stand in the order of the fields, which is not checked.
    Q_ASSERT(fieldHashes.size() == document.fields.size());
    ContentHash sum = added(0, document.kind);
    for (const int size : {document.sizes.size1, document.sizes.size2, document.sizes.size3, document.sizes.size4})
        sum = added(sum, size);
    sum = added(sum, document.text.size());
    sum = added(sum, document.text.constData(), std::size_t(document.text.size()) * sizeof(QChar));
    return added(sum, fieldHashes.data(), fieldHashes.size() * sizeof(ContentHash));
}

ContentHash contentHash(const Document &document)
{
    std::vector<ContentHash> fieldHashes;
    fieldHashes.reserve(document.fields.size());
    for (const PixelGrid &field : document.fields)
        fieldHashes.push_back(fieldHash(field));
    return contentHash(document, fieldHashes);
}

} // namespace Q3V::core
