/*
 * Checks CMultiAnim end to end: loading a written .X model through a CMultiAnimAllocateHierarchy,
 * making instances that each get their own animation controller, advancing them, and drawing
 * through the fixture's recording device and effect. The fixture points the hierarchy at the
 * models folder before each test. After each test it cleans the model up through the same
 * hierarchy. Helpers fetch an instance's controller, bind a named set to track 0 and scan for
 * enabled tracks. The tests combine them with the frame lookups and matrix comparisons from the
 * shared animation test support.
 */
#include "engine/animation/CMultiAnim.h"

#include <gtest/gtest.h>

#include "engine/animation/CAnimInstance.h"
#include "engine/animation/CMultiAnimAllocateHierarchy.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/os/Path.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

using animtest::FindFrame;
using animtest::FirstContainer;
using xfixture::ExpectMatrixNear;
using xfixture::Translation;
using xfixture::TurnedAndMoved;

class CMultiAnimTest : public animtest::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    hierarchy_.SetModelFolder("models");
  }
  void TearDown() override {
    // Runs before the base teardown, so the model's frames and instances are released through the
    // hierarchy that built them while the base fixture's state still exists.
    model_.Cleanup(&hierarchy_);
    AnimationTest::TearDown();
  }

  CAnimInstance* NewInstance() {
    int32_t index = -1;
    EXPECT_EQ(model_.CreateNewInstance(&index), plat::kMeshOk);
    // A new instance is appended, so its index is the last one.
    EXPECT_EQ(index, model_.GetInstanceCount() - 1);
    return model_.GetInstance(index);
  }
  static std::shared_ptr<plat::AnimationController> ControllerOf(const CAnimInstance* instance) {
    std::shared_ptr<plat::AnimationController> controller;
    instance->GetController(&controller);
    return controller;
  }
  static void Play(CAnimInstance* instance, const char* set) {
    auto controller = ControllerOf(instance);
    // Only track 0 is used: the named set is bound there and switched on, and the other tracks are
    // left as they were.
    controller->SetTrackAnimationSet(0, controller->GetAnimationSetByName(set));
    controller->SetTrackEnable(0, true);
  }
  static bool AnyTrackEnabled(const plat::AnimationController& controller) {
    for (uint32_t t = 0; t < controller.GetMaxNumTracks(); ++t) {
      plat::TrackDesc desc;
      controller.GetTrackDesc(t, &desc);
      if (desc.enable) return true;
    }
    return false;
  }

  CMultiAnimAllocateHierarchy hierarchy_;
  CMultiAnim model_;
};

TEST_F(CMultiAnimTest, InstancesPlayTheirOwnSetsWithTopLevelFramesTransformed) {
  ASSERT_EQ(model_.Load(animtest::kModelPath, &hierarchy_), plat::kMeshOk);
  EXPECT_EQ(hierarchy_.GetMultiAnim(), &model_);
  CAnimInstance* walker = NewInstance();
  CAnimInstance* idler = NewInstance();
  ASSERT_NE(walker, nullptr);
  ASSERT_NE(idler, nullptr);
  EXPECT_NE(ControllerOf(walker), ControllerOf(idler));
  // A new instance starts with every track off, so nothing moves until Play.
  EXPECT_FALSE(AnyTrackEnabled(*ControllerOf(walker)));
  Play(walker, "walk");
  Play(idler, "idle");

  plat::MeshFrame* root = model_.GetRootFrame();
  // After 0.5 s of walk, the root frame sits at x = 10. Bone1's combined matrix is its local turn
  // of pi/4 with a move of (3, 4, 5), followed by the root's translation.
  ASSERT_EQ(walker->AdvanceTime(0.5), plat::kMeshOk);
  const plat::Matrix rootMatrix = Translation(10, 0, 0);
  ExpectMatrixNear(static_cast<ZOdevuvFrame*>(root)->combinedTransformationMatrix, rootMatrix);
  ExpectMatrixNear(FindFrame(root, "Bone1")->combinedTransformationMatrix,
                   TurnedAndMoved(plat::kPi / 4, 3, 4, 5) * rootMatrix);

  // Advancing the idler rewrites the shared frames with idle at 0.25 s, yet each controller keeps
  // its own clock: 0.5 for the walker, 0.25 for the idler.
  ASSERT_EQ(idler->AdvanceTime(0.25), plat::kMeshOk);
  ExpectMatrixNear(FindFrame(root, "Bone2")->transformationMatrix, Translation(0, 2, 5));
  EXPECT_DOUBLE_EQ(ControllerOf(walker)->GetTime(), 0.5);
  EXPECT_DOUBLE_EQ(ControllerOf(idler)->GetTime(), 0.25);
}

