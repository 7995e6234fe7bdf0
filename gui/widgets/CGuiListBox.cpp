/*
 * Keeps the list's items in a vector and maps the box's visible rows onto them through m_topRow.
 * Visible row r shows item m_topRow - HeaderRows() + r, so with a header, row 0 is the header and
 * holds no item. The scroll calls, SetTopRow and the bar's ScrollTo command all move m_topRow; all
 * but ScrollTo also push the new top row to the bar's thumb. Draw measures the bar's strip first,
 * and DrawRow then uses m_scrollBarSize and the barNeeded flag to cut each row short of the bar.
 * HandleMessage goes through StartMessage first, then tracks the hovered row and posts a select
 * command when a row holding an item is released.
 */
#include "gui/widgets/CGuiListBox.h"

#include <algorithm>

#include "engine/render/ZOdevuvTexture.h"
#include "gui/core/GuiMessages.h"
#include "gui/core/GuiServices.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiVScroll.h"

CGuiListBox::CGuiListBox() = default;

CGuiListBox::~CGuiListBox() = default;

bool CGuiListBox::ScrollBarNeeded() const {
  // The header row holds no item, so with a header one item less fits.
  return m_scrollBar && !m_scrollBarSuppressed && GetItemCount() > m_visibleRows - HeaderRows();
}

// With 10 items and 5 visible rows under a header there are 4 item rows, so the last top row is 10
// - 4 = 6, showing items 6 to 9. With 3 items, 3 - 4 = -1 is raised to 0.
int32_t CGuiListBox::LastTopRow() const { return std::max(0, GetItemCount() - (m_visibleRows - HeaderRows())); }

bool CGuiListBox::RowHoldsItem(int32_t row) const {
  // With m_topRow 2 and a header, row 1 maps to item 2 - 1 + 1 = 2. The header row itself is
  // rejected by the row >= HeaderRows() test, whatever the index works out to.
  const int32_t index = m_topRow - HeaderRows() + row;
  return row >= HeaderRows() && index >= 0 && index < GetItemCount();
}

const ListBoxItem* CGuiListBox::GetItem(int32_t index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return &m_items[std::size_t(index)];
}

void CGuiListBox::SetVisibleRows(int32_t rows) {
  m_visibleRows = std::max(0, rows);
  if (!record) return;
  // With no rows, the whole record height becomes the row height, which also avoids a division by
  // zero. For example, a height of 100 with 5 rows gives rows 20 high.
  const int32_t rowHeight = m_visibleRows > 0 ? record->height / m_visibleRows : record->height;
  m_rowSize.Set(record->width, rowHeight);
}

void CGuiListBox::SetItemTexture(const EngineString& path) { m_highlight = LoadTexture(path); }

void CGuiListBox::CreateScrollBar(const EngineString& background, const EngineString& up, const EngineString& down,
                                  const EngineString& thumb) {
  // The header height is the row height, so the bar starts below the header only if SetVisibleRows
  // and CreateHeader or SetHasHeader ran before this call.
  const int32_t header = m_hasHeader ? m_rowSize.second : 0;
  AttachScrollBar(kScrollBarIdBits, background, up, down, thumb, header);
}

void CGuiListBox::CreateHeader(const EngineString& caption, const EngineString& background, int32_t cellCount,
                               const GuiColour (&colours)[kHeaderColours]) {
  // Only one header is ever made; without a record, or when a header already exists, the call does
  // nothing.
  if (!record || m_header) return;
  const int32_t f = FrameThickness();
  auto* header = new CGuiButton();
  // The header is inset by the frame thickness on the left and top, spans the row width less both
  // frame edges, and is one row tall.
  header->CreateSized(this, record->id | kHeaderIdBits, kElementTypeButton, f, f, m_rowSize.first - 2 * f,
                      m_rowSize.second, cellCount, 1, 1);
  header->SetBackgroundTexture(background);
  header->SetText(caption, kHeaderFormat);
  header->SetTextColours(colours[0], colours[1], colours[2], colours[3]);
  AddChild(header);
  m_header = header;
  // From here on, row 0 is the header row in every row calculation: RowAt, DrawRow, scrolling and
  // the scroll-bar test.
  m_hasHeader = 1;
}

bool CGuiListBox::TakeDropButtonClick(GuiCommand* command, const CGuiButton* dropButton) {
  if (!command || !record || !dropButton || command->sender != dropButton->GetId()) return false;
  if (record->parent) record->parent->BringChildToFront(this);
  // Clearing the sender uses the click up, so later handlers of the same command no longer match
  // it to the drop button.
  command->sender = -1;
  return true;
}

