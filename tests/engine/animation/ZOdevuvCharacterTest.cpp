/*
 * Tests ZOdevuvCharacter through a fixture that loads the shared test model before each test and
 * releases the character before the base fixture tears down, so the character never outlives the
 * base fixture's state. Tests drive the animation in two ways: by passing seconds to
 * AdvanceAnimation, or by moving the fixture's fake clock and calling Render. They then read the
 * controller's track 0 description, the combined matrices of named frames, and what the recording
 * device and effect received. Failed loads are checked through recorded message boxes and captured
 * standard error, and every later call on the empty character must draw nothing.
 */
#include "engine/animation/ZOdevuvCharacter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ZOdevuvFrustum.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "platform/os/Path.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

using animtest::FindFrame;
using animtest::FirstContainer;
using xfixture::ExpectMatrixNear;
using xfixture::Translation;
using xfixture::TurnedAndMoved;

class ZOdevuvCharacterTest : public animtest::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    character_ = std::make_unique<ZOdevuvCharacter>();
    // A fatal failure here skips the test body, so every test may assume a loaded model with two
    // animation sets and two bones.
    ASSERT_EQ(character_->Load(animtest::kModelPath), plat::kMeshOk);
  }
  void TearDown() override {
    character_.reset();
    AnimationTest::TearDown();
  }

  // Reads track 0 afresh on each call, so a value taken after an AdvanceAnimation reflects that
  // step.
  plat::TrackDesc Track() const {
    plat::TrackDesc desc;
    character_->GetController()->GetTrackDesc(0, &desc);
    return desc;
  }
  // Render must sit between BeginScene and EndScene. A failed ASSERT here leaves only this helper,
  // and the calling test goes on.
  void RenderInScene() {
    ASSERT_TRUE(Device().BeginScene());
    character_->Render(0);
    Device().EndScene();
  }

  std::unique_ptr<ZOdevuvCharacter> character_;
};

TEST_F(ZOdevuvCharacterTest, LoadFindsSetsBonesAndTheSphere) {
  // Right after loading, no set is current (-1) until SetAnimationSet chooses one. The sphere's
  // centre x of 10.5 and radius of sqrt(0.5) come from the model's vertices.
  EXPECT_EQ(character_->GetAnimationSetCount(), 2);
  EXPECT_EQ(character_->GetCurrentAnimationSet(), -1);
  EXPECT_EQ(character_->GetBoneCount(), 2);
  EXPECT_NEAR(character_->GetBoundingCentre().x, 10.5f, 1e-5f);
  EXPECT_NEAR(character_->GetBoundingRadius(), std::sqrt(0.5f), 1e-5f);
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
}

TEST_F(ZOdevuvCharacterTest, LoadingAgainReplacesTheModel) {
  // The old hierarchy's address may be reused by the new one, so the reload
  // shows in the reset animation state; the sanitizer build catches a leak.
  character_->SetAnimationSet(1);
  // The reload happens after set 1 was chosen, so a current set of -1 afterwards shows the
  // animation state was rebuilt.
  ASSERT_EQ(character_->Load(animtest::kModelPath), plat::kMeshOk);
  ASSERT_NE(character_->GetRootFrame(), nullptr);
  EXPECT_EQ(character_->GetCurrentAnimationSet(), -1);
  EXPECT_EQ(character_->GetAnimationSetCount(), 2);
}

TEST_F(ZOdevuvCharacterTest, FramesFollowTheSetWhileTopLevelFramesStayAtIdentity) {
  character_->SetAnimationSet(0);
  // The 0.08 s transition is over when the time arrives, so the whole step
  // runs at the track speed of 0.8: track position 0.4 of walk's 1 s.
  character_->AdvanceAnimation(0.5);
  // Worked number: 0.5 s of clock at speed 0.8 gives track position 0.4.
  EXPECT_NEAR(Track().position, 0.4, 1e-6);
  plat::MeshFrame* root = character_->GetRootFrame();
  ExpectMatrixNear(static_cast<ZOdevuvFrame*>(root)->combinedTransformationMatrix,
                   plat::IdentityMatrix());
  // Bone1 is turned by the track position times a quarter turn, here 0.4 * pi/2. Bone2's combined
  // matrix is its own offset (0, 1, 5) applied before Bone1's, which is the child-times-parent
  // order.
  const plat::Matrix bone1 = TurnedAndMoved(0.4f * plat::kPi / 2, 2.6f, 3.6f, 4.6f);
  ExpectMatrixNear(FindFrame(root, "Bone1")->combinedTransformationMatrix, bone1);
  ExpectMatrixNear(FindFrame(root, "Bone2")->combinedTransformationMatrix,
                   Translation(0, 1, 5) * bone1);
}

