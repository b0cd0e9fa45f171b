/*
 * Reads a text of timed input events and plays them into the engine's Input. ParseInputScript
 * checks each line in full and returns the events sorted by frame, which is the order
 * ScriptedInput relies on. PollInput then moves one index forward through them, playing those
 * whose frame has come, and keeps a separate list of pressed keys that still have to be let go.
 * Script frames are engine frames less m_firstFrame, so Restart and Replace can move the script's
 * frame 0.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "platform/Camera.h"
#include "platform/NumberText.h"

namespace skew {
namespace {

// The finiteness test keeps infinities and NaN out of the coordinates.
bool ParseNumber(const std::string& token, float& out) {
    return ParseReal(token, out) && std::isfinite(out);
}

// The number is written straight into out, which may therefore have changed even when the result
// is false; callers drop the event in that case.
bool ParseCount(const std::string& token, long& out) {
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && end == token.data() + token.size() && out >= 0;
}

std::vector<std::string> Split(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> tokens;
    for (std::string token; stream >> token;) tokens.push_back(token);
    return tokens;
}

}  // namespace

std::optional<std::vector<ScriptEvent>> ParseInputScript(const std::string& text, std::string& error) {
    using Kind = ScriptEvent::Kind;
    const std::map<std::string, Kind> kinds{{"down", Kind::Down}, {"move", Kind::Move},   {"up", Kind::Up},
                                            {"down2", Kind::Down2}, {"move2", Kind::Move2}, {"up2", Kind::Up2},
                                            {"key", Kind::Key},   {"hold", Kind::Hold},   {"click", Kind::Click}};
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // Comments are cut off before anything else is read, so an object name after "click"
        // cannot contain '#'.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> tokens = Split(line);
        if (tokens.empty()) continue;
        // Returning nullopt lets each check report and leave in one statement. Blank and comment
        // lines are counted too, so the number matches the line in the script.
        auto fail = [&](const std::string& problem) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        };
        ScriptEvent event;
        if (!ParseCount(tokens[0], event.frame)) return fail("expected a frame number, got '" + tokens[0] + "'");
        if (tokens.size() < 2) return fail("missing the event after the frame number");
        auto kind = kinds.find(tokens[1]);
        if (kind == kinds.end()) return fail("unknown event '" + tokens[1] + "'");
        event.kind = kind->second;
        // The frame and the event name are not arguments; both are known to be present here, so
        // the subtraction cannot wrap.
        const size_t arguments = tokens.size() - 2;
        switch (event.kind) {
            case Kind::Down:
            case Kind::Move:
            case Kind::Down2:
            case Kind::Move2:
                if (arguments != 2) return fail(tokens[1] + " needs x and y in world units");
                if (!ParseNumber(tokens[2], event.world.x) || !ParseNumber(tokens[3], event.world.y))
                    return fail("coordinates must be numbers: '" + tokens[2] + " " + tokens[3] + "'");
                event.hasPosition = true;
                break;
            case Kind::Up:
            case Kind::Up2:
                // A release may name its place or leave it out. Without one, hasPosition stays
                // false and PollInput releases at the pointer's last position.
                if (arguments == 2) {
                    if (!ParseNumber(tokens[2], event.world.x) || !ParseNumber(tokens[3], event.world.y))
                        return fail("coordinates must be numbers: '" + tokens[2] + " " + tokens[3] + "'");
                    event.hasPosition = true;
                } else if (arguments != 0) {
                    return fail(tokens[1] + " takes no argument or x and y");
                }
                break;
            case Kind::Key:
            case Kind::Hold:
                // The count is checked before tokens[2] and tokens[3] are read, since a key event
                // has no tokens[3].
                if (arguments != (event.kind == Kind::Key ? 1u : 2u))
                    return fail(event.kind == Kind::Key ? "key needs one key name" : "hold needs a key name and a frame count");
                event.key = KeyFromName(tokens[2]);
                if (event.key == Key::Unknown) return fail("unknown key '" + tokens[2] + "'");
                if (event.kind == Kind::Hold && (!ParseCount(tokens[3], event.holdFrames) || event.holdFrames == 0))
                    return fail("hold needs a positive frame count, got '" + tokens[3] + "'");
                // The key is let go at frame + count, which must still be a frame number.
                if (event.kind == Kind::Hold && event.holdFrames > std::numeric_limits<long>::max() - event.frame)
                    return fail("hold count " + tokens[3] + " passes the largest frame number");
                break;
            case Kind::Click: {
                if (arguments == 0) return fail("click needs the name of a scene object");
                // The name is the rest of the line: object names may hold blanks.
                const size_t start = line.find(tokens[2], line.find(tokens[1]) + tokens[1].size());
                // The search for the name starts behind the word "click", so "30 click Play
                // Button" gives "Play Button", with the blanks inside it kept as written. The trim
                // below removes trailing blanks and the carriage return of a Windows line ending.
                std::string name = line.substr(start);
                name.erase(name.find_last_not_of(" \t\r") + 1);
                event.object = name;
                break;
            }
        }
        events.push_back(std::move(event));
    }
    // Lines may be written in any frame order. The sort has to be stable so that events of one
    // frame, such as a down and an up, still play in the order of their lines.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

ScriptedInput::ScriptedInput(std::vector<ScriptEvent> events) : m_events(std::move(events)) {}

void ScriptedInput::Replace(std::vector<ScriptEvent> events, long engineFrame) {
    // Dropping the pending releases without this would leave the old script's keys pressed, as
    // nothing else here lets them go. With no engine there is no Input to tell.
    if (Engine::Exists()) {
        for (const auto& [frame, key] : m_releases) Engine::Get().GetInput().KeyRelease(key);
    }
    m_releases.clear();
    m_events = std::move(events);
    m_next = 0;
    m_firstFrame = engineFrame;
}

void ScriptedInput::PollInput(Engine& engine) {
    Input& input = engine.GetInput();
    const long frame = Time::FrameCount() - m_firstFrame;
    // Releases come before the new events: a key due for release at frame 11 and pressed again at
    // frame 11 is let go first and ends up down.
    for (auto it = m_releases.begin(); it != m_releases.end();) {
        if (it->first <= frame) {
            input.KeyRelease(it->second);
            it = m_releases.erase(it);
        } else {
            ++it;
        }
    }
    using Kind = ScriptEvent::Kind;
    // The test is "at or before", so events of skipped frames are caught up in order rather than
    // lost. Before m_firstFrame the script frame is negative and nothing plays.
    for (; m_next < m_events.size() && m_events[m_next].frame <= frame; ++m_next) {
        const ScriptEvent& event = m_events[m_next];
        // World positions are converted when the event plays, not when it is parsed, so they
        // follow the camera as it is in that frame.
        const Vec2 screen = Camera::WorldToScreen(event.world);
        switch (event.kind) {
            case Kind::Down: input.TouchDown(0, m_pointer = screen); break;
            case Kind::Move: input.TouchMove(0, m_pointer = screen); break;
            case Kind::Up: input.TouchUp(0, event.hasPosition ? (m_pointer = screen) : m_pointer); break;
            case Kind::Down2: input.TouchDown(1, m_second = screen); break;
            case Kind::Move2: input.TouchMove(1, m_second = screen); break;
            case Kind::Up2: input.TouchUp(1, event.hasPosition ? (m_second = screen) : m_second); break;
            case Kind::Key:
                input.KeyPress(event.key);
                // A key press lasts one frame. If the event is played late, its release may
                // already be due, but it waits for the next poll because the release loop has run.
                m_releases.emplace_back(event.frame + 1, event.key);
                break;
            case Kind::Hold:
                input.KeyPress(event.key);
                // A hold of 5 that starts at frame 10 is let go in the poll of frame 15.
                m_releases.emplace_back(event.frame + event.holdFrames, event.key);
                break;
            case Kind::Click: input.scriptedClicks.push_back(event.object); break;
        }
    }
}

}  // namespace skew
