// Drawing the land: the base-map model through the "Landscape" effect, its
// five tiled layers blended by four alpha maps (packed into the channels of
// one texture), lit by light 0 and shaded by the shadow map; each group of
// triangles with the same masks above zero is drawn leaving the other
// layers out.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Globals.h"
#include "engine/render/BoxCorners.h"
#include "engine/render/EffectPasses.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvFrustum.h"
#include "engine/render/ZOdevuvGameObject.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/ZOdevuvSubMesh.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Effect.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/math/Math.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/render/AlphaMapPack.h"
#include "world/render/ShadowedScene.h"
#include "world/render/WorldTexture.h"

namespace {

using plat::Matrix;

// These paths are relative to the base folder passed to LoadWorldTexture, and entry n becomes
// layer n.
constexpr const char* kLayerFiles[CHeightMapHandlerClass::kLayerCount] = {
    "\\images\\layer\\Layer_0.DDS", "\\images\\layer\\Layer_1.DDS", "\\images\\layer\\Layer_2.DDS",
    "\\images\\layer\\Layer_3.DDS", "\\images\\layer\\Layer_4.DDS"};
// In the order of the effect's masks 1 to 4.
constexpr const char* kAlphaMapFiles[CHeightMapHandlerClass::kAlphaMapCount] = {
    "\\images\\layer\\apm0.dds", "\\images\\layer\\apm1.dds", "\\images\\layer\\apm2.dds",
    "\\images\\layer\\road_apm2.dds"};
// These are the effect's parameter names for layer n, and each array keeps the same layer order.
constexpr const char* kTilingNames[CHeightMapHandlerClass::kLayerCount] = {"Tilling01", "Tilling02", "Tilling03",
                                                                          "Tilling04", "Tilling05"};
constexpr const char* kOffsetNames[CHeightMapHandlerClass::kLayerCount] = {"Offset01", "Offset02", "Offset03",
                                                                          "Offset04", "Offset05"};
constexpr const char* kLayerNames[CHeightMapHandlerClass::kLayerCount] = {"layer_0_tex", "layer_1_tex", "layer_2_tex",
                                                                         "layer_3_tex", "layer_4_tex"};
constexpr const char* kMasksName = "masks_tex";
static_assert(CHeightMapHandlerClass::kAlphaMapCount == kPackedAlphaMaps);
// Object rotations are stored in degrees, and ObjectWorld converts them with this factor.
constexpr float kDegreesToRadians = 0.01745329238474369f;
// Draws every layer; RenderGroundN draws the layers of the masks in N's bits.
constexpr const char* kAllLayersTechnique = "RenderScene";
// A group's masks value, one bit per alpha map, indexes this array directly, so masks 5 selects
// "RenderGround5".
constexpr const char* kGroundTechniques[] = {
    "RenderGround0", "RenderGround1", "RenderGround2",  "RenderGround3",  "RenderGround4",  "RenderGround5",
    "RenderGround6", "RenderGround7", "RenderGround8",  "RenderGround9",  "RenderGround10", "RenderGround11",
    "RenderGround12", "RenderGround13", "RenderGround14", "RenderGround15"};
static_assert(std::size(kGroundTechniques) == 1u << CHeightMapHandlerClass::kAlphaMapCount);

void SetPair(plat::Effect& effect, const char* name, float a, float b) {
  const float values[2] = {a, b};
  // The two floats go to the effect as one array parameter of two elements.
  effect.SetFloatArray(name, values, 2);
}

// The object's own matrix on the kept world, turned by its three angles:
// Rz x Ry x Rx x own x kept.
Matrix ObjectWorld(const ZOdevuv3DObject& object, const Matrix& kept) {
  Matrix rx, ry, rz;
  plat::MatrixRotationX(&rx, object.rotation.x * kDegreesToRadians);
  plat::MatrixRotationY(&ry, object.rotation.y * kDegreesToRadians);
  plat::MatrixRotationZ(&rz, object.rotation.z * kDegreesToRadians);
  return rz * ry * rx * object.worldMatrix * kept;
}

// Every pass of the technique (of all layers when the file has no such
// technique) around the draw.
template <class Draw>
void DrawPasses(plat::Effect& effect, const char* technique, Draw&& draw) {
  // If the effect lacks the requested technique, the group is still drawn, using the technique
  // that blends all layers.
  if (!effect.SetTechnique(technique)) effect.SetTechnique(kAllLayersTechnique);
  RunEffectPasses(effect, draw);
}

// Whether the view's frustum may hold any of the block, its box carried
// into the world.
bool MayShow(const GroundBlock& block, const Matrix& world) {
  // An unbounded block, or a frame with no frustum, is treated as visible.
  if (!block.bounded || !g_frustum) return true;
  if (block.min.x > block.max.x) return false;  // a block without a face
  plat::Vec3 corners[kBoxCornerCount];
  FillBoxCorners(block.min, block.max, corners);
  plat::Vec3 min, max;
  // The eight corners are carried into the world and their axis-aligned bounds are tested. A box
  // only partly inside still counts as visible.
  TransformedBounds(corners, kBoxCornerCount, world, &min, &max);
  return g_frustum->IsBoxVisible(min, max) != ZOdevuvFrustum::kOutside;
}

struct GroundDrawList {
  std::shared_ptr<plat::IndexBuffer> indices;
  const std::vector<GroundDraw>* draws = nullptr;
};

// The split's draws of the blocks that the view may show; the whole split
// while it may show them all, or when the indices cannot be written.
GroundDrawList VisibleGround(plat::Device& device, GroundSplit& split, const Matrix& world) {
  std::vector<bool> visible(split.blocks.size());
  for (std::size_t b = 0; b < visible.size(); ++b) visible[b] = MayShow(split.blocks[b], world);
  const GroundDrawList whole{split.indices, &split.draws};
  // When every block is visible, the split's own full index buffer is used and nothing is
  // rewritten.
  if (std::all_of(visible.begin(), visible.end(), [](bool v) { return v; })) return whole;
  GroundView& seen = split.seen;
  // If visibility is the same as at the last write, the indices gathered then are reused without
  // touching the buffer.
  if (seen.indices && seen.visible == visible) return {seen.indices, &seen.draws};
  if (!seen.indices) {
    // The buffer is sized for the whole grouped index list, so any visible subset fits without
    // being recreated.
    seen.indices = device.CreateIndexBuffer(uint32_t(split.grouped.size() * sizeof(uint16_t)),
                                            plat::Usage::Dynamic | plat::Usage::WriteOnly, plat::Pool::Default);
  }
  std::vector<uint16_t> gathered;
  std::vector<GroundDraw> draws = GatherVisibleGround(split, visible, gathered);
  void* out = nullptr;
  // If nothing is visible, no lock is taken, and the empty draw list makes DrawPart return before
  // drawing.
  if (!gathered.empty()) {
    // When the lock fails, seen keeps its old visibility, so the next frame tries the write again
    // instead of matching stale data.
    if (!seen.indices || !seen.indices->Lock(0, uint32_t(gathered.size() * sizeof(uint16_t)), &out,
                                             plat::Lock::Discard))
      return whole;
    std::memcpy(out, gathered.data(), gathered.size() * sizeof(uint16_t));
    seen.indices->Unlock();
  }
  // The visibility is recorded only after the indices are written, so the cache always matches the
  // buffer.
  seen.visible = std::move(visible);
  seen.draws = std::move(draws);
  return {seen.indices, &seen.draws};
}

void DrawPart(plat::Device& device, plat::Effect& effect, ZOdevuvSubMesh& part, GroundSplit* split,
              const Matrix& world, const Matrix& view, const Matrix& projection) {
  // The mip bias comes from the engine device when there is one, or from the device class default
  // otherwise.
  const float bias = g_device ? g_device->GetMipLodBias() : ZOdevuvDevice::kDefaultMipLodBias;
  device.SetSamplerState(0, plat::SamplerState::MipMapLodBias, plat::FloatBits(bias));
  device.SetSamplerState(0, plat::SamplerState::MipFilter, plat::TextureFilter::Linear);
  device.SetVertexDeclaration(part.declaration);
  device.SetMaterial(part.material);
  SetShadowedSceneParameters(effect, world, view, projection);
  // A sub-mesh without a split, or with no groups, is drawn in one pass set using every layer.
  if (!split || split->draws.empty()) {
    DrawPasses(effect, kAllLayersTechnique, [&] { part.DrawSubMeshBuffer(); });
    return;
  }
  const GroundDrawList list = VisibleGround(device, *split, world);
  if (list.draws->empty()) return;
  // The stream and index buffer are bound once. Each group then sets its own technique and draws
  // its own index range over all the vertices.
  device.SetStreamSource(0, part.vertexBuffer, 0, kMeshVertexStride);
  device.SetIndices(list.indices);
  for (const GroundDraw& draw : *list.draws) {
    DrawPasses(effect, kGroundTechniques[draw.masks], [&] {
      device.DrawIndexedPrimitive(plat::PrimitiveType::TriangleList, 0, 0, uint32_t(part.vertexCount), draw.startIndex,
                                  draw.faceCount);
    });
  }
}

}  // namespace

