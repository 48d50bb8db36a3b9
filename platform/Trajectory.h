#pragma once
// Trajectory prediction: the path a thrown body will fly, for aiming previews. A component that
// integrates a ballistic path from a start, a velocity, a gravity vector and a linear drag, stops
// it at the first surface of a layer mask and draws it into a line renderer of its own under its
// object. See platform/trajectory/Trajectory.h.

#include "platform/trajectory/Trajectory.h"
