/*
 * Holds the text renderer, the highlight and the vertical bar that the list widgets share.
 * StartMessage is the gate each list's HandleMessage calls first. It turns wheel messages into
 * scroll commands posted back to the list through the GUI queue instead of scrolling the list
 * directly.
 */
#include "gui/widgets/CGuiScrollList.h"

#include "gui/core/GuiCommand.h"
#include "gui/core/GuiFont.h"
#include "gui/core/GuiServices.h"
#include "gui/widgets/CGuiVScroll.h"
#include "platform/os/Window.h"
#include "platform/os/WindowMessages.h"

CGuiScrollList::CGuiScrollList() : m_text(std::make_unique<ZOdevuvText>()) {}

CGuiScrollList::~CGuiScrollList() {
  if (m_text) m_text->Release();
}

void CGuiScrollList::SetFont(int32_t pointSize, int32_t charWidth, int32_t weight, uint8_t italic, int32_t charSet,
                             int32_t outputPrecision, int32_t quality, int32_t pitchAndFamily,
                             const EngineString& face) {
  ReplaceTextFont(m_text,
                  {pointSize, charWidth, weight, italic, charSet, outputPrecision, quality, pitchAndFamily, face});
}

void CGuiScrollList::AttachScrollBar(int32_t idBits, const EngineString& background, const EngineString& up,
                                     const EngineString& down, const EngineString& thumb, int32_t headerHeight) {
  if (!record || m_scrollBar) return;
  const int32_t frame = FrameThickness();
  // With rect top 50, bottom 250, a header 20 high and a frame of 2, the bar runs from y 72 and is
  // 200 - 20 - 4 = 176 high.
  m_scrollBar =
      CGuiVScroll::AttachRight(*this, record->id | idBits, background, up, down, thumb, rect.top + headerHeight + frame,
                               rect.bottom - rect.top - headerHeight - 2 * frame);
}

void CGuiScrollList::ScrollByWheel(const plat::Message& message) {
  if (!mouseOver || !m_scrollBar || !m_scrollBar->IsVisible()) return;
  // The wheel delta is read as a signed value; zero or a negative turn counts as towards the user.
  const bool towardsUser = int32_t(uint32_t(message.wParam)) < 1;
  GuiPost(-1, record->id, towardsUser ? kCmdScrollDown : kCmdScrollUp, 0, 0);
}

bool CGuiScrollList::StartMessage(const plat::Message* message, uint8_t flag, bool& taken) {
  taken = false;
  if (!message || !IsEnabled()) return false;
  // The base element handles the message before the hidden check, so it sees messages even while
  // the list is hidden.
  taken = CGuiElement::HandleMessage(message, flag);
  if (!IsVisible()) {
    m_hoverRow = -1;
    return false;
  }
  // Returning false for a wheel message keeps the list's own switch from running after the scroll
  // was posted.
  if (message->message != plat::kWmMouseWheel) return true;
  ScrollByWheel(*message);
  return false;
}
