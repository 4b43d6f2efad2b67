/*
 * Sends the desk's requests to the link control by late-bound IDispatch calls and turns the
 * control's callbacks into ScoraEvent values for one handler. The request methods all end in
 * call(), which logs, checks that a control exists, reverses the arguments and turns a failed
 * HRESULT into a run-time error. In the other direction, the sink built in create() copies an
 * event's arguments, counts it and then either drops it or passes it on. The two directions share
 * m_connectionForgotten: Connect clears it, Disconnect sets it and the sink reads it. A request
 * made before create() or after release() raises error 91.
 */
#include "desk/session/ScoraLink.h"

#include "desk/logging/objSysLogger.h"

#include "linkctl/control/LinkboxIds.h"
#include "linkctl/control/ScoraEventsDescription.h"

#include "platform/com/Classes.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/EventSink.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/UnhandledError.h"

#include <span>

using namespace linkctl;

namespace {

// The run-time's number for a class that is not registered or cannot be made.
constexpr std::int32_t CannotCreateObject = 429;

// A QString already holds UTF-16, so its units are viewed as char16_t without conversion; the
// length is passed along, so no terminator is relied on.
com::VariantValue text(const QString& value) {
    return com::VariantValue::text(
        std::u16string_view(reinterpret_cast<const char16_t*>(value.utf16()), value.size()));
}

com::VariantValue number(std::int32_t value) {
    return com::VariantValue::integer(value);
}

// Copies the value out, so that the event does not depend on the caller's VARIANT. A BSTR may be
// null, which stands for an empty text, and its length comes from SysStringLen. A type not listed
// here becomes 0 instead of being left out, which keeps the later arguments at their declared
// positions.
ScoraEvent::Argument argumentOf(const VARIANT& value) {
    switch (value.vt) {
    case VT_BSTR:
        return value.bstrVal ? QString::fromUtf16(value.bstrVal, SysStringLen(value.bstrVal))
                             : QString();
    case VT_I4:
        return static_cast<std::int32_t>(value.lVal);
    case VT_INT:
        return static_cast<std::int32_t>(value.intVal);
    default:
        return std::int32_t{0};
    }
}

// The control's own reports of a failed socket (SendError 98001 to 98005)
// come from no server.
bool isTransportFailure(const ScoraEvent& event) {
    // Read before the id is known to be SendError; that is possible for an event of any shape
    // because number() gives 0 for a missing argument or a text, and 0 lies outside the range.
    const std::int32_t number = event.number(1);
    return event.id() == EventSendError && number >= 98001 && number <= 98005;
}

[[noreturn]] void cannotCreate() {
    forms::raiseError(CannotCreateObject, QStringLiteral("ActiveX component can't create object"));
}

} // namespace

// An index past the end gives 0 as well, so a caller cannot tell a missing argument from a real
// zero except through size().
std::int32_t ScoraEvent::number(std::size_t index) const {
    if (index >= m_arguments.size())
        return 0;
    // get_if gives null for the other alternative, where std::get would throw.
    const auto* value = std::get_if<std::int32_t>(&m_arguments[index]);
    return value ? *value : 0;
}

QString ScoraEvent::text(std::size_t index) const {
    if (index >= m_arguments.size())
        return {};
    const auto* value = std::get_if<QString>(&m_arguments[index]);
    return value ? *value : QString();
}

ScoraLink::ScoraLink(EventHandler handler)
    : m_handler(std::move(handler)) {}

ScoraLink::~ScoraLink() {
    release();
}

