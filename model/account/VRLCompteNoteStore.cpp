// The account's notes over its two note record sets: the characters under the note's name, the
// style runs under the same id.

#include "model/account/VRLCompte.h"

#include "foundation/CPResourceSet.h"
#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "model/account/AccountResourceSets.h"

#include <initializer_list>

void VRLCompte::ReadNote(int16_t id, Str255& name, CPText& text)
{
    text.Clear();
    CPResourceSet& characters = GetNotesTextSet();
    if (!characters.Exists(id))
        return;
    Handle handle = nullptr;
    characters.ReadRecordToHandle(id, handle);
    text.SetCharacters(handle);
    characters.GetName(id, name);
    CPResourceSet& styles = GetNotesStyleSet();
    if (styles.Exists(id)) {
        Handle styleHandle = nullptr;
        styles.ReadRecordToHandle(id, styleHandle);
        text.SetStyles(styleHandle);
    }
}

void VRLCompte::WriteNote(int16_t id, const Str255& name, const CPText& text)
{
    auto store = [id, &name](CPResourceSet& set, Handle handle) {
        if (handle == nullptr) {
            if (set.Exists(id))
                set.RemoveRecord(id, set.PositionOf(id));
        } else {
            // Stored, or the storage's failure raised: the notes window says it and keeps the text.
            const HandleLock lock(handle);
            set.StoreRecordOrRaise(id, name, lock.GetData(), static_cast<int32_t>(GetHandleSize(handle)));
        }
    };
    store(GetNotesTextSet(), text.GetCharacters());
    store(GetNotesStyleSet(), text.GetStyles());
}

void VRLCompte::DeleteNote(int16_t id)
{
    for (CPResourceSet* set :
         {static_cast<CPResourceSet*>(&GetNotesTextSet()), static_cast<CPResourceSet*>(&GetNotesStyleSet())})
        if (set->Exists(id))
            set->RemoveRecord(id, set->PositionOf(id));
}
