// CIRControlDoc: construction, the ".hlv" stream and quick saving.
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureValueDlg.h"
#include "station/record/ApplicationValues.h"
#include "station/record/ArchiveFields.h"
#include "station/record/DrawLine.h"
#include "station/record/DrawText.h"
#include "station/record/DrawViewBase.h"
#include "station/record/MeasureCurve.h"
#include "station/record/ProcessStateCurve.h"
#include "station/record/ReferenceLine.h"
#include "station/config/ProjektConfig.h"
#include "grid/core/FlagScope.h"
#include "ResourceText.h"
#include "uilib/common/Dib.h"
#include "ArchiveException.h"
#include "Dialog.h"
#include "FileReplacement.h"
#include "StationIds.h"
#include <memory>
#include <vector>

// Holds one recording: its settings, its texts and fixed slots of curves, reference lines, bars
// and analysis lines. The constructor fills in defaults from the configuration, and Serialize
// replaces them with what a file holds. The slots own their objects, while the base document's
// lists may refer to the same ones, so an object leaves through DropObject, which clears those
// references first. Quick saving builds a free file name and runs the ordinary save with
// m_bQuickSaving set, which turns the error report into a stored text.
IMPLEMENT_DYNCREATE(CIRControlDoc, CDrawDoc)

using namespace archive_fields;
using tessaron::foundation::SECDib;

namespace
{
// The row number is the slot number, and the slots are also written to the file in that order.
// Moving a row therefore means moving its slot, which changes the file format.
const CIRControlDoc::SObjectInfo s_curves[CIRControlDoc::CurveCount] = {
    {IDS_REC_CURVE_TOPHEATER, "TE-TopHeater", 0x00FF00, 2, FALSE, FALSE},
    {IDS_REC_CURVE_TESOLDER, "TE-Solder", 0x00FF00, 2, FALSE, TRUE},
    {IDS_REC_CURVE_IRSURFACE, "IRS-Surface", 0x0000FF, 2, FALSE, TRUE},
    {IDS_REC_CURVE_IRSOLDER, "IRS-Solder", 0x0000FF, 2, TRUE, TRUE},
};
const CIRControlDoc::SObjectInfo s_lines[CIRControlDoc::LineCount] = {
    {IDS_REC_REFLINE_T1, "Parameter T1", 0xD20000, 2, FALSE, FALSE},
    {IDS_REC_REFLINE_T2, "Parameter T2", 0xD20000, 2, FALSE, FALSE},
    {IDS_REC_REFLINE_T3, "Parameter T3", 0xD20000, 2, FALSE, FALSE},
};
const CIRControlDoc::SObjectInfo s_bars[CIRControlDoc::BarCount] = {
    {IDS_REC_BAR_FAN, "ProcessFan", 0xEE2A11, 10, TRUE, FALSE},
    {IDS_REC_BAR_PIPETTE, "ProcessPip", 0xEE2A11, 10, TRUE, FALSE},
    {IDS_REC_BAR_PUMP, "ProcessPump", 0xEE2A11, 10, TRUE, FALSE},
    {IDS_REC_BAR_ARM, "ProcessArm", 0xEE2A11, 10, TRUE, FALSE},
    {IDS_REC_BAR_TOPHEATER, "ProcessOstr", 0x0000FF, 10, TRUE, FALSE},
    {IDS_REC_BAR_BOTTOMHEATER, "ProcessUstr", 0x0000FF, 10, TRUE, FALSE},
};

} // namespace

// The index is used as it comes, so it must lie between 0 and CurveCount - 1.
const CIRControlDoc::SObjectInfo& CIRControlDoc::GetCurveInfo(int nSlot)
{
    return s_curves[nSlot];
}

const CIRControlDoc::SObjectInfo& CIRControlDoc::GetLineInfo(int n)
{
    return s_lines[n];
}

const CIRControlDoc::SObjectInfo& CIRControlDoc::GetBarInfo(int n)
{
    return s_bars[n];
}

