// The demo park's rides watched as a player watches them: a free game begun
// from the main menu and put at the fast speed from the speed page, played
// on a clock that moves a frame at a time. At every new park hour a picture
// of the park as the player sees it and one of each ride, taken from above
// its gate, are kept in the build folder's screenshots/rides/; at the end a
// table per ride (printed, and kept there as rides.txt) says how often it
// ran each day, how many riders it carried each day and a run, the longest
// a rider sat aboard before the ride moved, how many riders left it
// unridden, how far its vehicles stood from their rails while they
// rested, and whether its turning parts, standing still, stood where they
// rest (the swing boat hanging straight, the carousel at the start of its
// turn); below it, how many visitors came each day and the most that
// were in the park at once.
//
// The windowed run draws with the software GL driver; its headless twin
// plays the same without pictures. Both play the first park hours unless
// HALVENOR_RIDE_WATCH_DAYS asks for whole days (scripts/ride_watch.sh
// watches three and prints the table).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvSubMesh.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectSetupRecord.h"
#include "park/objects/RideTrack.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/gfx/gl/leaks/DisplayLeaks.h"
#include "platform/math/Math.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"
#include "tests/park/objects/RailPoints.h"
#include "world/objects/CParkModel.h"

namespace {

using e2e::GameSession;
using namespace e2e::demo_gui;

// The rides of the demo park, as the player finds them in the free game.
constexpr const char* kRides[] = {"Attr_Carousel",   "Attr_MiniTrain", "Attr_Skarloop",
                                  "Attr_Norwhistle", "Attr_SwingBoat", "Attr_Cobbleton"};
// A frame of a tenth of a second: at the fast speed 24 seconds of the park.
constexpr uint32_t kFrameMs = 100;
// The park hours played unless the environment asks for days.
constexpr int kDefaultHours = 3;
constexpr const char* kDaysVariable = "HALVENOR_RIDE_WATCH_DAYS";
constexpr int kMostFramesPerHour = 2000;
// The stays of a rider aboard: a ride's, and a walk-through's after its path.
constexpr int32_t kStayingMode = 2;
constexpr int32_t kRideStay = 38;
constexpr int32_t kWalkThroughStay = 40;
constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;
// Turning parts that stand still this long away from their rest are stuck
// there; a game paused meanwhile keeps its clock, and counts nothing.
constexpr int64_t kStuckSeconds = kSecondsPerMinute;
// The camera of a ride's picture: it looks at a point between the ride's
// middle and its gate, from beside the gate, this many times the ride's
// size away and up, turned off the line through the gate so that the
// gate's path does not hide the ride.
constexpr float kTowardsTheGate = 0.6f;
constexpr float kViewDistance = 1.4f;
constexpr float kViewHeight = 1.1f;
constexpr float kViewTurnCos = 0.866f, kViewTurnSin = 0.5f;
constexpr float kSmallestView = 8.0f;
constexpr float kRadiansPerDegree = 0.01745329238474369f;

int DaysToWatch() {
  const char* asked = std::getenv(kDaysVariable);
  return asked ? std::max(std::atoi(asked), 0) : 0;
}

plat::Vec3 ToWorld(const CAttraction& ride, const plat::Vec3& local) {
  plat::Matrix turn;
  plat::MatrixRotationY(&turn, ride.GetRotation() * kRadiansPerDegree);
  plat::Vec3 out;
  plat::Vec3TransformCoord(&out, local, turn);
  return out + ride.GetPositionStruct();
}

// How far the vehicle stands off the rails: across the land from the
// nearest of their points, or above or below it when that is further
// beyond its own allowance.
float OffTheRails(const std::vector<plat::Vec3>& rails, const plat::Vec3& at) {
  float railHeight = at.y;
  const float across = FromRails(rails, at, &railHeight);
  return std::max(across, std::fabs(railHeight - at.y) * kOnRails / kOnRailsHeight);
}

// One ride's record over the watch.
struct RideRecord {
  const CAttraction* ride = nullptr;
  std::string name;
  std::vector<plat::Vec3> rails;
  // The pose of the last frame: each vehicle's place and each part's turn.
  std::vector<plat::Vec3> vehicles;
  std::vector<plat::Matrix> parts;
  bool moving = false;
  std::map<int, int> runsByDay;
  // Riders carried: counted on the day the ride first moved with them aboard.
  std::map<int, int> ridersByDay;
  int runs = 0;
  int ridersCarried = 0;
  int mostRiders = 0;
  // Riders aboard: when each sat down, and whether the ride has moved since.
  struct Rider {
    int64_t since;
    bool ridden;
  };
  std::map<int32_t, Rider> aboard;
  int64_t longestWait = 0;
  int leftUnridden = 0;
  float farthestOffTheRails = 0;
  int restFrames = 0;
  // Turning parts: whether they turned at all, since when they have stood
  // still away from their rest, and the longest they did.
  bool turns = false;
  int64_t stillAwaySince = 0;
  int64_t longestStillAway = 0;
};

class RideWatch {
 public:
  explicit RideWatch(plat::WindowBackend backend)
      : park(backend == plat::WindowBackend::Live ? "ride_watch_windowed" : "ride_watch_headless"),
        session(backend, park.Folder()) {}

