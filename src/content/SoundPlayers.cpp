/*
 * Builds three scene objects for sound and wires each player component to its sources. The music
 * gets a single source on its own object, while AddPool hangs the effect sources under their
 * player as children. Only once the players have their sources does FillSoundPlayers receive all
 * three, and the clips it returns go to the audio system for preparation.
 */
#include "content/SoundPlayers.h"

#include <string>

#include "audio/BGMPlayer.h"
#include "audio/SFXPlayer.h"
#include "audio/SFXPlayer3D.h"
#include "content/sounds/SoundLibrary.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace skew {
namespace {
// How many sounds overlap: menus rarely play more than a few at once; the world may crack,
// hit and burst many blocks in the same moment.
constexpr int kSourcesWithoutPosition = 8;
constexpr int kPositionedSources = 16;

// Names count from 1, as in "SFX Source - 1", and the pool keeps that order. A count of zero gives
// an empty pool.
std::vector<Ref<AudioSource>> AddPool(Scene& scene, GameObject& parent, const std::string& name, int count,
                                      bool spatial) {
    std::vector<Ref<AudioSource>> pool;
    for (int i = 1; i <= count; ++i) {
        auto& source = scene.CreateObject(name + " - " + std::to_string(i), &parent).AddComponent<AudioSource>();
        source.SetSpatial(spatial);
        pool.push_back(&source);
    }
    return pool;
}
}  // namespace

void AddSoundPlayers(Scene& scene) {
    GameObject& musicObject = scene.CreateObject("BGM Player");
    auto& musicSource = musicObject.AddComponent<AudioSource>();
    musicSource.SetLoop(true);  // every track is a seamless loop
    auto& music = musicObject.AddComponent<BGMPlayer>();
    music.m_audioSource = &musicSource;

    GameObject& soundsObject = scene.CreateObject("SFX Player");
    auto& sounds = soundsObject.AddComponent<SFXPlayer>();
    sounds.m_audioSources = AddPool(scene, soundsObject, "SFX Source", kSourcesWithoutPosition, false);

    GameObject& worldObject = scene.CreateObject("SFX Player 3D");
    auto& worldSounds = worldObject.AddComponent<SFXPlayer3D>();
    worldSounds.m_audioSources3D = AddPool(scene, worldObject, "SFX Source 3D", kPositionedSources, true);

    const std::vector<std::shared_ptr<AudioClip>> clips = FillSoundPlayers(music, sounds, worldSounds);
    // Without a current audio system only the preparation ahead of time is skipped; the players
    // stay set up.
    if (AudioSystem* system = AudioSystem::Current())
        system->PrepareInBackground({clips.begin(), clips.end()});
}

}  // namespace skew
