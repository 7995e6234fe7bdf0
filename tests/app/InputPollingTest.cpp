// The mouse and keyboard as the frame polls them: which messages the GUI
// and the land's mouse handler get, in which order, and how the keys move
// the camera.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gui/core/CGuiElement.h"
#include "gui/core/GuiMessages.h"
#include "platform/input/ScanCodes.h"
#include "tests/app/PlayerHandFixture.h"

namespace {

using playerhand::kScreenHeight;
using playerhand::kScreenWidth;
using playerhand::PlayerHandFixture;

constexpr int kLeft = 0, kRight = 1, kMiddle = 2;

// One message seen, by whom: "gui" or "hand".
struct Seen {
  std::string by;
  unsigned message;
  uint32_t wParam;
  bool operator==(const Seen&) const = default;
};

[[maybe_unused]] void PrintTo(const Seen& seen, std::ostream* out) {
  *out << seen.by << " 0x" << std::hex << seen.message << " held " << seen.wParam << std::dec;
}

class RecordingGame : public VAvazadOvurUrovi {
 public:
  void OnMouseMessage(uint32_t message, uint32_t wParam, uint32_t lParam) override {
    log->push_back({"hand", message, wParam});
    lastLParam = lParam;
    VAvazadOvurUrovi::OnMouseMessage(message, wParam, lParam);
  }
  std::vector<Seen>* log = nullptr;
  uint32_t lastLParam = 0;
};

// A GUI element over the screen's top-left quarter that takes every button
// message inside it.
class Pad : public CGuiElement {
 public:
  bool HandleMessage(const plat::Message* message, uint8_t) override {
    log->push_back({"gui", message->message, uint32_t(message->wParam)});
    if (!gui::IsButtonMessage(message->message)) return false;
    return ContainsPoint(gui::MessageX(*message), gui::MessageY(*message));
  }
  std::vector<Seen>* log = nullptr;
};

class InputPollingTest : public PlayerHandFixture {
 protected:
  std::unique_ptr<VAvazadOvurUrovi> MakeGame() override {
    auto made = std::make_unique<RecordingGame>();
    made->log = &log;
    return made;
  }
  void SetUp() override {
    PlayerHandFixture::SetUp();
    auto* pad = new Pad;
    pad->log = &log;
    pad->CreateSized(nullptr, 900, 0, 0, 0, 400, 300, 0, 1, 1);
    game->AddLayer(900, 1, pad, 0);
    // The cursor starts in the 3D view, off the pad.
    Source().MovePointerTo(600, 400);
    game->PollInput();
    log.clear();
  }
  RecordingGame& Game() { return static_cast<RecordingGame&>(*game); }

  std::vector<Seen> log;
};

}  // namespace

TEST_F(InputPollingTest, PressHoldAndReleaseGiveOneDownPerFrameAndOneUp) {
  const Seen leftDown{"gui", gui::kLeftDown, gui::kHeldLeft};
  const Seen handDown{"hand", gui::kLeftDown, 0};
  Source().SetMouseButton(kLeft, true);
  game->PollInput();
  game->PollInput();  // held: again, though the mouse did not move
  EXPECT_EQ(log, (std::vector<Seen>{leftDown, handDown, leftDown, handDown}));
  EXPECT_EQ(Game().lastLParam, uint32_t(400 << 16 | 600));

  log.clear();
  Source().SetMouseButton(kLeft, false);
  game->PollInput();
  // The handler hears the release once, before the GUI is asked.
  EXPECT_EQ(log, (std::vector<Seen>{{"hand", gui::kLeftUp, 0}, {"gui", gui::kLeftUp, 0}}));
  log.clear();
  game->PollInput();
  EXPECT_TRUE(log.empty()) << "a release lasts one frame";

  Source().SetMouseButton(kRight, true);
  Source().SetMouseButton(kMiddle, true);
  game->PollInput();
  EXPECT_EQ(log, (std::vector<Seen>{{"gui", gui::kRightDown, gui::kHeldRight | gui::kHeldMiddle},
                                    {"hand", gui::kRightDown, 0},
                                    {"gui", gui::kMiddleDown, gui::kHeldRight | gui::kHeldMiddle},
                                    {"hand", gui::kMiddleDown, 0}}));
}

