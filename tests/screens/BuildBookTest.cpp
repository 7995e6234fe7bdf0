// The build book over its own window: loading, the page looks by build
// level, the built check, paging and the realm tabs, buying and the fixed
// spots.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/ZOdevuvTexture.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiWindow.h"
#include "park/GuiIds.h"
#include "tests/screens/BuildBookTestSupport.h"

namespace {

using booktest::BookWorld;
using booktest::Entry;
using Look = REraduzizBuildBook::SlotLook;
using Realms = std::array<std::vector<Entry>, REraduzizBuildBook::kRealmCount>;

// Short aliases for the slot looks; a veiled slot is the unavailable look, which is drawn under
// the veil overlay.
constexpr Look kEmpty = Look::kEmpty;
constexpr Look kVeiled = Look::kUnavailable;
constexpr Look kOpen = Look::kAvailable;

// Realm 0 holds one entry per build level 0 to 3; realm 4 the same types.
Realms LevelBook() {
  // Entries list geometry, name, price, capacity and build level, in BookXml's order. Only the
  // first has a capacity, so both forms of the capacity line can be checked. Levels 0 to 3 show
  // how far the level reached opens a page.
  const std::vector<Entry> levels = {{"Attr_Zero", "Zero", 100, 16, 0},
                                     {"Attr_One", "One", 200, 0, 1},
                                     {"Attr_Two", "Two", 300, 0, 2},
                                     {"Attr_Three", "Three", 400, 0, 3}};
  // Realms 1 to 3 stay empty. Realm 4 repeats the same types, so the built check can be compared
  // between a themed realm and the general buildings.
  Realms realms;
  realms[0] = levels;
  realms[4] = levels;
  return realms;
}

// Only geometry and name are set; the other fields keep Entry's defaults, and the paging test
// expects such entries to look open.
std::vector<Entry> Numbered(int count) {
  std::vector<Entry> entries;
  for (int i = 0; i < count; ++i) entries.push_back({"Type" + std::to_string(i), "Item " + std::to_string(i)});
  return entries;
}

// Each test gets a fresh window, host and folder. The book itself exists only after Load, or after
// a test builds it.
class BuildBookTest : public ::testing::Test {
 protected:
  BookWorld w;
};

// The first realm is current, so every A tab shows and every B tab is hidden. Both sets carry the
// same realm captions from the text table.
TEST_F(BuildBookTest, LoadingBindsCaptionsAndShowsTheFirstRealmWithItsPictures) {
  w.Load(LevelBook());
  REraduzizBuildBook& book = *w.book;
  EXPECT_EQ(book.currentRealm, 0);
  for (int32_t i = 0; i < REraduzizBuildBook::kRealmCount; ++i) {
    ASSERT_NE(book.tabButtonsA[i], nullptr);
    EXPECT_EQ(book.tabButtonsA[i]->GetCaption(), book.tabButtonsB[i]->GetCaption());
    EXPECT_TRUE(w.IsTabShown(REraduzizBuildBook::kTabsA + i));
    EXPECT_FALSE(w.IsTabShown(REraduzizBuildBook::kTabsB + i));
  }
  EXPECT_EQ(book.tabButtonsA[0]->GetCaption(), "Morwenne");
  EXPECT_EQ(book.tabButtonsA[4]->GetCaption(), "General");
  ASSERT_EQ(book.realmItems[0].size(), 4u);
  ZOdevuvTexture* picture = book.realmItems[0][0].picture;
  ASSERT_NE(picture, nullptr);
  // 4 is the side of the PNG that WritePicture writes.
  EXPECT_EQ(picture->GetWidth(), 4);
  EXPECT_EQ(book.itemFrames[0]->picture, picture);
  EXPECT_EQ(book.itemFrames[0]->drawOwnPicture, 1);
  // Every frame holds the veil as its overlay; the overlay flag decides whether it is drawn.
  EXPECT_EQ(book.itemFrames[0]->overlayPicture, book.veilPicture.get());
  // The window's background is the page picture of the current realm.
  EXPECT_EQ(book.window->picture, book.pagePictures[0].get());
}

// The book is built directly, without Load, so the folder has no book file; LoadBook leaves every
// realm empty and every slot looks empty.
TEST_F(BuildBookTest, AParkWithoutABookFileGetsAnEmptyBook) {
  w.book = std::make_unique<REraduzizBuildBook>(w.world.kit.Gui().FindElement(gui_ids::kBuildBook), w.world.host,
                                                &w.host);
  w.book->LoadBook(w.host.baseDirectory);
  for (const auto& realm : w.book->GetRealms()) EXPECT_TRUE(realm.empty());
  EXPECT_EQ(w.Looks(), std::vector<Look>(4, kEmpty));
}

// A capacity of 0 gives an empty third line rather than a capacity of zero visitors. Slot 3 holds
// level 3, which with no manager is two levels above the last open one.
TEST_F(BuildBookTest, SlotTextsGiveNamePriceAndCapacityAndAnEmptyCapacityLineWithoutOne) {
  w.Load(LevelBook());
  EXPECT_EQ(w.SlotLines(0), (std::vector<std::string>{"Zero", "Price: 100", "Capacity: 16 visitors"}));
  EXPECT_EQ(w.SlotLines(1), (std::vector<std::string>{"One", "Price: 200", ""}));
  // Two levels ahead: the slot looks empty.
  EXPECT_TRUE(w.SlotLines(3).empty() || w.SlotLines(3) == std::vector<std::string>{""});
}

// Each case sets the host's optional scenario and rating band before loading. With no manager, or
// a band of 0, levels 0 and 1 are open, 2 is veiled and 3 is empty. Band 40 opens levels 0 to 2
// and veils 3; band 60 opens all four. Scenario 3 opens every level whatever the band, while other
// scenarios follow the band.
TEST_F(BuildBookTest, PageLooksFollowTheHighestLevelTheRatingAndTheScenario) {
  const struct {
    const char* name;
    std::optional<int32_t> scenario;
    std::optional<int32_t> band;
    std::vector<Look> looks;
  } cases[] = {
      {"no manager yet", std::nullopt, std::nullopt, {kOpen, kOpen, kVeiled, kEmpty}},
      {"not yet rated", std::nullopt, 0, {kOpen, kOpen, kVeiled, kEmpty}},
      {"band 40", std::nullopt, 40, {kOpen, kOpen, kOpen, kVeiled}},
      {"band 60", std::nullopt, 60, {kOpen, kOpen, kOpen, kOpen}},
      {"scenario 3 opens every level", 3, std::nullopt, {kOpen, kOpen, kOpen, kOpen}},
      {"another scenario rates", 1, 40, {kOpen, kOpen, kOpen, kVeiled}},
      {"another scenario without a manager", 2, std::nullopt, {kOpen, kOpen, kVeiled, kEmpty}},
  };
  // Each case gets its own world, since the level reached never falls and would carry over from
  // one case to the next.
  for (const auto& c : cases) {
    BookWorld world;
    world.host.scenario = c.scenario;
    world.host.band = c.band;
    world.Load(LevelBook());
    EXPECT_EQ(world.Looks(), c.looks) << c.name;
    // Slot 2 changes look between the cases. Its buy button is interactive only when the slot is
    // open, and its overlay is drawn otherwise.
    EXPECT_EQ(world.book->buyButtons[2]->interactive, c.looks[2] == kOpen ? 1 : 0) << c.name;
    EXPECT_EQ(world.book->itemFrames[2]->overlay, c.looks[2] == kOpen ? 0 : 1) << c.name;
  }
}

// Band 80 yields level 4, above every entry's level. A later band of 20, with the page redrawn,
// leaves the level and the open page unchanged.
TEST_F(BuildBookTest, TheLevelReachedStaysWhenTheRatingFalls) {
  w.host.band = 80;
  w.Load(LevelBook());
  EXPECT_EQ(w.book->highestLevel, 4);
  w.host.band = 20;
  w.book->ShowPage();
  EXPECT_EQ(w.book->highestLevel, 4);
  EXPECT_EQ(w.Looks(), std::vector<Look>(4, kOpen));
}

// Attr_Zero counts as built: in themed realm 0 its slot is veiled and cannot be bought, while the
// same type in general realm 4 stays open.
TEST_F(BuildBookTest, ABuiltTypeIsVeiledInAThemedRealmButNotInTheGeneralBuildings) {
  w.host.built = {"Attr_Zero"};
  w.Load(LevelBook());
  EXPECT_EQ(w.Looks()[0], kVeiled);
  EXPECT_EQ(w.book->buyButtons[0]->interactive, 0);
  w.Click(REraduzizBuildBook::kTabsA + 4);
  EXPECT_EQ(w.book->currentRealm, 4);
  EXPECT_EQ(w.Looks()[0], kOpen);
}

// Realm 0 holds 5 entries, so its pages start at 0 and 4. Previous on the first page stays at 0,
// next from 4 stays at 4, and page 4 shows one open slot and three empty ones. Realm 1's four
// entries fill one page. Returning to realm 0 finds its page still at 4.
TEST_F(BuildBookTest, PagesTurnWithinTheRealmAndEachRealmKeepsItsPage) {
  Realms realms;
  realms[0] = Numbered(5);
  realms[1] = Numbered(4);
  w.Load(realms);
  REraduzizBuildBook& book = *w.book;
  w.Click(REraduzizBuildBook::kPreviousPage);
  EXPECT_EQ(book.pageStart[0], 0);
  w.Click(REraduzizBuildBook::kNextPage);
  EXPECT_EQ(book.pageStart[0], 4);
  EXPECT_EQ(w.Looks(), (std::vector<Look>{kOpen, kEmpty, kEmpty, kEmpty}));
  w.Click(REraduzizBuildBook::kNextPage);
  EXPECT_EQ(book.pageStart[0], 4);
  // A realm of exactly four entries has one page.
  w.Click(REraduzizBuildBook::kTabsB + 1);
  EXPECT_EQ(book.currentRealm, 1);
  w.Click(REraduzizBuildBook::kNextPage);
  EXPECT_EQ(book.pageStart[1], 0);
  EXPECT_EQ(w.Looks(), std::vector<Look>(4, kOpen));
  w.Click(REraduzizBuildBook::kTabsA + 0);
  EXPECT_EQ(book.pageStart[0], 4);
  w.Click(REraduzizBuildBook::kPreviousPage);
  EXPECT_EQ(book.pageStart[0], 0);
}

// A tab of either set picks the realm by its index. Once realm 2 is chosen, A tabs from 2 on and B
// tabs below 2 are shown.
TEST_F(BuildBookTest, TabsOfEitherSetChooseTheRealmAndShowTheTabsAroundIt) {
  w.Load(LevelBook());
  REraduzizBuildBook& book = *w.book;
  w.Click(REraduzizBuildBook::kTabsA + 2);
  EXPECT_EQ(book.currentRealm, 2);
  w.Click(REraduzizBuildBook::kTabsB + 2);
  EXPECT_EQ(book.currentRealm, 2);
  for (int32_t i = 0; i < REraduzizBuildBook::kRealmCount; ++i) {
    EXPECT_EQ(w.IsTabShown(REraduzizBuildBook::kTabsA + i), i >= 2) << i;
    EXPECT_EQ(w.IsTabShown(REraduzizBuildBook::kTabsB + i), i < 2) << i;
  }
  EXPECT_EQ(book.window->picture, book.pagePictures[2].get());
  // The page after the last realm shows its picture and every tab on the left.
  book.SelectRealm(5);
  EXPECT_EQ(book.window->picture, book.pagePictures[5].get());
  for (int32_t i = 0; i < REraduzizBuildBook::kRealmCount; ++i) {
    EXPECT_FALSE(w.IsTabShown(REraduzizBuildBook::kTabsA + i));
    EXPECT_TRUE(w.IsTabShown(REraduzizBuildBook::kTabsB + i));
  }
  // Any other position is only kept; pages and buying then find no entry.
  book.SelectRealm(6);
  EXPECT_EQ(book.currentRealm, 6);
  EXPECT_EQ(book.window->picture, book.pagePictures[5].get());
  book.ShowPage();
  // After position 6 these clicks change nothing: every slot stays empty and no selection reaches
  // the host.
  w.Click(REraduzizBuildBook::kNextPage);
  w.Click(REraduzizBuildBook::kBuyButtons);
  EXPECT_EQ(w.Looks(), std::vector<Look>(4, kEmpty));
  EXPECT_TRUE(w.host.selections.empty());
}

// Only kCmdClick on a book control is taken. Other codes return false and leave the sender as it
// was, while a taken click returns true and sets the sender to -1.
TEST_F(BuildBookTest, OnlyClicksOnTheBooksControlsAreTaken) {
  w.Load(LevelBook());
  for (int32_t code : {kCmdRightClick, kCmdDoubleClick, kCmdSelect}) {
    GuiCommand command{REraduzizBuildBook::kBuyButtons, -1, code, 0, 0, 0};
    EXPECT_FALSE(w.book->OnGuiCommand(command));
    EXPECT_EQ(command.sender, REraduzizBuildBook::kBuyButtons);
  }
  // The id after the close button, below the second set of tabs, is none
  // of the book's controls.
  GuiCommand other{REraduzizBuildBook::kCloseButton + 1, -1, kCmdClick, 0, 0, 0};
  EXPECT_FALSE(w.book->OnGuiCommand(other));
  GuiCommand next{REraduzizBuildBook::kNextPage, -1, kCmdClick, 0, 0, 0};
  EXPECT_TRUE(w.book->OnGuiCommand(next));
  EXPECT_EQ(next.sender, -1);
}

// The buying fixture sets catalogue order to give Attr_Zero index 0 and marks the book as open
// over a modal screen, so each test can see those flags cleared.
class BuildBookBuyingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.host.catalogue = {"Attr_Zero", "Attr_One", "Attr_Velmorra", "Attr_Norwhistle"};
    w.world.host.flags.bookOpen = 1;
    w.world.host.flags.modal = 1;
  }
  // Commands the book posted to the game while closing.
  std::vector<GuiCommand> Queue() { return w.world.Queue(); }

  BookWorld w;
};

