/*
 * Keeps one tip active by switching the current one off before moving the index and switching the
 * new one on.
 */
#include "screens/TipsManager.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace skew {

void TipsManager::OnStart() {
    // Clears whatever the scene left active, so that the first tip starts alone.
    for (const Ref<Text>& tip : m_textTips)
        if (tip) tip->Object().SetActive(false);
    m_currentIndex = 0;
    ShowTip(0);
}

void TipsManager::ShowTip(int index) {
    if (index < 0 || index >= static_cast<int>(m_textTips.size())) return;
    if (m_textTips[index]) m_textTips[index]->Object().SetActive(true);
}

void TipsManager::OnPressedNextTip() {
    const int count = static_cast<int>(m_textTips.size());
    // An empty list has no current tip, and the modulo below would divide by zero.
    if (count == 0) return;
    if (m_textTips[m_currentIndex]) m_textTips[m_currentIndex]->Object().SetActive(false);
    m_currentIndex = (m_currentIndex + 1) % count;
    ShowTip(m_currentIndex);
}

void TipsManager::OnPressedPrevTip() {
    const int count = static_cast<int>(m_textTips.size());
    if (count == 0) return;
    if (m_textTips[m_currentIndex]) m_textTips[m_currentIndex]->Object().SetActive(false);
    // Adding the count first keeps the value from going negative: with 3 tips, index 0 goes to (0
    // + 3 - 1) % 3 = 2.
    m_currentIndex = (m_currentIndex + count - 1) % count;
    ShowTip(m_currentIndex);
}

}  // namespace skew
