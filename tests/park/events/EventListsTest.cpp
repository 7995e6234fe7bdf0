// The event lists: every open event in the status panel's list, each
// solver's events in its own list, rows renumbered after a removal, and a
// reset that leaves nothing open or running.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/CGuiGrid.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "tests/gui/kit/GuiTestKit.h"

namespace {

using namespace gui_ids;


class EventListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CGuiElement* page = kit.Add(nullptr, 1, 0, 0, 800, 600);
    status = kit.Add<CGuiGrid>(page, kEventList, 0, 0, 200, 200, 0, 1);
    status->SetDimensions(1, 5);
    for (int32_t id : {kFizzwickList, kFizzledaList, kCleanerList, kGardenerList, kRepairList}) {
      CGuiGrid* grid = kit.Add<CGuiGrid>(page, id, 0, 0, 200, 200, 0, 2);
      grid->SetDimensions(2, 5);
      grid->AddCell(0, -1, "stale", 0, "");
    }
    manager = std::make_unique<REraduzizEventClass>();
  }

  ParkEvent& Open(const char* name, const char* solution, int32_t twinkle = 0) {
    auto event = std::make_unique<ParkEvent>();
    event->shortName = name;
    event->eventText = (std::string("text of ") + name).c_str();
    event->solution = solution;
    event->twinkleForSolution = twinkle;
    manager->openEvents.push_back(event.get());
    events.push_back(std::move(event));
    return *events.back();
  }
  CGuiGrid* Grid(int32_t id) { return dynamic_cast<CGuiGrid*>(kit.Gui().FindElement(id)); }
  // The list's rows as "name=value|second=value".
  std::vector<std::string> Rows(int32_t id) {
    CGuiGrid* grid = Grid(id);
    std::vector<std::string> rows;
    for (int32_t n = 0; GridCell* cell = grid->FindCell(0, n); ++n) {
      std::string row = cell->text.Std() + "=" + std::to_string(cell->data);
      if (GridCell* second = grid->FindCell(1, n)) row += "|" + second->text.Std() + "=" + std::to_string(second->data);
      rows.push_back(row);
    }
    EXPECT_EQ(grid->GetTotalRows(), static_cast<int32_t>(rows.size())) << id;
    EXPECT_EQ(grid->GetSelectedRow(), rows.empty() ? -1 : 0) << id;
    return rows;
  }

  guitest::GuiTestKit kit;
  CGuiGrid* status = nullptr;
  std::unique_ptr<REraduzizEventClass> manager;
  std::vector<std::unique_ptr<ParkEvent>> events;
};

using RowList = std::vector<std::string>;

TEST_F(EventListsTest, TheConstructorEmptiesTheListsAndNoEventsShowNoRows) {
  EXPECT_EQ(Grid(kFizzwickList)->GetCellCount(), 0);
  manager->FillEventLists();
  for (int32_t id : {kEventList, kFizzwickList, kFizzledaList, kCleanerList, kGardenerList, kRepairList}) EXPECT_TRUE(Rows(id).empty());
}

TEST_F(EventListsTest, EachSolverSeesItsOwnEvents) {
  Open("bird", "FIZZWICK", 0);
  Open("engine", "ENGI");
  Open("smoke", "engineer");
  Open("bins", "CLEANER");
  Open("tree", "GARDENER");
  Open("giant", "FIZZLEDA", 30);
  Open("carousel", "REPAIR");
  manager->FillEventLists();
  EXPECT_EQ(Rows(kEventList), (RowList{"bird=0", "engine=1", "smoke=2", "bins=3", "tree=4", "giant=5", "carousel=6"}));
  const RowList mascots = {"bird=0|0=0", "giant=5|30=30"};
  EXPECT_EQ(Rows(kFizzwickList), mascots);
  EXPECT_EQ(Rows(kFizzledaList), mascots);
  EXPECT_EQ(Rows(kRepairList), (RowList{"engine=1|-=0", "carousel=6|-=0"}));
  EXPECT_EQ(Rows(kCleanerList), (RowList{"bins=3|-=0"}));
  EXPECT_EQ(Rows(kGardenerList), (RowList{"tree=4|-=0"}));
  EXPECT_EQ(manager->GetEventTextAt(3), "text of bins");
  EXPECT_EQ(manager->GetEventTextAt(7), "");
  EXPECT_EQ(manager->GetEventTextAt(-1), "");

  // A removal renumbers the later rows.
  manager->openEvents.erase(manager->openEvents.begin() + 1);
  manager->FillEventLists();
  EXPECT_EQ(Rows(kRepairList), (RowList{"carousel=5|-=0"}));
  EXPECT_EQ(Rows(kCleanerList), (RowList{"bins=2|-=0"}));
}

