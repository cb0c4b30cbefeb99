// The default control factory. Control classes of the cell-control library that do not exist
// yet give the default control, so every id yields a drawable control.
#include "grid/factory/ControlFactory.h"
#include "grid/controls/CheckBoxEx.h"
#include "grid/controls/CheckListComboBox.h"
#include "grid/controls/ComboBox.h"
#include "grid/controls/ComboBoxWnd.h"
#include "grid/controls/CurrencyEdit.h"
#include "grid/controls/DateTimeCell.h"
#include "grid/controls/DaoBitmap.h"
#include "grid/controls/HotSpotEdit.h"
#include "grid/controls/ListBox.h"
#include "grid/controls/MaskControl.h"
#include "grid/controls/OlePreview.h"
#include "grid/controls/PasswordControl.h"
#include "grid/controls/ProgressCtrl.h"
#include "grid/controls/Pushbutton.h"
#include "grid/controls/RadioButtonEx.h"
#include "grid/controls/RichEditCtrl.h"
#include "grid/controls/TabbedComboBox.h"
#include "grid/controls/TabbedComboBoxWnd.h"
#include "grid/controls/SpinEdit.h"
#include "grid/controls/VScrollEdit.h"
#include "grid/core/BrowserGrid.h"
#include "grid/core/CellTipStatic.h"
#include "grid/core/DataCopyMoveCellsImp.h"
#include "grid/core/EditControl.h"
#include "grid/features/StyleSerializeImp.h"
#include "grid/features/CoveredCellPool.h"
#include "grid/features/DelayedRangePoolImp.h"
#include "grid/features/DrawRotatedTextImp.h"
#include "grid/features/GridDocSerializeImp.h"
#include "grid/features/GridParamCopyOperatorImp.h"
#include "grid/features/GridProfileImp.h"
#include "grid/features/GridSortMoveDataImp.h"
#include "grid/features/LongOperationImp.h"
#include "grid/features/NoOleDateTimeImp.h"
#include "grid/features/NumberFormattingImp.h"
#include "grid/features/OleDateTimeImp.h"
#include "grid/features/PrintDeviceImp.h"
#include "grid/features/SpanCellPoolImp.h"
#include "grid/features/SerializeMG5CompatibleImp.h"
#include "grid/features/StyleCompareSubsetImp.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridWnd.h"
#include "grid/excel/ExcelClipboardImp.h"
#include "grid/excel/ExcelReaderMaker.h"
#include "grid/excel/ExcelTokenRewriters.h"
#include "grid/core/Header.h"
#include "grid/excel/SheetTabClasses.h"
#include "GridIds.h"

// Turns control ids into cell controls and sets up what the grid library needs around them.
// CreateControl looks an id up in s_controlTable, calls the creator function of its row and may
// add a cell tip; the creators differ in which constructor arguments they pass on. The id array
// serves only name registration and is separate from that table, so a new control needs an entry
// in both. The other methods fill a styles map, run lists of installers for one grid or for the
// whole library, and pair the registering and unregistering of window classes. The factory keeps
// no state between calls.
const UINT CGXControlFactory::s_anControlIds[37] = {
    52512, 52520, 52527, 52517, 52526, 52525, 52531, 52532, 52528, 52529, 52522, 52513, 52514,
    52515, 52524, 52516, 52523, 20130, 20131, 20137, 20136, 52535, 52536, 52537, 52539, 52540,
    52541, 52534, 52542, 52519, 52518, 52521, 52543, 52544, 52545, 20128, 20132};

