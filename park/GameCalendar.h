#pragma once
// The game's calendar: years of 12 months of 30 days, days of 24 hours. The
// park's clock, its rides' opening hours, the visitors' days and the saved
// game's dates all count in it.
#include <cstdint>

constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kMinutesPerHour = 60;
constexpr int32_t kHoursPerDay = 24;
constexpr int32_t kDaysPerMonth = 30;
constexpr int32_t kMonthsPerYear = 12;
constexpr int32_t kSecondsPerGameYear =
    kMonthsPerYear * kDaysPerMonth * kHoursPerDay * kMinutesPerHour * kSecondsPerMinute;

// The game's own time since a tick of the real clock, in milliseconds: the
// real time at the normal speed, so many times it at a faster one, none
// while the game stands. The park's hours pass as much faster, so that what
// is timed in it lasts as long in park time at every speed.
inline uint64_t GameMsSince(uint32_t tick, uint32_t now, int32_t gameSpeed) {
  return uint64_t(now - tick) * uint64_t(gameSpeed > 0 ? gameSpeed : 0);
}
