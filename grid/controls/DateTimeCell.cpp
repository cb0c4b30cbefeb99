// Date-time cells.
#include "grid/controls/DateTimeCell.h"
#include "grid/controls/ControlActivation.h"
#include "grid/controls/DTButtonGadget.h"
#include "grid/controls/DTListGadget.h"
#include "grid/controls/DTNumericGadget.h"
#include "grid/controls/DTSpinGadget.h"
#include "grid/controls/DTStaticGadget.h"
#include "grid/controls/PopupCalendar.h"
#include "grid/core/AbstractUserAttribute.h"
#include "grid/core/DrawingAndFormatting.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/FlagScope.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/Properties.h"
#include "grid/core/RangeList.h"
#include "grid/core/StylesMap.h"
#include "GridIds.h"
#include <algorithm>
#include <cstdlib>

// Shows and edits date-times in grid cells through three windows: the control itself is the editor
// of the current cell, m_draw lays out and formats cells that are not being edited, and m_measure
// serves sizing, searching and parsing. CreateWindows makes them on first need. Init loads a
// cell's format, limits and value into the editor; StartEditing activates it, and Draw then puts
// the window over the cell. OnChanging marks the value as modified, and Store writes it back to
// the grid only when that mark is set.
IMPLEMENT_DYNAMIC(CGXDateTimeCtrl, CGXBDateTimeCtrl)
GX_IMPLEMENT_CONTROL(CGXDateTimeCtrl, CGXStatic)

BEGIN_MESSAGE_MAP(CGXDateTimeCtrl, CGXBDateTimeCtrl)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SYSKEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_SHOWWINDOW()
ON_WM_LBUTTONUP()
ON_WM_ERASEBKGND()
ON_WM_GETDLGCODE()
ON_MESSAGE(WM_KEYUP, OnCellKeyMessage)
ON_MESSAGE(WM_SYSCHAR, OnCellKeyMessage)
ON_MESSAGE(WM_SYSKEYUP, OnCellKeyMessage)
END_MESSAGE_MAP()

