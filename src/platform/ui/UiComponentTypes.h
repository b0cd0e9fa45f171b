#pragma once

namespace skew {

// Makes "RectTransform", "Canvas", "Image", "Text", "Button", "Slider" and "DragHandler"
// known to templates. Idempotent.
void RegisterUiComponentTypes();

}  // namespace skew
