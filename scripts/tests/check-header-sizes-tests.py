#!/usr/bin/env python3
"""The header size check on small trees: which headers it measures, with which flags, and what fails."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-header-sizes.py")

LIGHT = "#pragma once\n#include <cstdint>\n"
# The general-purpose memory header alone preprocesses to more than the bound.
HEAVY = "#pragma once\n#include <memory>\n"
HEAVY_IF_DEFINED = "#pragma once\n#ifdef WIDE_BUILD\n#include <memory>\n#endif\n"


def includers(header, count, folder="managed/game"):
    """count sources in the folder that include the header."""
    return {f"{folder}/User{header.replace('/', '_')}{i}.cpp": f'#include "{header}"\n' for i in range(count)}


def entry(root, target, flags):
    return {"directory": root, "file": f"{root}/x.cpp", "output": f"{target}/x.cpp.o",
            "command": f"c++ {flags} -std=c++20 -o {target}/x.cpp.o -c {root}/x.cpp"}


SCRIPTS = "managed/game/CMakeFiles/tessaly_managed_game.dir"
OTHER = "Runtime/CMakeFiles/tessaly_core.dir"

# Six headers included by many sources and GameObject.h by one: the five most included and GameObject.h
# are measured, the sixth is not.
TREE = {
    "managed/engine/GameObject.h": LIGHT,
    **{f"Runtime/H{i}.h": LIGHT for i in range(6)},
    **{name: text for i in range(6) for name, text in includers(f"Runtime/H{i}.h", 10 - i).items()},
    "managed/game/Script.cpp": '#include "managed/engine/GameObject.h"\n',
}


class HeaderSizeCheck(unittest.TestCase):
    def run_check(self, files, database=((SCRIPTS, ""),)):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                    file.write(text)
            commands = os.path.join(root, "compile_commands.json")
            if database is not None:
                with open(commands, "w", encoding="utf-8") as file:
                    json.dump([entry(root, target, flags) for target, flags in database], file)
            result = subprocess.run([sys.executable, CHECK, commands, root], capture_output=True, text=True)
            return result.returncode, result.stdout + result.stderr

    def test_measures_the_most_included_headers_and_game_object(self):
        status, output = self.run_check(TREE)
        self.assertEqual(status, 0, output)
        measured = [line.split(":")[0] for line in output.splitlines()]
        self.assertEqual(measured, [f"Runtime/H{i}.h" for i in range(5)] + ["managed/engine/GameObject.h"])

    def test_heavy_headers(self):
        cases = [
            ("a most included header", {"Runtime/H0.h": HEAVY}, "Runtime/H0.h"),
            ("GameObject.h, however rarely included", {"managed/engine/GameObject.h": HEAVY},
             "managed/engine/GameObject.h"),
            ("the sixth most included", {"Runtime/H5.h": HEAVY}, None),
            # Includes from tests do not count: H6 is used by tests alone.
            ("a header the tests include most", {"Runtime/H6.h": HEAVY, **includers("Runtime/H6.h", 30,
                                                                                   "Runtime/tests")}, None),
        ]
        for name, changed, named in cases:
            with self.subTest(name):
                status, output = self.run_check({**TREE, **changed})
                if named is None:
                    self.assertEqual(status, 0, output)
                else:
                    self.assertNotEqual(status, 0, output)
                    self.assertRegex(output, rf"{named} preprocesses to \d+ lines, above 40000")

    def test_preprocesses_with_the_scripts_flags(self):
        tree = {**TREE, "Runtime/H0.h": HEAVY_IF_DEFINED}
        cases = [
            ("the scripts' define", [(OTHER, ""), (SCRIPTS, "-DWIDE_BUILD")], 1),
            ("another library's define", [(OTHER, "-DWIDE_BUILD"), (SCRIPTS, "")], 0),
        ]
        for name, database, failed in cases:
            with self.subTest(name):
                status, output = self.run_check(tree, database)
                self.assertEqual(status != 0, bool(failed), output)

    def test_without_a_database_says_so(self):
        status, output = self.run_check(TREE, database=None)
        self.assertNotEqual(status, 0)
        self.assertIn("no compilation database", output)


if __name__ == "__main__":
    unittest.main()
