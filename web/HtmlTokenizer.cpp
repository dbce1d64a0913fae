#include "web/HtmlTokenizer.h"

#include "foundation/CPException.h"

#include <cstring>

namespace {

// A Pascal buffer of the scan: appends stop silently at 255 characters.
struct ScanBuffer {
    uint8_t length = 0;
    uint8_t chars[kPStringMax];

    void Clear() { length = 0; }
    void Append(uint8_t c)
    {
        if (length < kPStringMax)
            chars[length++] = c;
    }
    std::string_view View() const { return {reinterpret_cast<const char*>(chars), length}; }
};

uint8_t FoldAscii(uint8_t c)
{
    return c >= 'A' && c <= 'Z' ? uint8_t(c + 32) : c;
}

// The shared scan of the page items and the formatting items: comments, tags, blanks and the
// 255-character rule. `tagEnd(p, name, attributes)` runs at each '>' that closes a tag; the
// option text is collected while `readingOption` is set.
struct HtmlScan {
    ScanBuffer tagName;
    ScanBuffer attributes;
    ScanBuffer optionText;
    bool inTag = false;
    bool readingName = false;
    bool inComment = false;
    bool readingOption = false;

    template <typename TagEnd> void Run(const uint8_t* text, uint32_t length, TagEnd tagEnd)
    {
        for (uint32_t p = 0; p < length; ++p) {
            const uint8_t c = text[p];
            if (inComment) {
                if (c == '>' && p >= 2 && text[p - 1] == '-' && text[p - 2] == '-')
                    inComment = false;
                continue;
            }
            switch (c) {
            case ' ':
                if (inTag) {
                    if (readingName)
                        readingName = false;
                    else
                        attributes.Append(c);
                } else if (readingOption) {
                    optionText.Append(c);
                }
                break;
            case '<':
                if (uint64_t(p) + 3 < length && text[p + 1] == '!' && text[p + 2] == '-' &&
                    text[p + 3] == '-') {
                    inComment = true;
                } else {
                    tagName.Clear();
                    attributes.Clear();
                    inTag = true;
                    readingName = true;
                }
                break;
            case '>':
                if (inTag) {
                    tagEnd(p, tagName.View(), attributes.View());
                    inTag = false;
                }
                break;
            default:
                if (inTag)
                    (readingName ? tagName : attributes).Append(c);
                else if (readingOption)
                    optionText.Append(c);
                break;
            }
        }
    }
};

// The tags of the page items, in the order they are compared.
enum class TagRule : uint8_t {
    kHtml,
    kHtmlEnd,
    kFrameSet,
    kFrameSetEnd,
    kFrame,
    kForm,
    kFormEnd,
    kTable,
    kTableEnd,
    kHeader,
    kHeaderEnd,
    kRow,
    kRowEnd,
    kData,
    kDataEnd,
    kLink,
    kLinkEnd,
    kImage,
    kInput,
    kSelect,
    kSelectEnd,
    kOption,
    kOptionEnd,
    kOther,
};

struct TagName {
    std::string_view name;
    TagRule rule;
};

constexpr TagName kTagNames[] = {
    {"html", TagRule::kHtml},         {"/html", TagRule::kHtmlEnd},
    {"frameset", TagRule::kFrameSet}, {"/frameset", TagRule::kFrameSetEnd},
    {"frame", TagRule::kFrame},       {"form", TagRule::kForm},
    {"/form", TagRule::kFormEnd},     {"table", TagRule::kTable},
    {"/table", TagRule::kTableEnd},   {"th", TagRule::kHeader},
    {"/th", TagRule::kHeaderEnd},     {"tr", TagRule::kRow},
    {"/tr", TagRule::kRowEnd},        {"td", TagRule::kData},
    {"/td", TagRule::kDataEnd},       {"a", TagRule::kLink},
    {"/a", TagRule::kLinkEnd},        {"img", TagRule::kImage},
    {"input", TagRule::kInput},       {"select", TagRule::kSelect},
    {"/select", TagRule::kSelectEnd},
};

TagRule FindTagRule(std::string_view name)
{
    // Tag names are short: a quick length test before each comparison.
    for (const TagName& entry : kTagNames) {
        if (entry.name.size() == name.size() && EqualHtmlName(entry.name, name))
            return entry.rule;
    }
    if (name.size() >= 6 && EqualHtmlName(name.substr(0, 6), "option"))
        return TagRule::kOption;
    if (EqualHtmlName(name, "/option"))
        return TagRule::kOptionEnd;
    return TagRule::kOther;
}

template <typename Option> void ParseOptions(std::string_view text, CPArray_T<Option>& options)
{
    options.RemoveAll();
    const size_t n = text.size();
    size_t pos = 0;
    Option option;
    auto append = [&](std::string_view name, std::string_view value) {
        SetHtmlText(option.name, name);
        SetHtmlText(option.value, value);
        options.AppendItem(option);
    };
    while (pos < n) {
        while (pos < n && text[pos] == ' ')
            ++pos;
        if (pos >= n)
            break;
        const size_t nameStart = pos;
        while (pos < n && text[pos] != '=' && text[pos] != ' ')
            ++pos;
        const std::string_view name = text.substr(nameStart, pos - nameStart);
        if (pos >= n || text[pos] == ' ') {
            append(name, {});
            if (pos < n)
                ++pos;
            continue;
        }
        ++pos; // the '='
        const size_t valueStart = pos;
        if (pos >= n || text[pos] == ' ') {
            append(name, {});
            if (pos < n)
                ++pos;
            continue;
        }
        size_t i = pos;
        bool done = false;
        while (i < n && !done) {
            if (text[i] == ' ') {
                append(name, text.substr(valueStart, i - valueStart));
                pos = i + 1;
                done = true;
            } else if (text[i] == '"') {
                const size_t close = text.find('"', i + 1);
                if (close == std::string_view::npos) {
                    // An unclosed quote: an empty value, and the rest is read again as options.
                    append(name, {});
                    pos = valueStart;
                } else {
                    append(name, text.substr(valueStart, close + 1 - valueStart));
                    pos = close + 1;
                }
                done = true;
            } else {
                ++i;
            }
        }
        if (!done) {
            append(name, text.substr(valueStart));
            pos = n;
        }
    }
}

template <typename Option>
bool FindOption(const CPArray_T<Option>& options, std::string_view name, HtmlText& value)
{
    const uint32_t count = options.GetCount();
    Option option;
    for (uint32_t i = 1; i <= count; ++i) {
        options.GetItemAt(i, option);
        if (EqualHtmlName(HtmlTextView(option.name), name)) {
            std::memcpy(value, option.value, sizeof(HtmlText));
            return true;
        }
    }
    return false;
}

// The page items' attribute texts, read for the tags that need them.
struct ItemTexts {
    CPArray_T<CPHtmlItemOption> options;

