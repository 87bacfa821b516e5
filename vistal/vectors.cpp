/*
 * Normalise, cosine and reflection for Vector3; CosBetween and ReflectAbout first normalise copies
 * of their inputs.
 */
#include "vistal/vectors.h"

#include <cmath>

namespace vistal {

void Normalise(Vector3& v) {
  Real length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length > 0.0L) {
    v.x = v.x / length;
    v.y = v.y / length;
    v.z = v.z / length;
  }
}

Real CosBetween(Vector3 a, Vector3 b) {
  Normalise(a);
  Normalise(b);
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

void ReflectAbout(Vector3 n, Vector3& v) {
  Normalise(n);
  Normalise(v);
  // Scaling v by -1 / (v . n) and adding 2n gives the mirror image 2(v . n)n - v divided by v . n.
  Real c = -1.0L / (v.x * n.x + v.y * n.y + v.z * n.z);
  v.x = v.x * c + n.x * 2.0L;
  v.y = v.y * c + n.y * 2.0L;
  v.z = v.z * c + n.z * 2.0L;
}

}  // namespace vistal
