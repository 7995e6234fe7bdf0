// The land's mouse handler as the player drives it through the input
// source: the camera drag, the preview that follows the cursor and turns
// with Ctrl, the tools that stay under the cursor when the camera moves,
// laying and removing paths, placing, the middle button and
// the film icon.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/GameShell.h"
#include "gui/core/GuiCommand.h"
#include "park/GuiIds.h"
#include "platform/input/ScanCodes.h"
#include "platform/input/SdlInput.h"
#include "platform/media/ScriptedVideoGraph.h"
#include "platform/os/WindowKeys.h"
#include "platform/os/WindowMessages.h"
#include "tests/app/PlayerHandFixture.h"
#include "world/CLandscapeCell.h"

using namespace gui_ids;

namespace {

using playerhand::CellCentre;
using playerhand::kHighI;
using playerhand::kLowI;
using playerhand::kMiddleJ;

constexpr int kLeft = 0, kRight = 1, kMiddle = 2;
constexpr float kFiveDegrees = 5.0f * 0.01745329238474369f;

class MouseHandlingTest : public playerhand::PlayerHandFixture {
 protected:
  void SetUp() override {
    PlayerHandFixture::SetUp();
    AddType("Attr_Skarloop", kObjectKindAttraction, 1, 1);
    AddType("Attr_Bench", kObjectKindDustBin, 1, 1);
    AddType("beszelokuka", kObjectKindDustBin, 1, 1);
    AddType("Attr_Norwhistle", kObjectKindAttraction, 1, 1);
  }

  // A click on a game button, as the GUI posts it.
  void PressButton(int32_t id) {
    game->PostCommand(id, id, kCmdClick, id, 0);
    Frame();
  }

  void RightClickOn(int32_t i, int32_t j) {
    MoveMouseTo(CellCentre(i, j));
    Frame();
    Click(kRight);
  }

  CLandscapeCell CellAt(int32_t i, int32_t j) const {
    CLandscapeCell cell;
    terrain->GetCell(i, j, cell);
    return cell;
  }

  float Yaw() const { return std::atan2(g_camera->look.x, g_camera->look.z); }
};

}  // namespace

TEST_F(MouseHandlingTest, EveryDragMessageTurnsTheCameraByFiveDegreesHoweverFarTheMouseWent) {
  g_camera->LookAt({0, 100, 0}, {0, 50, 100}, {0, 1, 0});
  Source().MovePointerTo(200, 200);
  Frame();
  Source().SetMouseButton(kLeft, true);
  Frame();
  for (int32_t dx : {1, 50, -1}) {
    const float before = Yaw();
    MovePointerBy(dx, 0);
    Frame();
    EXPECT_NEAR(std::fabs(Yaw() - before), kFiveDegrees, 1e-4) << dx;
  }
  const float pitchBefore = std::asin(g_camera->look.y);
  MovePointerBy(0, 30);  // mostly vertical: a pitch
  Frame();
  EXPECT_NEAR(std::fabs(std::asin(g_camera->look.y) - pitchBefore), kFiveDegrees, 1e-4);
  Source().SetMouseButton(kLeft, false);
  Frame();
  EXPECT_EQ(game->leftDragging, 0);
}

// The window system reports a drag as many small motion events; the frame
// reads what they add up to, so a drag turns the camera once per frame in
// which the mouse moved, however many events that frame held.
TEST_F(MouseHandlingTest, ADragTurnsTheCameraOncePerFrameNotOncePerMotionEventOfTheWindow) {
  g_camera->LookAt({0, 100, 0}, {0, 50, 100}, {0, 1, 0});
  // The pointer's point in the window, which each event moves on.
  int32_t pointerX = 0, pointerY = 0;
  auto motion = [&](int32_t dx, int32_t dy) {
    pointerX += dx;
    pointerY += dy;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = pointerX;
    event.motion.y = pointerY;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    ASSERT_TRUE(plat::FeedSdlEvent(event, Source()));
  };
  auto button = [this](bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    ASSERT_TRUE(plat::FeedSdlEvent(event, Source()));
  };
  motion(0, 0);  // the first point only starts the pointer's way
  motion(100, 100);
  Frame();
  button(true);
  Frame();
  constexpr int kDragPixels = 40;
  const float yawBefore = Yaw();
  for (int n = 0; n < kDragPixels; ++n) motion(1, 0);
  Frame();
  EXPECT_NEAR(Yaw() - yawBefore, kFiveDegrees, 1e-4) << "forty events in one frame are one turn";

  const float pitchBefore = std::asin(g_camera->look.y);
  for (int n = 0; n < kDragPixels; ++n) motion(0, -1);
  Frame();
  Frame();  // no movement, no turn
  EXPECT_NEAR(std::asin(g_camera->look.y) - pitchBefore, kFiveDegrees, 1e-4) << "one tilt for the frame that moved";

  constexpr int kMovingFrames = 3;
  const float yawThen = Yaw();
  for (int frame = 0; frame < kMovingFrames; ++frame) {
    motion(1, 0);
    motion(1, 0);
    Frame();
  }
  EXPECT_NEAR(Yaw() - yawThen, kMovingFrames * kFiveDegrees, 1e-4) << "one turn per frame that moved";
  button(false);
  Frame();
  EXPECT_EQ(game->leftDragging, 0);
}

