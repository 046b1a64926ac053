#!/usr/bin/env bash
# The compiler launcher of the fuzz build's check (scripts/check-fuzz-build.sh): runs one of the fuzz
# build's compile commands through clang's front end, which finds what the language and clang's builtins
# refuse, and generates code, unoptimised, only where that build's failures came from clang's back end:
# sources that reach coroutines (under the sanitizers' function check) or functions compiled for a wider
# instruction set. Every other object is left empty: the check links nothing.
set -euo pipefail
object="" depfile="" source=""
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    case "${args[i]}" in
        -o) object=${args[i + 1]} ;;
        -MF) depfile=${args[i + 1]} ;;
        -c) source=${args[i + 1]} ;;
    esac
done
reaches_back_end() { grep -qE 'co_(await|yield|return)|target\("' "$@"; }
# Most such sources hold it in their own text (or a unity batch in the files it includes): they are
# parsed once, by the compile that generates their code.
mapfile -t compiled < <(echo "$source" && sed -n 's/^#include "\(\/.*\)"$/\1/p' "$source")
if reaches_back_end "${compiled[@]}"; then
    exec "$@" -O0
fi
"$@" -fsyntax-only
# The project's own files among what the source included, as the front end listed them.
mapfile -t own < <(sed -e 's/\\$//' "$depfile" | tr ' ' '\n' | grep -v -e ':$' -e '^$' -e '^/usr/')
if reaches_back_end "${own[@]}"; then
    exec "$@" -O0
fi
: >"$object"
