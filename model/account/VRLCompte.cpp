/*
 * Answers for one open account: formula values, balances, password, bank identity, settings and
 * the price files of its securities. Settings live in members, and one catalogue table drives
 * their initial values, reading and storing. A catalogued setter changes its member and then calls
 * StorePrefsRecord, which writes only once mInitialised is set and until Close sets mClosed; where
 * a message follows, it goes out last. Balances add up the opening balance, the operations and the
 * latent gains of the totals engine made by Initialise. A price file is read and checked whole
 * before StoreTitresPrices writes its prices as one command.
 */
#include "model/account/VRLCompte.h"

#include "model/account/RefusedEntries.h"

#include "foundation/StoredFormatReaders.h"
#include "model/account/VRLCompteTotaux.h"

#include "foundation/AmountMarkSurvey.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileAliases.h"
#include "foundation/ForeignText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "foundation/TypedNumberHint.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/BankLineIndex.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/OperationIndex.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Collation.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The constructor gives both ranges to the provider bases, and Call also scans the function range,
// so a function added to the list needs the last index raised as well as an answer in Call.
constexpr int16_t kFirstCompteFunction = 2;
constexpr int16_t kLastCompteFunction = 5;
constexpr int16_t kFirstCompteVariable = 1;
constexpr int16_t kLastCompteVariable = 3;

// The account's functions and variables, by their index in lists 367 and 368.
constexpr int16_t kFunctionNombreOp = 2;
constexpr int16_t kFunctionSoldeEnBanque = 3;
constexpr int16_t kFunctionSoldeReel = 4;
constexpr int16_t kFunctionSoldeFinal = 5;
constexpr int16_t kVariableBanque = 1;
constexpr int16_t kVariableCompte = 2;
constexpr int16_t kVariableNoCompte = 3;

// The contact chooser.
constexpr int16_t kCompteMessagesList = 353;
constexpr int16_t kTextChooseContactTitle = 62; // 35362 "Sélectionnez un contact..."
constexpr int16_t kCompteTextsList = 374;
constexpr int16_t kTextContactRow = 74; // 37474 "Contact ^1 :"
constexpr int16_t kContactNumbersList = 429;
constexpr int16_t kTextContactNumberFirst = 44; // 42944 "1", 42945 "2", 42946 "3"

constexpr int16_t kStoredNamesList = 429;
constexpr int16_t kTextInternetSettingsName = 34; // 42934 "Internet"
constexpr int16_t kTextPalmSettingsName = 35;     // 42935 "PalmOS"
constexpr char kSynchroDazodoName[] = "SynchroDazodo";

constexpr int16_t kTextLocatePriceFile = 63; // 35363 "Fichier de mise à jour des cours"
constexpr int16_t kCompteErrorsList = 351;
constexpr int16_t kTextPriceFileFormat = 15; // 35115 "Erreur de format de fichier de mise à jour des cours !"
// The price file refused whole, each "Aucun cours n'a été mis à jour : à la ligne ^1 du document, "
// then: 35117 "« ^2 » de « ^3 » (« ^4 ») n'est pas un nombre. ^5", 35118 "... a plus de chiffres
// qu'un cours n'en garde.", 35121 "« ^2 » de « ^3 » manque. ...", 35133 "le code « ^2 » n'est ni
// le code ISIN ni le code SICOVAM de « ^3 »."
constexpr int16_t kTextPriceFileLine = 17;
constexpr int16_t kTextPriceFileTooLong = 18;
constexpr int16_t kTextPriceFileMissing = 21;
constexpr int16_t kTextPriceFileOtherCode = 33;
constexpr int16_t kTitreFieldsList = 390;
constexpr int16_t kTextBuyPrice = 7;  // 39007 "Cours d'achat"
constexpr int16_t kTextSellPrice = 8; // 39008 "Cours de vente"

// Names of the member records in the PREF set: 43101 "Banque" ... 43110 "Notes".
constexpr int16_t kPrefNamesList = 431;

constexpr FourCharCode kDeviseEuro = FourCharLo("EUR ");
constexpr FourCharCode kDeviseEcu = FourCharLo("XEU ");
constexpr FourCharCode kTelFileType = FourCharLo(".TEL");

// Appends what fits of a Pascal string to `text`.
void Append(Str255& text, ConstPStr part)
{
    // Pascal strings count from 1, so length + 1 is the place just after the last character: on a
    // text of 2 characters the part goes in at position 3.
    InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), part);
}

void AppendBlank(Str255& text)
{
    // A full text of 255 characters stays as it is, without the blank.
    static constexpr uint8_t kBlank[] = {1, ' '};
    if (text.GetLength() < kPStringMax)
        Append(text, kBlank);
}

} // namespace

// Gives each setting its initial value without reading any file. The loop covers the catalogued
// members, so a setting added to the catalogue needs no further line here; ReadPrefsRecords later
// replaces these values with the stored ones.
VRLCompte::VRLCompte(void* owner)
    : VRLPlateformCompte(owner),
      CPFunctionsProvider(CurrentGroupe, kCompteFunctionsList, kFirstCompteFunction, kLastCompteFunction),
      CPVariablesProvider(CurrentGroupe, kCompteVariablesList, kFirstCompteVariable, kLastCompteVariable),
      mOwner(owner), mOwnerAddress{}, mBankInfo{}, mListPrefs{}, mBilanPrefs{}, mAffectationsPrefs{},
      mBilanCroisePrefs{}, mFiltresPrefs{}, mTresorPrefs{}, mTitresPrefs{}, mTelPrefs{}, mRelevesPrefs{},
      mEcheancierPrefs{}
{
    mChangeTotals.Clear();
    mPointeChangeTotals.Clear();
    for (const VRLComptePrefsEntry& entry : GetPrefsCatalogue())
        entry.initial(*this);
    // The statement settings have no catalogue entry, so the loop above does not reach them.
    InitRelevesPrefs(mRelevesPrefs);
}

// An exception leaving a destructor ends the program, so a close that fails is only reported on
// the error stream. After an explicit Close the call here returns at once.
VRLCompte::~VRLCompte()
{
    try {
        Close();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Virelle: closing an account failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing an account failed\n");
    }
    // Every module is a lifetime dependant that Close has deleted, and each cleared its pointer.
    ForgetCounterpartMemory(*this);
}

// Formula providers.

bool VRLCompte::GetValue(ConstPStr name, bool ask, Str255& value)
{
    if (MatchVariableName(name, kCompteVariablesList, kVariableBanque)) {
        value = mBankInfo.bankName;
        return true;
    }
    if (MatchVariableName(name, kCompteVariablesList, kVariableCompte)) {
        GetFileName(value);
        return true;
    }
    if (MatchVariableName(name, kCompteVariablesList, kVariableNoCompte)) {
        value = mBankInfo.accountNumber;
        return true;
    }
    // The account's own three names are tried first and never ask the user; any other name goes to
    // the base with `ask` passed on.
    return CPVariablesProvider::GetValue(name, ask, value);
}

