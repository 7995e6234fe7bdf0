/*
 * Tests the engine's device manager and the engine globals it fills. Those globals are the device
 * slot, the debug font, and the shadow map with its surfaces. The DeviceManagerTest fixture builds
 * a manager on the headless backend before each test and clears the global slots afterwards.
 * EffectCacheTest adds a private temporary directory for the effect files it writes. Tests call
 * InitEngineDevice first, then check the device's back buffer format, vertex processing, fonts,
 * effects and debug output. They also check that a failed device leaves the other calls answering.
 */
#include "engine/render/ZOdevuvDevice.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Globals.h"
#include "platform/gfx/Effect.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/headless/HeadlessBackend.h"
#include "platform/os/DebugOutput.h"

namespace {

// A device manager in the slot, as the engine object makes it; the slots
// it fills are cleared again afterwards.
class DeviceManagerTest : public ::testing::Test {
 protected:
  // Destroying the manager clears the slots it owns. The shadow surfaces and the debug sink are
  // reset here as well, so the next test starts empty.
  void TearDown() override {
    m_manager.reset();
    g_shadowMapSurface.reset();
    g_shadowDepthSurface.reset();
    plat::SetDebugOutputSink({});
  }

  ZOdevuvDevice& Manager() { return *m_manager; }
  plat::Device& Device() { return *m_manager->GetDevice(); }

