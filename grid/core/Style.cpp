// Cell styles: setters, assignment, merging and base styles.
#include "grid/core/Style.h"
#include "grid/core/AppData.h"
#include "grid/core/StylesMap.h"
#include "GridIds.h"
#include <bitset>
#include <clocale>
#include <cmath>
#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Keeps a cell's attributes in packed words, texts and a few owned objects, with an include word
// telling which of them count. The setters store a value and turn on its bit, while merging,
// assignment and comparison walk those bits, so a stored value without its bit is ignored there.
// MergeStyle is the centre: base styles are folded in through it, and it hands fonts and user
// attributes on to their own merge routines. Plain-word attributes are driven by one table, the
// rest by code of their own. Number texts are made here too, and saving, profiles and subset
// comparison go to implementations registered in the application data.
IMPLEMENT_SERIAL(CGXStyle, CObject, 1)
IMPLEMENT_FIXED_ALLOC(CGXStyle, 256)
static_assert(sizeof(CGXStyle) == 96, "a style per cell: its words leave no padding");

namespace
{
// Flag-word fields.
const DWORD kFlag3dFrame = 0x3;
// Bits 2 to 10 of the flag word, between the frame and merge fields, are single flags written
// through SetFlag by bit number. With the fields here, bits 0 to 22 are taken.
const DWORD kFlagHorzAlign = 0x3u << 14;
const DWORD kFlagVertAlign = 0x3u << 16;
const DWORD kFlagColorKind = 0x3u << 18;
const DWORD kFlagValueType = 0x7u << 20;
const DWORD kFlagMerge = 0x7u << 11;
} // namespace

// The swap moves bit 21 up and bit 22 down, so a word holding only bit 21 (0x200000) comes out as
// 0x400000. Applying it twice gives the word back, which is why SetMask uses the same expression.
DWORD CGXStyleIncludeBits::GetMask() const
{
    const DWORD b21 = 1u << 21, b22 = 1u << 22;
    return (m_dw & ~(b21 | b22)) | ((m_dw & b21) << 1) | ((m_dw & b22) >> 1);
}

void CGXStyleIncludeBits::SetMask(DWORD dwMask)
{
    const DWORD b21 = 1u << 21, b22 = 1u << 22;
    // Bits from ibCount (26) upward are dropped, leaving 0x03FFFFFF at most. IsEmpty and IsEqual
    // look at the whole word, so a stray high bit would make an empty style count as filled.
    m_dw = ((dwMask & ~(b21 | b22)) | ((dwMask & b21) << 1) | ((dwMask & b22) >> 1)) &
           ((1u << CGXStyle::ibCount) - 1);
}

// Attributes held in plain words: include bit and the word parts that carry it (a second
// part for the text colour, whose kind lives in the flags).
struct CGXStyle::AttrField
{
    int nBit;
    DWORD CGXStyle::*pField;
    DWORD dwMask;
    DWORD CGXStyle::*pField2;
    DWORD dwMask2;
};

// MergeStyle and IsEqualBesidesValue both run over this table, so a new attribute kept in plain
// words needs a row here to be merged and compared. Interior, borders, font, value, choice list
// and user attributes have no row, as each needs handling of its own. The masks must agree with
// the shifts in the setters and getters.
const CGXStyle::AttrField CGXStyle::s_attrFields[] = {
    {ibHorzAlign, &CGXStyle::m_dwFlags, kFlagHorzAlign, nullptr, 0},
    {ibVertAlign, &CGXStyle::m_dwFlags, kFlagVertAlign, nullptr, 0},
    {ibReadOnly, &CGXStyle::m_dwFlags, 1u << 2, nullptr, 0},
    {ibFloatCell, &CGXStyle::m_dwFlags, 1u << 10, nullptr, 0},
    {ibFloodCell, &CGXStyle::m_dwFlags, 1u << 9, nullptr, 0},
    {ibMergeCell, &CGXStyle::m_dwFlags, kFlagMerge, nullptr, 0},
    {ib3dFrame, &CGXStyle::m_dwFlags, kFlag3dFrame, nullptr, 0},
    {ibMaxLength, &CGXStyle::m_dwControlAndMaxLength, 0xFFFF0000, nullptr, 0},
    {ibVertScroll, &CGXStyle::m_dwFlags, 1u << 3, nullptr, 0},
    {ibTextColor, &CGXStyle::m_dwColorAndBase, 0xFFFFFF, &CGXStyle::m_dwFlags, kFlagColorKind},
    {ibWrapText, &CGXStyle::m_dwFlags, 1u << 4, nullptr, 0},
    {ibAutoSize, &CGXStyle::m_dwFlags, 1u << 8, nullptr, 0},
    {ibAllowEnter, &CGXStyle::m_dwFlags, 1u << 5, nullptr, 0},
    {ibEnabled, &CGXStyle::m_dwFlags, 1u << 6, nullptr, 0},
    {ibTriState, &CGXStyle::m_dwFlags, 1u << 7, nullptr, 0},
    {ibControl, &CGXStyle::m_dwControlAndMaxLength, 0xFFFF, nullptr, 0},
    {ibFormat, &CGXStyle::m_dwFormat, 0x1F, nullptr, 0},
    {ibPlaces, &CGXStyle::m_dwFormat, 0xFu << 5, nullptr, 0},
    {ibBaseStyle, &CGXStyle::m_dwColorAndBase, 0xFFu << 24, nullptr, 0},
    {ibItemData, &CGXStyle::m_dwItemData, 0xFFFFFFFF, nullptr, 0},
};

