#!/bin/sh
# Runs a test program on the virtual display that CTest handed the test (its
# "display" resource, "id:<number>,slots:1"), or on the current display when
# it was handed none: the listing of a program's tests, a headless test, a
# run without the test command's display pool.
display=${CTEST_RESOURCE_GROUP_0_DISPLAY:-}
case "$display" in
  id:*)
    display=${display#id:}
    DISPLAY=":${display%%,*}"
    export DISPLAY
    ;;
esac
exec "$@"
