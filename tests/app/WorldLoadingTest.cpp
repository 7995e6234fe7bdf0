// The park comes up: the resource set-up, the two loading threads and the
// world-loading sequence on the demo park, the intro that ends in the
// game's frames, and the passes a frame draws, read from the device's
// record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <utility>
#include <vector>

#include "app/MainObjectResourceTables.h"
#include "app/VAvazadOvurUrovi.h"
#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvTexture.h"
#include "platform/gfx/Device.h"
#include "platform/math/Math.h"
#include "tests/app/HeadlessGameFixture.h"
#include "world/CAnimals.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CPorvikRoad.h"
#include "world/render/ShadowedScene.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The world loading's own counted steps; the GUI loader counts its
// elements on top, the saved-game scan and the character manager one each.
constexpr int32_t kWorldSteps = 22;
constexpr int32_t kThreadSteps = 2;
// The intro's four videos and the loading screen's frame.
constexpr int kIntroFrames = 5;

// A game on a headless window and device, started in the demo park.
class WorldLoadingTest : public headlessgame::HeadlessGameFixture {
 protected:
  WorldLoadingTest() : HeadlessGameFixture(kWidth, kHeight) {}

  // Resources, both loading threads to their end, then the intro's frames.
  void LoadPark() {
    game->InitResources();
    game->JoinLoadingThreads();
    for (int n = 0; n < kIntroFrames && game->initialLoadingStarted.load(); ++n) game->Frame(0.02f);
  }

  plat::Device& Device() { return *g_device->GetDevice(); }
};

}  // namespace

TEST_F(WorldLoadingTest, ThreadedLoadingRunsOnceAndEndsWithBothDoneAndTheFullProgressCount) {
  // What the GUI loader counts of the demo park's description on its own.
  VAvazadOvurUrovi guiOnly;
  guiOnly.CreateGui();
  const int32_t guiSteps = guiOnly.loadProgressCounter;

  game->InitResources();
  game->JoinLoadingThreads();
  EXPECT_EQ(game->initialLoadingDone.load(), 1);
  EXPECT_EQ(game->aiManagerDone.load(), 1);
  ASSERT_NE(game->GetAiManager(), nullptr);
  EXPECT_EQ(game->loadProgressCounter.load(), kWorldSteps + kThreadSteps + guiSteps);
  // A second set-up starts no second loading.
  game->InitResources();
  game->JoinLoadingThreads();
  EXPECT_EQ(debug.CountOf("InitialLoading Start\n"), 1);
  EXPECT_EQ(debug.CountOf("CreateAiManager\n"), 1);

  // The steps in their order.
  const std::vector<std::string> steps = {
      "InitClasses\n", "CHeightMapHandlerClass new\n", "LoadHeightMap\n", "new CPorvikRoad()\n",
      "Create WaterTextures\n", "Load WaterTextures\n", "Create Flares\n", "Load Flares\n",
      "CreateTexture reflect and refract text\n", "Load SingleObjects\n", "Create Birds\n", "Load Efxs\n",
      "Init Gui Elements\n", "Init REraduzizBuildBook\n", "Init eventRenderWindow\n", "AddStatisticItems\n",
      "LoadFoodDescriptorFile\n", "Init objectWindow\n", "Init REraduzizMessageWindow\n",
      "Init REraduzizScenarioWindow\n", "Init REraduzizEventClass\n", "Init CPorvikScenarios\n",
      "Init green / cleen cicle window\n", "ChangeText\n", "ScanProfiles\n", "ReloadSaveLoadScreen\n",
      "InitialLoading End\n"};
  const std::vector<std::string> lines = debug.Lines();
  auto at = lines.begin();
  for (const std::string& step : steps) {
    at = std::find(at, lines.end(), step);
    ASSERT_NE(at, lines.end()) << "missing or out of order: " << step;
  }
}

TEST_F(WorldLoadingTest, TheWorldStandsAfterLoadingAndAPathCellRebuildsTheFootpaths) {
  LoadPark();
  ASSERT_NE(game->terrain, nullptr);
  ASSERT_NE(game->road, nullptr);
  EXPECT_NE(game->pathFinder, nullptr);
  EXPECT_NE(game->skyDome, nullptr);
  EXPECT_NE(game->placementPreview, nullptr);
  EXPECT_EQ(game->birds.size(), 15u);
  EXPECT_GT(game->objectTypes.Count(), 0);
  EXPECT_NE(game->objectWindow, nullptr);
  EXPECT_NE(game->scenarios, nullptr);
  EXPECT_NE(game->parkEvents, nullptr);
  for (ZOdevuvTexture* texture : game->waterTextures) ASSERT_NE(texture, nullptr);
  for (ZOdevuvTexture* texture : game->lensFlareTextures) EXPECT_GT(texture->GetWidth(), 0);
  // Litter on a path changes its tile: the grid has the mesh rebuilt.
  const size_t before = game->road->GetNodes().size();
  game->terrain->AddPathCell(64, 64, 1);
  game->terrain->DropLitterInCell(64, 64);
  EXPECT_EQ(game->road->GetNodes().size(), before + 1);
}

