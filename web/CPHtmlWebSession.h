#pragma once
// The HTTP session of the web access and of the script loader: an address resolved against a
// base address, the form inputs it sends, the click position of an image button, a borrowed
// cookie jar and the program's cookie store. Each request is one blocking HTTP/1.0 call that
// keeps nothing open; a failure is shown to the user and answered to the caller.

#include "foundation/CPArray.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "web/CPWebFetchServices.h"
#include "web/HtmlItemRecords.h"

#include <cstdint>
#include <string>
#include <string_view>

class CPHtmlWebPage;
namespace port {
class HttpCookieStore;
}

class CPHtmlWebSession {
public:
    // No address, no base, no inputs, no jar, click position (0, 0).
    CPHtmlWebSession();
    // From item `itemIndex` of a parsed page: a link or frame gives its address and query
    // parameters, a form its action and its fields. An index outside the items raises code 7.
    CPHtmlWebSession(const CPHtmlWebPage& page, uint32_t itemIndex);
    virtual ~CPHtmlWebSession();
    CPHtmlWebSession(const CPHtmlWebSession&) = delete;
    CPHtmlWebSession& operator=(const CPHtmlWebSession&) = delete;

    // The session's address resolved against its base (RFC 3986), at most 255 characters.
    virtual Str255& ResolveURL(Str255& url) const;
    // The inputs as form data (none when there is no input); the caller owns the handle.
    virtual Handle BuildFormData() const;
    virtual Handle BuildRequestHeaders(const Str255& address) const;
    // 'Cookie:$Version="1";name="value";$Path=...;$Domain=...' of the jar; none when empty.
    virtual Handle BuildCookieHeader(const Str255& address) const;
    virtual void SetClickPosition(int32_t x, int32_t y);
    virtual void AddInput(const Str255& name, const Str255& value);
    // The first input of that name (case ignored) takes the value (true), else one is added.
    virtual bool SetInput(const Str255& name, const Str255& value);
    virtual bool GetInput(const Str255& name, Str255& value) const;
    // GET of the address: a complete answer creates `handle` when it is none and, with status
    // 200, appends the body. A cut, failed or refused request leaves the handle as it was.
    virtual void Download(const Str255& address, Handle& handle);
    // GET with the form data as query, or POST of the form data, into the page. True when the
    // request was done (any status: not 200 empties the page; an address that is no http or
    // https address sends nothing and leaves the page); false after a transport failure, shown
    // to the user, which empties the page.
    virtual bool GetPage(const Str255& address, CPHtmlWebPage& page);
    virtual bool GetSessionPage(CPHtmlWebPage& page);
    virtual bool PostSessionPage(CPHtmlWebPage& page);
    virtual bool PostPage(const Str255& address, CPHtmlWebPage& page);
    virtual CPArray& CopyPageProperties(CPArray& properties) const;
    virtual void SetCookieJar(CPArray_T<CPHtmlCookie>* jar) { mCookieJar = jar; }
    // Replaces or removes (Max-Age 0) the jar's cookie of the same name, domain and path.
    virtual void StoreCookie(const CPHtmlCookie& cookie);
    virtual void NoOperation() {}
    // Stores the cookies of a Set-Cookie text in the jar; nothing without a jar.
    virtual void ParseSetCookie(const uint8_t* text, uint32_t length);

    // The program's cookie store that the requests use (not owned; none: no cookie kept).
    void SetCookieStore(port::HttpCookieStore* store) { mCookieStore = store; }
    CPArray_T<CPHtmlInputItem>& GetInputs() { return mInputs; }
    const CPArray_T<CPHtmlInputItem>& GetInputs() const { return mInputs; }
    // The trace's texts, at most 255 characters; password values and cookie values "****".
    Str255& GetFormDataText(Str255& text) const;
    Str255& GetRequestHeadersText(const Str255& address, Str255& text) const;
    // One GET of the address for the script loader: how it ended, the status, the final
    // address and the body; a failure is shown to the user.
    CPWebFetchResult Fetch(std::string_view address);

private:
    std::string FormData(bool maskSecrets) const;
    std::string CookieHeader(bool maskValues) const;
    bool RequestPage(std::string_view method, const Str255& address, CPHtmlWebPage& page);
    void SplitAddress(std::string_view address);
    void WalkForm(const CPHtmlWebPage& page, uint32_t formIndex);

    Str255 mURL;
    Str255 mBaseURL;
    CPArray_T<CPHtmlPageProp> mPageProperties;
    CPArray_T<CPHtmlCookie>* mCookieJar = nullptr;
    CPArray_T<CPHtmlInputItem> mInputs;
    int32_t mClickX = 0;
    int32_t mClickY = 0;
    port::HttpCookieStore* mCookieStore = nullptr;
};

// The RFC 3986 resolution of `reference` against `base` (either may be relative).
std::string ResolveHtmlAddress(std::string_view base, std::string_view reference);

// The fetch of the script sources: one session's Download path per script and signature.
class CPHtmlSessionFetchServices : public CPWebFetchServices {
public:
    CPWebFetchResult Fetch(std::string_view address) override;
};
