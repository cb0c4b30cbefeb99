// The workbook adapter of a document.
#include "grid/excel/ExcelDocAdapter.h"
#include "grid/core/AppData.h"
#include "grid/excel/ExcelReader.h"
#include "grid/core/GridCore.h"
#include "grid/excel/GridDocument.h"
#include "grid/core/GridParam.h"
#include "grid/excel/WorkbookManager.h"
#include "grid/core/Properties.h"
#include "grid/core/StylesMap.h"
#include <objbase.h>
#include <string.h>

CString AFXAPI GXGetArchivePath(CArchive& ar)
{
    CFile* pFile = ar.GetFile();
    return pFile != NULL ? pFile->GetFilePath() : CString();
}

CGXExcelDocAdapter::CGXExcelDocAdapter()
{
}

CGXExcelDocAdapter::~CGXExcelDocAdapter()
{
    // The shared properties, styles map and print device are not deleted here, because
    // AttachSharedObjects hands their ownership to the parameter object of sheet 0.
    delete m_pParamManager;
    delete m_pReader;
}

void CGXExcelDocAdapter::CreateReader()
{
    // A reader that exists is kept, so a second call changes nothing. With no maker installed
    // m_pReader stays null, which is why its users here test it first.
    if (m_pReader == NULL && GXGetAppData()->m_pExcelReaderMaker != NULL)
        m_pReader = GXGetAppData()->m_pExcelReaderMaker->CreateReader();
}

void CGXExcelDocAdapter::PrepareSheet(UINT nSheet, UINT nSecond)
{
    // Sheet 0 without a second sheet starts a workbook. The document becomes its own storing
    // document first, so that GetGridParam finds the parameter objects in this adapter's manager
    // and not in that of a document set earlier. The shared objects must exist before the
    // attaching below.
    if (nSheet == 0 && nSecond == noSecondSheet)
    {
        if (CGXDocument* pDoc = GetDocument())
            pDoc->SetStoringDocument(pDoc);
        GetGridParam(0);
        CreateSharedObjects();
    }
    GetGridParam(nSheet);
    AttachSharedObjects(nSheet, nSecond);
}

void CGXExcelDocAdapter::ReadExcelFile()
{
    if (m_pReader != NULL && IsExcelFile(m_strPath))
        m_pReader->ReadFile(m_strPath, this);
}

void CGXExcelDocAdapter::UpdateSheetCount()
{
    if (m_pReader != NULL)
        m_dwSheetCount = m_pReader->GetSheetCount();
}

void CGXExcelDocAdapter::SerializeWorkbook(CArchive& ar, BOOL bDirect)
{
    // Files that are not workbooks, and storing with the switch off, take the document's own
    // format.
    BOOL bWorkbook =
        m_pReader != NULL && (ar.IsStoring() ? m_bSaveAsWorkbook : IsExcelFile(GXGetArchivePath(ar)));
    if (!bWorkbook)
    {
        // The qualified name bypasses virtual dispatch, so an override of Serialize in a derived
        // document is not entered from here.
        if (CGXDocument* pOwner = GetOwnerDocument())
            pOwner->CGXDocument::Serialize(ar);
        return;
    }
    if (ar.IsStoring())
    {
        // The reader has told why it could not write; the save must not go on and put what the
        // archive holds in the place of the user's file.
        if (!m_pReader->WriteToArchive(ar, this))
            AfxThrowUserException();
        return;
    }
    // A direct load is the full read in one pass. m_bState turns FALSE only after it returns, so a
    // read that throws leaves the flag as it was.
    if (bDirect)
    {
        m_pReader->ReadFromArchive(ar, this);
        m_bState = FALSE;
        return;
    }
    m_bState = TRUE;
    // Mode 2 holds for this one read. The mode before it is put back on both ways out, and an
    // exception still reaches the caller.
    DWORD dwMode = m_pReader->SetMode(2);
    try
    {
        m_pReader->ReadFromArchive(ar, this);
    }
    catch (...)
    {
        m_pReader->SetMode(dwMode);
        throw;
    }
    m_pReader->SetMode(dwMode);
    UpdateSheetCount();
}

void CGXExcelDocAdapter::Serialize(CArchive& ar)
{
    UpdateSheetCount();
    if (ar.IsStoring())
    {
        ar << m_dwSheetCount;
        CGXWorkbookManager* pManager = GetWorkbookManager();
        int nSheets = pManager != NULL ? pManager->GetSheetCount() : 0;
        for (int i = 0; i < nSheets; i++)
            if (CGXGridParam* pParam = GetGridParam((UINT)i))
                pParam->Serialize(ar);
        return;
    }
    DWORD dwCount = 0;
    ar >> dwCount;
    m_dwSheetCount = dwCount;
    for (DWORD i = 0; i < dwCount; i++)
    {
        CGXGridParam* pParam = GetGridParam(i);
        // The sheet cannot be skipped: its data lies next in the archive, and everything after it
        // would be read from the wrong place.
        if (pParam == NULL)
            AfxThrowArchiveException(CArchiveException::generic);
        pParam->Serialize(ar);
        // The objects loaded with sheet 0 become the shared ones, so sheet 0 has to come first.
        // Each later sheet reads its own data and is then switched to the shared objects.
        if (i == 0)
        {
            m_pProperties = pParam->GetProperties();
            m_pStylesMap = pParam->GetStylesMap();
            m_pPrintDevice = pParam->GetPrintDevice();
        }
        else
            AttachSharedObjects(i, 0);
    }
    // UpdateSheetCount overwrites m_dwSheetCount with the reader's count, so the reader has to
    // learn the loaded count too.
    if (m_pReader != NULL)
        m_pReader->SetSheetCount(dwCount);
}

