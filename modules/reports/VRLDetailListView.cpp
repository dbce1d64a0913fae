/*
 * Draws and writes the rows of a detail list from the module's lines and the accounts' records.
 * PrepareDraw reads the settings a row needs, LoadRow then fills a single row cache with the line,
 * its records and its amounts, and the cell text, colour and drawing methods read that cache, so a
 * row must be loaded before its texts are asked for. The running balance is kept apart: it is
 * summed over the module's lines, survives from call to call, and is dropped by ListenToMessage
 * when lines change. Menu choices and double clicks are handed to the module.
 */
#include "modules/reports/VRLDetailListView.h"

#include "foundation/CPFormattedStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/CopiedTextCurrency.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "ui/views/CPDraggable.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr int16_t kDetailTextsList = 375;
constexpr int16_t kTextFirstOpening = 57; // 37557 "Report pointé (^1)" .. 37562 "Plus-value prévue (^1)"
constexpr int16_t kTextListHelp = 63;     // 37563
constexpr int16_t kMenuTextsList = 269;
constexpr uint8_t kKeyEnter = 3;
constexpr uint8_t kKeyReturn = 13;
constexpr uint8_t kKeyBackspace = 8;
// Rows between two kept balances. Once the marks reach a row, its balance needs at most 511
// additions: row 1023 starts from the mark of row 512.
constexpr int32_t kBalanceMarkStep = 512;

// The context menu's commands and their texts.
struct MenuCommand {
    int32_t command;
    const char* text;
};
constexpr MenuCommand kMenuCommands[] = {
    {kCmdCopy, "Copier\tCtrl+C"},
    {kCmdExport, "Exporter..."},
    {kCmdDetailEdit, "Editer..."},
    {kCmdDetailShowInList, "Voir dans la liste..."},
};

// The opening kinds lie at both ends of the range, with the operations' and sub-operations' parts
// between them, so both comparisons are needed.
bool IsOpeningKind(uint8_t kind)
{
    return kind <= kReportPrevu || kind >= kPlusValuePointee;
}

// State of an opening line: 0 and 7 pointé, 1 and 8 engagé, 2 and 9 prévu.
uint8_t OpeningState(uint8_t kind)
{
    return uint8_t(2 - (kind >= kPlusValuePointee ? kind - kPlusValuePointee : kind));
}

// A zero date stands for no date and gives an empty text.
Str255 DateText(int32_t date)
{
    Str255 text;
    if (date != 0)
        DateToPString(date, text.GetPtr());
    return text;
}

} // namespace

VRLDetailListView::VRLDetailListView(VRLDetail& module, port::gui::ViewWindow* parent,
                                     const port::gui::DeviceRect& frame, uint32_t childId)
    : CPListWithHeaderView(parent, frame, childId), mModule(module)
{
    InitOperation(mOperation);
    InitSousOperation(mSousOperation);
    mModule.listView = this;
    // The container is listened to besides the group because a group opened later has to be
    // subscribed to at that moment, which ListenToMessage does.
    if (TheContainer != nullptr)
        TheContainer->AddListener(this, false);
    if (CurrentGroupe != nullptr)
        CurrentGroupe->AddListener(this, false);
    mModule.AddListener(this, false);
    SetArray(&mModule.GetItems());
    SetDragSelectionAsOne(true);
    SetOptionB(true);
    SetRowSymbol(0);
    if (CurrentGroupe != nullptr) {
        // These are the starting values; later changes of the two options arrive as group
        // messages.
        SetGridLines(CurrentGroupe->GetNumberFieldOption1());
        SetSeparatorLines(CurrentGroupe->GetNumberFieldOption2());
    }
}

VRLDetailListView::~VRLDetailListView()
{
    // The module's pointer is cleared only while it still names this view, so that another view
    // registered since then keeps its place.
    if (mModule.listView == this)
        mModule.listView = nullptr;
}

CPListHeaderView* VRLDetailListView::GetHeaderView()
{
    return mModule.headerView;
}

int16_t VRLDetailListView::GetCellTextSize()
{
    return mModule.GetFontSize();
}

void VRLDetailListView::SelectionChanged()
{
    mModule.RefreshBottomView();
}

