#pragma once
// A group document whose ".RSC" lives in memory, for the tests of the group and of the
// accounts that ask it for references, currencies, lists and decimals. It becomes CurrentGroupe
// while it lives, as the active group does.

#include "foundation/CPFileSpec.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"

#include <memory>
#include <string_view>

class MemoryGroupe : public VRLUserPreferences {
public:
    // A group in `file` (by default "\Comptes\Famille.GDC") whose currency 1 is `reference`
    // (none for an empty text); its formula providers chain to those of `settings` when given.
    explicit MemoryGroupe(std::string_view reference = "EUR", const CPFileSpec* file = nullptr,
                          VRLGlobalPreferences* settings = nullptr)
        : VRLUserPreferences(settings), mStorage(mResourceStream),
          mSets(std::make_unique<VRLUserRecordSets>(*this, mStorage))
    {
        if (file != nullptr)
            mSpec = *file;
        else
            MakeFileSpecFromPath(Str255::FromUtf8("\\Comptes\\Famille.GDC").GetPtr(), mSpec);
        if (!reference.empty())
            AddDevise(kReferenceDeviseId, reference);
        mPrevious = CurrentGroupe;
        CurrentGroupe = this;
    }
    ~MemoryGroupe() override
    {
        // The sets go before the group's own clean-up, as in the storage layer.
        NotifyClosing();
        mSets.reset();
        if (CurrentGroupe == this)
            CurrentGroupe = mPrevious;
    }

    void AddDevise(int16_t id, std::string_view name, double rate = 1.0, std::string_view currencyName = {})
    {
        Devise devise;
        InitDevise(devise);
        devise.rate = rate;
        SetPString(devise.name, Str255::FromUtf8(currencyName).View());
        Str255 recordName = Str255::FromUtf8(name);
        mSets->devises->AddRecord(id, recordName, devise, nullptr);
    }

    CPFileSpec& GetFileSpec(CPFileSpec& spec) override
    {
        spec = mSpec;
        return spec;
    }
    // The group file moved with its folder; the storage stays.
    void SetFileSpec(const CPFileSpec& file) { mSpec = file; }
    CPResourceStorage& GetStorage() override { return mStorage; }
    VRLUserDizorodSet& GetDizorodSet() override { return *mSets->dizorod; }
    VRLUserDevisesSet& GetDevisesSet() override { return *mSets->devises; }
    VRLUserRecordSets* GetRecordSets() override { return mSets.get(); }

private:
    CPFileSpec mSpec;
    CPHandleStream mResourceStream{true, true};
    CPStreamResourceStorage mStorage;
    std::unique_ptr<VRLUserRecordSets> mSets;
    VRLUserPreferences* mPrevious = nullptr;
};
