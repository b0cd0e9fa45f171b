/*
 * Draws level 5 of the first game with the strike marks, pack notice, shout, point digits and
 * fireworks all started together, and saves the picture for judging by eye. The body makes no
 * checks of its own and is skipped unless PF_LOOK is set, whose value is the number of frames to
 * run first.
 */
#include <gtest/gtest.h>
#include "game/GameSceneFixture.h"
#include "platform/render/HeadlessBackend.h"
#include "play/BonusRoundSprite.h"
#include "play/NotificationSprite.h"
#include "play/PointsManager.h"
#include "play/ShoutsManager.h"
#include "platform/Random.h"
namespace skew::test {
TEST_F(GameSceneTest, ZzScratchLook) {
    if (!std::getenv("PF_LOOK")) GTEST_SKIP();
    auto backend = std::make_unique<HeadlessBackend>();
    // Kept because AddSystem takes over the unique_ptr, and the renderer is needed again for the
    // screenshot.
    HeadlessBackend* renderer = backend.get();
    engine.AddSystem(std::move(backend));
    renderer->SetClearColor({0.6f, 0.76f, 0.9f, 1});
    Load({Game::Skewpoise1, 5, std::nullopt});
    Frames(2);
    auto& lm = *LevelManager::GetInstance();
    lm.m_spritePerfectStrike1->Appear(0);
    lm.m_spritePerfectStrike2->Appear(0.2f);
    lm.m_spritePerfectStrike3->Appear(0.4f);
    lm.m_spriteTheNextLevelPackIsOpen->Appear(0);
    lm.m_spriteYouCanOnlyPickUp->Appear();
    ShoutsManager::GetInstance()->EnableShout(2);
    lm.OnPressedScoreValue();
    auto* pm = PointsManager::GetInstance().Get();
    pm->AddPoint(2, {-7, 0, 0}, 6);
    pm->AddPoint(9, {3, 3, 0}, 6);
    for (int i = 0; i < 4; ++i)
        engine.ActiveScene()->Instantiate(lm.m_fireworksTemplate->description, {Random::Range(-5.8f, 5.8f), Random::Range(3.16f, 4.79f), 0}, 0, nullptr);
    Frames(std::atoi(std::getenv("PF_LOOK")));
    renderer->SaveScreenshot("/tmp/pf/look.png");
}
}
