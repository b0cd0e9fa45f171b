#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace skew {

// The tokens of one level text and a cursor over them. The text is split on U+0020 alone, so
// two spaces in a row or a space at the end give empty tokens. Numbers are read in invariant
// notation whatever the locale, without exceptions.
//
// Nothing reads past the last token. The first missing or malformed value marks the reader
// failed at its token; from then on every read gives 0, so an entry can be read whole and
// checked once. The tokens point into the text, which must outlive the reader.
class LevelTextReader {
public:
    explicit LevelTextReader(std::string_view text);

    bool AtEnd() const { return m_position >= m_tokens.size(); }
    bool Failed() const { return m_problem != Problem::None; }
    // What went wrong and at which token, for a log line; empty while nothing failed.
    std::string DescribeFailure() const;

    // Moves past the header: "<level>" and three values, or three values. The values are not read.
    void SkipHeader();
    // Moves past empty tokens and lone line feeds, which may stand between entries.
    void SkipBlanks();
    // Notes a text whose header is followed by no entry at all.
    void FailForNoEntries();

    // Whether the next token is exactly this word; false at the end of the text.
    bool NextIs(std::string_view word) const;
    // Moves past one token whatever it holds; there must be one.
    void Skip();
    int ReadInteger();
    // Reals are single precision, as the level's products are formed, and at most kLargestReal in size.
    float ReadReal();

    // No level comes anywhere near this. Far beyond it the conversions leave the range of a float,
    // and the physics cannot place a body at an infinite pose or angle.
    static constexpr double kLargestReal = 1e6;

private:
    enum class Problem { None, Missing, NotAnInteger, NotANumber, OutOfRange, NoEntries };

    bool Take(std::string_view& token);
    void Fail(Problem problem, size_t position);

    std::vector<std::string_view> m_tokens;
    size_t m_position = 0;
    Problem m_problem = Problem::None;
    size_t m_failedAt = 0;
};

}  // namespace skew