CGXStyle::CGXStyle() : m_pPens(NULL), m_pFont(NULL), m_pUserAttributes(NULL)
{
    Init();
}

// The pointers are overwritten, not released, so this is for a style that owns no pens, font or
// attributes yet. Free is the call for a style in use.
void CGXStyle::Init()
{
    m_include.m_dw = 0;
    m_dwControlAndMaxLength = 0;
    m_interior.m_dw0 = m_interior.m_dw1 = 0;
    m_interior.SetColor(RGB(255, 255, 255));
    m_dwFlags = 0;
    m_dwColorAndBase = 0;
    m_dwFormat = 0;
    m_pPens = NULL;
    m_pFont = NULL;
    m_pUserAttributes = NULL;
    m_dwItemData = 0;
    m_strValue.Empty();
    m_strChoiceList.Empty();
}

// Everything is copied, words and texts without an include bit too, unlike in Assign. The owned
// pointers start as NULL and are then given copies of their own.
CGXStyle::CGXStyle(const CGXStyle& src)
    : CObject(), m_include(src.m_include), m_dwControlAndMaxLength(src.m_dwControlAndMaxLength),
      m_interior(src.m_interior), m_dwFlags(src.m_dwFlags), m_dwColorAndBase(src.m_dwColorAndBase),
      m_dwFormat(src.m_dwFormat), m_dwItemData(src.m_dwItemData), m_pPens(NULL), m_pFont(NULL),
      m_strValue(src.m_strValue), m_strChoiceList(src.m_strChoiceList), m_pUserAttributes(NULL)
{
    if (src.m_pPens != NULL)
    {
        m_pPens = new CGXCellPen[4];
        for (int i = 0; i < 4; i++)
            m_pPens[i] = src.m_pPens[i];
    }
    // The font pointer can't be taken over, because it points into the source's own space.
    // MakeFont first deletes what m_pFont points to, so that member has to be NULL by now.
    if (src.m_pFont != NULL)
        MakeFont(src.m_pFont);
    if (src.m_pUserAttributes != NULL)
    {
        m_pUserAttributes = new CGXUserAttributeMap;
        *m_pUserAttributes = *src.m_pUserAttributes;
    }
}

CGXStyle::~CGXStyle()
{
    Free();
}

CGXStyle* CGXStyle::Clone() const
{
    return new CGXStyle(*this);
}

// Returns the style to empty, ready for use again. Colours, flags and the other packed words keep
// their old contents, which no longer count once the include word is 0.
CGXStyle& CGXStyle::Free()
{
    delete[] m_pPens;
    m_pPens = NULL;
    DeleteFont();
    DeleteUserAttributes();
    m_strValue.Empty();
    m_strChoiceList.Empty();
    m_dwItemData = 0;
    m_include.m_dw = 0;
    return *this;
}

void CGXStyle::DeleteUserAttributes()
{
    delete m_pUserAttributes;
    m_pUserAttributes = NULL;
}

// For an attribute in a plain word only the bit changes: the stored value stays and counts again
// when the bit is turned back on. Borders, font, value and user attributes also own data, which
// has to follow the bit.
CGXStyle& CGXStyle::SetInclude(int nBit, BOOL b)
{
    switch (nBit)
    {
    case ibBorders:
        return SetIncludeBorder(sideAll, b);
    // Including a font that isn't there makes a default one, so that the bit has a font behind it.
    case ibFont:
        if (!b)
            DeleteFont();
        else if (m_pFont == NULL)
            MakeFont(NULL);
        break;
    case ibValue:
        return SetValuePresent(b);
    case ibUserAttributes:
        if (!b)
            DeleteUserAttributes();
        break;
    default:
        break;
    }
    m_include.Set(nBit, b);
    return *this;
}

