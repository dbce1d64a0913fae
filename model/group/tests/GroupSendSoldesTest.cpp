// Sending the group's balances: the text, its hand-over to the mail program and the automatic
// sending at closing.

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "port/mail/SendMail.h"
#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A day of March 2005 at noon.
int32_t Day(int day)
{
    // Dates count in seconds, so noon is the start of the day plus 12 * 3600 = 43200.
    return MakeDate(uint16_t(day), 3, 5) + 12 * 3600;
}

// Runs each test on a frozen 7 March 2005 with a shell script standing in as the mail program. The
// script leaves its arguments in a file, which lets a test check both what was sent and whether
// anything was started at all.
class GroupSendSoldes : public GroupAccountsTest<> {
protected:
    void SetUp() override
    {
        GroupAccountsTest<>::SetUp();
        port::SetFrozenLocalTime(DateToSeconds(Day(7)));
        // The mail program of the tests writes its arguments, each ended by a NUL.
        mArguments = mRoot / "arguments";
        WriteProgram(0);
    }
    void TearDown() override
    {
        // The mail program and the clock are set outside the fixture object and would otherwise
        // carry over into the next test. They are undone in the reverse order of SetUp, before the
        // base class tears down.
        SetMailProgram("");
        port::SetFrozenLocalTime(std::nullopt);
        GroupAccountsTest<>::TearDown();
    }
    void WriteProgram(int exitCode)
    {
        const std::filesystem::path program = mRoot / "fake-xdg-email";
        // The shell's printf repeats its format for each argument, and the quoted "$@" keeps an
        // argument with spaces or line breaks whole. The stream is a temporary, closed at the end
        // of the statement, so the script is complete on disk before it is made executable.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << mArguments.string() << "'\nexit "
                               << exitCode << "\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        SetMailProgram(program.string());
    }
    std::vector<std::string> Arguments() const
    {
        std::ifstream in(mArguments, std::ios::binary);
        std::vector<std::string> arguments;
        // Splitting at NUL rather than at line ends keeps a body of several lines as one entry.
        // The last argument is ended by a NUL too, so no empty entry follows it. If the script has
        // not run, the file can't be opened and the result is empty.
        for (std::string argument; std::getline(in, argument, '\0');)
            arguments.push_back(argument);
        return arguments;
    }
    // The script's redirection creates the file as soon as it starts, whatever exit code it then
    // gives.
    bool ProgramRan() const { return std::filesystem::exists(mArguments); }

    // A closed account's reference holding the figures of its last refresh.
    void AddStoredCompte(std::string_view name, MontantSet sums, double card)
    {
        AddCompteFile(name);
        // Positions count from 1 and the new reference is the last, so the count is its position.
        SetStored(mGroupe->GetCompteCount(), sums, card);
    }
    // Reads the whole record, replaces a few fields and writes it back, so the rest of the
    // reference keeps its contents.
    void SetStored(int16_t position, MontantSet sums, double card)
    {
        UserCompte record;
        mGroupe->ReadCompteRefAt(position, record);
        const MontantSet none;
        // The figures are placed by byte offset. The three sets lie 24 bytes apart, at 14, 38 and
        // 62; the middle one takes the sums and its neighbours a default set, so that they add
        // nothing from an earlier state. memcpy also copes with offsets that are not aligned for a
        // double.
        auto* bytes = reinterpret_cast<uint8_t*>(&record);
        std::memcpy(bytes + 14, &none, sizeof none);
        std::memcpy(bytes + 38, &sums, sizeof sums);
        std::memcpy(bytes + 62, &none, sizeof none);
        std::memcpy(bytes + 346, &card, sizeof card);
        mGroupe->WriteCompteRefAt(position, record);
    }
    static MontantSet Sums(double prevu, double engage, double pointe)
    {
        MontantSet sums;
        sums.Set(prevu, engage, pointe);
        return sums;
    }
    EnvoiSoldesPrefs Settings(std::string_view address = "moi@example.org")
    {
        EnvoiSoldesPrefs settings;
        SetPString(settings.text2, address);
        return settings;
    }

