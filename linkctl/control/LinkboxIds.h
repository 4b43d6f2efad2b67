#pragma once

// The link control's fixed identifiers: its class, type library and interfaces,
// and the names under which the class is registered. The desk finds the class by
// its ProgID; nothing may change these once a desk has been installed against them.

#include "platform/com/Guid.h"

namespace linkctl {

inline constexpr CLSID CLSID_Scora{
    0x6A3E1F40, 0x2C7B, 0x4D18, {0x9E, 0x25, 0x3B, 0x81, 0xC0, 0xD4, 0xA7, 0x01}};
inline constexpr GUID LIBID_Linkbox2Lib{
    0x6A3E1F41, 0x2C7B, 0x4D18, {0x9E, 0x25, 0x3B, 0x81, 0xC0, 0xD4, 0xA7, 0x01}};
inline constexpr IID IID_IScora{
    0x6A3E1F42, 0x2C7B, 0x4D18, {0x9E, 0x25, 0x3B, 0x81, 0xC0, 0xD4, 0xA7, 0x01}};
inline constexpr IID DIID__IScoraEvents{
    0x6A3E1F43, 0x2C7B, 0x4D18, {0x9E, 0x25, 0x3B, 0x81, 0xC0, 0xD4, 0xA7, 0x01}};

inline constexpr char ScoraClassName[] = "Scora Class v2";
inline constexpr char ScoraProgId[] = "Linkbox.Scora2.1";
inline constexpr char ScoraIndependentProgId[] = "Linkbox.Scora2";
inline constexpr char Linkbox2LibVersion[] = "1.0";

} // namespace linkctl
