/*
 * Checks the level texts built into the program, for their number, their form and the way they are
 * looked up. AllGames describes what each game's texts should look like, and the first test holds
 * every text against that, calling ReadEntries to walk the entries once header and ending are
 * known to be right. The second test compares three whole levels with quoted copies, which would
 * catch a shifted or altered text that is still well formed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "catalogue/EmbeddedLevelTexts.h"
#include "catalogue/LevelDataManager.h"

namespace skew {
namespace {

// What one game's texts are expected to look like. The span only refers to the embedded strings
// and owns nothing.
struct GameTexts {
    Game game;
    std::span<const char* const> lines;
    size_t levels;
    std::string header;              // the dialect's usual header
    std::string otherHeader;         // the header a few levels carry instead
    std::set<size_t> otherLevels;    // which ones (level indices)
    bool counts;                     // a count follows every body id

    // The full start of a level's text, up to the first id. Index 36 of the first game gives
    // "<level> 20 0 0 1001 0 ", index 35 gives "20 0 0 1001 0 ".
    std::string HeaderOf(size_t level) const { return (otherLevels.count(level) ? otherHeader : header) + " 1001 0 "; }
};

std::vector<GameTexts> AllGames() {
    return {{Game::Skewpoise1, EmbeddedLevelTextsSkewpoise1(), 60, "20 0 0", "<level> 20 0 0", {36, 41}, false},
            {Game::Skewpoise2, EmbeddedLevelTextsSkewpoise2(), 45, "<level> 15 -5 2", "", {}, false},
            {Game::Skewpoise3, EmbeddedLevelTextsSkewpoise3(), 45, "<level> 15 -5 2",
             "<level> 14.500000000000002 -5.499999999999998 2", {37, 39}, true}};
}

// Cuts at each single space and keeps empty tokens: "a b " gives "a", "b" and "". The result
// therefore has at least one token, even for an empty text, and back() is valid.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> tokens;
    size_t start = 0;
    for (size_t space; (space = text.find(' ', start)) != std::string::npos; start = space + 1)
        tokens.push_back(text.substr(start, space - start));
    tokens.push_back(text.substr(start));
    return tokens;
}

bool IsNumber(const std::string& token) {
    char* end = nullptr;
    std::strtod(token.c_str(), &end);
    // strtod must have used the whole token, so "1.5x" fails. An empty token also leaves end at
    // the terminator, hence the separate test.
    return !token.empty() && *end == '\0';
}

// Reads the entries between the markers with the arity of every id of the grammar, the optional
// words after the kinds that admit them included; an empty string when they all read, else what
// went wrong.
std::string ReadEntries(const GameTexts& g, const std::string& text, size_t level) {
    const std::set<int> scaled = {20, 34, 41, 44, 46, 50, 52, 56, 71, 76, 77, 78, 79, 81, 91, 92, 93, 94, 95, 97};
    const std::set<int> boxes = {28, 82, 83, 84, 85, 86, 96, 98};
    // The text must start with the level's header and finish with the end marker. The caller
    // checks both first, as the header is cut off by length alone and `end` would wrap below zero
    // with too few tokens.
    const std::vector<std::string> tokens = Split(text.substr(g.HeaderOf(level).size()));
    size_t end = tokens.size();
    if (tokens.back().empty()) --end;  // a trailing space
    end -= 2;                          // "1000 1.5"
    for (size_t i = 0; i < end;) {
        if (!IsNumber(tokens[i])) return "'" + tokens[i] + "' where an id belongs";
        const int id = std::atoi(tokens[i++].c_str());
        // Reading at `end` is still within the tokens, because the marker follows: an id with
        // nothing after it meets "1000" here and is reported.
        if (g.counts && tokens[i++] != "1") return "no count 1 after id " + std::to_string(id);
        // 82 is also in `boxes`, so it has to be tested first to get its six values instead of
        // five. Without a count, "20 30.5 -1.25 -10.15 1.7" is id 20 with four values.
        const size_t values = id == 27 ? 3 : id == 82 ? 6 : boxes.count(id) ? 5 : scaled.count(id) ? 4 : 3;
        if (i + values > end) return "entry " + std::to_string(id) + " runs into the end marker";
        for (size_t v = 0; v < values; ++v, ++i)
            if (!IsNumber(tokens[i])) return "'" + tokens[i] + "' where a number belongs after id " + std::to_string(id);
        // After the ids excluded here a word is not skipped, so the next round finds it where an
        // id belongs and reports it.
        const bool words = id != 27 && id != 28 && id != 82 && id != 96 && id != 98;
        // SPEED with its number comes before ON or OFF. In the other order SPEED would be taken
        // for an id and fail.
        if (words && i + 1 < end && tokens[i] == "SPEED") {
            if (!IsNumber(tokens[i + 1])) return "no speed after SPEED";
            i += 2;
        }
        if (words && i < end && (tokens[i] == "ON" || tokens[i] == "OFF")) ++i;
    }
    return {};
}

TEST(EmbeddedLevelTextsTest, EveryGameEmbedsOneWellFormedTextPerLevel) {
    for (const GameTexts& g : AllGames()) {
        SCOPED_TRACE(GameName(g.game));
        ASSERT_EQ(g.lines.size(), g.levels);
        for (size_t level = 0; level < g.lines.size(); ++level) {
            const std::string text = g.lines[level];
            SCOPED_TRACE("level index " + std::to_string(level));
            EXPECT_EQ(text.rfind(g.HeaderOf(level), 0), 0u) << text.substr(0, 40);
            const bool closed = text.ends_with(" 1000 1.5") || text.ends_with(" 1000 1.5 ");
            EXPECT_TRUE(closed) << text.substr(text.size() > 40 ? text.size() - 40 : 0);
            EXPECT_EQ(text.find_first_of("\n\r\t"), std::string::npos);
            // A double space would become an empty token in Split and put the entries out of step.
            EXPECT_EQ(text.find("  "), std::string::npos);
            // Both conditions are what ReadEntries relies on; a text that fails one has already
            // been reported above.
            if (closed && text.rfind(g.HeaderOf(level), 0) == 0) {
                EXPECT_EQ(ReadEntries(g, text, level), "");
            }
            EXPECT_EQ(LevelDataManager::GetLevelData(g.game, static_cast<int>(level)), text);
        }
    }
}

// The level numbers are indices from zero, so 6 is the seventh level. The third game's text shows
// the count after each id, as in "28 1 0 12.8 212 111 0".
TEST(EmbeddedLevelTextsTest, TheQuotedLevelsSitAtTheirSlotsByteForByte) {
    struct Case {
        Game game;
        int level;
        const char* text;
    };
    const Case cases[] = {
        {Game::Skewpoise1, 6,
         "20 0 0 1001 0 1 10.95 -9.95 0 19 4.85 -10.1 0 20 30.500000000000025 -1.25 -10.15 "
         "1.7068257640818496 20 20 -5.65 -10.1 3.9269908169872414 12 -10.5 -9.9 0 28 -7.95 7 10 180 0 28 "
         "-2.55 9.05 23 160 0 28 7 -1.5 20 20 0 2 7.049440440594672 2.0582236545575485 1.5706784010089647 "
         "2 7.0502198202541875 6.05422563000951 1.5721962100080271 28 7.05 10.55 10 50 0 1000 1.5"},
        {Game::Skewpoise2, 12,
         "<level> 15 -5 2 1001 0 54 -1.4666666666666666 -8.466666666666667 0 54 3.066666666666667 "
         "-8.466666666666667 0 20 35.599999999999994 0.39822648944362293 -1.7420809487501898 "
         "-0.0021156649266435134 28 0.06666666666666676 2.533333333333333 30 30 0 10 0.5332396198432154 "
         "0.5344933682807982 -3.14178009809086 1000 1.5"},
        {Game::Skewpoise3, 5,
         "<level> 15 -5 2 1001 0 28 1 0 12.8 212 111 0 94 1 19.1 6.8 -8.397916666666667 0 96 1 11.6 "
         "-8.264583333333334 55 10 0 96 1 1.8666666666666667 -8.395833333333334 50 35 0 96 1 -4.4 "
         "-8.395833333333334 50 35 0 96 1 -11.933333333333334 -7.195833333333334 55 10 0 96 1 "
         "-11.866666666666667 -9.329166666666667 55 10 0 98 1 9.066666452453406 5.754999995967701 30 30 "
         "2.6882002043417465e-9 98 1 -9.066664117169752 5.754999995972124 30 30 2.6852514453265433e-9 98 "
         "1 -0.06666402607046525 5.754999995982049 30 30 2.6786351477085015e-9 1000 1.5"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(LevelDataManager::GetLevelData(c.game, c.level), c.text) << GameName(c.game);
}

}  // namespace
}  // namespace skew
