/*
 * Checks when SFXAudioSource removes the object it sits on: only once asked, and then after the
 * longer of one second and the clip's length. Time is counted in frames run by the fixture, and a
 * Ref that turns false shows that the object is gone.
 */
#include "SoundPlayerFixture.h"
#include "audio/SFXAudioSource.h"

namespace skew::test {
namespace {

class SFXAudioSourceTest : public SoundPlayerTest {
protected:
    // The frame (from 1) in which the object was gone, or 0 if it still exists after `limit`.
    int FramesUntilGone(const Ref<GameObject>& object, int limit) {
        // The Ref is tested after each single frame, so the result is exact to the frame.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (!object) return frame;
        }
        return 0;
    }
};

TEST_F(SFXAudioSourceTest, RemovesItsObjectAfterASecondAndNotBeforeTheSoundEnds) {
    struct Case {
        float clipSeconds;
        int earliestFrame;  // 60 frames a second
        int latestFrame;
    };
    // At 60 frames a second the 0.2 s clip is held to the one-second minimum, while the 2 s clip
    // needs about 120 frames.
    const Case cases[] = {{0.2f, 60, 62}, {2.0f, 119, 122}};
    for (const Case& c : cases) {
        GameObject& object = scene->CreateObject("Sound");
        auto& source = object.AddComponent<AudioSource>();
        auto& remover = object.AddComponent<SFXAudioSource>();
        source.SetClip(NamedClip("clip", c.clipSeconds));
        source.Play();
        remover.StartAutoDestruction();
        EXPECT_FLOAT_EQ(remover.m_autoDestructionTime, 0.001f);
        // An object that outlives the 200 frames gives 0, which fails the lower bound.
        const int gone = FramesUntilGone(&object, 200);
        EXPECT_GE(gone, c.earliestFrame) << c.clipSeconds;
        EXPECT_LE(gone, c.latestFrame) << c.clipSeconds;
    }
}

TEST_F(SFXAudioSourceTest, NeverRemovesItsObjectUnasked) {
    GameObject& object = scene->CreateObject("Sound");
    object.AddComponent<AudioSource>();
    object.AddComponent<SFXAudioSource>();
    Ref<GameObject> kept = &object;
    // Three seconds, well past the one-second minimum.
    Frames(180);
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace skew::test
