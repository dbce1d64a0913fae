#pragma once
// The group layer of a cross-tab totalizer: its cells take the open accounts of one group, in the
// group's reference currency. A computation posts every open account the totalizer accepts and
// follows it; an account that joins or leaves the group is added or taken back, and the operation
// messages of a followed account post their change on converted copies of the records. A change
// of the group's currencies or of an account's currency recomputes, and so does a record added,
// renamed or removed in a key set (the group's, or a followed account's): group cells are keyed by
// names. The group's closing notice ends the following.

#include "foundation/CPDialDialog.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLOperationTotalizer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

class CPResourceSet;

// The non-template parts of the group layer.
namespace UserTotalizer {
// The group's currencies set as a broadcaster, to listen to it.
CPBroadcaster& DevisesBroadcaster(VRLUserPreferences& groupe);
// A currency written, renamed or removed; a key record added, renamed or removed.
bool IsDevisesChange(FourCharCode messageClass, int32_t message);
bool IsKeyChange(FourCharCode messageClass, int32_t message);
CPBroadcaster* AsBroadcaster(CPResourceSet* set);
// The group's record named as an account's record, looked up once per set pair and record.
// Entries are keyed by the sets' addresses: the owner drops them whenever a key set changes or
// an account is followed or left.
class NamesakeMap {
public:
    int16_t Find(CPResourceSet* groupe, CPResourceSet& own, int16_t id)
    {
        // A walk asks for one account's sets many times running: the last entry's small ids first.
        if (groupe == mLastGroupe && &own == mLastOwn && id > 0 && size_t(id) < mLastSmallCount) {
            const int32_t found = mLastSmall[size_t(id)];
            if (found != kNotLookedUp)
                return int16_t(found);
        }
        return Look(groupe, own, id);
    }
    void Clear()
    {
        mEntries.clear();
        ForgetLast();
    }

private:
    int16_t Look(CPResourceSet* groupe, CPResourceSet& own, int16_t id);

    static constexpr int32_t kNotLookedUp = INT32_MIN;
    static constexpr int16_t kSmallIds = 4096;
    struct Entry {
        CPResourceSet* groupe = nullptr;
        CPResourceSet* own = nullptr;
        // The group's id (any int16, negative ones too) by the account's id: below kSmallIds in
        // `small` (kNotLookedUp until looked up), the others (negative ids among them) in `others`.
        std::vector<int32_t> small;
        std::unordered_map<int16_t, int16_t> others;
    };
    void ForgetLast()
    {
        mLastGroupe = nullptr;
        mLastOwn = nullptr;
        mLastSmall = nullptr;
        mLastSmallCount = 0;
    }

    std::vector<Entry> mEntries;
    size_t mLast = 0;
    // The last entry's sets and small ids, as `Look` last left them.
    CPResourceSet* mLastGroupe = nullptr;
    CPResourceSet* mLastOwn = nullptr;
    const int32_t* mLastSmall = nullptr;
    size_t mLastSmallCount = 0;
};
constexpr FourCharCode kSetMessages = FourCharHi("RSRC");
constexpr int16_t kProgressList = 268;
constexpr int16_t kProgressIndex = 10; // "Traitement en cours..."
} // namespace UserTotalizer

