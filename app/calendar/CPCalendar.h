#pragma once
// The model side of a month calendar: two collections of calendar items (to-dos and events)
// that an owner may hand out, and the look-up of an item by name. Nothing in the program fills
// them yet: the group schedule is a calendar model that keeps its own items.

#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <memory>

class CPCalendarItem {
public:
    virtual ~CPCalendarItem() = default;
    virtual Str255& GetName(Str255& name) { return name; }
};

class CPCalendarToDo : public CPCalendarItem {};
class CPCalendarEvent : public CPCalendarItem {};

class CPCalendar {
public:
    virtual ~CPCalendar() = default;

    virtual int32_t CountItems() { return 0; }
    virtual bool GetNthItem(int32_t /*n*/, std::unique_ptr<CPCalendarItem>& /*item*/) { return false; }
    // The first item whose name equals `name` by the locale's comparison, case counting.
    virtual bool FindItemByName(ConstPStr name, std::unique_ptr<CPCalendarItem>& item);
    virtual int32_t CountOtherItems() { return 0; }
    virtual bool GetNthOtherItem(int32_t /*n*/, std::unique_ptr<CPCalendarItem>& /*item*/) { return false; }
    virtual bool FindOtherItemByName(ConstPStr name, std::unique_ptr<CPCalendarItem>& item);
};
