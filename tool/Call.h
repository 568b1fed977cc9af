// One call of q3vtool: its texts, its command line and its streams, and the
// steps its commands share: reading a document, checking the outputs before
// anything is written, writing a file, and telling what went wrong.
#pragma once

#include "editor/core/CommandLine.h"
#include "editor/core/DocumentFile.h"
#include "editor/core/FileWrite.h"
#include "tool/ToolTexts.h"

#include <QImage>
#include <QJsonObject>
#include <QTextStream>

#include <optional>

namespace Q3V::tool {

using core::CommandLine;

inline constexpr int Success = 0;
inline constexpr int Refused = 1;
inline constexpr int WrongUsage = 2;

class Call
{
public:
    Call(const Texts &texts, const CommandLine &line, QTextStream &out, QTextStream &err)
        : t(texts)
        , m_line(line)
        , m_out(out)
        , m_err(err)
    {}

    int render(const QStringList &arguments);
    int import(const QStringList &arguments);
    int info(const QStringList &arguments);
    int thumbnail(const QStringList &arguments);

    int usage(const QString &message);
    // A refused input: told, and the call goes on with the next one.
    bool fail(const QString &message);

private:
    struct Loaded
    {
        std::optional<core::DocumentKind> kind;
        QString header; // only where a document's mark follows it
        core::DocumentRead read;
        QString error; // the whole message; empty when read
    };
    Loaded load(const QString &path) const;
    std::optional<core::Document> document(const QString &path);

    struct Output
    {
        QString path;
        QString from; // the input it is made from
    };
    // WrongUsage, told, when an output may not be written: it is not valid
    // UTF-8, it exists as something other than a regular file, it is one of
    // the inputs, or another output of the call goes to the same file.
    std::optional<int> refuseOutputs(const QStringList &inputs, const QList<Output> &outputs);

    // Whether a write succeeded; its failure told.
    bool written(const std::optional<core::WriteFailure> &failure);
    bool writeFile(const QString &path, const QByteArray &bytes);
    bool writePng(const QString &path, const QImage &image);
    std::optional<QByteArray> sheetBytes(const QString &path);

    // An output that may not be written: told, and nothing is written.
    int refuse(const QString &message);
    // How messages name a path of the command line, or one made from it.
    QString shown(const QString &path) const;
    // The same in the quotation marks of the editor's sentences.
    QString quoted(const QString &path) const;

    QJsonObject infoObject(const QString &path, const Loaded &loaded) const;
    void infoText(const QString &path, const Loaded &loaded);

    const Texts &t;
    const CommandLine &m_line;
    QTextStream &m_out;
    QTextStream &m_err;
};

} // namespace Q3V::tool
