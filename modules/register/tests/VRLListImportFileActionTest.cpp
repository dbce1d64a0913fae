// The file import into the register: QIF files with their split lines, categories and opening
// balance, another account's ".CPT", text through the column dialog and transfer texts, each
// an undoable step; the command 500 and files dropped on the grid.

#include "modules/register/VRLListImportFileAction.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPClipboard.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/FileTestFolder.h"
#include "foundation/tests/WideTextBytes.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/tests/CompteOperations.h"
#include "modules/register/VRLListTotauxView.h"
#include "modules/register/VRLWinCompteList.h"
#include "modules/register/tests/RegisterFixture.h"
#include "modules/register/tests/ScriptedCompteAction.h"
#include "modules/statements/formats/tests/SeveralAccountsQif.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/tests/WinCompteTestSupport.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/TextEncoding.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPImportDialog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace registertest {
namespace {

// Each line gets its CR LF, the last one included, so a text built here always ends with a line
// end.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Takes a braced list of literals directly and passes it on as a vector, so both forms write the
// same line ends.
std::string Lines(std::initializer_list<std::string> lines)
{
    return Lines(std::vector<std::string>(lines));
}

// A register over an account in memory, with files written in a folder of the test.
class FileImportBase : public RegisterTest {
protected:
    FileImportBase()
    {
        // The process id and the test's name keep the folders of tests running at the same time
        // apart. Whatever an earlier run left under the same name is removed before the folder is
        // created.
        mRoot = std::filesystem::temp_directory_path() /
                ("virelle-import-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
    }
    ~FileImportBase() override { std::filesystem::remove_all(mRoot); }

    // Writes the text (UTF-8, stored as Windows-1252) and answers its spec.
    CPFileSpec Write(const std::string& name, const std::string& utf8)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the spec is handed out. Binary mode keeps the CR LF pairs as the test wrote them.
        std::ofstream(mRoot / name, std::ios::binary) << port::Utf8ToWin1252(utf8);
        return Spec(name);
    }
    // Writes the bytes as they are.
    CPFileSpec WriteBytes(const std::string& name, const std::string& bytes)
    {
        std::ofstream(mRoot / name, std::ios::binary) << bytes;
        return Spec(name);
    }
    CPFileSpec Spec(const std::string& name)
    {
        // The file spec is built from a path with backslashes, so the separators of the host's
        // path are turned round first. Nothing is written here: Spec also names a file that an
        // earlier Write left in the folder.
        std::string path = (mRoot / name).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromUtf8(path).GetPtr(), spec);
        return spec;
    }
    std::vector<OperationRecord> Operations() { return AllOperations(mCompte); }
    // Walks the lines of the operation of that record number in the account's order; the result is
    // empty when there are none.
    std::vector<SousOperationRecord> SplitLines(int32_t number)
    {
        std::vector<SousOperationRecord> all;
        SousOperationRecord line;
        int32_t position = 0;
        for (bool more = mCompte.GetFirstSousOperation(number, line, position); more;
             more = mCompte.GetNextSousOperation(number, line, position))
            all.push_back(line);
        return all;
    }
    std::string CategoryName(int16_t id)
    {
        Str255 name;
        // Id 0 means no category. An id the set does not know gives the same empty text, so the
        // name is asked for only when it exists.
        if (id == 0 || !mCompte.GetCategoriesSet().Exists(id))
            return "";
        mCompte.GetCategoriesSet().GetName(id, name);
        return name.ToUtf8();
    }
    int32_t CountCategoriesNamed(const char* name)
    {
        int32_t count = 0;
        CPResourceSet& set = mCompte.GetCategoriesSet();
        // Positions in the set run from 1 to Count() inclusive. Counting the matches, where a
        // lookup would stop at the first, shows a category created twice.
        for (int32_t i = 1; i <= set.Count(); ++i) {
            Str255 text;
            set.GetNameAt(i, text);
            count += text.ToUtf8() == name ? 1 : 0;
        }
        return count;
    }
    CPActionHandler& Handler() { return mModule->GetUndoHandler(); }

    std::filesystem::path mRoot;
};

// The one message shown by the import.
std::string OnlyMessage(const CPScriptedDialogServices& dialogs)
{
    // Errors, alerts and messages are gathered, while questions such as a list choice or a text
    // prompt are left out.
    std::vector<std::string> texts;
    for (const CPDialogCallKind kind :
         {CPDialogCallKind::kError, CPDialogCallKind::kAlert, CPDialogCallKind::kMessage})
        for (const CPDialogCall& call : dialogs.CallsOf(kind))
            texts.push_back(call.text);
    // When there is not exactly one message, their number is returned as the text, so a failed
    // comparison shows "0 messages" or "2 messages" where the expected sentence should be.
    return texts.size() == 1 ? texts[0] : std::to_string(texts.size()) + " messages";
}

// The dialogs answered and recorded by the test.
class FileImportTest : public FileImportBase {
protected:
    // Imports the file and expects one message, `said`, with nothing added and nothing to undo.
    void ExpectRefused(const CPFileSpec& file, const std::string& said)
    {
        // Calls pile up over a test, so earlier ones are dropped before the single message is
        // looked for. The account must hold no operation beforehand, because the check below asks
        // for an empty list.
        mDialogs.ClearCalls();
        mModule->ImportOperationsFile(file);
        EXPECT_EQ(OnlyMessage(mDialogs), said);
        EXPECT_TRUE(Operations().empty());
        EXPECT_FALSE(Handler().CanUndo());
    }

    CPScriptedDialogServices mDialogs;
};

// Three transactions shared by two tests: -25 with the split lines -20 and -5, then -3.50, then
// 100, which makes 71.50 in all. "Courses" occurs twice as a category, and the number of the
// second transaction has nine digits.
const std::string kTwoSplits =
    Lines({"!Type:Bank", "D15/03/05",    "T-25",         "PMarché",    "LCourses", "SAlimentation",
           "$-20",       "Ecourses",     "SLoisirs",     "$-5",        "^",        "D16/03/05",
           "T-3,50",     "PBoulangerie", "MCarte bleue", "N123456789", "LCourses", "^",
           "D17/03/05",  "T100",         "PVirement",    "^"});

TEST_F(FileImportTest, QifTransactionsSplitsAndCategoriesUndoneAsOneStep)
{
    OpenWithGrid();
    // Counted before the import, because undo is expected to leave the new categories in place.
    const int32_t categoriesBefore = mCompte.GetCategoriesSet().Count();
    mModule->ImportOperationsFile(Write("Banque.QIF", kTwoSplits));

    const std::vector<OperationRecord> added = Operations();
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0].date, MakeDate(15, 3, 2005));
    EXPECT_EQ(added[0].month, 3);
    // Labels are stored in Windows-1252, so the expected text is converted before it is compared
    // with the record's bytes.
    EXPECT_EQ(PStringView(added[0].label), port::Utf8ToWin1252("Marché"));
    EXPECT_EQ(CategoryName(added[0].categoryId), "Courses");
    // Both transactions name "Courses": the first creates the category and the second finds it
    // again, so they share one id.
    EXPECT_EQ(added[1].categoryId, added[0].categoryId);
    EXPECT_EQ(CountCategoriesNamed("Courses"), 1);
    // Payee and memo are joined by a blank into one label.
    EXPECT_EQ(PStringView(added[1].label), "Boulangerie Carte bleue");
    // The field holds 7 characters, so "123456789" is cut to "1234567".
    EXPECT_EQ(PStringView(added[1].noPiece), "1234567");
    EXPECT_EQ(added[1].amount, -3.5);
    // No category line: no category, and no category of an empty name.
    EXPECT_EQ(added[2].categoryId, 0);
    EXPECT_EQ(CountCategoriesNamed(""), 0);
    // An imported operation starts in the same state as a new one of this account, so the expected
    // value is taken from a freshly initialised record and not written as a constant.
    OperationRecord initial;
    InitOperationForCompte(initial, mCompte, false);
    EXPECT_EQ(added[0].state, initial.state);

    const std::vector<SousOperationRecord> lines = SplitLines(added[0].header.number);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(CategoryName(lines[0].categoryId), "Alimentation");
    EXPECT_EQ(lines[0].amount, -20.0);
    EXPECT_EQ(PStringView(lines[0].label), "courses");
    EXPECT_EQ(CategoryName(lines[1].categoryId), "Loisirs");
    // The second split has no "E" line. Its label must be empty and must not repeat the text of
    // the split before it.
    EXPECT_EQ(PStringView(lines[1].label), "");
    EXPECT_EQ(Operations()[0].splitCount, 2);

    ASSERT_TRUE(Handler().CanUndo());
    EXPECT_EQ(Handler().GetLastAction()->GetUndoTextNumber(), 40507);
    // The log: the operation, then its split lines; undo removes them from the last.
    const auto& action = static_cast<const VRLCompteAction&>(*Handler().GetLastAction());
    // Five entries are three operations plus two split lines, so each record written has its own
    // entry in the log.
    ASSERT_EQ(action.GetLogCount(), 5);
    EXPECT_EQ(action.GetLogItem(2).kind, VRLCompteActionItem::kSousOperationAdded);
    ASSERT_TRUE(mModule->ObeyCommand(CPActionHandler::kCmdUndo));
    EXPECT_TRUE(Operations().empty());
    // Undo takes the operations back but not the categories: Courses, Alimentation and Loisirs
    // stay, which makes three more than before.
    EXPECT_EQ(mCompte.GetCategoriesSet().Count(), categoriesBefore + 3);
    // Once the action is undone, the same command redoes it, so this second call brings the three
    // operations and the two lines back.
    ASSERT_TRUE(mModule->ObeyCommand(CPActionHandler::kCmdUndo));
    EXPECT_EQ(Operations().size(), 3u);
    EXPECT_EQ(SplitLines(Operations()[0].header.number).size(), 2u);

    // The same file again adds its transactions again.
    mModule->ImportOperationsFile(Spec("Banque.QIF"));
    // Transactions already present are not recognised as such: 3 and 3 make 6.
    EXPECT_EQ(Operations().size(), 6u);
}

TEST_F(FileImportTest, OnlyBankSectionsAreImported)
{
    OpenWithGrid();
    // The amounts 1 to 7 number the transactions. T1 stands before any section header, T2 under
    // "CCard" and T3 under "Banque", and none of these comes in. T4 and T5 do, since case and
    // blanks in the header, even a no-break space before the colon, make no difference. The
    // account header before T6 is no transaction and does not end the bank section.
    mModule->ImportOperationsFile(Write("Sections.QIF", Lines({"D01/01/05",
                                                               "T1",
                                                               "PAvant",
                                                               "^",
                                                               "!Type:CCard",
                                                               "D01/01/05",
                                                               "T2",
                                                               "PCarte",
                                                               "^",
                                                               "!Type:Banque",
                                                               "D01/01/05",
                                                               "T3",
                                                               "^",
                                                               "!Type: bank ",
                                                               "D01/01/05",
                                                               "T4",
                                                               "PBanque",
                                                               "^",
                                                               "!Type\xC2\xA0:Bank",
                                                               "D01/01/05",
                                                               "T5",
                                                               "PEspace",
                                                               "^",
                                                               "!Account",
                                                               "NCompte",
                                                               "^",
                                                               "D01/01/05",
                                                               "T6",
                                                               "PSuite",
                                                               "SA",
                                                               "$6",
                                                               "D01/01/05",
                                                               "T7",
                                                               "PCoupée"})));
    const std::vector<OperationRecord> added = Operations();
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(PStringView(added[0].label), "Banque");
    EXPECT_EQ(PStringView(added[1].label), "Espace");
    // A last split line without "^" is taken; the transaction cut by the end is not.
    EXPECT_EQ(PStringView(added[2].label), "Suite");
    // "Suite" has no "^" of its own after its split line. It still keeps its label and its amount
    // of 6, so the lines of the transaction that follows do not run into it.
    ASSERT_EQ(SplitLines(added[2].header.number).size(), 1u);
    EXPECT_EQ(SplitLines(added[2].header.number)[0].amount, 6.0);
}

