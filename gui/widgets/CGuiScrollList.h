#pragma once
// What the list box and the grid share: the font of their rows, the
// highlight image behind a row and the scroll bar along their right edge.
#include <cstdint>
#include <memory>

#include "engine/core/EngineString.h"
#include "engine/render/ZOdevuvText.h"
#include "gui/core/CGuiElement.h"

class CGuiVScroll;

class CGuiScrollList : public CGuiElement {
 public:
  CGuiScrollList();
  ~CGuiScrollList() override;

  virtual void SetFont(int32_t pointSize, int32_t charWidth, int32_t weight, uint8_t italic, int32_t charSet,
                       int32_t outputPrecision, int32_t quality, int32_t pitchAndFamily, const EngineString& face);
  CGuiVScroll* GetScrollBar() const { return m_scrollBar; }
  // The visible row under the pointer, -1 for none.
  int32_t GetHoverRow() const { return m_hoverRow; }

 protected:
  // The first steps of a list's message handling; false when the list has
  // nothing more to do. A null message or a disabled list takes nothing;
  // otherwise the element's own handling runs (its answer in `taken`), a
  // hidden list forgets the hovered row, and a wheel turn scrolls the list.
  bool StartMessage(const plat::Message* message, uint8_t flag, bool& taken);
  // Makes the scroll bar once, with this element's id and `idBits`, from
  // below a header row `headerHeight` pixels high (0 for none) down to the
  // frame's bottom. Nothing without a record.
  void AttachScrollBar(int32_t idBits, const EngineString& background, const EngineString& up, const EngineString& down,
                       const EngineString& thumb, int32_t headerHeight);

  std::unique_ptr<ZOdevuvText> m_text;
  GuiTexturePtr m_highlight;
  CGuiVScroll* m_scrollBar = nullptr;  // one of the children
  int32_t m_hoverRow = -1;

 private:
  // A wheel turn over the element, while its scroll bar shows, posts a
  // scroll command to it: down for a turn towards the user, else up.
  void ScrollByWheel(const plat::Message& message);
};