template <class B> class VRLUserOperationTotalizer_T : public B {
public:
    // The layer whose `RecomputeTogether` serves the totalizers derived from it.
    using Layer = VRLUserOperationTotalizer_T;

    explicit VRLUserOperationTotalizer_T(VRLUserPreferences* groupe) : mGroupe(groupe)
    {
        mGroupe->AddListener(this, false);
        UserTotalizer::DevisesBroadcaster(*mGroupe).AddListener(this, false);
    }
    ~VRLUserOperationTotalizer_T() override { StopFollowing(); }
    VRLUserOperationTotalizer_T(const VRLUserOperationTotalizer_T&) = delete;
    VRLUserOperationTotalizer_T& operator=(const VRLUserOperationTotalizer_T&) = delete;

    VRLUserPreferences* GetGroupe() const { return mGroupe; }
    bool IsFollowing(VRLCompte* account) const
    {
        return std::find(mFollowed.begin(), mFollowed.end(), account) != mFollowed.end();
    }

    void Clear() override
    {
        StopFollowingComptes();
        B::Clear();
    }
    // Each open, not closed account of the group that the totalizer accepts, in reference order.
    void Compute() override
    {
        if (mGroupe != nullptr && !mGroupe->IsClosing()) {
            const int16_t count = mGroupe->GetCompteCount();
            CPDialDialog progress(UserTotalizer::kProgressList, UserTotalizer::kProgressIndex, 0, 3);
            for (int16_t position = 1; position <= count; ++position) {
                VRLCompte* document = nullptr;
                if (mGroupe->FindOpenCompteDocument(position, document, false) && document != nullptr)
                    Follow(*document, true);
                progress.SetProgress(int16_t(int32_t(position) * 100 / count));
            }
        }
        B::Compute();
    }
    // Recomputes totalizers of one group with one walk of each account they take: each ends as
    // its own `Recompute` leaves it (cleared, the accounts it takes posted and followed in
    // reference order, computed announced).
    static void RecomputeTogether(std::span<VRLUserOperationTotalizer_T* const> totalizers)
    {
        if (totalizers.empty())
            return;
        VRLUserPreferences* groupe = totalizers.front()->mGroupe;
        for (VRLUserOperationTotalizer_T* totalizer : totalizers) {
            if (totalizer->mGroupe != groupe) {
                for (VRLUserOperationTotalizer_T* each : totalizers)
                    each->Recompute();
                return;
            }
        }
        for (VRLUserOperationTotalizer_T* totalizer : totalizers)
            totalizer->Clear();
        if (groupe != nullptr && !groupe->IsClosing()) {
            const int16_t count = groupe->GetCompteCount();
            CPDialDialog progress(UserTotalizer::kProgressList, UserTotalizer::kProgressIndex, 0, 3);
            std::vector<VRLUserOperationTotalizer_T*> taking;
            std::vector<VRLOperationTotalizer*> walked;
            for (int16_t position = 1; position <= count; ++position) {
                VRLCompte* document = nullptr;
                if (groupe->FindOpenCompteDocument(position, document, false) && document != nullptr) {
                    taking.clear();
                    walked.clear();
                    for (VRLUserOperationTotalizer_T* totalizer : totalizers) {
                        if (totalizer->BeginFollow(*document)) {
                            taking.push_back(totalizer);
                            walked.push_back(totalizer);
                        }
                    }
                    VRLOperationTotalizer::AddCompteTo(*document, walked);
                    for (VRLUserOperationTotalizer_T* totalizer : taking)
                        totalizer->EndFollow(*document);
                }
                progress.SetProgress(int16_t(int32_t(position) * 100 / count));
            }
        }
        for (VRLUserOperationTotalizer_T* totalizer : totalizers)
            totalizer->B::Compute();
    }

    // The handlers post converted copies of the records (the records themselves when the account's
    // amounts need no conversion). The two that a walk calls for every record convert out of line:
    // without the copies on their stack, a record that needs no conversion passes with a jump.
    void AddOperation(VRLCompte* account, const OperationRecord& operation, bool silent) override
    {
        if (Converts()) [[unlikely]]
            AddConverted(account, operation, silent);
        else
            B::AddOperation(account, operation, silent);
    }
    void ModifyOperation(VRLCompte* account, const OperationRecord& previous,
                         const OperationRecord& current) override
    {
        if (Converts())
            B::ModifyOperation(account, Converted(account, previous), Converted(account, current));
        else
            B::ModifyOperation(account, previous, current);
    }
    void RemoveOperation(VRLCompte* account, const OperationRecord& operation, bool silent) override
    {
        if (Converts())
            B::RemoveOperation(account, Converted(account, operation), silent);
        else
            B::RemoveOperation(account, operation, silent);
    }
    void AddSousOperation(VRLCompte* account, const OperationRecord& operation,
                          const SousOperationRecord& splitLine, bool silent) override
    {
        if (Converts()) [[unlikely]]
            AddConverted(account, operation, splitLine, silent);
        else
            B::AddSousOperation(account, operation, splitLine, silent);
    }
    void ModifySousOperation(VRLCompte* account, const OperationRecord& operation,
                             const SousOperationRecord& previous, const SousOperationRecord& current) override
    {
        if (Converts())
            B::ModifySousOperation(account, Converted(nullptr, operation), Converted(previous), Converted(current));
        else
            B::ModifySousOperation(account, operation, previous, current);
    }
    void RemoveSousOperation(VRLCompte* account, const OperationRecord& operation,
                             const SousOperationRecord& splitLine, bool silent) override
    {
        if (Converts())
            B::RemoveSousOperation(account, Converted(nullptr, operation), Converted(splitLine), silent);
        else
            B::RemoveSousOperation(account, operation, splitLine, silent);
    }

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        if (mGroupe == nullptr) {
            B::ListenToMessage(sender, messageClass, message, parameter);
            return;
        }
        if (sender == static_cast<CPBroadcaster*>(mGroupe) && messageClass == kMsgClassGroupe) {
            HearGroupe(message, static_cast<VRLCompte*>(parameter));
            return;
        }
        if (sender == &UserTotalizer::DevisesBroadcaster(*mGroupe)) {
            if (UserTotalizer::IsDevisesChange(messageClass, message))
                this->Recompute();
            return;
        }
        if (messageClass == kMsgClassCompte) {
            auto* account = dynamic_cast<VRLCompte*>(sender);
            if (account != nullptr && IsFollowing(account)) {
                HearCompte(*account, message, parameter);
                return;
            }
        }
        if (messageClass == UserTotalizer::kSetMessages && IsKeySet(sender)) {
            mNamesakes.Clear();
            if (UserTotalizer::IsKeyChange(messageClass, message)) {
                this->Recompute();
                return;
            }
        }
        B::ListenToMessage(sender, messageClass, message, parameter);
    }

