/*
 * Copies registry names and value data into buffers the caller owns, reading *size as the capacity
 * and then overwriting it with the length or the size needed.
 */
#include "platform/registry/CallerBuffer.h"

#include "platform/win32/WinError.h"

#include <cstring>

namespace registry {

LONG copyText(const std::string& text, char* buffer, DWORD* size)
{
    // For "abc", a *size of 3 fails and becomes 4, while a *size of 4 succeeds and becomes 3.
    if (text.size() + 1 > *size) {
        *size = static_cast<DWORD>(text.size() + 1);
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    *size = static_cast<DWORD>(text.size());
    return ERROR_SUCCESS;
}

LONG copyData(const std::string& bytes, BYTE* buffer, DWORD* size)
{
    if (!size)
        return ERROR_SUCCESS;
    const auto needed = static_cast<DWORD>(bytes.size());
    if (buffer && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (buffer && !bytes.empty())
        std::memcpy(buffer, bytes.data(), bytes.size());
    *size = needed;
    return ERROR_SUCCESS;
}

} // namespace registry
