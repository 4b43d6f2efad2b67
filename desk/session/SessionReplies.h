#pragma once

// What the server tells the desk about its shows and the joined show's
// stations, one entry per event with the last one marked, and its replies to
// the session's requests: the show list and its Connect Show menu, the
// station list and its Helmboard menu, one host's shows for Change Show, the
// session status (SendError), the station's mode, a change of show and the
// show's line count. Each handler writes its log line first and traps nothing.
//
// Nothing the server sends may end or corrupt the desk: entries beyond a
// list's room (201 shows, 24 stations, 201 shows of a host) are dropped while
// the list's last-flag still closes it, and a line count other than 12 is
// laid out as 24 lines.
//
// The refreshes wait for their lists by pumping messages. The link control's
// own report of a failed socket (SendError 98001 to 98005) gives the link up
// (GiveLinkUp) before its box. Thread: the GUI thread.

#include <QString>

#include <cstdint>

struct DeskContext;

void EnumerateShowsCallback(DeskContext& desk, const QString& strShowName,
                            std::int32_t bRequiresPass, std::int32_t bIsActive,
                            const QString& strHostName, std::int32_t bIsLast);
void EnumerateHostsCallback(DeskContext& desk, const QString& strHostName, std::int32_t bIsLast);
void EnumerateDirectorsCallback(DeskContext& desk, std::int32_t nSession,
                                const QString& strDirectorName, std::int32_t bIsTalent,
                                std::int32_t bIsFree, std::int32_t bIsLast);
void EnumerateShowsForHostCallback(DeskContext& desk, const QString& strShowName,
                                   std::int32_t bIsLast);
void SendError(DeskContext& desk, std::int32_t nSession, std::int32_t nErrorNumber,
               const QString& strErrorText);
void SendMode(DeskContext& desk, std::int32_t nSession, std::int32_t bTalent);
void SendShowChange(DeskContext& desk, std::int32_t nSession, const QString& strNewShowName,
                    const QString& strOldShowName);
void SendShowInfo(DeskContext& desk, std::int32_t nSession, std::int32_t nMaxLines,
                  std::int32_t nHybrids);

// Waits, pumping messages, for the flag that one of these handlers sets, for
// the link to be reported lost or given up, or until the server has been
// silent for the link's allowance or has left the answer waiting for longer
// than UnansweredRequestLimit (LinkLoss.h), which gives the link up
// (GiveLinkUp); the flag's value.
bool WaitForReply(DeskContext& desk, const bool& flag);
// As above, and ends when the screener cancels (cancelled becomes true).
bool WaitForReply(DeskContext& desk, const bool& flag, const bool& cancelled);

// The Connection menu opens: with a show joined, both lists are asked for again.
void mnuConnection_Click(DeskContext& desk);
// False when the link was lost before the list came.
bool RefreshShowList(DeskContext& desk);
void RefreshDirectorList(DeskContext& desk);
