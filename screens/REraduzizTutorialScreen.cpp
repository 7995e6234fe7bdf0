#include "screens/REraduzizTutorialScreen.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "gui/core/CGuiMainClass.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiCheckBox.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/ScreenBinding.h"
#include "park/GuiIds.h"
#include "screens/ScreenSet.h"

namespace {

using namespace gui_ids;

constexpr const char* kScreen = "REraduzizTutorialScreen";

// The lesson window's controls.
constexpr int32_t kPicture = 10429;
constexpr int32_t kPageTextBox = 10426;
constexpr int32_t kTitle = 10432;
// The lesson menu page and its controls.
constexpr int32_t kMenuTitle = 10449;
constexpr int32_t kLessonTextIds[REraduzizTutorialScreen::kLessonCount] = {10447, 10450, 10452, 10453, 10458};
// The pages the tutorial opens with, and the pause button and start menu
// that the exit names.

constexpr int32_t kCloseCaption = 100153;
// The lesson menu's way on to the next lesson's pages says so: a "Close"
// there reads as a way back to the park.
constexpr int32_t kContinueCaption = 100239;
constexpr int32_t kExitCaption = 100136;
constexpr uint32_t kCaptionStyle = 5;
// Texts: the lesson titles and pages, 10 per lesson; the menu's heading
// and the descriptions. The heading has a text of its own: the first
// lesson's title is the first of the lessons' texts.
constexpr int32_t kMenuHeadingText = 401000;
constexpr int32_t kTitleTextBase = 400000;
constexpr int32_t kPageTextBase = 400001;
constexpr int32_t kTextsPerLesson = 10;
constexpr int32_t kDescriptionTextBase = 401001;
constexpr int32_t kDescriptionsStep = 2;
constexpr int32_t kMessageKind = 0;
constexpr int32_t kSilent = 0;
// A lesson button's look: pressed when the lesson is done.
constexpr int32_t kDoneState = 2;
constexpr int32_t kOpenState = 0;

// Hidden buttons are neither drawn nor take input.
void SetButtonShown(CGuiButton* button, bool shown) {
  if (!button) return;
  button->SetFixedTextColour(!shown);
  button->suppressed = shown ? 0 : 1;
}

void SetGuiElementChecked(CGuiElement* element, bool checked) {
  if (auto* box = dynamic_cast<CGuiCheckBox*>(element)) {
    box->SetChecked(checked);
  } else if (auto* button = dynamic_cast<CGuiButton*>(element)) {
    button->forcedStateOn = 1;
    button->forcedState = checked ? kDoneState : kOpenState;
  }
}

}  // namespace

REraduzizTutorialScreen::REraduzizTutorialScreen(ScreenHost& host, CGuiElement* window)
    : window(window), m_host(host) {
  if (!window) return;
  imageFolder = m_host.GetBaseDirectory() + kImageFolder;
  CGuiMainClass& gui = m_host.Gui();
  pictureElement = screens::BindElement<CGuiElement>(gui, kPicture, kScreen, "element");
  pageText = screens::BindElement<CGuiTextBox>(gui, kPageTextBox, kScreen, "text box");
  titleText = screens::BindElement<CGuiStaticText>(gui, kTitle, kScreen, "static text");
  previousButton = screens::BindElement<CGuiButton>(gui, kPrevious, kScreen, "button");
  nextButton = screens::BindElement<CGuiButton>(gui, kNext, kScreen, "button");
  closeButton = screens::BindElement<CGuiButton>(gui, kClose, kScreen, "button");
  menuTitleText = screens::BindElement<CGuiStaticText>(gui, kMenuTitle, kScreen, "static text");
  for (int32_t n = 0; n < kLessonCount; ++n) {
    lessonTexts[n] = screens::BindElement<CGuiTextBox>(gui, kLessonTextIds[n], kScreen, "text box");
    lessonButtons[n] = screens::BindElement<CGuiButton>(gui, kLessonButtonIds[n], kScreen, "button");
  }
  continueButton = screens::BindElement<CGuiButton>(gui, kContinue, kScreen, "button");
  exitButton = screens::BindElement<CGuiButton>(gui, kExit, kScreen, "button");
  screens::SetButtonCaption(gui, closeButton, kCloseCaption, kCaptionStyle);
  screens::SetButtonCaption(gui, continueButton, kContinueCaption, kCaptionStyle);
  screens::SetButtonCaption(gui, exitButton, kExitCaption, kCaptionStyle);
  if (menuTitleText) {
    menuTitleText->SetText(-1, EngineString(), menuTitleText->GetFormat(), menuTitleText->GetColour());
    menuTitleText->SetText(kMenuHeadingText, EngineString(), menuTitleText->GetFormat(), menuTitleText->GetColour());
  }
  ShowLessonMenu();
  ShowPage();
}

