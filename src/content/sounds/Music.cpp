/*
 * Holds the songs as short lines of text and renders them into loops. ParseLine turns a line into
 * timed events; SongRender places them along the song, mixes one PlayNote buffer per note, adds an
 * echo that runs round the loop, and sets the loudness. The work is cut into stages and pieces, so
 * that Step can spread it over many calls, while RenderSong runs it through in one go. The song
 * builders compose sections from parts, and each accessor keeps its finished song for the life of
 * the program.
 */
#include "content/sounds/Music.h"

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/Log.h"

namespace skew::sound {
namespace {

// Semitones above degree 1 for the seven degrees. Rows are picked by the numeric value of Scale,
// so the order here and in that enum must stay the same.
constexpr int kScales[][7] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
};

// `step` and `steps` count tokens of the line, not beats; StepOnce multiplies them by the part's
// stepBeats. `note` is a MIDI note number, which has no effect on a drum.
struct Event {
    float step;
    float steps;
    bool drum;
    Instrument instrument;
    float note;
};

// The kick returned for an unknown letter is only a filler, so callers must look at `ok` first.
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
    // The first character must be a digit from 1 to 9, and an empty piece is refused before it is
    // read.
    if (text.empty() || text[0] < '1' || text[0] > '9') return false;
    const int degree = text[0] - '1';
    // Degrees past 7 wrap into the next octave: '8' gives index 7, so 0 + 12 = 12 semitones, and
    // '9' in major gives 2 + 12 = 14.
    float value = static_cast<float>(kScales[static_cast<int>(scale)][degree % 7] + 12 * (degree / 7));
    // Marks add up and may come in any order: "6,," in minor is 8 - 24 = -16, and "7#," is 10 + 1
    // - 12 = -1.
    for (size_t i = 1; i < text.size(); ++i) {
        switch (text[i]) {
            case '\'': value += 12; break;
            case ',': value -= 12; break;
            case '#': value += 1; break;
            case 'b': value -= 1; break;
            default: return false;
        }
    }
    // Written only once the whole text has been read, so a refused piece leaves the caller's value
    // as it was.
    semitones = value;
    return true;
}

// The events of one line over one pass of it; the pass's step count in `steps`.
std::vector<Event> ParseLine(const Song& song, const Part& part, int& steps) {
    std::vector<Event> events;
    std::string line = part.line;
    // Bar lines are there for the reader alone. As blanks they take no step, and nothing checks
    // that a bar holds the right number of tokens.
    for (char& c : line)
        if (c == '|') c = ' ';
    // As an example, "1+3 - . 5" gives four steps: two events at step 0 lasting two steps, then
    // one at step 3 lasting one.
    std::istringstream tokens(line);
    std::string token;
    std::vector<size_t> sounding;  // events the next '-' lengthens
    steps = 0;
    while (tokens >> token) {
        if (token == "-") {
            // A '-' lengthens all the notes of the last chord together. After a rest the list is
            // empty, so it merely passes a step.
            for (size_t index : sounding) events[index].steps += 1;
        } else {
            // A rest or a new note ends what was sounding, so a later '-' can no longer stretch
            // it.
            sounding.clear();
            if (token != ".") {
                std::istringstream pieces(token);
                std::string piece;
                while (std::getline(pieces, piece, '+')) {
                    bool drum = false;
                    // A single character is tried as a drum first. The drum letters are no digits,
                    // so they cannot be mistaken for degrees, and a line may mix both.
                    const Instrument drumSound = piece.size() == 1 ? DrumOf(piece[0], drum) : part.instrument;
                    const Instrument instrument = drum ? drumSound : part.instrument;
                    float semitones = 0;
                    // An unreadable piece costs only itself: the step is still counted below, so
                    // the rest of the line stays in time.
                    if (!drum && !ParseDegree(piece, song.scale, semitones)) {
                        Log(std::string("Music: ") + song.name + ": cannot read '" + piece + "'; skipped");
                        continue;
                    }
                    // Indices are kept rather than pointers, because the vector may move its
                    // events as it grows.
                    sounding.push_back(events.size());
                    // `part.octave` is the MIDI note of degree 1, not the number of an octave:
                    // with 67, "3" in major becomes 71.
                    events.push_back({static_cast<float>(steps), 1, drum, instrument,
                                      static_cast<float>(part.octave) + semitones});
                }
            }
        }
        // One step per token, however many notes it joins with '+'.
        ++steps;
    }
    return events;
}

}  // namespace

int SongBars(const Song& song) {
    int bars = 0;
    for (const Section& section : song.sections) bars += section.bars;
    return bars;
}

// The exact length of the loop, into which release tails do not count. For 26 bars of four beats
// at 100 bpm it is 104 * 60 / 100 = 62.4 s. The tempo must not be zero.
size_t SongFrames(const Song& song) {
    return Frames(static_cast<float>(SongBars(song) * song.beatsPerBar) * 60.0f / song.bpm);
}

// Only the length is worked out here; parsing and sound wait for the first step.
SongRender::SongRender(const Song& song) : m_song(song), m_length(SongFrames(song)) {}

