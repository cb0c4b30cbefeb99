// Font descriptions: setters, merging, and the shared LOGFONT records.
#include "grid/core/Font.h"
#include "grid/core/AppData.h"
#include "grid/core/FontFaceTable.h"
#include <math.h>

// Packs a font description into two 32-bit words and turns it into a LOGFONT on demand. Fonts with
// equal descriptions share one counted record in the face table's map, and the words themselves
// are the key to it. A font that holds a record therefore has to give it up before its words
// change, which is why the changing methods release first and GetLogFont later takes a record for
// the new words. Merging and inclusion tests walk one attribute table, so both agree on what
// counts as set.
IMPLEMENT_SERIAL(CGXFont, CObject, 1)

namespace
{
// One attribute of the description, in merge order. A flag attribute is included by its own
// bit; a field attribute is included unless the field holds its "none" value.
struct FontAttr
{
    int nWord; // 1 or 2
    DWORD dwMask;
    DWORD dwNone;
    // Zero marks a field attribute, which is then judged by dwNone. A size field of 0 thus means
    // no size, and a weight field of 15 no weight.
    DWORD dwInclBit;
};
const FontAttr kFontAttrs[] = {
    {1, 0xF0u, 0xF0u, 0},                                                        // weight
    {1, CGXFont::bitInclItalic | CGXFont::bitItalic, 0, CGXFont::bitInclItalic}, // italic
    {1, CGXFont::bitInclUnderline | CGXFont::bitUnderline, 0, CGXFont::bitInclUnderline},
    {1, CGXFont::bitInclStrikeOut | CGXFont::bitStrikeOut, 0, CGXFont::bitInclStrikeOut},
    {1, 0x3FFu << 8, 0, 0},             // size
    {1, 0x1FFu << 21, 0x1FFu << 21, 0}, // orientation
    {2, 0x3FFu, 0x3FFu, 0},             // face
};

BOOL AttrIncluded(const FontAttr& a, DWORD w)
{
    return a.dwInclBit != 0 ? (w & a.dwInclBit) != 0 : (w & a.dwMask) != a.dwNone;
}

GXByte8Key MakeKey(DWORD dw1, DWORD dw2)
{
    // The description as a 64-bit value (word 2 : word 1) without the bookkeeping bit.
    return GXByte8Key{(dw1 >> 1) | (dw2 << 31), dw2 >> 1};
}
} // namespace

CGXFont::CGXFont() : m_dw1(emptyWord1), m_dw2(emptyWord2)
{
}

CGXFont::CGXFont(const CGXFont& src) : CObject(), m_dw1(src.m_dw1), m_dw2(src.m_dw2)
{
    if (m_dw1 & bitHoldsRecord)
    {
        // The copy needs a count of its own, since its destructor will give one back. When the
        // record is not found the bit is cleared, so that no count is returned that was never
        // taken.
        GXFontData* p = GXGetFontFaceTable()->m_mapFontData.Lookup(MakeKey(m_dw1, m_dw2));
        if (p != NULL)
            ::InterlockedIncrement(&p->nRefCount);
        else
            m_dw1 &= ~bitHoldsRecord;
    }
}

CGXFont::~CGXFont()
{
    ReleaseLogFont();
}

CGXFont& CGXFont::operator=(const CGXFont& src)
{
    // Covers self-assignment too, where releasing first could drop the very record in use. Only
    // the descriptions matter here: the target does not take up a record just because the source
    // holds one.
    if (IsEqualDescription(src))
        return *this;
    ReleaseLogFont();
    m_dw1 = src.m_dw1 & ~bitHoldsRecord;
    m_dw2 = src.m_dw2;
    if (src.m_dw1 & bitHoldsRecord)
        GetLogFont();
    return *this;
}

BOOL CGXFont::IsEqualDescription(const CGXFont& other) const
{
    return (m_dw1 & ~bitHoldsRecord) == (other.m_dw1 & ~bitHoldsRecord) && m_dw2 == other.m_dw2;
}

void CGXFont::ReleaseLogFont() const
{
    if (!(m_dw1 & bitHoldsRecord))
        return;
    CGXMapFontData& map = GXGetFontFaceTable()->m_mapFontData;
    // The key must come from the words the record was taken under. The last holder removes the
    // entry from the map.
    GXByte8Key key = MakeKey(m_dw1, m_dw2);
    GXFontData* p = map.Lookup(key);
    if (p != NULL && ::InterlockedDecrement(&p->nRefCount) <= 0)
        map.RemoveKey(key);
    m_dw1 &= ~bitHoldsRecord;
}

