#!/usr/bin/env bash
# The break script on a made-up repository: whichever way a run ends (the patch does not apply,
# the break does not build, the run is interrupted), it answers with its exit code and leaves the
# working tree as it found it, and the test worlds of the run that started it as they were.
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
mkdir -p "$repo/tools" "$repo/cmake"
cp "$tools/break-test.sh" "$tools/common.sh" "$tools/test-env.sh" "$repo/tools/"
cp "$tools/../cmake/mingw-w64-x86_64.cmake" "$repo/cmake/"
printf 'cmake_minimum_required(VERSION 3.16)\nproject(made_up NONE)\n' >"$repo/CMakeLists.txt"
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
echo "$passed passed, $failures failed"
((failures == 0))
