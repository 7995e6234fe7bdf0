// Three rides broken down at once, their events open in the list, and a
// member of staff busy with other work sent to one of them, on a copy of
// the demo park in this process: an engineer repairing the carousel from
// the repair list (sent to the carousel's own event, or to the mini
// train's), one walking to that repair, one on its way to the carousel's
// event, one at work on that event, and a cleaner sweeping sent to full
// bins. The player puts the carousel on the repair list from its window,
// closes each event's pop-up, picks the figure (the game bar's Select, a
// right click on it), chooses the event in its list and sends it. After
// each send the chosen event is taken and off the list and every other
// event listed and untaken, but for the carousel's, which the repair the
// engineer breaks off ends (sent to that very event, the engineer takes no
// job and the player pays nothing); the one sent walks there and ends its
// event. Two more cases break the work off otherwise: the player demolishes
// the carousel the engineer repairs (the demolish bar's tool, a right click
// on the ride), or sends the engineer at work on the carousel's event home
// from the staff window; then another member is sent to an event.
// The job dialog's view shows the one at work: it closes with the work the
// player breaks off, the focus leaves that one, and the view opens again at
// the next job, on the one that comes to it, and closes at that job's end.
// Headless the hand is the game's input script and the session's clicks on
// list rows and on the ride; in a window, the X server's pointer (XTest).
// Each case prints what it measured, in park minutes from the player's act.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "gui/widgets/CGuiGrid.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "screens/REraduzizBuilUpgScreen.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizUpgradeScreen.h"
#include "tests/app/PathWalk.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"
#include "tests/e2e/PointerHand.h"
#include "world/CHeightMapHandlerClass.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameSession;
using namespace e2e::demo_gui;

const fs::path kScreenshots = fs::path(HALVENOR_SCREENSHOT_DIR) / "busy-sends";

constexpr const char* kCarousel = "Attr_Carousel";
constexpr const char* kCarouselEvent = "EVENT_CAROUSEL_REPAIR";
constexpr const char* kTrainEvent = "EVENT_TRAIN_ENGINE";
constexpr const char* kSwingEvent = "EVENT_SWING_BOLTS";
constexpr const char* kBinsEvent = "EVENT_DUST_BINS";
// The rides' names, each with the event of its breakdown.
constexpr struct {
  const char* ride;
  const char* event;
} kBreakdowns[] = {{kCarousel, kCarouselEvent}, {"Attr_MiniTrain", kTrainEvent}, {"Attr_SwingBoat", kSwingEvent}};
// The wear at which all three rides' breakdowns come, and a ride as new.
constexpr int32_t kBrokenDown = 40;
constexpr int32_t kAsNew = 100;
// The first engineer and the first cleaner the staff window hires.
constexpr int32_t kEngineerId = 3000;
constexpr int32_t kCleanerId = 1000;
// The staff's work.
constexpr int32_t kStateRepairing = REraduzizVisitor::kStateRepairing;
constexpr int32_t kStateSweeping = REraduzizVisitor::kStateSweeping;
// The job dialog's view opens this near the job's gate (and a step more);
// it shows the character the main object focuses on.
constexpr float kViewReach = 10.0f;
constexpr float kStepSlack = 2.0f;
// The frames the view takes to close at a job's end (its command runs).
constexpr int kViewCloseFrames = 3;
// The player looks at the ride to demolish from this far back and above,
// and aims at it this far around where its middle shows.
constexpr float kRideViewBack = 18.0f, kRideViewHeight = 14.0f;
constexpr int32_t kRideAimReach = 60;
// The send comes in the opening hours. The staff stand on the east
// footpath, far off the carousel; the engineer that repairs it, on the
// footpath at the carousel's gate.
constexpr int32_t kSendHour = 11;
constexpr struct { int32_t i, j; } kFarSpot{86, 75}, kAtCarousel{50, 62};
constexpr int32_t kMinutesPerHour = 60;
// The game clock runs a game minute a second of play at the normal speed:
// the longest frame is this many game minutes at that speed.
constexpr double kLongestFrameMinutes = GameSession::kLongestFrameMs / 1000.0;
// While the player aims and clicks, the park's time goes on by a
// millisecond a frame: the figures stand where they were drawn.
constexpr uint32_t kAimFrameMs = 1;
// The most frames the player's steps before the send may take (the first
// visitors come some game minutes after the park opens), the park's day up
// to the send, and a step's own frames.
constexpr int kStepFrames = 40000;
constexpr int kDayFrames = 20000;
// The most game minutes the engineer takes to begin the carousel's repair
// at its gate, and the cleaner to find the litter beside it.
constexpr double kMostMinutesToWork = 15;
// A walk to the event takes its way along the footpaths, a little more
// where the walker stops for the steam train, and the work.
constexpr double kWalkShare = 1.2;
constexpr double kWorkMinutes = 15.0;
// The cells around a footpath cell that the cleaner looks at for litter.
constexpr int32_t kLitterReach = 2;