CGXStyle& CGXStyle::Assign(const CGXStyle& src)
{
    // Without this test a self-assignment would delete its own user attributes below before
    // copying them.
    if (&src == this)
        return *this;
    // An empty source has nothing worth copying, so releasing what this style holds is enough.
    if (src.IsEmpty())
        return Free();
    m_include = src.m_include;
    m_dwControlAndMaxLength = src.m_dwControlAndMaxLength;
    m_interior = src.m_interior;
    m_dwFlags = src.m_dwFlags;
    m_dwColorAndBase = src.m_dwColorAndBase;
    m_dwFormat = src.m_dwFormat;
    m_dwItemData = src.m_dwItemData;
    // Texts that are not included are emptied, so this becomes a true copy (assigned straight:
    // a conditional expression would copy the text once more, for each cell of each paint).
    if (src.GetInclude(ibValue))
        m_strValue = src.m_strValue;
    else
        m_strValue.Empty();
    if (src.GetInclude(ibChoiceList))
        m_strChoiceList = src.m_strChoiceList;
    else
        m_strChoiceList.Empty();

    DeleteUserAttributes();
    if (src.m_pUserAttributes != NULL && !src.m_pUserAttributes->IsEmpty())
    {
        m_pUserAttributes = new CGXUserAttributeMap;
        *m_pUserAttributes = *src.m_pUserAttributes;
    }
    SetBorderArray(src.GetInclude(ibBorders) ? src.m_pPens : NULL);
    // SetBorderArray has just derived this bit from the pens. The source's bit can be on with no
    // pen included, for instance after SetBorder with a pen that isn't, so it is restored to keep
    // the copy's include word equal to the source's.
    m_include.Set(ibBorders, src.GetInclude(ibBorders));
    // A font already made is assigned over instead of being destroyed and built again.
    if (src.GetInclude(ibFont) && src.m_pFont != NULL)
    {
        if (m_pFont == NULL)
            MakeFont(src.m_pFont);
        else
            *m_pFont = *src.m_pFont;
    }
    else
        DeleteFont();
    return *this;
}

// gxCopy replaces everything, gxOverride lets the source win wherever it includes an attribute,
// gxApplyNew fills only what is still open here, and gxExclude takes away what the source
// includes. With red text here and blue in the source, override gives blue and apply-new keeps
// red.
CGXStyle& CGXStyle::MergeStyle(const CGXStyle& source, GXModifyType mt)
{
    // Taking a style away from itself leaves nothing; the other modes would change nothing.
    if (&source == this)
        return mt == gxExclude ? Free() : *this;
    if (mt == gxCopy)
        return Assign(source);

    // Only the source's include bits decide what goes for the plain attributes and the value;
    // whether the two values are equal doesn't matter.
    if (mt == gxExclude)
    {
        if (source.IsEmpty())
            return *this;
        for (int nBit = 0; nBit < ibCount; nBit++)
        {
            if (!source.GetInclude(nBit))
                continue;
            switch (nBit)
            {
            case ibBorders:
                if (GetInclude(ibBorders) && m_pPens != NULL)
                {
                    for (int side = 0; side < 4; side++)
                        if (source.HasBorder(side))
                            m_pPens[side].SetInclude(FALSE);
                    // The style still has borders as long as one side is left, so the bit is
                    // worked out again from the pens.
                    m_include.Set(ibBorders, AnyBorderSet());
                }
                else
                    m_include.Set(ibBorders, FALSE);
                break;
            case ibFont:
                if (GetInclude(ibFont) && m_pFont != NULL && source.m_pFont != NULL)
                    m_pFont->MergeFont(*source.m_pFont, gxExclude);
                break;
            case ibValue:
                m_strValue.Empty();
                m_include.Set(ibValue, FALSE);
                break;
            case ibUserAttributes:
                if (m_pUserAttributes != NULL && source.m_pUserAttributes != NULL &&
                    !source.m_pUserAttributes->IsEmpty())
                    m_pUserAttributes->MergeMap(*source.m_pUserAttributes, gxExclude);
                break;
            default:
                m_include.Set(nBit, FALSE);
                break;
            }
        }
        return *this;
    }

    // Override and apply-new.
    if (IsEmpty())
        return Assign(source);
    if (source.IsEmpty())
        return *this;
    // Reads the include word at the time of the call, so each attribute has to be tested before
    // its own bit is set.
    auto eligible = [&](int nBit) {
        return source.GetInclude(nBit) && (mt == gxOverride || !GetInclude(nBit));
    };

    for (const AttrField& a : s_attrFields)
    {
        if (!eligible(a.nBit))
            continue;
        // Only the masked part is replaced, since several attributes share a word. Merging just
        // the control from 0x00300009 into 0x00140005 gives 0x00140009: the control becomes 9 and
        // the maximum length stays 20.
        this->*a.pField = (this->*a.pField & ~a.dwMask) | (source.*a.pField & a.dwMask);
        if (a.pField2 != nullptr)
            this->*a.pField2 = (this->*a.pField2 & ~a.dwMask2) | (source.*a.pField2 & a.dwMask2);
        m_include.Set(a.nBit, TRUE);
    }
    if (eligible(ibInterior))
    {
        m_interior = source.m_interior;
        m_include.Set(ibInterior, TRUE);
    }
    // Borders are decided side by side, not by the one include bit: under apply-new a style with
    // only a left border still takes the source's top border.
    if (source.GetInclude(ibBorders) && source.m_pPens != NULL)
    {
        for (int side = 0; side < 4; side++)
        {
            if (!source.m_pPens[side].GetInclude() || (mt == gxApplyNew && HasBorder(side)))
                continue;
            // Pens are allocated only once a side is really taken, so a merge that takes none
            // costs no memory.
            EnsurePens();
            m_pPens[side] = source.m_pPens[side];
            m_include.Set(ibBorders, TRUE);
        }
    }
    // The mode is passed on instead of testing the font's include bit, so a style that already has
    // a font still goes through the font's own merge.
    if (source.GetInclude(ibFont) && source.m_pFont != NULL)
        MergeFont(*source.m_pFont, mt);
    if (eligible(ibValue))
    {
        m_strValue = source.m_strValue;
        // The value type has no include bit, so it has to travel with the text; otherwise a number
        // could arrive marked as text.
        StoreFlags(kFlagValueType, source.m_dwFlags);
        m_include.Set(ibValue, TRUE);
    }
    if (eligible(ibChoiceList))
    {
        m_strChoiceList = source.m_strChoiceList;
        m_include.Set(ibChoiceList, TRUE);
    }
    // As with the font, the map's own merge gets the mode, so having some attributes here doesn't
    // shut out the source's others.
    if (source.m_pUserAttributes != NULL && !source.m_pUserAttributes->IsEmpty())
    {
        if (m_pUserAttributes == NULL)
            m_pUserAttributes = new CGXUserAttributeMap;
        m_pUserAttributes->MergeMap(*source.m_pUserAttributes, mt);
        m_include.Set(ibUserAttributes, TRUE);
    }
    return *this;
}

