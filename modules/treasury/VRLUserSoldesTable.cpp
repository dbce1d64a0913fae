/*
 * Computes and colours the table of group balances and finds the operations behind a cell.
 * BeginComputeRow loads the amounts of one row, live from an open account or as recorded by the
 * group; ComputeCellValue then picks a set by column, converts it and returns the part asked for,
 * so it depends on BeginComputeRow having run for that row. Mode and currency are asked of the
 * module at each use rather than copied here. Messages from the module and the group mark the
 * table as changed, and the header classes at the end supply the titles.
 */
#include "modules/treasury/VRLUserSoldesTable.h"

#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "modules/treasury/VRLUserSoldes.h"
#include "port/sys/Beep.h"

namespace {

constexpr int16_t kTitlesList = 350;
constexpr int16_t kTextMontant = 1;  // 35001
constexpr int16_t kTextPrevu = 22;   // 35022
constexpr int16_t kTextEngage = 25;  // 35025
constexpr int16_t kTextPointe = 28;  // 35028
constexpr int16_t kTextColumns = 40; // 35040 "Report", then every second text

constexpr int16_t kColorNegative = 1;
constexpr int16_t kColorPositive = 2;
constexpr int16_t kColorPrevu = 3;
constexpr int16_t kColorEngage = 4;
constexpr int16_t kColorPointe = 5;

// The register opens on its line of opening balances (1) or plus-values (3).
constexpr int32_t kListReportLine = 1;
constexpr int32_t kListPlusValueLine = 3;

constexpr uint8_t kSignBoth = 2;
constexpr int16_t kStatesAll = 7;

// Value kinds of the detailed display: 1 pointé, 2 engagé, 3 prévu.
double AmountOfKind(const MontantSet& set, int16_t kind)
{
    switch (kind) {
    case 1:
        return set.pointe;
    case 2:
        return set.engage;
    case 3:
        return set.prevu;
    default:
        return 0.0;
    }
}

// The colour of a state's kind, and the balance column that belongs to it.
int16_t KindColor(int16_t kind)
{
    return kind == 1 ? kColorPointe : kind == 2 ? kColorEngage : kColorPrevu;
}

// Whatever is neither the bank nor the real column gives 3, so callers make sure first that the
// column is one of the three balances.
int16_t BalanceColumnKind(int16_t column)
{
    return column == kSoldesBanque ? 1 : column == kSoldesReel ? 2 : 3;
}

// The state bits (1 prévu, 2 engagé, 4 pointé) of a balance column.
int16_t BalanceColumnStates(int16_t column)
{
    // Each balance includes the states of the one before it: 4 for the bank, 4 + 2 = 6 for the
    // real and 4 + 2 + 1 = 7 for the final balance.
    return column == kSoldesBanque ? 4 : column == kSoldesReel ? 6 : 7;
}

MontantSet Cumulated(MontantSet set)
{
    // The order matters: prevu must add an engage that already contains pointe. Amounts of pointe
    // 100, engage 20 and prevu 5 become 100, 120 and 125.
    set.engage += set.pointe;
    set.prevu += set.engage;
    return set;
}

} // namespace

VRLUserSoldesTable::VRLUserSoldesTable(VRLUserPreferences& groupe, VRLUserSoldes& module)
    : mGroupe(groupe), mModule(module)
{
    // ListenToMessage recognises exactly these two senders, so both subscriptions are needed for
    // the table to follow currency and account changes.
    mGroupe.AddListener(this);
    mModule.AddListener(this);
    SetBuffer(&mBuffer);
}

VRLUserSoldesTable::~VRLUserSoldesTable() = default;

void VRLUserSoldesTable::GetNumberFormat(int16_t& decimals, bool& groupDigits)
{
    decimals = mGroupe.GetAmountDecimals();
    groupDigits = mGroupe.GetUseThousandsSeparator();
}

