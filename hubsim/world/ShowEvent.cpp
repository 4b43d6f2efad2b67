/*
 * Turns a show event into one line of text for logs and tests. describe lets std::visit pick the
 * Describer overload for the body, then adds the receiving session if there is one. Each text
 * starts with a message number, which is fixed in the overload except for flag notices, where it
 * comes from the event.
 */
#include "hubsim/world/ShowEvent.h"

namespace hubsim {
namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

std::string stateText(std::int32_t state) {
    // An injected code that matches no LineState is printed as its number, so the report still
    // shows what was sent.
    if (auto known = lineStateFromCode(state))
        return lineStateName(*known);
    return std::to_string(state);
}

struct Describer {
    std::string operator()(const LineReport& e) const {
        return "14 L" + std::to_string(e.line) + " C" + std::to_string(e.column) + " " +
               stateText(e.state) + " T" + std::to_string(e.time);
    }
    std::string operator()(const SeizeLine& e) const {
        return "15 L" + std::to_string(e.line) + " C" + std::to_string(e.column);
    }
    std::string operator()(const RingLine& e) const {
        return "16 L" + std::to_string(e.line) + " " + quoted(e.callerId);
    }
    std::string operator()(const DropLine& e) const {
        return "17 L" + std::to_string(e.line) + " " + quoted(e.callerId);
    }
    std::string operator()(const AnswerLine& e) const {
        return "18 L" + std::to_string(e.line) + " C" + std::to_string(e.column) + " " +
               quoted(e.callerId);
    }
    std::string operator()(const SelectLine& e) const {
        return "19 L" + std::to_string(e.line) + " C" + std::to_string(e.column) + " " +
               quoted(e.callerId);
    }
    std::string operator()(const FlagNotice& e) const {
        // The enumerator's value is the message id, so Mute switched off gives "9 off".
        return std::to_string(static_cast<int>(e.kind)) + (e.on ? " on" : " off");
    }
    std::string operator()(const DialKeyEcho& e) const { return "20 " + std::to_string(e.key); }
};

} // namespace

std::string describe(const ShowEvent& event) {
    std::string text = std::visit(Describer{}, event.body);
    if (event.only != kNoSession)
        text += " >s" + std::to_string(event.only);
    return text;
}

} // namespace hubsim
