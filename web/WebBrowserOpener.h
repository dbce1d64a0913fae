#pragma once
// How the BROWSER statement and the program's commands show an address to the user: through an
// opener that the desktop installs. Without one nothing is opened. Only http and https
// addresses without blanks or control characters reach the opener: no file is written for it,
// and nothing in the address can add a line or an argument.

#include <string_view>

// Answers whether a browser was asked to open the address.
using WebBrowserOpener = bool (*)(std::string_view address);

// None restores the default (opens nothing, answers false). Answers the opener installed before.
WebBrowserOpener SetWebBrowserOpener(WebBrowserOpener opener);

// False, nothing opened, for an address that is not http or https or holds a blank or a control
// character.
bool OpenURLInBrowser(std::string_view address);

// Mail addresses are not handed to a mail program: false, nothing done.
bool OpenMailInClient(std::string_view address);