void VRLDetailListView::PrepareDraw()
{
    // Forgetting the account makes the next LoadRow read its currency again instead of keeping the
    // one from an earlier drawing.
    mCachedCompte = nullptr;
    mAmountDevise = mModule.GetSourceDevise();
    // The list can outlive its group or be drawn without one; amounts then take two decimals and
    // no thousands separator.
    mDecimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    mThousands = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    mFontId = mModule.GetFont();
    mFontSize = mModule.GetFontSize();
}

bool VRLDetailListView::IsOpeningRow() const
{
    return IsOpeningKind(mItem.kind);
}

// Replaces the whole row cache, so loading another row changes what the cell methods answer. The
// row counts from 1 and is not checked here; LoadCellRow does that. An opening row leaves the
// previous row's operation in mOperation, which is why the cell texts test for an opening row
// before they read it.
void VRLDetailListView::LoadRow(int32_t row)
{
    mModule.GetItem(row, mItem);
    VRLCompte& compte = *mItem.compte;
    if (&compte != mCachedCompte) {
        mCachedCompte = &compte;
        mCompteDevise = compte.GetDeviseCode();
    }
    mOriginAmount = 0.0;
    mOriginDevise = 0;
    if (!IsOpeningRow()) {
        InitOperation(mOperation);
        compte.GetOperationAt(mItem.opNumber, mOperation);
        if (mItem.kind == kSousOperationPart || mItem.kind == kSousOperationTva) {
            InitSousOperationOf(mSousOperation, mOperation);
            compte.GetSousOperationAt(mItem.sousOpNumber, mSousOperation);
        }
        const VRLDetailFilter* filter = mModule.GetFilter();
        // The amount as entered, with its currency, is passed on only when the row stands for the
        // whole entry. A filter that separates the TVA or shows sub-operations splits the
        // operation, so its origin stays at zero.
        const bool whole = filter == nullptr || (!filter->IsSeparateTva() && !filter->IsShowSousOperations());
        if (mItem.kind == kOperationPart && whole) {
            mOriginAmount = mOperation.entryAmount;
            mOriginDevise = mOperation.entryCurrency;
        } else if (mItem.kind == kSousOperationPart &&
                   (filter == nullptr || !filter->IsSeparateTva() || mSousOperation.tvaAmount == 0.0)) {
            // A sub-operation keeps its entered amount unless a TVA is really split from it: with
            // separation on and a tvaAmount of 0.0, nothing is taken away and the entry still
            // matches the row.
            mOriginAmount = mSousOperation.entryAmount;
            mOriginDevise = mSousOperation.entryCurrency;
        }
    } else if (mItem.kind <= kReportPrevu) {
        compte.GetReport(mBalances);
    } else {
        compte.GetPlusValues(mBalances);
    }
    bool tva = false;
    mModule.GetItemAmount(mItem, mAmount, mCredit, tva);
}

// An id of 0 or one the set does not hold gives an empty name, which leaves the cell blank.
Str255 VRLDetailListView::NameIn(CPResourceSet& set, int16_t id) const
{
    Str255 name;
    if (id != 0 && set.Exists(id))
        set.GetName(id, name);
    return name;
}

Str255 VRLDetailListView::Amount(double value) const
{
    Str255 text;
    NumberToPString(value, text.GetPtr(), uint16_t(mDecimals), mThousands);
    return text;
}

