/*
 * Computes and paints the rows of the accounts overview, and turns clicks, keys, drags and dropped
 * files into commands or changes to the group. Drawing, measuring and copying a row go through
 * ComputeRow, which fills the shared work area mRow; the cell methods then read mRow rather than
 * look up the row number, so the row must be computed first. The figures of each account come from
 * a cache that FindCompteValues empties when the module's stamp has changed. ListenToMessage makes
 * the module forget its references on each message, then redraws for those that touch the rows.
 */
#include "app/VRLUserDizorodListView.h"

#include "app/VRLUserDizorodHeaderView.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "foundation/FileFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/ScrambleFunctions.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "port/gui/DeferredClose.h"
#include "port/sys/Collation.h"
#include "port/sys/Files.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// The numbers in the remarks below are the list number times 100 plus the index: list 269, text 16
// gives 26916.
constexpr int16_t kMenuTextsList = 269;
constexpr int16_t kTextOpen = 16;  // 26916
constexpr int16_t kTextClose = 17; // 26917
constexpr int16_t kHelpList = 401;
constexpr int16_t kTextListHelp = 15; // 40115
constexpr int16_t kOverviewTextsList = 353;
constexpr int16_t kTextNotAnAccount = 15;  // 35315
constexpr int16_t kTextDamagedCompte = 24; // 35324 "^1 (endommagé)"
constexpr const char* kTotalTitle = "Solde global";
constexpr int16_t kIconSize = 16;
constexpr int16_t kOverviewRowHeight = 18;

// A dropped file's name as the person sees it, extension included.
Str255 DroppedFileName(const std::string& pathUtf8)
{
    return Str255::FromBytes(port::FromSystemPath(std::filesystem::path(pathUtf8).filename().string()));
}
constexpr int16_t kCompteTextShift = 15;
constexpr uint8_t kKeyEnter = 3;
constexpr uint8_t kKeyReturn = 13;
constexpr uint8_t kKeyBackspace = 8;
constexpr int16_t kBoldStyle = 1;

// The module kind each membership column ticks.
struct MembershipColumn {
    int16_t column;
    uint8_t kind;
};
// An entry here is what gives a column its tick, its X in text and its double-click toggle. Column
// 14 has none, so ModuleKindOfColumn answers -1 for it.
constexpr MembershipColumn kMemberships[] = {
    {7, kCompteKindSoldes},  {8, kCompteKindTresor},  {9, kCompteKindBilan},   {10, kCompteKindFiltres},
    {11, kCompteKindTitres}, {12, kCompteKindBudget}, {13, kCompteKindBackup}, {15, kCompteKindEcheancier},
};

bool IsAmountColumn(int16_t column)
{
    return column == kColumnBanque || column == kColumnReel || column == kColumnFinal ||
           column == kColumnEncours;
}

Str255 AmountText(double amount, int16_t decimals, bool group)
{
    Str255 text;
    NumberToPString(amount, text.GetPtr(), uint16_t(decimals), group);
    return text;
}

} // namespace

