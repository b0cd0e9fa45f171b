#pragma once
#include <string>

namespace skew {

// The system clipboard when a window exists, an in-memory one when headless.
class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace skew
