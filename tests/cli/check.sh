# Sourced by the kobuto-cli tests: a scratch folder `work` removed at the end,
# and the shared checks (check, contains, fail, finish).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell_checks.sh"
