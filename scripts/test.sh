#!/usr/bin/env bash
# Sets up, builds and runs every test: the AddressSanitizer/UndefinedBehavior-
# Sanitizer build (every headless test and the live GL backend's tests), the
# plain build (warnings as errors; every test, the windowed play-throughs among
# them), the threaded tests under ThreadSanitizer, and a short run of every
# libFuzzer target. Ends with a table of each phase's wall time.
#
# Each build's tests start as soon as it is done and run in the background
# while the next build compiles beside them: the sanitizer and the plain
# tests at the same priority, since the sanitizer tests are the run's
# longest and the plain build's windowed play-throughs next to them, the
# thread sanitizer and fuzz builds at a lower one, on the cores the tests
# leave idle.
# Windowed tests run side by side, each on a virtual display of its own from
# a pool that CTest hands out (each test run has its own pool).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${HALVENOR_FUZZ_SECONDS:-20}
# The sanitizer run's windowed tests are the GL backend's short ones; the
# plain run's are the play-throughs, which take minutes each.
sanitizer_displays=2
plain_displays=6
# The time limit of a test that sets none: 600 s, which a test that takes
# longer on the project's machine is too slow for, times the scale that
# lets a machine that other work keeps busy run it (tests/CMakeLists.txt).
# The play-throughs set their own, longer limits.
test_timeout=1800
# The longest a background phase may take from its start to its status: a
# phase that runs past it is stopped and fails the run, naming itself.
phase_limit=${HALVENOR_PHASE_LIMIT:-3600}

work=$(mktemp -d)
run_start=$(date +%s)

# The phase table: a phase's start and end times are kept in files, so that
# a phase that runs in the background can note its own end.
phase_names=()
# A phase that begins in a background job is named here first.
phase_declare() { phase_names+=("$1"); }
phase_begin() {
  [[ " ${phase_names[*]} " == *" $1 "* ]] || phase_declare "$1"
  date +%s >"$work/phase-$1.start"
}
phase_end() { date +%s >"$work/phase-$1.end"; }
print_phases() {
  local name start end
  echo
  echo "== wall time by phase, in seconds from the start (test runs overlap the later builds)"
  printf '%-24s %7s %7s %7s\n' phase start end seconds
  for name in "${phase_names[@]}"; do
    [ -f "$work/phase-$name.start" ] || { printf '%-24s %7s\n' "$name" "did not start"; continue; }
    start=$(cat "$work/phase-$name.start")
    if [ -f "$work/phase-$name.end" ]; then
      end=$(cat "$work/phase-$name.end")
      printf '%-24s %7d %7d %7d\n' "$name" $((start - run_start)) $((end - run_start)) $((end - start))
    else
      printf '%-24s %7d %7s %7s\n' "$name" $((start - run_start)) "-" "did not end"
    fi
  done
  printf '%-24s %7s %7d %7d\n' total "" $(($(date +%s) - run_start)) $(($(date +%s) - run_start))
}

# Each background job runs in a process group of its own (job control on
# while it starts), so that the exit ends all it started: a phase's ctest and
# its tests, not only the subshell that waits for them.
background=()
in_background() {  # command...
  set -m
  "$@" &
  background+=($!)
  set +m
}
stop_group() { kill -- -"$1" 2>/dev/null || kill "$1" 2>/dev/null || true; }
finish() {
  local status=$?
  for pid in "${background[@]}"; do stop_group "$pid"; done
  print_phases
  rm -rf "$work"
  exit $status
}
trap finish EXIT

phase_begin set-up
"$root/scripts/setup.sh"
phase_end set-up

