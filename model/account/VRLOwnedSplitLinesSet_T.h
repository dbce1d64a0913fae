#pragma once
// A user-ordered set of operations that own a split-line id list (a record of the list set
// under the operation's own id and name) and, for automatic operations, an investment or loan
// record. The list (and the loan) are renamed, copied and removed with their operation; the
// id of the list in the record is always the record's own id once read.

#include "foundation/CPArray.h"
#include "foundation/CPSortableResourceSet_T.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"

#include <cstdint>

class VRLCompte;

template <typename X> class VRLOwnedSplitLinesSet_T : public CPSortableResourceSet_T<X> {
    using Base = CPSortableResourceSet_T<X>;

public:
    // `placements` (the PLEM set) is given only when the records carry a loan.
    VRLOwnedSplitLinesSet_T(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                            int16_t orderId, CPResourceSet& splitLines, CPResourceSet* placements)
        : Base(storage, orderSet, orderId), mAccount(account), mSplitLines(splitLines),
          mPlacements(placements)
    {
    }

    using Base::AddRecordUnder;
    using Base::DuplicateRecord;
    using Base::EditRecord;
    using Base::InitRecord;
    using Base::ReadRecord;
    using Base::RemoveRecord;

    void InitRecord(int16_t id, X& record) override
    {
        record = X{};
        record.splitListId = id;
    }
    void ReadRecord(int16_t id, X& record) override
    {
        Base::ReadRecord(id, record);
        record.splitListId = id;
    }
    void RenameRecord(int16_t id, Str255& name) override
    {
        X record{};
        ReadRecord(id, record);
        Base::RenameRecord(id, name);
        RenameOwned(mSplitLines, record.splitListId, name);
        if (mPlacements != nullptr) {
            RenameOwned(*mPlacements, LoanIdOf(record), name);
        }
    }
    // The copy gets its own copy of the source's list and loan.
    void AddRecordUnder(int16_t parentId, int16_t id, Str255& name, const X& record,
                        int16_t* position) override
    {
        CPArray_T<int16_t> splitLines;
        const bool hasList = record.splitListId != 0 && mSplitLines.ReadArray(record.splitListId, splitLines);
        Base::AddRecordUnder(parentId, id, name, record, position);
        X copy = record;
        copy.splitListId = 0;
        SetLoanId(copy, 0);
        try {
            if (hasList && mSplitLines.WriteArray(id, name, splitLines)) {
                copy.splitListId = id;
            }
            const int16_t loanId = LoanIdOf(record);
            int16_t newLoanId = 0;
            if (mPlacements != nullptr && loanId != 0 && mPlacements->Exists(loanId)) {
                Str255 loanName = name;
                if (mPlacements->DuplicateRecord(loanId, loanName, false, newLoanId, nullptr)) {
                    SetLoanId(copy, newLoanId);
                }
            }
            Base::WriteRecord(id, copy);
            PlaceAfter(parentId, id, position);
        } catch (...) {
            DropOwned(copy);
            Base::RemoveRecordById(id);
            throw;
        }
    }
    void RemoveRecord(int16_t id, int16_t position) override
    {
        X record{};
        ReadRecord(id, record);
        Base::RemoveRecord(id, position);
        DropOwned(record);
    }
    bool EditRecord(Str255& name, X& record) override
    {
        Owned owned;
        LoadOwned(record, owned);
        if (!RunDialog(name, record, owned)) {
            return false;
        }
        // What could not be stored is not accepted: the operation is then left as it was.
        if (record.splitListId != 0 && !mSplitLines.WriteArray(record.splitListId, name, owned.splitLines)) {
            return false;
        }
        if (owned.hasLoan && mPlacements != nullptr) {
            const int16_t loanId = LoanIdOf(record) != 0 ? LoanIdOf(record) : mPlacements->NewUniqueId();
            if (!mPlacements->StoreRecord(loanId, name, &owned.loan, sizeof owned.loan)) {
                return false;
            }
            SetLoanId(record, loanId);
        }
        return true;
    }
    // The copy's list and loan are stored under new ids; the source's stay as they are, even
    // when the copy is edited first.
    bool DuplicateRecord(int16_t id, Str255& name, bool editFirst, int16_t& newId, int16_t* position) override
    {
        if (!this->Exists(id)) {
            return false;
        }
        X record{};
        ReadRecord(id, record);
        Owned owned;
        LoadOwned(record, owned);
        if (this->NamesMustBeUnique()) {
            this->MakeUniqueName(name);
        }
        if (editFirst && !RunDialog(name, record, owned)) {
            return false;
        }
        const int16_t copyId = this->NewUniqueId();
        record.splitListId = copyId;
        SetLoanId(record, 0);
        try {
            if (!mSplitLines.WriteArray(copyId, name, owned.splitLines)) {
                record.splitListId = 0;
            }
            if (owned.hasLoan && mPlacements != nullptr) {
                const int16_t loanId = mPlacements->NewUniqueId();
                if (mPlacements->StoreRecord(loanId, name, &owned.loan, sizeof owned.loan)) {
                    SetLoanId(record, loanId);
                }
            }
            Base::AddRecord(copyId, name, record, position);
        } catch (...) {
            DropOwned(record);
            throw;
        }
        PlaceAfter(id, copyId, position);
        newId = copyId;
        return true;
    }

protected:
    struct Owned {
        CPArray_T<int16_t> splitLines;
        bool hasLoan = false;
        PlacementEmprunt loan{};
    };

    // The operation's dialog on the record, its list and its loan.
    virtual bool RunDialog(Str255& name, X& record, Owned& owned) = 0;

    VRLCompte& mAccount;

private:
    static int16_t LoanIdOf(const X& record)
    {
        if constexpr (requires { record.placementId; }) {
            return record.placementId;
        } else {
            return 0;
        }
    }
    static void SetLoanId(X& record, int16_t id)
    {
        if constexpr (requires { record.placementId; }) {
            record.placementId = id;
        }
    }
    // A copy goes just after its source in the user's order.
    void PlaceAfter(int16_t sourceId, int16_t id, int16_t* position)
    {
        if (sourceId == 0 || !this->Exists(sourceId)) {
            return;
        }
        const int16_t from = this->PositionOf(id);
        const int16_t sourcePosition = this->PositionOf(sourceId);
        const int16_t to = static_cast<int16_t>(from > sourcePosition ? sourcePosition + 1 : sourcePosition);
        if (from != to) {
            this->MoveRecord(from, to);
        }
        if (position != nullptr) {
            *position = this->PositionOf(id);
        }
    }
    static void RenameOwned(CPResourceSet& set, int16_t id, Str255& name)
    {
        if (id != 0 && set.Exists(id)) {
            Str255 ownedName = name;
            set.RenameRecord(id, ownedName);
        }
    }
    static void RemoveOwned(CPResourceSet& set, int16_t id)
    {
        if (id != 0 && set.Exists(id)) {
            set.RemoveRecordById(id);
        }
    }
    void DropOwned(const X& record)
    {
        RemoveOwned(mSplitLines, record.splitListId);
        if (mPlacements != nullptr) {
            RemoveOwned(*mPlacements, LoanIdOf(record));
        }
    }
    void LoadOwned(const X& record, Owned& owned)
    {
        mSplitLines.ReadArray(record.splitListId, owned.splitLines);
        const int16_t loanId = LoanIdOf(record);
        if (mPlacements != nullptr && loanId != 0 && mPlacements->Exists(loanId)) {
            mPlacements->ReadRecord(loanId, &owned.loan, sizeof owned.loan);
            owned.hasLoan = true;
        }
    }

    CPResourceSet& mSplitLines;
    CPResourceSet* mPlacements;
};
