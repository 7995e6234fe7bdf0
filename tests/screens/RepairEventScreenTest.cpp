// The repair-event window over the demo park's GUI: sending staff from the
// five list pages (with and without the character, with and without the
// points), the confirmation that keeps its event while the list shifts, the
// staff-group answers, and the event pop-up: the ways it ends, and its
// return after another window hid it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/REraduzizVisitor.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "platform/gfx/Image.h"
#include "platform/os/Clock.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizRepairEventScreen.h"
#include "tests/park/events/EventTestHost.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using namespace gui_ids;

constexpr int32_t kMascotSend = gui_ids::kFizzledaSend;
constexpr int32_t kMessageClose = REraduzizMessageWindow::kCloseKind0,
                  kMessageText = REraduzizMessageWindow::kTextKind0;
constexpr int32_t kCleanerId = 1000, kGardenerId = 2000;
constexpr int32_t kSpecialOneId = 1, kFizzledaId = 2;

class RepairEventScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    screentest::LoadDemoGui(world.kit.Gui());
    world.screens.CreateAll();
    manager = std::make_unique<REraduzizEventClass>();
    host.manager = manager.get();
    screen = world.screens.repairEventScreen.get();
    world.host.characters = {
        {kCleanerId, &cleaner}, {kGardenerId, &gardener}, {kSpecialOneId, &specialOne}, {kFizzledaId, &fizzleda}};
  }
  void TearDown() override { plat::SetClock(nullptr); }

  ParkEvent& Open(const char* name, const char* solution, int32_t cost) {
    events.push_back(std::make_unique<ParkEvent>());
    attractions.push_back(std::make_unique<CAttraction>());
    ParkEvent& event = *events.back();
    event.shortName = name;
    event.eventText = (std::string("text of ") + name).c_str();
    event.solution = solution;
    event.twinkleForSolution = cost;
    event.owner = attractions.back().get();
    event.owner->eventRunning = 1;
    manager->openEvents.push_back(&event);
    manager->FillEventLists();
    return event;
  }
  void SelectRow(int32_t list, int32_t row) {
    dynamic_cast<CGuiGrid*>(world.kit.Gui().FindElement(list))->SetSelectedRow(row, true);
  }
  void Click(int32_t sender) {
    world.Click(sender);
    world.RunPass();
  }
  std::string MessageText() {
    std::string text;
    for (const EngineString& line : dynamic_cast<CGuiTextBox*>(world.kit.Gui().FindElement(kMessageText))->GetLines()) {
      text += line.Std() + " ";
    }
    return text;
  }

  plat::FakeClock clock;
  screentest::ScreenWorld world{false};
  std::unique_ptr<REraduzizEventClass> manager;
  eventtest::TestEventHost host;
  REraduzizRepairEventScreen* screen = nullptr;
  REraduzizVisitor cleaner, gardener, specialOne, fizzleda;
  std::vector<std::unique_ptr<ParkEvent>> events;
  std::vector<std::unique_ptr<CAttraction>> attractions;
};

