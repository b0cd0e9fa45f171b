#include "catalogue/LevelDataManager.h"

#include <algorithm>
#include <limits>
#include <span>
#include <utility>

#include "catalogue/EmbeddedLevelTexts.h"
#include "platform/Log.h"
#include "platform/store/KeyValueStore.h"

namespace skew {
namespace {

// The game's lines, then level 0 again until the table is full. A short level file leaves empty
// texts rather than holes.
template <size_t N>
std::array<const char*, N> TableOfLevelTexts(std::span<const char* const> lines) {
    std::array<const char*, N> table{};
    const size_t levels = N - 3;
    for (size_t i = 0; i < N; ++i) {
        const size_t line = i < levels ? i : 0;
        table[i] = line < lines.size() ? lines[line] : "";
    }
    return table;
}

std::string GameValue(Game game) { return std::to_string(static_cast<int>(game)); }

std::string LevelPointsKey(Game game, int level) {
    return "LevelPoints-" + LevelDataManager::GetGameID(game) + "-" + std::to_string(level);
}

std::string PerfectStrikeKey(Game game, int level) {
    return "PerfectStrike-" + LevelDataManager::GetGameID(game) + "-" + std::to_string(level);
}

template <class Table>
auto Lookup(const Table& table, int index, const char* what) -> typename Table::value_type {
    if (index >= 0 && static_cast<size_t>(index) < table.size()) return table[index];
    Log(std::string(what) + std::to_string(index));
    return {};
}

}  // namespace

const std::array<const char*, 63> LevelDataManager::s_levelTextsSP1 =
    TableOfLevelTexts<63>(EmbeddedLevelTextsSkewpoise1());
const std::array<const char*, 48> LevelDataManager::s_levelTextsSP2 =
    TableOfLevelTexts<48>(EmbeddedLevelTextsSkewpoise2());
const std::array<const char*, 48> LevelDataManager::s_levelTextsSP3 =
    TableOfLevelTexts<48>(EmbeddedLevelTextsSkewpoise3());

const char* LevelDataManager::GetLevelData(Game game, int level) {
    constexpr const char* kOutside = "GetLevelData(): INVALID level = ";
    switch (game) {
        case Game::Skewpoise1: return Lookup(s_levelTextsSP1, level, kOutside);
        case Game::Skewpoise2: return Lookup(s_levelTextsSP2, level, kOutside);
        case Game::Skewpoise3: return Lookup(s_levelTextsSP3, level, kOutside);
    }
    Log("GetLevelData(): INVALID Game = " + GameValue(game));
    return nullptr;
}

int LevelDataManager::GetLevelsMax(Game game) {
    switch (game) {
        case Game::Skewpoise1: return 60;
        case Game::Skewpoise2: return 45;
        case Game::Skewpoise3: return 45;
    }
    Log("GetLevelsMax(): INVALID Game = " + GameValue(game));
    return 666;
}

std::string LevelDataManager::GetGameID(Game game) {
    switch (game) {
        case Game::Skewpoise1: return "1";
        case Game::Skewpoise2: return "2";
        case Game::Skewpoise3: return "3";
    }
    Log("GetGameID(): INVALID Game = " + GameValue(game));
    return "?";
}

int LevelDataManager::GetLevelPackUnlockLimit(Game game, int pack) {
    constexpr const char* kOutside = "GetLevelPackUnlockLimit(): INVALID pack = ";
    switch (game) {
        case Game::Skewpoise1: return Lookup(s_unlockLimitsSP1, pack, kOutside);
        case Game::Skewpoise2: return Lookup(s_unlockLimitsSP2, pack, kOutside);
        case Game::Skewpoise3: return Lookup(s_unlockLimitsSP3, pack, kOutside);
    }
    return 0;
}

Ref<LevelDataManager> LevelDataManager::GetInstance() { return s_instance; }

// The file may hold anything a damaged or edited store left there: a value beyond the 32-bit
// range must not wrap on the way in, and a negative one must not lower the game's total.
int LevelDataManager::GetLevelPoints(Game game, int level) {
    const KeyValueStore* store = KeyValueStore::Default();
    if (!store) return 0;
    const std::int64_t stored = store->GetInt(LevelPointsKey(game, level), 0);
    return static_cast<int>(std::clamp<std::int64_t>(stored, 0, std::numeric_limits<std::int32_t>::max()));
}

void LevelDataManager::SetLevelPoints(Game game, int level, int points) {
    KeyValueStore* store = KeyValueStore::Default();
    // Another copy of the game on the same store may have stored a higher best since: never lowered.
    if (store && points > GetLevelPoints(game, level)) store->SetIntAtLeast(LevelPointsKey(game, level), points);
}

// Each level holds up to 2^31 - 1, so the sum needs 64 bits; it saturates rather than wrap into a
// negative total that would lock even the first pack.
int LevelDataManager::GetLevelPointsTotal(Game game) {
    std::int64_t total = 0;
    for (int level = 0, levels = GetLevelsMax(game); level < levels; ++level)
        total += GetLevelPoints(game, level);
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

bool LevelDataManager::GetLevelPerfectStrike(Game game, int level) {
    const KeyValueStore* store = KeyValueStore::Default();
    return store && store->GetInt(PerfectStrikeKey(game, level), 0) == 1;
}

void LevelDataManager::SetLevelPerfectStrike(Game game, int level) {
    if (KeyValueStore* store = KeyValueStore::Default()) store->SetInt(PerfectStrikeKey(game, level), 1);
}

bool LevelDataManager::IsLevelPackLocked(Game game, int pack) {
    if (IsAllUnlocked(game)) return false;
    return GetLevelPointsTotal(game) < GetLevelPackUnlockLimit(game, pack);
}

bool LevelDataManager::IsLevelLocked(Game game, int level) { return IsLevelPackLocked(game, level / 3); }

int LevelDataManager::GetPointsNeededToUnlockNextLevelPack(Game game) {
    if (IsAllUnlocked(game)) return -1;
    const int total = GetLevelPointsTotal(game);
    // The threshold after the last pack leads to the end screen, not to a pack: never offered.
    for (int pack = 0, packs = GetLevelsMax(game) / 3; pack < packs; ++pack) {
        const int limit = GetLevelPackUnlockLimit(game, pack);
        if (limit > total) return limit;
    }
    return -1;
}

void LevelDataManager::UnlockAll() { s_allUnlockedSP1 = s_allUnlockedSP2 = s_allUnlockedSP3 = true; }

// Every entry of the text tables, not only the game's levels: the copy of level 0 behind the last
// pack button is played and scored under its own index too.
void LevelDataManager::Reset() {
    KeyValueStore* store = KeyValueStore::Default();
    if (!store) return;
    const std::pair<Game, size_t> tables[] = {{Game::Skewpoise1, s_levelTextsSP1.size()},
                                              {Game::Skewpoise2, s_levelTextsSP2.size()},
                                              {Game::Skewpoise3, s_levelTextsSP3.size()}};
    for (const auto& [game, entries] : tables) {
        for (int level = 0, levels = static_cast<int>(entries); level < levels; ++level) {
            store->DeleteKey(LevelPointsKey(game, level));
            store->DeleteKey(PerfectStrikeKey(game, level));
        }
    }
    Flush();
}

void LevelDataManager::Flush() {
    if (KeyValueStore* store = KeyValueStore::Default()) store->Flush();
}

void LevelDataManager::OnCreate() { s_instance = this; }

void LevelDataManager::OnPause(bool paused) {
    if (paused) Flush();
}

void LevelDataManager::OnQuit() { Flush(); }

void LevelDataManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

bool LevelDataManager::IsAllUnlocked(Game game) {
    switch (game) {
        case Game::Skewpoise1: return s_allUnlockedSP1;
        case Game::Skewpoise2: return s_allUnlockedSP2;
        case Game::Skewpoise3: return s_allUnlockedSP3;
    }
    return false;
}

}  // namespace skew
