#!/usr/bin/env bash
# Repeats one planted bug: applies a patch from tools/breaks/, builds only the test program that
# should notice it, runs the chosen tests in a Wine world of their own, and puts the sources back
# whatever happens. tools/breaks/README.
#
# It edits the working tree of this clone: the patch is applied to the sources in place while the
# program is built and run, so don't edit, build or test in the same clone meanwhile.
#
#   bash tools/break-test.sh [--baseline] [--display D] tools/breaks/<name>.patch
#
# --baseline first runs the same tests on the sources as they are, which must pass. --display runs
# the program on the X display D (--display "$DISPLAY" for your own) instead of an X server of its
# own. The answer is the last line on standard output, and the exit code:
#   0 caught    a test failed on the bug
#   1 MISSED    every test passed
#   2           the patch, the build or the set-up failed, or no test ran
#   3 HANG      no test failed, and the program was stopped at its time-out
#   4 CRASH     no test failed, and the program crashed or ended before its summary
# The build's output goes to build/break-<name>.build.log, the tests' to build/break-<name>.log.
source "$(dirname "$0")/common.sh"

usage() {
    echo "usage: $0 [--baseline] [--display D] PATCH" >&2
    exit 2
}

baseline=0
display=
while [ $# -gt 1 ]; do
    case "$1" in
    --baseline) baseline=1 ;;
    --display)
        display=$2
        shift
        ;;
    *) usage ;;
    esac
    shift
done
[ $# = 1 ] || usage
patch=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[ -f "$patch" ] || { echo "no patch $1" >&2; exit 2; }
if [ -n "$display" ]; then
    xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "no X display $display" >&2; exit 2; }
    export HELVON_ENV_DISPLAY=$display
fi
# Seconds the filtered tests may run before they count as hanging.
timeout_s=${HELVON_BREAK_TIMEOUT:-1800}

# The header names the test program (a target of tests/) and the GoogleTest filter.
header_value() { sed -n "s/^$1:[[:space:]]*//p" "$patch" | head -1; }
target=$(header_value Test)
filter=$(header_value Filter)
[ -n "$target" ] || { echo "$patch: no 'Test:' line" >&2; exit 2; }
[ -n "$filter" ] || filter='*'

cd "$HELVON_ROOT"
# The worlds of this run, set before anything can end it: what stops them at the end must never
# take those of a test run that started this one (ctest runs the script beside other programs).
export HELVON_HOST_TOOLS="$BUILD_DIR/host" HELVON_TEST_ENVS="$BUILD_DIR/break-envs.$$"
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
# step stops the build (errexit holds there) and not this script. Its output goes to the build log.
build() {
    HELVON_JOBS=$HELVON_JOBS BUILD_DIR=$BUILD_DIR bash -c 'source "$1/tools/common.sh" && helvon_build "$2" "$3"' \
        build "$HELVON_ROOT" "$target" "ptyflush fullfolder stationsim pendixsim" >>"$build_log" 2>&1 && return
    tail -20 "$build_log" >&2
    echo "the build failed ($build_log)" >&2
    return 1
}

# run_tests: the filtered tests of the built program, in a world of their own (tools/wine-run.sh);
# the exit code of the run, 124 when the time-out stopped it.
run_tests() {
    local exe
    exe=$(find "$BUILD_DIR/win/tests" -name "$target.exe" -type f | head -1)
    [ -n "$exe" ] || { helvon_log "no $target.exe in the build"; return 2; }
    # A private copy of the program: a test run of the same build may be going on beside this one.
    (cd "$(dirname "$exe")" && HELVON_PRIVATE_BIN=1 timeout "$timeout_s" bash "$HELVON_ROOT/tools/wine-run.sh" \
        "$exe" --gtest_color=no --gtest_filter="$filter") >"$log" 2>&1
}

# prepare_world: the printer and the Wine template, made only once something is to run, so that a
# break that does not build answers at once; once for the baseline and the break.
world_ready=0
prepare_world() {
    ((world_ready)) && return 0
    helvon_start_printer >&2 && helvon_wine_template >&2 && world_ready=1
}

# verdict RC: what the run in the log was, as the answer's word on standard output and its exit
# code. Only a failed test counts as caught: a hang or a crash is reported as what it is.
verdict() {
    local rc=$1
    if grep -q '^\[==========\] Running 0 tests' "$log"; then
        echo "no test matches $filter" >&2
        return 2
    fi
    grep -E '^\[  (FAILED|PASSED)  \]|^\[==========\]' "$log" >&2 || true
    if grep -qE '^\[  FAILED  \] [A-Za-z_][^ ]*\.' "$log"; then
        echo caught
        return 0
    fi
    if [ "$rc" = 124 ]; then
        helvon_log "the program was stopped after ${timeout_s} s with no test failed: $log"
        echo HANG
        return 3
    fi
    if grep -q 'wine: Unhandled ' "$log"; then
        helvon_log "the program crashed with no test failed: $log"
        echo CRASH
        return 4
    fi
    if [ "$rc" = 0 ] && grep -q '^\[==========\] .* ran' "$log"; then
        echo MISSED
        return 1
    fi
    if grep -q '^\[ RUN      \]' "$log"; then
        helvon_log "the program ended with exit $rc and no test failed: $log"
        echo CRASH
        return 4
    fi
    tail -20 "$log" >&2
    echo "the program ended before its first test (exit $rc, $log)" >&2
    return 2
}

git apply --check "$patch" || { echo "$patch does not apply to the sources" >&2; exit 2; }
helvon_prepare_tests >&2
log=$BUILD_DIR/break-$(basename "$patch" .patch).log
build_log=$BUILD_DIR/break-$(basename "$patch" .patch).build.log
: >"$build_log"

if ((baseline)); then
    helvon_log "$target ($filter) on the sources as they are"
    build || exit 2
    prepare_world || exit 2
    rc=0
    run_tests || rc=$?
    if [ "$rc" != 0 ]; then
        tail -40 "$log" >&2
        echo "the tests fail without the break (exit $rc, $log)" >&2
        exit 2
    fi
fi

git apply "$patch"
applied=1
helvon_log "$(basename "$patch"): $target ($filter)"
build || { echo "the break does not build" >&2; exit 2; }
prepare_world || exit 2
rc=0
run_tests || rc=$?
restore
# The program is built once more from the sources as they are, so that the build folder holds
# no planted bug for the next run of the tests.
build || helvon_log "the program could not be built again after the break"
code=0
verdict "$rc" || code=$?
exit "$code"
