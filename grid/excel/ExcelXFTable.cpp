/*
 * Converts between 20-byte XF bodies and grid styles. On a read, ReadRecord stores the raw fields;
 * ApplyToStyle later turns an entry into a style through ApplyRecord, which draws on the font,
 * format and style tables, and m_applied keeps results for reuse. On a save, WriteRecords numbers
 * the XFs in file order: the Standard style's, the other base styles', then those of the sheets.
 * The order matters because a cell XF names its parent by number, found through m_styleIDs or the
 * sheet's XF array, with m_nGridOrdinal and the current cell telling where to look.
 */
#include "ExcelXFTable.h"
#include "ExcelColorTable.h"
#include "ExcelFontTable.h"
#include "ExcelHandler.h"
#include "ExcelSheetStyles.h"
#include "ExcelStyleTable.h"
#include "ExMapHolder.h"
#include "grid/core/GridParam.h"
#include "grid/core/StylesMap.h"
#include "grid/core/SysColorTable.h"
#include <cstring>

IMPLEMENT_DYNCREATE(CGXExcelXFTable, CGXExcelTable)

namespace
{
// Grid pattern of each BIFF fill pattern 1-18 (1 is solid).
const DWORD kPatterns[18] = {63, 2, 1, 3, 28, 29, 7, 15, 14, 17, 12, 24, 21, 20, 22, 17, 4, 4};

// Record type of FORMAT, whose table turns format indexes into value formats.
const WORD kFormatRecord = 0x41E;

// Used-attribute bits of the byte at offset 9 (bits 10-15 of the WORD at offset 8).
enum : BYTE
{
    usedFormat = 0x04,
    usedFont = 0x08,
    usedAlign = 0x10,
    usedBorder = 0x20,
    usedPattern = 0x40,
    usedAll = 0xFC
};

// Pen styles of CGXCellPen.
enum
{
    penSolid = 0,
    penDash = 1,
    penDot = 2,
    penDashDot = 3,
    penDashDotDot = 4,
    penNone = 5
};

// BIFF line styles and the pens they become.
struct LineStyleMapping
{
    BYTE nPenStyle;
    BYTE nWidth; // 0: width unchanged
};
// Indexed by BIFF line style. Several styles share a pen, so a round trip can change the number: 6
// becomes a solid pen of width 3, which PenToLineStyle writes as 5.
const LineStyleMapping kLineStyles[15] = {
    {penNone, 0},    {penSolid, 1},      {penSolid, 2},      {penDash, 1},    {penDot, 1},
    {penSolid, 3},   {penSolid, 3},      {penDot, 1},        {penDash, 1},    {penDashDot, 1},
    {penDashDot, 1}, {penDashDotDot, 1}, {penDashDotDot, 1}, {penDashDot, 1}, {penDot, 1},
};

// A colour's 7-bit colour index; 64 (automatic) when the palette has none.
DWORD ColorIndexOf(COLORREF cr)
{
    CGXExcelColorTable* pColors = dynamic_cast<CGXExcelColorTable*>(GXExFindTable(GX_EXCEL_PALETTE));
    int nIndex = pColors == NULL ? -1 : pColors->FindColorIndex(cr);
    // The mask keeps the index within the 7 bits that each colour has in the packed words of
    // FillXF; a larger value would spill into the neighbouring field.
    return nIndex < 0 ? 64 : (DWORD)nIndex & 0x7F;
}

COLORREF ColorOf(DWORD nIndex)
{
    return CGXExcelColorTable::ColorOfIndex(nIndex, (COLORREF)-1);
}
} // namespace

CGXExcelXFTable::CGXExcelXFTable()
{
    memcpy(m_patterns, kPatterns, sizeof(m_patterns));
    NewXFArrays();
    LogText("XFTable created\n");
}

CGXExcelXFTable::~CGXExcelXFTable()
{
    delete m_pXFArrays;
}

