/*
 * Runs the text commands that steer the server. execute splits a line, looks up the first word in
 * a table, checks the number of words and calls the handler named there. Handlers turn words into
 * shows, stations, sessions and numbers, answer with a failure when one does not fit, and then act
 * on the world, the hub or the server. Changes on a line board are collected as events, and the
 * desks hear of them when the handler passes these to the hub's deliver. In each handler words[0]
 * is the command itself, so arguments start at words[1].
 */
#include "hubsim/control/ControlCommands.h"

#include "hubsim/base/Clock.h"
#include "hubsim/base/Words.h"
#include "hubsim/control/LinkFaults.h"
#include "hubsim/server/EventLoop.h"
#include "hubsim/server/HubServer.h"
#include "hubsim/wire/MessageIds.h"
#include "hubsim/wire/Messages.h"
#include "hubsim/wire/StatusCodes.h"
#include "hubsim/wire/Tracer.h"
#include "hubsim/world/World.h"
#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/FrameFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace hubsim {
namespace {

using Words = std::vector<std::string>;

// Takes decimal, or hexadecimal after 0x: "0x1F" gives 31. The whole text must be used up, so
// "12x", an empty text and a bare "0x" fail, as does a number too large for int. On failure value
// may have been overwritten, as it is with 12 for "12x", so callers must not use it then.
bool parseNumber(const std::string& text, int& value) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(begin, end, value, hex ? 16 : 10);
    return result.ec == std::errc{} && result.ptr == end && begin != end;
}

// Leaves mode alone on failure. stationMode relies on that, as it passes the station's own field.
bool parseMode(const std::string& text, StationMode& mode) {
    if (text == "producer")
        mode = StationMode::Producer;
    else if (text == "talent")
        mode = StationMode::Talent;
    else
        return false;
    return true;
}

bool parseOnOff(const std::string& text, bool& on) {
    if (text == "on" || text == "1")
        on = true;
    else if (text == "off" || text == "0")
        on = false;
    else
        return false;
    return true;
}

// Takes the number with or without a leading s: "s12", "S12" and "12" all give 12. Zero and
// negative numbers are refused before the cast to a session id.
bool parseSession(const std::string& text, SessionId& id) {
    const std::string digits =
        !text.empty() && (text[0] == 's' || text[0] == 'S') ? text.substr(1) : text;
    int value = 0;
    if (!parseNumber(digits, value) || value <= 0)
        return false;
    id = static_cast<SessionId>(value);
    return true;
}

// The desk takes no larger frame; a test that wants one has badframe and rawframe.
bool fitsADesk(const linkctl::CMsg2& message) {
    // A size of 0 is how GetEncodedSize reports a message that is too large to encode, so it must
    // not pass as a small one.
    const std::uint16_t size = message.GetEncodedSize();
    return size != 0 && size <= linkctl::MaxReceivedPayload;
}

ControlReply badNumber(const std::string& text) {
    return ControlReply::failure("not a number: " + text);
}

ControlReply setHostUp(const ControlContext& context, const std::string& name, bool up) {
    Host* host = context.world.findHost(name);
    if (!host)
        return ControlReply::failure("no host " + name);
    context.server.hub().setHostUp(*host, up);
    return ControlReply::success();
}

} // namespace

ControlCommands::ControlCommands(ControlContext context)
    : m_context(context) {}

