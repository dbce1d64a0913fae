/*
 * Checks the order and matching of standard list rows, and the messages an owner sends, without
 * building a list view. Rows are made by hand with Row and refer to an in-memory account that the
 * fixture fills through Add. CompareStdListRows is tried both directly, through Compare, and as
 * the sort function of a real array. The owner test uses a real header, because the font setters
 * write into it, and a recorder that collects the broadcasts in order.
 */
#include "modules/reports/views/VRLStdListOwner.h"

#include "foundation/CPBroadcastArray.h"
#include "foundation/Str255.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/RecordOrderings.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Overrides only the pure virtual methods; the colour mode, the font setters and SetSortCriteria
// stay those of the base class, so the tests see their real behaviour.
class TestOwner : public VRLStdListOwner {
public:
    void GetSortCriteria(uint8_t& primary, uint8_t& secondary) override
    {
        primary = mPrimary;
        secondary = mSecondary;
    }
    CPResourceSet* GetGroupPresentations() override { return nullptr; }
    CPResourceSet* GetComptePresentations() override { return nullptr; }
    Str255& GetDeviseName(Str255& name) override
    {
        name = Str255::FromUtf8("Euro");
        return name;
    }

    uint8_t mPrimary = 0;
    uint8_t mSecondary = 0;
};

VRLStdListData Row(uint8_t kind, VRLCompte* compte, int32_t operation, int32_t sousOperation = 0)
{
    VRLStdListData row;
    row.kind = kind;
    row.compte = compte;
    row.operationNumber = operation;
    row.sousOperationNumber = sousOperation;
    return row;
}

// Reduces the answer to -1, 0 or 1, so the tests depend on its sign and not its size: -7 and -1
// both read as -1.
int32_t Compare(const VRLStdListData& a, const VRLStdListData& b, uint8_t primary, uint8_t secondary)
{
    StdListSortCriteria criteria{primary, secondary};
    const int32_t order = CompareStdListRows(&a, &b, 0, &criteria);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

struct RowsFixture : ::testing::Test {
    void SetUp() override { compte.Initialise(true); }

    // Adds an operation and answers its position, the number its rows keep.
    int32_t Add(int32_t date, double amount, const char* label)
    {
        OperationRecord record;
        record.date = StoredDate(date);
        record.amount = amount;
        record.state = kStateEngage;
        CopyPString(record.label, Str255::FromUtf8(label).GetPtr());
        int32_t position = 0;
        // Writes the new operation's position into its second argument; the tests use that number
        // instead of assuming one.
        compte.AddOperation(record, position, false);
        return position;
    }

    // Must stay declared before the account, which is built from it: members are constructed in
    // this order and destroyed in reverse.
    MemoryCompteFiles files;
    MemoryCompte compte{files};
};

} // namespace

TEST_F(RowsFixture, UnknownKindsAndEqualRecordNumbersCompareByKindWithoutReading)
{
    // No account: reading an operation here would crash.
    const VRLStdListData zero = Row(0, nullptr, 5), operation = Row(kStdRowOperation, nullptr, 7);
    for (const uint8_t key : {uint8_t(kSortDate), uint8_t(kSortMontant), uint8_t(kSortLibelle)}) {
        EXPECT_EQ(Compare(zero, operation, key, key), -1);
        EXPECT_EQ(Compare(operation, zero, key, key), 1);
    }
    // Same kind and same record number give 0. In the split line below, the number that counts is
    // its own 7 and not its parent's 3, so the tie on 7 falls to the kinds, 1 before 2.
    EXPECT_EQ(Compare(operation, Row(kStdRowOperation, nullptr, 7), kSortMontant, 0), 0);
    // A split line numbered like an operation comes after it.
    EXPECT_EQ(Compare(operation, Row(kStdRowSousOperation, nullptr, 3, 7), kSortMontant, 0), -1);
}

