/*
 * Walks and extends the key tree one path element at a time, starting from the key it is called
 * on; an empty path means that key itself. Results point into the tree and must not outlive it.
 */
#include "platform/registry/HiveKey.h"

namespace registry {

const HiveKey* HiveKey::find(const KeyPath& path) const
{
    const HiveKey* key = this;
    for (const std::string& name : path) {
        key = key->subkeys.find(name);
        if (!key)
            return nullptr;
    }
    return key;
}

HiveKey* HiveKey::find(const KeyPath& path)
{
    // The cast only removes the constness added in this same expression.
    return const_cast<HiveKey*>(static_cast<const HiveKey*>(this)->find(path));
}

std::size_t HiveKey::existingDepth(const KeyPath& path) const
{
    const HiveKey* key = this;
    std::size_t depth = 0;
    for (const std::string& name : path) {
        key = key->subkeys.find(name);
        // With three names of which the first two exist, the walk stops at the third and the depth
        // is 2.
        if (!key)
            break;
        ++depth;
    }
    return depth;
}

HiveKey& HiveKey::ensure(const KeyPath& path, bool& createdAny, bool& createdLast)
{
    HiveKey* key = this;
    createdAny = false;
    createdLast = false;
    for (const std::string& name : path) {
        auto [child, added] = key->subkeys.ensure(name);
        createdAny = createdAny || added;
        // Overwritten at each step, so it ends up describing the last name.
        createdLast = added;
        key = &child;
    }
    return *key;
}

} // namespace registry
