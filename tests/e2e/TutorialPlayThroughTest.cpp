// The tutorial played from its first lesson to its end with the mouse, in
// this process, on a copy of the demo park: the new player's tutorial game
// opens on the lesson menu; each lesson's pages are read and its task done
// as the pages say (a ride and the restaurant bought from the build book
// and set down, a dish composed in the restaurant's menu, three plants set down,
// a park event solved by the mascot sent to it); each lesson ends with its
// message, whose close leads back to the menu, and keeps the progress. The
// game quits after the second lesson and the tutorial started again goes on
// at the third in the park that was built. A game saved in a lesson and
// loaded after the program starts again lights the lessons done. Headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/InputScript.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/CIniFile.h"
#include "engine/render/ZOdevuvTexture.h"
#include "gui/core/ElementRecord.h"
#include "gui/core/GuiLayer.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizFastFoodScreen.h"
#include "screens/REraduzizFoodFeltetScreen.h"
#include "screens/REraduzizRestaurantScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizTutorialScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"
#include "tests/e2e/ProgramRun.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/placement/ObjectFootprint.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameSession;
using namespace e2e::demo_gui;
using Tutorial = REraduzizTutorialScreen;

// The new game menu's tutorial button, the lesson menu with its buttons, and
// the lesson window with its page buttons.
constexpr int32_t kContinueButton = REraduzizTutorialScreen::kContinue;
constexpr int32_t kNextPageButton = REraduzizTutorialScreen::kNext;
constexpr int32_t kPlayButton = REraduzizTutorialScreen::kClose;
// The game bar.
// The lessons' buildings in the book, by realm and place in it: the bird
// show, the restaurant and a tree of the general buildings (the park's
// trees of the other realms are there already, so the book offers them no
// more).
constexpr int32_t kFirstRealm = 0;
constexpr int32_t kRideEntry = 5;
constexpr int32_t kRestaurantRealm = 3;
constexpr int32_t kRestaurantEntry = 0;
constexpr int32_t kGeneralRealm = 4;
constexpr int32_t kPlantEntry = 3;
constexpr const char* kBirdShow = "ATTR_Zelvaro";
constexpr const char* kLessonRide = kBirdShow;
constexpr const char* kPlant = "fa_05_a";
// The food menu: its restaurant page, the dish kinds, the dishes of the
// kind chosen, and the button that composes a new one.
constexpr int32_t kDishKinds = REraduzizRestaurantScreen::kListId;
constexpr int32_t kNewDishButton = REraduzizFastFoodScreen::kNewId;
// The park event: the status panel's list of open events, the event window
// and its answer that names Fizzleda; her id, her event list page and its
// send button.
constexpr int32_t kMascotAnswer = kFizzledaPortrait;
constexpr const char* kMascotTold = "right-click Fizzleda";
struct Mascot {
  int32_t id, page, send;
};
constexpr Mascot kMascot{2, kFizzledaPage, kFizzledaSend};
// The lessons' closing messages; the park event's two.
constexpr int32_t kDishDoneText = 401006;
constexpr int32_t kJobDoneText = 401010;
constexpr int32_t kJobFollowUpText = 401011;

// The lowest land a building stands on (lower lies under the water).
constexpr float kLowestLand = 1.1f;
// The lesson's event waits for the park's hours of events; the mascot walks
// to the show and does its magic. At the fast speed a park frame is about a
// game minute.
constexpr int kEventFrames = 20000;
constexpr int kSolveFrames = 20000;

using Cell = std::pair<int32_t, int32_t>;

std::string WithoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '_'; });
  return text;
}

class TutorialPlayThrough : public ::testing::Test {
 protected:
  std::unique_ptr<GameSession> Start() { return e2e::StartHeadless(park); }

  static void Click(GameSession& session, std::initializer_list<int32_t> buttons) {
    e2e::ClickButtons(session, buttons);
  }

  static Tutorial& Lessons(GameSession& session) { return *session.game->tutorialScreen; }

