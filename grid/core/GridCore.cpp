// The grid engine: construction, binding of the parameter object, the initial update, the cell
// controls, the cached base styles, destruction, and the forwarders to per-grid components.
#include <algorithm>
#include "grid/core/GridCore.h"
#include "grid/core/GridAxis.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/LongOperation.h"
#include "grid/core/PluginComponent.h"
#include "GridIds.h"

int g_nGridDCUsers = 0;

// Sets up only what needs neither a window handle nor a parameter object: ids, system metrics,
// hash tables and empty rectangles. Styles, controls and the data object wait for
// OnGridInitialUpdate, so the getters that need m_pParam throw or return NULL until then.
CGXGridCore::CGXGridCore(CWnd* pGridWnd, CDocument* pDocument, BOOL bIsView)
    : m_ownedImps(10), m_pAppData(GXGetAppData()), m_pGridWnd(pGridWnd), m_pGridDoc(pDocument),
      m_bIsViewContext(bIsView), m_deleteList(10), m_pDataClass(RUNTIME_CLASS(CGXData))
{
    // One counter serves the grids of the whole process, so the first grid gets id 1 and the
    // number of a destroyed grid is not handed out again.
    static UINT s_nLastGridId = 0;
    m_nGridId = ++s_nLastGridId;
    m_nDefaultStyleType = m_pAppData->m_nDefaultStyleType;
    m_cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    m_cyFrame = ::GetSystemMetrics(SM_CYFRAME);
    m_cxBorder = ::GetSystemMetrics(SM_CXBORDER);
    m_cyBorder = ::GetSystemMetrics(SM_CYBORDER);
    m_hcurArrow = ::LoadCursor(NULL, IDC_ARROW);
    // The table size has to be set while the map is still empty, so it is done here before an
    // entry can exist. A prime size such as 257 spreads the keys better, since the bucket is the
    // hash modulo the size.
    m_cellObjects.InitHashTable(257);
    // The style cache holds the cells of a paint, a thousand and more on a large screen.
    m_styleCache.InitHashTable(1021);
    m_rectPrinting.SetRectEmpty();
    m_rectPreset.SetRectEmpty();
    // The factory receives a grid whose derived constructors have not run yet. Virtual calls it
    // makes on the grid from here end in CGXGridCore's own versions.
    if (m_pAppData->m_pControlFactory != NULL && !m_bInitDone)
        m_pAppData->m_pControlFactory->InitializeGridComponents(this);
}

// The order matters: ReleaseParamObject runs first because it still calls Free on the scratch
// styles that are deleted right after it. The lists are then emptied one by one; GetNext moves pos
// on before the object is deleted, so the walk never depends on a dead object.
CGXGridCore::~CGXGridCore()
{
    GXGetFindReplaceSettings()->ForgetGrid(this);
    ReleaseParamObject();
    delete m_pExtraObject;
    m_pExtraObject = NULL;
    delete m_pStyleValue;
    delete m_pStyleGetValue;
    delete m_pStyleScratch3;
    m_pStyleValue = m_pStyleGetValue = m_pStyleScratch3 = NULL;

    POSITION pos = m_ownedImps.GetHeadPosition();
    while (pos != NULL)
        delete (CObject*)m_ownedImps.GetNext(pos);
    m_ownedImps.RemoveAll();
    pos = m_pluginList.GetHeadPosition();
    while (pos != NULL)
        delete m_pluginList.GetNext(pos);
    m_pluginList.RemoveAll();
    delete m_pAuxPlugin;
    m_pAuxPlugin = NULL;
    pos = m_deleteList.GetHeadPosition();
    while (pos != NULL)
        delete m_deleteList.GetNext(pos);
    m_deleteList.RemoveAll();
    // The map owns its values but not its keys. The values are deleted as CObject, so whatever is
    // stored here must derive from CObject and be stored by its CObject address.
    pos = m_cellObjects.GetStartPosition();
    while (pos != NULL)
    {
        void* pKey;
        void* pValue;
        m_cellObjects.GetNextAssoc(pos, pKey, pValue);
        delete (CObject*)pValue;
    }
    m_cellObjects.RemoveAll();
    for (CGXStyle* pStyle : m_freeStyles)
        delete pStyle;
    m_freeStyles.clear();
    // The grid was registered under the parameter object, the properties, the styles map and the
    // data object. This single call passes the grid alone, because those four may already be gone
    // by now.
    m_pAppData->UnregisterGrid(this);
    delete m_pFontMap;
    delete m_pBrushMap;
    delete m_pPenMap;
}

// Takes the grid back to the state without a parameter object: everything derived from it goes,
// while the window, plugins and components stay. A later OnGridInitialUpdate then finds m_pParam
// NULL and builds a new one, unless AttachParamObject has supplied one before.
void CGXGridCore::ReleaseParamObject()
{
    POSITION pos = m_ControlMap.GetStartPosition();
    while (pos != NULL)
    {
        void* pKey;
        void* pValue;
        m_ControlMap.GetNextAssoc(pos, pKey, pValue);
        delete (CGXControl*)pValue;
    }
    m_ControlMap.RemoveAll();
    // The default control is one of the map's controls and was deleted in the loop above, so the
    // pointer is cleared and not deleted again. The same goes for m_pLastControl and
    // m_pCurrentCellControl below.
    m_pDefaultControl = NULL;
    // The keep-all setting is switched off just for the two calls that free the caches, then
    // restored, so that it does not hold back the release and still applies to the next parameter
    // object.
    BOOL bKeepAll = m_bKeepAllCaches;
    m_bKeepAllCaches = FALSE;
    FreeObjectCache();
    FreeFontCache();
    m_bKeepAllCaches = bKeepAll;
    if (m_pCurrentCellStyle != NULL)
    {
        delete m_pCurrentCellStyle;
        m_pCurrentCellStyle = NULL;
    }
    // A borrowed parameter object is merely forgotten, since another owner deletes it. Clearing
    // m_bOwnParam as well keeps a following AttachParamObject from treating a stale flag as
    // ownership.
    if (m_bOwnParam)
        delete m_pParam;
    m_pParam = NULL;
    m_bOwnParam = FALSE;
    m_pLastControl = NULL;
    m_nLastControlId = 0;
    m_pCurrentCellControl = NULL;
    // The scratch styles are emptied but kept for reuse, whereas the three base styles below are
    // deleted: those are clones from the styles map of the old parameter object and would be wrong
    // for the next one.
    for (CGXStyle* p : {m_pStyleValue, m_pStyleGetValue, m_pStyleScratch3})
        if (p != NULL)
            p->Free();
    delete m_pStyleStandard;
    delete m_pStyleRowHeader;
    delete m_pStyleColHeader;
    m_pStyleStandard = m_pStyleRowHeader = m_pStyleColHeader = NULL;
}