TEST_F(InputPollingTest, AModalScreenOrAnElementThatTakesAButtonKeepsItFromTheLand) {
  struct Case {
    const char* what;
    bool modal;
    int32_t dx, dy;  // the pointer's way from the 3D view
    std::vector<Seen> expected;
  };
  const std::vector<Case> cases = {
      {"modal: moves still reach the land, presses do not; the release ends a drag", true, 10, 0,
       {{"gui", gui::kMouseMove, 0}, {"hand", gui::kMouseMove, 0},
        {"gui", gui::kLeftDown, gui::kHeldLeft},
        {"hand", gui::kLeftUp, 0}, {"gui", gui::kLeftUp, 0}}},
      {"over the pad, which takes the buttons", false, -400, -300,
       {{"gui", gui::kMouseMove, 0}, {"hand", gui::kMouseMove, 0},
        {"gui", gui::kLeftDown, gui::kHeldLeft},
        {"hand", gui::kLeftUp, 0}, {"gui", gui::kLeftUp, 0}}},
  };
  for (const Case& c : cases) {
    game->modalScreenOpen = c.modal ? 1 : 0;
    MovePointerBy(c.dx, c.dy);
    game->PollInput();
    Source().SetMouseButton(kLeft, true);
    game->PollInput();
    Source().SetMouseButton(kLeft, false);
    game->PollInput();
    EXPECT_EQ(log, c.expected) << c.what;
    EXPECT_EQ(game->leftDragging, 0) << c.what;
    log.clear();
    MovePointerBy(-c.dx, -c.dy);
    game->PollInput();
    log.clear();
  }
}

TEST_F(InputPollingTest, WhileLoadingTheCursorFollowsTheMouseButNothingIsSent) {
  game->initialLoadingStarted = 1;
  Source().MovePointerTo(610, 390);
  Source().SetMouseButton(kLeft, true);
  game->PollInput();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(game->GetCursorPosition().x, 610);
  EXPECT_EQ(game->GetCursorPosition().y, 390);

  // A button held across the end of loading is pressed in the first frame after.
  game->initialLoadingStarted = 0;
  game->PollInput();
  EXPECT_EQ(log.front(), (Seen{"gui", gui::kMouseMove, gui::kHeldLeft}));
  EXPECT_EQ(log.back(), (Seen{"hand", gui::kLeftDown, 0}));
}

// A data file the game cannot run without ends it once the loading is over:
// the park is only half made, and until the quit is taken no click, move
// or key of the player reaches it or the GUI, though the arrow still
// follows the pointer.
TEST_F(InputPollingTest, AGameEndingForADataErrorTakesNoClickNorKey) {
  const plat::Vec3 camera = g_camera->position;
  game->endingForDataError = 1;  // as the end leaves it: the loading counts as over
  game->initialLoadingStarted = 0;
  Source().MovePointerTo(620, 380);
  Source().SetMouseButton(kLeft, true);
  Source().SetMouseButton(kRight, true);
  Source().SetKey(plat::kKeyW, true);
  Source().SetKey(plat::kKeyLControl, true);
  game->PollInput();
  game->PollInput();
  Source().SetMouseButton(kLeft, false);
  Source().SetMouseButton(kRight, false);
  game->PollInput();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(game->GetCursorPosition().x, 620);
  EXPECT_EQ(game->GetCursorPosition().y, 380);
  EXPECT_EQ(g_camera->position.x, camera.x);
  EXPECT_EQ(g_camera->position.z, camera.z);
  EXPECT_EQ(game->controlKeyDown, 0);
}

// The cursor is the pointer: it stands on the picture's pixel where the
// pointer stands in the window, whatever size the desktop gave the window,
// on the edge where the pointer went beyond it, and still where the
// pointer's way alone (a mouse's movement without a point) would take it
// elsewhere.
TEST_F(InputPollingTest, TheCursorStandsWhereThePointerStandsInTheWindow) {
  struct Case {
    const char* what;
    int32_t x, y, areaWidth, areaHeight;
    int32_t cursorX, cursorY;
  };
  const Case cases[] = {
      {"a point of a window the picture's size", 123, 456, 0, 0, 123, 456},
      {"the far corner", kScreenWidth - 1, kScreenHeight - 1, 0, 0, kScreenWidth - 1, kScreenHeight - 1},
      {"the near corner", 0, 0, 0, 0, 0, 0},
      {"beyond the left and the bottom edge, as a held button reports it", -40, 900, 0, 0, 0, kScreenHeight - 1},
      {"beyond the right and the top edge", 2000, -3, 0, 0, kScreenWidth - 1, 0},
      {"a window twice the picture's size", 1000, 300, 2 * kScreenWidth, 2 * kScreenHeight, 500, 150},
      {"the last pixel of a larger window", 1599, 1199, 2 * kScreenWidth, 2 * kScreenHeight, kScreenWidth - 1,
       kScreenHeight - 1},
  };
  for (const Case& c : cases) {
    Source().MovePointerTo(c.x, c.y, c.areaWidth, c.areaHeight);
    game->PollInput();
    EXPECT_EQ(game->GetCursorPosition().x, c.cursorX) << c.what;
    EXPECT_EQ(game->GetCursorPosition().y, c.cursorY) << c.what;
  }
  Source().MovePointerTo(200, 100);
  game->PollInput();
  Source().MoveMouse(300, 300);
  game->PollInput();
  EXPECT_EQ(game->GetCursorPosition().x, 200) << "movement without a point leaves the cursor";
  EXPECT_EQ(game->GetCursorPosition().y, 100);
}