bool VRLCompte::Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled)
{
    // Names are tried in a fixed order: the account's own functions, then the currency functions,
    // then the base's, so an own function hides another of the same name.
    MontantSet balance;
    GetCumulativeBalance(balance);
    // The account's own functions take any arguments and ignore them.
    for (int16_t index = kLastCompteFunction; index >= kFirstCompteFunction; --index) {
        if (!MatchFunctionNameById(name, kCompteFunctionsList, index))
            continue;
        handled = true;
        if (index == kFunctionNombreOp) {
            OperationRecord operation;
            int32_t position = 0;
            int32_t count = 0;
            for (bool found = GetFirstOperation(operation, position); found;
                 found = GetNextOperation(operation, position))
                ++count;
            result = count;
            return true;
        }
        // The remaining indexes pick a field of the cumulative balance. The last case has no test
        // of its own: an index added to the range without a branch here would answer the prevu
        // balance.
        result = index == kFunctionSoldeEnBanque ? balance.pointe
                 : index == kFunctionSoldeReel   ? balance.engage
                                                 : balance.prevu;
        return true;
    }
    if (CallDeviseFunction(name, arguments, result, handled))
        return true;
    return CPFunctionsProvider::Call(name, arguments, result, handled);
}

// Opening and closing.

void VRLCompte::Initialise(bool storedTotalsAllowed)
{
    if (TheContainer != nullptr)
        TheContainer->AddDocument(this);
    // An entry its files refused before this opening is offered again once it is open.
    CPFileSpec file;
    OfferRefusedEntry(GetFileSpec(file));
    // The totals must exist before the opening balance is carried over, because SetReport below
    // reaches ReportChanged, which updates them. Calling Initialise again keeps the engine already
    // attached.
    if (!mTotaux) {
        mTotaux = std::make_unique<VRLCompteTotaux>(*this);
        mTotaux->Attach();
    }

    CPFileSpec previousYear;
    // Carrying over is optional: with no previous-year account, or with one that is not open in
    // the group, the opening balance stays as it was.
    if (!LocatePreviousYearAccount(previousYear))
        return;
    MontantSet carried;
    if (!GetOpeningBalanceOf(previousYear, carried))
        return;
    SetReport(carried);
}

void VRLCompte::Close()
{
    // Makes a second call harmless, which the destructor relies on.
    if (mClosed)
        return;
    // The dependants go while mClosed is still false, so a setting one of them changes as it goes
    // can still be written by StorePrefsRecord. If this step throws, the flag stays false and the
    // destructor tries the close again.
    DeleteAllDependants();
    mClosed = true;
    if (TheContainer != nullptr)
        TheContainer->RemoveDocument(this);
}

void VRLCompte::ShowRegister()
{
    OpenListModule(0);
}

// Records read and stored on demand.

VRLInternetSettings& VRLCompte::GetInternetSettings(VRLInternetSettings& settings)
{
    // There is no member copy: each call reads the record into the caller's structure. The caller
    // fills in its defaults first, as they stay in place when the set has no such record. The Palm
    // and Dazodo settings work the same way.
    GetPreferencesSet().ReadRecordIfExists(kPrefInternetSettings, &settings, sizeof(settings));
    return settings;
}

void VRLCompte::SetInternetSettings(const VRLInternetSettings& settings)
{
    // Goes straight to the set, so the tests StorePrefsRecord makes (account opened, not closed,
    // bytes changed) do not apply here.
    GetPreferencesSet().StoreRecord(kPrefInternetSettings,
                                    Str255::FromStringTable(kStoredNamesList, kTextInternetSettingsName),
                                    &settings, sizeof(settings));
}

VRLPalmSettings& VRLCompte::GetPalmSettings(VRLPalmSettings& settings)
{
    GetPreferencesSet().ReadRecordIfExists(kPrefPalmSettings, &settings, sizeof(settings));
    return settings;
}

void VRLCompte::SetPalmSettings(const VRLPalmSettings& settings)
{
    GetPreferencesSet().StoreRecord(kPrefPalmSettings,
                                    Str255::FromStringTable(kStoredNamesList, kTextPalmSettingsName),
                                    &settings, sizeof(settings));
}

VRLSynchroDazodoState& VRLCompte::GetSynchroDazodoState(VRLSynchroDazodoState& state)
{
    GetPreferencesSet().ReadRecordIfExists(kPrefSynchroDazodo, &state, sizeof(state));
    return state;
}

void VRLCompte::SetSynchroDazodoState(const VRLSynchroDazodoState& state)
{
    GetPreferencesSet().StoreRecord(kPrefSynchroDazodo, Str255::FromBytes(kSynchroDazodoName), &state,
                                    sizeof(state));
}

// Type and currency.

uint8_t VRLCompte::GetCompteType()
{
    return kCompteTypeCheque;
}

// Keeps nothing at this level and only tells the listeners. The message points at the parameter
// itself, so a listener that needs the type later must copy it before Broadcast returns.
void VRLCompte::SetCompteType(uint8_t type)
{
    Broadcast(kMsgClassCompte, kMsgCompteTypeChanged, &type);
}

FourCharCode VRLCompte::GetDeviseCode()
{
    // At this level the account's currency is the group's reference currency; without a group the
    // code is 0, which IsEuroDevise does not take for the euro.
    return CurrentGroupe != nullptr ? FourCharCode(CurrentGroupe->GetReferenceDeviseCode()) : 0;
}

void VRLCompte::SetDeviseCode(FourCharCode code)
{
    // The group is told first, so a listener of the message that asks it for the currency finds
    // the change already made. Without a group only the message goes out.
    if (CurrentGroupe != nullptr)
        CurrentGroupe->SetCompteDocumentDevise(this, code);
    Broadcast(kMsgClassCompte, kMsgCompteDeviseChanged, nullptr);
}

bool VRLCompte::IsEuroDevise()
{
    // The ECU counts as the euro because one was replaced by the other at one for one, so amounts
    // need no conversion between them.
    const FourCharCode code = GetDeviseCode();
    return code == kDeviseEuro || code == kDeviseEcu;
}

// Owner identity.

VRLOwnerAddress& VRLCompte::GetOwnerAddress(VRLOwnerAddress& address)
{
    address = mOwnerAddress;
    return address;
}

void VRLCompte::SetOwnerAddress(const VRLOwnerAddress& address)
{
    // The order matters: a refused store puts the member back to what the file holds, so the
    // listeners, told last, read the value really in force and not the one that was refused.
    mOwnerAddress = address;
    StorePrefsRecord(kPrefUserAddress);
    Broadcast(kMsgClassCompte, kMsgCompteOwnerChanged, nullptr);
}

// Password.

