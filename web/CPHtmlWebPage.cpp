#include "web/CPHtmlWebPage.h"

#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/FourCharCode.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "port/sys/Collation.h"
#include "web/CPHtmlWebData.h"
#include "web/CPHtmlWebSession.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr FourCharCode kTextFileCreator = FourCharLo("    ");
constexpr FourCharCode kTextFileType = FourCharLo(".TXT");
constexpr uint8_t kPropertyMark = 0xA5;

// The words of the item dump, by kind.
constexpr std::string_view kKindWords[] = {"Undefined", "Page",   "FrameSet", "Frame",  "Form",
                                           "Table",     "Header", "Row",      "Data",   "Undefined",
                                           "Link",      "Image",  "Input",    "Select", "Option"};

void WriteField(CPTabCrStream& fields, std::string_view text, bool endOfLine)
{
    Str255 field = Str255::FromBytes(text);
    fields.WriteField(field.GetPtr(), endOfLine);
}

void WriteNumber(CPTabCrStream& fields, int32_t value)
{
    uint8_t text[kPStringMax + 1];
    IntegerToPString(value, text);
    fields.WriteField(text, false);
}

bool IsPrintableAscii(std::string_view text)
{
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

// Equal without case by the user's collation. Printable ASCII texts collate equal exactly when
// they are equal with ASCII letters folded, which is much quicker to tell.
bool EqualWithoutCase(std::string_view a, std::string_view b)
{
    if (IsPrintableAscii(a) && IsPrintableAscii(b))
        return EqualHtmlName(a, b);
    return port::EqualText(a, b, true);
}

bool Matches(std::string_view subject, uint8_t test, std::string_view pattern)
{
    if (subject.empty())
        return false;
    switch (test) {
    case ElementTextTest::kEqual:
        return EqualWithoutCase(subject, pattern);
    case ElementTextTest::kNotEqual:
        return !EqualWithoutCase(subject, pattern);
    case ElementTextTest::kBeginsWith:
        return subject.size() >= pattern.size() &&
               EqualWithoutCase(subject.substr(0, pattern.size()), pattern);
    case ElementTextTest::kContains: {
        const Str255 text = Str255::FromBytes(subject);
        const Str255 wanted = Str255::FromBytes(pattern);
        return FindPString(text.GetPtr(), wanted.GetPtr(), false) > 0;
    }
    default:
        return false;
    }
}

} // namespace

void SaveHtmlTextFile(const CPFileSpec& file, const CPHandleStream& text)
{
    CPFileStream stream(file);
    stream.Create(kTextFileCreator, kTextFileType, true);
    stream.Open(kPermissionWrite);
    const Handle handle = text.GetHandle();
    const int32_t size = handle != nullptr ? int32_t(GetHandleSize(handle)) : 0;
    if (size > 0)
        stream.WriteBytes(LockHandle(handle), size);
    stream.Close();
}

void GetHtmlItemText(const CPHtmlWebPage& page, uint32_t index, HtmlText& text)
{
    // The text of the whole stretch needs no formatting items: read it directly.
    const CPHtmlWebData data(page, index);
    data.GetText(0, text);
}

CPHtmlWebPage::CPHtmlWebPage() = default;

CPHtmlWebPage::~CPHtmlWebPage()
{
    DisposeHandle(mContent);
}

Str255& CPHtmlWebPage::GetURL(Str255& url) const
{
    url = mURL;
    return url;
}

Str255& CPHtmlWebPage::GetBaseURL(Str255& base) const
{
    const std::string_view url = mURL.View();
    const size_t slash = url.rfind('/');
    base = Str255::FromBytes(slash == std::string_view::npos ? std::string_view() : url.substr(0, slash + 1));
    return base;
}

CPArray& CPHtmlWebPage::CopyProperties(CPArray& destination) const
{
    destination = mProperties;
    return destination;
}

