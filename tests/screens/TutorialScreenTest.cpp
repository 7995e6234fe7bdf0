// The tutorial over the demo GUI: the lesson window's pages and buttons,
// the lesson menu, leaving the tutorial, and the hooks that end each
// lesson and lead back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizTutorialScreen.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using namespace gui_ids;

using screentest::LoadDemoGui;

// Short names for the tutorial screen's button ids, so Send calls read as the button pressed.
constexpr int32_t kPrevious = REraduzizTutorialScreen::kPrevious, kNext = REraduzizTutorialScreen::kNext,
                  kClose = REraduzizTutorialScreen::kClose;
constexpr int32_t kContinue = REraduzizTutorialScreen::kContinue, kExit = REraduzizTutorialScreen::kExit;
// The control of the hide-all's commands.

class TutorialHost : public screentest::FakeHost {
 public:
  using FakeHost::FakeHost;
  // Records the request instead of stopping anything, so tests can check that leaving the tutorial
  // stopped the world and that closing a lesson message restarts it.
  void SetWorldStopped(bool stopped) override { worldStopped = stopped; }
  // Logs each reset's scene flag in call order and always reports success. This lets the
  // lesson-button test check one reset per replay and which scene was asked for.
  bool ResetForLesson(bool tutorialScene) override {
    resets.push_back(tutorialScene);
    return true;
  }

  bool worldStopped = false;
  std::vector<bool> resets;
};

class TutorialScreenTest : public ::testing::Test {
 protected:
  // The demo GUI must be loaded before CreateAll so the screens find their elements. host.screens
  // is set before CreateAll too. Mark then skips whatever CreateAll posted, so PagesPosted sees
  // only what a test causes.
  void SetUp() override {
    LoadDemoGui(kit.Gui());
    host.screens = &screens;
    screens.CreateAll();
    Mark();
  }
  // Clears the host's pointer so it does not outlive the ScreenSet it points at.
  void TearDown() override { host.screens = nullptr; }

  REraduzizTutorialScreen& Tutorial() { return *screens.tutorialScreen; }
  // The command through the screens' part of the handler; true when taken.
  bool Send(int32_t sender) {
    // Builds a click from the sender and offers it first to the exclusive handlers, then to the
    // screens. A command counts as taken when the code that handled it set its sender to -1. A
    // click such as Next can turn the page and still return false, because it keeps its sender.
    GuiCommand command;
    command.sender = sender;
    command.code = kCmdClick;
    if (!screens.OfferExclusive(command)) screens.RouteToScreens(command);
    return command.sender == -1;
  }
  void RunPass() {
    // Runs one pass of the GUI's command queue through the same two steps as Send, then drops the
    // commands marked done. This makes posted page commands take effect, as the later
    // IsShown(kTutorialMenu) check relies on.
    kit.Gui().RunCommandPass([this](GuiCommand* command) {
      if (!screens.OfferExclusive(*command)) screens.RouteToScreens(*command);
    });
    kit.Gui().RemoveDoneCommands();
  }
  // Commands posted from here on count for PagesPosted.
  void Mark() { m_mark = kit.Gui().GetCommandQueue().Size(); }
  // The page commands posted since the mark, as {target, code}, without the
  // hide-all's.
  std::vector<std::pair<int32_t, int32_t>> PagesPosted() {
    std::vector<std::pair<int32_t, int32_t>> pages;
    // Works on a copy of the queue. If a RunPass has removed done commands so the queue is now
    // shorter than the mark, the result is empty, which is why the tests call Mark again after
    // RunPass.
    const std::vector<GuiCommand> queue = kit.Gui().GetCommandQueue().Snapshot();
    for (size_t n = m_mark; n < queue.size(); ++n) {
      if (queue[n].control != kFinanceButton) pages.emplace_back(queue[n].target, queue[n].code);
    }
    return pages;
  }
  // Hidden needs the button to be both suppressed and not interactive, and Shown needs the
  // opposite pair. A null button or a mixed state is neither, so both checks fail on it.
  bool Hidden(CGuiButton* button) { return button && button->suppressed == 1 && button->interactive == 0; }
  bool Shown(CGuiButton* button) { return button && button->suppressed == 0 && button->interactive == 1; }
  bool IsShown(int32_t id) {
    CGuiElement* element = kit.Gui().FindElement(id);
    return element && element->IsVisible();
  }
  // Joins the box's lines with a "|" after each.
  std::string BoxText(CGuiTextBox* box) {
    std::string text;
    for (const EngineString& line : box->GetLines()) text += line.Std() + "|";
    return text;
  }

