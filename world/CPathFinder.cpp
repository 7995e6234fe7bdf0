#include "world/CPathFinder.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// Entries of the per-cell and per-item arrays beyond the cells themselves.
constexpr int32_t kSpareEntries = 2;
constexpr int32_t kAxisX = 0;
constexpr int32_t kAxisY = 1;
constexpr int32_t kNoComponent = 0;
// The cost of the entry just past the heap's end: above any path's.
constexpr int32_t kBeyondHeapCost = std::numeric_limits<int32_t>::max();
// The cost of the entry above the heap's top: below any path's, so that a
// rising entry stops at the top without a test of its position.
constexpr int32_t kAboveHeapCost = std::numeric_limits<int32_t>::min();
constexpr int32_t kAboveHeap = 0;
constexpr std::pair<int32_t, int32_t> kStraightSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The low half of a search key is this less the cell's cost so far, so that
// a dearer cost has a lower key.
constexpr int32_t kCostKeyBase = std::numeric_limits<int32_t>::max();

uint64_t SearchKey(int32_t marker, int32_t cost) {
  return uint64_t(uint32_t(marker)) << 32 | uint32_t(kCostKeyBase - cost);
}
int32_t MarkerOf(uint64_t key) { return int32_t(key >> 32); }
int32_t CostOf(uint64_t key) { return kCostKeyBase - int32_t(uint32_t(key)); }

}  // namespace

