#pragma once
// The currency of the amounts in the last text a list of operations put on the clipboard, kept
// beside the text it was written for: the text itself names no currency. A text pasted or dropped
// later is known by its bytes; any other text (another program's, or a later copy) names none.

#include "foundation/FourCharCode.h"

#include <string_view>

// Notes that `text` was put on the clipboard with its amounts in `devise` (0: none known).
void NoteCopiedTextCurrency(std::string_view text, FourCharCode devise);

// The currency noted with `text` when it is that very text, else 0.
FourCharCode CopiedTextCurrency(std::string_view text);