TEST_F(FileImportTest, QifLabelsFromPayeeAndMemo)
{
    OpenWithGrid();
    // The label field takes 99 characters, and these lengths lie around that limit. 98 plus the
    // joining blank leaves no room for the memo, 97 leaves room for one letter of it, 99 fills the
    // field, and 120 has to be cut.
    const std::string p98(98, 'p'), p97(97, 'p'), p99(99, 'p'), p120(120, 'p');
    mModule->ImportOperationsFile(Write("Labels.QIF", Lines({"!Type:Bank",
                                                             "D1/1/05",
                                                             "P" + p98,
                                                             "Mmemo",
                                                             "^",
                                                             "D1/1/05",
                                                             "P" + p97,
                                                             "Mmemo",
                                                             "^",
                                                             "D1/1/05",
                                                             "P" + p99,
                                                             "Mmemo",
                                                             "^",
                                                             "D1/1/05",
                                                             "P" + p120,
                                                             "^",
                                                             "D1/1/05",
                                                             "Mmemo seul",
                                                             "^",
                                                             "D1/1/05",
                                                             "CX",
                                                             "POpening Balance",
                                                             "T5",
                                                             "^",
                                                             "D1/1/05",
                                                             "C*",
                                                             "POpening Balance",
                                                             "^",
                                                             "D1/1/05",
                                                             "CX",
                                                             "Popening balance",
                                                             "^",
                                                             "D1/1/05",
                                                             "N" + p120,
                                                             "L" + p120,
                                                             "^"})));
    const std::vector<OperationRecord> added = Operations();
    // Nine transactions give eight operations. The one with "CX" and the payee "Opening Balance"
    // sets the opening balance instead. The same payee with "C*", or spelled with a small "o", is
    // an ordinary operation.
    ASSERT_EQ(added.size(), 8u);
    // Over-long texts are cut to what their fields hold.
    EXPECT_EQ(PStringView(added[7].noPiece), std::string(7, 'p'));
    // The length of a category name is not fixed here: the text must be non-empty and made of the
    // letters given, wherever it is cut.
    const std::string category = CategoryName(added[7].categoryId);
    EXPECT_FALSE(category.empty());
    EXPECT_EQ(category, std::string(category.size(), 'p'));
    EXPECT_EQ(PStringView(added[0].label), p98); // no blank left at the end
    EXPECT_EQ(PStringView(added[1].label), p97 + " m");
    EXPECT_EQ(PStringView(added[2].label), p99);
    EXPECT_EQ(PStringView(added[3].label), p99);
    EXPECT_EQ(PStringView(added[4].label), "memo seul");
    EXPECT_EQ(PStringView(added[5].label), "Opening Balance");
    EXPECT_EQ(PStringView(added[6].label), "opening balance");
}

TEST_F(FileImportTest, OpeningBalanceMakesThePointeBalanceTheFilesAndIsUndone)
{
    // The pointe balance is the report plus the pointe operations, here 200 + 150 = 350.
    MontantSet report;
    report.Set(0.0, 0.0, 200.0);
    mCompte.SetReport(report);
    Add(150.0, Day(1), "pointée", kStatePointe);
    OpenWithGrid();
    MontantSet balance;
    ASSERT_DOUBLE_EQ(mCompte.GetBalance(balance).pointe, 350.0);

    mModule->ImportOperationsFile(
        Write("Solde.QIF", Lines({"!Type:Bank", "D01/01/05", "CX", "POpening Balance", "T1,000.00", "^"})));
    // The file's 1,000.00 is the balance wanted, not an amount to add. With 150 already pointe,
    // the report has to become 850 for the two to make 1000. No operation is created for it, so
    // the count stays at 1.
    EXPECT_DOUBLE_EQ(mCompte.GetBalance(balance).pointe, 1000.0);
    EXPECT_EQ(Operations().size(), 1u);
    ASSERT_TRUE(Handler().CanUndo());
    ASSERT_TRUE(Handler().UndoLastAction());
    // Undo restores the report itself, and the balance of 350 follows from it. Redo must reach
    // 1000 again.
    EXPECT_DOUBLE_EQ(mCompte.GetReport(report).pointe, 200.0);
    EXPECT_DOUBLE_EQ(mCompte.GetBalance(balance).pointe, 350.0);
    ASSERT_TRUE(Handler().RedoLastAction());
    EXPECT_DOUBLE_EQ(mCompte.GetBalance(balance).pointe, 1000.0);
}

TEST_F(FileImportTest, AnImpossibleDateRefusesTheWholeFileNamingItsLine)
{
    // One operation is there beforehand, so the test can tell "nothing added" from "account
    // emptied", and its record number shows that it was not rewritten.
    Add(10.0, Day(1), "avant");
    OpenWithGrid();
    const std::vector<OperationRecord> before = Operations();
    const int32_t categories = mCompte.GetCategoriesSet().Count();
    mModule->ImportOperationsFile(Write(
        "Mauvais.QIF", Lines({"!Type:Bank", "D01/02/05", "T1", "LUn", "SA", "$1", "^", "D02/02/05", "T2", "^",
                              "D31/02/05", "T3", "^", "D03/02/05", "T4", "^", "D04/02/05", "T5", "^"})));
    EXPECT_EQ(OnlyMessage(mDialogs),
              "Date incorrecte à la ligne 11 : « 31/02/05 ». Le fichier n'a pas été importé.");
    ASSERT_EQ(Operations().size(), before.size());
    EXPECT_EQ(Operations()[0].header.number, before[0].header.number);
    EXPECT_EQ(mCompte.GetCategoriesSet().Count(), categories);
    EXPECT_FALSE(Handler().CanUndo());
    MontantSet balance;
    EXPECT_NEAR(mCompte.GetBalance(balance).Total(), 10.0, 0.0001);
}

// Other programs write their dates month first: one date that reads only that way sets the
// order for the whole file.
TEST_F(FileImportTest, DatesReadInTheOrderTheWholeFileShows)
{
    struct Case {
        const char* name;
        std::vector<std::string> dates;
        std::vector<int32_t> expected; // empty: refused
    };
    // "12/31'05" can only be month first, so "01/03/95" in the same file becomes 3 January.
    // "31/12/05" decides for day first in the same way. When both orders would do, the day comes
    // first: "05/06/07" is 5 June 2007. In the mixed file no single order reads both of the last
    // two dates.
    const std::vector<Case> cases = {
        {"month first",
         {"01/03/95", "12/31'05", "2/14/2006"},
         {MakeDate(3, 1, 1995), MakeDate(31, 12, 2005), MakeDate(14, 2, 2006)}},
        {"day first", {"01/03/95", "31/12/05"}, {MakeDate(1, 3, 1995), MakeDate(31, 12, 2005)}},
        {"ambiguous", {"01/03/95", "05/06/07"}, {MakeDate(1, 3, 1995), MakeDate(5, 6, 2007)}},
        {"mixed", {"01/03/95", "12/31/05", "31/12/05"}, {}},
    };
    OpenWithGrid();
    for (const Case& c : cases) {
        std::vector<std::string> lines = {"!Type:Bank"};
        for (const std::string& date : c.dates)
            lines.insert(lines.end(), {"D" + date, "T-1", "PTiers", "^"});
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        mDialogs.ClearCalls();
        mModule->ImportOperationsFile(Write("Dates.QIF", text));
        std::vector<int32_t> dates;
        for (const OperationRecord& record : Operations())
            dates.push_back(record.date.Stored());
        EXPECT_EQ(dates, c.expected) << c.name;
        // A refused file leaves nothing to undo. After an accepted one the undo empties the
        // account, as the next case compares all the operations it finds.
        if (c.expected.empty()) {
            EXPECT_EQ(OnlyMessage(mDialogs),
                      "Date incorrecte à la ligne 10 : « 31/12/05 ». Le fichier n'a pas été importé.");
        } else {
            EXPECT_TRUE(mDialogs.Calls().empty()) << c.name;
            ASSERT_TRUE(Handler().UndoLastAction()) << c.name;
        }
    }
}