void CGXExcelXFTable::NewXFArrays()
{
    // The constructor calls this too, so m_pXFArrays must already be NULL at that point for the
    // delete to be harmless.
    delete m_pXFArrays;
    m_pXFArrays = new CGXNodeManagerNor<CGXXFArray>(new CGXXFArrayCreator);
}

void CGXExcelXFTable::ResetTable()
{
    CGXExcelBaseTable::ResetTable();
    m_applied.clear();
    m_styleIDs.RemoveAll();
    // 0xFFFF in both means no current cell; BuildCellXF then looks for no row or column parent.
    m_nCurrentCol = m_nCurrentRow = 0xFFFF;
    m_nGridOrdinal = 0;
    NewXFArrays();
}

CGXXFArray* CGXExcelXFTable::GetXFArray(DWORD nGridOrdinal)
{
    return m_pXFArrays->GetOrCreate(nGridOrdinal);
}

// Takes tenths of a degree and rounds to whole degrees, away from zero at the half. BIFF keeps
// 0-90 as they are and puts downward angles at 91-180: 450 gives 45, while -450 gives -45, then
// 315, then 90 + 360 - 315 = 135.
BYTE CGXExcelXFTable::RotationToBiff(LONG nTenths)
{
    LONG nDegrees = ((nTenths + (nTenths >= 0 ? 5 : -5)) / 10) % 360;
    // The C++ remainder keeps the sign of the dividend, so negative angles are brought into 0-359
    // before the range tests.
    if (nDegrees < 0)
        nDegrees += 360;
    if (nDegrees <= 90)
        return (BYTE)nDegrees;
    if (nDegrees >= 270)
        return (BYTE)(90 + 360 - nDegrees);
    // Upside-down angles have no BIFF form: the nearer of straight up and straight down.
    return nDegrees <= 180 ? 90 : 180;
}

// The inverse of RotationToBiff, always with a result of 0 or more: 135 gives (360 - 45) * 10 =
// 3150, the same direction as -450.
LONG CGXExcelXFTable::RotationFromBiff(BYTE nRotation)
{
    if (nRotation <= 90)
        return nRotation * 10;
    if (nRotation <= 180)
        return (360 - (nRotation - 90)) * 10;
    // 255 (letters stacked) has no grid form.
    return 0;
}

// From BIFF, a value outside 1-18 falls back to the solid pattern. To BIFF, the first match wins
// where the table repeats a grid pattern: 16 reads as 17 and is written back as 10. A grid pattern
// that is not in the table gives 0, no fill.
UINT CGXExcelXFTable::MapPattern(UINT nValue, BOOL bFromBiff)
{
    if (bFromBiff)
        return nValue >= 1 && nValue <= 18 ? m_patterns[nValue - 1] : m_patterns[0];
    for (UINT i = 0; i < 18; i++)
        if (m_patterns[i] == nValue)
            return i + 1;
    return 0;
}

void CGXExcelXFTable::MapLineStyle(UINT nLineStyle, CGXCellPen& pen)
{
    // Styles above 13 all take the last entry, so a 4-bit field holding 15 stays inside the table.
    const LineStyleMapping& m = kLineStyles[nLineStyle < 14 ? nLineStyle : 14];
    pen.SetStyle(m.nPenStyle);
    if (m.nWidth != 0)
        pen.SetWidth(m.nWidth);
}

UINT CGXExcelXFTable::PenToLineStyle(const CGXCellPen& pen) const
{
    switch (pen.GetStyle())
    {
    case penSolid:
        return pen.GetWidth() == 2 ? 2 : pen.GetWidth() == 3 ? 5 : 1;
    case penDash:
        return 3;
    case penDot:
        return 4;
    case penDashDot:
        return 9;
    case penDashDotDot:
        // Its own line style, not 0: written as none, a border drawn dash-dot-dot would be gone
        // from the workbook.
        return 11;
    default:
        return 0;
    }
}