// What the staff member does when the player acts.
enum class Busy { kRepairing, kWalkingToRepair, kHoldingEvent, kAtWorkOnEvent, kSweeping };
// What the player does: sends it to an event; demolishes the carousel it
// repairs, or sends it home, and then sends another member to an event
// (the engineer after the demolition, the cleaner after the dismissal).
enum class Act { kSend, kDemolish, kDismiss };

struct BusySend {
  const char* name;
  Busy busy;
  Act act;
  // The event the player sends it (or the member sent next) to.
  const char* sentTo;
};

constexpr BusySend kBusySends[] = {
    {"RepairingTheCarouselSentToItsOwnEvent", Busy::kRepairing, Act::kSend, kCarouselEvent},
    {"RepairingTheCarouselSentToTheMiniTrain", Busy::kRepairing, Act::kSend, kTrainEvent},
    {"WalkingToTheCarouselsRepairSentToTheMiniTrain", Busy::kWalkingToRepair, Act::kSend, kTrainEvent},
    {"OnTheWayToTheCarouselsEventSentToTheSwingBoat", Busy::kHoldingEvent, Act::kSend, kSwingEvent},
    {"AtWorkOnTheCarouselsEventSentToTheMiniTrain", Busy::kAtWorkOnEvent, Act::kSend, kTrainEvent},
    {"SweepingSentToFullBins", Busy::kSweeping, Act::kSend, kBinsEvent},
    {"RepairingTheCarouselTheCarouselDemolished", Busy::kRepairing, Act::kDemolish, kTrainEvent},
    {"AtWorkOnTheCarouselsEventSentHome", Busy::kAtWorkOnEvent, Act::kDismiss, kBinsEvent},
};

void PrintTo(const BusySend& c, std::ostream* out) { *out << c.name; }

std::string CaseName(const ::testing::TestParamInfo<BusySend>& info) { return info.param.name; }

// What the list says of an event.
struct EventState {
  const ParkEvent* event;
  bool listed;
  bool taken;
  bool ended;
};

// What the job dialog's view did, in park minutes from the player's act
// (-1: never): it left the one whose work broke off, and opened on the one
// at the next job, this far from the job's gate.
struct ViewTimes {
  int32_t closed = -1;
  int32_t nextOpened = -1;
  float nextOpenedFromGate = 0;
};

class BusySendPlay : public ::testing::TestWithParam<BusySend> {
 protected:
  virtual plat::WindowBackend Backend() const = 0;
  // A free game from the main menu; a cleaner and an engineer hired.
  virtual void StartAndHire() = 0;
  // The event started by the game's test switch, its pop-up closed with
  // its Close.
  virtual void OpenEvent(const char* id) = 0;
  // A left click on the shown element, and the frames until the test holds.
  virtual void Click(int32_t id, const std::function<bool()>& done) = 0;
  // A left click on the list's row.
  virtual void ClickRow(int32_t list, int32_t row) = 0;
  // The character picked in the park (Select, a right click on it) and the
  // page it opens.
  virtual void Pick(int32_t id, int32_t page) = 0;
  // A right click at the point of the screen, and the frames until the test
  // holds.
  virtual void RightClickAt(VAvazadOvurUrovi::ScreenPoint at, const std::function<bool()>& done) = 0;
  virtual void Picture(const std::string&) {}

  void Play();
  // The member at the case's work, where it stands when the player acts.
  void MakeBusy(REraduzizVisitor& member, ParkEvent& carouselEvent);
  void PutCarouselOnTheRepairList();
  void LitterAround(const REraduzizVisitor& cleaner);
  // The staff member sent to the event from the list its pick opens.
  void Send(REraduzizVisitor& member, ParkEvent& event);
  // The ride taken away with the demolish bar's tool, a right click on it
  // where it shows and no other object does.
  void Demolish(const CAttraction& ride);
  bool PointOn(const CAttraction& ride, VAvazadOvurUrovi::ScreenPoint* at);
  // The first engineer sent home from the staff window.
  void Dismiss();
  // What the list says of the event after the player's act.
  EventState Expected(const ParkEvent* event, const ParkEvent& carouselEvent, const ParkEvent& chosen) const;
  // The job dialog's view shows the character at work.
  bool ShowsAtWork(int32_t id) { return session->Shown(kJobDialogPage) && Game().focusedCharacter == id; }

