/*
 * Composes sound effects from synthesised layers and notes, and sets each to the loudness of its
 * role. A recipe takes a variant number and returns an EffectClip: its rendered layers are mixed
 * in at once, while the notes given to Notes and Chord wait in a queue. Take makes the waiting
 * notes through Step, then fades the sum and scales it to the peak that Finish recorded.
 * MakeEffect runs that whole path and ends with SetEffectLoudness. The table in EffectRecipes
 * binds a list name to its variant count, length and recipe, so a clip's length is written twice
 * and both places must agree.
 */
#include "content/sounds/Effects.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/Instruments.h"

namespace skew::sound {
namespace {

// Frequency ratio for a number of equal-tempered semitones: 12 gives 2, 3 gives about 1.19, and a
// negative number lowers the pitch.
float Semitones(float steps) { return std::pow(2.0f, steps / 12.0f); }

using Clip = EffectClip;

// The sustain level is zero, so the sound dies away by its decay alone and the layers that use
// this set no held time.
Envelope Percussive(float decay, float attack = 0.001f) { return {attack, decay, 0, 0.01f}; }

// ---- Menus and level results -------------------------------------------------------------

Clip ButtonClick(int v) {
    // Three semitones between variants: about 1900, 2260 and 2687 Hz. The tone then drops to 0.7
    // of that within 0.03 s, which makes it a click rather than a beep.
    const float pitch = 1900 * Semitones(static_cast<float>(v) * 3);
    return Clip(0.12f)
        .Add(Render(ToneLayer{.wave = Wave::Sine, .from = pitch, .to = pitch * 0.7f, .glide = 0.03f,
                              .envelope = Percussive(0.018f), .length = 0.1f}))
        .Add(Render(NoiseLayer{.mode = Filter::Mode::High, .from = 4000, .to = 4000, .envelope = Percussive(0.006f),
                               .length = 0.03f, .seed = static_cast<uint32_t>(v + 1)}),
             0, 0.4f)
        .Finish(0.5f);
}

Clip TitleButton(int v) {
    // Notes are numbered in semitones. The pair rises a fifth: 72 and 79 for variant 0, 74 and 81
    // for variant 1.
    const float root = 72 + static_cast<float>(v) * 2;
    return Clip(0.5f).Notes(Instrument::Marimba, {root, root + 7}, 0, 0.06f, 0.1f).Finish(0.55f);
}

Clip ToTitleButton(int v) {
    // The counterpart of TitleButton: the second note falls, and higher variants start lower.
    // Variant 0 plays 76 then 71, variant 1 plays 74 then 69.
    const float root = 76 - static_cast<float>(v) * 2;
    return Clip(0.5f).Notes(Instrument::Marimba, {root, root - 5}, 0, 0.07f, 0.1f).Finish(0.55f);
}

Clip TitleHit(int v) {
    // A panel landing: a soft thud under a short bright chime.
    const float chime = 84 + static_cast<float>(v) * 3;
    return Clip(0.9f)
        .Add(Render(ToneLayer{.wave = Wave::Sine, .from = 140, .to = 55, .glide = 0.12f,
                              .envelope = Percussive(0.09f), .length = 0.4f}))
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Low, .from = 900, .to = 200, .glide = 0.1f,
                               .envelope = Percussive(0.04f), .length = 0.2f, .seed = 11u + static_cast<uint32_t>(v)}),
             0, 0.5f)
        .Add(PlayNote(Instrument::Bell, chime, 0.1f, 0.5f, 3), 0.01f, 0.35f)
        .Finish(0.7f);
}

Clip LevelSelectionBack(int v) {
    const float from = 2400 + 600 * static_cast<float>(v);
    return Clip(0.4f)
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Band, .from = from, .to = 300, .glide = 0.3f, .resonance = 2,
                               .envelope = {0.05f, 0.12f, 0, 0.05f}, .length = 0.38f,
                               .seed = 21u + static_cast<uint32_t>(v)}))
        .Finish(0.5f);
}

