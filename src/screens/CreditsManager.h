#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class Text;

// Shows the credit texts one at a time in order, each fading in over 0.2 s, staying until 5 s
// and fading out by 5.5 s, round and round while running.
class CreditsManager : public Component {
public:
    std::vector<Ref<Text>> m_textCredits;
    bool m_isRunning = false;
    int m_currentIndex = 0;
    float m_time = 0;

    void SetRunning(bool running) { m_isRunning = running; }
    // The alpha of the current text t seconds after it began.
    static float AlphaAt(float t);

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace skew