// Swaps the pointer and the ownership flag and does no more; registration and the missing parts
// follow in OnGridInitialUpdate. NULL asks for a fresh object, for which bMustDelete should be
// TRUE, as the caller has no pointer to delete it by.
void CGXGridCore::AttachParamObject(CGXGridParam* pParam, BOOL bMustDelete)
{
    if (pParam == NULL)
    {
        pParam = new CGXGridParam;
        if (pParam == NULL)
            AfxThrowMemoryException();
    }
    // Attaching the same object again must not delete it, so the pointers are compared first. In
    // that case the call changes just who owns the object.
    if (m_pParam != pParam && m_bOwnParam)
        delete m_pParam;
    m_pParam = pParam;
    m_bOwnParam = bMustDelete;
}

// The destructor deletes these entries through a cast from void* to CObject*. The pointer passed
// in must therefore be the address of the CObject part, and it must be added once only. Adding at
// the head means the last one added is destroyed first.
void CGXGridCore::AddOwnedImp(void* pImp)
{
    m_ownedImps.AddHead(pImp);
}

// Hands the plugin to the grid, which deletes it in the destructor. The plugin is not connected to
// the window here; that happens in OnGridInitialUpdate, so this suits plugins added before it.
void CGXGridCore::AddPlugin(CGXPluginComponent* pPlugin)
{
    m_pluginList.AddTail(pPlugin);
}

void CGXGridCore::AttachPluginComponent(CGXPluginComponent* pPlugin)
{
    m_pluginList.AddTail(pPlugin);
    // With a live window the plugin is connected at once. Without one it just waits in the list,
    // and OnGridInitialUpdate connects it later.
    if (m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL)
        pPlugin->PlugIn(m_pGridWnd);
}

// There is one auxiliary plugin at a time, owned by the grid, and setting another deletes the old
// one. Passing the present one again keeps it and updates the flag; NULL removes it. bEnabled is
// stored but does not decide whether PlugIn is called.
void CGXGridCore::SetAuxiliaryPlugin(CGXPluginComponent* pPlugin, BOOL bEnabled)
{
    if (pPlugin != m_pAuxPlugin)
        delete m_pAuxPlugin;
    m_pAuxPlugin = pPlugin;
    m_bAuxPluginEnabled = bEnabled;
    if (pPlugin != NULL && m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL)
        pPlugin->PlugIn(m_pGridWnd);
}

// Brings the grid to a state in which it can draw. The steps build on each other: the styles map
// needs the style class, the base styles need the map, and the default control needs the standard
// style. Parts that the parameter object already has are kept, so a second grid on the same object
// shares them and just registers itself.
void CGXGridCore::OnGridInitialUpdate()
{
    // 1. The library must have been initialised.
    WNDCLASSA wc;
    // GetClassInfoA fails when the window class is not registered for this instance. The test
    // comes before the first change to the grid, so the exception leaves nothing half built.
    if (!::GetClassInfoA(AfxGetInstanceHandle(), "GXWND", &wc))
        AfxThrowNotSupportedException();

    // 2. - 3.
    m_pAppData->m_bPopupActive = FALSE;
    // Plugins are connected before step 5, so their PlugIn cannot count on the grid having a
    // parameter object, properties or styles.
    POSITION pos = m_pluginList.GetHeadPosition();
    while (pos != NULL)
        ((CGXPluginComponent*)m_pluginList.GetNext(pos))->PlugIn(m_pGridWnd);
    if (m_pAuxPlugin != NULL)
        m_pAuxPlugin->PlugIn(m_pGridWnd);

    // 4. Scratch styles.
    if (m_pStyleValue == NULL)
        m_pStyleValue = new CGXStyle;
    if (m_pStyleGetValue == NULL)
        m_pStyleGetValue = new CGXStyle;
    // The class is read from the object itself. If a scratch style of a derived class was set
    // before this call, the styles map created in step 7 is given that class too.
    m_pStyleClass = m_pStyleValue->GetRuntimeClass();
    if (m_pStyleScratch3 == NULL)
        m_pStyleScratch3 = new CGXStyle;

    // 5. Parameter object.
    if (m_pParam == NULL)
        AttachParamObject(new CGXGridParam, TRUE);
    m_pAppData->RegisterGrid(m_pParam, this);
    FreeObjectCache();

    // 6. Properties.
    if (m_pParam->GetProperties() == NULL)
    {
        CGXProperties* pProps = new CGXProperties;
        // The defaults go in first and the profile is read over them, so values kept by the user
        // come last. The TRUE passed below makes the parameter object the owner.
        pProps->AddDefaultUserProperties();
        if (m_pAppData->m_pProfileImp != NULL)
            pProps->ReadProfile();
        m_pParam->SetPropertiesObject(pProps, TRUE);
    }
    m_pAppData->RegisterGrid(m_pParam->GetProperties(), this);

    // 7. Styles map.
    if (m_pParam->GetStylesMap() == NULL)
    {
        CGXStylesMap* pMap = new CGXStylesMap(m_pStyleClass);
        pMap->CreateStandardStyles();
        if (m_pAppData->m_pProfileImp != NULL)
            pMap->ReadProfile();
        m_pParam->SetStylesMapObject(pMap, TRUE);
    }
    m_pAppData->RegisterGrid(m_pParam->GetStylesMap(), this);

    // 8. Base styles.
    delete m_pStyleStandard;
    delete m_pStyleRowHeader;
    delete m_pStyleColHeader;
    m_pStyleStandard = m_pStyleRowHeader = m_pStyleColHeader = NULL;
    GetDefaultBaseStyle();
    GetRowHeaderBaseStyle();
    GetColHeaderBaseStyle();

    // 9. Default control.
    WORD nStdControl = GetDefaultBaseStyle().GetControl();
    if (m_pAppData->m_pControlFactory != NULL)
    {
        CGXControl* pControl = m_pAppData->m_pControlFactory->CreateControl(nStdControl, this);
        if (pControl != NULL)
            RegisterControl(nStdControl, pControl, TRUE, FALSE);
    }

    // 10. Data object.
    if (m_pParam->GetData() == NULL)
    {
        // The class can be exchanged through m_pDataClass before this point. It must support
        // dynamic creation and derive from CGXData, because the result is cast without a check.
        CGXData* pData = (CGXData*)m_pDataClass->CreateObject();
        m_pParam->SetDataObject(pData, TRUE);
        pData->InitParamObject(m_pParam);
    }
    m_pAppData->RegisterGrid(m_pParam->GetData(), this);

    // 11. Ready to draw.
    m_pParam->m_bInitialized = TRUE;
    if (m_pParam->GetProperties() != NULL)
        m_nZoom = m_pParam->GetProperties()->m_nValue100;
    CalcCharMetricsFromStandard();
    m_bInitDone = TRUE;

    // 12. The top row and left column lie after the frozen ones.
    m_nTopRow = std::max(m_nTopRow, GetFrozenRows() + 1);
    m_nLeftCol = std::max(m_nLeftCol, GetFrozenCols() + 1);

    // 13. The window-settings object is not used by this program.

    // 14. A saved current cell inside the counts is taken over.
    ROWCOL nRow = m_pParam->m_nCurrentRow, nCol = m_pParam->m_nCurrentCol;
    // Row or column 0 is no cell to stand on, and a saved row 12 in a sheet of 10 rows no longer
    // exists; both go to the else branch. That branch leaves the numbers saved in the parameter
    // object untouched, because StoreCurrentCell(FALSE) returns before it writes them.
    if (nRow > 0 && nCol > 0 && nRow <= GetRowCount() && nCol <= GetColCount())
        StoreCurrentCell(TRUE, nRow, nCol);
    else
        StoreCurrentCell(FALSE);

    // 15.
    if (!m_pParam->m_SelectedRanges.IsEmpty())
        m_lastSelectedRange = *m_pParam->m_SelectedRanges.GetTail();
    m_pCurrentCellControl = NULL;
    CalcCharMetricsFromStandard();

    // 16.
    UpdateScrollbars(TRUE, FALSE);
}

