/*
 * Exercises the animation controller and its animation sets: the fixture registers two matrix
 * outputs by name, registers two one-second slide sets and puts one on track 0, and the tests then
 * key speed, weight and enable changes, move the clock and read back the track descriptions and
 * the output matrices. A set's slide along x shows in an output's m[3][0], so each expected pose
 * is the track position times the slide's end x. Keys only take effect when time is advanced past
 * their start, and outputs are written only when a pose is made.
 */
#include "platform/mesh/AnimationController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"

namespace {

// A set that moves its output from x = 0 to x = to over one second.
std::shared_ptr<plat::AnimationSet> SlideSet(const std::string& name, float to,
                                             const std::string& output = "frame") {
  // One channel with two translation keys, at times 0 and 1; the set is shared, so controllers and
  // tests compare it by pointer identity.
  plat::AnimationChannel channel;
  channel.output = output;
  channel.translation = {{0.0, {0, 0, 0}}, {1.0, {to, 0, 0}}};
  return std::make_shared<plat::AnimationSet>(name, 1.0, std::vector{channel});
}

class AnimationControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The controller writes poses through these pointers; frame_ and other_ are declared before
    // controller_, so they outlive it.
    ASSERT_TRUE(controller_.RegisterAnimationOutput("frame", &frame_));
    ASSERT_TRUE(controller_.RegisterAnimationOutput("other", &other_));
    controller_.RegisterAnimationSet(slide_);
    controller_.RegisterAnimationSet(far_);
    controller_.SetTrackAnimationSet(0, slide_);
    controller_.SetTrackEnable(0, true);
  }
  // Reads the track's current speed back through its description; used to watch a keyed speed
  // move.
  float Speed(std::uint32_t track = 0) const {
    plat::TrackDesc d;
    controller_.GetTrackDesc(track, &d);
    return d.speed;
  }

  plat::Matrix frame_ = plat::IdentityMatrix();
  plat::Matrix other_ = plat::IdentityMatrix();
  std::shared_ptr<plat::AnimationSet> slide_ = SlideSet("slide", 1);
  std::shared_ptr<plat::AnimationSet> far_ = SlideSet("far", 5);
  // The third argument bounds the tracks (track 2 is refused) and the fourth the pending keys (a
  // fifth is refused); Clone returns null for 1 in either of the first two, where two outputs and
  // two sets are already registered.
  plat::AnimationController controller_{4, 4, 2, 4};
};

TEST_F(AnimationControllerTest, KeyedSpeedMovesLinearlyOverItsInterval) {
  // Speed starts at 1 and is keyed to 0.8 over [0, 0.08]: at 0.04 it is halfway, 1 + (0.8 - 1) *
  // 0.5 = 0.9, and the key stays pending; at 0.10 it is done and dropped.
  ASSERT_TRUE(controller_.KeyTrackSpeed(0, 0.8f, 0.0, 0.08));
  controller_.AdvanceTime(0.04);
  EXPECT_NEAR(Speed(), 0.9f, 1e-6f);
  EXPECT_EQ(controller_.GetNumPendingEvents(), 1u);
  controller_.AdvanceTime(0.06);
  EXPECT_NEAR(Speed(), 0.8f, 1e-6f);
  EXPECT_EQ(controller_.GetNumPendingEvents(), 0u);
}

TEST_F(AnimationControllerTest, KeyWhoseIntervalIsOverSetsTheValueAtOnce) {
  // The clock stands at 10, so the key's interval [0, 0.08] already lies in the past and the next
  // advance gives the end value without any blending.
  controller_.AdvanceTime(10.0);
  ASSERT_TRUE(controller_.KeyTrackWeight(0, 0.25f, 0.0, 0.08));
  controller_.AdvanceTime(0.01);
  plat::TrackDesc d;
  controller_.GetTrackDesc(0, &d);
  EXPECT_FLOAT_EQ(d.weight, 0.25f);
}

TEST_F(AnimationControllerTest, RefusesKeysBeyondTheTableOrWithBadTimes) {
  // Track 2 is past the two tracks, a start of -1 and a NaN duration are bad times; four keys then
  // fill the table and the fifth is refused.
  EXPECT_FALSE(controller_.KeyTrackSpeed(2, 1, 0, 1));
  EXPECT_FALSE(controller_.KeyTrackSpeed(0, 1, -1, 1));
  EXPECT_FALSE(controller_.KeyTrackSpeed(0, 1, 0, std::nan("")));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(controller_.KeyTrackSpeed(0, 1, 5, 1));
  EXPECT_FALSE(controller_.KeyTrackSpeed(0, 1, 5, 1));
}

