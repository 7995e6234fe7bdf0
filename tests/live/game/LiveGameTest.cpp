// The game in its own window with the OpenGL device, in this process, on
// the demo park: the intro skipped, the loading screen until both loading
// threads are done, a free game started from the main menu, and the
// picture of the park then drawn; the land drawn by its groups of triangles,
// each leaving out the layers whose masks are zero there, looks as drawn
// whole with every layer.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/CIniFile.h"
#include "app/DisplaySettings.h"
#include "app/GameShell.h"
#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvGameObject.h"
#include "engine/render/ZOdevuvSubMesh.h"
#include "gui/core/CGuiElement.h"
#include "park/GuiIds.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Effect.h"
#include "platform/gfx/gl/leaks/DisplayLeaks.h"
#include "platform/input/InputSource.h"
#include "platform/math/Math.h"
#include "platform/os/Clock.h"
#include "platform/os/Path.h"
#include "platform/os/SdlWindow.h"
#include "platform/os/Window.h"
#include "screens/REraduzizOptionsScreen.h"
#include "tests/live/support/KeptSdlVideo.h"
#include "tests/live/support/LiveGameWindow.h"
#include "world/CAnimals.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CWaterSurface.h"

namespace {

using namespace gui_ids;

constexpr int kBitsPerPixel = 32;
constexpr int kFullScreen = 0;
constexpr int kInitialSide = 800;
constexpr uint32_t kFrameMs = 20;
// The loading threads run in real time: a frame of the loading screen
// waits this long, and loading may take this many of them.
constexpr std::chrono::milliseconds kLoadingFramePause{5};
constexpr int kMaxLoadingFrames = 60000;
// The menus' buttons of a free game.
// The side of the cursor's images, drawn from its position down and right.
constexpr int32_t kCursorSide = 32;
// Tries at moving the cursor onto an element.
constexpr int kCursorMoves = 10;
// Frames the started park runs before its picture is taken.
constexpr int kSettleFrames = 30;
// Frames the window waits for the desktop's answer to a focus change or a
// warp of the pointer.
constexpr int kDesktopFrames = 400;
constexpr std::chrono::milliseconds kDesktopPause{5};
// The view of the picture: from the south-east over the coaster by the
// gate, the pond and its sand to the footpath loop with its rides and
// stalls, and the woods beyond.
constexpr plat::Vec3 kEye{100.0f, 40.0f, -100.0f};
constexpr plat::Vec3 kTarget{-50.0f, 0.0f, 60.0f};
constexpr plat::Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// A bird seen from this far, the box round the picture's middle where it
// shows, and what counts as its pixels there.
constexpr plat::Vec3 kBirdViewOffset{-5.0f, 0.0f, -5.0f};
constexpr int kBirdBox = 150;
constexpr int kChangedColour = 60;
constexpr int kLeastBirdPixels = 200;
// The land drawn in another order may differ where two far bits of it share
// a depth: at most one pixel in this many.
constexpr std::size_t kPixelsPerDifferingOne = 1000;
// The water is looked at in every this many pixels of a row and a column,
// at least this many of them, and only where the land lies this far below
// its surface (the shore's pixels show sand through the ripples).
constexpr int kWaterSampleStep = 4;
constexpr std::size_t kLeastWaterSamples = 500;
constexpr float kShoreDepth = 0.3f;
// The video level of the settings file the game comes with, and the
// water's images (reflection, refraction) each look at the water switches.
constexpr int32_t kShippedVideoLevel = 1;
constexpr std::pair<uint8_t, uint8_t> kWaterImages[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// The camera levelled: its right axis in the ground plane.
void LookOverThePark() {
  g_camera->SetRight(plat::Vec3Normalized(plat::Vec3Cross(kWorldUp, kTarget - kEye)));
  g_camera->LookAt(kEye, kTarget, kWorldUp);
}

// What the parts of the park look like in the picture (0xAARRGGBB).
struct Rgb {
  int r, g, b;
};
Rgb Split(std::uint32_t argb) { return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)}; }
bool IsSky(Rgb c) { return c.b >= 200 && c.b > c.r && c.r > 150; }
bool IsGrass(Rgb c) { return c.g > c.r + 25 && c.g > c.b + 25; }
bool IsEarth(Rgb c) { return c.r > c.g + 15 && c.g > c.b + 5 && c.r < 170; }
bool IsSand(Rgb c) { return c.r > 190 && c.g > 180 && c.r > c.b + 25; }
bool IsRock(Rgb c) { return c.r > 100 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 12 && c.r < 190; }
bool IsWater(Rgb c) { return c.b > c.r + 25 && c.b > 110 && c.b < 200 && c.g > c.r; }
// The footpaths' light grey stones, in the sun and in the shade.
bool IsPath(Rgb c) {
  return std::min({c.r, c.g, c.b}) > 175 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 20;
}
bool IsRoof(Rgb c) { return c.r > 170 && c.g < 90 && c.b < 90; }

