// The account as a node of the object model, and the model objects of its operations, split
// lines, records, balances, and the years and months of its reports.

#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/ModelObjectFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompteRefModelObject.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/account/VRLDeviseModelObject.h"
#include "model/account/VRLFilterDataStructure.h"
#include "model/account/VRLFiltresSetModelObject.h"
#include "model/account/VRLMontantDepRecPrevEngPointe.h"
#include "model/account/VRLMontantPrevEngPointe.h"
#include "model/account/VRLOperationModelObject.h"
#include "model/account/VRLPosteModelObject.h"
#include "model/account/VRLUserModeModelObject.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/account/tests/RecordFieldTexts.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/tests/MemoryGroupe.h"
#include "model/totals/VRLSelectionMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

namespace {

// While set, every allocation that may fail without raising fails.
bool gFailNothrowAllocations = false;

} // namespace

// Replaces the non-throwing form of new for the whole test program, so the flag reaches
// allocations made inside the model code as well. With the flag down it forwards to the ordinary
// new and turns an exception into null, which keeps its blocks compatible with the usual delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (gFailNothrowAllocations)
        return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

constexpr int32_t kOper = FourCharLo("Oper");
constexpr int32_t kSsOp = FourCharLo("SsOp");
constexpr int32_t kCate = FourCharLo("Cate");
constexpr FourCharCode kMont = FourCharHi("mont");

Str255 U(const char* text)
{
    return Str255::FromUtf8(text);
}

// An empty result means the node refused the class code, which the tests keep apart from an
// accepted code with a count of zero. The starting value of -1 would show up if a node accepted
// the code without writing a count.
std::optional<int32_t> CountOf(CPModelObject& node, int32_t classCode)
{
    int32_t count = -1;
    if (!node.CountElements(classCode, count))
        return std::nullopt;
    return count;
}

// Also checks that the property came back as a number, so an integer property read through this
// helper fails the test. An exception raised by the node passes through, which the test of deleted
// split lines relies on.
double NumberOf(CPModelObject& node, FourCharCode property)
{
    CPPropertyValue value;
    EXPECT_TRUE(node.GetProperty(property, value));
    EXPECT_EQ(value.GetKind(), CPPropertyValue::Kind::kNumber);
    return value.GetNumber();
}

int32_t IntegerOf(CPModelObject& node, FourCharCode property)
{
    CPPropertyValue value;
    EXPECT_TRUE(node.GetProperty(property, value));
    return value.GetInteger();
}

std::string NameOf(CPModelObject& node)
{
    Str255 name;
    return node.GetName(name).ToUtf8();
}

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. A
// failed lookup is therefore reported and a null pointer may still reach the caller, which would
// crash if it dereferenced it. Indexes of elements start at 1.
CPModelObjectPtr ByIndex(CPModelObject& node, int32_t classCode, int32_t index)
{
    CPModelObjectPtr element;
    EXPECT_TRUE(node.GetElementByIndex(classCode, index, element)) << index;
    EXPECT_NE(element, nullptr);
    return element;
}

// The name is given in UTF-8 and converted before the lookup. A kind that answers an unknown name
// with a node of id 0 passes this helper, so tests of such names must check the id themselves.
CPModelObjectPtr ByName(CPModelObject& node, int32_t classCode, const char* name)
{
    CPModelObjectPtr element;
    EXPECT_TRUE(node.GetElementByName(classCode, U(name), element)) << name;
    EXPECT_NE(element, nullptr);
    return element;
}

CPModelObjectPtr PropertyObject(CPModelObject& node, FourCharCode property)
{
    CPModelObjectPtr element;
    EXPECT_TRUE(node.GetPropertyObject(property, element));
    EXPECT_NE(element, nullptr);
    return element;
}

// Declaration order matters: compte is built on files, so files must come first and is destroyed
// last. The constructor initialises the account before a test body runs.
class ModelObjects : public ::testing::Test {
protected:
    ModelObjects() { compte.Initialise(false); }

