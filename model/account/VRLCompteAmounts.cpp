// Dates and amounts the account derives from its records: the bank's booking date under a
// payment mode's value-date rule, and the VAT part of an amount.

#include "foundation/DateFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"

namespace {

constexpr uint8_t kRuleDays = 1;
constexpr uint8_t kRuleMonthly = 2;
constexpr uint8_t kSideDebit = 0;
constexpr uint8_t kSideCredit = 1;

} // namespace

int32_t VRLCompte::ApplyValueDateRule(int32_t date, const ModeRule& rule)
{
    if (rule.kind == kRuleDays)
        return int32_t(uint32_t(date) + uint32_t(int64_t(rule.date1) * kSecondsPerDay));
    if (rule.kind != kRuleMonthly)
        return date;

    const int16_t bookingDay = rule.date1;
    const int16_t closingDay = rule.date2;
    int month = GetMonthOfDate(date);
    int year = GetYearOfDate(date);
    if (GetDayOfMonth(date) > closingDay)
        ++month;
    if (closingDay >= bookingDay)
        ++month;
    if (month > 12) {
        month -= 12;
        ++year;
    }
    // A booking day beyond the end of the month falls on its last day, one before its start on
    // its first.
    int day = bookingDay < 1 ? 1 : bookingDay;
    int32_t booked = MakeDate(uint16_t(day), uint16_t(month), uint16_t(year));
    while (day > 1 && GetDayOfMonth(booked) != day) {
        --day;
        booked = MakeDate(uint16_t(day), uint16_t(month), uint16_t(year));
    }
    return booked;
}

bool VRLCompte::ComputeValueDate(int32_t date, int16_t modeId, uint8_t side, int32_t& valueDate)
{
    valueDate = date;
    Mode mode;
    if (modeId == 0 || !GetModesSet().ReadRecordIfExists(modeId, mode))
        return false;
    if (side == kSideDebit && mode.debit.enabled != 0)
        valueDate = ApplyValueDateRule(date, mode.debit);
    else if (side == kSideCredit && mode.credit.enabled != 0)
        valueDate = ApplyValueDateRule(date, mode.credit);
    return true;
}

double VRLCompte::RoundToAmountDecimals(double amount)
{
    return RoundDecimal(amount, CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2);
}

double VRLCompte::ComputeVATAmount(double amount, int16_t tauxTVAId)
{
    TauxTVA taux;
    InitTauxTVA(taux);
    if (tauxTVAId == 0 || !GetTauxTVASet().ReadRecordIfExists(tauxTVAId, taux))
        return 0.0;
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    const double withoutVAT = RoundDecimal(amount * 100.0 / (taux.EffectiveRate() + 100.0), decimals);
    return amount - withoutVAT;
}
