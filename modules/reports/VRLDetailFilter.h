#pragma once
// The object behind one figure of a report: it decides which operations and split lines (and
// which part of each: whole, without VAT, VAT, the rest not covered by split lines) belong to
// the figure, fills the detail module's lines with them and follows the changes of its source
// while the detail is open. Account filters, group filters and the sub-detail filter derive
// from it; an add-on narrows its tests by one more criterion.

#include "foundation/CPBroadcastArray.h"
#include "foundation/CPListener.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <string>
#include <vector>

class StoredDate;
class VRLCompte;
class VRLCompteList;
class VRLDetail;
class VRLOperationReader;
struct DetailItem;
struct OperationRecord;
struct SousOperationRecord;

// The face a report table hands to its table view for one cell: a filter seen through it.
struct CPCellViewer {
    VRLDetail* detail = nullptr;
};

// Narrows a filter by one more criterion and appends its words to the filter's criteria text.
class VRLDetailFilterAddOn {
public:
    virtual void AppendCriteriaText(Str255& text) = 0;
    virtual bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) = 0;
    virtual bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                      int32_t sousNum, const SousOperationRecord& sous) = 0;
    virtual bool AcceptsOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
    {
        return AcceptsOperation(compte, opNum, op);
    }
    virtual bool AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                         int32_t sousNum, const SousOperationRecord& sous)
    {
        return AcceptsSousOperation(compte, opNum, op, sousNum, sous);
    }
    // Before a walk over the operations of `compte` (0 once it ends): an add-on may work out
    // once what it asks of every operation of that account.
    virtual void PrepareCompte(VRLCompte* /*compte*/) {}

protected:
    ~VRLDetailFilterAddOn() = default;
};

// Texts of the filters.
constexpr int16_t kDetailKindNamesList = 375; // 37521 + kind: the names of the kinds
constexpr int16_t kDetailKindNamesBase = 21;
constexpr int16_t kDetailTitlesList = 359;     // 35929, 35930
constexpr int16_t kTextDetailTitle = 29;       // "^1 (^2)^3"
constexpr int16_t kTextDetailCriteria = 30;    // " {Détail : ^1}"
constexpr int16_t kDetailStateWordsList = 374; // 37429 "Prévu", 37430, 37431; 37408, 37409
constexpr int16_t kTextWordPrevu = 29;
constexpr int16_t kTextWordDepense = 8;
constexpr int16_t kTextWordRecette = 9;
constexpr int16_t kTextWordHT = 48;
constexpr int16_t kTextWordTVA = 49;
constexpr int16_t kDetailBalanceWordsList = 350; // 35031 "Final", 35034 "Réel", 35037 "En banque"
constexpr int16_t kTextBalanceFinal = 31;
constexpr int16_t kTextBalanceReel = 34;
constexpr int16_t kTextBalanceBanque = 37;
constexpr int16_t kTextTypeDepense = 16; // 35016, 35019, 35068
constexpr int16_t kTextTypeRecette = 19;
constexpr int16_t kTextTypeEpargne = 68;

// Kinds of filter (the text of each is 37521 + kind).
constexpr int16_t kDetailKindDetail = 0;
constexpr int16_t kDetailKindCompte = 1;
constexpr int16_t kDetailKindSommes = 2;
constexpr int16_t kDetailKindTotaux = 3;
constexpr int16_t kDetailKindSoldes = 4;
constexpr int16_t kDetailKindMonth = 5;
constexpr int16_t kDetailKindMonths = 6;
constexpr int16_t kDetailKindTresor = 7;
constexpr int16_t kDetailKindTitres = 8;
constexpr int16_t kDetailKindListe = 9;
constexpr int16_t kDetailKindBilan = 10;
constexpr int16_t kDetailKindFiltres = 11;
constexpr int16_t kDetailKindSelection = 12;
constexpr int16_t kDetailKindGroupe = 15;
constexpr int16_t kDetailKindSommesGroupe = 16;
constexpr int16_t kDetailKindTotauxGroupe = 17;
constexpr int16_t kDetailKindSoldesGroupe = 18;
constexpr int16_t kDetailKindGroupeMonths = 20;
constexpr int16_t kDetailKindGroupeSelection = 21;
constexpr int16_t kDetailKindBilanGlobal = 24;
constexpr int16_t kDetailKindFiltresGlobaux = 25;
constexpr int16_t kDetailKindBudget = 26;
constexpr int16_t kDetailKindSousDetail = 35;