const std::vector<ControlCommands::Command>& ControlCommands::commands() {
    // The two numbers in a row are the least and greatest count of words, the command included,
    // and a greatest of 0 means no limit. So ring with 4 and 5 takes three arguments and an
    // optional caller id, and send takes any number of fields. The usage text doubles as the help
    // line and as the answer to a wrong count.
    static const std::vector<Command> table{
        {"sessions", 1, 1, "sessions", &ControlCommands::sessions},
        {"lines", 3, 3, "lines HOST SHOW", &ControlCommands::lines},
        {"ring", 4, 5, "ring HOST SHOW LINE [CALLERID]", &ControlCommands::ring},
        {"hangup", 4, 4, "hangup HOST SHOW LINE", &ControlCommands::hangup},
        {"state", 6, 7, "state HOST SHOW LINE COLUMN CODE [TIME]", &ControlCommands::state},
        {"press", 5, 7,
         "press HOST SHOW STATION line L C | hold C | drop C | next | record | busyall | dump 0/1",
         &ControlCommands::press},
        {"station-add", 5, 5, "station-add HOST SHOW NAME producer|talent",
         &ControlCommands::stationAdd},
        {"station-remove", 4, 4, "station-remove HOST SHOW NAME", &ControlCommands::stationRemove},
        {"station-mode", 5, 5, "station-mode HOST SHOW NAME producer|talent",
         &ControlCommands::stationMode},
        {"host-down", 2, 2, "host-down HOST", &ControlCommands::hostDown},
        {"host-up", 2, 2, "host-up HOST", &ControlCommands::hostUp},
        {"show-active", 4, 4, "show-active HOST SHOW 0|1", &ControlCommands::showActive},
        {"change-show", 3, 4, "change-show HOST [OLDSHOW] NEWSHOW", &ControlCommands::changeShow},
        {"status", 4, 4, "status SESSION|HOST:SHOW|all NUMBER TEXT", &ControlCommands::status},
        {"refuse", 4, 4, "refuse REQUEST NUMBER TEXT", &ControlCommands::refuse},
        {"text", 5, 5, "text SESSION|HOST:SHOW|all TYPE LINE TEXT", &ControlCommands::text},
        {"send", 3, 0, "send SESSION|HOST:SHOW|all ID [TAG=i:N TAG=s:TEXT TAG=b:N TAG=h:N ...]",
         &ControlCommands::send},
        {"rawframe", 3, 0, "rawframe SESSION HEXBYTES", &ControlCommands::rawFrame},
        {"badframe", 3, 3, "badframe SESSION oversize|badcheck|trailing|emptypayload",
         &ControlCommands::badFrame},
        {"freeze", 2, 2, "freeze on|off", &ControlCommands::freeze},
        {"stall", 2, 2, "stall on|off", &ControlCommands::stall},
        {"kill", 1, 2, "kill [SESSION|all]", &ControlCommands::kill},
        {"trace", 2, 2, "trace on|off", &ControlCommands::trace},
        {"advance", 2, 2, "advance SECONDS (with --manual-clock)", &ControlCommands::advance},
        {"quit", 1, 1, "quit", &ControlCommands::quit},
        {"help", 1, 1, "help", &ControlCommands::helpCommand},
    };
    return table;
}

std::vector<std::string> ControlCommands::help() {
    std::vector<std::string> lines;
    for (const auto& command : commands())
        lines.push_back(command.usage);
    return lines;
}

ControlReply ControlCommands::execute(const std::string& line, ControlCaller& caller) {
    // Called without the comment mode, so a # is an ordinary character in a command.
    const auto words = splitWords(line);
    if (!words)
        return ControlReply::failure("a quote is not closed");
    // An empty line must stop here, since the lookup below reads the first word.
    if (words->empty())
        return ControlReply::failure("empty command");
    for (const auto& command : commands()) {
        if ((*words)[0] != command.name)
            continue;
        if (words->size() < command.minWords ||
            (command.maxWords != 0 && words->size() > command.maxWords))
            return ControlReply::failure(std::string("usage: ") + command.usage);
        return (this->*command.run)(*words, caller);
    }
    return ControlReply::failure("unknown command " + (*words)[0] + " (try help)");
}

