/*
 * Copies an account's settings, record sets and operations from mSource into the destination given
 * to Run, converting money when the target currency differs from the source's. Run keeps the
 * destination and target currency in members that the steps read, and RunCopySteps decides how a
 * failure leaves. Sets are copied first and converted afterwards in the destination, so the source
 * keeps its amounts. Operations take two passes: CollectOperations lists dates and source
 * positions in mItems, then WriteOperations sorts that list and reads, converts and writes the
 * records. The last step corrects the report from the securities already copied.
 */
#include "model/account/VRLCompteCopyMaker.h"

#include "model/account/ConvertedSplitOperation.h"

#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/ConvertedSplitOperation.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Id of the one record that CopyModuleSettings takes directly from the preferences set, which is
// not among the sets copied whole.
constexpr int16_t kPrefListLayout = 10000;

// The sets copied whole, in copy order. The notes' styles and the small notes go with the
// texts and the operations that refer to them.
std::vector<CPResourceSet*> CopiedSets(VRLCompte& compte)
{
    // CopySets calls this once for the source and once for the destination and pairs the two
    // results by index, so the order must be the same for both. A set added here also joins the
    // saving and loading of user orders. The HIER set stays out because it has to be copied
    // between those two steps.
    return {&compte.GetCategoriesSet(),     &compte.GetAffectationsSet(),    &compte.GetTargetsSet(),
            &compte.GetModesSet(),          &compte.GetChequiersSet(),       &compte.GetOpAutosSet(),
            &compte.GetOpGeneratesSet(),    &compte.GetAutosSsOpsSet(),      &compte.GetOpPredsSet(),
            &compte.GetPredSsOpsSet(),      &compte.GetSsOpPredsSet(),       &compte.GetLibellesSet(),
            &compte.GetDicoSet(),           &compte.GetTitresSet(),          &compte.GetFiltersSet(),
            &compte.GetFiltersSetsSet(),    &compte.GetSelectionsSet(),      &compte.GetListColumnsSet(),
            &compte.GetEventsSet(),         &compte.GetSimulationsSet(),     &compte.GetPlacementsSet(),
            &compte.GetNotesTextSet(),      &compte.GetNotesStyleSet(),      &compte.GetTauxTVASet(),
            &compte.GetTablePrefsSet(),     &compte.GetWindowPositionsSet(), &compte.GetPageSetupSet(),
            &compte.GetSmallNotesTextSet(), &compte.GetSmallNotesStyleSet(), &compte.GetSmallNotesInfosSet()};
}

// Rewrites one double of every record of a set through `change`.
template <typename Record, typename Change> void ChangeRecords(CPResourceSet& set, Change change)
{
    // Positions run from 1 to Count() and are turned into ids, since records are read and written
    // by id. `change` may alter several fields; when it returns false the stored record is left as
    // it was.
    for (int16_t n = 1; n <= set.Count(); ++n) {
        const int16_t id = set.IdAt(n, false);
        Record record;
        set.ReadRecord(id, &record, int32_t(sizeof record));
        if (change(record))
            set.WriteRecord(id, &record, int32_t(sizeof record));
    }
}

// Inside a catch: the failure shown ("Erreur : " code and 35131, or 35131 alone), left as the
// silent CPException 0.
[[noreturn]] void ShowCopyFailure()
{
    // Raises the exception being handled again so that its type can be sorted out here. With none
    // in flight, `throw;` would end the program through std::terminate.
    try {
        throw;
    } catch (const CPException& error) {
        // Code 0 stands for a failure that needs no message, so one already shown by an inner
        // RunCopySteps is not shown again by an outer one.
        if (error.GetCode() != 0)
            ShowErrorById(error.GetCode(), kCopyErrorsList, kTextCopyProblem);
        // Thrown from inside a handler, this leaves the function: the catch (...) below belongs to
        // the same try and does not take it.
        throw CPException(0);
    } catch (const CPErrorCode& error) {
        if (error.code != 0)
            ShowErrorById(error.code, kCopyErrorsList, kTextCopyProblem);
        throw CPException(0);
    } catch (...) {
        ShowAlertById(kCopyErrorsList, kTextCopyProblem);
        throw CPException(0);
    }
}

} // namespace

