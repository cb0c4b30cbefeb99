// Base styles, user-attribute registrations and control names of a grid.
#include "grid/core/StylesMap.h"
#include "grid/core/AppData.h"
#include "GridIds.h"

// Keeps a grid's named base styles under small numeric IDs and finds them by ID, name or resource
// ID. Register is the one place where these three indexes are filled, and both RegisterStyle
// overloads end there. The map owns its entries and their styles, and the pointers it gives out
// stay its own. User attributes and control names sit in separate tables, filled on first request
// from string resources. Copying, archiving and profile access go to components in the application
// data and are skipped when none is installed.
IMPLEMENT_SERIAL(CGXStylesMap, CObject, 1)

CGXStylesMap::CGXStylesMap(CRuntimeClass* pStyleClass)
    : m_sSection("Styles"), m_pStyleClass(pStyleClass != NULL ? pStyleClass : RUNTIME_CLASS(CGXStyle))
{
}

// Only the style class is taken here; the contents come through the assignment, so they depend on
// the installed copy component.
CGXStylesMap::CGXStylesMap(const CGXStylesMap& src)
    : CObject(), m_sSection("Styles"), m_pStyleClass(src.m_pStyleClass)
{
    *this = src;
}

CGXStylesMap::~CGXStylesMap()
{
    RemoveAll();
}

CGXStylesMap& CGXStylesMap::operator=(const CGXStylesMap& src)
{
    if (&src != this)
        if (CGXAbstractGridParamCopyOperatorImp* pImp = GXGetAppData()->m_pParamCopyOperatorImp)
            pImp->CopyStylesMap(*this, src);
    return *this;
}

CGXStyle* CGXStylesMap::CreateStyle() const
{
    // Creates an object of the map's own style class, which the caller must delete. The class has
    // to derive from CGXStyle, since the cast below is not checked.
    CObject* p = m_pStyleClass->CreateObject();
    if (p == NULL)
        AfxThrowNotSupportedException();
    return static_cast<CGXStyle*>(p);
}

void CGXStylesMap::CreateStandardStyles()
{
    const CGXAppData* pAppData = GXGetAppData();
    // Header styles get invisible borders only when both settings are on.
    BOOL bNullBorders = pAppData->m_bParamDefault1 && pAppData->m_bParamDefault3;
    // One scratch style serves all three registrations. Register stores a clone, so the scratch
    // can be emptied and refilled between them.
    CGXStyle* pStyle = CreateStyle();
    try
    {
        pStyle->SetDefault();
        CGXFont font;
        font.SetDefault();
        font.SetSize(8);
        pStyle->MergeFont(font, gxOverride);
        m_wStyleStandard = RegisterStyle(GX_IDS_STYLE_STANDARD, *pStyle, TRUE);

        pStyle->Free();
        if (bNullBorders)
            pStyle->SetBorder(CGXStyle::sideAll, CGXCellPen(PS_NULL));
        pStyle->MergeFont(CGXFont().SetWeight(FW_BOLD), gxOverride)
            .SetInterior(GXSYSCOLOR(COLOR_BTNFACE))
            .SetHorizontalAlignment(DT_CENTER)
            .SetVerticalAlignment(DT_VCENTER)
            .SetControl(GX_IDS_CTRL_HEADER);
        m_wStyleColHeader = RegisterStyle(GX_IDS_STYLE_COLHEADER, *pStyle, TRUE);

        pStyle->Free();
        if (bNullBorders)
            pStyle->SetBorder(CGXStyle::sideAll, CGXCellPen(PS_NULL));
        // Unlike the column header, this one sets neither bold text nor centering.
        pStyle->SetControl(GX_IDS_CTRL_HEADER).SetInterior(GXSYSCOLOR(COLOR_BTNFACE));
        m_wStyleRowHeader = RegisterStyle(GX_IDS_STYLE_ROWHEADER, *pStyle, TRUE);
    }
    catch (...)
    {
        // The map holds clones only, so the scratch style is deleted on this path as well as on
        // the normal one.
        delete pStyle;
        throw;
    }
    delete pStyle;
}

