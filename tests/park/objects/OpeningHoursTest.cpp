// The park's opening hours, which the visitors and the staff read and the
// rides' own update keeps: open from ten o'clock through half past five,
// and a ride that runs is shut by the clock from the first minute after.
#include <gtest/gtest.h>

#include <string>

#include "park/ParkOpeningHours.h"
#include "park/objects/CAttraction.h"
#include "tests/park/objects/RideTestFixture.h"

namespace {

using attractiontest::RideFixture;

constexpr int32_t kMinutesPerHour = 60;
constexpr float kFrameSeconds = 0.016f;
constexpr int kFrames = 3;

std::string ClockText(int32_t hour, int32_t minute) {
  return std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
}

using OpeningHoursTest = RideFixture;

}  // namespace

TEST_F(OpeningHoursTest, TheParkIsOpenFromTenThroughHalfPastFive) {
  const struct {
    int32_t hour, minute;
    bool open;
  } cases[] = {{0, 0, false},  {9, 59, false},  {10, 0, true},   {13, 0, true},  {17, 0, true},
               {17, 30, true}, {17, 31, false}, {17, 59, false}, {18, 0, false}, {23, 59, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(parkhours::InOpeningHours(c.hour, c.minute), c.open) << ClockText(c.hour, c.minute);
  }
}

// The visitors and the staff take a ride for open by the hours; the ride
// itself must shut in the same minute, or they queue at a shut ride or
// walk away from an open one.
TEST_F(OpeningHoursTest, ARideIsShutByTheClockInTheFirstMinuteOutOfTheHours) {
  for (int32_t minute = 0; minute < kMinutesPerHour; ++minute) {
    const int32_t hour = parkhours::kClosingHour;
    SCOPED_TRACE(ClockText(hour, minute));
    CAttraction ride;
    ride.id = "Attr_Carousel";
    host.clock = {hour, minute, 1};
    for (int frame = 0; frame < kFrames; ++frame) ride.Update(kFrameSeconds);
    EXPECT_EQ(ride.isClosed == 0, parkhours::InOpeningHours(hour, minute));
  }
}
