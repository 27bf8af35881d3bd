#!/usr/bin/env bash
# usage: check_install.sh CMAKE BUILD_DIR PREFIX
# Installs BUILD_DIR into a fresh PREFIX and checks that the command on the path leads to the
# program, that the manual stands in the program's own folder (where Help > Manual looks for it,
# after the link is resolved), and that the desktop entry and its icon are in place and valid.
set -euo pipefail
cmake=$1 build=$2 prefix=$3

fail() { echo "install check: $*" >&2; exit 1; }

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

[ -L "$prefix/bin/parlex" ] || fail "bin/parlex is not a symbolic link"
program=$(readlink -f "$prefix/bin/parlex")
case "$program" in
  "$(readlink -f "$prefix")"/*) ;;
  *) fail "bin/parlex leads out of the prefix, to $program" ;;
esac
[ -f "$program" ] && [ -x "$program" ] || fail "bin/parlex leads to no program ($program)"
[ "$(basename "$(dirname "$program")")" = parlex ] || fail "the program is not in a folder of its own"
[ -f "$(dirname "$program")/readme.htm" ] || fail "no readme.htm beside $program"
[ -x "$prefix/bin/parlex-cli" ] || fail "bin/parlex-cli missing"

desktop="$prefix/share/applications/parlex.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx 'Exec=parlex %F' "$desktop" || fail "desktop entry does not start parlex with the files it is given"
[ -f "$prefix/share/icons/hicolor/scalable/apps/parlex.svg" ] || fail "no scalable icon"

echo "install layout ok: $program"
