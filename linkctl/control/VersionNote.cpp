// The library's file version, kept in the library file as an ELF note so that
// FileVersionInfo reads it from the file as a version resource is read. The
// numbers come from the build (LINKBOX2A_VERSION in CMakeLists.txt).
//
// The note is written in assembly: a C++ object would be laid out as the
// compiler and its sanitizers see fit (red zones, over-alignment), and a note
// must be exactly its header, name and descriptor, aligned to 4.

#include "linkctl/trace/FixedFileInfo.h"

#define LINKBOX2A_TEXT(x) #x
#define LINKBOX2A_NUMBER(x) LINKBOX2A_TEXT(x)
#define LINKBOX2A_VERSION_MS                                                                       \
    "(" LINKBOX2A_NUMBER(LINKBOX2A_VERSION_MAJOR) " << 16) | " LINKBOX2A_NUMBER(                   \
        LINKBOX2A_VERSION_MINOR)
#define LINKBOX2A_VERSION_LS                                                                       \
    "(" LINKBOX2A_NUMBER(LINKBOX2A_VERSION_BUILD) " << 16) | " LINKBOX2A_NUMBER(                   \
        LINKBOX2A_VERSION_REVISION)

// The layout below is the one FixedFileInfo.h describes.
static_assert(sizeof linkctl::VersionNoteName == 11 && linkctl::VersionNoteType == 1);
static_assert(sizeof(linkctl::FixedFileInfo) == 13 * 4);
static_assert(linkctl::FixedFileInfo::Signature == 0xFEEF04BD);
static_assert(linkctl::FixedFileInfo::StructVersion == 0x00010000);

asm(".pushsection .note.callwright.version, \"a\", @note\n"
    ".balign 4\n"
    ".long 11, 52, 1\n" // name size, descriptor size, type
    ".asciz \"Callwright\"\n"
    ".balign 4\n"
    ".long 0xFEEF04BD, 0x00010000\n"                             // signature, structure
    ".long " LINKBOX2A_VERSION_MS ", " LINKBOX2A_VERSION_LS "\n" // file version
    ".long " LINKBOX2A_VERSION_MS ", " LINKBOX2A_VERSION_LS "\n" // product version
    ".long 0, 0, 0, 0, 0, 0, 0\n" // flags mask, flags, OS, type, subtype, date
    ".popsection\n");
