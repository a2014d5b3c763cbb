#!/usr/bin/env bash
# The test command must build the tests whatever an earlier command left in
# the build folders (scripts/run configures build/ without them), and a suite
# that finds no tests must fail rather than pass in silence.
set -euo pipefail
script="${1:?usage: test_command_check.sh scripts/test}"
status=0
configures=$(grep -E '^[[:space:]]*cmake[[:space:]]+-S' "$script" || true)
runs=$(grep -E '(^|[(;&|[:space:]])ctest[[:space:]]' "$script" || true)
[ -n "$configures" ] || { echo "no build folder is configured"; exit 1; }
[ -n "$runs" ] || { echo "no suite is run"; exit 1; }
while IFS= read -r line; do
  case "$line" in
    *-DBRAVIK_TESTS=ON*) ;;
    *) echo "configures without the tests switched on: $line"; status=1 ;;
  esac
done <<< "$configures"
while IFS= read -r line; do
  case "$line" in
    *--no-tests=error*) ;;
    *) echo "runs a suite that may find no tests and pass: $line"; status=1 ;;
  esac
done <<< "$runs"
exit $status
