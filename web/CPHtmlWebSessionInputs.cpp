// The form inputs of a session: entries made from page items, the script's own entries, and
// their encoding as form data.

#include "foundation/NumberDateTexts.h"
#include "port/sys/Collation.h"
#include "web/CPHtmlWebSession.h"
#include "web/HtmlTokenizer.h"

namespace {

constexpr std::string_view kInputSecretMask = "****";

struct TypeWord {
    std::string_view word;
    uint8_t type;
};

constexpr TypeWord kTypeWords[] = {
    {"text", HtmlInputType::kText},     {"password", HtmlInputType::kPassword},
    {"radio", HtmlInputType::kRadio},   {"checkbox", HtmlInputType::kCheckbox},
    {"image", HtmlInputType::kImage},   {"hidden", HtmlInputType::kHidden},
    {"submit", HtmlInputType::kSubmit},
};

uint8_t InputType(std::string_view word)
{
    for (const TypeWord& entry : kTypeWords) {
        if (EqualHtmlName(entry.word, word))
            return entry.type;
    }
    return HtmlInputType::kText;
}

// application/x-www-form-urlencoded: letters, digits and "-_.*" as they are, the blank as '+',
// every other byte as %XX.
void AppendEncoded(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '*') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
}

// A value that begins or ends with a double quote goes as it is written.
bool IsQuotedValue(std::string_view value)
{
    return !value.empty() && (value.front() == '"' || value.back() == '"');
}

uint32_t FindInput(const CPArray_T<CPHtmlInputItem>& inputs, const Str255& name)
{
    const uint32_t count = inputs.GetCount();
    CPHtmlInputItem entry;
    for (uint32_t i = 1; i <= count; ++i) {
        inputs.GetItemAt(i, entry);
        if (port::EqualText(HtmlTextView(entry.name), name.View(), true))
            return i;
    }
    return 0;
}

} // namespace

void CPHtmlInputItem::SetFromPageItem(const CPHtmlParserItem& item)
{
    switch (item.kind) {
    case HtmlItemKind::kInput:
        tag = HtmlInputTag::kInput;
        type = InputType(HtmlTextView(item.text2));
        SetHtmlText(name, HtmlTextView(item.text1));
        SetHtmlText(value, HtmlTextView(item.text3));
        break;
    case HtmlItemKind::kSelect:
        tag = HtmlInputTag::kSelect;
        SetHtmlText(name, HtmlTextView(item.text1));
        value[0] = 0;
        break;
    case HtmlItemKind::kOption:
        if (tag == HtmlInputTag::kSelect)
            SetHtmlText(value, HtmlTextView(item.text2[0] != 0 ? item.text2 : item.text1));
        break;
    default:
        break;
    }
}

void CPHtmlWebSession::SetClickPosition(int32_t x, int32_t y)
{
    mClickX = x;
    mClickY = y;
}

void CPHtmlWebSession::AddInput(const Str255& name, const Str255& value)
{
    CPHtmlInputItem entry;
    SetHtmlText(entry.name, name.View());
    SetHtmlText(entry.value, value.View());
    mInputs.AppendItem(entry);
}

bool CPHtmlWebSession::SetInput(const Str255& name, const Str255& value)
{
    const uint32_t index = FindInput(mInputs, name);
    if (index == 0) {
        AddInput(name, value);
        return false;
    }
    CPHtmlInputItem entry = mInputs.GetItem(index);
    SetHtmlText(entry.value, value.View());
    mInputs.SetItemAt(index, entry);
    return true;
}

bool CPHtmlWebSession::GetInput(const Str255& name, Str255& value) const
{
    const uint32_t index = FindInput(mInputs, name);
    if (index == 0)
        return false;
    value = Str255::FromBytes(HtmlTextView(mInputs.GetItem(index).value));
    return true;
}

std::string CPHtmlWebSession::FormData(bool maskSecrets) const
{
    std::string data;
    const uint32_t count = mInputs.GetCount();
    CPHtmlInputItem entry;
    for (uint32_t i = 1; i <= count; ++i) {
        mInputs.GetItemAt(i, entry);
        if (i > 1)
            data.push_back('&');
        if (entry.tag == HtmlInputTag::kInput && entry.type == HtmlInputType::kImage) {
            data.append("x=").append(std::to_string(mClickX)).append("&y=").append(std::to_string(mClickY));
            continue;
        }
        const std::string_view name = HtmlTextView(entry.name);
        const std::string_view value = HtmlTextView(entry.value);
        const bool asWritten = entry.verbatim != 0;
        if (asWritten)
            data.append(name);
        else
            AppendEncoded(data, name);
        data.push_back('=');
        if (maskSecrets && entry.type == HtmlInputType::kPassword && !value.empty())
            data.append(kInputSecretMask);
        else if (asWritten || IsQuotedValue(value))
            data.append(value);
        else
            AppendEncoded(data, value);
    }
    return data;
}

Handle CPHtmlWebSession::BuildFormData() const
{
    if (mInputs.GetCount() == 0)
        return nullptr;
    const std::string data = FormData(false);
    return NewHandleFromData(data.data(), uint32_t(data.size()));
}

Str255& CPHtmlWebSession::GetFormDataText(Str255& text) const
{
    text = Str255::FromBytes(FormData(true));
    return text;
}
