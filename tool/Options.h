// Reading q3vtool's command lines: one parser per command, so that an option
// of another command is an error, and the values its options take.
#pragma once

#include "editor/core/SizeRule.h"
#include "tool/ToolTexts.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <optional>

namespace Q3V::tool {

struct Parsed
{
    bool ok = false;
    QCommandLineParser parser;
};
void parse(Parsed &parsed, const QStringList &arguments, const QList<QCommandLineOption> &options);

// "day", "dusk1", "dusk2" or "night".
std::optional<qint8> timeOfDay(const QString &name);
std::optional<int> wholeNumber(const QString &text, int minimum, int maximum);

// The four sizes of --sizes: "S1,S2,S3,S4" in that order, or each after its
// number in any order, "4=144,3=50,2=36,1=28" (as the window lists them),
// every number once. Each a whole number that a file can hold.
std::optional<core::SizeValues> sizesFrom(const QString &text);
// Each size outside its range, its number with its value and the range.
QString outOfRange(const core::SizeValues &sizes, core::DocumentKind kind, const Texts &t);

// A name that ends like an image file, such as "two.png".
bool isImageName(const QString &name);

} // namespace Q3V::tool