TEST_F(ZOdevuvCharacterTest, ChoosingASetKeysSpeedAndWeightOver80Milliseconds) {
  character_->SetAnimationSet(1);
  EXPECT_EQ(character_->GetController()->GetTrackAnimationSet(0),
            character_->GetController()->GetAnimationSet(1));
  // 0.04 s is half of the 80 ms transition, and both speed and weight read 0.9 there. At 0.1 s in
  // total the transition is over, and both sit at 0.8.
  character_->AdvanceAnimation(0.04);
  EXPECT_NEAR(Track().speed, 0.9f, 1e-6f);
  EXPECT_NEAR(Track().weight, 0.9f, 1e-6f);
  character_->AdvanceAnimation(0.06);
  EXPECT_NEAR(Track().speed, 0.8f, 1e-6f);
  EXPECT_NEAR(Track().weight, 0.8f, 1e-6f);
  // Later choices key from controller time 0, which is over: at once.
  character_->SetAnimationSet(0);
  character_->AdvanceAnimation(0.01);
  EXPECT_NEAR(Track().speed, 0.8f, 1e-6f);
  EXPECT_EQ(character_->GetCurrentAnimationSet(), 0);
}

TEST_F(ZOdevuvCharacterTest, SetAnimationSetIgnoresTheCurrentTheCountAndNegatives) {
  // Set 0 is chosen first so that the loop's index 0 is the current set. Index 2 equals the set
  // count, and -1 and 1000 are out of range. None of them may queue a controller event.
  character_->SetAnimationSet(0);
  const auto events = character_->GetController()->GetNumPendingEvents();
  for (int32_t index : {0, 2, -1, 1000}) {
    character_->SetAnimationSet(index);
    EXPECT_EQ(character_->GetCurrentAnimationSet(), 0) << index;
    EXPECT_EQ(character_->GetController()->GetNumPendingEvents(), events) << index;
  }
}

