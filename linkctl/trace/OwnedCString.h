#pragma once

// An owned NUL-terminated 8-bit text: none, or an array that it frees.

#include <cstddef>
#include <memory>

namespace linkctl {

class OwnedCString {
public:
    OwnedCString() = default;
    explicit OwnedCString(const char* text) { Assign(text); }
    OwnedCString(const OwnedCString&) = delete;
    OwnedCString& operator=(const OwnedCString&) = delete;
    OwnedCString(OwnedCString&&) noexcept = default;
    OwnedCString& operator=(OwnedCString&&) noexcept = default;

    // Replaces the text by a copy of text; a null text leaves none.
    void Assign(const char* text);
    // Replaces the text by the first n characters of text (all of it when it
    // is shorter), terminated; a null text leaves none.
    void AssignN(const char* text, std::size_t n);
    void Free() { m_text.reset(); }
    // 0 for none.
    std::size_t Length() const;

    // The text, or null for none.
    const char* get() const { return m_text.get(); }
    bool isNull() const { return !m_text; }

private:
    std::unique_ptr<char[]> m_text;
};

} // namespace linkctl
