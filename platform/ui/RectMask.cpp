/*
 * Gives the masked object a RectTransform on waking, so clipping has a rectangle.
 */
#include "platform/ui/RectMask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace strike {

void RectMask::awake() { RectTransform::ensure(gameObject()); }

} // namespace strike
