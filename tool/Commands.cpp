#include "tool/Commands.h"

#include "editor/core/DocumentFile.h"
#include "editor/core/DocumentSheet.h"
#include "editor/core/FileRead.h"
#include "editor/core/FileWrite.h"
#include "editor/core/Version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QSet>

#include <optional>

namespace Q3V::tool {

using namespace Q3V::core;

namespace {

constexpr int Success = 0;
constexpr int Refused = 1;
constexpr int WrongUsage = 2;

class Run
{
public:
    Run(const Texts &texts, QTextStream &out, QTextStream &err)
        : t(texts)
        , m_out(out)
        , m_err(err)
    {}

    int render(const QStringList &arguments);
    int import(const QStringList &arguments);
    int info(const QStringList &arguments);
    int thumbnail(const QStringList &arguments);

    int usage(const QString &message)
    {
        m_err << "q3vtool: " << message << '\n' << t.tryHelp << '\n';
        return WrongUsage;
    }
    // A refused input: told, and the call goes on with the next one.
    bool fail(const QString &message)
    {
        m_err << "q3vtool: " << message << '\n';
        return false;
    }

private:
    struct Loaded
    {
        std::optional<DocumentKind> kind;
        QString header;
        DocumentRead read;
        QString error; // the whole message; empty when read
    };

    // The file's bytes under the documents' bound, its kind by name (as the
    // editor decides) or else by its mark, and the document.
    Loaded load(const QString &path) const
    {
        Loaded loaded;
        const FileRead file = readFile(path, MaxDocumentFileBytes);
        if (file.error != FileReadError::None) {
            loaded.error = t.cannotRead.arg(path, describe(file.error));
            return loaded;
        }
        loaded.header = headerTextOf(file.bytes).value_or(QString());
        loaded.kind = kindFromName(QFileInfo(path).fileName());
        if (!loaded.kind)
            loaded.kind = kindFromMark(file.bytes);
        if (!loaded.kind) {
            loaded.error = t.unknownKind.arg(path);
            return loaded;
        }
        loaded.read = readDocument(file.bytes, *loaded.kind);
        if (loaded.read.error != DocumentError::None)
            loaded.error = t.notADocument.arg(path, describe(loaded.read.error));
        return loaded;
    }

    std::optional<Document> document(const QString &path)
    {
        Loaded loaded = load(path);
        if (!loaded.error.isEmpty()) {
            fail(loaded.error);
            return std::nullopt;
        }
        return std::move(loaded.read.document);
    }

    bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QSaveFile file(path);
        return writeWhole(file, bytes) || fail(t.cannotWrite.arg(path));
    }
    bool writePng(const QString &path, const QImage &image)
    {
        QSaveFile file(path);
        return core::writePng(file, image) || fail(t.cannotWrite.arg(path));
    }

    std::optional<QByteArray> sheetBytes(const QString &path)
    {
        FileRead file = readFile(path, MaxSheetFileBytes);
        if (file.error != FileReadError::None) {
            fail(t.cannotRead.arg(path, describe(file.error)));
            return std::nullopt;
        }
        return std::move(file.bytes);
    }

    QJsonObject infoObject(const QString &path, const Loaded &loaded) const;
    void infoText(const QString &path, const Loaded &loaded);