// Does one piece of work and returns true once nothing is left. `m_next` is shared as the cursor
// of the stages, first over notes and then over frames, so a stage must set it back to 0 before
// handing on to the next.
bool SongRender::StepOnce() {
    // The long passes go in pieces of this many frames, a millisecond or two each.
    constexpr size_t kPiece = 1 << 16;
    const size_t length = m_length;
    switch (m_stage) {
        case 0: {  // the lines read into notes
            const float beatSeconds = 60.0f / m_song.bpm;
            float sectionStart = 0;
            for (const Section& section : m_song.sections) {
                const float sectionBeats = static_cast<float>(section.bars * m_song.beatsPerBar);
                for (const Part& part : section.parts) {
                    int steps = 0;
                    const std::vector<Event> events = ParseLine(m_song, part, steps);
                    // A line without tokens would give a pass of zero beats, and the loop below
                    // would never move forward.
                    if (steps == 0) continue;
                    // A line shorter than its section repeats through it.
                    const float passBeats = static_cast<float>(steps) * part.stepBeats;
                    // The small margin absorbs rounding in the summed floats, which could
                    // otherwise start one more pass right at the end. A line of 8 steps at 0.25
                    // beat lasts 2 beats and so plays 16 times in 8 bars of four.
                    for (float passStart = 0; passStart < sectionBeats - 1e-3f; passStart += passBeats) {
                        for (const Event& event : events) {
                            const float beat = passStart + event.step * part.stepBeats;
                            // A line longer than its section, or a last pass that does not fit,
                            // loses the notes that would begin after the end. Notes that began
                            // earlier keep their full length.
                            if (beat >= sectionBeats - 1e-3f) continue;
                            // Steps to beats to seconds, then shortened or stretched by the
                            // legato: two steps of half a beat at 100 bpm last 0.6 s before that
                            // factor.
                            const float held = event.steps * part.stepBeats * beatSeconds * part.legato;
                            // Notes on the beat a little stronger, so the line has a pulse.
                            const float onBeat = std::fmod(beat, 1.0f) < 1e-3f ? 1.0f : 0.85f;
                            // The start is worked out from the song's beginning rather than added
                            // up note by note, so rounding to frames does not pile up.
                            m_notes.push_back({Frames((sectionStart + beat) * beatSeconds), event.instrument,
                                               event.note, held, onBeat, part.gain});
                        }
                    }
                }
                // Moved on by the section's own length, whatever its lines held, so a short or
                // empty part cannot shift what follows.
                sectionStart += sectionBeats;
            }
            m_stage = 1;
            return false;
        }
        case 1:  // the loop itself: a minute of it is megabytes to clear, cleared in pieces
            // The room is taken in one go, so the growth by pieces below does not copy what is
            // already cleared.
            if (m_loop.capacity() < length) m_loop.reserve(length);
            // At most 524288 frames are added per call. An empty song meets the size test at once
            // and goes on.
            m_loop.resize(std::min(length, m_loop.size() + 8 * kPiece));
            if (m_loop.size() == length) m_stage = 2;
            return false;
        case 2:  // the notes, one a step
            if (m_next < m_notes.size()) {
                const Note& note = m_notes[m_next];
                // The seed is the note's place in the list plus one, so repeated noise sounds
                // differ from each other while a second render of the song uses the same seeds.
                const Buffer samples =
                    PlayNote(note.instrument, note.note, note.held, note.velocity, static_cast<uint32_t>(m_next + 1));
                MixInto(m_loop, samples, note.at, note.gain, true);
                ++m_next;
                return false;
            }
            m_next = 0;
            // Without an echo the two echo stages are skipped. An empty loop must skip them too,
            // as the delay there is taken modulo the length.
            m_stage = m_song.echo > 0 && length > 0 ? 3 : 5;
            if (m_stage == 3) m_wet.reserve(length);
            return false;
        case 3:
        case 4: {  // a feedback echo, two turns round the loop so it settles as if always playing
            const float mix = m_song.echo, feedback = 0.35f;
            // Three quarters of a beat, 0.45 s at 100 bpm. The modulo keeps the delay inside a
            // loop shorter than that.
            const size_t delay = Frames(60.0f / m_song.bpm * 0.75f) % length;
            const size_t end = std::min(length, m_next + kPiece);
            const bool first = m_stage == 3;
            if (first) m_wet.resize(end);  // grown a piece at a time, within what was reserved
            for (size_t i = m_next; i < end; ++i) {
                // Looks back round the seam: in a loop of 1000 frames with a delay of 300, frame
                // 100 hears frame 800. On the first turn such a frame may lie beyond the present
                // end of `m_wet`, so the test below also keeps the read within bounds.
                const size_t from = i >= delay ? i - delay : i + length - delay;
                // On the first turn what lies ahead has not echoed yet.
                const float before = first && from >= i ? 0.0f : m_wet[from];
                // The echo is kept apart from the dry loop, which must stay unchanged until both
                // turns are done. With a mix of 0.15 the repeats come at 0.15, 0.0525 and about
                // 0.018.
                m_wet[i] = m_loop[from] * mix + before * feedback;
            }
            m_next = end;
            // Leads from the first turn to the second, then on to the adding. The second turn
            // reads the echoes the first left near the end of the loop and carries them over into
            // its start.
            if (m_next == length) {
                m_next = 0;
                ++m_stage;
            }
            return false;
        }
        case 5: {  // the echo added, and the loop measured
            const size_t end = std::min(length, m_next + kPiece);
            // Empty when the echo stages were skipped; the loop is then measured as it stands.
            if (!m_wet.empty())
                for (size_t i = m_next; i < end; ++i) m_loop[i] += m_wet[i];
            // The meter carries its filters from one piece to the next, so the pieces must come in
            // order, each once, and with the echo already in.
            m_meter.Add(m_loop.data() + m_next, end - m_next);
            m_next = end;
            if (m_next == length) {
                m_next = 0;
                // The echo is now part of the loop, so its samples are let go before the last
                // stage.
                m_wet = Buffer();
                m_stage = 6;
            }
            return false;
        }
        case 6: {  // set to the music's loudness
            // Worked out anew for each piece, but nothing is fed to the meter any more, so all
            // pieces get the same scale.
            const float loudness = m_meter.Integrated();
            // Silence measures as minus infinity, which would make the scale infinite. Such a loop
            // is left as it is and counts as done, as it will on further calls.
            if (!std::isfinite(loudness)) return true;
            // Decibels to a factor: with a target of -24 and a measured -18 it is 10^(-6/20),
            // about 0.5.
            const float scale = std::pow(10.0f, (LoudnessOf(SoundRole::Music).target - loudness) / 20.0f);
            const size_t end = std::min(length, m_next + kPiece);
            for (size_t i = m_next; i < end; ++i) m_loop[i] *= scale;
            m_next = end;
            // The limiter looks across the whole loop and round its seam, so it has to wait until
            // the last piece is scaled.
            if (m_next < length) return false;
            // A piece whose peaks would pass the ceiling at that loudness is held under it.
            LimitPeaks(m_loop, kPeakCeiling, true);
            m_stage = 7;
            return true;
        }
        default: return true;
    }
}

