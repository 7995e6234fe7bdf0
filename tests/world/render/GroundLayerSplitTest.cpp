// The ground's triangles grouped by the masks above zero where they lie: the
// coverage of a box of texture coordinates against a texel-by-texel scan of
// the texels a linear filter reads there (one more on each side), and the
// groups of a grid of cells over masks of their own, every triangle in the
// group of its masks and in no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "engine/render/MeshVertex.h"
#include "tests/world/render/WorldRenderFixture.h"
#include "world/render/GroundLayerSplit.h"

namespace {

// Side of the mask pack in texels. Scanned multiplies coordinates by it; for example u = 8.5 / 32
// gives 8.5 × 32 − 0.5 = 8, the first texel a linear filter reads there.
constexpr int kSide = 32;
// The bit shift of each mask's byte within a texel. In the A8R8G8B8 layout this puts masks 0, 1
// and 2 in red, green and blue, and mask 3 in alpha.
constexpr int kShift[4] = {16, 8, 0, 24};

// Helpers that build a mask pack and a grid mesh on the fixture's device, for the tests below.
class GroundLayerSplitTest : public worldrender::WorldRenderFixture {
 protected:
  // A pack whose mask m is above zero where above(m, x, y).
  std::shared_ptr<plat::Texture> Pack(bool (*above)(int, int, int)) {
    // One level of 32 × 32 texels, four bytes each.
    auto pack = Device().CreateTexture(kSide, kSide, 1, 0, plat::Format::A8R8G8B8, plat::Pool::Managed);
    EXPECT_TRUE(pack);
    pack->WriteLevel(0, [&](plat::ImageLevel& level) {
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          std::uint32_t texel = 0;
          // A mask's byte is nonzero exactly where above(m, x, y) holds, and zero elsewhere. So a
          // texel carries any mix of the four masks.
          for (int m = 0; m < 4; ++m) texel |= (above(m, x, y) ? 0x40u : 0u) << kShift[m];
          // Rows are placed by the level's pitch rather than by 32 × 4 bytes.
          std::memcpy(level.bytes.data() + std::size_t(y) * std::size_t(level.pitch) + std::size_t(x) * 4, &texel, 4);
        }
      }
    });
    return pack;
  }

  // A grid of cells over the land's texture coordinates, two triangles a
  // cell, and one face whose index lies past the vertices.
  struct Grid {
    // The 13 × 13 corners, in the same order the vertex buffer holds them.
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    // Index triples in the index buffer: 2 × 144 grid triangles plus the extra face, so 289.
    std::uint32_t faces = 0;
    std::shared_ptr<plat::VertexBuffer> vertexBuffer;
    std::shared_ptr<plat::IndexBuffer> indexBuffer;
  };
  Grid MakeGrid() {
    // 12 cells a side gives 13 × 13 = 169 corners, 144 cells and 288 triangles.
    constexpr int kCells = 12;
    Grid grid;
    for (int row = 0; row <= kCells; ++row) {
      for (int column = 0; column <= kCells; ++column) {
        MeshVertex v;
        v.position = {float(column), 0, float(row)};
        // u and v run from 0 to 1 over the grid. Column 6 gives u = 0.5.
        v.u = float(column) / kCells;
        v.v = float(row) / kCells;
        grid.vertices.push_back(v);
      }
    }
    for (int row = 0; row < kCells; ++row) {
      for (int column = 0; column < kCells; ++column) {
        // Index of the corner at column c, row r. For example (1, 2) gives 2 × 13 + 1 = 27.
        const auto at = [&](int c, int r) { return std::uint16_t(r * (kCells + 1) + c); };
        grid.indices.insert(grid.indices.end(), {at(column, row), at(column + 1, row), at(column, row + 1)});
        grid.indices.insert(grid.indices.end(), {at(column + 1, row), at(column + 1, row + 1), at(column, row + 1)});
      }
    }
    // The third index is 169, one past the last corner. It tests how the split treats a face it
    // cannot place.
    grid.indices.insert(grid.indices.end(), {0, 1, std::uint16_t(grid.vertices.size())});
    grid.faces = std::uint32_t(grid.indices.size() / 3);
    grid.vertexBuffer = Device().CreateVertexBuffer(std::uint32_t(grid.vertices.size() * sizeof(MeshVertex)), 0, 0,
                                                    plat::Pool::Managed);
    // Two bytes per 16-bit index.
    grid.indexBuffer = Device().CreateIndexBuffer(std::uint32_t(grid.indices.size() * 2), 0, plat::Pool::Managed);
    EXPECT_TRUE(grid.vertexBuffer && grid.indexBuffer);
    // The buffers cannot be filled without both. The tests assert on them before use.
    if (!grid.vertexBuffer || !grid.indexBuffer) return grid;
    void* bytes = nullptr;
    EXPECT_TRUE(grid.vertexBuffer->Lock(0, 0, &bytes));
    std::memcpy(bytes, grid.vertices.data(), grid.vertices.size() * sizeof(MeshVertex));
    grid.vertexBuffer->Unlock();
    EXPECT_TRUE(grid.indexBuffer->Lock(0, 0, &bytes));
    std::memcpy(bytes, grid.indices.data(), grid.indices.size() * 2);
    grid.indexBuffer->Unlock();
    return grid;
  }
};

