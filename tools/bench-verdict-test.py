#!/usr/bin/env python3
"""The benchmark scripts' judging step on made-up figures: a round of figures that meets every goal
passes with exit code 0; each goal missed alone, each figure missing alone and each failed check
fails with exit code 1 and says so on the goal's own line, the other goals still passing."""
import os
import subprocess
import sys
import tempfile
import types

TOOLS = os.path.dirname(os.path.abspath(__file__))
VERDICT = os.path.join(TOOLS, "bench_verdict.py")
sys.path.insert(0, TOOLS)
# The Calc side is imported for its figures alone: no office is started.
sys.modules.setdefault("lo_uno", types.ModuleType("lo_uno"))
import lo_formula_bench  # noqa: E402

# Figures that meet every goal, as the measurements print them (ms, ratios).
EXCEL_OURS = {
    "formulas.fill": "900", "formulas.fill_small": "80", "formulas.fill_ratio": "11.5",
    "merged.same": "1", "merged.read": "120", "merged.plain": "70", "merged.ratio": "1.7",
    "farcells.same": "1", "farcells.paste": "2.0", "farcells.undo": "1.0", "farcells.redo": "1.0",
    "farcells.near": "1.1", "farcells.ratio": "1.8",
}
EXCEL_THEIRS = {"farcells.libreoffice": "300"}
for kind in ("numbers", "strings", "formulas"):
    EXCEL_OURS.update({kind + ".same": "1", kind + ".read": "40", kind + ".write": "60",
                       kind + ".first": "80", kind + ".first_slowest": "90"})
    EXCEL_THEIRS.update({kind + ".xlrd": "100", kind + ".libreoffice": "400",
                         kind + ".xlrd_first": "120", kind + ".xlrd_first_slowest": "140"})

SORT_OURS = {"numbers": "50", "numbers_paint": "60", "words": "80", "words_paint": "90",
             "both": "100", "both_paint": "110"}
SORT_THEIRS = {"numbers": "100", "words": "200", "both": "300"}


def formula_figures(store_peer=(300.0, 310.0, 290.0, 305.0, 295.0)):
    """The Calc script's own lines for five rounds of ours beside Calc's; store_peer are Calc's
    store rounds."""
    times = {"chain": [100.0] * 5, "chain_all": [120.0] * 5, "wide": [60.0] * 5, "store": list(store_peer)}
    ours = {"chain": [10.0] * 5, "chain_all": [12.0] * 5, "wide": [9.0] * 5, "store": [60.0] * 5,
            "store_cold": [90.0] * 5}
    return dict(line.split("=", 1) for line in lo_formula_bench.figure_lines(times, ours))


def changed(figs, **changes):
    """figs with the given names set (None: left out); a name's dots are written as __."""
    out = dict(figs)
    for name, value in changes.items():
        name = name.replace("__", ".")
        if value is None:
            out.pop(name, None)
        else:
            out[name] = value
    return out


