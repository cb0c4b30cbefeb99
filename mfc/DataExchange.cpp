// Dialog data exchange: the DDX_ transfers, the DDV_ checks and CWnd::UpdateData that runs them.
#include "DataExchange.h"
#include "AfxState.h"
#include "MessageSink.h"
#include "Exception.h"
#include <float.h>
#include <stdlib.h>
#include <errno.h>
#include <math.h>

// ---- CWnd members that drive an exchange

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // Lives on the stack for one pass. Its flag gives the direction: TRUE copies controls to
    // variables and checks them, FALSE copies variables to controls.
    CDataExchange dx(this, bSaveAndValidate);
    // Controls changed by the exchange must not send notifications back into it.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Saved and not just cleared afterwards, so that an UpdateData nested inside another exchange
    // gives the outer window its lockout back.
    HWND hWndOldLockout = pState->m_hLockoutNotifyWindow;
    pState->m_hLockoutNotifyWindow = m_hWnd;
    BOOL bOK = FALSE;
    try
    {
        // The exchange stops at the first failure. Values transferred before it stay changed, so
        // after a FALSE result the variables may be partly updated.
        DoDataExchange(&dx);
        bOK = TRUE;
    }
    catch (CUserException* e)
    {
        e->Delete(); // the failing DDX/DDV has told the user already
    }
    catch (CException* e)
    {
        // Reached by failures the user has not yet heard about, such as the exception PrepareCtrl
        // throws for an unknown control id.
        e->ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
        e->Delete();
    }
    // Both handlers above end without rethrowing, so this line also runs after a failed exchange.
    // Without it the window's notifications would stay locked out.
    pState->m_hLockoutNotifyWindow = hWndOldLockout;
    return bOK;
}

// The base version transfers nothing, so UpdateData returns TRUE for a window class that does not
// override it.
void CWnd::DoDataExchange(CDataExchange*)
{
}

// ---- CDataExchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(NULL),
      m_bEditLastControl(FALSE), m_idLastControl(0)
{
}

// Finds the control and records it as the one Fail returns the focus to. A DDV check must
// therefore directly follow the DDX call for the same control.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = NULL;
    m_pDlgWnd->GetDlgItem(nIDC, &hWndCtrl);
    if (hWndCtrl == NULL)
        AfxThrowNotSupportedException(); // a control id the template does not have
    // Recorded only after the lookup succeeded, so an unknown id leaves the previous control on
    // record.
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    m_idLastControl = nIDC;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which resets this flag to FALSE. The flag lets Fail select the
    // text and DDV_MaxChars set a typing limit.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Never returns: it ends by throwing the user exception, which UpdateData turns into FALSE. The
