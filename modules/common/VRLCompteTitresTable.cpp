/*
 * Works out the figures of the securities report and hands them to the table cells. BeginCompute
 * goes through the securities once, and LoadTitre fills one entry of mFigures for each, already
 * converted to the display currency. ComputeCellValue then only looks up that store, and
 * GetCellValue adds the style and colour on top. Rows are figure numbers and columns are positions
 * in the securities set, both counted from 1, while the arrays count from 0. A change of the
 * module or of the securities' totals ends in TableChanged, except while the figures are being
 * computed.
 */
#include "modules/common/VRLCompteTitresTable.h"

#include "modules/reports/VRLCompteDetailFilter.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/TitreHolding.h"
#include "model/totals/TotalsRecords.h"
#include "model/totals/VRLTotaux.h"
#include "modules/common/VRLCompteTitres.h"

namespace {

// Used while no group is open to give its own setting.
constexpr int16_t kDefaultDecimals = 2;
constexpr int16_t kNegativeColor = 1;
constexpr int16_t kPositiveColor = 2;

} // namespace

bool IsBoldTitresFigure(int16_t figure)
{
    return figure == kFigureGain || figure == kFigureTaxableGain;
}

// The totals come in pairs of quantity and amount: a[0] and a[1] at the start, a[2] and a[3]
// bought, a[4] and a[5] sold, a[6] and a[7] at the end, then a[8] for the gain. Figures 12 to 14
// are not written, so the caller must pass an array that already holds what they should show.
void ComputeTitresFigures(const TitreTotalItem& halves, double quote, bool prevu, bool engage, bool pointe,
                          TitresFigureValues& v)
{
    // Takes its set by value: KeepStates cuts down a copy, and the totals passed in stay whole for
    // the next figure.
    auto shown = [&](MontantSet set) {
        set.KeepStates(prevu, engage, pointe);
        return set.Total();
    };
    // A line the shown states hold nothing of shows no balance and no gain, whatever the states
    // of its purchases and sales.
    const MontantSet& sold = halves.b[4];
    const TitreHolding start = HoldingOver(halves.a[0], halves.a[1], sold, prevu, engage, pointe);
    const TitreHolding end = HoldingOver(halves.a[6], halves.a[7], sold, prevu, engage, pointe);
    v[kFigureQuantityStart - 1] = start.quantity;
    v[kFigureBalanceStart - 1] = start.balance;
    v[kFigureQuantityBought - 1] = shown(halves.a[2]);
    v[kFigurePurchases - 1] = shown(halves.a[3]);
    v[kFigureQuantitySold - 1] = shown(halves.a[4]);
    v[kFigureSales - 1] = shown(halves.a[5]);
    v[kFigureQuantityEnd - 1] = end.quantity;
    v[kFigureQuote - 1] = quote;
    // The quantity is multiplied by the price state by state, and only then cut down to the shown
    // states: 10 held in a shown state at 12.5 give 125. A sold-out line is forced to 0 here and
    // for the gain.
    v[kFigureValuation - 1] = end.soldOut ? 0.0 : shown(MontantSet::Multiply(halves.a[6], quote));
    v[kFigureBalanceEnd - 1] = end.balance;
    v[kFigureGain - 1] = end.soldOut ? 0.0 : shown(halves.a[8]);
}

// The style is written only for bold lines, so the caller must give it a starting value. A line
// outside 1 to 14 gives an empty title and leaves the style alone.
Str255& GetTitresFigureTitle(int16_t line, const CPPeriod& period, Str255& title, int16_t& style)
{
    title.InitEmpty();
    if (line < 1 || line > kTitresFiguresWithPamp)
        return title;
    title.InitFromStringTable(kTitresTextList, line);
    int32_t date = 0;
    if (line == kFigureQuantityStart || line == kFigurePampStart)
        date = period.GetStart();
    else if (line == kFigureQuantityEnd || line == kFigurePampEnd)
        date = period.GetEnd();
    // Only the two quantity lines and the two average-price lines at the ends of the period have a
    // date; for the others it stays 0 and the title is used as read.
    if (date != 0) {
        Str255 text;
        DateToShortText(date, text.GetPtr());
        ReplacePlaceholder(title.GetPtr(), 1, text.GetPtr());
    }
    if (line == kFigureQuantityStart || line == kFigureQuantityEnd || IsBoldTitresFigure(line))
        style = kStyleBold;
    return title;
}

bool IsTitresFigureMarked(int16_t line)
{
    return line == kFigureQuantityBought || line == kFigureQuantitySold || line == kFigureQuantityEnd ||
           line == kFigureValuation || line == kFigurePampStart;
}

bool IsQuantityFigure(int16_t figure)
{
    return figure == kFigureQuantityStart || figure == kFigureQuantityBought ||
           figure == kFigureQuantitySold || figure == kFigureQuantityEnd;
}

bool IsEditTitreFigure(int16_t figure)
{
    return figure == kFigureQuantityStart || figure == kFigureBalanceStart || figure == kFigureQuote;
}