  // The tutorial game from the main menu's new game menu.
  static void StartTutorialGame(GameSession& session) {
    ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(session));
    Click(session, {kNewGameButton, kTutorialGameButton});
    ASSERT_EQ(session.game->tutorialMode, 1);
    ASSERT_TRUE(session.Shown(kTutorialMenu));
  }

  // Whether the page is on the screen: shown, and its layer drawn.
  static bool Drawn(GameSession& session, int32_t page) {
    for (const GuiLayer* layer : session.game->GetLayers()) {
      if (layer->id == page) return layer->active && session.Shown(page);
    }
    ADD_FAILURE() << page << " is no page of its own";
    return false;
  }

  // Whether the lesson menu offers its way out: a hidden button is neither
  // drawn nor takes a click.
  static bool ExitOffered(GameSession& session) {
    const CGuiButton* exit = Lessons(session).exitButton;
    return exit && exit->IsVisible() && !exit->suppressed;
  }

  // The menu marks the lessons done and no other, with the pressed look of
  // the lesson buttons' own picture, which shows a tick.
  static void ExpectDoneMarks(GameSession& session, int32_t done) {
    for (int32_t n = 0; n < Tutorial::kLessonCount; ++n) {
      const CGuiButton* button = Lessons(session).lessonButtons[n];
      ASSERT_NE(button, nullptr);
      ASSERT_NE(button->record, nullptr);
      const ZOdevuvTexture* look = button->record->backgroundTexture.get();
      ASSERT_NE(look, nullptr);
      EXPECT_GT(look->GetWidth(), 0) << "the lesson buttons' picture is missing";
      EXPECT_EQ(button->forcedState, n < done ? kStatePressed : kStateNormal) << "lesson " << n;
    }
  }

  // The lesson window's title names the lesson, all of it above the
  // picture: a title that begins with a line break takes its second line.
  static void ExpectTitleAbovePicture(GameSession& session, int32_t lesson) {
    const CGuiStaticText* title = Lessons(session).titleText;
    const CGuiElement* picture = Lessons(session).pictureElement;
    const CGuiStaticText* heading = Lessons(session).menuTitleText;
    ASSERT_TRUE(title && picture && heading);
    const std::string shown = title->GetText().Std();
    EXPECT_NE(shown.find(session.game->GetText(Tutorial::TitleText(lesson)).Std()), std::string::npos) << shown;
    const auto lines = std::count(shown.begin(), shown.end(), '\n') + 1;
    int32_t left = 0, top = 0, right = 0, bottom = 0, pictureTop = 0, lineTop = 0, lineBottom = 0;
    title->GetRect(left, top, right, bottom);
    picture->GetRect(left, pictureTop, right, left);
    heading->GetRect(left, lineTop, right, lineBottom);
    EXPECT_LE(bottom, pictureTop) << "lesson " << lesson;
    EXPECT_GE(bottom - top, lines * (lineBottom - lineTop)) << "lesson " << lesson << ": " << lines << " lines";
  }

  // Continue opens the lesson's pages; they are read to the last, whose
  // button closes the window to play.
  static void ReadLessonPages(GameSession& session, int32_t lesson) {
    Click(session, {kContinueButton});
    ASSERT_FALSE(session.Shown(kTutorialMenu));
    ASSERT_NO_FATAL_FAILURE(ReadLessonPage(session, lesson));
  }
  // The lesson's window, opened from the menu, read to its last page and
  // closed to play.
  static void ReadLessonPage(GameSession& session, int32_t lesson) {
    ASSERT_TRUE(session.Shown(kTutorial));
    ASSERT_EQ(Lessons(session).lesson, lesson);
    ExpectTitleAbovePicture(session, lesson);
    for (int32_t page = 0; page < Lessons(session).lastPage[lesson]; ++page) Click(session, {kNextPageButton});
    Click(session, {kPlayButton});
    ASSERT_FALSE(session.Shown(kTutorial));
    ASSERT_TRUE(session.Shown(kGameBar));
    ASSERT_EQ(session.game->modalScreenOpen, 0);
  }

  // The settings' tutorial level, as a player who has done that many lessons
  // has it.
  void SetLevelReached(int32_t level) {
    CIniFile settings;
    settings.SetPath((fs::path(park.Folder()) / "guifiles" / "Options.ini").string().c_str());
    settings.WriteString(CIniFile::kActualLearnLevel.section, CIniFile::kActualLearnLevel.key,
                         EngineString(std::to_string(level).c_str()));
  }

  // The building of the book's realm and entry in the hand: the realm's
  // tab, the pages turned to the entry, its buy button.
  static void TakeFromBook(GameSession& session, int32_t realm, int32_t entry, const char* item) {
    VAvazadOvurUrovi& game = *session.game;
    Click(session, {kBookButton});
    ASSERT_EQ(game.buildBookOpen, 1);
    if (game.buildBook->currentRealm != realm) Click(session, {REraduzizBuildBook::kTabsA + realm});
    ASSERT_EQ(game.buildBook->currentRealm, realm);
    for (int turns = 0; turns <= entry && entry >= game.buildBook->pageStart[realm] + REraduzizBuildBook::kSlotCount;
         ++turns) {
      Click(session, {REraduzizBuildBook::kNextPage});
    }
    const int32_t slot = entry - game.buildBook->pageStart[realm];
    ASSERT_GE(slot, 0);
    ASSERT_EQ(game.buildBook->GetSlotLook(slot), REraduzizBuildBook::SlotLook::kAvailable) << item;
    Click(session, {REraduzizBuildBook::kBuyButtons + slot});
    ASSERT_EQ(game.placingItem, 1);
    ASSERT_EQ(game.placementPreview->id.Std(), item);
  }

  // Free land above the water, in the open view.
  static bool IsFreeLand(GameSession& session, const Cell& cell) {
    const plat::Vec3 point = session.CellPoint(cell.first, cell.second);
    return session.IsFreeCell(cell.first, cell.second) && point.y >= kLowestLand && session.InOpenView(point);
  }

  // Where the building in the hand goes: the cell nearest the screen's
  // middle whose footprint lies on free land beside a footpath.
  static bool FindSite(GameSession& session, Cell* site) {
    VAvazadOvurUrovi& game = *session.game;
    const CAttraction& item = *game.placementPreview;
    const bool plant = item.state == kObjectKindPlant;
    const VAvazadOvurUrovi::ScreenPoint middle{game.ScreenWidth() / 2, game.ScreenHeight() / 2};
    int64_t best = std::numeric_limits<int64_t>::max();
    for (int32_t j = 0; j < CHeightMapHandlerClass::kCellsPerSide; ++j) {
      for (int32_t i = 0; i < CHeightMapHandlerClass::kCellsPerSide; ++i) {
        const plat::Vec3 at = session.CellPoint(i, j);
        if (!session.InOpenView(at)) continue;
        ObjectFootprint footprint;
        if (!ComputeObjectFootprint(at, item.GetRotation(), plant, item.placeX, item.placeY, &footprint)) continue;
        bool free = true, besidePath = false;
        for (int32_t fi = footprint.FirstI() - 1; fi <= footprint.LastI() + 1 && free; ++fi) {
          for (int32_t fj = footprint.FirstJ() - 1; fj <= footprint.LastJ() + 1 && free; ++fj) {
            const bool inside = fi >= footprint.FirstI() && fi <= footprint.LastI() && fj >= footprint.FirstJ() &&
                                fj <= footprint.LastJ();
            if (inside) free = IsFreeLand(session, {fi, fj});
            if (!inside && session.IsPathCell(fi, fj)) besidePath = true;
          }
        }
        if (!free || !besidePath) continue;
        const VAvazadOvurUrovi::ScreenPoint shown = session.ScreenPointOf(at);
        const int64_t dx = shown.x - middle.x, dy = shown.y - middle.y;
        if (dx * dx + dy * dy >= best) continue;
        best = dx * dx + dy * dy;
        *site = {i, j};
      }
    }
    return best != std::numeric_limits<int64_t>::max();
  }

  // The building in the hand set down with a right click.
  static void SetDown(GameSession& session, const char* item) {
    VAvazadOvurUrovi& game = *session.game;
    const size_t before = game.placedObjects.Objects().size();
    Cell site;
    ASSERT_TRUE(FindSite(session, &site)) << item;
    ASSERT_TRUE(session.RightClickOnCell(site.first, site.second)) << item;
    ASSERT_EQ(game.placedObjects.Objects().size(), before + 1) << item << " at " << site.first << "," << site.second;
    EXPECT_EQ(game.placedObjects.Objects().back()->id.Std(), item);
  }

  // The text of the message window, without its wrapping.
  static std::string Notice(GameSession& session) {
    const auto* box = dynamic_cast<const CGuiTextBox*>(session.game->FindElement(kNoticeText));
    std::string text;
    if (box) {
      for (const EngineString& line : box->GetLines()) text += line.Std();
    }
    return WithoutBlanks(text);
  }
  static std::string Text(GameSession& session, int32_t id) { return WithoutBlanks(session.game->GetText(id).Std()); }

  // The progress the tutorial keeps: the lesson reached in the settings
  // and the park as it stands under that lesson's name.
  void ExpectProgressKept(GameSession& session, int32_t reached) {
    const CIniFile& settings = session.game->Settings();
    EXPECT_EQ(settings.ReadInt(CIniFile::kActualLearnLevelCommand), reached);
    const fs::path saved = fs::path(park.Folder()) / "Scenes" / "Saved" / "tutorial" /
                           ("Tutorial" + std::to_string(reached) + VAvazadOvurUrovi::kSceneExtension);
    EXPECT_TRUE(fs::exists(saved)) << saved;
  }

  // The lesson's task is done: its message shows; its close leads back to
  // the lesson menu, which marks the lesson done.
  void EndLesson(GameSession& session, int32_t lesson, int32_t text) {
    VAvazadOvurUrovi& game = *session.game;
    EXPECT_EQ(Lessons(session).lessonDone[lesson], 1);
    EXPECT_EQ(Lessons(session).lesson, lesson + 1);
    ASSERT_TRUE(session.Shown(kNoticePage)) << "lesson " << lesson;
    EXPECT_EQ(Notice(session), Text(session, text));
    ExpectProgressKept(session, lesson + 1);
    Click(session, {kNoticeCloseButton});
    ASSERT_TRUE(session.Shown(kTutorialMenu)) << "lesson " << lesson;
    EXPECT_EQ(game.modalScreenOpen, 1);
    EXPECT_EQ(game.simulationHalted, 0);
    ExpectDoneMarks(session, lesson + 1);
    EXPECT_TRUE(ExitOffered(session)) << "the menu's way out, with no game bar beside it";
  }

  // A click on the data row of the list (below its header), scrolled into
  // view first.
  static void ClickRow(GameSession& session, int32_t id, int32_t row) { e2e::ClickGridRow(session, id, row); }

  // Plants bought and set down one by one until the plant lesson ends,
  // not before: every third planting raises the park's plant count, and the
  // lesson ends when that count reaches one.
  static void PlantUntilTheLessonEnds(GameSession& session) {
    const int32_t countBefore = session.game->plantCount;
    for (int32_t planted = 1; planted <= VAvazadOvurUrovi::kPlantingsPerPlant; ++planted) {
      ASSERT_NO_FATAL_FAILURE(TakeFromBook(session, kGeneralRealm, kPlantEntry, kPlant));
      ASSERT_NO_FATAL_FAILURE(SetDown(session, kPlant));
      const bool counted = session.game->plantCount > countBefore;
      ASSERT_EQ(Lessons(session).lesson, counted ? Tutorial::kEventLesson : Tutorial::kPlantLesson) << "plant " << planted;
      if (counted) return;
      EXPECT_FALSE(session.Shown(kNoticePage)) << "plant " << planted;
    }
    FAIL() << "the plant lesson did not end";
  }

  void PlayRideAndRestaurantLessons(GameSession& session);
  void PlayDishPlantAndEventLessons(GameSession& session);

  e2e::ParkCopy park;
};

