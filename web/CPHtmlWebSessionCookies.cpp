// The session's cookie jar: version 1 Set-Cookie texts, the store rule and the request header.
// The program's requests keep real cookies in the port's cookie store; this jar is sent too
// when a caller fills it.

#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "port/sys/Collation.h"
#include "web/CPHtmlWebSession.h"
#include "web/HtmlTokenizer.h"

namespace {

constexpr std::string_view kCookieHeaderStart = "Cookie:$Version=\"1\"";
constexpr std::string_view kSecretMask = "****";

bool SameText(const HtmlText& a, const HtmlText& b)
{
    return port::EqualText(HtmlTextView(a), HtmlTextView(b), true);
}

int32_t ReadInteger(std::string_view text)
{
    const Str255 number = Str255::FromBytes(text);
    return stored::PStringToInteger(number.GetPtr());
}

bool IsQuoted(std::string_view value, char quote)
{
    return value.size() >= 2 && value.front() == quote && value.back() == quote;
}

// The reading of a Set-Cookie text, one character after the other.
class SetCookieReader {
public:
    explicit SetCookieReader(CPHtmlWebSession& session) : mSession(session) {}

    void Read(std::string_view text)
    {
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            bool ends = false;
            switch (mState) {
            case State::kBeforeName:
                if (c != ' ' && c != ';') {
                    mName.push_back(c);
                    mState = State::kInName;
                }
                break;
            case State::kInName:
                if (c == ' ')
                    mState = State::kAfterName;
                else if (c == '=')
                    mState = State::kBeforeValue;
                else if (c == ';')
                    ends = true;
                else
                    mName.push_back(c);
                break;
            case State::kAfterName:
                if (c == ';')
                    ends = true;
                else if (c == '=')
                    mState = State::kBeforeValue;
                break;
            case State::kBeforeValue:
                if (c == ';') {
                    ends = true;
                } else if (c != ' ') {
                    mValue.push_back(c);
                    mState = c == '"' ? State::kInQuotedValue : State::kInValue;
                }
                break;
            case State::kInValue:
                if (c == ';')
                    ends = true;
                else
                    mValue.push_back(c);
                break;
            case State::kInQuotedValue:
                mValue.push_back(c);
                ends = c == '"';
                break;
            }
            if (ends || i + 1 == text.size())
                EndAttribute();
        }
        // A nameless cookie (blanks or attributes only) is not kept.
        if (mCookie.name[0] != 0)
            mSession.StoreCookie(mCookie);
    }

private:
    enum class State { kBeforeName, kInName, kAfterName, kBeforeValue, kInValue, kInQuotedValue };

    void EndAttribute()
    {
        const std::string_view name(mName.data(), std::min<size_t>(mName.size(), kPStringMax));
        const std::string_view value(mValue.data(), std::min<size_t>(mValue.size(), kPStringMax));
        if (EqualHtmlName(name, "Comment")) {
        } else if (EqualHtmlName(name, "Domain")) {
            SetHtmlText(mCookie.domain, value);
        } else if (EqualHtmlName(name, "Max-Age")) {
            mCookie.maxAge = ReadInteger(value);
        } else if (EqualHtmlName(name, "Path")) {
            SetHtmlText(mCookie.path, value);
        } else if (EqualHtmlName(name, "Secure")) {
            mCookie.secure = 1;
        } else if (EqualHtmlName(name, "Version")) {
            mCookie.version = ReadInteger(value);
        } else if (!name.empty() && name.front() == '$') {
        } else if (!name.empty()) {
            if (mCookie.name[0] != 0) {
                mSession.StoreCookie(mCookie);
                mCookie = CPHtmlCookie();
            }
            SetHtmlText(mCookie.name, name);
            SetHtmlText(mCookie.value, value);
        }
        mName.clear();
        mValue.clear();
        mState = State::kBeforeName;
    }

    CPHtmlWebSession& mSession;
    CPHtmlCookie mCookie;
    std::string mName;
    std::string mValue;
    State mState = State::kBeforeName;
};

} // namespace

void CPHtmlWebSession::StoreCookie(const CPHtmlCookie& cookie)
{
    if (mCookieJar == nullptr)
        return;
    const uint32_t count = mCookieJar->GetCount();
    CPHtmlCookie stored;
    for (uint32_t i = 1; i <= count; ++i) {
        mCookieJar->GetItemAt(i, stored);
        if (SameText(stored.name, cookie.name) && SameText(stored.domain, cookie.domain) &&
            SameText(stored.path, cookie.path)) {
            if (cookie.maxAge == 0)
                mCookieJar->RemoveItemAt(i);
            else
                mCookieJar->SetItemAt(i, cookie);
            return;
        }
    }
    if (cookie.maxAge != 0)
        mCookieJar->AppendItem(cookie);
}

void CPHtmlWebSession::ParseSetCookie(const uint8_t* text, uint32_t length)
{
    if (mCookieJar == nullptr || text == nullptr)
        return;
    SetCookieReader(*this).Read({reinterpret_cast<const char*>(text), length});
}

std::string CPHtmlWebSession::CookieHeader(bool maskValues) const
{
    if (mCookieJar == nullptr || mCookieJar->GetCount() == 0)
        return {};
    std::string header(kCookieHeaderStart);
    const uint32_t count = mCookieJar->GetCount();
    CPHtmlCookie cookie;
    for (uint32_t i = 1; i <= count; ++i) {
        mCookieJar->GetItemAt(i, cookie);
        header.append(";").append(HtmlTextView(cookie.name).substr(0, kPStringMax - 1)).append("=");
        const std::string_view value = HtmlTextView(cookie.value);
        if (maskValues && !value.empty())
            header.append(kSecretMask);
        else if (value.empty() || IsQuoted(value, '"') || IsQuoted(value, '\''))
            header.append(value);
        else
            header.append("\"").append(value).append("\"");
        if (cookie.path[0] != 0)
            header.append(std::string(";$Path=").append(HtmlTextView(cookie.path)).substr(0, kPStringMax));
        if (cookie.domain[0] != 0)
            header.append(
                std::string(";$Domain=").append(HtmlTextView(cookie.domain)).substr(0, kPStringMax));
    }
    return header;
}

Handle CPHtmlWebSession::BuildCookieHeader(const Str255&) const
{
    const std::string header = CookieHeader(false);
    if (header.empty())
        return nullptr;
    return NewHandleFromData(header.data(), uint32_t(header.size()));
}

Handle CPHtmlWebSession::BuildRequestHeaders(const Str255& address) const
{
    return BuildCookieHeader(address);
}

Str255& CPHtmlWebSession::GetRequestHeadersText(const Str255&, Str255& text) const
{
    text = Str255::FromBytes(CookieHeader(true));
    return text;
}
