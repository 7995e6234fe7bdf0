// Render modes of a sub-mesh: which mode each pass gives, and for every
// mode the effect, technique and parameters it sets (read back from the
// headless device's record), with the fallbacks for a scene without lights.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/LightHelpers.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "platform/gfx/Effect.h"
#include "platform/gfx/TextureLoader.h"
#include "tests/engine/render/ModelTestSupport.h"

namespace {

using modeltest::EffectSpec;
using modeltest::EngineFixture;
using plat::EffectCall;
using plat::EffectCallKind;

// The declarations LoadEffect gives each of the six effects, as "type name" strings, plus their
// techniques. A name the render code sets that is missing here is recorded with known false, which
// the technique test rejects.
const EffectSpec kEffects[] = {
    {"Default", {"textured"},
     {"texture Dtex", "float4 mDiffuse", "float4 mSpecular", "float mPower", "float4x4 worldViewProj",
      "float4x4 world", "float4x4 worldInverseTranspose", "float4x4 viewInverse", "float4 vecEye",
      "float4 lightDir", "float4 lightColor", "float4 lightAmbient"}},
    {"BaseEffects", {"BaseShaders"},
     {"int shType", "float4x4 worldViewProj", "texture LightMap", "texture MixTex0", "texture BaseTexture0", "texture BaseTexture1",
      "texture CompositeBase", "texture CompositeTex0", "texture CompositeTex0Alpha", "texture CompositeTex1",
      "texture CompositeTex1Alpha", "float2 TillingMix", "float2 OffsetMix", "float2 TillingBase1",
      "float2 OffsetBase1", "float2 TillingBase2", "float2 OffsetBase2", "float2 TillingCBase1",
      "float2 OffsetCBase1", "float2 TillingCBase2", "float2 OffsetCBase2", "float2 TillingCBase3",
      "float2 OffsetCBase3", "float2 TillingCBase4", "float2 OffsetCBase4", "float2 TillingCBase5",
      "float2 OffsetCBase5", "float2 Tilling", "float2 Offset"}},
    {"BumpRefl", {"BumpMap"},
     {"float4x4 WorldViewProj", "float4x4 World", "float4x4 ViewInv", "float4 vecEye", "float4 vecLightDir",
      "texture ColorMapTex", "texture BumpMapTex", "texture ReflectionMapTex"}},
    {"SpecularMap", {"Specularmapping"},
     {"texture Dtex", "texture Stex", "float4x4 matWVP", "float4x4 matWorld", "float4x4 ViewInv",
      "float4x4 worldInverseTranspose", "float4 lDir", "float4 lDiffuse", "float4 mDiffuse", "float4 mSpecular",
      "float4 camPosition", "float mPower", "float4 lightDir", "float4 lightColor", "float4 lightAmbient"}},
    {"DiffNormal", {"diffuse"},
     {"float4x4 worldViewProj", "float4x4 world", "float4 vecLightDir", "float4 lightColor", "float4 lightAmbient"}},
    {"Default_shadow", {"RenderScene", "RenderSceneTransparency", "RenderShadow", "RenderShadowTransparency"},
     {"float4 g_vMaterial", "texture g_txScene", "texture g_txShadow", "float4 g_vLightDiffuse",
      "float4 g_vLightAmbient", "float g_fCosTheta", "float4 g_vLightPos", "float4 g_vLightDir",
      "float4x4 g_mWorldView", "float4x4 g_mProj", "float4x4 g_mViewToLightProj"}},
};

// All false by default, so Maps{} clears every map slot and both flags.
struct Maps {
  bool colour = false, opacity = false, bump = false, gloss = false, specular = false, light = false;
  bool base = false, composite = false;
};

class EffectRenderingTest : public EngineFixture {
 protected:
  // Loads all six effects before building the mesh, so every effect mode below finds its effect.
  void SetUp() override {
    EngineFixture::SetUp();
    for (const EffectSpec& spec : kEffects) LoadEffect(spec);
    // One 2x2 texture behind a single entry serves every map slot, so draws can be checked against
    // m_texture by pointer.
    m_texture = plat::CreateTexture(Device(), 2, 2, 1, 0, plat::Format::A8R8G8B8, plat::Pool::Managed);
    m_entry.Set(m_texture, nullptr, nullptr);
    // Three vertices make one triangle, which is why every checked draw has a primitiveCount of 1.
    m_object.Init(1, 3, modeltest::NewVertices({modeltest::Vertex({0, 0, 0}, 0, 0),
                                                modeltest::Vertex({1, 0, 0}, 1, 0),
                                                modeltest::Vertex({0, 1, 0}, 0, 1)}));
    // Mesh() indexes sub-mesh 0, so the test stops here if Init made none.
    ASSERT_EQ(m_object.GetSubMeshCount(), 1);
  }