TEST_F(CMultiAnimTest, GetInstanceOutsideTheListIsNull) {
  ASSERT_EQ(model_.Load(animtest::kModelPath, &hierarchy_), plat::kMeshOk);
  // Valid indices run from 0 to count - 1: none exist before the first instance, only 0 exists
  // after it, and -1 is rejected too.
  EXPECT_EQ(model_.GetInstance(0), nullptr);
  NewInstance();
  EXPECT_NE(model_.GetInstance(0), nullptr);
  EXPECT_EQ(model_.GetInstance(1), nullptr);
  EXPECT_EQ(model_.GetInstance(-1), nullptr);
}

TEST_F(CMultiAnimTest, ModelWithoutAnimationShowsMeshLoadError) {
  xfixture::Options options;
  options.animation = false;
  WriteModel("models/still.X", options);
  // A model with no animation fails with one message box, leaves no root frame or controller, and
  // no instance can be made from it.
  EXPECT_EQ(model_.Load("models\\still.X", &hierarchy_), plat::kMeshFail);
  const auto boxes = plat::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "The sample is attempting to load a mesh without animation or incompatible animation.");
  EXPECT_EQ(boxes[0].caption, "Mesh Load Error");
  EXPECT_EQ(model_.GetRootFrame(), nullptr);
  EXPECT_EQ(model_.GetController(), nullptr);
  int32_t index = -1;
  EXPECT_TRUE(plat::MeshFailed(model_.CreateNewInstance(&index)));
}

TEST_F(CMultiAnimTest, MissingBoneFrameFailsTheLoadCleanly) {
  xfixture::Options options;
  options.secondBone = "Ghost";
  WriteModel("models/ghost.X", options);
  // A skin bone that names no frame fails the whole load rather than leaving a partial hierarchy.
  EXPECT_EQ(model_.Load("models\\ghost.X", &hierarchy_), plat::kMeshFail);
  EXPECT_EQ(model_.GetRootFrame(), nullptr);
  EXPECT_EQ(model_.GetController(), nullptr);
  // A missing model is said on the standard error, not in a box.
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(plat::MeshFailed(model_.Load("models\\missing.X", &hierarchy_)));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "halvenor: the model " + plat::CurrentDirectory() + "/models/missing.X is missing; its figures are left out.\n");
  // The single box is the ghost bone's, so the missing file added none.
  const auto boxes = plat::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Model Load Error");
  EXPECT_EQ(boxes[0].text, plat::CurrentDirectory() + "/models/ghost.X: the skin bone \"Ghost\" names no frame");
}

TEST_F(CMultiAnimTest, BoneCountIsTheModelsOverEverySkinnedMesh) {
  xfixture::Options options;
  options.smallMesh = true;
  WriteModel("models/two.X", options);
  ASSERT_EQ(model_.Load("models\\two.X", &hierarchy_), plat::kMeshOk);
  // The small mesh variant gives 2 bones, counted across the model's skinned meshes.
  EXPECT_EQ(model_.GetBoneCount(), 2);
}