// Returns true when the song is finished. The clock is read only between pieces, so at least one
// piece runs even with a budget of zero, and a call may overrun by the length of one piece.
bool SongRender::Step(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    do {
        if (StepOnce()) return true;
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds);
    return false;
}

// A budget of 1e9 seconds in effect means until done; the result is taken only after Step has
// reported the end.
Buffer RenderSong(const Song& song) {
    SongRender render(song);
    while (!render.Step(1e9)) {
    }
    return render.Take();
}

// ---- The pieces ----------------------------------------------------------------------------
// Eight steps a bar for the lines in eighths; chords one token a bar.

namespace {

// Splits a chord at its plus signs: "6,+1+3" becomes "6,", "1" and "3", octave marks included.
std::vector<std::string> Tones(const std::string& chord) {
    std::vector<std::string> tones;
    std::istringstream pieces(chord);
    std::string piece;
    while (std::getline(pieces, piece, '+')) tones.push_back(piece);
    return tones;
}

// A line made of chords, one a bar, each played in `pattern`: a digit picks a tone of the
// chord (0 its first), several joined by '+' sound together, '.' and '-' as in any line.
std::string Broken(std::initializer_list<const char*> chords, const char* pattern) {
    std::string line;
    for (const char* chord : chords) {
        const std::vector<std::string> tones = Tones(chord);
        // The pattern is read afresh for each chord, so its number of tokens times the part's
        // stepBeats must make one bar: 8 at half a beat, 16 at a quarter.
        std::istringstream steps(pattern);
        std::string step;
        while (steps >> step) {
            std::string token;
            for (char c : step) {
                // With "6,+1+3" the pattern "0 1 2 1" becomes "6, 1 3 1", and "1+2" becomes "1+3".
                // A digit beyond the last tone wraps round to the first, so the chord must have at
                // least one tone.
                if (c >= '0' && c <= '9')
                    token += tones[static_cast<size_t>(c - '0') % tones.size()];
                else
                    token += c;
            }
            line += token + ' ';
        }
        line += "| ";
    }
    return line;
}

// The chords as one token a bar.
std::string Held(std::initializer_list<const char*> chords) {
    // Its lines go into parts with a stepBeats of 4, where one token fills a bar of four beats.
    std::string line;
    for (const char* chord : chords) line += std::string(chord) + " ";
    return line;
}

// G major, woody and bright: marimba over plucked bass, a flute answering, a shaker.
// A: the tune; B: the flute leads over IV-V-iii-vi; A': the tune with a flute descant and a
// new close; then two bars on the dominant turning back to the top.
Song MakeSP1(bool faster) {
    // `auto` with braces makes an initializer list of C strings, the very type Broken and Held
    // take. Its strings stay valid to the end of the function.
    const auto chordsA = {"1+3+5", "6,+1+3", "4,+6,+1", "5,+7,+2", "1+3+5", "6,+1+3", "2+4+6", "5,+7,+2"};
    const auto chordsB = {"4,+6,+1", "5,+7,+2", "3+5+7", "6,+1+3", "2+4+6", "5,+7,+2", "1+3+5", "5,+7,+2"};
    // Eight bars of eight tokens, at half a beat each. The count has to fit the section, or the
    // line would repeat early or be cut off.
    const std::string tuneA =
        "1 3 5 3 8 5 3 5 | 6 - 5 3 1 3 6 - | 4 6 8 6 4 - 3 4 | 5 - 7 5 2 - 5 - |"
        "1 3 5 3 8 5 3 5 | 6 - 5 3 1 - 3 - | 2 4 6 4 5 - 4 2 | 5, - 7, - 2 - . . |";
    // The first four bars match the tune above, so a change to the opening has to be made in both.
    const std::string tuneA2 =
        "1 3 5 3 8 5 3 5 | 6 - 5 3 1 3 6 - | 4 6 8 6 4 - 3 4 | 5 - 7 5 2 - 5 - |"
        "8 7 6 5 6 5 3 5 | 6 - 8 6 5 - 3 - | 2 4 6 8 7 - 6 4 | 5 - 4 - 3 - 2 - |";
    const std::string tuneB =
        "6 - - 5 4 - 6 - | 7 - - 6 5 - - - | 5 - - 3 7 - 5 - | 6 - - - - - . . |"
        "4 - - 3 2 - 4 - | 5 - 7 - 9 - 7 - | 8 - - 7 8 - 3' - | 9 - - - - - . . |";
    const std::string bassA =
        "1 - - 1 5 - 1 - | 6, - - 6, 3 - 6, - | 4, - - 4, 1 - 4, - | 5, - - 5, 2 - 5, - |"
        "1 - - 1 5 - 1 - | 6, - - 6, 3 - 6, - | 2 - - 2 6, - 2 - | 5, - - 5, 7, - 5, - |";
    const std::string bassB =
        "4, - - 4, 1 - 4, - | 5, - - 5, 2 - 5, - | 3 - - 3 7, - 3 - | 6, - - 6, 3 - 6, - |"
        "2 - - 2 6, - 2 - | 5, - - 5, 2 - 5, - | 1 - - 1 5 - 1 - | 5, - 6, - 7, - 5, - |";
    // The faster form halves the step and not the text: the same eight strokes then fill two beats
    // and repeat twice as often.
    const Part shaker{Instrument::Shaker, 0, faster ? 0.25f : 0.5f, faster ? 0.28f : 0.35f, "x x x x x x x x"};
    const Part kick{Instrument::Kick, 0, 0.5f, 0.5f,
                    faster ? "k . . . k . k . | k . . k k . k ." : "k . . . k . . . | k . . . k . . k"};
    // The pitched parts of this song count degree 1 from 43, 55, 67 or 79, all of them G and an
    // octave apart, so the same digits name the same notes in each. A change of key must move them
    // all alike.
    std::vector<Part> a{{Instrument::Marimba, 67, 0.5f, 0.9f, tuneA},
                        {Instrument::Flute, 79, 0.5f, 0.35f,
                         ". . . . . . . . | 3 - - - 1 - - - | . . . . . . . . | 2 - - - 7, - - - |"
                         ". . . . . . . . | 3 - - - 5 - - - | 4 - - - 6 - - - | 5 - - - - - - - |"},
                        {Instrument::Pluck, 43, 0.5f, 0.8f, bassA},
                        {Instrument::Pad, 55, 4, 0.25f, Held(chordsA)},
                        kick,
                        shaker};
    std::vector<Part> b{{Instrument::Flute, 67, 0.5f, 0.55f, tuneB},
                        {Instrument::Marimba, 55, 0.5f, 0.55f, Broken(chordsB, "0 1 2 1 0 1 2 1")},
                        {Instrument::Pluck, 43, 0.5f, 0.8f, bassB},
                        {Instrument::Pad, 55, 4, 0.3f, Held(chordsB)},
                        {Instrument::Kick, 0, 0.5f, 0.45f, "k . . . . . k . | k . . . k . . ."},
                        {Instrument::Shaker, 0, 0.5f, 0.35f, "x . x x x . x x"}};
    // The flute has one-beat steps here, so four tokens make its bar where the marimba needs
    // eight.
    std::vector<Part> a2{{Instrument::Marimba, 67, 0.5f, 0.9f, tuneA2},
                         {Instrument::Flute, 79, 1, 0.3f,
                          "5 - - - | 3 - - - | 1 - - - | 2 - 7, - | 3 - 5 - | 1 - - - | 6, - - - | 7, - - - |"},
                         {Instrument::Pluck, 43, 0.5f, 0.8f, bassA},
                         {Instrument::Pad, 55, 4, 0.25f, Held(chordsA)},
                         {Instrument::Kick, 0, 0.5f, 0.5f, "k . . k k . . . | k . . k k . k ."},
                         shaker};
    std::vector<Part> turn{{Instrument::Marimba, 67, 0.5f, 0.85f, "5 4 3 2 1 7, 6, 5, | 2 - 4 - 5 - 7 - |"},
                           {Instrument::Pluck, 43, 0.5f, 0.8f, "5, - - 5, 5, - - 5, | 5, - 6, - 7, - 5, - |"},
                           {Instrument::Pad, 55, 4, 0.3f, "5,+7,+2 5,+7,+4"},
                           {Instrument::Kick, 0, 0.5f, 0.5f, "k . . . k . . . | k . k . k k k k"},
                           shaker};
    // The number before each list of parts is its length in bars: 8 + 8 + 8 + 2 = 26. The last
    // figure is the level of the echo.
    if (!faster) return {"SP1", 100, 4, Scale::Major, {{8, a}, {8, b}, {8, a2}, {2, turn}}, 0.15f};

    // Arranged up: a backbeat, the shaker in sixteenths, offbeat marimba chords, and the B
    // part a second time with the marimba doubling the flute.
    const Part backbeat{Instrument::Brush, 0, 0.5f, 0.35f, ". . r . . . r ."};
    // Added before `b` is copied below, so the repeated section has the backbeat as well.
    for (auto* section : {&a, &b, &a2, &turn}) section->push_back(backbeat);
    // The pattern leaves out each chord's first tone: "1+3+5" becomes ". 3+5 . 3+5" and so on,
    // between the beats.
    a.push_back({Instrument::Marimba, 67, 0.5f, 0.3f, Broken(chordsA, ". 1+2 . 1+2 . 1+2 . 1+2")});
    a2.push_back({Instrument::Marimba, 67, 0.5f, 0.3f, Broken(chordsA, ". 1+2 . 1+2 . 0+2 . 1+2")});
    std::vector<Part> b2 = b;
    // Entry 0 is the flute lead of `b`, turned down because the marimba now doubles it. The index
    // depends on the order of the parts in that list.
    b2[0].gain = 0.4f;
    b2.push_back({Instrument::Marimba, 67, 0.5f, 0.6f, tuneB});
    b2.push_back({Instrument::Pluck, 55, 0.5f, 0.3f, Broken(chordsB, "2 . 1 . 2 . 0 .")});
    return {"SP1Faster", 100 * kFasterTempo, 4, Scale::Major, {{8, a}, {8, b}, {8, a2}, {8, b2}, {2, turn}}, 0.15f};
}

// D dorian, slow and soft: electric piano, a round bass, brushes. A: the tune; B: a rising
// answer over the IV and the flat VII; A': the tune an octave up, the pad moving, a bell; a
// turnaround on the dominant.
Song MakeSP2(bool faster) {
    const auto chordsA = {"1+3+5", "7,+2+4", "6,+1+3", "7,+2+4", "1+3+5", "4,+6,+1", "7,+2+4", "1+3+5"};
    const auto chordsB = {"4,+6,+1", "4,+6,+1", "7,+2+4", "7,+2+4", "3+5+7", "6,+1+3", "2+4+6", "5,+7,+2"};
    const std::string tuneA =
        "5 - 3 - 1 - 3 4 | 5 - - - . . 4 3 | 2 - 7, - 5, - 7, 1 | 2 - - - . . . . |"
        "5 - 3 - 1 - 3 4 | 5 - 6 - 8 - 6 5 | 4 - 3 - 2 - 7, - | 1 - - - . . . . |";
    const std::string tuneB =
        "1 - 2 - 3 - 4 - | 6 - - - 4 - - - | 2 - 3 - 4 - 5 - | 7 - - - 5 - - - |"
        "3 - 4 - 5 - 7 - | 8 - - - 6 - 5 - | 4 - - - 6 - 4 - | 2 - - - 7, - - - |";
    const std::string bassA =
        "1 - - - 5 - 1 - | 7, - - - 4 - 7, - | 6, - - - 3 - 6, - | 7, - - - 4 - 5 - |"
        "1 - - - 5 - 1 - | 4, - - - 1 - 4, - | 7, - - - 4 - 7, - | 1 - - - 5, - . . |";
    const std::string bassB =
        "4, - - - 1 - 4, - | 4, - - - 6, - 4, - | 7, - - - 4 - 7, - | 7, - - - 2 - 7, - |"
        "3 - - - 7, - 3 - | 6, - - - 3 - 6, - | 2 - - - 6, - 2 - | 5, - - - 2 - 5, - |";
    const Part brush{Instrument::Brush, 0, 0.5f, 0.4f, "r . r r r . r r"};
    const Part kick = faster ? Part{Instrument::Kick, 0, 0.5f, 0.35f, "k . k . k . k ."}
                             : Part{Instrument::Kick, 0, 0.5f, 0.35f, "k . . . . . . . | k . . k . . . ."};
    // The order matters: the return of the tune replaces entries 0 and 2 by index, the lead piano
    // and the pad.
    std::vector<Part> a{{Instrument::ElectricPiano, 62, 0.5f, 0.8f, tuneA},
                        {Instrument::ElectricPiano, 50, 2, 0.4f,
                         "1+3+5 - 7,+2+4 - 6,+1+3 - 7,+2+4 - 1+3+5 - 4,+6,+1 - 7,+2+4 - 1+3+5 -"},
                        {Instrument::Pad, 50, 4, 0.2f, "1+5 7,+4 6,+3 7,+4 1+5 4,+8 7,+4 1+5"},
                        {Instrument::Bass, 38, 0.5f, 0.9f, bassA},
                        brush,
                        kick};
    std::vector<Part> b{{Instrument::ElectricPiano, 62, 0.5f, 0.7f, tuneB},
                        {Instrument::ElectricPiano, 50, 0.5f, 0.3f, Broken(chordsB, "0 . 1+2 . . 1+2 . .")},
                        {Instrument::Pad, 50, 4, 0.25f, Held(chordsB)},
                        {Instrument::Bass, 38, 0.5f, 0.9f, bassB},
                        {Instrument::Brush, 0, 0.5f, 0.35f, "r . . r r . r ."},
                        faster ? kick : Part{Instrument::Kick, 0, 0.5f, 0.35f, "k . . . k . . ."}};
    std::vector<Part> a2 = a;
    // Base 74 in place of 62 lifts the same text by an octave, so the tune is written only once.
    a2[0] = {Instrument::ElectricPiano, 74, 0.5f, 0.6f, tuneA};
    a2[2] = {Instrument::Pad, 50, 4, 0.28f, Held(chordsA)};
    // One bell note to a bar, eight in all, at a step of four beats.
    a2.push_back({Instrument::Bell, 74, 4, 0.15f, "5 4 3 4 5 6 4 1"});
    std::vector<Part> turn{{Instrument::ElectricPiano, 62, 0.5f, 0.7f, "5 - 4 - 3 - 2 - | 7, - 1 - 2 - 4 - |"},
                           {Instrument::Pad, 50, 4, 0.25f, "5,+7,+2 5,+7,+4"},
                           {Instrument::Bass, 38, 0.5f, 0.9f, "5, - - - 2 - 5, - | 5, - - - 6, - 7, - |"},
                           brush,
                           {Instrument::Kick, 0, 0.5f, 0.35f, "k . . . k . . . | k . . . k . k ."}};
    if (!faster) return {"SP2", 88, 4, Scale::Dorian, {{8, a}, {8, b}, {8, a2}, {2, turn}}, 0.25f};

    // Arranged up: a kick on every beat, offbeat hats, and the B part again over a bass that
    // walks in eighths, with a bell answering.
    const Part hats{Instrument::HiHat, 0, 0.5f, 0.15f, ". h . h . h . h"};
    // As in the first song, this must come before `b` is copied, or the repeat would lack the
    // hats.
    for (auto* section : {&a, &b, &a2, &turn}) section->push_back(hats);
    std::vector<Part> b2 = b;
    // Entry 3 is the bass of `b`. For the chord "4,+6,+1" the pattern gives "4, 4, 6, 6, 1 1 6,
    // 6,", a bass that moves through the chord instead of resting on its root.
    b2[3] = {Instrument::Bass, 38, 0.5f, 0.85f, Broken(chordsB, "0 0 1 1 2 2 1 1")};
    b2.push_back({Instrument::Bell, 74, 1, 0.15f,
                  ". . 3 . | . . 1 . | . . 4 . | . . 2 . | . . 5 . | . . 3 . | . . 6, . | . . 7, . |"});
    return {"SP2Faster", 88 * kFasterTempo, 4, Scale::Dorian, {{8, a}, {8, b}, {8, a2}, {8, b2}, {2, turn}}, 0.25f};
}

// A minor, quick and electronic: a square lead, running arpeggios, a filtered saw bass,
// drums. An intro of beat and arpeggio; A: the tune; B: the lead climbs over VI-VII-III-V;
// A': the tune with the arpeggio an octave up and a fill; a four-bar build back.
Song MakeSP3(bool faster) {
    // Only four chords, so lines made from this list last four bars and play twice in an eight-bar
    // section.
    const auto chordsA = {"1+3+5", "6,+1+3", "3+5+7", "7,+2+4"};
    const auto chordsB = {"6,+1+3", "7,+2+4", "3+5+7", "5,+7,+2", "6,+1+3", "4,+6,+1", "2+4+6", "5,+7,+2"};
    const std::string tuneA =
        "1 - 3 - 5 - 4 3 | 1 - - - 3 - 1 - | 6, - 1 - 3 - 2 1 | 7, - - - 5, - . . |"
        "1 - 3 - 5 - 8 7 | 5 - - - 3 - 5 - | 6 - 5 - 3 - 2 - | 7, - 2 - 5 - - - |";
    const std::string tuneB =
        "3 - - - 1 - 3 - | 4 - - - 2 - 4 - | 5 - - - 3 - 5 - | 7 - - - 5 - 2 - |"
        "8 - - - 6 - 3 - | 6 - - - 4 - 1 - | 4 - - - 2 - 6, - | 7, - - - 2 - 5 - |";
    // Sixteen tokens to a bar at a quarter of a beat. Four bars fill the intro once and the tune's
    // section twice.
    const std::string arpA =
        "1 3 5 8 5 3 1 3 1 3 5 8 5 3 1 3 | 6, 1 3 6 3 1 6, 1 6, 1 3 6 3 1 6, 1 |"
        "3 5 7 3' 7 5 3 5 3 5 7 3' 7 5 3 5 | 7, 2 5 7 5 2 7, 2 7, 2 5 7 5 2 7, 2 |";
    // Written for base 45, with a comma or two on most notes: "1," is MIDI note 33 and "6,," is 45
    // + 8 - 24 = 29. The bass lines below that use base 33 reach the same depth without the first
    // comma.
    const std::string bassA =
        "1, 1, 1 1, 1, 1, 1 1, | 6,, 6,, 6, 6,, 6,, 6,, 6, 6,, | 3, 3, 3 3, 3, 3, 3 3, |"
        "7,, 7,, 7, 7,, 7,, 7,, 7, 7,, |";
    const Part hats{Instrument::HiHat, 0, faster ? 0.25f : 0.5f, faster ? 0.22f : 0.3f, "h h h h h h h h"};
    const Part kick{Instrument::Kick, 0, 0.5f, 0.6f,
                    faster ? "k . . k k . . . | k . k . k . . k" : "k . . . k . . . | k . . k k . . ."};
    // Steps 2 and 6, counted from 0, fall on the second and fourth beat of the bar; the extra
    // stroke closes every second bar.
    const Part snare{Instrument::Snare, 0, 0.5f, 0.4f, ". . s . . . s . | . . s . . . s s"};
    std::vector<Part> intro{{Instrument::Arp, 69, 0.25f, 0.3f, arpA},
                            {Instrument::SynthBass, 45, 0.5f, 0.6f, bassA},
                            {Instrument::Kick, 0, 0.5f, 0.6f, "k . . . k . . . | k . . . k . . ."},
                            hats};
    // The arpeggio must stay at entry 1, where the return of the tune replaces it with one an
    // octave higher.
    std::vector<Part> a{{Instrument::SquareLead, 69, 0.5f, 0.55f, tuneA},
                        {Instrument::Arp, 69, 0.25f, 0.3f, arpA},
                        {Instrument::SynthBass, 45, 0.5f, 0.7f, bassA},
                        kick,
                        snare,
                        hats};
    std::vector<Part> b{{Instrument::SquareLead, 69, 0.5f, 0.5f, tuneB},
                        {Instrument::Pad, 57, 4, 0.3f, Held(chordsB)},
                        {Instrument::Arp, 57, 0.25f, 0.25f, Broken(chordsB, "0 1 2 1 0 1 2 1 0 1 2 1 0 1 2 1")},
                        {Instrument::SynthBass, 33, 0.5f, 0.7f, Broken(chordsB, "0 . 0 0 . 0 0 .")},
                        kick,
                        {Instrument::Snare, 0, 0.5f, 0.4f, ". . s . . . s ."},
                        hats};
    std::vector<Part> a2 = a;
    a2[1] = {Instrument::Arp, 81, 0.25f, 0.25f, arpA};
    a2.push_back({Instrument::Pad, 57, 4, 0.25f, Held(chordsA)});
    // Sixteen steps of a quarter beat make one bar, so these two soft strokes end each bar of the
    // section on top of the main snare.
    a2.push_back({Instrument::Snare, 0, 0.25f, 0.2f, ". . . . . . . . . . . . . . s s"});
    // "7#" raises the minor scale's seventh from 10 to 11 semitones, one below the octave, so the
    // close pulls back to degree 1 where the loop begins again.
    std::vector<Part> turn{
        {Instrument::SquareLead, 69, 0.5f, 0.5f,
         "5 - - - 4 - - - | 3 - - - 2 - - - | 7, - 2 - 4 - 5 - | 7 - - - 7# - - - |"},
        {Instrument::Pad, 57, 4, 0.3f, "4,+6,+1 2+4+6 5,+7,+2 5,+7#,+2"},
        {Instrument::SynthBass, 33, 0.5f, 0.7f, Broken({"4,", "2", "5,", "5,"}, "0 0 0 0 0 0 0 0")},
        {Instrument::Kick, 0, 0.5f, 0.6f,
         "k . . . k . . . | k . . . k . . . | k . k . k . k . | k k k k k k k k"},
        {Instrument::Snare, 0, 0.5f, 0.35f,
         ". . . . . . . . | . . . . . . . . | . . s . . . s . | s s s s s s s s"},
        hats};
    // 4 + 8 + 8 + 8 + 4 = 32 bars, or 128 beats, which last 64 s at 120 bpm.
    if (!faster) return {"SP3", 120, 4, Scale::Minor, {{4, intro}, {8, a}, {8, b}, {8, a2}, {4, turn}}, 0.12f};

    // Arranged up: sixteenth hats, a busier kick, a second lead under the tune on its
    // return, and the B part again with a falling arpeggio over the rising one.
    a2.push_back({Instrument::SquareLead, 57, 0.5f, 0.25f, tuneA});
    std::vector<Part> b2 = b;
    // The pattern is the rising one of `b` turned over: where that plays tone 0 this plays tone 2,
    // and they meet on the middle tone.
    b2.push_back({Instrument::Arp, 69, 0.25f, 0.2f, Broken(chordsB, "2 1 0 1 2 1 0 1 2 1 0 1 2 1 0 1")});
    b2[0].gain = 0.45f;
    return {"SP3Faster", 120 * kFasterTempo, 4, Scale::Minor,
            {{4, intro}, {8, a}, {8, b}, {8, a2}, {8, b2}, {4, turn}}, 0.12f};
}

}  // namespace

