/*
 * Writes events through Analytics into a scratch file and reads them back with a small strict JSON
 * parser of its own, so the output is not judged by the code that wrote it. ReadLines splits the
 * file and hands each line to JsonReader, which builds a Json tree that the tests query with Find.
 * The Analytics object is destroyed before its file is read, which ends the session. For refused
 * input and failed writes, LogCapture counts the log lines instead.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <future>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "helpers/ScratchDir.h"
#include "platform/Log.h"
#include "platform/analytics/Analytics.h"

namespace skew {
namespace {

// The parts of JSON an analytics line may hold. Numbers keep their text so 64-bit values compare exactly.
// (A member is a struct of its own: a std::pair of a type still incomplete is refused by clang's checks.)
struct JsonMember;
struct Json {
    enum class Kind { Null, Number, String, Object } kind = Kind::Null;
    std::string text;  // decoded string, or the number as written
    std::vector<JsonMember> members;

    // Defined after JsonMember, because the body needs that type to be complete.
    const Json* Find(std::string_view name) const;
};
struct JsonMember {
    std::string first;
    Json second;
};
// Returns the first member of that name, or null if there is none. A duplicate stays hidden here,
// which is why tests also compare members.size(). The pointer is valid only as long as this
// object's members are left alone.
const Json* Json::Find(std::string_view name) const {
    for (const auto& [key, value] : members) {
        if (key == name) return &value;
    }
    return nullptr;
}

// Strict reader for that subset (RFC 8259 grammar): any deviation, trailing bytes included, fails.
class JsonReader {
public:
    // Succeeds only if one value uses up the whole text: "{}x" stops at position 2 of 3 and fails.
    // Whitespace between tokens is not skipped, so it fails too.
    static std::optional<Json> Parse(std::string_view text) {
        JsonReader reader(text);
        std::optional<Json> value = reader.Value();
        if (reader.m_at != text.size()) return std::nullopt;
        return value;
    }

private:
    explicit JsonReader(std::string_view text) : m_text(text) {}

    // Moves on only when the character matches, so a failed attempt leaves the position ready for
    // the next alternative.
    bool Eat(char c) {
        if (m_at >= m_text.size() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }
    // Needs at least one digit. The cast matters because isdigit is undefined for negative char
    // values.
    bool Digits() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
        return m_at > start;
    }

    // Chooses by the first characters. Whatever is not null, a string or an object goes to Number,
    // so arrays, true and false are refused there.
    std::optional<Json> Value() {
        if (m_text.substr(m_at, 4) == "null") {
            m_at += 4;
            return Json{};
        }
        if (m_at < m_text.size() && m_text[m_at] == '"') {
            std::optional<std::string> text = String();
            if (!text) return std::nullopt;
            return Json{Json::Kind::String, *text, {}};
        }
        if (Eat('{')) return Object();
        return Number();
    }

    // Value has already consumed the opening brace. After a comma the loop demands another name,
    // so a trailing comma as in {"a":1,} fails.
    std::optional<Json> Object() {
        Json object{Json::Kind::Object, {}, {}};
        if (Eat('}')) return object;
        do {
            std::optional<std::string> name = String();
            if (!name || !Eat(':')) return std::nullopt;
            std::optional<Json> value = Value();
            if (!value) return std::nullopt;
            object.members.push_back({std::move(*name), std::move(*value)});
        } while (Eat(','));
        if (!Eat('}')) return std::nullopt;
        return object;
    }

    // A leading zero must stand alone: "012" yields 0 and leaves "12" behind, which the caller
    // then refuses. "-0.5e-3" passes through every branch and is kept as written.
    std::optional<Json> Number() {
        const std::size_t start = m_at;
        Eat('-');
        if (!Eat('0') && !Digits()) return std::nullopt;
        if (Eat('.') && !Digits()) return std::nullopt;
        if (Eat('e') || Eat('E')) {
            // The exponent takes at most one sign; the minus is tried only when there was no plus.
            if (!Eat('+')) Eat('-');
            if (!Digits()) return std::nullopt;
        }
        return Json{Json::Kind::Number, std::string(m_text.substr(start, m_at - start)), {}};
    }

    // Decodes up to the closing quote. Text that ends before that quote, even right after a
    // backslash, falls out as a failure.
    std::optional<std::string> String() {
        if (!Eat('"')) return std::nullopt;
        std::string out;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;  // must have been escaped
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size()) return std::nullopt;
            const char escape = m_text[m_at++];
            // The two strings are parallel: the escape letter n is at index 5 in the first, and
            // index 5 of the second is the newline.
            const std::string_view simple = "\"\\/bfnrt";
            const std::string_view meaning = "\"\\/\b\f\n\r\t";
            if (const std::size_t i = simple.find(escape); i != std::string_view::npos) {
                out += meaning[i];
            } else if (escape == 'u' && m_at + 4 <= m_text.size()) {
                const unsigned code = std::stoul(std::string(m_text.substr(m_at, 4)), nullptr, 16);
                m_at += 4;
                if (code >= 0xD800 && code <= 0xDFFF) return std::nullopt;  // never needed for our output
                AppendUtf8(out, code);
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // The code comes from four hex digits, so it is at most 0xFFFF and three bytes are enough. For
    // example, 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Refers to the caller's text without owning it. That is enough because the reader lives only
    // during Parse and the result holds copies.
    std::string_view m_text;
    std::size_t m_at = 0;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every line of the file, parsed; a line that does not parse fails the test.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::istringstream text(ReadAll(file));
    for (std::string line; std::getline(text, line);) {
        std::optional<Json> parsed = JsonReader::Parse(line);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. An unparsable line is left out of the result, so later line counts fall short as
        // well.
        EXPECT_TRUE(parsed && parsed->kind == Json::Kind::Object) << "not a JSON object: " << line;
        if (parsed) lines.push_back(std::move(*parsed));
    }
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    test::ScratchDir m_scratch;
    // Built from m_scratch, so it must stay declared after it.
    const std::filesystem::path m_file = m_scratch / "analytics.jsonl";
};

TEST_F(AnalyticsTest, EventsBecomeOneObjectPerLine) {
    {
        Analytics analytics(m_file);
        analytics.LogEvent("session_start");
        // Covers each kind of value at its edges. The two 64-bit limits would lose digits if they
        // went through a double, which holds whole numbers exactly only up to 2^53.
        analytics.LogEvent("level_end", {{"level", 12},
                                         {"time", 41.5},
                                         {"result", "won"},
                                         {"big", std::numeric_limits<std::int64_t>::max()},
                                         {"small", std::numeric_limits<std::int64_t>::min()},
                                         {"tiny", 1e-300},
                                         {"tenth", 0.1f}});
    }
    const std::vector<Json> lines = ReadLines(m_file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Find("seq")->text, "1");
    EXPECT_EQ(lines[0].Find("event")->text, "session_start");
    EXPECT_TRUE(lines[0].Find("params")->members.empty());

    const Json& end = lines[1];
    EXPECT_EQ(end.Find("seq")->text, "2");
    EXPECT_EQ(end.Find("event")->text, "level_end");
    const Json& params = *end.Find("params");
    const std::pair<const char*, const char*> expected[] = {
        {"level", "12"},
        {"time", "41.5"},
        {"result", "won"},
        {"big", "9223372036854775807"},
        {"small", "-9223372036854775808"},
        {"tiny", "1e-300"},
        {"tenth", "0.10000000149011612"},  // the float's exact double value, not a rounded guess
    };
    // Rules out extra members and protects the indexing below, so it has to be an ASSERT.
    ASSERT_EQ(params.members.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(params.members[i].first, expected[i].first);  // order kept
        EXPECT_EQ(params.members[i].second.text, expected[i].second) << expected[i].first;
    }
    // The text alone cannot tell the number 12 from the string "12", so the kinds are checked
    // separately.
    EXPECT_EQ(params.Find("result")->kind, Json::Kind::String);
    EXPECT_EQ(params.Find("level")->kind, Json::Kind::Number);
}

TEST_F(AnalyticsTest, NastyStringsSurviveEscaping) {
    std::string allControls;
    for (char c = 0; c < 0x20; ++c) allControls += c;
    struct Case {
        const char* name;
        std::string input;
        std::string decoded;
    };
    // Valid UTF-8 must come back unchanged, while each byte of an invalid sequence becomes its own
    // U+FFFD (ef bf bd). The overlong slash has two bytes and gives two, the surrogate gives
    // three, and the cut-off sequence e2 82 gives two after the x.
    const Case cases[] = {
        {"quotes", R"(say "hi")", R"(say "hi")"},
        {"backslashes", R"(C:\path\n)", R"(C:\path\n)"},
        {"control characters", allControls, allControls},
        {"delete and slash", "\x7f</script>", "\x7f</script>"},
        {"utf-8 passes through", "ünïcødé 🎯 中文", "ünïcødé 🎯 中文"},
        {"stray byte", "a\xff!", "a\xef\xbf\xbd!"},
        {"overlong slash", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"surrogate", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"cut-off sequence at end", "x\xe2\x82", "x\xef\xbf\xbd\xef\xbf\xbd"},
    };
    {
        Analytics analytics(m_file);
        // Each input serves as event name, parameter name and value, so all three places must
        // escape alike.
        for (const Case& c : cases) analytics.LogEvent(c.input, {{c.input, c.input}});
    }
    const std::vector<Json> lines = ReadLines(m_file);
    // The control characters include a newline. Written raw, it would split its event over two
    // lines and upset this count.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(lines[i].Find("event")->text, c.decoded) << c.name;
        const Json& params = *lines[i].Find("params");
        ASSERT_EQ(params.members.size(), 1u) << c.name;
        EXPECT_EQ(params.members[0].first, c.decoded) << c.name;
        EXPECT_EQ(params.members[0].second.text, c.decoded) << c.name;
    }
    EXPECT_NE(ReadAll(m_file).find("🎯"), std::string::npos);  // raw, not \u-escaped
}

TEST_F(AnalyticsTest, OutputIsReproducibleUnlessWallClockIsAsked) {
    // Each call opens and closes its own Analytics, so one call is one session of two events.
    const auto writeSession = [](const std::filesystem::path& file, Analytics::Timestamps stamps) {
        Analytics analytics(file, stamps);
        analytics.LogEvent("boot", {{"build", "0.1.0"}});
        analytics.LogEvent("tap", {{"x", 0.25}, {"y", 0.75}});
    };
    writeSession(m_scratch / "one.jsonl", Analytics::Timestamps::Off);
    writeSession(m_scratch / "two.jsonl", Analytics::Timestamps::Off);
    EXPECT_EQ(ReadAll(m_scratch / "one.jsonl"), ReadAll(m_scratch / "two.jsonl"));
    // The member must be absent altogether; a member holding null would still be found.
    EXPECT_EQ(ReadLines(m_scratch / "one.jsonl").at(0).Find("unix_ms"), nullptr);

    writeSession(m_file, Analytics::Timestamps::WallClock);
    writeSession(m_file, Analytics::Timestamps::WallClock);  // a second session appends
    const std::vector<Json> lines = ReadLines(m_file);
    // Two sessions of two events each, so index 2 is the first event of the second session.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].Find("seq")->text, "1");  // each session counts from 1
    for (const Json& line : lines) {
        const Json* stamp = line.Find("unix_ms");
        ASSERT_NE(stamp, nullptr);
        EXPECT_EQ(stamp->kind, Json::Kind::Number);
        EXPECT_GT(std::stoll(stamp->text), 1'577'836'800'000);  // after 2020, so really milliseconds
    }
}

TEST_F(AnalyticsTest, BadArgumentsLogOneLineEach) {
    LogCapture cap;
    cap.SetQuiet(true);
    {
        Analytics analytics(m_file);
        analytics.LogEvent("");
        // The counts are cumulative: the empty name brings the total to 1, the repeated key to 2,
        // and the two non-finite values, reported one by one, to 4.
        EXPECT_EQ(cap.Lines().size(), 1u);
        analytics.LogEvent("dup", {{"a", 1}, {"b", 2}, {"a", 3}});
        EXPECT_EQ(cap.Lines().size(), 2u);
        analytics.LogEvent("odd", {{"nan", std::nan("")}, {"inf", -std::numeric_limits<double>::infinity()}});
        EXPECT_EQ(cap.Lines().size(), 4u);
    }
    const std::vector<Json> lines = ReadLines(m_file);
    // Only the event without a name is dropped. The other two are still written, with their bad
    // parameters repaired.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Find("seq")->text, "1");  // the dropped event took no number
    const Json& dup = *lines[0].Find("params");
    ASSERT_EQ(dup.members.size(), 2u);
    // The first value of a repeated key wins, so 1 stays and 3 is discarded.
    EXPECT_EQ(dup.Find("a")->text, "1");
    // JSON has no notation for NaN or infinity, so null stands in their place.
    EXPECT_EQ(lines[1].Find("params")->Find("nan")->kind, Json::Kind::Null);
    EXPECT_EQ(lines[1].Find("params")->Find("inf")->kind, Json::Kind::Null);
}

TEST_F(AnalyticsTest, WriteFailuresAreLoggedOnce) {
    // Three ways to fail: a device that opens but reports no space on writing, a path that runs
    // through a regular file as if it were a directory, and an empty path.
    const std::filesystem::path targets[] = {
        "/dev/full", m_scratch.WriteFile("blocker", "") / "analytics.jsonl", {}};
    for (const auto& target : targets) {
        LogCapture cap;
        cap.SetQuiet(true);
        Analytics analytics(target);
        for (int i = 0; i < 3; ++i) analytics.LogEvent("tap", {{"i", i}});
        // Three events but one line. The count is taken while the Analytics object still exists,
        // so the message must not wait for its destructor.
        EXPECT_EQ(cap.Lines().size(), 1u) << target;
        EXPECT_TRUE(cap.Contains("cannot write")) << target;
    }
}

// A FIFO in place of the file held the game in open() forever at its first event. Whether or not
// something reads the FIFO, the events are dropped with one line and nothing reaches the pipe.
TEST_F(AnalyticsTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(m_file.c_str(), 0644), 0);
    for (const bool withReader : {false, true}) {
        SCOPED_TRACE(withReader ? "a reader holds the FIFO open" : "nobody reads the FIFO");
        // O_NONBLOCK lets the reading end open at once although no writer is there yet; a plain
        // open would wait for one.
        const int reader = withReader ? open(m_file.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        LogCapture cap;
        cap.SetQuiet(true);
        // Runs on its own thread so that the wait below can be limited. launch::async is needed
        // because a deferred task would not start until someone waited for it.
        auto events = std::async(std::launch::async, [this] {
            Analytics analytics(m_file);
            for (int i = 0; i < 3; ++i) analytics.LogEvent("tap", {{"i", i}});
        });
        if (events.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Unblock the writer so that the test ends, then fail.
            const int unblock = open(m_file.c_str(), O_RDONLY | O_NONBLOCK);
            // The reading end stays open until the writer is done, since closing it earlier could
            // break the pipe under a write. Without this release the future's destructor would
            // wait for the stuck thread and hang the test.
            events.wait();
            close(unblock);
            FAIL() << "the first event waited on the FIFO";
        }
        EXPECT_EQ(cap.Lines().size(), 1u);
        EXPECT_TRUE(cap.Contains("not a regular file")) << (cap.Lines().empty() ? "" : cap.Lines()[0]);
        if (reader >= 0) {
            char byte;
            // Zero means no writer has the pipe open and -1 that there is nothing to read; both
            // pass. Only a result of 1 shows that a byte got through.
            EXPECT_LE(read(reader, &byte, 1), 0) << "something was written into the pipe";
            close(reader);
        }
    }
}

}  // namespace
}  // namespace skew
