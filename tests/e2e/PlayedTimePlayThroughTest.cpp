// The game's played time as a player meets it in the free game on a copy of
// the demo park, headless: a park event's run held under way for five
// minutes (the speed window's pause, the pause menu, or a frame of the main
// loop held that long by a load or a system dialog) keeps its length in
// the game's time; and the park's days play alike at every frame rate a
// player's machine draws (60, 10 and 4 frames a second): as many visitors
// come in and pay, about as many are in the park at once and the rides run
// about as often. Each prints what it measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "characters/CPorvikAiClass.h"
#include "park/ParkOpeningHours.h"
#include "park/REraduzizEventClass.h"
#include "park/events/EventRun.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "screens/REraduzizSpeedWindow.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameHolds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"

namespace {

using e2e::GameSession;
using e2e::Hold;
using namespace e2e::demo_gui;

constexpr int32_t kNormalSpeed = REraduzizSpeedWindow::kNormalSpeed;
// While the player aims and clicks, the game goes on by a millisecond a
// frame.
constexpr uint32_t kAimFrameMs = 1;

class PlayedTimePlayThrough : public ::testing::Test {
 protected:
  void Start() {
    session = e2e::StartHeadless(park);
    ASSERT_TRUE(session->Started());
    ASSERT_NO_FATAL_FAILURE(e2e::BeginFreeGameFromMenu(*session));
  }

  VAvazadOvurUrovi& Game() { return *session->game; }

