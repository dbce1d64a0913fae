// The account's commands (status and execution), the openers it carries out itself and the
// actions that make copies, change the history date and fill letters.

#include "foundation/CPDialDialog.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFakeMenuBar.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/CompteCopyNames.h"
#include "model/account/VRLCompteRegister.h"
#include "model/account/VRLScriptedAccountModuleServices.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "model/totals/VRLSelectionMask.h"
#include "port/sys/Files.h"
#include "port/sys/Shell.h"
#include "port/sys/SystemQueries.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr FourCharCode kCompteType = FourCharLo(".CPT");

// An account whose copies are recorded, not written.
class CopyingCompte : public MemoryCompte {
public:
    struct Copy {
        std::string target;
        FourCharCode devise;
        int32_t historyDate;
    };

    // The flag lives outside the account, since some commands destroy the account they run on and
    // it could not be asked afterwards.
    CopyingCompte(MemoryCompteFiles& files, bool* deleted) : MemoryCompte(files), mDeleted(deleted) {}
    ~CopyingCompte() override
    {
        if (mDeleted != nullptr)
            *mDeleted = true;
    }

    void SaveCopyTo(const CPFileSpec& destination, CPDialDialog*, FourCharCode devise, int32_t date) override
    {
        // Thrown before anything is noted, so a failed copy leaves the lists empty.
        if (failCopy)
            throw CPException(Str255::FromUtf8("Disque plein").GetPtr());
        copies.push_back({Str255::FromFileSpec(destination).ToUtf8(), devise, date});
        if (log != nullptr)
            log->push_back(copies.back());
    }
    // Replaced by a plain field; the tests leave it at 0 for an account without a history date.
    int32_t GetHistoryDate() override { return historyDate; }
    bool OpenDetailWithSelection(int16_t id) override
    {
        detailSelection = id;
        return true;
    }
    // Keeps the title alone; the mask is not recorded.
    bool OpenDetailWithMask(const VRLSelectionMask&, const Str255& title) override
    {
        detailTitle = title.ToUtf8();
        return true;
    }

    std::vector<Copy> copies;
    // Where the copies are noted too, for a test whose account closes with its command.
    std::vector<Copy>* log = nullptr;
    int32_t historyDate = 0;
    bool failCopy = false;
    int16_t detailSelection = 0;
    std::string detailTitle;

private:
    bool* mDeleted;
};

// The register as the account reaches it.
class TestRegister : public VRLCompteRegister {
public:
    bool SelectOperationRow(int32_t number) override
    {
        selected = number;
        return number != 0;
    }
    void SetBalancesPanel(int16_t line) override { balancesLine = line; }

    // Starts at -1, which sets "never asked" apart from a request for row 0.
    int32_t selected = -1;
    int16_t balancesLine = 0;
};

// The container's pair operations, recorded; the exchange answers as the test says.
class PairContainer : public VRLContainer {
public:
    PairContainer() { Start(); }
    bool ExchangeDocumentFiles(const CPFileSpec& first, const CPFileSpec& second) override
    {
        calls.push_back("exchange " + Str255(first.name).ToUtf8() + " / " + Str255(second.name).ToUtf8());
        return exchanges;
    }
    // The call is noted before the error is thrown, so a failed placing also appears in the list.
    void PlaceDocumentFiles(const CPFileSpec& file) override
    {
        calls.push_back("place " + Str255(file.name).ToUtf8());
        if (!exchanges)
            ThrowErrorCode(int32_t(port::kErrorDiskFull));
    }
    bool DeleteDocumentFile(const CPFileSpec& file) override
    {
        calls.push_back("delete " + Str255(file.name).ToUtf8());
        return true;
    }

    void GetModelesFolder(CPFileSpec& folder) override { folder = modeles; }

    std::vector<std::string> calls;
    bool exchanges = true;
    CPFileSpec modeles;
};

// A group that records the accounts it is asked to open.
class OpeningGroupe : public MemoryGroupe {
public:
    using MemoryGroupe::MemoryGroupe;
    // Returns null, so commands that open a file must manage without an account in return.
    VRLCompte* OpenCompteFile(const CPFileSpec& file) override
    {
        opened.push_back(Str255(file.name).ToUtf8());
        return nullptr;
    }
    std::vector<std::string> opened;
};

