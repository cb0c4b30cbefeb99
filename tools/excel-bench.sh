#!/usr/bin/env bash
# Times saving and reading workbooks of 100,000 cells - numbers, strings, formulas in every cell
# (bench/excel under Wine, medians of five) - beside xlrd reading them and a running LibreOffice
# loading and saving them (tools/excel_bench_others.py, medians of five), and prints for each kind
# the ratios with their pass marks: our read / xlrd <= 1, warm and as the first read of a fresh
# process (the median of five first reads beside xlrd's, and the slowest of them beside xlrd's
# slowest of the same rounds); our write and read / LibreOffice <= 1. Also the fill of the formula sheet's 100,000
# cells through SetValueRange with recalculation held against the fill of a twelfth of them, taken
# in turns: pass mark 15 x on the median of five rounds' ratios. And the read of the numbers with
# every row's cells merged in pairs against three times the read of the numbers alone, both into a
# shown window, in turns: pass mark 1 on the median of five rounds' ratios. And the workbook paste
# of a block of two far cells from the clipboard against the paste of a block of two near cells:
# pass mark 3.
# A peer that does not run fails the benchmark. Not a test.
source "$(dirname "$0")/common.sh"

HELVON_PACKAGES+=(libreoffice-calc-nogui python3-xlrd python3-uno)
helvon_install
helvon_build excel_bench
trap helvon_stop_all EXIT
helvon_start_x
helvon_start_wine

dir="$BUILD_DIR/excel-bench"
mkdir -p "$dir"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
runs=${HELVON_BENCH_RUNS:-5}
exe="$BUILD_DIR/win/bench/excel/excel_bench.exe"
ours=$(wine "$exe" "$(winepath -w "$dir")" ${HELVON_BENCH_ROWS:-10000} | tr -d '\r')
# The first read of a process: a fresh one for each run, the median and the slowest of them. Each
# is followed by xlrd's first read of the same file in a fresh interpreter, so that both sides meet
# the machine as it is at that moment: its speed swings by half from one minute to the next, and
# five runs of ours before five of xlrd compared the minutes rather than the readers.
xlrd_firsts=""
for kind in numbers strings formulas; do
    firsts=""
    xfirsts=""
    for ((i = 0; i < runs; i++)); do
        firsts+=$(wine "$exe" "$(winepath -w "$dir")" ${HELVON_BENCH_ROWS:-10000} "$kind" | tr -d '\r' |
            sed -n "s/^$kind.first=//p" || true)$'\n'
        xfirsts+=$(/usr/bin/python3 "$HELVON_ROOT/tools/excel_bench_others.py" --first "$dir/$kind.xls" || true)$'\n'
    done
    ours+=$'\n'$(sort -g <<<"$firsts" | awk -v k="$kind" 'NF { v[++n] = $1 }
        END { if (n == '"$runs"') printf "%s.first=%s\n%s.first_slowest=%s\n", k, v[int((n + 1) / 2)], k, v[n] }')
    xlrd_firsts+=$(sort -g <<<"$xfirsts" | awk -v k="$kind" 'NF { v[++n] = $1 }
        END { if (n == '"$runs"') printf "%s.xlrd_first=%.0f\n%s.xlrd_first_slowest=%.0f\n", k, v[int((n + 1) / 2)], k, v[n] }')$'\n'
done
theirs=$(/usr/bin/python3 "$HELVON_ROOT/tools/excel_bench_others.py" "$dir" "$runs")$'\n'$xlrd_firsts
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "ours (ms):"; echo "$ours"
echo "others (ms):"; echo "$theirs"
# The goals and their pass marks are judged in one table (tools/bench_verdict.py), which ends with 1
# when one was missed, a figure is missing or a read-back differs.
printf '%s\n' "$ours" >"$dir/ours.txt"
printf '%s\n' "$theirs" >"$dir/theirs.txt"
python3 "$HELVON_ROOT/tools/bench_verdict.py" excel "$dir/ours.txt" "$dir/theirs.txt" "$runs"
