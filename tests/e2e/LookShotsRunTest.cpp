// The demo park as a new player sees it in halvenor's window at 1024 by
// 768: the intro, the first view of a free game, the park from two other
// angles the player turns the camera to, close to a ride, greyed before a
// shower beside the same view clear, and during the shower. Each picture is
// kept in the build folder's screenshots/look/; the
// first view frames the park (the entrance and the carousel on the screen
// and large enough to read, a visitor a clear size, the horizon a third
// from the top), the new game's park has its rides, the fog greys the sky
// and the far land before the shower while the GUI stays as it was, and the
// shower's rain shows on its picture. Skips without a display.
//
// Headless, on the frame's record: the fog the land, the water and the
// park's objects are drawn with, clear and before a shower, the sky dome's
// own; the started park's lights, with no fire burning over it; and its
// buildings that stand still drawn in a few merged draws, into the shadow
// map and onto the screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/Globals.h"
#include "engine/particles/ParticleEffects.h"
#include "engine/particles/Rain.h"
#include "engine/particles/Spirograf.h"
#include "engine/particles/Fire.h"
#include "engine/render/StillPartBatch.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "engine/render/ZOdevuvTexture.h"
#include "park/GuiIds.h"
#include "park/objects/CAttraction.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Screenshot.h"
#include "platform/math/Math.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"

namespace {

using e2e::GameSession;
using namespace e2e::demo_gui;

constexpr int32_t kLookWidth = 1024;
constexpr int32_t kLookHeight = 768;
// The intro's picture is taken while its third video plays, when the
// game's name stands in full over the park, once it has shown for a few
// frames.
constexpr int kIntroPictureVideo = 2;
constexpr int kIntroSettleFrames = 5;
// A ride reads when it covers this many pixels of the screen's height.
constexpr int32_t kReadableRidePixels = 60;
// A visitor standing in the middle of the view is this many pixels tall
// at least; its height in the world's units.
constexpr int32_t kReadableVisitorPixels = 14;
constexpr float kVisitorHeight = 1.7f;
// The horizon lies within this share of the height around a third.
constexpr double kHorizonShare = 1.0 / 3.0;
constexpr double kHorizonSlack = 0.06;
constexpr float kFarAway = 100000.0f;
// The camera turns by one drag step (five degrees) per mouse move.
constexpr int kQuarterTurnMoves = 18;
constexpr int kDragStepPixels = 8;
constexpr double kQuarterTurnDegrees = 90.0;
constexpr double kTurnSlack = 5.0;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Near a ride: it covers this share of the screen's height.
constexpr double kCloseRideShare = 0.35;
constexpr uint32_t kDryWaitMs = 900001;
constexpr int kRampFrames = 600;
// A shower starts with every drop at the top of the rain's box: the picture
// waits until the drops have come down round the camera, filling each band
// of the heights from the ground to the eye (within this distance of it) at
// least as densely as the rain fills its box on average.
constexpr float kRainNearby = 50.0f;
constexpr int kRainBands = 4;
constexpr int kRainFallFrames = 1000;
// A pixel a drop is drawn over is brighter by this much in every channel;
// the rain brightens one pixel of the screen in this many at least (drops
// drawn as hairlines, too faint to read as rain, brighten a fifth as many).
constexpr int kDropBrightening = 24;
constexpr int kScreenPixelsPerRainPixel = 200;
// The fog of the clear weather and of the darkest grey before a shower
// (A8R8G8B8), and its linear range.
constexpr uint32_t kClearFog = 0x46F0F0F0u;
constexpr uint32_t kDarkestFog = 0xFF323232u;
constexpr float kFogStart = 100.0f;
constexpr float kFogEnd = 800.0f;
// The sky dome hangs this high over the camera's ground point; its radius.
constexpr float kSkyDomeHeight = 60.0f;
constexpr float kSkyDomeRadius = 800.0f;
// The pixels compared between the clear and the greyed picture: the sky
// near the top, a point of the land this far ahead of the camera, and the
// GUI's side panel between its buttons.
constexpr int32_t kSkyX = 400;
constexpr int32_t kSkyY = 30;
constexpr float kFarLandAhead = 300.0f;
constexpr int32_t kPanelX = 975;
constexpr int32_t kPanelY = 355;
// A clear sky is this much bluer than red; a grey one this near to even;
// the grey darkens the sky and the far land by this much in every channel;
// the GUI changes by no more than this.
constexpr int kClearSkyBlueness = 20;
constexpr int kGreyEvenness = 12;
constexpr int kGreyDarkening = 20;
constexpr int kGuiSteadiness = 2;

// The rides a new game's park starts with; the others of the catalogue are
// left in the build book for the player.
constexpr const char* kRides[] = {"Attr_Carousel", "Attr_Skarloop", "Attr_Norwhistle", "Attr_MiniTrain"};
constexpr const char* kEntrance = "Attr_MainEntrance";
constexpr const char* kCloseRide = "Attr_Carousel";
// A ride's top, above its foot, for its size on the screen.
constexpr float kRideHeight = 8.0f;

int Channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

// Whether every colour channel of the pixel lies at least this far below
// the other's.
bool DarkerBy(uint32_t pixel, uint32_t than, int by) {
  for (int shift : {16, 8, 0}) {
    if (Channel(pixel, shift) > Channel(than, shift) - by) return false;
  }
  return true;
}

bool SameWithin(uint32_t a, uint32_t b, int by) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > by) return false;
  }
  return true;
}