// The song is built on the first call, once even if several threads ask together, and the
// reference stays good until the program ends. The other accessors work the same way.
const Song& SongSP1() {
    static const Song song = MakeSP1(false);
    return song;
}
// A separate song with its own tempo, length and parts, so it cannot be swapped for the slower one
// in mid-loop at the same frame.
const Song& SongSP1Faster() {
    static const Song song = MakeSP1(true);
    return song;
}
const Song& SongSP2() {
    static const Song song = MakeSP2(false);
    return song;
}
const Song& SongSP2Faster() {
    static const Song song = MakeSP2(true);
    return song;
}
const Song& SongSP3() {
    static const Song song = MakeSP3(false);
    return song;
}
const Song& SongSP3Faster() {
    static const Song song = MakeSP3(true);
    return song;
}

// Twelve bars at 80 bpm make a loop of 36 s. The marimba's first line covers four bars and so
// plays twice in its section, while the other three parts there are written out for all eight.
const Song& SongTitle() {
    // F major, unhurried: bells over a warm pad and an organ bass; a B part where the
    // marimba takes the tune over the IV and the dominant.
    static const Song song{
        "Title", 80, 4, Scale::Major,
        {{8,
          {{Instrument::Bell, 77, 1, 0.5f,
            "5 - 3 1 | 3 - - . | 4 6 8 6 | 5 - - . | 5 - 3 1 | 2 3 4 - | 3 - 2 - | 1 - - . |"},
           {Instrument::Marimba, 65, 0.5f, 0.4f,
            "1 5 8 5 1 5 8 5 | 3 5 7 5 3 5 7 5 | 4 6 8 6 4 6 8 6 | 5 7 9 7 5 7 9 7 |"},
           {Instrument::Pad, 53, 4, 0.35f, "1+3+5 3+5+7 4,+6,+1 5,+7,+2 1+3+5 6,+1+3 4,+6,+1 5,+7,+2"},
           {Instrument::Organ, 41, 4, 0.3f, "1 3 4 5 1 6, 4 5"}}},
         {4,
          {{Instrument::Marimba, 65, 0.5f, 0.55f,
            "6 - 5 - 4 - 6 - | 5 - - - 2 - - - | 6 - 5 - 4 - 2 - | 5 - - - 7, - - - |"},
           {Instrument::Bell, 77, 2, 0.3f, "1 . 7, . 1 . 2 ."},
           {Instrument::Pad, 53, 4, 0.35f, "4,+6,+1 5,+7,+2 2+4+6 5,+7,+2"},
           {Instrument::Organ, 41, 2, 0.3f, "4, 4, 5, 5, 2 2 5, 5,"}}}},
        0.3f};
    return song;
}

