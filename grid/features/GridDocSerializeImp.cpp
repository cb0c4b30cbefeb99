// Parameter object, properties, styles map and data object to and from archives.
#include "grid/features/GridDocSerializeImp.h"
#include "grid/core/AppData.h"
#include "grid/core/Data.h"
#include "grid/core/GridParam.h"
#include "grid/features/StyleSerializeImp.h"
#include "grid/features/DelayedRangePoolImp.h"
#include "grid/features/DelayedRangePool.h"
#include "grid/features/PrintDevice.h"
#include "grid/features/SparseArchive.h"
#include "grid/features/SpanCellPool.h"
#include "grid/features/SpanCellPoolImp.h"
#include "Document.h"
#include "GridIds.h"
#include <algorithm>
#include <array>

// Stores and loads a grid's parameter object together with its styles map, data object, properties
// and style arrays, and registers the object that does so with the application data. Each format
// starts with a schema number; storing writes the newest layout, while the loads of the parameter
// object, the properties and the styles map also read older ones by testing that number. Fields
// carry no tags, so both directions must keep exactly the same order. The parameter object is the
// outermost part, and while its inner objects travel the archive's document pointer leads to the
// styles map. Refused input throws an archive exception, which can leave the target partly loaded.
void AFXAPI GXInstallDocSerializeImp()
{
    CGXAppData* pAppData = GXGetAppData();
    if (pAppData->m_pDocSerializeImp == NULL)
    {
        pAppData->m_pDocSerializeImp = new CGXGridDocSerializeImp;
        pAppData->AddComponent(pAppData->m_pDocSerializeImp);
    }
    GXInstallStyleSerializeImp();
    GXInstallSpanCellPoolImp();
    GXInstallDelayedRangePoolImp();
}

namespace
{
// Does not return: callers rely on the exception to stop them and have no code of their own for
// leaving.
void Refuse()
{
    AfxThrowArchiveException(CArchiveException::generic);
}

// Refuses only a schema newer than the one this code writes. Older numbers are handed back in
// wSchema, and the caller skips the fields they lack.
void CheckSchema(CArchive& ar, WORD wNewest, WORD& wSchema)
{
    ar >> wSchema;
    if (wSchema > wNewest)
        AfxThrowArchiveException(CArchiveException::badSchema);
}

// Formats whose only schema is 1.
void CheckSchemaOne(CArchive& ar)
{
    WORD w = 0;
    ar >> w;
    if (w != 1)
        AfxThrowArchiveException(CArchiveException::badSchema);
}

// BOOL members travel as one byte.
void StoreBool(CArchive& ar, BOOL b)
{
    ar << (BYTE)(b ? 1 : 0);
}

// The byte is taken over as it is, not reduced to 0 or 1. That matters for m_bExcelLikeFill, which
// is stored as a plain byte and read back through here.
template <class T> void LoadBool(CArchive& ar, T& member)
{
    BYTE b = 0;
    ar >> b;
    member = (T)b;
}

template <class T> void LoadWord(CArchive& ar, T& member)
{
    WORD w = 0;
    ar >> w;
    member = (T)w;
}

// The stream always holds 32 bits, whatever the width of the member; the cast fits the value to
// it.
template <class T> void LoadDword(CArchive& ar, T& member)
{
    DWORD dw = 0;
    ar >> dw;
    member = (T)dw;
}

// Lets the styles inside the objects of a parameter object find their base styles by name: the
// archive's document is the styles map while they are stored or loaded.
class CDocumentSwap
{
  public:
    // The old pointer is put back by the destructor, so the archive gets its document back even
    // when a load throws in between.
    CDocumentSwap(CArchive& ar, CObject* pStylesMap) : m_ar(ar), m_pOld(ar.m_pDocument)
    {
        Set(pStylesMap);
    }
    ~CDocumentSwap()
    {
        m_ar.m_pDocument = m_pOld;
    }
    void Set(CObject* pStylesMap)
    {
        // The styles map is no CDocument. While the swap lasts, the pointer may only be cast back
        // to what it was, not used as a document. NULL leaves the present document in place.
        if (pStylesMap != NULL)
            m_ar.m_pDocument = reinterpret_cast<CDocument*>(pStylesMap);
    }
    void Restore()
    {
        m_ar.m_pDocument = m_pOld;
    }

