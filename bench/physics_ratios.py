#!/usr/bin/python3
"""Runs the physics benchmark pinned to one core, with both engines' runs shuffled together, and
prints the median step times and ours / Box2D's for every case.

    bench/physics_ratios.py build/release/bench/physics_step [--core 3] [--repetitions 9]
"""
import argparse
import json
import statistics
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary", help="the physics_step benchmark")
    parser.add_argument("--core", default="0", help="the core to pin the run to (taskset -c)")
    parser.add_argument("--repetitions", type=int, default=9, help="runs of every case")
    parser.add_argument("--filter", default="", help="a --benchmark_filter for the run")
    args = parser.parse_args()

    command = ["taskset", "-c", args.core, args.binary,
               "--benchmark_repetitions=%d" % args.repetitions,
               "--benchmark_enable_random_interleaving=true"]
    if args.filter:
        command.append("--benchmark_filter=" + args.filter)
    # The engine prints its own lines on standard output, so the report goes to a file.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        command += ["--benchmark_out=" + out.name, "--benchmark_out_format=json"]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        report = json.load(open(out.name))

    # Every repetition's time, by engine, case and box count.
    times = {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") != "iteration" or entry.get("error_occurred"):
            continue
        name, boxes = entry["run_name"].split("/")[:2]
        engine = "ours" if name.startswith("BM_Our") else "box2d"
        case = "asleep" if name.endswith("Asleep") else "awake"
        times.setdefault((case, int(boxes)), {}).setdefault(engine, []).append(entry["real_time"])

    print("%-7s %6s %12s %12s %7s   (medians of %d, us)" %
          ("case", "boxes", "ours", "Box2D", "ratio", args.repetitions))
    for (case, boxes), engines in sorted(times.items()):
        if "ours" not in engines or "box2d" not in engines:
            continue
        ours = statistics.median(engines["ours"])
        reference = statistics.median(engines["box2d"])
        print("%-7s %6d %12.2f %12.2f %7.3f" % (case, boxes, ours, reference, ours / reference))
    return 0


if __name__ == "__main__":
    sys.exit(main())
