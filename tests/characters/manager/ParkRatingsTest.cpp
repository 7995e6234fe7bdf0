// The park's green and clean ratings, the special park characters coming
// out one by one, and the placed characters of the pass.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/characters/manager/ManagerTestSupport.h"
#include "tests/characters/manager/VisitorParkFake.h"

namespace {

using managertest::FakeVisitorPark;

constexpr double kFrame = 0.05;
// The frames of one interval between the manager's checks.
constexpr int kFramesPerCheck = int(CPorvikAiClass::kCheckIntervalMs / (kFrame * 1000)) + 1;

class ParkRatingsTest : public managertest::ManagerTest {
 protected:
  void SetUp() override {
    managertest::ManagerTest::SetUp();
    // Calling Manager() here builds the manager before each test body changes the park's figures.
    Manager();
  }
  void RateGreen(int32_t greenery) {
    park_.figures.greeneryPercent = greenery;
    Manager().UpdateParkRatings(CPorvikAiClass::kGreenRating);
  }
  // With the default 100 path cells, the littered count reads directly as a percentage.
  void RateClean(int32_t littered, int32_t pathCells = 100) {
    park_.figures.litteredPathCells = littered;
    park_.figures.pathCells = pathCells;
    Manager().UpdateParkRatings(CPorvikAiClass::kCleanRating);
  }

  FakeVisitorPark park_;
};

// Each value from 1 to 79 rounds up to the next multiple of 20 strictly above it: 19 gives 20,
// while 20 gives 40 and 60 gives 80. Values 80 to 99, and anything at 0 or below, give 0; 100 and
// above give 100.
TEST_F(ParkRatingsTest, BandsOfTwentyWithNoneFromEightyToNinetyNine) {
  const std::pair<int32_t, int32_t> cases[] = {{-5, 0},  {0, 0},  {1, 20},  {19, 20}, {20, 40},
                                               {39, 40}, {59, 60}, {60, 80}, {79, 80}, {80, 0},
                                               {99, 0},  {100, 100}, {150, 100}};
  for (const auto& [value, band] : cases) EXPECT_EQ(CPorvikAiClass::RatingBand(value), band) << value;
}

// Points add up: band 60 (from 45) earns 224 and band 100 earns 896 more, making 1120. Returning
// to band 60, and band 0 from 85, earn nothing.
TEST_F(ParkRatingsTest, GreeneryEarnsPointsOnlyForANewHighestBand) {
  struct Step {
    int32_t greenery;
    int32_t points;
    const char* message;  // empty for none
  };
  const Step steps[] = {
      {10, 0, ""},  // the first band earns nothing
      {45, 224, "Plenty of trees and plants: 224 points for greenery."},
      {30, 224, ""},  // down a band
      {50, 224, ""},  // back up: the band was reached before
      {85, 224, ""},  // no band
      {100, 1120, "The park is full of flowers: 896 points for greenery!"},
  };
  // Counts the messages expected so far, so each step also fails on a message it should not post.
  std::size_t messages = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.greenery);
    RateGreen(step.greenery);
    EXPECT_EQ(park_.points, step.points);
    if (*step.message) {
      ASSERT_EQ(park_.messages.size(), ++messages);
      EXPECT_EQ(park_.messages.back(), step.message);
    }
    EXPECT_EQ(park_.messages.size(), messages);
  }
  EXPECT_EQ(Manager().GetHighestGreenBand(), 100);
  // The rating is shown on each of the six calls, whether or not it earns points.
  EXPECT_EQ(park_.ratingsShown, 6);
}