namespace
{
// Pixels that ButtonsWidth takes off the text area for each button shown.
const int buttonWidth = 16;

CString AttributeText(const CGXStyle& style, WORD nID)
{
    // A missing attribute reads as empty text, which atoi turns into 0, so callers that want a
    // number need no test of their own.
    return style.HasUserAttribute(nID) ? style.GetUserAttribute(nID).GetValueText() : CString();
}

// The whole text as a number, FALSE when anything else stands in it.
BOOL WholeNumber(const CString& strText, double& d)
{
    // Trailing blanks are cut because strtod stops at them: "12 " passes as 12, while "12/5" stops
    // at the slash and fails. An empty text returns before d is set.
    CString str = strText;
    str.TrimLeft();
    str.TrimRight();
    if (str.IsEmpty())
        return FALSE;
    char* pEnd = NULL;
    d = strtod(str, &pEnd);
    return pEnd != NULL && *pEnd == 0;
}

BOOL IsField(const CGXBDTGadget* p)
{
    return p->IsKindOf(RUNTIME_CLASS(CGXBDTNumericGadget)) || p->IsKindOf(RUNTIME_CLASS(CGXBDTListGadget));
}

// The first field of a window from nFrom on that holds the find text: a number field by value
// (the text must begin with a digit), a name field by prefix; with bWhole the field's whole
// text (a number written with "%d") must equal it. Literal text never matches. -1 when none.
int MatchField(const CGXBDateTimeCtrl& wnd, const CGXFindReplaceSettings& find, int nFrom, BOOL bWhole)
{
    CString strFind = find.m_strFind;
    if (strFind.IsEmpty())
        return -1;
    if (!find.m_bMatchCase)
        strFind.MakeUpper();
    const CGXBDTGadgetArray& gadgets = wnd.GetGadgets();
    // A start of 0 is allowed: the fixed gadgets at the front are not searched, so a smaller nFrom
    // is raised to their count.
    for (INT_PTR i = std::max(nFrom, wnd.GetFixedCount()); i < gadgets.GetSize(); i++)
    {
        CGXBDTGadget* p = gadgets.GetGadget(i);
        CString strField;
        if (p->IsKindOf(RUNTIME_CLASS(CGXBDTNumericGadget)))
        {
            if (!bWhole)
            {
                // The comparison is by value, so "05" finds a field holding 5, and "20" does not
                // find 2024. The digit test keeps text such as "May" from matching a field of 0,
                // which is what atoi returns for it.
                if (isdigit((unsigned char)strFind[0]) && atoi(strFind) == p->GetValue())
                    return (int)i;
                continue;
            }
            // Whole matches compare text, so here "5" finds the field and "05" does not.
            strField.Format(_T("%d"), p->GetValue());
        }
        else if (p->IsKindOf(RUNTIME_CLASS(CGXBDTListGadget)))
            strField = p->GetText();
        else
            continue;
        if (!find.m_bMatchCase)
            strField.MakeUpper();
        if (bWhole ? strField == strFind : strField.Left(strFind.GetLength()) == strFind)
            return (int)i;
    }
    return -1;
}

// Puts a text into field i of a window: a number, or the first name it begins.
BOOL SetFieldText(CGXBDateTimeCtrl& wnd, int i, const CString& strText)
{
    CGXBDTGadget* p = wnd.GetGadgets().GetGadget(i);
    // Stays -1 when the text does not suit the field, and the window is then not notified at all.
    int n = -1;
    double d = 0;
    if (p->IsKindOf(RUNTIME_CLASS(CGXBDTListGadget)))
        n = ((CGXBDTListGadget*)p)->FindItem(0, strText);
    else if (p->IsKindOf(RUNTIME_CLASS(CGXBDTNumericGadget)) && WholeNumber(strText, d) && d >= 0 &&
             d < 100000)
        n = (int)d;
    // Validation comes first and && stops there, so a refused value is not set. A fraction has
    // been cut off by the cast: 5.7 arrives as 5.
    return n >= 0 && wnd.OnGadgetNotify(GXDT_NOTIFY_VALIDATE, p->GetId(), n) &&
           wnd.OnGadgetNotify(GXDT_NOTIFY_SET, p->GetId(), n);
}

// The composed style of a cell, for as long as it lives.
class CComposedStyle
{
  public:
    // The style comes from the grid and must go back to the same grid; the destructor does that on
    // each way out of FindText and ReplaceText.
    CComposedStyle(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
        : m_pGrid(pGrid), m_pStyle(pGrid->CreateStyle())
    {
        pGrid->ComposeStyleRowCol(nRow, nCol, m_pStyle);
    }
    ~CComposedStyle()
    {
        m_pGrid->RecycleStyle(m_pStyle);
    }
    // A copy would give the same style back to the grid twice.
    CComposedStyle(const CComposedStyle&) = delete;
    CComposedStyle& operator=(const CComposedStyle&) = delete;
    const CGXStyle& Get() const
    {
        return *m_pStyle;
    }

  private:
    CGXGridCore* m_pGrid;
    CGXStyle* m_pStyle;
};
} // namespace

CGXDateTimeCtrl::CGXDateTimeCtrl(CGXGridCore* pGrid, UINT nID, DWORD dwStyle)
    : CGXStatic(pGrid), m_nID(nID), m_dwCreateStyle(dwStyle)
{
}

CGXDateTimeCtrl::~CGXDateTimeCtrl()
{
    // CreateWindows may not have run or may have failed half way, so each window is tested before
    // it is destroyed.
    for (CWnd* pWnd : {(CWnd*)&m_measure, (CWnd*)&m_draw})
        if (pWnd->GetSafeHwnd())
            pWnd->DestroyWindow();
    if (HasWindow())
        DestroyWindow();
}

void CGXDateTimeCtrl::RegisterUserAttributes(CGXStylesMap* pStylesMap)
{
    // These five are added without a style; the ones below also get a control to edit them with.
    for (WORD nID : {GX_IDS_UA_DATEMIN, GX_IDS_UA_DATEMAX, GX_IDS_UA_CUSTOMFORMAT, GX_IDS_UA_DATEFORCENUMBER,
                     GX_IDS_UA_DATEPRECISION})
        pStylesMap->AddUserAttribute(nID);
    CString strChoices;
    if (!strChoices.LoadString(GX_IDS_CHOICE_DATEFIXEDFIELDS))
        AfxThrowResourceException();
    CGXStyle fixed;
    fixed.SetControl(GX_IDS_CTRL_CHECKLIST_COMBOBOX).SetChoiceList(strChoices);
    pStylesMap->AddUserAttribute(GX_IDS_UA_DATENOEDIT, &fixed);
    const struct
    {
        WORD nID;
        UINT nChoices;
    } combos[] = {{GX_IDS_UA_DATEVALIDMODE, GX_IDS_CHOICE_DATEVALIDMODE},
                  {GX_IDS_UA_DATEFORMATTYPE, GX_IDS_CHOICE_DATEFORMATTYPE}};
    for (const auto& c : combos)
    {
        if (!strChoices.LoadString(c.nChoices))
            AfxThrowResourceException();
        CGXStyle combo;
        combo.SetControl(GX_IDS_CTRL_TABBED_COMBOBOX)
            .SetChoiceList(strChoices)
            .SetUserAttributeText(GX_IDS_UA_TABLIST_KEYCOL, _T("1"))
            .SetUserAttributeText(GX_IDS_UA_TABLIST_TEXTCOL, _T("0"))
            .SetUserAttributeText(GX_IDS_UA_TABLIST_SHOWALLCOLS, _T("0"));
        pStylesMap->AddUserAttribute(c.nID, &combo);
    }
    // The preset "1" agrees with Init, which takes a missing attribute as fast input switched on.
    CGXStyle check;
    check.SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue(_T("1"));
    pStylesMap->AddUserAttribute(GX_IDS_UA_FASTINPUT, &check);
}

// Makes whichever of the three windows is still missing, so it can be called before each use. The
// rectangle matters only when the editor itself is created. FALSE means that the grid has no
// window yet or that a creation failed, and callers then leave the windows alone.
BOOL CGXDateTimeCtrl::CreateWindows(DWORD dwStyle, const CRect& rect)
{
    CWnd* pGridWnd = GetGridWnd();
    if (pGridWnd == NULL || pGridWnd->GetSafeHwnd() == NULL)
        return FALSE;
    CRect rectAway(30000, 30000, 30500, 30100);
    UINT nOffset = 1;
    for (CGXCaptiveDateTimeCtrl* pWnd : {&m_measure, &m_draw})
    {
        if (pWnd->GetSafeHwnd() == NULL)
            pWnd->Create(0, dwStyle & ~WS_VISIBLE, rectAway, pGridWnd, m_nID + nOffset);
        // Counted even when the window exists already, so m_measure keeps the id m_nID + 1 and
        // m_draw the id m_nID + 2.
        nOffset++;
    }
    if (!HasWindow())
        Create(0, dwStyle & ~WS_VISIBLE, rect, pGridWnd, m_nID);
    return HasWindow() && m_measure.GetSafeHwnd() && m_draw.GetSafeHwnd();
}

CRuntimeClass* CGXDateTimeCtrl::GetWndRuntimeClass()
{
    return GetRuntimeClass();
}

CWnd* CGXDateTimeCtrl::GetWndPtr() const
{
    return const_cast<CGXDateTimeCtrl*>(this);
}

void CGXDateTimeCtrl::SetActive(BOOL bActive)
{
    m_bActive = bActive;
}

BOOL CGXDateTimeCtrl::IsActive()
{
    return m_bActive;
}

void CGXDateTimeCtrl::SetModify(BOOL bModified)
{
    // Two flags are kept in step: m_bModified, which GetValue and Store read, and the base
    // window's own.
    m_bModified = bModified;
    CGXBDateTimeCtrl::SetModified(bModified);
}

BOOL CGXDateTimeCtrl::GetModify()
{
    return m_bModified;
}

// -- Formats and values ------------------------------------------------------------------------

BOOL CGXDateTimeCtrl::ApplyFormat(CGXBDateTimeCtrl* pWnd, const CGXStyle& style)
{
    // The type attribute decides first. Without it a picture means the custom format, and without
    // either the short date is used. Too large a type is cut down to formatDateTime. The result
    // tells whether the format shows a date, which Init keeps in m_bShowsDate.
    CString strType = AttributeText(style, GX_IDS_UA_DATEFORMATTYPE);
    CString strPicture = AttributeText(style, GX_IDS_UA_CUSTOMFORMAT);
    int nType = strType.IsEmpty() ? (strPicture.IsEmpty() ? formatShortDate : formatCustom)
                                  : std::min(atoi(strType), (int)formatDateTime);
    if (nType == formatCustom)
    {
        // Two custom formats share one type, so the picture has to be compared as well.
        if (pWnd->GetFormatType() != formatCustom || pWnd->GetFormatString() != strPicture)
            pWnd->SetFormat(strPicture);
    }
    else if (pWnd->GetFormatType() != nType)
        pWnd->SetFormat(nType);
    return !(nType < 1 || (nType == formatCustom && !pWnd->HasDateFields()));
}

// Tries the text as a date, unless numbers are forced, and then as a day number. FALSE means that
// the text could not be read and the window holds a default instead: today at midnight for formats
// with a date, midnight on 30 December 1899 for the others.
BOOL CGXDateTimeCtrl::ReadValue(CGXBDateTimeCtrl& wnd, const CString& strText)
{
    COleDateTime value;
    double d = 0;
    if (!m_bForceNumber && !strText.IsEmpty() && value.ParseDateTime(strText, 0, LOCALE_USER_DEFAULT) &&
        value.GetStatus() == COleDateTime::valid)
        return wnd.SetDateTime(value);
    // Day numbers count from 30 December 1899, so 2.25 is 6 a.m. on 1 January 1900. Zero is
    // refused as a value, and the limits are those of OLE dates, years 100 to 9999.
    if (WholeNumber(strText, d) && d != 0)
    {
        value = COleDateTime(d);
        if (value.GetStatus() == COleDateTime::valid && d >= -657434.0 && d <= 2958465.0)
            return wnd.SetDateTime(value);
    }
    int nType = wnd.GetFormatType();
    BOOL bDate = nType == formatShortDate || nType == formatLongDate || nType == formatDateTime ||
                 (nType == formatCustom && wnd.HasDateFields());
    COleDateTime now = COleDateTime::GetCurrentTime();
    wnd.SetDateTime(bDate ? COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0)
                          : COleDateTime(1899, 12, 30, 0, 0, 0));
    return FALSE;
}

CString CGXDateTimeCtrl::NumberText(const COleDateTime& value) const
{
    // The format is itself built by Format: a precision of 13 gives "%.13g". Thirteen digits leave
    // eight for the time of day beside a five-digit day number.
    CString strFormat, str;
    strFormat.Format(_T("%%.%dg"), m_nPrecision);
    str.Format(strFormat, value.m_dt);
    return str;
}