// The source is held by reference and must outlive the maker.
VRLCompteCopyMaker::VRLCompteCopyMaker(VRLCompte& source, CPDialDialog* progress)
    : mSource(source), mProgress(progress)
{
    mSourceCurrency = source.GetDeviseCode();
    // Without a group the currency stays 0. A non-zero target then counts as a conversion, but at
    // one for one, because UnitValue gives 1 on both sides.
    if (mSourceCurrency == 0 && CurrentGroupe != nullptr)
        mSourceCurrency = FourCharCode(CurrentGroupe->GetReferenceDeviseCode());
}

VRLCompteCopyMaker::~VRLCompteCopyMaker() = default;

void VRLCompteCopyMaker::SetProgress(int16_t percent)
{
    if (mProgress != nullptr)
        mProgress->SetProgress(percent);
}

void VRLCompteCopyMaker::Run(VRLCompte& destination, FourCharCode targetCurrency)
{
    // The steps use this pointer without testing it, and choose between plain and converted copy
    // by mTargetCurrency, so both are set before the first step.
    mDestination = &destination;
    // The copy's close stores its settings again and raises what fails: the copy says it.
    destination.SetStoredAtClose();
    mTargetCurrency = targetCurrency;
    // The steps are virtual, so a subclass's version runs where there is one. CopySettings must
    // have written the report and CopySets the converted securities before AdjustForSecurities,
    // which reads both back from the destination.
    RunCopySteps([this] {
        CopySettings();
        SetProgress(10);
        CopyModuleSettings();
        SetProgress(30);
        CopySets();
        SetProgress(70);
        CopyOperations();
        SetProgress(100);
        AdjustForSecurities();
    });
}

void RunCopySteps(const std::function<void()>& steps)
{
    try {
        steps();
    } catch (...) {
        // A file that refused a write: whoever writes the copy says it once, naming what it makes.
        if (IsWriteFailureCode(CaughtWriteError()))
            throw;
        // Has to be called from within the catch block, since it raises the current exception
        // again to learn its type. It does not return.
        ShowCopyFailure();
    }
}

void CopyResourceSetOrFail(CPResourceSet& source, CPResourceSet& target)
{
    if (!source.CopyInto(target))
        throw CPException(kCopyErrorsList, kTextCopyProblem);
}

// Gives the factor from one unit of `currency` to the reference: a rate of 3 with a base of 2
// gives 1.5. An unknown currency, an absent record or a zero base gives 1, which leaves amounts
// unscaled and avoids dividing by zero here. A rate of 0 still gives 0, so callers that divide by
// the result test it first.
double VRLCompteCopyMaker::UnitValue(FourCharCode currency)
{
    if (CurrentGroupe == nullptr)
        return 1.0;
    const int16_t id = CurrentGroupe->FindDeviseId(int32_t(currency));
    Devise devise;
    if (id == 0 || !CurrentGroupe->GetDevisesSet().ReadRecordIfExists(id, &devise, int32_t(sizeof devise)) ||
        devise.base == 0.0)
        return 1.0;
    return devise.rate / devise.base;
}

double VRLCompteCopyMaker::ConvertAmount(double amount)
{
    if (!Converts())
        return amount;
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    const double reference = RoundDecimal(amount * UnitValue(mSourceCurrency), decimals);
    const double target = UnitValue(mTargetCurrency);
    // A target worth 0 cannot be divided by; the amount then stays in the reference currency.
    return target == 0.0 ? reference : RoundDecimal(reference / target, decimals);
}

double VRLCompteCopyMaker::ConvertPrice(double price)
{
    // A price keeps its digits: converted at the rates unrounded, as the security's dialog shows it.
    if (!Converts())
        return price;
    // With the units 0.156 and 0.5, a price of 1.00 gives 0.312, where ConvertAmount gives 0.32 at
    // 2 decimals.
    const double target = UnitValue(mTargetCurrency);
    const double reference = price * UnitValue(mSourceCurrency);
    return target == 0.0 ? reference : reference / target;
}

