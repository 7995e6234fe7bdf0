/*
 * Turns each path cell of the terrain grid into a Node, then stamps every node into one vertex
 * buffer through the shared six-vertex square m_template. BuildPiece rewrites the template's UVs
 * and heights for a node, and FillVertexBuffer copies it out shifted by the node's position. The
 * template is shared state: BuildGeometry and the preview Draw both overwrite it, so GetTemplate
 * returns whichever piece was built last. DrawShadow draws the filled buffer with the shadow
 * effect, while Draw sends one preview square from memory. Saved node blocks are only read past;
 * the nodes come back from the grid.
 */
#include "world/CPorvikRoad.h"

#include <cstring>

#include "engine/core/Globals.h"
#include "engine/core/SceneStream.h"
#include "engine/render/EffectPasses.h"
#include "engine/render/LightHelpers.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Effect.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/math/Math.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/render/ShadowedScene.h"
#include "world/render/WorldTexture.h"

namespace {

using plat::RenderState;

// The flexible vertex format the buffer is created with (position, normal,
// two coordinate pairs).
constexpr uint32_t kRoadFvf = 531;
// Alpha below this is cut: the atlas tiles' ragged edges.
constexpr uint32_t kAlphaReference = 160;
// ShapeOf yields 0 to 10, one per entry of kShapeTiles; TileOf maps any other value to shape 0's
// tile.
constexpr int kShapeCount = 11;
// Second path style: four columns on; littered: four rows down.
constexpr int32_t kVariantStep = 4;
// Used both as the material's specular power and as the preview effect's mPower.
constexpr float kPreviewPower = 30.0f;
constexpr plat::Vec4 kPreviewLightColour{1.0f, 0.99f, 0.95f, 1.0f};
constexpr plat::Vec4 kPreviewLightAmbient{1.0f, 1.0f, 1.0f, 1.0f};
// Fallback light direction, straight down, used when light 0 gives none.
constexpr plat::Vec4 kDownward{0.0f, -1.0f, 0.0f, 0.0f};

// Corner offsets of the template square, in template order.
constexpr float kCornerX[CPorvikRoad::kVerticesPerNode] = {-1, 1, -1, 1, 1, -1};
// Corners 0-2 and 3-5 form two triangles sharing the diagonal from (+1, +1) to (-1, -1); corner 3
// repeats corner 1.
constexpr float kCornerZ[CPorvikRoad::kVerticesPerNode] = {1, 1, -1, 1, -1, -1};
// Which tile edge each corner takes: 0 left/top, 1 right/bottom.
constexpr int kCornerU[CPorvikRoad::kVerticesPerNode] = {0, 1, 0, 1, 1, 0};
// U follows x (-1 gives 0, +1 gives 1) while V runs against z, so the tile's top edge lies along
// +z.
constexpr int kCornerV[CPorvikRoad::kVerticesPerNode] = {0, 0, 1, 0, 1, 1};

// Column and row of each shape's tile in the atlas's top-left four by four block, indexed by
// shape: shape 6, with all four neighbours paths, is column 2, row 0.
constexpr CPorvikRoad::Tile kShapeTiles[kShapeCount] = {{1, 0}, {3, 0}, {0, 1}, {0, 0}, {1, 1}, {2, 1},
                                                         {2, 0}, {3, 1}, {1, 2}, {2, 2}, {0, 2}};

plat::Vec4 Colour4(const plat::Color& c) { return {c.r, c.g, c.b, c.a}; }

plat::Matrix Inverse(const plat::Matrix& m) {
  plat::Matrix out = plat::IdentityMatrix();
  plat::MatrixInverse(&out, nullptr, m);
  return out;
}

// The device's view transform, overwritten by the global camera's view when a camera exists.
plat::Matrix ViewMatrix(const plat::Device& device) {
  plat::Matrix view = device.GetTransform(plat::TransformType::View);
  if (g_camera) g_camera->GetViewMatrix(&view);
  return view;
}

// Light 0's direction as a vector with w = 0; straight down when it can't be read.
plat::Vec4 PreviewLightDirection() {
  plat::Vec3 direction;
  if (!GetLightDirection(&direction, 0)) return kDownward;
  return {direction.x, direction.y, direction.z, 0.0f};
}

// Reference and comparison are set either way; only the test and culling change. With the cut-out
// on, culling is off so the flat pieces show from either side; off sets counter-clockwise culling.
void SetCutOut(plat::Device& device, bool on) {
  device.SetRenderState(RenderState::AlphaTestEnable, on ? plat::kTrue : plat::kFalse);
  device.SetRenderState(RenderState::AlphaRef, kAlphaReference);
  device.SetRenderState(RenderState::AlphaFunc, plat::Compare::GreaterEqual);
  device.SetRenderState(RenderState::CullMode, on ? plat::Cull::None : plat::Cull::Ccw);
}

}  // namespace

