// CParameterDlg: the user mask's controls, its input into the document and the highlight of the
// station's current parameters.
#include "app/ParameterDlg.h"
#include "app/SolderProfilGraph.h"
#include "station/config/ProjektConfig.h"
#include "station/record/ApplicationValues.h"
#include "station/record/IRControlDoc.h"
#include "AppIds.h"
#include "DataExchange.h"
#include "SpinButtonCtrl.h"
#include "StationIds.h"
#include "ResourceText.h"

// Keeps the mask's controls, its members and the recording document in step, and colours the
// labels of the station's parameters from a one-second timer. Input runs through OnInput,
// StoreInput and DoDataExchange into the document's setters; in the other direction a setter of
// this class changes a member and RefreshControls writes the members to the controls. m_bReady
// keeps the second path from setting off the first, and m_bExchangeCombos admits the combo boxes
// to these two paths only. SetPendingUpdate and ShowCurrentParameters leave flags and a countdown
// behind, which OnTimer turns into red or blue labels.
IMPLEMENT_DYNAMIC(CParameterDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CParameterDlg, CMyDialog)
ON_EN_UPDATE(IDC_MASK_OPERATOR, OnInput)
ON_EN_UPDATE(IDC_MASK_TINIT, OnInput)
ON_EN_UPDATE(IDC_MASK_BOARD, OnInput)
ON_EN_UPDATE(IDC_MASK_COMPONENT, OnInput)
ON_EN_UPDATE(IDC_MASK_HEADER, OnInput)
ON_CBN_SELCHANGE(IDC_MASK_APERTURE_X, OnInput)
ON_CBN_SELCHANGE(IDC_MASK_APERTURE_Y, OnInput)
ON_CBN_SELCHANGE(IDC_MASK_PIN1, OnInput)
ON_CBN_SELCHANGE(IDC_MASK_PROFILE_TYPE, OnInput)
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
const UINT_PTR kHighlightTimer = 1;
const UINT kHighlightPeriodMs = 1000;
// Counted in timer ticks, so it means seconds only as long as kHighlightPeriodMs is 1000.
const int kHighlightSeconds = 10;
const COLORREF kChangedColour = RGB(255, 0, 0);
const COLORREF kSettledColour = RGB(0, 0, 255);
const int kLabelFontHeight = 11;
const int kGraphMargin = 4;

// The labels' controls, in the order of the label enumeration.
const UINT kLabelIds[CParameterDlg::LabelCount] = {IDC_MASK_PROGRAM, IDC_MASK_T1,     IDC_MASK_T2,
                                                   IDC_MASK_T3,      IDC_MASK_TL,     IDC_MASK_ENERGY,
                                                   IDC_MASK_TIME,    IDC_MASK_SENSOR, IDC_MASK_GROUP};

// Each combo box with the string ids of its entries and the text it starts with.
const struct
{
    // The rows must keep the order of the Combo enumeration: m_combos, SelectedText and this table
    // share one index.
    UINT nId;
    // The entries' string ids must run without a gap from nFirst to nLast, both included, because
    // FillCombos loads every id between them.
    UINT nFirst;
    UINT nLast;
    UINT nInitial;
} kCombos[] = {
    {IDC_MASK_PROFILE_TYPE, IDS_PROFILE_TYPE_FIRST, IDS_PROFILE_TYPE_LAST, IDS_REC_PROFILE_TYPE_DEFAULT},
    {IDC_MASK_PIN1, IDS_PIN1_FIRST, IDS_PIN1_LAST, IDS_PIN1_DEFAULT},
    {IDC_MASK_APERTURE_Y, IDS_BLENDE_FIRST, IDS_BLENDE_LAST, IDS_BLENDE_DEFAULT},
    {IDC_MASK_APERTURE_X, IDS_BLENDE_FIRST, IDS_BLENDE_LAST, IDS_BLENDE_DEFAULT},
};

// The fields the user types into; Escape gives them back their text.
const UINT kEditIds[] = {IDC_MASK_OPERATOR, IDC_MASK_BOARD, IDC_MASK_COMPONENT, IDC_MASK_HEADER,
                         IDC_MASK_TINIT};

// The validity of the previous report, one for the whole program.
BOOL s_bLastValid = TRUE;

} // namespace

