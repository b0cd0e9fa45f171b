#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

// The catalogue of the three games and the player's stored progress. Everything is class-level:
// the catalogue's tables never change, and the progress lives in the engine's key-value store
// (KeyValueStore::Default(); without one it reads as empty and keeps nothing). The store is flushed
// whenever progress is made that a crash must not take: a level's end, a pack opening, a reset; and
// by the one instance in the scene when the application is paused or quits.
//
// Level index i lies in level pack i / 3.
class LevelDataManager : public Component {
public:
    // Level texts: entry i is the text of level index i; after the last level three more entries
    // repeat level 0, so asking one past the last level yields the first. Filled from the embedded
    // level files as the program starts, before any lookup.
    static const std::array<const char*, 63> s_levelTextsSP1;
    static const std::array<const char*, 48> s_levelTextsSP2;
    static const std::array<const char*, 48> s_levelTextsSP3;

    // Entry p: the game's point total that opens level pack p. The entry after the last pack is
    // what moving on from the last level to the end screen needs.
    static constexpr std::array<std::int32_t, 21> s_unlockLimitsSP1 = {
        0,   50,   111,  172,  249,  349,  444,  525,  650,  728, 827,
        897, 1010, 1113, 1241, 1354, 1497, 1601, 1727, 1830, 1902};
    static constexpr std::array<std::int32_t, 16> s_unlockLimitsSP2 = {
        0, 41, 99, 234, 326, 417, 531, 642, 783, 918, 1103, 1269, 1476, 1658, 1812, 1906};
    static constexpr std::array<std::int32_t, 16> s_unlockLimitsSP3 = {
        0, 51, 100, 160, 246, 331, 421, 543, 759, 917, 1012, 1143, 1242, 1401, 1541, 1649};

    // While set, every pack of the game is open for the rest of the run; never stored.
    static inline bool s_allUnlockedSP1 = false;
    static inline bool s_allUnlockedSP2 = false;
    static inline bool s_allUnlockedSP3 = false;

    // Catalogue. A game outside the three gives the neutral value (none, 666, "?", 0) with one log
    // line, except from GetLevelPackUnlockLimit, which stays quiet; a level or pack outside the
    // game's table logs one line and gives none or 0.
    static const char* GetLevelData(Game game, int level);
    static int GetLevelsMax(Game game);
    static std::string GetGameID(Game game);
    static int GetLevelPackUnlockLimit(Game game, int pack);
    static Ref<LevelDataManager> GetInstance();

    // Progress, stored under "LevelPoints-<id>-<level>" and "PerfectStrike-<id>-<level>".
    static int GetLevelPoints(Game game, int level);  // clamped to 0..2^31-1
    static void SetLevelPoints(Game game, int level, int points);  // keeps the best only
    static int GetLevelPointsTotal(Game game);  // saturates at 2^31-1
    static bool GetLevelPerfectStrike(Game game, int level);
    static void SetLevelPerfectStrike(Game game, int level);
    static bool IsLevelPackLocked(Game game, int pack);
    static bool IsLevelLocked(Game game, int level);
    static int GetPointsNeededToUnlockNextLevelPack(Game game);  // -1 when no pack is left to open
    static void UnlockAll();
    static void Reset();  // deletes the keys of every entry of the text tables and flushes; the flags stay
    // Writes the progress to persistent storage now (a commit of a few keys; see the store bench).
    static void Flush();

    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    static bool IsAllUnlocked(Game game);

    static inline Ref<LevelDataManager> s_instance;
};

}  // namespace skew
