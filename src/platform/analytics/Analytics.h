#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace skew {

// Appends gameplay events to a JSON Lines file (the game uses analytics.jsonl), one object per line:
//   {"seq":3,"event":"level_end","params":{"level":12,"time":41.5,"result":"won"}}
// seq counts this session's events from 1. Wall-clock time is left out unless asked for, so headless runs
// with the same input write the same bytes. Strings are escaped as JSON requires; bytes that are not valid
// UTF-8 become U+FFFD so every line stays parseable. Only a regular file is written, opened without blocking
// (a FIFO of that name is refused, never waited on). Write failures are logged once and otherwise ignored.
class Analytics {
public:
    using Value = std::variant<std::string, std::int64_t, double>;
    using Params = std::vector<std::pair<std::string, Value>>;
    enum class Timestamps { Off, WallClock };  // WallClock adds "unix_ms" after "seq"

    explicit Analytics(std::filesystem::path file, Timestamps timestamps = Timestamps::Off);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // An empty name drops the event; a repeated parameter name keeps only its first value; NaN and
    // infinities are written as null. Each of these logs one line.
    void LogEvent(std::string_view name, const Params& params = {});

    // The sink of the running program; nullptr when none is set (events are then dropped).
    static Analytics* Default();
    static void SetDefault(Analytics* sink);

private:
    std::string FormatLine(std::string_view name, const Params& params);
    void Append(const std::string& line);
    // Opens the file, which must be a regular one (created if missing); anything else is refused for good.
    void Open();
    void ReportFailure(const std::string& reason);

    std::filesystem::path m_file;
    Timestamps m_timestamps;
    int m_fd = -1;  // opened at the first event, so a session without events leaves no file
    std::uint64_t m_sequence = 0;
    bool m_reportedFailure = false;
    bool m_refused = false;  // the name is not a regular file
};

}  // namespace skew
