// The face table: enumeration of the display's fonts, face indexes and script names.
#include "grid/core/FontFaceTable.h"
#include <algorithm>
#include <mbstring.h>
#include <stdio.h>
#include <string.h>

namespace
{
// Bits of dwIndexAndFlags above the face index and the font type, so the parts can be joined with
// a plain OR. A TrueType face (type 4) starts as 0x1000 | 0x2000 | 0x4000 | 0x3FF = 0x73FF.
const DWORD kEnumerated = 1u << 13;
const DWORD kPlainName = 1u << 14;
const size_t kMaxEntries = 256 * 256; // 256 blocks of 256

// Compares bytes and so tells case apart: "arial" and "Arial" are two faces. The sort and every
// binary search must use this one order.
bool NameLess(const GXFaceEntry& a, const GXFaceEntry& b)
{
    return _mbscmp((const unsigned char*)a.szName, (const unsigned char*)b.szName) < 0;
}

// Cuts the name to 67 bytes. Search keys are built here too, so a longer name is cut alike and
// found again. The low ten bits start as 1023, no index yet.
void InitEntry(GXFaceEntry& e, LPCTSTR pszName, BYTE nPitchAndFamily, BYTE nCharSet, DWORD dwFlags)
{
    memset(&e, 0, sizeof(e));
    lstrcpynA(e.szName, pszName, sizeof(e.szName));
    e.nPitchAndFamily = nPitchAndFamily;
    e.nCharSet = nCharSet;
    e.dwIndexAndFlags = GX_FACE_NONE | dwFlags;
}
} // namespace

// The steps depend on their order: the callbacks append unsorted entries, the sort makes them
// searchable, and only then may FindOrAdd run. Indexes keep pointers into m_enumerated, so it must
// not be sorted or grown afterwards.
CGXFontFaceTable::CGXFontFaceTable()
{
    m_mapFontData.InitHashTable(1001);
    HDC hdc = ::CreateICA("DISPLAY", NULL, NULL, NULL);
    // Without a display context the table has no enumerated faces, both resolutions stay at 96,
    // and index 0 goes to whichever face is asked for first.
    if (hdc == NULL)
        return;
    LOGFONT lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(hdc, &lf, (FONTENUMPROCA)EnumProc, (LPARAM)this, 0);
    if (m_enumerated.empty())
        ::EnumFontFamiliesA(hdc, NULL, (FONTENUMPROCA)PlainEnumProc, (LPARAM)this);
    std::sort(m_enumerated.begin(), m_enumerated.end(), NameLess);
    m_nLogPixelsY = ::GetDeviceCaps(hdc, LOGPIXELSY);
    m_nLogPixelsX = ::GetDeviceCaps(hdc, LOGPIXELSX);
    ::DeleteDC(hdc);
    // Arial gets face index 0.
    FindOrAdd("Arial", 0, 0);
}

CGXFontFaceTable::~CGXFontFaceTable()
{
    for (GXFaceEntry* p : m_added)
        delete p;
}

int CALLBACK CGXFontFaceTable::PlainEnumProc(const LOGFONT* plf, const TEXTMETRIC*, DWORD dwType,
                                             LPARAM lParam)
{
    CGXFontFaceTable* pThis = reinterpret_cast<CGXFontFaceTable*>(lParam);
    if (pThis->m_enumerated.size() + 1 > kMaxEntries)
        return 0;
    GXFaceEntry e;
    InitEntry(e, plf->lfFaceName, plf->lfPitchAndFamily, plf->lfCharSet,
              ((dwType & 7) << 10) | kEnumerated | kPlainName);
    pThis->m_enumerated.push_back(e);
    return 1;
}

// Called for each face and character set. A face with the scripts Western and Greek gives "Arial",
// "Arial (Western)" and "Arial (Greek)"; the plain entry takes the character set of the call that
// made it.
int CALLBACK CGXFontFaceTable::EnumProc(const LOGFONT* plf, const TEXTMETRIC*, DWORD dwType, LPARAM lParam)
{
    CGXFontFaceTable* pThis = reinterpret_cast<CGXFontFaceTable*>(lParam);
    const ENUMLOGFONTEXA* pelf = reinterpret_cast<const ENUMLOGFONTEXA*>(plf);
    // One call can append two entries, so room for both is checked first. Returning 0 ends the
    // enumeration.
    if (pThis->m_enumerated.size() + 2 > kMaxEntries)
        return 0;
    DWORD dwType3 = (dwType & 7) << 10;
    GXFaceEntry e;
    if (pThis->m_strLastFace != plf->lfFaceName)
    {
        InitEntry(e, plf->lfFaceName, plf->lfPitchAndFamily, plf->lfCharSet,
                  dwType3 | kEnumerated | kPlainName);
        pThis->m_enumerated.push_back(e);
        pThis->m_strLastFace = plf->lfFaceName;
    }
    char szName[sizeof(e.szName)];
    _snprintf(szName, sizeof(szName) - 1, "%s (%s)", plf->lfFaceName, (const char*)pelf->elfScript);
    // _snprintf writes no terminator when it fills the buffer. Full-length parts still fit: 31 + 2
    // + 31 + 1 = 65 characters.
    szName[sizeof(szName) - 1] = 0;
    InitEntry(e, szName, plf->lfPitchAndFamily, plf->lfCharSet, dwType3 | kEnumerated);
    e.nBaseNameLength = (BYTE)strlen(plf->lfFaceName);
    pThis->m_enumerated.push_back(e);
    lstrcpynA(pThis->m_aszScripts[plf->lfCharSet], (const char*)pelf->elfScript, 32);
    return 1;
}