Rgb MeanOf(const std::vector<std::uint32_t>& pixels, const std::vector<size_t>& at) {
  long r = 0, g = 0, b = 0;
  for (size_t i : at) {
    const Rgb c = Split(pixels[i]);
    r += c.r;
    g += c.g;
    b += c.b;
  }
  const long n = std::max<long>(1, long(at.size()));
  return {int(r / n), int(g / n), int(b / n)};
}

// Water's colours, against the still water of the shipped level: blue its
// strongest channel, its blue above its red by at least a share of the
// still water's, and its channels' mean at least a share of the still
// water's. Grey water (the clear colour under the surface), green water
// (the sky dome's far land under it) and dark water (an image never drawn)
// fail it.
constexpr double kLeastBlueOverRed = 2.0 / 3.0;
constexpr double kLeastBrightness = 0.8;
bool IsWaterColoured(Rgb c, Rgb still) {
  const auto brightness = [](Rgb x) { return double(x.r + x.g + x.b) / 3.0; };
  return c.b > c.g && c.b > c.r && double(c.b - c.r) >= kLeastBlueOverRed * double(still.b - still.r) &&
         brightness(c) >= kLeastBrightness * brightness(still);
}

// The share of the pixels of a band of rows, left of the game bar, that the
// test holds for.
struct Band {
  int top, bottom;
};
double Share(const std::vector<std::uint32_t>& pixels, int width, Band band, bool (*test)(Rgb)) {
  constexpr int kGameBarLeft = 910;
  int hits = 0, all = 0;
  for (int y = band.top; y < band.bottom; ++y) {
    for (int x = 0; x < std::min(width, kGameBarLeft); ++x, ++all) hits += test(Split(pixels[size_t(y) * width + x]));
  }
  return all > 0 ? double(hits) / all : 0.0;
}

class LiveGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { video_.Keep(); }
  static void TearDownTestSuite() { video_.Release(); }

  void SetUp() override {
    previous_ = plat::CurrentDirectory();
    ASSERT_EQ(chdir(HALVENOR_PARK_DIR), 0);
    plat::ClearPathCache();
    plat::ResetMessageQueue();
    plat::InputSource::Shared().Reset();
    plat::SetClock(&clock_);
    clock_.AdvanceMs(1);
    live_.OpenWindow(kGameWindowTitle, kInitialSide, kInitialSide);
    if (!live_.IsOpen()) GTEST_SKIP() << "no display for the game's window";
    plat::SetWindowProcedure(live_.Window(), MainWndProc);
    game_ = CreateMainObject();
    ASSERT_NE(game_, nullptr);
    game_->Init(live_.Window(), plat::ProcessInstance());
    game_->resourcesReady = 0;
    const DisplaySettings display = ReadDisplaySettings(game_->Settings());
    ApplyDisplaySettings(display, *game_);
    plat::SetClientSize(live_.Window(), display.width, display.height);
    livetest::WithLiveDevice([&] { game_->InitDevice(display.width, display.height, kBitsPerPixel, kFullScreen); });
    ASSERT_NE(g_device->GetDevice(), nullptr);
    ASSERT_EQ(g_device->GetDevice()->Backend().Name(), "gl");
    plat::KeepRendererLoaded();
  }

  void TearDown() override {
    game_.reset();
    live_.Close();
    plat::SetClock(nullptr);
    plat::ResetMessageQueue();
    plat::InputSource::Shared().Reset();
    if (!previous_.empty() && chdir(previous_.c_str()) == 0) plat::ClearPathCache();
  }

  // One turn of the main loop: false once the quit message came.
  bool Frame() {
    clock_.AdvanceMs(kFrameMs);
    plat::Message message;
    while (plat::PeekMessage(message)) {
      if (message.message == plat::kWmQuit) return false;
      plat::DispatchMessage(message);
    }
    const float seconds = float(kFrameMs) / 1000.0f;
    game_->UpdateFrame(seconds);
    game_->Frame(seconds);
    game_->PollInput();
    game_->RunQueuedGuiCommands();
    game_->RemoveDoneGuiCommands();
    return true;
  }

  bool Load() {
    game_->SkipIntroVideos();
    game_->InitResources();
    for (int n = 0; n < kMaxLoadingFrames && game_->initialLoadingStarted.load(); ++n) {
      if (!Frame()) return false;
      std::this_thread::sleep_for(kLoadingFramePause);
    }
    return !game_->initialLoadingStarted.load();
  }

  // A left click on the middle of the element, as the player makes it;
  // false when the element is missing or hidden.
  bool OnElement(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    const VAvazadOvurUrovi::ScreenPoint at = game_->GetCursorPosition();
    return at.x > left && at.x < right && at.y > top && at.y < bottom;
  }

  bool ClickElement(int32_t id) {
    const CGuiElement* element = game_->FindElement(id);
    if (!element || !element->IsVisible()) return false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    element->GetRect(left, top, right, bottom);
    // The cursor is moved until it stands on the element: the game may
    // place it anew in the frames after the loading.
    const int32_t x = (left + right) / 2, y = (top + bottom) / 2;
    for (int n = 0; n < kCursorMoves && !OnElement(left, top, right, bottom); ++n) {
      plat::InputSource::Shared().MovePointerTo(x, y);
      if (!Frame()) return false;
    }
    if (!OnElement(left, top, right, bottom)) return false;
    for (bool down : {true, false}) {
      if (!Frame()) return false;
      plat::InputSource::Shared().SetMouseButton(0, down);
    }
    return Frame() && Frame();
  }

  // The loading, then a free game from the main menu, which greets the
  // player once the park has loaded.
  bool StartFreeGame() {
    if (!Load()) return false;
    const CGuiElement* menu = game_->FindElement(kMainMenu);
    EXPECT_TRUE(menu && menu->IsVisible()) << "the main menu after loading";
    EXPECT_TRUE(ClickElement(kNewGameButton)) << "the new-game button";
    EXPECT_TRUE(ClickElement(kFreePlayButton)) << "the free-play button";
    return game_->playMode == 1;
  }

  std::vector<std::uint32_t> Capture(const std::string& name) {
    return livetest::CaptureFrame(*g_device->GetDevice(), g_device->GetWidth(), g_device->GetHeight(), name);
  }

  // The pixels, every kWaterSampleStep-th of each row and column, where the
  // camera sees the water's open surface: the ray through the pixel meets
  // the water's plane within its square, where the land, when drawn, lies
  // below it by more than the shore's depth, and no GUI element covers it.
  std::vector<size_t> OpenWaterPixels(bool landDrawn) const {
    EXPECT_TRUE(game_->terrain || !landDrawn);
    const int width = g_device->GetWidth(), height = g_device->GetHeight();
    const plat::Viewport viewport = g_device->GetDevice()->GetViewport();
    plat::Matrix view, identity;
    g_camera->GetViewMatrix(&view);
    plat::MatrixIdentity(&identity);
    std::vector<size_t> water;
    for (int y = 0; y < height; y += kWaterSampleStep) {
      for (int x = 0; x < width; x += kWaterSampleStep) {
        if (game_->CoversPoint(x, y, width, height)) continue;
        plat::Vec3 nearPoint, farPoint;
        if (!plat::Vec3Unproject(&nearPoint, {float(x), float(y), 0.0f}, viewport, game_->projection, view, identity) ||
            !plat::Vec3Unproject(&farPoint, {float(x), float(y), 1.0f}, viewport, game_->projection, view, identity)) {
          continue;
        }
        const plat::Vec3 ray = farPoint - nearPoint;
        if (ray.y >= 0.0f) continue;
        const float t = (CWaterSurface::kHeight - nearPoint.y) / ray.y;
        const plat::Vec3 surface = nearPoint + ray * t;
        if (t > 1.0f || std::max(std::fabs(surface.x), std::fabs(surface.z)) > CWaterSurface::kHalfSide) continue;
        if (landDrawn && game_->terrain->GetHeight(surface) > CWaterSurface::kHeight - kShoreDepth) continue;
        water.push_back(size_t(y) * size_t(width) + size_t(x));
      }
    }
    return water;
  }

  // The water in view at each video level the options set, with each of
  // its images on and off, both and neither, one frame each: each picture's
  // water against the shipped level's with both off (IsWaterColoured).
  void ExpectWaterColoursInEveryLook(const std::string& scene, bool landDrawn) {
    const std::vector<size_t> water = OpenWaterPixels(landDrawn);
    ASSERT_GE(water.size(), kLeastWaterSamples) << scene;
    struct Look {
      std::string picture;
      Rgb mean;
    };
    std::vector<Look> looks;
    Rgb still{};
    for (int32_t level = 0; level < REraduzizOptionsScreen::kVideoLevelCount; ++level) {
      game_->videoLevel = level;
      game_->optionsScreen->Refresh();
      // The fog the level switches is set after the water is drawn.
      ASSERT_TRUE(Frame());
      for (const auto& [reflection, refraction] : kWaterImages) {
        game_->reflectionEnabled = reflection;
        game_->refractionEnabled = refraction;
        ASSERT_TRUE(Frame());
        const std::string picture = "water_" + scene + "_level" + std::to_string(level) +
                                    (reflection ? "_reflection" : "") + (refraction ? "_refraction" : "") + ".png";
        const std::vector<std::uint32_t> pixels = Capture(picture);
        looks.push_back({picture, MeanOf(pixels, water)});
        if (level == kShippedVideoLevel && !reflection && !refraction) still = looks.back().mean;
      }
    }
    for (const Look& look : looks) {
      EXPECT_TRUE(IsWaterColoured(look.mean, still))
          << look.picture << ": mean " << look.mean.r << " " << look.mean.g << " " << look.mean.b
          << " against the still water's " << still.r << " " << still.g << " " << still.b;
    }
  }

  plat::FakeClock clock_;
  static inline livetest::KeptSdlVideo video_;
  livetest::LiveGameWindow live_;
  std::unique_ptr<VAvazadOvurUrovi> game_;
  std::string previous_;
};

