#!/usr/bin/python3
"""Times the other programs on the workbooks that bench/excel wrote (DIR/<kind>.xls): xlrd
reading each with its formatting, warm in this process, and
LibreOffice, started once and kept running, loading each and saving it again as "MS Excel 97" (its
start-up is not timed). Prints "<kind>.xlrd=" and "<kind>.libreoffice=" in
milliseconds, each the median of RUNS runs; and "farcells.libreoffice=", LibreOffice's paste of
the block of two far cells (DIR/farcells.xls), the insertion alone. A program that fails prints "<kind>.<program>.failed="
with the reason instead: the benchmark then fails.

Usage: excel_bench_others.py DIR [RUNS]
       excel_bench_others.py --first PATH
The second form prints the milliseconds of xlrd's first read of PATH in a fresh interpreter, once:
tools/excel-bench.sh runs it beside each first read of ours.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import xlrd

# LibreOffice's bridge is loaded by main(): the first reads of xlrd need none of it.
lo_uno = None
PropertyValue = None

# Numbers last: its cells are coloured. They carry the colours themselves, as the program's value
# table does: coloured rows (a ROW record with the row's own XF) LibreOffice 7.4 applies to every
# column of the row, and its load of 10,000 of them grew past 10 GB in five minutes.
KINDS = ("strings", "formulas", "numbers")
# LibreOffice is stopped when it is still busy after this long, or fails when it needs more address
# space than this; the kinds left then fail.
LIMIT_S = 600
LIMIT_BYTES = 6 << 30


def timed(fn):
    start = time.perf_counter()
    fn()
    return (time.perf_counter() - start) * 1000.0


# The first read of a fresh interpreter, xlrd imported before the clock starts.
FIRST_READ = """import sys, time, xlrd
start = time.perf_counter()
xlrd.open_workbook(sys.argv[1], formatting_info=True)
print((time.perf_counter() - start) * 1000.0)
"""


def first_read(path):
    out = subprocess.run([sys.executable, "-c", FIRST_READ, path], check=True, capture_output=True, text=True)
    return float(out.stdout)


def convert(desktop, path, target):
    """Loads the workbook and stores it as Excel 97; raises when nothing was written."""
    if os.path.exists(target):
        os.remove(target)
    doc = desktop.loadComponentFromURL("file://" + path, "_blank", 0, lo_uno.hidden_args())
    if doc is None:
        raise RuntimeError("LibreOffice loaded nothing of " + path)
    try:
        name = PropertyValue()
        name.Name = "FilterName"
        name.Value = "MS Excel 97"
        doc.storeToURL("file://" + target, (name,))
    finally:
        doc.close(True)
    if not os.path.exists(target):
        raise RuntimeError("LibreOffice made nothing of " + path)


def paste_block(desktop, path):
    """LibreOffice's paste of a workbook block, in milliseconds: the block's workbook is loaded, its
    sheet's used range taken as a transferable and a new sheet opened beforehand, untimed; only the
    insertion at A1 is timed, the work our Paste() does with the block. Raises when the far cell
    did not arrive."""
    block = desktop.loadComponentFromURL("file://" + path, "_blank", 0, lo_uno.hidden_args())
    if block is None:
        raise RuntimeError("LibreOffice loaded nothing of " + path)
    try:
        sheet = block.Sheets.getByIndex(0)
        cursor = sheet.createCursor()
        cursor.gotoEndOfUsedArea(False)
        end = cursor.getRangeAddress()
        block.CurrentController.select(sheet.getCellRangeByPosition(0, 0, end.EndColumn, end.EndRow))
        transfer = block.CurrentController.getTransferable()
        doc, target = lo_uno.new_sheet(desktop)
        try:
            doc.CurrentController.select(target.getCellByPosition(0, 0))
            ms = timed(lambda: doc.CurrentController.insertTransferable(transfer))
            if target.getCellByPosition(end.EndColumn, end.EndRow).getValue() != 2:
                raise RuntimeError("LibreOffice pasted no far cell")
            return ms
        finally:
            doc.close(True)
    finally:
        block.close(True)


def main():
    if sys.argv[1] == "--first":
        print("%.1f" % first_read(sys.argv[2]))
        return
    global lo_uno, PropertyValue
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import lo_uno
    from com.sun.star.beans import PropertyValue
    folder = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    for kind in KINDS:
        path = os.path.join(folder, kind + ".xls")
        try:
            ms = statistics.median(timed(lambda: xlrd.open_workbook(path, formatting_info=True)) for _ in range(runs))
            print("%s.xlrd=%.0f" % (kind, ms))
        except Exception as e:  # noqa: BLE001 - any failure is the peer's failure
            print("%s.xlrd.failed=%s" % (kind, e))
    sys.stdout.flush()
    work = tempfile.mkdtemp(prefix="helvon-excel-bench-")
    try:
        proc, desktop = lo_uno.start_office(LIMIT_BYTES)
    except SystemExit as e:
        for kind in KINDS:
            print("%s.libreoffice.failed=%s" % (kind, e))
        shutil.rmtree(work, ignore_errors=True)
        return
    # A LibreOffice that does not come back (it has taken gigabytes on these files) is stopped:
    # the benchmark fails instead of hanging the machine.
    watchdog = threading.Timer(LIMIT_S, proc.kill)
    watchdog.start()
    try:
        for kind in KINDS:
            path = os.path.join(folder, kind + ".xls")
            target = os.path.join(work, kind + ".xls")
            try:
                convert(desktop, path, target)  # warms the filters once, untimed
                ms = statistics.median(timed(lambda: convert(desktop, path, target)) for _ in range(runs))
                print("%s.libreoffice=%.0f" % (kind, ms))
            except Exception as e:  # noqa: BLE001
                print("%s.libreoffice.failed=%s" % (kind, e))
            sys.stdout.flush()
        # The paste of the block of two far cells that bench/excel wrote.
        path = os.path.join(folder, "farcells.xls")
        try:
            paste_block(desktop, path)  # warms the filters once, untimed
            ms = statistics.median(paste_block(desktop, path) for _ in range(runs))
            print("farcells.libreoffice=%.1f" % ms)
        except Exception as e:  # noqa: BLE001
            print("farcells.libreoffice.failed=%s" % e)
        sys.stdout.flush()
    finally:
        watchdog.cancel()
        lo_uno.stop_office(proc, desktop)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