// Text helpers shared by the filters: each append stops at 255 characters.
void AppendDetailText(Str255& text, std::string_view more);
// "," before the word when the text is neither empty nor full.
void AppendDetailWord(Str255& text, const Str255& word);
// ", " when the text is not empty, then the word.
void AppendDetailCriterion(Str255& text, const Str255& word);
// The words of the states (unless all three) and of the sign.
void AppendStatesAndSignWords(Str255& text, int16_t states, uint8_t sign);
// The balance word of a state mask: "Final", "Réel", "En banque", else nothing.
Str255 BalanceWord(int16_t states);
// The year of an operation's booked month, from its date.
int16_t BookedYear(uint16_t month, int32_t date);
bool MonthInRange(uint16_t month, int16_t year, int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                  int16_t lastYear);

class VRLDetailFilter;

// The lines keep the ids of their category, affectation, payment mode, payee and security, and
// the list reads their names when it draws: a rename in one of the accounts a detail reads (from
// the group's preferences or the account's) tells the detail, whose window draws again.
class DetailNamesWatch : public CPListener {
public:
    explicit DetailNamesWatch(VRLDetailFilter& filter) : mFilter(filter) {}
    // Once per account, however often it is loaded again.
    void Follow(VRLCompte& compte);
    void Leave(VRLCompte& compte);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    VRLDetailFilter& mFilter;
};

class VRLDetailFilter : public CPListener, public CPCellViewer {
public:
    VRLDetailFilter(bool separateTva, bool showSousOperations, int16_t states, uint8_t sign, uint8_t parts);
    ~VRLDetailFilter() override = default;

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    virtual void SetDetail(VRLDetail* module);
    virtual void CloseDetail();
    virtual void SetAddOn(VRLDetailFilterAddOn* addOn) { mAddOn = addOn; }
    virtual Str255& GetSourceName(Str255& text);
    virtual Str255& GetKindName(Str255& text);
    virtual Str255& GetCriteriaText(Str255& text);
    virtual Str255& GetTitle(Str255& text);
    virtual CPBroadcastArray_T<DetailItem>& GetDetailItems();
    virtual void Load() {}
    // Whether the account's lines belong to the detail (its edits kept for Annuler with them).
    virtual bool CountsCompte(VRLCompte& /*compte*/) { return true; }
    virtual void LoadCompte(VRLCompte& compte);
    virtual void LoadCompteList(VRLCompteList& list);
    virtual int32_t GetCompteDevise(VRLCompte& compte);
    // The add-on's tests (defined here: the loads ask them for every operation and split line).
    virtual bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
    {
        return mAddOn == nullptr || mAddOn->AcceptsOperation(compte, opNum, op);
    }
    virtual bool AcceptsOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
    {
        return mAddOn == nullptr || mAddOn->AcceptsOperationTva(compte, opNum, op);
    }
    virtual bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                      int32_t sousNum, const SousOperationRecord& sous)
    {
        return mAddOn == nullptr || mAddOn->AcceptsSousOperation(compte, opNum, op, sousNum, sous);
    }
    virtual bool AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                         int32_t sousNum, const SousOperationRecord& sous)
    {
        return mAddOn == nullptr || mAddOn->AcceptsSousOperationTva(compte, opNum, op, sousNum, sous);
    }
    virtual void AddOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, bool quiet);
    // The old record's lines out, the new record's in; the operation's split lines move with it,
    // since they take its state and date.
    virtual void ModifyOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& oldOp,
                                 const OperationRecord& newOp);
    virtual void RemoveOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op);
    virtual void AddSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                  int32_t sousNum, const SousOperationRecord& sous, bool quiet);
    virtual void ModifySousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                     int32_t sousNum, const SousOperationRecord& oldSous,
                                     const SousOperationRecord& newSous);
    virtual void RemoveSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                     int32_t sousNum, const SousOperationRecord& sous);

    // An account's change of many records begins or ends (('CPTE', 19) and ('CPTE', 20)): the
    // detail's new lines wait for its end (VRLDetail::BeginItemBatch). An end without its
    // beginning is passed over.
    void FollowCompteChange(VRLCompte& compte, bool begins);
    // Ends the changes of `compte` still open (every account's when null): it leaves the filter.
    void EndCompteChanges(VRLCompte* compte);
    // Whether a change of many records of that account is open.
    bool IsInCompteChange(const VRLCompte& compte) const;

    VRLDetail* GetDetail() const { return detail; }
    int16_t GetKind() const { return mKind; }
    bool IsSeparateTva() const { return mSeparateTva; }
    bool IsShowSousOperations() const { return mShowSousOperations; }
    bool IsShowCompteColumn() const { return mShowCompteColumn; }
    bool IsShowSoldeColumn() const { return mShowSoldeColumn; }
    int16_t GetShownColumn() const { return mShownColumn; }
    int16_t GetHiddenColumn() const { return mHiddenColumn; }
    int16_t GetSortColumn() const { return mSortColumn; }
    int16_t GetStates() const { return mStates; }
    uint8_t GetSign() const { return mSign; }
    uint8_t GetParts() const { return mParts; }

    bool AcceptsState(uint8_t state) const { return state <= 2 && (mStates & (1 << state)) != 0; }
    bool AcceptsAmount(double amount) const { return mSign == 0 ? amount < 0.0 : mSign != 1 || amount > 0.0; }
    // The two parts of an operation and the main part of a split line, by the two settings.
    static double OperationMainPart(const OperationRecord& op, bool separateTva, bool showSousOperations);
    static double OperationTvaPart(const OperationRecord& op, bool showSousOperations);
    static double SousOperationMainPart(const SousOperationRecord& sous, bool separateTva);
    // ", " when the text is not empty, then "Janvier 05"; a period adds ".." and its last month.
    static void AppendMonthText(Str255& text, int16_t month, int16_t year);
    static void AppendMonthsText(Str255& text, int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                                 int16_t lastYear);
    // The split lines of an operation in the account's order.
    static void WalkSousOperations(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                   void (*visit)(void* context, int32_t sousNum,
                                                 const SousOperationRecord& sous),
                                   void* context);

