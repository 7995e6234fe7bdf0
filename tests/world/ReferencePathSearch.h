#pragma once
// A plain A* search with the path finder's rules, written for clarity rather
// than speed: a binary-heap open list of numbered items, step costs 10
// straight and 14 diagonal, no cutting of corners, the Manhattan distance
// times 10 as the estimate, the neighbours visited row above, own row, row
// below, each from left to right, a new item rising past parents of equal
// cost and an improved one only past dearer ones, and the top sinking below
// every child whose cost is not above its own. The path finder must give the
// very same path for every start and target, so its tests compare the two
// step by step.
#include <cstdint>
#include <utility>
#include <vector>

class ReferencePathSearch {
 public:
  using Point = std::pair<int32_t, int32_t>;

  // walkable has width x height entries, row by row, 1 for a walkable cell.
  ReferencePathSearch(int32_t width, int32_t height, std::vector<uint8_t> walkable);

  // The cells of the path after the start, up to the target; empty when
  // there is none (or when start and target are the same cell). The start
  // itself need not be walkable.
  std::vector<Point> Path(Point start, Point target);

 private:
  struct CellState {
    bool open = false;
    bool closed = false;
    int32_t g = 0;
    int32_t parent = 0;
    int32_t item = 0;
  };
  struct HeapEntry {
    int32_t f = 0;
    int32_t item = 0;
  };
  struct OpenItem {
    int32_t cell = 0;
    int32_t h = 0;
    int32_t position = 0;
  };

  bool Walkable(int32_t x, int32_t y) const;
  void Expand(int32_t parent, Point target);
  void AddOrImprove(int32_t x, int32_t y, int32_t parent, int32_t g, Point target);
  void Place(int32_t position, const HeapEntry& entry);
  void PopFirst();
  void RiseFrom(int32_t position, bool whileEqual);

  int32_t m_width;
  int32_t m_height;
  std::vector<uint8_t> m_walkable;
  std::vector<CellState> m_cells;
  std::vector<HeapEntry> m_heap;
  std::vector<OpenItem> m_items;
  int32_t m_openCount = 0;
  int32_t m_itemCount = 0;
};