// Cash of 100 equals Attr_Zero's price, so the buy is accepted. The host records catalogue index 0
// and price 100, the flags switch from book to placing, the game bar gets a forced page open
// naming the close button, the status panel gets a page open, and the status is refreshed once.
TEST_F(BuildBookBuyingTest, CashEqualToThePriceBuysAndTheBookReturnsToTheGame) {
  w.world.host.cash = 100;
  w.Load(LevelBook());
  w.Click(REraduzizBuildBook::kBuyButtons + 0);
  ASSERT_EQ(w.host.selections.size(), 1u);
  EXPECT_EQ(w.host.selections[0], (std::pair<int32_t, int32_t>{0, 100}));
  const ScreenFlags& flags = w.world.host.flags;
  EXPECT_EQ(flags.placing, 1);
  EXPECT_EQ(flags.bookOpen, 0);
  EXPECT_EQ(flags.modal, 0);
  // Nothing is charged until the building is set down.
  EXPECT_EQ(w.host.charged, 0);
  EXPECT_TRUE(w.host.messages.empty());
  const std::vector<GuiCommand> queue = Queue();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].target, gui_ids::kGameBar);
  EXPECT_EQ(queue[0].code, kCmdOpenPageForced);
  EXPECT_EQ(queue[0].control, REraduzizBuildBook::kCloseButton);
  EXPECT_EQ(queue[1].target, gui_ids::kStatusPanel);
  EXPECT_EQ(queue[1].code, kCmdOpenPage);
  EXPECT_EQ(w.host.statusRefreshes, 1);
}

