/*
 * Feeds a report table from the statements of one account module. Before a row is prepared or
 * computed, LoadReleve copies its statement into the mCurrent fields, and the date and fixed
 * amount columns then read those fields. Amounts pass through ComputeCellValue, which converts
 * them when the module converts from the account's currency, while dates are written as text by
 * GetCellText. Two header classes count and name the lines from the same module, and its change
 * messages make the table signal a change of its own.
 */
#include "modules/common/VRLCompteRelevesTable.h"

#include "modules/reports/VRLCompteDetailFilter.h"

#include "foundation/CPRGBColor.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLCompteReleves.h"

#include <cstring>

namespace {

constexpr int16_t kDefaultDecimals = 2;
constexpr int16_t kExpenseColor = 1;
constexpr int16_t kIncomeColor = 2;
// Column titles: texts 43902 to 43908 of list 439, in column order.
constexpr int16_t kColumnTitles[] = {2, 3, 4, 8, 5, 6, 7};

// Zero takes the income colour, since only a value below zero is an expense: -0.01 gives colour 1
// and 0.0 gives colour 2. Without a current group the colour passed in stays as it was.
void SignColor(double value, CPRGBColor& color)
{
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetColor(value < 0.0 ? kExpenseColor : kIncomeColor, color);
}

} // namespace

VRLCompteRelevesTable::VRLCompteRelevesTable(VRLCompte& account, VRLCompteReleves& module)
    : mAccount(account), mModule(module)
{
    account.AddListener(this);
    module.AddListener(this);
    SetBuffer(&mBuffer);
}

VRLCompteRelevesTable::~VRLCompteRelevesTable() = default;

void VRLCompteRelevesTable::GetNumberFormat(int16_t& decimals, bool& groupDigits)
{
    decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : kDefaultDecimals;
    groupDigits = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
}

// One loaded row is shared by the cell methods, so the mCurrent fields are right only for the row
// loaded last. PrepareRow and BeginComputeRow both load it before the cells are asked.
void VRLCompteRelevesTable::LoadReleve(int16_t row)
{
    mModule.UpdateReleves();
    VRLReleveItem releve;
    mModule.GetReleve(row, releve);
    // The copy takes the size of the member, six bytes, so releve.number must hold at least that
    // many.
    std::memcpy(mCurrentNumber, releve.number, sizeof(mCurrentNumber));
    mCurrentFirstDate = releve.firstDate.Stored();
    mCurrentLastDate = releve.lastDate.Stored();
    mCurrentOpening = releve.opening;
    mCurrentClosing = releve.closing;
    mCurrentDebits = releve.debits;
    mCurrentCredits = releve.credits;
}

void VRLCompteRelevesTable::PrepareRow(int16_t row)
{
    CPTable::PrepareRow(row);
    LoadReleve(row);
}

Str255& VRLCompteRelevesTable::GetCellText(int16_t row, int16_t column, int16_t kind, Str255& text,
                                           CPRGBColor& color, int16_t& style, uint8_t& alignment)
{
    if (column != kRelevesDebut && column != kRelevesFin)
        return CPTable::GetCellText(row, column, kind, text, color, style, alignment);
    // The date comes from the loaded row, not from the row argument.
    const int32_t date = column == kRelevesDebut ? mCurrentFirstDate : mCurrentLastDate;
    text.InitEmpty();
    // A zero date means no date, and the cell stays empty.
    if (date != 0)
        DateToShortText(date, text.GetPtr());
    alignment = kAlignRight;
    return text;
}

double VRLCompteRelevesTable::GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color,
                                           int16_t& style, uint8_t& alignment)
{
    const double value = CPTable::GetCellValue(row, column, kind, color, style, alignment);
    // The colour is set after the base call, so the sign decides over a colour the base may have
    // put there.
    SignColor(value, color);
    return value;
}

Str255& VRLCompteRelevesTable::GetValueKindTitle(int16_t, Str255& title, CPRGBColor&)
{
    mModule.UpdateReleves();
    title = Str255(mCurrentNumber);
    return title;
}

uint8_t VRLCompteRelevesTable::HasValueKindTitle(int16_t, CPRGBColor&)
{
    return ' ';
}

void VRLCompteRelevesTable::BeginCompute()
{
    RefreshDevise();
}

void VRLCompteRelevesTable::RefreshDevise()
{
    // The currency and the need to convert are read once per computation; ComputeCellValue relies
    // on both for its cells.
    mCompteDevise = mAccount.GetDeviseCode();
    mConvert = mModule.ConvertsFrom(mCompteDevise);
}

void VRLCompteRelevesTable::BeginComputeRow(int16_t row)
{
    LoadReleve(row);
}