    // Not passed to any call: it records the dialogs shown while the fixture lives, and the tests
    // read them back.
    CPScriptedDialogServices mUser;
    std::filesystem::path mArguments;
};

} // namespace

TEST_F(GroupSendSoldes, TextHoldsHeaderThenTwoLinesPerAccount)
{
    // The sums are given as prevu, engage, pointe, and each printed figure adds one more of them.
    // B is 1250, R is 1250 - 150 = 1100, F is 1100 - 150 = 950, and E is the separate card amount,
    // 120.
    AddStoredCompte("Compte courant", Sums(-150, -150, 1250), 120);
    AddStoredCompte("Livret", Sums(0, 0, 5300), 0);

    // Lines are separated by a carriage return, with an empty line after the header and no return
    // after the last account.
    EXPECT_EQ(mGroupe->MakeSoldesText(),
              "Soldes au 07/03/05 :\r\rCompte courant:\rB=1250, R=1100, F=950, E=120"
              "\rLivret:\rB=5300, R=5300, F=5300, E=0");
}

TEST_F(GroupSendSoldes, FiguresAreRoundedWholeNumbers)
{
    // Rounding goes to the nearest whole number, not towards zero: 1234.4 gives 1234 and 1234.6
    // gives 1235. Exact halves are not covered here.
    const struct {
        double amount;
        const char* text;
    } cases[] = {{-150.25, "B=-150"}, {1234.4, "B=1234"}, {1234.6, "B=1235"}};
    AddStoredCompte("A", Sums(0, 0, 0), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // The same account at position 1 is rewritten in each round, so the text holds one B
        // figure to search for.
        SetStored(1, Sums(0, 0, c.amount), 0);
        EXPECT_NE(mGroupe->MakeSoldesText().find(c.text), std::string::npos);
    }
}

TEST_F(GroupSendSoldes, OpenAndClosedAccountsGiveTheSameFigures)
{
    MemoryCompteFiles& files = AddCompteFile("Courant");
    {
        MemoryCompte& compte = OpenCompte(files);
        // One operation per state: B is 1000, R is 1000 - 200.4 = 799.6, shown as 800, and F is
        // 799.6 - 99 = 700.6, shown as 701.
        for (const auto& [amount, state] :
             {std::pair{1000.0, kStatePointe}, {-200.4, kStateEngage}, {-99.0, kStatePrevu}}) {
            OperationRecord record;
            InitOperation(record);
            record.amount = amount;
            record.state = state;
            int32_t position = 0;
            compte.AddOperation(record, position, false);
        }
        const std::string open = mGroupe->MakeSoldesText();
        EXPECT_NE(open.find("B=1000, R=800, F=701"), std::string::npos) << open;
        // Dropping the open accounts makes the group fall back on the stored reference. The text
        // must not change, so the figures have to be in the reference by the time the account
        // closes.
        mComptes.clear();
        EXPECT_EQ(mGroupe->MakeSoldesText(), open);
    }
}

TEST_F(GroupSendSoldes, MailProgramGetsEachPartAsOneArgument)
{
    AddStoredCompte("Epargne", Sums(0, 0, 10), 0);

    EXPECT_TRUE(mGroupe->SendSoldes(Settings()));

    // The carriage returns of the text reach the mail program as line feeds, and the whole body
    // stays one argument despite them. The address comes last, after the options.
    EXPECT_EQ(Arguments(),
              (std::vector<std::string>{"--utf8", "--subject", "Famille", "--body",
                                        "Soldes au 07/03/05 :\n\nEpargne:\nB=10, R=10, F=10, E=0",
                                        "moi@example.org"}));
}