// Finds the control for an id in widening steps: the default for id 0, the control returned last,
// the map, and at last the factory. The result can still be NULL if there is no default control.
// The grid keeps ownership of what is returned.
CGXControl* CGXGridCore::GetRegisteredControl(WORD nID)
{
    if (nID == 0)
        return m_pDefaultControl;
    // Neighbouring cells mostly use the same control, so remembering one id and its control saves
    // the map lookup. RegisterControl and ReleaseParamObject must clear this pair whenever the
    // control behind it is deleted.
    if (m_pLastControl != NULL && nID == m_nLastControlId)
        return m_pLastControl;
    void* p = NULL;
    if (!m_ControlMap.Lookup((void*)(UINT_PTR)nID, p))
    {
        CGXControl* pNew = m_pAppData->m_pControlFactory != NULL
                               ? m_pAppData->m_pControlFactory->CreateControl(nID, this)
                               : NULL;
        // The fallback is not entered in the map under the unknown id. Otherwise one control would
        // stand under two ids and ReleaseParamObject would delete it twice. The price is that the
        // factory is asked again at the next request for this id.
        if (pNew == NULL)
            return m_pDefaultControl;
        RegisterControl(nID, pNew, FALSE, TRUE);
        p = pNew;
    }
    m_pLastControl = (CGXControl*)p;
    m_nLastControlId = nID;
    return m_pLastControl;
}

// Takes over the control and makes it the one for nID. A different control already there is
// deleted, so pointers to it held outside the grid become invalid. A control must not be
// registered under two ids, as each map entry is deleted separately.
void CGXGridCore::RegisterControl(WORD nID, CGXControl* pControl, BOOL bDefault, BOOL bAddToStylesMap)
{
    void* p = NULL;
    if (m_ControlMap.Lookup((void*)(UINT_PTR)nID, p) && p != pControl)
    {
        // The pointers that share the old control are cleared before it is deleted. Clearing the
        // default one also has an effect further down: the new control becomes the default even
        // when bDefault is FALSE.
        if (p == m_pLastControl)
        {
            m_pLastControl = NULL;
            m_nLastControlId = 0;
        }
        if (p == m_pDefaultControl)
            m_pDefaultControl = NULL;
        if (p == m_pCurrentCellControl)
            m_pCurrentCellControl = NULL;
        delete (CGXControl*)p;
    }
    // The id itself, widened to pointer size, serves as the key; nothing lies at that address.
    m_ControlMap[(void*)(UINT_PTR)nID] = pControl;
    if (bAddToStylesMap && m_pParam != NULL && m_pParam->GetStylesMap() != NULL)
        m_pParam->GetStylesMap()->AddControlName(nID);
    if (bDefault || m_pDefaultControl == NULL)
        m_pDefaultControl = pControl;
}

CGXControl* CGXGridCore::GetControl(ROWCOL nRow, ROWCOL nCol)
{
    return GetRegisteredControl(LookupStyleRowCol(nRow, nCol).GetControl());
}

// Base styles are cached as copies, looked up by the ids the styles map keeps for them.
static CGXStyle& CachedBaseStyle(CGXGridParam* pParam, CGXStyle*& pCache, WORD CGXStylesMap::*pId)
{
    // One function serves three styles: pId is a pointer to the member that holds the id in the
    // styles map, and pCache refers to the grid's own pointer, so the clone is stored in the grid.
    if (pParam == NULL || pParam->GetStylesMap() == NULL)
        AfxThrowNotSupportedException();
    if (pCache == NULL)
    {
        CGXStylesMap* pMap = pParam->GetStylesMap();
        const CGXStyle* pStyle = NULL;
        if (!pMap->LookupStyle(pMap->*pId, pStyle))
            AfxThrowNotSupportedException();
        // The clone belongs to the grid and is not refreshed when the map's style changes. To show
        // such a change, the cached pointer must be deleted and set to NULL, as
        // OnGridInitialUpdate does.
        pCache = pStyle->Clone();
    }
    return *pCache;
}

CGXStyle& CGXGridCore::GetDefaultBaseStyle()
{
    return CachedBaseStyle(m_pParam, m_pStyleStandard, &CGXStylesMap::m_wStyleStandard);
}

CGXStyle& CGXGridCore::GetRowHeaderBaseStyle()
{
    return CachedBaseStyle(m_pParam, m_pStyleRowHeader, &CGXStylesMap::m_wStyleRowHeader);
}

CGXStyle& CGXGridCore::GetColHeaderBaseStyle()
{
    return CachedBaseStyle(m_pParam, m_pStyleColHeader, &CGXStylesMap::m_wStyleColHeader);
}

// Unlike the three getters above, this returns the style the map hands out, without cloning it. A
// change made through this reference does not reach the cached copies. An unknown id throws, so
// there is no NULL to test for.
CGXStyle& CGXGridCore::LookupBaseStyle(WORD nID)
{
    if (m_pParam == NULL || m_pParam->GetStylesMap() == NULL)
        AfxThrowNotSupportedException();
    CGXStyle* pStyle = NULL;
    if (!m_pParam->GetStylesMap()->LookupStyle(nID, pStyle))
        AfxThrowNotSupportedException();
    return *pStyle;
}

void CGXGridCore::SetModifiedFlag(BOOL bModified)
{
    if (m_bUpdateDoc && m_pGridDoc != NULL)
        m_pGridDoc->SetModifiedFlag(bModified);
}

void CGXGridCore::SetPrinting(BOOL bPrinting, BOOL bClientToPrint)
{
    // An open edit is stored and its control deactivated before the printing flag is set, so the
    // printed cell shows the text just typed and not an active edit control.
    if (bPrinting && m_bCurrentCellValid)
    {
        CGXControl* pControl =
            GetRegisteredControl(LookupStyleRowCol(m_nCurrentRow, m_nCurrentCol).GetControl());
        if (pControl != NULL && pControl->IsActive())
        {
            TransferCurrentCell(TRUE, GX_NOREDRAW, TRUE);
            pControl->SetActive(FALSE);
        }
    }
    m_bPrinting = bPrinting;
    if (m_pParam != NULL && m_pParam->GetProperties() != NULL)
        m_pParam->GetProperties()->m_abFlags[CGXProperties::flagPrinting] = bPrinting;
    // Here the visible client area serves as the page. The screen's character sizes are taken over
    // and output starts at the first cell that is not frozen: with one frozen row and no frozen
    // column that is row 2, column 1.
    if (bClientToPrint && m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL)
    {
        m_pGridWnd->GetClientRect(&m_rectPrinting);
        m_nPrintCharWidth = m_nCharWidth;
        m_nPrintCharHeight = m_nCharHeight;
        m_nPrintTopRow = GetFrozenRows() + 1;
        m_nPrintLeftCol = GetFrozenCols() + 1;
    }
}