  // Valid only after SetUp passed its assert.
  ZOdevuvSubMesh& Mesh() { return *m_object.GetSubMeshes()[0]; }

  // Points each map slot at the shared entry or clears it, so each call fully replaces the
  // previous case's maps. Other fields, such as simpleFlag, compositeCount and the effect
  // pointers, keep whatever earlier steps set.
  void Give(const Maps& maps) {
    ZOdevuvSubMesh& m = Mesh();
    TextureEntry* e = &m_entry;
    m.colourMap = maps.colour ? e : nullptr;
    m.opacityMap = maps.opacity ? e : nullptr;
    m.bumpMap = maps.bump ? e : nullptr;
    m.glossMap = maps.gloss ? e : nullptr;
    m.specularMap = maps.specular ? e : nullptr;
    m.lightMap = maps.light ? e : nullptr;
    m.baseFlag = maps.base;
    m.compositeFlag = maps.composite;
  }

  // Draws the sub-mesh in the mode with the record on, inside a scene.
  void Draw(int mode) {
    // Clearing first leaves only this draw's calls in the record. The scene is begun once and
    // stays open across later draws.
    Device().Record().Clear();
    Device().Record().Enable(true);
    if (!Device().InScene()) Device().BeginScene();
    Mesh().RenderSubMeshWithEffect(mode);
  }

  // Keeps the record's order, so back() is the last call of that kind.
  std::vector<EffectCall> Calls(EffectCallKind kind) const {
    std::vector<EffectCall> out;
    for (const EffectCall& c : g_device->GetDevice()->Record().EffectCalls()) {
      if (c.call == kind) out.push_back(c);
    }
    return out;
  }

  // Stores the last recorded set of name in m_last, which is mutable so this works on a const
  // fixture, and returns its address. The next Set call overwrites it, so read the value first.
  // Returns null when name was never set, which lets ASSERT_TRUE(Set(...)) test for presence.
  const EffectCall* Set(const std::string& name) const {
    for (const EffectCall& c : g_device->GetDevice()->Record().EffectSets(name)) m_last = c;
    return g_device->GetDevice()->Record().EffectSets(name).empty() ? nullptr : &m_last;
  }

  // One directional light with a different value in every channel, so the tests can tell which
  // component reached which parameter. theta 0.5 shows up as cos(0.5) in g_fCosTheta.
  void AddLight() {
    plat::Light light;
    light.type = plat::LightType::Directional;
    light.direction = {0, 0, 1};
    light.position = {10, 20, 30};
    light.diffuse = {0.9f, 0.8f, 0.7f, 1};
    light.ambient = {0.1f, 0.2f, 0.3f, 1};
    light.theta = 0.5f;
    g_lights->AddLight(light, 1);
  }