  VAvazadOvurUrovi& Game() { return *session->game; }
  REraduzizVisitor* Character(int32_t id) { return Game().GetAiManager()->FindCharacterById(id); }
  REraduzizEventClass& Events() { return *Game().parkEvents; }
  // A frame of the running park; the park's own events are held back, so
  // that the events the player sends to are the only ones.
  bool RunUntil(const std::function<bool()>& done, int frames, uint32_t ms) {
    return session->RunUntil(
        [&] {
          Events().eventStamp = session->game->PlayedMs();
          return done();
        },
        frames, ms);
  }
  bool PlayFor(const std::function<bool()>& done, double gameMinutes) {
    return RunUntil(done, int(gameMinutes / (kLongestFrameMinutes * Game().gameSpeed)) + 1,
                    GameSession::kLongestFrameMs);
  }
  int32_t OpenIndexOf(const ParkEvent* event) {
    const std::vector<ParkEvent*>& open = Events().openEvents;
    const auto at = std::find(open.begin(), open.end(), event);
    return at == open.end() ? -1 : int32_t(at - open.begin());
  }
  ParkEvent* FindEvent(const char* id) {
    for (CAttraction* object : Game().placedObjects.Objects()) {
      for (ParkEvent* event : object->events) {
        if (event && event->id == id && event->owner == object) return event;
      }
    }
    return nullptr;
  }
  std::vector<EventState> States() {
    std::vector<EventState> states;
    for (ParkEvent* event : m_opened) {
      states.push_back({event, OpenIndexOf(event) >= 0, event->assigned != 0, event->owner == nullptr});
    }
    return states;
  }
  // "listed: A, B | taken: C | ended: D", an event that is neither marked.
  static std::string Describe(const std::vector<EventState>& states) {
    std::string listed, taken, ended;
    for (const EventState& state : states) {
      std::string& into = state.ended ? ended : state.taken ? taken : listed;
      if (!into.empty()) into += ", ";
      if (!state.listed && !state.taken && !state.ended) into += "(lost) ";
      into += state.event->shortName.Std() + (state.listed && state.taken ? " (listed while taken)" : "");
    }
    return "listed: " + listed + " | taken: " + taken + " | ended: " + ended;
  }
  std::string Clock() {
    char text[32];
    std::snprintf(text, sizeof text, "day %d %02d:%02d", Game().gameDate.day, Game().gameHour, Game().gameMinute);
    return text;
  }
  int32_t ClockMinutes() { return (Game().gameDate.day * 24 + Game().gameHour) * kMinutesPerHour + Game().gameMinute; }
  // The player looks at the figure from a few steps away.
  static void LookAt(const REraduzizVisitor& character) { GameSession::LookAtFigure(character); }
  static int32_t PageOf(const REraduzizVisitor& member) {
    return member.GetId() == kCleanerId ? kCleanerPage : kRepairPage;
  }
  static int32_t ListOf(const REraduzizVisitor& member) {
    return member.GetId() == kCleanerId ? kCleanerList : kRepairList;
  }
  static int32_t SendOf(const REraduzizVisitor& member) {
    return member.GetId() == kCleanerId ? kCleanerSend : kRepairSend;
  }

  e2e::ParkCopy park;
  std::unique_ptr<GameSession> session;

 private:
  std::vector<ParkEvent*> m_opened;
};

void BusySendPlay::PutCarouselOnTheRepairList() {
  CAttraction* carousel = Game().FindObjectByName(kCarousel);
  ASSERT_NE(carousel, nullptr);
  Click(kFinanceButton, [&] { return session->Shown(kSummary); });
  Click(REraduzizSummaryScreen::kAttractionListId, [&] { return session->Shown(kBuilUpg); });
  auto* list = dynamic_cast<CGuiGrid*>(Game().FindElement(REraduzizBuilUpgScreen::kListId));
  ASSERT_NE(list, nullptr);
  int32_t row = -1;
  for (int32_t n = 0; n < list->GetTotalRows(); ++n) {
    const GridCell* cell = list->FindCell(0, n);
    if (cell && cell->data == carousel->objectNumber) row = n;
  }
  ASSERT_GE(row, 0) << "the carousel in the attraction list";
  ClickRow(REraduzizBuilUpgScreen::kListId, row);
  ASSERT_TRUE(RunUntil([&] { return session->Shown(kUpgrade); }, kCommandFrames, kAimFrameMs));
  const auto& repairs = Game().GetAiManager()->GetRepairList();
  const auto listed = [&] { return std::count(repairs.begin(), repairs.end(), carousel) == 1; };
  const auto taken = [&] {
    const REraduzizVisitor* engineer = Character(kEngineerId);
    return engineer && engineer->GetTargetAttraction() == carousel;
  };
  Click(REraduzizUpgradeScreen::kRepairId, [&] { return listed() || taken(); });
  Click(REraduzizUpgradeScreen::kCloseId, [&] { return !session->Shown(kUpgrade); });
  ASSERT_EQ(Game().modalScreenOpen, 0);
}