TEST_F(AnimationControllerTest, KeyedEnableSwitchesTheTrackWhenItsTimeComes) {
  // Enable has no ramp: at 0.05 the track is still on, at 0.10 it has switched off and the key is
  // gone.
  ASSERT_TRUE(controller_.KeyTrackEnable(0, false, 0.08));
  controller_.AdvanceTime(0.05);
  plat::TrackDesc d;
  controller_.GetTrackDesc(0, &d);
  EXPECT_TRUE(d.enable);
  controller_.AdvanceTime(0.05);
  controller_.GetTrackDesc(0, &d);
  EXPECT_FALSE(d.enable);
  EXPECT_EQ(controller_.GetNumPendingEvents(), 0u);
}

TEST_F(AnimationControllerTest, UnkeyDropsOnlyThatTracksKeys) {
  // Two keys on track 0 and one on track 1; unkeying track 0 leaves one, and the nonexistent track
  // 2 gives false.
  ASSERT_TRUE(controller_.KeyTrackSpeed(0, 0, 1, 1));
  ASSERT_TRUE(controller_.KeyTrackEnable(0, false, 1));
  ASSERT_TRUE(controller_.KeyTrackWeight(1, 0.5f, 0, 0));
  ASSERT_TRUE(controller_.UnkeyAllTrackEvents(0));
  EXPECT_EQ(controller_.GetNumPendingEvents(), 1u);
  EXPECT_FALSE(controller_.UnkeyAllTrackEvents(2));
  // Neither removed key ever runs: the speed stays 1 and the track stays enabled.
  controller_.AdvanceTime(3);
  EXPECT_FLOAT_EQ(Speed(0), 1.0f);
  plat::TrackDesc d;
  controller_.GetTrackDesc(0, &d);
  EXPECT_TRUE(d.enable);
}

TEST_F(AnimationControllerTest, TrackPositionMovesByTimeTimesSpeed) {
  // Position moves by elapsed time times speed, 0.5 * 0.5 = 0.25, and the slide to 1 puts x at
  // 0.25; a negative step is refused and leaves the position.
  controller_.SetTrackSpeed(0, 0.5f);
  controller_.AdvanceTime(0.5);
  plat::TrackDesc d;
  controller_.GetTrackDesc(0, &d);
  EXPECT_DOUBLE_EQ(d.position, 0.25);
  EXPECT_NEAR(frame_.m[3][0], 0.25f, 1e-6f);
  EXPECT_FALSE(controller_.AdvanceTime(-1.0));
  controller_.GetTrackDesc(0, &d);
  EXPECT_DOUBLE_EQ(d.position, 0.25);
}

TEST_F(AnimationControllerTest, TheClockMovesWithoutPosingUntilThePoseIsAskedFor) {
  // A zero-length key at time 0 applies on the first clock step, so that step already runs at half
  // speed.
  ASSERT_TRUE(controller_.KeyTrackSpeed(0, 0.5f, 0.0, 0.0));
  // AdvanceClock moves time and applies keys but writes no output; PoseOutputs writes the pose for
  // the time reached.
  EXPECT_TRUE(controller_.AdvanceClock(0.5));
  EXPECT_TRUE(plat::MatrixIsIdentity(frame_));
  EXPECT_DOUBLE_EQ(controller_.GetTime(), 0.5);
  EXPECT_FLOAT_EQ(Speed(), 0.5f);
  EXPECT_FALSE(controller_.AdvanceClock(std::nan("")));
  EXPECT_TRUE(controller_.AdvanceClock(0.5));
  controller_.PoseOutputs();
  // Half a second at half speed, then another: the pose of the time reached.
  EXPECT_NEAR(frame_.m[3][0], 0.5f, 1e-6f);
}

TEST_F(AnimationControllerTest, LoneTrackGivesTheFullPoseWhateverItsWeight) {
  // Weights are shares of the enabled tracks' total, so a single track at 0.8 still gives the
  // whole pose.
  controller_.SetTrackWeight(0, 0.8f);
  controller_.AdvanceTime(0.5);
  EXPECT_NEAR(frame_.m[3][0], 0.5f, 1e-6f);
  // No enabled track drives "other": it keeps its matrix.
  EXPECT_TRUE(plat::MatrixIsIdentity(other_));
}

