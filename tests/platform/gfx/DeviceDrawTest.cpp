/*
 * Exercises the device's draw calls against its recording. Draws from user memory and from bound
 * vertex and index buffers must be copied into DrawRecord entries whose bytes can be read back by
 * vertex and offset. Draws outside a scene, without a vertex layout, past a buffer's end or from a
 * locked buffer must fail and record nothing. Each fixture test starts a scene, sets an FVF and
 * binds streams before drawing. The last tests check FVF strides and elements, declaration checks,
 * and the sphere mesh builder's winding and its single subset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gfx/Device.h"
#include "platform/gfx/Mesh.h"
#include "platform/math/Math.h"
#include "tests/platform/gfx/DeviceTestSupport.h"

namespace plat::test {
namespace {

// Builds a 10 × 10 screen-space quad whose four corners go round in fan order, each with texture
// coordinates of 0 or 1. Every DrawPrimitiveUP call here passes a 28-byte stride, so vertex 2 (x +
// 10, y + 10) has its colour at byte 16 and its u of 1 at byte 20.
std::vector<ScreenVertex> Quad(float x, float y, std::uint32_t color) {
  return {{x, y, 0.1f, 1 / 109.0f, color, 0, 0},
          {x + 10, y, 0.1f, 1 / 109.0f, color, 1, 0},
          {x + 10, y + 10, 0.1f, 1 / 109.0f, color, 1, 1},
          {x, y + 10, 0.1f, 1 / 109.0f, color, 0, 1}};
}

// Particle-style points: position and colour (FVF 0x142, 24 bytes).
struct PointVertex {
  // Three position floats, a 32-bit colour and two texture floats add up to the 24-byte stride
  // that SetStreamSource is given below.
  float x, y, z;
  std::uint32_t color;
  float u, v;
};

// Creates a dynamic point vertex buffer of count vertices and fills it so that vertex i has x
// equal to i and colour 0xFF000000 | i. Tests tell from these values which buffer vertex a draw
// read. The buffer is unlocked before it is returned, because a locked buffer fails draws.
std::shared_ptr<VertexBuffer> PointBuffer(Device& device, std::uint32_t count) {
  auto vb = device.CreateVertexBuffer(count * sizeof(PointVertex),
                                      Usage::Dynamic | Usage::Points | Usage::WriteOnly, 0x142,
                                      Pool::Default);
  void* data = nullptr;
  // The loop writes all count vertices through this pointer, so a lock with offset and size zero
  // must map the whole buffer.
  EXPECT_TRUE(vb->Lock(0, 0, &data, Lock::Discard));
  auto* points = static_cast<PointVertex*>(data);
  for (std::uint32_t i = 0; i < count; ++i) points[i] = {float(i), 0, 0, 0xFF000000u | i, 0, 0};
  vb->Unlock();
  return vb;
}

// DrawPrimitiveUP copies the caller's vertices into the record. The record also keeps the
// primitive type and count, the user-memory flag, the FVF and the textures bound at draw time.
TEST_F(DeviceTest, ADrawFromUserMemoryIsRecordedWithItsVerticesAndTextures) {
  auto texture = dev().CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed);
  dev().BeginScene();
  dev().SetTexture(0, texture);
  dev().SetFVF(0x144);
  auto quad = Quad(9.5f, 19.5f, 0xFF112233u);
  ASSERT_TRUE(dev().DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad.data(), 28));

  auto draws = dev().Record().Draws();
  ASSERT_EQ(draws.size(), 1u);
  const DrawRecord& d = draws[0];
  EXPECT_EQ(d.type, PrimitiveType::TriangleFan);
  EXPECT_EQ(d.primitiveCount, 2u);
  EXPECT_TRUE(d.userMemory);
  EXPECT_EQ(d.fvf, 0x144u);
  EXPECT_EQ(d.VertexCount(), 4u);
  // Offsets 0 and 4 are x and y of vertex 0, the 9.5 and 19.5 passed to Quad.
  EXPECT_EQ(d.Read<float>(0, 0), 9.5f);
  EXPECT_EQ(d.Read<float>(0, 4), 19.5f);
  EXPECT_EQ(d.Read<std::uint32_t>(2, 16), 0xFF112233u);
  EXPECT_EQ(d.Read<float>(2, 20), 1.0f);
  // Only stage 0 had a texture set, so stage 1 records null.
  EXPECT_EQ(d.textures[0], texture);
  EXPECT_EQ(d.textures[1], nullptr);
}

TEST_F(DeviceTest, StatesPersistAcrossDrawsUntilChanged) {
  dev().BeginScene();
  dev().SetFVF(0x144);
  dev().SetRenderState(RenderState::AlphaBlendEnable, kTrue);
  dev().SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
  dev().SetSamplerState(0, SamplerState::MinFilter, TextureFilter::Linear);
  dev().SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  auto quad = Quad(0, 0, 0xFFFFFFFFu);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(dev().DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad.data(), 28));
  }
  // Three draws must not reset any state; DestBlend was never set and still reads its default of
  // Zero.
  EXPECT_EQ(dev().GetRenderState(RenderState::AlphaBlendEnable), kTrue);
  EXPECT_EQ(dev().GetRenderState(RenderState::SrcBlend), Blend::SrcAlpha);
  EXPECT_EQ(dev().GetRenderState(RenderState::DestBlend), Blend::Zero);
  EXPECT_EQ(dev().GetSamplerState(0, SamplerState::MinFilter), TextureFilter::Linear);
  EXPECT_EQ(dev().GetTextureStageState(0, TextureStageState::ColorOp), TextureOp::SelectArg1);
  EXPECT_EQ(dev().GetFVF(), 0x144u);
  // The record keeps one SrcBlend value per SetRenderState call, not one per draw, so three draws
  // leave a single entry.
  EXPECT_EQ(dev().Record().RenderStateValues(RenderState::SrcBlend),
            std::vector<std::uint32_t>{Blend::SrcAlpha});
}

TEST_F(DeviceTest, DrawsOutsideASceneOrWithoutAVertexLayoutDrawNothing) {
  auto quad = Quad(0, 0, 0);
  dev().SetFVF(0x144);
  // Fails because BeginScene has not been called yet, even though an FVF is set.
  EXPECT_FALSE(dev().DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad.data(), 28));
  dev().BeginScene();
  // Clearing the declaration also drops the FVF set earlier, so the next draw has no vertex layout
  // and fails.
  dev().SetVertexDeclaration(nullptr);
  EXPECT_FALSE(dev().DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad.data(), 28));
  EXPECT_FALSE(dev().DrawPrimitive(PrimitiveType::PointList, 0, 1)) << "no stream bound";
  // Neither refused draw may leave a record.
  EXPECT_TRUE(dev().Record().Draws().empty());
}

TEST_F(DeviceTest, DrawPrimitiveRecordsTheBatchItDrawsFromTheStream) {
  auto vb = PointBuffer(dev(), 2048);
  dev().BeginScene();
  dev().SetFVF(0x142);
  dev().SetStreamSource(0, vb, 0, 24);
  // Start vertex 512 and 512 points. The record keeps firstVertex and copies only the drawn range,
  // so draw vertex 0 is buffer vertex 512 (x = 512) and draw vertex 511 is buffer vertex 1023.
  ASSERT_TRUE(dev().DrawPrimitive(PrimitiveType::PointList, 512, 512));
  auto d = dev().Record().Draws().at(0);
  EXPECT_EQ(d.firstVertex, 512u);
  EXPECT_EQ(d.VertexCount(), 512u);
  EXPECT_EQ(d.Read<float>(0, 0), 512.0f);
  EXPECT_EQ(d.Read<std::uint32_t>(511, 12), 0xFF000000u | 1023u);
  // 1537 + 512 = 2049 vertices, one more than the 2048 in the buffer.
  EXPECT_FALSE(dev().DrawPrimitive(PrimitiveType::PointList, 1537, 512)) << "past the end";
}

TEST_F(DeviceTest, UserMemoryDrawsUnbindStreamZero) {
  auto vb = PointBuffer(dev(), 4);
  dev().BeginScene();
  dev().SetStreamSource(0, vb, 0, 24);
  dev().SetFVF(0x144);
  auto quad = Quad(0, 0, 0);
  // A user-memory draw takes over stream 0, so the buffer bound before it is unbound from the
  // device state.
  dev().DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad.data(), 28);
  EXPECT_EQ(dev().State().streams[0].buffer, nullptr);
}

TEST_F(DeviceTest, IndexedDrawsCheckTheirIndicesAgainstTheVerticesTheyName) {
  auto vb = PointBuffer(dev(), 8);
  // Six 16-bit indices (12 bytes) forming two triangles; 7 is the largest index.
  auto ib = dev().CreateIndexBuffer(6 * 2, Usage::WriteOnly, Pool::Managed);
  void* data = nullptr;
  ASSERT_TRUE(ib->Lock(0, 0, &data));
  const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 7};
  std::memcpy(data, indices, sizeof indices);
  ib->Unlock();
  dev().BeginScene();
  dev().SetFVF(0x142);
  dev().SetStreamSource(0, vb, 0, 24);
  dev().SetIndices(ib);
  // Base vertex 0, eight vertices named, start index 0, two triangles. The refusals below show
  // that each index plus the base vertex must fall inside both the named count and the 8-vertex
  // buffer.
  ASSERT_TRUE(dev().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 8, 0, 2));
  EXPECT_FALSE(dev().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 7, 0, 2))
      << "index 7 is outside the 7 vertices named";
  // With base vertex 1, index 7 reaches buffer vertex 8, one past the eight the buffer holds.
  EXPECT_FALSE(dev().DrawIndexedPrimitive(PrimitiveType::TriangleList, 1, 0, 8, 0, 2))
      << "base vertex 1 reaches past the buffer";
  // Start index 3 plus two triangles' six indices needs nine indices, but the buffer holds six.
  EXPECT_FALSE(dev().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 8, 3, 2))
      << "indices past the index buffer";
  auto draws = dev().Record().Draws();
  ASSERT_EQ(draws.size(), 1u);
  // Only the passing draw is recorded, with its indices copied out of the index buffer.
  EXPECT_EQ(draws[0].indices, std::vector<std::uint16_t>(indices, indices + 6));
  EXPECT_EQ(draws[0].VertexCount(), 8u);
}

// A long list of indices 0..7 with one index 8 (past the 8 vertices) at a
// chosen place: each draw of a run that holds the stray index fails, each
// other run draws, wherever the run starts and ends in the buffer, and a
// rewrite of the buffer moves what fails with the stray index.
TEST_F(DeviceTest, AStrayIndexFailsEveryDrawWhoseRunHoldsIt) {
  // 999 indices, a whole number of triangles (333).
  constexpr std::uint32_t kIndices = 3 * 333;
  auto vb = PointBuffer(dev(), 8);
  auto ib = dev().CreateIndexBuffer(kIndices * 2, Usage::WriteOnly, Pool::Managed);
  // Rewrites the whole index buffer as 0..7 repeating, then puts the single out-of-range index 8
  // at strayAt. The same buffer is refilled for each stray, so every draw must be judged on the
  // buffer's current contents.
  const auto fill = [&](std::uint32_t strayAt) {
    void* data = nullptr;
    ASSERT_TRUE(ib->Lock(0, 0, &data));
    auto* indices = static_cast<std::uint16_t*>(data);
    for (std::uint32_t i = 0; i < kIndices; ++i) indices[i] = std::uint16_t(i % 8);
    indices[strayAt] = 8;
    ib->Unlock();
  };
  dev().BeginScene();
  dev().SetFVF(0x142);
  dev().SetStreamSource(0, vb, 0, 24);
  dev().SetIndices(ib);
  // Strays at the first and last index and beside run edges. For example, 500 is the last index of
  // run {498, 1} and the index just before run {501, 4}.
  const std::uint32_t strays[] = {0, 17, 500, 512, kIndices - 1};
  // Runs of whole triangles: first index, triangle count.
  const std::pair<std::uint32_t, std::uint32_t> runs[] = {
      {0, 1}, {0, kIndices / 3}, {3, 6}, {15, 1}, {480, 40}, {498, 1}, {501, 4}, {kIndices - 3, 1}};
  for (std::uint32_t stray : strays) {
    fill(stray);
    for (const auto& [start, triangles] : runs) {
      // A run covers indices start to start + 3 × triangles − 1. For example, run {501, 4} covers
      // 501..512, so it fails for the stray at 512 and draws for the stray at 500.
      const bool holds = stray >= start && stray < start + 3 * triangles;
      EXPECT_EQ(dev().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 8, start, triangles),
                !holds)
          << "stray index at " << stray << ", run from " << start << " of " << triangles;
    }
  }
}

TEST_F(DeviceTest, ADrawFailsWhileItsBufferIsLocked) {
  auto vb = PointBuffer(dev(), 4);
  void* data = nullptr;
  // A plain lock is held over the draw; the same draw succeeds once the buffer is unlocked.
  ASSERT_TRUE(vb->Lock(0, 0, &data));
  dev().BeginScene();
  dev().SetFVF(0x142);
  dev().SetStreamSource(0, vb, 0, 24);
  EXPECT_FALSE(dev().DrawPrimitive(PrimitiveType::PointList, 0, 4));
  vb->Unlock();
  EXPECT_TRUE(dev().DrawPrimitive(PrimitiveType::PointList, 0, 4));
}

TEST(VertexFormat, StridesFollowTheFlexibleFormatBits) {
  const std::pair<std::uint32_t, std::uint32_t> table[] = {
      {0x142, 24},                         // XYZ | DIFFUSE | TEX1: particle points
      {0x144, 28},                         // XYZRHW | DIFFUSE | TEX1: screen quads
      {0x112, 32},                         // XYZ | NORMAL | TEX1
      {0x213, 40},                         // XYZ | NORMAL | TEX2 with the reserved bit
      {0x012, 24},                         // XYZ | NORMAL
      {0x002, 12},           {0x0C2, 20},  // XYZ | DIFFUSE | SPECULAR
      {0x022, 16},                         // XYZ | PSIZE
      {0x4002, 16},                        // XYZW
      {0x00A | 0x1000, 24},                // XYZB3 with UBYTE4 indices: 12 + 8 weights + 4 indices
      {0x102 | 0x10000, 24},               // one 3-float texture coordinate set
  };
  // Each stride is the byte sum of the fields the format's bits select. For example, 0x144 is a
  // 16-byte pre-transformed position, a 4-byte colour and two texture floats: 28 bytes.
  for (const auto& [fvf, stride] : table) EXPECT_EQ(FvfStride(fvf), stride) << std::hex << fvf;
}

TEST(VertexFormat, ElementsOfAFormatCarryTheirSemantics) {
  // Elements come in stream order with offsets that accumulate: four position floats at 0, colour
  // at 16, texture coordinates at 20.
  auto elements = FvfElements(0x144);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0], (VertexElement{0, 0, DeclType::Float4, DeclUsage::PositionT, 0}));
  EXPECT_EQ(elements[1], (VertexElement{0, 16, DeclType::D3dColor, DeclUsage::Color, 0}));
  EXPECT_EQ(elements[2], (VertexElement{0, 20, DeclType::Float2, DeclUsage::TexCoord, 0}));
}

TEST(VertexFormat, DeclarationsRefuseOverlapsAndReportTheirSize) {
  std::vector<VertexElement> mesh = {
      {0, 0, DeclType::Float3, DeclUsage::Position, 0},
      {0, 12, DeclType::Float3, DeclUsage::Normal, 0},
      {0, 24, DeclType::Float2, DeclUsage::TexCoord, 0},
      {0, 32, DeclType::Float2, DeclUsage::TexCoord, 1},
      {0, 40, DeclType::Float3, DeclUsage::Tangent, 0},
  };
  // Five non-overlapping elements on stream 0; the stream size is the end of the last one, 40 + 12
  // = 52.
  auto decl = VertexDeclaration::Create(mesh);
  ASSERT_TRUE(decl);
  EXPECT_EQ(decl->StreamSize(0), 52u);
  ASSERT_TRUE(decl->Find(DeclUsage::TexCoord, 1));
  EXPECT_EQ(decl->Find(DeclUsage::TexCoord, 1)->offset, 32u);
  EXPECT_EQ(decl->Find(DeclUsage::Binormal, 0), nullptr);
  // Starts at 48, inside the tangent's bytes 40..51, so this declaration overlaps and is refused.
  mesh.push_back({0, 48, DeclType::Float2, DeclUsage::Binormal, 0});
  EXPECT_FALSE(VertexDeclaration::Create(mesh));
  // An empty element list is refused as well.
  EXPECT_FALSE(VertexDeclaration::Create({}));
}

TEST_F(DeviceTest, ASphereFacesOutwardAndDrawsItsSubset) {
  // Two pole vertices plus nine rings of ten give 92 vertices, and the face count is 2 × 10 × 9 =
  // 180.
  auto sphere = CreateSphere(device_, 2.0f, 10, 10);
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->VertexCount(), 2u + 9 * 10);
  EXPECT_EQ(sphere->FaceCount(), 2u * 10 * 9);
  std::vector<std::uint8_t> vbytes, ibytes;
  ASSERT_TRUE(sphere->Vertices()->CopyOut(0, sphere->Vertices()->Length(), vbytes));
  ASSERT_TRUE(sphere->Indices()->CopyOut(0, sphere->Indices()->Length(), ibytes));
  auto position = [&](std::uint16_t i) {
    Vec3 p;
    // Vertices are 24 bytes, position then normal as the Xyz | Normal FVF lays them out; only the
    // first 12 bytes, the position, are read.
    std::memcpy(&p, vbytes.data() + std::size_t(i) * 24, 12);
    return p;
  };
  for (std::size_t f = 0; f < sphere->FaceCount(); ++f) {
    std::uint16_t idx[3];
    // Indices are 16-bit and three per face, so face f starts at byte 6f.
    std::memcpy(idx, ibytes.data() + f * 6, 6);
    Vec3 a = position(idx[0]), b = position(idx[1]), c = position(idx[2]);
    // Every vertex lies on the radius-2 sphere.
    EXPECT_NEAR(Vec3LengthOf(a), 2.0f, 1e-4f);
    // Clockwise front faces: (b - a) x (c - a) points away from the centre.
    EXPECT_GT(Vec3Dot(Vec3Cross(b - a, c - a), a + b + c), 0.0f) << "face " << f;
  }
  dev().BeginScene();
  // The mesh has exactly one subset, 0; drawing subset 1 fails.
  EXPECT_TRUE(sphere->DrawSubset(0));
  EXPECT_FALSE(sphere->DrawSubset(1));
  auto d = dev().Record().Draws().at(0);
  EXPECT_TRUE(d.indexed);
  EXPECT_EQ(d.fvf, std::uint32_t(Fvf::Xyz | Fvf::Normal));
  EXPECT_EQ(d.primitiveCount, sphere->FaceCount());
  // A zero radius and a first division count of 2 are both refused.
  EXPECT_FALSE(CreateSphere(device_, 0.0f, 10, 10));
  EXPECT_FALSE(CreateSphere(device_, 1.0f, 2, 10));
}

}  // namespace
}  // namespace plat::test
