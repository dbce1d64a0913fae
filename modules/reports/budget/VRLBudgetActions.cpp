/*
 * Changes budget cells as undoable actions that store amounts and formulas through the group and
 * log the cells they touched. Apply, copy and paste all end in SetCell, which notes the old state,
 * stores the new one and reads back the result. StoreCellsWhole wraps the cells of one action so
 * that they reach the file together, and a depth counter lets only the outermost wrapper announce
 * them. Undo and redo share Exchange, which first compares each cell with the state last read back
 * and then swaps the logged values.
 */
#include "modules/reports/budget/VRLBudgetActions.h"

#include "foundation/AmountTexts.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPClipboard.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceStorage.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTotaux.h"
#include "modules/register/CopiedTextCurrency.h"
#include "modules/reports/budget/VRLUserBudget.h"
#include "modules/reports/budget/VRLUserBudgetTable.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kActionTextList = 411;
constexpr int16_t kTextChangedSince = 5; // 41105
constexpr int16_t kTextPastedDeviseGone = 6; // 41106
constexpr int16_t kFormulaOffset = 20;

// The formula sits in the item as a length byte at offset 20 followed by its characters; the bytes
// before it, the note's among them, are left alone. A text over 63 characters is cut here, so
// callers that must not lose any refuse it earlier.
void SetItemFormula(PosteExtraItem& item, const Str255& formula)
{
    const uint8_t length = uint8_t(std::min<int>(formula.GetLength(), kBudgetFormulaMax));
    std::memset(item.bytes + kFormulaOffset, 0, sizeof item.bytes - kFormulaOffset);
    item.bytes[kFormulaOffset] = length;
    std::memcpy(item.bytes + kFormulaOffset + 1, formula.GetPtr() + 1, length);
}

// True when the view shows the table turned, budget lines across and months down; view rows are
// then table columns.
bool IsPermuted(const CPTableView& view)
{
    return view.GetFirstHeaderOrientation() != kRowHeaderOrientation;
}

} // namespace

BudgetCellFormula ReadBudgetCellFormula(VRLUserPreferences& groupe, int16_t poste, int16_t month,
                                        int16_t year)
{
    BudgetCellFormula state;
    PosteExtraItem item;
    state.hasItem = groupe.GetPosteExtraItem(poste, month, year, item);
    if (state.hasItem)
        state.formula = PosteExtraItemFormula(item);
    return state;
}

void WriteBudgetCellFormula(VRLUserPreferences& groupe, int16_t poste, int16_t month, int16_t year,
                            const Str255& formula)
{
    PosteExtraItem item;
    // A cell without an item gets one here even for an empty formula, which is why callers pass no
    // formula when there is nothing to keep or to empty.
    if (!groupe.GetPosteExtraItem(poste, month, year, item))
        item = MakePosteExtraItem(month, year, Str255());
    SetItemFormula(item, formula);
    groupe.SetPosteExtraItem(poste, month, year, item);
}

namespace {

// The whole changes open: the outermost one, stored, tells every budget window of the group.
int sWholeDepth = 0;

// Counts one open change for as long as it lives, so the depth returns to its former value on each
// way out, an exception included.
struct WholeDepth {
    WholeDepth() { ++sWholeDepth; }
    ~WholeDepth() { --sWholeDepth; }
    WholeDepth(const WholeDepth&) = delete;
    WholeDepth& operator=(const WholeDepth&) = delete;
};

// The cells one action changes, stored together or refused together with the text of a change
// not stored naming the group and why (the storage takes every one back: the table is read
// again, so that the cells show what the file holds while the text is read). Nested, the outer
// one decides.
template <class Cells> bool StoreCellsWhole(VRLUserBudget& module, Cells cells)
{
    VRLUserPreferences& groupe = *module.GetGroupe();
    try {
        bool set = false;
        {
            // Both objects die at the closing brace, so the depth tested below no longer counts
            // this change: 0 for an outermost call, 1 or more inside an action that stores several
            // cells. If the cells throw, End is not reached.
            const WholeDepth depth;
            CPResourceWholeChange whole(groupe.GetPostesSet().GetStorage());
            set = cells();
            whole.End();
        }
        if (sWholeDepth == 0)
            groupe.GetPostesSet().Broadcast(kMsgClassBudgetCells, kMsgBudgetCellsStored);
        return set;
    } catch (...) {
        module.GetTable().TableChanged();
        CPFileSpec file;
        groupe.GetFileSpec(file);
        RaiseChangeNotStored(file);
    }
}

// A cell's amount and, when given, its formula.
void StoreCell(VRLUserBudget& module, int16_t poste, int16_t month, int16_t year, double amount,
               const Str255* formula)
{
    StoreCellsWhole(module, [&] {
        VRLUserPreferences& groupe = *module.GetGroupe();
        groupe.GetTotaux().SetBudgetAmount(poste, uint16_t(month), uint16_t(year), amount);
        if (formula != nullptr)
            WriteBudgetCellFormula(groupe, poste, month, year, *formula);
        return true;
    });
}

} // namespace

