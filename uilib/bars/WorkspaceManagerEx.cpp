// SECWorkspaceManagerEx: storage, the recent list, name choosers and the workspace commands.
// Reading and writing the frames' part of the tree is in WorkspaceManagerFrames.cpp.
#include "uilib/bars/WorkspaceManagerEx.h"
#include "BarsIds.h"
#include "FileDialog.h"
#include "FileReplacement.h"
#include "uilib/bars/ControlBar.h"
#include "uilib/bars/ControlBarManager.h"
#include "uilib/common/PTNStrategyProfile.h"
#include "uilib/common/PTNStrategyRegistry.h"
#include "uilib/common/PersistentTreeNode.h"
#include "uilib/common/Registry.h"
#include "uilib/bars/WsMgrDialogEx.h"
#include "uilib/frames/docking/DockBar.h"
#include "uilib/frames/docking/DockSite.h"
#include "uilib/frames/docking/DockState.h"
#include "uilib/frames/docking/DockableFrame.h"
#include "uilib/frames/mdi/MDIChildWnd.h"
#include "uilib/frames/mdi/MDIFrameWnd.h"
#include <algorithm>
#include <string>
#include <unordered_map>

using tessaron::foundation::SECWndPlugIn;

// CreatePlugIn builds plug-ins from their CRuntimeClass, so the class has to support dynamic
// creation.
IMPLEMENT_DYNCREATE(SECWorkspaceManagerEx, SECWndPlugIn)

BEGIN_MESSAGE_MAP(SECWorkspaceManagerEx, SECWndPlugIn)
ON_COMMAND(ID_SEC_WORKSPACE_FIRST, OnNoAction)
ON_COMMAND(ID_SEC_WORKSPACE_OPEN, OnOpen)
ON_COMMAND(ID_SEC_WORKSPACE_SAVE, OnSave)
ON_COMMAND(ID_SEC_WORKSPACE_CLOSE, OnCloseCommand)
ON_COMMAND(ID_SEC_WORKSPACE_SAVEAS, OnSaveAs)
ON_COMMAND(ID_SEC_WORKSPACE_LAST, OnNoAction)
ON_COMMAND_EX_RANGE(ID_SEC_WORKSPACE_MRU_FIRST, ID_SEC_WORKSPACE_MRU_LAST, OnRecent)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_FIRST, OnUpdateNoAction)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_OPEN, OnUpdateNoAction)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_SAVE, OnUpdateNoAction)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_CLOSE, OnUpdateClose)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_SAVEAS, OnUpdateNoAction)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_LAST, OnUpdateNoAction)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_MRU_FIRST, OnUpdateRecent)
END_MESSAGE_MAP()

namespace
{
// Saves and renames build their tree under this root. ReadTreeFrom looks for it first and then for
// the older name below, and reports a tree found under the older one as an old version.
const TCHAR kRootName[] = _T("WorkState_v1_2");
const TCHAR kOldRootName[] = _T("WorkState_v1_1");
const TCHAR kDefaultBaseKey[] = _T("Software\\Tessaron\\DefWorkspace\\");
const TCHAR kEntryFormat[] = _T("Workspace%d");
// A new workspace is written here first and replaces the stored one only when it is whole.
const TCHAR kTempSubkey[] = _T("\\~Saving");

// A name as a message shows it: a very long one cut short.
CString Shown(const CString& strName)
{
    // A name of 100 characters is shown as its first 80 followed by three dots; one of exactly 80
    // is shown whole.
    const int kShown = 80;
    return strName.GetLength() > kShown ? strName.Left(kShown) + _T("...") : strName;
}

// A message naming the file (%1) and up to two names.
CString Formatted(UINT nID, const CString& strFile, const CString& strName = CString(),
                  const CString& strOther = CString())
{
    // The shortened copies are locals because apsz holds only pointers, which must stay valid
    // until the text is built. The file name is not shortened, and a name that was not given
    // leaves its placeholder empty.
    const CString strShown = Shown(strName), strOtherShown = Shown(strOther);
    LPCTSTR apsz[] = {strFile, strShown, strOtherShown};
    CString strText;
    AfxFormatStrings(strText, nID, apsz, 3);
    return strText;
}

CString EntryName(int nIndex)
{
    // Slots count from 0, so the most recent workspace is stored as Workspace0.
    CString strEntry;
    strEntry.Format(kEntryFormat, nIndex);
    return strEntry;
}

int FindName(const CStringArray& names, const CString& strName)
{
    // The comparison is exact, including case, and -1 means the name is not in the list.
    for (int i = 0; i < names.GetSize(); i++)
        if (names[i] == strName)
            return i;
    return -1;
}
} // namespace

// Until SetStorageMode or SetRegistryInfo is called, workspaces are files and up to eight recent
// ones are kept. m_pFrame stays NULL until PlugInTo finds a frame.
SECWorkspaceManagerEx::SECWorkspaceManagerEx()
    : m_pFrame(NULL), m_bLoaded(FALSE), m_strFileFilter(_T("*.wsp")), m_strBaseKey(kDefaultBaseKey),
      m_hRoot(HKEY_CURRENT_USER), m_nStorageMode(storeProfile), m_bListInAppSection(FALSE),
      m_nActiveChildShowCmd(SW_SHOWNORMAL), m_nRecentLimit(8), m_bOldVersionTree(FALSE)
{
}

SECWorkspaceManagerEx::~SECWorkspaceManagerEx() = default;

BOOL SECWorkspaceManagerEx::PlugInTo(CWnd* pHost)
{
    if (!SECWndPlugIn::PlugInTo(pHost))
        return FALSE;
    // A host that is not a CFrameWnd is accepted too, but leaves m_pFrame NULL, so the methods
    // that use the frame have to check it first.
    m_pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pHost);
    return TRUE;
}

void SECWorkspaceManagerEx::SetStorageMode(int nMode, BOOL bListInAppSection)
{
    // The current name is a file path in one mode and a registry key name in the other, so it
    // means nothing after a change of mode. Setting the same mode again keeps it.
    if (nMode != m_nStorageMode)
    {
        m_strCurrent.Empty();
        m_bLoaded = FALSE;
    }
    m_nStorageMode = nMode;
    m_bListInAppSection = bListInAppSection;
}

