#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/CIniFile.h"
#include "app/DisplaySettings.h"
#include "app/VAvazadOvurUrovi.h"
#include "engine/media/ZOdevuvMusic.h"
#include "platform/media/ScriptedMusicGraph.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Path.h"
#include "platform/os/Window.h"
#include "platform/os/WorkerThread.h"
#include "screens/REraduzizOptionsScreen.h"
#include "screens/REraduzizTutorialScreen.h"
#include "tests/app/PlayerHandFixture.h"
#include "tests/platform/os/FullDisk.h"

namespace {

// A settings file in a folder of its own, removed at the end.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() /
               ("halvenor_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_folder / "guifiles");
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  void Write(const std::string& text) { std::ofstream(m_folder / "guifiles" / "Options.ini") << text; }
  CIniFile Settings() const { return CIniFile::Settings(m_folder.string().c_str()); }

  std::filesystem::path m_folder;
};

}  // namespace

TEST_F(SettingsTest, TheResolutionPicksOneOfThreeScreenSizes) {
  struct Case {
    const char* file;
    int32_t width, height;
  };
  const Case cases[] = {
      {"[VISUAL]\nResolution=0\n", 800, 600},   {"[VISUAL]\nResolution=1\n", 1024, 768},
      {"[VISUAL]\nResolution=2\n", 1280, 1024}, {"[VISUAL]\nResolution=3\n", 1024, 768},
      {"[VISUAL]\nResolution=-1\n", 1024, 768}, {"[VISUAL]\nEnableFog=1\n", 800, 600},
      {"[VISUAL]\nResolution=big\n", 800, 600}, {"[SOUND]\nResolution=2\n", 800, 600},
  };
  for (const Case& c : cases) {
    Write(c.file);
    const DisplaySettings display = ReadDisplaySettings(Settings());
    EXPECT_EQ(display.width, c.width) << c.file;
    EXPECT_EQ(display.height, c.height) << c.file;
  }
}

TEST_F(SettingsTest, AFeatureIsOnForExactlyOneAndHighResolutionForAnythingButZero) {
  Write(
      "[VISUAL]\nEnableShadow=2\nEnableReflection=01\nEnableRefration=1\nEnableParticles=-1\n"
      "EnableFog=yes\nEnableAnimals=1\nEnableHiRes=2\n");
  const DisplaySettings display = ReadDisplaySettings(Settings());
  EXPECT_EQ(display.features.shadow, 0);
  EXPECT_EQ(display.features.reflection, 1);
  EXPECT_EQ(display.features.refraction, 1);
  EXPECT_EQ(display.features.particles, 0);
  EXPECT_EQ(display.features.fog, 0);
  EXPECT_EQ(display.features.animals, 1);
  EXPECT_EQ(display.highResolution, 1);

  VAvazadOvurUrovi game;
  ApplyDisplaySettings(display, game);
  EXPECT_EQ(game.shadowEnabled, 0);
  EXPECT_EQ(game.reflectionEnabled, 1);
  EXPECT_EQ(game.refractionEnabled, 1);
  EXPECT_EQ(game.particlesEnabled, 0);
  EXPECT_EQ(game.fogEnabled, 0);
  EXPECT_EQ(game.animalsEnabled, 1);
  EXPECT_EQ(game.highResolution, 1);
}

TEST_F(SettingsTest, WithoutASettingsFileEveryKeyReadsAsItsDefault) {
  const CIniFile settings = Settings();
  const DisplaySettings display = ReadDisplaySettings(settings);
  EXPECT_EQ(display.width, 800);
  EXPECT_EQ(display.height, 600);
  EXPECT_EQ(display.features.shadow + display.features.reflection + display.features.refraction +
                display.features.particles + display.features.fog + display.features.animals + display.highResolution,
            0);
  struct Case {
    IniKey key;
    const char* value;
  };
  const Case cases[] = {
      {CIniFile::kEnableMusic, ""},        {CIniFile::kMusicVolume, ""},
      {CIniFile::kEnableFarCut, "1"},      {CIniFile::kActualLearnLevel, "1"},
      {CIniFile::kActualLearnLevelCommand, "-1"}, {CIniFile::kSavedSceneName, "Tutorial"},
  };
  for (const Case& c : cases) EXPECT_EQ(settings.ReadString(c.key).Std(), c.value) << c.key.key;
  EXPECT_EQ(settings.ReadInt(CIniFile::kEnableFarCut), 1);
}