    // The date and the month field are set separately and must agree: 15 March 2024 and month 3
    // place the amount in the March 2024 cell that the totals tests read. The position returned is
    // the account's own handle for reading the record back, distinct from the index that the nodes
    // take.
    int32_t AddOperation(double amount, const char* label = "Courses", int16_t category = 0)
    {
        OperationRecord op;
        InitOperation(op);
        op.amount = amount;
        op.categoryId = category;
        op.date = StoredDate(MakeDate(15, 3, 2024));
        op.month = 3;
        Str255 text = U(label);
        CopyPString(op.label, text.GetPtr());
        int32_t position = 0;
        compte.AddOperation(op, position, false);
        return position;
    }
    // Goes straight to the account rather than through a node, so the split lines exist before the
    // node under test is asked about them.
    int32_t AddSplitLine(int32_t operationPosition, double amount)
    {
        SousOperationRecord line;
        InitSousOperation(line);
        line.amount = amount;
        int32_t position = 0;
        compte.AddSousOperation(operationPosition, line, position);
        return position;
    }
    // Reads a fresh copy from the account on every call, so a check made on it sees what was
    // stored and not what a node may hold.
    OperationRecord Operation(int32_t position)
    {
        OperationRecord op;
        compte.GetOperationAt(position, op);
        return op;
    }

    MemoryGroupe groupe;
    MemoryCompteFiles files;
    MemoryCompte compte{files};
};

} // namespace

// One VAT rate, one chequebook and one operation are added. Cate, Mode, Affe and FFil answer 1
// although the test adds no record of those kinds, while Titr and the OpeA, OpeP and SOpP lists
// answer 0.
TEST_F(ModelObjects, AccountCountsItsElementsByKind)
{
    AddNamed(compte.GetTauxTVASet(), "Normal", TauxTVA{});
    AddNamed(compte.GetChequiersSet(), "Carnet", Chequier{});
    AddOperation(10.0);
    // The lists that offer "none" count it too.
    const std::pair<const char*, int32_t> cases[] = {{"Cate", 1}, {"Mode", 1}, {"Affe", 1}, {"FFil", 1},
                                                     {"Ttva", 1}, {"Chq ", 1}, {"Titr", 0}, {"OpeA", 0},
                                                     {"OpeP", 0}, {"SOpP", 0}, {"Oper", 1}, {"Modu", 0}};
    for (const auto& [code, count] : cases) {
        // The fifth byte ends the text, giving the same shape as a four-letter literal, because
        // the codes come from a table here.
        char text[5] = {code[0], code[1], code[2], code[3], 0};
        EXPECT_EQ(CountOf(compte, FourCharLo(text)), count) << code;
    }
    // An unknown class code is refused, which differs from answering a count of zero.
    EXPECT_EQ(CountOf(compte, FourCharLo("Xxxx")), std::nullopt);
}

// Affe and Ttva can be counted but give no nodes. Both records exist and both names are tried on
// both codes, so the refusals come from the kind and not from a missing name.
TEST_F(ModelObjects, CountOnlyKindsAndOutOfRangeOperationsGiveNoElement)
{
    AddNamed(compte.GetTauxTVASet(), "Normal", TauxTVA{});
    AddNamed(compte.GetAffectationsSet(), "Maison", Affectation{});
    AddOperation(10.0);
    for (const int32_t code : {FourCharLo("Affe"), FourCharLo("Ttva")}) {
        CPModelObjectPtr node;
        EXPECT_FALSE(compte.GetElementByIndex(code, 1, node));
        EXPECT_FALSE(compte.GetElementByName(code, U("Normal"), node));
        EXPECT_FALSE(compte.GetElementByName(code, U("Maison"), node));
        EXPECT_FALSE(compte.CreateElement(code, node));
        EXPECT_EQ(node, nullptr);
    }
    // With one operation the valid index is 1, so 0, 2 and -1 cover both sides of the range.
    for (const int32_t index : {0, 2, -1}) {
        CPModelObjectPtr node;
        EXPECT_FALSE(compte.GetElementByIndex(kOper, index, node)) << index;
    }
    CPModelObjectPtr node;
    // The operation does carry the label Courses, yet operations are not found by name.
    EXPECT_FALSE(compte.GetElementByName(kOper, U("Courses"), node));
}

