// CMeasureValue: unit conversion, display texts and the stream.
#include "station/record/MeasureValue.h"
#include "station/record/ArchiveFields.h"
#include "StationIds.h"

// Holds one sample as a Celsius value without its scale factor, and applies factor and unit only
// when a value or text is asked for. Changing the factor therefore needs no new calculation of the
// stored data.
IMPLEMENT_SERIAL(CMeasureValue, CObject, 0)
IMPLEMENT_FIXED_ALLOC(CMeasureValue, 256)

using namespace archive_fields;

namespace
{
// 100 becomes 212 in Fahrenheit.
double ToUnit(double celsius, BOOL bFahrenheit)
{
    return bFahrenheit ? celsius * 1.8 + 32 : celsius;
}
} // namespace

CMeasureValue::CMeasureValue()
    : m_nSample(0), m_nTime(0), m_fValue(0), m_fScale(1.0f), m_bFahrenheit(FALSE), m_dSlope(0)
{
}

CMeasureValue::CMeasureValue(int nSample, int nTime, float fValue, float fScale, BOOL bFahrenheit)
    : m_nSample(nSample), m_nTime(nTime), m_fValue(fValue), m_fScale(fScale), m_bFahrenheit(bFahrenheit),
      m_dSlope(0)
{
}

CMeasureValue::~CMeasureValue()
{
}

double CMeasureValue::GetScaledValue() const
{
    return ToUnit(m_fValue, m_bFahrenheit);
}

// The factor applies before the conversion, or it would scale the offset of 32 too: factor 2 on
// 100 gives 392 °F, not 424.
double CMeasureValue::GetValue() const
{
    return ToUnit((double)m_fScale * m_fValue, m_bFahrenheit);
}

CString CMeasureValue::GetValueText(BOOL bWithUnit) const
{
    CString text, unit;
    text.Format("%#4.1f", GetValue());
    if (bWithUnit)
    {
        unit.LoadString(m_bFahrenheit ? IDS_STATION_UNIT_FAHRENHEIT : IDS_STATION_UNIT_CELSIUS);
        text += unit;
    }
    return text;
}

// The slope takes the factor but no Fahrenheit conversion. The number ends in a space even without
// the unit.
CString CMeasureValue::GetSlopeText(BOOL bWithUnit) const
{
    CString text, unit;
    text.Format("%#4.2f ", (double)m_fScale * m_dSlope);
    if (bWithUnit)
    {
        unit.LoadString(IDS_REC_SLOPE_UNIT);
        text += unit;
    }
    return text;
}

void CMeasureValue::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (DWORD)m_nSample << (DWORD)m_nTime << m_fValue << m_fScale << (DWORD)m_bFahrenheit << m_dSlope;
        StoreEnd(ar);
    }
    else
    {
        DWORD fahrenheit;
        // The integers were written as DWORD and are read back as int, both four bytes wide.
        ar >> m_nSample >> m_nTime >> m_fValue >> m_fScale >> fahrenheit >> m_dSlope;
        m_bFahrenheit = fahrenheit;
        SkipEnd(ar);
    }
}
