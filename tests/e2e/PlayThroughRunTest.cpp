// A game of halvenor played from its start to its quit with the mouse, in
// this process, on the demo park: the intro and the loading screen, a free
// game from the main menu, a footpath laid and a ride bought from the build
// book and set down beside it, a gardener hired from the staff page and
// planting at the fast speed, a shower that comes and goes, the game saved and read back in the middle, and the quit
// button. Played headless, and again in a window, where pictures of the
// park with its visitors, of the rain and of the loaded game are kept in
// the build folder's screenshots. Beside it, headless only: the park seen
// from a camera turned and zoomed in by the player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/media/SoundManager.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "gui/core/GuiCommand.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/LedgerKinds.h"
#include "park/objects/CAttraction.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Screenshot.h"
#include "platform/gfx/gl/leaks/DisplayLeaks.h"
#include "platform/math/Math.h"
#include "platform/os/WindowKeys.h"
#include "screens/REraduzizSpeedWindow.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CLandscapeCell.h"
#include "world/objects/CParkModel.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameSession;
using namespace e2e::demo_gui;

// The finance page's way to the staff page, the gardeners' + button, the
// page's OK button, a gardener's price and the first gardener's id.
constexpr int32_t kStaffButton = REraduzizSummaryScreen::kStaffId;
constexpr int32_t kHireGardenerButton = REraduzizStaffScreen::kPlusIds[1];
constexpr int32_t kStaffOkButton = REraduzizStaffScreen::kCommitId;
constexpr int32_t kGardenerPrice = 3000;
constexpr int32_t kFirstGardenerId = 2000;
// The speed page's buttons.
constexpr int32_t kNormalSpeedButton = REraduzizSpeedWindow::kNormalId;
// How near the gardener its new plant stands.
constexpr float kPlantReach = 8.0f;
// The gardener at work, and the frames of a tenth of a second at the fast
// speed (about five game days) it is given to plant.
constexpr int32_t kPlantingState = 46;
constexpr int kWorkFrames = 6000;
constexpr uint32_t kWorkFrameMs = 100;
// A quarter of an hour with no rain, a minute of it, and the frames of the
// darkening and clearing fog.
constexpr uint32_t kDryWaitMs = 900001;
constexpr uint32_t kShowerMs = 60001;
constexpr int kRampFrames = 600;
constexpr int kPathLength = 6;
// How far from the middle of the view a free row is looked for, how far
// from the path the ride stands, and the lowest land a path is laid on.
constexpr int32_t kSearchCells = 24;
constexpr int32_t kRideDistance = 4;
constexpr float kLowestPathHeight = 1.1f;
// The zoomed-in view: how far inside the screen's edges and in front of the
// camera an object's middle must be to count as seen, and how many seen
// objects make the look meaningful.
constexpr int32_t kSeenMargin = 40;
constexpr float kNearestSeen = 5.0f;
constexpr int kFewestInView = 3;
// The drag that turns the camera a step a frame, the frames of a whole
// turn, how squarely north it then looks, and the wheel's notches that
// zoom in.
constexpr int32_t kDragStep = 1;
constexpr int kTurnFrames = 72;
constexpr float kNorthEnough = 0.95f;
constexpr int kZoomNotches = 28;
constexpr int kSideStepFrames = 600;

// A picture that shows something: many colours, none of them covering
// nearly all of it.
constexpr std::size_t kFewestColours = 64;
constexpr double kLargestShareOfOneColour = 0.9;
constexpr uint32_t kColourMask = 0xFFFFFF;

bool ShowsSomething(const std::vector<uint32_t>& pixels) {
  std::unordered_map<uint32_t, std::size_t> counts;
  for (uint32_t pixel : pixels) ++counts[pixel & kColourMask];
  std::size_t most = 0;
  for (const auto& [colour, count] : counts) most = std::max(most, count);
  return counts.size() >= kFewestColours && double(most) < kLargestShareOfOneColour * double(pixels.size());
}

bool IsPath(const VAvazadOvurUrovi& game, int32_t i, int32_t j) {
  CLandscapeCell cell;
  return game.terrain->GetCell(i, j, cell) && cell.IsPath();
}

// What the ledger holds booked under a kind.
int32_t BookedAmount(const VAvazadOvurUrovi& game, int32_t kind) {
  int32_t amount = 0;
  for (const LedgerRecord& record : game.ledgerRecords->Records()) {
    if (record.kind == kind) amount += record.amount;
  }
  return amount;
}

class PlayThroughRun : public ::testing::TestWithParam<plat::WindowBackend> {
 protected:
  void SetUp() override {
    if (!session.Started() && GetParam() == plat::WindowBackend::Live) GTEST_SKIP() << "no display for the window";
    if (GetParam() == plat::WindowBackend::Live) plat::KeepRendererLoaded();
  }

