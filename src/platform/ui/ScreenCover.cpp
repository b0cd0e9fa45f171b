/*
 * Keeps one replaceable query that links the level to the screens above it.
 */
#include "platform/ui/ScreenCover.h"

#include <utility>

namespace skew {
namespace {

std::function<ScreenCover()>& Query() {
    static std::function<ScreenCover()> query;
    return query;
}

}  // namespace

void InstallScreenCoverQuery(std::function<ScreenCover()> query) { Query() = std::move(query); }

// Calling an empty std::function throws, so the default cover answers until a query is installed.
ScreenCover CoveringScreens() { return Query() ? Query()() : ScreenCover{}; }

}  // namespace skew