// Gives the sum of the amounts from row 1 to this row. It continues from the last row asked when
// that one is not further down, and otherwise restarts from the nearest mark. With no marks, row
// 1300 adds three runs, 1 to 512, 513 to 1024 and 1025 to 1300, and leaves marks for 512 and 1024;
// asking for row 600 next starts at 512 and adds 88 amounts.
double VRLDetailListView::RunningBalance(int32_t row)
{
    const CPBroadcastArray_T<DetailItem>& items = mModule.GetItems();
    // A row past the end gets the balance of the last line, and the walk never reads beyond the
    // array.
    const int32_t count = std::min<int32_t>(row, int32_t(items.GetCount()));
    if (mBalanceRow < 1 || mBalanceRow > count) {
        const int32_t marks = std::min<int32_t>(int32_t(mBalanceMarks.size()), count / kBalanceMarkStep);
        mBalanceRow = marks * kBalanceMarkStep;
        mBalance = marks > 0 ? mBalanceMarks[size_t(marks - 1)] : 0.0;
    }
    if (count > mBalanceRow) {
        // The amounts read in place, a line after the other, up to each mark's row in turn.
        const uint8_t* lines = items.PeekItems() + offsetof(DetailItem, amount);
        for (int32_t at = mBalanceRow + 1; at <= count;) {
            // Rounds up to the end of the current run: at 513 gives 1024, cut to count when the
            // list or the request ends sooner.
            const int32_t stop =
                std::min(count, (at + kBalanceMarkStep - 1) / kBalanceMarkStep * kBalanceMarkStep);
            for (; at <= stop; ++at) {
                double amount;
                // The lines are addressed as raw bytes, so the double is copied out rather than
                // read through a cast pointer, which could be misaligned.
                std::memcpy(&amount, lines + size_t(at - 1) * sizeof(DetailItem), sizeof amount);
                mBalance += amount;
            }
            // A mark is added only when it is the next one due. A walk over rows already marked
            // must not add theirs again, since a mark's index gives its row: index 0 is row 512,
            // index 1 is row 1024.
            if (stop % kBalanceMarkStep == 0 && mBalanceMarks.size() == size_t(stop / kBalanceMarkStep - 1))
                mBalanceMarks.push_back(mBalance);
        }
    }
    mBalanceRow = count;
    return mBalance;
}

void VRLDetailListView::ForgetBalancesFrom(int32_t row)
{
    mBalanceRow = 0;
    // A mark survives when its row comes before the changed one. A change at row 1025 keeps 1024 /
    // 512 = 2 marks; a change at row 1024 keeps 1023 / 512 = 1, because the mark of row 1024
    // includes that row.
    const size_t kept = row <= 1 ? 0 : size_t(row - 1) / kBalanceMarkStep;
    if (mBalanceMarks.size() > kept)
        mBalanceMarks.resize(kept);
}

