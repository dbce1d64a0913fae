#pragma once
// The account layer of a cross-tab totalizer: its cells take one account's operations. A
// computation posts the whole account silently, and the account's operation messages post
// their change as it happens. The amounts stay in the account's currency unless a conversion into
// the group's reference currency is set: the records are then posted with each amount converted
// once, as the group's totals post them.

#include "model/account/VRLCompte.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/totals/VRLOperationTotalizer.h"

#include <span>
#include <vector>

template <class B> class VRLCompteOperationTotalizer_T : public B {
public:
    // The layer whose `RecomputeTogether` serves the totalizers derived from it.
    using Layer = VRLCompteOperationTotalizer_T;

    explicit VRLCompteOperationTotalizer_T(VRLCompte& account) : mCompte(&account)
    {
        mCompte->AddListener(this, false);
    }
    ~VRLCompteOperationTotalizer_T() override
    {
        if (mCompte != nullptr)
            mCompte->RemoveListener(this);
    }
    VRLCompteOperationTotalizer_T(const VRLCompteOperationTotalizer_T&) = delete;
    VRLCompteOperationTotalizer_T& operator=(const VRLCompteOperationTotalizer_T&) = delete;

    VRLCompte& GetCompte() const { return *mCompte; }
    // The conversion of the records posted (null: none). Answers whether it changed, the cells
    // then being the old conversion's until recomputed.
    bool SetConversion(const ReferenceConversion* conversion)
    {
        const bool converts = conversion != nullptr;
        if (converts == mConverts && (!converts || (conversion->rate == mConversion.rate &&
                                                    conversion->decimals == mConversion.decimals)))
            return false;
        mConverts = converts;
        if (converts)
            mConversion = *conversion;
        return true;
    }

    void AddOperation(VRLCompte* account, const OperationRecord& operation, bool silent) override
    {
        if (mConverts) [[unlikely]]
            B::AddOperation(account, Converted(account, operation), silent);
        else
            B::AddOperation(account, operation, silent);
    }
    void ModifyOperation(VRLCompte* account, const OperationRecord& previous,
                         const OperationRecord& current) override
    {
        if (mConverts)
            B::ModifyOperation(account, Converted(account, previous), Converted(account, current));
        else
            B::ModifyOperation(account, previous, current);
    }
    void RemoveOperation(VRLCompte* account, const OperationRecord& operation, bool silent) override
    {
        if (mConverts)
            B::RemoveOperation(account, Converted(account, operation), silent);
        else
            B::RemoveOperation(account, operation, silent);
    }
    void AddSousOperation(VRLCompte* account, const OperationRecord& operation,
                          const SousOperationRecord& splitLine, bool silent) override
    {
        if (mConverts) [[unlikely]]
            B::AddSousOperation(account, Converted(nullptr, operation), Converted(splitLine), silent);
        else
            B::AddSousOperation(account, operation, splitLine, silent);
    }
    void ModifySousOperation(VRLCompte* account, const OperationRecord& operation,
                             const SousOperationRecord& previous, const SousOperationRecord& current) override
    {
        if (mConverts)
            B::ModifySousOperation(account, Converted(nullptr, operation), Converted(previous), Converted(current));
        else
            B::ModifySousOperation(account, operation, previous, current);
    }
    void RemoveSousOperation(VRLCompte* account, const OperationRecord& operation,
                             const SousOperationRecord& splitLine, bool silent) override
    {
        if (mConverts)
            B::RemoveSousOperation(account, Converted(nullptr, operation), Converted(splitLine), silent);
        else
            B::RemoveSousOperation(account, operation, splitLine, silent);
    }

    void Compute() override
    {
        if (mCompte != nullptr && this->AcceptsCompte(mCompte))
            this->AddCompte(*mCompte, true);
        B::Compute();
    }

    // Recomputes the totalizers with one walk of each account they follow: each ends as its own
    // `Recompute` leaves it (cleared, the account posted silently, computed announced).
    static void RecomputeTogether(std::span<VRLCompteOperationTotalizer_T* const> totalizers)
    {
        for (VRLCompteOperationTotalizer_T* totalizer : totalizers)
            totalizer->Clear();
        std::vector<VRLOperationTotalizer*> walked;
        for (size_t i = 0; i < totalizers.size(); ++i) {
            VRLCompte* account = totalizers[i]->mCompte;
            // Each account once, with every totalizer of it that takes it.
            bool seen = false;
            for (size_t j = 0; j < i && !seen; ++j)
                seen = totalizers[j]->mCompte == account;
            if (account == nullptr || seen)
                continue;
            walked.clear();
            for (size_t j = i; j < totalizers.size(); ++j)
                if (totalizers[j]->mCompte == account && totalizers[j]->AcceptsCompte(account))
                    walked.push_back(totalizers[j]);
            VRLOperationTotalizer::AddCompteTo(*account, walked);
        }
        for (VRLCompteOperationTotalizer_T* totalizer : totalizers)
            totalizer->B::Compute();
    }

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        if (mCompte != nullptr && messageClass == kMsgClassCompte &&
            sender == static_cast<CPBroadcaster*>(mCompte) &&
            this->PostCompteMessage(mCompte, message, parameter))
            return;
        B::ListenToMessage(sender, messageClass, message, parameter);
    }

protected:
    // Whether the records are posted converted (SetConversion).
    bool ConvertsRecords() const { return mConverts; }
    void PrepareSousOperation(SousOperationRecord& splitLine) override
    {
        B::PrepareSousOperation(splitLine);
        if (mConverts)
            ConvertRecordAmounts(splitLine, mConversion);
    }

    void SplitLineChanged(VRLCompte* account, const OperationRecord& sent, bool sentBefore,
                          const SousOperationRecord* previous, const SousOperationRecord* current) override
    {
        if (!mConverts || account == nullptr || sent.header.flag != kBlockLive)
            return;
        OperationRecord before, after;
        ConvertAroundSplitLineChange(*account, sent, sentBefore, previous, current, mConversion, before, after);
        if (this->AcceptsOperation(account, after))
            this->PostOperationCell(account, after, this->AmountOf(after) - this->AmountOf(before), false);
    }

private:
    // An operation as its lines convert (the account's split lines of it; none: its amounts
    // converted whole, as a split line's handlers take its parent, for its side and keys).
    OperationRecord Converted(VRLCompte* account, const OperationRecord& operation) const
    {
        OperationRecord copy = operation;
        std::vector<SousOperationRecord> lines;
        if (account != nullptr)
            ReadSplitLines(*account, operation, lines);
        ConvertRecordAmounts(copy, mConversion, lines);
        return copy;
    }
    SousOperationRecord Converted(const SousOperationRecord& splitLine) const
    {
        SousOperationRecord copy = splitLine;
        ConvertRecordAmounts(copy, mConversion);
        return copy;
    }

    VRLCompte* mCompte;
    ReferenceConversion mConversion;
    bool mConverts = false;
};
