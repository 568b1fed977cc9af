#include "editor/core/FileWrite.h"

#include "editor/core/FileRead.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace Q3V::core {

namespace {

// Unbuffered, so that every write reaches the file at once and a failing one
// is seen: QSaveFile::commit ignores a failure of the last flush of its buffer
// and puts the cut-off file in place of the old one.
bool openToWrite(QSaveFile &file) { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

} // namespace

bool writeWhole(QSaveFile &file, QByteArrayView bytes)
{
    return openToWrite(file) && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
}

bool writePng(QSaveFile &file, const QImage &image)
{
    // Encoded in memory first: libpng gives up on a failing write with a jump
    // past Qt's clean-up, which leaks, and complains on the error stream of its
    // own; the file's write then fails as any other, with its reason.
    QByteArray png;
    QBuffer buffer(&png);
    return !image.isNull() && buffer.open(QIODevice::WriteOnly) && QImageWriter(&buffer, "png").write(image)
        && writeWhole(file, png);
}

QString fileErrorReason(const LanguageTexts &t, const QFileDevice &file, bool shortWrite)
{
    if (shortWrite || file.error() == QFileDevice::ResourceError)
        return t.text(Text::ReasonNoSpace);
    const QString path = file.fileName();
    const QFileInfo target(path);
    if (target.isDir())
        return t.text(Text::ReasonFolderExists);
    if (target.exists() && !target.isWritable())
        return t.text(Text::ReasonReadOnly);
    if (!target.exists()) {
        switch (const FileReadError missing = whyMissing(path)) {
        case FileReadError::FolderMissing:
        case FileReadError::NameTooLong:
        case FileReadError::LinkLoop: return describe(missing, t);
        default: break;
        }
    }
    if (!QFileInfo(target.absolutePath()).isWritable())
        return t.text(Text::ReasonFolderReadOnly);
    if (file.error() == QFileDevice::WriteError)
        return t.text(Text::ReasonWriteError);
    return t.text(Text::ReasonSaveRefused);
}

QString whyNotWritten(const LanguageTexts &t, const QSaveFile &file)
{
    return fileErrorReason(t, file, file.error() == QFileDevice::NoError);
}

} // namespace Q3V::core