BOOL CGXExcelXFTable::ReadRecord(IStream* pStream, DWORD)
{
    // Styles made from the entries so far are dropped, since the table is about to change.
    m_applied.clear();
    return ReadEntry([&](XFStruct& e) {
        // The fields must stay in this order: their widths add up to the 20 bytes of the body, at
        // the offsets where FillXF puts them.
        CGXExcelFieldDesc f[11];
        f[0].SetWord(&e.nFont);
        f[1].SetWord(&e.nFormat);
        f[2].SetWord(&e.nTypeParent);
        f[3].SetRaw(&e.nAlign, 1);
        f[4].SetRaw(&e.nRotation, 1);
        f[5].SetRaw(&e.nIndent, 1);
        f[6].SetRaw(&e.nUsed, 1);
        f[7].SetWord(&e.nLineStyles);
        f[8].SetWord(&e.nSideColors);
        f[9].SetDWord(&e.nTopBottom);
        f[10].SetWord(&e.nFillColors);
        ReadFieldList(pStream, f, 11);
    });
}

// A style that already has a font or an interior takes the slow path, because ApplyRecord builds
// on those and the result depends on them. A NULL pStyle receives a new object, but only once the
// entry is found, so an unknown index leaves it NULL.
BOOL CGXExcelXFTable::ApplyToStyle(DWORD nIndex, CGXStyle*& pStyle)
{
    // What a record gives a style that has no font and no interior yet (all it reads of the
    // style) is the same every time: made once, then merged.
    if (pStyle != NULL && (pStyle->GetInclude(CGXStyle::ibFont) || pStyle->GetInclude(CGXStyle::ibInterior)))
    {
        XFStruct* x = NULL;
        return LookupEntry(nIndex, x) && ApplyRecord(*x, pStyle);
    }
    Applied* a = AppliedEntry(nIndex);
    if (a == NULL)
        return FALSE;
    if (pStyle == NULL)
        pStyle = TakeObject();
    pStyle->MergeStyle(*a->pStyle, gxOverride);
    return a->bResult;
}

// Returns the style made from an XF, building it on first use, or NULL for an unknown index. The
// pointer points into m_applied, and a later call with a higher index may resize that and move the
// entries.
CGXExcelXFTable::Applied* CGXExcelXFTable::AppliedEntry(DWORD nIndex)
{
    // Cells ask for a few XFs many times: one made is found without the table's look-up.
    if (nIndex < m_applied.size() && m_applied[nIndex].pStyle != NULL)
        return &m_applied[nIndex];
    XFStruct* x = NULL;
    if (!LookupEntry(nIndex, x))
        return NULL;
    if (nIndex >= m_applied.size())
        m_applied.resize(nIndex + 1);
    Applied& a = m_applied[nIndex];
    if (a.pStyle == NULL)
    {
        a.pStyle.reset(new CGXStyle);
        a.bResult = ApplyRecord(*x, a.pStyle.get());
    }
    return &a;
}

// Tells whether an XF yields the same style as XF 0. Both records must have applied successfully,
// so two failed ones do not count as equal.
BOOL CGXExcelXFTable::GivesStandard(DWORD nIndex)
{
    Applied* a = AppliedEntry(nIndex);
    if (a == NULL)
        return FALSE;
    // A negative nStandard means not compared yet. The answer then stays with the entry until
    // m_applied is cleared.
    if (a->nStandard < 0)
    {
        // The entries already reach nIndex: looking up XF 0 moves none of them.
        const Applied* pStandard = AppliedEntry(0);
        a->nStandard =
            pStandard != NULL && pStandard->bResult && a->bResult && a->pStyle->IsEqual(*pStandard->pStyle);
    }
    return a->nStandard;
}

