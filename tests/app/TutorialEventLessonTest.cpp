// The tutorial's park-event lesson over the demo park: the lesson's button
// opens the lesson's park with its bird show, and once the player closes the
// lesson window to play, the frames of the game start an event on the show
// that runs to its pop-up. While the lesson window has not allowed it, the
// same frames start none.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CCharacterWorld.h"
#include "characters/REraduzizVisitor.h"
#include "gui/core/GuiCommand.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "platform/os/Clock.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Random.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizTutorialScreen.h"
#include "tests/app/HeadlessGameFixture.h"

namespace {

using namespace gui_ids;
using namespace headlessgame;

// The lesson window's play button and the button of the event lesson.
constexpr int32_t kPlayButton = REraduzizTutorialScreen::kClose;
constexpr int32_t kEventLessonButton = REraduzizTutorialScreen::kLessonButtonIds[4];
// The message texts of a job done and of its follow-up.
constexpr int32_t kJobDoneText = 401010;
constexpr int32_t kJobFollowUpText = 401011;
constexpr const char* kBirdShow = "ATTR_Zelvaro";
// Events come only after eleven; by three the show's event has long had
// its chance. At the fastest speed a tenth of a second is 24 game seconds.
constexpr int32_t kLastHour = 15;
constexpr int kFramesPerGameHour = 150;
constexpr int kMostFrames = 8 * kFramesPerGameHour;

class TutorialEventLessonTest : public headlessgame::StartedParkFixture {
 protected:
  TutorialEventLessonTest() : StartedParkFixture(kWidth, kHeight, kSeed) {}

  REraduzizTutorialScreen& Tutorial() { return *game->tutorialScreen; }

  // The main loop's pass over the commands that the frame and the clicks posted.
  void RunGuiCommands() {
    game->RunQueuedGuiCommands();
    game->RemoveDoneGuiCommands();
  }
  void Click(int32_t button) {
    game->PostCommand(button, -1, kCmdClick, 0, 0);
    RunGuiCommands();
  }

  // The player, with the event lesson done once, picks it again in the
  // lesson menu: its park is loaded and its window opens.
  CAttraction* OpenEventLesson() {
    Tutorial().lessonDone[REraduzizTutorialScreen::kEventLesson] = 1;
    Click(kEventLessonButton);
    EXPECT_EQ(game->tutorialMode, 1);
    EXPECT_EQ(Tutorial().lesson, REraduzizTutorialScreen::kEventLesson);
    EXPECT_EQ(game->modalScreenOpen, 1) << "the lesson window is open";
    CAttraction* show = game->FindObjectByName(kBirdShow);
    EXPECT_NE(show, nullptr) << "the lesson's park has no bird show";
    if (show) {
      EXPECT_EQ(show->hasEvents, 1);
      EXPECT_FALSE(show->events.empty());
    }
    return show;
  }

  bool Shown(int32_t id) {
    const CGuiElement* page = game->FindElement(id);
    return page && page->IsVisible();
  }
  std::string MessageText() {
    const auto* box = dynamic_cast<const CGuiTextBox*>(game->FindElement(REraduzizMessageWindow::kTextKind0));
    if (!box) return "<missing>";
    std::string text;
    for (const EngineString& line : box->GetLines()) text += line.Std();
    return WithoutBlanks(text);
  }
  std::string Text(int32_t id) { return WithoutBlanks(game->GetText(id).Std()); }

  bool PopupShown() {
    const CGuiElement* popup = game->FindElement(REraduzizEventClass::kPopupPage);
    return popup && popup->IsVisible();
  }

  // The main loop's frames and command passes at the fastest speed until an
  // event's pop-up shows or the afternoon is on.
  void PlayUntilPopupOr3pm() {
    game->playMode = 1;
    game->simulationHalted = 0;
    game->gameSpeed = kFastSpeed;
    for (int n = 0; n < kMostFrames && !PopupShown() && game->gameHour < kLastHour; ++n) {
      clock.AdvanceMs(kFrameMs);
      game->UpdateFrame(kFrameSeconds);
      game->Frame(kFrameSeconds);
      RunGuiCommands();
    }
  }

