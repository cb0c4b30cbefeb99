/*
 * Turns FONT records into style fonts and writes the fonts of a workbook's styles back as records.
 * Reading fills the entries that ApplyToStyle later looks up by index. Writing starts with the
 * Standard style, goes on to the base styles and ends with the sheets' cells, and remembers the
 * index of each written font under its key. The key map and the next index must advance in step
 * with the records put on the stream, or look-ups by key would give the wrong font.
 */
#include "ExcelFontTable.h"
#include "ExcelColorTable.h"
#include "ExcelHandler.h"
#include "ExcelSheetStyles.h"
#include "ExMapHolder.h"
#include "grid/core/GridParam.h"
#include "grid/core/StylesMap.h"
#include "grid/core/SysColorTable.h"

IMPLEMENT_DYNCREATE(CGXExcelFontTable, CGXExcelTable)

namespace
{
// Face names of a LOGFONT hold 31 characters and the terminator.
const int kMaxFaceBytes = LF_FACESIZE - 1;
} // namespace

CGXExcelFontIndex::CGXExcelFontIndex(const CGXStyle& style, DWORD nDisc) : nDiscriminator(nDisc)
{
    CGXFont font;
    style.GetFont(font);
    // Word 2 forms the upper half of a 64-bit value. The shift drops the lowest bit of word 1, so
    // fonts that differ only there share a key.
    nDescription = (((ULONGLONG)font.GetDescriptionWord2() << 32) | font.GetDescriptionWord1()) >> 1;
    // A style without a text colour gets the same key as one with black (0); BuildFontRecord gives
    // both the colour 0x7FFF too.
    crText = style.GetInclude(CGXStyle::ibTextColor) ? style.GetTextColor() : 0;
}

BOOL CGXExcelFontTable::ReadRecord(IStream* pStream, DWORD)
{
    return ReadEntry([&](fontStruct& e) {
        CGXExcelFieldDesc f[11];
        f[0].SetWord(&e.nHeight);
        f[1].SetWord(&e.nOptions);
        f[2].SetWord(&e.nColor);
        f[3].SetWord(&e.nWeight);
        f[4].SetWord(&e.nEscapement);
        f[5].SetRaw(&e.nUnderline, 1);
        f[6].SetRaw(&e.nFamily, 1);
        f[7].SetRaw(&e.nCharSet, 1);
        f[8].SetRaw(&e.nReserved, 1);
        f[9].SetRaw(&e.nNameLength, 1);
        f[10].SetRaw(&e.nStringOption, 1);
        ReadFieldList(pStream, f, 11);
        // The name needs a second list because its length and character width are known only once
        // the 16 fixed bytes are in. The vector must have its full size before its address is
        // handed to the field.
        e.name.assign(e.nNameLength, 0);
        CGXExcelFieldDesc name;
        name.SetText(e.name.data(), e.nNameLength, e.nStringOption & 1);
        ReadFieldList(pStream, &name, 1);
    });
}

BOOL CGXExcelFontTable::ApplyToStyle(DWORD nIndex, CGXStyle*& pStyle)
{
    fontStruct* pEntry = NULL;
    if (!LookupEntry(nIndex, pEntry))
        return FALSE;
    if (pStyle == NULL)
        pStyle = TakeObject();

    // Zeroing the structure also supplies the terminator of the face name, as at most 31 of its 32
    // characters are copied below.
    LOGFONT lf = {};
    lf.lfItalic = (pEntry->nOptions & 0x02) ? 1 : 0;
    lf.lfStrikeOut = (pEntry->nOptions & 0x08) ? 1 : 0;
    pStyle->SetTextColor(
        CGXExcelColorTable::ColorOfIndex(pEntry->nColor, GXGetSysColorTable()->GetColor(COLOR_WINDOWTEXT)));
    lf.lfWeight = pEntry->nWeight;
    lf.lfUnderline = pEntry->nUnderline;
    lf.lfPitchAndFamily = pEntry->nFamily;
    lf.lfCharSet = pEntry->nCharSet;
    // At most the record's character count, and what a LOGFONT holds; a failed conversion
    // leaves the name empty.
    int nChars = (int)pEntry->name.size();
    if (nChars > 0)
    {
        char ansi[2 * 256 + 1];
        int nBytes = ::WideCharToMultiByte(CP_ACP, 0, (LPCWSTR)pEntry->name.data(), nChars, ansi,
                                           sizeof(ansi) - 1, NULL, NULL);
        int nKeep = nBytes < nChars ? nBytes : nChars;
        if (nKeep > kMaxFaceBytes)
            nKeep = kMaxFaceBytes;
        if (nKeep > 0)
            memcpy(lf.lfFaceName, ansi, nKeep);
    }
    CGXFont font;
    font.SetLogFont(lf);
    // The record holds twentieths of a point: a height of 200 gives size 10.
    font.SetSize(pEntry->nHeight / 20);
    pStyle->MergeFont(font, gxOverride);
    return TRUE;
}

