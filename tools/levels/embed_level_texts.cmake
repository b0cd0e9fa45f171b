# Turns one level file (one level text per line) into a C++ source that returns the lines as string
# literals, so the program carries its levels and never reads them from disk.
#
#   cmake -DINPUT=content/levels/skewpoise1.txt -DOUTPUT=<build>/skewpoise1.cpp -P embed_level_texts.cmake
#
# The function is named after the file: skewpoise1.txt gives skew::EmbeddedLevelTextsSkewpoise1().

file(READ "${INPUT}" content)
get_filename_component(stem "${INPUT}" NAME_WE)
string(SUBSTRING "${stem}" 0 1 initial)
string(TOUPPER "${initial}" initial)
string(SUBSTRING "${stem}" 1 -1 rest)
set(function "EmbeddedLevelTexts${initial}${rest}")

# Raw string literals keep every byte of a line; only their closing sequence may not occur in it.
string(FIND "${content}" ")level\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT}: contains the sequence )level\" that ends an embedded line")
endif()

set(lines "")
while(NOT content STREQUAL "")
  string(FIND "${content}" "\n" end)
  if(end EQUAL -1)
    set(line "${content}")
    set(content "")
  else()
    string(SUBSTRING "${content}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${content}" ${next} -1 content)
  endif()
  string(APPEND lines "        R\"level(${line})level\",\n")
endwhile()
if(lines STREQUAL "")
  message(FATAL_ERROR "${INPUT}: no level texts")
endif()

file(WRITE "${OUTPUT}"
"// Generated from ${stem}.txt at build time; edit the level file, not this.
#include <span>

namespace skew {

std::span<const char* const> ${function}() {
    static constexpr const char* kLines[] = {
${lines}    };
    return kLines;
}

}  // namespace skew
")
