#include "boot/BootScene.h"

#include "boot/BootManager.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace skew {
namespace {

RectTransform& AddElement(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position,
                          Vec2 size) {
    auto& rect = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Text& AddText(Scene& scene, const char* name, GameObject& parent, Vec2 position, Vec2 size, const char* words,
              float fontSize, Color color) {
    auto& text = AddElement(scene, name, parent, {0.5f, 0.5f}, position, size).Object().AddComponent<Text>();
    text.SetText(words);
    text.SetFontSize(fontSize);
    text.SetColor(color);
    return text;
}

}  // namespace

void BuildBootScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Boot UI");
    canvas.AddComponent<Canvas>();
    auto& backdrop = AddElement(scene, "Backdrop", canvas, {0.5f, 0.5f}, {}, {4000, 4000});
    backdrop.Object().AddComponent<Image>().SetColor({0.1f, 0.13f, 0.22f, 1});
    AddText(scene, "Title", canvas, {0, 60}, {900, 90}, "Skewpoise Collection", 60, {0.95f, 0.92f, 0.8f, 1});

    Text& notification = AddText(scene, "Text Notification", canvas, {0, -80}, {900, 120},
                                 "The game cannot start just now.\nPlease try again later.", 30,
                                 {1, 0.72f, 0.45f, 1});
    notification.Object().SetActive(false);

    auto& boot = scene.CreateObject("Boot Manager").AddComponent<BootManager>();
    boot.m_textNotification = &notification.Object();
}

}  // namespace skew
