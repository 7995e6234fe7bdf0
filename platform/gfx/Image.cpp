/*
 * Turns image files into Image values and converts between pixel layouts. DecodeImage picks a
 * decoder from the leading bytes, and TGA only from the file name. BMP, TGA and PNG data pass this
 * file's size and truncation checks before stb decodes them, and stb's output is reordered into
 * A8R8G8B8. DDS and JPEG go to their own decoders. ToArgb expands uncompressed or DXT levels into
 * 32-bit ARGB words, BuildMipChain rebuilds lower levels by box filtering, and ApplyColorKey
 * zeroes pixels that match a key; all of them rely on the layout rules in RowPitch, RowCount and
 * LevelIsConsistent.
 */
#include "platform/gfx/Image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/gfx/DdsCodec.h"
#include "platform/gfx/JpegDecoder.h"
#include "platform/os/Path.h"
#include "stb_image.h"

namespace plat {

namespace {

// Only the text is lowered, so the suffix must be given in lower case, as ".tga" is.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  text = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// Game paths may carry trailing blanks ("file.tga ").
std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// SOI (FF D8) first, as the JPEG decoder demands.
bool StartsWithJpegSoi(const std::uint8_t* data, std::size_t size) {
  return size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

// The PNG decoder sizes its buffer from a chunk's declared length before it
// knows the data is there, so a few bytes can ask for gigabytes. Every chunk up
// to IEND must fit in the file.
bool PngChunksFit(const std::uint8_t* data, std::size_t size) {
  // Chunks follow the 8-byte signature. Each one is a 4-byte big-endian length, a 4-byte type, the
  // payload and a 4-byte CRC. A tail shorter than a chunk header ends the walk with true, and the
  // decoder judges it.
  for (std::size_t at = 8; at + 8 <= size;) {
    std::size_t length = std::size_t(data[at]) << 24 | std::size_t(data[at + 1]) << 16 |
                         std::size_t(data[at + 2]) << 8 | data[at + 3];
    // This is written as subtractions from the bytes left, so nothing overflows. With 17 bytes
    // after the length and type, a 13-byte payload leaves exactly the CRC and passes; a 14-byte
    // one fails.
    if (length > size - at - 8 || size - at - 8 - length < 4) return false;  // payload and CRC
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  return true;
}

// The most pixels one byte of a well-formed file can stand for: a TGA run
// packet of two bytes repeats at most 128 pixels, BMP has no compression the
// decoder reads. (The PNG decoder already fails on short data.)
std::int64_t MaxPixelsPerByte(ImageFileType type) {
  // A result of 0 turns off the ratio test in CheckImageSize.
  switch (type) {
    case ImageFileType::Tga: return 64;
    case ImageFileType::Bmp: return 8;
    default: return 0;
  }
}

std::uint32_t ReadLe(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
std::uint32_t Le16(const std::uint8_t* p) { return ReadLe(p, 2); }
std::uint32_t Le32(const std::uint8_t* p) { return ReadLe(p, 4); }

constexpr char kEndsEarly[] = "the file ends before its pixels (truncated)";

// TGA: the 18-byte header, the image id, the colour map, then the pixels,
// stored whole (types 1 to 3) or in run-length packets (types 9 to 11), each
// a header byte and one pixel repeated or up to 128 pixels as they are.
constexpr std::size_t kTgaHeader = 18;
constexpr std::uint8_t kTgaRunBit = 0x80;
constexpr std::uint8_t kTgaCountBits = 0x7F;
constexpr std::uint8_t kTgaFirstRunLengthType = 9;

bool TgaPixelsWhole(const std::uint8_t* data, std::size_t size, std::int64_t pixels) {
  if (size < kTgaHeader) return false;
  // Byte 7 is the colour-map entry size and byte 16 the pixel depth, both in bits and rounded up
  // to bytes, so 15 bits gives 2.
  const std::size_t mapEntryBytes = (std::size_t(data[7]) + 7) / 8;
  const std::size_t pixelBytes = (std::size_t(data[16]) + 7) / 8;
  // Byte 0 is the id length. When byte 1 marks a colour map, the entry count at bytes 5 and 6
  // times the entry size is skipped as well.
  std::size_t at = kTgaHeader + data[0] + (data[1] == 1 ? Le16(data + 5) * mapEntryBytes : 0);
  // Image types below 9 are stored whole, so they only need width * height * pixelBytes after the
  // header parts.
  if (data[2] < kTgaFirstRunLengthType) return at <= size && std::uint64_t(pixels) * pixelBytes <= size - at;
  for (std::int64_t done = 0; done < pixels;) {
    if (at >= size) return false;
    const std::uint8_t packet = data[at++];
    const std::size_t count = (packet & kTgaCountBits) + 1u;
    // A run packet (top bit set) stores one pixel for all of its count, and a raw packet stores
    // count pixels. So 0x83 is four copies of one pixel and 0x03 is four pixels in full.
    const std::size_t bytes = packet & kTgaRunBit ? pixelBytes : count * pixelBytes;
    if (bytes > size - at) return false;
    at += bytes;
    done += std::int64_t(count);
  }
  return true;
}

// BMP: the pixels start where the file header says, in rows padded to four
// bytes (the last row's padding may be left off); compressed ones are left
// to the decoder.
constexpr std::size_t kBmpInfoHeader = 14 + 40;
constexpr std::uint32_t kBmpPlain = 0, kBmpBitFields = 3;

bool BmpPixelsWhole(const std::uint8_t* data, std::size_t size, std::int64_t width, std::int64_t height) {
  if (size < kBmpInfoHeader || Le32(data + 14) < 40) return true;  // an old header: the decoder judges
  const std::uint32_t compression = Le32(data + 30);
  if (compression != kBmpPlain && compression != kBmpBitFields) return true;
  // Byte 10 holds the pixel offset and byte 28 the bits per pixel. Take width 3 at 24 bits: a row
  // is 72 bits, padded to 12 bytes. With height 2 and pixels at 54, the file needs 54 + 12 + 9 =
  // 75 bytes.
  const std::uint64_t bitsPerRow = std::uint64_t(width) * Le16(data + 28);
  const std::uint64_t paddedRow = (bitsPerRow + 31) / 32 * 4;
  const std::uint64_t need = Le32(data + 10) + paddedRow * std::uint64_t(height - 1) + (bitsPerRow + 7) / 8;
  return need <= size;
}

}  // namespace

bool CheckImageSize(std::int64_t width, std::int64_t height, std::size_t fileSize, std::int64_t maxPixelsPerByte,
                    std::string& error) {
  const std::string dimensions = std::to_string(width) + "x" + std::to_string(height);
  if (width <= 0 || height <= 0 || width > kMaxImageDimension || height > kMaxImageDimension ||
      width * height > kMaxImagePixels) {
    error = "image dimensions out of range: " + dimensions;
    return false;
  }
  const std::int64_t pixels = width * height;
  // Images of 4096 pixels or fewer skip this test. A 1000x1000 TGA needs at least 1000000 / 64 =
  // 15625 file bytes.
  if (maxPixelsPerByte > 0 && pixels > 4096 && pixels > std::int64_t(fileSize) * maxPixelsPerByte) {
    error = "image file too short for " + dimensions + " pixels (truncated)";
    return false;
  }
  return true;
}

namespace {

bool DecodeWithStb(ImageFileType type, const std::uint8_t* data, std::size_t size, Image& out,
                   std::string& error) {
  // The stb calls take the length as an int.
  if (size > std::size_t(INT32_MAX)) {
    error = "image file too large";
    return false;
  }
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, int(size), &width, &height, &channels)) {
    error = std::string("unreadable image header: ") + stbi_failure_reason();
    return false;
  }
  // A top-down BMP gives its height negative; the decoder flips it.
  if (height < 0 && height != INT_MIN) height = -height;
  if (!CheckImageSize(width, height, size, MaxPixelsPerByte(type), error)) return false;
  // The decoder reads zeros past the end of these: a cut file would load as
  // if whole.
  const bool whole = type == ImageFileType::Tga   ? TgaPixelsWhole(data, size, std::int64_t(width) * height)
                     : type == ImageFileType::Bmp ? BmpPixelsWhole(data, size, width, height)
                                                  : true;
  if (!whole) {
    error = kEndsEarly;
    return false;
  }
  // Asking for 4 channels makes stb return RGBA bytes whatever the file holds.
  stbi_uc* rgba = stbi_load_from_memory(data, int(size), &width, &height, &channels, 4);
  if (!rgba) {
    error = std::string("image decode failed: ") + stbi_failure_reason();
    return false;
  }
  ImageLevel level;
  level.width = width;
  level.height = height;
  level.pitch = width * 4;
  level.bytes.resize(std::size_t(level.pitch) * height);
  // Swapping bytes 0 and 2 turns R,G,B,A into B,G,R,A, which reads back little-endian as one
  // A8R8G8B8 word.
  for (std::size_t i = 0; i < level.bytes.size(); i += 4) {
    level.bytes[i + 0] = rgba[i + 2];
    level.bytes[i + 1] = rgba[i + 1];
    level.bytes[i + 2] = rgba[i + 0];
    level.bytes[i + 3] = rgba[i + 3];
  }
  stbi_image_free(rgba);
  // out is touched only after decoding succeeded; every earlier failure leaves it as it was.
  out = Image{};
  out.format = Format::A8R8G8B8;
  out.width = width;
  out.height = height;
  out.levels.push_back(std::move(level));
  return true;
}

// Widens a channel of the given width to 8 bits. With 5 bits, 31 becomes 248 | 7 = 255 and 16
// becomes 128 | 4 = 132. With 4 bits, 15 becomes 240 | 15 = 255.
std::uint32_t Expand(std::uint32_t value, int bits) {
  if (bits == 0) return 0;
  // Replicating the top bits maps the full scale exactly onto 255.
  std::uint32_t v = value << (8 - bits);
  for (int filled = bits; filled < 8; filled += bits) v |= v >> bits;
  return v & 0xFF;
}

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

std::uint32_t Rgb565ToArgb(std::uint32_t c) {
  return Argb(255, Expand(c >> 11 & 0x1F, 5), Expand(c >> 5 & 0x3F, 6), Expand(c & 0x1F, 5));
}

std::uint32_t FloatToByte(float f) {
  if (!(f > 0.0f)) return 0;  // also NaN
  if (f >= 1.0f) return 255;
  // For example, 0.5 maps to lround(127.5) = 128.
  return std::uint32_t(std::lround(f * 255.0f));
}

// One pixel of an uncompressed format; p points at its first byte.
std::uint32_t PixelToArgb(Format format, const std::uint8_t* p) {
  switch (format) {
    // The bytes B, G, R, A read as the word 0xAARRGGBB. The X8 and 24-bit formats get alpha forced
    // to 255.
    case Format::A8R8G8B8: return ReadLe(p, 4);
    case Format::X8R8G8B8: return ReadLe(p, 4) | 0xFF000000u;
    case Format::R8G8B8: return ReadLe(p, 3) | 0xFF000000u;
    case Format::R5G6B5: return Rgb565ToArgb(ReadLe(p, 2));
    case Format::X1R5G5B5:
    case Format::A1R5G5B5: {
      std::uint32_t c = ReadLe(p, 2);
      // X1R5G5B5 is always opaque, while A1R5G5B5 takes full or zero alpha from bit 15.
      std::uint32_t a = format == Format::X1R5G5B5 || (c & 0x8000) ? 255 : 0;
      return Argb(a, Expand(c >> 10 & 0x1F, 5), Expand(c >> 5 & 0x1F, 5), Expand(c & 0x1F, 5));
    }
    case Format::A4R4G4B4: {
      std::uint32_t c = ReadLe(p, 2);
      return Argb(Expand(c >> 12, 4), Expand(c >> 8 & 0xF, 4), Expand(c >> 4 & 0xF, 4), Expand(c & 0xF, 4));
    }
    case Format::A8: return Argb(p[0], 255, 255, 255);
    case Format::L8: return Argb(255, p[0], p[0], p[0]);
    case Format::R32F: {
      float f;
      std::memcpy(&f, p, 4);
      return Argb(255, FloatToByte(f), 0, 0);
    }
    default: return 0;
  }
}

// The four colours of a DXT colour block. DXT1 blocks whose first colour is not
// above the second use three colours and transparent black; DXT3/5 blocks
// always use four.
void DxtPalette(const std::uint8_t* block, bool allowThreeColour, std::uint32_t palette[4]) {
  // The endpoints are compared as raw 565 words, and that comparison picks the block's mode.
  std::uint32_t c0 = ReadLe(block, 2), c1 = ReadLe(block + 2, 2);
  std::uint32_t a = Rgb565ToArgb(c0), b = Rgb565ToArgb(c1);
  palette[0] = a;
  palette[1] = b;
  auto mix = [&](int wa, int wb, int div) {
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      std::uint32_t ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
      // Blue, green and red are each weighted separately, and alpha stays 255. For channels 255
      // and 0, four-colour mode gives 170 and 85 and three-colour mode gives 127.
      result |= ((ca * wa + cb * wb) / div) << shift;
    }
    return result;
  };
  if (c0 > c1 || !allowThreeColour) {
    palette[2] = mix(2, 1, 3);
    palette[3] = mix(1, 2, 3);
  } else {
    palette[2] = mix(1, 1, 2);
    palette[3] = 0;
  }
}

void Dxt5Alphas(const std::uint8_t* block, std::uint32_t alphas[8]) {
  std::uint32_t a0 = block[0], a1 = block[1];
  alphas[0] = a0;
  alphas[1] = a1;
  // With a0 = 70 and a1 = 0, the six in-between alphas are 60, 50, 40, 30, 20 and 10. Otherwise
  // four are interpolated and the last two are fixed at 0 and 255.
  if (a0 > a1) {
    for (int i = 1; i <= 6; ++i) alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
  } else {
    for (int i = 1; i <= 4; ++i) alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
    alphas[6] = 0;
    alphas[7] = 255;
  }
}

// Decodes one 4x4 block into texels[16], row by row.
void DecodeDxtBlock(Format format, const std::uint8_t* block, std::uint32_t texels[16]) {
  // DXT3 and DXT5 blocks put 8 alpha bytes first, with the colour block after them.
  const std::uint8_t* colour = format == Format::Dxt1 ? block : block + 8;
  std::uint32_t palette[4];
  DxtPalette(colour, format == Format::Dxt1, palette);
  std::uint32_t indices = ReadLe(colour + 4, 4);
  // Texel i uses bits 2i and 2i + 1, so texel 0 is the top left and the texels run along rows.
  for (int i = 0; i < 16; ++i) texels[i] = palette[indices >> (2 * i) & 3];
  if (format == Format::Dxt3) {
    for (int i = 0; i < 16; ++i) {
      // Two texels share each byte, with the even one in the low nibble.
      std::uint32_t a = block[i / 2] >> (4 * (i & 1)) & 0xF;
      texels[i] = (texels[i] & 0x00FFFFFFu) | Expand(a, 4) << 24;
    }
  } else if (format == Format::Dxt5) {
    std::uint32_t alphas[8];
    Dxt5Alphas(block, alphas);
    std::uint64_t bits = 0;
    // Bytes 2 to 7 form a 48-bit word of 3-bit alpha indices, with byte 2 lowest.
    for (int i = 7; i >= 2; --i) bits = bits << 8 | block[i];
    for (int i = 0; i < 16; ++i) {
      texels[i] = (texels[i] & 0x00FFFFFFu) | alphas[bits >> (3 * i) & 7] << 24;
    }
  }
}

void BlocksToArgb(Format format, const ImageLevel& level, std::vector<std::uint32_t>& pixels) {
  int blockBytes = format == Format::Dxt1 ? 8 : 16;
  // Each block row covers four pixel rows and starts pitch bytes after the previous one. Edge
  // blocks are cut to the image, so a 5x5 level decodes four blocks but writes only 25 pixels.
  for (int by = 0; by < RowCount(format, level.height); ++by) {
    const std::uint8_t* row = level.bytes.data() + std::size_t(level.pitch) * by;
    for (int bx = 0; bx * 4 < level.width; ++bx) {
      std::uint32_t texels[16];
      DecodeDxtBlock(format, row + std::size_t(bx) * blockBytes, texels);
      for (int y = 0; y < 4 && by * 4 + y < level.height; ++y) {
        for (int x = 0; x < 4 && bx * 4 + x < level.width; ++x) {
          pixels[std::size_t(by * 4 + y) * level.width + bx * 4 + x] = texels[y * 4 + x];
        }
      }
    }
  }
}

bool HasColourData(Format format) {
  switch (format) {
    case Format::A8R8G8B8: case Format::X8R8G8B8: case Format::R8G8B8:
    case Format::R5G6B5: case Format::X1R5G5B5: case Format::A1R5G5B5: case Format::A4R4G4B4:
    case Format::A8: case Format::L8: case Format::R32F:
    case Format::Dxt1: case Format::Dxt3: case Format::Dxt5:
      return true;
    default:
      return false;
  }
}

bool IsArgb32(Format format) { return format == Format::A8R8G8B8 || format == Format::X8R8G8B8; }

std::uint32_t ReadPixel32(const ImageLevel& level, int x, int y) {
  return ReadLe(level.bytes.data() + std::size_t(level.pitch) * y + std::size_t(x) * 4, 4);
}

void WritePixel32(ImageLevel& level, int x, int y, std::uint32_t value) {
  std::uint8_t* p = level.bytes.data() + std::size_t(level.pitch) * y + std::size_t(x) * 4;
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(value >> (8 * i));
}

// Averages each 2x2 square per byte, with rounding: 10 and 13 over two pixels give (23 + 1) / 2 =
// 12. A side of 1 stays 1, and the square shrinks to the pixels that exist.
ImageLevel HalveLevel(const ImageLevel& src) {
  ImageLevel dst;
  dst.width = std::max(1, src.width / 2);
  dst.height = std::max(1, src.height / 2);
  dst.pitch = dst.width * 4;
  dst.bytes.resize(std::size_t(dst.pitch) * dst.height);
  for (int y = 0; y < dst.height; ++y) {
    for (int x = 0; x < dst.width; ++x) {
      std::uint32_t sum[4] = {0, 0, 0, 0};
      int count = 0;
      for (int sy = 2 * y; sy < std::min(2 * y + 2, src.height); ++sy) {
        for (int sx = 2 * x; sx < std::min(2 * x + 2, src.width); ++sx) {
          std::uint32_t p = ReadPixel32(src, sx, sy);
          for (int c = 0; c < 4; ++c) sum[c] += p >> (8 * c) & 0xFF;
          ++count;
        }
      }
      std::uint32_t value = 0;
      for (int c = 0; c < 4; ++c) value |= ((sum[c] + count / 2) / count) << (8 * c);
      WritePixel32(dst, x, y, value);
    }
  }
  return dst;
}

}  // namespace

int RowPitch(Format format, int width) {
  if (width <= 0) return 0;
  // Counts 4-pixel block columns, at least one. DXT1 at width 5 takes 2 blocks, which is 16 bytes;
  // DXT5 at width 1 takes one 16-byte block.
  if (IsBlockCompressed(format)) return std::max(1, (width + 3) / 4) * (format == Format::Dxt1 ? 8 : 16);
  return BytesPerPixel(format) * width;
}

int RowCount(Format format, int height) {
  if (height <= 0) return 0;
  return IsBlockCompressed(format) ? std::max(1, (height + 3) / 4) : height;
}

bool LevelIsConsistent(Format format, const ImageLevel& level) {
  if (level.width <= 0 || level.height <= 0) return false;
  int rowBytes = RowPitch(format, level.width);
  int rows = RowCount(format, level.height);
  if (rowBytes <= 0 || level.pitch < rowBytes) return false;
  // The last row needs only its own bytes, not a full pitch: 3 rows of 12 bytes at pitch 16 need
  // 16 * 2 + 12 = 44.
  return level.bytes.size() >= std::size_t(level.pitch) * (rows - 1) + rowBytes;
}

ImageFileType DetectImageFileType(const std::uint8_t* data, std::size_t size, std::string_view nameHint) {
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signatures are tried in this order. TGA has none, so only a ".tga" name selects it,
  // ignoring case and trailing blanks.
  if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0) return ImageFileType::Dds;
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFileType::Png;
  if (StartsWithJpegSoi(data, size)) return ImageFileType::Jpg;
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return ImageFileType::Bmp;
  if (EndsWithNoCase(TrimRight(nameHint), ".tga")) return ImageFileType::Tga;
  return ImageFileType::Unknown;
}

