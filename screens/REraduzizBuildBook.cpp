/*
 * Holds the build book's screen state. The constructor loads the page, blank and veil pictures,
 * and LoadBook then binds the tabs, buy buttons, item frames and texts. LoadBook also reads the
 * entries of each realm, giving each entry its own picture. ShowPage works out the build level,
 * raises highestLevel, and sets each of the four slots of the current realm's page to empty,
 * unavailable or available, recording that in m_looks for GetSlotLook. The frames and items only
 * borrow raw picture pointers, so ReleaseImages detaches them before the owned textures are
 * dropped.
 */
#include "screens/REraduzizBuildBook.h"

#include <string>
#include <utility>

#include "engine/core/XmlNode.h"
#include "engine/render/ZOdevuvTexture.h"
#include "gui/core/CGuiMainClass.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiTextBox.h"
#include "gui/widgets/CGuiWindow.h"
#include "screens/REraduzizBuildBookHost.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"

namespace {

constexpr const char* kScreen = "REraduzizBuildBook";
constexpr const char* kButton = "button";
constexpr const char* kWindow = "window";
constexpr const char* kTextBox = "text box";

// Indexed by the position given to SelectRealm: one picture per realm plus one more.
constexpr const char* kPagePicturePaths[REraduzizBuildBook::kPagePictureCount] = {
    "\\images\\GuiImages\\BOOK\\book_main.png", "\\images\\GuiImages\\BOOK\\book_1.png",
    "\\images\\GuiImages\\BOOK\\book_2.png",    "\\images\\GuiImages\\BOOK\\book_3.png",
    "\\images\\GuiImages\\BOOK\\book_4.png",    "\\images\\GuiImages\\BOOK\\book_5end.png"};
constexpr const char* kBlankPicturePath = "\\images\\GuiImages\\alphaPX.png";
constexpr const char* kVeilPicturePath = "\\images\\GuiImages\\BOOK\\barnaAlfaPix_20.png";
constexpr const char* kEntryPictureFolder = "\\images\\GuiImages\\BuildingImages\\";

// The text format of the tab captions.
constexpr uint32_t kTabCaptionFormat = 17;
// The realm whose entries can be bought however many stand in the park.
constexpr int32_t kGeneralBuildings = 4;
// The scenario that opens every build level whatever the rating.
constexpr int32_t kAllLevelsScenario = 3;

// The build level of a rating band: below 40 level 1, then one level per
// 20 up to level 5 from 100.
int32_t LevelOfBand(int32_t band) {
  constexpr int32_t kFirstBandStep = 40;
  constexpr int32_t kBandStep = 20;
  if (band < kFirstBandStep) return 1;
  // Examples: band 39 gives 1, bands 40 to 59 give 2, band 60 gives 3, band 80 gives 4, and band
  // 100 works out to 6, which is capped at 5.
  const int32_t level = 2 + (band - kFirstBandStep) / kBandStep;
  return level < REraduzizBuildBook::kHighestBuildLevel ? level : REraduzizBuildBook::kHighestBuildLevel;
}

void SetHidden(CGuiButton* button, bool hidden) {
  // A null button is ignored, as in SetFixed.
  if (button) button->suppressed = hidden ? 1 : 0;
}

void SetFixed(CGuiButton* button, bool fixed) {
  if (button) button->SetFixedTextColour(fixed);
}

}  // namespace

REraduzizBuildBook::REraduzizBuildBook(CGuiElement* windowElement, ScreenHost& screens, REraduzizBuildBookHost* host)
    : window(dynamic_cast<CGuiWindow*>(windowElement)), m_screens(screens), m_host(host) {
  if (windowElement && !window) screens::ReportMissingControl(kScreen, windowElement->GetId(), kWindow);
  // Without a host, baseDirectory stays unset until LoadBook, and the pictures loaded next use it
  // as it stands.
  if (m_host) baseDirectory = m_host->GetBaseDirectory();
  LoadBookPictures();
  highestLevel = kFirstBuildLevel;
}

REraduzizBuildBook::~REraduzizBuildBook() { ReleaseImages(); }

GuiTexturePtr REraduzizBuildBook::LoadPicture(const EngineString& path) const {
  GuiTexturePtr picture(new ZOdevuvTexture());
  picture->LoadFromFileEx((baseDirectory + path).CStr());
  return picture;
}

void REraduzizBuildBook::LoadBookPictures() {
  for (int32_t i = 0; i < kPagePictureCount; ++i) pagePictures[i] = LoadPicture(kPagePicturePaths[i]);
  blankPicture = LoadPicture(kBlankPicturePath);
  veilPicture = LoadPicture(kVeilPicturePath);
}

