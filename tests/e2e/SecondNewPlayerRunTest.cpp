// What a second new player met, played with the mouse and the keys in
// halvenor on a copy of the demo park, headless: a click shorter than a
// slow frame reaches the game once, a new game after a dear ticket starts at
// a new game's price on the park's first view and draws visitors, a hired
// cleaner and a mascot are picked in the park and sent to events, in every
// scenario a mascot walks and is picked and sent to its event, the secret
// guests are found in the park and win their scenario, and a lesson
// whose scene is missing leaves the running park as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/CIniFile.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvCamera.h"
#include "gui/widgets/CGuiButton.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/LedgerKinds.h"
#include "park/objects/CAttraction.h"
#include "platform/input/InputSource.h"
#include "platform/input/ScanCodes.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Path.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "screens/REraduzizScenarioWindow.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizTicketScreen.h"
#include "screens/REraduzizTutorialScreen.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "screens/REraduzizStaffScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/PlayerSteps.h"
#include "tests/e2e/ScreenTour.h"

namespace {

using e2e::GameSession;
using e2e::ScreenTour;
using e2e::Start;
using namespace e2e::demo_gui;

// A slow machine's frame, longer than a quick click.
constexpr uint32_t kSlowFrameMs = 150;
// Clicks made inside one frame.
constexpr int kClicksInAFrame = 2;
// Frames in which a click's press and release reach the game, one each.
constexpr int kFramesPerClick = 2;
// A ticket dear enough to keep every visitor of the started park away,
// and the park frames in which visitors come to a new game's park.
constexpr int32_t kDearTicket = 60;
constexpr int kArrivalFrames = 3000;
// Frames the player walks the camera away from the first view.
constexpr int kWalkFrames = 20;
// The game bar's management button; the first cleaner hired; the mascot
// Fizzwick; the event-list page, list and send button of the cleaners and
// of Fizzwick, and their buttons in the event window; the frames in which
// the hired cleaner and the mascot come out. The status panel's list of
// waiting events opens the event window.
constexpr int32_t kFirstCleanerId = 1000;
constexpr int32_t kMascotId = 3;
struct EventList {
  int32_t page, list, send;
};
constexpr EventList kCleanerEvents{kCleanerPage, kCleanerList, kCleanerSend};
constexpr EventList kMascotEvents{kFizzwickPage, kFizzwickList, kFizzwickSend};
constexpr int32_t kCleanersAnswer = kCleanersName;
constexpr int32_t kFizzwickAnswer = kFizzwickName;
// Fizzleda, her list of events and her button in the event window.
constexpr int32_t kFizzledaId = 2;
constexpr EventList kFizzledaEvents{kFizzledaPage, kFizzledaList, kFizzledaSend};
constexpr int32_t kFizzledaAnswer = kFizzledaName;
constexpr int kComeOutFrames = 3000;
// The scenario of the hidden guests, its guests in the order they come
// out, a software window's frame, the frames of a park day at that rate and
// those in which the three finds are announced.
constexpr int32_t kSecretGuests = 1;
constexpr int32_t kSecretGuestIds[] = {5, 4, 1};
constexpr uint32_t kSoftwareWindowFrameMs = 100;
constexpr int kGuestFrames = 9000;
constexpr int kAnnouncementFrames = 100;
// The lesson a tutorial game has reached, and a lesson done before it.
constexpr int32_t kReachedLesson = 2;
constexpr int32_t kDoneLesson = 1;

class SecondNewPlayer : public ::testing::Test {
 protected:
  // Each test's own copy of the park: CTest runs them side by side.
  SecondNewPlayer() : tour(plat::WindowBackend::Headless, e2e::ParkCopy::RunningTestName()) {}

  void SetUp() override {
    ASSERT_EQ(tour.park.Error(), "");
    ASSERT_TRUE(tour.Load());
  }

  VAvazadOvurUrovi& Game() { return tour.Game(); }
  GameSession& Session() { return tour.session; }

  void Click(const std::vector<e2e::Step>& steps) {
    for (const e2e::Step& step : steps) {
      ASSERT_TRUE(tour.Click(step)) << step.element << " is not there to click; shown: " << tour.ShownPages();
    }
  }