class LookRun {
 public:
  LookRun() : park("look"), session(plat::WindowBackend::Live, park.Folder()) {}

  VAvazadOvurUrovi& Game() { return *session.game; }

  bool Keep(const std::string& name) {
    return session.KeepPicture(std::filesystem::path(HALVENOR_SCREENSHOT_DIR) / "look", name);
  }

  // The frame drawn again with nothing moved, kept as a picture and read
  // back; empty when it cannot be.
  std::vector<uint32_t> KeepStill(const std::string& name) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!session.Frame(0) || !Keep(name)) return {};
    if (!plat::CaptureBackBuffer(*g_device->GetDevice(), width, height, pixels) || width != kLookWidth) return {};
    return pixels;
  }

  // Where the land this far ahead of the camera shows.
  VAvazadOvurUrovi::ScreenPoint FarLand() const {
    plat::Vec3 eye, look;
    g_camera->GetPosition(&eye);
    g_camera->GetLook(&look);
    const float flat = std::hypot(look.x, look.z);
    const plat::Vec3 ahead{eye.x + look.x / flat * kFarLandAhead, 0.0f, eye.z + look.z / flat * kFarLandAhead};
    return session.ScreenPointOf(ahead);
  }

  // The loading with the intro played, and a picture of it.
  void LoadKeepingTheIntro() {
    Game().InitResources();
    int shown = 0;
    bool kept = false;
    for (int n = 0; n < GameSession::kMaxLoadingFrames && Game().initialLoadingStarted.load(); ++n) {
      ASSERT_TRUE(session.Frame());
      if (!kept && Game().inGameVideoPlaying && Game().introStages[kIntroPictureVideo - 1] &&
          !Game().introStages[kIntroPictureVideo] && ++shown >= kIntroSettleFrames &&
          session.ScreenShowsSomething()) {
        ASSERT_TRUE(Keep("intro"));
        kept = true;
      }
      std::this_thread::sleep_for(GameSession::kLoadingFramePause);
    }
    ASSERT_FALSE(Game().initialLoadingStarted.load());
    EXPECT_TRUE(kept) << "the intro's video did not show";
  }

  // How tall something this high standing at the point shows on the screen.
  int32_t PixelsTall(const plat::Vec3& foot, float height) const {
    const auto bottom = session.ScreenPointOf(foot);
    const auto top = session.ScreenPointOf(foot + plat::Vec3{0.0f, height, 0.0f});
    return std::abs(bottom.y - top.y);
  }

  // Where the level ground far ahead of the camera meets the sky.
  int32_t HorizonY() const {
    plat::Vec3 eye, look;
    g_camera->GetPosition(&eye);
    g_camera->GetLook(&look);
    const float flat = std::hypot(look.x, look.z);
    const plat::Vec3 far{eye.x + look.x / flat * kFarAway, eye.y, eye.z + look.z / flat * kFarAway};
    return session.ScreenPointOf(far).y;
  }

  // The camera turned round by dragging with the left button over the land.
  bool TurnCamera(int moves) {
    const int32_t y = Game().ScreenHeight() / 2;
    int32_t x = Game().ScreenWidth() / 4;
    session.MoveMouseToScreen(x, y);
    plat::InputSource::Shared().SetMouseButton(GameSession::kLeftButton, true);
    if (!session.Frame()) return false;
    for (int n = 0; n < moves; ++n) {
      x += kDragStepPixels;
      session.MoveMouseToScreen(x, y);
    }
    plat::InputSource::Shared().SetMouseButton(GameSession::kLeftButton, false);
    return session.Frame() && session.Frame();
  }

  // Whether the rain's drops fill the heights between the ground and the
  // eye round the camera: each band of them holds at least as many drops as
  // the rain's average density gives it.
  static bool RainFillsTheViewsHeights(const Rain& rain) {
    plat::Vec3 eye;
    g_camera->GetPosition(&eye);
    const ZOdevuvBoundingBox& box = rain.bounds;
    const float bottom = box.min.y;
    const float band = (std::min(eye.y, box.max.y) - bottom) / float(kRainBands);
    if (!(band > 0.0f)) return false;
    std::vector<int> drops(kRainBands, 0);
    for (const ZOdevuvParticle& drop : rain.particles) {
      const int at = int((drop.position.y - bottom) / band);
      if (at < 0 || at >= kRainBands || std::abs(drop.position.x - eye.x) > kRainNearby ||
          std::abs(drop.position.z - eye.z) > kRainNearby)
        continue;
      ++drops[size_t(at)];
    }
    const plat::Vec3 size = box.max - box.min;
    const double even =
        double(rain.particles.size()) * (2.0 * kRainNearby) * (2.0 * kRainNearby) * band / (size.x * size.y * size.z);
    return std::all_of(drops.begin(), drops.end(), [&](int count) { return count >= even; });
  }

  // The screen's pixels that the rain brightens: the frame drawn with the
  // rain against the same frame, nothing moved, drawn without it.
  int RainPixels(Rain& rain) {
    std::vector<uint32_t> wet, dry;
    int width = 0, height = 0;
    plat::Device& device = *g_device->GetDevice();
    if (!session.Frame(0) || !plat::CaptureBackBuffer(device, width, height, wet)) return 0;
    rain.active = false;
    const bool drawn = session.Frame(0) && plat::CaptureBackBuffer(device, width, height, dry);
    rain.active = true;
    if (!drawn || dry.size() != wet.size()) return 0;
    int brightened = 0;
    for (size_t n = 0; n < wet.size(); ++n) brightened += BrightenedByADrop(wet[n], dry[n]);
    return brightened;
  }

  // Whether a drop drawn over the pixel brightened it in red, green and blue.
  static bool BrightenedByADrop(uint32_t wet, uint32_t dry) {
    for (int shift : {16, 8, 0}) {
      if (int((wet >> shift) & 0xFF) - int((dry >> shift) & 0xFF) < kDropBrightening) return false;
    }
    return true;
  }

  // How far round the camera looks, on the level, from the direction.
  static double TurnedDegreesFrom(const plat::Vec3& before) {
    plat::Vec3 look;
    g_camera->GetLook(&look);
    const double across = double(before.x) * look.z - double(before.z) * look.x;
    const double along = double(before.x) * look.x + double(before.z) * look.z;
    return std::abs(std::atan2(across, along)) * kDegreesPerRadian;
  }

  e2e::ParkCopy park;
  GameSession session;
};

}  // namespace

