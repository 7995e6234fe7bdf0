#!/usr/bin/env python3
"""Frames a second of the game's window on the software GL driver.

The game runs under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1, skips the intro and
starts a free game through its own input script (new game, free play, the
first visitors' notice closed when it shows); it saves a screenshot at two
frames after the park is up. The time between the two files over the frames
between them is one run's frame rate; the process's processor time (all its
threads, the driver's included) over the same frames is read from /proc when
each file appears, a figure that a busy machine disturbs less than the clock.
Each run plays on a copy of the park in a scratch folder with a scratch home,
so that nothing it writes stays. Prints each run, then the medians.

  bench/window_fps.py BUILD_DIR [BUILD_DIR...] [--runs N] [--first F] [--last L]

With several build folders the runs take turns, so that each sees the machine
as busy as the others.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

SCRIPT = "click 10002\nclick 10025\nclick 10393\n"
TICKS = os.sysconf("SC_CLK_TCK")


def game_of(build):
    game = os.path.realpath(os.path.join(build, "app", "halvenor"))
    if not os.access(game, os.X_OK) or not os.path.isdir(os.path.join(build, "park")):
        raise SystemExit(f"no app/halvenor or park in {build}: ninja -C {build} halvenor demo_park")
    return game


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def find_game(root, game):
    """The game's process below the xvfb-run started (none until it runs)."""
    todo = [root]
    while todo:
        pid = todo.pop()
        try:
            if os.readlink(f"/proc/{pid}/exe") == game:
                return pid
        except OSError:
            pass
        todo.extend(children(pid))
    return None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def one_run(build, scratch, first, last):
    game = game_of(build)
    park = os.path.join(scratch, "park")
    shutil.rmtree(park, ignore_errors=True)
    shutil.copytree(os.path.join(build, "park"), park)
    home = os.path.join(scratch, "home")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    shots = os.path.join(scratch, "shots")
    shutil.rmtree(shots, ignore_errors=True)
    script = os.path.join(scratch, "free.txt")
    with open(script, "w") as f:
        f.write(SCRIPT)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), LIBGL_ALWAYS_SOFTWARE="1",
               ALSOFT_DRIVERS="null")
    command = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", game, "--skip-intro", "--input-script", script,
               "--frames", str(last), "--screenshot-at", f"{first},{last}", "--screenshot-dir", shots]
    log = open(os.path.join(scratch, "run.log"), "w")
    runner = subprocess.Popen(command, cwd=park, env=env, stdout=log, stderr=subprocess.STDOUT)
    marks = {}
    pid = None
    files = {n: os.path.join(shots, f"frame_{n:04d}.png") for n in (first, last)}
    while runner.poll() is None and len(marks) < 2:
        pid = pid or find_game(runner.pid, game)
        for n, path in files.items():
            if n not in marks and pid and os.path.exists(path):
                try:
                    marks[n] = cpu_seconds(pid)
                except OSError:
                    pass
        time.sleep(0.01)
    runner.wait()
    log.close()
    if len(marks) < 2 or not all(os.path.exists(p) for p in files.values()):
        with open(os.path.join(scratch, "run.log")) as f:
            raise RuntimeError("no screenshots:\n" + f.read()[-2000:])
    frames = last - first
    wall = os.stat(files[last]).st_mtime - os.stat(files[first]).st_mtime
    keep = os.environ.get("KEEP_SHOTS")
    if keep:
        os.makedirs(keep, exist_ok=True)
        name = build.strip("/").replace("/", "_")
        shutil.copy(files[first], os.path.join(keep, f"{name}_{first}.png"))
    return frames / wall, 1000.0 * (marks[last] - marks[first]) / frames


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--first", type=int, default=100)
    parser.add_argument("--last", type=int, default=400)
    args = parser.parse_args()
    builds = [os.path.abspath(b) for b in args.builds]
    results = {b: [] for b in builds}
    with tempfile.TemporaryDirectory() as scratch:
        for run in range(args.runs):
            for build in builds:
                fps, cpu = one_run(build, scratch, args.first, args.last)
                results[build].append((fps, cpu))
                print(f"{build} run {run + 1}: {fps:.2f} fps, {cpu:.0f} ms processor time a frame", flush=True)
    for build, figures in results.items():
        print(f"{build}: median {statistics.median(f for f, _ in figures):.2f} fps, "
              f"{statistics.median(c for _, c in figures):.0f} ms processor time a frame over {len(figures)} runs")


if __name__ == "__main__":
    main()
