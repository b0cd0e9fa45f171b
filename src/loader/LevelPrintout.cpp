// Reading back what the level printout wrote.
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "loader/LevelLoader.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "registry/BlockStorage.h"
#include "platform/Log.h"
#include "platform/NumberText.h"

namespace skew {
namespace {

constexpr std::string_view kCall = "cloneBodyNormalized2(";
constexpr std::string_view kEnd = ");";

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The id and the six reals of one call; false when the line is not exactly such a call.
bool ReadCall(std::string_view line, int& id, std::array<double, 6>& values) {
    if (!line.starts_with(kCall) || !line.ends_with(kEnd)) return false;
    line = line.substr(kCall.size(), line.size() - kCall.size() - kEnd.size());
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        parts.push_back(Trimmed(
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 7) return false;
    const auto [end, error] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), id);
    if (error != std::errc() || end != parts[0].data() + parts[0].size() || parts[0].empty()) return false;
    for (size_t i = 0; i < 6; ++i)
        if (!ParseReal(parts[i + 1], values[i]) || !std::isfinite(values[i])) return false;
    return true;
}

}  // namespace

void LevelLoader::ReadPrintout(const std::string& printout) {
    struct Call {
        int id;
        std::array<double, 6> values;  // radius, angle, width, height, x, y
        size_t lineNumber;
    };
    // A printout that does not read whole, or holds what no text could, builds nothing: half a layout
    // would pass for the level, and a value out of range can abort the physics or cost minutes.
    const auto refuse = [this](size_t lineNumber, const std::string& why) {
        m_failed = true;
        Log("LevelLoader(): printout line " + std::to_string(lineNumber) + " " + why + "; nothing is built");
    };
    const WorldLimits limits = PrintoutLimits();
    std::vector<Call> calls;
    size_t lineNumber = 0;
    for (size_t start = 0; start < printout.size();) {
        const size_t end = printout.find('\n', start);
        const std::string_view line = Trimmed(std::string_view(printout).substr(
            start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? printout.size() : end + 1;
        ++lineNumber;
        if (line.empty() || line.starts_with("//")) continue;
        Call call{.lineNumber = lineNumber};
        if (!ReadCall(line, call.id, call.values)) {
            refuse(lineNumber, "is not a cloneBodyNormalized2 call: " + std::string(line.substr(0, 80)));
            return;
        }
        if (calls.size() == static_cast<size_t>(kMaxBodies)) {
            refuse(lineNumber, "is past " + std::to_string(kMaxBodies) + " bodies");
            return;
        }
        const auto& [radius, angle, width, height, x, y] = call.values;
        const char* outOfRange = nullptr;
        if (radius < 0 || radius > limits.radius) outOfRange = "radius";
        else if (std::abs(width) > limits.size || std::abs(height) > limits.size) outOfRange = "size";
        else if (std::abs(x) > limits.coordinate || std::abs(y) > limits.coordinate) outOfRange = "position";
        else if (std::abs(angle) > limits.angle) outOfRange = "angle";
        if (outOfRange) {
            refuse(lineNumber, "has a " + std::string(outOfRange) + " out of range: " +
                                   std::string(line.substr(0, 80)));
            return;
        }
        calls.push_back(call);
    }
    std::vector<GameObject*> made;
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (IsFull()) {
            // The text form leaves the rest out at this point; a printout is taken whole or not at all.
            refuse(it->lineNumber, "is past " + std::to_string(kMaxShapes) + " physics shapes or " +
                                       std::to_string(static_cast<int>(kMaxArea)) + " square units of blocks");
            const Ref<BlockStorage> storage = BlockStorage::GetInstance();
            for (GameObject* object : made) storage->GetScene().DestroyImmediate(*object);
            return;
        }
        const auto& [radius, angle, width, height, x, y] = it->values;
        if (b2Body* body = CloneBody(it->id, radius, angle, width, height, x, y)) made.push_back(&body->Object());
    }
}

}  // namespace skew
