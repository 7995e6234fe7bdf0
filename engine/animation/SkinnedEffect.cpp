/*
 * Draws skinned containers through one effect whose parameter handles are looked up once, at
 * construction. For each draw, per-figure values are always set, while shared values are set only
 * when the effect holds something else. The view inverse is cached until the view changes, and the
 * light until the light manager's revision changes. Each bone combination then gets its palette,
 * texture and power before its subset is drawn in every pass.
 */
#include "engine/animation/SkinnedEffect.h"

#include <cstring>

#include "engine/animation/SkinnedMeshHelpers.h"
#include "engine/core/Globals.h"
#include "engine/render/LightHelpers.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "platform/gfx/Device.h"

// Without a device the effect is null, and Draw then returns at once.
SkinnedEffect::SkinnedEffect() : SkinnedEffect(g_device ? g_device->GetEffect(EngineString("CharAnim")) : nullptr) {}

SkinnedEffect::SkinnedEffect(std::shared_ptr<plat::Effect> effect) : m_effect(std::move(effect)) {
  if (!m_effect) return;
  const plat::Effect& e = *m_effect;
  m_finalTransforms = e.GetParameterByName("FinalTransforms");
  m_influences = e.GetParameterByName("NumVertInfluences");
  m_texture = e.GetParameterByName("Dtex");
  m_diffuse = e.GetParameterByName("mDiffuse");
  m_specular = e.GetParameterByName("mSpecular");
  m_power = e.GetParameterByName("mPower");
  m_worldViewProj = e.GetParameterByName("worldViewProj");
  m_world = e.GetParameterByName("world");
  m_worldInverseTranspose = e.GetParameterByName("worldInverseTranspose");
  m_viewInverseParameter = e.GetParameterByName("viewInverse");
  m_lightDir = e.GetParameterByName("lightDir");
  m_lightColor = e.GetParameterByName("lightColor");
  m_lightAmbient = e.GetParameterByName("lightAmbient");
}

namespace {

// Whether the effect's value holds exactly these floats already.
bool Holds(const plat::EffectValue* value, const float* floats, std::size_t count) {
  // The comparison is bytewise, so 0.0 against -0.0 counts as different and causes a set. A null
  // value, or one with fewer floats, is always set.
  return value && value->floats.size() >= count &&
         std::memcmp(value->floats.data(), floats, count * sizeof(float)) == 0;
}

}  // namespace

void SkinnedEffect::SetShared(plat::EffectHandle parameter, const plat::Vec4& vector) {
  if (!Holds(m_effect->Value(parameter), &vector.x, 4)) m_effect->SetVector(parameter, vector);
}

void SkinnedEffect::SetShared(plat::EffectHandle parameter, const plat::Matrix& matrix) {
  if (!Holds(m_effect->Value(parameter), &matrix.m[0][0], 16)) m_effect->SetMatrix(parameter, matrix);
}

void SkinnedEffect::SetShared(plat::EffectHandle parameter, std::int32_t number) {
  const plat::EffectValue* value = m_effect->Value(parameter);
  // Sets when there is no value, the value is of another type, or the number differs.
  if (!value || value->type != plat::EffectParamType::Int || value->intValue != number) {
    m_effect->SetInt(parameter, number);
  }
}

void SkinnedEffect::SetSharedTechnique(const char* name) {
  const plat::EffectTechnique* current = m_effect->Technique();
  if (!current || current->name != name) m_effect->SetTechnique(name);
}

void SkinnedEffect::SetMatrices(const plat::Device& device, const plat::Matrix& world) {
  plat::Matrix view, projection;
  device.GetTransform(plat::TransformType::View, view);
  device.GetTransform(plat::TransformType::Projection, projection);
  // The inverse is recomputed only when the view's bytes change. m_view starts zeroed, so the
  // first draw with any non-zero view computes it.
  if (std::memcmp(&view, &m_view, sizeof view) != 0) {
    m_view = view;
    plat::MatrixInverse(&m_viewInverse, nullptr, view);
  }
  plat::Matrix worldInverse, worldInverseTranspose;
  // The world matrix is each figure's own, so its inverse transpose is computed on every draw.
  plat::MatrixInverse(&worldInverse, nullptr, world);
  plat::MatrixTranspose(&worldInverseTranspose, worldInverse);
  // Products go in row-vector order: world, then view, then projection.
  m_effect->SetMatrix(m_worldViewProj, world * view * projection);
  m_effect->SetMatrix(m_world, world);
  m_effect->SetMatrix(m_worldInverseTranspose, worldInverseTranspose);
  SetShared(m_viewInverseParameter, m_viewInverse);
}

