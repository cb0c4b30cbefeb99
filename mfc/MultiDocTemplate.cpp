// CMultiDocTemplate: a new document and a new child frame for each file or File New.
#include "MultiDocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "WinApp.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_hMenuShared(NULL), m_hAccelTable(NULL),
      m_nUntitledCount(0)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // The documents go in this body, while m_docList and this class's RemoveDocument override
    // still exist; from the base destructor a virtual call would no longer reach them and the list
    // would not shrink.
    while (!m_docList.IsEmpty())
        delete (CDocument*)m_docList.GetHead(); // its destructor removes it from the list
    if (m_hMenuShared != NULL)
        ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    // The menu handle doubles as the mark that loading is done, so a repeated call keeps the
    // handles already held. Without a menu in the resources, a later call tries both again.
    if (m_nIDResource != 0 && m_hMenuShared == NULL)
    {
        // A language library may hold only some resources: each comes from where it is.
        LPCTSTR lpszResource = MAKEINTRESOURCE(m_nIDResource);
        m_hMenuShared = ::LoadMenu(AfxFindResourceHandle(lpszResource, RT_MENU), lpszResource);
        m_hAccelTable = ::LoadAccelerators(AfxFindResourceHandle(lpszResource, RT_ACCELERATOR), lpszResource);
    }
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    POSITION pos = m_docList.Find(pDoc);
    if (pos != NULL)
        m_docList.RemoveAt(pos);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return (CDocument*)m_docList.GetNext(rPos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == NULL)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return NULL;
    }
    // The frame's view joins the document; it must not vanish if the frame fails half-way.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    // With the flag off, a view that joins and leaves during a failed frame creation cannot take
    // the document with it, so pDocument is still valid below.
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, NULL);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == NULL)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        // No view deleted the document while auto-delete was off, so it is deleted here, exactly
        // once.
        delete pDocument;
        return NULL;
    }
    if (lpszPathName == NULL)
    {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument())
        {
            pFrame->DestroyWindow(); // takes the document with its last view
            return NULL;
        }
        // Counted only after success: with a count of 2 the new title ends in 3, and if
        // OnNewDocument fails the next attempt gets 3 again.
        m_nUntitledCount++;
    }
    else
    {
        CWaitCursor wait;
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            pFrame->DestroyWindow();
            return NULL;
        }
        // The path is set only once the file has been read, so a failed open never gets this far.
        pDocument->SetPathName(lpszPathName);
    }
    // Comes last so that the views get their first update from a document that is already filled.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName.LoadString(AFX_IDS_UNTITLED);
    CString strNum;
    // One above the count, because OpenDocumentFile raises the count only after the title is set;
    // the first document gets 1.
    strNum.Format(_T("%u"), m_nUntitledCount + 1);
    pDocument->SetTitle(strDocName + strNum);
}
