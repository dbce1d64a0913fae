/*
 * Draws and runs the list of forecast items under an account's cash-flow chart: column header,
 * corner column menu, rows and bottom bar. Each pane writes its own pointer into the shared
 * VRLCompteTresor when built and clears it when destroyed, and the panes find one another through
 * those pointers, testing for null where they may be missing. The module also holds the items and
 * the list's font and size: the header sets the font and size, the list reads them for row height
 * and style. Cell texts come from TresorSimuCellText, which reads the item, the account's record
 * sets and string tables. A double click goes the other way, from the row to the module's switch
 * or to the account's record dialog.
 */
#include "modules/treasury/VRLTresorSimuViews.h"

#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int16_t kSimuTextList = 437;
constexpr int16_t kTextEnabledMark = 10; // 43710 "S"
constexpr int16_t kTextToday = 14;       // 43714 "aujourd'hui"
// The word is looked up at this index plus the unit's distance from kUnitDays, so the five strings
// must stay consecutive and in unit order.
constexpr int16_t kTextUnitFirst = 15;   // 43715 "jours" to 43719 "ans" for units 3 to 7
constexpr int16_t kViewTextList = 282;
constexpr int16_t kTextOriginalLayout = 1; // 28201 "Présentation d'origine"
constexpr int16_t kPreferencesList = 374;
constexpr int16_t kTextPreferences = 33; // 37433 "Préférences"
constexpr int16_t kPaneTitlesList = 370;
constexpr int16_t kPaneCategories = 4;    // 37004 "Catégories"
constexpr int16_t kPaneAutomatiques = 10; // 37010 "Automatiques"
// Shared by the bottom bar's Draw and Click, so that the area answering clicks stays the box that
// is drawn.
constexpr int16_t kBottomBoxWidth = 80;

// One column of the default layout; BuildDefaultColumns hands the fields to DefineColumn with the
// title looked up apart.
struct SimuColumn {
    int16_t id;
    bool force;
    bool visible;
    int16_t width, minWidth, maxWidth;
    uint16_t flags;
};

// Columns are defined in this order, which is not id order: the label (3) comes before the type
// (2). Equal width, minimum and maximum, as for 17 and 70, leave a column no range to vary in.
// From and Until start hidden and can be shown from the corner menu.
constexpr SimuColumn kSimuColumns[] = {
    {kSimuColumnEnabled, true, true, 17, 17, 17, 0x1002},
    {kSimuColumnLabel, false, true, 50, 20, 200, kColumnStretching},
    {kSimuColumnType, false, true, 70, 70, 70, kColumnAlignLeft},
    {kSimuColumnFrom, false, false, 70, 20, 200, kColumnAlignRight},
    {kSimuColumnUntil, false, false, 70, 20, 200, kColumnAlignRight},
    {kSimuColumnEvery, false, true, 70, 20, 200, kColumnAlignRight},
    {kSimuColumnAmount, false, true, 70, 20, 200, kColumnAlignRight},
};

// The title ids follow the table's order: 43703 for column 1, then 43704 "Libellé" for 3...
int16_t TitleIndex(int16_t id)
{
    // Label and type need their own cases because their ids run against the table's order: id + 2
    // would give 5 for the label and 4 for the type, swapping the two titles. From id 4 on the
    // rule holds, so 4 gives 6 and 7 gives 9.
    switch (id) {
    case kSimuColumnEnabled:
        return 3;
    case kSimuColumnLabel:
        return 4;
    case kSimuColumnType:
        return 5;
    default:
        return int16_t(id + 2);
    }
}

// The sign comes from the record's type, not from the formula, which is handled as text and not
// evaluated: "150" with type 0 becomes "-150", and with another type stays "150".
Str255& SimuAmountText(ConstPStr formula, uint8_t type, Str255& text)
{
    text.InitEmpty();
    if (type == 0) {
        Str255 minus = Str255::FromBytes("-");
        text.InitConcat(minus, Str255(formula));
    } else {
        text = formula;
    }
    return text;
}

} // namespace

