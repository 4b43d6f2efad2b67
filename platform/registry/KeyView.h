#pragma once

// A key as a registry call sees it at one moment: the hive snapshots of its
// layers and where the key is found in them. For HKEY_CLASSES_ROOT the user's
// classes come first: the first layer holding the key supplies its values,
// and its subkeys are those of both layers, the user's first, each name once.
//
// Holds its snapshots; lives for one call, on one thread.

#include "platform/registry/HiveKey.h"
#include "platform/registry/HiveSnapshot.h"
#include "platform/registry/RegistryKeyHandle.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace registry {

class KeyView {
public:
    explicit KeyView(const RegistryKeyHandle& handle);

    // ERROR_SUCCESS when some layer holds the key; otherwise `absent`, or the
    // error that kept a hive from being read.
    LONG status(LONG absent) const;

    // The first layer that holds the key, and the key there.
    std::optional<std::size_t> holdingLayer() const;
    const HiveKey* key() const;

    std::size_t subkeyCount() const;
    const HiveKey* subkeyAt(std::size_t index) const;

    // How many elements of the key's path exist in a layer, counted below
    // the classes key for HKEY_CLASSES_ROOT.
    std::size_t existingDepth(std::size_t layer) const;

private:
    std::vector<const HiveKey*> mergedSubkeys() const;

    const RegistryKeyHandle& m_handle;
    std::vector<std::shared_ptr<const HiveSnapshot>> m_snapshots;
    std::vector<const HiveKey*> m_keys; // per layer; null where the layer lacks the key
    LONG m_readError = ERROR_SUCCESS;
};

} // namespace registry
