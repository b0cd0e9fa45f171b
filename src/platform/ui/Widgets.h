#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"

namespace skew {

class GameObject;
class Image;
class RectTransform;
class Scene;
class Sprite;
class Text;
class Texture;

// Small builders of user-interface elements: every scene's menus, labels and buttons are made with
// these, in the canvas's reference units (1024 x 768 for the game's screens).
namespace widgets {

constexpr Color kWhite{1, 1, 1, 1};

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> texture);

// A rectangle pinned at one anchor of its parent.
RectTransform& Element(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                       Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// A rectangle stretched over its parent, grown by `grow` on every side.
RectTransform& Stretched(Scene& scene, const std::string& name, GameObject& parent, Vec2 grow = {});

Image& AddImage(GameObject& object, std::shared_ptr<Sprite> sprite, Color color = kWhite, bool catchesPointer = false);
Text& AddText(GameObject& object, const std::string& text, float fontSize, Color color = kWhite);
Text& Label(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, float fontSize, Color color = kWhite);

// A button named after its handler, with its picture and, when given, a label.
GameObject& ButtonObject(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                         Vec2 size, std::shared_ptr<Sprite> picture, std::function<void()> onClick,
                         const std::string& label = "", float fontSize = 24, Color labelColor = kWhite);

}  // namespace widgets
}  // namespace skew