void SECWorkspaceManagerEx::SetRegistryInfo(LPCTSTR lpszBaseKey, int nMode, HKEY hRoot,
                                            BOOL bListInAppSection)
{
    m_strBaseKey = lpszBaseKey != NULL ? lpszBaseKey : _T("");
    m_hRoot = hRoot;
    SetStorageMode(nMode, bListInAppSection);
    // Workspace and list names are appended to the base key as they are, so it has to end in a
    // backslash. A key that already ends in one is left alone.
    if (m_strBaseKey.IsEmpty() || m_strBaseKey[m_strBaseKey.GetLength() - 1] != '\\')
        m_strBaseKey += _T("\\");
}

// Creates a plug-in of the given class and attaches it to the host. On success the caller gets the
// object; on each failure after creation it is deleted here and NULL is returned. The storage
// settings reach a workspace manager before PlugInTo runs, so they are in place when it is
// attached. Other plug-in classes do not get them.
SECWndPlugIn* SECWorkspaceManagerEx::CreatePlugIn(CRuntimeClass* pClass, CWnd* pHost, LPCTSTR lpszBaseKey,
                                                  int nMode, BOOL bListInAppSection)
{
    if (pClass == NULL)
        return NULL;
    CObject* pObject = pClass->CreateObject();
    SECWndPlugIn* pPlugIn = DYNAMIC_DOWNCAST(SECWndPlugIn, pObject);
    if (pPlugIn == NULL)
    {
        delete pObject;
        return NULL;
    }
    if (SECWorkspaceManagerEx* pManager = DYNAMIC_DOWNCAST(SECWorkspaceManagerEx, pPlugIn))
        pManager->SetRegistryInfo(lpszBaseKey, nMode, HKEY_CURRENT_USER, bListInAppSection);
    if (!pPlugIn->PlugInTo(pHost))
    {
        delete pPlugIn;
        return NULL;
    }
    return pPlugIn;
}

BOOL SECWorkspaceManagerEx::IsValidRegistryName(const CString& strName)
{
    // Names are appended to the base key. An empty one would give the path of the base key itself,
    // and a backslash would lead into a subkey of some workspace, so both are refused before a key
    // is written or deleted.
    return !strName.IsEmpty() && strName.Find('\\') < 0;
}

// ---- closing, saving, loading

BOOL SECWorkspaceManagerEx::CloseWorkspace()
{
    // The name is forgotten before the windows close, whatever the outcome. The hook runs even if
    // CloseAllFrames failed, and both must succeed for TRUE. Without a frame the hook is skipped
    // and counts as successful.
    m_strCurrent.Empty();
    m_bLoaded = FALSE;
    BOOL bClosed = CloseAllFrames();
    BOOL bHook = m_pFrame != NULL ? OnCloseWorkspace(m_pFrame->m_listControlBars, m_pFrame) : TRUE;
    return bClosed && bHook;
}

BOOL SECWorkspaceManagerEx::OnCloseWorkspace(CPtrList& /*controlBars*/, CFrameWnd* /*pFrame*/)
{
    return TRUE;
}

