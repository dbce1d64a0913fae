/*
 * Checks how operations, split lines and the uncovered remainder of an operation are described
 * field by field, as text and as raw values. The three descriptions take the account for their
 * reference lists but work on records passed by the caller, so most tests use a loose operation
 * that is not stored in the account. The same field index keeps its meaning across the
 * descriptions, though each describes its own range and may treat a write differently. The last
 * test turns to the scopes that bracket changes to the account.
 */
#include "foundation/CPErrorCode.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLOpCompDataStructure.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/VRLSousOpDataStructure.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

Str255 U(const char* text)
{
    return Str255::FromUtf8(text);
}

// Returns the bytes as Str255 holds them, not as UTF-8. An expected text with accents must
// therefore pass through U and View before it is compared.
std::string TextOf(const CPDataStructure& description, const void* record, int16_t index)
{
    Str255 text;
    description.GetFieldText(record, index, text);
    return std::string(text.View());
}

void SetText(const CPDataStructure& description, void* record, int16_t index, const char* text)
{
    Str255 value = U(text);
    description.SetFieldFromText(record, index, value);
}

class OpDataStructureTest : public testing::Test {
protected:
    OpDataStructureTest() { InitOperation(op); }

    MemoryCompteFiles files;
    MemoryCompte compte{files};
    OperationRecord op;
};

struct FieldInfoCase {
    int16_t index;
    FourCharCode code; // as the description answers it
    FourCharCode type;
    int16_t offset;
    int16_t size;
};

// Offset and size start at 7 so that the zeros expected for an undescribed index must really be
// written by the call.
void ExpectInfo(const CPDataStructure& description, const FieldInfoCase& expected)
{
    FourCharCode code = 0, type = 0;
    int16_t offset = 7, size = 7;
    description.GetFieldInfo(expected.index, code, type, offset, size);
    SCOPED_TRACE(expected.index);
    EXPECT_EQ(code, expected.code);
    EXPECT_EQ(type, expected.type);
    EXPECT_EQ(offset, expected.offset);
    EXPECT_EQ(size, expected.size);
}

} // namespace

TEST_F(OpDataStructureTest, FieldInfoOfDescribedAndUndescribedIndexes)
{
    const VRLOpDataStructure opDesc(compte);
    const VRLSousOpDataStructure splitDesc(compte);
    const VRLOpCompDataStructure compDesc(compte);
    // Month and state are announced as 256-byte texts although the record stores them in far fewer
    // bytes, so the size given here is that of the exchanged text and not of the storage.
    for (const FieldInfoCase& c : {FieldInfoCase{1, FourCharHi("date"), FourCharLo("date"), 18, 4},
                                   {9, FourCharHi("stat"), FourCharLo("pstr"), 166, 256},
                                   {18, FourCharHi("ssop"), FourCharLo("shrt"), 142, 2},
                                   {0, FourCharHi("????"), kFieldUnknown, 0, 0},
                                   {19, FourCharHi("????"), kFieldUnknown, 0, 0}})
        ExpectInfo(opDesc, c);
    for (const FieldInfoCase& c : {FieldInfoCase{3, FourCharHi("libl"), FourCharLo("pstr"), 20, 100},
                                   {7, FourCharHi("mois"), FourCharLo("pstr"), 140, 256},
                                   {1, FourCharHi("????"), kFieldUnknown, 0, 0},
                                   {13, FourCharHi("????"), kFieldUnknown, 0, 0}})
        ExpectInfo(splitDesc, c);
    // The remainder's amount has offset -1 because it is computed and has no place in the record.
    for (const FieldInfoCase& c : {FieldInfoCase{10, FourCharHi("mont"), FourCharLo("num "), -1, 8},
                                   {11, FourCharHi("????"), kFieldUnknown, 0, 0}})
        ExpectInfo(compDesc, c);

    int16_t index = 0;
    EXPECT_TRUE(opDesc.FindFieldByName(U("Nbr de sous-opérations"), index));
    EXPECT_EQ(index, 18);
    EXPECT_FALSE(splitDesc.FindFieldByName(U("Date"), index));
    EXPECT_FALSE(compDesc.FindFieldByName(U("Libellé"), index));
}

