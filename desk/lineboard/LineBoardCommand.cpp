#include "desk/lineboard/LineBoardCommand.h"

#include "desk/lineboard/LinkStatus.h"
#include "desk/session/ScoraLink.h"

#include "platform/forms/RuntimeError.h"

bool RunLineBoardCommand(ScoraWindow& window, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const forms::RuntimeError& error) {
        // Only a refusal concerns the screener; the buttons drop every other
        // failure without a word.
        if (error.number() == LinkRefused)
            ReportLinkDown(window);
        return false;
    }
}