// Follows one node through reading, writing and deletion while a third operation is added beside
// it, comparing the node's answers with the record stored in the account.
TEST_F(ModelObjects, OperationsAreReachedCreatedChangedAndDeleted)
{
    AddOperation(-20.0, "Loyer");
    const int32_t second = AddOperation(-35.5, "Courses");
    CPModelObjectPtr operation = ByIndex(compte, kOper, 2);
    EXPECT_EQ(operation->GetClassCode(), kOper);
    EXPECT_EQ(NameOf(*operation), "Courses");
    // The id is the number in the record's header and the index is the place in the list, so the
    // two must not be exchanged. The unary plus passes the field as a plain value, since EXPECT_EQ
    // takes its arguments by reference.
    EXPECT_EQ(IntegerOf(*operation, kPropertyId), +Operation(second).header.number);
    EXPECT_EQ(IntegerOf(*operation, kPropertyIndex), 2);
    EXPECT_EQ(NumberOf(*operation, kMont), -35.5);

    EXPECT_TRUE(operation->SetProperty(kMont, CPPropertyValue::Number(-40.0)));
    EXPECT_EQ(+Operation(second).amount, -40.0);
    // Text is converted with a decimal comma, so "-41,25" is stored as -41.25. Text that is not a
    // number is refused and the stored amount stays as it was.
    EXPECT_TRUE(operation->SetProperty(kMont, CPPropertyValue::Text(U("-41,25"))));
    EXPECT_EQ(+Operation(second).amount, -41.25);
    EXPECT_FALSE(operation->SetProperty(kMont, CPPropertyValue::Text(U("beaucoup"))));
    EXPECT_EQ(+Operation(second).amount, -41.25);
    EXPECT_FALSE(operation->SetProperty(FourCharLo("pepP"), CPPropertyValue::Number(1.0)));

    // A category named by text is created once.
    EXPECT_TRUE(operation->SetProperty(FourCharHi("cate"), CPPropertyValue::Text(U("Alimentation"))));
    EXPECT_EQ(compte.GetCategoriesSet().Count(), 1);

    CPModelObjectPtr created;
    ASSERT_TRUE(compte.CreateElement(kOper, created));
    EXPECT_EQ(compte.GetOperationCount(), 3);
    // A created operation goes to the end: two existed, so its index is 3.
    EXPECT_EQ(IntegerOf(*created, kPropertyIndex), 3);

    // The sums are taken after the creation, so the new operation is in both of them and the
    // difference shows the deletion alone. Removing -41.25 raises the total by 41.25.
    MontantSet before;
    compte.GetSommes(before);
    EXPECT_TRUE(operation->Delete());
    MontantSet after;
    compte.GetSommes(after);
    EXPECT_EQ(compte.GetOperationCount(), 2);
    EXPECT_DOUBLE_EQ(after.Total() - before.Total(), 41.25);
    // The node outlives its operation. Asking for its index then answers false, while asking for
    // its name raises an error, so callers have to be ready for both forms of failure.
    int32_t index = 0;
    EXPECT_FALSE(operation->GetIndex(index));
    Str255 name;
    EXPECT_THROW(operation->GetName(name), CPErrorCode);
}

// The label is a length byte followed by its characters. A stored length of 200 exceeds the field,
// so the name must stop at the 99 characters that fit after the length byte.
TEST_F(ModelObjects, ADamagedLabelLengthIsNotReadPastTheLabel)
{
    OperationRecord op;
    InitOperation(op);
    std::fill(std::begin(op.label), std::end(op.label), uint8_t('a'));
    // Must come after the fill, which also overwrites the length byte.
    op.label[0] = 200;
    int32_t position = 0;
    compte.AddOperation(op, position, false);
    CPModelObjectPtr operation = ByIndex(compte, kOper, 1);
    EXPECT_EQ(NameOf(*operation), std::string(99, 'a'));
}

