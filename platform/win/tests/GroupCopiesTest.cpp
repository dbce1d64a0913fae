// Copies of the group into new file pairs: the automatic backup, the backup command, the
// converted copies, and the copy's refusals and failures that leave an older pair whole.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/WordedWriteFaults.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/tests/ScriptedConvertDevise.h"
#include "platform/win/VRLWinUserPreferences.h"
#include "platform/win/tests/GroupCopyFixture.h"
#include "port/mail/SendMail.h"
#include "port/sys/WriteFaults.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The parameter is a reference to an array of five characters, so the literal must be exactly four
// characters plus its terminator. A three-letter currency is therefore padded, as in "EUR ", and
// "EUR" alone does not compile.
int32_t Code(const char (&text)[5])
{
    return int32_t(FourCharLo(text));
}

// Stored dates are compared for equality with AddDays(Now(), n), so the tests need a clock that
// stands still between a backup and its check.
int32_t Now()
{
    return GetCurrentDateTime();
}

class GroupCopies : public GroupCopyFixture {
protected:
    // Turns a path relative to the test's root into one with backslashes throughout, the form the
    // program's file specs and the scripted file dialogs are given here. Disk() paths keep their
    // forward slashes.
    std::string Path(const std::string& relative) const
    {
        std::string path = (mRoot / relative).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }
    std::vector<int> BarPositions() const
    {
        std::vector<int> positions;
        for (const CPDialogCall& call : mUser.CallsOf(CPDialogCallKind::kProgressBar))
            positions.push_back(call.value);
        return positions;
    }
    // Returns the texts of the recorded alerts in order. Reading them does not clear them, so a
    // test that runs several commands must account for earlier alerts or call ClearCalls first.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mUser.CallsOf(CPDialogCallKind::kAlert))
            texts.push_back(call.text);
        return texts;
    }
    static const std::string kDay;
};

// The name is day, month and year in two digits each, then the group's name: 7 March 2005 and
// "Famille" give "070305 Famille". Tests using it rely on that being today's date.
const std::string GroupCopies::kDay = "Documents/Sauvegardes/070305 Famille";

} // namespace

TEST_F(GroupCopies, AutomaticBackupRunsOnlyWhenOnAndDue)
{
    // MakeDate takes day, month, year. The due check works by day: a date at 23:00 today already
    // runs, while the next day's does not, and a date that has passed still runs.
    const struct {
        const char* what;
        uint8_t active;
        int32_t date;
        bool runs;
    } cases[] = {
        {"off", 0, MakeDate(1, 3, 5), false},
        {"tomorrow", 1, MakeDate(8, 3, 5), false},
        {"later today", 1, MakeDate(7, 3, 5) + 23 * 3600, true},
        {"last week", 1, MakeDate(28, 2, 5), true},
    };
    OpenGroup("Famille");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder left by one case would make the next one refuse, since a second backup for
        // the same day is not made.
        std::filesystem::remove_all(Disk("Documents/Sauvegardes"));
        SetBackup(c.active, c.date);
        CurrentGroupe->RunAutomaticBackup();
        EXPECT_EQ(std::filesystem::exists(Disk(kDay + "/070305 Famille.GDC")), c.runs);
        // The next date counts from today, not from the date that was due: 28 February run on 7
        // March gives 14 March, not 7 March. A backup that did not run leaves the date alone. The
        // unary plus passes a plain value to EXPECT_EQ, which takes its arguments by reference.
        EXPECT_EQ(+Backup().date, c.runs ? AddDays(Now(), 7) : c.date);
    }
}