BOOL CGXDateTimeCtrl::ReadCell(CGXBDateTimeCtrl& wnd, const CGXStyle& style, const CString& strValue)
{
    if (strValue.IsEmpty() || !CreateWindows(WS_CHILD | m_dwCreateStyle, CRect(0, 0, 0, 0)))
        return FALSE;
    // ReadValue reads this member, which Init set for the editor's cell. It is swapped for the
    // cell at hand and put back, so that drawing or measuring another cell does not change how the
    // editor reads its text.
    BOOL bForce = m_bForceNumber;
    m_bForceNumber = AttributeText(style, GX_IDS_UA_DATEFORCENUMBER) == _T("1");
    // The format goes first, since the default that ReadValue falls back to depends on it.
    ApplyFormat(&wnd, style);
    BOOL bRead = ReadValue(wnd, strValue);
    m_bForceNumber = bForce;
    return bRead;
}

BOOL CGXDateTimeCtrl::FormatValueText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue,
                                      const CGXStyle& style)
{
    // A NULL raw value means the style's own value. The formatting runs through m_draw, so the
    // editor keeps its contents.
    CString strValue = pszRawValue != NULL ? CString(pszRawValue) : style.GetValue();
    strResult.Empty();
    // An empty value shows nothing and an unreadable one stands as it is.
    if (strValue.IsEmpty() || !CreateWindows(WS_CHILD | m_dwCreateStyle, CRect(0, 0, 0, 0)))
        return FALSE;
    strResult = ReadCell(m_draw, style, strValue) ? m_draw.GetGadgetText() : strValue;
    return TRUE;
}

void CGXDateTimeCtrl::GetStyleValueText(const CGXStyle& style, CString& strResult)
{
    // Text that parses as a date becomes its day number with six decimals, such as 2.250000 for 6
    // a.m. on 1 January 1900; other text stays unchanged.
    strResult = style.GetValue();
    COleDateTime value;
    if (!strResult.IsEmpty() && value.ParseDateTime(strResult, 0, LOCALE_USER_DEFAULT))
        strResult.Format(_T("%f"), value.m_dt);
}

BOOL CGXDateTimeCtrl::SplitText(const CString& strText, CStringArray& pieces)
{
    pieces.RemoveAll();
    CString strPiece;
    // Empty pieces are dropped, so a run of separators counts as one: "12", two blanks and "30"
    // give just 12 and 30.
    auto flush = [&] {
        if (!strPiece.IsEmpty())
            pieces.Add(strPiece);
        strPiece.Empty();
    };
    for (int i = 0; i < strText.GetLength(); i++)
    {
        char c = strText[i];
        if (c == '\r' || c == '\n' || c == ' ' || m_strFieldSeparators.Find(c) >= 0)
            flush();
        else
            strPiece += c;
    }
    // The last piece has no separator behind it that would have added it.
    flush();
    return pieces.GetSize() > 0;
}

// Deals the pieces out to the window's fields in gadget order. Fields left over keep the window's
// current value, and pieces left over are ignored: in a window of month, day and year, "3 4" gives
// 4 March in the year the window holds. The result is written only after the pieces have been
// read.
BOOL CGXDateTimeCtrl::FitPieces(CGXBDateTimeCtrl& wnd, const CString& strText, COleDateTime& value)
{
    CStringArray pieces;
    if (!SplitText(strText, pieces))
        return FALSE;
    int aFields[6] = {-1, -1, -1, -1, -1, -1}; // year, month, day, hour, minute, second
    INT_PTR nPiece = 0;
    const CGXBDTGadgetArray& gadgets = wnd.GetGadgets();
    for (INT_PTR i = wnd.GetFixedCount(); i < gadgets.GetSize() && nPiece < pieces.GetSize(); i++)
    {
        CGXBDTGadget* p = gadgets.GetGadget(i);
        int nId = p->GetId();
        // Literal text has the id -1 unless it is given another, and gadgets without a positive id
        // take no piece.
        if (nId <= 0)
            continue;
        const CString& strPiece = pieces[nPiece++];
        double d = 0;
        int n = -1;
        if (p->IsKindOf(RUNTIME_CLASS(CGXBDTListGadget)))
            n = ((CGXBDTListGadget*)p)->FindItem(0, strPiece);
        else if (WholeNumber(strPiece, d))
            n = (int)d;
        // One unreadable piece fails the whole text, so a date is not put together from the rest.
        if (n < 0)
            return FALSE;
        switch (nId)
        {
        case GXDT_YEAR4:
            aFields[0] = n;
            break;
        case GXDT_YEAR2:
            // The window chooses the century for a two-digit year, and the sum is the full year.
            aFields[0] = n + wnd.GetCentury(n);
            break;
        case GXDT_MONTH:
            aFields[1] = n;
            break;
        case GXDT_MONTHNAME:
            // Month names are counted from 0 but COleDateTime counts months from 1, so item 0
            // becomes month 1.
            aFields[1] = n + 1;
            break;
        case GXDT_DAY:
            aFields[2] = n;
            break;
        case GXDT_HOUR12:
        case GXDT_HOUR24:
            aFields[3] = n;
            break;
        case GXDT_MINUTE:
            aFields[4] = n;
            break;
        case GXDT_SECOND:
            aFields[5] = n;
            break;
        }
    }
    const COleDateTime& current = wnd.GetDateTime();
    int aCurrent[6] = {current.GetYear(), current.GetMonth(),  current.GetDay(),
                       current.GetHour(), current.GetMinute(), current.GetSecond()};
    for (int i = 0; i < 6; i++)
        if (aFields[i] < 0)
            aFields[i] = aCurrent[i];
    // The constructor checks the combination, so day 31 in a month of 30 leaves the status invalid
    // and the result FALSE.
    value = COleDateTime(aFields[0], aFields[1], aFields[2], aFields[3], aFields[4], aFields[5]);
    return value.GetStatus() == COleDateTime::valid;
}

// Turns entered text into the form the grid stores. Empty text passes unchanged. FALSE means that
// the windows could not be made, or that neither ParseDateTime nor the fields of the cell's own
// format could read the text.
BOOL CGXDateTimeCtrl::PrepareStoreText(CString& strText, ROWCOL, ROWCOL, const CGXStyle& style)
{
    if (strText.IsEmpty())
        return TRUE;
    if (!CreateWindows(WS_CHILD | m_dwCreateStyle, CRect(0, 0, 0, 0)))
        return FALSE;
    COleDateTime value;
    // A parsed 0, midnight on 30 December 1899, is treated like a failure and tried again against
    // the cell's fields.
    if (!value.ParseDateTime(strText, 0, LOCALE_USER_DEFAULT) || value.m_dt == 0)
    {
        ApplyFormat(&m_measure, style);
        if (!FitPieces(m_measure, strText, value))
            return FALSE;
    }
    strText = m_bValueAsNumber ? NumberText(value) : value.Format(0, LOCALE_USER_DEFAULT);
    return TRUE;
}

BOOL CGXDateTimeCtrl::GetValue(CString& strResult)
{
    if (!m_bInit)
        return FALSE;
    // An untouched cell gives back its stored text as it stands, so asking for the value does not
    // rewrite it in another format.
    if (!m_bModified)
    {
        strResult = LoadStyle().GetValue();
        return TRUE;
    }
    strResult = m_bValueAsNumber ? NumberText(GetDateTime()) : GetDateTime().Format(_T("%#c"));
    return TRUE;
}

void CGXDateTimeCtrl::SetValue(LPCTSTR pszRawValue)
{
    if (!HasWindow())
        return;
    // The result is not needed here, because unreadable text leaves ReadValue's default in the
    // window.
    ReadValue(*this, pszRawValue != NULL ? pszRawValue : _T(""));
    NotifyModified();
}

