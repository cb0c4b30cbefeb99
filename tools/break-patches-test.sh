#!/usr/bin/env bash
# Every planted bug in tools/breaks/ still applies to the sources and names a test program that
# exists: a patch the code has moved away from plants nothing, and one naming no program can only
# fail to build. Cheap: nothing is built or run.
set -uo pipefail
cd "$(dirname "$0")/.."
failed=0
# The test programs there are: the target each helvon_test makes (helvon_test_run only runs one).
programs=$(sed -n 's/^[[:space:]]*helvon_test([[:space:]]*\([[:alnum:]_]*\).*/\1/p' $(find tests -name CMakeLists.txt) | sort -u)
for patch in tools/breaks/*.patch; do
    target=$(sed -n 's/^Test:[[:space:]]*//p' "$patch" | head -1)
    if [ -z "$target" ]; then
        echo "no 'Test:' line: $patch"
        failed=1
    elif ! grep -qx "$target" <<<"$programs"; then
        echo "'Test: $target' names no test program of tests/: $patch"
        failed=1
    elif ! git apply --check "$patch" 2>/dev/null; then
        echo "does not apply to the sources as they stand: $patch"
        failed=1
    fi
done
((failed)) && echo "make each of these again from the code as it stands (tools/breaks/README)"
exit $failed
