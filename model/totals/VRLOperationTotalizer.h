#pragma once
// Base of the cross-tab totalizers: posts whole accounts and single changes of operations and
// split lines into the cells of a derived store, and announces cleared, computed and changed
// cells with class 'TOTO' from its own broadcaster. A change is the removal of what a record
// gave before and the addition of what it gives now; a split line moves its part out of its
// operation's cell, which it touches only when the operation itself is accepted, and enters its own
// cell only when it is accepted itself. A ticked or redated operation moves its split lines too.

#include "foundation/CPBroadcaster.h"
#include "foundation/CPListener.h"
#include "foundation/FourCharCode.h"
#include "model/account/OperationRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>

class VRLCompte;
class VRLOperationReader;
template <class T> struct VRLTotalizerSteps;

constexpr int32_t kMsgTotalizerCleared = 1;
constexpr int32_t kMsgTotalizerComputed = 2;
constexpr int32_t kMsgTotalizerCompte = 20; // a whole account posted or taken back
constexpr int32_t kMsgTotalizerCell = 21;   // the cell's key

// A walk that reads an account's records in place meets them in address order (blocks of 256
// bytes): the lines of the record eight blocks ahead are asked for early, so that memory keeps
// pace with the walk. A hint only: nothing is read, and an address past the records costs nothing.
[[gnu::always_inline]] inline void PrefetchRecordsAhead(const OperationRecord* record)
{
    constexpr uintptr_t kAhead = 8 * 256;
    const uintptr_t ahead = reinterpret_cast<uintptr_t>(record) + kAhead;
    for (uintptr_t line = 0; line < sizeof(OperationRecord); line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(ahead + line));
}

class VRLOperationTotalizer : public CPListener, public CPBroadcaster {
public:
    VRLOperationTotalizer() = default;
    ~VRLOperationTotalizer() override = default;
    VRLOperationTotalizer(const VRLOperationTotalizer&) = delete;
    VRLOperationTotalizer& operator=(const VRLOperationTotalizer&) = delete;

    virtual void Clear();
    virtual void Compute();
    virtual void SetTaxIncluded(bool on);
    virtual bool IsTaxIncluded() const { return mTaxIncluded; }
    virtual bool AcceptsOperation(VRLCompte* account, const OperationRecord& operation);
    virtual void AddOperation(VRLCompte* account, const OperationRecord& operation, bool silent);
    virtual void ModifyOperation(VRLCompte* account, const OperationRecord& previous,
                                 const OperationRecord& current);
    virtual void RemoveOperation(VRLCompte* account, const OperationRecord& operation, bool silent);
    virtual bool AcceptsSousOperation(VRLCompte* account, const OperationRecord& operation,
                                      const SousOperationRecord& splitLine);
    virtual void AddSousOperation(VRLCompte* account, const OperationRecord& operation,
                                  const SousOperationRecord& splitLine, bool silent);
    virtual void ModifySousOperation(VRLCompte* account, const OperationRecord& operation,
                                     const SousOperationRecord& previous, const SousOperationRecord& current);
    virtual void RemoveSousOperation(VRLCompte* account, const OperationRecord& operation,
                                     const SousOperationRecord& splitLine, bool silent);
    virtual bool AcceptsCompte(VRLCompte* account);

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    void Recompute();
    // Posts the change an account's operation message ('CPTE' 5 to 10) carries; false for
    // another message.
    bool PostCompteMessage(VRLCompte* account, int32_t message, void* parameter);
    void AddCompte(VRLCompte& account, bool silent);
    void RemoveCompte(VRLCompte& account, bool silent);
    // Posts the account into each of the totalizers, silently, in one walk of its operations:
    // each ends as its own `AddCompte` leaves it.
    static void AddCompteTo(VRLCompte& account, std::span<VRLOperationTotalizer* const> totalizers);

protected:
    // The cell steps of a store: one signed amount into the cell of the operation, or of the
    // split line. The handlers above post through them (nothing in the base).
    virtual void PostOperationCell(VRLCompte* account, const OperationRecord& operation, double amount,
                                   bool silent);
    virtual void PostSousOperationCell(VRLCompte* account, const OperationRecord& operation,
                                       const SousOperationRecord& splitLine, double amount, bool silent);

    // The amount a record counts for, and the part of an operation its split lines leave.
    double AmountOf(const OperationRecord& operation) const
    {
        return mTaxIncluded ? operation.amount : operation.amount - operation.tvaAmount;
    }
    double AmountOf(const SousOperationRecord& splitLine) const
    {
        return mTaxIncluded ? splitLine.amount : splitLine.amount - splitLine.tvaAmount;
    }
    double RestOf(const OperationRecord& operation) const
    {
        const double rest = operation.amount - operation.splitSum;
        return mTaxIncluded ? rest : rest - (operation.tvaAmount - operation.splitTvaSum);
    }
    // The steps of the handlers over a store's steps (`Accepts(operation)`,
    // `AcceptsLine(operation, splitLine)`, `Post(operation, amount)`,
    // `PostLine(operation, splitLine, amount)`): the base takes the virtual ones, a store its own
    // final ones, called directly, which a walk's records pass through.
    template <class Steps>
    [[gnu::always_inline]] void PostOperationWith(const OperationRecord& operation, bool add,
                                                  const Steps& steps)
    {
        if (steps.Accepts(operation))
            steps.Post(operation, add ? AmountOf(operation) : -AmountOf(operation));
    }
    template <class Steps>
    [[gnu::always_inline]] void PostSousOperationWith(const OperationRecord& operation,
                                                      const SousOperationRecord& splitLine, double sign,
                                                      const Steps& steps)
    {
        const double amount = sign * AmountOf(splitLine);
        if (steps.Accepts(operation))
            steps.Post(operation, -amount);
        if (steps.AcceptsLine(operation, splitLine))
            steps.PostLine(operation, splitLine, amount);
    }