protected:
    // The sets whose record names key the cells: the group's (account null) or an account's.
    virtual int KeySets(VRLCompte* account, CPResourceSet* sets[2]) = 0;
    // The group's record of `groupe` named as the account's record `id` of `own` (0 without).
    int16_t Namesake(CPResourceSet* groupe, CPResourceSet& own, int16_t id)
    {
        return mNamesakes.Find(groupe, own, id);
    }

    // Posts the account when it is accepted and not yet followed, then follows it.
    void Follow(VRLCompte& account, bool silent)
    {
        if (!BeginFollow(account))
            return;
        this->AddCompte(account, silent);
        EndFollow(account);
    }
    // Whether the account is to be posted and followed; ready to post it when it is.
    bool BeginFollow(VRLCompte& account)
    {
        if (account.IsClosed() || IsFollowing(&account) || !this->AcceptsCompte(&account))
            return false;
        mNamesakes.Clear();
        SetCompteDevise(account);
        return true;
    }
    // The account posted: followed from now on.
    void EndFollow(VRLCompte& account)
    {
        mFollowed.push_back(&account);
        // A recomputation keeps listening: one run while the account or a set broadcasts would
        // otherwise hear that message again.
        if (FindListened(account) == mListened.end()) {
            Listened& listened = mListened.emplace_back();
            listened.account = &account;
            listened.setCount = KeySets(&account, listened.sets);
            account.AddListener(this, false);
            for (int i = 0; i < listened.setCount; ++i)
                UserTotalizer::AsBroadcaster(listened.sets[i])->AddListener(this, false);
        }
    }
    // Takes the account's amounts back and stops following it.
    void Unfollow(VRLCompte& account, bool silent)
    {
        if (!IsFollowing(&account))
            return;
        StopListening(account);
        mFollowed.erase(std::find(mFollowed.begin(), mFollowed.end(), &account));
        SetCompteDevise(account);
        this->RemoveCompte(account, silent);
        mNamesakes.Clear();
    }

    // Whether the records of the account being posted are converted into the reference currency.
    bool ConvertsAmounts() const { return Converts(); }

    void PrepareSousOperation(SousOperationRecord& splitLine) override
    {
        if (!Converts())
            return;
        ConvertRecordAmounts(splitLine, GetReferenceConversion(*mGroupe, mDeviseCode));
    }
    void SplitLineChanged(VRLCompte* account, const OperationRecord& sent, bool sentBefore,
                          const SousOperationRecord* previous, const SousOperationRecord* current) override
    {
        if (!Converts() || account == nullptr || sent.header.flag != kBlockLive)
            return;
        OperationRecord before, after;
        ConvertAroundSplitLineChange(*account, sent, sentBefore, previous, current,
                                     GetReferenceConversion(*mGroupe, mDeviseCode), before, after);
        if (this->AcceptsOperation(account, after))
            this->PostOperationCell(account, after, this->AmountOf(after) - this->AmountOf(before), false);
    }

