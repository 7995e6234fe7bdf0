/*
 * Runs the repair event window: it shows an open park event's text, lets the player send staff
 * from list pages or name the group that solves the event, and closes the event pop-up.
 * chosenEvent, an index into the event class's open list, is set by SelectEvent and read by Answer
 * and SendStaffToEvent. pickedCharacter stands in for the three picked-character ids in
 * FindCharacter. Pages with confirm ask through the message window first and come back through
 * OnConfirmAnswer to DispatchStaff; the other pages dispatch at once.
 */
#include "screens/REraduzizRepairEventScreen.h"

#include <algorithm>
#include <limits>

#include "characters/REraduzizVisitor.h"
#include "gui/core/CGuiMainClass.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "park/events/EventRules.h"
#include "park/events/IParkEventHost.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizObjectWindow.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenSet.h"

namespace {

using namespace gui_ids;

constexpr const char* kScreen = "REraduzizRepairEventScreen";
constexpr const char* kFrameImage = "\\images\\GuiImages\\staff_keret_bohocok.png";
constexpr int32_t kNoSender = -1;
constexpr int32_t kLiteralText = -1;
constexpr int32_t kMessageKind = 0;
// The tag of a dispatch confirmation, and of an answer that expects none.
constexpr int32_t kConfirmTag = 1;
constexpr int32_t kAnswerTag = -1;
constexpr int32_t kConfirmYes = 0;
constexpr int32_t kConfirmCannotPay = 1;

// Captions of the pages' buttons.
constexpr int32_t kSendCaption = 100232;
constexpr int32_t kCloseCaption = 100233;
constexpr uint32_t kPageButtonFormat = 5;

// Texts of the messages.
constexpr int32_t kStaffText = 300000;
constexpr int32_t kWrongGroupText = 300001;
constexpr int32_t kConfirmText = 300002;
constexpr int32_t kCannotPayText = 300003;

}  // namespace

// A page's element, its list grid, and its send and close buttons. characterId is passed to
// DispatchStaff, and confirm picks ConfirmDispatch over DispatchFromList.
struct REraduzizRepairEventScreen::ListPage {
  int32_t page, list, send, close;
  int32_t characterId;
  bool confirm;
};

// A portrait or name button, the test its group applies to an event's solution, and the text added
// to the staff text when the test accepts.
struct REraduzizRepairEventScreen::AnswerButton {
  int32_t button;
  bool (*accepts)(const EngineString& solution);
  int32_t answerText;
};