TEST(WindowedScreens, LookOfTheParkFromTheIntroToAShower) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  LookRun run;
  ASSERT_EQ(run.park.Error(), "");
  if (!run.session.Started()) GTEST_SKIP() << "no display for the game's window";
  VAvazadOvurUrovi& game = run.Game();
  ASSERT_EQ(game.ScreenWidth(), kLookWidth);
  ASSERT_EQ(game.ScreenHeight(), kLookHeight);
  ASSERT_NO_FATAL_FAILURE(run.LoadKeepingTheIntro());

  // A free game from the main menu; its first visitors come through the gate.
  ASSERT_NO_FATAL_FAILURE(e2e::BeginFreeGameFromMenu(run.session));
  ASSERT_TRUE(run.session.Frame() && run.session.Frame());

  // The first view: the entrance and the carousel in it, large enough to
  // read, a visitor in the middle of the view a clear size, and the horizon
  // a third from the top.
  const CAttraction* entrance = game.FindObjectByName(kEntrance);
  ASSERT_NE(entrance, nullptr);
  EXPECT_TRUE(run.session.ShowsOnScreen(entrance->GetPositionStruct(), 0));
  EXPECT_GE(run.PixelsTall(entrance->GetPositionStruct(), kRideHeight), kReadableRidePixels);
  for (const char* ride : kRides) {
    ASSERT_NE(game.FindObjectByName(ride), nullptr) << ride << " is not in the started park";
  }
  const CAttraction* carousel = game.FindObjectByName(kCloseRide);
  ASSERT_NE(carousel, nullptr);
  EXPECT_TRUE(run.session.ShowsOnScreen(carousel->GetPositionStruct(), 0));
  EXPECT_GE(run.PixelsTall(carousel->GetPositionStruct(), kRideHeight), kReadableRidePixels);
  int32_t i = 0, j = 0;
  ASSERT_TRUE(game.PickCell({kLookWidth / 2, kLookHeight / 2}, &i, &j));
  EXPECT_GE(run.PixelsTall(run.session.CellPoint(i, j), kVisitorHeight), kReadableVisitorPixels);
  EXPECT_NEAR(double(run.HorizonY()) / kLookHeight, kHorizonShare, kHorizonSlack);
  ASSERT_TRUE(run.Keep("first_view"));

  // Two other angles: the camera turned a quarter and a half round, and
  // each time walked until the park's rides are in view again.
  plat::Vec3 parkMiddle = entrance->GetPositionStruct();
  for (const char* ride : kRides) parkMiddle = parkMiddle + game.FindObjectByName(ride)->GetPositionStruct();
  parkMiddle = parkMiddle * (1.0f / float(std::size(kRides) + 1));
  const auto toPark = [&] { return parkMiddle; };
  plat::Vec3 firstLook;
  g_camera->GetLook(&firstLook);
  ASSERT_TRUE(run.TurnCamera(kQuarterTurnMoves));
  EXPECT_NEAR(run.TurnedDegreesFrom(firstLook), kQuarterTurnDegrees, kTurnSlack);
  ASSERT_TRUE(run.session.WalkCameraTowards(toPark, GameSession::kMaxCameraWalkFrames));
  ASSERT_TRUE(run.Keep("quarter_turned"));
  ASSERT_TRUE(run.TurnCamera(kQuarterTurnMoves));
  EXPECT_NEAR(run.TurnedDegreesFrom(firstLook), 2 * kQuarterTurnDegrees, kTurnSlack);
  ASSERT_TRUE(run.session.WalkCameraTowards(toPark, GameSession::kMaxCameraWalkFrames));
  ASSERT_TRUE(run.Keep("half_turned"));

  // Close to a ride: the player walks the camera up to it until it stands
  // whole on the screen and tall.
  const plat::Vec3 ride = carousel->GetPositionStruct();
  const plat::Vec3 rideTop = ride + plat::Vec3{0.0f, kRideHeight, 0.0f};
  const auto close = [&] {
    return run.session.ShowsOnScreen(ride, 0) && run.session.ShowsOnScreen(rideTop, 0) &&
           std::abs(run.session.ScreenPointOf(ride).x - kLookWidth / 2) < kLookWidth / 4 &&
           run.PixelsTall(ride, kRideHeight) >= int32_t(kCloseRideShare * kLookHeight);
  };
  // Walked by the ride's foot, the camera also backs away from it when the
  // last turn left it standing so near that the foot is below the picture;
  // it ends with the ride in the middle half of the picture.
  ASSERT_TRUE(run.session.WalkCameraUntil([&] { return ride; }, close, GameSession::kMaxCameraWalkFrames));
  ASSERT_TRUE(run.Keep("close_to_a_ride"));

  // A quarter of an hour later the fog greys the park before the shower
  // comes: the sky turns from blue to a dark grey and the far land darkens,
  // while the GUI stays as it was.
  const std::vector<uint32_t> clear = run.KeepStill("clear_before_shower");
  ASSERT_FALSE(clear.empty());
  const auto land = run.FarLand();
  ASSERT_TRUE(land.x >= 0 && land.x < kLookWidth && land.y >= 0 && land.y < kLookHeight) << "the far land is in view";
  ASSERT_FALSE(run.session.OverGui(land));
  ASSERT_TRUE(run.session.Frame(kDryWaitMs));
  ASSERT_TRUE(run.session.RunUntil([&] { return game.FogDarkening() >= 1.0f; }, kRampFrames));
  ASSERT_FALSE(game.IsRaining()) << "the grey comes before the rain";
  const std::vector<uint32_t> greyed = run.KeepStill("greyed_before_shower");
  ASSERT_EQ(greyed.size(), clear.size());
  const auto at = [](const std::vector<uint32_t>& pixels, int32_t x, int32_t y) {
    return pixels[size_t(y) * kLookWidth + size_t(x)];
  };
  const uint32_t clearSky = at(clear, kSkyX, kSkyY), greySky = at(greyed, kSkyX, kSkyY);
  EXPECT_GE(Channel(clearSky, 0) - Channel(clearSky, 16), kClearSkyBlueness) << std::hex << clearSky;
  EXPECT_LE(std::abs(Channel(greySky, 0) - Channel(greySky, 16)), kGreyEvenness) << std::hex << greySky;
  EXPECT_TRUE(DarkerBy(greySky, clearSky, kGreyDarkening)) << std::hex << greySky << " " << clearSky;
  EXPECT_TRUE(DarkerBy(at(greyed, land.x, land.y), at(clear, land.x, land.y), kGreyDarkening))
      << std::hex << at(greyed, land.x, land.y) << " " << at(clear, land.x, land.y);
  EXPECT_TRUE(SameWithin(at(greyed, kPanelX, kPanelY), at(clear, kPanelX, kPanelY), kGuiSteadiness));
  ASSERT_TRUE(run.session.RunUntil([&] { return game.IsRaining(); }, kRampFrames));
  // Its drops start at the top of their box: the picture waits until they
  // have come down round the camera, and the rain must show on it.
  ASSERT_NE(game.particleEffects, nullptr);
  Rain& rain = *game.particleEffects->rain;
  ASSERT_TRUE(run.session.RunUntil([&] { return LookRun::RainFillsTheViewsHeights(rain); }, kRainFallFrames));
  ASSERT_TRUE(run.Keep("shower"));
  EXPECT_GE(run.RainPixels(rain), kLookWidth * kLookHeight / kScreenPixelsPerRainPixel);
}