// Releasing first lets a second call replace the control. The new pointers stay in locals until
// Advise has succeeded, so a failure at any step leaves the link without a control and exists()
// false.
void ScoraLink::create() {
    release();
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(ProgId, &clsid)))
        cannotCreate();
    com::ComPtr<IDispatch> control;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                control.putVoid())))
        cannotCreate();

    // The sink's lambda holds this, so the sink must be unadvised before the link goes; the
    // destructor sees to it through release().
    auto sink = com::makeComObject<com::EventSink>(
        scoraEventsDescription(),
        [this](const com::MethodDescription& event, std::span<VARIANT> args) {
            std::vector<ScoraEvent::Argument> arguments;
            arguments.reserve(args.size());
            for (const VARIANT& arg : args)
                arguments.push_back(argumentOf(arg));
            const ScoraEvent received(static_cast<ScoraEventId>(event.id), std::move(arguments));
            // Counted before the forgotten test, so the count includes events that the handler
            // never sees.
            if (!isTransportFailure(received))
                ++m_eventsHeard;
            if (m_connectionForgotten)
                return S_OK;
            // An error must not unwind into the control; it is the desk's own.
            const AfterLinkEvents::Handling handling(m_afterEvents);
            forms::runGuarded([&] {
                if (m_handler)
                    m_handler(received);
            });
            return S_OK;
        });
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    // The order matters: each step uses the pointer that the one before it obtained, and the ||
    // stops at the first failure.
    if (FAILED(control->QueryInterface(IConnectionPointContainer::iid, container.putVoid())) ||
        FAILED(container->FindConnectionPoint(DIID__IScoraEvents, point.put())) ||
        FAILED(point->Advise(sink.get(), &cookie)))
        cannotCreate();
    // Set together and only now, so a non-null m_events means that m_cookie belongs to a live
    // subscription.
    m_control = std::move(control);
    m_events = std::move(point);
    m_cookie = cookie;
}

// Unadvise needs both the connection point and the cookie, so it comes before they are cleared.
// Calling this twice, or before create(), does nothing, because m_events is null then.
void ScoraLink::release() {
    if (m_events)
        m_events->Unadvise(m_cookie);
    m_events.reset();
    m_control.reset();
    m_cookie = 0;
}

// Takes the arguments in declared order. The log line is written before the control is checked, so
// a request that fails for want of a control still shows in the log.
void ScoraLink::call(const QString& logLine, ScoraMethodId method, const char* name,
                     std::vector<com::VariantValue> arguments) {
    objSysLogger().QuickLog_SendToDll(logLine);
    if (!m_control)
        forms::raiseError(91, QStringLiteral("Object variable or With block variable not set"));
    // Invoke wants the last argument first: Connect's host, user and password are passed as
    // password, user, host. Pushing a VARIANT copies only the pointer of a text, so arguments has
    // to outlive the Invoke, which it does as a parameter.
    std::vector<VARIANT> reversed;
    reversed.reserve(arguments.size());
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        reversed.push_back(it->variant());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // No result, exception details or argument index are asked for, so the HRESULT is all that is
    // known of a failure.
    const HRESULT result = m_control->Invoke(method, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                             &params, nullptr, nullptr, nullptr);
    // The number keeps the HRESULT's bits as a signed value: E_FAIL, 0x80004005, becomes
    // -2147467259, which is what LinkRefused compares equal to.
    if (FAILED(result))
        forms::raiseError(
            static_cast<std::int32_t>(result),
            QStringLiteral("Method '%1' of object 'IScora' failed").arg(QString::fromLatin1(name)));
}

void ScoraLink::OpenControl(const QString& logLine) {
    call(logLine, DispidOpenControl, "OpenControl");
}

void ScoraLink::CloseControl(const QString& logLine) {
    call(logLine, DispidCloseControl, "CloseControl");
}

void ScoraLink::Connect(const QString& logLine, const QString& hostPort, const QString& user,
                        const QString& password) {
    // Cleared before the request, so that nothing the new attempt reports can be dropped on
    // account of the old connection.
    m_connectionForgotten = false;
    try {
        call(logLine, DispidConnect, "Connect", {text(hostPort), text(user), text(password)});
    } catch (const forms::RuntimeError&) {
        // The refusal says that the connection failed; what it reports of
        // its failure later says nothing more.
        m_connectionForgotten = true;
        throw;
    }
}

void ScoraLink::Disconnect(const QString& logLine) {
    // Set before the call, so that it holds even when the control refuses; forgetConnection
    // swallows that refusal and relies on the flag being set.
    m_connectionForgotten = true;
    call(logLine, DispidDisconnect, "Disconnect");
}

void ScoraLink::forgetConnection(const QString& logLine) {
    try {
        Disconnect(logLine);
    } catch (const forms::RuntimeError&) {
        // Deliberately dropped: without a connection there is nothing to free.
    }
}