bool IsBudgetFormulaText(const Str255& text, uint16_t decimals)
{
    // "500" has no operator and stops at the first test; "-7000" has one but reads as an amount,
    // so it is no formula either; "1200/12" passes both tests and is one.
    const std::string_view all = text.View();
    if (all.find_first_of("+-/*()") == std::string_view::npos)
        return false;
    return !ReadTypedAmount(all, decimals).IsRead();
}

VRLBudgetAction::VRLBudgetAction(int16_t undoList, int16_t undoIndex, int16_t redoList, int16_t redoIndex,
                                 VRLUserBudget& module)
    : CPAction(undoList, undoIndex, redoList, redoIndex), mGroupe(*module.GetGroupe()), mModule(module),
      mTotaux(mGroupe.GetTotaux())
{
}

bool VRLBudgetAction::SetShownCell(int16_t poste, int16_t month, int16_t year, double shownAmount,
                                   const Str255* formula)
{
    return SetCell(poste, month, year, mModule.StoredFromShown(shownAmount), formula);
}

bool VRLBudgetAction::SetCell(int16_t poste, int16_t month, int16_t year, double amount,
                              const Str255* formula)
{
    if (poste == 0)
        return false;
    BudgetChange change;
    change.poste = poste;
    change.month = month;
    change.year = year;
    // The old amount and formula are read before the store, and the change joins the log only
    // after it, so a cell whose store throws leaves no entry to undo.
    change.oldAmount = mTotaux.GetBudgetAmount(poste, uint16_t(month), uint16_t(year));
    change.newAmount = amount;
    change.oldFormula = ReadBudgetCellFormula(mGroupe, poste, month, year);
    mGroupe.GetPostesSet().GetName(poste, change.posteName);
    StoreCell(mModule, poste, month, year, amount, formula);
    NoteLeft(change);
    mChanges.push_back(change);
    return true;
}

// Reads the cell back instead of reusing the values sent, so the later comparison sets like
// against like even where the group keeps something other than it was given, as with a formula cut
// at 63 characters.
void VRLBudgetAction::NoteLeft(BudgetChange& change)
{
    change.leftAmount = mTotaux.GetBudgetAmount(change.poste, uint16_t(change.month), uint16_t(change.year));
    change.leftFormula = ReadBudgetCellFormula(mGroupe, change.poste, change.month, change.year).formula;
}

// One look per cell. A cell's note shares the formula's item: only the formula counts.
bool VRLBudgetAction::CheckNothingChangedSince()
{
    CPResourceSet& postes = mGroupe.GetPostesSet();
    for (const BudgetChange& change : mChanges) {
        // Existence is tested first, so the amount of a deleted budget line is not asked for. The
        // amounts are compared exactly, with no tolerance.
        const bool same = postes.Exists(change.poste) &&
                          mTotaux.GetBudgetAmount(change.poste, uint16_t(change.month),
                                                  uint16_t(change.year)) == change.leftAmount &&
                          ReadBudgetCellFormula(mGroupe, change.poste, change.month, change.year).formula ==
                              change.leftFormula;
        if (same)
            continue;
        Str255 alert = Str255::FromStringTable(kActionTextList, kTextChangedSince);
        // The name logged with the change is used, since a deleted line no longer has one to read.
        ReplacePlaceholder(alert.GetPtr(), 1, change.posteName.GetPtr());
        ShowAlert(alert);
        return false;
    }
    return true;
}

