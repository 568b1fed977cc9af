/*
 * Turns the words of a command line into checked values. The readers of values return an empty
 * optional for what they cannot use and report nothing themselves, so that the command can quote
 * the typed text in its own message. parse comes first; the others work on the strings it yields.
 */
#include "tool/Options.h"

#include "paintfield/core/Shading.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QMimeDatabase>

#include <array>

namespace Q3V::tool {

using namespace Q3V::core;

// Fills an object of the caller, because a QCommandLineParser can be neither copied nor moved out
// of a function.
void parse(Parsed &parsed, const QStringList &arguments, const QList<QCommandLineOption> &options)
{
    // With this mode "-time" means --time, not a row of one-letter options.
    parsed.parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parsed.parser.addOptions(options);
    parsed.ok = parsed.parser.parse(arguments);
}

std::optional<qint8> timeOfDay(const QString &name)
{
    static const QMap<QString, qint8> times{{QStringLiteral("day"), Revadov::core::Day},
                                            {QStringLiteral("dusk1"), Revadov::core::Dusk1},
                                            {QStringLiteral("dusk2"), Revadov::core::Dusk2},
                                            {QStringLiteral("night"), Revadov::core::Night}};
    const auto found = times.constFind(name);
    if (found == times.cend())
        return std::nullopt;
    return *found;
}

std::optional<int> wholeNumber(const QString &text, int minimum, int maximum)
{
    // toInt also returns 0 when it fails, so only the flag tells "abc" from "0". Both bounds are
    // allowed values.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

// "4=144,3=50,2=36,1=28" puts 144 in the last slot and 28 in the first and returns 28, 36, 50,
// 144, the same as "28,36,50,144".
std::optional<SizeValues> sizesFrom(const QString &text)
{
    const QStringList items = text.split(u',');
    if (items.size() != 4)
        return std::nullopt;
    const bool numbered = items.first().contains(u'=');
    std::array<std::optional<int>, 4> sizes;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // One form for all four: a mixture leaves open which value is meant.
        if (items[i].contains(u'=') != numbered)
            return std::nullopt;
        std::optional<int> number = int(i) + 1;
        QString value = items[i];
        if (numbered) {
            number = wholeNumber(items[i].section(u'=', 0, 0).trimmed(), 1, 4);
            value = items[i].section(u'=', 1);
        }
        // A slot already filled means a number given twice. Four items without a repeat fill all
        // four slots, which is what makes the dereferences at the end valid.
        if (!number || sizes[std::size_t(*number - 1)])
            return std::nullopt;
        sizes[std::size_t(*number - 1)] = wholeNumber(value.trimmed(), 0, 65535);
        if (!sizes[std::size_t(*number - 1)])
            return std::nullopt;
    }
    return SizeValues{*sizes[0], *sizes[1], *sizes[2], *sizes[3]};
}

// Gives an empty string when all four sizes fit their ranges.
QString outOfRange(const SizeValues &sizes, DocumentKind kind, const Texts &t)
{
    const std::array<int, 4> values{sizes.size1, sizes.size2, sizes.size3, sizes.size4};
    QStringList out;
    for (int number = 1; number <= 4; ++number) {
        const int value = values[std::size_t(number - 1)];
        const SizeRange range = sizeRange(number, kind);
        if (!range.contains(value))
            out << t.sizeOutOfRange.arg(QString::number(number), QString::number(value), QString::number(range.minimum),
                                        QString::number(range.maximum));
    }
    return out.join(QStringLiteral(", "));
}

bool isImageName(const QString &name)
{
    // The formats Qt reads here, and those the MIME database knows as images.
    const QByteArray suffix = QFileInfo(name).suffix().toLower().toUtf8();
    // MatchExtension goes by the name alone, so the file need not exist.
    return QImageReader::supportedImageFormats().contains(suffix)
        || QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().startsWith(u"image/");
}

} // namespace Q3V::tool