// Rising or falling arpeggios; the harmony forms ring as chords of the first game's marimba.
Clip EnterGame(int v) {
    // A major chord spelled upwards, 67, 71, 74, 79 for variant 0. ExitGame's variant 0 plays the
    // same four notes downwards; its variant 1 moves down instead of up.
    const float r = 67 + static_cast<float>(v) * 2;
    return Clip(0.9f).Notes(Instrument::Arp, {r, r + 4, r + 7, r + 12}, 0, 0.07f, 0.08f).Finish(0.55f);
}
Clip ExitGame(int v) {
    const float r = 79 - static_cast<float>(v) * 2;
    return Clip(0.9f).Notes(Instrument::Arp, {r, r - 5, r - 8, r - 12}, 0, 0.07f, 0.08f).Finish(0.55f);
}
Clip EnterGameHarmony(int v) {
    const float r = 67 + static_cast<float>(v) * 2;
    // The marimba's strum of 0.04 s separates its notes slightly, while the pad has no strum and
    // enters as one block 0.05 s later, with the root an octave down.
    return Clip(1.6f)
        .Chord(Instrument::Marimba, {r, r + 4, r + 7}, 0, 0.2f, 1, 0.04f)
        .Chord(Instrument::Pad, {r - 12, r + 4, r + 12}, 0.05f, 0.5f, 0.35f)
        .Finish(0.6f);
}
Clip ExitGameHarmony(int v) {
    // Three semitones above the root instead of four makes this chord minor, unlike the major one
    // on entering. The marimba notes are listed from the top, so the strum runs downwards: 72, 68,
    // 65 for variant 0.
    const float r = 65 - static_cast<float>(v) * 2;
    return Clip(1.6f)
        .Chord(Instrument::Marimba, {r + 7, r + 3, r}, 0, 0.2f, 1, 0.05f)
        .Chord(Instrument::Pad, {r - 12, r + 3, r + 7}, 0.05f, 0.5f, 0.35f)
        .Finish(0.6f);
}
Clip NextLevel(int v) {
    const float r = 72 + static_cast<float>(v) * 2;
    return Clip(0.5f).Notes(Instrument::Arp, {r, r + 7}, 0, 0.08f, 0.08f).Finish(0.5f);
}
Clip NextLevelHarmony(int v) {
    // One major chord split into two pairs 0.1 s apart: 72 and 76, then 79 and 84 for variant 0.
    const float r = 72 + static_cast<float>(v) * 2;
    return Clip(1.1f)
        .Chord(Instrument::Marimba, {r, r + 4}, 0, 0.15f)
        .Chord(Instrument::Marimba, {r + 7, r + 12}, 0.1f, 0.3f)
        .Finish(0.55f);
}

// Each game its own instrument and key for its results; the perfect strike a fuller fanfare.
struct GameVoice {
    Instrument lead;
    Instrument chord;
    float root;
};
// Indexed by game number, 0 to 2, without a range check. The order must match the numbers that the
// SP1 to SP3 wrappers pass in.
constexpr GameVoice kGameVoices[] = {
    {Instrument::Marimba, Instrument::Pad, 67},        // G
    {Instrument::ElectricPiano, Instrument::Pad, 62},  // D
    {Instrument::SquareLead, Instrument::Organ, 69},   // A
};

Clip LevelEnd(int game, int v) {
    const GameVoice& g = kGameVoices[game];
    // Variant 1 is variant 0 moved up five semitones, for example from 67 to 72. Variant 2 stays
    // at the root and differs by its figure and chord instead.
    const float r = g.root + (v == 1 ? 5.0f : 0.0f);
    Clip clip(2.2f);
    if (v == 2) {  // a falling figure, and the chord later and voiced apart
        // The fifth note starts at 0.4 s, so the chord at 0.5 s follows the figure. With r - 5 at
        // the bottom, the chord rests on its fifth rather than its root.
        clip.Notes(g.lead, {r + 12, r + 7, r + 4, r + 7, r + 12}, 0, 0.1f, 0.08f);
        clip.Chord(g.chord, {r - 5, r + 4, r + 12}, 0.5f, 0.8f, 0.3f);
    } else {
        // The notes start at 0, 0.12, 0.24 and 0.36 s, so the chord enters together with the last
        // one. If the step changes, the chord's time has to move with it.
        clip.Notes(g.lead, {r, r + 4, r + 7, r + 12}, 0, 0.12f, 0.1f);
        clip.Chord(g.chord, {r - 12, r + 4, r + 7}, 0.36f, 0.8f, 0.3f);
    }
    return clip.Finish(0.7f);
}
Clip LevelEndSP1(int v) { return LevelEnd(0, v); }
Clip LevelEndSP2(int v) { return LevelEnd(1, v); }
Clip LevelEndSP3(int v) { return LevelEnd(2, v); }

Clip PerfectStrike(int game, int v) {
    const GameVoice& g = kGameVoices[game];
    // Six notes 0.08 s apart start at 0 to 0.40 s. The chord and the bell, two octaves above the
    // root, come at 0.48 s, where a seventh note would fall, so the run leads straight into them.
    const float r = g.root + static_cast<float>(v) * 2;
    return Clip(2.8f)
        .Notes(g.lead, {r, r + 4, r + 7, r + 12, r + 16, r + 19}, 0, 0.08f, 0.08f)
        .Chord(g.chord, {r - 12, r, r + 4, r + 7, r + 12}, 0.48f, 1.0f, 0.3f)
        .Add(PlayNote(Instrument::Bell, r + 24, 0.5f, 0.6f, 5), 0.48f, 0.4f)
        .Finish(0.75f);
}
Clip PerfectStrikeSP1(int v) { return PerfectStrike(0, v); }
Clip PerfectStrikeSP2(int v) { return PerfectStrike(1, v); }
Clip PerfectStrikeSP3(int v) { return PerfectStrike(2, v); }

