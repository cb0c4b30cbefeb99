// The system's common dialogs with the object attached through the hook: the modeless find
// dialog notifies its owner through the registered message; the modal ones run until a timer
// step ends them, and hand back what they were given or what was chosen.
#include "DlgTestApp.h"
#include "TestSupport.h"
#include <dlgs.h>

using namespace testing_support;

namespace
{
// The number of a registered message is known only at run time, so the message map entry refers to
// this variable and not to a constant.
UINT g_nFindMsg = CFindReplaceDialog::GetFindReplaceMsg();

// A copy of what the dialog reported with one message. The texts and flags change from press to
// press and the dialog object is deleted at the end, so they can't be read later.
struct FindRequest
{
    // Kept for comparing addresses only: once the dialog has closed, the object behind it is gone.
    CFindReplaceDialog* pNotifier;
    std::string text;
    bool bFindNext, bDown, bMatchCase, bTerminating;
};

class CFindOwner : public CWnd
{
  public:
    LRESULT OnFindReplace(WPARAM, LPARAM lParam)
    {
        // lParam points to the dialog's find structure, from which GetNotifier finds the C++
        // object. The object is still alive here, even for the closing message.
        CFindReplaceDialog* pDlg = CFindReplaceDialog::GetNotifier(lParam);
        m_requests.push_back({pDlg, std::string(pDlg->GetFindString()), pDlg->FindNext() != FALSE,
                              pDlg->SearchDown() != FALSE, pDlg->MatchCase() != FALSE,
                              pDlg->IsTerminating() != FALSE});
        return 0;
    }
    std::vector<FindRequest> m_requests;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFindOwner, CWnd)
ON_REGISTERED_MESSAGE(g_nFindMsg, OnFindReplace)
END_MESSAGE_MAP()

void Press(HWND hDlg, int nID)
{
    ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}

// Three presses give three requests: the first text, the changed text, and the notice that the
// dialog is closing. The owner records them while the test goes on, and they are checked at the
// end.
TEST(CommonDialogs, ModelessFindDialogPostsItsRegisteredMessage)
{
    CFindOwner owner;
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), _T("Besitzer"), WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
    // Must come from the heap, since the object deletes itself when its window goes; the test
    // therefore has no delete for it.
    CFindReplaceDialog* pDlg = new CFindReplaceDialog;
    ASSERT_TRUE(pDlg->Create(TRUE, _T("Suchtext"), NULL, FR_DOWN | FR_MATCHCASE, &owner));
    // Saved now because pDlg may not be dereferenced after the dialog has closed, while the handle
    // can still be given to IsWindow.
    HWND hDlg = pDlg->m_hWnd;
    ASSERT_NE(nullptr, hDlg);
    EXPECT_EQ(pDlg, CWnd::FromHandlePermanent(hDlg)); // attached while it runs
    EXPECT_EQ("Suchtext", TextOf(::GetDlgItem(hDlg, edt1)));

    Press(hDlg, IDOK);
    ::SetDlgItemText(hDlg, edt1, _T("Anderer"));
    Press(hDlg, IDOK);
    PumpMessages(30);
    Press(hDlg, IDCANCEL);
    // Lets the closing finish before the window is tested.
    PumpMessages(30);
    EXPECT_FALSE(::IsWindow(hDlg)); // and the object deleted itself

    ASSERT_EQ(3u, owner.m_requests.size());
    // Compares the pointer without following it, as the object no longer exists.
    EXPECT_EQ(pDlg, owner.m_requests[0].pNotifier);
    EXPECT_EQ("Suchtext", owner.m_requests[0].text);
    EXPECT_TRUE(owner.m_requests[0].bFindNext);
    EXPECT_TRUE(owner.m_requests[0].bDown);
    EXPECT_TRUE(owner.m_requests[0].bMatchCase);
    EXPECT_EQ("Anderer", owner.m_requests[1].text);
    // Closing sends a last message that has the terminating flag but no search request.
    EXPECT_TRUE(owner.m_requests[2].bTerminating);
    EXPECT_FALSE(owner.m_requests[2].bFindNext);
    owner.DestroyWindow();
}