// Sets on pStyle what the record gives. A style XF applies all its attribute groups whatever its
// used bits say, because they have the opposite sense there; a cell XF applies the font, format,
// horizontal alignment, pattern and borders only where the bit is set.
BOOL CGXExcelXFTable::ApplyRecord(const XFStruct& xf, CGXStyle* pStyle)
{
    const XFStruct* x = &xf;
    CGXExcelTable* pFonts = GXExFindTable(GX_EXCEL_FONT);
    CGXExcelTable* pFormats = GXExFindTable(kFormatRecord);
    BOOL bStyleXF = (x->nTypeParent & 0x04) != 0;
    BOOL bAll = bStyleXF;
    // Font index 4 does not exist: indexes above it name the entry one lower.
    DWORD nFontEntry = x->nFont <= 3 ? x->nFont : x->nFont - 1u;

    BOOL bFont = TRUE;
    if (bAll || (x->nUsed & usedFont))
        bFont = pFonts != NULL && pFonts->ApplyStyleEntry(nFontEntry, pStyle);
    BOOL bFormat = TRUE;
    // A font that could not be applied also skips the format, but the steps below still run. The
    // failure is reported at the end for style XFs alone.
    if (bFont && (bAll || (x->nUsed & usedFormat)))
        bFormat = pFormats != NULL && pFormats->ApplyStyleEntry(x->nFormat, pStyle);

    if (!bStyleXF)
    {
        // The parent index is the upper 12 bits. 0xFFF is what style XFs carry, and 0 is what
        // BuildCellXF writes when it finds no parent, so neither sets a base style.
        DWORD nParent = x->nTypeParent >> 4;
        CGXExcelStyleTable* pStyles = dynamic_cast<CGXExcelStyleTable*>(GXExFindTable(GX_EXCEL_STYLE));
        if (nParent != 0 && nParent != 0xFFF && pStyles != NULL)
            if (WORD nID = pStyles->FindByIndex(nParent))
                pStyle->SetBaseStyle(nID);
    }

    if (bAll || (x->nUsed & usedAlign))
    {
        static const DWORD horizontal[4] = {0, DT_LEFT, DT_CENTER, DT_RIGHT};
        // Values 0 and 4-7 have no entry in the table and leave the style's horizontal alignment
        // unset.
        DWORD nHorz = x->nAlign & 7;
        if (nHorz >= 1 && nHorz <= 3)
            pStyle->SetHorizontalAlignment(horizontal[nHorz]);
        if (x->nAlign & 0x08)
            pStyle->SetWrapText(TRUE);
    }
    static const DWORD vertical[3] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    // Vertical alignment and rotation stand outside the usedAlign test, so a cell XF sets them
    // even with that bit clear. Vertical values above 2 are skipped.
    DWORD nVert = (x->nAlign >> 4) & 7;
    if (nVert <= 2)
        pStyle->SetVerticalAlignment(vertical[nVert]);
    // This font carries an orientation alone, so that the merge keeps the face and size applied
    // above.
    CGXFont rotation;
    rotation.SetOrientation(RotationFromBiff(x->nRotation));
    pStyle->MergeFont(rotation, gxOverride);

    if (bAll || (x->nUsed & usedPattern))
    {
        // Starting from an interior already present keeps its pattern when the record's pattern is
        // 0 or 1, as only the colours are replaced then.
        CGXCellBrush brush =
            pStyle->GetInclude(CGXStyle::ibInterior) ? pStyle->GetInterior() : CGXCellBrush();
        // Two 7-bit indexes share the word, the back colour in the low bits: 0x2041 gives 0x40 for
        // the colour and 0x41 for the back colour.
        brush.SetColor(ColorOf((x->nFillColors >> 7) & 0x7F));
        brush.SetBackColor(ColorOf(x->nFillColors & 0x7F));
        DWORD nPattern = x->nTopBottom >> 26;
        if (nPattern != 0 && nPattern != 1)
            brush.SetPattern(MapPattern(nPattern, TRUE));
        pStyle->SetInterior(brush);
    }

    if (bAll || (x->nUsed & usedBorder))
    {
        struct Side
        {
            int nSide;
            UINT nLineStyle;
            DWORD nColor;
        };
        // The four line styles are 4-bit fields, from the low end left, right, top, bottom: 0x5100
        // is a bottom line of style 5 and a top line of style 1, with no left or right line. The
        // colours are 7-bit fields in two other words.
        const Side sides[4] = {
            {CGXStyle::sideBottom, (UINT)(x->nLineStyles >> 12) & 15, (x->nTopBottom >> 7) & 0x7F},
            {CGXStyle::sideTop, (UINT)(x->nLineStyles >> 8) & 15, x->nTopBottom & 0x7F},
            {CGXStyle::sideLeft, (UINT)x->nLineStyles & 15, (DWORD)x->nSideColors & 0x7F},
            {CGXStyle::sideRight, (UINT)(x->nLineStyles >> 4) & 15, ((DWORD)x->nSideColors >> 7) & 0x7F},
        };
        for (const Side& side : sides)
        {
            if (side.nLineStyle == 0)
                continue;
            CGXCellPen pen;
            pen.SetColor(ColorOf(side.nColor));
            MapLineStyle(side.nLineStyle, pen);
            pStyle->SetBorder(side.nSide, pen);
        }
    }
    return bStyleXF ? bFont && bFormat : TRUE;
}