  size_t m_mark = 0;
  // Kept in this order: host is built from kit's GUI and screens from host, and members are
  // constructed in declaration order, so reordering would hand out references to unbuilt objects.
  guitest::GuiTestKit kit;
  TutorialHost host{kit.Gui()};
  ScreenSet screens{host};
};

}  // namespace

// Continue opens lesson 0 at page 0 with only Next shown. Each Next click turns the page but is
// not taken. Lesson 0's last page is 2, where Next is hidden, Close and Exit are shown, and
// another Next stays put. Three Previous clicks from page 2 stop at page 0.
TEST_F(TutorialScreenTest, ThePagesOfALessonTurnWithTheirButtons) {
  REraduzizTutorialScreen& tutorial = Tutorial();
  ASSERT_NE(tutorial.window, nullptr);
  EXPECT_TRUE(Send(kContinue));
  EXPECT_EQ(tutorial.lesson, 0);
  EXPECT_EQ(tutorial.page, 0);
  EXPECT_TRUE(Hidden(tutorial.previousButton));
  EXPECT_TRUE(Shown(tutorial.nextButton));
  EXPECT_TRUE(Hidden(tutorial.closeButton));
  EXPECT_EQ(BoxText(tutorial.pageText), "Open the build book with the Build button on the game bar.|");

  EXPECT_FALSE(Send(kNext)) << "the next button's click goes on to the dispatcher";
  EXPECT_EQ(tutorial.page, 1);
  EXPECT_TRUE(Shown(tutorial.previousButton));
  EXPECT_FALSE(Send(kNext));
  EXPECT_EQ(tutorial.page, 2);
  EXPECT_TRUE(Hidden(tutorial.nextButton));
  EXPECT_TRUE(Shown(tutorial.closeButton));
  EXPECT_TRUE(Shown(tutorial.exitButton)) << "lesson 0 offers the way out";
  EXPECT_FALSE(Send(kNext));
  EXPECT_EQ(tutorial.page, 2) << "no page after the last";

  EXPECT_TRUE(Send(kPrevious));
  EXPECT_TRUE(Send(kPrevious));
  EXPECT_TRUE(Send(kPrevious));
  EXPECT_EQ(tutorial.page, 0) << "no page before the first";
}

