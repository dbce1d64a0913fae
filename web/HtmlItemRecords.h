#pragma once
// The records of the web pages: the items the tokenizer finds in a page, the attributes of a
// tag, the formatting items of a cell, the page properties, the form inputs of a session and
// the cookies of a jar. Plain records of Pascal texts (at most 255 characters each), copied by
// value into and out of their lists.

#include "foundation/PStringFunctions.h"

#include <cstdint>
#include <cstring>
#include <string_view>

// A Pascal text field: one length byte and at most 255 characters.
using HtmlText = uint8_t[kPStringMax + 1];

// Sets a text field, cut at 255 characters.
inline void SetHtmlText(HtmlText& field, std::string_view text)
{
    const size_t length = text.size() < size_t(kPStringMax) ? text.size() : size_t(kPStringMax);
    field[0] = uint8_t(length);
    if (length > 0)
        std::memcpy(field + 1, text.data(), length);
}

inline std::string_view HtmlTextView(const HtmlText& field)
{
    return PStringView(field);
}

// The kinds of page items; 9 is the kind no item has, which scripts use for an unknown word.
namespace HtmlItemKind {
inline constexpr uint8_t kNone = 0;
inline constexpr uint8_t kPage = 1;
inline constexpr uint8_t kFrameSet = 2;
inline constexpr uint8_t kFrame = 3;
inline constexpr uint8_t kForm = 4;
inline constexpr uint8_t kTable = 5;
inline constexpr uint8_t kTableHeader = 6;
inline constexpr uint8_t kTableRow = 7;
inline constexpr uint8_t kTableData = 8;
inline constexpr uint8_t kUndefined = 9;
inline constexpr uint8_t kLink = 10;
inline constexpr uint8_t kImage = 11;
inline constexpr uint8_t kInput = 12;
inline constexpr uint8_t kSelect = 13;
inline constexpr uint8_t kOption = 14;
} // namespace HtmlItemKind

// One recognised tag of a page. A flag (input checked, option selected) is the first byte of
// a text slot, 0 or 1.
struct CPHtmlParserItem {
    uint8_t kind = 0;
    int32_t level = 0;    // the nesting counter before the tag (negative on unbalanced pages)
    int32_t position = 0; // offset of the character after the tag's '>'
    HtmlText text1 = {};
    HtmlText text2 = {};
    HtmlText text3 = {};
    HtmlText text4 = {};

    // Kind 0 and the texts and flags empty; level and position stay.
    void Clear();
    // The text by which scripts find an item by name: frame, form, input, select: the name;
    // option: its shown text; image: its alt text; others: empty.
    std::string_view GetName() const;
    // Link: href, then '#' and the target when there is one (cut at 255); image: src; input:
    // value; option: value, or its text when that is empty; others: empty.
    void GetValue(HtmlText& value) const;
};

// One attribute of a tag being read.
struct CPHtmlItemOption {
    HtmlText name = {};
    HtmlText value = {};
};

// One formatting tag inside the stretch that follows a page item.
namespace HtmlDataKind {
inline constexpr uint8_t kFont = 1;
inline constexpr uint8_t kBold = 2;
inline constexpr uint8_t kItalic = 3;
inline constexpr uint8_t kFrame = 4;
} // namespace HtmlDataKind

struct CPHtmlDataItem {
    uint8_t kind = 0;
    int32_t level = 0;
    int32_t position = 0; // offset in the whole page text after the tag's '>'
    HtmlText text1 = {};  // font: face; frame: name (quotes kept)
    HtmlText text2 = {};  // font: color; frame: src (quotes kept)

    void Clear()
    {
        text1[0] = 0;
        text2[0] = 0;
    }
};

struct CPHtmlDataOption {
    HtmlText name = {};
    HtmlText value = {};
};

// One name and value that a session hands over with each page it loads.
struct CPHtmlPageProp {
    HtmlText name = {};
    HtmlText value = {};
};

// Where a form input came from, and its type.
namespace HtmlInputTag {
inline constexpr uint8_t kScript = 0; // added or set by a script
inline constexpr uint8_t kInput = 1;  // an input of a form, or a parameter of a link's query
inline constexpr uint8_t kSelect = 2;
} // namespace HtmlInputTag

namespace HtmlInputType {
inline constexpr uint8_t kText = 1;
inline constexpr uint8_t kPassword = 2;
inline constexpr uint8_t kRadio = 3;
inline constexpr uint8_t kCheckbox = 4;
inline constexpr uint8_t kImage = 5;
inline constexpr uint8_t kSubmit = 6;
inline constexpr uint8_t kHidden = 7;
} // namespace HtmlInputType

// One entry of a session's form inputs.
struct CPHtmlInputItem {
    uint8_t tag = HtmlInputTag::kScript;
    uint8_t type = 0;
    uint8_t verbatim = 0; // 1: sent as written (the query parameters of a link or frame)
    HtmlText name = {};
    HtmlText value = {};

    CPHtmlInputItem() = default;
    explicit CPHtmlInputItem(const CPHtmlParserItem& item) { SetFromPageItem(item); }
    // An input or select item fills the entry; a selected option completes a select entry.
    void SetFromPageItem(const CPHtmlParserItem& item);
};

// One cookie of a jar (version 1 attributes).
struct CPHtmlCookie {
    int32_t reserved = 0;
    HtmlText name = {};
    HtmlText value = {};
    HtmlText domain = {};
    HtmlText path = {1, '/'};
    int32_t version = 1;
    int32_t maxAge = -1;
    uint8_t secure = 0;
};