  // Built as a member initializer, so every test begins with a manager already in the device slot
  // and no device yet.
  std::unique_ptr<ZOdevuvDevice> m_manager = std::make_unique<ZOdevuvDevice>(nullptr);
};

// An effect file of the project's format with one technique of that name.
std::string EffectText(const std::string& technique) {
  // Shader bodies sit between <<< and >>>; the single technique takes the given name, which tests
  // read back through CurrentTechnique.
  return "float4x4 WorldViewProj;\n"
         "texture DiffuseMap;\n"
         "vertexshader VS <<<\n#version 330\nvoid main() {}\n>>>\n"
         "fragmentshader FS <<<\n#version 330\nvoid main() {}\n>>>\n"
         "technique " + technique + " {\n"
         "  pass P0 {\n    ZEnable = true;\n    VertexShader = VS;\n    FragmentShader = FS;\n  }\n"
         "}\n";
}

// Effect files written by a test live in a directory of their own.
class EffectCacheTest : public DeviceManagerTest {
 protected:
  void SetUp() override {
    // The process id and the test name make the directory unique, so parallel runs and tests do
    // not share effect files.
    m_dir = std::filesystem::temp_directory_path() /
            ("effect-cache-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
    Manager().InitEngineDevice(800, 600, 32, 0, 1);
  }
  void TearDown() override {
    // The manager is destroyed before its effect files are deleted.
    DeviceManagerTest::TearDown();
    std::filesystem::remove_all(m_dir);
  }

  EngineString Write(const char* name, const std::string& text) {
    const std::string path = (m_dir / name).string();
    // Binary mode writes the text byte for byte.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return EngineString(path.c_str());
  }

  std::filesystem::path m_dir;
};

std::shared_ptr<plat::Font> MakeFont(plat::Device& device, int weight) {
  plat::FontDesc desc;
  desc.height = 12;
  desc.weight = weight;
  // shared_from_this needs the device to be owned by a shared_ptr, as the manager's device is.
  return plat::CreateFont(device.shared_from_this(), desc);
}

}  // namespace

TEST_F(DeviceManagerTest, ConstructorFillsTheDeviceSlotAndDestructorClearsIt) {
  EXPECT_EQ(g_device, m_manager.get());
  EXPECT_EQ(Manager().GetBits(), 32);
  // These defaults come from the constructor alone, before any device exists.
  EXPECT_FLOAT_EQ(Manager().GetMipLodBias(), -4.8f);
  Manager().InitEngineDevice(800, 600, 32, 0, 1);
  // Destroying an initialized manager empties the device, debug font and shadow map slots.
  m_manager.reset();
  EXPECT_EQ(g_device, nullptr);
  EXPECT_EQ(g_debugFont, nullptr);
  EXPECT_EQ(g_shadowMap, nullptr);
}

TEST_F(DeviceManagerTest, BackBufferFormatFollowsTheColourDepth) {
  struct Case {
    int bits;
    plat::Format format;
  };
  // 16 bits gives R5G6B5, 24 gives X8R8G8B8, and 32 gives A8R8G8B8; 8 bits also gets A8R8G8B8.
  const Case cases[] = {
      {16, plat::Format::R5G6B5},
      {24, plat::Format::X8R8G8B8},
      {32, plat::Format::A8R8G8B8},
      {8, plat::Format::A8R8G8B8},
  };
  for (const Case& c : cases) {
    for (int windowed : {0, 1}) {
      // A fresh manager for each combination, so nothing carries over from the previous device.
      m_manager = std::make_unique<ZOdevuvDevice>(nullptr);
      Manager().InitEngineDevice(1024, 768, c.bits, windowed, 1);
      ASSERT_NE(Manager().GetDevice(), nullptr);
      EXPECT_EQ(Device().BackBufferFormat(), c.format) << c.bits << " bits, windowed " << windowed;
      EXPECT_EQ(Manager().GetWidth(), 1024);
      EXPECT_EQ(Manager().GetHeight(), 768);
      EXPECT_EQ(Manager().GetPresentParameters().windowed, windowed != 0);
      // Only a full-screen device keeps its colour depth; only a windowed one its back buffer.
      EXPECT_EQ(Manager().GetBits(), windowed ? 32 : c.bits);
      EXPECT_EQ(Manager().GetBackBuffer() != nullptr, windowed != 0);
    }
  }
}

TEST_F(DeviceManagerTest, DeviceSetUpMakesDebugFontShadowMapAndDepthSurface) {
  Manager().InitEngineDevice(800, 600, 32, 0, 1);
  ASSERT_NE(g_debugFont, nullptr);
  EXPECT_EQ(g_debugFont->Desc().height, 12);  // 9 points at 96 pixels per inch
  EXPECT_EQ(g_debugFont->Desc().weight, 700);
  EXPECT_EQ(g_debugFont->Desc().face, "Arial");
  EXPECT_FALSE(g_debugFont->Desc().italic);

  ASSERT_NE(g_shadowMap, nullptr);
  EXPECT_EQ(g_shadowMap->Width(), 512);
  EXPECT_EQ(g_shadowMap->Height(), 512);
  EXPECT_EQ(g_shadowMap->LevelCount(), 1u);
  EXPECT_EQ(g_shadowMap->GetFormat(), plat::Format::R32F);
  EXPECT_EQ(g_shadowMap->Usage(), plat::Usage::RenderTarget);
  EXPECT_EQ(g_shadowMap->GetPool(), plat::Pool::Default);
  EXPECT_EQ(g_shadowMapSurface, g_shadowMap->GetSurfaceLevel(0));

  // Filled with the texel-centre u (the only channel of the format).
  std::vector<float> row;
  // Reads row 3 through the level's pitch; each texel holds (x + 0.5) / 512, e.g. 255.5 / 512 at x
  // = 255.
  ASSERT_TRUE(g_shadowMap->ReadLevel(0, [&](const plat::ImageLevel& level) {
    const auto* texels = reinterpret_cast<const float*>(level.bytes.data() + 3 * level.pitch);
    row.assign(texels, texels + level.width);
  }));
  ASSERT_EQ(row.size(), 512u);
  EXPECT_FLOAT_EQ(row[0], 0.5f / 512);
  EXPECT_FLOAT_EQ(row[255], 255.5f / 512);
  EXPECT_FLOAT_EQ(row[511], 511.5f / 512);

  ASSERT_NE(g_shadowDepthSurface, nullptr);
  EXPECT_EQ(g_shadowDepthSurface->Desc().width, 512);
  EXPECT_EQ(g_shadowDepthSurface->Desc().height, 512);
  EXPECT_EQ(g_shadowDepthSurface->Desc().format, plat::Format::D24S8);
}

TEST_F(DeviceManagerTest, FailedDeviceSkipsTheResourcesTiedToIt) {
  for (int windowed : {0, 1}) {
    m_manager = std::make_unique<ZOdevuvDevice>(nullptr);
    std::string debugText;
    plat::SetDebugOutputSink([&](std::string_view text) { debugText += text; });
    ::testing::internal::CaptureStdout();
    // A 0 by 0 size makes device creation fail. Only the windowed attempt prints to stdout, but
    // both write the function's name to the debug sink.
    Manager().InitEngineDevice(0, 0, 32, windowed, 1);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, windowed ? "Could not create IDirect3DDevice9\n" : "");
    EXPECT_NE(debugText.find("[ZOdevuvDevice::CreateDevice]"), std::string::npos);
    EXPECT_EQ(Manager().GetDevice(), nullptr);
    EXPECT_EQ(g_debugFont, nullptr);
    EXPECT_EQ(g_shadowMap, nullptr);
    EXPECT_EQ(g_shadowMapSurface, nullptr);
    EXPECT_EQ(g_shadowDepthSurface, nullptr);
    // Everything else still answers without a device.
    Manager().Present();
    Manager().DrawDebugText(1, 2, 0xFFFFFFFF, "x");
    Manager().LoadEffect("Default", "default.fx", 0);
    EXPECT_EQ(Manager().GetEffect("Default"), nullptr);
  }
}

