#include "world/render/GroundLayerSplit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/MeshVertex.h"

namespace {

constexpr int kMasks = 4;
constexpr std::uint32_t kAllMasks = (1u << kMasks) - 1;
// A8R8G8B8 words: mask n's channel.
constexpr int kMaskShift[kMasks] = {16, 8, 0, 24};
constexpr std::uint32_t kSets = 1u << kMasks;
constexpr int kIndicesPerFace = 3;

// The first and the last texel that a linear filter reads between two
// coordinates along an axis of the given size (clamped to its edge), with
// one texel more on each side for rounding.
void TexelSpan(float c0, float c1, int size, int& first, int& last) {
  first = std::clamp(int(std::floor(c0 * float(size) - 0.5f)) - 1, 0, size - 1);
  last = std::clamp(int(std::floor(c1 * float(size) - 0.5f)) + 2, 0, size - 1);
}

}  // namespace

MaskCoverage::MaskCoverage(const plat::Texture* pack) {
  if (!pack || pack->GetFormat() != plat::Format::A8R8G8B8) return;
  pack->ReadLevel(0, [&](const plat::ImageLevel& level) {
    width_ = level.width;
    height_ = level.height;
    const std::size_t stride = std::size_t(width_ + 1);
    for (auto& counts : counts_) counts.assign(stride * std::size_t(height_ + 1), 0);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        std::uint32_t texel = 0;
        std::memcpy(&texel, level.bytes.data() + std::size_t(y) * std::size_t(level.pitch) + std::size_t(x) * 4,
                    sizeof texel);
        for (int m = 0; m < kMasks; ++m) {
          const std::uint32_t above = ((texel >> kMaskShift[m]) & 0xFFu) != 0 ? 1 : 0;
          counts_[m][std::size_t(y + 1) * stride + std::size_t(x + 1)] =
              above + Count(m, x, y + 1) + Count(m, x + 1, y) - Count(m, x, y);
        }
      }
    }
  });
}

std::uint32_t MaskCoverage::MasksIn(float u0, float v0, float u1, float v1) const {
  if (width_ <= 0 || height_ <= 0) return 0;
  // A coordinate that is no number could read any texel.
  if (!std::isfinite(u0) || !std::isfinite(v0) || !std::isfinite(u1) || !std::isfinite(v1)) return kAllMasks;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  TexelSpan(u0, u1, width_, x0, x1);
  TexelSpan(v0, v1, height_, y0, y1);
  std::uint32_t masks = 0;
  for (int m = 0; m < kMasks; ++m) {
    const std::uint32_t above =
        Count(m, x1 + 1, y1 + 1) - Count(m, x0, y1 + 1) - Count(m, x1 + 1, y0) + Count(m, x0, y0);
    if (above != 0) masks |= 1u << m;
  }
  return masks;
}

GroundSplit SplitGroundByMasks(plat::Device& device, const plat::VertexBuffer& vertices,
                               const std::shared_ptr<plat::IndexBuffer>& indices, std::uint32_t faceCount,
                               const MaskCoverage& coverage) {
  GroundSplit split;
  split.source = indices;
  std::vector<std::uint8_t> vertexBytes, indexBytes;
  const std::uint32_t indexCount = faceCount * kIndicesPerFace;
  if (!indices || !vertices.CopyOut(0, vertices.Length(), vertexBytes) ||
      !indices->CopyOut(0, indexCount * sizeof(std::uint16_t), indexBytes))
    return split;
  const std::size_t vertexCount = vertexBytes.size() / sizeof(MeshVertex);
  std::vector<std::uint16_t> source(indexCount);
  std::memcpy(source.data(), indexBytes.data(), indexBytes.size());
  std::vector<std::uint16_t> grouped[kSets];
  for (std::uint32_t face = 0; face < faceCount; ++face) {
    const std::uint16_t* corner = &source[std::size_t(face) * kIndicesPerFace];
    float u0 = INFINITY, v0 = INFINITY, u1 = -INFINITY, v1 = -INFINITY;
    bool inside = true;
    for (int k = 0; k < kIndicesPerFace; ++k) {
      if (corner[k] >= vertexCount) {
        inside = false;
        break;
      }
      MeshVertex v;
      std::memcpy(&v, vertexBytes.data() + std::size_t(corner[k]) * sizeof(MeshVertex), sizeof v);
      u0 = std::min(u0, v.u);
      u1 = std::max(u1, v.u);
      v0 = std::min(v0, v.v);
      v1 = std::max(v1, v.v);
    }
    // A face whose indices leave the vertices draws as the device draws it,
    // with every layer.
    const std::uint32_t masks = inside ? coverage.MasksIn(u0, v0, u1, v1) : kAllMasks;
    grouped[masks].insert(grouped[masks].end(), corner, corner + kIndicesPerFace);
  }
  split.indices = device.CreateIndexBuffer(indexCount * sizeof(std::uint16_t), 0, plat::Pool::Managed);
  void* out = nullptr;
  if (!split.indices || !split.indices->Lock(0, 0, &out)) {
    split.indices.reset();
    return split;
  }
  std::uint32_t start = 0;
  for (std::uint32_t masks = 0; masks < kSets; ++masks) {
    const std::vector<std::uint16_t>& group = grouped[masks];
    if (group.empty()) continue;
    std::memcpy(static_cast<std::uint16_t*>(out) + start, group.data(), group.size() * sizeof(std::uint16_t));
    split.draws.push_back({masks, start, std::uint32_t(group.size() / kIndicesPerFace)});
    start += std::uint32_t(group.size());
  }
  split.indices->Unlock();
  return split;
}
