// screenimages <park dir>: writes the pictures of the game's own screens:
// the loading screen (a park at dusk behind a framed progress bar), the
// five mouse cursors and the green and red build-base markers.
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

namespace {

namespace fs = std::filesystem;

// A fully transparent pixel, and the default fill of every Picture, so any area a drawing leaves
// out stays see-through in the written PNG and DDS files.
constexpr std::uint32_t kClear = 0x00000000u;
constexpr int kJpegQuality = 90;

// An ARGB pixel buffer stored row by row; At(x, y) indexes y * width + x, so callers must keep x
// within 0..width-1 and y within 0..height-1.
struct Picture {
  int width, height;
  std::vector<std::uint32_t> pixels;
  Picture(int w, int h, std::uint32_t fill = kClear) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
  std::uint32_t& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
  // Calls colour once per pixel, rows top to bottom, and stores each result.
  void Fill(const std::function<std::uint32_t(int, int)>& colour) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) At(x, y) = colour(x, y);
    }
  }
};

// Packs the channels as 0xAARRGGBB, each clamped to 0..255 so an over-range shading result
// saturates instead of spilling into the next channel; Argb(255, 300, -5, 10) gives 0xFFFF000A.
std::uint32_t Argb(int a, int r, int g, int b) {
  auto c = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
  return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// A linear blend per channel, alpha included, with t clamped to 0..1 and the result rounded; a red
// of 40 blended toward 250 at t = 0.5 gives 145.
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, double t) {
  auto channel = [&](int shift) {
    const double a = double((from >> shift) & 0xFF), b = double((to >> shift) & 0xFF);
    return int(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0)));
  };
  return Argb(channel(24), channel(16), channel(8), channel(0));
}

// Creates the file's parent folders; any error stays in ec, so the write that follows is what
// reports a problem.
bool Ensure(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return true;
}

bool WritePng(const fs::path& path, const Picture& picture) {
  return Ensure(path) && plat::WritePngFile(path.string(), picture.width, picture.height, picture.pixels.data());
}

bool WriteJpeg(const fs::path& path, const Picture& picture) {
  return Ensure(path) &&
         plat::WriteJpegFile(path.string(), picture.width, picture.height, picture.pixels.data(), kJpegQuality);
}

// Wraps the pixels as one A8R8G8B8 level with no row padding (pitch = width * 4); memcpy keeps
// each uint32 in host byte order, which on a little-endian machine puts each pixel's bytes in the
// order B, G, R, A.
bool WriteDds(const fs::path& path, const Picture& picture) {
  plat::Image image;
  image.format = plat::Format::A8R8G8B8;
  image.width = picture.width;
  image.height = picture.height;
  plat::ImageLevel level;
  level.width = picture.width;
  level.height = picture.height;
  level.pitch = picture.width * 4;
  level.bytes.resize(picture.pixels.size() * 4);
  std::memcpy(level.bytes.data(), picture.pixels.data(), level.bytes.size());
  image.levels.push_back(std::move(level));
  std::vector<std::uint8_t> bytes;
  if (!plat::EncodeDds(image, bytes)) return false;
  Ensure(path);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Reflects the stream's state after the write, so a file that could not be opened or written
  // gives false.
  return bool(out);
}

// The loading screen's background: an evening sky over green hills with a
// big wheel and a striped tent standing on them.
Picture LoadingBackground() {
  // Each pixel is tested in this order: near hill, far hill, wheel, tent, then sky, so nearer
  // shapes cover farther ones; at x = 0 the far line is 520 and the near line about 623.7, so y =
  // 600 there is far hill.
  constexpr int kWidth = 1024, kHeight = 768;
  Picture picture(kWidth, kHeight);
  const std::uint32_t skyTop = Argb(255, 40, 60, 130), skyLow = Argb(255, 250, 170, 110);
  const std::uint32_t hillNear = Argb(255, 60, 130, 60), hillFar = Argb(255, 90, 150, 90);
  const double wheelX = 760, wheelY = 430, wheelR = 150;
  picture.Fill([&](int x, int y) {
    const double far = 520 + 30 * std::sin(x / 90.0);
    const double near = 590 + 40 * std::sin(x / 140.0 + 1.0);
    // Below the near line the hill darkens with t = (y - near) / (768 - near), which nears 1 at
    // the bottom row.
    if (y > near) return Mix(hillNear, Argb(255, 30, 80, 30), (y - near) / (kHeight - near));
    if (y > far) return hillFar;
    const double dx = x - wheelX, dy = y - wheelY, r = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx);
    const bool rim = std::abs(r - wheelR) < 4;
    // angle * 8 / pi maps a full turn onto 16 units, and the +16 keeps fmod's argument positive,
    // since atan2 gives -pi..pi. The result is 16 spokes, one where each unit's fraction is near
    // 0.5; dividing the width by r keeps the spokes about equally wide in pixels from hub to rim,
    // 0.03 at the rim.
    const bool spoke = r < wheelR && std::abs(std::fmod(angle * 8 / 3.14159265 + 16.0, 1.0) - 0.5) < 0.03 * 150 / std::max(r, 1.0);
    if (rim || spoke) return Argb(255, 240, 240, 250);
    const double tentTop = 430, tentX = 250;
    const double half = (y - tentTop) * 0.9;
    // The tent's half-width grows 0.9 per row below its apex at y = 430, with stripes 24 pixels
    // wide; adding 400 keeps the dividend positive across the visible tent, so truncation does not
    // double the stripe at the centre.
    if (y > tentTop && std::abs(x - tentX) < half) return (int(x - tentX + 400) / 24) % 2 ? Argb(255, 220, 40, 40) : Argb(255, 250, 240, 230);
    // The sky reaches its low colour exactly at the far hill line.
    return Mix(skyTop, skyLow, double(y) / far);
  });
  return picture;
}