CPorvikRoad::CPorvikRoad(const CHeightMapHandlerClass& terrain, const std::string& baseFolder)
    : m_terrain(terrain) {
  const std::string folder = baseFolder + kTextureFolder;
  m_atlas = LoadWorldTexture(folder, kAtlasFile);
  m_second = LoadWorldTexture(folder, kSecondFile);
  plat::ImageInfo info;
  // The tile size is measured on the removal image and used for atlas UVs too. A 512-wide image
  // gives eighth 64 and m_tileWidth 0.125; a 512 by 256 image gives a tile height of 0.25. An
  // image without size keeps the defaults of one eighth.
  m_removal = LoadWorldTexture(folder, kRemovalFile, {}, &info);
  if (info.width > 0 && info.height > 0) {
    const int32_t eighth = info.width / kAtlasTiles;
    m_tileWidth = float(eighth) / float(info.width);
    m_tileHeight = float(eighth) / float(info.height);
  }
  // Without a device the declaration stays null.
  if (plat::Device* device = CurrentDevice()) {
    m_declaration = device->CreateVertexDeclaration(MeshVertexElements());
  }
  // Only its diffuse and specular colours are read later, as the preview's mDiffuse and mSpecular.
  m_material = ZOdevuvDevice::FillMaterial(1, 1, 1, 1, 1, 1, 1, 1, 0.1f, 0.1f, 0.1f, 1, 0, 0, 0, 1, kPreviewPower);
  // Must come after the tile size is known, since BuildPiece reads m_tileWidth and m_tileHeight.
  BuildTemplate();
}

CPorvikRoad::~CPorvikRoad() = default;

// Sets the square's fixed x and z offsets (±kHalfSide) and upward normals, then fills UVs through
// BuildPiece with a default node (shape 0, variant 0, heights 0). Tangents are computed from that
// first piece.
void CPorvikRoad::BuildTemplate() {
  for (int k = 0; k < kVerticesPerNode; ++k) {
    MeshVertex& v = m_template[size_t(k)];
    v.position = {kCornerX[k] * kHalfSide, 0.0f, kCornerZ[k] * kHalfSide};
    v.normal = {0.0f, 1.0f, 0.0f};
  }
  BuildPiece(Node{});
  ComputeTangents(kVerticesPerNode, m_template.data());
}

// Each neighbour sets one bit and the table maps the four bits to a shape. Example: left and down
// paths give 8 | 1 = 9, shape 5. A lone left or right neighbour, both sideways ones, or none give
// shape 0; only up, only down, or both give 1.
int32_t CPorvikRoad::ShapeOf(bool left, bool right, bool up, bool down) {
  // Indexed by L R U D as four bits, L the highest.
  static constexpr int32_t kShapes[16] = {
      0,  // 0000
      1,  // 000D
      1,  // 00U0
      1,  // 00UD
      0,  // 0R00
      3,  // 0R0D
      2,  // 0RU0
      10, // 0RUD
      0,  // L000
      5,  // L00D
      4,  // L0U0
      9,  // L0UD
      0,  // LR00
      8,  // LR0D
      7,  // LRU0
      6,  // LRUD
  };
  return kShapes[(left ? 8 : 0) | (right ? 4 : 0) | (up ? 2 : 0) | (down ? 1 : 0)];
}

