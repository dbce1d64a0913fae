/*
 * Presents the accepted part of a parent record set as a record set of its own. Lookups of ids,
 * names and positions go to a lazily built list, which calls back into this object as its filter;
 * reads and changes go straight to the parent. A change reaches the list through the parent's
 * messages: the handler compares the old entries with the new data, invalidates the list, then
 * tells the view's own listeners. That order matters, since the old entries are the sole record of
 * where something stood in the view.
 */
#pragma once
// A live filtered view of a record set of structure X: a typed record set whose records are
// those of the parent that AcceptRecord lets through, in the parent's display order. Which
// records there are and where they stand come from the view; every other operation goes to the
// parent. The view listens to the parent and re-announces its changes in view terms.

#include "foundation/CPListener.h"
#include "foundation/CPResourceSetView.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPSubResourceSetArray.h"
#include "foundation/CPSubResourceSetFilter_T.h"
#include "foundation/Str255.h"

#include <cstdint>

class CPArray;
class CPStream;
struct CPRGBColor;

// A derived class supplies AcceptRecord. The object plays four parts: typed set for its callers,
// filter for mView, listener to the parent, and a view that can name the set behind it.
template <typename X>
class CPSubResourceSet_T : public CPResourceSet_T<X>,
                           public CPSubResourceSetFilter_T<X>,
                           public CPListener,
                           public CPResourceSetView {
    using Typed = CPResourceSet_T<X>;

public:
    // The parent is not owned and must outlive the view.
    explicit CPSubResourceSet_T(CPResourceSet& parent)
        : Typed(parent.GetStorage(), parent.GetType()), mView(parent, *this), mParent(parent)
    {
        // Nothing is built here: AcceptRecord is still pure virtual while this constructor runs,
        // so the first build has to wait for a lookup on the finished object.
        parent.AddListener(this);
    }

    CPResourceSet& GetParent() const { return mParent; }
    CPResourceSet& GetViewedSet() const override { return mParent; }
    CPSubResourceSetArray& GetView() { return mView; }

    // Whether the parent's record `id` belongs to the view.
    virtual bool AcceptId(int16_t id)
    {
        // Judges the record as the parent holds it now, without consulting the entries. Rebuild
        // goes through Accept instead, so an override of this method must give the same answer as
        // AcceptRecord, or the announcements will disagree with the rebuilt list.
        Str255 name;
        mParent.GetName(id, name);
        X record{};
        mParent.ReadRecord(id, &record, Typed::kSize);
        return this->AcceptRecord(name, record);
    }

    // --- Answered by the view ---
    int16_t Count() override { return mView.Count(); }
    bool Exists(int16_t id) override
    {
        // An id that the parent holds but the filter refuses does not exist here, although
        // ReadRecord with the same id still reaches it in the parent.
        int16_t viewPosition = 0;
        return mView.FindRecord(id, viewPosition, nullptr);
    }
    bool NameExists(const Str255& name) override { return mView.ContainsName(name); }
    int16_t IdByName(const Str255& name) override { return mView.IdByName(name); }
    // The flag is ignored: the view has a single order, the one its entries were built in.
    int16_t IdAt(int16_t position, bool) override { return mView.IdAt(position); }
    Str255& GetNameAt(int16_t position, Str255& name) override { return mView.NameAt(position, name); }
    // Throws kErrNotFound for a record outside the view; call Exists first where that can happen.
    int16_t PositionOf(int16_t id) override { return mView.PositionOfOrThrow(id); }

    // --- Typed operations, passed to the parent ---
    using Typed::AddRecord;
    using Typed::AddRecordUnder;
    using Typed::EditRecord;
    using Typed::InitRecord;
    using Typed::ReadRecord;
    using Typed::ReadRecordIfExists;
    using Typed::StoreRecord;
    using Typed::WriteRecord;
    // The typed operations hand the parent the address of the X and its size, as the parent is
    // known here just as an untyped set. None of them touches the entries; those are invalidated
    // when the parent's message arrives.
    void InitRecord(int16_t id, X& record) override { mParent.InitRecord(id, &record); }
    void WriteRecord(int16_t id, const X& record) override { mParent.WriteRecord(id, &record, Typed::kSize); }
    void ReadRecord(int16_t id, X& record) override { mParent.ReadRecord(id, &record, Typed::kSize); }
    void AddRecord(int16_t id, Str255& name, const X& record, int16_t* position) override
    {
        mView.EnsureBuilt();
        mParent.AddRecord(id, name, &record, Typed::kSize, position);
    }
    void AddRecordUnder(int16_t parentId, int16_t id, Str255& name, const X& record,
                        int16_t* position) override
    {
        mView.EnsureBuilt();
        mParent.AddRecordUnder(parentId, id, name, &record, Typed::kSize, position);
    }
    bool ReadRecordIfExists(int16_t id, X& record) override
    {
        return mParent.ReadRecordIfExists(id, &record, Typed::kSize);
    }
    bool StoreRecord(int16_t id, const Str255& name, const X& record) override
    {
        return mParent.StoreRecord(id, name, &record, Typed::kSize);
    }
    bool EditRecord(Str255& name, X& record) override
    {
        return mParent.EditRecord(name, &record, Typed::kSize);
    }
    int32_t CompareRecords(const Str255& name1, const X& record1, const Str255& name2,
                           const X& record2) override
    {
        return mParent.CompareRecordNames(name1, &record1, Typed::kSize, name2, &record2, Typed::kSize);
    }

    // --- The record procedures: the parent's, with the position in the view ---
    bool CreateRecord(int16_t& id, Str255& name, int16_t* position) override
    {
        // The parent's position is received and dropped, because it counts refused records too.
        // The view position is looked up by id afterwards: a record created at parent position 7,
        // with other entries at 2 and 5, is reported as 3.
        int16_t parentPosition = 0;
        if (!mParent.CreateRecord(id, name, &parentPosition)) {
            return false;
        }
        ReportViewPosition(id, position);
        return true;
    }
    bool ModifyRecord(int16_t id, Str255& name, int16_t* position) override
    {
        // An edit can push the record out of the filter. The call still returns true, since the
        // parent was modified, and the position is then reported as 0.
        int16_t parentPosition = 0;
        if (!mParent.ModifyRecord(id, name, &parentPosition)) {
            return false;
        }
        ReportViewPosition(id, position);
        return true;
    }
    bool DuplicateRecord(int16_t id, Str255& name, bool editFirst, int16_t& newId, int16_t* position) override
    {
        int16_t parentPosition = 0;
        if (!mParent.DuplicateRecord(id, name, editFirst, newId, &parentPosition)) {
            return false;
        }
        // Looks up the copy, not the source record. The copy passes the filter on its own data, so
        // its position too can be 0.
        ReportViewPosition(newId, position);
        return true;
    }

    // --- Passed to the parent ---
    void ReadFrom(CPStream& stream) override { mParent.ReadFrom(stream); }
    bool MergeFrom(CPStream& stream) override { return mParent.MergeFrom(stream); }
    void WriteTo(CPStream& stream) const override { mParent.WriteTo(stream); }
    bool WriteFormTo(CPStream& stream) { return mParent.WriteFormTo(stream); }
    uint32_t GetType() const override { return mParent.GetType(); }
    CPResourceStorage& GetStorage() const override { return mParent.GetStorage(); }
    uint32_t GetStorageType() const override { return mParent.GetStorageType(); }
    void SetRecordSize(int32_t size) override { mParent.SetRecordSize(size); }
    int32_t GetRecordSize() const override { return mParent.GetRecordSize(); }
    void SetModified(bool modified) override { mParent.SetModified(modified); }
    bool IsModified() const override { return mParent.IsModified(); }
    Str255& GetKindName(Str255& name) override { return mParent.GetKindName(name); }
    Str255& GetUndefinedName(Str255& name) override { return mParent.GetUndefinedName(name); }
    int16_t NewUniqueId() override { return mParent.NewUniqueId(); }
    bool NamesMustBeUnique() override { return mParent.NamesMustBeUnique(); }
    Str255& MakeUniqueName(Str255& name) override { return mParent.MakeUniqueName(name); }
    int32_t GetFixedRecordSize() override { return mParent.GetFixedRecordSize(); }
    bool CanCreateRecords() override { return mParent.CanCreateRecords(); }
    Str255& GetUntitledName(Str255& name) override { return mParent.GetUntitledName(name); }
    bool CanRemoveRecords() override { return mParent.CanRemoveRecords(); }
    bool CanRemoveRecord(int16_t id) override { return mParent.CanRemoveRecord(id); }
    // The parent announces the removal with the record's position in its own order, whatever
    // numbering the caller used: its listeners, this view included, look the record up by it.
    void RemoveRecord(int16_t id, int16_t) override
    {
        // Built before the removal because RecordRemoved needs the old entries to turn the parent
        // position into a view position. With an invalid list it could announce just a general
        // change, and listeners would lose the exact line.
        mView.EnsureBuilt();
        mParent.RemoveRecord(id, mParent.PositionOf(id));
    }
    void RemoveRecordById(int16_t id) override
    {
        // Same need as in RemoveRecord: the entries must describe the order before the record
        // goes.
        mView.EnsureBuilt();
        mParent.RemoveRecordById(id);
    }
    uint32_t GetSize(int16_t id) override { return mParent.GetSize(id); }
    Str255& GetName(int16_t id, Str255& name) override { return mParent.GetName(id, name); }
    bool GetRecordColor(int16_t id, CPRGBColor& color) override { return mParent.GetRecordColor(id, color); }
    bool CanModifyRecords() override { return mParent.CanModifyRecords(); }
    void RenameRecord(int16_t id, Str255& name) override { mParent.RenameRecord(id, name); }
    // The view sends nothing itself here. Its listeners hear of the update when the parent's
    // message comes back through ListenToMessage, so broadcasting here as well would announce it
    // twice.
    void BroadcastBeginUpdate() override { mParent.BroadcastBeginUpdate(); }
    void BroadcastEndUpdate() override { mParent.BroadcastEndUpdate(); }
    bool CopyRecordTo(int16_t id, CPResourceSet& target) override { return mParent.CopyRecordTo(id, target); }
    bool CopyInto(CPPersistent& target) override { return mParent.CopyInto(target); }
    bool ReadArray(int16_t id, CPArray& array) override { return mParent.ReadArray(id, array); }
    bool WriteArray(int16_t id, const Str255& name, const CPArray& array) override
    {
        return mParent.WriteArray(id, name, array);
    }
    bool CanMove() override { return mParent.CanMove(); }
    void BroadcastMessage8() override { mParent.BroadcastMessage8(); }
    void BroadcastMessage9() override { mParent.BroadcastMessage9(); }
    void MoveRecord(int16_t from, int16_t to) override { mParent.MoveRecord(from, to); }
    bool CanSort() override { return mParent.CanSort(); }
    void Sort() override { mParent.Sort(); }
    bool AskRenameRecord(int16_t id, Str255& name) override { return mParent.AskRenameRecord(id, name); }
    bool ImportsByPosition() override { return mParent.ImportsByPosition(); }
    void SetIndex(CPResourceSetIndex* index) override { mParent.SetIndex(index); }
    CPResourceSetIndex* GetIndex() const override { return mParent.GetIndex(); }
    void LoadOrder() override { mParent.LoadOrder(); }
    void SaveOrder() override { mParent.SaveOrder(); }
    void ValidateOrder() override { mParent.ValidateOrder(); }
    void BeginOrderChanges() override { mParent.BeginOrderChanges(); }
    void EndOrderChanges() override { mParent.EndOrderChanges(); }
    void TakeStoredOrder() override { mParent.TakeStoredOrder(); }
    void SetSubSet(CPResourceSet* subSet) override { mParent.SetSubSet(subSet); }
    bool HasSubSet() const override { return mParent.HasSubSet(); }
    CPResourceSet* GetSubSet() const override { return mParent.GetSubSet(); }
    int16_t CountSubRecords(int16_t id) override { return mParent.CountSubRecords(id); }
    int16_t SubRecordAt(int16_t id, int16_t rank) override { return mParent.SubRecordAt(id, rank); }
    bool FindSubRecord(int16_t id, int16_t subId, int16_t& rank) override
    {
        return mParent.FindSubRecord(id, subId, rank);
    }
    bool MoveUnder(int16_t subId, int16_t id) override { return mParent.MoveUnder(subId, id); }
    bool FindParent(int16_t subId, int16_t& id) override { return mParent.FindParent(subId, id); }
    bool FindSubRecordIndex(int16_t subId, int16_t& rank) override
    {
        return mParent.FindSubRecordIndex(subId, rank);
    }
    // The flat lines below are the parent's, with no filter applied, so they must not be mixed
    // with the positions that Count and IdAt work in.
    int16_t CountAll(bool withSubRecords) override { return mParent.CountAll(withSubRecords); }
    int16_t FlatIdAt(int16_t line, bool withSubRecords, bool& isSubRecord) override
    {
        return mParent.FlatIdAt(line, withSubRecords, isSubRecord);
    }
    int16_t FlatPositionOf(int16_t id, bool withSubRecords) override
    {
        return mParent.FlatPositionOf(id, withSubRecords);
    }
    bool FindSubRecordPosition(int16_t subId, int16_t& line) override
    {
        return mParent.FindSubRecordPosition(subId, line);
    }

    // --- The parent's messages, re-announced in view terms ---
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        // The cast gives the address of the parent's broadcaster part, the form in which the
        // sender arrives, so the two pointers compare correctly.
        if (messageClass != kMsgClassResourceSet || sender != static_cast<CPBroadcaster*>(&mParent)) {
            return;
        }
        switch (message) {
        case kMsgResourceSetChanged:
            // Invalidated before announcing, here and in the cases below, because a listener may
            // query the view from inside the announcement and must get the rebuilt list.
            mView.Invalidate();
            Announce(kMsgResourceSetChanged);
            break;
        case kMsgResourceBeginUpdate:
            // Passed on without invalidating, so single changes reported during the update can
            // still be compared with the entries.
            Announce(kMsgResourceBeginUpdate);
            break;
        case kMsgResourceEndUpdate:
            // The entries are dropped whatever happened in between, so the first lookup after the
            // update reads the parent afresh.
            mView.Invalidate();
            Announce(kMsgResourceEndUpdate);
            break;
        case kMsgResourceAdded:
            RecordAdded(parameter);
            break;
        // The filter sees both name and data, so a rename can move a record into or out of the
        // view just as a write can.
        case kMsgResourceWritten:
        case kMsgResourceRenamed:
            RecordChanged(message, parameter);
            break;
        case kMsgResourceRemoved:
            RecordRemoved(static_cast<CPResourceRemovedMessage*>(parameter)->position);
            break;
        // A move is announced as a sort, without its parameter: positions in the parent mean
        // nothing to the view's listeners, and moving past refused records may leave the view's
        // order as it was.
        case kMsgResourceMoved:
        case kMsgResourceSorted:
            mView.Invalidate();
            Announce(kMsgResourceSorted);
            break;
        default:
            break;
        }
    }