Clip UnlockLevelPack(int game, int v) {
    const GameVoice& g = kGameVoices[game];
    // The bells start an octave above the game's root. Their last note begins at 0.27 s, just
    // before the lead instrument answers at 0.3 s, back down in the game's own octave.
    const float r = g.root + 12 + static_cast<float>(v) * 3;
    return Clip(2.0f)
        .Notes(Instrument::Bell, {r, r + 7, r + 12, r + 16}, 0, 0.09f, 0.2f, 0.5f)
        .Notes(g.lead, {r - 12, r - 5}, 0.3f, 0.1f, 0.3f)
        .Finish(0.65f);
}
Clip UnlockLevelPackSP1(int v) { return UnlockLevelPack(0, v); }
Clip UnlockLevelPackSP2(int v) { return UnlockLevelPack(1, v); }
Clip UnlockLevelPackSP3(int v) { return UnlockLevelPack(2, v); }

// ---- The physical world --------------------------------------------------------------------

// Hits: the first game knocks on wood, the second thuds softly like felt, the third clicks
// like hard plastic.
Clip HitSP1(int v) {
    // The table asks for four variants, and the offset of -2 spreads them around the base pitch:
    // -2, 0.5, 3 and 5.5 semitones, or roughly 463 to 714 Hz.
    const float f = 520 * Semitones(static_cast<float>(v) * 2.5f - 2);
    return Clip(0.35f)
        .Add(Render(RingLayer{.frequency = f, .modes = {{1, 1, 0.05f}, {2.57f, 0.4f, 0.025f}, {4.2f, 0.2f, 0.012f}},
                              .length = 0.3f, .strike = 0.5f, .seed = 31u + static_cast<uint32_t>(v)}))
        .Add(Render(ToneLayer{.from = 160, .to = 90, .glide = 0.04f, .envelope = Percussive(0.04f), .length = 0.2f}),
             0, 0.5f)
        .Finish(0.7f);
}
Clip HitSP2(int v) {
    // Four variants at -1, 1, 3 and 5 semitones from 95 Hz. The tone starts at 1.8 times this
    // pitch and settles on it, and the slightly longer attack takes away the click that a hard hit
    // would have.
    const float f = 95 * Semitones(static_cast<float>(v) * 2 - 1);
    return Clip(0.35f)
        .Add(Render(ToneLayer{.from = f * 1.8f, .to = f, .glide = 0.05f, .envelope = Percussive(0.07f, 0.003f),
                              .length = 0.3f}))
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Low, .from = 700, .to = 250, .glide = 0.06f,
                               .envelope = Percussive(0.03f, 0.002f), .length = 0.15f,
                               .seed = 41u + static_cast<uint32_t>(v)}),
             0, 0.7f)
        .Finish(0.65f);
}
Clip HitSP3(int v) {
    // Variant 1 sits on the base pitch, with the others at -3, 3 and 6 semitones. The low tone
    // further down keeps a fixed pitch, so each variant has the same weight under a different
    // click.
    const float f = 1300 * Semitones(static_cast<float>(v) * 3 - 3);
    return Clip(0.25f)
        .Add(Render(ToneLayer{.wave = Wave::Square, .from = f, .to = f * 0.5f, .glide = 0.03f,
                              .envelope = Percussive(0.02f), .length = 0.12f, .lowpass = 4000}))
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Band, .from = 3000, .to = 1500, .glide = 0.02f, .resonance = 1.5f,
                               .envelope = Percussive(0.01f), .length = 0.06f, .seed = 51u + static_cast<uint32_t>(v)}),
             0, 0.6f)
        .Add(Render(ToneLayer{.from = 200, .to = 110, .glide = 0.03f, .envelope = Percussive(0.03f), .length = 0.12f}),
             0, 0.5f)
        .Finish(0.6f);
}

Clip Metal(int v) {
    // A struck bar rings on with inharmonic partials.
    const float f = 620 * Semitones(static_cast<float>(v) * 3.5f - 3);
    return Clip(1.6f)
        .Add(Render(RingLayer{.frequency = f,
                              .modes = {{1, 1, 0.5f}, {2.76f, 0.6f, 0.35f}, {5.40f, 0.4f, 0.2f}, {8.93f, 0.25f, 0.1f},
                                        {13.34f, 0.12f, 0.05f}},
                              .length = 1.5f, .strike = 0.4f, .seed = 61u + static_cast<uint32_t>(v)}))
        .Finish(0.6f);
}

