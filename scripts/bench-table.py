#!/usr/bin/env python3
"""Prints the table of one benchmark run: every pair of bench/pairs.tsv as engine time / reference time.

Reads the JSON the benchmark binaries write (--benchmark_out=FILE --benchmark_out_format=json). A
benchmark run several times (--benchmark_repetitions) shows its median run and its fastest, and each row
both ratios. A row whose goal is a number is met when the ratio of the medians is at or below it: on a
shared machine the fastest of several runs catches a quiet moment, so a row that only its fastest run
meets flips between runs; the fastest ratio says how near the quiet machine comes. For an even number of
runs the median is the lower of the middle two, so it is always a run that happened. Beside the
reference's times stands its median run's rate where it reports one (bytes per second, as a copy does),
so a reference running far from the machine's streaming rate shows.

A benchmark named as NAME[COUNTER] in the pairs file stands for that counter of NAME's runs instead of
its time, so a row can set a count, such as GL calls a frame, against the reference's.
"""
import argparse
import json
import os
import sys

PAIRS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench", "pairs.tsv")
NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
# The fields of a run's JSON entry that are Google Benchmark's own; every other number is a counter.
STANDARD_FIELDS = {"family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
                   "iterations", "real_time", "cpu_time", "bytes_per_second", "items_per_second"}


def read_pairs(path):
    """The rows of the pairs file: (row, engine benchmark, reference benchmark, goal or None)."""
    rows = []
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 4:
                raise SystemExit(f"{path}:{number}: expected 4 tab-separated fields, found {len(fields)}")
            row, engine, reference, goal = fields
            rows.append((row, engine, reference, None if goal == "-" else float(goal)))
    return rows


def read_results(paths):
    """Each benchmark's median and fastest runs (real time in nanoseconds, bytes per second or None), and
    the errors."""
    runs = {}
    errors = {}
    owner = {}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            document = json.load(file)
        for entry in document.get("benchmarks", []):
            if entry.get("run_type", "iteration") != "iteration":
                continue
            name = entry.get("run_name", entry["name"])
            if owner.setdefault(name, path) != path:
                raise SystemExit(f"{name} is in both {owner[name]} and {path}")
            if entry.get("error_occurred"):
                errors[name] = entry.get("error_message", "error")
                continue
            runs.setdefault(name, []).append(
                (entry["real_time"] * NANOSECONDS[entry.get("time_unit", "ns")], entry.get("bytes_per_second")))
            for counter, value in entry.items():
                if isinstance(value, (int, float)) and counter not in STANDARD_FIELDS:
                    runs.setdefault(f"{name}[{counter}]", []).append((float(value), None))
    return {name: median_and_fastest(times) for name, times in runs.items()}, errors


def median_and_fastest(runs):
    ordered = sorted(runs, key=lambda run: run[0])
    return ordered[(len(ordered) - 1) // 2], ordered[0]


def format_time(nanoseconds):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if nanoseconds >= scale:
            return f"{nanoseconds / scale:.3g} {unit}"
    return f"{nanoseconds:.3g} ns"


def format_count(count):
    return f"{count:,.0f}"


def format_rate(bytes_per_second):
    if bytes_per_second is None:
        return ""
    for unit, scale in (("GB/s", 1e9), ("MB/s", 1e6), ("kB/s", 1e3)):
        if bytes_per_second >= scale:
            return f"{bytes_per_second / scale:.3g} {unit}"
    return f"{bytes_per_second:.3g} B/s"


def table(pairs, runs, errors):
    lines = ["| row | engine median | engine fastest | reference median | reference fastest | reference rate | "
             "ratio of medians | ratio of fastest | goal | met |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for row, engine, reference, goal in pairs:
        goal_text = "—" if goal is None else f"≤ {goal:g}"
        missing = [name for name in (engine, reference) if name not in runs]
        if missing:
            reasons = "; ".join(f"{name}: {errors.get(name, 'not run')}" for name in missing)
            lines.append(f"| {row} | | | | | | {reasons} | | {goal_text} | "
                         f"{'—' if goal is None else 'not measured'} |")
            continue
        (engine_median, _), (engine_fastest, _) = runs[engine]
        (reference_median, reference_rate), (reference_fastest, _) = runs[reference]
        median_ratio = ratio(engine_median, reference_median)
        met = "—" if goal is None else ("yes" if median_ratio <= goal else "no")
        shown = format_count if engine.endswith("]") else format_time
        lines.append(f"| {row} | {shown(engine_median)} | {shown(engine_fastest)} | {shown(reference_median)} | "
                     f"{shown(reference_fastest)} | {format_rate(reference_rate)} | {median_ratio:.3g} | "
                     f"{ratio(engine_fastest, reference_fastest):.3g} | {goal_text} | {met} |")
    return "\n".join(lines)


def ratio(engine, reference):
    return engine / reference if reference else float("inf")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", nargs="+", help="JSON output of the benchmark binaries")
    parser.add_argument("--pairs", default=PAIRS, help="the pairs file (default: bench/pairs.tsv)")
    arguments = parser.parse_args()
    runs, errors = read_results(arguments.results)
    print(table(read_pairs(arguments.pairs), runs, errors))


if __name__ == "__main__":
    sys.exit(main())
