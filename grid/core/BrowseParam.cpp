// The browser grid's parameter object.
#include "grid/core/BrowseParam.h"
#include "grid/core/Data.h"
#include <memory>
#include <utility>

IMPLEMENT_SERIAL(CGXBrowseParam, CGXGridParam, 0)

CGXBrowseParam::CGXBrowseParam()
{
}

CGXBrowseParam::~CGXBrowseParam()
{
    ResetEditBuffer(-1);
    delete m_pOwned;
    delete m_pSerialized;
    delete m_pStoredData;
}

void CGXBrowseParam::ResetEditBuffer(int nFields)
{
    if (m_pEditBuffer != NULL)
    {
        for (int i = 0; i < m_nBufferEntries; i++)
            delete m_pEditBuffer[i].m_pObject;
        delete[] m_pEditBuffer;
    }
    m_pEditBuffer = NULL;
    m_nBufferEntries = 0;
    if (nFields < 0)
        return;
    m_nBufferEntries = nFields + 1;
    m_pEditBuffer = new CGXBrowseBufferEntry[m_nBufferEntries];
}

CGXBrowseBufferEntry* CGXBrowseParam::GetEntry(int nField)
{
    return nField >= 0 && nField < m_nBufferEntries ? &m_pEditBuffer[nField] : NULL;
}

namespace
{
// The order that puts a data object's rows (columns) as the screen shows them: entry i is the
// record (field) at screen position i.
CDWordArray* ScreenOrder(const CDWordArray& map)
{
    if (map.GetSize() == 0)
        return NULL;
    CDWordArray* pOrder = new CDWordArray;
    pOrder->SetSize(map.GetSize());
    for (INT_PTR i = 0; i < map.GetSize(); i++)
        pOrder->SetAt(i, map[i] != 0 ? map[i] : (DWORD)i);
    return pOrder;
}
} // namespace

// The maps from screen rows and columns to records and fields are not archived: a data object
// read through them is stored in the order the screen shows it, so that what is loaded shows the
// same without them (the data object itself keeps the records in their own order).
CGXData* CGXBrowseParam::DataInScreenOrder()
{
    std::unique_ptr<CDWordArray> pRows(ScreenOrder(m_awRowIndex)), pCols(ScreenOrder(m_awColIndex));
    if (m_pData == NULL || (pRows == NULL && pCols == NULL))
        return NULL;
    CGXData* pCopy = (CGXData*)m_pData->GetRuntimeClass()->CreateObject();
    if (pCopy == NULL)
        return NULL;
    pCopy->CopyFrom(*m_pData);
    if ((pRows != NULL && !pCopy->ReorderRows(*pRows, 0)) ||
        (pCols != NULL && !pCopy->ReorderCols(*pCols, 0)))
    {
        delete pCopy;
        return NULL;
    }
    return pCopy;
}

CGXBrowseParam::CScreenOrder::CScreenOrder(CGXGridParam* pParam)
{
    CGXBrowseParam* pBrowse = dynamic_cast<CGXBrowseParam*>(pParam);
    CGXData* pOrdered = pBrowse != NULL ? pBrowse->DataInScreenOrder() : NULL;
    if (pOrdered == NULL)
        return;
    m_pParam = pBrowse;
    delete pBrowse->m_pStoredData;
    pBrowse->m_pStoredData = pOrdered;
    std::swap(pBrowse->m_pData, pBrowse->m_pStoredData);
    m_awRows.Copy(pBrowse->m_awRowIndex);
    m_awCols.Copy(pBrowse->m_awColIndex);
    pBrowse->m_awRowIndex.RemoveAll();
    pBrowse->m_awColIndex.RemoveAll();
}

CGXBrowseParam::CScreenOrder::~CScreenOrder()
{
    if (m_pParam == NULL)
        return;
    // The copy stays in m_pStoredData while an archive may still refer to its address.
    std::swap(m_pParam->m_pData, m_pParam->m_pStoredData);
    m_pParam->m_awRowIndex.Copy(m_awRows);
    m_pParam->m_awColIndex.Copy(m_awCols);
}

void CGXBrowseParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        CScreenOrder screenOrder(this);
        CGXGridParam::Serialize(ar);
    }
    else
    {
        CGXGridParam::Serialize(ar);
        m_awRowIndex.RemoveAll();
        m_awColIndex.RemoveAll();
    }
    if (ar.IsStoring())
    {
        ar << (WORD)schema << (BYTE)(m_bBrowserInitialized ? 1 : 0);
        ar.WriteObject(m_pSerialized);
        return;
    }
    WORD wSchema = 0;
    BYTE b = 0;
    ar >> wSchema;
    if (wSchema > schema)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> b;
    m_bBrowserInitialized = b != 0;
    if (wSchema >= 2)
    {
        CObject* p = ar.ReadObject(NULL);
        delete m_pSerialized;
        m_pSerialized = p;
    }
}
