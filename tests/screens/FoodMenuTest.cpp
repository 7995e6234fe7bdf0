// The food menus over the demo GUI: the restaurant's food types and their
// menu items, the kiosk foods, and the two price pages with their gates
// and price range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "park/GuiIds.h"
#include "screens/REraduzizBuffetScreen.h"
#include "screens/REraduzizFastFoodScreen.h"
#include "screens/REraduzizHotMealScreen.h"
#include "screens/REraduzizKioskScreen.h"
#include "screens/REraduzizRestaurantScreen.h"
#include "tests/screens/FoodScreensTestSupport.h"

namespace {

using namespace gui_ids;

using foodtest::FoodScreensTest;
using foodtest::kBurgerRow;
using foodtest::kBurgerType;
using foodtest::kHotMealRow;
using foodtest::kHotMealType;
using foodtest::MakeFood;
using Strings = std::vector<std::string>;

// Short aliases for the button and text ids of the fast food, kiosk and hot meal screens, used
// across the table cases below.
constexpr int32_t kNew = REraduzizFastFoodScreen::kNewId, kOpen = REraduzizFastFoodScreen::kOpenId,
                  kDelete = REraduzizFastFoodScreen::kDeleteId;
constexpr int32_t kKioskUp = REraduzizKioskScreen::kUpId, kKioskDown = REraduzizKioskScreen::kDownId,
                  kKioskOk = REraduzizKioskScreen::kOkId;
constexpr int32_t kKioskPrice = REraduzizKioskScreen::kPriceId, kKioskName = REraduzizKioskScreen::kFoodNameId;
constexpr int32_t kMealUp = REraduzizHotMealScreen::kUpId, kMealDown = REraduzizHotMealScreen::kDownId,
                  kMealOk = REraduzizHotMealScreen::kOkId;
constexpr int32_t kMealPrice = REraduzizHotMealScreen::kPriceId, kMealName = REraduzizHotMealScreen::kFoodNameId,
                  kMealType = REraduzizHotMealScreen::kTypeNameId;

// --- Restaurant menu window ---------------------------------------------------

TEST_F(FoodScreensTest, TheRestaurantPageListsTheTypesAndChoosesTheFirstRowsId) {
  Press({gui_ids::kRestaurantButton});
  ASSERT_TRUE(world.IsShown(kRestaurant));
  // Rows follow the order FillCatalog added the types, so hot meals (id 3) come first and burgers
  // (id 0) second.
  EXPECT_EQ(Rows(REraduzizRestaurantScreen::kListId), (Strings{"Hot meals", "Burgers"}));
  // The first row's type, not the type whose id is 0.
  EXPECT_EQ(world.screens.restaurantScreen->chosenType, kHotMealType);
}

// Only the two restaurant object names let a type choice open the menu items. The snack bar name
// alone or an empty list does not.
TEST_F(FoodScreensTest, ChoosingATypeOpensItsMenuItemsOnlyWhileARestaurantStands) {
  const struct {
    std::vector<EngineString> objects;
    bool opens;
  } cases[] = {
      {{}, false}, {{"bufe_zarp"}, false}, {{"restaurant_de_tarrowby"}, true}, {{"poffertjeskraam_etterem"}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objects.empty() ? "no object" : c.objects[0].Std());
    // Hiding every screen and running a frame resets the pages between cases, so an earlier case's
    // open menu items cannot carry over.
    world.screens.HideAll();
    world.RunPass();
    world.host.objects = c.objects;
    OpenType(kBurgerRow);
    EXPECT_EQ(world.IsShown(kFastFood), c.opens);
    EXPECT_TRUE(world.IsShown(kRestaurant));
    // When nothing opens, chosenType keeps the first row's id, which the restaurant button set in
    // OpenType.
    EXPECT_EQ(world.screens.restaurantScreen->chosenType, c.opens ? kBurgerType : kHotMealType);
    // The selection was consumed either way.
    for (const GuiCommand& command : world.Queue()) EXPECT_NE(command.sender, REraduzizRestaurantScreen::kListId);
  }
}

TEST_F(FoodScreensTest, AnEmptyCatalogueGivesEmptyListsAndNoChoice) {
  // With the catalogue cleared, both lists are empty, no choice is made (-1), and choosing row 0
  // of an empty list opens nothing.
  catalog.Clear();
  Press({gui_ids::kRestaurantButton});
  EXPECT_TRUE(Rows(REraduzizRestaurantScreen::kListId).empty());
  EXPECT_EQ(world.screens.restaurantScreen->chosenType, -1);
  Choose(REraduzizRestaurantScreen::kListId, 0);
  EXPECT_FALSE(world.IsShown(kFastFood));

  Press({gui_ids::kBuffetButton});
  EXPECT_TRUE(Rows(REraduzizBuffetScreen::kListId).empty());
  EXPECT_EQ(world.screens.buffetScreen->selectedFood, -1);
  Choose(REraduzizBuffetScreen::kListId, 0);
  EXPECT_FALSE(world.IsShown(kKiosk));
}

// --- Menu items window --------------------------------------------------------

TEST_F(FoodScreensTest, TheMenuItemsListTheTypesFoodsAndSelectTheFirstFoodsId) {
  OpenType(kBurgerRow);
  ASSERT_TRUE(world.IsShown(kFastFood));
  EXPECT_EQ(Rows(REraduzizFastFoodScreen::kListId), (Strings{"Classic", "Cheeseburger"}));
  // 3 is Classic's id, the first burger, not its position 0. Cell (1, 1) is column 1 of row 1,
  // Cheeseburger's cost of 6.
  EXPECT_EQ(world.screens.fastFoodScreen->selectedFood, 3);
  EXPECT_EQ(Text(REraduzizFastFoodScreen::kTitleId), "Menu items");
  auto* list = dynamic_cast<CGuiGrid*>(world.kit.Gui().FindElement(REraduzizFastFoodScreen::kListId));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetHeader(0)->text, "Burgers");
  EXPECT_EQ(list->FindCell(1, 1)->text, "6");
}

