// Ids of the grid library's resources: texts of base styles, user attributes and colours,
// and the control ids that styles name. Usable from .rc files and C++.
#pragma once

// Names of the three system base styles.
#define GX_IDS_STYLE_STANDARD 52768
#define GX_IDS_STYLE_ROWHEADER 52769
#define GX_IDS_STYLE_COLHEADER 52770
// Base style of formula cells whose constraint is violated.
#define GX_IDS_STYLE_CONSTRAINT 52780

// Control ids (each also names a string resource with the control's display name).
#define GX_IDS_CTRL_EDIT 52512
#define GX_IDS_CTRL_HEADER 52520
#define GX_IDS_CTRL_CBS_DROPDOWNLIST 52529

// User attributes: the current-cell marker property and its choices.
#define GX_IDS_UA_MARKER 51005
#define GX_IDS_MARKER_INVERT 51006
#define GX_IDS_MARKER_INVERT_BOLD 51007
#define GX_IDS_MARKER_FRAME 51008
#define GX_IDS_MARKER_FRAME_BOLD 51009
#define GX_IDS_MARKER_NONE 20059

// User attributes understood by the cell controls.
#define GX_IDS_UA_VALID_MIN 51011
#define GX_IDS_UA_VALID_MAX 51012
#define GX_IDS_UA_VALID_MSG 51013
#define GX_IDS_UA_SPINBOUND_MIN 51014
#define GX_IDS_UA_SPINBOUND_MAX 51015
#define GX_IDS_UA_SPINBOUND_WRAP 51016
#define GX_IDS_UA_FIELD_NO 51018
#define GX_IDS_UA_CHECKBOX_CHECKED 51019
#define GX_IDS_UA_CHECKBOX_UNCHECKED 51020
#define GX_IDS_UA_SPINSTART 51021
#define GX_IDS_UA_TOOLTIPTEXT 51022
#define GX_IDS_UA_INPUTMASK 51023
#define GX_IDS_UA_INPUTPROMPT 51024
#define GX_IDS_UA_PROGRESS_MIN 51025
#define GX_IDS_UA_PROGRESS_MAX 51026
#define GX_IDS_UA_PROGRESS_CAPTIONMASK 51027
#define GX_IDS_UA_TABLIST_KEYCOL 51028
#define GX_IDS_UA_TABLIST_TEXTCOL 51029
#define GX_IDS_UA_TABLIST_SHOWALLCOLS 51030
#define GX_IDS_UA_TABLIST_TITLES 51031
#define GX_IDS_UA_TABLIST_COLWIDTHS 51032
#define GX_IDS_UA_TABLIST_SORTCOL 51033
#define GX_IDS_UA_DATENOEDIT 51034
#define GX_IDS_UA_DATEMIN 51035
#define GX_IDS_UA_DATEMAX 51036
#define GX_IDS_UA_DATEVALIDMODE 51037
#define GX_IDS_UA_DATEFORMATTYPE 51038
#define GX_IDS_UA_CUSTOMFORMAT 51039
#define GX_IDS_UA_FASTINPUT 51044
#define GX_IDS_UA_CURRENCY_SEPARATOR 51045
#define GX_IDS_UA_CURRENCY_FLAGS 51046
#define GX_IDS_UA_CURRENCY_POSFORMAT 51047
#define GX_IDS_UA_CURRENCY_NEGFORMAT 51048
#define GX_IDS_UA_CURRENCY_LEADDIGITS 51049
#define GX_IDS_UA_CURRENCY_DECIMALS 51050
#define GX_IDS_UA_CURRENCY_CALCULATOR 51051
#define GX_IDS_UA_CURRENCY_SYMBOL 51054
#define GX_IDS_UA_TABLIST_CHOICEID 51055
#define GX_IDS_UA_RADIOBUTTON_ALIGN 51057

// Colour for negative numbers (no display name of its own).
#define GX_IDS_UA_NEGATIVE_COLOR 52797

// Named colours of the grid properties, in the order the properties add them (indexes 0-4 are
// grid lines, frozen boundary, resize line, move line, background).
#define GX_IDS_COLOR_GRIDLINES 52232
#define GX_IDS_COLOR_FIXEDLINES 52233
#define GX_IDS_COLOR_TRACKINGLINE 52234
#define GX_IDS_COLOR_BACKGROUND 52235
#define GX_IDS_COLOR_DRAGGINGLINE 52236

// User attributes of the drawing: text read from right to left, ellipsis kind and its choices.
#define GX_IDS_UA_RADIOBTN_TEXTALIGN 52568
#define GX_IDS_UA_BUTTONFACECOLOR 52569
#define GX_IDS_UA_RTLREADING 52570
#define GX_IDS_UA_ELLIPSISTYPE 52792
#define GX_IDS_UA_DAOBITMAP 52794
#define GX_IDS_UA_VIEWER_ID 52801
#define GX_IDS_CHOICE_ELLIPSISTYPE 20126

// A workbook sheet written without a name is called this, numbered from 1.
#define GX_IDS_SHEETNAME_FMT 20129

