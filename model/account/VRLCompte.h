#pragma once
// The document of one open account (a ".CPT" file and its ".RSC" companion), platform-free.
// Every window, report and import reaches the account through it: balances by state, the
// previous-year link, password, bank details, defaults for new operations, module display
// records, prices read from a file. The storage layer fills the pure operations; a framework
// layer above it opens the module windows.

#include "foundation/CPBroadcaster.h"
#include "foundation/CPCommandHandler.h"
#include "foundation/CPFunctionsProvider.h"
#include "foundation/CPLifeControler.h"
#include "foundation/CPModelObject.h"
#include "foundation/CPObjectArray.h"
#include "foundation/CPPersistent.h"
#include "foundation/CPVariablesProvider.h"
#include "foundation/FourCharCode.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLPlateformCompte.h"
#include "model/account/VRLRecordReferences.h"
#include "model/account/VRLSmallNoteHandler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class VRLOperationReader;
class CPResourceSet;
class CPResourceStorage;
class CPStream;
class Str255;
enum class AmountTextRefusal : uint8_t;
struct CPFileSpec;
template <typename X> class CPResourceSet_T;
template <typename X> class CPArray_T;
struct WindowPlacementRecord;
struct WindowPosition;
class VRLColumnList;
class VRLCompteTotaux;
class VRLOperationIndex;
class VRLBankLineIndex;
class VRLCompteChangeLog;
class CPFormattedStream;
class VRLCompteResIndexesSet;
class VRLComptePreferencesSet;
class VRLCompteCategoriesSet;
class VRLCompteAffectationsSet;
class VRLCompteChequiersSet;
class VRLCompteTargetsSet;
class VRLCompteModesSet;
class VRLCompteOpAutosSet;
class VRLCompteOpGeneratesSet;
class VRLCompteAutosSsOpsSet;
class VRLCompteOpPredsSet;
class VRLComptePredSsOpsSet;
class VRLDizoroDsOpPredsSet;
class VRLCompteDicoSet;
class VRLCompteTitresSet;
class VRLCompteLibellesSet;
class VRLCompteFiltersSet;
class VRLCompteFiltersSetsSet;
class VRLDizoroDelectionsSet;
class VRLCompteListColumnsSet;
class VRLCompteEventsSet;
class VRLDizoroDimulationsSet;
class VRLPlacementEmpruntSet;
class VRLCompteTauxTVASet;
class VRLTablePrefsSet;
class VRLPageSetupSet;
class VRLCompteNotesTextSet;
class VRLCompteNotesStyleSet;
class VRLSmallNotesTextSet;
class VRLSmallNotesStyleSet;
class VRLSmallNotesInfosSet;
class VRLCompteList;
class VRLCompteRegister;
class VRLCompteBilan;
class VRLCompteAffectations;
class VRLCompteBilanCroise;
class VRLCompteTresor;
class VRLCompteFiltres;
class VRLCompteTitres;
class VRLCompteTel;
class VRLCompteNotes;
class VRLCompteReleves;
class CPText;
class CPDialDialog;
struct CPPrefsPaneRequest;
struct VRLSelectionMask;
struct VRLUserEcheancierItem;
class CPStream;
class VRLCompte;

// Messages of the account, class 'CPTE'.
constexpr FourCharCode kMsgClassCompte = FourCharHi("CPTE");
constexpr int32_t kMsgCompteDeviseChanged = 1;   // no parameter
constexpr int32_t kMsgCompteBankInfoChanged = 2; // the account's BankInfo
constexpr int32_t kMsgCompteOwnerChanged = 3;    // no parameter
constexpr int32_t kMsgCompteDefaultsChanged = 4; // the account's OperationDefaults
constexpr int32_t kMsgOperationAdded = 5;
constexpr int32_t kMsgOperationModified = 6;
constexpr int32_t kMsgOperationDeleted = 7;
constexpr int32_t kMsgSousOperationAdded = 8;
constexpr int32_t kMsgSousOperationModified = 9;
constexpr int32_t kMsgSousOperationDeleted = 10;
constexpr int32_t kMsgCompteReportChanged = 11; // VRLReportChange
constexpr int32_t kMsgCompteRemiseChanged = 12; // the caller's RemiseSettings
constexpr int32_t kMsgComptePlusValues = 13;    // VRLPlusValuesMessage
constexpr int32_t kMsgCategorieAdded = 14;
constexpr int32_t kMsgAffectationAdded = 15;
constexpr int32_t kMsgModeAdded = 16;
constexpr int32_t kMsgCompteTypeChanged = 17;   // the new type byte
constexpr int32_t kMsgCompteTitresChanged = 18; // the new flag byte
constexpr int32_t kMsgCompteChangeBegin = 19;
constexpr int32_t kMsgCompteChangeEnd = 20;
constexpr int32_t kMsgTauxTVAAdded = 22;
constexpr int32_t kMsgEcheancierPrefsChanged = 25;

// String lists of the account document.
constexpr int16_t kCompteFunctionsList = 367; // 36702-36705: the account's four functions
constexpr int16_t kCompteVariablesList = 368; // 36801-36803: the account's three variables
constexpr int16_t kPasswordTextList = 377;
constexpr int16_t kTextPasswordPrompt = 1; // 37701 "Mot de passe pour ^1 :"
constexpr int16_t kTextPasswordRetry = 2;  // 37702
constexpr int16_t kTextPasswordWrong = 3;  // 37703 "Mot de passe incorrect !"

// Texts of the transfer text (".XMD").
constexpr int16_t kCompteTextList = 353;
constexpr int16_t kTextTransferImportProgress = 94; // 35394 "Import du fichier de transfert..."
constexpr int16_t kTextTransferNoGroup = 99;        // 35399
constexpr int16_t kCompteMessageList = 429;
constexpr int16_t kTextTransferRefused = 51;       // 42951: wrong content or version
constexpr int16_t kTextTransferImportDone = 52;    // 42952
constexpr int16_t kTextTransferImportProblem = 53; // 42953
constexpr int16_t kTextTransferNoKnownField = 50;  // 42950 "… ne nomme aucun champ connu …"
constexpr int16_t kTextTransferUnknownDevise = 70; // 42970 "… en ^1, une devise que le groupe ne connaît pas …"

// Account types (header byte 377).
constexpr uint8_t kCompteTypeCheque = 1;

// Ids of the records of the account's PREF set.
constexpr int16_t kPrefBankInfo = 900;
constexpr int16_t kPrefDefaultValues = 901;
constexpr int16_t kPrefInternetSettings = 904;
constexpr int16_t kPrefPalmSettings = 905;
constexpr int16_t kPrefListe = 1000;
constexpr int16_t kPrefBilan = 1001;
constexpr int16_t kPrefNotes = 1002;
constexpr int16_t kPrefTresor = 1005;
constexpr int16_t kPrefTelPrefs = 1006;
constexpr int16_t kPrefFiltres = 1009;
constexpr int16_t kPrefTitres = 1011;
constexpr int16_t kPrefUserAddress = 1014;
constexpr int16_t kPrefAffectations = 1038;
constexpr int16_t kPrefBilanCroise = 1039;
constexpr int16_t kPrefEcheancier = 1044;
constexpr int16_t kPrefSynchroDazodo = 1078;
constexpr int16_t kPrefMergedEntries = 1079;

// One member record of the account kept in its PREF set: id, stored size and name (a text of
// the string table, or a literal in UTF-8), where the account holds it, and the value the member
// takes when the file does not hold the record.
struct VRLComptePrefsEntry {
    int16_t id;
    int32_t storedSize;
    int16_t nameList;
    int16_t nameIndex;
    const char* literalName;
    void* (*member)(VRLCompte& compte);
    int32_t memberSize;
    void (*initial)(VRLCompte& compte);
};

// ('CPTE', 11): the opening balances before, and a pointer to those after.
struct VRLReportChange {
    MontantSet previous;
    const MontantSet* current;
};

// ('CPTE', 13): the latent gains and the caller's value.
struct VRLPlusValuesMessage {
    MontantSet plusValues;
    int32_t value;
};

// A waiting creation of a counterpart, as an opening's events check it against its transfer: the
// transfer's link, the identity of the account that posted it (none from older code), the
// counterpart its text makes, whether the transfer is held, and whether the counterpart's own
// deletion waits there to take it (the counterpart made again would have no transfer).
struct PostedCreation {
    int32_t link = 0;
    CompteIdentity source;
    OperationRecord counterpart;
    bool held = true;
    bool going = false;
};

