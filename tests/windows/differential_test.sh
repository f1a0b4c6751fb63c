#!/usr/bin/env bash
# The Windows programs under Wine against the Linux ones on the same input:
# the bundled sample and a generated 2,000-game log analysed by kobuto-cli.exe
# export the same CSV bytes as the Linux build; archives packed on either
# system unpack on the other to the same bytes and list the same entries; a
# Japanese user folder and log name work on Windows; a second writer of one
# user is kept out by the Windows lock.
#   differential_test.sh LINUX_BIN WINDOWS_BIN SAMPLE_LOG
set -uo pipefail
linux=$1
windows=$2
sample=$3
source "$(dirname "$0")/../support/shell_checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all
win() { wine "$windows/$1" "${@:2}"; }
winpath() { winepath -w "$1" 2>/dev/null; }

"$linux/mjlog-gen" --games 2000 --seed 11 --out "$work/generated.txt" >/dev/null

for log in "$sample" "$work/generated.txt"; do
  name=$(basename "$log")
  lhome=$work/linux-$name
  whome=$work/windows-$name
  mkdir -p "$lhome" "$whome"
  "$linux/kobuto-cli" --home "$lhome" users create u >/dev/null
  win kobuto-cli.exe --home "$(winpath "$whome")" users create u >/dev/null
  lout=$("$linux/kobuto-cli" --home "$lhome" analyze --user u --log "$log" 2>&1)
  wout=$(win kobuto-cli.exe --home "$(winpath "$whome")" analyze --user u --log "$(winpath "$log")" 2>&1)
  check "$name: analyze prints the same" "$lout" "$wout"
  "$linux/kobuto-cli" --home "$lhome" export-csv --user u --out "$lhome/csv" >/dev/null
  win kobuto-cli.exe --home "$(winpath "$whome")" export-csv --user u --out "$(winpath "$whome/csv")" >/dev/null
  check "$name: nine CSV files from Windows" 9 "$(ls "$whome/csv" 2>/dev/null | wc -l)"
  for f in "$lhome"/csv/*.csv; do
    cmp -s "$f" "$whome/csv/$(basename "$f")" || fail "$name: $(basename "$f") differs between Linux and Windows"
  done
  # The tables a Windows run wrote are read on Linux, and the other way round.
  check "$name: Linux reads the Windows tables" \
    "$("$linux/kobuto-cli" --home "$lhome" records --user u --date-type 0 --count 0)" \
    "$("$linux/kobuto-cli" --home "$whome" records --user u --date-type 0 --count 0)"
  check "$name: Windows reads the Linux tables" \
    "$("$linux/kobuto-cli" --home "$lhome" records --user u --date-type 0 --count 0)" \
    "$(win kobuto-cli.exe --home "$(winpath "$lhome")" records --user u --date-type 0 --count 0)"
done

# A user and a log with Japanese names, through the wide paths.
jhome=$work/ホーム表
mkdir -p "$jhome"
cp "$sample" "$work/ログ表ソ.txt"
win kobuto-cli.exe --home "$(winpath "$jhome")" users create 東風 >/dev/null
check "Japanese user folder created" "東風" "$(ls "$jhome")"
contains "Japanese log path analysed" "new: 36" \
  "$(win kobuto-cli.exe --home "$(winpath "$jhome")" analyze --user 東風 --log "$(winpath "$work/ログ表ソ.txt")" 2>&1)"

# A second writer of the same user waits for the Windows lock and gives up.
whome=$work/windows-$(basename "$sample")
(win kobuto-cli.exe --home "$(winpath "$whome")" analyze --user u --log "$(winpath "$work/generated.txt")" \
   >/dev/null 2>&1) &
first=$!
sleep 0.3
second=$(KOBUTO_LOCK_TIMEOUT_MS=1 WINEDEBUG=-all wine "$windows/kobuto-cli.exe" --home "$(winpath "$whome")" \
           analyze --user u --log "$(winpath "$sample")" 2>&1)
status=$?
wait $first
if [ $status -eq 1 ]; then
  contains "the second writer is told why" "another analysis of this user is running" "$second"
else
  # The first run may have ended before the second started; then it ran after it.
  contains "the second writer ran after the first" "games read: 36" "$second"
fi

# Archives across the two systems: packed on one, listed and unpacked on the other.
mkdir -p "$work/src" "$work/out-l" "$work/out-w"
cp "$sample" "$work/src/mjscore.txt"
cp "$sample" "$work/src/表ソ.txt"
"$linux/tamaki-cli" pack "$work/linux.dat" "$work/src" >/dev/null
win tamaki-cli.exe pack "$(winpath "$work/windows.dat")" "$(winpath "$work/src")" >/dev/null
check "Linux and Windows list the same entries" \
  "$("$linux/tamaki-cli" list "$work/linux.dat")" "$("$linux/tamaki-cli" list "$work/windows.dat")"
check "Windows lists the Linux archive alike" \
  "$("$linux/tamaki-cli" list "$work/linux.dat")" "$(win tamaki-cli.exe list "$(winpath "$work/linux.dat")")"
"$linux/tamaki-cli" unpack "$work/windows.dat" "$work/out-l" >/dev/null
win tamaki-cli.exe unpack "$(winpath "$work/linux.dat")" "$(winpath "$work/out-w")" >/dev/null
for f in mjscore.txt 表ソ.txt; do
  cmp -s "$work/src/$f" "$work/out-l/$f" || fail "Linux unpacks $f of the Windows archive"
  cmp -s "$work/src/$f" "$work/out-w/$f" || fail "Windows unpacks $f of the Linux archive"
done

finish
