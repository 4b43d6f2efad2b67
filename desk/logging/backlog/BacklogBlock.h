#pragma once

// A block of a stream client's backlog: BlockSize bytes, filled at the end
// and read from the front. Blocks are kept and used again (BacklogPool)
// rather than freed line by line.
//
// Lifetime: move-only; the memory goes with the block. Thread: any, one at a time.

#include <QtGlobal>

#include <memory>

class BacklogBlock {
public:
    static constexpr qsizetype BlockSize = 64 * 1024;

    // Takes the memory; isValid() is false when there was none to take.
    BacklogBlock();

    bool isValid() const { return m_data != nullptr; }
    // Writes a byte on every page of the block, so that the pages are in
    // memory before the first line is copied in.
    void touchPages();
    // Copies in as much of the bytes as there is room for; the count copied.
    qsizetype append(const char* data, qsizetype size);
    qsizetype room() const { return m_data ? BlockSize - m_written : 0; }
    // The bytes written and not read yet.
    const char* unread() const { return m_data.get() + m_read; }
    qsizetype unreadSize() const { return m_written - m_read; }
    void markRead(qsizetype size) { m_read += size; }
    // Empties the block for new bytes, keeping its memory.
    void clear() { m_written = m_read = 0; }

private:
    std::unique_ptr<char[]> m_data;
    qsizetype m_written = 0;
    qsizetype m_read = 0;
};
