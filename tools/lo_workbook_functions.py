#!/usr/bin/python3
"""Writes the workbook of worksheet functions that LibreOffice Calc saves as "MS Excel 97":
tests/grid/excel/fixtures/functions-libreoffice.xls, read by grid_excel_test.

Every function that the Excel function numbers map to an engine function is called at least
once, as Calc writes it. Each row holds a label (A), the formula (B) and Calc's value of it as a
constant (C): a number, a text, or the error's text. A label starting with "kept:" marks a
formula that the reader keeps as its value (a form the engine cannot compute as Calc does); a
formula starting with "{" is an array formula of one cell. A label starting with "pasted back:" marks a
formula whose text the test copies and pastes back. The data the formulas read stand in
columns H to L.

Run once by hand (needs libreoffice-calc-nogui and python3-xlrd); the workbook is committed,
the tests never start Calc for it.

Usage: /usr/bin/python3 tools/lo_workbook_functions.py
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

import xlrd

# Columns of data, rows from 1.
DATA = {
    "H": [1, 2, 3, 4, 5],
    "I": [10, 20, 30, 40, 50],
    "J": [2.5, -1, 7, 0.5, 3],
    "K": ["apfel", "Birne", "kirsche", "  viel   Platz  ", "x"],
    "L": [-1000, 300, 420, 250, 180],
}
# A table across: keys in row 7, texts in row 8.
ACROSS = {7: [1, 2, 3, 4, 5], 8: ["a", "b", "c", "d", "e"]}
# The sheet's last rows (65535 and 65536, columns H to L) and its last column IV (rows 1 to 3 and
# 65536).
LAST_ROWS = {65535: [1, None, None, None, None], 65536: [7, 8, "t", 9, None]}
LAST_COLUMN = {1: 3, 2: 5, 3: "x", 65536: 11}
LAST_ROW = 65536
# Columns between L and IV.
GAP = 255 - 12

CASES = [
    ("COUNT", "COUNT(H1:K5)"),
    ("kept: COUNT of values", "COUNT(1;2;H1)"),
    ("COUNT", "COUNT(H1;K1;J1:J2)"),
    ("COUNTA", "COUNTA(H1:K5)"),
    ("ISERROR", "ISERROR(1/0)"),
    ("ISERROR", "ISERROR(H1)"),
    ("ISERROR", "ISERROR(NA())"),
    ("ISERROR", "ISERROR(1+NA())"),
    ("ISERROR", "ISERROR(K1)"),
    ("ISERROR", "ISERROR(H6)"),
    ("SUM", "SUM(H1:I5)"),
    ("SUM", "SUM(1;2;3)"),
    ("AVERAGE", "AVERAGE(J1:J5)"),
    ("MIN", "MIN(J1:J5)"),
    ("MAX", "MAX(J1:J5;8)"),
    ("ROW", "ROW(H3)"),
    ("ROW", "ROW()"),
    ("COLUMN", "COLUMN(B1)"),
    ("COLUMN", "COLUMN(K1)"),
    ("COLUMN", "COLUMN()"),
    ("COLUMN", "COLUMN(I1:J2)+10"),
    ("NA", "NA()"),
    ("STDEV", "STDEV(J1:J5)"),
    ("SIN", "SIN(0.5)"),
    ("COS", "COS(0.5)"),
    ("TAN", "TAN(0.5)"),
    ("ATAN", "ATAN(2)"),
    ("PI", "PI()"),
    ("SQRT", "SQRT(2)"),
    ("EXP", "EXP(1.5)"),
    ("LN", "LN(10)"),
    ("LOG10", "LOG10(1000)"),
    ("ABS", "ABS(-3.5)"),
    ("INT", "INT(-2.5)"),
    ("INT", "INT(2.5)"),
    ("ROUND", "ROUND(2.345;2)"),
    ("ROUND", "ROUND(-2.5;0)"),
    ("INDEX", "INDEX(H1:I5;3;2)"),
    ("INDEX", "INDEX(H1:H5;4)"),
    ("REPT", "REPT(\"ab\";3)"),
    ("MID", "MID(\"abcdef\";2;3)"),
    ("LEN", "LEN(\"abc\")"),
    ("VALUE", "VALUE(\"12.5\")"),
    ("kept: TRUE, a constant in the file", "TRUE()"),
    ("kept: FALSE, a constant in the file", "FALSE()"),
    ("AND", "AND(1;0)"),
    ("OR", "OR(0;1)"),
    ("NOT", "NOT(0)"),
    ("MOD", "MOD(-7;3)"),
    ("MOD", "MOD(7;-3)"),
    ("VAR", "VAR(J1:J5)"),
    ("MIRR", "MIRR(L1:L5;0.1;0.12)"),
    ("RAND", "RAND()<1"),
    # MATCH finding something: the engine's value is the saved one, so the engine computes it.
    ("MATCH", "MATCH(3;H1:H5)"),
    ("MATCH", "MATCH(3.5;H1:H5)"),
    ("MATCH", "MATCH(35;I1:I5;1)"),
    ("MATCH", "MATCH(30;I1:I5;0)"),
    ("MATCH", "MATCH(\"kirsche\";K1:K5;0)"),
    ("DATE", "DATE(2024;2;29)"),
    ("TIME", "TIME(12;30;0)"),
    ("DAY", "DAY(45351)"),
    ("MONTH", "MONTH(45351)"),
    ("YEAR", "YEAR(45351)"),
    ("YEAR", "YEAR(I5*1000)+1"),
    ("HOUR", "HOUR(0.75)"),
    ("MINUTE", "MINUTE(0.5208334)"),
    ("SECOND", "SECOND(TIME(1;2;3))"),
    ("NOW", "INT(NOW())=TODAY()"),
    ("ROWS", "ROWS(H1:I5)"),
    ("COLUMNS", "COLUMNS(H1:I5)"),
    ("TRANSPOSE", "TRANSPOSE(H3)"),
    ("ATAN2", "ATAN2(1;2)"),
    ("ASIN", "ASIN(0.5)"),
    ("ACOS", "ACOS(0.5)"),
    ("CHOOSE", "CHOOSE(2;H1;H2;H3)"),
    ("CHOOSE", "CHOOSE(H3;\"a\";\"b\";\"c\")"),
    ("CHOOSE", "CHOOSE(H1+1;I1;I2)"),
    ("HLOOKUP", "HLOOKUP(3;H7:L8;2)"),
    ("HLOOKUP", "HLOOKUP(3.5;H7:L8;2)"),
    ("HLOOKUP", "HLOOKUP(2;H7:L8;1)"),
    ("HLOOKUP", "HLOOKUP(4;H7:L8;2;1)"),
    ("kept: HLOOKUP exact", "HLOOKUP(9;H7:L8;2;0)"),
    ("VLOOKUP", "VLOOKUP(4;H1:I5;2)"),
    ("VLOOKUP", "VLOOKUP(4.5;H1:I5;2)"),
    ("VLOOKUP", "VLOOKUP(2;H1:I5;1)"),
    ("VLOOKUP", "VLOOKUP(4;H1:I5;2;TRUE())"),
    ("VLOOKUP", "VLOOKUP(H2;H1:I5;H2)"),
    ("kept: VLOOKUP exact", "VLOOKUP(99;H1:I5;2;0)"),
    ("kept: VLOOKUP exact", "VLOOKUP(3;H1:I5;2;FALSE())"),
    ("LOG", "LOG(100)"),
    ("LOG", "LOG(1000;10)"),
    ("kept: LOG base", "LOG(8;2)"),
    ("CHAR", "CHAR(65)"),
    ("LOWER", "LOWER(\"AbC\")"),
    ("UPPER", "UPPER(\"AbC\")"),
    ("PROPER", "PROPER(\"hello wORLD\")"),
    ("EXACT", "EXACT(\"a\";\"A\")"),
    ("TRIM", "TRIM(K4)"),
    ("REPLACE", "REPLACE(\"abcdef\";2;3;\"X\")"),
    ("REPLACE", "REPLACE(K1;1;1;\"A\")"),
    ("REPLACE", "REPLACE(\"abc\";H3+1;0;\"d\")"),
    ("CODE", "CODE(\"A\")"),
    ("CELL", "CELL(\"row\";H3)"),
    ("CELL", "CELL(\"contents\";H2)"),
    ("CELL", "CELL(\"type\";K1)"),
    ("kept: CELL column", "CELL(\"col\";J1)"),
    ("kept: CELL address", "CELL(\"address\";H1)"),
    ("ISERR", "ISERR(1/0)"),
    ("ISERR", "ISERR(NA())"),
    ("ISTEXT", "ISTEXT(K1)"),
    ("ISNUMBER", "ISNUMBER(H1)"),
    ("ISNUMBER", "ISNUMBER(K1)"),
    ("DATEVALUE", "DATEVALUE(\"2024-02-29\")"),
    ("TIMEVALUE", "TIMEVALUE(\"12:30\")"),
    ("SLN", "SLN(1000;100;9)"),
    ("SYD", "SYD(1000;100;5;2)"),
    ("CLEAN", "CLEAN(\"a\"&CHAR(7)&\"b\")"),
    ("MMULT", "MMULT(H1:I1;J1:J2)"),
    ("IPMT", "IPMT(0.01;3;24;1000)"),
    ("IPMT", "IPMT(0.01;3;24;1000;0;1)"),
    ("IPMT", "-IPMT(0.01;3;24;1000;100)"),
    ("PRODUCT", "PRODUCT(H1:H5)"),
    ("FACT", "FACT(5)"),
    ("STDEVP", "STDEVP(J1:J5)"),
    ("VARP", "VARP(J1:J5)"),
    ("TRUNC", "TRUNC(-2.7)"),
    ("TRUNC", "TRUNC(2.7;0)"),
    ("kept: TRUNC digits", "TRUNC(2.789;2)"),
    ("RANK", "RANK(4;H1:H5)"),
    ("RANK", "RANK(4;H1:H5;1)"),
    ("DAYS360", "DAYS360(DATE(2024;1;31);DATE(2024;3;1))"),
    ("TODAY", "TODAY()>45000"),
    ("MEDIAN", "MEDIAN(J1:J5)"),
    ("SUMPRODUCT", "SUMPRODUCT(H1:H5;I1:I5)"),
    ("SINH", "SINH(1)"),
    ("COSH", "COSH(1)"),
    ("TANH", "TANH(0.5)"),
    ("kept: ASINH", "ASINH(1)"),
    ("kept: ACOSH", "ACOSH(2)"),
    ("kept: ATANH", "ATANH(0.5)"),
    ("kept: FREQUENCY", "{FREQUENCY(J1:J5;H1)"),
    ("CONFIDENCE", "CONFIDENCE(0.05;2.5;50)"),
    ("kept: FLOOR", "FLOOR(2.7;1)"),
    ("kept: FLOOR of a negative", "FLOOR(-2.7;1)"),
    ("kept: CEILING", "CEILING(2.3;1)"),
    ("NORMDIST", "NORMDIST(7;5;2;1)"),
    ("NORMSDIST", "NORMSDIST(1.25)"),
    ("NORMINV", "NORMINV(0.3;10;3)"),
    ("NORMSINV", "NORMSINV(0.975)"),
    ("STANDARDIZE", "STANDARDIZE(7;5;2)"),
    ("PERMUT", "PERMUT(10;3)"),
    ("CORREL", "CORREL(H1:H5;J1:J5)"),
    ("GEOMEAN", "GEOMEAN(H1:H5)"),
    ("HARMEAN", "HARMEAN(H1:H5)"),
    ("ZTEST", "ZTEST(J1:J5;1)"),
    ("ZTEST", "ZTEST(J1:J5;1;2)"),
    ("LARGE", "LARGE(J1:J5;2)"),
    ("SMALL", "SMALL(J1:J5;2)"),
    ("QUARTILE", "QUARTILE(J1:J5;1)"),
    ("PERCENTILE", "PERCENTILE(J1:J5;0.3)"),
    ("PERCENTRANK", "PERCENTRANK(J1:J5;2.5)"),
    ("PERCENTRANK", "PERCENTRANK(J1:J5;1)"),
    ("MODE", "MODE(1;2;2;3)"),
    ("CONCATENATE", "CONCATENATE(\"a\";\"b\";H2)"),
    # The last row and the last column of a workbook's sheet, in every form of reference.
    ("last row", "H65536+1"),
    ("last row", "ROW(H65536)"),
    ("last row", "$H$65536*3"),
    ("last row", "H$65536-$I65536"),
    ("last row", "SUM(H65535:H65536)"),
    ("last row", "SUM(H65535:I65536)"),
    ("last row", "COUNTA(H65536:IV65536)"),
    ("last column", "IV1*2"),
    ("last column", "COLUMN(IV1)"),
    ("last column", "$IV$2+1"),
    ("last column", "SUM(IU1:IV3)"),
    ("last column", "COUNTA(IV1:IV65536)"),
    ("last corner", "IV65536*2"),
    ("last corner", "ROW(IV65536)+COLUMN(IV65536)"),
    ("last corner", "SUM($IV$65535:$IV$65536)"),
    ("last corner", "ROWS(A1:IV65536)"),
    # Calc writes a formula with an error literal as the lone error #N/A, its own value beside it:
    # the cell shows that value.
    ("kept: error literal in ISERROR", "ISERROR(#DIV/0!)"),
    ("kept: error literal in ISERROR", "ISERROR(#N/A)"),
    ("kept: error literal in ISERR", "ISERR(#N/A)"),
    ("kept: error literal in ISERR", "ISERR(#VALUE!)"),
    ("kept: error literal in ISNA", "ISNA(#N/A)"),
    ("kept: error literal in ISNA", "ISNA(#REF!)"),
    ("kept: error literal in IF", "IF(ISERROR(#N/A);1;2)"),
    ("kept: error literal in IF", "IF(H1>0;#NUM!;1)"),
    ("kept: error literal in arithmetic", "1+#DIV/0!"),
    ("kept: error literal in arithmetic", "#NAME?*2"),
    ("error literal", "#N/A"),
    # Lookup guards: exact lookups and ISNA the engine lacks.
    ("kept: lookup guard", "ISERROR(VLOOKUP(99;H1:I5;2;0))"),
    ("kept: lookup guard", "ISNA(VLOOKUP(99;H1:I5;2;0))"),
    ("kept: lookup guard", "IF(ISERROR(VLOOKUP(99;H1:I5;2;0));\"none\";VLOOKUP(99;H1:I5;2;0))"),
    ("kept: lookup guard", "IF(ISNA(VLOOKUP(3;H1:I5;2;0));\"none\";VLOOKUP(3;H1:I5;2;0))"),
    ("lookup guard", "IF(ISERROR(VLOOKUP(3;H1:I5;2));\"none\";VLOOKUP(3;H1:I5;2))"),
    # A range where one value is meant: the cell it shares with the formula's row or column.
    ("kept: ISERR of a range", "ISERR(A1:C1)"),
    ("kept: ISERR of a range", "ISERR(J1:J4)"),
    ("ISERROR", "ISERROR(A1:C1)"),
    ("ISERROR", "ISERROR(J1:J4)"),
    # A guard whose saved value is empty text: the cell holds nothing but its formula.
    ("kept: lookup guard giving nothing", "IF(ISNA(VLOOKUP(99;H1:I5;2;0));\"\";VLOOKUP(99;H1:I5;2;0))"),
    # The file's ISERROR counts a cell holding #N/A: NA() computed, and a saved #N/A.
    ("ISERROR of a cell holding #N/A", "ISERROR(B22)"),
    ("ISERROR of a cell holding #N/A", "IF(ISERROR(B191);\"none\";B191)"),
    # MATCH finds nothing: the file's is #N/A, the engine's 0, so the saved value differs; ISERR
    # of a lookup that finds nothing: the file's #N/A is no error to it, the engine's own error is.
    ("kept: MATCH without a match", "MATCH(99;H1:H5;0)"),
    ("kept: MATCH without a match", "MATCH(0.5;H1:H5;1)"),
    ("kept: MATCH without a match", "IF(ISERROR(MATCH(99;H1:H5;0));\"missing\";\"found\")"),
    ("kept: ISERR of a lookup", "ISERR(VLOOKUP(0;H1:I5;2))"),
    ("kept: ISERR of a lookup", "ISERR(HLOOKUP(0;H7:L8;2))"),
    ("ISERROR of a lookup", "ISERROR(VLOOKUP(0;H1:I5;2))"),
    ("kept: ISERR of a lookup", "ISERR(VLOOKUP(4;H1:I5;2))"),
    # An empty cell counts as 0 in a workbook's formulas.
    ("empty cell", "G1+1"),
    ("empty cell", "G1"),
    ("empty cell", "G1*2+G2"),
    # IF whose true branch ends in a cell or a call: its text has that branch before the ":".
    ("IF of cells", "IF(H1>0;I1;I2)"),
    ("IF of cells", "IF(H1<0;I1;I2)*2"),
    ("IF of a sum of cells", "IF(H1>0;I1+H1;I2)"),
    ("IF of a call", "IF(H2>1;SUM(I1:I2);0)"),
    ("IF of a call", "IF(H1>0;ABS(J2);J3)"),
    ("IF without a false branch", "IF(H1>0;I2)"),
    ("IF inside IF", "IF(H1>0;IF(H2>5;I1;I2);I3)"),
    ("IF inside a call", "SUM(IF(H1>0;I1;I2);H3)"),
    # An empty cell compares equal to empty text, and counts as 0 beside it.
    ("empty cell against empty text", "IF(G1=\"\";\"empty\";\"full\")"),
    ("empty cell against empty text", "IF(H1=\"\";\"empty\";\"full\")"),
    ("empty cell against empty text", "IF(G1<>\"\";1;2)"),
    ("empty cell against empty text", "IF(G1=\"\";\"\";G1*2+1)"),
    ("empty cell against empty text", "IF(\"\"=G2;G2+5;0)"),
    # Forms whose text the program writes otherwise than Calc: the test copies and pastes them back.
    ("pasted back: range to a call", "SUM(H1:INDEX(H1:H5;3))"),
    ("pasted back: range to a conditional", "SUM(I1:IF(H1>0;I3;I2))"),
    ("pasted back: conditional of a range to a call", "SUM(IF(H1>0;H1:INDEX(H1:H5;3);0))"),
    ("pasted back: constant of 15 digits", "123456789012345+H1"),
    ("pasted back: constant of 15 digits", "H1*3.14159265358979"),
    ("pasted back: relative whole row", "SUM(65536:65536)"),
    # Whole rows and columns of every mixed form, as Calc writes each of them (those whose first
    # row is relative as deleted areas holding their rows): the rows where the test's edits keep
    # them, the columns those whose numbers no edit takes out of the sheet (it removes the last two
    # rows and the last column first), a row's largest number not the value Calc shows beside it.
    ("pasted back: whole row, the first relative", "SUM(65536:$65536)"),
    ("pasted back: whole row, the last relative", "SUM($65536:65536)"),
    ("pasted back: whole rows, the first relative", "SUM(65535:$65536)"),
    ("pasted back: whole rows, the last relative", "SUM($65535:65536)"),
    ("pasted back: absolute whole row", "MAX($4:$4)"),
    ("pasted back: whole column, the first relative", "SUM(J:$J)"),
    ("pasted back: whole column, the last relative", "SUM($J:J)"),
    ("pasted back: relative whole column", "SUM(L:L)"),
    ("pasted back: absolute whole column", "SUM($L:$L)"),
]

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "calcext": "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0",
}
# Names that the flat file spells otherwise.
FLAT_NAMES = {"NORMSDIST": "LEGACY.NORMSDIST", "NORMSINV": "LEGACY.NORMSINV"}
REFERENCE = re.compile(r"(?<![A-Za-z0-9_.$])(\$?[A-Z]{1,2}\$?[0-9]+)(?::(\$?[A-Z]{1,2}\$?[0-9]+))?(?![A-Za-z0-9_(])")
WHOLE_ROWS = re.compile(r"(?<![A-Za-z0-9_.$])(\$?[0-9]+):(\$?[0-9]+)(?![0-9.])")
WHOLE_COLUMNS = re.compile(r"(?<![A-Za-z0-9_.$])(\$?[A-Z]{1,2}):(\$?[A-Z]{1,2})(?![A-Za-z0-9_.(])")


def open_formula(formula):
    """Calc's syntax ("H1:I5", "3:3", "H:I", ";") in the flat file's ("[.H1:.I5]", "[.3:.3]", "[.H:.I]"), texts
    untouched."""
    parts = formula.split('"')
    for i in range(0, len(parts), 2):
        parts[i] = REFERENCE.sub(lambda m: "[.%s%s]" % (m.group(1), ":." + m.group(2) if m.group(2) else ""),
                                 parts[i])
        parts[i] = WHOLE_ROWS.sub(r"[.\1:.\2]", parts[i])
        parts[i] = WHOLE_COLUMNS.sub(r"[.\1:.\2]", parts[i])
        for name, flat in FLAT_NAMES.items():
            parts[i] = parts[i].replace(name + "(", flat + "(")
    return "of:=" + '"'.join(parts)


def constant_cell(value):
    if value is None:
        return "<table:table-cell/>"
    if isinstance(value, str):
        return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(value)
    return '<table:table-cell office:value-type="float" office:value="%r"/>' % float(value)


def formula_cell(formula):
    if formula.startswith("{"):
        return ('<table:table-cell table:number-matrix-columns-spanned="1" table:number-matrix-rows-spanned="1" '
                'table:formula=%s/>' % quoteattr(open_formula(formula[1:])))
    return "<table:table-cell table:formula=%s/>" % quoteattr(open_formula(formula))


def last_column(r):
    """The cells after column L of row r: up to column IV, when it holds a value there."""
    if r not in LAST_COLUMN:
        return []
    return ['<table:table-cell table:number-columns-repeated="%d"/>' % GAP, constant_cell(LAST_COLUMN[r])]


def flat_document(values):
    """The sheet: per case row A label, B formula, C value (None: empty); the data beside."""
    rows = max(len(CASES), max(len(v) for v in DATA.values()), max(ACROSS))
    lines = []
    for r in list(range(1, rows + 1)) + sorted(LAST_ROWS):
        if r in LAST_ROWS:
            if r == min(LAST_ROWS):
                lines.append('<table:table-row table:number-rows-repeated="%d"><table:table-cell/></table:table-row>'
                             % (min(LAST_ROWS) - rows - 1))
            cells = ["<table:table-cell/>"] * 7 + [constant_cell(v) for v in LAST_ROWS[r]] + last_column(r)
            lines.append("<table:table-row>%s</table:table-row>" % "".join(cells))
            continue
        cells = []
        if r <= len(CASES):
            label, formula = CASES[r - 1]
            cells += [constant_cell(label), formula_cell(formula), constant_cell(values[r - 1] if values else None)]
        else:
            cells += ["<table:table-cell/>"] * 3
        cells += ["<table:table-cell/>"] * 4  # D..G
        for col in "HIJKL":
            if r in ACROSS:
                index = ord(col) - ord("H")
                cells.append(constant_cell(ACROSS[r][index]))
            else:
                data = DATA[col]
                cells.append(constant_cell(data[r - 1] if r <= len(data) else None))
        cells += last_column(r)
        lines.append("<table:table-row>%s</table:table-row>" % "".join(cells))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document xmlns:office="%s" xmlns:table="%s" xmlns:text="%s" '
            'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" '
            'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
            '<office:body><office:spreadsheet><table:table table:name="Funktionen">\n%s\n'
            '</table:table></office:spreadsheet></office:body></office:document>\n'
            % (NS["office"], NS["table"], NS["text"], "\n".join(lines)))


def convert(work, source, target_filter, extension):
    subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
                    "--convert-to", target_filter, "--outdir", os.path.join(work, extension), source],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=180)
    out = os.path.join(work, extension, os.path.splitext(os.path.basename(source))[0] + "." + extension)
    if not os.path.exists(out):
        raise SystemExit("LibreOffice wrote no " + out)
    return out


def cached_value(cell):
    """A formula cell's result as the workbook keeps it: a number (also for a truth value), a
    text or the error's text."""
    if cell.ctype == xlrd.XL_CELL_ERROR:
        return xlrd.error_text_from_code[cell.value]
    if cell.ctype == xlrd.XL_CELL_BOOLEAN:
        return float(cell.value)
    return cell.value


