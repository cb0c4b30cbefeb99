#include "uilib/common/PTNStrategyProfile.h"
#include "uilib/common/PersistentTreeNode.h"
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// What the profile reader trims at either end of a name or a value.
bool IsTrimmed(TCHAR c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

CString Trimmed(LPCTSTR lpsz)
{
    CString str(lpsz);
    int nStart = 0, nEnd = str.GetLength();
    while (nStart < nEnd && IsTrimmed(str[nStart]))
        nStart++;
    while (nEnd > nStart && IsTrimmed(str[nEnd - 1]))
        nEnd--;
    return str.Mid(nStart, nEnd - nStart);
}

bool IsReadableName(const CString& strName)
{
    return strName.GetLength() <= SECPTNStrategyProfile::kMaxNameLength;
}

// A section or key name as the reader compares it: trimmed, without case, letter by letter as the
// system folds it (umlauts too, not only A to Z).
std::wstring Folded(LPCTSTR lpsz)
{
    const CString str = Trimmed(lpsz);
    const int nWide = ::MultiByteToWideChar(CP_ACP, 0, str, str.GetLength(), NULL, 0);
    std::wstring strWide(static_cast<size_t>(nWide), L'\0');
    if (nWide > 0)
    {
        ::MultiByteToWideChar(CP_ACP, 0, str, str.GetLength(), &strWide[0], nWide);
        ::CharLowerBuffW(&strWide[0], static_cast<DWORD>(nWide));
    }
    return strWide;
}

// Whether a key begins with the child prefix, in any case: the reader would take it for one.
bool HasPrefix(const CString& strKey, const CString& strPrefix)
{
    return strKey.GetLength() >= strPrefix.GetLength() &&
           Folded(strKey.Left(strPrefix.GetLength())) == Folded(strPrefix);
}
} // namespace

// The sections of a new file in the order the profile writer would leave them, with its rules:
// names compared trimmed and without case, a cleared section gone, a new one at the end.
class SECPTNStrategyProfile::CHeldSections
{
  public:
    void Remove(LPCTSTR lpszSection)
    {
        auto it = m_index.find(Folded(lpszSection));
        if (it == m_index.end())
            return;
        m_sections[it->second].bRemoved = true;
        m_index.erase(it);
    }
    void Put(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue)
    {
        auto found = m_index.emplace(Folded(lpszSection), m_sections.size());
        if (found.second)
            m_sections.push_back(Section{Trimmed(lpszSection), {}, {}, false});
        Section& section = m_sections[found.first->second];
        auto key = section.keys.emplace(Folded(lpszKey), section.pairs.size());
        if (key.second)
            section.pairs.emplace_back(Trimmed(lpszKey), lpszValue);
        else
            section.pairs[key.first->second].second = lpszValue;
    }
    std::string Text() const
    {
        std::string text;
        for (const Section& section : m_sections)
        {
            if (section.bRemoved)
                continue;
            text.append("[").append(section.strName).append("]\r\n");
            for (const auto& pair : section.pairs)
                text.append(pair.first).append("=").append(pair.second).append("\r\n");
            text.append("\r\n");
        }
        return text;
    }

  private:
    struct Section
    {
        CString strName;
        std::vector<std::pair<CString, CString>> pairs;
        std::unordered_map<std::wstring, size_t> keys;
        bool bRemoved;
    };
    std::vector<Section> m_sections;
    std::unordered_map<std::wstring, size_t> m_index;
};

namespace
{
bool HasLineBreak(const CString& str)
{
    return str.FindOneOf(_T("\r\n")) >= 0;
}

// Of names that the reader takes for one, the one met earlier; NULL for the first of its kind.
const CString* EarlierAlike(std::unordered_map<std::wstring, const CString*>& seen, const CString& strName)
{
    auto found = seen.emplace(Folded(strName), &strName);
    return found.second ? NULL : found.first->second;
}
} // namespace

