#include "desk/window/DesignPicture.h"

#include "platform/forms/App.h"
#include "platform/forms/RuntimeError.h"

forms::Picture designPicture(const QString& relativePath) {
    return pictureOrNone(forms::App::path() + QStringLiteral("\\icons\\") + relativePath);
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