ControlReply ControlCommands::sessions(const Words&, ControlCaller&) {
    ControlReply reply = ControlReply::success();
    for (const auto& [id, session] : m_context.server.hub().sessions()) {
        std::string row = sessionName(id) + " " + session.peer;
        // Names are quoted, so that a reader can split the row by the same rules as a command even
        // if a name holds blanks.
        row += " user=" + (session.loggedIn ? quoteWord(session.user) : std::string("-"));
        row += " show=" + (session.show
                               ? quoteWord(session.show->hostName() + ":" + session.show->name())
                               : std::string("-"));
        row += std::string(" attach=") + attachmentName(session);
        if (session.station)
            row += ':' + quoteWord(session.station->name);
        row +=
            std::string(" role=") + (session.role() == StationMode::Talent ? "talent" : "producer");
        // Sessions come from the hub and connections from the server, so the lookup may find
        // nothing; the row then lacks the fields below.
        const DeskConnection* connection = m_context.server.findConnection(id);
        if (connection)
            row += " waiting=" + std::to_string(connection->pendingOutput());
        if (connection && connection->isHeld())
            row += " held";
        reply.lines.push_back(std::move(row));
    }
    reply.text = std::to_string(reply.lines.size());
    return reply;
}

ControlReply ControlCommands::lines(const Words& words, ControlCaller&) {
    std::string error;
    Show* show = findShow(words[1], words[2], error);
    if (!show)
        return ControlReply::failure(error);
    ControlReply reply = ControlReply::success();
    reply.lines = show->board().dump();
    reply.text = std::to_string(reply.lines.size());
    return reply;
}

ControlReply ControlCommands::ring(const Words& words, ControlCaller&) {
    std::string error;
    Show* show = findLiveShow(words[1], words[2], error);
    if (!show)
        return ControlReply::failure(error);
    int line = 0;
    if (!parseNumber(words[3], line))
        return badNumber(words[3]);
    // Without the optional word the caller id is empty, which is not a failure.
    const std::string callerId = words.size() > 4 ? words[4] : std::string();
    // The caller id travels with the ring and later with the answer, select and
    // drop of the call; the answer is the largest of them.
    if (!fitsADesk(*messages::fromEvent(AnswerLine{callerId, line, 0})))
        return ControlReply::failure("the caller id is longer than a desk accepts");
    // ring() fills events but sends nothing. Without the deliver call after it, the board would
    // have changed and the desks would not know.
    LineBoard::Events events;
    if (!show->board().ring(line, callerId, events))
        return ControlReply::failure("line " + words[3] + " cannot ring now");
    m_context.server.hub().deliver(*show, events);
    return ControlReply::success();
}

ControlReply ControlCommands::hangup(const Words& words, ControlCaller&) {
    std::string error;
    Show* show = findLiveShow(words[1], words[2], error);
    if (!show)
        return ControlReply::failure(error);
    int line = 0;
    if (!parseNumber(words[3], line))
        return badNumber(words[3]);
    LineBoard::Events events;
    if (!show->board().hangup(line, events))
        return ControlReply::failure("no call on line " + words[3]);
    m_context.server.hub().deliver(*show, events);
    return ControlReply::success();
}

ControlReply ControlCommands::state(const Words& words, ControlCaller&) {
    std::string error;
    Show* show = findLiveShow(words[1], words[2], error);
    if (!show)
        return ControlReply::failure(error);
    int line = 0;
    int column = 0;
    int code = 0;
    int time = 0;
    if (!parseNumber(words[3], line) || !parseNumber(words[4], column))
        return ControlReply::failure("expected a line and a column");
    // A number is tried first and a state name second, so a code that has no name can be given
    // too.
    if (!parseNumber(words[5], code)) {
        const auto named = lineStateFromName(words[5]);
        if (!named)
            return ControlReply::failure("not a state: " + words[5]);
        // The qualifier is needed because the local variable code hides the function.
        code = hubsim::code(*named);
    }
    // TIME is the seventh word and stays 0 when it is left out.
    if (words.size() > 6 && !parseNumber(words[6], time))
        return badNumber(words[6]);
    LineBoard::Events events;
    show->board().injectState(line, column, code, time, events);
    m_context.server.hub().deliver(*show, events);
    return ControlReply::success();
}

