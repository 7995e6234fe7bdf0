// An engineer sent to a ride's breakdown from anywhere in the started park,
// in the running game: for each ride with an event that asks for an
// engineer, and engineers standing on footpaths all over the park, the
// engineer walks the way the path finder lays along the footpaths and the
// ride runs again, as new, within about the time of that walk. A send of a
// staff member busy with other work leaves every other event as it was,
// and an event that a repair from the repair list ended meanwhile is not
// listed again by the solver that gives it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "park/events/EventRules.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "platform/os/Clock.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizRepairEventScreen.h"
#include "screens/REraduzizStaffScreen.h"
#include "tests/app/HeadlessGameFixture.h"
#include "tests/app/PathWalk.h"
#include "world/CHeightMapHandlerClass.h"

namespace {

using namespace gui_ids;
using namespace headlessgame;

constexpr int32_t kEngineerId = 3000;
constexpr int32_t kSecondEngineerId = 3001;
constexpr int32_t kCleanerId = 1000;
constexpr int32_t kGardenerId = 2000;
constexpr int32_t kHireEngineerButton = REraduzizStaffScreen::kPlusIds[REraduzizStaffScreen::kEngineers];
// The modes the staff's work is done in.
constexpr int32_t kWalkingMode = 1;
constexpr int32_t kWorkingMode = 2;
// The wear at which the rides' breakdowns come, and a ride as new.
constexpr int32_t kBrokenDown = 40;
constexpr int32_t kAsNew = 100;
// The longest frame the game takes, as a slow machine draws it; a frame of
// the fast game is this many game minutes.
constexpr float kSlowFrameSeconds = 0.25f;
constexpr uint32_t kSlowFrameMs = 250;
constexpr double kFrameMinutes = kSlowFrameSeconds * kFastSpeed;
// The repair takes the walk, a little more where the engineer stops for the
// steam train, and the work.
constexpr double kWalkShare = 1.2;
constexpr double kWorkMinutes = 15.0;
constexpr int kPopupFrames = 100;
// More news than the game shows at once.
constexpr int kMostMessages = 10;

// Footpath cells spread over the park: the avenue's ends and middle, the
// east footpath, the footpath by the juggler stage and the lake's.
constexpr struct { int32_t i, j; } kSpots[] = {{59, 57}, {59, 85}, {86, 75}, {48, 93}, {76, 93}, {82, 60}, {45, 60}};

class BreakdownRepairTest : public StartedParkFixture {
 protected:
  BreakdownRepairTest() : StartedParkFixture(kWidth, kHeight, kSeed) {}