CGuiButton* CGuiListBox::MakeDropButton(const EngineString& path, int32_t cellCount, int32_t x) {
  auto* button = new CGuiButton();
  button->Create(this, record->id + kDropButtonIdOffset, kElementTypeButton, x, 0, cellCount, 1, 1);
  button->SetBackgroundTexture(path);
  if (record->hasFrame) {
    const int32_t f = record->frameThickness;
    // The row narrows by the button's width, and the button sits just right of the narrowed row.
    // For example, x 100, row 200, button 20 and frame 2 give a row of 180 and a button at x 278.
    // The button's height is the row height less both frame edges, and its background texture is
    // stretched to match.
    m_rowSize.first -= button->record->width;
    button->record->x = record->x - f + m_rowSize.first;
    button->record->y = record->y + f;
    button->record->height = m_rowSize.second - 2 * f;
    if (ZOdevuvTexture* background = button->record->backgroundTexture.get()) {
      background->SetHeight(button->record->height);
    }
  }
  button->UpdateRect();
  AddChild(button);
  return button;
}

void CGuiListBox::SetItemText(int32_t index, const EngineString& text, uint32_t data) {
  // A negative index is ignored. For an existing item only the text changes and its data word
  // stays.
  if (index < 0) return;
  if (index < GetItemCount()) {
    m_items[std::size_t(index)].text = text;
    return;
  }
  while (GetItemCount() < index) AddItem(EngineString(), data);
  AddItem(text, data);
}

void CGuiListBox::AddItem(const EngineString& text, uint32_t data) {
  ListBoxItem item;
  // Items are only ever appended and Clear empties them all, so this index equals the item's
  // position in m_items.
  item.index = GetItemCount();
  item.colour = m_itemColour;
  item.text = text;
  item.data = data;
  m_items.push_back(std::move(item));
}

void CGuiListBox::SetItemData(int32_t index, uint32_t data) {
  if (index >= 0 && index < GetItemCount()) m_items[std::size_t(index)].data = data;
}

void CGuiListBox::SetItemColour(const GuiColour& colour) { m_itemColour = colour; }

void CGuiListBox::SetHasHeader(bool hasHeader) { m_hasHeader = hasHeader ? 1 : 0; }

void CGuiListBox::Clear() {
  m_items.clear();
  // Resetting both rows to -1 means no highlight or click lingers on a row whose item is gone.
  m_hoverRow = -1;
  m_clickedRow = -1;
}

void CGuiListBox::UpdateScrollRange() {
  if (m_scrollBar) m_scrollBar->SetRange(GetItemCount() - m_visibleRows + 1 + HeaderRows());
}

EngineString CGuiListBox::GetItemText(int32_t index) const {
  const ListBoxItem* item = GetItem(index);
  return item ? item->text : EngineString();
}

uint32_t CGuiListBox::GetItemData(int32_t index) const {
  const ListBoxItem* item = GetItem(index);
  return item ? item->data : 0;
}

int32_t CGuiListBox::RowAt(int32_t x, int32_t y) const {
  if (!record) return -1;
  // The row band ends where the scroll bar begins.
  const int32_t left = record->x;
  // m_scrollBarSize is set by the last Draw whenever a bar exists, whether or not the bar showed.
  // It is zero before the first draw.
  const int32_t right = record->x + m_rowSize.first - m_scrollBarSize.first;
  // The tests are strict, so a point on a row's border belongs to no row. The loop starts below
  // the header, so the header row is never returned.
  if (x <= left || x >= right) return -1;
  const int32_t height = m_rowSize.second;
  for (int32_t row = HeaderRows(); row < m_visibleRows; ++row) {
    const int32_t top = record->y + row * height;
    if (y > top && y < top + height) return row;
  }
  return -1;
}

void CGuiListBox::SetTopRow(int32_t row) {
  if (m_visibleRows - HeaderRows() + row < GetItemCount()) {
    m_topRow = std::max(0, row);
  } else {
    m_topRow = std::max(0, row - m_visibleRows);
  }
  if (m_scrollBar) m_scrollBar->SetScrollPos(m_topRow);
}

void CGuiListBox::ScrollUp(GuiCommand*) {
  // The top row never goes below 0.
  if (m_topRow < 1) return;
  --m_topRow;
  if (m_scrollBar) m_scrollBar->SetScrollPos(m_topRow);
}

void CGuiListBox::ScrollDown(GuiCommand*) {
  // This stops once the last item sits in the last row. For example, with 10 items, 4 item rows
  // and a top row of 6, 4 + 6 = 10 is not below 10.
  if (m_visibleRows - HeaderRows() + m_topRow >= GetItemCount()) return;
  ++m_topRow;
  if (m_scrollBar) m_scrollBar->SetScrollPos(m_topRow);
}

void CGuiListBox::ScrollTo(GuiCommand* command) {
  // The bar's positions 0 .. range - 1 are the top rows themselves; the
  // thumb stays where the bar put it.
  if (m_scrollBar && command) m_topRow = std::clamp(command->control, 0, LastTopRow());
}

