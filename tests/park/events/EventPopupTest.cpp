// The pop-up an event opens with once its run is over, as the park's event
// manager keeps it over the frames: it waits for an open message to close,
// comes back when another window hid it while its event waits, and is over
// for good once the player is done with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "gui/core/GuiCommand.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "platform/os/Clock.h"
#include "tests/gui/kit/GuiTestKit.h"
#include "tests/park/events/EventTestHost.h"

namespace {

constexpr int32_t kNoSender = -1;
constexpr int32_t kPopupX = 300, kPopupY = 200, kPopupWidth = 400, kPopupHeight = 300;
constexpr int32_t kCloseSide = 40;
// Frames enough for the GUI's command pass and the manager's watch to act.
constexpr int kSettleFrames = 3;

class EventPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    popup = kit.Add(nullptr, REraduzizEventClass::kPopupPage, kPopupX, kPopupY, kPopupWidth, kPopupHeight);
    kit.Add(popup, REraduzizEventClass::kPopupCloseButton, 0, 0, kCloseSide, kCloseSide);
    popup->Hide(nullptr);
    host.manager = &manager;
    for (ParkEvent* event : {&first, &second}) {
      event->eventText = "The bins are full.";
      event->solution = "CLEANER";
      event->SetCallback(&REraduzizEventClass::EventPopupCallback, &manager);
    }
  }

  // One frame: the clock on, the runs and the pop-up's watch, then the
  // GUI's command pass.
  void Frame() {
    kit.Clock().AdvanceMs(eventtest::kFrameMs);
    manager.UpdateRuns(plat::TickCount());
    kit.RunFrame();
  }
  void Frames(int count) {
    for (int n = 0; n < count; ++n) Frame();
  }
  // The event's run on its attraction, up to the frame its event opens.
  void RunToItsEvent(ParkEvent& event, CAttraction& owner) {
    owner.eventRunning = 1;
    manager.StartEvent(event, owner);
    for (uint32_t ms = 0; ms < eventtest::kLongestRunMs && !IsOpen(event); ms += eventtest::kFrameMs) Frame();
    ASSERT_TRUE(IsOpen(event));
  }
  bool IsOpen(const ParkEvent& event) const {
    return std::find(manager.openEvents.begin(), manager.openEvents.end(), &event) != manager.openEvents.end();
  }
  bool PopupShown() const { return popup->IsVisible(); }
  // A message opens and takes every click, as the message window sets the
  // park's bytes; or it closes.
  void SetMessageOpen(bool open) {
    host.messageOpen = open;
    host.modal = open;
  }
  // Another window (the event window, a management window) hides the
  // pop-up and holds the park; or closes again.
  void HidePopupBehindAWindow() {
    kit.Gui().PostCommand(kNoSender, REraduzizEventClass::kPopupPage, kCmdClosePage,
                          REraduzizEventClass::kPopupCloseButton, 0);
    host.modal = true;
    Frames(kSettleFrames);
  }
  void CloseTheWindow() { host.modal = false; }

  guitest::GuiTestKit kit;
  REraduzizEventClass manager;
  eventtest::TestEventHost host;
  CGuiElement* popup = nullptr;
  ParkEvent first, second;
  CAttraction firstOwner, secondOwner;
};

}  // namespace

// An event whose run ends while a message is open is listed at once, but
// its pop-up (which would lie under the message, while the message takes
// every click) waits, the park still busy with it, until the message
// closes; then it shows as any pop-up does.
TEST_F(EventPopupTest, APopupDueWhileAMessageIsOpenWaitsForTheMessageToClose) {
  SetMessageOpen(true);
  ASSERT_NO_FATAL_FAILURE(RunToItsEvent(first, firstOwner));
  Frames(kSettleFrames);
  EXPECT_EQ(manager.openEvents.size(), 1u) << "the event is listed at once";
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(host.popupModeCalls, 0) << "the pop-up's mode closed the screens under the message";
  EXPECT_EQ(manager.eventBusy, 1);

  SetMessageOpen(false);
  Frames(kSettleFrames);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(host.popupModeCalls, 1);
  ASSERT_FALSE(host.dialogCommands.empty());
  EXPECT_TRUE(host.dialogCommands.back()) << "the event view opens with the pop-up";
  EXPECT_EQ(manager.eventBusy, 1);
}

// Once the player is done with the pop-up (its Close, or an answer to its
// event in the event window that hid it) it stays gone, though its event
// still waits for a solver, and the park is free for the next event. An
// answer to another event does not end it: it comes back when the window
// closes.
TEST_F(EventPopupTest, APopupIsOverOnceThePlayerIsDoneWithItAndOnlyThen) {
  struct Ending {
    const char* what;
    std::function<void()> end;
    bool over;
  };
  const Ending endings[] = {
      {"its Close",
       [&] {
         manager.PopupDone();
         kit.Gui().PostCommand(kNoSender, REraduzizEventClass::kPopupPage, kCmdClosePage,
                               REraduzizEventClass::kPopupCloseButton, 0);
       },
       true},
      {"an answer to its event in the event window",
       [&] {
         HidePopupBehindAWindow();
         manager.EventAnswered(first);
         CloseTheWindow();
       },
       true},
      {"an answer to another event in the event window",
       [&] {
         HidePopupBehindAWindow();
         manager.EventAnswered(second);
         CloseTheWindow();
       },
       false},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    manager.ResetAll();
    Frames(kSettleFrames);
    host.popupModeCalls = 0;
    ASSERT_NO_FATAL_FAILURE(RunToItsEvent(first, firstOwner));
    Frames(kSettleFrames);
    ASSERT_TRUE(PopupShown());
    ending.end();
    Frames(kSettleFrames);
    ASSERT_TRUE(IsOpen(first)) << "the event still waits for a solver";
    EXPECT_EQ(PopupShown(), !ending.over);
    EXPECT_EQ(host.popupModeCalls, ending.over ? 1 : 2);
    EXPECT_EQ(manager.eventBusy, ending.over ? 0 : 1);
    if (!ending.over) continue;
    // A window opened and closed later brings nothing back; the next
    // event's pop-up is its own.
    HidePopupBehindAWindow();
    CloseTheWindow();
    Frames(kSettleFrames);
    EXPECT_FALSE(PopupShown());
    ASSERT_NO_FATAL_FAILURE(RunToItsEvent(second, secondOwner));
    Frames(kSettleFrames);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(host.popupModeCalls, 2);
  }
}
