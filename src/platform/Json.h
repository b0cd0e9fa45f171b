#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/NumberText.h"

namespace skew {

// Pieces of JSON text, for the lines and summaries the program writes.

// A quoted string; malformed UTF-8 becomes U+FFFD, control characters are escaped.
void AppendJsonString(std::string& out, std::string_view text);

// The shortest text that reads back as the same number, "." whatever the locale.
template <typename Number>
void AppendJsonNumber(std::string& out, Number value) {
    if constexpr (std::is_floating_point_v<Number>) {
        AppendShortestReal(out, value);
    } else {
        char buffer[32];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
}

}  // namespace skew
