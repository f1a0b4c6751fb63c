#!/usr/bin/env bash
# kobuto-cli as a new user meets it, on the bundled sample (games of March
# 2016): an empty selection explained on stderr, the saved selection changed
# with select-key, players outside the selection refused by every player
# command alike, the player panel with captions, wrong option values, the
# help texts and a destination folder that cannot be written.
set -uo pipefail
cli=$1
sample=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
source "$(dirname "$0")/../support/shell_checks.sh"
k() { "$cli" --home "$home" "$@"; }

k users create demo
k analyze --user demo --log "$sample" >/dev/null

# A new user's saved key covers recent months only: nothing of 2016 is listed.
out=$(k records --user demo 2>"$home/err"); rc=$?
check "an empty record list is no error" 0 "$rc"
check "an empty record list prints the captions only" 1 "$(printf '%s\n' "$out" | wc -l)"
check "an empty record list is explained in one line" 1 "$(wc -l <"$home/err")"
contains "no game matches" "no game matches the selection; the newest game is from 2016/03/17." "$(cat "$home/err")"
contains "how to widen it" "--date-type 0" "$(cat "$home/err")"
k records --user demo --date-type 2 --year 2016 --month 3 --count 1000 >/dev/null 2>"$home/err"
contains "games selected but no player reaches the minimum" \
  "games match the selection, but no player has the minimum of 1000 games (--count)" "$(cat "$home/err")"
out=$(k records --user demo --date-type 2 --year 2016 --month 2 --count 0 2>"$home/err")
check "with no minimum every player is listed, without games" 0 "$(printf '%s\n' "$out" | tail -n +2 | cut -f 4 | sort -u)"
contains "players without games are explained too" "no game matches the selection" "$(cat "$home/err")"
k records --user demo --date-type 0 --count 0 >/dev/null 2>"$home/err"
check "a list with players says nothing on stderr" "" "$(cat "$home/err")"

# The saved selection, shown and changed.
contains "the saved key by default" "--count	10" "$(k select-key --user demo)"
shown=$(k select-key --user demo --date-type 0 --count 0)
contains "select-key prints the period by name" "--date-type	0	全日付を集計" "$shown"
check "the key is saved for the window" "DateType=0" "$(tr -d '\r' <"$home/demo/MJ_User.dat" | grep '^DateType=')"
players=$(k records --user demo | tail -n +2 | wc -l)
[ "$players" -gt 1 ] || { echo "FAILED: the saved key lists the players ($players)"; failures=$((failures + 1)); }
first=$(k records --user demo | sed -n 2p | cut -f 1)

# A player outside the selection: every player command refuses alike.
for cmd in records compare hands series; do
  k "$cmd" --user demo --player "$first" --date-type 0 >/dev/null 2>"$home/err"
  check "$cmd: a player in the selection" "0:" "$?:$(cat "$home/err")"
  k "$cmd" --user demo --player "$first" --date-type 2 --year 2016 --month 2 --count 1 >/dev/null 2>"$home/err"
  check "$cmd: a player outside the selection fails" 1 "$?"
  contains "$cmd: says why" "kobuto-cli: player $((10#$first)) (" "$(cat "$home/err")"
  contains "$cmd: says why" ") is not in the record list of the selected games" "$(cat "$home/err")"
  k "$cmd" --user demo --player 99999 >/dev/null 2>"$home/err"
  check "$cmd: an unknown player fails" 1 "$?"
  check "$cmd: an unknown player is named" "kobuto-cli: no player has the ID 99999" "$(cat "$home/err")"
done

# The player panel names its values by their captions.
panel=$(k records --user demo --player "$first" | sed -n '/^\[プレイヤ情報\]/,/^$/p')
contains "the panel shows the game count's caption" "対局数	" "$panel"
contains "the panel shows the rank count's caption" "１位 回数	" "$panel"
check "no control names in the panel" 0 "$(printf '%s\n' "$panel" | grep -c lbl)"

# Aligned tables: the same cells as the TSV, blanks instead of tabs.
tsv=$(k records --user demo --columns 3,4 | sed -n 2p)
table=$(k records --user demo --columns 3,4 --format table | sed -n 2p)
check "table rows hold the TSV's cells" "$(printf '%s\n' "$tsv" | tr -s '\t' ' ')" "$(printf '%s\n' "$table" | tr -s ' ')"
check "a table has no tabs" 0 "$(k games --user demo --format table | grep -c $'\t')"

# Wrong values get a clear answer and a failure status.
for bad in "--date-type 10" "--month 13" "--ninsuu 5" "--count -1" "--format xml" "--columns 0"; do
  # shellcheck disable=SC2086
  k records --user demo $bad >/dev/null 2>"$home/err"
  rc=$?
  [ "$rc" -ne 0 ] || { echo "FAILED: records $bad is refused"; failures=$((failures + 1)); }
  contains "records $bad names the option" "${bad%% *}" "$(cat "$home/err")"
done

# The help says what the values mean.
help=$(k records --help)
for part in "0 all dates" "1 one year" "2 one month" "3 today" "4 today and yesterday" \
            "5 the last 12 months" "6 the last 6 months" "7 the last 3 months" "8 the last 2 months" \
            "9 the last month" "4 four-player tables" "0 lists every player" "tsv" "table"; do
  contains "records --help explains: $part" "$part" "$help"
done

# A destination that takes no files is a write failure, not a missing file.
k export-csv --user demo --out /proc/ >/dev/null 2>"$home/err"
check "export-csv into /proc fails" 1 "$?"
contains "export-csv says it cannot write" "cannot write into the folder /proc/" "$(cat "$home/err")"
check "no 'File not found'" 0 "$(grep -c 'File not found' "$home/err")"
k export-csv --user demo --out /proc/kobuto-csv >/dev/null 2>"$home/err"
check "export-csv cannot create a folder in /proc" 1 "$?"
contains "export-csv says so" "cannot create the folder /proc/kobuto-csv: Path/File access error (75)" "$(cat "$home/err")"

finish
