// The ledger book: the lines it collects from the open accounts, their order and groups, and
// its pages, counted and drawn by one layout.

#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "modules/reports/ledger/LivreDizorodPage.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/RecordingContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPPrintPreview.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace {

// Rect runs top, left, bottom, right: this page is 842 points high and 595 wide.
constexpr Rect kA4{0, 0, 842, 595};

// Gives every test a group with two categories and one account whose three categories match the
// group's by name in another case, match exactly, or match nothing. Tests fill the account with
// Add and Split, build a book on the group, call Count to collect and lay out its lines, then read
// the items or draw pages.
class LivreDizorod : public GroupAccountsTest<> {
protected:
    void SetUp() override
    {
        GroupAccountsTest<>::SetUp();
        mAlimentation = AddCategorie(mGroupe->GetCategoriesSet(), "Alimentation");
        mLoisirs = AddCategorie(mGroupe->GetCategoriesSet(), "Loisirs");
        mCompte = &AddCompte("Courant");
        // Lower case on purpose: its lines must still land in the group's "Alimentation".
        mCompteAlimentation = AddCategorie(mCompte->GetCategoriesSet(), "alimentation");
        mCompteLoisirs = AddCategorie(mCompte->GetCategoriesSet(), "Loisirs");
        mCompteInconnue = AddCategorie(mCompte->GetCategoriesSet(), "Inconnue");
        // The group takes the account's new categories; this one it has lost since.
        CPResourceSet& groupCategories = mGroupe->GetCategoriesSet();
        if (groupCategories.NameExists(Str255::FromUtf8("Inconnue")))
            groupCategories.RemoveRecordById(groupCategories.IdByName(Str255::FromUtf8("Inconnue")));
        mParams.start = MakeDate(1, 1, 2007);
        mParams.end = MakeDate(31, 12, 2007);
        mParams.byte8 = kLivreDizorodOpenDizorod;
        mParams.byte9 = 1;
    }

    // Adds one operation to the account mCompte points at, so a test fills another account by
    // moving that pointer first. A month of 0 takes the date's own month; any other value files
    // the operation under a month that may differ from its date. The position returned is what
    // Split and DeleteOperation take.
    int32_t Add(double amount, int32_t date, int16_t categorie = 0, const char* label = "Op",
                int16_t month = 0)
    {
        OperationRecord operation;
        InitOperationForCompte(operation, *mCompte, false);
        operation.amount = amount;
        operation.date = StoredDate(date);
        operation.month = uint16_t(month != 0 ? month : GetMonthOfDate(date));
        operation.categoryId = categorie;
        SetPString(operation.label, label);
        int32_t position = 0;
        mCompte->AddOperation(operation, position, false);
        return position;
    }
    // Adds a split line to the operation at this position. The operation's own amount is not
    // changed here, so whatever its lines leave uncovered remains as its rest: 100 split by 60
    // leaves 40.
    void Split(int32_t position, double amount, int16_t categorie = 0, const char* label = "Part")
    {
        OperationRecord operation;
        // Read back from the account because the split line is initialised from the stored
        // operation.
        mCompte->GetOperationAt(position, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        line.amount = amount;
        line.categoryId = categorie;
        SetPString(line.label, label);
        int32_t linePosition = 0;
        mCompte->AddSousOperation(position, line, linePosition);
    }
    // Collects, sorts and lays out the book on A4 and returns its number of pages. A book is one
    // page across, so the count down is the whole count. The tests call it before they read the
    // items or draw a page.
    int16_t Count(VRLLivreDizorod& book)
    {
        int16_t across = 0, down = 0;
        bool acrossFirst = true;
        book.CountPages(kA4, across, down, acrossFirst);
        EXPECT_EQ(across, 1);
        return down;
    }
    // Draws one page into a fresh recording context and returns its texts in drawing order,
    // converted to UTF-8 so they compare with the literals of the tests.
    std::vector<std::string> Draw(VRLLivreDizorod& book, int16_t number)
    {
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        CPPrintPage page(&env, number, 1, number);
        book.DrawPrintPage(nullptr, &page, env, kA4);
        std::vector<std::string> drawn;
        for (const port::gui::DrawCall& call : device.CallsNamed("DrawText"))
            drawn.push_back(Str255::FromBytes(call.text).ToUtf8());
        return drawn;
    }
    // Compares whole texts: "Courses" is not found in a page that only has "Courses/Pain".
    static bool Has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::string GroupName(VRLLivreDizorod& book, const VRLLivreDizorodItem& item, bool level1)
    {
        Str255 name;
        return book.GetGroupName(item, level1, name).ToUtf8();
    }

    CPPrintFormat mFormat;
    LivreDizorodParams mParams;
    // The account Add and Split write to. It does not own it: the accounts belong to mComptes, so
    // clearing that list leaves this pointer to be set again before the next Add.
    MemoryCompte* mCompte = nullptr;
    int16_t mAlimentation = 0, mLoisirs = 0;
    // Ids in the "Courant" account's own list; an operation of another account needs the ids of
    // that account's categories.
    int16_t mCompteAlimentation = 0, mCompteLoisirs = 0, mCompteInconnue = 0;
};

// An operation covered entirely by its split lines gives no line of its own: 100 split in 60 and
// 40 gives two lines. One covered in part gives its rest as well: 100 with a single line of 60
// gives 40 and 60.
TEST_F(LivreDizorod, SplitLinesGiveTheLinesAndTheRestOfTheOperationItsOwn)
{
    const int32_t whole = Add(100.0, MakeDate(10, 3, 2007));
    Split(whole, 60.0);
    Split(whole, 40.0);
    const int32_t part = Add(100.0, MakeDate(11, 3, 2007));
    Split(part, 60.0);
    VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
    Count(book);
    std::vector<double> amounts;
    for (const VRLLivreDizorodItem& item : book.GetItems()) {
        amounts.push_back(item.amount);
        EXPECT_EQ(item.month, 3);
        EXPECT_EQ(item.year, 2007);
    }
    // The second operation's rest, 40, comes before its split line of 60.
    EXPECT_EQ(amounts, (std::vector<double>{60.0, 40.0, 40.0, 60.0}));
    EXPECT_EQ(book.GetItems()[0].date, MakeDate(10, 3, 2007));
    // A non-zero sousOperation marks a split line; 0 marks the operation itself, here the rest of
    // the second one.
    EXPECT_NE(book.GetItems()[0].sousOperation, 0);
    EXPECT_EQ(book.GetItems()[2].sousOperation, 0);
}

// The group's book counts in the reference currency: each line of an account kept in another
// currency is converted, split lines and the rest of a split operation alike, and the totals add
// those; a line of the reference's own account is as stored.
TEST_F(LivreDizorod, LinesAndTotalsOfEveryAccountAreInTheReferenceCurrency)
{
    // The rate is the worth of one unit in the reference currency: at 0.8, the dollar line of -60
    // becomes -48 and the rest of -40 becomes -32.
    mGroupe->AddDevise(2, "USD", 0.8);
    mGroupe->AddDevise(3, "FRF", 1.0 / 6.55957);
    Add(-40.0, MakeDate(10, 3, 2007), mCompteAlimentation, "Pain");
    // Kept so the pointer can come back to the first account once the two others are filled.
    MemoryCompte& courant = *mCompte;
    mCompte = &AddCompte("Dollars");
    mCompte->SetDeviseCode(FourCharCode(mGroupe->GetDeviseCode(2)));
    const int32_t split = Add(-100.0, MakeDate(11, 3, 2007), 0, "Courses US");
    Split(split, -60.0);
    mCompte = &AddCompte("Francs");
    mCompte->SetDeviseCode(FourCharCode(mGroupe->GetDeviseCode(3)));
    // -655.96 divided by 6.55957 is a little beyond -100.0004, yet exactly -100.0 is expected
    // below: converted amounts are rounded, not just multiplied.
    Add(-655.96, MakeDate(12, 3, 2007), 0, "Marché");
    mCompte = &courant;
    VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
    const int16_t pages = Count(book);
    std::vector<double> amounts;
    for (const VRLLivreDizorodItem& item : book.GetItems())
        amounts.push_back(item.amount);
    // Sorted because this test is about the amounts, not about the order of the three accounts'
    // lines.
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (std::vector<double>{-100.0, -48.0, -40.0, -32.0}));
    std::vector<std::string> drawn;
    // Every page is drawn, so the test does not depend on which one carries the grand total: -40 -
    // 48 - 32 - 100 = -220.
    for (int16_t page = 1; page <= pages; ++page)
        for (const std::string& text : Draw(book, page))
            drawn.push_back(text);
    EXPECT_TRUE(Has(drawn, "-220,00"));
    EXPECT_FALSE(Has(drawn, "-655,96"));
}