    void Split(std::string_view attributes) { ParseItemOptions(attributes, options); }
    void Get(std::string_view name, HtmlText& text) { GetItemOption(options, name, text, true); }
    uint8_t Has(std::string_view name) { return HasItemOption(options, name) ? 1 : 0; }
};

} // namespace

bool EqualHtmlName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(uint8_t(a[i])) != FoldAscii(uint8_t(b[i])))
            return false;
    }
    return true;
}

void CPHtmlParserItemList::GetItem(uint32_t index, CPHtmlParserItem& item) const
{
    if (index < 1 || index > mItems.size())
        throw CPException(kExceptionBadIndex);
    const Entry& entry = mItems[index - 1];
    item.kind = entry.kind;
    item.level = entry.level;
    item.position = entry.position;
    const uint8_t* pool = reinterpret_cast<const uint8_t*>(mPool.data()) + entry.textStart;
    HtmlText* texts[4] = {&item.text1, &item.text2, &item.text3, &item.text4};
    for (int t = 0; t < 4; ++t) {
        (*texts[t])[0] = entry.lengths[t];
        std::memcpy(*texts[t] + 1, pool, entry.lengths[t]);
        pool += entry.lengths[t];
    }
}

CPHtmlParserItem CPHtmlParserItemList::GetItem(uint32_t index) const
{
    CPHtmlParserItem item;
    GetItem(index, item);
    return item;
}