DWORD CGXExcelFontTable::BuildFontRecord(const CGXFont& font, BYTE* pBuffer, const CGXStyle& style)
{
    const LOGFONT& lf = font.GetLogFont();
    if (lf.lfFaceName[0] == 0)
        return 0;
    WCHAR name[256];
    // With -1 as the length the count includes the terminator, which is taken off here. A failed
    // conversion returns 0, becomes -1 and ends in the test below.
    int nChars = ::MultiByteToWideChar(CP_ACP, 0, lf.lfFaceName, -1, name, 256) - 1;
    if (nChars <= 0)
        return 0;

    WORD nOptions = (WORD)((lf.lfItalic ? 0x02 : 0) | (lf.lfStrikeOut ? 0x08 : 0));
    // This value stays when the style has no text colour, the colour is black, or no palette index
    // is found for it.
    WORD nColor = 0x7FFF;
    if (style.GetInclude(CGXStyle::ibTextColor))
    {
        COLORREF cr = style.GetTextColor();
        CGXExcelColorTable* pColors = dynamic_cast<CGXExcelColorTable*>(GXExFindTable(GX_EXCEL_PALETTE));
        int nIndex = pColors == NULL ? -1 : pColors->FindColorIndex(cr);
        if (cr != 0 && cr != 0x7FFF && nIndex >= 0)
            nColor = (WORD)nIndex;
    }
    WORD nHeight = font.GetIncludeSize() ? (WORD)((int)font.GetSize() * 20) : 0;

    BYTE* body = pBuffer + 4;
    GXExPutWord(pBuffer, GX_EXCEL_FONT);
    // The length leaves out the 4-byte header: "Arial" has 5 characters, so 26 is stored here and
    // 30 is returned.
    GXExPutWord(pBuffer + 2, (WORD)(16 + 2 * nChars));
    GXExPutWord(body, nHeight);
    GXExPutWord(body + 2, nOptions);
    GXExPutWord(body + 4, nColor);
    GXExPutWord(body + 6, (WORD)lf.lfWeight);
    GXExPutWord(body + 8, 0);
    body[10] = lf.lfUnderline;
    body[11] = lf.lfPitchAndFamily;
    body[12] = lf.lfCharSet;
    body[13] = 0;
    body[14] = (BYTE)nChars;
    // Bit 0 marks 16-bit characters, the same bit ReadRecord tests.
    body[15] = 1;
    for (int i = 0; i < nChars; i++)
        GXExPutWord(body + 16 + 2 * i, name[i]);
    return 20 + 2 * nChars;
}

UINT CGXExcelFontTable::GetFontIndex(const CGXExcelFontIndex& key) const
{
    auto it = m_fontIndex.find(key);
    // 0 is also a real index, that of the first font written; HasFontIndex tells the two cases
    // apart.
    return it == m_fontIndex.end() ? 0 : it->second;
}

void CGXExcelFontTable::SetFontIndex(const CGXExcelFontIndex& key, UINT nIndex)
{
    m_fontIndex[key] = nIndex;
}

BOOL CGXExcelFontTable::HasFontIndex(const CGXExcelFontIndex& key) const
{
    return m_fontIndex.count(key) != 0;
}

void CGXExcelFontTable::ResetTable()
{
    CGXExcelBaseTable::ResetTable();
    m_fontIndex.clear();
    m_nNextIndex = 0;
}

void CGXExcelFontTable::AdvanceIndex()
{
    // Font index 4 does not exist in a workbook: readers skip it.
    if (++m_nNextIndex == 4)
        m_nNextIndex = 5;
}