protected:
    // The account's lists of names are no longer followed: it leaves the filter.
    void LeaveNames(VRLCompte& compte) { mNames.Leave(compte); }
    // The walk of LoadCompte: every operation and split line, quietly.
    void LoadOperations(VRLCompte& compte);
    void LoadListRows(VRLCompte& compte, VRLCompteList& list);
    // About how many lines LoadOperations gives for the account, rather more than less.
    size_t ExpectedLines(VRLCompte& compte) const;
    void AddItem(uint8_t kind, VRLCompte* compte, int32_t opNum, int32_t sousNum, StoredDate date,
                 double amount, uint8_t state, bool isTva, bool quiet);
    void RemoveItem(uint8_t kind, VRLCompte* compte, int32_t opNum, int32_t sousNum, StoredDate date,
                    double amount, uint8_t state, bool isTva);
    // The records an account gives as the lines take them: the records themselves, or (a group
    // filter over an account in another currency) a copy in `converted` with the amounts
    // converted. Every change, message and load goes through them once per record.
    // An operation converted counts as its lines do (`compte`'s split lines of it).
    virtual const OperationRecord& PrepareOperation(VRLCompte& compte, const OperationRecord& op,
                                                    OperationRecord& converted);
    virtual const SousOperationRecord& PrepareSousOperation(const SousOperationRecord& sous,
                                                            SousOperationRecord& converted);
    // The operation prepared as its record was before and is after one of its split lines changed
    // (`previous` null: added; `current` null: deleted), from the record the account's message
    // carries (before the change when `sentBefore`, a modification; after it otherwise).
    virtual void PrepareAroundSplitLineChange(VRLCompte& compte, const OperationRecord& sent, bool sentBefore,
                                              const SousOperationRecord* previous,
                                              const SousOperationRecord* current, OperationRecord& before,
                                              OperationRecord& after);
    // The operation's lines under its record before and after one of its split lines changed.
    void MoveOperationRest(VRLCompte& compte, int32_t opNum, const OperationRecord& before,
                           const OperationRecord& after);
    // Split lines of an operation leave or join with it.
    void MoveSousOperations(VRLCompte& compte, int32_t opNum, const OperationRecord& op, bool add);

    int16_t mKind = kDetailKindDetail;
    VRLDetailFilterAddOn* mAddOn = nullptr;
    bool mSeparateTva;
    bool mShowSousOperations;
    bool mShowCompteColumn = false;
    bool mShowSoldeColumn = false;
    int16_t mShownColumn = 0;
    int16_t mHiddenColumn = 0;
    int16_t mSortColumn = 0;
    int16_t mStates;
    uint8_t mSign;
    uint8_t mParts;

private:
    DetailNamesWatch mNames{*this};
    // The account of each change open, in the order they began.
    std::vector<VRLCompte*> mOpenChanges;
    // One operation of a load and its split lines, quietly: the operation prepared once. Its split
    // lines come from `reader` when it read the operation, else from the account's walk.
    void LoadOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                       OperationRecord& converted, VRLOperationReader* reader);
    void ChangeOperationItems(VRLCompte& compte, int32_t opNum, const OperationRecord& op, bool add,
                              bool quiet);
    void ChangeSousOperationItems(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                  int32_t sousNum, const SousOperationRecord& sous, bool add, bool quiet);
};
