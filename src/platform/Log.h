#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace skew {

// The engine's log: one line per message, no levels. Every line goes to stderr and to each
// live LogCapture, so tests can read what the game said.
void Log(std::string_view message);

// Collects the log lines written while it exists (nested captures all receive them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Contains(std::string_view fragment) const;
    void Clear() { m_lines.clear(); }
    // Quiet captures keep stderr clean while a test provokes expected messages.
    void SetQuiet(bool quiet) { m_quiet = quiet; }

private:
    friend void Log(std::string_view message);
    std::vector<std::string> m_lines;
    bool m_quiet = false;
};

}  // namespace skew