void CPHtmlParserItemList::Append(const CPHtmlParserItem& item)
{
    Entry entry{item.kind,
                {item.text1[0], item.text2[0], item.text3[0], item.text4[0]},
                item.level,
                item.position,
                uint32_t(mPool.size())};
    const HtmlText* texts[4] = {&item.text1, &item.text2, &item.text3, &item.text4};
    for (const HtmlText* text : texts)
        mPool.append(reinterpret_cast<const char*>(*text + 1), (*text)[0]);
    mItems.push_back(entry);
}

void CPHtmlParserItemList::SetLastText1(std::string_view text)
{
    CPHtmlParserItem item = GetItem(GetCount());
    SetHtmlText(item.text1, text);
    mPool.resize(mItems.back().textStart);
    mItems.pop_back();
    Append(item);
}

void CPHtmlParserItemList::RemoveAll()
{
    mItems.clear();
    mPool.clear();
}

void CPHtmlParserItem::Clear()
{
    kind = 0;
    text1[0] = 0;
    text2[0] = 0;
    text3[0] = 0;
    text4[0] = 0;
}

std::string_view CPHtmlParserItem::GetName() const
{
    switch (kind) {
    case HtmlItemKind::kFrame:
    case HtmlItemKind::kForm:
    case HtmlItemKind::kInput:
    case HtmlItemKind::kSelect:
    case HtmlItemKind::kOption:
        return HtmlTextView(text1);
    case HtmlItemKind::kImage:
        return HtmlTextView(text2);
    default:
        return {};
    }
}

void CPHtmlParserItem::GetValue(HtmlText& value) const
{
    value[0] = 0;
    switch (kind) {
    case HtmlItemKind::kLink: {
        std::string text(HtmlTextView(text1));
        if (text2[0] != 0)
            text.append("#").append(HtmlTextView(text2));
        SetHtmlText(value, text);
        break;
    }
    case HtmlItemKind::kImage:
        SetHtmlText(value, HtmlTextView(text1));
        break;
    case HtmlItemKind::kInput:
        SetHtmlText(value, HtmlTextView(text3));
        break;
    case HtmlItemKind::kOption:
        SetHtmlText(value, HtmlTextView(text2[0] != 0 ? text2 : text1));
        break;
    default:
        break;
    }
}

void HtmlTokenize(const uint8_t* text, uint32_t length, CPHtmlParserItemList& items)
{
    items.RemoveAll();
    HtmlScan scan;
    ItemTexts texts;
    CPHtmlParserItem item;
    int32_t counter = 0;
    auto store = [&](uint8_t kind) {
        item.kind = kind;
        item.level = counter;
        items.Append(item);
    };
    scan.Run(text, length, [&](uint32_t p, std::string_view name, std::string_view attributes) {
        item.Clear();
        item.level = 0;
        item.position = int32_t(p + 1);
        switch (FindTagRule(name)) {
        case TagRule::kHtml:
            store(HtmlItemKind::kPage);
            ++counter;
            break;
        case TagRule::kFrameSet:
            store(HtmlItemKind::kFrameSet);
            ++counter;
            break;
        case TagRule::kFrame:
            texts.Split(attributes);
            texts.Get("name", item.text1);
            texts.Get("src", item.text2);
            store(HtmlItemKind::kFrame);
            break;
        case TagRule::kForm:
            texts.Split(attributes);
            texts.Get("action", item.text2);
            texts.Get("method", item.text3);
            texts.Get("target", item.text4);
            texts.Get("name", item.text1);
            store(HtmlItemKind::kForm);
            ++counter;
            break;
        case TagRule::kTable:
            store(HtmlItemKind::kTable);
            ++counter;
            break;
        case TagRule::kHeader:
            store(HtmlItemKind::kTableHeader);
            ++counter;
            break;
        case TagRule::kRow:
            store(HtmlItemKind::kTableRow);
            ++counter;
            break;
        case TagRule::kData:
            store(HtmlItemKind::kTableData);
            ++counter;
            break;
        case TagRule::kLink:
            if (attributes.size() >= 5 && EqualHtmlName(attributes.substr(0, 5), "href=")) {
                texts.Split(attributes);
                texts.Get("href", item.text1);
                texts.Get("target", item.text2);
                store(HtmlItemKind::kLink);
            }
            ++counter;
            break;
        case TagRule::kImage:
            texts.Split(attributes);
            texts.Get("src", item.text1);
            texts.Get("alt", item.text2);
            store(HtmlItemKind::kImage);
            break;
        case TagRule::kInput:
            texts.Split(attributes);
            texts.Get("name", item.text1);
            texts.Get("type", item.text2);
            texts.Get("value", item.text3);
            item.text4[0] = texts.Has("checked");
            store(HtmlItemKind::kInput);
            break;
        case TagRule::kSelect:
            texts.Split(attributes);
            texts.Get("name", item.text1);
            store(HtmlItemKind::kSelect);
            ++counter;
            break;
        case TagRule::kOption:
            texts.Split(attributes);
            texts.Get("value", item.text2);
            item.text3[0] = texts.Has("selected");
            store(HtmlItemKind::kOption);
            ++counter;
            scan.optionText.Clear();
            scan.readingOption = true;
            break;
        case TagRule::kOptionEnd:
            scan.readingOption = false;
            --counter;
            if (items.GetCount() > 0 && items.GetKind(items.GetCount()) == HtmlItemKind::kOption)
                items.SetLastText1(scan.optionText.View());
            break;
        case TagRule::kHtmlEnd:
        case TagRule::kFrameSetEnd:
        case TagRule::kFormEnd:
        case TagRule::kTableEnd:
        case TagRule::kHeaderEnd:
        case TagRule::kRowEnd:
        case TagRule::kDataEnd:
        case TagRule::kLinkEnd:
        case TagRule::kSelectEnd:
            --counter;
            break;
        case TagRule::kOther:
            break;
        }
    });
}

