#!/usr/bin/env bash
# Drives kobuto-cli on a fixture user: users, analyze (twice, and a damaged
# log), export-csv and the statistics commands.
set -uo pipefail
cli=$1
data=$2
source "$(dirname "$0")/check.sh"
home=$work

check "no users yet" "" "$("$cli" --home "$home" users list)"
"$cli" --home "$home" users create demo
"$cli" --home "$home" users create demo 2>/dev/null
check "creating an existing user fails" 1 $?
check "the user is listed" "demo" "$("$cli" --home "$home" users list)"

log="$data/score_logs/one_four_player_game.txt"
check "first analysis" "games read: 1, new: 1, already known: 0, damaged: 0" \
  "$("$cli" --home "$home" analyze --user demo --log "$log")"
check "the same log again" "games read: 1, new: 0, already known: 1, damaged: 0" \
  "$("$cli" --home "$home" analyze --user demo --log "$log")"
check "the log path is remembered" "LogPath=$log" \
  "$(tr -d '\r' < "$home/demo/MJ_User.dat" | grep '^LogPath=')"
check "without --log the remembered log is analysed" \
  "games read: 1, new: 0, already known: 1, damaged: 0" \
  "$("$cli" --home "$home" analyze --user demo)"

damaged=$("$cli" --home "$home" analyze --user demo --log "$data/score_logs/damaged_games.txt" 2>"$home/stderr")
check "damaged games are counted" "games read: 7, new: 1, already known: 0, damaged: 6" "$damaged"
check "each damaged game is reported with its line" 6 "$(grep -c '^line [0-9]*: ' "$home/stderr")"

"$cli" --home "$home" analyze --user demo --log "$home/missing.txt" 2>/dev/null
check "a missing log is an error" 1 $?
"$cli" --home "$home" analyze --user nobody --log "$log" 2>/dev/null
check "an unknown user is an error" 1 $?

"$cli" --home "$home" export-csv --user demo --out "$home/csv"
check "nine CSV files" 9 "$(ls "$home/csv" | wc -l)"
check "games exported" 3 "$(wc -l < "$home/csv/MJ_GameList.csv")"
check "CSV lines end with CR LF" 3 "$(grep -c $'\r$' "$home/csv/MJ_GameList.csv")"

records=$("$cli" --home "$home" records --user demo --date-type 0 --count 0)
check "record list: captions and one line per player (4 + 4 of the damaged log)" 9 "$(printf '%s\n' "$records" | wc -l)"
check "record list: 59 columns" 59 "$(printf '%s\n' "$records" | head -1 | awk -F'\t' '{print NF}')"
games=$("$cli" --home "$home" games --user demo --date-type 0)
check "game list: captions and two games" 3 "$(printf '%s\n' "$games" | wc -l)"
id=$(printf '%s\n' "$games" | sed -n 2p | awk -F'\t' '{print $NF}')
"$cli" --home "$home" game --user demo --id "$id" >/dev/null
check "game detail of a listed game" 0 $?
"$cli" --home "$home" game --user demo --id nosuchgame 2>/dev/null
check "game detail of an unknown game fails" 1 $?
for cmd in compare hands series; do
  "$cli" --home "$home" "$cmd" --user demo --player 1 --date-type 0 --count 0 >/dev/null
  check "$cmd runs" 0 $?
done

"$cli" --home "$home" users delete demo
check "the user is gone" "" "$("$cli" --home "$home" users list)"

finish