TEST_F(FileImportTest, AMonthFirstFileWithItsOpeningBalanceComesInWhole)
{
    std::vector<std::string> lines = {"!Type:Bank", "D12/31/94", "CX", "POpening Balance", "T1,000.00", "^"};
    double sum = 0.0;
    // The day is at most 28, so each date exists in its month. For n = 12 the date is 1/13/95,
    // which can be read month first only, while for n = 1 it is 2/2/95, which reads either way.
    for (int n = 1; n <= 142; ++n) {
        const int month = 1 + n % 12;
        const int day = 1 + n % 28;
        lines.push_back("D" + std::to_string(month) + "/" + std::to_string(day) + "/95");
        lines.push_back("T-" + std::to_string(n) + ".25");
        lines.push_back("PTiers " + std::to_string(n));
        lines.push_back("^");
        sum -= n + 0.25;
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    OpenWithGrid();
    mModule->ImportOperationsFile(Write("Export.QIF", text));
    EXPECT_TRUE(mDialogs.Calls().empty());
    const std::vector<OperationRecord> added = Operations();
    ASSERT_EQ(added.size(), 142u);
    // The operations are expected in the order of the file, each with month and day the right way
    // round.
    for (int n = 1; n <= 142; ++n)
        EXPECT_EQ(added[size_t(n - 1)].date, MakeDate(uint16_t(1 + n % 28), uint16_t(1 + n % 12), 1995)) << n;
    MontantSet balance;
    mCompte.GetBalance(balance);
    // Only the opening balance is pointe; the imported operations count in the total alone. The
    // amounts add up to 10153 + 142 * 0.25 = 10188.50, so the total is 1000 - 10188.50 = -9188.50.
    EXPECT_NEAR(balance.pointe, 1000.0, 0.0001);
    EXPECT_NEAR(balance.Total(), 1000.0 + sum, 0.0001);
}

TEST_F(FileImportTest, AFileWithoutBankTransactionsIsSaidAndChangesNothing)
{
    OpenWithGrid();
    // The sections it holds are named, and that bank sections are the ones read.
    const std::string sections =
        "Ce fichier QIF ne contient aucune opération bancaire : ses sections sont de type ";
    const std::string read =
        ", et seules les sections «\u00A0Bank\u00A0» sont importées dans le registre. Rien "
        "n'a été importé.";
    // Section types are listed once each, in the order they first occur, with blanks trimmed and
    // case ignored: "Cash ", "CCard" and "cash" give "Cash, CCard". A file with an account header
    // but no typed section has nothing to list and gets the shorter message.
    const struct {
        std::string text;
        std::string said;
    } cases[] = {
        {Lines({"!Type:Invst", "D01/02/05", "NBuy", "YAction", "I10", "Q3", "T30", "^"}),
         sections + "Invst" + read},
        {Lines({"!Type:CCard", "D01/02/05", "T-30", "PLibrairie", "^"}), sections + "CCard" + read},
        {Lines({"!Type:Cash ", "D01/02/05", "T-3", "^", "!Type:CCard", "D01/02/05", "T-30", "^", "!type:cash",
                "D02/02/05", "T-4", "^"}),
         sections + "Cash, CCard" + read},
        {Lines({"!Account", "NCompte", "^", "D01/02/05", "T-30", "^"}),
         "Ce fichier QIF ne contient aucune opération bancaire : rien n'a été importé."},
    };
    for (const auto& c : cases) {
        // A failure inside ExpectRefused would point at that shared helper, so the trace adds the
        // text of the case it came from.
        SCOPED_TRACE(c.text);
        ExpectRefused(Write("Titres.QIF", c.text), c.said);
    }
}

// The column dialog answered by the test: confirmed or cancelled, its columns noted.
// A QIF text of several accounts brings one account's operations into this one: the account of
// this account's name, else the one chosen in the list; choosing none refuses the file naming its
// accounts, nothing added. Never the operations of every account, dollars read as euros.
TEST_F(FileImportTest, AQifOfSeveralAccountsBringsOneAccountOnly)
{
    OpenWithGrid();
    const std::string refused =
        "Ce fichier QIF contient les opérations de plusieurs comptes («\u00A0Compte courant\u00A0», "
        "«\u00A0Livret\u00A0», «\u00A0Dollars\u00A0») et aucun n'a été choisi : les opérations d'un compte "
        "seulement s'importent dans un compte. Rien n'a été importé.";
    struct Case {
        const char* name;
        std::string bytes;
        int16_t row; // the row chosen in the list, -1 for Cancel, 0 for no list
        std::vector<double> amounts;
        std::string said;
    };
    // The first text has an account of this account's name and is imported without a question. The
    // renamed text has none, so the list is shown. The amounts tell which account was read, and a
    // mix of two accounts would not match any case.
    const Case cases[] = {
        {"this account's name", SeveralAccountsQif(), 0, {-150.0, -42.5, 2000.0}, ""},
        {"the savings chosen", SeveralAccountsQifRenamed(), 2, {150.0, 1.25}, ""},
        {"the dollars chosen", SeveralAccountsQifRenamed(), 3, {-30.0, 500.0}, ""},
        {"none chosen", SeveralAccountsQifRenamed(), -1, {}, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDialogs.ClearCalls();
        // The answers are queued before the import, because the list is shown from inside it. The
        // case counts rows from 1 and the scripted answer from 0.
        if (c.row > 0)
            mDialogs.AnswerRow(int16_t(c.row - 1));
        else if (c.row < 0)
            mDialogs.Cancel();
        mModule->ImportOperationsFile(WriteBytes("Comptes.QIF", c.bytes));
        std::vector<double> amounts;
        for (const OperationRecord& operation : Operations())
            amounts.push_back(operation.amount);
        // Both sides are sorted, so the amounts are compared without regard to the order of the
        // operations.
        std::sort(amounts.begin(), amounts.end());
        std::vector<double> expected = c.amounts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(amounts, expected);
        // The list is asked for exactly once when no name matches and not at all when one does.
        EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kChooseListRow).size(), c.row != 0 ? 1u : 0u);
        if (c.row != 0) {
            EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kChooseListRow)[0].text,
                      "Ce fichier QIF contient les opérations de plusieurs comptes. Lequel importer dans "
                      "«\u00A0Courant\u00A0» ?");
        }
        EXPECT_EQ(c.said.empty() ? "" : OnlyMessage(mDialogs), c.said);
        // The refused case leaves nothing to undo. The others are undone so that each case starts
        // from an empty account.
        if (Handler().CanUndo()) {
            ASSERT_TRUE(mModule->ObeyCommand(CPActionHandler::kCmdUndo));
        }
        EXPECT_TRUE(Operations().empty());
    }
}

// The refusal names the accounts of the text, each between its guillemets, within the message:
// the names that fit whole, then an ellipsis, and the message's end always there.
TEST_F(FileImportTest, TheAccountsNamedByTheRefusalKeepTheirGuillemets)
{
    using namespace std::string_literals;
    OpenWithGrid();
    // Builds one account header and one bank transaction for each name. The "s" suffixes are
    // needed: a loop over a braced list must find a single element type, and "N" + name is already
    // a std::string.
    const auto text = [](const std::vector<std::string>& names) {
        std::vector<std::string> lines;
        for (const std::string& name : names) {
            for (const std::string& line : {"!Account"s, "N" + name, "TBank"s, "^"s, "!Type:Bank"s,
                                            "D15/03/2026"s, "T-1,00"s, "PCafé"s, "^"s})
                lines.push_back(line);
        }
        return Lines(lines);
    };
    const std::string end = ") et aucun n'a été choisi : les opérations d'un compte seulement s'importent "
                            "dans un compte. Rien n'a été importé.";
    const std::string start = "Ce fichier QIF contient les opérations de plusieurs comptes (";
    struct Case {
        std::vector<std::string> names;
        std::string listed;
    };
    // In Windows-1252 the fixed start takes 61 characters and the fixed end 114, which leaves 80
    // of 255 for the names. The second case fills them exactly: 38 for the first name with its
    // guillemets, 2 for the comma and blank, 37 for the second name and 3 for the final ellipsis.
    // In the third, 72 letters, an ellipsis, the guillemets with their blanks and the final
    // ellipsis make 80 as well.
    const Case cases[] = {
        {{"Compte Paris", "Compte Londres"}, "«\u00A0Compte Paris\u00A0», «\u00A0Compte Londres\u00A0»"},
        {{"Compte joint de Madame et Monsieur", "Compte Londres en livres sterling", "Compte Paris"},
         "«\u00A0Compte joint de Madame et Monsieur\u00A0», «\u00A0Compte Londres en livres sterling\u00A0», "
         "…"},
        {{std::string(120, 'A'), "Compte Londres"}, "«\u00A0" + std::string(72, 'A') + "…\u00A0», …"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.back());
        mDialogs.ClearCalls();
        mDialogs.Cancel();
        mModule->ImportOperationsFile(Write("Comptes.QIF", text(c.names)));
        const std::string said = OnlyMessage(mDialogs);
        EXPECT_EQ(said.substr(0, start.size()), start);
        // The sizes are unsigned, so the message must be at least as long as its two fixed parts
        // before their lengths are subtracted below.
        ASSERT_GE(said.size(), start.size() + end.size());
        EXPECT_EQ(said.substr(said.size() - end.size()), end);
        EXPECT_EQ(said.substr(start.size(), said.size() - start.size() - end.size()), c.listed);
        // Guillemets, accents and the ellipsis take several bytes in UTF-8, so the limit is
        // measured on the converted text.
        EXPECT_LE(port::Utf8ToWin1252(said).size(), 255u);
        EXPECT_TRUE(Operations().empty());
    }
}

// Another program's usual export heads each account with its balance ("$") and writes its
// operations under "!Type:Cash" or "!Type:CCard" whatever the account: only bank sections come
// in, an account header's balance with them; a text of no bank section changes nothing, not the
// opening balance either, leaves nothing to undo and names its sections.
TEST_F(FileImportTest, AnAccountsBalanceComesInOnlyWithItsBankSection)
{
    // A report other than zero is set first, so that an import that wrongly touched the opening
    // balance would show.
    MontantSet report;
    report.Set(0.0, 0.0, 1520.45);
    mCompte.SetReport(report);
    OpenWithGrid();
    // A null balance leaves the "$" line out altogether, which is not the same as a balance of
    // zero.
    const auto header = [](const char* name, const char* balance) {
        std::vector<std::string> lines = {"!Account", std::string("N") + name, "TBank"};
        if (balance != nullptr)
            lines.push_back(std::string("$") + balance);
        lines.push_back("^");
        return lines;
    };
    const auto section = [](const char* type, const char* amount, const char* label) {
        return std::vector<std::string>{std::string("!Type:") + type, "D15/03/2026",
                                        std::string("T") + amount, std::string("P") + label, "^"};
    };
    const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> lines;
        for (const auto& part : parts)
            lines.insert(lines.end(), part.begin(), part.end());
        return Lines(lines);
    };
    const auto none = [](const char* types) {
        return std::string(
                   "Ce fichier QIF ne contient aucune opération bancaire : ses sections sont de type ") +
               types +
               ", et seules les sections «\u00A0Bank\u00A0» sont importées dans le registre. Rien "
               "n'a été importé.";
    };
    // The export first lists its accounts with their balances between the two AutoSwitch lines,
    // then repeats each header in front of that account's operations. So a balance is met twice,
    // the first time before any section is known.
    const std::vector<std::string> autoSwitch = {"!Option:AutoSwitch",
                                                 "!Account",
                                                 "NCourant",
                                                 "TBank",
                                                 "$1 850,00",
                                                 "^",
                                                 "NLivret",
                                                 "TBank",
                                                 "$300,00",
                                                 "^",
                                                 "!Clear:AutoSwitch"};
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> labels; // the operations imported
        double pointe;                   // the opening balance after the import
        std::string said;
    };
    // The file's "Courant" is this account, so no choice is asked for. Its 1 850,00 replaces the
    // report only when its own section is a bank one. In the last case the bank section belongs to
    // "Livret": it brings in neither its operation nor either balance, yet "Bank" is named among
    // the sections found.
    const Case cases[] = {
        {"cash, with a balance",
         join({header("Courant", "1 850,00"), section("Cash", "-12,50", "Kiosque")}),
         {},
         1520.45,
         none("Cash")},
        {"card, with a balance",
         join({header("Courant", "1 850,00"), section("CCard", "-40,00", "Librairie")}),
         {},
         1520.45,
         none("CCard")},
        {"cash, without a balance",
         join({header("Courant", nullptr), section("Cash", "-12,50", "Kiosque")}),
         {},
         1520.45,
         none("Cash")},
        {"cash and card, two accounts, balances listed",
         join({autoSwitch, header("Courant", "1 850,00"), section("Cash", "-12,50", "Kiosque"),
               header("Livret", "300,00"), section("CCard", "-40,00", "Librairie")}),
         {},
         1520.45,
         none("Cash, CCard")},
        {"bank, with a balance",
         join({header("Courant", "1 850,00"), section("Bank", "-12,50", "Kiosque")}),
         {"Kiosque"},
         1850.0,
         ""},
        {"bank, without a balance",
         join({header("Courant", nullptr), section("Bank", "-12,50", "Kiosque")}),
         {"Kiosque"},
         1520.45,
         ""},
        {"bank for this account, cash for the other",
         join({autoSwitch, header("Courant", "1 850,00"), section("Bank", "-12,50", "Kiosque"),
               header("Livret", "300,00"), section("Cash", "-40,00", "Librairie")}),
         {"Kiosque"},
         1850.0,
         ""},
        {"cash for this account, bank for the other",
         join({autoSwitch, header("Courant", "1 850,00"), section("Cash", "-12,50", "Kiosque"),
               header("Livret", "300,00"), section("Bank", "-40,00", "Librairie")}),
         {},
         1520.45,
         none("Cash, Bank")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDialogs.ClearCalls();
        mModule->ImportOperationsFile(Write("Courant.QIF", c.text));
        std::vector<std::string> labels;
        for (const OperationRecord& operation : Operations())
            labels.emplace_back(PStringView(operation.label));
        EXPECT_EQ(labels, c.labels);
        EXPECT_NEAR(mCompte.GetReport(report).pointe, c.pointe, 0.001);
        EXPECT_EQ(c.said.empty() ? std::string() : OnlyMessage(mDialogs), c.said);
        // An import either succeeds without a message and can be undone, or says why not and
        // leaves no step.
        EXPECT_EQ(Handler().CanUndo(), c.said.empty());
        if (Handler().CanUndo()) {
            ASSERT_TRUE(mModule->ObeyCommand(CPActionHandler::kCmdUndo));
        }
        EXPECT_TRUE(Operations().empty());
        // Undo takes back the opening balance along with the operations, so each case starts again
        // from 1520.45.
        EXPECT_NEAR(mCompte.GetReport(report).pointe, 1520.45, 0.001);
    }
}

