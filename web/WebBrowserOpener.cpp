#include "web/WebBrowserOpener.h"

#include "port/net/HttpClient.h"

namespace {

bool OpenNothing(std::string_view)
{
    return false;
}

WebBrowserOpener sOpener = OpenNothing;

} // namespace

WebBrowserOpener SetWebBrowserOpener(WebBrowserOpener opener)
{
    const WebBrowserOpener previous = sOpener == OpenNothing ? nullptr : sOpener;
    sOpener = opener != nullptr ? opener : OpenNothing;
    return previous;
}

bool OpenURLInBrowser(std::string_view address)
{
    port::HttpAddress parts;
    if (!port::ParseHttpAddress(address, parts))
        return false;
    return sOpener(address);
}
