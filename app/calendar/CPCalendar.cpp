/*
 * Looks up a calendar item by name in either of the two collections through one shared linear
 * search, which reaches the items by the virtual count and get-nth methods, so a subclass that
 * overrides those is searched too.
 */
#include "app/calendar/CPCalendar.h"

#include "port/sys/Collation.h"

#include <functional>

namespace {

bool FindByName(ConstPStr name, int32_t count,
                const std::function<bool(int32_t, std::unique_ptr<CPCalendarItem>&)>& nth,
                std::unique_ptr<CPCalendarItem>& found)
{
    for (int32_t n = 1; n <= count; ++n) {
        std::unique_ptr<CPCalendarItem> item;
        // A position that yields no item is passed over and the search goes on.
        if (!nth(n, item) || !item)
            continue;
        Str255 itemName;
        item->GetName(itemName);
        if (port::EqualText(itemName.View(), PStringView(name), false)) {
            // The caller's pointer changes on a match alone.
            found = std::move(item);
            return true;
        }
    }
    return false;
}

} // namespace

bool CPCalendar::FindItemByName(ConstPStr name, std::unique_ptr<CPCalendarItem>& item)
{
    return FindByName(
        name, CountItems(),
        [this](int32_t n, std::unique_ptr<CPCalendarItem>& out) { return GetNthItem(n, out); }, item);
}

bool CPCalendar::FindOtherItemByName(ConstPStr name, std::unique_ptr<CPCalendarItem>& item)
{
    return FindByName(
        name, CountOtherItems(),
        [this](int32_t n, std::unique_ptr<CPCalendarItem>& out) { return GetNthOtherItem(n, out); }, item);
}
