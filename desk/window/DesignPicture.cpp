#include "desk/window/DesignPicture.h"

#include "platform/forms/App.h"
#include "platform/forms/Image.h"
#include "platform/forms/RuntimeError.h"

#include <QFile>
#include <QHash>

#include <optional>

#include <sys/stat.h>

namespace {

QString designPicturePath(const QString& relativePath) {
    return forms::App::path() + QStringLiteral("\\icons\\") + relativePath;
}

// What tells one version of a file from the next without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const QString& file) {
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

struct CachedPicture {
    QString file; // as resolved on this system
    FileStamp stamp;
    forms::Picture picture;
};

// Pictures by the path they were asked for. A lamp that blinks or a status
// picture shown with every event would otherwise read and decode its file
// each time; the stamp still lets a replaced file show at its next use. The
// icons and a profile's lamps are a few dozen files, so nothing is evicted.
QHash<QString, CachedPicture>& pictureCache() {
    static QHash<QString, CachedPicture> cache;
    return cache;
}

forms::Picture loadPicture(const QString& path) {
    const QString file = forms::resolvePath(path);
    // Stamped before reading, so a file replaced meanwhile is read again next time.
    const std::optional<FileStamp> stamp = stampOf(file);
    forms::Picture picture = forms::LoadPicture(path);
    if (stamp && picture.path() == file)
        pictureCache().insert(path, CachedPicture{file, *stamp, picture});
    return picture;
}

} // namespace

forms::Picture designPicture(const QString& relativePath) {
    return pictureOrNone(designPicturePath(relativePath));
}

forms::Picture pictureOrNone(const QString& path) {
    if (path.isEmpty())
        return {};
    QHash<QString, CachedPicture>& cache = pictureCache();
    if (const auto cached = cache.constFind(path); cached != cache.cend()) {
        if (stampOf(cached->file) == cached->stamp)
            return cached->picture;
        cache.remove(path);
    }
    try {
        return loadPicture(path);
    } catch (const forms::RuntimeError&) {
        return {};
    }
}

void showPictureFile(forms::Image& image, const QString& path) {
    // Shown already, as with every event that shows the link is up: not even
    // a look at the file, which costs more than the rest of such an event.
    const QHash<QString, CachedPicture>& cache = pictureCache();
    if (const auto cached = cache.constFind(path);
        cached != cache.cend() &&
        image.picture().pixmap().cacheKey() == cached->picture.pixmap().cacheKey())
        return;
    const forms::Picture picture = pictureOrNone(path);
    if (picture.isEmpty())
        return;
    // Shown already: the same pixels from the same read of the file.
    if (image.picture().pixmap().cacheKey() == picture.pixmap().cacheKey())
        return;
    image.setPicture(picture);
}

void showDesignPicture(forms::Image& image, const QString& relativePath) {
    showPictureFile(image, designPicturePath(relativePath));
}

void forgetDesignPicturesForTesting() {
    pictureCache().clear();
}
