#include "modules/register/CopiedTextCurrency.h"

#include <string>

namespace {

struct CopiedText {
    std::string text;
    FourCharCode devise = 0;
};

CopiedText& LastCopied()
{
    static CopiedText copied;
    return copied;
}

} // namespace

void NoteCopiedTextCurrency(std::string_view text, FourCharCode devise)
{
    CopiedText& copied = LastCopied();
    copied.text.assign(text);
    copied.devise = devise;
}

FourCharCode CopiedTextCurrency(std::string_view text)
{
    const CopiedText& copied = LastCopied();
    return copied.devise != 0 && !text.empty() && text == copied.text ? copied.devise : 0;
}
