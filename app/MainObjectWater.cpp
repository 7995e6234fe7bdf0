// The water of the main pass, with the main object's water textures and
// its two water images.
#include "app/VAvazadOvurUrovi.h"
#include "engine/render/ZOdevuvTexture.h"

namespace {

// The order of the water textures (CWaterSurface::kTextureFiles).
enum WaterTexture { kRefractionStandBy, kReflectionStandBy, kNoise1Normals, kNoise2Normals, kNoise1Dudv, kNoise2Dudv };

std::shared_ptr<plat::Texture> TextureOf(const ZOdevuvTexture* texture) {
  return texture ? texture->GetTexture() : nullptr;
}

// The target when its pass drew it this frame, else the stand-by.
std::shared_ptr<plat::Texture> WaterImage(bool drawn, const ZOdevuvTexture* target, const ZOdevuvTexture* standBy) {
  std::shared_ptr<plat::Texture> image = drawn ? TextureOf(target) : nullptr;
  return image ? image : TextureOf(standBy);
}

}  // namespace

void VAvazadOvurUrovi::RenderWater() {
  // The passes draw only while the world moves (Frame). While it stands
  // still, under the menus, a target holds a view that is no longer shown
  // (objects the main pass leaves out) or, before the first game, nothing
  // at all, which reads as black.
  const bool passesDrew = !simulationHalted;
  CWaterSurface::Images images;
  images.refraction =
      WaterImage(passesDrew && refractionEnabled, refractionTarget, waterTextures[kRefractionStandBy]);
  images.reflection =
      WaterImage(passesDrew && reflectionEnabled, reflectionTarget, waterTextures[kReflectionStandBy]);
  images.noise1Normals = TextureOf(waterTextures[kNoise1Normals]);
  images.noise2Normals = TextureOf(waterTextures[kNoise2Normals]);
  images.noise1Dudv = TextureOf(waterTextures[kNoise1Dudv]);
  images.noise2Dudv = TextureOf(waterTextures[kNoise2Dudv]);
  water.Render(images);
}