// The clean band is taken from the littered share, so a lower band is cleaner: 50 littered gives
// band 60 and 112 points, and 10 gives band 20 and 448 more, 560 in all. lastCleanPercent records
// 100 minus the littered share.
TEST_F(ParkRatingsTest, ACleanerParkEarnsItsBandsPointsWithItsOwnSentence) {
  RateClean(50);  // from nothing shown: cleaner than 100 % littered
  EXPECT_EQ(park_.points, 112);
  EXPECT_EQ(park_.messages, std::vector<std::string>{"The paths are tidier every day: 112 points for cleanliness."});
  EXPECT_EQ(park_.figures.lastCleanPercent, 50);
  RateClean(70);  // dirtier: no points
  EXPECT_EQ(park_.points, 112);
  EXPECT_EQ(park_.figures.lastCleanPercent, 30);
  RateClean(10);
  EXPECT_EQ(park_.points, 560);
  EXPECT_EQ(park_.messages.back(), "The park is spotless: 448 points for cleanliness!");
  EXPECT_EQ(Manager().GetCleanBand(), 20);
  // With no path cells nothing counts as littered, so the park is 100 % clean, but band 0 earns
  // nothing.
  RateClean(0, 0);  // no footpath: nothing littered, no band
  EXPECT_EQ(park_.points, 560);
  EXPECT_EQ(park_.figures.lastCleanPercent, 100);
}

TEST_F(ParkRatingsTest, ASentenceTheThoughtFileLacksGivesThePointsWithoutAMessage) {
  // The thought file is missing, so no sentences load; 10 then 50 still earn band 60's 224 points,
  // with no message.
  host_.texts.LoadThoughts("no-such-file.xml");
  RateGreen(10);
  RateGreen(50);
  EXPECT_EQ(park_.points, 224);
  EXPECT_TRUE(park_.messages.empty());
}

// Greenery 5 reaches the first band while the tutorial waits at its greenery step, so the manager
// hands the park a callback with itself as context. Only a call with that context and answer 2
// advances the tutorial; answer 1 and a null context do nothing.
TEST_F(ParkRatingsTest, TheFirstGreenBandFinishesTheTutorialsGreeneryStep) {
  park_.tutorialAtGreenStep = true;
  RateGreen(5);
  ASSERT_NE(park_.answer, nullptr);
  EXPECT_EQ(park_.answerContext, &Manager());
  park_.answer(park_.answerContext, 0, 1);
  park_.answer(nullptr, 0, 2);
  EXPECT_EQ(park_.tutorialSteps, 0);
  park_.answer(park_.answerContext, 0, 2);
  EXPECT_EQ(park_.tutorialSteps, 1);
}

TEST_F(ParkRatingsTest, ThePassRatesGreenThenCleanAndBooksHourlyPointsByTheBestGreenBand) {
  CPorvikAiClass& manager = Manager();
  manager.AddPlacement(host_.entrancePoint, 1, "Attr_MainEntrance", CPorvikAiClass::kEntranceType, true);
  manager.AddPlacement({10, 0, 10}, 2, "Attr_wheel", 0, false);
  park_.clock.hour = 12;
  manager.SetHourBookings(11, 12);
  // Greenery 45 % and 30 littered of 100 path cells.
  park_.figures = {45, 30, 100, 0};
  // kFramesPerCheck frames pass one check interval by a frame; the first check rates green only,
  // so the clean band is still 0.
  for (int i = 0; i < kFramesPerCheck; ++i) manager.UpdateAll(kFrame);
  EXPECT_EQ(manager.GetGreenBand(), 60);
  EXPECT_EQ(manager.GetCleanBand(), 0);
  // The first band taken was 60: its points, then the hour's 30 points.
  EXPECT_EQ(park_.points, 224 + 30);
  // The second check rates clean: 30 littered gives band 40 and a clean share of 70.
  for (int i = 0; i < kFramesPerCheck; ++i) manager.UpdateAll(kFrame);
  EXPECT_EQ(manager.GetCleanBand(), 40);
  EXPECT_EQ(park_.figures.lastCleanPercent, 70);
}

