#pragma once

namespace skew {

// The music tracks; each names one clip of BGMPlayer, None is silence.
enum class MusicTrack {
    None = 0,
    SP1 = 1,
    SP2 = 2,
    SP3 = 3,
    SP1Faster = 4,
    SP2Faster = 5,
    SP3Faster = 6,
    Title = 7,
    MenuSP1 = 8,
    MenuSP2 = 9,
    MenuSP3 = 10,
    TheEnd = 11,
};

constexpr int kMusicTrackCount = 11;  // the tracks with a clip, 1 to 11

// "None", "SP1", ... "TheEnd"; "?" for a value outside the table.
const char* MusicTrackName(MusicTrack track);

}  // namespace skew