class CompteCommands : public FileTestFolder {
protected:
    // The base class runs first because it prepares the folder in which the account's file is
    // made.
    void SetUp() override
    {
        FileTestFolder::SetUp();
        Make("Compte.CPT");
        mFiles = std::make_unique<MemoryCompteFiles>(File("Compte", kCompteType));
        // Held by a raw pointer: a command may delete the account itself, and a smart pointer
        // would then delete it a second time.
        mCompte = new CopyingCompte(*mFiles, &mDeleted);
        mPreviousBar = GetMainMenuBar();
        SetMainMenuBar(&mMenus);
        // Starts with a text other than the one the account sets, so that a status request which
        // rewrites it can be seen.
        mMenus.AddItem(mMenus.AddMenu(), VRLCompte::kCmdConvertDevise, "Changer de devise de référence...");
    }
    // The account goes before the folder is cleaned up, and only if no command has already deleted
    // it. Its files are released later, with the fixture.
    void TearDown() override
    {
        SetMainMenuBar(mPreviousBar);
        if (!mDeleted)
            delete mCompte;
        FileTestFolder::TearDown();
    }

    struct Status {
        bool handled;
        bool enabled;
        bool checked;
    };
    Status StatusOf(int32_t command)
    {
        // Both flags start true, so a flag that the account does not write can be told from one it
        // clears.
        Status status{false, true, true};
        status.handled = mCompte->FindCommandStatus(command, &status.enabled, &status.checked);
        return status;
    }
    std::string MenuText() { return *mMenus.ItemTextUtf8(0, VRLCompte::kCmdConvertDevise); }
    // The name proposed by the latest save dialog, or an empty text when none was shown.
    std::string SaveProposal()
    {
        const auto saves = mDialogs.CallsOf(CPDialogCallKind::kAskSaveFile);
        return saves.empty() ? std::string() : saves.back().defaultName;
    }
    std::string Path(std::string_view name) const
    {
        return Str255::FromFileSpec(File(name, kCompteType)).ToUtf8();
    }

    PairContainer mContainer;
    OpeningGroupe mGroupe{"EUR"};
    CPScriptedDialogServices mDialogs;
    VRLScriptedAccountModuleServices mWindows;
    CPFakeMenuBar mMenus;
    CPMenuBar* mPreviousBar = nullptr;
    std::unique_ptr<MemoryCompteFiles> mFiles;
    CopyingCompte* mCompte = nullptr;
    bool mDeleted = false;
};

} // namespace

TEST_F(CompteCommands, ForeignCommandsAreLeftUntouched)
{
    // For a command that is not its own the account returns false and writes neither flag, leaving
    // both to whoever handles the command.
    for (int32_t command : {1114, 1121, 500}) {
        const Status status = StatusOf(command);
        EXPECT_FALSE(status.handled) << command;
        EXPECT_TRUE(status.enabled) << command;
        EXPECT_TRUE(status.checked) << command;
        EXPECT_FALSE(mCompte->ObeyCommand(command)) << command;
    }
    for (int32_t command : {1130, 57603, 57604}) {
        const Status status = StatusOf(command);
        EXPECT_TRUE(status.handled) << command;
        EXPECT_FALSE(status.enabled) << command;
    }
    // 1130 is disabled yet reported as carried out, without a window or a dialog; the two others
    // are disabled and refused.
    EXPECT_TRUE(mCompte->ObeyCommand(1130));
    EXPECT_FALSE(mCompte->ObeyCommand(57603));
    EXPECT_FALSE(mCompte->ObeyCommand(57604));
    // No account command shows a check mark.
    for (int32_t command : {1100, 1113, 57611})
        EXPECT_TRUE(StatusOf(command).checked) << command;
    EXPECT_TRUE(mWindows.Calls().empty());
    EXPECT_TRUE(mDialogs.Calls().empty());
}