  // The text without the blanks that the box's wrapping takes or keeps.
  static std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
  }
  std::string PopupText() {
    const auto* box = dynamic_cast<const CGuiTextBox*>(game->FindElement(REraduzizEventClass::kPopupText));
    if (!box) return "<missing>";
    std::string text;
    for (const EngineString& line : box->GetLines()) text += line.Std();
    return WithoutBlanks(text);
  }
};

}  // namespace

TEST_F(TutorialEventLessonTest, ThePlayButtonLetsTheBirdShowStartItsEventAndShowItsPopup) {
  CAttraction* show = OpenEventLesson();
  ASSERT_NE(show, nullptr);
  Click(kPlayButton);
  EXPECT_EQ(game->modalScreenOpen, 0);
  EXPECT_EQ(Tutorial().eventAllowed, 1);
  EXPECT_EQ(Tutorial().eventStarted, 0);

  PlayUntilPopupOr3pm();
  ASSERT_TRUE(PopupShown()) << "no event by " << game->gameHour << ":" << game->gameMinute;
  EXPECT_EQ(Tutorial().eventStarted, 1);
  EXPECT_EQ(show->eventRunning, 1);
  ASSERT_NE(show->currentEvent, nullptr);
  ParkEvent& event = *show->currentEvent;
  EXPECT_EQ(event.owner, show);
  EXPECT_TRUE(event.id == ParkEvent::kZelVaroHungry || event.id == ParkEvent::kZelVaroTired) << event.id.Std();
  ASSERT_EQ(game->parkEvents->openEvents.size(), 1u);
  EXPECT_EQ(game->parkEvents->openEvents.front(), &event);
  EXPECT_EQ(PopupText(), WithoutBlanks(event.eventText.Std()));
  // The lesson asks for no second event; the show has the only one.
  for (const CAttraction* object : game->placedObjects.Objects()) {
    if (object != show) {
      EXPECT_EQ(object->eventRunning, 0) << object->id.Std();
    }
  }
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
}

TEST_F(TutorialEventLessonTest, WithoutThePlayButtonTheShowStartsNoEvent) {
  CAttraction* show = OpenEventLesson();
  ASSERT_NE(show, nullptr);
  // The lesson window is out of the way, but its play button was never
  // pressed.
  game->modalScreenOpen = 0;
  EXPECT_EQ(Tutorial().eventAllowed, 0);

  PlayUntilPopupOr3pm();
  EXPECT_GE(game->gameHour, kLastHour) << "the frames played through the hours of events";
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(Tutorial().eventStarted, 0);
  EXPECT_EQ(show->eventRunning, 0);
  EXPECT_TRUE(game->parkEvents->openEvents.empty());
}