// In the simple display the first four columns are coloured by sign, zero counting as positive; in
// the detailed one by state. A balance column has the colour of its own state, and in the detailed
// display only on the line of that state. In the remaining cases the colour passed in is left as
// it was.
void VRLUserSoldesTable::SetValueColor(int16_t column, int16_t kind, double value, CPRGBColor& color)
{
    const bool detailed = mModule.IsDetailedDisplay();
    if (column >= kSoldesReport && column <= kSoldesTotal) {
        if (!detailed)
            mGroupe.GetColor(value < 0.0 ? kColorNegative : kColorPositive, color);
        else if (kind >= 1 && kind <= 3)
            mGroupe.GetColor(KindColor(kind), color);
        return;
    }
    if (column >= kSoldesBanque && column <= kSoldesFinal && (!detailed || kind == BalanceColumnKind(column)))
        mGroupe.GetColor(KindColor(BalanceColumnKind(column)), color);
}

double VRLUserSoldesTable::GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color,
                                        int16_t& style, uint8_t& alignment)
{
    const double value = CPTable::GetCellValue(row, column, kind, color, style, alignment);
    // The colour comes after the base class call because it depends on the value returned.
    SetValueColor(column, kind, value, color);
    return value;
}

double VRLUserSoldesTable::GetTotalValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                         uint8_t& alignment)
{
    const double value = CPTable::GetTotalValue(column, kind, color, style, alignment);
    // Bold is set after the base class call, so it prevails over any style chosen there.
    style = kStyleBold;
    SetValueColor(column, kind, value, color);
    return value;
}

double VRLUserSoldesTable::GetCumulValue(int16_t column, int16_t kind, CPRGBColor& color, int16_t& style,
                                         uint8_t& alignment)
{
    const double value = CPTable::GetCumulValue(column, kind, color, style, alignment);
    style = kStyleBold;
    SetValueColor(column, kind, value, color);
    return value;
}

Str255& VRLUserSoldesTable::GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color)
{
    // Without the detail a cell has a single amount, so one title in colour 0 serves whatever the
    // kind.
    if (!mModule.IsDetailedDisplay()) {
        title.InitFromStringTable(kTitlesList, kTextMontant);
        mGroupe.GetColor(0, color);
        return title;
    }
    title.InitFromStringTable(kTitlesList, kind == 1 ? kTextPointe : kind == 2 ? kTextEngage : kTextPrevu);
    mGroupe.GetColor(KindColor(kind), color);
    return title;
}

uint8_t VRLUserSoldesTable::HasValueKindTitle(int16_t kind, CPRGBColor& color)
{
    if (!mModule.IsDetailedDisplay() || kind < 1 || kind > 3) {
        mGroupe.GetColor(0, color);
        return 0;
    }
    mGroupe.GetColor(KindColor(kind), color);
    // The result is both a flag and a letter: 0 means no title, while kinds 1, 2 and 3 give T, E
    // and P.
    return uint8_t(kind == 1 ? 'T' : kind == 2 ? 'E' : 'P');
}

VRLCompte* VRLUserSoldesTable::FindOpenCompte(int16_t row)
{
    VRLCompte* document = nullptr;
    // A null result covers an account that is not found, closed or leaving. BeginComputeRow then
    // falls back on the recorded balances, and GetCellDetail has nothing to open.
    if (!mGroupe.FindOpenCompteDocument(row, document, false) || document == nullptr ||
        document->IsClosed() || document == mLeaving)
        return nullptr;
    return document;
}

