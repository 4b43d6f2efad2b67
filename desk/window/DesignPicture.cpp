#include "desk/window/DesignPicture.h"

#include "platform/forms/App.h"
#include "platform/forms/Image.h"
#include "platform/forms/RuntimeError.h"

namespace {

QString designPicturePath(const QString& relativePath) {
    return forms::App::path() + QStringLiteral("\\icons\\") + relativePath;
}

} // namespace

forms::Picture designPicture(const QString& relativePath) {
    return pictureOrNone(designPicturePath(relativePath));
}

forms::Picture pictureOrNone(const QString& path) {
    if (path.isEmpty())
        return {};
    try {
        return forms::LoadPicture(path);
    } catch (const forms::RuntimeError&) {
        return {};
    }
}

void showPictureFile(forms::Image& image, const QString& path) {
    const forms::Picture picture = pictureOrNone(path);
    if (picture.isEmpty())
        return;
    image.setPicture(picture);
}

void showDesignPicture(forms::Image& image, const QString& relativePath) {
    showPictureFile(image, designPicturePath(relativePath));
}