BOOL CGXDateTimeCtrl::GetCurrentText(CString& strResult)
{
    if (m_bInit && m_bModified)
    {
        // The edited value goes through FormatValueText as a number, so it is shown in the cell's
        // own format just like a stored one.
        CString strValue = NumberText(GetDateTime());
        return FormatValueText(strResult, m_nRow, m_nCol, strValue, LoadStyle());
    }
    return CGXStatic::GetCurrentText(strResult);
}

void CGXDateTimeCtrl::SetCurrentText(const CString& str)
{
    if (!m_bInit || !HasWindow())
        return;
    if (!m_bActive && !StartEditing(FALSE))
        return;
    // Empty text sets midnight on 30 December 1899. Text that does not validate or parse leaves
    // the value alone, though editing may already have begun.
    COleDateTime value(1899, 12, 30, 0, 0, 0);
    if (!str.IsEmpty() && (!ValidateText(str) || !value.ParseDateTime(str, 0, LOCALE_USER_DEFAULT)))
        return;
    SetDateTime(value);
    SetModify(TRUE);
    NotifyModified();
}

// -- Lifecycle ---------------------------------------------------------------------------------

void CGXDateTimeCtrl::Init(ROWCOL nRow, ROWCOL nCol)
{
    CGXStatic::Init(nRow, nCol);
    if (!CreateWindows(WS_CHILD | m_dwCreateStyle, CRect(0, 0, 1, 1)))
        return;
    SetActive(FALSE);
    // The style is loaded afresh, since a cached one may be out of date.
    FreeStyle(TRUE);
    const CGXStyle& style = LoadStyle();
    SetFixedFields((DWORD)atoi(AttributeText(style, GX_IDS_UA_DATENOEDIT)));
    // The format and the number setting must be in place before SetValue, because ReadValue parses
    // the text and picks its default by them.
    m_bShowsDate = ApplyFormat(this, style);
    m_bForceNumber = AttributeText(style, GX_IDS_UA_DATEFORCENUMBER) == _T("1");
    SetValue(style.GetInclude(CGXStyle::ibValue) ? (LPCTSTR)style.GetValue() : _T(""));
    CString strPrecision = AttributeText(style, GX_IDS_UA_DATEPRECISION);
    // Kept between 13 and 15 significant digits: an attribute of 5 gives 13, and 20 gives 15.
    m_nPrecision = strPrecision.IsEmpty() ? 13 : std::max(13, std::min(15, atoi(strPrecision)));
    // The limits start as the whole OLE date range. Each attribute that can be read, as a date or
    // as a nonzero day number, replaces its limit; an unreadable one leaves the limit where it
    // was.
    COleDateTime dtMin(-657434.0), dtMax(2958465.0), dt;
    for (auto bound : {std::make_pair(GX_IDS_UA_DATEMIN, &dtMin), std::make_pair(GX_IDS_UA_DATEMAX, &dtMax)})
    {
        CString str = AttributeText(style, bound.first);
        double d;
        if (str.IsEmpty())
            continue;
        if (dt.ParseDateTime(str, 0, LOCALE_USER_DEFAULT) && dt.GetStatus() == COleDateTime::valid)
            *bound.second = dt;
        else if (WholeNumber(str, d) && d != 0)
            *bound.second = COleDateTime(d);
    }
    SetMinMax(dtMin, dtMax, atoi(AttributeText(style, GX_IDS_UA_DATEVALIDMODE)));
    CString strFast = AttributeText(style, GX_IDS_UA_FASTINPUT);
    SetFastInput(strFast.IsEmpty() || atoi(strFast) != 0);
    CGXGridParam* pParam = m_pGrid->GetParam();
    // The activation bit of value 4 opens the editor as soon as the cell is loaded, unless
    // BeginEditing refuses.
    if (pParam != NULL && (pParam->m_wActivateFlags & 4) && BeginEditing())
        SetActive(TRUE);
    // This comes last because loading a value is not an edit; with the flag left set, Store would
    // write the value back.
    SetModify(FALSE);
}

BOOL CGXDateTimeCtrl::Store()
{
    CString strValue;
    // Having nothing to store counts as success. GetValue must run while m_bModified is still set,
    // or it would return the old stored text.
    if (m_pStyle == NULL || !m_bModified || !GetValue(strValue))
        return TRUE;
    // Dropped before the grid takes the value, since StoreStyle loads a stored value into the
    // editor only while it is inactive.
    SetActive(FALSE);
    SetModify(FALSE);
    return m_pGrid->SetValueRange(CGXCellRange(m_nRow, m_nCol), strValue, gxOverride, 0, GX_INVALIDATE);
}

BOOL CGXDateTimeCtrl::Validate()
{
    // A number still being typed counts: its field gives up the focus, which commits it.
    CGXBDTGadget* pCurrent = HasWindow() && (m_dwState & stateTyping) ? GetCurrent() : NULL;
    if (pCurrent != NULL)
    {
        pCurrent->SetFocus(FALSE);
        // The field gets the focus back only if the window really has the keyboard.
        pCurrent->SetFocus(::GetFocus() == m_hWnd);
    }
    return CGXStatic::Validate();
}

BOOL CGXDateTimeCtrl::StoreStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, int mode, int nType,
                                 const CGXStyle* pOldStyle)
{
    // The base stores the style. What follows only brings the editor up to date, and only if it
    // has this cell loaded and the cell is the current one.
    BOOL bResult = CGXStatic::StoreStyle(nRow, nCol, pStyle, mode, nType, pOldStyle);
    if (pStyle == NULL || !IsInitAt(nRow, nCol) || !HasWindow() || !m_pGrid->IsCurrentCell(nRow, nCol))
        return bResult;
    if (pStyle->GetInclude(CGXStyle::ibValue))
    {
        // An edit in progress is not overwritten by a value stored meanwhile.
        if (!m_bActive)
            Init(nRow, nCol);
        return bResult;
    }
    // A new format or set of fixed fields is applied even during an edit, without reading the
    // value again. The gadgets may have changed, so the focus goes to the first editable field.
    if (pStyle->HasUserAttribute(GX_IDS_UA_DATENOEDIT) ||
        pStyle->HasUserAttribute(GX_IDS_UA_DATEFORMATTYPE) ||
        pStyle->HasUserAttribute(GX_IDS_UA_CUSTOMFORMAT))
    {
        FreeStyle(TRUE);
        const CGXStyle& style = LoadStyle();
        SetFixedFields((DWORD)atoi(AttributeText(style, GX_IDS_UA_DATENOEDIT)));
        m_bShowsDate = ApplyFormat(this, style);
        int i = EditableField(FALSE);
        if (m_bActive && i >= 0)
            FocusOnlyField(i);
        return bResult;
    }
    if (!m_bActive)
        Init(nRow, nCol);
    return bResult;
}

void CGXDateTimeCtrl::ClearCell()
{
    // Both flags go first, so that a later Store finds nothing to write over the empty value.
    SetActive(FALSE);
    SetModify(FALSE);
    m_pGrid->SetValueRange(CGXCellRange(m_nRow, m_nCol), _T(""), gxOverride, 0, GX_INVALIDATE);
}

void CGXDateTimeCtrl::Hide()
{
    if (!HasWindow() || !IsWindowVisible())
        return;
    // Hiding a window that has the focus makes it lose the focus. The lock covers that and stands
    // until the end of this method.
    CGXFlagScope lock(m_pGrid->m_bLockFocusHandler);
    ::HideCaret(m_hWnd);
    MoveWindow(10000, 10000, -9990, -9990, FALSE);
    ShowWindow(SW_HIDE);
}

