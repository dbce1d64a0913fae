#!/usr/bin/env bash
# Installs the program into a temporary prefix and checks its desktop entry and file types.
set -euo pipefail
build=$1
for tool in desktop-file-validate update-mime-database; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"
entry="$prefix/share/applications/virelle.desktop"
desktop-file-validate "$entry"
grep -q "^Exec=$prefix/bin/virelle %f$" "$entry" || { echo "Exec= does not name $prefix/bin/virelle"; exit 1; }
update-mime-database "$prefix/share/mime"
globs="$prefix/share/mime/globs2"
for pair in "application/x-virelle-groupe:\*.gdc" "application/x-virelle-compte:\*.cpt" \
            "application/x-virelle-transfert:\*.xmd"; do
    grep -q ":${pair}" "$globs" || { echo "globs2 lacks ${pair}"; exit 1; }
done
echo "desktop entry valid, three file types known"
