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

std::string BootReplyLogLine(const std::vector<std::string>& fields) {
    // Appended piece by piece: g++ 12 misreads a chain of + that starts with a literal as an
    // overlapping copy (-Wrestrict).
    std::string line;
    for (size_t index = 0; index < 3; ++index) {
        line += '"';
        if (index < fields.size()) line += fields[index];
        line += "\" ";
    }
    line += std::to_string(fields.size());
    return line;
}

}  // namespace skew