def run(kind, *figure_sets, extra=()):
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for i, figs in enumerate(figure_sets):
            paths.append(os.path.join(folder, "%d.txt" % i))
            with open(paths[-1], "w") as f:
                f.write("".join("%s=%s\n" % item for item in figs.items()))
        done = subprocess.run([sys.executable, VERDICT, kind, *paths, *extra], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


# label, benchmark, its figure sets, extra arguments, exit code, the start of each line that must
# say MISSED or FAILED (None: every line passes)
E, T = EXCEL_OURS, EXCEL_THEIRS
CASES = [
    ("excel: every goal met", "excel", (E, T), ("5",), 0, None),
    ("excel: fill over 15", "excel", (changed(E, formulas__fill_ratio="15.5"), T), ("5",), 1, "formulas: fill"),
    ("excel: fill without its time", "excel", (changed(E, formulas__fill=None), T), ("5",), 1, "formulas: fill"),
    ("excel: warm read slower than xlrd", "excel", (changed(E, strings__read="101"), T), ("5",), 1,
     "strings: read / xlrd, warm"),
    ("excel: xlrd gave no time", "excel", (E, changed(T, numbers__xlrd=None)), ("5",), 1,
     "numbers: read / xlrd, warm"),
    ("excel: first read's median slower", "excel", (changed(E, formulas__first="121"), T), ("5",), 1,
     "formulas: read / xlrd, first read of a process, median"),
    ("excel: slowest first read slower", "excel", (changed(E, numbers__first_slowest="141"), T), ("5",), 1,
     "numbers: read / xlrd, first read of a process, the slowest of 5"),
    ("excel: write and read slower than LibreOffice", "excel", (changed(E, numbers__write="361"), T), ("5",), 1,
     "numbers: write and read / LibreOffice"),
    ("excel: LibreOffice did not run", "excel", (E, changed(T, formulas__libreoffice=None)), ("5",), 1,
     "formulas: write and read / LibreOffice"),
    ("excel: a workbook read back differs", "excel", (changed(E, strings__same="0"), T), ("5",), 1,
     "strings: the workbook read back differs"),
    ("excel: merged over three times", "excel", (changed(E, merged__ratio="3.1"), T), ("5",), 1, "merged: read"),
    ("excel: merged ranges differ", "excel", (changed(E, merged__same="0"), T), ("5",), 1, "merged: the merged"),
    ("excel: far cells over three times", "excel", (changed(E, farcells__ratio="3.2"), T), ("5",), 1,
     "farcells: paste"),
    ("excel: LibreOffice's paste did not run", "excel", (E, changed(T, farcells__libreoffice=None)), ("5",), 1,
     "farcells: paste"),
    ("excel: a pasted block differs", "excel", (changed(E, farcells__same="0"), T), ("5",), 1,
     "farcells: the pasted block"),
    ("formula: every goal met", "formula", (formula_figures(),), (), 0, None),
    ("formula: chain over half", "formula", (changed(formula_figures(), ratio__chain="0.51"),), (), 1, "chain,"),
    ("formula: wide over a quarter", "formula", (changed(formula_figures(), ratio__wide="0.26"),), (), 1, "wide,"),
    ("formula: our store gave no time", "formula", (changed(formula_figures(), ours__store=None),), (), 1,
     "store,"),
    ("formula: no ratio for the cold store", "formula", (changed(formula_figures(), ratio__store_cold=None),), (),
     1, "store_cold,"),
    # Calc's store is the difference of two loads: rounds where it is not above 0 measured nothing and
    # count against us, so three of five of them miss although our store is fast.
    ("formula: Calc's store not above 0 in three rounds", "formula",
     (formula_figures(store_peer=(0.0, -5.0, -53.0, 400.0, 290.0)),), (), 1, ("store,", "store_cold,")),
    ("formula: Calc's store not above 0 in two rounds", "formula",
     (formula_figures(store_peer=(0.0, -5.0, 401.0, 400.0, 290.0)),), (), 0, None),
    ("sort: every goal met", "sort", (SORT_OURS, SORT_THEIRS), (), 0, None),
    ("sort: words slower", "sort", (changed(SORT_OURS, words="201"), SORT_THEIRS), (), 1, "words:"),
    ("sort: LibreOffice gave no time", "sort", (SORT_OURS, changed(SORT_THEIRS, both=None)), (), 1, "both:"),
]


def main():
    failures = 0
    for label, kind, figure_sets, extra, code, missed in CASES:
        rc, lines = run(kind, *figure_sets, extra=extra)
        bad = [line for line in lines if "MISSED" in line or "FAILED" in line]
        problems = []
        if rc != code:
            problems.append("exit code %d, not %d" % (rc, code))
        if not any("PASS" in line for line in lines):
            problems.append("no line passes")
        if missed is None and bad:
            problems.append("lines not passing: %s" % bad)
        if missed is not None:
            prefixes = (missed,) if isinstance(missed, str) else missed
            unexpected = [line for line in bad if not line.startswith(prefixes)]
            absent = [p for p in prefixes if not any(line.startswith(p) for line in bad)]
            if unexpected or absent:
                problems.append("misses expected on %s alone: %s" % (list(prefixes), bad))
        if problems:
            failures += 1
            print("FAIL %s: %s\n  %s" % (label, "; ".join(problems), "\n  ".join(lines)))
    # The judgement's arguments are checked, not guessed.
    rc, _ = run("excel", EXCEL_OURS, EXCEL_THEIRS)
    if rc != 2:
        failures += 1
        print("FAIL excel without its number of rounds: exit code %d, not 2" % rc)
    print("benchmark verdicts: %d of %d cases judged right" % (len(CASES) + 1 - failures, len(CASES) + 1))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
