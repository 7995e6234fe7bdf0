// Drawing placed objects on the headless device: where each part and
// vehicle model is drawn and with which mode, the level flags and arrows,
// and what the main view places for the rest of the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ZOdevuvCharacter.h"
#include "engine/particles/ParticleEffects.h"
#include "engine/render/ZOdevuvFrustum.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectSetupRecord.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "platform/math/Math.h"
#include "tests/engine/render/ModelTestSupport.h"
#include "tests/park/objects/AttractionTestHost.h"
#include "world/objects/CParkModel.h"

namespace {

using plat::Matrix;
using plat::Vec3;

// π/2 as the nearest float. VehicleAlignmentAngle is compared with it by EXPECT_FLOAT_EQ, and the
// mini train's vehicle models are expected to carry this turn ahead of their own orientation.
constexpr float kQuarterTurn = 1.5707963705f;

// A host that lends the drawing its arrows and particle effects.
class DrawingHost : public attractiontest::TestHost {
 public:
  ZOdevuvCharacter* GetEntranceArrow() const override { return entrance; }
  ZOdevuvCharacter* GetExitArrow() const override { return exit; }
  ParticleEffects* GetParticleEffects() const override { return effects; }

  // All three stay null unless a test lends objects; the base TestHost returns null for arrows and
  // effects, so these fields are the only way the drawing gets them.
  ZOdevuvCharacter* entrance = nullptr;
  ZOdevuvCharacter* exit = nullptr;
  ParticleEffects* effects = nullptr;
};

Matrix Translation(const Vec3& v) {
  Matrix m;
  plat::MatrixTranslation(&m, v.x, v.y, v.z);
  return m;
}

Matrix RotationY(float radians) {
  Matrix m;
  plat::MatrixRotationY(&m, radians);
  return m;
}

// Products built in a different order than the drawing code uses round differently, so cells are
// compared within 1e-4 instead of exactly; each failure is labelled with what and its row and
// column.
void ExpectMatrixNear(const Matrix& a, const Matrix& b, const std::string& what) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), 1e-4f) << what << " [" << r << "][" << c << "]";
  }
}

// Each test gets a one-mesh model file and a frustum looking at the origin, both made in SetUp
// before any object is drawn.
class AttractionRenderTest : public modeltest::EngineFixture {
 protected:
  // Written into the first mesh object's renderPass by Forget; any draw since then overwrites it
  // with that draw's mode, so the value still being -1 means no draw.
  static constexpr int32_t kNotDrawn = -1;

  // The frustum must be built here, before any Render, because parts are culled against it;
  // without it the drawn and not-drawn checks would depend on whatever frustum an earlier test
  // left behind.
  void SetUp() override {
    EngineFixture::SetUp();
    modelwriter::Model model;
    model.meshObjects = {modeltest::MeshObjectWith("body", 3)};
    modelFile = WriteModel("m/part.efx", model);
    // A view over the park, so that points near the origin are in sight.
    Matrix view, projection;
    plat::MatrixLookAtLH(&view, {0, 50, -80}, {0, 0, 0}, {0, 1, 0});
    plat::MatrixPerspectiveFovLH(&projection, 1.2f, 1.0f, 1.0f, 1000.0f);
    g_frustum->Build(projection, view);
  }

  // Each call loads a fresh CParkModel from the same file and keeps it in models, so the returned
  // pointer stays valid until the fixture ends. marker goes into partMarker; kVehicleMarker is
  // what makes a model a vehicle model.
  CParkModel* Model(int32_t marker = 0) {
    auto model = std::make_unique<CParkModel>();
    model->Init("part", modelFile.c_str(), PathOf("m").c_str(), g_lights);
    model->partMarker = marker;
    models.push_back(std::move(model));
    return models.back().get();
  }

  // The mode the model was last drawn with, kNotDrawn since Forget.
  static int32_t Mode(const CParkModel* model) { return model->GetMeshObjects().front()->renderPass; }
  // Only the first mesh object is reset because Mode reads only that one.
  void Forget() {
    for (auto& model : models) model->GetMeshObjects().front()->renderPass = kNotDrawn;
  }