TEST_F(GroupCopies, AutomaticBackupCopiesGroupAndTickedAccounts)
{
    OpenGroup("Famille");
    // "Courant" stays open during the backup, so copying an account in use is covered as well as
    // copying closed ones. "Titres" is the one left unticked, and its files must be missing from
    // the listing.
    AddCompte("Courant", 20, true);
    AddCompte("Livret", 5, false);
    AddCompte("Titres", 3, false, false);
    AddCompte("Epargne", 4, false);
    SetBackup(1, Now(), 10);

    CurrentGroupe->RunAutomaticBackup();

    EXPECT_EQ(Listing(kDay), (std::vector<std::string>{"070305 Famille.GDC", "070305 Famille.RSC",
                                                       "Courant.CPT", "Courant.RSC", "Epargne.CPT",
                                                       "Epargne.RSC", "Livret.CPT", "Livret.RSC"}));
    const std::vector<int> bar = BarPositions();
    std::vector<int> ends;
    // Checks only that each quarter occurs somewhere among the positions. Values in between are
    // allowed, and order and repeats are not checked.
    for (int end : {25, 50, 75, 100})
        if (std::find(bar.begin(), bar.end(), end) != bar.end())
            ends.push_back(end);
    EXPECT_EQ(ends, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(Backup().active, 1);
    EXPECT_EQ(+Backup().date, AddDays(Now(), 10));
    EXPECT_TRUE(Alerts().empty());

    // The open accounts are let go before the group is closed.
    mOpen.clear();
    mContainer->CloseGroupe(&CurrentGroupe);
    CPFileSpec copy = File("070305 Famille", kGdc);
    // File() names a file in the test's own folder, so the folder is replaced by the day's one.
    // Folder strings end with a backslash.
    SetPString(copy.folder, Path(kDay) + "\\");
    ASSERT_TRUE(mContainer->OpenGroupe(copy, false));
    // The copy comes with its automatic backup off although the original's stays on, so opening a
    // backup does not make it back itself up in turn.
    EXPECT_EQ(Backup().active, 0);
    // The reference to the unticked "Titres" is kept: four references, though only three accounts
    // were copied.
    EXPECT_EQ(CurrentGroupe->GetCompteCount(), 4);
    // The file aliases came along: the references still find their files.
    CPFileSpec found;
    EXPECT_TRUE(CurrentGroupe->GetCompteRef(1, found, false));
}

// The backup copy of an open account holds its opening balances as the account holds them,
// whatever rounding its running sums gathered: in each row amounts entered at one state were
// then moved to another, which leaves that state's sum a rounding away from nothing.
TEST_F(GroupCopies, BackupCopyOfAnOpenAccountKeepsItsOpeningBalances)
{
    struct Row {
        const char* name;
        uint8_t state;
        MontantSet report;
    };
    const Row rows[] = {
        {"Prevu", kStatePrevu, MontantSet{0.0, 0.0, 0.0}},
        {"Engage", kStateEngage, MontantSet{0.0, 0.0, 0.0}},
        {"Pointe", kStatePointe, MontantSet{12.5, -0.3, 0.0}},
    };
    OpenGroup("Famille");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AddCompte(row.name, 0, true);
        VRLWinCompte& compte = *mOpen.back();
        compte.SetReport(row.report);
        std::vector<int32_t> positions;
        // These amounts have no exact binary form. 0.1 + 0.7 already gives 0.7999999999999999, so
        // adding the three to a sum and then taking them out one by one need not return to exactly
        // zero.
        for (const double amount : {0.1, 0.7, 0.2}) {
            OperationRecord record;
            InitOperation(record);
            record.amount = amount;
            record.state = row.state;
            // emplace_back returns a reference to the new element, which AddOperation fills with
            // the position. The next emplace_back may move the elements, so the reference is used
            // only within this call.
            compte.AddOperation(record, positions.emplace_back(), false);
        }
        for (const int32_t position : positions) {
            OperationRecord record;
            InitOperation(record);
            compte.GetOperationAt(position, record);
            // The target state always differs from the row's own, so every amount really leaves
            // the sum being tested.
            record.state = row.state == kStatePointe ? kStatePrevu : kStatePointe;
            compte.ModifyOperation(position, record);
        }
        MontantSet sums;
        compte.GetSommes(sums);
        // Without a remainder in the sum the row would prove nothing, so the test stops here
        // rather than pass for no reason.
        ASSERT_NE(sums.AtState(row.state), 0.0) << "no rounding gathered";
    }
    SetBackup(1, Now());
    CurrentGroupe->RunAutomaticBackup();
    ASSERT_TRUE(Alerts().empty());

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPFileSpec copy = File(row.name, kCompteFileType);
        SetPString(copy.folder, Path(kDay) + "\\");
        auto opened = std::make_unique<VRLWinCompte>(CurrentGroupe, copy, false);
        opened->Initialise(false, true);
        MontantSet report;
        opened->GetReport(report);
        // Compared exactly, with no tolerance: a difference of one rounding is just what the test
        // looks for.
        EXPECT_EQ(report.prevu, row.report.prevu);
        EXPECT_EQ(report.engage, row.report.engage);
        EXPECT_EQ(report.pointe, row.report.pointe);
    }
}

