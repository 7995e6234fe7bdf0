// A headless round through the tutorial, the scenario window and the
// options over the demo park: the player plays the first lesson to its end
// (its pages, then a ride bought and set down with the mouse) and the second
// (the restaurant, from the book's third realm), leaves the
// tutorial, starts the first scenario, and changes and saves the options.
// The game's settings file lies in a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/CIniFile.h"
#include "engine/render/ZOdevuvTexture.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "park/objects/CAttraction.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizOptionsScreen.h"
#include "screens/REraduzizScenarioWindow.h"
#include "screens/REraduzizTutorialScreen.h"
#include "tests/app/PlayerHandFixture.h"

namespace {

using namespace gui_ids;

namespace fs = std::filesystem;
using Tutorial = REraduzizTutorialScreen;
using playerhand::CellCentre;
using playerhand::kHighI;
using playerhand::kMiddleJ;

constexpr int kRight = 1;
constexpr int32_t kStartCash = 30000;
// The book's realm with the restaurant in its first slot, and land for it
// away from the ride.
constexpr int32_t kRestaurantRealm = 3;
constexpr int32_t kRestaurantI = 100;
// The menus, the tutorial's pages and buttons, the scenario window and the
// options page.
constexpr int32_t kNext = REraduzizTutorialScreen::kNext, kCloseLesson = REraduzizTutorialScreen::kClose,
                  kContinue = REraduzizTutorialScreen::kContinue, kExitTutorial = REraduzizTutorialScreen::kExit;
constexpr int32_t kFirstLessonButton = REraduzizTutorialScreen::kLessonButtonIds[0];
constexpr int32_t kMessageClose = REraduzizMessageWindow::kCloseKind0,
                  kMessagePage = REraduzizMessageWindow::kPageKind0;
constexpr int32_t kMusicRight = REraduzizOptionsScreen::kMusicRight,
                  kEffectCheck = REraduzizOptionsScreen::kEffectCheckBox, kVideoUp = REraduzizOptionsScreen::kVideoUp,
                  kBrightnessRight = REraduzizOptionsScreen::kBrightnessRight;

class TutorialPlayThroughTest : public playerhand::PlayerHandFixture {
 protected:
  bool UseDemoPark() const override { return true; }
  void SetUp() override {
    PlayerHandFixture::SetUp();
    game->LoadObjectDescriptors();
    game->LoadStringTable(game->baseDirectory + "\\GuiFiles\\langFile.gui.nl");
    game->CreateGui();
    game->placementPreview = new CAttraction;  // the game frees it
    game->CreateScreens();
    game->InitScenarios();
    game->cash = kStartCash;
    // The player's own files: the settings and what a scenario start reads.
    m_base = fs::temp_directory_path() / ("halvenor_tutorial_" + std::to_string(getpid()));
    fs::create_directories(m_base / "guifiles");
    fs::create_directories(m_base / "Scenes" / "foods");
    fs::create_directories(m_base / "Scenes" / "scenarios");
    fs::copy_file(fs::path(HALVENOR_PARK_DIR) / "Scenes" / "foods" / "Foods_NL.xml",
                  m_base / "Scenes" / "foods" / "Foods_NL.xml");
    std::ofstream(m_base / "guifiles" / "Options.ini")
        << "[SOUND]\nEnableMusic=1\nEnableEffect=1\nMusicVolume=60\nEffectVolume=100\n"
           "[VISUAL]\nVideoLevel=1\nBrightness=100\nResolution=2\n";
    game->baseDirectory = m_base.string().c_str();
    game->optionsScreen->LoadIni();
    game->optionsScreen->ApplyVolumes();
    // The game starts from the menus.
    game->playMode = 0;
  }
  void TearDown() override {
    PlayerHandFixture::TearDown();
    std::error_code ignored;
    fs::remove_all(m_base, ignored);
  }

  CIniFile Settings() const { return CIniFile::Settings(m_base.string().c_str()); }

  fs::path m_base;
};

}  // namespace

