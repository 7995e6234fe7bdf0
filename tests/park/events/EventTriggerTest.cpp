// When an attraction starts one of its events: the comparison, the pick,
// the park hours, the pauses on the game's played time, the conditions,
// and an event already open on one attraction of its type left alone
// elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "park/REraduzizEventClass.h"
#include "park/events/EventRules.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "platform/os/Clock.h"
#include "tests/park/events/EventTestHost.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(EventRulesTest, CompareByOperator) {
  struct Case {
    double value, threshold;
    const char* op;
    bool expected;
  };
  // "=" and "==" both test equality, while a word, an empty string or an operator padded with
  // spaces is not recognised and gives false. Any comparison with a NaN side is false except "!=",
  // as IEEE comparison gives.
  const Case cases[] = {
      {1, 2, "<", true},     {2, 2, "<", false},     {3, 2, ">", true},      {2, 2, ">", false},
      {2, 2, ">=", true},    {1, 2, ">=", false},    {2, 2, "<=", true},     {3, 2, "<=", false},
      {2, 2, "=", true},     {2, 2, "==", true},     {1, 2, "==", false},    {1, 2, "!=", true},
      {2, 2, "!=", false},   {1, 2, "less", false},  {1, 2, "", false},      {1, 2, " < ", false},
      {kNaN, 2, "<", false}, {kNaN, 2, ">=", false}, {2, kNaN, "==", false}, {kNaN, kNaN, "!=", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareByOperator(c.value, c.threshold, c.op), c.expected)
        << c.value << " " << c.op << " " << c.threshold;
  }
}

// The boundary cases show the generator's range split evenly. Of two events, 16383 still gives
// index 0 and 16384 gives 1; of five, both 32766 and 32767 land on the last index 4, never past
// it.
TEST(EventRulesTest, ThePickCoversTheGeneratorsWholeRange) {
  EXPECT_EQ(PickEventIndex(0, 1), 0);
  EXPECT_EQ(PickEventIndex(32767, 1), 0);
  EXPECT_EQ(PickEventIndex(0, 5), 0);
  EXPECT_EQ(PickEventIndex(32767, 5), 4);
  EXPECT_EQ(PickEventIndex(32766, 5), 4);
  EXPECT_EQ(PickEventIndex(16383, 2), 0);
  EXPECT_EQ(PickEventIndex(16384, 2), 1);
}

// The hour and the minute are each held to their own bound.
TEST(EventRulesTest, TheClockRefusesLateMinutesFromHalfPastFiveAndFullHoursUpToEleven) {
  struct Case {
    int32_t hour, minute;
    bool allowed;
  };
  // The cases show each bound working on its own field. 18:10 passes while 17:30 fails, because
  // from hour 17 only minutes of 30 and above are refused. 12:00 passes while 11:00, 10:00 and
  // 0:00 fail, because minute 0 is refused only up to hour 11.
  const Case cases[] = {{17, 29, true},  {17, 30, false}, {17, 45, false}, {18, 45, false}, {18, 10, true},
                        {23, 59, false}, {11, 0, false},  {10, 0, false},  {0, 0, false},   {11, 1, true},
                        {10, 1, true},   {14, 0, true},   {12, 0, true}};
  for (const Case& c : cases) EXPECT_EQ(EventClockAllows(c.hour, c.minute), c.allowed) << c.hour << ":" << c.minute;
}

TEST(EventRulesTest, TheParkWidePauseAndTheCrowd) {
  // With a stamp of 0, exactly 120000 ms is not yet due and one millisecond more is, but a crowd
  // of 10 instead of 11 refuses even then.
  EXPECT_FALSE(EventTryDue(120000, 0, 11));
  EXPECT_TRUE(EventTryDue(120001, 0, 11));
  EXPECT_FALSE(EventTryDue(120001, 0, 10));
  // Counted across the wrap, 4294900000 to 100000 is 67296 + 100000 = 167296 ms, past 120000, so
  // the try is due.
  EXPECT_TRUE(EventTryDue(100000, 4294900000u, 11));  // across the tick counter's wrap
}