Clip Concrete(int v) {
    return Clip(0.5f)
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Low, .from = 1800, .to = 300, .glide = 0.1f,
                               .envelope = Percussive(0.06f), .length = 0.4f, .crackle = 0.4f,
                               .seed = 71u + static_cast<uint32_t>(v)}))
        .Add(Render(ToneLayer{.from = 110 + 20 * static_cast<float>(v), .to = 50, .glide = 0.08f,
                              .envelope = Percussive(0.08f), .length = 0.3f}),
             0, 0.6f)
        .Finish(0.7f);
}

// Filtered noise for the blast over a falling tone for the thump. The noise's sweep and decay
// scale with the length: 1.6 s gives a sweep of 0.96 s and a decay of 0.48 s. The thump is capped
// at 0.8 s. Used as a layer of another clip, a boom is first scaled to its own peak of 0.85, so
// that value also sets its balance against the other layers.
Clip Boom(float length, float cutoff, float thump, uint32_t seed, float crackle, float thumpTo = 35) {
    return Clip(length)
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Low, .from = cutoff, .to = 120, .glide = length * 0.6f,
                               .resonance = 0.8f, .envelope = {0.004f, length * 0.3f, 0, 0.05f}, .length = length,
                               .crackle = crackle, .seed = seed}))
        .Add(Render(ToneLayer{.from = thump, .to = thumpTo, .glide = 0.25f, .envelope = Percussive(0.2f),
                              .length = std::min(length, 0.8f)}),
             0, 0.8f)
        .Finish(0.85f);
}

// The length here has to match ExplosionLength, which the table reports for this recipe: 1.6 s for
// variant 0 and 1.9 s for variant 1.
Clip Explosion(int v) { return Boom(1.6f + 0.3f * static_cast<float>(v), 3500, 90, 81u + static_cast<uint32_t>(v), 0.3f); }

Clip BonusFall(int v) {
    // A falling whistle and a small reward chime.
    const float from = 1500 * Semitones(static_cast<float>(v) * 2);
    return Clip(1.0f)
        .Add(Render(ToneLayer{.wave = Wave::Triangle, .from = from, .to = from * 0.35f, .glide = 0.45f,
                              .envelope = {0.01f, 0.5f, 0.5f, 0.08f}, .held = 0.4f, .length = 0.6f}),
             0, 0.6f)
        .Add(PlayNote(Instrument::Bell, 88 + static_cast<float>(v) * 2, 0.1f, 0.6f, 9), 0.35f, 0.5f)
        .Finish(0.6f);
}

// The shower starts at 0.15 s with a slow attack of 0.3 s, so it swells out of the bang instead of
// hiding it. It ends at 2.05 s, inside the clip's 2.2 s.
Clip FinalExplosions(int v) {
    // A firework: the bang, then a crackling shower.
    return Clip(2.2f)
        .Add(Boom(0.7f, 5000, 120, 91u + static_cast<uint32_t>(v), 0.2f))
        .Add(Render(NoiseLayer{.mode = Filter::Mode::High, .from = 3000 + 1000 * static_cast<float>(v), .to = 5000,
                               .glide = 1, .envelope = {0.3f, 0.5f, 0, 0.2f}, .held = 0.6f, .length = 1.9f,
                               .crackle = 0.9f, .seed = 95u + static_cast<uint32_t>(v)}),
             0.15f, 0.5f)
        .Finish(0.8f);
}

// A block bursting: wood splinters in the first game, a soft pop in the second, a bit-crushed
// zap in the third.
Clip BlockExplosionSP1(int v) {
    // The thump starts at about 75, 100 and 133 Hz for the three variants and falls to about 40,
    // 50 and 63 Hz.
    return Clip(0.8f)
        // Each variant its own thump, so that no two share the low body that carries them.
        .Add(Boom(0.6f, 2500 + 600 * static_cast<float>(v), 100 * Semitones(static_cast<float>(v) * 5 - 5),
                  101u + static_cast<uint32_t>(v), 0.6f, 40 * Semitones(static_cast<float>(v) * 4)))
        .Add(Render(RingLayer{.frequency = 700 * Semitones(static_cast<float>(v) * 3), .modes = {{1, 0.6f, 0.04f}, {2.57f, 0.3f, 0.02f}},
                              .length = 0.2f, .strike = 0.6f, .seed = 105}),
             0.01f, 0.5f)
        .Finish(0.8f);
}
Clip BlockExplosionSP2(int v) {
    return Clip(0.7f)
        .Add(Render(ToneLayer{.from = 400 * Semitones(static_cast<float>(v) * 3), .to = 80, .glide = 0.1f,
                              .envelope = Percussive(0.1f, 0.003f), .length = 0.4f}))
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Low, .from = 1500, .to = 200, .glide = 0.3f,
                               .envelope = Percussive(0.15f, 0.005f), .length = 0.6f,
                               .seed = 111u + static_cast<uint32_t>(v)}),
             0, 0.8f)
        .Finish(0.75f);
}
Clip BlockExplosionSP3(int v) {
    // The square wave falls from 900, 1134 or 1429 Hz to the same 60 Hz, so the variants differ
    // mostly at their start. The lowpass takes the edge off the wave's upper harmonics.
    return Clip(0.7f)
        .Add(Render(ToneLayer{.wave = Wave::Square, .from = 900 * Semitones(static_cast<float>(v) * 4), .to = 60,
                              .glide = 0.35f, .envelope = {0.002f, 0.3f, 0, 0.05f}, .length = 0.6f, .lowpass = 3000}))
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Band, .from = 2000, .to = 300, .glide = 0.3f,
                               .envelope = Percussive(0.12f), .length = 0.5f, .crackle = 0.5f,
                               .seed = 121u + static_cast<uint32_t>(v)}),
             0, 0.6f)
        .Finish(0.75f);
}