TEST_F(LivreDizorod, AmountsTooSmallToShowAndDatesOutsideThePeriodGiveNoLine)
{
    // The smallest amount that gives a line is 0.0001, of either sign: 0.00005 and -0.00009 give
    // none. The period includes its last day, so 31 December 2007 is listed while 1 January 2008
    // and 31 December 2006 are not.
    const struct {
        double amount;
        int32_t date;
        size_t lines;
    } cases[] = {
        {0.0, MakeDate(1, 2, 2007), 0},      {0.00005, MakeDate(1, 2, 2007), 0},
        {-0.0001, MakeDate(1, 2, 2007), 1},  {0.0001, MakeDate(1, 2, 2007), 1},
        {-0.00009, MakeDate(1, 2, 2007), 0}, {-12.0, MakeDate(31, 12, 2006), 0},
        {-12.0, MakeDate(1, 1, 2008), 0},    {-12.0, MakeDate(31, 12, 2007), 1},
    };
    for (const auto& c : cases) {
        const int32_t position = Add(c.amount, c.date);
        VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
        // A book without lines has no page at all, not an empty one.
        EXPECT_EQ(Count(book), c.lines == 0 ? 0 : 1);
        EXPECT_EQ(book.GetItems().size(), c.lines) << c.amount << " " << c.date;
        // Removed again so that each case sees its own operation alone.
        mCompte->DeleteOperation(position);
    }
}

TEST_F(LivreDizorod, CategoriesMapByNameAndTheUnknownComeLastAsUndefined)
{
    // The lines are added in the reverse of the order expected of their categories, so date or
    // insertion order could not pass for category order.
    Add(-1.0, MakeDate(5, 1, 2007), mCompteInconnue);
    Add(-2.0, MakeDate(6, 1, 2007), 0);
    Add(-3.0, MakeDate(7, 1, 2007), mCompteLoisirs);
    Add(-4.0, MakeDate(8, 1, 2007), mCompteAlimentation);
    VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
    // One page for each level-1 group: Alimentation, Loisirs, and the undefined one that gathers
    // the last two lines.
    EXPECT_EQ(Count(book), 3);
    const auto& items = book.GetItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].categorie, mAlimentation);
    EXPECT_EQ(items[1].categorie, mLoisirs);
    EXPECT_EQ(items[2].categorie, 0);
    EXPECT_EQ(items[3].categorie, 0);
    // A category the group does not have and no category at all both become 0. Within that group
    // the lines go by date, so the -1 of 5 January comes before the -2 of 6 January.
    EXPECT_EQ(items[2].amount, -1.0);
    EXPECT_EQ(GroupName(book, items[3], true), "Non défini");
    EXPECT_EQ(GroupName(book, items[0], true), "Alimentation");
    // At level 2 the name is that of the month, as ordering 1 groups by category and then by
    // month.
    EXPECT_EQ(GroupName(book, items[0], false), "Janvier 2007");
}

