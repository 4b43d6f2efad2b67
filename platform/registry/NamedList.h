#pragma once

// Entries with names, kept in the order they were added and found by name
// without regard to case. Used for a key's values and for its subkeys, which
// the enumeration calls list in the order they were created.
//
// T is a plain struct with a std::string member `name`. Pointers and
// references into the list stay valid until the next add or remove.

#include "platform/registry/NameFolding.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace registry {

template <typename T>
class NamedList {
public:
    NamedList() = default;
    // A copy is usually made to be changed: room for one more entry saves
    // moving every entry when it comes.
    NamedList(const NamedList& other)
        : m_index(other.m_index)
    {
        m_items.reserve(other.m_items.size() + 1);
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    }
    NamedList& operator=(const NamedList& other)
    {
        if (this != &other)
            *this = NamedList(other);
        return *this;
    }
    NamedList(NamedList&&) noexcept = default;
    NamedList& operator=(NamedList&&) noexcept = default;
    ~NamedList() = default;

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const T& operator[](std::size_t index) const { return m_items[index]; }
    T& operator[](std::size_t index) { return m_items[index]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    const T* find(std::string_view name) const
    {
        const auto it = m_index.find(foldName(name));
        return it == m_index.end() ? nullptr : &m_items[it->second];
    }

    T* find(std::string_view name)
    {
        const auto it = m_index.find(foldName(name));
        return it == m_index.end() ? nullptr : &m_items[it->second];
    }

    // The entry of that name, added at the end (with `name` set) when missing.
    std::pair<T&, bool> ensure(std::string_view name)
    {
        auto [it, added] = m_index.try_emplace(foldName(name), m_items.size());
        if (added) {
            m_items.emplace_back();
            m_items.back().name = std::string(name);
        }
        return {m_items[it->second], added};
    }

    bool remove(std::string_view name)
    {
        const auto it = m_index.find(foldName(name));
        if (it == m_index.end())
            return false;
        const std::size_t position = it->second;
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
        m_index.erase(it);
        for (auto& [folded, index] : m_index) {
            if (index > position)
                --index;
        }
        return true;
    }

    void reserve(std::size_t count)
    {
        m_items.reserve(count);
        m_index.reserve(count);
    }

    void clear()
    {
        m_items.clear();
        m_index.clear();
    }

private:
    std::vector<T> m_items;
    std::unordered_map<std::string, std::size_t> m_index; // folded name -> position
};

} // namespace registry
