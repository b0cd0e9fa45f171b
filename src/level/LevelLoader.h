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

    // Entries past this many bodies are left out with one log line.
    static constexpr int kMaxBodies = 1000;
    // Sizes and scales past this many text units (the largest real one is about 300) are left out with
    // one log line: a block that large costs seconds when it breaks into particles.
    static constexpr float kMaxSize = 1000;

    explicit LevelLoader(const std::string& levelData, Game game = Game::Skewpoise1, int levelID = 0);

    // Half-converted text values (as the parser produces them) to world units, then CloneBody.
    b2Body* CloneTextBody(int id, double scale, double angle, double width, double height, double x,
                          double y);
    // World units, angle in degrees. The new body's record, or none for an id without a body.
    b2Body* CloneBody(int id, double scale, double angle, double width, double height, double x,
                      double y);
    void ClearLevel();

    Game GetGame() const { return m_game; }

private:
    Game m_game;
    int m_levelID;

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
};

}  // namespace skew
