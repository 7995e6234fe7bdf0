// landtex <park dir>: paints the textures of the park's land and water.
// The five ground layers (grass, sand, rock, earth, flowers) tile without
// seams, each with detail of its own (grass blades, sand ripples and
// pebbles, cracked rock, clods, flowers); the four masks, laid once over the
// whole land, follow its shape: sand round the water, rock on the steeper
// slopes and hilltops, earth on the slopes and in worn patches, and meadows
// that vary the grass; the footpath atlas holds an 8 by 8 grid of
// 64-texel tiles: the eleven path shapes in the first style (left half) and
// the second (right half), clean (top half) and littered (bottom half),
// transparent outside the path. Then the water's stand-by images and noise
// maps, and the lens flares. Everything is repeatable: fixed seeds only.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/gfx/DdsCodec.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/PngWriter.h"
#include "tools/heightmapgen/ParkLand.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLayerSide = 256;
constexpr int kMaskSide = 512;
constexpr int kAtlasSide = 512;
constexpr int kAtlasTiles = 8;
constexpr int kTileSide = kAtlasSide / kAtlasTiles;
constexpr int kNoiseSide = 256;
constexpr int kFlareSide = 64;
constexpr int kFlareCount = 5;
constexpr double kPi = 3.14159265358979;

struct Rgb {
  double r, g, b;
};

using Painter = std::function<uint32_t(int x, int y)>;