void CPHtmlWebPage::SetContent(const CPHtmlWebSession& session, const Str255& url, Handle content)
{
    DisposeHandle(mContent);
    mURL = url;
    mContent = content;
    session.CopyPageProperties(mProperties);
}

void CPHtmlWebPage::LoadFromFile(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(kPermissionRead);
    const int32_t length = stream.GetLength();
    Handle content = NewHandleOfSize(uint32_t(length > 0 ? length : 0));
    try {
        if (length > 0)
            stream.ReadBytes(LockHandle(content), length);
    } catch (...) {
        DisposeHandle(content);
        throw;
    }
    stream.Close();
    DisposeHandle(mContent);
    mProperties.RemoveAll();
    mItems.RemoveAll();
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(file, path);
    mURL = path;
    mContent = content;
}

Str255& CPHtmlWebPage::GetContentStart(Str255& start) const
{
    const std::string_view content = GetContent();
    start = Str255::FromBytes(content.substr(0, std::min<size_t>(content.size(), kPStringMax)));
    return start;
}

bool CPHtmlWebPage::Parse()
{
    if (mContent == nullptr)
        return false;
    const std::string_view content = GetContent();
    HtmlTokenize(reinterpret_cast<const uint8_t*>(content.data()), uint32_t(content.size()), mItems);
    return true;
}

void CPHtmlWebPage::GetItem(uint32_t index, CPHtmlParserItem& item) const
{
    mItems.GetItem(index, item);
}

bool CPHtmlWebPage::MatchItem(uint32_t index, const CPHtmlParserItem& item, uint8_t test,
                              std::string_view pattern, bool byName) const
{
    HtmlText subject;
    if (byName)
        SetHtmlText(subject, item.GetName());
    else if (item.kind == HtmlItemKind::kTableData)
        GetHtmlItemText(*this, index, subject);
    else
        item.GetValue(subject);
    return Matches(HtmlTextView(subject), test, pattern);
}

template <typename Hit> bool CPHtmlWebPage::Search(uint8_t kind, uint8_t scope, Hit hit)
{
    const uint32_t count = mItems.GetCount();
    if (count == 0 || scope > ElementSearchScope::kAllSub)
        return false;
    const int64_t start = mMarker < 1 ? 1 : mMarker;
    if (start > count)
        return false;
    const int32_t base = mItems.GetLevel(uint32_t(start));
    for (uint32_t index = uint32_t(start) + 1; index <= count; ++index) {
        const int32_t level = mItems.GetLevel(index);
        bool candidate = true;
        if (scope == ElementSearchScope::kSame) {
            if (level < base)
                return false;
            candidate = level == base;
        } else if (scope == ElementSearchScope::kSub || scope == ElementSearchScope::kAllSub) {
            if (level <= base)
                return false;
            candidate = scope == ElementSearchScope::kAllSub || int64_t(level) == int64_t(base) + 1;
        }
        if (candidate && mItems.GetKind(index) == kind && hit(index)) {
            mMarker = int32_t(index);
            return true;
        }
    }
    return false;
}

bool CPHtmlWebPage::FindNthItem(uint8_t kind, int32_t n, uint8_t scope)
{
    int32_t counted = 0;
    return Search(kind, scope, [&](uint32_t) { return ++counted == n; });
}

bool CPHtmlWebPage::FindMatchingItem(uint8_t kind, uint8_t test, std::string_view pattern, bool byName,
                                     uint8_t scope)
{
    CPHtmlParserItem item;
    return Search(kind, scope, [&](uint32_t index) {
        mItems.GetItem(index, item);
        return MatchItem(index, item, test, pattern, byName);
    });
}

std::string_view CPHtmlWebPage::GetContent() const
{
    if (mContent == nullptr)
        return {};
    const uint32_t size = GetHandleSize(mContent);
    if (size == 0)
        return {};
    return {reinterpret_cast<const char*>(LockHandle(mContent)), size};
}