TEST_F(RepairEventScreenTest, ADispatchWithoutItsCharacterKeepsTheEventAndCostsNothing) {
  Open("bins", "CLEANER", 0);
  ParkEvent& tree = Open("tree", "GARDENER", 40);
  world.host.points = 100;
  SelectRow(kCleanerList, 0);
  Click(kCleanerSend);  // no character picked in the park
  EXPECT_EQ(manager->openEvents.size(), 2u);
  EXPECT_FALSE(world.IsShown(kCleanerPage));

  // The gardener picked has left the park.
  screen->pickedCharacter = kGardenerId;
  world.host.characters.erase(kGardenerId);
  EXPECT_FALSE(screen->DispatchStaff(1, REraduzizRepairEventScreen::kPickedGardener));
  EXPECT_FALSE(screen->DispatchStaff(5, kCleanerId));
  EXPECT_EQ(manager->openEvents.size(), 2u);
  EXPECT_EQ(world.host.points, 100);

  // The gardeners' page sends the gardener picked, not another character.
  world.host.characters[kGardenerId] = &gardener;
  SelectRow(kGardenerList, 0);
  Click(kGardenerSend);  // no confirmation, no check of the points
  ASSERT_EQ(manager->openEvents.size(), 1u);
  EXPECT_EQ(world.host.points, 60);
  EXPECT_EQ(gardener.GetJobCallbackContext(), screen);
  EXPECT_EQ(specialOne.GetJobCallbackContext(), nullptr);
  EXPECT_EQ(dynamic_cast<CGuiGrid*>(world.kit.Gui().FindElement(kGardenerList))->GetTotalRows(), 0);
  EXPECT_NE(tree.owner, nullptr);  // the event is reset when the job ends, not here

  screen->pickedCharacter = kCleanerId;
  SelectRow(kCleanerList, 0);
  Click(kCleanerSend);
  EXPECT_TRUE(manager->openEvents.empty());
  EXPECT_EQ(cleaner.GetJobCallbackContext(), screen);
  EXPECT_EQ(screen->pickedCharacter, REraduzizRepairEventScreen::kNoCharacter);
  EXPECT_EQ(world.host.bytes.modal, 0);
}

// The tutorial's park has no way to earn points before its park-event
// lesson asks for a mascot: there the mascot costs none.
TEST_F(RepairEventScreenTest, InTheTutorialAMascotCostsNoPoints) {
  host.tutorial = true;
  Open("bird", "FIZZWICK", 20);
  world.host.points = 0;
  const GridCell* cost = dynamic_cast<CGuiGrid*>(world.kit.Gui().FindElement(kFizzledaList))->FindCell(1, 0);
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->text.Std(), "0");
  SelectRow(kFizzledaList, 0);
  Click(kMascotSend);
  Click(kMessageClose);
  EXPECT_TRUE(manager->openEvents.empty()) << "the mascot was not sent";
  EXPECT_EQ(world.host.points, 0);
  EXPECT_EQ(fizzleda.GetJobCallbackContext(), screen);
}

TEST_F(RepairEventScreenTest, TheConfirmationSendsToTheEventItNamedAfterTheListShifted) {
  Open("first", "FIZZLEDA", 10);
  ParkEvent& second = Open("second", "FIZZWICK", 25);
  world.host.points = 25;  // exactly the cost
  SelectRow(kFizzledaList, 1);
  Click(kMascotSend);
  EXPECT_NE(MessageText().find("second"), std::string::npos);
  EXPECT_NE(MessageText().find("25"), std::string::npos);
  screen->RemoveEvent(manager->openEvents[0]);  // the list shifts before the answer
  ASSERT_EQ(manager->openEvents[0], &second);

  Click(kMessageClose);
  EXPECT_TRUE(manager->openEvents.empty());
  EXPECT_EQ(world.host.points, 0);
  EXPECT_EQ(fizzleda.GetJobCallbackContext(), screen);

  // An event that costs more than the points: a refusal, nothing sent.
  Open("third", "FIZZWICK", 30);
  SelectRow(kFizzledaList, 0);
  Click(kMascotSend);
  Click(kMessageClose);
  EXPECT_EQ(manager->openEvents.size(), 1u);
  EXPECT_EQ(world.host.points, 0);

  // A confirmed event that was reset meanwhile is left alone.
  world.host.points = 100;
  SelectRow(kFizzledaList, 0);
  Click(kMascotSend);
  manager->ResetAll();
  Click(kMessageClose);
  EXPECT_EQ(world.host.points, 100);
}