// The end is found where the loop begins: in the first 0.15 s of the
// set's period (idle's 0.5 s, played at speed 0.8), and nowhere else.
TEST_F(ZOdevuvCharacterTest, EndIsFoundAtTheStartOfTheLoop) {
  // Worked numbers: the wrap falls at 0.625 s of clock. 0.8 s is 0.175 s of clock past it, which
  // is 0.14 s of track, inside the 0.15 s window. 0.83 s gives 0.164 s of track, outside it. 1.3 s
  // is 0.05 s past the second wrap at 1.25 s.
  const struct {
    double played;  // seconds of the clock since the set was chosen
    bool ended;
  } cases[] = {{0.1, true}, {0.18, true}, {0.2, false}, {0.3, false}, {0.6, false},
               {0.65, true}, {0.8, true}, {0.83, false}, {1.2, false}, {1.3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    // A fresh character per case, so each case's clock starts at zero rather than where the last
    // case left it.
    character_ = std::make_unique<ZOdevuvCharacter>();
    character_->Load(animtest::kModelPath);
    character_->SetAnimationSet(1);
    character_->SetPlaying(true);
    character_->AdvanceAnimation(c.played);
    EXPECT_EQ(character_->CheckAnimationEnd(), c.ended);
    // Finding the end pauses the figure and clears its playing flag. Both must change together
    // with the result.
    EXPECT_EQ(character_->IsPaused(), c.ended);
    EXPECT_EQ(character_->IsPlaying(), !c.ended);
  }
}

// Asked every frame, the end is found at the first frame past the wrap,
// and a resumed figure plays on to the next one.
TEST_F(ZOdevuvCharacterTest, EndIsFoundAtEveryWrapWhenAskedEveryFrame) {
  // Idle's 0.5 s loop at speed 0.8 takes 0.625 s of the clock.
  constexpr double kLoopSeconds = 0.625;
  // The run starts 0.25 s in, which is 0.2 s of track and past the first end window. With 0.1 s
  // steps the end is found at 0.65 s. With 0.15 s steps it is found at 0.7 s, the first check past
  // 0.625 s.
  for (double stepSeconds : {0.1, 0.05, 0.15}) {
    SCOPED_TRACE(stepSeconds);
    character_ = std::make_unique<ZOdevuvCharacter>();
    character_->Load(animtest::kModelPath);
    character_->SetAnimationSet(1);
    character_->SetPlaying(true);
    // Past the start of the first loop.
    character_->AdvanceAnimation(0.25);
    double played = 0.25;
    int step = 0;
    // The step cap stops the loop if no end is ever found. The played-time expectations below then
    // fail instead of the test hanging.
    while (!character_->CheckAnimationEnd() && step < 100) {
      character_->AdvanceAnimation(stepSeconds);
      played += stepSeconds;
      ++step;
    }
    // The 1e-9 slack absorbs rounding in the summed steps, which can land just under 0.625 s.
    EXPECT_GE(played, kLoopSeconds - 1e-9) << "ended after " << step << " steps";
    EXPECT_LT(played, kLoopSeconds + stepSeconds) << "ended after " << step << " steps";
    EXPECT_TRUE(character_->IsPaused());
    EXPECT_FALSE(character_->IsPlaying());
    character_->ResumeAnimation();
    // From 0.65 s, another 0.25 s is 0.275 s of clock past the wrap, which is 0.22 s of track,
    // beyond the 0.15 s window. So no new end may be found.
    character_->AdvanceAnimation(0.25);
    EXPECT_FALSE(character_->CheckAnimationEnd()) << "resumed, it plays on";
  }
}

TEST_F(ZOdevuvCharacterTest, PausedCharacterDoesNotAdvanceAndResumesWithoutAJump) {
  character_ = std::make_unique<ZOdevuvCharacter>();  // takes the fake clock's time
  character_->Load(animtest::kModelPath);
  character_->SetAnimationSet(1);
  clock_.AdvanceMs(100);
  character_->Render(0);
  // 100 ms of the fake clock at speed 0.8 gives position 0.08.
  EXPECT_NEAR(Track().position, 0.08, 1e-6);
  character_->PauseAnimation();
  clock_.AdvanceMs(1000);
  character_->Render(0);
  EXPECT_NEAR(Track().position, 0.08, 1e-6);
  character_->ResumeAnimation();
  clock_.AdvanceMs(100);
  character_->Render(0);
  // The full 1000 ms spent paused is not counted: resuming adds only the next 100 ms, giving 0.08
  // + 0.08.
  EXPECT_NEAR(Track().position, 0.16, 1e-6);
}

TEST_F(ZOdevuvCharacterTest, DrawSetsThePaletteAsOffsetTimesCombined) {
  character_->SetAnimationSet(0);
  character_->AdvanceAnimation(0.5);
  RenderInScene();
  const ZOdevuvMeshContainer* container = FirstContainer(character_->GetRootFrame());
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->paletteSize, 2u);
  ASSERT_EQ(container->boneCombinations.size(), 1u);
  plat::MeshFrame* root = character_->GetRootFrame();
  const plat::Matrix combined[] = {FindFrame(root, "Bone1")->combinedTransformationMatrix,
                                   FindFrame(root, "Bone2")->combinedTransformationMatrix};
  const plat::Matrix offsets[] = {Translation(-1, -2, -3), Translation(0, 0, -7)};
  for (std::uint32_t k = 0; k < 2; ++k) {
    // A palette slot may hold either bone, so each slot is checked against the bone its
    // combination names, not against the slot number.
    const std::uint32_t id = container->boneCombinations[0].boneIds[k];
    ASSERT_LT(id, 2u);
    // Each palette entry must be the bone's offset matrix followed by that bone's combined frame
    // matrix.
    ExpectMatrixNear(MatrixValue("FinalTransforms", k), offsets[id] * combined[id]);
  }
  EXPECT_EQ(Effect()->Value("NumVertInfluences")->intValue, 2);
  const auto draws = Device().Record().Draws();
  ASSERT_EQ(draws.size(), 1u);
  // The single draw carries the model's vertex stride, technique, triangle count and material
  // values, and the container's first texture is bound as Dtex.
  EXPECT_EQ(draws[0].stride, 76u);
  EXPECT_EQ(draws[0].technique, "textured");
  EXPECT_EQ(draws[0].primitiveCount, 2u);
  EXPECT_EQ(Floats("mDiffuse"), (std::vector<float>{1.0f, 0.99f, 0.95f, 0.5f}));
  EXPECT_EQ(Floats("mPower"), (std::vector<float>{12.0f}));
  EXPECT_EQ(Effect()->Value("Dtex")->texture, container->textures[0]);
  EXPECT_NE(container->textures[0], nullptr);
}

