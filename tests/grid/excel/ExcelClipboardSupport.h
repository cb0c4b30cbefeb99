// What the workbook clipboard tests share: a workbook grid window with formulas or without, the
// clipboard's workbook, and workbook blocks made of records, offered alone as another program
// offers them.
#pragma once
#include "ExcelTestApp.h"
#include "tests/grid/GridTestWindow.h"
#include "grid/core/AppData.h"
#include "grid/core/GridParam.h"
#include "grid/core/Style.h"
#include "grid/excel/ExcelHandler.h"
#include "grid/excel/ExcelReadWnd.h"
#include "grid/formula/FormulaSheet.h"
#include <gtest/gtest.h>

// The registered "BIFF8" format.
extern const UINT kBiff8;

// A shown workbook grid, with formulas that travel as formulas or without formulas.
struct ExcelWindow
{
    CWnd parent;
    CGXExcelReadWnd* pGrid;
    // pMade: a grid of a derived class to show instead (the window deletes it).
    explicit ExcelWindow(BOOL bFormulas = TRUE, CGXExcelReadWnd* pMade = NULL)
        : pGrid(pMade != NULL ? pMade : new CGXExcelReadWnd)
    {
        EnsureGridLibrary();
        parent.CreateEx(0, AfxRegisterWndClass(0), _T("Blatt"), WS_POPUP | WS_VISIBLE,
                        CRect(20, 20, 420, 270), NULL, 0);
        pGrid->Create(WS_VISIBLE | WS_CHILD, CRect(0, 0, 400, 250), &parent, 100);
        CGXExcelReadWnd::RegisterSelfDeleting(pGrid);
        if (bFormulas)
        {
            pGrid->EnableFormulaEngine();
            pGrid->m_nClipboardFlags |= CGXGridCore::clipStyleType; // formulas travel as formulas
        }
        pGrid->OnGridInitialUpdate();
        pGrid->InitSheetSize();
        pGrid->InitSheetDefaults();
    }
    ~ExcelWindow()
    {
        parent.DestroyWindow();
    }
    CString Expression(ROWCOL nRow, ROWCOL nCol)
    {
        CGXFormulaSheet* pSheet = pGrid->GetFormulaSheet();
        return pSheet != NULL ? pSheet->GetExpressionTextRowCol(nRow, nCol) : CString("<no formula sheet>");
    }
    BOOL Bold(ROWCOL nRow, ROWCOL nCol)
    {
        CGXStyle style;
        pGrid->ComposeStyleRowCol(nRow, nCol, &style);
        return style.GetFontPtr() != NULL && style.GetFontPtr()->GetIncludeWeight() &&
               style.GetFontPtr()->GetWeight() >= FW_BOLD;
    }
    CString Value(ROWCOL nRow, ROWCOL nCol)
    {
        return pGrid->GetComposedValueText(nRow, nCol);
    }
};

// OLE for the clipboard, and an empty clipboard and no workbook exchange running after each test.
class ExcelClipboard : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
        EnsureGridLibrary();
        ASSERT_NE(nullptr, GXGetAppData()->m_pExcelClipboardImp);
    }
    void TearDown() override
    {
        if (::OpenClipboard(NULL))
        {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        EXPECT_EQ(0u, GXExGetClipboardMode());
        ::OleUninitialize();
    }
};

// The clipboard's workbook storage, through OLE as another program sees it (null without one).
IStorage* ClipboardStorage();
// A storage in memory with one stream of the given name and bytes.
IStorage* StorageWith(const wchar_t* pszStream, const Bytes& bytes);
// Puts the storage (taken over) and an optional text as the clipboard's only data.
void OfferOnClipboard(IStorage* pStorage, const char* pszText = NULL);
// A copy of the storage in memory, to offer it again alone.
IStorage* CopyOf(IStorage* pSource);
// A workbook of one sheet with the given records between its BOF and EOF, and the workbook-global
// records before them.
Bytes OneSheetWorkbook(const Bytes& sheet, const Bytes& globals = Bytes());
// A NUMBER record at the zero-based row and column, of the XF.
Bytes NumberAt(DWORD nRow, DWORD nCol, double d, WORD nXF = 0);
