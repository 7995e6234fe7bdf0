// The passes of a game frame, read from the recording device: the water
// images, the event camera's view, the shadow pass and the main pass in
// their order, with each feature on and off; the far cut of the placed
// objects; and the hit test of the characters under the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "engine/animation/CAnimInstance.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvFrustum.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "engine/render/ZOdevuvTexture.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectSetupRecord.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/DeviceRecord.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/math/Math.h"
#include "platform/os/Clock.h"
#include "platform/os/Window.h"
#include "tests/app/SavedGameTestSupport.h"
#include "tests/platform/os/TempTree.h"
#include "world/objects/CParkModel.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kWaterImageSide = 512;
constexpr int kEventImageWidth = 207;
constexpr int kEventImageHeight = 203;
// The shadow map holds a caster's distance from the light over this scale;
// nothing in the park is as far as the distance that means no caster.
constexpr float kShadowDepthScale = 60000.0f;
constexpr float kNoCasterFrom = 5000.0f;

bool Near(const plat::Matrix& a, const plat::Matrix& b) {
  constexpr float kTolerance = 1e-4f;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (std::fabs(a.m[r][c] - b.m[r][c]) > kTolerance) return false;
    }
  }
  return true;
}

// The view transforms the frame set, in order.
std::vector<plat::Matrix> ViewsSet(const plat::DeviceRecord& record) {
  std::vector<plat::Matrix> views;
  for (const plat::RecordEvent& event : record.Events()) {
    const auto* set = event.Get<plat::TransformEvent>();
    if (event.kind == plat::EventKind::Transform && set && set->type == plat::TransformType::View) {
      views.push_back(set->matrix);
    }
  }
  return views;
}

// A game past its loading on a headless device, with its two water targets,
// working in a scratch folder, where its log goes.
class RenderPassesTest : public ::testing::Test {
 protected:
  plat::test::TempTree folder;

  void SetUp() override {
    window = plat::CreateGameWindow("passes", kWidth, kHeight, plat::WindowBackend::Headless);
    ASSERT_NE(window, nullptr);
    game = std::make_unique<VAvazadOvurUrovi>();
    game->Init(window, nullptr);
    game->InitDevice(kWidth, kHeight, 32, 0);
    game->resourcesReady = 1;
    game->simulationHalted = 0;
    game->loadingScreenActive = 0;
    for (ZOdevuvTexture** target : {&game->reflectionTarget, &game->refractionTarget}) {
      *target = new ZOdevuvTexture;
      ASSERT_TRUE((*target)->CreateBlank(kWaterImageSide, kWaterImageSide, true));
    }
    ASSERT_TRUE(eventWindow.CreateBlank(kEventImageWidth, kEventImageHeight, true));
    game->eventRenderTexture = &eventWindow;
  }
  void TearDown() override {
    game.reset();
    plat::DestroyGameWindow(window);
  }

  // The device's record of what the call drew.
  template <class Call>
  const plat::DeviceRecord& Recorded(Call call) {
    plat::Device& device = *g_device->GetDevice();
    device.Record().Clear();
    device.Record().Enable(true);
    call();
    device.Record().Enable(false);
    return device.Record();
  }

  // The passes of one frame, named by the target they begin their scene on.
  std::vector<std::string> PassesOfAFrame() {
    plat::Device& device = *g_device->GetDevice();
    device.Record().Clear();
    device.Record().Enable(true);
    game->Frame(0.02f);
    device.Record().Enable(false);
    const auto* reflection = game->reflectionTarget->GetTexture()->GetSurfaceLevel(0).get();
    const auto* refraction = game->refractionTarget->GetTexture()->GetSurfaceLevel(0).get();
    const auto* eventView = eventWindow.GetTexture()->GetSurfaceLevel(0).get();
    const plat::Resource* target = device.GetRenderTarget(0).get();
    std::vector<std::string> passes;
    for (const plat::RecordEvent& event : device.Record().Events()) {
      if (event.kind == plat::EventKind::RenderTarget) target = event.Get<plat::BindEvent>()->resource.get();
      if (event.kind == plat::EventKind::Present) passes.push_back("present");
      if (event.kind != plat::EventKind::BeginScene) continue;
      if (target == reflection) passes.push_back("reflection");
      else if (target == refraction) passes.push_back("refraction");
      else if (target == eventView) passes.push_back("event camera");
      else if (target == g_shadowMapSurface.get()) passes.push_back("shadow");
      else passes.push_back("main");
    }
    return passes;
  }