class DialogImportAction : public VRLListImportFileAction {
public:
    DialogImportAction(VRLCompteList& list, const CPFileSpec& file, bool confirm)
        : VRLListImportFileAction(list, file), mConfirm(confirm)
    {
    }
    // Replaces the column dialog: notes what the dialog was prepared with, then answers as told at
    // construction. It is reached for column texts only, so ran staying false shows that a file
    // was read as QIF or refused before any question.
    bool RunTextDialog(CPImportDialog& dialog, int16_t recordCount, CPTabCrStream&) override
    {
        ran = true;
        records = recordCount;
        // Columns are numbered from 1. Only those already linked to a field are noted, which shows
        // what a first line of titles linked without the person's help.
        for (int16_t c = 1; c <= dialog.GetColumnCount(); ++c) {
            Str255 name;
            bool used = false;
            dialog.GetColumn(c, name, used);
            if (used)
                linked.push_back(name.ToUtf8());
        }
        return mConfirm;
    }
    bool ran = false;
    int16_t records = 0;
    std::vector<std::string> linked;

private:
    bool mConfirm;
};

// A QIF or text export of another program (HomeBank writes UTF-8 without a byte-order mark) comes
// in with every accent right, whatever its encoding; a tab in an amount's line is a blank of it.
TEST_F(FileImportTest, FilesInUtf8OrWindows1252ComeInWithTheirAccents)
{
    // The last transaction has "T12,50\tDB": the tab counts as a blank and the debit mark makes
    // the amount -12.50.
    const std::string qif = Lines({"!Type:Bank",
                                   "D05/06/26",
                                   "T-45,20",
                                   "PEDF Électricité",
                                   "LFactures:Énergie",
                                   "^",
                                   "D06/06/26",
                                   "T-12,50",
                                   "PPharmacie",
                                   "MOrdonnance n° 7",
                                   "LSanté:Pharmacie",
                                   "^",
                                   "D07/06/26",
                                   "T3,21",
                                   "PBanque",
                                   "LRevenus:Intérêts",
                                   "^",
                                   "D08/06/26",
                                   "T12,50\tDB",
                                   "PCafé crème €",
                                   "^"});
    const std::string text = Lines({"Date\tLibellé\tMontant", "09/06/26\tBœuf à l'étal\t-2,50"});
    enum class Encoding { kWin1252, kUtf8, kUtf8Marked };
    OpenWithGrid();
    for (const Encoding encoding : {Encoding::kWin1252, Encoding::kUtf8, Encoding::kUtf8Marked}) {
        // Turns the one UTF-8 source into the bytes of the encoding tested. The marked form is the
        // same UTF-8 with its three-byte mark in front.
        const auto bytes = [&](const std::string& utf8) {
            if (encoding == Encoding::kWin1252)
                return port::Utf8ToWin1252(utf8);
            return encoding == Encoding::kUtf8Marked ? "\xEF\xBB\xBF" + utf8 : utf8;
        };
        SCOPED_TRACE(int(encoding));
        mModule->ImportOperationsFile(WriteBytes("HomeBank.qif", bytes(qif)));
        // The action is run directly and not posted, so the operations remain and nothing enters
        // the undo list for it. Four QIF transactions and one text line make the five operations
        // expected.
        DialogImportAction textImport(*mModule, WriteBytes("Export.TXT", bytes(text)), true);
        EXPECT_TRUE(textImport.Do());
        EXPECT_TRUE(mDialogs.Calls().empty());
        const std::vector<OperationRecord> added = Operations();
        ASSERT_EQ(added.size(), 5u);
        std::vector<std::string> labels, categories;
        std::vector<double> amounts;
        for (const OperationRecord& record : added) {
            labels.push_back(port::Win1252ToUtf8(PStringView(record.label)));
            categories.push_back(CategoryName(record.categoryId));
            amounts.push_back(record.amount);
        }
        EXPECT_EQ(labels, (std::vector<std::string>{"EDF Électricité", "Pharmacie Ordonnance n° 7", "Banque",
                                                    "Café crème €", "Bœuf à l'étal"}));
        EXPECT_EQ(categories, (std::vector<std::string>{"Factures:Énergie", "Santé:Pharmacie",
                                                        "Revenus:Intérêts", "", ""}));
        EXPECT_EQ(amounts, (std::vector<double>{-45.2, -12.5, 3.21, -12.5, -2.5}));
        EXPECT_EQ(added[3].date, MakeDate(8, 6, 2026));
        // Categories outlive the operations deleted at the end of each round. A name read
        // differently in one encoding would not match, and one not found again would be counted
        // twice.
        EXPECT_EQ(CountCategoriesNamed("Santé:Pharmacie"), 1);
        OperationRecord record;
        // There is no step in the loop header: each pass deletes the operation found first, so the
        // search starts over until none is left.
        for (int32_t position = 0; mCompte.GetFirstOperation(record, position);)
            mCompte.DeleteOperation(position);
    }
}

// The encodings at the edge of the rule: UTF-16 (either byte order, with or without a byte-order
// mark) is refused naming it, before anything is read or asked; Windows-1252 whose every accent
// stands before a punctuation mark, and so reads as UTF-8 too, comes in as the Windows-1252 it is.
TEST_F(FileImportTest, Utf16IsRefusedAndWindows1252ThatLooksLikeUtf8ComesInAsWritten)
{
    // "PAYÉ…" is C9 85 (U+0245 in UTF-8), "REÇU…" C7 85, "ABONNÉ–" C9 96.
    const std::vector<std::string> labels = {"PAY\xC9\x85 EDF", "RE\xC7\x85 CAF", "ABONN\xC9\x96 MOBILE"};
    const std::string qif = "!Type:Bank\r\nD05/06/26\r\nT-45,20\r\nP" + labels[0] + "\r\n^\r\nD06/06/26\r\n" +
                            "T12,50\r\nP" + labels[1] + "\r\n^\r\nD07/06/26\r\nT-3,21\r\nP" + labels[2] +
                            "\r\n^\r\n";
    // A text's titles link its columns: "Affectation" is one without an accent.
    const std::string text = "Date\tAffectation\tMontant\r\n09/06/26\t" + labels[0] + "\t-2,50\r\n";
    // Checks the premise of the test: the bytes must pass as UTF-8, or the import would not have
    // to choose between two possible readings.
    ASSERT_TRUE(port::IsUtf8Text(qif));
    ASSERT_TRUE(port::IsUtf8Text(text));
    OpenWithGrid();
    mModule->ImportOperationsFile(WriteBytes("Banque.qif", qif));
    DialogImportAction textImport(*mModule, WriteBytes("Export.TXT", text), true);
    EXPECT_TRUE(textImport.Do());
    EXPECT_TRUE(mDialogs.Calls().empty()) << OnlyMessage(mDialogs);
    std::vector<std::string> read;
    for (const OperationRecord& record : Operations())
        read.emplace_back(PStringView(record.label));
    // The text has no label column, so its operation has an empty label. The accented word went to
    // "Affectation" and is looked up there by id.
    ASSERT_EQ(read, (std::vector<std::string>{labels[0], labels[1], labels[2], ""}));
    Str255 affectation;
    mCompte.GetAffectationsSet().GetName(Operations()[3].affectationId, affectation);
    EXPECT_EQ(std::string(PStringView(affectation.GetPtr())), labels[0]);
    OperationRecord record;
    // The refusals below expect an account without operations.
    for (int32_t position = 0; mCompte.GetFirstOperation(record, position);)
        mCompte.DeleteOperation(position);

    const auto utf16 = [](const std::string& win1252, bool bigEndian, bool marked) {
        // The text is widened to two-byte units in the byte order asked for, with or without the
        // mark.
        return WideTextBytes(port::Win1252ToUtf16(win1252), 2, bigEndian, marked);
    };
    const std::string refused =
        "Ce fichier est en UTF-16, un codage que le programme ne lit pas : il lit les textes en UTF-8 ou en "
        "Windows-1252 (ANSI). Enregistrez-le dans l'un de ces codages, puis importez-le à nouveau. "
        "Le fichier n'a pas été importé.";
    for (const bool bigEndian : {false, true}) {
        for (const bool marked : {false, true}) {
            SCOPED_TRACE(std::string(bigEndian ? "UTF-16 BE" : "UTF-16 LE") + (marked ? " marked" : ""));
            ExpectRefused(WriteBytes("Large.QIF", utf16(qif, bigEndian, marked)), refused);
            // The same bytes under two names: each takes the QIF way, and both must give the same
            // refusal.
            ExpectRefused(WriteBytes("Large.qif.txt", utf16(qif, bigEndian, marked)), refused);
            DialogImportAction wide(*mModule, WriteBytes("Large.TXT", utf16(text, bigEndian, marked)), true);
            // Run directly, the action reports the refusal by throwing. Through the module the
            // same sentence is shown as a message, as the two calls above expect. The failure
            // added after Do catches a file that was read after all.
            try {
                wide.Do();
                ADD_FAILURE() << "a UTF-16 text read";
            } catch (const CPException& failure) {
                EXPECT_EQ(Str255(failure.GetMessage()).ToUtf8(), refused);
            }
            EXPECT_FALSE(wide.ran);
            EXPECT_TRUE(Operations().empty());
        }
    }
}

