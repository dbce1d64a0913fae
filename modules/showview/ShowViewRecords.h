#pragma once
// The fixed-size records of a show view: its named styles and actions, and the entries that a
// list item drew. Names hold 32 characters; longer names are cut.

#include "foundation/CPFileSpec.h"
#include "foundation/Rect.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <string_view>
#include <vector>

constexpr int16_t kShowViewNameMax = 32;

// Colour with 16-bit channels (0 to 65535) in 32-bit fields.
struct ShowViewColor {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;

    bool operator==(const ShowViewColor&) const = default;
};

struct ShowViewStyle {
    int32_t scriptNumber = 0;
    Str255 name; // at most kShowViewNameMax characters
    Str255 text; // "KEY=raw value\t" entries, expanded when the style is applied
};

struct ShowViewAction {
    int32_t scriptNumber = 0;
    Str255 name; // at most kShowViewNameMax characters
    Str255 text; // "KEY=value\t" entries, expanded when the ACTION line ran
    int32_t event = 0;
    int32_t nextTime = 0; // seconds of GetCurrentDateTime; 0 when not timed
    int32_t interval = 0; // seconds between two timed runs; 0 for one run
};

// One entry drawn by a list item, numbered from 1 in drawing order.
struct ShowViewListItem {
    int16_t level = 0;
    Rect bounds;            // reacts to the pointer, edges included
    int16_t textPointV = 0; // the title's baseline
    int16_t textPointH = 0;
    int16_t font = 0;
    int16_t face = 0;
    int16_t size = 0;
    ShowViewColor color;
    ShowViewColor hiliteColor;
    Str255 title;  // Mac OS Roman
    Str255 action; // the name of the action a click runs
    bool isFile = false;
    CPFileSpec fileSpec{};
};

// Parameter names, words of values and record names compared as a person would write them.
bool ShowViewSameWord(std::string_view a, std::string_view b);

// A style or action name as a record holds it.
inline Str255 ShowViewRecordName(const Str255& name)
{
    return Str255::FromBytes(name.View().substr(0, kShowViewNameMax));
}

// The index (from 1) of the last style or action of that name, of that run when one is given;
// 0 when there is none.
template <typename Record>
size_t FindLastShowViewRecord(const std::vector<Record>& records, const Str255& name,
                              const int32_t* scriptNumber = nullptr)
{
    const Str255 cut = ShowViewRecordName(name);
    for (size_t i = records.size(); i > 0; --i) {
        const Record& record = records[i - 1];
        if ((scriptNumber == nullptr || record.scriptNumber == *scriptNumber) &&
            ShowViewSameWord(record.name.View(), cut.View()))
            return i;
    }
    return 0;
}
