#include "desk/callerdata/CallerTextPost.h"

#include "desk/callerdata/CallerDataDesk.h"
#include "desk/lineboard/LineModel.h"
#include "desk/lineboard/LinkStatus.h"
#include "desk/session/ScoraLink.h"

#include "platform/forms/RuntimeError.h"

void PostDeskText(ScoraLink& link, std::int32_t textType, std::int32_t line, const QString& text) {
    link.PostText(QStringLiteral("PostText - Session=0,TextType=") + GetTextTypeString(textType) +
                      QStringLiteral(",Line=") + QString::number(line) + QStringLiteral(",Text=") +
                      text,
                  0, textType, line, text);
}

bool PostDeskTextOrReport(CallerDataDesk& desk, std::int32_t textType, std::int32_t line,
                          const QString& text) {
    try {
        PostDeskText(desk.link, textType, line, text);
        return true;
    } catch (const forms::RuntimeError&) {
        // Whatever the control's reason, the text did not go: the link is as
        // good as down for it, and what the desk holds stays as it is.
        ReportLinkDown(desk.window);
        return false;
    }
}

bool PostCallerField(CallerDataDesk& desk, CallerField field, std::int32_t line,
                     const QString& value) {
    return PostDeskTextOrReport(desk, static_cast<std::int32_t>(field), line,
                                value.isEmpty() ? QStringLiteral(" ") : value);
}
