#pragma once
// The HTML tokenizer of the web access: one pass over a page's bytes that keeps the tags the
// scripts look for (html, frameset, frame, form, table, th, tr, td, a with href, img, input,
// select, option) as a flat list of items with their nesting level, and the formatting tags of
// a cell's stretch. Page text is bytes: no entity decoding, no character set conversion; every
// text is cut at 255 characters; nothing is read outside the given bytes.

#include "foundation/CPArray.h"
#include "web/HtmlItemRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The items of a page, in document order, with 32-bit indexes from 1. Kept compact (the texts
// in one pool) so that pages of hundreds of thousands of items stay small.
class CPHtmlParserItemList {
public:
    uint32_t GetCount() const { return uint32_t(mItems.size()); }
    // Item `index`; an index outside 1 to the count raises CPException code 7.
    void GetItem(uint32_t index, CPHtmlParserItem& item) const;
    CPHtmlParserItem GetItem(uint32_t index) const;
    uint8_t GetKind(uint32_t index) const { return mItems[index - 1].kind; }
    int32_t GetLevel(uint32_t index) const { return mItems[index - 1].level; }
    int32_t GetPosition(uint32_t index) const { return mItems[index - 1].position; }
    void Append(const CPHtmlParserItem& item);
    // Rewrites the last item's first text (an option's shown text).
    void SetLastText1(std::string_view text);
    void RemoveAll();

private:
    struct Entry {
        uint8_t kind;
        uint8_t lengths[4];
        int32_t level;
        int32_t position;
        uint32_t textStart; // in the pool; the four texts follow one another
    };
    std::vector<Entry> mItems;
    std::string mPool;
};

// Empties `items`, then appends one item per recognised tag of the `length` bytes.
void HtmlTokenize(const uint8_t* text, uint32_t length, CPHtmlParserItemList& items);

// Cuts a tag's attribute text into (name, value) options, in order; only the blank separates.
void ParseItemOptions(std::string_view text, CPArray_T<CPHtmlItemOption>& options);
void ParseDataOptions(std::string_view text, CPArray_T<CPHtmlDataOption>& options);
// The first option of that name (case ignored) into `value`; `unquote` takes away one pair of
// surrounding double, else single, quotes. False, `value` untouched, when there is none.
bool GetItemOption(const CPArray_T<CPHtmlItemOption>& options, std::string_view name, HtmlText& value,
                   bool unquote);
bool HasItemOption(const CPArray_T<CPHtmlItemOption>& options, std::string_view name);
// The same lookup over a formatting tag's options, the value as written (quotes kept).
bool GetDataOption(const CPArray_T<CPHtmlDataOption>& options, std::string_view name, HtmlText& value);

// Empties `items`, then appends the B, I, FONT and FRAME tags of the stretch; positions count
// from `startOffset` in the whole page text.
void ParseDataItems(int32_t startOffset, const uint8_t* text, uint32_t length,
                    CPArray_T<CPHtmlDataItem>& items);

// Tag and attribute names compare without case; they are plain ASCII in pages.
bool EqualHtmlName(std::string_view a, std::string_view b);
