#!/usr/bin/env python3
"""The layer check on small trees: what it accepts, and each crossing it must name."""
import os
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

CHECK = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-layers.py")

# base <- mid <- top <- shell, sub, a folder inside base's that is a module of its own above base, which
# top links PRIVATE, and the test support every module's tests may use.
MODULES = """# Layers

| module | folders | depends on |
|---|---|---|
| `base` | `Lib/Base` | |
| `sub` | `Lib/Base/Sub` | `base` |
| `mid` | `Lib/Mid`, `Extra/Mid` | `base` |
| `top` | `App` | `mid`; private: `sub` |
| `shell` | `Shell` | `top` |
| `tessaly_testing` | `Lib/Testing` | `base` |
"""

# The links configure records for the tree (name, CMakeLists.txt, kind, PUBLIC, PRIVATE); the libraries
# that are no module are left out of the check.
def links(*rows):
    return "".join("\t".join((name, "CMakeLists.txt", kind, public, private)) + "\n"
                   for name, kind, public, private in rows)


LINK_ROWS = [("base", "module", "Threads::Threads", ""), ("sub", "module", "base", ""),
             ("tessaly_lzma", "library", "", ""), ("mid", "module", "base", "tessaly_lzma"),
             ("top", "module", "mid", "sub"), ("shell", "library", "top", ""),
             ("tessaly_testing", "library", "base GTest::gtest", "")]
LINKS = links(*LINK_ROWS)


def links_with(name, row):
    """LINKS with the named library's row replaced (None drops it)."""
    return links(*[row if old[0] == name else old for old in LINK_ROWS if old[0] != name or row])


def test_binaries(*rows):
    """The test binaries configure records (name, CMakeLists.txt, sources, declared links)."""
    return "".join("\t".join((name, "CMakeLists.txt", sources, libs)) + "\n" for name, sources, libs in rows)


# A git run on a fixture tree must not follow the caller's repository.
GIT_FREE = {name: value for name, value in os.environ.items() if not name.startswith("GIT_")}


def exceptions(*rows):
    return "\n## Known exceptions\n\n| file | include | reason |\n|---|---|---|\n" + "".join(
        f"| `{source}` | `{target}` | {reason} |\n" for source, target, reason in rows)