// The sun of the park's afternoon: the shadow of a tree's top falls on the
// land well away from its foot, both inside the shadow map and texels apart
// on it; the whole park lies inside the map, and the sun's cone lights the
// land to its corners.
TEST_F(WorldLoadingTest, TheSunCastsShadowsBesideTheParksObjectsOnItsShadowMapAndLightsTheWholeLand) {
  game->InitResources();
  game->JoinLoadingThreads();
  const ShadowedSceneLight sun = ReadShadowedSceneLight();
  const plat::Matrix toMap = sun.view * ShadowLightProjection();
  const auto mapTexel = [&](const plat::Vec3& p) {
    plat::Vec4 clip;
    plat::Vec3Transform(&clip, p, toMap);
    EXPECT_GT(clip.w, 0.0f);
    return std::pair<float, float>{(0.5f * clip.x / clip.w + 0.5f) * ZOdevuvDevice::kShadowMapSize,
                                   (0.5f - 0.5f * clip.y / clip.w) * ZOdevuvDevice::kShadowMapSize};
  };
  const auto inMap = [](const std::pair<float, float>& t) {
    return t.first >= 0 && t.second >= 0 && t.first <= ZOdevuvDevice::kShadowMapSize &&
           t.second <= ZOdevuvDevice::kShadowMapSize;
  };
  // The footpath loop and the rides beside it.
  constexpr float kParkWest = -150, kParkEast = 135, kParkSouth = -90, kParkNorth = 175, kGround = 1.26f;
  for (float x : {kParkWest, kParkEast}) {
    for (float z : {kParkSouth, kParkNorth}) EXPECT_TRUE(inMap(mapTexel({x, kGround, z}))) << x << "," << z;
  }
  constexpr float kTreeHeight = 6;
  const plat::Vec3 foot{0, kGround, 40}, top{0, kGround + kTreeHeight, 40};
  const float along = (sun.position.y - kGround) / (sun.position.y - top.y);
  const plat::Vec3 shadow = sun.position + (top - sun.position) * along;
  EXPECT_GT(std::hypot(shadow.x - foot.x, shadow.z - foot.z), kTreeHeight / 2) << "the sun stands overhead";
  const auto footTexel = mapTexel(foot), shadowTexel = mapTexel(shadow);
  EXPECT_TRUE(inMap(shadowTexel));
  EXPECT_GT(std::hypot(shadowTexel.first - footTexel.first, shadowTexel.second - footTexel.second), 4.0f);
  for (float x : {-512.0f, 512.0f}) {
    for (float z : {-512.0f, 512.0f}) {
      const plat::Vec3 toCorner = plat::Vec3Normalized(plat::Vec3{x, 0, z} - sun.position);
      const float cosine = toCorner.x * sun.direction.x + toCorner.y * sun.direction.y + toCorner.z * sun.direction.z;
      EXPECT_GT(cosine, sun.cosTheta) << x << "," << z;
    }
  }
}

TEST_F(WorldLoadingTest, TheEffectsAndTheSoundsOfTheTablesAreLoadedUnderTheirNames) {
  game->InitResources();
  game->JoinLoadingThreads();
  for (size_t n = 0; n < kEffectResourceCount; ++n) {
    EXPECT_NE(g_device->GetEffect(kEffectResources[n].name), nullptr) << kEffectResources[n].file;
  }
  ASSERT_NE(g_sound, nullptr);
  if (!g_sound->GetDevice()) GTEST_SKIP() << "no sound output";
  for (size_t n = 0; n < kSoundResourceCount; ++n) {
    EXPECT_NE(g_sound->Find(kSoundResources[n].key), nullptr) << kSoundResources[n].file;
  }
}

TEST_F(WorldLoadingTest, MissingVideosStillReachTheGame) {
  game->InitResources();
  game->JoinLoadingThreads();
  // No intro video can be found from here on.
  game->baseDirectory = "/nonexistent";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(game->PlayVideo(game->baseDirectory + "\\Music\\videos\\1.avi"));
  EXPECT_EQ(game->inGameVideoPlaying, 0) << "a failed start sets nothing";
  for (int n = 0; n < kIntroFrames; ++n) game->Frame(0.02f);
  const std::string said = ::testing::internal::GetCapturedStderr();
  for (const char* video : {"1", "2", "3", "4"}) {
    const std::string line = "halvenor: the video /nonexistent/Music/videos/" + std::string(video) +
                             ".avi is missing; it is passed over.\n";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << "said once: " << said;
  }
  EXPECT_EQ(game->initialLoadingStarted.load(), 0);
  EXPECT_EQ(game->loadingScreenActive, 0);
  for (uint8_t stage : game->introStages) EXPECT_EQ(stage, 1);
}

