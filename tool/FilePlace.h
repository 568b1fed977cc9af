// Where a path leads, to tell whether two paths name one file before either
// is written: an output must never be one of the inputs, nor two outputs of
// one call one file.
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace Q3V::tool {

struct FilePlace
{
    // With links and "." and ".." resolved; for a file yet to be made, its
    // nearest existing folder's canonical path with the rest of the name
    // (and a link to nothing: where it points, which is what a save makes).
    QString canonical;
    // Device and inode of a file that exists (Unix): they also tell two hard
    // links, or two names of one file that no text comparison would.
    std::optional<std::pair<quint64, quint64>> node;
};

FilePlace placeOf(const QString &path);
bool samePlace(const FilePlace &a, const FilePlace &b);

} // namespace Q3V::tool