void CGXFont::SetField(DWORD nShift, DWORD nMask, DWORD nValue)
{
    // Has to precede the change: afterwards the key would lead to another record and the old one
    // would keep its count for good.
    ReleaseLogFont();
    m_dw1 = (m_dw1 & ~(nMask << nShift)) | ((nValue & nMask) << nShift);
}

void CGXFont::SetBit(DWORD bit, BOOL b)
{
    ReleaseLogFont();
    if (b)
        m_dw1 |= bit;
    else
        m_dw1 &= ~bit;
}

CGXFont& CGXFont::Clear()
{
    ReleaseLogFont();
    m_dw1 = emptyWord1;
    m_dw2 = emptyWord2;
    return *this;
}

CGXFont& CGXFont::SetSize(double points)
{
    // Sizes are kept in quarter points, rounded to the nearest: 8.3 gives 33, which is 8.25
    // points. The 10-bit field ends at 1023, or 255.75 points, and larger sizes are held there
    // instead of wrapping.
    double q = floor(fabs(points) * 4 + 0.5);
    SetField(8, 1023, q > 1023 ? 1023 : (DWORD)q);
    return *this;
}

CGXFont& CGXFont::SetIncludeSize(BOOL b)
{
    // TRUE changes nothing, as a field without a value has none to bring back; the same holds for
    // weight, orientation and face.
    if (!b)
        SetField(8, 1023, 0);
    return *this;
}

CGXFont& CGXFont::SetWeight(LONG nWeight)
{
    // Stored in hundreds, so 700 becomes 7 and 650 becomes 6.
    SetField(4, 15, (DWORD)(nWeight / 100) & 15);
    return *this;
}

CGXFont& CGXFont::SetIncludeWeight(BOOL b)
{
    if (!b)
        SetField(4, 15, 15);
    return *this;
}

CGXFont& CGXFont::SetItalic(BOOL b)
{
    SetBit(bitItalic, b);
    SetBit(bitInclItalic, TRUE);
    return *this;
}

CGXFont& CGXFont::SetUnderline(BOOL b)
{
    SetBit(bitUnderline, b);
    SetBit(bitInclUnderline, TRUE);
    return *this;
}

CGXFont& CGXFont::SetStrikeOut(BOOL b)
{
    SetBit(bitStrikeOut, b);
    SetBit(bitInclStrikeOut, TRUE);
    return *this;
}

CGXFont& CGXFont::SetIncludeItalic(BOOL b)
{
    // The value bit stays as it is, so including the attribute again brings back its former value.
    SetBit(bitInclItalic, b);
    return *this;
}

CGXFont& CGXFont::SetIncludeUnderline(BOOL b)
{
    SetBit(bitInclUnderline, b);
    return *this;
}

CGXFont& CGXFont::SetIncludeStrikeOut(BOOL b)
{
    SetBit(bitInclStrikeOut, b);
    return *this;
}

CGXFont& CGXFont::SetOrientation(LONG nTenths)
{
    // Reduced to one turn first: 3600 tenths and more would overflow the 9-bit field and
    // 5110..5119 would even read as "not included".
    LONG t = nTenths % 3600;
    if (t < 0)
        t += 3600;
    // Whole degrees are stored: -900 tenths turn into 2700 and are kept as 270.
    SetField(21, 0x1FF, (DWORD)(t / 10));
    return *this;
}

CGXFont& CGXFont::SetIncludeOrientation(BOOL b)
{
    if (!b)
        SetField(21, 0x1FF, 0x1FF);
    return *this;
}

CGXFont& CGXFont::SetFaceIndex(UINT nIndex)
{
    ReleaseLogFont();
    m_dw2 = (m_dw2 & ~1023u) | (nIndex & 1023);
    return *this;
}

CGXFont& CGXFont::SetIncludeFaceName(BOOL b)
{
    if (!b)
        SetFaceIndex(GX_FACE_NONE);
    return *this;
}

UINT CGXFont::GetFaceIndex(LPCTSTR pszName)
{
    return GXGetFontFaceTable()->FindOrAdd(pszName, 0, 0);
}