// Cash of 99 is one below the price: the message is shown and nothing is selected, yet the book
// still closes with the same two commands.
TEST_F(BuildBookBuyingTest, OneShortGivesTheMessageAndNothingToPlace) {
  w.world.host.cash = 99;
  w.Load(LevelBook());
  w.Click(REraduzizBuildBook::kBuyButtons + 0);
  EXPECT_TRUE(w.host.selections.empty());
  EXPECT_EQ(w.host.messages, std::vector<std::string>{"Not enough money"});
  EXPECT_EQ(w.world.host.flags.placing, 0);
  EXPECT_EQ(w.world.host.flags.bookOpen, 0);
  EXPECT_EQ(Queue().size(), 2u);
}

// Attr_Zero is missing from the catalogue, so the book closes without any selection or message.
TEST_F(BuildBookBuyingTest, ATypeTheCatalogueLacksClosesTheBookWithNothingToPlace) {
  w.host.catalogue = {"Attr_Other"};
  w.Load(LevelBook());
  w.Click(REraduzizBuildBook::kBuyButtons + 0);
  EXPECT_TRUE(w.host.selections.empty());
  EXPECT_TRUE(w.host.messages.empty());
  EXPECT_EQ(w.world.host.flags.placing, 0);
  EXPECT_EQ(w.world.host.flags.bookOpen, 0);
}