// The category cell for March 2024 holds -30 before the deletion and 0 after it. The same cell
// variable is passed twice, so the second read must replace its content and not add to it.
TEST_F(ModelObjects, DeletingAnOperationTakesItOutOfTheTotals)
{
    Categorie category;
    const int16_t alimentation = AddNamed(compte.GetCategoriesSet(), "Alimentation", InitCategorie(category));
    AddOperation(-30.0, "Courses", alimentation);
    ExtMontantSet cell;
    compte.GetTotaux()->GetCategorieCell(alimentation, 3, 2024, cell);
    EXPECT_EQ(cell.Total(), -30.0);

    CPModelObjectPtr operation = ByIndex(compte, kOper, 1);
    EXPECT_TRUE(operation->Delete());
    compte.GetTotaux()->GetCategorieCell(alimentation, 3, 2024, cell);
    EXPECT_EQ(cell.Total(), 0.0);
}

// Traces the sum kept in the operation while lines change: -10, -20 and -30 give -60, changing the
// second to -25 gives -65, and deleting that line leaves -40. The line created in between adds
// nothing to the sum.
TEST_F(ModelObjects, SplitLinesOfAnOperation)
{
    const int32_t position = AddOperation(-100.0);
    for (const double amount : {-10.0, -20.0, -30.0})
        AddSplitLine(position, amount);
    CPModelObjectPtr operation = ByIndex(compte, kOper, 1);
    EXPECT_EQ(CountOf(*operation, kSsOp), 3);
    // Split lines are also numbered from 1, so with three lines both 0 and 4 are refused.
    CPModelObjectPtr missing;
    EXPECT_FALSE(operation->GetElementByIndex(kSsOp, 4, missing));
    EXPECT_FALSE(operation->GetElementByIndex(kSsOp, 0, missing));

    CPModelObjectPtr line = ByIndex(*operation, kSsOp, 2);
    EXPECT_EQ(line->GetClassCode(), kSsOp);
    EXPECT_EQ(IntegerOf(*line, kPropertyIndex), 2);
    EXPECT_EQ(NumberOf(*line, kMont), -20.0);
    EXPECT_TRUE(line->SetProperty(kMont, CPPropertyValue::Number(-25.0)));
    EXPECT_EQ(Operation(position).splitSum, -65.0);

    CPModelObjectPtr added;
    ASSERT_TRUE(operation->CreateElement(kSsOp, added));
    EXPECT_EQ(CountOf(*operation, kSsOp), 4);
    // A new split line is placed last, so the earlier indexes still hold.
    EXPECT_EQ(IntegerOf(*added, kPropertyIndex), 4);

    EXPECT_TRUE(line->Delete());
    EXPECT_EQ(CountOf(*operation, kSsOp), 3);
    EXPECT_EQ(Operation(position).splitSum, -40.0);
    // Reading a property of a deleted line raises an error instead of giving a stale or zero
    // amount.
    EXPECT_THROW(NumberOf(*line, kMont), CPErrorCode);
}