// A click shorter than a frame, made after the pointer went on, is made
// where the pointer stood when it was pressed: the cursor of the frame that
// draws the arrow and the point of its button messages both stand there.
TEST_F(InputPollingTest, AShortClickIsMadeWhereThePointerStoodWhenPressed) {
  Source().MovePointerTo(500, 450);
  Source().SetMouseButton(kRight, true);
  Source().SetMouseButton(kRight, false);
  Source().MovePointerTo(20, 30);
  EXPECT_EQ(game->ClampScreenPosition(false).x, 500) << "the frame's arrow stands at the press";
  game->PollInput();
  EXPECT_EQ(Game().lastLParam, uint32_t(450 << 16 | 500));
  game->PollInput();
  EXPECT_EQ(log.back(), (Seen{"hand", gui::kRightUp, 0}));
  EXPECT_EQ(Game().lastLParam, uint32_t(450 << 16 | 500)) << "the release where it was made";
  game->PollInput();
  EXPECT_EQ(game->GetCursorPosition().x, 20) << "then the cursor follows on";
  EXPECT_EQ(game->GetCursorPosition().y, 30);
}

TEST_F(InputPollingTest, WalkingKeysMoveTheCameraInsideItsSquareAndCtrlIsSeenEvenUnderAModalScreen) {
  g_camera->LookAt({249, 20, 0}, {300, 20, 0}, {0, 1, 0});  // looking along +x
  Source().SetKey(plat::kKeyW, true);
  game->PollInput();
  EXPECT_FLOAT_EQ(g_camera->position.x, 249.0f) << "251 is outside: the step is taken back";
  Source().SetKey(plat::kKeyW, false);
  Source().SetKey(plat::kKeyS, true);
  game->PollInput();
  EXPECT_FLOAT_EQ(g_camera->position.x, 247.0f);
  Source().SetKey(plat::kKeyS, false);

  Source().SetKey(plat::kKeyA, true);
  Source().SetKey(plat::kKeyRControl, true);
  game->modalScreenOpen = 1;
  game->PollInput();
  EXPECT_FLOAT_EQ(g_camera->position.x, 247.0f);
  EXPECT_FLOAT_EQ(g_camera->position.z, 0.0f) << "no strafing under a modal screen";
  EXPECT_EQ(game->controlKeyDown, 1);
  Source().SetKey(plat::kKeyRControl, false);
  game->PollInput();
  EXPECT_EQ(game->controlKeyDown, 0);
}

// Until the window has seen the pointer the arrow stands in the middle of
// the picture, where the end of the intro puts it, and is drawn there; a
// mouse's movement alone does not take it away. The first point the window
// sees takes it there.
using PointerNotSeenTest = PlayerHandFixture;
TEST_F(PointerNotSeenTest, TheArrowStandsInThePicturesMiddleUntilThePointerIsSeen) {
  game->resourcesReady = 1;  // the frames draw
  game->SkipIntroVideos();
  Source().MoveMouse(40, -30);
  game->PollInput();
  game->Frame(0.1f);
  EXPECT_EQ(game->GetCursorPosition().x, kScreenWidth / 2);
  EXPECT_EQ(game->GetCursorPosition().y, kScreenHeight / 2);
  EXPECT_EQ(game->cursorX, kScreenWidth / 2) << "the arrow is drawn elsewhere";
  EXPECT_EQ(game->cursorY, kScreenHeight / 2);

  Source().MovePointerTo(123, 456);
  game->PollInput();
  game->Frame(0.1f);
  EXPECT_EQ(game->GetCursorPosition().x, 123);
  EXPECT_EQ(game->GetCursorPosition().y, 456);
  EXPECT_EQ(game->cursorX, 123);
  EXPECT_EQ(game->cursorY, 456);
}