namespace
{
// How an id is turned into a control; ids without a row give the default control, the edit
// control with id 52512.
template <class TControl> CGXControl* Create(CGXGridCore* pGrid, UINT)
{
    return new TControl(pGrid);
}
// The same class serves a flat id and a 3D id; the TRUE passed as second argument is what sets
// them apart, as with CGXCheckBox for GX_IDS_CTRL_CHECKBOX and GX_IDS_CTRL_CHECKBOX3D.
template <class TControl> CGXControl* Create3d(CGXGridCore* pGrid, UINT)
{
    return new TControl(pGrid, TRUE);
}
// The edit cells take their own id.
template <class TControl> CGXControl* CreateWithId(CGXGridCore* pGrid, UINT nID)
{
    return new TControl(pGrid, nID);
}
// The requested id is dropped on purpose of the fallback: CreateControl also comes here for ids
// without a row, and the control must then carry the edit id, not the unknown one.
CGXControl* CreateEdit(CGXGridCore* pGrid, UINT)
{
    return new CGXEditControl(pGrid, GX_IDS_CTRL_EDIT);
}
// The combo cells: one class, the mode word by id.
template <UINT nMode> CGXControl* CreateCombo(CGXGridCore* pGrid, UINT nID)
{
    // Mode words can be combined in the table: GX_IDS_CTRL_ZEROBASED_EX passes ComboShowChoice |
    // ComboIndexZero, while GX_IDS_CTRL_ZEROBASED passes ComboIndexZero alone.
    return new CGXComboBox(pGrid, nID, nMode);
}
// The window combos: editable, or a list only.
template <DWORD dwStyle> CGXControl* CreateComboWnd(CGXGridCore* pGrid, UINT nID)
{
    // This constructor takes the style before the id. Both are unsigned integers, so swapped
    // arguments would still compile.
    CGXComboBoxWnd* pCombo = new CGXComboBoxWnd(pGrid, dwStyle, nID);
    // The constructor has no arguments for these two flags, so they are set afterwards, alike for
    // the editable and the list-only combo.
    pCombo->m_bFillWithChoiceList = TRUE;
    pCombo->m_bWantArrowKeys = FALSE;
    return pCombo;
}
// The window multi-column combos: editable, or a list only.
template <DWORD dwStyle> CGXControl* CreateTabbedComboWnd(CGXGridCore* pGrid, UINT nID)
{
    return new CGXTabbedComboBoxWnd(pGrid, dwStyle, nID);
}
// The date-time cells: with or without the calendar button.
template <DWORD dwStyle> CGXControl* CreateDateTime(CGXGridCore* pGrid, UINT nID)
{
    // Here the id comes before the style, the reverse of the window combos above.
    return new CGXDateTimeCtrl(pGrid, nID, dwStyle);
}
// The id is not handed on to this control; both further constructor arguments are 0.
CGXControl* CreateCheckListCombo(CGXGridCore* pGrid, UINT)
{
    return new CGXCheckListComboBox(pGrid, 0, 0);
}
// Only a browser grid has the OLE preview cell; the grid core has none.
CGXControl* CreateBrowserOnly(CGXGridCore* pGrid, UINT)
{
    // A null grid also fails the cast and gives NULL. CreateControl passes that NULL on and does
    // not fall back to the edit control.
    return dynamic_cast<CGXBrowserGrid*>(pGrid) != NULL ? new CGXOlePreview(pGrid) : NULL;
}

// One row of the lookup table: an id, the function that makes its control and whether
// CreateControl adds a tip.
struct ControlEntry
{
    UINT nID;
    // One signature for all creators lets the table hold them as plain pointers. Variations such
    // as a style or a mode are therefore template arguments, each giving a function of its own,
    // and creators with no use for the id leave that parameter unnamed.
    CGXControl* (*pfnCreate)(CGXGridCore* pGrid, UINT nID);
    // TRUE asks for a CGXCellTipStatic when the new control has no cell tip yet; FALSE leaves the
    // control as its constructor made it.
    BOOL bCellTip;
};

// Rows are found by id, so their order has no effect as long as each id occurs once. A row makes a
// control creatable, but its name is registered only if the id is in s_anControlIds too.
const ControlEntry s_controlTable[] = {
    {GX_IDS_CTRL_EDIT, CreateEdit, TRUE},
    {GX_IDS_CTRL_STATIC, Create<CGXStatic>, TRUE},
    {GX_IDS_CTRL_HEADER, Create<CGXHeader>, TRUE},
    {GX_IDS_CTRL_PUSHBTN, Create<CGXPushbutton>, TRUE},
    {GX_IDS_CTRL_PROGRESS, Create<CGXProgressCtrl>, FALSE},
    {GX_IDS_CTRL_OLEPREVIEW, CreateBrowserOnly, FALSE},
    {GX_IDS_CTRL_CHECKBOX, Create<CGXCheckBox>, FALSE},
    {GX_IDS_CTRL_CHECKBOX3D, Create3d<CGXCheckBox>, FALSE},
    {GX_IDS_CTRL_CHECKBOXEX, Create<CGXCheckBoxEx>, FALSE},
    {GX_IDS_CTRL_CHECKBOX3DEX, Create3d<CGXCheckBoxEx>, FALSE},
    {GX_IDS_CTRL_RADIO, Create<CGXRadioButton>, FALSE},
    {GX_IDS_CTRL_RADIO3D, Create3d<CGXRadioButton>, FALSE},
    {GX_IDS_CTRL_RADIOEX, Create<CGXRadioButtonEx>, FALSE},
    {GX_IDS_CTRL_RADIO3DEX, Create3d<CGXRadioButtonEx>, FALSE},
    {GX_IDS_CTRL_HOTSPOT, CreateWithId<CGXHotSpotEdit>, TRUE},
    {GX_IDS_CTRL_SPINEDIT, CreateWithId<CGXSpinEdit>, TRUE},
    {GX_IDS_CTRL_SCROLLEDIT, CreateWithId<CGXVScrollEdit>, FALSE},
    {GX_IDS_CTRL_PASSWORD, CreateWithId<CGXPasswordControl>, TRUE},
    {GX_IDS_CTRL_MASKEDIT, CreateWithId<CGXMaskControl>, TRUE},
    {GX_IDS_CTRL_TABBED_COMBOBOX, CreateWithId<CGXTabbedComboBox>, TRUE},
    {GX_IDS_CTRL_RICHEDIT, CreateWithId<CGXRichEditCtrl>, FALSE},
    {GX_IDS_CTRL_LISTBOX, CreateWithId<CGXListBox>, TRUE},
    {GX_IDS_CTRL_COMBOBOX, CreateCombo<CGXComboBox::ComboFreeText>, TRUE},
    {GX_IDS_CTRL_ZEROBASED, CreateCombo<CGXComboBox::ComboIndexZero>, TRUE},
    {GX_IDS_CTRL_ONEBASED, CreateCombo<CGXComboBox::ComboIndexOne>, TRUE},
    {GX_IDS_CTRL_TEXTFIT, CreateCombo<CGXComboBox::ComboChoiceOnly>, TRUE},
    {GX_IDS_CTRL_ONEBASED_EX, CreateCombo<CGXComboBox::ComboShowChoice | CGXComboBox::ComboIndexOne>, TRUE},
    {GX_IDS_CTRL_CBS_DROPDOWN, CreateComboWnd<WS_VSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWN>, TRUE},
    {GX_IDS_CTRL_CBS_DROPDOWNLIST, CreateComboWnd<WS_VSCROLL | CBS_DROPDOWNLIST>, TRUE},
    {GX_IDS_CTRL_CHECKLIST_COMBOBOX, CreateCheckListCombo, FALSE},
    {GX_IDS_CTRL_CBS_TABBED_DROPDOWN, CreateTabbedComboWnd<WS_VSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWN>,
     TRUE},
    {GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST, CreateTabbedComboWnd<WS_VSCROLL | CBS_DROPDOWNLIST>, TRUE},
    {GX_IDS_CTRL_ZEROBASED_EX, CreateCombo<CGXComboBox::ComboShowChoice | CGXComboBox::ComboIndexZero>, TRUE},
    {GX_IDS_CTRL_DAOBITMAP, Create<CGXDaoBitmap>, FALSE},
    {GX_IDS_CTRL_CURRENCY, CreateWithId<CGXCurrencyEdit>, TRUE},
    {GX_IDS_CTRL_DATETIME, CreateDateTime<WS_CHILD | GXDT_CALENDARBUTTON_STYLE | GXDT_SPINBUTTON_STYLE>,
     TRUE},
    {GX_IDS_CTRL_DATETIMENOCAL, CreateDateTime<WS_CHILD | GXDT_SPINBUTTON_STYLE>, TRUE},
};
} // namespace

