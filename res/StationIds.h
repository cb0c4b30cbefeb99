// Ids of the station link and recording core's texts in res/station.rc.
#pragma once

#define IDS_STATION_UNIT_FAHRENHEIT 250
#define IDS_STATION_PROGRAM_ENDURANCE 260
#define IDS_STATION_MSG_HEATING 285
#define IDS_STATION_MSG_SENSOR_BROKEN 286
#define IDS_STATION_MSG_EEPROM 287
#define IDS_STATION_MSG_NONE 288
#define IDS_STATION_PROGRAM_WARMUP 289
#define IDS_STATION_PROGRAM_READY 290
#define IDS_STATION_PROGRAM_SOLDERING 291
#define IDS_STATION_PROGRAM_DESOLDERING 292
#define IDS_STATION_PROGRAM_END 293
#define IDS_STATION_PROGRAM_CALIBRATION 294
#define IDS_STATION_PROGRAM_UNKNOWN 295
#define IDS_STATION_UNIT_CELSIUS 296
#define IDS_STATION_SENSOR_TE 298
#define IDS_STATION_SENSOR_IR 299
#define IDS_STATION_OPERATING_TIME 432
#define IDS_STATION_MSG_TOP_TE_BROKEN 436
#define IDS_STATION_MSG_TOP_HEATING 451
#define IDS_STATION_MSG_INNER_TEMP 452

// Profile table: column titles, default texts and file errors.
#define IDS_COL_BOARD 333
#define IDS_COL_KOMPONENTE 334
#define IDS_COL_T1 335
#define IDS_COL_TIME 336
#define IDS_COL_T2 337
#define IDS_COL_T3 338
#define IDS_COL_TL 339
#define IDS_COL_ENERGIE 340
#define IDS_COL_SENSOR 341
#define IDS_COL_EINHEIT 342
#define IDS_CSV_OPEN_ERROR 343
#define IDS_CSV_CREATE_ERROR 344
// The program's own: the table is not written over a file it could not read (%1 its name).
#define IDS_CSV_NOT_READ 461
// The program's own: the table's file that is there was not written (its cause follows).
#define IDS_CSV_SAVE_ERROR 462
#define IDS_COL_PROFILTYP 346
#define IDS_COL_BLENDE_X 353
#define IDS_COL_BLENDE_Y 354
#define IDS_COL_PIN1 355
#define IDS_PIN1_DEFAULT 356
#define IDS_BLENDE_DEFAULT 371
// The profile table's choices; each list runs over consecutive ids.
#define IDS_PROFILE_TYPE_SOLDER 347 // "Einlöten"; 348 is the default "Auslöten"
#define IDS_PROFILE_TYPE_FIRST 347
#define IDS_PROFILE_TYPE_LAST 348
#define IDS_PIN1_FIRST 356 // "Links unten" ... "Rechts oben"
#define IDS_PIN1_LAST 359
#define IDS_BLENDE_FIRST 363 // "2,0 x 10 mm" ... "6,0 x 10 mm"
#define IDS_BLENDE_LAST 371
#define IDS_COL_KAL 380
#define IDS_COL_TINIT 408

// COM-port enumeration: the setup library or one of its entry points is missing.
#define IDS_DLL_NOT_LOADED 439
#define IDS_DLL_ENTRY_MISSING 440

// Pendix device: messages, the device text of its interface, the voltage unit.
#define IDS_PENDIX_BROKEN 309
#define IDS_SERIAL_INTERFACE_TITLE 422
#define IDS_PENDIX_DEVICE_TEXT 444
#define IDS_PENDIX_NO_INTERFACE 445
#define IDS_PENDIX_VOLT 446
#define IDS_PENDIX_USB_BROKEN 447

// Recording document: object titles, display texts, analysis cursor.
#define IDS_REC_CURVE_TOPHEATER 252
#define IDS_REC_CURVE_TESOLDER 253
#define IDS_REC_CURVE_IRSURFACE 254
#define IDS_REC_CURVE_IRSOLDER 255
#define IDS_REC_PROGRAM 259
#define IDS_REC_SECONDS 297
#define IDS_REC_STATE_ON 303
#define IDS_REC_STATE_OFF 304
#define IDS_REC_REFLINE_T1 311
#define IDS_REC_REFLINE_T2 312
#define IDS_REC_REFLINE_T3 313
#define IDS_REC_T1 316
#define IDS_REC_T2 317
#define IDS_REC_T3 318
#define IDS_REC_TL 319
#define IDS_REC_SENSOR 320
#define IDS_REC_ENERGY 321
#define IDS_REC_TIME 322
#define IDS_REC_PROFILE_TYPE_DEFAULT 348
#define IDS_REC_TINIT 360
#define IDS_REC_BAR_FAN 383
#define IDS_REC_BAR_PIPETTE 384
#define IDS_REC_BAR_PUMP 385
#define IDS_REC_BAR_ARM 386
#define IDS_REC_BAR_TOPHEATER 387
#define IDS_REC_BAR_BOTTOMHEATER 388
#define IDS_REC_SLOPE_UNIT 396
#define IDS_REC_POSITION 397

