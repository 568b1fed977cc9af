/*
 * Picks the command from the second argument and runs it on a Call that carries the texts and
 * streams. Each command here goes from cheap checks to costly work: options and values first, then
 * the output paths, and only then the writing, so a call refused for its arguments leaves no file
 * or folder behind. The exit code is WrongUsage for bad arguments or outputs, Refused when an
 * input or a write fails, and Success otherwise. Results and help go to the output stream,
 * complaints and notes to the error stream.
 */
#include "tool/Commands.h"

#include "editor/core/DocumentFile.h"
#include "editor/core/DocumentSheet.h"
#include "editor/core/FileRead.h"
#include "editor/core/SheetMark.h"
#include "editor/core/Version.h"
#include "tool/Call.h"
#include "tool/Options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace Q3V::tool {

using namespace Q3V::core;

int Call::render(const QStringList &arguments)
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
    // mid(1) drops the command word, which would otherwise be taken for a file to render.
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
        return usage(t.badScale.arg(p.parser.value(scaleOption), QString::number(MaxSheetScale)));
    const QString out = p.parser.value(output);
    const QFileInfo outInfo(out);
    // A single file with an output that is not an existing folder is written to exactly that path,
    // whatever its ending.
    const bool toFolder = files.size() > 1 || outInfo.isDir();
    // "two.png" for several files is a slip, not the name of a folder to make.
    if (toFolder && (outInfo.exists() ? !outInfo.isDir() : isImageName(out)))
        return usage(t.severalNeedFolder.arg(shown(out)));

    // A folder whose name is not valid UTF-8 is written into through its
    // handle; one still to be made could not get its name.
    if (toFolder && !outInfo.isDir() && m_line.notUtf8.contains(out))
        return refuse(t.outputNotUtf8.arg(shown(out)));

    // The input's whole file name is kept and ".png" added, so "one.x" becomes "one.x.png" and
    // inputs that differ only in their ending stay apart. "a/one.x" and "b/one.x" would meet in
    // one folder; refuseOutputs() catches that. The name goes through shown(), so a sheet can be
    // made from an input whose own name is not valid UTF-8.
    const auto sheetFor = [&](const QString &file) {
        return toFolder ? QDir(out).filePath(QFileInfo(shown(file)).fileName() + QStringLiteral(".png")) : out;
    };
    // Type maps are listed as outputs too, so one that would land on an input or on another sheet
    // is refused as well.
    QList<Output> outputs;
    for (const QString &file : files) {
        outputs << Output{sheetFor(file), file};
        if (p.parser.isSet(types))
            outputs << Output{typeMapPathFor(sheetFor(file)), file};
    }
    if (const std::optional<int> refused = refuseOutputs(files, outputs))
        return *refused;
    // Comes after refuseOutputs() so that a refused call makes no folder. mkpath() also succeeds
    // when the folder is already there.
    if (toFolder && !QDir().mkpath(out)) {
        fail(t.cannotMakeFolder.arg(shown(out)));
        return Refused;
    }

    // Sheet and type map carry the mark of the types, by which an import
    // knows the map belongs; an older map left beside a sheet is told of.
    int failed = 0;
    for (const QString &file : files) {
        // The local variable hides the method of the same name, hence this->.
        const std::optional<Document> document = this->document(file);
        const QString sheet = sheetFor(file);
        const QString map = typeMapPathFor(sheet);
        const bool withMap = p.parser.isSet(types);
        QImage typeMap = document && withMap ? renderTypeMap(*document, *scale) : QImage();
        // Must be worked out before typeMap is moved from below; sheet and map then get the same
        // mark.
        const QByteArray mark = !document ? QByteArray() : withMap ? typesMark(typeMap, *scale) : typesMark(*document);
        // The order of the && terms matters: nothing is rendered from a document that failed to
        // load, and the map is written only after its sheet was.
        const bool ok = document && writePng(sheet, withTypesMark(renderSheet(*document, *when, *scale), mark))
            && (!withMap || writePng(map, withTypesMark(std::move(typeMap), mark)));
        // Only a sheet just written without --types can have an older map beside it; with --types
        // the map has been replaced. The old map stays where it is.
        if (ok && !withMap && QFileInfo::exists(map))
            m_err << standingMapNote(standingMapFit(mark, readFile(map, MaxSheetFileBytes).bytes, sheet, map),
                                     quoted(map), t.shared)
                  << u'\n';
        // One bad file does not stop the others: with three files and one failure, two sheets are
        // written and the call still ends with Refused.
        failed += !ok;
    }
    return failed == 0 ? Success : Refused;
}

