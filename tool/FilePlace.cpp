#include "tool/FilePlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace Q3V::tool {

namespace {

// As many links as Linux follows before it gives up with ELOOP.
constexpr int MaxLinks = 40;

} // namespace

FilePlace placeOf(const QString &path)
{
    FilePlace place;
    QString at = QFileInfo(path).absoluteFilePath();
    QString rest;
    int links = 0;
    for (;;) {
        const QFileInfo here(at);
        if (here.exists()) {
            place.canonical = here.canonicalFilePath() + rest;
            break;
        }
        if (here.isSymLink() && links++ < MaxLinks) {
            at = here.symLinkTarget();
            continue;
        }
        const QString folder = here.absolutePath();
        // The root always exists; a path that never reaches it stays as given.
        if (folder == at) {
            place.canonical = QDir::cleanPath(at) + rest;
            break;
        }
        rest = u'/' + here.fileName() + rest;
        at = folder;
    }
#ifdef Q_OS_UNIX
    struct stat status;
    if (rest.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0)
        place.node = std::pair<quint64, quint64>(status.st_dev, status.st_ino);
#endif
    return place;
}

bool samePlace(const FilePlace &a, const FilePlace &b)
{
    if (a.node && b.node)
        return *a.node == *b.node;
#ifdef Q_OS_WIN
    return a.canonical.compare(b.canonical, Qt::CaseInsensitive) == 0;
#else
    return a.canonical == b.canonical;
#endif
}

} // namespace Q3V::tool