void CPHtmlWebPage::SaveContentToFile(const CPFileSpec& file) const
{
    CPHandleStream text(true, true);
    WriteContent(text);
    SaveHtmlTextFile(file, text);
}

void CPHtmlWebPage::WriteContent(CPStream& stream) const
{
    const std::string_view content = GetContent();
    const uint32_t size = uint32_t(content.size());
    const uint8_t count[4] = {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)};
    stream.WriteBytes(count, 4);
    if (size > 0)
        stream.WriteBytes(content.data(), int32_t(size));
}

void CPHtmlWebPage::WriteProperties(CPStream& stream) const
{
    CPTabCrStream fields(stream, false);
    const uint32_t count = mProperties.GetCount();
    CPHtmlPageProp property;
    for (uint32_t i = 1; i <= count; ++i) {
        mProperties.GetItemAt(i, property);
        std::string name(1, char(kPropertyMark));
        name.append(HtmlTextView(property.name).substr(0, kPStringMax - 1));
        WriteField(fields, name, false);
        WriteField(fields, HtmlTextView(property.value), true);
    }
}

void CPHtmlWebPage::SavePropertiesToFile(const CPFileSpec& file) const
{
    CPHandleStream text(true, true);
    WriteProperties(text);
    SaveHtmlTextFile(file, text);
}

void CPHtmlWebPage::WriteItems(CPStream& stream) const
{
    CPTabCrStream fields(stream, false);
    const uint32_t count = mItems.GetCount();
    CPHtmlParserItem item;
    for (uint32_t index = 1; index <= count; ++index) {
        mItems.GetItem(index, item);
        WriteNumber(fields, int32_t(index));
        WriteNumber(fields, item.level);
        for (int32_t t = 0; t < item.level && t < kPStringMax; ++t)
            WriteField(fields, {}, false);
        const std::string_view word = item.kind < std::size(kKindWords) ? kKindWords[item.kind] : "Undefined";
        HtmlText cell;
        std::string_view texts[4];
        size_t n = 0;
        switch (item.kind) {
        case HtmlItemKind::kFrame:
            texts[n++] = HtmlTextView(item.text1);
            texts[n++] = HtmlTextView(item.text2);
            break;
        case HtmlItemKind::kForm:
            texts[n++] = HtmlTextView(item.text2);
            texts[n++] = HtmlTextView(item.text3);
            texts[n++] = HtmlTextView(item.text4);
            texts[n++] = HtmlTextView(item.text1);
            break;
        case HtmlItemKind::kTableData:
            GetHtmlItemText(*this, index, cell);
            texts[n++] = HtmlTextView(cell);
            break;
        case HtmlItemKind::kLink:
            texts[n++] = HtmlTextView(item.text2);
            texts[n++] = HtmlTextView(item.text1);
            break;
        case HtmlItemKind::kImage:
            texts[n++] = HtmlTextView(item.text1);
            texts[n++] = HtmlTextView(item.text2);
            break;
        case HtmlItemKind::kInput:
            texts[n++] = HtmlTextView(item.text1);
            texts[n++] = HtmlTextView(item.text2);
            texts[n++] = HtmlTextView(item.text3);
            texts[n++] = item.text4[0] != 0 ? "Checked" : "";
            break;
        case HtmlItemKind::kSelect:
            texts[n++] = HtmlTextView(item.text1);
            break;
        case HtmlItemKind::kOption:
            texts[n++] = HtmlTextView(item.text1);
            texts[n++] = HtmlTextView(item.text2);
            texts[n++] = item.text3[0] != 0 ? "Selected" : "";
            break;
        default:
            break;
        }
        WriteField(fields, word, n == 0);
        for (size_t t = 0; t < n; ++t)
            WriteField(fields, texts[t], t + 1 == n);
    }
}

void CPHtmlWebPage::SaveItemsToFile(const CPFileSpec& file) const
{
    CPHandleStream text(true, true);
    WriteItems(text);
    SaveHtmlTextFile(file, text);
}
