#pragma once
// PNG and JPEG output for screenshots and tools.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// 8-bit RGBA PNG of width*height 0xAARRGGBB pixels, rows top to bottom.
bool EncodePng(int width, int height, const std::uint32_t* argb, std::vector<std::uint8_t>& out);
// hostPath is a plain host path (no game-path resolving); written whole or not at all.
bool WritePngFile(const std::string& hostPath, int width, int height, const std::uint32_t* argb);
// Baseline colour JPEG (the alpha left out) of the pixels at a quality of
// 1 to 100; written as WritePngFile writes.
bool EncodeJpeg(int width, int height, const std::uint32_t* argb, int quality, std::vector<std::uint8_t>& out);
bool WriteJpegFile(const std::string& hostPath, int width, int height, const std::uint32_t* argb, int quality);

}  // namespace plat