Clip Grab(int v) {
    // The pitch rises to 1.6 times its start, where ReturnShape's falls to 0.4 of its own: picking
    // up and giving back move in opposite directions.
    const float f = 520 * Semitones(static_cast<float>(v) * 2);
    return Clip(0.2f)
        .Add(Render(ToneLayer{.wave = Wave::Triangle, .from = f, .to = f * 1.6f, .glide = 0.06f,
                              .envelope = Percussive(0.05f, 0.003f), .length = 0.18f}))
        .Finish(0.5f);
}
Clip ReturnShape(int v) {
    const float f = 900 * Semitones(static_cast<float>(v) * 2);
    return Clip(0.45f)
        .Add(Render(ToneLayer{.wave = Wave::Triangle, .from = f, .to = f * 0.4f, .glide = 0.3f,
                              .envelope = {0.01f, 0.3f, 0.4f, 0.06f}, .held = 0.25f, .length = 0.42f}),
             0, 0.7f)
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Band, .from = 3000, .to = 600, .glide = 0.3f, .resonance = 1.5f,
                               .envelope = {0.05f, 0.15f, 0, 0.05f}, .length = 0.4f,
                               .seed = 131u + static_cast<uint32_t>(v)}),
             0, 0.5f)
        .Finish(0.5f);
}
Clip Flip(int v) {
    // The band sweeps up to three times its start: 800 to 2400 Hz for variant 0, 1300 to 3900 and
    // 1800 to 5400 for the next two.
    const float from = 800 + 500 * static_cast<float>(v);
    return Clip(0.2f)
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Band, .from = from, .to = from * 3, .glide = 0.12f,
                               .resonance = 3, .envelope = {0.03f, 0.04f, 0, 0.02f}, .length = 0.18f,
                               .seed = 141u + static_cast<uint32_t>(v)}))
        .Finish(0.45f);
}
Clip BadPickup(int v) {
    // Two low buzzes: "no".
    const float f = 160 * Semitones(-static_cast<float>(v) * 2);
    // Rendered twice below. The first buzz ends at 0.12 s and the second starts at 0.14 s, and
    // that gap of 0.02 s makes them two sounds. A longer buzz needs a later second start.
    const ToneLayer buzz{.wave = Wave::Square, .from = f, .to = f, .envelope = {0.005f, 0.5f, 0.8f, 0.02f},
                         .held = 0.08f, .length = 0.12f, .lowpass = 1200};
    return Clip(0.35f).Add(Render(buzz)).Add(Render(buzz), 0.14f).Finish(0.5f);
}

// Glass: cracks are a sharp tick with a thin high ring; breaks a burst and a shower of shards.
// The first game's glass is thick and low, the second's fine and high, the third's icy.
struct GlassVoice {
    // Base pitch in Hz: a crack shifts it by variant, and a break scatters its shards around it.
    float ring;
    // Decay in seconds from which the ring modes are scaled: a crack's lowest mode uses it whole,
    // a shard's uses 0.4 of it.
    float decay;
    // Cutoff in Hz of the high-pass noise. A crack holds it steady, while a break sweeps from 0.6
    // to 1.2 times this value.
    float noise;
};
constexpr GlassVoice kGlass[] = {{2300, 0.25f, 3500}, {3600, 0.4f, 6000}, {2900, 0.15f, 4500}};