  VAvazadOvurUrovi& Game() { return *session.game; }

  // The park's clock in seconds, counted from the first day watched.
  int64_t Now() const {
    return int64_t(day) * kSecondsPerDay + int64_t(session.game->gameHour) * kSecondsPerHour +
           int64_t(session.game->gameMinute) * kSecondsPerMinute + session.game->gameSecond;
  }

  void FindRides() {
    for (const char* name : kRides) {
      RideRecord record;
      record.ride = Game().FindObjectByName(name);
      record.name = name;
      EXPECT_NE(record.ride, nullptr) << name << " is not in the free game's park";
      if (!record.ride) continue;
      record.rails = RailPoints(*record.ride);
      records.push_back(record);
    }
  }

  // After each frame: the day, the visitors, and each ride's motion, runs
  // and riders.
  void Watch() {
    if (Game().gameDate.day != lastDate.day || Game().gameDate.month != lastDate.month) {
      if (lastDate.day != 0) ++day;
      lastDate = Game().gameDate;
    }
    WatchVisitors();
    for (RideRecord& record : records) WatchRide(record);
  }

  // The day's visitors: their ids count up from the first each morning.
  void WatchVisitors() {
    const CPorvikAiClass& manager = *Game().GetAiManager();
    int& came = visitorsByDay[day];
    came = std::max(came, manager.GetRunState().nextId - CPorvikAiClass::kFirstVisitorId);
    int& most = mostVisitorsByDay[day];
    most = std::max(most, manager.GetVisitorCount());
  }

  void WatchRide(RideRecord& record) {
    const CAttraction& ride = *record.ride;
    std::vector<plat::Vec3> vehicles;
    for (const auto& vehicle : ride.vehicles) vehicles.push_back(vehicle->position);
    std::vector<plat::Matrix> parts;
    for (const auto& setup : ride.setupRecords) parts.push_back(setup->matrix);
    const bool moved = (!record.vehicles.empty() && vehicles != record.vehicles) ||
                       (!record.parts.empty() && parts != record.parts);
    const std::vector<int32_t> riders = RidersAboard(ride);
    const int64_t now = Now();
    if (moved && !record.moving) {
      ++record.runs;
      ++record.runsByDay[day];
      record.ridersCarried += int(riders.size());
      record.mostRiders = std::max(record.mostRiders, int(riders.size()));
    }
    for (int32_t id : riders) record.aboard.emplace(id, RideRecord::Rider{now, false});
    for (auto it = record.aboard.begin(); it != record.aboard.end();) {
      RideRecord::Rider& rider = it->second;
      const bool stays = std::find(riders.begin(), riders.end(), it->first) != riders.end();
      if (!rider.ridden && (moved || !stays)) record.longestWait = std::max(record.longestWait, now - rider.since);
      if (moved && !rider.ridden) ++record.ridersByDay[day];
      if (moved) rider.ridden = true;
      if (stays) {
        ++it;
        continue;
      }
      if (!rider.ridden) ++record.leftUnridden;
      it = record.aboard.erase(it);
    }
    if (!moved && !vehicles.empty() && !record.rails.empty()) {
      ++record.restFrames;
      for (const plat::Vec3& at : vehicles) {
        record.farthestOffTheRails = std::max(record.farthestOffTheRails, OffTheRails(record.rails, at));
      }
    }
    WatchParts(record, parts, now);
    record.moving = moved;
    record.vehicles = std::move(vehicles);
    record.parts = std::move(parts);
  }

  static void WatchParts(RideRecord& record, const std::vector<plat::Matrix>& parts, int64_t now) {
    const bool first = record.parts.empty();
    const bool turned = !first && parts != record.parts;
    record.turns = record.turns || turned;
    if (first || turned || record.ride->ArePartsAtRest()) {
      record.stillAwaySince = now;
      return;
    }
    record.longestStillAway = std::max(record.longestStillAway, now - record.stillAwaySince);
  }