// Group records may carry negative ids, down to the lowest: their lines keep the list's order.
TEST_F(LivreDizorod, CategoriesAndAllocationsOfNegativeIdsKeepTheirListOrder)
{
    // Adds a record under an id chosen by the caller. The record is taken by value with a deduced
    // type, so sizeof gives the size of the category or allocation really passed.
    const auto addAt = [](CPResourceSet& list, int16_t id, const char* name, auto record) {
        Str255 text = Str255::FromUtf8(name);
        list.AddRecord(id, text, &record, int32_t(sizeof record), nullptr);
    };
    Categorie categorie;
    InitCategorie(categorie);
    categorie.kind = 1;
    Affectation affectation;
    InitAffectation(affectation);
    // INT16_MIN is the lowest id an int16_t can hold and has no positive counterpart, so a sort
    // key that negates or offsets ids carelessly would misplace it.
    addAt(mGroupe->GetCategoriesSet(), INT16_MIN, "Sorties", categorie);
    addAt(mGroupe->GetCategoriesSet(), -1, "Voyages", categorie);
    addAt(mGroupe->GetAffectationsSet(), INT16_MIN, "Auto", affectation);
    addAt(mGroupe->GetAffectationsSet(), -1, "Maison", affectation);
    // The account gets categories of the same names under ids of its own; the book has to find the
    // negative ones through the names.
    const int16_t sorties = AddCategorie(mCompte->GetCategoriesSet(), "Sorties");
    const int16_t voyages = AddCategorie(mCompte->GetCategoriesSet(), "Voyages");
    // Qualified because the fixture's own Add, which takes an amount and a date, hides the
    // inherited one.
    const int16_t autoId = GroupAccountsTest<>::Add(mCompte->GetAffectationsSet(), "Auto", &affectation,
                                                    int32_t(sizeof affectation));
    const int16_t maison = GroupAccountsTest<>::Add(mCompte->GetAffectationsSet(), "Maison", &affectation,
                                                    int32_t(sizeof affectation));
    // All four lines get the same date and amount, so nothing but their category and allocation
    // can set their order; they are added with the undefined ones first.
    const struct {
        int16_t categorie, affectation;
    } lines[] = {{0, 0}, {voyages, maison}, {sorties, autoId}, {mCompteAlimentation, 0}};
    for (const auto& line : lines) {
        OperationRecord operation;
        InitOperationForCompte(operation, *mCompte, false);
        operation.amount = -1.0;
        operation.date = StoredDate(MakeDate(5, 1, 2007));
        operation.categoryId = line.categorie;
        operation.affectationId = line.affectation;
        int32_t position = 0;
        mCompte->AddOperation(operation, position, false);
    }

    // By category, Alimentation stays ahead of INT16_MIN, so list position decides and not the
    // number, and 0 comes last. By allocation then category, the two lines without allocation
    // close the list, Alimentation before the undefined category.
    const struct {
        uint8_t ordering;
        std::vector<int16_t> categories, affectations;
    } cases[] = {
        {1, {mAlimentation, INT16_MIN, -1, 0}, {0, INT16_MIN, -1, 0}},
        {5, {INT16_MIN, -1, mAlimentation, 0}, {INT16_MIN, -1, 0, 0}},
    };
    for (const auto& c : cases) {
        mParams.byte9 = c.ordering;
        VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
        Count(book);
        std::vector<int16_t> categories, affectations;
        for (const VRLLivreDizorodItem& item : book.GetItems()) {
            categories.push_back(item.categorie);
            affectations.push_back(item.affectation);
        }
        EXPECT_EQ(categories, c.categories) << int(c.ordering);
        EXPECT_EQ(affectations, c.affectations) << int(c.ordering);
    }
}

// A month is stored without its year, which is the one that brings it closest to the date: month 1
// on 28 December 2006 is January 2007. A tie goes to the later year, as 15 July 2007 with month 1
// lies six months from both Januaries and gives 2008. Month 0 gives the date's own year.
TEST_F(LivreDizorod, TheMonthFieldBelongsToTheNearestYear)
{
    const struct {
        int32_t date;
        int16_t month;
        int16_t year;
    } cases[] = {
        {MakeDate(28, 12, 2006), 1, 2007}, {MakeDate(15, 1, 2007), 12, 2006},
        {MakeDate(15, 7, 2007), 1, 2008},  {MakeDate(15, 7, 2007), 2, 2007},
        {MakeDate(15, 3, 2007), 3, 2007},  {MakeDate(15, 3, 2007), 0, 2007},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YearOfOperationMonth(c.date, c.month), c.year) << c.date << " " << c.month;

    // Moved back a month so that the operation of 28 December 2006 falls inside the period.
    mParams.start = MakeDate(1, 12, 2006);
    mParams.byte9 = 2;
    Add(-5.0, MakeDate(28, 12, 2006), 0, "Op", 1);
    Add(-6.0, MakeDate(2, 1, 2007), 0, "Op", 12);
    VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
    EXPECT_EQ(Count(book), 2);
    // The two lines trade places against their dates: the operation of 2 January filed under month
    // 12 opens the book as December 2006, and that of 28 December filed under month 1 follows it.
    EXPECT_EQ(GroupName(book, book.GetItems()[0], true), "Décembre 2006");
    EXPECT_EQ(GroupName(book, book.GetItems()[1], true), "Janvier 2007");
}

TEST_F(LivreDizorod, APeriodEndingBeforeItStartsHasNoPage)
{
    Add(-5.0, MakeDate(5, 5, 2007));
    // With start and end exchanged the operation of 5 May is outside the period, and the count
    // must end at zero without failing.
    std::swap(mParams.start, mParams.end);
    VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
    EXPECT_EQ(Count(book), 0);
    EXPECT_TRUE(book.GetItems().empty());
}

// A level-1 group of one level-2 group of n lines, then another level-1 group: on a page of 842
// points (a body of 797) the first group fits one page up to 65 lines.
TEST_F(LivreDizorod, AGroupFillsOnePageUpToSixtyFiveLines)
{
    for (const int n : {64, 65, 66, 130}) {
        // Each n starts from an empty list of accounts; otherwise the lines of the previous turn
        // would be counted too. mCompte points at nothing valid until the next AddCompte.
        for (auto& compte : mComptes)
            compte.reset();
        mComptes.clear();
        mCompte = &AddCompte("Compte" + std::to_string(n));
        // Looked up afresh because the fixture's ids belong to the account just destroyed.
        const int16_t alimentation = AddCategorie(mCompte->GetCategoriesSet(), "Alimentation");
        const int16_t loisirs = AddCategorie(mCompte->GetCategoriesSet(), "Loisirs");
        for (int i = 0; i < n; ++i)
            Add(-1.0, MakeDate(10, 4, 2007), alimentation);
        Add(-1.0, MakeDate(10, 4, 2007), loisirs);
        VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
        const int16_t pages = Count(book);
        // The added 1 is the page of the Loisirs line. With 65 lines the total is 1 + 1 = 2; with
        // 66 the first group runs over and the total is 2 + 1 = 3.
        EXPECT_EQ(pages, (n <= 65 ? 1 : n <= 130 ? 2 : 3) + 1) << n;
        // The last group opens a page of its own.
        EXPECT_TRUE(book.GetItems().back().pageStart) << n;
    }
}