// The opening balance is 100, 200 and 300, and one operation of -50 falls in the engaged part.
TEST_F(ModelObjects, BalancesAreCopiesAndOnlyTheOpeningOnesAreWritten)
{
    MontantSet report;
    report.Set(100.0, 200.0, 300.0);
    compte.SetReport(report);
    AddOperation(-50.0);

    CPModelObjectPtr total = PropertyObject(compte, FourCharLo("cTot"));
    EXPECT_EQ(total->GetClassCode(), kClassMontantPrevEngPointe);
    // The opening balance and the operations are added part by part: 100 planned, 200 - 50 = 150
    // engaged and 300 cleared, 550 together. The engaged part cannot be written, since this
    // balance is computed.
    EXPECT_EQ(NumberOf(*total, kPropertyPrevu), 100.0);
    EXPECT_EQ(NumberOf(*total, kPropertyEngage), 150.0);
    EXPECT_EQ(NumberOf(*total, kPropertyTotal), 550.0);
    EXPECT_FALSE(total->SetProperty(kPropertyEngage, CPPropertyValue::Number(1.0)));
    // The cumulative balance carries the other states into the planned one: 100 + 150 + 300 = 550.
    CPModelObjectPtr cumulative = PropertyObject(compte, FourCharLo("cSol"));
    EXPECT_EQ(NumberOf(*cumulative, kPropertyPrevu), 550.0);
    // The sums leave the opening balance out, so the operation's -50 stands alone.
    CPModelObjectPtr sommes = PropertyObject(compte, FourCharLo("cSom"));
    EXPECT_EQ(NumberOf(*sommes, kPropertyEngage), -50.0);

    // The recorder is attached after the set-up, so the messages it holds come from the writes
    // below.
    MessageRecorder recorder(compte);
    CPModelObjectPtr opening = PropertyObject(compte, FourCharLo("cRep"));
    // Writing one part of the opening balance keeps the other two and sends a single change
    // message.
    EXPECT_TRUE(opening->SetProperty(kPropertyEngage, CPPropertyValue::Number(500.0)));
    compte.GetReport(report);
    EXPECT_EQ(report.prevu, 100.0);
    EXPECT_EQ(report.engage, 500.0);
    EXPECT_EQ(report.pointe, 300.0);
    EXPECT_EQ(recorder.NumbersOf(kMsgClassCompte), std::vector<int32_t>{kMsgCompteReportChanged});

    // These parts take numbers but not text, although an operation's amount accepts both. The
    // total is refused because it follows from the three parts. Neither refused write changes the
    // balance or sends a message, so the recorder still holds one.
    EXPECT_FALSE(opening->SetProperty(kPropertyPointe, CPPropertyValue::Text(U("12"))));
    EXPECT_FALSE(opening->SetProperty(kPropertyTotal, CPPropertyValue::Number(12.0)));
    compte.GetReport(report);
    EXPECT_EQ(report.pointe, 300.0);
    EXPECT_EQ(recorder.Messages().size(), 1u);

    CPModelObjectPtr none;
    EXPECT_FALSE(compte.GetPropertyObject(FourCharLo("cXxx"), none));
}

// Walks from the category to a year, a month and its expense and income sides, reading amounts
// from the totals at the end of the path.
TEST_F(ModelObjects, CategoryYearsAndMonthsReadTheTotals)
{
    Categorie category;
    const int16_t alimentation = AddNamed(compte.GetCategoriesSet(), "Alimentation", InitCategorie(category));
    AddOperation(-30.0, "Courses", alimentation);
    AddOperation(12.0, "Remboursement", alimentation);

    CPModelObjectPtr categorie = ByName(compte, kCate, "Alimentation");
    EXPECT_EQ(IntegerOf(*categorie, kPropertyId), alimentation);
    // Years are not listed from the operations. The count is 65535 whatever the account holds, and
    // a year's index is the year number itself, so the name "2024" leads to index 2024.
    EXPECT_EQ(CountOf(*categorie, FourCharLo("AnnB")), 65535);
    CPModelObjectPtr year = ByName(*categorie, FourCharLo("AnnB"), "2024");
    EXPECT_EQ(year->GetClassCode(), FourCharLo("AnnB"));
    EXPECT_EQ(NameOf(*year), "2024");
    EXPECT_EQ(IntegerOf(*year, kPropertyIndex), 2024);
    EXPECT_EQ(CountOf(*year, FourCharLo("MoiB")), 12);

    // Month names are matched without regard to case.
    for (const char* name : {"mars", "MARS", "Mars"}) {
        CPModelObjectPtr month = ByName(*year, FourCharLo("MoiB"), name);
        EXPECT_EQ(IntegerOf(*month, kPropertyMonth), 3) << name;
    }
    CPModelObjectPtr march = ByIndex(*year, FourCharLo("MoiB"), 3);
    // The node gives its own spelling of the month when reached by index.
    EXPECT_EQ(NameOf(*march), "Mars");
    EXPECT_EQ(IntegerOf(*march, kPropertyYear), 2024);
    // The month's total keeps the signs: -30 + 12 = -18. The expense side also stays negative at
    // -30, and the income side holds 12.
    EXPECT_EQ(NumberOf(*march, kPropertyDepRecTotal), -18.0);
    CPModelObjectPtr expenses = PropertyObject(*march, kPropertyDepenses);
    EXPECT_EQ(NumberOf(*expenses, kPropertyEngage), -30.0);
    CPModelObjectPtr income = PropertyObject(*march, kPropertyRecettes);
    EXPECT_EQ(NumberOf(*income, kPropertyTotal), 12.0);

    // There is no thirteenth month, a name that merely begins with a month name does not match,
    // and a category's year refuses the month class that belongs to filters.
    CPModelObjectPtr none;
    EXPECT_FALSE(year->GetElementByIndex(FourCharLo("MoiB"), 13, none));
    EXPECT_FALSE(year->GetElementByName(FourCharLo("MoiB"), U("Marsupial"), none));
    EXPECT_FALSE(year->GetElementByIndex(FourCharLo("MoiF"), 3, none));
}