bool VRLCompte::AskPassword()
{
    // An account without a password opens at once. Next the group's last accepted password is
    // tried, so accounts that share one ask for it once; only then is the user asked, twice at
    // most.
    Str255 password;
    if (!GetPassword(password))
        return true;

    // The remembered password is an account's stored one: it must match exactly.
    if (CurrentGroupe != nullptr) {
        Str255 remembered;
        CurrentGroupe->GetLastPassword(remembered);
        if (port::EqualText(remembered.View(), password.View(), false))
            return true;
    }

    Str255 prompt = Str255::FromStringTable(kPasswordTextList, kTextPasswordPrompt);
    Str255 fileName;
    GetFileName(fileName);
    ReplacePlaceholder(prompt.GetPtr(), 1, fileName.GetPtr());

    // What the user types is accepted whatever its case.
    const auto accept = [&](const Str255& answer) {
        if (!port::EqualText(answer.View(), password.View(), true))
            return false;
        // Remembers the stored spelling and not the typed one, since the remembered password must
        // match exactly: "abc" typed for "Abc" is accepted here, but remembered as typed it would
        // fail for the next account with the same password.
        if (CurrentGroupe != nullptr)
            CurrentGroupe->SetLastPassword(password);
        return true;
    };

    Str255 answer;
    // The :: is needed: without it the name would find this method, which takes no arguments, and
    // not the dialog function.
    if (!::AskPassword(prompt, answer))
        return false;
    if (accept(answer))
        return true;
    // A dialog that answers false ends the attempt quietly; the wrong-password alert is kept for a
    // second wrong answer.
    if (!AskPasswordById(kPasswordTextList, kTextPasswordRetry, answer))
        return false;
    if (accept(answer))
        return true;
    ShowAlertById(kPasswordTextList, kTextPasswordWrong);
    return false;
}

// Bank information.

BankInfo& VRLCompte::GetBankInfo(BankInfo& info)
{
    info = mBankInfo;
    return info;
}

void VRLCompte::SetBankInfo(const BankInfo& info)
{
    mBankInfo = info;
    StorePrefsRecord(kPrefBankInfo);
    Broadcast(kMsgClassCompte, kMsgCompteBankInfoChanged, &mBankInfo);
}

Str255& VRLCompte::GetRIBText(Str255& text)
{
    // The blanks go in whatever the parts hold, so an empty branch code leaves two blanks in a row
    // between the bank code and the account number.
    text.InitEmpty();
    Append(text, mBankInfo.bankCode);
    AppendBlank(text);
    Append(text, mBankInfo.branchCode);
    AppendBlank(text);
    Append(text, mBankInfo.accountNumber);
    AppendBlank(text);
    Append(text, mBankInfo.key);
    return text;
}

Str255& VRLCompte::GetIBANText(Str255& text)
{
    static constexpr uint8_t kBlank[] = {1, ' '};
    text.InitEmpty();
    Append(text, mBankInfo.ibanPrefix);
    Append(text, mBankInfo.bankCode);
    Append(text, mBankInfo.branchCode);
    Append(text, mBankInfo.accountNumber);
    Append(text, mBankInfo.key);
    // Groups the text by four. Positions go up by 5 because each blank already put in moves the
    // rest by one: "ABCDEFGHI" becomes "ABCD EFGHI" at position 5 and "ABCD EFGH I" at 10. The
    // length test asks for a character at that position, so the text never ends with a blank.
    for (int16_t position = 5; position <= 35; position += 5) {
        if (text.GetLength() >= position)
            InsertPString(text.GetPtr(), position, kBlank);
    }
    return text;
}

// Bank contacts.

bool VRLCompte::ChooseContact()
{
    BankInfo info{};
    InitBankInfo(info);
    GetBankInfo(info);

    Str255 rows[kBankContactCount];
    for (int16_t n = 0; n < kBankContactCount; ++n) {
        Str255& row = rows[n];
        row = Str255::FromStringTable(kCompteTextsList, kTextContactRow);
        // The three number texts follow one another in the list, so contact n, counted from 0,
        // takes text 44 + n: the third contact reads text 46. Adding a contact needs a further
        // text right after them.
        const Str255 number =
            Str255::FromStringTable(kContactNumbersList, int16_t(kTextContactNumberFirst + n));
        ReplacePlaceholder(row.GetPtr(), 1, number.GetPtr());
        Append(row, info.contacts[n].name);
    }

    WindowPosition centred{-1, -1};
    // The chooser works on the group's own position record, so a change it makes there outlives
    // this call. The local pair used without a group is lost on return.
    WindowPosition* position = CurrentGroupe != nullptr ? CurrentGroupe->GetWindowPosition1() : &centred;
    int16_t chosen = 0;
    if (!ChooseListRow(Str255::FromStringTable(kCompteMessagesList, kTextChooseContactTitle), rows, chosen,
                       *position))
        return false;
    // Reached only when a row was chosen; otherwise the contact chosen earlier is kept.
    mChosenContact = chosen;
    return true;
}

// Options.

RemiseSettings& VRLCompte::GetRemiseSettings(RemiseSettings& settings)
{
    // Nothing is filled in at this level: the caller gets its own values back.
    return settings;
}

void VRLCompte::SetRemiseSettings(const RemiseSettings& settings)
{
    // The cast only fits Broadcast's parameter; the settings are still the caller's constant
    // object, so listeners may read but not change them.
    Broadcast(kMsgClassCompte, kMsgCompteRemiseChanged, const_cast<RemiseSettings*>(&settings));
}

bool VRLCompte::SetCompteTitres(bool on)
{
    uint8_t flag = on ? 1 : 0;
    Broadcast(kMsgClassCompte, kMsgCompteTitresChanged, &flag);
    return on;
}

namespace {

// Whether the history part holds an operation that is no security's: the first ends the look.
class NonSecurityInHistory : public VRLCompte::HistoryPartVisitor {
public:
    bool Found() const { return mFound; }
    VRLCompte::HistoryVisit Operation(OperationRecord& operation) override
    {
        mFound = operation.isTitre == 0;
        return mFound ? VRLCompte::HistoryVisit::kStop : VRLCompte::HistoryVisit::kGoOn;
    }
    VRLCompte::HistoryVisit SousOperation(const OperationRecord&, SousOperationRecord&) override
    {
        // Split lines do not count here: the answer rests on the isTitre mark of the operation
        // itself.
        return VRLCompte::HistoryVisit::kGoOn;
    }

private:
    bool mFound = false;
};

} // namespace

bool VRLCompte::HasNonSecurityOperations()
{
    OperationRecord operation;
    int32_t position = 0;
    for (bool found = GetFirstOperation(operation, position); found;
         found = GetNextOperation(operation, position)) {
        if (operation.isTitre == 0)
            return true;
    }
    // The history part is visited only when no operation walked above has answered, so an ordinary
    // operation found there saves the visit.
    NonSecurityInHistory history;
    VisitHistoryPart(history);
    return history.Found();
}

OperationDefaults& VRLCompte::GetDefaultValues(OperationDefaults& defaults)
{
    defaults = mDefaultValues;
    return defaults;
}