namespace {

// The fog one draw of the player's view met.
struct FoggedDraw {
  std::string effect;  // the effect file's name, empty for a fixed-function draw
  bool sky = false;    // the sky dome, hung over the camera
  uint32_t fog = 0, colour = 0, mode = 0;
  float start = 0, end = 0;
};

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The draws of one frame into the screen (not the shadow map), with the
// fog states each was drawn with.
std::vector<FoggedDraw> DrawsOfAFrame(GameSession& session) {
  plat::Device& device = *g_device->GetDevice();
  using plat::RenderState;
  const RenderState kept[] = {RenderState::FogEnable, RenderState::FogColor, RenderState::FogTableMode,
                              RenderState::FogStart, RenderState::FogEnd};
  std::vector<uint32_t> states;
  for (RenderState state : kept) states.push_back(device.GetRenderState(state));
  const plat::Resource* target = device.GetRenderTarget(0).get();
  float worldY = 0;
  device.Record().Clear();
  device.Record().Enable(true);
  const bool drawn = session.Frame();
  device.Record().Enable(false);
  std::vector<FoggedDraw> draws;
  if (!drawn) return draws;
  for (const plat::RecordEvent& event : device.Record().Events()) {
    if (const auto* set = event.Get<plat::StateEvent>(); set && event.kind == plat::EventKind::RenderState) {
      for (size_t n = 0; n < std::size(kept); ++n) {
        if (set->key == uint32_t(kept[n])) states[n] = set->value;
      }
    }
    if (const auto* set = event.Get<plat::TransformEvent>(); set && set->type == plat::TransformType::World) {
      worldY = set->matrix.m[3][1];
    }
    if (event.kind == plat::EventKind::RenderTarget) target = event.Get<plat::BindEvent>()->resource.get();
    const auto* draw = event.Get<plat::DrawRecord>();
    if (!draw || target == g_shadowMapSurface.get()) continue;
    draws.push_back({FileName(draw->effect), worldY == kSkyDomeHeight, states[0], states[1], states[2],
                     plat::FloatFromBits(states[3]), plat::FloatFromBits(states[4])});
  }
  return draws;
}

bool IsParkSurface(const FoggedDraw& draw) {
  return !draw.sky && (draw.effect == "Landscape.fx" || draw.effect == "Water2.fx" || draw.effect == "ShadowMap.fx");
}

// The land, the water and the park's objects are drawn in the park's fog
// of the colour given; the sky dome with the fog given, or none.
void ExpectFog(const std::vector<FoggedDraw>& draws, uint32_t colour, bool skyFogged, const char* when) {
  std::vector<std::string> seen;
  int skies = 0;
  for (const FoggedDraw& draw : draws) {
    if (draw.sky) {
      ++skies;
      EXPECT_EQ(draw.fog != 0, skyFogged) << when << ": the sky dome";
      if (skyFogged) {
        EXPECT_EQ(draw.colour, colour) << when;
        EXPECT_EQ(draw.mode, plat::FogMode::Linear) << when;
        EXPECT_FLOAT_EQ(draw.end, kSkyDomeRadius) << when << ": the darkest grey covers the dome";
      }
      continue;
    }
    if (!IsParkSurface(draw)) continue;
    if (std::find(seen.begin(), seen.end(), draw.effect) == seen.end()) seen.push_back(draw.effect);
    EXPECT_EQ(draw.fog, plat::kTrue) << when << ": " << draw.effect;
    EXPECT_EQ(draw.colour, colour) << when << ": " << draw.effect << std::hex << " " << draw.colour;
    EXPECT_EQ(draw.mode, plat::FogMode::Linear) << when;
    EXPECT_FLOAT_EQ(draw.start, kFogStart) << when;
    EXPECT_FLOAT_EQ(draw.end, kFogEnd) << when;
  }
  EXPECT_EQ(skies, 1) << when;
  for (const char* surface : {"Landscape.fx", "Water2.fx", "ShadowMap.fx"}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), surface), seen.end()) << when << ": " << surface << " not drawn";
  }
}