// Sparse texels of each mask, in a pattern of its own.
bool Scattered(int m, int x, int y) { return (x * 7 + y * 13 + m * 5) % (29 + m * 6) == 0; }

// The masks of the texels a linear filter reads over the box, one more on
// each side, clamped to the edge, scanned one by one.
std::uint32_t Scanned(bool (*above)(int, int, int), float u0, float v0, float u1, float v1) {
  // floor(c × 32 − 0.5) is the lower of the two texels a linear filter reads at c. Extra widens
  // the range: −1 takes one more below, and +2 takes the upper filtered texel plus one more. The
  // result is clamped to 0–31. For example u = −0.1 gives floor(−3.7) − 1 = −5, which is clamped
  // to 0.
  const auto span = [](float c, int extra) {
    return std::clamp(int(std::floor(c * kSide - 0.5f)) + extra, 0, kSide - 1);
  };
  std::uint32_t masks = 0;
  for (int y = span(v0, -1); y <= span(v1, 2); ++y) {
    for (int x = span(u0, -1); x <= span(u1, 2); ++x) {
      // Sets bit m when any scanned texel has mask m, so the result lies in 0–15.
      for (int m = 0; m < 4; ++m) masks |= above(m, x, y) ? 1u << m : 0u;
    }
  }
  return masks;
}