void VRLCompte::SetDefaultValues(const OperationDefaults& defaults)
{
    mDefaultValues = defaults;
    StorePrefsRecord(kPrefDefaultValues);
    Broadcast(kMsgClassCompte, kMsgCompteDefaultsChanged, &mDefaultValues);
}

// Balances.

void VRLCompte::SetReport(const MontantSet& report)
{
    // The old opening balance is read first because the change message carries both the old and
    // the new one.
    MontantSet previous;
    GetReport(previous);
    ReportChanged(previous, report);
}

void VRLCompte::ReportChanged(const MontantSet& previous, const MontantSet& current)
{
    // The totals take the new starting points first, so that the balances answered to the
    // listeners of the change are already the new ones.
    if (mTotaux)
        mTotaux->UpdateSoldes();
    // The message holds the address of this copy, so its value stays the same for each listener
    // even if one of them changes what `current` refers to. The copy is gone after Broadcast
    // returns.
    const MontantSet currentCopy = current;
    VRLReportChange change{previous, &currentCopy};
    Broadcast(kMsgClassCompte, kMsgCompteReportChanged, &change);
}

MontantSet& VRLCompte::GetPlusValues(MontantSet& plusValues)
{
    // The latent gains are the totals'; an account without its totals member has none.
    if (mTotaux)
        return mTotaux->GetPlusValues(plusValues);
    plusValues.Clear();
    return plusValues;
}

void VRLCompte::BroadcastPlusValues(int32_t value)
{
    VRLPlusValuesMessage message{};
    message.plusValues.Clear();
    GetPlusValues(message.plusValues);
    message.value = value;
    Broadcast(kMsgClassCompte, kMsgComptePlusValues, &message);
}

MontantSet& VRLCompte::GetBalance(MontantSet& balance)
{
    MontantSet report;
    MontantSet sommes;
    MontantSet plusValues;
    GetReport(report);
    GetSommes(sommes);
    GetPlusValues(plusValues);
    // The three statuses stay apart here, each field holding only its own amounts;
    // GetCumulativeBalance does the adding up.
    balance.prevu = (report.prevu + sommes.prevu) + plusValues.prevu;
    balance.engage = (report.engage + sommes.engage) + plusValues.engage;
    balance.pointe = (report.pointe + sommes.pointe) + plusValues.pointe;
    return balance;
}

MontantSet& VRLCompte::GetCumulativeBalance(MontantSet& balance)
{
    MontantSet total;
    GetBalance(total);
    // Each status takes in the one before: 100 pointe, 20 engage and -30 prevu give 100, 120 and
    // 90. The engage line must come before the prevu line, which uses its result.
    balance.pointe = total.pointe;
    balance.engage = total.engage + total.pointe;
    balance.prevu = total.prevu + balance.engage;
    return balance;
}

bool VRLCompte::GetOpeningBalanceOf(const CPFileSpec& file, MontantSet& balance)
{
    VRLCompte* other = nullptr;
    // Only an account open in the group can answer; otherwise `balance` is left untouched and the
    // caller must not use it.
    if (CurrentGroupe == nullptr || !CurrentGroupe->FindOpenCompteDocumentBySpec(file, other))
        return false;
    MontantSet report;
    MontantSet sommes;
    other->GetReport(report);
    other->GetSommes(sommes);
    // Unlike GetBalance, this leaves out the latent gains: what is carried over is the opening
    // balance plus the operations.
    balance = MontantSet::Sum(report, sommes);
    return true;
}

// Module display records.

VRLCompteListPrefs& VRLCompte::GetListPrefs(VRLCompteListPrefs& prefs)
{
    prefs = mListPrefs;
    return prefs;
}

void VRLCompte::SetListPrefs(const VRLCompteListPrefs& prefs)
{
    mListPrefs = prefs;
    StorePrefsRecord(kPrefListe);
}

MontantDepRec& VRLCompte::GetChangeTotals(MontantDepRec& totals)
{
    totals = mChangeTotals;
    return totals;
}

MontantDepRec& VRLCompte::GetPointeChangeTotals(MontantDepRec& totals)
{
    totals = mPointeChangeTotals;
    return totals;
}

// The kind is not looked at, here or in SetBilanPrefs: all kinds of balance module share one
// record, and the last one stored counts.
VRLCompteBilanPrefs& VRLCompte::GetBilanPrefs(uint8_t, VRLCompteBilanPrefs& prefs)
{
    prefs = mBilanPrefs;
    return prefs;
}

void VRLCompte::SetBilanPrefs(uint8_t, const VRLCompteBilanPrefs& prefs)
{
    mBilanPrefs = prefs;
    StorePrefsRecord(kPrefBilan);
}

VRLCompteAffectationsPrefs& VRLCompte::GetAffectationsPrefs(VRLCompteAffectationsPrefs& prefs)
{
    prefs = mAffectationsPrefs;
    return prefs;
}

void VRLCompte::SetAffectationsPrefs(const VRLCompteAffectationsPrefs& prefs)
{
    mAffectationsPrefs = prefs;
    StorePrefsRecord(kPrefAffectations);
}

VRLCompteBilanCroisePrefs& VRLCompte::GetBilanCroisePrefs(VRLCompteBilanCroisePrefs& prefs)
{
    prefs = mBilanCroisePrefs;
    return prefs;
}

void VRLCompte::SetBilanCroisePrefs(const VRLCompteBilanCroisePrefs& prefs)
{
    mBilanCroisePrefs = prefs;
    StorePrefsRecord(kPrefBilanCroise);
}

VRLCompteFiltresPrefs& VRLCompte::GetFiltresPrefs(VRLCompteFiltresPrefs& prefs)
{
    prefs = mFiltresPrefs;
    return prefs;
}

void VRLCompte::SetFiltresPrefs(const VRLCompteFiltresPrefs& prefs)
{
    mFiltresPrefs = prefs;
    StorePrefsRecord(kPrefFiltres);
}

VRLCompteTresorPrefs& VRLCompte::GetTresorPrefs(VRLCompteTresorPrefs& prefs)
{
    prefs = mTresorPrefs;
    return prefs;
}

void VRLCompte::SetTresorPrefs(const VRLCompteTresorPrefs& prefs)
{
    mTresorPrefs = prefs;
    StorePrefsRecord(kPrefTresor);
}

VRLCompteTitresPrefs& VRLCompte::GetTitresPrefs(VRLCompteTitresPrefs& prefs)
{
    prefs = mTitresPrefs;
    return prefs;
}

void VRLCompte::SetTitresPrefs(const VRLCompteTitresPrefs& prefs)
{
    mTitresPrefs = prefs;
    StorePrefsRecord(kPrefTitres);
}

VRLTelPrefs& VRLCompte::GetTelPrefs(VRLTelPrefs& prefs)
{
    prefs = mTelPrefs;
    return prefs;
}

void VRLCompte::SetTelPrefs(const VRLTelPrefs& prefs)
{
    mTelPrefs = prefs;
    StorePrefsRecord(kPrefTelPrefs);
}

