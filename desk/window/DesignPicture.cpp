#include "desk/window/DesignPicture.h"

#include "platform/forms/App.h"
#include "platform/forms/RuntimeError.h"

forms::Picture designPicture(const QString& relativePath) {
    try {
        return forms::LoadPicture(forms::App::path() + QStringLiteral("\\icons\\") + relativePath);
    } catch (const forms::RuntimeError&) {
        return {};
    }
}
