/*
 * Wraps one text into lines that fit the box's width and draws the visible window of them from
 * m_topLine, adding a vertical bar when the lines overflow. SetText is the entry point: it wraps
 * once while leaving room for the bar and, if everything fits, wraps again at full width. It then
 * sets the bar's range and re-clamps the top line. NextLine cuts one line per call from a shared
 * position by measuring rendered widths, and WrapText calls it until the text is used up.
 */
#include "gui/widgets/CGuiTextBox.h"

#include <algorithm>

#include "gui/core/GuiFont.h"
#include "gui/core/GuiServices.h"
#include "gui/widgets/CGuiVScroll.h"

CGuiTextBox::CGuiTextBox() : m_label(std::make_unique<ZOdevuvText>()) {}

CGuiTextBox::~CGuiTextBox() { m_label->Release(); }

void CGuiTextBox::SetFont(int32_t pointSize, int32_t charWidth, int32_t weight, uint8_t italic, int32_t charSet,
                          int32_t outputPrecision, int32_t quality, int32_t pitchAndFamily, const EngineString& face) {
  ReplaceTextFont(m_label,
                  {pointSize, charWidth, weight, italic, charSet, outputPrecision, quality, pitchAndFamily, face});
}

void CGuiTextBox::CreateScrollBar(const EngineString& background, const EngineString& up, const EngineString& down,
                                  const EngineString& thumb, int32_t /*unused*/) {
  if (!record || m_scrollBar) return;
  const int32_t frame = FrameThickness();
  // Unlike the list, this bar has no header: it runs from the frame's top for the box's height
  // less both frame edges.
  m_scrollBar = CGuiVScroll::AttachRight(*this, record->id | kScrollBarIdBits, background, up, down, thumb,
                                         rect.top + frame, record->height - 2 * frame);
}

plat::Rect CGuiTextBox::Measure(const EngineString& text) const {
  plat::Rect box;
  // The text's extent is taken as the rectangle that DrawFitted leaves in box.
  m_label->DrawFitted(box, text.CStr(), 0);
  return box;
}

int32_t CGuiTextBox::MeasureWidth(const EngineString& text) const {
  const plat::Rect box = Measure(text);
  return box.right - box.left;
}

int32_t CGuiTextBox::ReservedWidth() const {
  // Width is reserved only while SetText has asked for it and a bar with a record exists.
  return m_reserveScrollWidth && m_scrollBar && m_scrollBar->record ? m_scrollBar->record->width : 0;
}

// pos is shared with the caller and left at the start of the next line. A newline, or a blank
// where a break falls, is consumed and never appears in any line.
EngineString CGuiTextBox::NextLine(int32_t& pos, int32_t avail) const {
  const int32_t length = m_text.Length();
  const std::string& text = m_text.Std();
  EngineString line;
  while (pos < length) {
    const char c = text[std::size_t(pos)];
    if (c == '\n') {
      ++pos;
      break;
    }
    if (c == ' ' && pos + 1 < length) {
      // Break at the blank when the next word would not fit behind it.
      const std::size_t wordEnd = text.find_first_of(" \n", std::size_t(pos) + 1);
      // When no blank or newline follows, wordEnd is npos and the substring runs to the end of the
      // text.
      const std::string word = text.substr(std::size_t(pos) + 1, wordEnd - std::size_t(pos) - 1);
      // For example, with an available width of 100, "hello" at 60 and "hello world" measuring at
      // least 100, the line ends after "hello" and the next line starts at "world".
      if (MeasureWidth(line + " " + EngineString(word.c_str())) >= avail) {
        ++pos;
        break;
      }
    }
    line += c;
    ++pos;
    // A character that makes the line reach the width starts the next
    // line, unless it is the line's only one: every line takes at least one
    // character, so a box narrower than a letter still ends.
    if (MeasureWidth(line) >= avail) {
      if (line.Length() > 1) {
        --pos;
        line = line.Mid(0, uint32_t(line.Length() - 1));
      }
      break;
    }
  }
  return line;
}