TEST_F(SettingsTest, WrittenKeysReadBackAndCreateTheFile) {
  const CIniFile settings = Settings();
  settings.WriteString("VISUAL", "EnableShadow", "1");
  settings.WriteString("TUTORIAL", "ActualLearnLevel", "3");
  settings.WriteString("VISUAL", "EnableShadow", "0");
  EXPECT_EQ(settings.ReadInt(CIniFile::kEnableShadow), 0);
  EXPECT_EQ(settings.ReadInt(CIniFile::kActualLearnLevel), 3);
  EXPECT_EQ(settings.ReadString("visual", "enableshadow", "x").Std(), "0") << "sections and keys ignore case";
}

// A write the file cannot take (a folder stands in its place, or the disk
// is full) says so and why; the session keeps the value, and a later write
// that the file takes says all is well again.
TEST_F(SettingsTest, AWriteTheFileCannotTakeSaysWhyAndTheValueHoldsForTheSession) {
  const auto refused = [](const std::string& path, int error) {
    CIniFile settings;
    settings.SetPath(path.c_str());
    EXPECT_FALSE(settings.WriteString("SOUND", "MusicVolume", "33"));
    EXPECT_EQ(settings.WriteError(), error);
    EXPECT_EQ(settings.ReadInt(CIniFile::kMusicVolume), 33);
  };
  {
    SCOPED_TRACE("a folder in the file's place");
    std::filesystem::create_directories(m_folder / "guifiles" / "Options.ini");
    refused((m_folder / "guifiles" / "Options.ini").string(), EISDIR);
  }
  SCOPED_TRACE("a full disk");
  plat::test::FullDisk disk;
  ASSERT_TRUE(disk.Ready());
  refused(disk.Folder() + "/Options.ini", disk.Error());
  disk.Free();
  CIniFile settings;
  settings.SetPath((disk.Folder() + "/Options.ini").c_str());
  EXPECT_TRUE(settings.WriteString("SOUND", "MusicVolume", "34"));
  EXPECT_EQ(settings.WriteError(), 0);
}

// A write of the value the file holds, in whatever form the file holds
// it, leaves the file as it is, not even replaced by an equal one; after a
// write the file did not take, the next write reaches the file whatever
// its value.
TEST_F(SettingsTest, AValueTheFileHoldsIsNotWrittenAgainUnlessTheFileMissedAWrite) {
  const std::filesystem::path file = m_folder / "guifiles" / "Options.ini";
  const auto fileId = [&file] {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : ino_t(0);
  };
  const std::string text = "[VISUAL]\nEnableFog = 1\n";
  Write(text);
  const ino_t first = fileId();
  const CIniFile settings = Settings();
  EXPECT_TRUE(settings.WriteString("VISUAL", "EnableFog", "1"));
  EXPECT_EQ(fileId(), first);
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
  EXPECT_TRUE(settings.WriteString("VISUAL", "EnableFog", "0"));
  EXPECT_NE(fileId(), first);
  EXPECT_EQ(Settings().ReadInt(CIniFile::kEnableFog), 0);

  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_FALSE(settings.WriteString("VISUAL", "EnableFog", "1"));
  std::filesystem::remove(file);
  EXPECT_TRUE(settings.WriteString("VISUAL", "EnableFog", "1"));
  EXPECT_EQ(Settings().ReadInt(CIniFile::kEnableFog), 1) << "the value the file missed";
}

TEST_F(SettingsTest, LongValuesAreCutAndHugeNumbersHeldToTheIntegerRange) {
  Write("[VISUAL]\nBrightness=" + std::string(3000, '7') + "\nResolution=-99999999999999\n");
  const CIniFile settings = Settings();
  EXPECT_EQ(settings.ReadString(CIniFile::kBrightness).Length(), CIniFile::kMaxValueLength);
  EXPECT_EQ(settings.ReadInt(CIniFile::kBrightness), 2147483647);
  EXPECT_EQ(settings.ReadInt(CIniFile::kResolution), -2147483647 - 1);
}

