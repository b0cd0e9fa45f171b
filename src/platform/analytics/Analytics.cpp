#include "platform/analytics/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <system_error>

#include "platform/Log.h"

namespace skew {
namespace {

// Length of the well-formed UTF-8 sequence at text[at], or 0 if there is none (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            out += "\\ufffd";
            ++at;
            continue;
        }
        if (length > 1) {
            out.append(text, at, length);
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (const auto code = static_cast<unsigned char>(c); code < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            out += c;
        }
        at += length;
    }
    out += '"';
}

template <typename Number>
void AppendNumber(std::string& out, Number value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;  // shortest exact form
    out.append(buffer, end);
}

}  // namespace

Analytics::Analytics(std::filesystem::path file, Timestamps timestamps)
    : m_file(std::move(file)), m_timestamps(timestamps) {}

namespace {
Analytics* g_defaultSink = nullptr;
}  // namespace

Analytics* Analytics::Default() { return g_defaultSink; }
void Analytics::SetDefault(Analytics* sink) { g_defaultSink = sink; }

Analytics::~Analytics() {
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
    AppendNumber(line, ++m_sequence);
    if (m_timestamps == Timestamps::WallClock) {
        line += ",\"unix_ms\":";
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        AppendNumber(line, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    line += ",\"event\":";
    AppendString(line, name);
    line += ",\"params\":{";
    for (auto param = params.begin(); param != params.end(); ++param) {
        const auto sameName = [&](const auto& earlier) { return earlier.first == param->first; };
        if (std::any_of(params.begin(), param, sameName)) {
            Log("Analytics: " + std::string(name) + ": repeated parameter '" + param->first + "' dropped");
            continue;
        }
        if (line.back() != '{') line += ',';
        AppendString(line, param->first);
        line += ':';
        if (const auto* text = std::get_if<std::string>(&param->second)) {
            AppendString(line, *text);
        } else if (const auto* integer = std::get_if<std::int64_t>(&param->second)) {
            AppendNumber(line, *integer);
        } else if (const double real = std::get<double>(param->second); std::isfinite(real)) {
            AppendNumber(line, real);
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
    if (m_fd < 0) m_fd = open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool written = m_fd >= 0;
    // One write per line in append mode, so lines never interleave with another writer's.
    for (std::size_t done = 0; written && done < line.size();) {
        const ssize_t count = write(m_fd, line.data() + done, line.size() - done);
        if (count < 0 && errno == EINTR) continue;
        written = count > 0;
        if (written) done += static_cast<std::size_t>(count);
    }
    if (!written && !m_reportedFailure) {
        const std::string reason = std::error_code(errno, std::generic_category()).message();
        Log("Analytics: cannot write " + m_file.string() + ": " + reason + "; further failures are silent");
        m_reportedFailure = true;
    }
}

}  // namespace skew