// The -1 values in m_graphValues stand for "nothing drawn yet", so the first real set of values
// counts as a change in UpdateProfileGraph.
CParameterDlg::CParameterDlg(CIRControlDoc* pDoc, CWnd* pParent)
    : CMyDialog(IDD_PARAMETER, pParent), m_nTinit(0), m_bReady(FALSE), m_pGraph(NULL), m_pDocument(pDoc),
      m_bExchangeCombos(FALSE), m_bTimer(FALSE), m_bPendingUpdate(FALSE), m_bConfirm(FALSE),
      m_nCountdown(0), m_graphValues{-1, -1, -1, -1, -1}, m_hEntered(NULL)
{
    CProjektConfig& config = CApplicationValues::GetProjektConfig();
    m_nTinitMin = (int)config.GetTinitMin();
    m_nTinitMax = (int)config.GetTinitMax();
    m_nTinit = (int)config.GetTinitDefault();
    // The start texts go into the members only; the combo boxes get their windows and entries in
    // OnInitDialog.
    for (int n = 0; n < ComboCount; n++)
        SelectedText(n) = LoadText(kCombos[n].nInitial);
}

CParameterDlg::~CParameterDlg()
{
    delete m_pGraph;
}

BOOL CParameterDlg::Create(CWnd* pParent)
{
    return CMyDialog::Create(IDD_PARAMETER, pParent);
}

// On success the caller receives the dialog with its window made; if the window fails, the object
// is deleted here and NULL comes back.
CDialog* CParameterDlg::CreateForDocument(CIRControlDoc* pDoc, CWnd* pParent)
{
    CParameterDlg* pDlg = new CParameterDlg(pDoc, pParent);
    if (!pDlg->Create(pParent))
    {
        delete pDlg;
        return NULL;
    }
    return pDlg;
}

// Maps a Combo index to its member by reference, so callers both read and assign through it. The
// index is not checked and must lie below ComboCount.
CString& CParameterDlg::SelectedText(int nCombo)
{
    CString* texts[ComboCount] = {&m_strProfileType, &m_strPin1, &m_strApertureY, &m_strApertureX};
    return *texts[nCombo];
}

BOOL CParameterDlg::OnInitDialog()
{
    // Attached before the base class call and FillCombos, as the latter works through m_combos,
    // not through control ids.
    for (int n = 0; n < ComboCount; n++)
        m_combos[n].SubclassDlgItem(kCombos[n].nId, this);
    for (int n = 0; n < LabelCount; n++)
        m_labels[n].SubclassDlgItem(kLabelIds[n], this);
    CMyDialog::OnInitDialog();
    FillCombos();
    if (CSpinButtonCtrl* pSpin = (CSpinButtonCtrl*)GetDlgItem(IDC_MASK_TINIT_SPIN))
    {
        pSpin->SetRange32(m_nTinitMin, m_nTinitMax);
        pSpin->SetPos(m_nTinit);
    }
    if (m_pGraph == NULL)
        if (CWnd* pPlace = GetDlgItem(IDC_MASK_GRAPH))
        {
            CRect rect;
            pPlace->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // The placeholder is hidden but not destroyed: FitGraph reads its position again at
            // each resize.
            pPlace->ShowWindow(SW_HIDE);
            m_pGraph = new CSolderProfilGraph(rect, this);
        }
    for (CLabel& label : m_labels)
        label.SetFontBold(TRUE)
            .SetFontName("MS Sans Serif")
            .SetFontSize(kLabelFontHeight)
            .SetTextColor(kChangedColour);
    m_bTimer = SetTimer(kHighlightTimer, kHighlightPeriodMs, NULL) != 0;
    RefreshControls();
    // Set last: the notifications that filling the controls causes would otherwise reach
    // StoreInput and write start values into the document.
    m_bReady = TRUE;
    return TRUE;
}

void CParameterDlg::FillCombos()
{
    for (int n = 0; n < ComboCount; n++)
    {
        CComboBox& combo = m_combos[n];
        combo.ResetContent();
        // The string id travels with the entry as item data, at the index AddString returns, so
        // the link holds even if the list box sorts its entries.
        for (UINT nID = kCombos[n].nFirst; nID <= kCombos[n].nLast; nID++)
            combo.SetItemData(combo.AddString(LoadText(nID)), nID);
        // A text without a matching entry yields -1, which leaves the box without a selection
        // while the member keeps its text.
        combo.SetCurSel(combo.FindStringExact(-1, SelectedText(n)));
    }
}

void CParameterDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MASK_BOARD, m_strBoard);
    DDX_Text(pDX, IDC_MASK_COMPONENT, m_strComponent);
    DDX_Text(pDX, IDC_MASK_OPERATOR, m_strOperator);
    DDX_Text(pDX, IDC_MASK_HEADER, m_strHeader);
    // Has to follow the header's DDX_Text directly, since the check applies to the control
    // exchanged last. On the way out it also limits what can be typed there.
    DDV_MaxChars(pDX, m_strHeader, MaxHeaderLength);
    DDX_Text(pDX, IDC_MASK_DATE, m_strDate);
    // Text that is not a number ends the exchange here: UpdateData returns FALSE, and the combo
    // boxes below are not read.
    DDX_Text(pDX, IDC_MASK_TINIT, m_nTinit);
    if (!m_bExchangeCombos || m_combos[0].m_hWnd == NULL)
        return;
    // Going out the combo boxes show their texts; coming back each text is its entry's string.
    for (int n = 0; n < ComboCount; n++)
    {
        CComboBox& combo = m_combos[n];
        // With no selection the member stays as it was, so a text unknown to the list survives a
        // round trip through the controls.
        if (!pDX->m_bSaveAndValidate)
            combo.SetCurSel(combo.FindStringExact(-1, SelectedText(n)));
        else if (combo.GetCurSel() >= 0)
            SelectedText(n) = LoadText((UINT)combo.GetItemData(combo.GetCurSel()));
    }
}

// Writes all members to the controls, not just the one a setter changed. Without a window it does
// nothing; the members then wait for OnInitDialog, which calls it.
void CParameterDlg::RefreshControls()
{
    if (m_hWnd == NULL)
        return;
    // The controls' own notifications must not read half-refreshed controls back.
    BOOL bReady = m_bReady;
    m_bReady = FALSE;
    m_bExchangeCombos = TRUE;
    UpdateData(FALSE);
    m_bExchangeCombos = FALSE;
    // Restores the former state instead of TRUE, because OnInitDialog calls this before the mask
    // is ready.
    m_bReady = bReady;
}

void CParameterDlg::OnInput()
{
    if (m_bReady)
        StoreInput();
}

// Reads all fields at once, whichever one changed. If the exchange fails, the document keeps its
// old values altogether.
void CParameterDlg::StoreInput()
{
    m_bExchangeCombos = TRUE;
    BOOL bRead = UpdateData(TRUE);
    m_bExchangeCombos = FALSE;
    if (!bRead || m_pDocument == NULL)
        return;
    // What the operator changed belongs to the recording: closing it must ask to save.
    const CIRControlDoc& doc = *m_pDocument;
    // Compared before the setters run, as afterwards the document would already hold the new
    // values. Input that changes nothing thus leaves the modified flag alone.
    const BOOL bChanged = m_strOperator != doc.GetOperator() || m_strBoard != doc.GetBoardName() ||
                          m_strComponent != doc.GetComponent() || m_strHeader != doc.GetHeaderLine() ||
                          m_strApertureX != doc.GetApertureX() || m_strApertureY != doc.GetApertureY() ||
                          m_strPin1 != doc.GetPin1Position() || m_strProfileType != doc.GetProfileType() ||
                          m_nTinit != doc.GetTinit();
    m_pDocument->SetOperatorName(m_strOperator);
    m_pDocument->SetBoardName(m_strBoard);
    m_pDocument->SetComponentName(m_strComponent);
    m_pDocument->SetHeaderLine(m_strHeader);
    m_pDocument->SetApertureXText(m_strApertureX);
    m_pDocument->SetApertureYText(m_strApertureY);
    m_pDocument->SetPin1Text(m_strPin1);
    m_pDocument->SetProfileTypeText(m_strProfileType);
    m_pDocument->SetTinit(m_nTinit);
    if (bChanged)
        m_pDocument->SetModifiedFlag(TRUE);
}

// A combo box may have the keyboard in a child window of its own, so children count as the box;
// edit fields must be direct children of this dialog.
HWND CParameterDlg::FieldOf(HWND hWnd) const
{
    for (UINT nID : kEditIds)
        if (hWnd != NULL && ::GetParent(hWnd) == m_hWnd && ::GetDlgCtrlID(hWnd) == (int)nID)
            return hWnd;
    for (const CComboBox& combo : m_combos)
        if (hWnd != NULL && combo.m_hWnd != NULL && (hWnd == combo.m_hWnd || ::IsChild(combo.m_hWnd, hWnd)))
            return combo.m_hWnd;
    return NULL;
}

