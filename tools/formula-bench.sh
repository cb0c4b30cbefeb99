#!/usr/bin/env bash
# Times the formula engine (bench/formula under Wine) and the same sheets in LibreOffice Calc
# (tools/lo_formula_bench.py) in turns, one run of ours before each round of Calc's, and prints for
# each sheet both medians and the median of the rounds' ratios ours / Calc: runs of ours first and
# of Calc after compared the machine's minutes, whose speed swings by half. HELVON_BENCH_RUNS
# rounds (five by default). Goals: at most 0.5 on the chain (after one change, and whole) and on
# storing formula texts, at most 0.25 on the wide sheet; ends with 1 when one is missed or a side did
# not run. Our store is timed into memory the process already holds, as Calc's is, and the first,
# cold store of the process (store_cold) too; both are held to 0.5 of Calc's store. Not a test.
source "$(dirname "$0")/common.sh"

HELVON_PACKAGES+=(libreoffice-calc-nogui python3-uno)
helvon_install
helvon_build formula_bench
trap helvon_stop_all EXIT
helvon_start_wine

# HELVON_BENCH_CELLS sets the size of every sheet (100,000 by default).
cells=${HELVON_BENCH_CELLS:-100000}
runs=${HELVON_BENCH_RUNS:-5}
export HELVON_BENCH_CELLS=$cells HELVON_BENCH_RUNS=$runs
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
ours_cmd=(wine "$BUILD_DIR/win/bench/formula/formula_bench.exe" "$cells")
out=$(/usr/bin/python3 "$HELVON_ROOT/tools/lo_formula_bench.py" --ours "${ours_cmd[@]}") ||
    { echo "a side of the formula benchmark did not run" >&2; exit 1; }
echo "ours and LibreOffice (medians of $runs rounds, ms), and the medians of the rounds' ratios:"; echo "$out"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# The goals and their pass marks are judged in one table (tools/bench_verdict.py), which ends with 1
# when one was missed or a side gave no time or no ratio.
figures=$(mktemp)
printf '%s\n' "$out" >"$figures"
rc=0
python3 "$HELVON_ROOT/tools/bench_verdict.py" formula "$figures" || rc=$?
rm -f "$figures"
exit $rc
