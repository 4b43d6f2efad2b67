#pragma once

// The open registry keys of the process. The table owns every handle from
// the call that opens it to RegCloseKey, so that an HKEY that was closed, or
// never opened, answers ERROR_INVALID_HANDLE instead of touching freed memory.
// A call in progress holds its own reference, so another thread's close
// cannot pull the handle from under it.
//
// Thread contract: every member may be called from any thread.

#include "platform/registry/RegistryKeyHandle.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace registry {

class HandleTable {
public:
    static HandleTable& instance();

    HKEY add(RegistryKeyHandle handle);
    // Predefined roots resolve to a fresh handle with their hives located now.
    std::shared_ptr<const RegistryKeyHandle> find(HKEY key) const;
    bool remove(HKEY key);

private:
    mutable std::mutex m_mutex;
    std::unordered_map<HKEY, std::shared_ptr<const RegistryKeyHandle>> m_handles;
};

} // namespace registry