// A count of 1 or less writes no number, leaving the unit's word alone. With count 3 and
// kUnitDays, the text becomes "3", then "3 ", then string 15 is joined to give "3 jours".
Str255& TresorPeriodText(int16_t count, uint8_t unit, Str255& text)
{
    text.InitEmpty();
    if (count > 1) {
        Str255 number;
        IntegerToPString(count, number.GetPtr());
        text.InitConcat(number, Str255::FromBytes(" "));
    }
    if (unit >= kUnitDays && unit <= kUnitYears) {
        // The text so far is an operand of the concatenation, so the result is built in a separate
        // string and copied back.
        Str255 joined;
        joined.InitConcat(text,
                          Str255::FromStringTable(kSimuTextList, int16_t(kTextUnitFirst + unit - kUnitDays)));
        text = joined;
    }
    return text;
}

// Fills the caller's string and returns that same string. It is emptied first, so a disabled
// item's mark and an unknown column id both give an empty cell.
Str255& TresorSimuCellText(VRLCompteTresor& module, const TresorSimuDataItem& item, int16_t columnId,
                           Str255& text)
{
    text.InitEmpty();
    VRLCompte& compte = *module.GetCompte();
    switch (columnId) {
    case kSimuColumnEnabled:
        if (item.enabled != 0)
            text = Str255::FromStringTable(kSimuTextList, kTextEnabledMark);
        break;
    case kSimuColumnType:
        // The kinds' names are consecutive strings counted from 11 for kind 0; GetColumnTexts uses
        // the same sum, and both must change together.
        text = Str255::FromStringTable(kSimuTextList, int16_t(11 + item.kind));
        break;
    case kSimuColumnLabel:
        // A simulation is looked up by its own simulationId, while automatic operations and
        // categories are looked up by linkId in their respective sets.
        if (item.kind == kSimuItemSimulation)
            compte.GetSimulationsSet().GetName(item.simulationId, text);
        else if (item.kind == kSimuItemOpAuto)
            compte.GetOpAutosSet().GetName(item.linkId, text);
        else
            compte.GetCategoriesSet().GetName(item.linkId, text);
        break;
    case kSimuColumnFrom:
        if (item.kind == kSimuItemSimulation)
            DateToPString(item.simulation.next.Stored(), text.GetPtr());
        else if (item.kind == kSimuItemOpAuto)
            DateToPString(item.automatic.next.Stored(), text.GetPtr());
        else
            text = Str255::FromStringTable(kSimuTextList, kTextToday);
        break;
    case kSimuColumnUntil: {
        // The forecast's horizon is the default end. A simulation or automatic operation replaces
        // it when its hasDateLimit is set; a category has no limit of its own here and keeps the
        // horizon.
        int32_t date = module.GetSimulationHorizonEnd();
        if (item.kind == kSimuItemSimulation && item.simulation.hasDateLimit != 0)
            date = item.simulation.limitDate.Stored();
        else if (item.kind == kSimuItemOpAuto && item.automatic.hasDateLimit != 0)
            date = item.automatic.limitDate.Stored();
        DateToPString(date, text.GetPtr());
        break;
    }
    case kSimuColumnEvery:
        if (item.kind == kSimuItemSimulation)
            TresorPeriodText(item.simulation.periodCount, item.simulation.periodUnit, text);
        else if (item.kind == kSimuItemOpAuto)
            TresorPeriodText(item.automatic.periodCount, item.automatic.periodUnit, text);
        else
            TresorPeriodText(1, item.unit, text);
        break;
    case kSimuColumnAmount: {
        // Amounts in the currency the forecast shows, as its dialogs ask them.
        VRLCompte::ShownDeviseScope shown(compte, module.GetSymbolDevise());
        if (item.kind == kSimuItemSimulation) {
            const Str255 formula = compte.ShownFromStoredFormula(Str255(item.simulation.amountFormula));
            SimuAmountText(formula.GetPtr(), item.simulation.type, text);
        } else if (item.kind == kSimuItemOpAuto) {
            const Str255 formula = compte.ShownFromStoredFormula(Str255(item.automatic.amountFormula));
            SimuAmountText(formula.GetPtr(), item.automatic.type, text);
        } else {
            // Without a current group, amounts fall back to two decimals and no thousands
            // separator.
            const int16_t decimals =
                CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : int16_t(2);
            const bool separator = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
            // The objective is multiplied by 12 and divided by 52 before conversion, so 520 is
            // written as 120 when no currency conversion changes it.
            NumberToPString(compte.ShownFromStored(item.objective * 12.0 / 52.0, false), text.GetPtr(),
                            uint16_t(decimals), separator);
        }
        break;
    }
    default:
        break;
    }
    return text;
}