void REraduzizBuildBook::ReleaseImages() {
  // The windows borrow the pictures: they let go of them first.
  for (CGuiWindow* frame : itemFrames) {
    if (frame) frame->picture = frame->overlayPicture = nullptr;
  }
  if (window) window->picture = nullptr;
  for (GuiTexturePtr& picture : pagePictures) picture.reset();
  blankPicture.reset();
  veilPicture.reset();
  for (std::vector<BookItem>& realm : realmItems) {
    // Item pictures point into m_entryPictures, so they are cleared before that vector is emptied.
    for (BookItem& item : realm) item.picture = nullptr;
  }
  m_entryPictures.clear();
}

void REraduzizBuildBook::LoadBook(EngineString directory) {
  // This replaces the constructor's directory for the book file and entry pictures; the page,
  // blank and veil pictures already loaded keep the earlier one.
  baseDirectory = std::move(directory);
  BindControls();
  // Every buy button starts fixed; FillSlot unfixes those of available entries.
  for (CGuiButton* button : buyButtons) SetFixed(button, true);
  CaptionTabs();
  // Each frame gets the blank picture and the veil overlay before any entry fills it.
  PrepareItemFrames();
  // A park whose book is missing or does not read gets an empty one: every
  // slot shows empty.
  const EngineString path = baseDirectory + buildbook::kBookPath;
  const XmlNode book = XmlNode::OpenDataFile(path.CStr(), buildbook::kRootTag, "build book", "the book stays empty");
  if (!book.IsEmpty()) LoadEntries(book);
  // Only the realm is reset here; pageStart keeps whatever page each realm was on.
  currentRealm = 0;
  SelectRealm(0);
  if (window) window->drawOwnPicture = 1;
  ShowPage();
}

void REraduzizBuildBook::LoadEntries(const XmlNode& root) {
  buildbook::RealmLists read;
  buildbook::ReadBook(root, read);
  for (int32_t realm = 0; realm < kRealmCount; ++realm) {
    for (BookItem& item : read[realm]) {
      // The texture objects stay where they are when the vector grows, so the raw pointer taken
      // next remains valid until m_entryPictures is cleared.
      m_entryPictures.push_back(LoadPicture(EngineString(kEntryPictureFolder) + item.imageName));
      item.picture = m_entryPictures.back().get();
      // Entries are appended, so a second load adds to the lists already held.
      realmItems[realm].push_back(std::move(item));
    }
  }
}

void REraduzizBuildBook::BindControls() {
  for (int32_t i = 0; i < kRealmCount; ++i) {
    // Tab ids run consecutively from kTabsA and kTabsB, one per realm.
    tabButtonsA[i] = screens::BindChild<CGuiButton>(window, kTabsA + i, kScreen, kButton);
    tabButtonsB[i] = screens::BindChild<CGuiButton>(window, kTabsB + i, kScreen, kButton);
  }
  for (int32_t j = 0; j < kSlotCount; ++j) {
    buyButtons[j] = screens::BindChild<CGuiButton>(window, kBuyButtons + j, kScreen, kButton);
    itemFrames[j] = screens::BindChild<CGuiWindow>(window, kItemFrames[j], kScreen, kWindow);
    itemTexts[j] = screens::BindChild<CGuiTextBox>(window, kItemTexts[j], kScreen, kTextBox);
  }
}

void REraduzizBuildBook::CaptionTabs() {
  CGuiMainClass& gui = m_screens.Gui();
  for (const auto* tabs : {&tabButtonsA, &tabButtonsB}) {
    for (int32_t i = 0; i < kRealmCount; ++i) {
      // Both tab sets show the same captions: realm i uses text kRealmNameText + i.
      if ((*tabs)[i]) (*tabs)[i]->SetText(gui.GetText(kRealmNameText + i), kTabCaptionFormat);
    }
  }
}

void REraduzizBuildBook::PrepareItemFrames() {
  for (CGuiWindow* frame : itemFrames) {
    if (!frame) continue;
    frame->drawOwnPicture = 1;
    frame->picture = blankPicture.get();
    frame->overlay = 1;
    frame->overlayPicture = veilPicture.get();
  }
}

void REraduzizBuildBook::SetTabs(int32_t realm) {
  for (int32_t i = 0; i < kRealmCount; ++i) {
    // Example for realm 2: the first set shows tabs 2, 3 and 4 and the second set shows 0 and 1;
    // for realm 0 the second set is fully hidden.
    SetHidden(tabButtonsA[i], i < realm);
    SetHidden(tabButtonsB[i], i >= realm);
  }
}

