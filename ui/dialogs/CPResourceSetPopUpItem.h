#pragma once
// The pop-up item whose entries are the records of one record set, by name in the set's order,
// below optional command entries that create a record, open the selected one, manage the list
// and sort the set. Its selection is a record id (0 for no record); it rebuilds its entries from
// the set's broadcasts. The command entries' bookkeeping is shared with the record-set combo.

#include "foundation/CPListener.h"
#include "ui/dialogs/CPDialogPopUpItem.h"

#include <cstdint>
#include <functional>

class CPResourceSet;

// The command entries above the records of a record-set choice item: which are wanted, which
// the last rebuild placed and where, and the positions around the records.
struct CPResourceSetCommands {
    enum class Kind : uint8_t { kNone, kNew, kOpen, kList, kSort };
    struct Entry {
        bool wanted = false;
        bool present = false;
        int16_t position = 0;
    };

    Entry newEntry;
    Entry openEntry;
    Entry listEntry;
    Entry sortEntry;
    int16_t recordsBefore = 0;
    int16_t firstRecordPosition = 0;

    CPResourceSetCommands(bool withNew, bool withOpen, bool withList, bool withSort);
    // Removes the present entries (each is entry 1) through `deleteEntry`, in the order new,
    // open, list, sort.
    void DeleteCommands(const std::function<void(int16_t position)>& deleteEntry);
    // Inserts the entries the set allows at position 1, in the order sort, list, open, new.
    void InsertCommands(CPResourceSet& set, const std::function<void(const Str255& text)>& insertFirst);
    // Every remembered position from `position` on moves down one place.
    void ShiftFrom(int16_t position);
    Kind At(int16_t position) const;
    // The open entry's text for the record selected before (0: the plain text).
    static Str255 OpenText(CPResourceSet& set, int16_t recordId);
    // Where a record id stands: after the records before, or on the entry before them.
    int16_t PositionOfRecord(CPResourceSet& set, int16_t recordId) const;
    int16_t RecordAtPosition(CPResourceSet& set, int16_t position) const;
    // The entries of `item` (a record-set pop-up or combo) built again: `clear` removes the
    // command and record entries, then the commands and the records go in.
    template <typename Item> void Rebuild(Item& item, CPResourceSet& set, const std::function<void()>& clear);
    // A hit on `item`: the open entry names the record selected before, `takeIn` reads the
    // user's selection, then the chosen command runs (the sort asking `sortQuestion`), or another
    // entry is selected and `otherChosen` called.
    template <typename Item>
    void Hit(Item& item, CPResourceSet& set, const Str255& sortQuestion, const std::function<void()>& takeIn,
             const std::function<void()>& otherChosen);

private:
    template <typename Item>
    void Run(Item& item, CPResourceSet& set, Kind kind, int16_t previousRecord, int16_t previousPosition,
             const Str255& sortQuestion) const;
};

class CPResourceSetPopUpItem : public CPDialogPopUpItem, public CPListener {
public:
    // The set is not owned and must outlive the item.
    CPResourceSetPopUpItem(CPDialog* dialog, int32_t controlId, CPResourceSet* set, int16_t listId,
                           int16_t initialRecordId, bool withNew, bool withOpen, bool withList,
                           bool withSort);
    ~CPResourceSetPopUpItem() override;

    bool EndsDialog() override;
    void RemoveAddedItems() override;
    const Str255* InsertItem(int16_t position, const Str255* text) override;
    // Record ids: 0 selects the entry just before the records.
    void SetSelection(int16_t recordId) override;
    int16_t GetSelection() const override;
    int16_t GetFirstChoice() const override { return mCommands.recordsBefore; }
    int16_t GetLastChoice() const override;
    int16_t GetDefaultChoice() const override { return mCommands.recordsBefore; }

    virtual void Rebuild();
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    const CPResourceSetCommands& GetCommands() const { return mCommands; }

private:
    CPResourceSet* mSet;
    CPResourceSetCommands mCommands;
};

// Whether a record-set broadcast changes the entries of a record-set choice item.
bool ResourceSetMessageRebuilds(FourCharCode messageClass, int32_t message);
