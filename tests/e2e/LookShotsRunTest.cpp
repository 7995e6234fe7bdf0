// The demo park as a new player sees it in halvenor's window at 1024 by
// 768: the intro, the first view of a free game, the park from two other
// angles the player turns the camera to, close to a ride, and during a
// shower. Each picture is kept in the build folder's screenshots/look/; the
// first view frames the park (the entrance and the carousel on the screen
// and large enough to read, a visitor a clear size, the horizon a third
// from the top), the new game's park has its rides, and the shower's rain
// shows on its picture. Skips without a display.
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
#include "engine/render/ZOdevuvCamera.h"
#include "park/objects/CAttraction.h"
#include "platform/gfx/Screenshot.h"
#include "platform/math/Math.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"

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

// The rides a new game's park starts with; the others of the catalogue are
// left in the build book for the player.
constexpr const char* kRides[] = {"Attr_Carousel", "Attr_Skarloop", "Attr_Norwhistle", "Attr_MiniTrain"};
constexpr const char* kEntrance = "Attr_MainEntrance";
constexpr const char* kCloseRide = "Attr_Carousel";
// A ride's top, above its foot, for its size on the screen.
constexpr float kRideHeight = 8.0f;

class LookRun {
 public:
  LookRun() : park("look"), session(plat::WindowBackend::Live, park.Folder()) {}

  VAvazadOvurUrovi& Game() { return *session.game; }

  bool Keep(const std::string& name) {
    return session.KeepPicture(std::filesystem::path(HALVENOR_SCREENSHOT_DIR) / "look", name);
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
  game.PostCommand(-1, kMainMenu, kCmdShowPage, kNewGameButton, 0);
  ASSERT_TRUE(run.session.Frame());
  ASSERT_TRUE(run.session.ClickElement(kNewGameButton));
  ASSERT_TRUE(run.session.ClickElement(kFreePlayButton));
  ASSERT_EQ(game.playMode, 1);
  ASSERT_TRUE(run.session.RunUntil([&] { return game.firstVisitorsNoticeGiven != 0; }, kFirstVisitorsFrames));
  ASSERT_TRUE(run.session.ClickElement(kNoticeCloseButton));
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
  const plat::Vec3 rideMiddle = ride + plat::Vec3{0.0f, kRideHeight / 2, 0.0f};
  const auto close = [&] {
    return run.session.ShowsOnScreen(ride, 0) && run.session.ShowsOnScreen(rideTop, 0) &&
           run.PixelsTall(ride, kRideHeight) >= int32_t(kCloseRideShare * kLookHeight);
  };
  ASSERT_TRUE(run.session.WalkCameraUntil([&] { return rideMiddle; }, close, GameSession::kMaxCameraWalkFrames));
  ASSERT_TRUE(run.Keep("close_to_a_ride"));

  // A quarter of an hour later the shower comes.
  ASSERT_TRUE(run.session.Frame(kDryWaitMs));
  ASSERT_TRUE(run.session.RunUntil([&] { return game.IsRaining(); }, kRampFrames));
  // Its drops start at the top of their box: the picture waits until they
  // have come down round the camera, and the rain must show on it.
  ASSERT_NE(game.particleEffects, nullptr);
  Rain& rain = *game.particleEffects->rain;
  ASSERT_TRUE(run.session.RunUntil([&] { return LookRun::RainFillsTheViewsHeights(rain); }, kRainFallFrames));
  ASSERT_TRUE(run.Keep("shower"));
  EXPECT_GE(run.RainPixels(rain), kLookWidth * kLookHeight / kScreenPixelsPerRainPixel);
}
