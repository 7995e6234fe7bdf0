// A loaded game plays on as the game it saved, in this process on the demo
// park, headless, through the player's clicks: a free game at the fast
// speed, staff hired from the staff window, saved from the pause menu; the
// game started again loads the save from its main menu, and the saves after
// it from its pause menu, into the running game.
//
// The staff are caught at a save in each of their walks and their work
// (the cleaner on its round, to litter and sweeping; the gardener on its
// round, to a cell to plant or a plant to tend, back to its round, planting
// and watering; the engineer strolling, to a repair and repairing), with
// the park's mascots and visitors aboard, walking and queuing. After each
// load every one of them moves again within a few park minutes, and a ride
// put on the repair list after the load is repaired that day.
//
// The same park is played on for a whole park day from one moment twice,
// once straight on and once saved and loaded at that moment (in the
// morning, at noon, at the closing and in the evening as the visitors go
// home), meeting a ride's breakdown at each moment that the player puts on
// the repair list, and the two days give the same figures within what the
// park's own randomness moves them by: the cells each staff member walked,
// the repairs, sweeps and plantings, the events solved, the rides' runs,
// the visitors who came in and the takings. Each case prints what it
// measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/CPorvikAiClass.h"
#include "characters/CVisitorPark.h"
#include "characters/REraduzizVisitor.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/LedgerKinds.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "platform/os/Random.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameSession;
using namespace e2e::demo_gui;

// The park plays in frames of a tenth of a second, as the software driver
// draws them; while the player aims and clicks, the park's time goes on by
// a millisecond a frame, so that a save keeps what the player saw.
constexpr uint32_t kPlayFrameMs = 100;
constexpr uint32_t kAimFrameMs = 1;
constexpr int32_t kMinutesPerHour = 60;
constexpr int32_t kOpeningHour = 10;
constexpr int32_t kClosingHour = 17;
constexpr int32_t kClosingMinute = 30;
// The gate lets nobody in from this hour; the visitors go home.
constexpr int32_t kEveningHour = 18;
// The most frames a park day may take (the day's play in frames of a tenth
// of a second at the fast speed is some 1,300), and the player's steps.
constexpr int kDayFrames = 20000;
constexpr int kStepFrames = 40000;
// A ride as the repair list takes it, and one as new.
constexpr int32_t kWorn = 40;
constexpr int32_t kAsNew = 100;
constexpr const char* kCarousel = "Attr_Carousel";

// The staff's activity states at a save.
constexpr int32_t kStateStroll = REraduzizVisitor::kStateToStrollTarget;
constexpr int32_t kStateRound = REraduzizVisitor::kStateToJob;
constexpr int32_t kStateToLitter = REraduzizVisitor::kStateToLitter;
constexpr int32_t kStateToPlantCell = REraduzizVisitor::kStateToPlantCell;
constexpr int32_t kStateToPlant = REraduzizVisitor::kStateToPlant;
constexpr int32_t kStateBackToRound = REraduzizVisitor::kStateBackToPatrol;
constexpr int32_t kStateRepairing = REraduzizVisitor::kStateRepairing;
constexpr int32_t kStateSweeping = REraduzizVisitor::kStateSweeping;
constexpr int32_t kStatePlanting = REraduzizVisitor::kStatePlanting;
constexpr int32_t kStateWatering = REraduzizVisitor::kStateWatering;

struct StaffState {
  int32_t kind;
  int32_t state;
  const char* what;
};
constexpr StaffState kStaffStates[] = {
    {REraduzizVisitor::kCleaner, kStateRound, "cleaner on its round"},
    {REraduzizVisitor::kCleaner, kStateToLitter, "cleaner walking to litter"},
    {REraduzizVisitor::kCleaner, kStateSweeping, "cleaner sweeping"},
    {REraduzizVisitor::kGardener, kStateRound, "gardener on its round"},
    {REraduzizVisitor::kGardener, kStateToPlantCell, "gardener walking to a cell to plant"},
    {REraduzizVisitor::kGardener, kStateToPlant, "gardener walking to a plant to tend"},
    {REraduzizVisitor::kGardener, kStateBackToRound, "gardener walking back to its round"},
    {REraduzizVisitor::kGardener, kStatePlanting, "gardener planting"},
    {REraduzizVisitor::kGardener, kStateWatering, "gardener watering"},
    {REraduzizVisitor::kEngineer, kStateStroll, "engineer on its stroll"},
    {REraduzizVisitor::kEngineer, kStateRound, "engineer walking to a repair"},
    {REraduzizVisitor::kEngineer, kStateRepairing, "engineer repairing"},
};