void CGXExcelFontTable::WriteFontOnce(IStream* pStream, DWORD* pTotal, const CGXStyle& completed, DWORD nDisc)
{
    if (!completed.GetInclude(CGXStyle::ibFont))
        return;
    CGXExcelFontIndex key(completed, nDisc);
    if (HasFontIndex(key))
        return;
    CGXFont font;
    completed.GetFont(font);
    BYTE buffer[recordBufferSize] = {};
    DWORD nLength = BuildFontRecord(font, buffer, completed);
    // A font without a record takes no index and leaves no key, so the numbering has no gap for
    // it.
    if (nLength == 0)
        return;
    SetFontIndex(key, m_nNextIndex);
    AdvanceIndex();
    GXExWriteBytes(pStream, buffer, nLength, pTotal);
}

void CGXExcelFontTable::CollectCellFont(IStream* pStream, DWORD* pTotal, const CGXStyle& style, DWORD nDisc)
{
    WriteFontOnce(pStream, pTotal, style, nDisc);
}

BOOL CGXExcelFontTable::WriteRecords(IStream* pStream, DWORD* pTotal, CGXGridParam** ppParams, DWORD nSheets)
{
    if (ppParams == NULL || ppParams[0] == NULL)
        throw gxExcelErrNoParam;
    const CGXStylesMap* pStylesMap = ppParams[0]->GetStylesMap();
    if (pStylesMap == NULL)
        throw gxExcelErrNoStylesMap;
    // Numbering starts afresh with each write; the entries read earlier are not touched.
    m_fontIndex.clear();
    m_nNextIndex = 0;

    // The Standard style's font stands for the four fonts every workbook starts with.
    const CGXStyle* pStandard = GXExStandardStyle(pStylesMap);
    if (pStandard != NULL && pStandard->GetInclude(CGXStyle::ibFont))
    {
        CGXFont font;
        pStandard->GetFont(font);
        BYTE buffer[recordBufferSize] = {};
        DWORD nLength = BuildFontRecord(font, buffer, *pStandard);
        if (nLength != 0)
        {
            SetFontIndex(CGXExcelFontIndex(*pStandard, GX_EXCEL_SHARED_FONT), 0);
            // The five equal records take the indexes 0, 1, 2, 3 and 5, so the next font gets 6.
            // The key points to the first of them.
            for (int i = 0; i < 5; i++)
            {
                GXExWriteBytes(pStream, buffer, nLength, pTotal);
                AdvanceIndex();
            }
        }
    }

    GXExForEachBaseStyle(pStylesMap, [&](WORD nID, const CString&, const CGXStyle& style) {
        if (nID == pStylesMap->m_wStyleStandard || !style.GetInclude(CGXStyle::ibFont))
            return;
        // The merge works on a clone, so the stored base style keeps its own attributes. The key
        // comes from the completed style, and a later look-up has to build it from a style
        // completed the same way.
        CGXStyle* pCompleted = style.Clone();
        if (pStandard != NULL)
            pCompleted->MergeStyle(*pStandard, gxApplyNew);
        WriteFontOnce(pStream, pTotal, *pCompleted, GX_EXCEL_SHARED_FONT);
        delete pCompleted;
    });

    for (DWORD nSheet = 0; nSheet < nSheets; nSheet++)
    {
        // The kinds seen are kept per sheet because the sheet ordinal is part of the key.
        GXExCellKinds kinds;
        GXExWalkSheetStyles(ppParams[nSheet], TRUE, [&](const GXExSheetStyle& s) {
            DWORD nSeen;
            if ((s.bFormulaSheet && !s.pStyle->GetInclude(CGXStyle::ibFont)) || kinds.Find(s, 0, nSeen))
                return;
            CGXStyle* pCompleted = GXExCompleteStyle(*s.pStyle, s.pRowStyle, s.pColStyle, pStylesMap);
            // The same font used on ordinary sheets 0 and 1 is written twice, once under each
            // ordinal. Cells of a formula sheet share their discriminator with the base styles and
            // can reuse a record written for those.
            CollectCellFont(pStream, pTotal, *pCompleted, s.bFormulaSheet ? GX_EXCEL_SHARED_FONT : nSheet);
            delete pCompleted;
            kinds.Remember(s, 0, 0);
        });
    }
    return TRUE;
}