  // A ride of three vehicle models and a static part between them, at
  // (10, 0, 5) turned a quarter turn, with two vehicles on its track.
  void MakeRide(CAttraction& ride, const char* id) {
    ride.id = id;
    ride.position = {10, 0, 5};
    ride.rotation = 90;
    // In partObjects the static part sits between the vehicle models (vehicle, part, vehicle,
    // vehicle). The tests expect vehicleModels[k] at vehicles[k], so the static part does not
    // shift the pairing, and the third vehicle model has no vehicle to stand at.
    vehicleModels = {Model(CParkModel::kVehicleMarker), Model(CParkModel::kVehicleMarker),
                     Model(CParkModel::kVehicleMarker)};
    part = Model();
    ride.partObjects = {vehicleModels[0], part, vehicleModels[1], vehicleModels[2]};
    for (int i = 0; i < 2; ++i) {
      auto vehicle = std::make_unique<RideVehicle>();
      // Vehicle k stands at (k+1, 0.5, 0) turned 0.3·(k+1) radians, so no two vehicles share a
      // transform and a model drawn at the wrong vehicle shows in the matrix.
      vehicle->position = {float(i + 1), 0.5f, 0};
      plat::MatrixRotationY(&vehicle->orientation, 0.3f * float(i + 1));
      ride.vehicles.push_back(std::move(vehicle));
    }
    // With vehiclesBuilt at 1 the vehicle models are drawn; the first test shows that setting it
    // to 0 hides every vehicle model but still draws the static part.
    ride.vehicleCount = 2;
    ride.vehiclesBuilt = 1;
  }

  // Degrees to radians in single precision, for example 90 × 0.01745329 ≈ 1.5708. The rotation
  // comes before the translation, so the object turns about its own origin and is then moved to
  // its position.
  Matrix ObjectMatrix(const CAttraction& ride) const {
    return RotationY(ride.rotation * 0.01745329238474369f) * Translation(ride.position);
  }

  // The world transforms the drawing set, in order.
  std::vector<Matrix> Worlds() {
    // Only World transforms are kept, in the order they were set; view, projection and all other
    // events are skipped.
    std::vector<Matrix> out;
    for (const auto& e : Device().Record().Events()) {
      const auto* t = e.Get<plat::TransformEvent>();
      if (t && t->type == plat::TransformType::World) out.push_back(t->matrix);
    }
    return out;
  }

  // Clearing before enabling means Worlds afterwards sees only what the next draw set.
  void Record() {
    Device().Record().Clear();
    Device().Record().Enable(true);
  }

  // A fixture member, so its constructor registers it as g_attractionHost before SetUp runs and
  // its destructor clears the global after each test.
  DrawingHost host;
  std::string modelFile;
  std::vector<std::unique_ptr<CParkModel>> models;
  std::vector<CParkModel*> vehicleModels;
  CParkModel* part = nullptr;
};

TEST_F(AttractionRenderTest, EachVehicleModelIsDrawnAtItsOwnVehicle) {
  CAttraction ride;
  MakeRide(ride, "Attr_MiniTrain");
  Forget();
  // The arguments after the first are the pass and the camera pass; 0, 1 is the opaque camera
  // pass, which ThePassSetsEachModelsMode maps to mode 2.
  ride.Render(0, 0, 1);
  const Matrix m = ObjectMatrix(ride);
  for (size_t k = 0; k < 2; ++k) {
    const RideVehicle& v = *ride.vehicles[k];
    // Expected chain for the mini train: the quarter turn, then the vehicle's own orientation,
    // then its position, and finally the ride's matrix.
    ExpectMatrixNear(vehicleModels[k]->GetLastWorldMatrix(),
                     RotationY(kQuarterTurn) * v.orientation * Translation(v.position) * m, "vehicle " + std::to_string(k));
  }
  // One model more than the ride has vehicles stays out of the picture.
  EXPECT_EQ(Mode(vehicleModels[2]), kNotDrawn);
  ExpectMatrixNear(part->GetLastWorldMatrix(), m, "static part");
  // The device's world transform is as the caller left it.
  Matrix identity;
  plat::MatrixIdentity(&identity);
  EXPECT_EQ(Device().GetTransform(plat::TransformType::World), identity);

  // No vehicles built: the vehicle models are left out, while the static part still draws with
  // mode 2.
  ride.vehiclesBuilt = 0;
  Forget();
  ride.Render(0, 0, 1);
  for (CParkModel* model : vehicleModels) EXPECT_EQ(Mode(model), kNotDrawn);
  EXPECT_EQ(Mode(part), 2);
}

