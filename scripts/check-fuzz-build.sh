#!/usr/bin/env bash
# Compiles the fuzz build in its own folder as make fuzz configures it (clang, its sanitizers and
# warnings), through scripts/fuzz-check-compile.sh: the front end for every source its targets are made
# of, code generation only where clang's back end has refused that build. A change that breaks make fuzz
# fails make test here, for a small part of that build's time; a later run compiles only what changed.
# Arguments: the source tree, the check's build folder and the number of jobs.
set -euo pipefail
source=$1 build=$2 jobs=$3
launcher=$source/scripts/fuzz-check-compile.sh
# Its warnings are clang's, which the default build's compiler does not give: shown, never fatal.
CC=clang CXX=clang++ cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_FUZZ=ON \
    -DTESSALY_WERROR=OFF -DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
targets=$(cd "$source/fuzz" && ls -- *_fuzz.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086 # one target or object per word
objects=$(ninja -C "$build" -t commands $targets | awk '/ -c /{for (i = 1; i < NF; i++) if ($i == "-o") print $(i + 1)}')
# shellcheck disable=SC2086
ninja -C "$build" -j "$jobs" $objects
