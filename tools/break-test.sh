#!/usr/bin/env bash
# Repeats one planted bug: applies a patch from tools/breaks/, builds only the test program that
# should notice it, runs the chosen tests in a Wine world of their own, and puts the sources back
# whatever happens. Prints "caught" (exit 0) when the tests failed on the bug, "MISSED" (exit 1)
# when they passed; 2 when the patch, the build or the set-up failed. tools/breaks/README.
#
#   bash tools/break-test.sh [--baseline] tools/breaks/<name>.patch
#
# --baseline first runs the same tests on the sources as they are, which must pass.
source "$(dirname "$0")/common.sh"

usage() {
    echo "usage: $0 [--baseline] PATCH" >&2
    exit 2
}

baseline=0
[ "${1:-}" = --baseline ] && { baseline=1; shift; }
[ $# = 1 ] || usage
patch=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[ -f "$patch" ] || { echo "no patch $1" >&2; exit 2; }

# The header names the test program (a target of tests/) and the GoogleTest filter.
header_value() { sed -n "s/^$1:[[:space:]]*//p" "$patch" | head -1; }
target=$(header_value Test)
filter=$(header_value Filter)
[ -n "$target" ] || { echo "$patch: no 'Test:' line" >&2; exit 2; }
[ -n "$filter" ] || filter='*'

cd "$HELVON_ROOT"
applied=0
restore() {
    if ((applied)); then
        git apply -R "$patch" || helvon_log "could not take $patch back: check 'git diff'"
        applied=0
    fi
}
# Whatever ends the script (a failed build, Ctrl+C, a time-out) takes the patch back first.
trap 'restore; helvon_stop_own' EXIT
trap 'exit 130' INT TERM

# build: the test program and the simulators it starts, in a shell of its own so that a failed
# step stops the build (errexit holds there) and not this script.
build() {
    HELVON_JOBS=$HELVON_JOBS BUILD_DIR=$BUILD_DIR bash -c 'source "$1/tools/common.sh" && helvon_build "$2" "$3"' \
        build "$HELVON_ROOT" "$target" "ptyflush stationsim pendixsim" >&2
}

# run_tests: the filtered tests of the built program, in a world of their own (tools/wine-run.sh).
run_tests() {
    build || return 2
    local exe
    exe=$(find "$BUILD_DIR/win/tests" -name "$target.exe" -type f | head -1)
    [ -n "$exe" ] || { helvon_log "no $target.exe in the build"; return 2; }
    # A private copy of the program: a test run of the same build may be going on beside this one.
    (cd "$(dirname "$exe")" && HELVON_PRIVATE_BIN=1 timeout 1800 bash "$HELVON_ROOT/tools/wine-run.sh" \
        "$exe" --gtest_color=no --gtest_filter="$filter") >"$log" 2>&1
}

git apply --check "$patch" || { echo "$patch does not apply to the sources" >&2; exit 2; }
helvon_prepare_tests >&2
helvon_start_printer >&2 || exit 2
helvon_wine_template >&2 || exit 2
export HELVON_HOST_TOOLS="$BUILD_DIR/host" HELVON_TEST_ENVS="$BUILD_DIR/break-envs.$$"
log=$BUILD_DIR/break-$(basename "$patch" .patch).log

if ((baseline)); then
    helvon_log "$target ($filter) on the sources as they are"
    rc=0
    run_tests || rc=$?
    if [ "$rc" != 0 ]; then
        tail -40 "$log"
        echo "the tests fail without the break (exit $rc, $log)" >&2
        exit 2
    fi
fi

git apply "$patch"
applied=1
helvon_log "$(basename "$patch"): $target ($filter)"
build || { echo "the break does not build" >&2; exit 2; }
rc=0
run_tests || rc=$?
restore
# The program is built once more from the sources as they are, so that the build folder holds
# no planted bug for the next run of the tests.
build >/dev/null 2>&1 || helvon_log "the program could not be built again after the break"
if ! grep -q '^\[==========\]' "$log" && ! grep -q '^\[  FAILED  \]' "$log"; then
    tail -20 "$log"
    echo "the program ended before its first test result (exit $rc, $log)" >&2
    exit 2
fi
if grep -q '^\[==========\] Running 0 tests' "$log"; then
    echo "no test matches $filter" >&2
    exit 2
fi
grep -E '^\[  (FAILED|PASSED)  \]|^\[==========\]' "$log" || true
if [ "$rc" = 0 ]; then
    echo MISSED
    exit 1
fi
grep -q '^\[==========\] .* ran' "$log" || helvon_log "the program ended before its summary (exit $rc): $log"
echo caught
exit 0