  e2e::ParkCopy park;
  std::unique_ptr<GameSession> session;
};

struct HeldEvent {
  const char* name;
  Hold hold;
  bool fast;  // played at the fast speed, or at the normal one
};

constexpr HeldEvent kHeldEvents[] = {
    {"PausedBySpeed", Hold::kPausedBySpeed, false},
    {"UnderThePauseMenu", Hold::kPauseMenu, false},
    {"ThroughALongFrame", Hold::kLongFrame, false},
    {"UnderThePauseMenuAtTheFastSpeed", Hold::kPauseMenu, true},
    {"ThroughALongFrameAtTheFastSpeed", Hold::kLongFrame, true},
};

void PrintTo(const HeldEvent& c, std::ostream* out) { *out << c.name; }

class HeldEventRunPlay : public PlayedTimePlayThrough, public ::testing::WithParamInterface<HeldEvent> {};

// The carousel's breakdown, started with the input script's test switch,
// runs its camera and its pause of two seconds of the game's time before
// its pop-up opens. Held five minutes a quarter through that pause, it
// opens its pop-up two seconds of the game's time after its start all the
// same, at either speed.
TEST_P(HeldEventRunPlay, AnEventRunHeldFiveMinutesUnderWayLastsItsOwnLength) {
  const HeldEvent& c = GetParam();
  constexpr const char* kEvent = "EVENT_CAROUSEL_REPAIR";
  constexpr uint32_t kRunMs = EventRun::kStepPauseMs;
  // Early enough that the longest frame at the fast speed does not finish it.
  constexpr uint32_t kHeldAtMs = kRunMs / 4;
  constexpr int kMostFrames = 1000;
  ASSERT_NO_FATAL_FAILURE(Start());
  if (c.fast) {
    ASSERT_NO_FATAL_FAILURE(e2e::SetSpeed(*session, kFastSpeedButton, kFastSpeed));
  } else {
    ASSERT_NO_FATAL_FAILURE(e2e::OpenSpeedWindow(*session));
    ASSERT_EQ(Game().gameSpeed, kNormalSpeed);
  }
  // The run's end is seen after the frame it comes in, and the clicks of
  // the hold move the game on by a few aiming frames.
  const uint32_t slackMs = 2 * GameSession::kFrameMs * uint32_t(Game().gameSpeed);
  REraduzizEventClass& events = *Game().parkEvents;

  const std::string script = park.Folder() + "/start_event.txt";
  ASSERT_EQ(session->PlayScript(script, std::string("event ") + kEvent + "\n", kMostFrames), "");
  const uint32_t started = Game().PlayedMs();
  const std::vector<ParkEvent*> running = events.GetRunningEvents();
  ASSERT_EQ(running.size(), 1u) << "the test switch started no run";
  const ParkEvent& event = *running.front();
  ASSERT_EQ(event.id, kEvent);
  const auto runs = [&] { return events.FindRun(event) != nullptr; };
  const auto since = [&] { return Game().PlayedMs() - started; };

  ASSERT_TRUE(e2e::PlayUndrawnUntil(*session, [&] { return since() >= kHeldAtMs || !runs(); }, kMostFrames,
                                    GameSession::kFrameMs));
  ASSERT_TRUE(runs()) << "the run ended before it was held";
  ASSERT_EQ(events.FindRun(event)->GetStep(), EventRun::Step::Pause);
  const uint32_t heldAt = since();
  session->frameMs = kAimFrameMs;
  ASSERT_NO_FATAL_FAILURE(e2e::HoldFiveMinutes(*session, c.hold));
  session->frameMs = GameSession::kFrameMs;
  const uint32_t resumedAt = since();
  const bool wasRunning = runs();
  ASSERT_TRUE(e2e::PlayUndrawnUntil(*session, [&] { return !runs(); }, kMostFrames, GameSession::kFrameMs))
      << "the run never ended";
  const uint32_t lasted = since();
  std::printf("%s: a run of %u game ms, held at %u and let go at %u (%s), ended after %u\n", c.name, kRunMs, heldAt,
              resumedAt, wasRunning ? "still running" : "over", lasted);
  EXPECT_TRUE(wasRunning) << "the run ended while it was held";
  EXPECT_GE(lasted, kRunMs) << "the run was cut short";
  EXPECT_LE(lasted, kRunMs + slackMs);
  EXPECT_EQ(events.openEvents.size(), 1u) << "the event did not open";
}

std::string HeldEventName(const ::testing::TestParamInfo<HeldEvent>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Headless, HeldEventRunPlay, ::testing::ValuesIn(kHeldEvents), HeldEventName);

// What a park day came to.
struct DayFigures {
  int visitors = 0;    // came in
  int mostAtOnce = 0;  // in the park at the same time
  int64_t runs = 0;    // of the rides and animated buildings
  int64_t takings = 0;
  bool turned = false;  // the evening's last visitor left and the next morning began
};

// The days' sums, the most at once as the days' mean.
struct Totals {
  double visitors = 0, mostAtOnce = 0, runs = 0, takings = 0;
};

Totals Sum(const std::vector<DayFigures>& days) {
  Totals sum;
  for (const DayFigures& day : days) {
    sum.visitors += day.visitors;
    sum.mostAtOnce += double(day.mostAtOnce) / double(days.size());
    sum.runs += double(day.runs);
    sum.takings += double(day.takings);
  }
  return sum;
}

class ParkDayPlay : public PlayedTimePlayThrough {
 protected:
  // The runs every placed object has made so far.
  int64_t RunsSoFar() {
    int64_t runs = 0;
    for (const CAttraction* object : Game().placedObjects.Objects()) runs += object->runsDone;
    return runs;
  }

  // A free game at the fast speed, played in frames of the length for the
  // park days from its first morning on, each from the park's opening to
  // its next; false when they did not go by. The frames are drawn, as a
  // player's are (the figures' walks move on with their animations), with
  // the camera turned to the sky, where nothing stands to draw.
  bool PlayDays(uint32_t frameMs, int days, std::vector<DayFigures>& figures) {
    const int mostFrames = days * int(kMostGameMsPerDay / (frameMs * kFastSpeed));
    CPorvikAiClass& manager = *Game().GetAiManager();
    figures.assign(size_t(days), {});
    int day = 0;
    int32_t hour = Game().gameHour;
    int32_t nextId = manager.GetRunState().nextId;
    int64_t runs = RunsSoFar();
    int32_t cash = Game().cash;
    GameSession::Look(kSkyEye, kSkyAhead);
    return session->RunUntil(
        [&] {
          DayFigures& today = figures[size_t(day)];
          // Each morning counts its ids from the first visitor's again.
          const int32_t now = manager.GetRunState().nextId;
          today.visitors += now < nextId ? now - CPorvikAiClass::kFirstVisitorId : now - nextId;
          nextId = now;
          today.mostAtOnce = std::max(today.mostAtOnce, manager.GetVisitorCount());
          today.runs += RunsSoFar() - runs;
          runs = RunsSoFar();
          today.takings += std::max(Game().cash - cash, 0);
          cash = Game().cash;
          if (Game().gameHour == parkhours::kOpeningHour && hour != parkhours::kOpeningHour) {
            today.turned = !manager.IsParkClosed();
            ++day;
          }
          hour = Game().gameHour;
          return day == days;
        },
        mostFrames, frameMs);
  }

