#!/usr/bin/env python3
"""Prints the table of one benchmark run: every pair of bench/pairs.tsv as engine time / reference time.

Reads the JSON the benchmark binaries write (--benchmark_out=FILE --benchmark_out_format=json). A
benchmark run several times (--benchmark_repetitions) counts with the fastest of its runs: on a shared
machine other work only ever adds time. A row whose goal is a number is met when the ratio is at or
below it. Beside the reference's time stands its rate where it reports one (bytes per second, as a
copy does), so a reference running far from the machine's streaming rate shows.

A benchmark named as NAME[COUNTER] in the pairs file stands for that counter of NAME's runs (its least
value) instead of its time, so a row can set a count, such as GL calls a frame, against the reference's.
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
    """Each benchmark's fastest run (real time in nanoseconds, bytes per second or None), and the errors."""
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
    return {name: min(times, key=lambda run: run[0]) for name, times in runs.items()}, errors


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
    lines = ["| row | engine | reference | reference rate | ratio | goal | met |", "|---|---|---|---|---|---|---|"]
    for row, engine, reference, goal in pairs:
        goal_text = "—" if goal is None else f"≤ {goal:g}"
        missing = [name for name in (engine, reference) if name not in runs]
        if missing:
            reasons = "; ".join(f"{name}: {errors.get(name, 'not run')}" for name in missing)
            lines.append(f"| {row} | | | | {reasons} | {goal_text} | {'—' if goal is None else 'not measured'} |")
            continue
        engine_time, reference_time, reference_rate = runs[engine][0], *runs[reference]
        ratio = engine_time / reference_time if reference_time else float("inf")
        met = "—" if goal is None else ("yes" if ratio <= goal else "no")
        shown = format_count if engine.endswith("]") else format_time
        lines.append(f"| {row} | {shown(engine_time)} | {shown(reference_time)} | "
                     f"{format_rate(reference_rate)} | {ratio:.3g} | {goal_text} | {met} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", nargs="+", help="JSON output of the benchmark binaries")
    parser.add_argument("--pairs", default=PAIRS, help="the pairs file (default: bench/pairs.tsv)")
    arguments = parser.parse_args()
    runs, errors = read_results(arguments.results)
    print(table(read_pairs(arguments.pairs), runs, errors))


if __name__ == "__main__":
    sys.exit(main())