BOOL CGXDateTimeCtrl::OnChanging(const COleDateTime&)
{
    // A changed value makes the remembered find position useless. The style is loaded again so
    // that the read-only test sees the cell's present state; on FALSE ReplaceSel drops the change.
    ForgetFind();
    FreeStyle(TRUE);
    LoadStyle();
    if (CGXStatic::IsReadOnly())
        return FALSE;
    SetModify(TRUE);
    return TRUE;
}

void CGXDateTimeCtrl::OnChanged()
{
    // Before the first Init there is no loaded cell to repaint.
    if (!m_bInit)
        return;
    Refresh();
    if (m_bModified)
        NotifyModified();
}

// -- Size and drawing --------------------------------------------------------------------------

int CGXDateTimeCtrl::ButtonsWidth(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    // The current cell shows the buttons its creation style asks for, 32 pixels for both; other
    // cells and printouts show only those that are always shown. A read-only cell loses the spin
    // button but keeps the calendar button.
    BOOL bCurrent = m_pGrid->IsCurrentCell(nRow, nCol) && !m_pGrid->IsPrinting();
    int cx = 0;
    if ((m_dwCreateStyle & GXDT_CALENDARBUTTON_STYLE) && (m_bAlwaysShowButton || bCurrent))
        cx += buttonWidth;
    BOOL bReadOnly = style.GetInclude(CGXStyle::ibReadOnly) && style.GetReadOnly();
    if ((m_dwCreateStyle & GXDT_SPINBUTTON_STYLE) && (m_bAlwaysShowSpin || bCurrent) && !bReadOnly)
        cx += buttonWidth;
    return cx;
}

CRect CGXDateTimeCtrl::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle)
{
    CRect rect = CGXStatic::GetCellRect(nRow, nCol, rectItem, pStyle);
    // This override gives the text area alone. Code that places a whole date window calls
    // CGXStatic::GetCellRect instead, because the buttons lie inside that window.
    rect.right -= ButtonsWidth(nRow, nCol, pStyle != NULL ? *pStyle : m_pGrid->LookupStyleRowCol(nRow, nCol));
    return rect;
}

CSize CGXDateTimeCtrl::AddBorders(CSize size, const CGXStyle& style)
{
    return CGXStatic::AddBorders(CSize(size.cx + 5, size.cy), style);
}

CSize CGXDateTimeCtrl::CalcSize(CDC* pDC, ROWCOL, ROWCOL, const CGXStyle& style, const CGXStyle* pStandard,
                                BOOL)
{
    // The width is that of the gadgets side by side, the height that of the tallest, but at least
    // a text line and one pixel. The loop begins at 0, so the fixed gadgets count here, unlike in
    // MatchField.
    if (!style.GetInclude(CGXStyle::ibValue))
        return CSize(0, 0);
    // The gadgets measure themselves on this device context, so the font must stay selected until
    // the loop is done.
    CFont* pOldFont = SelectStyleFont(pDC, style, pStandard);
    CSize size(0, 0);
    // A zero or unreadable value has no size.
    if (ReadCell(m_measure, style, style.GetValue()))
    {
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        size.cy = tm.tmHeight + tm.tmExternalLeading + 1;
        const CGXBDTGadgetArray& gadgets = m_measure.GetGadgets();
        for (INT_PTR i = 0; i < gadgets.GetSize(); i++)
        {
            CGXBDTGadget* p = gadgets.GetGadget(i);
            // Must come before the two uses of GetRect, which read the size it works out.
            p->CalcSize(pDC);
            size.cx += p->GetRect().Width();
            size.cy = std::max<long>(size.cy, p->GetRect().Height());
        }
    }
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    // A cell without a readable value stays at zero, with no borders added.
    return size.cx > 0 ? AddBorders(size, style) : size;
}

void CGXDateTimeCtrl::DrawGadgetText(CDC* pDC, CGXBDTGadget& gadget, const CString& strText)
{
    CRect rect = gadget.GetRect();
    COLORREF crOldText = 0, crOldBk = 0;
    int nOldMode = 0;
    // The field with the focus is drawn in the highlight colours. The same test below restores the
    // three settings changed here.
    if (gadget.HasFocus())
    {
        crOldText = pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        crOldBk = pDC->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
        nOldMode = pDC->SetBkMode(OPAQUE);
        pDC->FillSolidRect(rect, ::GetSysColor(COLOR_HIGHLIGHT));
    }
    GXGetDrawingAndFormatting()->DrawTextLikeMultiLineEdit(pDC, strText, strText.GetLength(), rect.left,
                                                           rect.top, rect.right, rect.bottom,
                                                           DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
    if (gadget.HasFocus())
    {
        pDC->SetTextColor(crOldText);
        pDC->SetBkColor(crOldBk);
        pDC->SetBkMode(nOldMode);
    }
}

void CGXDateTimeCtrl::DrawNumericGadget(CDC* pDC, CGXBDTGadget& gadget)
{
    DrawGadgetText(pDC, gadget, gadget.GetText());
}

void CGXDateTimeCtrl::DrawListGadget(CDC* pDC, CGXBDTGadget& gadget)
{
    DrawGadgetText(pDC, gadget, gadget.GetText());
}

void CGXDateTimeCtrl::DrawStaticGadget(CDC* pDC, CGXBDTGadget& gadget)
{
    DrawGadgetText(pDC, gadget, gadget.GetText());
}

void CGXDateTimeCtrl::DrawSpinGadget(CDC* pDC, CGXBDTGadget& gadget)
{
    CGXBDTSpinGadget::DrawSpin(pDC, gadget.GetRect(), 0);
}

void CGXDateTimeCtrl::DrawButtonGadget(CDC* pDC, CGXBDTGadget& gadget)
{
    CBitmap bitmap;
    GXLoadSysColorBitmap(bitmap, MAKEINTRESOURCE(GX_IDB_DROPDOWN));
    // The pressed state is the editor's own, even when DrawInactive passes in a gadget of m_draw.
    CGXBDTButtonGadget::DrawButton(pDC, gadget.GetRect(), bitmap, (m_dwState & stateButtonPressed) != 0);
}

void CGXDateTimeCtrl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle)
{
    // The live window is shown only for the current cell, while it is being edited and not
    // printed. Everything else goes to DrawInactive, which paints on pDC and leaves the editor
    // where it is.
    if (!(m_bActive && HasWindow() && !m_pGrid->IsPrinting() && m_pGrid->IsCurrentCell(nRow, nCol) &&
          IsInitAt(nRow, nCol)))
    {
        DrawInactive(pDC, rect, nRow, nCol, style, pStandardStyle);
        return;
    }
    FreeStyle(TRUE);
    const CGXStyle& cell = LoadStyle();
    // Font and colours are set before the window appears, since UpdateWindow below paints at once
    // and OnEraseBkgnd fills with m_crWindow.
    CreateZoomedFont(m_font, cell);
    SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), FALSE);
    m_crText = cell.GetTextColor();
    m_crWindow = cell.GetInterior().GetColor();
    m_pGrid->DrawBrushRect(pDC, rect, cell.GetInterior());
    // DrawInactive uses this same area, with no room taken off for the buttons, so the fields can
    // keep their place when editing begins.
    CRect rectInner = CGXStatic::GetCellRect(nRow, nCol, &rect, &cell);
    MoveWindow(&rectInner, FALSE);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    TakeFocusFromGrid(this);
    KeepWindowArea(pDC, this);
}