EngineString REraduzizTutorialScreen::PictureName(int32_t lesson, int32_t page) {
  return screens::FormatValue("tut%02d", lesson) + screens::FormatValue("%02d.png", page);
}

int32_t REraduzizTutorialScreen::TitleText(int32_t lesson) { return kTitleTextBase + kTextsPerLesson * lesson; }

int32_t REraduzizTutorialScreen::PageText(int32_t lesson, int32_t page) {
  return kPageTextBase + kTextsPerLesson * lesson + page;
}

EngineString REraduzizTutorialScreen::WithLineBreaks(EngineString text) {
  text.Replace("XX", "\n");
  return text;
}

void REraduzizTutorialScreen::SetTextBox(CGuiTextBox* box, int32_t textId) {
  if (!box) return;
  box->Clear();
  box->SetText(-1, WithLineBreaks(m_host.Gui().GetText(textId)));
}

void REraduzizTutorialScreen::LoadPageImage() {
  if (pictureElement && HasLesson()) pictureElement->SetBackgroundTexture(imageFolder + PictureName(lesson, page));
}

void REraduzizTutorialScreen::ShowPage() {
  if (!HasLesson()) return;
  if (titleText) {
    const EngineString title = m_host.Gui().GetText(TitleText(lesson));
    const EngineString shown = lesson == kRestaurantLesson ? title : EngineString("\n") + title;
    titleText->SetText(-1, EngineString(), titleText->GetFormat(), titleText->GetColour());
    titleText->SetText(-1, shown, titleText->GetFormat(), titleText->GetColour());
  }
  LoadPageImage();
  SetTextBox(pageText, PageText(lesson, page));
  const bool lastOne = page >= lastPage[lesson];
  SetButtonShown(closeButton, lastOne);
  SetButtonShown(nextButton, !lastOne);
  SetButtonShown(previousButton, page > 0);
}

void REraduzizTutorialScreen::ShowLessonMenu() {
  for (int32_t n = 0; n < kLessonCount; ++n) {
    SetTextBox(lessonTexts[n], kDescriptionTextBase + kDescriptionsStep * n);
    SetGuiElementChecked(lessonButtons[n], lessonDone[n] != 0);
  }
  SetButtonShown(continueButton, true);
  // No game bar shows beside the menu: its own way out stays at hand after
  // every lesson.
  SetButtonShown(exitButton, true);
}

void REraduzizTutorialScreen::Post(int32_t sender, int32_t target, int32_t code, int32_t control) {
  m_host.Gui().PostCommand(sender, target, code, control, 0);
}

void REraduzizTutorialScreen::RefreshStatus() {
  if (ScreenSet* set = m_host.GetScreens()) set->RefreshStatusDisplay();
}

void REraduzizTutorialScreen::ShowGamePages() {
  Post(-1, gui_ids::kGameBar, kCmdOpenPageForced, kTutorialGameButton);
  Post(-1, gui_ids::kStatusPanel, kCmdOpenPage, kTutorialGameButton);
}

void REraduzizTutorialScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdClick) return;
  const int32_t sender = command.sender;
  if (sender == kPrevious) {
    if (page > 0) {
      --page;
      ShowPage();
    }
  } else if (sender == kNext) {
    // The dispatcher still sees the click.
    if (HasLesson() && page < lastPage[lesson]) {
      ++page;
      ShowPage();
    }
    return;
  } else if (sender == kClose) {
    CloseLessonWindow();
  } else if (sender == kContinue) {
    ContinueTutorial();
  } else if (sender == kExit) {
    ExitTutorial();
  } else {
    const int32_t* button = std::find(std::begin(kLessonButtonIds), std::end(kLessonButtonIds), sender);
    if (button == std::end(kLessonButtonIds)) return;
    // A lesson done can be played again; the next one is reached by the
    // menu's way on, which opens the first lesson not yet done.
    const int32_t chosen = int32_t(button - std::begin(kLessonButtonIds));
    if (lessonDone[chosen]) PlayLessonAgain(chosen);
  }
  command.sender = -1;
}

void REraduzizTutorialScreen::PlayLessonAgain(int32_t chosen) {
  const int32_t reached = lesson;
  lesson = chosen;
  // A lesson whose scene is missing is not played: the game said so, and
  // the menu stays over the park as it was.
  if (!m_host.ResetForLesson(chosen != kRideLesson)) {
    lesson = reached;
    return;
  }
  m_host.Flags().tutorialMode = 1;
  PlayLesson(chosen);
}

