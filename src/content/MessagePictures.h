#pragma once
#include <memory>
#include <string>

#include "platform/Math.h"

namespace skew {

class Sprite;

// The pictures of the in-game messages: every word the game says during play is painted into
// a picture here, once per process, and shared by every scene built afterwards.
namespace message_pictures {

// A bold digit, 1 to 9, light on a dark rim so it reads over any block. Its height is
// `height` world units at a scale of 1.
std::shared_ptr<Sprite> Digit(int digit, float height);

// Words on a rounded panel, `lineHeight` world units per line at a scale of 1.
std::shared_ptr<Sprite> Panel(const std::string& words, float lineHeight, Color panel, Color ink);

// Words alone with a thick dark rim, for shouts and bonus messages.
std::shared_ptr<Sprite> Rimmed(const std::string& words, float lineHeight, Color ink);

}  // namespace message_pictures
}  // namespace skew