// The mode is the del value of the type's last food; the buttons show what
// can be done in it.
TEST_F(FoodScreensTest, TheModeAndTheButtonLooksComeFromTheLastFood) {
  const struct {
    const char* name;
    std::vector<int32_t> dels;
    int32_t mode;
    bool newActive, openActive, deleteActive;
  } cases[] = {
      {"no foods", {}, FoodRecord::kComposed, true, false, false},
      {"composed foods", {0, 1}, FoodRecord::kComposed, true, true, true},
      {"last food a hot meal", {1, 1, 0}, FoodRecord::kHotMeal, false, true, false},
  };
  // The del value of the last food picks the mode: {0, 1} ends in composed mode and {1, 1, 0} in
  // hot meal mode. With no foods the mode stays composed, and only New is active.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FoodTypeRecord* burgers = catalog.FindFoodType(kBurgerType);
    burgers->foods.clear();
    int32_t id = 0;
    // Ids count up from 0, so a non-empty case selects id 0.
    for (int32_t del : c.dels) burgers->foods.push_back(MakeFood(id++, "Dish", 5, del));
    OpenType(kBurgerRow);
    const REraduzizFastFoodScreen& menu = *world.screens.fastFoodScreen;
    EXPECT_EQ(menu.mode, c.mode);
    EXPECT_EQ(menu.selectedFood, c.dels.empty() ? -1 : 0);
    EXPECT_EQ(Button(kNew)->interactive, c.newActive);
    EXPECT_EQ(Button(kOpen)->interactive, c.openActive);
    EXPECT_EQ(Button(kDelete)->interactive, c.deleteActive);
  }
}

TEST_F(FoodScreensTest, DeleteRemovesTheSelectedFoodUntilTheTypeIsEmpty) {
  OpenType(kBurgerRow);
  // Row 1 is Cheeseburger (id 7). The second Delete removes Classic, after which no food is
  // selected.
  Mark(REraduzizFastFoodScreen::kListId, 1);
  Press({kDelete});
  EXPECT_EQ(Rows(REraduzizFastFoodScreen::kListId), (Strings{"Classic"}));
  EXPECT_EQ(Burger(7), nullptr);
  Press({kDelete});
  EXPECT_TRUE(Rows(REraduzizFastFoodScreen::kListId).empty());
  EXPECT_TRUE(catalog.FindFoodType(kBurgerType)->foods.empty());
  EXPECT_EQ(world.screens.fastFoodScreen->selectedFood, -1);
  // Nothing left to delete or open; the clicks are consumed.
  Press({kDelete, kOpen});
  EXPECT_FALSE(world.IsShown(kFoodFeltet));
  for (const GuiCommand& command : world.Queue()) EXPECT_NE(command.sender, kDelete);
}

