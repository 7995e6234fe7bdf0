/*
 * Gives the food screen tests a fixed catalogue and a way to play the screens. MakeFood,
 * AddFoodType and AddToppingType build owned records, and FillCatalog combines them into the test
 * catalogue. SetUp fills that catalogue, hands it to the host, loads the demo GUI and creates
 * every screen over it. The helpers drive the screens with world.Click and world.Select followed
 * by RunPass frames, then read widgets back by id through dynamic_cast.
 */
#include "tests/screens/FoodScreensTestSupport.h"
#include "screens/REraduzizFastFoodScreen.h"
#include "screens/REraduzizFoodFeltetScreen.h"
#include "screens/REraduzizRestaurantScreen.h"

namespace foodtest {

// Each Topping is copied into a new ToppingRecord that keeps its own active flag, so a food
// records which of its type's toppings it offers.
std::unique_ptr<FoodRecord> MakeFood(int32_t id, const char* name, int32_t cost, int32_t del,
                                     const std::vector<Topping>& toppings) {
  auto food = std::make_unique<FoodRecord>();
  food->id = id;
  food->name = name;
  food->cost = cost;
  food->del = del;
  for (const Topping& topping : toppings) {
    food->toppings.push_back(
        std::make_unique<ToppingRecord>(ToppingRecord{topping.id, topping.name, topping.cost, topping.active}));
  }
  return food;
}

// The returned reference stays valid after later push_backs because the vector holds unique_ptrs:
// reallocation moves the pointers, not the records.
FoodTypeRecord& AddFoodType(CFoodCatalog& catalog, int32_t id, const char* name, int32_t cost) {
  auto type = std::make_unique<FoodTypeRecord>();
  type->id = id;
  type->name = name;
  type->cost = cost;
  catalog.restaurantFoodTypes.push_back(std::move(type));
  return *catalog.restaurantFoodTypes.back();
}

ToppingTypeRecord& AddToppingType(CFoodCatalog& catalog, int32_t id, const char* name,
                                  const std::vector<Topping>& toppings) {
  auto type = std::make_unique<ToppingTypeRecord>();
  type->id = id;
  type->name = name;
  for (const Topping& topping : toppings) {
    // Entries of a topping type are always stored with active 0, since only a food's own copies
    // mark what is offered.
    type->toppings.push_back(std::make_unique<ToppingRecord>(ToppingRecord{topping.id, topping.name, topping.cost, 0}));
  }
  catalog.toppingTypes.push_back(std::move(type));
  return *catalog.toppingTypes.back();
}

// Clearing first lets tests call this mid-test as a reload. Hot meals are added before burgers, so
// they appear on rows 0 and 1 (kHotMealRow, kBurgerRow). Classic offers lettuce only, and
// Cheeseburger offers lettuce and cheese.
void FillCatalog(CFoodCatalog& catalog) {
  catalog.Clear();
  AddToppingType(catalog, kBurgerType, "Burger toppings",
                 {{kLettuce, "Lettuce", 1, 0}, {kCheese, "Cheese", 2, 0}, {kBacon, "Bacon", 5, 0}});
  catalog.kioskFoods.push_back(MakeFood(4, "Popcorn", 3, FoodRecord::kHotMeal));
  catalog.kioskFoods.push_back(MakeFood(9, "Lemonade", 2, FoodRecord::kHotMeal));
  FoodTypeRecord& meals = AddFoodType(catalog, kHotMealType, "Hot meals", 14);
  meals.foods.push_back(MakeFood(0, "Fish and chips", 5, FoodRecord::kHotMeal));
  meals.foods.push_back(MakeFood(1, "Soup", 1, FoodRecord::kHotMeal));
  FoodTypeRecord& burgers = AddFoodType(catalog, kBurgerType, "Burgers", 12);
  burgers.foods.push_back(MakeFood(3, "Classic", 4, FoodRecord::kComposed,
                                   {{kLettuce, "Lettuce", 1, 1}, {kCheese, "Cheese", 2, 0}, {kBacon, "Bacon", 5, 0}}));
  burgers.foods.push_back(MakeFood(7, "Cheeseburger", 6, FoodRecord::kComposed,
                                   {{kLettuce, "Lettuce", 1, 1}, {kCheese, "Cheese", 2, 1}, {kBacon, "Bacon", 5, 0}}));
}

// The objects list holds both names, so by default the restaurant's type choice opens its menu
// items and the kiosk price buttons are active.
void FoodScreensTest::SetUp() {
  FillCatalog(catalog);
  world.host.foodCatalog = &catalog;
  screentest::LoadDemoGui(world.kit.Gui());
  world.screens.CreateAll();
  world.host.flags.gameRunning = 1;
  world.host.flags.foodMenuOpen = 1;
  world.host.objects = {"restaurant_de_tarrowby", "bufe_zarp"};
}

// Clears the host's pointer so the host is not left pointing at the fixture's catalogue once the
// fixture is gone.
void FoodScreensTest::TearDown() { world.host.foodCatalog = nullptr; }

// An empty list still runs the final frame, which is a way to let already queued commands be
// handled.
void FoodScreensTest::Press(std::initializer_list<int32_t> buttons) {
  for (int32_t button : buttons) {
    world.Click(button);
    world.RunPass();
  }
  world.RunPass();
}

void FoodScreensTest::Mark(int32_t list, int32_t row) {
  // If the id does not name a grid, nothing is selected and no error is raised.
  if (auto* grid = dynamic_cast<CGuiGrid*>(world.kit.Gui().FindElement(list))) grid->SetSelectedRow(row, true);
}

// Two frames let the posted selection be handled and any page it opens be shown before the test
// checks.
void FoodScreensTest::Choose(int32_t list, int32_t row) {
  Mark(list, row);
  world.Select(list, row);
  world.RunPass();
  world.RunPass();
}

void FoodScreensTest::OpenType(int32_t row) {
  Press({gui_ids::kRestaurantButton});
  Choose(REraduzizRestaurantScreen::kListId, row);
}

// The Open button acts on the row the grid has marked, so the row is marked first without posting
// a command.
void FoodScreensTest::OpenFood(int32_t row) {
  Mark(REraduzizFastFoodScreen::kListId, row);
  Press({REraduzizFastFoodScreen::kOpenId});
}

void FoodScreensTest::TypeName(const std::string& name) {
  auto* box = dynamic_cast<CGuiEditBox*>(world.kit.Gui().FindElement(REraduzizFoodFeltetScreen::kNameBoxId));
  ASSERT_NE(box, nullptr);
  box->SetText(name.c_str(), 0, kGuiBlack);
}

std::string FoodScreensTest::Text(int32_t id) {
  auto* text = dynamic_cast<CGuiStaticText*>(world.kit.Gui().FindElement(id));
  // A missing or non-text element gives "<missing>", so a comparison fails with a readable value
  // instead of crashing.
  return text ? text->GetText().Std() : "<missing>";
}

std::vector<std::string> FoodScreensTest::Rows(int32_t list) {
  std::vector<std::string> names;
  auto* grid = dynamic_cast<CGuiGrid*>(world.kit.Gui().FindElement(list));
  if (!grid) return names;
  for (int32_t row = 0; row < grid->GetTotalRows(); ++row) {
    const GridCell* cell = grid->FindCell(0, row);
    names.push_back(cell ? cell->text.Std() : "<none>");
  }
  return names;
}

// Returns nullptr when the id is not a button, and the tests dereference the result directly.
CGuiButton* FoodScreensTest::Button(int32_t id) { return dynamic_cast<CGuiButton*>(world.kit.Gui().FindElement(id)); }

}  // namespace foodtest