// Litter 0 or 1 gives 0 for the kTypePath style and 1 for any other type; litter 2 or 3 gives 2 or
// 3 likewise; litter above 3 gives 0 whatever the type.
int32_t CPorvikRoad::VariantOf(uint16_t litter, uint16_t type) {
  const bool firstStyle = type == CLandscapeCell::kTypePath;
  switch (litter) {
    case 0:
    case 1: return firstStyle ? 0 : 1;
    case 2:
    case 3: return firstStyle ? 2 : 3;
    default: return 0;
  }
}

// Example: shape 6 with variant 3 starts at column 2, row 0 and moves to column 6, row 4. Variant
// 1 moves only the column, 2 only the row, 0 neither.
CPorvikRoad::Tile CPorvikRoad::TileOf(int32_t shape, int32_t variant) {
  Tile tile = shape >= 0 && shape < kShapeCount ? kShapeTiles[shape] : kShapeTiles[0];
  if (variant == 1 || variant == 3) tile.column += kVariantStep;
  if (variant == 2 || variant == 3) tile.row += kVariantStep;
  return tile;
}

// Each of the six corner heights is the terrain's height at that corner plus kLift, so a node
// follows slopes corner by corner; corners 1 and 3 sample the same point.
void CPorvikRoad::SampleQuadHeights(float x, float y, float z, Node& node) const {
  node.position = {x, y, z};
  node.shape = 0;
  node.variant = 0;
  for (int k = 0; k < kVerticesPerNode; ++k) {
    const plat::Vec3 corner{x + kCornerX[k] * kHalfSide, y, z + kCornerZ[k] * kHalfSide};
    node.heights[size_t(k)] = m_terrain.GetHeight(corner) + kLift;
  }
}

// Left and right are i - 1 and i + 1; up is j + 1 and down j - 1. Layer 1 of the cell is taken as
// its litter.
CPorvikRoad::Node CPorvikRoad::NodeOfCell(const CLandscapeCell& cell, int32_t i, int32_t j) const {
  const plat::Vec3 centre = cell.GetPosition();
  Node node;
  SampleQuadHeights(centre.x, centre.y, centre.z, node);
  node.variant = VariantOf(cell.GetLayer(1), cell.GetType());
  node.shape = ShapeOf(m_terrain.IsPathCell(i - 1, j), m_terrain.IsPathCell(i + 1, j), m_terrain.IsPathCell(i, j + 1),
                       m_terrain.IsPathCell(i, j - 1));
  return node;
}

// Only UVs and heights change; x and z stay at the ±kHalfSide offsets. Example: column 2 with a
// tile width of 0.125 puts u at 0.25 on left corners and 0.375 on right ones. m_tile keeps the
// tile of the last piece built.
void CPorvikRoad::BuildPiece(const Node& node) {
  m_tile = TileOf(node.shape, node.variant);
  for (int k = 0; k < kVerticesPerNode; ++k) {
    MeshVertex& v = m_template[size_t(k)];
    v.u = float(m_tile.column + kCornerU[k]) * m_tileWidth;
    v.v = float(m_tile.row + kCornerV[k]) * m_tileHeight;
    v.position.y = node.heights[size_t(k)];
  }
}