const StaffState* FindStaffState(int32_t kind, int32_t state) {
  for (const StaffState& entry : kStaffStates) {
    if (entry.kind == kind && entry.state == state) return &entry;
  }
  return nullptr;
}

constexpr int32_t kWalkingMode = 1;
constexpr int32_t kStayingMode = 2;
// A character has moved on once it stands this far from where the load put
// it, has left the park or rides a train out on its lap.
constexpr float kMoved = 0.5f;
// Every character moves within this many park minutes of a load: the
// longest wait of one that stands still for a reason of the park's own is
// a rider's, till its ride's run ends.
constexpr int32_t kFewParkMinutes = 15;

// What the park puts in the player's way as it plays, and its close: a park
// event's pop-up and the messages of its three kinds (a message without its
// close, such as the event view's, goes by itself).
struct WindowInTheWay {
  int32_t page, close;
};
constexpr WindowInTheWay kWindowsInTheWay[] = {
    {REraduzizEventClass::kPopupPage, REraduzizEventClass::kPopupCloseButton},
    {REraduzizMessageWindow::kPageKind0, REraduzizMessageWindow::kCloseKind0},
    {REraduzizMessageWindow::kPageKind1, REraduzizMessageWindow::kCloseKind1},
    {REraduzizMessageWindow::kPageKind2, REraduzizMessageWindow::kCloseKind2},
};

// A crowd's litter along the footpath north of the gate, which the
// cleaners' rounds pass: the park's own visitors litter too little in a day
// for the cleaners' walks to it and sweeps to be seen.
constexpr int32_t kCrowdI = 59;
constexpr int32_t kCrowdFirstJ = 64;
constexpr int32_t kCrowdLastJ = 75;

void LeaveACrowdsLitter(VAvazadOvurUrovi& game) {
  for (int32_t j = kCrowdFirstJ; j <= kCrowdLastJ; ++j) game.terrain->DropLitterInCell(kCrowdI, j);
}

bool CrowdsLitterLies(const VAvazadOvurUrovi& game) {
  for (int32_t j = kCrowdFirstJ; j <= kCrowdLastJ; ++j) {
    if (game.terrain->IsCellLittered(kCrowdI, j)) return true;
  }
  return false;
}

std::string ClockOf(const VAvazadOvurUrovi& game) {
  char text[32];
  std::snprintf(text, sizeof text, "day %d %02d:%02d", game.gameDate.day, game.gameHour, game.gameMinute);
  return text;
}

int32_t ClockMinutes(const VAvazadOvurUrovi& game) { return game.gameHour * kMinutesPerHour + game.gameMinute; }

// What the park did over a stretch of its play, counted a frame at a time.
struct Figures {
  std::map<int32_t, int> cellsWalked;  // by staff id
  int repairs = 0;
  int sweeps = 0;
  int plantings = 0;
  int waterings = 0;
  int eventsSolved = 0;
  int64_t rideRuns = 0;
  int visitorsIn = 0;
  int64_t takings = 0;

  std::string Describe() const {
    std::string cells;
    for (const auto& [id, count] : cellsWalked) cells += " " + std::to_string(id) + ":" + std::to_string(count);
    char text[256];
    std::snprintf(text, sizeof text,
                  "cells walked {%s }, repairs %d, sweeps %d, plantings %d, waterings %d, events solved %d, "
                  "ride runs %lld, visitors in %d, takings %lld",
                  cells.c_str(), repairs, sweeps, plantings, waterings, eventsSolved, static_cast<long long>(rideRuns),
                  visitorsIn, static_cast<long long>(takings));
    return text;
  }
};

bool IsIncome(int32_t kind) {
  return kind == ledger::kTicket || kind == ledger::kRestaurantMeal || kind == ledger::kKioskFood ||
         kind == ledger::kShopProduct;
}

// Counts the figures of the park it watches, from the frame it starts on:
// what each frame changed against the one before.
class Tally {
 public:
  explicit Tally(const VAvazadOvurUrovi& game) : m_game(game) { Reset(); }

  // From now on: what the park holds now is the base.
  void Reset() {
    figures = Figures{};
    m_staff.clear();
    for (const PlacementRecord& record : m_game.placedCharacters) {
      if (const REraduzizVisitor* member = Character(record.id)) m_staff[record.id] = Seen(*member);
      figures.cellsWalked[record.id] = 0;
    }
    m_objects.clear();
    for (const CAttraction* object : m_game.placedObjects.Objects()) m_objects[object] = {object->condition, object->runsDone};
    m_ledgerSeen = m_game.ledgerRecords ? size_t(m_game.ledgerRecords->Count()) : 0;
    m_events = EventsWithOwners();
  }