// ---------------------------------------------------------------------------------------------

VRLTresorSimuHeaderView::VRLTresorSimuHeaderView(VRLCompte& compte, VRLCompteTresor& module,
                                                 port::gui::ViewWindow* parent,
                                                 const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPListHeaderView(parent, rect, paneId), mCompte(compte), mModule(module)
{
    mModule.mSimuHeader = this;
    try {
        // A record that can't be read leaves the columns empty, the same state as after an
        // exception, so building the pane doesn't fail for want of a stored layout.
        // ColumnsAreStored is called just when the read succeeded.
        if (!compte.GetPreferencesSet().ReadArray(kTresorSimuColumnsRecordId, mColumns))
            mColumns.RemoveAll();
        else
            ColumnsAreStored();
    } catch (...) {
        // A record of another item size or a damaged count: the default columns replace it.
        mColumns.RemoveAll();
    }
}

VRLTresorSimuHeaderView::~VRLTresorSimuHeaderView()
{
    // The columns are stored here, while virtual calls still reach this class's StoreColumns; in
    // the base class's destructor they no longer would. The catch is needed because an exception
    // leaving a destructor ends the program.
    try {
        StoreColumnsAtClose();
    } catch (...) {
        std::fprintf(stderr, "Virelle: storing the simulation list's columns failed\n");
    }
    // Cleared only while it still points here, so that destroying an old pane can't wipe the
    // pointer of a newer one already registered. The other panes' destructors follow the same
    // rule.
    if (mModule.mSimuHeader == this)
        mModule.mSimuHeader = nullptr;
}

void VRLTresorSimuHeaderView::StoreColumns()
{
    // Must keep the record id the constructor reads, or the chosen layout would not be found at
    // the next opening.
    StoreArrayOutsideCommand(mCompte.GetPreferencesSet(), kTresorSimuColumnsRecordId, mColumns);
}

void VRLTresorSimuHeaderView::BuildDefaultColumns()
{
    for (const SimuColumn& column : kSimuColumns) {
        const Str255 title = Str255::FromStringTable(kSimuTextList, TitleIndex(column.id));
        DefineColumn(column.id, column.force, column.visible, column.width, column.minWidth, column.maxWidth,
                     title.GetPtr(), column.flags, 0);
    }
    // The texts' widths are fitted first, then the result is adjusted to the pane. A pane that has
    // no width yet skips the second step; FitToWidth can do it later.
    FitColumnsToTexts();
    Rect frame;
    GetFrame(frame);
    if (frame.right - frame.left > 0)
        FitColumns(frame.right - frame.left);
    // The list has the header's font and size, passed through the module. A missing font becomes 1
    // and a missing size 9, which gives rows 14 pixels high on screen.
    const int16_t font = GetFontId(), size = GetFontSize();
    mModule.SetSimuListFont(font > 0 ? font : int16_t(1));
    mModule.SetSimuListSize(size > 0 ? size : int16_t(9));
}

// Sample texts for the columns whose possible contents are known in advance; the other columns add
// nothing. The sample date has two digits for both day and month, as the longest dates do. The
// word for today is added for From alone, since category rows show it there, while Until shows a
// date for every kind.
void VRLTresorSimuHeaderView::GetColumnTexts(int16_t id, std::vector<Str255>& texts)
{
    if (id == kSimuColumnType) {
        for (const uint8_t kind : {kSimuItemSimulation, kSimuItemOpAuto, kSimuItemCategorie})
            texts.push_back(Str255::FromStringTable(kSimuTextList, int16_t(11 + kind)));
    } else if (id == kSimuColumnFrom || id == kSimuColumnUntil) {
        Str255 date;
        DateToPString(MakeDate(28, 12, 2028), date.GetPtr());
        AppendDigitForms(date.GetPtr(), texts);
        if (id == kSimuColumnFrom)
            texts.push_back(Str255::FromStringTable(kSimuTextList, kTextToday));
    }
}

void VRLTresorSimuHeaderView::FitToWidth()
{
    Rect frame;
    GetFrame(frame);
    if (frame.right - frame.left > 0)
        FitColumns(frame.right - frame.left);
}

CPListWithHeaderView* VRLTresorSimuHeaderView::GetListView()
{
    // Null until the list pane has registered itself, and again after it is destroyed.
    return mModule.mSimuList;
}

void VRLTresorSimuHeaderView::ReadColumns(CPStream& stream)
{
    CPListHeaderView::ReadColumns(stream);
    BuildDefaultColumns();
}

void VRLTresorSimuHeaderView::TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start)
{
    // The base class handles the drag first; the columns are then fitted again so that together
    // they suit the pane's width.
    CPListHeaderView::TrackColumnResize(env, index, start);
    Rect frame;
    GetFrame(frame);
    FitColumns(frame.right - frame.left);
}