// The game reads its settings file once, at the first key, and keeps it:
// a change to the file from outside is not seen, and a write replaces the
// file with the kept text and the new key.
TEST_F(SettingsTest, TheGameReadsItsSettingsOnceAndKeepsThem) {
  Write("[VISUAL]\nResolution=2\n");
  VAvazadOvurUrovi game;
  game.baseDirectory = m_folder.string().c_str();
  EXPECT_EQ(game.Settings().ReadInt(CIniFile::kResolution), 2);
  Write("[VISUAL]\nResolution=0\nEnableFog=1\n");
  EXPECT_EQ(game.Settings().ReadInt(CIniFile::kResolution), 2);
  EXPECT_EQ(game.Settings().ReadInt(CIniFile::kEnableFog), 0);
  game.Settings().WriteString("TUTORIAL", "ActualLearnLevel", "4");
  EXPECT_EQ(Settings().ReadInt(CIniFile::kResolution), 2);
  EXPECT_EQ(Settings().ReadInt(CIniFile::kActualLearnLevel), 4);
  EXPECT_EQ(&game.Settings(), &game.Settings());
}

// A settings file past any the game writes is not read: the game starts
// with its defaults and says so on the standard error; a write of a
// setting replaces it with one of a sane size.
TEST_F(SettingsTest, ASettingsFilePastTheBoundIsRefusedWithAMessage) {
  Write("[VISUAL]\nResolution=2\n;" + std::string(CIniFile::kMaxFileBytes, 'x') + "\n");
  const CIniFile settings = Settings();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(settings.ReadInt(CIniFile::kResolution), 0);
  EXPECT_EQ(settings.ReadInt(CIniFile::kEnableFarCut), 1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find((m_folder / "guifiles" / "Options.ini").string()), std::string::npos) << said;
  EXPECT_NE(said.find("larger than"), std::string::npos) << said;
  settings.WriteString("VISUAL", "Resolution", "1");
  EXPECT_LT(std::filesystem::file_size(m_folder / "guifiles" / "Options.ini"), 64u);
  EXPECT_EQ(Settings().ReadInt(CIniFile::kResolution), 1);
}

// The music as the player set it when the intro ends: the switch and the
// volume come from the options screen once it exists, and from the settings
// file before, with the options' mapping and the knob's range (0..150) in
// either case.
TEST_F(SettingsTest, TheMusicFollowsTheOptionsSwitchAndVolume) {
  std::filesystem::create_directories(m_folder / "Music" / "Sound");
  std::ofstream(m_folder / "Music" / "Sound" / "park.wav") << "wav";
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(m_folder);
  plat::ClearPathCache();
  auto script = std::make_shared<plat::MusicScript>();
  plat::SetMusicGraphFactory(plat::ScriptedMusicGraph::Factory(script));
  plat::WindowHandle window = plat::CreateGameWindow("music", 800, 600, plat::WindowBackend::Headless);
  auto game = std::make_unique<VAvazadOvurUrovi>();
  auto* music = new ZOdevuvMusic(window);  // the game frees it
  ASSERT_EQ(music->Open("Music\\Sound\\park.wav"), plat::kMediaOk);
  plat::MusicGraph& graph = *music->GetGraph();

  // Before the options screen: the file, held to the knob's range.
  struct Case {
    const char* file;
    bool running;
    int32_t volume;
  };
  const Case cases[] = {{"[SOUND]\nEnableMusic=1\nMusicVolume=150\n", true, 0},
                        {"[SOUND]\nEnableMusic=1\nMusicVolume=60\n", true, -2000},
                        {"[SOUND]\nEnableMusic=1\nMusicVolume=-40\n", true, -5000},
                        {"[SOUND]\nEnableMusic=0\nMusicVolume=900\n", false, 0}};
  // The game keeps the file it read: each case is a game folder of its own.
  int folder = 0;
  for (const Case& c : cases) {
    const std::filesystem::path base = m_folder / std::to_string(++folder);
    std::filesystem::create_directories(base / "guifiles");
    std::ofstream(base / "guifiles" / "Options.ini") << c.file;
    game->baseDirectory = base.string().c_str();
    game->SkipIntroVideos();
    EXPECT_EQ(graph.State() == plat::GraphState::Running, c.running) << c.file;
    EXPECT_EQ(graph.Volume(), c.volume) << c.file;
  }

  // With the options screen of a finished loading: its values, whatever the
  // file says now; while the loading runs, still the file's.
  Write("[SOUND]\nEnableMusic=1\nMusicVolume=150\nEnableEffect=1\n");
  game->baseDirectory = m_folder.string().c_str();
  REraduzizOptionsScreen options(*game->screenHost, nullptr);
  game->optionsScreen = &options;
  options.musicValue = 60;
  options.musicEnabled = 0;
  EXPECT_TRUE(game->IsMusicOn());
  EXPECT_EQ(game->MusicValue(), 150);
  game->initialLoadingDone = 1;
  game->SkipIntroVideos();
  EXPECT_NE(graph.State(), plat::GraphState::Running);
  EXPECT_FALSE(game->IsMusicOn());
  options.musicEnabled = 1;
  game->SkipIntroVideos();
  EXPECT_EQ(graph.State(), plat::GraphState::Running);
  EXPECT_EQ(graph.Volume(), -2000);
  EXPECT_EQ(game->MusicValue(), 60);

  game->optionsScreen = nullptr;
  game.reset();
  plat::DestroyGameWindow(window);
  plat::SetMusicGraphFactory({});
  std::filesystem::current_path(previous);
  plat::ClearPathCache();
}