void CHeightMapHandlerClass::LoadLayerTextures() {
  // The layer textures come from the stored base folder.
  for (int n = 0; n < kLayerCount; ++n) m_layerTextures[n] = LoadWorldTexture(m_baseFolder.Std(), kLayerFiles[n]);
  plat::Device* device = CurrentDevice();
  for (auto& map : m_alphaMaps) {
    // The alpha maps start as blank textures of kAlphaMapSide per side, and LoadAlphaMaps can
    // later replace them from files.
    map = device ? device->CreateTexture(kAlphaMapSide, kAlphaMapSide, 1, 0, plat::Format::A8R8G8B8,
                                         plat::Pool::Managed)
                 : nullptr;
  }
  m_alphaMapPack = device ? PackAlphaMaps(*device, m_alphaMaps) : nullptr;
  // The splits were derived from the old pack's coverage, so they are dropped and rebuilt on the
  // next draw.
  ForgetGroundSplits();
}

void CHeightMapHandlerClass::LoadAlphaMaps(const EngineString& baseFolder) {
  plat::TextureLoadOptions options;
  options.format = plat::Format::A8R8G8B8;
  for (int n = 0; n < kAlphaMapCount; ++n) {
    m_alphaMaps[n].reset();
    m_alphaMaps[n] = LoadWorldTexture(baseFolder.Std(), kAlphaMapFiles[n], options);
  }
  plat::Device* device = CurrentDevice();
  // Packing repeats after every reload because the effect reads the four maps only through the
  // packed texture.
  m_alphaMapPack = device ? PackAlphaMaps(*device, m_alphaMaps) : nullptr;
  ForgetGroundSplits();
}

