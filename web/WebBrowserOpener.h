#pragma once
// How the BROWSER statement shows an address to the user: through an opener that the desktop
// installs. Without one nothing is opened. Only http and https addresses reach the opener.

#include <string_view>

// Answers whether a browser was asked to open the address.
using WebBrowserOpener = bool (*)(std::string_view address);

// None restores the default (opens nothing, answers false). Answers the opener installed before.
WebBrowserOpener SetWebBrowserOpener(WebBrowserOpener opener);

// False, nothing opened, for an address that is not http or https.
bool OpenURLInBrowser(std::string_view address);
