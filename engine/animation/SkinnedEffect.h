#pragma once
// The character effect ("CharAnim") with its parameters found once by name,
// shared by every draw of the figures that hold it: a figure kind's
// instances draw through their model's, so a frame's draws look no name up
// and allocate nothing. The live device blends each vertex from the bone
// palette in the effect's vertex stage.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/SkinnedHierarchy.h"
#include "platform/gfx/Effect.h"

namespace plat {
class Device;
}  // namespace plat

struct SkinnedDrawStyle {
  float materialAlpha = 1.0f;             // of "mDiffuse" and "mSpecular"
  const char* technique = "textured";
  // Textures by material to use instead of the container's, or null.
  const std::vector<std::shared_ptr<plat::Texture>>* ownTextures = nullptr;
};

class SkinnedEffect {
 public:
  // The device's "CharAnim" effect, or none when there is no device or the
  // effect did not load (then nothing is drawn).
  SkinnedEffect();
  explicit SkinnedEffect(std::shared_ptr<plat::Effect> effect);

  // Every bone combination of the container through the effect with the
  // world matrix; nothing without an effect or for a combination whose
  // palette is unusable.
  void Draw(plat::Device& device, ZOdevuvMeshContainer& container, const plat::Matrix& world,
            const SkinnedDrawStyle& style);

 private:
  // What the figures drawn through the effect mostly share (the material,
  // the light, the view and the technique) is set only where the effect
  // holds another value: most draws of a frame then set only what is their
  // own.
  void SetShared(plat::EffectHandle parameter, const plat::Vec4& vector);
  void SetShared(plat::EffectHandle parameter, const plat::Matrix& matrix);
  void SetShared(plat::EffectHandle parameter, std::int32_t number);
  void SetSharedTechnique(const char* name);
  void SetMatrices(const plat::Device& device, const plat::Matrix& world);
  // Sets the light as last read; reads light 0 (or the fixed light without
  // one) again only when the lights have changed since.
  void SetLight();
  void ReadLight();

  std::shared_ptr<plat::Effect> m_effect;
  plat::EffectHandle m_finalTransforms, m_influences, m_texture, m_diffuse, m_specular, m_power;
  plat::EffectHandle m_worldViewProj, m_world, m_worldInverseTranspose, m_viewInverseParameter;
  plat::EffectHandle m_lightDir, m_lightColor, m_lightAmbient;
  // The view of the last draw and its inverse, which every figure of a
  // frame shares.
  plat::Matrix m_view{};
  plat::Matrix m_viewInverse{};
  // The light's direction, colour and ambient colour as the effect takes
  // them, the light manager's revision they were read at (0 without a
  // manager) and whether they were read at all.
  plat::Vec4 m_lightDirection{}, m_lightColorValue{}, m_lightAmbientValue{};
  std::uint64_t m_lightRevision = 0;
  bool m_lightRead = false;
  // The bone palette of the combination being drawn, kept for its storage.
  std::vector<plat::Matrix> m_palette;
};