CString CGXFont::GetFaceName() const
{
    const GXFaceEntry* p = GXGetFontFaceTable()->GetEntry(FieldFace());
    if (p == NULL)
        return CString();
    // A table name may carry a script suffix, as SetLogFont builds it; the base length cuts it
    // off.
    if (p->nBaseNameLength != 0)
        return CString(p->szName, p->nBaseNameLength);
    return CString(p->szName);
}

CGXFont& CGXFont::SetLogFont(const LOGFONT& lf)
{
    CGXFontFaceTable* pTable = GXGetFontFaceTable();
    Clear();
    CString strKey;
    if (lf.lfFaceName[0] != 0)
    {
        // Character sets other than ANSI (0) and default (1) get the script name added, so the
        // same face has a separate table entry for each script.
        if (lf.lfCharSet != 0 && lf.lfCharSet != 1)
            strKey.Format("%s (%s)", lf.lfFaceName, pTable->GetScriptName(lf.lfCharSet));
        else
            strKey = lf.lfFaceName;
    }
    SetFaceIndex(pTable->FindOrAdd(strKey, 0, 0));
    if (lf.lfHeight != 0)
    {
        // 288 is 72 points times 4 quarters, so pixels become quarter points: height 11 at 96 dpi
        // gives 33. The sign of the height is dropped.
        int q = ::MulDiv(abs(lf.lfHeight), 288, pTable->GetVertResolution());
        SetField(8, 1023, (DWORD)(q > 1023 ? 1023 : q));
    }
    SetWeight(lf.lfWeight);
    SetOrientation(lf.lfOrientation);
    SetItalic(lf.lfItalic);
    SetUnderline(lf.lfUnderline);
    SetStrikeOut(lf.lfStrikeOut);
    return *this;
}

CGXFont& CGXFont::SetDefault()
{
    LOGFONT lf = {};
    lstrcpyA(lf.lfFaceName, "Arial");
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    if (::GetSystemMetrics(SM_DBCSENABLED))
    {
        // On double-byte systems the face and character set come from the system's GUI font.
        // Height, weight, italic and underline are overwritten below, whichever font was found.
        HGDIOBJ hFont = ::GetStockObject(DEFAULT_GUI_FONT);
        if (hFont == NULL)
            hFont = ::GetStockObject(SYSTEM_FONT);
        if (hFont != NULL)
            ::GetObjectA(hFont, sizeof(lf), &lf);
    }
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = FALSE;
    lf.lfUnderline = FALSE;
    return SetLogFont(lf);
}

const LOGFONT& CGXFont::GetLogFont() const
{
    CGXFontFaceTable* pTable = GXGetFontFaceTable();
    GXByte8Key key = MakeKey(m_dw1, m_dw2);
    GXFontData* p = pTable->m_mapFontData.Lookup(key);
    // Without a hold, or if the record has gone, one is looked up or created and counted once; the
    // bit keeps later calls from counting again. The returned reference points into the shared
    // record, so copy it if it must outlast a change to this font.
    if (!(m_dw1 & bitHoldsRecord) || p == NULL)
    {
        p = &pTable->m_mapFontData[key];
        ::InterlockedIncrement(&p->nRefCount);
        m_dw1 |= bitHoldsRecord;
    }
    // Bit 0 marks a record that is already filled in, so further fonts with the same description
    // skip the work.
    if (!(p->dwFlags & 1))
    {
        LOGFONT& lf = p->lf;
        memset(&lf, 0, sizeof(lf));
        if (GetIncludeItalic())
            lf.lfItalic = (BYTE)GetItalic();
        if (GetIncludeUnderline())
            lf.lfUnderline = (BYTE)GetUnderline();
        if (GetIncludeStrikeOut())
            lf.lfStrikeOut = (BYTE)GetStrikeOut();
        if (GetIncludeSize())
            lf.lfHeight = -(int)(FieldSize() * (DWORD)pTable->GetVertResolution() /
                                 288); // truncated: 8 pt at 96 dpi is -10
        if (GetIncludeWeight())
            lf.lfWeight = GetWeight();
        if (GetIncludeOrientation())
            lf.lfEscapement = lf.lfOrientation = GetOrientation();
        const GXFaceEntry* pEntry = pTable->GetEntry(FieldFace());
        if (pEntry != NULL)
        {
            // Cut to 31 characters at most; the zero fill above supplies the terminator.
            size_t n = pEntry->nBaseNameLength != 0 ? pEntry->nBaseNameLength : strlen(pEntry->szName);
            if (n >= LF_FACESIZE)
                n = LF_FACESIZE - 1;
            memcpy(lf.lfFaceName, pEntry->szName, n);
            lf.lfCharSet = pEntry->nCharSet;
            lf.lfPitchAndFamily = pEntry->nPitchAndFamily;
            if (GetIncludeOrientation() && GetOrientation() > 0)
                lf.lfPitchAndFamily += 4;
        }
        p->dwFlags |= 1;
    }
    return p->lf;
}

