#!/usr/bin/env bash
# Sets up, builds and runs every test: the AddressSanitizer/UndefinedBehavior-
# Sanitizer build (every headless test and the live GL backend's tests), the
# plain build (warnings as errors; every test, the windowed play-throughs among
# them), the threaded tests under ThreadSanitizer, and a short run of every
# libFuzzer target. Ends with a table of each phase's wall time.
#
# The sanitizer tests start as soon as their build is done; the plain,
# ThreadSanitizer and fuzz builds run beside them at a lower priority, on the
# cores the tests leave idle. Windowed tests run side by side, each on a
# virtual display of its own from a pool that CTest hands out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${HALVENOR_FUZZ_SECONDS:-20}
displays=${HALVENOR_DISPLAYS:-4}
# A test that needs more than this on the project's machine is slow, not
# unlucky: the play-throughs set their own, longer limits.
test_timeout=600

# The phase table: name, start and end times, and the result.
phase_names=() phase_starts=() phase_ends=()
run_start=$(date +%s)
phase_begin() { phase_names+=("$1"); phase_starts+=("$(date +%s)"); phase_ends+=(""); }
phase_end() {  # name
  local i
  for i in "${!phase_names[@]}"; do
    [ "${phase_names[$i]}" = "$1" ] && phase_ends[$i]=$(date +%s)
  done
}
print_phases() {
  local i end
  echo
  echo "== wall time by phase (seconds; the sanitizer tests overlap the later builds)"
  printf '%-28s %8s %8s %8s\n' phase start end seconds
  for i in "${!phase_names[@]}"; do
    end=${phase_ends[$i]:-$(date +%s)}
    printf '%-28s %8d %8d %8d%s\n' "${phase_names[$i]}" $((phase_starts[i] - run_start)) $((end - run_start)) \
      $((end - phase_starts[i])) "$([ -n "${phase_ends[$i]}" ] || echo '  (did not end)')"
  done
  printf '%-28s %8s %8s %8d\n' total "" "" $(($(date +%s) - run_start))
}

work=$(mktemp -d)
pids_to_stop=()
finish() {
  local status=$?
  print_phases
  for pid in "${pids_to_stop[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  exit $status
}
trap finish EXIT

phase_begin "set-up"
"$root/scripts/setup.sh"
phase_end "set-up"

# The pool of virtual displays; each windowed test takes one (ctest's
# resource "display", see tests/CMakeLists.txt). Each server picks a free
# display number and writes it to the pipe.
phase_begin "displays"
spec=$work/displays.json
entries=()
for n in $(seq "$displays"); do
  fifo=$work/display$n
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  pids_to_stop+=($!)
  # A display that never came up must fail the run instead of turning the
  # windowed tests into silent skips.
  number=$(timeout 30 head -n 1 "$fifo" || true)
  [ -n "$number" ] || { echo "virtual display $n did not start"; exit 1; }
  entries+=("{\"id\": \"$number\", \"slots\": 1}")
done
(IFS=,; printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": [%s]}]}\n' "${entries[*]}") >"$spec"
phase_end "displays"

# The test builds keep the line tables that a sanitizer's report or a
# backtrace reads, not the full debug information, which takes a third of
# the compile time.
line_tables=(-DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
configure() {  # build dir, cmake args...
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja "${line_tables[@]}" "$@" >/dev/null
}
run_ctest() {  # build dir
  (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout "$test_timeout" --resource-spec-file "$spec")
}

# The sanitizer build, then its tests in the background.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
phase_begin "sanitizer build"
echo "== sanitizer build"
configure "$root/build-asan" -DHALVENOR_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DHALVENOR_SANITIZE=ON
cmake --build "$root/build-asan" -j "$jobs"
phase_end "sanitizer build"

phase_begin "sanitizer tests"
echo "== sanitizer tests (output in build-asan/ctest.log until they end)"
run_ctest "$root/build-asan" >"$root/build-asan/ctest.log" 2>&1 &
sanitizer_tests=$!
pids_to_stop+=($sanitizer_tests)

# The other builds beside them, at a lower priority.
later_builds() {
  phase_begin "plain build"
  echo "== plain build"
  configure "$root/build" -DHALVENOR_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  nice -n 10 cmake --build "$root/build" -j "$jobs"
  phase_end "plain build"

  phase_begin "thread sanitizer build"
  echo "== thread sanitizer build"
  configure "$root/build-tsan" -DHALVENOR_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVENOR_TSAN=ON
  nice -n 10 cmake --build "$root/build-tsan" -j "$jobs" --target $(printf '%s_tests ' $threaded_suites)
  phase_end "thread sanitizer build"

  phase_begin "fuzz build"
  echo "== fuzz build"
  CC=clang CXX=clang++ configure "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVENOR_FUZZ=ON
  nice -n 10 cmake --build "$root/build-fuzz" -j "$jobs" --target fuzzers
  phase_end "fuzz build"
}
# The threaded tests under ThreadSanitizer: only the suites that have them,
# and in them only the tests whose names say they run threads (the
# ThreadSanitizer build holds only their files, see tests/CMakeLists.txt).
threaded_suites="platform engine gui app"
threaded_tests='*Thread*:*Concurrent*:*WhileFramesRun*:*WhileALoader*'
later_builds

echo "== waiting for the sanitizer tests"
if ! wait $sanitizer_tests; then
  cat "$root/build-asan/ctest.log"
  echo "the sanitizer tests failed"
  exit 1
fi
tail -n 3 "$root/build-asan/ctest.log"
phase_end "sanitizer tests"

phase_begin "plain tests"
echo "== plain tests"
run_ctest "$root/build"
phase_end "plain tests"

phase_begin "thread sanitizer tests"
echo "== thread sanitizer tests"
for suite in $threaded_suites; do
  (cd "$root/build-tsan/tests/$suite" && HALVENOR_HEADLESS=1 TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    "./${suite}_tests" --gtest_filter="$threaded_tests" --gtest_brief=1)
done
phase_end "thread sanitizer tests"

phase_begin "fuzzing"
"$root/fuzz/run.sh" "$root/build-fuzz/fuzz/bin" "$fuzz_seconds"
phase_end "fuzzing"
