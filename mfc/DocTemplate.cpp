// CDocTemplate: document strings, creating documents and their frames, closing them all.
#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "View.h"
#include "WinApp.h"
#include <shlwapi.h>
#include <string>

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

// The name as the system's wide calls take it: they take names of any length.
std::wstring WideName(LPCTSTR lpszPath)
{
    const int nLen = ::MultiByteToWideChar(CP_ACP, 0, lpszPath, -1, NULL, 0);
    std::wstring str(nLen > 0 ? (size_t)nLen : 1, L'\0');
    if (nLen > 0)
        ::MultiByteToWideChar(CP_ACP, 0, lpszPath, -1, &str[0], nLen);
    str.resize(nLen > 0 ? (size_t)nLen - 1 : 0);
    return str;
}

// A name the system gives back at any length; empty when it gives none.
template <typename Call> std::wstring SystemName(Call call)
{
    std::wstring str;
    DWORD nSize = call(NULL, 0);
    while (nSize > 0)
    {
        str.assign(nSize, L'\0');
        const DWORD nGot = call(&str[0], nSize);
        if (nGot < nSize)
        {
            str.resize(nGot);
            return str;
        }
        nSize = nGot; // the name grew in between
    }
    return std::wstring();
}

// The full name, as the system makes it from the current folder; empty when it cannot.
std::wstring FullName(const std::wstring& strPath)
{
    return SystemName(
        [&strPath](LPWSTR psz, DWORD n) { return ::GetFullPathNameW(strPath.c_str(), n, psz, NULL); });
}

// Two names spelled alike but for capitals, letter by letter as the file system compares them:
// the language's rules would also take "ss" for the sharp s, which the file system keeps apart.
BOOL SameName(const std::wstring& str1, const std::wstring& str2)
{
    return ::CompareStringOrdinal(str1.c_str(), -1, str2.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// A full name with its parts spelled long, the folder's alone where the file is not there yet.
std::wstring LongFullName(const std::wstring& strFull)
{
    if (strFull.empty())
        return strFull;
    auto longName = [](const std::wstring& str) {
        return SystemName([&str](LPWSTR psz, DWORD n) { return ::GetLongPathNameW(str.c_str(), psz, n); });
    };
    std::wstring strLong = longName(strFull);
    if (!strLong.empty())
        return strLong;
    const size_t nSlash = strFull.rfind(L'\\');
    if (nSlash != std::wstring::npos && nSlash > 0)
        strLong = longName(strFull.substr(0, nSlash));
    return strLong.empty() ? strFull : strLong + strFull.substr(nSlash);
}

} // namespace

CString AFXAPI AfxFullPathName(LPCTSTR lpszPath)
{
    CString strFull;
    for (DWORD nSize = MAX_PATH;;)
    {
        const DWORD nGot = ::GetFullPathName(lpszPath, nSize, strFull.GetBuffer((int)nSize), NULL);
        strFull.ReleaseBuffer(nGot < nSize ? (int)nGot : 0);
        if (nGot == 0)
            return lpszPath;
        if (nGot < nSize)
            return strFull;
        nSize = nGot; // too short: the size it needs
    }
}

BOOL AFXAPI AfxGetFileIdentity(LPCTSTR lpszPath, AFX_FILE_IDENTITY& identity)
{
    const std::wstring strPath = WideName(lpszPath);
    if (::GetFileAttributesW(strPath.c_str()) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    // No access asked for: a file another program holds is still reached.
    HANDLE hFile = ::CreateFileW(strPath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 NULL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    // What a file system does not tell stays 0, alike for every name of one file.
    FILE_BASIC_INFO basic = {};
    FILE_STANDARD_INFO standard = {};
    const BOOL bKnown = ::GetFileInformationByHandle(hFile, &identity.info);
    ::GetFileInformationByHandleEx(hFile, FileBasicInfo, &basic, sizeof basic);
    ::GetFileInformationByHandleEx(hFile, FileStandardInfo, &standard, sizeof standard);
    ::CloseHandle(hFile);
    identity.changeTime = basic.ChangeTime;
    identity.allocationSize = standard.AllocationSize;
    return bKnown;
}

BOOL AFXAPI AfxSameFileIdentity(const AFX_FILE_IDENTITY& id1, const AFX_FILE_IDENTITY& id2)
{
    // One index on one volume. A volume serial of 0 (Wine's for a file system that no drive has
    // as its root) tells no volumes apart, and indices repeat across them: everything else the
    // system keeps of the file itself must agree too. The last access moves with a mere read, and
    // Wine hides a file by its name's dot, so neither tells two names of one file apart.
    const BY_HANDLE_FILE_INFORMATION &info1 = id1.info, &info2 = id2.info;
    const DWORD dwByName = FILE_ATTRIBUTE_HIDDEN;
    return info1.dwVolumeSerialNumber == info2.dwVolumeSerialNumber &&
           info1.nFileIndexHigh == info2.nFileIndexHigh && info1.nFileIndexLow == info2.nFileIndexLow &&
           info1.nFileSizeHigh == info2.nFileSizeHigh && info1.nFileSizeLow == info2.nFileSizeLow &&
           CompareFileTime(&info1.ftCreationTime, &info2.ftCreationTime) == 0 &&
           CompareFileTime(&info1.ftLastWriteTime, &info2.ftLastWriteTime) == 0 &&
           id1.changeTime.QuadPart == id2.changeTime.QuadPart &&
           id1.allocationSize.QuadPart == id2.allocationSize.QuadPart &&
           info1.nNumberOfLinks == info2.nNumberOfLinks &&
           (info1.dwFileAttributes & ~dwByName) == (info2.dwFileAttributes & ~dwByName);
}

BOOL AFXAPI AfxComparePathName(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    const std::wstring str1 = WideName(lpszPath1), str2 = WideName(lpszPath2);
    const std::wstring strFull1 = FullName(str1), strFull2 = FullName(str2);
    if (strFull1.empty() || strFull2.empty())
        return SameName(str1, str2);
    return SameName(strFull1, strFull2) || SameName(LongFullName(strFull1), LongFullName(strFull2));
}

BOOL AFXAPI AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    // Two spellings of one file (its short name, its folder reached through another drive) are
    // the same file; a name not there yet is compared by its full long name. The names go first:
    // equal full names ask nothing of the disk.
    if (AfxComparePathName(lpszPath1, lpszPath2))
        return TRUE;
    // Names that still differ (a hard link, a folder reached through another drive) reach one
    // file when the system tells the same of both, without either being held against other
    // programs (which would take a file another program holds for two).
    AFX_FILE_IDENTITY id1, id2;
    return AfxGetFileIdentity(lpszPath1, id1) && AfxGetFileIdentity(lpszPath2, id2) &&
           AfxSameFileIdentity(id1, id2);
}
