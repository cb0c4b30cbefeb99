// Machine-wide configuration: one table of values with their sections and defaults.
#include "station/config/ProjektConfig.h"

namespace
{
// These texts are the section names in the registry. Changing one cuts the program off from the
// values already stored there, and the defaults take their place.
const char kSettings[] = "Settings";
const char kLimits[] = "Limits";
const char kIROptions[] = "IR Options";
const char kApplication[] = "Application";
const char kLogos[] = "Logos";

// In the order of CProjektConfig::Value.
const CProjektConfig::SValueInfo s_values[] = {
    {kSettings, "ProfilFile", TRUE, 0, "IRProfil.csv", FALSE},
    {kSettings, "FirstStart", FALSE, 1, NULL, TRUE},
    {kSettings, "TempIntervall", FALSE, 20, NULL, TRUE},
    {kSettings, "TimeIntervall", FALSE, 20, NULL, TRUE},
    {kSettings, "TempBase", FALSE, 220, NULL, TRUE},
    {kSettings, "TimeBase", FALSE, 300, NULL, TRUE},
    {kSettings, "ControlRate", FALSE, 1, NULL, TRUE},
    {kSettings, "Language", TRUE, 0, "", TRUE},
    {kSettings, "DownloadWizzard", FALSE, 1, NULL, TRUE},
    {kSettings, "UploadWizzard", FALSE, 1, NULL, TRUE},
    {kSettings, "AutoCom", FALSE, 1, NULL, TRUE},
    {kSettings, "Module", TRUE, 0, "", TRUE},
    {kSettings, "AutoRecord", FALSE, 2, NULL, TRUE},
    {kSettings, "QuickSaveDir", TRUE, 0, "", TRUE},
    {kLimits, "T1Min", FALSE, 30, NULL, TRUE},
    {kLimits, "T1Max", FALSE, 250, NULL, TRUE},
    {kLimits, "T1Default", FALSE, 30, NULL, FALSE},
    {kLimits, "T2Min", FALSE, 30, NULL, TRUE},
    {kLimits, "T2Max", FALSE, 250, NULL, TRUE},
    {kLimits, "T2Default", FALSE, 30, NULL, FALSE},
    {kLimits, "T3Min", FALSE, 100, NULL, TRUE},
    {kLimits, "T3Max", FALSE, 250, NULL, TRUE},
    {kLimits, "T3Default", FALSE, 200, NULL, FALSE},
    {kLimits, "TLMin", FALSE, 100, NULL, TRUE},
    {kLimits, "TLMax", FALSE, 250, NULL, TRUE},
    {kLimits, "TLDefault", FALSE, 183, NULL, FALSE},
    {kLimits, "TimeMin", FALSE, 0, NULL, TRUE},
    {kLimits, "TimeMax", FALSE, 240, NULL, TRUE},
    {kLimits, "TimeDefault", FALSE, 0, NULL, FALSE},
    {kLimits, "EnergyMin", FALSE, 0, NULL, TRUE},
    {kLimits, "EnergyMax", FALSE, 10, NULL, TRUE},
    {kLimits, "EnergyDefault", FALSE, 7, NULL, FALSE},
    {kLimits, "TinitMin", FALSE, 30, NULL, FALSE},
    {kLimits, "TinitMax", FALSE, 120, NULL, FALSE},
    {kLimits, "TinitDefault", FALSE, 30, NULL, FALSE},
    {kIROptions, "PipCal", FALSE, 0, NULL, TRUE},
    {kIROptions, "SoftCal", FALSE, 0, NULL, TRUE},
    {kIROptions, "BuzzerMode", FALSE, 255, NULL, TRUE},
    {kApplication, "Extern App", TRUE, 0, "", TRUE},
    {kApplication, "Extern Options", TRUE, 0, "", TRUE},
    {kLogos, "LeftLogo", FALSE, 0, NULL, TRUE},
    {kLogos, "RightLogo", FALSE, 0, NULL, TRUE},
    {kLogos, "PrintLogo", TRUE, 0, "", TRUE},
};
// This compares the number of rows, not their order. Two swapped rows still compile, and each of
// the two values would then use the other's registry name, default and setter flag.
static_assert(_countof(s_values) == CProjektConfig::ValueCount, "one table row per value");
} // namespace

// The base gets the access mode for the key, and the class keeps its own copy so that the setters
// can refuse before they reach the registry.
CProjektConfig::CProjektConfig(BOOL readOnly)
    : CConfig(HELVON_REGISTRY_KEY, HKEY_LOCAL_MACHINE, readOnly ? 1 : 0), m_bReadOnly(readOnly)
{
}

const CProjektConfig::SValueInfo& CProjektConfig::GetValueInfo(Value value)
{
    // ValueCount is the size of the table and not a value, so it may not be passed here. The check
    // exists in debug builds only.
    ASSERT(value >= 0 && value < ValueCount);
    return s_values[value];
}

CString CProjektConfig::GetText(Value value)
{
    const SValueInfo& info = GetValueInfo(value);
    // A number row has NULL as its default text, so asking for it as text is a programming error.
    ASSERT(info.isText);
    return GetString(info.section, info.name, info.defaultText);
}

DWORD CProjektConfig::GetNumber(Value value)
{
    const SValueInfo& info = GetValueInfo(value);
    ASSERT(!info.isText);
    return GetInt(info.section, info.name, info.defaultNumber);
}

// A setter answers the registry's write, not TRUE regardless: a write that failed must not be
// reported as done.
BOOL CProjektConfig::SetText(Value value, LPCSTR text)
{
    const SValueInfo& info = GetValueInfo(value);
    // Unlike the getters, a setter answers a value of the wrong kind with FALSE and no assertion.
    // An empty text is accepted, NULL is not.
    if (m_bReadOnly || !info.hasSetter || !info.isText || text == NULL)
        return FALSE;
    return SetString(info.section, info.name, text);
}

BOOL CProjektConfig::SetNumber(Value value, DWORD number)
{
    const SValueInfo& info = GetValueInfo(value);
    // SetNumber(T1Default, 40), for example, gives FALSE even on a writable object, because that
    // row has no setter.
    if (m_bReadOnly || !info.hasSetter || info.isText)
        return FALSE;
    return SetInt(info.section, info.name, number);
}

BOOL CProjektConfig::GetPipCal()
{
    // Pipette calibration is never offered to a user who cannot change machine-wide settings.
    if (m_bReadOnly)
        return FALSE;
    // The read-only rule is applied in this method alone; GetFlag(PipCal) or GetNumber(PipCal)
    // called directly would return the stored value.
    return GetFlag(PipCal);
}

BOOL CProjektConfig::GetLanguages(CMapStringToString& out)
{
    // The result is always TRUE, so whether any language was found shows only in the map.
    EnumValues("Language", out);
    return TRUE;
}

CString CProjektConfig::GetLanguageDll(LPCSTR language)
{
    // "Language" is a section here, with one value per language name. It is separate from the
    // value "Language" in "Settings", which holds the chosen language.
    return GetString("Language", language, "");
}

CString CProjektConfig::GetHelpFile(LPCSTR language)
{
    // Uses the same language name as GetLanguageDll, but in the "Help" section.
    return GetString("Help", language, "");
}