// The group is bound as a reference from module.GetGroupe(), so the module must already have one.
// Init is virtual, but called from here it runs this class's version even while a derived object
// is being built.
VRLUserDizorodListView::VRLUserDizorodListView(VRLUserDizorod& module, port::gui::ViewWindow* window,
                                               const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPListWithHeaderView(window, rect, paneId), mModule(module), mGroupe(*module.GetGroupe())
{
    InitUserCompte(mRow.record);
    mModule.listView = this;
    Init();
}

VRLUserDizorodListView::~VRLUserDizorodListView()
{
    // Another view may have registered with the module since, and its pointer must survive the end
    // of this one.
    if (mModule.listView == this)
        mModule.listView = nullptr;
}

void VRLUserDizorodListView::Init()
{
    mGroupe.AddListener(this, true);
    mModule.AddListener(this, true);
    SetArray(&mModule.GetItems());
    SetOptionB(true);
    SetOptionC(true);
    SetRowSymbol(0);
    // Read once here; afterwards ListenToMessage keeps it current from kMsgGroupeOption3Changed.
    mHighlight = mGroupe.GetNumberFieldOption3();
}

int16_t VRLUserDizorodListView::GetRowHeight()
{
    return IsPrinting() ? CPListWithHeaderView::GetRowHeight() : ScreenRowHeight(kOverviewRowHeight);
}

int16_t VRLUserDizorodListView::GetCellTextSize()
{
    return mModule.GetFontSize();
}

CPListHeaderView* VRLUserDizorodListView::GetHeaderView()
{
    return mModule.headerView;
}

bool VRLUserDizorodListView::IsLockedRef(const UserCompte& record)
{
    // With byte88 at zero there is no password to compare, and the reference counts as unlocked.
    if (record.byte88 == 0)
        return false;
    Str255 stored;
    UnscramblePString(CompteRefStoredPassword(record).GetPtr(), record.byte89, stored.GetPtr());
    Str255 remembered;
    mGroupe.GetLastPassword(remembered);
    // The result is kept first because both strings are emptied before the return.
    const bool locked = port::CompareText(stored.View(), remembered.View(), false) != 0;
    stored.InitEmpty();
    remembered.InitEmpty();
    return locked;
}

// The pointer returned leads into mCompteValues and holds only until the next call, which may
// clear the vector or grow it and move its elements. AddCompte copies what it needs before another
// account is asked for.
const VRLUserDizorodListView::CompteValues* VRLUserDizorodListView::FindCompteValues(int16_t compteId)
{
    if (mCompteValuesStamp != mModule.GetCompteRefsStamp()) {
        mCompteValues.clear();
        mCompteValuesStamp = mModule.GetCompteRefsStamp();
    }
    for (CompteValues& values : mCompteValues) {
        if (values.id != compteId)
            continue;
        // An account closed since is computed again from its reference.
        if (values.document == nullptr || IsOpenCompteDocument(values.document))
            return &values;
        // The stored document pointer is stale here and must not be followed. ComputeCompteValues
        // replaces it with a fresh lookup, null when the account is closed.
        ComputeCompteValues(values);
        return &values;
    }
    VRLUserDizorodSet& set = mGroupe.GetDizorodSet();
    if (!set.Exists(compteId))
        return nullptr;
    CompteValues& values = mCompteValues.emplace_back();
    values.id = compteId;
    ComputeCompteValues(values);
    return &values;
}

// An open account answers for itself; a closed one is worked out from the three amount sets kept
// in its reference. The caller must have set values.id, since the name, the record and the
// document are all looked up from it.
void VRLUserDizorodListView::ComputeCompteValues(CompteValues& values)
{
    VRLUserDizorodSet& set = mGroupe.GetDizorodSet();
    set.GetName(values.id, values.name);
    UserCompte& record = values.record;
    // A cached entry can be computed a second time, so the record is reset before the read rather
    // than left with its earlier contents.
    InitUserCompte(record);
    set.ReadRecord(values.id, &record, sizeof(record));
    MontantSet balances;
    double card = 0;
    FourCharCode devise = 0;
    VRLCompte* document = nullptr;
    int16_t position = 0;
    mModule.FindCompteRef(values.id, position, document);
    if (document != nullptr) {
        document->GetCumulativeBalance(balances);
        card = document->GetOutstandingCardBalance();
        devise = document->GetDeviseCode();
        // The cached record takes the open account's own date, so the history column can read int0
        // for open and closed accounts alike.
        record.int0 = document->GetHistoryDate();
    } else {
        // The reference holds separate amounts while the columns show running totals. Sums of 100
        // pointe, 20 engage and 5 prevu become 100, 120 and 125. The engage balance must be set
        // before prevu, which builds on it.
        const MontantSet sum =
            MontantSet::Sum(MontantSet::Sum(record.amounts14, record.amounts38), record.amounts62);
        balances.pointe = sum.pointe;
        balances.engage = sum.engage + sum.pointe;
        balances.prevu = sum.prevu + balances.engage;
        card = GetCompteRefCardSpending(record);
        devise = FourCharCode(mGroupe.GetDeviseCode(record.int86));
    }
    const int16_t decimals = mGroupe.GetAmountDecimals();
    // Each account is rounded before it is summed, so a total equals the sum of the figures shown
    // above it. With two decimals, two accounts of 10.004 show 10.00 each and total 20.00, where
    // rounding at the end would give 20.01.
    auto convert = [&](double amount) {
        return RoundDecimal(mModule.ConvertAmount(devise, amount, 0, 0.0), decimals);
    };
    // Set takes prevu first and pointe last, the reverse of the order in which they are built
    // above.
    values.balances.Set(convert(balances.prevu), convert(balances.engage), convert(balances.pointe));
    values.card = convert(card);
    // This stays the account's own currency for the currency column, although the amounts beside
    // it have been converted.
    values.devise = document != nullptr ? devise : FourCharCode(mGroupe.GetDeviseCode(record.int86));
    values.document = document;
}

// The locked and damaged flags only go from false to true here, so one such account is enough to
// withhold the balances of a whole heading or of the total. A reference that is gone adds nothing.
void VRLUserDizorodListView::AddCompte(int16_t compteId, bool intoTotals)
{
    const CompteValues* values = FindCompteValues(compteId);
    if (values == nullptr)
        return;
    // The remembered password may change without a message: asked at each row.
    mRow.locked = mRow.locked || (values->document == nullptr && IsLockedRef(values->record));
    mRow.damaged = mRow.damaged || values->record.fileDamaged != 0;
    // A summed row keeps no record, currency or document: those stay as ComputeRow reset them.
    if (intoTotals) {
        mRow.balances = MontantSet::Sum(mRow.balances, values->balances);
        mRow.card += values->card;
        return;
    }
    // Copies the length byte with the characters, so a name of 5 letters takes 6 bytes. It
    // replaces the title that ComputeRow took from the module's item, and mRow then holds the
    // account's name.
    std::memcpy(mRow.item.title, values->name.GetPtr(), size_t(values->name.GetLength()) + 1);
    mRow.record = values->record;
    mRow.balances = values->balances;
    mRow.card = values->card;
    mRow.devise = values->devise;
    mRow.document = values->document;
}

void VRLUserDizorodListView::ComputeRow(int32_t index)
{
    // AddCompte adds to what mRow holds, so the previous row's sums and flags must go first. An
    // index outside 1 to count leaves this blank row.
    mRow = VRLUserDizorodRow{};
    InitUserCompte(mRow.record);
    const int32_t count = mModule.CountItems();
    if (index < 1 || index > count)
        return;
    mRow.item = mModule.GetItem(index);
    if (mRow.item.compteId != 0) {
        AddCompte(mRow.item.compteId, false);
        return;
    }
    // An item without an account is a heading if it has a title and the total if it has none.
    // Given heading, account, account, heading, account, total, the heading at 1 sums items 2 and
    // 3 and stops at 4; the total runs from 1 to 5 and passes over 1 and 4.
    const bool total = mRow.item.title[0] == 0;
    const int32_t first = total ? 1 : index + 1;
    const int32_t last = total ? count - 1 : count;
    for (int32_t n = first; n <= last; ++n) {
        const int16_t id = mModule.GetItem(n).compteId;
        if (id == 0) {
            if (total)
                continue;
            break;
        }
        AddCompte(id, true);
    }
}

int16_t VRLUserDizorodListView::ModuleKindOfColumn(int16_t columnId) const
{
    for (const MembershipColumn& membership : kMemberships)
        if (membership.column == columnId)
            return membership.kind;
    return -1;
}

bool VRLUserDizorodListView::FlagOfColumn(const UserCompte&, int16_t columnId) const
{
    // The account is the one in mRow, not the record passed in. The order of the tests matters:
    // FindCompteRef fills the position that the last test uses, and a kind of -1 would turn into
    // 255 in the cast.
    const int16_t kind = ModuleKindOfColumn(columnId);
    int16_t position = 0;
    VRLCompte* document = nullptr;
    return kind >= 0 && mModule.FindCompteRef(mRow.item.compteId, position, document) &&
           mGroupe.IsCompteOfKind(position, uint8_t(kind));
}

Str255& VRLUserDizorodListView::GetCellText(int32_t, int16_t columnId, Str255& text)
{
    text.InitEmpty();
    const bool account = mRow.item.compteId != 0;
    const bool total = !account && mRow.item.title[0] == 0;
    if (columnId == kColumnCompte) {
        text = total ? Str255::FromUtf8(kTotalTitle) : Str255(mRow.item.title);
        // Only an account's own name is marked; a heading whose sum includes a damaged account
        // keeps its plain title. The name takes the place of ^1, so "Courant" becomes "Courant
        // (endommagé)".
        if (account && mRow.damaged) {
            Str255 named = Str255::FromStringTable(kOverviewTextsList, kTextDamagedCompte);
            ReplacePlaceholder(named.GetPtr(), 1, text.GetPtr());
            text = named;
        }
        return text;
    }
    if (IsAmountColumn(columnId)) {
        // The text stays empty rather than zero, so that an unknown balance is not taken for a nil
        // one.
        if (mRow.locked || mRow.damaged)
            return text;
        const double amount = columnId == kColumnBanque  ? mRow.balances.pointe
                              : columnId == kColumnReel  ? mRow.balances.engage
                              : columnId == kColumnFinal ? mRow.balances.prevu
                                                         : mRow.card;
        text = AmountText(amount, mGroupe.GetAmountDecimals(), mGroupe.GetUseThousandsSeparator());
        return text;
    }
    if (!account)
        return text;
    if (columnId == kColumnDevise) {
        VRLUserPreferences::DeviseCodeToPString(int32_t(mRow.devise), text.GetPtr());
    } else if (columnId == kColumnHistorique) {
        DateToPString(mRow.record.int0, text.GetPtr());
    } else if (ModuleKindOfColumn(columnId) >= 0) {
        // The X stands for the tick where no icon is drawn, as in print.
        text = Str255::FromBytes(FlagOfColumn(mRow.record, columnId) ? "X" : " ");
    }
    return text;
}

void VRLUserDizorodListView::PrepareRowStyle(CPGraphicEnv& env, int32_t)
{
    mFontId = mModule.GetFontId();
    mFontSize = mModule.GetFontSize();
    ResetGraphicEnv(env);
    SetTextStyle(env, mFontId, mFontSize, mRow.item.compteId == 0 ? kBoldStyle : 0, 0);
}

bool VRLUserDizorodListView::LoadCellRow(int32_t row)
{
    ComputeRow(row);
    return true;
}

void VRLUserDizorodListView::DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    // The font and mRow must be ready before the base class draws, since DrawCell takes both from
    // the members.
    mFontId = mModule.GetFontId();
    mFontSize = mModule.GetFontSize();
    ComputeRow(row);
    CPListWithHeaderView::DrawRow(env, row, rect, selected);
}