// Fills the 20 bytes at pBody, without the record header. nDiscriminator matters for cell XFs
// only; style XFs use the shared font key.
void CGXExcelXFTable::BuildXF(const CGXStyle& style, BYTE* pBody, BOOL bStyleXF,
                              const CGXStylesMap* pStylesMap, DWORD nDiscriminator)
{
    if (bStyleXF)
        BuildStyleXF(style, pBody, pStylesMap);
    else
        BuildCellXF(style, pBody, pStylesMap, nDiscriminator);
}

void CGXExcelXFTable::BuildStyleXF(const CGXStyle& style, BYTE* pBody, const CGXStylesMap* pStylesMap)
{
    CGXStyle* pCompleted = style.Clone();
    // gxApplyNew adds what the style lacks and overwrites nothing. FillXF gets both versions: the
    // completed one for the values, the plain one for the used bits.
    if (const CGXStyle* pStandard = GXExStandardStyle(pStylesMap))
        pCompleted->MergeStyle(*pStandard, gxApplyNew);
    FillXF(style, *pCompleted, pBody, TRUE, GX_EXCEL_SHARED_FONT);
    delete pCompleted;
}

void CGXExcelXFTable::BuildCellXF(const CGXStyle& style, BYTE* pBody, const CGXStylesMap* pStylesMap,
                                  DWORD nDiscriminator)
{
    CGXStyle* pCompleted = GXExCompleteStyle(style, NULL, NULL, pStylesMap);
    FillXF(style, *pCompleted, pBody, FALSE, nDiscriminator);

    // The parent: the XF of the base style, else of the cell's column or row style.
    DWORD nParent = 0;
    if (style.GetInclude(CGXStyle::ibBaseStyle))
        nParent = m_styleIDs.LookupXF(style.GetBaseStyle());
    else if (m_nCurrentCol != 0xFFFF && m_nCurrentRow != 0xFFFF)
    {
        CGXXFArray* pArray = GetXFArray(m_nGridOrdinal);
        // Column and row styles are stored at (0, column) and (row, 0). The column is asked first;
        // 0 means none was found, and the row is tried next.
        nParent = pArray->LookupXF(0, m_nCurrentCol);
        if (nParent == 0)
            nParent = pArray->LookupXF(m_nCurrentRow, 0);
    }
    // Must follow FillXF, which zeroes the whole body. The low 4 bits stay 0 and mark a cell XF;
    // parent 21 is stored as 0x0150, and ApplyRecord shifts it back.
    GXExPutWord(pBody + 4, (WORD)((nParent & 0xFFF) << 4));
    delete pCompleted;
}