// Closes the frames of the open documents' views, leaving out the main frame. The frames are
// gathered first and closed afterwards, because closing changes the document and view lists being
// walked. TRUE means the windows were asked to close, not that each of them did: a document can
// still refuse.
BOOL SECWorkspaceManagerEx::CloseAllFrames()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return FALSE;
    CPtrList frames;
    for (POSITION posTemplate = pApp->GetFirstDocTemplatePosition(); posTemplate != NULL;)
    {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(posTemplate);
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != NULL;)
        {
            CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            for (POSITION posView = pDoc->GetFirstViewPosition(); posView != NULL;)
            {
                CFrameWnd* pViewFrame = pDoc->GetNextView(posView)->GetParentFrame();
                // Several views can share one frame, as in a splitter, so a frame is added only
                // once. In a single-document program the views sit in the main frame, which has to
                // stay open.
                if (pViewFrame != NULL && pViewFrame != m_pFrame && frames.Find(pViewFrame) == NULL)
                    frames.AddTail(pViewFrame);
            }
        }
    }
    // Handles, since closing one frame may take others with it.
    CList<HWND, HWND> windows;
    for (POSITION pos = frames.GetHeadPosition(); pos != NULL;)
        windows.AddTail(((CFrameWnd*)frames.GetNext(pos))->GetSafeHwnd());
    for (POSITION pos = windows.GetHeadPosition(); pos != NULL;)
    {
        // The message is sent, not posted, so one close is finished before the next handle is
        // tested for a window that went with it.
        HWND hWnd = windows.GetNext(pos);
        if (::IsWindow(hWnd))
            ::SendMessage(hWnd, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

// Builds a tree from the bars and frames, lets OnBeforeSave add to it and stores it. An empty name
// makes the user choose one, and cancelling that choice returns FALSE with nothing stored. The
// current name and the recent list change only after the tree has been stored.
BOOL SECWorkspaceManagerEx::SaveWorkspace(CString strName)
{
    if (strName.IsEmpty() && (!GetWorkspaceName(strName, TRUE) || strName.IsEmpty()))
        return FALSE;
    SECPTNFactory factory;
    SECPersistentTreeNode* pRoot = factory.CreateNode(kRootName);
    if (pRoot == NULL)
        return FALSE;
    WriteControlBars(factory, pRoot);
    WriteFrames(factory, pRoot);
    OnBeforeSave(factory, pRoot, strName);
    CString strCause;
    if (!StoreTree(pRoot, strName, strCause))
    {
        // Name, recent list and loaded state stay as they were: nothing new was stored.
        ShowMessage(IDS_SEC_WS_SAVE_FAILED, strName, strCause);
        return FALSE;
    }
    // Saving again under the current name leaves the recent list as it is; only a different name
    // is moved to its front.
    if (strName != m_strCurrent)
    {
        m_strCurrent = strName;
        CStringArray names;
        ReadWorkspaceList(names);
        AddToWorkspaceList(strName, names);
        WriteWorkspaceList(names);
    }
    m_bLoaded = TRUE;
    return TRUE;
}

// Stores the tree as a file or as registry keys. In the registry it is written twice: for a
// workspace Main, first below Main\~Saving and then to Main itself. If the first write fails, the
// second is not tried and the keys of Main are not written to. The registry path gives no cause,
// so strCause stays as the caller passed it.
BOOL SECWorkspaceManagerEx::StoreTree(SECPersistentTreeNode* pRoot, const CString& strName, CString& strCause)
{
    if (m_nStorageMode == storeProfile)
        return StoreTreeInFile(pRoot, strName, strCause);
    if (!IsValidRegistryName(strName))
        return FALSE;
    const CString strTemp = strName + kTempSubkey;
    SECPTNStrategy* pStrategy = CreateStrategy(strTemp);
    BOOL bStored = pStrategy != NULL && pRoot->SaveTree(pStrategy);
    delete pStrategy;
    if (bStored)
    {
        pStrategy = CreateStrategy(strName);
        bStored = pStrategy != NULL && pRoot->SaveTree(pStrategy);
        delete pStrategy;
    }
    // The trial copy is removed after success and failure alike, or it would remain as a subkey of
    // the workspace.
    SECRegistry registry;
    if (registry.Connect(m_hRoot))
    {
        registry.DeleteKey(m_strBaseKey + strTemp, TRUE);
        // A name never stored before leaves no empty key behind.
        if (!bStored)
            registry.DeleteKey(m_strBaseKey + strName, FALSE);
    }
    return bStored;
}

BOOL SECWorkspaceManagerEx::CheckTreeForFile(SECPersistentTreeNode* pRoot, const CString& strName,
                                             CString& strCause)
{
    // A tree exactly kMaxTreeDepth deep still passes; one level more is refused.
    if (pRoot->GetDeepestLevel() > SECPersistentTreeNode::kMaxTreeDepth)
    {
        strCause = Formatted(IDS_SEC_WS_TOO_DEEP, strName);
        return FALSE;
    }
    // FindFault fills in the names that the message quotes. Only faultNone leads to TRUE; the
    // other results leave the switch and are refused.
    CString strFault, strOther;
    switch (SECPTNStrategyProfile::FindFault(*pRoot, strFault, strOther))
    {
    case SECPTNStrategyProfile::faultNone:
        return TRUE;
    case SECPTNStrategyProfile::faultNameTooLong:
        strCause = Formatted(IDS_SEC_WS_NAME_TOO_LONG, strName, strFault);
        break;
    case SECPTNStrategyProfile::faultLineBreak:
        strCause = Formatted(IDS_SEC_WS_LINE_BREAK, strName, strFault);
        break;
    // Two names take part in this fault, and strOther comes before strFault in the message.
    case SECPTNStrategyProfile::faultSameName:
        strCause = Formatted(IDS_SEC_WS_SAME_NAME, strName, strOther, strFault);
        break;
    case SECPTNStrategyProfile::faultNameNotHeld:
        strCause = Formatted(IDS_SEC_WS_NAME_NOT_HELD, strName, strFault);
        break;
    }
    return FALSE;
}

// Writes the tree to a temporary file, flushes it, reads it back and compares it, and only then
// puts it in place of strName. A failure at one of these steps ends in Abort with FALSE and a text
// in strCause. The order matters: a commit before the comparison would replace the old layout with
// an unchecked one.
BOOL SECWorkspaceManagerEx::StoreTreeInFile(SECPersistentTreeNode* pRoot, const CString& strName,
                                            CString& strCause)
{
    // What the file cannot hold is refused before anything is written, by its cause.
    if (!CheckTreeForFile(pRoot, strName, strCause))
        return FALSE;
    // Written beside the layout and read back before it replaces it: the profile writer may
    // report a write it did not do (a full disk), and the old layout must survive that.
    CFileReplacement replacement(strName);
    CFileException error;
    if (!replacement.Begin(&error))
    {
        strCause = CFileReplacement::FailureText(error, strName);
        return FALSE;
    }
    const CString strTemp = replacement.GetTempName();
    SECPTNStrategy* pStrategy = CreateStrategy(strTemp);
    if (pStrategy != NULL)
        pStrategy->HoldWritesForNewStorage();
    // The writes are held back, so a successful SaveTree alone does not show that the file was
    // written; Flush has to succeed as well. Its error code is read at once, because later system
    // calls, such as those made while deleting the strategy, can overwrite it.
    BOOL bStored = pStrategy != NULL && pRoot->SaveTree(pStrategy);
    const BOOL bFlushed = pStrategy != NULL && pStrategy->Flush();
    const LONG lWriteError = bFlushed ? ERROR_SUCCESS : (LONG)::GetLastError();
    bStored = bStored && bFlushed;
    delete pStrategy;
    // Out of the profile cache before the file is read back and moved.
    ::WritePrivateProfileString(NULL, NULL, NULL, strTemp);
    if (lWriteError != ERROR_SUCCESS)
    {
        CFileException failed(CFileException::OsErrorToException(lWriteError), lWriteError, strName);
        strCause = CFileReplacement::FailureText(failed, strName);
    }
    // What the file does not give back as written, the storage did not keep: the tree held
    // nothing the file cannot hold.
    CString strMissing = pRoot->GetName();
    // strMissing starts as the root's name, so the message has something to name even if no tree
    // comes back at all.
    if (bStored)
    {
        SECPTNFactory factory;
        BOOL bOldVersion = FALSE;
        SECPersistentTreeNode* pBack = ReadTreeFrom(factory, strTemp, bOldVersion);
        // An old version result means the tree was not found under the root name just written, so
        // it counts as a failed save.
        bStored = pBack != NULL && !bOldVersion && HoldsTree(pBack, pRoot, strMissing);
        if (pBack != NULL)
            factory.DestroyNode(pBack);
    }
    // A write error found above explains more than a failed comparison, so its text is kept.
    if (!bStored && strCause.IsEmpty())
        strCause = Formatted(IDS_SEC_WS_NOT_READ_BACK, strName, strMissing);
    if (bStored && !replacement.Commit(&error))
    {
        strCause = CFileReplacement::FailureText(error, strName);
        bStored = FALSE;
    }
    // The last profile call, with no section, key or value, drops what Windows may have cached for
    // strName, so that later reads see the file as it is now.
    if (!bStored)
        replacement.Abort();
    ::WritePrivateProfileString(NULL, NULL, NULL, strName);
    return bStored;
}

// Tells whether all the pairs and children of pNode are also in pStored, level by level. The check
// goes one way: extra entries in pStored are not a fault. strMissing has a meaning only when the
// result is FALSE, and then names the first node or key that did not match.
BOOL SECWorkspaceManagerEx::HoldsTree(SECPersistentTreeNode* pStored, SECPersistentTreeNode* pNode,
                                      CString& strMissing)
{
    // Looked up as a restore looks them up (by exact name), each node's pairs and children once:
    // a node of many children costs no more than their number.
    strMissing = pNode->GetName();
    if (pStored->GetName() != pNode->GetName())
        return FALSE;
    // The map points at values inside pStored, which must stay unchanged during the check. Where a
    // key occurs twice, emplace keeps the first.
    std::unordered_map<std::string, const CString*> values;
    for (int i = 0; i < pStored->GetKeyValueCount(); i++)
    {
        const SECPersistentTreeNode::SECPersTreeNodeKeyValuePair* pBack = pStored->GetKeyValuePair(i);
        values.emplace(std::string(pBack->m_strKey), &pBack->m_strValue);
    }
    for (int i = 0; i < pNode->GetKeyValueCount(); i++)
    {
        const SECPersistentTreeNode::SECPersTreeNodeKeyValuePair* pPair = pNode->GetKeyValuePair(i);
        auto it = values.find(std::string(pPair->m_strKey));
        if (it == values.end() || *it->second != pPair->m_strValue)
        {
            strMissing = pPair->m_strKey;
            return FALSE;
        }
    }
    std::unordered_map<std::string, SECPersistentTreeNode*> children;
    for (int i = 0; i < pStored->GetChildCount(); i++)
        children.emplace(std::string(pStored->GetChild(i)->GetName()), pStored->GetChild(i));
    for (int i = 0; i < pNode->GetChildCount(); i++)
    {
        SECPersistentTreeNode* pChild = pNode->GetChild(i);
        auto it = children.find(std::string(pChild->GetName()));
        if (it == children.end())
        {
            strMissing = pChild->GetName();
            return FALSE;
        }
        // The nested call sets strMissing itself, so the message names the deepest node or key at
        // fault and not its parent.
        if (!HoldsTree(it->second, pChild, strMissing))
            return FALSE;
    }
    return TRUE;
}

BOOL SECWorkspaceManagerEx::SaveCurrentWorkspace()
{
    return SaveWorkspace(m_strCurrent);
}

SECPersistentTreeNode* SECWorkspaceManagerEx::ReadTree(SECPTNFactory& factory, const CString& strName,
                                                       BOOL& bOldVersion, CString* pstrCause,
                                                       BOOL* pbNotOpened)
{
    // In the registry modes a name that cannot be a key is reported like a workspace without a
    // layout, before a registry path is built from it.
    if (m_nStorageMode != storeProfile && !IsValidRegistryName(strName))
    {
        if (pstrCause != NULL)
            *pstrCause = Formatted(IDS_SEC_WS_NOT_A_LAYOUT, strName);
        return NULL;
    }
    return ReadTreeFrom(factory, strName, bOldVersion, pstrCause, pbNotOpened);
}

SECPersistentTreeNode* SECWorkspaceManagerEx::ReadTreeFrom(SECPTNFactory& factory, const CString& strName,
                                                           BOOL& bOldVersion, CString* pstrCause,
                                                           BOOL* pbNotOpened)
{
    // The profile reader reads a file it cannot open as empty: such a file is told by its cause,
    // not as one without a layout.
    if (pbNotOpened != NULL)
        *pbNotOpened = FALSE;
    if (m_nStorageMode == storeProfile)
    {
        // The file is opened only to learn whether it can be, and is closed again at once. All
        // sharing is allowed, so the test does not lock out other users of the file. The error
        // code is read right after the failure, before another call can change it.
        HANDLE hFile =
            ::CreateFile(strName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
        if (hFile == INVALID_HANDLE_VALUE)
        {
            const LONG lError = (LONG)::GetLastError();
            if (pbNotOpened != NULL)
                *pbNotOpened = TRUE;
            if (pstrCause != NULL)
                *pstrCause = CFileReplacement::FailureText(
                    CFileException(CFileException::OsErrorToException(lError), lError, strName), strName);
            return NULL;
        }
        ::CloseHandle(hFile);
    }
    SECPTNStrategy* pStrategy = CreateStrategy(strName);
    if (pStrategy == NULL)
        return NULL;
    // A workspace that holds only the older root fails on the first pass, its empty node is
    // destroyed, and the second pass loads it and sets bOldVersion to TRUE. The flag is written on
    // each pass, so it tells something only when a tree is returned.
    const LPCTSTR roots[] = {kRootName, kOldRootName};
    SECPersistentTreeNode* pRoot = NULL;
    SECPersistentTreeNode::SubtreeResult result = SECPersistentTreeNode::SubtreeNotRead;
    for (int i = 0; i < 2 && pRoot == NULL; i++)
    {
        pRoot = factory.CreateNode(roots[i]);
        result = pRoot != NULL ? pRoot->LoadWholeTree(pStrategy) : SECPersistentTreeNode::SubtreeNotRead;
        if (pRoot != NULL && result != SECPersistentTreeNode::SubtreeLoaded)
        {
            factory.DestroyNode(pRoot);
            pRoot = NULL;
        }
        bOldVersion = i == 1;
        // A damaged file is refused whole: no older layout is looked for in it.
        if (result == SECPersistentTreeNode::SubtreeTooDeep ||
            result == SECPersistentTreeNode::SubtreeDamaged)
            break;
    }
    delete pStrategy;
    // The cause comes from the last pass made. If neither root was found, the message says that
    // this is not a layout.
    if (pRoot == NULL && pstrCause != NULL)
    {
        const UINT nID = result == SECPersistentTreeNode::SubtreeDamaged   ? IDS_SEC_WS_DAMAGED
                         : result == SECPersistentTreeNode::SubtreeTooDeep ? IDS_SEC_WS_READ_TOO_DEEP
                                                                           : IDS_SEC_WS_NOT_A_LAYOUT;
        *pstrCause = Formatted(nID, strName);
    }
    return pRoot;
}

// Restores a workspace in a fixed order: read and check the tree, close what is open, hide the
// bars, restore frames and then bars, activate a window, and remember the name. A failure before
// the closing step leaves the open windows alone. An empty name makes the user choose one, and
// bSilent suppresses only the error message.
BOOL SECWorkspaceManagerEx::LoadWorkspace(CString strName, BOOL bSilent)
{
    if (strName.IsEmpty() && (!GetWorkspaceName(strName, FALSE) || strName.IsEmpty()))
    {
        // The main window is shown on the failure paths too, so a cancelled or failed load does
        // not leave it hidden.
        ShowFrameNormally();
        return FALSE;
    }
    SECPTNFactory factory;
    BOOL bOldVersion = FALSE;
    m_strLoadFailure.Empty();
    // What the load says of its file stays until the next load: a save's read-back is no load.
    SECPersistentTreeNode* pRoot =
        ReadTree(factory, strName, bOldVersion, &m_strLoadFailure, &m_bLastReadNotOpened);
    // Checked before anything open is touched: without the frames there is nothing to restore.
    // A node listed but not stored comes back empty.
    SECPersistentTreeNode* pFrames = pRoot != NULL ? pRoot->FindChild(_T("Frames")) : NULL;
    SECPersistentTreeNode* pMainFrame = pFrames != NULL ? pFrames->FindChild(_T("MainFrame")) : NULL;
    if (pMainFrame == NULL || pMainFrame->GetKeyValueCount() == 0)
    {
        // The message names the workspace and why it was not read.
        if (m_strLoadFailure.IsEmpty())
            m_strLoadFailure = Formatted(IDS_SEC_WS_NOT_A_LAYOUT, strName);
        if (!bSilent)
            ShowMessage(IDS_SEC_WS_INVALID, NULL, m_strLoadFailure);
        // A workspace that cannot be restored also leaves the recent list, in silent mode as well.
        RemoveFromWorkspaceList(strName);
        ShowFrameNormally();
        return FALSE;
    }
    // The flag holds while the frames and bars are read and until OnAfterLoad has returned; it is
    // cleared right after that.
    m_bOldVersionTree = bOldVersion;

    CloseWorkspace();
    if (m_pFrame != NULL)
    {
        // The bars are hidden before the stored state is applied, so that state starts from hidden
        // bars. One floating as an MDI child is hidden through its parent frame. Bars that are not
        // SECControlBar objects are left as they are.
        for (POSITION pos = m_pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;)
        {
            CControlBar* pBar = (CControlBar*)m_pFrame->m_listControlBars.GetNext(pos);
            SECControlBar* pSecBar = DYNAMIC_DOWNCAST(SECControlBar, pBar);
            if (pSecBar == NULL)
                continue;
            if (pSecBar->IsFloatingAsMDIChild() && pSecBar->GetParentFrame() != NULL)
                pSecBar->GetParentFrame()->ShowControlBar(pSecBar, FALSE, FALSE);
            else
                pSecBar->ShowWindow(SW_HIDE);
        }
    }

    // ReadFrames hands back the frame to activate, but the activation waits until the bars have
    // been restored.
    CFrameWnd* pActive = NULL;
    ReadFrames(pRoot, pActive);
    ReadControlBars(pRoot);

    // If an MDI main frame got no active window, the first MDI child that holds a dock bar is
    // activated. An active dockable frame is activated by the main frame's own method, and the
    // remaining cases go through ActivateChild.
    SECMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(SECMDIFrameWnd, m_pFrame);
    if (pActive == NULL && pMDIFrame != NULL)
    {
        for (POSITION pos = m_pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;)
        {
            CControlBar* pBar = (CControlBar*)m_pFrame->m_listControlBars.GetNext(pos);
            CFrameWnd* pChild = pBar->IsKindOf(RUNTIME_CLASS(SECDockBar)) ? pBar->GetParentFrame() : NULL;
            if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(SECMDIChildWnd)))
            {
                ::SendMessage(pMDIFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pChild->m_hWnd, 0);
                break;
            }
        }
        ActivateChild(NULL);
    }
    else if (pActive != NULL && pMDIFrame != NULL && pActive->IsKindOf(RUNTIME_CLASS(SECDockableFrame)))
        pMDIFrame->ActivateDockableFrame(pActive, TRUE);
    else
        ActivateChild(pActive);

    OnAfterLoad(pRoot, strName);
    m_bOldVersionTree = FALSE;
    RememberWorkspace(strName);
    if (DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pFrame) != NULL)
        ShowFrameNormally();
    return TRUE;
}