void VRLUserDizorodListView::DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell,
                                      uint16_t flags, bool selected)
{
    // White is used only when the full row is shown as selected, and the amount colours below then
    // leave it alone.
    const bool white = selected && mFullRowSelection;
    const bool account = mRow.item.compteId != 0;
    const bool printing = IsPrinting();
    // Bold marks headings, the total and, on screen only, the name of an account that is open.
    const bool bold = !account || (columnId == kColumnCompte && mRow.document != nullptr && !printing);
    SetTextStyle(env, mFontId, mFontSize, bold ? kBoldStyle : 0, 0);
    if (white)
        SetForeColor(env, 65535, 65535, 65535);
    else
        SetForeColor(env, 0, 0, 0);

    if (account && columnId == kColumnCompte && !printing) {
        DrawIconInRect(env, kIconCompte, int16_t(cell.left + 5), int16_t(cell.top + 1), kIconSize);
        // With cell.left at 100, the icon is placed at 105 and the cell given to the text starts
        // at 115.
        const Rect shifted{cell.top, int16_t(cell.left + kCompteTextShift), cell.bottom, cell.right};
        CPListWithHeaderView::DrawCell(env, row, columnId, shifted, flags, selected);
        return;
    }
    if (IsAmountColumn(columnId)) {
        // The padlock wins when a row is both locked and damaged. In print no icon is drawn: the
        // cell goes on to the base class, and GetCellText gives an empty text for it.
        if ((mRow.locked || mRow.damaged) && !printing) {
            DrawIconInRect(env, mRow.locked ? kIconPadlock : kIconDamaged, int16_t(cell.right - 14),
                           int16_t(cell.top + 3), kIconSize);
            return;
        }
        if (!white) {
            // Colour 4 serves both kColumnReel and kColumnEncours.
            const int16_t colour = columnId == kColumnBanque ? 5 : columnId == kColumnFinal ? 3 : 4;
            CPRGBColor rgb;
            mGroupe.GetColor(colour, rgb);
            SetForeColor(env, rgb);
        }
        CPListWithHeaderView::DrawCell(env, row, columnId, cell, flags, selected);
        return;
    }
    if (account && ModuleKindOfColumn(columnId) >= 0 && !printing) {
        // The icon starts 5 pixels left of the middle: a cell from 200 to 240 puts it at 215. An
        // account without this membership leaves the cell empty.
        if (FlagOfColumn(mRow.record, columnId))
            DrawIconInRect(env, kIconCheck, int16_t((cell.left + cell.right) / 2 - 5), int16_t(cell.top + 2),
                           kIconSize);
        return;
    }
    CPListWithHeaderView::DrawCell(env, row, columnId, cell, flags, selected);
}