#define IDS_PENDIX_SERIAL_RANGE 453

// Pendix window: form template, its menu, the state and button bitmaps.
#define IDD_PENDIX_FORM 101
#define IDR_PENDIXTYPE 101
#define IDB_STATE_BAD 323
#define IDB_STATE_GOOD 324
#define IDB_CONFIRM 22023

// The dialog bases: the bitmaps of their buttons and the text of a missing help topic.
#define IDB_CANCEL 22024
#define IDB_HELP 22025
#define IDB_APPLY 22026
#define IDB_NEXT 22579
#define IDB_BACK 22580
#define IDS_NO_HELP_TOPIC 22092

// Controls of the Pendix form.
#define IDC_PENDIX_IDENTITY 1143
#define IDC_PENDIX_TE1 1144 // to 1151: TE1 to TE8
#define IDC_PENDIX_CLOCK 1152
#define IDC_PENDIX_SERIAL 1153
#define IDC_PENDIX_SOFTWARE 1154
#define IDC_PENDIX_ANALOG_VERSION 1155
#define IDC_PENDIX_DIGITAL_VERSION 1156
#define IDC_PENDIX_BATTERY 1157
#define IDC_PENDIX_TEMPERATURE 1158
#define IDC_PENDIX_BATTERY_BAD 1159
#define IDC_PENDIX_BATTERY_GOOD 1160
#define IDC_PENDIX_TEMPERATURE_BAD 1161
#define IDC_PENDIX_TEMPERATURE_GOOD 1162
#define IDC_PENDIX_CLOCK_500HZ 1163
#define IDC_PENDIX_CLOCK_2HZ 1164
#define IDC_PENDIX_MAX_TEMPERATURE 1165
#define IDC_PENDIX_OFFSET1 1166
#define IDC_PENDIX_OFFSET2 1167
#define IDC_PENDIX_DATA_OVERFLOW_BAD 1168
#define IDC_PENDIX_DATA_OVERFLOW_GOOD 1169
#define IDC_PENDIX_CONTACT_OVERFLOW_BAD 1170
#define IDC_PENDIX_CONTACT_OVERFLOW_GOOD 1171
#define IDC_PENDIX_ANALOG_OVERFLOW_BAD 1172
#define IDC_PENDIX_ANALOG_OVERFLOW_GOOD 1173
#define IDC_PENDIX_FREE_MEMORY 1174
#define IDC_PENDIX_ANALOG_MEMORY 1175
#define IDC_PENDIX_CONTACT_MEMORY 1176
#define IDC_PENDIX_PACKET_LENGTH 1177
#define IDC_PENDIX_ANALOG_VALUES 1178
#define IDC_PENDIX_CONTACT_VALUES 1179
#define IDC_PENDIX_OFFSET3 1180  // to 1185: channels 3 to 8
#define IDC_PENDIX_CHANNEL1 1187 // to 1194: the channel buttons TE1 to TE8

// Commands of the "&Pendix" menu.
#define ID_PENDIX_LINK 32864
#define ID_PENDIX_SERIAL_NUMBER 32866
#define ID_PENDIX_RESET 32867
#define ID_PENDIX_SET_CLOCK 32868
#define ID_PENDIX_CALIBRATE 32869
#define ID_PENDIX_LOAD_TEMPERATURES 32870

// Pages of the drawing settings sheet.
#define IDD_DRAW_LAYOUT_PAGE 279
#define IDD_MEASURE_CURVE_PAGE 280
#define IDD_REFERENCE_LINE_PAGE 290
#define IDD_PROCESS_STATE_PAGE 419

// The measured-value table: its tab, its grid and the grid's headings.
#define IDD_MEASURE_VALUES 289
#define IDC_MEASURE_GRID 51083
#define IDS_TABLE_TIME 257   // "Zeit/s"
#define IDS_TABLE_NUMBER 310 // "Nr."
#define IDS_TABLE_SLOPE 395  // "dT/dt"