Clip GlassCrack(int game, int v) {
    const GlassVoice& g = kGlass[game];
    // The ring rises 2.5 semitones a variant: 2300, about 2657 and 3070 Hz for the first game. It
    // is placed 3 ms after the tick, so the sharp noise is heard first.
    const float f = g.ring * Semitones(static_cast<float>(v) * 2.5f);
    Clip clip(0.7f);
    clip.Add(Render(NoiseLayer{.mode = Filter::Mode::High, .from = g.noise, .to = g.noise,
                               .envelope = Percussive(0.008f), .length = 0.05f, .crackle = 0.5f,
                               .seed = 151u + static_cast<uint32_t>(game * 10 + v)}))
        .Add(Render(RingLayer{.frequency = f, .modes = {{1, 0.6f, g.decay}, {1.52f, 0.4f, g.decay * 0.6f}, {2.41f, 0.3f, g.decay * 0.4f}},
                              .length = 0.6f, .strike = 0.3f, .seed = 155}),
             0.003f, 0.6f);
    if (game == 2)  // ice creaks a second time
        clip.Add(Render(NoiseLayer{.mode = Filter::Mode::Band, .from = 1800, .to = 1200, .resonance = 4,
                                   .envelope = Percussive(0.02f), .length = 0.06f, .seed = 157}),
                 0.09f, 0.5f);
    return clip.Finish(0.6f);
}
Clip GlassBreak(int game, int v) {
    const GlassVoice& g = kGlass[game];
    Clip clip(1.5f);
    clip.Add(Render(NoiseLayer{.mode = Filter::Mode::High, .from = g.noise * 0.6f, .to = g.noise * 1.2f, .glide = 0.3f,
                               .envelope = Percussive(0.12f), .length = 0.6f, .crackle = 0.6f,
                               .seed = 161u + static_cast<uint32_t>(game * 10 + v)}));
    // Fixed by game and variant, so a break scatters its shards the same way whenever it is made.
    // Each shard draws its time, pitch and gain in that order; adding or moving a draw changes all
    // the shards after it.
    Noise scatter(171u + static_cast<uint32_t>(game * 10 + v));
    // 10, 14 or 18 shards, so higher variants sound denser.
    const int shards = 10 + 4 * v;
    for (int i = 0; i < shards; ++i) {
        // The power above 1 crowds the shards towards the start: a draw of 0.5 lands at about 0.21
        // s rather than 0.36 s. The latest possible start is 0.71 s, and with a shard's 0.4 s that
        // still ends inside the clip.
        const float at = 0.01f + 0.7f * std::pow(scatter.Uniform(0, 1), 1.8f);
        const float f = g.ring * scatter.Uniform(0.8f, 2.2f);
        clip.Add(Render(RingLayer{.frequency = f, .modes = {{1, 1, g.decay * 0.4f}, {1.73f, 0.5f, g.decay * 0.25f}},
                                  .length = 0.4f, .strike = 0.2f, .seed = static_cast<uint32_t>(i + 1)}),
                 at, scatter.Uniform(0.15f, 0.4f));
    }
    return clip.Finish(0.75f);
}
Clip GlassCrackSP1(int v) { return GlassCrack(0, v); }
Clip GlassCrackSP2(int v) { return GlassCrack(1, v); }
Clip GlassCrackSP3(int v) { return GlassCrack(2, v); }
Clip GlassBreakSP1(int v) { return GlassBreak(0, v); }
Clip GlassBreakSP2(int v) { return GlassBreak(1, v); }
Clip GlassBreakSP3(int v) { return GlassBreak(2, v); }

// A small electric motor: a buzzing saw whose pitch and pulse rise on start, fall on stop.
Clip Engine(bool start, int v) {
    // Variant 0 runs between 55 and 165 Hz. Starting climbs from low to high and is held at a
    // sustained level; stopping begins at high, falls below low to 38.5 Hz and has no sustain, so
    // it dies out on the way down.
    const float low = 55 * Semitones(static_cast<float>(v) * 3);
    const float high = low * 3;
    return Clip(1.1f)
        .Add(Render(ToneLayer{.wave = Wave::Saw, .from = start ? low : high, .to = start ? high : low * 0.7f,
                              .glide = 0.8f, .envelope = {start ? 0.05f : 0.005f, 0.9f, start ? 0.8f : 0.0f, 0.1f},
                              .held = start ? 0.9f : 0.0f, .length = 1.05f, .lowpass = 1400,
                              .tremoloHz = start ? 18.0f : 14.0f, .tremoloDepth = 0.5f}))
        .Add(Render(NoiseLayer{.mode = Filter::Mode::Band, .from = start ? 600.0f : 1500.0f,
                               .to = start ? 1500.0f : 400.0f, .glide = 0.8f, .envelope = {0.02f, 0.5f, 0.3f, 0.1f},
                               .held = start ? 0.9f : 0.3f, .length = 1.0f, .seed = 181u + static_cast<uint32_t>(v)}),
             0, 0.3f)
        .Finish(0.6f);
}
Clip EngineStart(int v) { return Engine(true, v); }
Clip EngineStop(int v) { return Engine(false, v); }

// The table stores plain function pointers that take a variant, so a constant length has to be
// built into the function itself. It is given as whole hundredths: Seconds<12> returns 0.12 for
// any variant.
template <int Hundredths>
float Seconds(int) {
    return static_cast<float>(Hundredths) / 100.0f;
}
float ExplosionLength(int v) { return 1.6f + 0.3f * static_cast<float>(v); }

}  // namespace

