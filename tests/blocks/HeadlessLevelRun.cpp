/*
 * Turns scenes given in world units into level text, runs the game program on it and parses the
 * summary it prints. The builder converts each entry as it is added and appends it to one string
 * that begins with a fixed header; Text() adds the closing numbers. RunLevel writes that string to
 * a scratch directory, runs the program and hands the captured output to ReadSummary, which fills
 * the result by plain text search.
 */
#include "HeadlessLevelRun.h"

#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "helpers/EndpointProcess.h"
#include "helpers/ScratchDir.h"

namespace skew::test {

namespace text {
namespace {
// World units per text unit, about 0.3696, so X(3.696) is about 10. These factors mirror the
// loader's arithmetic and must change together with it.
constexpr double kXPerText = 0.875 * 0.2975 * 1.42;
constexpr double kSizePerText = 1.42 * 0.995 * 0.875 / 33.5;
constexpr double kRadiusPerScale = 0.96 * 1.42 * 0.92 * 0.875 / (20 * 3.03);
constexpr double kFirstGameOffset = 1;
}  // namespace

double X(double worldX) { return worldX / kXPerText; }
double Y(double worldY) {
    // The text value falls as the world height rises: 0 gives about -0.09, and 1.42 gives v = 1
    // and about -3.93. Above 2.85 the 0.2 comes off first: 4.26 gives v = 3, then 2.8, and about
    // -10.84.
    double v = worldY / 1.42;
    if (v > 2.85) v -= 0.2;  // the loader raises the highest entries
    return (0.8 - v / 0.2975) / 0.875 - kFirstGameOffset;
}
double Size(double worldSize) { return worldSize / kSizePerText; }
double Scale(double worldRadius) { return worldRadius / kRadiusPerScale; }
double Angle(double worldDegrees) { return -worldDegrees * std::numbers::pi / 180; }
}  // namespace text

LevelText& LevelText::Add(const std::vector<double>& values, const std::string& tail) {
    std::ostringstream out;
    // Seventeen significant digits let a double be printed and read back unchanged.
    out.precision(17);
    for (size_t i = 0; i < values.size(); ++i) out << ' ' << (i == 0 ? static_cast<long>(values[i]) : values[i]);
    m_text += out.str() + tail;
    return *this;
}

namespace {
std::string Speed(std::optional<double> speed) {
    // No speed leaves the SPEED word out altogether, which is not the same as writing a speed of
    // 0.
    if (!speed) return "";
    std::ostringstream out;
    out.precision(17);
    out << " SPEED " << *speed;
    return out.str();
}
}  // namespace

LevelText& LevelText::Box(int id, Vec2 at, Vec2 size, double degrees) {
    return Add({double(id), text::X(at.x), text::Y(at.y), text::Size(size.x), text::Size(size.y), text::Angle(degrees)});
}
LevelText& LevelText::GravityBox(Vec2 at, Vec2 size, double degrees, double force) {
    return Add({82, text::X(at.x), text::Y(at.y), text::Size(size.x), text::Size(size.y), text::Angle(degrees), force});
}
LevelText& LevelText::Cart(int id, Vec2 at, Vec2 size, double speed) {
    return Add({double(id), text::X(at.x), text::Y(at.y), text::Size(size.x), text::Size(size.y), 0},
               Speed(speed));
}
LevelText& LevelText::Fixed(int id, Vec2 at, double degrees, std::optional<double> speed) {
    return Add({double(id), text::X(at.x), text::Y(at.y), text::Angle(degrees)}, Speed(speed));
}
LevelText& LevelText::Scaled(int id, double radius, Vec2 at, double degrees, std::optional<double> speed) {
    // Here the scale comes before the position; the other entries put the position right after the
    // id.
    return Add({double(id), text::Scale(radius), text::X(at.x), text::Y(at.y), text::Angle(degrees)}, Speed(speed));
}

std::vector<SummaryBlock> LevelRun::WithId(int id) const {
    std::vector<SummaryBlock> found;
    for (const SummaryBlock& block : blocks)
        if (block.id == id) found.push_back(block);
    return found;
}

namespace {

// The value after "key": in text, from position from on; npos-safe.
std::string ValueAfter(const std::string& text, const std::string& key, size_t from = 0, size_t to = std::string::npos) {
    const size_t at = text.find("\"" + key + "\":", from);
    // A match at or beyond the limit belongs to the next block. The empty result then reads as 0
    // through atoi and strtof.
    if (at == std::string::npos || at >= to) return "";
    // Skips the key, its two quotes and the colon: for the key id that is 2 + 3 = 5 characters.
    size_t begin = at + key.size() + 3;
    if (text[begin] == '"') {
        ++begin;
        return text.substr(begin, text.find('"', begin) - begin);
    }
    const size_t end = text.find_first_of(",}]", begin);
    return text.substr(begin, end - begin);
}

void ReadSummary(LevelRun& run) {
    const std::string& s = run.out;
    const size_t blocksAt = s.find("\"blocks\":[");
    // Blocks have a points key too, so the totals are looked up in the text before the array.
    // Without an array the position is npos and the head is the whole output.
    const std::string head = s.substr(0, blocksAt);
    run.points = std::atoi(ValueAfter(head, "points").c_str());
    run.perfectStrike = ValueAfter(head, "perfectStrike") == "true";
    if (blocksAt == std::string::npos) return;
    for (size_t at = s.find("{\"name\":", blocksAt); at != std::string::npos;) {
        // The start of the next block bounds the lookups in this one. For the last block it is
        // npos, which lifts the bound and ends the loop.
        const size_t next = s.find("{\"name\":", at + 1);
        SummaryBlock block;
        block.name = ValueAfter(s, "name", at, next);
        block.id = std::atoi(ValueAfter(s, "id", at, next).c_str());
        block.at = {std::strtof(ValueAfter(s, "x", at, next).c_str(), nullptr),
                    std::strtof(ValueAfter(s, "y", at, next).c_str(), nullptr)};
        block.angle = std::strtof(ValueAfter(s, "angle", at, next).c_str(), nullptr);
        block.points = std::atoi(ValueAfter(s, "points", at, next).c_str());
        block.bodyType = ValueAfter(s, "bodyType", at, next);
        run.blocks.push_back(block);
        at = next;
    }
}

}  // namespace

LevelRun RunLevel(const std::string& levelText, const std::string& script, int frames) {
    ScratchDir scratch;
    const auto level = scratch.WriteFile("level.txt", levelText);
    std::string command = std::string(SKEW_BINARY) + " --headless --summary --frames " + std::to_string(frames) +
                          " --level-file " + level.string() + " --data-dir " + (scratch / "data").string();
    if (!script.empty()) command += " --script " + scratch.WriteFile("input.txt", script).string();
    command += " 2>/dev/null";
    const RunResult result = RunCommand(command);
    LevelRun run{.status = result.status, .out = result.out};
    // Parsing happens whatever the status. Empty output leaves zero points and no blocks, so a
    // caller has to look at the status to tell a failed run from an empty level.
    ReadSummary(run);
    return run;
}

}  // namespace skew::test
