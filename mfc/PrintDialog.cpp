// CPrintDialog: the system dialog over PRINTDLG, and printer DCs from DEVNAMES/DEVMODE.
#include "PrintDialog.h"
#include "WinApp.h"

// Runs the Windows print dialog over the m_pd record and gets printer DCs and device names from
// the global memory handles kept there. DoModal lets the user choose, while GetDefaults fills the
// same handles without showing a window. The name getters and CreatePrinterDC read those handles
// afterwards, so without hDevNames the names are empty and no DC is made.
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

HDC AFXAPI AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (hDevNames == NULL)
        return NULL;
    LPDEVNAMES lpDevNames = (LPDEVNAMES)::GlobalLock(hDevNames);
    if (lpDevNames == NULL)
        return NULL;
    LPDEVMODE lpDevMode = hDevMode != NULL ? (LPDEVMODE)::GlobalLock(hDevMode) : NULL;
    // DEVNAMES offsets count characters, not bytes, so the cast to LPCTSTR has to come before the
    // addition. A NULL lpDevMode gives the driver's default settings.
    HDC hDC = ::CreateDC((LPCTSTR)lpDevNames + lpDevNames->wDriverOffset,
                         (LPCTSTR)lpDevNames + lpDevNames->wDeviceOffset,
                         (LPCTSTR)lpDevNames + lpDevNames->wOutputOffset, lpDevMode);
    ::GlobalUnlock(hDevNames);
    if (hDevMode != NULL)
        ::GlobalUnlock(hDevMode);
    return hDC;
}

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd(), m_bOwnDevHandles(FALSE)
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags =
        dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC) | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    m_pd.lpfnPrintHook = &CCommonDialog::HookProc;
    m_pd.lpfnSetupHook = &CCommonDialog::HookProc;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC != NULL)
        ::DeleteDC(m_pd.hDC);
    // Set only once GetDefaults has succeeded; handles put into m_pd by others stay theirs to
    // free.
    if (m_bOwnDevHandles)
    {
        if (m_pd.hDevMode != NULL)
            ::GlobalFree(m_pd.hDevMode);
        if (m_pd.hDevNames != NULL)
            ::GlobalFree(m_pd.hDevNames);
    }
}

static BOOL AfxRunPrintDlg(void* pRecord)
{
    return ::PrintDlg((PRINTDLG*)pRecord);
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = OwnerForSystemDialog();
    // The handle is cleared as well as deleted, or a cancelled dialog would leave the destructor a
    // dead DC to delete again.
    if (m_pd.hDC != NULL)
    {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = NULL;
    }
    return RunSystemDialog(&AfxRunPrintDlg, &m_pd);
}

BOOL CPrintDialog::GetDefaults()
{
    // The system makes new device handles: this object owns them from now on.
    PRINTDLG pd = m_pd;
    // PD_RETURNDEFAULT requires NULL device handles, so the call works on a copy and a failure
    // leaves m_pd as it was.
    pd.Flags = (m_pd.Flags | PD_RETURNDEFAULT) & ~(PD_RETURNDC | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK);
    pd.hDevMode = NULL;
    pd.hDevNames = NULL;
    pd.hwndOwner = NULL;
    if (!::PrintDlg(&pd))
        return FALSE;
    m_pd.hDevMode = pd.hDevMode;
    m_pd.hDevNames = pd.hDevNames;
    m_bOwnDevHandles = TRUE;
    return TRUE;
}

CString AFXAPI AfxDevNamesPart(HGLOBAL hDevNames, WORD DEVNAMES::*pOffset)
{
    CString str;
    LPDEVNAMES lpDevNames = hDevNames != NULL ? (LPDEVNAMES)::GlobalLock(hDevNames) : NULL;
    if (lpDevNames != NULL)
    {
        str = (LPCTSTR)lpDevNames + lpDevNames->*pOffset;
        ::GlobalUnlock(hDevNames);
    }
    return str;
}

CString CPrintDialog::GetDeviceName() const
{
    return AfxDevNamesPart(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}
CString CPrintDialog::GetDriverName() const
{
    return AfxDevNamesPart(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}
CString CPrintDialog::GetPortName() const
{
    return AfxDevNamesPart(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}

// The pointer comes back locked: the caller unlocks m_pd.hDevMode after use, as GetCopies does.
LPDEVMODE CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode != NULL ? (LPDEVMODE)::GlobalLock(m_pd.hDevMode) : NULL;
}

int CPrintDialog::GetCopies() const
{
    // With this flag the DEVMODE holds the count: dmCopies of 3 gives 3 whatever nCopies says, and
    // no DEVMODE gives 1.
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
    {
        LPDEVMODE lpDevMode = GetDevMode();
        int nCopies = lpDevMode != NULL ? lpDevMode->dmCopies : 1;
        if (lpDevMode != NULL)
            ::GlobalUnlock(m_pd.hDevMode);
        return nCopies;
    }
    return m_pd.nCopies;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDC != NULL)
        ::DeleteDC(m_pd.hDC);
    m_pd.hDC = AfxCreateDC(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}