void ParseItemOptions(std::string_view text, CPArray_T<CPHtmlItemOption>& options)
{
    ParseOptions(text, options);
}

void ParseDataOptions(std::string_view text, CPArray_T<CPHtmlDataOption>& options)
{
    ParseOptions(text, options);
}

bool GetItemOption(const CPArray_T<CPHtmlItemOption>& options, std::string_view name, HtmlText& value,
                   bool unquote)
{
    HtmlText text;
    if (!FindOption(options, name, text))
        return false;
    std::string_view found = HtmlTextView(text);
    if (unquote && !found.empty()) {
        const char first = found.front();
        const char last = found.back();
        if ((first == '"' && last == '"') || (first == '\'' && last == '\''))
            found = found.size() >= 2 ? found.substr(1, found.size() - 2) : std::string_view();
    }
    SetHtmlText(value, found);
    return true;
}

bool HasItemOption(const CPArray_T<CPHtmlItemOption>& options, std::string_view name)
{
    HtmlText found;
    return FindOption(options, name, found);
}

bool GetDataOption(const CPArray_T<CPHtmlDataOption>& options, std::string_view name, HtmlText& value)
{
    return FindOption(options, name, value);
}

void ParseDataItems(int32_t startOffset, const uint8_t* text, uint32_t length,
                    CPArray_T<CPHtmlDataItem>& items)
{
    items.RemoveAll();
    HtmlScan scan;
    CPArray_T<CPHtmlDataOption> options;
    CPHtmlDataItem item;
    int32_t counter = 0;
    auto store = [&](uint8_t kind) {
        item.kind = kind;
        item.level = counter;
        items.AppendItem(item);
    };
    scan.Run(text, length, [&](uint32_t p, std::string_view name, std::string_view attributes) {
        item.kind = 0;
        item.level = 0;
        item.position = int32_t(int64_t(startOffset) + p + 1);
        item.Clear();
        options.RemoveAll();
        if (EqualHtmlName(name, "B")) {
            store(HtmlDataKind::kBold);
            ++counter;
        } else if (EqualHtmlName(name, "/B") || EqualHtmlName(name, "/I") || EqualHtmlName(name, "/FONT")) {
            --counter;
        } else if (EqualHtmlName(name, "I")) {
            store(HtmlDataKind::kItalic);
            ++counter;
        } else if (EqualHtmlName(name, "FONT")) {
            ParseDataOptions(attributes, options);
            GetDataOption(options, "face", item.text1);
            GetDataOption(options, "color", item.text2);
            store(HtmlDataKind::kFont);
            ++counter;
        } else if (EqualHtmlName(name, "FRAME")) {
            ParseDataOptions(attributes, options);
            GetDataOption(options, "name", item.text1);
            GetDataOption(options, "src", item.text2);
            store(HtmlDataKind::kFrame);
        }
    });
}