CIRControlDoc::CIRControlDoc()
    : m_pPrintLogo(NULL), m_bLoadedFromFile(FALSE), m_bSamplesPending(FALSE), m_nStationRate(1),
      m_nSampleCount(0), m_nRecordingTime(0), m_nT1(0), m_nTime(0), m_nT2(0), m_nT3(0), m_nTL(0),
      m_nEnergy(0), m_nProgram(1), m_bFahrenheit(FALSE), m_dwReserved(0), m_fSensorFactor1(1.0f),
      m_fSensorFactor2(1.0f), m_bNamedByItself(FALSE), m_curveLegendPlace(0, 0, 0, 0),
      m_processLegendPlace(0, 0, 0, 0), m_pCurves{}, m_pLines{}, m_pBars{}, m_analyse{}, m_analyse2{},
      m_nAnalysePoints(0), m_pCursor(NULL), m_pPointLines{}, m_pMeasureValueDlg(NULL), m_pParameterDlg(NULL),
      m_pAnalyseDlg(NULL), m_nSerialNumber(0), m_bQuickSaving(FALSE)
{
    CProjektConfig& config = CApplicationValues::GetProjektConfig();
    m_bPipCal = config.GetPipCal();
    m_bSoftCal = config.GetSoftCal();
    m_bLeftLogo = CApplicationValues::GetLeftLogo();
    m_bRightLogo = CApplicationValues::GetRightLogo();
    // The configured rate is multiplied by 1000: a rate of 2 gives an interval of 2000.
    m_nSamplingInterval = (int)config.GetControlRate() * 1000;
    m_nBuzzerMode = (int)config.GetBuzzerMode();
    m_nTinit = (int)config.GetTinitDefault();
    m_nAutoRecord = (int)config.GetAutoRecord();
    m_strApertureX = m_strApertureY = LoadText(IDS_BLENDE_DEFAULT);
    m_strPin1 = LoadText(IDS_PIN1_DEFAULT);
    m_strProfileType = LoadText(IDS_REC_PROFILE_TYPE_DEFAULT);
    SetPrintLogo(CApplicationValues::GetPrintLogo(), CApplicationValues::GetLeftLogo(),
                 CApplicationValues::GetRightLogo());
    if (m_pAnalyseDlg == NULL)
        m_pAnalyseDlg = CApplicationValues::CreateAnalyseDlg();
    DeleteAllAnalysePoints();
}

namespace
{
// For a plain CDrawLine this overload wins over the template below, so DropObject also compiles
// for the cursor and the point lines, which have no legend to ask for.
CDrawText* LegendOf(CDrawLine*)
{
    return NULL;
}
template <class T> CDrawText* LegendOf(T* pObject)
{
    return pObject->GetLegend();
}
} // namespace

// The legend is asked for while its object still exists, and both are taken out of the document's
// references before the delete, so no list keeps a dangling pointer. The slot ends as NULL, which
// makes a second call harmless. ForgetObject is also called with NULL, for objects without a
// legend.
template <class T> void CIRControlDoc::DropObject(T*& pObject)
{
    if (pObject == NULL)
        return;
    ForgetObject(LegendOf(pObject));
    ForgetObject(pObject);
    delete pObject;
    pObject = NULL;
}

// A slot owns what it reads: a reference to an object read before (owned elsewhere) is a
// damaged file, refused by the archive.
template <class T> void CIRControlDoc::ReadSlot(CArchive& ar, T*& pSlot, const CRuntimeClass* pClass)
{
    // Read before the old object is dropped: if the archive throws here, the slot still holds a
    // valid object.
    T* pRead = (T*)ar.ReadNewObject(pClass);
    DropObject(pSlot);
    pSlot = pRead;
}

CIRControlDoc::~CIRControlDoc()
{
    DetachTableDialogs();
    // Done here because DropObject needs the base class's lists, which are gone once the base
    // destructor has run.
    DropDrawObjects();
    delete m_pAnalyseDlg;
    delete m_pMeasureValueDlg;
    delete m_pParameterDlg;
    delete m_pPrintLogo;
}

void CIRControlDoc::DropDrawObjects()
{
    // The loops take references to the pointers, so that DropObject empties the slot itself and
    // not a copy.
    for (CMeasureCurve*& pCurve : m_pCurves)
        DropObject(pCurve);
    for (CReferenceLine*& pLine : m_pLines)
        DropObject(pLine);
    for (CProcessStateCurve*& pBar : m_pBars)
        DropObject(pBar);
    DropObject(m_pCursor);
    for (CDrawLine*& pLine : m_pPointLines)
        DropObject(pLine);
}