TEST_F(EventListsTest, ResetAllCancelsRunsAndLeavesNothingOpen) {
  CAttraction shown, held;
  ParkEvent& open = Open("bins", "CLEANER");
  open.owner = &shown;
  open.assigned = 1;
  shown.eventRunning = 1;
  auto running = std::make_unique<ParkEvent>();
  running->SetCallback(&REraduzizEventClass::EventPopupCallback, manager.get());
  held.eventRunning = 1;
  manager->StartEvent(*running, held);
  ASSERT_EQ(manager->GetRunningEvents().size(), 1u);
  EXPECT_EQ(manager->eventBusy, 1);
  manager->FillEventLists();

  manager->ResetAll();
  EXPECT_TRUE(manager->openEvents.empty());
  EXPECT_TRUE(manager->GetRunningEvents().empty());
  EXPECT_EQ(manager->eventBusy, 0);
  for (const ParkEvent* event : {static_cast<const ParkEvent*>(&open), static_cast<const ParkEvent*>(running.get())}) {
    EXPECT_EQ(event->owner, nullptr);
    EXPECT_EQ(event->assigned, 0);
  }
  EXPECT_EQ(shown.eventRunning, 0);
  EXPECT_EQ(held.eventRunning, 0);
  EXPECT_TRUE(Rows(kEventList).empty());
  EXPECT_TRUE(Rows(kCleanerList).empty());

  // The cancelled run's late end opens nothing.
  running->callback(running->callbackContext, running.get());
  EXPECT_TRUE(manager->openEvents.empty());
}

// A ride repaired from the repair list ends the events on it that ask for
// an engineer, under each name of the repairers: they leave the lists and
// let go of the ride, which runs again; its other events and the other
// rides' stay.
TEST_F(EventListsTest, ARepairEndsTheEventsOnTheRideThatAskForAnEngineer) {
  CAttraction ride, other;
  ride.isClosed = 1;
  const auto on = [&](ParkEvent& event, CAttraction& object) {
    event.owner = &object;
    event.animStopNeeded = ParkEvent::kStopOwnerRun;
    object.eventRunning = 1;
    object.currentEvent = &event;
  };
  ParkEvent& broken = Open("carousel", "REPAIR");
  on(broken, ride);
  ParkEvent& engine = Open("engine", "ENGI");
  on(engine, ride);
  ParkEvent& bird = Open("bird", "FIZZWICK");
  bird.owner = &ride;
  ParkEvent& elsewhere = Open("bolts", "ENGINEER");
  on(elsewhere, other);
  manager->FillEventLists();
  EXPECT_TRUE(manager->HasRepairEventOn(ride));

  manager->SolveRepairEventsOn(ride);
  EXPECT_FALSE(manager->HasRepairEventOn(ride));
  EXPECT_EQ(manager->openEvents, (std::vector<ParkEvent*>{&bird, &elsewhere}));
  for (const ParkEvent* event : {&broken, &engine}) {
    EXPECT_EQ(event->owner, nullptr);
    EXPECT_EQ(event->assigned, 0);
  }
  EXPECT_EQ(ride.eventRunning, 0);
  EXPECT_EQ(ride.isClosed, 0) << "the ride runs again";
  EXPECT_EQ(bird.owner, &ride);
  EXPECT_EQ(elsewhere.owner, &other);
  EXPECT_EQ(Rows(kEventList), (RowList{"bird=0", "bolts=1"}));
  EXPECT_EQ(Rows(kRepairList), (RowList{"bolts=1|-=0"}));
}

// A solver that gives its job up (sent home, sent elsewhere, no way there)
// gives the event back: a taken one waits in the lists again, once, for
// another solver. A breakdown that a repair from the repair list ended
// while its solver was on the way stays ended: listed, it would have the
// player pay for a solver with nothing to repair; and once the ride breaks
// down again, the new breakdown opens when its own run ends, not before.
TEST_F(EventListsTest, AJobGivenBackIsListedOnceUnlessItsEventEnded) {
  CAttraction carousel, train;
  ParkEvent& bins = Open("bins", "CLEANER");
  bins.owner = &train;
  ParkEvent& broken = Open("carousel", "REPAIR", 5);
  ParkEvent& engine = Open("engine", "ENGI", 5);
  broken.owner = &carousel;
  engine.owner = &train;
  // Both breakdowns were sent a solver: taken, off the lists.
  for (ParkEvent* taken : {&broken, &engine}) {
    taken->assigned = 1;
    std::erase(manager->openEvents, taken);
  }
  manager->FillEventLists();
  // The repair from the repair list ends the carousel's, as it ends every
  // event wherever it is: reset.
  broken.Reset();

  for (ParkEvent* given : {&broken, &engine, &engine}) manager->GiveBackEvent(*given);
  EXPECT_EQ(manager->openEvents, (std::vector<ParkEvent*>{&bins, &engine}));
  EXPECT_EQ(broken.owner, nullptr);
  EXPECT_EQ(broken.assigned, 0);
  EXPECT_EQ(engine.assigned, 0);
  EXPECT_EQ(engine.owner, &train);
  EXPECT_EQ(Rows(kEventList), (RowList{"bins=0", "engine=1"}));
  EXPECT_EQ(Rows(kRepairList), (RowList{"engine=1|-=0"}));

  // The carousel breaks down again: its event runs, taken by nobody.
  broken.owner = &carousel;
  manager->GiveBackEvent(broken);
  EXPECT_EQ(manager->openEvents, (std::vector<ParkEvent*>{&bins, &engine}));
}

}  // namespace
