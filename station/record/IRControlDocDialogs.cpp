// CIRControlDoc: the document's table dialogs: the measured-value table and the user mask,
// shown as tabs of the application's measurement table bar while the document is active.
#include "station/record/IRControlDoc.h"
#include "station/record/ApplicationValues.h"
#include "station/record/MeasureValueDlg.h"
#include "station/record/ParameterDlgLink.h"

// The mask is kept as a plain CDialog pointer, so its interface is reached by a run-time cast. The
// cast gives NULL for a NULL pointer as well as for a dialog that does not implement
// IParameterDlg, so callers cover both cases with one test.
IParameterDlg* CIRControlDoc::GetParameterMask() const
{
    return dynamic_cast<IParameterDlg*>(m_pParameterDlg);
}

// May be called repeatedly: each dialog is made only while its pointer is NULL, so a call after a
// partial failure retries just the missing one. TRUE needs both dialogs and a successful attach.
BOOL CIRControlDoc::CreateTableDialogs(BOOL bActivate)
{
    // Without the bar there is nowhere to show them.
    CWnd* pParent = CApplicationValues::GetTableDialogParent();
    if (pParent == NULL)
        return FALSE;
    if (m_pMeasureValueDlg == NULL)
    {
        CMeasureValueDlg* pDlg = new CMeasureValueDlg(pParent);
        // The member is set only once Create has succeeded; a failed window leaves it NULL and the
        // next call tries again.
        if (pDlg->Create(pParent))
            m_pMeasureValueDlg = pDlg;
        else
            delete pDlg;
    }
    if (m_pParameterDlg == NULL)
    {
        m_pParameterDlg = CApplicationValues::CreateParameterDlg(this, pParent);
        if (m_pParameterDlg != NULL)
        {
            // Feeds the document's own values back in; what this settles is m_bFahrenheit, derived
            // again from m_strUnit. It must come before FillParameterDlg, whose temperature texts
            // convert by that flag. The NULL view leaves the reference lines alone.
            SetProfileValues(m_nProgram, m_nT1, m_nT2, m_nT3, m_nTime, m_nTL, m_nEnergy, m_strSensor,
                             m_strUnit, NULL);
            FillParameterDlg(bActivate);
            FillParameterDlgInfo();
            ShowTestDate();
        }
    }
    if (m_pMeasureValueDlg == NULL || m_pParameterDlg == NULL)
        return FALSE;
    return CApplicationValues::AttachTableDialogs(m_pMeasureValueDlg, m_pParameterDlg, bActivate);
}

// bActivate matters only when the dialogs still have to be made here. A missing table is no error:
// the result is TRUE either way.
BOOL CIRControlDoc::UpdateMeasureValues(BOOL bActivate)
{
    if (m_pMeasureValueDlg == NULL || m_pParameterDlg == NULL)
        CreateTableDialogs(bActivate);
    if (m_pMeasureValueDlg != NULL)
        m_pMeasureValueDlg->Refresh(m_objects);
    return TRUE;
}

BOOL CIRControlDoc::RefreshMeasureGrid()
{
    if (m_pMeasureValueDlg != NULL)
        m_pMeasureValueDlg->UpdateTable(m_objects);
    return TRUE;
}

// The dialogs are not deleted and their pointers stay set, so a later CreateTableDialogs attaches
// the same two again.
void CIRControlDoc::DetachTableDialogs()
{
    if (m_pMeasureValueDlg != NULL)
        CApplicationValues::DetachTableDialogs(m_pMeasureValueDlg);
}

void CIRControlDoc::FillParameterDlg(BOOL bOnline)
{
    IParameterDlg* pMask = GetParameterMask();
    if (pMask == NULL)
        return;
    pMask->ShowCurrentParameters(GetProgramText(), GetT1Text(FALSE), GetT2Text(FALSE), GetT3Text(FALSE),
                                 GetTLText(FALSE), GetEnergyText(FALSE), GetTimeText(FALSE),
                                 GetSensorText(FALSE), bOnline);
    // The graph gets the temperatures as stored, while the texts above are converted when
    // m_bFahrenheit is set.
    pMask->UpdateProfileGraph(m_nTinit, m_nT1, m_nTime, m_nT2, m_nT3, m_strUnit);
}

void CIRControlDoc::FillParameterDlgInfo()
{
    IParameterDlg* pMask = GetParameterMask();
    if (pMask == NULL)
        return;
    pMask->SetOperator(m_strOperator);
    pMask->SetBoard(m_strBoard);
    pMask->SetComponent(m_strComponent);
    pMask->SetHeaderLine(m_strHeader);
    pMask->SelectApertureX(m_strApertureX);
    pMask->SelectApertureY(m_strApertureY);
    pMask->SetTinit(m_nTinit);
    pMask->SelectPin1Position(m_strPin1);
    pMask->SelectProfileType(m_strProfileType);
}

void CIRControlDoc::ShowTestDate()
{
    if (IParameterDlg* pMask = GetParameterMask())
        pMask->SetTestDate(m_strTestDate);
}

void CIRControlDoc::HighlightParameterDlg()
{
    if (IParameterDlg* pMask = GetParameterMask())
        pMask->SetPendingUpdate();
}

// -- Title -------------------------------------------------------------------------------------

// The recording's own name in the title while the framework names the recording to the user;
// the caption's latest title back afterwards (the link may have gone meanwhile), unless a save
// gave the recording its file's name.
class CIRControlDoc::CNamedByItself
{
  public:
    // Swaps only when the recording has a name that differs from the shown title and no outer
    // guard is active. When SaveModified leads to DoSave, the inner guard therefore does nothing
    // and the outer one restores the caption.
    explicit CNamedByItself(CIRControlDoc& doc)
        : m_doc(doc), m_strPath(doc.GetPathName()),
          m_bSwapped(!doc.m_bNamedByItself && !doc.GetName().IsEmpty() && doc.GetName() != doc.GetTitle())
    {
        if (!m_bSwapped)
            return;
        m_doc.m_strCaption = m_doc.GetTitle();
        m_doc.m_bNamedByItself = TRUE;
        // Written directly, because SetTitle would also replace m_strName and refresh the window
        // captions.
        m_doc.m_strTitle = m_doc.GetName();
    }
    ~CNamedByItself()
    {
        if (!m_bSwapped)
            return;
        // The flag has to be cleared first: SetCaptionTitle passes a title on to the base only
        // while it is off.
        m_doc.m_bNamedByItself = FALSE;
        if (m_doc.GetPathName() == m_strPath)
            m_doc.SetCaptionTitle(m_doc.m_strCaption);
    }
    CNamedByItself(const CNamedByItself&) = delete;
    CNamedByItself& operator=(const CNamedByItself&) = delete;

  private:
    CIRControlDoc& m_doc;
    const CString m_strPath;
    const BOOL m_bSwapped;
};

void CIRControlDoc::SetTitle(LPCTSTR lpszTitle)
{
    m_strName = lpszTitle;
    CDrawDoc::SetTitle(lpszTitle);
}

void CIRControlDoc::SetCaptionTitle(LPCTSTR lpszTitle)
{
    m_strCaption = lpszTitle;
    if (!m_bNamedByItself)
        CDrawDoc::SetTitle(lpszTitle);
}

BOOL CIRControlDoc::SaveModified()
{
    CNamedByItself named(*this);
    return CDrawDoc::SaveModified();
}

BOOL CIRControlDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CNamedByItself named(*this);
    return CDrawDoc::DoSave(lpszPathName, bReplace);
}