// ---------------------------------------------------------------------------------------------

VRLTresorSimuDisplayView::VRLTresorSimuDisplayView(VRLCompte&, VRLCompteTresor& module,
                                                   port::gui::ViewWindow* parent,
                                                   const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPPlacardView(parent, rect, paneId), mModule(module)
{
    mModule.mSimuDisplay = this;
}

VRLTresorSimuDisplayView::~VRLTresorSimuDisplayView()
{
    if (mModule.mSimuDisplay == this)
        mModule.mSimuDisplay = nullptr;
}

void VRLTresorSimuDisplayView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    DrawBevelPlain(env, frame, IsColorContext(env));
    // The triangle marks a menu to click, so it is left out on paper.
    if (!IsPrinting()) {
        SetForeColor(env, 0, 0, 0);
        DrawDownTriangle(env, int16_t(frame.left + 4), int16_t(frame.top + 6), 7);
        ResetColors(env);
    }
}

// Pops up the column menu below the box. Choosing a column flips its visibility, and the last item
// rebuilds the default layout. Every path returns false, whether or not something was chosen.
bool VRLTresorSimuDisplayView::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t)
{
    VRLTresorSimuHeaderView* header = mModule.mSimuHeader;
    if (header == nullptr)
        return false;
    CPMenu menu;
    // Maps menu positions to header indexes, which differ as soon as a column without a title or
    // with an id of 0 or less is skipped.
    std::vector<int16_t> columns;
    const int16_t count = int16_t(header->CountColumns());
    for (int16_t index = 1; index <= count; ++index) {
        int16_t id = 0;
        bool visible = false;
        Str255 title;
        header->GetColumnTitleInfo(index, id, visible, title.GetPtr());
        if (id <= 0 || title.GetLength() == 0)
            continue;
        menu.AppendItem(title, true, visible);
        columns.push_back(index);
    }
    menu.AppendSeparator();
    menu.AppendItem(Str255::FromStringTable(kViewTextList, kTextOriginalLayout), true, false);
    Rect frame;
    GetFrame(frame);
    int16_t menuId = 0, item = 0;
    const int16_t chosen = menu.PopUp(0, this, Point{frame.bottom, frame.left}, &menuId, &item);
    if (chosen <= 0)
        return false;
    if (size_t(chosen) <= columns.size()) {
        const int16_t index = columns[size_t(chosen - 1)];
        // Menu positions count from 1 and the vector from 0. With seven columns listed, choices 1
        // to 7 are columns, 8 is the separator and 9, the size plus 2, is the original layout.
        header->SetColumnVisible(index, !header->IsColumnVisible(index));
    } else if (size_t(chosen) == columns.size() + 2) {
        // The old columns are removed first because BuildDefaultColumns defines the whole set
        // without clearing what is there.
        header->RemoveAllColumns();
        header->BuildDefaultColumns();
    }
    header->ColumnsChosen();
    header->RefreshNow();
    header->RefreshListView();
    return false;
}