// Litter on the footpath cells around the cleaner, as the visitors drop it.
void BusySendPlay::LitterAround(const REraduzizVisitor& cleaner) {
  int32_t i = 0, j = 0;
  ASSERT_TRUE(Game().WorldToCell(cleaner.GetPosition(), &i, &j));
  for (int32_t di = -kLitterReach; di <= kLitterReach; ++di) {
    for (int32_t dj = -kLitterReach; dj <= kLitterReach; ++dj) {
      if (session->IsPathCell(i + di, j + dj)) Game().terrain->DropLitterInCell(i + di, j + dj);
    }
  }
}

void BusySendPlay::Send(REraduzizVisitor& member, ParkEvent& event) {
  session->frameMs = kAimFrameMs;
  ASSERT_NO_FATAL_FAILURE(Pick(member.GetId(), PageOf(member)));
  const int32_t index = OpenIndexOf(&event);
  ASSERT_GE(index, 0) << event.id.Std() << " waits";
  auto* list = dynamic_cast<CGuiGrid*>(Game().FindElement(ListOf(member)));
  ASSERT_NE(list, nullptr);
  int32_t row = -1;
  for (int32_t n = 0; n < list->GetTotalRows(); ++n) {
    const GridCell* cell = list->FindCell(0, n);
    if (cell && cell->data == index) row = n;
  }
  ASSERT_GE(row, 0) << event.id.Std() << " in the list of " << member.GetId();
  ASSERT_NO_FATAL_FAILURE(ClickRow(ListOf(member), row));
  Click(SendOf(member), [&] { return !session->Shown(PageOf(member)); });
  session->frameMs = GameSession::kFrameMs;
}

void BusySendPlay::MakeBusy(REraduzizVisitor& member, ParkEvent& carouselEvent) {
  const BusySend& c = GetParam();
  REraduzizVisitor& engineer = *Character(kEngineerId);
  REraduzizVisitor& cleaner = *Character(kCleanerId);
  CAttraction* carousel = Game().FindObjectByName(kCarousel);
  if (c.busy == Busy::kRepairing || c.busy == Busy::kWalkingToRepair) {
    ASSERT_NO_FATAL_FAILURE(PutCarouselOnTheRepairList());
  }
  const bool atCarousel = c.busy == Busy::kRepairing || c.busy == Busy::kAtWorkOnEvent;
  const auto spot = atCarousel ? kAtCarousel : kFarSpot;
  ASSERT_TRUE(session->IsPathCell(spot.i, spot.j));
  const plat::Vec3 at = session->CellPoint(spot.i, spot.j);
  member.SetPosition(at);
  member.SetTargetPosition(at.x, at.y, at.z);
  member.SetActivityState(0, REraduzizVisitor::kStateStart);
  const auto repairs = [&](int32_t state) {
    return engineer.GetTargetAttraction() == carousel && !engineer.IsJobActive() &&
           engineer.GetActivityState() == state;
  };
  switch (c.busy) {
    case Busy::kRepairing:
      ASSERT_TRUE(PlayFor([&] { return repairs(kStateRepairing); }, kMostMinutesToWork))
          << "the engineer did not come to repair the carousel; in state " << engineer.GetActivityState();
      break;
    case Busy::kWalkingToRepair:
      ASSERT_TRUE(PlayFor([&] { return repairs(REraduzizVisitor::kStateToJob); }, kMostMinutesToWork))
          << "the engineer did not set out for the carousel; in state " << engineer.GetActivityState();
      break;
    case Busy::kHoldingEvent:
      ASSERT_NO_FATAL_FAILURE(Send(engineer, carouselEvent));
      ASSERT_EQ(engineer.GetJobEvent(), &carouselEvent);
      break;
    case Busy::kAtWorkOnEvent:
      ASSERT_NO_FATAL_FAILURE(Send(engineer, carouselEvent));
      ASSERT_TRUE(PlayFor([&] { return engineer.GetOneShotFlag() && ShowsAtWork(kEngineerId); }, kMostMinutesToWork))
          << "the engineer never worked at the carousel's event; in state " << engineer.GetActivityState();
      break;
    case Busy::kSweeping:
      ASSERT_NO_FATAL_FAILURE(LitterAround(cleaner));
      ASSERT_TRUE(PlayFor([&] { return cleaner.GetActivityState() == kStateSweeping; }, kMostMinutesToWork))
          << "the cleaner never swept; in state " << cleaner.GetActivityState();
      break;
  }
}