class LayerCheck(unittest.TestCase):
    def run_check(self, layers, files, recorded=LINKS, binaries=""):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            with open(os.path.join(root, "docs", "layers.md"), "w", encoding="utf-8") as file:
                file.write(layers)
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                    file.write(text)
            subprocess.run(["git", "init", "-q", root], check=True, env=GIT_FREE)
            subprocess.run(["git", "-C", root, "add", "."], check=True, env=GIT_FREE)
            with open(os.path.join(root, "links.tsv"), "w", encoding="utf-8") as file:
                file.write(recorded)
            with open(os.path.join(root, "tests.tsv"), "w", encoding="utf-8") as file:
                file.write(binaries)
            result = subprocess.run([sys.executable, CHECK, os.path.join(root, "links.tsv"), root],
                                    capture_output=True, text=True, env=GIT_FREE)
            return result.returncode, result.stdout.replace(root + "/", "")

    def run_checks(self, runs):
        """run_check on each (layers, files[, links]) at once: each is a few processes that mostly wait."""
        with ThreadPoolExecutor(max_workers=len(runs)) as pool:
            return list(pool.map(lambda run: self.run_check(*run), runs))

    def test_accepts_own_direct_and_reached_modules(self):
        code, output = self.run_check(MODULES, {
            "Lib/Base/Base.h": "#pragma once\n",
            "Lib/Base/Sub/Sub.h": '#include "Lib/Base/Base.h"\n',
            "Lib/Mid/Mid.h": '#include "Lib/Base/Base.h"\n#include "Mid2.h"\n',
            "Lib/Mid/Mid2.h": "#pragma once\n",
            "Extra/Mid/More.cpp": '#include "Lib/Mid/Mid.h"\n',
            # base through mid, sub through a PRIVATE link, and a quoted header of a package.
            "App/Main.cpp": '#include "Lib/Mid/Mid.h"\n#include "Lib/Base/Base.h"\n'
                            '#include "Lib/Base/Sub/Sub.h"\n#include "gtest/gtest.h"\n',
            # What top passes on publicly.
            "Shell/Shell.cpp": '#include "App/App.h"\n#include "Lib/Mid/Mid.h"\n#include "Lib/Base/Base.h"\n',
            # Tests reach their module, everything below it through either kind of link, the test support,
            # their own folder and the test folders below.
            "App/tests/AppTests.cpp": '#include "App/App.h"\n#include "Lib/Base/Sub/Sub.h"\n'
                                      '#include "Lib/Testing/Capture.h"\n#include "FakeShell.h"\n'
                                      '#include "Lib/Mid/tests/MidSupport.h"\n',
            # A test's header is no part of its module's interface: it may show what top links PRIVATE.
            "App/tests/FakeShell.h": '#include "Lib/Base/Sub/Sub.h"\n',
            "Lib/Mid/tests/MidSupport.h": "#pragma once\n",
            "Lib/Testing/Capture.h": "#pragma once\n",
            # Benchmarks and fuzz targets may reach any layer.
            "bench/base/BaseBench.cpp": '#include "App/App.h"\n',
            "fuzz/base/BaseFuzz.cpp": '#include "App/App.h"\n',
            "App/App.h": "#pragma once\n",
        })
        self.assertEqual((code, output), (0, ""))

    def test_names_each_crossing_with_file_line_and_include(self):
        cases = [
            # Upward, and upward through a path relative to the includer.
            ("Lib/Base/Base.h", '#pragma once\n#include "Lib/Mid/Mid.h"\n',
             'Lib/Base/Base.h:2: #include "Lib/Mid/Mid.h" reaches mid, which base may not include'),
            ("Lib/Base/Base.h", '#pragma once\n  #  include "../Mid/Mid.h"\n',
             'Lib/Base/Base.h:2: #include "../Mid/Mid.h" reaches mid, which base may not include'),
            # The longer folder owns the file: sub is not part of base.
            ("Lib/Base/Base.h", '#include "Sub/Sub.h"\n',
             'Lib/Base/Base.h:1: #include "Sub/Sub.h" reaches sub, which base may not include'),
            # Sideways: mid and sub know nothing of each other.
            ("Lib/Mid/Mid.h", '#include "Lib/Base/Sub/Sub.h"\n',
             'Lib/Mid/Mid.h:1: #include "Lib/Base/Sub/Sub.h" reaches sub, which mid may not include'),
            ("Lib/Mid/Mid.h", '#include "Stray/Stray.h"\n',
             'Lib/Mid/Mid.h:1: #include "Stray/Stray.h" reaches no module, which mid may not include'),
        ]
        base = {"Lib/Base/Base.h": "#pragma once\n", "Lib/Base/Sub/Sub.h": "#pragma once\n",
                "Lib/Mid/Mid.h": "#pragma once\n", "Stray/Stray.h": "#pragma once\n"}
        results = self.run_checks([(MODULES, {**base, source: text}) for source, text, _ in cases])
        for (_, _, expected), (code, output) in zip(cases, results):
            with self.subTest(expected):
                self.assertEqual(code, 1)
                self.assertIn(expected, output.splitlines())

    def test_a_source_outside_every_module_fails(self):
        code, output = self.run_check(MODULES, {"Stray/Stray.cpp": "int x;\n"})
        self.assertEqual((code, output), (1, "Stray/Stray.cpp: in no module's folder\n"))

    def test_private_links_and_test_folders_are_checked(self):
        cases = [
            # top links sub PRIVATE: what includes top's headers gets nothing of sub.
            ("Shell/Shell.cpp", '#include "Lib/Base/Sub/Sub.h"\n',
             'Shell/Shell.cpp:1: #include "Lib/Base/Sub/Sub.h" reaches sub, which shell may not include'),
            # A test including a layer above its module, or a higher module's fake.
            ("Lib/Base/tests/BaseTests.cpp", '#include "App/App.h"\n',
             'Lib/Base/tests/BaseTests.cpp:1: #include "App/App.h" reaches top, which base\'s tests may not include'),
            # top's headers are what shell gets: they may not show sub, which top links PRIVATE.
            ("App/App.h", '#pragma once\n#include "Lib/Base/Sub/Sub.h"\n',
             'App/App.h:2: #include "Lib/Base/Sub/Sub.h" reaches sub, which top links PRIVATE: its headers pass on '
             'only what it links PUBLIC'),
            ("Lib/Mid/tests/MidTests.cpp", '#include "../../Base/Sub/tests/SubFake.h"\n',
             'Lib/Mid/tests/MidTests.cpp:1: #include "../../Base/Sub/tests/SubFake.h" reaches sub, which mid\'s '
             'tests may not include'),
        ]
        base = {"Lib/Base/Sub/Sub.h": "#pragma once\n", "App/App.h": "#pragma once\n",
                "Lib/Base/Sub/tests/SubFake.h": "#pragma once\n", "Lib/Testing/Capture.h": "#pragma once\n",
                "Lib/Mid/Mid.h": "#pragma once\n"}
        results = self.run_checks([(MODULES, {**base, source: text}) for source, text, _ in cases])
        for (_, _, expected), (code, output) in zip(cases, results):
            with self.subTest(expected):
                self.assertEqual(code, 1)
                self.assertEqual(output.splitlines(), [expected])

    def test_the_table_must_say_what_cmake_links(self):
        cases = [
            (links_with("top", ("top", "module", "mid sub", "")),
             ["CMakeLists.txt links top PUBLIC to sub; the table says private"]),
            (links_with("sub", ("sub", "module", "", "base")),
             ["CMakeLists.txt links sub PRIVATE to base; the table says public"]),
            (links_with("shell", ("shell", "library", "top mid", "")),
             ["CMakeLists.txt links shell PUBLIC to mid; the table does not list it"]),
            (links_with("top", ("top", "module", "mid", "")),
             ["top depends on sub in the table; CMakeLists.txt does not link it"]),
            (links_with("shell", None), ["shell is declared in no CMakeLists.txt"]),
            (LINKS + links(("extra", "module", "base", "")), ["CMakeLists.txt: module extra has no row in"]),
        ]
        results = self.run_checks([(MODULES, {"App/Main.cpp": "int main() {}\n"}, recorded)
                                   for recorded, _ in cases])
        for (_, expected), (code, output) in zip(cases, results):
            with self.subTest(expected[0]):
                self.assertEqual(code, 1)
                self.assertEqual(len(output.splitlines()), len(expected), output)
                for line, part in zip(output.splitlines(), expected):
                    self.assertIn(part, line)

    def test_test_binaries_reach_what_their_calls_declare(self):
        # mid_draw_tests declares top and, through sub_testsupport, sub; mid_tests declares nothing more.
        binaries = test_binaries(
            ("mid_tests", "Lib/Mid/tests/MidTests.cpp Lib/Mid/tests/Shared.cpp", "mid tessaly_testing"),
            ("mid_draw_tests", "Lib/Mid/tests/draw/DrawTests.cpp Lib/Mid/tests/Shared.cpp",
             "mid top sub_testsupport tessaly_testing"),
            ("sub_testsupport", "Lib/Base/Sub/tests/support/SubWorld.cpp", "sub"))
        recorded = LINKS + links(("sub_testsupport", "library", "sub", ""))
        files = {"Lib/Mid/Mid.h": "#pragma once\n", "App/App.h": "#pragma once\n",
                 "Lib/Base/Sub/Sub.h": "#pragma once\n", "Lib/Base/Sub/tests/support/SubWorld.h": "#pragma once\n",
                 "Lib/Mid/tests/MidTests.cpp": '#include "Lib/Mid/Mid.h"\n',
                 "Lib/Mid/tests/Shared.cpp": '#include "Shared.h"\n', "Lib/Mid/tests/Shared.h": "#pragma once\n",
                 # A test header reaches what every binary that compiles a source including it declares.
                 "Lib/Mid/tests/draw/DrawWorld.h": '#include "Lib/Base/Sub/tests/support/SubWorld.h"\n',
                 "Lib/Mid/tests/draw/DrawTests.cpp": '#include "App/App.h"\n#include "Lib/Base/Sub/Sub.h"\n'
                                                     '#include "DrawWorld.h"\n'}
        self.assertEqual(self.run_check(MODULES, files, recorded, binaries), (0, ""))

        cases = [
            # The binary that compiles the source declares no link to top.
            ("Lib/Mid/tests/MidTests.cpp", '#include "App/App.h"\n',
             'Lib/Mid/tests/MidTests.cpp:1: #include "App/App.h" reaches top, which mid\'s tests may not include, '
             "nor does mid_tests link it"),
            # Compiled into both binaries, so what only one of them links is a crossing.
            ("Lib/Mid/tests/Shared.cpp", '#include "App/App.h"\n',
             'Lib/Mid/tests/Shared.cpp:1: #include "App/App.h" reaches top, which mid\'s tests may not include, '
             "nor does mid_tests link it"),
            # So is a header that a source of each includes.
            ("Lib/Mid/tests/Shared.h", '#include "Lib/Base/Sub/Sub.h"\n',
             'Lib/Mid/tests/Shared.h:1: #include "Lib/Base/Sub/Sub.h" reaches sub, which mid\'s tests may not '
             "include, nor does mid_tests link it"),
            # A test source that no binary compiles has only its module's reach.
            ("Lib/Mid/tests/draw/Unbuilt.cpp", '#include "App/App.h"\n',
             'Lib/Mid/tests/draw/Unbuilt.cpp:1: #include "App/App.h" reaches top, which mid\'s tests may not '
             "include"),
            # What the declared links reach ends where the layers do: nothing declared links shell.
            ("Lib/Mid/tests/draw/DrawTests.cpp", '#include "Shell/Shell.h"\n#include "DrawWorld.h"\n',
             'Lib/Mid/tests/draw/DrawTests.cpp:1: #include "Shell/Shell.h" reaches shell, which mid\'s tests may '
             "not include, nor does mid_draw_tests link it"),
        ]
        files["Shell/Shell.h"] = "#pragma once\n"
        results = self.run_checks([(MODULES, {**files, source: text}, recorded, binaries)
                                   for source, text, _ in cases])
        for (_, _, expected), (code, output) in zip(cases, results):
            with self.subTest(expected):
                self.assertEqual((code, output.splitlines()), (1, [expected]))

    def test_exceptions_are_accepted_only_while_they_cross(self):
        files = {"Lib/Mid/Mid.h": "#pragma once\n", "Lib/Base/Base.h": '#include "Lib/Mid/Mid.h"\n'}
        accepted = exceptions(("Lib/Base/Base.h", "Lib/Mid/Mid.h", "moves down with the next change"))
        self.assertEqual(self.run_check(MODULES + accepted, files), (0, ""))

        files["Lib/Base/Base.h"] = "#pragma once\n"
        code, output = self.run_check(MODULES + accepted, files)
        self.assertEqual(code, 1)
        self.assertIn('exception Lib/Base/Base.h -> "Lib/Mid/Mid.h" no longer crosses: remove it', output)

    def test_folder_order_fails_an_include_of_a_higher_folder(self):
        # mid's own folders in an order: Extra/Mid above Lib/Mid, written in a table beside the layers.
        order = ("## Folder order\n\n| module | folder | reason |\n|---|---|---|\n"
                 "| `mid` | `Lib/Mid` | the records |\n| `mid` | `Extra/Mid` | what reads the records |\n")
        files = {"docs/layers-mid.md": order, "Lib/Mid/Mid.h": "#pragma once\n", "Extra/Mid/More.h": "#pragma once\n",
                 # Down the order, within a folder, and into the higher folder from another module or a test.
                 "Extra/Mid/More.cpp": '#include "Lib/Mid/Mid.h"\n#include "More.h"\n',
                 "App/Main.cpp": '#include "Extra/Mid/More.h"\n',
                 "Lib/Mid/tests/MidTests.cpp": '#include "Extra/Mid/More.h"\n'}
        self.assertEqual(self.run_check(MODULES, files), (0, ""))

        upward = '#include "../../Extra/Mid/More.h"\n'
        listed = exceptions(("Lib/Mid/Mid.cpp", "../../Extra/Mid/More.h", "goes behind a callback next"))
        cases = [
            ({"Lib/Mid/Mid.cpp": upward}, ['Lib/Mid/Mid.cpp:1: #include "../../Extra/Mid/More.h" reaches Extra/Mid, '
                                           "which lies above Lib/Mid in mid's folder order"]),
            # An exception beside the order accepts the include while it crosses, and is named once it does not.
            ({"Lib/Mid/Mid.cpp": upward, "docs/layers-mid.md": order + listed}, []),
            ({"Lib/Mid/Mid.cpp": "int x;\n", "docs/layers-mid.md": order + listed},
             ['docs/layers-mid.md: exception Lib/Mid/Mid.cpp -> "../../Extra/Mid/More.h" no longer crosses: '
              "remove it"]),
            ({"docs/layers-mid.md": order.replace("`Extra/Mid` | what", "`App` | what")},
             ["docs/layers-mid.md: folder order of mid names App, which is no folder of mid",
              "docs/layers.md: folder Extra/Mid of mid has no place in its folder order"]),
            ({"docs/layers-mid.md": order.replace("what reads the records", "")},
             ["docs/layers-mid.md: folder order row is not | module | folder | reason |: ['`mid`', '`Extra/Mid`', '']",
              "docs/layers.md: folder Extra/Mid of mid has no place in its folder order"]),
        ]
        results = self.run_checks([(MODULES, {**files, **changed}) for changed, _ in cases])
        for (_, expected), (code, output) in zip(cases, results):
            with self.subTest(expected):
                self.assertEqual((code, output.splitlines()), (1 if expected else 0, expected))

    def test_a_broken_table_fails(self):
        cases = [
            (MODULES + "| `low` | `Low` | `missing` |\n", "low depends on missing, which is no module in the table"),
            (MODULES + "| `again` | `App` | |\n", "folder App is in both top and again"),
            (MODULES.replace("| `base` | `Lib/Base` | |", "| `base` | `Lib/Base` | `top` |"),
             "dependency cycle: base -> top -> mid -> base"),
            (MODULES + exceptions(("App/Main.cpp", "Lib/Base/Base.h", "")), "exception row is not"),
            # A module folder inside a module it is not above: below it, or beside it.
            (MODULES.replace("| `mid` | `Lib/Mid`, `Extra/Mid` |", "| `mid` | `Lib/Mid`, `App/Mid` |"),
             "mid's folder App/Mid lies inside top's folder App, and mid does not depend on top"),
            (MODULES + "| `side` | `Lib/Mid/Side` | `base` |\n",
             "side's folder Lib/Mid/Side lies inside mid's folder Lib/Mid, and side does not depend on mid"),
        ]
        results = self.run_checks([(layers, {"App/Main.cpp": "int main() {}\n"}) for layers, _ in cases])
        for (_, expected), (code, output) in zip(cases, results):
            with self.subTest(expected):
                self.assertEqual(code, 1)
                self.assertIn(expected, output)


if __name__ == "__main__":
    unittest.main()
