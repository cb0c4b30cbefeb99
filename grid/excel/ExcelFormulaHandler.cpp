#include "ExcelFormulaHandler.h"
#include "ExMapHolder.h"
#include "ExcelDimensionHandler.h"
#include "ExcelFormulaApply.h"
#include "ExcelFormulaTokens.h"
#include "ExcelTokenReader.h"
#include "ExcelTokenRewriters.h"
#include "ExcelTokenWriter.h"
#include "ExcelHandlerSupport.h"
#include "ExcelXFTable.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/formula/CellStore.h"
#include "grid/formula/EngineState.h"
#include "grid/formula/FormulaSheet.h"
#include "grid/formula/FormulaText.h"
#include "grid/formula/WorksheetFunctions.h"
#include <string.h>
#include <typeinfo>

IMPLEMENT_DYNCREATE(CGXExcelFormulaHandler, CGXExcelHandler)

namespace
{
const WORD OPTION_SHARED = 0x08;
const BYTE TOKEN_EXP = 0x01;
const int EXP_SIZE = 5;
// The longest shared formula kept for each of its cells to go back into a file as read.
const WORD kMaxSharedTokensKept = 256;

// Kinds of the result field: a double unless bytes 6 and 7 are 0xFF; then byte 0 tells.
enum
{
    resultText = 0,
    resultBoolean = 1,
    resultError = 2,
    resultEmptyText = 3
};

BOOL IsMarked(const BYTE* pResult)
{
    return pResult[6] == 0xFF && pResult[7] == 0xFF;
}

WORD WordAt(const BYTE* p)
{
    return (WORD)(p[0] | (p[1] << 8));
}

BOOL SeekTo(IStream* pStream, ULONGLONG nPos)
{
    LARGE_INTEGER li;
    li.QuadPart = (LONGLONG)nPos;
    return SUCCEEDED(pStream->Seek(li, STREAM_SEEK_SET, NULL));
}

BOOL ReadExactly(IStream* pStream, void* p, ULONG n)
{
    ULONG nRead = 0;
    return SUCCEEDED(pStream->Read(p, n, &nRead)) && nRead == n;
}
} // namespace

CGXExcelFormulaHandler::CGXExcelFormulaHandler()
{
    m_head[0].SetWord(&m_formula.nRow);
    m_head[1].SetWord(&m_formula.nCol);
    m_head[2].SetXF(&m_formula.nXF);
    m_head[3].SetBuffer(m_formula.result, sizeof(m_formula.result));
    m_head[4].SetWord(&m_formula.nOptions);
    m_head[5].SetDWord(&m_formula.nChain);
    m_head[6].SetWord(&m_formula.nTokens);
}

CGXExcelFormulaHandler::~CGXExcelFormulaHandler()
{
    FreeTokens();
}

void CGXExcelFormulaHandler::FreeTokens()
{
    if (m_formula.pTokens != m_tokenBuffer.data())
        delete[] m_formula.pTokens;
    m_formula.pTokens = NULL;
}

void CGXExcelFormulaHandler::ResetRecord()
{
    FreeTokens();
    m_formula = formulaStruct();
    m_bTokensComplete = FALSE;
    m_bSharedTokens = FALSE;
    m_strCachedText.Empty();
}

