# The checks of the shell tests, sourced by them. Each failure is printed and
# counted (`fail` counts one without comparing); `finish` ends the test with the number of failures as its status.
failures=0
check() {  # description, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1"
    echo "  expected: $2"
    echo "  actual:   $3"
    failures=$((failures + 1))
  fi
}
fail() {  # description
  echo "FAILED: $1"
  failures=$((failures + 1))
}
contains() {  # description, expected part, actual
  case "$3" in
    *"$2"*) ;;
    *)
      echo "FAILED: $1"
      echo "  expected to contain: $2"
      echo "  actual: $3"
      failures=$((failures + 1))
      ;;
  esac
}
finish() {
  [ "$failures" -eq 0 ] && echo "all checks passed"
  exit "$failures"
}