// In these cases the picture name is "tut" plus a two-digit lesson and a two-digit page, so lesson
// 3, page 1 gives tut0301.png. The title id is 400000 plus ten per lesson, and the page text is
// title + 1 + page: lesson 2, page 3 gives 400020 and 400024. WithLineBreaks turns each "XX" into
// a newline.
TEST_F(TutorialScreenTest, TitlesPicturesAndTexts) {
  struct Case {
    int32_t lesson, page;
    const char* picture;
    int32_t title, text;
  };
  const Case cases[] = {{0, 0, "tut0000.png", 400000, 400001},
                        {3, 1, "tut0301.png", 400030, 400032},
                        {2, 3, "tut0203.png", 400020, 400024}};
  for (const Case& c : cases) {
    EXPECT_EQ(REraduzizTutorialScreen::PictureName(c.lesson, c.page).Std(), c.picture);
    EXPECT_EQ(REraduzizTutorialScreen::TitleText(c.lesson), c.title);
    EXPECT_EQ(REraduzizTutorialScreen::PageText(c.lesson, c.page), c.text);
  }
  EXPECT_EQ(REraduzizTutorialScreen::WithLineBreaks("aXXbXXc").Std(), "a\nb\nc");

  REraduzizTutorialScreen& tutorial = Tutorial();
  // Each lesson's window names its own lesson, not the menu over them all.
  const std::string heading = tutorial.menuTitleText->GetText().Std();
  ASSERT_FALSE(heading.empty());
  std::set<std::string> titles;
  // Every lesson title except lesson 1's starts with a newline. With that stripped, each title
  // must differ from the menu heading and from the other lessons' titles; a repeat makes insert
  // return false.
  for (int32_t lesson = 0; lesson < REraduzizTutorialScreen::kLessonCount; ++lesson) {
    tutorial.lesson = lesson;
    tutorial.ShowPage();
    const std::string title = tutorial.titleText->GetText().Std();
    ASSERT_FALSE(title.empty()) << "lesson " << lesson;
    EXPECT_EQ(title.front() == '\n', lesson != 1) << "lesson " << lesson << ": " << title;
    const std::string named = title.substr(title.front() == '\n' ? 1 : 0);
    EXPECT_NE(named, heading) << "lesson " << lesson;
    EXPECT_TRUE(titles.insert(named).second) << "lesson " << lesson << ": " << named;
  }
  // The descriptions break their lines where the text says.
  EXPECT_EQ(BoxText(tutorial.lessonTexts[0]), "Build your first ride.|The visitors come for the rides.|");
  // A lesson the game set past the last shows no page and breaks nothing.
  tutorial.lesson = REraduzizTutorialScreen::kLessonCount;
  tutorial.ShowPage();
  // Past the last lesson, Next is still not taken.
  EXPECT_FALSE(Send(kNext));
}

// Each case marks at most the chosen lesson as done, starts from lesson 1, page 1 outside the
// tutorial, and clicks that lesson's button. The click is always taken. For an undone lesson it
// leaves the button normal and posts no reset and no page command. For a done lesson it presses
// the button, jumps to that lesson's page 0, resets once for its scene, sets tutorial and modal
// mode, closes the menu and shows the lesson window.
TEST_F(TutorialScreenTest, OnlyALessonAlreadyDoneCanBePlayedAgainFromItsButton) {
  REraduzizTutorialScreen& tutorial = Tutorial();
  struct Case {
    int32_t lesson;
    bool done;
    bool tutorialScene;  // the lesson's scene; the first lesson plays on the normal mode's park
  };
  const Case cases[] = {{0, false, false}, {2, false, true}, {4, false, true}, {0, true, false}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lesson);
    std::fill(std::begin(tutorial.lessonDone), std::end(tutorial.lessonDone), uint8_t(0));
    tutorial.lessonDone[c.lesson] = c.done ? 1 : 0;
    tutorial.lesson = 1;
    tutorial.page = 1;
    host.resets.clear();
    host.flags.tutorialMode = 0;
    host.flags.modal = 0;
    Mark();
    EXPECT_TRUE(Send(REraduzizTutorialScreen::kLessonButtonIds[c.lesson]));
    EXPECT_EQ(tutorial.lessonButtons[c.lesson]->forcedState, c.done ? kStatePressed : kStateNormal);
    if (!c.done) {
      EXPECT_EQ(tutorial.lesson, 1);
      EXPECT_TRUE(host.resets.empty());
      EXPECT_TRUE(PagesPosted().empty());
      continue;
    }
    EXPECT_EQ(tutorial.lesson, c.lesson);
    EXPECT_EQ(tutorial.page, 0);
    EXPECT_EQ(host.resets, std::vector<bool>{c.tutorialScene});
    EXPECT_EQ(host.flags.tutorialMode, 1);
    EXPECT_EQ(host.flags.modal, 1);
    const std::vector<std::pair<int32_t, int32_t>> want = {{kTutorialMenu, kCmdClosePage}, {kTutorial, kCmdShowPage}};
    EXPECT_EQ(PagesPosted(), want);
  }
}

