// COwnedWindowOrder: the shown windows a top-level window owns stay in front of it, as Windows keeps
// them. Wine without a window manager raises a window above all others on the screen whenever the
// focus moves into it, owner or not, and then takes the order of windows from the screen: a key or
// a click into the frame hid the bars floating over it and the dialogs it owns. So the windows in
// front of it go back over it on the screen at once, and the order is looked at again for a while.
// No state but the thread's focus watch.
//
// Differences from MFC: MFC has no such class; Windows needs none.
#pragma once
#include "AfxCore.h"

class COwnedWindowOrder
{
  public:
    // Puts the shown windows hTop owns, directly or through windows it owns, that stand behind it
    // back in front of it, in their order; the windows that were in front of it stay in front of
    // them.
    static void KeepInFront(HWND hTop);
    // Brings hWnd to the front on the screen also when the order of windows has it there already:
    // a window that did not overlap the one the screen raised keeps its place in that order, and
    // shows behind it once it is moved over it.
    static void RaiseOnScreen(HWND hWnd);
    // After the screen raised hTop above all others: the shown windows hTop owns, at any depth,
    // that come before it in the order of windows go back over it on the screen, in that order.
    // Every window of the framework taking the focus calls it for its top window.
    static void FollowOrderOnScreen(HWND hTop);
    // From now on every focus change on this thread is followed for a short while by KeepInFront
    // for each window of this thread in the chain of owners of the window taking the focus, the
    // last owner first. Once per thread; later calls do nothing.
    static void WatchFocus();
    // Whether msg is a tick of that watch: housekeeping, as the caret's blink, that does not end
    // the thread's idle time.
    static bool IsWatchTick(const MSG& msg);

  private:
    // RaiseOnScreen while the shown windows hRaise owns that come before it, and this thread's
    // shown windows kept above all others, are marked hidden: Wine keeps them before it in the
    // order of windows, and shows a window above the others on the screen only when no shown
    // window comes before it. Those kept above all others go back over it on the screen.
    static void RaiseOverOwned(HWND hRaise);
    static LRESULT CALLBACK OnCbt(int nCode, WPARAM wParam, LPARAM lParam);
    static void CALLBACK AfterFocus(HWND, UINT, UINT_PTR nIDEvent, DWORD);
};
