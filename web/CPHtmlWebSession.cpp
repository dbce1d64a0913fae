#include "web/CPHtmlWebSession.h"

#include "foundation/CPException.h"
#include "web/CPHtmlWebPage.h"
#include "web/HtmlTokenizer.h"

#include <optional>

namespace {

// The five parts of an address (RFC 3986, appendix B).
struct AddressParts {
    std::optional<std::string_view> scheme;
    std::optional<std::string_view> authority;
    std::string_view path;
    std::optional<std::string_view> query;
    std::optional<std::string_view> fragment;
};

bool IsSchemeChar(char c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return first ? letter : letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

AddressParts SplitParts(std::string_view text)
{
    AddressParts parts;
    const size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        parts.fragment = text.substr(hash + 1);
        text = text.substr(0, hash);
    }
    const size_t question = text.find('?');
    if (question != std::string_view::npos) {
        parts.query = text.substr(question + 1);
        text = text.substr(0, question);
    }
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        bool scheme = true;
        for (size_t i = 0; i < colon && scheme; ++i)
            scheme = IsSchemeChar(text[i], i == 0);
        if (scheme && text.substr(0, colon).find('/') == std::string_view::npos) {
            parts.scheme = text.substr(0, colon);
            text = text.substr(colon + 1);
        }
    }
    if (text.substr(0, 2) == "//") {
        const size_t end = text.find('/', 2);
        parts.authority = text.substr(2, end == std::string_view::npos ? std::string_view::npos : end - 2);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    }
    parts.path = text;
    return parts;
}

std::string RemoveDotSegments(std::string_view input)
{
    std::string output;
    while (!input.empty()) {
        if (input.substr(0, 3) == "../")
            input.remove_prefix(3);
        else if (input.substr(0, 2) == "./")
            input.remove_prefix(2);
        else if (input.substr(0, 3) == "/./")
            input.remove_prefix(2);
        else if (input == "/.")
            input = "/";
        else if (input.substr(0, 4) == "/../" || input == "/..") {
            input = input.size() == 3 ? std::string_view("/") : input.substr(3);
            const size_t last = output.rfind('/');
            output.erase(last == std::string::npos ? 0 : last);
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            const size_t next = input.find('/', input.front() == '/' ? 1 : 0);
            const size_t length = next == std::string_view::npos ? input.size() : next;
            output.append(input.substr(0, length));
            input.remove_prefix(length);
        }
    }
    return output;
}

std::string Compose(const AddressParts& parts, const std::string& path)
{
    std::string address;
    if (parts.scheme)
        address.append(*parts.scheme).append(":");
    if (parts.authority)
        address.append("//").append(*parts.authority);
    address.append(path);
    if (parts.query)
        address.append("?").append(*parts.query);
    if (parts.fragment)
        address.append("#").append(*parts.fragment);
    return address;
}

} // namespace

std::string ResolveHtmlAddress(std::string_view base, std::string_view reference)
{
    const AddressParts ref = SplitParts(reference);
    if (ref.scheme)
        return std::string(reference);
    const AddressParts from = SplitParts(base);
    AddressParts target;
    std::string path;
    target.scheme = from.scheme;
    target.fragment = ref.fragment;
    if (ref.authority) {
        target.authority = ref.authority;
        path = RemoveDotSegments(ref.path);
        target.query = ref.query;
    } else {
        target.authority = from.authority;
        if (ref.path.empty()) {
            path = std::string(from.path);
            target.query = ref.query ? ref.query : from.query;
        } else {
            target.query = ref.query;
            if (ref.path.front() == '/') {
                path = RemoveDotSegments(ref.path);
            } else {
                std::string merged;
                if (from.authority && from.path.empty()) {
                    merged = "/";
                } else {
                    const size_t slash = from.path.rfind('/');
                    if (slash != std::string_view::npos)
                        merged = std::string(from.path.substr(0, slash + 1));
                }
                merged.append(ref.path);
                path = RemoveDotSegments(merged);
            }
        }
    }
    return Compose(target, path);
}

CPHtmlWebSession::CPHtmlWebSession() = default;

CPHtmlWebSession::CPHtmlWebSession(const CPHtmlWebPage& page, uint32_t itemIndex)
{
    page.GetBaseURL(mBaseURL);
    CPHtmlParserItem item;
    page.GetItem(itemIndex, item);
    switch (item.kind) {
    case HtmlItemKind::kLink:
        SplitAddress(HtmlTextView(item.text1));
        break;
    case HtmlItemKind::kFrame:
        SplitAddress(HtmlTextView(item.text2));
        break;
    case HtmlItemKind::kForm:
        mURL = Str255::FromBytes(HtmlTextView(item.text2));
        WalkForm(page, itemIndex);
        break;
    default:
        break;
    }
}

CPHtmlWebSession::~CPHtmlWebSession() = default;

Str255& CPHtmlWebSession::ResolveURL(Str255& url) const
{
    url = Str255::FromBytes(ResolveHtmlAddress(mBaseURL.View(), mURL.View()));
    return url;
}

CPArray& CPHtmlWebSession::CopyPageProperties(CPArray& properties) const
{
    properties = mPageProperties;
    return properties;
}

void CPHtmlWebSession::SplitAddress(std::string_view address)
{
    const size_t question = address.find('?');
    mURL = Str255::FromBytes(address.substr(0, question));
    if (question == std::string_view::npos)
        return;
    std::string_view query = address.substr(question + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const size_t equal = part.find('=');
        CPHtmlInputItem entry;
        entry.tag = HtmlInputTag::kInput;
        entry.type = HtmlInputType::kHidden;
        entry.verbatim = 1;
        SetHtmlText(entry.name, part.substr(0, equal));
        SetHtmlText(entry.value,
                    equal == std::string_view::npos ? std::string_view() : part.substr(equal + 1));
        mInputs.AppendItem(entry);
    }
}

void CPHtmlWebSession::WalkForm(const CPHtmlWebPage& page, uint32_t formIndex)
{
    const CPHtmlParserItemList& items = page.GetItems();
    const int32_t formLevel = items.GetLevel(formIndex);
    uint32_t waitingSelect = 0;
    CPHtmlParserItem item;
    const uint32_t count = items.GetCount();
    for (uint32_t index = formIndex + 1; index <= count; ++index) {
        if (items.GetLevel(index) < formLevel || items.GetKind(index) == HtmlItemKind::kForm)
            break;
        items.GetItem(index, item);
        if (item.kind == HtmlItemKind::kInput) {
            const CPHtmlInputItem entry(item);
            if (entry.type == HtmlInputType::kSubmit)
                continue;
            if ((entry.type == HtmlInputType::kRadio || entry.type == HtmlInputType::kCheckbox) &&
                item.text4[0] == 0)
                continue;
            mInputs.AppendItem(entry);
        } else if (item.kind == HtmlItemKind::kSelect) {
            int32_t added = 0;
            mInputs.AppendItem(CPHtmlInputItem(item), &added);
            waitingSelect = uint32_t(added);
        } else if (item.kind == HtmlItemKind::kOption && item.text3[0] != 0 && waitingSelect != 0) {
            CPHtmlInputItem entry = mInputs.GetItem(waitingSelect);
            entry.SetFromPageItem(item);
            mInputs.SetItemAt(waitingSelect, entry);
            waitingSelect = 0;
        }
    }
}