// Follows base ids from style to style. A cell with base 5, whose style 5 has base 3, gets style 5
// merged first and then style 3; if style 3 names 5 again, the walk ends there. An id missing from
// the map also ends it, keeping what was merged so far.
CGXStyle& CGXStyle::ApplyBaseStyles(const CGXStylesMap* pStylesMap)
{
    if (pStylesMap == NULL)
        return *this;
    // Ids are 8 bits; a chain that comes back to an id already walked stops there.
    std::bitset<256> visited;
    const CGXStyle* pInHand = this;
    while (pInHand->GetInclude(ibBaseStyle))
    {
        WORD nID = pInHand->GetBaseStyle();
        if (visited.test(nID))
            break;
        visited.set(nID);
        const CGXStyle* pBase = NULL;
        if (!pStylesMap->LookupStyle(nID, pBase) || pBase == NULL)
            break;
        // Apply-new makes the nearer base win, because a later one finds the attribute already
        // included.
        MergeStyle(*pBase, gxApplyNew);
        // The next id comes from the base just merged. This style's own id stays the first one, as
        // apply-new doesn't replace it.
        pInHand = pBase;
    }
    return *this;
}

// Includes every attribute except borders, base style and user attributes, which Free has cleared
// and which stay open.
CGXStyle& CGXStyle::SetDefault()
{
    Free();
    SetHorizontalAlignment(DT_LEFT);
    SetVerticalAlignment(DT_TOP);
    SetReadOnly(FALSE);
    SetControl(GX_IDS_CTRL_EDIT);
    SetInterior(CGXCellBrush(BS_SOLID, GXSYSCOLOR(COLOR_WINDOW)));
    SetDraw3dFrame(0);
    SetVerticalScrollBar(FALSE);
    SetMaxLength(0);
    SetTextColor(GXSYSCOLOR(COLOR_WINDOWTEXT));
    SetWrapText(TRUE);
    SetAllowEnter(FALSE);
    SetEnabled(TRUE);
    SetTriState(FALSE);
    SetAutoSize(FALSE);
    CGXFont font;
    font.SetDefault();
    MergeFont(font, gxOverride);
    SetValue("");
    SetChoiceList("");
    SetItemData(0);
    SetFloatCell(TRUE);
    SetFloodCell(TRUE);
    SetMergeCell(0);
    SetFormat(0);
    SetPlaces(13);
    return *this;
}

// Without a registered implementation the answer is FALSE, even for equal styles.
BOOL CGXStyle::CompareSubset(const CGXStyle& other) const
{
    CGXAbstractStyleCompareSubsetImp* pImp = GXGetAppData()->m_pStyleCompareSubsetImp;
    return pImp != NULL ? pImp->CompareSubset(*this, other) : FALSE;
}

void CGXStyle::Serialize(CArchive& ar)
{
    SerializeStyle(ar, NULL);
}

// Does nothing when no implementation is registered: the archive is neither read nor written, and
// the style stays as it was.
void CGXStyle::SerializeStyle(CArchive& ar, const CGXStylesMap* pStylesMap)
{
    if (CGXAbstractStyleSerializeImp* pImp = GXGetAppData()->m_pStyleSerializeImp)
        pImp->SerializeStyle(*this, ar, pStylesMap);
}

void CGXStyle::WriteProfile(LPCTSTR pszSection, const CGXStylesMap* pStylesMap) const
{
    if (CGXAbstractGridProfileImp* pImp = GXGetAppData()->m_pProfileImp)
        pImp->WriteStyle(*this, pszSection, pStylesMap);
}

BOOL CGXStyle::ReadProfile(LPCTSTR pszSection, const CGXStylesMap* pStylesMap)
{
    CGXAbstractGridProfileImp* pImp = GXGetAppData()->m_pProfileImp;
    return pImp != NULL ? pImp->ReadStyle(*this, pszSection, pStylesMap) : FALSE;
}

// --- Attributes ---

CGXStyle& CGXStyle::SetFlag(int nBit, int nFlagBit, BOOL b)
{
    StoreFlags(1u << nFlagBit, b ? (1u << nFlagBit) : 0);
    m_include.Set(nBit, TRUE);
    return *this;
}