class VRLCompte : public VRLPlateformCompte,
                  public CPLifeControler,
                  public CPCommandHandler,
                  public CPDefinedModelObject,
                  public CPPersistent,
                  public CPBroadcaster,
                  public CPFunctionsProvider,
                  public CPVariablesProvider,
                  public VRLSmallNoteHandler {
public:
    // Chains the providers in front of those of the group open now (none without a group);
    // reads nothing, lists nothing, broadcasts nothing.
    explicit VRLCompte(void* owner);
    // Closes the account first; lets no exception out.
    ~VRLCompte() override;

    // Variables 36801-36803: bank name, account name, account number.
    bool GetValue(ConstPStr name, bool ask, Str255& value) override;
    // Functions 36702-36705: operation count, bank, real and final balances.
    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override;

    // Opening and closing.
    // The account's own set-up, run by the storage layer once its files are open: enters the
    // container's open documents, then takes over last year's closing balances when linked.
    virtual void Initialise(bool storedTotalsAllowed);
    virtual bool IsInitialised() const { return mInitialised; }
    virtual bool IsClosed() const { return mClosed; }
    // Once: deletes every dependant (the modules), marks the account closed, leaves the container.
    virtual void Close();
    // Bracket one command that may change several records, here and in other open accounts
    // (`CompteCommandScope`): the storage layer keeps what the command writes whole or absent at
    // a crash. Nothing here.
    virtual void BeginCommand() {}
    virtual void EndCommand() {}
    // Whether a command that was not stored left the account ahead of its files: it refuses
    // every write until it is read again from them.
    bool WritesRefused() const override { return false; }
    void SayWriteNotStored() override;
    void SayNoteNotStored(const Str255& note, bool keptOpen) override;
    // The account's running totals, made and attached to the account's sets by Initialise;
    // none before.
    VRLCompteTotaux* GetTotaux() { return mTotaux.get(); }

    // The account file (storage layer).
    virtual Str255& GetFileName(Str255& name) = 0;
    virtual CPFileSpec& GetFileSpec(CPFileSpec& spec) = 0;
    virtual bool IsFile(const CPFileSpec& spec) = 0;
    // The identity the account's file carries (storage layer); none here.
    virtual CompteIdentity GetIdentity() { return {}; }
    virtual void ShowRegister();
    virtual CPResourceStorage& GetStorage() = 0;

    // Record sets of the account (storage layer), built when the account opens, owned by it.
    virtual VRLCompteResIndexesSet& GetResIndexesSet() = 0;
    virtual VRLComptePreferencesSet& GetPreferencesSet() = 0;
    virtual VRLCompteCategoriesSet& GetCategoriesSet() = 0;
    virtual VRLCompteAffectationsSet& GetAffectationsSet() = 0;
    virtual VRLCompteChequiersSet& GetChequiersSet() = 0;
    virtual VRLCompteTargetsSet& GetTargetsSet() = 0;
    virtual VRLCompteModesSet& GetModesSet() = 0;
    virtual VRLCompteOpAutosSet& GetOpAutosSet() = 0;
    virtual VRLCompteOpGeneratesSet& GetOpGeneratesSet() = 0;
    virtual VRLCompteAutosSsOpsSet& GetAutosSsOpsSet() = 0;
    virtual VRLCompteOpPredsSet& GetOpPredsSet() = 0;
    virtual VRLComptePredSsOpsSet& GetPredSsOpsSet() = 0;
    virtual VRLDizoroDsOpPredsSet& GetSsOpPredsSet() = 0;
    virtual VRLCompteDicoSet& GetDicoSet() = 0;
    virtual VRLCompteTitresSet& GetTitresSet() = 0;
    virtual VRLCompteLibellesSet& GetLibellesSet() = 0;
    virtual VRLCompteFiltersSet& GetFiltersSet() = 0;
    virtual VRLCompteFiltersSetsSet& GetFiltersSetsSet() = 0;
    virtual VRLDizoroDelectionsSet& GetSelectionsSet() = 0;
    virtual VRLCompteListColumnsSet& GetListColumnsSet() = 0;
    virtual VRLCompteEventsSet& GetEventsSet() = 0;
    virtual VRLDizoroDimulationsSet& GetSimulationsSet() = 0;
    virtual VRLPlacementEmpruntSet& GetPlacementsSet() = 0;
    virtual VRLCompteTauxTVASet& GetTauxTVASet() = 0;
    virtual VRLTablePrefsSet& GetTablePrefsSet() = 0;
    virtual VRLPageSetupSet& GetPageSetupSet() = 0;
    virtual CPResourceSet_T<WindowPlacementRecord>& GetWindowPositionsSet() = 0;
    virtual VRLCompteNotesTextSet& GetNotesTextSet() = 0;
    virtual VRLCompteNotesStyleSet& GetNotesStyleSet() = 0;
    virtual VRLSmallNotesTextSet& GetSmallNotesTextSet() = 0;
    virtual VRLSmallNotesStyleSet& GetSmallNotesStyleSet() = 0;
    virtual VRLSmallNotesInfosSet& GetSmallNotesInfosSet() = 0;

    // Properties window.
    virtual bool CanShowProperties() { return true; }
    virtual void SetPropertiesPane(int16_t pane) { mPropertiesPane = pane; }
    virtual int16_t GetPropertiesPane() { return mPropertiesPane; }
    // The properties window of the installed account windows, opened on the remembered pane;
    // `request` (or none) goes to the first pane shown. Headless: nothing.
    virtual void ShowAccountProperties(const CPPrefsPaneRequest* request);

    // Records of the PREF set read and stored on demand (nothing held in memory).
    virtual VRLInternetSettings& GetInternetSettings(VRLInternetSettings& settings);
    virtual void SetInternetSettings(const VRLInternetSettings& settings);
    virtual VRLPalmSettings& GetPalmSettings(VRLPalmSettings& settings);
    virtual void SetPalmSettings(const VRLPalmSettings& settings);

    // Type and currency: the storage layer keeps both in the header and calls these for the
    // messages once the header is written.
    virtual uint8_t GetCompteType();
    virtual void SetCompteType(uint8_t type);
    virtual FourCharCode GetDeviseCode();
    virtual void SetDeviseCode(FourCharCode code);
    virtual bool IsEuroDevise();

    // The currency a window shows this account's amounts in while a record dialog opened from it
    // is up (ShownDeviseScope): the dialog asks and reads its amounts in it. The account's own
    // currency when no window named one.
    FourCharCode GetShownDevise();
    // Amounts between the account's currency and the shown one: money at the group's decimals
    // (each step rounded as every conversion is), prices at the rates unrounded, so that a typed
    // price reads back as typed.
    double ShownFromStored(double amount, bool price);
    double StoredFromShown(double amount, bool price);
    // An amount formula the same way. A lone amount is shown and read in the shown currency (with
    // the group's decimals and thousands option). A formula of figures typed in the shown currency
    // is kept as "(typed)/factor" in the account's and shown again as typed; another formula of
    // figures is shown as the amount it gives. A formula with functions or currencies answers in
    // the account's currency: it is shown as kept, and refused when typed (false): its meaning
    // would change with the currency.
    Str255 ShownFromStoredFormula(const Str255& kept);
    bool StoredFromShownFormula(const Str255& shown, Str255& kept);
    // While it lives, the account's record dialogs ask amounts in `devise` (0: the group's
    // reference currency); the one before comes back after it.
    class ShownDeviseScope {
    public:
        ShownDeviseScope(VRLCompte& compte, FourCharCode devise);
        ~ShownDeviseScope();
        ShownDeviseScope(const ShownDeviseScope&) = delete;
        ShownDeviseScope& operator=(const ShownDeviseScope&) = delete;

    private:
        VRLCompte& mCompte;
        FourCharCode mPrevious;
    };

    virtual VRLOwnerAddress& GetOwnerAddress(VRLOwnerAddress& address);
    virtual void SetOwnerAddress(const VRLOwnerAddress& address);

    // The password in clear (storage layer); true when there is one.
    virtual bool GetPassword(Str255& password) = 0;
    virtual void SetPassword(bool on, const Str255& password) = 0;
    // Whether the account may open: no password, the group's remembered one, or one of two
    // prompts answered right (typed case ignored).
    virtual bool AskPassword();

    virtual BankInfo& GetBankInfo(BankInfo& info);
    virtual void SetBankInfo(const BankInfo& info);
    Str255& GetRIBText(Str255& text);
    Str255& GetIBANText(Str255& text);

    // The bank contact letters are written to, chosen among the three (from 0).
    virtual bool ChooseContact();
    virtual int16_t GetChosenContact() { return mChosenContact; }

    // Options.
    virtual RemiseSettings& GetRemiseSettings(RemiseSettings& settings);
    virtual void SetRemiseSettings(const RemiseSettings& settings);
    virtual bool IsSaisieTVA() = 0;
    virtual bool SetSaisieTVA(bool on) = 0;
    virtual bool IsCompteTitres() = 0;
    virtual bool SetCompteTitres(bool on);
    virtual bool HasNonSecurityOperations();
    virtual OperationDefaults& GetDefaultValues(OperationDefaults& defaults);
    virtual void SetDefaultValues(const OperationDefaults& defaults);
    virtual bool GetGenererAuto() = 0;
    virtual void SetGenererAuto(bool on) = 0;

    // Balances by state.
    virtual MontantSet& GetReport(MontantSet& report) = 0;
    virtual void SetReport(const MontantSet& report);
    virtual void ReportChanged(const MontantSet& previous, const MontantSet& current);
    // The account's parameters dialog (the "Compte" pane alone). Headless: nothing.
    virtual void ShowParamsDialog();
    virtual MontantSet& GetSommes(MontantSet& sommes) = 0;
    virtual void SetSommes(const MontantSet& sommes) = 0;
    virtual MontantSet& GetPlusValues(MontantSet& plusValues);
    virtual void BroadcastPlusValues(int32_t value);
    virtual void ShowPortfolio() { OpenTitresModule(); }
    // (report + sommes) + plus-values by state.
    virtual MontantSet& GetBalance(MontantSet& balance);
    // Solde final, solde réel, solde en banque.
    virtual MontantSet& GetCumulativeBalance(MontantSet& balance);
    virtual bool LocatePreviousYearAccount(CPFileSpec& spec) = 0;
    virtual void SetPreviousYearLink(bool link, const CPFileSpec& target) = 0;
    // The opening balances plus the sums of another open, not closed account of the group.
    virtual bool GetOpeningBalanceOf(const CPFileSpec& file, MontantSet& balance);

    // Operation store. Positions are byte offsets of 256-byte blocks in the account file. The
    // storage layer writes each change first and then runs the account's part: totals by state,
    // running movements, outstanding card cache, then ('CPTE', 5 to 10). A failed write raises
    // before any of it. The account's own versions below only keep the books and announce.
    virtual void AddOperation(OperationRecord& record, int32_t& position, bool keepNumber);
    virtual void ModifyOperation(int32_t position, OperationRecord& record);
    virtual void DeleteOperation(int32_t position);
    virtual void UpdateOperationTotals(int32_t position, const OperationRecord& oldRecord,
                                       const OperationRecord& newRecord);
    // `keepNumber`: the line keeps the line number it carries (a re-added line), else it gets the
    // next free one of its operation.
    virtual void AddSousOperation(int32_t operationPosition, SousOperationRecord& sousOperation,
                                  int32_t& position, bool keepNumber = false);
    virtual void ModifySousOperation(int32_t operationPosition, SousOperationRecord& sousOperation,
                                     int32_t position);
    virtual void DeleteSousOperation(int32_t operationPosition, int32_t position);

    // Operation walks and reads (storage layer): live operations and split lines in file order.
    virtual uint16_t GetOperationCount() = 0;
    virtual void GetOperationAt(int32_t position, OperationRecord& record) = 0;
    virtual bool GetFirstOperation(OperationRecord& record, int32_t& position) = 0;
    virtual bool GetNextOperation(OperationRecord& record, int32_t& position) = 0;
    virtual void GetSousOperationAt(int32_t position, SousOperationRecord& sousOperation) = 0;
    virtual bool GetFirstSousOperation(int32_t parentNumber, SousOperationRecord& sousOperation,
                                       int32_t& position) = 0;
    virtual bool GetNextSousOperation(int32_t parentNumber, SousOperationRecord& sousOperation,
                                      int32_t& position) = 0;
    // The same walks as one reader (VRLOperationReader); the plain one goes through them.
    virtual std::unique_ptr<VRLOperationReader> ReadOperations();
    // The last live operation before `position`.
    virtual bool GetPreviousOperation(OperationRecord& record, int32_t& position);
    // The n-th live operation from 1 (n below 1 gives the first).
    virtual bool GetNthOperation(int16_t n, OperationRecord& record, int32_t& position);
    // The first live operation of that number: one look in the account's index of its
    // operations (by number and by link), built by one walk at the first find and kept by the
    // account's part of every store.
    virtual bool FindOperation(int32_t number, OperationRecord& record, int32_t& position);
    // The first live operation holding `link` as its transfer link; link 0 finds nothing. With
    // `next`, the first after `position` (two transfers into different accounts may hold one link).
    bool FindOperationByTransferLink(int32_t link, OperationRecord& record, int32_t& position,
                                     bool next = false);
    // The account's index of its operations, of the working and the history part, by the mark of
    // the statement line each was taken from (BankLineIndex.h): each half made again by one walk
    // of its part when the account changed it other than through the store, else kept by the store.
    VRLBankLineIndex& CurrentBankLineIndex();
    // The same index as it stands, its halves made or not: a whole walk of the working part that a
    // caller makes anyway may make that half (`VRLBankLineIndex::WorkingWalk`).
    VRLBankLineIndex& GetBankLineIndex();
    virtual void EmptyHook(int32_t) {}
    // The working history date, 0 for none (storage layer).
    virtual int32_t GetHistoryDate() { return 0; }
    // The operations and split lines the file stores before the working history date (never
    // loaded: the walks above do not see them), for the decisions made over everything the file
    // holds (storage layer; the base has none). The visitor sees each live operation, then the
    // live split lines of one whose split count is at least 1, and answers for each whether to go
    // on, to write back the references it changed (in place, in one command: the block's header,
    // amount and state stay as they were, so the opening balances still carry it) or to stop.
    enum class HistoryVisit { kGoOn, kRewrite, kStop };
    class HistoryPartVisitor {
    public:
        virtual HistoryVisit Operation(OperationRecord& operation) = 0;
        virtual HistoryVisit SousOperation(const OperationRecord& operation, SousOperationRecord& line) = 0;

    protected:
        ~HistoryPartVisitor() = default;
    };
    virtual void VisitHistoryPart(HistoryPartVisitor& visitor);
    // The live operation of that number the history part holds, moved into the working area with
    // its split lines, the balance as it was (storage layer; the base has none): false when
    // there is none.
    virtual bool TakeOperationFromHistory(int32_t number, OperationRecord& record, int32_t& position);
    // The live operation of the history part holding `link` as its transfer link, read, not
    // moved (storage layer; the base has none).
    virtual bool FindHistoryTransfer(int32_t link, OperationRecord& record);

    // References to the six kinds of indexed records. A replacement rewrites every reference to
    // `oldId` (which must still be in its set) in the live operations and split lines the file
    // stores (its history part too), the defaults and the record sets that hold that kind; a
    // rename onto another record's name merges the two; a record counts as used only through the
    // operations, those of the history part included (and, for cheque books and destinations, the
    // modes and the automatic and predefined operations).
    enum class IndexKindId { kCategorie, kAffectation, kMode, kTitre, kChequier, kTarget };
    virtual void ReplaceIndex(IndexKindId kind, int16_t oldId, int16_t newId);
    virtual void RenameIndex(IndexKindId kind, int16_t id, const Str255& name);
    bool IsIndexUsed(IndexKindId kind, int16_t id);
    void ReplaceCategorie(int16_t oldId, int16_t newId)
    {
        ReplaceIndex(IndexKindId::kCategorie, oldId, newId);
    }
    void RenameCategorie(int16_t id, const Str255& name) { RenameIndex(IndexKindId::kCategorie, id, name); }
    void ClearCategorie(int16_t id) { ReplaceIndex(IndexKindId::kCategorie, id, 0); }
    bool IsCategorieUsed(int16_t id) { return IsIndexUsed(IndexKindId::kCategorie, id); }
    void ReplaceAffectation(int16_t oldId, int16_t newId)
    {
        ReplaceIndex(IndexKindId::kAffectation, oldId, newId);
    }
    void RenameAffectation(int16_t id, const Str255& name)
    {
        RenameIndex(IndexKindId::kAffectation, id, name);
    }
    void ClearAffectation(int16_t id) { ReplaceIndex(IndexKindId::kAffectation, id, 0); }
    bool IsAffectationUsed(int16_t id) { return IsIndexUsed(IndexKindId::kAffectation, id); }
    void ReplaceMode(int16_t oldId, int16_t newId) { ReplaceIndex(IndexKindId::kMode, oldId, newId); }
    void RenameMode(int16_t id, const Str255& name) { RenameIndex(IndexKindId::kMode, id, name); }
    void ClearMode(int16_t id) { ReplaceIndex(IndexKindId::kMode, id, 0); }
    bool IsModeUsed(int16_t id) { return IsIndexUsed(IndexKindId::kMode, id); }
    // The entry a merge put in the place of `id` (its uses moved onto another entry), followed
    // through later merges to one the list holds; 0 when none. The account keeps its merges of
    // categories, affectations and modes so that a reference made before one elsewhere (on a
    // handheld not synchronised since) names the entry it became.
    int16_t MergedEntry(IndexKindId kind, int16_t id);
    // The account's record named like record `groupId` of the open group's list; 0 when the
    // group has no such record, or when the account has none and `create` is false. With
    // `create` the group's record is copied in under a new id (a mode without its cheque book and
    // destination account).
    virtual int16_t CategorieFromGroupe(int16_t groupId, bool create);
    virtual int16_t AffectationFromGroupe(int16_t groupId, bool create);
    virtual int16_t ModeFromGroupe(int16_t groupId, bool create);
    void ReplaceTitre(int16_t oldId, int16_t newId) { ReplaceIndex(IndexKindId::kTitre, oldId, newId); }
    void RenameTitre(int16_t id, const Str255& name) { RenameIndex(IndexKindId::kTitre, id, name); }
    void ClearTitre(int16_t id) { ReplaceIndex(IndexKindId::kTitre, id, 0); }
    bool IsTitreUsed(int16_t id) { return IsIndexUsed(IndexKindId::kTitre, id); }
    void ReplaceChequier(int16_t oldId, int16_t newId) { ReplaceIndex(IndexKindId::kChequier, oldId, newId); }
    void RenameChequier(int16_t id, const Str255& name) { RenameIndex(IndexKindId::kChequier, id, name); }
    void ClearChequier(int16_t id) { ReplaceIndex(IndexKindId::kChequier, id, 0); }
    bool IsChequierUsed(int16_t id) { return IsIndexUsed(IndexKindId::kChequier, id); }
    void ReplaceTarget(int16_t oldId, int16_t newId) { ReplaceIndex(IndexKindId::kTarget, oldId, newId); }
    void RenameTarget(int16_t id, const Str255& name) { RenameIndex(IndexKindId::kTarget, id, name); }
    void ClearTarget(int16_t id) { ReplaceIndex(IndexKindId::kTarget, id, 0); }
    bool IsTargetUsed(int16_t id) { return IsIndexUsed(IndexKindId::kTarget, id); }
    // What the account's record sets of those six kinds ask before and while removing a record.
    VRLRecordReferences& GetRecordReferences() { return mIndexReferences; }

    // The date the bank books an operation of that date under a value-date rule of a mode
    // (kind 0 the date, 1 days later, 2 a booking day after a closing day).
    virtual int32_t ApplyValueDateRule(int32_t date, const ModeRule& rule);
    // The booking date under the mode's debit (side 0) or credit (side 1) rule; false when the
    // mode is 0 or gone. `valueDate` is always set.
    virtual bool ComputeValueDate(int32_t date, int16_t modeId, uint8_t side, int32_t& valueDate);
    // The VAT part of a VAT-inclusive amount at one of the account's rates, to the group's decimals.
    virtual double ComputeVATAmount(double amount, int16_t tauxTVAId);
    // A computed amount (a formula's value) as money of the account: rounded half away from zero
    // to the group's amount decimals, so that lines, balances, paper and a bank's lines agree.
    static double RoundToAmountDecimals(double amount);

    // Cheque numbering. A piece number is 7 characters: the cheque's number with the book's
    // prefix written over its start. Every one answers false or does nothing for a book or mode
    // that is 0 or gone.
    virtual bool NextChequeNumber(int16_t chequierId, Str255& piece);
    // The mode's book, or one the user chooses when the mode asks at entry.
    virtual bool NextChequeNumberForMode(int16_t modeId, int16_t& chequierId, Str255& piece);
    // The 1-based index of a piece number within the book; false when it is not one of its numbers.
    virtual bool GetChequeIndex(int16_t chequierId, const Str255& piece, int16_t* index);
    // Moves the book past a used number; at the end of the book offers to renew it.
    virtual void UseChequeNumber(int16_t chequierId, const Str255& piece);
    // Restarts the book at a typed number (counted as used) once the user validates the book.
    virtual bool RestartChequier(int16_t chequierId, const Str255& piece);

    // Transfers. After storing a transfer, callers propagate it to its counterpart in the
    // destination account: made, updated or converted at once when that account is open,
    // posted as a pending event when it is closed. True after a creation: the record then
    // carries a new transfer link and the caller stores it again. A propagation that stops or
    // fails gives the record back its link as it was.
    virtual bool PropagateVirement(OperationRecord& operation, bool negate, bool convert, bool ask,
                                   bool mayLocate);
    virtual void PropagateVirementDelete(const OperationRecord& operation, bool ask);
    // One stored change of an operation carried to its counterpart: `before` as the account held
    // it (none for a new or re-added operation), `after` as it holds it now (none once deleted).
    // A transfer that leaves its destination (another one chosen, or no longer a transfer) takes
    // its counterpart away from the old one and starts a new link, so the new destination
    // receives a creation. True when `after` changed (a new or cleared link): the caller stores
    // it again.
    bool PropagateVirementChange(const OperationRecord* before, OperationRecord* after, bool negate,
                                 bool ask);
    // One stored change of a counterpart in its own account carried to its transfer, so that the
    // pair stays whole: `before` as the account held it, `after` as it holds it now (none once
    // deleted). A new label, date or amount is asked over to the transfer (« Mettre à jour… » at
    // once when its account is open, « Poster un événement de modification… » into its files when
    // it is closed), a deletion takes the transfer with it the same way; a No leaves the transfer
    // as it is, as on the transfer's side. The change decides the pair whole: a follow waiting in the
    // transfer's account merges with it (the fields of both, the counterpart as it is now), one
    // postponed there gives way to it. A counterpart whose transfer no account holds changes alone.
    // The middle of a chain (a counterpart made a transfer on) is two pairs: each follows it, and
    // its deletion takes both other halves.
    void PropagateCounterpartChange(const OperationRecord& before, const OperationRecord* after, bool ask);
    // One stored change of an operation carried to every pair it is a half of, whichever door
    // stored it (a register's command, its undo or redo, a handheld's change the sync writes): as a
    // transfer to its counterpart (`PropagateVirementChange`, its split lines too when
    // `linesChanged`), as a counterpart to its transfer (`PropagateCounterpartChange`); the middle
    // of a chain (a counterpart made a transfer on) is both, each pair decided whole. `before`
    // none: a new operation, or one whose counterpart is rewritten as it stands. `paired`: for a
    // change carried as it stands, the operation as its transfer holds the pair (that transfer
    // then takes what differs), else `before` is. True when `after` changed (a new or cleared
    // link): the caller stores it again.
    bool PropagatePairChange(const OperationRecord* before, OperationRecord* after, bool ask,
                             bool linesChanged = false, const OperationRecord* paired = nullptr);
    // A counterpart an undo or redo brought back: the transfer its deletion took along in an open
    // account comes back as it was; a deletion of its transfer waiting in a closed account is
    // taken away, the transfer kept as it is (and a follow the deletion took the place of waits).
    // The middle of a chain brings back both other halves.
    void PropagateCounterpartReturn(const OperationRecord& counterpart);
    // The mode's fixed destination, or one the user chooses when the mode asks at entry or its
    // destination is gone.
    virtual bool GetModeTarget(int16_t modeId, int16_t& destination, WindowPosition& position, bool mayAsk);
    // The destination-choice dialog; false, destination 0, without asking when `mayAsk` is off.
    virtual bool ChooseTarget(int16_t& destination, WindowPosition& position, bool mayAsk);
    // A DEST record holding an alias to `file`, named `name`; false when the alias is not stored.
    virtual bool AddTarget(const CPFileSpec& file, const Str255& name, int16_t& destination,
                           CompteTarget& record);
    // The file of the account the destination record `targetId` names, as the open group holds it
    // (a file a conversion replaced gives the converted account the group holds now), `name` the
    // record's name; false for no record, a missing alias, or a file not found (asked for when
    // `mayAsk`). The one way to a destination's file: every path of a transfer (a change, a new
    // transfer, a deletion, an event posted to a closed account) and every window goes through it.
    bool LocateDestination(int16_t targetId, CPFileSpec& file, bool mayAsk, Str255* name = nullptr);
    // The account the destination `targetId` of one of this account's transfers reaches: as
    // LocateDestination, but false, nothing reached, when the open group knows this account's file
    // as another file of one of its accounts (a copy made by "Sauvegarder…" and opened, the file a
    // conversion replaced) while the destination is one of the group's: a copy never changes the
    // group's accounts. `tell`: the person is told so, once for this account while it is open.
    bool ReachedDestination(int16_t targetId, CPFileSpec& file, bool mayLocate, bool tell,
                            Str255* name = nullptr);
    // A link id, never 0, that no operation of this account uses.
    virtual int32_t NewVirementLink();
    // Pending events in a closed destination's files (storage layer, which records them with
    // PostVirementEventRecord); nothing here.
    virtual void PostCreationEvent(const CPFileSpec& file, const OperationRecord& operation, bool negate) {}
    virtual void PostModificationEvent(const CPFileSpec& file, const OperationRecord& operation, bool negate)
    {
    }
    virtual void PostConversionEvent(const CPFileSpec& file, const OperationRecord& operation) {}
    virtual void PostDeletionEvent(const CPFileSpec& file, const OperationRecord& operation) {}
    // A counterpart's own change posted into the closed account of its transfer (storage layer):
    // `counterpart` as it is now, for its transfer to take the fields `before` did not hold
    // (`FollowedFieldsText`), or as it was, for its transfer to go.
    virtual void PostTransferFollowEvent(const CPFileSpec& file, const OperationRecord& before,
                                         const OperationRecord& counterpart)
    {
    }
    virtual void PostTransferDeletionEvent(const CPFileSpec& file, const OperationRecord& counterpart) {}
    // The deletion of the transfer of `link` waiting in the closed account's files, if one does,
    // taken away (its counterpart came back): the follow it took the place of waits again.
    virtual void WithdrawTransferDeletionEvent(const CPFileSpec& file, int32_t link) {}
    // The closed account of the group whose files hold the transfer of this account's counterpart
    // `link` (storage layer, from the files as they stand; the base knows none).
    // The closed account `file` opened for `step` alone and closed again, what the step wrote
    // stored with the command in progress (storage layer; the base opens none: false). A failure
    // of the opening or of the close raises.
    virtual bool WithClosedCompteOpened(const CPFileSpec& file, const std::function<void(VRLCompte&)>& step)
    {
        return false;
    }
    virtual bool FindClosedTransferOf(int32_t link, CPFileSpec& file, OperationRecord& transfer)
    {
        return false;
    }
    // The text of a creation or modification event, from the stream's start: the transfer as line
    // 1, then its live split lines, in the operation descriptor's columns, each line ended by CR;
    // amounts in the group's reference currency with the counterpart's sign. Always true.
    virtual bool WriteVirementEvent(const OperationRecord& operation, bool negate, CPStream& stream);
    // Records a change of this account's transfer in another account's pending events (`kind` one
    // of the letters of PendingVirementEvents.h), with its text for a creation or modification,
    // combined with what waits there for the same link.
    // `followed`: a transfer's follow of its counterpart, the fields it takes as the text's
    // first extra field (`FollowedFieldsText`).
    void RecordVirementEvent(CPResourceSet& events, uint8_t kind, const OperationRecord& operation,
                             bool negate, const Str255* followed = nullptr);
    // Run on the destination: the counterpart's fields from the source's operation, ids matched
    // by name; pointé arrives engagé.
    virtual bool MakeCounterpart(VRLCompte& source, const OperationRecord& operation,
                                 OperationRecord& counterpart, bool negate);
    virtual bool UpdateCounterpart(VRLCompte& source, const OperationRecord& operation,
                                   OperationRecord& counterpart, bool negate);
    // A counterpart rewritten from its transfer (at once or from a pending event) that was
    // ticked in this account stays pointé with its own bank date.
    static void KeepCounterpartTicking(const OperationRecord& previous, OperationRecord& counterpart);
    virtual bool MakeSousOpCounterpart(VRLCompte& source, const SousOperationRecord& sourceLine,
                                       SousOperationRecord& line, bool negate);
    // Copies of records that come from another account, run on the receiving account: label,
    // date and classification kept, amounts converted from `sourceDevise` into this account's
    // currency through the group's reference currency, the currency they came from noted. Only
    // the fields named by the copy are written; pointé arrives engagé.
    virtual void CopyOperationFrom(const OperationRecord& source, OperationRecord& destination,
                                   FourCharCode sourceDevise);
    virtual void CopyOperationToSousOperation(const OperationRecord& source, SousOperationRecord& destination,
                                              FourCharCode sourceDevise);
    virtual void CopySousOperationFrom(const SousOperationRecord& source, SousOperationRecord& destination,
                                       FourCharCode sourceDevise);
    // The live counterpart of a transfer link, wherever the file keeps it (one found in the history
    // part is moved into the working area first); link 0 finds nothing.
    virtual bool FindOperationByLink(int32_t link, OperationRecord& record, int32_t& position);
    // The first loaded operation holding `link` as its counterpart link, the history part left as
    // it is; link 0 finds nothing. With `next`, the first after `position`.
    bool FindLoadedOperationByLink(int32_t link, OperationRecord& record, int32_t& position,
                                   bool next = false);
    // A copy of the whole account in a new account file, its amounts converted into `devise`
    // (0: kept) and its working history date set when not 0 (storage layer); nothing here. The
    // progress dialog may be none.
    virtual void SaveCopyTo(const CPFileSpec& destination, CPDialDialog* progress, FourCharCode devise,
                            int32_t historyDate)
    {
    }
    // Before a command that copies the whole account reads it (a backup, a conversion, a new
    // history date): false, or a refusal raised, when its files are no longer the ones the program
    // wrote (storage layer: another program wrote into them, cut them, replaced or removed them),
    // said as a store refused for that cause would be. True here.
    virtual bool FilesTakeWholeCopy() { return true; }
    // An amount of currency `from` in currency `to`: unchanged, bit for bit, when they are the
    // same; else through the open group's reference currency (unchanged without a group).
    static double ConvertDeviseAmount(FourCharCode from, FourCharCode to, double amount);
    // A record of an account in `from` taken into one in `to` (an import): its amount and VAT part
    // converted, the amount as it stood and `from` kept as its entered ones; unchanged when `from`
    // is 0 or `to`. An operation comes with all its split lines, converted with it: each line once,
    // the operation its own line converted plus its lines (ConvertedSplitOperation). A door that
    // stores an operation before it reads its lines gives none and settles the operation after.
    static void ConvertFromOtherCurrency(OperationRecord& record, std::span<SousOperationRecord> lines,
                                         FourCharCode from, FourCharCode to);
    static void ConvertFromOtherCurrency(SousOperationRecord& record, FourCharCode from, FourCharCode to);

    // File links of operations and split lines (alias records relative to the account's file).
    // Linking another file keeps the alias id; resolving never asks the user.
    virtual void SetOperationFileLink(int32_t position, const CPFileSpec& file);
    virtual bool ResolveOperationFileLink(int32_t position, CPFileSpec& file);
    virtual bool OperationHasFileLink(int32_t position);
    bool OperationRecordHasFileLink(const OperationRecord& record) { return record.documentRef != 0; }
    virtual void DeleteOperationFileLink(int32_t position);
    virtual void SetSousOperationFileLink(int32_t operationPosition, int32_t position,
                                          const CPFileSpec& file);
    virtual bool ResolveSousOperationFileLink(int32_t operationPosition, int32_t position, CPFileSpec& file);
    virtual bool SousOperationHasFileLink(int32_t operationPosition, int32_t position);
    bool SousOperationRecordHasFileLink(const SousOperationRecord& record) { return record.reserved164 != 0; }
    virtual void DeleteSousOperationFileLink(int32_t operationPosition, int32_t position);
    // Removes the alias record of a link (the item keeps its id).
    virtual void RemoveFileLink(int16_t id, int32_t position);

    // Small notes of operations (split-line position 0) and split lines: text, style runs and
    // window placement in the three note sets under the item's note id. A new note rewrites the
    // item once; new text rewrites only the records.
    void SetSmallNote(FourCharCode owner, int32_t operationPosition, int32_t sousOperationPosition,
                      const CPText& text, const VRLSmallNoteInfos& placement) override;
    bool GetSmallNote(FourCharCode owner, int32_t operationPosition, int32_t sousOperationPosition,
                      CPText& text, VRLSmallNoteInfos& placement) override;
    void DeleteSmallNote(FourCharCode owner, int32_t operationPosition,
                         int32_t sousOperationPosition) override;
    virtual bool TestOperationField(int32_t position);
    bool OperationRecordHasSmallNote(const OperationRecord& record) { return record.noteRef != 0; }
    virtual bool TestSousOperationField(int32_t operationPosition, int32_t position);
    bool SousOperationRecordHasSmallNote(const SousOperationRecord& record)
    {
        return record.reserved162 != 0;
    }
    // Opens or brings forward the note's window; a beep when none opens.
    virtual void OpenOperationSmallNote(int32_t position);
    virtual void OpenSousOperationSmallNote(int32_t operationPosition, int32_t position);
    // Removes the note's three records and closes its window (the item keeps its id).
    virtual void RemoveSmallNote(int16_t noteId, FourCharCode owner, int32_t operationPosition,
                                 int32_t sousOperationPosition);

    // One export line per record: a field per column, ended after the last; the operation form
    // answers whether the split-line count was among the columns.
    virtual bool WriteOperationColumns(const OperationRecord& record, const VRLColumnList& columns,
                                       CPFormattedStream& writer);
    virtual void WriteSousOperationColumns(const SousOperationRecord& record, const VRLColumnList& columns,
                                           CPFormattedStream& writer);
    // The same for the complement line of an operation (the part its split lines leave).
    virtual void WriteOpCompColumns(const OperationRecord& record, const VRLColumnList& columns,
                                    CPFormattedStream& writer);

    // Outstanding deferred-debit card spending, positive, or 0.0 when refunds outweigh it.
    double GetOutstandingCardBalance();
    bool IsOutstandingCardOperation(const OperationRecord& record);

    // Module display records: copied in and out, never interpreted.
    virtual VRLCompteListPrefs& GetListPrefs(VRLCompteListPrefs& prefs);
    virtual void SetListPrefs(const VRLCompteListPrefs& prefs);
    virtual MontantDepRec& GetChangeTotals(MontantDepRec& totals);
    virtual void ResetChangeTotals() { mChangeTotals.Clear(); }
    virtual MontantDepRec& GetPointeChangeTotals(MontantDepRec& totals);
    virtual void ResetPointeChangeTotals() { mPointeChangeTotals.Clear(); }
    // One record serves the four kinds of balance report.
    virtual VRLCompteBilanPrefs& GetBilanPrefs(uint8_t kind, VRLCompteBilanPrefs& prefs);
    virtual void SetBilanPrefs(uint8_t kind, const VRLCompteBilanPrefs& prefs);
    virtual VRLCompteAffectationsPrefs& GetAffectationsPrefs(VRLCompteAffectationsPrefs& prefs);
    virtual void SetAffectationsPrefs(const VRLCompteAffectationsPrefs& prefs);
    virtual VRLCompteBilanCroisePrefs& GetBilanCroisePrefs(VRLCompteBilanCroisePrefs& prefs);
    virtual void SetBilanCroisePrefs(const VRLCompteBilanCroisePrefs& prefs);
    virtual VRLCompteFiltresPrefs& GetFiltresPrefs(VRLCompteFiltresPrefs& prefs);
    virtual void SetFiltresPrefs(const VRLCompteFiltresPrefs& prefs);
    virtual VRLCompteTresorPrefs& GetTresorPrefs(VRLCompteTresorPrefs& prefs);
    virtual void SetTresorPrefs(const VRLCompteTresorPrefs& prefs);
    virtual VRLCompteTitresPrefs& GetTitresPrefs(VRLCompteTitresPrefs& prefs);
    virtual void SetTitresPrefs(const VRLCompteTitresPrefs& prefs);
    virtual VRLTelPrefs& GetTelPrefs(VRLTelPrefs& prefs);
    virtual void SetTelPrefs(const VRLTelPrefs& prefs);
    // The downloaded-statement file: the account file's folder and name, type ".TEL".
    virtual CPFileSpec& GetTelFileSpec(CPFileSpec& spec);
    virtual int16_t& GetLastNoteId(int16_t& id);
    virtual void SetLastNoteId(const int16_t& id);
    // Notes: the text set holds a note's characters under its name, the style set its style runs
    // under the same id. Reading a note the set lacks gives an empty text and leaves the name;
    // writing without characters removes the note, without styles its style record.
    virtual void ReadNote(int16_t id, Str255& name, CPText& text);
    virtual void WriteNote(int16_t id, const Str255& name, const CPText& text);
    virtual void DeleteNote(int16_t id);
    virtual VRLCompteRelevesPrefs& GetRelevesPrefs(VRLCompteRelevesPrefs& prefs);
    virtual void SetRelevesPrefs(const VRLCompteRelevesPrefs& prefs);
    virtual VRLSynchroDazodoState& GetSynchroDazodoState(VRLSynchroDazodoState& state);
    virtual void SetSynchroDazodoState(const VRLSynchroDazodoState& state);
    virtual EcheancierAlerts& GetEcheancierPrefs(EcheancierAlerts& alerts);
    virtual void SetEcheancierPrefs(const EcheancierAlerts& alerts);
    // The date of the last statement: the latest effective date of a pointé operation; false,
    // `date` untouched, without one.
    virtual bool ScanOperationsOfState(int32_t& date);
    // Empties `items` and fills them with the reminders of large committed or planned operations
    // and the days the real, then the final, balance crosses a threshold (a day the real balance
    // crossed gets no second item from the final one). The balance walks start at the item of
    // the last statement, from the balance in the bank then.
    virtual void FillEcheancier(CPArray_T<VRLUserEcheancierItem>& items);

    // Price-update files of the securities.
    // Writes every security, one line each, into a new file that replaces the old one whole;
    // false, the old file kept, when a price's text would not fit 255 characters.
    virtual bool WriteTitresFile(const CPFileSpec& file);
    // Updates the securities named in the file; false when the file is missing, unreadable, its
    // first line has fewer than four fields, or a line refuses it (below).
    virtual bool ReadTitresFile(const CPFileSpec& file);
    // The first line of a price file that names a security of the account and cannot be read,
    // with the field at fault; `line` 0 when every such line was read. A line that names no
    // security of the account (titles, another account's securities) is passed over.
    struct TitresFileRefusal {
        enum Fault : uint8_t { kNone, kMissing, kOtherCode, kNotANumber, kTooLarge };
        int32_t line = 0;
        int16_t field = 0; // 2 the code, 3 the buy price, 4 the sell price
        Fault fault = kNone;
        AmountTextRefusal number{}; // what the number reader said of a price
        std::string titre;          // the security the line names
        std::string text;           // the field as the file gives it (Windows-1252)
    };
    // Reads the whole file before it changes anything: a line refused (`refused.line` set) leaves
    // every price as it was, so that no security keeps an old price in silence beside new ones.
    // The prices are stored as one command, together or not at all: a store the files refuse is
    // said by the store, naming the account and why, and raised as the silent code.
    virtual bool ReadTitresFile(const CPFileSpec& file, TitresFileRefusal& refused);
    // Reads the file; alert 35115 when it cannot be read, else an alert naming the line and the
    // field that refused it (false then: nothing was updated).
    virtual bool ReadTitresFileShowingErrors(const CPFileSpec& file);
    // Reads the linked file when the securities record links one; false only after a format error.
    virtual bool UpdateTitresFromLinkedFile(const VRLCompteTitresPrefs& prefs);
    // The quote of one security from the Internet, through the installed quote services. The
    // account's first-request flag is taken and cleared on entry (also for a missing id); the
    // update date is cleared; a security with an ISIN or SICOVAM code runs the script (with
    // Shift held, into a trace file the user chooses) and, on success, takes the quote as its
    // sale price, dated now. The record is written back in every case. False on a failure (the
    // script's text, possibly empty, in `error`), for a security without a code and without
    // services (`error` untouched then). A trace file that cannot be made raises.
    virtual bool UpdateTitreQuote(int16_t titreId, Str255& error);
    // The security's information script (the same trace rule); false without services or code,
    // or when the script failed (its text, possibly empty, in `error` when given).
    virtual bool ShowTitreInfos(int16_t titreId, Str255* error = nullptr);

    // The whole account as transfer text (".XMD"). The export asks for a file and replaces it
    // only once the new text is complete; neither export changes the account. The file import
    // checks the header (content "COMPTE", version "2", else alert 42951) and reads the account
    // block; the block import merges it into this account and answers whether it reached the
    // closing tag. Both need an open group.
    virtual void ExportTransferFile();
    virtual void ExportToText(CPStream& stream, int16_t depth, uint8_t form);
    virtual bool ImportTransferFile(const CPFileSpec& file);
    virtual bool ImportFromText(CPStream& stream, uint8_t form);

    // Operations made from the account's templates. An automatic operation gives the operation
    // of its next date over a record the caller prepared (InitOperationForCompte): false when its
    // amount formula does not evaluate (the alert is shown, the amount is 0.0 and the fields
    // after it stay as prepared). `ask` lets variables and the mode's destination ask the user.
    virtual bool MakeOperationFromAuto(const OperationAuto& automatic, OperationRecord& record, uint8_t state,
                                       bool ask);
    // False when the set has no automatic operation of that id.
    virtual bool MakeOperationFromAutoId(int16_t id, OperationRecord& record, uint8_t state, bool ask);
    // The predefined split-line ids of a list of the AUSO (automatic) or PDSO (predefined) set:
    // false, `ids` empty, for list 0 or a list the set lacks. A setter adds or rewrites the list.
    virtual bool GetAutoSousOperations(int16_t listId, CPArray_T<int16_t>& ids);
    virtual void SetAutoSousOperations(int16_t listId, const Str255& name, const CPArray_T<int16_t>& ids);
    virtual bool GetPredefinieSousOperations(int16_t listId, CPArray_T<int16_t>& ids);
    virtual void SetPredefinieSousOperations(int16_t listId, const Str255& name,
                                             const CPArray_T<int16_t>& ids);
    // The split line of `parent` a predefined split line gives; false when it is gone, when the
    // user cancels its amount question or when its formula does not evaluate (alert shown).
    virtual bool MakeSousOperationFromPredefinie(int16_t id, const OperationRecord& parent,
                                                 SousOperationRecord& sousOperation);
    // Adds to the operation at `position` the split line of each id that gives one, in order.
    virtual void AddPredefinedSousOperations(int32_t position, const CPArray_T<int16_t>& ids);
    // The same through an undoable change log: each line is added and logged by `log`;
    // `parentInAction` tells the log that the operation was added by the same change.
    virtual void AddPredefinedSousOperationsWithAction(VRLCompteChangeLog& log, int32_t position,
                                                       const CPArray_T<int16_t>& ids, bool parentInAction);

    // Events at opening: automatic operations fallen due, forecast operations come due, transfer
    // changes posted by other accounts, the securities price update. Nothing runs when
    // `checkSetting` is set and the account does not process events at opening; otherwise the
    // events up to `limitDate` are collected, shown for the user's choice and, on OK, carried
    // out in one change of the account.
    virtual void RunOpeningEvents(bool checkSetting, int32_t limitDate);
    // Empties `events` and fills it in CompareOpenEvents order; writes only GNRT records (done,
    // date).
    virtual void CollectOpeningEvents(bool checkSetting, int32_t limitDate, CPArray_T<VRLOpenEvent>& events);
    // The events dialog on a list that is not empty: true on OK with the user's marks.
    virtual bool ShowOpeningEvents(CPArray_T<VRLOpenEvent>& events);
    // Carries out every event by its mark, in list order, inside one CompteChangeScope. A store
    // error raises and leaves the earlier events carried out.
    virtual void ApplyOpeningEvents(const CPArray_T<VRLOpenEvent>& events);
    // Carries out now the transfer changes posted to this account for the counterpart of `link`,
    // as its opening would: a change made to that counterpart from elsewhere (a handheld's) is
    // then made over the posted change, never undone by it later. Answers whether one was.
    // `ofTransfer`: what a counterpart's own change posted for this account's transfer of `link`
    // instead: a follow is carried out the same way; a deletion gives way to the change met (the
    // transfer lives on, and its counterpart with it), and answers false. `ask`: what they carry
    // one step further (a chain) asks the person, as at the opening; else it is made.
    bool CarryOutPostedVirements(int32_t link, bool ofTransfer = false, bool ask = true);
    // Line 1 of a pending transfer event's text, read over `record`: only the fields the text
    // carries change, amounts converted from the group's reference currency; false, the record
    // untouched, for a text without a line.
    virtual bool ReadVirementEvent(CPStream& stream, OperationRecord& record);
    // For each waiting creation of a counterpart, whether its transfer is still held by the account
    // of the group it came from (`held`, true on entry). False for one that account no longer
    // holds (put back from a backup, a store that never reached it): the event is then not
    // carried out, and the account says so naming it. One look per link.
    virtual void PostedTransfersHeld(std::span<PostedCreation> creations);

    // Module windows: the framework layer opens them; here they do nothing but the register's
    // step: `balancesLine` above 0 goes to an open register as its balance line.
    virtual void OpenListModule(int32_t balancesLine);
    virtual void OpenTresorModule() {}
    virtual void OpenTelModule() {}
    virtual void OpenRelevesModule() {}
    // Kinds 0 general, 1 expenses, 2 income, 3 savings.
    virtual void OpenBilanModule(uint8_t kind) {}
    virtual void OpenAffectationsModule() {}
    virtual void OpenBilanCroiseModule() {}
    virtual void OpenFiltresModule() {}
    virtual void OpenTitresModule() {}
    virtual void OpenNotesModule() {}
    // Opens the register and selects the operation at `position` there; false when no register
    // opened or it lists no such operation.
    virtual bool ShowInRegister(int32_t position);
    // "Détail...": with Shift a saved selection chosen in a list, else the selection dialog on
    // an empty mask; the detail window then opens on it.
    virtual void OpenDetailModule();
    // The detail window on a saved selection, on a mask or on one statement; the desktop layer
    // makes it (none headless: false).
    virtual bool CanOpenDetail() { return false; }
    virtual bool OpenDetailWithSelection(int16_t selectionId);
    virtual bool OpenDetailWithMask(const VRLSelectionMask& mask, const Str255& title) { return false; }
    virtual bool OpenReleveDetail(const Str255& releve) { return false; }

    // The account's command actions. The backup and the conversions write a copy of the account
    // under a name the user confirms (never onto an open account's file); the history-date change
    // rewrites the account's own files and reopens it, this document being deleted on the way.
    virtual void Backup();
    virtual void ConvertToEuro();
    virtual void ConvertDevise();
    virtual void ChangeHistoryDate();
    virtual void ExtraCommandHook() {}
    virtual void WriteLetter();
    virtual void ShowBankIdentity();
    virtual void AddToGroupe();
    virtual void RunAssistant();
    virtual void ShowPreferences();
    // The value of a letter variable (the names of list 399, case ignored) for the account
    // `compte`: its bank record, its owner's address (the group's when all of it is empty), the
    // contact chosen last, today's date. False, `value` untouched, for another name.
    static bool ResolveLetterVariable(const Str255& name, Str255& value, void* compte);

    // Commands of the account, answered by FindCommandStatus and ObeyCommand.
    static constexpr int32_t kCmdConvertDevise = 1027;
    static constexpr int32_t kCmdConvertToEuro = 1033;
    static constexpr int32_t kCmdHistoryDate = 1034;
    static constexpr int32_t kCmdOpenListe = 1100;
    static constexpr int32_t kCmdOpenTresor = 1101;
    static constexpr int32_t kCmdOpenTel = 1102;
    static constexpr int32_t kCmdOpenReleves = 1103;
    static constexpr int32_t kCmdOpenBilan = 1104;
    static constexpr int32_t kCmdOpenFiltres = 1105;
    static constexpr int32_t kCmdOpenDetail = 1106;
    static constexpr int32_t kCmdOpenTitres = 1107;
    static constexpr int32_t kCmdOpenNotes = 1108;
    static constexpr int32_t kCmdWriteLetter = 1109;
    static constexpr int32_t kCmdBankIdentity = 1110;
    static constexpr int32_t kCmdAddToGroupe = 1111;
    static constexpr int32_t kCmdAssistant = 1112;
    static constexpr int32_t kCmdPreferences = 1113;
    static constexpr int32_t kCmdExtraHook = 1115;
    static constexpr int32_t kCmdOpenBilanDepenses = 1116;
    static constexpr int32_t kCmdOpenBilanRevenus = 1117;
    static constexpr int32_t kCmdOpenBilanEpargne = 1118;
    static constexpr int32_t kCmdOpenAffectations = 1119;
    static constexpr int32_t kCmdOpenBilanCroise = 1120;
    static constexpr int32_t kCmdUnused = 1130;
    static constexpr int32_t kCmdSauvegarder = 57611;
    static constexpr int32_t kCmdHiddenPreferences = 99999;

    // Persistent form: an account is stored through its storage layer, never streamed.
    void ReadFrom(CPStream& stream) override {}
    void WriteTo(CPStream& stream) const override {}

    // Commands of the account.
    void CommandHook() override {}
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    // Object-model node: named after the account file.
    Str255& GetName(Str255& name) override;
    // Elements by class code: records of the account's sets, operations and open modules; the
    // balances ('cRep', 'cSom', 'cPlu', 'cTot', 'cSol') as property objects.
    bool CountElements(int32_t classCode, int32_t& count) override;
    bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node) override;
    bool GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node) override;
    bool CreateElement(int32_t classCode, CPModelObjectPtr& node) override;
    bool GetPropertyObject(FourCharCode property, CPModelObjectPtr& node) override;
    // The object-model node of the open module at that position of the module list (from 1), and
    // a new node that opens a module by its code: the framework layer, which knows the modules,
    // gives them; none here.
    virtual CPModelObject* GetModuleModelObject(int32_t position) { return nullptr; }
    virtual bool MakeModuleCreator(CPModelObjectPtr& node) { return false; }

    // Modules attached to the account, in attach order, each once.
    void AddDocListener(void* module) { mModules.AddObjectOnce(module); }
    void RemoveDocListener(void* module) { mModules.RemoveObject(module); }
    // The module's 1-based position.
    bool FindDocListener(void* module, int32_t& position) const
    {
        return mModules.FindObject(module, &position);
    }
    uint32_t CountDocListeners() const { return mModules.GetCount(); }

    // The open module of each kind, none when closed; each module sets and clears its own.
    VRLCompteList* GetListModule() const { return mListModule; }
    void SetListModule(VRLCompteList* module) { mListModule = module; }
    // The open register as the account reaches it; none when closed.
    VRLCompteRegister* GetRegister() const { return mRegister; }
    void SetRegister(VRLCompteRegister* reg) { mRegister = reg; }
    VRLCompteBilan* GetBilanModule(uint8_t kind) const
    {
        return kind < kBilanKinds ? mBilanModules[kind] : nullptr;
    }
    void SetBilanModule(uint8_t kind, VRLCompteBilan* module);
    VRLCompteAffectations* GetAffectationsModule() const { return mAffectationsModule; }
    void SetAffectationsModule(VRLCompteAffectations* module) { mAffectationsModule = module; }
    VRLCompteBilanCroise* GetBilanCroiseModule() const { return mBilanCroiseModule; }
    void SetBilanCroiseModule(VRLCompteBilanCroise* module) { mBilanCroiseModule = module; }
    VRLCompteTresor* GetTresorModule() const { return mTresorModule; }
    void SetTresorModule(VRLCompteTresor* module) { mTresorModule = module; }
    VRLCompteFiltres* GetFiltresModule() const { return mFiltresModule; }
    void SetFiltresModule(VRLCompteFiltres* module) { mFiltresModule = module; }
    VRLCompteTitres* GetTitresModule() const { return mTitresModule; }
    void SetTitresModule(VRLCompteTitres* module) { mTitresModule = module; }
    VRLCompteTel* GetTelModule() const { return mTelModule; }
    void SetTelModule(VRLCompteTel* module) { mTelModule = module; }
    VRLCompteNotes* GetNotesModule() const { return mNotesModule; }
    void SetNotesModule(VRLCompteNotes* module) { mNotesModule = module; }
    VRLCompteReleves* GetRelevesModule() const { return mRelevesModule; }
    void SetRelevesModule(VRLCompteReleves* module) { mRelevesModule = module; }

    void* GetOwner() const { return mOwner; }
    bool IsFirstPriceRequest() const { return mFirstPriceRequest; }

    // The member records kept in the PREF set, in the order they are read and stored.
    static std::span<const VRLComptePrefsEntry> GetPrefsCatalogue();
    // Gives every catalogue member what the set holds: its initial value, then the stored record
    // over it when there is one (a shorter stored record fills the member's head only); a stored
    // month rule 0 becomes the current month.
    void ReadPrefsRecords(CPResourceSet& preferences);
    // Stores every catalogue record under its id, name and size; false when one failed (the
    // others are stored all the same).
    bool StorePrefsRecords(CPResourceSet& preferences);
    // Stores the catalogue record `id` at once, as every setter of a member record does once the
    // account is open, so that what a dialog or a window set survives a crash. A write refused
    // is said at once (the "not stored" text naming the account and the cause) and the member
    // goes back to what the file holds, as an opening would read it (its initial value when the
    // file has no such record yet).
    void StorePrefsRecord(int16_t id);

