#pragma once
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/NumberText.h"

namespace skew {

// Pieces of JSON text, for the lines and summaries the program writes.

// A quoted string; malformed UTF-8 becomes U+FFFD, control characters are escaped.
void AppendJsonString(std::string& out, std::string_view text);

// The shortest text that reads back as the same number, "." whatever the locale. JSON has no NaN or
// infinity: those are written as null, so that a reader still gets a valid text.
template <typename Number>
void AppendJsonNumber(std::string& out, Number value) {
    if constexpr (std::is_floating_point_v<Number>) {
        if (std::isfinite(value)) AppendShortestReal(out, value);
        else out += "null";
    } else {
        char buffer[32];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
}

}  // namespace skew
