#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/MusicTrack.h"
#include "audio/SFXClipList.h"

namespace skew {

class AudioClip;
class BGMPlayer;
class SFXPlayer;
class SFXPlayer3D;

// The game's sounds as the scene holds them. Every clip is deferred: its length is known at
// once, its samples are synthesised when first needed.

// The track's loop, named after the track ("Title"); nullptr for None or a value outside.
std::shared_ptr<AudioClip> MakeMusicClip(MusicTrack track);
// The variants of one clip list of the players, named "<list>-<n>" from 1; empty for an
// unknown list.
SFXClipList MakeEffectClips(std::string_view list);

// Gives the players their clips, every list under its field's name. Returns them all in the
// order they are best made in advance: the title music and the first game's track, the
// effects, then the other tracks. Every clip is made in steps: one played before it is made
// starts once it is (a frame or two for an effect).
std::vector<std::shared_ptr<AudioClip>> FillSoundPlayers(BGMPlayer& music, SFXPlayer& sounds,
                                                         SFXPlayer3D& worldSounds);

// A fresh set of every clip of the game: the eleven tracks, then every variant of every list.
std::vector<std::shared_ptr<AudioClip>> MakeAllClips();

}  // namespace skew