// ---------------------------------------------------------------------------------------------

VRLTresorSimuListView::VRLTresorSimuListView(VRLCompte& compte, VRLCompteTresor& module,
                                             port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                                             uint32_t paneId)
    : CPListWithHeaderView(parent, rect, paneId), mCompte(compte), mModule(module)
{
    mModule.mSimuList = this;
    // The module is heard for changes of the display currency, the container for message 1, upon
    // which ListenToMessage subscribes to the group then current. This covers a list built before
    // there is a group.
    mModule.AddListener(this, true);
    if (TheContainer != nullptr)
        TheContainer->AddListener(this, true);
    if (CurrentGroupe != nullptr)
        CurrentGroupe->AddListener(this, true);
    // The rows are the module's own items, the same array GetCellText and ClickCell read by row
    // number.
    SetArray(&mModule.GetItems());
    SetFullRowSelection(true);
}

VRLTresorSimuListView::~VRLTresorSimuListView()
{
    if (mModule.mSimuList == this)
        mModule.mSimuList = nullptr;
}

CPListHeaderView* VRLTresorSimuListView::GetHeaderView()
{
    return mModule.mSimuHeader;
}

// The font size plus 5 pixels: size 9 gives 14. In print the row is at least as high as
// PrintedTextRowHeight asks.
int16_t VRLTresorSimuListView::GetRowHeight()
{
    const auto height = int16_t(mModule.GetSimuListSize() + 5);
    return IsPrinting() ? std::max(height, PrintedTextRowHeight()) : height;
}

void VRLTresorSimuListView::PrepareRowStyle(CPGraphicEnv& env, int32_t)
{
    SetTextStyle(env, mModule.GetSimuListFont(), mModule.GetSimuListSize(), 0, 0);
}

void VRLTresorSimuListView::DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    Rect drawn = rect;
    // Top and bottom move down together by 2, so a printed row is shifted without changing its
    // height.
    if (IsPrinting()) {
        drawn.top = int16_t(drawn.top + 2);
        drawn.bottom = int16_t(drawn.bottom + 2);
    }
    CPListWithHeaderView::DrawRow(env, row, drawn, selected);
}

Str255& VRLTresorSimuListView::GetCellText(int32_t row, int16_t columnId, Str255& text)
{
    text.InitEmpty();
    // Rows count from 1. A row outside the items gives an empty text instead of reaching past the
    // array.
    if (row < 1 || row > int32_t(mModule.GetItems().GetCount()))
        return text;
    const TresorSimuDataItem item = mModule.GetItems().GetItem(uint32_t(row));
    return TresorSimuCellText(mModule, item, columnId, text);
}

void VRLTresorSimuListView::ClickCell(int32_t position, int16_t columnId, Point, bool doubleClick, int32_t)
{
    if (!doubleClick)
        return;
    // The click's position counts from 0 and the items from 1, so position 0 is row 1.
    const int32_t row = position + 1;
    if (row < 1 || row > int32_t(mModule.GetItems().GetCount()))
        return;
    // A copy, so it stays usable if switching the item or editing its record changes the module's
    // array.
    const TresorSimuDataItem item = mModule.GetItems().GetItem(uint32_t(row));
    if (columnId == kSimuColumnEnabled) {
        mModule.SetSimulationEnabled(row, item.enabled == 0);
        RefreshAll();
        return;
    }
    Str255 name;
    // The dialogs ask amounts in the currency the forecast shows.
    VRLCompte::ShownDeviseScope shown(mCompte, mModule.GetSymbolDevise());
    // The record is checked before its dialog opens, because the row holds just an id and the
    // record may be gone from its set; the double click then does nothing.
    switch (item.kind) {
    case kSimuItemSimulation:
        if (mCompte.GetSimulationsSet().Exists(item.simulationId))
            mCompte.GetSimulationsSet().ModifyRecord(item.simulationId, name, nullptr);
        break;
    case kSimuItemOpAuto:
        if (mCompte.GetOpAutosSet().Exists(item.linkId))
            mCompte.GetOpAutosSet().ModifyRecord(item.linkId, name, nullptr);
        break;
    case kSimuItemCategorie:
        if (mCompte.GetCategoriesSet().Exists(item.linkId))
            mCompte.GetCategoriesSet().ModifyRecord(item.linkId, name, nullptr);
        break;
    default:
        break;
    }
}