  void Watch() {
    for (auto& [id, seen] : m_staff) {
      const REraduzizVisitor* member = Character(id);
      if (!member) continue;
      const StaffSeen now = Seen(*member);
      if (now.i != seen.i || now.j != seen.j) ++figures.cellsWalked[id];
      if (now.state != seen.state) {
        figures.sweeps += now.state == kStateSweeping && member->GetKind() == REraduzizVisitor::kCleaner;
        figures.plantings += now.state == kStatePlanting;
        figures.waterings += now.state == kStateWatering;
      }
      seen = now;
    }
    for (const CAttraction* object : m_game.placedObjects.Objects()) {
      const auto found = m_objects.find(object);
      const ObjectSeen now{object->condition, object->runsDone};
      if (found != m_objects.end()) {
        const bool ride = object->state == kObjectKindAttraction;
        figures.repairs += ride && now.condition == kAsNew && found->second.condition < kAsNew;
        if (now.runs > found->second.runs) figures.rideRuns += now.runs - found->second.runs;
      }
      m_objects[object] = now;
    }
    if (m_game.ledgerRecords) {
      const auto& records = m_game.ledgerRecords->Records();
      for (size_t n = m_ledgerSeen; n < records.size(); ++n) {
        figures.visitorsIn += records[n].kind == ledger::kTicket;
        if (IsIncome(records[n].kind)) figures.takings += records[n].amount;
      }
      m_ledgerSeen = records.size();
    }
    const std::set<const ParkEvent*> events = EventsWithOwners();
    for (const ParkEvent* event : m_events) figures.eventsSolved += events.count(event) == 0;
    m_events = events;
  }

  Figures figures;

 private:
  struct StaffSeen {
    int32_t i, j, state;
  };
  struct ObjectSeen {
    int32_t condition;
    uint32_t runs;
  };

  const REraduzizVisitor* Character(int32_t id) const {
    const CPorvikAiClass* manager = m_game.GetAiManager();
    return manager ? manager->FindCharacterById(id) : nullptr;
  }
  StaffSeen Seen(const REraduzizVisitor& member) const {
    StaffSeen seen{0, 0, member.GetActivityState()};
    m_game.WorldToCell(member.GetPosition(), &seen.i, &seen.j);
    return seen;
  }
  // The events open or on their way to be solved: a park event with an
  // owner whose run is over.
  std::set<const ParkEvent*> EventsWithOwners() const {
    std::set<const ParkEvent*> events;
    if (!m_game.parkEvents) return events;
    const std::vector<ParkEvent*> running = m_game.parkEvents->GetRunningEvents();
    for (const auto& event : m_game.parkEvents->GetEvents()) {
      const bool runs = std::find(running.begin(), running.end(), event.get()) != running.end();
      if (event->owner && !runs) events.insert(event.get());
    }
    return events;
  }

  const VAvazadOvurUrovi& m_game;
  std::map<int32_t, StaffSeen> m_staff;
  std::map<const CAttraction*, ObjectSeen> m_objects;
  size_t m_ledgerSeen = 0;
  std::set<const ParkEvent*> m_events;
};

