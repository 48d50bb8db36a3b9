/*
 * Takes the light's world direction from its object's transform, as its forward axis.
 */
#include "platform/effects/Light.h"

#include "platform/scene/Transform.h"

namespace wb {

Vector3 Light::direction() const { return transform().forward(); }

}  // namespace wb
