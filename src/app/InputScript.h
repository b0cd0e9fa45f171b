#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"

namespace skew {

// One scripted input event, at a frame counted from the first frame of play.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Down2, Move2, Up2, Key, Hold, Click };
    long frame = 0;
    Kind kind = Kind::Down;
    Vec2 world;          // down, move (world units)
    bool hasPosition = false;
    Key key = Key::Unknown;  // key, hold
    long holdFrames = 0;     // hold
    std::string object;      // click: the scene-object name of a UI button
};

// The text of a script, one event per line; '#' starts a comment. Returns nothing on the
// first line that does not parse, with `error` naming the line and the problem.
std::optional<std::vector<ScriptEvent>> ParseInputScript(const std::string& text, std::string& error);

// Feeds a parsed script into the engine's input, frame by frame, as the first input back end.
class ScriptedInput : public EngineSystem {
public:
    explicit ScriptedInput(std::vector<ScriptEvent> events);
    // Frame 0 of the script is the engine frame given.
    void Restart(long engineFrame) { m_firstFrame = engineFrame; }
    // Another script in place of this one, its frame 0 the engine frame given; keys the old one
    // still holds are let go at once.
    void Replace(std::vector<ScriptEvent> events, long engineFrame);
    void PollInput(Engine& engine) override;

private:
    std::vector<ScriptEvent> m_events;
    std::vector<std::pair<long, Key>> m_releases;  // held keys, released at their frame
    size_t m_next = 0;
    long m_firstFrame = 1;
    Vec2 m_pointer;
    Vec2 m_second;
};

}  // namespace skew