void CGXDateTimeCtrl::DrawInactive(CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol,
                                   const CGXStyle& style, const CGXStyle* pStandardStyle)
{
    if (m_pGrid->IsBackgroundPending())
        m_pGrid->DrawBrushRect(pDC, rect, style.GetInterior());
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    if (!CreateWindows(WS_CHILD | m_dwCreateStyle, CRect(0, 0, 0, 0)))
        return;
    CFont* pOldFont = SelectStyleFont(pDC, style, pStandardStyle);
    CRect rectInner = CGXStatic::GetCellRect(nRow, nCol, (LPRECT)&rect, &style);
    BOOL bCurrent = m_pGrid->IsCurrentCell(nRow, nCol) && !m_pGrid->IsPrinting();
    BOOL bShowButton = m_bAlwaysShowButton || bCurrent;
    BOOL bReadOnly = style.GetInclude(CGXStyle::ibReadOnly) && style.GetReadOnly();
    BOOL bShowSpin = (m_bAlwaysShowSpin || bCurrent) && !bReadOnly;
    CString strValue = style.GetValue();
    BOOL bValue = !strValue.IsEmpty();
    // An empty cell still needs its format applied, because the layout also places the buttons
    // that it may show.
    if (bValue)
        ReadCell(m_draw, style, strValue);
    else
        ApplyFormat(&m_draw, style);
    // The layout works on pDC and so needs the cell's font, selected above.
    m_draw.LayoutIn(pDC, rectInner);
    CGXGridParam* pParam = m_pGrid->GetParam();
    CGXProperties* pProps = pParam != NULL ? pParam->GetProperties() : NULL;
    // The black and white setting matters only for printouts; on screen the cell's own colours are
    // used.
    BOOL bBlackWhite = m_pGrid->IsPrinting() && pProps != NULL && pProps->GetBlackWhite();
    COLORREF crOldText = pDC->SetTextColor(bBlackWhite ? RGB(0, 0, 0) : style.GetTextColor());
    COLORREF crOldBk = pDC->SetBkColor(bBlackWhite ? RGB(255, 255, 255) : style.GetInterior().GetBackColor());
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const CGXBDTGadgetArray& gadgets = m_draw.GetGadgets();
    for (INT_PTR i = gadgets.GetSize() - 1; i >= 0; i--)
    {
        CGXBDTGadget& gadget = *gadgets.GetGadget(i);
        CRect r;
        if (!r.IntersectRect(gadget.GetRect(), rect))
            continue;
        // The buttons are dealt with before the test of bValue, so an empty cell can show them
        // without any date text.
        if (gadget.GetId() == GXDT_CALENDARBUTTON)
        {
            if (bShowButton)
                DrawButtonGadget(pDC, gadget);
        }
        else if (gadget.GetId() == GXDT_SPINBUTTON)
        {
            if (bShowSpin)
                DrawSpinGadget(pDC, gadget);
        }
        else if (!bValue)
            continue;
        else if (gadget.IsKindOf(RUNTIME_CLASS(CGXBDTNumericGadget)))
            DrawNumericGadget(pDC, gadget);
        else if (gadget.IsKindOf(RUNTIME_CLASS(CGXBDTListGadget)))
            DrawListGadget(pDC, gadget);
        else if (gadget.IsKindOf(RUNTIME_CLASS(CGXBDTStaticGadget)))
            DrawStaticGadget(pDC, gadget);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(crOldBk);
    pDC->SetTextColor(crOldText);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

// -- Editing from the grid ---------------------------------------------------------------------

int CGXDateTimeCtrl::EditableField(BOOL bLast) const
{
    // Gives the first field that can take the focus, or with bLast the last one, and -1 when none
    // can.
    const CGXBDTGadgetArray& gadgets = GetGadgets();
    int nFound = -1;
    for (INT_PTR i = GetFixedCount(); i < gadgets.GetSize(); i++)
        if (gadgets.GetGadget(i)->GetStyle() & CGXBDTGadget::styleFocus)
        {
            nFound = (int)i;
            if (!bLast)
                break;
        }
    return nFound;
}

// The other fields are told that they have no focus, which also commits a number still being typed
// in one of them. Callers make sure that i is not negative.
void CGXDateTimeCtrl::FocusOnlyField(int i)
{
    SetCurrentGadget(i);
    const CGXBDTGadgetArray& gadgets = GetGadgets();
    for (INT_PTR j = 0; j < gadgets.GetSize(); j++)
        gadgets.GetGadget(j)->SetFocus(j == i);
}

BOOL CGXDateTimeCtrl::BeginEditing()
{
    if (!CGXStatic::BeginEditing())
        return FALSE;
    if (HasWindow())
    {
        CGXBDTGadget* pCurrent = GetCurrent();
        // The current field is kept if it can still take the focus; otherwise the first editable
        // one is chosen. StartEditing then sets the focus anew to the first or last field.
        int i = m_nCurrent >= GetFixedCount() && pCurrent != NULL &&
                        (pCurrent->GetStyle() & CGXBDTGadget::styleFocus)
                    ? m_nCurrent
                    : EditableField(FALSE);
        if (i >= 0)
            FocusOnlyField(i);
    }
    return TRUE;
}

BOOL CGXDateTimeCtrl::StartEditing(BOOL bLast)
{
    if (!HasWindow() || !m_bInit || !BeginEditing())
        return FALSE;
    int nFound = EditableField(bLast);
    if (nFound >= 0)
        FocusOnlyField(nFound);
    // The flag must be set before the repaint, because Draw shows the window only for an active
    // cell. UpdateWindow forces that paint now, so that callers can send mouse messages to a
    // window already in place.
    SetActive(TRUE);
    Refresh();
    GetGridWnd()->UpdateWindow();
    return TRUE;
}

BOOL CGXDateTimeCtrl::ActivateAt(UINT, CPoint pt, BOOL bDoubleClick)
{
    if (!HasWindow())
        return FALSE;
    // A single click leaves an empty cell alone, while a double click opens it.
    if (!bDoubleClick && LoadStyle().GetValue().IsEmpty())
        return FALSE;
    if (!m_bActive && !StartEditing(FALSE))
        return FALSE;
    // The point is in the grid's coordinates and is converted by way of the screen to the window's
    // own. The real click went to the grid, so a press and a release are sent on to let the gadget
    // under the mouse react.
    CPoint ptWnd = pt;
    GetGridWnd()->ClientToScreen(&ptWnd);
    ScreenToClient(&ptWnd);
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptWnd.x, ptWnd.y));
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptWnd.x, ptWnd.y));
    return TRUE;
}

BOOL CGXDateTimeCtrl::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    // The hit test uses the area with the buttons included, so a click on a button of an inactive
    // cell reaches it too. At least one of the three low activation bits must be set.
    if (m_bInit && HasWindow() && m_pGrid->IsCurrentCell(m_nRow, m_nCol) &&
        CGXStatic::GetCellRect(m_nRow, m_nCol).PtInRect(pt) && pParam != NULL &&
        (pParam->m_wActivateFlags & 7))
    {
        // Activation moves the focus from the grid into the window, and the lock is held while
        // that happens.
        CGXFlagScope lock(m_pGrid->m_bLockFocusHandler);
        ActivateAt(nFlags, pt, FALSE);
    }
    return CGXStatic::LButtonUp(nFlags, pt, nHitState);
}

BOOL CGXDateTimeCtrl::LButtonDblClk(UINT nFlags, CPoint pt)
{
    // Once the cell is active, its window gets clicks directly and needs none passed on.
    if (!m_bActive && m_bInit)
        ActivateAt(nFlags, pt, TRUE);
    return CGXStatic::LButtonDblClk(nFlags, pt);
}

BOOL CGXDateTimeCtrl::KeyDown(UINT nMessage, UINT nChar, UINT nFlags)
{
    // Ctrl combinations are left to the base. Otherwise Home opens the editor on the first field
    // and End on the last.
    if (::GetKeyState(VK_CONTROL) < 0 || !HasWindow())
        return CGXStatic::KeyDown(nMessage, nChar, nFlags);
    if (nChar == VK_END || nChar == VK_HOME)
        return StartEditing(nChar == VK_END);
    if (nChar == VK_DELETE)
    {
        if (!BeginClearingByDelete())
            return FALSE;
        ClearCell();
        return TRUE;
    }
    return CGXStatic::KeyDown(nMessage, nChar, nFlags);
}

