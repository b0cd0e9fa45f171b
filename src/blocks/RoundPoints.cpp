/*
 * Creates the shared hooks on first call, empty until installed.
 */
#include "blocks/RoundPoints.h"

namespace skew {

RoundPoints& TheRoundPoints() {
    static RoundPoints hooks;
    return hooks;
}

}  // namespace skew