// Works on the row LoadRow left in the cache; the row number itself serves only the running
// balance. A column that does not apply to the line's kind gives an empty text.
Str255& VRLDetailListView::GetCellText(int32_t row, int16_t columnId, Str255& text)
{
    // During DrawCell the text already made is given back, which spares a second lookup or
    // formatting of the same cell.
    if (mDrawnText != nullptr && columnId == mDrawnColumn) {
        text = *mDrawnText;
        return text;
    }
    text = Str255();
    VRLCompte& compte = *mItem.compte;
    const bool opening = IsOpeningRow();
    const bool sous = mItem.kind == kSousOperationPart || mItem.kind == kSousOperationTva;
    switch (columnId) {
    case kDetailColumnDate:
        text = opening ? Str255::FromUtf8(kOpeningDateText) : DateText(mOperation.date.Stored());
        break;
    case kDetailColumnDateP:
        // An operation without a pointed date shows its own date here instead of a blank.
        if (!opening)
            text = DateText(mOperation.pointedDate != 0 ? mOperation.pointedDate.Stored()
                                                        : mOperation.date.Stored());
        break;
    case kDetailColumnNote:
        // The letters here and in the enclosure and state columns serve the rows written as text;
        // on screen DrawCell puts icons in their place.
        if (mItem.kind == kOperationPart && mOperation.noteRef != 0)
            text = Str255::FromUtf8("N");
        break;
    case kDetailColumnEnclosure:
        if (mItem.kind == kOperationPart && mOperation.documentRef != 0)
            text = Str255::FromUtf8("P");
        break;
    case kDetailColumnPiece:
        if (!opening && !sous)
            text = Str255(mOperation.noPiece);
        break;
    case kDetailColumnLibelle:
        if (opening) {
            // The three reports take the first three texts and the gains follow: kind 1 gives 57 +
            // 1 = 58, and kind 8 gives 57 + 3 + 8 - 7 = 61. The account's file name then fills ^1.
            const int16_t index =
                int16_t(kTextFirstOpening +
                        (mItem.kind <= kReportPrevu ? mItem.kind : 3 + mItem.kind - kPlusValuePointee));
            text = Str255::FromStringTable(kDetailTextsList, index);
            Str255 name;
            compte.GetFileName(name);
            ReplacePlaceholder(text.GetPtr(), 1, name.GetPtr());
        } else {
            text = Str255(mOperation.label);
            if (sous) {
                AppendDetailText(text, "/");
                AppendDetailText(text, PStringView(mSousOperation.label));
            }
        }
        break;
    case kDetailColumnCategorie:
        if (!opening)
            text =
                NameIn(compte.GetCategoriesSet(), sous ? mSousOperation.categoryId : mOperation.categoryId);
        break;
    case kDetailColumnMode:
        if (!opening && !sous)
            text = NameIn(compte.GetModesSet(), mOperation.modeId);
        break;
    case kDetailColumnMois:
        if (!opening)
            GetMonthName(int16_t(sous ? mSousOperation.month : mOperation.month), text.GetPtr());
        break;
    case kDetailColumnReleve:
        if (!opening && !sous && mOperation.state == kStatePointe)
            text = Str255(mOperation.releve);
        break;
    case kDetailColumnVirement:
        if (!opening && !sous)
            text = NameIn(compte.GetTargetsSet(), mOperation.targetId);
        break;
    case kDetailColumnCreated:
    case kDetailColumnModified:
        if (!opening) {
            const StoredRecordHeader header = sous ? mSousOperation.header : mOperation.header;
            text = DateText(columnId == kDetailColumnCreated ? header.created : header.modified);
        }
        break;
    case kDetailColumnQuantity:
        if (!opening && !sous)
            text = Amount(mOperation.isTitre != 0 ? mOperation.quantity : 0.0);
        break;
    case kDetailColumnConverted:
        text = Amount(mModule.ConvertAmount(mAmountDevise, mAmount, mOriginDevise, mOriginAmount));
        break;
    case kDetailColumnMontant:
        text = Amount(mAmount);
        break;
    case kDetailColumnDepense:
        // An expense is shown without its minus sign: an amount of -25.50 reads 25.50 here, and
        // the recette column stays empty.
        if (!mCredit)
            text = Amount(-mAmount);
        break;
    case kDetailColumnRecette:
        if (mCredit)
            text = Amount(mAmount);
        break;
    case kDetailColumnState: {
        static constexpr const char* kLetters[] = {"P", "E", "T"};
        // The clamp to 2 keeps a larger stored state inside the three-letter table.
        text = Str255::FromUtf8(
            kLetters[opening ? OpeningState(mItem.kind) : std::min<uint8_t>(mItem.state, 2)]);
        break;
    }
    case kDetailColumnTitre:
        if (!opening && !sous)
            text = NameIn(compte.GetTitresSet(), mOperation.titreId);
        break;
    case kDetailColumnSolde:
        text = Amount(RunningBalance(row));
        break;
    case kDetailColumnCompte:
        compte.GetFileName(text);
        break;
    case kDetailColumnAffectation:
        if (!opening)
            text = NameIn(compte.GetAffectationsSet(),
                          sous ? mSousOperation.affectationId : mOperation.affectationId);
        break;
    default:
        break;
    }
    return text;
}

void VRLDetailListView::DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    PrepareDraw();
    LoadRow(row);
    Rect shifted = rect;
    // On paper the whole row moves down by two units; top and bottom move together so that its
    // height stays the same.
    if (IsPrinting()) {
        shifted.top = int16_t(shifted.top + 2);
        shifted.bottom = int16_t(shifted.bottom + 2);
    }
    CPListWithHeaderView::DrawRow(env, row, shifted, selected);
}

void VRLDetailListView::PrepareRowStyle(CPGraphicEnv& env, int32_t)
{
    ResetGraphicEnv(env);
    if (IsColorContext(env)) {
        int16_t colour = 0;
        // By sign or by part, colour 1 is a debit and 2 a credit. Otherwise the state picks 3, 4
        // or 5, so a pointé line, state 2, gets 5.
        if (mModule.GetColorMode() == kColorBySign || mModule.GetColorMode() == kColorByPart)
            colour = mCredit ? 2 : 1;
        else
            colour =
                int16_t(3 + std::min<uint8_t>(IsOpeningRow() ? OpeningState(mItem.kind) : mItem.state, 2));
        SetPaletteColor(env, colour);
    }
    SetTextStyle(env, mFontId, mFontSize, 0, 0);
}

