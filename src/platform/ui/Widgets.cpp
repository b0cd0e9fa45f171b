/*
 * Builds user-interface objects out of a few nested calls. Element and Stretched create a child
 * object with its rectangle, AddImage and AddText put a graphic on an object that exists already,
 * and Label and ButtonObject chain these together. The builders hand back a reference to what they
 * made, so the caller can go on adjusting it.
 */
#include "platform/ui/Widgets.h"

#include "platform/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace skew::widgets {

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> texture) { return Sprite::FromTexture(std::move(texture)); }

RectTransform& Element(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                       Vec2 size, Vec2 pivot) {
    auto& rect = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    // Both anchors are the same point, so the size delta below is the rectangle's whole size and
    // doesn't follow the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    rect.SetPivot(pivot);
    return rect;
}

RectTransform& Stretched(Scene& scene, const std::string& name, GameObject& parent, Vec2 grow) {
    auto& rect = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // Between opposite corners the size delta is added to the parent's size, both sides together:
    // a grow of 5 makes the rectangle 10 wider.
    rect.SetSizeDelta(grow * 2);
    return rect;
}

Image& AddImage(GameObject& object, std::shared_ptr<Sprite> sprite, Color color, bool catchesPointer) {
    auto& image = object.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.SetRaycastTarget(catchesPointer);
    return image;
}

Text& AddText(GameObject& object, const std::string& text, float fontSize, Color color) {
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return label;
}

Text& Label(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, float fontSize, Color color) {
    return AddText(Element(scene, name, parent, anchor, position, size).Object(), text, fontSize, color);
}

GameObject& ButtonObject(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                         Vec2 size, std::shared_ptr<Sprite> picture, std::function<void()> onClick,
                         const std::string& label, float fontSize, Color labelColor) {
    GameObject& object = Element(scene, name, parent, anchor, position, size).Object();
    // The picture has to catch the pointer, which AddImage leaves off by default.
    AddImage(object, std::move(picture), kWhite, true);
    object.AddComponent<Button>().onClick.AddListener(std::move(onClick));
    // The label is a child as large as the button and centred on it; an empty text creates no
    // child.
    if (!label.empty()) Label(scene, "Label", object, {0.5f, 0.5f}, {0, 0}, size, label, fontSize, labelColor);
    return object;
}

}  // namespace skew::widgets