TEST_F(GroundLayerSplitTest, TheCoverageOfABoxIsWhatAScanOfItsFilteredTexelsFinds) {
  const auto pack = Pack(Scattered);
  // The coverage under test reads the same pack that Scanned checks against.
  const MaskCoverage coverage(pack.get());
  int boxes = 0, withMasks = 0, withoutMasks = 0;
  // Boxes of many sizes and places, some reaching past the edges.
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 40; ++j) {
      // i and j run from 0 to 39, so corners go from −0.1 to 1.07 and reach past both edges.
      // Widths run from 0 to 0.04 in u and 0 to 0.032 in v. Zero widths make some boxes single
      // points.
      const float u0 = -0.1f + 0.03f * float(i), v0 = -0.1f + 0.03f * float(j);
      const float u1 = u0 + 0.004f * float((i * 3 + j) % 11), v1 = v0 + 0.004f * float((i + j * 5) % 9);
      const std::uint32_t expected = Scanned(Scattered, u0, v0, u1, v1);
      // Stops at the first box that differs and prints its corners.
      ASSERT_EQ(coverage.MasksIn(u0, v0, u1, v1), expected) << u0 << ", " << v0 << " to " << u1 << ", " << v1;
      ++boxes;
      withMasks += expected != 0 ? 1 : 0;
      withoutMasks += expected == 0 ? 1 : 0;
    }
  }
  // Of the 1600 boxes, more than 160 must hit a mask and more than 160 must miss. The pattern
  // therefore tests both outcomes.
  EXPECT_GT(withMasks, boxes / 10);
  EXPECT_GT(withoutMasks, boxes / 10);
  // A box at the centre of texel 8 filters texels 8 and 9; texels 7 and 10
  // count for rounding, 6 and 11 do not.
  const float centre = 8.5f / kSide;
  const struct {
    int texel;
    std::uint32_t masks;
  } edges[] = {{6, 0}, {7, 1}, {10, 1}, {11, 0}};
  for (const auto& edge : edges) {
    // Static, so the lambda below needs no capture and still converts to the function pointer Pack
    // takes.
    static int lit;
    lit = edge.texel;
    const auto single = Pack([](int m, int x, int y) { return m == 0 && x == lit && y == 8; });
    // Only mask 0 at (lit, 8) is set. A point box at the centre gives bit 0 for texels 7 and 10
    // and nothing for 6 and 11.
    EXPECT_EQ(MaskCoverage(single.get()).MasksIn(centre, centre, centre, centre), edge.masks) << edge.texel;
  }
  EXPECT_EQ(MaskCoverage(nullptr).MasksIn(0, 0, 1, 1), 0u) << "no pack, no masks";
  // A NaN corner is expected to report all four masks, 15.
  EXPECT_EQ(coverage.MasksIn(NAN, 0, 1, 1), 15u) << "a coordinate that is no number may read anything";
}

TEST_F(GroundLayerSplitTest, EveryTriangleOfAGridIsDrawnOnceInTheGroupOfItsMasks) {
  const Grid grid = MakeGrid();
  const auto& [vertices, indices, faces, vertexBuffer, indexBuffer] = grid;
  ASSERT_TRUE(vertexBuffer && indexBuffer);

  // Mask 1 on the left third, mask 2 in a corner, mask 3 nowhere, mask 4 in
  // a band across the middle.
  const auto pack = Pack([](int m, int x, int y) {
    // Bits 1, 2 and 8 are set in places. Bit 4 (mask index 2) is never set, which the last check
    // relies on.
    return (m == 0 && x < 10) || (m == 1 && x > 28 && y > 28) || (m == 3 && y >= 15 && y <= 16);
  });
  const MaskCoverage coverage(pack.get());
  // Groups the 289 faces of the grid by the masks the coverage finds under each face's box of
  // texture coordinates.
  const GroundSplit split = SplitGroundByMasks(Device(), *vertexBuffer, indexBuffer, faces, coverage);
  ASSERT_TRUE(split.indices);
  // The split keeps a weak reference to the index buffer it was made from.
  EXPECT_EQ(split.source.lock(), indexBuffer);
  std::vector<std::uint16_t> grouped;
  ASSERT_TRUE(split.indices->Read([&](const std::uint8_t* data, std::size_t size) {
    grouped.resize(size / 2);
    std::memcpy(grouped.data(), data, size);
  }));
  // The same count of indices: no face added or dropped.
  ASSERT_EQ(grouped.size(), indices.size());

  using Face = std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>;
  // Faces of the grid are unique, so the map holds every face once. Erasing a face when it is
  // drawn catches a second draw of it.
  std::map<Face, std::uint32_t> masksOf;  // every source face's masks, as the coverage gives them
  for (std::size_t f = 0; f < indices.size(); f += 3) {
    const Face face{indices[f], indices[f + 1], indices[f + 2]};
    // A face with an index past the corners has no texture coordinates to box. It is expected in
    // the group of all four masks, 15.
    if (std::get<2>(face) >= vertices.size()) {
      masksOf[face] = 15;
      continue;
    }
    // Starting at min 1 and max 0 works because every u and v lies in 0–1.
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (std::uint16_t i : {indices[f], indices[f + 1], indices[f + 2]}) {
      u0 = std::min(u0, vertices[i].u), u1 = std::max(u1, vertices[i].u);
      v0 = std::min(v0, vertices[i].v), v1 = std::max(v1, vertices[i].v);
    }
    masksOf[face] = coverage.MasksIn(u0, v0, u1, v1);
  }
  std::uint32_t next = 0, previousMasks = 0;
  std::map<std::uint32_t, int> groups;
  for (const GroundDraw& draw : split.draws) {
    EXPECT_EQ(draw.startIndex, next) << "the groups follow each other";
    EXPECT_GT(draw.faceCount, 0u);
    // Masks strictly rising means each set of masks has at most one draw.
    EXPECT_TRUE(groups.empty() || draw.masks > previousMasks) << "one group a set of masks, in their order";
    previousMasks = draw.masks;
    for (std::uint32_t f = 0; f < draw.faceCount; ++f) {
      // The draw's first index plus three per face.
      const std::size_t at = std::size_t(draw.startIndex) + std::size_t(f) * 3;
      const Face face{grouped[at], grouped[at + 1], grouped[at + 2]};
      const auto found = masksOf.find(face);
      ASSERT_NE(found, masksOf.end()) << "a face drawn twice or not of the grid";
      EXPECT_EQ(found->second, draw.masks);
      masksOf.erase(found);
    }
    groups[draw.masks] += int(draw.faceCount);
    next += draw.faceCount * 3;
  }
  EXPECT_TRUE(masksOf.empty()) << masksOf.size() << " faces not drawn";
  // Cells far from every masked texel must form a group with no masks.
  EXPECT_EQ(groups.count(0), 1u) << "faces without a mask";
  EXPECT_EQ(groups.count(15), 1u) << "the face past the vertices, with every mask";
  EXPECT_GE(groups.size(), 5u);
  // Bit 4 may appear only in the group of 15, which comes from the face past the corners.
  for (const auto& [masks, count] : groups) EXPECT_EQ(masks & 4u, masks == 15 ? 4u : 0u) << "mask 3 is nowhere";
}