// Two attractions of one type sharing one event whose condition always holds.
class EventTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake clock is installed before anything reads the tick count, and moved 1000 ms on so a
    // stamp taken from it differs from the zero eventStamp starts at.
    plat::SetClock(&clock);
    clock.AdvanceMs(1000);
    // The host hands this manager out through GetParkEvents, and it registered itself as the
    // global event host when the fixture was built.
    host.manager = &manager;
    event = std::make_unique<ParkEvent>();
    event->id = "EVENT_TEST";
    event->eventText = "Something happened.";
    event->reason = "Random";
    // Reason Random with ">=" 0 makes the condition hold unless a test changes it, so only pauses
    // and refusals decide a start.
    event->reasonOperator = ">=";
    event->reasonValue = "0";
    event->SetCallback(&REraduzizEventClass::EventPopupCallback, &manager);
    // Both attractions hold the same ParkEvent, so its owner shows which of them, if any, started
    // it.
    for (CAttraction* a : {&first, &second}) {
      a->events.push_back(event.get());
      a->hasEvents = 1;
    }
  }
  void TearDown() override { plat::SetClock(nullptr); }

  plat::FakeClock clock;
  REraduzizEventClass manager;
  eventtest::TestEventHost host;
  std::unique_ptr<ParkEvent> event;
  // Declared last, the attractions are destroyed before the event, the host and the manager they
  // refer to.
  CAttraction first, second;
};

TEST_F(EventTriggerTest, AnEventWaitsItsPauseAfterEveryStartOrAttempt) {
  first.TriggerRandomEvent();  // made at the start: its pause runs
  EXPECT_EQ(event->owner, nullptr);
  // The event's own pause is inclusive: one millisecond short refuses, and exactly the pause since
  // it was made allows the start. The park-wide pause needs one millisecond past.
  clock.AdvanceMs(kEventRetryPauseMs - 1);
  first.TriggerRandomEvent();
  EXPECT_EQ(event->owner, nullptr);
  clock.AdvanceMs(1);
  first.TriggerRandomEvent();
  EXPECT_EQ(event->owner, &first);
  EXPECT_EQ(first.currentEvent, event.get());
  EXPECT_EQ(first.eventRunning, 1);
  // A start also stamps the park-wide pause with the current time.
  EXPECT_EQ(manager.eventStamp, plat::TickCount());
  // The pop-up opens only through the run steps, so frames are stepped until the runs end before
  // the open list is read.
  eventtest::FinishRuns(manager, clock);
  ASSERT_EQ(manager.openEvents.size(), 1u);
  EXPECT_EQ(manager.GetEventTextAt(0), "Something happened.");

  // A failed attempt restarts the pause as well.
  event->Reset();
  // An unknown operator fails the condition, so this attempt is refused after the pause, yet it
  // still stamps lastStartTick.
  event->reasonOperator = "?";
  clock.AdvanceMs(kEventRetryPauseMs);
  const uint32_t attempt = plat::TickCount();
  second.TriggerRandomEvent();
  EXPECT_EQ(event->owner, nullptr);
  EXPECT_EQ(event->lastStartTick, attempt);
}

TEST_F(EventTriggerTest, AnEventOpenOnOneAttractionIsNotStartedOnAnother) {
  clock.AdvanceMs(kEventRetryPauseMs);
  first.TriggerRandomEvent();
  ASSERT_EQ(event->owner, &first);
  eventtest::FinishRuns(manager, clock);
  ASSERT_EQ(manager.eventBusy, 0);  // the pop-up has closed
  // Three pauses later the event is still open on the first attraction, so the second may not take
  // it although the pop-up has closed.
  clock.AdvanceMs(kEventRetryPauseMs * 3);
  second.TriggerRandomEvent();
  EXPECT_EQ(event->owner, &first);
  EXPECT_EQ(second.eventRunning, 0);
  EXPECT_EQ(manager.openEvents.size(), 1u);

  // ResetAll releases the event from the first attraction; after one more pause the second can
  // start it.
  manager.ResetAll();
  EXPECT_EQ(first.eventRunning, 0);
  EXPECT_EQ(first.currentEvent, nullptr);
  clock.AdvanceMs(kEventRetryPauseMs);
  second.TriggerRandomEvent();
  EXPECT_EQ(event->owner, &second);
}