bool DecodeImage(const std::uint8_t* data, std::size_t size, Image& out, std::string& error,
                 std::string_view nameHint) {
  ImageFileType type = DetectImageFileType(data, size, nameHint);
  switch (type) {
    case ImageFileType::Dds:
      return DecodeDds(data, size, out, error);
    case ImageFileType::Unknown:
      error = "unknown image file type";
      return false;
    case ImageFileType::Jpg:
      return DecodeJpeg(data, size, out, error);
    case ImageFileType::Png:
      if (!PngChunksFit(data, size)) {
        error = "PNG chunk runs past the end of the file (truncated)";
        return false;
      }
      return DecodeWithStb(type, data, size, out, error);
    default:
      return DecodeWithStb(type, data, size, out, error);
  }
}

bool LoadImageFile(std::string_view gamePath, Image& out, std::string& error) {
  std::string bytes;
  if (!ReadWholeFile(gamePath, bytes)) {
    error = "cannot read image file " + std::string(gamePath);
    return false;
  }
  if (!DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out, error,
                   gamePath)) {
    // Decoder errors get the path in front; the read failure above names it already.
    error = std::string(gamePath) + ": " + error;
    return false;
  }
  return true;
}

bool ToArgb(const Image& image, int level, std::vector<std::uint32_t>& pixels) {
  // Fails for a level outside the image, a format without a colour case, or a level too short for
  // its size.
  if (level < 0 || std::size_t(level) >= image.levels.size()) return false;
  const ImageLevel& src = image.levels[std::size_t(level)];
  Format format = image.format;
  if (!HasColourData(format) || !LevelIsConsistent(format, src)) return false;
  // The output is tightly packed at width words per row, whatever the level's pitch.
  pixels.assign(std::size_t(src.width) * src.height, 0);
  if (IsBlockCompressed(format)) {
    BlocksToArgb(format, src, pixels);
    return true;
  }
  int bpp = BytesPerPixel(format);
  for (int y = 0; y < src.height; ++y) {
    const std::uint8_t* row = src.bytes.data() + std::size_t(src.pitch) * y;
    for (int x = 0; x < src.width; ++x) {
      pixels[std::size_t(y) * src.width + x] = PixelToArgb(format, row + std::size_t(x) * bpp);
    }
  }
  return true;
}