  private:
    CArchive& m_ar;
    CDocument* m_pOld;
};

// A stored object the parameter object takes over (NULL stays NULL).
template <class T> T* LoadOwned(CArchive& ar, CRuntimeClass* pClass)
{
    return static_cast<T*>(ar.ReadNewObject(pClass));
}

// The print settings stored as LONGs, in stream order.
std::array<int*, 15> PrintFields(CGXProperties& prop)
{
    // Storing and loading both walk this one list, so its order is the file format: moving an
    // entry would break existing documents. The flag for column headers is missing here because it
    // travels at the end of the properties.
    BOOL* f = prop.m_abPrintFlags;
    int* m = prop.m_anMargins;
    return {&f[CGXProperties::printVertLines],
            &f[CGXProperties::printHorzLines],
            &f[CGXProperties::printPageOrder],
            &f[CGXProperties::printBlackWhite],
            &f[CGXProperties::printRowHeaders],
            &f[CGXProperties::printCenterVertical],
            &f[CGXProperties::printCenterHorizontal],
            &m[CGXProperties::marginTop],
            &m[CGXProperties::marginLeft],
            &m[CGXProperties::marginRight],
            &m[CGXProperties::marginBottom],
            &f[CGXProperties::printFrame],
            &m[CGXProperties::distanceHeader],
            &m[CGXProperties::distanceFooter],
            &prop.m_nFirstPage};
}

// The member is set to NULL before the read, so that an exception in ReadNewObject does not leave
// it pointing at the deleted pool.
void LoadPool(CArchive& ar, CObject*& pPool, CRuntimeClass* pClass)
{
    delete pPool;
    pPool = NULL;
    pPool = ar.ReadNewObject(pClass);
}

// Sizes the grid's setters never store are refused: a default of 0 or below, a negative size of
// one row or column. Rows all 0 pixels high would make a paint walk every row to fill the window.
// Covered ranges are pooled range by range, whatever cells they cover: with a data object a range
// must lie within the grid and the ranges of a document cover no more cells than it has. The rest
// is refused before the pool is made; a document saved is checked alike, so that what the load
// would refuse is not saved.
void CheckCoveredRanges(CGXGridParam& p)
{
    // Without a data object the size of the grid is unknown, and only the order of the corners is
    // checked.
    CGXData* pData = p.GetData();
    ULONGLONG nRows = pData != NULL ? pData->QueryRowCount() : 0;
    ULONGLONG nCols = pData != NULL ? pData->QueryColumnCount() : 0;
    ULONGLONG nCovered = 0;
    POSITION pos = p.m_CoveredCellsList.GetHeadPosition();
    while (pos != NULL)
    {
        const CGXCellRange* pRange = p.m_CoveredCellsList.GetNext(pos);
        // This has to come first: with the corners reversed, the unsigned differences below would
        // wrap to huge numbers.
        if (pRange->top > pRange->bottom || pRange->left > pRange->right)
            Refuse();
        if (pData == NULL)
            continue;
        // Rows and columns are numbered from 0, so an index equal to the count is still the last
        // line.
        if (pRange->bottom > nRows || pRange->right > nCols)
            Refuse();
        // A range over rows 2 to 4 and columns 1 to 4 adds 3 * 4 = 12 cells. With 10 rows and 5
        // columns the ranges may cover 11 * 6 = 66 cells together, row 0 and column 0 included.
        // The 1ull makes the product 64 bits wide.
        nCovered += (pRange->bottom - pRange->top + 1ull) * (pRange->right - pRange->left + 1ull);
        if (nCovered > (nRows + 1) * (nCols + 1))
            Refuse();
    }
}

// A single line may have size 0, but the default must be above 0.
void CheckLineSizes(LONG nDefault, const CGXMapDWordToLong& sizes)
{
    if (nDefault <= 0)
        Refuse();
    POSITION pos = sizes.GetStartPosition();
    while (pos != NULL)
    {
        DWORD n;
        LONG nSize;
        sizes.GetNextAssoc(pos, n, nSize);
        if (nSize < 0)
            Refuse();
    }
}
} // namespace

// --- Style arrays and the data object ---

