#pragma once
#include "platform/render/RenderBackend.h"

namespace skew {

// No window: every frame's draw list is built (so draw calls can be counted) but drawn only
// when a screenshot is taken. The screen keeps the size Screen was given (1024 x 768 unless set).
class HeadlessBackend : public RenderBackend {
protected:
    void Present(const DrawList&) override {}
};

}  // namespace skew