namespace {

using ListPage = REraduzizRepairEventScreen::ListPage;
using AnswerButton = REraduzizRepairEventScreen::AnswerButton;

// OnGuiCommand checks these in order. The first two pages name fixed character ids and ask for
// confirmation; the others use the picked ids, which FindCharacter resolves through
// pickedCharacter.
constexpr ListPage kListPages[] = {
    {gui_ids::kFizzledaPage, gui_ids::kFizzledaList, gui_ids::kFizzledaSend, gui_ids::kFizzledaClose, 2, true},
    {gui_ids::kFizzwickPage, gui_ids::kFizzwickList, gui_ids::kFizzwickSend, gui_ids::kFizzwickClose, 3, true},
    {gui_ids::kCleanerPage, gui_ids::kCleanerList, gui_ids::kCleanerSend, gui_ids::kCleanerClose, REraduzizRepairEventScreen::kPickedCleaner, false},
    {gui_ids::kGardenerPage, gui_ids::kGardenerList, gui_ids::kGardenerSend, gui_ids::kGardenerClose, REraduzizRepairEventScreen::kPickedGardener, false},
    {gui_ids::kRepairPage, gui_ids::kRepairList, gui_ids::kRepairSend, gui_ids::kRepairClose, REraduzizRepairEventScreen::kPickedRepairer, false},
};

// Every solution word the solver lists show is accepted by its group.
constexpr AnswerButton kAnswerButtons[] = {
    {gui_ids::kCleanersPortrait, &IsCleanerSolution, 300006},  {gui_ids::kCleanersName, &IsCleanerSolution, 300006},
    {gui_ids::kEngineersPortrait, &IsRepairSolution, 300008},  {gui_ids::kEngineersName, &IsRepairSolution, 300008},
    {gui_ids::kFizzledaPortrait, &IsMascotSolution, 300005},   {gui_ids::kFizzledaName, &IsMascotSolution, 300005},
    {gui_ids::kFizzwickPortrait, &IsMascotSolution, 300004},   {gui_ids::kFizzwickName, &IsMascotSolution, 300004},
};

// The row's cell of the column, or null without a selected row.
const GridCell* SelectedCell(const CGuiGrid& grid, int32_t column) {
  // A negative selected row means no selection.
  const int32_t row = grid.GetSelectedRow();
  return row < 0 ? nullptr : grid.FindCell(column, row);
}

// Points may go below zero, never round past the int32 range.
int32_t SubtractPoints(int32_t points, int32_t cost) {
  // Points of INT32_MIN + 5 minus a cost of 10 give INT32_MIN rather than wrapping round.
  const int64_t left = int64_t(points) - int64_t(cost);
  return int32_t(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// The text box and close button are found through the GUI, not the window, so they can be bound
// even when window is null.
REraduzizRepairEventScreen::REraduzizRepairEventScreen(ScreenHost& host, CGuiElement* window)
    : window(window), frameImage(kFrameImage), m_host(host) {
  CGuiMainClass& gui = m_host.Gui();
  eventText = screens::BindElement<CGuiTextBox>(gui, kEventText, kScreen, "text box");
  closeButton = screens::BindElement<CGuiElement>(gui, kCloseButton, kScreen, "button");
  SetCaptions();
}

// Pairs with the SetJobContext call in SendStaffToEvent, which gives characters this screen as
// their job context.
REraduzizRepairEventScreen::~REraduzizRepairEventScreen() { REraduzizVisitor::ForgetJobContext(this); }

void REraduzizRepairEventScreen::SetCaptions() {
  CGuiMainClass& gui = m_host.Gui();
  // Each page's send and close buttons get their captions; a button that cannot be bound is
  // skipped.
  for (const ListPage& page : kListPages) {
    const struct {
      int32_t id, caption;
    } buttons[] = {{page.send, kSendCaption}, {page.close, kCloseCaption}};
    for (const auto& entry : buttons) {
      auto* button = screens::BindElement<CGuiButton>(gui, entry.id, kScreen, "button");
      if (button) button->SetText(gui.GetText(entry.caption), kPageButtonFormat);
    }
  }
}

REraduzizEventClass* REraduzizRepairEventScreen::Events() {
  return g_parkEventHost ? g_parkEventHost->GetParkEvents() : nullptr;
}

// Returns the event's position in the open list, or kNoEvent when there is no event class, the
// event is null, or it is not in the list.
int32_t REraduzizRepairEventScreen::OpenIndexOf(const ParkEvent* event) {
  const REraduzizEventClass* events = Events();
  if (!events || !event) return kNoEvent;
  const auto found = std::find(events->openEvents.begin(), events->openEvents.end(), event);
  return found == events->openEvents.end() ? kNoEvent : int32_t(found - events->openEvents.begin());
}

ParkEvent* REraduzizRepairEventScreen::OpenEventAt(int32_t index) const {
  REraduzizEventClass* events = Events();
  // Out-of-range or negative indices, kNoEvent among them, give null.
  if (!events || index < 0 || size_t(index) >= events->openEvents.size()) return nullptr;
  return events->openEvents[size_t(index)];
}

bool REraduzizRepairEventScreen::SelectEvent(int32_t index) {
  REraduzizEventClass* events = Events();
  const EngineString text = events ? events->GetEventTextAt(index) : EngineString();
  // Empty text, including when there is no event class, returns false and leaves chosenEvent and
  // the window unchanged.
  if (text.Length() == 0) return false;
  if (eventText) {
    eventText->Clear();
    eventText->SetText(kLiteralText, text);
  }
  if (window) {
    const IParkEventHost* host = g_parkEventHost;
    // The frame image path is appended to the host's base directory, or to an empty string when
    // there is no host.
    window->SetBackgroundTexture((host ? host->GetBaseDirectory() : EngineString()) + frameImage);
  }
  // chosenEvent changes only after the text was found.
  chosenEvent = index;
  return true;
}

// Returns false only when the event or the character is missing; a dispatch that ends in no cost
// still returns true.
bool REraduzizRepairEventScreen::DispatchStaff(int32_t eventIndex, int32_t characterId) {
  ParkEvent* event = OpenEventAt(eventIndex);
  REraduzizVisitor* character = FindCharacter(characterId);
  // A character that is not there would take the event with it unsolved.
  if (!event || !character) return false;
  // The repair the character breaks off ends first, and may end events of
  // the list with it: the chosen one among them costs nothing and gives
  // nobody a job.
  character->ReleaseRepair();
  // The index is looked up again by pointer, because ReleaseRepair may have shifted or emptied the
  // open list.
  chosenEvent = OpenIndexOf(event);
  if (chosenEvent == kNoEvent) {
    pickedCharacter = kNoCharacter;
    return true;
  }
  int32_t& points = m_host.PointCounter();
  // The cost is taken even when it exceeds the points; SubtractPoints only stops the result from
  // wrapping.
  points = SubtractPoints(points, REraduzizEventClass::SolutionCost(*event));
  ScreenSet* screens = m_host.GetScreens();
  // The points display is refreshed before the character is sent.
  if (screens && screens->objectWindow) screens->objectWindow->UpdatePoints();
  SendStaffToEvent(event, characterId);
  // By the event itself: the send may give the character's earlier event
  // back to the list.
  RemoveEvent(event);
  return true;
}

// chosenEvent goes to the callback as its parameter; OnTaskFinished ignores it.
bool REraduzizRepairEventScreen::SendStaffToEvent(ParkEvent* event, int32_t characterId) {
  REraduzizVisitor* character = event ? FindCharacter(characterId) : nullptr;
  if (!character) return false;
  character->SetJobContext(0, this);
  character->SetJobCallback(&REraduzizRepairEventScreen::OnTaskFinished, this, uint32_t(chosenEvent));
  character->SendToObject(event);
  // The picked character is used up by the send, so it must be chosen again for the next job.
  pickedCharacter = kNoCharacter;
  return true;
}

void REraduzizRepairEventScreen::RemoveEvent(const ParkEvent* event) {
  REraduzizEventClass* events = Events();
  if (!events) return;
  // std::erase removes every entry equal to the pointer, and the lists are then filled again.
  std::erase(events->openEvents, event);
  events->FillEventLists();
}

void REraduzizRepairEventScreen::OnConfirmAnswer(ParkEvent* event, int32_t argument1, int32_t tag,
                                                 int32_t characterId) {
  // Acts only on the dispatch confirmation's yes; a cannot-pay confirmation carries
  // kConfirmCannotPay and is ignored.
  if (tag != kConfirmTag || argument1 != kConfirmYes) return;
  const int32_t index = OpenIndexOf(event);
  // If the event left the open list before the answer arrived, nothing is dispatched.
  if (index != kNoEvent) DispatchStaff(index, characterId);
}

void REraduzizRepairEventScreen::OnTaskFinished(void* context, ParkEvent* event, uint32_t /*parameter*/) {
  // A null context, event or owner ends the call; otherwise the owning attraction's event flags
  // and animation name are cleared.
  if (!context || !event || !event->owner) return;
  CAttraction& attraction = *event->owner;
  attraction.eventRunning = 0;
  attraction.eventAnimActive = 0;
  attraction.eventAnimName = "";
}

REraduzizVisitor* REraduzizRepairEventScreen::FindCharacter(int32_t characterId) const {
  // Only the three picked ids are replaced by pickedCharacter; any other id is looked up as it is.
  const bool picked =
      characterId == kPickedGardener || characterId == kPickedCleaner || characterId == kPickedRepairer;
  const int32_t id = picked ? pickedCharacter : characterId;
  return id == kNoCharacter ? nullptr : m_host.FindCharacterById(id);
}

void REraduzizRepairEventScreen::OnGuiCommand(GuiCommand& command) {
  // Only clicks are handled; other codes keep their sender.
  if (command.code != kCmdClick) return;
  const int32_t sender = command.sender;
  for (const ListPage& page : kListPages) {
    if (sender == page.send) {
      if (page.confirm) {
        ConfirmDispatch(page);
      } else {
        DispatchFromList(page);
      }
    } else if (sender == page.close) {
      // Closing a page also clears the host's modal flag.
      HidePage(sender, page.page);
      m_host.Flags().modal = 0;
    } else {
      continue;
    }
    // The loop ends at the first page whose send or close button matches.
    command.sender = kNoSender;
    return;
  }
  for (const AnswerButton& button : kAnswerButtons) {
    if (sender != button.button) continue;
    Answer(button);
    command.sender = kNoSender;
    return;
  }
  // Closing the event window also forgets the chosen event.
  if (sender == kCloseButton) {
    HidePage(sender, kRepairEvent);
    m_host.Flags().modal = 0;
    chosenEvent = kNoEvent;
    command.sender = kNoSender;
  } else if (sender == REraduzizEventClass::kPopupCloseButton) {
    ClosePopup();
    command.sender = kNoSender;
  }
}

void REraduzizRepairEventScreen::ConfirmDispatch(const ListPage& page) {
  CGuiMainClass& gui = m_host.Gui();
  // In the list, column 0's data is the event's open-list index and column 1's data is its cost.
  const auto* list = dynamic_cast<const CGuiGrid*>(gui.FindElement(page.list));
  const GridCell* name = list ? SelectedCell(*list, 0) : nullptr;
  const GridCell* cost = list ? SelectedCell(*list, 1) : nullptr;
  ParkEvent* event = name ? OpenEventAt(name->data) : nullptr;
  REraduzizMessageWindow* messageWindow = MessageWindow();
  if (event && cost && messageWindow) {
    // A cost of 50 against 40 points shows the cannot-pay text, with its placeholders left
    // unfilled.
    const bool canPay = cost->data <= m_host.PointCounter();
    EngineString text = gui.GetText(canPay ? kConfirmText : kCannotPayText);
    if (canPay) {
      text.Replace("[XX]", cost->text.CStr());
      text.Replace("[EVENT]", name->text.CStr());
    }
    // The confirmation holds the event itself: its place in the open list
    // may change before the player answers.
    messageWindow->SetCallback(
        [this, event](void*, int32_t argument1, int32_t tag, int32_t, int32_t characterId) {
          OnConfirmAnswer(event, argument1, tag, characterId);
        },
        this, canPay ? kConfirmYes : kConfirmCannotPay, name->data, page.characterId);
    ShowMessage(text, kConfirmTag);
  }
  // The page is hidden even when nothing was selected; unlike DispatchFromList, the modal flag is
  // left as it is.
  HidePage(page.send, page.page);
}

void REraduzizRepairEventScreen::DispatchFromList(const ListPage& page) {
  const auto* list = dynamic_cast<const CGuiGrid*>(m_host.Gui().FindElement(page.list));
  // Without a selected row nothing is dispatched, but the page still closes.
  if (const GridCell* name = list ? SelectedCell(*list, 0) : nullptr) DispatchStaff(name->data, page.characterId);
  HidePage(page.send, page.page);
  m_host.Flags().modal = 0;
}

void REraduzizRepairEventScreen::Answer(const AnswerButton& button) {
  if (const ParkEvent* event = OpenEventAt(chosenEvent)) {
    CGuiMainClass& gui = m_host.Gui();
    // The button's own test decides, so each group's two buttons (portrait and name) answer the
    // same way.
    const bool right = button.accepts(event->solution);
    ShowMessage(right ? gui.GetText(kStaffText) + gui.GetText(button.answerText) : gui.GetText(kWrongGroupText),
                kAnswerTag);
    // The event's pop-up, hidden when this window opened, has said its
    // piece.
    Events()->EventAnswered(*event);
  }
  // The dialog command is queued and chosenEvent cleared even when no event was open at that
  // index.
  if (g_parkEventHost) g_parkEventHost->QueueDialogCommand(false);
  chosenEvent = kNoEvent;
}

void REraduzizRepairEventScreen::ClosePopup() {
  if (g_parkEventHost) g_parkEventHost->QueueDialogCommand(false);
  if (REraduzizEventClass* events = Events()) {
    // The event class is told the pop-up is done and is no longer marked busy.
    events->PopupDone();
    events->eventBusy = 0;
  }
  HidePage(REraduzizEventClass::kPopupCloseButton, REraduzizEventClass::kPopupPage);
  m_host.Flags().modal = 0;
  chosenEvent = kNoEvent;
}

void REraduzizRepairEventScreen::HidePage(int32_t sender, int32_t page) {
  // Posts a close-page command with the clicked sender, so the page closes through the GUI's
  // command queue rather than at once.
  m_host.Gui().PostCommand(sender, page, kCmdClosePage, sender, 0);
}

REraduzizMessageWindow* REraduzizRepairEventScreen::MessageWindow() const {
  ScreenSet* screens = m_host.GetScreens();
  return screens ? screens->messageWindow.get() : nullptr;
}

void REraduzizRepairEventScreen::ShowMessage(const EngineString& text, int32_t tag) {
  // Does nothing when the screen set or its message window is missing.
  if (REraduzizMessageWindow* messageWindow = MessageWindow()) messageWindow->Show(text, kMessageKind, nullptr, tag);
}
