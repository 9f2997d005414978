#!/usr/bin/env python3
"""Whole-process start-up: the game's headless start against a bare SDL init/quit program.

Runs the two alternately (A, B, A, B, ...) so both see the same machine, and reports the
median and spread of each and the ratio of the medians (game / bare SDL).

    bench/startup/compare-start.py BUILD_DIR [--rounds N] [--frames N] [--baseline OTHER_BUILD]

The game runs `--headless --frames N` on a data directory that a first run has created.
`--baseline` adds another build's game to the alternation (before/after comparisons).
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def timed(command, env):
    start = time.perf_counter()
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--rounds", type=int, default=40)
    parser.add_argument("--frames", type=int, default=1)
    parser.add_argument("--baseline")
    args = parser.parse_args()
    bare = os.path.join(args.build_dir, "bin", "wordloom_bare_sdl_start")
    env = dict(os.environ)
    builds = {"game": args.build_dir}
    if args.baseline:
        builds["baseline"] = args.baseline
    with tempfile.TemporaryDirectory(prefix="wordloom-start-") as work:
        commands = {"bare": [bare]}
        for name, build in builds.items():
            data_dir = os.path.join(work, name)
            commands[name] = [os.path.join(build, "bin", "wordloom"), "--headless", "--frames",
                              str(args.frames), "--data-dir", data_dir]
            timed(commands[name], env)  # creates the data directory and the player's records
        times = {name: [] for name in commands}
        for _ in range(args.rounds):
            for name, command in commands.items():
                times[name].append(timed(command, env))
    for name, values in times.items():
        values_ms = sorted(v * 1000 for v in values)
        print(f"{name}: median {statistics.median(values_ms):.1f} ms, "
              f"min {values_ms[0]:.1f} ms, p90 {values_ms[int(len(values_ms) * 0.9)]:.1f} ms")
    for name in builds:
        ratio = statistics.median(times[name]) / statistics.median(times["bare"])
        print(f"ratio {name}/bare: {ratio:.2f}")


if __name__ == "__main__":
    main()