// Stored as a two-bit code: 0 left, 1 centre, 2 right, so DT_RIGHT becomes 0x8000 in the flag
// word. The argument is compared as a whole, and a value other than DT_CENTER or DT_RIGHT is
// stored as left.
CGXStyle& CGXStyle::SetHorizontalAlignment(DWORD dtFlags)
{
    DWORD code = dtFlags == DT_CENTER ? 1 : dtFlags == DT_RIGHT ? 2 : 0;
    StoreFlags(kFlagHorzAlign, code << 14);
    m_include.Set(ibHorzAlign, TRUE);
    return *this;
}

DWORD CGXStyle::GetHorizontalAlignment() const
{
    DWORD code = (m_dwFlags & kFlagHorzAlign) >> 14;
    return code == 1 ? DT_CENTER : code == 2 ? DT_RIGHT : DT_LEFT;
}

// The same scheme two bits higher: 0 top, 1 centre, 2 bottom, with other values stored as top.
CGXStyle& CGXStyle::SetVerticalAlignment(DWORD dtFlags)
{
    DWORD code = dtFlags == DT_VCENTER ? 1 : dtFlags == DT_BOTTOM ? 2 : 0;
    StoreFlags(kFlagVertAlign, code << 16);
    m_include.Set(ibVertAlign, TRUE);
    return *this;
}

DWORD CGXStyle::GetVerticalAlignment() const
{
    DWORD code = (m_dwFlags & kFlagVertAlign) >> 16;
    return code == 1 ? DT_VCENTER : code == 2 ? DT_BOTTOM : DT_TOP;
}

// The upper half of the word is the maximum length and has to survive, as the lower half does in
// SetMaxLength.
CGXStyle& CGXStyle::SetControl(WORD nID)
{
    m_dwControlAndMaxLength = (m_dwControlAndMaxLength & 0xFFFF0000u) | nID;
    m_include.Set(ibControl, TRUE);
    return *this;
}

CGXStyle& CGXStyle::SetInterior(const CGXCellBrush& brush)
{
    m_interior = brush;
    m_include.Set(ibInterior, TRUE);
    return *this;
}

// The colour is split because the top byte of its word belongs to the base-style id. The kind goes
// to flag bits 18 and 19, and both getters need the two parts together.
CGXStyle& CGXStyle::SetTextColor(COLORREF cr)
{
    GXColorParts p = GXSplitColorValue(cr);
    StoreFlags(kFlagColorKind, p.nKind << 18);
    m_dwColorAndBase = (m_dwColorAndBase & 0xFF000000) | p.dwColor;
    m_include.Set(ibTextColor, TRUE);
    return *this;
}

COLORREF CGXStyle::GetTextColor() const
{
    return GXResolveColor((m_dwFlags & kFlagColorKind) >> 18, m_dwColorAndBase & 0xFFFFFF);
}

COLORREF CGXStyle::GetTextColorValue() const
{
    return GXColorValue((m_dwFlags & kFlagColorKind) >> 18, m_dwColorAndBase & 0xFFFFFF);
}

// Only the low three bits are kept, so 9 is stored as 1.
CGXStyle& CGXStyle::SetMergeCell(UINT n)
{
    StoreFlags(kFlagMerge, (n & 7) << 11);
    m_include.Set(ibMergeCell, TRUE);
    return *this;
}

CGXStyle& CGXStyle::SetDraw3dFrame(UINT n)
{
    StoreFlags(kFlag3dFrame, n & 3);
    m_include.Set(ib3dFrame, TRUE);
    return *this;
}

CGXStyle& CGXStyle::SetMaxLength(WORD n)
{
    m_dwControlAndMaxLength = (m_dwControlAndMaxLength & 0xFFFFu) | ((DWORD)n << 16);
    m_include.Set(ibMaxLength, TRUE);
    return *this;
}

// Only the low 8 bits of the id fit, so 0x105 is stored as 5. That limit lets ApplyBaseStyles
// track visited ids in 256 bits.
CGXStyle& CGXStyle::SetBaseStyle(WORD nID)
{
    m_dwColorAndBase = (m_dwColorAndBase & 0xFFFFFF) | ((DWORD)(nID & 0xFF) << 24);
    m_include.Set(ibBaseStyle, TRUE);
    return *this;
}

CGXStyle& CGXStyle::SetFormat(UINT nCode)
{
    m_dwFormat = (m_dwFormat & ~0x1Fu) | (nCode & 31);
    m_include.Set(ibFormat, TRUE);
    return *this;
}

// Places sit above the five format bits and hold 0 to 15; 13 is stored as 0x1A0.
CGXStyle& CGXStyle::SetPlaces(UINT nPlaces)
{
    m_dwFormat = (m_dwFormat & ~(0xFu << 5)) | ((nPlaces & 15) << 5);
    m_include.Set(ibPlaces, TRUE);
    return *this;
}

CGXStyle& CGXStyle::SetItemData(DWORD dw)
{
    m_dwItemData = dw;
    m_include.Set(ibItemData, TRUE);
    return *this;
}

// --- Borders ---

void CGXStyle::EnsurePens()
{
    if (m_pPens == NULL)
        m_pPens = new CGXCellPen[4];
}

