/*
 * Holds the steps the commands share: loading a document, checking output paths, writing files and
 * reporting failures on the error stream. Failures are told where they are found, and the caller
 * gets only false, an empty optional or an exit code, so it must not report them again. Messages
 * name paths through shown(), which swaps in the readable form of names that are not valid UTF-8.
 */
#include "tool/Call.h"

#include "editor/core/DocumentSheet.h"
#include "editor/core/FileRead.h"
#include "editor/core/FileWrite.h"
#include "tool/FilePlace.h"

#include <QFileInfo>

namespace Q3V::tool {

using namespace Q3V::core;

int Call::usage(const QString &message)
{
    m_err << "q3vtool: " << message << '\n' << t.tryHelp << '\n';
    return WrongUsage;
}

bool Call::fail(const QString &message)
{
    m_err << "q3vtool: " << message << '\n';
    return false;
}

// Differs from usage() in leaving out the hint about help, though the exit code is the same.
int Call::refuse(const QString &message)
{
    fail(message);
    return WrongUsage;
}

QString Call::shown(const QString &path) const
{
    // Matches either the whole path or a folder in front of it. With key "d", the path "d/a.png"
    // becomes the readable name plus "/a.png"; the added slash keeps "dx/a.png" from matching.
    for (auto it = m_line.notUtf8.cbegin(); it != m_line.notUtf8.cend(); ++it) {
        if (path == it.key())
            return it.value();
        if (path.startsWith(it.key() + u'/'))
            return it.value() + path.sliced(it.key().size());
    }
    return path;
}

QString Call::quoted(const QString &path) const { return t.shared.text(core::Text::QuotedName).arg(shown(path)); }

// The file's bytes under the documents' bound, its kind by name (as the
// editor decides) or else by its mark, and the document.
Call::Loaded Call::load(const QString &path) const
{
    Loaded loaded;
    const FileRead file = readFile(path, MaxDocumentFileBytes);
    if (file.error != FileReadError::None) {
        loaded.error = t.cannotRead.arg(shown(path), describe(file.error, t.shared));
        return loaded;
    }
    const std::optional<DocumentKind> marked = kindFromMark(file.bytes);
    // Without a mark the bytes before a 0x1A are no header, only the start of some other file.
    if (marked)
        loaded.header = headerTextOf(file.bytes).value_or(QString());
    // The name decides first and the mark only fills in, so a file with a known ending is read as
    // that kind even when its mark says otherwise.
    loaded.kind = kindFromName(shown(path));
    if (!loaded.kind)
        loaded.kind = marked;
    if (!loaded.kind) {
        loaded.error = t.unknownKind.arg(shown(path));
        return loaded;
    }
    loaded.read = readDocument(file.bytes, *loaded.kind);
    if (loaded.read.error != DocumentError::None)
        loaded.error = t.notADocument.arg(shown(path), describe(loaded.read.error, t.shared));
    return loaded;
}

std::optional<Document> Call::document(const QString &path)
{
    Loaded loaded = load(path);
    if (!loaded.error.isEmpty()) {
        fail(loaded.error);
        return std::nullopt;
    }
    return std::move(loaded.read.document);
}

// Expects to run before anything is written. An empty result means that every output may be
// written.
std::optional<int> Call::refuseOutputs(const QStringList &inputs, const QList<Output> &outputs)
{
    QList<FilePlace> inputPlaces;
    for (const QString &input : inputs)
        inputPlaces << placeOf(input);
    QList<FilePlace> outputPlaces;
    for (const Output &output : outputs) {
        const QString name = shown(output.path);
        // Looks up the exact path only, so a file inside a folder whose name is not valid UTF-8
        // still passes.
        if (m_line.notUtf8.contains(output.path))
            return refuse(t.outputNotUtf8.arg(name));
        // A pipe or a device would be replaced by a file; a folder cannot be.
        const QFileInfo info(output.path);
        if (info.exists() && !info.isFile())
            return refuse(t.outputNotAFile.arg(name));
        const FilePlace place = placeOf(output.path);
        for (qsizetype i = 0; i < inputs.size(); ++i)
            if (samePlace(place, inputPlaces[i]))
                return refuse(t.outputIsInput.arg(name, shown(inputs[i])));
        // One place is appended per finished pass, so outputPlaces[i] belongs to outputs[i], and
        // the message can name both inputs that lead to the same file.
        for (qsizetype i = 0; i < outputPlaces.size(); ++i)
            if (samePlace(place, outputPlaces[i]))
                return refuse(t.outputsMeet.arg(name, shown(outputs[i].from), shown(output.from)));
        outputPlaces << place;
    }
    return std::nullopt;
}

bool Call::written(const std::optional<WriteFailure> &failure)
{
    // fail() returns false, so the failing branch tells the reason and gives the result in one
    // expression.
    return !failure || fail(t.cannotWrite.arg(shown(failure->path), fileErrorReason(t.shared, *failure)));
}

bool Call::writeFile(const QString &path, const QByteArray &bytes)
{
    return written(writeWholeFile(path, bytes, WriteFor::User));
}

bool Call::writePng(const QString &path, const QImage &image) { return written(writeWholePng(path, image)); }

std::optional<QByteArray> Call::sheetBytes(const QString &path)
{
    FileRead file = readFile(path, MaxSheetFileBytes);
    if (file.error != FileReadError::None) {
        fail(t.cannotRead.arg(shown(path), describe(file.error, t.shared)));
        return std::nullopt;
    }
    return std::move(file.bytes);
}

} // namespace Q3V::tool
