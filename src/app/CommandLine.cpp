/*
 * Turns the program's arguments into an Options value or one line of error text. ParseCommandLine
 * walks the arguments once and looks each up in two tables: flags, which stand alone, and valued
 * options, which consume the next argument and check it. Options starts from its defaults, so an
 * option that is not given leaves its field alone, and one given twice keeps its last value. The
 * first mistake ends the parse, and no partly filled Options comes back.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace skew {
namespace {

// Integer types of both widths: a browser's long has 32 bits, and a seed takes the whole 32 unsigned ones.
template <typename Integer>
bool ParseCount(const std::string& text, Integer& out) {
    // The number is built in a local, so out changes only when the whole text is accepted.
    Integer value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must stop exactly at the end of the text: "12a" stops at the a and is refused. An
    // empty text, a leading blank or plus sign, and a number too large for Integer fail too; "-5"
    // parses and is caught by the last test.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return false;
    out = value;
    return true;
}

// "WxH", each side from 1 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // "1600x900" splits at index 4 into 1600 and 900. The split is at the first x, so "1x2x3"
    // leaves "2x3" for the height, which ParseCount refuses.
    const size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
    // The limits are tested while the sides are still long, so the casts below lose nothing, and
    // width and height are set only once both sides pass.
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// This text is kept apart from the tables in ParseCommandLine, so a new option has to be added in
// both places. Adjacent literals are joined at compile time, which is why SKEW_BOOT_URL must
// expand to a string literal.
std::string UsageText() {
    return "usage: skewpoise [options]\n"
           "  (no options)         play the game in a window\n"
           "  --headless           no window and no audio device, frames of 1/60 s\n"
           "  --frames N           stop after N frames (headless default 600; a window runs until closed)\n"
           "  --seed N             seed of the random generator\n"
           "  --data-dir DIR       where the stores and analytics live\n"
           "  --script PATH        scripted input (see the README)\n"
           "  --summary            at exit print one JSON object of the final state\n"
           "  --screenshot PATH    save the last frame as PNG\n"
           "  --size WxH           screen size in pixels (headless; a window's first size), default 1024x768\n"
           "  --game N             start in game N (1, 2 or 3) ...\n"
           "  --level I            ... at level index I (from 0), in play mode\n"
           "  --level-file PATH    play the level text in PATH (dialect of --game)\n"
           "  --print-level        print the level printout right after loading\n"
           "  --boot               headless: run the boot scene first (exit status 3 if refused)\n"
           "  --boot-url URL       boot endpoint base (default " SKEW_BOOT_URL ")\n"
           "  --sample             the developer sample scene instead of the game\n"
           "  --developer          show the developer's OPEN ALL PACKS button on the title\n"
           "  --export-audio DIR   write every music track and sound clip variant as WAV, then exit\n"
           "  --print-body-table   print what the game knows of each body id as JSON, then exit\n"
           "  --help, --version\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    using Setter = std::function<bool(Options&, const std::string&)>;
    const std::map<std::string, std::function<void(Options&)>> flags{
        {"--help", [](Options& o) { o.help = true; }},
        {"--version", [](Options& o) { o.version = true; }},
        {"--headless", [](Options& o) { o.headless = true; }},
        {"--summary", [](Options& o) { o.summary = true; }},
        {"--sample", [](Options& o) { o.sample = true; }},
        {"--developer", [](Options& o) { o.developer = true; }},
        {"--print-level", [](Options& o) { o.printLevel = true; }},
        {"--boot", [](Options& o) { o.boot = true; }},
        {"--print-body-table", [](Options& o) { o.printBodyTable = true; }},
    };
    // Each entry pairs a description of the expected value with a setter that returns false to
    // refuse it. The description is used in both error messages below, so it has to read well
    // after "needs a value:" and after "expects".
    const std::map<std::string, std::pair<std::string, Setter>> valued{
        {"--frames", {"a non-negative integer",
                      [](Options& o, const std::string& v) { return o.framesGiven = ParseCount(v, o.frames); }}},
        {"--seed", {"an integer from 0 to 4294967295",
                    [](Options& o, const std::string& v) {
                        // long long has at least 64 bits on every platform, so 4294967296 can be
                        // parsed and refused rather than wrapping to 0 in the cast.
                        long long seed = 0;
                        if (!ParseCount(v, seed) || seed > 4294967295LL) return false;
                        o.seed = static_cast<uint32_t>(seed);
                        return true;
                    }}},
        {"--data-dir", {"a directory", [](Options& o, const std::string& v) { o.dataDir = v; return !v.empty(); }}},
        {"--script", {"a file", [](Options& o, const std::string& v) { o.scriptPath = v; return !v.empty(); }}},
        {"--game", {"1, 2 or 3",
                    [](Options& o, const std::string& v) {
                        long game = 0;
                        if (!ParseCount(v, game) || game < 1 || game > 3) return false;
                        o.game = static_cast<int>(game);
                        // The assignment is also the result: it marks the option as given and
                        // reports success.
                        return o.gameGiven = true;
                    }}},
        {"--level", {"a level index from 0",
                     [](Options& o, const std::string& v) {
                         long level = 0;
                         // The cap keeps the cast to int exact; whether such a level exists is not
                         // checked here.
                         if (!ParseCount(v, level) || level > 1000000) return false;
                         o.level = static_cast<int>(level);
                         return o.levelGiven = true;
                     }}},
        {"--level-file", {"a file", [](Options& o, const std::string& v) { o.levelFile = v; return !v.empty(); }}},
        {"--boot-url", {"an address such as http://127.0.0.1:8642",
                        [](Options& o, const std::string& v) { o.bootUrl = v; return !v.empty(); }}},
        {"--size", {"a size such as 1600x900",
                    [](Options& o, const std::string& v) { return ParseSize(v, o.width, o.height); }}},
        {"--screenshot", {"a file", [](Options& o, const std::string& v) { o.screenshotPath = v; return !v.empty(); }}},
        {"--export-audio",
         {"a directory", [](Options& o, const std::string& v) { o.exportAudioDir = v; return !v.empty(); }}},
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // No name stands in both tables, so the order of the two lookups does not matter.
        if (auto flag = flags.find(argument); flag != flags.end()) {
            flag->second(options);
            continue;
        }
        auto option = valued.find(argument);
        if (option == valued.end()) {
            error = "unknown option '" + argument + "' (try --help)";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = "option " + argument + " needs a value: " + option->second.first;
            return std::nullopt;
        }
        // Advancing i here keeps the loop from reading the value as an option. Whatever follows
        // the option counts as its value, even text that begins with dashes.
        const std::string& value = arguments[++i];
        if (!option->second.second(options, value)) {
            error = "option " + argument + " expects " + option->second.first + ", got '" + value + "'";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace skew