TEST_F(LivreDizorod, PagesCountedAreThePagesDrawnInAnyOrder)
{
    // Spreads the lines over days 1 to 28 of January to August: i = 199 falls on 4 August. One
    // category and eight months make one level-1 group with several level-2 groups, some of them
    // running across a page edge.
    for (int i = 0; i < 200; ++i)
        Add(-1.25, MakeDate(1 + i % 28, 1 + (i / 28) % 12, 2007), mCompteLoisirs, "Achat");
    VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
    const int16_t pages = Count(book);
    ASSERT_GT(pages, 2);
    int lines = 0;
    int grandTotals = 0;
    // Drawn from the last page to the first: a page must take its sums and its first line from the
    // count, not from the page drawn before it.
    for (int16_t page = pages; page >= 1; --page) {
        const std::vector<std::string> texts = Draw(book, page);
        lines += int(std::count(texts.begin(), texts.end(), "Achat"));
        grandTotals += Has(texts, "Total général") ? 1 : 0;
        EXPECT_TRUE(Has(texts, "- " + std::to_string(page) + " -"));
        EXPECT_TRUE(Has(texts, "Livre de comptes du 01/01/07 au 31/12/07"));
    }
    // Each line is drawn on exactly one page, and the grand total appears once in the whole book.
    EXPECT_EQ(lines, 200);
    EXPECT_EQ(grandTotals, 1);
    // Drawing a page must not change the book, so the same page drawn twice gives the same texts.
    EXPECT_EQ(Draw(book, 2), Draw(book, 2));
    const std::vector<std::string> last = Draw(book, pages);
    EXPECT_TRUE(Has(last, "-250,00"));
    EXPECT_TRUE(Has(last, "Total Loisirs"));
    EXPECT_DOUBLE_EQ(book.GetGrandTotal(), -250.0);
    // Counting again starts from nothing.
    EXPECT_EQ(Count(book), pages);
    // A second count replaces the 200 lines; it must not append another 200.
    EXPECT_EQ(book.GetItems().size(), 200u);
}

TEST_F(LivreDizorod, SplitLinesReadTheOperationLabelThenTheirOwn)
{
    // The -30 gives two lines, the split one of -10 under both labels and the rest of -20 under
    // the operation's label alone; together they bring the total back to -30,00.
    const int32_t position = Add(-30.0, MakeDate(3, 3, 2007), 0, "Courses");
    Split(position, -10.0, 0, "Pain");
    VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
    ASSERT_EQ(Count(book), 1);
    const std::vector<std::string> texts = Draw(book, 1);
    EXPECT_TRUE(Has(texts, "Courses/Pain"));
    EXPECT_TRUE(Has(texts, "Courses"));
    EXPECT_TRUE(Has(texts, "-30,00"));
}

// The usual count (packed sort, pages laid out from the sorted numbers, sums added in whole
// units) gives the plain path's lines, marks, pages and sums, to the bit, whatever the ordering,
// decimals and page: amounts that are no whole number of cents, sums that cross zero or round
// through text, split lines, two accounts, lines without category.
TEST_F(LivreDizorod, CountsAsThePlainPathDoes)
{
    // Pairs of opposite amounts bring the running sums back across zero, and the ten thousand
    // millions next to 0.0001 strain the precision of a double.
    const double amounts[] = {-1.25,   0.1,  0.2,   12.345, -12.345, 1e-4,   -0.005, 2400.0,
                              -2400.0, 0.01, -0.02, 1e10,   -1e10,   33.333, -0.3,   7.0};
    MemoryCompte& epargne = AddCompte("Epargne");
    const int16_t epargneLoisirs = AddCategorie(epargne.GetCategoriesSet(), "Loisirs");
    const int16_t categories[] = {mCompteLoisirs, 0, mCompteAlimentation, mCompteInconnue};
    for (int n = 0; n < 150; ++n) {
        const double amount = amounts[n % std::size(amounts)];
        const int32_t date = MakeDate(int16_t(1 + n * 7 % 28), int16_t(1 + n * 5 % 12), 2007);
        // Every ninth operation is filed under month 1 whatever its date, so the month key and the
        // date disagree for part of the lines.
        const int32_t position = Add(amount, date, categories[n % 4], "Op", int16_t(n % 9 == 0 ? 1 : 0));
        if (n % 11 == 0)
            Split(position, amounts[(n + 3) % std::size(amounts)], categories[(n + 1) % 4]);
        if (n % 3 == 0) {
            // Filled by hand because Add writes to mCompte, which stays on the first account. The
            // amounts are negated, so the two accounts partly cancel in the sums.
            OperationRecord operation;
            InitOperationForCompte(operation, epargne, false);
            operation.amount = -amount;
            operation.date = StoredDate(date);
            operation.month = uint16_t(GetMonthOfDate(date));
            operation.categoryId = n % 2 == 0 ? epargneLoisirs : int16_t(0);
            int32_t added = 0;
            epargne.AddOperation(operation, added, false);
        }
    }
    // Besides A4 with 0 to 4 decimals, the pages go down to a height of 30 points, start above
    // zero at -200, and reach 32767, the largest int16_t, where an addition kept in 16 bits would
    // overflow.
    const struct {
        uint8_t ordering;
        int16_t decimals;
        Rect page;
    } cases[] = {
        {1, 2, kA4},
        {2, 2, kA4},
        {3, 2, kA4},
        {4, 0, kA4},
        {5, 3, kA4},
        {6, 4, kA4},
        {1, 1, Rect{0, 0, 300, 595}},
        {2, 2, Rect{0, 0, 60, 595}},
        {3, 2, Rect{0, 0, 50, 595}},
        {4, 2, Rect{0, 0, 30, 595}},
        {5, 2, Rect{-200, 0, 100, 595}},
        {1, 2, Rect{0, 0, 32767, 595}},
    };
    // Compares representations: == would accept 0.0 for -0.0, which differ in their sign bit.
    const auto bits = [](double value) { return std::bit_cast<uint64_t>(value); };
    for (const auto& c : cases) {
        mParams.byte9 = c.ordering;
        mGroupe->SetAmountDecimals(c.decimals);
        VRLLivreDizorod plain(*mGroupe, mParams, &mFormat);
        // Chosen before the count, since it is the count whose two ways are compared.
        plain.UsePlainPath(true);
        VRLLivreDizorod usual(*mGroupe, mParams, &mFormat);
        int16_t across = 0, plainPages = 0, usualPages = 0;
        bool acrossFirst = true;
        plain.CountPages(c.page, across, plainPages, acrossFirst);
        usual.CountPages(c.page, across, usualPages, acrossFirst);
        const std::string what = std::to_string(c.ordering) + " " + std::to_string(c.decimals) + " " +
                                 std::to_string(c.page.bottom);
        EXPECT_EQ(usualPages, plainPages) << what;
        EXPECT_EQ(bits(usual.GetGrandTotal()), bits(plain.GetGrandTotal())) << what;
        const std::vector<VRLLivreDizorodItem> plainItems = plain.GetItems(), usualItems = usual.GetItems();
        ASSERT_EQ(usualItems.size(), plainItems.size()) << what;
        for (size_t i = 0; i < plainItems.size(); ++i) {
            const VRLLivreDizorodItem &a = usualItems[i], &b = plainItems[i];
            // Account, operation and split line together identify a line, so this checks the order
            // as well as the page marks and amounts.
            EXPECT_TRUE(a.compte == b.compte && a.operation == b.operation &&
                        a.sousOperation == b.sousOperation && a.pageStart == b.pageStart &&
                        bits(a.amount) == bits(b.amount))
                << what << " line " << i;
        }
        ASSERT_EQ(usual.GetPages().size(), plain.GetPages().size()) << what;
        // The sums held at each page start are compared too; two paths could differ in the middle
        // of the book and still reach the same grand total.
        for (size_t n = 0; n < plain.GetPages().size(); ++n) {
            const LivreDizorodPageStart &a = usual.GetPages()[n], &b = plain.GetPages()[n];
            EXPECT_TRUE(a.firstItem == b.firstItem && bits(a.level1Sum) == bits(b.level1Sum) &&
                        bits(a.level2Sum) == bits(b.level2Sum) && bits(a.grandTotal) == bits(b.grandTotal))
                << what << " page " << n + 1;
        }
    }
}