  plat::WindowHandle window = nullptr;
  std::unique_ptr<VAvazadOvurUrovi> game;
  // The event window's texture, which the GUI owns in the game.
  ZOdevuvTexture eventWindow;
};

}  // namespace

TEST_F(RenderPassesTest, AFrameDrawsTheWaterImagesTheShadowAndTheMainPassInOrder) {
  struct Case {
    uint8_t refraction, reflection, shadow;
    std::vector<std::string> passes;
  };
  const Case cases[] = {
      {1, 1, 1, {"refraction", "reflection", "shadow", "main", "present"}},
      {0, 0, 0, {"main", "present"}},
      {1, 0, 0, {"refraction", "main", "present"}},
      {0, 1, 1, {"reflection", "shadow", "main", "present"}},
  };
  for (const Case& c : cases) {
    game->refractionEnabled = c.refraction;
    game->reflectionEnabled = c.reflection;
    game->shadowEnabled = c.shadow;
    EXPECT_EQ(PassesOfAFrame(), c.passes) << int(c.refraction) << int(c.reflection) << int(c.shadow);
  }
}

// The depth biases of the first frame are gone from the next.
TEST_F(RenderPassesTest, TheFirstFramesDepthBiasesAreGoneFromTheNext) {
  EXPECT_FLOAT_EQ(game->slopeDepthBias, VAvazadOvurUrovi::kSlopeDepthBias);
  PassesOfAFrame();
  EXPECT_EQ(game->slopeDepthBias, 0.0f);
  EXPECT_EQ(game->depthBias, 0.0f);
  plat::Device& device = *g_device->GetDevice();
  device.Record().Clear();
  device.Record().Enable(true);
  game->Frame(0.02f);
  device.Record().Enable(false);
  int applied = 0;
  for (const plat::RecordEvent& event : device.Record().Events()) {
    const auto* state = event.Get<plat::StateEvent>();
    if (event.kind != plat::EventKind::RenderState || !state ||
        state->key != uint32_t(plat::RenderState::SlopeScaleDepthBias)) {
      continue;
    }
    EXPECT_EQ(state->value, 0u);
    ++applied;
  }
  EXPECT_GT(applied, 0);
}

// Switched off, the shadows go: the scene, which still reads the shadow map,
// finds no caster in it, not the shadows the last pass drew.
TEST_F(RenderPassesTest, WithTheShadowsOffTheShadowMapHoldsNoCaster) {
  ASSERT_NE(g_shadowMap, nullptr);
  // Casters right at the light all over the map, as a shadow pass leaves
  // the tree tops.
  ASSERT_TRUE(plat::FillTexture(*g_shadowMap, [](const plat::Vec2&, const plat::Vec2&) { return plat::Vec4{}; }));
  game->shadowEnabled = 0;
  game->Frame(0.02f);
  float nearest = kNoCasterFrom;
  ASSERT_TRUE(g_shadowMap->ReadLevel(0, [&](const plat::ImageLevel& level) {
    for (int y = 0; y < level.height; ++y) {
      for (int x = 0; x < level.width; ++x) {
        float depth = 0.0f;
        std::memcpy(&depth, level.bytes.data() + std::size_t(y) * level.pitch + std::size_t(x) * sizeof depth,
                    sizeof depth);
        nearest = std::min(nearest, depth * kShadowDepthScale);
      }
    }
  }));
  EXPECT_GE(nearest, kNoCasterFrom) << "a shadow of the last pass stayed";
}

TEST_F(RenderPassesTest, AHaltedGameDrawsNoWaterImagesAndAVideoFrameDrawsNothing) {
  game->simulationHalted = 1;
  EXPECT_EQ(PassesOfAFrame(), (std::vector<std::string>{"shadow", "main", "present"}));
  game->simulationHalted = 0;
  game->inGameVideoStarted = 1;
  game->inGameVideoPlaying = 1;
  EXPECT_TRUE(PassesOfAFrame().empty());
}

