#include "port/sys/Collation.h"

#include "port/sys/TextEncoding.h"

#include <unicode/ucol.h>

#include <memory>

namespace port {

namespace {

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

UCollator* OpenCollator(UColAttributeValue strength)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("fr_FR", &status);
    if (U_FAILURE(status))
        return nullptr;
    ucol_setStrength(collator, strength);
    return collator;
}

UCollator* Collator(bool ignoreCase)
{
    // The program creates no threads, but tests may; function statics are initialised safely.
    static const std::unique_ptr<UCollator, CollatorCloser> withCase(OpenCollator(UCOL_TERTIARY));
    static const std::unique_ptr<UCollator, CollatorCloser> withoutCase(OpenCollator(UCOL_SECONDARY));
    return ignoreCase ? withoutCase.get() : withCase.get();
}

} // namespace

int CompareText(std::string_view a, std::string_view b, bool ignoreCase)
{
    UCollator* collator = Collator(ignoreCase);
    if (collator == nullptr)
        return a.compare(b);
    const std::u16string ua = Win1252ToUtf16(a);
    const std::u16string ub = Win1252ToUtf16(b);
    const UCollationResult r =
        ucol_strcoll(collator, reinterpret_cast<const UChar*>(ua.data()), int32_t(ua.size()),
                     reinterpret_cast<const UChar*>(ub.data()), int32_t(ub.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_EQUAL ? 0 : 1;
}

} // namespace port