// Keeps the key of SP1 and opens on the first four of its chords. Eight bars at 92 bpm loop after
// about 21 s.
const Song& SongMenuSP1() {
    static const Song song{
        "MenuSP1", 92, 4, Scale::Major,
        {{4,
          {{Instrument::Marimba, 67, 0.5f, 0.7f,
            "1 . 5 . 3 . 5 . | 6, . 3 . 1 . 3 . | 4, . 1 . 6, . 1 . | 5, . 2 . 7, . 2 . |"},
           {Instrument::Flute, 79, 1, 0.3f, "3 - - - | 1 - - - | 6, - - - | 7, - 2 - |"},
           {Instrument::Pad, 55, 4, 0.25f, "1+3+5 6,+1+3 4,+6,+1 5,+7,+2"},
           {Instrument::Shaker, 0, 1, 0.25f, "x x x x"}}},
         {4,
          {{Instrument::Marimba, 67, 0.5f, 0.6f,
            "4, . 1 . 6, . 1 . | 5, . 2 . 7, . 2 . | 3 . 7 . 5 . 7 . | 5, . 2 . 4 . 2 . |"},
           {Instrument::Flute, 79, 1, 0.3f, "1 - 6, - | 2 - - - | 5 - 3 - | 2 - - - |"},
           {Instrument::Pad, 55, 4, 0.25f, "4,+6,+1 5,+7,+2 3+5+7 5,+7,+4"},
           {Instrument::Shaker, 0, 0.5f, 0.2f, "x . x x"}}}},
        0.2f};
    return song;
}