TEST_F(TutorialScreenTest, TheMenusWayOnToTheLessonSaysContinueAndTheLessonWindowsCloseSaysClose) {
  REraduzizTutorialScreen& tutorial = Tutorial();
  EXPECT_EQ(tutorial.continueButton->GetCaption().Std(), "Continue");
  EXPECT_EQ(tutorial.closeButton->GetCaption().Std(), "Close");
}

// Continue plays the lesson the game stands at: the next one after the
// lesson last played, also when a lesson done is played again or a game
// saved in one is loaded (the marks show the later lessons done); with the
// last one done it ends the tutorial. The menu keeps its way out.
TEST_F(TutorialScreenTest, ContinuePlaysTheLessonTheGameStandsAtOrEndsTheTutorial) {
  // Each case marks the first c.marks lessons done, sets the current lesson and page 2, opens the
  // menu and presses Continue. The lesson stays as set and restarts at page 0 in modal tutorial
  // mode, with the menu closed and the lesson window shown. {2, 2} stands right after the marks,
  // while {1, 5} and {0, 5} stand before later marked lessons.
  REraduzizTutorialScreen& tutorial = Tutorial();
  struct Case {
    int32_t lesson, marks;
  };
  for (const Case c : {Case{2, 2}, Case{1, 5}, Case{0, 5}}) {
    SCOPED_TRACE(c.lesson);
    std::fill(std::begin(tutorial.lessonDone), std::end(tutorial.lessonDone), uint8_t(0));
    std::fill(tutorial.lessonDone, tutorial.lessonDone + c.marks, uint8_t(1));
    tutorial.lesson = c.lesson;
    tutorial.page = 2;
    host.flags.tutorialMode = 1;
    host.flags.modal = 0;
    tutorial.ShowLessonMenu();
    EXPECT_TRUE(Shown(tutorial.exitButton)) << "the menu's way out";
    Mark();
    EXPECT_TRUE(Send(kContinue));
    EXPECT_EQ(tutorial.lesson, c.lesson);
    EXPECT_EQ(tutorial.page, 0);
    EXPECT_EQ(host.flags.modal, 1);
    EXPECT_EQ(host.flags.tutorialMode, 1);
    EXPECT_TRUE(Shown(tutorial.exitButton)) << "the menu's way out";
    const std::vector<std::pair<int32_t, int32_t>> want = {{kTutorialMenu, kCmdClosePage}, {kTutorial, kCmdShowPage}};
    EXPECT_EQ(PagesPosted(), want);
  }

  // With every lesson marked and the lesson past the last, Continue ends the tutorial. Tutorial
  // mode, modal mode and eventStarted all go to 0, the menu closes, the game bar is opened with a
  // forced open and the status panel is opened.
  std::fill(std::begin(tutorial.lessonDone), std::end(tutorial.lessonDone), uint8_t(1));
  tutorial.lesson = REraduzizTutorialScreen::kLessonCount;
  tutorial.eventStarted = 1;
  Mark();
  EXPECT_TRUE(Send(kContinue));
  EXPECT_EQ(host.flags.tutorialMode, 0);
  EXPECT_EQ(host.flags.modal, 0);
  EXPECT_EQ(tutorial.eventStarted, 0);
  const std::vector<std::pair<int32_t, int32_t>> want = {
      {kTutorialMenu, kCmdClosePage}, {kGameBar, kCmdOpenPageForced}, {kStatusPanel, kCmdOpenPage}};
  EXPECT_EQ(PagesPosted(), want);
}

