// The demo park's generated land and sky as the game draws them: the
// terrain's masks follow the land's shape (sand round the pond, no rock or
// bare earth on the footpath loop, meadows that vary the grass), and the sky
// dome has clouds above the horizon and distant woods along it that go round
// without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const {
    return pixels[std::size_t(std::clamp(y, 0, height - 1)) * std::size_t(width) + std::size_t(std::clamp(x, 0, width - 1))];
  }
};

Picture Load(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  plat::Image image;
  std::string error;
  Picture picture;
  if (!plat::DecodeImage(bytes.data(), bytes.size(), image, error, path.string()) ||
      !plat::ToArgb(image, 0, picture.pixels)) {
    ADD_FAILURE() << path << ": " << error;
    return picture;
  }
  picture.width = image.width;
  picture.height = image.height;
  return picture;
}

int Red(std::uint32_t p) { return int(p >> 16 & 0xFF); }
int Green(std::uint32_t p) { return int(p >> 8 & 0xFF); }
int Blue(std::uint32_t p) { return int(p & 0xFF); }

// A mask spans the land -512..512 once: u along x, v down along -z.
double MaskAt(const Picture& mask, double x, double z) {
  const int column = int((x + 512.0) / 1024.0 * mask.width);
  const int row = int((512.0 - z) / 1024.0 * mask.height);
  return Red(mask.At(column, row)) / 255.0;
}

const fs::path kLayers = fs::path(HALVENOR_PARK_DIR) / "images" / "layer";
// The pond in the footpath loop, the reach of its water and of its hollow.
constexpr double kPondX = 40, kPondZ = 30, kWaterReach = 18, kHollowReach = 34;
constexpr double kPi = 3.14159265358979;

// Points of the loop's level land (world -136..88, -16..116) this far from the pond at least.
std::vector<std::pair<double, double>> LoopLandAwayFromThePond(double distance) {
  std::vector<std::pair<double, double>> points;
  for (double x = -136; x <= 88; x += 8) {
    for (double z = -16; z <= 116; z += 8) {
      if (std::hypot(x - kPondX, z - kPondZ) >= distance) points.emplace_back(x, z);
    }
  }
  return points;
}

TEST(DemoParkLand, SandLiesRoundThePondAndNowhereElseOnTheLoop) {
  const Picture sand = Load(kLayers / "apm0.dds");
  ASSERT_GT(sand.width, 0);
  int sandyBank = 0, bankPoints = 0;
  for (int step = 0; step < 36; ++step) {
    const double a = 2 * kPi * step / 36;
    for (double reach : {kWaterReach, kWaterReach + 6}) {
      ++bankPoints;
      if (MaskAt(sand, kPondX + reach * std::cos(a), kPondZ + reach * std::sin(a)) > 0.5) ++sandyBank;
    }
  }
  EXPECT_GE(sandyBank, bankPoints * 9 / 10) << "of " << bankPoints << " points on the pond's bank";
  for (const auto& [x, z] : LoopLandAwayFromThePond(kHollowReach + 24)) {
    EXPECT_LT(MaskAt(sand, x, z), 0.1) << x << "," << z;
  }
}

TEST(DemoParkLand, TheLoopIsGrassWithoutRockOrBareEarthAndMeadowsVaryIt) {
  const Picture rock = Load(kLayers / "apm1.dds");
  const Picture earth = Load(kLayers / "apm2.dds");
  const Picture meadow = Load(kLayers / "road_apm2.dds");
  ASSERT_GT(rock.width, 0);
  ASSERT_GT(earth.width, 0);
  ASSERT_GT(meadow.width, 0);
  int bare = 0, points = 0;
  for (const auto& [x, z] : LoopLandAwayFromThePond(0)) {
    ++points;
    EXPECT_LT(MaskAt(rock, x, z), 0.05) << x << "," << z;
    if (MaskAt(earth, x, z) > 0.3) ++bare;
  }
  // A few worn patches at most.
  EXPECT_LT(bare, points / 20) << "of " << points;
  // Rock shows somewhere on the hills round the park.
  double mostRock = 0;
  for (double x = -500; x <= 500; x += 10) {
    for (double z : {-480.0, 480.0}) mostRock = std::max(mostRock, MaskAt(rock, x, z));
  }
  EXPECT_GT(mostRock, 0.5);
  // Meadows cover part of the land, not all or none of it.
  int meadowPoints = 0, total = 0;
  for (double x = -500; x <= 500; x += 10) {
    for (double z = -500; z <= 500; z += 10) {
      ++total;
      if (MaskAt(meadow, x, z) > 0.4) ++meadowPoints;
    }
  }
  EXPECT_GT(meadowPoints, total / 10);
  EXPECT_LT(meadowPoints, total * 6 / 10);
}

// The dome's texture rows go from its zenith (v 0) down to its lowest ring,
// 0.39 radians below its horizon (v 1).
constexpr double kLowestPitch = -0.39;
int SkyRow(const Picture& sky, double pitch) {
  return int((1.0 - (pitch - kLowestPitch) / (kPi / 2 - kLowestPitch)) * sky.height);
}

bool Cloud(std::uint32_t p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) > 200; }
bool ClearSky(std::uint32_t p) { return Blue(p) > Green(p) && Green(p) > Red(p); }
bool Woods(std::uint32_t p) { return Green(p) > Red(p) && Green(p) > Blue(p) && Green(p) < 160; }

TEST(DemoParkSky, CloudsAboveTheHorizonWoodsAlongItAndNoSeamRoundIt) {
  const Picture sky = Load(fs::path(HALVENOR_PARK_DIR) / "objects" / "sky" / "textures" / "skydome_sky.png");
  ASSERT_GT(sky.width, 0);
  int clouds = 0, skyTexels = 0;
  for (int y = SkyRow(sky, 1.0); y <= SkyRow(sky, 0.3); ++y) {
    for (int x = 0; x < sky.width; ++x, ++skyTexels) clouds += Cloud(sky.At(x, y));
  }
  EXPECT_GT(clouds, skyTexels / 20) << "of " << skyTexels;
  EXPECT_LT(clouds, skyTexels / 2) << "of " << skyTexels;
  // Clear sky above the woods, woods just below the horizon, all the way round.
  for (int x = 0; x < sky.width; x += 8) {
    EXPECT_TRUE(ClearSky(sky.At(x, SkyRow(sky, 0.06)))) << x;
    EXPECT_TRUE(Woods(sky.At(x, SkyRow(sky, -0.01)))) << x;
  }
  // The tree line is not a straight edge.
  std::vector<int> tops;
  for (int x = 0; x < sky.width; ++x) {
    int y = SkyRow(sky, -0.01);
    while (y > 0 && Woods(sky.At(x, y - 1))) --y;
    tops.push_back(y);
  }
  EXPECT_GT(*std::max_element(tops.begin(), tops.end()) - *std::min_element(tops.begin(), tops.end()), 3);
  // The first and last columns meet round the dome: the tree tops may
  // differ there by a row at most.
  int differing = 0;
  for (int y = 0; y < sky.height; ++y) {
    const std::uint32_t a = sky.At(0, y), b = sky.At(sky.width - 1, y);
    if (std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b)) > 40) ++differing;
  }
  EXPECT_LE(differing, 1);
}

}  // namespace
