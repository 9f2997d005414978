#!/usr/bin/env python3
"""Whole-process start-up: the game's headless start against a bare SDL init/quit program.

Runs the two alternately (A, B, A, B, ...) so both see the same machine, and reports the
median and spread of each and the ratio of the medians (game / bare SDL).

    bench/startup/compare-start.py BUILD_DIR [--rounds N] [--frames N]

The game runs `--headless --frames N` on a data directory that a first run has created.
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
    args = parser.parse_args()
    game = os.path.join(args.build_dir, "bin", "wordloom")
    bare = os.path.join(args.build_dir, "bin", "wordloom_bare_sdl_start")
    env = dict(os.environ)
    with tempfile.TemporaryDirectory(prefix="wordloom-start-") as data_dir:
        game_command = [game, "--headless", "--frames", str(args.frames), "--data-dir", data_dir]
        timed(game_command, env)  # creates the data directory and the player's records
        times = {"game": [], "bare": []}
        for _ in range(args.rounds):
            times["game"].append(timed(game_command, env))
            times["bare"].append(timed([bare], env))
    for name, values in times.items():
        values_ms = sorted(v * 1000 for v in values)
        print(f"{name}: median {statistics.median(values_ms):.1f} ms, "
              f"min {values_ms[0]:.1f} ms, p90 {values_ms[int(len(values_ms) * 0.9)]:.1f} ms")
    ratio = statistics.median(times["game"]) / statistics.median(times["bare"])
    print(f"ratio game/bare: {ratio:.2f}")


if __name__ == "__main__":
    main()