// The three kinds of a cell hold the same value: computed for the first, kept for the others.
double VRLCompteRelevesTable::ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor&,
                                               int16_t&, uint8_t&)
{
    // Kind 1 has to be asked first for a cell, because the other kinds return the last computed
    // value without looking at row or column.
    if (kind != 1)
        return mLastValue;
    double raw = 0.0;
    switch (column) {
    // The date columns count as 0 here.
    case kRelevesDebut:
    case kRelevesFin:
        break;
    case kRelevesSoldeInitial:
        raw = mCurrentOpening;
        break;
    case kRelevesSoldeFinal:
        raw = mCurrentClosing;
        break;
    case kRelevesDebit:
        raw = mCurrentDebits;
        break;
    case kRelevesCredit:
        raw = mCurrentCredits;
        break;
    case kRelevesTotal:
        // An opening of 1000 and a closing of 850 give -150, which GetCellValue then shows in the
        // expense colour.
        raw = mCurrentClosing - mCurrentOpening;
        break;
    default: {
        VRLReleveSepareItem item;
        // Column 8 asks for separate mode 1, column 9 for mode 2. Without an item the amount stays
        // 0.
        if (mModule.GetSeparateItem(row, int16_t(column - kRelevesTotal), item))
            raw = item.total;
        break;
    }
    }
    mLastValue = mConvert ? mModule.ConvertAmount(mCompteDevise, raw, 0, 0.0) : raw;
    return mLastValue;
}

void* VRLCompteRelevesTable::GetCellDetail(int16_t row, int16_t column, int16_t)
{
    if (column == kRelevesDebut || column == kRelevesFin) {
        Beep();
        return nullptr;
    }
    VRLReleveItem releve;
    mModule.GetReleve(row, releve);
    VRLCompte& compte = *mModule.GetCompte();
    // Columns 5, 6 and 7 pass 0, 1 and 2 to the date filter. A mode column passes 2 like the
    // total, but with the id of its mode instead of 0.
    VRLDetailFilter* filter = nullptr;
    // The opening balance stands before the first day's movements, hence the day before: a first
    // date of 1 March gives the last day of February. The closing balance takes the last date
    // itself.
    if (column == kRelevesDebut + 2)
        filter = new VRLCompteTresorDetailFilter(compte, false, false, 4, 2,
                                                 AddDays(releve.firstDate.Stored(), -1));
    else if (column == kRelevesDebut + 3)
        filter = new VRLCompteTresorDetailFilter(compte, false, false, 4, 2, releve.lastDate.Stored());
    else if (column >= kRelevesDebit && column <= kRelevesTotal)
        filter = new VRLCompteReleveDateDetailFilter(compte, uint8_t(column - kRelevesDebit),
                                                     Str255(releve.number), releve.firstDate.Stored(),
                                                     releve.lastDate.Stored(), 0);
    else
        filter = new VRLCompteReleveDateDetailFilter(
            compte, 2, Str255(releve.number), releve.firstDate.Stored(), releve.lastDate.Stored(),
            mModule.GetSeparateModeId(int16_t(column - kRelevesTotal)));
    // The cast comes before the change to void*, so a receiver must cast back to CPCellViewer* and
    // no other type. The table keeps no pointer to the filter.
    return static_cast<CPCellViewer*>(filter);
}

void VRLCompteRelevesTable::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                            void*)
{
    if (sender == static_cast<CPBroadcaster*>(&mModule) && messageClass == kMsgClassModule &&
        (message == kMsgModuleDevise || message == kMsgModuleChanged))
        TableChanged();
}

VRLCompteRelevesColumns::VRLCompteRelevesColumns(VRLCompteReleves& module, CPTable* table)
    : CPTableHeader(table, false), mModule(module)
{
}

int32_t VRLCompteRelevesColumns::CountItems()
{
    return kRelevesTotal + mModule.GetSeparateModeCount();
}

Str255& VRLCompteRelevesColumns::GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor&)
{
    title.InitEmpty();
    if (line >= kRelevesDebut && line <= kRelevesTotal) {
        // The texts are not numbered like the columns: column 4 takes text 8, and column 5 takes
        // text 5.
        title.InitFromStringTable(kRelevesTextList, kColumnTitles[line - 1]);
        if (line == kRelevesSoldeInitial || line == kRelevesSoldeFinal || line == kRelevesTotal)
            style = kStyleBold;
    } else if (line >= kRelevesModesColumn && line <= CountItems()) {
        mModule.GetSeparateModeName(int16_t(line - kRelevesTotal), title);
    }
    return title;
}

bool VRLCompteRelevesColumns::IsSeparatorLine(int16_t line)
{
    return line == kRelevesSoldeInitial || line == kRelevesDebit || line == kRelevesTotal ||
           (line == kRelevesModesColumn && mModule.GetSeparateModeCount() > 0);
}

VRLCompteRelevesRows::VRLCompteRelevesRows(VRLCompteReleves& module, CPTable* table)
    : CPTableHeader(table, true), mModule(module)
{
}

int32_t VRLCompteRelevesRows::CountItems()
{
    // The list is updated before it is counted, so the number of rows matches the statements that
    // LoadReleve will read.
    mModule.UpdateReleves();
    return mModule.GetReleveCount();
}

Str255& VRLCompteRelevesRows::GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor&)
{
    style = kStyleBold;
    mModule.UpdateReleves();
    title.InitEmpty();
    // Lines start at 1; one outside the list gets an empty title.
    if (line < 1 || line > mModule.GetReleveCount())
        return title;
    VRLReleveItem releve;
    mModule.GetReleve(line, releve);
    title = Str255(releve.number);
    return title;
}