TEST_F(CMultiAnimTest, ModelWithoutSkinLoadsButItsInstancesDrawNothing) {
  xfixture::Options options;
  options.skin = false;
  WriteModel("models/rigid.X", options);
  ASSERT_EQ(model_.Load("models\\rigid.X", &hierarchy_), plat::kMeshOk);
  CAnimInstance* instance = NewInstance();
  // Without a skin, drawing succeeds but records no draw call, and animation still advances.
  ASSERT_TRUE(Device().BeginScene());
  EXPECT_EQ(model_.DrawAllInstances(), plat::kMeshOk);
  Device().EndScene();
  EXPECT_TRUE(Device().Record().Draws().empty());
  EXPECT_EQ(instance->AdvanceTime(0.1), plat::kMeshOk);
}

TEST_F(CMultiAnimTest, LoadingAgainGivesEveryInstanceAFreshCloneWithTracksOff) {
  ASSERT_EQ(model_.Load(animtest::kModelPath, &hierarchy_), plat::kMeshOk);
  CAnimInstance* instance = NewInstance();
  Play(instance, "walk");
  const auto oldController = ControllerOf(instance);
  const plat::MeshFrame* oldRoot = model_.GetRootFrame();
  // Reloading replaces the root frame and gives the existing instance a new controller with every
  // track off, so it must be played again.
  ASSERT_EQ(model_.Load(animtest::kModelPath, &hierarchy_), plat::kMeshOk);
  EXPECT_NE(model_.GetRootFrame(), oldRoot);
  const auto fresh = ControllerOf(instance);
  EXPECT_NE(fresh, oldController);
  EXPECT_FALSE(AnyTrackEnabled(*fresh));
  Play(instance, "walk");
  ASSERT_EQ(instance->AdvanceTime(0.5), plat::kMeshOk);
  // Bone1's local matrix at 0.5 s matches the first load, so the clone animates the new frames.
  ExpectMatrixNear(FindFrame(model_.GetRootFrame(), "Bone1")->transformationMatrix,
                   TurnedAndMoved(plat::kPi / 4, 3, 4, 5));
}

TEST_F(CMultiAnimTest, FailedReloadKeepsThePreviousModel) {
  ASSERT_EQ(model_.Load(animtest::kModelPath, &hierarchy_), plat::kMeshOk);
  CAnimInstance* instance = NewInstance();
  Play(instance, "walk");
  // The failed load keeps the earlier root frame, and the instance's animation still works.
  EXPECT_TRUE(plat::MeshFailed(model_.Load("models\\missing.X", &hierarchy_)));
  ASSERT_NE(model_.GetRootFrame(), nullptr);
  EXPECT_EQ(instance->AdvanceTime(0.5), plat::kMeshOk);
}

TEST_F(CMultiAnimTest, DrawUsesTheInstanceWorldAndItsOwnTextures) {
  ASSERT_EQ(model_.Load(animtest::kModelPath, &hierarchy_), plat::kMeshOk);
  CAnimInstance* instance = NewInstance();
  Play(instance, "walk");
  instance->AdvanceTime(0.1);
  const plat::Matrix world = Translation(0, 0, 5);
  instance->SetWorldTransform(world);
  const plat::Matrix deviceWorld = Translation(1, 1, 1);
  // A device world transform is set first, to show that Draw passes the instance world through the
  // effect and leaves the device's own transform untouched.
  Device().SetTransform(plat::TransformType::World, deviceWorld);

  ASSERT_TRUE(Device().BeginScene());
  ASSERT_EQ(instance->Draw(), plat::kMeshOk);
  const ZOdevuvMeshContainer* container = FirstContainer(model_.GetRootFrame());
  ASSERT_NE(container, nullptr);
  ASSERT_NE(container->textures[0], nullptr);
  // By default, the texture comes from the model's first mesh container.
  EXPECT_EQ(Effect()->Value("Dtex")->texture, container->textures[0]);
  ExpectMatrixNear(MatrixValue("world"), world);
  EXPECT_EQ(Floats("mDiffuse"), (std::vector<float>{1.0f, 0.99f, 0.95f, 1.0f}));
  EXPECT_EQ(Floats("mSpecular"), (std::vector<float>{0.1f, 0.1f, 0.1f, 1.0f}));
  ExpectMatrixNear(Device().GetTransform(plat::TransformType::World), deviceWorld);

  auto own = plat::CreateTextureFromFile(Device(), "models\\textures\\quad.png");
  ASSERT_NE(own, nullptr);
  instance->SetOwnTextures({own});
  // Own textures replace the container's only while enabled; an empty own list then binds no
  // texture at all.
  instance->EnableOwnTextures(true);
  instance->Draw();
  EXPECT_EQ(Effect()->Value("Dtex")->texture, own);
  instance->SetOwnTextures({});
  instance->Draw();
  EXPECT_EQ(Effect()->Value("Dtex")->texture, nullptr);
  Device().EndScene();
  // Three draws: container texture, own texture, no texture.
  EXPECT_EQ(Device().Record().Draws().size(), 3u);
}

