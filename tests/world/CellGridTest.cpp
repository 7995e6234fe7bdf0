/*
 * Tests the landscape cell grid (CHeightMapHandlerClass). The areas covered are the mapping of
 * world points to cells, per-cell object ids, names and layers, litter, saving and reading cell
 * blocks, and putting cells back from copies. The fixture links the grid through CellGridLinks to
 * a CPathFinder, a pair of counters, a rebuild counter and a table of fake objects. Edits then
 * have to keep all of these in step. Helpers recount, rescan, save and read independently of the
 * grid's own bookkeeping, so each test compares what the grid keeps incrementally against what a
 * full look finds. Saving goes through SceneStream on temporary files, so the exact bytes written
 * can be compared or altered before reading.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneStream.h"
#include "platform/math/Math.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CPathFinder.h"
#include "world/SavedGameBounds.h"

namespace {

using Grid = CHeightMapHandlerClass;
using Bytes = std::vector<unsigned char>;
constexpr int32_t kSide = Grid::kCellsPerSide;
// Saved size of one cell that lists no objects: the object count word at kCountOffset (148) ends
// it at 152. Each listed object id adds four bytes after that, as GridBlockRoundTrip checks.
constexpr size_t kEmptyCellBytes = 152;
constexpr size_t kEmptyGridBytes = kEmptyCellBytes * Grid::kCellCount;
// Offsets within a saved cell.
constexpr size_t kTypeOffset = 12;
// The words before kTypeOffset hold the cell's place as floats; the malformed cases alter offsets
// 0 and 4 to reach them.
constexpr size_t kObjectIdOffset = 16;
// Two 32-bit words, each packing layer values in its low and high 16 bits; the reading test shows
// which halves are kept.
constexpr size_t kLayerWordsOffset = 20;
// CLandscapeCell::kNameBytes bytes of name, which on reading need not end in a terminator.
constexpr size_t kNameOffset = 28;
constexpr size_t kBoundsOffset = 128;
constexpr size_t kCountOffset = 148;

// Where cell (i, j) starts in a block whose cells list no objects.
size_t CellOffset(int32_t i, int32_t j) { return (size_t(i) * Grid::kCellsPerSide + size_t(j)) * kEmptyCellBytes; }

void PutInt32(Bytes& bytes, size_t at, int32_t value) {
  // Little-endian, low byte first: 0x7FC00000 becomes 00 00 C0 7F.
  for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<unsigned char>(uint32_t(value) >> (8 * b));
}

// Takes the block by value, so each malformed case gets its own altered copy of the good block.
Bytes WithInt32(Bytes bytes, size_t at, int32_t value) {
  PutInt32(bytes, at, value);
  return bytes;
}

// The path and littered path counts.
struct PathCellCounters {
  // The grid is given pointers to both fields and updates them itself; Recount gives the values
  // they must have.
  int32_t pathCells = 0;
  int32_t dirtyPathCells = 0;
};

// Placed objects as the land sees them: an id and a fill value.
struct FakeObject {
  // The grid receives these as CAttraction pointers; idOf and fillValueOf cast them back to read
  // the two fields.
  int32_t id;
  int32_t fill;
};

// Each test gets a blank grid linked to the fixture's own finder, counters, rebuild count and
// objects, so those members show every side effect of an edit.
class CellGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cells are initialised before linking, so the finder is brought in step with blank cells when
    // the links are set.
    grid_->InitCells();
    CellGridLinks links;
    links.pathFinder = &finder_;
    links.pathCells = &counters_.pathCells;
    links.dirtyPathCells = &counters_.dirtyPathCells;
    // Counts footpath rebuilds, so tests can check that only real litter changes trigger one.
    links.rebuildFootpaths = [this] { ++rebuilds_; };
    // The table is scanned on each call, so an object erased from objects_ is no longer found and
    // yields nullptr.
    links.objects.findById = [this](int32_t id) -> CAttraction* {
      for (FakeObject& object : objects_) {
        if (object.id == id) return reinterpret_cast<CAttraction*>(&object);
      }
      return nullptr;
    };
    links.objects.idOf = [](const CAttraction& object) { return reinterpret_cast<const FakeObject&>(object).id; };
    links.objects.fillValueOf = [](const CAttraction& object) {
      return reinterpret_cast<const FakeObject&>(object).fill;
    };
    grid_->SetCellGridLinks(links);
  }

  // Goes through the links the grid holds, so it answers from the current objects_; an unknown id
  // gives nullptr.
  CAttraction* Object(int32_t id) { return grid_->GetCellGridLinks().objects.findById(id); }

  // The counters as they must be: path and tool cells, and the littered
  // ones, of the cells from 0 to below the given index on both axes.
  PathCellCounters Recount(int32_t below = kSide) const {
    PathCellCounters expected;
    for (int32_t i = 0; i < below; ++i) {
      for (int32_t j = 0; j < below; ++j) {
        CLandscapeCell cell;
        grid_->GetCell(i, j, cell);
        if (!cell.IsCountedAsPath()) continue;
        ++expected.pathCells;
        if (cell.IsLittered()) ++expected.dirtyPathCells;
      }
    }
    return expected;
  }

  // The path cells (as j * kSide + i) as ForEachPathCell visits them, and
  // as a look at every cell finds them.
  std::vector<int32_t> VisitedPathCells() const {
    std::vector<int32_t> visited;
    // The j * kSide + i encoding gives the same order as ScannedPathCells' j-outer, i-inner walk,
    // so equal vectors mean the same cells visited in the same order.
    grid_->ForEachPathCell([&](int32_t i, int32_t j, const CLandscapeCell& cell) {
      EXPECT_TRUE(cell.IsPath()) << i << "," << j;
      visited.push_back(j * kSide + i);
    });
    return visited;
  }
  std::vector<int32_t> ScannedPathCells() const {
    std::vector<int32_t> scanned;
    for (int32_t j = 0; j < kSide; ++j) {
      for (int32_t i = 0; i < kSide; ++i) {
        if (grid_->IsPathCell(i, j)) scanned.push_back(j * kSide + i);
      }
    }
    return scanned;
  }

  // Once the stream is flushed, ftell gives the block's length; the file is rewound and read back
  // whole.
  Bytes Saved() const {
    std::FILE* file = std::tmpfile();
    {
      SceneStream out(file);
      grid_->SaveCells(out);
      std::fflush(file);
      Bytes bytes(size_t(std::ftell(file)));
      std::rewind(file);
      EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
      return bytes;
    }
  }

  bool Load(const Bytes& bytes) {
    std::FILE* file = std::tmpfile();
    // An empty block writes nothing, so the read meets end of file at once.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    SceneStream in(file);
    return grid_->LoadCells(in);
  }

  // A fresh grid in place of the one under test, linked the same way.
  void ReplaceGrid() {
    // The links are copied before the old grid goes. finder_ and counters_ are reassigned in
    // place, so the stored pointers still reach them and show only what the new grid sets up.
    CellGridLinks links = grid_->GetCellGridLinks();
    grid_ = std::make_unique<Grid>();
    grid_->InitCells();
    finder_ = CPathFinder(kSide, kSide);
    counters_ = {};
    grid_->SetCellGridLinks(links);
  }

  std::unique_ptr<Grid> grid_ = std::make_unique<Grid>();
  CPathFinder finder_{kSide, kSide};
  PathCellCounters counters_;
  int rebuilds_ = 0;
  // The fills give object 4 (1200) a value past the lowest-object limit, and objects 2 and 3 an
  // equal smallest fill (40) for the tie-break.
  std::vector<FakeObject> objects_ = {{1, 500}, {2, 40}, {3, 40}, {4, 1200}};
};

// Expected cell indices for world point (x, z), and whether WorldToCell reports the point inside.
struct CellCase {
  float x, z;
  int32_t i, j;
  bool inside;
};

}  // namespace

// Cells are 4 units apart from -256, so an index is (x + 256) / 4 rounded half away from zero. For
// example, -254 gives 0.5, so 1; -258 gives -0.5, so -1 and outside; 254 gives 127.5, so 128 and
// outside. Huge or NaN coordinates give -1. The y argument plays no part.
TEST(CellGridMapping, WorldToCellRoundsHalfAwayFromZero) {
  const CellCase cases[] = {
      {-256, -256, 0, 0, true},      {-258, 0, -1, 64, false},  {253.99f, 0, 127, 64, true},
      {254, 0, 128, 64, false},      {-254, -250, 1, 2, true},  {-255.99f, -253.99f, 0, 1, true},
      {0, 252, 64, 127, true},       {-262, -256, -2, 0, false}, {1e30f, 0, -1, 64, false},
      {0, std::nanf(""), 64, -1, false},
  };
  for (const CellCase& c : cases) {
    // The 99 seeds show that both indices are written even for points outside.
    int32_t i = 99, j = 99;
    EXPECT_EQ(Grid::WorldToCell(c.x, 7.0f, c.z, i, j), c.inside) << c.x << "," << c.z;
    EXPECT_EQ(i, c.i) << c.x;
    EXPECT_EQ(j, c.j) << c.z;
  }
}

// Cell (3, 5) centres on (-256 + 3*4, 0, -256 + 5*4). The point (-243, -237.5) maps to 3.25 and
// 4.625, which round to that cell. Its y of 5 is dropped for the centre's 0.
TEST_F(CellGridTest, CellsSitOnTheirCentresAndAnswerWorldPoints) {
  plat::Vec3 position;
  ASSERT_TRUE(grid_->GetCellPosition(3, 5, position));
  EXPECT_EQ(position, (plat::Vec3{-244, 0, -236}));
  plat::Vec3 out{9, 9, 9};
  EXPECT_TRUE(grid_->GetCellAtWorld(-243.0f, 5.0f, -237.5f, out));
  EXPECT_EQ(out, position);
  EXPECT_FALSE(grid_->GetCellAtWorld(300.0f, 0.0f, 0.0f, out));
  EXPECT_FALSE(grid_->GetCellPosition(kSide, 0, position));
  EXPECT_FALSE(grid_->GetCellPosition(0, -1, position));
}

TEST_F(CellGridTest, ObjectIdsNamesAndLayers) {
  int32_t id = 0;
  // With no object the id still comes back as kNoObject, and the call reports false.
  EXPECT_FALSE(grid_->GetCellObjectId(4, 4, id));
  EXPECT_EQ(id, CLandscapeCell::kNoObject);
  grid_->SetCellObjectId(4, 4, 12);
  EXPECT_TRUE(grid_->GetCellObjectId(4, 4, id));
  EXPECT_EQ(id, 12);
  // An index of kSide is off the grid, so the set is ignored and the cell still reads as having no
  // object.
  grid_->SetCellObjectId(kSide, 4, 12);
  EXPECT_FALSE(grid_->GetCellObjectId(kSide, 4, id));

  const std::string longName(150, 'n');
  // Names are set by world point; (-256, -256) is cell (0, 0), and -300 lies off the land, so that
  // call is ignored. A 150-character name is cut to kNameBytes - 1 characters.
  grid_->SetCellName(-256, 0, -256, longName.c_str());
  grid_->SetCellName(-300, 0, -256, "outside");
  CLandscapeCell cell;
  grid_->GetCell(0, 0, cell);
  EXPECT_EQ(std::string(cell.GetName()), longName.substr(0, CLandscapeCell::kNameBytes - 1));

  grid_->SetCellLayer(2, 2, 3, 7);
  // Layer index 4 is not stored: reading it back gives 0.
  grid_->SetCellLayer(2, 2, 4, 9);
  grid_->GetCell(2, 2, cell);
  EXPECT_EQ(cell.GetLayer(3), 7);
  EXPECT_EQ(cell.GetLayer(4), 0);
  EXPECT_EQ(cell.GetLayer(0), 0);
}

TEST_F(CellGridTest, LowestPlantedObjectIsTheFirstWithTheSmallestFillBelowTheLimit) {
  EXPECT_EQ(grid_->GetLowestObjectInCell(6, 6), nullptr);
  // Object 4's fill of 1200 is past the limit, so a cell listing only it has no lowest object.
  grid_->SetCellLayerAndAddObject(6, 6, 2, 1, Object(4));
  EXPECT_EQ(grid_->GetLowestObjectInCell(6, 6), nullptr);
  for (int32_t id : {1, 2, 3}) grid_->SetCellLayerAndAddObject(6, 6, 2, 1, Object(id));
  // Objects 2 and 3 both fill 40; the one added first wins the tie.
  EXPECT_EQ(grid_->GetLowestObjectInCell(6, 6), Object(2));
  // An object removed from the park is no longer reached.
  objects_.erase(objects_.begin() + 1);
  // The lookup goes through the links, so with object 2 gone the tie goes to 3.
  EXPECT_EQ(grid_->GetLowestObjectInCell(6, 6), Object(3));
}

TEST_F(CellGridTest, PathCellsKeepThePathFinderInStep) {
  EXPECT_FALSE(finder_.IsWalkable(10, 10));
  grid_->AddPathCell(10, 10, CLandscapeCell::kTypePath);
  grid_->AddPathCell(11, 10, CLandscapeCell::kTypePathSecondStyle);
  // A tool cell is counted among path cells (3 below) but is neither walkable nor a path cell.
  grid_->AddType2Cell(12, 10);
  EXPECT_TRUE(finder_.IsWalkable(10, 10));
  EXPECT_TRUE(finder_.IsWalkable(11, 10));
  EXPECT_FALSE(finder_.IsWalkable(12, 10));
  EXPECT_TRUE(grid_->IsPathCell(11, 10));
  EXPECT_FALSE(grid_->IsPathCell(12, 10));
  EXPECT_EQ(counters_.pathCells, 3);
  // Paving over the tool cell makes it walkable while it stays counted once, so the count is still
  // 3.
  grid_->AddPathCell(12, 10, CLandscapeCell::kTypePath);
  EXPECT_TRUE(finder_.IsWalkable(12, 10));
  EXPECT_EQ(counters_.pathCells, 3);
  grid_->RemovePathCell(10, 10);
  EXPECT_FALSE(finder_.IsWalkable(10, 10));
  EXPECT_EQ(counters_.pathCells, 2);
  // A new path finder is brought in step when it is linked.
  CPathFinder fresh(kSide, kSide);
  CellGridLinks links = grid_->GetCellGridLinks();
  links.pathFinder = &fresh;
  // Linking a new finder fills it from the cells, so only the remaining path cells are walkable in
  // it.
  grid_->SetCellGridLinks(links);
  EXPECT_FALSE(fresh.IsWalkable(0, 0));
  EXPECT_TRUE(fresh.IsWalkable(11, 10));
}

TEST_F(CellGridTest, LitterCountsOnlyRealChangesOfPathCells) {
  grid_->AddPathCell(20, 20, CLandscapeCell::kTypePath);
  plat::Vec3 centre;
  grid_->GetCellPosition(20, 20, centre);
  // Litter on a clean path cell counts one dirty cell and triggers one footpath rebuild.
  EXPECT_TRUE(grid_->DropLitterAt(centre.x, 0, centre.z));
  EXPECT_TRUE(grid_->IsCellLittered(20, 20));
  EXPECT_EQ(counters_.dirtyPathCells, 1);
  EXPECT_EQ(rebuilds_, 1);
  // Already dirty: nothing changes, no rebuild.
  grid_->DropLitterInCell(20, 20);
  EXPECT_EQ(counters_.dirtyPathCells, 1);
  EXPECT_EQ(rebuilds_, 1);
  EXPECT_TRUE(grid_->CleanLitterAt(centre.x, 0, centre.z));
  EXPECT_FALSE(grid_->IsCellLittered(20, 20));
  EXPECT_EQ(counters_.dirtyPathCells, 0);
  EXPECT_EQ(rebuilds_, 2);
  // Cleaning a clean cell still reports true, but changes no counter and triggers no rebuild.
  EXPECT_TRUE(grid_->CleanLitterAt(centre.x, 0, centre.z));
  EXPECT_EQ(counters_.dirtyPathCells, 0);
  EXPECT_EQ(rebuilds_, 2);
  // Off the paths litter lies, but no path got dirty.
  EXPECT_TRUE(grid_->DropLitterAt(0, 0, 0));
  EXPECT_EQ(counters_.dirtyPathCells, 0);
  EXPECT_FALSE(grid_->DropLitterAt(400, 0, 0));
  EXPECT_FALSE(grid_->CleanLitterAt(0, 0, -400));
  EXPECT_FALSE(grid_->IsCellLittered(-1, 0));
}

TEST_F(CellGridTest, ARemovedDirtyPathTakesItsLitterWithIt) {
  grid_->AddPathCell(30, 30, CLandscapeCell::kTypePath);
  grid_->DropLitterInCell(30, 30);
  // Removing a dirty path clears its litter and its dirty count, so paving it again gives a clean
  // cell.
  grid_->RemovePathCell(30, 30);
  EXPECT_FALSE(grid_->IsCellLittered(30, 30));
  EXPECT_EQ(counters_.dirtyPathCells, 0);
  grid_->AddPathCell(30, 30, CLandscapeCell::kTypePath);
  EXPECT_EQ(counters_.dirtyPathCells, 0);
  EXPECT_EQ(counters_.pathCells, 1);
  // Removing what is no path changes nothing.
  grid_->RemovePathCell(31, 30);
  EXPECT_EQ(counters_.pathCells, 1);
}

TEST_F(CellGridTest, CountersUnderRandomEditsEqualARecount) {
  std::mt19937 random(77);
  // A small patch, so that edits meet the same cells often, and a margin
  // outside the grid; no other cell changes, so the patch is recounted after
  // every edit and the whole grid at the end.
  constexpr int32_t kPatch = 10;
  // Indices from -2 also exercise calls off the grid, which must change nothing.
  std::uniform_int_distribution<int32_t> index(-2, kPatch - 1);
  std::uniform_int_distribution<int> operation(0, 6);
  for (int step = 0; step < 5000; ++step) {
    const int32_t i = index(random), j = index(random);
    // i * kCellSize - kGridHalfExtent is the centre of cell i, so the world-point calls hit the
    // same cell as the index calls.
    plat::Vec3 centre{float(i) * Grid::kCellSize - Grid::kGridHalfExtent, 0,
                      float(j) * Grid::kCellSize - Grid::kGridHalfExtent};
    switch (operation(random)) {
      case 0: grid_->AddPathCell(i, j, CLandscapeCell::kTypePath); break;
      case 1: grid_->AddPathCell(i, j, CLandscapeCell::kTypePathSecondStyle); break;
      case 2: grid_->AddType2Cell(i, j); break;
      case 3: grid_->RemovePathCell(i, j); break;
      case 4: grid_->DropLitterAt(centre.x, 0, centre.z); break;
      case 5: grid_->DropLitterInCell(i, j); break;
      default: grid_->CleanLitterAt(centre.x, 0, centre.z); break;
    }
    const PathCellCounters expected = Recount(kPatch);
    ASSERT_EQ(counters_.pathCells, expected.pathCells) << "step " << step;
    ASSERT_EQ(counters_.dirtyPathCells, expected.dirtyPathCells) << "step " << step;
    if (grid_->IsPathCell(i, j) != finder_.IsWalkable(i, j)) FAIL() << "walkability of " << i << "," << j;
    // The full visit-and-scan comparison is costly, so it runs every 100 steps and once after the
    // loop.
    if (step % 100 == 0) {
      ASSERT_EQ(VisitedPathCells(), ScannedPathCells()) << "step " << step;
    }
  }
  EXPECT_EQ(VisitedPathCells(), ScannedPathCells());
  const PathCellCounters whole = Recount();
  EXPECT_EQ(counters_.pathCells, whole.pathCells);
  EXPECT_EQ(counters_.dirtyPathCells, whole.dirtyPathCells);
  // Shows that the random edits actually left path cells, so the equal counts test something.
  EXPECT_GT(whole.pathCells, 0);
}

TEST_F(CellGridTest, GridBlockRoundTrip) {
  EXPECT_EQ(Saved().size(), kEmptyGridBytes);
  grid_->AddPathCell(1, 2, CLandscapeCell::kTypePath);
  grid_->DropLitterInCell(1, 2);
  grid_->AddPathCell(2, 2, CLandscapeCell::kTypePathSecondStyle);
  grid_->AddType2Cell(3, 2);
  grid_->SetCellObjectId(5, 5, 3);
  grid_->SetCellName(-256, 0, -256, "fountain");
  // Cell (7, 7) lists two objects, which adds 2 * 4 bytes to the block.
  grid_->SetCellLayerAndAddObject(7, 7, 2, 4, Object(1));
  grid_->SetCellLayerAndAddObject(7, 7, 3, 6, Object(2));
  const Bytes saved = Saved();
  EXPECT_EQ(saved.size(), kEmptyGridBytes + 2 * sizeof(int32_t));

  ReplaceGrid();
  // Reading the block into a fresh grid rebuilds all three counted cells (path, second-style path,
  // tool) and the one dirty cell from the cells alone.
  ASSERT_TRUE(Load(saved));
  EXPECT_EQ(Saved(), saved);
  EXPECT_EQ(counters_.pathCells, 3);
  EXPECT_EQ(counters_.dirtyPathCells, 1);
  EXPECT_TRUE(finder_.IsWalkable(1, 2));
  EXPECT_TRUE(finder_.IsWalkable(2, 2));
  EXPECT_FALSE(finder_.IsWalkable(3, 2));
  EXPECT_FALSE(finder_.IsWalkable(0, 0));
  // Object 2 (fill 40) beats object 1 (fill 500).
  EXPECT_EQ(grid_->GetLowestObjectInCell(7, 7), Object(2));
  CLandscapeCell cell;
  grid_->GetCell(0, 0, cell);
  EXPECT_STREQ(cell.GetName(), "fountain");
}

// A grid put back from a copy of its cells stands as one read from its
// block: the same cells, counters and walkable paths.
TEST_F(CellGridTest, AGridPutBackFromItsCellsStandsAsOneRead) {
  grid_->AddPathCell(1, 2, CLandscapeCell::kTypePath);
  grid_->DropLitterInCell(1, 2);
  grid_->AddType2Cell(3, 2);
  grid_->SetCellLayerAndAddObject(7, 7, 2, 4, Object(1));
  const Bytes saved = Saved();
  const std::vector<CLandscapeCell> cells = grid_->Cells();

  ReplaceGrid();
  // A copy from Cells() gives back the same bytes as before, and counters and finder rebuilt: two
  // counted cells (path and tool), one dirty.
  grid_->RestoreCells(cells);
  EXPECT_EQ(Saved(), saved);
  EXPECT_EQ(counters_.pathCells, 2);
  EXPECT_EQ(counters_.dirtyPathCells, 1);
  EXPECT_TRUE(finder_.IsWalkable(1, 2));
  EXPECT_FALSE(finder_.IsWalkable(3, 2));
  EXPECT_EQ(grid_->GetLowestObjectInCell(7, 7), Object(1));
}

// Putting back only the cells changed since the grid was last put back
// leaves it as putting back the whole copy does: the same cells, counters
// and walkable paths, whatever the edits were, also a litter mark set on a
// path without being counted.
TEST_F(CellGridTest, PuttingBackTheChangedCellsStandsAsPuttingBackAll) {
  std::mt19937 random(91);
  constexpr int32_t kPatch = 8;
  std::uniform_int_distribution<int32_t> index(-1, kPatch - 1);
  std::uniform_int_distribution<int> operation(0, 8);
  std::uniform_int_distribution<int> edits(0, 40);
  const auto edit = [&] {
    const int32_t i = index(random), j = index(random);
    switch (operation(random)) {
      case 0: grid_->AddPathCell(i, j, CLandscapeCell::kTypePath); break;
      case 1: grid_->AddPathCell(i, j, CLandscapeCell::kTypePathSecondStyle); break;
      case 2: grid_->AddType2Cell(i, j); break;
      case 3: grid_->RemovePathCell(i, j); break;
      case 4: grid_->DropLitterInCell(i, j); break;
      case 5: grid_->SetCellLayer(i, j, 1, CLandscapeCell::kDirty); break;
      case 6: grid_->SetCellObjectId(i, j, i + j); break;
      // i & 1 picks object 1 or 2 by parity; for i = -1 it is 1, so object 2.
      case 7: grid_->SetCellLayerAndAddObject(i, j, 2, 4, Object(1 + (i & 1))); break;
      default: grid_->SetCellName(float(i) * Grid::kCellSize - Grid::kGridHalfExtent, 0,
                                  float(j) * Grid::kCellSize - Grid::kGridHalfExtent, "renamed");
    }
  };
  for (int n = 0; n < 30; ++n) edit();
  const std::vector<CLandscapeCell> copy = grid_->Cells();
  const Bytes saved = Saved();
  // Putting back the copy empties the changed list, so each round starts from an exact match.
  grid_->RestoreCells(copy);
  EXPECT_TRUE(grid_->ChangedCells().empty());
  const PathCellCounters counted = Recount();
  for (int round = 0; round < 200; ++round) {
    for (int n = edits(random); n > 0; --n) edit();
    // Only cells changed since the last put-back are restored. The exact bytes, counters,
    // walkability over the patch and an empty changed list show nothing was missed.
    grid_->RestoreChangedCells(copy);
    ASSERT_EQ(Saved(), saved) << "round " << round;
    ASSERT_EQ(counters_.pathCells, counted.pathCells) << "round " << round;
    ASSERT_EQ(counters_.dirtyPathCells, counted.dirtyPathCells) << "round " << round;
    for (int32_t i = 0; i < kPatch; ++i) {
      for (int32_t j = 0; j < kPatch; ++j) {
        ASSERT_EQ(finder_.IsWalkable(i, j), grid_->IsPathCell(i, j)) << i << "," << j << " round " << round;
      }
    }
    ASSERT_TRUE(grid_->ChangedCells().empty());
    ASSERT_EQ(VisitedPathCells(), ScannedPathCells()) << "round " << round;
  }
}

// Each cell is listed once however often it changes; a grid made or read
// anew lists every cell, so that putting back its changed cells puts back
// all. Another copy is put back by listing the cells in which it differs.
TEST_F(CellGridTest, ChangedCellsListWhatMayDifferFromTheCopyLastPutBack) {
  const std::vector<CLandscapeCell> blank = grid_->Cells();
  const Bytes blankSaved = Saved();
  // A fresh grid lists every cell as changed.
  EXPECT_EQ(grid_->ChangedCells().size(), size_t(Grid::kCellCount));
  grid_->RestoreCells(blank);
  grid_->AddPathCell(3, 2, CLandscapeCell::kTypePath);
  grid_->DropLitterInCell(3, 2);
  // (3 * 4 - 256, 2 * 4 - 256) is the centre of cell (3, 2), which the three edits above touch; it
  // is listed once, as 2 * kSide + 3.
  grid_->CleanLitterAt(3 * Grid::kCellSize - Grid::kGridHalfExtent, 0, 2 * Grid::kCellSize - Grid::kGridHalfExtent);
  grid_->SetCellObjectId(kSide - 1, kSide - 1, 4);
  // The cell at index kSide is off the grid and is not listed.
  grid_->SetCellObjectId(kSide, 0, 4);
  EXPECT_EQ(grid_->ChangedCells(), (std::vector<int32_t>{2 * kSide + 3, Grid::kCellCount - 1}));

  // The park: a littered path and a tool cell on the blank land.
  grid_->DropLitterInCell(3, 2);
  grid_->AddType2Cell(4, 2);
  const std::vector<CLandscapeCell> park = grid_->Cells();
  const Bytes parkSaved = Saved();
  // The three cells in which the park differs from the blank land, plus -1 and kCellCount, which
  // lie outside the grid; the checks after show they leave the result unchanged.
  const std::vector<int32_t> unlikeBlank = {2 * kSide + 3, 2 * kSide + 4, Grid::kCellCount - 1, -1, Grid::kCellCount};
  grid_->RestoreCells(park);

  grid_->RestoreChangedCells(blank, unlikeBlank);
  EXPECT_EQ(Saved(), blankSaved);
  EXPECT_EQ(counters_.pathCells, 0);
  EXPECT_EQ(counters_.dirtyPathCells, 0);
  EXPECT_FALSE(finder_.IsWalkable(3, 2));
  // Cell (9, 9) is not in unlikeBlank, yet the put-back below undoes it. Cells the grid itself
  // changed since its last put-back are restored along with the given list.
  grid_->AddPathCell(9, 9, CLandscapeCell::kTypePath);
  grid_->RestoreChangedCells(park, unlikeBlank);
  EXPECT_EQ(Saved(), parkSaved);
  EXPECT_EQ(counters_.pathCells, 2);
  EXPECT_EQ(counters_.dirtyPathCells, 1);
  EXPECT_TRUE(finder_.IsWalkable(3, 2));
  EXPECT_FALSE(finder_.IsWalkable(9, 9));

  ASSERT_TRUE(Load(blankSaved));
  // Reading a block lists every cell again, so the following put-back without a list restores the
  // whole park.
  EXPECT_EQ(grid_->ChangedCells().size(), size_t(Grid::kCellCount));
  EXPECT_TRUE(VisitedPathCells().empty());
  grid_->RestoreChangedCells(park);
  // The tool cell at (4, 2) is counted but is not a path cell, so only (3, 2) is visited.
  EXPECT_EQ(VisitedPathCells(), (std::vector<int32_t>{2 * kSide + 3}));
  EXPECT_EQ(Saved(), parkSaved);
  EXPECT_EQ(counters_.pathCells, 2);
  EXPECT_EQ(counters_.dirtyPathCells, 1);
  EXPECT_TRUE(finder_.IsWalkable(3, 2));
}

// Each read of a block goes where the grid read before it went: nothing of
// an earlier grid, nor of a block that did not read whole, may show through.
TEST_F(CellGridTest, ReadsInARowEachGiveTheirOwnBlock) {
  const Bytes plain = Saved();
  grid_->AddPathCell(1, 2, CLandscapeCell::kTypePath);
  grid_->DropLitterInCell(1, 2);
  grid_->SetCellName(-256, 0, -256, "fountain");
  grid_->SetCellLayerAndAddObject(7, 7, 2, 4, Object(1));
  // With an object listed in the last cell, the block ends in an object id, so dropping one byte
  // cuts that id short.
  grid_->SetCellLayerAndAddObject(kSide - 1, kSide - 1, 2, 4, Object(2));
  const Bytes rich = Saved();
  const Bytes broken(rich.begin(), rich.end() - 1);
  struct Step {
    const Bytes& block;
    bool reads;
    const Bytes& after;
  };
  const Step steps[] = {{plain, true, plain},   {rich, true, rich},   {plain, true, plain},
                        {broken, false, plain}, {plain, true, plain}, {rich, true, rich}};
  for (size_t n = 0; n < std::size(steps); ++n) {
    EXPECT_EQ(Load(steps[n].block), steps[n].reads) << "read " << n;
    EXPECT_EQ(Saved(), steps[n].after) << "read " << n;
    // The rich block holds one path cell, at (1, 2), and the plain block none; after the failed
    // read the grid must still hold plain.
    EXPECT_EQ(counters_.pathCells, steps[n].after == rich ? 1 : 0) << "read " << n;
    EXPECT_EQ(VisitedPathCells(), ScannedPathCells()) << "read " << n;
  }
}

TEST_F(CellGridTest, ReadingTakesLayerTwoFromTheSecondWordAndDropsWhatCannotBeKept) {
  Bytes block = Saved();
  const size_t cell = CellOffset(4, 9);
  PutInt32(block, cell + kTypeOffset, CLandscapeCell::kTypePathSecondStyle);
  // 1 | 9 << 16 is 0x00090001: 1 in the low half, 9 in the high half. The second word puts 4 low
  // and 6 high; the layers read back as 1, 4 and 6.
  PutInt32(block, cell + kLayerWordsOffset, 1 | 9 << 16);
  PutInt32(block, cell + kLayerWordsOffset + 4, 4 | 6 << 16);
  // The name fills all kNameBytes bytes with no terminator; it reads back cut to kNameBytes - 1
  // characters.
  std::memset(&block[cell + kNameOffset], 'x', CLandscapeCell::kNameBytes);
  // The last cell lists one object that exists and one that does not.
  const size_t last = CellOffset(kSide - 1, kSide - 1);
  PutInt32(block, last + kCountOffset, 2);
  // The last cell's list is the block's tail, so the ids can be appended. Id 99 names no object
  // and is dropped, leaving only 3.
  for (int32_t id : {99, 3}) {
    for (int b = 0; b < 4; ++b) block.push_back(static_cast<unsigned char>(id >> (8 * b)));
  }
  ASSERT_TRUE(Load(block));
  CLandscapeCell read;
  grid_->GetCell(4, 9, read);
  EXPECT_EQ(read.GetLayer(1), 1);
  EXPECT_EQ(read.GetLayer(2), 4);
  EXPECT_EQ(read.GetLayer(3), 6);
  EXPECT_EQ(std::string(read.GetName()), std::string(CLandscapeCell::kNameBytes - 1, 'x'));
  EXPECT_TRUE(finder_.IsWalkable(4, 9));
  grid_->GetCell(kSide - 1, kSide - 1, read);
  EXPECT_EQ(read.GetObjectIds(), std::vector<int32_t>{3});
}

TEST_F(CellGridTest, MalformedBlocksEndTheReadAndLeaveTheGridAsItWas) {
  // The good block is saved blank, while the grid below holds a dirty path, so any part of a
  // failed read that took effect would show in the checks.
  const Bytes good = Saved();
  const size_t last = CellOffset(kSide - 1, kSide - 1);
  struct Case {
    const char* what;
    Bytes block;
  };
  const Case cases[] = {
      {"empty", {}},
      {"half a cell", Bytes(good.begin(), good.begin() + kEmptyCellBytes / 2)},
      {"one byte short", Bytes(good.begin(), good.end() - 1)},
      {"negative object count", WithInt32(good, kCountOffset, -1)},
      {"huge object count", WithInt32(good, kCountOffset, 0x7FFFFFFF)},
      {"count past the limit", WithInt32(good, kCountOffset, CLandscapeCell::kMaxSavedObjects + 1)},
      {"listed ids missing at the end", WithInt32(good, last + kCountOffset, 3)},
      // The bits of a float that is no number, and of an infinite one.
      {"a cell at no number", WithInt32(good, 0, 0x7FC00000)},
      {"a cell at an infinite height", WithInt32(good, CellOffset(5, 5) + 4, 0x7F800000)},
      // A place or a bound far off the land, which no cell of the grid has.
      {"a cell at 3e38", WithInt32(good, CellOffset(7, 3), std::bit_cast<int32_t>(3e38f))},
      {"a cell's bound at -1e9", WithInt32(good, CellOffset(3, 7) + kBoundsOffset, std::bit_cast<int32_t>(-1e9f))},
      // An object that is neither none (-1) nor one an object's number names.
      {"a cell's object -5", WithInt32(good, CellOffset(6, 2) + kObjectIdOffset, -5)},
      {"a cell's object 0", WithInt32(good, CellOffset(6, 2) + kObjectIdOffset, 0)},
      {"a cell's object past the numbers", WithInt32(good, CellOffset(6, 2) + kObjectIdOffset, savedbounds::kLastObjectNumber + 1)},
  };
  // The grid is given a dirty path only after the cases are built, so each failed read must keep
  // this non-blank state.
  grid_->AddPathCell(1, 2, CLandscapeCell::kTypePath);
  grid_->DropLitterInCell(1, 2);
  const Bytes before = Saved();
  for (const Case& c : cases) {
    EXPECT_FALSE(Load(c.block)) << c.what;
    EXPECT_EQ(Saved(), before) << c.what;
    EXPECT_TRUE(finder_.IsWalkable(1, 2)) << c.what;
    EXPECT_EQ(counters_.pathCells, 1) << c.what;
    EXPECT_EQ(counters_.dirtyPathCells, 1) << c.what;
  }
}
