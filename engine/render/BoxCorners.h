#pragma once
// The eight corners of a box and the box round points carried by a matrix,
// for the culling of placed objects and of the land's blocks.
#include "platform/math/Types.h"

inline constexpr int kBoxCornerCount = 8;

// Corner i takes x, y and z from the maximum where bits 0, 1 and 2 are set.
void FillBoxCorners(const plat::Vec3& min, const plat::Vec3& max, plat::Vec3* corners);

// The box round the points, each carried by the matrix.
void TransformedBounds(const plat::Vec3* points, int count, const plat::Matrix& m, plat::Vec3* min, plat::Vec3* max);
