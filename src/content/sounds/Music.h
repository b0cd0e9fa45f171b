#pragma once
#include <string>
#include <vector>

#include "content/sounds/Instruments.h"
#include "content/sounds/Loudness.h"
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

// A stretch of a song with its own parts: an A or a B part, a varied return, a turnaround.
struct Section {
    int bars;
    std::vector<Part> parts;
};

struct Song {
    const char* name;
    float bpm;
    int beatsPerBar;
    Scale scale;
    std::vector<Section> sections;  // played one after another; the last leads back to the first
    float echo = 0;                 // feedback echo mix, 0 for none
};

int SongBars(const Song& song);
// The loop's length in frames at the song's tempo.
size_t SongFrames(const Song& song);

// A song rendered a piece at a time, so a host without threads can spread the work over
// frames: every part of every section rendered and mixed, folded round the loop (what rings
// past the end sounds again at the start), echoed, then set to the music's loudness.
class SongRender {
public:
    explicit SongRender(const Song& song);
    // Works for about `seconds` (at least one step); true once the loop is complete.
    bool Step(double seconds);
    Buffer Take() { return std::move(m_loop); }

private:
    struct Note {
        size_t at;  // frame
        Instrument instrument;
        float note, held, velocity, gain;
    };
    bool StepOnce();

    const Song& m_song;
    size_t m_length;
    std::vector<Note> m_notes;
    Buffer m_loop;
    Buffer m_wet;
    size_t m_next = 0;  // the next note, or the next frame of the stage
    int m_stage = 0;
    LoudnessMeter m_meter;
};

// The whole loop at once.
Buffer RenderSong(const Song& song);

// The game's pieces. Each Faster track is its piece arranged up: a quicker tempo, a denser
// beat and a part more, and a second pass of the B part so it is as long a piece.
const Song& SongSP1();
const Song& SongSP2();
const Song& SongSP3();
const Song& SongSP1Faster();
const Song& SongSP2Faster();
const Song& SongSP3Faster();
const Song& SongTitle();
const Song& SongMenuSP1();
const Song& SongMenuSP2();
const Song& SongMenuSP3();
const Song& SongTheEnd();
constexpr float kFasterTempo = 1.25f;

}  // namespace skew::sound