// Makes a new control for the grid at each call; nothing is cached here. An id without a row, say
// 0, gives an edit control with id GX_IDS_CTRL_EDIT and a cell tip. The result can be NULL, when
// GX_IDS_CTRL_OLEPREVIEW is asked for a grid that is not a browser grid, so callers must allow for
// that.
CGXControl* CGXControlFactory::CreateControl(UINT nID, CGXGridCore* pGrid)
{
    const ControlEntry* pEntry = NULL;
    // The search runs to the end of the table, so if an id had two rows the later one would win.
    for (const ControlEntry& e : s_controlTable)
        if (e.nID == nID)
            pEntry = &e;
    CGXControl* pControl = pEntry != NULL ? pEntry->pfnCreate(pGrid, nID) : CreateEdit(pGrid, nID);
    // The null test comes first because a creator may return NULL. Controls without a row count as
    // wanting a tip, like the edit row they stand in for, and a tip that the constructor already
    // set is kept.
    if (pControl != NULL && (pEntry == NULL || pEntry->bCellTip) && pControl->GetCellTip() == NULL)
        pControl->SetCellTip(new CGXCellTipStatic(pControl));
    return pControl;
}

void CGXControlFactory::RegisterAllControls(CGXStylesMap* pStylesMap)
{
    // The cast to WORD keeps the low 16 bits. The listed ids fit, the largest being 52545; an id
    // of 65537 would be registered as 1. The array bound must match the list, since a larger bound
    // would leave zero entries and register id 0.
    for (UINT nID : s_anControlIds)
        pStylesMap->AddControlName((WORD)nID);
}