// Texts of undo, redo and the grid's operations (loaded at library start-up).
#define GX_IDS_REDO_FMT 20139
#define GX_IDS_UNDO_FMT 20140
#define GX_IDS_UNDOINFO 20141
#define GX_IDS_STORING 20142
#define GX_IDS_RESTORING 20143
#define GX_IDS_CELLS 20144
#define GX_IDS_REMOVEROWS 20145
#define GX_IDS_REMOVECOLS 20146
#define GX_IDS_COPYTEXT 20147
#define GX_IDS_COPYINTERNAL 20148
#define GX_IDS_CUT 20150
#define GX_IDS_CUTTING 20151
#define GX_IDS_PASTING 20152
#define GX_IDS_NOPASTEMULTISEL 20153
#define GX_IDS_PASTE 20154
#define GX_IDS_REPLACINGALL 20155
#define GX_IDS_REPLACEALL 20156
#define GX_IDS_SEARCHING 20157
#define GX_IDS_MOVEROWS 20162
#define GX_IDS_MOVECOLS 20163
#define GX_IDS_INSERTROWS 20164
#define GX_IDS_INSERTCOLS 20165
#define GX_IDS_FREEZECOLS 20168
#define GX_IDS_FREEZEROWS 20169
#define GX_IDS_RESIZEROWS 20172
#define GX_IDS_RESIZECOLS 20173
#define GX_IDS_CELLINPUT 20174
#define GX_IDS_PASTESIZEDIFFERS 20175
#define GX_IDS_COPY 20178
#define GX_IDS_MOVE 20179
#define GX_IDS_CLEARCELLS 20180
#define GX_IDS_CMD_ROWHEIGHT 20158
#define GX_IDS_CMD_COLWIDTH 20159
#define GX_IDS_CMD_DEFAULTROWHEIGHT 20160
#define GX_IDS_CMD_DEFAULTCOLWIDTH 20161
#define GX_IDS_CMD_COVEREDCELLS 20166
#define GX_IDS_CMD_STYLERANGE 20167
#define GX_IDS_CMD_HIDEROWS 20170
#define GX_IDS_CMD_HIDECOLS 20171
#define GX_IDS_CMD_SORTROWS 20181
#define GX_IDS_CMD_SORTCOLS 20182
#define GX_IDS_SORT_NOMEMORY 20183
#define GX_IDS_SORT_ABORTED 20184
#define GX_IDS_CMD_STYLESMAP 20185
#define GX_IDS_CMD_PROPERTIES 20186
#define GX_IDS_CMD_SETRANGENAME 20188
#define GX_IDS_CMD_DELETERANGENAME 20189

// Long operations.
#define GX_IDS_LONGOP_RUNNING 20075
#define GX_IDS_LONGOP_DONE 20076
#define GX_IDS_LONGOP_ESCABORT 20077
#define GX_IDS_LONGOP_ASKABORT 20081
// Asked before a change too large to record for undo.
#define GX_IDS_CANNOTUNDO 20082

