/*
 * Remembers which row was drawn into which band of a picture, so that unchanged rows can be
 * skipped. BeginPass must come before the IsKept queries, because it discards records made under
 * another pass key or bitmap generation.
 */
#include "ListKeptRows.h"

void SECListKeptRows::BeginPass(const std::string& passKey, UINT nGeneration)
{
    if (passKey != m_passKey || nGeneration != m_nGeneration)
    {
        m_rows.clear();
        m_passKey = passKey;
        m_nGeneration = nGeneration;
    }
}

BOOL SECListKeptRows::IsKept(int nRow, const CRect& band, const std::string& key) const
{
    for (const Row& row : m_rows)
        if (row.band == band)
            return row.nRow == nRow && row.key == key;
    return FALSE;
}

void SECListKeptRows::Drawn(int nRow, const CRect& band, const std::string& key)
{
    DropOverlapping(band);
    m_rows.push_back(Row{nRow, band, key});
}

void SECListKeptRows::Painted(const CRect& band)
{
    DropOverlapping(band);
}

void SECListKeptRows::Forget()
{
    m_rows.clear();
    m_passKey.clear();
}

void SECListKeptRows::DropOverlapping(const CRect& band)
{
    CRect rcCommon;
    // Runs backwards because erasing a record shifts only the later ones, which have already been
    // checked.
    for (size_t i = m_rows.size(); i-- > 0;)
        if (rcCommon.IntersectRect(&m_rows[i].band, &band))
            m_rows.erase(m_rows.begin() + (std::ptrdiff_t)i);
}
