#!/usr/bin/env python3
"""Fails when one of the most included headers preprocesses to more lines than the bound: every file that
includes it parses them again, so their size is the build's floor.

Usage: check-header-sizes.py COMPILE_COMMANDS [ROOT]: the build's compilation database, whose command for
the game's scripts gives the compiler and its flags (the library's defines and optimisation level change
what the standard headers hold), and ROOT the work tree to check (default: this checkout). The headers are
the five included most often by the code outside tests, and GameObject.h, which every script includes: a
header it includes is part of its parse, so none of those is bigger."""
import collections
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

BOUND = 40000
COUNT = 5
ALWAYS = "managed/engine/GameObject.h"
FOLDERS = ("Classes", "Platform", "Runtime", "managed", "tools")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# The scripts' library first; any other managed library's command has the same flags.
SCRIPTS = ("/tessaly_managed_game.dir/", "/managed/")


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


def scripts_command(database):
    """The compiler and flags of a script's compile command, without its source and output."""
    try:
        with open(database, encoding="utf-8") as file:
            entries = json.load(file)
    except (OSError, ValueError) as error:
        sys.exit(f"{database}: no compilation database to take the scripts' flags from ({error})")
    for marker in SCRIPTS:
        for entry in entries:
            words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
            if marker in entry.get("output", "") + " ".join(words):
                flags, skip = [], False
                for word in words:
                    if skip:
                        skip = False
                    elif word in ("-o", "-c"):
                        skip = True
                    elif word != entry["file"]:
                        flags.append(word)
                return flags
    sys.exit(f"{database}: no compile command of the managed libraries")


def preprocessed_lines(command, root, header):
    # The tree checked comes first on the include path, before the build's own root.
    result = subprocess.run([command[0], "-I", root, *command[1:], "-E", "-x", "c++", "-"],
                            input=f'#include "{header}"\n', capture_output=True, text=True, cwd=root)
    if result.returncode != 0:
        sys.exit(f"{header} does not preprocess:\n{result.stderr}")
    return result.stdout.count("\n")


def main():
    command = scripts_command(sys.argv[1])
    root = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    headers = most_included(root)
    if ALWAYS not in headers:
        headers.append(ALWAYS)
    with ThreadPoolExecutor(2) as pool:
        sizes = list(pool.map(lambda header: preprocessed_lines(command, root, header), headers))
    over = []
    for header, lines in zip(headers, sizes):
        print(f"{header}: {lines} lines")
        if lines > BOUND:
            over.append(f"{header} preprocesses to {lines} lines, above {BOUND}")
    if over:
        sys.exit("\n".join(over))


main()
