// modelgen <park dir>: builds the demo park's static models with their
// procedural textures: the sky dome, the ground base map, a tree, the road
// flag and the entrance building, and the models of every object type the
// park can place (ParkObjectModels.cpp).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/PngWriter.h"
#include "tools/modelwriter/ModelWriter.h"
#include "tools/modelwriter/ParkGround.h"
#include "tools/modelwriter/ParkObjectModels.h"
#include "tools/modelwriter/ParkShapes.h"
#include "tools/modelwriter/SkyDome.h"

namespace {

using namespace parkshapes;

// The ground: quads of 8 by 8 units, two height-map samples a side, in
// four parts.
constexpr int kGroundCells = 128;
constexpr int kGroundPieces = 2;

// The one noise value scales all three channels together, so the grass only gets lighter or darker
// and keeps its green hue.
std::uint32_t Grass(float u, float v) {
  const float n = Noise(u, v);
  return Argb(0.22f + 0.1f * n, 0.5f + 0.15f * n, 0.18f + 0.05f * n);
}
std::uint32_t Bark(float u, float v) {
  // The sine of u * 40 gives about six stripes across u from 0 to 1, and the noise shifts their
  // phase so the stripes wobble. The stripe value runs from 0 to 1.
  const float stripe = 0.5f + 0.5f * std::sin(u * 40.0f + Noise(u, v) * 2.0f);
  return Argb(0.35f + 0.1f * stripe, 0.22f + 0.06f * stripe, 0.1f);
}
std::uint32_t Leaves(float u, float v) {
  const float n = Noise(u * 3, v * 3);
  return Argb(0.1f + 0.15f * n, 0.4f + 0.3f * n, 0.1f);
}
std::uint32_t LeafMask(float u, float v) {
  const float n = Noise(u * 5, v * 5);
  // Only two values come out: white where the noise is above 0.35, and black elsewhere.
  return n > 0.35f ? Argb(1, 1, 1) : Argb(0, 0, 0);
}
std::uint32_t Brick(float u, float v) {
  // There are 16 brick rows over v and 8 bricks across u, with odd rows shifted by half a brick.
  // For example, v = 0.1 gives row 1, so u = 0.2 becomes shifted 2.1. Its fraction of 0.1 is not
  // below 0.06, and v's fraction of 0.6 is not below 0.12, so this point is brick rather than
  // mortar.
  const int row = int(v * 16);
  const float shifted = u * 8 + (row % 2 ? 0.5f : 0.0f);
  const bool mortar = std::fmod(v * 16, 1.0f) < 0.12f || std::fmod(shifted, 1.0f) < 0.06f;
  // The noise is sampled at the brick's whole index, so every point of one brick gets the same
  // shade.
  const float n = Noise(std::floor(shifted), float(row));
  return mortar ? Argb(0.8f, 0.78f, 0.72f) : Argb(0.65f + 0.15f * n, 0.3f, 0.22f);
}
std::uint32_t RoofTiles(float u, float v) {
  const float wave = 0.5f + 0.5f * std::sin(u * 50.0f);
  // There are ten tile rows along v. The first tenth of each row is a dark joint line, and the
  // sine adds fine shading across u.
  return std::fmod(v * 10, 1.0f) < 0.1f ? Argb(0.3f, 0.1f, 0.1f) : Argb(0.55f + 0.2f * wave, 0.18f, 0.15f);
}
std::uint32_t Cloth(float u, float v) {
  // This makes a 4 by 4 checkerboard of yellow and red squares.
  return (int(u * 4) + int(v * 4)) % 2 ? Argb(0.95f, 0.85f, 0.1f) : Argb(0.85f, 0.15f, 0.15f);
}
std::uint32_t Metal(float, float v) { return Argb(0.6f + 0.2f * v, 0.6f + 0.2f * v, 0.65f + 0.2f * v); }

// The icons over the attractions are added onto the scene: black shows
// nothing, bright shows. A magnifying glass over a roof opens the upgrades.
std::uint32_t UpgradeIcon(float u, float v) {
  // The glass is centred at (0.42, 0.42): a ring between radii 0.24 and 0.32, and a handle along
  // the diagonal where u and v are close. The rim and handle are tested first, so they cover the
  // roof and house inside the glass.
  const float dx = u - 0.42f, dy = v - 0.42f;
  const float r = std::sqrt(dx * dx + dy * dy);
  const bool rim = r > 0.24f && r < 0.32f;
  const bool handle = u > 0.6f && v > 0.6f && std::fabs((u - v)) < 0.07f && u < 0.9f;
  const bool roof = r < 0.24f && v > 0.3f + std::fabs(u - 0.42f) && v < 0.5f;
  const bool house = r < 0.24f && v >= 0.5f && std::fabs(u - 0.42f) < 0.12f;
  if (rim || handle) return Argb(1.0f, 0.8f, 0.2f);
  if (roof) return Argb(0.9f, 0.3f, 0.2f);
  if (house) return Argb(0.9f, 0.9f, 0.8f);
  return Argb(0, 0, 0);
}
// A keyhole in a round plate plays the attraction's film.
std::uint32_t FilmIcon(float u, float v) {
  const float dx = u - 0.5f, dy = v - 0.5f;
  const float r = std::sqrt(dx * dx + dy * dy);
  const float hx = u - 0.5f, hy = v - 0.4f;
  // The keyhole is a circle of radius about 0.11 at (0.5, 0.4). Below it is a slot that widens
  // from a half-width of 0.03 at v = 0.4 to 0.1 at v = 0.75.
  const bool hole = hx * hx + hy * hy < 0.012f || (v > 0.4f && v < 0.75f && std::fabs(hx) < 0.03f + (v - 0.4f) * 0.2f);
  if (r < 0.45f && !hole) return Argb(0.3f + 0.5f * (1 - r), 0.6f + 0.3f * (1 - r), 1.0f);
  return Argb(0, 0, 0);
}
// These paths are relative to the park directory, not to any model folder. Their textures are
// written at WriteTexture's default side.
const std::pair<const char*, std::uint32_t (*)(float, float)> kIconPictures[] = {
    {"images/icons/nagyitoEpulettel_64x64.png", UpgradeIcon},
    {"images/icons/kulcslyuk64x64.png", FilmIcon},
};



std::vector<ParkModel> BuildModels() {
  std::vector<ParkModel> models;
  models.push_back(SkyDomeModel());
  {
    // Each texture name listed in a ParkModel must match the file name that its TexturedMaterial
    // refers to, so that main writes the picture the material uses.
    ParkModel m{"objects/PK_basemap/basemap.EFX", {}, {{"basemap_grass.png", Grass}}};
    int piece = 0;
    // Every Triangles part from ParkGround becomes its own mesh object, basemap_0, basemap_1 and
    // so on, all using the same grass material.
    for (const Triangles& part : ParkGround(kGroundCells, kGroundPieces)) {
      m.model.meshObjects.push_back(Object("basemap_" + std::to_string(piece++), part,
                                           {TexturedMaterial(0, "grass", "basemap_grass.png")}));
    }
    models.push_back(std::move(m));
  }
  {
    ParkModel m{"objects/PK_basemap/basetree.EFX", {}, {{"basetree_bark.png", Bark}, {"basetree_leaves.png", Leaves}, {"basetree_leafmask.png", LeafMask}}};
    m.model.meshObjects.push_back(Object("basetree_trunk", Frustum({0, 0, 0}, 0.4f, 0.3f, 3, 8), {TexturedMaterial(0, "bark", "basetree_bark.png")}));
    Triangles crown = Frustum({0, 2.5f, 0}, 2.2f, 0.1f, 4.5f, 10);
    // The crown's material takes the leaf mask as a fourth argument, alongside the leaf colour
    // texture.
    m.model.meshObjects.push_back(Object("basetree_crown", crown, {TexturedMaterial(0, "leaves", "basetree_leaves.png", "basetree_leafmask.png")}));
    models.push_back(std::move(m));
  }
  {
    ParkModel m{"objects/builditems/RoadFlag/RoadFlag.EFX", {}, {{"roadflag_pole.png", Metal}, {"roadflag_cloth.png", Cloth}}};
    m.model.meshObjects.push_back(Object("RoadFlag_pole", Frustum({0, 0, 0}, 0.06f, 0.05f, 4, 6), {TexturedMaterial(0, "pole", "roadflag_pole.png")}));
    m.model.meshObjects.push_back(Object("RoadFlag_cloth", Box({0.6f, 0, 0}, {0.55f, 0.35f, 0.02f}, 3.1f, 1), {TexturedMaterial(0, "cloth", "roadflag_cloth.png")}));
    models.push_back(std::move(m));
  }
  {
    ParkModel m{"objects/builditems/Bejarat/Bejarat.EFX", {}, {{"bejarat_brick.png", Brick}, {"bejarat_roof.png", RoofTiles}}};
    // Both wall blocks and the arch are merged into one mesh, so a single brick material covers
    // the whole gateway.
    Triangles walls = Box({-4, 0, 0}, {1.5f, 3, 1.5f}, 0, 2);
    const Triangles right = Box({4, 0, 0}, {1.5f, 3, 1.5f}, 0, 2);
    walls.insert(walls.end(), right.begin(), right.end());
    const Triangles arch = Box({0, 0, 0}, {2.5f, 0.6f, 1.2f}, 4.8f, 2);
    walls.insert(walls.end(), arch.begin(), arch.end());
    m.model.meshObjects.push_back(Object("Bejarat_walls", walls, {TexturedMaterial(0, "brick", "bejarat_brick.png")}));
    Triangles roofs = Frustum({-4, 6, 0}, 2.3f, 0.05f, 2.5f, 4);
    const Triangles roof2 = Frustum({4, 6, 0}, 2.3f, 0.05f, 2.5f, 4);
    roofs.insert(roofs.end(), roof2.begin(), roof2.end());
    m.model.meshObjects.push_back(Object("Bejarat_roofs", roofs, {TexturedMaterial(0, "roof", "bejarat_roof.png")}));
    modelwriter::Light sun;
    sun.kind = 2;
    sun.name = "Bejarat_lamp";
    sun.position = {0, 8, -3};
    sun.properties[0].type = 3;
    sun.properties[0].colour = {1.0f, 0.95f, 0.8f};
    // The light points mostly down and is tilted slightly towards +z.
    sun.direction = Vec3{0, -1, 0.2f};
    m.model.lights.push_back(sun);
    models.push_back(std::move(m));
  }
  return models;
}

}  // namespace