  // In the window: the frame just drawn, kept as the named screenshot,
  // must show something.
  void Picture(const std::string& name) {
    if (GetParam() != plat::WindowBackend::Live) return;
    plat::Device& device = *g_device->GetDevice();
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(plat::CaptureBackBuffer(device, width, height, pixels)) << name;
    EXPECT_TRUE(ShowsSomething(pixels)) << name << " is blank";
    const fs::path folder(HALVENOR_SCREENSHOT_DIR);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    EXPECT_TRUE(plat::SaveScreenshot(device, (folder / (name + ".png")).string())) << name;
  }

  // Free high land cells in a row near the one under the middle of the
  // screen, that show on the screen.
  bool FindFreeRow(int32_t* firstI, int32_t* row) {
    VAvazadOvurUrovi& game = *session.game;
    int32_t i = 0, j = 0;
    if (!game.PickCell({game.ScreenWidth() / 2, game.ScreenHeight() / 2}, &i, &j)) return false;
    for (int32_t dj = 0; dj <= kSearchCells; ++dj) {
      for (int32_t start = i - kSearchCells; start <= i + kSearchCells; ++start) {
        if (IsFreeRow(start, j + dj)) {
          *firstI = start;
          *row = j + dj;
          return true;
        }
      }
    }
    return false;
  }
  bool IsFreeRow(int32_t firstI, int32_t j) {
    VAvazadOvurUrovi& game = *session.game;
    for (int32_t n = 0; n < kPathLength; ++n) {
      for (int32_t dj = 0; dj <= kRideDistance + 2; ++dj) {
        CLandscapeCell cell;
        const plat::Vec3 point = session.CellPoint(firstI + n, j + dj);
        if (!game.terrain->GetCell(firstI + n, j + dj, cell) || cell.HasObject() || cell.IsPath() ||
            point.y < kLowestPathHeight || !session.InOpenView(point)) {
          return false;
        }
      }
    }
    return true;
  }

  // Frames until the gardener has set a plant down where it worked;
  // false when it has not in the frames given.
  bool WatchTheGardenerPlant(const REraduzizVisitor& gardener) {
    VAvazadOvurUrovi& game = *session.game;
    bool planting = false;
    std::size_t objectsBefore = 0;
    return session.RunUntil(
        [&] {
          if (!planting && gardener.GetActivityState() == kPlantingState) {
            planting = true;
            objectsBefore = game.placedObjects.Objects().size();
          }
          if (!planting || game.placedObjects.Objects().size() <= objectsBefore) return false;
          const plat::Vec3& at = gardener.GetPosition();
          const plat::Vec3 plant = game.placedObjects.Objects().back()->GetPositionStruct();
          return std::hypot(plant.x - at.x, plant.z - at.z) < kPlantReach;
        },
        kWorkFrames, kWorkFrameMs);
  }

  e2e::ParkCopy park;
  GameSession session{GetParam(), park.Folder()};
};

}  // namespace

