#include "editor/core/SheetMark.h"

#include "editor/core/DocumentSheet.h"
#include "editor/core/SheetPng.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>

namespace Q3V::core {

QByteArray typesMark(const Document &document)
{
    // Bytes in a fixed order, whatever the machine's: big-endian size, RGBA rows.
    const QImage map = renderTypeMap(document).convertToFormat(QImage::Format_RGBA8888);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const quint32 size[] = {qToBigEndian(quint32(map.width())), qToBigEndian(quint32(map.height()))};
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(size), sizeof size));
    for (int y = 0; y < map.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(map.constScanLine(y)), qsizetype(map.width()) * 4));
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
    if (mapMark || !mapOlder)
        return MapFit::Belongs;
    return MapFit::OlderWithoutMark;
}

MapFit standingMapFit(const std::optional<QByteArray> &sheetMark, QByteArrayView mapPng, const QString &sheetPath,
                      const QString &mapPath)
{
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
