/*
 * Hands each message to the live captures, which enlist in their constructor and leave in their
 * destructor, and then to stderr.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace skew {
namespace {
std::vector<LogCapture*>& Captures() {
    // Built on first use, so static objects in other files can already log or capture.
    static std::vector<LogCapture*> captures;
    return captures;
}
}  // namespace

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

void Log(std::string_view message) {
    bool quiet = false;
    for (LogCapture* capture : Captures()) {
        capture->m_lines.emplace_back(message);
        // One quiet capture silences stderr even when others are not quiet.
        quiet = quiet || capture->m_quiet;
    }
    if (!quiet) {
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
    }
}

}  // namespace skew
