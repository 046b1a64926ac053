#!/usr/bin/env python3
"""Fails when the internal-call list reaches a file that does not call through it: a header outside the
lists that includes a block of managed/engine/InternalCalls/ or a whole list (every file including that
header would parse it), and a source file outside tests and benchmarks that includes a block none of
whose calls it makes. ComponentQueryInternalCalls.h is the block of the typed component queries, whose
header (TypedComponentQueries.h) is its one includer among the headers. Expanding a block's list (to
register its calls) counts as calling through it.

Usage: check-internal-call-reach.py [ROOT]: ROOT is the git work tree to check (default: this checkout)."""
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ENTRY = re.compile(r"^\s*X\((\w+),", re.M)
MACRO = re.compile(r"^#define (TESSALY_\w+_INTERNAL_CALLS)\(X\)", re.M)
CALL = re.compile(r"\b(?:InternalCalls|calls)::(\w+)")
BLOCKS = "managed/engine/InternalCalls/"
QUERIES = "managed/engine/ComponentQueryInternalCalls.h"
LISTS = {
    "managed/engine/InternalCallList.h",
    "managed/engine/ApplicationInternalCallList.h",
    "managed/engine/IMGUIInternalCallList.h",
    "managed/engine/PhysicsInternalCallList.h",
    "managed/engine/InternalCallWrappers.h",
}
UNCHECKED_SOURCES = re.compile(r"(^|/)(tests|bench|fuzz)/")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "*.h", "*.cpp"], cwd=root,
                           capture_output=True, text=True, check=True).stdout.split()

    def read(path):
        with open(os.path.join(root, path), encoding="utf-8") as handle:
            return handle.read()

    def calls(path):
        # A block's own list, or the list it includes to declare the wrappers of (the shell's services).
        texts = [read(path)] + [read(target) for target in INCLUDE.findall(read(path)) if target.endswith("List.h")]
        return {name for text in texts for name in ENTRY.findall(text) + MACRO.findall(text)}

    calls_of = {path: calls(path) for path in files if path.startswith(BLOCKS) or path == QUERIES}
    faults = []
    for path in files:
        if not os.path.exists(os.path.join(root, path)):
            continue
        text = read(path)
        included = INCLUDE.findall(text)
        if path.endswith(".h"):
            if path.startswith(BLOCKS) or path in LISTS or path == QUERIES:
                continue
            for target in included:
                allowed = target == QUERIES and path == "managed/engine/TypedComponentQueries.h"
                if (target in calls_of or target in LISTS) and not allowed:
                    faults.append(f"{path}: the header includes {target}, so every includer parses it")
        elif not UNCHECKED_SOURCES.search(path):
            made = set(CALL.findall(text)) | set(re.findall(r"\bTESSALY_\w+_INTERNAL_CALLS\b", text))
            for target in included:
                if target in calls_of and not (calls_of[target] & made):
                    faults.append(f"{path}: includes {target} but makes none of its calls")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
