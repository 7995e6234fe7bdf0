/*
 * Checks the image decoder and the PNG and JPEG writers on files held in memory. Fixtures are
 * either built byte by byte with the little-endian Put16 and Put32 helpers or produced by the
 * writers. Each is passed through DecodeImage, and Decoded checks that the result is one A8R8G8B8
 * level and turns it into ARGB words for comparison. The tests cover detection by content before
 * file name, exact round trips, and refusal of oversized, truncated and corrupt input with a
 * message that names the fault. The ImageFiles fixture writes and loads real files in a fresh
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/gfx/Image.h"
#include "platform/gfx/PngWriter.h"

namespace plat {
namespace {

// Decodes through DecodeImage and returns level 0 as ARGB words. Every check here is a non-fatal
// EXPECT, so a failed decode returns an empty vector and the caller's comparison with expected
// pixels fails as well, instead of the test stopping at this point.
std::vector<std::uint32_t> Decoded(const std::vector<std::uint8_t>& file, std::string_view name = {}) {
  Image image;
  std::string error;
  EXPECT_TRUE(DecodeImage(file.data(), file.size(), image, error, name)) << error;
  EXPECT_EQ(image.format, Format::A8R8G8B8);
  EXPECT_EQ(image.levels.size(), 1u);
  std::vector<std::uint32_t> pixels;
  // With no levels, ToArgb is never called and the result stays empty.
  if (!image.levels.empty()) {
    EXPECT_TRUE(ToArgb(image, 0, pixels));
  }
  return pixels;
}

// Writes the low 16 bits low byte first, the order BMP and TGA headers use; v must already hold at
// least at + 2 bytes.
void Put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  v[at] = std::uint8_t(x);
  v[at + 1] = std::uint8_t(x >> 8);
}
// Writes a little-endian 32-bit value as two halves: Put32(v, 2, 70) stores 70, 0, 0, 0 in bytes 2
// to 5.
void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  Put16(v, at, x & 0xFFFF);
  Put16(v, at + 2, x >> 16);
}

// Row-major 2x2 ARGB: opaque red, half-transparent green, fully transparent blue, and an opaque
// colour whose three channels all differ, so alpha values 255, 128 and 0 all have to survive.
const std::vector<std::uint32_t> kQuad = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF102030};

TEST(ImageDecode, PngFromOurWriterRoundTripsAllChannels) {
  std::vector<std::uint8_t> png;
  // Exact equality holds because PNG is lossless; even the fully transparent pixel must keep its
  // blue channel.
  ASSERT_TRUE(EncodePng(2, 2, kQuad.data(), png));
  EXPECT_EQ(DetectImageFileType(png.data(), png.size()), ImageFileType::Png);
  EXPECT_EQ(Decoded(png), kQuad);
}

TEST(ImageDecode, PngWriterRefusesBadArguments) {
  std::vector<std::uint8_t> png;
  EXPECT_FALSE(EncodePng(0, 2, kQuad.data(), png));
  EXPECT_FALSE(EncodePng(2, -1, kQuad.data(), png));
  EXPECT_FALSE(EncodePng(2, 2, nullptr, png));
  // A zero size, a negative size, null pixels and a side one past kMaxImageDimension are each
  // refused.
  EXPECT_FALSE(EncodePng(kMaxImageDimension + 1, 1, kQuad.data(), png));
}

// A 2x2 24-bit BMP; a negative height stores the top row first.
std::vector<std::uint8_t> Bmp2x2(bool topDown) {
  // 54 header bytes (a 14-byte file header plus a 40-byte info header) and 16 bytes of pixels: two
  // rows of two 3-byte pixels, each row's 6 bytes padded to 8.
  std::vector<std::uint8_t> bmp(54 + 16, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  // Header offsets: 2 file size, 10 pixel data offset, 14 info header size, 18 width, 22 height,
  // 26 planes, 28 bits per pixel. Compression and everything else stay zero.
  Put32(bmp, 2, std::uint32_t(bmp.size()));
  Put32(bmp, 10, 54);
  Put32(bmp, 14, 40);
  Put32(bmp, 18, 2);
  // Height -2 is stored as its two's complement, 0xFFFFFFFE.
  Put32(bmp, 22, topDown ? std::uint32_t(-2) : 2u);
  Put16(bmp, 26, 1);
  Put16(bmp, 28, 24);
  // B G R per pixel, rows padded to 8 bytes: the row of 0x102030 and red,
  // then the row of blue and green.
  const std::uint8_t first[8] = {0x30, 0x20, 0x10, 0, 0, 0xFF, 0, 0};
  const std::uint8_t second[8] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0};
  // A bottom-up file stores the bottom row first, so both orders hold one picture: the top row is
  // blue then green, the bottom row 0x102030 then red.
  std::copy(topDown ? second : first, (topDown ? second : first) + 8, bmp.begin() + 54);
  std::copy(topDown ? first : second, (topDown ? first : second) + 8, bmp.begin() + 62);
  return bmp;
}

TEST(ImageDecode, BmpTwentyFourBitBottomUpAndTopDown) {
  // 24-bit pixels have no alpha, so each one decodes as opaque with 0xFF in the top byte.
  const std::vector<std::uint32_t> expected = {0xFF0000FF, 0xFF00FF00, 0xFF102030, 0xFFFF0000};
  EXPECT_EQ(Decoded(Bmp2x2(false)), expected);
  EXPECT_EQ(Decoded(Bmp2x2(true)), expected);
}

std::vector<std::uint8_t> TgaFixture() {
  // An 18-byte header with no ID field and no colour map, so pixels start at byte 18. Offsets 12
  // and 14 hold width and height, and 16 holds the bits per pixel.
  std::vector<std::uint8_t> tga(18, 0);
  tga[2] = 2;  // uncompressed true colour
  Put16(tga, 12, 2);
  Put16(tga, 14, 2);
  tga[16] = 32;
  tga[17] = 0x28;  // top-left origin, 8 alpha bits
  for (std::uint32_t p : kQuad) {
    // Each ARGB word is written low byte first, which gives TGA's B, G, R, A order, so the decode
    // must equal kQuad exactly.
    for (int b = 0; b < 4; ++b) tga.push_back(std::uint8_t(p >> (8 * b)));
  }
  return tga;
}

TEST(ImageDecode, TgaIsRecognisedByItsName) {
  std::vector<std::uint8_t> tga = TgaFixture();
  // TGA has no signature, so only the name identifies it. A backslash path, an upper-case
  // extension and a trailing space must still match.
  EXPECT_EQ(Decoded(tga, "images\\Sky.TGA "), kQuad);
  Image image;
  std::string error;
  // The same bytes under another extension are refused, with an error that mentions an unknown
  // type.
  EXPECT_FALSE(DecodeImage(tga.data(), tga.size(), image, error, "sky.raw"));
  EXPECT_NE(error.find("unknown"), std::string::npos) << error;
}

// Write callback for stb_image_write: context is the output vector, and each chunk is appended in
// the order stb emits it.
void AppendToVector(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// Our writer leaves the alpha out and keeps red, green and blue in place.
TEST(ImageDecode, JpegFromOurWriterDecodesCloseToItsSource) {
  // 0x80C86432 is alpha 128, red 200, green 100, blue 50. A flat 16x16 block at quality 95 keeps
  // JPEG's error inside the tolerance of 6.
  const std::vector<std::uint32_t> argb(16 * 16, 0x80C86432);
  std::vector<std::uint8_t> jpg;
  ASSERT_TRUE(EncodeJpeg(16, 16, argb.data(), 95, jpg));
  EXPECT_EQ(DetectImageFileType(jpg.data(), jpg.size()), ImageFileType::Jpg);
  std::vector<std::uint32_t> pixels = Decoded(jpg);
  ASSERT_EQ(pixels.size(), 256u);
  for (std::uint32_t p : pixels) {
    // JPEG stores no alpha, so the decoder returns it as opaque.
    EXPECT_EQ(p >> 24, 255u);
    EXPECT_NEAR(int(p >> 16 & 0xFF), 200, 6);
    EXPECT_NEAR(int(p >> 8 & 0xFF), 100, 6);
    EXPECT_NEAR(int(p & 0xFF), 50, 6);
  }
  EXPECT_FALSE(EncodeJpeg(0, 2, argb.data(), 95, jpg));
  EXPECT_FALSE(EncodeJpeg(2, 2, nullptr, 95, jpg));
  EXPECT_FALSE(EncodeJpeg(kMaxImageDimension + 1, 1, argb.data(), 95, jpg));
  // The vector still held the earlier JPEG, so this shows that a refused encode clears it.
  EXPECT_TRUE(jpg.empty());
}

TEST(ImageDecode, JpegHuffmanTableWithTooManyCodesIsRefused) {
  std::vector<std::uint8_t> rgb(8 * 8 * 3, 90), jpg;
  ASSERT_TRUE(stbi_write_jpg_to_func(AppendToVector, &jpg, 8, 8, 3, rgb.data(), 90));
  std::size_t dht = 0;
  while (dht + 1 < jpg.size() && !(jpg[dht] == 0xFF && jpg[dht + 1] == 0xC4)) ++dht;
  // A DHT segment is FF C4, a 2-byte length, a class/id byte at dht + 4, then 16 code counts at
  // dht + 5 to dht + 20. The counts edited below must lie inside the file; if no marker was found,
  // dht stopped at size - 1 and this assertion fails.
  ASSERT_LT(dht + 21, jpg.size());
  jpg[dht + 5 + 14] = 200;  // code counts of the first table now add up past 256
  jpg[dht + 5 + 15] = 200;
  Image image;
  std::string error;
  EXPECT_FALSE(DecodeImage(jpg.data(), jpg.size(), image, error));
  // The message must name the Huffman table as the fault, not a later symptom.
  EXPECT_NE(error.find("Huffman"), std::string::npos) << error;
}

TEST(ImageDecode, DetectsTypeByContentBeforeName) {
  // A signature wins over a conflicting name, and the name is used only when no signature matches.
  // The bytes FF D8 alone are enough for JPEG, but FF FF FF D8 is not JPEG and falls back to the
  // name. Name matching ignores case but needs the extension at the very end. A three-byte PNG
  // prefix and an empty buffer are Unknown.
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* name;
    ImageFileType expected;
  } cases[] = {
      {{'D', 'D', 'S', ' ', 0}, "a.png", ImageFileType::Dds},
      {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "a.tga", ImageFileType::Png},
      {{0xFF, 0xD8, 0xFF, 0xE0}, "", ImageFileType::Jpg},
      {{0xFF, 0xD8, 0x00}, "a.tga", ImageFileType::Jpg},
      {{0xFF, 0xFF, 0xFF, 0xD8}, "a.tga", ImageFileType::Tga},  // the JPEG decoder wants SOI first
      {{'B', 'M', 0, 0}, "a.dds", ImageFileType::Bmp},
      {{0, 0, 2, 0}, "A.Tga", ImageFileType::Tga},
      {{0, 0, 2, 0}, "a.tga.bak", ImageFileType::Unknown},
      {{0x89, 'P', 'N'}, "", ImageFileType::Unknown},
      {{}, "", ImageFileType::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectImageFileType(c.bytes.data(), c.bytes.size(), c.name), c.expected) << c.name;
  }
}

TEST(ImageDecode, RefusesHugeDimensionsBeforeDecoding) {
  std::uint32_t pixel = 0xFF000000;
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(EncodePng(1, 1, &pixel, png));
  // The 8-byte signature and IHDR's 4-byte length and 4-byte type come first, which is why width
  // starts at 16. Byte i of each field holds bits 24 - 8i and up.
  auto withSize = [&](std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> v = png;  // IHDR width and height, big-endian, at 16 and 20
    for (int i = 0; i < 4; ++i) {
      v[std::size_t(16 + i)] = std::uint8_t(w >> (24 - 8 * i));
      v[std::size_t(20 + i)] = std::uint8_t(h >> (24 - 8 * i));
    }
    return v;
  };
  // Width alone, height alone, and both sides together are made large; each file must be refused
  // with a non-empty message.
  for (auto [w, h] : {std::pair{20000u, 1u}, std::pair{16384u, 8192u}, std::pair{1u, 16385u}}) {
    std::vector<std::uint8_t> file = withSize(w, h);
    Image image;
    std::string error;
    EXPECT_FALSE(DecodeImage(file.data(), file.size(), image, error)) << w << "x" << h;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ImageDecode, FilesFarTooShortForTheirClaimedSizeAreRefusedAsTruncated) {
  // Every fixture claims far more pixels than it carries, and each must be refused specifically as
  // truncated, not for some other reason.
  std::vector<std::uint8_t> tga = TgaFixture(), jpg, bmp(54 + 16, 0);
  Put16(tga, 12, 1000);  // 1000x1000 from 16 bytes of pixels, uncompressed or run-length coded
  Put16(tga, 14, 1000);
  std::vector<std::uint8_t> rleTga = tga;
  // Type 10 is run-length coded true colour, so the same 16 bytes are read as packets.
  rleTga[2] = 10;
  std::vector<std::uint8_t> rgb(8 * 8 * 3, 90);
  ASSERT_TRUE(stbi_write_jpg_to_func(AppendToVector, &jpg, 8, 8, 3, rgb.data(), 90));
  std::size_t sof = 0;  // baseline SOF0: FF C0, length, precision, height, width
  while (sof + 1 < jpg.size() && !(jpg[sof] == 0xFF && jpg[sof + 1] == 0xC0)) ++sof;
  // Height is at sof + 5 and sof + 6 and width at sof + 7 and sof + 8; both must lie inside the
  // file before their high bytes are raised.
  ASSERT_LT(sof + 9, jpg.size());
  jpg[sof + 5] = 0x10;  // 4096 rows
  jpg[sof + 7] = 0x10;  // 4096 columns
  bmp[0] = 'B';
  bmp[1] = 'M';
  Put32(bmp, 10, 54);
  Put32(bmp, 14, 40);
  // 3000x3000 at 24 bits needs 27,000,000 bytes of pixels, but the file ends 16 bytes after its
  // header.
  Put32(bmp, 18, 3000);
  Put32(bmp, 22, 3000);
  Put16(bmp, 26, 1);
  Put16(bmp, 28, 24);
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(EncodePng(2, 2, kQuad.data(), png));
  // The chunk after IHDR starts at 33 (8 signature bytes plus IHDR's 25), with its type at 37. The
  // assertion guards these offsets before the length's high byte is raised.
  ASSERT_EQ(std::string(png.begin() + 37, png.begin() + 41), "IDAT");
  png[33] = 0x7F;  // an IDAT chunk claiming 2 GB
  struct Case {
    const char* what;
    const std::vector<std::uint8_t>& file;
  } cases[] = {{"tga", tga}, {"rle tga", rleTga}, {"jpg", jpg}, {"bmp", bmp}, {"png", png}};
  for (const Case& c : cases) {
    Image image;
    std::string error;
    // The name x.tga matters only for the TGA files; the others are detected by their signatures.
    EXPECT_FALSE(DecodeImage(c.file.data(), c.file.size(), image, error, "x.tga")) << c.what;
    EXPECT_NE(error.find("truncated"), std::string::npos) << c.what << ": " << error;
  }
}

TEST(ImageDecode, BrokenFilesFailWithAMessage) {
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(EncodePng(2, 2, kQuad.data(), png));
  // The broken inputs are: a PNG cut inside IHDR; a PNG missing its last 20 bytes, which covers
  // its end chunk and part of the chunk before it; a BMP signature with no header; and a JPEG
  // holding only SOI and an APP0 marker.
  std::vector<std::vector<std::uint8_t>> broken = {
      {png.begin(), png.begin() + 20},
      {png.begin(), png.end() - 20},
      {'B', 'M', 1, 2, 3},
      {0xFF, 0xD8, 0xFF, 0xE0, 0, 0},
  };
  for (const auto& file : broken) {
    Image image;
    std::string error;
    EXPECT_FALSE(DecodeImage(file.data(), file.size(), image, error));
    EXPECT_FALSE(error.empty());
  }
}

// A run-length coded TGA of the quad: a run of two red pixels, then a raw
// packet of the last two.
std::vector<std::uint8_t> RleTgaFixture() {
  // Keeps TgaFixture's 2x2, 32-bit, top-left header and drops its pixels; type 10 switches to
  // run-length packets.
  std::vector<std::uint8_t> tga = TgaFixture();
  tga.resize(18);
  tga[2] = 10;
  const std::uint32_t pixels[] = {0xFFFF0000, 0x000000FF, 0xFF102030};
  // Packet header 0x81: the high bit means one pixel repeated, and the low seven bits, 1, mean 1 +
  // 1 = 2 pixels.
  tga.push_back(0x81);
  for (int b = 0; b < 4; ++b) tga.push_back(std::uint8_t(pixels[0] >> (8 * b)));
  // 0x01 has no high bit, so it is a raw packet of the 1 + 1 = 2 pixels that follow. The quad's
  // green pixel is therefore replaced by the repeated red.
  tga.push_back(0x01);
  for (std::uint32_t p : {pixels[1], pixels[2]}) {
    for (int b = 0; b < 4; ++b) tga.push_back(std::uint8_t(p >> (8 * b)));
  }
  return tga;
}

// A colour-mapped TGA of 4x4 pixels whose colours are the quad's, as a
// colour map of four 32-bit entries and 8-bit indices: stored whole (type
// 1) index after index 0, 1, 2, 3, or run-length coded (type 9) as a run
// of twelve pixels of colour 1, then a raw packet of the indices 0 to 3,
// which is shorter than the pixels it stands for.
constexpr int kMappedSide = 4;
// The 12 run pixels plus the raw packet's 4 fill the 16 pixels of the 4x4 image.
constexpr std::uint8_t kMappedRun = 12;
std::vector<std::uint8_t> ColourMappedTgaFixture(bool runLength) {
  std::vector<std::uint8_t> tga(18, 0);
  // Byte 1 is the colour map type, and byte 2 selects colour-mapped (1) or its run-length form
  // (9). Bytes 3 and 4, the first map index, stay 0.
  tga[1] = 1;  // a colour map
  tga[2] = runLength ? 9 : 1;
  // Map length 4 at offset 5 and entry size 32 at offset 7; each entry is one kQuad word, written
  // low byte first.
  Put16(tga, 5, std::uint32_t(kQuad.size()));
  tga[7] = 32;
  Put16(tga, 12, kMappedSide);
  Put16(tga, 14, kMappedSide);
  tga[16] = 8;
  tga[17] = 0x28;
  for (std::uint32_t p : kQuad) {
    for (int b = 0; b < 4; ++b) tga.push_back(std::uint8_t(p >> (8 * b)));
  }
  if (runLength) {
    // 0x80 | 11 = 0x8B is a run of 12 pixels of index 1. Header 3 is then a raw packet of the 4
    // indices 0 to 3.
    tga.insert(tga.end(), {std::uint8_t(0x80 | (kMappedRun - 1)), 1, 3, 0, 1, 2, 3});
  } else {
    // Index n % 4 repeats the quad across each 4-pixel row.
    for (int n = 0; n < kMappedSide * kMappedSide; ++n) tga.push_back(std::uint8_t(n % kQuad.size()));
  }
  return tga;
}

// The decoder reads zeros past the end of a TGA or a BMP: one cut anywhere
// in its pixels is refused as cut short, where it decoded as if whole; the
// whole file decodes, a BMP without its last row's padding too.
TEST(ImageDecode, ATgaOrBmpCutInItsPixelsIsRefusedAsTruncated) {
  const std::vector<std::uint8_t> bmp = Bmp2x2(false), tga = TgaFixture(), rleTga = RleTgaFixture();
  const std::vector<std::uint8_t> mappedTga = ColourMappedTgaFixture(false);
  const std::vector<std::uint8_t> rleMappedTga = ColourMappedTgaFixture(true);
  // Drops the two padding bytes of the last stored row; a file that ends right after its last
  // pixel must still decode.
  const std::vector<std::uint8_t> unpaddedBmp(bmp.begin(), bmp.end() - 2);
  // Each cut removes one unit: 4 bytes for a 32-bit pixel, 9 for the RLE TGA's raw packet (a
  // header and two pixels), 5 for the mapped raw packet (a header and four indices), and 8 for one
  // padded BMP row.
  struct Case {
    const char* what;
    const std::vector<std::uint8_t>& file;
    std::size_t cut;  // bytes taken off its end
    bool decodes;
  } cases[] = {
      {"tga", tga, 0, true},
      {"tga less its last byte", tga, 1, false},
      {"tga less its last pixel", tga, 4, false},
      {"run-length tga", rleTga, 0, true},
      {"run-length tga less its last byte", rleTga, 1, false},
      {"run-length tga less its last packet", rleTga, 9, false},
      {"colour-mapped tga", mappedTga, 0, true},
      {"colour-mapped tga less its last index", mappedTga, 1, false},
      {"run-length colour-mapped tga", rleMappedTga, 0, true},
      {"run-length colour-mapped tga less its last byte", rleMappedTga, 1, false},
      {"run-length colour-mapped tga less its last packet", rleMappedTga, 5, false},
      {"bmp", bmp, 0, true},
      {"bmp without the last row's padding", unpaddedBmp, 0, true},
      {"bmp less a byte of its last pixel", unpaddedBmp, 1, false},
      {"bmp less its last row", bmp, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cut file is a fresh copy, so the decoder has no bytes past its shortened end.
    const std::vector<std::uint8_t> file(c.file.begin(), c.file.end() - std::ptrdiff_t(c.cut));
    Image image;
    std::string error;
    EXPECT_EQ(DecodeImage(file.data(), file.size(), image, error, "x.tga"), c.decodes) << error;
    if (!c.decodes) {
      EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    }
  }
  // The run of two red pixels comes first, then the raw packet's transparent blue and 0x102030.
  EXPECT_EQ(Decoded(rleTga, "x.tga"), (std::vector<std::uint32_t>{0xFFFF0000, 0xFFFF0000, 0x000000FF, 0xFF102030}));
  std::vector<std::uint32_t> mapped;
  for (int n = 0; n < kMappedSide * kMappedSide; ++n) mapped.push_back(kQuad[std::size_t(n) % kQuad.size()]);
  EXPECT_EQ(Decoded(mappedTga, "x.tga"), mapped);
  // Twelve pixels of map entry 1, the half-transparent green, then the four entries in order.
  std::vector<std::uint32_t> rleMapped(kMappedRun, kQuad[1]);
  rleMapped.insert(rleMapped.end(), kQuad.begin(), kQuad.end());
  EXPECT_EQ(Decoded(rleMappedTga, "x.tga"), rleMapped);
}

// Gives each test its own directory from mkdtemp, which replaces the XXXXXX in place, and removes
// it with its contents afterwards.
class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/imgfontXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(ImageFiles, WrittenPngLoadsBackThroughGamePaths) {
  std::string path = dir_ + "/Shot.png";
  ASSERT_TRUE(WritePngFile(path, 2, 2, kQuad.data()));
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  Image image;
  std::string error;
  // Loading through a name that differs in case, shot.PNG for Shot.png, must still find the
  // written file and return all four pixels exactly.
  ASSERT_TRUE(LoadImageFile(dir_ + "/shot.PNG", image, error)) << error;
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(ToArgb(image, 0, pixels));
  EXPECT_EQ(pixels, kQuad);
}

TEST_F(ImageFiles, FailuresNameTheFileAndLeaveNothingBehind) {
  // A write into a missing subdirectory fails and must leave the test directory empty, with no
  // partial file.
  EXPECT_FALSE(WritePngFile(dir_ + "/missing/shot.png", 2, 2, kQuad.data()));
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
  Image image;
  std::string error;
  // A missing file and a file of junk bytes must both fail with an error that contains the file's
  // name.
  EXPECT_FALSE(LoadImageFile(dir_ + "/none.png", image, error));
  EXPECT_NE(error.find("none.png"), std::string::npos) << error;
  std::FILE* f = std::fopen((dir_ + "/junk.png").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("junk", f);
  std::fclose(f);
  EXPECT_FALSE(LoadImageFile(dir_ + "/junk.png", image, error));
  EXPECT_NE(error.find("junk.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace plat