bool BusySendPlay::PointOn(const CAttraction& ride, VAvazadOvurUrovi::ScreenPoint* at) {
  VAvazadOvurUrovi& game = Game();
  const auto& objects = game.placedObjects.Objects();
  const auto onIt = [&](int32_t x, int32_t y) {
    if (session->OverGui({x, y}) || !game.PickObjectAt(x, y, ride)) return false;
    return std::none_of(objects.begin(), objects.end(),
                        [&](const CAttraction* other) { return other != &ride && game.PickObjectAt(x, y, *other); });
  };
  const VAvazadOvurUrovi::ScreenPoint middle = session->ScreenPointOf(ride.GetPositionStruct());
  int32_t x = middle.x, y = middle.y;
  GameSession::NearestWhere(middle.x - kRideAimReach, middle.y - kRideAimReach, middle.x + kRideAimReach,
                            middle.y + kRideAimReach, onIt, &x, &y);
  *at = {x, y};
  return onIt(x, y);
}

void BusySendPlay::Demolish(const CAttraction& ride) {
  session->frameMs = kAimFrameMs;
  VAvazadOvurUrovi& game = Game();
  ASSERT_NO_FATAL_FAILURE(Click(kDemolishMenuButton, [&] { return session->Shown(kDemolishBar); }));
  ASSERT_NO_FATAL_FAILURE(Click(kToolButton, [&] { return game.SelectToolHeld(); }));
  const plat::Vec3 middle = ride.GetPositionStruct();
  GameSession::Look({middle.x + kRideViewBack, middle.y + kRideViewHeight, middle.z - kRideViewBack}, middle);
  ASSERT_TRUE(session->Frame());
  VAvazadOvurUrovi::ScreenPoint at{};
  ASSERT_TRUE(PointOn(ride, &at)) << ride.id.Std() << " shows nowhere to click";
  // The ride goes with the click: it is looked for by its name.
  const EngineString id = ride.id;
  ASSERT_NO_FATAL_FAILURE(RightClickAt(at, [&] { return game.FindObjectByName(id) == nullptr; }));
  session->frameMs = GameSession::kFrameMs;
}