// Mixes into the samples immediately, so the layer need not outlive the call.
EffectClip& EffectClip::Add(const Buffer& layer, float at, float gain) {
    MixInto(m_samples, layer, Frames(at), gain);
    return *this;
}

// Take makes the inner clip's waiting notes, fades it and scales it to its own peak before the
// gain here applies. The inner Finish therefore affects the balance of the outer clip.
EffectClip& EffectClip::Add(EffectClip inner, float at, float gain) { return Add(inner.Take(), at, gain); }

// Queues the notes without rendering them. Each gets the next seed, so repeated pitches in one
// figure still differ in seed. A step of 0.1 from 0 gives starts of 0, 0.1, 0.2 and so on.
EffectClip& EffectClip::Notes(Instrument instrument, std::initializer_list<float> notes, float at, float step,
                              float held, float gain, uint32_t seed) {
    float time = at;
    for (float note : notes) {
        m_notes.push_back({instrument, note, held, 0.9f, seed++, time, gain});
        time += step;
    }
    return *this;
}

EffectClip& EffectClip::Chord(Instrument instrument, std::initializer_list<float> notes, float at, float held,
                              float gain, float strum) {
    float time = at;
    // Restarts for every chord, so seeds follow a note's place in its chord. Notes and Chord also
    // differ in velocity, 0.9 against 0.8, which keeps chords a little behind the lead.
    uint32_t seed = 7;
    for (float note : notes) {
        m_notes.push_back({instrument, note, held, 0.8f, seed++, time, gain});
        time += strum;
    }
    return *this;
}

// Just records the peak. Scaling has to wait for Take, because the queued notes are not in the
// samples yet and would change the peak.
EffectClip& EffectClip::Finish(float peak) {
    m_peak = peak;
    return *this;
}

// Lets a caller spread the costly notes over several calls. It returns true together with the last
// note, not one call later: two notes give false, then true. With nothing queued it returns true
// at once, and further calls do no harm.
bool EffectClip::Step() {
    if (m_made == m_notes.size()) return true;
    // The reference stays valid through the Add below, which changes the samples but not the note
    // list.
    const Note& note = m_notes[m_made++];
    Add(PlayNote(note.instrument, note.note, note.held, note.velocity, note.seed), note.at, note.gain);
    return m_made == m_notes.size();
}

Buffer EffectClip::Take() {
    while (!Step()) {
    }
    // Must follow the last note, as both the fade-out and the peak depend on the finished mix.
    FinishClip(m_samples, m_peak, 0.003f, 0.02f);
    // A member is not moved implicitly on return, so without std::move the whole buffer would be
    // copied. The clip gives up its samples here, so take it once.
    return std::move(m_samples);
}

