#pragma once
#include <string>

#include "catalogue/Game.h"

namespace skew {

class LevelTextReader;
class b2Body;

// Turns one level text into the bodies of the level, each a child of the block registry's
// object, in the order of its entries. The dialect follows the game the caller names; the game and
// level index also go into the log lines, and every block made is told its game.
// A text that breaks the grammar gets one log line; parsing stops there and the bodies made so
// far stay.
// Also the body catalogue: CloneBody makes the body of a body id from its template.
// A text that begins with "//" is read as a printout of edit mode instead (one
// "cloneBodyNormalized2(...)" line per body, in world units), so that a printed layout can be
// played and edited again.
class LevelLoader {
public:
    float m_textToWorld = 0.2975f;
    float m_worldScale = 1.42f;
    float m_entryForce = 0;

    // What a level may cost, for a level from outside: entries past any of these bounds are left out
    // with one log line. The largest shipped level has 53 bodies, 59 physics shapes and 46 square world
    // units of sized blocks. A pile of bodies in one spot costs the physics about the cube of its
    // shapes each step, and a block breaking into particles costs in proportion to its area; at these
    // bounds any accepted text plays 120 frames in a few seconds (bench/outside_level_bench.cpp).
    static constexpr int kMaxBodies = 150;
    static constexpr int kMaxShapes = 200;
    static constexpr double kMaxArea = 2000;  // boxes and circles of a given size, in square world units
    // Sizes and scales past this many text units (the largest real one is about 300) are left out with
    // one log line: a block that large costs seconds when it breaks into particles.
    static constexpr float kMaxSize = 1000;

    // The bounds of a printout's values in world units: the images of the largest values a text may
    // hold (kMaxSize for a size, the reader's largest real for a position or an angle), so that a
    // layout from outside costs the same in either form. Radii are never negative.
    struct WorldLimits {
        double radius;      // of a circle
        double size;        // a width or a height
        double coordinate;  // x or y
        double angle;       // in degrees
    };
    WorldLimits PrintoutLimits() const;

    explicit LevelLoader(const std::string& levelData, Game game = Game::Skewpoise1, int levelID = 0);

    // Half-converted text values (as the parser produces them) to world units, then CloneBody.
    b2Body* CloneTextBody(int id, double scale, double angle, double width, double height, double x,
                          double y);
    // World units, angle in degrees. The new body's record, or none for an id without a body.
    b2Body* CloneBody(int id, double scale, double angle, double width, double height, double x,
                      double y);
    void ClearLevel();
    // The text broke the grammar (or held no entries), was cut at the bounds above, or is a printout
    // that was refused: what was built is not the level it names.
    bool Failed() const { return m_failed; }

    Game GetGame() const { return m_game; }

private:
    Game m_game;
    int m_levelID;

    // A body's values in world units, as CloneBody takes them.
    struct WorldValues {
        double scale, angle, width, height, x, y;
    };
    WorldValues TextToWorld(int id, double scale, double angle, double width, double height, double x,
                            double y) const;

    // What the current game changes in the grammar.
    struct Dialect {
        bool hasCounts;  // only Skewpoise3 texts carry a count after each id
        float yoff;      // added to every text Y
    };

    // One entry, its id included; its body is created only when the whole entry could be read.
    // False for a marker or a skipped entry, true for an entry that describes a body.
    bool ParseEntry(LevelTextReader& text, const Dialect& dialect);
    // The optional "SPEED" V of a cart or a body of fixed or scaled size.
    void ReadSpeed(LevelTextReader& text);
    // Creates the bodies of a printout, last line first, so that the registry holds them in the
    // order they were printed from.
    void ReadPrintout(const std::string& printout);
    b2Body* InstantiateTemplate(int templateNumber, double angle, double x, double y, int id);

    // Whether the bodies made so far have reached a bound of kMaxShapes or kMaxArea.
    bool IsFull() const { return m_shapes >= kMaxShapes || m_area >= kMaxArea; }

    int m_shapes = 0;     // physics shapes of the bodies made so far
    double m_area = 0;    // and the area of those of a given size
    bool m_failed = false;
};

}  // namespace skew