TEST_F(AttractionRenderTest, APartIsDrawnWithItsOwnMovement) {
  CAttraction ride;
  MakeRide(ride, "Attr_Carousel");
  plat::MatrixRotationY(&part->partMatrix, 0.5f);
  // With applyPartMatrix set, both the view and the water drawing put partMatrix ahead of the
  // object's matrix.
  part->applyPartMatrix = 1;
  ride.Render(0, 0, 1);
  ExpectMatrixNear(part->GetLastWorldMatrix(), part->partMatrix * ObjectMatrix(ride), "turned part");
  ride.RenderOffscreen(0, 0);
  ExpectMatrixNear(part->GetLastWorldMatrix(), part->partMatrix * ObjectMatrix(ride), "turned part in the water");
}

// The parts' models are the type's, shared by every object of the type:
// each object draws them turned as its own parts turn, with its own riders
// seated, whichever object's update ran last.
TEST_F(AttractionRenderTest, ObjectsOfOneTypeDrawTheSharedModelsWithTheirOwnTurnsAndRiders) {
  // Two mesh objects; the second, vis_01, is the rider figure, and its renderPass shows whether
  // the figure was drawn.
  modelwriter::Model seated;
  seated.meshObjects = {modeltest::MeshObjectWith("body", 3), modeltest::MeshObjectWith("vis_01", 5)};
  const std::string file = WriteModel("m/seated.efx", seated);
  CParkModel shared;
  shared.Init("top", file.c_str(), PathOf("m").c_str(), g_lights);
  ASSERT_EQ(shared.GetMeshObjects().size(), 2u);
  const struct {
    float turn;
    int32_t riders;
  } cases[] = {{0.5f, 1}, {1.2f, 0}};
  std::vector<std::unique_ptr<CAttraction>> carousels;
  for (const auto& c : cases) {
    auto carousel = std::make_unique<CAttraction>();
    carousel->id = "Attr_Carousel";
    carousel->position = {float(carousels.size()) * 20, 0, 0};
    // With room for one rider, a case with one rider inside fills vis_01 and a case with none
    // leaves it empty.
    carousel->visitorCapacity = 1;
    carousel->visitorsInside = c.riders;
    carousel->partObjects = {&shared};
    auto record = std::make_unique<ObjectSetupRecord>();
    record->rotAxis = {0, 1, 0};
    record->rotateEnd = 360;
    record->angle = c.turn;
    carousel->setupRecords.push_back(std::move(record));
    // Each Update runs before any Render, so after this loop the shared model holds the second
    // carousel's turn and riders. The Render checks below therefore show that each carousel
    // reapplies its own state when drawn.
    carousel->Update(0);
    carousels.push_back(std::move(carousel));
  }
  for (size_t n = 0; n < carousels.size(); ++n) {
    SCOPED_TRACE(n);
    // Both mesh objects are reset, not just the first as Forget does, because the figure's mesh is
    // checked too.
    for (ZOdevuv3DObject* object : shared.GetMeshObjects()) object->renderPass = kNotDrawn;
    carousels[n]->Render(0, 0, 1);
    ExpectMatrixNear(shared.GetLastWorldMatrix(), RotationY(cases[n].turn) * ObjectMatrix(*carousels[n]), "turned part");
    EXPECT_EQ(shared.GetMeshObjects()[1]->renderPass != kNotDrawn, cases[n].riders > 0) << "the rider's figure";
  }
}

// A part is tested against the view where it stands in the park, not where
// its model lies around the origin: far from the origin it shows when in
// sight and is left out when behind the camera.
TEST_F(AttractionRenderTest, APartIsDrawnWhereItStandsInTheView) {
  Matrix view, projection;
  // The camera stands at (200, 50, 120) looking toward +z. (200, 0, 200) is ahead of it, while the
  // origin and (200, 0, 60) lie behind it, even though the model itself sits around the origin.
  plat::MatrixLookAtLH(&view, {200, 50, 120}, {200, 0, 200}, {0, 1, 0});
  plat::MatrixPerspectiveFovLH(&projection, 1.2f, 1.0f, 1.0f, 1000.0f);
  g_frustum->Build(projection, view);
  auto made = std::make_unique<CParkModel>();
  made->InitModel("part", modelFile.c_str(), PathOf("m").c_str(), g_lights);
  CParkModel* standing = made.get();
  models.push_back(std::move(made));
  CAttraction ride;
  ride.id = "Attr_Carousel";
  ride.partObjects = {standing};
  const struct {
    Vec3 at;
    bool drawn;
  } cases[] = {{{200, 0, 200}, true}, {{0, 0, 0}, false}, {{200, 0, 60}, false}};
  for (const auto& c : cases) {
    ride.position = c.at;
    ride.Render(0, 0, 1);
    // The drawn face count from the latest Render decides; the same ride is moved and drawn again
    // for each case.
    EXPECT_EQ(standing->GetDrawnFaceCount() > 0, c.drawn) << c.at.x << "," << c.at.z;
  }
}