Str255& VRLDetailListView::GetPrintCellText(int32_t row, int16_t columnId, Str255& text)
{
    // These columns are drawn as icons on screen; without this test their letters would appear on
    // the printed page.
    if (columnId == kDetailColumnNote || columnId == kDetailColumnEnclosure ||
        columnId == kDetailColumnState) {
        text.InitEmpty();
        return text;
    }
    return GetCellText(row, columnId, text);
}

void VRLDetailListView::DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell,
                                 uint16_t flags, bool selected)
{
    const bool printing = IsPrinting();
    if (columnId == kDetailColumnNote || columnId == kDetailColumnEnclosure) {
        const bool has =
            mItem.kind == kOperationPart &&
            (columnId == kDetailColumnNote ? mOperation.noteRef != 0 : mOperation.documentRef != 0);
        if (has && !printing)
            DrawRegisterIcon(env, columnId == kDetailColumnNote ? kIconNote : kIconEnclosure,
                             int16_t(cell.left + (columnId == kDetailColumnNote ? 3 : 4)),
                             int16_t(cell.bottom - 12));
        return;
    }
    if (columnId == kDetailColumnState) {
        if (printing)
            return;
        const uint8_t state = IsOpeningRow() ? OpeningState(mItem.kind) : std::min<uint8_t>(mItem.state, 2);
        static constexpr int16_t kIcons[] = {kIconStatePrevu, kIconStateEngage, kIconStatePointe};
        DrawRegisterIcon(env, kIcons[state], int16_t(cell.left + 2), int16_t(cell.bottom - 10));
        return;
    }
    // An empty cell draws nothing: it is neither measured nor laid out. The text found here is
    // the one the plain drawing asks for next.
    Str255 text;
    if (GetCellText(row, columnId, text).GetLength() == 0)
        return;
    // The base class asks GetCellText again while it draws. The pointer names a local variable, so
    // it has to be cleared on both ways out, including an exception, or a later call would read a
    // dead text.
    mDrawnText = &text;
    mDrawnColumn = columnId;
    try {
        CPListWithHeaderView::DrawCell(env, row, columnId, cell, flags, selected);
    } catch (...) {
        mDrawnText = nullptr;
        throw;
    }
    mDrawnText = nullptr;
}

// A row outside the list is refused before anything is read, and the cache keeps the row it had.
bool VRLDetailListView::LoadCellRow(int32_t row)
{
    if (row < 1 || row > mModule.CountItems())
        return false;
    PrepareDraw();
    LoadRow(row);
    return true;
}

void VRLDetailListView::WriteRowText(int32_t row, CPFormattedStream& stream)
{
    PrepareDraw();
    LoadRow(row);
    CPListWithHeaderView::WriteRowText(row, stream);
}

void VRLDetailListView::ClickCell(int32_t position, int16_t columnId, Point, bool doubleClick, int32_t)
{
    // Positions count from 0 and rows from 1, hence the + 1: in a list of 10 lines, position 9 is
    // the last one accepted.
    if (!doubleClick || position + 1 > mModule.CountItems())
        return;
    if (columnId == kDetailColumnNote)
        mModule.ProcessCommand(kCmdDetailShowNotes);
    else if (columnId == kDetailColumnEnclosure)
        mModule.ProcessCommand((GetModifierKeys() & kModifierShift) != 0 ? kCmdDetailShowEnclosures
                                                                         : kCmdDetailOpenEnclosures);
    else
        mModule.EditSelection();
}

void VRLDetailListView::RightClickRow(int32_t, Point where)
{
    if (!IsEnabled())
        return;
    CPMenu menu;
    std::vector<int32_t> commands;
    for (const MenuCommand& entry : kMenuCommands) {
        bool enabled = false, checked = false;
        if (!mModule.FindCommandStatus(entry.command, &enabled, &checked))
            continue;
        menu.AppendItem(Str255::FromUtf8(entry.text), enabled, checked);
        // Commands the module does not know are left out of the menu, so this list is filled in
        // step with it. If the first entry is skipped, choice 1 is the second command of the
        // table.
        commands.push_back(entry.command);
    }
    const int16_t chosen = menu.PopUp(0, this, where, nullptr, nullptr);
    if (chosen >= 1 && size_t(chosen) <= commands.size())
        mModule.ProcessCommand(commands[size_t(chosen - 1)]);
}

