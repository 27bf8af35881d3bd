#!/usr/bin/env bash
# Regenerates the tables beside this script from Windows' own conversions: builds
# record_windows_code_pages.cpp with mingw-w64 and runs it under Wine, in a Wine prefix of its
# own inside BUILD_DIR, so that no user's Wine set-up is read or changed.
#   record.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
work="$build/windows-code-pages"
mkdir -p "$work/tables"
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Wconversion -static \
    -o "$work/record.exe" "$here/record_windows_code_pages.cpp" -lnormaliz
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
(cd "$work/tables" && rm -f ./*.txt && wine "$work/record.exe")
cp "$work/tables/"*.txt "$here/"
echo "Tables written to $here"