TEST(CommonDialogs, ColorDialogReturnsTheColourOrCancels)
{
    for (int nButton : {IDOK, IDCANCEL})
    {
        CColorDialog dlg(RGB(10, 20, 30), CC_FULLOPEN);
        HWND hSeen = NULL;
        // DoModal blocks until the dialog ends, so the script's step presses the button from
        // inside. It posts the command instead of sending it, so the step returns before the
        // dialog closes.
        CModalScript script({[&] {
            hSeen = dlg.m_hWnd;
            ::PostMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                          (LPARAM)dlg.GetDlgItem(nButton)->GetSafeHwnd());
        }});
        EXPECT_EQ(nButton, dlg.DoModal());
        EXPECT_TRUE(script.Done());
        EXPECT_NE(nullptr, hSeen);
        // The object is detached again after the run, whichever button ended it.
        EXPECT_EQ(nullptr, dlg.m_hWnd);
        if (nButton == IDOK)
        {
            // Nothing was picked in the dialog, so OK hands back the colour it started with.
            EXPECT_EQ(RGB(10, 20, 30), dlg.GetColor());
        }
    }
}

// While a system dialog is up, a window floating beside its owner takes no input either (its
// owner the system dialog disables itself); afterwards both take input again.
TEST(CommonDialogs, FloatingWindowsWaitWhileASystemDialogIsUp)
{
    CWnd floating;
    ASSERT_TRUE(floating.CreateEx(0, AfxRegisterWndClass(0), _T("Schwebend"),
                                  WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(10, 10, 130, 90), AfxGetMainWnd(),
                                  0));
    // Both start as TRUE, so the checks below fail if the step never ran.
    BOOL bFloatingEnabled = TRUE, bOwnerEnabled = TRUE;
    CColorDialog dlg(RGB(10, 20, 30));
    CModalScript script({[&] {
        // The state has to be read while the dialog is up, because both windows are enabled again
        // by the time DoModal returns.
        bFloatingEnabled = floating.IsWindowEnabled();
        bOwnerEnabled = AfxGetMainWnd()->IsWindowEnabled();
        ::PostMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                      (LPARAM)dlg.GetDlgItem(IDCANCEL)->GetSafeHwnd());
    }});
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(bFloatingEnabled);
    EXPECT_FALSE(bOwnerEnabled);
    EXPECT_TRUE(floating.IsWindowEnabled());
    EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
    floating.DestroyWindow();
}

// Copies the first usable face name to the buffer in lParam, which must hold LF_FACESIZE
// characters. Returning 1 goes on with the enumeration and 0 stops it; faces that aren't TrueType
// and the vertical ones, marked by a leading @, are passed over.
int CALLBACK FirstTrueTypeFace(const LOGFONT* plf, const TEXTMETRIC*, DWORD nType, LPARAM lParam)
{
    if ((nType & TRUETYPE_FONTTYPE) == 0 || plf->lfFaceName[0] == '@')
        return 1;
    lstrcpyn((LPTSTR)lParam, plf->lfFaceName, LF_FACESIZE);
    return 0;
}