bool VRLDetailListView::HandleKeyDown(uint8_t key, int32_t modifiers)
{
    // These three keys go to the module; the others keep the list's ordinary handling.
    if (key == kKeyEnter || key == kKeyReturn || key == kKeyBackspace)
        return mModule.HandleListKey(key, int16_t(modifiers));
    return CPListWithHeaderView::HandleKeyDown(key, modifiers);
}

void VRLDetailListView::AddSelectionDragData(DragReference drag, int16_t item,
                                             const std::vector<int32_t>& positions)
{
    CPHandleStream text(true, true);
    {
        // The inner block ends the stream before the text is handed to the drag.
        CPTabCrStream stream(text, true);
        for (const int32_t position : positions)
            WriteRowText(position + 1, stream);
    }
    AddFlavorStream(drag, item, kFlavorText, text, 0);
    // Dropped on a register, the text's amounts count in their own currency, as a copy's.
    const HandleLock lock(text.GetHandle());
    NoteCopiedTextCurrency({reinterpret_cast<const char*>(lock.GetData()), size_t(text.GetLength())},
                           mModule.GetCopiedDevise());
}

bool VRLDetailListView::GetTextAt(Point, Str255& text, Rect& area)
{
    text = Str255::FromStringTable(kDetailTextsList, kTextListHelp);
    GetFrame(area);
    return true;
}

void VRLDetailListView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                        void* parameter)
{
    // Any change of the lines or of their order: the running balance starts again, from the
    // last mark before the first changed row when the lines' own message names it.
    if (messageClass == kArrayMessageClass && sender == static_cast<CPBroadcaster*>(&mModule.GetItems()) &&
        parameter != nullptr && message >= kMsgArrayItemSet && message <= kMsgArrayItemRemoved) {
        ForgetBalancesFrom(*static_cast<const int32_t*>(parameter));
    } else if (messageClass != kMsgClassDetail ||
               (message != kMsgDetailItemAdded && message != kMsgDetailItemRemoved &&
                message != kMsgDetailNamesChanged)) {
        // A line added or removed was announced by the lines themselves, with its row; a name
        // renamed changes no amount.
        ForgetBalancesFrom(1);
    }
    if (messageClass == kMsgClassDetail) {
        // Nothing is refreshed while printing, so that a message cannot disturb the pages being
        // drawn.
        if (message == kMsgDetailFont && !IsPrinting())
            RowHeightChanged();
        else if (message >= kMsgDetailRebuilt && message <= kMsgDetailNamesChanged && !IsPrinting())
            RefreshNow();
        return;
    }
    if (messageClass == kMsgClassModule) {
        if (message == kMsgModuleDevise && sender == static_cast<CPBroadcaster*>(&mModule) && !IsPrinting())
            RefreshNow();
        return;
    }
    if (messageClass == kMsgClassGroupe && parameter != nullptr && message >= kMsgGroupeOption1Changed &&
        message <= kMsgGroupeOption3Changed) {
        // The third option changes no line setting here but still needs the redraw.
        const bool on = *static_cast<const uint8_t*>(parameter) != 0;
        if (message == kMsgGroupeOption1Changed)
            SetGridLines(on);
        else if (message == kMsgGroupeOption2Changed)
            SetSeparatorLines(on);
        RefreshNow();
        return;
    }
    if (messageClass == kMsgClassContainer) {
        // The new group has to be subscribed to here, since the constructor could only reach the
        // one open at that time. Drawing stays off from a group's closing until the next opening.
        if (message == kMsgGroupeOpened && CurrentGroupe != nullptr) {
            CurrentGroupe->AddListener(this, false);
            SetRedraw(true);
        } else if (message == kMsgGroupeClosed) {
            SetRedraw(false);
        }
        return;
    }
    CPListWithHeaderView::ListenToMessage(sender, messageClass, message, parameter);
}