void VRLUserDizorodListView::WriteRowText(int32_t row, CPFormattedStream& stream)
{
    ComputeRow(row);
    CPListWithHeaderView::WriteRowText(row, stream);
}

// Positions count from 0 here but from 1 in the module's items. Shift with a double click edits
// the references whatever the column; on a membership column of an account, a plain double click
// flips that membership; elsewhere, or when the reference has no position, it opens the selection.
void VRLUserDizorodListView::ClickCell(int32_t position, int16_t columnId, Point, bool doubleClick, int32_t)
{
    if (!doubleClick || position + 1 > mModule.CountItems())
        return;
    if ((GetModifierKeys() & kModifierShift) != 0) {
        mModule.ProcessCommand(kCmdEditCompteRefs);
        return;
    }
    const VRLUserDizorodItem item = mModule.GetItem(position + 1);
    const int16_t kind = ModuleKindOfColumn(columnId);
    int16_t at = 0;
    if (item.compteId != 0 && kind >= 0 && mGroupe.GetCompteRefPosition(item.compteId, at)) {
        mGroupe.SetCompteOfKind(at, uint8_t(kind), !mGroupe.IsCompteOfKind(at, uint8_t(kind)));
        return;
    }
    mModule.OpenSelectedDizorod();
}

void VRLUserDizorodListView::RightClickRow(int32_t position, Point where)
{
    if (!IsEnabled() || position + 1 > mModule.CountItems())
        return;
    const VRLUserDizorodItem item = mModule.GetItem(position + 1);
    CPMenu menu;
    // Runs parallel to the menu: each item appended has its command pushed, and a command without
    // a status is left out of both. For a closed account, choice 1 is Open, at commands[0]. A
    // choice below 1 or past the end runs nothing.
    std::vector<int32_t> commands;
    if (item.compteId == 0) {
        menu.AppendItem(Str255::FromStringTable(kMenuTextsList, kTextOpen), true, false);
        commands.push_back(kCmdOpenSelectedDizorod);
    } else {
        int16_t at = 0;
        if (!mGroupe.GetCompteRefPosition(item.compteId, at))
            return;
        VRLCompte* document = nullptr;
        if (mGroupe.FindOpenCompteDocument(at, document, false)) {
            menu.AppendItem(Str255::FromStringTable(kMenuTextsList, kTextClose), true, false);
            commands.push_back(kCmdCloseSelectedDizorod);
        } else {
            menu.AppendItem(Str255::FromStringTable(kMenuTextsList, kTextOpen), true, false);
            commands.push_back(kCmdOpenSelectedDizorod);
        }
        for (const int32_t command : {kCmdEditCompteRefs, kCmdShowDizorodFolders, kCmdClear}) {
            bool enabled = false;
            bool checked = false;
            if (!mModule.FindCommandStatus(command, &enabled, &checked))
                continue;
            Str255 text;
            mModule.GetMenuItemText(command, text);
            menu.AppendItem(text, enabled, checked);
            commands.push_back(command);
        }
    }
    const int16_t chosen = menu.PopUp(0, this, where, nullptr, nullptr);
    if (chosen >= 1 && size_t(chosen) <= commands.size())
        mModule.ProcessCommand(commands[size_t(chosen - 1)]);
}

