/*
 * Sets up an engine with a silent audio system and one empty scene, then places a settings
 * manager, a music player and two sound players in it for tests to drive. The constructor fills
 * the players' source and clip fields directly, so no template or scene file is needed. Tests
 * advance time with Frames and look at the sources through the accessors. The raw pointers refer
 * to objects created in the scene, so they must not be used once the destructor has quit the
 * engine.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/BGMPlayer.h"
#include "audio/SFXPlayer.h"
#include "audio/SFXPlayer3D.h"
#include "catalogue/SettingsManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace skew::test {

// A clip of silence with a name to recognise it by; its length is what the silent back end
// plays for.
inline std::shared_ptr<AudioClip> NamedClip(const std::string& name, float seconds = 0.5f) {
    // The default 0.5 s gives 0.5 * 8000 = 4000 zero samples on one channel; the cast drops a
    // fraction of a sample.
    return std::make_shared<AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(seconds * 8000)), 8000, 1);
}

inline std::string ClipName(const AudioSource& source) { return source.Clip() ? source.Clip()->Name() : ""; }

// Settings and both kinds of player on a silent audio system, with small pools of their own.
class SoundPlayerTest : public ::testing::Test {
protected:
    explicit SoundPlayerTest(int poolSize = 3) {
        engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Silent));
        scene = &engine.LoadEmptyScene();
        settings = &scene->CreateObject("Settings").AddComponent<SettingsManager>();
        music = &AddMusic();
        sounds = &scene->CreateObject("SFX").AddComponent<SFXPlayer>();
        worldSounds = &scene->CreateObject("SFX 3D").AddComponent<SFXPlayer3D>();
        for (int i = 0; i < poolSize; ++i) {
            sounds->m_audioSources.push_back(&AddSource("Source " + std::to_string(i), false));
            worldSounds->m_audioSources3D.push_back(&AddSource("Source 3D " + std::to_string(i), true));
        }
    }
    ~SoundPlayerTest() override { engine.Quit(); }

    BGMPlayer& AddMusic() {
        GameObject& object = scene->CreateObject("BGM");
        auto& source = object.AddComponent<AudioSource>();
        auto& player = object.AddComponent<BGMPlayer>();
        player.m_audioSource = &source;
        // Track numbers run from 1 up to and including kMusicTrackCount. Each clip bears its
        // track's name, so ClipName of the music source tells which track is set.
        for (int track = 1; track <= kMusicTrackCount; ++track)
            *player.ClipField(static_cast<MusicTrack>(track)) =
                NamedClip(MusicTrackName(static_cast<MusicTrack>(track)), 1);
        return player;
    }
    AudioSource& AddSource(const std::string& name, bool spatial) {
        auto& source = scene->CreateObject(name).AddComponent<AudioSource>();
        source.SetSpatial(spatial);
        return source;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(1.0f / 60);
    }
    AudioSource& MusicSource() const { return *music->m_audioSource; }
    AudioSource& Pool(int index) const { return *sounds->m_audioSources[static_cast<size_t>(index)]; }
    AudioSource& Pool3D(int index) const { return *worldSounds->m_audioSources3D[static_cast<size_t>(index)]; }
    int PlayingCount(const std::vector<Ref<AudioSource>>& pool) const {
        int playing = 0;
        // A reference that has become empty counts as not playing; the bool of a playing source
        // adds 1.
        for (const auto& source : pool) playing += source && source->IsPlaying();
        return playing;
    }

    Engine engine;
    Scene* scene;
    SettingsManager* settings;
    BGMPlayer* music;
    SFXPlayer* sounds;
    SFXPlayer3D* worldSounds;
};

}  // namespace skew::test