  // A frame of the fast game; the park's own events are held back, so that
  // the breakdowns sent to are the only ones.
  void Frame() {
    clock.AdvanceMs(kSlowFrameMs);
    game->parkEvents->eventStamp = game->PlayedMs();
    game->UpdateFrame(kSlowFrameSeconds);
    game->Frame(kSlowFrameSeconds);
    game->RunQueuedGuiCommands();
    game->RemoveDoneGuiCommands();
  }
  // The player reads and closes the news the game has shown (the first
  // visitors' notice): while it is open, the clicks are the message's.
  void CloseMessages() {
    const auto shown = [&] { return game->messageWindowOpen != 0; };
    for (int n = 0; n < kMostMessages && shown(); ++n) Click(REraduzizMessageWindow::kCloseKind0);
    ASSERT_FALSE(shown()) << "the news never closed";
  }
  void Click(int32_t control) {
    game->PostCommand(control, -1, kCmdClick, 0, 0);
    Frame();
  }
  // A free game at the fast speed.
  void StartFreeGame() {
    game->StartNewGame(false);
    game->playMode = 1;
    game->simulationHalted = 0;
    game->gameSpeed = kFastSpeed;
  }
  // The staff window's plus buttons, once for each member, and its commit.
  void Hire(std::initializer_list<REraduzizStaffScreen::Entry> members) {
    Click(kManagementButton);
    for (REraduzizStaffScreen::Entry entry : members) Click(REraduzizStaffScreen::kPlusIds[entry]);
    Click(REraduzizStaffScreen::kCommitId);
  }
  REraduzizVisitor& Character(int32_t id) {
    REraduzizVisitor* character = game->GetAiManager()->FindCharacterById(id);
    EXPECT_NE(character, nullptr) << id;
    return *character;
  }
  // The event of the name on the first placed object that has it, open on
  // it at once as a saved game opens it again.
  ParkEvent* Open(const char* id) {
    for (CAttraction* object : game->placedObjects.Objects()) {
      for (ParkEvent* event : object->events) {
        if (event && event->id == id && game->parkEvents->ReopenEvent(*event, *object)) return event;
      }
    }
    ADD_FAILURE() << id << " did not open";
    return nullptr;
  }
  int32_t OpenIndexOf(const ParkEvent* event) const {
    const std::vector<ParkEvent*>& open = game->parkEvents->openEvents;
    const auto at = std::find(open.begin(), open.end(), event);
    return at == open.end() ? -1 : int32_t(at - open.begin());
  }
  bool IsListed(const ParkEvent* event) const { return OpenIndexOf(event) >= 0; }
};

TEST_F(BreakdownRepairTest, AnEngineerSentFromAnywhereWalksTheFootpathsAndTheRideRunsAgainInItsWalksTime) {
  StartFreeGame();
  Hire({REraduzizStaffScreen::kEngineers});
  REraduzizVisitor* engineer = game->GetAiManager()->FindCharacterById(kEngineerId);
  ASSERT_NE(engineer, nullptr);
  // Every ride whose events ask for an engineer.
  int rides = 0;
  for (CAttraction* ride : game->placedObjects.Objects()) {
    ParkEvent* breakdown = nullptr;
    for (ParkEvent* event : ride->events) {
      if (event && IsRepairSolution(event->solution)) breakdown = event;
    }
    if (!breakdown) continue;
    ++rides;
    for (const auto& spot : kSpots) {
      SCOPED_TRACE(std::string(ride->id.CStr()) + " from cell " + std::to_string(spot.i) + "," +
                   std::to_string(spot.j));
      plat::Vec3 at;
      ASSERT_TRUE(game->terrain->GetCellPosition(spot.i, spot.j, at));
      engineer->SetPosition(at);
      engineer->SetTargetPosition(at.x, at.y, at.z);
      engineer->SetActivityState(0, REraduzizVisitor::kStateStart);
      ride->condition = kBrokenDown;
      ASSERT_TRUE(game->StartParkEvent(breakdown->id));
      for (int n = 0; n < kPopupFrames && game->parkEvents->openEvents.empty(); ++n) Frame();
      ASSERT_EQ(game->parkEvents->openEvents.size(), 1u) << "the breakdown did not open";
      ASSERT_NO_FATAL_FAILURE(CloseMessages());
      Click(REraduzizEventClass::kPopupCloseButton);
      ASSERT_EQ(game->parkEvents->eventBusy, 0)
          << "the pop-up stayed " << int(game->messageWindowOpen) << " popup shown "
          << game->FindElement(REraduzizEventClass::kPopupPage)->IsVisible();
      game->repairEventScreen->pickedCharacter = kEngineerId;
      ASSERT_TRUE(game->repairEventScreen->DispatchStaff(0, REraduzizRepairEventScreen::kPickedRepairer));
      ASSERT_EQ(engineer->GetJobEvent(), breakdown);
      const double walk = pathwalk::WalkMinutes(*game, *engineer);
      const double most = kWalkShare * walk + kWorkMinutes;
      double played = 0;
      for (; played < most && (ride->eventRunning != 0 || ride->isClosed != 0); played += kFrameMinutes) Frame();
      std::printf("%s from (%.0f, %.0f): ran again %.0f game minutes after the send (its walk %.0f)\n", ride->id.CStr(),
                  at.x, at.z, played, walk);
      EXPECT_LT(played, most) << "the ride did not run again";
      EXPECT_EQ(ride->condition, kAsNew);
      EXPECT_EQ(breakdown->owner, nullptr);
      if (HasFailure()) return;
    }
  }
  EXPECT_GE(rides, 3) << "the carousel, the mini train and the swing boat";
}

// Five events open at once: the three rides' breakdowns, full bins and an
// overgrown tree. A staff member busy with other work is sent to one of
// them from its list: the chosen event is taken and off the list, and
// every other event stays listed and untaken, but for the carousel's,
// which the repair of the carousel that an engineer breaks off ends (the
// repair was paid when it began). Sent to that very event, the engineer
// takes no job and the event costs no points.
TEST_F(BreakdownRepairTest, ASendOfABusyStaffMemberLeavesEveryOtherEventAsItWas) {
  enum class Busy { kRepairing, kWalkingToRepair, kHoldingEvent, kSweeping, kPlanting };
  struct Case {
    const char* name;
    int32_t characterId;
    int32_t page;
    Busy busy;
    const char* sentTo;
  };
  constexpr const char* kCarousel = "EVENT_CAROUSEL_REPAIR";
  constexpr const char* kTrain = "EVENT_TRAIN_ENGINE";
  constexpr const char* kSwing = "EVENT_SWING_BOLTS";
  constexpr const char* kBins = "EVENT_DUST_BINS";
  constexpr const char* kTree = "EVENT_OVERGROWN_TREE";
  constexpr int32_t kEngineerPage = REraduzizRepairEventScreen::kPickedRepairer;
  const Case cases[] = {
      {"repairing the carousel, sent to its event", kEngineerId, kEngineerPage, Busy::kRepairing, kCarousel},
      {"repairing the carousel, sent to the mini train's", kEngineerId, kEngineerPage, Busy::kRepairing, kTrain},
      {"repairing the carousel, sent to the swing boat's", kEngineerId, kEngineerPage, Busy::kRepairing, kSwing},
      {"walking to the carousel's repair", kEngineerId, kEngineerPage, Busy::kWalkingToRepair, kTrain},
      {"holding the carousel's event", kEngineerId, kEngineerPage, Busy::kHoldingEvent, kTrain},
      {"sweeping", kCleanerId, REraduzizRepairEventScreen::kPickedCleaner, Busy::kSweeping, kBins},
      {"planting", kGardenerId, REraduzizRepairEventScreen::kPickedGardener, Busy::kPlanting, kTree},
  };
  constexpr int32_t kPoints = 1000;
  constexpr int32_t kCost = 10;
  StartFreeGame();
  Hire({REraduzizStaffScreen::kCleaners, REraduzizStaffScreen::kGardeners, REraduzizStaffScreen::kEngineers});
  CAttraction* carousel = game->FindObjectByName("Attr_Carousel");
  ASSERT_NE(carousel, nullptr);
  REraduzizEventClass& events = *game->parkEvents;
  REraduzizRepairEventScreen& screen = *game->repairEventScreen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t id : {kCleanerId, kGardenerId, kEngineerId}) Character(id).ClearJob();
    events.ResetAll();
    std::erase(game->GetAiManager()->GetRepairList(), carousel);
    carousel->condition = kBrokenDown;
    std::vector<ParkEvent*> opened;
    for (const char* id : {kCarousel, kTrain, kSwing, kBins, kTree}) opened.push_back(Open(id));
    ASSERT_EQ(events.openEvents, opened);
    // Each costs points here, so that a send that pays shows.
    for (ParkEvent* event : opened) event->twinkleForSolution = kCost;
    ParkEvent* carouselEvent = opened[0];
    ParkEvent* chosen = *std::find_if(opened.begin(), opened.end(), [&](ParkEvent* e) { return e->id == c.sentTo; });

