#pragma once

// The main window's link control, "Linkbox.Scora2": the one place where the
// desk creates it, calls its IScora methods and receives its events.
//
// Calls go by dispatch id with session 0 where a session is asked for, texts as
// BSTR and the flag for true as -1; each is written to the application log
// first (QuickLog_SendToDll) with the line its caller gives, because the log
// line differs from road to road. A call that the control refuses raises the
// run-time error with the control's HRESULT as its number (E_FAIL for a
// request without a connection), which the desk's handlers trap or let pass.
//
// Events arrive on the GUI thread while it pumps messages, never inside one of
// these calls. Each is handed to the event handler with its arguments in
// declared order; an error that the handler does not trap is the run-time's
// fatal error, as for any event of the desk. The control delivers the next
// event only once the handler has returned, so nothing may wait for the server
// inside one: work a handler starts that waits goes through afterEvents().
//
// Every event counts as word from the server (eventsHeard), whatever it
// says, but for the control's own reports of a failed socket: the desk tells
// a busy link from a silent one by it. Once the desk has ended a connection
// (Disconnect, forgetConnection) or been told that it failed (a refused
// Connect), nothing more of that connection reaches the handler; the next
// Connect listens again. The control itself drops the socket reports of a
// connection older than its latest Connect, which may still wait in its
// queue then.
//
// Lifetime: create() when the main window loads (a control that cannot be
// made raises the run-time error then); release() or the destructor
// disconnects the sink and lets the control go. Thread: the GUI thread, which
// must be a COM apartment.

#include "desk/session/AfterLinkEvents.h"

#include "linkctl/control/ScoraDispatchIds.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/VariantValue.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

class IConnectionPoint;

// One event of the control: its dispatch id and arguments in declared order.
class ScoraEvent {
public:
    using Argument = std::variant<std::int32_t, QString>;

    ScoraEvent(linkctl::ScoraEventId id, std::vector<Argument> arguments)
        : m_id(id)
        , m_arguments(std::move(arguments)) {}

    linkctl::ScoraEventId id() const { return m_id; }
    std::size_t size() const { return m_arguments.size(); }
    // The argument as a number (0 for a text) or as a text (empty for a number).
    std::int32_t number(std::size_t index) const;
    QString text(std::size_t index) const;

private:
    linkctl::ScoraEventId m_id;
    std::vector<Argument> m_arguments;
};

// The run-time error number of a call the control refuses (E_FAIL): no
// connection, or a request it cannot queue.
inline constexpr std::int32_t LinkRefused = static_cast<std::int32_t>(0x80004005);

class ScoraLink {
public:
    using EventHandler = std::function<void(const ScoraEvent&)>;

    // The control's ProgID.
    static constexpr char16_t ProgId[] = u"Linkbox.Scora2";

    explicit ScoraLink(EventHandler handler);
    ~ScoraLink();
    ScoraLink(const ScoraLink&) = delete;
    ScoraLink& operator=(const ScoraLink&) = delete;

    // Creates the control by its ProgID and advises the event sink; raises the
    // run-time error 429 when the class is missing or cannot be made.
    void create();
    void release();
    bool exists() const { return static_cast<bool>(m_control); }

    // Where work that an event starts and that waits for the server is queued,
    // and whether an event handler is running now.
    AfterLinkEvents& afterEvents() { return m_afterEvents; }

    // How many events from the server the control has delivered so far.
    std::uint64_t eventsHeard() const { return m_eventsHeard; }
    // Disconnect for a link that the desk gives up: what the dead connection
    // still delivers is dropped until the next Connect. Never raises: a
    // control that refuses has no connection left to drop.
    void forgetConnection(const QString& logLine);

    void OpenControl(const QString& logLine);
    void CloseControl(const QString& logLine);
    void Connect(const QString& logLine, const QString& hostPort, const QString& user,
                 const QString& password);
    void Disconnect(const QString& logLine);
    void EnumerateShows(const QString& logLine);
    void EnumerateHostsForShow(const QString& logLine, const QString& showName);
    void EnumerateShowsForHost(const QString& logLine, const QString& hostName);
    void EnumerateDirectors(const QString& logLine, std::int32_t session);
    void ConnectToShow(const QString& logLine, std::int32_t session, const QString& showName,
                       const QString& showPassword, const QString& hostName);
    void ChangeShow(const QString& logLine, std::int32_t session, const QString& showName,
                    const QString& showPassword);
    void AttachToDirector(const QString& logLine, std::int32_t session,
                          const QString& directorName);
    void AttachAsTalent(const QString& logLine, std::int32_t session);
    void PostUpdateAll(const QString& logLine, std::int32_t session);
    void PostText(const QString& logLine, std::int32_t session, std::int32_t textType,
                  std::int32_t line, const QString& text);
    void PostLineButton(const QString& logLine, std::int32_t session, std::int32_t line,
                        std::int32_t column);
    void PostHoldButton(const QString& logLine, std::int32_t session, std::int32_t column);
    void PostDropButton(const QString& logLine, std::int32_t session, std::int32_t column);
    void PostNextButton(const QString& logLine, std::int32_t session);
    void PostRecordButton(const QString& logLine, std::int32_t session);
    void PostBusyAllButton(const QString& logLine, std::int32_t session);
    void PostDelayDumpButton(const QString& logLine, std::int32_t session, bool down);
    void PostDialKey(const QString& logLine, std::int32_t session, std::int32_t key);

private:
    void call(const QString& logLine, linkctl::ScoraMethodId method, const char* name,
              std::vector<com::VariantValue> arguments = {});

    EventHandler m_handler;
    AfterLinkEvents m_afterEvents;
    com::ComPtr<IDispatch> m_control;
    com::ComPtr<IConnectionPoint> m_events;
    DWORD m_cookie = 0;
    std::uint64_t m_eventsHeard = 0;
    bool m_connectionForgotten = false;
};
