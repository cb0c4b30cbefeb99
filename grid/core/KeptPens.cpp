// Pens kept for the thread's paints.
#include "grid/core/KeptPens.h"
#include "ThreadObject.h"
#include <algorithm>
#include <vector>

namespace
{
class Pens
{
  public:
    Pens()
    {
        m_pens.reserve(kMaxPens);
    }
    ~Pens()
    {
        for (const Pen& pen : m_pens)
            ::DeleteObject(pen.hPen);
    }
    Pens(const Pens&) = delete;
    Pens& operator=(const Pens&) = delete;

    HPEN Solid(COLORREF cr)
    {
        for (size_t i = 0; i < m_pens.size(); i++)
            if (m_pens[i].cr == cr)
            {
                // The colours in use stay; those no longer asked for go first.
                std::rotate(m_pens.begin() + i, m_pens.begin() + i + 1, m_pens.end());
                return m_pens.back().hPen;
            }
        HPEN hPen = ::CreatePen(PS_SOLID, 1, cr);
        if (hPen == NULL)
            return NULL;
        // A few colours at most: the header edges' (the system's highlight, which the user may
        // change, and black) and the grid lines'.
        if (m_pens.size() >= kMaxPens)
        {
            ::DeleteObject(m_pens.front().hPen);
            m_pens.erase(m_pens.begin());
        }
        m_pens.push_back({cr, hPen});
        return hPen;
    }

  private:
    static constexpr size_t kMaxPens = 8;
    struct Pen
    {
        COLORREF cr;
        HPEN hPen;
    };
    std::vector<Pen> m_pens; // room for all, made at once: storing a pen never fails
};
} // namespace

HPEN CGXKeptPens::Solid(COLORREF cr)
{
    return CThreadObject<Pens>::Get().Solid(cr);
}
