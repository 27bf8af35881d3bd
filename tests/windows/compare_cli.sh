#!/usr/bin/env bash
# compare_cli.sh LINUX_CLI WINDOWS_CLI PAIRS_FOLDER...
# Runs every parlex-cli command with the Linux build and with the Windows build (under Wine)
# on every pair of each folder (a source NAME-en.lang with each NAME-XX.lang beside it) and
# fails unless both give the same standard output, standard error, exit status and written
# files, byte for byte. A folder that does not exist is passed over (the sample pairs are
# not part of a checkout).
set -uo pipefail
linux=$1 windows=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 runs=0
# check --spelling reads the dictionaries of DICPATH: copies of the machine's, one folder that
# both builds name alike (Wine takes the path on the current drive, Z:).
mkdir -p "$work/dictionaries"
for f in /usr/share/hunspell/*.aff /usr/share/hunspell/*.dic; do [ -f "$f" ] && cp -L "$f" "$work/dictionaries/"; done
export DICPATH="$work/dictionaries"

# run_both NAME ARGS...: in fresh copies of the pair, each build's run and what it wrote.
run_both() {
    local name=$1; shift
    local side
    for side in linux windows; do
        rm -rf "$work/$side" && mkdir -p "$work/$side" && cp "$work/pair/"* "$work/$side/"
        local program=("$linux")
        [ "$side" = windows ] && program=(wine "$windows")
        (cd "$work/$side" && "${program[@]}" "$@" >"$work/$side.out" 2>"$work/$side.err"; echo $? >"$work/$side.status")
        # An export's header dates its making; two runs may fall in two minutes.
        for f in "$work/$side/"*.po; do [ -f "$f" ] && sed -i '/-Date: /d' "$f"; done
    done
    runs=$((runs + 1))
    local what
    for what in out err status; do
        if ! cmp -s "$work/linux.$what" "$work/windows.$what"; then
            echo "DIFFERS ($what): $name: parlex-cli $*"
            diff <(od -c "$work/linux.$what") <(od -c "$work/windows.$what") | head -n 10
            failures=$((failures + 1))
        fi
    done
    if ! diff -r "$work/linux" "$work/windows" >/dev/null; then
        echo "DIFFERS (files written): $name: parlex-cli $*"
        diff -r "$work/linux" "$work/windows" | head -n 5
        failures=$((failures + 1))
    fi
}

for folder in "$@"; do
    [ -d "$folder" ] || { echo "skipped (not here): $folder"; continue; }
    for source in "$folder"/*-en.lang; do
        [ -f "$source" ] || continue
        base=$(basename "$source" -en.lang)
        for dest in "$folder/$base"-*.lang; do
            [ "$dest" = "$source" ] && continue
            s=$(basename "$source") d=$(basename "$dest")
            rm -rf "$work/pair" && mkdir -p "$work/pair" && cp "$source" "$dest" "$work/pair/"
            charset=$(tr -d '\r' <"$dest" | sed -n 's/^INTL_CHARSET=//p' | head -n 1)
            # A PO and an XLIFF file of the pair, made by the Linux build, for the imports.
            (cd "$work/pair" && "$linux" export "$s" "$d" units.po >/dev/null 2>&1 &&
                "$linux" export "$s" "$d" units.xlf >/dev/null 2>&1)
            pair="$s + $d"
            run_both "$pair" entries "$s"
            run_both "$pair" entries "$d"
            run_both "$pair" entries "$d" --utf8 "$charset"
            run_both "$pair" stats "$s" "$d"
            run_both "$pair" untranslated "$s" "$d"
            run_both "$pair" sync "$s" "$d"
            run_both "$pair" sync "$s" "$d" --fill "?" --output filled.lang
            run_both "$pair" sync "$s" new.lang
            run_both "$pair" export "$s" "$d" out.po --source-language en --target-language xx
            run_both "$pair" export "$s" "$d" out.xlf
            run_both "$pair" import "$d" units.po --output imported.lang
            run_both "$pair" import "$d" units.xlf --fuzzy
            # too-wide measures in the fonts of a Linux build with Qt; the Windows parlex-cli has none.
            run_both "$pair" check "$s" "$d" --skip too-wide
            run_both "$pair" check "$s" "$d" --max-untranslated 1 --json --skip too-wide
            # One worker: Hunspell bounds its search for suggestions by the CPU time of the
            # whole process, which many workers would use up sooner.
            PARLEX_JOBS=1 run_both "$pair" check "$s" "$d" --spelling --skip too-wide
            run_both "$pair" changed "$s" "$d" "$d"
            run_both "$pair" stats "$s" missing.lang
            run_both "$pair" entries missing.lang
            run_both "$pair" sync "$s" "$d" --bogus
        done
    done
done
wineserver --wait 2>/dev/null
echo "$runs runs compared, $failures differences"
[ "$runs" -gt 0 ] && [ "$failures" -eq 0 ]