// Three ways for the mail program to let the sending down. Exit code 1 gives false without an
// alert, while exit code 3 and a program that can't be started also explain themselves to the
// user. The alerts add up in mUser over the blocks, hence the counts 0, 1 and 2.
TEST_F(GroupSendSoldes, FailuresAnswerFalse)
{
    {
        SCOPED_TRACE("the program fails");
        WriteProgram(1);
        EXPECT_FALSE(mGroupe->SendSoldes(Settings()));
        EXPECT_TRUE(mUser.CallsOf(CPDialogCallKind::kAlert).empty());
    }
    {
        SCOPED_TRACE("no mail client behind the program");
        WriteProgram(3);
        EXPECT_FALSE(mGroupe->SendSoldes(Settings()));
        ASSERT_EQ(mUser.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
        EXPECT_NE(mUser.CallsOf(CPDialogCallKind::kAlert)[0].text.find("mailto"), std::string::npos);
    }
    {
        SCOPED_TRACE("no program");
        SetMailProgram((mRoot / "missing-program").string());
        EXPECT_FALSE(mGroupe->SendSoldes(Settings()));
        ASSERT_EQ(mUser.CallsOf(CPDialogCallKind::kAlert).size(), 2u);
        EXPECT_NE(mUser.CallsOf(CPDialogCallKind::kAlert)[1].text.find("xdg-email"), std::string::npos);
    }
}

TEST_F(GroupSendSoldes, UnsafeAddressesAndOtherMethodsStartNothing)
{
    // A leading dash would be taken for an option of the mail program, and a line break or another
    // control character does not belong in one address. The empty address is refused as well.
    for (const char* address : {"-oProxyCommand=x", "moi@example.org\nBcc: autre@example.org",
                                "moi@example.org\r", "moi\x01@example.org", ""}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(mGroupe->SendSoldes(Settings(address)));
    }
    // The address is a good one here, so the refusal comes from the method byte alone.
    for (uint8_t method : {2, 3, 0}) {
        EnvoiSoldesPrefs settings = Settings();
        settings.byte0 = method;
        EXPECT_FALSE(mGroupe->SendSoldes(settings));
    }
    // Checked once at the end: the file would be there if any of the rounds above had started the
    // program.
    EXPECT_FALSE(ProgramRan());
}

TEST_F(GroupSendSoldes, AutomaticSendingMovesTheDateOnFromItsStoredValue)
{
    // Day 1 lies before the stored date and day 25 after it. Both end on 10 + 8 = 18, which shows
    // that the step is added to the stored date: counted from today it would give 9 or 33. It also
    // shows that closing before the date sends all the same.
    for (int today : {1, 25}) {
        SCOPED_TRACE(today);
        port::SetFrozenLocalTime(DateToSeconds(Day(today)));
        EnvoiSoldesPrefs settings = Settings();
        settings.byte514 = 1;
        settings.int516 = Day(10);
        settings.int520 = 8;
        mGroupe->SetEnvoiSoldesPrefs(settings);
        mGroupe->AutoSendSoldes();
        // The new date is written to the group's own record, not to the local copy, so it has to
        // be read again.
        mGroupe->GetEnvoiSoldesPrefs(settings);
        EXPECT_EQ(settings.int516, Day(18));
    }
}

TEST_F(GroupSendSoldes, AutomaticSendingKeepsTheDateWhenNothingWasSent)
{
    const struct {
        uint8_t method;
        uint8_t automatic;
        int exitCode;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.method) * 10 + c.automatic);
        WriteProgram(c.exitCode);
        EnvoiSoldesPrefs settings = Settings();
        settings.byte0 = c.method;
        settings.byte514 = c.automatic;
        // The same flag goes into three bytes of the record, so that methods 2 and 3 are not held
        // back merely by a flag left unset.
        settings.byte778 = c.automatic;
        settings.byte1036 = c.automatic;
        settings.int516 = Day(10);
        mGroupe->SetEnvoiSoldesPrefs(settings);
        mGroupe->AutoSendSoldes();
        mGroupe->GetEnvoiSoldesPrefs(settings);
        EXPECT_EQ(settings.int516, Day(10));
    }
}