TEST_F(CompteCommands, StatesFollowCurrencySecuritiesAndGroup)
{
    // The group works in EUR: 1033 is off while the account is in euros and on once it is in
    // dollars.
    mCompte->SetDeviseCode(FourCharLo("EUR "));
    EXPECT_FALSE(StatusOf(1033).enabled);
    mCompte->SetDeviseCode(FourCharLo("USD "));
    EXPECT_TRUE(StatusOf(1033).enabled);

    // Exactly one of the history date and the portfolio.
    for (bool titres : {false, true, false}) {
        mCompte->SetCompteTitres(titres);
        EXPECT_EQ(StatusOf(1034).enabled, !titres);
        EXPECT_EQ(StatusOf(1107).enabled, titres);
    }

    EXPECT_TRUE(StatusOf(1111).enabled);
    // The command adds the account to the group, whose count becomes 1, and thereby disables
    // itself.
    EXPECT_TRUE(mCompte->ObeyCommand(1111));
    EXPECT_EQ(mGroupe.GetCompteCount(), 1);
    EXPECT_FALSE(StatusOf(1111).enabled);

    // 99999 is 1113 again.
    EXPECT_TRUE(StatusOf(99999).enabled);
    EXPECT_TRUE(mCompte->ObeyCommand(99999));
    EXPECT_TRUE(mCompte->ObeyCommand(1113));
    EXPECT_EQ(mWindows.Calls(),
              (std::vector<VRLAccountModule>{VRLAccountModule::kProperties, VRLAccountModule::kProperties}));
}

TEST_F(CompteCommands, ConversionSetsItsMenuTextAtEveryStatus)
{
    // The former text is put back at the end of each round, so the second round proves that the
    // text is set again and not just the first time.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(StatusOf(1027).enabled);
        EXPECT_EQ(MenuText(), "Convertir en devise...");
        mMenus.SetItemText(0, 1027, Str255::FromUtf8("Changer de devise de référence...").GetPtr());
    }
    // Asking about another command leaves the conversion's text alone.
    StatusOf(1100);
    EXPECT_EQ(MenuText(), "Changer de devise de référence...");
}

TEST_F(CompteCommands, WithoutTheWindowsTheirCommandsAreDisabled)
{
    VRLAccountModuleServices headless;
    // The headless services are a local object, so the former ones must be put back before the
    // test ends. The checks in between are EXPECT, which do not leave the function when they fail.
    VRLAccountModuleServices* installed = SetAccountModuleServices(&headless);
    for (int32_t command : {1027, 1034, 1112, 1113, 99999})
        EXPECT_FALSE(StatusOf(command).enabled) << command;
    // The detail window does not exist yet.
    EXPECT_FALSE(StatusOf(1106).enabled);
    EXPECT_TRUE(StatusOf(1100).enabled);
    SetAccountModuleServices(installed);
}

TEST_F(CompteCommands, RegisterTakesTheBalanceLineAndShowsAnOperation)
{
    TestRegister reg;
    mCompte->OpenListModule(3); // no register yet: nothing
    mCompte->SetRegister(&reg);
    mCompte->OpenListModule(0);
    EXPECT_EQ(reg.balancesLine, 0);
    mCompte->OpenListModule(3);
    EXPECT_EQ(reg.balancesLine, 3);

    OperationRecord record;
    InitOperation(record);
    // The account is given a position in the file, while the register receives the operation's
    // number, 42.
    const int32_t position = mFiles->SeedOperation(record, 42);
    EXPECT_TRUE(mCompte->ShowInRegister(position));
    EXPECT_EQ(reg.selected, 42);
    // The register is local and the account lives until TearDown, so the account must let go of it
    // here; from then on showing an operation fails.
    mCompte->SetRegister(nullptr);
    EXPECT_FALSE(mCompte->ShowInRegister(position));
}