BOOL CParameterDlg::PreTranslateMessage(MSG* pMsg)
{
    // The first key that may change a field keeps what the field held before it, for Escape.
    const BOOL bKey = pMsg->message == WM_KEYDOWN && pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE &&
                      pMsg->wParam != VK_TAB && pMsg->wParam != VK_SHIFT && pMsg->wParam != VK_CONTROL;
    // Only the first key is recorded. Later keys find m_hEntered set and cannot overwrite the text
    // to go back to.
    if (bKey && m_hEntered == NULL)
        if (const HWND hField = FieldOf(pMsg->hwnd))
        {
            m_hEntered = hField;
            CWnd::FromHandle(hField)->GetWindowText(m_strEntered);
        }
    // Passed on only now, because the base class may have the key dispatched and the field
    // changed.
    return CMyDialog::PreTranslateMessage(pMsg);
}

BOOL CParameterDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The keyboard in another field: what was typed is that field's now.
    const UINT nCode = HIWORD(wParam);
    // Focus returning to the same field keeps the stored text, so Escape still works after a
    // detour to something that is not a field here.
    if ((nCode == EN_SETFOCUS || nCode == CBN_SETFOCUS) && FieldOf((HWND)lParam) != m_hEntered)
        m_hEntered = NULL;
    return CMyDialog::OnCommand(wParam, lParam);
}

// The base class is not called, since it would end the dialog. Clearing m_hEntered makes the
// accepted value the one a later Escape returns to.
void CParameterDlg::OnOK()
{
    if (m_bReady)
        StoreInput();
    m_hEntered = NULL;
    NextDlgCtrl();
}

void CParameterDlg::OnCancel()
{
    // Escape acts only while the keyboard is in the field that was typed into; otherwise it is
    // swallowed without effect.
    const HWND hField = FieldOf(::GetFocus());
    if (m_hEntered == NULL || hField != m_hEntered)
        return;
    m_hEntered = NULL;
    BOOL bCombo = FALSE;
    for (CComboBox& combo : m_combos)
        if (combo.m_hWnd == hField)
        {
            combo.SetCurSel(combo.FindStringExact(-1, m_strEntered));
            bCombo = TRUE;
        }
    if (!bCombo)
    {
        // An empty selection at the text's length puts the caret behind the last character.
        const int nEnd = m_strEntered.GetLength();
        ::SetWindowText(hField, m_strEntered);
        ::SendMessage(hField, EM_SETSEL, (WPARAM)nEnd, (LPARAM)nEnd);
    }
    // Needed for the combo boxes above all: SetCurSel sends no CBN_SELCHANGE, so OnInput would not
    // run.
    if (m_bReady)
        StoreInput();
}

void CParameterDlg::SetOperator(LPCTSTR text)
{
    m_strOperator = text;
    RefreshControls();
}

void CParameterDlg::SetBoard(LPCTSTR text)
{
    m_strBoard = text;
    RefreshControls();
}

void CParameterDlg::SetComponent(LPCTSTR text)
{
    m_strComponent = text;
    RefreshControls();
}

void CParameterDlg::SetHeaderLine(LPCTSTR text)
{
    m_strHeader = text;
    RefreshControls();
}

void CParameterDlg::SetTinit(int nTinit)
{
    m_nTinit = nTinit;
    RefreshControls();
}

void CParameterDlg::SetTestDate(LPCTSTR text)
{
    m_strDate = text;
    RefreshControls();
}

void CParameterDlg::SelectText(int nCombo, LPCTSTR text)
{
    SelectedText(nCombo) = text;
    RefreshControls();
}

void CParameterDlg::SelectApertureX(LPCTSTR text)
{
    SelectText(ComboApertureX, text);
}

void CParameterDlg::SelectApertureY(LPCTSTR text)
{
    SelectText(ComboApertureY, text);
}

void CParameterDlg::SelectPin1Position(LPCTSTR text)
{
    SelectText(ComboPin1, text);
}

void CParameterDlg::SelectProfileType(LPCTSTR text)
{
    SelectText(ComboProfileType, text);
}

// Touches no label itself. The next tick starts the red phase, and until it ends m_bConfirm makes
// ShowCurrentParameters take changed texts as the answer to the download.
BOOL CParameterDlg::SetPendingUpdate()
{
    m_bPendingUpdate = TRUE;
    m_bConfirm = TRUE;
    return TRUE;
}

void CParameterDlg::ColourLabels(COLORREF colour)
{
    for (CLabel& label : m_labels)
        if (label.m_hWnd != NULL)
            label.SetTextColor(colour);
}