BOOL CGXStyle::AnyBorderSet() const
{
    if (m_pPens == NULL)
        return FALSE;
    for (int i = 0; i < 4; i++)
        if (m_pPens[i].GetInclude())
            return TRUE;
    return FALSE;
}

// A side outside sideAll (-1) to sideBottom (3) is ignored. The include bit goes on whatever the
// pen's own include state is, so HasBorder can still be FALSE for the side.
CGXStyle& CGXStyle::SetBorder(int nSide, const CGXCellPen& pen)
{
    if (nSide < sideAll || nSide > sideBottom)
        return *this;
    EnsurePens();
    for (int i = 0; i < 4; i++)
        if (nSide == sideAll || nSide == i)
            m_pPens[i] = pen;
    m_include.Set(ibBorders, TRUE);
    return *this;
}

// Turning a side off keeps its pen's other settings and allocates nothing. The style's bit stays
// on while another side is still included.
CGXStyle& CGXStyle::SetIncludeBorder(int nSide, BOOL b)
{
    if (nSide < sideAll || nSide > sideBottom)
        return *this;
    if (b)
        EnsurePens();
    if (m_pPens != NULL)
        for (int i = 0; i < 4; i++)
            if (nSide == sideAll || nSide == i)
                m_pPens[i].SetInclude(b);
    m_include.Set(ibBorders, AnyBorderSet());
    return *this;
}

// The four pens are copied, so the caller keeps its array. Passing the style's own array copies
// nothing and only brings the include bit up to date.
CGXStyle& CGXStyle::SetBorderArray(const CGXCellPen* pPens)
{
    if (pPens == NULL)
    {
        delete[] m_pPens;
        m_pPens = NULL;
    }
    else if (pPens != m_pPens)
    {
        EnsurePens();
        for (int i = 0; i < 4; i++)
            m_pPens[i] = pPens[i];
    }
    m_include.Set(ibBorders, AnyBorderSet());
    return *this;
}

BOOL CGXStyle::HasBorder(int nSide) const
{
    return GetInclude(ibBorders) && m_pPens != NULL && nSide >= 0 && nSide < 4 && m_pPens[nSide].GetInclude();
}

// Gives the stored pen even when the side isn't included, so HasBorder has to be asked first where
// that matters. The shared unset pen stands in when there are no pens or the side is out of range.
const CGXCellPen& CGXStyle::GetBorder(int nSide) const
{
    static const CGXCellPen s_penNotSet;
    if (m_pPens == NULL || nSide < 0 || nSide >= 4)
        return s_penNotSet;
    return m_pPens[nSide];
}

// --- Font ---

CGXStyle& CGXStyle::MergeFont(const CGXFont& font, GXModifyType mt)
{
    if (m_pFont == NULL)
    {
        if (mt == gxExclude)
            return *this;
        MakeFont(&font);
    }
    else if (m_pFont != &font)
        m_pFont->MergeFont(font, mt);
    m_include.Set(ibFont, TRUE);
    return *this;
}

// The old font is destroyed before the source is read, so pSource must not be this style's own
// font.
CGXFont* CGXStyle::MakeFont(const CGXFont* pSource)
{
    DeleteFont();
    m_pFont = pSource != NULL ? new (m_fontSpace) CGXFont(*pSource) : new (m_fontSpace) CGXFont;
    return m_pFont;
}

void CGXStyle::DeleteFont()
{
    // The font lives inside the style through placement new, so its destructor is called directly;
    // delete would hand memory to the heap that never came from it.
    if (m_pFont != NULL)
        m_pFont->~CGXFont();
    m_pFont = NULL;
}

void CGXStyle::GetFont(CGXFont& font) const
{
    if (m_pFont != NULL)
        font = *m_pFont;
    else
        font.Clear();
}

// --- Value ---

CGXStyle& CGXStyle::SetValue(LPCTSTR pszValue)
{
    m_strValue = pszValue != NULL ? pszValue : "";
    StoreFlags(kFlagValueType, GX_VT_TEXT << 20);
    m_include.Set(ibValue, TRUE);
    return *this;
}

