#!/usr/bin/env python3
"""The benchmark table over a fixture run: ratios, goals, and the rows it cannot measure."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(os.path.dirname(HERE), "bench-table.py")
RESULTS = os.path.join(HERE, "fixtures", "bench-results.json")

PAIRS = "\n".join([
    "# a comment line",
    "three runs against one\tPair/Engine\tPair/Reference\t2.0",
    "met by its fastest run alone\tPair/Engine\tPair/Reference\t1.5",
    "over its goal\tSlow/Engine\tPair/Reference\t0.0001",
    "without a goal\tPair/Engine\tPair/Reference\t-",
    "stopped with an error\tBroken/Engine\tPair/Reference\t1.5",
    "not in the run\tMissing/Engine\tPair/Reference\t1.0",
]) + "\n"


class BenchTable(unittest.TestCase):
    def run_table(self, pairs, *results):
        with tempfile.NamedTemporaryFile("w", suffix=".tsv", encoding="utf-8", delete=False) as file:
            file.write(pairs)
        try:
            return subprocess.run([sys.executable, TABLE, "--pairs", file.name, *results], capture_output=True,
                                  text=True)
        finally:
            os.unlink(file.name)

    def rows(self):
        result = self.run_table(PAIRS, RESULTS)
        self.assertEqual(result.returncode, 0, result.stderr)
        return {line.split(" | ")[0].lstrip("| "): line for line in result.stdout.splitlines()[2:]}

    def test_rows_show_the_median_and_fastest_runs_and_both_ratios_in_one_unit(self):
        self.assertEqual(self.rows()["three runs against one"],
                         "| three runs against one | 2 ms | 1 ms | 1 ms | 1 ms | 2.5 GB/s | 2 | 1 | ≤ 2 | yes |")

    def test_a_goal_is_judged_on_the_median_not_the_fastest_run(self):
        self.assertTrue(self.rows()["met by its fastest run alone"].endswith("| 2 | 1 | ≤ 1.5 | no |"))

    def test_a_ratio_above_its_goal_is_not_met(self):
        self.assertTrue(self.rows()["over its goal"].endswith("| 0.0003 | 0.0003 | ≤ 0.0001 | no |"))

    def test_a_row_without_a_goal_has_its_ratio_alone(self):
        self.assertTrue(self.rows()["without a goal"].endswith("| 2 | 1 | — | — |"))

    def test_rows_that_could_not_be_measured_say_why(self):
        rows = self.rows()
        self.assertIn("Broken/Engine: the texts differ", rows["stopped with an error"])
        self.assertTrue(rows["stopped with an error"].endswith("| ≤ 1.5 | not measured |"))
        self.assertIn("Missing/Engine: not run", rows["not in the run"])

    def test_a_benchmark_in_two_result_files_is_refused(self):
        with tempfile.TemporaryDirectory() as directory:
            copy = os.path.join(directory, "again.json")
            shutil.copyfile(RESULTS, copy)
            result = self.run_table(PAIRS, RESULTS, copy)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("Pair/Engine is in both", result.stderr)


if __name__ == "__main__":
    unittest.main()
