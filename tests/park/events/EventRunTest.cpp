// A started event's run on the game's played time: the steps' times per
// scripted event, the animation wait's three ends, a run held while the
// game stands still, what the script does to the park and how the reset
// undoes it, and a run cancelled in each of its steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/ZOdevuvCharacter.h"
#include "engine/particles/ParticleEffects.h"
#include "park/REraduzizEventClass.h"
#include "park/events/EventRun.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "platform/os/Clock.h"
#include "tests/park/events/EventTestHost.h"

namespace {

using Step = EventRun::Step;

// The owner and the gate differ only in z (20 against 30), so camera checks tell them apart by z.
constexpr plat::Vec3 kOwnerPosition{10.0f, 2.0f, 20.0f};
constexpr plat::Vec3 kGatePosition{10.0f, 2.0f, 30.0f};
constexpr int32_t kCameraDistance = 8;
// Stands for a time that never came, or an animation end that is never reported.
constexpr int32_t kNever = -1;
// Every measured time is a multiple of this 10 ms frame step.
constexpr uint32_t kStepMs = 10;
constexpr uint32_t kStartMs = 1000;

// One attraction with an event ready to start on it, and the park's
// particle effects.
class EventRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    clock.AdvanceMs(kStartMs);
    // The host is wired to this manager and these particles, so the run's script and pop-up reach
    // them.
    host.manager = &manager;
    host.particles = &particles;
    owner.id = "Attr_Test";
    owner.position = kOwnerPosition;
    owner.gatePosition = kGatePosition;
    event.id = "EVENT_PLAIN";
    event.eventText = "Something happened.";
    event.cameraDistance = kCameraDistance;
    // Binding the pop-up callback lets a finished run put the event into openEvents, which is how
    // the cases detect the pop-up.
    event.SetCallback(&REraduzizEventClass::EventPopupCallback, &manager);
  }
  void TearDown() override { plat::SetClock(nullptr); }

  // namedParts gets only the pointer from get(), so figures owns the character for the fixture's
  // life.
  void AddNamedPart(const char* name) {
    figures.push_back(std::make_unique<ZOdevuvCharacter>());
    owner.namedParts.push_back({1, name, figures.back().get(), nullptr, 0});
  }
  // The owner is marked busy with this event before StartEvent, and the played time is recorded so
  // Since() counts from 0.
  void Start() {
    owner.currentEvent = &event;
    owner.eventRunning = 1;
    started = host.GetPlayedMs();
    manager.StartEvent(event, owner);
  }
  // The game's played time since the start.
  uint32_t Since() const { return host.GetPlayedMs() - started; }
  // Frames up to the played time after the start, with the animation's end
  // reported at its time.
  void RunUntil(uint32_t ms, int32_t animationEndMs = kNever) {
    // An end time that Since() never lands on in 10 ms steps is never reported.
    while (Since() < ms) {
      clock.AdvanceMs(kStepMs);
      // The end is reported before UpdateRuns, so the run sees it in the same frame.
      if (int32_t(Since()) == animationEndMs) event.OnAnimEnd();
      manager.UpdateRuns(host.GetPlayedMs());
    }
  }
  // Frames go on for the real time while the game stands still.
  void HoldFor(uint32_t ms) {
    // Each pass lets 10 ms of real time go by while the played time stands still. The timed-step
    // test expects Since() to be unchanged afterwards.
    for (uint32_t held = 0; held < ms; held += kStepMs) {
      eventtest::Hold(host, clock, kStepMs);
      manager.UpdateRuns(host.GetPlayedMs());
    }
  }
  // No run is read as Done, so a finished or cancelled run looks the same.
  Step CurrentStep() const {
    const EventRun* run = manager.FindRun(event);
    return run ? run->GetStep() : Step::Done;
  }
  bool AnyFireBurns() const {
    for (const Fire* fire : particles.fires) {
      if (fire->active) return true;
    }
    return false;
  }

  plat::FakeClock clock;
  REraduzizEventClass manager;
  eventtest::TestEventHost host;
  ParticleEffects particles{""};
  std::vector<std::unique_ptr<ZOdevuvCharacter>> figures;
  CAttraction owner;
  ParkEvent event;
  uint32_t started = 0;
};