// A free game begun from the menu in a headless session on a park copy of
// its own, its first visitors' notice closed.
class HeadlessLook : public ::testing::Test {
 protected:
  void SetUp() override {
    session = e2e::StartHeadless(park);
    ASSERT_TRUE(session->Started());
    ASSERT_NO_FATAL_FAILURE(e2e::BeginFreeGameFromMenu(*session));
  }

  e2e::ParkCopy park;
  std::unique_ptr<GameSession> session;
};

}  // namespace

// The started park's draws: clear, the land, the water and the objects in
// the light grey haze and the sky dome without fog; at the end of the
// darkening before a shower, everything in the dark grey, the sky dome too;
// and nothing in fog once the player switches the fog off.
TEST_F(HeadlessLook, TheFogGreysTheParkAndTheSkyBeforeAShower) {
  VAvazadOvurUrovi& game = *session->game;
  ASSERT_TRUE(session->Frame());
  ExpectFog(DrawsOfAFrame(*session), kClearFog, false, "clear");

  ASSERT_TRUE(session->Frame(kDryWaitMs));
  ASSERT_TRUE(session->RunUntil([&] { return game.FogDarkening() >= 1.0f; }, kRampFrames));
  ASSERT_FALSE(game.IsRaining());
  ExpectFog(DrawsOfAFrame(*session), kDarkestFog, true, "greyed");

  game.fogEnabled = 0;
  ASSERT_TRUE(session->Frame());
  for (const FoggedDraw& draw : DrawsOfAFrame(*session)) EXPECT_EQ(draw.fog, 0u) << draw.effect;
}

