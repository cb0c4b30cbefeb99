// Texts the program shows under the fonts Wine is given: each fits the control that shows it, in
// the font that control draws with: the user mask's current station parameters and its pin-1
// choices, the labels of the options' general page inside their group frames, the close button of
// a maximised recording on the menu bar.
#include "AppIds.h"
#include "DialogAnswer.h"
#include "FirstStart.h"
#include "app/MeasureTableWnd.h"
#include "ScreenInput.h"
#include "TextFit.h"
#include "afxdlgs.h"
#include "station/record/IRControlDoc.h"
#include "uilib/bars/BtnCaption.h"
#include "uilib/bars/MDIMenuBar.h"
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
// The children of a dialog of the window class whose style, masked, is one of the kinds.
std::vector<HWND> ChildrenOf(HWND hDlg, const char* className, LONG mask, std::initializer_list<LONG> kinds)
{
    std::vector<HWND> found;
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        char szClass[16] = "";
        ::GetClassNameA(hChild, szClass, sizeof(szClass));
        const LONG kind = ::GetWindowLong(hChild, GWL_STYLE) & mask;
        if (lstrcmpiA(szClass, className) == 0 && std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            found.push_back(hChild);
    }
    return found;
}

// Checks every static text of a dialog against its control; the number checked.
int CheckStaticTexts(HWND hDlg)
{
    const std::vector<HWND> texts = ChildrenOf(hDlg, "Static", SS_TYPEMASK, {SS_LEFT, SS_CENTER, SS_RIGHT});
    for (HWND hText : texts)
        EXPECT_TRUE(ShowsWhole(hText));
    return (int)texts.size();
}

// Every visible control of a dialog that reaches into a group box lies inside its frame: clear of
// its lines and below its title; the number of groups.
int CheckGroupFrames(HWND hDlg)
{
    const std::vector<HWND> groups = ChildrenOf(hDlg, "Button", BS_TYPEMASK, {BS_GROUPBOX});
    for (HWND hGroup : groups)
    {
        char title[64] = "";
        ::GetWindowTextA(hGroup, title, sizeof title);
        CRect frame;
        ::GetWindowRect(hGroup, &frame);
        // The frame's etched lines take two pixels; its title stands on the top line.
        CRect inside = frame;
        inside.DeflateRect(2, 2);
        HDC hDC = ::GetDC(hGroup);
        HGDIOBJ hOld = ::SelectObject(hDC, (HFONT)::SendMessageA(hGroup, WM_GETFONT, 0, 0));
        TEXTMETRICA tm;
        ::GetTextMetricsA(hDC, &tm);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(hGroup, hDC);
        inside.top = frame.top + tm.tmHeight;
        for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != NULL;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            CRect rect, common;
            ::GetWindowRect(hChild, &rect);
            if (hChild == hGroup || !::IsWindowVisible(hChild) || !common.IntersectRect(&rect, &frame))
                continue;
            char text[64] = "";
            ::GetWindowTextA(hChild, text, sizeof text);
            EXPECT_TRUE(rect.left >= inside.left && rect.right <= inside.right && rect.top >= inside.top &&
                        rect.bottom <= inside.bottom)
                << "\"" << text << "\" at " << rect.left << "," << rect.top << "-" << rect.right << ","
                << rect.bottom << " in \"" << title << "\" within " << inside.left << "," << inside.top << "-"
                << inside.right << "," << inside.bottom;
        }
    }
    return (int)groups.size();
}
} // namespace

// The station's current parameters in the user mask, the longest texts they take, and the
// pin-1 positions in their drop-down list.
TEST_F(FirstStart, UserMaskTextsFitTheirControls)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    CDialog* pMask = m_pDoc->GetParameterDlg();
    ASSERT_TRUE(pMask != NULL && pMask->GetSafeHwnd() != NULL);
    m_pFrame->GetMeasureTableWnd().GetTabWnd().ActivateTab(CMeasureTableWnd::TabUserMask);
    PumpAsTheApplication(100);
    // What the parameter bar shows of the user mask at its default height.
    CRect rectShown;
    pMask->GetClientRect(&rectShown);
    pMask->ClientToScreen(&rectShown);
    CRect rectTabs;
    pMask->GetParent()->GetClientRect(&rectTabs);
    pMask->GetParent()->ClientToScreen(&rectTabs);
    rectShown.IntersectRect(&rectShown, &rectTabs);
    // Three-digit values, the longer sensor and unit texts.
    m_pDoc->SetProfileValues(99, 450, 450, 450, 999, 450, 100, "IR-Sensor",
                             " \xB0"
                             "F",
                             m_pView);
    m_pDoc->FillParameterDlg(TRUE);
    const int labels[] = {IDC_MASK_PROGRAM, IDC_MASK_T1,     IDC_MASK_T2,   IDC_MASK_T3,
                          IDC_MASK_TL,      IDC_MASK_ENERGY, IDC_MASK_TIME, IDC_MASK_SENSOR};
    for (int nID : labels)
    {
        CWnd* pLabel = pMask->GetDlgItem(nID);
        ASSERT_TRUE(pLabel != NULL);
        CString text;
        pLabel->GetWindowText(text);
        SCOPED_TRACE((LPCSTR)text);
        EXPECT_FALSE(text.IsEmpty());
        EXPECT_TRUE(ShowsWhole(pLabel->m_hWnd));
        CRect rectLabel;
        pLabel->GetWindowRect(&rectLabel);
        EXPECT_LE(rectLabel.bottom, rectShown.bottom) << "the line is shown";
    }
    EXPECT_GE(CheckStaticTexts(pMask->m_hWnd), 8 + 10) << "the labels of the fields too";
    CWnd* pLabel = pMask->GetDlgItem(IDC_MASK_SENSOR);
    CString sensor;
    pLabel->GetWindowText(sensor);
    EXPECT_EQ(0, sensor.Find("Sensor = IR-Sensor")) << (LPCSTR)sensor;

    // The pin-1 choices in the combo box's text field, in the combo box's font.
    CComboBox* pCombo = (CComboBox*)pMask->GetDlgItem(IDC_MASK_PIN1);
    ASSERT_TRUE(pCombo != NULL);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(pCombo->m_hWnd, &info));
    CClientDC dc(pCombo);
    dc.SelectObject(pCombo->GetFont());
    ASSERT_EQ(4, pCombo->GetCount());
    for (int i = 0; i < pCombo->GetCount(); i++)
    {
        CString text;
        pCombo->GetLBText(i, text);
        SCOPED_TRACE((LPCSTR)text);
        EXPECT_LE(dc.GetTextExtent(text).cx, CRect(info.rcItem).Width());
    }
    m_pDoc->SetModifiedFlag(FALSE);
}

