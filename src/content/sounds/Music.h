#pragma once
#include <string>
#include <vector>

#include "content/sounds/Instruments.h"
#include "content/sounds/Synth.h"

// A note sequencer for the music: songs written as lines of scale degrees, one token a step,
// rendered as seamless loops (what rings past the end sounds again at the start).
namespace skew::sound {

enum class Scale { Major, Minor, Dorian };

// One line of a song. Tokens, separated by blanks or '|' (which only groups them), one step each:
//   1 .. 9      a scale degree (8 is the octave); a trailing ' raises, a trailing , lowers an
//               octave; # and b after the digit raise or lower a semitone
//   a+b+c       degrees sounding together (a chord)
//   -           the note before goes on
//   .           silence
//   k s h x r   drums (kick, snare, hi-hat, shaker, brush), combinable with +
// A line shorter than the song repeats.
struct Part {
    Instrument instrument;
    int octave;         // the MIDI note of degree 1
    float stepBeats;    // beats per token
    float gain;
    std::string line;
    float legato = 0.9f;  // share of its steps a note is held
};

struct Song {
    const char* name;
    float bpm;
    int bars;
    int beatsPerBar;
    Scale scale;
    std::vector<Part> parts;
    float echo = 0;  // feedback echo mix, 0 for none
};

// The loop's length in frames at the given tempo.
size_t SongFrames(const Song& song, float bpm);
// Every part rendered and mixed, folded round the loop, peak scaled to `peak`.
Buffer RenderSong(const Song& song, float bpm, float peak = 0.8f);

// The game's pieces. The Faster tracks play the same piece at a higher tempo.
const Song& SongSP1();
const Song& SongSP2();
const Song& SongSP3();
const Song& SongTitle();
const Song& SongMenuSP1();
const Song& SongMenuSP2();
const Song& SongMenuSP3();
const Song& SongTheEnd();
constexpr float kFasterTempo = 1.25f;

}  // namespace skew::sound