TEST_F(CMultiAnimTest, DrawSetsTheSharedValuesAgainAfterAnotherUserChangedThem) {
  ASSERT_EQ(model_.Load(animtest::kModelPath, &hierarchy_), plat::kMeshOk);
  CAnimInstance* instance = NewInstance();
  Play(instance, "walk");
  instance->AdvanceTime(0.1);
  ASSERT_TRUE(Device().BeginScene());
  ASSERT_EQ(instance->Draw(), plat::kMeshOk);
  const char* shared[] = {"mDiffuse", "mSpecular", "lightDir", "lightColor", "lightAmbient", "viewInverse"};
  std::vector<std::vector<float>> drawn;
  for (const char* name : shared) drawn.push_back(Floats(name));
  const std::int32_t influences = Effect()->Value("NumVertInfluences")->intValue;

  // Another drawer through the same effect leaves values of its own.
  for (const char* name : shared) {
    // Each array keeps the drawn length but is filled with 7.0, so every array differs from what
    // Draw set.
    std::vector<float> other(Floats(name).size(), 7.0f);
    ASSERT_TRUE(Effect()->SetFloatArray(name, other.data(), std::uint32_t(other.size())));
  }
  ASSERT_TRUE(Effect()->SetInt("NumVertInfluences", influences + 1));
  ASSERT_TRUE(Effect()->SetTechnique("textured_ghost"));
  // Draw must restore every shared float array, the influence count and the technique, rather than
  // assume they are still as it left them.
  ASSERT_EQ(instance->Draw(), plat::kMeshOk);
  Device().EndScene();
  for (std::size_t i = 0; i < std::size(shared); ++i) EXPECT_EQ(Floats(shared[i]), drawn[i]) << shared[i];
  EXPECT_EQ(Effect()->Value("NumVertInfluences")->intValue, influences);
  EXPECT_EQ(Effect()->CurrentTechnique(), "textured");
}

TEST_F(CMultiAnimTest, WorldSphereFollowsTheInstance) {
  ASSERT_EQ(model_.Load(animtest::kModelPath, &hierarchy_), plat::kMeshOk);
  CAnimInstance* instance = NewInstance();
  instance->SetWorldTransform(Translation(0, 0, 5));
  plat::Vec3 centre;
  // The model's centre moves by (0, 0, 5): x stays 10.5, z becomes 5, and the radius stays the
  // model's own.
  instance->GetWorldSphereCenter(&centre);
  EXPECT_NEAR(centre.x, 10.5f, 1e-5f);
  EXPECT_NEAR(centre.z, 5.0f, 1e-5f);
  EXPECT_FLOAT_EQ(instance->GetSphereRadius(), model_.GetBoundingRadius());
}

TEST_F(CMultiAnimTest, ModelLeftWithoutCleanupIsFreedByItsDestructor) {
  // A heap model with an instance is dropped without Cleanup, so its destructor alone must free
  // the frames and instances.
  auto model = std::make_unique<CMultiAnim>();
  ASSERT_EQ(model->Load(animtest::kModelPath, &hierarchy_), plat::kMeshOk);
  int32_t index = 0;
  model->CreateNewInstance(&index);
  model.reset();  // the leak checker finds what is left
}

}  // namespace