class LoadedParkPlay : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(park.Error(), ""); }

  std::unique_ptr<GameSession> Start() {
    std::unique_ptr<GameSession> session = e2e::StartHeadless(park);
    EXPECT_TRUE(session->Started());
    if (session->Started()) session->frameMs = kAimFrameMs;
    return session;
  }

  static REraduzizVisitor* Character(GameSession& session, int32_t id) {
    return session.game->GetAiManager()->FindCharacterById(id);
  }

  // The player's clicks, one a step of the game's input script.
  static void Clicks(GameSession& session, const std::vector<int32_t>& buttons) {
    std::string lines;
    for (int32_t button : buttons) lines += "click " + std::to_string(button) + "\n";
    const fs::path script = fs::path(plat::CurrentDirectory()) / "loaded_park.txt";
    ASSERT_EQ(session.PlayScript(script.string(), lines, kStepFrames), "") << "the script did not finish";
    // The commands the last click posted are carried out.
    for (int n = 0; n < kCommandFrames; ++n) session.Frame(kAimFrameMs);
  }

  static void SetFastSpeed(GameSession& session) {
    ASSERT_NO_FATAL_FAILURE(Clicks(session, {kSpeedButton, kFastSpeedButton, kSpeedButton}));
    ASSERT_EQ(session.game->gameSpeed, kFastSpeed);
  }

  // A free game with the staff window's entries hired, at the fast speed.
  static void BeginAndHire(GameSession& session, std::initializer_list<int> entries) {
    ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(session));
    std::vector<int32_t> steps = {kNewGameButton, kFreePlayButton, kNoticeCloseButton, kManagementButton};
    for (int entry : entries) steps.push_back(REraduzizStaffScreen::kPlusIds[size_t(entry)]);
    steps.insert(steps.end(), {REraduzizStaffScreen::kCommitId, REraduzizSummaryScreen::kCloseId});
    ASSERT_NO_FATAL_FAILURE(Clicks(session, steps));
    ASSERT_NO_FATAL_FAILURE(SetFastSpeed(session));
  }

  // Saved from the pause menu, and the game goes on; the saved scene file.
  // What the game holds at the save is seen once the pause menu halted it.
  static fs::path Save(GameSession& session, const std::function<void()>& seeWhatIsSaved = nullptr) {
    VAvazadOvurUrovi& game = *session.game;
    const size_t listed = game.savedGames.size();
    Clicks(session, {kMenuButton, kPauseButton, kPauseLoadSaveButton});
    if (seeWhatIsSaved) seeWhatIsSaved();
    Clicks(session, {kSaveButton});
    EXPECT_EQ(game.savedGames.size(), listed + 1);
    if (game.savedGames.size() != listed + 1) return {};
    const fs::path saved = plat::ResolvePath(game.savedGames.back().Std());
    Clicks(session, {kSaveLoadBackButton, kResumeButton});
    return saved;
  }

  // The save/load page's list scrolled to the saved game, and the game
  // loaded; from the main menu of a game that has just started, or from
  // the pause menu of one that runs.
  static void Load(GameSession& session, const fs::path& saved, bool fromMainMenu) {
    VAvazadOvurUrovi& game = *session.game;
    if (fromMainMenu) {
      ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(session));
      ASSERT_NO_FATAL_FAILURE(Clicks(session, {kLoadSaveButton}));
    } else {
      ASSERT_NO_FATAL_FAILURE(Clicks(session, {kMenuButton, kPauseButton, kPauseLoadSaveButton}));
    }
    const auto row = std::find_if(game.savedGames.begin(), game.savedGames.end(), [&](const EngineString& path) {
      return plat::ResolvePath(path.Std()) == saved;
    });
    ASSERT_NE(row, game.savedGames.end()) << saved;
    const auto index = int32_t(row - game.savedGames.begin());
    std::vector<int32_t> steps;
    for (int32_t shown = std::max(game.saveListFirstRow, 0); shown < index - int32_t(kSavedGameRows.size()) + 1;
         ++shown) {
      steps.push_back(kScrollDownButton);
    }
    ASSERT_NO_FATAL_FAILURE(Clicks(session, steps));
    const int32_t first = std::max(game.saveListFirstRow, 0);
    ASSERT_GE(index, first);
    ASSERT_NO_FATAL_FAILURE(Clicks(session, {kSavedGameRows[size_t(index - first)], kLoadButton}));
    ASSERT_FALSE(session.Shown(kSaveLoadPage));
    ASSERT_EQ(game.playMode, 1);
    ASSERT_NO_FATAL_FAILURE(SetFastSpeed(session));
  }

  // The park plays on in the player's frames until the test holds, each
  // frame's park watched; a park event's pop-up the player closes as it
  // comes. False when the frames ran out.
  static bool PlayUntil(GameSession& session, const std::function<bool()>& done,
                        const std::function<void()>& watch = nullptr) {
    const auto inTheWay = [&]() -> const WindowInTheWay* {
      for (const WindowInTheWay& window : kWindowsInTheWay) {
        if (session.Shown(window.page) && session.Shown(window.close)) return &window;
      }
      return nullptr;
    };
    for (int frames = 0; frames < kDayFrames;) {
      const int before = session.framesRun;
      const bool held = session.RunUntil(
          [&] {
            if (watch) watch();
            return done() || inTheWay();
          },
          kDayFrames - frames, kPlayFrameMs);
      frames += session.framesRun - before;
      if (!held) return false;
      const WindowInTheWay* window = inTheWay();
      if (!window) return true;
      Clicks(session, {window->close});
      if (::testing::Test::HasFatalFailure()) return false;
    }
    return false;
  }

  // The ride put on the repair list as the player puts it, and the finance
  // overview closed again.
  static void PutOnTheRepairList(GameSession& session, const CAttraction& ride) {
    ASSERT_NO_FATAL_FAILURE(e2e::PutOnTheRepairList(session, ride));
    if (session.Shown(REraduzizSummaryScreen::kCloseId)) {
      ASSERT_NO_FATAL_FAILURE(Clicks(session, {REraduzizSummaryScreen::kCloseId}));
    }
  }

  e2e::ParkCopy park;
};