// The bar (red), the marker at its start (orange) and the frame around it.
// The game draws the bar this far inside the frame's corner, so the frame
// is as much larger again on the far sides.
constexpr int kBarWidth = 490, kBarHeight = 22, kMarkerWidth = 24;
// With these insets the frame is 490 + 124 = 614 pixels wide and 22 + 22 = 44 high.
constexpr int kBarInFrameX = 62, kBarInFrameY = 11;
Picture Bar(int width, int height, std::uint32_t light, std::uint32_t dark) {
  Picture picture(width, height);
  // A vertical gradient from light in the top row to dark in the bottom row.
  picture.Fill([&](int, int y) { return Mix(light, dark, double(y) / (height - 1)); });
  return picture;
}

Picture Frame() {
  constexpr int kWidth = kBarWidth + 2 * kBarInFrameX, kHeight = kBarHeight + 2 * kBarInFrameY, kBorder = 4;
  Picture picture(kWidth, kHeight);
  picture.Fill([&](int x, int y) {
    const bool border = x < kBorder || y < kBorder || x >= kWidth - kBorder || y >= kHeight - kBorder;
    // The border is opaque, and the inside is a dark fill with alpha 160, so the scene shows
    // through it.
    return border ? Argb(255, 250, 200, 90) : Argb(160, 20, 20, 40);
  });
  return picture;
}

// A cursor drawn by a test of each pixel: outline dark, inside light.
Picture Cursor(int size, const std::function<bool(double, double)>& inside, std::uint32_t fill) {
  Picture picture(size, size);
  // Tests each pixel's centre in the unit square. Every shape here is false outside 0..1, so a
  // neighbour past the picture's edge counts as outside.
  auto at = [&](int x, int y) { return inside((x + 0.5) / size, (y + 0.5) / size); };
  picture.Fill([&](int x, int y) {
    if (!at(x, y)) return kClear;
    // A pixel inside the shape is outline when any of its four neighbours is outside.
    const bool edge = !at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1);
    return edge ? Argb(255, 20, 20, 20) : fill;
  });
  return picture;
}

// The arrow's tip is its first pixel, the point the game reads its clicks at.
constexpr double kArrowTipWidth = 0.02;
// A wedge widening 0.7 per unit down from the top-left corner, cut off at v = 0.8 and notched
// right of u = 0.3 below v = 0.6. The first pixel's centre (0.0156, 0.0156) passes because u ≤
// 0.0156 * 0.7 + 0.02 = 0.0309.
bool Arrow(double u, double v) {
  return v >= 0 && u >= 0 && u <= v * 0.7 + kArrowTipWidth && v < 0.8 && !(v > 0.6 && u > 0.3);
}

bool Spade(double u, double v) {
  const bool handle = std::abs(u - v) < 0.06 && u < 0.55;
  const double du = u - 0.7, dv = v - 0.7;
  return handle || du * du + dv * dv < 0.05;
}

// A ring between radii 0.2 and 0.3 around (0.4, 0.4), plus a handle along the diagonal from u =
// 0.58 to 0.95.
bool Magnifier(double u, double v) {
  const double du = u - 0.4, dv = v - 0.4, r = std::sqrt(du * du + dv * dv);
  const bool ring = r > 0.2 && r < 0.3;
  const bool handle = std::abs(u - v) < 0.07 && u > 0.58 && u < 0.95;
  return ring || handle;
}

// A 64-pixel square: a 4-pixel opaque border in the colour, and the same RGB inside at alpha 0x60.
Picture Marker(std::uint32_t colour) {
  constexpr int kSize = 64, kBorder = 4;
  Picture picture(kSize, kSize);
  picture.Fill([&](int x, int y) {
    const bool border = x < kBorder || y < kBorder || x >= kSize - kBorder || y >= kSize - kBorder;
    return border ? (colour | 0xFF000000u) : ((colour & 0x00FFFFFFu) | 0x60000000u);
  });
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 marks a usage error, and 1 a failed write.
  if (argc < 2) {
    std::fprintf(stderr, "usage: screenimages <park dir>\n");
    return 2;
  }
  const fs::path park = argv[1];
  const fs::path loading = park / "images/GuiImages/loadingScreen";
  const fs::path icons = park / "images/icons";
  const std::uint32_t white = Argb(255, 250, 250, 250);
  // The && chain stops at the first write that fails, so the files after it are not written.
  const bool ok = WriteJpeg(loading / "alap.jpg", LoadingBackground()) &&
                  WritePng(loading / "nyil_red.png", Bar(kBarWidth, kBarHeight, Argb(255, 240, 70, 50), Argb(255, 150, 20, 10))) &&
                  WritePng(loading / "nyil_orange.png", Bar(kMarkerWidth, kBarHeight, Argb(255, 255, 190, 60), Argb(255, 230, 110, 20))) &&
                  WritePng(loading / "nyil_alap.png", Frame()) &&
                  WritePng(icons / "cursor32x32.png", Cursor(32, Arrow, white)) &&
                  WritePng(icons / "aso32x32.png", Cursor(32, Spade, Argb(255, 200, 160, 90))) &&
                  WritePng(icons / "nagyito32x32.png", Cursor(32, Magnifier, white)) &&
                  WriteDds(park / "images/layer/buildbase_zold.dds", Marker(Argb(255, 40, 220, 60))) &&
                  WriteDds(park / "images/layer/buildbase_piros.dds", Marker(Argb(255, 230, 40, 40)));
  if (!ok) std::fprintf(stderr, "screenimages: cannot write into %s\n", park.string().c_str());
  return ok ? 0 : 1;
}