protected:
    // The storage layer sets it as the last step of its opening.
    void SetInitialised() { mInitialised = true; }

public:
    // A document written as a copy, never shown: a settings record it cannot store now is left
    // to its close, which stores every record and raises what fails.
    void SetStoredAtClose() { mStoredAtClose = true; }

protected:
    // The file a DEST record's alias names, as it is on disk (raw: a file the group no longer
    // holds as that account included); false for a missing alias. Only LocateDestination reads
    // it, so that no path reaches a file the group replaced.
    virtual bool LocateTarget(const CompteTarget& record, const Str255& destinationName, CPFileSpec& file,
                              bool mayAsk);
    // The storage layer's blocks changed other than through the store (the working area moved, a
    // repair): the index of the operations is walked again at the next find.
    void ForgetOperationIndex();
    // The counterpart of `link` the file holds in its history part (before the working history
    // date, not loaded), moved into the working area (storage layer): its amount goes from the
    // opening balances to the operations' sums, the balance as it was, so the pair's rule finds,
    // changes or deletes it as any other. False when the history part holds none; nothing here.
    virtual bool TakeCounterpartFromHistory(int32_t link, OperationRecord& record, int32_t& position);
    // The storage layer moved or rewrote blocks of the history part: what the account keeps over
    // the whole file (the outstanding card spending) is counted again at the next request.
    void HistoryPartChanged();

    // The account's part of a change, run by the storage layer once the change is written,
    // with the records as they were before it.
    void OperationAdded(int32_t position, const OperationRecord& record);
    void OperationDeleted(int32_t position, const OperationRecord& oldRecord);
    void SousOperationAdded(int32_t operationPosition, const OperationRecord& parent, int32_t position,
                            const SousOperationRecord& sousOperation);
    void SousOperationModified(int32_t operationPosition, const OperationRecord& oldParent, int32_t position,
                               const SousOperationRecord& oldSousOperation,
                               const SousOperationRecord& newSousOperation);
    void SousOperationDeleted(int32_t operationPosition, const OperationRecord& parent, int32_t position,
                              const SousOperationRecord& oldSousOperation);

