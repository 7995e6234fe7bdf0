/*
 * Splits a ground sub-mesh's 16-bit triangle list into draws by the set of masks that can show on
 * each triangle, and within each draw into runs by grid block, then copies the regrouped indices
 * into a new index buffer. MaskCoverage turns the pack's first level into a summed-area table per
 * mask, so any texel rectangle is tested in four lookups. SplitGroundByMasks reads both buffers
 * back, tags each face with its masks and block, sorts the faces, and emits draws and runs.
 * GatherVisibleGround later copies out only the runs whose blocks a view marks visible.
 */
#include "world/render/GroundLayerSplit.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <cmath>
#include <cstring>

#include "engine/render/MeshVertex.h"
#include "platform/math/Math.h"

namespace {

constexpr int kMasks = 4;
// Bits 0 to 3 set, one per mask; a face whose coverage cannot be known gets all of them.
constexpr std::uint32_t kAllMasks = (1u << kMasks) - 1;
// A8R8G8B8 words: mask n's channel.
constexpr int kMaskShift[kMasks] = {16, 8, 0, 24};
constexpr int kIndicesPerFace = 3;

// The first and the last texel that a linear filter reads between two
// coordinates along an axis of the given size (clamped to its edge), with
// one texel more on each side for rounding.
void TexelSpan(float c0, float c1, int size, int& first, int& last) {
  // Example with size 256 and c0 = c1 = 0.5: 0.5 * 256 - 0.5 = 127.5, so first = 127 - 1 = 126 and
  // last = 127 + 2 = 129. A filter at that coordinate reads texels 127 and 128, so one texel of
  // margin stays on each side, and the clamp keeps both ends in 0..size-1.
  first = std::clamp(int(std::floor(c0 * float(size) - 0.5f)) - 1, 0, size - 1);
  last = std::clamp(int(std::floor(c1 * float(size) - 0.5f)) + 2, 0, size - 1);
}

}  // namespace