CPFileSpec& VRLCompte::GetTelFileSpec(CPFileSpec& spec)
{
    // The file sits beside the account's own, with the same folder and name; only the type is
    // replaced.
    GetFileSpec(spec);
    spec.type = kTelFileType;
    return spec;
}

int16_t& VRLCompte::GetLastNoteId(int16_t& id)
{
    id = mLastNoteId;
    return id;
}

void VRLCompte::SetLastNoteId(const int16_t& id)
{
    mLastNoteId = id;
    StorePrefsRecord(kPrefNotes);
}

VRLCompteRelevesPrefs& VRLCompte::GetRelevesPrefs(VRLCompteRelevesPrefs& prefs)
{
    prefs = mRelevesPrefs;
    return prefs;
}

void VRLCompte::SetRelevesPrefs(const VRLCompteRelevesPrefs& prefs)
{
    // Changes the member only. Nothing is written, as these settings have no record in the
    // catalogue.
    mRelevesPrefs = prefs;
}

EcheancierAlerts& VRLCompte::GetEcheancierPrefs(EcheancierAlerts& alerts)
{
    alerts = mEcheancierPrefs;
    return alerts;
}

void VRLCompte::SetEcheancierPrefs(const EcheancierAlerts& alerts)
{
    mEcheancierPrefs = alerts;
    StorePrefsRecord(kPrefEcheancier);
    Broadcast(kMsgClassCompte, kMsgEcheancierPrefsChanged, &mEcheancierPrefs);
}

// Object model.

Str255& VRLCompte::GetName(Str255& name)
{
    return GetFileName(name);
}

void VRLCompte::SetBilanModule(uint8_t kind, VRLCompteBilan* module)
{
    // The kind is the index into mBilanModules, so one past the end is ignored rather than written
    // outside the array. A null module empties the slot.
    if (kind < kBilanKinds)
        mBilanModules[kind] = module;
}

// Member records of the PREF set.

namespace {

// A member record at its initial value: cleared, then given its initial fields.
template <class Record, class Initialiser> void SetInitial(Record& record, Initialiser initialise)
{
    // The record is cleared before the initialiser runs because ReadPrefsEntry also comes here
    // with a member already in use: fields the initialiser leaves alone would otherwise keep their
    // old values.
    record = Record{};
    initialise(record);
}

} // namespace

// One row per stored setting: id, stored size, name (a list and index, or a literal with both at
// 0), access to the member, member size, initial value. The constructor, ReadPrefsRecords and the
// store methods all loop over it, so a new row is enough to have a setting initialised, read and
// stored.
std::span<const VRLComptePrefsEntry> VRLCompte::GetPrefsCatalogue()
{
    // The table is static and shared by all accounts, so the functions in it capture nothing and
    // get the account as an argument. Only the bank information has a stored size stated apart
    // from its member's size.
    static const VRLComptePrefsEntry kCatalogue[] = {
        {kPrefBankInfo, BankInfo::kStoredSize, kPrefNamesList, 1, nullptr,
         [](VRLCompte& c) -> void* { return &c.mBankInfo; }, sizeof(BankInfo),
         [](VRLCompte& c) { SetInitial(c.mBankInfo, InitBankInfo); }},
        {kPrefDefaultValues, sizeof(OperationDefaults), kPrefNamesList, 2, nullptr,
         [](VRLCompte& c) -> void* { return &c.mDefaultValues; }, sizeof(OperationDefaults),
         [](VRLCompte& c) { SetInitial(c.mDefaultValues, InitOperationDefaults); }},
        {kPrefUserAddress, sizeof(VRLOwnerAddress), kPrefNamesList, 3, nullptr,
         [](VRLCompte& c) -> void* { return &c.mOwnerAddress; }, sizeof(VRLOwnerAddress),
         [](VRLCompte& c) { SetInitial(c.mOwnerAddress, ClearAddressLines); }},
        {kPrefListe, sizeof(VRLCompteListPrefs), kPrefNamesList, 4, nullptr,
         [](VRLCompte& c) -> void* { return &c.mListPrefs; }, sizeof(VRLCompteListPrefs),
         [](VRLCompte& c) { SetInitial(c.mListPrefs, InitCompteParams); }},
        {kPrefBilan, sizeof(VRLCompteBilanPrefs), kPrefNamesList, 5, nullptr,
         [](VRLCompte& c) -> void* { return &c.mBilanPrefs; }, sizeof(VRLCompteBilanPrefs),
         [](VRLCompte& c) { SetInitial(c.mBilanPrefs, InitModulePeriodPrefs); }},
        {kPrefAffectations, sizeof(VRLCompteAffectationsPrefs), 0, 0, "Affectations",
         [](VRLCompte& c) -> void* { return &c.mAffectationsPrefs; }, sizeof(VRLCompteAffectationsPrefs),
         [](VRLCompte& c) { SetInitial(c.mAffectationsPrefs, InitModulePeriodPrefsF); }},
        {kPrefBilanCroise, sizeof(VRLCompteBilanCroisePrefs), 0, 0, "Bilan croisé",
         [](VRLCompte& c) -> void* { return &c.mBilanCroisePrefs; }, sizeof(VRLCompteBilanCroisePrefs),
         [](VRLCompte& c) { SetInitial(c.mBilanCroisePrefs, InitModulePeriodPrefsG); }},
        {kPrefFiltres, sizeof(VRLCompteFiltresPrefs), kPrefNamesList, 6, nullptr,
         [](VRLCompte& c) -> void* { return &c.mFiltresPrefs; }, sizeof(VRLCompteFiltresPrefs),
         [](VRLCompte& c) { SetInitial(c.mFiltresPrefs, InitModulePeriodPrefsB); }},
        {kPrefTresor, sizeof(VRLCompteTresorPrefs), kPrefNamesList, 7, nullptr,
         [](VRLCompte& c) -> void* { return &c.mTresorPrefs; }, sizeof(VRLCompteTresorPrefs),
         [](VRLCompte& c) { SetInitial(c.mTresorPrefs, InitModulePeriodPrefsD); }},
        {kPrefTitres, sizeof(VRLCompteTitresPrefs), kPrefNamesList, 8, nullptr,
         [](VRLCompte& c) -> void* { return &c.mTitresPrefs; }, sizeof(VRLCompteTitresPrefs),
         [](VRLCompte& c) { SetInitial(c.mTitresPrefs, InitModulePeriodPrefsC); }},
        {kPrefTelPrefs, sizeof(VRLTelPrefs), kPrefNamesList, 9, nullptr,
         [](VRLCompte& c) -> void* { return &c.mTelPrefs; }, sizeof(VRLTelPrefs),
         [](VRLCompte& c) { SetInitial(c.mTelPrefs, InitTelLine); }},
        {kPrefNotes, sizeof(int16_t), kPrefNamesList, 10, nullptr,
         [](VRLCompte& c) -> void* { return &c.mLastNoteId; }, sizeof(int16_t),
         [](VRLCompte& c) { c.mLastNoteId = kInitialLastNoteId; }},
        {kPrefEcheancier, sizeof(EcheancierAlerts), 0, 0, "Echéancier",
         [](VRLCompte& c) -> void* { return &c.mEcheancierPrefs; }, sizeof(EcheancierAlerts),
         [](VRLCompte& c) { SetInitial(c.mEcheancierPrefs, InitEcheancierAlerts); }},
    };
    return kCatalogue;
}