// A key's release tells the grid of what its press changed. A step hides the window until the
// cell is drawn again, so a key released before that repaint reaches the grid, which passes it
// here too.
BOOL CGXDateTimeCtrl::KeyUp(UINT, UINT, UINT)
{
    NotifyModified();
    return FALSE;
}

BOOL CGXDateTimeCtrl::SysKeyDown(UINT nMessage, UINT nChar, UINT nFlags)
{
    // Alt+Down opens the editor and, if the control was created with a calendar button, the
    // calendar too. The key counts as handled even without one.
    if (nChar != VK_DOWN || !HasWindow())
        return CGXStatic::SysKeyDown(nMessage, nChar, nFlags);
    if (!m_bActive && !StartEditing(FALSE))
        return FALSE;
    if (m_dwCreateStyle & GXDT_CALENDARBUTTON_STYLE)
        DropDownCalendar();
    return TRUE;
}

BOOL CGXDateTimeCtrl::HandleChar(UINT nMessage, UINT nChar, UINT nFlags)
{
    // Control characters and 127 are not text to type into a field, so the base gets them.
    if (nChar < 32 || nChar == 127)
        return CGXStatic::HandleChar(nMessage, nChar, nFlags);
    TCHAR sz[2] = {(TCHAR)nChar, 0};
    return HandleText(sz);
}

BOOL CGXDateTimeCtrl::HandleText(LPCTSTR pszText)
{
    if (CGXStatic::IsReadOnly() || pszText == NULL || *pszText == 0)
        return FALSE;
    if (!m_bActive && !StartEditing(FALSE))
        return FALSE;
    // Only the first character is passed on. It is posted, so the window handles it after the
    // current message. The BYTE cast keeps characters above 127 from being sign-extended: 0xE9
    // arrives as 233.
    PostMessage(WM_CHAR, (WPARAM)(BYTE)pszText[0], 1);
    return TRUE;
}

// -- Clipboard ---------------------------------------------------------------------------------

BOOL CGXDateTimeCtrl::Copy()
{
    if (!m_bActive)
        return CGXStatic::Copy();
    // The cell itself, not the grid's copy command, which asks the active control again.
    CGXRangeList list;
    list.AddTail(new CGXCellRange(m_nRow, m_nCol));
    return m_pGrid->CopyRangesToClipboard(list);
}

BOOL CGXDateTimeCtrl::Cut()
{
    if (!m_bActive)
        return CGXStatic::Cut();
    // The cell is cleared only after the copy has succeeded, so a failed copy loses nothing.
    if (CGXStatic::IsReadOnly() || !Copy())
        return FALSE;
    ClearCell();
    return TRUE;
}

BOOL CGXDateTimeCtrl::CanPaste()
{
    return m_bActive && !CGXStatic::IsReadOnly() &&
           (::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_OEMTEXT));
}