// The intro may end while the loading thread is still making the screens:
// the music settings then come from the file, never from a screen half made.
TEST_F(SettingsTest, TheMusicValueIsReadWhileALoaderMakesTheOptionsScreen) {
  Write("[SOUND]\nEnableMusic=1\nMusicVolume=60\n");
  auto game = std::make_unique<VAvazadOvurUrovi>();
  game->baseDirectory = m_folder.string().c_str();
  std::unique_ptr<REraduzizOptionsScreen> made;
  plat::WorkerThread loader([&] {
    made = std::make_unique<REraduzizOptionsScreen>(*game->screenHost, nullptr);
    game->optionsScreen = made.get();
    game->initialLoadingDone = 1;
  });
  loader.Resume();
  while (game->initialLoadingDone.load() == 0) {
    ASSERT_EQ(game->MusicValue(), 60);
    ASSERT_TRUE(game->IsMusicOn());
  }
  EXPECT_EQ(game->MusicValue(), 60);
  loader.Join();
  game->optionsScreen = nullptr;
}

namespace {

// The demo park's GUI and screens, with the settings below a scratch folder.
class SettingsNotSavedTest : public playerhand::DemoGuiFixture {};

// A settings file the game cannot write (a folder stands in its place):
// leaving the options tells the player that the settings were not saved,
// and why, and the game goes on with them; the tutorial's progress says so
// the same way.
TEST_F(SettingsNotSavedTest, TheOptionsAndTheTutorialSayWhenTheSettingsFileCannotBeWritten) {
  game->baseDirectory = Folder().string().c_str();
  const std::filesystem::path file = Folder() / "guifiles" / "Options.ini";
  std::filesystem::create_directories(file);
  ASSERT_NE(game->optionsScreen, nullptr);
  game->optionsScreen->musicValue = 33;
  plat::ClearMessageBoxes();
  game->PostCommand(gui_ids::kOptionsDoneButton, -1, kCmdClick, 0, 0);
  playerhand::RunGuiCommands(*game);
  auto boxes = plat::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The settings could not be saved: " + file.string() +
                               " could not be written (it is not a file). Until it ends, the game goes on as set.");
  EXPECT_EQ(game->Settings().ReadInt(CIniFile::kMusicVolume), 33);

  plat::ClearMessageBoxes();
  ASSERT_NE(game->tutorialScreen, nullptr);
  game->tutorialScreen->lesson = 2;
  game->ApplyTutorialSettings();
  boxes = plat::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("The tutorial's progress could not be saved: " + file.string(), 0), 0u) << boxes[0].text;
  EXPECT_EQ(game->Settings().ReadInt(CIniFile::kActualLearnLevel), 2);
}

}  // namespace