void CGXControlFactory::RegisterAllUserAttributes(CGXStylesMap* pStylesMap)
{
    // The cell-control library's own registrations follow CGXControl's when it is linked.
    CGXControl::AddUserAttributes(pStylesMap);
    // These are static calls, so the attributes can be registered without a grid or any control.
    CGXCheckBox::RegisterUserAttributes(pStylesMap);
    CGXSpinEdit::RegisterUserAttributes(pStylesMap);
    CGXRadioButtonEx::RegisterUserAttributes(pStylesMap);
    CGXProgressCtrl::RegisterUserAttributes(pStylesMap);
    CGXMaskControl::RegisterUserAttributes(pStylesMap);
    CGXTabbedComboBox::RegisterUserAttributes(pStylesMap);
    CGXDateTimeCtrl::RegisterUserAttributes(pStylesMap);
    CGXCurrencyEdit::RegisterUserAttributes(pStylesMap);

    // The validation message goes first because the tooltip text takes over the style of its
    // entry. If no entry comes back, the tooltip text is registered with a null style.
    const CGXStylesMap::UserAttrInfo* pValidMsg = pStylesMap->AddUserAttribute(GX_IDS_UA_VALID_MSG);
    pStylesMap->AddUserAttribute(GX_IDS_UA_TOOLTIPTEXT, pValidMsg != NULL ? pValidMsg->pStyle : NULL);

    // The ellipsis type is edited through GX_IDS_CTRL_CBS_DROPDOWNLIST, which s_controlTable maps
    // to the list-only window combo, so a user can pick one of the choices but not type another
    // value. The choices come from the string resources; if the string is not found, the attribute
    // is registered all the same.
    CGXStyle ellipse;
    CString strChoices;
    strChoices.LoadString(GX_IDS_CHOICE_ELLIPSISTYPE);
    ellipse.SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(strChoices);
    pStylesMap->AddUserAttribute(GX_IDS_UA_ELLIPSISTYPE, &ellipse);
}

