#include "desk/callerdata/CallerDataSync.h"

#include "desk/callerdata/CallerDataDesk.h"
#include "desk/callerdata/CallerRecordFields.h"
#include "desk/callerdata/CallerTextPost.h"
#include "desk/callerdata/Chat.h"
#include "desk/state/DeskState.h"

#include <algorithm>

namespace {

bool holdsMoreThanBlanks(const QString& value) {
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c != QLatin1Char(' '); });
}

} // namespace

void PostJoinLine(ScoraLink& link, CallerDataState& callerData, const QString& userName) {
    callerData.SyncReplyTaken = false;
    // The answers this desk gave in its earlier show are no one's to pick here.
    callerData.JoinAnswerOpen = false;
    PostChatLine(link, userName, JoinTag + QStringLiteral("Hi. I have joined the Show."));
}

void AnswerJoin(CallerDataDesk& desk) {
    if (PostChatLineOrReport(desk, ReplyTag + QString::number(desk.state.session.DeskId)))
        desk.state.callerData.JoinAnswerOpen = true;
}

void TakeReply(CallerDataDesk& desk, const QString& answeredId) {
    bool& taken = desk.state.callerData.SyncReplyTaken;
    if (taken)
        return;
    taken = true;
    PostChatLineOrReport(desk, PickTag + answeredId);
}

void TakePick(CallerDataDesk& desk, const QString& pickedId) {
    if (pickedId.compare(QString::number(desk.state.session.DeskId), Qt::CaseInsensitive) != 0)
        return;
    bool& answerOpen = desk.state.callerData.JoinAnswerOpen;
    if (!answerOpen)
        return;
    // One repost reaches every desk of the show, so it serves all the joins
    // answered before it.
    answerOpen = false;
    RepostAllCallerData(desk);
}

void RepostAllCallerData(CallerDataDesk& desk) {
    const int lines = std::clamp<int>(desk.state.session.LineCount, 0, LineSlotCount);
    for (int line = 0; line < lines; ++line) {
        const CallerRecord& record =
            desk.state.callerData.CallerRecords[static_cast<std::size_t>(line)];
        for (CallerField field : CallerFieldsInOrder) {
            // A copy: the post's error box lets other events run, which may change the record.
            const QString value = CallerRecordField(record, field);
            if (!holdsMoreThanBlanks(value))
                continue;
            if (!PostDeskTextOrReport(desk, static_cast<std::int32_t>(field), line, value))
                return;
        }
    }
}