// The rides move in the frame by the game's time, the game speed counting
// from the first frame after a load on; nothing moves, and the game's played
// time stands, while a ride's film plays, the game is paused or halted.
TEST_F(RenderPassesTest, TheRidesTurnByTheGamesTimeAndStandStillDuringAFilm) {
  constexpr float kFrameSeconds = 0.02f;
  constexpr float kMsPerSecond = 1000.0f;
  constexpr int32_t kSettled = 11;
  CParkModel turntable;
  auto ride = std::make_unique<CAttraction>();
  auto part = std::make_unique<ObjectSetupRecord>();
  part->rotAxis = {0, 1, 0};
  part->rotateEnd = 720;
  part->rSpeed = 1.0f;
  ride->setupRecords.push_back(std::move(part));
  ride->partObjects.push_back(&turntable);
  ride->runStartTick = game->PlayedMs();
  CAttraction& placed = *game->placedObjects.Place(std::move(ride));
  const float& angle = placed.setupRecords[0]->angle;
  struct Case {
    const char* what;
    int32_t speed, frameCounter;
    uint8_t film, halted;
    float turn;
  };
  const Case cases[] = {
      {"a running game", 1, kSettled, 0, 0, kFrameSeconds},
      {"four times as fast", 4, kSettled, 0, 0, 4 * kFrameSeconds},
      {"the first frame after a load, four times as fast", 4, 0, 0, 0, 4 * kFrameSeconds},
      {"stopped by the speed window", 0, kSettled, 0, 0, 0.0f},
      {"a ride's film playing", 1, kSettled, 1, 0, 0.0f},
      {"a halted game", 1, kSettled, 0, 1, 0.0f},
  };
  for (const Case& c : cases) {
    game->gameSpeed = c.speed;
    game->frameCounter = c.frameCounter;
    game->inGameVideoStarted = game->inGameVideoPlaying = c.film;
    game->simulationHalted = c.halted;
    const float before = angle;
    const uint32_t playedBefore = game->PlayedMs();
    // One pass of the main loop.
    game->UpdateFrame(kFrameSeconds);
    game->Frame(kFrameSeconds);
    EXPECT_NEAR(angle - before, c.turn, 1e-6f) << c.what;
    // The game's played time, which the rides' runs and pauses are timed
    // on, moves on as far as they turn.
    EXPECT_EQ(game->PlayedMs() - playedBefore, uint32_t(std::lround(c.turn * kMsPerSecond))) << c.what;
  }
  placed.partObjects.clear();
}

// A ride shut for the night opens in the minute that the characters' turn
// of the day sets, also in a fast game on a slow machine, whose clock moves
// on a whole minute in each frame.
TEST_F(RenderPassesTest, ARideShutForTheNightOpensAtTheTurnOfTheDayInAFastGame) {
  constexpr uint32_t kLongestFrameMs = 250;
  constexpr int32_t kOpeningHour = 10;
  plat::FakeClock clock;
  plat::SetClock(&clock);
  CAttraction& ride = *game->placedObjects.Place(std::make_unique<CAttraction>());
  ride.isClosed = 1;
  game->playMode = 1;
  game->gameSpeed = 4;
  game->lastClockTick = plat::TickCount();
  // As the characters leave the clock once the park is empty.
  game->gameHour = kOpeningHour;
  game->gameMinute = 0;
  clock.AdvanceMs(kLongestFrameMs);
  game->UpdateFrame(kLongestFrameMs / 1000.0);
  game->Frame(kLongestFrameMs / 1000.0f);
  EXPECT_EQ(game->gameMinute, 1) << "a minute in the frame";
  EXPECT_EQ(ride.isClosed, 0);
  plat::SetClock(nullptr);
}