// --- Staff caught at a save in each of their walks and their work ----------

// The first hired of each kind, and the second.
constexpr int32_t kStaffIds[] = {1000, 1001, 2000, 2001, 3000, 3001};
// The states are caught within the first park days' working hours, early
// enough that a ride put on the repair list after the load is repaired
// before the rides shut.
constexpr int32_t kLastCatchHour = 14;
constexpr int kCatchDays = 3;

struct Caught {
  fs::path saved;
  std::string clock;
  std::vector<std::string> staff;  // what each was doing, for the report
};

// Where a character was when the game loaded, and what it was doing.
struct AtLoad {
  plat::Vec3 position;
  std::string what;
  int32_t minutesToMove = -1;
};

// A rider aboard a train out on its lap moves with the train, its figure
// out of sight.
bool CarriedOnALap(const REraduzizVisitor& character) {
  const CAttraction* ride = character.GetTargetAttraction();
  return character.GetActivityMode() == kStayingMode && ride && ride->IsLapUnderWay();
}

std::string WhatCharacterDoes(const REraduzizVisitor& character) {
  const int32_t kind = character.GetKind();
  const int32_t state = character.GetActivityState();
  if (character.IsStaff()) {
    const StaffState* entry = FindStaffState(kind, state);
    return entry ? entry->what : "staff in state " + std::to_string(state);
  }
  if (character.IsNonVisitor()) return "mascot";
  if (character.IsInRide() || character.GetActivityMode() == kStayingMode) return "visitor aboard or in a shop";
  if (character.GetActivityMode() == kWalkingMode) return "visitor walking";
  return "visitor standing or queuing";
}