// Undo and redo are the same exchange. A cell taken from 100 to 150 is logged as old 100, new 150;
// undo swaps the two and stores 100, and the next call swaps them back and stores 150. When the
// check refuses, the log stays as it was.
bool VRLBudgetAction::Exchange()
{
    if (!CheckNothingChangedSince())
        return false;
    // The cells go back together or not at all; the action keeps its changes as they were when
    // they are refused.
    std::vector<BudgetChange> next = mChanges;
    StoreCellsWhole(mModule, [&] {
        for (auto change = next.rbegin(); change != next.rend(); ++change) {
            // Read before the store, because it becomes the formula that the next replay puts
            // back.
            const BudgetCellFormula current =
                ReadBudgetCellFormula(mGroupe, change->poste, change->month, change->year);
            std::swap(change->oldAmount, change->newAmount);
            // A cell without an item gets none; one whose item came later keeps it, emptied.
            const bool formula = change->oldFormula.hasItem || current.hasItem;
            StoreCell(mModule, change->poste, change->month, change->year, change->newAmount,
                      formula ? &change->oldFormula.formula : nullptr);
            // Replaced only now: StoreCell was given a pointer into this same field.
            change->oldFormula = current;
            NoteLeft(*change);
        }
        return true;
    });
    mChanges = std::move(next);
    mModule.GetTable().TableChanged();
    return true;
}

bool VRLBudgetAction::Undo()
{
    return Exchange();
}

bool VRLBudgetAction::Redo()
{
    return Exchange();
}

// --- Apply ---

namespace {

struct ApplyContext {
    VRLUserBudget* module;
    VRLBudgetAction* action;
    const Str255* text;
};

bool ApplyStep(void* context, CPTableHeader*, int16_t row, int16_t column, void*)
{
    const auto* apply = static_cast<const ApplyContext*>(context);
    return apply->module->ApplyToCell(*apply->action, *apply->text, row, column);
}

} // namespace

VRLBudgetApplyAction::VRLBudgetApplyAction(VRLUserBudget& module, VRLUserBudgetTable& table,
                                           CPTableView& view, const Str255& text)
    : VRLBudgetAction(kActionTextList, 2, kActionTextList, 1, module), mTable(table), mView(view), mText(text)
{
}

bool VRLBudgetApplyAction::Do()
{
    // A formula the cells cannot keep whole is refused before any cell changes.
    Str255 kept;
    if (IsBudgetFormulaText(mText, uint16_t(mModule.GetGroupe()->GetAmountDecimals())) &&
        !mModule.KeptFromShownFormula(mText, kept)) {
        ShowErrorById(0, kFormulaErrorList, kFormulaErrorIndex);
        return false;
    }
    ApplyContext context{&mModule, this, &mText};
    // One outer change around the walk makes the stores of all the selected cells a single one;
    // the change opened for each cell is nested in it.
    StoreCellsWhole(mModule, [&] {
        mView.ForEachSelectedCell(&context, nullptr, &ApplyStep);
        return true;
    });
    mTable.TableChanged();
    return true;
}

// --- Copy ---

VRLBudgetCopyAction::VRLBudgetCopyAction(VRLUserBudget& module, VRLUserBudgetTable& table, CPTableView& view,
                                         bool leftward, bool toTheEnd)
    : VRLBudgetAction(kActionTextList, 4, kActionTextList, 3, module), mTable(table), mView(view),
      mLeftward(leftward), mToTheEnd(toTheEnd)
{
}

