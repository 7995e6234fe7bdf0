// A ride's breakdown as the player meets it in the free game, on a copy of
// the demo park in this process: the player hires an engineer and sets the
// game's speed; the breakdown's park event starts on the carousel or the
// mini train (the game's test switch starts it); the player closes its
// pop-up with its Close, picks the engineer where it stands (the game bar's
// Select, a right click on the figure), chooses the event in the
// engineer's list and sends it. The engineer walks there along the
// footpaths and repairs the ride, which runs again, while the camera looks
// at another part of the park. A case sends in the opening hours or just
// after the closing, at the normal or the fast speed. In a window the hand
// is the X server's pointer (XTest), the park drawn by the software driver
// at a slow machine's frame rate, with pictures kept; the headless twin
// plays the same case through the game's input script. Each prints the
// game time from the send to the ride's next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/InputScript.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "screens/REraduzizSpeedWindow.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "tests/app/PathWalk.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"
#include "tests/e2e/PointerHand.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameSession;
using namespace e2e::demo_gui;

const fs::path kScreenshots = fs::path(HALVENOR_SCREENSHOT_DIR) / "breakdowns";

// The wear at which both rides' breakdowns come (below half and 60 in a
// hundred), and a ride as new.
constexpr int32_t kBrokenDown = 40;
constexpr int32_t kAsNew = 100;
// The first engineer the staff window hires.
constexpr int32_t kEngineerId = 3000;
constexpr int32_t kNormalSpeed = 1;
// The game clock runs a game minute a second of play at the normal speed.
constexpr double kGameSecondsPerPlayedSecond = 60.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr int32_t kMinutesPerDay = 24 * 60;
// While the player aims and clicks, the park's time goes on by a
// millisecond a frame: the figures stand where they were drawn.
constexpr uint32_t kAimFrameMs = 1;
// The most frames the player's steps before the send may take (the first
// visitors come some game minutes after the park opens), the park's day up
// to the send, and the pop-up's run.
constexpr int kStepFrames = 40000;
constexpr int kDayFrames = 20000;
// A repair takes the engineer's walk along the way the path finder lays, a
// little more where it stops for the steam train, and the work: the game
// minutes it may take at most, as a share of the walk and beyond it.
constexpr double kWalkShare = 1.2;
constexpr double kWorkMinutes = 15.0;
// The player looks at the figure from a few steps, a little above it.
constexpr float kViewBack = 8.0f, kViewHeight = 3.0f;
// Another part of the park: the lake shore south-east of both rides.
const plat::Vec3 kElsewhereEye{110.0f, 30.0f, -110.0f};
const plat::Vec3 kElsewhereLook{80.0f, 0.0f, -80.0f};

// A case: the ride that breaks down and its event, where the engineer
// stands when the player picks it (a footpath cell), when the event is sent
// and at which speed.
struct Breakdown {
  const char* name;
  const char* ride;
  const char* event;
  const char* spot;
  int32_t spotI, spotJ;
  int32_t hour, minute;
  int32_t speed;
};

// The carousel's engineer stands far off on the east footpath; the mini
// train's by the juggler stage beside it, where an engineer once walked
// round and round for a whole day. The closing sends come five minutes
// after the rides shut.
constexpr Breakdown kBreakdowns[] = {
    {"CarouselInTheOpeningHoursAtNormalSpeed", "Attr_Carousel", "EVENT_CAROUSEL_REPAIR", "on the east footpath", 86, 75,
     11, 0, kNormalSpeed},
    {"CarouselInTheOpeningHoursAtFastSpeed", "Attr_Carousel", "EVENT_CAROUSEL_REPAIR", "on the east footpath", 86, 75,
     11, 0, kFastSpeed},
    {"CarouselAfterTheClosingAtNormalSpeed", "Attr_Carousel", "EVENT_CAROUSEL_REPAIR", "on the east footpath", 86, 75,
     17, 35, kNormalSpeed},
    {"CarouselAfterTheClosingAtFastSpeed", "Attr_Carousel", "EVENT_CAROUSEL_REPAIR", "on the east footpath", 86, 75, 17,
     35, kFastSpeed},
    {"MiniTrainInTheOpeningHoursAtNormalSpeed", "Attr_MiniTrain", "EVENT_TRAIN_ENGINE", "by the juggler stage", 48, 93,
     11, 0, kNormalSpeed},
    {"MiniTrainInTheOpeningHoursAtFastSpeed", "Attr_MiniTrain", "EVENT_TRAIN_ENGINE", "by the juggler stage", 48, 93,
     11, 0, kFastSpeed},
    {"MiniTrainAfterTheClosingAtNormalSpeed", "Attr_MiniTrain", "EVENT_TRAIN_ENGINE", "by the juggler stage", 48, 93,
     17, 35, kNormalSpeed},
    {"MiniTrainAfterTheClosingAtFastSpeed", "Attr_MiniTrain", "EVENT_TRAIN_ENGINE", "by the juggler stage", 48, 93, 17,
     35, kFastSpeed},
};

