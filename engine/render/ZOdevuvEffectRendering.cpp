// The sixteen render modes of a sub-mesh: effect files for ordinary,
// blended, bump-mapped and specular drawing, fixed-function drawing for
// light-mapped and transparent surfaces, and the shadow-mapped scene and
// shadow-map passes. Effects are looked up and their parameters set by name
// on every draw.
#include <cmath>

#include "engine/core/Globals.h"
#include "engine/render/EffectPasses.h"
#include "engine/render/LightHelpers.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/StillPartBatch.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "engine/render/ZOdevuvAssetPaths.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "engine/render/ZOdevuvSubMesh.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Effect.h"
#include "platform/math/Math.h"

using plat::Matrix;
using plat::RenderState;
using plat::TextureStageState;
using plat::Vec3;
using plat::Vec4;

namespace {

using EffectPtr = std::shared_ptr<plat::Effect>;

// The spot cone for the fixed sun when light 0 cannot be read: cos(pi/4) ≈ 0.7071 is passed as
// g_fCosTheta.
constexpr float kQuarterPi = 0.7853981852531433f;
// The texture stages a sub-mesh's draw may leave a texture in.
constexpr std::uint32_t kClearedStages = 3;

// Unbinding stages 0 to 2 after each draw keeps one sub-mesh's maps from being sampled by the next
// draw.
void ClearTextureStages(plat::Device& device) {
  for (std::uint32_t stage = 0; stage < kClearedStages; ++stage) device.SetTexture(stage, nullptr);
}

// What every mode reads of the device and the scene.
struct DrawContext {
  // The device and mesh are borrowed for a single draw. The three matrices are copies of the
  // device transforms, and view may be replaced by the camera's.
  plat::Device& device;
  ZOdevuvSubMesh& mesh;
  Matrix world, view, projection;
};

// A null entry unbinds the slot: the texture passed is null.
std::shared_ptr<plat::Texture> TextureOf(const TextureEntry* entry) {
  return entry ? entry->GetTexture() : nullptr;
}

// w = 0 keeps a direction free of any translation in the matrices it meets; w = 1 lets a position
// move with them.
Vec4 Direction4(const Vec3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vec4 Position4(const Vec3& v) { return {v.x, v.y, v.z, 1.0f}; }
Vec4 Colour4(const plat::Color& c) { return {c.r, c.g, c.b, c.a}; }

// False without a light manager or with zero lights; callers then keep their fallback values.
bool HasLights() { return g_lights && g_lights->GetLightCount() != 0; }

// Without a camera, the position is whatever Vec3 default construction gives.
Vec3 CameraPosition() {
  Vec3 position;
  if (g_camera) g_camera->GetPosition(&position);
  return position;
}

Matrix Inverse(const Matrix& m) {
  Matrix out = plat::IdentityMatrix();
  plat::MatrixInverse(&out, nullptr, m);
  return out;
}

// The inverse transpose of the world carries normals so they stay perpendicular to their surfaces
// under non-uniform scale.
Matrix InverseTranspose(const Matrix& m) {
  Matrix out;
  plat::MatrixTranspose(&out, Inverse(m));
  return out;
}

// Looked up by name in the device's cache on every call. The result is null without the device
// singleton or without a loaded effect of that name, and the modes that need it then draw nothing.
EffectPtr NamedEffect(const char* name) { return g_device ? g_device->GetEffect(name) : nullptr; }

void SetPair(plat::Effect& effect, const char* name, const plat::Vec2& pair) {
  const float values[2] = {pair.x, pair.y};
  effect.SetFloatArray(name, values, 2);
}

void SetBlend(plat::Device& device, bool on) {
  device.SetRenderState(RenderState::AlphaBlendEnable, on ? plat::kTrue : plat::kFalse);
}

// The callback given to RunEffectPasses draws this sub-mesh's buffer.
void RunPasses(DrawContext& c, plat::Effect& effect) {
  RunEffectPasses(effect, [&c] { c.mesh.DrawSubMeshBuffer(); });
}

void SetStage(plat::Device& device, std::uint32_t stage, std::uint32_t arg1, std::uint32_t arg2,
              std::uint32_t op, const TextureEntry* entry) {
  device.SetTextureStageState(stage, TextureStageState::ColorArg1, arg1);
  device.SetTextureStageState(stage, TextureStageState::ColorArg2, arg2);
  device.SetTextureStageState(stage, TextureStageState::ColorOp, op);
  device.SetTexture(stage, TextureOf(entry));
}

// The colour map alone, or modulated by a second texture in stage 1.
void DrawFixedTextured(DrawContext& c, const TextureEntry* first, const TextureEntry* second) {
  using plat::TextureArg;
  c.device.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  c.device.SetTextureStageState(0, TextureStageState::ColorOp, plat::TextureOp::SelectArg1);
  c.device.SetTexture(0, TextureOf(first));
  // With a second map, stage 1 multiplies its texel by the stage-0 result; without one, stage 1 is
  // unbound. Stage 2 is always unbound.
  if (second) {
    SetStage(c.device, 1, TextureArg::Texture, TextureArg::Current, plat::TextureOp::Modulate, second);
  } else {
    c.device.SetTexture(1, nullptr);
  }
  c.device.SetTexture(2, nullptr);
  c.mesh.DrawSubMeshBuffer();
}

// Light 0's direction, diffuse and ambient colours, or the values a scene
// without lights is drawn with.
struct SceneLight {
  // The fallback light points straight down, (0, -1, 0).
  Vec4 direction{0, -1, 0, 0};
  Vec4 colour{0.4f, 0.4f, 0.45f, 1.0f};
  Vec4 ambient{1.0f, 0.99f, 0.95f, 1.0f};
};

// Only light 0 is read, and only when HasLights is true; otherwise all three fallback values are
// returned.
SceneLight ReadSceneLight() {
  SceneLight light;
  if (!HasLights()) return light;
  Vec3 direction;
  plat::Color diffuse, ambient;
  GetLightDirection(&direction, 0);
  GetLightDiffuse(&diffuse, 0);
  GetLightAmbient(&ambient, 0);
  light.direction = Direction4(direction);
  light.colour = Colour4(diffuse);
  light.ambient = Colour4(ambient);
  return light;
}

void DrawPlainTextured(DrawContext& c) {
  SetBlend(c.device, false);
  ZOdevuvSubMesh& m = c.mesh;
  // The checks run in order: a light map wins over simpleFlag, and either one skips the effect. A
  // sub-mesh with both a light map and simpleFlag gets its colour map times its light map in fixed
  // function.
  if (m.lightMap) return DrawFixedTextured(c, m.colourMap, m.lightMap);
  if (m.simpleFlag) return DrawFixedTextured(c, m.colourMap, nullptr);
  EffectPtr effect = NamedEffect("Default");
  if (!effect) return;
  const Matrix wvp = c.world * c.view * c.projection;
  effect->SetTexture("Dtex", TextureOf(m.colourMap));
  effect->SetVector("mDiffuse", Colour4(m.material.diffuse));
  effect->SetVector("mSpecular", Colour4(m.material.specular));
  // The specular exponent is fixed at 90; the material's own power is not passed.
  effect->SetFloat("mPower", 90.0f);
  effect->SetMatrix("worldViewProj", wvp);
  effect->SetMatrix("world", c.world);
  effect->SetMatrix("worldInverseTranspose", InverseTranspose(c.world));
  effect->SetMatrix("viewInverse", Inverse(c.view));
  effect->SetVector("vecEye", Position4(CameraPosition()));
  const SceneLight light = ReadSceneLight();
  effect->SetVector("lightDir", light.direction);
  effect->SetVector("lightColor", light.colour);
  effect->SetVector("lightAmbient", light.ambient);
  effect->SetTechnique("textured");
  RunPasses(c, *effect);
  SetBlend(c.device, false);
}

// The base shaders only colour pixels; our effects have no fixed-function
// vertex stage behind them, so they get the transform the vertex stage needs.
void SetBaseShaderTransform(DrawContext& c, plat::Effect& effect) {
  effect.SetMatrix("worldViewProj", c.world * c.view * c.projection);
}

void DrawBaseBlend(DrawContext& c) {
  ZOdevuvSubMesh& m = c.mesh;
  plat::Effect& effect = *m.mainEffect;
  effect.SetTechnique("BaseShaders");
  SetBaseShaderTransform(c, effect);
  // The shader type number depends only on whether a light map exists: 4 with one, 5 without.
  if (m.lightMap) {
    effect.SetInt("shType", 4);
    effect.SetTexture("LightMap", TextureOf(m.lightMap));
  } else {
    effect.SetInt("shType", 5);
  }
  struct Slot { const char *texture, *tiling, *offset; int base; };
  // Each effect slot reads the sub-mesh arrays at its base index, in reverse order: MixTex0 and
  // its tiling and offset take index 2, BaseTexture0 takes index 1 and BaseTexture1 takes index 0.
  static constexpr Slot kSlots[] = {{"MixTex0", "TillingMix", "OffsetMix", 2},
                                    {"BaseTexture0", "TillingBase1", "OffsetBase1", 1},
                                    {"BaseTexture1", "TillingBase2", "OffsetBase2", 0}};
  for (const Slot& slot : kSlots) {
    effect.SetTexture(slot.texture, TextureOf(m.baseTextures[slot.base]));
    SetPair(effect, slot.tiling, m.baseTiling[slot.base]);
    SetPair(effect, slot.offset, m.baseOffset[slot.base]);
  }
  // Blending is forced off before the passes and again after them.
  SetBlend(c.device, false);
  RunPasses(c, effect);
  SetBlend(c.device, false);
}

void DrawComposite(DrawContext& c) {
  ZOdevuvSubMesh& m = c.mesh;
  plat::Effect& effect = *m.mainEffect;
  effect.SetTechnique("BaseShaders");
  SetBaseShaderTransform(c, effect);
  if (m.lightMap) {
    effect.SetInt("shType", 7);
    effect.SetTexture("LightMap", TextureOf(m.lightMap));
  } else {
    effect.SetInt("shType", 6);
  }
  struct Slot { const char *texture, *tiling, *offset; };
  static constexpr Slot kSlots[] = {{"CompositeBase", "TillingCBase1", "OffsetCBase1"},
                                    {"CompositeTex0", "TillingCBase2", "OffsetCBase2"},
                                    {"CompositeTex0Alpha", "TillingCBase3", "OffsetCBase3"},
                                    {"CompositeTex1", "TillingCBase4", "OffsetCBase4"},
                                    {"CompositeTex1Alpha", "TillingCBase5", "OffsetCBase5"}};
  constexpr int kSlotCount = sizeof kSlots / sizeof kSlots[0];
  // compositeCount decides how many slots are set, capped at the five names. With a count of 3,
  // only CompositeBase, CompositeTex0 and CompositeTex0Alpha get textures, tiling and offset; the
  // other parameters are not touched.
  for (int i = 0; i < m.compositeCount && i < kSlotCount; ++i) {
    effect.SetTexture(kSlots[i].texture, TextureOf(m.compositeTextures[i]));
    SetPair(effect, kSlots[i].tiling, m.compositeTiling[i]);
    SetPair(effect, kSlots[i].offset, m.compositeOffset[i]);
  }
  SetBlend(c.device, false);
  RunPasses(c, effect);
  // Unlike the other effect modes, this one leaves alpha blending on after its passes.
  SetBlend(c.device, true);
}

void DrawBump(DrawContext& c) {
  ZOdevuvSubMesh& m = c.mesh;
  SetBlend(c.device, false);
  // Without a bump effect, the colour map alone goes to stage 0 and the buffer is drawn with
  // whatever states are current.
  if (!m.bumpEffect) {
    c.device.SetTexture(0, TextureOf(m.colourMap));
    c.device.SetTexture(1, nullptr);
    c.device.SetTexture(2, nullptr);
    m.DrawSubMeshBuffer();
    return;
  }
  plat::Effect& bump = *m.bumpEffect;
  // The bump effect has its own vertex declaration, set here in place of the one
  // RenderSubMeshWithEffect set.
  c.device.SetVertexDeclaration(m.bumpDeclaration);
  bump.SetTechnique("BumpMap");
  bump.SetMatrix("WorldViewProj", c.world * c.view * c.projection);
  bump.SetMatrix("World", c.world);
  bump.SetMatrix("ViewInv", Inverse(c.view));
  SetPair(*m.mainEffect, "Tilling", m.bumpTiling);
  SetPair(*m.mainEffect, "Offset", m.bumpOffset);
  // The fallback direction when there are no lights. (0, -0.7, 0.3) has length √0.58 ≈ 0.762, so
  // normalising it below gives about (0, -0.919, 0.394).
  Vec3 direction{0, -0.7f, 0.3f};
  if (HasLights()) {
    const SceneLight light = ReadSceneLight();
    direction = {light.direction.x, light.direction.y, light.direction.z};
    // While light 0 is read, the same values also go to the specular effect when the sub-mesh has
    // one.
    if (m.specularEffect) {
      m.specularEffect->SetVector("lightDir", light.direction);
      m.specularEffect->SetVector("lightColor", light.colour);
      m.specularEffect->SetVector("lightAmbient", light.ambient);
    }
  }
  direction = plat::Vec3Normalized(direction);
  bump.SetVector("vecEye", Position4(CameraPosition()));
  bump.SetVector("vecLightDir", Direction4(direction));
  bump.SetTexture("ColorMapTex", TextureOf(m.colourMap));
  bump.SetTexture("BumpMapTex", TextureOf(m.bumpMap));
  // The reflection slot is always cleared.
  bump.SetTexture("ReflectionMapTex", nullptr);
  RunPasses(c, bump);
  SetBlend(c.device, false);
}

void DrawSpecularMapped(DrawContext& c) {
  ZOdevuvSubMesh& m = c.mesh;
  // Nothing is drawn without a specular effect.
  if (!m.specularEffect) return;
  plat::Effect& effect = *m.specularEffect;
  // Without lights the scene's fallback light stands in for light 0.
  const SceneLight light = ReadSceneLight();
  effect.SetTexture("Dtex", TextureOf(m.colourMap));
  effect.SetTexture("Stex", TextureOf(m.glossMap));
  effect.SetMatrix("matWVP", c.world * c.view * c.projection);
  effect.SetMatrix("matWorld", c.world);
  effect.SetMatrix("ViewInv", Inverse(c.view));
  effect.SetMatrix("worldInverseTranspose", InverseTranspose(c.world));
  effect.SetVector("lDir", light.direction);
  effect.SetVector("lDiffuse", light.colour);
  effect.SetVector("mDiffuse", Colour4(m.material.diffuse));
  effect.SetVector("mSpecular", Colour4(m.material.specular));
  effect.SetVector("camPosition", Position4(CameraPosition()));
  // The specular exponent is fixed at 128.
  effect.SetFloat("mPower", 128.0f);
  effect.SetTechnique("Specularmapping");
  SetBlend(c.device, false);
  RunPasses(c, effect);
  SetBlend(c.device, false);
}

void DrawSpecularAdded(DrawContext& c) {
  using plat::TextureArg;
  // Specular lighting is switched on and left on. Stage 0 multiplies the colour map by the vertex
  // diffuse, and stage 1 adds the gloss map on top.
  c.device.SetRenderState(RenderState::SpecularEnable, plat::kTrue);
  SetStage(c.device, 0, TextureArg::Texture, TextureArg::Diffuse, plat::TextureOp::Modulate, c.mesh.colourMap);
  SetStage(c.device, 1, TextureArg::Texture, TextureArg::Current, plat::TextureOp::Add, c.mesh.glossMap);
  c.device.SetTexture(2, nullptr);
  c.mesh.DrawSubMeshBuffer();
}

void DrawWithoutColour(DrawContext& c) {
  SetBlend(c.device, false);
  // A texture registered under the sub-mesh's name is looked up; when found, it is bound to both
  // stages, so each texel is multiplied by itself.
  const TextureEntry* found = g_assetPaths ? g_assetPaths->FindTexture(c.mesh.name) : nullptr;
  if (found) return DrawFixedTextured(c, found, found);
  // Otherwise a material with black ambient and emissive and white diffuse and specular at power
  // 128 is set, and the mesh is drawn with no textures.
  c.device.SetMaterial(ZOdevuvDevice::FillMaterial(0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 128.0f));
  ClearTextureStages(c.device);
  c.mesh.DrawSubMeshBuffer();
}

void DrawTransparent(DrawContext& c, std::uint32_t destBlend) {
  plat::Device& d = c.device;
  // Culling is off so both faces show. At the end, culling returns to counter-clockwise and the
  // alpha test and blending are switched off.
  d.SetRenderState(RenderState::CullMode, plat::Cull::None);
  // With AlphaFunc GreaterEqual, pixels whose alpha is below the reference 0xA0 are discarded.
  d.SetRenderState(RenderState::AlphaRef, 0xA0);
  d.SetRenderState(RenderState::AlphaTestEnable, plat::kTrue);
  d.SetRenderState(RenderState::AlphaBlendEnable, plat::kTrue);
  d.SetRenderState(RenderState::AlphaFunc, plat::Compare::GreaterEqual);
  d.SetRenderState(RenderState::SrcBlend, plat::Blend::SrcAlpha);
  // InvSrcAlpha blends over what is already drawn; One adds the source on top, as the two Added
  // modes ask.
  d.SetRenderState(RenderState::DestBlend, destBlend);
  d.SetTexture(0, TextureOf(c.mesh.colourMap));
  c.mesh.DrawSubMeshBuffer();
  d.SetRenderState(RenderState::AlphaBlendEnable, plat::kFalse);
  d.SetRenderState(RenderState::AlphaTestEnable, plat::kFalse);
  d.SetRenderState(RenderState::CullMode, plat::Cull::Ccw);
}

void DrawDiffuseNormal(DrawContext& c) {
  EffectPtr effect = NamedEffect("DiffNormal");
  if (!effect) return;
  // Without lights, the three light parameters are not set here.
  effect->SetMatrix("worldViewProj", c.world * c.view * c.projection);
  effect->SetMatrix("world", c.world);
  if (HasLights()) {
    const SceneLight light = ReadSceneLight();
    effect->SetVector("vecLightDir", light.direction);
    effect->SetVector("lightColor", light.colour);
    effect->SetVector("lightAmbient", light.ambient);
  }
  SetBlend(c.device, false);
  effect->SetTechnique("diffuse");
  RunPasses(c, *effect);
  SetBlend(c.device, false);
}

// The light the shadow map is made from: light 0, or a fixed sun.
struct ShadowLight {
  // The fixed sun sits at (200, 500, 200) and, when used, looks toward the origin.
  Vec3 position{200, 500, 200};
  Vec3 direction;
  Vec4 diffuse{1, 1, 1, 1};
  float cosTheta = std::cos(kQuarterPi);
  Matrix view;
};

ShadowLight ReadShadowLight() {
  ShadowLight light;
  ZOdevuvLightRecord record;
  // Light 0 is used only when its record can be read. Its position, direction, diffuse and cone
  // come from it, and a readable view matrix for it returns at once.
  if (HasLights() && g_lights->GetLightRecord(0, &record)) {
    plat::Color diffuse;
    GetLightPosition(&light.position, 0);
    GetLightDirection(&light.direction, 0);
    GetLightDiffuse(&diffuse, 0);
    light.diffuse = Colour4(diffuse);
    light.cosTheta = std::cos(record.light.theta);
    if (g_lights->GetLightViewMatrix(&light.view, 0)) return light;
  }
  // Reached without light 0, or when its view matrix cannot be read; the direction is then
  // recomputed from the position toward the origin. For the fixed sun, |(200, 500, 200)| ≈ 574.5,
  // so the direction is about (-0.348, -0.870, -0.348) and the look-at target is that times 10000.
  light.direction = plat::Vec3Normalized(Vec3{} - light.position);
  plat::MatrixLookAtLH(&light.view, light.position, light.direction * 10000.0f, Vec3{0, 1, 0});
  return light;
}

Matrix LightProjection() {
  const int32_t w = g_device ? g_device->GetWidth() : 0;
  const int32_t h = g_device ? g_device->GetHeight() : 0;
  // The aspect follows the device's width and height, so 800 by 600 gives 1.333; a zero height or
  // no device uses 1.
  const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
  Matrix projection;
  plat::MatrixPerspectiveFovLH(&projection, kShadowLightFieldOfView, aspect, 0.01f, 10000.0f);
  return projection;
}

// The shadowed-scene effect set for parts in the given world; null without it.
EffectPtr PrepareShadowedScene(const Matrix& world, const Matrix& view, const Matrix& projection,
                               const TextureEntry* colour, bool transparent) {
  EffectPtr effect = NamedEffect("Default_shadow");
  if (!effect) return nullptr;
  effect->SetVector("g_vMaterial", Vec4{1, 1, 1, 1});
  effect->SetTexture("g_txScene", TextureOf(colour));
  effect->SetTexture("g_txShadow", g_shadowMap);
  const ShadowLight light = ReadShadowLight();
  effect->SetVector("g_vLightDiffuse", light.diffuse);
  effect->SetVector("g_vLightAmbient", Vec4{0.5f, 0.5f, 0.5f, 1.0f});
  effect->SetFloat("g_fCosTheta", light.cosTheta);
  Vec4 position, direction;
  // The light position is passed in the camera's view space, the same space as the g_mWorldView
  // positions.
  plat::Vec3Transform(&position, light.position, view);
  // A direction must not pick up the view's translation: transform it with w = 0.
  plat::Vec3 viewDirection;
  plat::Vec3TransformNormal(&viewDirection, light.direction, view);
  plat::Vec4NormalizeTo(&direction, Vec4{viewDirection.x, viewDirection.y, viewDirection.z, 0});
  effect->SetVector("g_vLightPos", position);
  effect->SetVector("g_vLightDir", direction);
  const Matrix lightProjection = LightProjection();
  effect->SetMatrix("g_mWorldView", world * view);
  effect->SetMatrix("g_mProj", projection);
  // Maps a view-space position back to world space with the inverse view, then into the light's
  // view and projection, which is where the shadow map was drawn.
  effect->SetMatrix("g_mViewToLightProj", Inverse(view) * light.view * lightProjection);
  effect->SetTechnique(transparent ? "RenderSceneTransparency" : "RenderScene");
  return effect;
}

// An opaque part is drawn without fixed-function lighting or blending, seen
// from the camera.
void SetOpaqueSceneStates(plat::Device& device, Matrix& view) {
  device.SetRenderState(RenderState::Lighting, plat::kFalse);
  SetBlend(device, false);
  // The caller's view is replaced by the camera's when a camera exists; otherwise it keeps what it
  // had.
  if (g_camera) g_camera->GetViewMatrix(&view);
}

StillPartBatch* SceneParts() { return g_device ? &g_device->GetSceneParts() : nullptr; }

void DrawShadowedScene(DrawContext& c, bool transparent) {
  if (!transparent) {
    StillPartBatch* batch = SceneParts();
    // When the batch's Add accepts an opaque part, nothing is drawn here; EndSceneParts draws it
    // later through the batch's plan. A transparent part, or one the batch refuses, is drawn at
    // once.
    if (batch && batch->Add(c.device, {&c.mesh, c.world, c.mesh.colourMap}, c.projection)) return;
    SetOpaqueSceneStates(c.device, c.view);
  }
  // Transparent parts keep the current device states and the caller's view.
  if (EffectPtr effect = PrepareShadowedScene(c.world, c.view, c.projection, c.mesh.colourMap, transparent)) {
    RunPasses(c, *effect);
  }
}

// The shadow-map effect set for casters in the given world; null without it.
EffectPtr PrepareShadowCasters(plat::Device& device, const Matrix& world, const TextureEntry* colour,
                               bool transparent) {
  // Transparent casters keep the current blend state; lighting is always switched off.
  if (!transparent) SetBlend(device, false);
  device.SetRenderState(RenderState::Lighting, plat::kFalse);
  const ShadowLight light = ReadShadowLight();
  const Matrix lightProjection = LightProjection();
  EffectPtr effect = NamedEffect("Default_shadow");
  if (!effect) return nullptr;
  // Casters are seen from the light: the world times the light's view, with the light projection.
  effect->SetMatrix("g_mWorldView", world * light.view);
  effect->SetMatrix("g_mProj", lightProjection);
  effect->SetTexture("g_txScene", TextureOf(colour));
  effect->SetTechnique(transparent ? "RenderShadowTransparency" : "RenderShadow");
  return effect;
}

// Every sub-mesh's colour map repeats across it.
void SetWrapping(plat::Device& device) {
  // Only sampler 0 is set.
  device.SetSamplerState(0, plat::SamplerState::AddressV, plat::TextureAddress::Wrap);
  device.SetSamplerState(0, plat::SamplerState::AddressU, plat::TextureAddress::Wrap);
}

void ApplySubMeshSamplers(plat::Device& device) {
  ZOdevuv3DObject::SetSubMeshFilters(device);
  SetWrapping(device);
}

StillPartBatch* ShadowCasters() { return g_device ? &g_device->GetShadowCasters() : nullptr; }

void DrawShadowMap(DrawContext& c, bool transparent) {
  StillPartBatch* batch = ShadowCasters();
  // Opaque casters go to the batch without their colour map, since the batch's prepare step passes
  // none; transparent casters are drawn at once with theirs.
  if (!transparent && batch && batch->Add(c.device, {&c.mesh, c.world, nullptr}, c.projection)) return;
  if (EffectPtr effect = PrepareShadowCasters(c.device, c.world, c.mesh.colourMap, transparent)) RunPasses(c, *effect);
}

// Draws the plan's ranges of one colour map after another, each run of
// them with the effect prepare gives for that map.
template <typename PrepareFn>
void DrawMergedRanges(plat::Device& device, const StillPartBatch::Plan& plan, PrepareFn prepare) {
  device.SetVertexDeclaration(plan.declaration);
  ApplySubMeshSamplers(device);
  for (auto first = plan.ranges.begin(); first != plan.ranges.end();) {
    auto last = first;
    while (last != plan.ranges.end() && last->colour == first->colour) ++last;
    // When prepare gives no effect, the run is skipped and drawing moves to the next one.
    if (EffectPtr effect = prepare(plan, first->colour)) {
      // Every range comes from the one merged buffer, read with the mesh vertex stride.
      device.SetStreamSource(0, plan.merged, 0, kMeshVertexStride);
      RunEffectPasses(*effect, [&] {
        for (auto range = first; range != last; ++range) {
          device.DrawPrimitive(plat::PrimitiveType::TriangleList, range->firstVertex, range->triangles);
        }
      });
    }
    first = last;
  }
  ClearTextureStages(device);
}

// Draws what End left: the merged ranges, then each other part in mode.
template <typename PrepareFn>
void DrawPlan(plat::Device& device, StillPartBatch& batch, int32_t mode, PrepareFn prepare) {
  const StillPartBatch::Plan plan = batch.End(device);
  if (plan.merged) DrawMergedRanges(device, plan, prepare);
  // The current world and projection are saved so each single part can use its own world and the
  // plan's projection, and both are put back afterwards.
  const Matrix world = device.GetTransform(plat::TransformType::World);
  const Matrix projection = device.GetTransform(plat::TransformType::Projection);
  device.SetTransform(plat::TransformType::Projection, plan.projection);
  for (const StillPartBatch::Part& part : plan.single) {
    device.SetTransform(plat::TransformType::World, part.world);
    // Parts the plan did not merge are drawn one by one in the batch's mode.
    part.mesh->RenderSubMeshWithEffect(mode);
  }
  device.SetTransform(plat::TransformType::World, world);
  device.SetTransform(plat::TransformType::Projection, projection);
  batch.RestoreStates(device);
}

void RunMode(DrawContext& c, int32_t mode) {
  // A mode outside the list draws nothing. The two Added modes share the additive transparent
  // draw.
  switch (mode) {
    case kModePlainTextured: return DrawPlainTextured(c);
    case kModeBaseBlend: return DrawBaseBlend(c);
    case kModeComposite: return DrawComposite(c);
    case kModeBump: return DrawBump(c);
    case kModeSpecularMapped: return DrawSpecularMapped(c);
    case kModeSpecularAdded: return DrawSpecularAdded(c);
    case kModeWithoutColour: return DrawWithoutColour(c);
    case kModeTransparent: return DrawTransparent(c, plat::Blend::InvSrcAlpha);
    case kModeDiffuseNormal: return DrawDiffuseNormal(c);
    case kModeShadowedScene: return DrawShadowedScene(c, false);
    case kModeShadowedSceneTransparent: return DrawShadowedScene(c, true);
    case kModeShadowMap: return DrawShadowMap(c, false);
    case kModeShadowMapTransparent: return DrawShadowMap(c, true);
    case kModeAddedOpaque:
    case kModeAddedTransparent: return DrawTransparent(c, plat::Blend::One);
    default: return;
  }
}

// The device to draw a batch's plan with; null when no pass of it is open.
plat::Device* DeviceForEnd(const StillPartBatch* batch) {
  // Null when the batch is missing or not collecting, so an End without its Begin draws nothing.
  return batch && batch->Collecting() ? CurrentDevice() : nullptr;
}

}  // namespace

void BeginShadowCasters() {
  // Does nothing before a device exists.
  if (plat::Device* device = CurrentDevice()) g_device->GetShadowCasters().Begin(*device);
}

void EndShadowCasters() {
  StillPartBatch* batch = ShadowCasters();
  plat::Device* device = DeviceForEnd(batch);
  if (!device) return;
  DrawPlan(*device, *batch, kModeShadowMap, [device](const StillPartBatch::Plan&, const TextureEntry*) {
    // Merged casters are drawn with an identity world and no colour map.
    return PrepareShadowCasters(*device, plat::IdentityMatrix(), nullptr, false);
  });
}

void BeginSceneParts() {
  if (plat::Device* device = CurrentDevice()) g_device->GetSceneParts().Begin(*device);
}

void EndSceneParts() {
  StillPartBatch* batch = SceneParts();
  plat::Device* device = DeviceForEnd(batch);
  if (!device) return;
  DrawPlan(*device, *batch, kModeShadowedScene, [device](const StillPartBatch::Plan& plan, const TextureEntry* colour) {
    // The device's view is the fallback; SetOpaqueSceneStates swaps in the camera's view when
    // there is one. Each run gets its own colour map.
    Matrix view = device->GetTransform(plat::TransformType::View);
    SetOpaqueSceneStates(*device, view);
    return PrepareShadowedScene(plat::IdentityMatrix(), view, plan.projection, colour, false);
  });
}

void ZOdevuvSubMesh::RenderSubMeshWithEffect(int32_t mode) {
  plat::Device* device = CurrentDevice();
  if (!device) return;
  // Modes 1 to 3 set parameters on the main effect; a sub-mesh without one
  // is never drawn by its object, and is not drawn here either.
  if (!mainEffect && mode >= 1 && mode <= 3) return;
  // The sub-mesh's declaration, sampler wrapping and material are set before any mode runs; the
  // bump mode then replaces the declaration.
  device->SetVertexDeclaration(declaration);
  SetWrapping(*device);
  device->SetMaterial(material);
  // The matrices are read from the device at draw time, so callers set the world transform before
  // calling, as DrawPlan does.
  DrawContext context{*device, *this, device->GetTransform(plat::TransformType::World),
                      device->GetTransform(plat::TransformType::View),
                      device->GetTransform(plat::TransformType::Projection)};
  RunMode(context, mode);
  // Stages are cleared after every mode, including modes that draw nothing.
  ClearTextureStages(*device);
}