TEST_F(LiveGame, AFreeGameOnTheDemoParkShowsSkyTexturedLandPathsWaterAndBuildings) {
  ASSERT_TRUE(StartFreeGame());
  LookOverThePark();
  for (int n = 0; n < kSettleFrames; ++n) ASSERT_TRUE(Frame());
  const int width = g_device->GetWidth();
  const std::vector<std::uint32_t> pixels = Capture("game_window_free_game.png");
  ASSERT_EQ(pixels.size(), size_t(width) * size_t(g_device->GetHeight()));
  // The sky above the woods on the horizon, the land below them down to the
  // status panel.
  const Band sky{0, 160}, land{260, 690};
  struct Part {
    const char* name;
    Band band;
    bool (*test)(Rgb);
    double least;
  };
  const Part parts[] = {
      {"sky", sky, IsSky, 0.9},          {"grass", land, IsGrass, 0.4},   {"earth", land, IsEarth, 0.005},
      {"sand", land, IsSand, 0.002},     {"rock", land, IsRock, 0.002},   {"water", land, IsWater, 0.005},
      {"footpaths", land, IsPath, 0.01}, {"roofs", land, IsRoof, 0.0005},
  };
  for (const Part& part : parts) {
    const double share = Share(pixels, width, part.band, part.test);
    EXPECT_GE(share, part.least) << part.name << " in the picture game_window_free_game.png";
  }
}

