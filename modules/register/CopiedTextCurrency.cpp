/*
 * Keeps one process-wide record of the last copied text and answers the currency and entry queries
 * from it only while the queried text matches byte for byte. Each new note replaces the whole
 * record.
 */
#include "modules/register/CopiedTextCurrency.h"

#include <string>
#include <utility>

namespace {

struct CopiedText {
    std::string text;
    FourCharCode devise = 0;
    std::vector<CopiedEntry> entries;
};

CopiedText& LastCopied()
{
    static CopiedText copied;
    return copied;
}

bool IsLastCopied(std::string_view text)
{
    const CopiedText& copied = LastCopied();
    // A devise of 0 counts as no note, so entries noted with it are not returned either.
    return copied.devise != 0 && !text.empty() && text == copied.text;
}

} // namespace

void NoteCopiedTextCurrency(std::string_view text, FourCharCode devise, std::vector<CopiedEntry> entries)
{
    CopiedText& copied = LastCopied();
    copied.text.assign(text);
    copied.devise = devise;
    copied.entries = std::move(entries);
}

FourCharCode CopiedTextCurrency(std::string_view text)
{
    return IsLastCopied(text) ? LastCopied().devise : 0;
}

std::vector<CopiedEntry> CopiedTextEntries(std::string_view text)
{
    return IsLastCopied(text) ? LastCopied().entries : std::vector<CopiedEntry>{};
}
