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
value() { sed -n "s/^$1=//p" <<<"$2"; }
failed=0
# ratio NAME OURS_MS PEER_MS: prints both times and the ratio against its pass mark of 1; fails
# without a time.
ratio() {
    if [ -z "$2" ] || [ -z "$3" ]; then
        echo "$1 MISSED, no time"; failed=1; return
    fi
    python3 -c "r = $2 / $3; print('''$1: %s ms beside %s ms, ratio %.2f %s (goal <= 1.00)''' % ('$2', '$3', r, 'PASS' if r <= 1 else 'MISSED'))"
    python3 -c "import sys; sys.exit($2 > $3)" || failed=1
}
fill_ms=$(value formulas.fill "$ours")
fill_ratio=$(value formulas.fill_ratio "$ours")
if [ -z "$fill_ms" ] || [ -z "$fill_ratio" ]; then
    echo "formulas: fill MISSED, no time"; failed=1
else
    python3 -c "print('formulas: fill of the sheet %s ms, of a twelfth %s ms, median ratio %s %s (goal <= 15)' % ('$fill_ms', '$(value formulas.fill_small "$ours")', '$fill_ratio', 'PASS' if $fill_ratio <= 15 else 'MISSED'))"
    python3 -c "import sys; sys.exit($fill_ratio > 15)" || failed=1
fi
for kind in numbers strings formulas; do
    read_ms=$(value "$kind.read" "$ours")
    write_ms=$(value "$kind.write" "$ours")
    xlrd_ms=$(value "$kind.xlrd" "$theirs")
    lo_ms=$(value "$kind.libreoffice" "$theirs")
    if [ "$(value "$kind.same" "$ours")" != 1 ]; then
        echo "$kind: FAILED, the workbook read back differs"; failed=1
    fi
    if [ -z "$xlrd_ms" ]; then echo "$kind: xlrd failed: $(value "$kind.xlrd.failed" "$theirs")"; fi
    ratio "$kind: read / xlrd, warm" "$read_ms" "$xlrd_ms"
    ratio "$kind: read / xlrd, first read of a process, median" "$(value "$kind.first" "$ours")" "$(value "$kind.xlrd_first" "$theirs")"
    # Slowest beside slowest: a fresh process's first touch of its memory costs what the machine's
    # page faults cost at that moment, on both sides; our slowest beside xlrd's median missed for a
    # reader as fast as xlrd in nearly every run.
    ratio "$kind: read / xlrd, first read of a process, the slowest of $runs" "$(value "$kind.first_slowest" "$ours")" "$(value "$kind.xlrd_first_slowest" "$theirs")"
    if [ -z "$lo_ms" ] || [ -z "$write_ms" ]; then
        echo "$kind: write and read / LibreOffice MISSED, no time: $(value "$kind.libreoffice.failed" "$theirs")"; failed=1
    else
        python3 -c "r = ($write_ms + $read_ms) / $lo_ms; print('$kind: write and read / LibreOffice: %s ms beside %s ms, ratio %.2f %s (goal <= 1.00)' % ($write_ms + $read_ms, '$lo_ms', r, 'PASS' if r <= 1 else 'MISSED'))"
        python3 -c "import sys; sys.exit($write_ms + $read_ms > $lo_ms)" || failed=1
    fi
done
if [ "$(value merged.same "$ours")" != 1 ]; then
    echo "merged: FAILED, the merged ranges read back differ"; failed=1
fi
# Judged, as the far cells are, on the median of the rounds' ratios (each merged read beside the
# plain read of its round): one slow moment of the machine does not decide it.
merged_ratio=$(value merged.ratio "$ours")
if [ -z "$merged_ratio" ]; then
    echo "merged: read MISSED, no time"; failed=1
else
    python3 -c "r = ${merged_ratio} / 3; print('merged: read %s ms beside the numbers read %s ms, median of the rounds\' ratios / 3 = %.2f %s (goal <= 1.00)' % ('$(value merged.read "$ours")', '$(value merged.plain "$ours")', r, 'PASS' if r <= 1 else 'MISSED'))"
    python3 -c "import sys; sys.exit(${merged_ratio} / 3 > 1)" || failed=1
fi
# The workbook paste of a block of two far cells (A1 and IV65535) against the paste of a block of
# two near cells (A1 and B2), taken in turns: pass mark 3 on the median of the rounds' ratios (the
# far block also grows the sheet to its last row and column; work over the block's area would be
# thousands of times the near block's); LibreOffice's paste of the far block beside it.
if [ "$(value farcells.same "$ours")" != 1 ]; then
    echo "farcells: FAILED, the pasted block or its Undo and Redo differ"; failed=1
fi
paste_ms=$(value farcells.paste "$ours")
lo_paste_ms=$(value farcells.libreoffice "$theirs")
if [ -z "$paste_ms" ] || [ -z "$lo_paste_ms" ]; then
    echo "farcells: paste MISSED, no time: $(value farcells.libreoffice.failed "$theirs")"; failed=1
else
    far_ratio=$(value farcells.ratio "$ours")
    python3 -c "print('farcells: paste of two far cells %s ms (Undo %s ms, Redo %s ms; LibreOffice %s ms) beside two near cells %s ms, median ratio %s %s (goal <= 3)' % ('$paste_ms', '$(value farcells.undo "$ours")', '$(value farcells.redo "$ours")', '$lo_paste_ms', '$(value farcells.near "$ours")', '$far_ratio', 'PASS' if ${far_ratio:-99} <= 3 else 'MISSED'))"
    python3 -c "import sys; sys.exit(${far_ratio:-99} > 3)" || failed=1
fi
exit $failed