// The special characters come out at the park's objects one pass after
// another: 2 and 5 first, then 3, 4, 6, and 1 once the park is busy.
class SpecialCharactersTest : public ParkRatingsTest {
 protected:
  void SetUp() override {
    ParkRatingsTest::SetUp();
    // The entrance and the wheel are the two objects the special characters can come out at.
    Manager().AddPlacement(host_.entrancePoint, 1, "Attr_MainEntrance", CPorvikAiClass::kEntranceType, true);
    Manager().AddPlacement({10, 0, 10}, 2, "Attr_wheel", 0, false);
  }
  std::set<int32_t> Visible() {
    std::set<int32_t> ids;
    // Collects the ids from 1 to kSpecialCount that have a character and are visible.
    for (int32_t id = 1; id <= CPorvikAiClass::kSpecialCount; ++id) {
      REraduzizVisitor* special = Manager().FindCharacterById(id);
      if (special && special->IsVisible()) ids.insert(id);
    }
    return ids;
  }
  void ExpectPasses(const std::vector<std::set<int32_t>>& after) {
    for (std::size_t pass = 0; pass < after.size(); ++pass) {
      // Each pass runs one zero-time update; the failure message numbers passes from 1.
      Manager().UpdateAll(0);
      EXPECT_EQ(Visible(), after[pass]) << "pass " << pass + 1;
    }
  }
};

TEST_F(SpecialCharactersTest, OneComesOutPerPassAtAParkObject) {
  // All the special characters exist from the start, hidden until their pass.
  for (int32_t id = 1; id <= CPorvikAiClass::kSpecialCount; ++id) ASSERT_NE(Manager().FindCharacterById(id), nullptr);
  ExpectPasses({{2, 5}, {2, 3, 5}, {2, 3, 4, 5}, {2, 3, 4, 5, 6}, {2, 3, 4, 5, 6}});
  const plat::Vec3 at = Manager().FindCharacterById(2)->GetPosition();
  EXPECT_TRUE((at.x == host_.entrancePoint.x && at.z == host_.entrancePoint.z) || (at.x == 10 && at.z == 10));
}

TEST_F(SpecialCharactersTest, TheFirstWaitsForSixteenVisitorsAndForAPassWithNoOtherComingOut) {
  for (int i = 0; i < 16; ++i) ASSERT_NE(Spawn(0), nullptr);
  // With 16 visitors present, character 1 comes out on the fifth pass, the first pass in which no
  // other character comes out.
  ExpectPasses({{2, 5}, {2, 3, 5}, {2, 3, 4, 5}, {2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}});
}

TEST_F(SpecialCharactersTest, HeldBackOrInTheFindingScenarioSomeStayUnseen) {
  Manager().SetSpecialHeldBack(2, true);
  Manager().SetSpecialHeldBack(3, true);
  // Characters 2 and 3 are held back and scenario 1 keeps 4 and 5 in, so only 6 shows.
  park_.scenario = 1;  // 4 and 5 wait for a crowd there
  ExpectPasses({{6}, {6}});
}

TEST_F(SpecialCharactersTest, WithoutASpawnPointNoneComesOut) {
  // The manager is rebuilt with only the wheel placed and no entrance, and nobody comes out in two
  // passes.
  manager_.reset();
  Manager().AddPlacement({10, 0, 10}, 2, "Attr_wheel", 0, false);
  ExpectPasses({{}, {}});
}

TEST_F(ParkRatingsTest, PlacedCharactersAreUpdatedEveryPassEvenWithoutTime) {
  REraduzizVisitor* placed = Manager().CreateVisitor(1500, 0, {});
  REraduzizVisitor* other = Manager().CreateVisitor(1501, 0, {});
  ASSERT_TRUE(placed && other);
  for (REraduzizVisitor* v : {placed, other}) {
    v->SetActivityState(1, 14);
    v->SetPathFound(false);
  }
  // Only id 1500 is in the placed list, so it alone leaves mode 1 under a zero-time update; 1501
  // keeps mode 1, and 999 has no visitor and is skipped.
  park_.placedIds = {1500, 999};  // an id nobody has is skipped
  Manager().UpdateAll(0);
  EXPECT_EQ(placed->GetActivityMode(), 0);
  EXPECT_EQ(other->GetActivityMode(), 1);
}

}  // namespace
