#pragma once

// The link control's side of one session with the Hubline server. Connect
// opens a new connection (its write context with the login queued first, and
// its write thread); every request builder makes one request message and
// queues it on the current connection, behind the login, whether or not the
// socket is up yet. Nothing here touches the socket, so every call returns at
// once.
//
// Texts are 8-bit texts; a null text travels as an empty field (length 0).
//
// Thread contract: the desk's thread only. The destructor ends a connection
// that is still held, as Disconnect does.

#include "linkctl/message/RequestMsgId.h"
#include "linkctl/client/WriteThreadContext.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <initializer_list>
#include <variant>

namespace linkctl {

class IMessageTarget;

class CScoraClient {
public:
    CScoraClient() = default;
    virtual ~CScoraClient();
    CScoraClient(const CScoraClient&) = delete;
    CScoraClient& operator=(const CScoraClient&) = delete;

    // Ends any current connection and starts a new one to address (a host name
    // or dotted address, optionally ":port"; default port 9998). Its outcomes
    // go to target, tagged with context. True when the write thread started.
    bool Connect(const char* address, const char* user, const char* password, DWORD context,
                 IMessageTarget* target);
    // Closes and lets go of the current connection; its queued requests are
    // deleted unsent. Nothing when there is none.
    void Disconnect();
    // The same, after giving the write thread a short while to send what is
    // queued: the last requests before a disconnect (the desk's farewell) are
    // meant for the server. A server that does not take them in time loses them.
    void DisconnectAfterSending();
    // How long DisconnectAfterSending waits at most.
    static constexpr DWORD SendBeforeDisconnectMs = 500;
    bool hasConnection() const { return static_cast<bool>(m_context); }

    // The requests. Each is false when there is no connection or the
    // connection no longer takes requests.
    bool PostLogin(const char* user, const char* password);
    bool EnumerateShows();
    bool EnumerateHostsForShow(const char* showName);
    bool ChangeShow(int session, const char* showName, const char* showPassword);
    bool ConnectToShow(int session, const char* showName, const char* showPassword,
                       const char* hostName);
    bool EnumerateDirectors(int session);
    bool AttachToDirector(int session, const char* directorName);
    bool AttachAsTalent(int session);
    bool PostBusyAllButton(int session);
    bool PostDelayDumpButton(int session, bool down);
    bool PostDialKey(int session, int key);
    bool PostDropButton(int session, int column);
    bool PostHoldButton(int session, int column);
    bool PostLineButton(int session, int line, int column);
    bool PostMuteButton(int session);
    bool PostNextButton(int session);
    bool PostRecordButton(int session);
    bool PostSpeakerButton(int session);
    bool PostText(int session, int textType, int line, const char* text);
    bool PostTransferButton(int session);
    bool PostUpdateAll(int session);
    bool EnumerateShowsForHost(const char* hostName);
    bool PostMuteRinger(int session, int on);
    bool PostAcousticAdapt(int session, int on);

private:
    struct Field {
        const char* name;
        std::variant<std::int32_t, const char*> value;
    };

    // Builds the request with the fields in their order and queues it. A
    // field that cannot be set (a text too long for its 16-bit length) makes
    // the request false rather than send it without the field.
    bool post(RequestMsgId id, std::initializer_list<Field> fields);

    WriteThreadContextRef m_context;
};

} // namespace linkctl