// What cannot be read as written refuses the file, naming the line and why, with nothing added.
TEST_F(FileImportTest, AmountsAndCharactersThatCannotBeReadRefuseTheFileNamingTheLine)
{
    const auto qif = [](const std::string& amount, const std::string& payee = "Loyer") {
        return Lines(
            {"!Type:Bank", "D05/06/26", "T-1,00", "PA", "^", "D05/07/26", "T" + amount, "P" + payee, "^"});
    };
    // A tab shows as a blank in the message, and a character the program has no code for shows as
    // "?". "-12,50 DB" is refused though both marks mean a debit, because the direction may be
    // given once only.
    const struct {
        std::string bytes;
        std::string said;
    } cases[] = {
        {qif("7,00\tUSD"),
         "Montant à la ligne 7 : «\u00A07,00 USD\u00A0» : le mot qui l'accompagne n'est ni une "
         "marque de débit ou de crédit (DB, CR) ni la devise du compte. Le fichier n'a pas été "
         "importé."},
        {qif("-12,50 DB"),
         "Montant à la ligne 7 : «\u00A0-12,50 DB\u00A0» : son sens est donné deux fois (un "
         "signe ou des parenthèses et une marque DB ou CR, ou deux marques). Gardez-en un seul. "
         "Le fichier n'a pas été importé."},
        {qif("12\t50"),
         "Montant incorrect à la ligne 7 : «\u00A012 50\u00A0». Le fichier n'a pas été importé."},
        {qif("-18,40\tO"),
         "Montant à la ligne 7 : «\u00A0-18,40 O\u00A0» : le mot qui l'accompagne n'est ni une "
         "marque de débit ou de crédit (DB, CR) ni la devise du compte. Le fichier n'a pas été "
         "importé."},
        {qif("-1 120,00", "Café ☕ Loyer"), "Caractère U+2615 à la ligne 8 («\u00A0PCafé ? Loyer\u00A0») : il "
                                           "n'existe pas dans les textes du programme "
                                           "(Windows-1252). Le fichier n'a pas été importé."},
    };
    OpenWithGrid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        ExpectRefused(WriteBytes("Refus.QIF", c.bytes), c.said);
    }
    // A text file too, before its columns are asked.
    DialogImportAction textImport(*mModule, WriteBytes("Refus.TXT", "01/02/05\tCaf\xC3\xA9 \xE2\x98\x95\r\n"),
                                  true);
    try {
        textImport.Do();
        ADD_FAILURE() << "a character outside Windows-1252 read";
    } catch (const CPException& failure) {
        EXPECT_EQ(Str255(failure.GetMessage()).ToUtf8(),
                  "Caractère U+2615 à la ligne 1 («\u00A001/02/05 Café ?\u00A0») : il n'existe pas dans les "
                  "textes du programme (Windows-1252). Le fichier n'a pas été importé.");
    }
    // The refusal came before the columns were asked for.
    EXPECT_FALSE(textImport.ran);
}

// The rows of the encoding rule that refuse, in the register's QIF and text imports alike: a
// UTF-8 file in Greek or Cyrillic (never read as Windows-1252 shaped like UTF-8) and a zero byte
// in a Windows-1252 label, memo, amount or date refuse the file naming the line, shown whole,
// before anything is read or asked, with nothing added.
TEST_F(FileImportTest, AnotherAlphabetOrAZeroByteRefusesTheFileNamingTheLine)
{
    using namespace std::string_literals;
    const auto qif = [](const std::string& date, const std::string& amount, const std::string& payee,
                        const std::string& memo) {
        return "!Type:Bank\r\nD05/06/26\r\nT-1,00\r\nPA\r\n^\r\nD" + date + "\r\nT" + amount + "\r\nP" +
               payee + "\r\nM" + memo + "\r\n^\r\n";
    };
    const std::string tail = " : il n'existe pas dans les textes du programme (Windows-1252). Le fichier n'a "
                             "pas été importé.";
    // The first unreadable character is named, and each one in the line is shown as "?", five for
    // the Greek word and six for the Cyrillic one. The "s" suffix keeps a literal's full length,
    // zero bytes included. The date is written as two adjacent literals because "\07" would
    // otherwise be read as a single octal escape.
    const struct {
        const char* name;
        std::string qif;
        std::string qifSaid;
        std::string text; // the same in a tab text
        std::string textSaid;
    } cases[] = {
        {"Greek", qif("05/07/26", "-12,50", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "Loyer"),
         "Caractère U+0391 à la ligne 8 («\u00A0P?????\u00A0»)" + tail,
         "Date\tLibelle\tMontant\r\n05/07/26\t\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\t-12,50\r\n",
         "Caractère U+0391 à la ligne 2 («\u00A005/07/26 ????? -12,50\u00A0»)" + tail},
        {"Cyrillic", qif("05/07/26", "-12,50", "Loyer", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"),
         "Caractère U+041F à la ligne 9 («\u00A0M??????\u00A0»)" + tail,
         "Date\tLibelle\tMontant\r\n05/07/26\t\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\t-1\r\n",
         "Caractère U+041F à la ligne 2 («\u00A005/07/26 ?????? -1\u00A0»)" + tail},
        {"a zero in a label", qif("05/07/26", "-12,50", "Pharma\0cie Sant\xE9"s, "Ordonnance"),
         "Caractère U+0000 à la ligne 8 («\u00A0PPharma?cie Santé\u00A0»)" + tail,
         "Date\tLibell\xE9\tMontant\r\n05/07/26\tPharma\0cie Sant\xE9\t-12,50\r\n"s,
         "Caractère U+0000 à la ligne 2 («\u00A005/07/26 Pharma?cie Santé -12,50\u00A0»)" + tail},
        {"a zero in a memo", qif("05/07/26", "-12,50", "Loyer", "juin\0 2026"s),
         "Caractère U+0000 à la ligne 9 («\u00A0Mjuin? 2026\u00A0»)" + tail, "", ""},
        {"a zero in an amount", qif("05/07/26", "-12\0,50"s, "Loyer", "juin"),
         "Caractère U+0000 à la ligne 7 («\u00A0T-12?,50\u00A0»)" + tail,
         "Date\tLibell\xE9\tMontant\r\n05/07/26\tLoyer\t-12\0,50\r\n"s,
         "Caractère U+0000 à la ligne 2 («\u00A005/07/26 Loyer -12?,50\u00A0»)" + tail},
        {"a zero in a date",
         qif("05/0\0"
             "7/26"s,
             "-12,50", "Loyer", "juin"),
         "Caractère U+0000 à la ligne 6 («\u00A0D05/0?7/26\u00A0»)" + tail, "", ""},
    };
    OpenWithGrid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(WriteBytes("Refus.QIF", c.qif), c.qifSaid);
        // A case without a tab text is tried as QIF alone.
        if (c.text.empty())
            continue;
        DialogImportAction textImport(*mModule, WriteBytes("Refus.TXT", c.text), true);
        try {
            textImport.Do();
            ADD_FAILURE() << "read";
        } catch (const CPException& failure) {
            EXPECT_EQ(Str255(failure.GetMessage()).ToUtf8(), c.textSaid);
        }
        EXPECT_FALSE(textImport.ran);
        EXPECT_TRUE(Operations().empty());
    }
}

// Another program's French text export (UTF-8, CR LF, its thousands grouped by a point, a
// no-break or a narrow no-break space) reads as the QIF import and the operation dialog read it;
// a text with one amount that does not read is refused naming its line, with nothing added.
TEST_F(FileImportTest, ATextExportReadsItsAmountsAsTheOperationDialogDoes)
{
    // The same amount is written four ways: grouped by a point, by a no-break space, by a narrow
    // no-break space, and not grouped. U+202F is not in Windows-1252, so it must be taken as a
    // blank and not refused as an unknown character.
    const std::string text =
        "Date\tLibellé\tMontant\r\n01/06/26\tA\t1.150,00\r\n02/06/26\tB\t1\u00A0150,00\r\n"
        "03/06/26\tC\t1\u202F150,00\r\n04/06/26\tD\t1150,00\r\n";
    OpenWithGrid();
    DialogImportAction textImport(*mModule, WriteBytes("Export.TXT", text), true);
    EXPECT_TRUE(textImport.Do());
    EXPECT_TRUE(mDialogs.Calls().empty()) << OnlyMessage(mDialogs);
    std::vector<double> amounts;
    for (const OperationRecord& record : Operations())
        amounts.push_back(record.amount);
    EXPECT_EQ(amounts, (std::vector<double>{1150, 1150, 1150, 1150}));
    OperationRecord record;
    // The account is emptied so that the next check can show that none of the refused text's lines
    // came in.
    for (int32_t position = 0; mCompte.GetFirstOperation(record, position);)
        mCompte.DeleteOperation(position);

    // The title and the four good lines come first, so the line added is number 6. This amount
    // makes Do answer false after a message, without an exception, and the four good lines before
    // it are dropped with it.
    DialogImportAction refused(*mModule, WriteBytes("Refus.TXT", text + "05/06/26\tE\t1 150,00 USD\r\n"),
                               true);
    EXPECT_FALSE(refused.Do());
    EXPECT_EQ(OnlyMessage(mDialogs),
              "Ligne 6, colonne «\u00A0Montant\u00A0» : «\u00A01 150,00 USD\u00A0» n'est pas "
              "un nombre. Tapez le nombre seul, sans devise ni autre mot. Rien n'a été "
              "ajouté.");
    EXPECT_TRUE(Operations().empty());
}

// The operations a text brings, through Fichier > Importer… (its column dialog confirmed by the
// person) and through a paste of the register's 18 columns: a text read as such a path reads it.
class TextPathsTest : public FileImportTest {
protected:
    // The texts of one line, so that the same rows can be sent down both paths.
    struct Row {
        std::string date;
        std::string month; // the "Mois" column's text
        std::string label;
        std::string amount;
    };
    enum class Path { kFileImport, kPaste };

    // Imports the rows by the path and answers the operations added, in order.
    std::vector<OperationRecord> Bring(Path path, const std::vector<Row>& rows, bool monthColumn)
    {
        mDialogs.ClearCalls();
        if (path == Path::kFileImport) {
            // The month column is written only on request, as a missing column and an empty one
            // are separate cases.
            std::string text =
                monthColumn ? "Date\tLibellé\tMois\tMontant\r\n" : "Date\tLibellé\tMontant\r\n";
            for (const Row& row : rows)
                text += row.date + "\t" + row.label + (monthColumn ? "\t" + row.month : "") + "\t" +
                        row.amount + "\r\n";
            const CPFileSpec file = Write("Export.TXT", text);
            // The scripted user must be in place before the import, which opens the column dialog
            // and waits for its answer. Item 1 confirms it with the links the titles made.
            port::gui::ScriptedUser user;
            user.In(kImportTemplate).Hit(1);
            mModule->ImportOperationsFile(file);
        } else {
            std::string text;
            for (const Row& row : rows) {
                // A pasted line has no titles, so the position alone gives the field: 0 for the
                // date, 2 for the label, 6 for the month and 9 for the amount. The empty ones
                // still need their tabs, 17 in each line, or the later fields would shift.
                std::vector<std::string> fields(18);
                fields[0] = row.date;
                fields[2] = row.label;
                fields[6] = row.month;
                fields[9] = row.amount;
                for (size_t i = 0; i < fields.size(); ++i)
                    text += fields[i] + (i + 1 < fields.size() ? "\t" : "\r\n");
            }
            GetClipboard().PutText(port::Utf8ToWin1252(text));
            // The paste asks for a confirmation, so the answer is queued before the command.
            mDialogs.AnswerYes();
            mModule->ObeyCommand(kCmdPaste);
        }
        // Returns all the operations in the account, not just the new ones, so a caller has to
        // clear it between two calls.
        return Operations();
    }
    void Clear()
    {
        OperationRecord record;
        // The first operation is looked up again after each deletion, so no position is kept
        // across one.
        for (int32_t position = 0; mCompte.GetFirstOperation(record, position);)
            mCompte.DeleteOperation(position);
    }
    void SetMonthRule(int16_t rule)
    {
        OperationDefaults defaults;
        // The defaults are read, changed in one field and written back, so the others keep their
        // values.
        mCompte.GetDefaultValues(defaults);
        defaults.monthRule = rule;
        mCompte.SetDefaultValues(defaults);
    }
    // The errors, alerts and messages shown.
    std::vector<std::string> Said() const
    {
        // Unlike OnlyMessage, this gives all the texts, so a test can require none. They are
        // grouped by kind, not by the time they were shown.
        std::vector<std::string> texts;
        for (const CPDialogCallKind kind :
             {CPDialogCallKind::kError, CPDialogCallKind::kAlert, CPDialogCallKind::kMessage})
            for (const CPDialogCall& call : mDialogs.CallsOf(kind))
                texts.push_back(call.text);
        return texts;
    }
};