void VRLCompte::ReadPrefsEntry(CPResourceSet& preferences, const VRLComptePrefsEntry& entry)
{
    // The initial value comes first, so a missing record leaves the default and a short one leaves
    // the default in the bytes it does not cover. StorePrefsRecord also counts on this when it
    // goes back after a refused store.
    entry.initial(*this);
    // The smaller size is the limit, so a record with padding at its end cannot overrun the
    // member.
    preferences.ReadRecordIfExists(entry.id, entry.member(*this),
                                   std::min(entry.storedSize, entry.memberSize));
    // Must come after the read, since it is the stored record that can put a 0 over the initial
    // rule.
    if (entry.id == kPrefDefaultValues && mDefaultValues.monthRule == 0)
        mDefaultValues.monthRule = kMonthRuleCurrent;
}

void VRLCompte::ReadPrefsRecords(CPResourceSet& preferences)
{
    for (const VRLComptePrefsEntry& entry : GetPrefsCatalogue())
        ReadPrefsEntry(preferences, entry);
}

namespace {

// Whether the set holds the record already, with that name and those bytes.
bool HoldsRecord(CPResourceSet& set, int16_t id, const Str255& name, const std::vector<uint8_t>& image)
{
    Handle stored = nullptr;
    // A record that cannot be read counts as different, so the caller goes on to write it.
    if (!set.Exists(id) || !set.ReadRecordToHandle(id, stored) || stored == nullptr)
        return false;
    // The sizes are compared first, so memcmp stays within both blocks.
    bool same = GetHandleSize(stored) == uint32_t(image.size());
    if (same && !image.empty()) {
        // The inner block ends the lock before the handle is disposed of below.
        HandleLock lock(stored);
        same = std::memcmp(lock.GetData(), image.data(), image.size()) == 0;
    }
    DisposeHandle(stored);
    Str255 storedName;
    // The name is compared too, so a record with the same bytes under another name is stored
    // again. It is not looked up when the bytes already differ.
    return same && set.GetName(id, storedName).View() == name.View();
}

} // namespace

void VRLCompte::StorePrefsEntry(CPResourceSet& preferences, const VRLComptePrefsEntry& entry)
{
    // The stored image may be longer than the member (padding): it is written as zeros.
    std::vector<uint8_t> image(size_t(entry.storedSize), 0);
    // With a stored size of 10 and a member of 8, eight bytes are copied and two stay zero; the
    // minimum also keeps a longer member from overrunning the image.
    std::memcpy(image.data(), entry.member(*this), size_t(std::min(entry.storedSize, entry.memberSize)));
    // The literal names hold accented letters in UTF-8, as in "Bilan croisé", hence the
    // conversion.
    const Str255 name = entry.literalName != nullptr
                            ? Str255::FromUtf8(entry.literalName)
                            : Str255::FromStringTable(entry.nameList, entry.nameIndex);
    // A choice made again (the same size, OK with nothing changed) writes nothing.
    if (HoldsRecord(preferences, entry.id, name, image))
        return;
    // A refused store leaves as an exception, which both StorePrefsRecords and StorePrefsRecord
    // catch.
    preferences.StoreRecordOrRaise(entry.id, name, image.data(), entry.storedSize);
}

bool VRLCompte::StorePrefsRecords(CPResourceSet& preferences)
{
    // One refused record does not stop the others: each entry has its own try, and the result only
    // says whether all of them were stored.
    bool allStored = true;
    for (const VRLComptePrefsEntry& entry : GetPrefsCatalogue()) {
        try {
            StorePrefsEntry(preferences, entry);
        } catch (...) {
            allStored = false;
        }
    }
    return allStored;
}

void VRLCompte::SayWriteNotStored()
{
    // An account whose command was refused takes no write until read again: said then.
    if (WritesRefused())
        return;
    CPFileSpec file;
    GetFileSpec(file);
    SayNotStored(file);
}

void VRLCompte::SayNoteNotStored(const Str255& note, bool keptOpen)
{
    CPFileSpec file;
    GetFileSpec(file);
    ::SayNoteNotStored(file, note, keptOpen);
}

void VRLCompte::StorePrefsRecord(int16_t id)
{
    // Before the opening completes the files stay as they were (a refused opening writes
    // nothing); while the account closes, its closing stores every record.
    if (!mInitialised || mClosed)
        return;
    // An id that is not in the catalogue does nothing.
    for (const VRLComptePrefsEntry& entry : GetPrefsCatalogue()) {
        if (entry.id != id)
            continue;
        // Stored, or refused at once: the member goes back to what the file holds (its initial
        // value when the file has no such record yet), and the failure is said naming the account
        // and why.
        CPResourceSet& preferences = GetPreferencesSet();
        try {
            StorePrefsEntry(preferences, entry);
            StoredAgain();
        } catch (...) {
            // With mStoredAtClose set, the refusal is not said and the member keeps its new value,
            // which the closing can still store.
            if (mStoredAtClose)
                return;
            SayWriteNotStored();
            try {
                // A failure of this read is swallowed because ReadPrefsEntry has set the initial
                // value before touching the set, so the member is in a known state either way.
                ReadPrefsEntry(preferences, entry);
            } catch (...) {
            }
        }
        return;
    }
}

// Price-update files.

namespace {

constexpr char kFieldSeparator = '\t';
// The fields are, in order, the security's name, its code, the buy price and the sell price.
// Further fields on a line are ignored.
constexpr size_t kPriceFileFields = 4;

// A field of a price-update file: no TAB or line end may enter it.
std::string_view FieldText(ConstPStr text, std::string& scratch)
{
    // The view returned points into `scratch`, so it must be used before the next call with the
    // same string; WriteTitresFile appends it at once. Each separator becomes one blank, which
    // keeps the length.
    scratch.assign(PStringView(text));
    for (char& character : scratch) {
        if (character == '\t' || character == '\r' || character == '\n')
            character = ' ';
    }
    return scratch;
}

// The lines of a file whose lines end with CR, CR LF or LF.
std::vector<std::string_view> SplitLines(std::string_view data)
{
    // The views point into `data`, which must outlive them. Blank lines are kept so that line
    // numbers match the document: "a\r\n\r\nb\n" gives "a", "" and "b". A final line end adds no
    // extra line, and empty data gives one empty line, so the result is never empty.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= data.size()) {
        const size_t end = data.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            if (start < data.size() || lines.empty())
                lines.push_back(data.substr(start));
            break;
        }
        lines.push_back(data.substr(start, end - start));
        start = end + 1;
        if (data[end] == '\r' && start < data.size() && data[start] == '\n')
            ++start;
    }
    return lines;
}