TEST_F(ZOdevuvCharacterTest, DrawPutsItsBlendStatesBackAndGhostsUseTheirTechnique) {
  // The states are taken before rendering, to show that Render leaves cull mode and alpha blending
  // as it found them.
  const auto cull = Device().GetRenderState(plat::RenderState::CullMode);
  const auto blend = Device().GetRenderState(plat::RenderState::AlphaBlendEnable);
  character_->SetGhost(true);
  RenderInScene();
  EXPECT_EQ(Device().GetRenderState(plat::RenderState::CullMode), cull);
  EXPECT_EQ(Device().GetRenderState(plat::RenderState::AlphaBlendEnable), blend);
  const auto draws = Device().Record().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].technique, "textured_ghost");
  const auto blends = Device().Record().RenderStateValues(plat::RenderState::AlphaBlendEnable);
  ASSERT_FALSE(blends.empty());
  // The record shows that blending was switched on during the draw even though the final state
  // matches the initial one.
  EXPECT_EQ(blends.front(), 1u);
}

TEST_F(ZOdevuvCharacterTest, LightComesFromLightZeroOrTheFixedLight) {
  RenderInScene();
  // With no light added, the fixed light points along (0, -d, -d) with d = 1/sqrt(2), a unit
  // vector, with w of 0.
  const float d = 1.0f / std::sqrt(2.0f);
  const std::vector<float> fixedDir = Floats("lightDir");
  ASSERT_EQ(fixedDir.size(), 4u);
  EXPECT_NEAR(fixedDir[1], -d, 1e-6f);
  EXPECT_NEAR(fixedDir[2], -d, 1e-6f);
  EXPECT_EQ(fixedDir[3], 0.0f);
  EXPECT_EQ(Floats("lightColor"), (std::vector<float>{1.0f, 0.99f, 0.95f, 1.0f}));
  EXPECT_EQ(Floats("lightAmbient"), (std::vector<float>{1, 1, 1, 1}));

  // The character picks up lights added to this manager without being handed it. Lights are added
  // at index 1 and read back as light zero.
  ZOdevuvLightManager lights;
  plat::Light light;
  light.direction = {0, -1, 0};
  light.diffuse = {0.5f, 0.25f, 0.125f, 1};
  light.ambient = {0.1f, 0.2f, 0.3f, 1};
  lights.AddLight(light, 1);
  RenderInScene();
  EXPECT_EQ(Floats("lightDir"), (std::vector<float>{0, -1, 0, 0}));
  EXPECT_EQ(Floats("lightColor"), (std::vector<float>{0.5f, 0.25f, 0.125f, 1}));
  EXPECT_EQ(Floats("lightAmbient"), (std::vector<float>{0.1f, 0.2f, 0.3f, 1}));

  // The light is kept between draws, but a change to the lights is seen.
  lights.Clear();
  // Clearing the manager between renders must bring back the fixed light, so a light used in an
  // earlier draw is not reused once it is gone.
  RenderInScene();
  EXPECT_EQ(Floats("lightDir"), fixedDir);
  EXPECT_EQ(Floats("lightColor"), (std::vector<float>{1.0f, 0.99f, 0.95f, 1.0f}));
  light.type = plat::LightType::Point;
  light.position = {0, 0, 4};
  lights.AddLight(light, 1);
  RenderInScene();
  // With the world transform at identity, a point light at (0, 0, 4) gives direction (0, 0, -1):
  // the unit vector from its position toward the origin.
  EXPECT_EQ(Floats("lightDir"), (std::vector<float>{0, 0, -1, 0}));
  EXPECT_EQ(Floats("lightColor"), (std::vector<float>{0.5f, 0.25f, 0.125f, 1}));
}