TEST_F(DeviceManagerTest, AdapterWithoutVertexProcessingGetsSoftwareProcessing) {
  class NoVertexProcessing : public plat::HeadlessBackend {
   public:
    plat::DeviceCaps Caps() const override {
      plat::DeviceCaps caps;
      caps.vertexProcessingCaps = 0;
      return caps;
    }
  };
  // The variable is set to "0" so the live backend factory is used, then put back afterwards or
  // removed if it was unset.
  const char* headless = std::getenv("HALVENOR_HEADLESS");
  const std::string saved = headless ? headless : "";
  ::setenv("HALVENOR_HEADLESS", "0", 1);
  plat::SetLiveBackendFactory([](const plat::DeviceParams&, std::string&) -> std::unique_ptr<plat::DeviceBackend> {
    return std::make_unique<NoVertexProcessing>();
  });
  Manager().InitEngineDevice(800, 600, 32, 0, 1);
  // The factory is reset before the assertions, so a failure cannot leave it installed for later
  // tests.
  plat::SetLiveBackendFactory({});
  if (headless) {
    ::setenv("HALVENOR_HEADLESS", saved.c_str(), 1);
  } else {
    ::unsetenv("HALVENOR_HEADLESS");
  }
  ASSERT_NE(Manager().GetDevice(), nullptr);
  EXPECT_FALSE(Device().Params().hardwareVertexProcessing);

  // On the default headless device, the last argument 1 gives hardware processing, and the
  // windowed call with last argument 0 does not.
  m_manager = std::make_unique<ZOdevuvDevice>(nullptr);
  Manager().InitEngineDevice(800, 600, 32, 0, 1);
  EXPECT_TRUE(Device().Params().hardwareVertexProcessing);
  m_manager = std::make_unique<ZOdevuvDevice>(nullptr);
  Manager().InitEngineDevice(800, 600, 32, 1, 0);
  EXPECT_FALSE(Device().Params().hardwareVertexProcessing);
}

TEST_F(DeviceManagerTest, PresentAndDebugTextReachTheDevice) {
  Manager().InitEngineDevice(800, 600, 32, 0, 1);
  Device().Record().Enable(true);
  // The text is drawn inside a scene and shows up as one text record, followed by one present.
  ASSERT_TRUE(Device().BeginScene());
  Manager().DrawDebugText(10, 20, 0xFFFFFF00, "fps 60");
  Device().EndScene();
  Manager().Present();
  const std::vector<plat::TextRecord> texts = Device().Record().Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "fps 60");
  EXPECT_EQ(texts[0].rect.left, 10);
  EXPECT_EQ(texts[0].rect.top, 20);
  EXPECT_EQ(texts[0].format, plat::TextFormat::NoClip);
  EXPECT_EQ(texts[0].color, 0xFFFFFF00u);
  // The weight comes from the debug font made by InitEngineDevice, which is 700.
  EXPECT_EQ(texts[0].weight, 700);
  EXPECT_EQ(Device().Record().Count(plat::EventKind::Present), 1u);
}