BOOL CGXExcelFormulaHandler::ReadRecord(IStream* pStream, gxexpointer target, DWORD nLength)
{
    ResetRecord();
    ReadFieldList(pStream, m_head, sizeof(m_head) / sizeof(m_head[0]));

    // Every record's tokens go into the one buffer, which grows to the longest: no heap call for
    // each of a sheet's formulas.
    if (m_tokenBuffer.size() < (size_t)m_formula.nTokens + 1)
        m_tokenBuffer.resize((size_t)m_formula.nTokens + 1);
    m_formula.pTokens = m_tokenBuffer.data();
    m_formula.pTokens[m_formula.nTokens] = 0;
    m_bTokensComplete = TRUE;
    if (m_formula.nTokens > 0)
    {
        CGXExcelFieldDesc tokens;
        tokens.SetBuffer(m_formula.pTokens, m_formula.nTokens);
        const DWORD nBefore = GXExGetReadCount();
        try
        {
            ReadFieldList(pStream, &tokens, 1);
        }
        catch (READSEEKEXCEP* pEx)
        {
            // The record is applied all the same; its cached result stands for the formula, and
            // the tokens the record lacks are zeros.
            GXExCatchReadSeek(pEx);
            m_bTokensComplete = FALSE;
            const DWORD nGot = GXExGetReadCount() - nBefore;
            if (nGot < m_formula.nTokens)
                memset(m_formula.pTokens + nGot, 0, m_formula.nTokens - nGot);
        }
    }

    // A shared formula names its anchor cell; its tokens come from the shared-formula table.
    CGXExcelSharedFormulaTable* pTable = NULL;
    DWORD nKey = 0;
    if (m_bTokensComplete && (m_formula.nOptions & OPTION_SHARED) && m_formula.nTokens >= EXP_SIZE &&
        m_formula.pTokens[0] == TOKEN_EXP)
    {
        WORD nAnchorRow = WordAt(m_formula.pTokens + 1), nAnchorCol = WordAt(m_formula.pTokens + 3);
        nKey = CGXExcelSharedFormulaTable::MakeKey(nAnchorRow, nAnchorCol);
        pTable = dynamic_cast<CGXExcelSharedFormulaTable*>(GXExFindTable(GX_EXCEL_SHRFMLA));
        ReadFollowingRecords(
            pStream, nLength,
            pTable != NULL && !pTable->HasSharedFormula(nAnchorRow, nAnchorCol) ? pTable : NULL, nKey);
        formulaStruct* pFormula = &m_formula;
        if (pTable != NULL)
        {
            // The table replaces the tokens by the cell's and frees the ones it is given: a copy
            // of the buffer's.
            BYTE* pOwn = new BYTE[(size_t)m_formula.nTokens + 1];
            memcpy(pOwn, m_formula.pTokens, (size_t)m_formula.nTokens + 1);
            m_formula.pTokens = pOwn;
            m_bSharedTokens = pTable->ApplyToStyle(nKey, pFormula);
        }
    }
    else
        ReadFollowingRecords(pStream, nLength, NULL, 0);
    return CGXExcelHandler::ReadRecord(pStream, target, nLength);
}

void CGXExcelFormulaHandler::ReadFollowingRecords(IStream* pStream, DWORD nLength,
                                                  CGXExcelSharedFormulaTable* pTable, DWORD nKey)
{
    BOOL bText = IsMarked(m_formula.result) && m_formula.result[0] == resultText;
    if (!bText && pTable == NULL)
        return;
    LARGE_INTEGER zero = {};
    ULARGE_INTEGER start;
    if (FAILED(pStream->Seek(zero, STREAM_SEEK_CUR, &start)))
        return;
    DWORD nCount = GXExGetReadCount(), nLimit = GXExGetReadLimit();
    DWORD nBody = nLength >= 4 ? nLength - 4 : 0;
    ULONGLONG nPos = start.QuadPart + (nBody > nCount ? nBody - nCount : 0);
    // The file places SHRFMLA (or ARRAY, TABLE) directly after the FORMULA, then the STRING.
    for (int i = 0; i < 3; i++)
    {
        BYTE header[4];
        if (!SeekTo(pStream, nPos) || !ReadExactly(pStream, header, sizeof(header)))
            break;
        WORD nType = WordAt(header), nBodyLength = WordAt(header + 2);
        if (nType == GX_EXCEL_SHRFMLA)
        {
            if (pTable != NULL)
            {
                GXExSetReadCount(0);
                GXExSetReadLimit(nBodyLength);
                pTable->SetRecordLength(nBodyLength);
                pTable->ReadRecord(pStream, nKey);
                pTable = NULL;
            }
        }
        else if (nType == GX_EXCEL_STRING)
        {
            std::vector<BYTE> body(nBodyLength);
            if (bText && nBodyLength >= 3 && ReadExactly(pStream, body.data(), nBodyLength))
            {
                WORD nChars = WordAt(body.data());
                BYTE nOption = body[2];
                DWORD nBytes = (DWORD)nChars * ((nOption & 1) ? 2 : 1);
                if (3 + nBytes <= nBodyLength)
                    m_strCachedText = GXBiffCharsToText(body.data() + 3, nChars, nOption);
            }
            break;
        }
        else if (nType != GX_EXCEL_ARRAY && nType != GX_EXCEL_TABLEOP)
            break;
        nPos += 4 + nBodyLength;
    }
    SeekTo(pStream, start.QuadPart);
    GXExSetReadCount(nCount);
    GXExSetReadLimit(nLimit);
}