const Song& SongMenuSP2() {
    // The bass has steps of two beats, so its eight tokens fill the four bars, two notes under
    // each pad chord. The bases 38, 50 and 62 are those of SP2.
    static const Song song{"MenuSP2", 84, 4, Scale::Dorian,
                           {{4,
                             {{Instrument::ElectricPiano, 62, 1, 0.6f, "5 3 1 3 | 4 2 7, 2 | 3 1 6, 1 | 4 2 5 - |"},
                              {Instrument::Pad, 50, 4, 0.3f, "1+3+5 7,+2+4 6,+1+3 7,+2+4"},
                              {Instrument::Bass, 38, 2, 0.7f, "1 5, 7, 4, 6, 3, 7, 5,"}}},
                            {4,
                             {{Instrument::ElectricPiano, 62, 1, 0.55f, "6 4 1 4 | 5 4 2 - | 3 5 7 5 | 2 - 7, - |"},
                              {Instrument::Pad, 50, 4, 0.3f, "4,+6,+1 7,+2+4 3+5+7 5,+7,+2"},
                              {Instrument::Bass, 38, 2, 0.7f, "4, 1 7, 4, 3 7, 5, 2"}}}},
                           0.3f};
    return song;
}

const Song& SongMenuSP3() {
    // Shared by the first and the last section, the second time from base 81, an octave higher. It
    // must be set before the song below, whose parts are built from it.
    static const std::string arp =
        "1 5 8 5 3 5 8 5 1 5 8 5 3 5 8 5 | 6, 3 6 3 1 3 6 3 6, 3 6 3 1 3 6 3 |"
        "3 7 3' 7 5 7 3' 7 3 7 3' 7 5 7 3' 7 | 7, 5 7 5 2 5 7 5 7, 5 7 5 2 5 7 5 |";
    static const Part hats{Instrument::HiHat, 0, 0.5f, 0.2f, ". h . h . h . h"};
    static const Song song{
        "MenuSP3", 112, 4, Scale::Minor,
        {{4,
          {{Instrument::Arp, 69, 0.25f, 0.35f, arp},
           {Instrument::Pad, 57, 4, 0.3f, "1+3+5 6,+1+3 3+5+7 7,+2+5"},
           {Instrument::SynthBass, 33, 1, 0.5f, "1 . 1 . | 6, . 6, . | 3 . 3 . | 7, . 7, . |"},
           hats}},
         {4,
          {{Instrument::Arp, 69, 0.25f, 0.3f,
            Broken({"4,+6,+1", "5,+7,+2", "6,+1+3", "5,+7#,+2"}, "0 1 2 1 0 1 2 1 0 1 2 1 0 1 2 1")},
           {Instrument::SquareLead, 69, 1, 0.3f, "1 - 6, - | 7, - 2 - | 3 - 1 - | 7#, - - - |"},
           {Instrument::Pad, 57, 4, 0.3f, "4,+6,+1 5,+7,+2 6,+1+3 5,+7#,+2"},
           {Instrument::SynthBass, 33, 1, 0.5f, "4, . 4, . | 5, . 5, . | 6, . 6, . | 5, . 5, . |"},
           hats}},
         {4,
          {{Instrument::Arp, 81, 0.25f, 0.3f, arp},
           {Instrument::Pad, 57, 4, 0.3f, "1+3+5 6,+1+3 3+5+7 7,+2+5"},
           {Instrument::SynthBass, 33, 0.5f, 0.5f,
            "1 . 1 1 . 1 . . | 6, . 6, 6, . 6, . . | 3 . 3 3 . 3 . . | 7, . 7, 7, . 7, . . |"},
           {Instrument::Kick, 0, 1, 0.35f, "k . k ."},
           hats}}},
        0.15f};
    return song;
}

