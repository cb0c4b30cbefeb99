/*
 * Holds named nodes with key/value pairs in memory and moves whole trees to and from storage
 * through a SECPTNStrategy. Pairs are kept as text; numbers, flags and binary blocks are converted
 * on the way in and out. A node must be created successfully before it takes pairs or children, or
 * can be saved or loaded. Saving and loading go from parent to child, handing the strategy the
 * path of the node concerned. The list of children holds plain pointers: deletion belongs to the
 * factory that made a node, and on loading that is its parent's own factory.
 */
#include "uilib/common/PersistentTreeNode.h"
#include "uilib/common/PTNStrategy.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(SECPersistentTreeNode, CObject)

namespace
{

// A block too long for one value is split: for the key "Bar" and three pieces, "Bar_BinCount"
// holds "3" and the text lies in "Bar_BinVal0" to "Bar_BinVal2".
const TCHAR kBinCount[] = _T("_BinCount");
const TCHAR kBinVal[] = _T("_BinVal");

CString PieceKey(LPCTSTR lpszKey, int nPiece)
{
    CString strKey;
    strKey.Format(_T("%s%s%d"), lpszKey, kBinVal, nPiece);
    return strKey;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// SECPTNFactory

SECPTNFactory::~SECPTNFactory()
{
    // A node's destructor may reach back here through its own factory only for its own
    // children, so the list is taken over before deleting.
    std::vector<SECPersistentTreeNode*> nodes;
    nodes.swap(m_nodes);
    for (SECPersistentTreeNode* pNode : nodes)
        delete pNode;
}

SECPersistentTreeNode* SECPTNFactory::CreateNode(LPCTSTR lpszName, SECPersistentTreeNode* pParent)
{
    return CreateNode(RUNTIME_CLASS(SECPersistentTreeNode), lpszName, pParent);
}

// The factory called owns the new node, whatever pParent is. NULL comes back for a class not
// derived from the node class, an empty name, a parent not yet created or a name its children
// already use.
SECPersistentTreeNode* SECPTNFactory::CreateNode(CRuntimeClass* pClass, LPCTSTR lpszName,
                                                 SECPersistentTreeNode* pParent)
{
    if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(SECPersistentTreeNode)))
        return NULL;
    SECPersistentTreeNode* pNode = static_cast<SECPersistentTreeNode*>(pClass->CreateObject());
    if (pNode == NULL)
        return NULL;
    // Listed before Create runs, because DestroyNode deletes only nodes it finds in the list.
    m_nodes.push_back(pNode);
    if (pNode->Create(lpszName, pParent) != SECPTN_OK)
    {
        DestroyNode(pNode);
        return NULL;
    }
    return pNode;
}

