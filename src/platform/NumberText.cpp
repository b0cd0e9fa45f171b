/*
 * Reads and writes real numbers through one of two implementations, chosen by whether the library
 * has floating-point charconv. Both define Parse, AppendShortest and AppendReal, and the overloads
 * at the end forward to the first two.
 */
#include "platform/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace skew {

#ifdef __cpp_lib_to_chars
namespace {
template <typename Real>
bool Parse(std::string_view text, Real& value) {
    // from_chars stops at the first character it cannot use, so the end is checked too: "1.5x"
    // fails.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}
template <typename Real>
void AppendShortest(std::string& out, Real value) {
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
}  // namespace

void AppendReal(std::string& out, double value, int significant) {
    char digits[40];
    // 1234567 with 3 significant digits becomes 1.23e+06.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, significant).ptr);
}
#else
// The browser's library: strtod and snprintf, whose locale there is always "C".
namespace {
template <typename Real>
Real ReadPrefix(const char* text, char** end) {
    // A float is read by strtof directly, as going through double could round twice.
    if constexpr (sizeof(Real) == sizeof(float)) return std::strtof(text, end);
    else return std::strtod(text, end);
}
template <typename Real>
bool Parse(std::string_view text, Real& value) {
    // strtod accepts what from_chars does not: leading blanks and a '+'.
    if (text.empty() || text.front() == ' ' || text.front() == '+' || text.front() == '\t') return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would reject a
    // good number.
    errno = 0;
    const Real read = ReadPrefix<Real>(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    value = read;
    return true;
}
template <typename Real>
void AppendShortest(std::string& out, Real value) {
    char digits[40];
    // 9 digits are enough to restore any float and 17 any double, so the loop can end there. 0.1f
    // already stops at one digit. NaN equals nothing, so it runs to the last precision.
    const int most = sizeof(Real) == sizeof(float) ? 9 : 17;
    for (int precision = 1; precision <= most; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(value));
        if (ReadPrefix<Real>(digits, nullptr) == value || precision == most) break;
    }
    out += digits;
}
}  // namespace

void AppendReal(std::string& out, double value, int significant) {
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.*g", significant, value);
    out += digits;
}
#endif

bool ParseReal(std::string_view text, double& value) { return Parse(text, value); }
bool ParseReal(std::string_view text, float& value) { return Parse(text, value); }
void AppendShortestReal(std::string& out, double value) { AppendShortest(out, value); }
void AppendShortestReal(std::string& out, float value) { AppendShortest(out, value); }

}  // namespace skew