ControlReply ControlCommands::press(const Words& words, ControlCaller&) {
    std::string error;
    Show* show = findLiveShow(words[1], words[2], error);
    if (!show)
        return ControlReply::failure(error);
    Station* station = show->findPresentStation(words[3]);
    if (!station)
        return ControlReply::failure("no station " + words[3]);
    // The station acts by itself; a desk attached to it hears of its handset.
    const Actor actor{station->attached, station->mode, nullptr};
    const std::string& button = words[4];
    // The numbers are read before the button is looked at, so a bad number is reported as such
    // whatever the button.
    std::vector<int> numbers;
    for (std::size_t i = 5; i < words.size(); ++i) {
        int value = 0;
        if (!parseNumber(words[i], value))
            return badNumber(words[i]);
        numbers.push_back(value);
    }
    const auto needs = [&](std::size_t count) {
        return numbers.size() == count;
    };
    LineBoard& board = show->board();
    LineBoard::Events events;
    if (button == "line" && needs(2))
        board.pressLine(actor, numbers[0], numbers[1], events);
    else if (button == "hold" && needs(1))
        board.pressHold(actor, numbers[0], events);
    else if (button == "drop" && needs(1))
        board.pressDrop(actor, numbers[0], events);
    else if (button == "next" && needs(0))
        board.pressNext(events);
    else if (button == "record" && needs(0))
        board.pressRecord(events);
    else if (button == "busyall" && needs(0))
        board.pressBusyAll(events);
    else if (button == "dump" && needs(1))
        board.setDelayDump(numbers[0] != 0, events);
    else
        return ControlReply::failure("usage: press HOST SHOW STATION line L C | hold C | drop C | "
                                     "next | record | busyall | dump 0/1");
    m_context.server.hub().deliver(*show, events);
    // The count shows whether the press had an effect to report: "0 notices" means the board
    // produced nothing for the desks.
    return ControlReply::success(std::to_string(events.size()) + " notices");
}

ControlReply ControlCommands::stationAdd(const Words& words, ControlCaller&) {
    std::string error;
    Show* show = findShow(words[1], words[2], error);
    if (!show)
        return ControlReply::failure(error);
    StationMode mode{};
    if (!parseMode(words[4], mode))
        return ControlReply::failure("expected producer or talent");
    // Its name goes to desks in the list of stations and in the notice that it is lost.
    const bool nameFits =
        fitsADesk(*messages::directorEntry(words[3], true, true, true)) &&
        fitsADesk(*messages::text(texttype::HBDisconnect, words[3] + std::string(1, '\0'), 0));
    if (!nameFits)
        return ControlReply::failure("the station name is longer than a desk accepts");
    // The two lookups differ for a station that the show knows but that is not present. Such a
    // name may come back even when the show already has 24, while a new name is refused. This
    // lookup has to come before addStation, because the test after it asks whether the station was
    // there beforehand.
    const Station* existing = show->findPresentStation(words[3]);
    if (!existing && show->stations().size() >= 24 && !show->findStation(words[3]))
        return ControlReply::failure("a show has at most 24 stations");
    Station& station = show->addStation(words[3], mode);
    // A station that is already there and changes mode tells its desk, as station-mode does.
    if (existing && station.attached != kNoSession)
        m_context.server.send(station.attached, *messages::mode(mode == StationMode::Talent));
    return ControlReply::success();
}

ControlReply ControlCommands::stationRemove(const Words& words, ControlCaller&) {
    std::string error;
    Show* show = findShow(words[1], words[2], error);
    if (!show)
        return ControlReply::failure(error);
    Station* station = show->findPresentStation(words[3]);
    if (!station)
        return ControlReply::failure("no station " + words[3]);
    m_context.server.hub().loseStation(*station);
    return ControlReply::success();
}

ControlReply ControlCommands::stationMode(const Words& words, ControlCaller&) {
    std::string error;
    Show* show = findShow(words[1], words[2], error);
    if (!show)
        return ControlReply::failure(error);
    Station* station = show->findPresentStation(words[3]);
    if (!station)
        return ControlReply::failure("no station " + words[3]);
    // Writes straight into the station; a bad word leaves the old mode in place.
    if (!parseMode(words[4], station->mode))
        return ControlReply::failure("expected producer or talent");
    // With no desk attached there is nobody to tell, and press reads the new mode from the station
    // itself.
    if (station->attached != kNoSession)
        m_context.server.send(station->attached,
                              *messages::mode(station->mode == StationMode::Talent));
    return ControlReply::success();
}

