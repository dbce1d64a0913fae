#!/usr/bin/env bash
# Compiler and linker launcher of the checking build (scripts/build-clang.sh). A unit whose output
# is an object is parsed and checked only (-fsyntax-only: every front-end warning, templates
# instantiated, no code generated) and its object left an empty file; a precompiled header is made
# as usual; a link only leaves its output, an empty file. The arguments are the command launched
# (ccache and the compiler, or the compiler's link).
set -u
out=
prev=
compiles=false
for arg in "$@"; do
    [[ $prev == -o ]] && out=$arg
    [[ $arg == -c ]] && compiles=true
    prev=$arg
done
if ! $compiles; then
    : >"$out"
    exit
fi
if [[ $out != *.o ]]; then
    exec "$@"
fi
args=()
for arg in "$@"; do
    [[ $arg == -c ]] && arg=-fsyntax-only
    args+=("$arg")
done
"${args[@]}" || exit
: >"$out"
