/*
 * Declares what a desk can ask of the link control, as pure virtual functions that are reached
 * through the vtable or through IDispatch::Invoke. No method has an out parameter, so the HRESULT
 * is all a caller gets back directly. _DispatchMsg stands apart: the control's own hand-over
 * invokes it to bring received messages to the desk's thread.
 */
#pragma once

// IScora, the link control's dual interface: what the desk calls, by dispatch id
// (ScoraDispatchIds.h). Every method returns S_OK or E_FAIL.

#include "linkctl/control/LinkboxIds.h"

#include "platform/com/Bstr.h"
#include "platform/com/DualInterface.h"
#include "platform/com/HResult.h"
#include "platform/com/Variant.h"

namespace linkctl {

// Vtable callers find a method by its position, so reordering, removing or inserting one breaks
// those already built.
class IScora : public IDispatch {
public:
    using Base = IDispatch;
    static constexpr IID iid = IID_IScora;
    // The interface's type description, from which Invoke converts arguments.
    static const com::DualInterface<IScora>& dispatchInterface();

    virtual HRESULT Connect(BSTR strHostPort, BSTR strUser, BSTR strPassword) = 0;
    virtual HRESULT Disconnect() = 0;
    virtual HRESULT EnumerateShows() = 0;
    virtual HRESULT EnumerateHostsForShow(BSTR strShowName) = 0;
    virtual HRESULT ChangeShow(INT nSession, BSTR strShowName, BSTR strShowPass) = 0;
    virtual HRESULT ConnectToShow(INT nSession, BSTR strShowName, BSTR strShowPassword,
                                  BSTR strHostName) = 0;
    virtual HRESULT EnumerateDirectors(INT nSession) = 0;
    virtual HRESULT AttachToDirector(INT nSession, BSTR strDirectorName) = 0;
    virtual HRESULT AttachAsTalent(INT nSession) = 0;
    virtual HRESULT PostBusyAllButton(INT nSession) = 0;
    virtual HRESULT PostDelayDumpButton(INT nSession, LONG bDown) = 0;
    virtual HRESULT PostDialKey(INT nSession, INT chKey) = 0;
    virtual HRESULT PostDropButton(INT nSession, INT nColumn) = 0;
    virtual HRESULT PostHoldButton(INT nSession, INT nColumn) = 0;
    virtual HRESULT PostLineButton(INT nSession, INT nLine, INT nColumn) = 0;
    virtual HRESULT PostMuteButton(INT nSession) = 0;
    virtual HRESULT PostNextButton(INT nSession) = 0;
    virtual HRESULT PostRecordButton(INT nSession) = 0;
    virtual HRESULT PostSpeakerButton(INT nSession) = 0;
    // The line comes before the text here, but after it in the SendText event.
    virtual HRESULT PostText(INT nSession, INT nTextType, INT nLine, BSTR strText) = 0;
    virtual HRESULT PostTransferButton(INT nSession) = 0;
    virtual HRESULT PostUpdateAll(INT nSession) = 0;
    // Takes no arguments: the batch waits in the control's m_pCurrentBatch, and without one the
    // call does nothing.
    virtual HRESULT _DispatchMsg() = 0;
    virtual HRESULT OpenControl() = 0;
    virtual HRESULT CloseControl() = 0;
    virtual HRESULT EnumerateShowsForHost(BSTR strHostName) = 0;
    virtual HRESULT PostMuteRinger(INT nSession, INT bOn) = 0;
    virtual HRESULT PostAcousticAdapt(INT nSession, INT nOn) = 0;

protected:
    // Protected, so nobody can delete through an IScora pointer; clients use Release.
    ~IScora() = default;
};

} // namespace linkctl