TEST_F(AttractionRenderTest, VehiclesAreTurnedAlikeInTheViewAndInTheWater) {
  const struct {
    const char* id;
    float angle;
  } cases[] = {{"Attr_Norwhistle", -kQuarterTurn}, {"Attr_Cobbleton", -kQuarterTurn}, {"Attr_Ostrivane", 0.0f},
               {"Attr_yarrowin", 0.0f},           {"Attr_MiniTrain", kQuarterTurn}};
  for (const auto& c : cases) {
    // The alignment angle depends on the ride: the first two ids get −π/2, the next two 0 and the
    // mini train +π/2.
    EXPECT_FLOAT_EQ(VehicleAlignmentAngle(c.id), c.angle) << c.id;
    CAttraction ride;
    MakeRide(ride, c.id);
    ride.Render(0, 0, 1);
    // Whatever the angle, RenderOffscreen must give the first vehicle model the same world matrix
    // as the view drawing did.
    const Matrix inView = vehicleModels[0]->GetLastWorldMatrix();
    ride.RenderOffscreen(0, 0);
    ExpectMatrixNear(vehicleModels[0]->GetLastWorldMatrix(), inView, c.id);
  }
}

TEST_F(AttractionRenderTest, ThePassSetsEachModelsMode) {
  // When not hovered, the mode follows pass and camera pass: (0,1)→2, (1,1)→4, (0,0)→3, (1,0)→5.
  // Hovering changes only the parts: 6 and 7 on camera passes, none on the opaque pass that is not
  // the camera's. Vehicles keep their modes, and the main entrance's parts stay at 2 even when
  // hovered.
  const struct {
    uint8_t pass, cameraPass, hovered;
    const char* id;
    int32_t partMode, vehicleMode;
  } cases[] = {
      {0, 1, 0, "Attr_MiniTrain", 2, 2},    {1, 1, 0, "Attr_MiniTrain", 4, 4},
      {0, 0, 0, "Attr_MiniTrain", 3, 3},    {1, 0, 0, "Attr_MiniTrain", 5, 5},
      // A hovered object glows in the view and casts no shadow from its parts.
      {0, 1, 1, "Attr_MiniTrain", 6, 2},    {1, 1, 1, "Attr_MiniTrain", 7, 4},
      {0, 0, 1, "Attr_MiniTrain", kNotDrawn, 3},
      {0, 1, 1, "Attr_MainEntrance", 2, 2},
  };
  for (const auto& c : cases) {
    CAttraction ride;
    MakeRide(ride, c.id);
    ride.isHovered = c.hovered;
    Forget();
    ride.Render(0, c.pass, c.cameraPass);
    EXPECT_EQ(Mode(part), c.partMode) << int(c.pass) << int(c.cameraPass) << int(c.hovered) << c.id;
    EXPECT_EQ(Mode(vehicleModels[0]), c.vehicleMode) << int(c.pass) << int(c.cameraPass) << int(c.hovered);
  }
  // The water passes draw everything with the default effects, hovered or not.
  for (uint8_t hovered : {0, 1}) {
    for (uint8_t pass : {0, 1}) {
      CAttraction ride;
      MakeRide(ride, "Attr_MiniTrain");
      ride.isHovered = hovered;
      // Offscreen the mode equals the pass number, so pass 1 gives 1 for both the part and a
      // vehicle model.
      ride.RenderOffscreen(0, pass);
      EXPECT_EQ(Mode(part), pass);
      EXPECT_EQ(Mode(vehicleModels[1]), pass);
    }
  }
}

