/*
 * Follows one renumbering through its whole life: collected from records before and after a sync,
 * looked up, written as text, read back, and refused when the text or the data bytes don't fit.
 * The cases share group 2 and account 5, and the number 9 appears three times, so that the lookups
 * depend on kind and origin bit as well as on the number.
 */
#include "sync/provider/datafile/DazodoRenumbered.h"

#include "sync/provider/datafile/DazodoData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Works for operations and split lines alike, as both have the header and a compte_id.
template <typename Record> Record Numbered(uint32_t id, uint32_t flags)
{
    Record record;
    record.hdr.id = id;
    record.hdr.flags = flags;
    record.hdr.groupe_id = 2;
    record.compte_id = 5;
    return record;
}

} // namespace

// What the sync gave a desktop number, read back only whole and for the data file's bytes it was
// written beside: a record left from another push is none.
TEST(DazodoRenumbered, ARecordNamesWhatTookADesktopNumberAndIsReadOnlyWholeForItsBytes)
{
    using Op = DazodoOperation;
    using Line = DazodoSousOperation;
    // Made here and given 33; the desktop's own; made here and not carried (its account held);
    // the desktop's 9 moved here into the account, given 34 there.
    const std::vector<Op> pulled{Numbered<Op>(9, 0), Numbered<Op>(12, OHF_IDD), Numbered<Op>(10, 0),
                                 Numbered<Op>(9, OHF_IDD)};
    // Paired by position with `pulled`: 9 becomes 33, 12 and 10 stay as they were, and the
    // desktop's 9 becomes 34.
    const std::vector<Op> now{Numbered<Op>(33, OHF_IDD), Numbered<Op>(12, OHF_IDD), Numbered<Op>(10, 0),
                              Numbered<Op>(34, OHF_IDD)};
    const std::vector<Line> lines{Numbered<Line>(9, 0)};
    const std::vector<Line> linesNow{Numbered<Line>(70, OHF_IDD)};
    const DazodoRenumbered renumbered = CollectRenumbered(pulled, now, lines, linesNow);
    // Two operations and one line. 12 kept its desktop number and 10 never got one, so neither is
    // listed.
    ASSERT_EQ(renumbered.numbers.size(), 3u);
    EXPECT_EQ(renumbered.DesktopOf(DazodoRenumbered::kOperation, 2, 5, 9, 0), 33u);
    EXPECT_EQ(renumbered.DesktopOf(DazodoRenumbered::kOperation, 2, 5, 9, OHF_IDD), 34u);
    EXPECT_EQ(renumbered.DesktopOf(DazodoRenumbered::kLine, 2, 5, 9, 0), 70u);
    // Account 6 holds nothing, so a number known in account 5 must not be found there.
    EXPECT_EQ(renumbered.DesktopOf(DazodoRenumbered::kOperation, 2, 6, 9, 0), 0u);
    EXPECT_EQ(renumbered.DesktopOf(DazodoRenumbered::kOperation, 2, 5, 10, 0), 0u);
    EXPECT_EQ(renumbered.DesktopOf(DazodoRenumbered::kOperation, 2, 5, 12, OHF_IDD), 0u);

    const std::string bytes = "the pushed data file";
    const std::string text = DazodoRenumberedText(renumbered, bytes);
    DazodoRenumbered read;
    ASSERT_TRUE(ReadDazodoRenumbered(text, bytes, read));
    EXPECT_EQ(read.DesktopOf(DazodoRenumbered::kOperation, 2, 5, 9, 0), 33u);
    EXPECT_EQ(read.DesktopOf(DazodoRenumbered::kOperation, 2, 5, 9, OHF_IDD), 34u);
    EXPECT_EQ(read.DesktopOf(DazodoRenumbered::kLine, 2, 5, 9, 0), 70u);

    std::string garbled = text;
    // The search begins at the line break before the first operation, so adding 1 lands on its
    // kind letter.
    garbled[garbled.find("\nO ") + 1] = 'X';
    // The first row differs from the true bytes in length, the second only in its last letter, so
    // there the hash alone must tell. Cutting 4 characters removes exactly the closing "end" and
    // its line break, leaving complete lines that must still be refused.
    const struct {
        const char* name;
        std::string text;
        std::string bytes;
    } refused[] = {
        {"another file", text, "another data file"},
        {"other bytes of the same size", text, "the pushed data filE"},
        {"cut short", text.substr(0, text.size() - 4), bytes},
        {"a record of another kind", garbled, bytes},
        {"empty", "", bytes},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        // Filled again before each row, so that an empty list afterwards proves the refused read
        // cleared it.
        read = renumbered;
        EXPECT_FALSE(ReadDazodoRenumbered(row.text, row.bytes, read));
        EXPECT_TRUE(read.numbers.empty());
    }
}
