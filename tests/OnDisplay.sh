#!/bin/sh
# Runs a test program on the virtual display that CTest handed the test (its
# "display" resource, "id:<number>,slots:1"), or on the current display when
# it was handed none: the listing of a program's tests, a headless test, a
# run without the test command's display pool.
#
# A windowed test (HALVENOR_TAKES_DISPLAY set) handed no display holds a lock
# on the current one while it runs, a file per display: windowed tests run
# by hand side by side (ctest -j under one xvfb-run) take turns on it instead
# of taking each other's clicks.
display=${CTEST_RESOURCE_GROUP_0_DISPLAY:-}
case "$display" in
  id:*)
    display=${display#id:}
    DISPLAY=":${display%%,*}"
    export DISPLAY
    exec "$@"
    ;;
esac
if [ -n "${HALVENOR_TAKES_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then
  name=$(printf '%s' "$DISPLAY" | tr -c 'A-Za-z0-9.' '_')
  exec flock "${TMPDIR:-/tmp}/halvenor-display-$name.lock" "$@"
fi
exec "$@"