// Picks the area by priority: the print rectangle while printing, then a preset one if it is not
// empty, then the client area. Without a window the result is empty.
CRect CGXGridCore::GetDrawingRect() const
{
    CRect rect(0, 0, 0, 0);
    if (m_bPrinting)
        rect = m_rectPrinting;
    else if (!m_rectPreset.IsRectEmpty())
        rect = m_rectPreset;
    else if (m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL)
    {
        // While line paints are counted, the client area is fetched once and reused. With the
        // count at 2 and nothing kept, the first call asks the window and sets the flag, and the
        // next uses the stored rectangle. At count 0 each call asks again and clears the flag.
        if (!m_bClientRectKept || m_nClientLinePaints == 0)
        {
            m_pGridWnd->GetClientRect(&m_rectClientKept);
            m_bClientRectKept = m_nClientLinePaints > 0;
        }
        rect = m_rectClientKept;
    }
    // An inverted rectangle becomes an empty one, so callers can rely on width and height not
    // being negative.
    if (rect.right < rect.left || rect.bottom < rect.top)
        rect.SetRectEmpty();
    return rect;
}

int CGXGridCore::SetPaintMode(int nMode)
{
    int nOld = m_nPaintMode;
    m_nPaintMode = nMode;
    return nOld;
}

// The lock lives in the parameter object, so grids that share the object are locked together.
// Without the object the grid counts as unlocked.
BOOL CGXGridCore::IsLockUpdate() const
{
    return m_pParam != NULL && m_pParam->m_bRedrawLocked;
}

CString CGXGridCore::GetStoredValueText(ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle style;
    GetStyleRowCol(nRow, nCol, style, gxCopy, 0);
    return style.GetValue();
}

CString CGXGridCore::GetComposedValueText(ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle style;
    ComposeStyleRowCol(nRow, nCol, &style, TRUE);
    return style.GetValue();
}

// -- Current cell: what painting and storage need of it --------------------------------------
// The queries keep shorter names here than the grid's usual QueryCurrentCell and IsCurrentCellAt,
// and take no printing flag: they answer with the stored cell as it is (no check against the row
// and column counts, no ~0 for any row or column). Whether the current cell's control is active
// is asked of GetCurrentCellControl().

BOOL CGXGridCore::GetCurrentCell(ROWCOL& nRow, ROWCOL& nCol)
{
    // Row and column are filled in even when the answer is FALSE; they then name the cell that was
    // current last. Callers have to test the result before they treat them as the current cell.
    nRow = m_nCurrentRow;
    nCol = m_nCurrentCol;
    return m_bCurrentCellValid;
}

BOOL CGXGridCore::IsCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    return m_bCurrentCellValid && nRow == m_nCurrentRow && nCol == m_nCurrentCol;
}

// Forgetting the current cell keeps its row and column: the next key moves on from there.
void CGXGridCore::StoreCurrentCell(BOOL bSet, ROWCOL nRow, ROWCOL nCol)
{
    // The cached style and control belong to the cell being left, so both are dropped, even if the
    // same cell is set again.
    m_bCurrentCellValid = bSet;
    m_bCurrentCellStyleValid = FALSE;
    m_pCurrentCellControl = NULL;
    if (!bSet)
        return;
    m_nCurrentRow = nRow;
    m_nCurrentCol = nCol;
    if (m_pParam != NULL)
    {
        m_pParam->m_nCurrentRow = m_nCurrentRow;
        m_pParam->m_nCurrentCol = m_nCurrentCol;
    }
}

// The old cell is left as by the keyboard: its control stores its edits (or refuses the move)
// and no control stays bound to a cell that is no longer current. The focus, the selection and
// the other views stay as they are.
BOOL CGXGridCore::SetCurrentCell(ROWCOL nRow, ROWCOL nCol, UINT flags)
{
    // Of the caller's flags just GX_UPDATENOW and GX_SMART get through; other bits are masked out.
    // The three fixed bits are set whether or not the caller passed them. The result is that of
    // ChangeCurrentCell, so a refused move can be told from a done one.
    return ChangeCurrentCell(nRow, nCol, (flags & (GX_UPDATENOW | GX_SMART)) | 0x20 | 0x40 | 0x80);
}

void CGXGridCore::SetWarningText(LPCTSTR pszText)
{
    m_strWarningText = pszText;
}

// -- Selection queries ------------------------------------------------------------------------

BOOL CGXGridCore::CopyRangeList(CGXRangeList& list, BOOL bCanUseCurrentCell)
{
    // The ranges are copied one by one, so the caller owns its list and the selection may change
    // while it is used. The list passed in must not be m_SelectedRanges itself, which would be
    // emptied here before it is read.
    list.DeleteAll();
    if (m_pParam != NULL)
    {
        POSITION pos = m_pParam->m_SelectedRanges.GetHeadPosition();
        while (pos != NULL)
            list.AddTail(new CGXCellRange(*m_pParam->m_SelectedRanges.GetNext(pos)));
    }
    if (list.IsEmpty() && bCanUseCurrentCell && m_bCurrentCellValid)
        list.AddTail(new CGXCellRange(m_nCurrentRow, m_nCurrentCol));
    return !list.IsEmpty();
}

ROWCOL CGXGridCore::GetSelectedRowIntervals(CDWordArray& awTop, CDWordArray& awBottom, BOOL bRangeRowsOnly,
                                            BOOL bCanUseCurrentCell)
{
    awTop.RemoveAll();
    awBottom.RemoveAll();
    // The arrays run in parallel: entry i stands for rows awTop[i] to awBottom[i], both included.
    // With rows 2 to 4 and row 7 selected, awTop is 2, 7 and awBottom is 4, 7, and the method
    // returns 2, the number of intervals.
    if (m_pParam != NULL)
        m_pParam->m_SelectedRanges.GetRowArray(GetRowCount(), awTop, awBottom, bRangeRowsOnly);
    if (awTop.GetSize() == 0 && bCanUseCurrentCell && m_bCurrentCellValid)
    {
        awTop.Add(m_nCurrentRow);
        awBottom.Add(m_nCurrentRow);
    }
    return (ROWCOL)awTop.GetSize();
}