uint32_t Argb(double a, const Rgb& c) {
  auto byte = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  return byte(a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(const Rgb& c, double s) { return {c.r * s, c.g * s, c.b * s}; }

uint32_t Hash(uint32_t seed, int x, int y) {
  uint32_t h = seed ^ (uint32_t(x) * 0x27D4EB2Du) ^ (uint32_t(y) * 0x165667B1u);
  h ^= h >> 15;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h;
}

double Random01(uint32_t seed, int x, int y) { return double(Hash(seed, x, y) & 0xFFFF) / 65535.0; }

// Value noise on a lattice of `period` cells that wraps, so the texture tiles.
double TilingNoise(uint32_t seed, double x, double y, int period) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double tx = x - x0, ty = y - y0;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int ix, int iy) { return Random01(seed, ((ix % period) + period) % period, ((iy % period) + period) % period); };
  const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Three octaves in 0..1 over a side of `side` texels.
double Fractal(uint32_t seed, int x, int y, int side, int cells) {
  double sum = 0, weight = 0, amplitude = 1;
  for (int octave = 0; octave < 3; ++octave) {
    const int period = cells << octave;
    sum += amplitude * TilingNoise(seed + uint32_t(octave), double(x) * period / side, double(y) * period / side, period);
    weight += amplitude;
    amplitude *= 0.5;
  }
  return sum / weight;
}

double Smooth(double edge0, double edge1, double v) {
  const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

std::vector<uint32_t> Paint(int side, const Painter& painter) {
  std::vector<uint32_t> pixels(size_t(side) * side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) pixels[size_t(y) * side + x] = painter(x, y);
  }
  return pixels;
}

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

bool WriteDds(const fs::path& path, int side, const std::vector<uint32_t>& pixels) {
  plat::Image image;
  image.format = plat::Format::A8R8G8B8;
  image.width = image.height = side;
  plat::ImageLevel level;
  level.width = level.height = side;
  level.pitch = side * 4;
  level.bytes.resize(pixels.size() * 4);
  std::memcpy(level.bytes.data(), pixels.data(), level.bytes.size());
  image.levels.push_back(std::move(level));
  plat::BuildMipChain(image);
  std::vector<uint8_t> bytes;
  return plat::EncodeDds(image, bytes) && WriteBytes(path, bytes);
}

// Uncompressed 32-bit, rows from the top.
bool WriteTga(const fs::path& path, int side, const std::vector<uint32_t>& pixels) {
  constexpr uint8_t kTrueColour = 2, kTopLeftWithAlpha = 0x28;
  std::vector<uint8_t> bytes(18, 0);
  bytes[2] = kTrueColour;
  bytes[12] = uint8_t(side & 0xFF);
  bytes[13] = uint8_t(side >> 8);
  bytes[14] = uint8_t(side & 0xFF);
  bytes[15] = uint8_t(side >> 8);
  bytes[16] = 32;
  bytes[17] = kTopLeftWithAlpha;
  for (uint32_t p : pixels) {
    for (int shift : {0, 8, 16, 24}) bytes.push_back(uint8_t(p >> shift));
  }
  return WriteBytes(path, bytes);
}

bool WritePng(const fs::path& path, int side, const std::vector<uint32_t>& pixels) {
  fs::create_directories(path.parent_path());
  return plat::WritePngFile(path.string(), side, side, pixels.data());
}

// --- Ground layers ----------------------------------------------------------

// Texel-sized grain: each texel a little lighter or darker than its neighbours.
double Grain(uint32_t seed, int x, int y, double amount) { return 1.0 + amount * (Random01(seed, x, y) - 0.5); }

// Blades of grass: short upright strokes three texels tall, lighter or
// darker than the turf round them.
Rgb WithBlades(Rgb c, uint32_t seed, int x, int y) {
  const double blade = Random01(seed, x, (y + x * 7) / 3);
  if (blade < 0.07) return Mix(c, Rgb{0.62, 0.78, 0.30}, 0.55);
  if (blade > 0.92) return Scale(c, 0.72);
  return c;
}

uint32_t GrassTexel(int x, int y) {
  constexpr uint32_t kSeed = 11;
  const double clumps = Fractal(kSeed, x, y, kLayerSide, 8);
  const double dryness = Smooth(0.55, 0.8, Fractal(kSeed + 20, x, y, kLayerSide, 2));
  Rgb c = Mix({0.17, 0.38, 0.11}, {0.34, 0.58, 0.19}, clumps);
  c = Mix(c, Rgb{0.46, 0.55, 0.22}, 0.35 * dryness);
  return Argb(1, Scale(WithBlades(c, kSeed + 3, x, y), Grain(kSeed + 5, x, y, 0.16)));
}

// Sand with wind ripples and a few pebbles.
uint32_t SandTexel(int x, int y) {
  constexpr uint32_t kSeed = 23;
  const double drift = Fractal(kSeed, x, y, kLayerSide, 16);
  const double ripple = 0.5 + 0.5 * std::sin(2 * kPi * (y * 12.0 / kLayerSide + 0.8 * Fractal(kSeed + 1, x, y, kLayerSide, 4)));
  Rgb c = Mix({0.74, 0.64, 0.44}, {0.90, 0.82, 0.60}, 0.6 * drift + 0.4 * ripple);
  if (Random01(kSeed + 7, x / 2, y / 2) < 0.025) c = Mix({0.48, 0.42, 0.34}, {0.66, 0.62, 0.56}, Random01(kSeed + 9, x / 2, y / 2));
  return Argb(1, Scale(c, Grain(kSeed + 5, x, y, 0.12)));
}

// Rock in slabs with dark cracks between them and patches of lichen.
uint32_t RockTexel(int x, int y) {
  constexpr uint32_t kSeed = 37;
  const double slab = Fractal(kSeed, x, y, kLayerSide, 4);
  const double crackNoise = Fractal(kSeed + 2, x, y, kLayerSide, 6);
  Rgb c = Mix({0.36, 0.35, 0.34}, {0.68, 0.66, 0.62}, slab);
  c = Scale(c, 0.55 + 0.45 * Smooth(0.0, 0.035, std::abs(crackNoise - 0.5)));
  if (Fractal(kSeed + 4, x, y, kLayerSide, 8) > 0.68) c = Mix(c, Rgb{0.52, 0.56, 0.30}, 0.5);
  return Argb(1, Scale(c, Grain(kSeed + 5, x, y, 0.2)));
}

// Bare earth: clods, light pebbles and a few dry stalks.
uint32_t EarthTexel(int x, int y) {
  constexpr uint32_t kSeed = 41;
  const double clods = Fractal(kSeed, x, y, kLayerSide, 12);
  Rgb c = Mix({0.28, 0.19, 0.11}, {0.50, 0.37, 0.23}, clods);
  if (Random01(kSeed + 7, x / 2, y / 2) < 0.03) c = Mix({0.56, 0.50, 0.42}, {0.74, 0.68, 0.58}, Random01(kSeed + 9, x / 2, y / 2));
  if (Random01(kSeed + 11, x, (y + x * 5) / 3) < 0.02) c = Rgb{0.52, 0.50, 0.26};
  return Argb(1, Scale(c, Grain(kSeed + 5, x, y, 0.18)));
}

// Meadow: longer, bluer grass with flowers in white, yellow and pink.
uint32_t MeadowTexel(int x, int y) {
  constexpr uint32_t kSeed = 53;
  Rgb c = Mix({0.16, 0.36, 0.13}, {0.30, 0.52, 0.20}, Fractal(kSeed, x, y, kLayerSide, 8));
  c = WithBlades(c, kSeed + 3, x, y);
  const Rgb kFlowers[3] = {{0.96, 0.95, 0.90}, {0.97, 0.84, 0.18}, {0.93, 0.42, 0.62}};
  if (Random01(kSeed + 7, x / 2, y / 2) < 0.05) c = kFlowers[Hash(kSeed + 13, x / 2, y / 2) % 3];
  return Argb(1, Scale(c, Grain(kSeed + 5, x, y, 0.14)));
}

struct Layer {
  const char* file;
  uint32_t (*texel)(int x, int y);
};

const Layer kLayers[] = {{"Layer_0.DDS", GrassTexel},
                         {"Layer_1.DDS", SandTexel},
                         {"Layer_2.DDS", RockTexel},
                         {"Layer_3.DDS", EarthTexel},
                         {"Layer_4.DDS", MeadowTexel}};

// --- Masks: where the layers above grass show, over the whole land --------

// Land coordinates -512..512 of a mask texel (u along x, v down along -z).
void MaskToLand(int x, int y, double& landX, double& landZ) {
  landX = (x + 0.5) / kMaskSide * 1024.0 - 512.0;
  landZ = 512.0 - (y + 0.5) / kMaskSide * 1024.0;
}

// Land this far below the level ground is under water or its bank.
constexpr double kBankGreyDrop = 1.5;
// The sand reaches this far from the water's edge (land units).
constexpr double kBeachWidth = 6.0;
constexpr int kBeachRings = 3;
constexpr int kBeachDirections = 12;

bool Wet(double x, double z) { return parkland::GreyAt(x, z) < parkland::kLevelGrey - kBankGreyDrop; }

// Sand round the water: full at the edge, thinning over the beach's width,
// its border frayed by the noise.
double SandMask(double x, double z, double n) {
  if (Wet(x, z)) return 1.0;
  double sand = 0;
  for (int ring = 1; ring <= kBeachRings; ++ring) {
    const double reach = kBeachWidth * ring / kBeachRings;
    for (int d = 0; d < kBeachDirections; ++d) {
      const double a = 2 * kPi * d / kBeachDirections;
      if (Wet(x + reach * std::cos(a), z + reach * std::sin(a))) sand = std::max(sand, 1.0 - double(ring - 1) / kBeachRings);
    }
  }
  return sand * Smooth(0.25, 0.45, n + 0.2 * sand);
}

// Grey levels per land unit at which bare earth, then rock, show.
constexpr double kEarthSlope = 0.3;
constexpr double kRockSlope = 0.9;
constexpr double kSlopeStep = 2.0;

double Slope(double x, double z) {
  const double dx = parkland::GreyAt(x + kSlopeStep, z) - parkland::GreyAt(x - kSlopeStep, z);
  const double dz = parkland::GreyAt(x, z + kSlopeStep) - parkland::GreyAt(x, z - kSlopeStep);
  return std::hypot(dx, dz) / (2 * kSlopeStep);
}

// Rock crops out on the steeper slopes and the tops of the hills.
double RockMask(double x, double z, double n) {
  const double height = parkland::GreyAt(x, z) - parkland::kLevelGrey;
  const double steep = Smooth(kRockSlope * 0.7, kRockSlope * 1.3, Slope(x, z) + 0.3 * (n - 0.5));
  const double crest = Smooth(48, 64, height + 20 * (n - 0.5));
  return std::max(steep, crest) * Smooth(0.35, 0.5, n);
}

// Bare earth on the slopes, and in a few small worn patches.
constexpr int kWornPatchCells = 40;
double EarthMask(double x, double z, double n, double worn) {
  const double slope = Smooth(kEarthSlope * 0.6, kEarthSlope * 1.4, Slope(x, z));
  return std::max(0.6 * slope * Smooth(0.5, 0.62, n), 0.6 * Smooth(0.76, 0.82, worn));
}

// Meadows: broad soft patches that vary the grass over the land.
double MeadowMask(double n) { return 0.85 * Smooth(0.45, 0.65, n); }

// Each mask's own noise.
double MaskNoise(int which, int x, int y) { return Fractal(uint32_t(101 + which), x, y, kMaskSide, 6); }

// The sand mask over the whole land, worked out once: the other masks give
// way to it.
std::vector<double> BeachMap() {
  std::vector<double> sand(size_t(kMaskSide) * kMaskSide);
  for (int y = 0; y < kMaskSide; ++y) {
    for (int x = 0; x < kMaskSide; ++x) {
      double landX, landZ;
      MaskToLand(x, y, landX, landZ);
      sand[size_t(y) * kMaskSide + x] = SandMask(landX, landZ, MaskNoise(0, x, y));
    }
  }
  return sand;
}

uint32_t MaskTexel(int which, int x, int y, const std::vector<double>& beach) {
  double landX, landZ;
  MaskToLand(x, y, landX, landZ);
  const double n = MaskNoise(which, x, y);
  const double sand = beach[size_t(y) * kMaskSide + x];
  double m = 0;
  switch (which) {
    case 0: m = sand; break;
    // The beach covers the steep banks of the water.
    case 1: m = RockMask(landX, landZ, n) * (1.0 - sand); break;
    case 2: m = EarthMask(landX, landZ, n, Fractal(uint32_t(201), x, y, kMaskSide, kWornPatchCells)) * (1.0 - sand); break;
    default: m = MeadowMask(n); break;
  }
  return Argb(1, {m, m, m});
}

// --- Footpath atlas ---------------------------------------------------------

// Which edges of a tile a shape's path reaches: left, right, top (the upper
// neighbour), bottom.
struct Reach {
  bool left, right, top, bottom;
};
constexpr Reach kShapeReach[11] = {
    {1, 1, 0, 0}, {0, 0, 1, 1}, {0, 1, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 0, 0, 1},
    {1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1},
};
// Where each shape sits in a quarter of the atlas (column, row).
constexpr int kShapeColumn[11] = {1, 3, 0, 0, 1, 2, 2, 3, 1, 2, 0};
constexpr int kShapeRow[11] = {0, 0, 1, 0, 1, 1, 0, 1, 2, 2, 2};
// The path fills the tile but for this border where it ends.
constexpr int kKerb = 5;
constexpr int kEdgeLine = 3;

struct PathStyle {
  Rgb stone, joint, kerb;
  int brick;  // paving pattern size in texels
};
const PathStyle kStyles[2] = {{{0.70, 0.68, 0.64}, {0.52, 0.50, 0.48}, {0.42, 0.40, 0.38}, 16},
                              {{0.72, 0.38, 0.30}, {0.55, 0.28, 0.22}, {0.40, 0.32, 0.28}, 8}};

// Distance inside the path from its open border, negative outside.
int InsidePath(const Reach& reach, int x, int y) {
  const int last = kTileSide - 1;
  const int dl = reach.left ? kTileSide : x - kKerb;
  const int dr = reach.right ? kTileSide : last - kKerb - x;
  const int dt = reach.top ? kTileSide : y - kKerb;
  const int db = reach.bottom ? kTileSide : last - kKerb - y;
  // Corners between two open sides stay closed when the path does not turn there.
  return std::min({dl, dr, dt, db});
}

uint32_t PathTexel(const Reach& reach, const PathStyle& style, bool littered, int x, int y, uint32_t seed) {
  const int inside = InsidePath(reach, x, y);
  if (inside < 0) return Argb(0, style.kerb);
  if (inside < kEdgeLine) return Argb(1, style.kerb);
  const int row = y / (style.brick / 2);
  const int shift = (row % 2) * style.brick / 2;
  const bool joint = (y % (style.brick / 2)) == 0 || ((x + shift) % style.brick) == 0;
  Rgb c = joint ? style.joint : Scale(style.stone, 0.92 + 0.16 * Random01(seed, (x + shift) / style.brick, row));
  if (littered && Random01(seed + 99, x / 3, y / 3) < 0.06) {
    const Rgb kLitter[3] = {{0.95, 0.95, 0.92}, {0.85, 0.20, 0.15}, {0.20, 0.35, 0.80}};
    c = kLitter[Hash(seed + 7, x / 3, y / 3) % 3];
  }
  return Argb(1, c);
}

// A tile of the atlas not used by any shape stays transparent.
uint32_t AtlasTexel(int x, int y, bool removal) {
  const int column = x / kTileSide, row = y / kTileSide;
  const int styleIndex = column / 4, littered = row / 4;
  for (int shape = 0; shape < 11; ++shape) {
    if (kShapeColumn[shape] != column % 4 || kShapeRow[shape] != row % 4) continue;
    const uint32_t texel = PathTexel(kShapeReach[shape], kStyles[styleIndex], littered, x % kTileSide, y % kTileSide,
                                     uint32_t(shape * 31 + column * 7 + row));
    // The removal preview is the path tinted red.
    if (!removal) return texel;
    const double a = (texel >> 24) / 255.0;
    const Rgb c{((texel >> 16) & 0xFF) / 255.0, ((texel >> 8) & 0xFF) / 255.0, (texel & 0xFF) / 255.0};
    return Argb(a, Mix(c, Rgb{0.9, 0.1, 0.1}, 0.55));
  }
  return 0;
}

// --- Water, sky, noise, flares ---------------------------------------------

uint32_t WaterTexel(int x, int y) {
  const double n = Fractal(301, x, y, kNoiseSide, 8);
  return Argb(1, Mix({0.05, 0.22, 0.28}, {0.12, 0.38, 0.42}, n));
}

uint32_t SkyTexel(int x, int y) {
  const double height = double(y) / kNoiseSide;
  const double cloud = Smooth(0.55, 0.75, Fractal(401, x, y, kNoiseSide, 4));
  return Argb(1, Mix(Mix({0.38, 0.58, 0.88}, {0.78, 0.87, 0.96}, height), {1, 1, 1}, cloud * 0.8));
}

// A tangent-space normal map from a height field's slopes.
uint32_t NormalTexel(uint32_t seed, int cells, int x, int y) {
  auto h = [&](int px, int py) { return Fractal(seed, (px + kNoiseSide) % kNoiseSide, (py + kNoiseSide) % kNoiseSide, kNoiseSide, cells); };
  const double dx = (h(x + 1, y) - h(x - 1, y)) * 6.0, dy = (h(x, y + 1) - h(x, y - 1)) * 6.0;
  const double length = std::sqrt(dx * dx + dy * dy + 1.0);
  return Argb(1, {(-dx / length) * 0.5 + 0.5, (-dy / length) * 0.5 + 0.5, (1.0 / length) * 0.5 + 0.5});
}

// Distortion offsets in red and green, 0.5 for none.
uint32_t DudvTexel(uint32_t seed, int cells, int x, int y) {
  return Argb(1, {Fractal(seed, x, y, kNoiseSide, cells), Fractal(seed + 50, x, y, kNoiseSide, cells), 0.5});
}

// Soft round glows and a ring, for the flares along the sun's line.
uint32_t FlareTexel(int which, int x, int y) {
  const double d = std::hypot(x + 0.5 - kFlareSide / 2.0, y + 0.5 - kFlareSide / 2.0) / (kFlareSide / 2.0);
  const Rgb kColours[kFlareCount] = {{1, 0.95, 0.8}, {0.6, 0.8, 1}, {1, 0.7, 0.5}, {0.7, 1, 0.7}, {1, 1, 1}};
  double a = which == 3 ? std::exp(-std::pow((d - 0.75) / 0.08, 2)) : std::pow(std::max(0.0, 1.0 - d), 1.5 + which);
  if (which == 4) a = std::max(a, 0.5 * std::pow(std::abs(std::cos(std::atan2(y - 32.0, x - 32.0) * 3)), 20) * (1 - d));
  return Argb(std::clamp(a, 0.0, 1.0), kColours[which]);
}

bool WriteLand(const fs::path& park) {
  const fs::path layer = park / "images/layer";
  bool ok = true;
  for (const Layer& l : kLayers) {
    ok = ok && WriteDds(layer / l.file, kLayerSide, Paint(kLayerSide, l.texel));
  }
  const char* masks[4] = {"apm0.dds", "apm1.dds", "apm2.dds", "road_apm2.dds"};
  const std::vector<double> beach = BeachMap();
  for (int m = 0; ok && m < 4; ++m) {
    ok = WriteDds(layer / masks[m], kMaskSide, Paint(kMaskSide, [&](int x, int y) { return MaskTexel(m, x, y, beach); }));
  }
  const std::vector<uint32_t> atlas = Paint(kAtlasSide, [](int x, int y) { return AtlasTexel(x, y, false); });
  return ok && WriteDds(layer / "road_2fele.dds", kAtlasSide, atlas) &&
         WriteDds(layer / "road_2fele_utepit_512.dds", kAtlasSide, atlas) &&
         WriteDds(layer / "road_2fele_uttorol_512.dds", kAtlasSide,
                  Paint(kAtlasSide, [](int x, int y) { return AtlasTexel(x, y, true); }));
}

bool WriteWater(const fs::path& park) {
  const fs::path water = park / "images/water";
  struct Noise {
    const char* file;
    bool normals;
    uint32_t seed;
    int cells;
  };
  const Noise kNoise[] = {{"noise_6_detail5_2x5pxblur_normals.tga", true, 501, 6},
                          {"noise_8_detail5_6x5pxblur_normals.tga", true, 503, 8},
                          {"noise_6_detail5_5x5pxblur_dudv.tga", false, 505, 6},
                          {"noise_8_detail5_2x8pxblur_dudv.tga", false, 507, 8}};
  bool ok = WriteDds(water / "water_001.dds", kNoiseSide, Paint(kNoiseSide, WaterTexel)) &&
            WriteDds(water / "skyDomeTex_01.DDS", kNoiseSide, Paint(kNoiseSide, SkyTexel));
  for (const Noise& n : kNoise) {
    ok = ok && WriteTga(water / n.file, kNoiseSide, Paint(kNoiseSide, [&](int x, int y) {
                          return n.normals ? NormalTexel(n.seed, n.cells, x, y) : DudvTexel(n.seed, n.cells, x, y);
                        }));
  }
  return ok;
}

bool WriteFlares(const fs::path& park) {
  bool ok = true;
  for (int f = 0; ok && f < kFlareCount; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "lens_%03d.png", f + 1);
    ok = WritePng(park / "images/particles/lens" / name, kFlareSide,
                  Paint(kFlareSide, [&](int x, int y) { return FlareTexel(f, x, y); }));
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: landtex <park folder>\n");
    return 2;
  }
  const fs::path park = argv[1];
  const bool ok = WriteLand(park) && WriteWater(park) && WriteFlares(park);
  if (!ok) std::fprintf(stderr, "landtex: cannot write into %s\n", park.string().c_str());
  return ok ? 0 : 1;
}
