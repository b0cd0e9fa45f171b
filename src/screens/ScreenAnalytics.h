#pragma once
#include <string_view>

namespace skew {

// One screen visit event to the analytics service; nothing depends on its result.
void LogScreenVisit(std::string_view screen);

}  // namespace skew
