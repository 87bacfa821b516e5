// The three vector operations of the shading.
#pragma once

#include "vistal/view_settings.h"

namespace vistal {

// Scales v to length 1; a vector of length 0 stays as it is.
void Normalise(Vector3& v);

// The cosine of the angle between a and b; 0 when either is the zero vector.
Real CosBetween(Vector3 a, Vector3 b);

// Replaces v by a vector along its mirror image about n (length 1 / (v . n)); the caller
// makes sure that v . n > 0.
void ReflectAbout(Vector3 n, Vector3& v);

}  // namespace vistal