void VRLUserSoldesTable::BeginComputeRow(int16_t row)
{
    // Everything is cleared before the first early return, so a skipped row shows zeros and not
    // the figures of the row computed before it.
    mReport.Clear();
    mSomme.Clear();
    mPlusValue.Clear();
    mTotal.Clear();
    mCumul.Clear();
    mDevise = 0;
    UserCompte record;
    InitUserCompte(record);
    // A row without a readable reference, or an account left out of the balances, stops here with
    // its sets empty, even if its document is open.
    if (!mGroupe.ReadCompteRefAt(row, record) || record.soldes == 0)
        return;
    // An open account supplies its own total and cumulated balance; nothing is added up here.
    if (VRLCompte* document = FindOpenCompte(row)) {
        document->GetReport(mReport);
        document->GetSommes(mSomme);
        document->GetPlusValues(mPlusValue);
        document->GetBalance(mTotal);
        document->GetCumulativeBalance(mCumul);
        mDevise = document->GetDeviseCode();
        return;
    }
    // The stored balances of a protected account are shown only while it is open.
    if (record.byte88 != 0)
        return;
    // Packed fields: copied out.
    const MontantSet report = record.amounts14, somme = record.amounts38, plusValue = record.amounts62;
    mReport = report;
    mSomme = somme;
    mPlusValue = plusValue;
    // The record supplies three sets, so the total and the cumulated balances are rebuilt from
    // them. Cumulated must receive the finished total, otherwise the bank, real and final columns
    // would miss one of the parts.
    mTotal = MontantSet::Sum(MontantSet::Sum(mReport, mSomme), mPlusValue);
    mCumul = Cumulated(mTotal);
    // With no document to ask, the currency comes from the group's reference for the same row.
    mDevise = FourCharCode(mGroupe.GetCompteDeviseCode(row));
}

double VRLUserSoldesTable::ComputeCellValue(int16_t, int16_t column, int16_t kind, CPRGBColor&, int16_t&,
                                            uint8_t&)
{
    const MontantSet* source = nullptr;
    switch (column) {
    case kSoldesReport:
        source = &mReport;
        break;
    case kSoldesSomme:
        source = &mSomme;
        break;
    case kSoldesPlusValue:
        source = &mPlusValue;
        break;
    case kSoldesTotal:
        source = &mTotal;
        break;
    case kSoldesBanque:
    case kSoldesReel:
    case kSoldesFinal:
        source = &mCumul;
        break;
    default:
        return 0.0;
    }
    MontantSet set;
    // Each state is converted from the row's own currency before any adding up. The arguments run
    // from prevu to pointe, the reverse of the value kinds 1 to 3.
    set.Set(mModule.ConvertAmount(mDevise, source->prevu, 0, 0.0),
            mModule.ConvertAmount(mDevise, source->engage, 0, 0.0),
            mModule.ConvertAmount(mDevise, source->pointe, 0, 0.0));
    const bool detailed = mModule.IsDetailedDisplay();
    if (column <= kSoldesTotal)
        return detailed ? AmountOfKind(set, kind) : set.Total();
    // A balance column takes one member and never the sum, because the cumulated members overlap.
    // With 100, 120 and 125 the final column returns 125, where adding them would give 345.
    const int16_t own = BalanceColumnKind(column);
    // In the detailed display a balance stands on one line of the three: the bank on kind 1, the
    // real on kind 2, the final on kind 3. The other two give zero.
    if (detailed && kind != own)
        return 0.0;
    return AmountOfKind(set, own);
}

