#!/usr/bin/env bash
# Times the formula engine (bench/formula under Wine) and the same sheets in LibreOffice Calc
# (tools/lo_formula_bench.py), and prints the ratios ours / LibreOffice, each side the median of
# HELVON_BENCH_RUNS runs (five by default), since one run against one run swings widely under
# load. Goals: at most 0.5 on the chain (after one change, and whole) and on storing formula texts,
# at most 0.25 on the wide sheet; ends with 1 when one is missed or a side did not run. Our store is
# timed into memory the process already holds, as Calc's is, and the first, cold store of the
# process (store_cold) too; both are held to 0.5 of Calc's store. Not a test.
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
ours_runs=""
for ((i = 0; i < runs; i++)); do
    out=$(wine "$BUILD_DIR/win/bench/formula/formula_bench.exe" "$cells" | tr -d '\r') ||
        { echo "our formula benchmark did not run" >&2; exit 1; }
    ours_runs+=$out$'\n'
done
ours=$(for name in chain chain_all wide store store_cold; do
    sed -n "s/^$name=//p" <<<"$ours_runs" | sort -g |
        awk -v n="$name" '{ v[NR] = $1 } END { if (NR == 0) exit; m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%s=%.1f\n", n, m }'
done)
theirs=$(/usr/bin/python3 "$HELVON_ROOT/tools/lo_formula_bench.py") ||
    { echo "LibreOffice's formula benchmark did not run" >&2; exit 1; }
echo "ours (median ms of $runs runs):"; echo "$ours"
echo "LibreOffice (median ms of $runs runs):"; echo "$theirs"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
missed=0
# name:peer:limit, the peer being Calc's measurement the ratio is taken against.
for goal in chain:chain:0.5 chain_all:chain_all:0.5 wide:wide:0.25 store:store:0.5 store_cold:store:0.5; do
    name=${goal%%:*}
    peer=${goal#*:}
    peer=${peer%%:*}
    limit=${goal##*:}
    a=$(sed -n "s/^$name=//p" <<<"$ours")
    b=$(sed -n "s/^$peer=//p" <<<"$theirs")
    if [ -z "$a" ] || [ -z "$b" ]; then
        echo "$name: a side gave no time" >&2
        missed=1
        continue
    fi
    # A Calc time not above 0 (its store is the difference of two loads) gives no ratio, not a pass.
    python3 -c "import sys; ok = $b > 0; r = $a / $b if ok else float('nan'); print('$name %s ms beside %s %s ms: ratio %.2f %s ($limit)' % ('$a', '$peer', '$b', r, 'PASS' if ok and r <= $limit else 'MISSED')); sys.exit(not (ok and r <= $limit))" || missed=1
done
exit $missed