void SECWorkspaceManagerEx::RememberWorkspace(const CString& strName)
{
    // CloseWorkspace cleared the name and the loaded flag during the load, so they are set again
    // here, after the restore. Unlike a save under the current name, each load moves the name to
    // the front of the list.
    m_strCurrent = strName;
    m_bLoaded = TRUE;
    CStringArray names;
    ReadWorkspaceList(names);
    AddToWorkspaceList(strName, names);
    WriteWorkspaceList(names);
}

void SECWorkspaceManagerEx::ShowFrameNormally()
{
    CWinApp* pApp = AfxGetApp();
    if (m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL || pApp == NULL)
        return;
    // A start command of 0 means hidden, so zero and negative values are replaced; otherwise the
    // call below would hide the window it is meant to show.
    if (pApp->m_nCmdShow <= 0)
        pApp->m_nCmdShow = SW_SHOWNORMAL;
    // Windows needs the length field set before it accepts the structure. The current placement is
    // read first, so only the show state changes and the stored position and size are kept.
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    if (!m_pFrame->GetWindowPlacement(&wp))
        return;
    wp.showCmd = (UINT)pApp->m_nCmdShow;
    m_pFrame->SetWindowPlacement(&wp);
}

// Loads the first entry of the recent list or a workspace the user picks. An empty or unreadable
// list returns FALSE without asking, and so does a cancelled choice.
BOOL SECWorkspaceManagerEx::OpenWorkspace(BOOL bUseMostRecent, BOOL bSilent)
{
    CString strName;
    if (bUseMostRecent)
    {
        CStringArray names;
        if (!ReadWorkspaceList(names) || names.GetSize() == 0)
            return FALSE;
        strName = names[0];
    }
    else if (!GetWorkspaceName(strName, FALSE) || strName.IsEmpty())
        return FALSE;
    return LoadWorkspace(strName, bSilent);
}