void CGXGridDocSerializeImp::SerializeStyleArray(CGXStylePtrArray& array, CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (WORD)arraySchema;
        // The lambda writes only the style; walking the array is left to the helper, which its
        // loading counterpart below must match.
        GXStoreSparseEntries(ar, array, [&](INT_PTR i) { ar << (CObject*)array.GetStyle(i); });
        return;
    }
    CheckSchemaOne(ar);
    array.DeleteAll();
    GXLoadSparseEntries(ar, array, [&](auto place) {
        // The unique_ptr owns the style until it is placed, so an exception on the way frees it.
        std::unique_ptr<CGXStyle> pStyle(LoadOwned<CGXStyle>(ar, RUNTIME_CLASS(CGXStyle)));
        GXPlaceSparseEntry(std::move(pStyle), true, place);
    });
}

void CGXGridDocSerializeImp::SerializeStyleRows(CGXStylePtrArrayPtrArray& array, CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (WORD)arraySchema;
        // A row of no styles is written too, and read empty and not placed.
        GXStoreSparseEntries(ar, array, [&](INT_PTR i) { array.GetRow(i)->Serialize(ar); });
        return;
    }
    CheckSchemaOne(ar);
    array.DeleteAll();
    GXLoadSparseEntries(ar, array, [&](auto place) {
        std::unique_ptr<CGXStylePtrArray> pRow(new CGXStylePtrArray);
        pRow->Serialize(ar);
        // Asked before the call, because pRow may already have been moved from by the time another
        // argument is evaluated.
        bool bHoldsStyles = pRow->GetSize() > 0;
        GXPlaceSparseEntry(std::move(pRow), bHoldsStyles, place);
    });
}

void CGXGridDocSerializeImp::SerializeData(CGXData& data, CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (WORD)arraySchema << (DWORD)data.m_nRows << (DWORD)data.m_nCols;
    }
    else
    {
        CheckSchemaOne(ar);
        // The old contents go first, so that the sizes read next belong to the arrays loaded after
        // them.
        data.DeleteContents();
        LoadDword(ar, data.m_nRows);
        LoadDword(ar, data.m_nCols);
    }
    // The arrays store or load themselves according to the archive's direction, so these lines
    // serve both cases and the order cannot differ.
    data.m_apapCellStyle.Serialize(ar);
    data.m_apaRowStyles.Serialize(ar);
    data.m_apaColStyles.Serialize(ar);
}

// --- Styles map ---

void CGXGridDocSerializeImp::SerializeStylesMap(CGXStylesMap& map, CArchive& ar)
{
    if (!ar.IsStoring())
    {
        LoadStylesMap(map, ar);
        return;
    }
    ar << (WORD)stylesMapSchema << map.m_sSection;
    ar << (WORD)map.m_controlNames.size();
    for (const auto& e : map.m_controlNames)
        ar << (DWORD)e.first << e.second;
    ar << (WORD)map.m_names.size();
    for (const auto& e : map.m_names)
        ar << (WORD)e.second << CString(e.first.c_str());
    // In id order, so that a base style's own base style comes before it.
    ar << (WORD)map.m_styles.size();
    for (const auto& e : map.m_styles)
    {
        const CGXStylesMap::StyleEntry* p = e.second;
        // The resource id goes along with the name, as the load takes the name of such a style
        // from the resources.
        ar << p->nID << (DWORD)p->nResourceID << p->sName;
        StoreBool(ar, p->bSystem);
        p->pStyle->SerializeStyle(ar, &map);
    }
    ar << (WORD)map.m_nNextId;
    // User attributes are stored without names: the load makes them again from the id.
    ar << (WORD)map.m_userAttributes.size();
    for (const auto& e : map.m_userAttributes)
    {
        ar << (DWORD)e.first;
        e.second->pStyle->SerializeStyle(ar, &map);
    }
}