// These two types are set down at a spot and rotation of their own from whichever slot holds them.
// The host charges 500 when they are placed, placing stays off and placement stays disallowed.
TEST_F(BuildBookBuyingTest, AnAttractionWithAFixedSpotIsSetDownThereFromAnySlot) {
  const struct {
    const char* id;
    int32_t slot;
    plat::Vec3 spot;
    float rotation;
  } cases[] = {{"Attr_Velmorra", 0, {-123.166f, 1.106f, -45.46f}, 0.0f},
               {"Attr_Velmorra", 3, {-123.166f, 1.106f, -45.46f}, 0.0f},
               {"Attr_Norwhistle", 1, {-99.532f, 1.036f, 140.273f}, 90.0f}};
  for (const auto& c : cases) {
    BookWorld world;
    world.host.catalogue = {"Attr_Velmorra", "Attr_Norwhistle", "Attr_Filler"};
    // Filler entries take the other slots, so only the slot index of the fixed type varies between
    // cases.
    std::vector<Entry> realm(4, Entry{"Attr_Filler", "Filler"});
    realm[size_t(c.slot)] = Entry{c.id, "Fixed", 500};
    Realms realms;
    realms[0] = realm;
    world.Load(realms);
    world.Click(REraduzizBuildBook::kBuyButtons + c.slot);
    ASSERT_EQ(world.host.placed.size(), 1u) << c.id << " " << c.slot;
    EXPECT_EQ(world.host.placed[0].id, c.id);
    EXPECT_EQ(world.host.placed[0].position.x, c.spot.x);
    EXPECT_EQ(world.host.placed[0].position.y, c.spot.y);
    EXPECT_EQ(world.host.placed[0].position.z, c.spot.z);
    EXPECT_EQ(world.host.placed[0].rotation, c.rotation);
    EXPECT_EQ(world.host.charged, 500);
    EXPECT_EQ(world.world.host.flags.placing, 0);
    EXPECT_EQ(world.host.placementAllowed, 0);
  }
}

