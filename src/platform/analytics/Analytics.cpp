/*
 * Turns each event into one JSON line and appends it to a file through a raw descriptor.
 * LogEvent() formats the line first; Append() then opens the file if needed and writes. The
 * sequence number is taken while formatting, so an event whose write fails leaves a gap in seq.
 * Nothing here locks, so calls on one sink must not overlap.
 */
#include "platform/analytics/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <system_error>

#include "platform/Json.h"
#include "platform/Log.h"

namespace skew {

Analytics::Analytics(std::filesystem::path file, Timestamps timestamps)
    : m_file(std::move(file)), m_timestamps(timestamps) {}

namespace {
// Not owned: whoever sets the sink keeps it alive, and its destructor clears this pointer.
Analytics* g_defaultSink = nullptr;
}  // namespace

Analytics* Analytics::Default() { return g_defaultSink; }
void Analytics::SetDefault(Analytics* sink) { g_defaultSink = sink; }

Analytics::~Analytics() {
    // Destroying some other sink leaves the default in place.
    if (g_defaultSink == this) g_defaultSink = nullptr;
    if (m_fd >= 0) close(m_fd);
}

void Analytics::LogEvent(std::string_view name, const Params& params) {
    if (name.empty()) {
        Log("Analytics: event without a name dropped");
        return;
    }
    Append(FormatLine(name, params));
}

std::string Analytics::FormatLine(std::string_view name, const Params& params) {
    std::string line = "{\"seq\":";
    AppendJsonNumber(line, ++m_sequence);
    if (m_timestamps == Timestamps::WallClock) {
        line += ",\"unix_ms\":";
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        AppendJsonNumber(line, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    line += ",\"event\":";
    AppendJsonString(line, name);
    line += ",\"params\":{";
    for (auto param = params.begin(); param != params.end(); ++param) {
        // Compares with the parameters before this one only: a=1, b=2, a=3 writes a=1 and b=2.
        const auto sameName = [&](const auto& earlier) { return earlier.first == param->first; };
        if (std::any_of(params.begin(), param, sameName)) {
            Log("Analytics: " + std::string(name) + ": repeated parameter '" + param->first + "' dropped");
            continue;
        }
        // The line ends in an opening brace only before the first parameter; a written value ends
        // in a quote, a digit or a letter.
        if (line.back() != '{') line += ',';
        AppendJsonString(line, param->first);
        line += ':';
        if (const auto* text = std::get_if<std::string>(&param->second)) {
            AppendJsonString(line, *text);
        } else if (const auto* integer = std::get_if<std::int64_t>(&param->second)) {
            AppendJsonNumber(line, *integer);
        } else if (const double real = std::get<double>(param->second); std::isfinite(real)) {
            AppendJsonNumber(line, real);
        } else {
            Log("Analytics: " + std::string(name) + ": '" + param->first +
                "' is not finite, written as null");
            line += "null";
        }
    }
    line += "}}\n";
    return line;
}

void Analytics::Append(const std::string& line) {
    // An open() that failed is tried again at the next event; a refused name is not.
    if (m_fd < 0 && !m_refused) Open();
    bool written = m_fd >= 0;
    // One write per line in append mode, so lines never interleave with another writer's.
    for (std::size_t done = 0; written && done < line.size();) {
        // A short write continues where it stopped: if 50 bytes of 120 go out, the next call
        // offers the remaining 70. An interrupted call is repeated without moving on.
        const ssize_t count = write(m_fd, line.data() + done, line.size() - done);
        if (count < 0 && errno == EINTR) continue;
        written = count > 0;
        if (written) done += static_cast<std::size_t>(count);
    }
    // After a refusal this logs nothing, since refuse() has already reported its own reason.
    if (!written) ReportFailure(std::error_code(errno, std::generic_category()).message());
}

void Analytics::Open() {
    // A pipe or a device would stall or swallow the writes; only a file keeps what is written. The name
    // is looked at first (a FIFO nobody reads does not even open), the opened file again (it may have
    // been replaced in between). Without O_NONBLOCK a FIFO would hold the game in open() until read.
    const auto refuse = [this] {
        m_refused = true;
        ReportFailure("not a regular file");
    };
    struct stat status {};
    // A failing stat() is let through, because a missing file is created by the open() below.
    if (stat(m_file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return refuse();
    m_fd = open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    // errno still holds the cause, which Append() puts in its report.
    if (m_fd < 0) return;
    if (fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(m_fd);
        m_fd = -1;
        refuse();
    }
}

void Analytics::ReportFailure(const std::string& reason) {
    if (m_reportedFailure) return;
    Log("Analytics: cannot write " + m_file.string() + ": " + reason + "; further failures are silent");
    m_reportedFailure = true;
}

}  // namespace skew