TEST_F(LoadedParkPlay, StaffCaughtInEachWalkAndWorkMoveAgainAfterTheLoadAndRepairARideThatDay) {
  std::unique_ptr<GameSession> first = Start();
  ASSERT_TRUE(first->Started());
  GameSession& session = *first;
  VAvazadOvurUrovi& game = *session.game;
  ASSERT_NO_FATAL_FAILURE(BeginAndHire(session, {REraduzizStaffScreen::kCleaners, REraduzizStaffScreen::kCleaners,
                                                 REraduzizStaffScreen::kGardeners, REraduzizStaffScreen::kGardeners,
                                                 REraduzizStaffScreen::kEngineers, REraduzizStaffScreen::kEngineers}));
  for (int32_t id : kStaffIds) ASSERT_NE(Character(session, id), nullptr) << id;
  CAttraction* carousel = game.FindObjectByName(kCarousel);
  ASSERT_NE(carousel, nullptr);

  // The park plays; a staff member in a state no save has caught yet is
  // saved at once. The engineers get a worn ride to repair whenever none
  // waits and none is under repair, and the cleaners a crowd's litter
  // whenever theirs is swept.
  std::set<const StaffState*> caught;
  std::vector<Caught> saves;
  const auto uncaught = [&] {
    for (int32_t id : kStaffIds) {
      const REraduzizVisitor* member = Character(session, id);
      const StaffState* entry = member ? FindStaffState(member->GetKind(), member->GetActivityState()) : nullptr;
      if (entry && caught.count(entry) == 0) return true;
    }
    return false;
  };
  const auto engineersIdle = [&] {
    for (int32_t id : {3000, 3001}) {
      const int32_t state = Character(session, id)->GetActivityState();
      if (state == kStateRound || state == kStateRepairing) return false;
    }
    return game.GetAiManager()->GetRepairList().empty();
  };
  const int32_t firstDay = game.gameDate.day;
  const auto catchHours = [&] { return game.gameHour >= kOpeningHour && game.gameHour < kLastCatchHour; };
  while (caught.size() < std::size(kStaffStates) && game.gameDate.day < firstDay + kCatchDays) {
    ASSERT_TRUE(PlayUntil(session, [&] {
      return game.gameDate.day >= firstDay + kCatchDays ||
             (catchHours() && (uncaught() || engineersIdle() || !CrowdsLitterLies(game)));
    })) << ClockOf(game);
    if (game.gameDate.day >= firstDay + kCatchDays) break;
    if (!uncaught()) {
      if (!CrowdsLitterLies(game)) LeaveACrowdsLitter(game);
      if (engineersIdle()) {
        carousel->condition = kWorn;
        ASSERT_NO_FATAL_FAILURE(PutOnTheRepairList(session, *carousel));
      }
      continue;
    }
    Caught save;
    save.saved = Save(session, [&] {
      save.clock = ClockOf(game);
      for (int32_t id : kStaffIds) {
        const REraduzizVisitor* member = Character(session, id);
        const StaffState* entry = FindStaffState(member->GetKind(), member->GetActivityState());
        if (entry) caught.insert(entry);
        save.staff.push_back(std::to_string(id) + " " + WhatCharacterDoes(*member));
      }
    });
    ASSERT_FALSE(save.saved.empty());
    std::printf("[ caught ] %s: %zu of %zu states\n", save.clock.c_str(), caught.size(), std::size(kStaffStates));
    saves.push_back(save);
  }
  for (const StaffState& entry : kStaffStates) EXPECT_EQ(caught.count(&entry), 1u) << "never caught: " << entry.what;
  first.reset();

  // The game started again: the first save from its main menu, the others
  // from its pause menu into the running game.
  std::unique_ptr<GameSession> second = Start();
  ASSERT_TRUE(second->Started());
  GameSession& again = *second;
  VAvazadOvurUrovi& loaded = *again.game;
  for (size_t n = 0; n < saves.size(); ++n) {
    const Caught& save = saves[n];
    SCOPED_TRACE("the save made at " + save.clock);
    ASSERT_NO_FATAL_FAILURE(Load(again, save.saved, n == 0));
    CPorvikAiClass& manager = *loaded.GetAiManager();
    std::map<int32_t, AtLoad> atLoad;
    std::vector<int32_t> ids = manager.GetLiveIds();
    for (const PlacementRecord& record : loaded.placedCharacters) ids.push_back(record.id);
    for (int32_t id : ids) {
      if (const REraduzizVisitor* character = manager.FindCharacterById(id)) {
        atLoad[id] = {character->GetPosition(), WhatCharacterDoes(*character)};
      }
    }
    const int32_t loadedAt = ClockMinutes(loaded);
    const auto watch = [&] {
      for (auto& [id, at] : atLoad) {
        if (at.minutesToMove >= 0) continue;
        const REraduzizVisitor* character = manager.FindCharacterById(id);
        const bool gone = !character || character->IsFinished();
        const plat::Vec3 delta = gone ? plat::Vec3{} : character->GetPosition() - at.position;
        if (gone || std::hypot(delta.x, delta.z) > kMoved || CarriedOnALap(*character)) {
          at.minutesToMove = ClockMinutes(loaded) - loadedAt;
        }
      }
    };
    const auto allMoved = [&] {
      return std::all_of(atLoad.begin(), atLoad.end(), [](const auto& entry) { return entry.second.minutesToMove >= 0; });
    };
    PlayUntil(again, [&] { return allMoved() || ClockMinutes(loaded) - loadedAt > kFewParkMinutes; }, watch);
    std::map<std::string, int32_t> longest;
    for (const auto& [id, at] : atLoad) {
      int32_t& most = longest[at.what];
      most = at.minutesToMove < 0 ? -1 : (most < 0 ? most : std::max(most, at.minutesToMove));
      EXPECT_GE(at.minutesToMove, 0) << id << " (" << at.what << ") stood still for " << kFewParkMinutes
                                     << " park minutes after the load";
    }
    std::string moved;
    for (const auto& [what, minutes] : longest) {
      moved += "\n    " + what + ": " + (minutes < 0 ? std::string("never") : std::to_string(minutes) + " min");
    }
    std::string staff;
    for (const std::string& member : save.staff) staff += "\n    " + member;
    std::printf("[ loaded ] saved at %s, loaded %s;%s\n  the longest until each moved:%s\n", save.clock.c_str(),
                n == 0 ? "from the main menu of a fresh program" : "from the pause menu", staff.c_str(), moved.c_str());

    // A ride worn after the load, put on the repair list by the player, is
    // repaired before the rides shut.
    CAttraction* ride = loaded.FindObjectByName(kCarousel);
    ASSERT_NE(ride, nullptr);
    ride->condition = kWorn;
    ASSERT_NO_FATAL_FAILURE(PutOnTheRepairList(again, *ride));
    const std::string listed = ClockOf(loaded);
    PlayUntil(again, [&] {
      return ride->condition == kAsNew || ClockMinutes(loaded) >= kClosingHour * kMinutesPerHour + kClosingMinute;
    });
    std::printf("[ loaded ]   the carousel put on the repair list at %s, %s %s\n", listed.c_str(),
                ride->condition == kAsNew ? "repaired at" : "not repaired by", ClockOf(loaded).c_str());
    EXPECT_EQ(ride->condition, kAsNew) << "the ride put on the repair list at " << listed
                                       << " was not repaired before the rides shut";
  }
}

