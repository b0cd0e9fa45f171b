#include "content/sounds/Music.h"

#include <cmath>
#include <sstream>

#include "platform/Log.h"

namespace skew::sound {
namespace {

constexpr int kScales[][7] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
};

struct Event {
    float step;
    float steps;
    bool drum;
    Instrument instrument;
    float note;
};

Instrument DrumOf(char c, bool& ok) {
    ok = true;
    switch (c) {
        case 'k': return Instrument::Kick;
        case 's': return Instrument::Snare;
        case 'h': return Instrument::HiHat;
        case 'x': return Instrument::Shaker;
        case 'r': return Instrument::Brush;
        default: ok = false; return Instrument::Kick;
    }
}

// One degree ("5", "3'", "7b,") as a semitone offset from the part's degree 1.
bool ParseDegree(const std::string& text, Scale scale, float& semitones) {
    if (text.empty() || text[0] < '1' || text[0] > '9') return false;
    const int degree = text[0] - '1';
    float value = static_cast<float>(kScales[static_cast<int>(scale)][degree % 7] + 12 * (degree / 7));
    for (size_t i = 1; i < text.size(); ++i) {
        switch (text[i]) {
            case '\'': value += 12; break;
            case ',': value -= 12; break;
            case '#': value += 1; break;
            case 'b': value -= 1; break;
            default: return false;
        }
    }
    semitones = value;
    return true;
}

// The events of one line over one pass of it; the pass's step count in `steps`.
std::vector<Event> ParseLine(const Song& song, const Part& part, int& steps) {
    std::vector<Event> events;
    std::string line = part.line;
    for (char& c : line)
        if (c == '|') c = ' ';
    std::istringstream tokens(line);
    std::string token;
    std::vector<size_t> sounding;  // events the next '-' lengthens
    steps = 0;
    while (tokens >> token) {
        if (token == "-") {
            for (size_t index : sounding) events[index].steps += 1;
        } else {
            sounding.clear();
            if (token != ".") {
                std::istringstream pieces(token);
                std::string piece;
                while (std::getline(pieces, piece, '+')) {
                    bool drum = false;
                    const Instrument drumSound = piece.size() == 1 ? DrumOf(piece[0], drum) : part.instrument;
                    const Instrument instrument = drum ? drumSound : part.instrument;
                    float semitones = 0;
                    if (!drum && !ParseDegree(piece, song.scale, semitones)) {
                        Log(std::string("Music: ") + song.name + ": cannot read '" + piece + "'; skipped");
                        continue;
                    }
                    sounding.push_back(events.size());
                    events.push_back({static_cast<float>(steps), 1, drum, instrument,
                                      static_cast<float>(part.octave) + semitones});
                }
            }
        }
        ++steps;
    }
    return events;
}

}  // namespace

size_t SongFrames(const Song& song, float bpm) {
    return Frames(static_cast<float>(song.bars * song.beatsPerBar) * 60.0f / bpm);
}

Buffer RenderSong(const Song& song, float bpm, float peak) {
    Buffer loop(SongFrames(song, bpm), 0.0f);
    const float beatSeconds = 60.0f / bpm;
    const float songBeats = static_cast<float>(song.bars * song.beatsPerBar);
    uint32_t seed = 1;
    for (const Part& part : song.parts) {
        int steps = 0;
        const std::vector<Event> events = ParseLine(song, part, steps);
        if (steps == 0) continue;
        const float passBeats = static_cast<float>(steps) * part.stepBeats;
        for (float passStart = 0; passStart < songBeats - 1e-3f; passStart += passBeats) {
            for (const Event& event : events) {
                const float beat = passStart + event.step * part.stepBeats;
                if (beat >= songBeats - 1e-3f) continue;
                const float held = event.steps * part.stepBeats * beatSeconds * part.legato;
                // Notes on the beat a little stronger, so the line has a pulse.
                const float onBeat = std::fmod(beat, 1.0f) < 1e-3f ? 1.0f : 0.85f;
                const Buffer note = PlayNote(event.instrument, event.note, held, onBeat, seed++);
                MixInto(loop, note, Frames(beat * beatSeconds), part.gain, true);
            }
        }
    }
    if (song.echo > 0) LoopEcho(loop, beatSeconds * 0.75f, 0.35f, song.echo);
    const float current = Peak(loop);
    if (current > 0)
        for (float& sample : loop) sample *= peak / current;
    return loop;
}

// ---- The pieces ----------------------------------------------------------------------------
// Eight steps a bar for the lines in eighths; chords one token a bar.