TEST_F(EventTriggerTest, RefusalsByTheClockAModalScreenTheBusyFlagAndAMissingObject) {
  clock.AdvanceMs(kEventRetryPauseMs);
  host.hour = 17;
  host.minute = 30;
  first.TriggerRandomEvent();
  EXPECT_EQ(manager.eventStamp, plat::TickCount());  // the refusal restarts the park-wide pause
  host.hour = 12;
  // A modal screen refuses and restamps too; the 10 ms step makes this stamp differ from the
  // previous one.
  host.modal = true;
  clock.AdvanceMs(10);
  first.TriggerRandomEvent();
  EXPECT_EQ(manager.eventStamp, plat::TickCount());
  host.modal = false;
  manager.eventBusy = 1;
  first.TriggerRandomEvent();
  manager.eventBusy = 0;
  // An additional object that the host cannot find by name refuses the start.
  event->reasonAdditionalAttrNeeded = "Attr_Nowhere";
  first.TriggerRandomEvent();
  host.tutorial = host.tutorialEventAllowed = true;
  first.TriggerRandomEvent();  // not even in the tutorial
  EXPECT_EQ(event->owner, nullptr);
  EXPECT_TRUE(manager.openEvents.empty());

  CAttraction other;
  host.objects["Attr_Nowhere"] = &other;
  // Once the host knows the name, the start goes through and keeps the found object as
  // extraObject. The tutorial, still on and allowed, skips the event's own pause that the earlier
  // attempts may have restarted.
  first.TriggerRandomEvent();
  EXPECT_EQ(event->owner, &first);
  EXPECT_EQ(event->extraObject, &other);
}

TEST_F(EventTriggerTest, AnAttractionWithoutEventsLeavesTheStampAlone) {
  CAttraction bare;
  clock.AdvanceMs(kEventRetryPauseMs);
  bare.TriggerRandomEvent();
  // With no events there is nothing to try, so the stamp keeps its initial zero although the pause
  // is over.
  EXPECT_EQ(manager.eventStamp, 0u);
}

TEST_F(EventTriggerTest, TheTutorialIgnoresPauseAndConditionOnlyWhenItsScreenAllowsIt) {
  host.tutorial = true;
  host.hour = 17;
  host.minute = 45;
  first.TriggerRandomEvent();
  EXPECT_EQ(manager.eventStamp, 0u);  // the tutorial keeps the stamp
  host.tutorialEventAllowed = true;
  // Permission alone is not enough at 17:45: the clock rule still applies in the tutorial.
  first.TriggerRandomEvent();
  EXPECT_FALSE(host.tutorialEventStarted);
  host.hour = 15;
  // An unknown reason would fail the condition, and the event was made only moments ago, so this
  // start shows the tutorial skipping both the condition and the pause.
  event->reason = "Nothing";
  first.TriggerRandomEvent();
  EXPECT_TRUE(host.tutorialEventStarted);
  EXPECT_EQ(event->owner, &first);
}

TEST_F(EventTriggerTest, AConditionThatNeverHoldsIsForcedAfterFiveMinutes) {
  event->reasonOperator = "?";
  event->lastMetTick = plat::TickCount();
  clock.AdvanceMs(kEventForcedConditionMs);
  // Exactly the forced time is not enough; one millisecond more forces the condition.
  EXPECT_FALSE(first.IsEventConditionMet(event.get()));
  clock.AdvanceMs(1);
  EXPECT_TRUE(first.IsEventConditionMet(event.get()));
  EXPECT_FALSE(first.IsEventConditionMet(event.get()));  // counted from now again
  EXPECT_FALSE(first.IsEventConditionMet(nullptr));
}

