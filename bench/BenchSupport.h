// What the benchmarks share: a clock in seconds, the thread's processor time, pumping the waiting messages,
// the median and the median of the rounds' ratios, the memory in use, a run of the same benchmark in a
// process of its own.
#pragma once
#include "afxwin.h"
#include <algorithm>
#include <string>
#include <vector>

inline double BenchNow()
{
    LARGE_INTEGER f, c;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

// Processor time of the calling thread, user and kernel: on a loaded machine it shows what the
// work costs when the wall clock mostly shows the wait for a core.
inline double BenchThreadSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    auto seconds = [](const FILETIME& t) {
        return (double)(((ULONGLONG)t.dwHighDateTime << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

inline void BenchPump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

inline double BenchMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The median of the rounds' ratios of a to b, each round's pair measured side by side, so that a
// slow moment of the machine weighs on both of a round and not on the figure. A round in which b
// took no time (or did not run) gives a ratio that passes no goal.
inline double BenchMedianRatio(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        ratios.push_back(b[i] > 0 ? a[i] / b[i] : 1e9);
    return ratios.empty() ? 1e9 : BenchMedian(ratios);
}

// The pixels of a DC's rectangle, row by row, as 32-bit colours; empty when the system gave none.
inline std::vector<DWORD> BenchDcPixels(HDC hdc, int x, int y, int cx, int cy)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels;
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HDC hMem = ::CreateCompatibleDC(hdc);
    if (hBitmap != NULL && hMem != NULL)
    {
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        if (::BitBlt(hMem, 0, 0, cx, cy, hdc, x, y, SRCCOPY))
        {
            ::GdiFlush();
            pixels.assign((const DWORD*)pBits, (const DWORD*)pBits + (size_t)cx * cy);
        }
        ::SelectObject(hMem, hOld);
    }
    if (hMem != NULL)
        ::DeleteDC(hMem);
    if (hBitmap != NULL)
        ::DeleteObject(hBitmap);
    return pixels;
}

// The bytes held in live blocks of all the process's heaps (Wine reports no private bytes); with
// bOverhead, the heaps' own bytes for those blocks too.
inline SIZE_T BenchHeapBytes(BOOL bOverhead = FALSE)
{
    HANDLE ahHeaps[64];
    DWORD nHeaps = ::GetProcessHeaps(64, ahHeaps);
    SIZE_T nBytes = 0;
    for (DWORD i = 0; i < nHeaps && i < 64; i++)
    {
        if (!::HeapLock(ahHeaps[i]))
            continue;
        PROCESS_HEAP_ENTRY e = {};
        while (::HeapWalk(ahHeaps[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                nBytes += e.cbData + (bOverhead ? e.cbOverhead : 0);
        ::HeapUnlock(ahHeaps[i]);
    }
    return nBytes;
}

// Runs this benchmark's program again with the given argument and waits for it: what a user waits
// for first is timed in a process that has not yet built or touched the same data. The child's exit
// code, or -1 when it could not be started.
inline int BenchRunSelf(const char* pszArgument)
{
    char path[MAX_PATH];
    if (::GetModuleFileNameA(NULL, path, MAX_PATH) == 0)
        return -1;
    std::string command = std::string("\"") + path + "\" " + pszArgument;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return -1;
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD dwCode = (DWORD)-1;
    ::GetExitCodeProcess(pi.hProcess, &dwCode);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return (int)dwCode;
}