// The case by its name, in the test's listing.
void PrintTo(const Breakdown& c, std::ostream* out) { *out << c.name; }

std::string Clock(int32_t day, int32_t hour, int32_t minute) {
  char text[32];
  std::snprintf(text, sizeof text, "day %d %02d:%02d", day, hour, minute);
  return text;
}

// The player's part, by a hand of the window's pointer or the game's input
// script: the steps up to the park's day, and the send.
class BreakdownPlay : public ::testing::TestWithParam<Breakdown> {
 protected:
  virtual plat::WindowBackend Backend() const = 0;
  // A free game; an engineer hired; the game at the case's speed.
  virtual void StartAndHire() = 0;
  // The event's pop-up closed with its Close, the engineer picked and sent
  // to the event from its list.
  virtual void SendTheEngineer(ParkEvent& event) = 0;
  virtual void Picture(const std::string&) {}

  void Play();

  VAvazadOvurUrovi& Game() { return *session->game; }
  REraduzizVisitor* Engineer() { return Game().GetAiManager()->FindCharacterById(kEngineerId); }
  // The player looks at the engineer from a few steps away.
  void LookAtEngineer() { GameSession::LookAtFigure(*Engineer()); }
  int32_t ClockMinutes() const {
    const VAvazadOvurUrovi& game = *session->game;
    return (game.gameDate.day * 24 + game.gameHour) * 60 + game.gameMinute;
  }

  e2e::ParkCopy park;
  std::unique_ptr<GameSession> session;
};

void BreakdownPlay::Play() {
  const Breakdown& c = GetParam();
  ASSERT_EQ(park.Error(), "");
  session = std::make_unique<GameSession>(Backend(), park.Folder());
  if (!session->Started() && Backend() == plat::WindowBackend::Live) GTEST_SKIP() << "no display";
  ASSERT_TRUE(session->Started());
  if (Backend() == plat::WindowBackend::Live && !session->live) GTEST_SKIP() << "no display";
  ASSERT_TRUE(session->Load(true));
  ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(*session));
  ASSERT_NO_FATAL_FAILURE(StartAndHire());
  VAvazadOvurUrovi& game = Game();
  ASSERT_EQ(game.gameSpeed, c.speed);
  ASSERT_NE(Engineer(), nullptr) << "no engineer hired";
  CAttraction* ride = game.FindObjectByName(c.ride);
  ASSERT_NE(ride, nullptr) << c.ride;

  // The park plays on, undrawn, until the send's time; the engineer then
  // stands on the case's footpath. The park's own events are held back:
  // one of them would take the breakdown's place, or hold the park's one
  // event sequence when the breakdown is due.
  session->drawing = false;
  const bool due = session->RunUntil(
      [&] {
        game.parkEvents->eventStamp = game.PlayedMs();
        return game.gameHour > c.hour || (game.gameHour == c.hour && game.gameMinute >= c.minute);
      },
      kDayFrames, GameSession::kLongestFrameMs);
  session->drawing = true;
  ASSERT_TRUE(due) << "the park's day never came to " << c.hour << ":" << c.minute;
  REraduzizVisitor& engineer = *Engineer();
  const plat::Vec3 spot = session->CellPoint(c.spotI, c.spotJ);
  engineer.SetPosition(spot);
  engineer.SetTargetPosition(spot.x, spot.y, spot.z);
  engineer.SetActivityState(0, REraduzizVisitor::kStateStart);

  ParkEvent* event = nullptr;
  for (ParkEvent* candidate : ride->events) {
    if (candidate && candidate->id == c.event) event = candidate;
  }
  ASSERT_NE(event, nullptr) << c.event;
  // The ride is worn as far as its breakdown's condition asks.
  ride->condition = kBrokenDown;
  ASSERT_NO_FATAL_FAILURE(SendTheEngineer(*event));
  session->frameMs = GameSession::kFrameMs;
  ASSERT_EQ(engineer.GetJobEvent(), event) << "the engineer was not sent";
  EXPECT_EQ(event->assigned, 1);
  EXPECT_EQ(game.modalScreenOpen, 0);
  const plat::Vec3 sentFrom = engineer.GetPosition();
  const std::string sent = Clock(game.gameDate.day, game.gameHour, game.gameMinute);
  const int32_t sentAt = ClockMinutes();
  const double walk = pathwalk::WalkMinutes(game, engineer);
  Picture("sent");

  // The player looks elsewhere while the engineer walks, and the park plays
  // on, drawn, until the ride runs again.
  GameSession::Look(kElsewhereEye, kElsewhereLook);
  const double mostMinutes = kWalkShare * walk + kWorkMinutes;
  const double frameMinutes =
      GameSession::kLongestFrameMs / 1000.0 * game.gameSpeed * kGameSecondsPerPlayedSecond / kSecondsPerMinute;
  double played = 0;
  bool walking = false, atWork = false;
  const auto runs = [&] { return ride->eventRunning == 0 && ride->isClosed == 0; };
  const bool ran = session->RunUntil(
      [&] {
        played += frameMinutes;
        if (!walking && played >= walk / 2) {
          Picture("walking_the_view_elsewhere");
          walking = true;
        }
        // The event view shows the engineer at work.
        if (!atWork && session->Shown(kJobDialogPage)) {
          Picture("the_engineer_at_work");
          atWork = true;
        }
        return runs();
      },
      int(mostMinutes / frameMinutes), GameSession::kLongestFrameMs);
  const int32_t clockMinutes = ClockMinutes() - sentAt;
  std::printf(
      "%s: the engineer stood %s (%.0f, %.0f), speed %d, sent %s; the %s ran again at %s: %d game minutes "
      "on the clock, %.0f played (its walk %.0f)\n",
      c.name, c.spot, sentFrom.x, sentFrom.z, c.speed, sent.c_str(), c.ride,
      Clock(game.gameDate.day, game.gameHour, game.gameMinute).c_str(), clockMinutes, played - frameMinutes, walk);
  ASSERT_TRUE(ran) << "the " << c.ride << " was not running again " << mostMinutes
                   << " game minutes after the send; the engineer at (" << engineer.GetPosition().x << ", "
                   << engineer.GetPosition().z << ") in state " << engineer.GetActivityState();
  EXPECT_LT(clockMinutes, kMinutesPerDay) << "a whole day went by";
  GameSession::Look(
      {ride->gatePosition.x + kViewBack, ride->gatePosition.y + kViewHeight, ride->gatePosition.z - kViewBack},
      ride->gatePosition);
  Picture("the_ride_runs_again");
  // The breakdown is over: its event let go of the ride, waits nowhere, and
  // the ride is as new, off the repair list.
  EXPECT_EQ(event->owner, nullptr);
  EXPECT_EQ(std::count(game.parkEvents->openEvents.begin(), game.parkEvents->openEvents.end(), event), 0);
  EXPECT_EQ(ride->condition, kAsNew);
  const auto& repairs = game.GetAiManager()->GetRepairList();
  EXPECT_EQ(std::count(repairs.begin(), repairs.end(), ride), 0);
}