void* VRLUserSoldesTable::GetCellDetail(int16_t row, int16_t column, int16_t kind)
{
    const bool detailed = mModule.IsDetailedDisplay();
    int16_t states = kStatesAll;
    // Kinds and state bits run in opposite directions: kind 1 is bit 4, kind 2 is bit 2 and kind 3
    // is bit 1. The balance columns ignore this value and use the states of their own column.
    if (detailed && kind >= 1 && kind <= 3)
        states = kind == 1 ? 4 : kind == 2 ? 2 : 1;
    const int16_t accounts = mGroupe.GetCompteCount();
    if (row >= 1 && row <= accounts) {
        VRLCompte* document = FindOpenCompte(row);
        if (document == nullptr) {
            // The recorded balances of an account that is not open have no operations to list,
            // hence the beep.
            port::Beep();
            return nullptr;
        }
        VRLDetailFilter* filter = nullptr;
        switch (column) {
        case kSoldesReport:
            document->OpenListModule(kListReportLine);
            return nullptr;
        case kSoldesPlusValue:
            document->OpenListModule(kListPlusValueLine);
            return nullptr;
        case kSoldesSomme:
            filter = new VRLDizoroDumDetailFilter(*document, true, false, states, kSignBoth);
            break;
        case kSoldesTotal:
            filter = new VRLCompteTotalDetailFilter(*document, true, false, states, kSignBoth);
            break;
        case kSoldesBanque:
        case kSoldesReel:
        case kSoldesFinal:
            filter = new VRLDizoroDoldeDetailFilter(*document, true, false, BalanceColumnStates(column),
                                                    kSignBoth);
            break;
        default:
            return nullptr;
        }
        // The cast to CPCellViewer has to come before the conversion to void*: a base class part
        // can lie at another address than the object, so the caller must cast back to exactly that
        // type. Nothing here keeps the new filter, so it passes to the caller.
        return static_cast<CPCellViewer*>(filter);
    }
    // The line just after the last account is the total; anything beyond it has no detail.
    if (row != accounts + 1)
        return nullptr;
    VRLDetailFilter* filter = nullptr;
    switch (column) {
    case kSoldesSomme:
        filter = new VRLUserSumDetailFilter(mGroupe, true, states, kSignBoth);
        break;
    case kSoldesTotal:
        filter = new VRLUserTotalDetailFilter(mGroupe, true, states, kSignBoth);
        break;
    case kSoldesBanque:
    case kSoldesReel:
    case kSoldesFinal:
        filter = new VRLUserSoldeDetailFilter(mGroupe, true, BalanceColumnStates(column), kSignBoth);
        break;
    default:
        // On the total line the opening balances and plus-values end here, since there is no
        // single account whose register could be opened.
        return nullptr;
    }
    return static_cast<CPCellViewer*>(filter);
}

void VRLUserSoldesTable::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                         void*)
{
    // The sender is compared as a CPBroadcaster pointer, and both class and number must match, so
    // an equal number from another sender or class is ignored.
    if (sender == static_cast<CPBroadcaster*>(&mModule) && messageClass == kMsgClassModule &&
        message == kMsgModuleDevise) {
        TableChanged();
        return;
    }
    if (sender == static_cast<CPBroadcaster*>(&mGroupe) && messageClass == kMsgClassGroupe &&
        (message == kMsgGroupeCompteAttached || message == kMsgGroupeCompteDetached ||
         message == kMsgGroupeCompteFiguresRead))
        TableChanged();
}

Str255& VRLUserSoldesColumns::GetLineTitle(int16_t line, Str255& title, int16_t&, CPRGBColor& color)
{
    title.InitEmpty();
    if (line < 1 || line > kSoldesColumns)
        return title;
    // The titles are two texts apart: column 1 takes text 40, column 2 text 42 and column 7 text
    // 52.
    title.InitFromStringTable(kTitlesList, int16_t(kTextColumns + 2 * (line - 1)));
    // The header holds no group of its own and uses CurrentGroupe; while that is null the title
    // keeps the colour it was given.
    if (line >= kSoldesBanque && CurrentGroupe != nullptr)
        CurrentGroupe->GetColor(KindColor(BalanceColumnKind(line)), color);
    return title;
}

VRLUserSoldesRows::VRLUserSoldesRows(VRLUserPreferences& groupe, CPTable* table)
    : CPResourceTableHeader(table, &groupe.GetDizorodSet(), true), mGroupe(groupe)
{
}

Str255& VRLUserSoldesRows::GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color)
{
    CPResourceTableHeader::GetLineTitle(line, title, style, color);
    VRLCompte* document = nullptr;
    // The Total line lies beyond the account count, so it keeps the style given by the base class.
    if (line >= 1 && line <= mGroupe.GetCompteCount() &&
        mGroupe.FindOpenCompteDocument(line, document, false))
        style = kStyleBold;
    return title;
}