  std::shared_ptr<plat::Texture> m_texture;
  TextureEntry m_entry;
  ZOdevuv3DObject m_object;
  mutable EffectCall m_last;
};

// Maps each pass and map set to a render mode, with -1 expected for the listed combinations. For
// example, colour plus opacity gives -1 in pass 0, yet adding a bump map still gives mode 3.
TEST_F(EffectRenderingTest, PassAndMapsChooseTheMode) {
  struct Case {
    int pass;
    Maps maps;
    int mode;
  };
  // composite also carries a colour map, so the case shows that the composite flag wins over plain
  // colour.
  Maps composite, base, cb, cs, cg, c, co, none, cbo;
  composite.composite = composite.colour = true;
  base.base = true;
  cb.colour = cb.bump = true;
  cs.colour = cs.specular = cs.gloss = true;
  cg.colour = cg.gloss = true;
  c.colour = true;
  co.colour = co.opacity = true;
  cbo = cb;
  cbo.opacity = true;
  const Case cases[] = {
      {0, composite, 2}, {0, base, 1},  {0, cb, 3},  {0, cbo, 3}, {0, cs, 5},  {0, cg, 4},
      {0, c, 0},         {0, co, -1},   {0, none, 6}, {1, co, 7},  {1, c, -1},  {2, c, 10},
      {2, none, 10},     {2, co, -1},   {3, cb, 12}, {3, co, -1}, {4, co, 11}, {4, c, -1},
      {5, co, 13},       {6, c, 14},    {6, co, -1}, {7, co, 15}, {7, c, -1},  {8, c, -1},
      {-1, c, -1},
  };
  // Give resets every map before each case, so no case leaks into the next.
  for (const Case& k : cases) {
    Give(k.maps);
    EXPECT_EQ(ZOdevuv3DObject::SelectRenderMode(k.pass, Mesh()), k.mode) << "pass " << k.pass << " mode " << k.mode;
  }
}

// For each mode, the last technique set is the expected one, every parameter set is declared by
// its effect, the listed names are among those set, and exactly one one-triangle draw uses that
// technique.
TEST_F(EffectRenderingTest, EveryEffectModeSetsItsTechniqueAndParametersByName) {
  struct Case {
    int mode;
    Maps maps;
    const char* technique;
    std::vector<const char*> parameters;
  };
  Maps colour;
  colour.colour = true;
  Maps bump = colour;
  bump.bump = true;
  Maps gloss = colour;
  gloss.gloss = true;
  // Each parameter list is a minimum: other declared parameters may be set as well. Mode 8 lists
  // only the two matrices because it sets no light values without a light.
  const Case cases[] = {
      {0, colour, "textured",
       {"Dtex", "mDiffuse", "mSpecular", "mPower", "worldViewProj", "world", "worldInverseTranspose",
        "viewInverse", "vecEye", "lightDir", "lightColor", "lightAmbient"}},
      {1, {}, "BaseShaders",
       {"shType", "worldViewProj", "MixTex0", "BaseTexture0", "BaseTexture1", "TillingMix", "OffsetMix", "TillingBase1",
        "OffsetBase1", "TillingBase2", "OffsetBase2"}},
      {3, bump, "BumpMap",
       {"WorldViewProj", "World", "ViewInv", "Tilling", "Offset", "vecEye", "vecLightDir", "ColorMapTex",
        "BumpMapTex", "ReflectionMapTex"}},
      {4, gloss, "Specularmapping",
       {"Dtex", "Stex", "matWVP", "matWorld", "ViewInv", "worldInverseTranspose", "lDir", "lDiffuse",
        "mDiffuse", "mSpecular", "camPosition", "mPower"}},
      {8, colour, "diffuse", {"worldViewProj", "world"}},
      {10, colour, "RenderScene",
       {"g_vMaterial", "g_txScene", "g_txShadow", "g_vLightDiffuse", "g_vLightAmbient", "g_fCosTheta",
        "g_vLightPos", "g_vLightDir", "g_mWorldView", "g_mProj", "g_mViewToLightProj"}},
      {11, colour, "RenderSceneTransparency", {"g_txScene", "g_mViewToLightProj"}},
      {12, colour, "RenderShadow", {"g_mWorldView", "g_mProj", "g_txScene"}},
      {13, colour, "RenderShadowTransparency", {"g_mWorldView", "g_mProj", "g_txScene"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.technique);
    Give(c.maps);
    Draw(c.mode);
    const auto techniques = Calls(EffectCallKind::SetTechnique);
    ASSERT_FALSE(techniques.empty());
    EXPECT_EQ(techniques.back().name, c.technique);
    std::set<std::string> set;
    for (const EffectCall& p : Calls(EffectCallKind::SetParameter)) {
      // known is false when the name was set on an effect that does not declare it.
      EXPECT_TRUE(p.known) << p.name << " is not a parameter of " << p.effect;
      set.insert(p.name);
    }
    for (const char* name : c.parameters) EXPECT_TRUE(set.count(name)) << name;
    const auto draws = Device().Record().Draws();
    // Draw clears the record first, so exactly one draw means the mode drew once and did not
    // retry.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].technique, c.technique);
    EXPECT_EQ(draws[0].primitiveCount, 1u);
  }
}

// With no light added, the lit modes send fixed values instead of reading light 0.
TEST_F(EffectRenderingTest, WithoutLightsTheFixedLightValuesAreSent) {
  Maps colour;
  colour.colour = true;
  Give(colour);
  Draw(0);
  ASSERT_TRUE(Set("lightDir"));
  EXPECT_EQ(Set("lightDir")->value.floats, (std::vector<float>{0, -1, 0, 0}));
  EXPECT_EQ(Set("lightColor")->value.floats, (std::vector<float>{0.4f, 0.4f, 0.45f, 1.0f}));
  EXPECT_EQ(Set("lightAmbient")->value.floats, (std::vector<float>{1.0f, 0.99f, 0.95f, 1.0f}));

  Maps bump = colour;
  bump.bump = true;
  Give(bump);
  Draw(3);
  ASSERT_TRUE(Set("vecLightDir"));
  // The fixed bump direction comes from (-0.7, 0.3) in y and z, normalised. The length is
  // sqrt(0.58), about 0.7616, so y is about -0.919 and z about 0.394. Only those two components
  // are checked.
  const float len = std::sqrt(0.7f * 0.7f + 0.3f * 0.3f);
  const auto& d = Set("vecLightDir")->value.floats;
  EXPECT_NEAR(d[1], -0.7f / len, 1e-6f);
  EXPECT_NEAR(d[2], 0.3f / len, 1e-6f);

  Give(colour);
  // Without a light, mode 8 sets neither the direction nor the colour, yet it still draws once.
  Draw(8);
  EXPECT_FALSE(Set("vecLightDir"));
  EXPECT_FALSE(Set("lightColor"));
  EXPECT_EQ(Device().Record().Draws().size(), 1u);

  // The specular mode reads light 0 without a light: the fixed light stands in.
  Maps gloss = colour;
  // The earlier modes left the record holding only their own calls, so the lDir found here comes
  // from mode 4 alone.
  gloss.gloss = true;
  Give(gloss);
  Draw(4);
  ASSERT_TRUE(Set("lDir"));
  EXPECT_EQ(Set("lDir")->value.floats, (std::vector<float>{0, -1, 0, 0}));
  EXPECT_EQ(Device().Record().Draws().size(), 1u);
}

TEST_F(EffectRenderingTest, LightZeroFeedsTheLitModes) {
  // Light 0's values reach the parameters unchanged, with the direction's w set to 0.
  AddLight();
  Maps colour;
  colour.colour = true;
  Give(colour);
  Draw(0);
  EXPECT_EQ(Set("lightDir")->value.floats, (std::vector<float>{0, 0, 1, 0}));
  EXPECT_EQ(Set("lightColor")->value.floats, (std::vector<float>{0.9f, 0.8f, 0.7f, 1}));
  // Draw clears the record, so this lightAmbient is the one mode 8 sent.
  Draw(8);
  EXPECT_EQ(Set("lightAmbient")->value.floats, (std::vector<float>{0.1f, 0.2f, 0.3f, 1}));
  Draw(10);
  // The cone parameter is the cosine of the light's theta: cos(0.5) is about 0.8776.
  EXPECT_FLOAT_EQ(Set("g_fCosTheta")->value.floats[0], std::cos(0.5f));
  EXPECT_EQ(Set("g_vLightDiffuse")->value.floats, (std::vector<float>{0.9f, 0.8f, 0.7f, 1}));
}

// Fixed-function modes set no technique and bind their maps on the device directly, as seen in the
// draw record.
TEST_F(EffectRenderingTest, FixedFunctionModesBindTheirTextures) {
  Maps lit;
  lit.colour = lit.light = true;
  Give(lit);
  Draw(0);
  EXPECT_TRUE(Calls(EffectCallKind::SetTechnique).empty());
  auto draws = Device().Record().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].textures[0], m_texture);
  // With a light map as well, stage 1 holds the texture too.
  EXPECT_EQ(draws[0].textures[1], m_texture);

