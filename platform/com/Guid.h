#pragma once

// GUID: the 128-bit identifier of a class (CLSID) or an interface (IID), and its
// braced text form "{6B29FC40-CA47-1067-B31D-00DD010662DA}" as the registry keeps it.
// A plain value.

#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];

    friend constexpr bool operator==(const GUID& a, const GUID& b) {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
            return false;
        for (int i = 0; i < 8; ++i) {
            if (a.Data4[i] != b.Data4[i])
                return false;
        }
        return true;
    }
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

// The null identifier: what IDispatch::Invoke expects as its reserved interface.
inline constexpr IID IID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

namespace com {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
std::string guidToString(const GUID& guid);

// Reads the braced form, either case; nothing else around it. nullopt when the
// text is no GUID.
std::optional<GUID> guidFromString(std::string_view text);

struct GuidHash {
    std::size_t operator()(const GUID& guid) const;
};

} // namespace com