TEST(LivreDizorodSums, AreRoundedAsRoundDecimalRoundsThem)
{
    // Includes halves a double cannot hold exactly, such as 1.005 and 2.675, and 0.125, which it
    // holds exactly and so is a true tie at two decimals.
    const double values[] = {0.0,    0.004, 0.005,      0.0099,     0.01,      0.015,  -0.015,
                             1.005,  2.675, -2.675,     123456.785, 0.1 + 0.2, 1e-5,   -1e-5,
                             99.995, 1e12,  -7.4999999, 1234.5678,  0.125,     -0.125, 3.0};
    // The 21 values are tried as they are and shifted by 10.07 and by -33.33, which leaves the
    // small binary residue that real sums carry: 378 comparisons in all, each exact.
    for (const int16_t decimals : {0, 1, 2, 3, 4, 6})
        for (const double value : values)
            for (const double sum : {value, value + 10.07, value - 33.33})
                EXPECT_EQ(RoundLivreDizorodSum(sum, decimals), RoundDecimal(sum, decimals))
                    << sum << " " << decimals;
}

TEST_F(LivreDizorod, TheOrderingsChooseTheirTwoKeys)
{
    // Orderings 1 to 6 each have their own pair of keys; a value outside that range, such as 0 or
    // 9, falls back to the pair of ordering 1.
    const struct {
        uint8_t ordering;
        LivreDizorodKey level1, level2;
    } cases[] = {
        {1, LivreDizorodKey::kCategorie, LivreDizorodKey::kMonth},
        {2, LivreDizorodKey::kMonth, LivreDizorodKey::kCategorie},
        {3, LivreDizorodKey::kAffectation, LivreDizorodKey::kMonth},
        {4, LivreDizorodKey::kMonth, LivreDizorodKey::kAffectation},
        {5, LivreDizorodKey::kAffectation, LivreDizorodKey::kCategorie},
        {6, LivreDizorodKey::kCategorie, LivreDizorodKey::kAffectation},
        {0, LivreDizorodKey::kCategorie, LivreDizorodKey::kMonth},
        {9, LivreDizorodKey::kCategorie, LivreDizorodKey::kMonth},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetLivreDizorodOrdering(c.ordering).level1, c.level1) << int(c.ordering);
        EXPECT_EQ(GetLivreDizorodOrdering(c.ordering).level2, c.level2) << int(c.ordering);
    }
}

TEST_F(LivreDizorod, EveryOrderingListsEachLineOnceInItsSortOrder)
{
    // Added out of order: dates going back, categories taking turns, split lines between.
    const int16_t categories[] = {mCompteLoisirs, 0, mCompteAlimentation, mCompteInconnue};
    for (int n = 0; n < 40; ++n) {
        const int32_t date = MakeDate(int16_t(28 - n % 28), int16_t(12 - n % 12), 2007);
        // Every fifth operation is filed under month 1: n = 0, dated 28 December 2007, belongs to
        // January 2008 and so sorts by month after lines of later additions.
        const int32_t position = Add(-1.0 - n, date, categories[n % 4], "Op", int16_t(n % 5 == 0 ? 1 : 0));
        if (n % 7 == 0) {
            Split(position, -0.5, categories[(n + 1) % 4]);
            Split(position, -0.25, categories[(n + 2) % 4]);
        }
    }
    for (uint8_t ordering = 1; ordering <= 6; ++ordering) {
        mParams.byte9 = ordering;
        VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
        Count(book);
        const std::vector<VRLLivreDizorodItem> items = book.GetItems();
        // 40 operations plus two split lines for each of n = 0, 7, 14, 21, 28 and 35 make 52. None
        // of the six is fully covered by its lines: the smallest, -1, keeps a rest of -0.25.
        ASSERT_EQ(items.size(), 52u) << int(ordering);
        // The comparison must be strictly below zero, so two lines may not tie: that proves both
        // the order and that no line is listed twice.
        for (size_t i = 1; i < items.size(); ++i)
            EXPECT_LT(CompareLivreDizorodItems(items[i - 1], items[i], *mGroupe, mParams), 0)
                << int(ordering) << " " << i;
    }
}