// A change made through one node must be visible to another node found later by name or index,
// since both read the same set.
TEST_F(ModelObjects, RecordElementsAreMadeFoundAndWrittenThroughTheirSets)
{
    CPModelObjectPtr created;
    ASSERT_TRUE(compte.CreateElement(FourCharLo("Chq "), created));
    EXPECT_EQ(compte.GetChequiersSet().Count(), 1);
    EXPECT_TRUE(created->SetProperty(kPropertyName, CPPropertyValue::Text(U("Carnet"))));
    // The value does not fit in 16 bits, so reading it back also shows that the field is not cut
    // short.
    EXPECT_TRUE(created->SetProperty(FourCharHi("frst"), CPPropertyValue::Integer(1000000)));

    CPModelObjectPtr found = ByName(compte, FourCharLo("Chq "), "Carnet");
    EXPECT_EQ(IntegerOf(*found, FourCharHi("frst")), 1000000);
    CPModelObjectPtr byIndex = ByIndex(compte, FourCharLo("Chq "), 1);
    EXPECT_EQ(NameOf(*byIndex), "Carnet");
    EXPECT_TRUE(byIndex->Delete());
    EXPECT_EQ(compte.GetChequiersSet().Count(), 0);

    // Nodes of these kinds can stand for no record, and then their id is 0. Checking for a nonzero
    // id shows that a record was really created.
    for (const char* code : {"OpeA", "OpeP", "SOpP", "Mode", "Titr", "Cate", "FFil"}) {
        char text[5] = {code[0], code[1], code[2], code[3], 0};
        CPModelObjectPtr node;
        ASSERT_TRUE(compte.CreateElement(FourCharLo(text), node)) << code;
        EXPECT_EQ(node->GetClassCode(), FourCharLo(text));
        EXPECT_NE(IntegerOf(*node, kPropertyId), 0) << code;
    }
}

