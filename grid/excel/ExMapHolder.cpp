/*
 * Keeps the two record maps owned by the application object and lets free functions reach them
 * without knowing the application's class. The lookups go through a cached cast of the current
 * application and give NULL at whichever step finds nothing.
 */
#include "ExMapHolder.h"
#include "mfc/WinApp.h"

CGXExMapHolder::CGXExMapHolder() : m_pHandlerMap(new CGXExcelHandlerMap), m_pTableMap(new CGXExcelTableMap)
{
}

CGXExMapHolder::~CGXExMapHolder()
{
    delete m_pHandlerMap;
    delete m_pTableMap;
}

void CGXExMapHolder::SetHandlerMap(CGXExcelHandlerMap* pMap)
{
    // Setting the map already held must not delete it, or the member would point to freed memory.
    if (pMap != m_pHandlerMap)
        delete m_pHandlerMap;
    m_pHandlerMap = pMap;
}

void CGXExMapHolder::SetTableMap(CGXExcelTableMap* pMap)
{
    if (pMap != m_pTableMap)
        delete m_pTableMap;
    m_pTableMap = pMap;
}

namespace
{
// Asked for every record and cell read: the cast is made again only for another application.
CGXExMapHolder* Holder()
{
    static CWinApp* s_pApp = NULL;
    static CGXExMapHolder* s_pHolder = NULL;
    CWinApp* pApp = AfxGetApp();
    if (pApp != s_pApp)
    {
        // A failed cast gives NULL, and that answer is cached as well.
        s_pHolder = dynamic_cast<CGXExMapHolder*>(pApp);
        s_pApp = pApp;
    }
    return s_pHolder;
}
} // namespace

CGXExcelHandlerMap* GXExGetHandlerMap()
{
    CGXExMapHolder* pHolder = Holder();
    return pHolder == NULL ? NULL : pHolder->GetHandlerMap();
}

CGXExcelTableMap* GXExGetTableMap()
{
    CGXExMapHolder* pHolder = Holder();
    return pHolder == NULL ? NULL : pHolder->GetTableMap();
}

CGXExcelTable* GXExFindTable(WORD nType)
{
    CGXExcelTableMap* pMap = GXExGetTableMap();
    return pMap == NULL ? NULL : pMap->Lookup(nType);
}
