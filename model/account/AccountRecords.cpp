/*
 * Gives account, group and user records their starting values and does the date arithmetic of
 * recurring operations. Each initialiser changes the caller's record in place and returns it, so
 * calls can be nested; where a field needs more than its default, it is set after the general
 * reset, which would otherwise erase it. The two schedule records share templates for their limits
 * and their next date, so both behave alike. Month steps take a fast path through day numbers and
 * fall back on the general period step for other units and outlying years.
 */
#include "model/account/AccountRecords.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "model/account/PeriodArithmetic.h"

#include <algorithm>
#include <cstring>

namespace {

// A record's initial value is its default value; the initialisers taking no argument are this.
template <typename X> X& Reset(X& record)
{
    record = X{};
    return record;
}

// January to December of `year` for the report settings. The record is packed: its fields are
// assigned, never bound to references.
void SetCalendarYear(VRLModulePeriodPrefs& record, int year)
{
    record.periodStart = StoredDate(MakeDate(1, 1, static_cast<uint16_t>(year)));
    // MakeDate takes day, month, year, so the end is 1 December, the first day of the last month,
    // whereas InitPreviousYearPeriod ends on the 31st.
    record.periodEnd = StoredDate(MakeDate(1, 12, static_cast<uint16_t>(year)));
}

// Writes a length byte followed by the text, so the field needs maximum + 1 bytes. Longer text is
// cut: 20 characters with a maximum of 15 store length 15 and the first 15. Bytes behind the text
// keep their old content.
void SetPStringField(uint8_t* field, int maximum, const Str255& text)
{
    const uint8_t length = std::min<uint8_t>(text.GetLength(), static_cast<uint8_t>(maximum));
    field[0] = length;
    std::memcpy(field + 1, text.GetPtr() + 1, length);
}

struct DefaultColor {
    uint32_t red;
    uint32_t green;
    uint32_t blue;
};

// Entries 0 to 10, named by texts 37601 to 37611.
constexpr DefaultColor kNamedColors[] = {
    {0, 0, 0},      {0x9999, 0, 0}, {0, 0, 0x7777},      {0x9999, 0, 0x9999}, {0, 0x5555, 0}, {0, 0, 0x7777},
    {0, 0, 0x7777}, {0x9999, 0, 0}, {0x9999, 0, 0x9999}, {0, 0x5555, 0},      {0, 0, 0x7777},
};

// Month sets and limits of the two schedule records, which share their field names.
uint32_t MonthBit(int month)
{
    // January is bit 0 and December bit 11. The mask keeps the shift within 0 to 31, so a month
    // outside 1 to 12 picks another bit instead of an undefined shift.
    return uint32_t(1) << ((month - 1) & 31);
}

template <typename S> bool ScheduleWithinLimits(const S& record)
{
    // The limit date itself still counts. The count limit is strict: with limitCount 12, a
    // doneCount of 11 passes and 12 does not. A limit whose flag is 0 is ignored, and both must
    // hold.
    const bool dateOk =
        record.hasDateLimit == 0 || CompareDateTimes(record.limitDate.Stored(), record.next.Stored()) >= 0;
    const bool countOk = record.hasCountLimit == 0 || record.doneCount < record.limitCount;
    return dateOk && countOk;
}

// Days from 1 January 1970 to a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t year, int month, int day)
{
    // The year is taken to begin in March, which puts the leap day at its end. January and
    // February thus belong to the year before: 1 January 1970 is day 306 of year 1969.
    year -= month <= 2 ? 1 : 0;
    // An era is 400 years, or 146097 days. The adjustment rounds down for negative years, so that
    // yoe stays within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before a month: 0 for March, 31 for
    // April, 61 for May.
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Shifts the count so that 1 January 1970 is 0: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int64_t& year, int& month, int& day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: for 146096 the sum is 145999, which gives year 399; without it the result would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the following civil year, undoing the shift made in
    // DaysFromCivil.
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

int DaysInCivilMonth(int64_t year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1 to 12, as it indexes the table. 1900 is not a leap year, 2000 is.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Months, quarters and years stepped with one calendar conversion each way: the month that many
// months on, the kept day or that month's last day, the same time of day. Away from the date
// window's first and last years only, where the plain step is the reference; else -1.
int64_t MonthStepSeconds(int32_t date, int16_t count, uint8_t unit, int day)
{
    // A unit other than months, quarters and years gives 0, and with it the answer -1 that sends
    // the caller to the plain step.
    const int monthsPerUnit = unit == kUnitMonths ? 1 : unit == kUnitQuarters ? 3 : unit == kUnitYears ? 12 : 0;
    if (monthsPerUnit == 0 || day <= 0)
        return -1;
    const int64_t seconds = DateToSeconds(date);
    // Rounds down before 1970 too, so the time of day never becomes negative: one second before
    // 1970 is day -1 with the last second of the day left over.
    const int64_t days = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    const int64_t timeOfDay = seconds - days * kSecondsPerDay;
    int64_t year = 0;
    int month = 0, dayOfMonth = 0;
    CivilFromDays(days, year, month, dayOfMonth);
    // Counts months from year 0, so a step across a year end needs no special case. From 31
    // January 2023, one month on is 24277, which is year 2023 and month 2; the clamp below then
    // turns day 31 into 28.
    const int64_t months = year * 12 + (month - 1) + int64_t(count) * monthsPerUnit;
    // Rounds down, so that newMonth stays within 1 to 12 for a negative month count as well.
    const int64_t newYear = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int newMonth = int(months - newYear * 12) + 1;
    constexpr int64_t kSafeFirst = 1951, kSafeLast = 2084;
    if (year < kSafeFirst || year > kSafeLast || newYear < kSafeFirst || newYear > kSafeLast)
        return -1;
    const int newDay = std::clamp(day, 1, DaysInCivilMonth(newYear, newMonth));
    return DaysFromCivil(newYear, newMonth, newDay) * kSecondsPerDay + timeOfDay;
}

// Moves the record's next date one step on and returns it. Months, limits and the done count are
// not consulted, so the caller checks them itself.
template <typename S> int32_t ScheduleNextDate(S& record)
{
    // Day 0 means not fixed yet. The day is stored before the first step, because a schedule
    // starting on 31 January would otherwise pass through 28 February and stay on the 28th; with
    // 31 kept, March returns to the 31st.
    if (record.day == 0) {
        record.day = GetDayOfMonth(record.next.Stored());
    }
    // Monthly schedules step often (a projection walks years of them): one calendar conversion.
    const int64_t stepped =
        MonthStepSeconds(record.next.Stored(), record.periodCount, record.periodUnit, record.day);
    // -1 is also the value of the last second before 1970. Such a date simply takes the plain step
    // as well.
    const int32_t next = stepped != -1 ? SecondsToDate(stepped)
                                       : AddSchedulePeriods(record.next.Stored(), record.periodCount,
                                                            record.periodUnit, record.day);
    record.next = StoredDate(next);
    return next;
}

} // namespace

bool OperationAuto::IsMonthEnabled(int month) const
{
    return (months & MonthBit(month)) != 0;
}

void OperationAuto::SetMonthEnabled(int month, bool on)
{
    months = on ? (months | MonthBit(month)) : (months & ~MonthBit(month));
}

bool OperationAuto::IsWithinLimits() const
{
    return ScheduleWithinLimits(*this);
}

int32_t OperationAuto::NextDate()
{
    return ScheduleNextDate(*this);
}

bool Simulation::IsMonthEnabled(int month) const
{
    return (months & MonthBit(month)) != 0;
}

void Simulation::SetMonthEnabled(int month, bool on)
{
    months = on ? (months | MonthBit(month)) : (months & ~MonthBit(month));
}

bool Simulation::IsWithinLimits() const
{
    return ScheduleWithinLimits(*this);
}

int32_t Simulation::NextDate()
{
    return ScheduleNextDate(*this);
}

Categorie& InitCategorie(Categorie& record)
{
    return Reset(record);
}

Affectation& InitAffectation(Affectation& record)
{
    return Reset(record);
}

Chequier& InitChequier(Chequier& record)
{
    return Reset(record);
}

CompteTarget& InitCompteTarget(CompteTarget& record)
{
    return Reset(record);
}

Mode& InitMode(Mode& record)
{
    return Reset(record);
}

OperationAuto& InitOperationAuto(OperationAuto& record, int16_t splitListId)
{
    Reset(record);
    // Set after the reset, which would put the default id back.
    record.splitListId = splitListId;
    return record;
}

Simulation& InitSimulation(Simulation& record)
{
    return Reset(record);
}

OpPredefinie& InitOpPredefinie(OpPredefinie& record, int16_t splitListId)
{
    Reset(record);
    record.splitListId = splitListId;
    return record;
}

SousOpPredefinie& InitSousOpPredefinie(SousOpPredefinie& record)
{
    return Reset(record);
}

Titre& InitTitre(Titre& record)
{
    return Reset(record);
}

LibelleTelematique& InitLibelleTelematique(LibelleTelematique& record)
{
    return Reset(record);
}

TauxTVA& InitTauxTVA(TauxTVA& record)
{
    return Reset(record);
}

// Kinds 2, 3, 5, 6 and 7 have no applicable rate. A kind not listed, including an unknown one,
// counts as applicable.
bool TauxTVA::IsApplicable() const
{
    switch (kind) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
        return false;
    default:
        return true;
    }
}

double TauxTVA::EffectiveRate() const
{
    // The stored rate is left alone, so it takes effect again if the kind changes back to an
    // applicable one.
    return IsApplicable() ? rate : 0.0;
}

PlacementEmprunt& InitPlacementEmprunt(PlacementEmprunt& record)
{
    return Reset(record);
}

GenerateAuto& InitGenerateEntry(GenerateAuto& record)
{
    return Reset(record);
}

VRLSmallNoteInfos& InitSmallNoteInfos(VRLSmallNoteInfos& record)
{
    return Reset(record);
}

CompteFileHeader& InitCompteHeader(CompteFileHeader& record)
{
    Reset(record);
    // The block kind must follow the reset, since the header is part of the record being reset.
    InitRecordHeaderOfKind(record.header, kBlockKindCompteHeader);
    return record;
}

BankInfo& InitBankInfo(BankInfo& record)
{
    // Empties the texts by their length bytes only; the characters behind them and fields not
    // named here keep their values. A text field added to the record has to be added to this list
    // too.
    for (uint8_t* text : {record.bankName, record.bankCode, record.branchCode, record.accountNumber,
                          record.key, record.branchAddress, record.postcode, record.town, record.openingHours,
                          record.reserved296, record.reserved316, record.bic, record.ibanPrefix}) {
        text[0] = 0;
    }
    for (BankContact& contact : record.contacts) {
        contact.function[0] = 0;
        contact.name[0] = 0;
        contact.telephone[0] = 0;
    }
    return record;
}

VRLOwnerAddress& ClearAddressLines(VRLOwnerAddress& record)
{
    for (auto& line : record.lines) {
        line[0] = 0;
    }
    record.email[0] = 0;
    return record;
}

// Looks at length bytes alone, so it holds right after ClearAddressLines even though old
// characters remain behind them.
bool IsOwnerAddressEmpty(const VRLOwnerAddress& record)
{
    return record.email[0] == 0 && std::all_of(std::begin(record.lines), std::end(record.lines),
                                               [](const auto& line) { return line[0] == 0; });
}

RemiseSettings& InitRemiseSettings(RemiseSettings& record)
{
    return Reset(record);
}

VRLCompteListPrefs& InitCompteParams(VRLCompteListPrefs& record)
{
    return Reset(record);
}

EcheancierAlerts& InitEcheancierAlerts(EcheancierAlerts& record)
{
    return Reset(record);
}

VRLTelPrefs& InitTelLine(VRLTelPrefs& record)
{
    return Reset(record);
}

ApplyOptions& InitApplyOptions(ApplyOptions& record)
{
    return Reset(record);
}

VRLInternetSettings& InitWebAccessSettings(VRLInternetSettings& record)
{
    Reset(record);
    // The address starts with the scheme prefix from the text table rather than empty, cut to
    // kPStringMax if longer.
    SetPStringField(record.address, kPStringMax, Str255::FromStringTable(kWebTextsList, kWebSchemePrefix));
    return record;
}

VRLPalmSettings& InitTelImportOptions(VRLPalmSettings& record)
{
    return Reset(record);
}

VRLSynchroDazodoState& ClearSevenBytes(VRLSynchroDazodoState& record)
{
    std::fill(std::begin(record.marks), std::end(record.marks), 0);
    return record;
}

VRLModulePeriodPrefs& InitModulePeriodPrefs(VRLModulePeriodPrefs& record)
{
    Reset(record);
    SetCalendarYear(record, GetCurrentYear());
    return record;
}

VRLCompteFiltresPrefs& InitModulePeriodPrefsB(VRLCompteFiltresPrefs& record)
{
    Reset(record);
    // The nested period needs its own call, because its default value does not contain the current
    // year.
    InitModulePeriodPrefs(record.period);
    return record;
}

VRLCompteTitresPrefs& InitModulePeriodPrefsC(VRLCompteTitresPrefs& record)
{
    // Resets only the period part of the record, as the call deduces that type. The fields that
    // this record adds must therefore be cleared one by one below.
    InitModulePeriodPrefs(record);
    record.byte7 = 0;
    record.columns = 0;
    return record;
}

VRLCompteTresorPrefs& InitModulePeriodPrefsD(VRLCompteTresorPrefs& record)
{
    Reset(record);
    // The year is read once, so start and end match even when the call falls on New Year's Eve. In
    // 2024 the period runs from 1 January 2024 to 1 January 2025, unlike the 1 December end of the
    // other period settings.
    const int year = GetCurrentYear();
    record.periodStart = StoredDate(MakeDate(1, 1, static_cast<uint16_t>(year)));
    record.periodEnd = StoredDate(MakeDate(1, 1, static_cast<uint16_t>(year + 1)));
    return record;
}

VRLModulePeriodPrefs& InitModulePeriodPrefsE(VRLModulePeriodPrefs& record)
{
    return InitModulePeriodPrefs(record);
}

VRLCompteAffectationsPrefs& InitModulePeriodPrefsF(VRLCompteAffectationsPrefs& record)
{
    Reset(record);
    InitModulePeriodPrefs(record.period);
    return record;
}

VRLCompteBilanCroisePrefs& InitModulePeriodPrefsG(VRLCompteBilanCroisePrefs& record)
{
    return InitModulePeriodPrefsF(record);
}

VRLCompteRelevesPrefs& InitRelevesPrefs(VRLCompteRelevesPrefs& record)
{
    return Reset(record);
}

PeriodRecord& InitPreviousYearPeriod(PeriodRecord& record)
{
    Reset(record);
    // In 2024 this gives 1 January 2023 to 31 December 2023.
    const auto year = static_cast<uint16_t>(GetCurrentYear() - 1);
    record.start = MakeDate(1, 1, year);
    record.end = MakeDate(31, 12, year);
    return record;
}

GraphOptions& InitGraphOptions(GraphOptions& record)
{
    return Reset(record);
}

FlagPair& InitFlagPair(FlagPair& record)
{
    return Reset(record);
}

FlagPairB& InitFlagPairB(FlagPairB& record)
{
    return Reset(record);
}

int16_t& InitCountRecord(int16_t& record)
{
    record = 1000;
    return record;
}

SyncDeviceSettings& InitSyncDeviceSettings(SyncDeviceSettings& record)
{
    return Reset(record);
}

TotalsEntry& InitTotalsEntry(TotalsEntry& record)
{
    return Reset(record);
}

int32_t& InitZeroLong(int32_t& record)
{
    record = 0;
    return record;
}

int32_t& InitOneLong(int32_t& record)
{
    record = 1;
    return record;
}

PStr ClearPString(PStr text)
{
    // A length of 0 makes the text empty; the buffer must hold at least that one byte.
    text[0] = 0;
    return text;
}

Devise& InitDevise(Devise& record)
{
    return Reset(record);
}

Poste& InitPoste(Poste& record)
{
    return Reset(record);
}

PosteExtra& InitPosteExtra(PosteExtra& record)
{
    return Reset(record);
}

UserCompte& InitUserCompte(UserCompte& record)
{
    return Reset(record);
}

VRLUserEcheancierHeader& InitUserEcheancierHeader(VRLUserEcheancierHeader& record)
{
    return Reset(record);
}

VRLUserEcheancierItem& InitEcheancierViewEntry(VRLUserEcheancierItem& record)
{
    return Reset(record);
}

EcheancierSettings& InitEcheancierSettings(EcheancierSettings& record)
{
    Reset(record);
    // Takes the present moment, so two records initialised one after the other may differ.
    record.start = GetCurrentDateTime();
    return record;
}

UserPrefsRecord& InitUserPrefsRecord(UserPrefsRecord& record)
{
    return Reset(record);
}

Conversion& InitConversion(Conversion& record)
{
    return Reset(record);
}

BudgetCell& InitBudgetCell(BudgetCell& record)
{
    return Reset(record);
}

BudgetCell& InitBudgetCellAt(BudgetCell& record, int16_t line, int16_t month)
{
    // The reset comes first, or it would wipe the line and month that place the cell.
    Reset(record);
    record.line = line;
    record.month = month;
    return record;
}

BudgetClip& ClearBudgetClip(BudgetClip& record)
{
    return Reset(record);
}

BudgetClip& InitBudgetClip(BudgetClip& record, int16_t line, int16_t month)
{
    Reset(record);
    record.line = line;
    record.month = month;
    return record;
}

// Fills the colour table in two ranges: the first 11 entries have a name and a colour of their
// own, the rest share a numbered name and keep the default colour from the reset.
GroupSettingsRecord& InitColorTable(GroupSettingsRecord& record)
{
    Reset(record);
    constexpr int kNamedCount = static_cast<int>(std::size(kNamedColors));
    for (int i = 0; i < GroupSettingsRecord::kColorCount; ++i) {
        ColorEntry& entry = record.colors[i];
        Str255 name;
        if (i < kNamedCount) {
            // The text table counts from 1, so entry 0 takes text 1 and entry 10 takes text 11.
            name = Str255::FromStringTable(kColorNamesList, static_cast<int16_t>(i + 1));
            entry.red = kNamedColors[i].red;
            entry.green = kNamedColors[i].green;
            entry.blue = kNamedColors[i].blue;
        } else {
            name = Str255::FromStringTable(kColorNamesList, kColorNumberedName);
            uint8_t number[kPStringMax + 1];
            // The number shown is the position counted from 1: entry 11, the first unnamed one, is
            // shown as 12. The placeholder is replaced inside the name's own buffer.
            ReplacePlaceholder(name.GetPtr(), 1, IntegerToPString(i + 1, number));
        }
        // The name field is shorter than a Str255 can be, so a long translated name is cut at
        // kNameMax.
        SetPStringField(entry.name, ColorEntry::kNameMax, name);
    }
    return record;
}
