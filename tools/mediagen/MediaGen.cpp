// mediagen <park dir>: writes the four intro videos and the park music (a
// short loop of soft chords). The videos are the four shots of one title
// sequence, a second each at 25 frames a second, 640 by 480: the game's name
// over a sunny park (hills with trees, a big wheel, a carousel, a pond and a
// footpath) that the view pans across, faded in from black and out to it.
// Everything is drawn from the frame's number alone, so the files come out
// the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/MediaWriter.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFps = 25;
constexpr int kVideoCount = 4;
constexpr int kFramesPerVideo = kFps;
constexpr int kSequenceFrames = kVideoCount * kFramesPerVideo;
// The sequence fades in and out over this many frames; the name rises into
// view over the frames after the first of these.
constexpr int kFadeFrames = 12;
constexpr int kTitleInFrame = 4;
constexpr int kTitleFrames = 16;
constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

struct Colour {
  double r, g, b;
};

Colour Mix(Colour from, Colour to, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t};
}

double Ramp(double value, double from, double to) { return std::clamp((value - from) / (to - from), 0.0, 1.0); }

// The name's letters on a grid of five by seven, a row a string.
constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;
struct Glyph {
  char letter;
  const char* rows[kGlyphRows];
};
constexpr Glyph kGlyphs[] = {
    {'H', {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
    {'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
    {'L', {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},
    {'V', {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},
    {'E', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
    {'N', {"X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"}},
    {'O', {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
    {'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
};
constexpr const char kTitle[] = "HALVENOR";
constexpr int kTitleLetters = int(sizeof(kTitle)) - 1;
// A grid square of the name in pixels, the name's top, its outline and its
// shadow's offset.
constexpr int kCell = 11;
constexpr int kTitleTop = 56;
constexpr int kOutline = 3;
constexpr int kShadow = 5;

bool GlyphBit(char letter, int column, int row) {
  if (column < 0 || row < 0 || column >= kGlyphColumns || row >= kGlyphRows) return false;
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.letter == letter) return glyph.rows[row][column] == 'X';
  }
  return false;
}

// Whether the name covers the pixel, its top at the given row. Each square
// of a letter is rounded at the corners where no neighbour goes on.
bool TitleCovers(int x, int y, int top) {
  const int advance = (kGlyphColumns + 1) * kCell;
  const int left = (kWidth - (kTitleLetters * advance - kCell)) / 2;
  if (x < left || y < top) return false;
  const int letter = (x - left) / advance;
  if (letter >= kTitleLetters) return false;
  const int column = (x - left - letter * advance) / kCell, row = (y - top) / kCell;
  const char c = kTitle[letter];
  if (!GlyphBit(c, column, row)) return false;
  const double u = double(x - left - letter * advance - column * kCell) / kCell - 0.5;
  const double v = double(y - top - row * kCell) / kCell - 0.5;
  const int sideX = u < 0 ? -1 : 1, sideY = v < 0 ? -1 : 1;
  if (GlyphBit(c, column + sideX, row) || GlyphBit(c, column, row + sideY)) return true;
  constexpr double kCorner = 0.2;
  const double cx = std::max(std::abs(u) - kCorner, 0.0), cy = std::max(std::abs(v) - kCorner, 0.0);
  return cx * cx + cy * cy <= (0.5 - kCorner) * (0.5 - kCorner);
}

bool NearTitle(int x, int y, int top, int reach) {
  for (int dy = -reach; dy <= reach; dy += reach) {
    for (int dx = -reach; dx <= reach; dx += reach) {
      if (TitleCovers(x + dx, y + dy, top)) return true;
    }
  }
  return false;
}

// The park the view pans across: the far land moves slower than the near.
struct Pan {
  double far, near;
};

constexpr double kHorizon = 0.56 * kHeight;

double FarHillTop(double x) { return kHorizon - 28 - 14 * std::sin(x / 95.0) - 6 * std::sin(x / 31.0 + 1.0); }
double NearLandTop(double x) { return kHorizon + 70 + 10 * std::sin(x / 160.0 + 2.0); }

Colour Sky(int x, int y, int frame) {
  Colour sky = Mix({60, 120, 215}, {190, 220, 245}, double(y) / kHorizon);
  const double sunX = 110, sunY = 60, sun = std::hypot(x - sunX, y - sunY);
  sky = Mix(sky, {255, 250, 220}, 1.0 - Ramp(sun, 18, 90));
  // Three clouds drifting to the right.
  for (int n = 0; n < 3; ++n) {
    const double cx = std::fmod(140.0 + n * 230.0 + frame * 0.4, kWidth + 200.0) - 100.0;
    const double cy = 70.0 + n * 38.0;
    const double d = std::hypot((x - cx) / 70.0, (y - cy) / 16.0) - 0.12 * std::sin((x - cx) / 9.0);
    sky = Mix(sky, {250, 250, 252}, 1.0 - Ramp(d, 0.7, 1.0));
  }
  return sky;
}

// A big wheel on the far hill, turning.
bool Wheel(int x, int y, int frame, const Pan& pan, Colour* out) {
  const double cx = 470 - pan.far, cy = kHorizon - 95, radius = 62;
  const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
  const double legs = std::abs(std::abs(dx) - (y - cy) * 0.45);
  const bool leg = y > cy && y < FarHillTop(x + pan.far) + 8 && legs < 2.5;
  const double angle = std::atan2(dy, dx) + frame * 0.02;
  const double spoke = std::abs(std::remainder(angle * 8 / kTwoPi, 1.0)) * r * kTwoPi / 8;
  const bool rim = std::abs(r - radius) < 2.5, hub = r < 5;
  const bool spokes = r < radius && spoke < 1.2;
  bool cabin = false;
  for (int n = 0; n < 8; ++n) {
    const double a = n * kTwoPi / 8 - frame * 0.02;
    cabin = cabin || std::hypot(x - (cx + radius * std::cos(a)), y - (cy + radius * std::sin(a)) - 6) < 6;
  }
  if (cabin) *out = Mix({230, 60, 50}, {250, 200, 60}, double(int(std::floor(x / 40.0)) & 1));
  else if (rim || hub || spokes || leg) *out = {245, 245, 250};
  return cabin || rim || hub || spokes || leg;
}

// A carousel near the path, its striped roof turning.
bool Carousel(int x, int y, int frame, const Pan& pan, Colour* out) {
  const double cx = 150 - pan.near, base = kHorizon + 150, roofTop = base - 110, eaves = base - 62;
  const double dx = x - cx;
  if (y >= roofTop && y <= eaves) {
    const double half = (y - roofTop) / (eaves - roofTop) * 80;
    if (std::abs(dx) > half) return false;
    const double stripe = std::asin(std::clamp(dx / std::max(half, 1.0), -1.0, 1.0)) + frame * 0.08;
    *out = (int(std::floor(stripe * 6 / kTwoPi * 2)) & 1) ? Colour{230, 40, 45} : Colour{250, 245, 235};
    return true;
  }
  if (y > eaves && y <= eaves + 8 && std::abs(dx) < 80) {
    *out = {250, 200, 60};
    return true;
  }
  if (y > eaves + 8 && y <= base && std::abs(dx) < 70) {
    const bool pole = std::abs(std::remainder(dx + frame * 1.5, 28.0)) < 2;
    *out = pole ? Colour{240, 220, 120} : Mix({120, 60, 140}, {70, 30, 90}, (y - eaves) / (base - eaves));
    return std::abs(dx) < 66 || pole;
  }
  return false;
}

Colour Land(int x, int y, const Pan& pan) {
  const double farTop = FarHillTop(x + pan.far);
  if (y < farTop + 10 && std::abs(std::remainder(x + pan.far, 13.0)) < 5 - (farTop + 10 - y) * 0.4) {
    return {40, 95, 45};  // the tree line on the far hill
  }
  if (y < NearLandTop(x + pan.near)) return Mix({110, 170, 90}, {90, 160, 70}, Ramp(y, farTop, kHorizon + 60));
  Colour grass = Mix({100, 185, 70}, {60, 140, 45}, Ramp(y, kHorizon + 60, kHeight));
  // The pond to the right and the footpath curving from the front.
  const double pond = std::hypot((x + pan.near - 560) / 120.0, (y - (kHorizon + 120)) / 26.0);
  if (pond < 1.0) grass = Mix({70, 140, 200}, {150, 200, 235}, std::abs(std::sin(x / 23.0 + y / 5.0)) * 0.5);
  const double depth = Ramp(y, NearLandTop(x + pan.near), kHeight);
  const double middle = 330 - pan.near * 0.5 + 50 * std::sin(y / 70.0), half = 8 + 70 * depth;
  if (std::abs(x - middle) < half) grass = Mix({235, 225, 200}, {200, 190, 165}, std::abs(x - middle) / half);
  return grass;
}

Colour ParkPixel(int x, int y, int frame) {
  const Pan pan{frame * 0.5, frame * 1.2};
  Colour out{};
  if (Carousel(x, y, frame, pan, &out)) return out;
  if (y < NearLandTop(x + pan.near) && Wheel(x, y, frame, pan, &out)) return out;
  if (y >= FarHillTop(x + pan.far)) return Land(x, y, pan);
  return Sky(x, y, frame);
}

// The frame of the whole sequence: the park, the name over it, faded.
void PaintTitle(int frame, std::vector<std::uint8_t>& bgra) {
  const double shown = Ramp(frame, kTitleInFrame, kTitleInFrame + kTitleFrames);
  const int top = kTitleTop + int(std::lround((1.0 - shown) * 2 * kCell));
  const double fade = std::min(Ramp(frame, 0, kFadeFrames), Ramp(kSequenceFrames - 1 - frame, 0, kFadeFrames));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Colour c = ParkPixel(x, y, frame);
      if (TitleCovers(x, y, top)) {
        const double light = double((y - top) % kCell) / kCell;
        c = Mix(c, Mix({255, 235, 90}, {245, 140, 30}, (double(y - top) + light) / (kGlyphRows * kCell)), shown);
      } else if (NearTitle(x, y, top, kOutline)) {
        c = Mix(c, {90, 30, 20}, shown);
      } else if (TitleCovers(x - kShadow, y - kShadow, top)) {
        c = Mix(c, {20, 30, 40}, 0.5 * shown);
      }
      c = Mix({0, 0, 0}, c, fade);
      std::uint8_t* p = &bgra[(std::size_t(y) * kWidth + std::size_t(x)) * 4];
      p[0] = std::uint8_t(std::lround(c.b));
      p[1] = std::uint8_t(std::lround(c.g));
      p[2] = std::uint8_t(std::lround(c.r));
      p[3] = 255;
    }
  }
}

std::vector<std::int16_t> Chords() {
  const double roots[4] = {220.0, 174.61, 261.63, 196.0};
  const double seconds = 4.0;
  const int frames = int(seconds * kRate);
  std::vector<std::int16_t> samples;
  samples.reserve(std::size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / kRate;
    const int chord = int(t) % 4;
    const double local = t - std::floor(t);
    const double envelope = std::min(1.0, local * 20.0) * std::exp(-1.5 * local);
    double value = 0;
    for (double ratio : {1.0, 1.25, 1.5}) value += std::sin(kTwoPi * roots[chord] * ratio * t);
    const auto sample = std::int16_t(std::lround(0.2 * 32767.0 * envelope * value / 3.0));
    samples.push_back(sample);
    samples.push_back(sample);
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mediagen <park dir>\n");
    return 2;
  }
  const std::filesystem::path park = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(park / "Music" / "videos", ec);
  std::filesystem::create_directories(park / "Music" / "Sound", ec);
  std::string error;
  for (int video = 0; video < kVideoCount; ++video) {
    const std::string path = (park / "Music" / "videos" / (std::to_string(video + 1) + ".avi")).string();
    auto paint = [video](int frame, std::vector<std::uint8_t>& bgra) {
      PaintTitle(video * kFramesPerVideo + frame, bgra);
    };
    if (!plat::WriteVideoFile(path, kWidth, kHeight, kFramesPerVideo, kFps, paint, &error)) {
      std::fprintf(stderr, "mediagen: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
  }
  const std::string music = (park / "Music" / "Sound" / "porvik_parkmuziek.wav").string();
  if (!plat::WriteMusicFile(music, Chords(), 2, kRate, &error)) {
    std::fprintf(stderr, "mediagen: %s: %s\n", music.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
