#pragma once

// What registering libLinkbox2a.so writes under HKEY_CLASSES_ROOT, and removes
// again: the class with its two ProgIDs and the control's own keys, and the
// type library's key.

#include "platform/com/HResult.h"

#include <filesystem>

namespace linkctl {

HRESULT registerScora(const std::filesystem::path& modulePath);
HRESULT unregisterScora(const std::filesystem::path& modulePath);

} // namespace linkctl