TEST_F(CompteCommands, DetailOpensOnASavedSelectionOrTheSelectionDialog)
{
    VRLScriptedEditDialogServices edits;
    mCompte->OpenDetailModule(); // the headless selection dialog cancels
    EXPECT_TRUE(mCompte->detailTitle.empty());

    edits.Accept();
    mCompte->OpenDetailModule();
    EXPECT_EQ(mCompte->detailTitle, "personnalisé");
    // Two calls: the cancelled dialog is recorded as well, so the accepted one stands at index 1.
    ASSERT_EQ(edits.Calls().size(), 2u);
    EXPECT_EQ(edits.Calls()[1].nameUtf8, "Détail");
    EXPECT_TRUE(edits.Calls()[1].selection.listModes);

    // With the first modifier key down, the command offers the saved selections instead of the
    // selection dialog. The query is global, so it is cleared right after the call.
    port::SetModifierKeyQuery([] { return port::ModifierKeyState{true, false, false}; });
    mDialogs.AnswerRecord(7);
    mCompte->OpenDetailModule();
    port::SetModifierKeyQuery({});
    EXPECT_EQ(mCompte->detailSelection, 7);
    ASSERT_EQ(mDialogs.CallsOf(CPDialogCallKind::kChooseRecord).size(), 1u);
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kChooseRecord)[0].text, "Sélection");
}

TEST(CompteCopyNames, ConvertedNamesReplaceACodeSuffixOnly)
{
    struct Case {
        const char* name;
        FourCharCode devise;
        int16_t bracket;
        bool dropBlank;
        const char* expected;
    };
    // A suffix is replaced when it holds exactly three characters between brackets: [FRF] is,
    // while [FR] and [DOLLAR] stay and the new code follows them. With dropBlank false the blank
    // before the old suffix is kept, which gives two blanks before [EUR]. The padding blank of
    // "USD " does not reach the name.
    const Case cases[] = {
        {"Compte [FRF]", FourCharLo("USD "), 42, true, "Compte [USD]"},
        {"Compte [FRF]", FourCharLo("EUR "), 41, false, "Compte  [EUR]"},
        {"Compte [FR]", FourCharLo("USD "), 42, true, "Compte [FR] [USD]"},
        {"Compte [DOLLAR]", FourCharLo("USD "), 42, true, "Compte [DOLLAR] [USD]"},
        {"Compte courant", FourCharLo("USD "), 42, true, "Compte courant [USD]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertedCompteName(Str255::FromUtf8(c.name), c.devise, c.bracket, c.dropBlank).ToUtf8(),
                  c.expected)
            << c.name;
    // The group's copies: the name trimmed whole before the suffix.
    EXPECT_EQ(VRLUserPreferences::ConvertedCopyName(Str255::FromUtf8("Famille [FRF] "),
                                                    int32_t(FourCharLo("USD ")), 12)
                  .ToUtf8(),
              "Famille [USD]");
    // 254 characters leave room for the blank of " [" only.
    const std::string longName(254, 'a');
    EXPECT_EQ(ConvertedCompteName(Str255::FromBytes(longName), FourCharLo("USD "), 42, true).ToUtf8(),
              longName + " ");
}

TEST_F(CompteCommands, BackupProposesACopyAndNeverWritesOverAnOpenAccount)
{
    mCompte->historyDate = 1000;
    mDialogs.AnswerFile(Path("Sauvegarde"));
    mCompte->Backup();
    EXPECT_EQ(SaveProposal(), "Compte - Copie");
    ASSERT_EQ(mCompte->copies.size(), 1u);
    // Written beside its place, then put there whole.
    EXPECT_EQ(mCompte->copies[0].target,
              Str255::FromFileSpec(PairTemporarySpec(File("Sauvegarde", kCompteType))).ToUtf8());
    // A currency code of 0 goes with a copy that is not converted; the account's own history date
    // is passed on unchanged.
    EXPECT_EQ(mCompte->copies[0].devise, 0u);
    EXPECT_EQ(mCompte->copies[0].historyDate, 1000);
    EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kAlert).empty());

    // The account itself, then another open account: an alert, no copy.
    MemoryCompteFiles otherFiles(File("Epargne", kCompteType));
    MemoryCompte other(otherFiles);
    // The other account counts as open once the container lists it. It is taken out again before
    // it goes out of scope, so that the container keeps no pointer to it.
    mContainer.AddDocument(&other);
    for (const char* name : {"Compte", "Epargne"}) {
        mDialogs.AnswerFile(Path(name));
        mCompte->Backup();
    }
    mContainer.RemoveDocument(&other);
    // Still the one copy made above: both refusals came before any copying.
    EXPECT_EQ(mCompte->copies.size(), 1u);
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].text, "Impossible de copier un compte sur lui-même ou sur un compte ouvert !");
}