// The caller owns the returned object and has to delete it. For a file strName is the path itself;
// in the registry modes it is added to the base key.
SECPTNStrategy* SECWorkspaceManagerEx::CreateStrategy(const CString& strName)
{
    if (m_nStorageMode == storeProfile)
        return new SECPTNStrategyProfile(strName);
    return new SECPTNStrategyRegistry(m_strBaseKey + strName, m_hRoot);
}

// Hook for derived classes, called when frames and bars are restored but before the name is
// remembered. It does nothing here.
void SECWorkspaceManagerEx::OnAfterLoad(SECPersistentTreeNode* /*pRoot*/, const CString& /*strName*/)
{
}

// Hook for derived classes, called when the bars and frames are in the tree but nothing is stored
// yet, so nodes added here are saved with the rest. It does nothing here.
void SECWorkspaceManagerEx::OnBeforeSave(SECPTNFactory& /*factory*/, SECPersistentTreeNode* /*pRoot*/,
                                         const CString& /*strName*/)
{
}

// ---- control bars

BOOL SECWorkspaceManagerEx::ReadControlBars(SECPersistentTreeNode* pRoot)
{
    if (pRoot == NULL)
        return FALSE;
    // The frame is cast across to SECDockSite, since m_pFrame is only known as a CFrameWnd. A
    // frame that is no dock site has no bar state to restore, and that counts as success.
    SECDockSite* pSite = dynamic_cast<SECDockSite*>(m_pFrame);
    if (pSite == NULL)
        return TRUE;
    SECControlBarManager* pManager = pSite->GetControlBarManager();
    // The manager loads its own state first, because the dock state built on it next is applied to
    // the frame's bars. Nothing is applied if the tree holds no dock state that can be read.
    if (pManager != NULL)
        pManager->LoadState(pRoot);
    SECDockState state(pManager);
    state.m_pDynamicBars = pSite->GetDynamicBarList();
    if (state.LoadStateFromTree(pRoot))
        state.ApplyToFrame(m_pFrame);
    return TRUE;
}