void CGXGridDocSerializeImp::LoadStylesMap(CGXStylesMap& map, CArchive& ar)
{
    WORD wSchema = 0;
    CheckSchema(ar, stylesMapSchema, wSchema);
    // Everything held so far is dropped before the first entry is read, so the tests for
    // duplicates below compare only entries of this archive.
    map.RemoveAll();
    ar >> map.m_sSection;
    WORD wCount = 0;
    ar >> wCount;
    for (WORD i = 0; i < wCount; i++)
    {
        // The id is stored in 32 bits but used as a 16-bit key. Without the range test, 0x10001
        // would be cut to 1 and pass for another control.
        DWORD dwID = 0;
        CString strName;
        ar >> dwID >> strName;
        // A control id given twice would lose a name.
        if (dwID > 0xFFFF || map.m_controlNames.count((WORD)dwID) != 0)
            Refuse();
        map.m_controlNames[(WORD)dwID] = strName;
    }
    ar >> wCount;
    for (WORD i = 0; i < wCount; i++)
    {
        WORD wID = 0;
        CString strName;
        ar >> wID >> strName; // the name map is rebuilt from the styles
    }
    ar >> wCount;
    UINT nNextId = 0;
    for (WORD i = 0; i < wCount; i++)
    {
        WORD wID = 0;
        DWORD dwResourceID = 0;
        CString strName;
        BYTE bSystem = 0;
        ar >> wID >> dwResourceID >> strName >> bSystem;
        // Styles name their base style in 8 bits.
        // An id given twice would let one style take another's attributes and lose a name.
        if (wID > CGXStylesMap::maxStyleId || map.m_styles.count(wID) != 0)
            Refuse();
        // A style with a resource id takes its name from the running program's string table, not
        // from the archive. If there is no such string, id 500 gives STYLE500. Styles with
        // resource id 0 keep the stored name.
        if (dwResourceID != 0 && (!strName.LoadString(dwResourceID) || strName.IsEmpty()))
            strName.Format("STYLE%u", (unsigned)dwResourceID);
        // So would a name or a resource id given twice: the name would lead to the later style
        // only, and the earlier one's attributes would go with a name that is no longer its own.
        if (map.m_names.count((LPCTSTR)strName) != 0 ||
            (dwResourceID != 0 && map.m_resourceIds.count(dwResourceID) != 0))
            Refuse();
        // This style only carries the attributes from the archive to Register. It stays owned here
        // and is deleted on both paths, also when reading or registering throws.
        CGXStyle* pStyle = map.CreateStyle();
        try
        {
            pStyle->SerializeStyle(ar, &map);
            map.Register(strName, dwResourceID, *pStyle, bSystem != 0, TRUE, wID);
        }
        catch (...)
        {
            delete pStyle;
            throw;
        }
        delete pStyle;
        // One past the highest id seen, in whatever order the styles come: ids 1, 7 and 3 give 8.
        // A stored next id of 5 then loses to 8.
        nNextId = std::max(nNextId, (UINT)wID + 1);
    }
    WORD wNextId = 0;
    ar >> wNextId;
    // One past the highest id is allowed: it is the value a map has once that id is taken.
    if (wNextId > CGXStylesMap::maxStyleId + 1)
        Refuse();
    // A smaller stored value would hand out ids that are taken.
    map.m_nNextId = std::max(nNextId, (UINT)wNextId);
    // Documents of schema 1 end before the user attributes.
    if (wSchema >= 2)
    {
        ar >> wCount;
        for (WORD i = 0; i < wCount; i++)
        {
            DWORD dwID = 0;
            ar >> dwID;
            if (dwID > 0xFFFF || map.m_userAttributes.count((WORD)dwID) != 0)
                Refuse();
            CString strName;
            if (!strName.LoadString(dwID) || strName.IsEmpty())
                strName.Format("UA%u", (unsigned)dwID);
            CGXStyle* pStyle = map.CreateStyle();
            // The entry is in the map before its style is read, so that the map, not this
            // function, holds the style if the read throws.
            map.m_userAttributes[(WORD)dwID] = new CGXStylesMap::UserAttrInfo{(WORD)dwID, strName, pStyle};
            pStyle->SerializeStyle(ar, &map);
        }
    }
    // These ids are not stored. They can be looked up only now, when the styles have been
    // registered under their resource ids.
    map.m_wStyleStandard = map.GetBaseStyleIdFromResource(GX_IDS_STYLE_STANDARD);
    map.m_wStyleColHeader = map.GetBaseStyleIdFromResource(GX_IDS_STYLE_COLHEADER);
    map.m_wStyleRowHeader = map.GetBaseStyleIdFromResource(GX_IDS_STYLE_ROWHEADER);
}

// --- Properties ---

