#!/usr/bin/env bash
# kobuto with no display at all: --help and --version answer, a mistyped
# option is refused in words, and the window itself says it needs a display
# instead of Qt aborting.
set -uo pipefail
kobuto=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
source "$(dirname "$0")/../support/shell_checks.sh"

out=$("$kobuto" --help 2>&1); rc=$?
check "--help succeeds" 0 "$rc"
contains "--help lists --home" "--home <DIR>" "$out"
contains "--help lists --version" "--version" "$out"
out=$("$kobuto" -h 2>&1); rc=$?
check "-h succeeds" 0 "$rc"
out=$("$kobuto" --version 2>&1); rc=$?
check "--version succeeds" 0 "$rc"
contains "--version names the program" "Kobuto" "$out"
out=$("$kobuto" --no-such-option 2>&1); rc=$?
check "an unknown option fails" 1 "$rc"
contains "an unknown option is named" "no-such-option" "$out"
out=$("$kobuto" --home /tmp 2>&1); rc=$?
check "the window without a display fails" 1 "$rc"
contains "the window without a display says so" "kobuto: no display" "$out"

finish