// The program stops at the first failed write and exits with 1, and any files already written stay
// on disk. A missing argument exits with 2.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: modelgen <park dir>\n");
    return 2;
  }
  const std::filesystem::path park = argv[1];
  std::vector<ParkModel> models = BuildModels();
  // The object models from BuildObjectModels are appended after the static models and are written
  // in the same loop.
  for (ParkModel& m : BuildObjectModels()) models.push_back(std::move(m));
  for (const ParkModel& m : models) {
    const std::filesystem::path file = park / m.file;
    // Model paths hold nested folders, so these folders are created before the write.
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    if (!modelwriter::WriteModelFile(m.model, file.string(), &error)) {
      std::fprintf(stderr, "modelgen: %s\n", error.c_str());
      return 1;
    }
    for (const auto& [name, paint] : m.textures) {
      // Each texture goes into a "textures" folder beside its model file, painted at that model's
      // textureSide. This folder is not created here, only the model's own folder.
      if (!WriteTexture(file.parent_path() / "textures" / name, paint, m.textureSide)) {
        std::fprintf(stderr, "modelgen: cannot write texture %s\n", name.c_str());
        return 1;
      }
    }
  }
  // The icons are written last, straight under the park directory.
  for (const auto& [file, paint] : kIconPictures) {
    if (!WriteTexture(park / file, paint)) {
      std::fprintf(stderr, "modelgen: cannot write %s\n", file);
      return 1;
    }
  }
  return 0;
}
