/*
 * Undoes any turn by setting the rotation to zero at every late update.
 */
#include "blocks/HingeGear.h"

#include "platform/GameObject.h"

namespace skew {

void HingeGear::OnLateUpdate() { Object().SetRotation(0); }

}  // namespace skew
