/*
 * Builds the eight corners of an axis-aligned box, and the axis-aligned box round points carried
 * by a matrix.
 */
#include "engine/render/BoxCorners.h"

#include <cmath>

#include "platform/math/Math.h"

void FillBoxCorners(const plat::Vec3& min, const plat::Vec3& max, plat::Vec3* corners) {
  for (int i = 0; i < kBoxCornerCount; ++i) {
    // Corner 5 (bits 0 and 2 set) is (max.x, min.y, max.z).
    corners[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
  }
}

void TransformedBounds(const plat::Vec3* points, int count, const plat::Matrix& m, plat::Vec3* min, plat::Vec3* max) {
  *min = {HUGE_VALF, HUGE_VALF, HUGE_VALF};
  *max = {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
  // With no points, min stays at +inf and max at −inf.
  for (int i = 0; i < count; ++i) {
    plat::Vec3 p;
    plat::Vec3TransformCoord(&p, points[i], m);
    *min = plat::Vec3Minimize(*min, p);
    *max = plat::Vec3Maximize(*max, p);
  }
}