// The backup carries the statement file: the lines loaded and what the statement received go with
// the pair, so that the pair put back agrees with its statement; a former backup's goes when the
// account has none.
TEST_F(CompteCommands, BackupCarriesTheStatementFileWithThePair)
{
    const struct {
        const char* what;
        bool statement;
    } cases[] = {{"un relevé chargé", true}, {"aucun relevé", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous round left; removing a file that does not exist is not an
        // error.
        std::filesystem::remove(Disk("Compte.TEL"));
        // The second round puts a foreign statement beside the backup, so that its absence
        // afterwards shows a deletion and not merely that nothing was copied.
        if (c.statement)
            Make("Compte.TEL", "OPER\t05/03/2005\t1980,00\tSALAIRE\r\n");
        else
            Make("Sauvegarde.TEL", "un relevé d'une autre sauvegarde");
        mDialogs.AnswerFile(Path("Sauvegarde"));
        mCompte->Backup();
        EXPECT_EQ(std::filesystem::exists(Disk("Sauvegarde.TEL")), c.statement);
        if (c.statement) {
            EXPECT_EQ(Contents("Sauvegarde.TEL"), Contents("Compte.TEL"));
        }
        EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kAlert).empty());
    }
}

TEST_F(CompteCommands, ConversionsCopyRepointAndOpen)
{
    ASSERT_GT(mGroupe.AddCompteRef(File("Compte", kCompteType)), 0);
    // SaveCopyTo writes nothing in this fixture, so the target file is made by hand.
    Make("Compte [USD].CPT");
    mWindows.answer = true;
    mWindows.convertChoice = {FourCharLo("USD "), true, true};
    mDialogs.AnswerFile(Path("Compte [USD]"));
    // Kept in the test, because the account and its own list are gone when the command returns.
    std::vector<CopyingCompte::Copy> made;
    mCompte->log = &made;
    mCompte->ConvertDevise();
    EXPECT_EQ(SaveProposal(), "Compte [USD]");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].devise, FourCharLo("USD "));
    EXPECT_EQ(mGroupe.opened, (std::vector<std::string>{"Compte [USD]"}));
    // The group's reference now names the converted copy, and the account it replaced is closed:
    // what it would take from now on reaches a file the group no longer names.
    CPFileSpec referenced;
    ASSERT_TRUE(mGroupe.GetCompteRef(1, referenced, false));
    EXPECT_EQ(Str255(referenced.name).ToUtf8(), "Compte [USD]");
    EXPECT_TRUE(mDeleted);
    // A new account over the same files replaces the deleted one; with the flag reset, TearDown
    // deletes it in turn.
    mDeleted = false;
    mCompte = new CopyingCompte(*mFiles, &mDeleted);

    // The save dialog is cancelled: the proposed name can still be read, and no copy is made.
    mDialogs.Cancel();
    mCompte->ConvertToEuro();
    EXPECT_EQ(SaveProposal(), "Compte [EUR]");
    EXPECT_TRUE(mCompte->copies.empty());

    // A conversion onto the account's own file: an alert, nothing written, nothing opened.
    mDialogs.AnswerFile(Path("Compte"));
    mCompte->ConvertToEuro();
    EXPECT_TRUE(mCompte->copies.empty());
    // The one opening is that of the first conversion.
    EXPECT_EQ(mGroupe.opened.size(), 1u);
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
}

