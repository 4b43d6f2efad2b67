#include "linkctl/trace/OwnedCString.h"

#include <cstring>

namespace linkctl {

void OwnedCString::Assign(const char* text) {
    if (!text) {
        Free();
        return;
    }
    AssignN(text, std::strlen(text));
}

void OwnedCString::AssignN(const char* text, std::size_t n) {
    if (!text) {
        Free();
        return;
    }
    n = strnlen(text, n); // a shorter text is taken whole
    auto copy = std::make_unique_for_overwrite<char[]>(n + 1);
    std::memcpy(copy.get(), text, n);
    copy[n] = '\0';
    m_text = std::move(copy); // text may point into the old array
}

std::size_t OwnedCString::Length() const {
    return m_text ? std::strlen(m_text.get()) : 0;
}

} // namespace linkctl
