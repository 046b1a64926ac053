#!/usr/bin/env python3
"""Counts the mutable namespace-scope and class-scope static objects of the production libraries.

Reads every static library under the build directory (test, benchmark, fuzz and test-support libraries
left out) with `objdump -t` and counts the objects placed in writable sections (.data, .bss and their
thread-local forms). Read-only data, string literals, vtables, typeinfo, guard variables and the
compiler's personality reference are not state and are skipped, and so are function-local statics
(their function owns them). An inline or template variable that several objects define is one
variable, each instantiation of a template's static member one more; a file-local one is counted per
object that defines it.

Usage: scripts/count-globals.py [BUILD_DIR] [--list]
"""
import pathlib
import re
import subprocess
import sys

WRITABLE = re.compile(r"^\.(t?bss|t?data)(\.|$)")
SKIPPED_NAMES = re.compile(r"^(_ZGV|_ZTV|_ZTI|_ZTS|_ZTT|_ZZ|DW\.ref\.|\.L|__)")
SKIPPED_LIBRARY = re.compile(r"(_tests?|testsupport|_testing|_bench\w*|_fuzz\w*)$")


def production_archives(build):
    for archive in sorted(build.rglob("*.a")):
        parts = set(archive.relative_to(build).parts)
        if parts & {"tests", "bench", "fuzz", "_deps"}:
            continue
        if SKIPPED_LIBRARY.search(archive.stem):
            continue
        yield archive


def writable_objects(archive):
    """(key, name) of each writable object the archive defines."""
    listing = subprocess.run(["objdump", "-t", str(archive)], capture_output=True, text=True, check=True).stdout
    member = ""
    for line in listing.splitlines():
        if line.endswith(":") and "file format" not in line and line.strip():
            member = line.split()[0]
            continue
        # value, 7 flag characters, section, size, name
        match = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+\s+(?:\.hidden )?(\S+)$", line)
        if not match:
            continue
        flags, section, name = match.groups()
        if not WRITABLE.match(section) or section.startswith(".data.rel.ro"):
            continue
        if "d" in flags[5:] or "f" in flags[5:] or SKIPPED_NAMES.match(name):
            continue
        local = flags[0] == "l"
        yield ((archive.name, member, name) if local else name), name


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    build = pathlib.Path(args[0] if args else "build")
    found = {}
    for archive in production_archives(build):
        for key, name in writable_objects(archive):
            found.setdefault(key, (archive.name, name))
    demangled = subprocess.run(
        ["c++filt"], input="\n".join(name for _, name in found.values()), capture_output=True, text=True, check=True
    ).stdout.splitlines()
    if "--list" in sys.argv:
        for (library, _), readable in sorted(zip(found.values(), demangled)):
            print(f"{library}\t{readable}")
    templates = sum(1 for readable in demangled if "<" in readable)
    print(f"{len(found)} mutable globals, {templates} of them template instances")

if __name__ == "__main__":
    main()