// Each operation is booked to the month its date gives by the account's month rule, as the
// operation dialog and the QIF import book a new one; only a "Mois" column that names a month
// books it otherwise (an empty or unknown one keeps the date's).
TEST_F(TextPathsTest, EachOperationIsBookedToTheMonthOfItsDate)
{
    // Three dates in different months: a single month used for the whole text could match one of
    // them at most.
    const std::vector<Row> year = {{"15/03/25", "", "Loyer", "-750,00"},
                                   {"15/07/25", "", "EDF", "-60,00"},
                                   {"15/10/25", "", "Salaire", "1.500,00"}};
    // The rule shifts the date's month by one: March becomes 4 or 2. Across the year's end 31
    // December is booked to month 1 and 1 January to month 2. In the column case "Janvier" gives 1
    // and "2" gives 2, while an empty text and "Mars 2004" fall back on the dates' months 7 and
    // 10.
    const struct {
        const char* name;
        int16_t rule;
        std::vector<Row> rows;
        bool monthColumn;
        std::vector<int> months;
    } cases[] = {
        {"three dates", kMonthRuleCurrent, year, false, {3, 7, 10}},
        {"the month after", kMonthRuleNext, year, false, {4, 8, 11}},
        {"the month before", kMonthRulePrevious, year, false, {2, 6, 9}},
        {"a year's turn",
         kMonthRuleNext,
         {{"31/12/25", "", "A", "-1"}, {"01/01/26", "", "B", "-2"}},
         false,
         {1, 2}},
        {"a month column",
         kMonthRuleCurrent,
         {{"15/03/25", "Janvier", "A", "-1"},
          {"15/07/25", "", "B", "-2"},
          {"15/10/25", "Mars 2004", "C", "-3"},
          {"15/11/25", "2", "D", "-4"}},
         true,
         {1, 7, 10, 2}},
    };
    OpenWithGrid();
    for (const Path path : {Path::kFileImport, Path::kPaste}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (path == Path::kPaste ? " pasted" : " imported"));
            // The rule is stored in the account before the text comes in, since the booking is
            // worked out during the import.
            SetMonthRule(c.rule);
            const std::vector<OperationRecord> added = Bring(path, c.rows, c.monthColumn);
            EXPECT_EQ(Said(), std::vector<std::string>{});
            std::vector<int> months;
            for (const OperationRecord& record : added)
                months.push_back(record.month);
            EXPECT_EQ(months, c.months);
            Clear();
        }
    }
}

// A text whose columns link no field (another program's CSV saved as ".TXT", its quoted titles
// naming no field) adds nothing and says so; a line whose linked columns are all empty makes no
// blank operation, and the lines so passed over are said.
TEST_F(TextPathsTest, ATextThatGivesNoFieldAddsNothingAndSaysSo)
{
    const std::string noColumn =
        "Aucune colonne du texte n'est liée à un champ des opérations : rien n'a été importé. Liez au moins "
        "une colonne à un champ (Date, Libellé, Montant...), ou cochez «\u00A0Nom des colonnes dans la 1ère "
        "ligne\u00A0» si la première ligne les nomme.";
    // The sentence carries how many lines were passed over and the number of the first, counted
    // from the start of the text with the title line included.
    const auto without = [](int count, int first) {
        return std::to_string(count) +
               " ligne(s) du texte ne donnent aucun champ (leurs colonnes liées sont "
               "vides ; la première : ligne " +
               std::to_string(first) + ") : aucune opération n'en a été faite.";
    };
    const struct {
        const char* name;
        std::string text;
        size_t added;
        std::vector<std::string> said;
    } cases[] = {
        {"a CSV of quoted titles",
         "\"Date\";\"Libellé\";\"Montant\"\r\n\"15/03/25\";\"Loyer\";\"-750,00\"\r\n"
         "\"15/07/25\";\"EDF\";\"-60,00\"\r\n",
         0,
         {noColumn}},
        {"tab titles that name no field",
         "Jour\tQuoi\tCombien\r\n15/03/25\tLoyer\t-750,00\r\n",
         0,
         {noColumn}},
        {"lines whose linked columns are empty",
         "Date\tNote\tMontant\r\n15/03/25\tLoyer\t-750,00\r\n\tEDF\t\r\n\tSalaire\t\r\n",
         1,
         {without(2, 3)}},
        {"only such lines", "Date\tNote\r\n\tLoyer\r\n", 0, {without(1, 2)}},
    };
    OpenWithGrid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mDialogs.ClearCalls();
        const CPFileSpec file = Write("Autre.TXT", c.text);
        port::gui::ScriptedUser user;
        user.In(kImportTemplate).Hit(1);
        mModule->ImportOperationsFile(file);
        EXPECT_EQ(Operations().size(), c.added);
        EXPECT_EQ(Said(), c.said);
        EXPECT_EQ(Handler().CanUndo(), c.added > 0);
        // The one line with linked values has an amount, so an operation of amount zero would be a
        // blank one that slipped in.
        for (const OperationRecord& record : Operations())
            EXPECT_NE(record.amount, 0.0);
        Clear();
        // The last action is dropped too, so that the next case's check of CanUndo concerns its
        // own import.
        Handler().ClearLastAction();
    }
    // A pasted line with text beyond the register's 18 columns only.
    mDialogs.ClearCalls();
    GetClipboard().PutText(std::string(18, '\t') + "x\r\n");
    mDialogs.AnswerYes();
    mModule->ObeyCommand(kCmdPaste);
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(Said(), std::vector<std::string>{without(1, 1)});
}

TEST_F(FileImportTest, TheTypeAndTheNameChooseTheImport)
{
    OpenWithGrid();
    const std::string qif = Lines({"!Type:Bank", "D01/02/05", "T1", "^"});
    // Case does not matter in either part of the name: ".qif" and ".qif.txt" both lead to the QIF
    // reader, which needs no column dialog.
    for (const char* name : {"x.qif.txt", "x.QIF", "x.qif", "y.Qif.TXT"}) {
        Write(name, qif);
        DialogImportAction action(*mModule, Spec(name), true);
        EXPECT_TRUE(action.Do()) << name;
        EXPECT_FALSE(action.ran) << name;
    }
    EXPECT_EQ(Operations().size(), 4u);

    // A name part of exactly ".qif" is a text; a first line of field names links its columns.
    Write(".qif.txt", Lines({"Date\tLibellé\tMontant", "01/02/05\tPain\t-2"}));
    DialogImportAction cancelled(*mModule, Spec(".qif.txt"), false);
    EXPECT_FALSE(cancelled.Do());
    EXPECT_TRUE(cancelled.ran);
    // Two records: the line of titles is counted with the line of data.
    EXPECT_EQ(cancelled.records, 2);
    EXPECT_EQ(cancelled.linked, (std::vector<std::string>{"Date", "Libellé", "Montant"}));
    EXPECT_EQ(Operations().size(), 4u);
    // A cancelled dialog leaves the log empty, as nothing was written before the question.
    EXPECT_EQ(cancelled.GetLogCount(), 0);

    // The same file, confirmed this time, adds one operation to the four from the QIF files. The
    // line of titles does not become an operation.
    DialogImportAction confirmed(*mModule, Spec(".qif.txt"), true);
    EXPECT_TRUE(confirmed.Do());
    ASSERT_EQ(Operations().size(), 5u);
    EXPECT_EQ(PStringView(Operations()[4].label), "Pain");
    EXPECT_EQ(Operations()[4].amount, -2.0);
}

// Every file the command may be handed that it does not import is answered with what it does
// import (or what the file lacks), and nothing changes.
TEST_F(FileImportTest, AFileOfNoKnownContentIsSaidAndChangesNothing)
{
    OpenWithGrid();
    // One operation added directly and one imported make the two that must remain, and the import
    // gives an undo step to start from.
    Add(1.0, Day(1));
    mModule->ImportOperationsFile(Write("a.QIF", Lines({"!Type:Bank", "D01/02/05", "T1", "^"})));
    ASSERT_TRUE(Handler().CanUndo());
    const std::string csv = "Date;Libellé;Montant\r\n01/02/05;Pain;-1,20\r\n";
    const std::string types =
        "Ce fichier n'est pas d'un type que le registre importe : textes (.TXT), QIF (.QIF), comptes (.CPT) "
        "et transferts (.XMD). Un relevé de banque (OFX, CSV...) s'importe par Compte > Internet, "
        "«\u00A0Chargement du relevé Internet...\u00A0». Rien n'a été importé.";
    const std::string notQif = "Ce fichier n'est pas un texte QIF : sa première ligne ne commence pas par "
                               "«\u00A0!\u00A0» («\u00A0!Type:Bank\u00A0»). Rien n'a été importé.";
    // The name decides first and the content next. A type not listed is refused whatever it holds,
    // even bank data; a QIF name needs a first line that begins with "!"; and an empty file is
    // reported as empty before that is looked at. The .CPT name is refused for its content.
    const struct {
        std::string name;
        std::string content;
        std::string said;
    } cases[] = {
        {"Releve.csv", csv, types},
        {"Releve.CSV", csv, types},
        {"Releve.ofx", "OFXHEADER:100\r\n<OFX>\r\n</OFX>\r\n", types},
        {"x.DOC", csv, types},
        {"Sans-type", csv, types},
        {"Pas.QIF", csv, notQif},
        {"Pas.qif.txt", csv, notQif},
        {"Vide.qif", "", "Ce fichier est vide : rien n'a été importé."},
        {"Vide.TXT", "", "Ce fichier est vide : rien n'a été importé."},
        {"Releve.qif", "OFXHEADER:100\r\n<OFX>\r\n</OFX>\r\n", notQif},
        {"Pas.CPT", csv, "Le contenu ou la version de ce fichier ne correspondent pas à ce qui est attendu."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.content);
        // Chosen by the command, as a person does.
        std::string path = (mRoot / c.name).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        mDialogs.ClearCalls();
        mDialogs.AnswerFile(path);
        ASSERT_TRUE(mModule->ObeyCommand(kCmdImport));
        EXPECT_EQ(OnlyMessage(mDialogs), c.said);
        EXPECT_EQ(Operations().size(), 2u);
        // The step that could be undone before the loop is gone after the first refusal and does
        // not come back.
        EXPECT_FALSE(Handler().CanUndo());
    }
}

TEST_F(FileImportTest, ACancelledTextImportLeavesNoUndo)
{
    OpenWithGrid();
    Add(1.0, Day(1));
    mModule->ImportOperationsFile(Write("a.QIF", Lines({"!Type:Bank", "D01/02/05", "T1", "^"})));
    ASSERT_TRUE(Handler().CanUndo());
    auto action = std::make_unique<DialogImportAction>(*mModule, Write("b.TXT", "01/02/05\tPain\r\n"), false);
    // The action is moved into the call and belongs to it from then on. Cancelling makes the call
    // answer false, and the undo step of the import before it is gone as well, while both
    // operations stay.
    EXPECT_FALSE(PostCompteAction(Handler(), std::move(action)));
    EXPECT_FALSE(Handler().CanUndo());
    EXPECT_EQ(Operations().size(), 2u);
}

