/*
 * Cuts a level text into tokens once, in the constructor, and then hands them out one at a time.
 * The read methods and Skip go through Take, which moves the cursor and refuses once a failure is
 * noted. A number is first checked for its notation by hand and only then converted, so a wrong
 * form and a value too large are reported as different problems. Fail records the problem and
 * token index that DescribeFailure later words for the log.
 */
#include "loader/LevelTextReader.h"

#include "platform/NumberText.h"

#include <charconv>
#include <cmath>

namespace skew {
namespace {

constexpr std::string_view kHeaderWord = "<level>";
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves past a run of digits; whether there was at least one.
bool SkipDigits(std::string_view text, size_t& i) {
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i > start;
}

// An optional '-' and digits: "1.5", "+1" and "1e3" are no integers.
bool IsIntegerNotation(std::string_view text) {
    size_t i = text.starts_with('-') ? 1 : 0;
    // A lone "-" fails because no digit follows it, and "12a" because i stops at 2, short of the
    // end.
    return SkipDigits(text, i) && i == text.size();
}

// An optional '-', digits, an optional '.' with digits, an optional exponent. from_chars would
// also take "inf", "nan", ".5" and "5.", which no level text holds.
bool IsDecimalNotation(std::string_view text) {
    size_t i = text.starts_with('-') ? 1 : 0;
    if (!SkipDigits(text, i)) return false;
    // The increment steps over the '.' before the digits are sought, so "5." fails here. For
    // "1.5e-3" i goes from 1 to 3, and the exponent takes it to 6, the end.
    if (i < text.size() && text[i] == '.' && !SkipDigits(text, ++i)) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (!SkipDigits(text, i)) return false;
    }
    return i == text.size();
}

// A token for a log line, which a line break inside it must not split.
std::string Quoted(std::string_view token) {
    std::string quoted = "\"";
    for (char c : token) {
        if (c == '\n') quoted += "\\n";
        else if (c == '\r') quoted += "\\r";
        else quoted += c;
    }
    return quoted + '"';
}

}  // namespace

LevelTextReader::LevelTextReader(std::string_view text) {
    for (size_t start = 0;;) {
        const size_t space = text.find(' ', start);
        // For the last token space is npos, and substr cuts the oversized count down to the rest
        // of the text. An empty text thus still gives one empty token.
        m_tokens.push_back(text.substr(start, space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
}

std::string LevelTextReader::DescribeFailure() const {
    const std::string at = " at token " + std::to_string(m_failedAt);
    // A missing value is noted one past the last token, where there is nothing to quote.
    const std::string token = m_failedAt < m_tokens.size() ? Quoted(m_tokens[m_failedAt]) : "";
    switch (m_problem) {
        case Problem::None: return {};
        case Problem::Missing: return "a value is missing" + at + ", the end of the text";
        case Problem::NotAnInteger: return token + " is not an integer" + at;
        case Problem::NotANumber: return token + " is not a number" + at;
        case Problem::OutOfRange: return token + " is out of range" + at;
        case Problem::NoEntries: return "no entry before the end of the text" + at;
    }
    return {};
}

void LevelTextReader::SkipHeader() {
    const size_t length = NextIs(kHeaderWord) ? 4 : 3;
    for (size_t i = 0; i < length; ++i) Skip();
}

void LevelTextReader::SkipBlanks() {
    // The cursor is moved directly rather than through Take, so running out of tokens here is not
    // a failure.
    while (!Failed() && !AtEnd() && (m_tokens[m_position].empty() || m_tokens[m_position] == "\n"))
        ++m_position;
}

void LevelTextReader::FailForNoEntries() { Fail(Problem::NoEntries, m_position); }

bool LevelTextReader::NextIs(std::string_view word) const {
    return !Failed() && !AtEnd() && m_tokens[m_position] == word;
}

void LevelTextReader::Skip() {
    std::string_view token;
    Take(token);
}

int LevelTextReader::ReadInteger() {
    std::string_view token;
    if (!Take(token)) return 0;
    if (!IsIntegerNotation(token)) {
        // Take has already moved on, so the offending token is the one before the cursor.
        Fail(Problem::NotAnInteger, m_position - 1);
        return 0;
    }
    int value = 0;
    // The notation is known to be good, so only a value too large for an int can fail here.
    if (std::from_chars(token.data(), token.data() + token.size(), value).ec != std::errc()) {
        Fail(Problem::OutOfRange, m_position - 1);
        return 0;
    }
    return value;
}

float LevelTextReader::ReadReal() {
    std::string_view token;
    if (!Take(token)) return 0;
    if (!IsDecimalNotation(token)) {
        Fail(Problem::NotANumber, m_position - 1);
        return 0;
    }
    double value = 0;
    const bool parsed = ParseReal(token, value);
    // The bound is checked before narrowing: 1000000.01 is refused here, though as a float it
    // would round to 1000000 and pass.
    if (!parsed || std::fabs(value) > LevelTextReader::kLargestReal) {
        Fail(Problem::OutOfRange, m_position - 1);
        return 0;
    }
    return static_cast<float>(value);
}

bool LevelTextReader::Take(std::string_view& token) {
    if (Failed()) return false;
    if (AtEnd()) {
        Fail(Problem::Missing, m_tokens.size());
        return false;
    }
    token = m_tokens[m_position++];
    return true;
}

void LevelTextReader::Fail(Problem problem, size_t position) {
    // Later failures only follow from the first, so the first one is kept.
    if (Failed()) return;
    m_problem = problem;
    m_failedAt = position;
}

}  // namespace skew