void CIRControlDoc::DeleteContents()
{
    // The recording's objects first: what is left in the lists then has no other owner.
    DropDrawObjects();
    CDrawDoc::DeleteContents();
}

void CIRControlDoc::SetSampleState(int nSampleCount, int nRecordingTime, BOOL bPending)
{
    m_nSampleCount = nSampleCount;
    m_nRecordingTime = nRecordingTime;
    m_bSamplesPending = bPending;
}

void CIRControlDoc::SetTexts(LPCSTR op, LPCSTR board, LPCSTR component, LPCSTR header)
{
    m_strOperator = op;
    m_strBoard = board;
    m_strComponent = component;
    m_strHeader = header;
}

void CIRControlDoc::GetIROptions(BOOL& bPipCal, int& nBuzzerMode) const
{
    bPipCal = m_bPipCal;
    nBuzzerMode = m_nBuzzerMode;
}

void CIRControlDoc::GetSensorFactors(float& f1, float& f2) const
{
    f1 = m_fSensorFactor1;
    f2 = m_fSensorFactor2;
}

void CIRControlDoc::SetSensorFactors(float f1, float f2)
{
    m_fSensorFactor1 = f1;
    m_fSensorFactor2 = f2;
}

// The sequence of fields is the file format: the loading branch has to read the same fields in the
// same order and width as the storing branch writes them. Flags and numbers cast to DWORD take
// four bytes each.
void CIRControlDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (DWORD)m_nSamplingInterval << (DWORD)m_nStationRate << (DWORD)m_nSampleCount
           << (DWORD)m_nRecordingTime;
        Store(ar, m_curveLegendPlace);
        ar << (DWORD)m_nProgram << (DWORD)m_nT1 << (DWORD)m_nTime << (DWORD)m_nT2 << (DWORD)m_nT3
           << (DWORD)m_nTL << (DWORD)m_nEnergy;
        ar << m_strSensor << m_strUnit << (DWORD)m_bFahrenheit;
        ar << m_strOperator << m_strBoard << m_strComponent << m_strTestDate << m_strHeader;
        // Empty slots are written too, as null objects, so that each later slot keeps its place in
        // the stream.
        for (CMeasureCurve* pCurve : m_pCurves)
            ar.WriteObject(pCurve);
        for (CReferenceLine* pLine : m_pLines)
            ar.WriteObject(pLine);
        ar << (DWORD)m_bPipCal << (DWORD)m_bSoftCal << (DWORD)m_nBuzzerMode;
        ar << m_strApertureX << m_strApertureY << m_strPin1 << m_strProfileType;
        ar << m_fSensorFactor1 << m_fSensorFactor2 << (DWORD)m_nTinit;
        for (CProcessStateCurve* pBar : m_pBars)
            ar.WriteObject(pBar);
        ar.WriteObject(m_pCursor);
        ar << (DWORD)m_nAnalysePoints;
        // All rows are written, however many points are in use, so this block has the same size in
        // each file and the reader needs no count to get past it.
        for (int i = 0; i < kMaxAnalysePoints; i++)
        {
            for (double d : m_analyse[i])
                ar << d;
            for (double d : m_analyse2[i])
                ar << d;
        }
        ar << (DWORD)m_nAutoRecord;
        // The version stands in the middle of the stream. What comes before it is read without
        // knowing the version, so a format change can only be told apart in what ReadVersionedPart
        // reads after it.
        ar << kVersion << m_dwReserved;
        for (CDrawLine* pLine : m_pPointLines)
            ar.WriteObject(pLine);
        ar << (DWORD)m_bLeftLogo << (DWORD)m_bRightLogo << (DWORD)(m_pPrintLogo != NULL ? 1 : 0);
        if (m_pPrintLogo != NULL)
            m_pPrintLogo->Serialize(ar);
        // Last on purpose: an archive stores an object once and then only refers to it. If the
        // lists went first, an object in both would reach its slot as a reference, which ReadSlot
        // refuses.
        SerializeDrawing(ar);
    }
    else
    {
        DWORD flag;
        ar >> m_nSamplingInterval >> m_nStationRate >> m_nSampleCount >> m_nRecordingTime;
        Load(ar, m_curveLegendPlace);
        ar >> m_nProgram >> m_nT1 >> m_nTime >> m_nT2 >> m_nT3 >> m_nTL >> m_nEnergy;
        ar >> m_strSensor >> m_strUnit >> flag;
        m_bFahrenheit = flag;
        ar >> m_strOperator >> m_strBoard >> m_strComponent >> m_strTestDate >> m_strHeader;
        for (CMeasureCurve*& pCurve : m_pCurves)
            ReadSlot(ar, pCurve, RUNTIME_CLASS(CMeasureCurve));
        for (CReferenceLine*& pLine : m_pLines)
            ReadSlot(ar, pLine, RUNTIME_CLASS(CReferenceLine));
        ar >> flag;
        m_bPipCal = flag;
        ar >> flag;
        m_bSoftCal = flag;
        ar >> m_nBuzzerMode;
        ar >> m_strApertureX >> m_strApertureY >> m_strPin1 >> m_strProfileType;
        ar >> m_fSensorFactor1 >> m_fSensorFactor2 >> m_nTinit;
        for (CProcessStateCurve*& pBar : m_pBars)
            ReadSlot(ar, pBar, RUNTIME_CLASS(CProcessStateCurve));
        ReadSlot(ar, m_pCursor, RUNTIME_CLASS(CDrawLine));
        DWORD nPoints;
        ar >> nPoints;
        // Compared as unsigned, so a count of 0x80000000 or more is cut to kMaxAnalysePoints too
        // instead of turning negative.
        m_nAnalysePoints = nPoints <= (DWORD)kMaxAnalysePoints ? (int)nPoints : kMaxAnalysePoints;
        for (int i = 0; i < kMaxAnalysePoints; i++)
        {
            for (double& d : m_analyse[i])
                ar >> d;
            for (double& d : m_analyse2[i])
                ar >> d;
        }
        ar >> m_nAutoRecord;
        ReadVersionedPart(ar);
        m_bLoadedFromFile = TRUE;
        SerializeDrawing(ar);
        // Possible only now, when both the slots and the lists have been read.
        CheckLabelOwners(ar);
    }
    // Runs after storing as well as after loading, so a save also drops the surface curve, though
    // only once its slot has been written.
    AfterSerialize();
}