// The headless twin: the player's clicks and the pick from the game's input
// script, the event started by its test switch.
class HeadlessBreakdown : public BreakdownPlay {
 protected:
  plat::WindowBackend Backend() const override { return plat::WindowBackend::Headless; }

  // The script's steps played a frame each, the camera kept on the engineer
  // while the script waits to pick it.
  void PlayScript(const std::vector<std::string>& steps) {
    std::string lines;
    for (const std::string& step : steps) lines += step + "\n";
    const std::string waiting = session->PlayScript(
        (fs::path(park.Folder()) / "breakdown.txt").string(), lines, kStepFrames, [this](const InputScript& script) {
          if (script.Waiting().find("pick") != std::string::npos && Engineer()) LookAtEngineer();
        });
    ASSERT_EQ(waiting, "") << "the script did not finish";
  }
  static std::string Click(int32_t id) { return "click " + std::to_string(id); }

  void StartAndHire() override {
    std::vector<std::string> steps = {Click(kNewGameButton),
                                      Click(kFreePlayButton),
                                      Click(kNoticeCloseButton),
                                      Click(kManagementButton),
                                      Click(REraduzizStaffScreen::kPlusIds[REraduzizStaffScreen::kEngineers]),
                                      Click(REraduzizStaffScreen::kCommitId),
                                      Click(REraduzizSummaryScreen::kCloseId)};
    if (GetParam().speed == kFastSpeed) {
      steps.insert(steps.end(), {Click(kSpeedButton), Click(kFastSpeedButton), Click(kSpeedButton)});
    }
    PlayScript(steps);
  }
  void SendTheEngineer(ParkEvent&) override {
    PlayScript({"event " + std::string(GetParam().event), Click(REraduzizEventClass::kPopupCloseButton)});
    session->frameMs = kAimFrameMs;
    PlayScript({Click(kSelectButton), "pick " + std::to_string(kEngineerId), Click(kRepairSend)});
  }
};