TEST_F(MouseHandlingTest, ThePreviewSnapsToCellsExceptFreeStandingKindsAndTurnsOnEveryFifthCtrlMove) {
  const plat::Vec3 offCentre{CellCentre(kHighI, kMiddleJ).x + 1.2f, 0, CellCentre(kHighI, kMiddleJ).z - 1.2f};
  struct Case {
    int32_t type;
    bool free;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    ChooseBuildItem(c.type, 10);
    MoveMouseTo(offCentre);
    Frame();
    const plat::Vec3 at = game->placementPreview->GetPositionStruct();
    const bool onCentre = at.x == CellCentre(kHighI, kMiddleJ).x && at.z == CellCentre(kHighI, kMiddleJ).z;
    EXPECT_EQ(onCentre, !c.free) << game->placementPreview->id.Std();
    // On the land's height where the cursor meets it, for a preview on a
    // cell's centre too.
    plat::Vec3 hit;
    ASSERT_TRUE(game->PickLand(game->GetCursorPosition(), &hit));
    EXPECT_NEAR(at.y, terrain->GetHeight(hit), 1e-4) << game->placementPreview->id.Std();
    EXPECT_EQ(game->placementAllowed, 1);
    MovePointerBy(0, 20);
    Frame();
  }

  Source().SetKey(plat::kKeyLControl, true);
  for (int move = 1; move <= 4; ++move) {
    MovePointerBy(10, 0);  // wide enough
    Frame();
    EXPECT_EQ(game->placementPreview->GetRotation(), 0.0f) << move;
  }
  MovePointerBy(10, 0);
  Frame();
  EXPECT_EQ(game->placementPreview->GetRotation(), 90.0f);
  for (int move = 0; move < 5; ++move) {
    MovePointerBy(-10, 0);  // leftward: the other cycle, which 90 is not part of
    Frame();
  }
  EXPECT_EQ(game->placementPreview->GetRotation(), 90.0f);
}

