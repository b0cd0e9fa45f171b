/*
 * Turns songs and effect recipes into audio clips whose samples are not rendered here. Each clip
 * gets a name, a length known beforehand, and a pair of closures: one does a slice of the work and
 * returns true when done, the other hands over the finished samples. The two share their working
 * state through a shared pointer, so it lives as long as either closure does. FillSoundPlayers
 * stores the clips in the players' fields and returns the same clips as one ordered list;
 * MakeAllClips builds a separate set with no player involved.
 */
#include "content/sounds/SoundLibrary.h"

#include <optional>

#include "audio/BGMPlayer.h"
#include "audio/SFXPlayer.h"
#include "audio/SFXPlayer3D.h"
#include "content/sounds/Effects.h"
#include "content/sounds/Music.h"
#include "platform/audio/AudioClip.h"

namespace skew {
namespace {

// Gives null for None or a value outside the enum. The pointer outlives this call inside the
// clip's closures, and SongRender keeps a reference to the song too, so each song must stay in
// place as long as its clip can still be rendered.
const sound::Song* SongOf(MusicTrack track) {
    switch (track) {
        case MusicTrack::SP1: return &sound::SongSP1();
        case MusicTrack::SP2: return &sound::SongSP2();
        case MusicTrack::SP3: return &sound::SongSP3();
        case MusicTrack::SP1Faster: return &sound::SongSP1Faster();
        case MusicTrack::SP2Faster: return &sound::SongSP2Faster();
        case MusicTrack::SP3Faster: return &sound::SongSP3Faster();
        case MusicTrack::Title: return &sound::SongTitle();
        case MusicTrack::MenuSP1: return &sound::SongMenuSP1();
        case MusicTrack::MenuSP2: return &sound::SongMenuSP2();
        case MusicTrack::MenuSP3: return &sound::SongMenuSP3();
        case MusicTrack::TheEnd: return &sound::SongTheEnd();
        case MusicTrack::None: break;
    }
    return nullptr;
}

}  // namespace

// Returns null when the track has no song; otherwise no note is rendered until the clip's first
// step.
std::shared_ptr<AudioClip> MakeMusicClip(MusicTrack track) {
    const sound::Song* song = SongOf(track);
    if (!song) return nullptr;
    // A track is made in steps (its notes one by one, its long passes in pieces), so that a
    // host without threads can spread it over frames.
    auto render = std::make_shared<std::unique_ptr<sound::SongRender>>();
    // Both closures hold the same slot, empty until the first step creates the renderer in it.
    // Neither closure locks it, so their calls must not overlap.
    AudioClip::Steps steps{[render, song](double seconds) {
                               if (!*render) *render = std::make_unique<sound::SongRender>(*song);
                               return (*render)->Step(seconds);
                           },
                           [render] {
                               // Needs a renderer in the slot, so at least one step must have run,
                               // and the loop is complete only after a step returned true. The
                               // reset then frees the renderer with its notes and buffers; a
                               // further step would start the song anew.
                               sound::Buffer loop = (*render)->Take();
                               render->reset();
                               return loop;
                           }};
    // The length is worked out from the song alone, so it is known before any sample exists.
    return std::make_shared<AudioClip>(MusicTrackName(track), sound::SongFrames(*song), sound::kSampleRate, 1,
                                       std::move(steps));
}

// Makes one clip per variant of the recipe found under this name. An unknown name gives an empty
// list, not an error.
SFXClipList MakeEffectClips(std::string_view list) {
    SFXClipList clips;
    const sound::EffectRecipe* recipe = sound::FindEffectRecipe(list);
    if (!recipe) return clips;
    for (int variant = 0; variant < recipe->variants; ++variant) {
        // In steps of a few milliseconds: the layers, each note, then the loudness.
        struct Making {
            // Empty until the first step composes the variant, which is how the step closure knows
            // where to begin.
            std::optional<sound::EffectClip> clip;
            sound::Buffer samples;
            bool composed = false;
        };
        auto making = std::make_shared<Making>();
        // The time budget is ignored: each call does one unit of work. If the effect's own Step
        // returns true at its third call, call 1 composes, calls 2 to 4 step and the fourth also
        // takes the samples, and call 5 sets the loudness and returns true.
        AudioClip::Steps steps{[recipe, variant, making](double) {
                                   if (!making->clip) {
                                       making->clip = recipe->compose(variant);
                                       return false;
                                   }
                                   if (!making->composed) {
                                       if (!making->clip->Step()) return false;
                                       making->samples = making->clip->Take();
                                       // Without this flag the next call would step a clip whose
                                       // samples have already been taken.
                                       making->composed = true;
                                       return false;
                                   }
                                   // Runs on the whole effect, so it waits until all of it is
                                   // composed, and has a call to itself.
                                   sound::SetEffectLoudness(*recipe, making->samples);
                                   return true;
                               },
                               [making] { return std::move(making->samples); }};
        // Numbers in names start at 1: variant 0 of m_audioClipsGrab is named
        // "m_audioClipsGrab-1". The name is copied into a string here, and the closures do not
        // hold the view.
        clips.push_back(std::make_shared<AudioClip>(std::string(list) + "-" + std::to_string(variant + 1),
                                                    sound::Frames(recipe->length(variant)), sound::kSampleRate, 1,
                                                    std::move(steps)));
    }
    return clips;
}

// Each list under the name of its field, so the player and the recipes cannot drift apart.
#define SKEW_FILL_CLIPS(player, field)           \
    player.field = MakeEffectClips(#field); \
    clips.insert(clips.end(), player.field.begin(), player.field.end())

// Every ClipField result is dereferenced unchecked, so it must be valid for each track from 1 to
// kMusicTrackCount. The returned pointers share ownership with the players' fields: a clip
// rendered through the list is the one the player holds.
std::vector<std::shared_ptr<AudioClip>> FillSoundPlayers(BGMPlayer& music, SFXPlayer& sounds,
                                                         SFXPlayer3D& worldSounds) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int track = 1; track <= kMusicTrackCount; ++track)
        *music.ClipField(static_cast<MusicTrack>(track)) = MakeMusicClip(static_cast<MusicTrack>(track));
    // The title and the first game's track come first: the game opens on one and its first
    // level asks for the other. Music takes far longer to make than any effect.
    clips.push_back(music.m_audioClipTitle);
    clips.push_back(music.m_audioClipSP1);