void SkinnedEffect::ReadLight() {
  // The revision before the reads: a change made during them is read at
  // the next draw.
  m_lightRevision = g_lights ? g_lights->Revision() : 0;
  m_lightRead = true;
  plat::Vec3 direction;
  plat::Color diffuse, ambient;
  // Light 0 is used only when its direction, diffuse and ambient all read. Otherwise the fixed
  // light below applies.
  if (GetLightDirection(&direction, 0) && GetLightDiffuse(&diffuse, 0) && GetLightAmbient(&ambient, 0)) {
    m_lightDirection = {direction.x, direction.y, direction.z, 0.0f};
    m_lightColorValue = {diffuse.r, diffuse.g, diffuse.b, diffuse.a};
    m_lightAmbientValue = {ambient.r, ambient.g, ambient.b, ambient.a};
    return;
  }
  // Normalising (0, -400, -400) gives about (0, -0.707, -0.707): light from above, pointing toward
  // negative z.
  const plat::Vec3 fixed = plat::Vec3Normalized({0.0f, -400.0f, -400.0f});
  m_lightDirection = {fixed.x, fixed.y, fixed.z, 0.0f};
  m_lightColorValue = {1.0f, 0.99f, 0.95f, 1.0f};
  m_lightAmbientValue = {1.0f, 1.0f, 1.0f, 1.0f};
}

void SkinnedEffect::SetLight() {
  // Without a light manager, both revisions are 0, so the light is read once, on the first draw.
  if (!m_lightRead || m_lightRevision != (g_lights ? g_lights->Revision() : 0)) ReadLight();
  SetShared(m_lightDir, m_lightDirection);
  SetShared(m_lightColor, m_lightColorValue);
  SetShared(m_lightAmbient, m_lightAmbientValue);
}

namespace {

const std::shared_ptr<plat::Texture>& CombinationTexture(const ZOdevuvMeshContainer& container, std::uint32_t material,
                                                         const SkinnedDrawStyle& style) {
  // A static, so the reference returned for a missing texture outlives the call.
  static const std::shared_ptr<plat::Texture> kNone;
  // Own textures replace the container's entirely. A material past the chosen list gets null and
  // draws untextured.
  const auto& textures = style.ownTextures ? *style.ownTextures : container.textures;
  return material < textures.size() ? textures[material] : kNone;
}

}  // namespace

void SkinnedEffect::Draw(plat::Device& device, ZOdevuvMeshContainer& container, const plat::Matrix& world,
                         const SkinnedDrawStyle& style) {
  if (!m_effect || !container.mesh) return;
  plat::Effect& effect = *m_effect;
  // What every combination of the container shares is set once.
  SetShared(m_influences, std::int32_t(container.maxFaceInfluences));
  const float a = style.materialAlpha;
  SetShared(m_diffuse, plat::Vec4{1.0f, 0.99f, 0.95f, a});
  SetShared(m_specular, plat::Vec4{0.1f, 0.1f, 0.1f, a});
  SetMatrices(device, world);
  SetLight();
  SetSharedTechnique(style.technique);
  // The group is both the combination index and the subset DrawSubset draws.
  for (std::uint32_t group = 0; group < container.boneCombinations.size(); ++group) {
    const plat::BoneCombination& combination = container.boneCombinations[group];
    // An unusable palette skips only this combination; the rest still draw.
    if (!BuildBonePalette(container, combination, m_palette)) continue;
    effect.SetMatrixArray(m_finalTransforms, m_palette.data(), container.paletteSize);
    effect.SetTexture(m_texture, CombinationTexture(container, combination.attribId, style));
    // A material past d3dMaterials gets power 0.
    const float power = combination.attribId < container.d3dMaterials.size()
                            ? container.d3dMaterials[combination.attribId].power
                            : 0.0f;
    effect.SetFloat(m_power, power);
    std::uint32_t passes = 0;
    // If Begin fails, this combination is skipped without End.
    if (!effect.Begin(&passes)) continue;
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
      effect.BeginPass(pass);
      container.mesh->DrawSubset(device, group);
      effect.EndPass();
    }
    effect.End();
  }
}