ROWCOL CGXGridCore::GetSelectedRows(CDWordArray& awRows, BOOL bRangeRowsOnly, BOOL bCanUseCurrentCell)
{
    CDWordArray awTop, awBottom;
    awRows.RemoveAll();
    GetSelectedRowIntervals(awTop, awBottom, bRangeRowsOnly, bCanUseCurrentCell);
    // Spreads each interval into single rows, so 2 to 4 and 7 to 7 become 2, 3, 4, 7 and the
    // result is 4. The array grows with the number of selected rows; for a large selection the
    // intervals are cheaper.
    for (INT_PTR i = 0; i < awTop.GetSize(); i++)
        for (ROWCOL r = awTop[i]; r <= awBottom[i]; r++)
            awRows.Add(r);
    return (ROWCOL)awRows.GetSize();
}

BOOL CGXGridCore::IsCellInRangeList(ROWCOL nRow, ROWCOL nCol, const CGXRangeList& list)
{
    return list.IsCellInList(nRow, nCol);
}

BOOL CGXGridCore::ReadCurrentCellText(CString& str)
{
    str.Empty();
    if (!m_bCurrentCellValid)
        return FALSE;
    CGXControl* pControl = GetControl(m_nCurrentRow, m_nCurrentCol);
    if (pControl == NULL)
        return FALSE;
    // A control already bound to this cell is not initialised again, as that could replace text
    // the user is still typing. GetCurrentText then reads what the control holds now.
    if (!pControl->IsInitAt(m_nCurrentRow, m_nCurrentCol))
        pControl->Init(m_nCurrentRow, m_nCurrentCol);
    return pControl->GetCurrentText(str);
}

// -- Forwarders to per-grid components: 0 without the component ------------------------------

#define GX_FORWARD(pImp, call) ((pImp) != NULL ? (pImp)->call : 0)
// Both macros evaluate pImp twice, so it must be an expression without side effects, such as a
// plain getter. This one expands to an if without else: use it as a statement of its own, because
// an else written after it would attach to that if.
#define GX_FORWARD_VOID(pImp, call)                                                                          \
    if ((pImp) != NULL)                                                                                      \
    (pImp)->call

void CGXGridCore::DiscardUndoInfo()
{
    GX_FORWARD_VOID(UndoRecorder(), DiscardAdvancedUndoInfo(this));
}

CObject* CGXGridCore::TakeAdvancedUndoInfo()
{
    return GX_FORWARD(UndoRecorder(), TakeAdvancedUndoInfo(this));
}

// Without a recorder the command is neither run nor deleted, so after a result of 0 from that case
// it is still the caller's. AddCommand below handles this differently.
BOOL CGXGridCore::ExecuteCommand(CObject* pCmd, int ctCmd)
{
    return GX_FORWARD(UndoRecorder(), ExecuteCommand(pCmd, this, ctCmd));
}

void CGXGridCore::RemoveCommand(int ctCmd)
{
    GX_FORWARD_VOID(UndoRecorder(), RemoveCommand(this, ctCmd));
}

BOOL CGXGridCore::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    if (UndoRecorder() != NULL)
        return UndoRecorder()->OnUpdateEditUndo(this, pCmdUI);
    // Without a recorder there is nothing to undo, so the menu item is greyed here explicitly;
    // otherwise it would keep whatever state it had.
    pCmdUI->Enable(FALSE);
    return FALSE;
}

BOOL CGXGridCore::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    if (UndoRecorder() != NULL)
        return UndoRecorder()->OnUpdateEditRedo(this, pCmdUI);
    pCmdUI->Enable(FALSE);
    return FALSE;
}

// The command passes out of the caller's hands in either case: the recorder receives it, or it is
// deleted here when there is none. Callers need no check for a recorder and must not use pCmd
// afterwards.
void CGXGridCore::AddCommand(CObject* pCmd, int ctCmd)
{
    if (pCmd == NULL)
        return;
    if (UndoRecorder() != NULL)
        UndoRecorder()->AddCommand(this, pCmd, ctCmd);
    else
        delete pCmd;
}

BOOL CGXGridCore::Undo()
{
    return GX_FORWARD(UndoRecorder(), Undo(this));
}

BOOL CGXGridCore::Redo()
{
    return GX_FORWARD(UndoRecorder(), Redo(this));
}

void CGXGridCore::BeginTrans(LPCTSTR pszName)
{
    GX_FORWARD_VOID(UndoRecorder(), BeginTransaction(this, pszName));
}

void CGXGridCore::CommitTrans()
{
    GX_FORWARD_VOID(UndoRecorder(), CommitTransaction(this));
}

void CGXGridCore::Rollback()
{
    GX_FORWARD_VOID(UndoRecorder(), Rollback(this));
}

void CGXGridCore::MoveToUndoCell(ROWCOL nRow, ROWCOL nCol, BOOL bMakeCurrent)
{
    GX_FORWARD_VOID(UndoRecorder(), ShowCommandCell(this, nRow, nCol, bMakeCurrent));
}

void CGXGridCore::OnPrepareRedraw(ROWCOL n1, ROWCOL n2, ROWCOL n3, ROWCOL n4)
{
    GX_FORWARD_VOID(m_pPrepareRedrawImp, OnPrepareRedraw(this, n1, n2, n3, n4));
}

// Flag bit 0 keeps the spans' lock, bit 1 lets the component use its cache.
void CGXGridCore::HandleVisibleRange(const CGXCellRange& range, UINT flags)
{
    if (m_pDrawSpannedCellsImp == NULL)
        return;
    CGXCellRange changed;
    // PrepareSpans stands first in the condition because it fills in changed, which the next test
    // reads. Flags of 2, for example, keep no lock but allow the cache. The window is left alone
    // while printing, as the output does not go to the screen.
    if (m_pDrawSpannedCellsImp->PrepareSpans(this, range, GetFrozenRows(), GetFrozenCols(), GetTopRow(),
                                             GetLeftCol(), GetBottomVisibleRow(), GetRightVisibleCol(),
                                             (flags & 1) != 0, &changed, (flags & 2) != 0) &&
        changed.IsValid() && !m_bPrinting && m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL)
    {
        // Spans that grew or shrank beyond the area being painted show at the next paint.
        CGXCellRange wide = changed;
        // The range is widened to whole spans before it is turned into pixels, so no part of a
        // grown or shrunken span keeps its old picture. InvalidateRect just marks the area, which
        // avoids painting inside the present paint.
        WidenByCoveredCells(wide);
        CRect rect = CalcRangeRect(wide);
        if (!rect.IsRectEmpty())
            m_pGridWnd->InvalidateRect(&rect, FALSE);
    }
}

void CGXGridCore::DrawMarkEditHeader(ROWCOL nRow, ROWCOL nCol, int nKind, UINT flags)
{
    GX_FORWARD_VOID(m_pMarkEditHeaderImp, MarkEditHeader(this, nRow, nCol, nKind, flags));
}

BOOL CGXGridCore::IsMarkedHeader(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    return GX_FORWARD(m_pMarkEditHeaderImp, IsMarkedHeader(this, nRow, nCol, style));
}