void TutorialPlayThrough::PlayRideAndRestaurantLessons(GameSession& session) {
  VAvazadOvurUrovi& game = *session.game;
  // A new player's tutorial opens at the first lesson, none done, with the
  // way out shown.
  ASSERT_NO_FATAL_FAILURE(StartTutorialGame(session));
  ASSERT_EQ(Lessons(session).lesson, Tutorial::kRideLesson);
  ExpectDoneMarks(session, 0);
  EXPECT_TRUE(ExitOffered(session));

  // The first lesson: a ride that the park lacks, from the book.
  ASSERT_NO_FATAL_FAILURE(ReadLessonPages(session, Tutorial::kRideLesson));
  ASSERT_NO_FATAL_FAILURE(TakeFromBook(session, kFirstRealm, kRideEntry, kLessonRide));
  ASSERT_NO_FATAL_FAILURE(SetDown(session, kLessonRide));
  ASSERT_NO_FATAL_FAILURE(EndLesson(session, Tutorial::kRideLesson, Tutorial::kRideDoneText));

  // The second: the restaurant, in the same park.
  ASSERT_NO_FATAL_FAILURE(ReadLessonPages(session, Tutorial::kRestaurantLesson));
  ASSERT_NO_FATAL_FAILURE(TakeFromBook(session, kRestaurantRealm, kRestaurantEntry, Tutorial::kLessonRestaurant));
  ASSERT_NO_FATAL_FAILURE(SetDown(session, Tutorial::kLessonRestaurant));
  ASSERT_NO_FATAL_FAILURE(EndLesson(session, Tutorial::kRestaurantLesson, Tutorial::kRestaurantDoneText));
  ASSERT_EQ(game.tutorialMode, 1);
}

