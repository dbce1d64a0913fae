/*
 * Turns the group's totals and its securities set into the cells of the portfolio table. A rebuild
 * starts in BeginCompute, which has LoadLine work out one security's figures at a time and keep
 * them already converted; ComputeCellValue then answers from that cache, and GetCellValue adds the
 * bold style and the colour. Messages from the module and from the group totals lead back to
 * TableChanged. The row header takes its count and titles from the same module settings, so
 * figures and rows are numbered alike, from 1.
 */
#include "modules/treasury/VRLUserTitresTable.h"

#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTitresSet.h"
#include "model/group/VRLUserTotaux.h"
#include "model/totals/TotalsRecords.h"
#include "model/totals/VRLTotaux.h"
#include "modules/treasury/VRLUserTitres.h"
#include "port/sys/Beep.h"

VRLUserTitresTable::VRLUserTitresTable(VRLUserTitres& module) : mModule(module)
{
    VRLUserPreferences& groupe = *module.GetGroupe();
    groupe.AddListener(this);
    mModule.AddListener(this);
    groupe.GetTotaux().AddListener(this);
    SetBuffer(&mBuffer);
}

VRLUserTitresTable::~VRLUserTitresTable() = default;

void VRLUserTitresTable::GetCellNumberFormat(int16_t row, int16_t, int16_t& decimals, bool& groupDigits)
{
    GetTitresFigureFormat(row, decimals, groupDigits);
}

double VRLUserTitresTable::GetCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor& color,
                                        int16_t& style, uint8_t& alignment)
{
    const bool total = column > mModule.GetTitresSet().Count();
    double value = 0.0;
    // The column after the last security is Total: with 3 securities, column 4. A figure without a
    // total does not reach the base class there and stays 0.0.
    if (!total || HasTitresFigureTotal(row))
        value = CPTable::GetCellValue(row, column, kind, color, style, alignment);
    if (IsBoldTitresFigure(row))
        style = kStyleBold;
    // Chosen from the value finally kept, so a suppressed total is coloured as zero.
    GetTitresValueColor(value, color);
    return value;
}

void VRLUserTitresTable::LoadLine(int16_t line, TitresFigureValues& v)
{
    VRLUserTotaux& totaux = mModule.GetGroupe()->GetTotaux();
    const CPPeriod& period = mModule.GetPeriod();
    TitreTotalItem halves{};
    totaux.GetTitreTotals(period, line, halves);
    Titre titre;
    InitTitre(titre);
    mModule.GetTitresSet().ReadRecord(line, titre);
    const bool prevu = mModule.IsPrevuShown(), engage = mModule.IsEngageShown(),
               pointe = mModule.IsPointeShown();
    ComputeTitresFigures(halves, titre.sellPrice, prevu, engage, pointe, v);
    // These three slots are filled on request only; otherwise they keep what ComputeTitresFigures
    // left, and CountItems shows no row for them.
    if (mModule.IsShowPrixMoyen()) {
        double gain = 0.0, startAverage = 0.0, endAverage = 0.0;
        totaux.ComputeTitreFiscData(period, line, gain, startAverage, endAverage, prevu, engage, pointe);
        v[kFigurePampStart - 1] = startAverage;
        v[kFigurePampEnd - 1] = endAverage;
        v[kFigureTaxableGain - 1] = gain;
    }
    // The price is the account's; the totals hold the other amounts in the reference currency.
    const FourCharCode devise = totaux.GetTitreDevise(line);
    // Figures count from 1 and slots from 0, so figure 1 sits in v[0].
    for (int16_t figure = 1; figure <= kTitresFiguresWithPamp; ++figure) {
        double& value = v[size_t(figure - 1)];
        if (IsQuantityFigure(figure))
            continue;
        if (figure == kFigureQuote || figure == kFigureValuation)
            value = mModule.ConvertAmount(devise, value, 0, 0.0);
        else
            value = mModule.ConvertFromReference(value);
    }
}

// Each line's totals are read once per rebuild, not once per cell.
void VRLUserTitresTable::BeginCompute()
{
    const int16_t count = mModule.GetTitresSet().Count();
    // A negative count would turn into a huge size_t, hence the floor at 0; security n is kept at
    // index n - 1.
    mLines.assign(size_t(count > 0 ? count : 0), TitresFigureValues{});
    mComputing = true;
    try {
        for (int16_t line = 1; line <= count; ++line)
            LoadLine(line, mLines[size_t(line - 1)]);
    } catch (...) {
        // Cleared on failure too: left true, it would make ListenToMessage ignore the totals'
        // changes.
        mComputing = false;
        throw;
    }
    mComputing = false;
}

double VRLUserTitresTable::ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor&, int16_t&,
                                            uint8_t&)
{
    // The Total column (4 with 3 cached lines) ends here with 0.0, as does a column added since
    // the last BeginCompute.
    if (kind != 1 || row < 1 || row > kTitresFiguresWithPamp || column < 1 || size_t(column) > mLines.size())
        return 0.0;
    return mLines[size_t(column - 1)][size_t(row - 1)];
}

void* VRLUserTitresTable::GetCellDetail(int16_t row, int16_t column, int16_t)
{
    // The Total column has no security behind it and is left without even a beep.
    if (column < 1 || column > mModule.GetTitresSet().Count())
        return nullptr;
    if (IsEditTitreFigure(row))
        mModule.EditTitre(column, TitreFocusOfFigure(row));
    else
        port::Beep();
    return nullptr;
}

void VRLUserTitresTable::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                         void*)
{
    if (sender == static_cast<CPBroadcaster*>(&mModule) && messageClass == kMsgClassModule &&
        (message == kMsgModuleDevise || message == kMsgModuleChanged)) {
        TableChanged();
        return;
    }
    // Matched by class and not by sender, unlike the module's messages above.
    if (messageClass == kMsgClassTotaux && message == kMsgTotauxTitres && !mComputing)
        TableChanged();
}

VRLUserTitresColumns::VRLUserTitresColumns(VRLUserTitres& module, CPTable* table)
    : CPResourceTableHeader(table, &module.GetTitresSet(), false)
{
}

VRLUserTitresRows::VRLUserTitresRows(VRLUserTitres& module, CPTable* table)
    : CPTableHeader(table, true), mModule(module)
{
}

int32_t VRLUserTitresRows::CountItems()
{
    return mModule.IsShowPrixMoyen() ? kTitresFiguresWithPamp : kTitresFigures;
}

Str255& VRLUserTitresRows::GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor&)
{
    return GetTitresFigureTitle(line, mModule.GetPeriod(), title, style);
}
