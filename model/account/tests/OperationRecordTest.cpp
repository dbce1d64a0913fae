/*
 * Checks how operation and split line blocks are laid out in memory, filled with starting values
 * and turned into text. The first test reads raw bytes at fixed offsets, so a field that moves
 * fails even if its name stays. The split line and defaults tests give each source field its own
 * value, so a mix-up between two fields shows. Where a result depends on today, a FrozenClock is
 * set up before the record is initialised.
 */
#include "model/account/OperationRecord.h"

#include "foundation/DateFunctions.h"
#include "model/account/MontantSet.h"
#include "model/account/tests/FrozenClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copies the bytes out rather than casting the pointer: offsets such as 6, 10 and 18 are not
// aligned for a 4-byte integer.
template <typename T> T At(const void* record, size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
    return value;
}

// Writes the length byte, then the characters, with no terminator. The text may hold at most N - 1
// characters, since nothing here cuts it to the field.
template <size_t N> void SetPString(uint8_t (&field)[N], const std::string& text)
{
    field[0] = static_cast<uint8_t>(text.size());
    std::memcpy(field + 1, text.data(), text.size());
}

std::string Text(ConstPStr text)
{
    return std::string(PStringView(text));
}

} // namespace

TEST(OperationRecord, NewBlockHoldsItsInitialValuesAtTheirOffsets)
{
    const int32_t now = MakeDate(14, 3, 2025) + 3600;
    FrozenClock clock(now);
    OperationRecord record;
    // Filling the record with a nonzero byte exposes what InitOperation leaves untouched: a
    // skipped field would not read as 0 below.
    std::memset(static_cast<void*>(&record), 0xAB, sizeof record);
    InitOperation(record);

    EXPECT_EQ(At<uint32_t>(&record, 0), 0xA5B1C91Du);
    EXPECT_EQ(At<uint8_t>(&record, 4), 2);
    EXPECT_EQ(At<uint8_t>(&record, 5), 0);
    EXPECT_EQ(At<int32_t>(&record, 6), now);
    EXPECT_EQ(At<int32_t>(&record, 10), now);
    EXPECT_EQ(At<int32_t>(&record, 18), now);
    EXPECT_EQ(At<uint16_t>(&record, 164), 1);
    EXPECT_EQ(At<uint8_t>(&record, 166), kStateEngage);
    EXPECT_EQ(At<double>(&record, 182), 1.0);
    EXPECT_EQ(At<uint8_t>(&record, 22), 0);
    EXPECT_EQ(At<int32_t>(&record, 228), 0);
    EXPECT_TRUE(IsCredit(record)); // amount 0.0

    // The stored block starts with the record byte for byte; from 234 to the end of the block it
    // must be zero, not leftover memory.
    const StoredBlock block = MakeStoredBlock(record);
    EXPECT_EQ(std::memcmp(block.bytes, &record, sizeof record), 0);
    for (int i = 234; i < kStoredBlockSize; ++i) {
        EXPECT_EQ(block.bytes[i], 0) << i;
    }
}

TEST(OperationRecord, SplitLineInheritsFromItsParent)
{
    OperationRecord parent;
    InitOperation(parent);
    parent.header.number = 70001; // the split line keeps the low 16 bits
    parent.splitCount = 2;
    parent.categoryId = 5;
    parent.month = 11;
    parent.tvaId = 3;
    parent.affectationId = 4;
    parent.tiersId = 8;
    parent.affaireId = 9;
    parent.amount = -120.0;
    parent.tvaAmount = 20.0;

    SousOperationRecord line;
    std::memset(static_cast<void*>(&line), 0x5A, sizeof line);
    InitSousOperationOf(line, parent);
    EXPECT_EQ(line.header.kind, kBlockKindSousOperation);
    EXPECT_EQ(line.header.magic, kStoredRecordMagic);
    // A parent that already has 2 split lines gives number 3. The unary plus makes a temporary, so
    // EXPECT_EQ binds its reference to that and not to the field.
    EXPECT_EQ(+line.header.number, 3);
    // 70001 - 65536 = 4465, which still fits a signed 16-bit field.
    EXPECT_EQ(line.parentNumber, static_cast<int16_t>(70001 & 0xFFFF));
    EXPECT_EQ(line.categoryId, 5);
    EXPECT_EQ(line.month, 11);
    EXPECT_EQ(line.tvaId, 3);
    EXPECT_EQ(line.affectationId, 4);
    EXPECT_EQ(line.tiersId, 8);
    EXPECT_EQ(line.affaireId, 9);
    // Amounts are not inherited: the parent's -120.0 and 20.0 become 0.0 in the line.
    EXPECT_EQ(line.amount, 0.0);
    EXPECT_EQ(+line.tvaAmount, 0.0);
    EXPECT_EQ(line.label[0], 0);
    EXPECT_EQ(line.reserved164, 0);
    EXPECT_EQ(MakeStoredBlock(line).bytes[166], 0);

    SousOperationRecord plain;
    InitSousOperation(plain);
    EXPECT_EQ(+plain.header.number, 0);
    EXPECT_EQ(plain.month, 1);
    EXPECT_TRUE(IsSousOperationCredit(plain));
}

