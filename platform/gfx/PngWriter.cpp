/*
 * Turns 0xAARRGGBB pixel arrays into PNG or JPEG bytes in memory with stb_image_write, and can
 * write those bytes to a host file. Each encoder checks the size, repacks the pixels into the byte
 * order the writer takes (RGBA for PNG, RGB for JPEG), and collects the output through AppendBytes
 * into the caller's vector. The file writers encode first and call WriteWhole only on success, so
 * a failed encode touches no file.
 */
#include "platform/gfx/PngWriter.h"

#include <cstdio>

#include "platform/gfx/Image.h"
#include "stb_image_write.h"

namespace plat {

namespace {

// context is the caller's output vector; each chunk the writer hands over is appended, so the
// result grows across calls.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Null pixels and zero or negative sides fail both encoders before any buffer is sized.
bool UsableSize(const std::uint32_t* argb, int width, int height) {
  return argb && width > 0 && height > 0 && width <= kMaxImageDimension && height <= kMaxImageDimension;
}

// Written beside the target and renamed, so a failed write never leaves a
// half file under the real name.
bool WriteWhole(const std::string& hostPath, const std::vector<std::uint8_t>& bytes) {
  std::string temp = hostPath + ".part";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose's result counts too, since buffered bytes can fail to reach the file only at close.
  ok = std::fclose(file) == 0 && ok;
  if (ok && std::rename(temp.c_str(), hostPath.c_str()) == 0) return true;
  // Any failure, a failed rename included, removes the part file.
  std::remove(temp.c_str());
  return false;
}

}  // namespace

bool EncodePng(int width, int height, const std::uint32_t* argb, std::vector<std::uint8_t>& out) {
  // Cleared first, so every failure leaves out empty.
  out.clear();
  if (!UsableSize(argb, width, height)) return false;
  std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
  for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
    std::uint32_t p = argb[i];
    // For example, 0x80FF2010 gives R 0xFF, G 0x20, B 0x10 and A 0x80.
    rgba[i * 4 + 0] = std::uint8_t(p >> 16);
    rgba[i * 4 + 1] = std::uint8_t(p >> 8);
    rgba[i * 4 + 2] = std::uint8_t(p);
    rgba[i * 4 + 3] = std::uint8_t(p >> 24);
  }
  // A writer that reports success but produced no bytes is treated as a failure.
  if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba.data(), width * 4) || out.empty()) {
    out.clear();
    return false;
  }
  return true;
}

bool WritePngFile(const std::string& hostPath, int width, int height, const std::uint32_t* argb) {
  std::vector<std::uint8_t> png;
  return EncodePng(width, height, argb, png) && WriteWhole(hostPath, png);
}

bool EncodeJpeg(int width, int height, const std::uint32_t* argb, int quality, std::vector<std::uint8_t>& out) {
  out.clear();
  if (!UsableSize(argb, width, height)) return false;
  std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
  // The alpha byte is dropped; JPEG output has three channels.
  for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
    rgb[i * 3 + 0] = std::uint8_t(argb[i] >> 16);
    rgb[i * 3 + 1] = std::uint8_t(argb[i] >> 8);
    rgb[i * 3 + 2] = std::uint8_t(argb[i]);
  }
  if (!stbi_write_jpg_to_func(AppendBytes, &out, width, height, 3, rgb.data(), quality) || out.empty()) {
    out.clear();
    return false;
  }
  return true;
}

bool WriteJpegFile(const std::string& hostPath, int width, int height, const std::uint32_t* argb, int quality) {
  std::vector<std::uint8_t> jpeg;
  return EncodeJpeg(width, height, argb, quality, jpeg) && WriteWhole(hostPath, jpeg);
}

}  // namespace plat