def calc_values(workbook):
    """Calc's value of each case's formula cell."""
    sheet = xlrd.open_workbook(workbook).sheet_by_index(0)
    return [cached_value(sheet.cell(r, 1)) for r in range(len(CASES))]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, "tests", "grid", "excel", "fixtures", "functions-libreoffice.xls")
    work = tempfile.mkdtemp(prefix="helvon-functions-")
    try:
        # Calc computes the formulas of a flat file without values; the second file carries them.
        first = os.path.join(work, "functions.fods")
        with open(first, "w") as f:
            f.write(flat_document(None))
        values = calc_values(convert(work, first, "xls:MS Excel 97", "xls"))
        with open(first, "w") as f:
            f.write(flat_document(values))
        shutil.copy(convert(work, first, "xls:MS Excel 97", "xls"), target)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    # The workbook's own results of the formulas equal the values beside them.
    sheet = xlrd.open_workbook(target).sheet_by_index(0)
    for r, (label, formula) in enumerate(CASES):
        cached, want = cached_value(sheet.cell(r, 1)), sheet.cell(r, 2).value
        if cached != want:
            raise SystemExit("%s: the workbook holds %r for %s, Calc showed %r" % (label, cached, formula, want))
    print("%s: %d cases" % (target, len(CASES)))


if __name__ == "__main__":
    sys.exit(main())