// --- The same park day straight on, and saved and loaded ----------------

// The moments of the park's day at which it is saved, and the breakdown the
// player meets then: the ride's breakdown event starts as the ride's wear
// brings it, and the player puts the ride on the repair list, whose repair
// ends the event; and a crowd's litter. Both plays meet the same at the same
// moments, and take the same random draws from each.
struct Moment {
  const char* name;
  int32_t hour;
  int32_t minute;
  const char* ride;
  const char* breakdown;
};
constexpr Moment kMoments[] = {
    {"in the morning", 10, 30, kCarousel, "EVENT_CAROUSEL_REPAIR"},
    {"at noon", 12, 0, "Attr_MiniTrain", "EVENT_TRAIN_ENGINE"},
    {"at the closing", kClosingHour, kClosingMinute, "Attr_SwingBoat", "EVENT_SWING_BOLTS"},
    {"in the evening", kEveningHour, 0, kCarousel, "EVENT_CAROUSEL_REPAIR"},
};
constexpr unsigned kBranchSeed = 20261214;


// The day's figures agree within what the park's own randomness moves them
// by: the two plays take the same draws only until their first difference,
// and then part. Over nine seeds of the four moments, the straight and the
// loaded day differed by at most 8 % in the cells each staff member walked,
// 10 % in the visitors and the takings, 7 % in the rides' runs, 38 % in the
// sweeps of the crowds' litter (which the cleaner meets as its round comes
// by) and 42 % in the gardener's plantings and waterings (which hang on
// where free land lies along its round), and by at most 2 in the repairs
// and the events solved. A frozen staff member walks and works not at all.
struct Tolerance {
  double share;
  int64_t few;
};
constexpr Tolerance kCellsTolerance{0.15, 0};
constexpr Tolerance kVisitorsTolerance{0.15, 3};
constexpr Tolerance kRunsTolerance{0.15, 3};
constexpr Tolerance kGardenWorkTolerance{0.5, 3};
constexpr Tolerance kSmallCountTolerance{0.0, 3};
constexpr Tolerance kSweepsTolerance{0.45, 3};

bool Agree(int64_t straight, int64_t loaded, const Tolerance& tolerance) {
  const int64_t difference = std::abs(straight - loaded);
  return difference <= tolerance.few || double(difference) <= tolerance.share * double(std::max(straight, loaded));
}

// A game's clock at or past the moment on the day.
bool AtOrPast(const VAvazadOvurUrovi& game, int32_t day, const Moment& moment) {
  if (game.gameDate.day != day) return game.gameDate.day > day;
  return ClockMinutes(game) >= moment.hour * kMinutesPerHour + moment.minute;
}

class LoadedParkDay : public LoadedParkPlay {
 protected:
  // What the moment brings: the same random draws from here in both plays,
  // and its breakdown, as soon as no other event's run or pop-up holds the
  // park's events back.
  static void MeetTheMoment(GameSession& session, size_t moment) {
    VAvazadOvurUrovi& game = *session.game;
    plat::SRand(kBranchSeed + unsigned(moment));
    CAttraction* ride = game.FindObjectByName(kMoments[moment].ride);
    ASSERT_NE(ride, nullptr);
    ride->condition = kWorn;
    // A ride that an event of the park's own stops already breaks down no
    // second time.
    if (!ride->eventRunning && !ride->currentEvent) {
      ASSERT_TRUE(PlayUntil(session, [&] { return game.StartParkEvent(kMoments[moment].breakdown); }))
          << kMoments[moment].breakdown;
    }
    ASSERT_NO_FATAL_FAILURE(PutOnTheRepairList(session, *ride));
    LeaveACrowdsLitter(game);
  }
};