// A right answer is the staff text followed by the text of the group that
// solves the event; the text table holds the blank between them.
TEST_F(RepairEventScreenTest, TheStaffGroupButtonsAcceptEveryWordTheListsShow) {
  constexpr int32_t kWrong = 0, kWizards = 300004, kWitches = 300005, kCleaners = 300006, kEngineers = 300008;
  struct Case {
    const char* solution;
    int32_t button;
    int32_t answer;
  };
  const Case cases[] = {
      {"REPAIR", kEngineersPortrait, kEngineers}, {"ENGINEER", kEngineersPortrait, kEngineers}, {"ENGI", kEngineersName, kEngineers},
      {"CLEANER", kEngineersPortrait, kWrong},    {"CLEANER", kCleanersPortrait, kCleaners},   {"CLEANER", kCleanersName, kCleaners},
      {"FIZZLEDA", kFizzwickPortrait, kWizards}, {"FIZZWICK", kFizzledaName, kWitches},   {"GARDENER", kCleanersPortrait, kWrong},
      {"engineer", kEngineersPortrait, kWrong},
  };
  const std::string wrong = world.kit.Gui().GetText(300001).Std();
  const std::string staff = world.kit.Gui().GetText(300000).Std();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.solution) + " " + std::to_string(c.button));
    manager->ResetAll();
    Open("event", c.solution, 0);
    ASSERT_TRUE(screen->SelectEvent(0));
    Click(c.button);
    const bool right = c.answer != kWrong;
    EXPECT_EQ(MessageText().find(wrong.substr(0, 10)) == std::string::npos, right) << MessageText();
    if (right) {
      const std::string answer = world.kit.Gui().GetText(c.answer).Std();
      EXPECT_EQ(MessageText().rfind(staff + answer.substr(0, answer.find(' ')), 0), 0u) << MessageText();
    }
    EXPECT_EQ(screen->chosenEvent, REraduzizRepairEventScreen::kNoEvent);
    Click(kMessageClose);
  }
  // Without a chosen event no answer shows, but the event view closes.
  host.dialogCommands.clear();
  Click(kEngineersPortrait);
  EXPECT_FALSE(world.IsShown(kMessagePage0));
  EXPECT_EQ(host.dialogCommands, std::vector<bool>{false});
}

TEST_F(RepairEventScreenTest, SelectingAnEventShowsItsTextAndAnEmptyRowShowsNothing) {
  Open("bins", "CLEANER", 0);
  EXPECT_FALSE(screen->SelectEvent(3));
  EXPECT_EQ(screen->chosenEvent, REraduzizRepairEventScreen::kNoEvent);
  EXPECT_TRUE(screen->SelectEvent(0));
  EXPECT_EQ(screen->chosenEvent, 0);
  ASSERT_NE(screen->eventText, nullptr);
  ASSERT_FALSE(screen->eventText->GetLines().empty());
  EXPECT_EQ(screen->eventText->GetLines()[0], "text of bins");
}

TEST_F(RepairEventScreenTest, TheTaskCallbackClearsTheAttractionsEventMarks) {
  ParkEvent& bins = Open("bins", "CLEANER", 0);
  CAttraction& attraction = *bins.owner;
  attraction.eventAnimActive = 1;
  attraction.eventAnimName = "fullTrash";
  REraduzizRepairEventScreen::OnTaskFinished(screen, &bins, 0);
  EXPECT_EQ(attraction.eventRunning, 0);
  EXPECT_EQ(attraction.eventAnimActive, 0);
  EXPECT_EQ(attraction.eventAnimName, "");
  REraduzizRepairEventScreen::OnTaskFinished(screen, nullptr, 0);
}

// The park events' side of the game as the screens keep it: the modal and
// message bytes, and the pop-up's mode, which closes every screen.
class ScreensEventHost : public eventtest::TestEventHost {
 public:
  explicit ScreensEventHost(screentest::ScreenWorld& world) : m_world(world) {}
  bool IsModal() const override { return m_world.host.flags.modal != 0; }
  bool IsMessageOpen() const override { return m_world.host.flags.messageOpen != 0; }
  void EnterEventPopupMode() override {
    TestEventHost::EnterEventPopupMode();
    m_world.screens.HideAll();
    m_world.host.flags.modal = 1;
  }

