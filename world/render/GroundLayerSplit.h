#pragma once
// The ground's triangles grouped by the layers that show on them: a layer
// whose mask is zero at every texel that the triangle's pixels filter (the
// texels round the triangle's texture-coordinate box, with one more on each
// side) weighs nothing there, so a draw of those triangles may leave it out
// and still paint every pixel the same. The groups go into one index buffer
// of their own, a draw per set of layers, so that a frame draws the ground in
// at most sixteen draws a sub-mesh, each with the layers it needs.
//
// Within a group the triangles lie by block, a grid over the sub-mesh's
// ground, so that a view may draw the blocks it sees and leave out those
// behind and beside it, in as many draws as before.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Device.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/math/Types.h"

// Which of the pack's four masks are above zero anywhere in a box of texture
// coordinates: bit n for mask n + 1 (the pack's red, green, blue, alpha).
class MaskCoverage {
 public:
  // The pack's first level; without it every box has no mask.
  explicit MaskCoverage(const plat::Texture* pack);
  std::uint32_t MasksIn(float u0, float v0, float u1, float v1) const;

 private:
  // Texels with the mask above zero in the rectangle from (0, 0) to (x, y),
  // ends excluded, for each mask; (width + 1) by (height + 1) entries.
  std::uint32_t Count(int mask, int x, int y) const {
    return counts_[mask][std::size_t(y) * std::size_t(width_ + 1) + std::size_t(x)];
  }
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> counts_[4];
};

// The box round the corners of a block's triangles, in the sub-mesh's own
// space; a block of triangles whose corners are not all known has none and
// is always drawn.
struct GroundBlock {
  plat::Vec3 min{}, max{};
  bool bounded = true;
};

// One block's triangles within a draw.
struct GroundRun {
  std::uint32_t block = 0;
  std::uint32_t startIndex = 0;
  std::uint32_t faceCount = 0;
};

struct GroundDraw {
  std::uint32_t masks = 0;  // MasksIn's bits of every triangle drawn
  std::uint32_t startIndex = 0;
  std::uint32_t faceCount = 0;
  std::vector<GroundRun> runs;  // by block, together the draw's triangles
};

// The draws of the blocks a view saw last, kept while it sees the same
// blocks, so that a camera standing still writes no indices.
struct GroundView {
  std::vector<bool> visible;
  std::shared_ptr<plat::IndexBuffer> indices;
  std::vector<GroundDraw> draws;
};

struct GroundSplit {
  std::weak_ptr<plat::IndexBuffer> source;  // the sub-mesh's own indices
  std::shared_ptr<plat::IndexBuffer> indices;
  std::vector<std::uint16_t> grouped;  // what `indices` holds
  std::vector<GroundDraw> draws;  // by masks, the empty sets left out
  std::vector<GroundBlock> blocks;
  GroundView seen;
};

// The draws of the visible blocks' triangles (visible[b] for block b), with
// their indices gathered into `out`, group after group; a group none of
// whose blocks is visible has no draw.
std::vector<GroundDraw> GatherVisibleGround(const GroundSplit& split, const std::vector<bool>& visible,
                                            std::vector<std::uint16_t>& out);

// The triangle list of 16-bit indices over MeshVertex vertices, grouped; no
// draws (the sub-mesh drawn whole) when the buffers cannot be read.
GroundSplit SplitGroundByMasks(plat::Device& device, const plat::VertexBuffer& vertices,
                               const std::shared_ptr<plat::IndexBuffer>& indices, std::uint32_t faceCount,
                               const MaskCoverage& coverage);