void VRLTresorSimuListView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                            void* parameter)
{
    if (messageClass == kMsgClassContainer && message == 1 && CurrentGroupe != nullptr)
        CurrentGroupe->AddListener(this, true);
    // Every row's amount is written in the forecast's currency: another one draws them all again.
    if (messageClass == kMsgClassModule && message == kMsgModuleDevise)
        RefreshAll();
    // The base class receives every message, including those handled above.
    CPListWithHeaderView::ListenToMessage(sender, messageClass, message, parameter);
}

// ---------------------------------------------------------------------------------------------

VRLTresorSimuBottomView::VRLTresorSimuBottomView(VRLCompte& compte, VRLCompteTresor& module,
                                                 port::gui::ViewWindow* parent,
                                                 const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPPlacardView(parent, rect, paneId), mCompte(compte), mModule(module)
{
    mModule.mSimuBottom = this;
    // The account is heard so that ListenToMessage can redraw the bar.
    compte.AddListener(this, true);
}

VRLTresorSimuBottomView::~VRLTresorSimuBottomView()
{
    if (mModule.mSimuBottom == this)
        mModule.mSimuBottom = nullptr;
}

void VRLTresorSimuBottomView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    const bool colour = IsColorContext(env);
    const Rect box{frame.top, frame.left, frame.bottom, int16_t(frame.left + kBottomBoxWidth)};
    DrawBevelPlain(env, box, colour);
    SetForeColor(env, 0, 0, 0);
    SetTextStyle(env, 1, 9, 0, 0);
    DrawString(env, int16_t(box.left + 6), int16_t(box.top + 12),
               Str255::FromStringTable(kPreferencesList, kTextPreferences).GetPtr());
    DrawDownTriangle(env, int16_t(box.right - 15), int16_t(box.top + 6), 7);
    ResetColors(env);
    // The second bevel starts one pixel inside the box, at 79 from the left edge, so that the two
    // borders overlap instead of standing side by side.
    DrawBevelPlain(env, Rect{frame.top, int16_t(frame.left + kBottomBoxWidth - 1), frame.bottom, frame.right},
                   colour);
}

bool VRLTresorSimuBottomView::Click(CPGraphicEnv&, Point where, int16_t, int16_t, int32_t)
{
    Rect frame;
    GetFrame(frame);
    // Only the box answers: in a frame starting at 0, a click at 79 opens the menu and one at 80
    // does nothing.
    if (where.h >= frame.left + kBottomBoxWidth)
        return false;
    CPMenu menu;
    menu.AppendItem(Str255::FromStringTable(kPaneTitlesList, kPaneCategories), true, false);
    menu.AppendItem(Str255::FromStringTable(kPaneTitlesList, kPaneAutomatiques), true, false);
    int16_t menuId = 0, item = 0;
    const int16_t chosen = menu.PopUp(0, this, Point{frame.bottom, frame.left}, &menuId, &item);
    if (chosen == 1 || chosen == 2) {
        // The pane is chosen before the properties are shown, so that they can open on it. A
        // cancelled menu matches neither 1 nor 2 and leaves the account's chosen pane alone.
        mCompte.SetPropertiesPane(chosen == 1 ? kPaneCategories : kPaneAutomatiques);
        mCompte.ShowAccountProperties(nullptr);
    }
    return false;
}

void VRLTresorSimuBottomView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                              int32_t message, void*)
{
    // The cast gives the account's address as a CPBroadcaster, the type of the sender it is
    // compared with. Other senders and other message numbers cause no redraw.
    if (sender == static_cast<CPBroadcaster*>(&mCompte) && messageClass == kMsgClassCompte &&
        (message == 5 || message == 6 || message == 7 || message == 11 || message == 13))
        Refresh(nullptr);
}