// "Un nom de groupe bien t" is the 23 characters kept. With the date and its space, 7 more, the
// folder's name has 30, and the group's two files inside take the same shortened name.
TEST_F(GroupCopies, DayFolderNameKeepsTwentyThreeCharactersOfTheName)
{
    OpenGroup("Un nom de groupe bien trop long");
    SetBackup(1, Now());
    CurrentGroupe->RunAutomaticBackup();
    EXPECT_EQ(Listing("Documents/Sauvegardes"), (std::vector<std::string>{"070305 Un nom de groupe bien t"}));
    EXPECT_EQ(Listing("Documents/Sauvegardes/070305 Un nom de groupe bien t"),
              (std::vector<std::string>{"070305 Un nom de groupe bien t.GDC",
                                        "070305 Un nom de groupe bien t.RSC"}));
}

TEST_F(GroupCopies, DayFolderThatCannotBeMadeKeepsTheDate)
{
    // A plain file where the parent folder should be makes creating the day's folder fail.
    Make("Documents/Sauvegardes", "a file, not a folder");
    OpenGroup("Famille");
    SetBackup(1, MakeDate(1, 3, 5));
    CurrentGroupe->RunAutomaticBackup();
    EXPECT_EQ(Alerts(),
              (std::vector<std::string>{
                  "Sauvegarde automatique : Impossible de créer le dossier de sauvegarde du jour !"}));
    // Date and switch are both unchanged, so the backup is still due and can be tried again.
    EXPECT_EQ(+Backup().date, MakeDate(1, 3, 5));
    EXPECT_EQ(Backup().active, 1);
}

TEST_F(GroupCopies, DaysBackupIsNotRepeatedButACopyCutShortIsReplaced)
{
    OpenGroup("Famille");
    // A leftover under the "~copie~" working name does not count as the day's backup: the copy
    // goes ahead and the leftover is gone from the listing.
    Make(kDay + "/070305 Famille~copie~.GDC", "cut short");
    SetBackup(1, Now());
    CurrentGroupe->RunAutomaticBackup();
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(Listing(kDay), (std::vector<std::string>{"070305 Famille.GDC", "070305 Famille.RSC"}));

    // An interval of 40000 days is cut to 90. The date moves on even though this run copies
    // nothing, unlike when the folder cannot be made.
    SetBackup(1, Now(), 40000);
    CurrentGroupe->RunAutomaticBackup();
    EXPECT_EQ(Alerts(), (std::vector<std::string>{
                            "Sauvegarde automatique : Une sauvegarde pour ce jour existe déjà !"}));
    EXPECT_EQ(+Backup().date, AddDays(Now(), 90));
}

TEST_F(GroupCopies, AccountsMissingOrNotCopiedAreNamed)
{
    OpenGroup("Famille");
    AddCompte("Livret", 2, false);
    AddCompte("Perdu", 2, false);
    // The two accounts fail differently. "Livret" still has its main file, so it is found but
    // cannot be copied; "Perdu" has lost its main file, so the user is asked for it. Each case has
    // its own alert.
    std::filesystem::remove(Disk("Livret.RSC"));
    std::filesystem::remove(Disk("Perdu.CPT"));
    // The answer is queued before the backup runs, which is when the question is asked.
    mUser.Cancel(); // the user does not locate "Perdu"
    SetBackup(1, Now());
    CurrentGroupe->RunAutomaticBackup();
    EXPECT_EQ(Alerts(),
              (std::vector<std::string>{"Impossible de trouver le compte Perdu !",
                                        "Sauvegarde : ces comptes n'ont pas pu être copiés : Livret"}));
    // Accounts left out do not hold the date back: the next backup is still set seven days on.
    EXPECT_EQ(+Backup().date, AddDays(Now(), 7));
}