// The pointer is looked up before it is used, so a node of another factory, or one already
// destroyed, gives FALSE and is left alone.
BOOL SECPTNFactory::DestroyNode(SECPersistentTreeNode* pNode)
{
    auto it = std::find(m_nodes.begin(), m_nodes.end(), pNode);
    if (it == m_nodes.end())
        return FALSE;
    m_nodes.erase(it);
    delete pNode;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// SECPersistentTreeNode

SECPersistentTreeNode::SECPersistentTreeNode() : m_pParent(NULL), m_bCreated(FALSE)
{
}

// Links are cut in both directions. A child owned by another factory outlives this node as a root,
// and a node destroyed on its own disappears from its parent's list, which would otherwise keep a
// dangling pointer.
SECPersistentTreeNode::~SECPersistentTreeNode()
{
    for (SECPersTreeNodeKeyValuePair* pPair : m_pairs)
        delete pPair;
    m_pairs.clear();
    // The factory member deletes the children after this body; they must not reach back.
    for (SECPersistentTreeNode* pChild : m_children)
        pChild->m_pParent = NULL;
    m_children.clear();
    if (m_pParent != NULL)
        m_pParent->RemoveChild(this);
}

void SECPersistentTreeNode::RemoveChild(SECPersistentTreeNode* pChild)
{
    auto it = std::find(m_children.begin(), m_children.end(), pChild);
    if (it != m_children.end())
        m_children.erase(it);
}

// Argument faults are combined as bits, while a refusal by the parent comes back as one code:
// SECPTN_CHILD_EXISTS for a taken name, SECPTN_FAILED otherwise. The created flag is set last, so
// a failed node can be tried again.
UINT SECPersistentTreeNode::Create(LPCTSTR lpszName, SECPersistentTreeNode* pParent)
{
    UINT nResult = SECPTN_OK;
    if (m_bCreated)
        nResult |= SECPTN_ALREADY_CREATED;
    if (lpszName == NULL || *lpszName == '\0')
        nResult |= SECPTN_INVALID_ARG;
    if (nResult != SECPTN_OK)
        return nResult;
    // The name must be set before AddChild, which reads it to look for a sibling of the same name.
    m_strName = lpszName;
    m_pParent = pParent;
    if (pParent != NULL)
    {
        UINT nAdd = pParent->AddChild(this);
        if (nAdd != SECPTN_OK)
        {
            // The parent did not list this node, so the link is dropped again and the destructor
            // has no parent to report to.
            m_pParent = NULL;
            return (nAdd & SECPTN_CHILD_EXISTS) ? SECPTN_CHILD_EXISTS : SECPTN_FAILED;
        }
    }
    m_bCreated = TRUE;
    return SECPTN_OK;
}

UINT SECPersistentTreeNode::SetKeyValue(LPCTSTR lpszKey, int nValue, BOOL bOverwrite)
{
    CString strValue;
    strValue.Format(_T("%d"), nValue);
    return SetKeyValue(lpszKey, static_cast<LPCTSTR>(strValue), bOverwrite);
}

// The number, flag and block forms end up here. A NULL value is stored as empty text; without
// bOverwrite an existing key keeps its value and SECPTN_KEY_EXISTS is returned.
UINT SECPersistentTreeNode::SetKeyValue(LPCTSTR lpszKey, LPCTSTR lpszValue, BOOL bOverwrite)
{
    UINT nResult = SECPTN_OK;
    if (!m_bCreated)
        nResult |= SECPTN_NOT_CREATED;
    if (lpszKey == NULL || *lpszKey == '\0')
        nResult |= SECPTN_EMPTY_KEY;
    SECPersTreeNodeKeyValuePair* pPair = FindKeyValuePair(lpszKey);
    if (pPair != NULL && !bOverwrite)
        nResult |= SECPTN_KEY_EXISTS;
    if (nResult != SECPTN_OK)
        return nResult;
    if (lpszValue == NULL)
        lpszValue = _T("");
    if (pPair != NULL)
        pPair->m_strValue = lpszValue;
    else
        m_pairs.push_back(new SECPersTreeNodeKeyValuePair(lpszKey, lpszValue));
    return SECPTN_OK;
}

UINT SECPersistentTreeNode::SetKeyValue(LPCTSTR lpszKey, bool bValue, BOOL bOverwrite)
{
    return SetKeyValue(lpszKey, bValue ? _T("True") : _T("False"), bOverwrite);
}

UINT SECPersistentTreeNode::SetKeyValue(LPCTSTR lpszKey, const void* pData, UINT nSize, BOOL bOverwrite)
{
    if (pData == NULL)
        return SECPTN_NULL_DATA;
    if (nSize == 0)
        return SECPTN_ENCODE_FAILED;
    CString strText = EncodeBinary(pData, nSize);
    CString strKey(lpszKey != NULL ? lpszKey : _T(""));
    CString strCountKey = strKey + kBinCount;
    // A block stored before in the other form would otherwise be read instead of this one.
    CString strOldCount;
    if (!strKey.IsEmpty() && GetKeyValue(strCountKey, strOldCount) == SECPTN_OK)
    {
        int nOld = atoi(strOldCount);
        for (int i = 0; i < nOld; ++i)
            RemoveKeyValue(PieceKey(strKey, i));
        RemoveKeyValue(strCountKey);
    }
    if (strText.GetLength() <= kMaxBinaryPiece)
        return SetKeyValue(lpszKey, static_cast<LPCTSTR>(strText), bOverwrite);

    // Rounded up so that the rest gets a piece too: with a limit of 100, 201 characters give (201
    // + 99) / 100 = 3 pieces of 100, 100 and 1.
    int nPieces = (strText.GetLength() + kMaxBinaryPiece - 1) / kMaxBinaryPiece;
    // The count goes in first: on a node not yet created this fails before the value under the
    // plain key is removed.
    UINT nResult = SetKeyValue(strCountKey, nPieces, TRUE);
    if (nResult != SECPTN_OK)
        return nResult;
    // The block reader looks at the count first, but the text and number readers would still find
    // an old value here.
    RemoveKeyValue(strKey);
    for (int i = 0; i < nPieces; ++i)
        SetKeyValue(PieceKey(strKey, i),
                    static_cast<LPCTSTR>(strText.Mid(i * kMaxBinaryPiece, kMaxBinaryPiece)), TRUE);
    return SECPTN_OK;
}

UINT SECPersistentTreeNode::RemoveKeyValue(LPCTSTR lpszKey)
{
    SECPersTreeNodeKeyValuePair* pPair = FindKeyValuePair(lpszKey);
    if (pPair == NULL)
        return SECPTN_KEY_NOT_FOUND;
    m_pairs.erase(std::find(m_pairs.begin(), m_pairs.end(), pPair));
    delete pPair;
    return SECPTN_OK;
}

// The default is put in first, so the caller has a defined value even when the key is missing. The
// typed forms below build on this one.
UINT SECPersistentTreeNode::GetKeyValue(LPCTSTR lpszKey, CString& strValue, LPCTSTR lpszDefault)
{
    strValue = lpszDefault != NULL ? lpszDefault : _T("");
    SECPersTreeNodeKeyValuePair* pPair = FindKeyValuePair(lpszKey);
    if (pPair == NULL)
        return SECPTN_KEY_NOT_FOUND;
    strValue = pPair->m_strValue;
    return SECPTN_OK;
}

// The default stands in for a missing key only: a stored text that does not start with a number
// reads as 0.
UINT SECPersistentTreeNode::GetKeyValue(LPCTSTR lpszKey, int& nValue, int nDefault)
{
    nValue = nDefault;
    CString strText;
    UINT nResult = GetKeyValue(lpszKey, strText);
    if (nResult == SECPTN_OK)
        nValue = atoi(strText);
    return nResult;
}

UINT SECPersistentTreeNode::GetKeyValue(LPCTSTR lpszKey, UINT& nValue, UINT nDefault)
{
    nValue = nDefault;
    CString strText;
    UINT nResult = GetKeyValue(lpszKey, strText);
    // A negative text wraps around: "-1" becomes 4294967295, so an unsigned value stored as a
    // signed number comes back unchanged.
    if (nResult == SECPTN_OK)
        nValue = static_cast<UINT>(atoi(strText));
    return nResult;
}

UINT SECPersistentTreeNode::GetKeyValue(LPCTSTR lpszKey, long& lValue, long lDefault)
{
    lValue = lDefault;
    CString strText;
    UINT nResult = GetKeyValue(lpszKey, strText);
    if (nResult == SECPTN_OK)
        lValue = atol(strText);
    return nResult;
}

UINT SECPersistentTreeNode::GetKeyValue(LPCTSTR lpszKey, DWORD& dwValue, DWORD dwDefault)
{
    dwValue = dwDefault;
    CString strText;
    UINT nResult = GetKeyValue(lpszKey, strText);
    if (nResult == SECPTN_OK)
        dwValue = static_cast<DWORD>(atol(strText));
    return nResult;
}

// Case does not matter, but "True" is the one text that counts as true: "1" or an empty value
// gives false even when bDefault is true.
UINT SECPersistentTreeNode::GetKeyValue(LPCTSTR lpszKey, bool& bValue, bool bDefault)
{
    bValue = bDefault;
    CString strText;
    UINT nResult = GetKeyValue(lpszKey, strText);
    if (nResult == SECPTN_OK)
    {
        strText.MakeUpper();
        bValue = strText == _T("TRUE");
    }
    return nResult;
}

// On success the caller owns the block and frees it with delete[]. On failure neither output is
// touched. A stored count takes precedence over a value under the plain key.
UINT SECPersistentTreeNode::GetKeyValue(LPCTSTR lpszKey, void** ppData, UINT* pnSize)
{
    if (ppData == NULL || pnSize == NULL)
        return SECPTN_NULL_DATA;
    CString strKey(lpszKey != NULL ? lpszKey : _T(""));
    CString strText;
    CString strCount;
    if (!strKey.IsEmpty() && GetKeyValue(strKey + kBinCount, strCount) == SECPTN_OK)
    {
        int nPieces = atoi(strCount);
        for (int i = 0; i < nPieces; ++i)
        {
            CString strPiece;
            if (GetKeyValue(PieceKey(strKey, i), strPiece) == SECPTN_OK)
                strText += strPiece;
        }
    }
    else
    {
        UINT nResult = GetKeyValue(lpszKey, strText);
        if (nResult != SECPTN_OK)
            return nResult;
    }
    std::vector<BYTE> bytes;
    DecodeBinary(strText, bytes);
    // Fewer than two characters make no byte, so an empty text is reported as a failure and not as
    // a block of size zero.
    if (bytes.empty())
        return SECPTN_FAILED;
    BYTE* pBlock = new BYTE[bytes.size()];
    std::memcpy(pBlock, bytes.data(), bytes.size());
    *ppData = pBlock;
    *pnSize = static_cast<UINT>(bytes.size());
    return SECPTN_OK;
}

// The order is node first, root last. The strategies and LoadSubtree rely on it: going down a
// level means adding a name at the head.
void SECPersistentTreeNode::BuildPath(CStringList& path) const
{
    path.RemoveAll();
    for (const SECPersistentTreeNode* pNode = this; pNode != NULL; pNode = pNode->m_pParent)
        path.AddTail(pNode->m_strName);
}

// Levels count from the root, not from this node, to match the path length LoadSubtree checks. A
// node at level 3 with grandchildren but nothing deeper gives 5.
int SECPersistentTreeNode::GetDeepestLevel() const
{
    int nLevel = 0;
    for (const SECPersistentTreeNode* pNode = this; pNode != NULL; pNode = pNode->m_pParent)
        ++nLevel;
    // Walked with a list of its own: a tree of any depth is measured without deep calls.
    int nDeepest = nLevel;
    std::vector<std::pair<const SECPersistentTreeNode*, int>> pending{{this, nLevel}};
    while (!pending.empty())
    {
        const std::pair<const SECPersistentTreeNode*, int> next = pending.back();
        pending.pop_back();
        nDeepest = std::max(nDeepest, next.second);
        for (const SECPersistentTreeNode* pChild : next.first->m_children)
            pending.emplace_back(pChild, next.second + 1);
    }
    return nDeepest;
}

BOOL SECPersistentTreeNode::SaveTree(SECPTNStrategy* pStrategy)
{
    if (!m_bCreated || pStrategy == NULL)
        return FALSE;
    // A tree the load refuses is not written at all: writing it would only cost time and room.
    if (GetDeepestLevel() > kMaxTreeDepth)
        return FALSE;
    return SaveSubtree(pStrategy);
}

// ClearNode has to come before the writes, or it would wipe them. The parent is finished before
// its children, whose registry keys lie below its own.
BOOL SECPersistentTreeNode::SaveSubtree(SECPTNStrategy* pStrategy)
{
    CStringList path;
    BuildPath(path);
    CStringList names;
    for (SECPersistentTreeNode* pChild : m_children)
        names.AddTail(pChild->m_strName);

    // Every step runs even after one failed.
    BOOL bResult = pStrategy->ClearNode(path);
    for (SECPersTreeNodeKeyValuePair* pPair : m_pairs)
        if (!pStrategy->WriteKeyValue(path, pPair->m_strKey, pPair->m_strValue))
            bResult = FALSE;
    if (!pStrategy->WriteChildNames(path, names))
        bResult = FALSE;
    // The list may not change while saving, but a copy costs nothing and keeps it safe.
    std::vector<SECPersistentTreeNode*> children(m_children);
    for (SECPersistentTreeNode* pChild : children)
        if (!pChild->SaveSubtree(pStrategy))
            bResult = FALSE;
    return bResult;
}

BOOL SECPersistentTreeNode::LoadTree(SECPTNStrategy* pStrategy)
{
    return LoadWholeTree(pStrategy) == SubtreeLoaded;
}

// Gives the reason for a failed load, which LoadTree reduces to FALSE.
SECPersistentTreeNode::SubtreeResult SECPersistentTreeNode::LoadWholeTree(SECPTNStrategy* pStrategy)
{
    if (!m_bCreated || pStrategy == NULL)
        return SubtreeNotRead;
    CStringList path;
    BuildPath(path);
    return LoadSubtree(pStrategy, path);
}

// Stored pairs overwrite those of the same key; other pairs already in the node stay. After a
// failure, whatever was loaded up to then remains in the tree.
SECPersistentTreeNode::SubtreeResult SECPersistentTreeNode::LoadSubtree(SECPTNStrategy* pStrategy,
                                                                        CStringList& path)
{
    // The frames and bars never nest this deep: a deeper tree is damaged, and reading it on
    // would only cost time and memory.
    if (path.GetCount() > kMaxTreeDepth)
        return SubtreeTooDeep;
    CStringList childNames;
    bool bReadPairs = false;
    {
        // The inner block frees both lists before the children load, so a deep tree does not hold
        // the pairs of each open level twice. childNames must live on, since strName refers into
        // it.
        CStringList keys, values;
        if (!pStrategy->ReadNode(path, childNames, keys, values))
            return pStrategy->IsDamaged() ? SubtreeDamaged : SubtreeNotRead;
        POSITION posKey = keys.GetHeadPosition();
        POSITION posValue = values.GetHeadPosition();
        while (posKey != NULL && posValue != NULL)
        {
            const CString& strKey = keys.GetNext(posKey);
            const CString& strValue = values.GetNext(posValue);
            SetKeyValue(strKey, static_cast<LPCTSTR>(strValue), TRUE);
            bReadPairs = true;
        }
    }
    bool bReadChildren = false;
    for (POSITION pos = childNames.GetHeadPosition(); pos != NULL;)
    {
        const CString& strName = childNames.GetNext(pos);
        SECPersistentTreeNode* pChild = m_factory.CreateNode(strName, this);
        // A name that is empty or already used by a child makes no node; its subtree is passed
        // over and the siblings still load.
        if (pChild == NULL)
            continue;
        bReadChildren = true;
        // One path for the whole load, a level longer while the child loads.
        path.AddHead(strName);
        SubtreeResult result = pChild->LoadSubtree(pStrategy, path);
        path.RemoveHead();
        // Excess depth or damage ends the whole load, while a child that merely gave nothing does
        // not stop its siblings. The path is already restored at this point.
        if (result == SubtreeTooDeep || result == SubtreeDamaged)
            return result;
    }
    // A node that gave nothing would be saved as nothing: it counts as not read, as it would
    // be after saving.
    return bReadPairs || bReadChildren ? SubtreeLoaded : SubtreeNotRead;
}

// Records the pointer without taking ownership. The name check keeps siblings distinct, as two of
// one name would share a single path in storage.
UINT SECPersistentTreeNode::AddChild(SECPersistentTreeNode* pChild)
{
    UINT nResult = SECPTN_OK;
    if (!m_bCreated)
        nResult |= SECPTN_NOT_CREATED;
    if (pChild == NULL)
        nResult |= SECPTN_INVALID_ARG;
    if (nResult != SECPTN_OK)
        return nResult;
    if (FindChild(pChild->GetName()) != NULL)
        return SECPTN_CHILD_EXISTS;
    m_children.push_back(pChild);
    return SECPTN_OK;
}

SECPersistentTreeNode* SECPersistentTreeNode::FindChild(LPCTSTR lpszName) const
{
    if (lpszName == NULL || *lpszName == '\0')
        return NULL;
    for (SECPersistentTreeNode* pChild : m_children)
        if (pChild->m_strName == lpszName)
            return pChild;
    return NULL;
}

// Keys compare with case, so "Width" and "width" are two pairs here, although the INI form takes
// them for one (faultSameName).
SECPersistentTreeNode::SECPersTreeNodeKeyValuePair* SECPersistentTreeNode::FindKeyValuePair(
    LPCTSTR lpszKey) const
{
    if (lpszKey == NULL || *lpszKey == '\0')
        return NULL;
    for (SECPersTreeNodeKeyValuePair* pPair : m_pairs)
        if (pPair->m_strKey == lpszKey)
            return pPair;
    return NULL;
}

// Each byte becomes two letters from "A" to "P", low half first: 0x2F gives "PC". The text holds
// no zero, blank or quote, so it can be stored as an ordinary value.
CString SECPersistentTreeNode::EncodeBinary(const void* pData, UINT nSize)
{
    CString strText;
    const BYTE* p = static_cast<const BYTE*>(pData);
    LPTSTR pOut = strText.GetBuffer(static_cast<int>(nSize * 2));
    for (UINT i = 0; i < nSize; ++i)
    {
        pOut[i * 2] = static_cast<TCHAR>('A' + (p[i] & 0x0F));
        pOut[i * 2 + 1] = static_cast<TCHAR>('A' + (p[i] >> 4));
    }
    // The loop writes no terminator, so the length has to be given here.
    strText.ReleaseBuffer(static_cast<int>(nSize * 2));
    return strText;
}

// Reverses EncodeBinary; an odd last character is ignored.
void SECPersistentTreeNode::DecodeBinary(const CString& strText, std::vector<BYTE>& bytes)
{
    int nBytes = strText.GetLength() / 2;
    bytes.resize(static_cast<size_t>(nBytes));
    for (int i = 0; i < nBytes; ++i)
    {
        int nFirst = static_cast<BYTE>(strText[i * 2]);
        int nSecond = static_cast<BYTE>(strText[i * 2 + 1]);
        // The two letter offsets add up to 65 * 16 + 65 = 1105, which is 81 modulo 256. For "PC":
        // 67 * 16 + 80 - 81 = 1071, and its low byte is 47, or 0x2F.
        bytes[static_cast<size_t>(i)] = static_cast<BYTE>((nSecond * 16 + nFirst - 81) & 0xFF);
    }
}
