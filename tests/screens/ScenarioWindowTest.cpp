// The scenario window over the demo GUI: the goal list's slots and result
// labels, the start of a scenario in its order of pages and sounds, the
// back button, and the clicks it leaves alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "screens/REraduzizScenarioWindow.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using namespace gui_ids;

using screentest::LoadDemoGui;

// Fake host that serves its own scenario list and records each start request, in call order.
class ScenarioHost : public screentest::FakeHost {
 public:
  using FakeHost::FakeHost;
  const CPorvikScenarios* GetScenarios() const override { return &scenarios; }
  bool StartScenario(int32_t index) override {
    started.push_back(index);
    // The start reads the queue as it stands: nothing of the window's yet.
    queuedAtStart = Gui().GetCommandQueue().Size();
    return startSucceeds;
  }

  CPorvikScenarios scenarios;
  std::vector<int32_t> started;
  // Queue size at the moment StartScenario ran; the tests compare it with m_mark.
  size_t queuedAtStart = 0;
  // Set to false to make a start fail.
  bool startSucceeds = true;
};

class ScenarioWindowTest : public ::testing::Test {
 protected:
  // The demo GUI must be loaded before the window is built, because the constructor looks up the
  // kScenario element; the tests index slotTexts and startButtons right after this.
  void SetUp() override {
    LoadDemoGui(kit.Gui());
    window = std::make_unique<REraduzizScenarioWindow>(host, kit.Gui().FindElement(kScenario));
    window->BindControls();
  }

  // Names restart from 0 on each call, so n scenarios read "Scenario 0" to "Scenario n-1".
  void AddScenarios(int count) {
    for (int n = 0; n < count; ++n) {
      auto record = std::make_unique<ScenarioRecord>();
      record->name = ("Scenario " + std::to_string(n)).c_str();
      record->desc = ("Goal " + std::to_string(n)).c_str();
      host.scenarios.records.push_back(std::move(record));
    }
  }
  // Joins the slot's lines with "|" after each one, so the lines "A" and "B" give "A|B|".
  std::string SlotText(int slot) {
    std::string text;
    for (const EngineString& line : window->slotTexts[slot]->GetLines()) text += line.Std() + "|";
    return text;
  }
  // Every call also checks that the window takes a command exactly when it sets the sender to -1.
  bool Send(int32_t sender, int32_t code = kCmdClick) {
    GuiCommand command;
    command.sender = sender;
    command.code = code;
    const bool taken = window->OnGuiCommand(command);
    EXPECT_EQ(taken, command.sender == -1);
    return taken;
  }
  // Commands posted since the last Mark, found by skipping the first m_mark entries of a snapshot;
  // with no Mark every command is returned.
  std::vector<GuiCommand> Posted() {
    const std::vector<GuiCommand> queue = kit.Gui().GetCommandQueue().Snapshot();
    return std::vector<GuiCommand>(queue.begin() + long(m_mark), queue.end());
  }
  void Mark() { m_mark = kit.Gui().GetCommandQueue().Size(); }

  size_t m_mark = 0;
  guitest::GuiTestKit kit;
  // kit is declared before host, so it is already built when host takes its Gui.
  ScenarioHost host{kit.Gui()};
  std::unique_ptr<REraduzizScenarioWindow> window;
};

}  // namespace

// Slot 2 lies beyond the two scenarios: its earlier text stays, and its start button, like slot
// 3's, is not interactive.
TEST_F(ScenarioWindowTest, TheSlotsShowTheScenariosAndEmptySlotsKeepTheirText) {
  AddScenarios(2);
  window->slotTexts[2]->SetText(-1, "before");
  window->FillGoals();
  EXPECT_EQ(window->scenarioCount, 2);
  EXPECT_EQ(SlotText(0), "Scenario 0|Goal 0|Result: Not played yet|");
  EXPECT_EQ(SlotText(1), "Scenario 1|Goal 1|Result: Not played yet|");
  EXPECT_EQ(SlotText(2), "before|");
  EXPECT_EQ(window->startButtons[0]->interactive, 1);
  EXPECT_EQ(window->startButtons[2]->interactive, 0);
  EXPECT_EQ(window->startButtons[3]->interactive, 0);
}

TEST_F(ScenarioWindowTest, ARefreshLabelsOnlyDecidedScenariosAsWonOrLost) {
  struct Case {
    bool finished, succeeded;
    const char* result;
  };
  // A scenario counts as decided only when it is finished; succeeded without finished still reads
  // "Not played yet".
  const Case cases[] = {{false, false, "Not played yet"}, {false, true, "Not played yet"},
                        {true, false, "Lost"},            {true, true, "Won"}};
  AddScenarios(4);
  for (int k = 0; k < 4; ++k) {
    host.scenarios.SetFinished(k, cases[k].finished);
    host.scenarios.SetSucceeded(k, cases[k].succeeded);
  }
  window->RefreshGoals();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(SlotText(k), "Scenario " + std::to_string(k) + "|Goal " + std::to_string(k) + "|Result: " +
                               cases[k].result + "|");
  }
}