  Maps colour;
  colour.colour = true;
  Give(colour);
  // simpleFlag stays set for the rest of this test, because Give leaves it alone.
  Mesh().simpleFlag = 1;
  Draw(0);
  EXPECT_TRUE(Calls(EffectCallKind::SetTechnique).empty());
  draws = Device().Record().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].textures[0], m_texture);
  EXPECT_EQ(draws[0].textures[1], nullptr);

  Give({});
  // Mode 6 with no maps draws untextured, with a white-green material (diffuse g of 1) and a power
  // of 128.
  Draw(6);
  draws = Device().Record().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].textures[0], nullptr);
  EXPECT_FLOAT_EQ(Device().GetMaterial().diffuse.g, 1.0f);
  EXPECT_FLOAT_EQ(Device().GetMaterial().power, 128.0f);
  // Every mode ends with no texture in the first three stages.
  EXPECT_EQ(Device().GetTexture(0), nullptr);
}

// Seven composite textures are given, but only five texture parameters are sent.
TEST_F(EffectRenderingTest, CompositeMaterialsSendTheirFirstFiveTextures) {
  Maps composite;
  composite.composite = true;
  Give(composite);
  Mesh().compositeCount = 7;
  for (int i = 0; i < 7; ++i) {
    Mesh().compositeTextures[i] = &m_entry;
    // Tiling i is {i, i}, so the value each Tilling parameter receives shows which index it came
    // from.
    Mesh().compositeTiling[i] = {float(i), float(i)};
  }
  Draw(2);
  int textures = 0;
  for (const EffectCall& c : Calls(EffectCallKind::SetParameter)) textures += c.value.type == plat::EffectParamType::Texture;
  // Counts every texture-typed set, LightMap and the others included, so the total of 5 caps the
  // whole mode.
  EXPECT_EQ(textures, 5);
  EXPECT_EQ(Set("shType")->value.intValue, 6);
  // TillingCBase5 receives {4, 4}, the tiling at index 4, so CBase1 through CBase5 map to indices
  // 0 through 4.
  EXPECT_EQ(Set("TillingCBase5")->value.floats, (std::vector<float>{4, 4}));
  // Unlike the transparent modes, this mode leaves alpha blending enabled after the draw.
  EXPECT_EQ(Device().GetRenderState(plat::RenderState::AlphaBlendEnable), plat::kTrue);
}

