#include "boot/BootReply.h"

namespace skew {

std::vector<std::string> SplitBootReply(std::string_view body) {
    std::vector<std::string> fields;
    for (;;) {
        const size_t bar = body.find('|');
        fields.emplace_back(body.substr(0, bar));
        if (bar == std::string_view::npos) return fields;
        body.remove_prefix(bar + 1);
    }
}

bool IsAllowingBootReply(const std::vector<std::string>& fields) {
    return fields.size() == 4 && fields[1] == "Can" && fields[2] == "Proceed";
}

namespace {

// A field as the log may hold it: one line of printable ASCII whatever the endpoint sent, and short.
std::string LogSafe(std::string_view field) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string_view shown = field.substr(0, kBootReplyLogFieldMax);
    std::string out;
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (byte < 0x20 || byte >= 0x7f) {
                    out += "\\x";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 15];
                } else {
                    out += c;
                }
        }
    }
    if (field.size() > shown.size()) out += "...(" + std::to_string(field.size()) + " bytes)";
    return out;
}

}  // namespace

std::string BootReplyLogLine(const std::vector<std::string>& fields) {
    // Appended piece by piece: g++ 12 misreads a chain of + that starts with a literal as an
    // overlapping copy (-Wrestrict).
    std::string line;
    for (size_t index = 0; index < 3; ++index) {
        line += '"';
        if (index < fields.size()) line += LogSafe(fields[index]);
        line += "\" ";
    }
    line += std::to_string(fields.size());
    return line;
}

}  // namespace skew