// Close leaves modal mode, closes the lesson window and reopens the game bar and status panel. The
// first Close leaves eventAllowed at 0. At kEventLesson, Close sets eventAllowed to 1 and clears
// eventStarted.
TEST_F(TutorialScreenTest, ClosingTheLessonWindowPlaysTheLessonAndArmsTheEventLesson) {
  REraduzizTutorialScreen& tutorial = Tutorial();
  host.flags.modal = 1;
  EXPECT_TRUE(Send(kClose));
  EXPECT_EQ(host.flags.modal, 0);
  EXPECT_EQ(tutorial.eventAllowed, 0);
  const std::vector<std::pair<int32_t, int32_t>> want = {
      {kTutorial, kCmdClosePage}, {kGameBar, kCmdOpenPageForced}, {kStatusPanel, kCmdOpenPage}};
  EXPECT_EQ(PagesPosted(), want);

  tutorial.lesson = REraduzizTutorialScreen::kEventLesson;
  tutorial.eventStarted = 1;
  EXPECT_TRUE(Send(kClose));
  EXPECT_EQ(tutorial.eventAllowed, 1);
  EXPECT_EQ(tutorial.eventStarted, 0);
}

// Exit stops the world through the host, leaves modal mode, and closes the status panel, then the
// game bar, before opening the main menu.
TEST_F(TutorialScreenTest, LeavingTheTutorialStopsTheWorldAndOpensTheStartMenu) {
  host.flags.modal = 1;
  EXPECT_TRUE(Send(kExit));
  EXPECT_TRUE(host.worldStopped);
  EXPECT_EQ(host.flags.modal, 0);
  const std::vector<std::pair<int32_t, int32_t>> want = {
      {kStatusPanel, kCmdClosePage}, {kGameBar, kCmdClosePage}, {kMainMenu, kCmdOpenPage}};
  EXPECT_EQ(PagesPosted(), want);
}

// Each case sets tutorial mode at a lesson, with the world stopped and events allowed, then
// reports a placed object by kind, type name and plant count. In this table, lesson 0 ends on a
// kind-0 carousel, lesson 1 on a kind-2 restaurant, and lesson 3 on plant_01 once the count is 1.
// A shop, a swing boat, trash, or plant_01 at lesson 4 ends nothing.
TEST_F(TutorialScreenTest, EachPlacingLessonEndsWithItsMessageAndItsCloseLeadsBackToTheMenu) {
  struct Case {
    int32_t lesson;
    int32_t kind;
    const char* type;
    int32_t plantCount;
    bool ends;
  };
  // The plant lesson ends once the plant count, which every third planting
  // raises, has reached one.
  const Case cases[] = {
      {0, 0, "Attr_Carousel", 0, true},
      {0, 2, "Shop_quessle01", 0, false},
      {0, 1, "Attr_SwingBoat", 0, false},
      {1, 0, "Attr_Carousel", 0, false},
      {1, 2, "restaurant_de_tarrowby", 0, true},
      {3, 4, "plant_01", 0, false},
      {3, 4, "plant_01", 1, true},
      {3, 2, "trash_01", 1, false},
      {2, 0, "Attr_Carousel", 0, false},
      {4, 4, "plant_01", 1, false},
  };
  REraduzizTutorialScreen& tutorial = Tutorial();
  for (const Case& c : cases) {
    std::fill(std::begin(tutorial.lessonDone), std::end(tutorial.lessonDone), uint8_t(0));
    tutorial.lesson = c.lesson;
    host.flags.tutorialMode = 1;
    host.flags.modal = 0;
    host.worldStopped = true;
    tutorial.eventAllowed = 1;
    // An ending marks the lesson done, moves to the next lesson and opens the lesson message.
    // Anything else leaves the marks, the lesson and the message as they were.
    EXPECT_EQ(tutorial.OnObjectPlaced(c.kind, c.type, c.plantCount), c.ends);
    EXPECT_EQ(tutorial.lessonDone[c.lesson], c.ends ? 1 : 0) << c.lesson << " " << c.type;
    EXPECT_EQ(tutorial.lesson, c.ends ? c.lesson + 1 : c.lesson);
    EXPECT_EQ(host.flags.messageOpen, c.ends ? 1 : 0);
    if (!c.ends) continue;
    EXPECT_EQ(tutorial.eventAllowed, 0);
    EXPECT_EQ(host.flags.modal, 1);
    EXPECT_EQ(screens.messageWindow->GetTag(), REraduzizTutorialScreen::kLessonMessageTag);
    // The pass carries out what the ending posted. Mark must come after it, since removing done
    // commands could leave an earlier mark past the queue's end.
    RunPass();
    Mark();
    // Closing the lesson message restarts the world, keeps modal mode and shows the lesson's
    // button as pressed. The commands end with the bar and panel being opened, then closed, and
    // the menu opened, and only those last five are compared.
    EXPECT_TRUE(Send(REraduzizMessageWindow::kCloseKind0));
    EXPECT_FALSE(host.worldStopped);
    EXPECT_EQ(host.flags.modal, 1);
    EXPECT_EQ(tutorial.lessonButtons[c.lesson]->forcedState, kStatePressed);
    std::vector<std::pair<int32_t, int32_t>> pages = PagesPosted();
    const std::vector<std::pair<int32_t, int32_t>> tail = {
        {kGameBar, kCmdOpenPageForced}, {kStatusPanel, kCmdOpenPage}, {kGameBar, kCmdClosePage},
        {kStatusPanel, kCmdClosePage},  {kTutorialMenu, kCmdOpenPage}};
    ASSERT_GE(pages.size(), tail.size());
    const std::vector<std::pair<int32_t, int32_t>> last(pages.end() - long(tail.size()), pages.end());
    EXPECT_EQ(last, tail);
    RunPass();
    EXPECT_TRUE(IsShown(kTutorialMenu));
  }

  // Outside the tutorial nothing ends.
  std::fill(std::begin(tutorial.lessonDone), std::end(tutorial.lessonDone), uint8_t(0));
  tutorial.lesson = 0;
  host.flags.tutorialMode = 0;
  // With tutorialMode at 0, the same carousel that ends lesson 0 above leaves its mark at 0.
  tutorial.OnObjectPlaced(0, "Attr_Carousel", 0);
  EXPECT_EQ(tutorial.lessonDone[0], 0);
}

