#!/usr/bin/env python3
"""The judging step of the benchmark scripts that compare us with a peer on the Linux side: given
the figures the measurements printed ("name=value" lines), it prints one line for each goal with
PASS or MISSED and ends with 1 when a goal was missed, a figure is missing or a check of the
results failed, else 0. Each benchmark's goals are one table below.

    bench_verdict.py excel OURS THEIRS RUNS    (tools/excel-bench.sh)
    bench_verdict.py formula FIGURES           (tools/formula-bench.sh)
    bench_verdict.py sort OURS THEIRS          (tools/sort-bench.sh)

OURS, THEIRS and FIGURES are files of "name=value" lines. tools/bench-verdict-test.py holds the
judgement to its tables.
"""
import math
import statistics
import sys


def rounds_ratio(ours, peers):
    """The median of the rounds' ratios ours / peer, each round's pair measured side by side. A
    round whose peer time is not above 0 measured nothing and counts as a ratio without bound,
    against us: leaving it out, or counting it as 0, could only ever help us."""
    ratios = [m / p if p > 0 else math.inf for m, p in zip(ours, peers)]
    return statistics.median(ratios) if ratios else math.inf


def figures(path):
    """The "name=value" lines of a file as a dictionary of texts."""
    got = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            name, sep, value = line.strip().partition("=")
            if sep and value:
                got[name] = value
    return got


def number(figs, name):
    """A figure as a number; None when it is missing or not a finite number."""
    try:
        value = float(figs.get(name, ""))
    except ValueError:
        return None
    return value if math.isfinite(value) or value == math.inf else None


class Judge:
    """Collects the lines of one benchmark's verdict and whether all of them passed."""

    def __init__(self):
        self.lines = []
        self.failed = False

    def goal(self, label, value, limit, detail=""):
        """A ratio against its pass mark; a value that could not be computed is a miss."""
        if value is None or math.isnan(value):
            self.lines.append("%s: MISSED, no time (goal <= %s)%s" % (label, limit, detail and "; " + detail))
            self.failed = True
            return
        ok = value <= limit
        self.lines.append("%s: %s, ratio %.2f %s (goal <= %s)" % (label, detail, value,
                                                                 "PASS" if ok else "MISSED", limit))
        self.failed |= not ok

    def check(self, label, ok):
        """A check of the results, not of time: a failure fails the benchmark."""
        if not ok:
            self.lines.append("%s: FAILED" % label)
            self.failed = True


def ratio_of(a, b):
    if a is None or b is None:
        return None
    return a / b if b > 0 else math.inf


KINDS = ("numbers", "strings", "formulas")


def judge_excel(ours, theirs, runs):
    j = Judge()
    fill = number(ours, "formulas.fill_ratio")
    j.goal("formulas: fill of the sheet beside a twelfth, median of the rounds' ratios",
           fill if number(ours, "formulas.fill") is not None else None, 15,
           "%s ms beside %s ms" % (ours.get("formulas.fill"), ours.get("formulas.fill_small")))
    for kind in KINDS:
        j.check("%s: the workbook read back differs" % kind, ours.get("%s.same" % kind) == "1")
        # label, ours, the peer's
        for label, mine, peer in (
                ("read / xlrd, warm", "read", "xlrd"),
                ("read / xlrd, first read of a process, median", "first", "xlrd_first"),
                # Slowest beside slowest: a fresh process's first touch of its memory costs what
                # the machine's page faults cost at that moment, on both sides.
                ("read / xlrd, first read of a process, the slowest of %s" % runs, "first_slowest",
                 "xlrd_first_slowest")):
            a, b = number(ours, "%s.%s" % (kind, mine)), number(theirs, "%s.%s" % (kind, peer))
            j.goal("%s: %s" % (kind, label), ratio_of(a, b), 1, "%s ms beside %s ms" % (a, b))
        write, read = number(ours, kind + ".write"), number(ours, kind + ".read")
        lo = number(theirs, kind + ".libreoffice")
        both = write + read if write is not None and read is not None else None
        j.goal("%s: write and read / LibreOffice" % kind, ratio_of(both, lo), 1,
               "%s ms beside %s ms" % (both, lo))
    j.check("merged: the merged ranges read back differ", ours.get("merged.same") == "1")
    merged = number(ours, "merged.ratio")
    j.goal("merged: read beside three times the numbers read, median of the rounds' ratios / 3",
           merged / 3 if merged is not None else None, 1,
           "%s ms beside %s ms" % (ours.get("merged.read"), ours.get("merged.plain")))
    # The paste of two far cells against two near cells, in turns; LibreOffice's paste of the far
    # block must have run beside it.
    j.check("farcells: the pasted block or its Undo and Redo differ", ours.get("farcells.same") == "1")
    far = number(ours, "farcells.ratio")
    ran = number(ours, "farcells.paste") is not None and number(theirs, "farcells.libreoffice") is not None
    j.goal("farcells: paste of two far cells beside two near cells, median ratio", far if ran else None, 3,
           "%s ms (Undo %s ms, Redo %s ms; LibreOffice %s ms) beside %s ms"
           % (ours.get("farcells.paste"), ours.get("farcells.undo"), ours.get("farcells.redo"),
              theirs.get("farcells.libreoffice"), ours.get("farcells.near")))
    return j


# name, the peer's measurement the ratio is taken against, pass mark
FORMULA_GOALS = (("chain", "chain", 0.5), ("chain_all", "chain_all", 0.5), ("wide", "wide", 0.25),
                 ("store", "store", 0.5), ("store_cold", "store", 0.5))


def judge_formula(figs):
    j = Judge()
    for name, peer, limit in FORMULA_GOALS:
        a, b = number(figs, "ours." + name), number(figs, peer)
        r = number(figs, "ratio." + name)
        j.goal("%s, median of the rounds' ratios" % name, r if a is not None and b is not None else None,
               limit, "%s ms beside %s %s ms" % (a, peer, b))
    return j


def judge_sort(ours, theirs):
    j = Judge()
    for name in ("numbers", "words", "both"):
        a, b, p = number(ours, name), number(theirs, name), number(ours, name + "_paint")
        j.goal("%s: sort alone" % name, ratio_of(a, b), 1,
               "%s ms beside %s ms (with the repaint %s ms)" % (a, b, p))
    return j


def main(argv):
    usage = "usage: bench_verdict.py excel OURS THEIRS RUNS | formula FIGURES | sort OURS THEIRS"
    if len(argv) == 4 and argv[0] == "excel":
        j = judge_excel(figures(argv[1]), figures(argv[2]), argv[3])
    elif len(argv) == 2 and argv[0] == "formula":
        j = judge_formula(figures(argv[1]))
    elif len(argv) == 3 and argv[0] == "sort":
        j = judge_sort(figures(argv[1]), figures(argv[2]))
    else:
        print(usage, file=sys.stderr)
        return 2
    for line in j.lines:
        print(line)
    return 1 if j.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
