#!/usr/bin/env bash
# Applies .clang-format to every C++ file git tracks; with --check it changes nothing and fails on the
# first file that is not in that form, naming the lines.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${files[@]}"
else
    clang-format -i "${files[@]}"
fi