void CGXExcelXFTable::FillXF(const CGXStyle& style, const CGXStyle& completed, BYTE* pBody, BOOL bStyleXF,
                             DWORD nDiscriminator)
{
    // Some bytes are set only under a condition and offset 8 is not set at all. Leftovers there
    // would go into the file and make equal bodies differ for FindXFByBody.
    memset(pBody, 0, 20);
    CGXExcelFontTable* pFonts = dynamic_cast<CGXExcelFontTable*>(GXExFindTable(GX_EXCEL_FONT));
    if (pFonts != NULL && completed.GetInclude(CGXStyle::ibFont))
        GXExPutWord(pBody, (WORD)pFonts->GetFontIndex(CGXExcelFontIndex(completed, nDiscriminator)));
    CGXExcelTable* pFormats = GXExFindTable(kFormatRecord);
    if (pFormats != NULL)
        GXExPutWord(pBody + 2, (WORD)pFormats->GetBuiltInFormatIndex(completed));
    // A style XF gets 0xFFF4: parent 0xFFF and the style bit that ApplyRecord tests. For a cell
    // XF, BuildCellXF puts the parent in afterwards.
    GXExPutWord(pBody + 4, bStyleXF ? (WORD)(0xFFF0 | 0x04) : 0);

    BYTE nAlign = 0;
    if (completed.GetInclude(CGXStyle::ibHorzAlign))
    {
        DWORD nHorz = completed.GetHorizontalAlignment();
        // An alignment that is set but neither centre nor right counts as left. Centred, wrapped
        // text at the bottom gives 2 | 0x08 | 0x20 = 0x2A.
        nAlign |= nHorz == DT_CENTER ? 2 : nHorz == DT_RIGHT ? 3 : 1;
    }
    if (completed.GetInclude(CGXStyle::ibWrapText) && completed.GetWrapText())
        nAlign |= 0x08;
    DWORD nVert = completed.GetVerticalAlignment();
    nAlign |= (BYTE)((nVert == DT_VCENTER ? 1 : nVert == DT_BOTTOM ? 2 : 0) << 4);
    pBody[6] = nAlign;
    const CGXFont* pFont = completed.GetFontPtr();
    if (pFont != NULL && pFont->GetIncludeOrientation())
        pBody[7] = RotationToBiff(pFont->GetOrientation());

    // The used-attribute bits tell what the style itself sets, before the Standard style
    // completes it.
    BOOL bFormat = style.GetInclude(CGXStyle::ibFormat);
    // The text colour travels in the font record: a colour alone marks the font as used too.
    BOOL bFont = style.GetInclude(CGXStyle::ibFont) || style.GetInclude(CGXStyle::ibTextColor);
    BOOL bAlign = style.GetInclude(CGXStyle::ibHorzAlign) || style.GetInclude(CGXStyle::ibVertAlign) ||
                  style.GetInclude(CGXStyle::ibWrapText);
    BOOL bInterior = style.GetInclude(CGXStyle::ibInterior);
    BOOL bBorder = style.GetInclude(CGXStyle::ibBorders);
    BYTE nUsed;
    // In a style XF a set bit means not given, so this starts from all bits and clears those of
    // the format, font, alignment and interior that the style sets. A style that sets just a font
    // gives 0xF4, a cell 0x08.
    if (bStyleXF)
        nUsed = (BYTE)(usedAll & ~((bFormat ? usedFormat : 0) | (bFont ? usedFont : 0) |
                                   (bAlign ? usedAlign : 0) | (bInterior ? usedPattern : 0)));
    else
        nUsed = (BYTE)((bFormat ? usedFormat : 0) | (bFont ? usedFont : 0) | (bAlign ? usedAlign : 0) |
                       (bInterior ? usedPattern : 0) | (bBorder ? usedBorder : 0));
    pBody[9] = nUsed;

    WORD nLineStyles = 0, nSideColors = 0;
    DWORD nTopBottom = 0;
    struct Side
    {
        int nSide;
        int nStyleShift;
    };
    const Side sides[4] = {{CGXStyle::sideTop, 8},
                           {CGXStyle::sideLeft, 0},
                           {CGXStyle::sideBottom, 12},
                           {CGXStyle::sideRight, 4}};
    for (const Side& side : sides)
    {
        if (!completed.HasBorder(side.nSide))
            continue;
        const CGXCellPen& pen = completed.GetBorder(side.nSide);
        // A side without a visible pen keeps line style 0, which ApplyRecord skips.
        if (!pen.GetInclude() || pen.GetStyle() == penNone)
            continue;
        nLineStyles |= (WORD)(PenToLineStyle(pen) << side.nStyleShift);
        DWORD nColor = ColorIndexOf(pen.GetColor());
        // Top and left colours take the low 7 bits of their word, bottom and right the next 7,
        // matching the shifts in ApplyRecord.
        switch (side.nSide)
        {
        case CGXStyle::sideTop:
            nTopBottom |= nColor;
            break;
        case CGXStyle::sideBottom:
            nTopBottom |= nColor << 7;
            break;
        case CGXStyle::sideLeft:
            nSideColors |= (WORD)nColor;
            break;
        default:
            nSideColors |= (WORD)(nColor << 7);
            break;
        }
    }

    const CGXCellBrush& brush = completed.GetInterior();
    DWORD nFore = ColorIndexOf(brush.GetBackColor());
    DWORD nBack = ColorIndexOf(brush.GetColor());
    DWORD nPattern;
    // Only brush style 3 has its grid pattern translated. Another brush is solid when its back
    // colour has a different palette index from the window colour, and no fill when the index is
    // the same.
    if (brush.GetStyle() == 3)
        nPattern = MapPattern(brush.GetPattern(), FALSE);
    else
        nPattern = nFore != ColorIndexOf(GXGetSysColorTable()->GetColor(COLOR_WINDOW)) ? 1 : 0;
    // The pattern sits above the top and bottom colours, which occupy bits 0-13.
    nTopBottom |= nPattern << 26;

    GXExPutWord(pBody + 10, nLineStyles);
    GXExPutWord(pBody + 12, nSideColors);
    GXExPutDWord(pBody + 14, nTopBottom);
    GXExPutWord(pBody + 18, (WORD)(nFore | (nBack << 7)));
}

