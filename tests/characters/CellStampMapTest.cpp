#include "characters/CellStampMap.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int32_t kSide = 128;
constexpr int32_t kCells = kSide * kSide;
constexpr std::size_t kArrayBytes = std::size_t(kCells) * sizeof(uint16_t);

// Sets count random cells (some of them again, some to 0) in the map and in
// a plain array, then checks every cell of the grid against the array.
void ExpectSameAsArray(CellStampMap& map, std::mt19937& random, int count) {
  std::vector<uint16_t> array(kCells, 0);
  std::uniform_int_distribution<int32_t> cell(0, kCells - 1);
  std::uniform_int_distribution<int32_t> stamp(0, 0xFFFF);
  for (int n = 0; n < count; ++n) {
    const int32_t at = cell(random);
    const auto value = uint16_t(stamp(random));
    map.Set(at, value);
    array[std::size_t(at)] = value;
  }
  for (int32_t at = 0; at < kCells; ++at) ASSERT_EQ(map.Get(at), array[std::size_t(at)]) << "cell " << at;
}

}  // namespace

TEST(CellStampMap, HoldsWhatWasSetAtEverySizeFromAFewCellsToTheWholeGrid) {
  std::mt19937 random(11);
  for (const int count : {0, 1, 3, 4, 5, 100, 2000, 3000, 40000}) {
    SCOPED_TRACE(count);
    CellStampMap map(kSide);
    ExpectSameAsArray(map, random, count);
    // After a clear the map starts again from nothing, and grows again.
    map.Clear();
    for (int32_t at = 0; at < kCells; ++at) ASSERT_EQ(map.Get(at), 0);
    ExpectSameAsArray(map, random, count / 2);
  }
}

TEST(CellStampMap, CellsOutsideTheGridAreIgnored) {
  CellStampMap map(kSide);
  map.Set(-1, 5);
  map.Set(kCells, 6);
  EXPECT_EQ(map.Get(-1), 0);
  EXPECT_EQ(map.Get(kCells), 0);
  EXPECT_EQ(map.HeldBytes(), 0u);
  CellStampMap empty(0);
  empty.Set(0, 1);
  EXPECT_EQ(empty.Get(0), 0);
}

// A character that never walks the grid holds nothing, one that walked a
// few cells a little, and none more than the plain array of the grid.
TEST(CellStampMap, HoldsMemoryOnlyForTheCellsGiven) {
  CellStampMap map(kSide);
  EXPECT_EQ(map.HeldBytes(), 0u);
  for (int32_t at = 0; at < 20; ++at) map.Set(at * kSide + 64, uint16_t(at + 1));
  EXPECT_LE(map.HeldBytes(), 64 * sizeof(uint32_t));
  for (int32_t at = 0; at < kCells; ++at) map.Set(at, uint16_t(at));
  EXPECT_EQ(map.HeldBytes(), kArrayBytes);
  map.Clear();
  EXPECT_EQ(map.HeldBytes(), 0u);
}
