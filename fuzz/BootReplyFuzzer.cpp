// libFuzzer harness: whatever the boot endpoint answers, the reply is split, logged and judged without
// reading past its fields, and only the one allowing form allows the start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "boot/BootReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> fields = skew::SplitBootReply(body);
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) joined += (i ? "|" : "") + fields[i];
    if (joined != body) std::abort();  // nothing lost or added by the split

    size_t bars = 0;
    for (char c : body) bars += c == '|';
    if (fields.size() != bars + 1) std::abort();

    const bool allowed = skew::IsAllowingBootReply(fields);
    const bool expected = bars == 3 && fields[1] == "Can" && fields[2] == "Proceed";
    if (allowed != expected) std::abort();

    const std::string line = skew::BootReplyLogLine(fields);
    if (line.back() == ' ' || line.substr(line.rfind(' ') + 1) != std::to_string(fields.size())) std::abort();
    return 0;
}
