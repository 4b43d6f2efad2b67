/*
 * Maps each HKEY to a shared handle object, using the object's own address as the key. A lookup
 * hands out a shared reference, so after a removal the object lives on until the last such
 * reference is gone.
 */
#include "platform/registry/HandleTable.h"

namespace registry {

HandleTable& HandleTable::instance()
{
    static HandleTable table;
    return table;
}

HKEY HandleTable::add(RegistryKeyHandle handle)
{
    auto owned = std::make_shared<const RegistryKeyHandle>(std::move(handle));
    // HKEY is the C interface's non-const pointer; the object stays immutable.
    HKEY key = const_cast<RegistryKeyHandle*>(owned.get());
    std::lock_guard lock(m_mutex);
    m_handles.emplace(key, std::move(owned));
    return key;
}

std::shared_ptr<const RegistryKeyHandle> HandleTable::find(HKEY key) const
{
    // Predefined roots are answered without the map, so this path needs no lock.
    if (const auto root = predefinedRoot(key))
        return std::make_shared<const RegistryKeyHandle>(RegistryKeyHandle::forRoot(*root));
    std::lock_guard lock(m_mutex);
    const auto it = m_handles.find(key);
    return it == m_handles.end() ? nullptr : it->second;
}

bool HandleTable::remove(HKEY key)
{
    // Declared before the lock so that it is destroyed after it: if this is the last reference,
    // the handle's destructor runs with the mutex free.
    std::shared_ptr<const RegistryKeyHandle> removed;
    std::lock_guard lock(m_mutex);
    const auto it = m_handles.find(key);
    if (it == m_handles.end())
        return false;
    removed = std::move(it->second);
    m_handles.erase(it);
    return true;
}

} // namespace registry