TEST_F(CompteCommands, HistoryDateRefusesBadDatesAndKeepsTheSameOne)
{
    mWindows.answer = true;
    // An answer that is not one whole date gets the date alert, never another date.
    for (const char* answer : {"31/13/05", "14/127/26", "1/1/2026x", "2,00", "abc"}) {
        // Cleared at each round so that the single alert counted below belongs to this answer.
        mDialogs.ClearCalls();
        mDialogs.AnswerText(answer);
        mCompte->ChangeHistoryDate();
        const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u) << answer;
        EXPECT_EQ(alerts[0].text, "Date incorrecte !") << answer;
    }
    // An empty answer without a history date changes nothing.
    mDialogs.ClearCalls();
    mDialogs.AnswerText("");
    mCompte->ChangeHistoryDate();
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAskText)[0].text,
              "Entrez la date d'historique de travail :");
    EXPECT_TRUE(mCompte->copies.empty());
    EXPECT_TRUE(mContainer.calls.empty());
    EXPECT_FALSE(mDeleted);
    // The assistant not finished: nothing asked.
    mWindows.answer = false;
    // No answer is scripted here: the assistant stops the command before the question, so the
    // count stays at the one from the empty answer.
    mCompte->ChangeHistoryDate();
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAskText).size(), 1u);
}

TEST_F(CompteCommands, HistoryDateRewritesTheAccountUnderItsName)
{
    mWindows.answer = true;
    // A valid date leads through the whole path: the copy is written, the account closed, the copy
    // put in place, the file opened again and the new date reported.
    mDialogs.AnswerText("01/01/24");
    mCompte->ChangeHistoryDate();
    EXPECT_TRUE(mDeleted);
    // Written beside the account, then put in its place whole once it is closed.
    EXPECT_EQ(mContainer.calls, (std::vector<std::string>{"place Compte"}));
    EXPECT_EQ(mGroupe.opened, (std::vector<std::string>{"Compte"}));
    const auto messages = mDialogs.CallsOf(CPDialogCallKind::kMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "La date d'historique a été modifiée au 01/01/24.");
}

TEST_F(CompteCommands, HistoryDateKeepsBothPairsWhenTheExchangeFails)
{
    mWindows.answer = true;
    // Makes the placing fail with a disk full error, at a point where the account is already
    // closed.
    mContainer.exchanges = false;
    mDialogs.AnswerText("01/01/24");
    mCompte->ChangeHistoryDate();
    EXPECT_TRUE(mDeleted);
    EXPECT_EQ(mContainer.calls, (std::vector<std::string>{"place Compte"}));
    // The file is opened again despite the failure, so the user gets the account back.
    EXPECT_EQ(mGroupe.opened, (std::vector<std::string>{"Compte"}));
    // Said once, naming the account and why.
    EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kError).empty());
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text,
              "La commande n'a pas été enregistrée : le disque du compte «\u00A0Compte\u00A0» est "
              "plein. Les comptes sont tels qu'ils étaient avant elle.");
    // The message announcing the new date must not follow a failed change.
    EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kMessage).empty());
}

TEST_F(CompteCommands, HistoryDateCopyFailureLeavesTheAccountOpen)
{
    mWindows.answer = true;
    mCompte->failCopy = true;
    mDialogs.AnswerText("01/01/24");
    mCompte->ChangeHistoryDate();
    // The copy comes before the closing, so its failure leaves the account open, with no file
    // moved and nothing to undo.
    EXPECT_FALSE(mDeleted);
    EXPECT_TRUE(mContainer.calls.empty());
    // A message is said as it stands.
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Disque plein");
}

TEST(CompteCopyNames, TemporaryNameKeepsTwentyFourCharacters)
{
    CPFileSpec file;
    MakeFileSpecFromPath(Str255::FromUtf8("\\Comptes\\Compte courant de la famille X.CPT").GetPtr(), file);
    ASSERT_EQ(Str255(file.name).GetLength(), 30);
    const CPFileSpec temporary = HistoryTemporaryFile(file);
    // The first 24 characters and the 7 of " [Temp]" make 31. The folder and the type stay those
    // of the account, and the extension is not part of the name.
    EXPECT_EQ(Str255(temporary.name).ToUtf8(), "Compte courant de la fam [Temp]");
    EXPECT_EQ(Str255(temporary.folder).ToUtf8(), Str255(file.folder).ToUtf8());
    EXPECT_EQ(temporary.type, file.type);
}

