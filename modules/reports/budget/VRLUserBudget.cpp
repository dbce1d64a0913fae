#include "modules/reports/budget/VRLUserBudget.h"

#include "foundation/CPDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/Str255.h"
#include "model/account/MontantSet.h"
#include "model/group/VRLUserTotaux.h"
#include "modules/reports/VRLBudgetFunctions.h"
#include "modules/reports/budget/VRLBudgetActions.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/budget/VRLUserBudgetTable.h"

namespace {

constexpr int16_t kDefaultMode = 2;

bool IsKnownMode(int16_t mode)
{
    return mode >= 1 && mode <= 6;
}

} // namespace

VRLUserBudget::VRLUserBudget(VRLUserPreferences* groupe, bool main)
    : VRLUserModule(groupe, kBudgetAccountKind, kBudgetModuleId), mMain(main)
{
    groupe->GetBudgetPrefs(mPrefs);
    if (mPrefs.periodStart == 0 || mPrefs.periodEnd == 0) {
        const uint16_t year = uint16_t(GetCurrentYear());
        mPrefs.periodStart = MakeDate(1, 1, year);
        mPrefs.periodEnd = MakeDate(1, 12, year);
    }
    mPeriod.SetStart(mPrefs.periodStart);
    uint16_t month = 0;
    uint16_t year = 0;
    CPMonthPeriod end;
    end.SetStart(mPrefs.periodEnd);
    end.GetStartMonth(month, year);
    mPeriod.SetEndMonth(month, year);
    if (mPeriod.GetMonthCount() < 1)
        mPeriod.SetMonthCount(1);

    mTable = std::make_unique<VRLUserBudgetTable>(*groupe, *this);
    mTopLeft = std::make_unique<VRLUserBudgetTopLeft>(*this, mTable.get());
    mColumns = std::make_unique<VRLUserBudgetColumns>(*this, mTable.get());
    mRows = std::make_unique<VRLUserBudgetRows>(*this, mTable.get());
    mTable->TableChanged();
}

VRLUserBudget::~VRLUserBudget()
{
    if (mMain) {
        mPrefs.periodStart = mPeriod.GetStart();
        mPrefs.periodEnd = mPeriod.GetEnd();
        GetGroupe()->SetBudgetPrefs(mPrefs);
    }
    // The headers tell the table they go: the table must outlive them.
    mRows.reset();
    mColumns.reset();
    mTopLeft.reset();
    mTable.reset();
}

int16_t VRLUserBudget::GetDisplayMode() const
{
    return IsKnownMode(mPrefs.columns) ? mPrefs.columns : kDefaultMode;
}

int16_t VRLUserBudget::LinesOfMode(int16_t mode)
{
    static constexpr int16_t kLines[] = {3, 1, 2, 3, 2, 3};
    return kLines[(IsKnownMode(mode) ? mode : kDefaultMode) - 1];
}

void VRLUserBudget::SetDisplayMode(int16_t mode)
{
    mPrefs.columns = IsKnownMode(mode) ? mode : kDefaultMode;
    Recompute(false);
}

void VRLUserBudget::SetAverageShown(bool shown)
{
    mPrefs.byte8 = shown ? 1 : 0;
    Recompute(true);
}

void VRLUserBudget::SetShownStates(bool prevu, bool engage, bool pointe)
{
    mPrefs.countPrevu = prevu ? 1 : 0;
    mPrefs.countEngage = engage ? 1 : 0;
    mPrefs.countPointe = pointe ? 1 : 0;
    // The base broadcasts ('MODU', 2), on which the table refills.
    VRLUserModule::SetShownStates(prevu, engage, pointe);
}

void VRLUserBudget::SetPeriod(const CPMonthPeriod& period)
{
    mPeriod = period;
    if (mPeriod.GetMonthCount() < 1)
        mPeriod.SetMonthCount(1);
    Recompute(true);
}

void VRLUserBudget::Recompute(bool columnsChanged)
{
    if (columnsChanged)
        mTable->HeaderLinesChanged(mColumns.get());
    mTable->TableChanged();
}

VRLUserPostesSet& VRLUserBudget::GetPostesSet() const
{
    return GetGroupe()->GetPostesSet();
}

void VRLUserBudget::MonthOfColumn(int16_t column, uint16_t& month, uint16_t& year) const
{
    uint16_t startMonth = 0;
    uint16_t startYear = 0;
    mPeriod.GetStartMonth(startMonth, startYear);
    const int32_t index = int32_t(column) + startMonth - 2;
    month = uint16_t(index % 12 + 1);
    year = uint16_t(startYear + index / 12);
}

bool VRLUserBudget::DecodeCell(int16_t row, int16_t column, int16_t yearsBack, int16_t& posteId,
                               uint16_t& month, uint16_t& year) const
{
    const int32_t lines = mRows->CountItems();
    if (row < 1 || row > lines + 1 || column < 1 || column > mPeriod.GetMonthCount())
        return false;
    posteId = row <= lines ? mRows->GetLineId(row) : 0;
    MonthOfColumn(column, month, year);
    year = uint16_t(year - yearsBack);
    return true;
}

double VRLUserBudget::GetRealise(int16_t posteId, uint16_t month, uint16_t year)
{
    if (posteId == 0)
        return 0.0;
    ExtMontantSet sides;
    GetGroupe()->GetTotaux().GetPosteCell(posteId, month, year, sides);
    const MontantSet states = sides.Combined();
    return (IsPointeShown() ? states.pointe : 0.0) +
           ((IsPrevuShown() ? states.prevu : 0.0) + (IsEngageShown() ? states.engage : 0.0));
}

bool VRLUserBudget::ApplyToCell(VRLBudgetAction& action, const Str255& text, int16_t row, int16_t column)
{
    int16_t posteId = 0;
    uint16_t month = 0, year = 0;
    if (!DecodeCell(row, column, 0, posteId, month, year))
        return true;
    VRLUserPreferences& groupe = *GetGroupe();
    BudgetFunctionValues values;
    values.realise = GetRealise(posteId, month, year);
    values.budgete = posteId != 0 ? groupe.GetTotaux().GetBudgetAmount(posteId, month, year) : 0.0;
    VRLBudgetFunctions functions(&groupe, &values);
    double value = 0.0;
    int16_t error = 0;
    int16_t position = 0;
    int16_t length = 0;
    if (!EvaluateFormula(text.GetPtr(), &functions, value, error, position, length)) {
        ShowErrorById(error, kFormulaErrorList, kFormulaErrorIndex);
        return false;
    }
    if (!action.SetCell(posteId, int16_t(month), int16_t(year), value))
        return true;
    if (IsBudgetFormulaText(text)) {
        WriteBudgetCellFormula(groupe, posteId, int16_t(month), int16_t(year), text);
    } else if (ReadBudgetCellFormula(groupe, posteId, int16_t(month), int16_t(year)).hasItem) {
        WriteBudgetCellFormula(groupe, posteId, int16_t(month), int16_t(year), Str255());
    }
    return true;
}
