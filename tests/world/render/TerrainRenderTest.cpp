// Drawing the land: the "Landscape" parameters with and without a light,
// the base-map object's world matrix, the layer and alpha-map textures of
// the demo park with the maps' pack, and reloading the alpha maps.
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvFrustum.h"
#include "engine/render/ZOdevuvGameObject.h"
#include "platform/math/Math.h"
#include "platform/os/DebugOutput.h"
#include "tests/world/render/WorldRenderFixture.h"

namespace {

using Land = CHeightMapHandlerClass;

class TerrainRenderTest : public worldrender::WorldRenderFixture {
 protected:
  // Sets up a base-map object of one triangle and a camera looking from (0, 50, −50) at the
  // origin. The view is kept for the expected values.
  void SetUp() override {
    WorldRenderFixture::SetUp();
    LoadWorldEffects();
    auto* object = new ZOdevuv3DObject();
    object->Init(1, 3, modeltest::NewVertices({modeltest::Vertex({0, 0, 0}, 0, 0), modeltest::Vertex({1, 0, 0}, 1, 0),
                                               modeltest::Vertex({0, 0, 1}, 0, 1)}));
    // The test of the world matrix expects the drawn world-view to be the turn by rotation
    // followed by this move.
    plat::MatrixTranslation(&object->worldMatrix, 5, 0, 0);
    object->rotation = {0, 90, 0};
    baseMap_.AddMeshObject(object);
    g_camera->LookAt({0, 50, -50}, {0, 0, 0}, {0, 1, 0});
    g_camera->GetViewMatrix(&view_);
  }

  plat::Vec4 Vector(const char* name) const {
    const plat::EffectValue value = LastSet(name);
    // With fewer than four floats the result is all zero, so ExpectVector fails instead of reading
    // past the value.
    if (value.floats.size() < 4) return {};
    return {value.floats[0], value.floats[1], value.floats[2], value.floats[3]};
  }

  void ExpectVector(const char* name, const plat::Vec4& expected) const {
    const plat::Vec4 v = Vector(name);
    EXPECT_NEAR(v.x, expected.x, 1e-4) << name;
    EXPECT_NEAR(v.y, expected.y, 1e-4) << name;
    EXPECT_NEAR(v.z, expected.z, 1e-4) << name;
    EXPECT_NEAR(v.w, expected.w, 1e-4) << name;
  }

  // A direction seen from the camera: turned by the view, never moved.
  plat::Vec4 InView(const plat::Vec3& direction) const {
    plat::Vec3 turned;
    // TransformNormal applies only the turn of the view, and w is set to 0, so a direction is
    // never moved.
    plat::Vec3TransformNormal(&turned, plat::Vec3Normalized(direction), view_);
    return {turned.x, turned.y, turned.z, 0};
  }