// Picks the ID first: the known one, else the one the name already has, else the next free number.
// Then it stores a clone under that ID, replacing the style of an existing entry.
WORD CGXStylesMap::Register(LPCTSTR pszName, UINT nResourceID, const CGXStyle& style, BOOL bSystemStyle,
                            BOOL bKnownId, WORD nKnownId)
{
    WORD nID = nKnownId;
    if (!bKnownId)
    {
        auto it = m_names.find(pszName);
        if (it != m_names.end())
            nID = it->second;
        else
        {
            // Styles name their base style in 8 bits: an id beyond that would alias another style.
            if (m_nNextId > maxStyleId)
                AfxThrowNotSupportedException();
            nID = (WORD)m_nNextId++;
        }
    }
    CGXStyle* pClone = style.Clone();
    // A known ID can arrive with a new name. The name then becomes a second key for the same
    // entry, while the entry keeps its first name; GetNextStyle relies on that difference.
    m_names[pszName] = nID;
    if (nResourceID != 0)
        m_resourceIds[nResourceID] = nID;
    auto it = m_styles.find(nID);
    if (it != m_styles.end())
    {
        // Pointers obtained earlier from LookupStyle die here. The entry itself stays, with its
        // name, resource ID and system flag unchanged.
        delete it->second->pStyle;
        it->second->pStyle = pClone;
        return nID;
    }
    m_styles[nID] = new StyleEntry{nID, nResourceID, pszName, pClone, bSystemStyle};
    return nID;
}

WORD CGXStylesMap::RegisterStyle(LPCTSTR pszName, const CGXStyle& style, BOOL bSystemStyle)
{
    return Register(pszName, 0, style, bSystemStyle, FALSE, 0);
}

WORD CGXStylesMap::RegisterStyle(UINT nResourceID, const CGXStyle& style, BOOL bSystemStyle)
{
    CString strName;
    // A resource without text still gets a usable name: number 500 becomes "UA500".
    if (!strName.LoadString(nResourceID) || strName.IsEmpty())
        strName.Format("UA%u", nResourceID);
    auto it = m_resourceIds.find(nResourceID);
    // A resource ID seen before keeps its style number, even if its string now reads differently.
    if (it != m_resourceIds.end())
        return Register(strName, nResourceID, style, bSystemStyle, TRUE, it->second);
    // A name already present needs no new number, so it can still be registered when the numbers
    // are used up.
    if (m_names.find((LPCTSTR)strName) == m_names.end() && m_nNextId > maxStyleId)
        AfxThrowNotSupportedException();
    return Register(strName, nResourceID, style, bSystemStyle, FALSE, 0);
}

// Returns 0 for an unknown name. Numbering restarts at 0 after RemoveAll, so where the difference
// matters use FindBaseStyle, which reports success separately.
WORD CGXStylesMap::GetBaseStyleId(LPCTSTR pszName) const
{
    auto it = m_names.find(pszName);
    return it != m_names.end() ? it->second : 0;
}

WORD CGXStylesMap::GetBaseStyleIdFromResource(UINT nResourceID) const
{
    auto it = m_resourceIds.find(nResourceID);
    return it != m_resourceIds.end() ? it->second : 0;
}

BOOL CGXStylesMap::FindBaseStyle(UINT nResourceID, LPCTSTR pszName, WORD& nID) const
{
    // A nonzero resource ID decides alone: if it is unknown, the name is not tried. On FALSE, nID
    // keeps its old value.
    if (nResourceID != 0)
    {
        auto it = m_resourceIds.find(nResourceID);
        if (it == m_resourceIds.end())
            return FALSE;
        nID = it->second;
        return TRUE;
    }
    auto it = m_names.find(pszName != NULL ? pszName : "");
    if (it == m_names.end())
        return FALSE;
    nID = it->second;
    return TRUE;
}

BOOL CGXStylesMap::GetStyleName(WORD nID, CString& strName, UINT& nResourceID) const
{
    auto it = m_styles.find(nID);
    if (it == m_styles.end())
    {
        // Both outputs are cleared for an unknown ID, so a caller that ignores the result doesn't
        // pick up stale data.
        strName.Empty();
        nResourceID = 0;
        return FALSE;
    }
    strName = it->second->sName;
    nResourceID = it->second->nResourceID;
    return TRUE;
}

BOOL CGXStylesMap::LookupStyle(WORD nID, const CGXStyle*& pStyle) const
{
    // On FALSE the caller's pointer is left as it was. A pointer given out lasts until the style
    // is registered again or the map is emptied.
    auto it = m_styles.find(nID);
    if (it == m_styles.end())
        return FALSE;
    pStyle = it->second->pStyle;
    return TRUE;
}

BOOL CGXStylesMap::LookupStyle(WORD nID, CGXStyle*& pStyle)
{
    auto it = m_styles.find(nID);
    if (it == m_styles.end())
        return FALSE;
    pStyle = it->second->pStyle;
    return TRUE;
}

