// CWheelNotches: the mouse wheel counted in whole notches. A touchpad sends deltas smaller than a
// notch; each window keeps what is left over and acts only once a whole notch is turned.
#pragma once
#include <windows.h>

class CWheelNotches
{
  public:
    // Adds a wheel delta and answers the whole notches it completes (negative towards the user);
    // the rest waits for the next delta. Turning the other way drops the rest.
    int Add(short zDelta)
    {
        if ((zDelta < 0) != (m_nRest < 0))
            m_nRest = 0;
        m_nRest += zDelta;
        const int nNotches = m_nRest / WHEEL_DELTA;
        m_nRest -= nNotches * WHEEL_DELTA;
        return nNotches;
    }

    // The lines a notch scrolls as the system sets them (3 where it cannot tell); WHEEL_PAGESCROLL
    // stands for a page a notch.
    static UINT LinesPerNotch()
    {
        UINT nLines = 3;
        ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
        return nLines;
    }

  private:
    int m_nRest = 0;
};