TEST_F(RenderPassesTest, TheEventCameraViewIsDrawnFromTheFlightsSecondPointAndPutsTheCameraBack) {
  game->refractionEnabled = 0;
  game->reflectionEnabled = 0;
  game->shadowEnabled = 0;
  game->eventCameraActive = 1;
  // Before the flight has written its second point there is no view.
  game->cameraViews.resize(1);
  EXPECT_EQ(PassesOfAFrame(), (std::vector<std::string>{"main", "present"}));

  game->cameraViews.resize(2);
  game->cameraViews[1] = {{40, 12, -30}, {0, 0, 1}, {0, 1, 0}, {}};
  ASSERT_NE(g_camera, nullptr);
  g_camera->position = {1, 17, 10};
  g_camera->look = {0, 0, -1};
  g_camera->right = {-1, 0, 0};
  g_camera->up = {0, 1, 0};
  plat::Device& device = *g_device->GetDevice();
  device.Record().Clear();
  device.Record().Enable(true);
  game->Frame(0.02f);
  device.Record().Enable(false);
  // The view of the event pass looks from the point along its look, with
  // right = hint x look.
  plat::Matrix eventView;
  plat::MatrixLookAtLH(&eventView, {40, 12, -30}, {40, 12, -29}, {0, 1, 0});
  const std::vector<plat::Matrix> views = ViewsSet(device.Record());
  EXPECT_TRUE(std::any_of(views.begin(), views.end(), [&](const plat::Matrix& view) { return Near(view, eventView); }));
  EXPECT_EQ(g_camera->position, (plat::Vec3{1, 17, 10}));
  EXPECT_EQ(g_camera->look, (plat::Vec3{0, 0, -1}));
  EXPECT_EQ(g_camera->right, (plat::Vec3{-1, 0, 0}));
  plat::Matrix cameraView;
  g_camera->GetViewMatrix(&cameraView);
  EXPECT_TRUE(Near(device.GetTransform(plat::TransformType::View), cameraView));
  EXPECT_EQ(PassesOfAFrame(), (std::vector<std::string>{"event camera", "main", "present"}));
  // A halted game keeps the last view in the window.
  game->simulationHalted = 1;
  EXPECT_EQ(PassesOfAFrame(), (std::vector<std::string>{"main", "present"}));
}

TEST_F(RenderPassesTest, TheReflectionClipsAtTheWaterAndLeavesTheClipPlaneOff) {
  game->refractionEnabled = 0;
  game->shadowEnabled = 0;
  plat::Device& device = *g_device->GetDevice();
  const std::vector<uint32_t> clip =
      Recorded([&] { game->Frame(0.02f); }).RenderStateValues(plat::RenderState::ClipPlaneEnable);
  ASSERT_FALSE(clip.empty());
  EXPECT_EQ(clip.front(), 1u);
  EXPECT_EQ(clip.back(), 0u);
  EXPECT_EQ(device.GetRenderState(plat::RenderState::ClipPlaneEnable), 0u);
  // Not a plane of zeros.
  const plat::Plane plane = device.GetClipPlane(0);
  EXPECT_NE(plane.a * plane.a + plane.b * plane.b + plane.c * plane.c, 0.0f);
}

// The mirror turns the faces round for the reflection alone: the cull mode
// the frame had before it holds again after it.
TEST_F(RenderPassesTest, TheReflectionPutsTheCullModeBack) {
  plat::Device& device = *g_device->GetDevice();
  device.SetRenderState(plat::RenderState::CullMode, plat::Cull::None);
  const std::vector<uint32_t> cull =
      Recorded([&] { game->RenderReflection(0.02f); }).RenderStateValues(plat::RenderState::CullMode);
  ASSERT_FALSE(cull.empty());
  EXPECT_EQ(cull.front(), plat::Cull::Cw);
  EXPECT_EQ(device.GetRenderState(plat::RenderState::CullMode), plat::Cull::None);
}