bool VRLUserDizorodListView::HandleKeyDown(uint8_t key, int32_t modifiers)
{
    switch (key) {
    case kKeyEnter:
    case kKeyReturn:
        mModule.OpenSelectedDizorod();
        return true;
    case kKeyBackspace:
        mModule.RemoveSelectedCompteRefs(false);
        return true;
    default:
        return CPListWithHeaderView::HandleKeyDown(key, modifiers);
    }
}

void VRLUserDizorodListView::MoveRow(int32_t from, int32_t to)
{
    const int32_t count = mModule.CountItems();
    if (from < 0 || to < 0 || from + 1 > count || to + 1 > count) {
        Beep();
        return;
    }
    const VRLUserDizorodItem a = mModule.GetItem(from + 1);
    const VRLUserDizorodItem b = mModule.GetItem(to + 1);
    // An account may move only to the place of another whose item carries the same title; headings
    // and the total have no record to move. The titles compared are those of the module's items,
    // not the names that AddCompte writes into mRow.
    if (a.compteId == 0 || b.compteId == 0 ||
        port::CompareText(Str255(a.title).View(), Str255(b.title).View(), false) != 0) {
        Beep();
        return;
    }
    VRLUserDizorodSet& set = mGroupe.GetDizorodSet();
    // Row numbers also count the headings, so the record positions are looked up by account id
    // instead of being taken from the arguments.
    set.MoveRecord(set.PositionOf(a.compteId), set.PositionOf(b.compteId));
}

