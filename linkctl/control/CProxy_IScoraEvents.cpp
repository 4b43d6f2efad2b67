/*
 * Turns typed calls into events on one shared connection point. Each method wraps its arguments as
 * variants through i4 and bstrArg, then hands them to m_events together with the event's dispatch
 * id. Past that point the compiler no longer checks anything: a sink sees an id and a list of
 * variants, so id, count, order and types must agree with the event's declaration. The methods
 * return nothing, so a caller cannot learn from them whether a sink took the event.
 */
#include "linkctl/control/CProxy_IScoraEvents.h"

#include "linkctl/control/LinkboxIds.h"
#include "linkctl/control/ScoraDispatchIds.h"

namespace linkctl {

namespace {

using com::VariantValue;

VariantValue i4(LONG value) {
    return VariantValue::i4(value);
}

VariantValue bstrArg(BSTR value) {
    return VariantValue::bstr(value);
}

} // namespace

// CScora creates this member while the control itself is still being constructed, so the reference
// is only passed on here.
CProxy_IScoraEvents::CProxy_IScoraEvents(IUnknown& control)
    : m_events(control, DIID__IScoraEvents) {}

// Passes on one show per call; isLast goes through as given, since nothing here tracks the list.
void CProxy_IScoraEvents::Fire_EnumerateShowsCallback(BSTR showName, LONG requiresPass,
                                                      LONG isActive, BSTR hostName, LONG isLast) {
    m_events.fire(EventEnumerateShowsCallback,
                  {bstrArg(showName), i4(requiresPass), i4(isActive), bstrArg(hostName), i4(isLast)});
}

void CProxy_IScoraEvents::Fire_EnumerateHostsCallback(BSTR hostName, LONG isLast) {
    m_events.fire(EventEnumerateHostsCallback, {bstrArg(hostName), i4(isLast)});
}

void CProxy_IScoraEvents::Fire_EnumerateDirectorsCallback(LONG session, BSTR directorName,
                                                          LONG isTalent, LONG isFree,
                                                          LONG isLast) {
    m_events.fire(EventEnumerateDirectorsCallback,
                  {i4(session), bstrArg(directorName), i4(isTalent), i4(isFree), i4(isLast)});
}

void CProxy_IScoraEvents::Fire_SendShowInfo(LONG session, LONG maxLines, LONG hybrids) {
    m_events.fire(EventSendShowInfo, {i4(session), i4(maxLines), i4(hybrids)});
}

void CProxy_IScoraEvents::Fire_SendMode(LONG session, LONG talent) {
    m_events.fire(EventSendMode, {i4(session), i4(talent)});
}

// The new name comes before the old one. Both are BSTRs, so swapping them would still compile.
void CProxy_IScoraEvents::Fire_SendShowChange(LONG session, BSTR newShowName,
                                              BSTR oldShowName) {
    m_events.fire(EventSendShowChange, {i4(session), bstrArg(newShowName), bstrArg(oldShowName)});
}

// From here to Fire_SendSpeaker the events share one shape, session then flag. Only the dispatch
// id tells them apart, so a wrong id would compile and raise a different event.
void CProxy_IScoraEvents::Fire_SendRecord(LONG session, LONG on) {
    m_events.fire(EventSendRecord, {i4(session), i4(on)});
}

void CProxy_IScoraEvents::Fire_SendBusyAll(LONG session, LONG on) {
    m_events.fire(EventSendBusyAll, {i4(session), i4(on)});
}

void CProxy_IScoraEvents::Fire_SendTransfer(LONG session, LONG on) {
    m_events.fire(EventSendTransfer, {i4(session), i4(on)});
}

void CProxy_IScoraEvents::Fire_SendMute(LONG session, LONG on) {
    m_events.fire(EventSendMute, {i4(session), i4(on)});
}

void CProxy_IScoraEvents::Fire_SendRingMute(LONG session, LONG on) {
    m_events.fire(EventSendRingMute, {i4(session), i4(on)});
}

void CProxy_IScoraEvents::Fire_SendDelayDump(LONG session, LONG on) {
    m_events.fire(EventSendDelayDump, {i4(session), i4(on)});
}

void CProxy_IScoraEvents::Fire_SendHandset(LONG session, LONG on) {
    m_events.fire(EventSendHandset, {i4(session), i4(on)});
}

void CProxy_IScoraEvents::Fire_SendSpeaker(LONG session, LONG on) {
    m_events.fire(EventSendSpeaker, {i4(session), i4(on)});
}

void CProxy_IScoraEvents::Fire_SendLineState(LONG session, LONG line, LONG column,
                                             LONG lineState, LONG elapsedSeconds) {
    m_events.fire(EventSendLineState,
                  {i4(session), i4(line), i4(column), i4(lineState), i4(elapsedSeconds)});
}

void CProxy_IScoraEvents::Fire_SendSeizeLine(LONG session, LONG line, LONG column) {
    m_events.fire(EventSendSeizeLine, {i4(session), i4(line), i4(column)});
}

void CProxy_IScoraEvents::Fire_SendRingLine(LONG session, BSTR callerId, LONG line) {
    m_events.fire(EventSendRingLine, {i4(session), bstrArg(callerId), i4(line)});
}

void CProxy_IScoraEvents::Fire_SendDropLine(LONG session, BSTR callerId, LONG line) {
    m_events.fire(EventSendDropLine, {i4(session), bstrArg(callerId), i4(line)});
}

void CProxy_IScoraEvents::Fire_SendAnswerLine(LONG session, BSTR callerId, LONG line,
                                              LONG column) {
    m_events.fire(EventSendAnswerLine, {i4(session), bstrArg(callerId), i4(line), i4(column)});
}

void CProxy_IScoraEvents::Fire_SendSelectLine(LONG session, BSTR callerId, LONG line,
                                              LONG column) {
    m_events.fire(EventSendSelectLine, {i4(session), bstrArg(callerId), i4(line), i4(column)});
}

// The key travels as an integer, not as text: 35 arrives as the number 35, not as "#".
void CProxy_IScoraEvents::Fire_SendDialKey(LONG session, LONG key) {
    m_events.fire(EventSendDialKey, {i4(session), i4(key)});
}

// The text precedes the line here, while CScora::PostText takes the line first.
void CProxy_IScoraEvents::Fire_SendText(LONG session, LONG textType, BSTR text, LONG line) {
    m_events.fire(EventSendText, {i4(session), i4(textType), bstrArg(text), i4(line)});
}

void CProxy_IScoraEvents::Fire_SendError(LONG session, LONG errorNumber, BSTR errorText) {
    m_events.fire(EventSendError, {i4(session), i4(errorNumber), bstrArg(errorText)});
}

void CProxy_IScoraEvents::Fire_EnumerateShowsForHostCallback(BSTR showName, LONG isLast) {
    // Zeroed, the variant is VT_EMPTY, so clearing it is valid even when no sink writes a result.
    VARIANT result{};
    m_events.fire(EventEnumerateShowsForHostCallback, {bstrArg(showName), i4(isLast)}, &result);
    // Frees a string or releases an interface left in the result, which would otherwise leak with
    // each event.
    VariantClear(&result);
}

} // namespace linkctl
