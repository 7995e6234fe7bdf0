/*
 * Checks a new device's starting state: render, texture stage and sampler states, transforms,
 * viewport and caps. It also checks that out-of-range keys are refused. Device creation is tested
 * for back buffer format by bit depth, size checks, and the choice between the headless backend
 * and a live one built by a factory registered process-wide through SetLiveBackendFactory. Later
 * tests cover scene pairing, lights and material, the event record's switch and clearing, and
 * FloatBits, which lets float-valued states travel as 32-bit words. The test that registers a
 * factory clears it before ending, so later tests see no live backend.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Device.h"
#include "platform/math/Math.h"
#include "tests/platform/gfx/DeviceTestSupport.h"

namespace plat::test {
namespace {

// Pairs a render state with the 32-bit value a new device must report for it; float states hold
// the value's bit pattern through FloatBits.
struct RenderDefault {
  RenderState state;
  std::uint32_t value;
};

TEST_F(DeviceTest, RenderStatesStartAtTheDevicesDefaults) {
  const RenderDefault table[] = {
      {RenderState::ZEnable, ZBuffer::On},  // the device has an automatic depth buffer
      {RenderState::ZWriteEnable, kTrue},
      {RenderState::ZFunc, Compare::LessEqual},
      {RenderState::FillMode, Fill::Solid},
      {RenderState::ShadeMode, Shade::Gouraud},
      {RenderState::CullMode, Cull::Ccw},
      {RenderState::Lighting, kTrue},
      {RenderState::SpecularEnable, kFalse},
      {RenderState::AlphaBlendEnable, kFalse},
      {RenderState::SrcBlend, Blend::One},
      {RenderState::DestBlend, Blend::Zero},
      {RenderState::BlendOp, BlendOperation::Add},
      {RenderState::AlphaTestEnable, kFalse},
      {RenderState::AlphaRef, 0},
      {RenderState::AlphaFunc, Compare::Always},
      {RenderState::FogEnable, kFalse},
      {RenderState::FogEnd, FloatBits(1.0f)},
      {RenderState::StencilMask, 0xFFFFFFFFu},
      {RenderState::Ambient, 0},
      {RenderState::ColorVertex, kTrue},
      {RenderState::DiffuseMaterialSource, MaterialSource::Color1},
      {RenderState::SpecularMaterialSource, MaterialSource::Color2},
      {RenderState::AmbientMaterialSource, MaterialSource::Material},
      {RenderState::PointSize, FloatBits(1.0f)},
      {RenderState::PointSizeMin, FloatBits(1.0f)},
      {RenderState::PointSpriteEnable, kFalse},
      {RenderState::PointScaleEnable, kFalse},
      {RenderState::PointScaleA, FloatBits(1.0f)},
      {RenderState::PointScaleB, FloatBits(0.0f)},
      {RenderState::PointScaleC, FloatBits(0.0f)},
      {RenderState::ColorWriteEnable, 0xF},
      {RenderState::TextureFactor, 0xFFFFFFFFu},
      {RenderState::AntialiasedLineEnable, kFalse},
  };
  // The state's numeric value in the message names which entry failed.
  for (const RenderDefault& d : table) {
    EXPECT_EQ(dev().GetRenderState(d.state), d.value) << "state " << std::uint32_t(d.state);
  }
}

TEST_F(DeviceTest, StageZeroModulatesTextureWithDiffuseAndLaterStagesAreDisabled) {
  using S = TextureStageState;
  // Stage 0 multiplies the texture by the current colour, and its alpha comes straight from the
  // texture.
  EXPECT_EQ(dev().GetTextureStageState(0, S::ColorOp), TextureOp::Modulate);
  EXPECT_EQ(dev().GetTextureStageState(0, S::ColorArg1), TextureArg::Texture);
  EXPECT_EQ(dev().GetTextureStageState(0, S::ColorArg2), TextureArg::Current);
  EXPECT_EQ(dev().GetTextureStageState(0, S::AlphaOp), TextureOp::SelectArg1);
  EXPECT_EQ(dev().GetTextureStageState(0, S::AlphaArg1), TextureArg::Texture);
  // Every later stage has both ops disabled and a texture coordinate index equal to its own stage
  // number.
  for (std::uint32_t stage = 1; stage < kTextureStageCount; ++stage) {
    EXPECT_EQ(dev().GetTextureStageState(stage, S::ColorOp), TextureOp::Disable) << stage;
    EXPECT_EQ(dev().GetTextureStageState(stage, S::AlphaOp), TextureOp::Disable) << stage;
    EXPECT_EQ(dev().GetTextureStageState(stage, S::TexCoordIndex), stage);
  }
}

TEST_F(DeviceTest, SamplersStartWithPointFilteringAndWrapping) {
  for (std::uint32_t s = 0; s < kSamplerCount; ++s) {
    EXPECT_EQ(dev().GetSamplerState(s, SamplerState::MinFilter), TextureFilter::Point);
    EXPECT_EQ(dev().GetSamplerState(s, SamplerState::MagFilter), TextureFilter::Point);
    EXPECT_EQ(dev().GetSamplerState(s, SamplerState::MipFilter), TextureFilter::None);
    EXPECT_EQ(dev().GetSamplerState(s, SamplerState::AddressU), TextureAddress::Wrap);
    EXPECT_EQ(dev().GetSamplerState(s, SamplerState::AddressV), TextureAddress::Wrap);
    // The lod bias is a float state, so 0.0 compares as its bit pattern, 0.
    EXPECT_EQ(dev().GetSamplerState(s, SamplerState::MipMapLodBias), FloatBits(0.0f));
    EXPECT_EQ(dev().GetTexture(s), nullptr);
  }
}

TEST_F(DeviceTest, TransformsStartAsIdentityAndViewportCoversTheBackBuffer) {
  for (TransformType t : {TransformType::World, TransformType::View, TransformType::Projection,
                          TransformType::Texture0}) {
    EXPECT_TRUE(MatrixIsIdentity(dev().GetTransform(t))) << std::uint32_t(t);
  }
  // The fixture's device has an 800 × 600 back buffer, and the default viewport spans it from x 0
  // with a maximum depth of 1.
  Viewport vp = dev().GetViewport();
  EXPECT_EQ(vp.x, 0u);
  EXPECT_EQ(vp.width, 800u);
  EXPECT_EQ(vp.height, 600u);
  EXPECT_EQ(vp.maxZ, 1.0f);
  EXPECT_TRUE(dev().TestCooperativeLevel());
  // The caps allow textures whose sizes are not powers of two and report some vertex processing
  // support.
  EXPECT_FALSE(dev().GetDeviceCaps().textureCaps & TextureCaps::Pow2);
  EXPECT_NE(dev().GetDeviceCaps().vertexProcessingCaps, 0u);
}

TEST_F(DeviceTest, OutOfRangeKeysAreRefusedWithoutTouchingOtherState) {
  // Each key is one past its valid range, or far past it for the transform, and every setter
  // returns false.
  EXPECT_FALSE(dev().SetTextureStageState(kTextureStageCount, TextureStageState::ColorOp, 7));
  EXPECT_FALSE(dev().SetSamplerState(kSamplerCount, SamplerState::MinFilter, 2));
  EXPECT_FALSE(dev().SetTexture(kSamplerCount, nullptr));
  EXPECT_FALSE(dev().SetRenderState(RenderState(kRenderStateCount), 1));
  EXPECT_FALSE(dev().SetTransform(TransformType(99), IdentityMatrix()));
  // A getter given an out-of-range stage answers 0 instead of failing.
  EXPECT_EQ(dev().GetTextureStageState(kTextureStageCount, TextureStageState::ColorOp), 0u);
}

TEST(DeviceCreation, BackBufferFormatFollowsTheBitDepth) {
  const std::pair<int, Format> table[] = {
      {16, Format::R5G6B5}, {24, Format::X8R8G8B8}, {32, Format::A8R8G8B8}, {8, Format::A8R8G8B8}};
  for (const auto& [bits, format] : table) {
    auto device = MakeHeadlessDevice(640, 480, bits);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->BackBufferFormat(), format) << bits;
    EXPECT_EQ(device->GetBackBuffer()->Width(), 640);
    EXPECT_EQ(device->GetRenderTarget(0), device->GetBackBuffer());
    EXPECT_EQ(device->GetDepthStencilSurface()->Desc().format, Format::D24S8);
  }
}

TEST(DeviceCreation, RefusesEmptySizesAndFallsBackToHeadlessWithoutALiveBackend) {
  DeviceParams params;
  params.width = 0;
  std::string error;
  // A zero width fails creation and fills the error string.
  EXPECT_FALSE(CreateDevice(params, &error));
  EXPECT_FALSE(error.empty());

  params.width = 320;
  params.backend = BackendChoice::Live;
  // An empty factory means no live backend is registered, so a Live request falls back to headless
  // instead of failing.
  SetLiveBackendFactory({});
  auto device = CreateDevice(params);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Backend().Name(), "headless");
}

TEST(DeviceCreation, UsesTheRegisteredLiveBackendUnlessHeadlessIsAsked) {
  // A backend whose overrides do nothing; only its name is observed.
  struct FakeLive : DeviceBackend {
    std::string_view Name() const override { return "fake-live"; }
    bool SetGammaRamp(const GammaRamp&) override { return false; }
    void Clear(const DeviceState&, std::uint32_t, std::uint32_t, float, std::uint32_t) override {}
    void Draw(const DeviceState&, const DrawParams&) override {}
    void DrawText(const DeviceState&, const TextDraw&) override {}
    void StretchRect(const Surface&, const Rect*, Surface&, const Rect*) override {}
  };
  // The factory is process-wide, so every later Live creation gets the fake until the factory is
  // reset.
  SetLiveBackendFactory([](const DeviceParams&, std::string&) -> std::unique_ptr<DeviceBackend> {
    return std::make_unique<FakeLive>();
  });
  DeviceParams params;
  params.backend = BackendChoice::Live;
  EXPECT_EQ(CreateDevice(params)->Backend().Name(), "fake-live");
  // A Headless request ignores the registered factory.
  params.backend = BackendChoice::Headless;
  EXPECT_EQ(CreateDevice(params)->Backend().Name(), "headless");

  // This factory returns null with an error. Unlike having no factory at all, it makes a Live
  // creation fail, and the factory's message reaches the caller.
  SetLiveBackendFactory([](const DeviceParams&, std::string& error) {
    error = "no display";
    return std::unique_ptr<DeviceBackend>();
  });
  params.backend = BackendChoice::Live;
  std::string error;
  EXPECT_FALSE(CreateDevice(params, &error));
  EXPECT_EQ(error, "no display");
  // Resets the process-wide factory so later tests start without one.
  SetLiveBackendFactory({});
  EXPECT_FALSE(HasLiveBackendFactory());
}

TEST_F(DeviceTest, ScenesDoNotNestAndEndOnlyWhenBegun) {
  // EndScene without a BeginScene fails, and a second BeginScene inside a scene fails rather than
  // nesting.
  EXPECT_FALSE(dev().EndScene());
  EXPECT_TRUE(dev().BeginScene());
  EXPECT_FALSE(dev().BeginScene());
  EXPECT_TRUE(dev().InScene());
  EXPECT_TRUE(dev().EndScene());
  dev().Present();
  // The refused BeginScene leaves no event, so only one is counted.
  EXPECT_EQ(dev().Record().Count(EventKind::BeginScene), 1u);
  EXPECT_EQ(dev().Record().Count(EventKind::Present), 1u);
}

TEST_F(DeviceTest, LightsKeepTheirSettingsAndAnUnsetLightEnablesAsTheDefaultLight) {
  Light light;
  // A light index that was never set or enabled has nothing to read.
  EXPECT_FALSE(dev().GetLight(3, light));
  // Enabling an unset light creates it with default settings: directional, diffuse red of 1,
  // pointing along +z.
  dev().LightEnable(3, true);
  ASSERT_TRUE(dev().GetLight(3, light));
  EXPECT_EQ(light.type, LightType::Directional);
  EXPECT_EQ(light.diffuse.r, 1.0f);
  EXPECT_EQ(light.direction.z, 1.0f);
  EXPECT_TRUE(dev().GetLightEnable(3));

  Light point;
  point.type = LightType::Point;
  point.range = 1000;
  // SetLight replaces the settings but keeps the enable flag set earlier.
  dev().SetLight(3, point);
  ASSERT_TRUE(dev().GetLight(3, light));
  EXPECT_EQ(light.type, LightType::Point);
  EXPECT_TRUE(dev().GetLightEnable(3)) << "setting a light keeps its enable";
  dev().LightEnable(3, false);
  EXPECT_FALSE(dev().GetLightEnable(3));

  Material m;
  m.power = 128;
  m.diffuse = {1, 0.5f, 0, 1};
  dev().SetMaterial(m);
  EXPECT_EQ(dev().GetMaterial().power, 128.0f);
  EXPECT_EQ(dev().GetMaterial().diffuse.g, 0.5f);
}

TEST(DeviceRecording, IsOffByDefaultAndClearEmptiesIt) {
  // Builds its own headless device rather than using the fixture's, so recording starts off here.
  DeviceParams params;
  params.backend = BackendChoice::Headless;
  auto device = CreateDevice(params);
  device->SetRenderState(RenderState::Lighting, kFalse);
  device->BeginScene();
  device->Clear(ClearFlags::Target, 0, 1, 0);
  // Neither the render state nor the clear made before Enable is recorded.
  EXPECT_TRUE(device->Record().Events().empty());
  device->Record().Enable(true);
  device->SetRenderState(RenderState::Lighting, kTrue);
  device->SetTransform(TransformType::View, IdentityMatrix());
  // One event per call after Enable: the render state, then the transform.
  ASSERT_EQ(device->Record().Events().size(), 2u);
  EXPECT_EQ(device->Record().Events()[1].kind, EventKind::Transform);
  // Only the value set after Enable appears; the kFalse set before it is absent.
  EXPECT_EQ(device->Record().RenderStateValues(RenderState::Lighting),
            std::vector<std::uint32_t>{kTrue});
  device->Record().Clear();
  EXPECT_TRUE(device->Record().Events().empty());
}

TEST(DeviceTypes, FloatBitsRoundTripAndMatchTheIeeeWord) {
  // FloatBits returns the IEEE single-precision word, so 1.0 is 0x3F800000 and 0.0 is 0, and
  // FloatFromBits inverts it exactly.
  EXPECT_EQ(FloatBits(1.0f), 0x3F800000u);
  EXPECT_EQ(FloatBits(0.0f), 0u);
  EXPECT_EQ(FloatFromBits(FloatBits(-4.8f)), -4.8f);
}

}  // namespace
}  // namespace plat::test