TEST_P(PlayThroughRun, APlayerStartsAFreeGameBuildsHiresWeathersAShowerSavesLoadsAndQuits) {
  ASSERT_TRUE(session.Started());
  VAvazadOvurUrovi& game = *session.game;

  // Start: the intro's videos, then the loading screen until both loading
  // threads are done.
  ASSERT_TRUE(session.Load(false));
  ASSERT_NE(game.GetAiManager(), nullptr);
  ASSERT_NE(game.terrain, nullptr);
  EXPECT_EQ(game.loadingScreenActive, 0);

  // A free game from the main menu, which the game's start page opens.
  ASSERT_NO_FATAL_FAILURE(e2e::BeginFreeGame(session));
  EXPECT_EQ(game.simulationHalted, 0);
  // The started park's first visitors come, and their notice is closed.
  ASSERT_TRUE(session.RunUntil([&] { return game.firstVisitorsNoticeGiven != 0; }, kFirstVisitorsFrames));
  ASSERT_TRUE(session.ClickElement(kNoticeCloseButton));
  EXPECT_EQ(game.modalScreenOpen, 0);
  // A gardener from the staff page, which the finance page leads to: paid
  // for, booked in the ledger, and in the park. It is hired while every
  // record of the park stands on its footpaths: a gardener starts at one of
  // them, and the stall bought below stands on a path of its own.
  const int32_t cashBeforeStaff = game.cash;
  ASSERT_TRUE(session.ClickElement(kFinanceButton));
  ASSERT_TRUE(session.ClickElement(kStaffButton));
  ASSERT_TRUE(session.ClickElement(kHireGardenerButton));
  ASSERT_TRUE(session.ClickElement(kStaffOkButton));
  EXPECT_EQ(game.cash, cashBeforeStaff - kGardenerPrice);
  EXPECT_EQ(BookedAmount(game, ledger::kHireGardeners), kGardenerPrice);
  const REraduzizVisitor* gardener = game.GetAiManager()->FindCharacterById(kFirstGardenerId);
  ASSERT_NE(gardener, nullptr);
  EXPECT_EQ(gardener->GetKind(), REraduzizVisitor::kGardener);

  const int32_t cashAtStart = game.cash;
  const size_t objectsAtStart = game.placedObjects.Objects().size();

  // A footpath from the game bar's path tool, one cell a right click.
  int32_t firstI = 0, row = 0;
  ASSERT_TRUE(FindFreeRow(&firstI, &row));
  ASSERT_TRUE(session.ClickElement(kPathMenuButton));
  ASSERT_TRUE(session.ClickElement(kPathButton));
  ASSERT_EQ(game.layingPath, 1);
  // Each click lays the cell the game finds under the cursor.
  for (int32_t n = 0; n < kPathLength; ++n) {
    ASSERT_TRUE(session.RightClickOnCell(firstI + n, row)) << firstI + n << "," << row;
    EXPECT_TRUE(IsPath(game, firstI + n, row)) << firstI + n << "," << row;
  }
  session.Click(GameSession::kMiddleButton);  // the tool goes away

  // A stall bought from the build book's first page, set down beside the path.
  ASSERT_TRUE(session.ClickElement(kBookButton));
  ASSERT_EQ(game.buildBookOpen, 1);
  ASSERT_TRUE(session.ClickElement(kStallBuyButton));
  ASSERT_EQ(game.placingItem, 1);
  ASSERT_EQ(game.placementPreview->id.Std(), kStallItem);
  ASSERT_TRUE(session.RightClickOnCell(firstI + kPathLength / 2, row + kRideDistance));
  ASSERT_EQ(game.placedObjects.Objects().size(), objectsAtStart + 1);
  const CAttraction* ride = game.placedObjects.Objects().back();
  EXPECT_EQ(ride->id.Std(), kStallItem);
  EXPECT_LT(game.cash, cashAtStart);
  int32_t underRide = -1;
  ASSERT_TRUE(game.terrain->GetCellObjectId(firstI + kPathLength / 2, row + kRideDistance, underRide));
  EXPECT_EQ(underRide, ride->objectNumber);

  // At the fast speed the gardener plants beside its round, while the
  // visitors walk the paths.
  ASSERT_TRUE(session.ClickElement(kSpeedButton));
  ASSERT_TRUE(session.ClickElement(kFastSpeedButton));
  ASSERT_EQ(game.gameSpeed, kFastSpeed);
  EXPECT_TRUE(WatchTheGardenerPlant(*gardener));
  ASSERT_TRUE(session.RunUntil([&] { return game.GetAiManager()->GetVisitorCount() > 0; }, kWorkFrames,
                               kWorkFrameMs));
  Picture("play_park_with_visitors");
  ASSERT_TRUE(session.ClickElement(kNormalSpeedButton));

  // A quarter of an hour later the fog darkens and the rain comes, with its
  // sound; the visitors hear of it; a minute later it clears.
  ASSERT_TRUE(session.Frame(kDryWaitMs));
  ASSERT_TRUE(session.RunUntil([&] { return game.IsRaining(); }, kRampFrames));
  EXPECT_TRUE(g_sound->Find("RAIN") == nullptr || g_sound->Find("RAIN")->buffers[0]->IsPlaying());
  EXPECT_TRUE(game.aiHost->IsRaining());
  Picture("play_rain");
  ASSERT_TRUE(session.Frame(kShowerMs));
  ASSERT_TRUE(session.RunUntil([&] { return !game.IsRaining(); }, kRampFrames));
  EXPECT_FALSE(game.aiHost->IsRaining());

  // Saved in the middle of the game, then read back over a changed park.
  const fs::path saves = fs::temp_directory_path() / ("halvenor-play-" + std::to_string(::getpid()));
  fs::create_directories(saves);
  const EngineString savePath = (saves / "middle.pys").string().c_str();
  const int32_t cashSaved = game.cash;
  const size_t objectsSaved = game.placedObjects.Objects().size();
  ASSERT_TRUE(game.WriteSavedGame(savePath, false));
  game.cash += 1234;
  game.RemoveAllObjects();
  ASSERT_TRUE(game.LoadSavedGame(savePath, false));
  for (int n = 0; n < kCommandFrames; ++n) ASSERT_TRUE(session.Frame());
  EXPECT_EQ(game.cash, cashSaved);
  ASSERT_EQ(game.placedObjects.Objects().size(), objectsSaved);
  Picture("play_loaded_game");
  const auto& loaded = game.placedObjects.Objects();
  EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), [](const CAttraction* o) { return o->id.Std() == kStallItem; }));
  for (int32_t n = 0; n < kPathLength; ++n) EXPECT_TRUE(IsPath(game, firstI + n, row)) << firstI + n << "," << row;
  std::error_code ignored;
  fs::remove_all(saves, ignored);

  // The pause menu's quit button, from the game bar's menu, ends the game
  // with exit code 0.
  ASSERT_TRUE(session.ClickElement(kMenuButton));
  ASSERT_TRUE(session.ClickElement(kPauseButton));
  ASSERT_TRUE(session.ClickElement(kQuitFromPauseButton));
  EXPECT_TRUE(session.RunUntil([&] { return session.quit; }, kCommandFrames));
  EXPECT_EQ(session.exitCode, 0);
  EXPECT_TRUE(game.placedObjects.Objects().empty()) << "quitting empties the park";
}

