#pragma once
// The places and cells a saved game can hold, and their reading.
//
// The game stands every placed object on its land, which runs
// kLandHalfExtent each way from its middle; the land's heights lie well
// within that too. Every other place it keeps lies on the land or at most an
// object's own reach beyond its edge (the gate, exit and ride paths that the
// object's type sets around it), which a land's half again covers with room
// to spare. A cell is one of the land's grid. A placed object's number is
// given once in a park's life, counting from 1, so that no two objects of
// one save share one; an object is turned at most a full turn either way.
//
// A reader that meets a place, a cell, a turn or a number outside these, or
// an index outside what it indexes, marks its stream bad, as it does a place that is no
// number: nothing in the game could have written it, and the save is
// refused as damaged.
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "engine/core/SceneStream.h"
#include "platform/math/Types.h"
#include "world/CHeightMapHandlerClass.h"

namespace savedbounds {

inline constexpr float kFarthestStand = CHeightMapHandlerClass::kLandHalfExtent;
inline constexpr float kFarthestPlace = 2.0f * kFarthestStand;
inline constexpr int32_t kCellsPerSide = CHeightMapHandlerClass::kCellsPerSide;
// The first number a placed object gets, and the most a park's counter
// reaches: one number per object ever placed, which no park comes near, and
// far enough below 32 bits that the next one is still counted.
inline constexpr int32_t kFirstObjectNumber = 1;
inline constexpr int32_t kLastObjectNumber = 1 << 30;
// The farthest an object is turned, in degrees, either way.
inline constexpr float kFullTurn = 360.0f;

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

// A turn about the vertical read; one past a full turn marks the stream bad.
inline float ReadTurn(SceneStream& stream) {
  const float degrees = stream.ReadFloat();
  if (std::fabs(degrees) > kFullTurn) stream.Fail();
  return degrees;
}

// A value read that must lie within first..last; one outside marks the
// stream bad and gives first.
inline int32_t ReadWithin(SceneStream& stream, int32_t first, int32_t last) {
  const int32_t value = stream.ReadInt32();
  if (value >= first && value <= last) return value;
  stream.Fail();
  return first;
}

inline bool IsObjectNumber(int32_t number) { return number >= kFirstObjectNumber && number <= kLastObjectNumber; }

// The numbers of one list of a file, each of which names one object: a
// number outside the objects' or one the list already holds marks the
// stream bad. True while the stream is good.
class ObjectNumbers {
 public:
  bool Take(SceneStream& stream, int32_t number) {
    if (!IsObjectNumber(number) || !m_taken.insert(number).second) stream.Fail();
    return stream.Good();
  }

 private:
  std::unordered_set<int32_t> m_taken;
};

// An index into `count` entries read; a value outside 0..count-1 marks the
// stream bad and gives 0.
inline int32_t ReadIndex(SceneStream& stream, int32_t count) { return ReadWithin(stream, 0, count - 1); }

// One of a cell's two indices along the grid.
inline int32_t ReadCellIndex(SceneStream& stream) { return ReadIndex(stream, kCellsPerSide); }

}  // namespace savedbounds