void TutorialPlayThrough::PlayDishPlantAndEventLessons(GameSession& session) {
  VAvazadOvurUrovi& game = *session.game;
  // The third lesson: a new dish composed for the restaurant.
  ASSERT_NO_FATAL_FAILURE(ReadLessonPages(session, Tutorial::kMenuLesson));
  ASSERT_NO_FATAL_FAILURE(Click(session, {kFoodMenuButton, kRestaurantButton}));
  ASSERT_TRUE(session.Shown(kRestaurant));
  ASSERT_NO_FATAL_FAILURE(ClickRow(session, kDishKinds, 0));
  ASSERT_TRUE(session.Shown(kFastFood));
  ASSERT_NO_FATAL_FAILURE(Click(session, {kNewDishButton}));
  ASSERT_TRUE(session.Shown(kFoodFeltet));
  ASSERT_NO_FATAL_FAILURE(ClickRow(session, REraduzizFoodFeltetScreen::kAvailableListId, 0));
  ASSERT_NO_FATAL_FAILURE(Click(session, {REraduzizFoodFeltetScreen::kOfferId, REraduzizFoodFeltetScreen::kAcceptId}));
  ASSERT_NO_FATAL_FAILURE(EndLesson(session, Tutorial::kMenuLesson, kDishDoneText));

  // The fourth: plants bought and set down one by one, as its text asks for
  // three: every third planting raises the park's plant count, and the
  // lesson ends when that count reaches one, not before.
  ASSERT_NO_FATAL_FAILURE(ReadLessonPages(session, Tutorial::kPlantLesson));
  EXPECT_NE(Text(session, Tutorial::PageText(Tutorial::kPlantLesson, Lessons(session).lastPage[Tutorial::kPlantLesson]))
                .find("three"),
            std::string::npos);
  ASSERT_NO_FATAL_FAILURE(PlantUntilTheLessonEnds(session));
  ASSERT_NO_FATAL_FAILURE(EndLesson(session, Tutorial::kPlantLesson, Tutorial::kPlantDoneText));

  // The fifth: the bird show's event, which comes once the lesson window
  // is closed; the park runs at the fast speed meanwhile.
  ASSERT_NO_FATAL_FAILURE(ReadLessonPages(session, Tutorial::kEventLesson));
  ASSERT_NO_FATAL_FAILURE(Click(session, {kSpeedButton, kFastSpeedButton, kSpeedButton}));
  ASSERT_EQ(game.gameSpeed, kFastSpeed);
  ASSERT_EQ(game.modalScreenOpen, 0) << "the speed window closed";
  const CAttraction* show = game.FindObjectByName(kBirdShow);
  ASSERT_NE(show, nullptr);
  session.frameMs = GameSession::kLongestFrameMs;
  ASSERT_TRUE(session.RunUntil([&] { return session.Shown(REraduzizEventClass::kPopupPage); }, kEventFrames))
      << "no event by " << game.gameHour << ":" << game.gameMinute << "; modal " << int(game.modalScreenOpen)
      << ", allowed " << int(Lessons(session).eventAllowed);
  session.frameMs = GameSession::kFrameMs;
  REraduzizEventClass& events = *game.parkEvents;
  ASSERT_FALSE(events.openEvents.empty());
  ParkEvent& event = *events.openEvents.back();
  ASSERT_EQ(event.owner, show);
  ASSERT_NO_FATAL_FAILURE(Click(session, {REraduzizEventClass::kPopupCloseButton}));

  // The event window says who solves it; the mascot picked in the park is
  // sent from its event list, its cost confirmed.
  const auto openRow = [&] {
    const auto at = std::find(events.openEvents.begin(), events.openEvents.end(), &event);
    return at == events.openEvents.end() ? -1 : int32_t(at - events.openEvents.begin());
  };
  ASSERT_NO_FATAL_FAILURE(ClickRow(session, kEventList, openRow()));
  ASSERT_TRUE(session.Shown(kRepairEvent));
  ASSERT_NO_FATAL_FAILURE(Click(session, {kMascotAnswer}));
  EXPECT_NE(WithoutBlanks(Notice(session)).find(WithoutBlanks(kMascotTold)), std::string::npos) << Notice(session);
  ASSERT_NO_FATAL_FAILURE(Click(session, {kNoticeCloseButton}));
  const REraduzizVisitor* mascot = game.GetAiManager()->FindCharacterById(kMascot.id);
  ASSERT_NE(mascot, nullptr) << "no mascot in the park";
  EXPECT_TRUE(mascot->IsVisible()) << "the mascot does not walk in the lesson's park";
  ASSERT_NO_FATAL_FAILURE(e2e::PickCharacter(session, kMascot.id, kMascot.page));
  ASSERT_NO_FATAL_FAILURE(Click(session, {kMascot.send}));
  ASSERT_TRUE(session.Shown(kNoticePage));
  ASSERT_NO_FATAL_FAILURE(Click(session, {kNoticeCloseButton}));
  ASSERT_EQ(event.assigned, 1) << "points " << game.points << " for " << event.twinkleForSolution;

  // The mascot's magic solves it and ends the lesson: the message asks,
  // its follow-up thanks, and its close leads back to the menu.
  session.frameMs = GameSession::kLongestFrameMs;
  ASSERT_TRUE(session.RunUntil([&] { return Lessons(session).lessonDone[Tutorial::kEventLesson] != 0; }, kSolveFrames))
      << "the event lesson did not end";
  session.frameMs = GameSession::kFrameMs;
  EXPECT_EQ(Lessons(session).lesson, Tutorial::kLessonCount);
  ASSERT_TRUE(session.Shown(kNoticePage));
  EXPECT_EQ(Notice(session), Text(session, kJobDoneText));
  ExpectProgressKept(session, Tutorial::kLessonCount);
  ASSERT_NO_FATAL_FAILURE(Click(session, {kNoticeCloseButton}));
  ASSERT_TRUE(session.Shown(kNoticePage));
  EXPECT_EQ(Notice(session), Text(session, kJobFollowUpText));
  ASSERT_NO_FATAL_FAILURE(Click(session, {kNoticeCloseButton}));
  ASSERT_FALSE(session.Shown(kNoticePage)) << "the follow-up comes once";
  ASSERT_TRUE(session.Shown(kTutorialMenu));
  ExpectDoneMarks(session, Tutorial::kLessonCount);

  // With every lesson done, continue ends the tutorial in the park.
  ASSERT_NO_FATAL_FAILURE(Click(session, {kContinueButton}));
  EXPECT_EQ(game.tutorialMode, 0);
  EXPECT_FALSE(session.Shown(kTutorialMenu));
  EXPECT_TRUE(session.Shown(kGameBar));
  EXPECT_EQ(game.modalScreenOpen, 0);
}

}  // namespace

