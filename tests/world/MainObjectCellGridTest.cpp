/*
 * Checks that the terrain's cell grid, once linked to the main game object, reports to it and to
 * its path finder. Laying path cells and dropping litter change the game object's counters and
 * make cells walkable for the path finder. Objects placed through the game object's placedObjects
 * are listed in a cell by their object numbers, and the lowest-object query picks the most worn
 * plant. SetUp must initialise the cells and set both pointers before LinkCellGrid runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CPathFinder.h"

namespace {

// The main object with a land of its own; the test owns both parts.
class MainObjectCellGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    terrain_.InitCells();
    game_.terrain = &terrain_;
    game_.pathFinder = &finder_;
    game_.LinkCellGrid();
  }
  // Leaves game_ holding neither the terrain nor the path finder once a test ends.
  void TearDown() override {
    game_.terrain = nullptr;
    game_.pathFinder = nullptr;
  }

  CHeightMapHandlerClass terrain_;
  // The path finder is as wide and as high as the terrain's grid, so a cell's coordinates are the
  // same in both.
  CPathFinder finder_{CHeightMapHandlerClass::kCellsPerSide, CHeightMapHandlerClass::kCellsPerSide};
  VAvazadOvurUrovi game_;
};

}  // namespace

TEST_F(MainObjectCellGridTest, PathsCountOnTheMainObjectAndWalkInItsPathFinder) {
  // A cell is not walkable until a path is laid on it.
  EXPECT_FALSE(finder_.IsWalkable(5, 5));
  terrain_.AddPathCell(5, 5, CLandscapeCell::kTypePath);
  terrain_.AddPathCell(6, 5, CLandscapeCell::kTypePath);
  // Only (6, 5) gets litter, so two path cells are counted and one of them is littered.
  terrain_.DropLitterInCell(6, 5);
  EXPECT_EQ(game_.pathCells, 2);
  EXPECT_EQ(game_.litteredPathCells, 1);
  // The search can only succeed because both path cells became walkable through the linked grid.
  EXPECT_EQ(finder_.FindPath(CPathFinder::SlotForCharacterId(5001), 5, 5, 6, 5), CPathFinder::kFound);
}

TEST_F(MainObjectCellGridTest, PlantedObjectsAreKeptByTheirObjectNumbers) {
  CAttraction* first = game_.placedObjects.Place(std::make_unique<CAttraction>());
  CAttraction* second = game_.placedObjects.Place(std::make_unique<CAttraction>());
  // The second object goes in first, so the expected id list follows the order of adding, not the
  // object numbers.
  terrain_.SetCellLayerAndAddObject(9, 9, 2, 1, second);
  terrain_.SetCellLayerAndAddObject(9, 9, 2, 1, first);
  CLandscapeCell cell;
  terrain_.GetCell(9, 9, cell);
  EXPECT_EQ(cell.GetObjectIds(), (std::vector<int32_t>{second->objectNumber, first->objectNumber}));
  // The grid's links give back the very pointer that was placed for that object number.
  EXPECT_EQ(terrain_.GetCellGridLinks().objects.findById(first->objectNumber), first);
}

// What a gardener tends in a cell: the most worn plant listed there, the
// first of equals; a plant as new and anything that is no plant are left.
TEST_F(MainObjectCellGridTest, ACellsLowestObjectIsItsMostWornPlant) {
  struct Object {
    int32_t state, condition;
  };
  constexpr int kNone = -1;
  const struct {
    const char* what;
    std::vector<Object> listed;
    int lowest;
  } cases[] = {
      {"a plant as new", {{kObjectKindPlant, 100}}, kNone},
      {"a plant just worn", {{kObjectKindPlant, 99}}, 0},
      {"a worn ride", {{kObjectKindAttraction, 40}}, kNone},
      {"the more worn of two plants", {{kObjectKindPlant, 80}, {kObjectKindPlant, 60}}, 1},
      {"a worn plant beside one as new", {{kObjectKindPlant, 100}, {kObjectKindPlant, 99}}, 1},
      {"the first of two as worn", {{kObjectKindPlant, 70}, {kObjectKindPlant, 70}}, 0},
  };
  // Each case fills its own cell (20, j), with j counting from 1, so no case sees an earlier
  // case's objects.
  int32_t j = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++j;
    std::vector<CAttraction*> objects;
    for (const Object& listed : c.listed) {
      CAttraction* object = game_.placedObjects.Place(std::make_unique<CAttraction>());
      object->state = listed.state;
      object->condition = listed.condition;
      terrain_.SetCellLayerAndAddObject(20, j, 2, 1, object);
      objects.push_back(object);
    }
    // A case's lowest is an index into its list in listing order; for "a worn plant beside one as
    // new" that is index 1, the plant at 99.
    EXPECT_EQ(terrain_.GetLowestObjectInCell(20, j), c.lowest == kNone ? nullptr : objects[size_t(c.lowest)]);
  }
}