  std::vector<int32_t> RidersAboard(const CAttraction& ride) const {
    std::vector<int32_t> riders;
    CPorvikAiClass* manager = session.game->GetAiManager();
    for (int32_t id : manager->GetLiveIds()) {
      const REraduzizVisitor* visitor = manager->FindCharacterById(id);
      if (!visitor || visitor->GetTargetAttraction() != &ride || visitor->GetActivityMode() != kStayingMode) continue;
      const int32_t state = visitor->GetActivityState();
      if (state == kRideStay || state == kWalkThroughStay) riders.push_back(id);
    }
    return riders;
  }

  // The park as the player sees it, and each ride from above its gate; the
  // camera is put back after.
  void KeepPictures() {
    if (!session.live) return;
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "day%d_%02d00", day + 1, Game().gameHour);
    EXPECT_TRUE(session.Frame(0) && session.SaveScreenshot(Folder(), std::string("park_") + stamp));
    plat::Vec3 eye, look, up, right;
    g_camera->GetPosition(&eye);
    g_camera->GetLook(&look);
    g_camera->GetUp(&up);
    g_camera->GetRight(&right);
    for (const RideRecord& record : records) {
      const CAttraction& ride = *record.ride;
      const plat::Vec3 middle = Middle(ride) + (ride.gatePosition - Middle(ride)) * kTowardsTheGate;
      plat::Vec3 toGate = ride.gatePosition - middle;
      toGate.y = 0;
      const float size = std::max(Size(ride), kSmallestView);
      const plat::Vec3 gate = plat::Vec3Normalized(toGate);
      const plat::Vec3 side{gate.x * kViewTurnCos - gate.z * kViewTurnSin, 0,
                            gate.x * kViewTurnSin + gate.z * kViewTurnCos};
      const plat::Vec3 from = middle + side * (size * kViewDistance) + plat::Vec3{0, size * kViewHeight, 0};
      g_camera->LookAt(from, middle, plat::Vec3{0, 1, 0});
      EXPECT_TRUE(session.Frame(0) && session.SaveScreenshot(Folder(), record.name + "_" + stamp)) << record.name;
    }
    g_camera->SetPosition(eye);
    g_camera->SetLook(look);
    g_camera->SetUp(up);
    g_camera->SetRight(right);
  }

  // The box round a track ride's course (empty for a ride without one).
  static void CourseBox(const CAttraction& ride, plat::Vec3* low, plat::Vec3* high) {
    *low = *high = {};
    if (ride.keyframes.empty()) return;
    *low = *high = ride.keyframes.front().position;
    for (const TrackKeyframe& key : ride.keyframes) {
      const plat::Vec3& p = key.position;
      *low = {std::min(low->x, p.x), std::min(low->y, p.y), std::min(low->z, p.z)};
      *high = {std::max(high->x, p.x), std::max(high->y, p.y), std::max(high->z, p.z)};
    }
  }

  // The middle of a track ride's course, or the ride's own point.
  static plat::Vec3 Middle(const CAttraction& ride) {
    plat::Vec3 low, high;
    CourseBox(ride, &low, &high);
    return ToWorld(ride, (low + high) * 0.5f);
  }

  // Half the course's longest side, or the ride's bounding radius.
  static float Size(const CAttraction& ride) {
    plat::Vec3 low, high;
    CourseBox(ride, &low, &high);
    return std::max({ride.GetBoundingRadius(), (high.x - low.x) * 0.5f, (high.z - low.z) * 0.5f});
  }

  static std::filesystem::path Folder() { return std::filesystem::path(HALVENOR_SCREENSHOT_DIR) / "rides"; }

  // A figure of each of the first days, with commas between.
  static std::string PerDay(const std::map<int, int>& byDay, int days) {
    std::string figures;
    for (int d = 0; d < days; ++d) {
      const auto it = byDay.find(d);
      figures += (d ? "," : "") + std::to_string(it == byDay.end() ? 0 : it->second);
    }
    return figures;
  }

  static std::string PartsWhenStill(const RideRecord& record) {
    if (!record.turns) return "no turning parts";
    if (record.longestStillAway < kStuckSeconds) return "at rest";
    return "STUCK " + std::to_string(record.longestStillAway / kSecondsPerMinute) + " min";
  }