TEST_F(LoadedParkDay, AParkSavedAndLoadedPlaysTheDayAsItWouldHaveStraightOn) {
  std::unique_ptr<GameSession> first = Start();
  ASSERT_TRUE(first->Started());
  GameSession& session = *first;
  VAvazadOvurUrovi& game = *session.game;
  ASSERT_NO_FATAL_FAILURE(BeginAndHire(session, {REraduzizStaffScreen::kCleaners, REraduzizStaffScreen::kGardeners,
                                                 REraduzizStaffScreen::kEngineers}));

  // Straight on: the park saved at each moment of its first day plays on to
  // the same moment of the next, one tally a moment.
  const int32_t firstDay = game.gameDate.day;
  std::vector<fs::path> saves;
  std::vector<std::unique_ptr<Tally>> straight;
  const auto watchAll = [&] {
    for (const auto& tally : straight) tally->Watch();
  };
  for (size_t n = 0; n < std::size(kMoments); ++n) {
    const Moment& moment = kMoments[n];
    ASSERT_TRUE(PlayUntil(session, [&] { return AtOrPast(game, firstDay, moment); }, watchAll)) << moment.name;
    ASSERT_EQ(game.gameDate.day, firstDay) << "the day turned before " << moment.name;
    saves.push_back(Save(session));
    ASSERT_FALSE(saves.back().empty());
    straight.push_back(std::make_unique<Tally>(game));
    ASSERT_NO_FATAL_FAILURE(MeetTheMoment(session, n));
  }
  std::vector<Figures> straightDays;
  for (size_t n = 0; n < std::size(kMoments); ++n) {
    ASSERT_TRUE(PlayUntil(session, [&] { return AtOrPast(game, firstDay + 1, kMoments[n]); }, watchAll))
        << kMoments[n].name;
    straightDays.push_back(straight[n]->figures);
  }
  first.reset();

  // Saved and loaded: the game started again loads each save (the first
  // from its main menu), meets the moments that the straight play met after
  // it, and plays on to the same moment of the next day.
  std::unique_ptr<GameSession> second = Start();
  ASSERT_TRUE(second->Started());
  GameSession& again = *second;
  VAvazadOvurUrovi& loaded = *again.game;
  for (size_t n = 0; n < std::size(kMoments); ++n) {
    const Moment& moment = kMoments[n];
    SCOPED_TRACE(std::string("saved ") + moment.name);
    ASSERT_NO_FATAL_FAILURE(Load(again, saves[n], n == 0));
    const int32_t day = loaded.gameDate.day;
    Tally tally(loaded);
    const auto watch = [&] { tally.Watch(); };
    ASSERT_NO_FATAL_FAILURE(MeetTheMoment(again, n));
    for (size_t later = n + 1; later < std::size(kMoments); ++later) {
      ASSERT_TRUE(PlayUntil(again, [&] { return AtOrPast(loaded, day, kMoments[later]); }, watch));
      ASSERT_NO_FATAL_FAILURE(MeetTheMoment(again, later));
    }
    ASSERT_TRUE(PlayUntil(again, [&] { return AtOrPast(loaded, day + 1, moment); }, watch));
    const Figures& a = straightDays[n];
    const Figures& b = tally.figures;
    std::printf("[ day on ] saved %s\n  straight on:       %s\n  saved and loaded:  %s\n", moment.name,
                a.Describe().c_str(), b.Describe().c_str());
    for (const auto& [id, cells] : a.cellsWalked) {
      const auto found = b.cellsWalked.find(id);
      const int loadedCells = found == b.cellsWalked.end() ? 0 : found->second;
      EXPECT_TRUE(Agree(cells, loadedCells, kCellsTolerance)) << "cells walked by staff member " << id;
    }
    EXPECT_TRUE(Agree(a.repairs, b.repairs, kSmallCountTolerance)) << "repairs";
    EXPECT_TRUE(Agree(a.sweeps, b.sweeps, kSweepsTolerance)) << "sweeps";
    EXPECT_TRUE(Agree(a.plantings + a.waterings, b.plantings + b.waterings, kGardenWorkTolerance))
        << "plantings and waterings";
    EXPECT_TRUE(Agree(a.eventsSolved, b.eventsSolved, kSmallCountTolerance)) << "events solved";
    EXPECT_TRUE(Agree(a.rideRuns, b.rideRuns, kRunsTolerance)) << "rides' runs";
    EXPECT_TRUE(Agree(a.visitorsIn, b.visitorsIn, kVisitorsTolerance)) << "visitors in";
    EXPECT_TRUE(Agree(a.takings, b.takings, kVisitorsTolerance)) << "takings";
  }
}

}  // namespace