TEST_F(DeviceManagerTest, FontCacheRefusesNullFontsAndEmptyFaces) {
  Manager().InitEngineDevice(800, 600, 32, 0, 1);
  // A null font and an empty face are both dropped, so neither lookup finds an entry.
  Manager().AddFont(9, 9, "Arial", nullptr);
  Manager().AddFont(9, 9, "", MakeFont(Device(), 400));
  EXPECT_FALSE(Manager().FindFont(9, 9, "Arial"));
  EXPECT_FALSE(Manager().FindFont(9, 9, ""));
  EXPECT_EQ(Manager().GetFont(9, 9, ""), nullptr);
  EXPECT_EQ(Manager().GetFont(9, 9, "Arial"), nullptr);
}

TEST_F(DeviceManagerTest, FontCacheKeyIsWidthSizeAndFaceOnly) {
  Manager().InitEngineDevice(800, 600, 32, 0, 1);
  const auto normal = MakeFont(Device(), 400);
  const auto bold = MakeFont(Device(), 700);
  const auto wide = MakeFont(Device(), 400);
  Manager().AddFont(9, 9, "Arial", normal);
  // Differs only in weight: a second entry under the same key, never found.
  Manager().AddFont(9, 9, "Arial", bold);
  // The first two numbers are width and size: 10, 9 is a different key from 9, 9, and so is 9, 10.
  Manager().AddFont(10, 9, "Arial", wide);
  EXPECT_TRUE(Manager().FindFont(9, 9, "Arial"));
  // The first font added under a key is the one returned.
  EXPECT_EQ(Manager().GetFont(9, 9, "Arial"), normal);
  EXPECT_EQ(Manager().GetFont(10, 9, "Arial"), wide);
  EXPECT_EQ(Manager().GetFont(9, 10, "Arial"), nullptr);
  EXPECT_EQ(Manager().GetFont(9, 9, "arial"), nullptr);  // faces compare exactly
  EXPECT_FALSE(Manager().FindFont(9, 9, "Malvern"));
}

TEST_F(DeviceManagerTest, FontsAddedFromLoaderThreadsWhileTheWindowThreadReads) {
  Manager().InitEngineDevice(800, 600, 32, 0, 1);
  constexpr int kPerThread = 200;
  auto add = [&](int firstSize) {
    // Thread a adds sizes 0 to 199 and thread b adds sizes 200 to 399, all under width 0 and face
    // Arial.
    for (int i = 0; i < kPerThread; ++i) Manager().AddFont(0, firstSize + i, "Arial", MakeFont(Device(), 400));
  };
  std::thread a(add, 0);
  std::thread b(add, kPerThread);
  for (int i = 0; i < 2000; ++i) {
    // Reads run while the threads are adding, so a size may not exist yet. Only fonts that are
    // found are checked.
    const std::shared_ptr<plat::Font> font = Manager().GetFont(0, i % (2 * kPerThread), "Arial");
    if (font) {
      EXPECT_EQ(font->Desc().face, "Arial");
    }
  }
  a.join();
  b.join();
  // After both threads join, all 400 sizes are found.
  for (int size = 0; size < 2 * kPerThread; ++size) EXPECT_TRUE(Manager().FindFont(0, size, "Arial")) << size;
}