// In the window: the X server's pointer, and a picture of each step.
class WindowedBreakdown : public BreakdownPlay {
 protected:
  void SetUp() override { park.DrawAsOnASlowMachine(); }
  void TearDown() override {
    hand.reset();
    session.reset();
  }
  plat::WindowBackend Backend() const override { return plat::WindowBackend::Live; }
  void Picture(const std::string& name) override {
    ASSERT_TRUE(session->Frame());
    EXPECT_TRUE(session->SaveScreenshot(kScreenshots, std::string(GetParam().name) + "_" + name)) << name;
  }

  void StartAndHire() override {
    hand = std::make_unique<e2e::PointerHand>(*session);
    ASSERT_TRUE(hand->Ready()) << "the X server's pointer does not drive the window";
    VAvazadOvurUrovi& game = Game();
    ASSERT_TRUE(hand->BeginFreeGameAndHire(
        {REraduzizStaffScreen::kEngineers}, [&] { return Engineer() != nullptr; }, kStepFrames));
    if (GetParam().speed == kFastSpeed) {
      ASSERT_TRUE(hand->ClickOpens(kSpeedButton, kSpeed));
      ASSERT_TRUE(hand->ClickElement(kFastSpeedButton, [&] { return game.gameSpeed == kFastSpeed; }));
      ASSERT_TRUE(hand->ClickCloses(kSpeedButton, kSpeed));
    }
    ASSERT_TRUE(session->RunUntil([&] { return game.modalScreenOpen == 0; }, e2e::PointerHand::kClickFrames));
  }

  void SendTheEngineer(ParkEvent& event) override {
    VAvazadOvurUrovi& game = Game();
    ASSERT_TRUE(game.StartParkEvent(event.id)) << "the test switch started no event";
    ASSERT_TRUE(session->RunUntil([&] { return session->Shown(REraduzizEventClass::kPopupPage); }, kStepFrames,
                                  GameSession::kLongestFrameMs))
        << "the event's pop-up never showed";
    ASSERT_NO_FATAL_FAILURE(Picture("event_popup"));
    ASSERT_TRUE(hand->ClickCloses(REraduzizEventClass::kPopupCloseButton, REraduzizEventClass::kPopupPage));
    session->frameMs = kAimFrameMs;
    ASSERT_TRUE(
        hand->ClickElement(kSelectButton, [&] { return game.buildToolMode == VAvazadOvurUrovi::kPickCharacterMode; }));
    LookAtEngineer();
    ASSERT_TRUE(session->Frame());
    VAvazadOvurUrovi::ScreenPoint at{};
    ASSERT_TRUE(game.FindCharacterOnScreen(*Engineer(), &at)) << "the engineer shows nowhere to click";
    ASSERT_TRUE(hand->ClickAt(at, e2e::XPointer::kRightButton, [&] { return session->Shown(kRepairPage); }))
        << "the engineer's event list after a right click at " << at.x << "," << at.y;
    ASSERT_NO_FATAL_FAILURE(Picture("engineers_events"));
    const auto open = std::find(game.parkEvents->openEvents.begin(), game.parkEvents->openEvents.end(), &event);
    ASSERT_NE(open, game.parkEvents->openEvents.end()) << "the event waits";
    auto* list = dynamic_cast<CGuiGrid*>(game.FindElement(kRepairList));
    ASSERT_NE(list, nullptr);
    int32_t row = -1;
    for (int32_t n = 0; n < list->GetTotalRows(); ++n) {
      const GridCell* cell = list->FindCell(0, n);
      if (cell && cell->data == int32_t(open - game.parkEvents->openEvents.begin())) row = n;
    }
    ASSERT_GE(row, 0) << "the event in the engineer's list";
    ASSERT_TRUE(hand->ClickRow(kRepairList, row));
    ASSERT_TRUE(hand->ClickCloses(kRepairSend, kRepairPage));
  }

  std::unique_ptr<e2e::PointerHand> hand;
};

std::string CaseName(const ::testing::TestParamInfo<Breakdown>& info) { return info.param.name; }

}  // namespace

TEST_P(HeadlessBreakdown, TheEngineerWalksThereAndTheRideRunsAgain) { Play(); }
TEST_P(WindowedBreakdown, TheEngineerWalksThereAndTheRideRunsAgain) { Play(); }

INSTANTIATE_TEST_SUITE_P(Headless, HeadlessBreakdown, ::testing::ValuesIn(kBreakdowns), CaseName);
INSTANTIATE_TEST_SUITE_P(Windowed, WindowedBreakdown, ::testing::ValuesIn(kBreakdowns), CaseName);