TEST_F(TutorialPlayThrough, EveryLessonEndsAndItsProgressOutlivesAQuit) {
  {
    std::unique_ptr<GameSession> first = Start();
    ASSERT_TRUE(first->Started());
    ASSERT_NO_FATAL_FAILURE(PlayRideAndRestaurantLessons(*first));
    // The player reads the third lesson's pages, then quits from the
    // pause menu.
    ASSERT_NO_FATAL_FAILURE(ReadLessonPages(*first, Tutorial::kMenuLesson));
    ASSERT_NO_FATAL_FAILURE(Click(*first, {kMenuButton, kPauseButton, kQuitFromPauseButton}));
    ASSERT_TRUE(first->quit);
    EXPECT_EQ(first->exitCode, 0);
  }

  // Started again, the tutorial goes on at the third lesson in the park the
  // player built.
  std::unique_ptr<GameSession> second = Start();
  ASSERT_TRUE(second->Started());
  GameSession& session = *second;
  ASSERT_NO_FATAL_FAILURE(StartTutorialGame(session));
  EXPECT_EQ(Lessons(session).lesson, Tutorial::kMenuLesson);
  ExpectDoneMarks(session, Tutorial::kMenuLesson);
  EXPECT_TRUE(ExitOffered(session));
  EXPECT_NE(session.game->FindObjectByName(kLessonRide), nullptr);
  EXPECT_NE(session.game->FindObjectByName(Tutorial::kLessonRestaurant), nullptr);
  ASSERT_NO_FATAL_FAILURE(PlayDishPlantAndEventLessons(session));
}


