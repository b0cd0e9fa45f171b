#pragma once
#include <memory>
#include <vector>

namespace skew {

class AudioClip;

// Interchangeable variants of one sound; one is picked at random each time it plays.
using SFXClipList = std::vector<std::shared_ptr<AudioClip>>;

}  // namespace skew
