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

 protected:
  // Makes the scroll bar once, with this element's id and `idBits`, from
  // below a header row `headerHeight` pixels high (0 for none) down to the
  // frame's bottom. Nothing without a record.
  // A wheel turn over the element, while its scroll bar shows, posts a
  // scroll command to it: down for a turn towards the user, else up.
  void ScrollByWheel(const plat::Message& message);
  void AttachScrollBar(int32_t idBits, const EngineString& background, const EngineString& up, const EngineString& down,
                       const EngineString& thumb, int32_t headerHeight);

  std::unique_ptr<ZOdevuvText> m_text;
  GuiTexturePtr m_highlight;
  CGuiVScroll* m_scrollBar = nullptr;  // one of the children
};