TEST_F(GroupCopies, BackupCopyOfAGroupSendingBalancesStartsNoMailProgram)
{
    const std::filesystem::path ran = mRoot / "mail-program-ran";
    const std::filesystem::path program = mRoot / "fake-xdg-email";
    // The script stands in for the mail program and leaves a file behind if it is ever run. The
    // temporary stream is destroyed at the end of the statement, so the script is complete before
    // it is made executable.
    std::ofstream(program) << "#!/bin/sh\ntouch '" << ran.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    SetMailProgram(program.string());
    OpenGroup("Famille");
    EnvoiSoldesPrefs settings;
    SetPString(settings.text2, "moi@example.org");
    settings.byte514 = 1;
    CurrentGroupe->SetEnvoiSoldesPrefs(settings);
    SetBackup(1, Now());

    CurrentGroupe->RunAutomaticBackup();

    EXPECT_FALSE(std::filesystem::exists(ran));
    // The settings are emptied while the group is still open, and the script's path is withdrawn,
    // so that neither lasts beyond the test.
    CurrentGroupe->SetEnvoiSoldesPrefs(EnvoiSoldesPrefs{});
    SetMailProgram("");
}

TEST_F(GroupCopies, CopyRefusesItsOwnFileAndAHeldTarget)
{
    OpenGroup("Famille");
    // "Autre" is opened and closed only to leave a pair on disk as a target for the second half.
    OpenGroup("Autre");
    mContainer->CloseGroupe(&CurrentGroupe);
    OpenGroup("Famille");
    HiddenProgress progress;
    const std::string before = Contents("Famille.RSC");
    // The lower-case name still means the open group's own file, so the comparison must ignore
    // case; copying a group onto itself would destroy its source.
    EXPECT_THROW(CurrentGroupe->SaveCopy(File("famille", 0), progress, 0, 0), CPException);
    EXPECT_EQ(Contents("Famille.RSC"), before);

    // Only the companion is held, yet the main file must stay as it was too: the refusal has to
    // come before either file of the pair is replaced.
    CPFileStream holder(File("Autre", FourCharLo(".RSC")));
    holder.Open(kPermissionReadWrite);
    const std::string other = Contents("Autre.GDC");
    try {
        CurrentGroupe->SaveCopy(File("Autre", 0), progress, 0, 0);
        ADD_FAILURE() << "a held target was written";
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, 32);
    }
    EXPECT_EQ(Contents("Autre.GDC"), other);
}

TEST_F(GroupCopies, FailedCopyLeavesTheOlderPairWhole)
{
    OpenGroup("Ancien");
    mContainer->CloseGroupe(&CurrentGroupe);
    const std::string main = Contents("Ancien.GDC");
    const std::string sets = Contents("Ancien.RSC");
    OpenGroup("Famille");
    HiddenProgress progress;

    // The currency code makes the copy fail. The older pair must be unchanged byte for byte and
    // the working files removed.
    EXPECT_THROW(CurrentGroupe->SaveCopy(File("Ancien", 0), progress, Code("XYZ "), 0), CPException);

    EXPECT_EQ(Contents("Ancien.GDC"), main);
    EXPECT_EQ(Contents("Ancien.RSC"), sets);
    EXPECT_FALSE(std::filesystem::exists(Disk("Ancien~copie~.GDC")));
    EXPECT_FALSE(std::filesystem::exists(Disk("Ancien~copie~.RSC")));
}

TEST_F(GroupCopies, BackupCommandProposesTheDateAndRefusesAnExistingFolder)
{
    // 5 January 2007 gives the "050107" in the proposed name.
    SetToday(MakeDate(5, 1, 7));
    OpenGroup("Famille");
    AddCompte("Courant", 3, false);
    mUser.AnswerFile(Path("Sauvegarde du 050107"));
    CurrentGroupe->BackupGroupe();
    const auto asked = mUser.CallsOf(CPDialogCallKind::kAskSaveFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].defaultName, "Sauvegarde du 050107");
    EXPECT_EQ(Listing("Sauvegarde du 050107"),
              (std::vector<std::string>{"Courant.CPT", "Courant.RSC", "Famille.GDC", "Famille.RSC"}));

    mUser.AnswerFile(Path("Sauvegarde du 050107"));
    try {
        CurrentGroupe->BackupGroupe();
        ADD_FAILURE() << "an existing folder was written into";
    } catch (const CPException& refused) {
        // rfind with position 0 can match only at the start, so this checks the beginning of the
        // message and leaves the reason after it free. The guillemets are set off by no-break
        // spaces.
        EXPECT_EQ(Str255(refused.GetMessage()).ToUtf8().rfind("La sauvegarde «\u00A0Sauvegarde du 050107\u00A0» n'a pas été faite", 0), 0u);
    }
    EXPECT_EQ(Listing("Sauvegarde du 050107").size(), 4u);
}

