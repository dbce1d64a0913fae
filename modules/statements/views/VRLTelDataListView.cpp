/*
 * Shows the statement lines as a list, with cell texts and colours taken from a one-line cache.
 * Drawing a row resets the cache, loads the line, then lets the base class ask for the style and
 * each cell's text, which reuse that line. Selections, double clicks, context menus and the
 * Return, Enter and Backspace keys are passed to the module, which owns the commands. Messages
 * from the group, the container and the module keep the list's look in step with the preferences.
 */
#include "modules/statements/views/VRLTelDataListView.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/statements/views/VRLTelDataHeaderView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"

#include <iterator>
#include <vector>

namespace {

constexpr int16_t kTitlesList = 440;
constexpr int16_t kTextJoin = 10; // 44010 "*"
constexpr uint8_t kKeyEnter = 3;
constexpr uint8_t kKeyReturn = 13;
constexpr uint8_t kKeyBackspace = 8;
constexpr int16_t kPrintShift = 2;
constexpr int16_t kRowExtra = 5; // the rows are the size + 5 high

constexpr int32_t kLineCommands[] = {kCmdTelAdd,   kCmdTelMemorise, kCmdTelSearch,     kCmdTelSearchNext,
                                     kCmdTelDater, kCmdTelPointer,  kCmdTelCardTicking};

Str255 AmountText(double amount)
{
    // Without an open group, amounts have two decimals and no thousands separator.
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    const bool group = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    Str255 text;
    NumberToPString(amount, text.GetPtr(), uint16_t(decimals), group);
    return text;
}

} // namespace

Str255 TelDataCellText(const InternetDataItem& line, int16_t columnId)
{
    Str255 text;
    switch (columnId) {
    case kTelDataColumnDate:
        // A zero date means that none is set, and the cell stays empty.
        if (line.date != 0)
            DateToPString(line.date.Stored(), text.GetPtr());
        break;
    case kTelDataColumnNumber:
        text = Str255(line.number);
        break;
    case kTelDataColumnLabel:
        text = Str255(line.label);
        if (line.memo[0] != 0) {
            const Str255 join = Str255::FromStringTable(kTitlesList, kTextJoin);
            // Positions count from 1, so inserting at the length plus one appends: after a
            // 5-character label the join text goes in at 6. The memo follows it, and a line
            // without a memo shows the label alone.
            InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), join.GetPtr());
            InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), line.memo);
        }
        break;
    case kTelDataColumnMontant:
        text = AmountText(line.amount);
        break;
    case kTelDataColumnDepense:
        // The sign picks the column and is dropped here: -12.5 shows as 12.5 under expense and
        // leaves income empty. Zero counts as income, so exactly one of the two columns is filled.
        if (line.amount < 0.0)
            text = AmountText(-line.amount);
        break;
    case kTelDataColumnRecette:
        if (line.amount >= 0.0)
            text = AmountText(line.amount);
        break;
    default:
        break;
    }
    return text;
}

void PopUpModuleCommands(CPListView& list, VRLCompteTel& module, const int32_t* commands, size_t count,
                         Point where)
{
    if (!list.IsEnabled())
        return;
    CPMenu menu;
    // Commands whose status the module does not find get no item, so this list keeps the commands
    // actually shown. If the first of three is skipped, item 1 is the second command; indexing the
    // original array would run the wrong one.
    std::vector<int32_t> listed;
    for (size_t i = 0; i < count; ++i) {
        bool enabled = false, checked = false;
        if (!module.FindCommandStatus(commands[i], &enabled, &checked))
            continue;
        Str255 text;
        module.GetMenuItemText(commands[i], text);
        menu.AppendItem(text, enabled, checked);
        listed.push_back(commands[i]);
    }
    const int16_t chosen = menu.PopUp(0, &list, where, nullptr, nullptr);
    if (chosen >= 1 && size_t(chosen) <= listed.size())
        module.ProcessCommand(listed[size_t(chosen - 1)]);
}

VRLTelDataListView::VRLTelDataListView(VRLCompte*, VRLCompteTel* module, port::gui::ViewWindow* parent,
                                       const port::gui::DeviceRect& frame, uint32_t childId)
    : CPListWithHeaderView(parent, frame, childId), mModule(module), mSelection(*this)
{
    ClearTelRecord(mLine);
    mModule->SetEntriesListView(this);
    mModule->SetLinesSelection(&mSelection);
    if (TheContainer != nullptr)
        TheContainer->AddListener(this, false);
    if (CurrentGroupe != nullptr)
        CurrentGroupe->AddListener(this, false);
    static_cast<VRLModule*>(mModule)->AddListener(this, false);
    // Attaches the list to the module's own array of shown lines; no copy is kept here apart from
    // the line in mLine.
    SetArray(&mModule->GetShownLines());
    // Return and Backspace are the module's (date or tick, erase) before any accelerator.
    GetControl().Window().SetKeysBeforeAccelerators({kKeyReturn, kKeyBackspace});
    SetRowSymbol(0);
    if (CurrentGroupe != nullptr) {
        // Options 1, 2 and 3 mean the same here as in ListenToMessage, which applies later
        // changes; the two places must agree.
        SetGridLines(CurrentGroupe->GetNumberFieldOption1());
        SetSeparatorLines(CurrentGroupe->GetNumberFieldOption2());
        SetFullRowSelection(CurrentGroupe->GetNumberFieldOption3());
    }
}

VRLTelDataListView::~VRLTelDataListView()
{
    // The selection is a member of this view, so the module must lose its address before the view
    // goes.
    mModule->SetLinesSelection(nullptr);
    mModule->SetEntriesListView(nullptr);
}

CPListHeaderView* VRLTelDataListView::GetHeaderView()
{
    return mModule->GetEntriesHeaderView();
}

