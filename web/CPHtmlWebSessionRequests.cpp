// The session's requests: one HTTP/1.0 call each over the port's client, waited for through the
// script wait services (the desktop shows that a long one runs and lets the person stop it), the
// cookie store of the web access, the failure shown to the user and answered to the caller.

#include "foundation/CPDialogServices.h"
#include "port/net/HttpClient.h"
#include "web/CPScriptWaitServices.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"

namespace {

constexpr std::string_view kNoInternet = "Impossible d'accéder à Internet";

Str255 FailureText(const port::HttpResponse& response)
{
    return Str255::FromUtf8(response.errorText.empty() ? std::string_view(kNoInternet)
                                                       : std::string_view(response.errorText));
}

void ShowFailure(const port::HttpResponse& response)
{
    ShowAlert(FailureText(response));
}

std::string HandleText(Handle handle)
{
    if (handle == nullptr)
        return {};
    std::string text(reinterpret_cast<const char*>(LockHandle(handle)), GetHandleSize(handle));
    DisposeHandle(handle);
    return text;
}

// The request, waited for as the program waits for a server; a request the person stopped ends
// the run as their cancel.
port::HttpResponse Perform(port::HttpRequest& request)
{
    const std::unique_ptr<CPTransferWait> wait = GetScriptWaitServices().BeginTransfer();
    if (wait)
        request.whileWaiting = [&wait] { return wait->Turn(); };
    port::HttpResponse response = port::PerformHttpRequest(request);
    if (response.outcome == port::HttpResponse::Outcome::kStopped)
        ThrowScriptCancelled();
    return response;
}

} // namespace

CPWebFetchResult CPHtmlWebSession::Fetch(std::string_view address)
{
    const Str255 text = Str255::FromBytes(address);
    port::HttpRequest request;
    request.address = address;
    const std::string cookies = HandleText(BuildRequestHeaders(text));
    if (!cookies.empty())
        request.headers.push_back(cookies);
    request.cookies = mCookieStore;
    port::HttpResponse response = Perform(request);
    CPWebFetchResult result;
    result.status = response.status;
    result.finalAddress = std::move(response.finalAddress);
    switch (response.outcome) {
    case port::HttpResponse::Outcome::kComplete:
        result.outcome = CPWebFetchResult::Outcome::kComplete;
        result.body = std::move(response.body);
        break;
    case port::HttpResponse::Outcome::kCut:
        result.outcome = CPWebFetchResult::Outcome::kCut;
        result.errorText = FailureText(response).View();
        ShowFailure(response);
        break;
    case port::HttpResponse::Outcome::kFailed:
        result.outcome = CPWebFetchResult::Outcome::kFailed;
        result.errorText = FailureText(response).View();
        ShowFailure(response);
        break;
    case port::HttpResponse::Outcome::kNoAddress:
    case port::HttpResponse::Outcome::kStopped: // never: the run ended as a cancel
        result.outcome = CPWebFetchResult::Outcome::kFailed;
        break;
    }
    return result;
}

void CPHtmlWebSession::Download(const Str255& address, Handle& handle)
{
    const CPWebFetchResult result = Fetch(address.View());
    if (result.outcome != CPWebFetchResult::Outcome::kComplete)
        return;
    if (handle == nullptr)
        handle = NewHandle();
    if (result.status == 200 && !result.body.empty())
        handle = AppendToHandle(handle, result.body.data(), uint32_t(result.body.size()));
}

bool CPHtmlWebSession::RequestPage(std::string_view method, const Str255& address, CPHtmlWebPage& page)
{
    std::string target(address.View());
    const std::string formData = HandleText(BuildFormData());
    port::HttpRequest request;
    request.method = method;
    if (method == "GET") {
        // An address that has a query already gets the form data after a '&'.
        if (!formData.empty())
            target.append(target.find('?') == std::string::npos ? "?" : "&").append(formData);
    } else {
        request.body = formData;
    }
    request.address = target;
    const std::string cookies = HandleText(BuildRequestHeaders(address));
    if (!cookies.empty())
        request.headers.push_back(cookies);
    request.cookies = mCookieStore;
    const port::HttpResponse response = Perform(request);
    switch (response.outcome) {
    case port::HttpResponse::Outcome::kNoAddress:
    case port::HttpResponse::Outcome::kStopped: // never: the run ended as a cancel
        return true;
    case port::HttpResponse::Outcome::kComplete: {
        const std::string_view body =
            response.status == 200 ? std::string_view(response.body) : std::string_view();
        page.SetContent(*this, Str255::FromBytes(response.finalAddress),
                        NewHandleFromData(body.data(), uint32_t(body.size())));
        return true;
    }
    case port::HttpResponse::Outcome::kCut:
    case port::HttpResponse::Outcome::kFailed:
        break;
    }
    ShowFailure(response);
    page.SetContent(*this, address, NewHandle());
    return false;
}

bool CPHtmlWebSession::GetPage(const Str255& address, CPHtmlWebPage& page)
{
    return RequestPage("GET", address, page);
}

bool CPHtmlWebSession::PostPage(const Str255& address, CPHtmlWebPage& page)
{
    return RequestPage("POST", address, page);
}

bool CPHtmlWebSession::GetSessionPage(CPHtmlWebPage& page)
{
    Str255 address;
    return GetPage(ResolveURL(address), page);
}

bool CPHtmlWebSession::PostSessionPage(CPHtmlWebPage& page)
{
    Str255 address;
    return PostPage(ResolveURL(address), page);
}

CPWebFetchResult CPHtmlSessionFetchServices::Fetch(std::string_view address)
{
    CPHtmlWebSession session;
    return session.Fetch(address);
}
