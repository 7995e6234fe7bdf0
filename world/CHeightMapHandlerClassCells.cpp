// The cell grid of the land.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneStream.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CPathFinder.h"

namespace {

// v rounded half away from zero; -1 for what is no number, so that it lies
// outside the grid like every other far-off value.
int32_t RoundedCellIndex(float world) {
  const double v = (double(world) + CHeightMapHandlerClass::kGridHalfExtent) / CHeightMapHandlerClass::kCellSize;
  const double rounded = v >= 0.0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
  constexpr double kFarOff = 1 << 20;
  if (!(rounded > -kFarOff && rounded < kFarOff)) return -1;
  return int32_t(rounded);
}

}  // namespace

// The y argument is ignored. Both indices are written even when they fall outside the grid, so
// callers must check the result before using them.
bool CHeightMapHandlerClass::WorldToCell(float x, float /*y*/, float z, int32_t& i, int32_t& j) {
  i = RoundedCellIndex(x);
  j = RoundedCellIndex(z);
  return InGrid(i, j);
}

const CLandscapeCell* CHeightMapHandlerClass::CellAt(int32_t i, int32_t j) const {
  // Cells are stored row by row, with kCellsPerSide cells per row of j. Cell (i, j) sits at j *
  // kCellsPerSide + i, so (3, 2) is at 2 * kCellsPerSide + 3.
  return InGrid(i, j) ? &m_cells[size_t(j) * kCellsPerSide + i] : nullptr;
}

// Every write goes through here, so a cell is put on the change list with its state from before
// the write. Callers that skip this get wrong counts from RestoreChangedCells.
CLandscapeCell* CHeightMapHandlerClass::CellToChange(int32_t i, int32_t j) {
  if (!InGrid(i, j)) return nullptr;
  const int32_t index = j * kCellsPerSide + i;
  MarkChanged(index);
  return &m_cells[size_t(index)];
}

void CHeightMapHandlerClass::MarkChanged(int32_t index) {
  uint8_t& flags = m_changedFlags[size_t(index)];
  // Nonzero flags mean the cell is already listed. Only the first mark records the counting state,
  // so it keeps the state from before the first change since the last ForgetChanges.
  if (flags) return;
  const PathCount part = PartOf(m_cells[size_t(index)]);
  flags = kListed | (part.paths ? kWasCounted : 0) | (part.littered ? kWasLittered : 0);
  m_changedCells.push_back(index);
}

// LoadCells calls this before the swap, so the flags record what each cell of the old grid added
// to the counters.
void CHeightMapHandlerClass::MarkAllChanged() {
  for (int32_t index = 0; index < kCellCount; ++index) MarkChanged(index);
}

void CHeightMapHandlerClass::ForgetChanges() {
  // Only the listed cells are cleared, so the cost depends on how many changed, not on the grid
  // size.
  for (int32_t index : m_changedCells) m_changedFlags[size_t(index)] = 0;
  m_changedCells.clear();
}

// Each fresh cell is placed at its grid corner, so i = 0 gives x = -kGridHalfExtent. Going through
// CellToChange lists all cells as changed.
void CHeightMapHandlerClass::InitCells() {
  for (int32_t j = 0; j < kCellsPerSide; ++j) {
    for (int32_t i = 0; i < kCellsPerSide; ++i) {
      CLandscapeCell fresh;
      fresh.Setup(float(i) * kCellSize - kGridHalfExtent, 0.0f, float(j) * kCellSize - kGridHalfExtent,
                  CLandscapeCell::kTypeNone);
      *CellToChange(i, j) = fresh;
    }
  }
  // Walkability and counters are derived from the cells, so they are rebuilt only after every cell
  // is written.
  SyncWalkability();
  RecountPathCells();
  BuildVertices();
}

void CHeightMapHandlerClass::SetCellGridLinks(CellGridLinks links) {
  m_links = std::move(links);
  // The new links may carry another path finder or other counters, so the walkable bits are pushed
  // again.
  SyncWalkability();
}

