#pragma once
// How long a character's walk along the way its path slot holds takes, from
// the cell it stands in: the way's length over its walk factor, at the
// walk animation's track speed, in the game minutes of its own time.
#include <cmath>
#include <cstdint>

#include "app/VAvazadOvurUrovi.h"
#include "characters/REraduzizVisitor.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CPathFinder.h"

namespace pathwalk {

// A walk's animation plays at this speed: a figure walks its walk factor
// in units a game minute.
constexpr double kWalkTrackSpeed = 1.0;

inline double WalkMinutes(const VAvazadOvurUrovi& game, const REraduzizVisitor& walker) {
  const CPathFinder& finder = *game.pathFinder;
  const int32_t slot = CPathFinder::SlotForCharacterId(walker.GetId());
  int32_t i = 0, j = 0;
  game.WorldToCell(walker.GetPosition(), &i, &j);
  double units = 0;
  for (int32_t n = 1; n <= finder.GetPathLength(slot); ++n) {
    const int32_t ni = finder.ReadPathX(slot, n), nj = finder.ReadPathY(slot, n);
    units += CHeightMapHandlerClass::kCellSize * std::hypot(double(ni - i), double(nj - j));
    i = ni;
    j = nj;
  }
  return units / (walker.GetWalkFactor() * kWalkTrackSpeed);
}

}  // namespace pathwalk