// Built on the first call and constant afterwards, so references and pointers into it stay valid
// while the program runs. Valid variants for a row are 0 up to its count minus one. When a
// recipe's clip length changes, change its row too.
const std::vector<EffectRecipe>& EffectRecipes() {
    // Lengths in hundredths of a second, as the recipes above build them.
    static const std::vector<EffectRecipe> recipes{
        {"m_audioClipsButtonClick", 3, Seconds<12>, ButtonClick, SoundRole::UiClick},
        {"m_audioClipsUnlockLevelPackSP1", 2, Seconds<200>, UnlockLevelPackSP1, SoundRole::Fanfare},
        {"m_audioClipsUnlockLevelPackSP2", 2, Seconds<200>, UnlockLevelPackSP2, SoundRole::Fanfare},
        {"m_audioClipsUnlockLevelPackSP3", 2, Seconds<200>, UnlockLevelPackSP3, SoundRole::Fanfare},
        {"m_audioClipsLevelEndSP1", 3, Seconds<220>, LevelEndSP1, SoundRole::Fanfare},
        {"m_audioClipsLevelEndSP2", 3, Seconds<220>, LevelEndSP2, SoundRole::Fanfare},
        {"m_audioClipsLevelEndSP3", 3, Seconds<220>, LevelEndSP3, SoundRole::Fanfare},
        {"m_audioClipsPerfectStrikeSP1", 2, Seconds<280>, PerfectStrikeSP1, SoundRole::Fanfare},
        {"m_audioClipsPerfectStrikeSP2", 2, Seconds<280>, PerfectStrikeSP2, SoundRole::Fanfare},
        {"m_audioClipsPerfectStrikeSP3", 2, Seconds<280>, PerfectStrikeSP3, SoundRole::Fanfare},
        {"m_audioClipsLevelSelectionBack", 2, Seconds<40>, LevelSelectionBack, SoundRole::UiClick},
        {"m_audioClipsTitleHit", 3, Seconds<90>, TitleHit, SoundRole::UiClick},
        {"m_audioClipsTitleButton", 2, Seconds<50>, TitleButton, SoundRole::UiClick},
        {"m_audioClipsToTitleButton", 2, Seconds<50>, ToTitleButton, SoundRole::UiClick},
        {"m_audioClipsExitGame", 2, Seconds<90>, ExitGame, SoundRole::UiClick},
        {"m_audioClipsExitGameHarmony", 2, Seconds<160>, ExitGameHarmony, SoundRole::UiClick},
        {"m_audioClipsEnterGame", 2, Seconds<90>, EnterGame, SoundRole::UiClick},
        {"m_audioClipsEnterGameHarmony", 2, Seconds<160>, EnterGameHarmony, SoundRole::UiClick},
        {"m_audioClipsNextLevel", 2, Seconds<50>, NextLevel, SoundRole::UiClick},
        {"m_audioClipsNextLevelHarmony", 2, Seconds<110>, NextLevelHarmony, SoundRole::UiClick},

        {"m_audioClipsHitSP1", 4, Seconds<35>, HitSP1, SoundRole::Hit},
        {"m_audioClipsHitSP2", 4, Seconds<35>, HitSP2, SoundRole::Hit},
        {"m_audioClipsHitSP3", 4, Seconds<25>, HitSP3, SoundRole::Hit},
        {"m_audioClipsConcrete", 3, Seconds<50>, Concrete, SoundRole::Hit},
        {"m_audioClipsMetal", 3, Seconds<160>, Metal, SoundRole::Hit},
        {"m_audioClipsExplosion", 2, ExplosionLength, Explosion, SoundRole::Explosion},
        {"m_audioClipsBonusFall", 3, Seconds<100>, BonusFall, SoundRole::Hit},
        {"m_audioClipsFinalExplosions", 3, Seconds<220>, FinalExplosions, SoundRole::Explosion},
        {"m_audioClipsBlockExplosionSP1", 3, Seconds<80>, BlockExplosionSP1, SoundRole::Explosion},
        {"m_audioClipsBlockExplosionSP2", 3, Seconds<70>, BlockExplosionSP2, SoundRole::Explosion},
        {"m_audioClipsBlockExplosionSP3", 3, Seconds<70>, BlockExplosionSP3, SoundRole::Explosion},
        {"m_audioClipsGrab", 3, Seconds<20>, Grab, SoundRole::PickUp},
        {"m_audioClipsReturnShape", 2, Seconds<45>, ReturnShape, SoundRole::PickUp},
        {"m_audioClipsFlip", 3, Seconds<20>, Flip, SoundRole::PickUp},
        {"m_audioClipsBadPickup", 2, Seconds<35>, BadPickup, SoundRole::PickUp},
        {"m_audioClipsGlassBreakSP1", 3, Seconds<150>, GlassBreakSP1, SoundRole::Break},
        {"m_audioClipsGlassBreakSP2", 3, Seconds<150>, GlassBreakSP2, SoundRole::Break},
        {"m_audioClipsGlassBreakSP3", 3, Seconds<150>, GlassBreakSP3, SoundRole::Break},
        {"m_audioClipsGlassCrackSP1", 3, Seconds<70>, GlassCrackSP1, SoundRole::Break},
        {"m_audioClipsGlassCrackSP2", 3, Seconds<70>, GlassCrackSP2, SoundRole::Break},
        {"m_audioClipsGlassCrackSP3", 3, Seconds<70>, GlassCrackSP3, SoundRole::Break},
        {"m_audioClipsEngineStart", 2, Seconds<110>, EngineStart, SoundRole::Hit},
        {"m_audioClipsEngineStop", 2, Seconds<110>, EngineStop, SoundRole::Hit},
    };
    return recipes;
}

void SetEffectLoudness(const EffectRecipe& recipe, Buffer& samples) {
    // The target comes from the role, so effects sharing a role aim at the same loudness whatever
    // peak their recipes gave to Finish.
    MatchLoudness(samples, LoudnessOf(recipe.role).target);
    // The limiter may have lifted the very start of a hit: fade it in again (the peak stays).
    FinishClip(samples, Peak(samples), 0.003f, 0.02f);
}

// Does all the work in one call and does not check the variant, which must be below
// recipe.variants. To spread the work, call compose, then Step until it returns true, then Take
// and SetEffectLoudness, in that order.
Buffer MakeEffect(const EffectRecipe& recipe, int variant) {
    Buffer samples = recipe.compose(variant).Take();
    SetEffectLoudness(recipe, samples);
    return samples;
}

// Compares the text itself, so the name must match exactly, including case. Returns null for an
// unknown name; otherwise the pointer leads into the shared table and must not be freed.
const EffectRecipe* FindEffectRecipe(std::string_view list) {
    for (const EffectRecipe& recipe : EffectRecipes())
        if (list == recipe.list) return &recipe;
    return nullptr;
}

}  // namespace skew::sound