void CHeightMapHandlerClass::MarkWalkable(int32_t i, int32_t j, bool walkable) {
  // There is no bounds check, so callers must pass an index inside the grid. The bit is number
  // index % kBitsPerWord of word index / kBitsPerWord.
  const int32_t index = j * kCellsPerSide + i;
  const uint64_t bit = uint64_t(1) << (index % kBitsPerWord);
  uint64_t& word = m_pathBits[size_t(index / kBitsPerWord)];
  word = walkable ? word | bit : word & ~bit;
  if (m_links.pathFinder) m_links.pathFinder->SetWalkable(i, j, walkable ? 1 : 0);
}

void CHeightMapHandlerClass::SyncWalkability() {
  for (int32_t j = 0; j < kCellsPerSide; ++j) {
    // Walkability follows IsPath, while the counters follow IsCountedAsPath. A cell can be counted
    // without being walkable, as AddType2Cell shows.
    for (int32_t i = 0; i < kCellsPerSide; ++i) MarkWalkable(i, j, CellAt(i, j)->IsPath());
  }
}

CHeightMapHandlerClass::PathCount CHeightMapHandlerClass::PartOf(const CLandscapeCell& cell) {
  const bool counted = cell.IsCountedAsPath();
  // Litter is counted only on cells counted as paths. A littered cell off the paths adds {0, 0}.
  return {counted ? 1 : 0, counted && cell.IsLittered() ? 1 : 0};
}

CHeightMapHandlerClass::PathCount CHeightMapHandlerClass::CountPathCells() const {
  PathCount count;
  for (const CLandscapeCell& cell : m_cells) {
    const PathCount part = PartOf(cell);
    count.paths += part.paths;
    count.littered += part.littered;
  }
  return count;
}

void CHeightMapHandlerClass::SetCounters(PathCount count) {
  // Counters not linked are skipped, and each linked one is overwritten.
  if (m_links.pathCells) *m_links.pathCells = count.paths;
  if (m_links.dirtyPathCells) *m_links.dirtyPathCells = count.littered;
}

void CHeightMapHandlerClass::RecountPathCells() { SetCounters(CountPathCells()); }

bool CHeightMapHandlerClass::GetCell(int32_t i, int32_t j, CLandscapeCell& out) const {
  const CLandscapeCell* cell = CellAt(i, j);
  // When the cell is outside the grid, out is left as it was and the result is false.
  if (cell) out = *cell;
  return cell != nullptr;
}

bool CHeightMapHandlerClass::GetCellPosition(int32_t i, int32_t j, plat::Vec3& out) const {
  const CLandscapeCell* cell = CellAt(i, j);
  if (cell) out = cell->GetPosition();
  return cell != nullptr;
}

bool CHeightMapHandlerClass::GetCellObjectId(int32_t i, int32_t j, int32_t& id) const {
  const CLandscapeCell* cell = CellAt(i, j);
  if (!cell) return false;
  // The id is written for any cell in the grid, but the result tells whether the cell holds an
  // object.
  id = cell->GetObjectId();
  return cell->HasObject();
}

void CHeightMapHandlerClass::SetCellObjectId(int32_t i, int32_t j, int32_t id) {
  if (CLandscapeCell* cell = CellToChange(i, j)) cell->SetObjectId(id);
}

bool CHeightMapHandlerClass::IsPathCell(int32_t i, int32_t j) const {
  const CLandscapeCell* cell = CellAt(i, j);
  return cell && cell->IsPath();
}

bool CHeightMapHandlerClass::GetCellAtWorld(float x, float y, float z, plat::Vec3& out) const {
  int32_t i = 0, j = 0;
  if (!WorldToCell(x, y, z, i, j)) return false;
  const CLandscapeCell* cell = CellAt(i, j);
  // The result is true for any point in the grid. out is set only when the cell also contains the
  // point, so callers cannot tell from the result alone whether out was written.
  if (cell->ContainsPoint(x, y, z)) out = cell->GetPosition();
  return true;
}

void CHeightMapHandlerClass::SetCellLayer(int32_t i, int32_t j, int n, uint16_t value) {
  if (CLandscapeCell* cell = CellToChange(i, j)) cell->SetLayer(n, value);
}

void CHeightMapHandlerClass::SetCellLayerAndAddObject(int32_t i, int32_t j, int n, uint16_t value,
                                                      const CAttraction* object) {
  CLandscapeCell* cell = CellToChange(i, j);
  if (!cell) return;
  cell->SetLayer(n, value);
  cell->AddObject(object, m_links.objects);
}

