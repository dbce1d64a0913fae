#pragma once
// The totals of the whole group: the totals engine fed from every open account of the group
// that a group module includes, amounts brought into the reference currency and categories
// mapped to the group's by name. Owned by the group document; never stored. Dimensions cost
// nothing until a module enables them; from then on the included accounts are fed and followed.

#include "foundation/CPPersistent.h"
#include "foundation/FourCharCode.h"
#include "model/totals/VRLTotaux.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPPeriod;
class CPStream;
class VRLUserAffectationsSet;
class VRLUserCategoriesSet;
class VRLUserDevisesSet;
class VRLUserDizorodSet;
class VRLUserFiltersSet;
class VRLUserFiltersSetsSet;
class VRLUserModesSet;
class VRLUserPreferences;
class VRLUserTitresSet;
struct UserCompte;

class VRLUserTotaux : public VRLTotaux, public CPPersistent {
public:
    explicit VRLUserTotaux(VRLUserPreferences& group);
    ~VRLUserTotaux() override;

    // Takes the group's sets, fills the securities set and listens to the group, its
    // currencies, categories, affectations, budget lines, securities and filters. Once.
    void AttachGroupe();
    bool IsAttached() const { return mComptes != nullptr; }
    // The securities set rebuilt over the open portfolio accounts, then the securities totals
    // once when they are kept.
    void RefreshTitresSet();

    // The group's sets; none before AttachGroupe and after the group's closing notice.
    CPResourceSet* GetCategoriesSet() override;
    CPResourceSet* GetAffectationsSet() override;
    CPResourceSet* GetModesSet() override;
    VRLUserPostesSet* GetPostesSet() override;
    VRLSelectionMaskSet* GetFiltersSet() override;
    CPResourceSet* GetFilterSheetsSet() override;
    CPResourceSet* GetTitresSet() override;
    // The opening balances: the sum over the open cash-flow accounts, in the reference currency.
    void UpdateSoldes() override;
    // The balances on a date: each account's balance converted and rounded once, as the balances
    // tables and the overview convert it, whatever the rounding of its operations one by one.
    MontantSet& GetCumulsAt(int32_t date, MontantSet& cumuls) override;
    // The cash-flow curves of the converted accounts go and are finished with the group's.
    void ResetDimensions(const TotauxDimensions& dims) override;
    void FinishDimensions(const TotauxDimensions& dims) override;

    // Enabling a dimension rebuilds it over the accounts.
    void EnableCategories() override;
    void EnablePostes() override;
    void EnableFiltres() override;
    void EnableTresor() override;
    void SetPeriod(const CPPeriod& period) override;
    // The pending filters take the operations of every open filter account.
    void CompleteFiltres() override;
    // Over every open account, each for the dimensions its reference includes; nothing while
    // the program quits.
    void Rebuild(const TotauxDimensions& dims) override;
    // One account's walk, its currency taken first.
    void Update(VRLCompte* account, const TotauxDimensions& dims, bool batch, bool pendingOnly) override;

    // The event steps work on copies of the records, amounts in the reference currency. The
    // engine's modification steps go through the steps below, each record converted once.
    void AddOperation(VRLCompte* account, const OperationRecord& operation, const TotauxDimensions& dims,
                      bool batch, bool pendingOnly) override;
    void RemoveOperation(VRLCompte* account, const OperationRecord& operation,
                         const TotauxDimensions& dims) override;
    void AddSousOperation(VRLCompte* account, const OperationRecord& operation,
                          const SousOperationRecord& splitLine, const TotauxDimensions& dims, bool batch,
                          bool pendingOnly) override;
    void RemoveSousOperation(VRLCompte* account, const OperationRecord& operation,
                             const SousOperationRecord& splitLine, const TotauxDimensions& dims) override;
    // The account's category becomes the group's of the same name (0 without one); exactly
    // 0.0 is never posted.
    void AccumulateCategorie(VRLCompte* account, uint8_t state, int16_t key, int32_t date, uint16_t month,
                             bool income, double amount, bool batch) override;
    void AccumulatePoste(VRLCompte* account, uint8_t state, int16_t key, int32_t date, uint16_t month,
                         bool income, double amount, bool batch) override;
    // Within one account's walk each category's budget line is looked up once.
    int16_t PosteOfCategorie(int16_t key) override;

    // Securities are keyed by their position in the group securities set.
    bool InitTitreItem(int16_t position, const Titre& titre, TitreTotalItem& item) override;
    void AccumulateTitreOperation(VRLCompte* account, int16_t titreId, int32_t date, uint8_t state,
                                  bool purchase, double quantity, double amount, bool batch) override;
    void AccumulateTitre(VRLCompte* account, int16_t position, const Titre& titre, int32_t date,
                         uint8_t state, bool purchase, double quantity, double amount, bool batch) override;
    // Queries of the group securities module, by position in the group securities set; a
    // position without an item writes nothing.
    void GetTitreTotals(const CPPeriod& period, int16_t position, TitreTotalItem& halves);
    void ComputeTitreFiscData(const CPPeriod& period, int16_t position, double& gain, double& startAverage,
                              double& endAverage, bool prevu, bool engage, bool pointe);
    // The currency of the account holding the security; 0 without an item.
    FourCharCode GetTitreDevise(int16_t position);