// The labels of the options' general page, each within its control and inside its group's frame.
TEST_F(FirstStart, GeneralPageLabelsFit)
{
    StartAgain();
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
    ASSERT_TRUE(pFrame != NULL);
    int nChecked = 0, nGroups = 0;
    DialogAnswer answer;
    answer.nControl = ID_APPLY_NOW;
    answer.inspect = [&](HWND hSheet) {
        ::SendMessageA(hSheet, PSM_SETCURSEL, 2, 0);
        const HWND hPage = ::GetParent(DialogAnswer::Control(hSheet, IDC_GENERAL_TEMP_BASE));
        nChecked = CheckStaticTexts(hPage);
        nGroups = CheckGroupFrames(hPage);
    };
    answer.attempts = {DialogAnswer::Attempt({}, IDCANCEL)};
    answer.Arm();
    pFrame->SendMessage(WM_COMMAND, ID_OPTIONS);
    EXPECT_TRUE(answer.bSeen);
    EXPECT_GE(nChecked, 6) << "the page's labels";
    EXPECT_EQ(4, nGroups);
}

// A maximised recording's minimise, restore and close buttons at the right end of the menu bar:
// inside the part of the bar that shows, the close button's cross where the screen shows it.
TEST_F(FirstStart, MaximisedRecordingsCloseButtonShowsWhole)
{
    StartAgain();
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
    ASSERT_TRUE(pFrame != NULL);
    CMDIChildWnd* pChild = pFrame->MDIGetActive();
    ASSERT_TRUE(pChild != NULL);
    pFrame->SetForegroundWindow();
    pChild->MDIMaximize();
    PumpAsTheApplication(300);
    SECMenuBar* pBar = pFrame->GetMenuBar();
    ASSERT_TRUE(pBar != NULL && pBar->IsWindowVisible());
    SECBtnCaption* pCaption = NULL;
    for (int i = 0; i < pBar->GetBtnCount() && pCaption == NULL; i++)
        pCaption = dynamic_cast<SECBtnCaption*>(pBar->GetButton(i));
    ASSERT_TRUE(pCaption != NULL);
    ASSERT_FALSE(pCaption->HasStyle(TBBS_HIDDEN)) << "shown for a maximised child";
    // What of the bar shows: its window within its dock bar's client area.
    CRect rectShown, rectDock;
    pBar->GetWindowRect(&rectShown);
    pBar->GetParent()->GetClientRect(&rectDock);
    pBar->GetParent()->ClientToScreen(&rectDock);
    rectShown.IntersectRect(&rectShown, &rectDock);
    CRect rectButton = pCaption->GetRect();
    pBar->ClientToScreen(&rectButton);
    EXPECT_LE(rectButton.right, rectShown.right) << "the buttons end inside the bar";
    EXPECT_GE(rectButton.left, rectShown.left);
    // The cross of the close part crosses at its centre.
    const int xClose = rectButton.left + 2 * pCaption->m_cxPart + 2;
    const CPoint centre(xClose + pCaption->m_cxPart / 2, rectButton.top + pCaption->m_cyPart / 2);
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    HDC hScreen = ::GetDC(NULL);
    const COLORREF c = ::GetPixel(hScreen, centre.x, centre.y);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_LT(GetRValue(c) + GetGValue(c) + GetBValue(c), 3 * 100)
        << "the close cross at " << centre.x << "," << centre.y << ": " << std::hex << c;
}

// The about box: the program's name, version, copyright and comments from the version block and
// the notices each show whole, inside the box.
TEST_F(FirstStart, AboutBoxTextsShowWhole)
{
    StartAgain();
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
    ASSERT_TRUE(pFrame != NULL);
    int nChecked = 0;
    std::string comments;
    DialogAnswer answer;
    answer.nControl = IDC_INFO_COMMENTS;
    answer.inspect = [&](HWND hDlg) {
        comments = ControlText(hDlg, IDC_INFO_COMMENTS);
        nChecked = CheckStaticTexts(hDlg);
        CRect rectClient;
        ::GetClientRect(hDlg, &rectClient);
        for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != NULL;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            CRect rect;
            ::GetWindowRect(hChild, &rect);
            ::MapWindowPoints(NULL, hDlg, (POINT*)&rect, 2);
            EXPECT_LE(rect.right, rectClient.right) << WindowText(hChild) << " inside the box";
        }
    };
    answer.attempts = {DialogAnswer::Attempt({}, IDOK)};
    answer.Arm();
    pFrame->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_TRUE(answer.bSeen);
    EXPECT_NE(std::string::npos, comments.find("QM240D")) << comments;
    EXPECT_GE(nChecked, 10) << "the labels of the box";
}