// The TAB-separated fields of one line, each cut to 255 characters.
std::vector<Str255> SplitFields(std::string_view line)
{
    // There is always at least one field, so a caller may read the first one without a test.
    // Neighbouring TABs give empty fields: "A", TAB, TAB, "B" gives three, the middle one empty.
    std::vector<Str255> fields;
    size_t start = 0;
    while (true) {
        const size_t end = line.find(kFieldSeparator, start);
        fields.push_back(
            Str255::FromBytes(line.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

// Whether the price's text, as the file is written, fits 255 characters.
bool FitsPriceFile(double price, int16_t decimals, bool grouped)
{
    // The text itself is thrown away; only whether it was written whole matters. The buffer holds
    // the length byte and 255 characters.
    uint8_t text[kPStringMax + 1];
    return NumberToWholePString(price, text, uint16_t(decimals), grouped);
}

// A text of the file within a message: at most 30 characters, "…" where it was cut.
Str255 Quoted(std::string_view text)
{
    constexpr size_t kShown = 30;
    if (text.size() <= kShown)
        return Str255::FromBytes(text);
    // Keeps 29 characters and adds the mark, so a text of 31 characters shows as 30. The mark is
    // one byte, "…" in Windows-1252.
    std::string cut(text.substr(0, kShown - 1));
    cut += '\x85';
    return Str255::FromBytes(cut);
}

// What the person reads of a refused price file: the line, the field, what it holds and what to
// type; nothing was updated.
Str255 PriceFileRefusalText(const VRLCompte::TitresFileRefusal& refused)
{
    using Refusal = VRLCompte::TitresFileRefusal;
    const int16_t textIndex = refused.fault == Refusal::kOtherCode  ? kTextPriceFileOtherCode
                              : refused.fault == Refusal::kMissing  ? kTextPriceFileMissing
                              : refused.fault == Refusal::kTooLarge ? kTextPriceFileTooLong
                                                                    : kTextPriceFileLine;
    Str255 message = Str255::FromStringTable(kCompteErrorsList, textIndex);
    Str255 number;
    IntegerToPString(refused.line, number.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 1, number.GetPtr());
    const Str255 titre = Quoted(refused.titre);
    // This message has its own order: ^2 is the code found in the file and ^3 the security. It
    // names no price field and has no hint.
    if (refused.fault == Refusal::kOtherCode) {
        ReplacePlaceholder(message.GetPtr(), 2, Quoted(refused.text).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 3, titre.GetPtr());
        return message;
    }
    // Fields are counted from 1 here, so 3 is the buy price and any other value reads as the sell
    // price.
    const Str255 field =
        Str255::FromStringTable(kTitreFieldsList, refused.field == 3 ? kTextBuyPrice : kTextSellPrice);
    ReplacePlaceholder(message.GetPtr(), 2, field.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 3, titre.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 4, Quoted(refused.text).GetPtr());
    // For a missing or too large price the hint stays empty, and replacing ^5 with it removes the
    // mark from the message.
    Str255 hint;
    if (refused.fault == Refusal::kNotANumber)
        AppendTypedNumberHint(hint, refused.number, kWrittenDecimals);
    ReplacePlaceholder(message.GetPtr(), 5, hint.GetPtr());
    return message;
}

// The file's path; false when it does not fit 255 characters (a cut path names another file).
bool PathOf(const CPFileSpec& file, std::string& path)
{
    // Counts the path before it is built: folder, a backslash if the folder has none at its end,
    // name, and four characters for a type. "C:\Docs" with a name of 7 and a type makes 7 + 1 + 7
    // + 4 = 19. The length comes first in a Pascal string, so the element at that index is the
    // last character.
    const size_t folderLength = PStringLength(file.folder);
    const bool needsSeparator = folderLength > 0 && file.folder[folderLength] != '\\';
    const size_t typeLength = file.type == 0 ? 0 : 4;
    if (folderLength + (needsSeparator ? 1 : 0) + PStringLength(file.name) + typeLength > size_t(kPStringMax))
        return false;
    uint8_t text[kPStringMax + 1];
    FileSpecToPath(file, text);
    path.assign(PStringView(text));
    return true;
}

} // namespace

bool VRLCompte::WriteTitresFile(const CPFileSpec& file)
{
    try {
        CPResourceSet& titres = GetTitresSet();
        const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
        const bool grouped = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
        // The whole text is built in memory before the file is touched, so a price refused halfway
        // leaves the old file as it was.
        std::string contents;
        std::string scratch;
        const int16_t count = titres.Count();
        for (int16_t position = 1; position <= count; ++position) {
            const int16_t id = titres.IdAt(position, true);
            Titre titre;
            InitTitre(titre);
            titres.ReadRecord(id, &titre, sizeof(titre));
            Str255 name;
            titres.GetName(id, name);
            // The ISIN code goes first and the SICOVAM code stands in when it is empty;
            // ReadTitresFile accepts either one.
            ConstPStr code = PStringLength(titre.isin) > 0 ? titre.isin : titre.sicovam;
            uint8_t buy[kPStringMax + 1];
            uint8_t sell[kPStringMax + 1];
            // A cut price would read back as another number: nothing is written.
            if (!NumberToWholePString(titre.buyPrice, buy, uint16_t(decimals), grouped) ||
                !NumberToWholePString(titre.sellPrice, sell, uint16_t(decimals), grouped))
                return false;
            contents += FieldText(name.GetPtr(), scratch);
            contents += kFieldSeparator;
            contents += FieldText(code, scratch);
            contents += kFieldSeparator;
            contents += PStringView(buy);
            contents += kFieldSeparator;
            contents += PStringView(sell);
            contents += "\r\n";
        }
        // The old file stays whole until the new one is complete.
        std::string path;
        return PathOf(file, path) && port::ReplaceFileContents(path, contents) == port::kErrorNone;
    } catch (...) {
        return false;
    }
}

bool VRLCompte::ReadTitresFile(const CPFileSpec& file)
{
    TitresFileRefusal refused;
    try {
        // A refused line still makes the other overload return true, with its number in
        // refused.line, so both must be tested to know that the prices were updated.
        return ReadTitresFile(file, refused) && refused.line == 0;
    } catch (...) {
        return false;
    }
}

// The file is another program's: its bytes are read by ReadForeignText (a text it refuses raises
// its CPException, 25821 or 25822, to the caller), its prices by the decimal marks they show
// together (AmountMarkSurvey: "1.234,60", "1,5", "12.5").
bool VRLCompte::ReadTitresFile(const CPFileSpec& file, TitresFileRefusal& refused)
{
    refused = TitresFileRefusal();
    std::string data;
    std::string path;
    if (!PathOf(file, path) || port::ReadFileContents(path, data) != port::kErrorNone)
        return false;
    // Another program's file: its bytes are read as every such file is (UTF-8 or Windows-1252; a
    // character the program cannot hold refuses it, raised to the caller).
    const std::string text = ReadForeignText(std::move(data));
    std::vector<TitrePriceUpdate> updates;
    try {
        const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
        const bool grouped = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
        const std::vector<std::string_view> lines = SplitLines(text);
        // Only the first line judges the format, even if it is a title line. Later lines that are
        // too short are refused one by one, and only if they name a security of the account.
        if (lines.empty() || SplitFields(lines.front()).size() < kPriceFileFields)
            return false;

        // The prices decide their decimal mark together: "1.234,60" and "1,5" in one file, or
        // "1.234" where the others show none (read as the person types it).
        AmountMarkSurvey marks;
        marks.SetUndecidedDecimalMark(GetDecimalSeparator());
        marks.Begin();
        for (std::string_view line : lines) {
            const std::vector<Str255> fields = SplitFields(line);
            for (size_t field = 2; field < kPriceFileFields && field < fields.size(); ++field) {
                // This first pass is only for the survey: the values read are dropped, and the
                // same texts are read again after End, once the decimal mark is settled.
                double value = 0.0;
                ReadSurveyedNumber(fields[field].View(), marks, value);
            }
        }
        marks.End();

        // Every line is read before any price changes: a line refused leaves every price as it was.
        CPResourceSet& titres = GetTitresSet();
        int32_t lineNumber = 0;
        for (std::string_view line : lines) {
            ++lineNumber;
            const std::vector<Str255> fields = SplitFields(line);
            // A line that names no security of the account (a title line, another account's
            // security) is passed over.
            if (!titres.NameExists(fields[0]))
                continue;
            const int16_t id = titres.IdByName(fields[0]);
            Titre titre;
            InitTitre(titre);
            titres.ReadRecord(id, &titre, sizeof(titre));
            // Records the refusal and returns true, since the file itself was read. `field` counts
            // from 0 and is stored counted from 1, so field 2 becomes 3, the buy price.
            auto refuse = [&](TitresFileRefusal::Fault fault, size_t field, AmountTextRefusal number) {
                refused.line = lineNumber;
                refused.field = int16_t(field + 1);
                refused.fault = fault;
                refused.number = number;
                refused.titre.assign(fields[0].View());
                if (field < fields.size())
                    refused.text.assign(fields[field].View());
                return true;
            };
            const std::string_view code = fields.size() > 1 ? fields[1].View() : std::string_view();
            // An empty code passes, since the name has already found the security. A code that is
            // given must match one of the two exactly, case included, or prices could go to the
            // wrong security.
            if (!code.empty() && !port::EqualText(code, PStringView(titre.sicovam), false) &&
                !port::EqualText(code, PStringView(titre.isin), false))
                return refuse(TitresFileRefusal::kOtherCode, 1, AmountTextRefusal::kNone);
            // Names the first price that is missing: a line with three fields reports the sell
            // price, while one holding only the name reports the buy price, because the minimum of
            // 2 skips the code field.
            if (fields.size() < kPriceFileFields)
                return refuse(TitresFileRefusal::kMissing, std::max<size_t>(fields.size(), 2),
                              AmountTextRefusal::kNone);
            double prices[2] = {};
            for (size_t field = 2; field < kPriceFileFields; ++field) {
                // Fields 2 and 3, counted from 0, go to prices[0] for buying and prices[1] for
                // selling.
                double& price = prices[field - 2];
                const AmountTextRefusal read = ReadSurveyedNumber(fields[field].View(), marks, price);
                // More digits than a price keeps exactly, or a text that would not fit when written.
                if (read == AmountTextRefusal::kTooManyDigits ||
                    (read == AmountTextRefusal::kNone && !FitsPriceFile(price, decimals, grouped)))
                    return refuse(TitresFileRefusal::kTooLarge, field, AmountTextRefusal::kTooManyDigits);
                if (read != AmountTextRefusal::kNone)
                    return refuse(TitresFileRefusal::kNotANumber, field, read);
            }
            // A security named on two lines is entered twice; as the updates are written in order,
            // the prices of the later line remain.
            updates.push_back({id, prices[0], prices[1]});
        }
    } catch (...) {
        return false;
    }
    // Called outside the try so that the exception for a refused store reaches the caller and does
    // not become a plain false.
    StoreTitresPrices(updates);
    return true;
}

// The prices of one file reach the account's files together or not at all: one command, whose
// refused store is said by the store (naming the account and why) and raised as the silent code.
void VRLCompte::StoreTitresPrices(std::span<const TitrePriceUpdate> updates)
{
    {
        // The inner block ends the command before WritesRefused is asked below, so the answer
        // covers the end of the command as well.
        const CompteCommandScope command(*this);
        CPResourceSet& titres = GetTitresSet();
        for (const TitrePriceUpdate& update : updates) {
            Titre titre;
            InitTitre(titre);
            // The record is read again, so that only the two prices and the update date change and
            // the other fields are written back as read.
            titres.ReadRecord(update.id, &titre, sizeof(titre));
            titre.buyPrice = update.buy;
            titre.sellPrice = update.sell;
            titre.updated = StoredDate(GetCurrentDateTime());
            titres.WriteRecord(update.id, &titre, sizeof(titre));
        }
    }
    if (WritesRefused())
        throw CPException(kExceptionSilent);
}

bool VRLCompte::UpdateTitresFromLinkedFile(const VRLCompteTitresPrefs& prefs)
{
    CPResourceStorage& storage = GetStorage();
    const int16_t aliasId = prefs.columns;
    // Having no linked file to read counts as success, not as a failure to report. The alias id
    // comes from the `columns` field of the settings.
    if (prefs.byte8 == 0 || !FileAliasExists(storage, aliasId))
        return true;
    CPFileSpec ownFile;
    GetFileSpec(ownFile);
    const Str255 prompt = Str255::FromStringTable(kCompteMessagesList, kTextLocatePriceFile);
    static constexpr FourCharCode kTextFileType = FourCharLo(".TXT");
    CPFileSpec linked;
    // An alias that does not resolve also answers true: false is kept for a file that was found
    // but whose prices were not updated.
    if (!ResolveFileAlias(storage, aliasId, true, &prompt, &kTextFileType, 1, &ownFile, linked))
        return true;
    return ReadTitresFileShowingErrors(linked);
}

bool VRLCompte::ReadTitresFileShowingErrors(const CPFileSpec& file)
{
    // Shows one message for each way to fail: the format alert when nothing could be read, the
    // exception's own report, or the text naming the refused line. The silent code thrown by
    // StoreTitresPrices also ends in the catch below.
    TitresFileRefusal refused;
    try {
        if (!ReadTitresFile(file, refused)) {
            ShowAlertById(kCompteErrorsList, kTextPriceFileFormat);
            return false;
        }
    } catch (const CPException& refusal) {
        // A text the program cannot read says why, naming its line.
        ReportException(refusal);
        return false;
    }
    if (refused.line == 0)
        return true;
    ShowAlert(PriceFileRefusalText(refused));
    return false;
}