void BusySendPlay::Dismiss() {
  session->frameMs = kAimFrameMs;
  REraduzizStaffScreen& staff = *Game().staffScreen;
  constexpr auto kEngineers = REraduzizStaffScreen::kEngineers;
  ASSERT_NO_FATAL_FAILURE(Click(kManagementButton, [&] { return session->Shown(kStaff); }));
  ASSERT_NO_FATAL_FAILURE(
      Click(REraduzizStaffScreen::kMinusIds[kEngineers], [&] { return staff.entries[kEngineers].pending == -1; }));
  ASSERT_NO_FATAL_FAILURE(Click(REraduzizStaffScreen::kCommitId, [&] { return Character(kEngineerId) == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(Click(REraduzizSummaryScreen::kCloseId, [&] { return !session->Shown(kSummary); }));
  session->frameMs = GameSession::kFrameMs;
}

EventState BusySendPlay::Expected(const ParkEvent* event, const ParkEvent& carouselEvent,
                                  const ParkEvent& chosen) const {
  const BusySend& c = GetParam();
  // The repair the engineer breaks off, and the ride's demolition, end the
  // carousel's event; the event of one sent home waits for another.
  const bool repairEnds = c.busy == Busy::kRepairing && c.act == Act::kSend;
  const bool carouselEnds = repairEnds || c.act == Act::kDemolish;
  const bool solvedBySend = repairEnds && &chosen == &carouselEvent;
  if (c.act == Act::kSend && event == &chosen && !solvedBySend) return {event, false, true, false};
  if (carouselEnds && event == &carouselEvent) return {event, false, false, true};
  return {event, true, false, false};
}

void BusySendPlay::Play() {
  const BusySend& c = GetParam();
  ASSERT_EQ(park.Error(), "");
  session = std::make_unique<GameSession>(Backend(), park.Folder());
  if (!session->Started() && Backend() == plat::WindowBackend::Live) GTEST_SKIP() << "no display";
  ASSERT_TRUE(session->Started());
  if (Backend() == plat::WindowBackend::Live && !session->live) GTEST_SKIP() << "no display";
  ASSERT_TRUE(session->Load(true));
  ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(*session));
  ASSERT_NO_FATAL_FAILURE(StartAndHire());
  VAvazadOvurUrovi& game = Game();
  REraduzizVisitor* engineer = Character(kEngineerId);
  REraduzizVisitor* cleaner = Character(kCleanerId);
  ASSERT_TRUE(engineer && cleaner) << "the staff were not hired";
  CAttraction* carousel = game.FindObjectByName(kCarousel);
  ASSERT_NE(carousel, nullptr);

  // The park plays on, undrawn, until the send's hour.
  session->drawing = false;
  ASSERT_TRUE(RunUntil([&] { return game.gameHour >= kSendHour; }, kDayFrames, GameSession::kLongestFrameMs))
      << "the park's day never came to " << kSendHour << ":00";
  session->drawing = true;

  // The three rides break down, worn as far as their breakdowns ask, and
  // the bins fill; each event's pop-up shows and is closed.
  for (const auto& breakdown : kBreakdowns) {
    CAttraction* ride = game.FindObjectByName(breakdown.ride);
    ASSERT_NE(ride, nullptr) << breakdown.ride;
    ride->condition = kBrokenDown;
  }
  for (const char* id : {kCarouselEvent, kTrainEvent, kSwingEvent, kBinsEvent}) {
    ASSERT_NO_FATAL_FAILURE(OpenEvent(id));
    ParkEvent* event = FindEvent(id);
    ASSERT_NE(event, nullptr) << id << " did not start";
    ASSERT_GE(OpenIndexOf(event), 0) << id << " is not listed";
    m_opened.push_back(event);
  }
  ParkEvent& carouselEvent = *m_opened[0];
  ParkEvent& chosen =
      **std::find_if(m_opened.begin(), m_opened.end(), [&](const ParkEvent* event) { return event->id == c.sentTo; });

  // The staff member at its work when the player acts. An engineer between
  // two walks takes the repair list's carousel at once.
  REraduzizVisitor& member = c.busy == Busy::kSweeping ? *cleaner : *engineer;
  const int32_t memberId = member.GetId();
  ASSERT_NO_FATAL_FAILURE(MakeBusy(member, carouselEvent));
  LookAt(member);
  Picture("at_work");
  // The view shows the one at the work of a job, and at a repair while the
  // ride's breakdown waits.
  const bool viewBefore = c.busy == Busy::kRepairing || c.busy == Busy::kAtWorkOnEvent;
  ASSERT_EQ(ShowsAtWork(memberId), viewBefore) << "the view before the act";

  const std::vector<EventState> before = States();
  const std::string actedAt = Clock();
  const int32_t actMinutes = ClockMinutes();
  const int32_t points = game.points;
  switch (c.act) {
    case Act::kSend:
      ASSERT_NO_FATAL_FAILURE(Send(member, chosen));
      break;
    case Act::kDemolish:
      ASSERT_NO_FATAL_FAILURE(Demolish(*carousel));
      carousel = nullptr;
      break;
    case Act::kDismiss:
      ASSERT_NO_FATAL_FAILURE(Dismiss());
      break;
  }
  const std::vector<EventState> after = States();
  Picture("acted");

  // The work the player broke off shows no more, and the view focuses on
  // nobody, least of all one who is gone.
  ViewTimes times;
  if (!ShowsAtWork(memberId)) times.closed = ClockMinutes() - actMinutes;
  EXPECT_FALSE(session->Shown(kJobDialogPage)) << "the view stayed open";
  EXPECT_EQ(game.focusedCharacter, VAvazadOvurUrovi::kNoCharacter);

  for (const EventState& state : after) {
    SCOPED_TRACE(state.event->id.Std());
    const EventState expected = Expected(state.event, carouselEvent, chosen);
    EXPECT_EQ(state.listed, expected.listed) << (expected.listed ? "an event left the list" : "still listed");
    EXPECT_EQ(state.taken, expected.taken);
    EXPECT_EQ(state.ended, expected.ended) << (expected.ended ? "the event did not end" : "the event ended");
  }
  const bool repairEnds = c.busy == Busy::kRepairing && c.act == Act::kSend;
  const bool solvedBySend = repairEnds && &chosen == &carouselEvent;
  if (c.act == Act::kSend) {
    EXPECT_EQ(member.GetJobEvent(), solvedBySend ? nullptr : &chosen);
    EXPECT_EQ(game.points, points - (solvedBySend ? 0 : REraduzizEventClass::SolutionCost(chosen)));
  }
  if (repairEnds) {
    EXPECT_EQ(carousel->condition, kAsNew);
  }
  const auto& repairList = game.GetAiManager()->GetRepairList();
  if (c.busy == Busy::kWalkingToRepair) {
    EXPECT_EQ(std::count(repairList.begin(), repairList.end(), carousel), 1)
        << "the repair given back waits for another";
  }
  if (c.act == Act::kDemolish) {
    EXPECT_EQ(game.FindObjectByName(kCarousel), nullptr);
    EXPECT_TRUE(repairList.empty()) << "the repair list keeps the demolished ride";
  }

  // Who works next: the one sent, or after a demolition or a dismissal
  // another member the player sends.
  REraduzizVisitor* next = solvedBySend ? nullptr : &member;
  if (c.act == Act::kDemolish) next = engineer;
  if (c.act == Act::kDismiss) next = cleaner;
  if (c.act != Act::kSend) {
    const int32_t pointsBefore = game.points;
    ASSERT_NO_FATAL_FAILURE(Send(*next, chosen));
    EXPECT_EQ(next->GetJobEvent(), &chosen);
    EXPECT_FALSE(OpenIndexOf(&chosen) >= 0) << "the chosen event is still listed";
    EXPECT_EQ(game.points, pointsBefore - REraduzizEventClass::SolutionCost(chosen));
  }

  // The one sent walks there and ends its event, the view opening on it as
  // it comes to the job and closing at the job's end; sent to the event its
  // repair ended, the engineer finishes its work and goes on with its round.
  const double walk = next ? pathwalk::WalkMinutes(game, *next) : 0.0;
  const double most = kWalkShare * walk + kWorkMinutes;
  const plat::Vec3 gate = next ? chosen.owner->gatePosition : plat::Vec3{};
  const bool done = PlayFor(
      [&] {
        const int32_t now = ClockMinutes() - actMinutes;
        if (times.closed < 0 && !ShowsAtWork(memberId)) times.closed = now;
        if (next && times.closed >= 0 && times.nextOpened < 0 && ShowsAtWork(next->GetId())) {
          times.nextOpened = now;
          const plat::Vec3 to = gate - next->GetPosition();
          times.nextOpenedFromGate = std::hypot(to.x, to.z);
        }
        if (!next) return member.GetActivityState() != kStateRepairing;
        return chosen.owner == nullptr;
      },
      most);
  const int32_t took = ClockMinutes() - actMinutes;
  const bool closedAtTheEnd = RunUntil([&] { return !session->Shown(kJobDialogPage); }, kViewCloseFrames, kAimFrameMs);
  std::printf(
      "%s: acted at %s; before {%s}; after {%s}; points %d -> %d; %s %d park minutes after the act (its walk %.0f); "
      "the view showed %d at work: %s, and left it %d park minutes after the act; the next job's view opened on %d "
      "%d park minutes after the act, %.1f from its gate; closed at the job's end: %s\n",
      c.name, actedAt.c_str(), Describe(before).c_str(), Describe(after).c_str(), points, game.points,
      next ? (done ? "the event ended" : "the event still not ended")
           : (done ? "back on its round" : "still at its work"),
      took, walk, memberId, viewBefore ? "yes" : "no", times.closed, next ? next->GetId() : -1, times.nextOpened,
      times.nextOpenedFromGate, closedAtTheEnd ? "yes" : "no");
  EXPECT_TRUE(done) << (next ? "the event was not solved" : "the engineer never left its work")
                    << "; the one sent in state " << (next ? next : &member)->GetActivityState();
  EXPECT_EQ(times.closed, 0) << "the view stayed on the work broken off";
  if (next) {
    EXPECT_GE(times.nextOpened, 0) << "the next job's view never opened";
    EXPECT_LE(times.nextOpenedFromGate, kViewReach + kStepSlack) << "the next job's view opened away from the job";
  }
  EXPECT_TRUE(closedAtTheEnd) << "the view stayed open after the job's end";
  if (repairEnds) {
    EXPECT_EQ(carousel->eventRunning, 0) << "the repaired carousel still waits for its event";
  }
  Picture("done");
}

// The headless game: the player's clicks and the pick from the game's
// input script, the events started by its test switch; a row of a list is
// clicked with the session's hand.
class HeadlessBusySend : public BusySendPlay {
 protected:
  plat::WindowBackend Backend() const override { return plat::WindowBackend::Headless; }

  // The script's steps played a frame each, the camera kept on the figure
  // while the script waits to pick it.
  void PlayScript(const std::vector<std::string>& steps, const REraduzizVisitor* picked = nullptr) {
    std::string lines;
    for (const std::string& step : steps) lines += step + "\n";
    const auto beforeFrame = [this, picked](const InputScript& script) {
      if (picked && script.Waiting().find("pick") != std::string::npos) LookAt(*picked);
      if (session->game->parkEvents) Events().eventStamp = session->game->PlayedMs();
    };
    const std::string waiting =
        session->PlayScript((fs::path(park.Folder()) / "busy-send.txt").string(), lines, kStepFrames, beforeFrame);
    ASSERT_EQ(waiting, "") << "the script did not finish";
  }
  static std::string ClickStep(int32_t id) { return "click " + std::to_string(id); }

  void StartAndHire() override {
    PlayScript({ClickStep(kNewGameButton), ClickStep(kFreePlayButton), ClickStep(kNoticeCloseButton),
                ClickStep(kManagementButton),
                ClickStep(REraduzizStaffScreen::kPlusIds[REraduzizStaffScreen::kCleaners]),
                ClickStep(REraduzizStaffScreen::kPlusIds[REraduzizStaffScreen::kEngineers]),
                ClickStep(REraduzizStaffScreen::kCommitId), ClickStep(REraduzizSummaryScreen::kCloseId)});
  }
  void OpenEvent(const char* id) override {
    PlayScript({"event " + std::string(id), ClickStep(REraduzizEventClass::kPopupCloseButton)});
  }
  void Click(int32_t id, const std::function<bool()>& done) override {
    ASSERT_NO_FATAL_FAILURE(PlayScript({ClickStep(id)}));
    ASSERT_TRUE(RunUntil(done, kCommandFrames, session->frameMs)) << "after a click of " << id;
  }
  void ClickRow(int32_t list, int32_t row) override { e2e::ClickGridRow(*session, list, row); }
  void RightClickAt(VAvazadOvurUrovi::ScreenPoint at, const std::function<bool()>& done) override {
    session->MoveMouseToScreen(at.x, at.y);
    session->Click(GameSession::kRightButton);
    ASSERT_TRUE(RunUntil(done, kCommandFrames, session->frameMs)) << "after a right click at " << at.x << "," << at.y;
  }
  void Pick(int32_t id, int32_t page) override {
    ASSERT_NO_FATAL_FAILURE(PlayScript({ClickStep(kSelectButton), "pick " + std::to_string(id)}, Character(id)));
    ASSERT_TRUE(RunUntil([&] { return session->Shown(page); }, kCommandFrames, session->frameMs))
        << "the pick of " << id << " opened no list";
  }
};

// In the window: the X server's pointer, and a picture of each step.
class WindowedBusySend : public BusySendPlay {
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
        {REraduzizStaffScreen::kCleaners, REraduzizStaffScreen::kEngineers},
        [&] { return Character(kEngineerId) != nullptr; }, kStepFrames));
    ASSERT_TRUE(session->RunUntil([&] { return game.modalScreenOpen == 0; }, e2e::PointerHand::kClickFrames));
  }
  void OpenEvent(const char* id) override {
    ASSERT_TRUE(Game().StartParkEvent(id)) << "the test switch started no " << id;
    ASSERT_TRUE(RunUntil([&] { return session->Shown(REraduzizEventClass::kPopupPage); }, kStepFrames,
                         GameSession::kLongestFrameMs))
        << "the pop-up of " << id << " never showed";
    Events().eventStamp = session->game->PlayedMs();
    ASSERT_TRUE(hand->ClickCloses(REraduzizEventClass::kPopupCloseButton, REraduzizEventClass::kPopupPage));
  }
  void Click(int32_t id, const std::function<bool()>& done) override {
    Events().eventStamp = session->game->PlayedMs();
    ASSERT_TRUE(hand->ClickElement(id, done)) << "a click of " << id;
  }
  void ClickRow(int32_t list, int32_t row) override {
    ASSERT_TRUE(hand->ClickRow(list, row)) << "row " << row << " of " << list;
  }
  void RightClickAt(VAvazadOvurUrovi::ScreenPoint at, const std::function<bool()>& done) override {
    Events().eventStamp = session->game->PlayedMs();
    ASSERT_TRUE(hand->ClickAt(at, e2e::XPointer::kRightButton, done)) << "a right click at " << at.x << "," << at.y;
  }
  void Pick(int32_t id, int32_t page) override {
    VAvazadOvurUrovi& game = Game();
    Events().eventStamp = session->game->PlayedMs();
    ASSERT_TRUE(
        hand->ClickElement(kSelectButton, [&] { return game.buildToolMode == VAvazadOvurUrovi::kPickCharacterMode; }));
    LookAt(*Character(id));
    ASSERT_TRUE(session->Frame());
    VAvazadOvurUrovi::ScreenPoint at{};
    ASSERT_TRUE(game.FindCharacterOnScreen(*Character(id), &at)) << id << " shows nowhere to click";
    ASSERT_TRUE(hand->ClickAt(at, e2e::XPointer::kRightButton, [&] { return session->Shown(page); }))
        << "the list of " << id << " after a right click at " << at.x << "," << at.y;
  }

  std::unique_ptr<e2e::PointerHand> hand;
};

}  // namespace

TEST_P(HeadlessBusySend, EveryOtherEventStaysListedAndTheViewFollowsTheWorkToTheNextJob) { Play(); }
TEST_P(WindowedBusySend, EveryOtherEventStaysListedAndTheViewFollowsTheWorkToTheNextJob) { Play(); }

INSTANTIATE_TEST_SUITE_P(Headless, HeadlessBusySend, ::testing::ValuesIn(kBusySends), CaseName);
INSTANTIATE_TEST_SUITE_P(Windowed, WindowedBusySend, ::testing::ValuesIn(kBusySends), CaseName);