BOOL CGXStylesMap::IsSystemStyle(WORD nID) const
{
    auto it = m_styles.find(nID);
    return it != m_styles.end() && it->second->bSystem;
}

BOOL CGXStylesMap::AnyStyle(BOOL (*pred)(const CGXStyle&)) const
{
    // Stops at the first style that satisfies the predicate.
    for (const auto& entry : m_styles)
        if (pred(*entry.second->pStyle))
            return TRUE;
    return FALSE;
}

// Positions are the entries themselves; the next one is found through the name map.
POSITION CGXStylesMap::GetStartPosition() const
{
    if (m_names.empty())
        return NULL;
    auto it = m_styles.find(m_names.begin()->second);
    return it != m_styles.end() ? reinterpret_cast<POSITION>(it->second) : NULL;
}

void CGXStylesMap::GetNextStyle(POSITION& pos, WORD& nID, CString& strName, UINT& nResourceID,
                                const CGXStyle*& pStyle) const
{
    // The position must not be NULL. It points at the entry, which survives re-registration but
    // not RemoveAll.
    const StyleEntry* e = reinterpret_cast<const StyleEntry*>(pos);
    nID = e->nID;
    strName = e->sName;
    nResourceID = e->nResourceID;
    pStyle = e->pStyle;
    pos = NULL;
    auto it = m_names.find((LPCTSTR)e->sName);
    if (it != m_names.end())
        for (++it; it != m_names.end() && pos == NULL; ++it)
        {
            auto s = m_styles.find(it->second);
            // Skips names that are second keys. If "Header" and "Title" both lead to an entry
            // named "Header", the entry is not returned again when the walk reaches "Title".
            if (s != m_styles.end() && s->second->sName == it->first.c_str())
                pos = reinterpret_cast<POSITION>(s->second);
        }
}

const CGXStylesMap::UserAttrInfo* CGXStylesMap::AddUserAttribute(WORD nID, const CGXStyle* pStyle)
{
    auto it = m_userAttributes.find(nID);
    // The first registration wins: a later call returns the existing record and ignores pStyle.
    if (it != m_userAttributes.end())
        return it->second;
    CString strName;
    // The attribute number doubles as the ID of a string resource. A missing string throws before
    // anything is allocated or stored.
    if (!strName.LoadString(nID))
        AfxThrowResourceException();
    CGXStyle* pNew = CreateStyle();
    if (pStyle != NULL)
        *pNew = *pStyle;
    UserAttrInfo* pInfo = new UserAttrInfo{nID, strName, pNew};
    m_userAttributes[nID] = pInfo;
    return pInfo;
}

void CGXStylesMap::AddControlName(WORD nID)
{
    // Registering a control again does nothing; the name loaded first stays.
    if (m_controlNames.count(nID) != 0)
        return;
    CString strName;
    if (!strName.LoadString(nID))
        AfxThrowResourceException();
    m_controlNames[nID] = strName;
}

void CGXStylesMap::RemoveAll()
{
    for (auto& e : m_styles)
    {
        // An entry holds its style as a plain pointer, so the style must be deleted before the
        // entry.
        delete e.second->pStyle;
        delete e.second;
    }
    m_styles.clear();
    for (auto& e : m_otherObjects)
        delete e.second;
    m_otherObjects.clear();
    m_resourceIds.clear();
    m_names.clear();
    // Numbering starts over, so style IDs kept elsewhere no longer match what is registered next.
    m_nNextId = 0;
    m_controlNames.clear();
    for (auto& e : m_userAttributes)
    {
        delete e.second->pStyle;
        delete e.second;
    }
    m_userAttributes.clear();
}

void CGXStylesMap::Serialize(CArchive& ar)
{
    if (CGXAbstractGridDocSerializeImp* pImp = GXGetAppData()->m_pDocSerializeImp)
        pImp->SerializeStylesMap(*this, ar);
}

void CGXStylesMap::WriteProfile() const
{
    if (CGXAbstractGridProfileImp* pImp = GXGetAppData()->m_pProfileImp)
        pImp->WriteStylesMap(*this);
}

BOOL CGXStylesMap::ReadProfile()
{
    CGXAbstractGridProfileImp* pImp = GXGetAppData()->m_pProfileImp;
    // FALSE also when no profile component is installed; the map is then unchanged.
    return pImp != NULL ? pImp->ReadStylesMap(*this) : FALSE;
}
