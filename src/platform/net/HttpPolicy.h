#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace skew::http {

// What both back ends of HttpClient (curl on the desktop, the browser's fetch in a page) hold to.

// Replies past this size end the request as a network error.
constexpr std::size_t kMaxBodyBytes = std::size_t{4} << 20;

std::string Lowered(std::string text);
// Only https, or plain http to this machine (localhost, 127.0.0.1, [::1]), may be asked. Scheme and
// host as the URL gives them; case does not matter.
bool IsAllowedTarget(std::string_view scheme, std::string_view host);
// The refusal of a target IsAllowedTarget turns down.
constexpr const char* kRefusedTarget = "only https, or plain http to this machine, is allowed";
std::string TooLargeText();

}  // namespace skew::http
