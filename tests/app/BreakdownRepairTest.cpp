// An engineer sent to a ride's breakdown from anywhere in the started park,
// in the running game: for each ride with an event that asks for an
// engineer, and engineers standing on footpaths all over the park, the
// engineer walks the way the path finder lays along the footpaths and the
// ride runs again, as new, within about the time of that walk.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
constexpr int32_t kHireEngineerButton = REraduzizStaffScreen::kPlusIds[REraduzizStaffScreen::kEngineers];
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
    game->parkEvents->eventStamp = plat::TickCount();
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
};

TEST_F(BreakdownRepairTest, AnEngineerSentFromAnywhereWalksTheFootpathsAndTheRideRunsAgainInItsWalksTime) {
  game->StartNewGame(false);
  game->playMode = 1;
  game->simulationHalted = 0;
  game->gameSpeed = kFastSpeed;
  for (int32_t control : {kManagementButton, kHireEngineerButton, REraduzizStaffScreen::kCommitId}) Click(control);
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

}  // namespace