ControlReply ControlCommands::hostDown(const Words& words, ControlCaller&) {
    return setHostUp(m_context, words[1], false);
}

ControlReply ControlCommands::hostUp(const Words& words, ControlCaller&) {
    return setHostUp(m_context, words[1], true);
}

ControlReply ControlCommands::showActive(const Words& words, ControlCaller&) {
    std::string error;
    Show* show = findShow(words[1], words[2], error);
    if (!show)
        return ControlReply::failure(error);
    bool active = false;
    if (!parseOnOff(words[3], active))
        return ControlReply::failure("expected 0 or 1");
    show->setActive(active);
    return ControlReply::success();
}

// A change made at the host: the running show gives way to another and its desks follow.
ControlReply ControlCommands::changeShow(const Words& words, ControlCaller&) {
    Host* host = m_context.world.findHost(words[1]);
    if (!host)
        return ControlReply::failure("no host " + words[1]);
    // The new show is the last word in both forms, with or without OLDSHOW.
    Show* to = host->findShow(words.back());
    if (!to)
        return ControlReply::failure("no show " + words.back() + " on " + words[1]);
    Show* from = nullptr;
    // Four words name the old show, which then need not be active. Three leave it to be found:
    // among the host's active shows there must be exactly one besides the new one. With A and B
    // active, "change-show H C" is ambiguous and fails, while "change-show H A" takes B as the old
    // show.
    if (words.size() == 4) {
        from = host->findShow(words[2]);
        if (!from)
            return ControlReply::failure("no show " + words[2] + " on " + words[1]);
    } else {
        for (const auto& show : host->shows()) {
            if (show.get() == to || !show->isActive())
                continue;
            if (from)
                return ControlReply::failure("several shows run on " + words[1] +
                                             "; name the one to change: change-show HOST OLD NEW");
            from = show.get();
        }
        if (!from)
            return ControlReply::failure("no other show runs on " + words[1]);
    }
    // Can happen only when both names were given, because the search above skips the new show.
    if (from == to)
        return ControlReply::failure("the show would change to itself");
    m_context.server.hub().switchShow(*from, *to, nullptr);
    return ControlReply::success();
}

ControlReply ControlCommands::status(const Words& words, ControlCaller&) {
    std::vector<SessionId> targets;
    std::string error;
    if (!resolveTargets(words[1], targets, error))
        return ControlReply::failure(error);
    int number = 0;
    if (!parseNumber(words[2], number))
        return badNumber(words[2]);
    // TEXT is a single word, so one with blanks has to be quoted: status all 5 "Try later".
    return sendToDesks(targets, *messages::status(number, words[3]));
}

ControlReply ControlCommands::refuse(const Words& words, ControlCaller&) {
    const std::int32_t request = requestIdNamed(words[1]);
    // Login has id 0, so this test turns it away along with names that match no request.
    if (request <= 0)
        return ControlReply::failure("no such request: " + words[1]);
    int number = 0;
    if (!parseNumber(words[2], number))
        return badNumber(words[2]);
    m_context.server.hub().refuseNext(request, number, words[3]);
    return ControlReply::success();
}

ControlReply ControlCommands::text(const Words& words, ControlCaller&) {
    std::vector<SessionId> targets;
    std::string error;
    if (!resolveTargets(words[1], targets, error))
        return ControlReply::failure(error);
    int type = 0;
    int line = 0;
    if (!parseNumber(words[2], type) || !parseNumber(words[3], line))
        return ControlReply::failure("expected a text type and a line");
    // The text is sent with a closing zero byte, which stationAdd counts too when it measures a
    // name.
    const std::string bytes = words[4] + std::string(1, '\0');
    return sendToDesks(targets, *messages::text(type, bytes, line));
}