TEST_F(TutorialPlayThroughTest, TheFirstTwoLessonsThenAScenarioThenTheOptions) {
  REraduzizTutorialScreen& tutorial = *game->tutorialScreen;
  ASSERT_NE(tutorial.window, nullptr);

  // The tutorial opens on its lesson menu; continue opens lesson 0.
  Press(kTutorialGameButton);
  ASSERT_EQ(game->tutorialMode, 1);
  EXPECT_TRUE(IsShown(kTutorialMenu));
  Press(kContinue);
  EXPECT_FALSE(IsShown(kTutorialMenu));
  EXPECT_TRUE(IsShown(kTutorial));
  EXPECT_EQ(tutorial.lesson, 0);
  Press(kNext);
  Press(kNext);
  EXPECT_EQ(tutorial.page, tutorial.lastPage[0]);
  EXPECT_EQ(tutorial.closeButton->suppressed, 0);
  Press(kCloseLesson);
  EXPECT_FALSE(IsShown(kTutorial));
  EXPECT_TRUE(IsShown(kGameBar));
  EXPECT_EQ(game->modalScreenOpen, 0);

  // The lesson's task: a ride bought in the book and set down.
  Press(kBookButton);
  ASSERT_EQ(game->buildBookOpen, 1);
  Press(REraduzizBuildBook::kBuyButtons);
  ASSERT_EQ(game->placingItem, 1);
  MoveMouseTo(CellCentre(kHighI, kMiddleJ));
  Frame();
  Click(kRight);
  ASSERT_EQ(game->placedObjects.Objects().size(), 1u);
  EXPECT_EQ(tutorial.lessonDone[0], 1);
  EXPECT_EQ(tutorial.lesson, 1);
  EXPECT_EQ(game->messageWindowOpen, 1);
  EXPECT_TRUE(IsShown(kMessagePage));

  // Its message closed, the lesson menu marks the lesson done.
  Press(kMessageClose);
  EXPECT_TRUE(IsShown(kTutorialMenu));
  EXPECT_EQ(game->simulationHalted, 0);
  auto* firstLesson = dynamic_cast<CGuiButton*>(game->FindElement(kFirstLessonButton));
  ASSERT_NE(firstLesson, nullptr);
  EXPECT_EQ(firstLesson->forcedState, kStatePressed);

  // The second lesson: the restaurant, bought from the book at its first
  // level and set down.
  Press(kContinue);
  ASSERT_EQ(tutorial.lesson, 1);
  EXPECT_TRUE(IsShown(kTutorial));
  for (int32_t page = 0; page < tutorial.lastPage[1]; ++page) Press(kNext);
  Press(kCloseLesson);
  Press(kBookButton);
  ASSERT_EQ(game->buildBookOpen, 1);
  Press(REraduzizBuildBook::kTabsA + kRestaurantRealm);
  ASSERT_EQ(game->buildBook->currentRealm, kRestaurantRealm);
  ASSERT_EQ(game->buildBook->GetRealms()[kRestaurantRealm][0].geometryName, "restaurant_de_tarrowby");
  ASSERT_EQ(game->buildBook->GetSlotLook(0), REraduzizBuildBook::SlotLook::kAvailable);
  Press(REraduzizBuildBook::kBuyButtons);
  ASSERT_EQ(game->placingItem, 1);
  MoveMouseTo(CellCentre(kRestaurantI, kMiddleJ));
  Frame();
  Click(kRight);
  ASSERT_EQ(game->placedObjects.Objects().size(), 2u);
  EXPECT_EQ(game->placedObjects.Objects()[1]->id, "restaurant_de_tarrowby");
  EXPECT_EQ(tutorial.lessonDone[1], 1);
  EXPECT_EQ(tutorial.lesson, 2);
  Press(kMessageClose);
  EXPECT_TRUE(IsShown(kTutorialMenu));

  // The first scenario's park is the one the player built.
  ASSERT_NE(game->scenarios, nullptr);
  ASSERT_GE(game->scenarios->Count(), 1);
  const EngineString scene = game->baseDirectory + "\\Scenes\\" + game->scenarios->GetScenarioMapLow(0);
  ASSERT_TRUE(game->WriteSceneFile(scene));

  // Out of the tutorial and into the scenario window.
  Press(kExitTutorial);
  EXPECT_TRUE(IsShown(kMainMenu));
  EXPECT_EQ(game->simulationHalted, 1);
  Press(kNewGameButton);
  EXPECT_TRUE(IsShown(kNewGameMenu));
  Press(kScenarioButton);
  ASSERT_TRUE(IsShown(kScenario));
  std::string slot;
  for (const EngineString& line : game->scenarioWindow->slotTexts[0]->GetLines()) slot += line.Std() + "|";
  EXPECT_EQ(slot.rfind(game->scenarios->GetName(0).Std(), 0), 0u) << slot;

  Press(REraduzizScenarioWindow::kFirstStartButton);
  EXPECT_FALSE(IsShown(kScenario));
  EXPECT_TRUE(IsShown(kGameBar));
  EXPECT_EQ(game->scenarioRunning, 1);
  EXPECT_EQ(game->scenarios->current, 0);
  EXPECT_EQ(game->cash, game->scenarios->GetStartingCost(0));
  EXPECT_EQ(game->tutorialMode, 0);
  EXPECT_EQ(game->simulationHalted, 0);
  // The scenario says its goal; the message closes into the park.
  EXPECT_TRUE(IsShown(kMessagePage));
  Press(kMessageClose);
  EXPECT_EQ(game->modalScreenOpen, 0);
  EXPECT_EQ(game->placedObjects.Objects().size(), 2u) << "the scenario's scene stands";

  // The options: music up, effects off, more detail, brighter; then saved.
  Press(kMenuOptionsButton);
  ASSERT_TRUE(IsShown(kOptions));
  Press(kMusicRight);
  Press(kEffectCheck);
  Press(kVideoUp);
  Press(kBrightnessRight);
  EXPECT_EQ(game->videoLevel, 2);
  EXPECT_EQ(game->farCutEnabled, 0);
  EXPECT_FALSE(game->AreSoundEffectsOn());
  Press(kOptionsDoneButton);
  EXPECT_FALSE(IsShown(kOptions));
  const CIniFile settings = Settings();
  EXPECT_EQ(settings.ReadString(CIniFile::kMusicVolume).Std(), "70");
  EXPECT_EQ(settings.ReadString(CIniFile::kEnableMusic).Std(), "1");
  EXPECT_EQ(settings.ReadString(CIniFile::kEnableEffect).Std(), "0");
  EXPECT_EQ(settings.ReadString(CIniFile::kEffectVolume).Std(), "100");
  EXPECT_EQ(settings.ReadString(CIniFile::kVideoLevel).Std(), "2");
  EXPECT_EQ(settings.ReadString(CIniFile::kBrightness).Std(), "110");
  EXPECT_EQ(settings.ReadString(CIniFile::kEnableShadow).Std(), "1");
  EXPECT_EQ(settings.ReadString(CIniFile::kEnableFarCut).Std(), "0");
  EXPECT_EQ(settings.ReadString(CIniFile::kResolution).Std(), "2") << "the screen size the player chose stays";
}