BOOL CGXGridCore::GetMarkedHeaderState(int& nKind, ROWCOL& nIndex)
{
    // Kind 1 means a row and kind 2 a column. While column 5 is being resized, nKind becomes 2 and
    // nIndex 5; without tracking both are 0 and the result is FALSE.
    nKind = m_resize.bTracking ? m_resize.nKind : 0;
    nIndex = nKind == 1 ? m_resize.nRow : nKind == 2 ? m_resize.nCol : 0;
    return nKind != 0;
}

void CGXGridCore::ShowFindDialog(BOOL bFindOnly)
{
    GX_FORWARD_VOID(m_pFindReplaceImp, ShowFindReplaceDialog(this, bFindOnly));
}

BOOL CGXGridCore::SearchNext(BOOL bSelect)
{
    return GX_FORWARD(m_pFindReplaceImp, FindNext(this, bSelect));
}

BOOL CGXGridCore::SearchCellsFrom(ROWCOL& nRow, ROWCOL& nCol, BOOL bSelect)
{
    return GX_FORWARD(m_pFindReplaceImp, FindInColumn(this, nRow, nCol, bSelect));
}

void CGXGridCore::OnFindReplaceNotify(CFindReplaceDialog* pDialog)
{
    GX_FORWARD_VOID(m_pFindReplaceImp, OnFindReplaceMessage(this, pDialog));
}

void CGXGridCore::ReplaceAll(const CGXFindReplaceSettings& settings)
{
    GX_FORWARD_VOID(m_pFindReplaceImp,
                    ReplaceAll(this, settings.m_strFind, settings.m_strReplace, settings.m_bMatchCase));
}

void CGXGridCore::SetSelection(POSITION pos, ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight)
{
    GX_FORWARD_VOID(m_pUserSelectRangeImp, SetSelection(this, pos, nTop, nLeft, nBottom, nRight));
}

void CGXGridCore::SelectRange(const CGXCellRange& range, BOOL bSelect, BOOL bUpdate)
{
    GX_FORWARD_VOID(m_pUserSelectRangeImp, SelectRange(this, range, bSelect, bUpdate));
}

BOOL CGXGridCore::StoreSelectRange(const CGXCellRange& range, BOOL bSelect)
{
    return GX_FORWARD(m_pUserSelectRangeImp, StoreSelectRange(this, range, bSelect));
}

void CGXGridCore::UpdateSelectRange(const CGXCellRange& range, const CGXRangeList* pOldList, BOOL bCreateHint)
{
    GX_FORWARD_VOID(m_pUserSelectRangeImp, UpdateSelectRange(this, range, pOldList, bCreateHint));
}

void CGXGridCore::UpdateChangedSelection(POSITION pos, ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom,
                                         ROWCOL nRight, BOOL bCreateHint)
{
    GX_FORWARD_VOID(m_pUserSelectRangeImp,
                    UpdateChangedSelection(this, pos, nTop, nLeft, nBottom, nRight, bCreateHint));
}

void CGXGridCore::UpdateAllSelected(BOOL bCreateHint)
{
    GX_FORWARD_VOID(m_pUserSelectRangeImp, UpdateAllSelected(this, bCreateHint));
}

BOOL CGXGridCore::CanFreezeCols()
{
    return GX_FORWARD(m_pFreezeMenuHelperImp, CanFreezeCols(this));
}

BOOL CGXGridCore::CanUnfreezeCols()
{
    return GX_FORWARD(m_pFreezeMenuHelperImp, CanUnfreezeCols(this));
}

void CGXGridCore::FreezeCols()
{
    GX_FORWARD_VOID(m_pFreezeMenuHelperImp, FreezeCols(this));
}

void CGXGridCore::UnfreezeCols()
{
    GX_FORWARD_VOID(m_pFreezeMenuHelperImp, UnfreezeCols(this));
}

BOOL CGXGridCore::CanFreezeRows()
{
    return GX_FORWARD(m_pFreezeMenuHelperImp, CanFreezeRows(this));
}

BOOL CGXGridCore::CanUnfreezeRows()
{
    return GX_FORWARD(m_pFreezeMenuHelperImp, CanUnfreezeRows(this));
}

void CGXGridCore::FreezeRows()
{
    GX_FORWARD_VOID(m_pFreezeMenuHelperImp, FreezeRows(this));
}

void CGXGridCore::UnfreezeRows()
{
    GX_FORWARD_VOID(m_pFreezeMenuHelperImp, UnfreezeRows(this));
}

// The parameters are ignored and both header areas are redrawn in full. With header counts of 0 in
// a sheet of 100 rows and 20 columns, that is column 0 for rows 1 to 100, then row 0 for columns 1
// to 20. The corner is left out, as a selection does not change it.
void CGXGridCore::OnChangedSelection(const CGXCellRange*, BOOL, BOOL)
{
    if (m_pParam == NULL || !m_pParam->m_bMarkHeadersOnSelection)
        return;
    ROWCOL nHeaderRows = GetHeaderRows(), nHeaderCols = GetHeaderCols();
    RedrawRange(nHeaderRows + 1, 0, GetRowCount(), nHeaderCols, GX_UPDATENOW, TRUE);
    RedrawRange(0, nHeaderCols + 1, nHeaderRows, GetColCount(), GX_UPDATENOW, TRUE);
}

void CGXGridCore::UpdateExcelFrame(CDC* pDC, BOOL bErase, const CGXCellRange* pRange)
{
    GX_FORWARD_VOID(m_pExcelLikeFrameImp, UpdateFrame(this, pDC, bErase, pRange));
}

void CGXGridCore::DrawExcelFrame(CDC* pDC, const CGXCellRange& range, int nKind, BOOL bHandleOnly)
{
    GX_FORWARD_VOID(m_pExcelLikeFrameImp, DrawFrame(this, pDC, range, nKind, bHandleOnly));
}

BOOL CGXGridCore::ShowExcelFrame(BOOL nState, BOOL bCreateHint)
{
    return GX_FORWARD(m_pExcelLikeFrameImp, ShowFrame(this, nState, bCreateHint));
}

void CGXGridCore::DrawFramePart(CDC* pDC, const CRect& rect, const CRect& rectClip, BOOL bTopVisible,
                                BOOL bLeftVisible, int nKind, BOOL bHandleOnly)
{
    GX_FORWARD_VOID(m_pExcelLikeFrameImp,
                    DrawFramePart(this, pDC, rect, rectClip, bTopVisible, bLeftVisible, nKind, bHandleOnly));
}

// The order of the ranges is turned round here: this method takes the target first, the component
// takes the source first. Both have the same type, so the compiler would not notice a mix-up.
void CGXGridCore::DoExcelFill(const CGXCellRange& target, const CGXCellRange& source)
{
    GX_FORWARD_VOID(m_pExcelLikeFillImp, DoFill(this, source, target));
}

void CGXGridCore::SelectFillRange(const CGXCellRange& range)
{
    GX_FORWARD_VOID(m_pExcelLikeFillImp, SelectFillRange(this, range));
}

BOOL CGXGridCore::StartDragSelection(ROWCOL nRow, ROWCOL nCol)
{
    return GX_FORWARD(m_pUserDragSelectRangeImp, StartDragSelection(this, nRow, nCol));
}