// A player who has done every lesson comes back to the tutorial: its lesson
// menu marks all five done and offers its way out, Back, to the main menu.
// A lesson played again and saved in, that game loaded: the menu, from the
// game bar's Tutorial button, still marks all five done, and a later lesson
// plays again from its button; ended, it leaves them all marked and the
// settings at the last lesson, and Continue plays the lesson after it.
TEST_F(TutorialPlayThrough, EveryLessonDoneStaysMarkedAfterALoadAndALessonPlayedAgain) {
  SetLevelReached(Tutorial::kLessonCount);
  std::unique_ptr<GameSession> started = Start();
  ASSERT_TRUE(started->Started());
  GameSession& session = *started;
  VAvazadOvurUrovi& game = *session.game;
  ASSERT_NO_FATAL_FAILURE(StartTutorialGame(session));
  ExpectDoneMarks(session, Tutorial::kLessonCount);
  ASSERT_TRUE(ExitOffered(session)) << "the menu's way out, with no game bar beside it";
  Click(session, {Tutorial::kExit});
  EXPECT_TRUE(Drawn(session, kMainMenu));
  EXPECT_FALSE(Drawn(session, kTutorialMenu));
  EXPECT_FALSE(Drawn(session, kGameBar));
  Click(session, {kNewGameButton, kTutorialGameButton});
  ASSERT_TRUE(session.Shown(kTutorialMenu));

  // The third lesson played again, and the game saved in it.
  Click(session, {Tutorial::kLessonButtonIds[Tutorial::kMenuLesson]});
  ASSERT_NO_FATAL_FAILURE(ReadLessonPage(session, Tutorial::kMenuLesson));
  Click(session, {kMenuButton, kPauseButton, kPauseLoadSaveButton});
  ASSERT_TRUE(session.Shown(kSaveLoadPage));
  const size_t listed = game.savedGames.size();
  Click(session, {kSaveButton});
  ASSERT_EQ(game.savedGames.size(), listed + 1);

  // That game loaded from the same page; the Tutorial button shows the menu.
  ASSERT_LT(listed, std::size(kSavedGameRows));
  Click(session, {kSavedGameRows[listed], kLoadButton});
  ASSERT_FALSE(session.Shown(kSaveLoadPage));
  EXPECT_EQ(Lessons(session).lesson, Tutorial::kMenuLesson);
  Click(session, {kTutorialButton});
  ASSERT_TRUE(session.Shown(kTutorialMenu));
  ExpectDoneMarks(session, Tutorial::kLessonCount);
  EXPECT_TRUE(ExitOffered(session));

  // The fourth lesson played again from its button, to its end.
  Click(session, {Tutorial::kLessonButtonIds[Tutorial::kPlantLesson]});
  ASSERT_NO_FATAL_FAILURE(ReadLessonPage(session, Tutorial::kPlantLesson));
  ASSERT_NO_FATAL_FAILURE(PlantUntilTheLessonEnds(session));
  ASSERT_TRUE(session.Shown(kNoticePage));
  Click(session, {kNoticeCloseButton});
  ASSERT_TRUE(session.Shown(kTutorialMenu));
  ExpectDoneMarks(session, Tutorial::kLessonCount);
  EXPECT_TRUE(ExitOffered(session));
  EXPECT_EQ(game.Settings().ReadInt(CIniFile::kActualLearnLevelCommand), Tutorial::kLessonCount);

  // Continue goes on with the lesson after it.
  Click(session, {kContinueButton});
  ASSERT_TRUE(session.Shown(kTutorial));
  EXPECT_EQ(Lessons(session).lesson, Tutorial::kEventLesson);
  EXPECT_EQ(Lessons(session).page, 0);
}

