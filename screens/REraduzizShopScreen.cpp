/*
 * Keeps six sweet-shop product slots, each with a committed price and a pending change, and shows
 * them in the shop window. The plus and minus buttons move the pending change, bounded so that
 * price plus pending stays within kMinPrice and kMaxPrice. The close button adds the pending
 * changes to the prices and posts the closing of the shop page. FillProducts redraws names and
 * prices and locks the buttons while none of the named shop objects exists. Reset loads the
 * new-game prices.
 */
#include "screens/REraduzizShopScreen.h"

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"
#include "park/GuiIds.h"

namespace {

constexpr const char* kScreen = "REraduzizShopScreen";
constexpr int32_t kTitleText = 100111;
constexpr int32_t kFirstNameText = 100112;
constexpr int32_t kCloseText = 100154;
// Why the buttons take no clicks, while they take none.
constexpr int32_t kNoShopText = 100320;
constexpr uint32_t kButtonFormat = 5;
constexpr uint32_t kTitleFormat = 1;
constexpr uint32_t kLineFormat = 0;
constexpr GuiColour kNameColour{255, 128, 0, 0};
constexpr const char* kShopNames[] = {"Shop_quessle01", "Shop_quessle02"};

}  // namespace

REraduzizShopScreen::REraduzizShopScreen(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {
  // Prices are seeded before the window check, so a screen without a window still holds valid
  // prices.
  for (int k = 0; k < kSlotCount; ++k) slots[k].price = kConstructionPrices[k];
  if (!window) return;
  for (int k = 0; k < kSlotCount; ++k) {
    plusButtons[k] = screens::BindChild<CGuiButton>(window, PlusId(k), kScreen, "button");
    minusButtons[k] = screens::BindChild<CGuiButton>(window, MinusId(k), kScreen, "button");
    nameTexts[k] = screens::BindChild<CGuiStaticText>(window, kFirstNameId + k, kScreen, "static text");
    priceTexts[k] = screens::BindChild<CGuiStaticText>(window, PriceId(k), kScreen, "static text");
  }
  closeButton = screens::BindChild<CGuiButton>(window, kCloseId, kScreen, "button");
  title = screens::BindChild<CGuiStaticText>(window, kTitleId, kScreen, "static text");
  note = screens::BindChild<CGuiStaticText>(window, kNoteId, kScreen, "static text");
  screens::SetButtonCaption(m_host.Gui(), closeButton, kCloseText, kButtonFormat);
  FillProducts();
}

bool REraduzizShopScreen::ShopStands() const {
  for (const char* name : kShopNames) {
    if (m_host.ObjectExists(name)) return true;
  }
  return false;
}

void REraduzizShopScreen::FillProducts() {
  screens::SetCaption(title, kTitleText, kTitleFormat, kNameColour);
  for (int k = 0; k < kSlotCount; ++k) {
    // The names come from consecutive text ids, 100112 for slot 0 up to 100117 for slot 5, and are
    // fetched again on every fill.
    slots[k].name = m_host.Gui().GetText(kFirstNameText + k);
    screens::SetLiteral(nameTexts[k], slots[k].name, kLineFormat, kNameColour);
    // The shown price includes the pending change: a price of 10 with 3 pending shows "13 ".
    screens::SetLiteral(priceTexts[k], screens::FormatValue("%d ", slots[k].price + pending[k]), kLineFormat,
                        kGuiBlack);
  }
  // Without a sweet shop the buttons keep one look and ignore the mouse.
  const bool locked = !ShopStands();
  for (int k = 0; k < kSlotCount; ++k) {
    if (plusButtons[k]) plusButtons[k]->SetFixedTextColour(locked);
    if (minusButtons[k]) minusButtons[k]->SetFixedTextColour(locked);
  }
  // An empty string clears the note while a shop stands.
  screens::SetLiteral(note, locked ? m_host.Gui().GetText(kNoShopText) : EngineString(), kLineFormat, kNameColour);
}

void REraduzizShopScreen::Reset() {
  for (int k = 0; k < kSlotCount; ++k) slots[k].price = kNewGamePrices[k];
  // Pending is cleared before the fill, so the window shows exactly the new-game prices.
  ClearPending();
  FillProducts();
}

void REraduzizShopScreen::ClearPending() { pending.fill(0); }

int REraduzizShopScreen::SlotOfButton(int32_t id, bool minus) {
  // Worked ids: 10216 as a minus gives offset 10216 - 10213 - 1 = 2, so slot 1; 10214 as a plus
  // gives offset 1, which is odd, so -1; 10225 as a plus gives offset 12, and 12 / 2 = 6 is past
  // the last slot, so -1.
  const int32_t offset = id - kFirstPlusId - (minus ? 1 : 0);
  if (offset < 0 || offset % 2 != 0 || offset / 2 >= kSlotCount) return -1;
  return offset / 2;
}

void REraduzizShopScreen::Commit() {
  for (int k = 0; k < kSlotCount; ++k) slots[k].price += pending[k];
  ClearPending();
}

void REraduzizShopScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdClick) return;
  // A plus id is even-offset and a minus id odd-offset from kFirstPlusId, so at most one of these
  // is a slot.
  const int plus = SlotOfButton(command.sender, false);
  const int minus = SlotOfButton(command.sender, true);
  if (plus >= 0) {
    // At the cap nothing is added, but the window is still redrawn and the click consumed.
    if (slots[plus].price + pending[plus] < kMaxPrice) ++pending[plus];
    FillProducts();
  } else if (minus >= 0) {
    // A price of 1 with nothing pending stays at 1.
    if (slots[minus].price + pending[minus] > kMinPrice) --pending[minus];
    FillProducts();
  } else if (command.sender == kCloseId) {
    // Pending goes into the prices before the page closes, so the committed prices show the same
    // values the window last displayed.
    Commit();
    m_host.Gui().PostCommand(-1, gui_ids::kShop, kCmdClosePage, kCloseId, 0);
  } else {
    // Any other click keeps its sender, so it is left for other handlers.
    return;
  }
  command.sender = -1;
}