BOOL CGXExcelFormulaHandler::WriteRecord(IStream* pStream, gxexpointer target, DWORD* pTotal, DWORD nSheet)
{
    if (target.m_nKind != 2)
        throw gxExcelErrBadTarget;
    return CGXExcelHandler::WriteRecord(pStream, target, pTotal, nSheet);
}

void CGXExcelFormulaHandler::SetCachedValue(CGXStyle& style) const
{
    SetSavedValue(style, m_formula.result, m_strCachedText);
}

void CGXExcelFormulaHandler::SetSavedValue(CGXStyle& style, const BYTE* p, const CString& strText)
{
    if (!IsMarked(p))
    {
        double d;
        memcpy(&d, p, sizeof(d));
        GXExSetNumberValue(&style, d);
        return;
    }
    switch (p[0])
    {
    case resultText:
        if (!strText.IsEmpty())
            style.SetValue(strText);
        break;
    case resultBoolean:
        style.SetNumberValue(p[2] ? 1 : 0);
        break;
    }
}

BOOL CGXExcelFormulaHandler::StoreCachedError(CGXGridCore* pGrid) const
{
    return StoreSavedError(pGrid, m_formula.nRow, m_formula.nCol, m_formula.result);
}

BOOL CGXExcelFormulaHandler::StoreSavedError(CGXGridCore* pGrid, WORD nRow, WORD nCol, const BYTE* p)
{
    CGXFormulaSheet* pSheet = pGrid->GetFormulaSheet();
    const int nKind = IsMarked(p) && p[0] == resultError ? GXErrorLiteralOfFileCode(p[2]) : -1;
    if (nKind < 0 || pSheet == NULL)
        return FALSE;
    return pSheet->SetErrorRowCol((ROWCOL)nRow + 1, (ROWCOL)nCol + 1, GXErrorLiteralCode(nKind));
}

std::map<std::tuple<CGXGridCore*, WORD, WORD>, CGXExcelFormulaHandler::SavedValueCheck>
    CGXExcelFormulaHandler::s_checks;
std::map<std::pair<ROWCOL, ROWCOL>, int> CGXExcelFormulaHandler::s_savedErrors;

const char* CGXExcelFormulaHandler::SavedErrorText(ROWCOL nRow, ROWCOL nCol)
{
    auto it = s_savedErrors.find({nRow, nCol});
    return it != s_savedErrors.end() ? GXErrorLiteralText(it->second) : NULL;
}

void CGXExcelFormulaHandler::ForgetSavedErrors()
{
    s_savedErrors.clear();
}

