/*
 * Shows message texts on one of three pages and runs a per-message callback when the message is
 * closed. SetCallback stores a callback in m_next, and Show takes it out. Show then either opens
 * the message at once, making that callback m_current, or, while a message with a callback is
 * open, queues the message, its callback and the host's returnToScenario flag in m_waiting.
 * OnGuiCommand maps a close button to its page, closes the page, updates the host's screen flags,
 * runs and clears m_current, and then opens the first waiting message if no message is open.
 */
#include "screens/REraduzizMessageWindow.h"

#include <utility>

#include "gui/core/CGuiMainClass.h"
#include "gui/widgets/CGuiTextBox.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"
#include "park/GuiIds.h"

namespace {

constexpr const char* kScreen = "REraduzizMessageWindow";
constexpr const char* kPage = "page";
constexpr const char* kTextBox = "text box";

CGuiElement* FindPage(CGuiMainClass& gui, int32_t id) {
  return screens::BindElement<CGuiElement>(gui, id, kScreen, kPage);
}

}  // namespace

// The text boxes are bound as children of their pages, so the pages are looked up first.
REraduzizMessageWindow::REraduzizMessageWindow(ScreenHost& host) : m_host(host) {
  CGuiMainClass& gui = host.Gui();
  pageKind2 = FindPage(gui, kPageKind2);
  pageKind1 = FindPage(gui, kPageKind1);
  pageKind0 = FindPage(gui, kPageKind0);
  textKind0 = screens::BindChild<CGuiTextBox>(pageKind0, kTextKind0, kScreen, kTextBox);
  textKind1 = screens::BindChild<CGuiTextBox>(pageKind1, kTextKind1, kScreen, kTextBox);
  textKind2 = screens::BindChild<CGuiTextBox>(pageKind2, kTextKind2, kScreen, kTextBox);
}

void REraduzizMessageWindow::SetCallback(Callback function, void* context, int32_t argument1, int32_t argument2,
                                         int32_t argument3) {
  m_next = Pending{std::move(function), context, argument1, argument2, argument3};
}

void REraduzizMessageWindow::Show(EngineString text, int32_t kind, CGuiElement* front, int32_t tag) {
  // m_next is emptied on every Show, so a callback set for one message never carries over to a
  // later one.
  Pending callback = std::exchange(m_next, Pending{});
  ScreenFlags& flags = m_host.Flags();
  // Only an open message that has a callback makes a new one wait; an open message without one is
  // simply replaced.
  if (flags.messageOpen && m_current.function) {
    m_waiting.push_back(Waiting{std::move(text), kind, front, tag, std::move(callback),
                                std::exchange(flags.returnToScenario, uint8_t{0})});
    return;
  }
  m_current = std::move(callback);
  Open(text, kind, front, tag);
}

void REraduzizMessageWindow::Open(const EngineString& text, int32_t kind, CGuiElement* front, int32_t tag) {
  // The game screens are hidden even when the kind has no text box and the message is dropped
  // below.
  m_host.HideGameScreens();
  m_tag = tag;
  int32_t page = -1;
  CGuiTextBox* box = nullptr;
  switch (kind) {
    case 0:
      page = kPageKind0;
      box = textKind0;
      break;
    case 1:
      page = kPageKind1;
      box = textKind1;
      break;
    case 2:
      page = kPageKind2;
      box = textKind2;
      break;
    default:
      break;
  }
  if (!box) {
    // Nothing to show it on: the message and its callback are dropped.
    m_current = Pending{};
    return;
  }
  // The front element is raised before the text is replaced.
  if (front) box->BringChildToFront(front);
  box->Clear();
  box->SetText(-1, text);
  m_host.Gui().PostCommand(-1, page, kCmdShowPage, kCloseKind0, 0);
  ScreenFlags& flags = m_host.Flags();
  // messageOpen and modal are set only once a page is shown; OnGuiCommand clears them on close.
  flags.messageOpen = 1;
  flags.modal = 1;
}

int32_t REraduzizMessageWindow::PageOfCloseButton(int32_t button) {
  switch (button) {
    case kCloseKind2:
      return kPageKind2;
    case kCloseKind1:
      return kPageKind1;
    case kCloseKind0:
      return kPageKind0;
    default:
      return -1;
  }
}

bool REraduzizMessageWindow::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdClick) return false;
  const int32_t button = command.sender;
  const int32_t page = PageOfCloseButton(button);
  // Clicks on anything other than the three close buttons return false so that other handlers can
  // take them.
  if (page < 0) return false;
  CGuiMainClass& gui = m_host.Gui();
  ScreenFlags& flags = m_host.Flags();
  gui.PostCommand(-1, page, kCmdClosePage, button, 0);
  flags.modal = 0;
  // A scenario end leaves the game stopped and modal and forces the scenario window open;
  // otherwise the game resumes.
  if (flags.returnToScenario) {
    flags.gameRunning = 0;
    flags.returnToScenario = 0;
    flags.messageOpen = 0;
    flags.modal = 1;
    gui.PostCommand(-1, gui_ids::kScenario, kCmdOpenPageForced, button, 0);
  } else {
    flags.messageOpen = 0;
    flags.gameRunning = 1;
  }
  // Taken out first: the callback may show the next message.
  const Pending callback = std::exchange(m_current, Pending{});
  if (callback.function) {
    callback.function(callback.context, callback.argument1, m_tag, callback.argument2, callback.argument3);
  }
  command.sender = -1;
  // If the callback showed a message, messageOpen is set again and the queue waits for that
  // message's close.
  if (!m_waiting.empty() && !flags.messageOpen) {
    Waiting next = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_current = std::move(next.callback);
    // The stored flag is restored, so the close of this message is the one that leads to the
    // scenario window.
    if (next.returnToScenario) flags.returnToScenario = 1;
    Open(next.text, next.kind, next.front, next.tag);
  }
  return true;
}
