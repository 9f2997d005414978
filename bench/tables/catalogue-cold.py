#!/usr/bin/env python3
"""Cold catalogue load against cold deciphering: each pass is the first of a fresh process.

Alternates fresh runs of BM_CatalogueFirstLoad and BM_CatalogueFirstDecipher (one timed pass
each, the first thing the process does with the tables) and reports the medians and the ratio
load / decipher.

    bench/tables/catalogue-cold.py BUILD_DIR [--rounds N]
"""
import argparse
import json
import os
import statistics
import subprocess


def first_pass_ms(bench, name):
    run = subprocess.run([bench, f"--benchmark_filter=^{name}/", "--benchmark_format=json"],
                         capture_output=True, text=True, check=True)
    result = json.loads(run.stdout)["benchmarks"][0]
    return result["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6}[result["time_unit"]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--rounds", type=int, default=15)
    args = parser.parse_args()
    bench = os.path.join(args.build_dir, "bin", "wordloom_bench")
    load, decipher = [], []
    for _ in range(args.rounds):
        load.append(first_pass_ms(bench, "BM_CatalogueFirstLoad"))
        decipher.append(first_pass_ms(bench, "BM_CatalogueFirstDecipher"))
    print(f"cold load: median {statistics.median(load):.2f} ms (min {min(load):.2f})")
    print(f"cold decipher: median {statistics.median(decipher):.2f} ms (min {min(decipher):.2f})")
    print(f"ratio load / decipher: {statistics.median(load) / statistics.median(decipher):.3f}")


if __name__ == "__main__":
    main()