void CParameterDlg::ShowCurrentParameters(LPCTSTR program, LPCTSTR t1, LPCTSTR t2, LPCTSTR t3, LPCTSTR tl,
                                          LPCTSTR energy, LPCTSTR time, LPCTSTR sensor, BOOL bValid)
{
    if (m_hWnd == NULL)
        return;
    // Sized by LabelGroup, so the group frame gets no text here although ColourLabels colours it
    // too.
    const LPCTSTR texts[LabelGroup] = {program, t1, t2, t3, tl, energy, time, sensor};
    BOOL bChanged = FALSE;
    // Only compares; the new texts are written at the end. A changed program name counts as a
    // change but does not confirm a download.
    for (int n = 0; n < LabelGroup; n++)
    {
        CString shown;
        m_labels[n].GetWindowText(shown);
        if (shown == texts[n])
            continue;
        bChanged = TRUE;
        // A confirmed download: the station now shows what was sent, the highlight may end.
        if (m_bConfirm && n != LabelProgram && m_nCountdown > 1)
            m_nCountdown = 1;
    }
    // Invalid parameters turn red at once, without a countdown. A valid change asks for a new
    // highlight only outside a confirmation, which would otherwise start over with its own result.
    if (!bValid)
        ColourLabels(kChangedColour);
    else if (!m_bConfirm && bChanged)
        m_bPendingUpdate = TRUE;
    // The first valid report after an invalid one drops the highlight requested just above; with
    // the countdown at 1 the next tick turns the labels blue.
    if (!s_bLastValid && bValid)
    {
        m_bPendingUpdate = FALSE;
        m_nCountdown = 1;
    }
    s_bLastValid = bValid;
    for (int n = 0; n < LabelGroup; n++)
    {
        CString shown;
        m_labels[n].GetWindowText(shown);
        if (shown != texts[n])
            m_labels[n].SetText(texts[n]);
    }
}

void CParameterDlg::UpdateProfileGraph(int nTinit, int nT1, int nTime, int nT2, int nT3, LPCTSTR unit)
{
    const int values[5] = {nTinit, nT1, nTime, nT2, nT3};
    // Reports that repeat the values and the unit cause no redraw.
    if (memcmp(values, m_graphValues, sizeof(values)) == 0 && m_strGraphUnit == unit)
        return;
    memcpy(m_graphValues, values, sizeof(values));
    m_strGraphUnit = unit;
    if (m_pGraph != NULL)
        m_pGraph->SetProfile(nTinit, nT1, nTime, nT2, nT3, unit);
}

void CParameterDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHighlightTimer)
    {
        CMyDialog::OnTimer(nIDEvent);
        return;
    }
    // A request goes before a running countdown and restarts it. Example: the tick that sees the
    // request sets 10 and colours red, the next nine count down to 1, and the tenth reaches 0 and
    // colours blue; a countdown cut to 1 gets there on the very next tick.
    if (m_bPendingUpdate)
    {
        m_nCountdown = kHighlightSeconds;
        ColourLabels(kChangedColour);
        m_bPendingUpdate = FALSE;
    }
    else if (m_nCountdown > 0 && --m_nCountdown == 0)
    {
        ColourLabels(kSettledColour);
        m_bPendingUpdate = FALSE;
        m_bConfirm = FALSE;
    }
}

void CParameterDlg::OnSize(UINT nType, int cx, int cy)
{
    CMyDialog::OnSize(nType, cx, cy);
    FitGraph();
}

void CParameterDlg::FitGraph()
{
    // The graph keeps its place's top left corner and takes the rest of the dialog.
    CWnd* pPlace = GetDlgItem(IDC_MASK_GRAPH);
    // WM_SIZE can arrive before OnInitDialog has made the graph.
    if (m_pGraph == NULL || m_pGraph->GetSafeHwnd() == NULL || pPlace == NULL)
        return;
    CRect place, client;
    pPlace->GetWindowRect(&place);
    ScreenToClient(&place);
    GetClientRect(&client);
    // The maximum keeps the size from going negative. With the place at left 200, a client width
    // of 400 gives a right edge of 396; a width of 150 would give 146, so 200 is used and the
    // graph is 0 wide.
    CRect rect(place.left, place.top, std::max(place.left, client.right - kGraphMargin),
               std::max(place.top, client.bottom - kGraphMargin));
    m_pGraph->MoveWindow(&rect);
    m_pGraph->Redraw();
}

void CParameterDlg::OnDestroy()
{
    // Stopped before the base class handles the message, while the window still exists.
    if (m_bTimer)
        KillTimer(kHighlightTimer);
    m_bTimer = FALSE;
    CMyDialog::OnDestroy();
}