// The pauses count the game's played time: five minutes of real time
// with the game standing still (paused, or in the pause menu) bring
// neither the event's next try, nor its forced condition, nearer; the
// stamps of a refusal and of a start are the played time.
TEST_F(EventTriggerTest, AGameStandingStillBringsNoPauseNearer) {
  constexpr uint32_t kFiveMinutesMs = 5 * 60 * 1000;
  // made is the played time at the start, which Hold leaves unchanged while the tick count runs
  // five minutes ahead.
  const uint32_t made = host.GetPlayedMs();
  eventtest::Hold(host, clock, kFiveMinutesMs);
  first.TriggerRandomEvent();
  EXPECT_EQ(event->owner, nullptr) << "the real minutes counted toward the event's pause";
  // After the pause minus one of played time the event still waits, and this refusal does not
  // restamp its pause, as the start two steps on shows.
  clock.AdvanceMs(kEventRetryPauseMs - 1);
  first.TriggerRandomEvent();
  EXPECT_EQ(event->owner, nullptr);
  // A refusal by the clock stamps the park-wide pause with the played time.
  host.hour = 17;
  host.minute = 30;
  clock.AdvanceMs(1);
  first.TriggerRandomEvent();
  // The stamp is made plus the pause, the played time, not the tick count, which is five minutes
  // further on.
  EXPECT_EQ(manager.eventStamp, made + kEventRetryPauseMs);
  host.hour = 12;
  // The trigger does not wait the park-wide pause itself: it starts at the same played time the
  // refusal just stamped.
  first.TriggerRandomEvent();
  ASSERT_EQ(event->owner, &first);
  EXPECT_EQ(event->lastStartTick, made + kEventRetryPauseMs);
  EXPECT_EQ(manager.eventStamp, made + kEventRetryPauseMs);

  event->reasonOperator = "?";
  event->lastMetTick = host.GetPlayedMs();
  eventtest::Hold(host, clock, kFiveMinutesMs);
  // The forced condition likewise ignores the five held minutes.
  clock.AdvanceMs(kEventForcedConditionMs);
  EXPECT_FALSE(first.IsEventConditionMet(event.get())) << "the real minutes counted toward the forced condition";
  clock.AdvanceMs(1);
  EXPECT_TRUE(first.IsEventConditionMet(event.get()));
}

TEST_F(EventTriggerTest, TheParkMeasuresOfTheConditions) {
  struct Case {
    const char* reason;
    const char* op;
    const char* threshold;
    int32_t pathCells, dirtyCells, characters, gardeners, used, condition;
    bool met;
  };
  // Worked through these cases, DirtyRate is dirty over path cells: 4/10 = 0.4 passes "> 0.3" and
  // 3/10 = 0.3 does not, and no path cells give 0. AttrUsedRate is 10 used of 20 characters = 0.5,
  // GardenerRate 1/20 = 0.05, and BuildingState 40 gives 0.4.
  const Case cases[] = {
      {"DirtyRate", ">", "0.3", 10, 4, 0, 0, 0, 100, true},
      {"DirtyRate", ">", "0.3", 10, 3, 0, 0, 0, 100, false},
      {"DirtyRate", "==", "0", 0, 5, 0, 0, 0, 100, true},  // no path cells
      {"AttrUsedRate", ">=", "0.5", 0, 0, 20, 0, 10, 100, true},
      {"AttrUsedRate", "==", "0", 0, 0, 0, 0, 10, 100, true},  // no characters
      {"GardenerRate", "less", "0.1", 0, 0, 20, 1, 0, 100, false},
      {"GardenerRate", "<", "0.1", 0, 0, 20, 1, 0, 100, true},
      {"BuildingState", "<", "0.5", 0, 0, 0, 0, 0, 40, true},
      {"BuildingState", "<", "0.5", 0, 0, 0, 0, 0, 100, false},
      {"Random", "<=", "100", 0, 0, 0, 0, 0, 100, true},
      {"buildingstate", ">", "0.3", 0, 0, 0, 0, 0, 40, false},  // reasons are exact
  };
  for (const Case& c : cases) {
    event->reason = c.reason;
    event->reasonOperator = c.op;
    event->reasonValue = c.threshold;
    // Restamping lastMetTick for each case keeps the forced condition from passing a case that
    // should fail.
    event->lastMetTick = plat::TickCount();
    host.pathCells = c.pathCells;
    host.dirtyCells = c.dirtyCells;
    host.characters = c.characters;
    host.gardeners = c.gardeners;
    first.usedCount = c.used;
    first.condition = c.condition;
    EXPECT_EQ(first.IsEventConditionMet(event.get()), c.met) << c.reason << " " << c.op << " " << c.threshold;
  }
}

}  // namespace
