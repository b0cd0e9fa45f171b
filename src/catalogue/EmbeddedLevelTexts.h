#pragma once
#include <span>

namespace skew {

// The lines of content/levels/skewpoise1.txt, skewpoise2.txt and skewpoise3.txt, one level text per
// line, compiled into the program by the build (tools/levels/embed_level_texts.cmake).
std::span<const char* const> EmbeddedLevelTextsSkewpoise1();
std::span<const char* const> EmbeddedLevelTextsSkewpoise2();
std::span<const char* const> EmbeddedLevelTextsSkewpoise3();

}  // namespace skew
