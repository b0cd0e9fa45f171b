/*
 * Registers the UI component classes under the names by which templates refer to them.
 */
#include "platform/ui/UiComponentTypes.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace skew {

void RegisterUiComponentTypes() {
    // Templates spell these strings out, so a class can be renamed freely but changing its string
    // breaks the templates that use it.
    ComponentTypes::Register<RectTransform>("RectTransform");
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<DragHandler>("DragHandler");
}

}  // namespace skew