    // Posts every split line the account holds for the operation, signed, into the lines' cells.
    void PostSousOperationLines(VRLCompte* account, const OperationRecord& operation, double sign);
    // Makes a split line read from the account ready for posting (the group converts it).
    virtual void PrepareSousOperation(SousOperationRecord& splitLine);
    // After the handler of a split line's change the account announced (`previous` null: added,
    // `current` null: deleted; `sent` the operation as the message carries it, before the change
    // when `sentBefore`): a store that converts each line posts there what the operation's own
    // line gained or lost with it.
    virtual void SplitLineChanged(VRLCompte*, const OperationRecord&, bool, const SousOperationRecord*,
                                  const SousOperationRecord*)
    {
    }
    // Around the silent walk of a whole account (`AddCompte`, `RemoveCompte`): a store may gather
    // the cells posted meanwhile and store them when the walk ends, before anyone hears of it.
    virtual void BeginWalk() {}
    virtual void EndWalk() {}
    // A walk of one account for this totalizer alone: posts (or takes back) every record the reader
    // gives, silently, through the handlers above, one record after the other. A store may post them
    // itself when the handlers come down to its own steps, to the same cells in the same order.
    virtual void PostRecords(VRLCompte& account, VRLOperationReader& reader, bool add);

private:
    friend struct VRLTotalizerSteps<VRLOperationTotalizer>;
    static void PostWholeCompte(VRLCompte& account, std::span<VRLOperationTotalizer* const> totalizers,
                                bool add);
    static void PostOperations(VRLCompte& account, std::span<VRLOperationTotalizer* const> totalizers,
                               bool add);
    void PostSousOperation(VRLCompte* account, const OperationRecord& operation,
                           const SousOperationRecord& splitLine, double sign, bool silent);

    bool mTaxIncluded = true;
};

// A totalizer's tests and cell steps as the handlers' steps take them, called on the type `T`: a
// store's final ones directly, the base's through the virtual functions. `T` makes it a friend.
template <class T> struct VRLTotalizerSteps {
    T& store;
    VRLCompte* account;
    bool silent;
    [[gnu::always_inline]] bool Accepts(const OperationRecord& operation) const
    {
        return store.AcceptsOperation(account, operation);
    }
    [[gnu::always_inline]] bool AcceptsLine(const OperationRecord& operation,
                                            const SousOperationRecord& splitLine) const
    {
        return store.AcceptsSousOperation(account, operation, splitLine);
    }
    [[gnu::always_inline]] void Post(const OperationRecord& operation, double amount) const
    {
        store.PostOperationCell(account, operation, amount, silent);
    }
    [[gnu::always_inline]] void PostLine(const OperationRecord& operation,
                                         const SousOperationRecord& splitLine, double amount) const
    {
        store.PostSousOperationCell(account, operation, splitLine, amount, silent);
    }
};

// A store over the base: its add and remove handlers run the base's steps over the store's own
// tests and cell steps, called on the store's type, so that its final ones (the cell steps, which
// every record of a walk passes) are called directly. `Store` derives from this class and makes
// `VRLTotalizerSteps<Store>` a friend.
template <class Store> class VRLCellStore_T : public VRLOperationTotalizer {
public:
    void AddOperation(VRLCompte* account, const OperationRecord& operation, bool silent) override
    {
        PostOperationWith(operation, true, VRLTotalizerSteps<Store>{Self(), account, silent});
    }
    void RemoveOperation(VRLCompte* account, const OperationRecord& operation, bool silent) override
    {
        PostOperationWith(operation, false, VRLTotalizerSteps<Store>{Self(), account, silent});
    }
    void AddSousOperation(VRLCompte* account, const OperationRecord& operation,
                          const SousOperationRecord& splitLine, bool silent) override
    {
        PostSousOperationWith(operation, splitLine, 1.0, VRLTotalizerSteps<Store>{Self(), account, silent});
    }
    void RemoveSousOperation(VRLCompte* account, const OperationRecord& operation,
                             const SousOperationRecord& splitLine, bool silent) override
    {
        PostSousOperationWith(operation, splitLine, -1.0, VRLTotalizerSteps<Store>{Self(), account, silent});
    }

private:
    Store& Self() { return static_cast<Store&>(*this); }
};
