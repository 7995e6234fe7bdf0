/*
 * Finds a grid path by A* and keeps every tie-break fixed, so another search can be checked
 * against it step by step. Path resets the per-cell, heap and item arrays and seeds the heap with
 * the start. It then closes and pops the cheapest entry and expands its eight neighbours through
 * AddOrImprove. A new neighbour is pushed and risen; a cheaper route to an open one lowers its f
 * and rises it. The heap and the items count from 1, and Place keeps each item's heap position
 * current. The search stops as soon as the target enters the open list.
 */
#include "tests/world/ReferencePathSearch.h"

#include <algorithm>
#include <cstdlib>

namespace {

// 14 approximates 10 times the square root of 2.
constexpr int32_t kStraightCost = 10;
constexpr int32_t kDiagonalCost = 14;
struct Step {
  int32_t dx, dy, cost;
};
// The order is row above, own row, row below, each left to right; it decides which of two equal
// routes is kept.
constexpr Step kSteps[] = {{-1, -1, kDiagonalCost}, {0, -1, kStraightCost}, {1, -1, kDiagonalCost},
                           {-1, 0, kStraightCost},  {1, 0, kStraightCost},  {-1, 1, kDiagonalCost},
                           {0, 1, kStraightCost},   {1, 1, kDiagonalCost}};

}  // namespace

ReferencePathSearch::ReferencePathSearch(int32_t width, int32_t height, std::vector<uint8_t> walkable)
    : m_width(width), m_height(height), m_walkable(std::move(walkable)) {}

bool ReferencePathSearch::Walkable(int32_t x, int32_t y) const {
  return x >= 0 && y >= 0 && x < m_width && y < m_height && m_walkable[size_t(y * m_width + x)] != 0;
}

std::vector<ReferencePathSearch::Point> ReferencePathSearch::Path(Point start, Point target) {
  if (start == target || !Walkable(target.first, target.second)) return {};
  // One entry for each cell, with room to spare because heap positions and item numbers start at
  // 1.
  const size_t entries = size_t(m_width) * size_t(m_height) + 2;
  m_cells.assign(entries, CellState{});
  m_heap.assign(entries, HeapEntry{});
  m_items.assign(entries, OpenItem{});
  const int32_t startCell = start.second * m_width + start.first;
  const int32_t targetCell = target.second * m_width + target.first;
  m_openCount = 1;
  m_itemCount = 0;
  m_items[1].cell = startCell;
  // The start is item 1 with f 0; its CellState keeps g 0 and is never marked open.
  Place(1, {0, 1});
  for (;;) {
    // The cell is closed before it is expanded, so Expand cannot add it again.
    const int32_t parent = m_items[size_t(m_heap[1].item)].cell;
    m_cells[size_t(parent)].open = false;
    m_cells[size_t(parent)].closed = true;
    PopFirst();
    Expand(parent, target);
    if (m_cells[size_t(targetCell)].open) break;
    if (m_openCount == 0) return {};
  }
  std::vector<Point> path;
  // Walks parents back from the target and stops before the start, so the start is left out of the
  // path.
  for (int32_t cell = targetCell; cell != startCell; cell = m_cells[size_t(cell)].parent) {
    path.push_back({cell % m_width, cell / m_width});
  }
  std::reverse(path.begin(), path.end());
  return path;
}

void ReferencePathSearch::Expand(int32_t parent, Point target) {
  const int32_t x = parent % m_width, y = parent / m_width;
  for (const Step& step : kSteps) {
    const int32_t a = x + step.dx, b = y + step.dy;
    if (!Walkable(a, b)) continue;
    // A diagonal step needs both cells it passes to be walkable, so no corner is cut.
    if (step.dx != 0 && step.dy != 0 && (!Walkable(a, y) || !Walkable(x, b))) continue;
    if (m_cells[size_t(b * m_width + a)].closed) continue;
    AddOrImprove(a, b, parent, m_cells[size_t(parent)].g + step.cost, target);
  }
}

void ReferencePathSearch::AddOrImprove(int32_t x, int32_t y, int32_t parent, int32_t g, Point target) {
  CellState& cell = m_cells[size_t(y * m_width + x)];
  if (!cell.open) {
    const int32_t item = ++m_itemCount;
    // For example, from (2, 3) to a target at (5, 7), h is 10 × (3 + 4) = 70.
    const int32_t h = kStraightCost * (std::abs(x - target.first) + std::abs(y - target.second));
    m_items[size_t(item)] = {y * m_width + x, h, 0};
    cell = {true, false, g, parent, item};
    Place(m_openCount + 1, {g + h, item});
    RiseFrom(m_openCount + 1, true);
    ++m_openCount;
    return;
  }
  // Only a strictly cheaper route replaces the parent, and its entry rises only past parents that
  // cost more.
  if (g >= cell.g) return;
  cell.parent = parent;
  cell.g = g;
  const OpenItem& open = m_items[size_t(cell.item)];
  m_heap[size_t(open.position)].f = g + open.h;
  RiseFrom(open.position, false);
}

// Every heap write goes through here, so an item's position always names its slot.
void ReferencePathSearch::Place(int32_t position, const HeapEntry& entry) {
  m_heap[size_t(position)] = entry;
  m_items[size_t(entry.item)].position = position;
}

void ReferencePathSearch::PopFirst() {
  // Moves the last entry down from the root. Left is taken when its f is not above the entry's,
  // and right when its f is not above the smaller of those. With f 50 against children of 50 and
  // 50, the entry sinks to the right.
  const HeapEntry moving = m_heap[size_t(m_openCount)];
  --m_openCount;
  int32_t u = 1;
  for (;;) {
    int32_t v = u;
    int32_t f = moving.f;
    const int32_t left = 2 * u, right = 2 * u + 1;
    if (left <= m_openCount && f >= m_heap[size_t(left)].f) {
      v = left;
      f = m_heap[size_t(left)].f;
    }
    if (right <= m_openCount && f >= m_heap[size_t(right)].f) v = right;
    if (v == u) break;
    Place(u, m_heap[size_t(v)]);
    u = v;
  }
  Place(u, moving);
}

void ReferencePathSearch::RiseFrom(int32_t position, bool whileEqual) {
  const HeapEntry rising = m_heap[size_t(position)];
  while (position != 1) {
    const int32_t above = position / 2;
    const int32_t fAbove = m_heap[size_t(above)].f;
    if (whileEqual ? rising.f > fAbove : rising.f >= fAbove) break;
    Place(position, m_heap[size_t(above)]);
    position = above;
  }
  Place(position, rising);
}
