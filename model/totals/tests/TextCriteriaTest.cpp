/*
 * Runs CompareText on UTF-8 literals converted to Str255. One test walks a table of single
 * operators; the other joins two comparisons into a range that includes both bounds.
 */
#include "model/totals/TextCriteria.h"

#include "model/totals/SelectionCriteria.h"

#include "foundation/Str255.h"

#include <gtest/gtest.h>

namespace {

bool Compare(const char* subject, const char* pattern, int8_t comparison)
{
    // The converted strings are locals, so the pointers handed to CompareText stay valid for the
    // whole call.
    const Str255 s = Str255::FromUtf8(subject);
    const Str255 p = Str255::FromUtf8(pattern);
    return CompareText(s.GetPtr(), p.GetPtr(), comparison);
}

// A piece range as the matcher tests it: at least the low bound and not above the high one.
bool InTextRange(const char* subject, const char* low, const char* high)
{
    return Compare(subject, low, kCompareGreaterOrEqual) && !Compare(subject, high, kCompareGreater);
}

} // namespace

TEST(TextCriteria, OperatorsFoldCaseButNeverAccents)
{
    // The pattern "  mars " is found in "Loyer mars", which has no trailing blank, so blanks
    // around a pattern don't count, while a pattern of blanks alone matches nothing. Operator 7
    // gives false even for equal texts.
    struct Case {
        const char* subject;
        const char* pattern;
        int8_t comparison;
        bool expected;
    } cases[] = {
        {"ALIMENTATION", "Alimentation", kCompareEqual, true},
        {"Alimentation", "Alimentatión", kCompareEqual, false},
        {"Loyer mars", "loyer", kCompareContains, true},
        {"Loyér mars", "loyer", kCompareContains, false},
        {"Loyer mars", "  mars ", kCompareContains, true},
        {"Loyer mars", "   ", kCompareContains, false},
        {"Loyer", "Loyer mars", kCompareContains, false},
        {"cb 12/03", "CB", kCompareBeginsWith, true},
        {"C", "CB", kCompareBeginsWith, false},
        {"CHQ 0012", "12", kCompareEndsWith, true},
        {"CHQ 0012", "01", kCompareEndsWith, false},
        {"2", "12", kCompareEndsWith, false},
        {"b", "a", kCompareGreater, true},
        {"a", "a", kCompareGreater, false},
        {"a", "a", kCompareGreaterOrEqual, true},
        {"a", "A", kCompareNone, false},
        {"a", "a", 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compare(c.subject, c.pattern, c.comparison), c.expected)
            << c.subject << " / " << c.pattern << " op " << int(c.comparison);
}

TEST(TextCriteria, PieceRangesFollowTheTextOrder)
{
    // Order goes character by character, not by number: "1999" is inside because its '1' sorts
    // before the '2' of "200", and "2" because a prefix sorts before the longer text.
    for (const char* inside : {"100", "150", "1999", "2", "200"})
        EXPECT_TRUE(InTextRange(inside, "100", "200")) << inside;
    // "2000" extends the high bound "200" and so sorts after it; "099" falls below "100" at its
    // first character.
    for (const char* outside : {"3", "099", "2000"})
        EXPECT_FALSE(InTextRange(outside, "100", "200")) << outside;
}