void CGuiTextBox::WrapText() {
  const int32_t measured = Measure("W").bottom;
  // The height of "W" gives the line height. When the measurement comes back as 0, the default
  // line height avoids a division by zero just below.
  m_lineHeight = measured > 0 ? measured : kDefaultLineHeight;
  // Partial lines do not count: a box 100 high with 16-pixel lines shows 6.
  m_visibleLines = record ? record->height / m_lineHeight : 0;
  m_lines.clear();
  const int32_t avail = (record ? record->width : 0) - ReservedWidth();
  int32_t pos = 0;
  // Using do-while means empty text still yields one empty line.
  do {
    m_lines.push_back(NextLine(pos, avail));
  } while (pos < m_text.Length());
}

// With 10 lines and 6 visible, the last top line is 4.
int32_t CGuiTextBox::LastTopLine() const { return std::max(0, int32_t(m_lines.size()) - m_visibleLines); }

void CGuiTextBox::SetTopLine(int32_t line) {
  m_topLine = std::clamp(line, 0, LastTopLine());
  if (m_scrollBar) m_scrollBar->SetScrollPos(m_topLine);
}

void CGuiTextBox::SetText(int32_t textId, const EngineString& literal) {
  m_text = GuiTextFor(textId, literal);
  // The first wrap leaves room for the bar. If the lines then fit, the text is wrapped again at
  // full width without the bar's strip. For example, 5 lines in a box of 6 are re-wrapped wider.
  m_reserveScrollWidth = 1;
  WrapText();
  if (int32_t(m_lines.size()) <= m_visibleLines) {
    m_reserveScrollWidth = 0;
    WrapText();
  }
  UpdateScrollRange();
  SetTopLine(m_topLine);
}

void CGuiTextBox::Clear() {
  m_topLine = 0;
  m_lines.clear();
  UpdateScrollRange();
}

void CGuiTextBox::UpdateScrollRange() {
  // When the text fits, no width is reserved and the range stays as it was.
  if (!m_scrollBar || !m_reserveScrollWidth) return;
  const int32_t lines = int32_t(m_lines.size());
  // With 10 lines and 6 visible, the range is 5, covering positions 0 to 4, the same span as
  // LastTopLine.
  m_scrollBar->SetRange(lines <= m_visibleLines ? 0 : lines - m_visibleLines + 1);
}

void CGuiTextBox::ScrollUp(GuiCommand*) {
  if (m_topLine > 0) SetTopLine(m_topLine - 1);
}

void CGuiTextBox::ScrollDown(GuiCommand*) {
  // This stops once the last line is in view.
  if (m_topLine + m_visibleLines < int32_t(m_lines.size())) SetTopLine(m_topLine + 1);
}

void CGuiTextBox::ScrollTo(GuiCommand* command) {
  // The thumb stays where the bar put it.
  if (m_scrollBar && command) m_topLine = std::clamp(command->control, 0, LastTopLine());
}

void CGuiTextBox::Draw() {
  if (!IsVisible()) return;
  // The bar shows only while the lines overflow the box.
  if (m_scrollBar) m_scrollBar->record->visible = int32_t(m_lines.size()) > m_visibleLines ? 1 : 0;
  CGuiElement::Draw();
  // The right edge moves in by the reserved bar width, matching the width the lines were wrapped
  // to.
  const int32_t right = record->x + 2 + (record->width - ReservedWidth());
  // The first line starts a tenth of a line height below the top, as the list does with its rows.
  int32_t y = record->y + m_lineHeight / 10;
  for (int32_t i = 0; i < m_visibleLines; ++i, y += m_lineHeight) {
    const int32_t index = m_topLine + i;
    if (index < 0 || index >= int32_t(m_lines.size())) continue;
    const EngineString& line = m_lines[std::size_t(index)];
    const plat::Rect measured = Measure(line);
    const plat::Rect box{record->x + 2, y, right, y + (measured.bottom - measured.top)};
    m_label->Draw(line.CStr(), box, m_format, m_colour.Argb());
  }
}