void VRLCompteCopyMaker::CopySettings()
{
    VRLCompte& destination = *mDestination;
    // The link to the previous year is carried over by a plain copy alone; a target currency
    // leaves it out, even when it equals the source's. A source without a currency of its own
    // passes on the group's reference currency, as found by the constructor.
    if (mTargetCurrency == 0) {
        CPFileSpec previous;
        if (!mWithoutPreviousYearLink && mSource.LocatePreviousYearAccount(previous))
            destination.SetPreviousYearLink(true, previous);
        destination.SetDeviseCode(mSourceCurrency);
    } else {
        destination.SetDeviseCode(mTargetCurrency);
    }
    destination.SetCompteType(mSource.GetCompteType());
    // ConvertAmount returns its argument in a plain copy, so no separate case is needed. The
    // `pointe` figure written here is not final: AdjustForSecurities lowers it once the securities
    // are in place.
    MontantSet report;
    mSource.GetReport(report);
    report.prevu = ConvertAmount(report.prevu);
    report.engage = ConvertAmount(report.engage);
    report.pointe = ConvertAmount(report.pointe);
    destination.SetReport(report);

    VRLOwnerAddress address;
    destination.SetOwnerAddress(mSource.GetOwnerAddress(address));
    BankInfo bank;
    destination.SetBankInfo(mSource.GetBankInfo(bank));
    RemiseSettings remise;
    destination.SetRemiseSettings(mSource.GetRemiseSettings(remise));
    OperationDefaults defaults;
    destination.SetDefaultValues(mSource.GetDefaultValues(defaults));
    Str255 password;
    // Read in a statement of its own because C++ does not fix the order in which arguments are
    // evaluated, and the setter needs both the flag and the filled text.
    const bool hasPassword = mSource.GetPassword(password);
    destination.SetPassword(hasPassword, password);
    destination.SetSaisieTVA(mSource.IsSaisieTVA());
    destination.SetCompteTitres(mSource.IsCompteTitres());
    destination.SetGenererAuto(mSource.GetGenererAuto());
    VRLInternetSettings internet;
    destination.SetInternetSettings(mSource.GetInternetSettings(internet));
    VRLPalmSettings palm;
    destination.SetPalmSettings(mSource.GetPalmSettings(palm));
}

void VRLCompteCopyMaker::CopyModuleSettings()
{
    VRLCompte& destination = *mDestination;
    EcheancierAlerts alerts;
    destination.SetEcheancierPrefs(mSource.GetEcheancierPrefs(alerts));
    VRLCompteListPrefs list;
    destination.SetListPrefs(mSource.GetListPrefs(list));
    // The list prefs for kinds 0 to 3 are separate records; a fresh local for each turn keeps one
    // kind's values out of the next.
    for (uint8_t kind = 0; kind < 4; ++kind) {
        VRLCompteBilanPrefs bilan;
        destination.SetBilanPrefs(kind, mSource.GetBilanPrefs(kind, bilan));
    }
    VRLCompteAffectationsPrefs affectations;
    destination.SetAffectationsPrefs(mSource.GetAffectationsPrefs(affectations));
    VRLCompteBilanCroisePrefs croise;
    destination.SetBilanCroisePrefs(mSource.GetBilanCroisePrefs(croise));
    VRLCompteFiltresPrefs filtres;
    destination.SetFiltresPrefs(mSource.GetFiltresPrefs(filtres));
    VRLCompteTresorPrefs tresor;
    destination.SetTresorPrefs(mSource.GetTresorPrefs(tresor));
    VRLCompteTitresPrefs titres;
    destination.SetTitresPrefs(mSource.GetTitresPrefs(titres));
    VRLTelPrefs tel;
    destination.SetTelPrefs(mSource.GetTelPrefs(tel));
    VRLCompteRelevesPrefs releves;
    destination.SetRelevesPrefs(mSource.GetRelevesPrefs(releves));
    CPResourceSet& preferences = mSource.GetPreferencesSet();
    // When the source has no such record, the destination's preferences are left as they are.
    if (preferences.Exists(kPrefListLayout))
        preferences.CopyRecordTo(kPrefListLayout, destination.GetPreferencesSet());
}

void VRLCompteCopyMaker::CopySets()
{
    VRLCompte& destination = *mDestination;
    // Both lists come from the same function, so index n names the same kind of set on either
    // side.
    const std::vector<CPResourceSet*> sources = CopiedSets(mSource);
    const std::vector<CPResourceSet*> targets = CopiedSets(destination);
    for (size_t n = 0; n < sources.size(); ++n)
        CopyResourceSetOrFail(*sources[n], *targets[n]);
    // The user orders travel through the HIER set (a set without an order saves and loads none).
    for (CPResourceSet* set : sources)
        set->SaveOrder();
    CopyResourceSetOrFail(mSource.GetResIndexesSet(), destination.GetResIndexesSet());
    for (CPResourceSet* set : targets)
        set->LoadOrder();
    if (mTargetCurrency == 0)
        return;
    // From here on the destination's own records are changed, so the copies above must be
    // complete.
    std::vector<Str255> keptFormulas;
    ConvertRecords(keptFormulas);
    if (keptFormulas.empty())
        return;
    // One alert names every record whose formula could not take the factor.
    std::string text;
    // Names are joined with a comma, two of them reading as "A, B". The alert comes after the
    // records are written, so it does not hold back the conversion.
    for (const Str255& name : keptFormulas)
        text += (text.empty() ? "" : ", ") + std::string(PStringView(name.GetPtr()));
    Str255 names;
    // A Pascal string keeps its length in one byte, so a long list of names is cut at kPStringMax.
    SetPString(names.GetPtr(), text.substr(0, kPStringMax));
    Str255 message = Str255::FromStringTable(kCopyNoticesList, kTextFormulasKept);
    ReplacePlaceholder(message.GetPtr(), 1, names.GetPtr());
    ShowAlert(message);
}

