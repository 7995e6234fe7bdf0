/*
 * Drives the message window against the fake host. Show hides the game screens, sets the message
 * and modal flags and posts a show command for the kind's page. A click on that kind's close
 * button hides the page, calls the callback from SetCallback once if the message had a tag, and
 * then shows the waiting message or returns to the game or to the scenario window. A message shown
 * over a tagged one waits; a message shown over an untagged one replaces it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "tests/screens/ScreenTestSupport.h"

using namespace gui_ids;

namespace {

using screentest::ScreenWorld;

// The fields follow the callback's argument order, so each check can name what it expects.
struct Call {
  void* context;
  int32_t argument1;
  int32_t tag;
  int32_t argument2;
  int32_t argument3;
};

class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.screens.CreateAll();
    window = world.screens.messageWindow.get();
  }

  // The lambda captures the fixture, so it is valid only while the fixture lives.
  REraduzizMessageWindow::Callback Recorder() {
    return [this](void* context, int32_t a1, int32_t tag, int32_t a2, int32_t a3) {
      calls.push_back({context, a1, tag, a2, a3});
    };
  }

  // Puts a "|" after every line, so one line reads "text|".
  std::string Shown() const {
    std::string text;
    for (const EngineString& line : window->textKind0->GetLines()) text += line.Std() + "|";
    return text;
  }

  // The first pass handles the click and posts the page's hide and whatever follows; the second
  // pass runs what was posted.
  void Close() {
    world.Click(REraduzizMessageWindow::kCloseKind0);
    world.RunPass();
    world.RunPass();
  }

  ScreenWorld world;
  REraduzizMessageWindow* window = nullptr;
  std::vector<Call> calls;
};

TEST_F(MessageWindowTest, ShowHidesTheScreensShowsTheTextAndBlocksTheRest) {
  world.host.flags.bookOpen = 1;
  // The arguments are text, kind, a pointer and a tag; tag -1 marks a plain notice that calls no
  // callback.
  window->Show("Not enough money", 0, nullptr, -1);
  EXPECT_EQ(world.host.hideCount, 1);
  EXPECT_EQ(world.host.flags.bookOpen, 0);
  EXPECT_EQ(world.host.flags.messageOpen, 1);
  EXPECT_EQ(world.host.flags.modal, 1);
  const std::vector<GuiCommand> queue = world.Queue();
  ASSERT_FALSE(queue.empty());
  EXPECT_EQ(queue.back().target, REraduzizMessageWindow::kPageKind0);
  EXPECT_EQ(queue.back().code, kCmdShowPage);
  world.RunPass();
  // The hide-all hid the page before the show, so it ends up shown.
  EXPECT_TRUE(world.IsShown(REraduzizMessageWindow::kPageKind0));
  EXPECT_EQ(Shown(), "Not enough money|");
}

TEST_F(MessageWindowTest, EachKindUsesItsOwnPageAndAnyOtherKindShowsNothing) {
  // Kind 2 has a page and close button of its own.
  window->Show("two", 2, nullptr, -1);
  EXPECT_EQ(world.Queue().back().target, REraduzizMessageWindow::kPageKind2);
  world.RunPass();
  world.Click(REraduzizMessageWindow::kCloseKind2);
  world.RunPass();
  world.RunPass();
  EXPECT_FALSE(world.IsShown(REraduzizMessageWindow::kPageKind2));
  EXPECT_EQ(world.host.flags.messageOpen, 0);

  // Kind 3 has no page, yet the hide-all still runs: hideCount goes to 2 and the message flag
  // stays clear.
  window->Show("three", 3, nullptr, -1);
  EXPECT_EQ(world.host.flags.messageOpen, 0);
  EXPECT_EQ(world.host.hideCount, 2);
}

TEST_F(MessageWindowTest, ClosingGoesBackToTheGame) {
  window->Show("Hello", 0, nullptr, -1);
  world.RunPass();
  Close();
  EXPECT_FALSE(world.IsShown(REraduzizMessageWindow::kPageKind0));
  EXPECT_EQ(world.host.flags.messageOpen, 0);
  EXPECT_EQ(world.host.flags.modal, 0);
  EXPECT_EQ(world.host.flags.gameRunning, 1);
}

TEST_F(MessageWindowTest, ClosingAfterAScenarioEndedReturnsToTheScenarioWindow) {
  world.host.flags.gameRunning = 1;
  world.host.flags.returnToScenario = 1;
  window->Show("Scenario won", 0, nullptr, -1);
  world.RunPass();
  world.Click(REraduzizMessageWindow::kCloseKind0);
  world.RunPass();
  // The hide of the page, then the switch to the scenario window.
  const std::vector<GuiCommand> queue = world.Queue();
  ASSERT_GE(queue.size(), 2u);
  const GuiCommand& hide = queue[queue.size() - 2];
  const GuiCommand& back = queue.back();
  EXPECT_EQ(hide.target, REraduzizMessageWindow::kPageKind0);
  EXPECT_EQ(hide.code, kCmdClosePage);
  EXPECT_EQ(back.target, gui_ids::kScenario);
  EXPECT_EQ(back.code, kCmdOpenPageForced);
  // The forced open carries the close button as its control.
  EXPECT_EQ(back.control, REraduzizMessageWindow::kCloseKind0);
  EXPECT_EQ(world.host.flags.gameRunning, 0);
  EXPECT_EQ(world.host.flags.returnToScenario, 0);
  EXPECT_EQ(world.host.flags.messageOpen, 0);
  // The modal flag stays set for the scenario window that opens.
  EXPECT_EQ(world.host.flags.modal, 1);
  world.RunPass();
  EXPECT_TRUE(world.IsShown(gui_ids::kScenario));
}

TEST_F(MessageWindowTest, TheCallbackGetsItsPointerContextAndTheTagOnceOnTheClose) {
  int owner = 0;
  // The context and the three numbers are stored now; the tag comes from Show.
  window->SetCallback(Recorder(), &owner, 0, 7, 20);
  window->Show("Send the engineer?", 0, nullptr, 1);
  world.RunPass();
  // The callback waits for the close, not the show.
  EXPECT_TRUE(calls.empty());
  Close();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].context, &owner);
  EXPECT_EQ(calls[0].argument1, 0);
  EXPECT_EQ(calls[0].tag, 1);
  EXPECT_EQ(calls[0].argument2, 7);
  EXPECT_EQ(calls[0].argument3, 20);

  // A later message without a callback of its own calls nothing.
  window->Show("Not enough money", 0, nullptr, -1);
  world.RunPass();
  Close();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MessageWindowTest, OtherCommandsAreLeftUntouched) {
  window->Show("Hello", 0, nullptr, -1);
  // The fields after sender are -1, code and three zeros. A command the window does not take keeps
  // its sender.
  GuiCommand click{kFinanceButton, -1, kCmdClick, 0, 0, 0};
  EXPECT_FALSE(window->OnGuiCommand(click));
  EXPECT_EQ(click.sender, kFinanceButton);
  // A select on the close button is not a close: the window stays open.
  GuiCommand select{REraduzizMessageWindow::kCloseKind0, -1, kCmdSelect, 0, 0, 0};
  EXPECT_FALSE(window->OnGuiCommand(select));
  EXPECT_EQ(world.host.flags.messageOpen, 1);
  GuiCommand close{REraduzizMessageWindow::kCloseKind0, -1, kCmdClick, 0, 0, 0};
  EXPECT_TRUE(window->OnGuiCommand(close));
  // A taken command has its sender set to -1.
  EXPECT_EQ(close.sender, -1);
}

TEST_F(MessageWindowTest, AMessageShownOverAConfirmationWaitsForItsClose) {
  window->SetCallback(Recorder(), nullptr, 0, 3, 2);
  // A tagged confirmation holds the window, so the notice that follows waits in line.
  window->Show("Send the cleaner?", 0, nullptr, 1);
  window->Show("The first visitors are here", 0, nullptr, -1);
  world.RunPass();
  EXPECT_EQ(Shown(), "Send the cleaner?|");
  EXPECT_EQ(window->GetTag(), 1);
  EXPECT_EQ(window->GetWaitingCount(), 1u);

  Close();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].tag, 1);
  EXPECT_EQ(world.host.flags.messageOpen, 1);
  EXPECT_TRUE(world.IsShown(REraduzizMessageWindow::kPageKind0));
  EXPECT_EQ(Shown(), "The first visitors are here|");
  // The waiting notice shows with its own tag -1, so its close calls nothing.
  EXPECT_EQ(window->GetTag(), -1);

  Close();
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(world.host.flags.messageOpen, 0);
  EXPECT_FALSE(world.IsShown(REraduzizMessageWindow::kPageKind0));
}

// A scenario that ends while a confirmation is open: the confirmation's
// close goes back to the game, the scenario's message follows, and its
// close leads to the scenario window.
TEST_F(MessageWindowTest, AScenarioEndedUnderAConfirmationLeadsBackToTheScenarioWindow) {
  world.host.flags.gameRunning = 1;
  window->SetCallback(Recorder(), nullptr, 0, 3, 2);
  window->Show("Send the cleaner?", 0, nullptr, 1);
  // Set only after the confirmation is shown, so it belongs to the message that follows.
  world.host.flags.returnToScenario = 1;
  window->Show("Scenario won", 0, nullptr, -1);
  world.RunPass();

  Close();
  EXPECT_EQ(Shown(), "Scenario won|");
  // The flag survives the confirmation's close because the scenario message still has to be
  // closed.
  EXPECT_EQ(world.host.flags.returnToScenario, 1);
  EXPECT_FALSE(world.IsShown(gui_ids::kScenario));

  Close();
  EXPECT_EQ(world.host.flags.returnToScenario, 0);
  EXPECT_EQ(world.host.flags.gameRunning, 0);
  EXPECT_EQ(world.host.flags.messageOpen, 0);
  EXPECT_TRUE(world.IsShown(gui_ids::kScenario));
  EXPECT_FALSE(world.IsShown(REraduzizMessageWindow::kPageKind0));
}

TEST_F(MessageWindowTest, AMessageOverANoticeReplacesIt) {
  window->Show("first", 0, nullptr, -1);
  // An untagged notice is replaced at once, so nothing waits.
  window->Show("second", 0, nullptr, -1);
  world.RunPass();
  EXPECT_EQ(Shown(), "second|");
  EXPECT_EQ(window->GetWaitingCount(), 0u);
}

}  // namespace