// Nodes and counts are rebuilt even without a device, so GetNodes and GetVertexCount describe the
// grid whether or not a buffer exists. Each node gives six vertices and two triangles: 10 path
// cells give 60 vertices and 20 triangles. The old buffer is dropped before the early return, so
// DrawShadow never draws stale nodes.
void CPorvikRoad::BuildGeometry() {
  m_nodes.clear();
  m_terrain.ForEachPathCell(
      [&](int32_t i, int32_t j, const CLandscapeCell& cell) { m_nodes.push_back(NodeOfCell(cell, i, j)); });
  m_vertexCount = int32_t(m_nodes.size()) * kVerticesPerNode;
  m_triangleCount = m_vertexCount / 3;
  m_vertexBuffer.reset();
  plat::Device* device = CurrentDevice();
  if (!device || m_nodes.empty()) return;
  // Sized for every node's six vertices at kMeshVertexStride bytes each.
  m_vertexBuffer = device->CreateVertexBuffer(uint32_t(m_vertexCount) * kMeshVertexStride, plat::Usage::WriteOnly,
                                              kRoadFvf, plat::Pool::Default);
  if (m_vertexBuffer) FillVertexBuffer();
}

// A buffer that cannot be locked is dropped: a half-filled one would draw
// whatever it held before.
void CPorvikRoad::FillVertexBuffer() {
  void* data = nullptr;
  if (!m_vertexBuffer->Lock(0, 0, &data) || !data) {
    m_vertexBuffer.reset();
    return;
  }
  auto* out = static_cast<MeshVertex*>(data);
  // Each node first rewrites the template, then its six corners are copied out shifted by the
  // node's position, so after the loop m_template holds the last node's piece.
  for (const Node& node : m_nodes) {
    BuildPiece(node);
    for (const MeshVertex& corner : m_template) {
      MeshVertex v = corner;
      v.position = v.position + node.position;
      *out++ = v;
    }
  }
  m_vertexBuffer->Unlock();
}

// SkipNodes must read these fields in this same order and size to stay in step.
void CPorvikRoad::SaveNodes(SceneStream& stream) const {
  stream.WriteInt32(int32_t(m_nodes.size()));
  for (const Node& node : m_nodes) {
    stream.WriteVec3(node.position);
    stream.WriteInt32(node.shape);
    for (float height : node.heights) stream.WriteFloat(height);
  }
}

bool CPorvikRoad::SkipNodes(SceneStream& stream) {
  const int32_t count = stream.ReadCount(kMaxStoredNodes);
  // Stops as soon as the stream goes bad, so a damaged count doesn't keep it reading.
  for (int32_t n = 0; n < count && stream.Good(); ++n) {
    stream.ReadVec3();
    stream.ReadInt32();
    for (int k = 0; k < kVerticesPerNode; ++k) stream.ReadFloat();
  }
  return stream.Good();
}

bool CPorvikRoad::LoadNodes(SceneStream& stream) {
  // Geometry is rebuilt from the grid even when the read failed; only the result reports the
  // failure.
  const bool read = SkipNodes(stream);
  BuildGeometry();
  return read;
}

// Nothing is drawn until BuildGeometry has made a buffer; the device's current world transform is
// used as it stands.
void CPorvikRoad::DrawShadow() {
  plat::Device* device = CurrentDevice();
  std::shared_ptr<plat::Effect> effect = g_device ? g_device->GetEffect("Default_shadow") : nullptr;
  if (!device || !effect || !m_vertexBuffer) return;
  const plat::Matrix world = device->GetTransform(plat::TransformType::World);
  const plat::Matrix view = ViewMatrix(*device);
  const plat::Matrix projection = device->GetTransform(plat::TransformType::Projection);
  device->SetVertexDeclaration(m_declaration);
  effect->SetTexture("g_txScene", m_atlas);
  SetShadowedSceneParameters(*effect, world, view, projection);
  effect->SetTechnique("RenderSceneTransparency");
  // The cut-out wraps the passes and is turned off right after, so later drawing gets alpha test
  // off and counter-clockwise culling.
  SetCutOut(*device, true);
  RunEffectPasses(*effect, [&] {
    device->SetStreamSource(0, m_vertexBuffer, 0, kMeshVertexStride);
    device->DrawPrimitive(plat::PrimitiveType::TriangleList, 0, uint32_t(m_triangleCount));
  });
  SetCutOut(*device, false);
}