    const Texts &t;
    QTextStream &m_out;
    QTextStream &m_err;
};

// One parser per command, so that an option of another command is an error.
struct Parsed
{
    bool ok = false;
    QCommandLineParser parser;
};

void parse(Parsed &parsed, const QStringList &arguments, const QList<QCommandLineOption> &options)
{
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
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

QString rangesText(DocumentKind kind)
{
    QStringList ranges;
    for (int number = 1; number <= 4; ++number)
        ranges << QStringLiteral("S%1 %2–%3")
                      .arg(number)
                      .arg(sizeRange(number, kind).minimum)
                      .arg(sizeRange(number, kind).maximum);
    return ranges.join(QStringLiteral(", "));
}

QString typeKey(qint32 value)
{
    if (value == Revadov::core::Transparent)
        return QStringLiteral("transparent");
    if (value == Revadov::core::HalfTransparent)
        return QStringLiteral("half-transparent");
    return QStringLiteral("0x") + QStringLiteral("%1").arg(quint32(value) >> 24, 2, 16, QLatin1Char('0')).toUpper();
}

// Pixels of each type over all fields, the two special values apart.
QMap<QString, qint64> pixelCounts(const Document &document)
{
    QMap<QString, qint64> counts;
    for (const PixelGrid &grid : document.fields)
        for (const qint32 value : grid.columnMajor())
            ++counts[typeKey(value)];
    return counts;
}

} // namespace

int Run::render(const QStringList &arguments)
{
    const QCommandLineOption time({QStringLiteral("t"), QStringLiteral("time")}, {}, QStringLiteral("time"),
                                  QStringLiteral("day"));
    const QCommandLineOption scaleOption({QStringLiteral("s"), QStringLiteral("scale")}, {}, QStringLiteral("n"),
                                         QStringLiteral("1"));
    const QCommandLineOption types(QStringLiteral("types"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, {}, QStringLiteral("out"));
    Parsed p;
    parse(p, arguments, {time, scaleOption, types, output});
    if (!p.ok)
        return usage(p.parser.errorText());
    const QStringList files = p.parser.positionalArguments().mid(1);
    if (files.isEmpty())
        return usage(t.noFiles);
    if (!p.parser.isSet(output))
        return usage(t.noOutput);
    const std::optional<qint8> when = timeOfDay(p.parser.value(time));
    if (!when)
        return usage(t.badTime.arg(p.parser.value(time)));
    const std::optional<int> scale = wholeNumber(p.parser.value(scaleOption), 1, MaxSheetScale);
    if (!scale)
        return usage(t.badScale.arg(p.parser.value(scaleOption)).arg(MaxSheetScale));
    const QString out = p.parser.value(output);
    const QFileInfo outInfo(out);
    const bool toFolder = files.size() > 1 || outInfo.isDir();
    if (toFolder && outInfo.exists() && !outInfo.isDir())
        return usage(t.severalNeedFolder.arg(out));
    if (toFolder && !QDir().mkpath(out)) {
        fail(t.cannotMakeFolder.arg(out));
        return Refused;
    }

    int failed = 0;
    QSet<QString> targets;
    for (const QString &file : files) {
        const QString target = toFolder ? QDir(out).filePath(QFileInfo(file).fileName() + QStringLiteral(".png")) : out;
        const QString key = QFileInfo(target).absoluteFilePath();
        if (targets.contains(key)) {
            failed += !fail(t.sameOutput.arg(file));
            continue;
        }
        targets.insert(key);
        const std::optional<Document> document = this->document(file);
        const bool ok = document && writePng(target, renderSheet(*document, *when, *scale))
            && (!p.parser.isSet(types) || writePng(typeMapPathFor(target), renderTypeMap(*document, *scale)));
        failed += !ok;
    }
    return failed == 0 ? Success : Refused;
}

int Run::import(const QStringList &arguments)
{
    const QCommandLineOption types(QStringLiteral("types"), {}, QStringLiteral("map"));
    const QCommandLineOption noTypes(QStringLiteral("no-types"));
    const QCommandLineOption into(QStringLiteral("into"), {}, QStringLiteral("file"));
    const QCommandLineOption kindOption(QStringLiteral("kind"), {}, QStringLiteral("kind"));
    const QCommandLineOption sizesOption(QStringLiteral("sizes"), {}, QStringLiteral("sizes"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, {}, QStringLiteral("out"));
    Parsed p;
    parse(p, arguments, {types, noTypes, into, kindOption, sizesOption, output});
    if (!p.ok)
        return usage(p.parser.errorText());
    const QStringList sheets = p.parser.positionalArguments().mid(1);
    if (sheets.size() != 1)
        return usage(t.oneSheet);
    if (!p.parser.isSet(output))
        return usage(t.noOutput);
    const bool byKind = p.parser.isSet(kindOption) && p.parser.isSet(sizesOption);
    const bool byKindAtAll = p.parser.isSet(kindOption) || p.parser.isSet(sizesOption);
    if (p.parser.isSet(into) == byKindAtAll || (byKindAtAll && !byKind)
        || (p.parser.isSet(types) && p.parser.isSet(noTypes)))
        return usage(t.intoOrKind);

    Document like;
    if (byKind) {
        const QString kind = p.parser.value(kindOption);
        const std::optional<DocumentKind> named = kindFromWord(kind);
        if (!named)
            return usage(t.badKind.arg(kind));
        like.kind = *named;
        const QStringList values = p.parser.value(sizesOption).split(u',');
        std::optional<int> sizes[4];
        for (int i = 0; i < 4 && values.size() == 4; ++i)
            sizes[i] = wholeNumber(values[i].trimmed(), 0, 65535);
        if (values.size() != 4 || !sizes[0] || !sizes[1] || !sizes[2] || !sizes[3])
            return usage(t.badSizes.arg(p.parser.value(sizesOption)));
        like.sizes = {*sizes[0], *sizes[1], *sizes[2], *sizes[3]};
        if (!inRange(like.sizes, like.kind))
            return usage(t.sizesOutOfRange.arg(rangesText(like.kind)));
    }
    const QString out = p.parser.value(output);
    if (!byKind) {
        const std::optional<Document> from = document(p.parser.value(into));
        if (!from)
            return Refused;
        like = *from;
        if (p.parser.isSet(noTypes)) // else its pixels give the types where there is no map
            like.fields.clear();
    }
    if (kindFromName(QFileInfo(out).fileName()) != like.kind)
        return usage(t.outputKind.arg(out, extensionOf(like.kind)));

    const QString sheetPath = sheets.first();
    QString mapPath;
    if (p.parser.isSet(types))
        mapPath = p.parser.value(types);
    else if (!p.parser.isSet(noTypes) && QFileInfo::exists(typeMapPathFor(sheetPath)))
        mapPath = typeMapPathFor(sheetPath);

    const std::optional<QByteArray> sheet = sheetBytes(sheetPath);
    if (!sheet)
        return Refused;
    std::optional<QByteArray> map;
    if (!mapPath.isEmpty() && !(map = sheetBytes(mapPath)))
        return Refused;
    const SheetRead read = importSheet(*sheet, map ? std::optional<QByteArrayView>(*map) : std::nullopt, like);
    if (read.error != SheetError::None) {
        fail(t.sheetRefused.arg(read.image == SheetImage::TypeMap ? mapPath : sheetPath, describe(read)));
        return Refused;
    }
    if (!writeFile(out, writeDocument(read.document, ProgramVersion)))
        return Refused;
    m_out << importNotes(t, sheetPath, p.parser.value(into), read);
    return Success;
}

QJsonObject Run::infoObject(const QString &path, const Loaded &loaded) const
{
    QJsonObject object{{QStringLiteral("file"), path}};
    if (loaded.kind)
        object[QStringLiteral("kind")] = kindWord(*loaded.kind);
    if (!loaded.header.isEmpty())
        object[QStringLiteral("header")] = loaded.header;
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
    object[QStringLiteral("text")] = d.text;
    QJsonObject pixels;
    const QMap<QString, qint64> counts = pixelCounts(d);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        pixels[it.key()] = it.value();
    object[QStringLiteral("pixels")] = pixels;
    return object;
}

void Run::infoText(const QString &path, const Loaded &loaded)
{
    m_out << path << '\n';
    if (loaded.kind)
        m_out << "  " << t.kind << ": " << (*loaded.kind == DocumentKind::Vehicle ? t.vehicle : t.landscape) << '\n';
    if (!loaded.header.isEmpty())
        m_out << "  " << t.header << ": " << loaded.header << '\n';
    if (!loaded.error.isEmpty()) {
        m_out << "  " << t.blocks << ": " << t.notDecoded << '\n';
        return;
    }
    const Document &d = loaded.read.document;
    m_out << "  " << t.sizes << ": 1 = " << d.sizes.size1 << ", 2 = " << d.sizes.size2 << ", 3 = " << d.sizes.size3
          << ", 4 = " << d.sizes.size4 << '\n';
    m_out << "  " << t.text << ": " << d.text << '\n';
    QStringList parts;
    const QMap<QString, qint64> counts = pixelCounts(d);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QString name = it.key() == u"transparent" ? t.transparent
            : it.key() == u"half-transparent"           ? t.halfTransparent
                                                        : it.key();
        parts << name + u' ' + QString::number(it.value());
    }
    m_out << "  " << t.pixels << ": " << parts.join(QStringLiteral(", ")) << '\n';
    m_out << "  " << t.blocks << ": " << t.allDecoded << '\n';
}

int Run::info(const QStringList &arguments)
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
    if (p.parser.isSet(json))
        m_out << QJsonDocument(all).toJson(QJsonDocument::Indented);
    return failed == 0 ? Success : Refused;
}

int Run::thumbnail(const QStringList &arguments)
{
    Parsed p;
    parse(p, arguments, {});
    if (!p.ok)
        return usage(p.parser.errorText());
    const QStringList values = p.parser.positionalArguments().mid(1);
    if (values.size() != 3)
        return usage(t.thumbnailArguments);
    const std::optional<int> size = wholeNumber(values[2], 1, MaxThumbnailSize);
    if (!size)
        return usage(t.badThumbnailSize.arg(values[2]).arg(MaxThumbnailSize));
    const std::optional<Document> document = this->document(values[0]);
    if (!document)
        return Refused;
    return writePng(values[1], renderThumbnail(*document, *size)) ? Success : Refused;
}

int runCommand(const QStringList &arguments, const Texts &texts, QTextStream &out, QTextStream &err)
{
    Run run(texts, out, err);
    if (arguments.size() < 2)
        return run.usage(texts.noCommand);
    const QString command = arguments[1];
    if (command == u"-h" || command == u"--help" || command == u"help") {
        out << texts.help;
        return Success;
    }
    if (command == u"-v" || command == u"--version") {
        out << "q3vtool " << ProgramVersion << '\n';
        return Success;
    }
    // The command itself stays as the first positional argument.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << texts.help;
        return Success;
    }
    if (command == u"render")
        return run.render(arguments);
    if (command == u"import")
        return run.import(arguments);
    if (command == u"info")
        return run.info(arguments);
    if (command == u"thumbnail")
        return run.thumbnail(arguments);
    return run.usage(texts.unknownCommand.arg(command));
}

} // namespace Q3V::tool
