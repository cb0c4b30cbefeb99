/*
 * Injects mouse and keyboard input for tests and reads back the pixels and window order that
 * result. SendKey pumps messages before it returns, whereas QueueKeys and QueueKeyWith leave their
 * keys waiting until the caller pumps. ClientPicture copies the client area once in its
 * constructor, so its later comparisons work on that copy and not on the live window. Its counting
 * methods clip their rectangles first and then read single pixels through At.
 */
#include "ScreenInput.h"
#include "TestSupport.h"
#include <algorithm>

namespace testing_support
{

void ClickAt(POINT screen)
{
    MoveMouseTo(screen);
    SendLeftButton(true);
    SendLeftButton(false);
}

void SendKey(WORD vk)
{
    INPUT in[2] = {};
    for (int i = 0; i < 2; i++)
    {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = vk;
        in[i].ki.dwFlags = i == 1 ? KEYEVENTF_KEYUP : 0;
    }
    ::SendInput(2, in, sizeof(INPUT));
    PumpMessages(50);
}

void QueueKeyWith(WORD vkHeld, WORD vk)
{
    // The held key goes up last, so the other key's press and release both fall within it and no
    // key stays down.
    QueueKeys({{vkHeld, true}, {vk, true}, {vk, false}, {vkHeld, false}});
}

void QueueKeys(const std::vector<std::pair<WORD, bool>>& keys)
{
    std::vector<INPUT> in;
    for (const auto& key : keys)
    {
        INPUT one = {};
        one.type = INPUT_KEYBOARD;
        one.ki.wVk = key.first;
        one.ki.dwFlags = key.second ? 0 : KEYEVENTF_KEYUP;
        in.push_back(one);
    }
    // One SendInput call for the whole list keeps other input from slipping in between the keys.
    if (!in.empty())
        ::SendInput((UINT)in.size(), in.data(), sizeof(INPUT));
}

POINT CentreOf(HWND hWnd)
{
    RECT rect;
    ::GetWindowRect(hWnd, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

COLORREF ScreenPixel(HWND hWnd, int x, int y)
{
    HDC hDC = ::GetDC(hWnd);
    COLORREF color = ::GetPixel(hDC, x, y);
    ::ReleaseDC(hWnd, hDC);
    return color;
}

bool IsInFrontOf(HWND hWnd, HWND hBehind)
{
    // GW_HWNDPREV walks siblings towards the top, so a window under another parent is not found,
    // and a window is not in front of itself.
    for (HWND h = ::GetWindow(hBehind, GW_HWNDPREV); h != NULL; h = ::GetWindow(h, GW_HWNDPREV))
        if (h == hWnd)
            return true;
    return false;
}

void TakeScreenEvents(DWORD ms)
{
    const DWORD dwStart = ::GetTickCount();
    MSG msg;
    // The unsigned difference stays right when the tick count wraps to zero.
    while (::GetTickCount() - dwStart < ms)
    {
        // A message no window gets: Wine reads the screen's events while it looks for one.
        ::PeekMessage(&msg, NULL, WM_APP + 0x3FFF, WM_APP + 0x3FFF, PM_NOREMOVE);
        ::Sleep(5);
    }
}

ClientPicture::ClientPicture(HWND hWnd)
{
    RECT client;
    ::GetClientRect(hWnd, &client);
    m_cx = client.right;
    m_cy = client.bottom;
    if (m_cx <= 0 || m_cy <= 0)
    {
        // An empty client area leaves m_bits empty; Clip then yields empty rectangles and the
        // counts are 0.
        m_cx = m_cy = 0;
        return;
    }
    // A DC from the cache, clipped as the window's style says: a window's own or class DC keeps
    // the mapping its code left on it.
    const LONG_PTR style = ::GetWindowLongPtr(hWnd, GWL_STYLE);
    const DWORD dwClip = ((style & WS_CLIPCHILDREN) ? DCX_CLIPCHILDREN : 0) |
                         ((style & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0);
    HDC hWndDC = ::GetDCEx(hWnd, NULL, DCX_CACHE | dwClip);
    HDC hMemDC = ::CreateCompatibleDC(hWndDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hWndDC, m_cx, m_cy);
    // GetDIBits needs the bitmap selected into no DC, so the old one goes back before the read.
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(hMemDC, 0, 0, m_cx, m_cy, hWndDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = m_cx;
    bmi.bmiHeader.biHeight = -m_cy; // top row first
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    // At 32 bits a pixel the rows have no padding, so one DWORD per pixel holds the picture
    // exactly.
    m_bits.resize((size_t)m_cx * (size_t)m_cy);
    ::GetDIBits(hMemDC, hBitmap, 0, (UINT)m_cy, m_bits.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
    ::ReleaseDC(hWnd, hWndDC);
}

COLORREF ClientPicture::At(int x, int y) const
{
    // No bounds check: x and y must lie inside the picture. The DIB holds red above blue, the
    // reverse of COLORREF: 0x00FF8000 becomes RGB(255, 128, 0).
    const DWORD v = m_bits[(size_t)y * (size_t)m_cx + (size_t)x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

RECT ClientPicture::Clip(const RECT& rect) const
{
    // A rectangle wholly outside comes back with left past right, as 120 to 100 in a picture 100
    // wide, and the callers' loops do not run.
    RECT r = {std::max(0L, (long)rect.left), std::max(0L, (long)rect.top),
              std::min((long)m_cx, (long)rect.right), std::min((long)m_cy, (long)rect.bottom)};
    return r;
}

int ClientPicture::CountOther(const RECT& rect, COLORREF colour) const
{
    const RECT r = Clip(rect);
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            n += At(x, y) != colour ? 1 : 0;
    return n;
}

int ClientPicture::ColumnsOther(const RECT& rect, COLORREF colour) const
{
    const RECT r = Clip(rect);
    int n = 0;
    for (int x = r.left; x < r.right; x++)
    {
        bool bOther = false;
        for (int y = r.top; y < r.bottom && !bOther; y++)
            bOther = At(x, y) != colour;
        n += bOther ? 1 : 0;
    }
    return n;
}

int ClientPicture::DiffersFrom(const ClientPicture& other) const
{
    if (m_cx != other.m_cx || m_cy != other.m_cy)
        return m_cx * m_cy + 1;
    int n = 0;
    for (size_t i = 0; i < m_bits.size(); i++)
        n += m_bits[i] != other.m_bits[i];
    return n;
}

int ClientPicture::DiffersFromMoved(const ClientPicture& before, const RECT& area, int dx,
                                    int& nCompared) const
{
    RECT r = Clip(area);
    const RECT b = before.Clip(area);
    // Keeps both x and x + dx inside the area. With columns 0 to 100, dx = 10 compares 0..89 with
    // the earlier 10..99, and dx = -10 compares 10..99 with 0..89. A shift as wide as the area
    // leaves nCompared at 0.
    r.left = std::max(r.left, b.left) + std::max(0, -dx);
    r.right = std::min(r.right, b.right) - std::max(0, dx);
    r.bottom = std::min(r.bottom, b.bottom);
    int n = 0;
    nCompared = 0;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
        {
            nCompared++;
            n += At(x, y) != before.At(x + dx, y) ? 1 : 0;
        }
    return n;
}

} // namespace testing_support