// Further control ids of the factory's table (each with its display name).
#define GX_IDS_CTRL_STATIC 52513
#define GX_IDS_CTRL_PUSHBTN 52514
#define GX_IDS_CTRL_RADIO 52515
#define GX_IDS_CTRL_CHECKBOX 52516
#define GX_IDS_CTRL_COMBOBOX 52517
#define GX_IDS_CTRL_HOTSPOT 52518
#define GX_IDS_CTRL_SPINEDIT 52519
#define GX_IDS_CTRL_SCROLLEDIT 52521
#define GX_IDS_CTRL_LISTBOX 52522
#define GX_IDS_CTRL_CHECKBOX3D 52523
#define GX_IDS_CTRL_RADIO3D 52524
#define GX_IDS_CTRL_ZEROBASED 52525
#define GX_IDS_CTRL_ONEBASED 52526
#define GX_IDS_CTRL_TEXTFIT 52527
#define GX_IDS_CTRL_CBS_DROPDOWN 52528
#define GX_IDS_CTRL_HEADER_ARROW1 52530
#define GX_IDS_CTRL_ONEBASED_EX 52531
#define GX_IDS_CTRL_ZEROBASED_EX 52532
#define GX_IDS_CTRL_HEADER_ARROW2 52533
#define GX_IDS_CTRL_RICHEDIT 52534
#define GX_IDS_CTRL_MASKEDIT 52535
#define GX_IDS_CTRL_PROGRESS 52536
#define GX_IDS_CTRL_PASSWORD 52537
#define GX_IDS_CTRL_COLORPICKER 52538
#define GX_IDS_CTRL_CBS_TABBED_DROPDOWN 52539
#define GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST 52540
#define GX_IDS_CTRL_TABBED_COMBOBOX 52541
#define GX_IDS_CTRL_CHECKLIST_COMBOBOX 52542
#define GX_IDS_CTRL_DATETIME 52543
#define GX_IDS_CTRL_DATETIMENOCAL 52544
#define GX_IDS_CTRL_CURRENCY 52545
// Workbook reading and writing: the backup question and the messages of the error codes.
#define GX_IDS_EXCEL_NOBACKUP 52546
#define GX_IDS_EXCEL_UNKNOWN 52547
#define GX_IDS_EXCEL_USERCANCEL 52548
#define GX_IDS_EXCEL_ACCESSDENIED 52549
#define GX_IDS_EXCEL_NOTEXCEL 52550
#define GX_IDS_EXCEL_CREATEFILE 52551
#define GX_IDS_EXCEL_CREATESTREAM 52552
#define GX_IDS_EXCEL_NODATA 52554
#define GX_IDS_EXCEL_BADWRITEDATA 52561
#define GX_IDS_EXCEL_WRITEUNKNOWN 52562
#define GX_IDS_EXCEL_BADDATA 52563
#define GX_IDS_EXCEL_READUNKNOWN 52564
#define GX_IDS_EXCEL_FATAL 52565
// The program's own: the forms of 52549 and 52551 naming the file (%1), and a table longer than
// a workbook holds (%1 its rows, %2 the most a workbook holds).
#define GX_IDS_EXCEL_ACCESSDENIED_FILE 52573
#define GX_IDS_EXCEL_CREATEFILE_FILE 52574
#define GX_IDS_EXCEL_TOOMANYROWS 52575
// The question when every backup name beside the file is taken (%1 the file, %2 its backup, %3
// the last numbered one): no copy was tried.
#define GX_IDS_EXCEL_BACKUPSTAKEN 52578
// A save refused because a cell lies past the workbook's last row or column (an id of our own).
#define GX_IDS_EXCEL_CELLPASTLIMITS 52566
#define GX_IDS_EXCEL_TEXTPASTLIMITS 52576
#define GX_IDS_EXCEL_BADWRITEDATA_FILE 52577
#define GX_IDS_CTRL_DAOBITMAP 20128
#define GX_IDS_CTRL_CHECKBOXEX 20130
#define GX_IDS_CTRL_CHECKBOX3DEX 20131
#define GX_IDS_CTRL_OLEPREVIEW 20132
#define GX_IDS_CTRL_RADIO3DEX 20136
#define GX_IDS_CTRL_RADIOEX 20137
// Progress texts of the clipboard copies (ids of our own).
#define GX_IDS_COPYINGTEXT 20246
#define GX_IDS_COPYINGSTYLES 20247
// A paste refused because its block does not fit the grid (an id of our own).
#define GX_IDS_PASTENOTFIT 20248
// A write refused because it meets protected cells (an id of our own).
#define GX_IDS_PROTECTEDCELLS 20249
// A write refused because a formula text in it cannot be read (an id of our own).
#define GX_IDS_FORMULANOTSTORED 20250
// The browser's row header marks: the edited record, the append row, the current record.
#define GX_IDC_SELDRAG 20194 // cursor: dragging selected rows or columns
#define GX_IDC_NODROP 20208  // cursor: no drop here
#define GX_IDB_BROWSE_EDIT 20020
#define GX_IDB_BROWSE_APPEND 20021
#define GX_IDB_BROWSE_CURRENT 20022
// The cell controls' bitmaps: the radio buttons, the check-box strips (3-D with a check mark,
// 3-D with a cross, flat) and the drop-down arrow with its disabled form.
#define GX_IDB_RADIOBTN 20019
#define GX_IDB_CHECKBOX_95 20024
#define GX_IDB_CHECKBOX_NT 20025
#define GX_IDB_CHECKBOX_FLAT 20026
#define GX_IDB_DROPDOWN 20028
#define GX_IDB_DROPDOWN_DISABLED 20211
// The calculator: its Enter key text and bitmap, and the text shown in error.
#define GX_IDS_CALCULATOR_ENTER 20124
#define GX_IDS_CALCULATOR_ERROR 20125
#define GX_IDB_CALCULATOR_ENTER 20037
// The money cell: the choices of its positive and negative templates, its button bitmap.
#define GX_IDS_CHOICE_CURRENCY_NEGATIVE 20064
#define GX_IDS_CHOICE_CURRENCY_POSITIVE 20065
#define GX_IDB_CURRENCY 20036
// The date-time cell: its editors' choices and two attributes of its own.
#define GX_IDS_CHOICE_DATEFIXEDFIELDS 20060
#define GX_IDS_CHOICE_DATEVALIDMODE 20061
#define GX_IDS_CHOICE_DATEFORMATTYPE 20062
#define GX_IDS_UA_DATEFORCENUMBER 52571
#define GX_IDS_UA_DATEPRECISION 52572
// The object cells' messages and the caption of their insert-object dialog.
#define GX_IDS_OLE_WRONGFORMAT 20134
#define GX_IDS_OLE_COPYFAILED 20203
#define GX_IDS_OLE_CUTFAILED 20204
#define GX_IDS_OLE_INSERTCAPTION 20205
#define GX_IDS_OLE_ALREADYOPEN 20206
#define GX_IDS_OLE_INSERTFAILED 20207