    REraduzizVisitor& character = Character(c.characterId);
    switch (c.busy) {
      case Busy::kRepairing:
        character.SetTargetAttraction(carousel);
        character.SetActivityState(kWorkingMode, REraduzizVisitor::kStateRepairing);
        character.SetOneShotFlag(true);
        break;
      case Busy::kWalkingToRepair:
        character.SetTargetAttraction(carousel);
        character.SetActivityState(kWalkingMode, REraduzizVisitor::kStateToJob);
        break;
      case Busy::kHoldingEvent:
        screen.pickedCharacter = c.characterId;
        ASSERT_TRUE(screen.DispatchStaff(OpenIndexOf(carouselEvent), c.page));
        ASSERT_EQ(character.GetJobEvent(), carouselEvent);
        break;
      case Busy::kSweeping:
      case Busy::kPlanting:
        character.SetActivityState(kWorkingMode, c.busy == Busy::kSweeping ? REraduzizVisitor::kStateSweeping
                                                                           : REraduzizVisitor::kStatePlanting);
        character.SetOneShotFlag(true);
        break;
    }
    // The repair under way ends with the send and its ride's events with
    // it; any other work is given back or broken off.
    const bool repairEnds = c.busy == Busy::kRepairing;
    const bool solvedBySend = repairEnds && chosen == carouselEvent;
    game->points = kPoints;
    screen.pickedCharacter = c.characterId;
    ASSERT_TRUE(screen.DispatchStaff(OpenIndexOf(chosen), c.page));

