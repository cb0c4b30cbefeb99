#!/usr/bin/env bash
# Every planted bug in tools/breaks/ still applies to the sources and names its test program: a
# patch the code has moved away from plants nothing, and break-test.sh can then only say that it
# does not apply. Cheap: nothing is built or run.
set -uo pipefail
cd "$(dirname "$0")/.."
failed=0
for patch in tools/breaks/*.patch; do
    if ! grep -q '^Test:[[:space:]]*[[:alnum:]_]' "$patch"; then
        echo "no 'Test:' line: $patch"
        failed=1
    elif ! git apply --check "$patch" 2>/dev/null; then
        echo "does not apply to the sources as they stand: $patch"
        failed=1
    fi
done
((failed)) && echo "make each of these again from the code as it stands (tools/breaks/README)"
exit $failed