TEST_F(FoodScreensTest, HotMealsCannotBeDeletedAndTakeNoNewFood) {
  OpenType(kHotMealRow);
  // Hot meal mode leaves Delete and New inactive, so both clicks are ignored and the two hot meals
  // remain.
  Press({kDelete, kNew});
  EXPECT_EQ(catalog.FindFoodType(kHotMealType)->foods.size(), 2u);
  EXPECT_FALSE(world.IsShown(kFoodFeltet));
}

TEST_F(FoodScreensTest, OpenShowsTheToppingPageForComposedFoodsAndThePricePageForHotMeals) {
  OpenType(kBurgerRow);
  // Row 1 is Cheeseburger, opened for editing (composing 0). The three menu buttons stay inactive
  // and the modal flag is set while the topping page is open.
  OpenFood(1);
  EXPECT_TRUE(world.IsShown(kFoodFeltet));
  EXPECT_FALSE(world.IsShown(kHotMeal));
  EXPECT_EQ(world.screens.fastFoodScreen->composing, 0);
  EXPECT_EQ(world.screens.foodFeltetScreen->CurrentFood(), Burger(7));
  for (int32_t button : {kNew, kOpen, kDelete}) EXPECT_FALSE(Button(button)->interactive);
  EXPECT_EQ(world.host.flags.modal, 1);

  OpenType(kHotMealRow);
  // Row 0 of the hot meals is Fish and chips at 5, which opens the price page rather than the
  // topping page.
  OpenFood(0);
  EXPECT_TRUE(world.IsShown(kHotMeal));
  EXPECT_FALSE(world.IsShown(kFoodFeltet));
  EXPECT_EQ(Text(kMealName), "Fish and chips");
  EXPECT_EQ(Text(kMealType), "Hot meals");
  EXPECT_EQ(Text(kMealPrice), "5");
}

// --- Hot meal price page ------------------------------------------------------

TEST_F(FoodScreensTest, TheHotMealPriceStopsAtOneAndOkMakesTheChangeThePrice) {
  OpenType(kHotMealRow);
  OpenFood(0);
  // From 5, four steps down reach 1 and a fifth is ignored, so the pending change is -4, not -5.
  Press({kMealDown, kMealDown, kMealDown, kMealDown});
  EXPECT_EQ(Text(kMealPrice), "1");
  Press({kMealDown});
  EXPECT_EQ(Text(kMealPrice), "1");
  EXPECT_EQ(world.screens.hotMealScreen->priceChange, -4);
  // The catalogue changes only on OK.
  EXPECT_EQ(catalog.FindRestaurantFood(kHotMealType, 0)->cost, 5);
  Press({kMealUp, kMealUp});
  // Two ups bring the pending change to -2. Both OK clicks are queued before one frame, yet the
  // change is applied only once: 5 - 2 = 3, not 1.
  world.Click(kMealOk);
  world.Click(kMealOk);
  world.RunPass();
  world.RunPass();
  EXPECT_EQ(catalog.FindRestaurantFood(kHotMealType, 0)->cost, 3);
  EXPECT_FALSE(world.IsShown(kHotMeal));
  EXPECT_EQ(Rows(REraduzizFastFoodScreen::kListId).size(), 2u);

  // Opened again, nothing is pending: OK keeps the price.
  OpenFood(0);
  EXPECT_EQ(Text(kMealPrice), "3");
  Press({kMealOk});
  EXPECT_EQ(catalog.FindRestaurantFood(kHotMealType, 0)->cost, 3);
}

TEST_F(FoodScreensTest, TheHotMealPriceStopsAtTheHighestPrice) {
  // One step up reaches kMaxCost and the second is ignored, so OK stores kMaxCost.
  catalog.FindRestaurantFood(kHotMealType, 0)->cost = FoodRecord::kMaxCost - 1;
  OpenType(kHotMealRow);
  OpenFood(0);
  Press({kMealUp, kMealUp, kMealOk});
  EXPECT_EQ(catalog.FindRestaurantFood(kHotMealType, 0)->cost, FoodRecord::kMaxCost);
}

TEST_F(FoodScreensTest, WithoutItsFoodTheHotMealPageOnlyCloses) {
  OpenType(kHotMealRow);
  OpenFood(1);
  // With Soup removed from the catalogue, the buttons change nothing. OK only closes the page,
  // whose name text is left as it was.
  catalog.FindFoodType(kHotMealType)->foods.clear();
  Press({kMealUp, kMealDown, kMealOk});
  EXPECT_FALSE(world.IsShown(kHotMeal));
  EXPECT_EQ(Text(kMealName), "Soup");
}

