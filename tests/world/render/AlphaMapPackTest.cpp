// The land's four alpha maps packed into one texture's channels: each map's
// red in its own channel at every texel (the others' channels are not
// mixed in), a missing map or one of another format leaves its channel
// zero, a map of another size is scaled to the first by its nearest texels,
// and without any map the pack is one texel of no mask.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/world/render/WorldRenderFixture.h"
#include "world/render/AlphaMapPack.h"

namespace {

using Maps = std::shared_ptr<plat::Texture>[kPackedAlphaMaps];

class AlphaMapPackTest : public worldrender::WorldRenderFixture {
 protected:
  // A map whose texel (x, y) is value(x, y) in red, with other bytes in
  // green, blue and alpha that the pack must not take.
  std::shared_ptr<plat::Texture> Map(int side, const std::function<std::uint8_t(int, int)>& value,
                                     plat::Format format = plat::Format::A8R8G8B8) {
    auto map = Device().CreateTexture(side, side, 1, 0, format, plat::Pool::Managed);
    EXPECT_TRUE(map);
    map->WriteLevel(0, [&](plat::ImageLevel& level) {
      for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
          const std::uint32_t texel = 0x5A00A5C3u | std::uint32_t(value(x, y)) << 16;
          std::memcpy(level.bytes.data() + std::size_t(y) * std::size_t(level.pitch) + std::size_t(x) * 4, &texel, 4);
        }
      }
    });
    return map;
  }

  static std::uint32_t TexelOf(const plat::Texture& pack, int x, int y) {
    std::uint32_t texel = 0;
    pack.ReadLevel(0, [&](const plat::ImageLevel& level) {
      std::memcpy(&texel, level.bytes.data() + std::size_t(y) * std::size_t(level.pitch) + std::size_t(x) * 4, 4);
    });
    return texel;
  }
};

TEST_F(AlphaMapPackTest, EachMapsRedGoesToItsOwnChannelAtEveryTexel) {
  constexpr int kSide = 8;
  Maps maps = {Map(kSide, [](int x, int y) { return std::uint8_t(x + 16 * y); }),
               Map(kSide, [](int x, int) { return std::uint8_t(255 - x); }),
               Map(kSide, [](int, int y) { return std::uint8_t(100 + y); }),
               Map(kSide, [](int x, int y) { return std::uint8_t(x == y ? 255 : 0); })};
  const auto pack = PackAlphaMaps(Device(), maps);
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->Width(), kSide);
  EXPECT_EQ(pack->Height(), kSide);
  EXPECT_EQ(pack->LevelCount(), 1u);
  EXPECT_EQ(pack->GetFormat(), plat::Format::A8R8G8B8);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const std::uint32_t expected = std::uint32_t(x == y ? 255 : 0) << 24 | std::uint32_t(x + 16 * y) << 16 |
                                     std::uint32_t(255 - x) << 8 | std::uint32_t(100 + y);
      ASSERT_EQ(TexelOf(*pack, x, y), expected) << x << ", " << y;
    }
  }
}

TEST_F(AlphaMapPackTest, MissingForeignAndOtherSizedMaps) {
  const auto full = [](int, int) { return std::uint8_t(0xFF); };
  struct Case {
    const char* what;
    std::function<void(Maps&)> change;
    std::uint32_t texel;  // every texel of the pack
  };
  const Case cases[] = {
      {"all four", [](Maps&) {}, 0xFFFFFFFFu},
      {"the first missing", [](Maps& maps) { maps[0].reset(); }, 0xFF00FFFFu},
      {"the last missing", [](Maps& maps) { maps[3].reset(); }, 0x00FFFFFFu},
      {"the second of another format", [&](Maps& maps) { maps[1] = Map(4, full, plat::Format::X8R8G8B8); },
       0xFFFF00FFu},
      {"the third twice as large", [&](Maps& maps) { maps[2] = Map(8, full); }, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Maps maps = {Map(4, full), Map(4, full), Map(4, full), Map(4, full)};
    c.change(maps);
    const auto pack = PackAlphaMaps(Device(), maps);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->Width(), 4);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) ASSERT_EQ(TexelOf(*pack, x, y), c.texel) << x << ", " << y;
    }
  }
  // A smaller map is read by its nearest texel: texel (x, y) of the pack
  // takes texel (x / 2, y / 2) of a map half its size.
  Maps mixed = {Map(4, [](int x, int y) { return std::uint8_t(x + 4 * y); }),
                Map(2, [](int x, int y) { return std::uint8_t(10 + x + 2 * y); }), nullptr, nullptr};
  const auto pack = PackAlphaMaps(Device(), mixed);
  ASSERT_TRUE(pack);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(TexelOf(*pack, x, y), std::uint32_t(x + 4 * y) << 16 | std::uint32_t(10 + x / 2 + 2 * (y / 2)) << 8);
    }
  }
  Maps none;
  const auto empty = PackAlphaMaps(Device(), none);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Width(), 1);
  EXPECT_EQ(TexelOf(*empty, 0, 0), 0u);
}

}  // namespace