// A lesson done before and played again ends again, and the marks of the
// lessons done after it stay.
TEST_F(TutorialScreenTest, ALessonPlayedAgainEndsAgainAndKeepsTheLaterMarks) {
  // With all lessons marked, placing a carousel at kRideLesson ends that lesson again and moves on
  // to kRestaurantLesson. Every mark stays set, and after the message closes every lesson button
  // shows pressed.
  REraduzizTutorialScreen& tutorial = Tutorial();
  std::fill(std::begin(tutorial.lessonDone), std::end(tutorial.lessonDone), uint8_t(1));
  tutorial.lesson = REraduzizTutorialScreen::kRideLesson;
  host.flags.tutorialMode = 1;
  EXPECT_TRUE(tutorial.OnObjectPlaced(0, "Attr_Carousel", 0));
  EXPECT_EQ(tutorial.lesson, REraduzizTutorialScreen::kRestaurantLesson);
  EXPECT_TRUE(std::all_of(std::begin(tutorial.lessonDone), std::end(tutorial.lessonDone), [](uint8_t m) { return m; }));
  RunPass();
  EXPECT_TRUE(Send(REraduzizMessageWindow::kCloseKind0));
  for (int32_t n = 0; n < REraduzizTutorialScreen::kLessonCount; ++n) {
    EXPECT_EQ(tutorial.lessonButtons[n]->forcedState, kStatePressed) << n;
  }
}

// A restaurant reported with kind 0 at lesson 0 ends lesson 0 alone. The lesson moves to 1, but
// lesson 1 stays undone and no second message is left waiting.
TEST_F(TutorialScreenTest, OneRestaurantPlacedAtTheRideLessonEndsThatLessonOnly) {
  REraduzizTutorialScreen& tutorial = Tutorial();
  host.flags.tutorialMode = 1;
  tutorial.OnObjectPlaced(0, "restaurant_de_tarrowby", 0);
  EXPECT_EQ(tutorial.lessonDone[0], 1);
  EXPECT_EQ(tutorial.lessonDone[1], 0);
  EXPECT_EQ(tutorial.lesson, 1);
  EXPECT_EQ(screens.messageWindow->GetWaitingCount(), 0u);
}
