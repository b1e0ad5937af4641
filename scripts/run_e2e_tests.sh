#!/usr/bin/env bash
# Runs the end-to-end tests of tests/e2e/ on a build (each starts its own X server, so they run
# side by side), JOBS at a time (default: half the processors, at least one), the long ones
# first; those marked to run alone afterwards, one by one. Each test's output is printed in one
# piece once it ends, under "-- NAME" and above "ok NAME (S s)" or "FAILED NAME (S s)".
# Writes the counts as "PASSED FAILED" to COUNTS when given, and fails if any test failed.
# lib.sh holds the helpers the tests source; installed.sh tests installations and runs apart.
# Usage: run_e2e_tests.sh BUILD_DIR [JOBS [COUNTS]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:?usage: run_e2e_tests.sh BUILD_DIR [JOBS]}" && pwd)
jobs=${2:-$((($(nproc) + 1) / 2))}
counts=${3:-/dev/null}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() {  # test logs build
  local name status=ok start=$SECONDS
  name=$(basename "$1" .sh)
  bash "$1" "$3" >"$2/$name.log" 2>&1 || status=FAILED
  # One write per test, so that the outputs of tests ending together do not mix.
  printf -- '-- %s\n%s\n%s %s (%d s)\n' "$1" "$(cat "$2/$name.log")" "$status" "$1" \
    $((SECONDS - start))
  echo "$status" >"$2/$name.status"
}
export -f run_one
# Tests that measure the program's CPU share or its timing (a line "# e2e: runs alone") run after
# the others, one at a time, so that no other test's load skews what they measure.
all=$(find tests/e2e -maxdepth 1 -name '*.sh' ! -name lib.sh ! -name installed.sh | sort)
alone=$(grep -lx '# e2e: runs alone' $all || true)
shared=$(grep -Lx '# e2e: runs alone' $all || true)
# The long ones (a line "# e2e: long": half a minute or more) start first, so that none of them is
# left running alone at the end while the other jobs have run out of tests.
# shellcheck disable=SC2086
long=$(grep -lx '# e2e: long' $shared || true)
# shellcheck disable=SC2086
short=$(grep -Lx '# e2e: long' $shared || true)
run_all() {  # jobs tests...
  local jobs=$1
  shift
  [ $# -gt 0 ] || return 0
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$logs" "$build"
}
# shellcheck disable=SC2086 # the lists are one path a word
run_all "$jobs" $long $short
# shellcheck disable=SC2086
run_all 1 $alone
passed=$(cat "$logs"/*.status | grep -c '^ok$' || true)
failed=$(cat "$logs"/*.status | grep -c '^FAILED$' || true)
echo "$passed $failed" >"$counts"
# Named again at the end, where a long output cut in its middle still shows them.
if [ "$failed" -gt 0 ]; then
  echo "end-to-end tests that failed: $(grep -lx FAILED "$logs"/*.status | xargs -n 1 basename |
    sed 's/\.status$//' | tr '\n' ' ')"
fi
[ "$failed" -eq 0 ]