TEST_F(EffectRenderingTest, TransparentModesBlendAlphaTestAndRestore) {
  struct Case {
    int mode;
    std::uint32_t destBlend;
  };
  // Mode 7 blends with InvSrcAlpha. Modes 14 and 15 add with One.
  const Case cases[] = {{7, plat::Blend::InvSrcAlpha}, {14, plat::Blend::One}, {15, plat::Blend::One}};
  Maps colour;
  colour.colour = true;
  Give(colour);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Draw(c.mode);
    auto& record = Device().Record();
    // Each of these states is set exactly once per draw, except culling, which is turned off and
    // then set back to Ccw.
    EXPECT_EQ(record.RenderStateValues(plat::RenderState::DestBlend), (std::vector<std::uint32_t>{c.destBlend}));
    EXPECT_EQ(record.RenderStateValues(plat::RenderState::AlphaRef), (std::vector<std::uint32_t>{0xA0}));
    EXPECT_EQ(record.RenderStateValues(plat::RenderState::CullMode),
              (std::vector<std::uint32_t>{plat::Cull::None, plat::Cull::Ccw}));
    // Blending and alpha testing are both off again after the draw.
    EXPECT_EQ(Device().GetRenderState(plat::RenderState::AlphaBlendEnable), plat::kFalse);
    EXPECT_EQ(Device().GetRenderState(plat::RenderState::AlphaTestEnable), plat::kFalse);
    ASSERT_EQ(record.Draws().size(), 1u);
    EXPECT_EQ(record.Draws()[0].textures[0], m_texture);
  }
}

