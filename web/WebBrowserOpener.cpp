/*
 * Screens an address, then passes it to the opener held in a pointer shared by the whole program.
 * The pointer is not null, so the call needs no test.
 */
#include "web/WebBrowserOpener.h"

#include "port/net/HttpClient.h"

namespace {

bool OpenNothing(std::string_view)
{
    return false;
}

WebBrowserOpener sOpener = OpenNothing;

bool HasBlankOrControl(std::string_view address)
{
    for (const char c : address) {
        // Unsigned, so that bytes from 0x80 up do not compare as negative and pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F)
            return true;
    }
    return false;
}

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
    if (HasBlankOrControl(address) || !port::ParseHttpAddress(address, parts))
        return false;
    return sOpener(address);
}

bool OpenMailInClient(std::string_view)
{
    return false;
}
