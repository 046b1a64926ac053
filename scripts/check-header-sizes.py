#!/usr/bin/env python3
"""Fails when one of the most included headers preprocesses to more lines than the bound: every file that
includes it parses them again, so their size is the build's floor.

Usage: check-header-sizes.py COMPILER [ROOT]: the C++ compiler the build uses, ROOT the work tree to check
(default: this checkout). The headers are the five included most often by the code outside tests, and
GameObject.h, which every script includes."""
import collections
import os
import re
import subprocess
import sys

BOUND = 40000
COUNT = 5
ALWAYS = "managed/engine/GameObject.h"
FOLDERS = ("Classes", "Platform", "Runtime", "managed", "tools")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def most_included(root):
    counts = collections.Counter()
    for folder in FOLDERS:
        for top, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if d not in ("tests", "Testing")]
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(top, name), encoding="utf-8", errors="replace") as source:
                        counts.update(INCLUDE.findall(source.read()))
    present = [(header, n) for header, n in counts.most_common() if os.path.isfile(os.path.join(root, header))]
    return [header for header, _ in present[:COUNT]]


def preprocessed_lines(compiler, root, header):
    result = subprocess.run([compiler, "-std=c++20", "-I", root, "-E", "-x", "c++", "-"],
                            input=f'#include "{header}"\n', capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{header} does not preprocess:\n{result.stderr}")
    return result.stdout.count("\n")


def main():
    compiler = sys.argv[1]
    root = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    headers = most_included(root)
    if ALWAYS not in headers:
        headers.append(ALWAYS)
    over = []
    for header in headers:
        lines = preprocessed_lines(compiler, root, header)
        print(f"{header}: {lines} lines")
        if lines > BOUND:
            over.append(f"{header} preprocesses to {lines} lines, above {BOUND}")
    if over:
        sys.exit("\n".join(over))


main()