// focus moves only while reading, as a failure while writing is not the user's mistake.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != NULL)
    {
        // The user corrects the value where it was typed.
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// ---- helpers

static CString AfxCtrlText(HWND hWndCtrl)
{
    CString str;
    // The length leaves out the terminator while GetWindowText counts it. For "abc" nLen is 3 and
    // the call gets 4. The reported length can exceed the real one, so ReleaseBuffer measures the
    // text again.
    int nLen = ::GetWindowTextLength(hWndCtrl);
    ::GetWindowText(hWndCtrl, str.GetBuffer(nLen), nLen + 1);
    str.ReleaseBuffer();
    return str;
}

static void AfxSetCtrlText(HWND hWndCtrl, LPCTSTR lpszNew)
{
    // Unchanged text is not written again, so edit controls keep their selection and undo.
    if (AfxCtrlText(hWndCtrl) != lpszNew)
        ::SetWindowText(hWndCtrl, lpszNew);
}

// The noreturn attribute tells the compiler that callers do not go on to store a value after a
// failed parse. It holds because Fail always throws.
[[noreturn]] static void AfxFailWithMessage(CDataExchange* pDX, UINT nIDPrompt)
{
    // Shown before Fail moves the focus. The other way round, the box would take the focus away
    // from the control just chosen.
    AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Text holding one whole number (blanks around it allowed); FALSE for anything else.
static BOOL AfxParseSigned(LPCTSTR psz, long long minVal, long long maxVal, long long* pValue)
{
    while (*psz == ' ' || *psz == '\t')
        ++psz;
    // An empty or blank edit is refused and does not count as 0.
    if (*psz == 0)
        return FALSE;
    char* pEnd = NULL;
    // Cleared first because _strtoi64 sets errno on overflow but does not reset it on success. A
    // leftover ERANGE would refuse a good number.
    errno = 0;
    long long v = _strtoi64(psz, &pEnd, 10);
    if (pEnd == psz || errno == ERANGE)
        return FALSE;
    while (*pEnd == ' ' || *pEnd == '\t')
        ++pEnd;
    // Refuses trailing text such as "12a" and values outside the target type. With the limits of a
    // short, "32767" passes and "40000" fails. The output is written only after this test.
    if (*pEnd != 0 || v < minVal || v > maxVal)
        return FALSE;
    *pValue = v;
    return TRUE;
}

static BOOL AfxParseUnsigned(LPCTSTR psz, unsigned long long maxVal, unsigned long long* pValue)
{
    while (*psz == ' ' || *psz == '\t')
        ++psz;
    // Requiring a digit here also means that _strtoui64 always consumes something, so no check for
    // an unmoved pEnd is needed. "+5" is refused too, although AfxParseSigned accepts it.
    if (*psz < '0' || *psz > '9')
        return FALSE; // no sign: "-1" must not wrap round
    char* pEnd = NULL;
    errno = 0;
    unsigned long long v = _strtoui64(psz, &pEnd, 10);
    if (errno == ERANGE)
        return FALSE;
    while (*pEnd == ' ' || *pEnd == '\t')
        ++pEnd;
    // For a BYTE maxVal is 255, so "255" passes and "256" is refused before the caller's narrowing
    // cast could turn it into 0.
    if (*pEnd != 0 || v > maxVal)
        return FALSE;
    *pValue = v;
    return TRUE;
}

void AFXAPI AfxTakeDecimalComma(CString& strText)
{
    const int nComma = strText.Find(',');
    // The first and last comma being the same means there is exactly one. "1,5" becomes "1.5",
    // while "1,2,3" and "1,234.5" stay as they are. A lone comma counts as the decimal sign, so
    // "1,234" becomes "1.234".
    if (nComma >= 0 && nComma == strText.ReverseFind(',') && strText.Find('.') < 0)
        strText.SetAt(nComma, '.');
}

static BOOL AfxParseReal(LPCTSTR pszText, double* pValue)
{
    // A text with both a point and a comma, or with two commas, stays refused.
    CString strText(pszText);
    // Works on a local copy, so the caller's text keeps its comma.
    AfxTakeDecimalComma(strText);
    LPCTSTR psz = strText;
    while (*psz == ' ' || *psz == '\t')
        ++psz;
    if (*psz == 0)
        return FALSE;
    char* pEnd = NULL;
    double d = strtod(psz, &pEnd);
    if (pEnd == psz)
        return FALSE;
    while (*pEnd == ' ' || *pEnd == '\t')
        ++pEnd;
    // isfinite covers overflow, since strtod returns infinity for a text like "1e999", and it also
    // refuses words such as "inf" and "nan" that strtod accepts.
    if (*pEnd != 0 || !isfinite(d))
        return FALSE;
    *pValue = d;
    return TRUE;
}

// One body serves the signed types: the value travels as long long, and minVal and maxVal carry
// the limits of T. The variable is assigned only after a successful parse, so bad input leaves it
// untouched.
template <class T>
static void AfxTextSigned(CDataExchange* pDX, int nIDC, T& value, long long minVal, long long maxVal,
                          UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        long long v = 0;
        if (!AfxParseSigned(AfxCtrlText(hWndCtrl), minVal, maxVal, &v))
            AfxFailWithMessage(pDX, nIDPrompt);
        value = (T)v;
    }
    else
    {
        CString str;
        // The cast is needed because Format takes variable arguments and %I64d reads 64 bits,
        // while T may be narrower.
        str.Format(_T("%I64d"), (long long)value);
        AfxSetCtrlText(hWndCtrl, str);
    }
}

template <class T>
static void AfxTextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxVal, UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        unsigned long long v = 0;
        if (!AfxParseUnsigned(AfxCtrlText(hWndCtrl), maxVal, &v))
            AfxFailWithMessage(pDX, nIDPrompt);
        value = (T)v;
    }
    else
    {
        CString str;
        str.Format(_T("%I64u"), (unsigned long long)value);
        AfxSetCtrlText(hWndCtrl, str);
    }
}