void REraduzizTutorialScreen::PlayLesson(int32_t chosen) {
  lesson = chosen;
  page = 0;
  Post(-1, kTutorialMenu, kCmdClosePage, kTutorialGameButton);
  ShowLessonMenu();
  ShowPage();
  Post(-1, gui_ids::kTutorial, kCmdShowPage, kTutorialGameButton);
  m_host.Flags().modal = 1;
}

void REraduzizTutorialScreen::ContinueTutorial() {
  // The lesson the game stands at: the next after the last one played,
  // also where a lesson done was played again or a game saved in it was
  // loaded, which the marks show done.
  if (HasLesson()) {
    PlayLesson(lesson);
    return;
  }
  m_host.Flags().tutorialMode = 0;
  Post(-1, kTutorialMenu, kCmdClosePage, kTutorialGameButton);
  RefreshStatus();
  ShowGamePages();
  m_host.Flags().modal = 0;
  eventStarted = 0;
  ShowLessonMenu();
  ShowPage();
}

void REraduzizTutorialScreen::CloseLessonWindow() {
  if (lesson == kEventLesson) {
    eventStarted = 0;
    eventAllowed = 1;
  }
  Post(-1, gui_ids::kTutorial, kCmdClosePage, kTutorialGameButton);
  RefreshStatus();
  ShowGamePages();
  m_host.Flags().modal = 0;
}

void REraduzizTutorialScreen::ExitTutorial() {
  Post(kPauseButton, gui_ids::kStatusPanel, kCmdClosePage, kPauseButton);
  Post(kPauseButton, gui_ids::kGameBar, kCmdClosePage, kPauseButton);
  m_host.Flags().modal = 0;
  Post(kPauseButton, kMainMenu, kCmdOpenPage, kPauseButton);
  m_host.SetWorldStopped(true);
  if (g_sound) g_sound->SetVolumeAll(kSilent);
}

void REraduzizTutorialScreen::NextStep() {
  ShowGamePages();
  Post(-1, gui_ids::kGameBar, kCmdClosePage, kTutorialGameButton);
  Post(-1, gui_ids::kStatusPanel, kCmdClosePage, kTutorialGameButton);
  ShowLessonMenu();
  Post(-1, kTutorialMenu, kCmdOpenPage, kTutorialGameButton);
  m_host.Flags().modal = 1;
  m_host.SetWorldStopped(false);
}

bool REraduzizTutorialScreen::IsAtLesson(int32_t wanted) const {
  // A lesson done before, played again, ends again.
  return m_host.Flags().tutorialMode && lesson == wanted;
}

bool REraduzizTutorialScreen::FinishLesson(int32_t finished, int32_t messageText,
                                           REraduzizMessageWindow::Callback callback, void* context) {
  if (!IsAtLesson(finished)) return false;
  lessonDone[finished] = 1;
  ++lesson;
  RefreshStatus();
  eventAllowed = 0;
  m_host.Flags().modal = 1;
  ScreenSet* set = m_host.GetScreens();
  if (set && set->messageWindow) {
    set->messageWindow->SetCallback(std::move(callback), context, 0, 0, 0);
    set->messageWindow->Show(m_host.Gui().GetText(messageText), kMessageKind, nullptr, kLessonMessageTag);
  }
  return true;
}

void REraduzizTutorialScreen::OnLessonMessageClosed(void* context, int32_t, int32_t tag, int32_t, int32_t) {
  if (context && tag == kLessonMessageTag) static_cast<REraduzizTutorialScreen*>(context)->NextStep();
}

bool REraduzizTutorialScreen::OnObjectPlaced(int32_t objectKind, const EngineString& typeId, int32_t plantCount) {
  // One placing ends one lesson at most.
  if (objectKind == kAttractionKind && FinishLesson(kRideLesson, kRideDoneText, &OnLessonMessageClosed, this)) {
    return true;
  }
  if (typeId == kLessonRestaurant &&
      FinishLesson(kRestaurantLesson, kRestaurantDoneText, &OnLessonMessageClosed, this)) {
    return true;
  }
  // The park's plant count grows by one for every third planting: the
  // lesson, whose text says so, ends with the third.
  return objectKind == kPlantKind && plantCount >= kPlantLessonPlantCount &&
         FinishLesson(kPlantLesson, kPlantDoneText, &OnLessonMessageClosed, this);
}

bool REraduzizTutorialScreen::IsWaitingForEventJob() const { return IsAtLesson(kEventLesson) && eventStarted != 0; }

void REraduzizTutorialScreen::FinishEventLesson() {
  lessonDone[kEventLesson] = 1;
  lesson = kEventLesson + 1;
  RefreshStatus();
  eventStarted = 0;
}

void REraduzizTutorialScreen::ResumeLesson(bool eventWaiting) {
  if (!IsAtLesson(kEventLesson)) return;
  eventAllowed = 1;
  eventStarted = eventWaiting ? 1 : 0;
}
