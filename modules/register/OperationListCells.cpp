/*
 * Turns one list row into the text of a cell, its amount and its pen colour. The row's kind picks
 * the record that is read: a split line uses its own category, month, allocation and amount, while
 * a complement borrows the operation's and shows only the remaining amount. A column handled here
 * gives true even when the cell stays empty, so false leaves the cell to the calling list.
 */
#include "modules/register/OperationListCells.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "modules/register/RegisterDrawing.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListHeaderView.h"

#include <string>

namespace {

constexpr int16_t kRegisterWordsList = 436;
constexpr int16_t kComplementText = 4; // 43604 "Complément"

// Date 0 means no date and is never passed to DateToPString.
Str255 DateText(int32_t date)
{
    Str255 text;
    if (date != 0)
        DateToPString(date, text.GetPtr());
    return text;
}

Str255 MonthText(uint16_t month)
{
    Str255 text;
    // The range check comes before the narrowing cast, so month 0 or a value such as 40000 never
    // reaches GetMonthName.
    if (month >= 1 && month <= 12)
        GetMonthName(int16_t(month), text.GetPtr());
    return text;
}

Str255 NameOf(CPResourceSet& set, int16_t id)
{
    Str255 name;
    // Id 0 means no reference. The Exists test keeps an id that the set does not hold from being
    // looked up.
    if (id != 0 && set.Exists(id))
        set.GetName(id, name);
    return name;
}

} // namespace

void GetOperationListColumnTexts(int16_t columnId, std::vector<Str255>& texts)
{
    switch (columnId) {
    case kColDate:
    case kColPointedDate:
    case kColCreated:
    case kColModified:
        // One date with a two-digit day and month serves all four date columns, since their cells
        // are written by the same DateText.
        AppendDigitForms(DateText(MakeDate(28, 12, 2028)).GetPtr(), texts);
        break;
    case kColMonth:
        for (uint16_t month = 1; month <= 12; ++month)
            texts.push_back(MonthText(month));
        break;
    default:
        break;
    }
}

double OperationListRowAmount(const OperationListRow& row)
{
    switch (row.kind) {
    case OperationListRow::kOperation:
        return row.operation.amount;
    case OperationListRow::kSousOperation:
        return row.line.amount;
    case OperationListRow::kComplement:
        break;
    }
    // An operation of -100 whose lines sum to -60 gives a complement of -40. The result can be 0
    // when only the VAT differs.
    return row.operation.amount - row.operation.splitSum;
}