void CHeightMapHandlerClass::ForgetGroundSplits() {
  // Both the coverage and the splits derive from m_alphaMapPack, so they must be cleared whenever
  // the pack changes.
  m_maskCoverage.reset();
  m_groundSplits.clear();
}

GroundSplit* CHeightMapHandlerClass::GroundSplitOf(plat::Device& device, const ZOdevuvSubMesh& part) const {
  // A sub-mesh without buffers or faces gets no split, and DrawPart then draws it with all layers.
  if (!part.vertexBuffer || !part.indexBuffer || part.faceCount <= 0) return nullptr;
  auto found = m_groundSplits.find(&part);
  // A sub-mesh made where a deleted one was has other buffers.
  if (found != m_groundSplits.end() && found->second.source.lock() == part.indexBuffer) return &found->second;
  // The coverage is built lazily from the current pack and shared by every split made until the
  // next ForgetGroundSplits.
  if (!m_maskCoverage) m_maskCoverage = std::make_unique<MaskCoverage>(m_alphaMapPack.get());
  GroundSplit split =
      SplitGroundByMasks(device, *part.vertexBuffer, part.indexBuffer, uint32_t(part.faceCount), *m_maskCoverage);
  // A stale entry under the same address is replaced by the new split.
  return &(m_groundSplits[&part] = std::move(split));
}

void CHeightMapHandlerClass::ReleaseLandTextures() {
  for (auto& layer : m_layerTextures) layer.reset();
  for (auto& map : m_alphaMaps) map.reset();
  m_alphaMapPack.reset();
  // Releasing the pack makes the coverage and splits derived from it invalid too.
  ForgetGroundSplits();
}

void CHeightMapHandlerClass::Render(const ZOdevuvGameObject* baseMap) const {
  plat::Device* device = CurrentDevice();
  std::shared_ptr<plat::Effect> effect = g_device ? g_device->GetEffect("Landscape") : nullptr;
  // Nothing is drawn without a device, the "Landscape" effect or a base map.
  if (!device || !effect || !baseMap) return;
  for (int n = 0; n < kLayerCount; ++n) {
    // Each layer tiles by m_textureScale on both axes with no offset.
    SetPair(*effect, kTilingNames[n], m_textureScale, m_textureScale);
    SetPair(*effect, kOffsetNames[n], 0.0f, 0.0f);
    effect->SetTexture(kLayerNames[n], m_layerTextures[n]);
  }
  effect->SetTexture(kMasksName, m_alphaMapPack);
  device->SetRenderState(plat::RenderState::Lighting, plat::kFalse);
  device->SetRenderState(plat::RenderState::AlphaBlendEnable, plat::kFalse);
  // The world matrix in place before drawing is the base of each object's matrix, and it is put
  // back after each object.
  const Matrix kept = device->GetTransform(plat::TransformType::World);
  Matrix view = device->GetTransform(plat::TransformType::View);
  // The camera's view matrix, when there is a camera, replaces the device's view.
  if (g_camera) g_camera->GetViewMatrix(&view);
  const Matrix projection = device->GetTransform(plat::TransformType::Projection);
  for (ZOdevuv3DObject* object : baseMap->GetMeshObjects()) {
    if (!object) continue;
    const Matrix world = ObjectWorld(*object, kept);
    device->SetTransform(plat::TransformType::World, world);
    for (ZOdevuvSubMesh* part : object->GetSubMeshes()) {
      // GroundSplitOf may build and cache a split on the first draw of a sub-mesh.
      if (part) DrawPart(*device, *effect, *part, GroundSplitOf(*device, *part), world, view, projection);
    }
    device->SetTransform(plat::TransformType::World, kept);
  }
}