// Behind the pause menu and its save and load window the park stands
// still and is not drawn, only the sky and the sea: no visitor is drawn
// there, walking on the water, nor moves; back in the game they are drawn
// on the land again.
TEST_F(HeadlessLook, VisitorsWaitUndrawnBehindThePauseMenuAndTheLoadWindow) {
  constexpr const char* kFigures = "character_diffuseVxBlend.fx";
  constexpr int kHaltedFrames = 20;
  VAvazadOvurUrovi& game = *session->game;
  CPorvikAiClass* people = game.GetAiManager();
  ASSERT_NE(people, nullptr);
  const auto figuresDrawn = [&] {
    const std::vector<FoggedDraw> draws = DrawsOfAFrame(*session);
    return std::count_if(draws.begin(), draws.end(), [&](const FoggedDraw& d) { return d.effect == kFigures; });
  };
  const auto positions = [&] {
    std::vector<plat::Vec3> at;
    for (int32_t n = 0; n < people->GetCharacterCount(); ++n) at.push_back(people->GetCharacter(n)->GetPosition());
    return at;
  };
  const auto same = [](const std::vector<plat::Vec3>& a, const std::vector<plat::Vec3>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const plat::Vec3& p, const plat::Vec3& q) {
             return p.x == q.x && p.y == q.y && p.z == q.z;
           });
  };
  ASSERT_GT(figuresDrawn(), 0) << "the first visitors are in view";

  for (std::initializer_list<int32_t> opening : {std::initializer_list<int32_t>{kMenuButton, kPauseButton},
                                                 std::initializer_list<int32_t>{kPauseLoadSaveButton}}) {
    ASSERT_NO_FATAL_FAILURE(e2e::ClickButtons(*session, opening));
    ASSERT_EQ(game.simulationHalted, 1);
    const std::vector<plat::Vec3> halted = positions();
    EXPECT_EQ(figuresDrawn(), 0);
    for (int n = 0; n < kHaltedFrames; ++n) ASSERT_TRUE(session->Frame());
    EXPECT_TRUE(same(positions(), halted)) << "the visitors walked behind the menu";
  }
  ASSERT_NO_FATAL_FAILURE(e2e::ClickButtons(*session, {kSaveLoadBackButton, kResumeButton}));
  ASSERT_EQ(game.simulationHalted, 0);
  EXPECT_GT(figuresDrawn(), 0);
}

