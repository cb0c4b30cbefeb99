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
missed=0
# name:peer:limit, the peer being Calc's measurement the ratio is taken against.
for goal in chain:chain:0.5 chain_all:chain_all:0.5 wide:wide:0.25 store:store:0.5 store_cold:store:0.5; do
    name=${goal%%:*}
    peer=${goal#*:}
    peer=${peer%%:*}
    limit=${goal##*:}
    a=$(sed -n "s/^ours\.$name=//p" <<<"$out")
    b=$(sed -n "s/^$peer=//p" <<<"$out")
    r=$(sed -n "s/^ratio\.$name=//p" <<<"$out")
    # A side that gave no time or no ratio is no pass.
    if [ -z "$a" ] || [ -z "$b" ] || [ -z "$r" ]; then
        echo "$name: a side gave no time or no ratio: MISSED ($limit)"
        missed=1
        continue
    fi
    python3 - "$name" "$a" "$peer" "$b" "$r" "$limit" <<'EOF' || missed=1
import sys
name, a, peer, b, r, limit = sys.argv[1:]
ok = float(r) <= float(limit)
print("%s %s ms beside %s %s ms: median of the rounds' ratios %.2f %s (%s)"
      % (name, a, peer, b, float(r), "PASS" if ok else "MISSED", limit))
sys.exit(not ok)
EOF
done
exit $missed
