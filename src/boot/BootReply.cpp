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
    const auto field = [&fields](size_t index) { return index < fields.size() ? fields[index] : std::string(); };
    return "\"" + field(0) + "\" \"" + field(1) + "\" \"" + field(2) + "\" " + std::to_string(fields.size());
}

}  // namespace skew
