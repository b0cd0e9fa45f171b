/*
 * Sets up an SFXPlayer3D with known clips in a scene and reads back from its source pool what was
 * played. The constructor fills the pool and the clip lists, the code under test then plays
 * through the player, and Heard and Where look at the same sources by index.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/SFXPlayer3D.h"
#include "catalogue/SettingsManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace skew::test {

// The positioned sound player of a test scene: one silent clip per sound, named after its
// operation without "PlaySFX", and a pool large enough that no sound of a test cuts off
// another. Heard() lists what played, in order, with where.
class WorldSounds {
public:
    // Only a plain pointer to the player is kept, so the scene has to outlive this object.
    explicit WorldSounds(Scene& scene) {
        scene.CreateObject("Settings Manager").AddComponent<SettingsManager>().SetVolumeSFX(1);
        GameObject& object = scene.CreateObject("SFX Player 3D");
        m_player = &object.AddComponent<SFXPlayer3D>();
        for (int i = 0; i < kPool; ++i)
            m_player->m_audioSources3D.emplace_back(
                &scene.CreateObject("source", &object).AddComponent<AudioSource>());
        SFXPlayer3D& p = *m_player;
        const std::pair<SFXClipList*, const char*> lists[] = {
            {&p.m_audioClipsHitSP1, "HitSP1"},
            {&p.m_audioClipsHitSP2, "HitSP2"},
            {&p.m_audioClipsHitSP3, "HitSP3"},
            {&p.m_audioClipsMetal, "Metal"},
            {&p.m_audioClipsBlockExplosionSP1, "BlockExplosionSP1"},
            {&p.m_audioClipsBlockExplosionSP2, "BlockExplosionSP2"},
            {&p.m_audioClipsBlockExplosionSP3, "BlockExplosionSP3"},
            {&p.m_audioClipsGlassBreakSP1, "GlassBreakSP1"},
            {&p.m_audioClipsGlassBreakSP2, "GlassBreakSP2"},
            {&p.m_audioClipsGlassBreakSP3, "GlassBreakSP3"},
            {&p.m_audioClipsGlassCrackSP1, "GlassCrackSP1"},
            {&p.m_audioClipsGlassCrackSP2, "GlassCrackSP2"},
            {&p.m_audioClipsGlassCrackSP3, "GlassCrackSP3"},
            {&p.m_audioClipsEngineStart, "EngineStart"},
            {&p.m_audioClipsEngineStop, "EngineStop"},
        };
        // A single clip per list leaves no choice between variants, so the clip's name tells which
        // list a sound came from.
        for (const auto& [list, name] : lists)
            list->push_back(std::make_shared<AudioClip>(name, std::vector<int16_t>(64, 0), 44100, 1));
    }

    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        // Takes m_nextSource as the number of sounds so far: at 2, sources 0 and 1 are listed.
        // This holds only while sources are handed out in order from 0 without starting over.
        for (int i = 0; i < m_player->m_nextSource; ++i)
            heard.push_back(m_player->m_audioSources3D[static_cast<size_t>(i)]->Clip()->Name());
        return heard;
    }
    // The index is that of the entry in Heard() and is not checked. The position is the source's
    // at the time of this call.
    Vec3 Where(int index) const {
        return m_player->m_audioSources3D[static_cast<size_t>(index)]->Object().Position();
    }

private:
    static constexpr int kPool = 64;
    SFXPlayer3D* m_player = nullptr;
};

}  // namespace skew::test