int Call::import(const QStringList &arguments)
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
    if (p.parser.isSet(types) && p.parser.isSet(noTypes))
        return usage(t.typesOrNoTypes);
    const bool byKind = p.parser.isSet(kindOption) && p.parser.isSet(sizesOption);
    const bool byKindAtAll = p.parser.isSet(kindOption) || p.parser.isSet(sizesOption);
    // Exactly one way of giving the kind and sizes is allowed. Both ways or neither make the two
    // sides equal; --kind without --sizes gets past that comparison and is caught by the second
    // half.
    if (p.parser.isSet(into) == byKindAtAll || (byKindAtAll && !byKind))
        return usage(t.intoOrKind);

    // The pattern for the import: just a kind and sizes from the options, or the whole document
    // named by --into.
    Document like;
    if (byKind) {
        const QString kind = p.parser.value(kindOption);
        const std::optional<DocumentKind> named = kindFromWord(kind);
        if (!named)
            return usage(t.badKind.arg(kind));
        like.kind = *named;
        const std::optional<SizeValues> sizes = sizesFrom(p.parser.value(sizesOption));
        if (!sizes)
            return usage(t.badSizes.arg(p.parser.value(sizesOption)));
        like.sizes = *sizes;
        if (!inRange(like.sizes, like.kind))
            return usage(t.sizesOutOfRange.arg(outOfRange(like.sizes, like.kind, t)));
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
    // Has to wait until the kind is known, which with --into means after reading that document. A
    // name without a known ending gives an empty optional, which equals no kind, and is refused
    // too.
    if (kindFromName(shown(out)) != like.kind)
        return usage(t.outputKind.arg(shown(out), extensionOf(like.kind)));

    const QString sheetPath = sheets.first();
    QString mapPath;
    if (p.parser.isSet(types))
        mapPath = p.parser.value(types);
    else if (!p.parser.isSet(noTypes) && QFileInfo::exists(typeMapPathFor(sheetPath)))
        mapPath = typeMapPathFor(sheetPath);

    // Everything read counts as an input, so the output can overwrite neither the --into document
    // nor a map, even one that is left out further down.
    QStringList inputs{sheetPath};
    if (!mapPath.isEmpty())
        inputs << mapPath;
    if (p.parser.isSet(into))
        inputs << p.parser.value(into);
    if (const std::optional<int> refused = refuseOutputs(inputs, {Output{out, sheetPath}}))
        return *refused;

    const std::optional<QByteArray> sheet = sheetBytes(sheetPath);
    if (!sheet)
        return Refused;
    std::optional<QByteArray> map;
    // The assignment inside the condition is intended: the map is read only if there is a path for
    // it, and failing to read it ends the call.
    if (!mapPath.isEmpty() && !(map = sheetBytes(mapPath)))
        return Refused;
    // The map beside the sheet only when it belongs to it; one named is taken as named.
    if (map && !p.parser.isSet(types)) {
        const MapFit fit = standingMapFit(typesMarkOf(*sheet), *map, sheetPath, mapPath);
        // A map that does not belong is no failure: the reason is told and the import goes on
        // without it.
        if (fit != MapFit::Belongs) {
            m_err << leftOutReason(fit, quoted(mapPath), t.shared) << u'\n';
            map.reset();
        }
    }
    // The view does not own its bytes, so map has to stay alive and unchanged during this call.
    const SheetRead read = importSheet(*sheet, map ? std::optional<QByteArrayView>(*map) : std::nullopt, like);
    if (read.error != SheetError::None) {
        // Either picture may be the one refused, so the message takes both path and name from the
        // one the error is about.
        const bool inMap = read.image == SheetImage::TypeMap;
        fail(t.imageRefused.arg(shown(inMap ? mapPath : sheetPath),
                                t.shared.text(inMap ? Text::TypeMapName : Text::SheetName), describe(read, t.shared)));
        return Refused;
    }
    // The output is touched only once the whole import has succeeded, and the notes are printed
    // only after the write.
    if (!writeFile(out, writeDocument(read.document, ProgramVersion)))
        return Refused;
    m_out << importNotes(t, shown(sheetPath), shown(p.parser.value(into)), read);
    return Success;
}

int Call::thumbnail(const QStringList &arguments)
{
    Parsed p;
    parse(p, arguments, {});
    if (!p.ok)
        return usage(p.parser.errorText());
    const QStringList values = p.parser.positionalArguments().mid(1);
    // The order is document, output, size; the values are used by index, so the count must be
    // checked first.
    if (values.size() != 3)
        return usage(t.thumbnailArguments);
    const std::optional<int> size = wholeNumber(values[2], 1, MaxThumbnailSize);
    if (!size)
        return usage(t.badThumbnailSize.arg(values[2], QString::number(MaxThumbnailSize)));
    if (const std::optional<int> refused = refuseOutputs({values[0]}, {Output{values[1], values[0]}}))
        return *refused;
    const std::optional<Document> document = this->document(values[0]);
    if (!document)
        return Refused;
    return writePng(values[1], renderThumbnail(*document, *size)) ? Success : Refused;
}

int runCommand(const CommandLine &line, const Texts &texts, QTextStream &out, QTextStream &err)
{
    // The Call keeps references to all four arguments, which therefore have to outlive it.
    Call call(texts, line, out, err);
    const QStringList &arguments = line.arguments;
    // arguments[0] is the program itself, so fewer than two entries means no command, and
    // arguments[1] may not be read.
    if (arguments.size() < 2)
        return call.usage(texts.noCommand);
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
        // Decided before the command is looked at, so even an unknown command followed by --help
        // prints the help and succeeds.
        out << texts.help;
        return Success;
    }
    if (command == u"render")
        return call.render(arguments);
    if (command == u"import")
        return call.import(arguments);
    if (command == u"info")
        return call.info(arguments);
    if (command == u"thumbnail")
        return call.thumbnail(arguments);
    return call.usage(texts.unknownCommand.arg(command));
}

} // namespace Q3V::tool