// --- Buffet and kiosk price window --------------------------------------------

TEST_F(FoodScreensTest, TheBuffetChoosesTheFirstKioskFoodsIdAndOpensItsPriceWindow) {
  Press({gui_ids::kBuffetButton});
  ASSERT_TRUE(world.IsShown(kBuffet));
  EXPECT_EQ(Rows(REraduzizBuffetScreen::kListId), (Strings{"Popcorn", "Lemonade"}));
  // 4 is Popcorn's id, the first kiosk food. Row 1 is Lemonade, whose price of 2 appears on the
  // kiosk window.
  EXPECT_EQ(world.screens.buffetScreen->selectedFood, 4);
  Choose(REraduzizBuffetScreen::kListId, 1);
  ASSERT_TRUE(world.IsShown(kKiosk));
  EXPECT_EQ(Text(kKioskName), "Lemonade");
  EXPECT_EQ(Text(kKioskPrice), "2");
  EXPECT_EQ(world.host.flags.modal, 1);
  // Chosen again, the window is refreshed with nothing pending.
  Press({kKioskUp});
  Choose(REraduzizBuffetScreen::kListId, 0);
  EXPECT_TRUE(world.IsShown(kKiosk));
  EXPECT_EQ(Text(kKioskName), "Popcorn");
  EXPECT_EQ(world.screens.kioskScreen->priceChange, 0);
}

TEST_F(FoodScreensTest, KioskPricesChangeOnlyWhileTheSnackBarStands) {
  // Without "bufe_zarp" the price buttons are inactive, so the two ups are ignored and Popcorn
  // keeps its cost of 3. OK still closes the window.
  world.host.objects = {"restaurant_de_tarrowby"};
  Press({gui_ids::kBuffetButton});
  Choose(REraduzizBuffetScreen::kListId, 0);
  EXPECT_FALSE(Button(kKioskUp)->interactive);
  EXPECT_FALSE(Button(kKioskDown)->interactive);
  Press({kKioskUp, kKioskUp, kKioskOk});
  EXPECT_FALSE(world.IsShown(kKiosk));
  EXPECT_EQ(catalog.FindKioskFood(4)->cost, 3);

  // Placed meanwhile, the snack bar unlocks the buttons at the next click.
  world.host.objects.push_back("bufe_zarp");
  // Choosing again rereads the objects list. Two ups then take Popcorn from 3 to 5, and the buffet
  // list keeps its rows.
  Choose(REraduzizBuffetScreen::kListId, 0);
  EXPECT_TRUE(Button(kKioskUp)->interactive);
  Press({kKioskUp, kKioskUp, kKioskOk});
  EXPECT_EQ(catalog.FindKioskFood(4)->cost, 5);
  EXPECT_EQ(Rows(REraduzizBuffetScreen::kListId), (Strings{"Popcorn", "Lemonade"}));
}

TEST_F(FoodScreensTest, AKioskPriceStopsAtOneAndOkAddsTheChangeOnce) {
  Press({gui_ids::kBuffetButton});
  Choose(REraduzizBuffetScreen::kListId, 1);
  // Lemonade goes 2 to 1, and the third step down is ignored. The later two ups give 1 + 2 = 3
  // even with OK clicked twice.
  Press({kKioskDown, kKioskDown, kKioskDown});
  EXPECT_EQ(Text(kKioskPrice), "1");
  Press({kKioskOk});
  EXPECT_EQ(catalog.FindKioskFood(9)->cost, 1);
  // Two clicks on OK in one frame, before the window closes.
  Choose(REraduzizBuffetScreen::kListId, 1);
  Press({kKioskUp, kKioskUp});
  world.Click(kKioskOk);
  world.Click(kKioskOk);
  world.RunPass();
  EXPECT_EQ(catalog.FindKioskFood(9)->cost, 3);
}

// A reload while the window is open takes its food away: the buttons then
// change nothing and OK only closes the window.
TEST_F(FoodScreensTest, AKioskWindowWhoseFoodIsGoneOnlyCloses) {
  Press({gui_ids::kBuffetButton});
  Choose(REraduzizBuffetScreen::kListId, 1);
  // With the kiosk foods cleared, the buttons have no record to change, and OK does not add one
  // back.
  catalog.kioskFoods.clear();
  Press({kKioskUp, kKioskDown, kKioskOk});
  EXPECT_FALSE(world.IsShown(kKiosk));
  EXPECT_TRUE(catalog.kioskFoods.empty());
}

}  // namespace
