#pragma once

// Posting caller data to the other desks of the show, and what the desk does
// when the link control refuses a post: it reports the link as down, as the
// line board's buttons do, and keeps what it holds; nothing is retried.
//
// Thread: the GUI thread.

#include "desk/callerdata/CallerGridFields.h"

#include <QString>

#include <cstdint>

class ScoraLink;
struct CallerDataDesk;

// PostText(0, type, line, text) with its log line "PostText -
// Session=0,TextType=<name>,Line=<line>,Text=<text>". Raises the run-time
// error of a refusal to the caller.
void PostDeskText(ScoraLink& link, std::int32_t textType, std::int32_t line, const QString& text);

// PostDeskText; a refusal is reported (ReportLinkDown) and answered with false.
bool PostDeskTextOrReport(CallerDataDesk& desk, std::int32_t textType, std::int32_t line,
                          const QString& text);

// A caller field as every desk receives it: an empty value goes as one blank.
bool PostCallerField(CallerDataDesk& desk, CallerField field, std::int32_t line,
                     const QString& value);