// GetCellDetail asks only for the three figures IsEditTitreFigure accepts, so this function and
// that one have to change together; the name field is the answer for the rest.
int16_t TitreFocusOfFigure(int16_t figure)
{
    switch (figure) {
    case kFigureQuote:
        return kTitreFocusSellPrice;
    case kFigureQuantityStart:
        return kTitreFocusInitialQuantity;
    case kFigureBalanceStart:
        return kTitreFocusInitialBalance;
    default:
        return kTitreFocusName;
    }
}

// Listens to the module for currency and setting changes and to the account's totals for new
// amounts. The module declares its securities set before this table, so the reference taken here
// is already bound when the table is built as its member.
VRLCompteTitresTable::VRLCompteTitresTable(VRLCompteTitres& module)
    : mModule(module), mAccount(*module.GetCompte()), mTitres(module.GetTitresSet())
{
    mModule.AddListener(this);
    if (VRLCompteTotaux* totaux = mAccount.GetTotaux())
        totaux->AddListener(this);
    SetBuffer(&mBuffer);
}

VRLCompteTitresTable::~VRLCompteTitresTable() = default;

void GetTitresFigureFormat(int16_t figure, int16_t& decimals, bool& groupDigits)
{
    decimals = kDefaultDecimals;
    groupDigits = false;
    // Without an open group the two defaults above stand: two decimals, digits not grouped.
    if (CurrentGroupe == nullptr)
        return;
    decimals =
        IsQuantityFigure(figure) ? CurrentGroupe->GetQuantityDecimals() : CurrentGroupe->GetAmountDecimals();
    groupDigits = CurrentGroupe->GetUseThousandsSeparator();
}

bool HasTitresFigureTotal(int16_t figure)
{
    return figure != kFigureQuote && figure != kFigurePampStart && figure != kFigurePampEnd;
}

void GetTitresValueColor(double value, CPRGBColor& color)
{
    // Zero takes the negative colour. With no group open the colour keeps what the caller passed.
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetColor(value <= 0.0 ? kNegativeColor : kPositiveColor, color);
}

void VRLCompteTitresTable::GetCellNumberFormat(int16_t row, int16_t, int16_t& decimals, bool& groupDigits)
{
    GetTitresFigureFormat(row, decimals, groupDigits);
}

bool VRLCompteTitresTable::IsQuoteOfToday(int16_t column)
{
    // The Total column lies past the last security and has no record to read, so it is turned away
    // here.
    if (column < 1 || column > mTitres.Count())
        return false;
    Titre titre;
    InitTitre(titre);
    mTitres.ReadRecord(mTitres.IdAt(column, true), &titre, sizeof(titre));
    // A stamp of 0 is no date and is ruled out before the days are compared.
    return titre.updated != 0 && SameDay(titre.updated.Stored(), GetCurrentDateTime());
}

double VRLCompteTitresTable::GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color,
                                          int16_t& style, uint8_t& alignment)
{
    // The column after the last security is the total. With 5 securities, column 6 is the first
    // one for which this is true.
    const bool total = column > mTitres.Count();
    double value = 0.0;
    // Adding up prices or averages of different securities would mean nothing, so those cells of
    // the Total column keep 0 and the base class is not asked.
    if (!total || HasTitresFigureTotal(row))
        value = CPTable::GetCellValue(row, column, kind, color, style, alignment);
    // Set after the base call so that it overrides the style chosen there. A price updated today
    // stands out in bold.
    if (IsBoldTitresFigure(row) || (row == kFigureQuote && !total && IsQuoteOfToday(column)))
        style = kStyleBold;
    // Also comes last, because the colour depends on the final value.
    GetTitresValueColor(value, color);
    return value;
}

// Fills the figures of the security at a position counted from 1. If the account has no totals,
// the zeroed halves go through the same computation, and only the price comes from the record.
void VRLCompteTitresTable::LoadTitre(int16_t position, Figures& figures)
{
    const int16_t id = mTitres.IdAt(position, true);
    Titre titre;
    InitTitre(titre);
    mTitres.ReadRecord(id, &titre, sizeof(titre));
    TitreTotalItem halves{};
    VRLCompteTotaux* totaux = mAccount.GetTotaux();
    if (totaux != nullptr)
        totaux->GetTitreTotals(mModule.GetPeriod(), id, halves);
    const bool prevu = mModule.IsPrevuShown(), engage = mModule.IsEngageShown(),
               pointe = mModule.IsPointeShown();
    auto& v = figures.values;
    ComputeTitresFigures(halves, titre.sellPrice, prevu, engage, pointe, v);
    // While the average prices are hidden this call is skipped, and figures 12 to 14 keep the
    // zeros BeginCompute gave them.
    if (mModule.GetShowPamp() && totaux != nullptr) {
        double gain = 0.0, startAverage = 0.0, endAverage = 0.0;
        totaux->ComputeTitreFiscData(mModule.GetPeriod(), id, gain, startAverage, endAverage, prevu, engage,
                                     pointe);
        v[kFigurePampStart - 1] = startAverage;
        v[kFigurePampEnd - 1] = endAverage;
        v[kFigureTaxableGain - 1] = gain;
    }
    const FourCharCode devise = mAccount.GetDeviseCode();
    if (!mModule.ConvertsFrom(devise))
        return;
    // Converts amounts and prices but skips quantities: 10 shares remain 10 in any currency. It
    // runs after all figures are filled, so the averages and the taxable gain are converted too.
    for (int16_t figure = 1; figure <= kTitresFiguresWithPamp; ++figure)
        if (!IsQuantityFigure(figure))
            v[figure - 1] = mModule.ConvertAmount(devise, v[figure - 1], 0, 0.0);
}