// The set-up samples textures half a mip level finer than their distance
// asks for, and loads the markers the footprint's squares are drawn in; the
// loading screen draws the cursor where the mouse took it.
TEST_F(WorldLoadingTest, TheSetUpsMipBiasBuildBaseMarkersAndTheLoadingScreensCursor) {
  game->SkipIntroVideos();
  game->InitResources();
  EXPECT_FLOAT_EQ(g_device->GetMipLodBias(), VAvazadOvurUrovi::kMipLodBias);
  EXPECT_FLOAT_EQ(VAvazadOvurUrovi::kMipLodBias, -0.5f);
  for (const ZOdevuvTexture* marker : game->buildBaseMarkers) {
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->GetTexture(), nullptr) << marker->GetFileName();
    EXPECT_EQ(marker->GetTexture()->LevelCount(), 1u) << marker->GetFileName();
  }
  game->JoinLoadingThreads();
  game->cursor = {123, 77};
  for (int n = 0; n < kIntroFrames && game->initialLoadingStarted.load(); ++n) game->Frame(0.02f);
  EXPECT_EQ(game->initialLoadingStarted.load(), 0);
  EXPECT_EQ(game->cursorX, 123);
  EXPECT_EQ(game->cursorY, 77);
}

// The loading screen's bar and its marker stand in the middle of the
// frame's inside on every screen size: the images keep their size while the
// frame's place scales with the screen.
TEST_F(WorldLoadingTest, TheLoadingBarSitsInTheMiddleOfItsFrameOnEveryScreenSize) {
  game->InitResources();
  game->JoinLoadingThreads();
  ZOdevuvTexture* frame = game->loadingImages[VAvazadOvurUrovi::kLoadingFrame];
  ZOdevuvTexture* bar = game->loadingImages[VAvazadOvurUrovi::kLoadingBar];
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(bar, nullptr);
  const int32_t frameWidth = int32_t(frame->GetSurfaceDesc().width);
  const int32_t frameHeight = int32_t(frame->GetSurfaceDesc().height);
  const int32_t barWidth = int32_t(bar->GetSurfaceDesc().width);
  const int32_t barHeight = int32_t(bar->GetSurfaceDesc().height);
  ASSERT_GT(barWidth, 0);
  ASSERT_GT(barHeight, 0);
  const std::pair<int32_t, int32_t> screens[] = {{800, 600}, {1024, 768}, {1280, 1024}};
  for (const auto& [width, height] : screens) {
    const VAvazadOvurUrovi::ScreenPoint at = VAvazadOvurUrovi::LoadingFramePosition(width, height);
    const VAvazadOvurUrovi::ScreenPoint in = VAvazadOvurUrovi::LoadingBarPosition(width, height);
    const int32_t left = in.x - at.x, right = at.x + frameWidth - (in.x + barWidth);
    const int32_t top = in.y - at.y, bottom = at.y + frameHeight - (in.y + barHeight);
    EXPECT_GT(left, 0) << width;
    EXPECT_EQ(left, right) << width;
    EXPECT_GT(top, 0) << width;
    EXPECT_EQ(top, bottom) << width;
  }
}

// The main pass draws the land, then the water, then the sky dome (the one
// model drawn through the plain diffuse effect): each hides much of the
// next, whose hidden pixels the depth test then leaves unshaded; the sky
// still comes before anything that may blend over it.
TEST_F(WorldLoadingTest, TheMainPassDrawsTheLandThenTheWaterThenTheSkyBeforeAnythingElse) {
  LoadPark();
  game->initialLoadingStarted = 0;
  game->simulationHalted = 0;
  game->shadowEnabled = 0;
  game->refractionEnabled = 0;
  game->reflectionEnabled = 0;
  Device().Record().Clear();
  Device().Record().Enable(true);
  game->Frame(0.02f);
  Device().Record().Enable(false);
  const std::vector<plat::DrawRecord> draws = Device().Record().Draws();
  const auto through = [](const char* file) {
    return [file](const plat::DrawRecord& draw) { return draw.effect.find(file) != std::string::npos; };
  };
  const auto land = through("Landscape.fx"), water = through("Water2.fx"), sky = through("diffuse.fx");
  ASSERT_FALSE(draws.empty());
  const auto firstOther = std::find_if_not(draws.begin(), draws.end(), land);
  ASSERT_NE(firstOther, draws.begin()) << "the frame does not begin with the land";
  EXPECT_TRUE(std::none_of(firstOther, draws.end(), land)) << "land drawn after the first other draw";
  ASSERT_NE(firstOther, draws.end());
  EXPECT_TRUE(water(*firstOther)) << firstOther->effect;
  ASSERT_NE(firstOther + 1, draws.end());
  EXPECT_TRUE(sky(*(firstOther + 1))) << (firstOther + 1)->effect;
  EXPECT_TRUE(std::none_of(firstOther + 1, draws.end(), water));
}