// The game's window shows the game's own GUI only: above the main menu, where
// no page of the game lies, the sky shows to the window's top edge; and the
// cursor, put in the middle after the intro, stands on none of its buttons.
// The new game then opens on the started park without the camera moved.
TEST_F(LiveGame, TheMainMenuGreetsAloneAndANewGameOpensOnTheStartedPark) {
  ASSERT_TRUE(Load());
  const CGuiElement* menu = game_->FindElement(kMainMenu);
  ASSERT_TRUE(menu && menu->IsVisible());
  const VAvazadOvurUrovi::ScreenPoint cursor = game_->GetCursorPosition();
  for (int32_t i = 0; i < menu->GetChildCount(); ++i) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    menu->GetChild(i)->GetRect(left, top, right, bottom);
    EXPECT_FALSE(cursor.x >= left && cursor.x < right && cursor.y >= top && cursor.y < bottom + kCursorSide)
        << "the cursor on the menu's element " << menu->GetChild(i)->GetId();
  }
  for (int n = 0; n < kSettleFrames; ++n) ASSERT_TRUE(Frame());
  const int width = g_device->GetWidth();
  const std::vector<std::uint32_t> greeting = Capture("game_window_main_menu.png");
  int32_t menuLeft = 0, menuTop = 0, menuRight = 0, menuBottom = 0;
  menu->GetRect(menuLeft, menuTop, menuRight, menuBottom);
  EXPECT_GE(Share(greeting, width, Band{0, menuTop}, IsSky), 0.9) << "game_window_main_menu.png";

  EXPECT_TRUE(ClickElement(kNewGameButton)) << "the new-game button";
  EXPECT_TRUE(ClickElement(kFreePlayButton)) << "the free-play button";
  ASSERT_EQ(game_->playMode, 1);
  for (int n = 0; n < kSettleFrames; ++n) ASSERT_TRUE(Frame());
  const std::vector<std::uint32_t> park = Capture("game_window_new_game.png");
  const Band land{260, 690};
  EXPECT_GE(Share(park, width, land, IsPath), 0.01) << "footpaths in game_window_new_game.png";
  EXPECT_GE(Share(park, width, land, IsRoof), 0.0005) << "roofs in game_window_new_game.png";
}

TEST_F(LiveGame, ABirdNearTheCameraIsDrawnWhenAnimalsAreOn) {
  ASSERT_TRUE(StartFreeGame());
  ASSERT_FALSE(game_->birds.empty());
  // Level with the first bird, a few units away, the sky behind it.
  const plat::Vec3 bird = game_->birds.front()->GetPosition();
  const plat::Vec3 eye = bird + kBirdViewOffset;
  g_camera->SetRight(plat::Vec3Normalized(plat::Vec3Cross(kWorldUp, bird - eye)));
  g_camera->LookAt(eye, bird, kWorldUp);
  game_->animalsEnabled = 0;
  ASSERT_TRUE(Frame());
  const std::vector<std::uint32_t> without = Capture("game_window_no_bird.png");
  game_->animalsEnabled = 1;
  ASSERT_TRUE(Frame());
  const std::vector<std::uint32_t> with = Capture("game_window_bird.png");
  ASSERT_EQ(with.size(), without.size());
  // The bird stands in the middle of the picture.
  const int width = g_device->GetWidth(), height = g_device->GetHeight();
  int changed = 0;
  for (int y = height / 2 - kBirdBox; y < height / 2 + kBirdBox; ++y) {
    for (int x = width / 2 - kBirdBox; x < width / 2 + kBirdBox; ++x) {
      const Rgb a = Split(with[size_t(y) * width + x]), b = Split(without[size_t(y) * width + x]);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > kChangedColour;
    }
  }
  EXPECT_GE(changed, kLeastBirdPixels) << "the bird in game_window_bird.png";
}