TEST_F(EventRunTest, TheStepTimelineOfEachScriptedEvent) {
  struct Case {
    const char* id;
    const char* part;  // the named part the attraction has ("" none)
    int32_t animationEndMs;
    int32_t scriptMs, sneezeMs, popupMs;
  };
  // The latest a pop-up can come: the first pause plus the longest the animation wait may last.
  const int32_t limit = int32_t(EventRun::kStepPauseMs + EventRun::kAnimationWaitLimitMs);
  // Times are played ms since Start. Every script starts at 2000. EVENT_ZEL_VARO_HUNGRY with
  // close_leg waits for the 5000 end. With no part, or a part of another name, nothing is waited
  // for. sleep never ends, so the wait times out at limit. The sneeze ends at 3000, then pauses to
  // 5000.
  const Case cases[] = {
      {"EVENT_PLAIN", "", kNever, 2000, kNever, 2000},
      {"EVENT_ZEL_VARO_HUNGRY", "close_leg", 5000, 2000, kNever, 5000},
      {"EVENT_ZEL_VARO_HUNGRY", "", kNever, 2000, kNever, 2000},          // no part to wait for
      {"EVENT_ZEL_VARO_TIERD", "close_leg", kNever, 2000, kNever, 2000},  // a part of another name
      {"EVENT_ZEL_VARO_TIERD", "sleep", kNever, 2000, kNever, limit},     // an end that never comes
      {"EVENT_VORMEX_SNEEZES", "sneeze", 3000, 2000, 3000, 5000},
      {"EVENT_DUST_BINS", "fullTrash", kNever, 2000, kNever, 2000},
      {"EVENT_SPEAKING_DUST_BINS", "", kNever, 2000, kNever, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " with part '" + c.part + "'");
    // Between cases the reset and the cleared parts keep the previous run and figure from carrying
    // over.
    manager.ResetAll();
    owner.namedParts.clear();
    if (*c.part) AddNamedPart(c.part);
    event.id = c.id;
    const int cameraCallsBefore = host.cameraCalls;
    Start();
    // The camera is moved once, inside StartEvent, before any frame.
    EXPECT_EQ(host.cameraCalls, cameraCallsBefore + 1);  // the camera at once
    EXPECT_EQ(manager.eventBusy, 1);
    int32_t scriptMs = kNever, sneezeMs = kNever, popupMs = kNever;
    // A second past limit bounds the loop when no pop-up ever comes.
    while (popupMs == kNever && Since() < uint32_t(limit) + 1000) {
      RunUntil(Since() + kStepMs, c.animationEndMs);
      const auto now = int32_t(Since());
      const Step step = CurrentStep();
      // This relies on the step order: the first step after Pause is when the script has run.
      if (scriptMs == kNever && step > Step::Pause) scriptMs = now;
      if (sneezeMs == kNever && step == Step::SneezePause) sneezeMs = now;
      if (!manager.openEvents.empty()) popupMs = now;
    }
    EXPECT_EQ(scriptMs, c.scriptMs);
    EXPECT_EQ(sneezeMs, c.sneezeMs);
    EXPECT_EQ(popupMs, c.popupMs);
    // At the pop-up the run is gone and no open event is selected.
    EXPECT_TRUE(manager.GetRunningEvents().empty());
    EXPECT_EQ(host.selectedOpenEvent, 0);
  }
}