// Twelve bars at 92 bpm, about 31 s. The first pluck line holds four bars and repeats once. The
// second comes from Broken, where "4,+1+4" turns into "4, 1 4 1 4, 1 4 1".
const Song& SongTheEnd() {
    // C major, broad: bell melody, flute harmony, pluck, pad, a steady pulse; a B part where
    // the flute sings over the IV and the dominant before the tune comes round.
    static const Song song{
        "TheEnd", 92, 4, Scale::Major,
        {{8,
          {{Instrument::Bell, 72, 1, 0.45f,
            "3 - 5 - | 5 - 4 3 | 3 - 2 1 | 4 - - - | 3 - 5 - | 8 - 7 6 | 5 - 4 2 | 1 - - - |"},
           {Instrument::Flute, 67, 1, 0.3f,
            "1 - 3 - | 2 - - - | 1 - 6, - | 1 - - - | 1 - 3 - | 3 - 4 - | 2 - 7, - | 1 - - - |"},
           {Instrument::Pluck, 48, 0.5f, 0.5f,
            "1 5 8 5 1 5 8 5 | 5, 2 5 2 5, 2 5 2 | 6, 3 6 3 6, 3 6 3 | 4, 1 4 1 4, 1 4 1 |"},
           {Instrument::Pad, 48, 4, 0.3f, "1+3+5 5,+7,+2 6,+1+3 4,+6,+1 1+3+5 3+5+7 4,+6,+1 1+3+5"},
           {Instrument::Kick, 0, 1, 0.4f, "k . k ."},
           {Instrument::Brush, 0, 1, 0.3f, ". r . r"}}},
         {4,
          {{Instrument::Flute, 79, 1, 0.4f, "6 - 5 4 | 3 - - - | 2 - 3 4 | 5 - - - |"},
           {Instrument::Pluck, 48, 0.5f, 0.5f, Broken({"4,+1+4", "1+5+8", "2+6+9", "5,+2+5"}, "0 1 2 1 0 1 2 1")},
           {Instrument::Pad, 48, 4, 0.3f, "4,+6,+1 1+3+5 2+4+6 5,+7,+2"},
           {Instrument::Kick, 0, 1, 0.4f, "k . k k"},
           {Instrument::Brush, 0, 1, 0.3f, ". r . r"}}}},
        0.25f};
    return song;
}

}  // namespace skew::sound