// Three filters exist and two are moved to the sheet, so the third can show what a name from
// outside it gives.
TEST_F(ModelObjects, FilterSheetsGiveTheirOwnFilters)
{
    VRLSelectionMask mask;
    for (const auto& [id, name] :
         {std::pair<int16_t, const char*>{1, "Gros"}, {2, "Petits"}, {3, "Ailleurs"}}) {
        Str255 text = U(name);
        compte.GetFiltersSet().AddRecord(id, text, mask, nullptr);
    }
    Str255 sheetName = U("Feuille");
    const int16_t sheet = compte.GetFiltersSetsSet().NewUniqueId();
    compte.GetFiltersSetsSet().AddRecord(sheet, sheetName, nullptr, 0, nullptr);
    // Done once the sheet has been added, so that the index covers it before its name is used
    // below.
    compte.GetFiltersSetsSet().GetIndex()->Rebuild();
    const VRLFilterDataStructure description(compte.GetFiltersSet(), compte.GetFiltersSetsSet(),
                                             compte.GetCategoriesSet(), compte.GetAffectationsSet(),
                                             compte.GetModesSet());
    // Field 30 of a filter takes the name of its sheet. Filter 3 is left out on purpose.
    for (const int16_t filter : {1, 2})
        SetText(description, filter, 30, "Feuille");

    CPModelObjectPtr filterSheet = ByName(compte, kClassFiltresSet, "Feuille");
    EXPECT_EQ(CountOf(*filterSheet, FourCharLo("Filt")), 2);
    // Each filter moved under the sheet comes first in it.
    CPModelObjectPtr second = ByIndex(*filterSheet, FourCharLo("Filt"), 1);
    EXPECT_EQ(NameOf(*second), "Petits");
    EXPECT_EQ(NameOf(*ByIndex(*filterSheet, FourCharLo("Filt"), 2)), "Gros");
    // Unlike operations, a filter index beyond the end is not refused: a node is given and its id
    // is 0.
    CPModelObjectPtr beyond = ByIndex(*filterSheet, FourCharLo("Filt"), 3);
    EXPECT_EQ(IntegerOf(*beyond, kPropertyId), 0);
    EXPECT_EQ(CountOf(*second, FourCharLo("AnnF")), 65535);
    // As with categories, the index of a filter's year is the year number, but the year and month
    // classes are AnnF and MoiF.
    CPModelObjectPtr year = ByIndex(*second, FourCharLo("AnnF"), 2024);
    CPModelObjectPtr month = ByName(*year, FourCharLo("MoiF"), "janvier");
    EXPECT_EQ(month->GetClassCode(), FourCharLo("MoiF"));

    // The filter exists in the account but not in this sheet, so the name gives a node with id 0
    // rather than the filter itself.
    CPModelObjectPtr outside = ByName(*filterSheet, FourCharLo("Filt"), "Ailleurs");
    EXPECT_EQ(IntegerOf(*outside, kPropertyId), 0);
}

// The group's records, with a totals engine that keeps the group's budget lines; the account
// stands in as their container until the group is a node of its own.
class GroupModelObjects : public ModelObjects {
protected:
    // Overrides the access to the budget lines so that the totals engine works on the group's set.
    // It holds a reference, so the set must outlive it.
    class BudgetTotaux : public VRLCompteTotaux {
    public:
        BudgetTotaux(VRLCompte& compte, VRLUserPostesSet& postes) : VRLCompteTotaux(compte), mPostes(postes)
        {
        }
        VRLUserPostesSet* GetPostesSet() override { return &mPostes; }

    private:
        VRLUserPostesSet& mPostes;
    };

    // Each object below is built on references to earlier ones, from the stream through the
    // storage and the shared orders to the sets and the totals. The declaration order is thus the
    // construction order and cannot be changed freely.
    CPHandleStream stream{true, true};
    CPStreamResourceStorage storage{stream};
    VRLUserResIndexesSet orders{storage};
    VRLUserCategoriesSet categories{groupe, storage, orders};
    VRLUserPostesSet postes{groupe, storage, orders, categories};
    VRLUserModesSet modes{groupe, storage, orders};
    BudgetTotaux totaux{compte, postes};
};