const Song& SongSP1() {
    // G major, woody and bright: marimba over plucked bass, a flute answering, a shaker.
    static const Song song{
        "SP1", 100, 8, 4, Scale::Major,
        {
            {Instrument::Marimba, 67, 0.5f, 0.9f,
             "1 3 5 3 8 5 3 5 | 6 - 5 3 1 3 6 - | 4 6 8 6 4 - 3 4 | 5 - 7 5 2 - 5 - |"
             "1 3 5 3 8 5 3 5 | 6 - 5 3 1 - 3 - | 2 4 6 4 5 - 4 2 | 5, - 7, - 2 - . . |"},
            {Instrument::Flute, 79, 0.5f, 0.35f,
             ". . . . . . . . | 3 - - - 1 - - - | . . . . . . . . | 2 - - - 7, - - - |"
             ". . . . . . . . | 3 - - - 5 - - - | 4 - - - 6 - - - | 5 - - - - - - - |"},
            {Instrument::Pluck, 43, 0.5f, 0.8f,
             "1 - - 1 5 - 1 - | 6, - - 6, 3 - 6, - | 4, - - 4, 1 - 4, - | 5, - - 5, 2 - 5, - |"
             "1 - - 1 5 - 1 - | 6, - - 6, 3 - 6, - | 2 - - 2 6, - 2 - | 5, - - 5, 7, - 5, - |"},
            {Instrument::Pad, 55, 4, 0.25f,
             "1+3+5 6,+1+3 4,+6,+1 5,+7,+2 1+3+5 6,+1+3 2+4+6 5,+7,+2"},
            {Instrument::Kick, 0, 0.5f, 0.5f, "k . . . k . . . | k . . . k . . k"},
            {Instrument::Shaker, 0, 0.5f, 0.35f, "x x x x x x x x"},
        },
        0.15f};
    return song;
}

const Song& SongSP2() {
    // D dorian, slow and soft: electric piano chords, a round bass, brushes.
    static const Song song{
        "SP2", 88, 8, 4, Scale::Dorian,
        {
            {Instrument::ElectricPiano, 62, 0.5f, 0.8f,
             "5 - 3 - 1 - 3 4 | 5 - - - . . 4 3 | 2 - 7, - 5, - 7, 1 | 2 - - - . . . . |"
             "5 - 3 - 1 - 3 4 | 5 - 6 - 8 - 6 5 | 4 - 3 - 2 - 7, - | 1 - - - . . . . |"},
            {Instrument::ElectricPiano, 50, 2, 0.4f,
             "1+3+5 - 7,+2+4 - 6,+1+3 - 7,+2+4 - 1+3+5 - 4,+6,+1 - 7,+2+4 - 1+3+5 -"},
            {Instrument::Pad, 50, 4, 0.2f, "1+5 7,+4 6,+3 7,+4 1+5 4,+8 7,+4 1+5"},
            {Instrument::Bass, 38, 0.5f, 0.9f,
             "1 - - - 5 - 1 - | 7, - - - 4 - 7, - | 6, - - - 3 - 6, - | 7, - - - 4 - 5 - |"
             "1 - - - 5 - 1 - | 4, - - - 1 - 4, - | 7, - - - 4 - 7, - | 1 - - - 5, - . . |"},
            {Instrument::Brush, 0, 0.5f, 0.4f, "r . r r r . r r"},
            {Instrument::Kick, 0, 0.5f, 0.35f, "k . . . . . . . | k . . k . . . ."},
        },
        0.25f};
    return song;
}

const Song& SongSP3() {
    // A minor, quick and electronic: a square lead, running arpeggios, a filtered saw bass, drums.
    static const Song song{
        "SP3", 120, 8, 4, Scale::Minor,
        {
            {Instrument::SquareLead, 69, 0.5f, 0.55f,
             "1 - 3 - 5 - 4 3 | 1 - - - 3 - 1 - | 6, - 1 - 3 - 2 1 | 7, - - - 5, - . . |"
             "1 - 3 - 5 - 8 7 | 5 - - - 3 - 5 - | 6 - 5 - 3 - 2 - | 7, - 2 - 5 - - - |"},
            {Instrument::Arp, 69, 0.25f, 0.3f,
             "1 3 5 8 5 3 1 3 1 3 5 8 5 3 1 3 | 6, 1 3 6 3 1 6, 1 6, 1 3 6 3 1 6, 1 |"
             "3 5 7 3' 7 5 3 5 3 5 7 3' 7 5 3 5 | 7, 2 5 7 5 2 7, 2 7, 2 5 7 5 2 7, 2 |"},
            {Instrument::SynthBass, 45, 0.5f, 0.7f,
             "1, 1, 1 1, 1, 1, 1 1, | 6,, 6,, 6, 6,, 6,, 6,, 6, 6,, | 3, 3, 3 3, 3, 3, 3 3, | 7,, 7,, 7, 7,, 7,, 7,, 7, 7,, |"},
            {Instrument::Kick, 0, 0.5f, 0.6f, "k . . . k . . . | k . . k k . . ."},
            {Instrument::Snare, 0, 0.5f, 0.4f, ". . s . . . s . | . . s . . . s s"},
            {Instrument::HiHat, 0, 0.5f, 0.3f, "h h h h h h h h"},
        },
        0.12f};
    return song;
}