namespace {

// The lessons' last pages, as the lesson window turns them.
constexpr int32_t kLessonLastPages[Tutorial::kLessonCount] = {2, 2, 3, 2, 2};
// Far more frames than a script's clicks take, loading the lesson's park
// among them.
constexpr int kScriptFrames = 100000;

std::string ScriptClicks(std::initializer_list<int32_t> elements) {
  std::string steps;
  for (int32_t element : elements) steps += "click " + std::to_string(element) + "\n";
  return steps;
}

// The saved games that the player's saves folder holds, by file name.
std::set<std::string> SavedGameFiles(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code missing;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing)) {
    if (entry.path().extension() == VAvazadOvurUrovi::kSceneExtension) names.insert(entry.path().filename().string());
  }
  return names;
}

// The game started afresh after a quit, each start its own: a player who
// has done the lessons before one saves in that lesson and quits; started
// again, the game loads that save, and the lesson menu, from the game bar's
// Tutorial button, lights the lessons done and none after them. The first
// run is the program in a process of its own; the second, the game started
// in this one. Both take the player's clicks from the game's input script.
class TutorialRestart : public TutorialPlayThrough, public ::testing::WithParamInterface<int32_t> {
 protected:
  fs::path SavedGamesFolder() const { return fs::path(park.Folder()) / "Scenes" / "Saved"; }