    for (ParkEvent* event : opened) {
      SCOPED_TRACE(event->id.Std());
      if (event == chosen && !solvedBySend) {
        EXPECT_FALSE(IsListed(event)) << "the chosen event is still listed";
        EXPECT_EQ(event->assigned, 1);
        EXPECT_NE(event->owner, nullptr);
      } else if (repairEnds && event == carouselEvent) {
        EXPECT_FALSE(IsListed(event));
        EXPECT_EQ(event->owner, nullptr) << "the repair did not end it";
      } else {
        EXPECT_TRUE(IsListed(event)) << "an event nobody was sent to left the list";
        EXPECT_EQ(event->assigned, 0);
        EXPECT_NE(event->owner, nullptr);
      }
    }
    EXPECT_EQ(events.openEvents.size(), opened.size() - (repairEnds ? 1 : 0) - (solvedBySend ? 0 : 1))
        << "an event is listed twice";
    EXPECT_EQ(character.GetJobEvent(), solvedBySend ? nullptr : chosen);
    EXPECT_EQ(character.IsJobActive(), !solvedBySend);
    EXPECT_EQ(game->points, kPoints - (solvedBySend ? 0 : chosen->twinkleForSolution));
    EXPECT_EQ(carousel->condition, repairEnds ? kAsNew : kBrokenDown);
    const auto& repairs = game->GetAiManager()->GetRepairList();
    EXPECT_EQ(std::count(repairs.begin(), repairs.end(), carousel), c.busy == Busy::kWalkingToRepair ? 1 : 0)
        << "the repair given back waits for another engineer";
  }
}

