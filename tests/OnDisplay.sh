#!/bin/sh
# Runs a test program on the virtual display that CTest handed the test (its
# "display" resource, "id:<number>,slots:1"), or on the current display when
# it was handed none: the listing of a program's tests, a headless test, a
# run without the test command's display pool.
#
# A windowed test (HALVENOR_TAKES_DISPLAY set) handed no display holds a lock
# on the current one while it runs, a file per display, so that windowed
# tests run by hand side by side (ctest -j under one xvfb-run) never take
# each other's clicks. One that finds the display taken runs on a virtual
# display of its own rather than wait, so that no test's time limit runs out
# while it waits its turn; without Xvfb it waits for the lock.
display=${CTEST_RESOURCE_GROUP_0_DISPLAY:-}
case "$display" in
  id:*)
    display=${display#id:}
    DISPLAY=":${display%%,*}"
    export DISPLAY
    exec "$@"
    ;;
esac
if [ -z "${HALVENOR_TAKES_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
  exec "$@"
fi

lock="${TMPDIR:-/tmp}/halvenor-display-$(printf '%s' "$DISPLAY" | tr -c 'A-Za-z0-9.' '_').lock"
exec 9>>"$lock"
if flock -n 9 || ! command -v Xvfb >/dev/null 2>&1; then
  flock 9
  exec "$@"
fi
exec 9>&-

# A display of its own: the server writes its number to a pipe.
work=$(mktemp -d)
mkfifo "$work/number"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/number" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 143' TERM INT
number=$(timeout 30 head -n 1 "$work/number")
if [ -z "$number" ]; then
  echo "OnDisplay.sh: a virtual display of its own did not start within 30 s" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