// A preview counts in steps: collected, sorted and page 1 laid out first, the rest afterwards.
// Page 1 drawn before the rest is laid out, and every page after, are the pages of a count at
// once, with the same page starts and lines, for the usual and the plain path, every ordering.
TEST_F(LivreDizorod, CountedInStepsGivesThePagesOfACountAtOnce)
{
    const int16_t categories[] = {mCompteLoisirs, 0, mCompteAlimentation, mCompteInconnue};
    for (int n = 0; n < 400; ++n) {
        const int32_t date = MakeDate(int16_t(1 + n * 7 % 28), int16_t(1 + n % 12), 2007);
        const int32_t position = Add(-1.25 - n % 17, date, categories[n % 4 == 3 ? 0 : n % 3], "Op");
        if (n % 13 == 0)
            Split(position, -0.5, categories[(n + 1) % 4]);
    }
    // Writes every drawing call with its text and arguments into one string, so a line drawn at
    // another height or a missing rule shows up, not just a different text.
    const auto drawn = [](VRLLivreDizorod& book, int16_t number) {
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        CPPrintPage page(&env, number, 1, number);
        book.DrawPrintPage(nullptr, &page, env, kA4);
        std::string calls;
        for (const port::gui::DrawCall& call : device.Calls()) {
            calls += call.op + " " + call.text;
            for (const int32_t arg : call.args)
                calls += " " + std::to_string(arg);
            calls += "\n";
        }
        return calls;
    };
    for (const bool plain : {false, true}) {
        for (uint8_t ordering = 1; ordering <= 6; ++ordering) {
            const std::string what = std::to_string(ordering) + (plain ? " plain" : "");
            mParams.byte9 = ordering;
            VRLLivreDizorod atOnce(*mGroupe, mParams, &mFormat), inSteps(*mGroupe, mParams, &mFormat);
            atOnce.UsePlainPath(plain);
            inSteps.UsePlainPath(plain);
            const int16_t pages = Count(atOnce);
            // With more than two pages, something is really left to lay out after the first step.
            ASSERT_GT(pages, 2) << what;
            int16_t across = 0, down = 0;
            bool acrossFirst = false;
            // The answer false means that pages remain; until they are counted, the number of
            // pages down stands at 1.
            EXPECT_FALSE(inSteps.CountFirstPages(kA4, across, down, acrossFirst)) << what;
            EXPECT_EQ(down, 1) << what;
            // Must come before CountMorePages: the point is that page 1 can already be drawn in
            // its final form while the rest of the book is not laid out.
            EXPECT_EQ(drawn(inSteps, 1), drawn(atOnce, 1)) << what;
            // One further call finishes the book, answers true and replaces the provisional count
            // by the full one.
            EXPECT_TRUE(inSteps.CountMorePages(across, down)) << what;
            EXPECT_EQ(across, 1);
            EXPECT_EQ(down, pages) << what;
            // Stops the test on a difference, as the loop below uses one index for both lists.
            ASSERT_EQ(inSteps.GetPages().size(), atOnce.GetPages().size()) << what;
            for (size_t n = 0; n < atOnce.GetPages().size(); ++n)
                EXPECT_EQ(inSteps.GetPages()[n].firstItem, atOnce.GetPages()[n].firstItem) << what;
            // Page 1 is drawn a second time here, last, to check that laying out the rest has not
            // altered it.
            for (int16_t page = pages; page >= 1; --page)
                EXPECT_EQ(drawn(inSteps, page), drawn(atOnce, page)) << what << " page " << page;
            EXPECT_EQ(inSteps.GetGrandTotal(), atOnce.GetGrandTotal()) << what;
            const std::vector<VRLLivreDizorodItem> a = inSteps.GetItems(), b = atOnce.GetItems();
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i)
                EXPECT_TRUE(a[i].operation == b[i].operation && a[i].sousOperation == b[i].sousOperation &&
                            a[i].pageStart == b[i].pageStart)
                    << what << " line " << i;
        }
    }
    // A book of one page, or of none, is counted whole at the first step.
    Add(-3.0, MakeDate(15, 6, 2008), mCompteLoisirs, "Seule");
    // A period of a single day: 15 June 2008 holds the one line just added, and 1 January 2006
    // holds none.
    for (const int32_t day : {MakeDate(15, 6, 2008), MakeDate(1, 1, 2006)}) {
        VRLLivreDizorod small(*mGroupe, LivreDizorodParams{day, day, 0, 1}, &mFormat);
        int16_t across = 0, down = 0;
        bool acrossFirst = false;
        EXPECT_TRUE(small.CountFirstPages(kA4, across, down, acrossFirst)) << day;
        EXPECT_EQ(down, day == MakeDate(15, 6, 2008) ? 1 : 0);
        // Calling on after a complete first step is allowed: it answers true again and leaves the
        // count at 1 or 0.
        EXPECT_TRUE(small.CountMorePages(across, down));
        EXPECT_EQ(down, day == MakeDate(15, 6, 2008) ? 1 : 0);
    }
}