 private:
  screentest::ScreenWorld& m_world;
};

// An event's run to its pop-up, frame by frame with the command pass.
class EventPopupTest : public RepairEventScreenTest {
 protected:
  void SetUp() override {
    RepairEventScreenTest::SetUp();
    screensHost.manager = manager.get();
    event.eventText = "The bins are full.";
    event.solution = "CLEANER";
    event.SetCallback(&REraduzizEventClass::EventPopupCallback, manager.get());
  }
  void Frame() {
    clock.AdvanceMs(eventtest::kFrameMs);
    manager->UpdateRuns(plat::TickCount());
    world.RunPass();
  }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) Frame();
  }
  void RunToPopup() {
    attraction.eventRunning = 1;
    manager->StartEvent(event, attraction);
    for (uint32_t ms = 0; ms < eventtest::kLongestRunMs && manager->openEvents.empty(); ms += eventtest::kFrameMs) {
      Frame();
    }
    ASSERT_EQ(manager->openEvents.size(), 1u);
  }
  void OpenPopup() {
    ASSERT_NO_FATAL_FAILURE(RunToPopup());
    ASSERT_TRUE(world.IsShown(REraduzizEventClass::kPopupPage));
    Frames(3);
    ASSERT_EQ(manager->eventBusy, 1);  // while the pop-up shows
  }
  bool PopupShown() { return world.IsShown(REraduzizEventClass::kPopupPage); }
  // The event view is shown by the last command that addressed it.
  bool ViewShown() const { return !screensHost.dialogCommands.empty() && screensHost.dialogCommands.back(); }

  ScreensEventHost screensHost{world};
  ParkEvent event;
  CAttraction attraction;
};

// The pop-up ends, the event view with it, and the next event may start,
// once the player is done with it: its own Close, an answer to its event in
// the event window, a solver sent to its event, or a new game.
TEST_F(EventPopupTest, TheBusyFlagDropsOnceThePlayerIsDoneWithThePopup) {
  struct Ending {
    const char* what;
    std::function<void()> end;
    // The park takes the mouse again (a new game sets its own screens).
    bool parkFree;
  };
  const Ending endings[] = {
      {"its close button", [&] { world.Click(REraduzizEventClass::kPopupCloseButton); }, true},
      {"an answer in the event window",
       [&] {
         world.screens.HideAll();
         ASSERT_TRUE(screen->SelectEvent(0));
         world.host.flags.modal = 1;
         Click(kCleanersName);
         Click(kMessageClose);
       },
       true},
      {"a solver sent",
       [&] {
         world.screens.HideAll();
         screen->pickedCharacter = kCleanerId;
         world.host.flags.modal = 1;
         SelectRow(kCleanerList, 0);
         Click(kCleanerSend);
       },
       true},
      {"a new game", [&] { manager->ResetAll(); }, false},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    manager->ResetAll();
    world.host.flags.modal = 0;
    ASSERT_NO_FATAL_FAILURE(OpenPopup());
    EXPECT_TRUE(ViewShown());
    ending.end();
    Frames(3);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(manager->eventBusy, 0);
    if (ending.parkFree) {
      EXPECT_EQ(world.host.flags.modal, 0);
    }
  }
}