int16_t VRLTelDataListView::GetRowHeight()
{
    // On screen a 9-point font gives rows 14 pixels high and a 12-point font 17. The height is
    // computed at each call, so it follows a size change.
    return IsPrinting() ? GetPrintRowHeight() : int16_t(mModule->GetEntriesFontSize() + kRowExtra);
}

void VRLTelDataListView::SelectionChanged()
{
    // The module learns of the new selection first, then the bottom strip draws its totals again.
    mModule->LinesSelectionChanged();
    mModule->RefreshBottomView();
}

void VRLTelDataListView::BeginDraw()
{
    mFontId = mModule->GetEntriesFont();
    mFontSize = mModule->GetEntriesFontSize();
    // Rows count from 1, so 0 marks the cache as holding no row, and the next LoadCellRow reads
    // the line again even if its number is the same.
    mLineRow = 0;
}

bool VRLTelDataListView::LoadCellRow(int32_t row)
{
    if (row == mLineRow)
        return true;
    // A row outside the shown lines leaves the cached line untouched, and callers must not use
    // mLine after a false result.
    if (row < 1 || row > int32_t(mModule->GetShownLines().GetCount()))
        return false;
    mModule->GetShownLine(row, mLine);
    mLineRow = row;
    return true;
}

void VRLTelDataListView::DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    BeginDraw();
    if (!LoadCellRow(row))
        return;
    Rect shifted = rect;
    if (IsPrinting()) {
        // Top and bottom move together, so a printed row keeps its height: 100 to 114 becomes 102
        // to 116.
        shifted.top = int16_t(shifted.top + kPrintShift);
        shifted.bottom = int16_t(shifted.bottom + kPrintShift);
    }
    CPListWithHeaderView::DrawRow(env, row, shifted, selected);
}

void VRLTelDataListView::PrepareRowStyle(CPGraphicEnv& env, int32_t row)
{
    ResetGraphicEnv(env);
    // Negative amounts take palette colour 1 and others, zero included, colour 2. Outside a colour
    // context the state left by ResetGraphicEnv stays.
    if (IsColorContext(env) && LoadCellRow(row))
        SetPaletteColor(env, mLine.amount < 0.0 ? 1 : 2);
    SetTextStyle(env, mFontId, mFontSize, 0, 0);
}

Str255& VRLTelDataListView::GetCellText(int32_t row, int16_t columnId, Str255& text)
{
    // Emptied first, so that a row that cannot be loaded gives an empty cell and not the caller's
    // previous text.
    text.InitEmpty();
    if (LoadCellRow(row))
        text = TelDataCellText(mLine, columnId);
    return text;
}

void VRLTelDataListView::ClickRow(int32_t position, Point where, bool doubleClick, int32_t flags)
{
    // The base class handles the click first, so any selection change it makes is in place before
    // the search and the refresh.
    CPListWithHeaderView::ClickRow(position, where, doubleClick, flags);
    if (doubleClick)
        mModule->SearchLineOperation();
    mModule->RefreshBottomView();
}

void VRLTelDataListView::PrintRows(CPGraphicEnv& env, Rect pageRect, int16_t page)
{
    int32_t first = 0, last = 0;
    mModule->GetPrintingRows(first, last);
    // A first row below 1 means that no range was given, and the base class prints the page in its
    // usual way.
    if (!IsPrinting() || first < 1) {
        CPListWithHeaderView::PrintRows(env, pageRect, page);
        return;
    }
    PrintRowsAtHeights(env, pageRect, first, last, GetRowHeight());
    if (HasGridLines())
        DrawGridLines(env, PrintedRowsRect(pageRect));
}

void VRLTelDataListView::RightClickRow(int32_t, Point where)
{
    PopUpModuleCommands(*this, *mModule, kLineCommands, std::size(kLineCommands), where);
}

bool VRLTelDataListView::HandleKeyDown(uint8_t key, int32_t modifiers)
{
    // Return dates or ticks by the account's preferences; Backspace erases.
    if (key == kKeyEnter || key == kKeyReturn || key == kKeyBackspace)
        return mModule->HandleKeyPress(key, int16_t(modifiers));
    return CPListWithHeaderView::HandleKeyDown(key, modifiers);
}

void VRLTelDataListView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                         void* parameter)
{
    // Any message may mean that the lines have changed, so the cached row is dropped before the
    // early returns below.
    mLineRow = 0;
    if (messageClass == kMsgClassTel) {
        if (message == kMsgTelEntriesFont && !IsPrinting())
            RefreshNow();
        return;
    }
    // The range test relies on the three option messages having consecutive values. The parameter
    // is read as one byte, non-zero for on; a null one is left to the base class.
    if (messageClass == kMsgClassGroupe && parameter != nullptr && message >= kMsgGroupeOption1Changed &&
        message <= kMsgGroupeOption3Changed) {
        const bool on = *static_cast<const uint8_t*>(parameter) != 0;
        if (message == kMsgGroupeOption1Changed)
            SetGridLines(on);
        else if (message == kMsgGroupeOption2Changed)
            SetSeparatorLines(on);
        else
            SetFullRowSelection(on);
        RefreshNow();
        return;
    }
    if (messageClass == kMsgClassContainer) {
        if (message == kMsgGroupeOpened && CurrentGroupe != nullptr) {
            // The constructor could only listen to the group open at that time, so a group opened
            // later is joined here. Redrawing, stopped when a group closes, starts again.
            CurrentGroupe->AddListener(this, false);
            SetRedraw(true);
        } else if (message == kMsgGroupeClosed) {
            SetRedraw(false);
        }
        return;
    }
    CPListWithHeaderView::ListenToMessage(sender, messageClass, message, parameter);
}
