#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace skew::test {

// Level texts in world units for the first game: the inverse of the loader's conversion, so a
// scenario can say where its blocks stand.
namespace text {
double X(double worldX);
double Y(double worldY);
double Size(double worldSize);      // a box's width or height
double Scale(double worldRadius);   // a scaled circle's scale value
double Angle(double worldDegrees);  // radians, counted the other way
}  // namespace text

// Builds a first-game level text from entries written in world units.
class LevelText {
public:
    LevelText& Box(int id, Vec2 at, Vec2 size, double degrees = 0);              // 28, 96, 98
    LevelText& GravityBox(Vec2 at, Vec2 size, double degrees, double force);     // 82
    LevelText& Cart(int id, Vec2 at, Vec2 size, double speed);                  // 83 to 86
    LevelText& Fixed(int id, Vec2 at, double degrees = 0, std::optional<double> speed = {});
    LevelText& Scaled(int id, double radius, Vec2 at, double degrees = 0, std::optional<double> speed = {});
    std::string Text() const { return m_text + " 1000 1.5"; }

private:
    LevelText& Add(const std::vector<double>& values, const std::string& tail = "");
    std::string m_text = "20 0 0 1001 0";
};

struct SummaryBlock {
    std::string name;
    int id = 0;
    Vec2 at;
    float angle = 0;
    int points = 0;
    std::string bodyType;
};

struct LevelRun {
    int status = -1;
    std::string out;
    int points = 0;
    bool perfectStrike = false;
    std::vector<SummaryBlock> blocks;

    std::vector<SummaryBlock> WithId(int id) const;
};

// Plays the level text headless for that many frames with the scripted input, through the game
// program itself, and reads its summary.
LevelRun RunLevel(const std::string& levelText, const std::string& script, int frames);

}  // namespace skew::test