TEST_F(AttractionRenderTest, LevelFlagsStandAtTheirPointsByLevelAndState) {
  CParkModel* flags[3] = {Model(), Model(), Model()};
  const struct {
    const char* id;
    int32_t level, state;
    uint8_t preview;
    int shownInView, shownInWater;
  } cases[] = {
      {"Attr_Carousel", 1, 0, 0, 1, 1},  {"Attr_Carousel", 2, 0, 0, 2, 2}, {"Attr_Carousel", 3, 0, 0, 3, 3},
      {"Attr_Carousel", 4, 0, 0, 0, 0},  {"Attr_Carousel", 2, 6, 0, 0, 0}, {"Attr_Carousel", 2, 0, 1, 0, 2},
      {"Attr_Cobbleton", 2, 0, 0, 0, 2},
  };
  for (const auto& c : cases) {
    CAttraction object;
    object.id = c.id;
    object.level = c.level;
    object.state = c.state;
    object.isPreview = c.preview;
    object.level1Flag = flags[0];
    object.level2Flag = flags[1];
    object.level3Flag = flags[2];
    // Flag i stands at (i, 3, 0), close to the origin and so in sight of the fixture's camera.
    for (int i = 0; i < 3; ++i) object.levelFlagPositions[i] = {float(i), 3, 0};
    for (uint8_t water : {0, 1}) {
      Forget();
      if (water) {
        object.RenderOffscreen(0, 0);
      } else {
        object.Render(0, 0, 1);
      }
      int shown = 0;
      for (int i = 0; i < 3; ++i) {
        if (Mode(flags[i]) == kNotDrawn) continue;
        ++shown;
        // Upright at its world point, whatever the object's turn; the
        // translucent materials last.
        ExpectMatrixNear(flags[i]->GetLastWorldMatrix(), Translation(object.levelFlagPositions[i]), c.id);
        // Flags draw with mode 4 in the view and mode 1 in the water.
        EXPECT_EQ(Mode(flags[i]), water ? 1 : 4);
      }
      EXPECT_EQ(shown, water ? c.shownInWater : c.shownInView) << c.id << " level " << c.level << " water " << int(water);
    }
  }
  // A flag out of sight is left out.
  CAttraction object;
  object.level1Flag = flags[0];
  // z = −500 is behind the camera at (0, 50, −80), so the flag is culled; only level1Flag is set,
  // and the rest of the object keeps its defaults.
  object.levelFlagPositions[0] = {0, 0, -500};
  Forget();
  object.Render(0, 0, 1);
  EXPECT_EQ(Mode(flags[0]), kNotDrawn);
}

TEST_F(AttractionRenderTest, ArrowsStandAtTheGatesOfAttractionsAndOfShopsWithAGate) {
  ZOdevuvCharacter entrance, exit;
  host.entrance = &entrance;
  host.exit = &exit;
  const struct {
    int32_t state;
    Vec3 gate;
    bool shown;
  } cases[] = {{0, {0, 0, 0}, true}, {6, {1, 1, 1}, true}, {6, {1, 0, 1}, false}, {4, {1, 1, 1}, false}};
  for (const auto& c : cases) {
    CAttraction object;
    object.state = c.state;
    object.gatePosition = c.gate;
    object.exitPosition = {5, 0, 5};
    Record();
    object.Render(0, 0, 1);
    int atGate = 0, atExit = 0;
    for (const Matrix& w : Worlds()) {
      // An arrow counts as placed when some recorded world transform equals a pure translation to
      // the gate or to the exit, compared exactly.
      atGate += w == Translation(c.gate) ? 1 : 0;
      atExit += w == Translation(object.exitPosition) ? 1 : 0;
    }
    EXPECT_EQ(atGate > 0, c.shown) << c.state;
    EXPECT_EQ(atExit > 0, c.shown) << c.state;
    Record();
    object.RenderOffscreen(0, 0);
    // No world transform in the water drawing may be the exit's translation.
    for (const Matrix& w : Worlds()) EXPECT_NE(w, Translation(object.exitPosition)) << "no arrows in the water";
  }
}

class AttractionEffectsTest : public AttractionRenderTest {
 protected:
  void SetUp() override {
    AttractionRenderTest::SetUp();
    // The effects are loaded from the fixture's base path and lent to the drawing through the
    // host; the base fixture leaves them null.
    effects = std::make_unique<ParticleEffects>(PathOf("").c_str());
    host.effects = effects.get();
  }
  std::unique_ptr<ParticleEffects> effects;
};

