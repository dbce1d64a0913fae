#pragma once
// The running totals of one account: the totals engine bound to the account's record sets and
// messages, stored after the account file's last block so that an account opens without a walk.

#include "foundation/CPArray.h"
#include "foundation/CPPersistent.h"
#include "model/totals/VRLTotaux.h"

#include <cstdint>

class VRLCompte;
struct MontantSet;

constexpr uint32_t kTotauxStreamVersion = 2;
constexpr int32_t kTotauxBadVersion = 5; // plain error code of a stream of another version
constexpr int16_t kTotauxReadErrorList = 351;
constexpr int16_t kTotauxReadErrorIndex = 8; // 35108 "Problèmes de lecture du compte !"
constexpr int16_t kTotauxProgressList = 268;
constexpr int16_t kTotauxProgressIndex = 10; // 26810 "Traitement en cours..."

class VRLCompteTotaux : public VRLTotaux, public CPPersistent {
public:
    explicit VRLCompteTotaux(VRLCompte& account);
    ~VRLCompteTotaux() override;

    // Fetches the account's sets and listens to the account, then to its categories,
    // affectations, securities and filters sets.
    void Attach();

    void ResetAll() override;
    void Rebuild(const TotauxDimensions& dims) override;
    void CompleteFiltres() override;
    void SetPeriod(const CPPeriod& period) override;

    CPResourceSet* GetCategoriesSet() override { return mCategoriesSet; }
    CPResourceSet* GetAffectationsSet() override { return mAffectationsSet; }
    CPResourceSet* GetModesSet() override { return mModesSet; }
    VRLUserPostesSet* GetPostesSet() override { return nullptr; }
    VRLSelectionMaskSet* GetFiltersSet() override { return mFiltersSet; }
    CPResourceSet* GetFilterSheetsSet() override { return mFilterSheetsSet; }
    CPResourceSet* GetTitresSet() override { return mTitresSet; }
    void UpdateSoldes() override;
    void AccumulateTitreOperation(VRLCompte* account, int16_t titreId, int32_t date, uint8_t state,
                                  bool purchase, double quantity, double amount, bool batch) override;

    // The register's list data: handed over once per stream read.
    bool TakeListData(CPArray_T<ListDataItem>*& data);
    void StoreListData(const CPArray& data);
    // Forgets the rows kept so far, handed over or not.
    void ClearListData();
    bool IsListDataPending() const { return mListDataPending; }

    void GetTitreTotals(const CPPeriod& period, int16_t titreId, TitreTotalItem& halves);
    // Whether the securities totals held (read from a saved snapshot) are what a rebuild from
    // the operations gives; the rebuilt ones are kept either way.
    bool TitresAgreeWithRebuild();
    // Whether the cash-flow curves held (read from a saved snapshot) end where the account's
    // operations put them: each curve's last balance the sum of its states' amounts, and the
    // final curve holding one amount per operation. Costs one pass over the curves' days.
    bool CurvesAgreeWith(uint32_t operationCount, const MontantSet& sums);
    void ComputeTitreFiscData(const CPPeriod& period, int16_t titreId, double& gain, double& startAverage,
                              double& endAverage, bool prevu, bool engage, bool pointe);

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // Version 2 stream. Another version raises the plain code 5; a damaged marker or section,
    // or a truncated stream, raises CPException 1 with text 35108, leaving the totals to be
    // reset and rebuilt by the caller.
    void ReadFrom(CPStream& stream) override;
    void WriteTo(CPStream& stream) const override;

    VRLCompte& GetCompte() const { return mAccount; }

private:
    VRLCompte& mAccount;
    CPResourceSet* mModesSet = nullptr;
    CPResourceSet* mCategoriesSet = nullptr;
    CPResourceSet* mAffectationsSet = nullptr;
    VRLSelectionMaskSet* mFiltersSet = nullptr;
    CPResourceSet* mFilterSheetsSet = nullptr;
    CPResourceSet* mTitresSet = nullptr;
    CPArray_T<ListDataItem> mListData;
    bool mListDataPending = false;
};
