/*
 * Frees queued lines from the back, one piece per turn: add joins lines to the queue and posts
 * releasePiece, which posts itself again until the queue is empty.
 */
#include "desk/logging/BacklogRelease.h"

#include <QObject>

#include <iterator>

BacklogRelease::BacklogRelease()
    : m_context(std::make_unique<QObject>()) {}

BacklogRelease::~BacklogRelease() = default;

void BacklogRelease::add(std::deque<QByteArray> lines) {
    if (lines.empty())
        return;
    if (m_lines.empty())
        m_lines.swap(lines);
    else
        m_lines.insert(m_lines.end(), std::make_move_iterator(lines.begin()),
                       std::make_move_iterator(lines.end()));
    // A piece already posted will reach the new lines too, so a second chain is not started.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        m_context.get(), [this] { releasePiece(); }, Qt::QueuedConnection);
}

void BacklogRelease::releasePiece() {
    m_scheduled = false;
    qint64 released = 0;
    // The limit is checked before each line, so the last may pass it: lines of 100 KB go three to
    // a turn.
    while (!m_lines.empty() && released < BytesPerTurn) {
        released += m_lines.back().size();
        m_lines.pop_back();
    }
    if (m_lines.empty())
        return;
    // Posted again, it runs in a later turn, after what else is waiting.
    m_scheduled = true;
    QMetaObject::invokeMethod(
        m_context.get(), [this] { releasePiece(); }, Qt::QueuedConnection);
}
