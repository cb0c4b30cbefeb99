#!/usr/bin/env bash
# Runs the list and tree benchmark under Xvfb and Wine (bench/TreeListBench.cpp): our list and
# tree beside the system's list view and tree view at 100,000 rows, five rounds each, one part
# after the other in a process of its own (lists, trees, scrolling, sorted insertion), so that
# one part's memory does not weigh on the next. Pass marks: an operation passes when ours takes no
# longer than the system's: the median of the five rounds' ratios ours / system's, the two sides
# taking turns within a round for the single operations and the scrolling; a row of the list view
# costs at most 1,024 bytes; a side that did not run fails. Each part prints
# its medians, the ratio and "ok" or why it failed; the load average goes before and after each.
# Ends with 1 when an operation missed its goal or a side did not run. Not a test.
#   bash tools/treelist-bench.sh [part...]     parts: lists trees scroll sort (default: all)
source "$(dirname "$0")/common.sh"

helvon_install
helvon_build "treelist_bench"
trap helvon_stop_all EXIT
helvon_start_x
helvon_start_wine

missed=0
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(lists trees scroll sort)
for part in "${parts[@]}"; do
    case $part in
    lists | trees | scroll | sort) ;;
    *) echo "unknown part '$part' (lists, trees, scroll or sort)" >&2; exit 2 ;;
    esac
done
for part in "${parts[@]}"; do
    echo "== treelist_bench $part, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
    wine "$BUILD_DIR/win/bench/treelist_bench.exe" "$part" | tr -d '\r' || missed=1
    echo "== load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
done
exit $missed