void VRLUserDizorodListView::MoveSelectedRowsTo(int32_t target)
{
    // Must exist before the base class starts moving rows, so that all the moves fall within one
    // set of changes. An exception on the way skips End.
    CPOrderChanges moves(mGroupe.GetDizorodSet());
    CPListWithHeaderView::MoveSelectedRowsTo(target);
    moves.End();
}

void VRLUserDizorodListView::AddRowDragData(DragReference drag, int16_t item, int32_t position)
{
    CPListWithHeaderView::AddRowDragData(drag, item, position);
    const VRLUserDizorodItem row = mModule.GetItem(position + 1);
    Str255 text(row.title);
    if (row.compteId != 0) {
        VRLUserPreferences* groupe = mModule.GetGroupe();
        int16_t at = 0;
        CPFileSpec file;
        // The base class has already added its data by now, so a file that cannot be found costs
        // the row only its text.
        if (!groupe->GetCompteRefPosition(row.compteId, at) || !groupe->GetCompteRef(at, file, true)) {
            Beep();
            return;
        }
        text = Str255(file.name);
    }
    // The pointer passes over the length byte, so the flavour holds the characters alone.
    AddFlavor(drag, item, kFlavorText, text.GetLength(), text.GetPtr() + 1, 0);
}

bool VRLUserDizorodListView::AcceptsDrag(DragReference drag, int32_t item)
{
    return CPListWithHeaderView::AcceptsDrag(drag, item);
}

