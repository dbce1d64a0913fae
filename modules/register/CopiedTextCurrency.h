#pragma once
// The currency of the amounts in the last text a list of operations put on the clipboard, kept
// beside the text it was written for: the text itself names no currency. A text pasted or dropped
// later is known by its bytes; any other text (another program's, or a later copy) names none.
// A register's copy also keeps, record by record in the text's order, the amount each was
// entered in when it is not the account's own (the amount a converted paste or transfer brought),
// so that a paste back into that currency takes the entered amount rather than converting the
// converted one again.

#include "foundation/FourCharCode.h"

#include <cstdint>
#include <string_view>
#include <vector>

// One operation or split line of a copied text: the amount the text holds for it and, when it
// was entered in another currency, that currency and amount (0: entered as the text holds it).
struct CopiedEntry {
    bool splitLine = false;
    double written = 0.0;
    uint32_t entryCurrency = 0;
    double entryAmount = 0.0;
};

// Notes that `text` was put on the clipboard with its amounts in `devise` (0: none known) and, for
// a register's copy, its records' entered amounts in the text's order.
void NoteCopiedTextCurrency(std::string_view text, FourCharCode devise, std::vector<CopiedEntry> entries = {});

// The currency noted with `text` when it is that very text, else 0.
FourCharCode CopiedTextCurrency(std::string_view text);
// The records' entered amounts noted with `text` when it is that very text, else none.
std::vector<CopiedEntry> CopiedTextEntries(std::string_view text);