BOOL CGXGridCore::MoveDragSelection(ROWCOL nOldRow, ROWCOL nOldCol, ROWCOL nRow, ROWCOL nCol)
{
    return GX_FORWARD(m_pUserDragSelectRangeImp, MoveDragSelection(this, nOldRow, nOldCol, nRow, nCol));
}

BOOL CGXGridCore::DropDragSelection(ROWCOL nTop, ROWCOL nLeft, ROWCOL nRow, ROWCOL nCol)
{
    return GX_FORWARD(m_pUserDragSelectRangeImp, DropDragSelection(this, nTop, nLeft, nRow, nCol));
}

BOOL CGXGridCore::CancelDragSelection()
{
    return GX_FORWARD(m_pUserDragSelectRangeImp, CancelDragSelection(this));
}

// GetKeyState returns a negative value while a key is held down, so a drag may start only with
// both Ctrl and Shift up. The low bit, which tells the toggle state, does not make the value
// negative. The cell is not looked at.
BOOL CGXGridCore::CanDragSelectedRows(ROWCOL, ROWCOL)
{
    return ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0;
}

BOOL CGXGridCore::CanDragSelectedCols(ROWCOL, ROWCOL)
{
    return ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0;
}

BOOL CGXGridCore::StartResizeTracking(ROWCOL nRow, ROWCOL nCol, int nKind)
{
    return GX_FORWARD(m_pUserResizeCellsImp, StartTracking(this, nRow, nCol, nKind));
}

void CGXGridCore::MoveResizeTracking(ROWCOL nRow, ROWCOL nCol, int nKind, CPoint size)
{
    GX_FORWARD_VOID(m_pUserResizeCellsImp, MoveTracking(this, nRow, nCol, nKind, size));
}

void CGXGridCore::EndResizeTracking(ROWCOL nRow, ROWCOL nCol, int nKind, CPoint size)
{
    GX_FORWARD_VOID(m_pUserResizeCellsImp, EndTracking(this, nRow, nCol, nKind, size));
}

void CGXGridCore::CancelResizeTracking()
{
    GX_FORWARD_VOID(m_pUserResizeCellsImp, CancelTracking(this));
}

// With bAutoDelete the component joins the owned list and lives until the grid's destructor, even
// if another replaces it earlier. Without it the caller must keep the component alive as long as
// the grid may use it. Do not pass one component twice with bAutoDelete, or it is deleted twice.
void CGXGridCore::SetExcelFillImp(CGXAbstractGridExcelLikeFillImp* pImp, BOOL bAutoDelete)
{
    m_pExcelLikeFillImp = pImp;
    if (bAutoDelete && pImp != NULL)
        AddOwnedImp(pImp);
}

BOOL CGXGridCore::IsRowHidden(ROWCOL nRow)
{
    return GX_FORWARD(m_pHideCellsImp, IsRowHidden(this, nRow));
}

BOOL CGXGridCore::IsColHidden(ROWCOL nCol)
{
    return GX_FORWARD(m_pHideCellsImp, IsColHidden(this, nCol));
}

BOOL CGXGridCore::HideRows(ROWCOL nFirst, ROWCOL nLast, BOOL bHide, BOOL* abHide, UINT flags, int ctCmd)
{
    return GX_FORWARD(m_pHideCellsImp, HideRows(this, nFirst, nLast, bHide, abHide, flags, ctCmd));
}

BOOL CGXGridCore::HideCols(ROWCOL nFirst, ROWCOL nLast, BOOL bHide, BOOL* abHide, UINT flags, int ctCmd)
{
    return GX_FORWARD(m_pHideCellsImp, HideCols(this, nFirst, nLast, bHide, abHide, flags, ctCmd));
}

BOOL CGXGridCore::StoreHideRow(ROWCOL nRow, BOOL bHide)
{
    return GX_FORWARD(m_pHideCellsImp, StoreHideRow(this, nRow, bHide));
}

BOOL CGXGridCore::StoreHideCol(ROWCOL nCol, BOOL bHide)
{
    return GX_FORWARD(m_pHideCellsImp, StoreHideCol(this, nCol, bHide));
}

BOOL CGXGridCore::ResizeRowHeightsToFit(const CGXCellRange& range, BOOL bCoveredCells, UINT flags)
{
    return GX_FORWARD(m_pResizeToFitImp, ResizeRowHeightsToFit(this, range, bCoveredCells, flags));
}

BOOL CGXGridCore::ResizeColWidthsToFit(const CGXCellRange& range, BOOL bCoveredCells, UINT flags)
{
    return GX_FORWARD(m_pResizeToFitImp, ResizeColWidthsToFit(this, range, bCoveredCells, flags));
}

// The column number plays no part: columns can be resized exactly when the resize component is
// there. The same holds for rows below.
BOOL CGXGridCore::CanUserResizeCol(ROWCOL)
{
    return m_pUserResizeCellsImp != NULL;
}

BOOL CGXGridCore::CanUserResizeRow(ROWCOL)
{
    return m_pUserResizeCellsImp != NULL;
}

void CGXGridCore::OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    GX_FORWARD_VOID(m_pPrintImp, OnGridBeginPrinting(this, pDC, pInfo));
}

void CGXGridCore::OnGridPrint(CDC* pDC, CPrintInfo* pInfo)
{
    GX_FORWARD_VOID(m_pPrintImp, OnGridPrint(this, pDC, pInfo));
}

void CGXGridCore::OnGridEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    GX_FORWARD_VOID(m_pPrintImp, OnGridEndPrinting(this, pDC, pInfo));
}

// The margins are applied as stored, with no conversion through the device context, so they must
// be in the units of rect. A rectangle from 0 to 1000 with side margins of 50 becomes 50 to 950.
// Without properties rect stays unchanged.
void CGXGridCore::SubtractPrintMargins(CDC*, CRect& rect)
{
    CGXProperties* pProps = m_pParam != NULL ? m_pParam->GetProperties() : NULL;
    if (pProps == NULL)
        return;
    rect.left += pProps->m_anMargins[CGXProperties::marginLeft];
    rect.top += pProps->m_anMargins[CGXProperties::marginTop];
    rect.right -= pProps->m_anMargins[CGXProperties::marginRight];
    rect.bottom -= pProps->m_anMargins[CGXProperties::marginBottom];
}

void CGXGridCore::PrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo)
{
    CGXProperties* pProps = m_pParam != NULL ? m_pParam->GetProperties() : NULL;
    // The document is passed on only for a grid inside a view. In other cases the properties
    // object gets NULL, even if the grid was constructed with a document.
    if (pProps != NULL)
        pProps->PrintHeaderFooter(pDC, pInfo, m_bIsViewContext ? m_pGridDoc : NULL, m_pParam);
}

// -- Re-evaluation services of the data object ----------------------------------------------

static CGXData* DataOf(CGXGridParam* pParam)
{
    // Folds two cases into one NULL: no parameter object, and one without data yet. The services
    // below therefore test a single pointer and do nothing or answer FALSE or NULL.
    return pParam != NULL ? pParam->GetData() : NULL;
}