private:
    [[gnu::noinline]] void AddConverted(VRLCompte* account, const OperationRecord& operation, bool silent)
    {
        B::AddOperation(account, Converted(account, operation), silent);
    }
    [[gnu::noinline]] void AddConverted(VRLCompte* account, const OperationRecord& operation,
                                        const SousOperationRecord& splitLine, bool silent)
    {
        B::AddSousOperation(account, Converted(nullptr, operation), Converted(splitLine), silent);
    }
    bool Converts() const
    {
        return mGroupe != nullptr && mDeviseCode != 0 && mDeviseId != kReferenceDeviseId;
    }
    void SetCompteDevise(VRLCompte& account)
    {
        mDeviseCode = int32_t(account.GetDeviseCode());
        mDeviseId = mDeviseCode != 0 && mGroupe != nullptr ? mGroupe->FindDeviseId(mDeviseCode) : 0;
    }
    // An operation as its lines convert (the account's split lines of it; none: its amounts
    // converted whole, as a split line's handlers take its parent, for its side and keys).
    OperationRecord Converted(VRLCompte* account, const OperationRecord& operation) const
    {
        OperationRecord copy = operation;
        if (Converts()) {
            std::vector<SousOperationRecord> lines;
            if (account != nullptr)
                ReadSplitLines(*account, operation, lines);
            ConvertRecordAmounts(copy, GetReferenceConversion(*mGroupe, mDeviseCode), lines);
        }
        return copy;
    }
    SousOperationRecord Converted(const SousOperationRecord& splitLine)
    {
        SousOperationRecord copy = splitLine;
        PrepareSousOperation(copy);
        return copy;
    }
    bool IsKeySet(CPBroadcaster* sender)
    {
        CPResourceSet* sets[2] = {};
        for (int i = 0, n = KeySets(nullptr, sets); i < n; ++i)
            if (UserTotalizer::AsBroadcaster(sets[i]) == sender)
                return true;
        for (VRLCompte* account : mFollowed)
            for (int i = 0, n = KeySets(account, sets); i < n; ++i)
                if (UserTotalizer::AsBroadcaster(sets[i]) == sender)
                    return true;
        return false;
    }
    void HearGroupe(int32_t message, VRLCompte* account)
    {
        if (message == kMsgGroupeClosing) {
            StopFollowing();
        } else if (message == kMsgGroupeCompteAttached && account != nullptr) {
            Follow(*account, false);
        } else if (message == kMsgGroupeCompteDetached && account != nullptr) {
            Unfollow(*account, false);
            StopListening(*account);
        } else if (message == kMsgGroupeMembershipChanged) {
            FollowMembership();
        }
    }
    // The accounts followed become those the group now holds and the totalizer accepts: one it no
    // longer accepts is taken back, an open one it now accepts is posted.
    void FollowMembership()
    {
        const std::vector<VRLCompte*> followed = mFollowed;
        for (VRLCompte* account : followed) {
            if (!this->AcceptsCompte(account)) {
                Unfollow(*account, false);
                StopListening(*account);
            }
        }
        for (int16_t position = 1, count = mGroupe->GetCompteCount(); position <= count; ++position) {
            VRLCompte* document = nullptr;
            if (mGroupe->FindOpenCompteDocument(position, document, false) && document != nullptr)
                Follow(*document, false);
        }
    }
    void HearCompte(VRLCompte& account, int32_t message, void* parameter)
    {
        if (message == kMsgCompteDeviseChanged) {
            this->Recompute();
            return;
        }
        SetCompteDevise(account);
        this->PostCompteMessage(&account, message, parameter);
    }
    void StopListening(VRLCompte& account)
    {
        const auto listened = FindListened(account);
        if (listened == mListened.end())
            return;
        // The sets taken when the listening began: no virtual call, also while destroyed.
        const Listened left = *listened;
        mListened.erase(listened);
        for (int i = 0; i < left.setCount; ++i)
            UserTotalizer::AsBroadcaster(left.sets[i])->RemoveListener(this);
        account.RemoveListener(this);
    }
    // Messages of an account listened to but no longer followed are ignored.
    void StopFollowingComptes()
    {
        mFollowed.clear();
        mNamesakes.Clear();
    }
    void StopFollowing()
    {
        StopFollowingComptes();
        while (!mListened.empty())
            StopListening(*mListened.back().account);
        if (mGroupe != nullptr) {
            UserTotalizer::DevisesBroadcaster(*mGroupe).RemoveListener(this);
            mGroupe->RemoveListener(this);
        }
        mGroupe = nullptr;
    }

    VRLUserPreferences* mGroupe;
    std::vector<VRLCompte*> mFollowed;
    struct Listened {
        VRLCompte* account = nullptr;
        CPResourceSet* sets[2] = {};
        int setCount = 0;
    };
    typename std::vector<Listened>::iterator FindListened(VRLCompte& account)
    {
        return std::find_if(mListened.begin(), mListened.end(),
                            [&](const Listened& listened) { return listened.account == &account; });
    }
    std::vector<Listened> mListened;
    UserTotalizer::NamesakeMap mNamesakes;
    int32_t mDeviseCode = 0; // the currency of the account whose change is posted
    int16_t mDeviseId = 0;   // its id in the group (1: the reference currency)
};