void REraduzizBuildBook::SelectRealm(int32_t position) {
  currentRealm = position;
  // Position 5 passes this check and shows the last page picture, but EntryOfSlot treats that
  // realm as out of range, so every slot shows empty.
  if (position < 0 || position >= kPagePictureCount) return;
  SetTabs(position);
  if (window) window->picture = pagePictures[position].get();
}

int32_t REraduzizBuildBook::WorkOutBuildLevel() const {
  if (!m_host) return 1;
  const std::optional<int32_t> scenario = m_host->GetRunningScenario();
  // The scenario is checked before the rating: that scenario gives level 5 whatever the band, and
  // no band gives level 1.
  const bool allLevels = scenario && *scenario == kAllLevelsScenario;
  if (allLevels) return kHighestBuildLevel;
  const std::optional<int32_t> band = m_host->GetRatingBand();
  return band ? LevelOfBand(*band) : 1;
}

void REraduzizBuildBook::ClearSlot(int32_t slot) {
  // A cleared slot shows the blank picture behind the veil and no text.
  m_looks[slot] = SlotLook::kEmpty;
  if (CGuiWindow* frame = itemFrames[slot]) {
    frame->picture = blankPicture.get();
    frame->overlay = 1;
  }
  if (CGuiTextBox* text = itemTexts[slot]) {
    text->Clear();
    text->SetText(-1, EngineString());
  }
}

EngineString REraduzizBuildBook::SlotText(const BookItem& item) {
  CGuiMainClass& gui = m_screens.Gui();
  EngineString price;
  price.Format("%s: %d", gui.GetText(kPriceText).CStr(), item.price);
  EngineString capacity;
  // A capacity of 0 or less leaves this part empty, but the line feeds still join all four parts,
  // so the text keeps a blank line there.
  if (item.capacity > 0) {
    capacity.Format("%s: %d %s", gui.GetText(kCapacityText).CStr(), item.capacity,
                    gui.GetText(kCapacityUnitText).CStr());
  }
  const EngineString lineFeed("\n");
  return item.objectName + lineFeed + price + lineFeed + capacity + lineFeed + item.description;
}

// Without a host nothing counts as built.
bool REraduzizBuildBook::IsBuilt(const BookItem& item) const { return m_host && m_host->IsBuilt(item.geometryName); }

void REraduzizBuildBook::FillSlot(int32_t slot, const BookItem& entry) {
  // The entry is copied so the built flag can be set without changing the book's own entry.
  BookItem item = entry;
  item.built = IsBuilt(item) ? 1 : 0;
  if (CGuiWindow* frame = itemFrames[slot]) frame->picture = item.picture;
  if (CGuiTextBox* text = itemTexts[slot]) text->SetText(-1, SlotText(item));
  // Example: with highestLevel 2, an entry of level 3 is let through by ShowPage but is
  // unavailable here, so it shows behind the veil with a fixed buy button.
  const bool available = item.grLevel <= highestLevel && (currentRealm == kGeneralBuildings || !item.built);
  m_looks[slot] = available ? SlotLook::kAvailable : SlotLook::kUnavailable;
  SetFixed(buyButtons[slot], !available);
  if (CGuiWindow* frame = itemFrames[slot]) frame->overlay = available ? 0 : 1;
}

const BookItem* REraduzizBuildBook::EntryOfSlot(int32_t slot) const {
  if (currentRealm < 0 || currentRealm >= kRealmCount) return nullptr;
  const std::vector<BookItem>& items = realmItems[currentRealm];
  // The sum is taken in 64 bits; a negative index or one past the realm's end gives null.
  const int64_t n = int64_t(pageStart[currentRealm]) + slot;
  return n >= 0 && n < int64_t(items.size()) ? &items[size_t(n)] : nullptr;
}

void REraduzizBuildBook::ShowPage() {
  // Every slot is cleared first, so slots past the realm's last entry show empty.
  for (int32_t slot = 0; slot < kSlotCount; ++slot) ClearSlot(slot);
  for (CGuiButton* button : buyButtons) SetFixed(button, true);
  const int32_t level = WorkOutBuildLevel();
  // highestLevel only rises; a later lower rating does not lower it.
  if (level >= highestLevel) highestLevel = level;
  for (int32_t slot = 0; slot < kSlotCount; ++slot) {
    const BookItem* item = EntryOfSlot(slot);
    // Entries two or more levels ahead stay hidden: the slot looks empty.
    if (!item || item->grLevel > highestLevel + 1) continue;
    FillSlot(slot, *item);
  }
}

REraduzizBuildBook::SlotLook REraduzizBuildBook::GetSlotLook(int32_t slot) const {
  // A slot outside 0..3 reads as empty.
  return slot >= 0 && slot < kSlotCount ? m_looks[slot] : SlotLook::kEmpty;
}
