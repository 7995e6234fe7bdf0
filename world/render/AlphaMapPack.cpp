/*
 * Packs up to four alpha maps into one A8R8G8B8 texture: PackAlphaMaps takes its size from the
 * first map of that format, zeroes the pack inside WriteLevel, then AddChannel ORs each map's red
 * bytes, scaled by nearest texel, into that map's channel.
 */
#include "world/render/AlphaMapPack.h"

#include <algorithm>
#include <cstring>

namespace {

// A8R8G8B8 texels are little-endian 0xAARRGGBB words.
constexpr int kRedShift = 16;
// The pack's channel of map n: red, green, blue, alpha.
constexpr int kChannelShift[kPackedAlphaMaps] = {16, 8, 0, 24};

std::uint32_t Texel(const plat::ImageLevel& level, int x, int y) {
  std::uint32_t texel = 0;
  std::memcpy(&texel, level.bytes.data() + std::size_t(y) * std::size_t(level.pitch) + std::size_t(x) * 4,
              sizeof texel);
  return texel;
}

void PutTexel(plat::ImageLevel& level, int x, int y, std::uint32_t texel) {
  std::memcpy(level.bytes.data() + std::size_t(y) * std::size_t(level.pitch) + std::size_t(x) * 4, &texel,
              sizeof texel);
}

// Adds the red channel of the map's first level to the pack's channel.
void AddChannel(const plat::Texture& map, int shift, plat::ImageLevel& pack) {
  map.ReadLevel(0, [&](const plat::ImageLevel& source) {
    if (source.width <= 0 || source.height <= 0) return;
    for (int y = 0; y < pack.height; ++y) {
      // Nearest texel by integer scaling: a 512-high pack over a 256-high source reads row 511 *
      // 256 / 512 = 255; 64-bit products keep large sizes from overflowing.
      const int sy = int(std::int64_t(y) * source.height / pack.height);
      for (int x = 0; x < pack.width; ++x) {
        const int sx = int(std::int64_t(x) * source.width / pack.width);
        const std::uint32_t red = (Texel(source, sx, sy) >> kRedShift) & 0xFFu;
        // ORing gives the right byte only because the pack was zeroed first and each map owns its
        // own channel.
        PutTexel(pack, x, y, Texel(pack, x, y) | red << shift);
      }
    }
  });
}

}  // namespace

std::shared_ptr<plat::Texture> PackAlphaMaps(plat::Device& device,
                                             const std::shared_ptr<plat::Texture> (&maps)[kPackedAlphaMaps]) {
  const plat::Texture* first = nullptr;
  for (const auto& map : maps) {
    if (map && map->GetFormat() == plat::Format::A8R8G8B8) {
      first = map.get();
      break;
    }
  }
  // With no usable map the pack is one texel by one.
  const int width = first ? first->Width() : 1;
  const int height = first ? first->Height() : 1;
  std::shared_ptr<plat::Texture> pack =
      device.CreateTexture(width, height, 1, 0, plat::Format::A8R8G8B8, plat::Pool::Managed);
  if (!pack) return nullptr;
  pack->WriteLevel(0, [&](plat::ImageLevel& level) {
    std::fill(level.bytes.begin(), level.bytes.end(), std::uint8_t(0));
    for (int n = 0; n < kPackedAlphaMaps; ++n) {
      if (maps[n] && maps[n]->GetFormat() == plat::Format::A8R8G8B8) AddChannel(*maps[n], kChannelShift[n], level);
    }
  });
  return pack;
}
