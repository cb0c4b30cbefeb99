// CPreviewView: the print preview of a view. A window of its own over the main window, with a
// bar (print, next/previous page, one/two pages, zoom, close) and the pages drawn through the
// printing view's OnPrepareDC/OnPrint into a CPreviewDC. Owns the print info and the DC; ends
// itself through the printing view's OnEndPrintPreview.
//
// Differences from MFC:
// - Not a CScrollView put in place of the frame's view: a popup window owned by the main
//   window, which shows scroll bars of its own while a zoomed page is larger than its client area.
// - Keys: Esc closes; Alt with a button's mnemonic presses it; Tab goes into the bar and around its
//   buttons; the arrows, Home, End and the page keys scroll a zoomed page, and turn the pages
//   when the whole page is shown. No key of the preview reaches the owner frame's accelerators.
#pragma once
#include "Wnd.h"
#include "WheelNotches.h"

class CView;
class CPrintInfo;
class CPreviewDC;
class CDialog;

class CPreviewView : public CWnd
{
    DECLARE_DYNAMIC(CPreviewView)

  public:
    enum
    {
        ZOOM_OUT = 0,
        ZOOM_MIDDLE = 1,
        ZOOM_IN = 2
    };

    // Construction
    CPreviewView();
    ~CPreviewView() override;

    // Shows the preview of pPrintView, taking pInfo over. On failure the preview deletes itself
    // (and pInfo) before returning FALSE.
    BOOL Create(CView* pPrintView, CPrintInfo* pInfo);

    // Attributes
    UINT GetCurrentPage() const
    {
        return m_nCurrentPage;
    }
    UINT GetPages() const
    {
        return m_nPages;
    }
    UINT GetZoomState() const
    {
        return m_nZoomState;
    }
    CPrintInfo* GetPrintInfo() const
    {
        return m_pPreviewInfo;
    }
    // The preview open now (one per thread at a time), else NULL.
    static CPreviewView* PASCAL GetActivePreview()
    {
        return s_pActive;
    }
    // Where page i (0 or 1) of the shown pages lies in the client area; empty when not shown.
    CRect GetPageRect(int i) const
    {
        return m_rectPage[i];
    }

    // Where the shown area lies in the zoomed page(s), in pixels from their top-left corner.
    CPoint GetScrollPosition() const
    {
        return m_ptScroll;
    }

    // Operations
    void SetCurrentPage(UINT nPage);
    void Close();
    // Keys for the preview that reach its window or its bar; TRUE when taken. May close the
    // preview (which deletes it).
    BOOL PreTranslateKey(MSG* pMsg);

    // Implementation
    CView* m_pPrintView;
    CDialog* m_pToolBar;

  protected:
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnPreviewClose();
    afx_msg void OnClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    DECLARE_MESSAGE_MAP()

  private:
    void PositionPages();
    void UpdateBar();
    UINT LastPage() const;
    BOOL OnNavigationKey(UINT nChar);
    BOOL PressMnemonic(TCHAR ch);
    BOOL KeepKey(MSG* pMsg);
    void SetZoomState(UINT nState);
    void OnScroll(int nBar, UINT nSBCode);
    void ScrollTo(CPoint pt);
    BOOL IsScrolling() const
    {
        return m_sizeView.cx < m_sizeTotal.cx || m_sizeView.cy < m_sizeTotal.cy;
    }

    CPrintInfo* m_pPreviewInfo;
    CPreviewDC* m_pPreviewDC;
    UINT m_nCurrentPage;
    UINT m_nPages;     // 1 or 2 shown side by side
    UINT m_nZoomState; // ZOOM_OUT fits the page(s) into the window
    int m_nScaleNum;   // screen pixels per m_nScaleDen printer pixels
    int m_nScaleDen;
    CRect m_rectPage[2];
    CPoint m_ptScroll; // top-left of the shown area within the pages and their margins
    CSize m_sizeTotal; // the pages with their margins
    CSize m_sizeView;  // the area below the bar that shows them
    BOOL m_bInLayout;  // scroll bars coming or going resize the window again
    CWheelNotches m_wheelNotches;
    static CPreviewView* s_pActive;
};
