#pragma once

// The lines of stream clients that were cut off or left, let go of a piece per
// turn of the event loop. A client cut off with its backlog full holds
// megabytes in thousands of lines; freeing them in one go, and the system
// taking the memory back, held the desk's thread for milliseconds in the log
// call that cut it. The newest lines go first: allocated last, they lie
// nearest the top of the heap, so what each piece frees can go back to the
// system with it rather than all with the last piece.
//
// Lifetime: owned by the stream; what is left goes with it. Thread: the GUI
// thread.

#include <QByteArray>

#include <deque>
#include <memory>

class QObject;

class BacklogRelease {
public:
    static constexpr qint64 BytesPerTurn = 256 * 1024;

    BacklogRelease();
    ~BacklogRelease();
    BacklogRelease(const BacklogRelease&) = delete;
    BacklogRelease& operator=(const BacklogRelease&) = delete;

    // Lets go of the lines over the coming turns of the event loop.
    void add(std::deque<QByteArray> lines);
    bool isEmpty() const { return m_lines.empty(); }

private:
    void releasePiece();

    std::deque<QByteArray> m_lines;
    bool m_scheduled = false;
    // Runs the pieces; gone with the release, so no piece runs after it.
    std::unique_ptr<QObject> m_context;
};
