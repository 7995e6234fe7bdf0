/*
 * Runs effects built from effect text against the fixture's recording device. It covers technique
 * selection, typed parameter setters by name and by handle, array truncation, and the Begin,
 * BeginPass, EndPass, End sequence that applies a pass's render states and then restores them.
 * Every technique change and parameter set is logged in the device record with the effect's file
 * name and whether its target was known, even when the call is refused. Begin reports the pass
 * count, BeginPass makes the effect the device's active one for draws, and End closes any open
 * pass. The last test loads effects from files through game-style paths.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Effect.h"
#include "platform/math/Math.h"
#include "tests/platform/gfx/DeviceTestSupport.h"
#include "tests/platform/os/TempTree.h"

namespace plat::test {
namespace {

// The parameters cover every setter type; textured_ghost's first pass turns on blending and its
// second turns off depth writes.
const char* const kCharacterEffect = R"(
float4x4 worldViewProj;
float4x4 FinalTransforms[35];
float4 lightDir = {0, -1, 0, 0};
float mPower = 90;
int NumVertInfluences = 2;
bool ghost;
texture Dtex;

technique textured {
  pass p0 { CullMode = CCW; }
}
technique textured_ghost {
  pass p0 {
    AlphaBlendEnable = true;
    SrcBlend = SrcAlpha;
    DestBlend = InvSrcAlpha;
  }
  pass p1 { ZWriteEnable = false; }
}
)";

// Each test gets an effect named character.fx on the fixture's device; that name is what the
// record stores.
class EffectRun : public DeviceTest {
 protected:
  void SetUp() override {
    std::string error;
    effect_ = CreateEffectFromMemory(device_, "character.fx", kCharacterEffect, &error);
    ASSERT_TRUE(effect_) << error;
  }
  std::shared_ptr<Effect> effect_;
};

TEST_F(EffectRun, TechniquesAreFoundByNameAndUnknownOnesAreRefused) {
  EXPECT_EQ(effect_->TechniqueNames(), (std::vector<std::string>{"textured", "textured_ghost"}));
  // Before any SetTechnique, the first technique in the file is current.
  EXPECT_EQ(effect_->CurrentTechnique(), "textured");
  EXPECT_EQ(effect_->GetTechniqueByName("textured_ghost"), 1);
  // Lookups return the technique's index, or -1 for any name that differs, even only in case.
  EXPECT_EQ(effect_->GetTechniqueByName("Textured"), -1) << "names are exact";
  // A refused name leaves the current technique unchanged.
  EXPECT_FALSE(effect_->SetTechnique("RenderShadow"));
  EXPECT_EQ(effect_->CurrentTechnique(), "textured");
  EXPECT_TRUE(effect_->SetTechnique("textured_ghost"));
  EXPECT_EQ(effect_->CurrentTechnique(), "textured_ghost");
  // Both SetTechnique calls are recorded, the refused one marked unknown.
  auto calls = dev().Record().EffectCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].known);
  EXPECT_EQ(calls[0].name, "RenderShadow");
  EXPECT_TRUE(calls[1].known);
}

TEST_F(EffectRun, UnknownParametersAreIgnoredButRecorded) {
  // Unknown names fail and store nothing, yet each attempt is logged with its value.
  EXPECT_FALSE(effect_->SetVector("vecEye", {1, 2, 3, 1}));
  EXPECT_FALSE(effect_->SetTexture("LightMap", nullptr));
  EXPECT_EQ(effect_->Value("vecEye"), nullptr);
  auto sets = dev().Record().EffectSets("vecEye");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_FALSE(sets[0].known);
  EXPECT_EQ(sets[0].effect, "character.fx");
  EXPECT_EQ(sets[0].value.floats, (std::vector<float>{1, 2, 3, 1}));
}

TEST_F(EffectRun, SettersKeepValuesForTheBackend) {
  auto texture = dev().CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed);
  Matrix m = IdentityMatrix();
  // Row 3, column 0 lands at floats[12] because matrices are stored row by row, 16 floats each.
  m.m[3][0] = 7;
  EXPECT_TRUE(effect_->SetMatrix("worldViewProj", m));
  EXPECT_TRUE(effect_->SetVector("lightDir", {0.5f, -0.5f, 0, 0}));
  EXPECT_TRUE(effect_->SetFloat("mPower", 128));
  EXPECT_TRUE(effect_->SetInt("NumVertInfluences", 4));
  EXPECT_TRUE(effect_->SetBool("ghost", true));
  EXPECT_TRUE(effect_->SetTexture("Dtex", texture));
  EXPECT_EQ(effect_->Value("worldViewProj")->floats[12], 7.0f);
  EXPECT_EQ(effect_->Value("lightDir")->floats[0], 0.5f);
  EXPECT_EQ(effect_->Value("mPower")->floats, (std::vector<float>{128}));
  EXPECT_EQ(effect_->Value("NumVertInfluences")->intValue, 4);
  EXPECT_EQ(effect_->Value("ghost")->intValue, 1);
  EXPECT_EQ(effect_->Value("Dtex")->texture, texture);
  EXPECT_TRUE(effect_->SetTexture("Dtex", nullptr));
  EXPECT_EQ(effect_->Value("Dtex")->texture, nullptr);
  // A setter whose type differs from the parameter's fails and is logged as unknown, which is the
  // second mPower record.
  EXPECT_FALSE(effect_->SetTexture("mPower", texture)) << "wrong type";
  EXPECT_FALSE(effect_->SetMatrix("lightDir", m)) << "wrong type";
  auto sets = dev().Record().EffectSets("mPower");
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].value.floats[0], 128.0f);
  EXPECT_FALSE(sets[1].known);
}

// A handle found once sets the parameter as its name does, and is recorded
// under that name; a handle of an unknown name, a default one and one of
// another effect's file set nothing.
TEST_F(EffectRun, HandlesSetTheirParameterAsTheNameDoes) {
  auto texture = dev().CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed);
  // A handle is looked up once and then reused in place of the name.
  const EffectHandle power = effect_->GetParameterByName("mPower");
  ASSERT_TRUE(power.Valid());
  Matrix m = IdentityMatrix();
  // Row 3, column 1 is floats[13].
  m.m[3][1] = 5;
  EXPECT_TRUE(effect_->SetMatrix(effect_->GetParameterByName("worldViewProj"), m));
  // One matrix written into the 35-matrix array fills only its first 16 floats.
  EXPECT_TRUE(effect_->SetMatrixArray(effect_->GetParameterByName("FinalTransforms"), &m, 1));
  EXPECT_TRUE(effect_->SetVector(effect_->GetParameterByName("lightDir"), {0, 0, -1, 0}));
  EXPECT_TRUE(effect_->SetFloat(power, 32));
  EXPECT_TRUE(effect_->SetInt(effect_->GetParameterByName("NumVertInfluences"), 3));
  EXPECT_TRUE(effect_->SetTexture(effect_->GetParameterByName("Dtex"), texture));
  EXPECT_EQ(effect_->Value("worldViewProj")->floats[13], 5.0f);
  EXPECT_EQ(effect_->Value("FinalTransforms")->floats[13], 5.0f);
  EXPECT_EQ(effect_->Value("lightDir")->floats[2], -1.0f);
  EXPECT_EQ(effect_->Value("mPower")->floats, (std::vector<float>{32}));
  EXPECT_EQ(effect_->Value("NumVertInfluences")->intValue, 3);
  EXPECT_EQ(effect_->Value("Dtex")->texture, texture);
  EXPECT_FALSE(effect_->SetMatrix(effect_->GetParameterByName("lightDir"), m)) << "wrong type";
  // A set through a handle is recorded under the parameter's name and marked known.
  auto sets = dev().Record().EffectSets("mPower");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_TRUE(sets[0].known);
  EXPECT_EQ(sets[0].value.floats, (std::vector<float>{32}));

  std::string error;
  // The same text under another file name; its handles belong to it, and effect_ refuses them.
  auto other = CreateEffectFromMemory(device_, "other.fx", kCharacterEffect, &error);
  ASSERT_TRUE(other) << error;
  // An unknown name's handle, a default-constructed handle, and another effect's handle.
  const EffectHandle strangers[] = {effect_->GetParameterByName("vecEye"), EffectHandle(),
                                    other->GetParameterByName("mPower")};
  for (const EffectHandle& stranger : strangers) {
    EXPECT_FALSE(effect_->SetFloat(stranger, 1));
    EXPECT_FALSE(effect_->SetTexture(stranger, texture));
  }
  // None of the refused sets changed mPower.
  EXPECT_EQ(effect_->Value("mPower")->floats, (std::vector<float>{32}));
  // Looking up an unknown name returns an invalid handle.
  EXPECT_FALSE(strangers[0].Valid());
}

TEST_F(EffectRun, MatrixArraysStopAtTheParameterSize) {
  // Forty matrices are offered to a 35-element array. palette[34] is the last one kept, and
  // palette[35], marked 9, is dropped.
  std::vector<Matrix> palette(40, IdentityMatrix());
  palette[34].m[0][0] = 3;
  palette[35].m[0][0] = 9;
  EXPECT_TRUE(effect_->SetMatrixArray("FinalTransforms", palette.data(), 40));
  const EffectValue* v = effect_->Value("FinalTransforms");
  ASSERT_EQ(v->floats.size(), 35u * 16);
  EXPECT_EQ(v->floats[34 * 16], 3.0f);
  // The record holds the truncated 35 × 16 floats, not the 40 matrices given.
  EXPECT_EQ(dev().Record().EffectSets("FinalTransforms")[0].value.floats.size(), 35u * 16);
  // A null array fails even with a nonzero count.
  EXPECT_FALSE(effect_->SetMatrixArray("FinalTransforms", nullptr, 2));
  // A float array larger than the parameter fills what fits.
  const float pair[3] = {1, 2, 3};
  EXPECT_TRUE(effect_->SetFloatArray("lightDir", pair, 3));
  // The three floats fill the first three elements of the float4, and the fourth reads 0.
  EXPECT_EQ(effect_->Value("lightDir")->floats, (std::vector<float>{1, 2, 3, 0}));
}

TEST_F(EffectRun, PassesSetTheirStatesDrawThroughTheEffectAndEndRestores) {
  // Set before Begin, so End has a value other than the default to restore.
  dev().SetRenderState(RenderState::SrcBlend, Blend::One);
  ASSERT_TRUE(effect_->SetTechnique("textured_ghost"));
  std::uint32_t passes = 0;
  // Flags 0 has Begin save the device states for End to restore; the technique reports two passes.
  ASSERT_TRUE(effect_->Begin(&passes, 0));
  EXPECT_EQ(passes, 2u);
  EXPECT_FALSE(effect_->Begin(&passes, 0)) << "already begun";
  // Pass indices run from 0 to count − 1.
  EXPECT_FALSE(effect_->BeginPass(2));
  ASSERT_TRUE(effect_->BeginPass(0));
  EXPECT_EQ(dev().GetRenderState(RenderState::AlphaBlendEnable), kTrue);
  EXPECT_EQ(dev().GetRenderState(RenderState::SrcBlend), Blend::SrcAlpha);
  // An open pass makes the effect the device's active one, and draws record it.
  EXPECT_EQ(dev().State().effect, effect_.get());

  dev().BeginScene();
  dev().SetFVF(0x144);
  ScreenVertex quad[4] = {};
  ASSERT_TRUE(dev().DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad, 28));
  EXPECT_TRUE(effect_->CommitChanges());
  EXPECT_TRUE(effect_->EndPass());
  // EndPass clears the device's active effect.
  EXPECT_EQ(dev().State().effect, nullptr);
  ASSERT_TRUE(effect_->BeginPass(1));
  EXPECT_EQ(dev().GetRenderState(RenderState::ZWriteEnable), kFalse);
  ASSERT_TRUE(dev().DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad, 28));
  // End closes pass 1 and restores every state the passes changed to its value at Begin: SrcBlend
  // back to One, blending off, depth writes on.
  ASSERT_TRUE(effect_->End()) << "ends the open pass too";
  ASSERT_TRUE(dev().DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad, 28));

  EXPECT_EQ(dev().GetRenderState(RenderState::AlphaBlendEnable), kFalse);
  EXPECT_EQ(dev().GetRenderState(RenderState::SrcBlend), Blend::One);
  EXPECT_EQ(dev().GetRenderState(RenderState::ZWriteEnable), kTrue);
  // Draws inside passes record the effect file, technique and pass index; the draw after End
  // records no effect.
  auto draws = dev().Record().Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].effect, "character.fx");
  EXPECT_EQ(draws[0].technique, "textured_ghost");
  EXPECT_EQ(draws[0].pass, 0u);
  EXPECT_EQ(draws[1].pass, 1u);
  EXPECT_TRUE(draws[2].effect.empty()) << "fixed function after End";
  // After End, both End and CommitChanges fail.
  EXPECT_FALSE(effect_->End());
  EXPECT_FALSE(effect_->CommitChanges());
}

TEST_F(EffectRun, DoNotSaveStateLeavesThePassStatesSet) {
  std::uint32_t passes = 0;
  ASSERT_TRUE(effect_->SetTechnique("textured_ghost"));
  // Flags 1 skips saving, so End leaves pass 0's blending on.
  ASSERT_TRUE(effect_->Begin(&passes, 1));
  effect_->BeginPass(0);
  effect_->EndPass();
  effect_->End();
  EXPECT_EQ(dev().GetRenderState(RenderState::AlphaBlendEnable), kTrue);
}

TEST_F(EffectRun, AnEffectDestroyedInAPassLeavesTheDeviceClean) {
  std::uint32_t passes = 0;
  effect_->SetTechnique("textured_ghost");
  effect_->Begin(&passes);
  effect_->BeginPass(0);
  // Destroying the effect inside a pass clears the device's active effect and restores the saved
  // states.
  effect_.reset();
  EXPECT_EQ(dev().State().effect, nullptr);
  EXPECT_EQ(dev().GetRenderState(RenderState::AlphaBlendEnable), kFalse);
}

TEST_F(EffectRun, EndingAPassLeavesAnotherEffectsPassAlone) {
  auto other = CreateEffectFromMemory(device_, "other.fx", kCharacterEffect);
  std::uint32_t passes = 0;
  ASSERT_TRUE(effect_->Begin(&passes));
  ASSERT_TRUE(effect_->BeginPass(0));
  ASSERT_TRUE(other->Begin(&passes));
  ASSERT_TRUE(other->BeginPass(0));
  // effect_'s pass was opened first but is ended while other's pass is active, and the device
  // keeps other as its active effect.
  EXPECT_TRUE(effect_->EndPass());
  EXPECT_EQ(dev().State().effect, other.get());
  // End closes other's open pass, which clears the active effect.
  EXPECT_TRUE(other->End());
  EXPECT_EQ(dev().State().effect, nullptr);
}

TEST_F(EffectRun, AnEffectOutlivingItsDeviceRefusesCalmly) {
  // The effect is kept while the fixture drops its device.
  device_.reset();
  std::uint32_t passes = 0;
  // Begin needs the device and fails, while SetFloat only changes the effect's own values and
  // still succeeds.
  EXPECT_FALSE(effect_->Begin(&passes));
  EXPECT_TRUE(effect_->SetFloat("mPower", 1.0f)) << "values are the effect's own";
}

TEST(EffectFile, LoadsThroughAGamePathAndReportsTheFileInErrors) {
  TempTree tree;
  tree.Write("effects/ground_shadow.fx",
             "float4 colour;\ntechnique Default { pass p0 { ZEnable = true; } }\n");
  tree.Write("effects/broken.fx", "float4 colour;\ntechnique Default {\n");
  auto device = MakeHeadlessDevice();
  std::string error;
  // A leading backslash, backslash separators, capital letters and a trailing space all resolve to
  // the file written as effects/ground_shadow.fx.
  auto effect = CreateEffectFromFile(device, "\\Effects\\ground_shadow.fx ", &error);
  ASSERT_TRUE(effect) << error;
  EXPECT_EQ(effect->TechniqueNames(), std::vector<std::string>{"Default"});
  EXPECT_FALSE(CreateEffectFromFile(device, "effects/broken.fx", &error));
  EXPECT_EQ(error, "effects/broken.fx: line 3: expected 'pass' but found end of file");
  EXPECT_FALSE(CreateEffectFromFile(device, "effects/missing.fx", &error));
  // A file that cannot be read reports its path followed by "cannot read".
  EXPECT_EQ(error, "effects/missing.fx: cannot read");
}

}  // namespace
}  // namespace plat::test
