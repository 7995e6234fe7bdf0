#include "tools/modelwriter/SkyDome.h"

#include <algorithm>
#include <cmath>

namespace parkshapes {

namespace {

// The game hangs the dome 60 above the ground under the camera; it reaches
// 300 below its middle, so that it closes the view beyond the land's edge
// (512 out) as well.
constexpr float kSkyRadius = 800;
constexpr float kSkyLowestPitch = -0.39f;
constexpr int kSkyRings = 10;
constexpr int kSkySides = 24;
// Clouds and the tree line need more texels than the park's small textures.
constexpr int kSkyTextureSide = 1024;

// The distant woods: their feet this far below the dome's horizon
// (radians), their tops up to this far above it, in crowns of which this
// many go round the horizon. Below their feet lies the hazy far land.
constexpr float kWoodsFoot = -0.03f;
constexpr float kTreeTop = 0.022f;
constexpr int kCrownsRound = 160;
// Cloud cells once round the horizon; the noise wraps there.
constexpr int kCloudCellsRound = 12;
constexpr int kCloudCellsUp = 6;
constexpr std::uint32_t kSeed = 0x5C1D2026u;

float Pitch(float v) { return kSkyLowestPitch + (0.5f * kPi - kSkyLowestPitch) * (1.0f - v); }

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float Lattice(int x, int y) {
  std::uint32_t h = kSeed ^ (std::uint32_t(x) * 0x27D4EB2Du) ^ (std::uint32_t(y) * 0x165667B1u);
  h ^= h >> 15;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return float(h & 0xFFFF) / 65535.0f;
}

// Value noise that wraps every `period` cells along x.
float WrappingNoise(float x, float y, int period) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float tx = SmoothStep(0, 1, x - float(x0)), ty = SmoothStep(0, 1, y - float(y0));
  auto at = [&](int ix, int iy) { return Lattice(((ix % period) + period) % period, iy); };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

float Clouds(float u, float v) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int octave = 0; octave < 4; ++octave) {
    const int cells = kCloudCellsRound << octave;
    sum += amplitude * WrappingNoise(u * float(cells), v * float(kCloudCellsUp << octave), cells);
    weight += amplitude;
    amplitude *= 0.5f;
  }
  return sum / weight;
}

// The height of the tree line above the horizon at u: round crowns of
// varying size, some taller trees among them.
float TreeLine(float u) {
  const float crown = u * kCrownsRound;
  const int index = int(std::floor(crown));
  const float across = crown - float(index) - 0.5f;
  const float size = 0.5f + 0.5f * Lattice(index, 1);
  const float dome = std::sqrt(std::max(0.0f, 0.25f - across * across)) * 2.0f;
  const float wave = WrappingNoise(u * 16, 3, 16);
  return kTreeTop * (0.2f + 0.4f * wave + 0.4f * size * dome);
}

}  // namespace

std::uint32_t SkyTexel(float u, float v) {
  const float pitch = Pitch(v);
  if (pitch < kWoodsFoot) {
    // The far land: sunlit meadows, hazier towards the woods.
    const float haze = SmoothStep(-0.15f, kWoodsFoot, pitch);
    const float patch = 0.94f + 0.06f * WrappingNoise(u * 64, pitch * 200, 64);
    return Argb((0.34f + 0.12f * haze) * patch, (0.58f + 0.02f * haze) * patch, (0.22f + 0.16f * haze) * patch);
  }
  if (pitch < TreeLine(u)) {
    // Distant woods, bluish with the haze, lighter at their tops.
    const float shade = 0.9f + 0.1f * Lattice(int(u * kCrownsRound * 3), 7);
    const float top = SmoothStep(kWoodsFoot, kTreeTop, pitch);
    return Argb((0.28f + 0.1f * top) * shade, (0.42f + 0.1f * top) * shade, (0.36f + 0.1f * top) * shade);
  }
  // Deep blue above, paler and warmer towards the horizon.
  const float up = SmoothStep(0.0f, 1.2f, pitch);
  float r = 0.78f + (0.30f - 0.78f) * up, g = 0.86f + (0.52f - 0.86f) * up, b = 0.94f + (0.88f - 0.94f) * up;
  // Clouds in the middle of the sky, thinning near the horizon and overhead.
  const float band = SmoothStep(0.04f, 0.25f, pitch) * (1.0f - SmoothStep(1.0f, 1.4f, pitch));
  const float cover = SmoothStep(0.52f, 0.68f, Clouds(u, v)) * band;
  const float lit = 0.88f + 0.12f * SmoothStep(0.5f, 0.8f, Clouds(u + 0.003f, v - 0.01f));
  r += (lit - r) * cover;
  g += (lit - g) * cover;
  b += (lit * 1.02f - b) * cover;
  return Argb(r, g, b);
}

ParkModel SkyDomeModel() {
  ParkModel m{"objects/sky/SkyDome_800m.EFX", {}, {{"skydome_sky.png", SkyTexel}}, kSkyTextureSide};
  m.model.meshObjects.push_back(Object("SkyDome", Dome(kSkyRadius, kSkyLowestPitch, kSkyRings, kSkySides),
                                       {TexturedMaterial(0, "sky", "skydome_sky.png")}));
  return m;
}

}  // namespace parkshapes
