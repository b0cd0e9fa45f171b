/*
 * Turns a track into its name through a table indexed by the enum's value.
 */
#include "audio/MusicTrack.h"

namespace skew {

const char* MusicTrackName(MusicTrack track) {
    static constexpr const char* kNames[] = {"None",      "SP1",       "SP2",   "SP3",     "SP1Faster", "SP2Faster",
                                             "SP3Faster", "Title",     "MenuSP1", "MenuSP2", "MenuSP3", "TheEnd"};
    const int index = static_cast<int>(track);
    // The count leaves out None, so index 11 is still valid in the table of 12 names.
    return index >= 0 && index <= kMusicTrackCount ? kNames[index] : "?";
}

}  // namespace skew
