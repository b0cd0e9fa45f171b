/*
 * Keeps the screens' calls in one static object, created on first use.
 */
#include "play/RoundScreens.h"

namespace skew {

RoundScreens& TheRoundScreens() {
    static RoundScreens calls;
    return calls;
}

}  // namespace skew