void CGXGridDocSerializeImp::SerializeProperties(CGXProperties& prop, CArchive& ar)
{
    if (!ar.IsStoring())
    {
        LoadProperties(prop, ar);
        return;
    }
    ar << (WORD)propertiesSchema;
    prop.m_ColorValueArray.Serialize(ar);
    // An empty array holds this place in the stream, and the load reads it and throws it away.
    // Leaving it out would shift everything after it.
    CStringArray().Serialize(ar);
    // The flags are stored by their position in the enum, so inserting or reordering constants
    // between these two would change the format.
    for (int i = CGXProperties::flagVertLines; i <= CGXProperties::flagMarkColHeader; i++)
        StoreBool(ar, prop.m_abFlags[i]);
    ar << prop.m_sSection << (LONG)prop.m_nValue100;
    for (const auto& e : prop.GetUserPropertyInfoMap())
        ar << (DWORD)e.first << e.second->sName << (CObject*)e.second->pStyle;
    // Id 0 ends the list in place of a count, so no user property can have that id.
    ar << (DWORD)0;
    for (int* p : PrintFields(prop))
        ar << (LONG)*p;
    ar << prop.m_w1 << prop.m_w2;
    prop.m_awColBreaks.Serialize(ar);
    prop.m_awRowBreaks.Serialize(ar);
    prop.m_headerFooter[0].Serialize(ar);
    prop.m_headerFooter[1].Serialize(ar);
    // Written apart from the other print settings because not every older schema has it.
    ar << (LONG)prop.m_abPrintFlags[CGXProperties::printColHeaders];
}

void CGXGridDocSerializeImp::LoadProperties(CGXProperties& prop, CArchive& ar)
{
    WORD wSchema = 0;
    CheckSchema(ar, propertiesSchema, wSchema);
    prop.m_ColorValueArray.Serialize(ar);
    CStringArray().Serialize(ar); // always empty
    // Colour values belong to names by index, so the array is brought to the number of names this
    // program has, whatever number the document held.
    prop.m_ColorValueArray.SetSize(prop.m_ColorNameArray.GetSize());
    for (int i = CGXProperties::flagVertLines; i <= CGXProperties::flagMarkColHeader; i++)
        LoadBool(ar, prop.m_abFlags[i]);
    LONG l = 0;
    ar >> prop.m_sSection >> l;
    prop.m_nValue100 = (int)l;
    for (;;)
    {
        DWORD dwID = 0;
        ar >> dwID;
        if (dwID == 0)
            break;
        // The key has 16 bits; a larger id would be cut down and could overwrite the entry of
        // another property.
        if (dwID > 0xFFFF)
            Refuse();
        CString strName;
        ar >> strName;
        CGXStyle* pStyle = LoadOwned<CGXStyle>(ar, RUNTIME_CLASS(CGXStyle));
        // A style stored as NULL becomes an empty one, so that an entry made here comes with a
        // style object.
        prop.SetUserPropertyEntry((WORD)dwID, strName, pStyle != NULL ? pStyle : new CGXStyle);
    }
    // The comma expression reads into l first and then yields it, so that each setting is filled
    // from a LONG of the stream.
    for (int* p : PrintFields(prop))
        *p = (int)(ar >> l, l);
    ar >> prop.m_w1 >> prop.m_w2;
    // Page breaks came with schema 3. For older documents the arrays keep what they held before
    // the load.
    if (wSchema >= 3)
    {
        prop.m_awColBreaks.Serialize(ar);
        prop.m_awRowBreaks.Serialize(ar);
    }
    prop.m_headerFooter[0].Serialize(ar);
    prop.m_headerFooter[1].Serialize(ar);
    // Schema 2 has this flag but no page breaks, schema 3 has the breaks but not the flag, and
    // from schema 4 on both are there.
    if (wSchema == 2 || wSchema >= 4)
        prop.m_abPrintFlags[CGXProperties::printColHeaders] = (BOOL)(ar >> l, l);
}

// --- Parameter object ---

void CGXGridDocSerializeImp::SerializeParam(CGXGridParam& param, CArchive& ar)
{
    if (ar.IsStoring())
        StoreParam(param, ar);
    else
        LoadParam(param, ar);
}

