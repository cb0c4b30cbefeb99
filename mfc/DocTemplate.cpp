// CDocTemplate: document strings, creating documents and their frames, closing them all.
#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "View.h"
#include "WinApp.h"
#include <shlwapi.h>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass), m_bAutoDelete(TRUE)
{
}

CDocTemplate::~CDocTemplate()
{
}

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    return AfxExtractSubString(rString, m_strDocStrings, (int)index);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = NULL;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == NULL)
        return NULL;
    CDocument* pDocument = (CDocument*)m_pDocClass->CreateObject();
    if (pDocument != NULL)
        AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == NULL)
        return NULL;
    CFrameWnd* pFrame = (CFrameWnd*)m_pFrameClass->CreateObject();
    if (pFrame == NULL)
        return NULL;
    // A frame that fails after its window exists deletes itself in PostNcDestroy.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context))
    {
        if (pFrame->m_hWnd == NULL)
            delete pFrame;
        return NULL;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument(); // may remove it from our list; pos already moved on
    }
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = NULL;
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->GetPathName().IsEmpty() && AfxComparePath(pDoc->GetPathName(), lpszPathName))
        {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString strFilterExt;
    if (GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty())
    {
        LPCTSTR lpszDot = ::PathFindExtension(lpszPathName);
        // The extension field may list several, separated by ';' ("*.qmp;*.qmx" or ".qmp").
        for (int i = 0;; i++)
        {
            CString ext;
            if (!AfxExtractSubString(ext, strFilterExt, i, ';'))
                break;
            ext.TrimLeft(_T('*'));
            if (!ext.IsEmpty() && *lpszDot != 0 && lstrcmpi(lpszDot, ext) == 0)
                return yesAttemptNative;
        }
    }
    return yesAttemptForeign;
}

void CDocTemplate::OnIdle()
{
}

namespace
{

// The file a name reaches, however it is spelled: its volume and its index there.
BOOL FileIdentity(LPCTSTR lpszPath, BY_HANDLE_FILE_INFORMATION& info)
{
    if (::GetFileAttributes(lpszPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    // No access asked for: a file another program holds is still reached.
    HANDLE hFile = ::CreateFile(lpszPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    const BOOL bKnown = ::GetFileInformationByHandle(hFile, &info);
    ::CloseHandle(hFile);
    return bKnown;
}

// A name the system gives back at any length; empty when it gives none.
template <typename Call> CString SystemName(Call call)
{
    CString str;
    DWORD nSize = call(NULL, 0);
    while (nSize > 0)
    {
        const DWORD nGot = call(str.GetBuffer((int)nSize), nSize);
        if (nGot < nSize)
        {
            str.ReleaseBuffer((int)nGot);
            return nGot > 0 ? str : CString();
        }
        str.ReleaseBuffer(0);
        nSize = nGot; // the name grew in between
    }
    return CString();
}

// The full name with its parts spelled long, the folder's alone where the file is not there yet;
// empty when the name cannot be made full.
CString LongFullName(LPCTSTR lpszPath)
{
    const CString strFull =
        SystemName([lpszPath](LPTSTR psz, DWORD n) { return ::GetFullPathName(lpszPath, n, psz, NULL); });
    if (strFull.IsEmpty())
        return strFull;
    auto longName = [](const CString& str) {
        return SystemName([&str](LPTSTR psz, DWORD n) { return ::GetLongPathName(str, psz, n); });
    };
    CString strLong = longName(strFull);
    if (!strLong.IsEmpty())
        return strLong;
    const int nSlash = strFull.ReverseFind('\\');
    if (nSlash > 0)
        strLong = longName(strFull.Left(nSlash));
    return strLong.IsEmpty() ? strFull : strLong + strFull.Mid(nSlash);
}

} // namespace

BOOL AFXAPI AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    // Two spellings of one file (its short name, its folder reached through another drive) are
    // the same file; a name not there yet is compared by its full long name.
    BY_HANDLE_FILE_INFORMATION info1, info2;
    if (FileIdentity(lpszPath1, info1) && FileIdentity(lpszPath2, info2))
        return info1.dwVolumeSerialNumber == info2.dwVolumeSerialNumber &&
               info1.nFileIndexHigh == info2.nFileIndexHigh && info1.nFileIndexLow == info2.nFileIndexLow;
    const CString str1 = LongFullName(lpszPath1), str2 = LongFullName(lpszPath2);
    if (str1.IsEmpty() || str2.IsEmpty())
        return lstrcmpi(lpszPath1, lpszPath2) == 0;
    return lstrcmpi(str1, str2) == 0;
}
