#pragma once
// The stretch of a page that follows one of its items, up to the next item's tag: its plain
// text (a table cell's text) and its formatting items (font, bold, italic, frame).

#include "foundation/CPArray.h"
#include "web/HtmlItemRecords.h"

#include <cstdint>

class CPHtmlWebPage;
class CPStream;
struct CPFileSpec;

// At most this many bytes of a stretch are read for its text.
inline constexpr uint32_t kHtmlDataTextScan = 32768;

class CPHtmlWebData {
public:
    // An index outside the page's items raises CPException code 7 (when the page has content).
    CPHtmlWebData(const CPHtmlWebPage& page, uint32_t itemIndex);
    virtual ~CPHtmlWebData() = default;
    CPHtmlWebData(const CPHtmlWebData&) = delete;
    CPHtmlWebData& operator=(const CPHtmlWebData&) = delete;

    // False without page content; otherwise the formatting items of the stretch.
    virtual bool Parse();
    virtual uint32_t GetItemCount() const { return mItems.GetCount(); }
    virtual void GetItem(uint32_t index, CPHtmlDataItem& item) const { mItems.GetItemAt(index, item); }
    virtual void ResetMarker() { mMarker = 1; }
    virtual void SetMarker(int32_t marker) { mMarker = marker; }
    virtual bool FindNthItem(uint8_t kind, int32_t n, uint8_t scope);
    virtual int32_t GetMarker() const { return mMarker; }
    virtual void WriteItems(CPStream& stream) const;
    virtual void SaveItemsToFile(const CPFileSpec& file) const;

    // Index 0: the whole stretch's text; index n: from formatting item n to the next one of its
    // level. Everything outside '<' ... '>', at most 255 characters.
    HtmlText& GetText(int32_t index, HtmlText& text) const;

private:
    const CPHtmlWebPage& mPage;
    [[maybe_unused]] uint32_t mItemIndex;
    int32_t mStart = 0;
    int32_t mLength = 0;
    CPArray_T<CPHtmlDataItem> mItems;
    int32_t mMarker = 0;
};