TEST_F(FileImportTest, TransferTextIsTheAccountsOwnImportWithoutUndo)
{
    OpenWithGrid();
    const std::string damaged = "pas un fichier de transfert\r\n";
    // Through 500: the account's import and its message.
    Write("x.xmd", damaged);
    std::string path = (mRoot / "x.xmd").string();
    std::replace(path.begin(), path.end(), '/', '\\');
    mDialogs.AnswerFile(path);
    ASSERT_TRUE(mModule->ObeyCommand(kCmdImport));
    // The open dialog is asked for once and offers these four types in this order.
    const std::vector<CPDialogCall> asked = mDialogs.CallsOf(CPDialogCallKind::kAskOpenFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fileTypes, (std::vector<FourCharCode>{FourCharLo(".TXT"), FourCharLo(".XMD"),
                                                             FourCharLo(".QIF"), FourCharLo(".CPT")}));
    const std::vector<CPDialogCall> messages = mDialogs.CallsOf(CPDialogCallKind::kMessage);
    ASSERT_FALSE(messages.empty());
    // Only the last message is compared, since the account's own import may say other things
    // before it.
    EXPECT_EQ(messages.back().text, "Problème rencontré lors de l'import du compte.");

    // A transfer text of this account read back: done, still nothing to undo.
    Add(12.0, Day(2), "exportée");
    // The export asks for a file as well, and the same path is given so that it replaces the
    // damaged text. The import needs its own answer, queued after the recorded calls are cleared.
    mDialogs.AnswerFile(path);
    mCompte.ExportTransferFile();
    mDialogs.ClearCalls();
    mDialogs.AnswerFile(path);
    ASSERT_TRUE(mModule->ObeyCommand(kCmdImport));
    ASSERT_FALSE(mDialogs.CallsOf(CPDialogCallKind::kMessage).empty());
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kMessage).back().text, "Import du compte terminé.");
    EXPECT_FALSE(Handler().CanUndo());

    // Given to the action: nothing to undo, and the action kept before is gone.
    mModule->ImportOperationsFile(Write("a.QIF", Lines({"!Type:Bank", "D01/02/05", "T1", "^"})));
    ASSERT_TRUE(Handler().CanUndo());
    // The answer is false, the same as for a cancelled import: no step is kept, and the one from
    // the QIF import just before is dropped.
    EXPECT_FALSE(
        PostCompteAction(Handler(), std::make_unique<VRLListImportFileAction>(*mModule, Spec("x.xmd"))));
    EXPECT_FALSE(Handler().CanUndo());
}

// The undo list never reaches past a change it cannot take back: every action the Edition menu
// offers to undo (or, once undone, to redo), in this window or in another over the account, is
// ended by every change no undo takes back made after it (a transfer file imported through the
// command or given to the import action, in either window; operations written by no action, as a
// sync writes them): "Annuler" is greyed and obeying it changes nothing. An undoable action of
// another window after it ends nothing.
TEST_F(FileImportTest, AnUndoNeverReachesPastAChangeItCannotTakeBack)
{
    OpenWithGrid();
    // A transfer text of one operation, written while the account held it.
    const int32_t exported = Add(-7.0, Day(2), "X1");
    std::string path = (mRoot / "x.xmd").string();
    std::replace(path.begin(), path.end(), '/', '\\');
    // The account is written out while it holds "X1", which is then deleted, so importing the file
    // later really changes the account.
    mDialogs.AnswerFile(path);
    mCompte.ExportTransferFile();
    mCompte.DeleteOperation(exported);
    // A second handler with no module of its own stands for another window: its actions work on
    // the same account but keep a separate undo list.
    CPActionHandler other(nullptr); // another window's undo list over the account
    const auto scripted = [this](std::function<void(VRLCompteAction&)> steps) {
        return std::make_unique<ScriptedCompteAction>(mCompte, std::move(steps));
    };
    // Answers 0 when the account is empty. The edit and delete cases use it to find the operation
    // that each round starts with.
    const auto firstPosition = [this] {
        OperationRecord record;
        int32_t position = 0;
        return mCompte.GetFirstOperation(record, position) ? position : 0;
    };
    struct Undoable {
        const char* what;
        bool inOther; // made in the other window
        std::function<void(CPActionHandler&)> make;
        bool undoneFirst; // its undo done: Refaire offered
    };
    // The steps that can be undone: an import, an import already undone and so ready to be redone,
    // an added, a changed and a deleted operation. Each receives the handler it has to post to,
    // except the imports, which always go to the module's own.
    const std::vector<Undoable> undoables = {
        {"Importer (QIF)", false,
         [this](CPActionHandler&) {
             mModule->ImportOperationsFile(Write("q.QIF", Lines({"!Type:Bank", "D01/02/05", "T-1", "PQ1", "^", "D01/02/05",
                                                                "T-2", "PQ2", "^"})));
         },
         false},
        {"Refaire Importer", false,
         [this](CPActionHandler&) {
             mModule->ImportOperationsFile(Write("q.QIF", Lines({"!Type:Bank", "D01/02/05", "T-3", "PQ3", "^"})));
         },
         true},
        {"a new operation", false,
         [&](CPActionHandler& handler) {
             PostCompteAction(handler, scripted([this](VRLCompteAction& action) {
                                  OperationRecord record;
                                  InitOperationForCompte(record, mCompte, false);
                                  record.amount = -4.0;
                                  record.date = StoredDate(Day(4));
                                  int32_t position = 0;
                                  action.AddOperation(&record, position);
                              }));
         },
         false},
        {"an edited operation", false,
         [&](CPActionHandler& handler) {
             PostCompteAction(handler, scripted([&](VRLCompteAction& action) {
                                  OperationRecord record = Read(firstPosition());
                                  record.amount = -44.0;
                                  action.ModifyOperation(firstPosition(), &record);
                              }));
         },
         false},
        {"a deleted operation, in the other window", true,
         [&](CPActionHandler& handler) {
             PostCompteAction(handler, scripted([&](VRLCompteAction& action) {
                                  action.DeleteOperation(firstPosition());
                              }));
         },
         false},
    };
    struct Later {
        const char* what;
        std::function<void()> make;
        bool ends;
    };
    // What happens afterwards. The first three change the account in ways no undo takes back, so
    // they must end the step made before. The last is undoable in its own window and must leave
    // the other window's step alone.
    const std::vector<Later> laters = {
        {"the transfer text through the command",
         [&] {
             mDialogs.AnswerFile(path);
             ASSERT_TRUE(mModule->ObeyCommand(kCmdImport));
         },
         true},
        {"the transfer text given to the other window's import action",
         [&] { PostCompteAction(other, std::make_unique<VRLListImportFileAction>(*mModule, Spec("x.xmd"))); },
         true},
        {"operations written by no action",
         [&] { Add(-9.0, Day(9), "sync"); },
         true},
        {"an undoable action of the other window",
         [&] {
             PostCompteAction(other, scripted([this](VRLCompteAction& action) {
                                  OperationRecord record;
                                  InitOperationForCompte(record, mCompte, false);
                                  record.amount = -5.0;
                                  record.date = StoredDate(Day(5));
                                  int32_t position = 0;
                                  action.AddOperation(&record, position);
                              }));
         },
         false},
    };
    // Asks for the command's status, as a menu does to grey its item, and does not look at the
    // stored action.
    const auto undoOffered = [](CPActionHandler& handler) {
        bool enabled = false, checked = false;
        handler.FindCommandStatus(CPActionHandler::kCmdUndo, &enabled, &checked);
        return enabled;
    };
    int reached = 0;
    for (const Undoable& u : undoables) {
        for (const Later& l : laters) {
            SCOPED_TRACE(std::string(u.what) + ", then " + l.what);
            // Both steps would go to the same handler here, and the later one would replace the
            // step under test. Two of the twenty pairs are passed over for this reason.
            if (u.inOther && std::string(l.what).find("other window") != std::string::npos)
                continue;
            // The list is a copy that holds no positions, so each operation is found again by its
            // number before it is deleted.
            for (const OperationRecord& record : Operations()) {
                int32_t position = 0;
                OperationRecord found;
                if (mCompte.FindOperation(record.header.number, found, position))
                    mCompte.DeleteOperation(position);
            }
            Add(-1.0, Day(1), "déjà là");
            // Both undo lists are emptied, so that the step offered below comes from this round
            // alone.
            Handler().ClearLastAction();
            other.ClearLastAction();
            CPActionHandler& handler = u.inOther ? other : Handler();
            u.make(handler);
            if (u.undoneFirst) {
                ASSERT_TRUE(handler.UndoLastAction());
            }
            // The step must be on offer before the later change, or its absence afterwards would
            // prove nothing.
            ASSERT_TRUE(undoOffered(handler));
            mDialogs.ClearCalls();
            l.make();
            const std::vector<OperationRecord> before = Operations();
            EXPECT_EQ(undoOffered(handler), !l.ends);
            if (l.ends) {
                // The command answers true even though it is greyed and has nothing to do. The
                // number of operations before and after shows that obeying it changed nothing.
                EXPECT_TRUE(handler.ObeyCommand(CPActionHandler::kCmdUndo));
                reached += Operations().size() != before.size() ? 1 : 0;
                EXPECT_EQ(Operations().size(), before.size());
            }
        }
    }
    EXPECT_EQ(reached, 0);
}

// Files dragged from the desktop and dropped on the grid.
TEST_F(FileImportTest, FilesDroppedOnTheGridAreImported)
{
    OpenWithGrid();
    port::gui::ViewWindow& grid = mModule->listView->GetControl().Window();
    Write("a.QIF", Lines({"!Type:Bank", "D01/02/05", "T1", "^"}));
    // The drop carries a list of paths and no text. A true answer means the grid accepted it, and
    // the import has been done by the time the call returns.
    ASSERT_TRUE(grid.SendDrop(10, 10, "", {(mRoot / "a.QIF").string()}));
    EXPECT_EQ(Operations().size(), 1u);
    EXPECT_TRUE(Handler().CanUndo());
    Write("b.qif.txt", Lines({"!Type:Bank", "D01/02/05", "T2", "^"}));
    ASSERT_TRUE(grid.SendDrop(10, 10, "", {(mRoot / "b.qif.txt").string()}));
    EXPECT_EQ(Operations().size(), 2u);
    // Another type is not taken: the drop is refused, then the person is told why, and nothing
    // changed.
    Write("c.PDF", "%PDF");
    EXPECT_FALSE(grid.SendDrop(10, 10, "", {(mRoot / "c.PDF").string()}));
    // The alert is not shown during the drop but put off until the pending work is run, so it can
    // be looked for only after this call.
    port::gui::RunDeferredCloses();
    ASSERT_FALSE(mDialogs.CallsOf(CPDialogCallKind::kAlert).empty());
    EXPECT_NE(mDialogs.CallsOf(CPDialogCallKind::kAlert).back().text.find("\"c.PDF\" n'est pas importé"),
              std::string::npos);
    EXPECT_EQ(Operations().size(), 2u);
}