TEST(CommonDialogs, FontDialogStartsFromTheGivenFont)
{
    // A face this machine has: the fonts depend on what the system offers.
    TCHAR szFace[LF_FACESIZE] = {};
    HDC hScreen = ::GetDC(NULL);
    LOGFONT any = {};
    any.lfCharSet = ANSI_CHARSET;
    ::EnumFontFamiliesEx(hScreen, &any, &FirstTrueTypeFace, (LPARAM)szFace, 0);
    ::ReleaseDC(NULL, hScreen);
    // The buffer stays empty if no face qualified, and the rest of the test would then have no
    // font to ask for.
    ASSERT_NE('\0', szFace[0]);
    LOGFONT lf = {};
    // A negative height gives the character height without internal leading, in pixels: at 96 dpi,
    // 16 pixels are 16 * 72 / 96 = 12 points. The size check below asks only for more than 0,
    // since the result depends on the screen.
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lstrcpy(lf.lfFaceName, szFace);
    CFontDialog dlg(&lf, CF_SCREENFONTS | CF_EFFECTS);
    LOGFONT current = {};
    CModalScript script({[&] {
        // Reads the font while the dialog is open; the getters further down read what is left
        // after it has closed.
        dlg.GetCurrentFont(&current);
        ::PostMessage(dlg.m_hWnd, WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ(szFace, current.lfFaceName);
    EXPECT_EQ(szFace, dlg.GetFaceName());
    EXPECT_TRUE(dlg.IsBold());
    EXPECT_GT(dlg.GetSize(), 0);
}

TEST(CommonDialogs, PageSetupGivesThePrintersPaper)
{
    // All lengths are in hundredths of a millimetre, so margins of 2000 are 20 mm and A4 paper is
    // 21000 by 29700.
    CPageSetupDialog dlg(PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS);
    dlg.m_psd.rtMargin = CRect(2000, 2000, 2000, 2000);
    CModalScript script({[&] { ::PostMessage(dlg.m_hWnd, WM_COMMAND, IDOK, 0); }});
    INT_PTR nResult = dlg.DoModal();
    // A result other than IDOK with the step not run means that no dialog came up, and the test is
    // skipped. If the step did run, the same result fails at the next check.
    if (nResult != IDOK && !script.Done())
        GTEST_SKIP() << "no printer for the page set-up";
    ASSERT_EQ(IDOK, nResult);
    EXPECT_EQ("PDF", dlg.GetDeviceName());
    // The tolerance of 100 is one millimetre, which leaves room for drivers that round the paper
    // size.
    EXPECT_NEAR(21000, dlg.GetPaperSize().cx, 100); // A4
    EXPECT_NEAR(29700, dlg.GetPaperSize().cy, 100);
    CRect margins;
    dlg.GetMargins(&margins, NULL);
    EXPECT_EQ(CRect(2000, 2000, 2000, 2000), margins);
    // The device context belongs to the caller, who has to delete it.
    HDC hDC = dlg.CreatePrinterDC();
    EXPECT_NE(nullptr, hDC);
    if (hDC != NULL)
        ::DeleteDC(hDC);
}

// A Save As dialog with a template of ours below the system's controls; the first OK is refused.
class CTestFileDialog : public CFileDialog
{
  public:
    CTestFileDialog()
        : CFileDialog(FALSE, _T("txt"), NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      _T("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||"))
    {
        // The template has to be in the structure before DoModal, which passes the structure to
        // the system.
        m_ofn.Flags |= OFN_ENABLETEMPLATE;
        m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_FILEEXTRA);
    }
    void OnInitDone() override
    {
        ++m_nInitDone;
    }
    BOOL OnFileNameOK() override
    {
        // A nonzero result refuses the name. The first call counts to 1 and returns TRUE, so the
        // dialog stays; the second counts to 2, returns FALSE and lets it close.
        return ++m_nFileOK == 1;
    }
    int m_nInitDone = 0, m_nFileOK = 0;
};

TEST(CommonDialogs, FileDialogWithTemplateAndHook)
{
    // The file must not exist yet, or the overwrite prompt asked for in the constructor would come
    // up and hold the dialog.
    CString strPath = (TempFolder() + "\\neu.txt").c_str();
    CTestFileDialog dlg;
    bool bTemplateShown = false, bStillOpen = false;
    HWND hDialog = NULL;
    // The steps fill in the name, press OK, look whether the dialog is still there and press OK
    // again. The name goes to both edt1 and cmb13 because the file name field can have either id,
    // depending on the dialog's style.
    CModalScript script({[&] {
                             // With a template in an Explorer-style dialog, the object is attached
                             // to a child window that holds the template's controls; the dialog
                             // itself is its parent.
                             hDialog = ::GetParent(dlg.m_hWnd);
                             bTemplateShown = dlg.GetDlgItem(IDC_FILEEXTRA_CHECK) != NULL;
                             ::SendMessage(hDialog, CDM_SETCONTROLTEXT, edt1, (LPARAM)(LPCTSTR)strPath);
                             ::SendMessage(hDialog, CDM_SETCONTROLTEXT, cmb13, (LPARAM)(LPCTSTR)strPath);
                         },
                         [&] { ::PostMessage(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); },
                         [&] {
                             bStillOpen = ::IsWindow(hDialog) && dlg.m_hWnd != NULL;
                             ::PostMessage(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                         },
                         [&] {}},
                        150);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(bTemplateShown);
    EXPECT_TRUE(bStillOpen); // the refused name kept it open
    EXPECT_EQ(1, dlg.m_nInitDone);
    // One call for the refused OK and one for the accepted OK.
    EXPECT_EQ(2, dlg.m_nFileOK);
    // File names ignore case on Windows, so the path may come back written differently.
    EXPECT_EQ(0, strPath.CompareNoCase(dlg.GetPathName()));
    EXPECT_EQ("neu.txt", dlg.GetFileName());
    EXPECT_EQ("txt", dlg.GetFileExt());
    EXPECT_EQ("neu", dlg.GetFileTitle());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}
} // namespace