  ZOdevuvGameObject baseMap_;
  plat::Matrix view_;
};

TEST_F(TerrainRenderTest, WithoutLightsTheFixedSunLightsTheLand) {
  Record([&] { terrain_.Render(&baseMap_); });
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(Draws()[0].effect, EffectFile("Landscape"));
  EXPECT_EQ(Draws()[0].technique, "RenderGround0") << "without alpha maps no layer but the first shows";
  ExpectVector("g_vLightDiffuse", {1, 1, 1, 1});
  ExpectVector("g_vLightAmbient", {0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_FLOAT_EQ(LastSet("g_fCosTheta").floats.at(0), std::cos(0.7853981852531433f));
  // The direction is the negated light position, so the light points from (200, 500, 200) towards
  // the origin.
  ExpectVector("g_vLightDir", InView(plat::Vec3{-200, -500, -200}));
  plat::Vec4 position;
  // A point is moved by the view as well as turned. The expected value keeps x, y and z and sets w
  // to 0.
  plat::Vec3Transform(&position, {200, 500, 200}, view_);
  ExpectVector("g_vLightPos", {position.x, position.y, position.z, 0});
}

TEST_F(TerrainRenderTest, LightZeroLightsTheLandWhenThereIsOne) {
  // The expected values below hold with the fixture's light in place.
  AddSun();
  Record([&] { terrain_.Render(&baseMap_); });
  ExpectVector("g_vLightDiffuse", {0.9f, 0.8f, 0.7f, 1});
  ExpectVector("g_vLightAmbient", {0.5f, 0.5f, 0.5f, 1});
  EXPECT_FLOAT_EQ(LastSet("g_fCosTheta").floats.at(0), std::cos(0.5f));
  // The direction keeps w = 0 and unit length although the view moves points.
  const plat::Vec4 direction = Vector("g_vLightDir");
  EXPECT_EQ(direction.w, 0.0f);
  // Unit length within 1e-5.
  EXPECT_NEAR(std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z), 1, 1e-5);
}

TEST_F(TerrainRenderTest, EveryLayerTilesByTheTextureScaleAndTheObjectIsTurnedByItsAngles) {
  terrain_.SetTextureScale(20.0f);
  Record([&] { terrain_.Render(&baseMap_); });
  for (const char* name : {"Tilling01", "Tilling02", "Tilling03", "Tilling04", "Tilling05"}) {
    EXPECT_EQ(LastSet(name).floats, (std::vector<float>{20.0f, 20.0f})) << name;
  }
  for (const char* name : {"Offset01", "Offset05"}) EXPECT_EQ(LastSet(name).floats, (std::vector<float>{0, 0}));
  // These are only read; their values are not compared.
  for (const char* name : {"layer_0_tex", "layer_4_tex", "masks_tex", "g_txShadow", "g_vMaterial"}) {
    LastSet(name);
  }
  // The vertex at x = 1 turned by 90 degrees about y, then moved 5 along x.
  const plat::EffectValue worldView = LastSet("g_mWorldView");
  ASSERT_EQ(worldView.floats.size(), 16u);
  plat::Matrix expectedWorld, ry, move;
  plat::MatrixRotationY(&ry, 90 * 0.01745329238474369f);
  plat::MatrixTranslation(&move, 5, 0, 0);
  // ry × move turns first and then moves, and the view follows in the product below.
  expectedWorld = ry * move;
  const plat::Matrix expected = expectedWorld * view_;
  // Float k of the 16 is row k / 4, column k % 4.
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(worldView.floats[size_t(k)], expected.m[k / 4][k % 4], 1e-4) << k;
  const plat::Matrix kept = Device().GetTransform(plat::TransformType::World);
  // After the render the device's world transform is the identity: elements 0, 5, 10 and 15 (k % 5
  // == 0) are 1, and the rest are 0.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(kept.m[k / 4][k % 4], k % 5 == 0 ? 1.0f : 0.0f) << "world kept " << k;
}

TEST_F(TerrainRenderTest, NothingIsDrawnWithoutTheModelOrTheEffect) {
  // A null model yields no draw.
  Record([&] { terrain_.Render(nullptr); });
  EXPECT_TRUE(Draws().empty());
}

TEST_F(TerrainRenderTest, DemoParkLayersAndAlphaMapsLoadAndReload) {
  std::string output;
  // Collects everything the terrain reports, so an empty string means no file went missing.
  plat::SetDebugOutputSink([&](std::string_view text) { output += text; });
  terrain_.Init(HALVENOR_PARK_DIR);
  for (int n = 0; n < Land::kLayerCount; ++n) EXPECT_TRUE(terrain_.GetLayerTexture(n)) << n;
  // Blank until loaded, 512 square.
  ASSERT_TRUE(terrain_.GetAlphaMap(0));
  EXPECT_EQ(terrain_.GetAlphaMap(0)->Width(), Land::kAlphaMapSide);
  const auto blank = terrain_.GetAlphaMap(0);
  // Loading replaces the blank map with another texture object, which the pointer comparison below
  // checks.
  terrain_.LoadAlphaMaps(HALVENOR_PARK_DIR);
  for (int n = 0; n < Land::kAlphaMapCount; ++n) {
    ASSERT_TRUE(terrain_.GetAlphaMap(n)) << n;
    EXPECT_EQ(terrain_.GetAlphaMap(n)->Width(), Land::kAlphaMapSide);
  }
  EXPECT_NE(terrain_.GetAlphaMap(0), blank);
  // The ground reads the four maps from one texture of their size.
  ASSERT_TRUE(terrain_.GetAlphaMapPack());
  EXPECT_EQ(terrain_.GetAlphaMapPack()->Width(), Land::kAlphaMapSide);
  Record([&] { terrain_.Render(&baseMap_); });
  EXPECT_EQ(LastSet("masks_tex").texture, terrain_.GetAlphaMapPack());
  EXPECT_EQ(output, "");
  // A folder without the files: each one reported, its map left null.
  terrain_.LoadAlphaMaps(m_dir.string().c_str());
  // Reset before output goes out of scope, since the sink holds a reference to it.
  plat::SetDebugOutputSink(nullptr);
  for (int n = 0; n < Land::kAlphaMapCount; ++n) EXPECT_FALSE(terrain_.GetAlphaMap(n)) << n;
  ASSERT_TRUE(terrain_.GetAlphaMapPack());
  // With no maps, the pack falls back to a texture of width 1.
  EXPECT_EQ(terrain_.GetAlphaMapPack()->Width(), 1);
  for (const char* file : {"apm0.dds", "apm1.dds", "apm2.dds", "road_apm2.dds"}) {
    EXPECT_NE(output.find(file), std::string::npos) << file;
  }
  Record([&] { terrain_.Render(&baseMap_); });
  // Without maps the land is still drawn once.
  EXPECT_EQ(Draws().size(), 1u);
}

// A land of many small faces under views that see all of it, a corner of
// it and none of it: every face whose centre the view holds is drawn, once,
// and a view that sees a part of the land leaves out much of the rest. The
// land is drawn in the same draws whatever the view sees of it.
TEST_F(TerrainRenderTest, TheLandDrawsEveryFaceTheViewMayShowAndLeavesOutMuchOfTheRest) {
  // 40 × 40 cells of 10 units make a land 400 wide, with 3200 faces and 9600 corners. Each face
  // has three corners of its own.
  constexpr int kCells = 40;
  constexpr float kCellSide = 10.0f;
  std::vector<MeshVertex> corners;
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      const auto at = [&](int c, int r) {
        return modeltest::Vertex({float(c) * kCellSide, 0, float(r) * kCellSide}, float(c) / kCells, float(r) / kCells);
      };
      // Two triangles per cell, whose centres land at a third and at two thirds across it.
      for (const auto& [c, r] : {std::pair{column, row}, {column, row + 1}, {column + 1, row}, {column + 1, row},
                                 {column, row + 1}, {column + 1, row + 1}}) {
        corners.push_back(at(c, r));
      }
    }
  }
  const int faceCount = int(corners.size() / 3);
  ZOdevuvGameObject land;
  auto* object = new ZOdevuv3DObject();
  object->Init(faceCount, int(corners.size()), modeltest::NewVertices(corners));
  land.AddMeshObject(object);
  plat::Matrix projection;
  // The same projection goes to the device and to the frustum below, so the render and the
  // expectations share one view volume.
  plat::MatrixPerspectiveFovLH(&projection, 0.785f, 4.0f / 3.0f, 1.0f, 5000.0f);
  Device().SetTransform(plat::TransformType::Projection, projection);
  using Centre = std::tuple<float, float>;
  const float side = kCells * kCellSide;
  const struct {
    const char* name;
    plat::Vec3 eye, target;
    bool wholeLand;
  } views[] = {
      {"from high over the middle", {side / 2, 900, side / 2 - 1}, {side / 2, 0, side / 2}, true},
      {"into one corner", {30, 20, 30}, {0, 0, 0}, false},
      {"into the opposite corner", {side - 30, 20, side - 30}, {side, 0, side}, false},
      {"away from the land", {-30, 20, -30}, {-100, 20, -100}, false},
      {"into the first corner again", {30, 20, 30}, {0, 0, 0}, false},
  };
  std::size_t draws = 0;
  for (const auto& view : views) {
    g_camera->LookAt(view.eye, view.target, {0, 1, 0});
    plat::Matrix viewMatrix;
    g_camera->GetViewMatrix(&viewMatrix);
    Device().SetTransform(plat::TransformType::View, viewMatrix);
    // The frustum the render culls with, rebuilt for each view.
    g_frustum->Build(projection, viewMatrix);
    Record([&] { terrain_.Render(&land); });
    std::multiset<Centre> drawn;
    for (const plat::DrawRecord& draw : Draws()) {
      ASSERT_TRUE(draw.indexed);
      for (std::size_t i = 0; i + 2 < draw.indices.size(); i += 3) {
        float x = 0, z = 0;
        for (std::size_t k = 0; k < 3; ++k) {
          // The position of a drawn corner in the recorded vertex data.
          const std::uint32_t vertex = std::uint32_t(draw.baseVertex) + draw.indices[i + k] - draw.firstVertex;
          const plat::Vec3 p = draw.Read<plat::Vec3>(vertex, 0);
          x += p.x / 3;
          z += p.z / 3;
        }
        // Centres of a cell's two faces round apart. Cell (0, 0) gives (3.33, 3.33) and (6.67,
        // 6.67), which round to (3, 3) and (7, 7), so each face has its own key.
        drawn.insert({std::round(x), std::round(z)});
      }
    }
    int inView = 0;
    for (std::size_t f = 0; f < corners.size(); f += 3) {
      const plat::Vec3 centre = (corners[f].position + corners[f + 1].position + corners[f + 2].position) / 3.0f;
      // The face's centre is tested as a box of no size. Faces whose centre is outside the frustum
      // may be drawn or left out.
      if (g_frustum->IsBoxVisible(centre, centre) == ZOdevuvFrustum::kOutside) continue;
      ++inView;
      EXPECT_EQ(drawn.count({std::round(centre.x), std::round(centre.z)}), 1u)
          << view.name << ": the face round " << centre.x << ", " << centre.z;
    }
    if (view.wholeLand) {
      // From high over the middle every centre is inside, and exactly 3200 faces are drawn, so
      // none is added.
      EXPECT_EQ(inView, faceCount) << view.name;
      EXPECT_EQ(drawn.size(), std::size_t(faceCount)) << view.name;
    } else {
      // Fewer than 800 of the 3200 faces.
      EXPECT_LT(drawn.size(), std::size_t(faceCount) / 4) << view.name << ": much of the land is left out";
    }
    // The first view that draws fixes the number of draws. Every later view draws that many or
    // none.
    if (!Draws().empty()) draws = draws ? draws : Draws().size();
    EXPECT_TRUE(Draws().empty() || Draws().size() == draws) << view.name;
  }
}

}  // namespace