TEST(OperationRecord, NumbersArePaddedOnTheLeft)
{
    struct Case {
        const char* stored;
        const char* piece;
        const char* releve;
    };
    // Piece numbers are padded to 7 and releve numbers to 5, so "42" gets five blanks or three.
    // The 7-character case is compared as a piece number only.
    const Case cases[] = {
        {"42", "     42", "   42"},
        {"1234567", "1234567", "1234567"},
        {"", "       ", "     "},
    };
    for (const Case& c : cases) {
        OperationRecord record{};
        SetPString(record.noPiece, c.stored);
        if (std::strlen(c.stored) <= 5) {
            SetPString(record.releve, c.stored);
        }
        uint8_t text[256];
        EXPECT_EQ(Text(FormatNoPiece(record, text)), c.piece);
        if (std::strlen(c.stored) <= 5) {
            EXPECT_EQ(Text(FormatReleve(record, text)), c.releve);
        }
    }
}

TEST(OperationRecord, DamagedLengthByteNeverReadsPastTheField)
{
    OperationRecord record{};
    // The length byte claims 200 characters where 7 are filled; the text must stop at those 7. The
    // nonzero categoryId would show if reading ran into it.
    record.noPiece[0] = 200;
    std::memset(record.noPiece + 1, '9', 7);
    record.categoryId = 0x4141;
    uint8_t text[256];
    EXPECT_EQ(Text(FormatNoPiece(record, text)), "9999999");
}

TEST(OperationRecord, DefaultsGiveStateReferencesAndBookingMonth)
{
    struct Case {
        int todayMonth;
        int16_t rule;
        uint16_t month;
    };
    // The relative rules wrap around the year: previous from January is 12, next from December is
    // 1. A rule of 3 is taken as the month itself, while 13 and 0 are no month and give today's,
    // 6.
    const Case cases[] = {
        {1, kMonthRulePrevious, 12},
        {12, kMonthRuleNext, 1},
        {6, kMonthRulePrevious, 5},
        {6, kMonthRuleNext, 7},
        {6, kMonthRuleCurrent, 6},
        {6, 3, 3},
        {6, 13, 6},
        {6, 0, 6},
    };
    for (const Case& c : cases) {
        FrozenClock clock(MakeDate(15, static_cast<uint16_t>(c.todayMonth), 2024));
        OperationDefaults defaults;
        InitOperationDefaults(defaults);
        defaults.monthRule = c.rule;
        OperationRecord record;
        InitOperationFromDefaults(record, defaults, false);
        EXPECT_EQ(record.month, c.month) << c.todayMonth << " " << c.rule;
    }

    OperationDefaults defaults;
    InitOperationDefaults(defaults);
    EXPECT_EQ(defaults.state, 1);
    EXPECT_EQ(defaults.monthRule, -2);
    defaults.state = kStatePointe;
    defaults.modeId = 2;
    defaults.categoryId = 3;
    defaults.affectationId = 4;
    defaults.tvaDebitId = 5;
    defaults.tvaCreditId = 6;
    OperationRecord record;
    InitOperationFromDefaults(record, defaults, true);
    EXPECT_EQ(record.state, kStatePointe);
    EXPECT_EQ(record.modeId, 2);
    EXPECT_EQ(record.categoryId, 3);
    EXPECT_EQ(record.affectationId, 4);
    EXPECT_EQ(record.tvaId, 5);
    EXPECT_EQ(record.isTitre, 1);
    EXPECT_EQ(+record.quantity, 1.0);
    EXPECT_EQ(record.header.kind, kBlockKindOperation);
    // Direction 1 takes the credit id, 6, where the record above took the debit id, 5.
    defaults.direction = 1;
    EXPECT_EQ(InitOperationFromDefaults(record, defaults, false).tvaId, 6);
}

TEST(OperationRecord, EffectiveDateIsThePointedDateWhenSet)
{
    // The zeroed record has no pointed date, so the first check falls back on the operation's own
    // date.
    OperationRecord record{};
    record.date = StoredDate(MakeDate(1, 2, 2024));
    EXPECT_EQ(GetOperationEffectiveDate(record).Stored(), record.date.Stored());
    record.pointedDate = StoredDate(MakeDate(5, 2, 2024));
    EXPECT_EQ(GetOperationEffectiveDate(record).Stored(), record.pointedDate.Stored());
}
