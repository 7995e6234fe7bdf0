// The options screen over the demo GUI, with a settings file of its own:
// what it reads (held to the knobs' ranges), what it writes back (the
// screen size as it was), the knobs' geometry, the video levels and the
// gamma.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/CIniFile.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiCheckBox.h"
#include "park/GuiIds.h"
#include "screens/REraduzizOptionsScreen.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using namespace gui_ids;

using screentest::DebugCapture;
using screentest::LoadDemoGui;

// Aliases for the screen's ids, so the cases below stay short.
constexpr int32_t kMusicKnob = REraduzizOptionsScreen::kMusicKnob, kMusicTrack = REraduzizOptionsScreen::kMusicTrack,
                  kMusicCheck = REraduzizOptionsScreen::kMusicCheckBox;
constexpr int32_t kMusicLeft = REraduzizOptionsScreen::kMusicLeft, kMusicRight = REraduzizOptionsScreen::kMusicRight;
constexpr int32_t kEffectKnob = REraduzizOptionsScreen::kEffectKnob,
                  kEffectTrack = REraduzizOptionsScreen::kEffectTrack,
                  kEffectCheck = REraduzizOptionsScreen::kEffectCheckBox;
constexpr int32_t kEffectLeft = REraduzizOptionsScreen::kEffectLeft,
                  kEffectRight = REraduzizOptionsScreen::kEffectRight;
constexpr int32_t kBrightnessKnob = REraduzizOptionsScreen::kBrightnessKnob,
                  kBrightnessTrack = REraduzizOptionsScreen::kBrightnessTrack;
constexpr int32_t kBrightnessLeft = REraduzizOptionsScreen::kBrightnessLeft,
                  kBrightnessRight = REraduzizOptionsScreen::kBrightnessRight;
constexpr int32_t kVideoDown = REraduzizOptionsScreen::kVideoDown, kVideoUp = REraduzizOptionsScreen::kVideoUp,
                  kVideoMarker = REraduzizOptionsScreen::kVideoMarker,
                  kVideoSteps = REraduzizOptionsScreen::kVideoSteps;
// The demo GUI's names of the three levels on the steps, and the most room
// between the marker and the name it points at.
constexpr int32_t kVideoStepNames = 20213;
constexpr int32_t kMarkerGap = 8;

// A host whose base directory is a folder of the test's own, with the
// picture settings it keeps and the gamma ramps it was given.
class OptionsHost : public screentest::FakeHost {
 public:
  OptionsHost(CGuiMainClass& gui, std::filesystem::path folder) : FakeHost(gui), m_folder(std::move(folder)) {}
  // Options.ini is read and written under this folder's guifiles directory.
  EngineString GetBaseDirectory() const override { return m_folder.string().c_str(); }
  // The screen writes its picture settings through this view of values, where the checks read
  // them.
  RenderSettings* GetRenderSettings() override { return &render; }
  // Each ramp is counted and kept. The return value says whether the display accepts it, so a
  // refusing display can be simulated.
  bool SetGammaRamp(const GammaChannel& ramp) override {
    ++rampsSet;
    lastRamp = ramp;
    return gammaSupported;
  }

  RenderSettingValues values;
  // values must stay declared before render: members start in declaration order, and View needs
  // values already built.
  RenderSettings render = values.View();
  bool gammaSupported = true;
  int rampsSet = 0;
  GammaChannel lastRamp{};

 private:
  std::filesystem::path m_folder;
};

class OptionsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name give each test a folder of its own, so no test reads
    // another's settings.
    m_folder = std::filesystem::temp_directory_path() /
               ("halvenor_options_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The settings file lives in guifiles, which must exist before any write.
    std::filesystem::create_directories(m_folder / "guifiles");
    host = std::make_unique<OptionsHost>(kit.Gui(), m_folder);
    LoadDemoGui(kit.Gui());
  }
  void TearDown() override {
    // The screen goes first, before the folder it reads from is removed.
    screen.reset();
    std::filesystem::remove_all(m_folder);
  }

  // The temporary stream closes at the end of the statement, so the file is complete before Open
  // reads it.
  void WriteSettings(const std::string& text) { std::ofstream(m_folder / "guifiles" / "Options.ini") << text; }
  std::string ReadSettings() const {
    std::ifstream in(m_folder / "guifiles" / "Options.ini");
    // Gives the file byte for byte, or an empty string when there is none.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  CIniFile Settings() const { return CIniFile::Settings(m_folder.string().c_str()); }
  // Made as the loading thread makes it, and applied as the window thread
  // applies it at the end of the loading.
  REraduzizOptionsScreen& Open() {
    // Each call makes a new screen, so a loop of cases reads the file afresh every time.
    screen = std::make_unique<REraduzizOptionsScreen>(*host, kit.Gui().FindElement(kOptions));
    screen->ApplySettings();
    return *screen;
  }
  int32_t X(int32_t id) { return kit.Gui().FindElement(id)->record->x; }
  // The command as the chain hands it over; true when the screen took it.
  bool Send(int32_t sender, int32_t code = kCmdClick, int32_t parameter = 0) {
    // Only sender, code and parameter are set; the rest keep their defaults.
    GuiCommand command;
    command.sender = sender;
    command.code = code;
    command.parameter = parameter;
    screen->OnCommand(command);
    return command.sender == -1;
  }

  guitest::GuiTestKit kit;
  std::unique_ptr<OptionsHost> host;
  std::unique_ptr<REraduzizOptionsScreen> screen;
  std::filesystem::path m_folder;
};

}  // namespace

TEST_F(OptionsScreenTest, WithoutASettingsFileBothAreOnAndEveryValueSitsAtTheBottomOfItsKnob) {
  REraduzizOptionsScreen& options = Open();
  EXPECT_EQ(options.musicEnabled, 1);
  EXPECT_EQ(options.effectsEnabled, 1);
  EXPECT_EQ(options.musicValue, 0);
  EXPECT_EQ(options.effectValue, REraduzizOptionsScreen::kEffectMin);
  EXPECT_EQ(options.brightnessValue, REraduzizOptionsScreen::kBrightnessMin);
  // Music value 0 is the quietest volume, -5000.
  EXPECT_EQ(REraduzizOptionsScreen::MusicVolumeFor(options.musicValue), -5000);
  // Level 0: the far cut alone.
  EXPECT_EQ(host->values.videoLevel, 0);
  EXPECT_EQ(host->values.farCut, 1);
  EXPECT_EQ(host->values.features.shadow + host->values.features.reflection + host->values.features.refraction +
                host->values.features.particles + host->values.features.fog + host->values.features.animals +
                host->values.highResolution,
            0);
  EXPECT_TRUE(dynamic_cast<CGuiCheckBox*>(kit.Gui().FindElement(kMusicCheck))->IsChecked());
  // At a range's bottom the knob stands 3 left of its track. Music's bottom is 0; the effect and
  // brightness bottoms are 50.
  EXPECT_EQ(X(kMusicKnob), X(kMusicTrack) - 3);
  EXPECT_EQ(X(kEffectKnob), X(kEffectTrack) - 3);
  EXPECT_EQ(X(kBrightnessKnob), X(kBrightnessTrack) - 3);
}

TEST_F(OptionsScreenTest, OnlyTheTextZeroSwitchesASoundOff) {
  struct Case {
    const char* music;
    const char* effects;
    uint8_t musicOn, effectsOn;
  };
  // Only the exact text "0" switches a sound off. "no", "00", "off" and an empty value all leave
  // it on.
  const Case cases[] = {{"0", "1", 0, 1}, {"no", "0", 1, 0}, {"", "00", 1, 1}, {"1", "off", 1, 1}};
  for (const Case& c : cases) {
    WriteSettings(std::string("[SOUND]\nEnableMusic=") + c.music + "\nEnableEffect=" + c.effects + "\n");
    REraduzizOptionsScreen& options = Open();
    EXPECT_EQ(options.musicEnabled, c.musicOn) << c.music;
    EXPECT_EQ(options.effectsEnabled, c.effectsOn) << c.effects;
    // The effect check box mirrors effectsEnabled.
    EXPECT_EQ(dynamic_cast<CGuiCheckBox*>(kit.Gui().FindElement(kEffectCheck))->IsChecked(), c.effectsOn != 0);
  }
}