// A name matches in any case. A number is understood for operations and split lines but not for
// the remainder, so "3" gives 3, 3 and 5. Text that is not understood, such as "13" or "Mars
// 2005", keeps the month already there.
TEST_F(OpDataStructureTest, MonthFromNameOrNumber)
{
    const VRLOpDataStructure opDesc(compte);
    const VRLSousOpDataStructure splitDesc(compte);
    const VRLOpCompDataStructure compDesc(compte);
    SousOperationRecord split;
    InitSousOperation(split);

    struct Case {
        const char* text;
        uint16_t operationMonth; // starting from 5
        uint16_t complementMonth;
    };
    for (const Case& c : {Case{"mars", 3, 3},
                          {"MARS", 3, 3},
                          {"3", 3, 5},
                          {"13", 5, 5},
                          {"Mars 2005", 5, 5},
                          {"", 5, 5},
                          {"décembre", 12, 12}}) {
        SCOPED_TRACE(c.text);
        op.month = 5;
        split.month = 5;
        SetText(opDesc, &op, 7, c.text);
        SetText(splitDesc, &split, 7, c.text);
        EXPECT_EQ(op.month, c.operationMonth);
        EXPECT_EQ(split.month, c.operationMonth);
        // Set back to 5 because the operation's own description has just written to the same
        // record.
        op.month = 5;
        SetText(compDesc, &op, 7, c.text);
        EXPECT_EQ(op.month, c.complementMonth);
    }
    op.month = 8;
    EXPECT_EQ(TextOf(opDesc, &op, 7), std::string(U("Août").View()));
    // A stored month out of range reads as empty text.
    op.month = 13;
    EXPECT_EQ(TextOf(opDesc, &op, 7), "");
}

// Case is ignored but accents are not: "pointe" without its accent is unknown and gives state 1,
// as does an empty text. Starting from 0 shows that the 1 was written and not left over.
TEST_F(OpDataStructureTest, StateFromNameElseEngage)
{
    const VRLOpDataStructure opDesc(compte);
    for (const auto& [text, state] :
         {std::pair{"pointé", 2}, {"PRÉVU", 0}, {"Engagé", 1}, {"pointe", 1}, {"", 1}}) {
        SCOPED_TRACE(text);
        op.state = 0;
        SetText(opDesc, &op, 9, text);
        EXPECT_EQ(op.state, state);
    }
    op.state = 2;
    EXPECT_EQ(TextOf(opDesc, &op, 9), std::string(U("Pointé").View()));
    op.state = 7;
    EXPECT_EQ(TextOf(opDesc, &op, 9), "");
}

TEST_F(OpDataStructureTest, RawAccessToMonthAndStateStaysInTheirStoredBytes)
{
    const VRLOpDataStructure opDesc(compte);
    const VRLOpCompDataStructure compDesc(compte);
    // The operation followed by a guard: a 256-byte access at offset 164 would run past both.
    struct Guarded {
        OperationRecord op;
        uint8_t guard[300];
    } block;
    InitOperation(block.op);
    std::memset(block.guard, 0xAB, sizeof block.guard);
    block.op.month = 4;
    block.op.state = 2;
    block.op.pointedDate = StoredDate(1234);

    // The buffer has the announced 256 bytes and is filled with a pattern unlike the guard's, so a
    // write of the full size would show in the guard.
    FieldBuffer value(256);
    std::memset(value.Data(), 0x11, 256);
    opDesc.GetFieldValue(&block.op, 7, value.Data());
    EXPECT_EQ(value.Get<uint16_t>(), 4);
    value.Put<uint16_t>(9);
    opDesc.SetFieldValue(&block.op, 7, value.Data());
    compDesc.SetFieldValue(&block.op, 7, value.Data());
    value.Put<uint8_t>(0);
    opDesc.SetFieldValue(&block.op, 9, value.Data());
    // Swapping twice must restore the record, which shows that both passes cover the same bytes.
    opDesc.SwapRecordBytes(&block.op);
    opDesc.SwapRecordBytes(&block.op);

    EXPECT_EQ(block.op.month, 9);
    EXPECT_EQ(block.op.state, 0);
    EXPECT_EQ(block.op.pointedDate, 1234);
    for (const uint8_t byte : block.guard)
        ASSERT_EQ(byte, 0xAB);
}

