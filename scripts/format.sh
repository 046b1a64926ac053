#!/usr/bin/env bash
# Applies .clang-format to every C++ file git tracks; with --check it changes nothing and fails when a
# file is not in that form, naming the lines. The files go in batches to one clang-format each, the
# batches in parallel, so that the check stays a small part of make test.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
format() { git ls-files -z '*.cpp' '*.h' | xargs -0 -n 64 -P "$jobs" clang-format "$@"; }
case "${1:-}" in
    --check) format --dry-run --Werror ;;
    "") format -i ;;
    *)
        echo "usage: scripts/format.sh [--check]" >&2
        exit 2
        ;;
esac
