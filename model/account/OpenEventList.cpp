/*
 * Keeps events in order, words them, and carries a mark from one event to others of its chain.
 * CompareOpenEvents sorts by date, then source, then label, so the occurrences of a chain may lie
 * apart with other events between them, and SameOpenEventChain picks them out. Postponing spreads
 * forward from an item, while deleting or activating reaches backward. Positions count from 1, and
 * each event is changed as a copy that must be written back.
 */
#include "model/account/OpenEventList.h"

#include "foundation/CPArray.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Texts of kinds 0 to 8 (conversion and deletion of a transfer swap their numbers; a transfer
// following its counterpart is a modification, one going with it a deletion).
constexpr int16_t kKindTexts[] = {51, 52, 53, 54, 55, 57, 56, 55, 56};

// Compared rather than subtracted, since a 64-bit difference may not fit the 32-bit answer.
int32_t Order(int64_t a, int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Kinds 0 and 1 are occurrences of one automatic operation; a forecast operation (2) and a
// posted change (3 to 8) each stand alone, whatever their ids.
int KindFamily(uint8_t kind)
{
    return kind <= kOpenEventCreateEngage ? 0 : (kind == kOpenEventConvertAuto ? 1 : 2);
}

// Postpones an item and the occurrences that follow from it, stopping before the next one of the
// chain whose `follows` is 0. With a chain at 1, 3 and 5 whose `follows` are 0, 1 and 0,
// postponing 1 takes 3 along and leaves 5 as it was.
void Postpone(CPArray_T<VRLOpenEvent>& events, uint32_t item)
{
    VRLOpenEvent event;
    events.GetItemAt(item, event);
    event.postponed = 1;
    event.deleted = 0;
    events.SetItemAt(item, event);
    for (uint32_t later = item + 1; later <= events.GetCount(); ++later) {
        VRLOpenEvent other;
        events.GetItemAt(later, other);
        if (!SameOpenEventChain(event, other))
            continue;
        if (other.follows == 0)
            break;
        other.postponed = 1;
        other.deleted = 0;
        events.SetItemAt(later, other);
    }
}

// "Supprimer" (deleted) or "Activer" (active) on one item.
void DeleteOrActivate(CPArray_T<VRLOpenEvent>& events, uint32_t item, bool deleted)
{
    // An event that follows others cannot go ahead of postponed ones, so their postponement is
    // lifted back to the occurrence whose `follows` is 0, that one included. With a chain at 1, 3
    // and 5 whose `follows` are 0, 1 and 1, activating 5 also lifts 3 and 1.
    VRLOpenEvent event;
    events.GetItemAt(item, event);
    event.deleted = deleted ? 1 : 0;
    event.postponed = 0;
    events.SetItemAt(item, event);
    if (event.follows == 0)
        return;
    // The position is unsigned: the loop ends when it reaches 0, before it could wrap.
    for (uint32_t earlier = item - 1; earlier >= 1; --earlier) {
        VRLOpenEvent other;
        events.GetItemAt(earlier, other);
        if (!SameOpenEventChain(event, other))
            continue;
        // A deleted occurrence keeps its mark, and the walk goes on past it.
        if (other.deleted == 0) {
            other.postponed = 0;
            events.SetItemAt(earlier, other);
        }
        if (other.follows == 0)
            break;
    }
}

} // namespace

int32_t CompareOpenEvents(const VRLOpenEvent& a, const VRLOpenEvent& b)
{
    if (const int32_t byDate = Order(a.date.Date().OrderKey(), b.date.Date().OrderKey()); byDate != 0)
        return byDate;
    if (const int32_t bySource = Order(a.source, b.source); bySource != 0)
        return bySource;
    const int byLabel = port::CompareText(PStringView(a.label), PStringView(b.label), false);
    return byLabel < 0 ? -1 : (byLabel > 0 ? 1 : 0);
}

void InsertOpenEvent(CPArray_T<VRLOpenEvent>& events, const VRLOpenEvent& event)
{
    events.InsertSorted(event, nullptr,
                        [](const VRLOpenEvent* key, const VRLOpenEvent* item, int32_t, void*) {
                            return CompareOpenEvents(*key, *item);
                        });
}

Str255& GetOpenEventText(const VRLOpenEvent& event, Str255& text)
{
    // Tested before the kind, so such an event gets its text whatever its kind byte holds.
    if (event.source == kOpenEventTitres) {
        text = Str255::FromStringTable(kOpenEventTextsList, kTextOpenEventTitres);
        return text;
    }
    // A kind beyond the table answers an empty text instead of reading past the array.
    if (event.kind >= std::size(kKindTexts)) {
        text = Str255();
        return text;
    }
    text = Str255::FromStringTable(kOpenEventTextsList, kKindTexts[event.kind]);
    ReplacePlaceholder(text.GetPtr(), 1, event.label);
    return text;
}

Str255& GetOpenEventMarkText(const VRLOpenEvent& event, Str255& text)
{
    // Deleted is asked first and would win if both marks were set.
    const int16_t index = event.deleted != 0     ? kTextOpenEventDeleted
                          : event.postponed != 0 ? kTextOpenEventPostponed
                                                 : kTextOpenEventActive;
    text = Str255::FromStringTable(kOpenEventTextsList, index);
    return text;
}

bool SameOpenEventChain(const VRLOpenEvent& a, const VRLOpenEvent& b)
{
    return a.source == b.source && a.recordId == b.recordId &&
           (a.source == kOpenEventTitres || KindFamily(a.kind) == KindFamily(b.kind));
}

void MarkOpenEvents(CPArray_T<VRLOpenEvent>& events, std::span<const uint32_t> items, VRLOpenEventMark mark)
{
    std::vector<uint32_t> ordered(items.begin(), items.end());
    // Sorted because unique drops only neighbouring duplicates: 3, 1, 3 becomes 1, 3, and each
    // item is marked once.
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    for (const uint32_t item : ordered) {
        // A position outside the list is passed over, and the remaining items are still marked.
        if (item < 1 || item > events.GetCount())
            continue;
        if (mark == VRLOpenEventMark::kPostpone)
            Postpone(events, item);
        else
            DeleteOrActivate(events, item, mark == VRLOpenEventMark::kDelete);
    }
}
