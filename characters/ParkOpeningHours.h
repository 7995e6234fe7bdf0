#pragma once
// The park's opening hours as the park clock keeps them: the rides open at
// ten and the clock shuts them for the night after half past five.
#include <cstdint>

#include "characters/CVisitorPark.h"

namespace parkhours {

constexpr int32_t kOpeningHour = 10;
constexpr int32_t kClosingHour = 17;
constexpr int32_t kClosingMinute = 30;

inline bool InOpeningHours(const CVisitorPark::Clock& clock) {
  if (clock.hour < kOpeningHour || clock.hour > kClosingHour) return false;
  return clock.hour < kClosingHour || clock.minute <= kClosingMinute;
}

}  // namespace parkhours