namespace
{
// The BOOL members stored as the first bytes of a parameter object, in stream order (the
// read-only flag and the read-only lock appear twice: the second copy wins).
std::array<BOOL*, 18> ParamBools(CGXGridParam& p)
{
    // The four ownership flags are among these bytes because they tell the load which of the inner
    // objects follow in the stream.
    return {&p.m_bNumberedColHeaders, &p.m_bLockReadOnly,    &p.m_bReadOnly,          &p.m_bUndoEnabled,
            &p.m_bNumberedRowHeaders, &p.m_bThumbTrack,      &p.m_bReadOnly,          &p.m_bLockReadOnly,
            &p.m_bDragSelection,      &p.m_bImmediateUpdate, &p.m_bOwnData,           &p.m_bOwnPrintDevice,
            &p.m_bOwnProperties,      &p.m_bOwnStylesMap,    &p.m_bSelectCurrentCell, &p.m_bHideMarker,
            &p.m_bClickActivation,    &p.m_bInvertSelection};
}
} // namespace

void CGXGridDocSerializeImp::StoreParam(CGXGridParam& p, CArchive& ar)
{
    // What the load would refuse is refused before anything is written.
    CheckCoveredRanges(p);
    ar << (WORD)paramSchema;
    for (BOOL* pb : ParamBools(p))
        StoreBool(ar, *pb);
    ar << p.m_wSelectionFlags << p.m_wRowSizingFlags << p.m_wColSizingFlags;
    ar << (DWORD)p.m_nFrozenRows << (DWORD)p.m_nFrozenCols;
    ar << (LONG)p.m_nDefaultColWidth << (LONG)p.m_nDefaultRowHeight;
    ar << p.m_sWindowSetting;
    ar << p.m_wActivateFlags << p.m_wCurrentCellInSelection << (WORD)p.m_nPreComposeStyles
       << (WORD)p.m_bFrameCurrentCellInSelection << p.m_wMarkerVisibility;
    ar << (DWORD)p.m_nHeaderRows << (DWORD)p.m_nHeaderCols;
    {
        // The styles map comes first, so that it is loaded before the data and the properties,
        // whose styles look up their base styles in it. An object that is not owned is left out,
        // and its flag already says so.
        CDocumentSwap swap(ar, p.m_pStylesMap);
        if (p.m_bOwnStylesMap)
            ar << (CObject*)p.m_pStylesMap;
        if (p.m_bOwnData)
            ar << (CObject*)p.m_pData;
        if (p.m_bOwnProperties)
            ar << (CObject*)p.m_pProperties;
    }
    if (p.m_bOwnPrintDevice)
        ar << p.m_pPrintDevice;
    p.m_SelectedRanges.Serialize(ar);
    p.m_CoveredCellsList.Serialize(ar);
    p.m_RowHeights.Serialize(ar);
    p.m_ColWidths.Serialize(ar);
    p.m_abHiddenRows.Serialize(ar);
    p.m_abHiddenCols.Serialize(ar);
    // The numbers behind this and some later lines are the schema a field first appeared in, and
    // LoadParam tests the same numbers. A new field therefore goes at the very end, under a new
    // schema.
    StoreBool(ar, p.m_bScrollBeforeMove);      // 2
    StoreBool(ar, p.m_bTransparentBackground); // 3
    StoreBool(ar, p.m_bNoFrozenLineAdjust);
    ar << (DWORD)p.m_wDisplayFlags << (DWORD)p.m_wDeleteHandling << (DWORD)p.m_bDirectCut;
    ar << p.m_wMouseCurrentCellFlags; // 4
    StoreBool(ar, p.m_bDirectCopy);   // 5
    ar << p.m_wEnterKeyAction << (DWORD)p.m_nUndoLimit;
    StoreBool(ar, p.m_bKeepSelectionOnRelease); // 6
    StoreBool(ar, p.m_bMarkHeadersOnSelection);
    // Not passed through StoreBool, which would turn a value above 1 into 1.
    ar << (BYTE)p.m_bExcelLikeFill;
    StoreBool(ar, p.m_bExcelLikeFrame);
    StoreBool(ar, p.m_nLinePosition);
    ar << p.m_wFloatCellsMode << p.m_pDelayedFloatCellsPool << p.m_pFloatCellsPool;
    ar << p.m_wMergeCellsMode << p.m_pDelayedMergeCellsPool << p.m_pHorzMergeCellsPool
       << p.m_pVertMergeCellsPool;
    ar << (WORD)p.m_nGridLineStyle;
    for (BYTE b : p.m_abReservedOptions) // 8
        ar << b;
    ar << p.m_wReservedOption;           // 9
    StoreBool(ar, p.m_bReservedOption1); // 10
    StoreBool(ar, p.m_bReservedOption2); // 11
    ar << (DWORD)p.m_nLastSortRow << (DWORD)p.m_nLastSortCol;
}

