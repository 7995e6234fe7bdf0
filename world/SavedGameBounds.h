#pragma once
// The places and cells a saved game can hold, and their reading.
//
// The game stands every placed object on its land, which runs
// kLandHalfExtent each way from its middle; the land's heights lie well
// within that too. Every other place it keeps lies on the land or at most an
// object's own reach beyond its edge (the gate, exit and ride paths that the
// object's type sets around it), which a land's half again covers with room
// to spare. A cell is one of the land's grid.
//
// A reader that meets a place or a cell outside these, or an index outside
// what it indexes, marks its stream bad, as it does a place that is no
// number: nothing in the game could have written it, and the save is
// refused as damaged.
#include <cmath>
#include <cstdint>

#include "engine/core/SceneStream.h"
#include "platform/math/Types.h"
#include "world/CHeightMapHandlerClass.h"

namespace savedbounds {

inline constexpr float kFarthestStand = CHeightMapHandlerClass::kLandHalfExtent;
inline constexpr float kFarthestPlace = 2.0f * kFarthestStand;
inline constexpr int32_t kCellsPerSide = CHeightMapHandlerClass::kCellsPerSide;

// Within kFarthestPlace of the land's middle along every axis; a value that
// is no number is not.
inline bool IsCoordinate(float value) { return std::fabs(value) <= kFarthestPlace; }

inline bool IsPlace(const plat::Vec3& place) {
  return IsCoordinate(place.x) && IsCoordinate(place.y) && IsCoordinate(place.z);
}

// Within kFarthestStand along every axis: on the land.
inline bool IsOnLand(const plat::Vec3& place) {
  return std::fabs(place.x) <= kFarthestStand && std::fabs(place.y) <= kFarthestStand &&
         std::fabs(place.z) <= kFarthestStand;
}

// A place read, and where a placed object stands; one outside marks the
// stream bad.
inline plat::Vec3 ReadPlace(SceneStream& stream) {
  const plat::Vec3 place = stream.ReadVec3();
  if (!IsPlace(place)) stream.Fail();
  return place;
}

inline plat::Vec3 ReadStand(SceneStream& stream) {
  const plat::Vec3 place = stream.ReadVec3();
  if (!IsOnLand(place)) stream.Fail();
  return place;
}

// An index into `count` entries read; a value outside 0..count-1 marks the
// stream bad and gives 0.
inline int32_t ReadIndex(SceneStream& stream, int32_t count) { return stream.ReadCount(count - 1); }

// One of a cell's two indices along the grid.
inline int32_t ReadCellIndex(SceneStream& stream) { return ReadIndex(stream, kCellsPerSide); }

}  // namespace savedbounds
