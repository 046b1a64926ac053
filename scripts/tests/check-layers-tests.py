#!/usr/bin/env python3
"""The layer check on small trees: what it accepts, and each crossing it must name."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-layers.py")

# base <- mid <- top, and sub, a folder inside base's that is a module of its own above base.
MODULES = """# Layers

| module | folders | depends on |
|---|---|---|
| `base` | `Lib/Base` | |
| `sub` | `Lib/Base/Sub` | `base` |
| `mid` | `Lib/Mid`, `Extra/Mid` | `base` |
| `top` | `App` | `mid`, `sub` |
"""


def exceptions(*rows):
    return "\n## Known exceptions\n\n| file | include | reason |\n|---|---|---|\n" + "".join(
        f"| `{source}` | `{target}` | {reason} |\n" for source, target, reason in rows)


class LayerCheck(unittest.TestCase):
    def run_check(self, layers, files):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            with open(os.path.join(root, "docs", "layers.md"), "w", encoding="utf-8") as file:
                file.write(layers)
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                    file.write(text)
            subprocess.run(["git", "init", "-q", root], check=True)
            subprocess.run(["git", "-C", root, "add", "."], check=True)
            result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            return result.returncode, result.stdout.replace(root + "/", "")

    def test_accepts_own_direct_and_reached_modules(self):
        code, output = self.run_check(MODULES, {
            "Lib/Base/Base.h": "#pragma once\n",
            "Lib/Base/Sub/Sub.h": '#include "Lib/Base/Base.h"\n',
            "Lib/Mid/Mid.h": '#include "Lib/Base/Base.h"\n#include "Mid2.h"\n',
            "Lib/Mid/Mid2.h": "#pragma once\n",
            "Extra/Mid/More.cpp": '#include "Lib/Mid/Mid.h"\n',
            # base through mid, sub directly, and a quoted header of a package.
            "App/Main.cpp": '#include "Lib/Mid/Mid.h"\n#include "Lib/Base/Base.h"\n'
                            '#include "Lib/Base/Sub/Sub.h"\n#include "gtest/gtest.h"\n',
            # Tests, benchmarks and fuzz targets may reach any layer.
            "Lib/Base/tests/BaseTests.cpp": '#include "App/App.h"\n',
            "bench/base/BaseBench.cpp": '#include "App/App.h"\n',
            "App/App.h": "#pragma once\n",
        })
        self.assertEqual((code, output), (0, ""))

    def test_names_each_crossing_with_file_line_and_include(self):
        cases = [
            # Upward, and upward through a path relative to the includer.
            ("Lib/Base/Base.h", '#pragma once\n#include "Lib/Mid/Mid.h"\n',
             'Lib/Base/Base.h:2: #include "Lib/Mid/Mid.h" reaches mid, which base does not depend on'),
            ("Lib/Base/Base.h", '#pragma once\n  #  include "../Mid/Mid.h"\n',
             'Lib/Base/Base.h:2: #include "../Mid/Mid.h" reaches mid, which base does not depend on'),
            # The longer folder owns the file: sub is not part of base.
            ("Lib/Base/Base.h", '#include "Sub/Sub.h"\n',
             'Lib/Base/Base.h:1: #include "Sub/Sub.h" reaches sub, which base does not depend on'),
            # Sideways: mid and sub know nothing of each other.
            ("Lib/Mid/Mid.h", '#include "Lib/Base/Sub/Sub.h"\n',
             'Lib/Mid/Mid.h:1: #include "Lib/Base/Sub/Sub.h" reaches sub, which mid does not depend on'),
            ("Lib/Mid/Mid.h", '#include "Stray/Stray.h"\n',
             'Lib/Mid/Mid.h:1: #include "Stray/Stray.h" reaches no module, which mid does not depend on'),
        ]
        for source, text, expected in cases:
            with self.subTest(expected):
                files = {"Lib/Base/Base.h": "#pragma once\n", "Lib/Base/Sub/Sub.h": "#pragma once\n",
                         "Lib/Mid/Mid.h": "#pragma once\n", "Stray/Stray.h": "#pragma once\n"}
                files[source] = text
                code, output = self.run_check(MODULES, files)
                self.assertEqual(code, 1)
                self.assertIn(expected, output.splitlines())

    def test_a_source_outside_every_module_fails(self):
        code, output = self.run_check(MODULES, {"Stray/Stray.cpp": "int x;\n"})
        self.assertEqual((code, output), (1, "Stray/Stray.cpp: in no module's folder\n"))

    def test_exceptions_are_accepted_only_while_they_cross(self):
        files = {"Lib/Mid/Mid.h": "#pragma once\n", "Lib/Base/Base.h": '#include "Lib/Mid/Mid.h"\n'}
        accepted = exceptions(("Lib/Base/Base.h", "Lib/Mid/Mid.h", "moves down with the next change"))
        self.assertEqual(self.run_check(MODULES + accepted, files), (0, ""))

        files["Lib/Base/Base.h"] = "#pragma once\n"
        code, output = self.run_check(MODULES + accepted, files)
        self.assertEqual(code, 1)
        self.assertIn('exception Lib/Base/Base.h -> "Lib/Mid/Mid.h" no longer crosses: remove it', output)

    def test_a_broken_table_fails(self):
        cases = [
            (MODULES + "| `low` | `Low` | `missing` |\n", "low depends on missing, which is no module in the table"),
            (MODULES + "| `again` | `App` | |\n", "folder App is in both top and again"),
            (MODULES.replace("| `base` | `Lib/Base` | |", "| `base` | `Lib/Base` | `top` |"),
             "dependency cycle: base -> top -> mid -> base"),
            (MODULES + exceptions(("App/Main.cpp", "Lib/Base/Base.h", "")), "exception row is not"),
        ]
        for layers, expected in cases:
            with self.subTest(expected):
                code, output = self.run_check(layers, {"App/Main.cpp": "int main() {}\n"})
                self.assertEqual(code, 1)
                self.assertIn(expected, output)


if __name__ == "__main__":
    unittest.main()