BOOL SECWorkspaceManagerEx::WriteControlBars(SECPTNFactory& factory, SECPersistentTreeNode* pRoot)
{
    if (pRoot == NULL)
        return FALSE;
    SECDockSite* pSite = dynamic_cast<SECDockSite*>(m_pFrame);
    if (pSite == NULL)
        return TRUE;
    SECControlBarManager* pManager = pSite->GetControlBarManager();
    SECDockState state(pManager);
    // Stale entries are removed after collecting and before saving, so they do not reach the
    // stored tree. The manager's own state is saved even when no dock state could be collected.
    if (state.CollectFrameState(m_pFrame))
    {
        state.RemoveStaleBarEntries();
        state.SaveStateToTree(&factory, pRoot);
    }
    if (pManager != NULL)
        pManager->SaveState(&factory, pRoot);
    return TRUE;
}

// ---- names

BOOL SECWorkspaceManagerEx::GetWorkspaceName(CString& strName, BOOL bForSave)
{
    // Cleared first, so that after a cancel the caller holds an empty name and not an earlier one.
    strName.Empty();
    if (m_nStorageMode == storeProfile)
        return ChooseWorkspaceFile(strName, bForSave);
    return ChooseWorkspaceName(strName, !bForSave, bForSave);
}

BOOL SECWorkspaceManagerEx::ChooseWorkspaceFile(CString& strName, BOOL bForSave)
{
    CString strTitle, strWorkspaces, strAll;
    strTitle.LoadString(bForSave ? IDS_SEC_WS_SAVE_CAPTION : IDS_SEC_WS_OPEN_CAPTION);
    strWorkspaces.LoadString(IDS_SEC_WS_FILTER_NAME);
    strAll.LoadString(IDS_SEC_WS_ALL_FILES);
    CString strFilter;
    // With the default pattern the filter has the form "name (*.wsp)|*.wsp|all (*.*)|*.*||"; the
    // double bar at the end closes the list.
    strFilter.Format(_T("%s (%s)|%s|%s (%s)|%s||"), (LPCTSTR)strWorkspaces, (LPCTSTR)m_strFileFilter,
                     (LPCTSTR)m_strFileFilter, (LPCTSTR)strAll, _T("*.*"), _T("*.*"));
    // Skips the leading "*.", so "*.wsp" gives the default extension "wsp". A pattern of two
    // characters or fewer gives none.
    CString strDefExt = m_strFileFilter.GetLength() > 2 ? m_strFileFilter.Mid(2) : CString();
    DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    if (!bForSave)
        dwFlags |= OFN_FILEMUSTEXIST;
    CFileDialog dialog(!bForSave, strDefExt.IsEmpty() ? NULL : (LPCTSTR)strDefExt, NULL, dwFlags, strFilter,
                       m_pFrame);
    // The dialog keeps only the pointer, so strTitle has to live until DoModal returns.
    dialog.m_ofn.lpstrTitle = strTitle;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strName = dialog.GetPathName();
    return TRUE;
}

BOOL SECWorkspaceManagerEx::ChooseWorkspaceName(CString& strName, BOOL bForOpen, BOOL bForSave)
{
    // newNames starts as a copy of oldNames, so equal positions mean the same workspace and a
    // difference there is a rename. The dialog edits only these local lists; cancelling discards
    // them with nothing changed in the registry.
    CStringArray oldNames, newNames, deletedNames;
    ReadWorkspaceList(oldNames);
    newNames.Copy(oldNames);
    CString strChosen = m_strCurrent;
    SECWsMgrDialogEx dialog(oldNames, newNames, deletedNames, strChosen, bForOpen, bForSave, m_pFrame);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // This has to come before the list is written, because it also takes the deleted names out of
    // newNames.
    ApplyWorkspaceEdits(oldNames, newNames, deletedNames);
    WriteWorkspaceList(newNames);
    strName = strChosen;
    return TRUE;
}

