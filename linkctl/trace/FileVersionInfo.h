#pragma once

// A module's version record, read from its file: the ELF note described in
// FixedFileInfo.h. The file is read as a file, so a module need not be loaded
// to be asked.

#include "linkctl/trace/FixedFileInfo.h"

#include <cstddef>
#include <memory>

namespace linkctl {

class FileVersionInfo {
public:
    // Reads the whole version record of the file at path; false when the file
    // cannot be read, is no ELF file or carries no version note.
    bool Load(const char* path);

    // The record's fixed file information, or null before a successful Load.
    const FixedFileInfo* GetFixedInfo() const;

    // The four 16-bit parts of the file version; minor, build and revision
    // may be null. False without fixed information.
    bool GetFileVersion(unsigned* major, unsigned* minor, unsigned* build,
                        unsigned* revision) const;

private:
    std::unique_ptr<std::byte[]> m_block; // the whole record as read
    std::size_t m_size = 0;
    FixedFileInfo m_fixedInfo; // its root block, copied out aligned
};

} // namespace linkctl