// A pointer put at a point of the window, as a drawing tablet, a touch
// screen, a remote desktop or a warp (what `xdotool mousemove` does) puts
// it, puts the game's arrow there while the window has the focus.
TEST_F(LiveGame, APointerPutAtAPointMovesTheArrow) {
  ASSERT_TRUE(StartFreeGame());
  SDL_Window* window = plat::SdlWindowOf(live_.Window());
  ASSERT_NE(window, nullptr);
  const auto frameUntil = [&](const std::function<bool()>& done) {
    for (int n = 0; n < kDesktopFrames && !done(); ++n) {
      if (!Frame()) return false;
      if (!done()) std::this_thread::sleep_for(kDesktopPause);
    }
    return done();
  };
  // The game hides the system pointer while it runs, as its entry function
  // does; the count is the process's, so the test gives it back.
  struct HiddenPointer {
    HiddenPointer() { plat::ShowCursor(false); }
    ~HiddenPointer() { plat::ShowCursor(true); }
  } hidden;
  ASSERT_EQ(SDL_SetWindowInputFocus(window), 0) << SDL_GetError();
  EXPECT_TRUE(frameUntil([&] { return SDL_GetWindowGrab(window) == SDL_TRUE; }))
      << "the hidden pointer is not kept to the focused window";

  // The arrow goes to the first point, then to the second. The pointer is
  // put beside the first point before, so that the window sees it come to
  // the first point wherever it stood.
  struct Point {
    int x, y;
  };
  const Point beside{190, 160}, first{200, 150}, second{260, 110};
  const auto putPointer = [&](Point at) {
    SDL_WarpMouseInWindow(window, at.x, at.y);
    return frameUntil([&] {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      return x == at.x && y == at.y;
    });
  };
  ASSERT_TRUE(putPointer(beside)) << "the pointer never came beside the first point";
  ASSERT_TRUE(putPointer(first)) << "the pointer never came to the first point";
  const VAvazadOvurUrovi::ScreenPoint before = game_->GetCursorPosition();
  EXPECT_EQ(before.x, first.x);
  EXPECT_EQ(before.y, first.y);
  SDL_WarpMouseInWindow(window, second.x, second.y);
  const VAvazadOvurUrovi::ScreenPoint expected{second.x, second.y};
  EXPECT_TRUE(frameUntil([&] {
    const VAvazadOvurUrovi::ScreenPoint now = game_->GetCursorPosition();
    return now.x == expected.x && now.y == expected.y;
  })) << "the arrow stayed at " << game_->GetCursorPosition().x << "," << game_->GetCursorPosition().y
      << ", from " << before.x << "," << before.y;
}