void CGXExcelFormulaHandler::CheckSavedValues(CGXGridCore* pGrid)
{
    if (pGrid == NULL)
    {
        s_checks.clear();
        return;
    }
    // The grid's checks, taken out at once.
    const auto first = s_checks.lower_bound(std::make_tuple(pGrid, (WORD)0, (WORD)0));
    const auto last = s_checks.upper_bound(std::make_tuple(pGrid, (WORD)0xFFFF, (WORD)0xFFFF));
    std::map<std::tuple<CGXGridCore*, WORD, WORD>, SavedValueCheck> mine;
    mine.insert(std::make_move_iterator(first), std::make_move_iterator(last));
    s_checks.erase(first, last);
    CGXFormulaSheet* pSheet = pGrid->GetFormulaSheet();
    if (pSheet == NULL)
        return;
    const int nSheet = pSheet->GetEngineSheet();
    std::vector<SavedValueCheck*> differ;
    std::vector<std::pair<WORD, WORD>> places;
    for (auto& entry : mine)
    {
        SavedValueCheck& check = entry.second;
        const WORD nFileRow = std::get<1>(entry.first), nFileCol = std::get<2>(entry.first);
        // A later record of another kind wrote the cell: nothing of the formula is left to check.
        GX_CELL* pCell = GXFindCellRecord(nSheet, (DWORD)nFileRow + 1, nFileCol);
        if (pCell == NULL || pCell->pFormula == NULL)
            continue;
        // The value the engine gives, as this program would save it beside the formula: the
        // program's own workbooks agree (the formula goes on computing), another program's
        // differ where its function found nothing.
        BYTE result[8];
        CString strText;
        GXBuildFormulaResult(nSheet, pCell, result, strText);
        if (memcmp(result, check.result, sizeof(result)) != 0 || strText != check.strText)
        {
            differ.push_back(&check);
            places.emplace_back(nFileRow, nFileCol);
        }
    }
    if (differ.empty())
        return;
    // The saved values go in together, computed with once.
    pSheet->HoldRecalc(TRUE);
    for (size_t i = 0; i < differ.size(); i++)
    {
        SavedValueCheck& check = *differ[i];
        const WORD nFileRow = places[i].first, nFileCol = places[i].second;
        CGXStyle* pStyle = pGrid->CreateStyle();
        if (CGXExcelXFTable* pXFTable = GXExGetXFTable())
            pXFTable->ApplyToStyle(check.nXF, pStyle);
        if (!StoreSavedError(pGrid, nFileRow, nFileCol, check.result))
        {
            SetSavedValue(*pStyle, check.result, check.strText);
            if (!pStyle->GetInclude(CGXStyle::ibValue))
                pStyle->SetValue(_T(""));
        }
        if (!pStyle->IsEmpty())
            GXExStoreCellStyle(pGrid, nFileRow, nFileCol, pStyle);
        else
            pGrid->RecycleStyle(pStyle);
        // Kept after the store, which drops what was kept for the cell before.
        if (!check.tokens.empty())
            KeepBytes(pSheet, nFileRow, nFileCol, std::move(check.tokens));
    }
    pSheet->HoldRecalc(FALSE);
}

