#!/usr/bin/env bash
# usage: check_install.sh CMAKE BUILD_DIR PREFIX
# Installs BUILD_DIR into a fresh PREFIX and checks that the command on the path leads to the
# program, that the manual stands in the program's own folder (where Help > Manual looks for it,
# after the link is resolved), that the desktop entry and its icon are in place and valid, and
# that the shared MIME database built from the installed package gives .lang files the type the
# desktop entry opens.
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

mime_package="$prefix/share/mime/packages/parlex.xml"
[ -f "$mime_package" ] || fail "no shared-mime-info package"
xmllint --noout "$mime_package" || fail "the MIME package is not well-formed XML"
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime_package")
[ -n "$type" ] || fail "the MIME package declares no type"
grep -qx "MimeType=$type;" "$desktop" || fail "the desktop entry does not open $type"
# The database as the desktop builds it; a warning means the package is malformed.
warnings=$(XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>&1) || fail "update-mime-database failed: $warnings"
[ -z "$warnings" ] || fail "update-mime-database: $warnings"
grep -q "^[0-9]*:$type:\*\.lang$" "$prefix/share/mime/globs2" || fail "*.lang does not map to $type"
grep -qx "$type text/plain" "$prefix/share/mime/subclasses" || fail "$type is not a kind of text/plain"

echo "install layout ok: $program"