TEST_F(ZOdevuvCharacterTest, SphereOutsideTheViewIsNotDrawn) {
  ZOdevuvFrustum frustum;
  plat::Matrix view, projection;
  // The camera stands at z -10 looking down +z, straight at the sphere's centre x of 10.5, so the
  // model is in view.
  plat::MatrixLookAtLH(&view, {10.5f, 0.5f, -10}, {10.5f, 0.5f, 0}, {0, 1, 0});
  plat::MatrixPerspectiveFovLH(&projection, plat::kPi / 4, 4.0f / 3.0f, 1.0f, 100.0f);
  frustum.Build(projection, view);
  RenderInScene();
  EXPECT_EQ(Device().Record().Draws().size(), 1u);
  Device().Record().Clear();
  // Moving the world to z -50 puts the sphere behind the camera. The frustum test must then skip
  // the draw entirely.
  Device().SetTransform(plat::TransformType::World, Translation(0, 0, -50));
  RenderInScene();
  EXPECT_TRUE(Device().Record().Draws().empty());
}

TEST_F(ZOdevuvCharacterTest, MissingBoneFrameFailsTheLoadWithTheReason) {
  xfixture::Options options;
  // The skin names a bone "Ghost" that no frame carries. The load must fail, say why once, and
  // leave no frames and no bones.
  options.secondBone = "Ghost";
  WriteModel("models/ghost.X", options);
  character_ = std::make_unique<ZOdevuvCharacter>();
  EXPECT_TRUE(plat::MeshFailed(character_->Load("models\\ghost.X")));
  const auto boxes = plat::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Model Load Error");
  EXPECT_EQ(boxes[0].text, plat::CurrentDirectory() + "/models/ghost.X: the skin bone \"Ghost\" names no frame");
  EXPECT_EQ(character_->GetRootFrame(), nullptr);
  EXPECT_EQ(character_->GetBoneCount(), 0);
  // Each call on the failed character must return without drawing or crashing.
  character_->SetAnimationSet(0);
  character_->AdvanceAnimation(0.1);
  RenderInScene();
  EXPECT_TRUE(Device().Record().Draws().empty());
}

TEST_F(ZOdevuvCharacterTest, BoneCountIsTheModelsOverEverySkinnedMesh) {
  xfixture::Options options;
  options.smallMesh = true;  // names only Bone1, which the first mesh names too
  WriteModel("models/two.X", options);
  character_ = std::make_unique<ZOdevuvCharacter>();
  ASSERT_EQ(character_->Load("models\\two.X"), plat::kMeshOk);
  // The second mesh names only Bone1 again, so the count stays 2: bones are counted once across
  // all skinned meshes.
  EXPECT_EQ(character_->GetBoneCount(), 2);
}

TEST_F(ZOdevuvCharacterTest, AMissingFileIsSaidOnTheStandardErrorAndDrawsNothing) {
  character_ = std::make_unique<ZOdevuvCharacter>();
  ::testing::internal::CaptureStderr();
  // A missing file is reported on standard error alone, with the full path, and never in a message
  // box.
  EXPECT_TRUE(plat::MeshFailed(character_->Load("models\\gone.X")));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "halvenor: the model " + plat::CurrentDirectory() + "/models/gone.X is missing; its figures are left out.\n");
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  EXPECT_EQ(character_->GetRootFrame(), nullptr);
  character_->SetAnimationSet(0);
  // With no model loaded, no set can have ended.
  EXPECT_FALSE(character_->CheckAnimationEnd());
  RenderInScene();
  EXPECT_TRUE(Device().Record().Draws().empty());
}

TEST_F(ZOdevuvCharacterTest, TextureFolderReplacesTheModelsTexturesFolder) {
  // With the texture folder set to skins, the texture is looked up there and not in the model's
  // own folder. It is absent at first, so the slot is null.
  character_ = std::make_unique<ZOdevuvCharacter>();
  character_->SetTextureDirectory("skins");
  character_->Load(animtest::kModelPath);
  EXPECT_EQ(FirstContainer(character_->GetRootFrame())->textures[0], nullptr);
  WriteTexture("skins/quad.png");
  // Textures are resolved during Load, so a new character is loaded after the file is written.
  character_ = std::make_unique<ZOdevuvCharacter>();
  character_->SetTextureDirectory("skins");
  character_->Load(animtest::kModelPath);
  EXPECT_NE(FirstContainer(character_->GetRootFrame())->textures[0], nullptr);
}

}  // namespace