TEST_F(CompteCommands, LetterVariablesReadTheBankTheOwnerAndTheGroup)
{
    // Copies a length-prefixed text: the length byte and then the characters, hence the + 1. The
    // field must be large enough, as nothing is checked here.
    auto put = [](uint8_t* field, const char* utf8) {
        const Str255 text = Str255::FromUtf8(utf8);
        std::memcpy(field, text.GetPtr(), size_t(text.GetLength()) + 1);
    };
    BankInfo bank;
    mCompte->GetBankInfo(bank);
    put(bank.bankName, "Banque Zénith");
    put(bank.contacts[0].name, "M. Durand");
    mCompte->SetBankInfo(bank);
    VRLOwnerAddress group;
    SetPString(group.lines[1], "Martin");
    SetPString(group.lines[3], "1 rue Haute");
    SetPString(group.lines[5], "75001");
    SetPString(group.lines[6], "Paris");
    SetPString(group.lines[7], "France");
    mGroupe.SetAdresse(group);

    auto value = [&](const char* name) -> std::optional<std::string> {
        // Should a variable be accepted without being filled, this text would show up in the
        // comparison.
        Str255 text = Str255::FromUtf8("inchangé");
        if (!VRLCompte::ResolveLetterVariable(Str255::FromUtf8(name), text, static_cast<VRLCompte*>(mCompte)))
            return std::nullopt;
        return text.ToUtf8();
    };
    EXPECT_EQ(value("banque"), "Banque Zénith");
    // Names match in either case but only as a whole: one letter more or less is not recognised.
    EXPECT_EQ(value("BANQUE"), "Banque Zénith");
    EXPECT_EQ(value("BANQUES"), std::nullopt);
    EXPECT_EQ(value("BANQ"), std::nullopt);
    EXPECT_EQ(value("BQCONTACT"), "M. Durand");
    // The account's address is empty: the group's, the postcode line and the country moved up.
    EXPECT_EQ(value("NOM"), "Martin");
    EXPECT_EQ(value("ADRESSE2"), "75001 Paris");
    EXPECT_EQ(value("ADRESSE3"), "France");
    EXPECT_EQ(value("ADRESSE4"), "");

    VRLOwnerAddress own;
    put(own.lines[4], "Bâtiment B");
    SetPString(own.lines[6], "Lyon");
    mCompte->SetOwnerAddress(own);
    // One filled line is enough for the account's own address to replace the group's entirely, so
    // the empty name is not completed with Martin.
    EXPECT_EQ(value("NOM"), "");
    EXPECT_EQ(value("ADRESSE2"), "Bâtiment B");
    // Postcode and town are joined by a blank, which remains when the postcode is empty.
    EXPECT_EQ(value("ADRESSE3"), " Lyon");
    EXPECT_EQ(value("ADRESSE4"), "");
    // The value follows the current day, so only its length is checked, that of a date such as
    // 01/01/24.
    EXPECT_EQ(value("DATE")->size(), 8u);
}

TEST_F(CompteCommands, BankIdentityFillsATemplateAndKeepsItsType)
{
    BankInfo bank;
    mCompte->GetBankInfo(bank);
    SetPString(bank.key, "12");
    mCompte->SetBankInfo(bank);
    // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
    // follows: the C of CL would otherwise become part of \xAB.
    Make("RIBs/RIB.DOC", "Cle: \xAB"
                         "CL\xBB.");
    mContainer.modeles = Folder();
    // The command "true" stands in for the program that would open the finished document, so the
    // test starts no application. The setting is global and is reset after the call.
    port::SetShellOpener("true");
    // Row 0 picks the template, the only one in the folder. The chosen file has no type, so the
    // document takes the template's and becomes Mon RIB.DOC.
    mDialogs.AnswerRow(0).AnswerFile(Str255::FromFileSpec(File("Mon RIB", 0)).ToUtf8());
    mCompte->ProcessCommand(VRLCompte::kCmdBankIdentity);
    port::SetShellOpener("");
    // The value is padded to the width of the marker it replaces: «CL» takes four characters, so
    // 12 is followed by two blanks.
    EXPECT_EQ(Contents("Mon RIB.DOC"), "Cle: 12  .");
}
