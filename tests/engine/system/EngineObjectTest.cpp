/*
 * Checks the lifetime of a DOradovIruzez engine object. Constructing it sets g_engine, Init fills
 * the global singleton slots, InitDevice adds the debug font and shadow resources once a device
 * singleton exists, and deleting the engine empties every slot again. Init without a process
 * instance leaves g_input empty, so eleven of the twelve counted slots are filled, and twelve with
 * one. The end of the engine's life writes log.txt into the working directory, so each test first
 * moves into a temporary directory of its own.
 */
#include "engine/system/DOradovIruzez.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "platform/gfx/Texture.h"
#include "platform/os/Path.h"

namespace {

// Counts the filled slots among the twelve listed; g_engine and the debug font and shadow slots
// are left out here and checked one by one in ExpectAllSlotsClear.
int CountSingletons() {
  // Converting each global to const void* lets pointers of different types share one array.
  const void* slots[] = {g_device, g_assetPaths, g_camera, g_lights,        g_frustum,       g_input,
                         g_music,  g_sound,      g_video,  g_log,           g_particleManager, g_gameObjectList};
  int count = 0;
  for (const void* slot : slots) count += slot ? 1 : 0;
  return count;
}

void ExpectAllSlotsClear() {
  EXPECT_EQ(g_engine, nullptr);
  EXPECT_EQ(CountSingletons(), 0);
  EXPECT_EQ(g_debugFont, nullptr);
  EXPECT_EQ(g_shadowMap, nullptr);
  EXPECT_EQ(g_shadowMapSurface, nullptr);
  EXPECT_EQ(g_shadowDepthSurface, nullptr);
}

// Reads the whole file byte for byte; a missing file gives an empty string, because the failed
// stream yields no characters.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test runs in a fresh working directory of its own, where the log
// file of the engine ends up.
class EngineObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = std::filesystem::current_path();
    // The directory name carries the process id and the test name, so concurrent runs and separate
    // tests do not share a log.
    m_dir = std::filesystem::temp_directory_path() /
            ("engine-object-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
    std::filesystem::current_path(m_dir);
    plat::ClearPathCache();
  }
  void TearDown() override {
    // The old working directory is restored before remove_all, so the process no longer stands in
    // the directory being deleted.
    std::filesystem::current_path(m_previous);
    plat::ClearPathCache();
    std::filesystem::remove_all(m_dir);
  }

  std::filesystem::path m_previous;
  std::filesystem::path m_dir;
};

}  // namespace

TEST_F(EngineObjectTest, WithoutInstanceElevenSingletonsAndNoInput) {
  auto* engine = new DOradovIruzez();
  EXPECT_EQ(g_engine, engine);
  engine->Init(nullptr, nullptr);
  EXPECT_EQ(CountSingletons(), 11);
  EXPECT_EQ(g_input, nullptr);
  EXPECT_NE(g_device, nullptr);
  EXPECT_NE(g_gameObjectList, nullptr);
  delete engine;
  ExpectAllSlotsClear();
}

TEST_F(EngineObjectTest, WithInstanceTwelveSingletonsAndEveryoneGoes) {
  auto* engine = new DOradovIruzez();
  engine->Init(nullptr, plat::ProcessInstance());
  EXPECT_EQ(CountSingletons(), 12);
  EXPECT_NE(g_input, nullptr);
  EXPECT_EQ(engine->GetInstance(), plat::ProcessInstance());
  engine->InitDevice(800, 600, 32, 0);
  ASSERT_NE(g_device->GetDevice(), nullptr);
  EXPECT_NE(g_debugFont, nullptr);
  EXPECT_NE(g_shadowMapSurface, nullptr);
  delete engine;
  ExpectAllSlotsClear();
}

TEST_F(EngineObjectTest, DeviceResourcesOutliveTheDeletedDevice) {
  auto* engine = new DOradovIruzez();
  engine->Init(nullptr, nullptr);
  engine->InitDevice(800, 600, 32, 0);
  // The weak_ptr observes the device without keeping it alive, so expired() can later show that
  // deleting the engine released it.
  std::weak_ptr<plat::Device> device = g_device->GetSharedDevice();
  // An owner of a device resource that is deleted after the device.
  std::shared_ptr<plat::Texture> kept = g_shadowMap;
  ASSERT_NE(kept, nullptr);
  delete engine;
  EXPECT_TRUE(device.expired());
  ExpectAllSlotsClear();
  // The shadow map keeps its size and its first surface level after the device is gone, because
  // kept still owns it.
  EXPECT_EQ(kept->Width(), ZOdevuvDevice::kShadowMapSize);
  EXPECT_NE(kept->GetSurfaceLevel(0), nullptr);
}

TEST_F(EngineObjectTest, InitDeviceWithoutDeviceSingletonDoesNothing) {
  DOradovIruzez engine;
  // Without Init there is no g_device, so InitDevice creates nothing; the engine on the stack is
  // destroyed when the test ends.
  engine.InitDevice(800, 600, 32, 0);
  EXPECT_EQ(g_debugFont, nullptr);
  EXPECT_EQ(g_shadowMap, nullptr);
}

TEST_F(EngineObjectTest, EndCreatesAnEmptyLogFile) {
  {
    DOradovIruzez engine;
    engine.Init(nullptr, nullptr);
    // The log is written only when the engine is destroyed at the closing brace, so it does not
    // exist yet.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "log.txt"));
  }
  ASSERT_TRUE(std::filesystem::exists(m_dir / "log.txt"));
  EXPECT_EQ(std::filesystem::file_size(m_dir / "log.txt"), 0u);
}

// A program stopped while it copied the log into the player's folder leaves
// the copy's temporary behind; the next start clears it, and nothing else.
TEST_F(EngineObjectTest, AStartClearsWhatAStoppedCopyOfTheLogLeft) {
  std::filesystem::create_directories(m_dir / "game");
  std::filesystem::create_directories(m_dir / "player");
  std::filesystem::current_path(m_dir / "game");
  // The game runs from its own folder, and the log copy goes to the player folder; the .old file
  // holds text that the start must leave alone.
  plat::SetPlayerFolder((m_dir / "game").string(), (m_dir / "player").string());
  std::ofstream(m_dir / "player" / "log.txt.tmp-k3Xa9Q");
  std::ofstream(m_dir / "player" / "log.txt.old") << "the player's";
  {
    DOradovIruzez engine;
    engine.Init(nullptr, nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "player" / "log.txt.tmp-k3Xa9Q"));
  }
  // The player folder is cleared before leaving, so later tests do not copy their logs into this
  // directory.
  plat::SetPlayerFolder("", "");
  std::filesystem::current_path(m_dir);
  EXPECT_TRUE(std::filesystem::exists(m_dir / "player" / "log.txt.old"));
  EXPECT_TRUE(std::filesystem::exists(m_dir / "player" / "log.txt")) << "the end copies the log as before";
}

TEST_F(EngineObjectTest, EndLeavesAnExistingLogFileUnchanged) {
  const std::string before = "earlier run\nsecond line\n";
  // A log from an earlier run is seeded; ending the engine must keep its bytes exactly as they
  // were.
  std::ofstream(m_dir / "log.txt", std::ios::binary) << before;
  {
    DOradovIruzez engine;
    engine.Init(nullptr, nullptr);
  }
  EXPECT_EQ(ReadFile(m_dir / "log.txt"), before);
}
