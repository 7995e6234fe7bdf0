/*
 * Holds the installed park in one global. InOpeningHours checks that park's hour and minute, and
 * answers true when none is installed.
 */
#include "characters/CVisitorPark.h"

#include "park/ParkOpeningHours.h"

namespace {
CVisitorPark* g_visitorPark = nullptr;
}

CVisitorPark* CVisitorPark::Get() { return g_visitorPark; }
void CVisitorPark::Install(CVisitorPark* park) { g_visitorPark = park; }

bool CVisitorPark::InOpeningHours() {
  if (!g_visitorPark) return true;
  const Clock clock = g_visitorPark->GetClock();
  return parkhours::InOpeningHours(clock.hour, clock.minute);
}
