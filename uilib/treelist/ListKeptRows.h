// SECListKeptRows: what the kept off-screen picture of a list holds of each row, so that a paint
// of the whole view draws only the rows that look different from the last time. Home, End and the
// page keys invalidate the whole view while they change two rows; under Wine drawing the other
// rows again costs more than the system's list spends on the whole key.
//
// A record says: the picture's band holds the row drawn with this key. The key holds everything
// the row's drawing reads (texts, colours, fonts, states, rectangles); the pass key everything
// shared by the rows (layout, styles, focus). A different pass key or a new bitmap forgets all.
#pragma once
#include "afxwin.h"
#include <string>
#include <vector>

class SECListKeptRows
{
  public:
    // Starts a pass over the picture of the given bitmap generation.
    void BeginPass(const std::string& passKey, UINT nGeneration);
    // Whether the band already shows the row with this key (the caller then leaves it alone).
    BOOL IsKept(int nRow, const CRect& band, const std::string& key) const;
    // The band was drawn anew with the row.
    void Drawn(int nRow, const CRect& band, const std::string& key);
    // The band was painted with something that is not a row.
    void Painted(const CRect& band);
    // The whole picture was painted without records.
    void Forget();

  private:
    struct Row
    {
        int nRow;
        CRect band;
        std::string key;
    };
    void DropOverlapping(const CRect& band);

    std::vector<Row> m_rows;
    std::string m_passKey;
    UINT m_nGeneration = 0;
};