// A window or a message that hides the pop-up (one the player opened, or
// one that came in the frame it showed) does not end it: the pop-up and
// its event view wait off the screen, the busy flag set, and come back when
// that window closes. A pop-up due while a message is open, which takes
// every click, waits for it to close.
TEST_F(EventPopupTest, APopupThatAnotherWindowHidesComesBackWhenItCloses) {
  struct Way {
    const char* what;
    std::function<void()> hide, close;
  };
  const Way ways[] = {
      {"a management window",
       [&] {
         world.screens.HideAll();
         world.host.flags.modal = 1;
       },
       [&] { world.host.flags.modal = 0; }},
      {"a message", [&] { world.screens.messageWindow->Show("Hello", 0, nullptr, -1); }, [&] { Click(kMessageClose); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    manager->ResetAll();
    world.host.flags.modal = 0;
    ASSERT_NO_FATAL_FAILURE(OpenPopup());
    way.hide();
    Frames(3);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(manager->eventBusy, 1);
    way.close();
    Frames(2);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(ViewShown());
    EXPECT_EQ(world.host.flags.modal, 1);
    world.Click(REraduzizEventClass::kPopupCloseButton);
    Frames(2);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(manager->eventBusy, 0);
  }

  // Due while a message is open: listed at once, shown once it is closed.
  manager->ResetAll();
  world.host.flags.modal = 0;
  world.screens.messageWindow->Show("Hello", 0, nullptr, -1);
  ASSERT_NO_FATAL_FAILURE(RunToPopup());
  Frames(3);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(world.IsShown(kMessagePage0));
  Click(kMessageClose);
  Frames(2);
  EXPECT_TRUE(PopupShown());
  world.Click(REraduzizEventClass::kPopupCloseButton);
  Frames(2);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(manager->eventBusy, 0);
}

// The event window's staff cards show the figures the player is told to
// pick, as the park draws them: each card holds the colours of its figure's
// texture (skin, shirt, headwear and, for overalls, their blue).
TEST(EventWindowCards, EachStaffCardShowsItsFiguresColours) {
  enum Band { kSkin, kTop, kBottom, kHair, kShoes, kAccent };
  struct Card {
    const char* card;
    const char* figure;
    std::vector<Band> shown;
  };
  const Card cards[] = {{"staff_wizards.png", "fizzwick.dds", {kSkin, kTop, kBottom, kAccent}},
                        {"staff_witches.png", "Fizzleda.dds", {kSkin, kTop, kAccent}},
                        {"staff_engineers.png", "engineer.dds", {kSkin, kTop, kBottom, kAccent}},
                        {"staff_cleaners.png", "cleaner.dds", {kSkin, kTop, kAccent}}};
  // The texture's eight bands of colour, top to bottom; a card is the first
  // of its four cells (the button's normal look).
  constexpr int kBands = 8;
  constexpr int kCards = 4;
  constexpr int kNearEnough = 12;
  const auto pixels = [](const std::string& path, int* width, int* height) {
    plat::Image image;
    std::string error;
    std::vector<uint32_t> argb;
    EXPECT_TRUE(plat::LoadImageFile(path, image, error) && plat::ToArgb(image, 0, argb)) << path << ": " << error;
    *width = image.width;
    *height = image.height;
    return argb;
  };
  const auto near = [](uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > kNearEnough) return false;
    }
    return true;
  };
  for (const Card& card : cards) {
    int textureWidth = 0, textureHeight = 0, cardWidth = 0, cardHeight = 0;
    const std::vector<uint32_t> texture =
        pixels(std::string(HALVENOR_PARK_DIR) + "/characters/textures/" + card.figure, &textureWidth, &textureHeight);
    const std::vector<uint32_t> picture =
        pixels(std::string(HALVENOR_PARK_DIR) + "/images/GuiImages/demo/" + card.card, &cardWidth, &cardHeight);
    ASSERT_FALSE(texture.empty() || picture.empty()) << card.card;
    for (Band band : card.shown) {
      // Off the weave's darker diagonal, in the band's middle row.
      const int row = (2 * int(band) + 1) * textureHeight / (2 * kBands);
      const int column = (row + 1) % 4 == 0 ? 2 : 1;
      const uint32_t colour = texture[size_t(row) * size_t(textureWidth) + size_t(column)];
      bool found = false;
      for (int y = 0; y < cardHeight && !found; ++y) {
        for (int x = 0; x < cardWidth / kCards && !found; ++x) found = near(picture[size_t(y * cardWidth + x)], colour);
      }
      EXPECT_TRUE(found) << card.card << " lacks band " << int(band) << " of " << card.figure << std::hex << ": "
                         << colour;
    }
  }
}

}  // namespace
