#!/usr/bin/env bash
# Runs one test program whole (all its tests in one process, not split into shards), then each of
# its tests alone, one process per test, so that a test that passes only after the tests before
# it, or only without them, shows up. The whole run gets a Wine world of its own; the single
# tests share a second one, one after the other.
#
#   bash tools/each-test-alone.sh [--no-build] [--whole|--alone] [--env NAME=VALUE]... PROGRAM [FILTER]
#
# PROGRAM is a test program's CMake target (tests/**/CMakeLists.txt), FILTER a GoogleTest filter
# (all of the program's tests when left out). --no-build runs the program as it was last built;
# --whole and --alone run only that half; --env sets a variable for the program as its ctest run
# does (the German locale of tests/app/CMakeLists.txt). Prints the tests that failed and exits 1
# when one did. The output of every run stays in build/alone-PROGRAM/.
source "$(dirname "$0")/common.sh"

usage() {
    echo "usage: $0 [--no-build] [--whole|--alone] [--env NAME=VALUE]... PROGRAM [FILTER]" >&2
    exit 2
}

build=1 whole=1 alone=1 env=()
while [ $# -gt 0 ]; do
    case "$1" in
    --no-build) build=0 ;;
    --whole) alone=0 ;;
    --alone) whole=0 ;;
    --env)
        [ $# -ge 2 ] || usage
        env+=("$2")
        shift
        ;;
    -*) usage ;;
    *) break ;;
    esac
    shift
done
[ $# -ge 1 ] && [ $# -le 2 ] || usage
target=$1
filter=${2:-*}
# One test alone ends long before the program's own time-out; this only stops a test that hangs.
per_test_timeout=${HELVON_TEST_TIMEOUT:-300}

cd "$HELVON_ROOT"
if ((build)); then
    helvon_build "$target" "ptyflush fullfolder stationsim pendixsim" >&2
fi
exe=$(find "$BUILD_DIR/win/tests" -name '.alone-*' -prune -o -name "$target.exe" -type f -print | head -1)
[ -n "$exe" ] || { echo "no $target.exe in the build" >&2; exit 2; }
# The tests run in the program's build folder, as under ctest: they find their input files there.
work=$(dirname "$exe")

out=$BUILD_DIR/alone-$target
rm -rf "$out"
mkdir -p "$out/alone"
# A copy of the program and the modules beside it: a build of the same program may replace them
# while this runs, and the program writes its files beside itself. The copy's folder stands beside
# the program's, so that paths from the program to the build's other programs still lead there.
bin=$(dirname "$work")/.alone-$target.$$
mkdir "$bin"
cp -p "$work"/*.exe "$work"/*.dll "$bin/" 2>/dev/null || true
exe=$bin/$target.exe

trap 'helvon_stop_own; rm -rf "$bin"' EXIT
trap 'exit 130' INT TERM

helvon_prepare_tests >&2
# After the set-up, which makes the neutral locale the one in force.
((${#env[@]} == 0)) || export "${env[@]}"
helvon_start_printer >&2 || exit 2
helvon_wine_template >&2 || exit 2
export HELVON_HOST_TOOLS="$BUILD_DIR/host" HELVON_TEST_ENVS="$BUILD_DIR/alone-envs.$$"

# The set-up steps that ctest runs before this program (the fixtures it requires), so that the
# files they make are there, as under the full run.
setups=$(cd "$BUILD_DIR/win" && ctest --show-only=json-v1 2>/dev/null | python3 -c '
import json, re, sys
tests = json.load(sys.stdin)["tests"]
props = lambda t: {p["name"]: p["value"] for p in t.get("properties", [])}
mine = [t for t in tests if re.fullmatch(re.escape(sys.argv[1]) + r"(_[0-9]+)?", t["name"])]
need = {f for t in mine for f in props(t).get("FIXTURES_REQUIRED", [])}
print("|".join(t["name"] for t in tests if need & set(props(t).get("FIXTURES_SETUP", []))))
' "$target")
if [ -n "$setups" ]; then
    helvon_log "$target: set-up steps $setups"
    (cd "$BUILD_DIR/win" && ctest -R "^($setups)\$" --output-on-failure >"$out/setup.log" 2>&1) ||
        { echo "a set-up step of $target failed (see $out/setup.log)" >&2; exit 2; }
fi

failed=()

# passed LOG: the run printed a result for every test it ran and none failed.
passed() {
    grep -q '^\[  PASSED  \]' "$1" && ! grep -q '^\[  FAILED  \]' "$1" && ! grep -q 'wine: Unhandled' "$1"
}

if ((whole)); then
    helvon_log "$target ($filter) whole"
    rc=0
    (cd "$work" && timeout 3600 bash "$HELVON_ROOT/tools/wine-run.sh" "$exe" --gtest_color=no \
        --gtest_filter="$filter") >"$out/whole.log" 2>&1 || rc=$?
    if [ "$rc" != 0 ] || ! passed "$out/whole.log"; then
        grep '^\[  FAILED  \] [^ ]*\.[^ ]* (' "$out/whole.log" | sed 's/^\[  FAILED  \] /whole: /' || true
        grep -q '^\[  FAILED  \]' "$out/whole.log" || echo "whole: ended with $rc before its summary"
        failed+=(whole)
    fi
fi

if ((alone)); then
    # The test shims, as tools/wine-run.sh loads them.
    for shim in "$HELVON_HOST_TOOLS/ptyflush.so" "$HELVON_HOST_TOOLS/fullfolder.so"; do
        if [ -f "$shim" ]; then
            export LD_PRELOAD="$shim${LD_PRELOAD:+:$LD_PRELOAD}"
        fi
    done
    helvon_env_start "$target-alone" >&2 || exit 2
    cd "$work"
    # The names as the program lists them: a suite line ("Suite.") and its tests indented below.
    wine "$exe" --gtest_list_tests --gtest_filter="$filter" 2>/dev/null | tr -d '\r' |
        awk '/^[^ ]/ { suite = $1 } /^  [^ ]/ { print suite $1 }' >"$out/tests.txt"
    count=$(wc -l <"$out/tests.txt")
    [ "$count" -gt 0 ] || { echo "no test matches $filter" >&2; exit 2; }
    helvon_log "$target: $count tests, each alone"
    export HELVON_STARTED_MARKER=.started-$$
    while read -r name; do
        log=$out/alone/$(printf '%s' "$name" | tr '/' '_').log
        for attempt in 1 2; do
            rm -f "$HELVON_STARTED_MARKER"
            rc=0
            timeout "$per_test_timeout" wine "$exe" --gtest_color=no --gtest_filter="$name" >"$log" 2>&1 </dev/null ||
                rc=$?
            # Wine now and then ends before the program ran at all: that run is repeated once.
            [ "$rc" = 0 ] || [ -e "$HELVON_STARTED_MARKER" ] || [ "$attempt" = 2 ] || continue
            break
        done
        if [ "$rc" != 0 ] || ! passed "$log"; then
            echo "alone: $name (exit $rc, $log)"
            failed+=("$name")
        fi
    done <"$out/tests.txt"
    rm -f "$HELVON_STARTED_MARKER"
fi

if ((${#failed[@]})); then
    echo "$target: ${#failed[@]} failed (logs in $out)"
    exit 1
fi
echo "$target: all passed"
