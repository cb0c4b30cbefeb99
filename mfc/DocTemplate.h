// CDocTemplate: ties a document class, a frame class and a view class to one resource id (menu,
// accelerators, icon and the "\n"-separated document strings). Owned by the document manager.
//
// Differences from MFC:
// - No OLE server or in-place resources, no shell "new" entries.
#pragma once
#include "CmdTarget.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)

  public:
    // Fields of the document string, in order.
    enum DocStringIndex
    {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    enum Confidence
    {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

  protected:
    // Construction
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);

  public:
    ~CDocTemplate() override;
    virtual void LoadTemplate();

    // Attributes
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

    // Operations
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);
    virtual void OnIdle();

    // Implementation
    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    BOOL m_bAutoDelete;
};

// Whether two names reach one file: the same file where both are there, otherwise the same
// full long name, case aside.
BOOL AFXAPI AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2);
// Whether two names spell one full long name, case aside, asking nothing of the file they reach.
BOOL AFXAPI AfxComparePathName(LPCTSTR lpszPath1, LPCTSTR lpszPath2);
// What the system tells of the file a name reaches, by which two names are taken for one file.
struct AFX_FILE_IDENTITY
{
    BY_HANDLE_FILE_INFORMATION info;
    LARGE_INTEGER changeTime;     // of the file's data or its entry
    LARGE_INTEGER allocationSize; // the room it takes on its volume
};
// The identity of the file lpszPath reaches, without holding it against other programs; FALSE when
// it is not there or tells nothing.
BOOL AFXAPI AfxGetFileIdentity(LPCTSTR lpszPath, AFX_FILE_IDENTITY& identity);
// Whether two identities are one file's: one index on one volume, and every size, time and
// attribute of the file itself alike.
BOOL AFXAPI AfxSameFileIdentity(const AFX_FILE_IDENTITY& id1, const AFX_FILE_IDENTITY& id2);
// The full name the system makes of a name from the current folder, of any length; the name itself
// when the system makes none.
CString AFXAPI AfxFullPathName(LPCTSTR lpszPath);