void CHeightMapHandlerClass::SetCellName(float x, float y, float z, const char* name) {
  int32_t i = 0, j = 0;
  // CellToChange cannot return null here, because WorldToCell has just confirmed that the cell is
  // in the grid.
  if (WorldToCell(x, y, z, i, j)) CellToChange(i, j)->SetName(name);
}

CAttraction* CHeightMapHandlerClass::GetLowestObjectInCell(int32_t i, int32_t j) const {
  const CLandscapeCell* cell = CellAt(i, j);
  return cell ? cell->GetLowestObject(m_links.objects) : nullptr;
}

// Callers must make sure the cell is not already counted. If litter lay on the cell before it
// became a path, that litter is counted now too.
void CHeightMapHandlerClass::AddCounted(CLandscapeCell& cell) {
  if (m_links.pathCells) ++*m_links.pathCells;
  if (cell.IsLittered()) CountLitter(1);
}

void CHeightMapHandlerClass::AddPathCell(int32_t i, int32_t j, uint16_t type) {
  CLandscapeCell* cell = CellToChange(i, j);
  if (!cell || !CLandscapeCell::IsPathType(type)) return;
  // The counters rise only for a cell not yet counted, so laying a path over a path changes only
  // its type.
  if (!cell->IsCountedAsPath()) AddCounted(*cell);
  cell->SetType(type);
  MarkWalkable(i, j, true);
}

void CHeightMapHandlerClass::AddType2Cell(int32_t i, int32_t j) {
  CLandscapeCell* cell = CellToChange(i, j);
  if (!cell) return;
  if (!cell->IsCountedAsPath()) AddCounted(*cell);
  cell->SetType(CLandscapeCell::kTypeToolCell);
  // Unlike AddPathCell, this adds to the counters like a path but leaves the cell unwalkable.
  MarkWalkable(i, j, false);
}

void CHeightMapHandlerClass::RemovePathCell(int32_t i, int32_t j) {
  CLandscapeCell* cell = CellToChange(i, j);
  // Only counted cells are removed. The path counter is decremented without the floor at 0 that
  // CountLitter keeps.
  if (!cell || !cell->IsCountedAsPath()) return;
  if (m_links.pathCells) --*m_links.pathCells;
  if (cell->IsLittered()) CountLitter(-1);
  cell->SetType(CLandscapeCell::kTypeNone);
  // The litter went with the path: a path laid here later starts clean.
  if (cell->IsLittered()) cell->SetLayer(1, 0);
  MarkWalkable(i, j, false);
}

void CHeightMapHandlerClass::CountLitter(int32_t change) {
  // Counters set from outside may lag behind; the count never goes below 0.
  if (m_links.dirtyPathCells) *m_links.dirtyPathCells = std::max(*m_links.dirtyPathCells + change, 0);
}

void CHeightMapHandlerClass::SetLitter(int32_t i, int32_t j, uint16_t state) {
  CLandscapeCell* cell = CellToChange(i, j);
  // The call returns early when the cell already has the requested state, so repeated drops or
  // cleans never count twice. Any state other than kDirty counts as clean.
  if (!cell || cell->IsLittered() == (state == CLandscapeCell::kDirty)) return;
  cell->SetLayer(1, state);
  // Layer 1 holds the litter state. A cell that is not a path stores it without touching the
  // counters or rebuilding the footpaths.
  if (!cell->IsCountedAsPath()) return;
  CountLitter(state == CLandscapeCell::kDirty ? 1 : -1);
  if (m_links.rebuildFootpaths) m_links.rebuildFootpaths();
}

bool CHeightMapHandlerClass::DropLitterAt(float x, float y, float z) {
  int32_t i = 0, j = 0;
  // The result reports only whether the point is in the grid, not whether any litter changed.
  if (!WorldToCell(x, y, z, i, j)) return false;
  SetLitter(i, j, CLandscapeCell::kDirty);
  return true;
}

void CHeightMapHandlerClass::DropLitterInCell(int32_t i, int32_t j) { SetLitter(i, j, CLandscapeCell::kDirty); }