# Virtual displays, and a resource spec file for each test run naming its
# own (ctest's resource "display", see tests/CMakeLists.txt). Each server
# picks a free display number and writes it to a pipe.
display_server() {  # pipe for its display number
  exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1" >/dev/null 2>&1
}
start_displays() {  # spec file, count
  local spec=$1 count=$2 n fifo number entries=()
  for n in $(seq "$count"); do
    fifo=$(mktemp -u "$work/display.XXXX")
    mkfifo "$fifo"
    in_background display_server "$fifo"
    # A display that never came up must fail the run instead of turning the
    # windowed tests into silent skips.
    number=$(timeout 30 head -n 1 "$fifo" || true)
    [ -n "$number" ] || { echo "a virtual display did not start within 30 s"; exit 1; }
    entries+=("{\"id\": \"$number\", \"slots\": 1}")
  done
  (IFS=,; printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": [%s]}]}\n' "${entries[*]}") >"$spec"
}
phase_begin displays
start_displays "$work/sanitizer-displays.json" "$sanitizer_displays"
start_displays "$work/plain-displays.json" "$plain_displays"
phase_end displays

# The test builds keep the line tables that a sanitizer's report or a
# backtrace reads, not the full debug information, which takes a third of
# the compile time.
line_tables=(-DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
build() {  # phase, build dir, priority, cmake args... [-- targets...]
  local phase=$1 dir=$2 priority=$3 args=() targets=()
  shift 3
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
  [ $# -gt 0 ] && shift && targets=(--target "$@")
  phase_begin "$phase"
  echo "== $phase"
  cmake -S "$root" -B "$dir" -G Ninja "${line_tables[@]}" "${args[@]}" >/dev/null || return 1
  nice -n "$priority" cmake --build "$dir" -j "$jobs" "${targets[@]}" || return 1
  phase_end "$phase"
}

# A test phase in the background: its output goes to its log, its exit
# status to a file, its job's id to another.
run_phase() {  # phase, log, command...
  local phase=$1 log=$2
  shift 2
  set +e
  "$@" >"$log" 2>&1
  echo $? >"$work/phase-$phase.status"
  phase_end "$phase"
}
run_in_background() {  # phase, log, command...
  phase_begin "$1"
  echo "== $1 started (output in ${2#$root/})"
  in_background run_phase "$@"
  echo "${background[-1]}" >"$work/phase-$1.pid"
}
ctest_in() {  # build dir, display spec file
  cd "$1" && ctest --output-on-failure -j "$jobs" --timeout "$test_timeout" --resource-spec-file "$2"
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build "sanitizer build" "$root/build-asan" 0 -DHALVENOR_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DHALVENOR_SANITIZE=ON
run_in_background "sanitizer tests" "$root/build-asan/ctest.log" ctest_in "$root/build-asan" \
  "$work/sanitizer-displays.json"

build "plain build" "$root/build" 0 -DHALVENOR_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_in_background "plain tests" "$root/build/ctest.log" ctest_in "$root/build" "$work/plain-displays.json"

# The fuzz build and a short run of every target, beside the thread
# sanitizer build, at the same lower priority.
fuzz_chain() {
  CC=clang CXX=clang++ build "fuzz build" "$root/build-fuzz" 10 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVENOR_FUZZ=ON \
    -- fuzzers || return 1
  phase_begin "fuzz targets"
  "$root/fuzz/run.sh" "$root/build-fuzz/fuzz/bin" "$fuzz_seconds" || return 1
  phase_end "fuzz targets"
}
phase_declare "fuzz build"
phase_declare "fuzz targets"
run_in_background "fuzzing" "$work/fuzz.log" fuzz_chain

# The threaded tests under ThreadSanitizer: only the suites that have them,
# and in them only the tests whose names say they run threads (the
# ThreadSanitizer build holds only their files, see tests/CMakeLists.txt).
threaded_suites="platform engine gui app"
threaded_tests='*Thread*:*Concurrent*:*WhileFramesRun*:*WhileALoader*'
# Its tools would make the demo park slowly: it copies the plain build's.
build "thread sanitizer build" "$root/build-tsan" 10 -DHALVENOR_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHALVENOR_TSAN=ON "-DHALVENOR_PARK_FROM=$root/build/park" -- $(printf '%s_tests ' $threaded_suites)
threaded_run() {
  local suite
  for suite in $threaded_suites; do
    (cd "$root/build-tsan/tests/$suite" && HALVENOR_HEADLESS=1 TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
      "./${suite}_tests" --gtest_filter="$threaded_tests" --gtest_brief=1) || return 1
  done
}
run_in_background "thread sanitizer tests" "$root/build-tsan/tests.log" threaded_run

# The test runs' results, in the order they started.
echo "== waiting for the test runs"
# A phase fails that ended without its status (a crash, a kill) or gave none
# within the phase limit; the message names the phase and the bound.
wait_for() {  # phase, log
  local pid started
  pid=$(cat "$work/phase-$1.pid")
  started=$(cat "$work/phase-$1.start")
  while [ ! -f "$work/phase-$1.status" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      [ -f "$work/phase-$1.status" ] && break
      tail -n 40 "$2"
      echo "== $1 ended without its status"
      return 1
    fi
    if [ $(($(date +%s) - started)) -gt "$phase_limit" ]; then
      stop_group "$pid"
      tail -n 40 "$2"
      echo "== $1 gave no result within its limit of $phase_limit s, and was stopped"
      return 1
    fi
    sleep 1
  done
  if [ "$(cat "$work/phase-$1.status")" != 0 ]; then
    cat "$2"
    echo "== $1 failed"
    return 1
  fi
  echo "== $1 passed"
  tail -n 4 "$2"
}
failed=0
wait_for "sanitizer tests" "$root/build-asan/ctest.log" || failed=1
wait_for "plain tests" "$root/build/ctest.log" || failed=1
wait_for "thread sanitizer tests" "$root/build-tsan/tests.log" || failed=1
wait_for "fuzzing" "$work/fuzz.log" || failed=1

# One closing line for the whole run.
passed=0 failing=0
for log in "$root/build-asan/ctest.log" "$root/build/ctest.log"; do
  counts=$(sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' "$log" | tail -n 1)
  if [ -n "$counts" ]; then
    set -- $counts
    failing=$((failing + $1))
    passed=$((passed + $2 - $1))
  fi
done
echo "ctest: $passed passed, $failing failed"
exit $failed