// Within a group the faces lie by block, each inside its block's box, and
// the draws of a set of visible blocks hold the faces of those blocks and no
// others, group by group.
TEST_F(GroundLayerSplitTest, TheFacesOfAGroupLieByBlockAndAViewDrawsThoseOfTheBlocksItSees) {
  const Grid grid = MakeGrid();
  ASSERT_TRUE(grid.vertexBuffer && grid.indexBuffer);
  const auto pack = Pack(Scattered);
  const MaskCoverage coverage(pack.get());
  // The same split as above, over the scattered masks. Here its blocks and runs are checked.
  const GroundSplit split = SplitGroundByMasks(Device(), *grid.vertexBuffer, grid.indexBuffer, grid.faces, coverage);
  ASSERT_FALSE(split.draws.empty());
  // The split keeps its grouped indices readable, as long as the source.
  ASSERT_EQ(split.grouped.size(), grid.indices.size());
  using Face = std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>;
  const auto faceAt = [](const std::vector<std::uint16_t>& from, std::size_t at) {
    return Face{from[at], from[at + 1], from[at + 2]};
  };
  // The faces each group holds, with the block of each. Visible views are checked against this.
  std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, Face>>> blockFaces;  // by masks
  std::set<std::uint32_t> usedBlocks;
  for (const GroundDraw& draw : split.draws) {
    std::uint32_t next = draw.startIndex, count = 0;
    for (const GroundRun& run : draw.runs) {
      EXPECT_EQ(run.startIndex, next) << "the runs follow each other";
      // Runs follow each other from the draw's first index, and block numbers rise within a draw.
      EXPECT_TRUE(&run == &draw.runs.front() || run.block > (&run - 1)->block) << "one run a block, in their order";
      usedBlocks.insert(run.block);
      // at() makes a block number past the list fail the test.
      const GroundBlock& block = split.blocks.at(run.block);
      for (std::uint32_t f = 0; f < run.faceCount; ++f) {
        const std::size_t at = std::size_t(run.startIndex) + std::size_t(f) * 3;
        const Face face = faceAt(split.grouped, at);
        blockFaces[draw.masks].push_back({run.block, face});
        const bool known = std::get<2>(face) < grid.vertices.size();
        // Only the face past the corners lies in a block without a box.
        EXPECT_EQ(block.bounded, known) << "a face past the vertices has no box, the others have one";
        if (!block.bounded) continue;
        for (int k = 0; k < 3; ++k) {
          const plat::Vec3& p = grid.vertices[split.grouped[at + std::size_t(k)]].position;
          // Every corner of a face lies inside its block's box on all three axes.
          EXPECT_TRUE(p.x >= block.min.x && p.x <= block.max.x && p.z >= block.min.z && p.z <= block.max.z &&
                      p.y >= block.min.y && p.y <= block.max.y)
              << "corner " << p.x << ", " << p.z << " outside block " << run.block;
        }
      }
      next += run.faceCount * 3;
      count += run.faceCount;
    }
    EXPECT_EQ(count, draw.faceCount) << "the runs hold the group's faces";
  }
  // The 289 faces must fall into at least 16 blocks.
  EXPECT_GE(usedBlocks.size(), 16u) << "the faces spread over many blocks";
  for (const std::uint32_t b : usedBlocks) {
    const GroundBlock& block = split.blocks[b];
    if (!block.bounded) continue;
    // Cells are one unit wide, so a box at most 3 units across covers at most three cells each
    // way.
    EXPECT_LE(block.max.x - block.min.x, 3.0f) << "a block covers a small part of the land";
    EXPECT_LE(block.max.z - block.min.z, 3.0f) << "a block covers a small part of the land";
  }

  const std::size_t blockCount = split.blocks.size();
  const struct {
    const char* name;
    std::function<bool(std::uint32_t)> visible;
  } views[] = {
      {"every block", [](std::uint32_t) { return true; }},
      {"no block", [](std::uint32_t) { return false; }},
      {"the blocks left of the middle",
       [&](std::uint32_t b) { return !split.blocks[b].bounded || split.blocks[b].max.x <= 6.0f; }},
      {"every other block", [](std::uint32_t b) { return b % 2 == 0; }},
  };
  for (const auto& view : views) {
    std::vector<bool> visible(blockCount);
    for (std::uint32_t b = 0; b < blockCount; ++b) visible[b] = view.visible(b);
    // Filled with stale indices: the size check below means the gather must replace them, not
    // append.
    std::vector<std::uint16_t> gathered = {7, 7, 7};
    const std::vector<GroundDraw> draws = GatherVisibleGround(split, visible, gathered);
    std::uint32_t next = 0;
    std::map<std::uint32_t, std::multiset<Face>> drawn;
    for (const GroundDraw& draw : draws) {
      EXPECT_EQ(draw.startIndex, next) << view.name;
      EXPECT_GT(draw.faceCount, 0u) << view.name;
      // A set of masks drawn twice would be caught here.
      EXPECT_EQ(drawn.count(draw.masks), 0u) << view.name << ": one draw a group";
      for (std::uint32_t f = 0; f < draw.faceCount; ++f) {
        drawn[draw.masks].insert(faceAt(gathered, std::size_t(draw.startIndex) + std::size_t(f) * 3));
      }
      next += draw.faceCount * 3;
    }
    EXPECT_EQ(gathered.size(), next) << view.name << ": the indices of the draws and no others";
    std::map<std::uint32_t, std::multiset<Face>> expected;
    for (const auto& [masks, faces] : blockFaces) {
      for (const auto& [block, face] : faces) {
        // Only groups with a visible face get a key. So the map comparison also requires that a
        // group with nothing visible has no draw.
        if (visible[block]) expected[masks].insert(face);
      }
    }
    EXPECT_EQ(drawn, expected) << view.name;
  }
}

}  // namespace
