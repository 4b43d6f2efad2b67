/*
 * Finds the version note of an ELF file and keeps a copy of its descriptor. Load drops the old
 * state, then findVersionRecord checks the identification bytes and picks the 32- or 64-bit layout
 * for findVersionNote, which hands note areas to findInNotes. That search yields only an offset
 * and a size; Load reads the bytes in a second step. The getters work on the copy and need no
 * file.
 */
#include "linkctl/trace/FileVersionInfo.h"

#include <elf.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace linkctl {

namespace {

// Where a version record lies in the file.
struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// No note section of a real module comes near this; a larger one is not read.
constexpr std::uint64_t MaxNoteArea = 1 << 20;

// A short read leaves the stream in a failed state, so it is cleared before each seek; otherwise
// one miss would make the later reads fail too. Fewer than size bytes counts as failure.
bool readAt(std::ifstream& file, std::uint64_t offset, void* out, std::size_t size) {
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(file.gcount()) == size;
}

// Rounds up to a multiple of alignment, which must not be 0: 11 with alignment 4 gives (11 + 3) /
// 4 * 4 = 12.
std::uint64_t alignUp(std::uint64_t value, std::uint64_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// Walks the notes of one note area and finds the version record's descriptor.
std::optional<Extent> findInNotes(std::ifstream& file, std::uint64_t offset, std::uint64_t size,
                                  std::uint64_t alignment) {
    if (size == 0 || size > MaxNoteArea)
        return std::nullopt;
    std::vector<unsigned char> area(size);
    if (!readAt(file, offset, area.data(), area.size()))
        return std::nullopt;
    alignment = alignment == 8 ? 8 : 4;
    std::uint64_t at = 0;
    // A note starts with three 4-byte words: name size, descriptor size, type. at never exceeds
    // size here, so the unsigned subtraction can't wrap.
    while (size - at >= 12) {
        std::uint32_t header[3];
        std::memcpy(header, area.data() + at, sizeof header);
        const std::uint64_t nameAt = at + 12;
        const std::uint64_t descAt = nameAt + alignUp(header[0], alignment);
        const std::uint64_t next = descAt + alignUp(header[1], alignment);
        // Testing descAt first keeps size - descAt from wrapping and the name inside the area. The
        // descriptor counts without its padding, so the last note may end unpadded.
        if (descAt > size || header[1] > size - descAt)
            return std::nullopt;
        // The name size includes the NUL, 11 bytes here. A descriptor may be longer than
        // FixedFileInfo but not shorter, because Load copies a whole one out of it.
        const bool isVersion =
            header[0] == sizeof VersionNoteName && header[2] == VersionNoteType &&
            std::memcmp(area.data() + nameAt, VersionNoteName, sizeof VersionNoteName) == 0 &&
            header[1] >= sizeof(FixedFileInfo);
        if (isVersion)
            return Extent{offset + descAt, header[1]};
        at = next;
        if (at > size)
            return std::nullopt;
    }
    return std::nullopt;
}

template <typename Ehdr, typename Shdr, typename Phdr>
std::optional<Extent> findVersionNote(std::ifstream& file) {
    Ehdr header{};
    if (!readAt(file, 0, &header, sizeof header))
        return std::nullopt;

    // The section headers name every note section, loaded or not.
    if (header.e_shoff != 0 && header.e_shentsize >= sizeof(Shdr)) {
        std::uint64_t count = header.e_shnum;
        if (count == 0) { // extended numbering: the count is in section 0
            Shdr first{};
            if (!readAt(file, header.e_shoff, &first, sizeof first))
                return std::nullopt;
            count = first.sh_size;
        }
        for (std::uint64_t i = 0; i < count && i < 65536; ++i) {
            Shdr section{};
            // Steps by the entry size the file states, which may be larger than Shdr; only the
            // leading part that Shdr describes is read.
            if (!readAt(file, header.e_shoff + i * header.e_shentsize, &section, sizeof section))
                return std::nullopt;
            if (section.sh_type != SHT_NOTE)
                continue;
            if (auto found =
                    findInNotes(file, section.sh_offset, section.sh_size, section.sh_addralign))
                return found;
        }
        // Usable section headers settle the answer: the segments are not searched after them.
        return std::nullopt;
    }

    // Without section headers (a stripped-down file), the note segments.
    if (header.e_phoff != 0 && header.e_phentsize >= sizeof(Phdr)) {
        for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
            Phdr segment{};
            if (!readAt(file, header.e_phoff + i * header.e_phentsize, &segment, sizeof segment))
                return std::nullopt;
            if (segment.p_type != PT_NOTE)
                continue;
            if (auto found = findInNotes(file, segment.p_offset, segment.p_filesz, segment.p_align))
                return found;
        }
    }
    return std::nullopt;
}

std::optional<Extent> findVersionRecord(std::ifstream& file) {
    unsigned char ident[EI_NIDENT] = {};
    if (!readAt(file, 0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    // Headers and note words are copied into host integers without byte swapping, so a file of the
    // other byte order is refused.
    const unsigned char hostData =
        std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    if (ident[EI_DATA] != hostData)
        return std::nullopt;
    if (ident[EI_CLASS] == ELFCLASS64)
        return findVersionNote<Elf64_Ehdr, Elf64_Shdr, Elf64_Phdr>(file);
    if (ident[EI_CLASS] == ELFCLASS32)
        return findVersionNote<Elf32_Ehdr, Elf32_Shdr, Elf32_Phdr>(file);
    return std::nullopt;
}

} // namespace

bool FileVersionInfo::Load(const char* path) {
    m_block.reset();
    m_size = 0;
    m_fixedInfo = {};
    if (!path)
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;

    // Size first, then the data.
    const std::optional<Extent> record = findVersionRecord(file);
    if (!record)
        return false;
    auto block = std::make_unique<std::byte[]>(record->size);
    if (!readAt(file, record->offset, block.get(), record->size))
        return false;
    // Stored only once the whole descriptor has been read, so a failed Load leaves the object
    // empty.
    m_block = std::move(block);
    m_size = record->size;
    std::memcpy(&m_fixedInfo, m_block.get(), sizeof m_fixedInfo);
    return true;
}

const FixedFileInfo* FileVersionInfo::GetFixedInfo() const {
    // A default FixedFileInfo already carries the right signature, so only the missing block tells
    // that nothing was loaded.
    if (!m_block || m_fixedInfo.signature != FixedFileInfo::Signature)
        return nullptr;
    return &m_fixedInfo;
}

bool FileVersionInfo::GetFileVersion(unsigned* major, unsigned* minor, unsigned* build,
                                     unsigned* revision) const {
    const FixedFileInfo* info = GetFixedInfo();
    if (!info)
        return false;
    // Each half of a word is one part: 0x00020005 in fileVersionMS gives major 2, minor 5.
    if (major)
        *major = info->fileVersionMS >> 16;
    if (minor)
        *minor = info->fileVersionMS & 0xFFFF;
    if (build)
        *build = info->fileVersionLS >> 16;
    if (revision)
        *revision = info->fileVersionLS & 0xFFFF;
    return true;
}

} // namespace linkctl