// The piece is always shape 6, the tile for all four neighbours being paths.
void CPorvikRoad::Draw(float x, float y, float z, int32_t variant, bool removing) {
  plat::Device* device = CurrentDevice();
  std::shared_ptr<plat::Effect> effect = g_device ? g_device->GetEffect("Default") : nullptr;
  if (!device || !effect) return;
  Node node;
  SampleQuadHeights(x, y + kPreviewLift, z, node);
  node.shape = 6;
  node.variant = variant;
  // This overwrites the shared template, so GetTemplate shows the preview piece until the next
  // build.
  BuildPiece(node);
  // The world offset goes on a copy: BuildPiece never resets x and z, so offsetting m_template
  // itself would shift every later piece.
  std::array<MeshVertex, kVerticesPerNode> quad = m_template;
  for (MeshVertex& v : quad) v.position = v.position + plat::Vec3{x, 0.0f, z};

  // Restored at the end, so the caller's world transform survives the identity set below.
  const plat::Matrix kept = device->GetTransform(plat::TransformType::World);
  const plat::Matrix world = plat::IdentityMatrix();
  const plat::Matrix view = ViewMatrix(*device);
  const plat::Matrix projection = device->GetTransform(plat::TransformType::Projection);
  device->SetTransform(plat::TransformType::World, world);
  plat::Matrix inverseTranspose;
  // With an identity world this is identity too.
  plat::MatrixTranspose(&inverseTranspose, Inverse(world));
  effect->SetTexture("Dtex", removing ? m_removal : m_atlas);
  effect->SetVector("mDiffuse", Colour4(m_material.diffuse));
  effect->SetVector("mSpecular", Colour4(m_material.specular));
  effect->SetFloat("mPower", kPreviewPower);
  effect->SetMatrix("worldViewProj", world * view * projection);
  effect->SetMatrix("world", world);
  effect->SetMatrix("worldInverseTranspose", inverseTranspose);
  effect->SetMatrix("viewInverse", Inverse(view));
  effect->SetVector("lightDir", PreviewLightDirection());
  effect->SetVector("lightColor", kPreviewLightColour);
  effect->SetVector("lightAmbient", kPreviewLightAmbient);
  effect->SetTechnique("textured");
  // Source-alpha blending lets the tile's soft edges fade; only the enable flag is reset
  // afterwards, and the blend factors stay set.
  device->SetRenderState(RenderState::AlphaBlendEnable, plat::kTrue);
  device->SetRenderState(RenderState::SrcBlend, plat::Blend::SrcAlpha);
  device->SetRenderState(RenderState::DestBlend, plat::Blend::InvSrcAlpha);
  SetCutOut(*device, true);
  device->SetVertexDeclaration(m_declaration);
  RunEffectPasses(*effect, [&] {
    // Two triangles from the copy's six vertices in client memory; the vertex buffer is not used,
    // so the preview draws even with no path cells.
    device->DrawPrimitiveUP(plat::PrimitiveType::TriangleList, 2, quad.data(), kMeshVertexStride);
  });
  device->SetRenderState(RenderState::AlphaBlendEnable, plat::kFalse);
  SetCutOut(*device, false);
  device->SetTransform(plat::TransformType::World, kept);
}

// Counts are zeroed with the nodes so the getters match the empty state; the template, tile size
// and material are kept.
void CPorvikRoad::Release() {
  m_atlas.reset();
  m_second.reset();
  m_removal.reset();
  m_declaration.reset();
  m_vertexBuffer.reset();
  m_nodes.clear();
  m_vertexCount = 0;
  m_triangleCount = 0;
}
