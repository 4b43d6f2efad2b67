#pragma once

// One event of a control, menu or timer: a single handler, as the desk wires
// them ("cmdOK.click = [this] { cmdOK_Click(); };"). An element of a control
// array raises its events with its index; a handler that takes the index as
// its first argument receives it ("PhButton.setHandler(&CommandButton::click,
// [this](int Index) { PhButton_Click(Index); });"). A handler that does not
// take it ignores it.

#include <functional>
#include <utility>

namespace forms {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using IndexedHandler = std::function<void(int, Args...)>;

    Event() = default;

    Event& operator=(Handler handler)
    {
        if (!handler) {
            m_handler = nullptr;
            return *this;
        }
        m_handler = [h = std::move(handler)](int, Args... args) { h(std::forward<Args>(args)...); };
        return *this;
    }

    Event& operator=(IndexedHandler handler)
    {
        m_handler = std::move(handler);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(m_handler); }

    // Runs the handler, if any. A copy runs, so the handler may replace itself.
    void raise(int index, Args... args) const
    {
        if (!m_handler)
            return;
        const IndexedHandler handler = m_handler;
        handler(index, std::forward<Args>(args)...);
    }

private:
    IndexedHandler m_handler;
};

} // namespace forms