// Carries out the deletions and renames in the registry. An entry that fails makes the result
// FALSE but does not stop the others; only a failed connection ends the work at once.
BOOL SECWorkspaceManagerEx::ApplyWorkspaceEdits(const CStringArray& oldNames, CStringArray& newNames,
                                                const CStringArray& deletedNames)
{
    SECRegistry registry;
    if (!registry.Connect(m_hRoot))
        return FALSE;
    BOOL bResult = TRUE;
    for (int i = 0; i < deletedNames.GetSize(); i++)
        if (!IsValidRegistryName(deletedNames[i]) ||
            !registry.DeleteKey(m_strBaseKey + deletedNames[i], TRUE))
            bResult = FALSE;
    const int nPairs = (int)std::min(oldNames.GetSize(), newNames.GetSize());
    for (int i = 0; i < nPairs; i++)
    {
        const CString& strOld = oldNames[i];
        const CString& strNew = newNames[i];
        if (strOld == strNew)
            continue;
        if (!IsValidRegistryName(strOld) || !IsValidRegistryName(strNew))
        {
            bResult = FALSE;
            continue;
        }
        // The registry entry is renamed by copying: the tree is loaded from the old key and saved
        // under the new one. If loading or saving fails, the old key is kept.
        SECPTNFactory factory;
        SECPersistentTreeNode* pRoot = factory.CreateNode(kRootName);
        SECPTNStrategyRegistry from(m_strBaseKey + strOld, m_hRoot);
        SECPTNStrategyRegistry to(m_strBaseKey + strNew, m_hRoot);
        // The old workspace goes only once the new one is stored.
        if (pRoot != NULL && pRoot->LoadTree(&from) && pRoot->SaveTree(&to))
            registry.DeleteKey(m_strBaseKey + strOld, TRUE);
        else
            bResult = FALSE;
    }
    // The deleted names go last, because the pairs above depend on positions. With old names A, B,
    // C, new names A, B, D and A deleted, removing A earlier would pair A with B and B with D.
    for (int i = 0; i < deletedNames.GetSize(); i++)
    {
        int nIndex = FindName(newNames, deletedNames[i]);
        if (nIndex >= 0)
            newNames.RemoveAt(nIndex);
    }
    return bResult;
}

// ---- recent list

CString SECWorkspaceManagerEx::GetListName() const
{
    // Each kind of storage has its own list, so file paths and registry names do not mix.
    return m_nStorageMode == storeProfile ? _T("__MRUFileList") : _T("__MRURegList");
}

namespace
{
// Where the recent list is: the application's profile file (empty key path) or a key below
// HKEY_CURRENT_USER.
CString ListKeyPath(CWinApp* pApp, const CString& strBaseKey, const CString& strListName, BOOL bInAppSection)
{
    // MFC leaves m_pszRegistryKey NULL while a program keeps its settings in a profile file; the
    // empty result tells the callers to use the profile functions.
    if (pApp == NULL || pApp->m_pszRegistryKey == NULL)
        return CString();
    if (!bInAppSection)
        return strBaseKey + strListName;
    CString strSection = strBaseKey;
    SECRegistry::NormalizeKeyName(strSection);
    CString strPath;
    strPath.Format(_T("Software\\%s\\%s\\%s\\%s"), pApp->m_pszRegistryKey, pApp->m_pszProfileName,
                   (LPCTSTR)strSection, (LPCTSTR)strListName);
    return strPath;
}
} // namespace

// Appends the stored names to the array, most recent first, without clearing it, so callers pass
// an empty one. Empty or absent slots are skipped: with slots 0 and 2 filled, two names result.
BOOL SECWorkspaceManagerEx::ReadWorkspaceList(CStringArray& names)
{
    CWinApp* pApp = AfxGetApp();
    const CString strList = GetListName();
    const CString strKey = ListKeyPath(pApp, m_strBaseKey, strList, m_bListInAppSection);
    if (strKey.IsEmpty())
    {
        if (pApp == NULL)
            return FALSE;
        for (UINT i = 0; i < m_nRecentLimit; i++)
        {
            CString strName = pApp->GetProfileString(strList, EntryName((int)i), _T(""));
            if (!strName.IsEmpty())
                names.Add(strName);
        }
        return TRUE;
    }
    SECRegistry registry;
    // FALSE here can simply mean that no list has been written yet. The list is read below
    // HKEY_CURRENT_USER even if m_hRoot names another root for the workspaces.
    if (!registry.Connect(HKEY_CURRENT_USER) || !registry.Open(strKey, KEY_READ))
        return FALSE;
    for (UINT i = 0; i < m_nRecentLimit; i++)
    {
        CString strName;
        if (registry.GetStringValue(EntryName((int)i), strName))
            names.Add(strName);
    }
    return TRUE;
}

BOOL SECWorkspaceManagerEx::WriteWorkspaceList(const CStringArray& names)
{
    CWinApp* pApp = AfxGetApp();
    const CString strList = GetListName();
    const CString strKey = ListKeyPath(pApp, m_strBaseKey, strList, m_bListInAppSection);
    // With ten names and a limit of eight, the first eight are stored.
    const int nCount = (int)std::min((UINT)names.GetSize(), m_nRecentLimit);
    BOOL bResult = TRUE;
    if (strKey.IsEmpty())
    {
        if (pApp == NULL)
            return FALSE;
        for (int i = 0; i < nCount; i++)
            bResult &= pApp->WriteProfileString(strList, EntryName(i), names[i]);
        // A NULL value deletes the entry. With three names and a limit of eight, slots 3 to 7 are
        // removed, so a shorter list keeps no old tail.
        for (int i = nCount; i < (int)m_nRecentLimit; i++)
            pApp->WriteProfileString(strList, EntryName(i), NULL);
        return bResult;
    }
    SECRegistry registry;
    if (!registry.Connect(HKEY_CURRENT_USER))
        return FALSE;
    // The key is deleted and created afresh to drop the entries of a longer earlier list. The
    // result of the deletion is not checked, since the key may not exist yet.
    registry.DeleteKey(strKey, TRUE);
    if (!registry.Create(strKey))
        return FALSE;
    for (int i = 0; i < nCount; i++)
        bResult &= registry.SetStringValue(EntryName(i), names[i]);
    return bResult;
}