// An engineer on its way to the carousel's breakdown gives the event up
// after another engineer's repair from the repair list ended it, before its
// own next step: sent to another event, or sent home. The ended event is
// not listed again, where nobody could ever solve it.
TEST_F(BreakdownRepairTest, AnEventARepairEndedIsNotListedAgainByTheSolverThatGivesItUp) {
  StartFreeGame();
  Hire({REraduzizStaffScreen::kEngineers, REraduzizStaffScreen::kEngineers});
  CAttraction* carousel = game->FindObjectByName("Attr_Carousel");
  ASSERT_NE(carousel, nullptr);
  REraduzizEventClass& events = *game->parkEvents;
  REraduzizRepairEventScreen& screen = *game->repairEventScreen;
  const auto sendTo = [&](ParkEvent* event) {
    screen.pickedCharacter = kEngineerId;
    ASSERT_TRUE(screen.DispatchStaff(OpenIndexOf(event), REraduzizRepairEventScreen::kPickedRepairer));
    ASSERT_EQ(Character(kEngineerId).GetJobEvent(), event);
  };
  // Sent home last: the engineer is gone then.
  const struct {
    const char* name;
    std::function<void()> giveUp;
  } ways[] = {
      {"sent to the mini train's breakdown", [&] { sendTo(Open("EVENT_TRAIN_ENGINE")); }},
      {"sent home",
       [&] {
         game->DismissStaffMember(kEngineerId);
         ASSERT_EQ(game->GetAiManager()->FindCharacterById(kEngineerId), nullptr) << "the engineer was not sent home";
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Character(kEngineerId).ClearJob();
    events.ResetAll();
    carousel->condition = kBrokenDown;
    ParkEvent* breakdown = Open("EVENT_CAROUSEL_REPAIR");
    ASSERT_NO_FATAL_FAILURE(sendTo(breakdown));
    // The other engineer's repair of the carousel, from the repair list,
    // ends as the engineer sent to the breakdown is still on its way.
    REraduzizVisitor& repairer = Character(kSecondEngineerId);
    repairer.SetTargetAttraction(carousel);
    repairer.SetActivityState(kWorkingMode, REraduzizVisitor::kStateRepairing);
    repairer.ReleaseRepair();
    ASSERT_EQ(breakdown->owner, nullptr) << "the repair did not end the breakdown";
    ASSERT_FALSE(IsListed(breakdown));

    ASSERT_NO_FATAL_FAILURE(way.giveUp());
    EXPECT_FALSE(IsListed(breakdown)) << "the ended breakdown is listed again";
    EXPECT_EQ(breakdown->owner, nullptr);
    EXPECT_EQ(breakdown->assigned, 0);
    EXPECT_EQ(carousel->eventRunning, 0);
  }
}

// The job dialog's view shows an engineer at work, at a breakdown it was
// sent to or at a repair from the repair list while the ride's breakdown
// is open, and closes with that work: when the work breaks off (sent to
// another event, its ride demolished) or the engineer is sent home, and the
// focus leaves it. Sent on, the engineer's next job's view opens on it once
// it comes there.
TEST_F(BreakdownRepairTest, TheWorkViewClosesWhenTheWorkBreaksOffOrItsEngineerGoes) {
  enum class Act { kSendOn, kDismiss, kDemolish };
  // The engineers' work and what breaks it off: the carousel goes last.
  const struct {
    const char* name;
    int32_t engineerId;
    bool fromRepairList;
    Act act;
  } cases[] = {
      {"at work on the carousel's breakdown, sent to the mini train's", kEngineerId, false, Act::kSendOn},
      {"at work on the carousel's breakdown, sent home", kSecondEngineerId, false, Act::kDismiss},
      {"repairing the carousel from the repair list, the carousel demolished", kEngineerId, true, Act::kDemolish},
  };
  // The footpath at the carousel's gate, and the most frames the engineer
  // takes from there to its work, and to walk to the mini train's.
  constexpr struct { int32_t i, j; } kAtCarousel{50, 62};
  constexpr int kFramesToWork = 200;
  constexpr int kFramesToTheTrain = 2000;
  constexpr int32_t kRepairCash = 100000;
  StartFreeGame();
  game->gameHour = 11;
  Hire({REraduzizStaffScreen::kEngineers, REraduzizStaffScreen::kEngineers});
  CAttraction* carousel = game->FindObjectByName("Attr_Carousel");
  ASSERT_NE(carousel, nullptr);
  REraduzizEventClass& events = *game->parkEvents;
  REraduzizRepairEventScreen& screen = *game->repairEventScreen;
  const auto viewShown = [&] { return game->FindElement(kJobDialogPage)->IsVisible(); };
  const auto atWork = [&](int32_t id) { return viewShown() && game->focusedCharacter == id; };
  const auto sendTo = [&](int32_t id, ParkEvent* event) {
    screen.pickedCharacter = id;
    ASSERT_TRUE(screen.DispatchStaff(OpenIndexOf(event), REraduzizRepairEventScreen::kPickedRepairer));
    ASSERT_EQ(Character(id).GetJobEvent(), event);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t id : {kEngineerId, kSecondEngineerId}) {
      if (REraduzizVisitor* engineer = game->GetAiManager()->FindCharacterById(id)) engineer->ClearJob();
    }
    events.ResetAll();
    carousel->condition = kBrokenDown;
    ParkEvent* breakdown = Open("EVENT_CAROUSEL_REPAIR");
    ParkEvent* train = Open("EVENT_TRAIN_ENGINE");
    ASSERT_TRUE(breakdown && train);
    REraduzizVisitor& engineer = Character(c.engineerId);
    plat::Vec3 at;
    ASSERT_TRUE(game->terrain->GetCellPosition(kAtCarousel.i, kAtCarousel.j, at));
    engineer.SetPosition(at);
    engineer.SetTargetPosition(at.x, at.y, at.z);
    engineer.SetActivityState(0, REraduzizVisitor::kStateStart);
    if (c.fromRepairList) {
      game->cash = kRepairCash;
      game->GetAiManager()->GetRepairList() = {carousel};
    } else {
      ASSERT_NO_FATAL_FAILURE(sendTo(c.engineerId, breakdown));
    }
    for (int n = 0; n < kFramesToWork && !atWork(c.engineerId); ++n) Frame();
    ASSERT_TRUE(atWork(c.engineerId)) << "the view never showed the engineer at work; in state "
                                      << engineer.GetActivityState();

    switch (c.act) {
      case Act::kSendOn:
        ASSERT_NO_FATAL_FAILURE(sendTo(c.engineerId, train));
        break;
      case Act::kDismiss:
        game->DismissStaffMember(c.engineerId);
        break;
      case Act::kDemolish:
        carousel->deletePending = 1;
        break;
    }
    Frame();
    EXPECT_FALSE(viewShown()) << "the view stayed open";
    EXPECT_EQ(game->focusedCharacter, VAvazadOvurUrovi::kNoCharacter);
    if (c.act == Act::kDismiss) {
      EXPECT_TRUE(IsListed(breakdown)) << "the breakdown waits for another engineer";
    }
    if (c.act != Act::kSendOn) continue;
    int frames = 0;
    for (; frames < kFramesToTheTrain && !viewShown(); ++frames) Frame();
    EXPECT_TRUE(atWork(c.engineerId)) << "the view did not open at the mini train";
    EXPECT_NE(train->owner, nullptr) << "the job ended before its view opened";
  }
  EXPECT_EQ(game->FindObjectByName("Attr_Carousel"), nullptr) << "the carousel was not demolished";
}

}  // namespace