TEST_F(GroupCopies, ConvertedCopyNamesReplaceOnlyAThreeLetterSuffix)
{
    // Only a bracketed suffix of exactly three letters is taken for a currency and replaced.
    // "[FR]" and "[2007]" belong to the name and stay, with the new suffix after them. Blanks
    // around the name are dropped.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {{"Famille [FRF]", "Famille [EUR]"},
                 {"Famille", "Famille [EUR]"},
                 {"Famille [FR]", "Famille [FR] [EUR]"},
                 {"Budget [2007]", "Budget [2007] [EUR]"},
                 {"  Espaces  ", "Espaces [EUR]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VRLUserPreferences::ConvertedCopyName(Str255::FromUtf8(c.name), Code("EUR "), 11).ToUtf8(),
                  c.expected);
    }
    // 254 characters plus the six of " [EUR]" make 260, more than the 255 a Str255 holds. The
    // result is cut at 255, which leaves the name and the suffix's leading space.
    const std::string longName(254, 'n');
    EXPECT_EQ(VRLUserPreferences::ConvertedCopyName(Str255::FromUtf8(longName), Code("EUR "), 11).ToUtf8(),
              longName + " ");
}

TEST_F(GroupCopies, EuroConversionOpensTheConvertedCopy)
{
    OpenGroup("Famille");
    HiddenProgress progress;
    // Makes a group kept in francs first, so that the conversion has something to convert and a
    // "[FRF]" suffix to replace.
    CurrentGroupe->SaveCopy(File("Famille [FRF]", 0), progress, Code("FRF "), 0);
    mContainer->CloseGroupe(&CurrentGroupe);
    OpenGroup("Famille [FRF]");
    ASSERT_EQ(CurrentGroupe->GetReferenceDeviseCode(), Code("FRF "));

    mUser.AnswerFile(Path("Famille [EUR]"));
    CurrentGroupe->ConvertGroupeToEuro();

    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAskSaveFile)[0].defaultName, "Famille [EUR]");
    // The conversion closes the group it started from and opens the copy, so CurrentGroupe is read
    // again from here on.
    ASSERT_NE(CurrentGroupe, nullptr);
    EXPECT_EQ(CurrentGroupe->GetGroupeFileName().ToUtf8(), "Famille [EUR]");
    EXPECT_EQ(CurrentGroupe->GetReferenceDeviseCode(), Code("EUR "));
}

TEST_F(GroupCopies, CurrencyChangeWithTheBoxUntickedLeavesTheGroupOpen)
{
    OpenGroup("Famille");
    // The scripted assistant has to stay alive until the command has run, as it supplies the
    // currency and the unticked box.
    ScriptedConvertDevise assistant(Code("FRF "), false);
    mUser.AnswerFile(Path("Famille [FRF]"));
    CurrentGroupe->ChangeReferenceDevise();

    EXPECT_EQ(CurrentGroupe->GetGroupeFileName().ToUtf8(), "Famille");
    EXPECT_TRUE(std::filesystem::exists(Disk("Famille [FRF].GDC")));
    EXPECT_FALSE(std::filesystem::exists(Disk("Famille [FRF]~copie~.GDC")));
}

TEST_F(GroupCopies, OpeningFinishesAnInterruptedSwitch)
{
    OpenGroup("Famille");
    mContainer->CloseGroupe(&CurrentGroupe);
    OpenGroup("Nouveau");
    Categorie record;
    InitCategorie(record);
    Str255 name = Str255::FromUtf8("Loyer");
    // "Loyer" is added to the new group only, so finding it later under the name "Famille" shows
    // that the new pair's data was taken up.
    CurrentGroupe->GetCategoriesSet().AddRecord(CurrentGroupe->GetCategoriesSet().NewUniqueId(), name, record,
                                                nullptr);
    mContainer->CloseGroupe(&CurrentGroupe);
    // A copy killed between its two moves: the main file in place, the companion still beside it.
    std::filesystem::rename(Disk("Nouveau.GDC"), Disk("Famille.GDC"));
    std::filesystem::rename(Disk("Nouveau.RSC"), Disk("Famille~copie~.RSC"));
    Make("Famille~copie~.GD~", "");

    OpenGroup("Famille");

    EXPECT_TRUE(CurrentGroupe->GetCategoriesSet().NameExists(Str255::FromUtf8("Loyer")));
    for (const char* left : {"Famille~copie~.RSC", "Famille~copie~.GD~", "Nouveau.GDC"})
        EXPECT_FALSE(std::filesystem::exists(Disk(left))) << left;
}