    // Each line is two statements, so the macro cannot be the body of an if without braces. The
    // field's name as text is the lookup key: with no recipe of that name, the field is left empty
    // and adds nothing to the list.
    SKEW_FILL_CLIPS(sounds, m_audioClipsButtonClick);
    SKEW_FILL_CLIPS(sounds, m_audioClipsUnlockLevelPackSP1);
    SKEW_FILL_CLIPS(sounds, m_audioClipsUnlockLevelPackSP2);
    SKEW_FILL_CLIPS(sounds, m_audioClipsUnlockLevelPackSP3);
    SKEW_FILL_CLIPS(sounds, m_audioClipsLevelEndSP1);
    SKEW_FILL_CLIPS(sounds, m_audioClipsLevelEndSP2);
    SKEW_FILL_CLIPS(sounds, m_audioClipsLevelEndSP3);
    SKEW_FILL_CLIPS(sounds, m_audioClipsPerfectStrikeSP1);
    SKEW_FILL_CLIPS(sounds, m_audioClipsPerfectStrikeSP2);
    SKEW_FILL_CLIPS(sounds, m_audioClipsPerfectStrikeSP3);
    SKEW_FILL_CLIPS(sounds, m_audioClipsLevelSelectionBack);
    SKEW_FILL_CLIPS(sounds, m_audioClipsTitleHit);
    SKEW_FILL_CLIPS(sounds, m_audioClipsTitleButton);
    SKEW_FILL_CLIPS(sounds, m_audioClipsToTitleButton);
    SKEW_FILL_CLIPS(sounds, m_audioClipsExitGame);
    SKEW_FILL_CLIPS(sounds, m_audioClipsExitGameHarmony);
    SKEW_FILL_CLIPS(sounds, m_audioClipsEnterGame);
    SKEW_FILL_CLIPS(sounds, m_audioClipsEnterGameHarmony);
    SKEW_FILL_CLIPS(sounds, m_audioClipsNextLevel);
    SKEW_FILL_CLIPS(sounds, m_audioClipsNextLevelHarmony);

    // The order of these lines is the order in the returned list.
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsHitSP1);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsHitSP2);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsHitSP3);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsConcrete);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsMetal);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsExplosion);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsBonusFall);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsFinalExplosions);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsBlockExplosionSP1);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsBlockExplosionSP2);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsBlockExplosionSP3);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsGrab);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsReturnShape);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsFlip);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsBadPickup);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsGlassBreakSP1);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsGlassBreakSP2);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsGlassBreakSP3);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsGlassCrackSP1);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsGlassCrackSP2);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsGlassCrackSP3);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsEngineStart);
    SKEW_FILL_CLIPS(worldSounds, m_audioClipsEngineStop);
    // The other tracks last: each is a second or two of work, an effect a few milliseconds.
    for (int track = 1; track <= kMusicTrackCount; ++track)
        if (static_cast<MusicTrack>(track) != MusicTrack::Title && static_cast<MusicTrack>(track) != MusicTrack::SP1)
            clips.push_back(*music.ClipField(static_cast<MusicTrack>(track)));
    // Title and SP1 already lead the list, so the loop above passes over them to keep them from
    // appearing twice.
    return clips;
}

#undef SKEW_FILL_CLIPS

// Makes new clips on every call, music in track order and then effects in recipe order.
std::vector<std::shared_ptr<AudioClip>> MakeAllClips() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int track = 1; track <= kMusicTrackCount; ++track) clips.push_back(MakeMusicClip(static_cast<MusicTrack>(track)));
    // The temporary list lives until the inner loop ends, so its pointers can be moved out instead
    // of copied.
    for (const sound::EffectRecipe& recipe : sound::EffectRecipes())
        for (auto& clip : MakeEffectClips(recipe.list)) clips.push_back(std::move(clip));
    return clips;
}

}  // namespace skew