  // A park day at the fast speed plays its opening hours and its evening
  // in about 600 s of the game's time; at most this much.
  static constexpr uint32_t kMostGameMsPerDay = 1500000;
  static constexpr plat::Vec3 kSkyEye{0, 500, 0};
  static constexpr plat::Vec3 kSkyAhead{0, 1000, 1};
};

// The frames of 60, 10 and 4 a second that a player's machine draws.
struct FrameRate {
  const char* name;
  uint32_t frameMs;
};
constexpr FrameRate kFrameRates[] = {{"16 ms", 16}, {"100 ms", 100}, {"250 ms", 250}};
constexpr int kDaysPlayed = 4;
// The figures of each frame rate stand this close to those of the 60
// frames a second: as many visitors come in and pay, within the park's
// own randomness; their stays and the rides' runs follow their walks and
// the rides' boarding, which a frame's length moves a little.
constexpr double kVisitorsTolerance = 0.1;
constexpr double kTakingsTolerance = 0.15;
constexpr double kRunsTolerance = 0.2;
constexpr double kMostAtOnceTolerance = 0.3;

bool Near(double value, double reference, double tolerance) {
  return value >= reference * (1.0 - tolerance) && value <= reference * (1.0 + tolerance);
}

// The started park's first four days at the fast speed, played three times
// from the same start, each time in frames of another length.
TEST_F(ParkDayPlay, TheParksDaysPlayAlikeAtEveryFrameRate) {
  park.DrawAsOnASlowMachine();
  std::vector<Totals> totals;
  for (const FrameRate& rate : kFrameRates) {
    SCOPED_TRACE(rate.name);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(e2e::SetSpeed(*session, kFastSpeedButton, kFastSpeed));
    std::vector<DayFigures> days;
    ASSERT_TRUE(PlayDays(rate.frameMs, kDaysPlayed, days)) << "the park's days did not go by";
    for (size_t n = 0; n < days.size(); ++n) {
      std::printf("frames of %s, day %zu: %d visitors came, %d at once, %lld runs, %lld taken\n", rate.name, n + 1,
                  days[n].visitors, days[n].mostAtOnce, (long long)days[n].runs, (long long)days[n].takings);
      EXPECT_TRUE(days[n].turned) << "day " << n + 1 << " did not end with the park empty";
    }
    totals.push_back(Sum(days));
    session.reset();
  }
  const Totals& reference = totals.front();
  for (size_t n = 1; n < totals.size(); ++n) {
    SCOPED_TRACE(kFrameRates[n].name);
    const Totals& t = totals[n];
    EXPECT_TRUE(Near(t.visitors, reference.visitors, kVisitorsTolerance)) << t.visitors << " vs " << reference.visitors;
    EXPECT_TRUE(Near(t.takings, reference.takings, kTakingsTolerance)) << t.takings << " vs " << reference.takings;
    EXPECT_TRUE(Near(t.runs, reference.runs, kRunsTolerance)) << t.runs << " vs " << reference.runs;
    EXPECT_TRUE(Near(t.mostAtOnce, reference.mostAtOnce, kMostAtOnceTolerance))
        << t.mostAtOnce << " vs " << reference.mostAtOnce;
  }
}

}  // namespace