  // The table of the first days watched.
  std::string Table(int days) const {
    std::ostringstream out;
    char line[320];
    std::snprintf(line, sizeof(line), "%-16s %-13s %-15s %-14s %-15s %-14s %-18s %s\n", "ride", "runs per day",
                  "riders per day", "riders a run", "longest aboard", "left unridden", "parts when still",
                  "vehicles at rest");
    out << line;
    for (const RideRecord& record : records) {
      char riders[32];
      std::snprintf(riders, sizeof(riders), "%.1f (most %d)",
                    record.runs ? double(record.ridersCarried) / record.runs : 0.0, record.mostRiders);
      const std::string wait = std::to_string(record.longestWait / kSecondsPerMinute) + " min";
      std::string rest = "no vehicles";
      if (!record.ride->vehicles.empty()) {
        char off[64];
        std::snprintf(off, sizeof(off), "%s (%.2f from a rail point)",
                      record.farthestOffTheRails <= kOnRails ? "on the rails" : "OFF the rails", record.farthestOffTheRails);
        rest = record.restFrames ? off : "never at rest";
      }
      std::snprintf(line, sizeof(line), "%-16s %-13s %-15s %-14s %-15s %-14d %-18s %s\n", record.name.c_str(),
                    PerDay(record.runsByDay, days).c_str(), PerDay(record.ridersByDay, days).c_str(), riders,
                    wait.c_str(), record.leftUnridden, PartsWhenStill(record).c_str(), rest.c_str());
      out << line;
    }
    out << "visitors who came per day: " << PerDay(visitorsByDay, days)
        << "; the most in the park at once: " << PerDay(mostVisitorsByDay, days) << "\n";
    return out.str();
  }

  e2e::ParkCopy park;
  GameSession session;
  std::vector<RideRecord> records;
  std::map<int, int> visitorsByDay, mostVisitorsByDay;
  GameDate lastDate;
  int day = 0;
};

class RideWatchRun : public ::testing::TestWithParam<plat::WindowBackend> {
 protected:
  void SetUp() override {
    if (!watch.session.Started() && GetParam() == plat::WindowBackend::Live) GTEST_SKIP() << "no display for the window";
    if (GetParam() == plat::WindowBackend::Live) plat::KeepRendererLoaded();
  }

  // Frames until the park's hour turns; false when it does not.
  bool PlayAnHour() {
    VAvazadOvurUrovi& game = watch.Game();
    const int32_t hour = game.gameHour;
    return watch.session.RunUntil(
        [&] {
          watch.Watch();
          // The notice of the first visitors waits for its button.
          if (game.firstVisitorsNoticeGiven && game.modalScreenOpen) watch.session.ClickElement(kNoticeCloseButton);
          return game.gameHour != hour;
        },
        kMostFramesPerHour, kFrameMs);
  }

  RideWatch watch{GetParam()};
};

TEST_P(RideWatchRun, EveryRideOfTheFreeGameIsWatchedAndStandsAtRestBetweenRuns) {
  ASSERT_TRUE(watch.session.Started());
  GameSession& session = watch.session;
  VAvazadOvurUrovi& game = watch.Game();
  ASSERT_TRUE(session.Load(true));
  ASSERT_NO_FATAL_FAILURE(e2e::BeginFreeGame(session));
  ASSERT_TRUE(session.ClickElement(kSpeedButton));
  ASSERT_TRUE(session.ClickElement(kFastSpeedButton));
  ASSERT_TRUE(session.ClickElement(kSpeedButton));
  ASSERT_EQ(game.gameSpeed, kFastSpeed);
  watch.FindRides();
  std::error_code ignored;
  std::filesystem::create_directories(RideWatch::Folder(), ignored);

  const int days = DaysToWatch();
  for (int hour = 0; days > 0 ? watch.day < days : hour < kDefaultHours; ++hour) {
    ASSERT_TRUE(PlayAnHour()) << "the park's hour " << game.gameHour << " did not end";
    watch.KeepPictures();
  }
  // A watch of whole days ends as the next one begins.
  const std::string table = watch.Table(days > 0 ? days : watch.day + 1);
  std::printf("%s", table.c_str());
  std::ofstream(RideWatch::Folder() / (session.live ? "rides.txt" : "rides_headless.txt")) << table;
  for (const RideRecord& record : watch.records) {
    EXPECT_LE(record.farthestOffTheRails, kOnRails) << record.name << ": a vehicle at rest stands off its rails";
    EXPECT_LT(record.longestStillAway, kStuckSeconds)
        << record.name << ": its turning parts stood still away from where they rest";
  }
}

std::string OnItsBackend(const ::testing::TestParamInfo<plat::WindowBackend>&) { return "OnItsBackend"; }
INSTANTIATE_TEST_SUITE_P(Headless, RideWatchRun, ::testing::Values(plat::WindowBackend::Headless), OnItsBackend);
INSTANTIATE_TEST_SUITE_P(Windowed, RideWatchRun, ::testing::Values(plat::WindowBackend::Live), OnItsBackend);

}  // namespace