void CGXControlFactory::InitializeGridComponents(CGXGridCore* pGrid)
{
    // Every per-grid feature in installation order; an empty row is a feature not built yet.
    static void (CGXGridCore::*const s_apfnInstall[])() = {
        &CGXGridCore::InstallFindReplaceImp,         //
        &CGXGridCore::InstallHideCellsImp,           //
        &CGXGridCore::InstallAutoScrollPlugin,       //
        &CGXGridCore::InstallResizeToFitImp,         //
        &CGXGridCore::InstallUpdateHintImp,          //
        &CGXGridCore::InstallCommandFactory,         //
        &CGXGridCore::InstallSortImp,                //
        &CGXGridCore::InstallOldDrawingImp,          //
        &CGXGridCore::InstallCoveredCellsImp,        //
        &CGXGridCore::InstallMergeCellsImp,          //
        &CGXGridCore::InstallFloatCellsImp,          //
        &CGXGridCore::InstallPrintImp,               //
        &CGXGridCore::InstallUserSelectRangeImp,     //
        &CGXGridCore::InstallExcelLikeFrameImp,      //
        &CGXGridCore::InstallUserDragSelectRangeImp, //
        &CGXGridCore::InstallUserResizeCellsImp,     //
        &CGXGridCore::InstallOptimizedUpdateImp,     //
        &CGXGridCore::InstallMarkEditHeaderImp,      //
        &CGXGridCore::InstallFreezeMenuHelperImp,    //
        &CGXGridCore::InstallDirectCopyMoveCellsImp, //
        &CGXGridCore::InstallTextDataExchangeImp,    //
        &CGXGridCore::InstallStyleDataExchangeImp,   //
        &CGXGridCore::InstallCutPasteImp,            //
        &CGXGridCore::InstallClearCellsImp,          //
        &CGXGridCore::InstallExcelLikeFillImp,       //
    };
    // Rows are member function pointers, called on the grid passed in. A null row is skipped, so a
    // feature can be left out without disturbing the order of the rest. InstallAutoScrollPlugin
    // returns early when the grid already has its plug-in, so a second run adds no second one.
    for (auto pfn : s_apfnInstall)
        if (pfn != NULL)
            (pGrid->*pfn)();
}

// Takes no grid: the installers are free functions without arguments, unlike the member functions
// run for each grid. Their pointer type carries AFXAPI because the calling convention must match
// that of the functions.
void CGXControlFactory::InitializeApplicationComponents()
{
    // Every library-wide feature in installation order: the OLE date/time installer runs before
    // the other one, so it holds the shared slot.
    static void(AFXAPI* const s_apfnInstall[])() = {
        GXInstallPrintDeviceImp,            //
        GXInstallStyleCompareSubsetImp,     //
        GXInstallStyleSerializeImp,         //
        GXInstallSerializeMG5CompatibleImp, //
        GXInstallProfileImp,                //
        GXInstallDocSerializeImp,           //
        GXInstallParamCopyOperatorImp,      //
        GXInstallDrawRotatedTextImp,        //
        GXInstallNumberFormattingImp,       //
        GXInstallOleDateTimeImp,            //
        GXInstallNoOleDateTimeImp,          //
        GXInstallSortMoveDataImp,           //
        GXInstallDataCopyMoveCellsImp,      //
        GXInstallLongOperationImp,          //
        GXInstallCoveredCellPoolImp,        //
        GXInstallSpanCellPoolImp,           //
        GXInstallDelayedRangePoolImp,       //
        GXInstallExcelReaderMaker,          //
        GXInstallExcelClipboardImp,         //
        GXInstallExcelTokenRewriter,        //
    };
    for (auto pfn : s_apfnInstall)
        if (pfn != NULL)
            pfn();
}

// Windows keeps window classes per module instance, so UnregisterWndClasses must get the same
// handle as this call. Nothing is returned, so the caller learns of no failure here.
void CGXControlFactory::RegisterWndClasses(HINSTANCE hInstance)
{
    CGXGridWnd::RegisterWndClass(hInstance);
    GXRegisterSheetTabClasses(hInstance);
}

// Windows refuses to unregister a class while a window of it still exists, so grid and sheet-tab
// windows must be destroyed before this runs.
void CGXControlFactory::UnregisterWndClasses(HINSTANCE hInstance)
{
    CGXGridWnd::UnregisterWndClass(hInstance);
    GXUnregisterSheetTabClasses(hInstance);
}

void AFXAPI InitGridLibraryWithDefaultFactory()
{
    // The factory is made on the heap because it has to outlive this call; no pointer to it is
    // kept here, and callers have nothing to delete.
    InitGridLibrary(new CGXControlFactory);
}