bool CHeightMapHandlerClass::CleanLitterAt(float x, float y, float z) {
  int32_t i = 0, j = 0;
  if (!WorldToCell(x, y, z, i, j)) return false;
  SetLitter(i, j, CLandscapeCell::kClean);
  return true;
}

bool CHeightMapHandlerClass::IsCellLittered(int32_t i, int32_t j) const {
  const CLandscapeCell* cell = CellAt(i, j);
  return cell && cell->IsLittered();
}

void CHeightMapHandlerClass::SaveCells(SceneStream& stream) const {
  // The loop runs i outside and j inside. LoadCells and SkipCells must read in this same order, or
  // the grid comes back transposed.
  for (int32_t i = 0; i < kCellsPerSide; ++i) {
    for (int32_t j = 0; j < kCellsPerSide; ++j) CellAt(i, j)->Save(stream);
  }
}

bool CHeightMapHandlerClass::LoadCells(SceneStream& stream) {
  // Read into the spare grid, kept apart until the whole block is read, then
  // swapped in: the grid read before becomes the next read's spare. A load
  // sets every field of a cell, so a spare cell reads as a new one would,
  // and a scene of 16384 cells is not allocated anew at every load.
  m_spareCells.resize(kCellCount);
  for (int32_t i = 0; i < kCellsPerSide; ++i) {
    for (int32_t j = 0; j < kCellsPerSide; ++j) {
      // On a failed read, m_cells and the change list are left untouched, while the spare holds
      // part of the new grid.
      if (!m_spareCells[size_t(j) * kCellsPerSide + i].Load(stream, m_links.objects)) return false;
    }
  }
  // Marking before the swap records the flags of the grid being replaced, and the change list then
  // covers every cell.
  MarkAllChanged();
  m_cells.swap(m_spareCells);
  FollowNewGrid();
  return true;
}

bool CHeightMapHandlerClass::SkipCells(SceneStream& stream) {
  CLandscapeCell cell;
  for (int32_t n = 0; n < kCellCount; ++n) {
    // This reads with an empty object list only to move the stream past exactly kCellCount cells.
    if (!cell.Load(stream, {})) return false;
  }
  return true;
}

void CHeightMapHandlerClass::RestoreCells(const std::vector<CLandscapeCell>& cells) {
  // The change flags were relative to the old grid, so they are cleared, and the recount becomes
  // the new baseline for RestoreChangedCells.
  m_cells = cells;
  ForgetChanges();
  SyncWalkability();
  m_countWhenRestored = CountPathCells();
  SetCounters(m_countWhenRestored);
}

void CHeightMapHandlerClass::RestoreChangedCells(const std::vector<CLandscapeCell>& cells,
                                                 const std::vector<int32_t>& listed) {
  for (int32_t index : listed) {
    // Indices outside the grid are ignored. A cell already listed keeps the flags from its first
    // change.
    if (index >= 0 && index < kCellCount) MarkChanged(index);
  }
  // The counters as a recount would leave them, from the count when the
  // grid was last put back, less what the changed cells then added to it
  // (as they were when first changed), plus what they add now.
  PathCount count = m_countWhenRestored;
  // This walks every listed cell, including those changed since the last restore, and copies each
  // one from cells, which must cover all kCellCount indices. For example, a cell counted as a path
  // at the last restore (kWasCounted) that comes back as grass adds 0 - 1, one path fewer.
  for (int32_t index : m_changedCells) {
    const uint8_t flags = m_changedFlags[size_t(index)];
    const CLandscapeCell& cell = m_cells[size_t(index)] = cells[size_t(index)];
    const PathCount part = PartOf(cell);
    count.paths += part.paths - ((flags & kWasCounted) ? 1 : 0);
    count.littered += part.littered - ((flags & kWasLittered) ? 1 : 0);
    // The index splits back into i = index % kCellsPerSide and j = index / kCellsPerSide.
    MarkWalkable(index % kCellsPerSide, index / kCellsPerSide, cell.IsPath());
  }
  ForgetChanges();
  // The recorded baseline now matches the restored grid, so the next partial restore starts from
  // it.
  m_countWhenRestored = count;
  SetCounters(count);
}

void CHeightMapHandlerClass::FollowNewGrid() {
  // Walkability is rebuilt before the counters are reset from a full recount of the swapped-in
  // grid.
  SyncWalkability();
  RecountPathCells();
}