// The game bar's tutorial button opens the lesson window on the page of the
// lesson that the game has reached since the window last showed, with that
// page's title and picture.
TEST_F(TutorialPlayThroughTest, TheGameBarsTutorialButtonShowsThePageOfTheLessonReached) {
  REraduzizTutorialScreen& tutorial = *game->tutorialScreen;
  ASSERT_NE(tutorial.pictureElement, nullptr);
  Press(kTutorialGameButton);
  Press(kContinue);
  Press(kCloseLesson);
  // The game moves the tutorial on (a lesson's task done elsewhere).
  constexpr int32_t kReached = 3, kPage = 1;
  tutorial.lesson = kReached;
  tutorial.page = kPage;
  Press(kTutorialButton);
  EXPECT_TRUE(IsShown(kTutorialMenu));
  EXPECT_EQ(tutorial.titleText->GetText().Std(), "\n" + game->GetText(Tutorial::TitleText(kReached)).Std());
  const ZOdevuvTexture* picture = tutorial.pictureElement->record->backgroundTexture.get();
  ASSERT_NE(picture, nullptr);
  const std::string name = Tutorial::PictureName(kReached, kPage).Std();
  EXPECT_EQ(picture->GetFileName().substr(picture->GetFileName().size() - name.size()), name);
}
