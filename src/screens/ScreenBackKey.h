#pragma once
#include "platform/Component.h"

namespace skew {

// Escape (a phone's back button arrives as Escape) goes back one screen, as that screen's own
// back button does: a pop-up closes onto the title, the level selection or the end screen goes
// back to the title, and a level being played brings the level selection over it. The title
// is where going back ends.
class ScreenBackKey : public Component {
public:
    void OnUpdate() override;
};

}  // namespace skew