SECPTNStrategyProfile::Fault SECPTNStrategyProfile::FindFault(const SECPersistentTreeNode& root,
                                                              CString& strName, CString& strOther)
{
    const CString strPrefix(_T("ptn_Child"));
    std::vector<std::pair<const SECPersistentTreeNode*, CString>> pending{{&root, CString()}};
    while (!pending.empty())
    {
        const SECPersistentTreeNode* pNode = pending.back().first;
        CString strSection = pending.back().second;
        pending.pop_back();
        strSection = strSection.IsEmpty() ? pNode->GetName() : strSection + _T(".") + pNode->GetName();
        strName = strSection;
        if (!IsReadableName(Trimmed(strSection)))
            return faultNameTooLong;
        std::unordered_map<std::wstring, const CString*> keys;
        for (int i = 0; i < pNode->GetKeyValueCount(); i++)
        {
            const SECPersistentTreeNode::SECPersTreeNodeKeyValuePair* pPair = pNode->GetKeyValuePair(i);
            const CString& strKey = pPair->m_strKey;
            strName = strKey;
            if (!IsReadableName(strKey))
                return faultNameTooLong;
            if (HasLineBreak(strKey))
                return faultLineBreak;
            if (Trimmed(strKey) != strKey || strKey.Find('=') >= 0 || strKey[0] == '[' ||
                HasPrefix(strKey, strPrefix))
                return faultNameNotHeld;
            if (const CString* pEarlier = EarlierAlike(keys, strKey))
            {
                strOther = *pEarlier;
                return faultSameName;
            }
            if (HasLineBreak(pPair->m_strValue))
            {
                strName = pPair->m_strValue;
                return faultLineBreak;
            }
        }
        std::unordered_map<std::wstring, const CString*> children;
        for (int i = 0; i < pNode->GetChildCount(); i++)
        {
            const CString& strChild = pNode->GetChild(i)->GetName();
            strName = strChild;
            if (HasLineBreak(strChild))
                return faultLineBreak;
            if (strChild.Find(']') >= 0)
                return faultNameNotHeld;
            if (const CString* pEarlier = EarlierAlike(children, strChild))
            {
                strOther = *pEarlier;
                return faultSameName;
            }
        }
        // The first child on top, as a save goes.
        for (int i = pNode->GetChildCount() - 1; i >= 0; i--)
            pending.emplace_back(pNode->GetChild(i), strSection);
    }
    strName.Empty();
    return faultNone;
}

SECPTNStrategyProfile::SECPTNStrategyProfile(LPCTSTR lpszFile)
    : m_strFile(lpszFile), m_strChildPrefix(_T("ptn_Child")), m_strSeparator(_T(".")),
      m_dwMaxKeyListBytes(8192)
{
}

SECPTNStrategyProfile::~SECPTNStrategyProfile() = default;

CString SECPTNStrategyProfile::StoredForm(LPCTSTR lpszValue)
{
    CString strValue(lpszValue);
    const int nLength = strValue.GetLength();
    // The reader drops a pair of quotes around the whole value, and only one pair.
    if (nLength > 0 && (IsTrimmed(strValue[0]) || IsTrimmed(strValue[nLength - 1]) || strValue[0] == '"' ||
                        strValue[0] == '\''))
        return _T("\"") + strValue + _T("\"");
    return strValue;
}

BOOL SECPTNStrategyProfile::PutValue(const CString& strSection, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    // A name the reader cannot take would make the file unreadable: it is not written.
    if (!IsReadableName(strSection) || !IsReadableName(lpszKey))
        return FALSE;
    const CString strStored = StoredForm(lpszValue);
    if (m_pHeld != NULL)
    {
        m_pHeld->Put(strSection, lpszKey, strStored);
        return TRUE;
    }
    return ::WritePrivateProfileString(strSection, lpszKey, strStored, m_strFile);
}

BOOL SECPTNStrategyProfile::RemoveSection(const CString& strSection)
{
    if (!IsReadableName(strSection))
        return FALSE;
    if (m_pHeld != NULL)
    {
        m_pHeld->Remove(strSection);
        return TRUE;
    }
    return ::WritePrivateProfileString(strSection, NULL, NULL, m_strFile);
}

void SECPTNStrategyProfile::HoldWritesForNewStorage()
{
    m_pHeld.reset(new CHeldSections);
}