TEST_F(AnimationControllerTest, TracksBlendByTheirShareOfTheWeight) {
  // far_ slides to 5, so after half a second track 1 alone would put x at 2.5 and track 0 at 0.5.
  controller_.SetTrackAnimationSet(1, far_);
  controller_.SetTrackEnable(1, true);
  controller_.SetTrackWeight(0, 1.0f);
  controller_.SetTrackWeight(1, 3.0f);
  controller_.AdvanceTime(0.5);
  // (0.5 * 1 + 2.5 * 3) / 4
  EXPECT_NEAR(frame_.m[3][0], 2.0f, 1e-5f);
}

TEST_F(AnimationControllerTest, AnOutputOneOfTwoLiveTracksDrivesTakesThatTracksPose) {
  // Track 1 drives only "other": "frame" keeps track 0's pose unblended,
  // "other" takes track 1's whatever the weights.
  controller_.SetTrackAnimationSet(1, SlideSet("aside", 4, "other"));
  controller_.SetTrackEnable(1, true);
  controller_.SetTrackWeight(0, 1.0f);
  controller_.SetTrackWeight(1, 3.0f);
  // "aside" slides to 4, so half a second gives 2.0 in "other".
  controller_.AdvanceTime(0.5);
  EXPECT_NEAR(frame_.m[3][0], 0.5f, 1e-6f);
  EXPECT_NEAR(other_.m[3][0], 2.0f, 1e-6f);
}

TEST_F(AnimationControllerTest, DisabledTracksLeaveTheOutputs) {
  // A disabled track neither poses its outputs nor advances its position.
  controller_.SetTrackEnable(0, false);
  controller_.AdvanceTime(0.5);
  EXPECT_TRUE(plat::MatrixIsIdentity(frame_));
  plat::TrackDesc d;
  controller_.GetTrackDesc(0, &d);
  EXPECT_DOUBLE_EQ(d.position, 0.0);
}

TEST_F(AnimationControllerTest, CloneSharesSetsAndOutputsButNotTime) {
  controller_.AdvanceTime(0.25);
  // The clone starts its own clock at 0 but shares the registered sets (index 1 is far_) and the
  // outputs: far_ at position 0.5 writes 2.5 into frame_, and AdvanceTime(0.0) poses without
  // moving time.
  auto clone = controller_.Clone(4, 4, 2, 4);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetAnimationSet(1), far_);
  EXPECT_EQ(clone->GetTime(), 0.0);
  clone->SetTrackAnimationSet(0, far_);
  clone->SetTrackPosition(0, 0.5);
  clone->AdvanceTime(0.0);
  EXPECT_NEAR(frame_.m[3][0], 2.5f, 1e-5f);
  // Tracks are not shared: the original's track 0 still holds slide_.
  EXPECT_EQ(controller_.GetTrackAnimationSet(0), slide_);
  EXPECT_EQ(controller_.Clone(1, 4, 2, 4), nullptr);
  EXPECT_EQ(controller_.Clone(4, 1, 2, 4), nullptr);
  EXPECT_EQ(controller_.Clone(4, 4, 0, 4), nullptr);
}

// A clone shares the outputs and channels of the controller it was cloned
// from until it registers more of its own, which that controller does not
// see.
TEST_F(AnimationControllerTest, WhatACloneRegistersStaysItsOwn) {
  auto clone = controller_.Clone(4, 4, 2, 4);
  ASSERT_NE(clone, nullptr);
  plat::Matrix extra = plat::IdentityMatrix();
  ASSERT_TRUE(clone->RegisterAnimationOutput("extra", &extra));
  const auto lift = SlideSet("lift", 3, "extra");
  ASSERT_TRUE(clone->RegisterAnimationSet(lift));
  EXPECT_EQ(controller_.GetNumAnimationSets(), 2u);
  // The original knows neither "lift" nor "extra", so its pose leaves extra as identity.
  controller_.SetTrackAnimationSet(0, lift);  // a set the cloned-from controller never registered
  controller_.AdvanceTime(0.5);
  EXPECT_TRUE(plat::MatrixIsIdentity(extra));
  clone->SetTrackAnimationSet(0, lift);
  // Half a second of lift, which slides to 3, gives 1.5.
  clone->AdvanceTime(0.5);
  EXPECT_NEAR(extra.m[3][0], 1.5f, 1e-6f);
  // Changing the set keeps the track position: 0.5 + 0.25 = 0.75 on slide_ gives 0.75 in frame_.
  clone->SetTrackAnimationSet(0, slide_);
  clone->AdvanceTime(0.25);
  EXPECT_NEAR(frame_.m[3][0], 0.75f, 1e-6f);
}

