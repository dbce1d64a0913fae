#include "web/CPHtmlWebData.h"

#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "web/CPHtmlWebPage.h"
#include "web/HtmlTokenizer.h"

#include <algorithm>

CPHtmlWebData::CPHtmlWebData(const CPHtmlWebPage& page, uint32_t itemIndex)
    : mPage(page), mItemIndex(itemIndex)
{
    if (!page.HasContent())
        return;
    const CPHtmlParserItemList& items = page.GetItems();
    if (itemIndex < 1 || itemIndex > items.GetCount())
        throw CPException(kExceptionBadIndex);
    const int64_t size = int64_t(page.GetContent().size());
    mStart = std::clamp<int32_t>(items.GetPosition(itemIndex), 0, int32_t(size));
    const int64_t end = itemIndex < items.GetCount() ? items.GetPosition(itemIndex + 1) : size;
    mLength = int32_t(std::clamp<int64_t>(end - mStart, 0, size - mStart));
}

bool CPHtmlWebData::Parse()
{
    if (!mPage.HasContent())
        return false;
    const std::string_view content = mPage.GetContent();
    ParseDataItems(mStart, reinterpret_cast<const uint8_t*>(content.data()) + mStart, uint32_t(mLength),
                   mItems);
    return true;
}

bool CPHtmlWebData::FindNthItem(uint8_t kind, int32_t n, uint8_t scope)
{
    const uint32_t count = mItems.GetCount();
    if (count == 0 || scope > 3)
        return false;
    const int64_t reference = mMarker > 0 ? mMarker : 1;
    if (reference > count)
        return false;
    const int32_t base = mItems.GetItem(uint32_t(reference)).level;
    int32_t counted = 0;
    CPHtmlDataItem item;
    for (uint32_t index = uint32_t(reference) + 1; index <= count; ++index) {
        mItems.GetItemAt(index, item);
        bool counts = item.kind == kind;
        if (scope == 1) {
            if (item.level < base)
                return false;
            counts = counts && item.level == base;
        } else if (scope >= 2) {
            if (item.level <= base)
                return false;
            counts = counts && (scope == 3 || int64_t(item.level) == int64_t(base) + 1);
        }
        if (counts && ++counted == n) {
            mMarker = int32_t(index);
            return true;
        }
    }
    return false;
}

HtmlText& CPHtmlWebData::GetText(int32_t index, HtmlText& text) const
{
    text[0] = 0;
    if (!mPage.HasContent())
        return text;
    int64_t from = mStart;
    int64_t to = int64_t(mStart) + mLength;
    if (index > 0) {
        CPHtmlDataItem item;
        mItems.GetItemAt(uint32_t(index), item);
        from = item.position;
        const uint32_t count = mItems.GetCount();
        for (uint32_t next = uint32_t(index) + 1; next <= count; ++next) {
            const CPHtmlDataItem later = mItems.GetItem(next);
            if (later.level == item.level) {
                to = later.position;
                break;
            }
        }
    }
    const std::string_view content = mPage.GetContent();
    from = std::clamp<int64_t>(from, 0, int64_t(content.size()));
    to = std::clamp<int64_t>(to, from, int64_t(content.size()));
    to = std::min<int64_t>(to, from + kHtmlDataTextScan);
    bool inTag = false;
    uint8_t length = 0;
    for (int64_t p = from; p < to && length < kPStringMax; ++p) {
        const uint8_t c = uint8_t(content[size_t(p)]);
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            text[++length] = c;
    }
    text[0] = length;
    return text;
}

void CPHtmlWebData::WriteItems(CPStream& stream) const
{
    CPTabCrStream fields(stream, false);
    const uint32_t count = mItems.GetCount();
    CPHtmlDataItem item;
    uint8_t number[kPStringMax + 1];
    for (uint32_t index = 1; index <= count; ++index) {
        mItems.GetItemAt(index, item);
        fields.WriteField(IntegerToPString(item.level, number), false);
        fields.WriteField(IntegerToPString(item.position, number), false);
        switch (item.kind) {
        case HtmlDataKind::kFont:
            fields.WriteField(Str255::FromBytes("Font").GetPtr(), false);
            fields.WriteField(item.text1, false);
            fields.WriteField(item.text2, true);
            break;
        case HtmlDataKind::kBold:
            fields.WriteField(Str255::FromBytes("Bold").GetPtr(), true);
            break;
        case HtmlDataKind::kItalic:
            fields.WriteField(Str255::FromBytes("Italic").GetPtr(), true);
            break;
        default:
            fields.WriteField(Str255::FromBytes("Undefined").GetPtr(), true);
            break;
        }
    }
}

void CPHtmlWebData::SaveItemsToFile(const CPFileSpec& file) const
{
    CPHandleStream text(true, true);
    WriteItems(text);
    SaveHtmlTextFile(file, text);
}
