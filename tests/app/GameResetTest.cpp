// What a new game, a lesson and a loaded game leave of the park before
// them, headless over the demo park's GUI: no hired character stays without
// its record, no total that no saved game keeps goes on from the last park,
// and a lesson's characters keep the manager's figures they were saved with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/ManagerRunState.h"
#include "characters/REraduzizVisitor.h"
#include "park/GuiIds.h"
#include "platform/os/MessageBox.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizTutorialScreen.h"
#include "tests/app/PlayerHandFixture.h"

namespace {

using namespace gui_ids;

namespace fs = std::filesystem;

constexpr int32_t kHireCleaner = REraduzizStaffScreen::kPlusIds[0];
constexpr int32_t kCleanerId = 1000;
constexpr int32_t kAdultVisitor = 1;

class GameResetTest : public playerhand::DemoGuiFixture {
 protected:
  void SetUp() override {
    DemoGuiFixture::SetUp();
    game->aiManager = new CPorvikAiClass;  // the game deletes it
    // The player's files lie in the scratch folder: the saved games and
    // what a new game reads.
    game->baseDirectory = Folder().string().c_str();
    fs::create_directories(Folder() / "Scenes" / "Saved" / "tutorial");
    fs::create_directories(Folder() / "Scenes" / "foods");
    fs::copy_file(fs::path(HALVENOR_PARK_DIR) / "Scenes" / "foods" / "Foods_NL.xml",
                  Folder() / "Scenes" / "foods" / "Foods_NL.xml");
    game->playMode = 1;
    game->cash = VAvazadOvurUrovi::kNewGameCash;  // enough to hire
  }