bool VRLUserDizorodListView::ReceiveDroppedFile(const std::string& pathUtf8)
{
    CPFileSpec file;
    Str255 refusal;
    if (!FileSpecOfHandedPath(pathUtf8, file, refusal)) {
        // The text is captured by value because the alert runs once this function has returned and
        // its locals are gone.
        port::gui::RunAfterEvent([refusal] { ShowAlert(refusal); });
        return false;
    }
    // The program that dragged the file waits for the drop's answer: the person is told after it.
    if (!port::EqualText(Str255::FromFourCharCode(file.type).View(), ".CPT", true)) {
        Str255 message = Str255::FromStringTable(kOverviewTextsList, kTextNotAnAccount);
        ReplacePlaceholder(message.GetPtr(), 1, DroppedFileName(pathUtf8).GetPtr());
        port::gui::RunAfterEvent([message] { ShowAlert(message); });
        return false;
    }
    // An account the group lists already is not added twice: its row is shown instead.
    int16_t listed = 0;
    if (mGroupe.FindCompteRefOfFile(file, listed)) {
        mModule.SelectCompteRow(listed);
        port::gui::RunAfterEvent([file] { VRLUserPreferences::ShowCompteListedAlert(file); });
        return false;
    }
    // Nor another file of an account it holds, said after the drop as above.
    CPFileSpec account;
    if (mGroupe.FindCompteOfOtherFile(file, account)) {
        port::gui::RunAfterEvent(
            [file, account] { VRLUserPreferences::ShowOtherCompteFileAlert(file, account); });
        return false;
    }
    // The group's file may refuse the reference (its link to the file is answered as not made):
    // the person is told which file refused it and why, after the drop.
    const FileFailureWatch watch;
    // The watch is created just before this call so that the first failure it reports comes from
    // adding the reference.
    if (mGroupe.AddCompteRef(file) > 0)
        return true;
    if (const CPFileSpec* refused = watch.FirstFile(); refused != nullptr && IsWriteFailureCode(watch.First())) {
        const Str255 message = ChangeNotStoredText(*refused, watch.First(), false);
        port::gui::RunAfterEvent([message] { ShowAlert(message); });
        return false;
    }
    // Reached when the reference was not added and no write failure was noted: there is no reason
    // to give, so a beep has to do.
    Beep();
    return false;
}

// Shows nothing and drops the refusal text, since the files are still being dragged. One suitable
// file is enough for a yes. The drop makes further tests, such as another file of an account
// already held, and may still refuse.
bool VRLUserDizorodListView::WouldTakeFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        CPFileSpec file;
        Str255 refusal;
        int16_t listed = 0;
        if (FileSpecOfHandedPath(path, file, refusal) &&
            port::EqualText(Str255::FromFourCharCode(file.type).View(), ".CPT", true) &&
            !mGroupe.FindCompteRefOfFile(file, listed))
            return true;
    }
    return false;
}

bool VRLUserDizorodListView::FilesDropped(const std::vector<std::string>& paths)
{
    bool taken = false;
    // ReceiveDroppedFile stands on the left of the || so that it runs for each file; the other way
    // round, files after the first one taken would be skipped.
    for (const std::string& path : paths)
        taken = ReceiveDroppedFile(path) || taken;
    return taken;
}

bool VRLUserDizorodListView::GetTextAt(Point, Str255& text, Rect& area)
{
    text = Str255::FromStringTable(kHelpList, kTextListHelp);
    GetFrame(area);
    return true;
}

void VRLUserDizorodListView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                             int32_t message, void* parameter)
{
    // Whatever changed, the rows are computed again (this view may hear it before the module).
    mModule.ForgetCompteRefs();
    if (messageClass == kMsgClassGroupe) {
        // Listening to the attached account is what brings its kMsgClassCompte messages to the
        // branch below.
        if (message == kMsgGroupeCompteAttached && parameter != nullptr)
            static_cast<VRLCompte*>(parameter)->AddListener(this, false);
        if (message == kMsgGroupeOption3Changed && parameter != nullptr)
            mHighlight = *static_cast<const uint8_t*>(parameter) != 0;
        // Relies on the numeric order of the message constants: one placed between these two also
        // causes a redraw. Nothing is redrawn while the group is closing.
        if (message >= kMsgGroupeCompteAttached && message <= kMsgGroupeCompteFiguresRead &&
            !mGroupe.IsClosing())
            RefreshNow();
    } else if (messageClass == kMsgClassDizorod && message == kMsgDizorodFontChanged) {
        RowHeightChanged();
    } else if (messageClass == kMsgClassModule && message == kMsgModuleDevise && sender == &mModule) {
        RefreshNow();
    } else if (messageClass == kMsgClassCompte) {
        // Account messages with other numbers still make the module forget its references, but
        // redraw nothing here.
        static constexpr int32_t kRedrawn[] = {1, 5, 6, 7, 11, 13, 17, 20};
        if (std::find(std::begin(kRedrawn), std::end(kRedrawn), message) != std::end(kRedrawn))
            RefreshNow();
    }
    CPListWithHeaderView::ListenToMessage(sender, messageClass, message, parameter);
}