ControlReply ControlCommands::send(const Words& words, ControlCaller&) {
    std::vector<SessionId> targets;
    std::string error;
    if (!resolveTargets(words[1], targets, error))
        return ControlReply::failure(error);
    // Reading starts at the third word, the message id, and the fields follow it. The message is
    // null on failure, and error then says why.
    BuiltMessage built = buildMessage(words, 2);
    if (!built.message)
        return ControlReply::failure(built.error);
    return sendToDesks(targets, *built.message);
}

// The common end of status, text and send. The size is checked once for the whole list, so an
// oversized message goes to nobody. The count in the reply is of targets, not of deliveries:
// sendToMany skips an id without a connection, and an empty list still succeeds with "0 sessions".
ControlReply ControlCommands::sendToDesks(const std::vector<SessionId>& targets,
                                          const linkctl::CMsg2& message) {
    if (!fitsADesk(message))
        return ControlReply::failure("the message is larger than a desk accepts");
    m_context.server.sendToMany(targets, message);
    return ControlReply::success(std::to_string(targets.size()) + " sessions");
}

ControlReply ControlCommands::rawFrame(const Words& words, ControlCaller&) {
    SessionId id = kNoSession;
    if (!parseSession(words[1], id))
        return ControlReply::failure("not a session: " + words[1]);
    // The words are joined before parsing, so the bytes may be grouped freely: "00 0a ff" and
    // "000aff" are the same three bytes. There is no fitsADesk check on this path, because frames
    // that a desk does not accept are allowed here.
    std::string hex;
    for (std::size_t i = 2; i < words.size(); ++i)
        hex += words[i];
    std::vector<std::uint8_t> bytes;
    if (!parseHex(hex, bytes))
        return ControlReply::failure("not hex bytes");
    if (!m_context.server.sendRaw(id, bytes))
        return ControlReply::failure("no session " + words[1]);
    return ControlReply::success(std::to_string(bytes.size()) + " bytes");
}

ControlReply ControlCommands::badFrame(const Words& words, ControlCaller&) {
    SessionId id = kNoSession;
    if (!parseSession(words[1], id))
        return ControlReply::failure("not a session: " + words[1]);
    // Qualified, because inside the class the bare name means this member function. An empty
    // result stands for a kind it does not know.
    const auto bytes = hubsim::badFrame(words[2]);
    if (bytes.empty())
        return ControlReply::failure("expected oversize, badcheck, trailing or emptypayload");
    if (!m_context.server.sendRaw(id, bytes))
        return ControlReply::failure("no session " + words[1]);
    return ControlReply::success(std::to_string(bytes.size()) + " bytes");
}

ControlReply ControlCommands::freeze(const Words& words, ControlCaller&) {
    bool on = false;
    if (!parseOnOff(words[1], on))
        return ControlReply::failure("expected on or off");
    // Stops accepting, reading and writing for the desks until it is turned off; repeating the
    // current setting does nothing.
    m_context.server.setFrozen(on);
    return ControlReply::success();
}

ControlReply ControlCommands::stall(const Words& words, ControlCaller&) {
    bool on = false;
    if (!parseOnOff(words[1], on))
        return ControlReply::failure("expected on or off");
    // Stops only the reading. Output still goes out and new desks are still accepted, which is the
    // difference from freeze.
    m_context.server.setStalled(on);
    return ControlReply::success();
}

ControlReply ControlCommands::kill(const Words& words, ControlCaller&) {
    if (words.size() == 1 || words[1] == "all") {
        // Counted first, since no connections are left after killAll.
        const std::size_t count = m_context.server.connectionCount();
        m_context.server.killAll("killed from the control port");
        return ControlReply::success(std::to_string(count) + " sessions");
    }
    SessionId id = kNoSession;
    if (!parseSession(words[1], id))
        return ControlReply::failure("not a session: " + words[1]);
    if (!m_context.server.kill(id, "killed from the control port"))
        return ControlReply::failure("no session " + words[1]);
    return ControlReply::success("1 sessions");
}