// The tool in the hand stays under the still cursor whenever the camera
// moves beneath it: the wheel's zoom (through the window procedure), a walk
// with the W key and a drag of the camera, which also moves the cursor.
TEST_F(MouseHandlingTest, TheToolInTheHandStaysUnderTheCursorWhenTheCameraMoves) {
  constexpr int kSteps = 4;
  constexpr int32_t kDragStep = 20;
  const VAvazadOvurUrovi::ScreenPoint aside{playerhand::kScreenWidth / 5, playerhand::kScreenHeight / 4};
  struct Move {
    const char* what;
    std::function<void()> make;
  };
  const Move moves[] = {
      {"the wheel",
       [&] {
         for (int n = 0; n < kSteps; ++n) {
           MainWndProc(nullptr, plat::kWmMouseWheel, plat::WheelWParam(1, 0), 0);
           Frame();
         }
       }},
      {"the W key",
       [&] {
         Source().SetKey(plat::kKeyW, true);
         for (int n = 0; n < kSteps; ++n) Frame();
         Source().SetKey(plat::kKeyW, false);
         Frame();
       }},
      {"a drag",
       [&] {
         Source().SetMouseButton(kLeft, true);
         Frame();
         for (int n = 0; n < kSteps; ++n) {
           MovePointerBy(kDragStep, 0);
           Frame();
         }
         Source().SetMouseButton(kLeft, false);
         Frame();
       }},
  };
  // Where the tool stands: the path cursor on its cell's middle, the
  // bench (a kind that stands free) on the land point itself.
  const auto toolAt = [this](bool path) {
    return path ? game->pathCursorPosition : game->placementPreview->GetPositionStruct();
  };
  const auto underCursor = [this](bool path) {
    plat::Vec3 hit;
    int32_t i = 0, j = 0;
    EXPECT_TRUE(game->PickLand(game->GetCursorPosition(), &hit));
    if (path && game->PickCell(game->GetCursorPosition(), &i, &j)) terrain->GetCellPosition(i, j, hit);
    return hit;
  };
  for (const bool path : {false, true}) {
    for (const Move& move : moves) {
      SCOPED_TRACE(std::string(move.what) + (path ? " with the path tool" : " with a bench"));
      g_camera->LookAt({64, 40, -40}, {64, 0, 0}, {0, 1, 0});
      if (path) {
        PressButton(kPathButton);
      } else {
        ChooseBuildItem(1, 10);
      }
      MoveMouseToScreen(aside);
      Frame();
      const plat::Vec3 before = toolAt(path);
      move.make();
      const plat::Vec3 now = toolAt(path), under = underCursor(path);
      ASSERT_GT(std::hypot(under.x - before.x, under.z - before.z), 4.0f) << "the land under the cursor stayed";
      EXPECT_NEAR(now.x, under.x, 1e-3);
      EXPECT_NEAR(now.z, under.z, 1e-3);
      Click(kMiddle);
    }
  }
}

TEST_F(MouseHandlingTest, APathLaidAndRemovedLeavesTheCountersAsTheyWere) {
  ChooseBuildItem(0, 10);
  game->cash = 100;
  MoveMouseTo(CellCentre(kHighI + 5, kMiddleJ));
  Frame();
  Click(kRight);  // the ride stands on (kHighI + 5, kMiddleJ)
  ASSERT_EQ(game->placedObjects.Objects().size(), 1u);

  PressButton(kPathButton);
  EXPECT_EQ(game->layingPath, 1);
  RightClickOn(kHighI, kMiddleJ);
  EXPECT_TRUE(CellAt(kHighI, kMiddleJ).IsPath());
  EXPECT_EQ(CellAt(kHighI, kMiddleJ).GetType(), CLandscapeCell::kTypePath);
  EXPECT_EQ(game->pathCells, 1);
  terrain->DropLitterInCell(kHighI, kMiddleJ);
  RightClickOn(kHighI, kMiddleJ);  // laid already: nothing changes
  RightClickOn(kLowI, kMiddleJ);   // too low
  EXPECT_EQ(game->pathCells, 1);
  EXPECT_EQ(game->litteredPathCells, 1);
  EXPECT_FALSE(CellAt(kLowI, kMiddleJ).IsPath());
  // Under the ride, so that a path can reach a gate inside its footprint;
  // the ride keeps its cell.
  RightClickOn(kHighI + 5, kMiddleJ);
  EXPECT_TRUE(CellAt(kHighI + 5, kMiddleJ).IsPath());
  EXPECT_EQ(CellAt(kHighI + 5, kMiddleJ).GetObjectId(), game->placedObjects.Objects().front()->objectNumber);
  EXPECT_EQ(game->pathCells, 2);

  PressButton(kDemolishButton);
  EXPECT_EQ(game->removingPath, 1);
  EXPECT_EQ(game->layingPath, 0);
  RightClickOn(kHighI + 1, kMiddleJ);  // no path there
  EXPECT_EQ(game->pathCells, 2);
  RightClickOn(kHighI, kMiddleJ);
  RightClickOn(kHighI + 5, kMiddleJ);
  EXPECT_FALSE(CellAt(kHighI, kMiddleJ).IsCountedAsPath());
  EXPECT_FALSE(CellAt(kHighI + 5, kMiddleJ).IsCountedAsPath());
  EXPECT_EQ(game->pathCells, 0);
  EXPECT_EQ(game->litteredPathCells, 0);
}