// The water takes each image its pass drew in the frame, and its still
// stand-in where the pass is off, where the world stands still (the menus:
// the passes draw nothing, and a target holds an earlier view or, before
// the first game, nothing at all) and where the target is missing.
TEST_F(RenderPassesTest, TheWaterTakesTheImagesDrawnInTheFrameElseTheirStandIns) {
  g_device->LoadEffect("Water2", (std::string(HALVENOR_PARK_DIR) + "/effects/Water2.fx").c_str(), 0);
  ASSERT_TRUE(g_device->GetEffect("Water2"));
  for (ZOdevuvTexture*& texture : game->waterTextures) {
    texture = new ZOdevuvTexture;
    ASSERT_TRUE(texture->CreateBlank(4, 4, false));
  }
  const auto refractionStandIn = game->waterTextures[0]->GetTexture();
  const auto reflectionStandIn = game->waterTextures[1]->GetTexture();
  const auto refractionImage = game->refractionTarget->GetTexture();
  const auto reflectionImage = game->reflectionTarget->GetTexture();
  struct Case {
    const char* what;
    uint8_t halted, refraction, reflection;
    bool reflectionTargetMissing;
    std::shared_ptr<plat::Texture> refractionTaken, reflectionTaken;
  };
  const Case cases[] = {
      {"both drawn", 0, 1, 1, false, refractionImage, reflectionImage},
      {"refraction alone", 0, 1, 0, false, refractionImage, reflectionStandIn},
      {"reflection alone", 0, 0, 1, false, refractionStandIn, reflectionImage},
      {"neither", 0, 0, 0, false, refractionStandIn, reflectionStandIn},
      {"the world standing still", 1, 1, 1, false, refractionStandIn, reflectionStandIn},
      {"no reflection target", 0, 1, 1, true, refractionImage, reflectionStandIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->simulationHalted = c.halted;
    game->refractionEnabled = c.refraction;
    game->reflectionEnabled = c.reflection;
    if (c.reflectionTargetMissing) {
      delete game->reflectionTarget;
      game->reflectionTarget = nullptr;
    }
    const plat::DeviceRecord& record = Recorded([&] { game->Frame(0.02f); });
    const std::vector<plat::EffectCall> refraction = record.EffectSets("g_texRefraction");
    const std::vector<plat::EffectCall> reflection = record.EffectSets("g_texReflection");
    ASSERT_FALSE(refraction.empty());
    ASSERT_FALSE(reflection.empty());
    EXPECT_EQ(refraction.back().value.texture, c.refractionTaken);
    EXPECT_EQ(reflection.back().value.texture, c.reflectionTaken);
  }
}

TEST_F(RenderPassesTest, TheFarCutSkipsObjectsBeyondItsDistanceOnlyWhenOn) {
  ASSERT_NE(g_camera, nullptr);
  g_camera->position = {0.0f, 0.0f, 0.0f};
  struct Case {
    float x;
    uint8_t farCut;
    bool beyond;
  };
  // The cut lies at a squared distance of 80000 (about 282.8).
  const Case cases[] = {{200.0f, 1, false}, {282.0f, 1, false}, {283.0f, 1, true}, {1000.0f, 0, false}};
  for (const Case& c : cases) {
    CAttraction object;
    object.SetPosition(c.x, 0.0f, 0.0f);
    game->farCutEnabled = c.farCut;
    EXPECT_EQ(game->IsBeyondFarCut(object), c.beyond) << c.x << " far cut " << int(c.farCut);
  }
}

TEST_F(RenderPassesTest, ThePlacementTemplateIsDrawnInTheWaterWithTheWaterModesAndItsFlags) {
  const std::string park = HALVENOR_PARK_DIR;
  const std::string objects = park + "/objects/park/";
  CParkModel part, flag;
  part.InitModel("stall", (objects + "shops/Shop_quessle01.EFX").c_str(), (objects + "shops/textures/").c_str(),
                 g_lights);
  flag.InitModel("flag", (objects + "flags/zaszlo_level1.EFX").c_str(), (objects + "flags/textures/").c_str(),
                 g_lights);
  ASSERT_FALSE(part.GetMeshObjects().empty());
  ASSERT_FALSE(flag.GetMeshObjects().empty());
  // The template in the hand, with its level flag in sight of the camera.
  plat::Matrix view, projection;
  plat::MatrixLookAtLH(&view, {0, 50, -80}, {0, 0, 0}, {0, 1, 0});
  plat::MatrixPerspectiveFovLH(&projection, 1.2f, 1.0f, 1.0f, 1000.0f);
  g_frustum->Build(projection, view);
  if (!game->placementPreview) game->placementPreview = new CAttraction;
  CAttraction* preview = game->placementPreview;
  preview->isPreview = 1;
  preview->partObjects = {&part};
  preview->state = 0;
  preview->level = 1;
  preview->level1Flag = &flag;
  preview->levelFlagPositions[0] = {0, 3, 0};
  constexpr int32_t kNotDrawn = -1;
  const auto mode = [](const CParkModel& model) { return model.GetMeshObjects().front()->renderPass; };
  part.GetMeshObjects().front()->renderPass = kNotDrawn;
  flag.GetMeshObjects().front()->renderPass = kNotDrawn;
  game->RenderObjectsOffscreen(0.0f);
  // The water's own modes (0, then 1) and not the scene's; the flag too.
  EXPECT_EQ(mode(part), 1);
  EXPECT_EQ(mode(flag), 1);
  preview->partObjects.clear();
  preview->level1Flag = nullptr;
}

TEST(RenderFigures, MusicVolumeAndLoadingBarStayInTheirRanges) {
  // The options' music value gives the base as the options screen maps it,
  // an attraction within 30 units fades it; the player's range ends at
  // -10000. Above 100 the base stays at full loudness, so that the fade near
  // an attraction is heard at the loudest knob too; a value outside the
  // knob's range 0..150 counts as its end.
  struct Case {
    int32_t value;
    float nearestSquared;
    int32_t volume;
  };
  const Case cases[] = {{100, -1.0f, 0},     {50, -1.0f, -2500},   {100, 800.0f, -1000}, {0, 0.0f, -10000},
                        {150, -1.0f, 0},     {150, 800.0f, -1000}, {150, 500.0f, -4000}, {400, 800.0f, -1000},
                        {-30, -1.0f, -5000}, {-30, 850.0f, -5500}};
  for (const Case& c : cases) {
    EXPECT_EQ(VAvazadOvurUrovi::MusicVolumeNear(c.value, c.nearestSquared), c.volume)
        << c.value << " at " << c.nearestSquared;
  }
  // 490 fills the bar; more does not overrun it.
  EXPECT_EQ(VAvazadOvurUrovi::LoadingBarWidth(490, 245), 245);
  EXPECT_EQ(VAvazadOvurUrovi::LoadingBarWidth(490, 490), 490);
  EXPECT_EQ(VAvazadOvurUrovi::LoadingBarWidth(490, 900), 490);
  // Laid out for 1024 by 768, placed for the screen.
  EXPECT_EQ(VAvazadOvurUrovi::ScaleToScreen(456, 1024, 800), 356);
  EXPECT_EQ(VAvazadOvurUrovi::ScaleToScreen(456, 1024, 1024), 456);
}

namespace {

// The characters of the demo park's manager in front of a camera that
// looks down the z axis, with the cursor on the screen's centre.
class CharacterHitTest : public savedgametest::SavedGameTest {
 protected:
  static constexpr int32_t kCentreX = 400;
  static constexpr int32_t kCentreY = 300;

  void SetUp() override {
    SavedGameTest::SetUp();
    (new ZOdevuvCamera)->LookAt({0, 1, -20}, {0, 1, 0}, {0, 1, 0});  // the main object deletes it
    plat::Matrix projection;
    plat::MatrixPerspectiveFovLH(&projection, plat::kPi / 4, 800.0f / 600.0f, 1.0f, 5000.0f);
    g_device->GetDevice()->SetTransform(plat::TransformType::Projection, projection);
  }

  // A character of the kind whose bounding sphere stands at the point.
  REraduzizVisitor* Make(int32_t id, const plat::Vec3& at) {
    REraduzizVisitor* character = Manager().CreateVisitor(id, 0, at);
    if (!character || !character->GetAnimInstance()) return nullptr;
    plat::Vec3 centre;
    character->GetAnimInstance()->GetWorldSphereCenter(&centre);
    plat::Matrix world, current;
    character->GetAnimInstance()->GetWorldTransform(&current);
    plat::MatrixTranslation(&world, at.x - centre.x + current.m[3][0], at.y - centre.y + current.m[3][1],
                            at.z - centre.z + current.m[3][2]);
    character->GetAnimInstance()->SetWorldTransform(world);
    return character;
  }
};

}  // namespace

TEST_F(CharacterHitTest, VisitorsThenSpecialCharactersThenPlacedOnesAreHitAndMissingOnesSkipped) {
  // No character at all, and none of the special ones exists.
  for (int32_t id : {1, 2, 3, 4, 5}) Manager().RemoveCharacterById(id);
  EXPECT_EQ(Game().HitTestCharacters(kCentreX, kCentreY), nullptr);

  // Behind the eye: never hit, whichever test is used.
  REraduzizVisitor* behind = Make(4, {0, 1, -40});
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(Game().HitTestCharacters(kCentreX, kCentreY), nullptr);

  // A placed character (with the segment test) ahead.
  REraduzizVisitor* placed = Make(900, {0, 1, 30});
  ASSERT_NE(placed, nullptr);
  PlacementRecord record;
  record.id = 900;
  Game().placedCharacters.push_back(record);
  EXPECT_EQ(Game().HitTestCharacters(kCentreX, kCentreY), placed);
  // A special character in front of it comes before it, a visitor in front
  // of both before them.
  REraduzizVisitor* special = Make(2, {0, 1, 20});
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(Game().HitTestCharacters(kCentreX, kCentreY), special);
  REraduzizVisitor* visitor = Make(5000, {0, 1, 10});
  ASSERT_NE(visitor, nullptr);
  Manager().AddLiveId(5000);
  EXPECT_EQ(Game().HitTestCharacters(kCentreX, kCentreY), visitor);
  // Off the cursor nothing is hit.
  EXPECT_EQ(Game().HitTestCharacters(5, 5), nullptr);
}

// The player clicks the figure in front: a visitor or a special character
// further along the ray, behind a hired staff member, does not take the
// click, though the visitors are looked at first.
TEST_F(CharacterHitTest, TheCharacterNearestTheEyeIsHit) {
  for (int32_t id : {1, 2, 3, 4, 5}) Manager().RemoveCharacterById(id);
  REraduzizVisitor* staff = Make(1000, {0, 1, 10});
  ASSERT_NE(staff, nullptr);
  PlacementRecord record;
  record.id = 1000;
  Game().placedCharacters.push_back(record);
  ASSERT_NE(Make(5000, {0, 1, 30}), nullptr);
  Manager().AddLiveId(5000);
  ASSERT_NE(Make(2, {0, 1, 20}), nullptr);
  EXPECT_EQ(Game().HitTestCharacters(kCentreX, kCentreY), staff);
}

// A special character that the park does not show (one waiting to come out,
// or sent away again) keeps its sphere where it stood: a click there picks
// the figure that shows behind it, or nothing.
TEST_F(CharacterHitTest, ACharacterTheParkDoesNotShowIsNotHit) {
  for (int32_t id : {1, 2, 3, 4, 5}) Manager().RemoveCharacterById(id);
  REraduzizVisitor* waiting = Make(1, {0, 1, 10});
  ASSERT_NE(waiting, nullptr);
  waiting->SetVisible();
  EXPECT_EQ(Game().HitTestCharacters(kCentreX, kCentreY), waiting);
  waiting->SetHidden();
  EXPECT_EQ(Game().HitTestCharacters(kCentreX, kCentreY), nullptr);
  REraduzizVisitor* visitor = Make(5000, {0, 1, 30});
  ASSERT_NE(visitor, nullptr);
  visitor->SetVisible();
  Manager().AddLiveId(5000);
  EXPECT_EQ(Game().HitTestCharacters(kCentreX, kCentreY), visitor);
}

// While a park event's camera view shows, each frame draws the park twice,
// once into the event's window; the people's animations, which move them,
// go on by the frame's time once, not once a pass.
TEST_F(CharacterHitTest, TheEventCameraViewMovesNoFigureOnASecondTime) {
  REraduzizVisitor* figure = Make(5000, {0, 0, 0});
  ASSERT_NE(figure, nullptr);
  Game().resourcesReady = 1;
  Game().simulationHalted = 0;
  Game().loadingScreenActive = 0;
  Game().cameraViews.resize(2);
  Game().cameraViews[1] = {{40, 12, -30}, {0, 0, 1}, {0, 1, 0}, {}};
  ZOdevuvTexture eventWindow;
  ASSERT_TRUE(eventWindow.CreateBlank(kEventImageWidth, kEventImageHeight, true));
  Game().eventRenderTexture = &eventWindow;
  constexpr float kFrameSeconds = 0.02f;
  for (const uint8_t eventView : {0, 1}) {
    SCOPED_TRACE(eventView ? "with the event camera's view" : "without it");
    Game().eventCameraActive = eventView;
    const double before = figure->GetCurrentTime();
    Game().Frame(kFrameSeconds);
    EXPECT_NEAR(figure->GetCurrentTime() - before, kFrameSeconds, 1e-6);
  }
  Game().eventRenderTexture = nullptr;
}
