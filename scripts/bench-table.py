#!/usr/bin/env python3
"""Prints the table of one benchmark run: every pair of bench/pairs.tsv as engine time / reference time.

Reads the JSON the benchmark binaries write (--benchmark_out=FILE --benchmark_out_format=json). A
benchmark run several times (--benchmark_repetitions) counts with the fastest of its runs: on a shared
machine other work only ever adds time. A row whose goal is a number is met when the ratio is at or
below it.
"""
import argparse
import json
import os
import sys

PAIRS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench", "pairs.tsv")
NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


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
    """Each benchmark's real time in nanoseconds (the fastest of its runs), or the error it stopped with."""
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
            runs.setdefault(name, []).append(entry["real_time"] * NANOSECONDS[entry.get("time_unit", "ns")])
    return {name: min(times) for name, times in runs.items()}, errors


def format_time(nanoseconds):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if nanoseconds >= scale:
            return f"{nanoseconds / scale:.3g} {unit}"
    return f"{nanoseconds:.3g} ns"


def table(pairs, times, errors):
    lines = ["| row | engine | reference | ratio | goal | met |", "|---|---|---|---|---|---|"]
    for row, engine, reference, goal in pairs:
        goal_text = "—" if goal is None else f"≤ {goal:g}"
        missing = [name for name in (engine, reference) if name not in times]
        if missing:
            reasons = "; ".join(f"{name}: {errors.get(name, 'not run')}" for name in missing)
            lines.append(f"| {row} | | | {reasons} | {goal_text} | {'—' if goal is None else 'not measured'} |")
            continue
        ratio = times[engine] / times[reference]
        met = "—" if goal is None else ("yes" if ratio <= goal else "no")
        lines.append(f"| {row} | {format_time(times[engine])} | {format_time(times[reference])} | {ratio:.3g} | "
                     f"{goal_text} | {met} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", nargs="+", help="JSON output of the benchmark binaries")
    parser.add_argument("--pairs", default=PAIRS, help="the pairs file (default: bench/pairs.tsv)")
    arguments = parser.parse_args()
    times, errors = read_results(arguments.results)
    print(table(read_pairs(arguments.pairs), times, errors))


if __name__ == "__main__":
    sys.exit(main())
