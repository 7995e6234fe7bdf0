#include "engine/animation/SkinnedEffect.h"

#include <cstring>

#include "engine/animation/SkinnedMeshHelpers.h"
#include "engine/core/Globals.h"
#include "engine/render/LightHelpers.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "platform/gfx/Device.h"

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

void SkinnedEffect::SetMatrices(const plat::Device& device, const plat::Matrix& world) {
  plat::Matrix view, projection;
  device.GetTransform(plat::TransformType::View, view);
  device.GetTransform(plat::TransformType::Projection, projection);
  if (std::memcmp(&view, &m_view, sizeof view) != 0) {
    m_view = view;
    plat::MatrixInverse(&m_viewInverse, nullptr, view);
  }
  plat::Matrix worldInverse, worldInverseTranspose;
  plat::MatrixInverse(&worldInverse, nullptr, world);
  plat::MatrixTranspose(&worldInverseTranspose, worldInverse);
  m_effect->SetMatrix(m_worldViewProj, world * view * projection);
  m_effect->SetMatrix(m_world, world);
  m_effect->SetMatrix(m_worldInverseTranspose, worldInverseTranspose);
  m_effect->SetMatrix(m_viewInverseParameter, m_viewInverse);
}

void SkinnedEffect::ReadLight() {
  // The revision before the reads: a change made during them is read at
  // the next draw.
  m_lightRevision = g_lights ? g_lights->Revision() : 0;
  m_lightRead = true;
  plat::Vec3 direction;
  plat::Color diffuse, ambient;
  if (GetLightDirection(&direction, 0) && GetLightDiffuse(&diffuse, 0) && GetLightAmbient(&ambient, 0)) {
    m_lightDirection = {direction.x, direction.y, direction.z, 0.0f};
    m_lightColorValue = {diffuse.r, diffuse.g, diffuse.b, diffuse.a};
    m_lightAmbientValue = {ambient.r, ambient.g, ambient.b, ambient.a};
    return;
  }
  const plat::Vec3 fixed = plat::Vec3Normalized({0.0f, -400.0f, -400.0f});
  m_lightDirection = {fixed.x, fixed.y, fixed.z, 0.0f};
  m_lightColorValue = {1.0f, 0.99f, 0.95f, 1.0f};
  m_lightAmbientValue = {1.0f, 1.0f, 1.0f, 1.0f};
}

void SkinnedEffect::SetLight() {
  if (!m_lightRead || m_lightRevision != (g_lights ? g_lights->Revision() : 0)) ReadLight();
  m_effect->SetVector(m_lightDir, m_lightDirection);
  m_effect->SetVector(m_lightColor, m_lightColorValue);
  m_effect->SetVector(m_lightAmbient, m_lightAmbientValue);
}

namespace {

const std::shared_ptr<plat::Texture>& CombinationTexture(const ZOdevuvMeshContainer& container, std::uint32_t material,
                                                         const SkinnedDrawStyle& style) {
  static const std::shared_ptr<plat::Texture> kNone;
  const auto& textures = style.ownTextures ? *style.ownTextures : container.textures;
  return material < textures.size() ? textures[material] : kNone;
}

}  // namespace

void SkinnedEffect::Draw(plat::Device& device, ZOdevuvMeshContainer& container, const plat::Matrix& world,
                         const SkinnedDrawStyle& style) {
  if (!m_effect || !container.mesh) return;
  plat::Effect& effect = *m_effect;
  // What every combination of the container shares is set once.
  effect.SetInt(m_influences, std::int32_t(container.maxFaceInfluences));
  const float a = style.materialAlpha;
  effect.SetVector(m_diffuse, {1.0f, 0.99f, 0.95f, a});
  effect.SetVector(m_specular, {0.1f, 0.1f, 0.1f, a});
  SetMatrices(device, world);
  SetLight();
  effect.SetTechnique(style.technique);
  for (std::uint32_t group = 0; group < container.boneCombinations.size(); ++group) {
    const plat::BoneCombination& combination = container.boneCombinations[group];
    if (!BuildBonePalette(container, combination, m_palette)) continue;
    effect.SetMatrixArray(m_finalTransforms, m_palette.data(), container.paletteSize);
    effect.SetTexture(m_texture, CombinationTexture(container, combination.attribId, style));
    const float power = combination.attribId < container.d3dMaterials.size()
                            ? container.d3dMaterials[combination.attribId].power
                            : 0.0f;
    effect.SetFloat(m_power, power);
    std::uint32_t passes = 0;
    if (!effect.Begin(&passes)) continue;
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
      effect.BeginPass(pass);
      container.mesh->DrawSubset(device, group);
      effect.EndPass();
    }
    effect.End();
  }
}
