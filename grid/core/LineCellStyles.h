// CGXLineCellStyles: the cells that removed rows or columns held, each with its place, kept to
// insert them again. The way back of an Undo that takes away the lines a paste added keeps only
// the cells those lines hold, not an entry for every cell of their whole width.
#pragma once
#include "grid/core/GridTypes.h"
#include "ObArray.h"
#include "DWordArray.h"

class CGXLineCellStyles : public CObArray
{
    DECLARE_DYNAMIC(CGXLineCellStyles)

  public:
    // Takes pStyle: the cell at nOther of the nLine-th removed line (from 0).
    void AddCell(ROWCOL nLine, ROWCOL nOther, CObject* pStyle)
    {
        Add(pStyle);
        m_anLine.Add(nLine);
        m_anOther.Add(nOther);
    }
    ROWCOL GetLine(INT_PTR i) const
    {
        return m_anLine[i];
    }
    ROWCOL GetOther(INT_PTR i) const
    {
        return m_anOther[i];
    }

  private:
    CDWordArray m_anLine, m_anOther;
};
