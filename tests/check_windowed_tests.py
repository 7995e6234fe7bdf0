#!/usr/bin/env python3
"""Checks what CTest hands the tests that open a real window, as the build
folder lists them (ctest --show-only=json-v1): each takes a display of the
pool and carries the whole windowed environment, and no other test takes a
display. A property lost on the way (a list cut to its first item, a filter
that misses a test) fails here instead of slowing or skipping the windowed
tests.

    check_windowed_tests.py <ctest> <build folder> <environment change>...
"""
import json
import re
import subprocess
import sys

# A windowed test by its name or its program: the windowed suites' filters
# and the programs whose every test opens a window.
WINDOWED_NAME = re.compile(r"^Windowed|LiveTest\.|^GameWindow|_windowed$")
WINDOWED_PROGRAM = re.compile(r"/(live_tests|live_game_tests)$")


def properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def takes_a_display(props):
    for group in props.get("RESOURCE_GROUPS", []):
        if any(r.get(".type") == "display" for r in group.get("requirements", [])):
            return True
    return False


def is_windowed(test):
    command = test.get("command") or []
    return bool(WINDOWED_NAME.search(test["name"])) or any(WINDOWED_PROGRAM.search(part) for part in command)


def faults_of(tests, expected):
    faults = []
    for test in tests:
        props = properties(test)
        windowed, display = is_windowed(test), takes_a_display(props)
        if windowed and not display:
            faults.append(f"{test['name']}: opens a window but takes no display")
        if display and not windowed:
            faults.append(f"{test['name']}: takes a display but opens no window")
        if windowed:
            environment = props.get("ENVIRONMENT_MODIFICATION", [])
            faults += [f"{test['name']}: lacks {change}" for change in expected if change not in environment]
    return faults


def main():
    ctest, build, expected = sys.argv[1], sys.argv[2], sys.argv[3:]
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, capture_output=True, text=True, check=True)
    tests = json.loads(listing.stdout)["tests"]
    windowed = [t for t in tests if is_windowed(t)]
    faults = faults_of(tests, expected)
    if not windowed:
        faults.append("no windowed test is listed")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"{len(windowed)} windowed tests of {len(tests)}, each with a display and the windowed environment")
    return 0


if __name__ == "__main__":
    sys.exit(main())