// Page 1 counted first from its own lines is the page of a count at once where those lines end
// at the page's edge: a group ending with page 1, one more line than it holds, more lines with
// equal keys than it holds (the same positions in two accounts), and a book whose lines all fit
// the first count but take several pages.
TEST_F(LivreDizorod, PageOneCountedFirstMatchesACountAtOnceAtItsEdges)
{
    // A page holds 65 lines of a single group, so 65 ends the group exactly at the edge and 66
    // leaves one line over. Two accounts of 100 lines repeat the same positions and keys well
    // beyond a page. Two lines in each of two groups take a page per group, although all four
    // would fit on one.
    const struct {
        const char* what;
        int comptes;
        int firstGroupLines;  // Alimentation, one day
        int secondGroupLines; // Loisirs, one line a day
    } cases[] = {
        {"group ends with page 1", 1, 65, 5},
        {"one line past page 1", 1, 66, 5},
        {"equal keys in two accounts", 2, 100, 0},
        {"few lines on several pages", 1, 2, 2},
    };
    const auto drawCalls = [](VRLLivreDizorod& book, int16_t number) {
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        CPPrintPage page(&env, number, 1, number);
        book.DrawPrintPage(nullptr, &page, env, kA4);
        std::string calls;
        for (const port::gui::DrawCall& call : device.Calls()) {
            calls += call.op + " " + call.text;
            for (const int32_t arg : call.args)
                calls += " " + std::to_string(arg);
            calls += "\n";
        }
        return calls;
    };
    for (const auto& c : cases) {
        for (auto& compte : mComptes)
            compte.reset();
        mComptes.clear();
        for (int n = 0; n < c.comptes; ++n) {
            // The case's text and the rank keep the account names distinct within the test.
            mCompte = &AddCompte(std::string("Compte ") + c.what + std::to_string(n));
            const int16_t alimentation = AddCategorie(mCompte->GetCategoriesSet(), "Alimentation");
            const int16_t loisirs = AddCategorie(mCompte->GetCategoriesSet(), "Loisirs");
            for (int i = 0; i < c.firstGroupLines; ++i)
                Add(-1.0 - i % 7 - n * 0.5, MakeDate(10, 4, 2007), alimentation);
            for (int i = 0; i < c.secondGroupLines; ++i)
                Add(-2.5, MakeDate(int16_t(1 + i), 5, 2007), loisirs);
        }
        for (const bool plain : {false, true}) {
            for (uint8_t ordering = 1; ordering <= 6; ++ordering) {
                const std::string what =
                    std::string(c.what) + " " + std::to_string(ordering) + (plain ? " plain" : "");
                mParams.byte9 = ordering;
                VRLLivreDizorod atOnce(*mGroupe, mParams, &mFormat), inSteps(*mGroupe, mParams, &mFormat);
                atOnce.UsePlainPath(plain);
                inSteps.UsePlainPath(plain);
                const int16_t pages = Count(atOnce);
                ASSERT_GT(pages, 0) << what;
                int16_t across = 0, down = 0;
                bool acrossFirst = false;
                // One group of affectations holds the few lines on one page: whole at once.
                EXPECT_EQ(inSteps.CountFirstPages(kA4, across, down, acrossFirst), pages == 1) << what;
                // Holds in both outcomes: page 1 is either the whole book or the only page laid
                // out so far.
                EXPECT_EQ(down, 1) << what;
                EXPECT_EQ(drawCalls(inSteps, 1), drawCalls(atOnce, 1)) << what;
                // Also called where the first step already counted everything; it must then answer
                // true and keep the single page.
                EXPECT_TRUE(inSteps.CountMorePages(across, down)) << what;
                EXPECT_EQ(down, pages) << what;
                ASSERT_EQ(inSteps.GetPages().size(), atOnce.GetPages().size()) << what;
                for (size_t n = 0; n < atOnce.GetPages().size(); ++n)
                    EXPECT_EQ(inSteps.GetPages()[n].firstItem, atOnce.GetPages()[n].firstItem) << what;
                for (int16_t page = 1; page <= pages; ++page)
                    EXPECT_EQ(drawCalls(inSteps, page), drawCalls(atOnce, page)) << what << " page " << page;
                EXPECT_EQ(inSteps.GetGrandTotal(), atOnce.GetGrandTotal()) << what;
                const std::vector<VRLLivreDizorodItem> a = inSteps.GetItems(), b = atOnce.GetItems();
                ASSERT_EQ(a.size(), b.size()) << what;
                // The account is compared as well as the operation, because two accounts filled
                // alike hold the same operation positions.
                for (size_t i = 0; i < a.size(); ++i)
                    EXPECT_TRUE(a[i].compte == b[i].compte && a[i].operation == b[i].operation &&
                                a[i].pageStart == b[i].pageStart)
                        << what << " line " << i;
            }
        }
    }
}

} // namespace

// The preview of the book at every zoom: the date written at the right of each page's head and
// the owner's name at its left show whole inside the sheet, a column of white before its outline.
TEST_F(LivreDizorod, ThePagesHeadShowsWholeInsideItsSheetAtEveryZoom)
{
    for (int i = 0; i < 20; ++i)
        Add(-12.5 - i, MakeDate(uint16_t(1 + i), 3, 2007), mCompteLoisirs, "Achat");
    VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
    port::gui::ScriptedPrinters printers{{"Enregistreur"}};
    CPPrintPreview preview(0, &book, mFormat, Str255::FromUtf8("Aperçu"));
    // The page rectangle and the drawing below are read from the preview once its pages are
    // recorded.
    preview.RecordPages();
    const Rect page = preview.GetPageRect();
    ASSERT_GT(page.right - page.left, 0);
    Str255 today;
    DateToPString(GetCurrentDateTime(), today.GetPtr());
    // The scale of each zoom setting is read back from the preview, and the image is then sized
    // from it.
    for (const int16_t zoom : {-1, 0, 1, 2}) {
        preview.SetZoom(zoom);
        const double scale = preview.GetScale();
        SCOPED_TRACE(scale);
        // The two added pixels are the outline's columns, one on each side of the scaled page.
        const auto width = int16_t((page.right - page.left) * scale) + 2;
        const auto height = int16_t((page.bottom - page.top) * scale) + 2;
        port::gui::OffscreenImage image(width, height);
        PlacedTextsContext device(image);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        preview.DrawPage(env, 1, 0, 0, width, height);
        bool dated = false;
        for (const auto& placed : device.placed) {
            // The sheet's outline is its first and last column.
            EXPECT_GE(placed.x, 2) << placed.text;
            // The last column, width - 1, is the outline and the one before it must stay white, so
            // a text may end at width - 2 at the furthest. On the left the same rule makes 2 the
            // first column allowed.
            EXPECT_LE(placed.x + placed.width, width - 2) << placed.text;
            dated = dated || placed.text == today.ToUtf8();
        }
        // Without this the limits above would also hold for a page on which the date was never
        // drawn.
        EXPECT_TRUE(dated) << today.ToUtf8();
    }
}