// With no light, the shadow matrices are built from a fixed sun, and the test rebuilds them here
// from scratch.
TEST_F(EffectRenderingTest, ShadowModesProjectFromTheDefaultSunWithoutLights) {
  Maps colour;
  colour.colour = true;
  Give(colour);
  plat::Matrix view, world;
  plat::MatrixLookAtLH(&view, {0, 10, -20}, {0, 0, 0}, {0, 1, 0});
  plat::MatrixTranslation(&world, 3, 0, 0);
  Device().SetTransform(plat::TransformType::View, view);
  Device().SetTransform(plat::TransformType::World, world);
  Draw(11);  // the device's view
  // The sun position used when no light exists. d points from the sun toward the origin.
  const plat::Vec3 sun{200, 500, 200};
  const plat::Vec3 d = plat::Vec3Normalized(plat::Vec3{} - sun);
  plat::Matrix lightView, lightProj, viewInverse;
  // The target d * 10000 lies past the origin on the line from the sun, so the light view looks
  // through the origin.
  plat::MatrixLookAtLH(&lightView, sun, d * 10000.0f, {0, 1, 0});
  plat::MatrixPerspectiveFovLH(&lightProj, kShadowLightFieldOfView, 800.0f / 600.0f, 0.01f, 10000.0f);
  plat::MatrixInverse(&viewInverse, nullptr, view);
  // The view-to-light matrix chains the inverse device view, the light view and the light
  // projection. Elements are compared row-major: index i is m[i / 4][i % 4], so i = 6 is m[1][2].
  const plat::Matrix expected = viewInverse * lightView * lightProj;
  const auto& got = Set("g_mViewToLightProj")->value.floats;
  ASSERT_EQ(got.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], expected.m[i / 4][i % 4], 1e-4f) << i;

  Draw(12);
  // The shadow pass sees from the light, so its world-view matrix is world times the light view,
  // not the camera view.
  const plat::Matrix worldLight = world * lightView;
  const auto& wv = Set("g_mWorldView")->value.floats;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(wv[i], worldLight.m[i / 4][i % 4], 1e-3f) << i;
  // Lighting is switched off after the shadow pass.
  EXPECT_EQ(Device().GetRenderState(plat::RenderState::Lighting), plat::kFalse);

  // The scene mode takes its view from the camera, not the device.
  g_camera->SetPosition({5, 6, 7});
  plat::Matrix cameraView;
  g_camera->GetViewMatrix(&cameraView);
  Draw(10);
  const plat::Matrix worldView = world * cameraView;
  const auto& sv = Set("g_mWorldView")->value.floats;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(sv[i], worldView.m[i / 4][i % 4], 1e-4f) << i;
}

TEST_F(EffectRenderingTest, MissingEffectsDrawNothingAndBumpFallsBackToFixedFunction) {
  Maps colour;
  colour.colour = true;
  Give(colour);
  // Without a bump effect, mode 3 begins no effect and still draws once through fixed function.
  Mesh().bumpEffect.reset();
  Mesh().bumpMap = &m_entry;
  Draw(3);
  EXPECT_TRUE(Calls(EffectCallKind::Begin).empty());
  ASSERT_EQ(Device().Record().Draws().size(), 1u);
  // Each Draw clears the record, so the empty check below covers only Draw(16); modes 4 and 9 are
  // only run, not checked.
  Mesh().specularEffect.reset();
  Draw(4);
  Draw(9);
  Draw(16);
  EXPECT_TRUE(Device().Record().Draws().empty());
}

}  // namespace

// Mode 11's direction takes only the rotation part of the view, so a view that only translates
// leaves light 0's (0, 0, 1) unchanged, with w 0.
TEST_F(EffectRenderingTest, ShadowedSceneLightDirectionIgnoresTheViewTranslation) {
  Maps colour;
  colour.colour = true;
  Give(colour);
  AddLight();  // shines along +z
  plat::Matrix view;
  plat::MatrixTranslation(&view, 100, -50, 300);  // moves, doesn't turn
  Device().SetTransform(plat::TransformType::View, view);
  Draw(11);
  const auto& d = Set("g_vLightDir")->value.floats;
  ASSERT_EQ(d.size(), 4u);
  EXPECT_NEAR(d[0], 0.0f, 1e-6f);
  EXPECT_NEAR(d[1], 0.0f, 1e-6f);
  EXPECT_NEAR(d[2], 1.0f, 1e-6f);
  EXPECT_NEAR(d[3], 0.0f, 1e-6f);
}