// A tree the pointer is on is highlighted; the pointer moved off it onto the
// GUI, over the park's objects behind the panel, leaves nothing lit: the
// objects behind the GUI are not under the pointer.
TEST_F(HeadlessLook, ATreesHighlightGoesOutWhenThePointerLeavesItForTheGui) {
  constexpr float kCrownHeight = 3.0f;
  VAvazadOvurUrovi& game = *session->game;
  const auto crownOf = [&](const CAttraction& object) {
    return session->ScreenPointOf(object.GetPositionStruct() + plat::Vec3{0.0f, kCrownHeight, 0.0f});
  };
  const auto isTree = [](const CAttraction& object) { return object.id.Std().rfind("fa_", 0) == 0; };
  const auto lit = [&] {
    return std::count_if(game.placedObjects.Objects().begin(), game.placedObjects.Objects().end(),
                         [](const CAttraction* object) { return object->isHovered != 0; });
  };
  const CAttraction* inView = nullptr;
  std::vector<const CAttraction*> behindTheGui;
  for (const CAttraction* object : game.placedObjects.Objects()) {
    if (!isTree(*object)) continue;
    const auto crown = crownOf(*object);
    const bool onScreen = crown.x >= 0 && crown.y >= 0 && crown.x < game.ScreenWidth() && crown.y < game.ScreenHeight();
    if (onScreen && session->OverGui(crown)) behindTheGui.push_back(object);
    if (!inView && session->InOpenView(object->GetPositionStruct() + plat::Vec3{0.0f, kCrownHeight, 0.0f}))
      inView = object;
  }
  ASSERT_NE(inView, nullptr);
  ASSERT_FALSE(behindTheGui.empty()) << "a tree stands behind the side panel in the first view";

  const auto onTree = crownOf(*inView);
  session->MoveMouseToScreen(onTree.x, onTree.y);
  ASSERT_TRUE(session->Frame() && session->Frame());
  EXPECT_EQ(inView->isHovered, 1);
  for (const CAttraction* hidden : behindTheGui) {
    const auto crown = crownOf(*hidden);
    session->MoveMouseToScreen(crown.x, crown.y);
    ASSERT_TRUE(session->Frame() && session->Frame());
    EXPECT_EQ(lit(), 0) << "the pointer on the GUI over " << hidden->id.Std();
  }
  session->MoveMouseToScreen(onTree.x, onTree.y);
  ASSERT_TRUE(session->Frame() && session->Frame());
  EXPECT_EQ(inView->isHovered, 1) << "back over the park, the tree lights again";
}