TEST_F(AttractionEffectsTest, TheBoatsSplashOnlyBelowTheWaterInTheirStretchOfTrack) {
  CAttraction ride;
  MakeRide(ride, "Attr_Norwhistle");
  ride.position = {0, 0, 0};
  ride.rotation = 0;
  ride.trackKeysPerFrame = 4;
  SplashSparkle& splash = *effects->splashSparkle;
  // The cases move only vehicles[1], with vehicles[0] held at keyframe 0.
  RideVehicle& boat = *ride.vehicles[1];  // the last vehicle decides
  ride.vehicles[0]->keyframe = 0;
  const struct {
    float y;
    int32_t keyframe;
    bool activeBefore, activeAfter;
  } cases[] = {
      {-1.0f, 462 * 4, false, true},     {-1.0f, 76112, false, true}, {-1.0f, 462 * 4 - 1, false, false},
      {-0.7f, 2000, false, false},       {-1.0f, 76113, true, false}, {0.0f, 100, true, true},
  };
  for (const auto& c : cases) {
    boat.position = {3, c.y, 2};
    boat.keyframe = c.keyframe;
    splash.active = c.activeBefore;
    ride.Render(0, 0, 1);
    EXPECT_EQ(splash.active, c.activeAfter) << c.y << " " << c.keyframe;
    if (c.activeAfter && !c.activeBefore) {
      // The origin is checked only when the splash turns on here, where it must be the boat's
      // position, for example (3, −1, 2).
      EXPECT_EQ(splash.origin, (Vec3{3, c.y, 2}));
    }
    // Only the opaque camera pass decides.
    splash.active = c.activeBefore;
    ride.Render(0, 1, 1);
    ride.Render(0, 0, 0);
    ride.RenderOffscreen(0, 0);
    EXPECT_EQ(splash.active, c.activeBefore);
  }
}

TEST_F(AttractionEffectsTest, AWaterFallIsPlacedOnceOnTheTranslucentCameraPass) {
  CAttraction ride;
  MakeRide(ride, "ATTR_Tullowmere");
  ride.position = {100, 0, 0};
  ride.rotation = 0;
  WaterFall& fall = *effects->waterFallA;
  // Neither the opaque camera pass nor a translucent pass off the camera places the fall; only
  // Render(0, 1, 1) does, and it also sets waterEffectPlaced.
  ride.Render(0, 0, 1);
  ride.Render(0, 1, 0);
  EXPECT_FALSE(fall.active);
  ride.Render(0, 1, 1);
  EXPECT_TRUE(fall.active);
  EXPECT_EQ(ride.waterEffectPlaced, 1);
  EXPECT_EQ(fall.lineStart, (Vec3{100 - 2.022f, 5.11f, 3.781f}));
  EXPECT_EQ(fall.lineEnd, (Vec3{102.568f, 5.11f, 5.489f}));
  // The line is cleared by hand, so if another translucent camera pass placed the fall again,
  // lineStart would no longer be zero.
  fall.SetEmitterLine(0, 0, 0, 0, 0, 0);
  ride.Render(0, 1, 1);
  EXPECT_EQ(fall.lineStart, (Vec3{0, 0, 0}));  // never again
  EXPECT_FALSE(effects->waterFallB->active);

  CAttraction preview;
  MakeRide(preview, "ATTR_Kestovar");
  preview.isPreview = 1;
  // For a preview, waterFallB stays inactive even on the translucent camera pass.
  preview.Render(0, 1, 1);
  EXPECT_FALSE(effects->waterFallB->active);
}

// The visitors at the steam train's crossings read its ends from the
// vehicles themselves, drawn or not.
TEST_F(AttractionEffectsTest, TheSteamTrainsEndsAreItsFirstAndLastVehicles) {
  CAttraction train;
  MakeRide(train, "Attr_Cobbleton");
  const Matrix m = ObjectMatrix(train);
  Vec3 first, last;
  // The expected ends are the first and last vehicles' positions taken through the ride's matrix.
  // GetVehicleEnds is not preceded by a draw, and it returns false once vehiclesBuilt is 0.
  plat::Vec3TransformCoord(&first, train.vehicles[0]->position, m);
  plat::Vec3TransformCoord(&last, train.vehicles[1]->position, m);
  Vec3 front, rear;
  ASSERT_TRUE(train.GetVehicleEnds(&front, &rear));
  EXPECT_EQ(front, first);
  EXPECT_EQ(rear, last);
  train.vehiclesBuilt = 0;
  EXPECT_FALSE(train.GetVehicleEnds(&front, &rear)) << "no vehicles yet";
}

}  // namespace