TEST_F(OptionsScreenTest, ValuesFromTheFileAreHeldToTheKnobsRanges) {
  struct Case {
    const char* music;
    const char* effect;
    const char* brightness;
    int32_t musicValue, effectValue, brightnessValue;
  };
  // Music is held to 0..150, effect and brightness to 50..200. The largest int becomes 150, -9
  // becomes 50, and the non-number "x" ends at the bottom, 50.
  const Case cases[] = {
      {"-1000", "800", "50", 0, 200, 50},   {"75", "120", "130", 75, 120, 130},
      {"151", "49", "201", 150, 50, 200},   {"2147483647", "-9", "x", 150, 50, 50},
  };
  for (const Case& c : cases) {
    WriteSettings(std::string("[SOUND]\nMusicVolume=") + c.music + "\nEffectVolume=" + c.effect +
                  "\n[VISUAL]\nBrightness=" + c.brightness + "\n");
    REraduzizOptionsScreen& options = Open();
    EXPECT_EQ(options.musicValue, c.musicValue) << c.music;
    EXPECT_EQ(options.effectValue, c.effectValue) << c.effect;
    EXPECT_EQ(options.brightnessValue, c.brightnessValue) << c.brightness;
    // The knobs stand on their tracks.
    EXPECT_EQ(X(kMusicKnob), X(kMusicTrack) + c.musicValue - 3);
    // The knob's x is the track's x plus the value minus the range bottom, minus 3. For effect
    // 120: track + 120 - 50 - 3.
    EXPECT_EQ(X(kEffectKnob), X(kEffectTrack) + c.effectValue - 53);
    EXPECT_EQ(X(kBrightnessKnob), X(kBrightnessTrack) + c.brightnessValue - 53);
  }
}