// Turned away from the world's middle and zoomed in with the wheel: the
// stalls, plants and rides in front of the camera are still drawn.
TEST(ZoomedInPark, EveryObjectInFrontOfTheCameraIsStillDrawn) {
  e2e::ParkCopy park;
  GameSession session{plat::WindowBackend::Headless, park.Folder()};
  ASSERT_TRUE(session.Started());
  VAvazadOvurUrovi& game = *session.game;
  ASSERT_TRUE(session.Load(true));
  ASSERT_NO_FATAL_FAILURE(e2e::BeginFreeGameFromMenu(session));
  ASSERT_EQ(game.modalScreenOpen, 0);

  // A left drag in the middle of the view turns the camera, a step a frame,
  // until it looks north over the park.
  plat::InputSource& input = plat::InputSource::Shared();
  session.MoveMouseToScreen(game.ScreenWidth() / 2, game.ScreenHeight() / 2);
  input.SetMouseButton(GameSession::kLeftButton, true);
  ASSERT_TRUE(session.Frame());
  const bool turned = session.RunUntil(
      [&] {
        const VAvazadOvurUrovi::ScreenPoint at = game.GetCursorPosition();
        input.MovePointerTo(at.x + kDragStep, at.y);
        return g_camera->look.z > kNorthEnough;
      },
      kTurnFrames);
  input.SetMouseButton(GameSession::kLeftButton, false);
  ASSERT_TRUE(session.Frame());
  ASSERT_TRUE(turned);
  // Then a step to the right with the key, until the world's middle has
  // left the view.
  input.SetKey(plat::kKeyD, true);
  const bool aside = session.RunUntil([&] { return !session.ShowsOnScreen({0, 0, 0}, 0); }, kSideStepFrames);
  input.SetKey(plat::kKeyD, false);
  ASSERT_TRUE(session.Frame());
  ASSERT_TRUE(aside) << "the world's middle stays in view";

  // The wheel turned away from the player, a notch a frame, as the window
  // reports it.
  for (int n = 0; n < kZoomNotches; ++n) {
    ASSERT_TRUE(plat::PostMessage(session.window, plat::kWmMouseWheel, plat::WheelWParam(1, 0), 0));
    ASSERT_TRUE(session.Frame());
  }
  ASSERT_TRUE(session.Frame());
  const plat::Vec3 eye = g_camera->position;
  ASSERT_FALSE(session.ShowsOnScreen({0, 0, 0}, 0)) << "the world's middle is still in view";

  // Each object whose middle shows well inside the view is drawn again
  // against the view the frame left: the view must keep it.
  plat::Matrix identity;
  plat::MatrixIdentity(&identity);
  g_device->GetDevice()->SetTransform(plat::TransformType::World, identity);
  int inView = 0;
  for (CAttraction* object : game.placedObjects.Objects()) {
    const plat::Vec3 at = object->GetPositionStruct();
    if (!session.ShowsOnScreen(at, kSeenMargin) || plat::Vec3Dot(at - eye, g_camera->look) < kNearestSeen) continue;
    ++inView;
    object->Render(0.0f, 0, 1);
    int32_t drawnFaces = 0;
    for (const CParkModel* part : object->partObjects) {
      if (part && !part->IsVehicle()) drawnFaces += part->GetDrawnFaceCount();
    }
    EXPECT_GT(drawnFaces, 0) << object->id.Std() << " at " << at.x << ", " << at.z << " was left out";
  }
  EXPECT_GE(inView, kFewestInView) << "the zoomed view shows too little of the park to tell";
}

// One backend each; the suite's prefix names it.
std::string OnItsBackend(const ::testing::TestParamInfo<plat::WindowBackend>&) { return "OnItsBackend"; }
INSTANTIATE_TEST_SUITE_P(Headless, PlayThroughRun, ::testing::Values(plat::WindowBackend::Headless), OnItsBackend);
INSTANTIATE_TEST_SUITE_P(Windowed, PlayThroughRun, ::testing::Values(plat::WindowBackend::Live), OnItsBackend);
