// The demo park's land: the grey of its height map at each point of the
// world square -512..512. Grey 129 is the park's level ground (1.26 once
// built, a step above the lowest land a footpath takes, 1.1: the game
// smooths the samples in place, which carries a trace of the pond far along
// its rows); the park's footpath loop and the
// flume north of it stand on perfectly flat land, a pond lies in the loop's
// east half below the water, gentle hills rise round the loop, and rolling
// hills outside the cell grid close the view. The height map and the ground model are both
// made from it.
#include "tools/heightmapgen/ParkLand.h"

#include <algorithm>
#include <cmath>

namespace parkland {

namespace {

// The cell grid covers -256..256; beyond it the hills begin.
constexpr double kGridHalf = 256.0;

// The land kept exactly level (world x and z): the footpath loop with the
// rides beside it, and the flume's place north of it.
struct Square {
  double minX, maxX, minZ, maxZ;
};
constexpr Square kLevelSquares[] = {{-150, 135, -90, 125}, {-150, -50, 100, 175}};
// Feathering from the level squares into the rest of the park.
constexpr double kLevelFeather = 40;

struct Mound {
  double x, z, radius, height;  // height in grey levels, negative for a hollow
};
constexpr Mound kWestHill{-240, 40, 75, 48};
constexpr Mound kNorthHill{40, 215, 85, 56};
constexpr Mound kSouthEastKnoll{185, -170, 65, 36};
constexpr Mound kSouthWestKnoll{-180, -190, 60, 30};
// Inside the loop, with level land all round it: its floor at grey 89 lies
// 4.3 below the water, and no footpath comes within its radius.
constexpr Mound kPondHollow{40, 30, 34, -40};

constexpr double kOuterHillHeight = 70;
constexpr double kNoiseAmplitude = 5;
// Ground inside the grid stays smooth; the noise fades in beyond it.
constexpr double kNoiseFeather = 48;
constexpr uint32_t kSeed = 0x5EED2026u;

double SmoothStep(double edge0, double edge1, double v) {
  const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Repeatable lattice noise in -1..1.
double Lattice(int x, int z) {
  uint32_t h = kSeed ^ (uint32_t(x) * 0x27D4EB2Du) ^ (uint32_t(z) * 0x165667B1u);
  h ^= h >> 15;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return double(h & 0xFFFF) / 32767.5 - 1.0;
}

double ValueNoise(double x, double z) {
  const int x0 = int(std::floor(x)), z0 = int(std::floor(z));
  const double tx = SmoothStep(0, 1, x - x0), tz = SmoothStep(0, 1, z - z0);
  const double top = Lattice(x0, z0) + (Lattice(x0 + 1, z0) - Lattice(x0, z0)) * tx;
  const double bottom = Lattice(x0, z0 + 1) + (Lattice(x0 + 1, z0 + 1) - Lattice(x0, z0 + 1)) * tx;
  return top + (bottom - top) * tz;
}

// Two octaves over a few hundred units.
double Undulation(double x, double z) { return ValueNoise(x / 180, z / 180) + 0.5 * ValueNoise(x / 70, z / 70); }

double MoundAt(const Mound& m, double x, double z) {
  const double d = std::hypot(x - m.x, z - m.z) / m.radius;
  return m.height * (1.0 - SmoothStep(0.0, 1.0, d));
}

// 0 inside a level square, rising to 1 beyond the feathered edge of the
// nearest.
double AwayFromLevelLand(double x, double z) {
  double nearest = kGridHalf * 4;
  for (const Square& square : kLevelSquares) {
    const double dx = std::max({square.minX - x, 0.0, x - square.maxX});
    const double dz = std::max({square.minZ - z, 0.0, z - square.maxZ});
    nearest = std::min(nearest, std::hypot(dx, dz));
  }
  return SmoothStep(0.0, kLevelFeather, nearest);
}

}  // namespace

double GreyAt(double x, double z) {
  const double beyondGrid = std::max(std::fabs(x), std::fabs(z)) - kGridHalf;
  const double outer = kOuterHillHeight * SmoothStep(0.0, kLandHalf - kGridHalf, beyondGrid) *
                       (0.7 + 0.3 * ValueNoise(x / 120 + 11, z / 120 - 7));
  const double noise = kNoiseAmplitude * Undulation(x, z) * SmoothStep(0.0, kNoiseFeather, beyondGrid);
  const double hills = MoundAt(kWestHill, x, z) + MoundAt(kNorthHill, x, z) + MoundAt(kSouthEastKnoll, x, z) +
                       MoundAt(kSouthWestKnoll, x, z);
  return kLevelGrey + AwayFromLevelLand(x, z) * hills + MoundAt(kPondHollow, x, z) + noise + outer;
}

std::uint8_t SampleAt(int column, int row) {
  const double step = 2 * kLandHalf / (kSide - 1);
  return static_cast<std::uint8_t>(
      std::clamp(std::lround(GreyAt(column * step - kLandHalf, row * step - kLandHalf)), 0l, 255l));
}

}  // namespace parkland