void CGXExcelXFTable::WriteCellXF(IStream* pStream, DWORD* pTotal, const CGXStyle& style, ROWCOL nRow,
                                  ROWCOL nCol, DWORD& rnNextXF, const CGXStylesMap* pStylesMap,
                                  DWORD nDiscriminator)
{
    CGXXFArray* pArray = GetXFArray(m_nGridOrdinal);
    // Must come before BuildCellXF, which takes the row or column parent from the current cell.
    // The column is the first argument here.
    SetCurrentCell(nCol, nRow);
    // The header is type 0xE0 and body length 20, low bytes first; the body starts at offset 4.
    BYTE record[24] = {0xE0, 0x00, 20, 0x00};
    BuildCellXF(style, record + 4, pStylesMap, nDiscriminator);
    DWORD nXF = pArray->FindXFByBody(record + 4);
    // 0xFFFF means no stored body matches. On a match the cell shares that XF: nothing is written
    // and rnNextXF stays, so the numbers keep in step with the records in the file.
    if (nXF != 0xFFFF)
    {
        pArray->Add(nRow, nCol, nXF, NULL);
        return;
    }
    GXExWriteBytes(pStream, record, sizeof(record), pTotal);
    pArray->Add(nRow, nCol, rnNextXF, record + 4);
    rnNextXF++;
}