// Appends a division to a formula instead of computing it, so the formula's own terms stay
// readable. The length is tested against kPStringMax alone, so the buffer must hold that many
// characters plus the length byte.
bool VRLCompteCopyMaker::DivideFormula(uint8_t* formula, int16_t divideText, double factor) const
{
    // An amount that is not there stays empty: "()/factor" would count 0 and read as a fault.
    if (formula[0] == 0)
        return true;
    uint8_t number[kPStringMax + 1];
    // Five decimals and no thousands separator: "100+20" with a factor of 1.23456 becomes
    // "(100+20)/1,23456". The parentheses make the division apply to the whole sum.
    NumberToPString(factor, number, 5, false);
    std::string text =
        "(" + std::string(PStringView(formula)) +
        std::string(PStringView(Str255::FromStringTable(kCopyFormulaTextList, divideText).GetPtr())) +
        std::string(PStringView(number));
    // Starts after the opening parenthesis and the formula[0] characters of the formula, so the
    // user's own points are kept and those in the added text become commas.
    std::replace(text.begin() + 1 + formula[0], text.end(), '.', ',');
    // Tested before anything is written back, which is what leaves the formula untouched on false.
    // With the two characters ")/" and a factor of seven, a formula of 245 characters still fits
    // and one of 246 does not.
    if (text.size() > kPStringMax)
        return false;
    SetPString(formula, text);
    return true;
}

void VRLCompteCopyMaker::ConvertRecords(std::vector<Str255>& keptFormulas)
{
    VRLCompte& destination = *mDestination;
    const double source = UnitValue(mSourceCurrency);
    // The inverse of the rate applied to amounts, because formulas are divided by it. With a
    // source unit of 0.5 and a target unit of 2 the factor is 4, and 120 / 4 = 30 matches 120 *
    // 0.5 / 2. A source unit of 0 gives a factor of 1.
    const double factor = source == 0.0 ? 1.0 : UnitValue(mTargetCurrency) / source;
    ChangeRecords<Categorie>(destination.GetCategoriesSet(), [this](Categorie& record) {
        record.objective = ConvertAmount(record.objective);
        return true;
    });
    ChangeRecords<Affectation>(destination.GetAffectationsSet(), [this](Affectation& record) {
        record.objective = ConvertAmount(record.objective);
        return true;
    });
    // The initial balance is money and is rounded; the average and the two prices keep their
    // digits through ConvertPrice.
    ChangeRecords<Titre>(destination.GetTitresSet(), [this](Titre& record) {
        record.initialBalance = ConvertAmount(record.initialBalance);
        record.initialAverage = ConvertPrice(record.initialAverage);
        record.buyPrice = ConvertPrice(record.buyPrice);
        record.sellPrice = ConvertPrice(record.sellPrice);
        return true;
    });
    // `sample` is there for its type alone, which lets one lambda serve several record types.
    // `defined` picks the records to change; those it refuses are neither written nor named in the
    // alert.
    auto formulas = [&](CPResourceSet& set, auto sample, int16_t text, auto defined) {
        using Record = decltype(sample);
        for (int16_t n = 1; n <= set.Count(); ++n) {
            const int16_t id = set.IdAt(n, false);
            Record record;
            set.ReadRecord(id, &record, int32_t(sizeof record));
            if (!defined(record))
                continue;
            if (DivideFormula(record.amountFormula, text, factor)) {
                set.WriteRecord(id, &record, int32_t(sizeof record));
            } else {
                // The formula did not fit, so the record keeps the one copied from the source and
                // its name goes to the caller's alert.
                Str255 name;
                keptFormulas.push_back(set.GetName(id, name));
            }
        }
    };
    auto always = [](const auto&) { return true; };
    // Selects the records whose hasAmount field holds 0.
    auto hasAmount = [](const auto& record) { return record.hasAmount == 0; };
    formulas(destination.GetOpAutosSet(), OperationAuto(), kTextFormulaDivideAuto, always);
    formulas(destination.GetOpPredsSet(), OpPredefinie(), kTextFormulaDividePred, hasAmount);
    formulas(destination.GetSsOpPredsSet(), SousOpPredefinie(), kTextFormulaDivideSsPred, hasAmount);
    formulas(destination.GetSimulationsSet(), Simulation(), kTextFormulaDivideAuto, always);
}