CGXGridParam* CGXExcelDocAdapter::GetGridParam(UINT nSheet)
{
    CGXNodeManagerAr<CGXGridParam>* pManager = GetParamManager();
    return pManager != NULL ? pManager->GetOrCreate(nSheet) : NULL;
}

CGXGridCore* CGXExcelDocAdapter::GetGrid(UINT nSheet)
{
    CGXWorkbookManager* pManager = GetWorkbookManager();
    // The cast also gives null for a sheet window that is not a grid.
    return pManager != NULL ? dynamic_cast<CGXGridCore*>(pManager->GetSheetWnd((int)nSheet)) : NULL;
}

int CGXExcelDocAdapter::FindSheet(CWnd* pWnd)
{
    CGXWorkbookManager* pManager = GetWorkbookManager();
    return pManager != NULL ? pManager->FindSheet(pWnd) : -1;
}

CGXDocument* CGXExcelDocAdapter::GetDocument()
{
    // A cast across to the other base of the combined object. While this class's constructor or
    // destructor runs it gives null, since the derived part does not exist then.
    return dynamic_cast<CGXDocument*>(this);
}

CWnd* CGXExcelDocAdapter::GetTabWnd()
{
    CGXWorkbookManager* pManager = GetWorkbookManager();
    return pManager != NULL ? pManager->GetTabWnd() : NULL;
}

CGXExcelDocAdapter* CGXExcelDocAdapter::GetOwnerAdapter()
{
    return dynamic_cast<CGXExcelDocAdapter*>(GetOwnerDocument());
}

CGXDocument* CGXExcelDocAdapter::GetOwnerDocument()
{
    CGXDocument* pDoc = GetDocument();
    if (pDoc == NULL)
        return NULL;
    return pDoc->GetStoringDocument() != NULL ? pDoc->GetStoringDocument() : pDoc;
}

CGXWorkbookManager* CGXExcelDocAdapter::GetWorkbookManager()
{
    CGXDocument* pOwner = GetOwnerDocument();
    return pOwner != NULL ? pOwner->LookupOwnerDocument() : NULL;
}

BOOL CGXExcelDocAdapter::IsExcelFile(LPCTSTR pszPath)
{
    size_t nLength = pszPath != NULL ? strlen(pszPath) : 0;
    // The length test comes first, as the compare would otherwise start before the text. A null
    // path counts as length 0 and fails here.
    if (nLength < 3 || memcmp(pszPath + nLength - 3, "xls", 3) != 0)
        return FALSE;
    // With -1 as length the count includes the terminating zero, 6 for "a.xls", so the converted
    // path ends properly.
    int nWide = ::MultiByteToWideChar(CP_ACP, 0, pszPath, -1, NULL, 0);
    if (nWide <= 0)
        return FALSE;
    CArray<WCHAR, WCHAR> wide;
    wide.SetSize(nWide);
    ::MultiByteToWideChar(CP_ACP, 0, pszPath, -1, wide.GetData(), nWide);
    // The test is for S_OK itself: a file that is no compound file gives S_FALSE, which SUCCEEDED
    // would accept.
    return ::StgIsStorageFile(wide.GetData()) == S_OK;
}

CGXExcelReader* CGXExcelDocAdapter::GetReader()
{
    return m_pReader;
}

CGXNodeManagerAr<CGXGridParam>* CGXExcelDocAdapter::GetParamManager()
{
    // The owner document's adapter keeps the parameter objects; without one this adapter does.
    CGXExcelDocAdapter* pOwner = GetOwnerAdapter();
    // The call passes from owner to owner until an adapter is its own owner or has none, so all
    // documents of a workbook share one manager.
    if (pOwner != NULL && pOwner != this)
        return pOwner->GetParamManager();
    if (m_pParamManager == NULL)
        m_pParamManager = new CGXNodeManagerAr<CGXGridParam>("CGXGridParam");
    return m_pParamManager;
}

void CGXExcelDocAdapter::CreateSharedObjects()
{
    m_pProperties = new CGXProperties;
    m_pStylesMap = new CGXStylesMap;
    m_pStylesMap->CreateStandardStyles();
    // The print device lives in the features library: made by its class name.
    CRuntimeClass* pClass = CRuntimeClass::FromName("CGXPrintDevice");
    // Null when no class of that name is registered in the running program; the sheets are then
    // given a null print device.
    m_pPrintDevice = pClass != NULL ? pClass->CreateObject() : NULL;
}

void CGXExcelDocAdapter::AttachSharedObjects(UINT nSheet, UINT nSecond)
{
    CGXGridParam* pParam = GetGridParam(nSheet);
    // A sheet paired with itself is left alone. Serialize passes 0 as the second sheet for sheets
    // from 1 on, so sheet 2 compares 0 with 2 and is attached.
    if (pParam == NULL || (nSecond != noSecondSheet && nSecond == nSheet))
        return;
    // Only one parameter object may own the shared objects, or they would be deleted more than
    // once. Sheet 1, or sheet 0 with a second sheet, only borrows them.
    BOOL bOwn = nSheet == 0 && nSecond == noSecondSheet;
    // Installing what the parameter object already holds keeps it (the setters check).
    pParam->SetStylesMapObject(m_pStylesMap, bOwn);
    pParam->SetPropertiesObject(m_pProperties, bOwn);
    pParam->SetPrintDeviceObject(m_pPrintDevice, bOwn);
}