void ScoraLink::EnumerateShows(const QString& logLine) {
    call(logLine, DispidEnumerateShows, "EnumerateShows");
}

// In this and the other requests with arguments, the braced list must follow the control's
// declared order: call() passes values by position, without names.
void ScoraLink::EnumerateHostsForShow(const QString& logLine, const QString& showName) {
    call(logLine, DispidEnumerateHostsForShow, "EnumerateHostsForShow", {text(showName)});
}

void ScoraLink::EnumerateShowsForHost(const QString& logLine, const QString& hostName) {
    call(logLine, DispidEnumerateShowsForHost, "EnumerateShowsForHost", {text(hostName)});
}

void ScoraLink::EnumerateDirectors(const QString& logLine, std::int32_t session) {
    call(logLine, DispidEnumerateDirectors, "EnumerateDirectors", {number(session)});
}

void ScoraLink::ConnectToShow(const QString& logLine, std::int32_t session, const QString& showName,
                              const QString& showPassword, const QString& hostName) {
    call(logLine, DispidConnectToShow, "ConnectToShow",
         {number(session), text(showName), text(showPassword), text(hostName)});
}

void ScoraLink::ChangeShow(const QString& logLine, std::int32_t session, const QString& showName,
                           const QString& showPassword) {
    call(logLine, DispidChangeShow, "ChangeShow",
         {number(session), text(showName), text(showPassword)});
}

void ScoraLink::AttachToDirector(const QString& logLine, std::int32_t session,
                                 const QString& directorName) {
    call(logLine, DispidAttachToDirector, "AttachToDirector",
         {number(session), text(directorName)});
}

void ScoraLink::AttachAsTalent(const QString& logLine, std::int32_t session) {
    call(logLine, DispidAttachAsTalent, "AttachAsTalent", {number(session)});
}

void ScoraLink::PostUpdateAll(const QString& logLine, std::int32_t session) {
    call(logLine, DispidPostUpdateAll, "PostUpdateAll", {number(session)});
}

void ScoraLink::PostText(const QString& logLine, std::int32_t session, std::int32_t textType,
                         std::int32_t line, const QString& textToSend) {
    call(logLine, DispidPostText, "PostText",
         {number(session), number(textType), number(line), text(textToSend)});
}

void ScoraLink::PostLineButton(const QString& logLine, std::int32_t session, std::int32_t line,
                               std::int32_t column) {
    call(logLine, DispidPostLineButton, "PostLineButton",
         {number(session), number(line), number(column)});
}

void ScoraLink::PostHoldButton(const QString& logLine, std::int32_t session, std::int32_t column) {
    call(logLine, DispidPostHoldButton, "PostHoldButton", {number(session), number(column)});
}

void ScoraLink::PostDropButton(const QString& logLine, std::int32_t session, std::int32_t column) {
    call(logLine, DispidPostDropButton, "PostDropButton", {number(session), number(column)});
}

void ScoraLink::PostNextButton(const QString& logLine, std::int32_t session) {
    call(logLine, DispidPostNextButton, "PostNextButton", {number(session)});
}

void ScoraLink::PostRecordButton(const QString& logLine, std::int32_t session) {
    call(logLine, DispidPostRecordButton, "PostRecordButton", {number(session)});
}

void ScoraLink::PostBusyAllButton(const QString& logLine, std::int32_t session) {
    call(logLine, DispidPostBusyAllButton, "PostBusyAllButton", {number(session)});
}

void ScoraLink::PostDelayDumpButton(const QString& logLine, std::int32_t session, bool down) {
    // The flag goes as a number, so a pressed button in session 0 is sent as {0, -1} and a
    // released one as {0, 0}.
    call(logLine, DispidPostDelayDumpButton, "PostDelayDumpButton",
         {number(session), com::VariantValue::i4(down ? -1 : 0)});
}

void ScoraLink::PostDialKey(const QString& logLine, std::int32_t session, std::int32_t key) {
    call(logLine, DispidPostDialKey, "PostDialKey", {number(session), number(key)});
}
