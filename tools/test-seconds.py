#!/usr/bin/env python3
"""Makes tests/support/TestSeconds.inc, by which the test programs' parts deal out their tests,
from the logs of a whole run (build/win/Testing/Temporary/LastTest.log): the tests of a second or
more with their seconds, and the average of the rest. A test missing from the table counts as
that average, so a table some runs old still deals well.

    python3 tools/test-seconds.py build/win/Testing/Temporary/LastTest.log [...] > tests/support/TestSeconds.inc
"""
import re
import sys

LONG_MS = 1000


def main(paths):
    took = {}
    for path in paths:
        with open(path, errors="replace") as log:
            for line in log:
                # A test that failed in the run weighs what it took all the same.
                m = re.match(r"\[ +(?:OK|FAILED) +\] (\S+) \((\d+) ms\)", line)
                if m:
                    took[m.group(1)] = max(took.get(m.group(1), 0), int(m.group(2)))
    if not took:
        sys.exit("no test times in " + " ".join(paths))
    short = [ms for ms in took.values() if ms < LONG_MS]
    average = sum(short) / len(short) / 1000 if short else 0.1
    print("// Made by tools/test-seconds.py: the tests of a second or more in a whole run, with their whole")
    print("// seconds; the others took %.2f s on average." % average)
    print("const double kShortSeconds = %.2f;" % average)
    print("const Seconds kSeconds[] = {")
    for name in sorted(n for n, ms in took.items() if ms >= LONG_MS):
        print('    {"%s", %d},' % (name, round(took[name] / 1000)))
    print("};")


if __name__ == "__main__":
    main(sys.argv[1:])