MaskCoverage::MaskCoverage(const plat::Texture* pack) {
  // Without a pack, or with another format, width_ stays 0 and MasksIn reports no mask for any
  // box.
  if (!pack || pack->GetFormat() != plat::Format::A8R8G8B8) return;
  pack->ReadLevel(0, [&](const plat::ImageLevel& level) {
    width_ = level.width;
    height_ = level.height;
    // Row 0 and column 0 of each table stay zero, so Count at x = 0 or y = 0 reads a valid zero
    // without a bounds test.
    const std::size_t stride = std::size_t(width_ + 1);
    for (auto& counts : counts_) counts.assign(stride * std::size_t(height_ + 1), 0);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        std::uint32_t texel = 0;
        // Rows lie pitch bytes apart, which may be more than width * 4; memcpy reads the word with
        // no alignment demand.
        std::memcpy(&texel, level.bytes.data() + std::size_t(y) * std::size_t(level.pitch) + std::size_t(x) * 4,
                    sizeof texel);
        for (int m = 0; m < kMasks; ++m) {
          const std::uint32_t above = ((texel >> kMaskShift[m]) & 0xFFu) != 0 ? 1 : 0;
          // Inclusion-exclusion: the count up to (x + 1, y + 1) is this texel plus the rectangle
          // to its left and the one above, less their shared corner that was counted twice. Rows
          // fill top to bottom and left to right, so all three are ready.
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
    // Texels x0..x1 by y0..y1, inclusive, are the sum of four table corners; the unsigned wrap in
    // the subtractions cancels, so the result is exact.
    const std::uint32_t above =
        Count(m, x1 + 1, y1 + 1) - Count(m, x0, y1 + 1) - Count(m, x1 + 1, y0) + Count(m, x0, y0);
    if (above != 0) masks |= 1u << m;
  }
  return masks;
}

namespace {

// What the split learns of a face before it groups it.
struct FaceFacts {
  // The default is every mask, so a face not yet examined draws with all layers.
  std::uint32_t masks = kAllMasks;
  std::uint32_t block = 0;
};

// The grid of blocks over the ground's x and z: kBlocksPerSide by
// kBlocksPerSide cells over the box of the known corners, a face in the cell
// of its centre; the faces whose corners are not all known go into one block
// more, which has no box.
class BlockGrid {
 public:
  void Include(const plat::Vec3& p) {
    minX_ = std::min(minX_, p.x), maxX_ = std::max(maxX_, p.x);
    minZ_ = std::min(minZ_, p.z), maxZ_ = std::max(maxZ_, p.z);
  }
  // Row-major, so a block is row * 8 + column, in 0..63.
  std::uint32_t BlockAt(float x, float z) const { return Row(z) * kBlocksPerSide + Column(x); }
  static constexpr std::uint32_t kBlocksPerSide = 8;
  // Index 64, one past the grid: the block of the faces whose corners are not all known.
  static constexpr std::uint32_t kUnbounded = kBlocksPerSide * kBlocksPerSide;

 private:
  static std::uint32_t Cell(float c, float min, float max) {
    // A box of zero width, or one still empty (min +inf, max -inf), puts every coordinate in cell
    // 0.
    if (!(max > min)) return 0;
    // Example with min 0, max 100: c = 50 gives 50 / 100 * 8 = 4, cell 4; c = 100 gives 8, which
    // the clamp turns into 7, so the far edge stays in the last cell.
    const float at = std::floor((c - min) / (max - min) * float(kBlocksPerSide));
    return std::uint32_t(std::clamp(at, 0.0f, float(kBlocksPerSide - 1)));
  }
  std::uint32_t Column(float x) const { return Cell(x, minX_, maxX_); }
  std::uint32_t Row(float z) const { return Cell(z, minZ_, maxZ_); }
  float minX_ = INFINITY, maxX_ = -INFINITY, minZ_ = INFINITY, maxZ_ = -INFINITY;
};

bool IsFinite(const plat::Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The corners of each face, or none where an index leaves the vertices or
// a position is no number.
std::vector<std::array<MeshVertex, kIndicesPerFace>> CornersOf(const std::vector<std::uint8_t>& vertexBytes,
                                                               const std::vector<std::uint16_t>& source,
                                                               std::vector<bool>& known) {
  const std::size_t vertexCount = vertexBytes.size() / sizeof(MeshVertex);
  const std::size_t faceCount = source.size() / kIndicesPerFace;
  std::vector<std::array<MeshVertex, kIndicesPerFace>> corners(faceCount);
  known.assign(faceCount, true);
  for (std::size_t face = 0; face < faceCount; ++face) {
    // The loop stops at the first bad corner, so once known is false it never goes back to true.
    for (int k = 0; k < kIndicesPerFace && known[face]; ++k) {
      const std::uint16_t index = source[face * kIndicesPerFace + std::size_t(k)];
      // An index at or past vertexCount would read outside vertexBytes.
      if (index >= vertexCount) {
        known[face] = false;
        break;
      }
      std::memcpy(&corners[face][k], vertexBytes.data() + std::size_t(index) * sizeof(MeshVertex), sizeof(MeshVertex));
      known[face] = IsFinite(corners[face][k].position);
    }
  }
  return corners;
}

// The masks are tested over the face's whole texture-coordinate box, which may cover texels that
// the triangle itself does not.
std::uint32_t MasksOf(const std::array<MeshVertex, kIndicesPerFace>& corners, const MaskCoverage& coverage) {
  float u0 = INFINITY, v0 = INFINITY, u1 = -INFINITY, v1 = -INFINITY;
  for (const MeshVertex& v : corners) {
    u0 = std::min(u0, v.u);
    u1 = std::max(u1, v.u);
    v0 = std::min(v0, v.v);
    v1 = std::max(v1, v.v);
  }
  return coverage.MasksIn(u0, v0, u1, v1);
}

// A block before any face: a box that any corner widens.
GroundBlock EmptyBlock() {
  // The first Extend sets both ends to that corner; a block that no face reaches keeps min above
  // max.
  GroundBlock block;
  block.min = {INFINITY, INFINITY, INFINITY};
  block.max = {-INFINITY, -INFINITY, -INFINITY};
  return block;
}

void Extend(GroundBlock& block, const plat::Vec3& p) {
  block.min = plat::Vec3Minimize(block.min, p);
  block.max = plat::Vec3Maximize(block.max, p);
}

}  // namespace

GroundSplit SplitGroundByMasks(plat::Device& device, const plat::VertexBuffer& vertices,
                               const std::shared_ptr<plat::IndexBuffer>& indices, std::uint32_t faceCount,
                               const MaskCoverage& coverage) {
  GroundSplit split;
  // Only a weak reference, so the split does not keep the sub-mesh's buffer alive.
  split.source = indices;
  std::vector<std::uint8_t> vertexBytes, indexBytes;
  const std::uint32_t indexCount = faceCount * kIndicesPerFace;
  // On a failed readback the split is returned with no blocks and no draws.
  if (!indices || !vertices.CopyOut(0, vertices.Length(), vertexBytes) ||
      !indices->CopyOut(0, indexCount * sizeof(std::uint16_t), indexBytes))
    return split;
  std::vector<std::uint16_t> source(indexCount);
  std::memcpy(source.data(), indexBytes.data(), indexBytes.size());
  std::vector<bool> known;
  const auto corners = CornersOf(vertexBytes, source, known);
  BlockGrid grid;
  for (std::uint32_t face = 0; face < faceCount; ++face) {
    // Only faces with known corners widen the grid's box, so a stray index or a non-finite
    // position cannot stretch it.
    if (!known[face]) continue;
    for (const MeshVertex& v : corners[face]) grid.Include(v.position);
  }
  // A face whose corners are not all known draws as the device draws it,
  // with every layer, in the block that has no box.
  split.blocks.assign(BlockGrid::kUnbounded + 1, EmptyBlock());
  split.blocks[BlockGrid::kUnbounded].bounded = false;
  std::vector<FaceFacts> facts(faceCount);
  for (std::uint32_t face = 0; face < faceCount; ++face) {
    if (!known[face]) {
      facts[face] = {kAllMasks, BlockGrid::kUnbounded};
      continue;
    }
    const auto& c = corners[face];
    // The centroid picks the block, but all three corners widen that block's box, so a box can
    // reach past its grid cell.
    const float x = (c[0].position.x + c[1].position.x + c[2].position.x) / float(kIndicesPerFace);
    const float z = (c[0].position.z + c[1].position.z + c[2].position.z) / float(kIndicesPerFace);
    facts[face] = {MasksOf(c, coverage), grid.BlockAt(x, z)};
    for (const MeshVertex& v : c) Extend(split.blocks[facts[face].block], v.position);
  }
  std::vector<std::uint32_t> order(faceCount);
  for (std::uint32_t face = 0; face < faceCount; ++face) order[face] = face;
  // Sorts by masks, then by block; the stable sort keeps faces with equal masks and block in their
  // source order.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::tie(facts[a].masks, facts[a].block) < std::tie(facts[b].masks, facts[b].block);
  });
  split.grouped.reserve(indexCount);
  for (const std::uint32_t face : order) {
    const FaceFacts& f = facts[face];
    const std::uint32_t start = std::uint32_t(split.grouped.size());
    // Because the order is sorted, each masks value opens exactly one draw, and each block within
    // it exactly one run.
    if (split.draws.empty() || split.draws.back().masks != f.masks) split.draws.push_back({f.masks, start, 0, {}});
    GroundDraw& draw = split.draws.back();
    // startIndex counts indices, not faces: three for each face already placed.
    if (draw.runs.empty() || draw.runs.back().block != f.block) draw.runs.push_back({f.block, start, 0});
    ++draw.faceCount;
    ++draw.runs.back().faceCount;
    const auto from = source.begin() + std::ptrdiff_t(face) * kIndicesPerFace;
    split.grouped.insert(split.grouped.end(), from, from + kIndicesPerFace);
  }
  // Room for exactly indexCount indices, which grouped fills, since every face is placed once.
  split.indices = device.CreateIndexBuffer(indexCount * sizeof(std::uint16_t), 0, plat::Pool::Managed);
  void* out = nullptr;
  // If the buffer cannot be made or locked, the draws are cleared so the sub-mesh is drawn whole
  // with its own indices; blocks and grouped stay.
  if (!split.indices || !split.indices->Lock(0, 0, &out)) {
    split.indices.reset();
    split.draws.clear();
    return split;
  }
  std::memcpy(out, split.grouped.data(), split.grouped.size() * sizeof(std::uint16_t));
  split.indices->Unlock();
  return split;
}

std::vector<GroundDraw> GatherVisibleGround(const GroundSplit& split, const std::vector<bool>& visible,
                                            std::vector<std::uint16_t>& out) {
  // out is rebuilt from empty on each call, so the returned startIndex values count from the start
  // of out, not of grouped.
  out.clear();
  std::vector<GroundDraw> draws;
  for (const GroundDraw& draw : split.draws) {
    // The returned draws carry no runs.
    GroundDraw seen{draw.masks, std::uint32_t(out.size()), 0, {}};
    for (const GroundRun& run : draw.runs) {
      // A block past the end of visible, such as block 64 when visible has 64 entries, is always
      // drawn. For example, runs for block 5 (10 faces) and block 64 (2 faces) with visible[5]
      // false give one draw of 2 faces and 6 indices.
      if (run.block < visible.size() && !visible[run.block]) continue;
      const auto from = split.grouped.begin() + std::ptrdiff_t(run.startIndex);
      out.insert(out.end(), from, from + std::ptrdiff_t(run.faceCount) * kIndicesPerFace);
      seen.faceCount += run.faceCount;
    }
    if (seen.faceCount > 0) draws.push_back(std::move(seen));
  }
  return draws;
}