  CPorvikAiClass& Manager() { return *game->GetAiManager(); }
  // The running park saved as the player's copy of the lesson's scene.
  static EngineString LessonScenePath(VAvazadOvurUrovi& game, int32_t lesson) {
    return game.baseDirectory + VAvazadOvurUrovi::kTutorialProgressFolder + "Tutorial" +
           EngineString(std::to_string(lesson).c_str()) + VAvazadOvurUrovi::kSceneExtension;
  }
  void HireCleaner() { Press({kManagementButton, kHireCleaner, REraduzizStaffScreen::kCommitId}); }
  static std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

struct Reset {
  const char* name;
  std::function<void(VAvazadOvurUrovi&)> run;
};

const Reset kNewParks[] = {
    {"the game lists' reset", [](VAvazadOvurUrovi& game) { game.ResetGameLists(); }},
    {"a new game", [](VAvazadOvurUrovi& game) { game.StartNewGame(false); }},
    {"a new game from the menu", [](VAvazadOvurUrovi& game) { game.BeginGame(false); }},
};

TEST_F(GameResetTest, HiredStaffLeaveTheParkWithTheirRecords) {
  for (const Reset& reset : kNewParks) {
    SCOPED_TRACE(reset.name);
    HireCleaner();
    ASSERT_EQ(game->placedCharacters.size(), 1u);
    ASSERT_NE(Manager().FindCharacterById(kCleanerId), nullptr);
    reset.run(*game);
    EXPECT_TRUE(game->placedCharacters.empty());
    EXPECT_EQ(Manager().FindCharacterById(kCleanerId), nullptr) << "a cleaner without its record";
  }
}

TEST_F(GameResetTest, TheSalesTotalsAndPlantCountsStartAtZeroInANewOrALoadedPark) {
  const EngineString saved = game->baseDirectory + "\\saved.pys";
  ASSERT_TRUE(game->WriteSavedGame(saved, false));
  const Reset resets[] = {
      kNewParks[1],
      kNewParks[2],
      {"a loaded game", [&](VAvazadOvurUrovi& game) { EXPECT_TRUE(game.LoadSavedGame(saved, false)); }},
  };
  for (const Reset& reset : resets) {
    SCOPED_TRACE(reset.name);
    game->salesTotals = {5, 6, 7};
    game->plantCount = game->greeneryPercent = 4;
    game->plantingCounter = 1;
    reset.run(*game);
    EXPECT_EQ(game->salesTotals.snacks, 0);
    EXPECT_EQ(game->salesTotals.meals, 0);
    EXPECT_EQ(game->salesTotals.sweets, 0);
    EXPECT_EQ(game->plantCount, 0);
    EXPECT_EQ(game->plantingCounter, 0);
    EXPECT_EQ(game->greeneryPercent, 0);
  }
}

// A scenario that offered every level leaves the build book at its highest;
// whatever park starts next begins again at the first.
TEST_F(GameResetTest, EveryNewParkStartsTheBuildBookAtItsFirstLevel) {
  const Reset resets[] = {
      kNewParks[1],
      kNewParks[2],
      {"a lesson from its button",
       [](VAvazadOvurUrovi& game) {
         ASSERT_TRUE(game.WriteSavedGame(LessonScenePath(game, game.tutorialScreen->lesson), false));
         EXPECT_TRUE(game.StartNewGame(true));
       }},
      {"a tutorial game from the menu", [](VAvazadOvurUrovi& game) { game.BeginGame(true); }},
  };
  ASSERT_NE(game->buildBook, nullptr);
  for (const Reset& reset : resets) {
    SCOPED_TRACE(reset.name);
    game->buildBook->highestLevel = REraduzizBuildBook::kHighestBuildLevel;
    reset.run(*game);
    EXPECT_EQ(game->buildBook->highestLevel, REraduzizBuildBook::kFirstBuildLevel);
  }
}

// A lesson is saved with a visitor in its park: the lesson starts with the
// visitor, its count and the next free id, and only the ratings, bookings
// and capacity of a new game.
TEST_F(GameResetTest, ALessonKeepsItsVisitorsIdsAndCount) {
  constexpr int32_t kLesson = 2;
  constexpr int32_t kVisitorId = CPorvikAiClass::kFirstVisitorId + 7;
  ASSERT_NE(Manager().CreateVisitor(kVisitorId, kAdultVisitor, {}), nullptr);
  Manager().AddLiveId(kVisitorId);
  ManagerRunState lesson = Manager().GetRunState();
  lesson.nextId = kVisitorId + 1;
  lesson.visitorCount = 1;
  lesson.greenBand = lesson.cleanBand = 60;
  lesson.capacity = 40;
  Manager().SetRunState(lesson);
  ASSERT_TRUE(game->WriteSavedGame(LessonScenePath(*game, kLesson), false));

  // Another park runs when the lesson starts.
  Manager().SetRunState({});
  game->tutorialScreen->lesson = kLesson;
  game->StartNewGame(true);
  ASSERT_NE(Manager().FindCharacterById(kVisitorId), nullptr);
  const ManagerRunState started = Manager().GetRunState();
  EXPECT_EQ(started.nextId, kVisitorId + 1) << "a new visitor would take an id the lesson's visitors hold";
  EXPECT_EQ(started.visitorCount, 1);
  EXPECT_EQ(started.greenBand, 0);
  EXPECT_EQ(started.cleanBand, 0);
  EXPECT_EQ(started.capacity, VAvazadOvurUrovi::kNewGameCapacity);
  EXPECT_EQ(started.nextHourToBook, game->gameHour);
}

}  // namespace

namespace {

// A dear ticket of the last park keeps the visitors of the next one away:
// every new park starts at a new game's ticket price.
TEST_F(GameResetTest, EveryNewParkStartsAtANewGamesTicketPrice) {
  constexpr int32_t kDearTicket = 193;
  for (const Reset& reset : kNewParks) {
    SCOPED_TRACE(reset.name);
    game->entrancePrice = kDearTicket;
    reset.run(*game);
    EXPECT_EQ(game->entrancePrice, VAvazadOvurUrovi::kEntrancePriceStart);
  }
}

// A game whose scene is missing, cut short or filled with junk starts
// nothing, whether a lesson from the tutorial screen, a tutorial game or a
// free game from the menu: the player is told which file and what is wrong
// with it, and the running park goes on as it was, to its last byte, with
// its hired cleaner and its build level.
TEST_F(GameResetTest, AGameWhoseSceneDoesNotReadLeavesTheRunningParkAsItWas) {
  enum class Fault { Missing, Cut, Junk };
  struct Case {
    const char* what;
    std::function<void(VAvazadOvurUrovi&)> start;
    std::string file;  // the file broken, below the scratch folder
    Fault fault;
  };
  fs::create_directories(Folder() / "guifiles");
  game->Settings().WriteString("TUTORIAL", "ActualLearnLevel", "3");
  game->tutorialScreen->lesson = 3;
  game->advancedModeScene = (Folder() / "Scenes" / "Free.pys").c_str();
  const std::string lesson = "Scenes/Saved/tutorial/Tutorial3";
  const auto lessonStart = [](VAvazadOvurUrovi& game) { EXPECT_FALSE(game.StartNewGame(true)); };
  const auto tutorialGame = [](VAvazadOvurUrovi& game) { game.BeginGame(true); };
  const auto freeGame = [](VAvazadOvurUrovi& game) { game.BeginGame(false); };
  const Case cases[] = {
      {"a lesson whose scene is missing", lessonStart, lesson + ".pys", Fault::Missing},
      {"a lesson whose scene is cut short", lessonStart, lesson + ".pys", Fault::Cut},
      {"a lesson whose park file is junk", lessonStart, lesson + ".pfs", Fault::Junk},
      {"a tutorial game whose run state is cut short", tutorialGame, lesson + ".pai", Fault::Cut},
      {"a free game whose scene is junk", freeGame, "Scenes/Free.pys", Fault::Junk},
      {"a free game whose scene is cut short", freeGame, "Scenes/Free.pys", Fault::Cut},
  };
  HireCleaner();
  game->cash = 12345;
  game->buildBook->highestLevel = REraduzizBuildBook::kHighestBuildLevel;
  const EngineString before = (Folder() / "before.pys").c_str();
  ASSERT_TRUE(game->WriteSavedGame(before, false));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Whole scenes first: the running park saved as each.
    ASSERT_TRUE(game->WriteSavedGame(LessonScenePath(*game, 3), false));
    ASSERT_TRUE(game->WriteSavedGame(game->advancedModeScene, false));
    const fs::path broken = Folder() / c.file;
    std::string bytes = ReadFileBytes(broken);
    if (c.fault == Fault::Missing) {
      fs::remove(broken);
    } else {
      if (c.fault == Fault::Cut) bytes.resize(bytes.size() / 2);
      if (c.fault == Fault::Junk) std::fill(bytes.begin(), bytes.end(), '\xa5');
      std::ofstream(broken, std::ios::binary | std::ios::trunc) << bytes;
    }
    plat::ClearMessageBoxes();
    c.start(*game);
    const auto boxes = plat::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("could not be started"), std::string::npos) << boxes[0].text;
    // A lesson without the player's copy falls back on the shipped scene.
    const fs::path named = c.fault == Fault::Missing ? Folder() / "Scenes" / "tutorial" / broken.filename() : broken;
    EXPECT_NE(boxes[0].text.find(named.string()), std::string::npos) << boxes[0].text;
    EXPECT_EQ(game->playMode, 1);
    EXPECT_EQ(game->cash, 12345);
    EXPECT_NE(Manager().FindCharacterById(kCleanerId), nullptr);
    EXPECT_EQ(game->buildBook->highestLevel, REraduzizBuildBook::kHighestBuildLevel);
    const EngineString after = (Folder() / "after.pys").c_str();
    ASSERT_TRUE(game->WriteSavedGame(after, false));
    for (const char* extension : {".pys", ".pfs", ".pai"}) {
      EXPECT_TRUE(ReadFileBytes(VAvazadOvurUrovi::CompanionPath(after, extension).Std()) ==
                  ReadFileBytes(VAvazadOvurUrovi::CompanionPath(before, extension).Std()))
          << extension << " differs";
    }
  }
}