TEST_F(OptionsScreenTest, SavingWritesEverySettingAndKeepsTheScreenSizeThePlayerChose) {
  WriteSettings(
      "[SOUND]\nEnableMusic=1\nEnableEffect=1\nMusicVolume=40\nEffectVolume=100\n"
      "[VISUAL]\nVideoLevel=1\nBrightness=120\nResolution=2\nEnableHiRes=1\n");
  REraduzizOptionsScreen& options = Open();
  EXPECT_EQ(host->values.highResolution, 1);
  // The check click turns music off, the right button takes 40 to 50, and up takes the level from
  // 1 to 2. At level 2 every feature is on and the far cut is off. Resolution 2 and hi-res come
  // back as the file had them.
  EXPECT_TRUE(Send(kMusicCheck));
  EXPECT_TRUE(Send(kMusicRight));
  EXPECT_TRUE(Send(kVideoUp));
  options.SaveIni();
  const CIniFile file = Settings();
  struct Case {
    IniKey key;
    const char* value;
  };
  const Case cases[] = {
      {CIniFile::kEnableMusic, "0"},       {CIniFile::kEnableEffect, "1"},     {CIniFile::kMusicVolume, "50"},
      {CIniFile::kEffectVolume, "100"},    {CIniFile::kVideoLevel, "2"},       {CIniFile::kBrightness, "120"},
      {CIniFile::kResolution, "2"},        {CIniFile::kEnableHiRes, "1"},      {CIniFile::kEnableShadow, "1"},
      {CIniFile::kEnableReflection, "1"},  {CIniFile::kEnableRefraction, "1"}, {CIniFile::kEnableParticles, "1"},
      {CIniFile::kEnableFog, "1"},         {CIniFile::kEnableAnimals, "1"},    {CIniFile::kEnableFarCut, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(file.ReadString(c.key).Std(), c.value) << c.key.key;

  // What was written reads back as it was saved.
  REraduzizOptionsScreen& again = Open();
  EXPECT_EQ(again.musicEnabled, 0);
  EXPECT_EQ(again.musicValue, 50);
  EXPECT_EQ(again.resolution, 2);
  EXPECT_EQ(host->values.videoLevel, 2);
}

TEST_F(OptionsScreenTest, AFileWithoutAScreenSizeKeepsTheSmallestOneWhenSaved) {
  // Saved with no file, the resolution is written as 0 and the sound section is there.
  Open().SaveIni();
  EXPECT_EQ(Settings().ReadString(CIniFile::kResolution).Std(), "0");
  EXPECT_NE(ReadSettings().find("[SOUND]"), std::string::npos);
}

TEST_F(OptionsScreenTest, KnobValuesFollowTheirGeometry) {
  struct Case {
    int32_t knobX, trackX, rangeMin, value;
  };
  // Value = knob x - track x + 3 + range bottom, and KnobFromValue inverts it. For example, 160 -
  // 100 + 3 + 50 = 113, and 0 - 3 + 3 + 0 = 0.
  const Case cases[] = {{97, 100, 0, 0},   {247, 100, 0, 150},  {97, 100, 50, 50},
                        {247, 100, 50, 200}, {160, 100, 50, 113}, {0, 3, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(REraduzizOptionsScreen::ValueFromKnob(c.knobX, c.trackX, c.rangeMin), c.value);
    EXPECT_EQ(REraduzizOptionsScreen::KnobFromValue(c.value, c.trackX, c.rangeMin), c.knobX);
  }
  struct Mapping {
    int32_t value, musicVolume, effectLevel;
  };
  // Above 100 the music stays at full loudness, which is all it takes.
  const Mapping mappings[] = {{0, -5000, 200}, {50, -2500, 400}, {100, 0, 600}, {150, 0, 800}, {200, 0, 1000}};
  for (const Mapping& m : mappings) {
    EXPECT_EQ(REraduzizOptionsScreen::MusicVolumeFor(m.value), m.musicVolume) << m.value;
    EXPECT_EQ(REraduzizOptionsScreen::EffectLevelFor(m.value), m.effectLevel) << m.value;
  }
}

TEST_F(OptionsScreenTest, TheButtonsStepAKnobByTenAndStopAtTheEndsOfItsTrack) {
  // Values just short of the ends show that a step of 10 is cut at the track's end.
  WriteSettings("[SOUND]\nMusicVolume=145\nEffectVolume=195\n[VISUAL]\nBrightness=55\n");
  REraduzizOptionsScreen& options = Open();
  // 145 + 10 is held to 150, with the knob at 150 - 3 = 147 past the track's x.
  EXPECT_TRUE(Send(kMusicRight));
  EXPECT_EQ(options.musicValue, 150);
  EXPECT_EQ(X(kMusicKnob), X(kMusicTrack) + 147);
  EXPECT_TRUE(Send(kMusicLeft));
  EXPECT_EQ(options.musicValue, 140);
  EXPECT_TRUE(Send(kEffectRight));
  EXPECT_EQ(options.effectValue, 200);
  // Stepping the effect knob leaves its check box as it was.
  EXPECT_TRUE(dynamic_cast<CGuiCheckBox*>(kit.Gui().FindElement(kEffectCheck))->IsChecked());
  EXPECT_TRUE(Send(kBrightnessRight));
  EXPECT_EQ(options.brightnessValue, 65);

  // A dragged knob reports its new x.
  EXPECT_TRUE(Send(kMusicKnob, kCmdDragX, X(kMusicTrack) + 20));
  EXPECT_EQ(options.musicValue, 23);
  EXPECT_TRUE(Send(kEffectKnob, kCmdDragX, X(kEffectTrack) + 20));
  EXPECT_EQ(options.effectValue, 73);
  EXPECT_TRUE(Send(kBrightnessKnob, kCmdDragX, X(kBrightnessTrack) + 147));
  EXPECT_EQ(options.brightnessValue, 200);
  EXPECT_FLOAT_EQ(REraduzizOptionsScreen::GammaFor(2.0f), 0.45f);

  // A click on a knob is no drag, and other controls are not the screen's.
  EXPECT_FALSE(Send(kMusicKnob));
  EXPECT_FALSE(Send(kOptionsDoneButton));
}

// A knob runs the whole length of its track: at either end of its travel it
// stands out of the track by as much.
TEST_F(OptionsScreenTest, EachKnobRunsTheWholeLengthOfItsTrack) {
  // 25 steps of 10 pass every 150-wide range, so each knob surely reaches both ends.
  constexpr int kPressesPastTheEnd = 25;
  struct Slider {
    int32_t knob, track, left, right;
  };
  const Slider sliders[] = {{kMusicKnob, kMusicTrack, kMusicLeft, kMusicRight},
                            {kEffectKnob, kEffectTrack, kEffectLeft, kEffectRight},
                            {kBrightnessKnob, kBrightnessTrack, kBrightnessLeft, kBrightnessRight}};
  Open();
  for (const Slider& s : sliders) {
    const ElementRecord& track = *kit.Gui().FindElement(s.track)->record;
    const ElementRecord& knob = *kit.Gui().FindElement(s.knob)->record;
    for (int n = 0; n < kPressesPastTheEnd; ++n) Send(s.left);
    // At the bottom the knob stands 3 out of the track on the left.
    const int32_t outLeft = track.x - knob.x;
    for (int n = 0; n < kPressesPastTheEnd; ++n) Send(s.right);
    // The overhang on the right at the top must match the left one.
    const int32_t outRight = knob.x + knob.width - (track.x + track.width);
    EXPECT_GE(outLeft, 0) << s.knob;
    EXPECT_EQ(outRight, outLeft) << s.knob;
  }
}

TEST_F(OptionsScreenTest, TheVideoLevelStepsBetweenItsThreeLevelsAndSwitchesTheFeatures) {
  Open();
  const int32_t steps = X(kVideoSteps);
  // Down at level 0 is still taken, though the level stays.
  EXPECT_TRUE(Send(kVideoDown)) << "taken at level 0 without a change";
  EXPECT_EQ(host->values.videoLevel, 0);
  struct Level {
    uint8_t shadow, reflection, refraction, particles, fog, animals, farCut;
  };
  // The features for levels 1 and 2; level 0 leaves only the far cut on.
  const Level levels[] = {{1, 0, 0, 1, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 0}};
  for (int32_t level = 1; level <= 2; ++level) {
    EXPECT_TRUE(Send(kVideoUp));
    const Level& want = levels[level - 1];
    const RenderSettingValues& got = host->values;
    EXPECT_EQ(got.videoLevel, level);
    // The marker moves 74 to the right per level from the steps' x.
    EXPECT_EQ(X(kVideoMarker), steps + 74 * level);
    const RenderFeatures& features = got.features;
    EXPECT_EQ(std::make_tuple(features.shadow, features.reflection, features.refraction, features.particles,
                              features.fog, features.animals, got.farCut),
              std::make_tuple(want.shadow, want.reflection, want.refraction, want.particles, want.fog, want.animals,
                              want.farCut))
        << level;
  }
  EXPECT_TRUE(Send(kVideoUp)) << "taken at level 2 without a change";
  EXPECT_EQ(host->values.videoLevel, 2);
}

// The marker points at the chosen level's name among the three on the steps:
// it stands just before that name, on its line.
TEST_F(OptionsScreenTest, TheVideoLevelMarkerStandsBeforeTheChosenLevelsName) {
  Open();
  // The names are children of the steps with ids kVideoStepNames + level. The marker points at a
  // name when it ends left of it, within kMarkerGap, and lies inside the name's height.
  auto pointsAt = [this](int32_t level) {
    CGuiElement* steps = kit.Gui().FindElement(kVideoSteps);
    const CGuiElement* name = steps ? steps->FindChild(kVideoStepNames + level) : nullptr;
    const CGuiElement* marker = kit.Gui().FindElement(kVideoMarker);
    if (!name || !marker) return false;
    int32_t markerLeft = 0, markerTop = 0, markerRight = 0, markerBottom = 0;
    int32_t nameLeft = 0, nameTop = 0, nameRight = 0, nameBottom = 0;
    marker->GetRect(markerLeft, markerTop, markerRight, markerBottom);
    name->GetRect(nameLeft, nameTop, nameRight, nameBottom);
    return markerRight <= nameLeft && nameLeft - markerRight <= kMarkerGap && markerTop >= nameTop &&
           markerBottom <= nameBottom;
  };
  for (int32_t level = 0; level < REraduzizOptionsScreen::kVideoLevelCount; ++level) {
    if (level > 0) {
      ASSERT_TRUE(Send(kVideoUp));
    }
    for (int32_t other = 0; other < REraduzizOptionsScreen::kVideoLevelCount; ++other) {
      // Exactly one name is pointed at for each level.
      EXPECT_EQ(pointsAt(other), other == level) << "level " << level << ", name " << other;
    }
  }
}

// At each of the three levels the game shows the level's render features,
// also from a file whose feature switches are the other way round (as an
// earlier build's demo file had the water's images and the birds on at the
// middle level, which it showed without them). The options left with
// nothing changed, or with the level stepped away and back, write that
// file back byte for byte; saved with a new level, the file takes the new
// level's features.
TEST_F(OptionsScreenTest, TheLevelsFeaturesShowAndTheFileTakesThemOnlyWithANewLevel) {
  struct Features {
    uint8_t shadow, reflection, refraction, particles, fog, animals, farCut;
  };
  // Features for levels 0, 1 and 2 in the order of the Features fields.
  const Features levels[] = {{0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 1, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 0}};
  const auto flag = [](uint8_t on) { return on ? "1" : "0"; };
  const auto shown = [this] {
    const RenderSettingValues& got = host->values;
    const RenderFeatures& f = got.features;
    return std::make_tuple(f.shadow, f.reflection, f.refraction, f.particles, f.fog, f.animals, got.farCut);
  };
  const auto of = [](const Features& f) {
    return std::make_tuple(f.shadow, f.reflection, f.refraction, f.particles, f.fog, f.animals, f.farCut);
  };
  const auto inFile = [this] {
    const CIniFile file = Settings();
    const auto on = [&file](const IniKey& key) { return uint8_t(file.ReadInt(key)); };
    return std::make_tuple(on(CIniFile::kEnableShadow), on(CIniFile::kEnableReflection),
                           on(CIniFile::kEnableRefraction), on(CIniFile::kEnableParticles), on(CIniFile::kEnableFog),
                           on(CIniFile::kEnableAnimals), on(CIniFile::kEnableFarCut));
  };
  for (int32_t level = 0; level < REraduzizOptionsScreen::kVideoLevelCount; ++level) {
    SCOPED_TRACE(level);
    // Each feature the other way round from the level's.
    const Features& own = levels[level];
    const Features file{uint8_t(!own.shadow),    uint8_t(!own.reflection), uint8_t(!own.refraction),
                        uint8_t(!own.particles), uint8_t(!own.fog),        uint8_t(!own.animals),
                        uint8_t(!own.farCut)};
    // The text has the layout SaveIni writes, so an unchanged save can match it byte for byte.
    const std::string text =
        std::string("[SOUND]\nEnableMusic=1\nEnableEffect=1\nMusicVolume=60\nEffectVolume=120\n\n") +
        "[VISUAL]\nVideoLevel=" + std::to_string(level) +
        "\nBrightness=125\nResolution=1\nEnableHiRes=0\nEnableShadow=" + flag(file.shadow) +
        "\nEnableReflection=" + flag(file.reflection) + "\nEnableRefration=" + flag(file.refraction) +
        "\nEnableParticles=" + flag(file.particles) + "\nEnableFog=" + flag(file.fog) +
        "\nEnableAnimals=" + flag(file.animals) + "\nEnableFarCut=" + flag(file.farCut) + "\n";
    WriteSettings(text);
    REraduzizOptionsScreen& options = Open();
    // What is shown follows the level, not the file's switches.
    EXPECT_EQ(shown(), of(own));
    EXPECT_EQ(X(kVideoMarker), X(kVideoSteps) + 74 * level);
    EXPECT_TRUE(options.SaveIni());
    // An unchanged save keeps the file's own switches, even though they differ from what is shown.
    EXPECT_EQ(ReadSettings(), text);

    // Level 0 steps up to 1; the other levels step down by one.
    const int32_t next = level == 0 ? 1 : level - 1;
    const int32_t away = next > level ? kVideoUp : kVideoDown, back = next > level ? kVideoDown : kVideoUp;
    EXPECT_TRUE(Send(away));
    EXPECT_EQ(shown(), of(levels[next]));
    EXPECT_TRUE(Send(back));
    EXPECT_EQ(shown(), of(own));
    EXPECT_TRUE(options.SaveIni());
    // Stepping away and back counts as no change, so the file stays byte for byte.
    EXPECT_EQ(ReadSettings(), text) << "stepped away and back";

    // A real change of level makes the save write the new level's features.
    EXPECT_TRUE(Send(away));
    EXPECT_TRUE(options.SaveIni());
    EXPECT_EQ(Settings().ReadInt(CIniFile::kVideoLevel), next);
    EXPECT_EQ(inFile(), of(levels[next]));
  }
}

TEST_F(OptionsScreenTest, ALevelOutsideTheThreeLeavesTheFeaturesAsTheFileSetsThem) {
  WriteSettings("[VISUAL]\nVideoLevel=3\nEnableShadow=1\nEnableFog=1\nEnableFarCut=0\n");
  Open();
  EXPECT_EQ(host->values.videoLevel, 3);
  EXPECT_EQ(host->values.features.shadow, 1);
  EXPECT_EQ(host->values.features.fog, 1);
  EXPECT_EQ(host->values.farCut, 0);
  EXPECT_EQ(host->values.features.animals, 0);
  // The marker still moves 74 per level, to 74 × 3 = 222.
  EXPECT_EQ(X(kVideoMarker), X(kVideoSteps) + 222);
}

TEST_F(OptionsScreenTest, GammaIsHeldToItsRangeAndTheRampRisesToFullWhite) {
  struct Case {
    float factor, gamma;
  };
  // Gamma is 2.25 minus the factor, held to 0.45..2.5. For example, 2.0 would give 0.25, held to
  // 0.45, and -1.0 would give 3.25, held to 2.5.
  const Case cases[] = {{0.5f, 1.75f}, {1.0f, 1.25f}, {1.25f, 1.0f}, {2.0f, 0.45f}, {0.0f, 2.25f}, {-1.0f, 2.5f}};
  for (const Case& c : cases) EXPECT_NEAR(REraduzizOptionsScreen::GammaFor(c.factor), c.gamma, 1e-6) << c.factor;

  const GammaChannel linear = REraduzizOptionsScreen::GammaRamp(1.0f);
  // Entry i of the ramp is i / 256 of 65535, rounded: 128 gives 32767.5 + 0.5 = 32768, and the top
  // entry stays just below 65535.
  EXPECT_EQ(linear[0], 0);
  EXPECT_EQ(linear[128], 32768);
  EXPECT_EQ(linear[255], uint16_t(255.0 / 256.0 * 65535.0 + 0.5));
  const GammaChannel dark = REraduzizOptionsScreen::GammaRamp(2.5f);
  // A darker gamma keeps the ramp rising but puts the middle below the linear one.
  for (size_t i = 1; i < dark.size(); ++i) EXPECT_GE(dark[i], dark[i - 1]);
  EXPECT_LT(dark[128], linear[128]);

  // Brightness 100 from the file gives gamma 1.25; a display without a ramp
  // says so and the game goes on.
  WriteSettings("[VISUAL]\nBrightness=100\n");
  // The display refuses the ramp; the capture must show the refusal and the logged gamma, and
  // opening still completes.
  host->gammaSupported = false;
  DebugCapture capture;
  Open();
  EXPECT_EQ(host->lastRamp, REraduzizOptionsScreen::GammaRamp(1.25f));
  EXPECT_TRUE(capture.Contains("NoCaps"));
  EXPECT_TRUE(capture.Contains("GAMMA: 1.2500 = "));
}

TEST_F(OptionsScreenTest, MakingTheScreenReadsTheSettingsButLeavesTheDisplayToTheWindowThread) {
  WriteSettings("[VISUAL]\nBrightness=100\n");
  // Making the screen reads the file but sets no ramp; ApplySettings then sets exactly one.
  screen = std::make_unique<REraduzizOptionsScreen>(*host, kit.Gui().FindElement(kOptions));
  EXPECT_EQ(screen->brightnessValue, 100);
  EXPECT_EQ(host->rampsSet, 0) << "the loading thread set the display's gamma";
  screen->ApplySettings();
  EXPECT_EQ(host->rampsSet, 1);
  EXPECT_EQ(host->lastRamp, REraduzizOptionsScreen::GammaRamp(1.25f));
}

TEST(OptionsScreenWithoutWindowTest, StillReadsTheSettingsAndTakesNoCommand) {
  screentest::ScreenWorld world(false);
  // With no page, the screen has no knobs, yet it still reads the settings, and ApplyVolumes runs
  // without them.
  REraduzizOptionsScreen options(world.host, nullptr);
  EXPECT_EQ(options.musicKnob, nullptr);
  options.ApplyVolumes();
  GuiCommand command;
  command.sender = kVideoUp;
  command.code = kCmdClick;
  options.OnCommand(command);
  EXPECT_EQ(command.sender, -1) << "the click is the screen's even without settings to change";
}
