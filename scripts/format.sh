#!/usr/bin/env bash
# Applies .clang-format to every C++ file git tracks; with --check it changes nothing and fails on the
# first file that is not in that form, naming the lines.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
case "${1:-}" in
    --check) clang-format --dry-run --Werror "${files[@]}" ;;
    "") clang-format -i "${files[@]}" ;;
    *)
        echo "usage: scripts/format.sh [--check]" >&2
        exit 2
        ;;
esac
