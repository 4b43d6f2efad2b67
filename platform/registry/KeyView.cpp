/*
 * Looks a key up in every layer of a handle and answers questions about the combined result. The
 * constructor does all the reading; the other methods use the snapshots and key pointers it
 * gathered, so the answers of one view agree with each other. Both lists have the order of the
 * handle's layers, and one index serves all three.
 */
#include "platform/registry/KeyView.h"

#include "platform/registry/HiveFile.h"

namespace registry {

// Only a reference to the handle is kept, and existingDepth() uses it later, so the handle must
// outlive the view.
KeyView::KeyView(const RegistryKeyHandle& handle)
    : m_handle(handle)
{
    for (const KeyLayer& layer : handle.layers) {
        auto snapshot = HiveFile(layer.hive).read();
        // The first read error is kept and the loop goes on, since another layer may still hold
        // the key.
        if (snapshot->state == HiveSnapshot::State::Unreadable && m_readError == ERROR_SUCCESS)
            m_readError = snapshot->readError;
        // The pointer leads into the snapshot, which stays in place when its shared_ptr is moved
        // into m_snapshots.
        m_keys.push_back(snapshot->root.find(layer.path));
        m_snapshots.push_back(std::move(snapshot));
    }
}

LONG KeyView::status(LONG absent) const
{
    if (holdingLayer())
        return ERROR_SUCCESS;
    // A hive that could not be read might hold the key, so its error goes before `absent`.
    return m_readError != ERROR_SUCCESS ? m_readError : absent;
}

std::optional<std::size_t> KeyView::holdingLayer() const
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i])
            return i;
    }
    return std::nullopt;
}

const HiveKey* KeyView::key() const
{
    const auto layer = holdingLayer();
    return layer ? m_keys[*layer] : nullptr;
}

std::size_t KeyView::subkeyCount() const
{
    if (m_keys.size() == 1)
        return m_keys[0] ? m_keys[0]->subkeys.size() : 0;
    return mergedSubkeys().size();
}

const HiveKey* KeyView::subkeyAt(std::size_t index) const
{
    if (m_keys.size() == 1) {
        const HiveKey* key = m_keys[0];
        return key && index < key->subkeys.size() ? &key->subkeys[index] : nullptr;
    }
    const auto merged = mergedSubkeys();
    return index < merged.size() ? merged[index] : nullptr;
}

std::vector<const HiveKey*> KeyView::mergedSubkeys() const
{
    std::vector<const HiveKey*> merged;
    for (std::size_t layer = 0; layer < m_keys.size(); ++layer) {
        if (!m_keys[layer])
            continue;
        for (const HiveKey& subkey : m_keys[layer]->subkeys) {
            bool shadowed = false;
            // If the upper layer has Word and Excel and the lower one word and Paint, the result
            // is Word, Excel, Paint.
            for (std::size_t upper = 0; upper < layer && !shadowed; ++upper)
                shadowed = m_keys[upper] && m_keys[upper]->subkeys.find(subkey.name);
            if (!shadowed)
                merged.push_back(&subkey);
        }
    }
    return merged;
}

std::size_t KeyView::existingDepth(std::size_t layer) const
{
    const KeyLayer& where = m_handle.layers[layer];
    const std::size_t depth = m_snapshots[layer]->root.existingDepth(where.path);
    // With a classesDepth of 2, a depth of 3 gives 1; a depth of 1 gives 0 where the unsigned
    // subtraction would wrap.
    return depth > where.classesDepth ? depth - where.classesDepth : 0;
}

} // namespace registry