BOOL SECPTNStrategyProfile::Flush()
{
    if (m_pHeld == NULL)
        return TRUE;
    const std::string text = m_pHeld->Text();
    m_pHeld.reset();
    HANDLE hFile =
        ::CreateFile(m_strFile, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD dwWritten = 0;
    BOOL bWritten = ::WriteFile(hFile, text.data(), static_cast<DWORD>(text.size()), &dwWritten, NULL) &&
                    dwWritten == text.size();
    bWritten = ::CloseHandle(hFile) && bWritten;
    const DWORD dwError = bWritten ? ERROR_SUCCESS : ::GetLastError();
    // Out of the profile cache, so that reading sees the file just written.
    ::WritePrivateProfileString(NULL, NULL, NULL, m_strFile);
    ::SetLastError(dwError);
    return bWritten;
}

CString SECPTNStrategyProfile::BuildSectionName(const CStringList& path) const
{
    CString strSection;
    for (POSITION pos = path.GetTailPosition(); pos != NULL;)
    {
        const CString& strName = path.GetPrev(pos);
        if (!strSection.IsEmpty())
            strSection += m_strSeparator;
        strSection += strName;
    }
    // The writer trims a section's name and the reader's key list does not: the name both use.
    return Trimmed(strSection);
}

BOOL SECPTNStrategyProfile::ClearNode(const CStringList& path)
{
    CString strSection = BuildSectionName(path);
    if (strSection.IsEmpty())
        return FALSE;
    return RemoveSection(strSection);
}

BOOL SECPTNStrategyProfile::WriteKeyValue(const CStringList& path, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    CString strSection = BuildSectionName(path);
    if (strSection.IsEmpty())
        return FALSE;
    return PutValue(strSection, lpszKey, lpszValue);
}

BOOL SECPTNStrategyProfile::WriteChildNames(const CStringList& path, const CStringList& names)
{
    CString strSection = BuildSectionName(path);
    if (strSection.IsEmpty())
        return FALSE;
    BOOL bResult = TRUE;
    int i = 1;
    for (POSITION pos = names.GetHeadPosition(); pos != NULL; ++i)
    {
        const CString& strName = names.GetNext(pos);
        // A child whose section the reader could not take is not listed: the file stays readable.
        CString strKey;
        strKey.Format(_T("%s%d"), static_cast<LPCTSTR>(m_strChildPrefix), i);
        if (!IsReadableName(Trimmed(strSection + m_strSeparator + strName)) ||
            !PutValue(strSection, strKey, strName))
            bResult = FALSE;
    }
    return bResult;
}

CString SECPTNStrategyProfile::ReadValue(LPCTSTR lpszSection, LPCTSTR lpszKey) const
{
    if (!IsReadableName(lpszSection) || !IsReadableName(lpszKey))
        return CString();
    // A value that fills the buffer may have been cut: read again with a larger one.
    std::vector<TCHAR> buffer(256);
    for (;;)
    {
        DWORD dwRead = ::GetPrivateProfileString(lpszSection, lpszKey, _T(""), buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), m_strFile);
        if (dwRead + 1 < buffer.size() || buffer.size() >= 0x100000)
            return CString(buffer.data(), static_cast<int>(dwRead));
        buffer.resize(buffer.size() * 2);
    }
}

BOOL SECPTNStrategyProfile::ReadNode(const CStringList& path, CStringList& childNames, CStringList& keys,
                                     CStringList& values)
{
    childNames.RemoveAll();
    keys.RemoveAll();
    values.RemoveAll();
    CString strSection = BuildSectionName(path);
    CStringList sectionKeys;
    if (!GetSectionKeys(strSection, sectionKeys))
        return FALSE;
    int nPrefix = m_strChildPrefix.GetLength();
    for (POSITION pos = sectionKeys.GetHeadPosition(); pos != NULL;)
    {
        const CString& strKey = sectionKeys.GetNext(pos);
        if (!IsReadableName(strKey))
        {
            m_bDamaged = TRUE;
            childNames.RemoveAll();
            keys.RemoveAll();
            values.RemoveAll();
            return FALSE;
        }
        CString strValue = ReadValue(strSection, strKey);
        if (strKey.GetLength() >= nPrefix && std::strncmp(strKey, m_strChildPrefix, nPrefix) == 0)
            childNames.AddTail(strValue);
        else
        {
            keys.AddTail(strKey);
            values.AddTail(strValue);
        }
    }
    return TRUE;
}

BOOL SECPTNStrategyProfile::GetSectionKeys(LPCTSTR lpszSection, CStringList& keys)
{
    keys.RemoveAll();
    if (lpszSection == NULL || *lpszSection == '\0')
        return FALSE;
    // A node named longer than the reader takes (a damaged file: no writer here makes one).
    if (!IsReadableName(lpszSection))
    {
        m_bDamaged = TRUE;
        return FALSE;
    }
    // The list grows with the section; it cannot be longer than the file that holds its names
    // (each name stands on a line of its own), which bounds the buffer.
    DWORD dwLimit = m_dwMaxKeyListBytes;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (::GetFileAttributesEx(m_strFile, GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
        data.nFileSizeLow < 0x7FFFFFF0 && data.nFileSizeLow + 2 > dwLimit)
        dwLimit = data.nFileSizeLow + 2;
    DWORD dwSize = dwLimit < 512 ? dwLimit : 512;
    std::vector<TCHAR> buffer;
    DWORD dwRead;
    for (;;)
    {
        buffer.assign(dwSize, 0);
        dwRead = ::GetPrivateProfileString(lpszSection, NULL, _T(""), buffer.data(), dwSize, m_strFile);
        if (dwRead == 0)
            return FALSE;
        // Exactly size - 2 means the list did not fit.
        if (dwRead != dwSize - 2 || dwSize >= dwLimit)
            break;
        dwSize = dwSize * 2 < dwLimit ? dwSize * 2 : dwLimit;
    }
    const TCHAR* p = buffer.data();
    size_t nPos = 0;
    while (nPos < dwRead)
    {
        size_t nLength = strnlen(p + nPos, dwRead - nPos);
        if (nLength == 0)
            break;
        keys.AddTail(CString(p + nPos, static_cast<int>(nLength)));
        nPos += nLength + 1;
    }
    return TRUE;
}