BOOL AFXAPI GXFormatNumberText(double d, char* psz, size_t nSize)
{
    // The order matters: the range test comes before the cast to long long, which is undefined for
    // values that don't fit, and NaN fails the range test too. Negative zero goes to the runtime,
    // which writes its sign. Sixteen characters hold 13 digits, a sign and the end.
    if (nSize < 16 || !(d > -1e13 && d < 1e13) || d != (double)(long long)d || (d == 0 && std::signbit(d)))
    {
        _snprintf(psz, nSize - 1, "%.13g", d);
        // _snprintf leaves out the terminator when the text fills the space, so the last character
        // is set by hand. nSize must be at least 1 for this.
        psz[nSize - 1] = 0;
        return FALSE;
    }
    long long n = (long long)d;
    unsigned long long u = n < 0 ? (unsigned long long)-n : (unsigned long long)n;
    char digits[16];
    int nDigits = 0;
    do
    {
        // The digits come out lowest first and are written back to front below. The do loop gives
        // 0 its one digit.
        digits[nDigits++] = (char)('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (n < 0)
        *psz++ = '-';
    while (nDigits > 0)
        *psz++ = digits[--nDigits];
    *psz = 0;
    return TRUE;
}

namespace
{
// The text of d when it is a decimal of at most 15 digits with up to six places, which is what
// workbooks mostly hold: the digits of d * 10^places, checked by dividing back (a correctly
// rounded division, as reading the text is). It is the text "%.15g" gives such a number, without
// the runtime's formatting and reading calls. FALSE for anything else.
BOOL ShortDecimalText(double d, char* psz)
{
    static const double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const double kLimit = 1e15; // 15 digits
    if (!(d > -kLimit && d < kLimit) || (d == 0 && std::signbit(d)))
        return FALSE;
    // Tries the fewest places first, so no trailing zeros appear. For 0.05, no places gives 0 and
    // one place gives 1/10, both wrong; two places gives 5, and 5/100 is exactly d.
    for (int nPlaces = 0; nPlaces < (int)(sizeof(kScales) / sizeof(kScales[0])); nPlaces++)
    {
        double dScaled = d * kScales[nPlaces];
        if (!(dScaled > -kLimit && dScaled < kLimit))
            return FALSE;
        // Any integer near the scaled value will do: the division checks it.
        dScaled = (double)(long long)(dScaled < 0 ? dScaled - 0.5 : dScaled + 0.5);
        if (dScaled / kScales[nPlaces] != d)
            continue;
        if (d != 0 && std::fabs(d) < 1e-4)
            return FALSE; // "%g" writes an exponent there
        unsigned long long n = (unsigned long long)std::fabs(dScaled);
        char digits[24];
        int nDigits = 0;
        do
            digits[nDigits++] = (char)('0' + n % 10);
        while ((n /= 10) != 0);
        // Pads until there is a digit before the point: 5 with two places becomes 005 and is
        // written as 0.05.
        while (nDigits <= nPlaces)
            digits[nDigits++] = '0';
        char* p = psz;
        if (dScaled < 0)
            *p++ = '-';
        for (int i = nDigits; i-- > 0;)
        {
            *p++ = digits[i];
            if (i == nPlaces && i > 0)
                *p++ = '.';
        }
        *p = 0;
        return TRUE;
    }
    return FALSE;
}
} // namespace

// 17 significant digits are enough for a double to read back exactly, so the loop need not go
// further. For 0.1 + 0.2, 15 and 16 digits both give 0.3, which is a different number, and 17 give
// 0.30000000000000004. NaN never compares equal and keeps the last text.
CString AFXAPI GXExactNumberText(double d)
{
    char sz[40];
    if (ShortDecimalText(d, sz))
        return sz;
    // The runtime writes its locale's decimal point; the text has '.' whatever the locale, and it
    // is read back as the grid reads it.
    const char cRuntime = *localeconv()->decimal_point;
    CString strText;
    for (int nDigits = 15; nDigits <= 17; nDigits++)
    {
        _snprintf(sz, sizeof(sz) - 1, "%.*g", nDigits, d);
        sz[sizeof(sz) - 1] = 0;
        if (char* pPoint = cRuntime != '.' ? strchr(sz, cRuntime) : NULL)
            *pPoint = '.';
        strText = sz;
        if (GXGetAppData()->ReadNumber(strText) == d)
            break;
    }
    return strText;
}

// A text 1.50 that reads as 1.5 fails, since the number's own text is 1.5 and the way it was
// written would be lost.
BOOL AFXAPI GXIsExactNumberText(const CString& s)
{
    return !s.IsEmpty() && GXExactNumberText(GXGetAppData()->ReadNumber(s)) == s;
}

// The stored text carries at most 13 significant digits, so it may not read back as exactly d;
// GXExactNumberText is the one for that.
CGXStyle& CGXStyle::SetNumberValue(double d)
{
    char sz[64];
    GXFormatNumberText(d, sz, sizeof(sz));
    m_strValue = sz;
    GXGetAppData()->NormalizeNumberText(m_strValue);
    StoreFlags(kFlagValueType, GX_VT_NUMBER << 20);
    m_include.Set(ibValue, TRUE);
    return *this;
}

CGXStyle& CGXStyle::SetUnsignedValue(DWORD dw)
{
    // Every row header of a paint comes here: the digits without a format's parsing.
    static_assert(sizeof(DWORD) == 4, "ten digits and the end");
    // Filled from the end backwards, so no reversing is needed. The largest value, 4294967295,
    // uses all ten digit places.
    char sz[11];
    char* p = sz + sizeof(sz);
    *--p = '\0';
    do
    {
        *--p = (char)('0' + dw % 10);
        dw /= 10;
    } while (dw != 0);
    m_strValue = p;
    StoreFlags(kFlagValueType, GX_VT_NUMBER << 20);
    m_include.Set(ibValue, TRUE);
    return *this;
}

// Turning the value on keeps whatever text and type are stored, possibly an empty text.
CGXStyle& CGXStyle::SetValuePresent(BOOL b)
{
    if (!b)
        m_strValue.Empty();
    m_include.Set(ibValue, b);
    return *this;
}

// Changes neither the text nor the include bit, so it is meant to follow a call that sets the
// value.
CGXStyle& CGXStyle::SetValueType(UINT nType)
{
    StoreFlags(kFlagValueType, (nType & 7) << 20);
    return *this;
}

CGXStyle& CGXStyle::SetChoiceList(LPCTSTR psz)
{
    m_strChoiceList = psz != NULL ? psz : "";
    m_include.Set(ibChoiceList, TRUE);
    return *this;
}

// --- User attributes ---

BOOL CGXStyle::HasUserAttribute(WORD nID) const
{
    return m_pUserAttributes != NULL && m_pUserAttributes->Lookup(nID) != NULL;
}

// A missing id gives a shared empty attribute, so the result can always be read; HasUserAttribute
// tells the two cases apart.
const CGXAbstractUserAttribute& CGXStyle::GetUserAttribute(WORD nID) const
{
    static const CGXAbstractUserAttribute s_empty;
    const CGXAbstractUserAttribute* p = m_pUserAttributes != NULL ? m_pUserAttributes->Lookup(nID) : NULL;
    return p != NULL ? *p : s_empty;
}

CGXStyle& CGXStyle::SetUserAttribute(WORD nID, const CGXAbstractUserAttribute& attribute)
{
    if (m_pUserAttributes == NULL)
        m_pUserAttributes = new CGXUserAttributeMap;
    m_pUserAttributes->SetAttributeCopy(nID, attribute);
    m_include.Set(ibUserAttributes, TRUE);
    return *this;
}

CGXStyle& CGXStyle::SetUserAttributeValue(WORD nID, DWORD dw)
{
    return SetUserAttribute(nID, CGXUserAttribute(dw));
}

CGXStyle& CGXStyle::SetUserAttributeText(WORD nID, LPCTSTR psz)
{
    return SetUserAttribute(nID, CGXUserAttribute(psz));
}

// An attribute that is already there keeps its value when included. When the last one is removed
// the style's bit goes off too, so the style can count as empty again.
CGXStyle& CGXStyle::SetIncludeUserAttribute(WORD nID, BOOL b)
{
    if (b)
    {
        if (!HasUserAttribute(nID))
            SetUserAttributeValue(nID, 0);
    }
    else if (m_pUserAttributes != NULL)
    {
        m_pUserAttributes->RemoveAttribute(nID);
        if (m_pUserAttributes->IsEmpty())
            m_include.Set(ibUserAttributes, FALSE);
    }
    return *this;
}

BOOL CGXStyle::IsEqual(const CGXStyle& other) const
{
    // The value first: styles compared are most often cells told apart by their values alone.
    return m_include.m_dw == other.m_include.m_dw &&
           (!GetInclude(ibValue) ||
            (m_strValue == other.m_strValue && GetValueType() == other.GetValueType())) &&
           IsEqualBesidesValue(other);
}

BOOL CGXStyle::IsEqualBesidesValue(const CGXStyle& other) const
{
    // From here on both include words agree apart from the value bit, so testing this style's bits
    // speaks for both.
    if (((m_include.m_dw ^ other.m_include.m_dw) & ~(1u << ibValue)) != 0)
        return FALSE;
    for (const AttrField& a : s_attrFields)
    {
        if (!GetInclude(a.nBit))
            continue;
        if (((this->*a.pField ^ other.*a.pField) & a.dwMask) != 0)
            return FALSE;
        if (a.pField2 != nullptr && ((this->*a.pField2 ^ other.*a.pField2) & a.dwMask2) != 0)
            return FALSE;
    }
    if (GetInclude(ibInterior) && m_interior != other.m_interior)
        return FALSE;
    if (GetInclude(ibChoiceList) && m_strChoiceList != other.m_strChoiceList)
        return FALSE;
    // Both fonts must be there or both missing, which lets the next test use the other font
    // without checking it.
    if (GetInclude(ibFont) && (m_pFont == NULL) != (other.m_pFont == NULL))
        return FALSE;
    if (GetInclude(ibFont) && m_pFont != NULL && !m_pFont->IsEqualDescription(*other.m_pFont))
        return FALSE;
    if (GetInclude(ibBorders))
        for (int side = 0; side < 4; side++)
            if (HasBorder(side) != other.HasBorder(side) ||
                (HasBorder(side) && GetBorder(side) != other.GetBorder(side)))
                return FALSE;
    // Equal counts let one direction of lookup suffice, given one attribute per id. Equal counts
    // also mean that both maps exist whenever the loop runs.
    if (GetInclude(ibUserAttributes))
    {
        INT_PTR n = m_pUserAttributes != NULL ? m_pUserAttributes->GetSize() : 0;
        INT_PTR m = other.m_pUserAttributes != NULL ? other.m_pUserAttributes->GetSize() : 0;
        if (n != m)
            return FALSE;
        for (INT_PTR i = 0; i < n; i++)
        {
            const CGXAbstractUserAttribute* p = m_pUserAttributes->GetAttributeAt(i);
            const CGXAbstractUserAttribute* q = other.m_pUserAttributes->Lookup(p->GetId());
            if (q == NULL || !p->IsEqual(*q))
                return FALSE;
        }
    }
    return TRUE;
}