bool CGuiListBox::HandleMessage(const plat::Message* message, uint8_t flag) {
  bool result = false;
  // When StartMessage says to stop (a disabled or hidden list, or a wheel message), result carries
  // what the base element's handling answered.
  if (!StartMessage(message, flag, result)) return result;
  const int32_t x = gui::MessageX(*message);
  const int32_t y = gui::MessageY(*message);
  switch (message->message) {
    case gui::kMouseMove:
      mouseOver = ContainsPoint(x, y) ? 1 : 0;
      if (mouseOver) {
        // The hover row is only updated while the pointer is over the box.
        m_hoverRow = RowAt(x, y);
        if (m_hoverRow != -1) return true;
      }
      break;
    case gui::kLeftUp:
      if (!mouseOver) break;
      // The clicked row is kept even when it holds no item, so GetClickedRow can return an empty
      // row.
      m_clickedRow = RowAt(x, y);
      if (m_clickedRow == -1) break;
      // A row below the last item picks nothing.
      if (m_reportsRowClicks && RowHoldsItem(m_clickedRow)) GuiPost(record->id, -1, kCmdSelect, m_clickedRow, 0);
      // The release is taken even when nothing was posted.
      return true;
    default:
      break;
  }
  return result;
}

void CGuiListBox::DrawItemText(const ListBoxItem& item, const plat::Rect& box) {
  // Vertical centring is always added to the format the owner set.
  m_text->Draw(item.text.CStr(), box, m_textFormat | kVerticalCentre, item.colour.Argb());
}

void CGuiListBox::DrawRow(int32_t row, bool barNeeded) {
  const int32_t f = FrameThickness();
  const int32_t x = record->x;
  const int32_t width = m_rowSize.first;
  const int32_t height = m_rowSize.second;
  const int32_t top = record->y + row * height;
  const int32_t barCut = barNeeded ? m_scrollBarSize.first : 0;
  ZOdevuvTexture* frame = record->frameTexture.get();
  // The separator is a strip of frame thickness across the top of each row, stopping where the bar
  // begins.
  if (frame && m_rowSeparators) frame->Draw(x, top, width - barCut, f, kOpaqueWhite, kDepth);

  // With a frame, the text box is inset by the frame on three sides plus 2 pixels on the left;
  // without one, only the 2 pixels.
  plat::Rect box = frame ? plat::Rect{x + f + 2, top + f, x + width - f, top + height - f}
                         : plat::Rect{x + 2, top, x + width, top + height};
  box.right -= barCut;

  // The highlight appears only behind a hovered row that shows an item.
  if (m_hoverRow == row && RowHoldsItem(row) && m_highlight) {
    if (frame) {
      // barCut already includes the separator thickness when separators are on, so the highlight
      // ends at the separator's left edge.
      m_highlight->SetWidth(barNeeded ? width - barCut - f : width - 2 * f);
      m_highlight->SetHeight(height - 2 * f);
      m_highlight->DrawFrame(x + f, top + f, 0, kOpaqueWhite, kDepth);
    } else {
      m_highlight->SetWidth(width - barCut);
      m_highlight->SetHeight(height);
      m_highlight->DrawFrame(x, top, 0, kOpaqueWhite, kDepth);
    }
  }

  // Rows below the last item draw no text, though their separator is still drawn.
  const ListBoxItem* item = GetItem(m_topRow - HeaderRows() + row);
  if (!item) return;
  box.left += f + 2;
  box.right += 2 - f;
  // The text moves down by a tenth of the box's height. For example, a box 20 high shifts by 2.
  const int32_t shift = (box.bottom - box.top) / 10;
  box.top += shift;
  box.bottom += shift;
  DrawItemText(*item, box);
}

void CGuiListBox::Draw() {
  if (!IsVisible()) return;
  // The bar's size is measured afresh each frame, because RowAt and DrawRow both read it.
  m_scrollBarSize.Clear();
  if (m_scrollBar) {
    // The bar is hidden first and shown again only when the items overflow, so its visible flag is
    // settled before the element's own drawing runs.
    m_scrollBar->record->visible = 0;
    const int32_t separator = m_rowSeparators ? FrameThickness() : 0;
    m_scrollBarSize.Set(m_scrollBar->record->width + separator, m_scrollBar->record->height);
  }
  const bool barNeeded = ScrollBarNeeded();
  if (barNeeded) m_scrollBar->record->visible = 1;
  CGuiElement::Draw();
  // Without a text renderer only the element and its children are drawn. The header row is skipped
  // by the loop below because the header button draws it.
  if (!m_text) return;
  for (int32_t row = HeaderRows(); row < m_visibleRows; ++row) DrawRow(row, barNeeded);
}