// Positions wrap into [0, period): 2.5 in period 1 gives 0.5, -0.125 in period 0.5 gives 0.375,
// and a period of 0 or below gives 0.
TEST(AnimationSetTiming, PeriodicPositionWrapsIntoThePeriod) {
  struct Case {
    double period, position, expected;
  } cases[] = {
      {1.0, 0.25, 0.25}, {1.0, 1.0, 0.0}, {1.0, 2.5, 0.5},
      {0.5, -0.125, 0.375}, {0.0, 3.0, 0.0}, {-1.0, 3.0, 0.0},
  };
  for (const Case& c : cases) {
    plat::AnimationSet set("s", c.period, {});
    EXPECT_NEAR(set.GetPeriodicPosition(c.position), c.expected, 1e-12)
        << c.period << " " << c.position;
  }
}

TEST(AnimationSetTiming, SamplesHoldTheEndKeysAndSlerpBetween) {
  plat::AnimationChannel channel;
  channel.output = "f";
  plat::Quaternion quarter;
  plat::QuaternionRotationAxis(&quarter, {0, 0, 1}, plat::kPi / 2);
  // The set orders keys by time: identity at 0.5, a quarter turn at 1.0.
  channel.rotation = {{1.0, quarter}, {0.5, plat::Quaternion{}}};  // out of order on purpose
  plat::AnimationSet set("s", 2.0, {channel});
  // Before the first key the first is held, after the last the last; at 0.75, halfway, slerp gives
  // an eighth turn, a channel with no scale keys samples unit scale, and an unknown channel name
  // gives -1.
  EXPECT_NEAR(set.Sample(0, 0.0).rotation.w, 1.0f, 1e-6f);
  EXPECT_NEAR(set.Sample(0, 1.5).rotation.z, quarter.z, 1e-6f);
  plat::Quaternion eighth;
  plat::QuaternionRotationAxis(&eighth, {0, 0, 1}, plat::kPi / 4);
  EXPECT_NEAR(set.Sample(0, 0.75).rotation.z, eighth.z, 1e-5f);
  EXPECT_EQ(set.Sample(0, 0.75).scale, (plat::Vec3{1, 1, 1}));
  EXPECT_EQ(set.FindChannel("g"), -1);
}

// The set finds the way between neighbouring keys once; every sample is
// still exactly the slerp between the two keys around it.
TEST(AnimationSetTiming, SamplesBetweenManyKeysAreExactlyTheirSlerp) {
  plat::AnimationChannel channel;
  channel.output = "f";
  // Five keys one second apart; the nearly equal pair checks slerp where two keys almost coincide.
  const float angles[] = {0.0f, 0.3f, 0.3005f, 2.5f, -1.0f};  // one pair nearly equal
  for (std::size_t i = 0; i < std::size(angles); ++i) {
    plat::Quaternion q;
    plat::QuaternionRotationAxis(&q, {0, 1, 0}, angles[i]);
    channel.rotation.push_back({double(i), q});
  }
  // A copy of the keys as given, for building the expected values.
  const std::vector<plat::RotationKey> keys = channel.rotation;
  plat::AnimationSet set("s", 4.0, {channel});
  // Sample times stop below 4, so keys k and k + 1 always exist; the sample must equal their slerp
  // bit for bit.
  for (double at = 0; at < 4.0; at += 0.125) {
    const auto k = std::size_t(at);
    plat::Quaternion expected;
    plat::QuaternionSlerp(&expected, keys[k].value, keys[k + 1].value, float(at - double(k)));
    const plat::Quaternion got = set.Sample(0, at).rotation;
    EXPECT_TRUE(got.x == expected.x && got.y == expected.y && got.z == expected.z &&
                got.w == expected.w)
        << "at " << at;
  }
}

}  // namespace
