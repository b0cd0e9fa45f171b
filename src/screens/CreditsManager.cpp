/*
 * Cycles through the credit texts on one clock: AlphaAt turns the current text's time into its
 * alpha, and an alpha of zero makes OnUpdate move on and restart the clock.
 */
#include "screens/CreditsManager.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace skew {

float CreditsManager::AlphaAt(float t) {
    // Half visible at 0.1 s (5 * 0.1) and again at 5.25 s (1 - 2 * 0.25).
    if (t <= 0.5f) return std::min(5 * t, 1.0f);
    if (t <= 5) return 1;
    if (t <= 5.5f) return 1 - 2 * (t - 5);
    return 0;
}

void CreditsManager::OnStart() {
    for (const Ref<Text>& text : m_textCredits) {
        if (!text) continue;
        text->SetColor({1, 1, 1, 0});
        text->Object().SetActive(false);
    }
    if (!m_textCredits.empty() && m_textCredits[0]) m_textCredits[0]->Object().SetActive(true);
}

void CreditsManager::OnUpdate() {
    if (!m_isRunning || m_textCredits.empty()) return;
    m_time += Time::UnscaledDeltaTime();
    const int count = static_cast<int>(m_textCredits.size());
    if (m_currentIndex < 0 || m_currentIndex >= count) m_currentIndex = 0;
    float alpha = AlphaAt(m_time);
    if (alpha <= 0) {
        if (Text* current = m_textCredits[m_currentIndex].Get()) {
            current->SetColor({1, 1, 1, 0});
            current->Object().SetActive(false);
        }
        // After the last text comes the first. With a single text the next is the same one, so
        // hiding has to come before showing.
        m_currentIndex = (m_currentIndex + 1) % count;
        m_time = 0;
        alpha = 0;
        if (Text* next = m_textCredits[m_currentIndex].Get()) next->Object().SetActive(true);
    }
    if (Text* current = m_textCredits[m_currentIndex].Get()) current->SetColor({1, 1, 1, alpha});
}

}  // namespace skew