// Enumerated faces are searched first, so they win over added ones.
GXFaceEntry* CGXFontFaceTable::Find(LPCTSTR pszName)
{
    GXFaceEntry key;
    InitEntry(key, pszName, 0, 0, 0);
    auto it = std::lower_bound(m_enumerated.begin(), m_enumerated.end(), key, NameLess);
    if (it != m_enumerated.end() && !NameLess(key, *it))
        return &*it;
    auto it2 = std::lower_bound(m_added.begin(), m_added.end(), &key,
                                [](const GXFaceEntry* a, const GXFaceEntry* b) { return NameLess(*a, *b); });
    if (it2 != m_added.end() && !NameLess(key, **it2))
        return *it2;
    return NULL;
}

// Finds or creates the entry, then gives it an index on first request, so enumerated faces nobody
// uses take none of the 1023 indexes. Pitch and character set matter only for a new name; a known
// one keeps its own.
UINT CGXFontFaceTable::FindOrAdd(LPCTSTR pszName, BYTE nPitchAndFamily, BYTE nCharSet)
{
    if (pszName == NULL || *pszName == 0)
        return GX_FACE_NONE;
    GXFaceEntry* p = Find(pszName);
    if (p == NULL)
    {
        // Checked before allocating, so a full table gains no entry that could never get an index.
        if (m_nAssigned >= GX_FACE_NONE)
            return GX_FACE_NONE;
        p = new GXFaceEntry;
        InitEntry(*p, pszName, nPitchAndFamily, nCharSet, 0);
        // A script variant the display lacks ("Courier New (Greek)") keeps its face part apart,
        // as the enumerated variants do: the font is drawn in that face and stored under its
        // name, instead of gaining the script again at every save and load.
        LPCTSTR pszScript = GetScriptName(nCharSet);
        // "Courier New (Greek)" has 19 characters and its script 5: " (" is looked for at 11,
        // "Greek" at 13, and the face part is 11 long. Requiring nName > nScript + 3 keeps the
        // subtractions from wrapping and leaves at least one character of face name.
        size_t nName = strlen(p->szName), nScript = strlen(pszScript);
        if (nScript != 0 && nName > nScript + 3 && p->szName[nName - 1] == ')' &&
            strncmp(p->szName + nName - nScript - 3, " (", 2) == 0 &&
            strncmp(p->szName + nName - nScript - 1, pszScript, nScript) == 0)
            p->nBaseNameLength = (BYTE)(nName - nScript - 3);
        auto it =
            std::upper_bound(m_added.begin(), m_added.end(), p,
                             [](const GXFaceEntry* a, const GXFaceEntry* b) { return NameLess(*a, *b); });
        // Only pointers move here, so those already in m_apIndex stay valid.
        m_added.insert(it, p);
    }
    UINT nIndex = p->dwIndexAndFlags & 0x3FF;
    if (nIndex == GX_FACE_NONE)
    {
        if (m_nAssigned >= GX_FACE_NONE)
            return GX_FACE_NONE;
        // Indexes follow the order of first use and are not given back, so the same face may have
        // another index in another process.
        nIndex = m_nAssigned++;
        p->dwIndexAndFlags = (p->dwIndexAndFlags & ~0x3FFu) | nIndex;
        m_apIndex[nIndex] = p;
    }
    return nIndex;
}

const GXFaceEntry* CGXFontFaceTable::GetEntry(UINT nIndex) const
{
    // 1023 gives NULL even when the table is full, as m_nAssigned stops at 1023.
    return nIndex < m_nAssigned ? m_apIndex[nIndex] : NULL;
}

BYTE CGXFontFaceTable::GetCharSet(UINT nIndex) const
{
    const GXFaceEntry* p = GetEntry(nIndex);
    return p != NULL ? p->nCharSet : 0;
}

CGXFontFaceTable* AFXAPI GXGetFontFaceTable()
{
    // Never deleted: fonts in static objects still release their records at process exit.
    static CGXFontFaceTable* s_pTable = new CGXFontFaceTable;
    return s_pTable;
}
