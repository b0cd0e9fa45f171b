#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "audio/BGMPlayer.h"
#include "content/sounds/Effects.h"
#include "content/sounds/Music.h"
#include "content/sounds/SoundLibrary.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

namespace skew::sound {
namespace {

float Rms(const Buffer& samples, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, samples.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

// How far apart two sounds are, as the level of their difference against the louder one.
float Difference(const Buffer& a, const Buffer& b) {
    const size_t length = std::max(a.size(), b.size());
    Buffer difference(length, 0.0f);
    for (size_t i = 0; i < length; ++i) difference[i] = (i < a.size() ? a[i] : 0) - (i < b.size() ? b[i] : 0);
    return Rms(difference) / std::max(Rms(a), Rms(b));
}

// The largest step between neighbouring samples; a click is a step far above the sound's own.
float LargestStep(const Buffer& samples, size_t from, size_t to) {
    float largest = 0;
    for (size_t i = from + 1; i < to; ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

TEST(SoundClipsTest, EveryEffectVariantIsAudibleShortUnclippedAndStartsWithoutAClick) {
    EXPECT_EQ(EffectRecipes().size(), 43u) << "twenty lists without a position, twenty-three with";
    for (const EffectRecipe& recipe : EffectRecipes()) {
        SCOPED_TRACE(recipe.list);
        EXPECT_GE(recipe.variants, 2);
        EXPECT_LE(recipe.variants, 4);
        std::vector<Buffer> variants;
        for (int v = 0; v < recipe.variants; ++v) {
            SCOPED_TRACE(v + 1);
            const Buffer samples = MakeEffect(recipe, v);
            EXPECT_EQ(samples.size(), Frames(recipe.length(v))) << "the declared length is the made one";
            EXPECT_LT(samples.size(), Frames(3.0f));
            EXPECT_LE(Peak(samples), kPeakCeiling + 1e-6f) << "peak below full scale";
            EXPECT_GT(Rms(samples), 0.01f) << "audible";
            EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
            EXPECT_LT(std::abs(samples.front()), 1e-3f);
            EXPECT_LT(std::abs(samples.back()), 1e-3f);
            // The first half millisecond stays far below the peak: a fade in, not a step.
            const Buffer start(samples.begin(), samples.begin() + static_cast<long>(Frames(0.0005f)));
            EXPECT_LT(Peak(start), 0.2f * Peak(samples));
            variants.push_back(samples);
        }
        for (size_t a = 0; a < variants.size(); ++a)
            for (size_t b = a + 1; b < variants.size(); ++b)
                EXPECT_GT(Difference(variants[a], variants[b]), 0.3f) << "variants " << a + 1 << " and " << b + 1;
    }
}

TEST(SoundClipsTest, TheGamesSoundTheirOwnHitsGlassAndBursts) {
    for (const char* family : {"m_audioClipsHitSP", "m_audioClipsGlassCrackSP", "m_audioClipsGlassBreakSP",
                               "m_audioClipsBlockExplosionSP", "m_audioClipsLevelEndSP"}) {
        std::vector<Buffer> games;
        for (int game = 1; game <= 3; ++game)
            games.push_back(MakeEffect(*FindEffectRecipe(std::string(family) + std::to_string(game)), 0));
        for (size_t a = 0; a < games.size(); ++a)
            for (size_t b = a + 1; b < games.size(); ++b)
                EXPECT_GT(Difference(games[a], games[b]), 0.5f) << family << a + 1 << " and " << b + 1;
    }
}

TEST(SoundClipsTest, LibraryClipsAreDeferredAndNamedAfterListAndVariant) {
    const SFXClipList grab = MakeEffectClips("m_audioClipsGrab");
    ASSERT_EQ(grab.size(), 3u);
    EXPECT_EQ(grab[1]->Name(), "m_audioClipsGrab-2");
    EXPECT_FALSE(grab[1]->IsRendered()) << "made only when first needed";
    EXPECT_NEAR(grab[1]->Length(), 0.2f, 1e-4f);
    LogCapture log;
    EXPECT_EQ(grab[1]->Samples().size(), grab[1]->FrameCount());
    EXPECT_TRUE(grab[1]->IsRendered());
    // Made in steps, it is the same clip as made in one go.
    const SFXClipList fanfare = MakeEffectClips("m_audioClipsPerfectStrikeSP2");
    int steps = 0;
    while (!fanfare[0]->PrepareFor(0)) ++steps;
    EXPECT_GT(steps, 5) << "a note a step";
    EXPECT_EQ(fanfare[0]->Samples(),
              AudioClip("whole", MakeEffect(*FindEffectRecipe("m_audioClipsPerfectStrikeSP2"), 0), kSampleRate, 1).Samples());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(MakeEffectClips("m_audioClipsNoSuchList").empty());

    for (int track = 1; track <= kMusicTrackCount; ++track) {
        const auto clip = MakeMusicClip(static_cast<MusicTrack>(track));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), MusicTrackName(static_cast<MusicTrack>(track)));
        EXPECT_GT(clip->Length(), 20.0f);
        EXPECT_FALSE(clip->IsRendered());
    }
    EXPECT_FALSE(MakeMusicClip(MusicTrack::None));
    EXPECT_EQ(MakeAllClips().size(), 11u + 43u * 0 + [] {
        size_t variants = 0;
        for (const EffectRecipe& recipe : EffectRecipes()) variants += static_cast<size_t>(recipe.variants);
        return variants;
    }());
}

// What a piece's form needs: sections that are not copies of one another (the return is
// varied), a short last one turning back to the top.
TEST(SoundClipsTest, TracksHaveFormAndTheirLengths) {
    struct Case {
        MusicTrack track;
        const Song& song;
        float atLeastSeconds;
        size_t atLeastSections;
    };
    const Case cases[] = {
        {MusicTrack::SP1, SongSP1(), 60, 4},          {MusicTrack::SP2, SongSP2(), 60, 4},
        {MusicTrack::SP3, SongSP3(), 60, 4},          {MusicTrack::SP1Faster, SongSP1Faster(), 60, 5},
        {MusicTrack::SP2Faster, SongSP2Faster(), 60, 5}, {MusicTrack::SP3Faster, SongSP3Faster(), 60, 5},
        {MusicTrack::Title, SongTitle(), 30, 2},      {MusicTrack::TheEnd, SongTheEnd(), 30, 2},
        {MusicTrack::MenuSP1, SongMenuSP1(), 20, 2},  {MusicTrack::MenuSP2, SongMenuSP2(), 20, 2},
        {MusicTrack::MenuSP3, SongMenuSP3(), 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MusicTrackName(c.track));
        const auto clip = MakeMusicClip(c.track);
        EXPECT_GE(clip->Length(), c.atLeastSeconds);
        EXPECT_EQ(clip->FrameCount(), SongFrames(c.song));
        ASSERT_GE(c.song.sections.size(), c.atLeastSections);
        auto lines = [](const Section& section) {
            std::vector<std::string> all;
            for (const Part& part : section.parts) all.push_back(part.line + "@" + std::to_string(part.octave));
            return all;
        };
        for (size_t a = 0; a < c.song.sections.size(); ++a)
            for (size_t b = a + 1; b < c.song.sections.size(); ++b)
                EXPECT_NE(lines(c.song.sections[a]), lines(c.song.sections[b])) << "sections " << a << " and " << b;
        if (c.atLeastSections >= 4) {
            EXPECT_LE(c.song.sections.back().bars, 4) << "a turnaround, not another section";
            const int longest = std::max_element(c.song.sections.begin(), c.song.sections.end(),
                                                 [](const Section& x, const Section& y) { return x.bars < y.bars; })
                                    ->bars;
            EXPECT_LT(c.song.sections.back().bars, longest);
        }
    }
}

// How many notes and drum hits a section plays, its lines repeated through it.
float NotesIn(const Song& song, const Section& section) {
    float notes = 0;
    for (const Part& part : section.parts) {
        std::string line = part.line;
        std::replace(line.begin(), line.end(), '|', ' ');
        std::istringstream tokens(line);
        std::string token;
        int steps = 0, sounding = 0;
        while (tokens >> token) {
            ++steps;
            if (token != "." && token != "-") sounding += static_cast<int>(std::count(token.begin(), token.end(), '+')) + 1;
        }
        if (steps > 0)
            notes += static_cast<float>(sounding) * static_cast<float>(section.bars * song.beatsPerBar) /
                     (static_cast<float>(steps) * part.stepBeats);
    }
    return notes;
}

// Arranged up, not only sped up: the same tunes section by section, at a higher tempo, with
// more going on in each section and a section more.
TEST(SoundClipsTest, FasterTracksAreThePiecesArrangedUp) {
    struct Pair {
        const Song& normal;
        const Song& faster;
    };
    for (const Pair& pair : {Pair{SongSP1(), SongSP1Faster()}, Pair{SongSP2(), SongSP2Faster()},
                             Pair{SongSP3(), SongSP3Faster()}}) {
        SCOPED_TRACE(pair.normal.name);
        EXPECT_NEAR(pair.faster.bpm / pair.normal.bpm, kFasterTempo, 1e-3f);
        ASSERT_GT(pair.faster.sections.size(), pair.normal.sections.size());
        // The normal piece's sections come in the same order, the last one last.
        std::vector<size_t> matching;
        for (size_t n = 0; n < pair.normal.sections.size(); ++n) {
            const size_t f = n + 1 == pair.normal.sections.size() ? pair.faster.sections.size() - 1 : n;
            const Section& normal = pair.normal.sections[n];
            const Section& faster = pair.faster.sections[f];
            EXPECT_EQ(faster.bars, normal.bars) << "section " << n;
            EXPECT_EQ(faster.parts.front().line, normal.parts.front().line) << "the same tune, section " << n;
            EXPECT_GT(NotesIn(pair.faster, faster), NotesIn(pair.normal, normal)) << "denser, section " << n;
        }
    }
}

// A loop joins when the step across its seam is like the steps on both sides of it: a cut
// would jump, and a sound that stops at the end but not at the start (or the reverse) would
// leave one side still.
void ExpectSeamless(const Buffer& loop, const char* what) {
    ASSERT_GT(loop.size(), 1000u) << what;
    const float seam = std::abs(loop.front() - loop.back());
    const float before = LargestStep(loop, loop.size() - 64, loop.size());
    const float after = LargestStep(loop, 0, 64);
    EXPECT_LE(seam, 1.5f * std::min(before, after) + 1e-4f) << what;
    EXPECT_LE(std::max(before, after), 2.0f * std::min(before, after) + 1e-3f) << what;
}

TEST(SoundClipsTest, MusicLoopsJoinSeamlessly) {
    // A note that rings past the end must sound again at the start, not be cut off there.
    const Song ringing{"ringing", 120, 4, Scale::Major,
                       {{1, {{Instrument::Pad, 60, 1, 1, ". . . 1+3+5"}, {Instrument::Bell, 72, 1, 1, ". . . 5"}}}}};
    const Buffer short_loop = RenderSong(ringing);
    ASSERT_EQ(short_loop.size(), SongFrames(ringing));
    EXPECT_GT(Rms(short_loop, 0, Frames(0.2f)), 0.01f) << "the tail comes round to the start";
    ExpectSeamless(short_loop, "ringing");

    // One real track, the shortest, in full.
    const Buffer menu = RenderSong(SongMenuSP3());
    ExpectSeamless(menu, "MenuSP3");
    EXPECT_LE(Peak(menu), kPeakCeiling + 1e-4f);
    EXPECT_GT(Rms(menu), 0.05f);
}

TEST(SoundClipsTest, UnreadableNoteIsSkippedWithOneLine) {
    const Song song{"typo", 120, 4, Scale::Minor, {{1, {{Instrument::Marimba, 60, 1, 1, "1 x9 3 5"}}}}};
    LogCapture log;
    log.SetQuiet(true);
    const Buffer samples = RenderSong(song);
    EXPECT_EQ(samples.size(), SongFrames(song));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("'x9'"));
}

}  // namespace
}  // namespace skew::sound