bool VRLBudgetCopyAction::Do()
{
    CPTableSelection* selection = mView.GetSelection();
    if (selection == nullptr)
        return false;
    const bool permuted = IsPermuted(mView);
    const int16_t rows = mView.RowCount();
    const int16_t columns = mView.ColumnCount();
    const bool set = StoreCellsWhole(mModule, [&] { return CopyCells(permuted, rows, columns, *selection); });
    if (set)
        mTable.TableChanged();
    return set;
}

// Walks the view's own rows and columns, so a copy follows the line as seen on screen: along the
// months, or along the budget lines when the table is turned. Each selected cell is copied to its
// neighbour or to the cells up to the edge.
bool VRLBudgetCopyAction::CopyCells(bool permuted, int16_t rows, int16_t columns, CPTableSelection& selection)
{
    bool set = false;
    for (int16_t r = 1; r <= rows; ++r) {
        for (int16_t c = 1; c <= columns; ++c) {
            if (!selection.IsCellSelected(c, r))
                continue;
            const int16_t step = mLeftward ? -1 : 1;
            // With 5 columns and column 2 selected, a copy to the right writes column 3, or
            // columns 3 to 5 when it goes to the end. Leftward from column 4 it writes 3, or 3, 2
            // and 1. Leftward from column 1 the first destination is 0 and the loop does not run.
            const int16_t last = mToTheEnd ? (mLeftward ? 1 : columns) : int16_t(c + step);
            for (int16_t d = int16_t(c + step); d >= 1 && d <= columns && (mLeftward ? d >= last : d <= last);
                 d = int16_t(d + step)) {
                const int16_t sourceRow = permuted ? c : r;
                const int16_t sourceColumn = permuted ? r : c;
                const int16_t destinationRow = permuted ? d : r;
                const int16_t destinationColumn = permuted ? r : d;
                int16_t poste = 0, toPoste = 0;
                uint16_t month = 0, year = 0, toMonth = 0, toYear = 0;
                // The Total row is no destination; it may be a source when the table is turned,
                // and then has no formula to read.
                if (!mModule.DecodeCell(sourceRow, sourceColumn, 0, poste, month, year) ||
                    !mModule.DecodeCell(destinationRow, destinationColumn, 0, toPoste, toMonth, toYear) ||
                    toPoste == 0)
                    continue;
                const double amount = mTotaux.GetBudgetAmount(poste, month, year);
                const BudgetCellFormula source =
                    poste != 0 ? ReadBudgetCellFormula(mGroupe, poste, int16_t(month), int16_t(year))
                               : BudgetCellFormula{};
                // An empty formula is still passed when the destination has an item, to empty the
                // one it holds; without an item nothing is passed, so none is made.
                const bool destinationHasItem =
                    ReadBudgetCellFormula(mGroupe, toPoste, int16_t(toMonth), int16_t(toYear)).hasItem;
                const bool formula = source.formula.GetLength() > 0 || destinationHasItem;
                set |= SetCell(toPoste, int16_t(toMonth), int16_t(toYear), amount,
                               formula ? &source.formula : nullptr);
            }
        }
    }
    return set;
}

// --- Paste ---

std::string BudgetClipboardText()
{
    CPClipboard& clipboard = GetClipboard();
    std::string text;
    if (!clipboard.HasText() || !clipboard.GetText(text))
        return {};
    text.resize(std::min(text.find('\0'), text.size()));
    return text;
}

VRLBudgetPasteAction::VRLBudgetPasteAction(VRLUserBudget& module, VRLUserBudgetTable& table,
                                           CPTableView& view)
    : VRLBudgetAction(kActionTextList, 4, kActionTextList, 3, module), mTable(table), mView(view)
{
}

// Writes one field into one table cell; false, with the cell unchanged, for a blank field, one
// that does not read as an amount, a position outside the grid or the Total row.
bool VRLBudgetPasteAction::SetFromText(int16_t row, int16_t column, const Str255& text)
{
    // A pasted figure reads as a typed one: blank or no-break-space groups of three whatever the
    // thousands setting, the person's decimal mark, no decimal beyond the group's but zeros.
    if (text.View().find_first_not_of(' ') == std::string_view::npos)
        return false;
    const TypedAmount read = ReadTypedAmount(text.GetPtr(), uint16_t(mGroupe.GetAmountDecimals()));
    int16_t poste = 0;
    uint16_t month = 0, year = 0;
    if (!read.IsRead() || !mModule.DecodeCell(row, column, 0, poste, month, year))
        return false;
    return SetCell(poste, int16_t(month), int16_t(year), mModule.StoredFrom(mTextDevise, read.value), nullptr);
}