// A text that names no record creates one, and a second use of the name finds the same id. An
// empty text sets the reference to 0.
TEST_F(OpDataStructureTest, ReferencesReadAsNamesAndCreateMissingRecordsOnce)
{
    const VRLOpDataStructure opDesc(compte);
    CPResourceSet& categories = compte.GetCategoriesSet();
    const int32_t before = categories.Count();

    SetText(opDesc, &op, 5, "Voyages");
    ASSERT_NE(op.categoryId, 0);
    EXPECT_EQ(categories.Count(), before + 1);
    EXPECT_EQ(TextOf(opDesc, &op, 5), "Voyages");

    OperationRecord other;
    InitOperation(other);
    SetText(opDesc, &other, 5, "Voyages");
    EXPECT_EQ(other.categoryId, op.categoryId);
    EXPECT_EQ(categories.Count(), before + 1);

    SetText(opDesc, &other, 5, "");
    EXPECT_EQ(other.categoryId, 0);
    EXPECT_EQ(TextOf(opDesc, &other, 5), "");

    // The loose operation keeps the id of the removed category, and such an id reads as empty
    // text.
    categories.RemoveRecordById(op.categoryId);
    EXPECT_EQ(TextOf(opDesc, &op, 5), "");

    SetText(opDesc, &op, 8, "Virement SEPA");
    SetText(opDesc, &op, 6, "Maison");
    SetText(opDesc, &op, 16, "Action X");
    EXPECT_EQ(TextOf(opDesc, &op, 8), "Virement SEPA");
    EXPECT_EQ(TextOf(opDesc, &op, 6), "Maison");
    EXPECT_EQ(TextOf(opDesc, &op, 16), "Action X");
}

TEST_F(OpDataStructureTest, OtherFieldsConvertByType)
{
    const VRLOpDataStructure opDesc(compte);
    // The decimal comma is read, and the amount is written back with two decimals, so "-12,5"
    // returns as "-12,50".
    SetText(opDesc, &op, 10, "-12,5");
    SetText(opDesc, &op, 3, "Courses du samedi");
    SetText(opDesc, &op, 13, "Oui");
    SetText(opDesc, &op, 12, "EUR");
    EXPECT_DOUBLE_EQ(op.amount, -12.5);
    EXPECT_EQ(TextOf(opDesc, &op, 10), "-12,50");
    EXPECT_EQ(TextOf(opDesc, &op, 3), "Courses du samedi");
    EXPECT_EQ(TextOf(opDesc, &op, 13), "Oui");
    // The entry currency does not take the text: the field stays 0 and reads as empty.
    EXPECT_EQ(op.entryCurrency, 0u);
    EXPECT_EQ(TextOf(opDesc, &op, 12), "");

    // A text longer than the field is cut to what it holds.
    SetText(opDesc, &op, 4, "123456789");
    EXPECT_EQ(op.noPiece[0], 7);
    EXPECT_EQ(TextOf(opDesc, &op, 4), "1234567");

    // A number that cannot be read raises code 9 and keeps the amount.
    EXPECT_THROW(SetText(opDesc, &op, 10, "douze"), CPErrorCode);
    EXPECT_DOUBLE_EQ(op.amount, -12.5);
}

// The remainder is 100 - 60 = 40. Writing it, as text or as a raw value, changes neither the
// amount nor the split sum, and raises no error.
TEST_F(OpDataStructureTest, ComplementLineIsTheAmountNotCoveredBySplitLines)
{
    const VRLOpCompDataStructure compDesc(compte);
    op.amount = 100.0;
    op.splitSum = 60.0;
    EXPECT_EQ(TextOf(compDesc, &op, 10), "40,00");

    SetText(compDesc, &op, 10, "5");
    FieldBuffer value(8);
    value.Put(7.0);
    compDesc.SetFieldValue(&op, 10, value.Data());
    EXPECT_DOUBLE_EQ(op.amount, 100.0);
    EXPECT_DOUBLE_EQ(op.splitSum, 60.0);

    SetText(compDesc, &op, 5, "Loisirs");
    EXPECT_EQ(TextOf(compDesc, &op, 5), "Loisirs");
}

// Each scope sends 19 when it opens and 20 when it closes, nested ones included, which gives 19,
// 19, 20, 20. The exception leaves the third scope through its destructor, so its 20 still
// follows.
TEST_F(OpDataStructureTest, ChangeScopesBracketEvenWhenUnwinding)
{
    MessageRecorder recorder(compte);
    {
        CompteChangeScope outer(compte);
        CompteChangeScope inner(compte);
    }
    try {
        CompteChangeScope scope(compte);
        throw std::runtime_error("échec");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(recorder.NumbersOf(kMsgClassCompte), (std::vector<int32_t>{19, 19, 20, 20, 19, 20}));
}
