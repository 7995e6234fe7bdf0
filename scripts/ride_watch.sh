#!/usr/bin/env bash
# Watches the demo park's rides in a free game for whole park days at the
# fast speed, in a window drawn with the software GL driver (on a virtual
# display of its own), and prints the table of the rides: runs per day,
# riders carried per day and a run, the longest a rider sat aboard before
# the ride moved, the riders who left unridden, whether the turning parts
# stood at rest when still and whether the vehicles rested on their rails;
# and the visitors who came each day and the most in the park at once.
# A picture of the park and of each ride every park hour, and the table as
# rides.txt, are kept in BUILD/screenshots/rides/.
#
#   scripts/ride_watch.sh [DAYS] [BUILD]     (3 days, build/ by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
days=${1:-3}
build=$(cd "${2:-$root/build}" && pwd)
cmake --build "$build" --target e2e_ride_watch_tests demo_park >/dev/null
rm -rf "$build/screenshots/rides"
cd "$build"
HALVENOR_RIDE_WATCH_DAYS=$days HALVENOR_HEADLESS=1 ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/tests/e2e/e2e_ride_watch_tests" --gtest_filter='Windowed/RideWatchRun.*' --gtest_brief=1
echo "pictures and table: $build/screenshots/rides/"