void SECWorkspaceManagerEx::AddToWorkspaceList(const CString& strName, CStringArray& names)
{
    // A name already listed moves to the front instead of appearing twice: adding C to A, B, C
    // gives C, A, B. Names beyond the limit drop off the end.
    int nIndex = FindName(names, strName);
    if (nIndex >= 0)
        names.RemoveAt(nIndex);
    names.InsertAt(0, strName);
    while ((UINT)names.GetSize() > m_nRecentLimit)
        names.RemoveAt(names.GetSize() - 1);
}

BOOL SECWorkspaceManagerEx::RemoveFromWorkspaceList(const CString& strName)
{
    CStringArray names;
    ReadWorkspaceList(names);
    int nIndex = FindName(names, strName);
    // A name that is not listed, or a list that could not be read, returns FALSE and nothing is
    // written.
    if (nIndex < 0)
        return FALSE;
    names.RemoveAt(nIndex);
    return WriteWorkspaceList(names);
}

// ---- messages

void SECWorkspaceManagerEx::ShowMessage(UINT nIDPrompt, LPCTSTR lpszArg, const CString& strCause)
{
    CString strFormat, strText;
    strFormat.LoadString(nIDPrompt);
    // Without an argument the text is used as it is, so a percent sign in it is not taken for a
    // format. The cause is added after formatting for the same reason, since it can hold a file
    // name.
    if (lpszArg != NULL)
        strText.Format(strFormat, lpszArg);
    else
        strText = strFormat;
    if (!strCause.IsEmpty())
        strText += _T("\n\n") + strCause;
    AfxMessageBox(strText, MB_OK);
}

// ---- commands

void SECWorkspaceManagerEx::OnNoAction()
{
}

void SECWorkspaceManagerEx::OnOpen()
{
    m_bMsgConsumed = TRUE;
    OpenWorkspace(FALSE, FALSE);
}

void SECWorkspaceManagerEx::OnSave()
{
    // With no current workspace the name is empty, and SaveWorkspace then asks for one.
    SaveCurrentWorkspace();
}

void SECWorkspaceManagerEx::OnCloseCommand()
{
    m_bMsgConsumed = TRUE;
    CloseWorkspace();
}

void SECWorkspaceManagerEx::OnSaveAs()
{
    // The empty name forces the choice even if a workspace is current.
    SaveWorkspace(CString());
}

BOOL SECWorkspaceManagerEx::OnRecent(UINT nID)
{
    m_bMsgConsumed = TRUE;
    CStringArray names;
    ReadWorkspaceList(names);
    // The command's offset is the position in the list, so the second recent item loads names[1].
    // The list is read again here, and an offset past its end does nothing.
    const int nIndex = (int)(nID - ID_SEC_WORKSPACE_MRU_FIRST);
    if (nIndex < names.GetSize())
        LoadWorkspace(names[nIndex], FALSE);
    return TRUE;
}

void SECWorkspaceManagerEx::OnUpdateNoAction(CCmdUI* /*pCmdUI*/)
{
}

void SECWorkspaceManagerEx::OnUpdateClose(CCmdUI* pCmdUI)
{
    // Set by a successful load or save and cleared by closing or a change of storage mode.
    pCmdUI->Enable(m_bLoaded);
}

// Rebuilds the recent items in place whenever the menu is updated. It acts only for an item of a
// menu that carries the first recent ID, so one call replaces the whole run.
void SECWorkspaceManagerEx::OnUpdateRecent(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (pMenu == NULL || pMenu->GetMenuItemID(pCmdUI->m_nIndex) != ID_SEC_WORKSPACE_MRU_FIRST)
        return;
    const UINT nPos = pCmdUI->m_nIndex;
    // The run of recent items starting here goes; the first other item ends it.
    for (int i = (int)nPos, nCount = pMenu->GetMenuItemCount(); i < nCount; i++)
    {
        // It is always the item at nPos that is tested and deleted, because the next one moves up
        // into its place; i only limits the number of rounds.
        UINT nItemID = pMenu->GetMenuItemID(nPos);
        if (nItemID < ID_SEC_WORKSPACE_MRU_FIRST || nItemID > ID_SEC_WORKSPACE_MRU_LAST)
            break;
        pMenu->DeleteMenu(nPos, MF_BYPOSITION);
    }
    CStringArray names;
    if (!ReadWorkspaceList(names) || names.GetSize() == 0)
    {
        CString strNone;
        strNone.LoadString(IDS_SEC_WS_NO_RECENT);
        // The placeholder carries the first recent ID, so the next update finds it and can replace
        // it with real entries.
        pMenu->InsertMenu(nPos, MF_BYPOSITION | MF_STRING, ID_SEC_WORKSPACE_MRU_FIRST, strNone);
        pMenu->EnableMenuItem(ID_SEC_WORKSPACE_MRU_FIRST, MF_BYCOMMAND | MF_GRAYED);
    }
    else
    {
        const int nShown = (int)std::min((UINT)names.GetSize(), m_nRecentLimit);
        // The first item reads "&1" and its name, which makes the digit its access key. IDs rise
        // with the position, as OnRecent expects, and the current workspace gets a check mark.
        for (int i = 0; i < nShown; i++)
        {
            CString strItem;
            strItem.Format(_T("&%d %s"), i + 1, (LPCTSTR)names[i]);
            pMenu->InsertMenu(nPos + i, MF_BYPOSITION | MF_STRING, ID_SEC_WORKSPACE_MRU_FIRST + i, strItem);
            if (names[i] == m_strCurrent)
                pMenu->CheckMenuItem(ID_SEC_WORKSPACE_MRU_FIRST + i, MF_BYCOMMAND | MF_CHECKED);
        }
        if (names.GetSize() > nShown)
        {
            CString strMore;
            strMore.LoadString(IDS_SEC_WS_MORE);
            pMenu->InsertMenu(nPos + nShown, MF_BYPOSITION | MF_STRING, ID_SEC_WORKSPACE_MRU_FIRST + nShown,
                              strMore);
        }
        pMenu->EnableMenuItem(ID_SEC_WORKSPACE_MRU_FIRST + nShown, MF_BYCOMMAND | MF_ENABLED);
    }
    // MFC walks the menu up to m_nIndexMax, so it has to learn the new item count. Marking the
    // enable state as changed keeps it from applying its own default to this item.
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}