    // Changes of the group's accounts.
    virtual void UpdateCompteForKind(VRLCompte* account, uint8_t kind, bool pendingOnly);
    virtual void CompteOpened(VRLCompte* account);
    virtual void CompteClosed(VRLCompte* account);
    virtual void CompteKindChanged(int16_t position, uint8_t kind, bool value);
    // ('USER', 11): rebuilt over the group's accounts as they now stand.
    virtual void MembershipChanged();

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // Never stored: the group totals are rebuilt each time the group opens.
    void ReadFrom(CPStream&) override {}
    void WriteTo(CPStream&) const override {}

    VRLUserPreferences& GetGroupe() const { return mGroup; }

protected:
    void ModifyOperationAmounts(VRLCompte* account, const OperationRecord& previous,
                                const OperationRecord& current, const TotauxDimensions& dims,
                                bool wholeNet) override;
    // False while the account being followed converts its amounts.
    bool SplitSumsAreExact() override;

private:
    class WalkScope;
    static constexpr int16_t kUnknownCategorie = -1;
    struct CompteDevise {
        FourCharCode code = 0; // 0 for none
        int16_t id = 0;        // in the group's currencies; 0 when the group lacks it
    };

    // The reference of an account of the group; false when it has none or it cannot be read.
    // Finding an account's reference resolves the file of every reference up to it, so its
    // position is kept, with what decided it, until the references or the group's accounts change;
    // the record itself is kept while neither the references nor the aliases in the group's storage
    // changed since it was read.
    bool ReadCompteRef(VRLCompte& account, UserCompte& record);
    struct KeptPosition;
    // The open, not closed account of reference `position` with its reference record.
    bool FindOpenCompte(int16_t position, VRLCompte*& account, UserCompte& record);
    // The positions whose totals are kept.
    TotauxDimensions Enabled() const;
    CompteDevise DeviseOf(VRLCompte& account);
    // Unchanged for no currency and for the reference currency.
    double ToReference(const CompteDevise& devise, double amount);
    void SetCompteDevise(VRLCompte& account);
    static bool Converts(const CompteDevise& devise);
    // The record in the reference currency: the caller's own when nothing converts, else a
    // converted copy held in `copy`.
    template <typename R> class RecordCopy;
    // An operation converts as its lines do (the account's split lines of it).
    const OperationRecord& Converted(VRLCompte* account, const OperationRecord& operation,
                                     RecordCopy<OperationRecord>& copy);
    // After a split line's change the account announced and its handler (`sent` the operation as
    // the message carries it, `previous` null for an addition, `current` null for a deletion):
    // in an account whose amounts convert, what the operation's own line gained or lost with it.
    void PostSplitLineChange(VRLCompte& account, const OperationRecord& sent, bool sentBefore,
                             const SousOperationRecord* previous, const SousOperationRecord* current,
                             const TotauxDimensions& dims);
    const SousOperationRecord& Converted(const SousOperationRecord& splitLine,
                                         RecordCopy<SousOperationRecord>& copy);
    Titre Converted(VRLCompte& account, const Titre& titre);
    // An account whose amounts convert: its cash-flow curves in its own currency. The group's
    // curves take its amounts converted without rounding, so that a balance can be rounded once.
    struct ConvertedCurves;
    ConvertedCurves& ConvertedCurvesOf(const VRLCompte* account, FourCharCode code);
    // True when the operation's cash-flow amounts go through the converted curves.
    bool PostsConverted(const TotauxDimensions& dims);
    const OperationRecord& Unrounded(const OperationRecord& operation, RecordCopy<OperationRecord>& copy);
    // The group's category named as the account's `key`; 0 for none.
    int16_t GroupeCategorie(VRLCompte* account, int16_t key);
    int16_t FindGroupeCategorie(VRLCompte& account, int16_t key);
    // The entry of `key` in a map of the current walk (kUnknownCategorie until looked up).
    static int16_t& WalkSlot(std::vector<int16_t>& map, int16_t key);
    void OnGroupeMessage(int32_t message, void* parameter);
    void OnCompteMessage(VRLCompte& account, int32_t message, void* parameter);
    // Leaves the group's sets before they go.
    void DetachGroupe();

    VRLUserPreferences& mGroup;
    VRLUserDizorodSet* mComptes = nullptr;
    VRLUserDevisesSet* mDevises = nullptr;
    VRLUserCategoriesSet* mCategories = nullptr;
    VRLUserAffectationsSet* mAffectations = nullptr;
    VRLUserModesSet* mModes = nullptr;
    VRLUserFiltersSet* mFilters = nullptr;
    VRLUserFiltersSetsSet* mFilterSheets = nullptr;
    VRLUserTitresSet* mTitres = nullptr;
    VRLUserPostesSet* mPostes = nullptr;
    std::vector<KeptPosition> mKeptPositions;
    std::vector<std::unique_ptr<ConvertedCurves>> mConvertedCurves;
    // Positions 8 and 9 carry no totals: never raised.
    bool mEnabled8 = false;
    bool mEnabled9 = false;
    // The currency of the account whose operations are being fed.
    CompteDevise mCompteDevise;
    // While the filters match an account's operations, the category, affectation and mode sets
    // are that account's: its operations name them by its own ids.
    VRLCompte* mStepAccount = nullptr;
    // The securities set the engine reads: an account's own while its fiscal data is computed.
    CPResourceSet* mTitresSource = nullptr;
    // The account being walked and its categories' group ids, looked up once each.
    VRLCompte* mWalkAccount = nullptr;
    std::vector<int16_t> mWalkCategories;
    std::vector<int16_t> mWalkPostes; // by group category id
    // Inside Rebuild: the securities are fed with the walk.
    bool mRebuilding = false;
    // While the securities set refills: its messages wait for the end of the refill.
    bool mRefreshingTitres = false;
};
