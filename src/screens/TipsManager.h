#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class Text;

// Pages through the tips, one shown at a time, wrapping at both ends.
class TipsManager : public Component {
public:
    std::vector<Ref<Text>> m_textTips;
    int m_currentIndex = 0;

    void OnPressedNextTip();
    void OnPressedPrevTip();

    void OnStart() override;

private:
    void ShowTip(int index);
};

}  // namespace skew