bool VRLBudgetPasteAction::Do()
{
    Handle handle = nullptr;
    if (!GetClipboardDataHandle(kClipboardTypeText, handle))
        return false;
    // Lines of TAB-separated fields; a line end closing the text starts no further line.
    std::vector<std::vector<Str255>> lines(1);
    {
        CPHandleStream bytes(handle, true);
        const int32_t length = bytes.GetLength();
        if (length == 0)
            return false;
        CPTabCrStream text(bytes, false);
        // "10", TAB, "20", line end, "30", line end give two lines, of two fields and of one:
        // after the last line end nothing is left to read, so no third line starts. Each line
        // started gets at least one field, so index 0 can be used below.
        while (bytes.GetPos() < length) {
            Str255 field;
            bool endOfLine = false;
            text.ReadField(field.GetPtr(), endOfLine);
            lines.back().push_back(field);
            if (endOfLine && bytes.GetPos() < length)
                lines.emplace_back();
        }
    }
    const size_t lineCount = lines.size();
    const size_t fieldCount = lines.front().size();
    // The budget's own copy names the currency its figures were shown in; any other text counts
    // in the grid's.
    mTextDevise = CopiedTextCurrency(BudgetClipboardText());
    if (mTextDevise == 0)
        mTextDevise = mModule.GetShownDevise();
    if (mGroupe.FindDeviseId(int32_t(mTextDevise)) == 0) {
        uint8_t code[kPStringMax + 1];
        Str255 alert = Str255::FromStringTable(kActionTextList, kTextPastedDeviseGone);
        ReplacePlaceholder(alert.GetPtr(), 1, VRLUserPreferences::DeviseCodeToPString(int32_t(mTextDevise), code));
        ShowAlert(alert);
        return false;
    }

    CPTableSelection* selection = mView.GetSelection();
    if (selection == nullptr || selection->GetCount() == 0)
        return false;
    CPTableSelectionItem item;
    // Only the first item of the selection decides where the text goes. A zero column means a
    // whole view row, a zero row a whole view column.
    selection->GetItem(1, item);
    const bool permuted = IsPermuted(mView);
    auto tableCell = [permuted](int16_t viewRow, int16_t viewColumn, int16_t& row, int16_t& column) {
        row = permuted ? viewColumn : viewRow;
        column = permuted ? viewRow : viewColumn;
    };
    const bool oneCell = item.column > 0 && item.row > 0 && lineCount == 1 && fieldCount == 1;
    const bool aLine = item.column == 0 && item.row > 0 && lineCount == 1;
    const bool aColumn = item.row == 0 && item.column > 0 && fieldCount == 1;
    if (!oneCell && !aLine && !aColumn) {
        Beep();
        return false;
    }
    const bool set = StoreCellsWhole(mModule, [&] {
        bool any = false;
        int16_t row = 0, column = 0;
        if (oneCell) {
            tableCell(item.row, item.column, row, column);
            any = SetFromText(row, column, lines[0][0]);
        } else if (aLine) {
            // Field 0 is passed over, so field k lands in view column k: "Loyer", "100", "200"
            // puts 100 in column 1 and 200 in column 2. Fields past the last column fail in
            // DecodeCell and change nothing.
            for (size_t k = 1; k < fieldCount; ++k) {
                tableCell(item.row, int16_t(k), row, column);
                any |= SetFromText(row, column, lines[0][k]);
            }
        } else {
            for (size_t k = 1; k < lineCount; ++k) {
                tableCell(int16_t(k), item.column, row, column);
                any |= SetFromText(row, column, lines[k][0]);
            }
        }
        return any;
    });
    if (set)
        mTable.TableChanged();
    return set;
}