// The tutorial game starts at the lesson of the settings; the screen never
// gets a lesson outside its five, and after the last the tutorial is over.
TEST_F(GameResetTest, ATutorialGameStartsAtTheLessonOfTheSettings) {
  fs::create_directories(Folder() / "guifiles");
  // The lessons the settings name: the running park saved as their scenes,
  // each with its lesson, the tutorial running until the last.
  REraduzizTutorialScreen& screen = *game->tutorialScreen;
  for (int32_t lesson : {3, 5}) {
    screen.lesson = lesson;
    game->tutorialMode = lesson < REraduzizTutorialScreen::kLessonCount ? 1 : 0;
    ASSERT_TRUE(game->WriteSavedGame(LessonScenePath(*game, lesson), false));
  }
  struct Case {
    const char* level;  // null: the settings do not hold it
    int32_t steps;
    int32_t marks;
    uint8_t tutorialRuns;
  };
  for (const Case& c : {Case{nullptr, 0, 0, 1}, Case{"3", 3, 3, 1}, Case{"9", 5, 5, 0}}) {
    SCOPED_TRACE(c.level ? c.level : "none");
    if (c.level) game->Settings().WriteString("TUTORIAL", "ActualLearnLevel", c.level);
    game->playMode = 0;
    game->BeginGame(true);
    EXPECT_EQ(screen.lesson, c.steps);
    EXPECT_EQ(std::count(std::begin(screen.lessonDone), std::end(screen.lessonDone), 1), c.marks);
    EXPECT_EQ(game->tutorialMode, c.tutorialRuns);
    EXPECT_EQ(game->playMode, 1);
  }
}

// A lesson whose scene is missing starts nothing: the running park keeps
// its cash, objects' records, characters and build level.
TEST_F(GameResetTest, ALessonWithoutItsSceneLeavesTheRunningParkAsItWas) {
  HireCleaner();
  game->cash = 12345;
  game->buildBook->highestLevel = REraduzizBuildBook::kHighestBuildLevel;
  game->tutorialScreen->lesson = 3;
  ASSERT_FALSE(fs::exists(Folder() / "Scenes" / "Saved" / "tutorial" / "Tutorial3.pys"));
  EXPECT_FALSE(game->StartNewGame(true));
  EXPECT_EQ(game->cash, 12345);
  EXPECT_EQ(game->placedCharacters.size(), 1u);
  EXPECT_NE(Manager().FindCharacterById(kCleanerId), nullptr);
  EXPECT_EQ(game->buildBook->highestLevel, REraduzizBuildBook::kHighestBuildLevel);
}

}  // namespace
