#pragma once
// The park's opening hours as its clock keeps them: the rides open at ten
// and the clock shuts them for the night after half past five. The rides'
// own update, their service and the visitors and staff at them read these
// hours here alone.
#include <cstdint>

namespace parkhours {

constexpr int32_t kOpeningHour = 10;
constexpr int32_t kOpeningMinute = 0;
constexpr int32_t kClosingHour = 17;
// The rides are shut from the minute after this one.
constexpr int32_t kClosingMinute = 30;

constexpr bool InOpeningHours(int32_t hour, int32_t minute) {
  if (hour < kOpeningHour || hour > kClosingHour) return false;
  return hour < kClosingHour || minute <= kClosingMinute;
}

}  // namespace parkhours
