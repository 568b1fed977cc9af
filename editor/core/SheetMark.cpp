/*
 * Turns a type map into a short hash, carries it as PNG text, and compares the hashes of a sheet
 * and a map to decide whether they belong together. File times count only where the map has no
 * mark. The resulting MapFit then picks the sentence shown to the user, so the decision and its
 * wording stay apart.
 */
#include "editor/core/SheetMark.h"

#include "editor/core/DocumentSheet.h"
#include "editor/core/SheetPng.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>

namespace Q3V::core {

QByteArray typesMark(const Document &document) { return typesMark(renderTypeMap(document), 1); }

QByteArray typesMark(const QImage &typeMap, int scale)
{
    // Bytes in a fixed order, whatever the machine's: the big-endian size at
    // scale 1, then its RGBA rows, one pixel of each scale × scale block.
    const QImage map = typeMap.convertToFormat(QImage::Format_ARGB32);
    // The scale must not be zero. At scale 4 a map 512 pixels wide gives 128 columns, and column 3
    // is read from pixel 12.
    const int width = map.width() / scale;
    const int height = map.height() / scale;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashing the size first keeps layouts apart whose pixels run in the same order, such as 2 × 8
    // and 4 × 4.
    const quint32 size[] = {qToBigEndian(quint32(width)), qToBigEndian(quint32(height))};
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(size), sizeof size));
    QByteArray row(qsizetype(width) * 4, Qt::Uninitialized);
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(map.constScanLine(y * scale));
        char *out = row.data();
        for (int x = 0; x < width; ++x) {
            const QRgb colour = line[qsizetype(x) * scale];
            *out++ = char(qRed(colour));
            *out++ = char(qGreen(colour));
            *out++ = char(qBlue(colour));
            *out++ = char(qAlpha(colour));
        }
        hash.addData(row);
    }
    // Half of the 32-byte digest, 16 bytes, makes the 32 hex digits.
    return hash.result().first(16).toHex();
}

QImage withTypesMark(QImage image, const QByteArray &mark)
{
    image.setText(QString::fromLatin1(TypesMarkKeyword), QString::fromLatin1(mark));
    return image;
}

std::optional<QByteArray> typesMarkOf(QByteArrayView png) { return pngText(png, TypesMarkKeyword); }

MapFit typeMapFit(const std::optional<QByteArray> &sheetMark, const std::optional<QByteArray> &mapMark, bool mapOlder)
{
    if (sheetMark && mapMark)
        return *sheetMark == *mapMark ? MapFit::Belongs : MapFit::OtherTypes;
    // A mark on the map alone outweighs its age. With none on the map, age decides, even if the
    // sheet has a mark.
    if (mapMark || !mapOlder)
        return MapFit::Belongs;
    return MapFit::OlderWithoutMark;
}

MapFit standingMapFit(const std::optional<QByteArray> &sheetMark, QByteArrayView mapPng, const QString &sheetPath,
                      const QString &mapPath)
{
    // Equal times do not count as older, so an unmarked map saved in the same instant as its sheet
    // still belongs.
    const bool older = QFileInfo(mapPath).lastModified() < QFileInfo(sheetPath).lastModified();
    return typeMapFit(sheetMark, typesMarkOf(mapPng), older);
}

QString leftOutReason(MapFit fit, const QString &shownMap, const LanguageTexts &texts)
{
    switch (fit) {
    case MapFit::Belongs: return {};
    case MapFit::OtherTypes: return texts.text(Text::TypeMapOtherTypes).arg(shownMap);
    case MapFit::OlderWithoutMark: return texts.text(Text::TypeMapOlderWithoutMark).arg(shownMap);
    }
    return {};
}

QString standingMapNote(MapFit fit, const QString &shownMap, const LanguageTexts &texts)
{
    return texts.text(fit == MapFit::Belongs ? Text::StandingTypeMapKept : Text::StandingTypeMapLeftOut).arg(shownMap);
}

} // namespace Q3V::core