private:
    void Announce(int32_t message, void* parameter = nullptr)
    {
        // Listeners of the view see the view as sender, not the parent. The explicit this is
        // needed because Broadcast comes from a base that depends on X.
        this->Broadcast(kMsgClassResourceSet, message, parameter);
    }

    void ReportViewPosition(int16_t id, int16_t* position)
    {
        // Leaves before the lookup, so a caller that wants no position does not cause a rebuild.
        if (position == nullptr) {
            return;
        }
        int16_t viewPosition = 0;
        *position = mView.FindRecord(id, viewPosition, nullptr) ? viewPosition : 0;
    }

    // A record that fails the test still shifts the parent positions the view holds.
    void RecordAdded(void* parameter)
    {
        // The message parameter begins with the id as an int32_t, which is why it is read through
        // that type and then narrowed.
        const auto id = static_cast<int16_t>(*static_cast<int32_t*>(parameter));
        mView.Invalidate();
        // A refused record is kept from the listeners: for them nothing has changed, even though
        // the list must be rebuilt.
        if (AcceptId(id)) {
            Announce(kMsgResourceAdded, parameter);
        }
    }

    // Without a valid view there is no telling whether the record was in it: listeners are
    // told that the whole content changed.
    void RecordChanged(int32_t message, void* parameter)
    {
        const auto id = static_cast<int16_t>(*static_cast<int32_t*>(parameter));
        // Must come before FindRecord, which would rebuild an invalid list from the data already
        // changed. The old membership would then equal the new one, and a record entering or
        // leaving would go unnoticed.
        if (!mView.IsValid()) {
            Announce(kMsgResourceSetChanged);
            return;
        }
        int16_t viewPosition = 0;
        // The entries tell the state before the change, AcceptId the state after it. In and in
        // passes the message on, out and in becomes an addition, in and out becomes a removal.
        const bool was = mView.FindRecord(id, viewPosition, nullptr);
        const bool is = AcceptId(id);
        // Neither before nor after in the view: the list stays valid and no rebuild is spent on
        // it.
        if (!was && !is) {
            return;
        }
        mView.Invalidate();
        if (was && is) {
            Announce(message, parameter);
        } else if (is) {
            // To the view's listeners the record is new, though the parent reported a mere change.
            // The name and the message are locals, so a listener may use the pointers just during
            // the call.
            Str255 name;
            mParent.GetName(id, name);
            CPResourceAddedMessage added{id, &name, nullptr, 0, nullptr};
            Announce(kMsgResourceAdded, &added);
        } else {
            CPResourceRemovedMessage removed{viewPosition};
            Announce(kMsgResourceRemoved, &removed);
        }
    }

    // The entries still hold the removed record at its former parent position when the view is
    // valid; otherwise its view position is unknown and the whole content is announced.
    void RecordRemoved(int32_t parentPosition)
    {
        // Checked before PositionOf, which would rebuild from a parent that no longer has the
        // record and could match the one that moved into its place.
        if (!mView.IsValid()) {
            Announce(kMsgResourceSetChanged);
            return;
        }
        int16_t viewPosition = 0;
        // With entries at parent positions 2, 5 and 7, removing parent position 5 gives view
        // position 2. Removing position 4 finds no entry and stays silent, but the last two
        // records now stand at 4 and 6, so the list is invalidated in that case as well.
        const bool found = mView.PositionOf(static_cast<int16_t>(parentPosition), viewPosition);
        // Later records moved up in the parent: the view's parent positions are out of date.
        mView.Invalidate();
        if (found) {
            CPResourceRemovedMessage removed{viewPosition};
            Announce(kMsgResourceRemoved, &removed);
        }
    }

    // Constructed before mParent, as it is declared first; the constructor therefore passes it the
    // parent argument and not the member.
    CPSubResourceSetArray mView;
    CPResourceSet& mParent;
};
