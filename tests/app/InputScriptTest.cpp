// The input script's steps and their limits: a line that is no step is
// refused with its number; a step that waits past its limit, counted in
// the frames' time once the game takes the player's input, gives the
// script up and says on what it waited.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameShell.h"
#include "app/InputScript.h"
#include "gui/core/CGuiElement.h"
#include "tests/app/PlayerHandFixture.h"

namespace {

using playerhand::PlayerHandFixture;

constexpr int32_t kShownElement = 900;
constexpr int32_t kMissingElement = 4242;
constexpr int32_t kPadSide = 100;
// Every frame moves the game on by the longest frame time.
constexpr float kFrameSeconds = kMaxFrameSeconds;
constexpr int kFramesPerSecond = 4;
static_assert(kFrameSeconds * kFramesPerSecond == 1.0f);

class InputScriptTest : public PlayerHandFixture {
 protected:
  void SetUp() override {
    PlayerHandFixture::SetUp();
    pad = new CGuiElement;
    pad->CreateSized(nullptr, kShownElement, 0, 0, 0, kPadSide, kPadSide, 0, 1, 1);
    game->AddLayer(kShownElement, 1, pad, 0);
  }

  // The script of the text, loaded; its error when it does not load.
  std::string Load(const std::string& text) {
    const std::filesystem::path file = Folder() / "script.txt";
    std::ofstream(file) << text;
    std::string error;
    const bool loaded = script.Load(file.string(), error);
    EXPECT_EQ(loaded, error.empty());
    return error;
  }
  void Frames(int count) {
    for (int n = 0; n < count; ++n) {
      Frame();
      script.Step(*game, kFrameSeconds);
    }
  }

  InputScript script;
  CGuiElement* pad = nullptr;
};

}  // namespace

TEST_F(InputScriptTest, ALineThatIsNotAStepIsRefusedNamingItsLine) {
  const char* const lines[] = {"click",          "click ten",         "press 12",
                               "click 12 13",    "click 12 within",   "click 12 within 0",
                               "wait 12 within -5", "gone 12 within 5 s", "event EVENT_X after 5",
                               "pick 12 within 1e3"};
  for (const char* line : lines) {
    const std::string error = Load("# the steps\nwait 12 within 30\n" + std::string(line) + "\n");
    EXPECT_NE(error.find("line 3: not a step"), std::string::npos) << line << ": " << error;
  }
  EXPECT_EQ(Load("click 12 within 5 # a comment\n\nevent EVENT_X within 600\n"), "");
}

// Each kind of step waits at most its limit, the default or its own: not
// given up on the frame that reaches it, given up on the next, and from
// then on nothing moves on. The message names the line, the step and what
// it waited for.
TEST_F(InputScriptTest, AStepThatWaitsPastItsLimitGivesUpAndSaysOnWhatItWaited) {
  const std::string missing = std::to_string(kMissingElement);
  const std::string shown = std::to_string(kShownElement);
  struct Case {
    std::string steps;
    int limitSeconds;
    std::string waiting;
  };
  // Each after a step done in the first frame.
  const Case cases[] = {
      {"click " + missing, InputScript::kDefaultLimitSeconds, "line 2: click " + missing + ": element not shown"},
      {"wait " + missing + " within 5", 5, "line 2: wait " + missing + ": element not shown"},
      {"gone " + shown + " within 3", 3, "line 2: gone " + shown + ": element still shown"},
      {"pick 77 within 2", 2, "line 2: pick 77: character not in view where it can be picked"},
      {"event EVENT_NONE within 7", 7, "line 2: event EVENT_NONE: event cannot start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    ASSERT_EQ(Load("wait " + shown + "\n" + c.steps + "\n"), "");
    Frames(1 + c.limitSeconds * kFramesPerSecond);
    EXPECT_FALSE(script.Failed()) << "given up before its limit";
    EXPECT_EQ(script.Waiting(), c.waiting);
    Frames(1);
    ASSERT_TRUE(script.Failed());
    EXPECT_FALSE(script.Finished());
    EXPECT_EQ(script.Waiting(), c.waiting + " within " + std::to_string(c.limitSeconds) + " s of play");
    Frames(kFramesPerSecond);
    EXPECT_EQ(script.Waiting(), c.waiting + " within " + std::to_string(c.limitSeconds) + " s of play");
  }
}

// A step's wait starts with it, and the loading's frames, which take no
// input, count for none: a run of steps each within its limit, after a
// long load, plays to its end.
TEST_F(InputScriptTest, EachStepWaitsFromItsOwnStartAndTheLoadingCountsForNone) {
  constexpr int kLimitSeconds = 10;
  constexpr int kLoadingSeconds = 3 * kLimitSeconds;
  constexpr int kStepSeconds = kLimitSeconds - 1;
  const std::string shown = std::to_string(kShownElement);
  pad->Hide(nullptr);
  ASSERT_EQ(Load("wait " + shown + " within 10\ngone " + shown + " within 10\nwait " + shown + " within 10\n"), "");
  game->initialLoadingStarted = 1;
  Frames(kLoadingSeconds * kFramesPerSecond);
  game->initialLoadingStarted = 0;
  for (bool show : {true, false, true}) {
    Frames(kStepSeconds * kFramesPerSecond);
    ASSERT_FALSE(script.Failed()) << script.Waiting();
    if (show) {
      pad->Show(nullptr);
    } else {
      pad->Hide(nullptr);
    }
    Frames(1);
  }
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(script.Failed());
}

// The limit is for waiting: a click whose element shows under the cursor
// as its limit runs out is made whole, pressed and let go, and the script
// goes on; it never gives up with the button held down.
TEST_F(InputScriptTest, AClickWhoseElementShowsAtItsLimitIsMadeWhole) {
  constexpr int kLimitSeconds = 1;
  Source().MovePointerTo(kPadSide / 2, kPadSide / 2);
  Frame();
  pad->Hide(nullptr);
  ASSERT_EQ(Load("click " + std::to_string(kShownElement) + " within 1\nwait " + std::to_string(kShownElement) + "\n"),
            "");
  Frames(kLimitSeconds * kFramesPerSecond);
  pad->Show(nullptr);
  Frames(4);  // the press, the release, the frame that carries it out, the wait
  EXPECT_TRUE(script.Finished()) << script.Waiting();
  EXPECT_FALSE(script.Failed());
  EXPECT_EQ(game->HeldButtons(), 0u);
}