CPathFinder::CPathFinder(int32_t width, int32_t height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_slots(kSlotCount + 1) {
  const size_t cells = size_t(m_width) * size_t(m_height);
  const size_t entries = cells + kSpareEntries;
  m_walkability.assign(cells, kWalkable);
  m_cells.assign(entries, CellState{});
  m_keyGuard = m_width + 1;
  m_keys.assign(entries + 2 * size_t(m_keyGuard), 0);
  m_component.assign(entries, 0);
  m_heap.assign(entries, HeapEntry{});
  m_heap[size_t(kAboveHeap)].f = kAboveHeapCost;
  for (int bit = 0; bit < kNeighbourCount; ++bit) m_stepOffset[bit] = kNeighbours[bit].dy * m_width + kNeighbours[bit].dx;
}

int32_t CPathFinder::SlotForCharacterId(int32_t id) {
  if (id < 0) return -1;
  if (id <= kLastSlot) return id;
  constexpr int32_t kVisitorSlots = kLastSlot - kFirstVisitorId + 1;
  return kFirstVisitorId + (id - kFirstVisitorId) % kVisitorSlots;
}

CPathFinder::Slot& CPathFinder::UsedSlot(int32_t slot) {
  if (std::size_t(slot) >= m_slots.size()) m_slots.resize(std::size_t(slot) + 1);
  return m_slots[std::size_t(slot)];
}

const CPathFinder::Slot& CPathFinder::SlotAsIs(int32_t slot) const {
  static const Slot kNewSlot;
  return std::size_t(slot) < m_slots.size() ? m_slots[std::size_t(slot)] : kNewSlot;
}

void CPathFinder::SetWalkable(int32_t x, int32_t y, int32_t flag) {
  if (!InMap(x, y)) return;
  const auto value = static_cast<uint8_t>(flag == 1 ? kWalkable : kUnwalkable);
  if (m_walkability[Cell(x, y)] == value) return;
  m_walkability[Cell(x, y)] = value;
  m_mapStale = true;
}

bool CPathFinder::IsWalkable(int32_t x, int32_t y) const { return InMap(x, y) && !Blocked(x, y); }

int32_t CPathFinder::FindPath(int32_t slotIndex, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY) {
  if (!ValidSlot(slotIndex)) return kNonexistent;
  Slot& slot = UsedSlot(slotIndex);
  startX /= kTileSize;
  startY /= kTileSize;
  targetX /= kTileSize;
  targetY /= kTileSize;
  if (!InMap(startX, startY) || !InMap(targetX, targetY)) {
    slot.status = kNonexistent;
    return kNonexistent;
  }
  if (startX == targetX && startY == targetY) {
    slot.length = slot.location = 0;
    slot.xPath = startX;
    slot.yPath = startY;
    slot.status = kFound;
    return kFound;
  }
  if (Blocked(targetX, targetY)) {
    // No path is kept: ReadPath reports the walker there, not a step of the
    // slot's earlier path.
    slot.length = slot.location = 0;
    slot.xPath = startX;
    slot.yPath = startY;
    slot.status = kNonexistent;
    return kNonexistent;
  }
  slot.length = slot.location = 0;
  slot.status = kNotStarted;
  if (!MayReach(startX, startY, targetX, targetY)) {
    slot.status = kNonexistent;
    return kNonexistent;
  }
  StartSearch();
  if (!Search(Cell(startX, startY), Cell(targetX, targetY), targetX, targetY)) {
    slot.status = kNonexistent;
    return kNonexistent;
  }
  StorePath(slot, Cell(startX, startY), Cell(targetX, targetY));
  slot.status = kFound;
  ReadPath(slotIndex, startX, startY, 1);
  return kFound;
}

void CPathFinder::LabelComponents() {
  std::fill(m_component.begin(), m_component.end(), kNoComponent);
  std::vector<int32_t> pending;
  int32_t label = kNoComponent;
  for (int32_t seed = 0; seed < m_width * m_height; ++seed) {
    if (m_walkability[size_t(seed)] != kWalkable || m_component[size_t(seed)] != kNoComponent) continue;
    ++label;
    m_component[size_t(seed)] = label;
    pending.assign(1, seed);
    while (!pending.empty()) {
      const int32_t cell = pending.back();
      pending.pop_back();
      const int32_t x = cell % m_width, y = cell / m_width;
      for (const auto& [dx, dy] : kStraightSteps) {
        const int32_t nx = x + dx, ny = y + dy;
        if (!InMap(nx, ny) || Blocked(nx, ny) || m_component[size_t(Cell(nx, ny))] != kNoComponent) continue;
        m_component[size_t(Cell(nx, ny))] = label;
        pending.push_back(Cell(nx, ny));
      }
    }
  }
}

void CPathFinder::BuildMoves() {
  for (int32_t y = 0; y < m_height; ++y) {
    for (int32_t x = 0; x < m_width; ++x) {
      uint8_t moves = 0;
      for (int bit = 0; bit < kNeighbourCount; ++bit) {
        const int32_t a = x + kNeighbours[bit].dx, b = y + kNeighbours[bit].dy;
        if (!InMap(a, b) || Blocked(a, b)) continue;
        if (kNeighbours[bit].dx != 0 && kNeighbours[bit].dy != 0 && (Blocked(a, y) || Blocked(x, b))) continue;
        moves = static_cast<uint8_t>(moves | 1u << bit);
      }
      m_cells[size_t(Cell(x, y))].moves = moves;
    }
  }
}

void CPathFinder::RefreshMap() {
  if (!m_mapStale) return;
  LabelComponents();
  BuildMoves();
  m_mapStale = false;
}

bool CPathFinder::MayReach(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY) {
  RefreshMap();
  const int32_t target = m_component[Cell(targetX, targetY)];
  if (!Blocked(startX, startY)) return m_component[Cell(startX, startY)] == target;
  // From a blocked start the first step goes to a walkable straight
  // neighbour, or diagonally past two of them.
  for (const auto& [dx, dy] : kStraightSteps) {
    const int32_t nx = startX + dx, ny = startY + dy;
    if (InMap(nx, ny) && !Blocked(nx, ny) && m_component[Cell(nx, ny)] == target) return true;
  }
  return false;
}

void CPathFinder::StartSearch() {
  if (m_closedMarker > kMarkerLimit) {
    std::fill(m_keys.begin(), m_keys.end(), 0);
    m_closedMarker = kFirstMarker;
  }
  m_closedMarker += 2;
  m_openMarker = m_closedMarker - 1;
}

bool CPathFinder::Search(int32_t start, int32_t target, int32_t targetX, int32_t targetY) {
  KeyOf(start) = SearchKey(m_openMarker, 0);
  m_openCount = 1;
  Place(1, {0, start});
  for (;;) {
    const int32_t parent = m_heap[1].cell;
    uint64_t& parentKey = KeyOf(parent);
    parentKey = SearchKey(m_closedMarker, CostOf(parentKey));
    PopFirst();
    ExpandNeighbours(parent, targetX, targetY);
    if (MarkerOf(KeyOf(target)) == m_openMarker) return true;
    if (m_openCount == 0) return false;
  }
}

// The search's steps from here on are inline, so that the compiler folds
// them into the search loop: a call each per expanded cell costs as much as
// the heap's work. The compiler would leave the largest, the expansion of a
// cell and the removal of the heap's top, out of line, so it is made to fold
// those too.
inline void CPathFinder::Place(size_t position, const HeapEntry& entry) {
  m_heap[position] = entry;
  m_cells[size_t(entry.cell)].position = int32_t(position);
}

// The last entry moves to the top and sinks below every child whose cost
// is not above its own, the right one when both qualify at the same cost.
// Those children lie on the path of the cheaper children (the right one at
// equal cost), whose costs only grow along it: so the gap at the top goes
// down that whole path, comparing only the two children, and the entry then
// rises into it from the bottom past the children dearer than itself, which
// are few, as the last entry is one of the dearest. An entry past the end
// of the heap costs more than any path, so a missing right child is never
// taken. While the level below the children is whole, the gap goes down two
// levels at a time: the four grandchildren are read with the two children,
// so that the choice among them need not wait for the reads that the choice
// of the child leads to.
[[gnu::always_inline]] inline void CPathFinder::PopFirst() {
  const size_t last = size_t(m_openCount);
  const HeapEntry moving = m_heap[last];
  m_heap[last].f = kBeyondHeapCost;
  --m_openCount;
  size_t u = 1;
  for (size_t grandchild = 4; grandchild + 3 < last; grandchild = 4 * u) {
    const size_t child = grandchild / 2;
    const int32_t c0 = m_heap[child].f, c1 = m_heap[child + 1].f;
    const int32_t g0 = m_heap[grandchild].f, g1 = m_heap[grandchild + 1].f;
    const int32_t g2 = m_heap[grandchild + 2].f, g3 = m_heap[grandchild + 3].f;
    const bool right = c1 <= c0;
    const int32_t a = right ? g2 : g0, b = right ? g3 : g1;
    const size_t v = child + size_t(right);
    const size_t w = grandchild + 2 * size_t(right) + size_t(b <= a);
    Place(u, m_heap[v]);
    Place(v, m_heap[w]);
    u = w;
  }
  for (size_t left = 2 * u; left < last; left = 2 * u) {
    const size_t v = left + size_t(m_heap[left + 1].f <= m_heap[left].f);
    Place(u, m_heap[v]);
    u = v;
  }
  while (m_heap[u / 2].f > moving.f) {
    Place(u, m_heap[u / 2]);
    u /= 2;
  }
  Place(u, moving);
}

// The neighbours to act on (to open or improve), as bits in kNeighbours
// order: the legal steps whose cell's key lies below the key the step would
// give it. All eight are compared, without a branch on each.
[[gnu::always_inline]] inline unsigned CPathFinder::NeighboursToAct(int32_t parent, int32_t parentG) const {
  static_assert(
      [] {
        int step = 0;
        for (int32_t dy = -1; dy <= 1; ++dy) {
          for (int32_t dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            const int32_t cost = dx != 0 && dy != 0 ? kDiagonalCost : kStraightCost;
            if (kNeighbours[step].dx != dx || kNeighbours[step].dy != dy || kNeighbours[step].cost != cost) return false;
            ++step;
          }
        }
        return true;
      }(),
      "the neighbours are compared row by row, each from left to right");
  const uint64_t* here = &m_keys[size_t(parent + m_keyGuard)];
  const uint64_t* above = here - m_width;
  const uint64_t* below = here + m_width;
  const uint64_t straight = SearchKey(m_openMarker, parentG + kStraightCost);
  const uint64_t diagonal = SearchKey(m_openMarker, parentG + kDiagonalCost);
  const unsigned all = unsigned(above[-1] < diagonal) | unsigned(above[0] < straight) << 1 |
                       unsigned(above[1] < diagonal) << 2 | unsigned(here[-1] < straight) << 3 |
                       unsigned(here[1] < straight) << 4 | unsigned(below[-1] < diagonal) << 5 |
                       unsigned(below[0] < straight) << 6 | unsigned(below[1] < diagonal) << 7;
  return all & m_cells[size_t(parent)].moves;
}

// The neighbours' cells and estimates come from the parent's by the steps'
// offsets, without a division per neighbour. Only the few neighbours to act
// on are visited, in the steps' order; acting on one changes no other's key,
// so its key still tells whether it is opened or improved.
[[gnu::always_inline]] inline void CPathFinder::ExpandNeighbours(int32_t parent, int32_t targetX, int32_t targetY) {
  const int32_t parentG = CostOf(KeyOf(parent));
  const int32_t toTargetX = parent % m_width - targetX, toTargetY = parent / m_width - targetY;
  for (unsigned acting = NeighboursToAct(parent, parentG); acting != 0; acting &= acting - 1) {
    const int step = std::countr_zero(acting);
    const int32_t cell = parent + m_stepOffset[step];
    const int32_t g = parentG + kNeighbours[step].cost;
    if (MarkerOf(KeyOf(cell)) != m_openMarker) {
      const int32_t h =
          kStraightCost * (std::abs(toTargetX + kNeighbours[step].dx) + std::abs(toTargetY + kNeighbours[step].dy));
      Open(cell, step, g, h);
    } else {
      Improve(cell, step, g);
    }
  }
}

inline void CPathFinder::Open(int32_t cell, int32_t step, int32_t g, int32_t h) {
  KeyOf(cell) = SearchKey(m_openMarker, g);
  m_cells[size_t(cell)].parentStep = static_cast<uint8_t>(step);
  ++m_openCount;
  RiseFrom(size_t(m_openCount), {g + h, cell}, true);
}

inline void CPathFinder::Improve(int32_t cell, int32_t step, int32_t g) {
  CellState& state = m_cells[size_t(cell)];
  const int32_t position = state.position;
  uint64_t& key = KeyOf(cell);
  const HeapEntry improved{m_heap[size_t(position)].f + g - CostOf(key), cell};
  key = SearchKey(m_openMarker, g);
  state.parentStep = static_cast<uint8_t>(step);
  RiseFrom(size_t(position), improved, false);
}

// The entry goes in at the position, or above it: a new entry rises past
// parents of equal cost, an improved one only past dearer ones, that is
// past every parent that costs at least its own cost, or one more. It is
// placed once, where it stops.
inline void CPathFinder::RiseFrom(size_t position, HeapEntry rising, bool whileEqual) {
  const int32_t lowestPassed = whileEqual ? rising.f : rising.f + 1;
  for (size_t above = position / 2; m_heap[above].f >= lowestPassed; above = position / 2) {
    Place(position, m_heap[above]);
    position = above;
  }
  Place(position, rising);
}

void CPathFinder::StorePath(Slot& slot, int32_t start, int32_t target) {
  // Parents always lead back to the start within one search; the cap only
  // guards the walk.
  const int32_t maxSteps = m_width * m_height;
  int32_t length = 0;
  for (int32_t cell = target; cell != start && length < maxSteps; ++length) cell = Parent(cell);
  slot.length = length;
  slot.bank.resize(size_t(length) * 2);
  // The points' coordinates follow the steps back, without a division each.
  int32_t cell = target, x = target % m_width, y = target / m_width;
  for (int32_t n = length - 1; n >= 0; --n) {
    slot.bank[size_t(n) * 2 + kAxisX] = x;
    slot.bank[size_t(n) * 2 + kAxisY] = y;
    const Neighbour& step = kNeighbours[m_cells[size_t(cell)].parentStep];
    x -= step.dx;
    y -= step.dy;
    cell = Parent(cell);
  }
}

bool CPathFinder::ReadPath(int32_t slotIndex, int32_t currentX, int32_t currentY, int32_t reach) {
  if (!ValidSlot(slotIndex)) return false;
  Slot& slot = UsedSlot(slotIndex);
  const auto withinReach = [&] {
    return std::abs(currentX - slot.xPath) < reach && std::abs(currentY - slot.yPath) < reach;
  };
  if (slot.status != kFound) {
    slot.xPath = currentX;
    slot.yPath = currentY;
    return slot.location == slot.length;
  }
  if (slot.location < slot.length && (slot.location == 0 || withinReach())) ++slot.location;
  if (slot.location > 0) {
    slot.xPath = ReadPathX(slotIndex, slot.location);
    slot.yPath = ReadPathY(slotIndex, slot.location);
  } else {
    slot.xPath = currentX;
    slot.yPath = currentY;
  }
  if (slot.location == slot.length && withinReach()) slot.status = kNotStarted;
  return slot.location == slot.length;
}

int32_t CPathFinder::PointCoordinate(const Slot& slot, int32_t n, int32_t axis) const {
  if (n < 1 || n > slot.length) return 0;
  return slot.bank[size_t(n - 1) * 2 + axis] * kTileSize + kTileSize / 2;
}

int32_t CPathFinder::ReadPathX(int32_t slot, int32_t n) const {
  return ValidSlot(slot) ? PointCoordinate(SlotAsIs(slot), n, kAxisX) : 0;
}

int32_t CPathFinder::ReadPathY(int32_t slot, int32_t n) const {
  return ValidSlot(slot) ? PointCoordinate(SlotAsIs(slot), n, kAxisY) : 0;
}

int32_t CPathFinder::GetXPath(int32_t slot) const { return ValidSlot(slot) ? SlotAsIs(slot).xPath : 0; }
int32_t CPathFinder::GetYPath(int32_t slot) const { return ValidSlot(slot) ? SlotAsIs(slot).yPath : 0; }
int32_t CPathFinder::GetPathLength(int32_t slot) const { return ValidSlot(slot) ? SlotAsIs(slot).length : 0; }
int32_t CPathFinder::GetPathLocation(int32_t slot) const { return ValidSlot(slot) ? SlotAsIs(slot).location : 0; }
int32_t CPathFinder::GetPathStatus(int32_t slot) const {
  return ValidSlot(slot) ? SlotAsIs(slot).status : kNonexistent;
}

void CPathFinder::SetPathStatus(int32_t slot, int32_t status) {
  if (ValidSlot(slot)) UsedSlot(slot).status = status;
}
