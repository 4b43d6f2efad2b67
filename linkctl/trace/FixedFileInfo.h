#pragma once

// The fixed file information of a module's version record, and how a module
// carries it: an ELF note (name "Callwright", type 1) whose descriptor is this
// record, in a section named ".note.callwright.version". The note's header
// (name size, descriptor size, type), the name and the descriptor are each
// aligned to 4 bytes.

#include <cstdint>

namespace linkctl {

struct FixedFileInfo {
    static constexpr std::uint32_t Signature = 0xFEEF04BD;
    static constexpr std::uint32_t StructVersion = 0x00010000;

    std::uint32_t signature = Signature;
    std::uint32_t structVersion = StructVersion;
    std::uint32_t fileVersionMS = 0; // major << 16 | minor
    std::uint32_t fileVersionLS = 0; // build << 16 | revision
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
};
static_assert(sizeof(FixedFileInfo) == 52);

inline constexpr char VersionNoteName[] = "Callwright";
inline constexpr std::uint32_t VersionNoteType = 1;

} // namespace linkctl