TEST_F(MouseHandlingTest, APlacingClickChargesOnceAndRefusesABlockedOrUnaffordableSpot) {
  game->cash = 25;
  ChooseBuildItem(0, 10);
  RightClickOn(kHighI, kMiddleJ);
  ASSERT_EQ(game->placedObjects.Objects().size(), 1u);
  EXPECT_EQ(game->cash, 15);
  EXPECT_EQ(game->placingItem, 0);
  EXPECT_EQ(game->placementPreview->isPreview, 0) << "the preview is put away";
  RightClickOn(kHighI + 6, kMiddleJ);  // nothing in the hand any more
  EXPECT_EQ(game->placedObjects.Objects().size(), 1u);

  ChooseBuildItem(0, 10);
  RightClickOn(kHighI, kMiddleJ);  // on the first ride
  EXPECT_EQ(game->placedObjects.Objects().size(), 1u);
  ChooseBuildItem(0, 20);
  RightClickOn(kHighI + 3, kMiddleJ);  // free, but too dear
  EXPECT_EQ(game->placedObjects.Objects().size(), 1u);
  EXPECT_EQ(game->cash, 15);

  // A ride of a fixed place stands there wherever it was clicked.
  game->cash = 1000;
  ChooseBuildItem(3, 10);
  RightClickOn(kHighI + 3, kMiddleJ);
  ASSERT_EQ(game->placedObjects.Objects().size(), 2u);
  const CAttraction* fixed = game->placedObjects.Objects().back();
  EXPECT_FLOAT_EQ(fixed->GetPositionStruct().x, -99.532f);
  EXPECT_FLOAT_EQ(fixed->GetPositionStruct().z, 140.273f);
  EXPECT_FLOAT_EQ(fixed->GetRotation(), 90.0f);
}

TEST_F(MouseHandlingTest, TheMiddleButtonPutsEveryToolAway) {
  ChooseBuildItem(0, 10);
  game->layingPath = game->removingPath = 1;
  game->pathStyle = 1;
  game->buildToolMode = VAvazadOvurUrovi::kPickCharacterMode;
  game->pathMenuShown = game->demolishMenuShown = 1;
  game->mainEntranceSelected = 1;
  Click(kMiddle);
  EXPECT_EQ(game->placementPreview->isPreview, 0);
  EXPECT_EQ(game->placingItem, 0);
  EXPECT_EQ(game->layingPath + game->removingPath + game->pathMenuShown + game->demolishMenuShown, 0);
  EXPECT_EQ(game->pathStyle, VAvazadOvurUrovi::kNoPathStyle);
  EXPECT_EQ(game->buildToolMode, 0);
  EXPECT_EQ(game->mainEntranceSelected, 0);
}

// The film icon over an object: the film plays only when it starts, and a
// film that does not start leaves the park running.
TEST_F(MouseHandlingTest, AFilmIconPlaysItsFilmOnlyWhenTheFilmStarts) {
  auto script = std::make_shared<plat::VideoScript>();
  plat::SetVideoGraphFactory(plat::ScriptedVideoGraph::Factory(script));
  struct FactoryReset {
    ~FactoryReset() { plat::SetVideoGraphFactory({}); }
  } reset;
  auto ride = std::make_unique<CAttraction>();
  ride->movieName = "ride.avi";
  CAttraction* placed = game->placedObjects.Place(std::move(ride));
  const plat::Vec3 ground = CellCentre(kHighI, kMiddleJ);
  const plat::Vec3 icon{ground.x, terrain->GetHeight(ground) + 4, ground.z};
  game->AddBillboardIcon(*placed, icon, VAvazadOvurUrovi::kFilmIcon);
  MoveMouseToScreen(ScreenPointOf(icon));
  Frame();

  Click(kRight);
  EXPECT_EQ(game->inGameVideoStarted, 0) << "the film file is missing";
  EXPECT_EQ(game->inGameVideoPlaying, 0);
  EXPECT_EQ(game->modalScreenOpen, 0);

  std::filesystem::create_directories(Folder() / "Music" / "videos");
  std::ofstream(Folder() / "Music" / "videos" / "ride.avi") << "film";
  plat::ClearPathCache();
  Click(kRight);
  EXPECT_EQ(game->inGameVideoStarted, 1);
  EXPECT_EQ(game->inGameVideoPlaying, 1);
  ASSERT_FALSE(script->renderedFiles.empty());
  EXPECT_NE(script->renderedFiles.back().find("ride.avi"), std::string::npos);
}