BOOL CGXExcelFormulaHandler::ApplyToGrid(CGXGridCore* pGrid, DWORD)
{
    if (pGrid == NULL || pGrid->GetParam() == NULL)
        return TRUE;
    pGrid->EnableFormulaEngine();
    // The engine computes with the default functions; a set of them installed already stays.
    CGXWorksheetFunctions* pFunctions = GXGetEngineState()->m_pFunctions;
    if (pFunctions == NULL || typeid(*pFunctions) != typeid(CGXDefaultWorksheetFunctions))
        GXCreateDefaultWorksheetFunctions();
    CGXGridParam* pParam = pGrid->GetParam();
    CGXData* pData = pParam->GetData();
    CGXFormulaSheet* pSheet = DYNAMIC_DOWNCAST(CGXFormulaSheet, pData);
    if (pSheet == NULL)
    {
        pSheet = new CGXFormulaSheet;
        if (pData != NULL)
            pSheet->CopyFrom(*pData);
        pParam->SetDataObject(pSheet, TRUE);
        pSheet->InitParamObject(pParam);
        // The sheet's cells go into the engine from here on: its table takes them at once.
        if (CGXExcelDimensionHandler* pDimensions = GXExGetDimensionHandler())
            pDimensions->ReserveFormulaCells(pGrid);
    }

    if (GXExGetClipboardMode())
    {
        const BYTE* p = m_formula.result;
        const int nKind = IsMarked(p) && p[0] == resultError ? GXErrorLiteralOfFileCode(p[2]) : -1;
        if (nKind >= 0)
            s_savedErrors[{(ROWCOL)m_formula.nRow + 1, (ROWCOL)m_formula.nCol + 1}] = nKind;
    }
    BOOL bKeepTokens = FALSE, bCheckValue = FALSE;
    BOOL bStored = m_bTokensComplete && GXApplyFormulaTokens(m_formula, pSheet, &bKeepTokens, &bCheckValue);
    // Whether the formula computes what the file saved is known once the sheet is read.
    // Its bytes are held only where they would be kept for the cell anyway.
    const auto place = std::make_tuple(pGrid, m_formula.nRow, m_formula.nCol);
    if (bCheckValue)
    {
        SavedValueCheck& check = s_checks[place];
        check.nXF = m_formula.nXF;
        memcpy(check.result, m_formula.result, sizeof(check.result));
        check.strText = m_strCachedText;
        check.tokens.clear();
        if (TokensKept(GXTokensStandAlone(m_formula.pTokens, m_formula.nTokens)))
            check.tokens.assign(m_formula.pTokens, m_formula.pTokens + m_formula.nTokens);
    }
    else if (!s_checks.empty())
        s_checks.erase(place);
    if (!bStored)
        LogFormat1(_T("Formula kept as its value, row %u\n"), m_formula.nRow);

    // A formula's value is the engine's: a cell whose format is the standard one the read gives
    // the sheet needs no style. A paste keeps the target's standard, so its cells keep theirs.
    CGXExcelXFTable* pXFTable = GXExGetXFTable();
    if (bStored && !GXExGetClipboardMode() && pXFTable != NULL && pXFTable->GivesStandard(m_formula.nXF))
    {
        KeepTokens(pSheet, bKeepTokens);
        return TRUE;
    }
    CGXStyle* pStyle = pGrid->CreateStyle();
    if (pXFTable != NULL)
        pXFTable->ApplyToStyle(m_formula.nXF, pStyle);
    // The value a formula kept: an error stays an error.
    if (!bStored && !StoreCachedError(pGrid))
        SetCachedValue(*pStyle);
    if (!pStyle->IsEmpty())
        GXExStoreCellStyle(pGrid, m_formula.nRow, m_formula.nCol, pStyle);
    else
        pGrid->RecycleStyle(pStyle);
    KeepTokens(pSheet, bKeepTokens);
    return TRUE;
}

BOOL CGXExcelFormulaHandler::TokensKept(BOOL bKeep) const
{
    // A shared formula is kept for each of its cells only while short: a file of small cell
    // records naming one long shared formula would otherwise make every record hold a copy of it.
    return bKeep && (!m_bSharedTokens || m_formula.nTokens <= kMaxSharedTokensKept);
}

void CGXExcelFormulaHandler::KeepTokens(CGXFormulaSheet* pSheet, BOOL bKeep) const
{
    // Computed or shown as its saved value, the formula goes back into a file as read while the
    // cell is untouched.
    if (TokensKept(bKeep))
        KeepBytes(pSheet, m_formula.nRow, m_formula.nCol,
                  std::vector<BYTE>(m_formula.pTokens, m_formula.pTokens + m_formula.nTokens));
}

void CGXExcelFormulaHandler::KeepBytes(CGXFormulaSheet* pSheet, WORD nRow, WORD nCol,
                                       std::vector<BYTE>&& tokens)
{
    // The file counts rows from 0 and columns from 0; the engine rows from 1, columns from 0.
    DWORD nLastRow = 0, nLastCol = 0;
    GXTokensLastPlace(tokens.data(), (int)tokens.size(), nLastRow, nLastCol);
    pSheet->KeepForeignFormula((ROWCOL)nRow + 1, (ROWCOL)nCol + 1, std::move(tokens), nLastRow + 1, nLastCol);
}