// The park's people side by side as a player sees them from a few steps
// away: a visitor, a cleaner, a gardener, an engineer and the two mascots.
// Each is drawn where it stands (the picture with them differs from the one
// without them there); the picture is kept for a look at how unlike each
// other they are.
TEST_F(LiveGame, TheFiguresOfAVisitorEachStaffKindAndTheMascotsStandSideBySide) {
  ASSERT_TRUE(StartFreeGame());
  CPorvikAiClass* manager = game_->GetAiManager();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(game_->terrain, nullptr);
  // On the grass before the park's gate, which the first view looks at.
  const plat::Vec3 gate = game_->cameraViews[VAvazadOvurUrovi::kFirstCameraView].target;
  constexpr float kBeforeTheGate = 16.0f;
  plat::Vec3 spot{gate.x, 0.0f, gate.z - kBeforeTheGate};
  spot.y = game_->terrain->GetHeight(spot);
  struct Person {
    const char* who;
    int32_t id;
    int32_t staffKind;  // 0 for a visitor or a mascot
  };
  const Person people[] = {{"visitor", 5990, 0},
                           {"cleaner", 1000, REraduzizVisitor::kCleaner},
                           {"gardener", 2000, REraduzizVisitor::kGardener},
                           {"engineer", 3000, REraduzizVisitor::kEngineer},
                           {"Fizzwick", 3, 0},
                           {"Fizzleda", 2, 0}};
  constexpr float kSpacing = 1.3f;
  const float first = -kSpacing * float(std::size(people) - 1) / 2.0f;
  std::vector<plat::Vec3> places;
  for (size_t n = 0; n < std::size(people); ++n) {
    plat::Vec3 at{spot.x + first + kSpacing * float(n), 0.0f, spot.z};
    at.y = game_->terrain->GetHeight(at);
    places.push_back(at);
  }
  ASSERT_NE(manager->CreateVisitor(people[0].id, 0, places[0]), nullptr);
  for (const Person& person : people) {
    if (person.staffKind != 0) {
      ASSERT_TRUE(game_->CreateStaffMember(person.id, person.staffKind, {})) << person.who;
    }
    ASSERT_NE(manager->FindCharacterById(person.id), nullptr) << person.who;
  }
  // Each is shown or hidden where it stands, facing the camera, in the
  // frame of the picture.
  constexpr double kTurnSeconds = 5.0;
  const auto pose = [&](bool shown) {
    for (size_t n = 0; n < std::size(people); ++n) {
      REraduzizVisitor& person = *manager->FindCharacterById(people[n].id);
      if (shown) {
        person.SetVisible();
      } else {
        person.SetHidden();
      }
      // Turned to the camera, then put back on its place.
      person.SetPosition(places[n]);
      person.SetTargetPosition(places[n].x, places[n].y, places[n].z - kSpacing);
      person.Update(kTurnSeconds);
      person.SetPosition(places[n]);
      person.SetTargetPosition(places[n].x, places[n].y, places[n].z);
      person.Update(0.0);
    }
    const plat::Vec3 eye{spot.x, spot.y + 3.0f, spot.z - 10.0f}, target{spot.x, spot.y + 0.9f, spot.z};
    g_camera->SetRight(plat::Vec3Normalized(plat::Vec3Cross(kWorldUp, target - eye)));
    g_camera->LookAt(eye, target, kWorldUp);
    return Frame();
  };
  ASSERT_TRUE(pose(false));
  const std::vector<std::uint32_t> without = Capture("figures_none.png");
  ASSERT_TRUE(pose(true));
  const std::vector<std::uint32_t> with = Capture("figures_side_by_side.png");
  ASSERT_EQ(with.size(), without.size());
  const int width = g_device->GetWidth(), height = g_device->GetHeight();
  plat::Matrix view, identity;
  g_camera->GetViewMatrix(&view);
  plat::MatrixIdentity(&identity);
  // The box round a figure's middle on the picture, and what counts as its
  // pixels there.
  constexpr float kMiddleHeight = 0.9f;
  constexpr int kHalfFigure = 20;
  constexpr int kLeastFigurePixels = 50;
  for (size_t n = 0; n < std::size(people); ++n) {
    const plat::Vec3 middle{places[n].x, places[n].y + kMiddleHeight, places[n].z};
    plat::Vec3 screen;
    plat::Vec3Project(&screen, middle, g_device->GetDevice()->GetViewport(), game_->projection, view, identity);
    int changed = 0;
    for (int y = std::max(0, int(screen.y) - 2 * kHalfFigure); y < std::min(height, int(screen.y) + 2 * kHalfFigure);
         ++y) {
      for (int x = std::max(0, int(screen.x) - kHalfFigure); x < std::min(width, int(screen.x) + kHalfFigure); ++x) {
        const Rgb a = Split(with[size_t(y) * width + x]), b = Split(without[size_t(y) * width + x]);
        changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > kChangedColour;
      }
    }
    EXPECT_GE(changed, kLeastFigurePixels) << "the " << people[n].who << " in figures_side_by_side.png";
  }
}