template <class T> static void AfxTextReal(CDataExchange* pDX, int nIDC, T& value, int nDigits)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        double d = 0;
        // The size of T tells float from double. "1e39" is a finite double but lies above FLT_MAX,
        // about 3.4e38, so it is refused for a float and accepted for a double.
        if (!AfxParseReal(AfxCtrlText(hWndCtrl), &d) || (sizeof(T) == sizeof(float) && fabs(d) > FLT_MAX))
            AfxFailWithMessage(pDX, AFX_IDP_PARSE_REAL);
        value = (T)d;
    }
    else
    {
        CString str;
        // nDigits is the number of significant digits. A float 0.1 printed with FLT_DIG, which is
        // 6, shows as 0.1, while 15 digits would show 0.100000001490116.
        str.Format(_T("%.*g"), nDigits, (double)value);
        AfxSetCtrlText(hWndCtrl, str);
    }
}

// ---- DDX_Text

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    AfxTextUnsigned(pDX, nIDC, value, 255, AFX_IDP_PARSE_BYTE);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    AfxTextSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    AfxTextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    AfxTextUnsigned(pDX, nIDC, value, UINT_MAX, AFX_IDP_PARSE_UINT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    AfxTextSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    AfxTextUnsigned(pDX, nIDC, value, ULONG_MAX, AFX_IDP_PARSE_UINT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    AfxTextReal(pDX, nIDC, value, FLT_DIG);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    AfxTextReal(pDX, nIDC, value, DBL_DIG);
}

// Takes the text as it is, so reading cannot fail on its content. A length limit comes from a
// following DDV_MaxChars.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = AfxCtrlText(hWndCtrl);
    else
        AfxSetCtrlText(hWndCtrl, value);
}

// nMaxLen is the buffer size including the terminator: with 10, at most 9 characters are read and
// longer text is cut without a message.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        ::GetWindowText(hWndCtrl, value, nMaxLen);
    else
        AfxSetCtrlText(hWndCtrl, value);
}

// ---- buttons

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0);
    else
    {
        // The value is a reference, so an out-of-range state is also corrected to 0 in the
        // caller's variable. State 2 is the indeterminate one of a three-state box.
        if (value < 0 || value > 2)
            value = 0; // out-of-range states show unchecked, as the control would
        ::SendMessage(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
    }
}

// nIDC is the first button of a group (WS_GROUP); value is the index of the checked one or -1.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // Set first so that -1 remains when no button of the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int iButton = 0;
    // The body runs before the test because the first button carries WS_GROUP itself and would end
    // the loop at once. The walk stops at the next control with WS_GROUP or at the last sibling.
    do
    {
        // Only radio buttons are counted. In a group of button, label, button, button, with the
        // last one checked, the label is skipped and the value is 2.
        if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        {
            // Writing sends a state to every radio button, so the earlier choice is cleared, and a
            // value of -1 leaves them all unchecked.
            if (pDX->m_bSaveAndValidate)
            {
                if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = iButton;
            }
            else
                ::SendMessage(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            iButton++;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != NULL && !(::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

// ---- list and combo boxes

static CString AfxItemText(HWND hWndCtrl, UINT nLenMsg, UINT nTextMsg, int nIndex)
{
    CString str;
    // The message numbers are parameters so that list boxes and combo boxes share this code. An
    // error gives -1, which fails the test below and yields an empty string, as an empty item
    // does.
    int nLen = (int)::SendMessage(hWndCtrl, nLenMsg, nIndex, 0);
    if (nLen > 0)
    {
        ::SendMessage(hWndCtrl, nTextMsg, nIndex, (LPARAM)str.GetBuffer(nLen));
        str.ReleaseBuffer(nLen);
    }
    return str;
}

// Reading without a selection gives an empty string. Writing selects the first item that begins
// with the value, ignoring case, so "Ann" can select "Anna". If none matches, the selection is
// cleared.
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        int nIndex = (int)::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
        value = nIndex != LB_ERR ? AfxItemText(hWndCtrl, LB_GETTEXTLEN, LB_GETTEXT, nIndex) : CString();
    }
    else if (::SendMessage(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) == LB_ERR)
        ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)-1, 0);
}