private:
    static constexpr uint8_t kBilanKinds = 4;
    // The currency a window shows (ShownDeviseScope), 0 when none named one.
    FourCharCode mShownDevise = 0;

    // A security's prices read from a price file.
    struct TitrePriceUpdate {
        int16_t id;
        double buy;
        double sell;
    };
    void StoreTitresPrices(std::span<const TitrePriceUpdate> updates);

    void StorePrefsEntry(CPResourceSet& preferences, const VRLComptePrefsEntry& entry);
    void ReadPrefsEntry(CPResourceSet& preferences, const VRLComptePrefsEntry& entry);

    bool PropagateVirementSteps(OperationRecord& operation, bool negate, bool convert, bool ask,
                                bool mayLocate);
    bool PostVirementEvent(const CPFileSpec& file, const Str255& destinationName, OperationRecord& operation,
                           bool negate, bool convert, bool ask);
    void CopySplitLines(VRLCompte& destination, const OperationRecord& operation,
                        const OperationRecord& counterpart, int32_t counterpartPosition, bool negate);
    // The counterpart's split lines made again from the transfer's when they differ (a line added,
    // changed or deleted on the transfer); true when they were.
    bool FollowSplitLines(VRLCompte& destination, const OperationRecord& operation, int32_t counterpartPosition,
                          bool negate);
    // After a change of the transfer reached its open destination: the destination's pending
    // events of the same link are dropped when the change was made there (`made`), and combined
    // with it as a posting would be when it was not.
    void SettleVirementEvents(VRLCompte& destination, uint8_t kind, const OperationRecord& operation,
                              bool negate, bool made);
    // A link used neither in this account nor as a counterpart link in the destination.
    int32_t DrawVirementLink(VRLCompte* destination);
    // The open group's currency functions ("Dev" + code, or the symbol with one argument): the
    // argument converted into this account's currency.
    bool CallDeviseFunction(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled);
    bool IsVirementLinkUsed(int32_t link);
    // The index's look (`key`: a VRLOperationIndex key), each position read back and checked;
    // with `next`, from the first position after `position`.
    bool FindIndexed(uint8_t key, int32_t value, OperationRecord& record, int32_t& position,
                     bool next = false);
    VRLOperationIndex& BuiltOperationIndex();

    class IndexReferences : public VRLRecordReferences {
    public:
        explicit IndexReferences(VRLCompte& compte) : mCompte(compte) {}
        bool IsRecordUsed(uint32_t type, int16_t id) override;
        void ClearRecord(uint32_t type, int16_t id) override;
        void BeginRemoval() override;
        void EndRemoval() override;

    private:
        static bool KindOfType(uint32_t type, IndexKindId& kind);
        VRLCompte& mCompte;
    };
    IndexReferences mIndexReferences{*this};

    void* mOwner;
    MontantDepRec mChangeTotals;
    MontantDepRec mPointeChangeTotals;
    bool mInitialised = false;
    bool mStoredAtClose = false;
    bool mClosed = false;
    std::unique_ptr<VRLCompteTotaux> mTotaux;
    VRLOwnerAddress mOwnerAddress;
    BankInfo mBankInfo;
    OperationDefaults mDefaultValues;
    int16_t mPropertiesPane = 0;
    int16_t mChosenContact = 0;
    bool mFirstPriceRequest = true;
    bool mCachedBalanceValid = false;
    double mCachedBalance = 0.0;
    std::unique_ptr<VRLOperationIndex> mOperationIndex;
    std::unique_ptr<VRLBankLineIndex> mBankLineIndex;
    VRLCompteList* mListModule = nullptr;
    VRLCompteRegister* mRegister = nullptr;
    VRLCompteBilan* mBilanModules[kBilanKinds] = {};
    VRLCompteAffectations* mAffectationsModule = nullptr;
    VRLCompteBilanCroise* mBilanCroiseModule = nullptr;
    VRLCompteTresor* mTresorModule = nullptr;
    VRLCompteFiltres* mFiltresModule = nullptr;
    VRLCompteTitres* mTitresModule = nullptr;
    VRLCompteTel* mTelModule = nullptr;
    VRLCompteNotes* mNotesModule = nullptr;
    VRLCompteReleves* mRelevesModule = nullptr;
    CPObjectArray mModules;
    VRLCompteListPrefs mListPrefs;
    VRLCompteBilanPrefs mBilanPrefs;
    VRLCompteAffectationsPrefs mAffectationsPrefs;
    VRLCompteBilanCroisePrefs mBilanCroisePrefs;
    VRLCompteFiltresPrefs mFiltresPrefs;
    VRLCompteTresorPrefs mTresorPrefs;
    VRLCompteTitresPrefs mTitresPrefs;
    VRLTelPrefs mTelPrefs;
    static constexpr int16_t kInitialLastNoteId = 1000;
    int16_t mLastNoteId = kInitialLastNoteId;
    VRLCompteRelevesPrefs mRelevesPrefs;
    EcheancierAlerts mEcheancierPrefs;
};
