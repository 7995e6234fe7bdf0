/*
 * Tests CVisitorAttributes: four values held to 0–100, a mood computed from values two and three
 * (and a first mood from value one) with its band against low and high thresholds, and changes
 * scaled by per-value rates. ParkTotalsTest ties twelve visitors to one ParkMoodTotals. After each
 * random change it recounts the mood sum and band counts from the counted visitors and requires
 * them to equal the running totals exactly.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "characters/CVisitorAttributes.h"

namespace {

TEST(VisitorMood, MoodAndBandFollowValuesTwoAndThree) {
  struct Case {
    int16_t v2, v3;
    int32_t mood;
    int16_t band;
  };
  // The cases fit mood = 0.4 × v2 + 0.6 × v3, truncated, with bands split at 40 and 60: 10 and 60
  // give 4 + 36 = 40, band 1, while 39 is band 0 and 60 band 2.
  const Case cases[] = {
      {50, 50, 50, 1}, {100, 100, 100, 2}, {0, 1, 0, 0},    {40, 40, 40, 1},
      {39, 39, 39, 0}, {60, 60, 60, 2},    {0, 100, 60, 2},
      {100, 0, 40, 1}, {10, 60, 40, 1},    {0, 0, 0, 0},
      // The sums 145, 285 and 290 land just below their percentage in
      // doubles and truncate one lower.
      {29, 29, 28, 0}, {57, 57, 56, 1},    {70, 50, 57, 1}, {5, 45, 28, 0},
  };
  for (const Case& c : cases) {
    CVisitorAttributes a;
    a.SetAll(0, c.v2, c.v3, 0);
    EXPECT_EQ(a.GetMood(), c.mood) << c.v2 << "/" << c.v3;
    EXPECT_EQ(a.BandOf(a.GetMood()), c.band) << c.v2 << "/" << c.v3;
    EXPECT_EQ(a.GetStoredMood(), c.mood);
    EXPECT_EQ(a.GetBand(), CVisitorAttributes::kNoBand);  // not banded before it is counted
  }
}

TEST(VisitorMood, FirstMoodUsesValueOneAndThresholdsMoveTheBands) {
  CVisitorAttributes a;
  a.SetAll(100, 50, 0, 0);
  // The first mood weighs value one where the mood weighs value three: 0.6 × 100 + 0.4 × 50 = 80,
  // against 0 + 0.4 × 50 = 20.
  EXPECT_EQ(a.GetFirstMood(), 80);
  EXPECT_EQ(a.GetMood(), 20);
  a.SetLowThreshold(10);
  a.SetHighThreshold(20);
  // With thresholds 10 and 20, a mood exactly on a threshold falls in the higher band.
  EXPECT_EQ(a.BandOf(20), 2);
  EXPECT_EQ(a.BandOf(19), 1);
  EXPECT_EQ(a.BandOf(9), 0);
}

TEST(VisitorMood, ChangesAreScaledByTheirRateTruncatedAndClamped) {
  struct Case {
    int16_t rate3, start, d, expected;
  };
  // A change d to value three adds d × rate / 100 truncated toward zero, then clamps to 0–100.
  // Rate 33 turns +10 into +3, −7 at rate 50 becomes −3, and rate 0 makes every change nothing.
  const Case cases[] = {
      {50, 50, 10, 55},  {33, 50, 10, 53},      {50, 50, -7, 47},    {100, 90, 30, 100},
      {100, 10, -20, 0}, {100, 99, 32767, 100}, {100, 1, -32768, 0}, {0, 50, 100, 50},
      {29, 50, 100, 78},  // 0.29 x 100 is just below 29 in doubles
  };
  for (const Case& c : cases) {
    CVisitorAttributes a;
    a.SetRates(100, c.rate3);
    a.SetAll(0, 0, c.start, 0);
    a.AddThird(c.d);
    EXPECT_EQ(a.GetValue3(), c.expected) << c.rate3 << " " << c.start << " " << c.d;
  }
  CVisitorAttributes b;
  // The first rate scales value one and the second scales value three; values two and four are
  // added unscaled and clamped. So 30 at rate 50 gives 15, 120 clamps to 100, and −5 to 0.
  b.SetRates(50, 100);
  b.AddAll(30, 120, 10, -5);
  EXPECT_EQ(b.GetValue1(), 15);
  EXPECT_EQ(b.GetValue2(), 100);
  EXPECT_EQ(b.GetValue3(), 10);
  EXPECT_EQ(b.GetValue4(), 0);
  // −7 at rate 50 is −3.5, truncated to −3, leaving 15 − 3 = 12.
  b.AddFirst(-7);
  EXPECT_EQ(b.GetValue1(), 12);
  b.AddSecond(-30);
  EXPECT_EQ(b.GetValue2(), 70);
}

TEST(VisitorMood, EverySetterHoldsTheValuesToZeroToHundred) {
  CVisitorAttributes a;
  a.SetAll(-5, 300, 101, -1);
  EXPECT_EQ(a.GetValue1(), 0);
  EXPECT_EQ(a.GetValue2(), 100);
  EXPECT_EQ(a.GetValue3(), 100);
  EXPECT_EQ(a.GetValue4(), 0);
  EXPECT_EQ(a.GetMood(), 100);
  a.SetValue1(500);
  a.SetValue2(-500);
  a.SetValue3(1000);
  a.SetValue4(101);
  EXPECT_EQ(a.GetValue1(), 100);
  EXPECT_EQ(a.GetValue2(), 0);
  EXPECT_EQ(a.GetValue3(), 100);
  EXPECT_EQ(a.GetValue4(), 100);
  // CAttributes clamps its four values on SetAll the same way.
  CAttributes initial;
  initial.SetAll(-1, 101, 50, 32767);
  EXPECT_EQ(initial.GetValue1(), 0);
  EXPECT_EQ(initial.GetValue2(), 100);
  EXPECT_EQ(initial.GetValue3(), 50);
  EXPECT_EQ(initial.GetValue4(), 100);
  // Bands −1, 4 and 200 are refused and leave no band, while 2 is kept.
  for (int16_t band : {int16_t(-1), int16_t(4), int16_t(200)}) {
    a.SetBand(band);
    EXPECT_EQ(a.GetBand(), CVisitorAttributes::kNoBand);
  }
  a.SetBand(2);
  EXPECT_EQ(a.GetBand(), 2);
}

TEST(VisitorMood, MoodTargetSetsValueThreeWithinRange) {
  struct Case {
    int16_t v2;
    int32_t p;
    int16_t v3;
  };
  const Case cases[] = {
      {50, 50, 50}, {100, 50, 16}, {0, 100, 100}, {100, 0, 0}, {0, 1000, 100}, {50, -2000000000, 0},
  };
  for (const Case& c : cases) {
    CVisitorAttributes a;
    a.SetAll(0, c.v2, 0, 0);
    const int16_t stored = a.GetStoredMood();
    a.SetMoodTarget(c.p);
    EXPECT_EQ(a.GetValue3(), c.v3) << c.v2 << " " << c.p;
    // Setting the target leaves the stored mood as it was.
    EXPECT_EQ(a.GetStoredMood(), stored);
  }
}

// Visitors with their totals, and the totals recounted from the visitors.
class ParkTotalsTest : public ::testing::Test {
 protected:
  static constexpr int kVisitors = 12;

  using Bands = std::array<int32_t, ParkMoodTotals::kBandCount>;

  void SetUp() override {
    // Every visitor reports into the same totals record.
    for (auto& v : visitors_) v.SetParkTotals(&totals_);
  }
  // Recounts the sum and bands from the counted visitors and fails the step where they differ from
  // the running totals.
  void ExpectTotalsExact(int step) const {
    int32_t moodSum = 0;
    Bands bands{};
    for (const auto& v : visitors_) {
      if (!v.IsCounted()) continue;
      moodSum += v.GetStoredMood();
      // A visitor with no band, or one outside the counts, adds its mood to the sum but no band.
      if (v.GetBand() < ParkMoodTotals::kBandCount) ++bands[std::size_t(v.GetBand())];
    }
    ASSERT_EQ(totals_.moodSum, moodSum) << "step " << step;
    ASSERT_EQ(totals_.bandCounts, bands) << "step " << step;
  }

  ParkMoodTotals totals_;
  std::array<CVisitorAttributes, kVisitors> visitors_;
};

TEST_F(ParkTotalsTest, CountingGivesMoodAndBandOfEachVisitor) {
  visitors_[0].SetAll(0, 50, 50, 0);
  visitors_[1].SetAll(0, 100, 100, 0);
  visitors_[2].SetAll(0, 0, 10, 0);
  for (int i = 0; i < 3; ++i) visitors_[std::size_t(i)].AddToParkTotals();
  // The third visitor's mood is 0.6 × 10 = 6, which lands in band 0.
  EXPECT_EQ(totals_.moodSum, 50 + 100 + 6);
  EXPECT_EQ(totals_.bandCounts, (Bands{1, 1, 1}));
  visitors_[1].AddFirst(-50);  // value 1 is not part of the mood
  EXPECT_EQ(totals_.moodSum, 156);
  EXPECT_EQ(visitors_[1].GetFirstMood(), 40);
  visitors_[0].AddThird(30);  // 50 -> 68: band 1 -> 2
  EXPECT_EQ(totals_.moodSum, 174);
  EXPECT_EQ(totals_.bandCounts, (Bands{1, 0, 2}));
  visitors_[0].RemoveFromParkTotals();
  visitors_[0].RemoveFromParkTotals();  // a second removal takes nothing more
  // Removing the first visitor's 68 from 174 leaves 106, and its band-2 count goes with it.
  EXPECT_EQ(totals_.moodSum, 106);
  EXPECT_EQ(totals_.bandCounts, (Bands{1, 0, 1}));
  visitors_[0].AddThird(-60);  // no longer counted: the totals stay
  EXPECT_EQ(totals_.moodSum, 106);
  visitors_[3].RemoveFromParkTotals();  // never counted
  EXPECT_EQ(totals_.moodSum, 106);
}

TEST_F(ParkTotalsTest, TotalsStayExactUnderRandomChangesAddsAndRemoves) {
  // A fixed seed makes the 5000 steps the same on every run.
  std::mt19937 random(20261210);
  std::uniform_int_distribution<int> pick(0, kVisitors - 1);
  std::uniform_int_distribution<int> op(0, 9);
  std::uniform_int_distribution<int> delta(-60, 60);
  const auto d = [&] { return int16_t(delta(random)); };
  for (int step = 0; step < 5000; ++step) {
    CVisitorAttributes& v = visitors_[std::size_t(pick(random))];
    switch (op(random)) {
      case 0:
        // Adding is guarded so no visitor is counted twice, while removal needs no guard because a
        // second removal takes nothing.
        if (!v.IsCounted()) v.AddToParkTotals();
        break;
      case 1:
        v.RemoveFromParkTotals();
        break;
      case 2:
        v.AddFirst(d());
        break;
      case 3:
        v.AddSecond(d());
        break;
      case 4:
        v.AddThird(d());
        break;
      case 5:
        v.AddAll(d(), d(), d(), d());
        break;
      case 6:
        v.SetAll(d(), d(), d(), d());
        break;
      case 7:
        v.SetValue2(d());
        break;
      case 8:
        v.SetValue3(d());
        break;
      default:
        // Bands 0 to 4 include values that SetBand refuses, which exercises the no-band path of
        // the totals.
        v.SetBand(int16_t(pick(random) % 5));
        break;
    }
    ExpectTotalsExact(step);
  }
}

}  // namespace