// Each security's totals are read once per rebuild, not once per cell.
void VRLCompteTitresTable::BeginCompute()
{
    const int16_t count = mTitres.Count();
    // Replaces the whole store with zeroed entries, so nothing is left from a security that has
    // since been removed or moved.
    mFigures.assign(size_t(count > 0 ? count : 0), Figures{});
    // Reading the totals may make them announce a change. While this is set, ListenToMessage
    // ignores that message, which would otherwise mark the table changed in the middle of its own
    // computation.
    mBusy = true;
    try {
        for (int16_t position = 1; position <= count; ++position)
            LoadTitre(position, mFigures[size_t(position - 1)]);
    } catch (...) {
        // Cleared on failure as well; if it stayed set, later messages from the totals would be
        // ignored.
        mBusy = false;
        throw;
    }
    mBusy = false;
}

double VRLCompteTitresTable::ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor&,
                                              int16_t&, uint8_t&)
{
    // Only values of kind 1 exist here. The column is checked against the stored figures rather
    // than the set, so a security added since the last BeginCompute reads as 0 and not past the
    // end. Row 8 of column 3 is mFigures[2].values[7].
    if (kind != 1 || row < 1 || row > kTitresFiguresWithPamp || column < 1 ||
        size_t(column) > mFigures.size())
        return 0.0;
    return mFigures[size_t(column - 1)].values[size_t(row - 1)];
}

// A click has three outcomes: the edit dialog opens on the matching field, a beep sounds for the
// averages and the taxable gain, or a list of operations is returned. A null result means there is
// no list to show.
void* VRLCompteTitresTable::GetCellDetail(int16_t row, int16_t column, int16_t)
{
    if (column < 1 || column > mTitres.Count())
        return nullptr;
    const int16_t titre = mTitres.IdAt(column, true);
    if (IsEditTitreFigure(row)) {
        mModule.EditTitre(titre, TitreFocusOfFigure(row));
        return nullptr;
    }
    // Purchases, sales, or every operation of the security.
    uint8_t sign = 2;
    switch (row) {
    case kFigureQuantityBought:
    case kFigurePurchases:
        sign = 1;
        break;
    case kFigureQuantitySold:
    case kFigureSales:
        sign = 0;
        break;
    case kFigureQuantityEnd:
    case kFigureValuation:
    case kFigureBalanceEnd:
    case kFigureGain:
        break;
    case kFigurePampStart:
    case kFigurePampEnd:
    case kFigureTaxableGain:
        Beep();
        return nullptr;
    default:
        return nullptr;
    }
    // The result travels as an untyped pointer, so it is first converted to CPCellViewer, the type
    // the receiver has to cast it back to; without this step the address could be wrong for that
    // base. No pointer to the new object is kept here.
    return static_cast<CPCellViewer*>(new VRLCompteTitresDetailFilter(mAccount, false, false, 7, sign, titre));
}

void VRLCompteTitresTable::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                           void*)
{
    if (sender == static_cast<CPBroadcaster*>(&mModule) && messageClass == kMsgClassModule &&
        (message == kMsgModuleDevise || message == kMsgModuleChanged)) {
        TableChanged();
        return;
    }
    // The totals' message counts only outside BeginCompute, whereas the module's messages above
    // are acted on at any time.
    if (messageClass == kMsgClassTotaux && message == kMsgTotauxTitres && !mBusy)
        TableChanged();
}

VRLCompteTitresColumns::VRLCompteTitresColumns(VRLCompteTitres& module, CPTable* table)
    : CPResourceTableHeader(table, &module.GetTitresSet(), false)
{
}

VRLCompteTitresRows::VRLCompteTitresRows(VRLCompteTitres& module, CPTable* table)
    : CPTableHeader(table, true), mModule(module)
{
}

int32_t VRLCompteTitresRows::CountItems()
{
    // Only the number of rows changes with the setting; each stored entry has room for all 14
    // figures.
    return mModule.GetShowPamp() ? kTitresFiguresWithPamp : kTitresFigures;
}

Str255& VRLCompteTitresRows::GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor&)
{
    return GetTitresFigureTitle(line, mModule.GetPeriod(), title, style);
}

bool VRLCompteTitresRows::IsSeparatorLine(int16_t line)
{
    return IsTitresFigureMarked(line);
}