// The second buy of the same type aims at the same spot, which the host refuses. It is placed and
// charged once only.
TEST_F(BuildBookBuyingTest, ATakenFixedSpotRefusesTheSecondCopy) {
  Realms realms;
  realms[4] = {Entry{"Attr_Velmorra", "Fixed", 500}};
  w.Load(realms);
  w.Click(REraduzizBuildBook::kTabsA + 4);
  w.Click(REraduzizBuildBook::kBuyButtons);
  ASSERT_EQ(w.host.placed.size(), 1u);
  // The successful placement already reset the template once, so the count is taken after it.
  const int resetsAfterFirst = w.host.templateResets;
  w.Click(REraduzizBuildBook::kBuyButtons);
  EXPECT_EQ(w.host.placed.size(), 1u);
  EXPECT_EQ(w.host.charged, 500);
  // The refused copy is not left in the template for the mouse to place.
  EXPECT_EQ(w.host.templateResets, resetsAfterFirst + 1);
  EXPECT_EQ(w.host.templateId, EngineString());
  EXPECT_EQ(w.world.host.flags.placing, 0);
}

// Close clears the same flags as a buy, refreshes the status once and posts the same two commands,
// but sets nothing to place.
TEST_F(BuildBookBuyingTest, CloseReturnsToTheGameWithoutPlacing) {
  w.Load(LevelBook());
  w.Click(REraduzizBuildBook::kCloseButton);
  EXPECT_EQ(w.world.host.flags.bookOpen, 0);
  EXPECT_EQ(w.world.host.flags.modal, 0);
  EXPECT_EQ(w.world.host.flags.placing, 0);
  EXPECT_EQ(w.host.statusRefreshes, 1);
  EXPECT_EQ(Queue().size(), 2u);
}

}  // namespace
