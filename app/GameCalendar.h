#pragma once
// The game's calendar: years of 12 months of 30 days, days of 24 hours.
#include <cstdint>

constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kMinutesPerHour = 60;
constexpr int32_t kHoursPerDay = 24;
constexpr int32_t kDaysPerMonth = 30;
constexpr int32_t kMonthsPerYear = 12;