// The park's characters end the lesson through the main object: the job of
// the staff sent to the lesson's event marks it done, and its two messages
// lead back to the lesson menu, the follow-up once.
TEST_F(TutorialEventLessonTest, TheJobOnTheLessonsEventEndsTheLessonAndItsMessagesLeadBackToTheMenu) {
  CAttraction* show = OpenEventLesson();
  ASSERT_NE(show, nullptr);
  CCharacterWorld& world = *CCharacterWorld::Get();
  EXPECT_FALSE(world.IsTutorialWaitingForJob()) << "no event has started";
  Click(kPlayButton);
  PlayUntilPopupOr3pm();
  ASSERT_TRUE(PopupShown());
  ASSERT_TRUE(world.IsTutorialWaitingForJob());

  // What a staff member's finished job asks of the world in the lesson.
  world.FinishTutorialJobStep();
  EXPECT_EQ(Tutorial().lessonDone[REraduzizTutorialScreen::kEventLesson], 1);
  EXPECT_EQ(Tutorial().lesson, REraduzizTutorialScreen::kLessonCount);
  EXPECT_EQ(Tutorial().eventStarted, 0);
  EXPECT_FALSE(world.IsTutorialWaitingForJob()) << "the lesson is over";
  int staff = 0;
  world.ShowMessage(kJobDoneText, &REraduzizVisitor::OnTutorialAnswer, &staff);
  RunGuiCommands();
  ASSERT_TRUE(Shown(REraduzizMessageWindow::kPageKind0));
  EXPECT_EQ(MessageText(), Text(kJobDoneText));
  Click(REraduzizMessageWindow::kCloseKind0);
  ASSERT_TRUE(Shown(REraduzizMessageWindow::kPageKind0));
  EXPECT_EQ(MessageText(), Text(kJobFollowUpText));
  EXPECT_EQ(game->modalScreenOpen, 1);
  Click(REraduzizMessageWindow::kCloseKind0);
  RunGuiCommands();  // the pages that the close posted
  EXPECT_FALSE(Shown(REraduzizMessageWindow::kPageKind0)) << "the follow-up came back";
  EXPECT_TRUE(Shown(kTutorialMenu));
  EXPECT_EQ(Tutorial().lessonButtons[REraduzizTutorialScreen::kEventLesson]->forcedState, kStatePressed);
}

// A game saved while the lesson's event waits for its solver loads back
// into the park, not into the lesson menu: the event is listed at once, the
// show is still stopped by it, and the job on it still ends the lesson.
TEST_F(TutorialEventLessonTest, ASaveWithTheLessonsEventOpenLoadsBackIntoTheLessonWithTheEventListed) {
  CAttraction* show = OpenEventLesson();
  ASSERT_NE(show, nullptr);
  Click(kPlayButton);
  PlayUntilPopupOr3pm();
  ASSERT_TRUE(PopupShown());
  Click(REraduzizEventClass::kPopupCloseButton);
  ASSERT_EQ(game->parkEvents->openEvents.size(), 1u);
  const EngineString eventId = game->parkEvents->openEvents.front()->id;

  std::string folder = (std::filesystem::temp_directory_path() / "halvenor-lesson-save-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const EngineString saved = (folder + "/lesson.pys").c_str();
  ASSERT_TRUE(game->WriteSavedGame(saved, false));
  // Another park meanwhile, without the event.
  game->parkEvents->ResetAll();
  game->savedGames = {saved};
  game->saveListFirstRow = 0;
  game->saveListSelectedRow = 0;
  Click(kLoadButton);
  RunGuiCommands();
  std::filesystem::remove_all(folder);

  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  EXPECT_EQ(game->tutorialMode, 1);
  EXPECT_EQ(Tutorial().lesson, REraduzizTutorialScreen::kEventLesson);
  EXPECT_FALSE(Shown(kTutorialMenu)) << "the lesson menu after the load";
  EXPECT_TRUE(Shown(kStatusPanel));
  EXPECT_EQ(game->modalScreenOpen, 0);
  CAttraction* loadedShow = game->FindObjectByName(kBirdShow);
  ASSERT_NE(loadedShow, nullptr);
  ASSERT_EQ(game->parkEvents->openEvents.size(), 1u) << "the event waits in the list at once";
  ParkEvent& event = *game->parkEvents->openEvents.front();
  EXPECT_EQ(event.id, eventId);
  EXPECT_EQ(event.owner, loadedShow);
  EXPECT_EQ(loadedShow->eventRunning, 1);
  EXPECT_EQ(loadedShow->currentEvent, &event);
  const auto* list = dynamic_cast<const CGuiGrid*>(game->FindElement(kEventList));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetTotalRows(), 1);
  EXPECT_TRUE(CCharacterWorld::Get()->IsTutorialWaitingForJob()) << "the job on it ends the lesson";
}