  // Clicks on the element whose presses and releases all fall between two
  // slow frames; then the frames that take them in.
  void QuickClicks(int32_t id, int clicks) {
    const CGuiElement* element = Game().FindElement(id);
    ASSERT_TRUE(element && element->IsVisible()) << id;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    element->GetRect(left, top, right, bottom);
    Session().MoveMouseToScreen((left + right) / 2, (top + bottom) / 2);
    for (int n = 0; n < clicks; ++n) {
      plat::InputSource::Shared().SetMouseButton(GameSession::kLeftButton, true);
      plat::InputSource::Shared().SetMouseButton(GameSession::kLeftButton, false);
    }
    for (int n = 0; n < clicks * kFramesPerClick + 1; ++n) ASSERT_TRUE(Session().Frame(kSlowFrameMs));
  }

  bool PaidATicketOf(int32_t price) {
    const auto& records = Game().ledgerRecords->Records();
    return std::any_of(records.begin(), records.end(), [price](const LedgerRecord& record) {
      return record.kind == ledger::kTicket && record.amount == price;
    });
  }

  ScreenTour tour;
};

// At a few frames a second, a click is over before the next frame: each of
// them still reaches the game, once.
TEST_F(SecondNewPlayer, QuickClicksInsideOneSlowFrameEachReachTheGameOnce) {
  ASSERT_TRUE(tour.Begin(Start::kFreeGame));
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  ASSERT_NO_FATAL_FAILURE(QuickClicks(kFinanceButton, 1));
  ASSERT_NO_FATAL_FAILURE(QuickClicks(REraduzizSummaryScreen::kTicketId, 1));
  ASSERT_TRUE(tour.IsShown(REraduzizTicketScreen::kPlusId)) << tour.ShownPages();
  const int64_t price = tour.TextNumber(REraduzizTicketScreen::kPriceId);
  ASSERT_GT(price, 0);
  ASSERT_NO_FATAL_FAILURE(QuickClicks(REraduzizTicketScreen::kPlusId, kClicksInAFrame));
  EXPECT_EQ(tour.TextNumber(REraduzizTicketScreen::kPriceId), price + kClicksInAFrame);
}

// A dear ticket and a walk of the camera in one game; the next new game
// starts at a new game's ticket, on the park's first view, and visitors
// come to it.
TEST_F(SecondNewPlayer, ANewGameAfterADearTicketStartsAtANewGamesPriceOnTheFirstView) {
  ASSERT_TRUE(tour.Begin(Start::kFreeGame));
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  plat::Vec3 firstEye;
  g_camera->GetPosition(&firstEye);
  Click({{kFinanceButton}, {REraduzizSummaryScreen::kTicketId}});
  while (tour.TextNumber(REraduzizTicketScreen::kPriceId) < kDearTicket) Click({{REraduzizTicketScreen::kPlusId}});
  Click({{REraduzizTicketScreen::kOkId}});
  ASSERT_EQ(Game().entrancePrice, kDearTicket);
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  plat::InputSource::Shared().SetKey(plat::kKeyW, true);
  ASSERT_TRUE(tour.Frames(kWalkFrames));
  plat::InputSource::Shared().SetKey(plat::kKeyW, false);
  plat::Vec3 walked;
  g_camera->GetPosition(&walked);
  ASSERT_NE(walked.z, firstEye.z) << "the camera did not walk";

  tour.StartAfresh();
  ASSERT_TRUE(tour.Begin(Start::kFreeGame));
  EXPECT_EQ(Game().entrancePrice, VAvazadOvurUrovi::kEntrancePriceStart);
  plat::Vec3 opened;
  g_camera->GetPosition(&opened);
  EXPECT_EQ(opened.x, firstEye.x);
  EXPECT_EQ(opened.y, firstEye.y);
  EXPECT_EQ(opened.z, firstEye.z);
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  Click({{kFinanceButton}, {REraduzizSummaryScreen::kTicketId}});
  EXPECT_EQ(tour.TextNumber(REraduzizTicketScreen::kPriceId), VAvazadOvurUrovi::kEntrancePriceStart);
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  EXPECT_TRUE(Session().RunUntil([&] { return PaidATicketOf(VAvazadOvurUrovi::kEntrancePriceStart); },
                                 kArrivalFrames, GameSession::kLongestFrameMs))
      << "no visitor came to the new park";
}

// A free game in which the player hires a cleaner; a cleaner's event and a
// mascot's come. The event window's answer names whom to pick; the player
// picks each in the park with the select tool, which opens its list of
// events, and sends it from there (the mascot after the confirmation of its
// cost).
TEST_F(SecondNewPlayer, AHiredCleanerAndAMascotArePickedInTheParkAndSentToEvents) {
  ASSERT_TRUE(tour.Begin(Start::kFreeGame));
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  Click({{kManagementButton},
         {REraduzizStaffScreen::kPlusIds[REraduzizStaffScreen::kCleaners]},
         {REraduzizStaffScreen::kCommitId}});
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  CPorvikAiClass& manager = *Game().GetAiManager();
  const auto walks = [&](int32_t id) {
    const REraduzizVisitor* character = manager.FindCharacterById(id);
    return character && character->IsVisible();
  };
  ASSERT_TRUE(Session().RunUntil([&] { return walks(kFirstCleanerId) && walks(kMascotId); }, kComeOutFrames,
                                 GameSession::kLongestFrameMs))
      << "the cleaner walks: " << walks(kFirstCleanerId) << ", the mascot walks: " << walks(kMascotId);

  struct Sent {
    const char* solution;
    int32_t answer;
    const char* told;
    int32_t character;
    EventList events;
    bool confirmed;
  };
  for (const Sent& sent : {Sent{"CLEANER", kCleanersAnswer, "right-click a cleaner", kFirstCleanerId, kCleanerEvents, false},
                           Sent{"FIZZWICK", kFizzwickAnswer, "right-click Fizzwick", kMascotId, kMascotEvents, true}}) {
    SCOPED_TRACE(sent.solution);
    ASSERT_NO_FATAL_FAILURE(e2e::OpenEvent(sent.solution)(tour));
    Click({{kEventList, 0}, {sent.answer}});
    ASSERT_TRUE(tour.IsShown(kNoticePage)) << tour.ShownPages();
    EXPECT_NE(tour.ShownPages().find(sent.told), std::string::npos) << tour.ShownPages();
    Click({{kNoticeCloseButton}});
    REraduzizEventClass& events = *Game().parkEvents;
    ASSERT_EQ(events.openEvents.size(), 1u);
    ParkEvent& event = *events.openEvents.front();
    // The event runs at a ride of the park (a placed object with events),
    // and the park has the points for a mascot's cost.
    const auto& placed = Game().placedObjects.Objects();
    const auto owner =
        std::find_if(placed.begin(), placed.end(), [](const CAttraction* object) { return !object->events.empty(); });
    ASSERT_NE(owner, placed.end()) << "no object of the park has events";
    event.owner = *owner;
    Game().points = std::max(Game().points, event.twinkleForSolution);
    ASSERT_NO_FATAL_FAILURE(e2e::PickCharacter(Session(), sent.character, sent.events.page));
    Click({{sent.events.list, 0}, {sent.events.send}});
    if (sent.confirmed) {
      ASSERT_TRUE(tour.IsShown(kNoticePage)) << tour.ShownPages();
      Click({{kNoticeCloseButton}});
    }
    EXPECT_TRUE(events.openEvents.empty()) << "the event is still open";
    EXPECT_EQ(event.assigned, 1);
    EXPECT_EQ(manager.FindCharacterById(sent.character)->GetJobEvent(), &event) << "the character was not sent";
  }
}

// Each scenario started from the scenario window: a mascot walks in its
// park, a mascot's event comes at an object of the park, the event window's
// answer names the mascot and how to send it, and the player does so: the
// select tool, a right click on the mascot, the event in its list, Send and
// the confirmation of the cost.
TEST_F(SecondNewPlayer, InEveryScenarioAMascotWalksAndIsPickedAndSentToItsEvent) {
  struct Case {
    int32_t scenario;
    const char* solution;
    int32_t answer;
    const char* told;
    int32_t mascot;
    EventList events;
  };
  const Case cases[] = {
      {0, "FIZZLEDA", kFizzledaAnswer, "right-click Fizzleda", kFizzledaId, kFizzledaEvents},
      {1, "FIZZWICK", kFizzwickAnswer, "right-click Fizzwick", kMascotId, kMascotEvents},
      {2, "FIZZLEDA", kFizzledaAnswer, "right-click Fizzleda", kFizzledaId, kFizzledaEvents},
      {3, "FIZZWICK", kFizzwickAnswer, "right-click Fizzwick", kMascotId, kMascotEvents},
  };
  ASSERT_EQ(int32_t(std::size(cases)), REraduzizScenarioWindow::kSlotCount);
  for (const Case& c : cases) {
    SCOPED_TRACE("scenario " + std::to_string(c.scenario));
    if (Game().playMode == 0) {
      Click({{kNewGameButton}});
    } else {
      Click({{kMenuButton}, {kPauseButton}, {gui_ids::kPauseNewGameButton}});
    }
    Click({{kScenarioButton}, {REraduzizScenarioWindow::kFirstStartButton + c.scenario}});
    ASSERT_EQ(Game().scenarioRunning, 1);
    ASSERT_EQ(Game().scenarios->current, c.scenario);
    // The mascot comes out among the first visitors; the goal's message,
    // then the first visitors' notice, which waits for it, are read and
    // closed.
    const REraduzizVisitor* mascot = Game().GetAiManager()->FindCharacterById(c.mascot);
    ASSERT_NE(mascot, nullptr);
    ASSERT_EQ(Game().messageWindowOpen, 1) << "the goal's message";
    Click({{kNoticeCloseButton}});
    ASSERT_TRUE(Session().RunUntil([&] { return mascot->IsVisible() && Game().firstVisitorsNoticeGiven != 0; },
                                   kFirstVisitorsFrames))
        << "the mascot walks: " << mascot->IsVisible();
    while (Game().messageWindowOpen) Click({{kNoticeCloseButton}});

    // The event comes at an object of the park that has it.
    REraduzizEventClass& events = *Game().parkEvents;
    events.ResetAll();
    ParkEvent* event = nullptr;
    for (CAttraction* object : Game().placedObjects.Objects()) {
      for (ParkEvent* candidate : object->events) {
        if (!event && candidate->solution == c.solution) {
          event = candidate;
          event->owner = object;
        }
      }
    }
    ASSERT_NE(event, nullptr) << "no object of the park has a " << c.solution << " event";
    events.HandleEventPopup(*event);
    ASSERT_TRUE(tour.Frames(2));
    Click({{REraduzizEventClass::kPopupCloseButton}, {kEventList, 0}, {c.answer}});
    ASSERT_TRUE(tour.IsShown(kNoticePage)) << tour.ShownPages();
    EXPECT_NE(tour.ShownPages().find(c.told), std::string::npos) << tour.ShownPages();
    Click({{kNoticeCloseButton}});

    Game().points = std::max(Game().points, event->twinkleForSolution);
    ASSERT_NO_FATAL_FAILURE(e2e::PickCharacter(Session(), c.mascot, c.events.page));
    Click({{c.events.list, 0}, {c.events.send}});
    ASSERT_TRUE(tour.IsShown(kNoticePage)) << tour.ShownPages();
    Click({{kNoticeCloseButton}});
    EXPECT_TRUE(events.openEvents.empty()) << "the event is still open";
    EXPECT_EQ(event->assigned, 1);
    EXPECT_EQ(mascot->GetJobEvent(), event) << "the mascot was not sent";
  }
}

// Secret guests played at a software window's ten frames a second: each
// hidden guest comes out as the park fills, the player picks it with the
// select tool and a right click, and the third one found wins the scenario.
TEST_F(SecondNewPlayer, SecretGuestsIsWonByPickingItsThreeGuestsInThePark) {
  Click({{kNewGameButton}, {kScenarioButton}, {REraduzizScenarioWindow::kFirstStartButton + kSecretGuests}});
  ASSERT_EQ(Game().scenarioRunning, 1);
  Session().frameMs = kSoftwareWindowFrameMs;
  const auto closeMessages = [&] {
    while (Game().messageWindowOpen) Click({{kNoticeCloseButton}});
  };
  for (int32_t id : kSecretGuestIds) {
    SCOPED_TRACE("guest " + std::to_string(id));
    const REraduzizVisitor* guest = Game().GetAiManager()->FindCharacterById(id);
    ASSERT_NE(guest, nullptr);
    const auto found = [&] {
      const std::vector<int32_t>& kinds = Game().foundVipKinds;
      return std::find(kinds.begin(), kinds.end(), id) != kinds.end();
    };
    // The park fills without being drawn, as the player waits; the last
    // guest goes again while the crowd is under its number, and the player
    // waits for it once more.
    for (int tries = 0; tries < e2e::kPickTries && !found(); ++tries) {
      Session().drawing = false;
      ASSERT_TRUE(Session().RunUntil([&] { return guest->IsVisible(); }, kGuestFrames))
          << "visitors at once: " << Game().GetAiManager()->GetVisitorCount();
      Session().drawing = true;
      closeMessages();
      ASSERT_NO_FATAL_FAILURE(e2e::ClickButtons(Session(), {kSelectButton}));
      Session().ClickCharacter(id, GameSession::kRightButton);
    }
    ASSERT_TRUE(found()) << "the guest was not picked";
  }
  ASSERT_TRUE(Session().RunUntil(
      [&] {
        if (Game().messageWindowOpen && Game().scenarioRunning) Click({{kNoticeCloseButton}});
        return Game().scenarioRunning == 0;
      },
      kAnnouncementFrames));
  EXPECT_NE(tour.ShownPages().find("You found every secret guest"), std::string::npos) << tour.ShownPages();
}

// A tutorial game at its third lesson; the scene of a lesson done before is
// missing when the player picks that lesson again. The game says so, and
// the park, its cash, its ledger and its objects stay as they were.
TEST_F(SecondNewPlayer, ALessonWhoseSceneIsMissingLeavesTheRunningParkAsItWas) {
  Game().Settings().WriteString(CIniFile::kActualLearnLevel.section, CIniFile::kActualLearnLevel.key,
                       EngineString(std::to_string(kReachedLesson).c_str()));
  ASSERT_TRUE(tour.Begin(Start::kTutorialGame));
  REraduzizTutorialScreen& lessons = *Game().tutorialScreen;
  ASSERT_EQ(lessons.lesson, kReachedLesson);
  ASSERT_EQ(lessons.lessonDone[kDoneLesson], 1);
  const std::filesystem::path scene = plat::ResolvePath(Game().TutorialScenePath(kDoneLesson).Std());
  std::error_code ignored;
  std::filesystem::remove(scene, ignored);
  ASSERT_FALSE(std::filesystem::exists(scene)) << scene;

  Game().cash = ScreenTour::kStartCash + 1;
  const int32_t cash = Game().cash;
  const CLedgerRecordList* ledger = Game().ledgerRecords;
  const size_t records = ledger->Records().size();
  std::vector<std::string> objects;
  for (const CAttraction* object : Game().placedObjects.Objects()) objects.push_back(object->id.Std());
  ASSERT_FALSE(objects.empty());
  const CGuiButton* again = lessons.lessonButtons[kDoneLesson];
  ASSERT_NE(again, nullptr);
  plat::ClearMessageBoxes();
  ASSERT_TRUE(Session().ClickElementOf(*again)) << tour.ShownPages();

  const std::vector<plat::MessageBoxCall> told = plat::RecordedMessageBoxes();
  ASSERT_EQ(told.size(), 1u) << "the player is told once";
  EXPECT_NE(told.front().text.find("Tutorial" + std::to_string(kDoneLesson)), std::string::npos) << told.front().text;
  EXPECT_TRUE(tour.IsShown(gui_ids::kTutorialMenu)) << tour.ShownPages();
  EXPECT_EQ(lessons.lesson, kReachedLesson);
  EXPECT_EQ(Game().cash, cash);
  EXPECT_EQ(Game().ledgerRecords, ledger) << "the ledger was made anew";
  EXPECT_EQ(Game().ledgerRecords->Records().size(), records);
  std::vector<std::string> after;
  for (const CAttraction* object : Game().placedObjects.Objects()) after.push_back(object->id.Std());
  EXPECT_EQ(after, objects);
}

}  // namespace