  // The program run headless in the park's copy with the script's steps,
  // to the player's quit; its output tells a run that did not get there.
  void PlayProgram(const std::string& steps) {
    const fs::path script = fs::path(park.Folder()) / "first_run.txt";
    std::ofstream(script) << steps;
    const e2e::ProgramRun run = e2e::RunIn(
        park.Folder(), e2e::ProgramCommand("HALVENOR_HEADLESS=1", HALVENOR_PATH,
                                           "--headless --skip-intro --frames " + std::to_string(kScriptFrames) +
                                               " --input-script " + e2e::Quoted(script.string())));
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }

  // The script's steps played in the session, a frame each.
  void PlayScript(GameSession& session, const std::string& steps) {
    ASSERT_EQ(session.PlayScript((fs::path(park.Folder()) / "second_run.txt").string(), steps, kScriptFrames), "")
        << "the script did not finish";
  }

  // The clicks that load the saved game of the list's index from the main
  // menu's Load / save page, the list scrolled down to it first.
  static std::string LoadClicks(int32_t index) {
    const int32_t rows = int32_t(kSavedGameRows.size());
    const int32_t first = std::max(index - (rows - 1), 0);
    std::string steps = ScriptClicks({kLoadSaveButton});
    for (int32_t scroll = 0; scroll < first; ++scroll) steps += ScriptClicks({kScrollDownButton});
    return steps + ScriptClicks({kSavedGameRows[size_t(index - first)], kLoadButton});
  }
};

}  // namespace

TEST_P(TutorialRestart, TheLessonsDoneAreLitInTheGameLoadedAfterTheProgramStartsAgain) {
  const int32_t saved = GetParam();
  SetLevelReached(saved);
  const std::set<std::string> before = SavedGameFiles(SavedGamesFolder());

  // The tutorial from the main menu; Continue opens the lesson, whose pages
  // are read and closed; the game is saved in the park (Menu, Menu,
  // Load / save, Save) and the player quits from the pause menu.
  std::string steps = ScriptClicks({kNewGameButton, kTutorialGameButton, kContinueButton});
  for (int32_t page = 0; page < kLessonLastPages[saved]; ++page) steps += ScriptClicks({kNextPageButton});
  steps += ScriptClicks({kPlayButton, kMenuButton, kPauseButton, kPauseLoadSaveButton, kSaveButton, kSaveLoadBackButton,
                         kQuitFromPauseButton});
  ASSERT_NO_FATAL_FAILURE(PlayProgram(steps));
  std::vector<std::string> made;
  std::ranges::set_difference(SavedGameFiles(SavedGamesFolder()), before, std::back_inserter(made));
  ASSERT_EQ(made.size(), 1u) << "the save of the first run";

  // Started again: the save loaded from the main menu, the lesson menu
  // opened from the game bar.
  std::unique_ptr<GameSession> started = Start();
  ASSERT_TRUE(started->Started());
  GameSession& session = *started;
  const std::vector<EngineString>& games = session.game->savedGames;
  const auto listed = std::find_if(games.begin(), games.end(),
                                   [&](const EngineString& path) { return path.Std().ends_with(made.front()); });
  ASSERT_NE(listed, games.end()) << made.front();
  ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(session));
  ASSERT_NO_FATAL_FAILURE(PlayScript(session, LoadClicks(int32_t(listed - games.begin())) +
                                                  ScriptClicks({kTutorialButton}) + "wait " +
                                                  std::to_string(kTutorialMenu) + "\n"));
  EXPECT_EQ(Lessons(session).lesson, saved);
  ExpectDoneMarks(session, saved);
}

// Named after the lesson as the player counts them.
INSTANTIATE_TEST_SUITE_P(SavedIn, TutorialRestart,
                         ::testing::Values(Tutorial::kRestaurantLesson, Tutorial::kMenuLesson),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return "Lesson" + std::to_string(info.param + 1);
                         });