// A legend belongs to its curve, line or bar, whereas the axis labels are held by the document's
// own lists. One text in both places would have two owners, so such a file is refused with an
// archive exception.
void CIRControlDoc::CheckLabelOwners(CArchive& ar)
{
    std::vector<CDrawText*> legends;
    for (CMeasureCurve* pCurve : m_pCurves)
        legends.push_back(pCurve != NULL ? pCurve->GetLegend() : NULL);
    for (CReferenceLine* pLine : m_pLines)
        legends.push_back(pLine != NULL ? pLine->GetLegend() : NULL);
    for (CProcessStateCurve* pBar : m_pBars)
        legends.push_back(pBar != NULL ? pBar->GetLegend() : NULL);
    for (CDrawText* pLegend : legends)
        if (pLegend != NULL && (m_tempLabels.Find(pLegend) != NULL || m_timeLabels.Find(pLegend) != NULL))
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

// Reads by version: 32 has only the version word, 33 adds the reserved value and the point lines,
// 34 adds the logo flags and perhaps a logo. A number above kVersion is refused, since the layout
// that follows is unknown. Below 34 the logo settings stay as they were before loading.
void CIRControlDoc::ReadVersionedPart(CArchive& ar)
{
    WORD nVersion;
    ar >> nVersion;
    if (nVersion > kVersion)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    if (nVersion >= 33)
    {
        ar >> m_dwReserved;
        for (CDrawLine*& pLine : m_pPointLines)
            ReadSlot(ar, pLine, RUNTIME_CLASS(CDrawLine));
    }
    else
        DeleteAllAnalysePoints();
    if (nVersion < 34)
        return;
    DWORD left, right, present;
    ar >> left >> right >> present;
    m_bLeftLogo = left;
    m_bRightLogo = right;
    if (present != 0)
    {
        // Held by the unique_ptr until it is fully read: if Serialize throws, the half-read logo
        // is freed and the old one stays in place.
        std::unique_ptr<SECDib> pLogo(new SECDib);
        pLogo->Serialize(ar);
        delete m_pPrintLogo;
        m_pPrintLogo = pLogo.release();
    }
    else
    {
        delete m_pPrintLogo;
        m_pPrintLogo = NULL;
    }
}

void CIRControlDoc::AfterSerialize()
{
    // Only ever hides the curve: in expert mode its visibility stays as it is.
    if (!CApplicationValues::IsExpertMode() && m_pCurves[TopHeater] != NULL)
        m_pCurves[TopHeater]->SetVisible(FALSE);
    // The surface curve is not shown by this program: out of every list before it goes.
    DropObject(m_pCurves[IRSurface]);
}

CString CIRControlDoc::MakeQuickSavePath(CString directory, const CString& stamp) const
{
    // An empty directory gets no backslash, which would turn the relative name into one at the
    // drive's root.
    if (!directory.IsEmpty() && directory[directory.GetLength() - 1] != '\\')
        directory += '\\';
    // The board text is part of a file name: nothing in it may lead elsewhere.
    CString board = m_strBoard;
    for (int i = 0; i < board.GetLength(); i++)
    {
        // Taken as unsigned because a signed char above 0x7F is negative, would count as a control
        // character and would turn umlauts into underscores. A board "PCB/7" becomes "PCB_7".
        unsigned char c = (unsigned char)board[i];
        if (c < 0x20 || strchr("\\/:*?\"<>|", c) != NULL)
            board.SetAt(i, '_');
    }
    CString extension;
    // A document without a template, or a template without an extension, falls back to ".hlv".
    if (CDocTemplate* pTemplate = GetDocTemplate())
        pTemplate->GetDocString(extension, CDocTemplate::filterExt);
    if (extension.IsEmpty())
        extension = ".hlv";
    return directory + board + stamp + extension;
}

BOOL CIRControlDoc::QuickSave(CString directory, CDrawViewBase* pView)
{
    // Two recordings of one board saved in the same second must not share a file: a name that
    // is taken gets a number.
    const CString stamp = CTime::GetCurrentTime().Format("%Y.%m.%d-%H.%M.%S");
    CString path = MakeQuickSavePath(directory, stamp);
    // The first clash gives the suffix "_2", the next "_3". A directory of that name counts as
    // taken too.
    for (int n = 2; ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; n++)
    {
        CString numbered;
        numbered.Format("%s_%d", (LPCTSTR)stamp, n);
        path = MakeQuickSavePath(directory, numbered);
    }
    if (pView != NULL)
        pView->ShowQuickSaveProgress(path);
    // Cleared first, so that a text found afterwards comes from this save and not from an earlier
    // one.
    m_strQuickSaveError.Empty();
    // Held for the save alone, however it ends: a flag left set would keep every later save
    // error of this recording silently for a report nobody asks for.
    CGXFlagScope quickSaving(m_bQuickSaving);
    return OnSaveDocument(path) ? TRUE : FALSE;
}

// The framework calls this when a save or load fails. During a quick save no message box is shown;
// the text goes to m_strQuickSaveError instead, and QuickSave returns FALSE.
void CIRControlDoc::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving,
                                            UINT nIDPDefault)
{
    if (!m_bQuickSaving)
    {
        CDrawDoc::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
        return;
    }
    // A file's error names the file, as the ordinary save tells it.
    CString strText;
    TCHAR szText[512];
    if (e != NULL && e->IsKindOf(RUNTIME_CLASS(CFileException)))
        strText = CFileReplacement::FailureText(*(CFileException*)e, lpszPathName);
    else if (e != NULL && e->GetErrorMessage(szText, 512))
        strText = szText;
    // With no exception, or one without a text, the path stands in, so the failure still leaves
    // something to show.
    m_strQuickSaveError = strText.IsEmpty() ? CString(lpszPathName) : strText;
}