void VRLCompteCopyMaker::CopyOperations()
{
    // The walk through the source is finished before the first operation is written.
    CollectOperations();
    WriteOperations();
}

// Takes the securities' initial balances out of the report's `pointe` figure: 1000 with balances
// of 300 and 200 leaves 500. Both sides are read from the destination, hence already in its
// currency.
void VRLCompteCopyMaker::AdjustForSecurities()
{
    VRLCompte& destination = *mDestination;
    MontantSet report;
    destination.GetReport(report);
    CPResourceSet& titres = destination.GetTitresSet();
    if (titres.Count() == 0)
        return;
    for (int16_t n = 1; n <= titres.Count(); ++n) {
        Titre titre;
        titres.ReadRecord(titres.IdAt(n, false), &titre, int32_t(sizeof titre));
        report.pointe -= titre.initialBalance;
    }
    destination.SetReport(report);
}

void VRLCompteCopyMaker::CollectOperations()
{
    OperationRecord operation;
    int32_t position = 0;
    for (bool more = FirstOperation(operation, position); more; more = NextOperation(operation, position)) {
        AddOperationItem(operation.date, position);
        // Operations without split lines skip the search for them.
        if (operation.splitCount <= 0)
            continue;
        SousOperationRecord line;
        int32_t linePosition = 0;
        // Lines are looked up by the operation's number but listed with its date and position,
        // which is what brings them next to it when sorted.
        for (bool lines = FirstSousOperation(operation.header.number, line, linePosition); lines;
             lines = NextSousOperation(operation.header.number, line, linePosition))
            AddSousOperationItem(operation.date, position, linePosition);
    }
}

// Virtual, like the reading and writing methods below, so a subclass can replace the access to
// records while the collecting and sorting stay as they are.
bool VRLCompteCopyMaker::FirstOperation(OperationRecord& record, int32_t& position)
{
    return mSource.GetFirstOperation(record, position);
}

bool VRLCompteCopyMaker::NextOperation(OperationRecord& record, int32_t& position)
{
    return mSource.GetNextOperation(record, position);
}

void VRLCompteCopyMaker::AddOperationItem(StoredDate date, int32_t position)
{
    // The 0 marks the operation itself. WriteOperations tells operations from lines by it, so a
    // line's position must not be 0.
    CompteCopyDataItem item{date, position, 0};
    mItems.push_back(item);
}

bool VRLCompteCopyMaker::FirstSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                            int32_t& position)
{
    return mSource.GetFirstSousOperation(operationNumber, record, position);
}

bool VRLCompteCopyMaker::NextSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                           int32_t& position)
{
    return mSource.GetNextSousOperation(operationNumber, record, position);
}

void VRLCompteCopyMaker::AddSousOperationItem(StoredDate date, int32_t operationPosition,
                                              int32_t sousOperationPosition)
{
    CompteCopyDataItem item{date, operationPosition, sousOperationPosition};
    mItems.push_back(item);
}

void VRLCompteCopyMaker::SetEntryCurrency(uint32_t& entryCurrency, double& entryAmount, double amount) const
{
    // A plain copy keeps the entry currency and amount as they are.
    if (mTargetCurrency == 0)
        return;
    // Asks for the account's own currency, not mSourceCurrency, which may be the group's reference
    // currency standing in for it.
    const bool ownCurrency = mSource.GetDeviseCode() != 0;
    // An amount entered without a currency notes the source's currency and the unconverted amount.
    // In the other cases the entry is cleared, including one the record already had.
    if (entryCurrency == 0 && ownCurrency && Converts()) {
        entryCurrency = mSourceCurrency;
        entryAmount = amount;
    } else {
        entryCurrency = 0;
        entryAmount = 0.0;
    }
}

