// Which type map belongs to which sheet: the mark of the pixel types that an
// export (and q3vtool render) writes into the PNG text of both, and the rule
// by which an import takes the type map that stands beside its sheet.
#pragma once

#include "editor/core/DocumentFile.h"
#include "editor/core/LanguageFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <optional>

namespace Q3V::core {

// The PNG text keyword the mark stands under.
inline constexpr char TypesMarkKeyword[] = "Q3V types";

// A hash of the document's layout and pixel types, as its type map at scale 1
// shows them, in 32 hex digits: the same on every machine, and another one
// when a single pixel's type changes. A sheet's colours do not enter it: a
// type map still gives the right types to a sheet painted anew in colour only.
QByteArray typesMark(const Document &document);
// The same mark read from the document's type map drawn at that scale (as
// renderTypeMap draws it), for a caller that draws the map anyway.
QByteArray typesMark(const QImage &typeMap, int scale);
// The image with the mark in its text: a PNG of it carries the mark.
QImage withTypesMark(QImage image, const QByteArray &mark);
// The mark a PNG carries; none where it has none (written by an older version,
// or saved again by another program) or is damaged.
std::optional<QByteArray> typesMarkOf(QByteArrayView png);

enum class MapFit {
    Belongs,
    OtherTypes, // both carry a mark, and the map's is another: a stale map
    OlderWithoutMark, // the map carries none and is older than the sheet
};

// Whether a type map belongs to its sheet. Marks that both carry must be the
// same. A sheet without a mark beside a map with one was saved again by
// another program, which keeps no mark: the map was written with it. A map
// without a mark (an older version's) is taken only when it is not older than
// the sheet: one that is may be left from before the sheet was written anew.
MapFit typeMapFit(const std::optional<QByteArray> &sheetMark, const std::optional<QByteArray> &mapMark, bool mapOlder);
// The same for the files that stand at the two paths, the map's bytes given.
MapFit standingMapFit(const std::optional<QByteArray> &sheetMark, QByteArrayView mapPng, const QString &sheetPath,
                      const QString &mapPath);

// Why an import left the type map out, a sentence naming it as shownMap
// gives it; empty when it belongs.
QString leftOutReason(MapFit fit, const QString &shownMap, const LanguageTexts &texts = builtInTexts());
// What an export or a render that wrote no type map says of the older one
// standing beside its sheet: whether an import would take it.
QString standingMapNote(MapFit fit, const QString &shownMap, const LanguageTexts &texts = builtInTexts());

} // namespace Q3V::core
