#!/usr/bin/env bash
# `records` and `export-csv` on a damaged database name the file and the
# reason, as `analyze` does; each case is one line of the table below.
set -uo pipefail
cli=$1
gen=$2
source "$(dirname "$0")/check.sh"

"$gen" --games 10 --seed 3 --out "$work/log.txt"

# file | damage | what the message must say
cases=(
  "MJ_PlayerList.wkd|magic|not a database table of this program"
  "MJ_PlayerList.wkd|cut|too short to be a table"
  "MJ_PlayerList.wkd|count|header of the database file is damaged"
  "MJ_YakuList.wkd|magic|not a database table of this program"
  "MJ_YakuList.wkd|cut|too short to be a table"
  "MJ_YakuList.wkd|count|header of the database file is damaged"
  "MJ_ScoreList.wkd|delete|database is incomplete, missing"
  "MJ_PlayerList.wkd|delete|database is incomplete, missing"
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r file damage reason <<<"$c"
  n=$((n + 1))
  home="$work/home$n"
  "$cli" --home "$home" users create demo
  "$cli" --home "$home" analyze --user demo --log "$work/log.txt" >/dev/null
  path="$home/demo/$file"
  case $damage in
    magic) printf 'NOTATABL' | dd of="$path" bs=1 seek=0 conv=notrunc 2>/dev/null ;;
    cut) truncate -s 10 "$path" ;;
    count) printf '\x07' | dd of="$path" bs=1 seek=16 conv=notrunc 2>/dev/null ;;
    delete) rm "$path" ;;
  esac
  for cmd in "records --date-type 0" "export-csv --out $home/csv"; do
    # shellcheck disable=SC2086
    "$cli" --home "$home" $cmd --user demo >/dev/null 2>"$home.err"
    rc=$?
    [ "$rc" -eq 1 ] || fail "$file/$damage/${cmd%% *}: exit status $rc"
    last=$(tail -1 "$home.err")
    case $last in
      *"$file"*"$reason"* | *"$reason"*"$file"*) ;;
      *) fail "$file/$damage/${cmd%% *}: the message names neither the file nor the reason: $last" ;;
    esac
  done
  [ ! -e "$home/csv" ] || fail "$file/$damage: export-csv wrote files"
done

finish