void VRLCompteCopyMaker::WriteOperations()
{
    std::vector<CompteCopyDataItem> items = mItems;
    // Sorts by date, then operation, then line. As the operation has line position 0 it comes
    // before its lines: an operation at 500 with lines at 40 and 90 gives (500,0), (500,40),
    // (500,90).
    std::stable_sort(items.begin(), items.end(),
                     [](const CompteCopyDataItem& a, const CompteCopyDataItem& b) {
                         if (a.date != b.date)
                             return a.date.Date() < b.date.Date();
                         if (a.operationPosition != b.operationPosition)
                             return a.operationPosition < b.operationPosition;
                         return a.sousOperationPosition < b.sousOperationPosition;
                     });
    // Kept across turns: a line met alone is attached to the last operation written, or to
    // position 0 when there is none yet.
    int32_t parentPosition = 0;
    for (size_t at = 0; at < items.size(); ++at) {
        const CompteCopyDataItem& item = items[at];
        if (item.sousOperationPosition != 0) {
            // A line whose operation was not copied: converted alone.
            SousOperationRecord line;
            ReadSousOperation(item.sousOperationPosition, line);
            ConvertEntered(line);
            int32_t position = 0;
            WriteSousOperation(parentPosition, line, position);
            continue;
        }
        OperationRecord operation;
        ReadOperation(item.operationPosition, operation);
        // Its lines follow it: converted first, so that the operation is their sum.
        std::vector<SousOperationRecord> lines;
        // Takes the lines that directly follow their operation. Moving `at` along keeps the outer
        // loop from handling them a second time.
        while (at + 1 < items.size() && items[at + 1].sousOperationPosition != 0 &&
               items[at + 1].operationPosition == item.operationPosition) {
            ++at;
            ReadSousOperation(items[at].sousOperationPosition, lines.emplace_back());
        }
        // Built before ConvertEntered changes the operation, so that it starts from the original
        // amounts.
        ConvertedSplitOperation converted(operation, [this](double amount) { return ConvertAmount(amount); });
        for (SousOperationRecord& line : lines) {
            // AddLine needs the line both before and after conversion, and ConvertEntered works in
            // place.
            const SousOperationRecord written = line;
            ConvertEntered(line);
            converted.AddLine(written, line);
        }
        ConvertEntered(operation);
        operation.splitSum = ConvertAmount(operation.splitSum);
        operation.splitTvaSum = ConvertAmount(operation.splitTvaSum);
        // Needed because rounding line by line drifts: at units 0.156 and 0.5, three lines of 1.00
        // give 0.32 each, 0.96 together, while their operation of 3.00 converts to 0.94. It comes
        // after the operation's own fields and sums are converted.
        if (Converts())
            converted.Settle(operation);
        // Written before its lines, because this call sets the parentPosition they are attached
        // to.
        WriteOperation(operation, parentPosition);
        for (SousOperationRecord& line : lines) {
            int32_t position = 0;
            WriteSousOperation(parentPosition, line, position);
        }
    }
}

template <typename Record> void VRLCompteCopyMaker::ConvertEntered(Record& record)
{
    // Packed fields: changed through locals.
    uint32_t currency = record.entryCurrency;
    double entryAmount = record.entryAmount;
    // Must precede the conversion of record.amount, since the entry notes the amount as it was in
    // the source's currency.
    SetEntryCurrency(currency, entryAmount, record.amount);
    record.entryCurrency = currency;
    record.entryAmount = entryAmount;
    record.amount = ConvertAmount(record.amount);
    record.tvaAmount = ConvertAmount(record.tvaAmount);
}

void VRLCompteCopyMaker::ReadOperation(int32_t position, OperationRecord& record)
{
    mSource.GetOperationAt(position, record);
}

void VRLCompteCopyMaker::WriteOperation(OperationRecord& record, int32_t& newPosition)
{
    mDestination->AddOperation(record, newPosition, true);
}

void VRLCompteCopyMaker::ReadSousOperation(int32_t position, SousOperationRecord& record)
{
    mSource.GetSousOperationAt(position, record);
}

// Both positions here belong to the destination, unlike those held in mItems, which are the
// source's.
void VRLCompteCopyMaker::WriteSousOperation(int32_t parentPosition, SousOperationRecord& record,
                                            int32_t& newPosition)
{
    mDestination->AddSousOperation(parentPosition, record, newPosition);
}