TEST_F(EffectCacheTest, LoadedEffectsAreFoundByNameWithTheCommonDeclaration) {
  Manager().LoadEffect("BaseEffects", Write("base.fx", EffectText("Base")), 0);
  Manager().LoadEffect("Water2", Write("water.fx", EffectText("Water")), 0);
  const std::shared_ptr<plat::Effect> base = Manager().GetEffect("BaseEffects");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->CurrentTechnique(), "Base");
  ASSERT_NE(Manager().GetEffect("Water2"), nullptr);
  EXPECT_EQ(Manager().GetEffect("Water2")->CurrentTechnique(), "Water");
  EXPECT_EQ(Manager().GetEffect("Landscape"), nullptr);
  EXPECT_EQ(Manager().GetVertexDeclaration("Landscape"), nullptr);

  using plat::DeclType;
  using plat::DeclUsage;
  // Position, normal, two texture coordinates and tangent take 12 + 12 + 8 + 8 + 12 bytes, which
  // is the 52-byte stream.
  const std::vector<plat::VertexElement> expected = {
      {0, 0, DeclType::Float3, DeclUsage::Position, 0},  {0, 12, DeclType::Float3, DeclUsage::Normal, 0},
      {0, 24, DeclType::Float2, DeclUsage::TexCoord, 0}, {0, 32, DeclType::Float2, DeclUsage::TexCoord, 1},
      {0, 40, DeclType::Float3, DeclUsage::Tangent, 0},
  };
  // Both effects report the same declaration, whatever their technique.
  for (const char* name : {"BaseEffects", "Water2"}) {
    const auto declaration = Manager().GetVertexDeclaration(name);
    ASSERT_NE(declaration, nullptr) << name;
    EXPECT_EQ(declaration->Elements(), expected) << name;
    EXPECT_EQ(declaration->StreamSize(0), 52u) << name;
  }
}

TEST_F(EffectCacheTest, TwoEffectsUnderOneNameFindTheFirst) {
  Manager().LoadEffect("Default", Write("first.fx", EffectText("First")), 0);
  // Loading a second effect under a taken name keeps the first in place for lookups.
  Manager().LoadEffect("Default", Write("second.fx", EffectText("Second")), 1);
  ASSERT_NE(Manager().GetEffect("Default"), nullptr);
  EXPECT_EQ(Manager().GetEffect("Default")->CurrentTechnique(), "First");
}

// An effect file that is missing or does not read adds nothing; the player
// is told which file, and for one that is there, why.
TEST_F(EffectCacheTest, FailedLoadsAddNothingAndAreReported) {
  std::string debugText;
  plat::SetDebugOutputSink([&](std::string_view text) { debugText += text; });
  const EngineString broken =
      Write("broken.fx", "float4 Colour;\ntechnique T {\n  pass P { Bogus = 1; }\n}\n");
  ::testing::internal::CaptureStderr();
  Manager().LoadEffect("Broken", broken, 0);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Manager().GetEffect("Broken"), nullptr);
  EXPECT_NE(debugText.find("line 3"), std::string::npos) << debugText;
  // rfind at position 0 checks that stderr begins with the message and file path, followed by the
  // line number.
  EXPECT_EQ(said.rfind("halvenor: the effect file " + broken.Std() + " cannot be read (line 3", 0), 0u) << said;
  EXPECT_NE(said.find("); what it draws is left out.\n"), std::string::npos) << said;
  debugText.clear();
  ::testing::internal::CaptureStderr();
  Manager().LoadEffect("Missing", (m_dir / "missing.fx").c_str(), 0);
  said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Manager().GetEffect("Missing"), nullptr);
  EXPECT_NE(debugText.find("missing.fx"), std::string::npos) << debugText;
  // A missing file gets a single exact line on stderr, and its name goes to the debug sink.
  EXPECT_EQ(said, "halvenor: the effect file " + (m_dir / "missing.fx").string() + " is missing; what it draws is left out.\n");
}

TEST(DeviceManagerMaterial, FillMaterialTakesAmbientFirst) {
  // The 17 arguments fill ambient, diffuse, specular and emissive as r, g, b, a in turn, then
  // power. So 10 lands in specular g and 15 in emissive b.
  const plat::Material m =
      ZOdevuvDevice::FillMaterial(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17);
  EXPECT_EQ(m.ambient.r, 1);
  EXPECT_EQ(m.ambient.a, 4);
  EXPECT_EQ(m.diffuse.r, 5);
  EXPECT_EQ(m.diffuse.a, 8);
  EXPECT_EQ(m.specular.g, 10);
  EXPECT_EQ(m.emissive.b, 15);
  EXPECT_EQ(m.emissive.a, 16);
  EXPECT_EQ(m.power, 17);
}