void CGXFont::GetZoomedLogFont(LOGFONT& lf, int nZoomPercent) const
{
    lf = GetLogFont();
    // Integer division cuts toward zero: -11 at 150 percent gives -16.
    lf.lfHeight = lf.lfHeight * nZoomPercent / 100;
}

BOOL CGXFont::IncludesFont(const CGXFont& other) const
{
    // Attributes that the other font leaves open are skipped, so an empty description is included
    // in every font.
    for (const FontAttr& a : kFontAttrs)
    {
        DWORD wThis = a.nWord == 1 ? m_dw1 : m_dw2;
        DWORD wOther = a.nWord == 1 ? other.m_dw1 : other.m_dw2;
        if (!AttrIncluded(a, wOther))
            continue;
        if (!AttrIncluded(a, wThis) || (wThis & a.dwMask) != (wOther & a.dwMask))
            return FALSE;
    }
    return TRUE;
}

CGXFont& CGXFont::MergeFont(const CGXFont& source, GXModifyType mt)
{
    if (mt == gxCopy)
        return *this = source;
    // The merge runs on copies, indexed by nWord with slot 0 unused, because the real words are
    // still the key of a held record. With size 10 here and size 12 in the source, gxOverride
    // takes 12, gxExclude leaves no size, and the remaining mode keeps 10 but would fill in a
    // missing size.
    DWORD w[3] = {0, m_dw1 & ~bitHoldsRecord, m_dw2};
    const DWORD s[3] = {0, source.m_dw1, source.m_dw2};
    for (const FontAttr& a : kFontAttrs)
    {
        DWORD& wThis = w[a.nWord];
        if (!AttrIncluded(a, s[a.nWord]))
            continue;
        if (mt == gxExclude)
        {
            if (a.dwInclBit != 0)
                wThis &= ~a.dwInclBit;
            else
                wThis = (wThis & ~a.dwMask) | a.dwNone;
        }
        else if (mt == gxOverride || !AttrIncluded(a, wThis))
            wThis = (wThis & ~a.dwMask) | (s[a.nWord] & a.dwMask);
    }
    if (w[1] != (m_dw1 & ~bitHoldsRecord) || w[2] != m_dw2)
    {
        // Reached only on a real change, so a merge without effect keeps the record.
        ReleaseLogFont();
        m_dw1 = w[1];
        m_dw2 = w[2];
    }
    return *this;
}

void CGXFont::Serialize(CArchive& ar)
{
    // With no serializer installed, nothing is read or written and the font stays as it is.
    if (CGXAbstractStyleSerializeImp* pImp = GXGetAppData()->m_pStyleSerializeImp)
        pImp->SerializeFont(*this, ar);
}

void CGXFont::WriteProfile(LPCTSTR pszSection, LPCTSTR pszEntry) const
{
    if (CGXAbstractGridProfileImp* pImp = GXGetAppData()->m_pProfileImp)
        pImp->WriteFont(*this, pszSection, pszEntry);
}

BOOL CGXFont::ReadProfile(LPCTSTR pszSection, LPCTSTR pszEntry)
{
    CGXAbstractGridProfileImp* pImp = GXGetAppData()->m_pProfileImp;
    return pImp != NULL ? pImp->ReadFont(*this, pszSection, pszEntry) : FALSE;
}

BOOL AFXAPI GXIsSameLogFont(const LOGFONT& a, const LOGFONT& b)
{
    // The fields before the name are compared as raw bytes. The name is compared only up to its
    // terminator, as the bytes behind it may differ between equal fonts; case counts.
    return memcmp(&a, &b, offsetof(LOGFONT, lfFaceName)) == 0 &&
           strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}