// The book's figures name the rate they were converted at: its open preview, shown again after
// the dollar's rate moved, counts at the new rate, as every other window does.
TEST_F(LivreDizorod, ItsPreviewFollowsARatesChange)
{
    mGroupe->AddDevise(2, "USD", 0.9);
    mCompte = &AddCompte("Dollars");
    mCompte->SetDeviseCode(FourCharCode(mGroupe->GetDeviseCode(2)));
    // Each line is rounded before it is added: -30.15 at 0.9 is -27.135, kept as -27.14, and ten
    // of them make -271.40, where the unrounded sum would be -271.35.
    for (int i = 0; i < 10; ++i)
        Add(-30.15, MakeDate(uint16_t(1 + i), 3, 2007), 0, "Achat US");
    VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
    port::gui::ScriptedPrinters printers{{"Enregistreur"}};
    CPPrintPreview preview(0, &book, mFormat, Str255::FromUtf8("Aperçu"));
    preview.RecordPages();
    // Goes to page 1 again and returns the texts drawn, on a new image each time, so nothing from
    // an earlier drawing can be taken for the present one.
    const auto shown = [&] {
        preview.GoToPage(1);
        port::gui::OffscreenImage image(900, 700);
        PlacedTextsContext device(image);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        preview.SetZoom(0);
        preview.DrawPage(env, 1, 0, 0, 900, 700);
        std::vector<std::string> texts;
        for (const auto& placed : device.placed)
            texts.push_back(placed.text);
        return texts;
    };
    // Ten lines of -27,14 € (-30,15 $ at 0,9), then of -28,64 € at 0,95.
    EXPECT_TRUE(Has(shown(), "-271,40"));
    Devise dollar;
    // Read, changed and written back whole, so the currency's other fields keep their values.
    mGroupe->GetDevisesSet().ReadRecord(2, &dollar, int32_t(sizeof dollar));
    dollar.rate = 0.95;
    mGroupe->GetDevisesSet().WriteRecord(2, &dollar, int32_t(sizeof dollar));
    // Neither the book nor the preview is told of the change in between; showing the page again
    // has to be enough.
    const std::vector<std::string> after = shown();
    EXPECT_TRUE(Has(after, "-286,40"));
    // The former total must be gone: a page that drew old and new figures together would pass the
    // check before it.
    EXPECT_FALSE(Has(after, "-271,40"));
}

// The page header's owner, title and date on one baseline, each clear of the others on every
// paper: the title centred on the page while it stands clear, else between the owner and the
// date, the owner cut where even that leaves no room (an A5 page and a long name).
TEST_F(LivreDizorod, ThePageHeadersTextsNeverRunIntoOneAnother)
{
    for (int i = 0; i < 3; ++i)
        Add(-1.25, MakeDate(1 + i, 1, 2007), mCompteLoisirs, "Achat");
    // 420 points wide, against 595 for the A4 page; the next one narrows that to 300 so that the
    // long name cannot fit whole.
    constexpr Rect kA5{0, 0, 595, 420};
    constexpr Rect kNarrow{0, 0, 595, 300};
    // One header layout to try; centred tells whether the title should stand at the middle of the
    // page or has been pushed aside.
    struct Case {
        const char* owner;
        Rect page;
        bool centred;
    };
    const Case cases[] = {{"Famille Martin", kA4, true},
                          {"Famille Martin", kA5, true},
                          {"Dizorod de la famille Martin-Dupont de Saint-Étienne", kA5, false},
                          {"Dizorod de la famille Martin-Dupont de Saint-Étienne", kNarrow, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " " + std::to_string(c.page.right));
        // The address is read first and only its first line replaced, so the other lines stay as
        // the group has them.
        VRLOwnerAddress address;
        mGroupe->GetAdresse(address);
        CopyPString(address.lines[0], Str255::FromUtf8(c.owner).GetPtr());
        mGroupe->SetAdresse(address);
        VRLLivreDizorod book(*mGroupe, mParams, &mFormat);
        int16_t across = 0, down = 0;
        bool acrossFirst = true;
        book.CountPages(c.page, across, down, acrossFirst);
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        CPPrintPage page(&env, 1, 1, 1);
        book.DrawPrintPage(nullptr, &page, env, c.page);
        // The horizontal extent of one drawn text, ordered by its left edge.
        struct Span {
            int32_t left, right;
            std::string text;
            bool operator<(const Span& other) const { return left < other.left; }
        };
        std::vector<Span> spans;
        std::vector<std::string> texts;
        const std::vector<port::gui::DrawCall> calls = device.CallsNamed("DrawText");
        for (const port::gui::DrawCall& call : calls) {
            // The first two arguments of a text call are its x and y. Those drawn lower than 15
            // belong to the body and are passed over.
            if (call.args.size() < 2 || call.args[1] > 15)
                continue;
            // The width is measured with the font the call was drawn in, on a context of its own
            // so the recording is not touched.
            port::gui::RecordingContext measure;
            measure.SelectFont(call.font);
            const std::string text = Str255::FromBytes(call.text).ToUtf8();
            spans.push_back({call.args[0], call.args[0] + measure.TextWidth(call.text), text});
            texts.push_back(text);
        }
        // Owner, title and date; the comparison of neighbours below would prove little if one of
        // them were missing.
        ASSERT_EQ(spans.size(), 3u);
        EXPECT_TRUE(Has(texts, "Livre de comptes du 01/01/07 au 31/12/07"));
        // Put in order from left to right, so each text is compared with its true neighbour
        // whatever the order of drawing.
        std::sort(spans.begin(), spans.end());
        for (size_t n = 0; n < spans.size(); ++n) {
            EXPECT_GE(spans[n].left, c.page.left);
            EXPECT_LE(spans[n].right, c.page.right);
            if (n > 0) {
                // Strictly less: two texts that merely touch already count as running together.
                EXPECT_LT(spans[n - 1].right, spans[n].left) << spans[n - 1].text << " / " << spans[n].text;
            }
        }
        // Sorted by position, the title has to be the middle one, even when it is not centred on
        // the page.
        EXPECT_EQ(spans[1].text, "Livre de comptes du 01/01/07 au 31/12/07");
        const int32_t titleMiddle = (spans[1].left + spans[1].right) / 2;
        if (c.centred) {
            // One point of tolerance, as both middles are halved in whole numbers.
            EXPECT_NEAR(titleMiddle, (c.page.left + c.page.right) / 2, 1);
            // The owner is required whole only where the title is centred; in the tight cases the
            // name may have been cut.
            EXPECT_TRUE(Has(texts, c.owner));
        }
    }
}