void CGXGridDocSerializeImp::LoadParam(CGXGridParam& p, CArchive& ar)
{
    WORD wSchema = 0;
    CheckSchema(ar, paramSchema, wSchema);
    // Owned objects are given up while the flags still describe the old state. The next loop
    // overwrites the flags, and after that nothing tells which of the old objects were owned.
    if (p.m_bOwnStylesMap)
        p.SetStylesMapObject(NULL);
    if (p.m_bOwnData)
        p.SetDataObject(NULL);
    if (p.m_bOwnProperties)
        p.SetPropertiesObject(NULL);
    if (p.m_bOwnPrintDevice)
        p.SetPrintDeviceObject(NULL);
    for (BOOL* pb : ParamBools(p))
        LoadBool(ar, *pb);
    // Only what is read below is owned.
    BOOL bOwnStylesMap = p.m_bOwnStylesMap, bOwnData = p.m_bOwnData, bOwnProperties = p.m_bOwnProperties,
         bOwnPrintDevice = p.m_bOwnPrintDevice;
    // The stored flags live on in the locals. With the members cleared, an exception further down
    // leaves no object marked as owned that was never read.
    p.m_bOwnStylesMap = p.m_bOwnData = p.m_bOwnProperties = p.m_bOwnPrintDevice = FALSE;
    ar >> p.m_wSelectionFlags >> p.m_wRowSizingFlags >> p.m_wColSizingFlags;
    LoadDword(ar, p.m_nFrozenRows);
    LoadDword(ar, p.m_nFrozenCols);
    LONG l = 0;
    p.m_nDefaultColWidth = (ar >> l, l);
    p.m_nDefaultRowHeight = (ar >> l, l);
    ar >> p.m_sWindowSetting;
    ar >> p.m_wActivateFlags >> p.m_wCurrentCellInSelection;
    LoadWord(ar, p.m_nPreComposeStyles);
    LoadWord(ar, p.m_bFrameCurrentCellInSelection);
    ar >> p.m_wMarkerVisibility;
    LoadDword(ar, p.m_nHeaderRows);
    LoadDword(ar, p.m_nHeaderCols);
    {
        // There may be no styles map yet, so the swap starts with NULL and only remembers the
        // archive's document.
        CDocumentSwap swap(ar, NULL);
        if (bOwnStylesMap)
            p.SetStylesMapObject(LoadOwned<CGXStylesMap>(ar, RUNTIME_CLASS(CGXStylesMap)));
        // This is either the map just loaded or one the parameter object was given beforehand. If
        // there is neither, the document pointer stays unchanged.
        swap.Set(p.m_pStylesMap);
        if (bOwnData)
            p.SetDataObject(LoadOwned<CGXData>(ar, RUNTIME_CLASS(CGXData)));
        if (bOwnProperties)
            p.SetPropertiesObject(LoadOwned<CGXProperties>(ar, RUNTIME_CLASS(CGXProperties)));
    }
    if (bOwnPrintDevice)
        p.SetPrintDeviceObject(ar.ReadNewObject(RUNTIME_CLASS(CGXPrintDevice)));
    // The lists are emptied before they are read, so that nothing of the former contents is left
    // among the loaded ranges.
    p.m_SelectedRanges.DeleteAll();
    p.m_SelectedRanges.Serialize(ar);
    p.m_CoveredCellsList.DeleteAll();
    p.m_CoveredCellsList.Serialize(ar);
    // Has to follow the data object, whose row and column counts are the bounds, and to precede
    // the rebuild, which would otherwise enter ranges of any size into the pool.
    CheckCoveredRanges(p);
    // Ranges sharing cells with ranges above them, which earlier versions kept after a move of
    // lines, were never shown covered: they are dropped, as every rebuild drops them.
    p.RebuildCoveredCellPool();
    p.m_RowHeights.RemoveAll();
    p.m_RowHeights.Serialize(ar);
    p.m_ColWidths.RemoveAll();
    p.m_ColWidths.Serialize(ar);
    // Rows and columns are each checked against their own default, once both maps have been read.
    CheckLineSizes(p.m_nDefaultRowHeight, p.m_RowHeights);
    CheckLineSizes(p.m_nDefaultColWidth, p.m_ColWidths);
    p.m_abHiddenRows.Serialize(ar);
    p.m_abHiddenCols.Serialize(ar);
    // From here on, a field that the document's schema does not have keeps the value it had before
    // the load.
    if (wSchema >= 2)
        LoadBool(ar, p.m_bScrollBeforeMove);
    if (wSchema >= 3)
    {
        LoadBool(ar, p.m_bTransparentBackground);
        LoadBool(ar, p.m_bNoFrozenLineAdjust);
        LoadDword(ar, p.m_wDisplayFlags);
        LoadDword(ar, p.m_wDeleteHandling);
        LoadDword(ar, p.m_bDirectCut);
    }
    if (wSchema >= 4)
        ar >> p.m_wMouseCurrentCellFlags;
    if (wSchema >= 5)
    {
        LoadBool(ar, p.m_bDirectCopy);
        ar >> p.m_wEnterKeyAction;
        LoadDword(ar, p.m_nUndoLimit);
    }
    if (wSchema >= 6)
    {
        LoadBool(ar, p.m_bKeepSelectionOnRelease);
        LoadBool(ar, p.m_bMarkHeadersOnSelection);
        LoadBool(ar, p.m_bExcelLikeFill);
        LoadBool(ar, p.m_bExcelLikeFrame);
        LoadBool(ar, p.m_nLinePosition);
        ar >> p.m_wFloatCellsMode;
        // The pools must be read for schema 6 as well, even though their contents are dropped
        // below: they lie in the stream ahead of the fields that follow.
        LoadPool(ar, p.m_pDelayedFloatCellsPool, RUNTIME_CLASS(CGXDelayedRangePool));
        LoadPool(ar, p.m_pFloatCellsPool, RUNTIME_CLASS(CGXSpanCellPool));
        ar >> p.m_wMergeCellsMode;
        LoadPool(ar, p.m_pDelayedMergeCellsPool, RUNTIME_CLASS(CGXDelayedRangePool));
        LoadPool(ar, p.m_pHorzMergeCellsPool, RUNTIME_CLASS(CGXSpanCellPool));
        LoadPool(ar, p.m_pVertMergeCellsPool, RUNTIME_CLASS(CGXSpanCellPool));
        LoadWord(ar, p.m_nGridLineStyle);
    }
    if (wSchema == 6)
    {
        // Spans stored by that version are not trusted: all of them are computed again.
        for (CObject* pPool : {p.m_pDelayedFloatCellsPool, p.m_pDelayedMergeCellsPool})
            if (auto* pDelayed = static_cast<CGXDelayedRangePool*>(pPool))
            {
                // One range over rows and columns 0 to 0x7FFFFFFE marks the cells as still to be
                // evaluated. A pool stored as NULL is passed over.
                pDelayed->RemoveAll();
                pDelayed->AddRange(CGXCellRange(0, 0, 0x7FFFFFFE, 0x7FFFFFFE));
            }
        for (CObject* pPool : {p.m_pFloatCellsPool, p.m_pHorzMergeCellsPool, p.m_pVertMergeCellsPool})
            if (auto* pSpans = static_cast<CGXSpanCellPool*>(pPool))
            {
                // With both maps emptied, no span of the document is left to be shown before it
                // has been computed again.
                pSpans->m_rowMap.DeleteAll();
                pSpans->m_colMap.DeleteAll();
            }
    }
    // Schema 7 added no fields. It differs from schema 6 only in that its stored spans are kept as
    // they are.
    if (wSchema >= 8)
        for (BYTE& b : p.m_abReservedOptions)
            ar >> b;
    if (wSchema >= 9)
        ar >> p.m_wReservedOption;
    if (wSchema >= 10)
        LoadBool(ar, p.m_bReservedOption1);
    // The last sorted row and column came with schema 11, the last one tested here, and close the
    // stream.
    if (wSchema >= 11)
    {
        LoadBool(ar, p.m_bReservedOption2);
        LoadDword(ar, p.m_nLastSortRow);
        LoadDword(ar, p.m_nLastSortCol);
    }
}