const Song& SongTitle() {
    // F major, unhurried: bells over a warm pad and an organ bass.
    static const Song song{
        "Title", 80, 8, 4, Scale::Major,
        {
            {Instrument::Bell, 77, 1, 0.5f,
             "5 - 3 1 | 3 - - . | 4 6 8 6 | 5 - - . | 5 - 3 1 | 2 3 4 - | 3 - 2 - | 1 - - . |"},
            {Instrument::Marimba, 65, 0.5f, 0.4f,
             "1 5 8 5 1 5 8 5 | 3 5 7 5 3 5 7 5 | 4 6 8 6 4 6 8 6 | 5 7 9 7 5 7 9 7 |"},
            {Instrument::Pad, 53, 4, 0.35f, "1+3+5 3+5+7 4,+6,+1 5,+7,+2 1+3+5 6,+1+3 4,+6,+1 5,+7,+2"},
            {Instrument::Organ, 41, 4, 0.3f, "1 3 4 5 1 6, 4 5"},
        },
        0.3f};
    return song;
}

const Song& SongMenuSP1() {
    static const Song song{
        "MenuSP1", 96, 4, 4, Scale::Major,
        {
            {Instrument::Marimba, 67, 0.5f, 0.7f,
             "1 . 5 . 3 . 5 . | 6, . 3 . 1 . 3 . | 4, . 1 . 6, . 1 . | 5, . 2 . 7, . 2 . |"},
            {Instrument::Flute, 79, 1, 0.3f, "3 - - - | 1 - - - | 6, - - - | 7, - 2 - |"},
            {Instrument::Pad, 55, 4, 0.25f, "1+3+5 6,+1+3 4,+6,+1 5,+7,+2"},
            {Instrument::Shaker, 0, 1, 0.25f, "x x x x"},
        },
        0.2f};
    return song;
}

const Song& SongMenuSP2() {
    static const Song song{
        "MenuSP2", 84, 4, 4, Scale::Dorian,
        {
            {Instrument::ElectricPiano, 62, 1, 0.6f, "5 3 1 3 | 4 2 7, 2 | 3 1 6, 1 | 4 2 5 - |"},
            {Instrument::Pad, 50, 4, 0.3f, "1+3+5 7,+2+4 6,+1+3 7,+2+4"},
            {Instrument::Bass, 38, 2, 0.7f, "1 5, 7, 4, 6, 3, 7, 5,"},
        },
        0.3f};
    return song;
}

const Song& SongMenuSP3() {
    static const Song song{
        "MenuSP3", 112, 4, 4, Scale::Minor,
        {
            {Instrument::Arp, 69, 0.25f, 0.35f,
             "1 5 8 5 3 5 8 5 1 5 8 5 3 5 8 5 | 6, 3 6 3 1 3 6 3 6, 3 6 3 1 3 6 3 |"
             "3 7 3' 7 5 7 3' 7 3 7 3' 7 5 7 3' 7 | 7, 5 7 5 2 5 7 5 7, 5 7 5 2 5 7 5 |"},
            {Instrument::Pad, 57, 4, 0.3f, "1+3+5 6,+1+3 3+5+7 7,+2+5"},
            {Instrument::SynthBass, 33, 1, 0.5f, "1 . 1 . | 6, . 6, . | 3 . 3 . | 7, . 7, . |"},
            {Instrument::HiHat, 0, 0.5f, 0.2f, ". h . h . h . h"},
        },
        0.15f};
    return song;
}

const Song& SongTheEnd() {
    // C major, broad: bell melody, flute harmony, pluck, pad, a steady pulse.
    static const Song song{
        "TheEnd", 92, 8, 4, Scale::Major,
        {
            {Instrument::Bell, 72, 1, 0.45f,
             "3 - 5 - | 5 - 4 3 | 3 - 2 1 | 4 - - - | 3 - 5 - | 8 - 7 6 | 5 - 4 2 | 1 - - - |"},
            {Instrument::Flute, 67, 1, 0.3f,
             "1 - 3 - | 2 - - - | 1 - 6, - | 1 - - - | 1 - 3 - | 3 - 4 - | 2 - 7, - | 1 - - - |"},
            {Instrument::Pluck, 48, 0.5f, 0.5f,
             "1 5 8 5 1 5 8 5 | 5, 2 5 2 5, 2 5 2 | 6, 3 6 3 6, 3 6 3 | 4, 1 4 1 4, 1 4 1 |"},
            {Instrument::Pad, 48, 4, 0.3f, "1+3+5 5,+7,+2 6,+1+3 4,+6,+1 1+3+5 3+5+7 4,+6,+1 1+3+5"},
            {Instrument::Kick, 0, 1, 0.4f, "k . k ."},
            {Instrument::Brush, 0, 1, 0.3f, ". r . r"},
        },
        0.25f};
    return song;
}

}  // namespace skew::sound
