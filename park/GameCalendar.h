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