BOOL CGXGridCore::EvaluatesFormulas() const
{
    CGXData* pData = DataOf(m_pParam);
    return pData != NULL && pData->EvaluatesFormulas();
}

BOOL CGXGridCore::IsFormulaCell(ROWCOL nRow, ROWCOL nCol)
{
    CGXData* pData = DataOf(m_pParam);
    if (pData == NULL)
        return FALSE;
    CGXCellRange range;
    // A cell inside a span is answered for by the span's top left cell. For a span over rows 2 to
    // 3 and columns 2 to 4, asking about row 3, column 4 tests row 2, column 2.
    if (GetCellSpanRange(nRow, nCol, range))
    {
        nRow = range.top;
        nCol = range.left;
    }
    return pData->IsCellChanged(nRow, nCol);
}

void CGXGridCore::MarkCellForRecalc(ROWCOL nRow, ROWCOL nCol, BOOL bChanged)
{
    if (CGXData* pData = DataOf(m_pParam))
        pData->SetCellChanged(nRow, nCol, bChanged);
}

void CGXGridCore::RecalcRange(const CGXCellRange& range)
{
    if (CGXData* pData = DataOf(m_pParam))
        pData->AddRecalcRange(range);
}

void CGXGridCore::RunRecalcPass(BOOL bForce)
{
    if (CGXData* pData = DataOf(m_pParam))
        pData->Recalc(bForce);
}

BOOL CGXGridCore::UpdateRecalcState(BOOL bReport)
{
    CGXData* pData = DataOf(m_pParam);
    return pData != NULL ? pData->SetReportNextError(bReport) : FALSE;
}

BOOL CGXGridCore::GetRecalcErrorText(CString& strError)
{
    CGXData* pData = DataOf(m_pParam);
    return pData != NULL ? pData->GetLastErrorText(strError) : FALSE;
}

BOOL CGXGridCore::SetRecordUndoInfo(BOOL bRecord)
{
    CGXData* pData = DataOf(m_pParam);
    return pData != NULL ? pData->SetKeepUndoInfo(bRecord) : FALSE;
}

CObject* CGXGridCore::DetachUndoInfo()
{
    CGXData* pData = DataOf(m_pParam);
    return pData != NULL ? pData->DetachUndoInfo() : NULL;
}

BOOL CGXGridCore::ApplyUndoInfo(CObject* pInfo, BOOL bRecordUndo, BOOL bBefore)
{
    CGXData* pData = DataOf(m_pParam);
    return pData != NULL ? pData->ApplyUndoInfo(pInfo, bRecordUndo, bBefore) : FALSE;
}

// Clears the old error, probes the data object, runs a pass if bForce is set, refreshes the window
// and other views, and then reports. An error seen by the probe returns early, before anything is
// redrawn.
BOOL CGXGridCore::Recalc(BOOL bForce, CString* pstrError, BOOL bCreateHint)
{
    CGXData* pData = DataOf(m_pParam);
    if (pData == NULL || GetRowCount() == 0 || GetColCount() == 0)
        return FALSE;
    pData->m_nFormulaFlags &= ~CGXData::formulaError;
    pData->m_strFormulaError.Empty();
    // The answer is not used: the call is made for the error flag it may raise in the data object.
    // The test on the counts above guarantees that cell 1, 1 exists.
    IsFormulaCell(1, 1);
    if (pData->m_nFormulaFlags & CGXData::formulaError)
        return FALSE;
    if (bForce)
    {
        // Error reporting is switched on before the pass, because the text is fetched with
        // GetRecalcErrorText further down.
        UpdateRecalcState(TRUE);
        RunRecalcPass(FALSE);
    }
    if (m_bInitDone && m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL)
    {
        // Paints already pending are carried out first. The full redraw is then skipped only if
        // m_bRecalcKeepsScreen is set and the data object evaluates no formulas, since formula
        // results may have changed in cells that nobody touched.
        m_pGridWnd->UpdateWindow();
        if (!m_bRecalcKeepsScreen || EvaluatesFormulas())
            RedrawAll(GX_UPDATENOW, FALSE);
    }
    // The hint goes out before the error is examined, so its receivers are told even when the pass
    // ends with an error.
    if (bCreateHint && IsHintsEnabled())
        m_pUpdateHintImp->HintRecalc(this, pData->m_strFormulaError);
    CString strError;
    if (bForce && GetRecalcErrorText(strError))
    {
        // A caller that supplies a string gets the text and no message box appears; with NULL the
        // user sees it in a modal box. The early return leaves m_RecalcRangeList filled, so a
        // later successful call still handles those ranges.
        if (pstrError != NULL)
            *pstrError = strError;
        else
            AfxMessageBox(strError);
        UpdateRecalcState(TRUE);
        return FALSE;
    }
    POSITION pos = m_pParam->m_RecalcRangeList.GetHeadPosition();
    while (pos != NULL)
    {
        CGXCellRange* pRange = m_pParam->m_RecalcRangeList.GetNext(pos);
        // Just the top left cell of each range is marked: for rows 2 to 5 and columns 1 to 3 that
        // is row 2, column 1. The list is emptied only after the walk, as DeleteAll frees the
        // ranges being read.
        MarkCellForRecalc(pRange->top, pRange->left, TRUE);
    }
    m_pParam->m_RecalcRangeList.DeleteAll();
    return TRUE;
}

BOOL CGXGridCore::SetRangeName(LPCTSTR pszName, const CGXCellRange& range, CObject* pUndoInfo, UINT flags,
                               int ctCmd)
{
    if (m_pRangeNameImp == NULL)
    {
        // The undo object is given up by the caller with this call, so it must be deleted here
        // when no component can take it.
        delete pUndoInfo;
        return FALSE;
    }
    return m_pRangeNameImp->SetRangeName(this, pszName, range, pUndoInfo, flags, ctCmd);
}

BOOL CGXGridCore::GetRangeName(LPCTSTR pszName, CGXCellRange& range)
{
    return m_pRangeNameImp != NULL && m_pRangeNameImp->GetRangeName(this, pszName, range);
}

BOOL CGXGridCore::DeleteRangeName(LPCTSTR pszName, UINT flags, int ctCmd)
{
    return m_pRangeNameImp != NULL && m_pRangeNameImp->DeleteRangeName(this, pszName, flags, ctCmd);
}

void CGXGridCore::NameWindowFromText()
{
    if (m_pParam != NULL && GetContainerWnd() != NULL)
        SetSheetTabName(m_pParam->m_sWindowSetting);
}

void CGXGridCore::SetSheetTabName(LPCTSTR pszName)
{
    CGXAbstractTabWndInterface* pTabWnd = GXGetAppData()->m_pTabWndInterface;
    if (pTabWnd != NULL && m_pGridWnd != NULL)
    {
        // The name is copied into a local string, so the interface has a CString of its own to
        // work on and the caller's text stays untouched.
        CString sName(pszName);
        pTabWnd->GetOrSetTabName(m_pGridWnd, sName, TRUE);
    }
}
