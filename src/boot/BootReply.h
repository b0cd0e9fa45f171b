#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace skew {

// The boot endpoint's reply: its body split at every "|", nothing trimmed. An empty body is one empty field.
std::vector<std::string> SplitBootReply(std::string_view body);

// Exactly four fields with "Can" second and "Proceed" third, case and blanks as they are.
bool IsAllowingBootReply(const std::vector<std::string>& fields);

// The line the boot gate logs for a reply: "field 1" "field 2" "field 3" and the field count. A field the
// reply does not have is shown empty (the count tells), never read. What the endpoint sent cannot forge
// log lines nor flood the log: control characters, bytes outside ASCII, quotes and backslashes are
// escaped (\n, \x1b, \", \\), and a field is cut after kBootReplyLogFieldMax bytes, its length noted.
inline constexpr size_t kBootReplyLogFieldMax = 120;
std::string BootReplyLogLine(const std::vector<std::string>& fields);

}  // namespace skew
