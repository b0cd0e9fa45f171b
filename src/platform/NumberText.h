#pragma once
#include <string>
#include <string_view>

namespace skew {

// Real numbers as text, with "." whatever the locale, the same on the desktop and in the browser (whose
// C++ library has no floating-point charconv).

// The whole of `text` read as a number; false when it is not one or lies beyond the type's range.
bool ParseReal(std::string_view text, double& value);
bool ParseReal(std::string_view text, float& value);

// The shortest text that reads back as the same number.
void AppendShortestReal(std::string& out, double value);
void AppendShortestReal(std::string& out, float value);

// At most `significant` significant digits, in fixed or exponent notation, whichever is shorter.
void AppendReal(std::string& out, double value, int significant);

}  // namespace skew