BOOL CGXExcelXFTable::WriteRecords(IStream* pStream, DWORD* pTotal, CGXGridParam** ppParams, DWORD nSheets)
{
    if (ppParams == NULL || ppParams[0] == NULL)
        throw gxExcelErrNoParam;
    // The first sheet's styles map serves all sheets, as the XF table belongs to the whole
    // workbook.
    const CGXStylesMap* pStylesMap = ppParams[0]->GetStylesMap();
    if (pStylesMap == NULL)
        throw gxExcelErrNoStylesMap;
    NewXFArrays();
    m_styleIDs.RemoveAll();
    DWORD nNextXF = 0;
    BYTE record[24] = {0xE0, 0x00, 20, 0x00};

    // XF 0-14 are the Standard style's style XF, XF 15 its cell XF.
    if (const CGXStyle* pStandard = GXExStandardStyle(pStylesMap))
    {
        BuildStyleXF(*pStandard, record + 4, pStylesMap);
        for (int i = 0; i < 15; i++)
            GXExWriteBytes(pStream, record, sizeof(record), pTotal);
        // Without the Standard style's own attributes nothing is left to mark as used.
        SetCurrentCell(0xFFFF, 0xFFFF);
        BuildCellXF(CGXStyle(), record + 4, pStylesMap, GX_EXCEL_SHARED_FONT);
        GXExWriteBytes(pStream, record, sizeof(record), pTotal);
        m_styleIDs.AddIfAbsent(pStylesMap->m_wStyleStandard, 0);
        // 15 style XFs and one cell XF have been written by now. Without a Standard style the
        // numbering starts at 0.
        nNextXF = 16;
    }

    // Base styles go out before any sheet, so that m_styleIDs can already name the parent of a
    // cell with a base style. The record buffer is reused, which works because FillXF clears the
    // body each time.
    GXExForEachBaseStyle(pStylesMap, [&](WORD nID, const CString&, const CGXStyle& style) {
        if (nID == pStylesMap->m_wStyleStandard)
            return;
        BuildStyleXF(style, record + 4, pStylesMap);
        GXExWriteBytes(pStream, record, sizeof(record), pTotal);
        m_styleIDs.AddIfAbsent(nID, nNextXF++);
    });

    for (DWORD nSheet = 0; nSheet < nSheets; nSheet++)
    {
        SetGridOrdinal(nSheet);
        UINT nStyles = 0;
        // A first walk only counts, to size the sheet's array; the second one writes. nNextXF runs
        // on across the sheets, while the cell-to-XF arrays are kept per sheet.
        GXExWalkSheetStyles(ppParams[nSheet], FALSE, [&](const GXExSheetStyle&) { nStyles++; });
        CGXXFArray* pArray = GetXFArray(nSheet);
        pArray->InitSize(nStyles);
        GXExCellKinds kinds;
        GXExWalkSheetStyles(ppParams[nSheet], FALSE, [&](const GXExSheetStyle& s) {
            // Row and column styles are entered in pArray here; the parent look-ups for cells find
            // them only if the walk has delivered them earlier.
            if (s.nKind != GXExSheetStyle::kindCell)
            {
                WriteCellXF(pStream, pTotal, *s.pStyle, s.nRow, s.nCol, nNextXF, pStylesMap, nSheet);
                return;
            }
            // The parent the XF would name, unless a base style names it.
            DWORD nParent = pArray->LookupXF(0, s.nCol);
            if (nParent == 0)
                nParent = pArray->LookupXF(s.nRow, 0);
            DWORD nXF;
            // The parent is part of the match, since cells of the same style under different
            // columns or rows need different XFs. A hit saves the clone, the merges and the
            // building of a body.
            if (kinds.Find(s, nParent, nXF))
            {
                pArray->Add(s.nRow, s.nCol, nXF, NULL);
                return;
            }
            // The merges change the style, so they work on a copy. As gxApplyNew fills gaps only,
            // the cell's own attributes win over the row's, and the row's over the column's.
            CGXStyle* pCell = s.pStyle->Clone();
            if (s.pRowStyle != NULL)
                pCell->MergeStyle(*s.pRowStyle, gxApplyNew);
            if (s.pColStyle != NULL)
                pCell->MergeStyle(*s.pColStyle, gxApplyNew);
            WriteCellXF(pStream, pTotal, *pCell, s.nRow, s.nCol, nNextXF, pStylesMap,
                        s.bFormulaSheet ? GX_EXCEL_SHARED_FONT : nSheet);
            delete pCell;
            // Only XFs above 16 are shared (FindXFByBody): a cell given one of the fixed ones is
            // not the first of its kind.
            nXF = pArray->LookupXF(s.nRow, s.nCol);
            if (nXF > 16)
                kinds.Remember(s, nParent, nXF);
        });
    }
    // With no current cell left, a cell XF built later does not take its parent from the last cell
    // written.
    SetCurrentCell(0xFFFF, 0xFFFF);
    return TRUE;
}