TEST_F(RowsFixture, OperationsCompareByPrimarySecondaryDateThenNumber)
{
    // Dates and labels run in opposite directions, 100 with "B" and 200 with "A", so using the
    // wrong key changes the sign of the result.
    const int32_t early = Add(100, -20.0, "B");
    const int32_t late = Add(200, -10.0, "A");
    // The twins agree in date, amount and label, which leaves only the operation number to
    // separate them.
    const int32_t twinLow = Add(300, -5.0, "C");
    const int32_t twinHigh = Add(300, -5.0, "C");
    // The last two cases rely on this order, so the test stops here if it does not hold.
    ASSERT_LT(twinLow, twinHigh);
    const struct {
        int32_t a, b;
        uint8_t primary, secondary;
        int32_t expected;
    } cases[] = {
        {early, late, kSortLibelle, kSortDate, 1},          // "B" after "A"
        {early, late, kSortDate, kSortLibelle, -1},         // by date first
        {early, late, kSortNote, kSortLibelle, 1},          // equal notes: the secondary decides
        {early, late, kSortNote, kSortNote, -1},            // then the date
        {twinHigh, twinLow, kSortLibelle, kSortMontant, 1}, // then the lower number first
        {twinLow, twinHigh, kSortLibelle, kSortMontant, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Compare(Row(kStdRowOperation, &compte, c.a), Row(kStdRowOperation, &compte, c.b), c.primary,
                          c.secondary),
                  c.expected)
            << c.a << " " << c.b << " keys " << int(c.primary) << "," << int(c.secondary);
}

TEST_F(RowsFixture, ArraySortsAndFindsRows)
{
    // The dates are 300, 100 and 200, so sorting by date must give second, third, first.
    const int32_t first = Add(300, -1.0, "x"), second = Add(100, -1.0, "y"), third = Add(200, -1.0, "z");
    CPBroadcastArray_T<VRLStdListData> rows;
    for (const int32_t number : {first, second, third})
        rows.AppendItem(Row(kStdRowOperation, &compte, number));
    StdListSortCriteria criteria{kSortDate, kSortDate};
    rows.Sort(&criteria, &CompareStdListRows);
    std::vector<int32_t> order;
    // Array positions start at 1, so the loop includes GetCount() itself.
    for (uint32_t i = 1; i <= rows.GetCount(); ++i)
        order.push_back(rows.GetItem(i).operationNumber);
    EXPECT_EQ(order, (std::vector<int32_t>{second, third, first}));

    VRLStdListData wanted = Row(kStdRowOperation, &compte, first);
    int32_t index = 0;
    EXPECT_TRUE(rows.FindItem(&wanted, 0, &SameStdListRow, &index));
    // The operation called first has the latest date, 300, so it is found in the third and last
    // position.
    EXPECT_EQ(index, 3);
}

TEST(StdListRows, SameRowNeedsKindAccountAndTheKindsNumber)
{
    MemoryCompteFiles filesA, filesB;
    MemoryCompte a{filesA}, b{filesB};
    const struct {
        VRLStdListData key, item;
        bool same;
    } cases[] = {
        {Row(1, &a, 10), Row(1, &a, 10, 4), true},
        {Row(1, &a, 10), Row(1, &b, 10), false}, // two account documents
        {Row(1, &a, 10), Row(3, &a, 10), false},
        {Row(1, &a, 10), Row(1, &a, 11), false},
        {Row(2, &a, 10, 4), Row(2, &a, 99, 4), true}, // split lines by their own number
        {Row(2, &a, 10, 4), Row(2, &a, 10, 5), false},
        {Row(3, &a, 10, 1), Row(3, &a, 10, 2), true}, // complements by their operation
        {Row(0, &a, 10), Row(0, &a, 10), false},
    };
    for (const auto& c : cases) {
        // The match function takes its key as a non-const void pointer, so the constant case needs
        // a copy.
        VRLStdListData key = c.key;
        EXPECT_EQ(SameStdListRow(&key, &c.item, 1, 0), c.same)
            << int(c.key.kind) << " " << c.key.operationNumber << " " << c.item.operationNumber;
    }
}

TEST(StdListOwner, FontAndSizeGoToTheHeaderAndTellTheViews)
{
    auto top = MakeTopWindow();
    CPListHeaderView header{top.get(), {0, 0, 300, 18}, 1};
    TestOwner owner;
    // The defaults can be read before a header is recorded; only the setters need one.
    EXPECT_EQ(owner.GetFontId(), 1);
    EXPECT_EQ(owner.GetTextSize(), 9);
    EXPECT_EQ(owner.GetColorMode(), kStdListColorByState);
    owner.SetHeaderView(&header);
    // Attached before the first setter, so it records each message the calls below send.
    MessageRecorder messages(owner);

    owner.SetTextSize(14);
    EXPECT_EQ(owner.GetTextSize(), 14);
    EXPECT_EQ(header.GetFontSize(), 14);

    owner.SetFontName(Str255::FromUtf8("Arial").GetPtr());
    // The name has been turned into a font number, and owner and header must agree on it.
    EXPECT_EQ(owner.GetFontId(), 2);
    EXPECT_EQ(header.GetFontId(), 2);

    // Number 0 is accepted like any other; the header's font column then shows which name it
    // stands for.
    owner.SetFontId(0);
    EXPECT_EQ(owner.GetFontId(), 0);
    Str255 name;
    header.GetColumnTitle(header.IndexOfId(kFontColumnId), name.GetPtr());
    EXPECT_EQ(name.ToUtf8(), "MS Sans Serif");

    // The base method only sends its message, since this owner has no rows to sort. The recorder
    // should then hold 2, 2, 2, 1: one for each size or font call, then the sort.
    owner.SetSortCriteria(kSortMontant, kSortDate);
    EXPECT_EQ(messages.NumbersOf(kMsgClassStdList),
              (std::vector<int32_t>{kMsgStdListFontChanged, kMsgStdListFontChanged, kMsgStdListFontChanged,
                                    kMsgStdListSortChanged}));
    // The test recorded the header by hand, so it also clears the field by hand.
    owner.SetHeaderView(nullptr);
}