bool GetOperationListCellText(const OperationListRow& row, int16_t columnId, Str255& text)
{
    text.InitEmpty();
    const OperationRecord& operation = row.operation;
    const SousOperationRecord& line = row.line;
    const bool isOperation = row.kind == OperationListRow::kOperation;
    const bool isLine = row.kind == OperationListRow::kSousOperation;
    const double amount = OperationListRowAmount(row);
    VRLCompte& compte = row.compte;
    switch (columnId) {
    case kColDisclosure:
        if (isOperation && operation.splitCount > 0)
            text = Str255::FromBytes(row.expanded ? "-" : "+");
        break;
    case kColDate:
        if (isOperation)
            text = DateText(operation.date.Stored());
        break;
    case kColPointedDate:
        // An operation without a pointed date shows its own date here, so the cell does not tell
        // the two cases apart.
        if (isOperation)
            text = DateText(operation.pointedDate != 0 ? operation.pointedDate.Stored()
                                                       : operation.date.Stored());
        break;
    case kColNote:
        // Split lines show their mark only if the list asked for it. A complement shows none,
        // though its row refers to the operation's record.
        if ((isOperation && operation.noteRef != 0) ||
            (isLine && row.splitLineMarks && line.reserved162 != 0))
            text = Str255::FromBytes("N");
        break;
    case kColEnclosure:
        if ((isOperation && operation.documentRef != 0) ||
            (isLine && row.splitLineMarks && line.reserved164 != 0))
            text = Str255::FromBytes("P");
        break;
    case kColPiece:
        if (isOperation)
            text = Str255(operation.noPiece);
        break;
    case kColLabel:
        if (row.kind == OperationListRow::kComplement)
            text = Str255::FromStringTable(kRegisterWordsList, kComplementText);
        else
            text = Str255(isOperation ? operation.label : line.label);
        break;
    case kColCategory:
        text = NameOf(compte.GetCategoriesSet(), isLine ? line.categoryId : operation.categoryId);
        break;
    case kColMode:
        if (isOperation)
            text = NameOf(compte.GetModesSet(), operation.modeId);
        break;
    case kColMonth:
        text = MonthText(isLine ? line.month : operation.month);
        break;
    case kColReleve:
        if (isOperation)
            text = Str255(operation.releve);
        break;
    case kColVirement:
        if (isOperation)
            text = NameOf(compte.GetTargetsSet(), operation.targetId);
        break;
    case kColCreated:
        if (isOperation)
            text = DateText(operation.header.created);
        break;
    case kColModified:
        if (isOperation)
            text = DateText(operation.header.modified);
        break;
    case kColQuantity:
        // An operation that is not a titre is formatted with quantity 0.0, whatever its quantity
        // field holds.
        if (isOperation)
            text = FormatAmount(operation.isTitre != 0 ? operation.quantity : 0.0);
        break;
    case kColAmount:
        text = FormatAmount(amount);
        break;
    case kColDepense:
        // Debits are written without their sign: -40 shows as 40 here and leaves the credit column
        // empty.
        if (amount < 0.0)
            text = FormatAmount(-amount);
        break;
    case kColRecette:
        // Zero counts as a credit, as it does when rows are coloured by sign.
        if (amount >= 0.0)
            text = FormatAmount(amount);
        break;
    case kColState:
        // States 0, 1 and 2 index P, E and T. Index 3 would pick the literal's closing null, so
        // higher values leave the cell empty.
        if (isOperation && operation.state <= 2)
            text = Str255::FromBytes(std::string(1, "PET"[operation.state]));
        break;
    case kColAffectation:
        text = NameOf(compte.GetAffectationsSet(), isLine ? line.affectationId : operation.affectationId);
        break;
    default:
        return false;
    }
    return true;
}

void SetOperationListRowColour(CPGraphicEnv& env, const OperationListRow& row, uint8_t mode)
{
    const OperationRecord& operation = row.operation;
    const bool isLine = row.kind == OperationListRow::kSousOperation;
    const int16_t categoryId = isLine ? row.line.categoryId : operation.categoryId;
    const int16_t affectationId = isLine ? row.line.affectationId : operation.affectationId;
    auto recordColour = [](CPResourceSet& set, int16_t id, CPRGBColor& colour) {
        // The tests stop at the first failure, so the colour may be used only when this gives
        // true.
        return id != 0 && set.Exists(id) && set.GetRecordColor(id, colour);
    };
    CPRGBColor colour;
    bool coloured = false;
    // Black is set first because several paths add no colour: a state above 2, an unknown mode, or
    // a record that is missing or has none.
    SetForeColor(env, 0, 0, 0);
    switch (mode) {
    case kRowColourNone:
        SetPaletteColor(env, 0);
        return;
    case kRowColourBySign:
        SetPaletteColor(env, OperationListRowAmount(row) < 0.0 ? 1 : 2);
        return;
    case kRowColourByState:
        // Palette entries 3 to 5 follow states 0 to 2. Split lines and complements take their
        // operation's state.
        if (operation.state <= 2)
            SetPaletteColor(env, int16_t(3 + operation.state));
        return;
    case kRowColourByCategorie:
        coloured = recordColour(row.compte.GetCategoriesSet(), categoryId, colour);
        break;
    case kRowColourByMode:
        // Split lines use the operation's mode, unlike the category and allocation, which they
        // hold themselves.
        coloured = recordColour(row.compte.GetModesSet(), operation.modeId, colour);
        break;
    case kRowColourByAffectation:
        coloured = recordColour(row.compte.GetAffectationsSet(), affectationId, colour);
        break;
    default:
        break;
    }
    if (coloured)
        SetForeColor(env, colour);
}
