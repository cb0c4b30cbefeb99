#!/usr/bin/env bash
# The break script on a made-up repository: whichever way a run ends (the patch does not apply,
# the break does not build, the run is interrupted, the made-up program fails a test, crashes,
# hangs or passes), it answers with its word and exit code and leaves the working tree as it found
# it, and the test worlds of the run that started it as they were. And the check of the patches
# on the same tree: a patch naming no test program fails it.
# Cheap: nothing is compiled and no Wine world is made.
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
repo=$tmp/repo
export BUILD_DIR=$tmp/build
# Nothing of the test run that started this check (prefix template, printer); in place of its
# worlds, a decoy that the script must leave alone however it ends.
unset HELVON_WINE_TEMPLATE HELVON_HOST_TOOLS HELVON_PDF_DIR CUPS_SERVER WINEPREFIX
export HELVON_TEST_ENVS=$tmp/outer-envs
mkdir -p "$HELVON_TEST_ENVS/world"
touch "$HELVON_TEST_ENVS/world/marker"
mkdir -p "$repo/tools/breaks" "$repo/cmake" "$repo/tests"
cp "$tools/break-test.sh" "$tools/break-patches-test.sh" "$tools/common.sh" "$tools/test-env.sh" "$repo/tools/"
cp "$tools/../cmake/mingw-w64-x86_64.cmake" "$repo/cmake/"
# The made-up test program is a text file that the build copies from behaviour.txt; the made-up
# tools/wine-run.sh does what its first line says, as a test program would under Wine.
cat >"$repo/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(made_up NONE)
configure_file(behaviour.txt tests/made_up_test.exe COPYONLY)
add_custom_target(made_up_test)
EOF
printf 'pass\n# what the made-up program does\n' >"$repo/behaviour.txt"
printf 'helvon_test(made_up_test TIMEOUT 10)\n' >"$repo/tests/CMakeLists.txt"
printf 'cmake_minimum_required(VERSION 3.16)\nproject(made_up_tools NONE)\n' >"$repo/tools/CMakeLists.txt"
printf 'add_custom_target(%s)\n' ptyflush fullfolder stationsim pendixsim >>"$repo/tools/CMakeLists.txt"
cat >"$repo/tools/wine-run.sh" <<'EOF'
#!/usr/bin/env bash
run() { printf '[==========] Running 1 test from 1 test suite.\n[ RUN      ] MadeUp.Test\n'; }
ran() { printf '[==========] 1 test from 1 test suite ran. (0 ms total)\n'; }
case "$(head -1 "$1")" in
pass*) run; printf '[       OK ] MadeUp.Test (0 ms)\n'; ran; printf '[  PASSED  ] 1 test.\n' ;;
fail) run; printf '[  FAILED  ] MadeUp.Test (0 ms)\n'; ran; exit 1 ;;
crash) run; echo 'wine: Unhandled page fault on read access to 0000000000000000'; exit 5 ;;
hang) run; exec sleep 600 ;;
esac
EOF
# No printer and no Wine prefix: the made-up program needs neither.
printf 'helvon_start_printer() { :; }\nhelvon_wine_template() { :; }\n' >>"$repo/tools/common.sh"
export HELVON_BREAK_TIMEOUT=3
git -C "$repo" init -q
git -C "$repo" add -A
git -C "$repo" -c user.name=check -c user.email=check@localhost commit -q -m "made-up tree"

# patch NAME FIRST-LINE: a break that puts FIRST-LINE before the made-up project's CMakeLists.txt.
patch() {
    cat >"$tmp/$1.patch" <<EOF
Test: made_up_test
Filter: *

--- a/CMakeLists.txt
+++ b/CMakeLists.txt
@@ -1,2 +1,3 @@
+$2
 cmake_minimum_required(VERSION 3.16)
 project(made_up NONE)
EOF
}
patch does-not-build 'message(FATAL_ERROR "planted")'
patch interrupted 'execute_process(COMMAND sleep 3)'
# behave NAME WORD: a break after which the made-up program does what WORD says.
behave() {
    cat >"$tmp/$1.patch" <<EOF
Test: made_up_test

--- a/behaviour.txt
+++ b/behaviour.txt
@@ -1,2 +1,2 @@
-pass
+$2
 # what the made-up program does
EOF
}
behave fails fail
behave crashes crash
behave hangs hang
behave passes 'pass, as before'
cat >"$tmp/does-not-apply.patch" <<'EOF'
Test: made_up_test

--- a/CMakeLists.txt
+++ b/CMakeLists.txt
@@ -1,1 +1,1 @@
-no such line
+another line
EOF

passed=0 failures=0
# check NAME EXPECTED-EXIT EXPECTED-TEXT [interrupt]: runs the script on the patch and checks its
# exit code, its words and a clean tree afterwards.
check() {
    local name=$1 want=$2 text=$3 rc=0 pid
    if [ "${4:-}" = interrupt ]; then
        bash "$repo/tools/break-test.sh" "$tmp/$name.patch" >"$tmp/$name.out" 2>&1 &
        pid=$!
        # Interrupted once the break is in the sources, while its build runs.
        for _ in $(seq 200); do
            grep -q sleep "$repo/CMakeLists.txt" && break
            sleep 0.05
        done
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" || rc=$?
    else
        bash "$repo/tools/break-test.sh" "$tmp/$name.patch" >"$tmp/$name.out" 2>&1 || rc=$?
    fi
    local dirty
    dirty=$(git -C "$repo" status --porcelain)
    local outer=kept
    [ -e "$HELVON_TEST_ENVS/world/marker" ] || outer=removed
    local said=yes
    [ -z "$text" ] || grep -q "$text" "$tmp/$name.out" || said=no
    if [ "$rc" != "$want" ] || [ $said != yes ] || [ -n "$dirty" ] || [ $outer != kept ]; then
        echo "FAILED $name: exit $rc (want $want), '$text' said: $said," \
            "tree: ${dirty:-clean}, the outer run's worlds: $outer" >&2
        tail -5 "$tmp/$name.out" >&2
        failures=$((failures + 1))
        # The next case starts from the tree as committed.
        git -C "$repo" checkout -q -- .
    else
        echo "ok $name"
        passed=$((passed + 1))
    fi
}

check does-not-apply 2 "does not apply"
check does-not-build 2 "the break does not build"
check interrupted 130 "" interrupt
# The answer on a run that reached the program: only a failed test is a catch.
check fails 0 "^caught$"
check crashes 4 "^CRASH$"
check hangs 3 "^HANG$"
check passes 1 "^MISSED$"

# The check of the patches: one naming no test program fails, whatever else is right with it.
breaks_check() {
    local name=$1 want=$2 text=$3 rc=0
    rm -f "$repo"/tools/breaks/*.patch
    cp "$tmp/$name.patch" "$repo/tools/breaks/"
    bash "$repo/tools/break-patches-test.sh" >"$tmp/$name.out" 2>&1 || rc=$?
    rm -f "$repo"/tools/breaks/*.patch
    if [ "$rc" != "$want" ] || { [ -n "$text" ] && ! grep -q "$text" "$tmp/$name.out"; }; then
        echo "FAILED patches $name: exit $rc (want $want): $(cat "$tmp/$name.out")" >&2
        failures=$((failures + 1))
    else
        echo "ok patches $name"
        passed=$((passed + 1))
    fi
}
sed 's/^Test: made_up_test/Test: no_such_test/' "$tmp/fails.patch" >"$tmp/names-no-program.patch"
breaks_check names-no-program 1 "names no test program"
breaks_check fails 0 ""
echo "$passed passed, $failures failed"
((failures == 0))