ControlReply ControlCommands::trace(const Words& words, ControlCaller& caller) {
    bool on = false;
    if (!parseOnOff(words[1], on))
        return ControlReply::failure("expected on or off");
    // A subscription of 0 means the caller has none. Testing it keeps a second "trace on" from
    // subscribing twice, which would double the lines and lose the id of the first subscription.
    if (on && caller.traceSubscription == 0) {
        // Copied into the callback, which outlives this call and must not refer to caller.
        auto write = caller.write;
        caller.traceSubscription = m_context.tracer.subscribe(
            [write](const std::string& line) { write("TRACE " + line); });
    } else if (!on && caller.traceSubscription != 0) {
        m_context.tracer.unsubscribe(caller.traceSubscription);
        caller.traceSubscription = 0;
    }
    return ControlReply::success();
}

ControlReply ControlCommands::advance(const Words& words, ControlCaller&) {
    if (!m_context.manualClock)
        return ControlReply::failure("the clock is the system's; start with --manual-clock");
    char* end = nullptr;
    const double seconds = std::strtod(words[1].c_str(), &end);
    // Refuses a text with no number, one with something after it, and a negative one. The
    // comparison is a negated >= so that NaN, for which >= is false, is refused too.
    if (end == words[1].c_str() || *end != '\0' || !(seconds >= 0))
        return badNumber(words[1]);
    // Fractions are rounded to the millisecond: "1.5" moves the clock by 1500 ms and "0.0004" by
    // none.
    m_context.manualClock->advance(
        std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000))));
    // A manual clock gives the event loop no time to wake at, so due timers are run here. Their
    // callbacks have finished before the reply is returned.
    m_context.timers.runDue();
    return ControlReply::success(std::to_string(m_context.manualClock->now().count()) + " ms");
}

ControlReply ControlCommands::quit(const Words&, ControlCaller&) {
    m_context.loop.stop();
    return ControlReply::success("bye");
}

ControlReply ControlCommands::helpCommand(const Words&, ControlCaller&) {
    ControlReply reply = ControlReply::success();
    reply.lines = help();
    reply.text = std::to_string(reply.lines.size());
    return reply;
}

// For the commands that act on the lines of a show: ring, hangup, state and press. Listing the
// lines, managing stations and setting the active flag use findShow instead and so work while the
// host is down.
Show* ControlCommands::findLiveShow(const std::string& host, const std::string& show,
                                    std::string& error) const {
    Show* found = findShow(host, show, error);
    if (found && !found->host().isUp()) {
        error = "host " + host + " is down";
        return nullptr;
    }
    return found;
}

Show* ControlCommands::findShow(const std::string& host, const std::string& show,
                                std::string& error) const {
    Show* found = m_context.world.findShow(host, show);
    if (!found)
        error = "no show " + show + " on host " + host;
    return found;
}

// Expects an empty list, since some forms append and another assigns. "all" takes the sessions
// that have logged in, whereas a session named by itself need not have. A show without members
// gives an empty list and still counts as found.
bool ControlCommands::resolveTargets(const std::string& target, std::vector<SessionId>& sessions,
                                     std::string& error) {
    Hub& hub = m_context.server.hub();
    if (target == "all") {
        for (const auto& [id, session] : hub.sessions()) {
            if (session.loggedIn)
                sessions.push_back(id);
        }
        return true;
    }
    // Split at the first colon, so a show name may hold one but a host name may not: "H:A:B" is
    // show "A:B" on host "H".
    const auto colon = target.find(':');
    if (colon != std::string::npos) {
        Show* show = findShow(target.substr(0, colon), target.substr(colon + 1), error);
        if (!show)
            return false;
        sessions = show->members();
        return true;
    }
    SessionId id = kNoSession;
    if (!parseSession(target, id) || !hub.findSession(id)) {
        error = "no session " + target;
        return false;
    }
    sessions.push_back(id);
    return true;
}

} // namespace hubsim
