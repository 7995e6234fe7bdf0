/*
 * Tests the character base against the engine's fixture model: its set-up, blending between two
 * animation tracks, the end of an animation, walking, steering and turning, the world matrix,
 * drawing only inside a frustum, cached textures, and what is left working after a failed set-up
 * or a cleaned model. SetUp loads the model and sets up person_ on it before any test runs, and
 * TearDown cleans the model again. The helpers Controller, Track and SetOn read the live
 * controller of the person's animation instance anew on every call, so each check sees the state
 * after the last step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "characters/DIridadIvavororu.h"
#include "engine/animation/CAnimInstance.h"
#include "engine/animation/CMultiAnim.h"
#include "engine/animation/CMultiAnimAllocateHierarchy.h"
#include "engine/render/ZOdevuvFrustum.h"
#include "platform/math/Math.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The view from 10 units before the origin, looking at it.
void LookAtTheOrigin(ZOdevuvFrustum& frustum) {
  plat::Matrix view, projection;
  // The eye stands at z −10 with a 45-degree field and a depth range of 1 to 100, so a figure at z
  // −50 lies 40 units behind it and is outside the frustum.
  plat::MatrixLookAtLH(&view, {0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  plat::MatrixPerspectiveFovLH(&projection, float(kPi / 4), 1.0f, 1.0f, 100.0f);
  frustum.Build(projection, view);
}

// The engine's fixture figure has the sets "walk" (index 0, 1 s) and
// "idle" (index 1, 0.5 s) and none of the other three.
class CharacterBaseTest : public animtest::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    hierarchy_.SetModelFolder("models");
    ASSERT_EQ(model_.Load(animtest::kModelPath, &hierarchy_), plat::kMeshOk);
    // The arguments give the setup value 7, a controller start time of 2.0, the position (1, 0, 3)
    // and the heading 0.5, as the first test reads back; the later tests measure targets and moves
    // from that position.
    ASSERT_EQ(person_.Setup(&model_, 7, 2.0, 1, 0, 3, 0.5f, 0, false), plat::kMeshOk);
  }
  void TearDown() override {
    model_.Cleanup(&hierarchy_);
    AnimationTest::TearDown();
  }
  std::shared_ptr<plat::AnimationController> Controller() const {
    std::shared_ptr<plat::AnimationController> controller;
    person_.GetAnimInstance()->GetController(&controller);
    return controller;
  }
  plat::TrackDesc Track(int32_t track) const {
    plat::TrackDesc desc;
    Controller()->GetTrackDesc(uint32_t(track), &desc);
    return desc;
  }
  // An empty string stands for a track with no set on it, which the test of a blend to a missing
  // set relies on.
  std::string SetOn(int32_t track) const {
    auto set = Controller()->GetTrackAnimationSet(uint32_t(track));
    return set ? set->GetName() : "";
  }

  // person_ is declared last, so it is destroyed first, after TearDown has already cleaned model_
  // with hierarchy_.
  CMultiAnimAllocateHierarchy hierarchy_;
  CMultiAnim model_;
  DIridadIvavororu person_;
};

TEST_F(CharacterBaseTest, SetupFindsTheNamedSetsAndStartsWalking) {
  EXPECT_EQ(person_.GetWalkSet(), 0);
  EXPECT_EQ(person_.GetIdleSet(), 1);
  EXPECT_EQ(person_.GetWorkSet(), -1);
  EXPECT_EQ(person_.GetWateringSet(), -1);
  EXPECT_EQ(person_.GetMagicSet(), -1);
  EXPECT_EQ(person_.GetSetupValue(), 7);
  EXPECT_FLOAT_EQ(person_.GetBoundingRadius(), model_.GetBoundingRadius());
  EXPECT_EQ(person_.GetAnimationKind(), DIridadIvavororu::kWalk);
  // Setup blends into walk on track 1, so the first blend after it goes to track 0.
  EXPECT_EQ(person_.GetCurrentTrack(), 1);
  EXPECT_EQ(SetOn(1), "walk");
  EXPECT_DOUBLE_EQ(Controller()->GetTime(), 2.0);
  EXPECT_FLOAT_EQ(person_.GetHeading(), 0.5f);
  EXPECT_FLOAT_EQ(person_.GetWantedHeading(), 0.5f);
}

TEST_F(CharacterBaseTest, NamedBlendKeysTheOldTrackOutAndTheNewInOverTheBlendTime) {
  person_.AdvanceTime(1.0, nullptr);  // the walk blend of Setup is over
  person_.PlayIdle(true);
  EXPECT_EQ(person_.GetCurrentTrack(), 0);
  EXPECT_EQ(SetOn(0), "idle");
  EXPECT_EQ(person_.GetAnimationKind(), DIridadIvavororu::kIdle);
  EXPECT_TRUE(Track(0).enable);
  EXPECT_DOUBLE_EQ(Track(0).position, 0.0);

  // Halfway through the blend both tracks weigh 0.5; another 0.05 s ends it, and the old track is
  // keyed to weight 0, speed 0 and switched off.
  person_.AdvanceTime(0.04, nullptr);
  EXPECT_NEAR(Track(1).weight, 0.5f, 1e-4f);
  EXPECT_NEAR(Track(0).weight, 0.5f, 1e-4f);
  EXPECT_TRUE(Track(1).enable);
  person_.AdvanceTime(0.05, nullptr);
  EXPECT_FLOAT_EQ(Track(1).weight, 0.0f);
  EXPECT_FLOAT_EQ(Track(1).speed, 0.0f);
  EXPECT_FALSE(Track(1).enable);
  EXPECT_FLOAT_EQ(Track(0).weight, 1.0f);
  EXPECT_FLOAT_EQ(person_.GetTrackSpeed(), 1.0f);
}

TEST_F(CharacterBaseTest, IndexBlendUsesSpeedTwoAndKeepsTheKind) {
  person_.AdvanceTime(1.0, nullptr);
  // Set 1 is idle, yet the kind stays walk: the index form of the blend leaves the kind as it was,
  // and its track runs at speed 2.
  person_.PlayAnimation(1, false);
  person_.AdvanceTime(0.1, nullptr);
  EXPECT_FLOAT_EQ(person_.GetTrackSpeed(), 2.0f);
  EXPECT_FLOAT_EQ(Track(person_.GetCurrentTrack()).weight, 2.0f);
  EXPECT_EQ(person_.GetAnimationKind(), DIridadIvavororu::kWalk);
}

TEST_F(CharacterBaseTest, IdleAgainChangesNothingButWalkAgainBlendsToTheOtherTrack) {
  person_.PlayIdle(true);
  const int32_t idleTrack = person_.GetCurrentTrack();
  person_.PlayIdle(true);
  EXPECT_EQ(person_.GetCurrentTrack(), idleTrack);
  person_.PlayWalk(true);
  const int32_t walkTrack = person_.GetCurrentTrack();
  // A second walk blends onto the other track, while a second idle changes nothing.
  person_.PlayWalk(true);
  EXPECT_NE(person_.GetCurrentTrack(), walkTrack);
  EXPECT_EQ(SetOn(person_.GetCurrentTrack()), "walk");
}

TEST_F(CharacterBaseTest, BlendToAMissingSetLeavesTheNewTrackEmpty) {
  person_.PlayMagic(true);
  EXPECT_EQ(SetOn(person_.GetCurrentTrack()), "");
  EXPECT_EQ(person_.GetAnimationKind(), DIridadIvavororu::kMagic);
  // The magic set index is −1 here, and an index that names no set is never at its end.
  EXPECT_FALSE(person_.IsAnimationAtEnd(person_.GetMagicSet()));
}

TEST_F(CharacterBaseTest, AnimationEndsJustBeforeItsPeriodOnTheCurrentTrackOnly) {
  person_.PlayIdle(true);  // idle: 0.5 s
  person_.AdvanceTime(0.48, nullptr);
  EXPECT_FALSE(person_.IsAnimationAtEnd(1));
  // After 0.49 s of the 0.5 s idle the animation counts as ended, just before its period.
  person_.AdvanceTime(0.01, nullptr);
  EXPECT_TRUE(person_.IsAnimationAtEnd(1));
  EXPECT_FALSE(person_.IsAnimationAtEnd(0));  // walk is not on the current track
  person_.AdvanceTime(0.6, nullptr);
  EXPECT_TRUE(person_.IsAnimationAtEnd(1));  // the position is not wrapped
}

TEST_F(CharacterBaseTest, WalkingMovesByWalkFactorTimesTrackSpeedWithoutStopping) {
  person_.AdvanceTime(1.0, nullptr);
  person_.SetTargetPosition(1, 0, 13);
  person_.Update(0.5);
  EXPECT_FLOAT_EQ(person_.GetPosition().x, 1.0f);
  // With track speed 1 the figure moves 2.2 units a second: 3 + 2.2 × 0.5 = 4.1, straight along z
  // toward the target.
  EXPECT_NEAR(person_.GetPosition().z, 3 + 2.2 * 0.5, 1e-5);
  person_.SetTargetPosition(1, 0, 3.5f);
  // From 4.1 toward 3.5 it moves another 1.1 to about 3.0, past the target.
  person_.Update(0.5);  // overshoots: arrival is for the callers to decide
  EXPECT_LT(person_.GetPosition().z, 3.5f);
  person_.PlayIdle(false);
  const plat::Vec3 before = person_.GetPosition();
  person_.Update(0.5);
  EXPECT_EQ(person_.GetPosition(), before);
}

TEST_F(CharacterBaseTest, StandingOnTheTargetKeepsPositionAndHeadingFinite) {
  person_.SetTargetPosition(1, 0, 3);
  person_.Update(0.1);
  EXPECT_TRUE(std::isfinite(person_.GetPosition().x));
  // No direction to the target: the figure faces pi.
  EXPECT_FLOAT_EQ(person_.GetWantedHeading(), float(kPi));
}

TEST_F(CharacterBaseTest, SteeringGivesTheHeadingOfTheTargetInZeroToTwoPi) {
  struct Case {
    float dx, dz;
    double heading;
  };
  const Case cases[] = {
      {1, 0, 0},       {0, 1, kPi / 2},       {-1, 0, kPi},         {0, -1, 3 * kPi / 2},
      {1, 1, kPi / 4}, {-1, -1, 5 * kPi / 4}, {1, -1, 7 * kPi / 4},
  };
  for (const Case& c : cases) {
    person_.SetTargetPosition(1 + c.dx, 9, 3 + c.dz);
    // The heading comes from x and z alone: the target's height of 9 plays no part.
    person_.SteerToTarget();
    EXPECT_NEAR(person_.GetWantedHeading(), c.heading, 1e-5) << c.dx << "," << c.dz;
  }
}

TEST_F(CharacterBaseTest, TurningTakesTheShortWayRoundAndSnapsOnArrival) {
  struct Case {
    float heading, wanted;
    double dt;
    float after;
    bool done;
  };
  // The turn rate is 4 radians a second: 0.01 s moves the heading 0.04, 0.1 s moves it 0.4. From
  // 0.1 toward 6.2 the short way is down through 0, about 0.18 radians, so a 0.1 s step reaches it
  // and the heading snaps to 6.2.
  const Case cases[] = {
      {0.1f, 6.2f, 0.01, 0.06f, false},  // down past 0
      {0.1f, 6.2f, 0.1, 6.2f, false},    // the step passes the wanted heading
      {6.2f, 0.1f, 0.01, 6.24f, false},  // up past 2 pi, not wrapped
      {6.2f, 0.1f, 0.1, 0.1f, false},   {1.0f, 2.0f, 0.1, 1.4f, false},
      {2.0f, 1.0f, 0.1, 1.6f, false},   {2.0f, 2.0f, 0.1, 2.0f, true},
  };
  for (const Case& c : cases) {
    person_.SetHeading(c.heading);
    person_.SetWantedHeading(c.wanted);
    // The call reports done only when the heading already equals the wanted one; a step that snaps
    // onto it still reports false.
    EXPECT_EQ(person_.TurnTowardHeading(c.dt), c.done) << c.heading << " to " << c.wanted;
    EXPECT_NEAR(person_.GetHeading(), c.after, 1e-5) << c.heading << " to " << c.wanted;
  }
}

TEST_F(CharacterBaseTest, WorldMatrixTurnsAndPlacesTheFigureOrLiftsItOutOfSight) {
  // On its target the figure faces pi; already facing it, it does not turn.
  person_.SetTargetPosition(1, 0, 3);
  person_.SetHeading(float(kPi));
  person_.PlayIdle(false);
  person_.SetVisible();
  person_.Update(0.1);
  plat::Matrix rotation, translation, world;
  // The rotation about y is −pi/2 minus the heading: for a heading of pi that is −3pi/2, followed
  // by the move to the position.
  plat::MatrixRotationY(&rotation, float(-kPi / 2 - float(kPi)));
  plat::MatrixTranslation(&translation, 1, 0, 3);
  person_.GetAnimInstance()->GetWorldTransform(&world);
  xfixture::ExpectMatrixNear(world, rotation * translation);

  person_.SetHidden();
  person_.Update(0.1);
  // Hidden, the figure keeps its rotation but its position is replaced by the hidden height on the
  // y axis, not added to it.
  plat::MatrixTranslation(&translation, 0, DIridadIvavororu::kHiddenHeight, 0);
  person_.GetAnimInstance()->GetWorldTransform(&world);
  xfixture::ExpectMatrixNear(world, rotation * translation);
}

TEST_F(CharacterBaseTest, RenderDrawsOnlyVisibleFiguresInsideTheFrustum) {
  ZOdevuvFrustum frustum;
  LookAtTheOrigin(frustum);
  person_.SetPosition({0, 0, 0});
  person_.AdvanceTime(0.1, nullptr);

  ASSERT_TRUE(Device().BeginScene());
  person_.Render();  // not visible yet
  EXPECT_TRUE(Device().Record().Draws().empty());
  person_.SetVisible();
  person_.Render();
  EXPECT_EQ(Device().Record().Draws().size(), 1u);
  // Drawing a figure leaves the device's cull mode at counter-clockwise.
  EXPECT_EQ(Device().GetRenderState(plat::RenderState::CullMode), plat::Cull::Ccw);
  person_.SetPosition({0, 0, -50});  // behind the eye
  person_.Render();
  EXPECT_EQ(Device().Record().Draws().size(), 1u);
  Device().EndScene();
  EXPECT_EQ(person_.AdvanceTime(0.1, nullptr), plat::kMeshOk);
}

// The figures of a model share its frames and a figure out of sight is not
// posed: one coming into view after frames away must be drawn in its own
// pose at its own time, not in the pose the last figure drawn left.
TEST_F(CharacterBaseTest, AFigureComingIntoViewIsPosedAtItsOwnAnimationTime) {
  ZOdevuvFrustum frustum;
  LookAtTheOrigin(frustum);
  // Two figures that walk in step; one of them starts behind the eye.
  DIridadIvavororu away, seen;
  // away and seen share every argument but away's z of −50, so they keep the same animation time
  // throughout.
  ASSERT_EQ(away.Setup(&model_, 0, 0, 0, 0, -50, 0, 0, false), plat::kMeshOk);
  ASSERT_EQ(seen.Setup(&model_, 0, 0, 0, 0, 0, 0, 0, false), plat::kMeshOk);
  person_.SetPosition({0, 0, 0});
  person_.AdvanceTime(0.25, nullptr);  // a quarter of a walk ahead of the two
  for (DIridadIvavororu* figure : {&away, &seen, &person_}) figure->SetVisible();
  // The bone palette of the last draw: the fixture skins to two bones.
  const auto palette = [this] {
    return std::vector{MatrixValue("FinalTransforms", 0), MatrixValue("FinalTransforms", 1)};
  };

  ASSERT_TRUE(Device().BeginScene());
  for (int frame = 0; frame < 5; ++frame) {
    for (DIridadIvavororu* figure : {&away, &seen, &person_}) {
      figure->AdvanceTime(0.1, nullptr);
      figure->Render();
    }
  }
  EXPECT_EQ(Device().Record().Draws().size(), 10u);  // the one away was not drawn
  const auto last = palette();
  // Brought to the origin, away is drawn for the first time; the palette it leaves must come from
  // its own time, shared with seen, not from person_, a quarter of a walk ahead.
  away.SetPosition({0, 0, 0});
  away.Render();
  const auto cameIntoView = palette();
  seen.Render();
  const auto inViewThroughout = palette();
  Device().EndScene();

  EXPECT_EQ(Device().Record().Draws().size(), 12u);
  for (std::size_t bone = 0; bone < inViewThroughout.size(); ++bone) {
    xfixture::ExpectMatrixNear(cameIntoView[bone], inViewThroughout[bone]);
  }
  EXPECT_FALSE(cameIntoView[0] == last[0]) << "drawn in the last figure's pose";
}

TEST_F(CharacterBaseTest, OwnTexturesAreCachedByNameAndReleasedWithTheCharacter) {
  WriteTexture("characters/skin.png");
  CAnimInstance* instance = nullptr;
  {
    DIridadIvavororu other;
    ASSERT_EQ(other.Setup(&model_, 0, 0, 0, 0, 0, 0, 0, true), plat::kMeshOk);
    instance = other.GetAnimInstance();
    const EngineString files[2] = {"characters\\skin.png", "characters\\missing.png"};
    other.LoadTextures(2, files);
    // A file that cannot be loaded keeps its slot as a null entry, so both names take a slot.
    ASSERT_EQ(instance->GetOwnTextures().size(), 2u);
    const auto first = instance->GetOwnTextures()[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(instance->GetOwnTextures()[1], nullptr);
    EXPECT_TRUE(instance->UsesOwnTextures());
    // Loading only the first name again returns the cached texture and leaves the second slot as
    // it was.
    other.LoadTextures(1, files);
    EXPECT_EQ(instance->GetOwnTextures()[0], first);  // from the cache
    EXPECT_EQ(instance->FindCachedTexture("characters\\skin.png"), first);
    EXPECT_EQ(instance->GetOwnTextures()[1], nullptr);
    other.SetAttachedFlag(false);
    EXPECT_FALSE(instance->UsesOwnTextures());
  }
  // The instance is read after the character is gone: it stays with the model, while the
  // character's going empties its texture list and its cache.
  EXPECT_TRUE(instance->GetOwnTextures().empty());
  EXPECT_EQ(instance->FindCachedTexture("characters\\skin.png"), nullptr);
}

TEST_F(CharacterBaseTest, FailedSetupLeavesACharacterThatDoesNothing) {
  CMultiAnim empty;  // nothing loaded: no instance to give
  DIridadIvavororu broken;
  // Without a loaded model no instance is given; every call below must then leave the figure
  // unchanged, with position (1, 2, 3) despite the target and the second of update.
  EXPECT_EQ(broken.Setup(&empty, 0, 0, 1, 2, 3, 0, 0, false), plat::kMeshOutOfMemory);
  EXPECT_EQ(broken.GetAnimInstance(), nullptr);
  broken.SetVisible();
  broken.SetTargetPosition(10, 0, 10);
  broken.Update(1.0);
  broken.PlayIdle(true);
  broken.PlayAnimation(0, true);
  EXPECT_EQ(broken.GetPosition(), (plat::Vec3{1, 2, 3}));
  EXPECT_FALSE(broken.IsAnimationAtEnd(0));
  EXPECT_EQ(broken.FindAnimationSet("walk"), -1);
  EXPECT_FLOAT_EQ(broken.GetTrackSpeed(), 0.0f);
  // Advancing time is the one call that reports the missing instance, with kInvalidCall; drawing
  // reports success and draws nothing.
  EXPECT_EQ(broken.AdvanceTime(0.1, nullptr), DIridadIvavororu::kInvalidCall);
  ASSERT_TRUE(Device().BeginScene());
  EXPECT_EQ(broken.Render(), plat::kMeshOk);
  Device().EndScene();
  EXPECT_TRUE(Device().Record().Draws().empty());
  const EngineString files[1] = {"models\\textures\\quad.png"};
  broken.LoadTextures(1, files);
}

// The fixture's own tear-down cleans the model before the person goes too.
TEST_F(CharacterBaseTest, ACharacterOutlivingItsModelDoesNothingMore) {
  // Cleaning the model takes the person's instance away, and each later call must then do nothing.
  model_.Cleanup(&hierarchy_);
  EXPECT_EQ(person_.GetAnimInstance(), nullptr);
  person_.SetVisible();
  person_.Update(0.1);
  person_.PlayIdle(true);
  EXPECT_EQ(person_.AdvanceTime(0.1, nullptr), DIridadIvavororu::kInvalidCall);
  EXPECT_EQ(person_.Render(), plat::kMeshOk);
}

TEST(CharacterVisibility, StaysInSightOnlyAtTheNamedObjects) {
  DIridadIvavororu person;
  // Only these names keep a hidden figure in sight at the object.
  for (const char* name : {"cashFotel", "trash_01", "trash_02", "trash_03", "kincseslada"}) {
    person.SetHidden();
    person.SetVisibleAtObject(name);
    EXPECT_TRUE(person.IsVisible()) << name;
  }
  // The match is exact: a name differing in letter case, or an empty one, hides even a figure that
  // was visible.
  for (const char* name : {"Attr_wheel", "CASHFOTEL", ""}) {
    person.SetVisible();
    person.SetVisibleAtObject(name);
    EXPECT_FALSE(person.IsVisible()) << name;
  }
}

}  // namespace