void BuildMipChain(Image& image) {
  if (!IsArgb32(image.format) || image.levels.empty() || !LevelIsConsistent(image.format, image.levels[0])) {
    return;
  }
  // Any existing lower levels are dropped and rebuilt from level 0, so 8x2 gives 4x1, 2x1 and 1x1.
  image.levels.resize(1);
  while (image.levels.back().width > 1 || image.levels.back().height > 1) {
    image.levels.push_back(HalveLevel(image.levels.back()));
  }
}

void ApplyColorKey(Image& image, std::uint32_t keyArgb) {
  if (!IsArgb32(image.format)) return;
  // Without an alpha channel the keyed pixels could not become transparent;
  // such images compare as opaque and turn into A8R8G8B8.
  std::uint32_t forcedAlpha = image.format == Format::X8R8G8B8 ? 0xFF000000u : 0;
  for (ImageLevel& level : image.levels) {
    if (!LevelIsConsistent(image.format, level)) continue;
    for (int y = 0; y < level.height; ++y) {
      for (int x = 0; x < level.width; ++x) {
        // For X8R8G8B8 images the key must carry alpha 255 to match anything. A matching pixel
        // becomes 0, transparent black.
        std::uint32_t p = ReadPixel32(level, x, y) | forcedAlpha;
        WritePixel32(level, x, y, p == keyArgb ? 0 : p);
      }
    }
  }
  // Skipped inconsistent levels do not stop the format changing for the whole image.
  image.format = Format::A8R8G8B8;
}

}  // namespace plat