// Held in any of its timed steps for five minutes of real time while the
// frames go on (the game paused, or in the pause menu), a run takes its
// steps at the same moments of the game's played time.
TEST_F(EventRunTest, ARunHeldInATimedStepTakesItsStepsAtTheSamePlayedTime) {
  constexpr uint32_t kFiveMinutesMs = 5 * 60 * 1000;
  struct Case {
    const char* id;
    const char* part;
    int32_t animationEndMs;
    uint32_t heldAtMs;
    Step heldIn;
    uint32_t popupMs;
  };
  const uint32_t limit = EventRun::kStepPauseMs + EventRun::kAnimationWaitLimitMs;
  // Each case is held inside a different timed step: the pause at 1000, the endless wait at 20000,
  // and the sneeze pause at 4000.
  const Case cases[] = {
      {"EVENT_PLAIN", "", kNever, 1000, Step::Pause, 2000},
      {"EVENT_ZEL_VARO_TIERD", "sleep", kNever, 20000, Step::WaitForAnimation, limit},
      {"EVENT_VORMEX_SNEEZES", "sneeze", 3000, 4000, Step::SneezePause, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    manager.ResetAll();
    owner.namedParts.clear();
    if (*c.part) AddNamedPart(c.part);
    event.id = c.id;
    Start();
    RunUntil(c.heldAtMs, c.animationEndMs);
    ASSERT_EQ(CurrentStep(), c.heldIn);
    // Five minutes of real time pass, and both the step and the played time must stay put.
    HoldFor(kFiveMinutesMs);
    EXPECT_EQ(CurrentStep(), c.heldIn) << "the held step ended";
    EXPECT_EQ(Since(), c.heldAtMs);
    uint32_t popupMs = 0;
    // The pop-up still comes at the unheld case's played time.
    while (manager.openEvents.empty() && Since() <= limit) {
      RunUntil(Since() + kStepMs, c.animationEndMs);
      popupMs = Since();
    }
    EXPECT_EQ(popupMs, c.popupMs);
  }
}

TEST_F(EventRunTest, TheCameraLooksFromTheSpecialLocationOrTheGate) {
  Start();
  // An unset special location becomes the gate, for good.
  EXPECT_EQ(owner.specialEventLocation.z, kGatePosition.z);
  // The eye is the owner moved kCameraDistance toward the location: z 20 + 8 = 28, looking at the
  // gate.
  EXPECT_FLOAT_EQ(host.cameraEye.x, 10.0f);
  EXPECT_FLOAT_EQ(host.cameraEye.y, 2.0f + ParkEvent::kDefaultCameraTallPosition);
  EXPECT_FLOAT_EQ(host.cameraEye.z, 28.0f);
  EXPECT_FLOAT_EQ(host.cameraLookAt.z, kGatePosition.z);

  manager.ResetAll();
  owner.specialEventLocation = {20.0f, 9.0f, 20.0f};
  event.cameraOrientation = 1;
  Start();
  // Toward the special location the same 8 units give x 10 + 8 = 18.
  EXPECT_FLOAT_EQ(host.cameraEye.x, 18.0f);  // towards the special location, at the owner's height
  EXPECT_FLOAT_EQ(host.cameraEye.z, 20.0f);
  EXPECT_FLOAT_EQ(host.cameraLookAt.z, kOwnerPosition.z);
}

TEST_F(EventRunTest, ASunkAttractionComesBackToItsHeightOnce) {
  event.effect = ParkEvent::kEffectSinkOwner;
  event.animStopNeeded = ParkEvent::kStopOwnerRun;
  owner.id = "ATTR_Zelvaro";
  Start();
  // After the first pause the script has sunk and closed the owner, saving its height.
  RunUntil(EventRun::kStepPauseMs);
  EXPECT_EQ(owner.position.y, ParkEvent::kSunkHeight);
  EXPECT_EQ(owner.savedHeight, kOwnerPosition.y);
  EXPECT_EQ(owner.isClosed, 1);

  // The first reset restores y = 2 and clears both saved heights.
  event.Reset();
  EXPECT_EQ(owner.position.y, kOwnerPosition.y);
  EXPECT_EQ(owner.savedHeight, CAttraction::kNoSavedHeight);
  EXPECT_EQ(event.savedHeight, ParkEvent::kNoSavedHeight);
  EXPECT_EQ(owner.isClosed, 0);
  EXPECT_EQ(owner.eventRunning, 0);
  EXPECT_EQ(owner.currentEvent, nullptr);
  // After the saved height is cleared, a second reset leaves a moved owner where it is.
  owner.position.y = 7.0f;
  event.Reset();
  EXPECT_EQ(owner.position.y, 7.0f);
}

TEST_F(EventRunTest, TheAdditionalObjectSinksStopsAndRunsAgainAfterTheReset) {
  CAttraction extra;
  extra.position = {0.0f, 1.5f, 0.0f};
  event.effect = ParkEvent::kEffectSinkExtraObject;
  event.animStopNeeded = ParkEvent::kStopExtraObjectRun;
  event.reasonAdditionalAttrNeeded = "restaurant";
  event.extraObject = &extra;
  // Only the extra object sinks and closes; the owner keeps its height and runs.
  Start();
  RunUntil(EventRun::kStepPauseMs);
  EXPECT_EQ(extra.position.y, ParkEvent::kSunkHeight);
  EXPECT_EQ(extra.isClosed, 1);
  EXPECT_EQ(owner.position.y, kOwnerPosition.y);
  EXPECT_EQ(owner.isClosed, 0);

  // The reset raises the object back to 1.5, reopens it and drops the pointer to it.
  event.Reset();
  EXPECT_EQ(extra.position.y, 1.5f);
  EXPECT_EQ(extra.isClosed, 0);  // its ride runs again, though coming back forgot the object
  EXPECT_EQ(event.extraObject, nullptr);
}

TEST_F(EventRunTest, WithoutAnAdditionalObjectNothingSinksOrStops) {
  event.effect = ParkEvent::kEffectSinkExtraObject;
  event.animStopNeeded = ParkEvent::kStopExtraObjectRun;
  // With extraObject null the sink has no target: the owner is not sunk in its place and no height
  // is saved.
  Start();
  RunUntil(EventRun::kStepPauseMs);
  EXPECT_EQ(owner.position.y, kOwnerPosition.y);
  EXPECT_EQ(owner.isClosed, 0);
  EXPECT_EQ(event.savedHeight, ParkEvent::kNoSavedHeight);
}

TEST_F(EventRunTest, LitterIsCleanedAtTheAttractionOnTheReset) {
  event.effect = ParkEvent::kEffectLitter;
  Start();
  RunUntil(EventRun::kStepPauseMs);
  EXPECT_TRUE(host.cleanedLitter.empty());
  // Litter is cleaned once, at the owner's position. The reset clears the owner, so a second reset
  // cleans nothing.
  event.Reset();
  ASSERT_EQ(host.cleanedLitter.size(), 1u);
  EXPECT_EQ(host.cleanedLitter[0].z, kOwnerPosition.z);
  event.Reset();
  EXPECT_EQ(host.cleanedLitter.size(), 1u);  // no owner any more
}

TEST_F(EventRunTest, TheParticleEffectsOfSpeakingBinsAndASneeze) {
  event.id = ParkEvent::kSpeakingDustBins;
  owner.specialEventLocation = {4.0f, 5.0f, 6.0f};
  Start();
  RunUntil(EventRun::kStepPauseMs);
  // The speaking bins' sparkle is placed at the special location (z 6) and stops on the reset.
  EXPECT_TRUE(particles.sparkle2Multi->active);
  EXPECT_EQ(particles.sparkle2Multi->origin.z, 6.0f);
  event.Reset();
  EXPECT_FALSE(particles.sparkle2Multi->active);

  manager.ResetAll();
  event.id = ParkEvent::kVormexSneezes;
  AddNamedPart("sneeze");
  Start();
  // The sneeze animation ends one frame after the pause, so the sneeze pause starts then, with the
  // orange sparkle, the fires and the sneeze animation.
  RunUntil(EventRun::kStepPauseMs + kStepMs, EventRun::kStepPauseMs + kStepMs);
  EXPECT_EQ(CurrentStep(), Step::SneezePause);
  EXPECT_TRUE(particles.sparkle2Orange->active);
  EXPECT_TRUE(AnyFireBurns());
  EXPECT_EQ(owner.eventAnimName, "sneeze");
  // After one more pause the sparkle and the animation stop, but the fires keep burning until the
  // reset.
  RunUntil(2 * EventRun::kStepPauseMs + kStepMs);
  EXPECT_FALSE(particles.sparkle2Orange->active);
  EXPECT_EQ(owner.eventAnimActive, 0);
  EXPECT_EQ(owner.eventAnimName, "");
  EXPECT_TRUE(AnyFireBurns());  // the fires burn until the event is solved
  event.Reset();
  EXPECT_FALSE(AnyFireBurns());
}

// Cancelled, a run opens nothing, undoes its effects and closes its event
// view.
TEST_F(EventRunTest, ARunCancelledInAnyStepOpensNothingAndUndoesItsEffects) {
  enum class Cancel { ResetAll, ObjectRemoved, EventReset };
  struct Case {
    Cancel cancel;
    uint32_t atMs;
    Step step;
  };
  // With the animation ending at 3000, the pause runs to 2000, the animation wait to 3000, and the
  // sneeze pause to 5000. At 1000, 2500 and 4000 each cancel lands in a different step.
  const Case cases[] = {
      {Cancel::ResetAll, 1000, Step::Pause},
      {Cancel::ResetAll, 2500, Step::WaitForAnimation},
      {Cancel::ResetAll, 4000, Step::SneezePause},
      {Cancel::ObjectRemoved, 1000, Step::Pause},
      {Cancel::ObjectRemoved, 2500, Step::WaitForAnimation},
      {Cancel::ObjectRemoved, 4000, Step::SneezePause},
      {Cancel::EventReset, 1000, Step::Pause},
      {Cancel::EventReset, 2500, Step::WaitForAnimation},
      {Cancel::EventReset, 4000, Step::SneezePause},
  };
  event.id = ParkEvent::kVormexSneezes;
  event.effect = ParkEvent::kEffectSinkOwner;
  AddNamedPart("sneeze");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.cancel)) + " at " + std::to_string(c.atMs));
    // No reset between cases: each cancel must itself leave no run, owner or sunk height behind
    // for the next Start.
    Start();
    RunUntil(c.atMs, 3000);
    ASSERT_EQ(CurrentStep(), c.step);
    // Only the commands sent from the cancel onward are checked.
    host.dialogCommands.clear();
    if (c.cancel == Cancel::ResetAll) manager.ResetAll();
    if (c.cancel == Cancel::ObjectRemoved) manager.OnObjectRemoved(owner);
    if (c.cancel == Cancel::EventReset) event.Reset();
    // Running past the longest run would let a surviving run open its pop-up.
    RunUntil(eventtest::kLongestRunMs + c.atMs);
    EXPECT_TRUE(manager.openEvents.empty());
    EXPECT_TRUE(manager.GetRunningEvents().empty());
    EXPECT_EQ(manager.eventBusy, 0);
    EXPECT_EQ(event.owner, nullptr);
    EXPECT_EQ(owner.eventRunning, 0);
    EXPECT_EQ(owner.eventAnimActive, 0);
    EXPECT_EQ(owner.position.y, kOwnerPosition.y);
    EXPECT_FALSE(particles.sparkle2Orange->active);
    EXPECT_FALSE(AnyFireBurns());
    // The event view that the run's camera opened goes with it.
    ASSERT_FALSE(host.dialogCommands.empty());
    // A false last command is the event view closing.
    EXPECT_FALSE(host.dialogCommands.back());
  }
}

TEST_F(EventRunTest, RemovingAnObjectResetsTheOpenEventOnItAndLeavesOthers) {
  CAttraction other;
  ParkEvent second;
  second.SetCallback(&REraduzizEventClass::EventPopupCallback, &manager);
  Start();
  // Both runs finish, so both events are open before one owner goes.
  eventtest::FinishRuns(manager, clock);
  manager.StartEvent(second, other);
  eventtest::FinishRuns(manager, clock);
  ASSERT_EQ(manager.openEvents.size(), 2u);

  // Only the open event owned by the removed object leaves openEvents and loses its owner; the
  // other keeps its own.
  manager.OnObjectRemoved(owner);
  ASSERT_EQ(manager.openEvents.size(), 1u);
  EXPECT_EQ(manager.openEvents[0], &second);
  EXPECT_EQ(event.owner, nullptr);
  EXPECT_EQ(second.owner, &other);
}

}  // namespace