// "Changer de devise de référence..." on a disk that refuses the copy's writes at every point in
// turn: whole, or refused once in words naming the copy as asked and why, with nothing of it left
// (no file of its name, none under another); once room is back the same copy is made.
TEST_F(GroupCopies, AConvertedCopyTheDiskRefusesIsSaidInWordsAndLeavesNothing)
{
    OpenGroup("Famille");
    static std::string copyPrefix;
    // A function's static is initialised once per process, so the value is assigned apart, on each
    // run. Being static, it can be used by the lambda below without a capture.
    copyPrefix = (mRoot / "Famille [FRF]").string();
    const auto copyOnly = [](std::string_view path) {
        // The prefix covers the final names and the "~copie~" ones alike, so faults strike the
        // copy's files and spare the open group's own.
        return path.substr(0, copyPrefix.size()) == copyPrefix;
    };
    port::WriteFaults knob;
    // Lists everything but the copy's files, so that a stray left under another name shows up as a
    // difference.
    const auto others = [this] {
        std::vector<std::string> names = Listing("");
        std::erase_if(names, [](const std::string& name) { return name.rfind("Famille [FRF]", 0) == 0; });
        return names;
    };
    const std::vector<std::string> before = others();
    for (const WordedWriteFault& fault : kWordedWriteFaults) {
        bool passed = false;
        // Each round fails one write later. If a copy made 12 writes, rounds 1 to 12 would meet
        // the fault and round 13 would end with 12 counted, which is less than n, and stop the
        // loop. The bound of 500 ends a loop that never gets there, and the check after it then
        // fails.
        for (long n = 1; !passed && n < 500 && !HasFailure(); ++n) {
            SCOPED_TRACE("error " + std::to_string(fault.error) + " at write " + std::to_string(n));
            ScriptedConvertDevise assistant(Code("FRF "), false);
            mUser.ClearCalls();
            mUser.AnswerFile(Path("Famille [FRF]"));
            knob = KnobOf(fault, n, !fault.lasting);
            knob.affects = copyOnly;
            port::SetWriteFaults(&knob);
            // The command reports itself handled even when the copy is refused: the failure
            // reaches the user as an alert, not the caller as an exception.
            EXPECT_TRUE(CurrentGroupe->ObeyCommand(1027));
            port::SetWriteFaults(nullptr);
            passed = knob.counted < n;
            EXPECT_TRUE(mUser.CallsOf(CPDialogCallKind::kError).empty()) << "said by a number";
            const std::vector<std::string> said = Alerts();
            EXPECT_EQ(others(), before);
            if (said.empty()) {
                // Past the last write, or a write tried again that then passed: whole.
                EXPECT_TRUE(passed || !fault.lasting);
                EXPECT_TRUE(std::filesystem::exists(Disk("Famille [FRF].GDC")));
            } else {
                ASSERT_EQ(said.size(), 1u) << said[0];
                EXPECT_NE(said[0].find("Famille [FRF]"), std::string::npos) << said[0];
                EXPECT_NE(said[0].find(fault.cause), std::string::npos) << said[0];
                // A tilde would mean that the message shows the working name instead of the one
                // the user asked for.
                EXPECT_EQ(said[0].find('~'), std::string::npos) << said[0];
                EXPECT_FALSE(std::filesystem::exists(Disk("Famille [FRF].GDC")));
            }
            ASSERT_EQ(CurrentGroupe->GetGroupeFileName().ToUtf8(), "Famille");
            // Clears the way for the next round, which asks for the same name. remove returns
            // false without throwing when the file is not there, as after a refused copy.
            std::filesystem::remove(Disk("Famille [FRF].GDC"));
            std::filesystem::remove(Disk("Famille [FRF].RSC"));
        }
        EXPECT_TRUE(passed);
    }
}
