/*
 * Builds the boot scene's objects: a canvas with backdrop, title and notification, and a separate
 * object whose BootManager controls the notification.
 */
#include "boot/BootScene.h"

#include "boot/BootManager.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace skew {

using widgets::Element;
using widgets::Label;

void BuildBootScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Boot UI");
    canvas.AddComponent<Canvas>();
    // Reaches 2000 units to each side of the centre.
    auto& backdrop = Element(scene, "Backdrop", canvas, {0.5f, 0.5f}, {}, {4000, 4000});
    backdrop.Object().AddComponent<Image>().SetColor({0.1f, 0.13f, 0.22f, 1});
    Label(scene, "Title", canvas, {0.5f, 0.5f}, {0, 60}, {900, 90}, "Skewpoise Collection", 60,
          {0.95f, 0.92f, 0.8f, 1});

    Text& notification = Label(scene, "Text Notification", canvas, {0.5f, 0.5f}, {0, -80}, {900, 120},
                               "The game cannot start just now.\nPlease try again later.", 30,
                               {1, 0.72f, 0.45f, 1});
    // Hidden from the start; BootManager::Refuse makes it visible.
    notification.Object().SetActive(false);

    auto& boot = scene.CreateObject("Boot Manager").AddComponent<BootManager>();
    // Without this reference Refuse would still mark the boot as refused but show the player
    // nothing.
    boot.m_textNotification = &notification.Object();
}

}  // namespace skew