// The lens flares answer a sun in the picture: none while the camera looks
// away from it, none while it stands above the view (its rings would hang
// in the empty sky), all seven when the camera looks at it.
TEST_F(HeadlessLook, LensFlaresShowOnlyWithTheSunInThePicture) {
  constexpr size_t kFlares = 7;
  constexpr float kBesideTheSun = 100.0f;
  VAvazadOvurUrovi& game = *session->game;
  ZOdevuvLightRecord sun;
  ASSERT_TRUE(g_lights && g_lights->GetLightRecord(0, &sun));
  const plat::Vec3 sunAt = sun.light.position;
  std::vector<const plat::Texture*> lenses;
  for (ZOdevuvTexture* texture : game.lensFlareTextures) lenses.push_back(texture->GetTexture().get());
  const auto flaresDrawn = [&] {
    plat::Device& device = *g_device->GetDevice();
    device.Record().Clear();
    device.Record().Enable(true);
    EXPECT_TRUE(session->Frame());
    device.Record().Enable(false);
    size_t flares = 0;
    for (const plat::DrawRecord& draw : device.Record().Draws()) {
      if (!draw.textures.empty() && std::count(lenses.begin(), lenses.end(), draw.textures[0].get()) > 0) ++flares;
    }
    return flares;
  };
  plat::Vec3 eye;
  g_camera->GetPosition(&eye);
  const plat::Vec3 up{0.0f, 1.0f, 0.0f};
  const plat::Vec3 towardsTheSun{sunAt.x - eye.x, 0.0f, sunAt.z - eye.z};

  g_camera->LookAt(eye, eye - towardsTheSun, up);
  EXPECT_EQ(flaresDrawn(), 0u) << "the sun behind the camera";
  g_camera->LookAt(eye, eye + towardsTheSun, up);
  ASSERT_FALSE(session->ShowsOnScreen(sunAt, 0));
  EXPECT_EQ(flaresDrawn(), 0u) << "the sun above the view";
  // Not at the middle of the view, where the flares have no line to lie on.
  const plat::Vec3 besideTheSun{sunAt.x + kBesideTheSun, sunAt.y, sunAt.z};
  g_camera->LookAt(eye, besideTheSun, up);
  ASSERT_TRUE(session->ShowsOnScreen(sunAt, 0));
  EXPECT_EQ(flaresDrawn(), kFlares) << "the sun in the picture";
}

// The park's lights shine by the points as the status panel shows them:
// in a new game one spirograph light, and no fire of the park events' ring
// burning in the air over the park.
TEST_F(HeadlessLook, TheStartedParkShowsItsLightAndNoFire) {
  ASSERT_TRUE(session->Frame());
  const ParticleEffects* effects = session->game->particleEffects;
  ASSERT_NE(effects, nullptr);
  for (const Fire* fire : effects->fires) EXPECT_FALSE(fire->active);
  ASSERT_FALSE(effects->spirografs.empty());
  EXPECT_TRUE(effects->spirografs[0]->active);
  for (size_t n = 1; n < effects->spirografs.size(); ++n) EXPECT_FALSE(effects->spirografs[n]->active) << n;
}


// Once the park has stood for a few frames, most of its buildings' parts
// reach the shadow map and the screen in merged draws (of world-space
// vertices, without indices) instead of a draw each.
TEST_F(HeadlessLook, TheStartedParksStandingBuildingsAreDrawnInAFewMergedDraws) {
  for (int frame = 0; frame <= StillPartBatch::kStillPasses; ++frame) ASSERT_TRUE(session->Frame());
  plat::Device& device = *g_device->GetDevice();
  device.Record().Clear();
  device.Record().Enable(true);
  ASSERT_TRUE(session->Frame());
  device.Record().Enable(false);
  struct Count {
    int merged = 0, single = 0;
    uint64_t mergedTriangles = 0, singleTriangles = 0;
  };
  Count shadow, scene;
  const plat::Resource* target = nullptr;
  for (const plat::RecordEvent& event : device.Record().Events()) {
    if (event.kind == plat::EventKind::RenderTarget) target = event.Get<plat::BindEvent>()->resource.get();
    const auto* draw = event.Get<plat::DrawRecord>();
    if (!draw || FileName(draw->effect) != "ShadowMap.fx") continue;
    const bool toShadow = target == g_shadowMapSurface.get();
    if (draw->technique != (toShadow ? "RenderShadow" : "RenderScene")) continue;
    Count& count = toShadow ? shadow : scene;
    (draw->indexed ? count.single : count.merged) += 1;
    (draw->indexed ? count.singleTriangles : count.mergedTriangles) += draw->primitiveCount;
  }
  // One range of the buffer, or a few round casters that moved off.
  EXPECT_GE(shadow.merged, 1);
  EXPECT_LE(shadow.merged, int(1 + StillPartBatch::kMaxGaps));
  EXPECT_GT(shadow.mergedTriangles, shadow.singleTriangles);
  EXPECT_LT(shadow.single, shadow.merged + shadow.single) << "only what moves is drawn by itself";
  EXPECT_GT(scene.merged, 0);
  EXPECT_GT(scene.mergedTriangles, scene.singleTriangles);
}
