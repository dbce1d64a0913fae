/*
 * Compares Windows-1252 texts, and makes keys for them, with ICU's French collation. Both public
 * functions pick one of two shared collators by `ignoreCase` and convert the text to UTF-16 first.
 * If ICU cannot open the collator, both work on the raw bytes instead, so comparison and key still
 * agree.
 */
#include "port/sys/Collation.h"

#include "port/sys/TextEncoding.h"

#include <unicode/ucol.h>

#include <memory>

namespace port {

namespace {

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// The strength sets what counts as a difference: tertiary tells case and accents apart, secondary
// only accents, so "été" equals "ÉTÉ" but not "ete".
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

std::string CollationKey(std::string_view text, bool ignoreCase)
{
    UCollator* collator = Collator(ignoreCase);
    if (collator == nullptr)
        return std::string(text);
    const std::u16string utext = Win1252ToUtf16(text);
    const auto* chars = reinterpret_cast<const UChar*>(utext.data());
    const int32_t length = int32_t(utext.size());
    std::string key(64, '\0');
    int32_t needed =
        ucol_getSortKey(collator, chars, length, reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    // ucol_getSortKey answers the size it needs even when the buffer is too small. A key of 90
    // bytes does not fit the first 64, so the buffer grows to 90 and the key is made again.
    if (needed > int32_t(key.size())) {
        key.resize(size_t(needed));
        needed = ucol_getSortKey(collator, chars, length, reinterpret_cast<uint8_t*>(key.data()),
                                 int32_t(key.size()));
    }
    // Cuts the unused end of the buffer, which would otherwise be part of the key.
    key.resize(size_t(needed));
    return key;
}

} // namespace port