// The desktop's own open-file dialog, a file picked in it.
TEST_F(FileImportBase, ScriptedUserImportsAQifThroughTheCommand)
{
    OpenWithGrid();
    // The totals view is built before the import and read again after it and after the undo, so
    // its cell has to follow the account without being rebuilt.
    VRLListTotauxView totaux(&mCompte, mModule.get(), mWindow.get(), port::gui::DeviceRect{0, 0, 600, 29}, 5);
    Write("Releve.QIF", kTwoSplits);
    CPDesktopDialogServices desktop;
    // The services in place are kept and put back at the end, because the desktop ones are a local
    // object that will not outlive this test.
    CPDialogServices* previous = SetDialogServices(&desktop);
    port::gui::ScriptedUser user;
    user.ChooseFile((mRoot / "Releve.QIF").string());
    ASSERT_TRUE(mModule->ObeyCommand(kCmdImport));
    // Three operations, the first shown with its two split lines.
    EXPECT_EQ(mModule->CountRows(), 5);
    double value = 0.0;
    int16_t caption = 0, colour = 0;
    ASSERT_TRUE(totaux.GetCellValue(1, 4, value, caption, colour));
    // -25 - 3.50 + 100 = 71.50. The split lines are part of the -25 and must not be added to the
    // total again.
    EXPECT_DOUBLE_EQ(value, 71.5);
    EXPECT_EQ(Str255::FromStringTable(405, 7).ToUtf8(), "Annuler Importer");
    EXPECT_EQ(Str255::FromStringTable(405, 6).ToUtf8(), "Refaire Importer");
    EXPECT_EQ(mModule->GetUndoHandler().GetLastAction()->GetUndoTextNumber(), 40507);
    ASSERT_TRUE(mModule->ObeyCommand(CPActionHandler::kCmdUndo));
    EXPECT_EQ(mModule->CountRows(), 0);
    ASSERT_TRUE(totaux.GetCellValue(1, 4, value, caption, colour));
    EXPECT_DOUBLE_EQ(value, 0.0);
    SetDialogServices(previous);
}

} // namespace
} // namespace registertest

namespace registertest {
namespace {

// Holds the container as a base class. Bases are constructed in the order listed, and this one
// comes first, so it exists before the account files' part of the fixture and is destroyed after
// it.
struct ImportContainer {
    VRLContainer mContainer;
};

// Another account's file pair imported into a register over an account file.
class CompteImportTest : public ImportContainer, public WinCompteFiles {
protected:
    // The order matters: the container and the currencies must be ready before an account is
    // opened, and the source file must be complete before a test imports it. The destination knows
    // "Alimentation" alone, so "Loisirs" has to be created by the import.
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        mContainer.Start();
        mGroupe.SetAmountDecimals(2);
        mGroupe.AddDevise(2, "USD", 0.5);
        port::gui::EnsureApplication();
        MakeSource();
        mDestination = Open("Dest");
        mDestination->SetDeviseCode(FourCharLo("EUR "));
        mAlimentation =
            FindOrCreateReference(mDestination->GetCategoriesSet(), Str255::FromUtf8("Alimentation"));
        mList = std::make_unique<VRLCompteList>(mDestination.get());
        mList->AttachToCompte();
        mList->RecomputeTotals();
    }
    void TearDown() override
    {
        // The list was given a bare pointer to the destination, so it goes first, and the account
        // before the folder's own clean-up.
        mList.reset();
        mDestination.reset();
        WinCompteFiles::TearDown();
    }
    // "Autre" in dollars: a category its own ids number differently, an operation with two
    // split lines, and a transfer with a note.
    void MakeSource()
    {
        // The account is closed when this function returns, which the import needs: an account
        // that is still open is refused.
        std::unique_ptr<VRLWinCompte> source = Open("Autre");
        source->SetDeviseCode(FourCharLo("USD "));
        // Creating "Divers" and "Loisirs" first gives "Alimentation" another id than in the
        // destination. Copying ids as they are would then put the operation in the wrong category.
        FindOrCreateReference(source->GetCategoriesSet(), Str255::FromUtf8("Divers"));
        const int16_t loisirs =
            FindOrCreateReference(source->GetCategoriesSet(), Str255::FromUtf8("Loisirs"));
        const int16_t alimentation =
            FindOrCreateReference(source->GetCategoriesSet(), Str255::FromUtf8("Alimentation"));
        OperationRecord operation;
        InitOperationForCompte(operation, *source, false);
        operation.amount = -30.0;
        operation.categoryId = alimentation;
        // An entry currency and amount unlike the account's own show that the import replaces them
        // with what the source account holds, USD and -30.
        operation.entryCurrency = FourCharLo("GBP ");
        operation.entryAmount = -1.0;
        SetPString(operation.label, "Courses");
        int32_t position = 0;
        source->AddOperation(operation, position, false);
        // The two lines add up to the operation's -30. position still holds the place AddOperation
        // gave, which is how each line reaches its operation.
        for (const auto& [amount, category] : {std::pair{-20.0, loisirs}, std::pair{-10.0, alimentation}}) {
            SousOperationRecord line;
            InitSousOperationOf(line, operation);
            line.amount = amount;
            line.categoryId = category;
            int32_t linePosition = 0;
            source->AddSousOperation(position, line, linePosition);
        }
        OperationRecord transfer;
        InitOperationForCompte(transfer, *source, false);
        transfer.amount = 100.0;
        // These links and references mean something in the source account only. They are set to
        // values other than zero so that the test can see them cleared.
        transfer.targetId = 3;
        transfer.counterpartNumber = 7;
        transfer.transferLink = 7;
        transfer.noteRef = 2;
        transfer.documentRef = 4;
        SetPString(transfer.label, "Virement");
        source->AddOperation(transfer, position, false);
    }
    std::vector<OperationRecord> Operations()
    {
        std::vector<OperationRecord> all;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = mDestination->GetFirstOperation(record, position); more;
             more = mDestination->GetNextOperation(record, position))
            all.push_back(record);
        return all;
    }

    CPScriptedDialogServices mDialogs;
    std::unique_ptr<VRLWinCompte> mDestination;
    std::unique_ptr<VRLCompteList> mList;
    int16_t mAlimentation = 0;
};

TEST_F(CompteImportTest, OperationsConvertedWithTheirSplitLinesAndUndone)
{
    const double converted = VRLCompte::ConvertDeviseAmount(FourCharLo("USD "), FourCharLo("EUR "), -30.0);
    // Makes sure that the rate changes the amount at all; with equal amounts the test could not
    // tell a converted value from a copied one.
    ASSERT_NE(converted, -30.0);
    mList->ImportOperationsFile(Compte("Autre"));
    // The transfer of the other file comes back plain, and the person is told which.
    const auto calls = mDialogs.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, CPDialogCallKind::kAlert);
    // Searching backwards from position 0 can match at the very start alone, so this checks how
    // the message begins and leaves the rest open.
    EXPECT_EQ(calls[0].text.rfind("Ces opérations étaient liées à un virement et reviennent sans lien : "
                                  "\"Virement\"",
                                  0),
              0u)
        << calls[0].text;
    const std::vector<OperationRecord> added = Operations();
    ASSERT_EQ(added.size(), 2u);
    // The category was matched by name: the id is the destination's, not the one stored in the
    // source file.
    EXPECT_EQ(added[0].categoryId, mAlimentation);
    // The amount is converted into the account's currency, while the entry fields keep the
    // original -30 in USD, so the source value is not lost. The split lines are treated in the
    // same way below.
    EXPECT_EQ(added[0].amount, converted);
    EXPECT_EQ(added[0].entryCurrency, FourCharLo("USD "));
    EXPECT_EQ(added[0].entryAmount, -30.0);
    EXPECT_EQ(added[0].splitCount, 2);
    SousOperationRecord line;
    int32_t position = 0;
    ASSERT_TRUE(mDestination->GetFirstSousOperation(added[0].header.number, line, position));
    Str255 name;
    mDestination->GetCategoriesSet().GetName(line.categoryId, name);
    EXPECT_EQ(name.ToUtf8(), "Loisirs");
    EXPECT_EQ(line.entryCurrency, FourCharLo("USD "));
    EXPECT_EQ(line.entryAmount, -20.0);
    EXPECT_EQ(line.amount, VRLCompte::ConvertDeviseAmount(FourCharLo("USD "), FourCharLo("EUR "), -20.0));
    // The transfer arrives plain: no link into this account's destinations, no note, no file.
    EXPECT_EQ(PStringView(added[1].label), "Virement");
    EXPECT_EQ(added[1].targetId, 0);
    EXPECT_EQ(added[1].counterpartNumber, 0);
    EXPECT_EQ(added[1].transferLink, 0);
    EXPECT_EQ(added[1].noteRef, 0);
    EXPECT_EQ(added[1].documentRef, 0);

    CPActionHandler& handler = mList->GetUndoHandler();
    ASSERT_TRUE(handler.CanUndo());
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Operations().empty());
    // As with a QIF import, undo removes the operations but leaves the category that was created
    // for them.
    EXPECT_TRUE(mDestination->GetCategoriesSet().NameExists(Str255::FromUtf8("Loisirs")));
}

// The pair copied in text mode (each LF turned into CR LF) or cut inside a block: nothing of it
// would read, and the person is told so naming the file, nothing added.
TEST_F(CompteImportTest, AFileWhoseBlocksATextCopyOrACutShiftedIsRefusedInWords)
{
    {
        // An operation whose block holds a line end's byte, as any amount, date or text may.
        std::unique_ptr<VRLWinCompte> source = Open("Autre");
        OperationRecord operation;
        InitOperationForCompte(operation, *source, false);
        operation.amount = -12.0;
        // The line feed in the label puts into a block the very byte that a text-mode copy
        // changes.
        SetPString(operation.label, "Cantine\n");
        int32_t position = 0;
        source->AddOperation(operation, position, false);
    }
    const std::string whole = Contents("Autre.CPT");
    // 512 + 5 * 256 = 1792. The first line feed must lie before that offset, or the copy would
    // leave the blocks where they are. A file without any fails as well, since find then answers
    // the largest value there is.
    constexpr size_t kBlocksEnd = 512 + 5 * 256;
    ASSERT_LT(whole.find('\n'), kBlocksEnd) << "no line end for a text copy to change";
    std::string crlf;
    // Each line feed gains a carriage return, which moves all the bytes after it by one more
    // place.
    for (const char c : whole) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // The second text is cut at 512 + 256 + 100 = 868 bytes, 100 bytes into a block of 256.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"copie en mode texte", crlf},
        {"copie interrompue", whole.substr(0, 512 + 256 + 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the .CPT half of the pair is replaced; its companion file stays as it was written.
        Overwrite("Autre.CPT", c.bytes);
        mDialogs.ClearCalls();
        mList->ImportOperationsFile(Compte("Autre"));
        const auto calls = mDialogs.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NE(calls[0].text.find("«\u00A0Autre.CPT\u00A0» n'est pas lu : ses blocs ne sont pas entiers"),
                  std::string::npos)
            << calls[0].text;
        EXPECT_TRUE(Operations().empty());
        EXPECT_FALSE(mList->GetUndoHandler().CanUndo());
    }
}

TEST_F(CompteImportTest, AnOpenAccountOrOneWithoutItsRecordsIsRefused)
{
    // The destination is open in this very register, so importing it into itself is refused with a
    // message.
    mList->ImportOperationsFile(Compte("Dest"));
    EXPECT_EQ(mDialogs.Calls().size(), 1u);
    EXPECT_FALSE(mList->GetUndoHandler().CanUndo());
    EXPECT_TRUE(Operations().empty());

    // An account is a pair of files. With the .RSC one gone the .CPT alone is refused. The calls
    // are not cleared in between, so the second message brings the count to 2.
    std::filesystem::remove(Disk("Autre.RSC"));
    mList->ImportOperationsFile(Compte("Autre"));
    EXPECT_EQ(mDialogs.Calls().size(), 2u);
    EXPECT_FALSE(mList->GetUndoHandler().CanUndo());
    EXPECT_TRUE(Operations().empty());
}

} // namespace
} // namespace registertest