BOOL CGXDateTimeCtrl::Paste()
{
    if (!CanPaste() || !::OpenClipboard(GetGridWnd()->GetSafeHwnd()))
        return FALSE;
    HANDLE hData = ::GetClipboardData(CF_TEXT);
    if (hData == NULL)
        hData = ::GetClipboardData(CF_OEMTEXT);
    CString strText;
    LPCSTR psz = hData != NULL ? (LPCSTR)::GlobalLock(hData) : NULL;
    if (psz != NULL)
    {
        // The memory belongs to the clipboard: it is not freed here, and the text must be copied
        // out before CloseClipboard.
        strText = psz;
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    if (psz == NULL)
        return FALSE;
    ReplaceSel(strText);
    return TRUE;
}

void CGXDateTimeCtrl::ReplaceSel(LPCTSTR pszText)
{
    if (!m_bActive || pszText == NULL)
        return;
    CString strText = pszText;
    // One piece replaces the focused field.
    CStringArray pieces;
    CGXBDTGadget* pCurrent = GetCurrent();
    if (SplitText(strText, pieces) && pieces.GetSize() == 1 && pCurrent != NULL && IsField(pCurrent) &&
        (pCurrent->GetStyle() & CGXBDTGadget::styleFocus))
    {
        // A piece that the field refuses changes nothing, and the text is not tried as a whole
        // date afterwards.
        SetFieldText(*this, m_nCurrent, pieces[0]);
        return;
    }
    COleDateTime value;
    // Pieces that do not fit the fields leave the value as it is.
    if ((!value.ParseDateTime(strText, 0, LOCALE_USER_DEFAULT) || value.m_dt == 0) &&
        !FitPieces(*this, strText, value))
        return;
    // The qualified call picks the base's check of a date, because this class has a Validate of
    // its own that takes no arguments. OnChanging can still refuse; OnChanged comes after the
    // value is set, so the repaint shows the new one.
    COleDateTime checked = value;
    if (!CGXBDateTimeCtrl::Validate(checked, 0) || !OnChanging(checked))
        return;
    SetDateTime(checked);
    OnChanged();
}

BOOL CGXDateTimeCtrl::GetSelectedText(CString& strResult)
{
    CGXBDTGadget* pCurrent = GetCurrent();
    strResult = pCurrent != NULL ? pCurrent->GetText() : CString();
    return TRUE;
}

int CGXDateTimeCtrl::FindStart(ROWCOL nRow, ROWCOL nCol, const CGXFindReplaceSettings& find,
                               BOOL bAtCaret) const
{
    // A repeated search for the same text in the same cell goes on behind the last hit. Another
    // cell, another text or a search at the caret begins at the first field.
    if (!bAtCaret && m_nFindRow == nRow && m_nFindCol == nCol && m_strFound == find.m_strFind)
        return m_nFindNext;
    return GetFixedCount();
}

BOOL CGXDateTimeCtrl::FindText(const CGXFindReplaceSettings& find, ROWCOL nRow, ROWCOL nCol, BOOL bAtCaret,
                               BOOL bSelect)
{
    if (!HasWindow() && !CreateWindows(WS_CHILD | m_dwCreateStyle, CRect(0, 0, 0, 0)))
        return FALSE;
    int i;
    // The cell being edited is searched in its own window, so changes not yet stored are found as
    // well. Any other cell is read into m_measure, which leaves the editor alone unless bSelect
    // asks to go to the hit.
    if (m_bActive && IsInitAt(nRow, nCol) && m_pGrid->IsCurrentCell(nRow, nCol))
    {
        i = MatchField(*this, find, FindStart(nRow, nCol, find, bAtCaret), FALSE);
        if (i < 0)
        {
            ForgetFind();
            return FALSE;
        }
        FocusOnlyField(i);
    }
    else
    {
        CComposedStyle style(m_pGrid, nRow, nCol);
        if (!ReadCell(m_measure, style.Get(), style.Get().GetValue()))
            return FALSE;
        i = MatchField(m_measure, find, m_measure.GetFixedCount(), FALSE);
        if (i < 0)
            return FALSE;
        if (bSelect)
        {
            // If the grid cannot move there, the search fails and the hit is not remembered.
            if (!GXMoveToFoundCell(this, nRow, nCol))
                return FALSE;
            if (!m_bActive)
            {
                if (!BeginEditing())
                    return FALSE;
                SetActive(TRUE);
            }
            // The index was found in m_measure but is used in this window, so both must have the
            // same format.
            FocusOnlyField(i);
            Refresh();
        }
    }
    m_nFindRow = nRow;
    m_nFindCol = nCol;
    m_strFound = find.m_strFind;
    // A hit in field 3 makes the next search in this cell start at field 4.
    m_nFindNext = i + 1;
    return TRUE;
}

BOOL CGXDateTimeCtrl::ReplaceText(const CGXFindReplaceSettings& find, ROWCOL nRow, ROWCOL nCol)
{
    if (!HasWindow() && !CreateWindows(WS_CHILD | m_dwCreateStyle, CRect(0, 0, 0, 0)))
        return FALSE;
    CComposedStyle style(m_pGrid, nRow, nCol);
    if (m_pGrid->IsReadOnly() || (style.Get().GetInclude(CGXStyle::ibReadOnly) && style.Get().GetReadOnly()))
        return FALSE;
    // While editing, one matching field is replaced per call, and the change stays in the editor.
    // For other cells the code below replaces the matching fields together and stores the result
    // at once.
    if (m_bActive && IsInitAt(nRow, nCol) && m_pGrid->IsCurrentCell(nRow, nCol))
    {
        int i = MatchField(*this, find, FindStart(nRow, nCol, find, FALSE), FALSE);
        if (i < 0)
        {
            ForgetFind();
            return FALSE;
        }
        FocusOnlyField(i);
        ReplaceSel(find.m_strReplace);
        return TRUE;
    }
    if (!ReadCell(m_measure, style.Get(), style.Get().GetValue()))
        return FALSE;
    // Every field whose whole text is the find text takes the replacement; one that cannot
    // changes nothing.
    int nReplaced = 0;
    // Going on at i + 1 keeps a field just replaced from matching again. With 5 replaced by 6, a
    // cell showing month 5 and day 5 takes both changes in m_measure and is then stored once.
    for (int i = MatchField(m_measure, find, 0, TRUE); i >= 0; i = MatchField(m_measure, find, i + 1, TRUE))
    {
        // The changes so far were made in m_measure only, so returning here leaves the stored cell
        // as it was.
        if (!SetFieldText(m_measure, i, find.m_strReplace))
            return FALSE;
        nReplaced++;
    }
    if (nReplaced == 0)
        return FALSE;
    const COleDateTime& value = m_measure.GetDateTime();
    CString strValue = m_bValueAsNumber ? NumberText(value) : value.Format(0, LOCALE_USER_DEFAULT);
    return m_pGrid->SetValueRange(CGXCellRange(nRow, nCol), strValue, gxOverride, 0, GX_UPDATENOW);
}

// -- The window's own messages -----------------------------------------------------------------

void CGXDateTimeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Keys arrive here while the window itself has the focus. Ctrl combinations, and any key while
    // the cell is not being edited, are handed to the grid.
    if (::GetKeyState(VK_CONTROL) < 0 || !m_bActive)
    {
        m_pGrid->ProcessKeyMessage(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
        return;
    }
    switch (nChar)
    {
    case VK_TAB: {
        BOOL bBack = ::GetKeyState(VK_SHIFT) < 0;
        // Tab moves between the fields up to the last one, and with Shift back to the first;
        // beyond that the key goes to the grid. With m_bTabBetweenFields off, the grid gets each
        // Tab.
        if (m_bTabBetweenFields && (bBack ? !IsFirstGadget() : !IsLastGadget()))
            CGXBDateTimeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
        else
            m_pGrid->ProcessKeyMessage(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
        return;
    }
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
        m_pGrid->ProcessKeyMessage(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
        return;
    case VK_DELETE:
        ClearCell();
        return;
    default:
        // F4 is held back from the grid and goes to the base window with the remaining keys.
        if (nChar >= VK_F1 && nChar <= VK_F24 && nChar != VK_F4)
        {
            m_pGrid->ProcessKeyMessage(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
            return;
        }
        CGXBDateTimeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CGXDateTimeCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Backspace and line ends are dropped here and reach neither the field nor the grid.
    if (!m_bActive || CGXStatic::IsReadOnly() || nChar == VK_BACK || nChar == '\r' || nChar == '\n')
        return;
    if (nChar == 3 || nChar == 24 || nChar == 22) // Ctrl+C, Ctrl+X, Ctrl+V
    {
        if (nChar == 22)
        {
            Paste();
            return;
        }
        // Emptied beforehand, so that a copy that fails leaves no older contents behind to be
        // pasted by mistake.
        if (::OpenClipboard(m_hWnd))
        {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        if (nChar == 24)
            Cut();
        else
            Copy();
        return;
    }
    // Marked before the base handles the character: a number still being typed may not have
    // reached the value yet, and Store passes over a cell that is not marked.
    SetModify(TRUE);
    CGXBDateTimeCtrl::OnChar(nChar, nRepCnt, nFlags);
    NotifyModified();
    m_pGrid->ProcessKeyMessage(this, WM_CHAR, nChar, nRepCnt, nFlags);
}

LRESULT CGXDateTimeCtrl::OnCellKeyMessage(WPARAM wParam, LPARAM lParam)
{
    // One handler serves three messages, and its parameters do not tell which of them came.
    const MSG* pMsg = GetCurrentMessage();
    UINT message = pMsg->message;
    LRESULT lResult = 0;
    // The low word is the repeat count and the high word holds the key flags. Windows' default
    // handling runs only if the grid leaves the key.
    if (!m_pGrid->ProcessKeyMessage(this, message, (UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
        lResult = Default();
    if (message == WM_KEYUP)
        KeyUp(message, (UINT)wParam, HIWORD(lParam));
    return lResult;
}

void CGXDateTimeCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CGXBDateTimeCtrl::OnLButtonUp(nFlags, point);
    // The release of a spin button tells the grid of the steps it made.
    NotifyModified();
}

void CGXDateTimeCtrl::ScrollFromStart(const std::function<void()>& relayout)
{
    // The relayout may scroll again to show the current field. From an old scroll of 40, ending at
    // 0 repaints the whole window, while ending at 40 again adds no repaint.
    int nOld = m_nScroll;
    m_nScroll = 0;
    relayout();
    // Making the current field visible repaints only what it scrolled itself.
    if (m_nScroll != nOld)
        Invalidate();
}

void CGXDateTimeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    // A window left scrolled for a field since left shows the date from its start again.
    ScrollFromStart([&] { CGXBDateTimeCtrl::OnSetFocus(pOldWnd); });
}

void CGXDateTimeCtrl::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CGXBDateTimeCtrl::OnShowWindow(bShow, nStatus);
    if (!bShow)
        return;
    // The gadgets are laid out first, because the current one can be scrolled into view only once
    // its place is known.
    ScrollFromStart([&] {
        LayoutGadgets();
        if (GetCurrent() != NULL)
            MakeVisible(GetCurrent());
    });
}

void CGXDateTimeCtrl::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The grid is asked first about Alt keys, and the base window gets what the grid leaves.
    if (m_pGrid->ProcessKeyMessage(this, WM_SYSKEYDOWN, nChar, nRepCnt, nFlags))
        return;
    CGXBDateTimeCtrl::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CGXDateTimeCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CGXBDateTimeCtrl::OnKillFocus(pNewWnd);
    // While the calendar is open, losing the focus does not mean that the user has left the cell,
    // so the grid is not told.
    if (GetCalendar() == NULL)
        NotifyGridKillFocus(pNewWnd);
}

BOOL CGXDateTimeCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
    pDC->FillSolidRect(rect, m_crWindow);
    // TRUE tells Windows that the background is done, so it does not erase it again.
    return TRUE;
}

UINT CGXDateTimeCtrl::OnGetDlgCode()
{
    return CGXBDateTimeCtrl::OnGetDlgCode();
}