void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        DDX_LBString(pDX, nIDC, value);
    else
    {
        // Matches the whole item, still ignoring case. When nothing is found the result is -1,
        // which LB_SETCURSEL takes as the request to clear the selection.
        int i = (int)::SendMessage(hWndCtrl, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
        ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)i, 0);
    }
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
    else
        ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    // Prepared as a plain control, not as an edit, so Fail sets the focus to the combo box but
    // sends it no EM_SETSEL.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        // A drop-down list has no edit: its text is that of the selected item.
        if ((::GetWindowLong(hWndCtrl, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST)
        {
            // The style test above masks the two low bits because the combo type is a number, not
            // a flag: simple is 1, drop-down 2 and drop-down list 3.
            int nIndex = (int)::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0);
            value =
                nIndex != CB_ERR ? AfxItemText(hWndCtrl, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex) : CString();
        }
        else
            value = AfxCtrlText(hWndCtrl);
    }
    else if (::SendMessage(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) == CB_ERR)
        AfxSetCtrlText(hWndCtrl, value); // ignored by drop-down lists
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        DDX_CBString(pDX, nIDC, value);
    else
    {
        // Unlike in DDX_LBStringExact, a miss needs its own branch: a combo box with an edit can
        // show text that is not among its items.
        int i = (int)::SendMessage(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
        if (i == CB_ERR)
            AfxSetCtrlText(hWndCtrl, value);
        else
            ::SendMessage(hWndCtrl, CB_SETCURSEL, (WPARAM)i, 0);
    }
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0);
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

// The control keeps the position within its scroll range, so the range has to be set before the
// writing pass. The same goes for DDX_Slider.
void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(hWndCtrl, SB_CTL);
    else
        ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessage(hWndCtrl, TBM_GETPOS, 0, 0);
    else
        ::SendMessage(hWndCtrl, TBM_SETPOS, TRUE, value);
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The first exchange attaches the control, whatever its direction, and later ones return here.
    // Place this call before any code in DoDataExchange that uses rControl, whose window does not
    // exist until then.
    if (rControl.m_hWnd != NULL)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

// ---- DDV

static void AfxFailRange(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpszMin, LPCTSTR lpszMax)
{
    if (!pDX->m_bSaveAndValidate)
        return; // the check belongs to reading only
    CString prompt;
    // The first placeholder of the prompt receives the minimum and the second the maximum. Both
    // arrive as text, so one function serves integers and reals.
    AfxFormatString2(prompt, nIDPrompt, lpszMin, lpszMax);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

static void AfxCheckSigned(CDataExchange* pDX, long long value, long long minVal, long long maxVal)
{
    // Both limits are inclusive: for 1 to 10, the value 10 passes and 11 fails. Writing is not
    // checked, so a variable that is out of range can still be shown.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin, strMax;
    strMin.Format(_T("%I64d"), minVal);
    strMax.Format(_T("%I64d"), maxVal);
    AfxFailRange(pDX, AFX_IDP_PARSE_INT_RANGE, strMin, strMax);
}

static void AfxCheckUnsigned(CDataExchange* pDX, unsigned long long value, unsigned long long minVal,
                             unsigned long long maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin, strMax;
    strMin.Format(_T("%I64u"), minVal);
    strMax.Format(_T("%I64u"), maxVal);
    AfxFailRange(pDX, AFX_IDP_PARSE_INT_RANGE, strMin, strMax);
}

static void AfxCheckReal(CDataExchange* pDX, double value, double minVal, double maxVal, int nDigits)
{
    // Written as a test for being inside the range, so a NaN, for which every comparison is false,
    // is treated as out of range.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin, strMax;
    strMin.Format(_T("%.*g"), nDigits, minVal);
    strMax.Format(_T("%.*g"), nDigits, maxVal);
    AfxFailRange(pDX, AFX_IDP_PARSE_REAL_RANGE, strMin, strMax);
}

// The DDX call before it has already stored the value, so after a failed check the variable holds
// the rejected number. Use such variables only when UpdateData returned TRUE.
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    AfxCheckUnsigned(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    AfxCheckSigned(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    AfxCheckSigned(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    AfxCheckSigned(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    AfxCheckUnsigned(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    AfxCheckUnsigned(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    AfxCheckReal(pDX, value, minVal, maxVal, FLT_DIG);
}
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    AfxCheckReal(pDX, value, minVal, maxVal, DBL_DIG);
}

// Works in both directions: writing limits what can be typed into the edit, reading checks the
// length. The second is still needed because EM_LIMITTEXT does not shorten text set by the
// program.
void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    if (pDX->m_bSaveAndValidate)
    {
        if (value.GetLength() <= nChars)
            return;
        CString strMax;
        strMax.Format(_T("%d"), nChars);
        CString prompt;
        AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, strMax);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        pDX->Fail();
    }
    else if (pDX->m_hWndLastControl != NULL && pDX->m_bEditLastControl)
        ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
}