// After the start of scenario 3, queuedAtStart equal to the mark shows the window posted nothing
// before calling StartScenario.
TEST_F(ScenarioWindowTest, AStartLeavesForTheParkInItsOrder) {
  AddScenarios(6);
  window->FillGoals();
  host.flags.modal = 1;
  host.flags.tutorialMode = 1;
  Mark();
  EXPECT_TRUE(Send(REraduzizScenarioWindow::kFirstStartButton + 3));
  EXPECT_EQ(host.started, std::vector<int32_t>{3});
  EXPECT_EQ(host.queuedAtStart, m_mark);
  const std::vector<GuiCommand> posted = Posted();
  struct Page {
    int32_t target, code, control;
  };
  // The game bar is opened forced, then the status panel; both carry the start button as control,
  // while the scenario page is closed with kScenarioButton as control.
  const Page want[] = {{kGameBar, kCmdOpenPageForced, REraduzizScenarioWindow::kFirstStartButton + 3},
                       {kStatusPanel, kCmdOpenPage, REraduzizScenarioWindow::kFirstStartButton + 3},
                       {kScenario, kCmdClosePage, kScenarioButton}};
  ASSERT_EQ(posted.size(), std::size(want));
  for (size_t n = 0; n < posted.size(); ++n) {
    EXPECT_EQ(posted[n].sender, -1);
    EXPECT_EQ(posted[n].target, want[n].target);
    EXPECT_EQ(posted[n].code, want[n].code);
    EXPECT_EQ(posted[n].control, want[n].control);
  }
  // The start also clears the modal and tutorial flags.
  EXPECT_EQ(host.flags.modal, 0);
  EXPECT_EQ(host.flags.tutorialMode, 0);
}

TEST_F(ScenarioWindowTest, AClickOnAnEmptySlotOrAFailedStartChangesNothing) {
  AddScenarios(2);
  window->FillGoals();
  host.flags.modal = 1;
  Mark();
  // Slot 2 has no scenario: the click is taken but nothing starts. Slot 1 then starts and fails,
  // which posts nothing and leaves modal set.
  EXPECT_TRUE(Send(REraduzizScenarioWindow::kFirstStartButton + 2));
  EXPECT_TRUE(host.started.empty());
  host.startSucceeds = false;
  EXPECT_TRUE(Send(REraduzizScenarioWindow::kFirstStartButton + 1));
  EXPECT_EQ(host.started, std::vector<int32_t>{1});
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(host.flags.modal, 1);
}

TEST_F(ScenarioWindowTest, BackReturnsToTheNewGamePageAndOtherCommandsPassBy) {
  Mark();
  EXPECT_TRUE(Send(REraduzizScenarioWindow::kBackButton));
  const std::vector<GuiCommand> posted = Posted();
  ASSERT_EQ(posted.size(), 2u);
  // Back closes the scenario page, then opens the new game menu with the back button as sender.
  EXPECT_EQ(std::make_pair(posted[0].target, posted[0].code), std::make_pair(kScenario, int32_t(kCmdClosePage)));
  EXPECT_EQ(std::make_pair(posted[1].target, posted[1].code), std::make_pair(kNewGameMenu, int32_t(kCmdOpenPage)));
  EXPECT_EQ(posted[1].sender, REraduzizScenarioWindow::kBackButton);

  AddScenarios(1);
  window->FillGoals();
  // A select code, kFirstStartButton + 4 and an outside id are all left untaken and start nothing.
  EXPECT_FALSE(Send(REraduzizScenarioWindow::kFirstStartButton, kCmdSelect));
  EXPECT_FALSE(Send(REraduzizScenarioWindow::kFirstStartButton + 4));
  EXPECT_FALSE(Send(kScenarioButton));
  EXPECT_TRUE(host.started.empty());
}

TEST(ScenarioSceneNameTest, ASceneNameStaysInsideTheScenesFolder) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Relative names pass, and "a..b" passes because the dots sit inside a name. Empty names, parent
  // steps, a leading slash or backslash and a drive letter fail.
  const Case cases[] = {
      {"scenarios\\harbour_feast.pys", true}, {"scenarios/low.pys", true},     {"a..b.pys", true},
      {"", false},                            {"..\\guifiles\\Options.ini", false},
      {"scenarios\\..\\..\\x.pys", false},    {"\\Windows\\x.pys", false},     {"/etc/passwd", false},
      {"C:\\x.pys", false},                   {"scenarios\\..", false},
  };
  // The name is streamed into the failure message so a failing case can be told apart.
  for (const Case& c : cases) EXPECT_EQ(CPorvikScenarios::IsSceneName(c.name), c.safe) << c.name;

  CPorvikScenarios scenarios;
  auto record = std::make_unique<ScenarioRecord>();
  record->ScenarioMap = "scenarios\\high.pys";
  record->scenarioMapLow = "..\\..\\low.pys";
  scenarios.records.push_back(std::move(record));
  // The first map is safe and is returned; the second, with parent steps, gives an empty name, and
  // so does index 1, which has no record.
  EXPECT_EQ(scenarios.GetSceneName(0, true).Std(), "scenarios\\high.pys");
  EXPECT_EQ(scenarios.GetSceneName(0, false).Std(), "");
  EXPECT_EQ(scenarios.GetSceneName(1, true).Std(), "");
}
