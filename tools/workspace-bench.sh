#!/usr/bin/env bash
# Runs the layout-save benchmark under Xvfb and Wine (bench/WorkspaceBench.cpp): a workspace with
# 700, 1,400 and 2,800 parts beside its frames saved to a layout file, written beside it, read back,
# compared and moved over it, each save beside a peer doing the same file work with plain Win32 in
# the same round. Pass marks on the median of the rounds' ratios: 700 parts in at most 1.25 x the
# peer, 2,800 in at most 6 times the 700.
# Prints the load average before and after; ends with 1 when a mark was missed. Not a test.
source "$(dirname "$0")/common.sh"

helvon_install
helvon_build "workspace_bench"
trap helvon_stop_all EXIT
helvon_start_x
helvon_start_wine

echo "== workspace_bench, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
missed=0
wine "$BUILD_DIR/win/bench/workspace_bench.exe" | tr -d '\r' || missed=1
echo "== load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $missed
