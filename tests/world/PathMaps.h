#pragma once
// Walkability maps of the cell grid for path searches (1 walkable, row by
// row) and start and target pairs on them, shared by the path finder's
// tests and its benchmark so that both search the same maps.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/ZOdevuvDevice.h"
#include "world/CHeightMapHandlerClass.h"

namespace pathmaps {

using Map = std::vector<uint8_t>;
constexpr int32_t kSide = CHeightMapHandlerClass::kCellsPerSide;

// The demo park's land: every dry cell walkable, the pond not. The park
// folder must be the working folder; empty when its height map cannot be
// read.
inline Map DemoParkLand() {
  constexpr float kWaterLevel = -0.5f;
  ZOdevuvDevice device(nullptr);
  device.InitEngineDevice(800, 600, 32, 1, 1);
  CHeightMapHandlerClass terrain;
  if (!terrain.LoadHeightMap(CHeightMapHandlerClass::kHeightMapFile)) return {};
  terrain.Init(".");
  Map map(size_t(kSide) * kSide);
  for (int32_t j = 0; j < kSide; ++j) {
    for (int32_t i = 0; i < kSide; ++i) {
      plat::Vec3 centre;
      terrain.GetCellPosition(i, j, centre);
      map[size_t(j) * kSide + i] = terrain.GetHeight(centre) >= kWaterLevel;
    }
  }
  return map;
}

// Each cell blocked with the given chance, on a map of width x height
// cells.
inline Map RandomMap(unsigned seed, double blockedShare, int32_t width = kSide, int32_t height = kSide) {
  std::mt19937 random(seed);
  std::bernoulli_distribution blocked(blockedShare);
  Map map(size_t(width) * size_t(height));
  for (uint8_t& cell : map) cell = !blocked(random);
  return map;
}

struct Pair {
  int32_t sx, sy, tx, ty;
};

// count pairs of two different walkable cells of a map width cells wide.
inline std::vector<Pair> WalkablePairs(const Map& map, unsigned seed, size_t count, int32_t width = kSide) {
  std::mt19937 random(seed);
  std::vector<int32_t> walkable;
  for (int32_t cell = 0; cell < int32_t(map.size()); ++cell) {
    if (map[size_t(cell)]) walkable.push_back(cell);
  }
  std::uniform_int_distribution<size_t> pick(0, walkable.size() - 1);
  std::vector<Pair> pairs;
  while (pairs.size() < count) {
    const int32_t a = walkable[pick(random)], b = walkable[pick(random)];
    if (a != b) pairs.push_back({a % width, a / width, b % width, b / width});
  }
  return pairs;
}

}  // namespace pathmaps