// The land of the started park in the view over it, on a cleared frame:
// once as the game draws it, by groups of triangles that leave out the
// layers whose masks are zero there, and once drawn whole with every layer
// through the same effect and its parameters as the game left them. The two
// pictures are the same but where far land lies behind a ridge so far away
// that the depth buffer holds the same depth for both: there the one drawn
// later shows, and the groups draw in another order (a few pixels at the
// horizon, a few shades apart).
TEST_F(LiveGame, TheLandDrawnByItsMaskGroupsLooksAsDrawnWholeWithEveryLayer) {
  ASSERT_TRUE(StartFreeGame());
  LookOverThePark();
  for (int n = 0; n < kSettleFrames; ++n) ASSERT_TRUE(Frame());
  ASSERT_TRUE(game_->terrain && game_->baseMap);
  plat::Device& device = *g_device->GetDevice();
  const std::shared_ptr<plat::Effect> effect = g_device->GetEffect("Landscape");
  ASSERT_TRUE(effect);
  const auto Picture = [&](const std::string& name, const std::function<void()>& draw) {
    device.Clear(plat::ClearFlags::Target | plat::ClearFlags::ZBuffer, 0xFF000000u, 1.0f, 0);
    device.BeginScene();
    draw();
    device.EndScene();
    return Capture(name);
  };
  const std::vector<std::uint32_t> grouped =
      Picture("land_by_mask_groups.png", [&] { game_->terrain->Render(game_->baseMap); });
  // Each of the land's objects stands where it is, so the parameters of the
  // last one drawn fit them all.
  const std::vector<ZOdevuv3DObject*>& objects = game_->baseMap->GetMeshObjects();
  ASSERT_FALSE(objects.empty());
  for (const ZOdevuv3DObject* object : objects) {
    ASSERT_TRUE(object);
    EXPECT_EQ(object->rotation.x + object->rotation.y + object->rotation.z, 0.0f);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(object->worldMatrix.m[k / 4][k % 4], k % 5 == 0 ? 1.0f : 0.0f);
  }
  const std::vector<std::uint32_t> whole = Picture("land_whole.png", [&] {
    ASSERT_TRUE(effect->SetTechnique("RenderScene"));
    std::uint32_t passes = 0;
    effect->Begin(&passes, 0);
    for (std::uint32_t p = 0; p < passes; ++p) {
      effect->BeginPass(p);
      for (ZOdevuv3DObject* object : objects) {
        for (ZOdevuvSubMesh* part : object->GetSubMeshes()) {
          device.SetVertexDeclaration(part->declaration);
          part->DrawSubMeshBuffer();
        }
      }
      effect->EndPass();
    }
    effect->End();
  });
  EXPECT_GE(std::set<std::uint32_t>(whole.begin(), whole.end()).size(), 1000u) << "the land's layers show";
  ASSERT_EQ(grouped.size(), whole.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < grouped.size(); ++i) differing += grouped[i] != whole[i] ? 1 : 0;
  EXPECT_LE(differing * kPixelsPerDifferingOne, grouped.size())
      << differing << " pixels differ: see land_by_mask_groups.png and land_whole.png";
}

// The sea before the main menu and the park's pond, at each video level and
// with the water's two images (its reflection and its refraction) on and
// off, both and neither, are drawn in the water's colours: the mean of the
// picture's pixels where the camera sees open water is blue above its green
// and its red, about as strongly blue and as bright as the same water at
// the shipped level (1) with both images off, whose still stand-ins are
// water by their making; the greyed, greened and darkened water of images
// that show nothing under the water, or nothing at all, is none of these.
// Before the menu no land is drawn: all the water in view is open.
TEST_F(LiveGame, TheSeaAndThePondAreDrawnInTheWatersColoursAtEveryLevelWithEachImageOnOrOff) {
  ASSERT_TRUE(Load());
  ASSERT_NE(game_->optionsScreen, nullptr);
  ExpectWaterColoursInEveryLook("sea_before_the_menu", false);
  EXPECT_TRUE(ClickElement(kNewGameButton)) << "the new-game button";
  EXPECT_TRUE(ClickElement(kFreePlayButton)) << "the free-play button";
  ASSERT_EQ(game_->playMode, 1);
  LookOverThePark();
  ExpectWaterColoursInEveryLook("pond", true);
}

}  // namespace