// The budget line starts with no amounts, so March first reads as 0. What the month node writes is
// then checked in the totals engine, which the node must share.
TEST_F(GroupModelObjects, BudgetMonthsStoreTheAmountGiven)
{
    CPArray_T<BudgetItem> amounts;
    Str255 name = U("Maison");
    const int16_t maison = postes.NewUniqueId();
    postes.AddRecordWithItems(maison, name, Poste{}, amounts, nullptr);

    VRLPosteModelObject poste(compte, &totaux, postes, U("Maison"));
    EXPECT_EQ(poste.GetClassCode(), FourCharLo("Post"));
    EXPECT_EQ(CountOf(poste, FourCharLo("AnnD")), 65535);
    CPModelObjectPtr year = ByName(poste, FourCharLo("AnnD"), "2024");
    // The year refuses to count its months although it gives a month by name, so a caller cannot
    // learn the months from the count.
    EXPECT_EQ(CountOf(*year, FourCharLo("MoiD")), std::nullopt);
    CPModelObjectPtr month = ByName(*year, FourCharLo("MoiD"), "Mars");
    EXPECT_EQ(NumberOf(*month, kPropertyBudget), 0.0);
    EXPECT_TRUE(month->SetProperty(kPropertyBudget, CPPropertyValue::Number(250.0)));
    EXPECT_EQ(totaux.GetBudgetAmount(maison, 3, 2024), 250.0);
    EXPECT_EQ(NumberOf(*month, kPropertyBudget), 250.0);
    // An integer is accepted as well as a number, and the negative sign is stored as given.
    EXPECT_TRUE(month->SetProperty(kPropertyBudget, CPPropertyValue::Integer(-40)));
    EXPECT_EQ(totaux.GetBudgetAmount(maison, 3, 2024), -40.0);
    // Text is refused even when it reads as a number, and the former amount stays.
    EXPECT_FALSE(month->SetProperty(kPropertyBudget, CPPropertyValue::Text(U("300"))));
    EXPECT_EQ(totaux.GetBudgetAmount(maison, 3, 2024), -40.0);
    // Writing March leaves April untouched.
    EXPECT_EQ(totaux.GetBudgetAmount(maison, 4, 2024), 0.0);
}

// The nodes are built directly, by name, by index or with neither. The last form creates a record,
// which is why the set of modes holds one afterwards.
TEST_F(GroupModelObjects, GroupRecordsByNameAndIndex)
{
    VRLDeviseModelObject devise(compte, U("EUR"), groupe.GetDevisesSet());
    EXPECT_EQ(devise.GetClassCode(), FourCharLo("Devi"));
    EXPECT_TRUE(devise.SetProperty(FourCharHi("taux"), CPPropertyValue::Number(1.5)));
    EXPECT_EQ(NumberOf(devise, FourCharHi("taux")), 1.5);

    AddNamed(groupe.GetDizorodSet(), "Courant", UserCompte{});
    VRLCompteRefModelObject reference(compte, 1, groupe.GetDizorodSet());
    EXPECT_EQ(reference.GetClassCode(), FourCharLo("CptA"));
    EXPECT_EQ(NameOf(reference), "Courant");

    VRLUserModeModelObject mode(compte, modes);
    EXPECT_EQ(mode.GetClassCode(), FourCharLo("Mode"));
    EXPECT_EQ(modes.Count(), 1);
    // A name that is not in the set still gives a usable node, with id 0.
    VRLUserModeModelObject missing(compte, U("Virement"), modes);
    EXPECT_EQ(IntegerOf(missing, kPropertyId), 0);
}

// The operation is added before the flag goes up, so the failure can strike while its node is
// being made and not during the set-up. The failed call must leave the caller's pointer null.
TEST_F(ModelObjects, AnObjectThatCannotBeAllocatedRaisesTheMemoryError)
{
    AddOperation(10.0);
    gFailNothrowAllocations = true;
    CPModelObjectPtr node;
    int32_t code = 0;
    try {
        compte.GetElementByIndex(kOper, 1, node);
    } catch (const CPErrorCode& error) {
        code = error.code;
    }
    // Cleared before the checks, because the flag acts on the whole program and would also reach
    // allocations made by the test library.
    gFailNothrowAllocations = false;
    EXPECT_EQ(code, kErrModelObjectMemory);
    EXPECT_EQ(node, nullptr);
}
