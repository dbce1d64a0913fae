// One account, one file: every path that names a transfer's destination (a change, a new
// transfer, a deletion, an event posted to a closed account) reaches the account the group
// holds: after Fichier > Convertir en devise… with "Utiliser le compte converti", the converted
// file, never the one the group dropped; a copy made by Fichier > Sauvegarder… and opened by
// itself changes none of the group's accounts, and says so. And Fichier > Importer… of an
// account's own backup brings a counterpart back linked to its transfer when that transfer still
// holds its link and nothing else does, or names those that came back plain.

#include "foundation/CPActionHandler.h"
#include "foundation/CPCommandHandler.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/tests/TestSeeds.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/PendingVirementEvents.h"
#include "model/account/VRLScriptedAccountModuleServices.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/VRLContainer.h"
#include "modules/common/VRLModule.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListView.h"
#include "modules/register/VRLWinCompteList.h"
#include "modules/register/tests/OpenRegisterSupport.h"
#include "platform/win/tests/WinCompteTestSupport.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace transferonefiletest {

namespace {

namespace dialog = operationdialog;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr double kDollarRate = 0.8;
constexpr double kCent = 0.0101;
const std::string kEpargne = "Epargne";
const std::string kMadame = "Madame";
const std::string kConverted = "Madame [USD]";
const std::string kCopy = "Madame - Copie";

int32_t Day(int day)
{
    return MakeDate(uint16_t(day), 11, 2026);
}

// The destination chooser answers the record the step names; events are carried out as listed.
class Dialogs : public VRLScriptedEditDialogServices {
public:
    bool ChooseDestinationDialog(VRLCompte&, bool, int16_t& destination, WindowPosition&) override
    {
        destination = chosenDestination;
        return destination != 0;
    }
    bool RunOpenEventsDialog(VRLCompte&, CPArray_T<VRLOpenEvent>&) override { return true; }
    int16_t chosenDestination = 0;
};

using registertest::ContainerHolder;
using registertest::Live;
using registertest::Register;

// Epargne and Madame, both of the group, each with a destination naming the other.
class OneFile : public ContainerHolder, public WinCompteFiles {
public:
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        mContainer.Start();
        mGroupe.SetAmountDecimals(2);
        mGroupe.AddDevise(2, "USD", kDollarRate);
        port::gui::EnsureApplication();
        MakeAccounts();
    }
    // Each case of a table from two new accounts, the group holding them alone.
    void Reset()
    {
        mOpen.clear();
        while (mGroupe.GetCompteCount() > 0)
            mGroupe.RemoveCompteRef(1);
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            std::filesystem::remove_all(entry.path());
        ForgetKeptCounterparts();
        MakeAccounts();
    }
    void MakeAccounts()
    {
        Open(kEpargne);
        Open(kMadame);
        ASSERT_GT(mGroupe.AddCompteRef(Compte(kEpargne)), 0);
        ASSERT_GT(mGroupe.AddCompteRef(Compte(kMadame)), 0);
        CompteTarget target;
        ASSERT_TRUE(
            Account(kEpargne).AddTarget(Compte(kMadame), Str255::FromUtf8(kMadame), mToMadame, target));
        ASSERT_TRUE(
            Account(kMadame).AddTarget(Compte(kEpargne), Str255::FromUtf8(kEpargne), mToEpargne, target));
    }
    void TearDown() override
    {
        mOpen.clear();
        WinCompteFiles::TearDown();
    }

    // An account that closed itself (a conversion used in place of it) is open no longer.
    bool IsOpen(const std::string& name) const
    {
        const auto found = mOpen.find(name);
        return found != mOpen.end() && found->second->compte != nullptr;
    }
    VRLWinCompte& Account(const std::string& name)
    {
        if (!IsOpen(name))
            throw std::logic_error(name + " is not open");
        return *mOpen.at(name)->compte;
    }
    VRLCompteList& List(const std::string& name) { return *mOpen.at(name)->list; }

    // Opens the account with its register; its pending events are carried out.
    void Open(const std::string& name) { OpenFile(name, Compte(name)); }
    void OpenFile(const std::string& name, const CPFileSpec& file)
    {
        if (IsOpen(name))
            return;
        mOpen[name] = registertest::OpenRegister(file);
        Account(name).RunOpeningEvents(false, MakeDate(31, 12, 2030));
    }
    // An account's two files in the folder "Restauré" beside the group's.
    CPFileSpec Elsewhere(const std::string& name) const
    {
        CPFileSpec file = Compte(name);
        std::string folder(PStringView(file.folder));
        folder += "Restauré\\";
        SetPString(file.folder, Str255::FromUtf8(folder).View());
        return file;
    }
    // An account's file reached through "Lien", a link to the group's folder made inside it (a
    // home on another disk, a synced folder).
    CPFileSpec ThroughLink(const std::string& name) const
    {
        if (!std::filesystem::exists(mRoot / "Lien"))
            std::filesystem::create_directory_symlink(mRoot, mRoot / "Lien");
        CPFileSpec file = Compte(name);
        std::string folder(PStringView(file.folder));
        folder += "Lien\\";
        SetPString(file.folder, Str255::FromUtf8(folder).View());
        return file;
    }
    // What a command raised, as the person is shown it: its message, or nothing.
    template <typename Action> static std::string Raised(Action action)
    {
        try {
            action();
        } catch (const CPException& error) {
            return Str255(error.GetMessage()).ToUtf8();
        } catch (const CPErrorCode& error) {
            return "Erreur : " + std::to_string(error.code);
        }
        return {};
    }
    // The account's two files copied by hand (a file manager, a restore) under another name, or
    // into "Restauré" under the same one.
    void CopyByHand(const std::string& name, const std::string& copy, bool elsewhere)
    {
        const std::filesystem::path folder = elsewhere ? mRoot / "Restauré" : mRoot;
        std::filesystem::create_directories(folder);
        for (const char* type : {".CPT", ".RSC"})
            std::filesystem::copy_file(mRoot / (name + type), folder / (copy + type),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void RemoveFiles(const std::string& name)
    {
        for (const char* type : {".CPT", ".RSC"})
            std::filesystem::remove(mRoot / (name + type));
    }
    void Close(const std::string& name) { mOpen.erase(name); }

    std::vector<Live> Operations(const std::string& name)
    {
        std::vector<Live> found;
        Live each;
        for (bool more = Account(name).GetFirstOperation(each.record, each.position); more;
             more = Account(name).GetNextOperation(each.record, each.position))
            found.push_back(each);
        return found;
    }
    // The account's operations of that label.
    std::vector<Live> Named(const std::string& name, const std::string& label)
    {
        std::vector<Live> found;
        for (const Live& each : Operations(name))
            if (PStringView(each.record.label) == label)
                found.push_back(each);
        return found;
    }
    Live One(const std::string& name, const std::string& label)
    {
        const std::vector<Live> found = Named(name, label);
        EXPECT_EQ(found.size(), 1u) << label << " in " << name;
        return found.empty() ? Live{} : found.front();
    }
    // The sum of the account's operations of that label.
    double Sum(const std::string& name, const std::string& label)
    {
        double sum = 0.0;
        for (const Live& each : Named(name, label))
            sum += each.record.amount;
        return sum;
    }

    void Select(const std::string& name, int32_t position)
    {
        VRLCompteList& list = List(name);
        list.listView->SelectAll(false);
        int32_t row = 0;
        ASSERT_TRUE(list.FindOperationRow(position, &row));
        list.listView->SelectRow(row - 1, true);
    }
    static std::string AmountText(double amount)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", amount);
        std::string written(text);
        written[written.find('.')] = ',';
        return written;
    }
    // Ctrl+N in `from`: a transfer of `amount` to the destination record `target`.
    void Enter(const std::string& from, int16_t target, const std::string& label, double amount, int32_t date)
    {
        mDialogs.chosenDestination = target;
        uint8_t dateText[kPStringMax + 1];
        const std::string day(PStringView(DateToPString(date, dateText)));
        const std::string amountText = AmountText(amount);
        auto& entry = mUser.In(VRLCompteOperationDialog::kTemplateId).Check([=] {
            auto& window = *port::gui::DialogWindow::Active();
            window.SetControlText(dialog::kLabel, label);
            window.SetControlText(dialog::kDate, day);
            window.SetControlText(dialog::kAmount, amountText);
        });
        entry.Hit(dialog::kTransfer);
        entry.Hit(kOk);
        mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
        ASSERT_TRUE(List(from).ObeyCommand(kCmdNewOperations));
        ASSERT_EQ(mUser.PendingSteps(), 0u);
    }
    // A double-click on the operation, its amount changed, OK.
    void ChangeAmount(const std::string& name, const std::string& label, double amount)
    {
        Select(name, One(name, label).position);
        const std::string amountText = AmountText(amount);
        mUser.In(VRLCompteOperationDialog::kTemplateId)
            .Check([=] { port::gui::DialogWindow::Active()->SetControlText(dialog::kAmount, amountText); })
            .Hit(kOk);
        List(name).ObeyCommand(kCmdEditOperation);
        ASSERT_EQ(mUser.PendingSteps(), 0u);
    }
    void Delete(const std::string& name, const std::string& label)
    {
        Select(name, One(name, label).position);
        List(name).ObeyCommand(kCmdClear);
    }

    double Dollars(double euros)
    {
        return CurrentGroupe->ConvertFromReference(int32_t(FourCharLo("USD ")), euros);
    }

    // Fichier > Convertir en devise… of Madame into dollars, "Utiliser le compte converti",
    // Enregistrer: Madame's account closes with its register, the converted account opens in its
    // place (the group opens it).
    void ConvertMadame()
    {
        mWindows.answer = true;
        mWindows.convertChoice = {FourCharLo("USD "), true, true};
        mPerson.AnswerFile(Str255::FromFileSpec(Compte(kConverted)).ToUtf8());
        Account(kMadame).ConvertDevise();
        ASSERT_FALSE(IsOpen(kMadame)) << "the replaced account stays open";
        Open(kConverted);
        ASSERT_EQ(Account(kConverted).GetDeviseCode(), FourCharLo("USD "));
    }
    // Fichier > Sauvegarder… of Madame, "Madame - Copie" proposed and taken, then Ctrl+O on it.
    void CopyMadame()
    {
        mPerson.AnswerFile(Str255::FromFileSpec(Compte(kCopy)).ToUtf8());
        Account(kMadame).Backup();
        Open(kCopy);
    }
    // The events waiting in the account's files for that link, the account closed.
    bool EventWaits(const std::string& name, int32_t link)
    {
        const bool wasOpen = IsOpen(name);
        auto compte = std::make_unique<VRLWinCompte>(nullptr, Compte(name), false);
        compte->Initialise(false, true);
        const bool waits = HasVirementEventRecords(compte->GetEventsSet(), link);
        compte.reset();
        EXPECT_FALSE(wasOpen);
        return waits;
    }
    bool Told(const std::string& words) const
    {
        for (const std::string& alert : mPerson.alerts)
            if (alert.find(words) != std::string::npos)
                return true;
        return false;
    }

    // Madame closed, her file written again with that working history date (the copy the
    // history-date command makes and puts in place), then opened with her register.
    void DateMadame(int32_t date)
    {
        Close(kMadame);
        {
            VRLWinCompte plain(nullptr, Compte(kMadame), false);
            plain.Initialise(false, true);
            plain.SaveCopyTo(Compte("Madame H"), nullptr, 0, date);
        }
        for (const char* type : {".CPT", ".RSC"})
            std::filesystem::rename(Disk("Madame H" + std::string(type)), Disk(kMadame + type));
        Open(kMadame);
    }
    // An operation that is no transfer, stored in Madame (a test's set-up, no command).
    void AddPlain(const std::string& label, double amount, int32_t date)
    {
        OperationRecord record = Operation(amount, 1, date);
        SetPString(record.label, label);
        int32_t position = 0;
        Account(kMadame).AddOperation(record, position, false);
    }
    double Balance(const std::string& name)
    {
        MontantSet balance;
        Account(name).GetBalance(balance);
        return balance.prevu + balance.engage + balance.pointe;
    }

    registertest::AgreeingUser mPerson;
    Dialogs mDialogs;
    VRLScriptedAccountModuleServices mWindows;
    port::gui::ScriptedUser mUser;
    int16_t mToMadame = 0;  // Epargne's destination "Madame"
    int16_t mToEpargne = 0; // Madame's destination "Epargne"
    std::map<std::string, std::unique_ptr<Register>> mOpen;
};

// After the conversion, each path from Epargne to "Madame" reaches the converted
// account the group holds, its account open or closed; the dropped file is left as it was.
TEST_F(OneFile, EveryPathToAConvertedAccountReachesTheAccountTheGroupHolds)
{
    const struct Case {
        const char* path;
        bool closed; // the converted account closed during the step (an event posted there)
    } cases[] = {{"change", false},      {"change", true},    {"new transfer", false},
                 {"new transfer", true}, {"deletion", false}, {"deletion", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.closed ? ", the converted account closed" : ""));
        Reset();
        Enter(kEpargne, mToMadame, "CV", 100.0, Day(10));
        ASSERT_NEAR(One(kMadame, "CV").record.amount, 100.0, kCent);
        ConvertMadame();
        const int32_t link = One(kEpargne, "CV").record.transferLink;
        ASSERT_EQ(One(kConverted, "CV").record.counterpartNumber, link);
        if (c.closed)
            Close(kConverted);
        const std::string path = c.path;
        if (path == "change")
            ChangeAmount(kEpargne, "CV", 150.0);
        else if (path == "new transfer")
            Enter(kEpargne, mToMadame, "CW", 30.0, Day(11));
        else
            Delete(kEpargne, "CV");
        // The dropped file, closed by the conversion, is the account no longer: nothing reaches
        // it, no event waits there, and opened again by itself it is as it was.
        const int32_t reached = path == "new transfer" ? One(kEpargne, "CW").record.transferLink : link;
        EXPECT_FALSE(EventWaits(kMadame, reached)) << "an event waits in the dropped file";
        Open(kMadame);
        EXPECT_NEAR(Sum(kMadame, "CV"), 100.0, kCent);
        EXPECT_TRUE(Named(kMadame, "CW").empty());
        if (c.closed) {
            EXPECT_TRUE(EventWaits(kConverted, reached)) << "no event waits in the converted account";
            Open(kConverted);
        }
        if (path == "change") {
            EXPECT_NEAR(One(kConverted, "CV").record.amount, Dollars(150.0), kCent);
        } else if (path == "new transfer") {
            EXPECT_NEAR(One(kConverted, "CW").record.amount, Dollars(30.0), kCent);
            EXPECT_EQ(One(kConverted, "CW").record.counterpartNumber,
                      One(kEpargne, "CW").record.transferLink);
        } else {
            EXPECT_TRUE(Named(kConverted, "CV").empty());
        }
    }
}

// The new destination dialog and "Aller au virement" name the converted account too, and a group
// opened again (a new start) still knows the file it dropped.
TEST_F(OneFile, TheGroupKeepsTheFileItDroppedAsTheConvertedAccount)
{
    Enter(kEpargne, mToMadame, "CV", 100.0, Day(10));
    ConvertMadame();
    CPFileSpec file;
    ASSERT_TRUE(Account(kEpargne).LocateDestination(mToMadame, file, false));
    EXPECT_TRUE(FileSpecsEqual(file, Compte(kConverted)));
    CPFileSpec held;
    ASSERT_TRUE(mGroupe.FindHeldCompteFile(Compte(kMadame), held));
    EXPECT_TRUE(FileSpecsEqual(held, Compte(kConverted)));
    // The converted account given up again for the file it came from: that file is the account.
    int16_t position = 0;
    ASSERT_TRUE(mGroupe.FindCompteRefOfFile(Compte(kConverted), position));
    ASSERT_TRUE(mGroupe.MoveCompteRefFile(position, Compte(kMadame)));
    ASSERT_TRUE(mGroupe.FindHeldCompteFile(Compte(kConverted), held));
    EXPECT_TRUE(FileSpecsEqual(held, Compte(kMadame)));
    ASSERT_TRUE(mGroupe.FindHeldCompteFile(Compte(kMadame), held));
    EXPECT_TRUE(FileSpecsEqual(held, Compte(kMadame)));
    // Its reference removed, the group holds neither.
    mGroupe.RemoveCompteRef(position);
    EXPECT_FALSE(mGroupe.FindHeldCompteFile(Compte(kConverted), held));
    EXPECT_FALSE(mGroupe.FindHeldCompteFile(Compte(kMadame), held));
}

// A copy, and the dropped file: an account the group does not hold (a copy opened by itself,
// the file a conversion replaced, closed by it and opened again by itself) changes none of the
// group's accounts by any path, its destination open or closed, and the person is told once.
TEST_F(OneFile, NoPathFromACopyOrADroppedFileChangesTheGroupsAccounts)
{
    const struct Case {
        const char* source;
        const char* path;
        bool closed; // Epargne closed during the step
    } cases[] = {{"copy", "change", false},       {"copy", "change", true},
                 {"copy", "new transfer", false}, {"copy", "new transfer", true},
                 {"copy", "deletion", false},     {"copy", "deletion", true},
                 {"dropped", "change", false},    {"dropped", "change", true},
                 {"dropped", "deletion", false},  {"dropped", "new transfer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + ", " + c.path + (c.closed ? ", Epargne closed" : ""));
        Reset();
        Enter(kMadame, mToEpargne, "CP", 100.0, Day(10));
        ASSERT_NEAR(One(kEpargne, "CP").record.amount, 100.0, kCent);
        const int32_t link = One(kMadame, "CP").record.transferLink;
        const std::string source = std::string(c.source) == "copy" ? kCopy : kMadame;
        if (source == kCopy) {
            CopyMadame();
        } else {
            ConvertMadame();
            Open(kMadame);
        }
        ASSERT_EQ(One(source, "CP").record.transferLink, link);
        if (c.closed)
            Close(kEpargne);
        const size_t alerts = mPerson.alerts.size();
        const size_t asked = mPerson.asked.size();
        const std::string path = c.path;
        if (path == "change")
            ChangeAmount(source, "CP", 150.0);
        else if (path == "new transfer")
            Enter(source, mToEpargne, "CQ", 30.0, Day(11));
        else
            Delete(source, "CP");
        EXPECT_EQ(mPerson.asked.size(), asked) << "a question about the group's account";
        EXPECT_EQ(mPerson.alerts.size(), alerts + 1) << "the person is not told";
        EXPECT_TRUE(Told("ses virements ne changent pas le compte Epargne du groupe"));
        if (c.closed) {
            EXPECT_FALSE(EventWaits(kEpargne, link));
            Open(kEpargne);
        }
        // The group's account is as it was.
        EXPECT_NEAR(One(kEpargne, "CP").record.amount, 100.0, kCent);
        EXPECT_EQ(One(kEpargne, "CP").record.counterpartNumber, link);
        EXPECT_TRUE(Named(kEpargne, "CQ").empty());
        // A second change tells nothing more.
        if (path == "change") {
            ChangeAmount(source, "CP", 160.0);
            EXPECT_EQ(mPerson.alerts.size(), alerts + 1);
            EXPECT_NEAR(One(kEpargne, "CP").record.amount, 100.0, kCent);
        }
        // The live account itself still reaches it.
        if (source == kCopy) {
            ChangeAmount(kMadame, "CP", 120.0);
            EXPECT_NEAR(One(kEpargne, "CP").record.amount, 120.0, kCent);
        } else {
            ChangeAmount(kConverted, "CP", Dollars(120.0));
            EXPECT_NEAR(One(kEpargne, "CP").record.amount, 120.0, kCent);
        }
    }
}

// Madame's transfer to Epargne, Epargne saved, every operation of Epargne deleted, its
// backup imported: the counterpart comes back linked while Madame holds the transfer, and the
// transfer's next change updates it (never a second one); Madame closed, it comes back plain and
// the person is told which.
TEST_F(OneFile, AnAccountsOwnBackupBringsItsCounterpartsBackLinked)
{
    const struct Case {
        bool madameOpen;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.madameOpen ? "Madame open" : "Madame closed");
        Reset();
        Enter(kMadame, mToEpargne, "Essai", 100.0, Day(10));
        mPerson.AnswerFile(Str255::FromFileSpec(Compte("Epargne - Copie")).ToUtf8());
        Account(kEpargne).Backup();
        const int32_t link = One(kMadame, "Essai").record.transferLink;
        List(kEpargne).listView->SelectAll(true);
        // Only Epargne's side goes: Madame keeps its transfer.
        mPerson.refused = "Supprimer l'opération \"";
        List(kEpargne).ObeyCommand(kCmdClear);
        mPerson.refused.clear();
        ASSERT_TRUE(Operations(kEpargne).empty());
        if (!c.madameOpen)
            Close(kMadame);
        const size_t alerts = mPerson.alerts.size();
        List(kEpargne).ImportOperationsFile(Compte("Epargne - Copie"));
        ASSERT_EQ(Named(kEpargne, "Essai").size(), 1u);
        if (!c.madameOpen) {
            EXPECT_EQ(One(kEpargne, "Essai").record.counterpartNumber, 0);
            ASSERT_EQ(mPerson.alerts.size(), alerts + 1);
            EXPECT_NE(mPerson.alerts.back().find("reviennent sans lien : \"Essai\" (10/11/26)"),
                      std::string::npos)
                << mPerson.alerts.back();
            continue;
        }
        EXPECT_EQ(mPerson.alerts.size(), alerts);
        EXPECT_EQ(One(kEpargne, "Essai").record.counterpartNumber, link);
        const size_t asked = mPerson.asked.size();
        ChangeAmount(kMadame, "Essai", 120.0);
        EXPECT_NEAR(Sum(kEpargne, "Essai"), 120.0, kCent) << "the money made twice";
        ASSERT_EQ(mPerson.asked.size(), asked + 1);
        EXPECT_EQ(mPerson.asked.back().rfind("Mettre à jour", 0), 0u) << mPerson.asked.back();
        // Imported twice: the second comes back plain, told.
        List(kEpargne).ImportOperationsFile(Compte("Epargne - Copie"));
        EXPECT_EQ(Named(kEpargne, "Essai").size(), 2u);
        EXPECT_TRUE(Told("reviennent sans lien"));
        ChangeAmount(kMadame, "Essai", 130.0);
        int linked = 0;
        for (const Live& each : Named(kEpargne, "Essai"))
            linked += each.record.counterpartNumber == link ? 1 : 0;
        EXPECT_EQ(linked, 1);
        // Annuler of the first import's neighbours aside, Annuler of the last import takes the
        // plain copy away, the linked counterpart stays.
        List(kEpargne).ObeyCommand(CPActionHandler::kCmdUndo);
        ASSERT_EQ(Named(kEpargne, "Essai").size(), 1u);
        EXPECT_EQ(One(kEpargne, "Essai").record.counterpartNumber, link);
        EXPECT_NEAR(One(kEpargne, "Essai").record.amount, 130.0, kCent);
    }
}

// Madame holds "HX" before her working history date and "RC" after it. Her own backup, every
// operation of her register deleted ("Effacer") and the backup imported: the account is as it
// was, "HX" counted once (it never left the history part, which the opening balances carry),
// whether the backup was made with the date or before it was set.
TEST_F(OneFile, ARestoreOfTheAccountsOwnBackupCountsTheHistoryPartOnce)
{
    for (const bool backupDated : {true, false}) {
        SCOPED_TRACE(backupDated ? "backup made with the history date" : "backup made before the date");
        Reset();
        AddPlain("HX", -40.0, Day(1));
        AddPlain("RC", -10.0, Day(20));
        if (!backupDated) {
            mPerson.AnswerFile(Str255::FromFileSpec(Compte(kCopy)).ToUtf8());
            Account(kMadame).Backup();
        }
        DateMadame(Day(15));
        ASSERT_TRUE(Named(kMadame, "HX").empty());
        const double before = Balance(kMadame);
        if (backupDated) {
            mPerson.AnswerFile(Str255::FromFileSpec(Compte(kCopy)).ToUtf8());
            Account(kMadame).Backup();
        }
        List(kMadame).listView->SelectAll(true);
        List(kMadame).ObeyCommand(kCmdClear);
        ASSERT_TRUE(Operations(kMadame).empty());
        List(kMadame).ImportOperationsFile(Compte(kCopy));
        EXPECT_NEAR(Balance(kMadame), before, kCent) << "\"HX\" counted twice";
        EXPECT_TRUE(Named(kMadame, "HX").empty());
        EXPECT_EQ(Named(kMadame, "RC").size(), 1u);
        // From the files, after a new opening.
        Close(kMadame);
        Open(kMadame);
        EXPECT_NEAR(Balance(kMadame), before, kCent);
    }
}

// Madame's transfer "DT" to Epargne sits in Madame's history part; Epargne's own backup imported
// after "Effacer" brings its counterpart back linked to it (Madame open), never plain: the
// transfer's change once the date is gone updates it rather than make a second one.
TEST_F(OneFile, AnOwnBackupFindsItsTransferInTheOtherAccountsHistoryPart)
{
    Enter(kMadame, mToEpargne, "DT", 100.0, Day(1));
    const int32_t link = One(kEpargne, "DT").record.counterpartNumber;
    ASSERT_NE(link, 0);
    DateMadame(Day(15));
    ASSERT_TRUE(Named(kMadame, "DT").empty());
    mPerson.AnswerFile(Str255::FromFileSpec(Compte("Epargne - Copie")).ToUtf8());
    Account(kEpargne).Backup();
    List(kEpargne).listView->SelectAll(true);
    // Only Epargne's side goes: Madame keeps its transfer.
    mPerson.refused = "Supprimer l'opération \"";
    List(kEpargne).ObeyCommand(kCmdClear);
    mPerson.refused.clear();
    ASSERT_TRUE(Operations(kEpargne).empty());
    const size_t alerts = mPerson.alerts.size();
    List(kEpargne).ImportOperationsFile(Compte("Epargne - Copie"));
    EXPECT_EQ(One(kEpargne, "DT").record.counterpartNumber, link);
    EXPECT_EQ(mPerson.alerts.size(), alerts) << mPerson.alerts.back();
}

} // namespace

namespace {

// Which account a file is, told by the identity it carries. Each source makes a transfer of
// Madame's (or is made from Madame after it), then changes, deletes, or changes and takes back
// and redoes it, Epargne open or closed: the group's account reaches Epargne; a copy, whoever
// made it and under whatever name, a copy of a copy, a conversion not used and the file a
// conversion replaced (closed by it, opened again by itself) reach nothing, and say so.
TEST_F(OneFile, OnlyTheFileTheGroupHoldsAsAnAccountReachesItsAccounts)
{
    const std::string kCopyOfCopy = "Madame - Copie - Copie";
    const std::string kByHand = "Madame (2)";
    const std::string kRestored = "Madame restauré";
    const struct Source {
        const char* name;
        bool reaches;
    } sources[] = {{"the group's account", true},
                   {"a copy by Sauvegarder", false},
                   {"a copy of a copy", false},
                   {"a copy of the files", false},
                   {"a folder restored elsewhere", false},
                   {"a conversion not used", false},
                   {"a copy's conversion not used", false},
                   {"the converted account", true},
                   {"the file a conversion replaced", false},
                   {"a copy of the file a conversion replaced", false}};
    const char* paths[] = {"change", "deletion", "change, Annuler, Refaire"};
    for (const Source& source : sources)
        for (const char* path : paths)
            for (bool closed : {false, true}) {
                SCOPED_TRACE(std::string(source.name) + ", " + path + (closed ? ", Epargne closed" : ""));
                Reset();
                Enter(kMadame, mToEpargne, "CP", 100.0, Day(10));
                const int32_t link = One(kMadame, "CP").record.transferLink;
                const std::string name = source.name;
                std::string from = kMadame;
                if (name == "a copy by Sauvegarder") {
                    CopyMadame();
                    from = kCopy;
                } else if (name == "a copy of a copy") {
                    CopyMadame();
                    mPerson.AnswerFile(Str255::FromFileSpec(Compte(kCopyOfCopy)).ToUtf8());
                    Account(kCopy).Backup();
                    Close(kCopy);
                    Open(kCopyOfCopy);
                    from = kCopyOfCopy;
                } else if (name == "a copy of the files") {
                    Close(kMadame);
                    CopyByHand(kMadame, kByHand, false);
                    Open(kByHand);
                    from = kByHand;
                } else if (name == "a folder restored elsewhere") {
                    Close(kMadame);
                    CopyByHand(kMadame, kMadame, true);
                    CopyByHand(kEpargne, kEpargne, true);
                    OpenFile(kRestored, Elsewhere(kMadame));
                    from = kRestored;
                } else if (name == "a conversion not used" || name == "a copy's conversion not used") {
                    if (name == "a copy's conversion not used")
                        CopyMadame();
                    mWindows.answer = true;
                    mWindows.convertChoice = {FourCharLo("USD "), false, false};
                    mPerson.AnswerFile(Str255::FromFileSpec(Compte(kConverted)).ToUtf8());
                    Account(name == "a conversion not used" ? kMadame : kCopy).ConvertDevise();
                    Open(kConverted);
                    from = kConverted;
                } else if (name == "the converted account") {
                    ConvertMadame();
                    from = kConverted;
                } else if (name == "the file a conversion replaced") {
                    ConvertMadame();
                    Close(kConverted);
                    Open(kMadame);
                } else if (name == "a copy of the file a conversion replaced") {
                    ConvertMadame();
                    Open(kMadame);
                    CopyMadame();
                    from = kCopy;
                }
                ASSERT_EQ(One(from, "CP").record.transferLink, link);
                if (closed)
                    Close(kEpargne);
                const size_t alerts = mPerson.alerts.size();
                const std::string how = path;
                const double sourceAmount = from == kConverted ? Dollars(150.0) : 150.0;
                if (how == "deletion") {
                    Delete(from, "CP");
                } else {
                    ChangeAmount(from, "CP", sourceAmount);
                    if (how != "change") {
                        List(from).ObeyCommand(CPActionHandler::kCmdUndo);
                        List(from).ObeyCommand(CPActionHandler::kCmdUndo);
                    }
                }
                if (closed) {
                    EXPECT_EQ(EventWaits(kEpargne, link), source.reaches);
                    Open(kEpargne);
                }
                if (!source.reaches) {
                    EXPECT_NEAR(One(kEpargne, "CP").record.amount, 100.0, kCent) << "the group's account changed";
                    EXPECT_EQ(One(kEpargne, "CP").record.counterpartNumber, link);
                    EXPECT_EQ(mPerson.alerts.size(), alerts + 1) << "the person is not told";
                    EXPECT_TRUE(Told("ses virements ne changent pas le compte Epargne du groupe"));
                } else if (how == "deletion") {
                    EXPECT_TRUE(Named(kEpargne, "CP").empty());
                } else {
                    EXPECT_NEAR(One(kEpargne, "CP").record.amount, 150.0, kCent);
                }
            }
}

// Epargne's transfer to Madame, Madame converted with "Utiliser le compte converti": the transfer
// reaches the converted account, whether the file it replaced is still there or gone, and after
// the converted account was taken out of the group and added back; while it is out, it reaches
// neither file, and says so.
TEST_F(OneFile, ATransferToTheFileAConversionReplacedReachesTheAccountTheGroupHolds)
{
    const struct Case {
        const char* name;
        bool gone;     // the replaced files removed from the folder
        int inGroup;   // 0 taken out, 1 never taken out, 2 taken out and added back
    } cases[] = {{"the replaced file there", false, 1},
                 {"the replaced file gone", true, 1},
                 {"taken out and added back", false, 2},
                 {"taken out and added back, the replaced file gone", true, 2},
                 {"taken out", false, 0}};
    const char* paths[] = {"change", "deletion", "change, Annuler, Refaire"};
    for (const Case& c : cases)
        for (const char* path : paths)
            for (bool closed : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", " + path + (closed ? ", converted closed" : ""));
                Reset();
                Enter(kEpargne, mToMadame, "CV", 100.0, Day(10));
                const int32_t link = One(kEpargne, "CV").record.transferLink;
                ConvertMadame();
                if (c.gone)
                    RemoveFiles(kMadame);
                if (c.inGroup != 1) {
                    int16_t position = 0;
                    ASSERT_TRUE(mGroupe.FindCompteRefOfFile(Compte(kConverted), position));
                    mGroupe.RemoveCompteRef(position);
                    if (c.inGroup == 2) {
                        ASSERT_GT(mGroupe.AddCompteRef(Compte(kConverted)), 0);
                    }
                }
                if (closed)
                    Close(kConverted);
                const size_t alerts = mPerson.alerts.size();
                const std::string how = path;
                if (how == "deletion") {
                    Delete(kEpargne, "CV");
                } else {
                    ChangeAmount(kEpargne, "CV", 150.0);
                    if (how != "change") {
                        List(kEpargne).ObeyCommand(CPActionHandler::kCmdUndo);
                        List(kEpargne).ObeyCommand(CPActionHandler::kCmdUndo);
                    }
                }
                if (closed) {
                    EXPECT_EQ(EventWaits(kConverted, link), c.inGroup != 0);
                    Open(kConverted);
                }
                if (!c.gone) {
                    Open(kMadame);
                    EXPECT_NEAR(Sum(kMadame, "CV"), 100.0, kCent) << "the replaced file changed";
                    Close(kMadame);
                    EXPECT_FALSE(EventWaits(kMadame, link)) << "an event waits in the replaced file";
                }
                if (c.inGroup == 0) {
                    EXPECT_NEAR(One(kConverted, "CV").record.amount, Dollars(100.0), kCent);
                    EXPECT_EQ(mPerson.alerts.size(), alerts + 1) << "the person is not told";
                } else if (how == "deletion") {
                    EXPECT_TRUE(Named(kConverted, "CV").empty()) << "the counterpart stays";
                } else {
                    EXPECT_NEAR(One(kConverted, "CV").record.amount, Dollars(150.0), kCent);
                }
            }
}

// "Sauvegarder…" and "Convertir en devise…" onto the file of one of the group's accounts, closed,
// are refused as onto an open one: the account keeps its files.
TEST_F(OneFile, NoCopyReplacesAClosedAccountOfTheGroup)
{
    Enter(kMadame, mToEpargne, "CP", 100.0, Day(10));
    Close(kEpargne);
    const std::string before = Bytes(kEpargne) + Bytes(kEpargne, ".RSC");
    for (const char* command : {"Sauvegarder", "Convertir"}) {
        SCOPED_TRACE(command);
        const size_t alerts = mPerson.alerts.size();
        mPerson.AnswerFile(Str255::FromFileSpec(Compte(kEpargne)).ToUtf8());
        if (std::string(command) == "Sauvegarder") {
            Account(kMadame).Backup();
        } else {
            mWindows.answer = true;
            mWindows.convertChoice = {FourCharLo("USD "), true, false};
            Account(kMadame).ConvertDevise();
        }
        ASSERT_EQ(mPerson.alerts.size(), alerts + 1);
        EXPECT_NE(mPerson.alerts.back().find("Impossible de copier un compte"), std::string::npos);
        EXPECT_TRUE(Bytes(kEpargne) + Bytes(kEpargne, ".RSC") == before) << "the account was replaced";
        int16_t position = 0;
        EXPECT_TRUE(mGroupe.FindCompteRefOfFile(Compte(kMadame), position));
    }
}

// A walk drawing "Sauvegarder…" of any open file of Madame's, copies of its files opened by
// Ctrl+O, "Convertir en devise…" used or not, "Retirer du groupe" and "Ajouter au groupe", and
// changes of Madame's transfer in any of those files: after each step Epargne holds one
// counterpart, whose amount is the one of the file the group holds as Madame (or of Madame apart
// from the group), and nothing else. Replay a seed with VIRELLE_TEST_SEEDS.
TEST_F(OneFile, AWalkOfCopiesConversionsAndTheGroupKeepsOneCounterpartFollowingTheAccount)
{
    for (const uint32_t seed : TestSeeds({1, 2, 3, 4, 5, 20261217})) {
        AnnouncedSeed(seed);
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto draw = [&random](int n) { return int(random() % uint32_t(n)); };
        Reset();
        Enter(kMadame, mToEpargne, "CP", 100.0, Day(10));
        const int32_t link = One(kMadame, "CP").record.transferLink;
        std::string held = kMadame;          // the file that is Madame's account
        std::vector<std::string> others;     // copies and the replaced file, all open
        std::vector<std::string> dollars;    // the files in dollars
        bool inGroup = true;
        bool converted = false;
        double expected = 100.0;
        int made = 0;
        const auto isDollars = [&](const std::string& name) {
            return std::find(dollars.begin(), dollars.end(), name) != dollars.end();
        };
        for (int step = 0; step < 14; ++step) {
            std::vector<std::string> files = others;
            files.push_back(held);
            const std::string from = files[size_t(draw(int(files.size())))];
            const int kind = draw(6);
            std::string what;
            if (kind == 1 && inGroup) {
                const std::string copy = "Copie " + std::to_string(++made);
                what = "Sauvegarder… of " + from;
                mPerson.AnswerFile(Str255::FromFileSpec(Compte(copy)).ToUtf8());
                Account(from).Backup();
                Open(copy);
                others.push_back(copy);
                if (isDollars(from))
                    dollars.push_back(copy);
            } else if (kind == 2 && inGroup) {
                const std::string copy = "A la main " + std::to_string(++made);
                what = "a copy of the files of " + from;
                Close(from);
                CopyByHand(from, copy, false);
                Open(from);
                Open(copy);
                others.push_back(copy);
                if (isDollars(from))
                    dollars.push_back(copy);
            } else if (kind == 3 && inGroup && !converted && !isDollars(from)) {
                const bool use = from == held && draw(2) == 0;
                const std::string target = "Convertie " + std::to_string(++made);
                what = "Convertir en devise… of " + from + (use ? ", used" : ", not used");
                mWindows.answer = true;
                mWindows.convertChoice = {FourCharLo("USD "), use, false};
                mPerson.AnswerFile(Str255::FromFileSpec(Compte(target)).ToUtf8());
                Account(from).ConvertDevise();
                Open(target);
                dollars.push_back(target);
                if (use) {
                    // The replaced file closed with the conversion; it is opened again by itself.
                    EXPECT_FALSE(IsOpen(held)) << "the replaced account stays open";
                    Open(held);
                    others.push_back(held);
                    held = target;
                    converted = true;
                } else {
                    others.push_back(target);
                }
            } else if (kind == 4) {
                int16_t position = 0;
                if (inGroup) {
                    what = "Retirer du groupe";
                    ASSERT_TRUE(mGroupe.FindCompteRefOfFile(Compte(held), position));
                    mGroupe.RemoveCompteRef(position);
                } else {
                    what = "Ajouter au groupe";
                    ASSERT_GT(mGroupe.AddCompteRef(Compte(held)), 0);
                }
                inGroup = !inGroup;
            } else {
                const double amount = 100.0 + draw(100);
                what = "\"CP\" changed to " + std::to_string(amount) + " in " + from;
                ChangeAmount(from, "CP", isDollars(from) ? Dollars(amount) : amount);
                if (from == held)
                    expected = amount;
            }
            SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
            const std::vector<Live> counterparts = Named(kEpargne, "CP");
            ASSERT_EQ(counterparts.size(), 1u);
            EXPECT_EQ(counterparts.front().record.counterpartNumber, link);
            EXPECT_NEAR(counterparts.front().record.amount, expected, 0.02);
            EXPECT_EQ(Operations(kEpargne).size(), 1u);
        }
    }
}

// The boundary: an account the group does not know (never one of its accounts, nor a copy or a
// replaced file of one) reaches the group's accounts as before, and is told nothing.
TEST_F(OneFile, AnAccountTheGroupDoesNotKnowReachesItsAccountsAsBefore)
{
    Open("Livret");
    int16_t toEpargne = 0;
    CompteTarget target;
    ASSERT_TRUE(Account("Livret").AddTarget(Compte(kEpargne), Str255::FromUtf8(kEpargne), toEpargne, target));
    const size_t alerts = mPerson.alerts.size();
    Enter("Livret", toEpargne, "LV", 40.0, Day(12));
    EXPECT_NEAR(One(kEpargne, "LV").record.amount, 40.0, kCent);
    EXPECT_EQ(One(kEpargne, "LV").record.counterpartNumber, One("Livret", "LV").record.transferLink);
    ChangeAmount("Livret", "LV", 45.0);
    EXPECT_NEAR(One(kEpargne, "LV").record.amount, 45.0, kCent);
    EXPECT_EQ(mPerson.alerts.size(), alerts);
}

// Every command naming a file by a path the person gives, with the group's account reached
// through a link to the group's folder: the same file as through the folder's own path. A copy or
// conversion onto it is refused, the account opened through it is the group's account, and it is
// not added a second time; the group's accounts keep their files.
TEST_F(OneFile, AnAccountReachedThroughALinkIsTheGroupsAccount)
{
    const char* commands[] = {"Sauvegarder onto Epargne",        "Convertir onto Epargne",
                              "conversion to euro onto Epargne", "Sauvegarder onto itself",
                              "Ctrl+O of Madame, closed",        "Ctrl+O of Madame, open",
                              "Ajouter au groupe"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        Reset();
        Enter(kMadame, mToEpargne, "CP", 100.0, Day(10));
        Close(kEpargne);
        const std::string before = Bytes(kEpargne) + Bytes(kEpargne, ".RSC");
        const int16_t references = mGroupe.GetCompteCount();
        const size_t alerts = mPerson.alerts.size();
        const std::string what = command;
        if (what.rfind("Ctrl+O", 0) == 0) {
            if (what == "Ctrl+O of Madame, open") {
                VRLCompte* found = nullptr;
                EXPECT_TRUE(TheContainer->FindDocument(ThroughLink(kMadame), found));
                EXPECT_EQ(found, &Account(kMadame)) << "a second document of one file";
            }
            Close(kMadame);
            OpenFile("Madame par le lien", ThroughLink(kMadame));
            ChangeAmount("Madame par le lien", "CP", 150.0);
            Open(kEpargne);
            EXPECT_NEAR(One(kEpargne, "CP").record.amount, 150.0, kCent) << "the transfer reached nowhere";
            EXPECT_EQ(mPerson.alerts.size(), alerts);
            continue;
        }
        if (what == "Ajouter au groupe") {
            EXPECT_EQ(mGroupe.AddCompteRef(ThroughLink(kMadame)), 0);
            EXPECT_EQ(mGroupe.AddCompteRef(ThroughLink(kEpargne)), 0);
            EXPECT_EQ(mGroupe.GetCompteCount(), references);
            continue;
        }
        const std::string target = what == "Sauvegarder onto itself" ? kMadame : kEpargne;
        mPerson.AnswerFile(Str255::FromFileSpec(ThroughLink(target)).ToUtf8());
        mWindows.answer = true;
        mWindows.convertChoice = {FourCharLo("USD "), false, false};
        const std::string raised = Raised([&] {
            if (what.rfind("Sauvegarder", 0) == 0)
                Account(kMadame).Backup();
            else if (what == "Convertir onto Epargne")
                Account(kMadame).ConvertDevise();
            else
                Account(kMadame).ConvertToEuro();
        });
        EXPECT_EQ(raised, "");
        EXPECT_EQ(mPerson.alerts.size(), alerts + 1);
        EXPECT_TRUE(Told("Impossible de copier un compte"));
        EXPECT_TRUE(Bytes(kEpargne) + Bytes(kEpargne, ".RSC") == before) << "the account was replaced";
        EXPECT_EQ(mGroupe.GetCompteCount(), references);
        Open(kEpargne);
        EXPECT_NEAR(One(kEpargne, "CP").record.amount, 100.0, kCent);
    }
}

// "Ajouter au groupe de comptes" of another file of one of the group's accounts (its files copied
// by hand, here or elsewhere, a copy by "Sauvegarder…" under a short or a long name, a conversion
// not used, the file a conversion replaced): refused, naming both whole; the group still holds
// the account at its file, its transfers still reach the group's accounts, and the other file's
// reach none.
TEST_F(OneFile, AnotherFileOfAnAccountTheGroupHoldsIsNotAddedToIt)
{
    const std::string kByHand = "Madame 2";
    const std::string kLongCopy = "Madame - Copie de sauvegarde du mois de mai";
    const char* sources[] = {"a copy of the files",          "a folder restored elsewhere",
                             "a copy by Sauvegarder",        "a copy by Sauvegarder, named at length",
                             "a conversion not used",        "the file a conversion replaced"};
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        Reset();
        Enter(kMadame, mToEpargne, "CP", 100.0, Day(10));
        const std::string name = source;
        std::string other;
        std::string held = kMadame;
        CPFileSpec otherFile;
        if (name == "a copy of the files") {
            Close(kMadame);
            CopyByHand(kMadame, kByHand, false);
            Open(kMadame);
            other = kByHand;
            otherFile = Compte(kByHand);
        } else if (name == "a folder restored elsewhere") {
            Close(kMadame);
            CopyByHand(kMadame, kMadame, true);
            Open(kMadame);
            other = "Madame restauré";
            otherFile = Elsewhere(kMadame);
        } else if (name == "a copy by Sauvegarder") {
            CopyMadame();
            other = kCopy;
            otherFile = Compte(kCopy);
        } else if (name == "a copy by Sauvegarder, named at length") {
            mPerson.AnswerFile(Str255::FromFileSpec(Compte(kLongCopy)).ToUtf8());
            Account(kMadame).Backup();
            other = kLongCopy;
            otherFile = Compte(kLongCopy);
        } else if (name == "a conversion not used") {
            mWindows.answer = true;
            mWindows.convertChoice = {FourCharLo("USD "), false, false};
            mPerson.AnswerFile(Str255::FromFileSpec(Compte(kConverted)).ToUtf8());
            Account(kMadame).ConvertDevise();
            other = kConverted;
            otherFile = Compte(kConverted);
        } else {
            // Closed by the conversion, the replaced file is opened again by itself.
            ConvertMadame();
            other = kMadame;
            held = kConverted;
            otherFile = Compte(kMadame);
        }
        OpenFile(other, otherFile);
        const int16_t references = mGroupe.GetCompteCount();
        const size_t alerts = mPerson.alerts.size();
        Account(other).AddToGroupe();
        EXPECT_EQ(mGroupe.GetCompteCount(), references) << "added as a second account";
        EXPECT_EQ(mPerson.alerts.size(), alerts + 1) << "the person is not told";
        const std::string told = mPerson.alerts.size() > alerts ? mPerson.alerts.back() : std::string();
        EXPECT_NE(told.find("n'est pas ajouté au groupe de comptes"), std::string::npos) << told;
        EXPECT_NE(told.find(PStringView(otherFile.name)), std::string::npos) << told;
        EXPECT_NE(told.find("compte \xC2\xAB\xC2\xA0" + held + "\xC2\xA0\xC2\xBB"), std::string::npos) << told;
        // The group holds the account where it was, and the other file is still not it.
        CPFileSpec found;
        EXPECT_EQ(mGroupe.FindCompteFileStanding(Compte(held), found), CompteFileStanding::kAccount);
        EXPECT_NE(mGroupe.FindCompteFileStanding(otherFile, found), CompteFileStanding::kAccount);
        const double amount = held == kConverted ? Dollars(130.0) : 130.0;
        ChangeAmount(held, "CP", amount);
        EXPECT_NEAR(One(kEpargne, "CP").record.amount, 130.0, kCent) << "the account no longer reaches Epargne";
        ChangeAmount(other, "CP", other == kConverted ? Dollars(150.0) : 150.0);
        EXPECT_NEAR(One(kEpargne, "CP").record.amount, 130.0, kCent) << "the other file reached Epargne";
        EXPECT_EQ(Named(kEpargne, "CP").size(), 1u);
    }
}

// A copy made while its account is out of the group ("Retirer du groupe", then "Sauvegarder…" or
// "Convertir en devise…" not used) is still a copy once the account is added back: its transfers
// reach none of the group's accounts, and the person is told.
TEST_F(OneFile, ACopyMadeWhileItsAccountIsOutOfTheGroupIsStillACopy)
{
    for (const char* command : {"Sauvegarder", "Convertir"}) {
        SCOPED_TRACE(command);
        Reset();
        Enter(kMadame, mToEpargne, "CP", 100.0, Day(10));
        int16_t position = 0;
        ASSERT_TRUE(mGroupe.FindCompteRefOfFile(Compte(kMadame), position));
        mGroupe.RemoveCompteRef(position);
        std::string copy = kCopy;
        if (std::string(command) == "Sauvegarder") {
            CopyMadame();
        } else {
            copy = kConverted;
            mWindows.answer = true;
            mWindows.convertChoice = {FourCharLo("USD "), false, false};
            mPerson.AnswerFile(Str255::FromFileSpec(Compte(kConverted)).ToUtf8());
            Account(kMadame).ConvertDevise();
            Open(kConverted);
        }
        Account(kMadame).AddToGroupe();
        ASSERT_TRUE(mGroupe.FindCompteRefOfFile(Compte(kMadame), position));
        const size_t alerts = mPerson.alerts.size();
        ChangeAmount(copy, "CP", copy == kConverted ? Dollars(150.0) : 150.0);
        EXPECT_NEAR(One(kEpargne, "CP").record.amount, 100.0, kCent) << "the copy reached Epargne";
        EXPECT_EQ(mPerson.alerts.size(), alerts + 1) << "the person is not told";
        EXPECT_TRUE(Told("ses virements ne changent pas le compte Epargne du groupe"));
        ChangeAmount(kMadame, "CP", 120.0);
        EXPECT_NEAR(One(kEpargne, "CP").record.amount, 120.0, kCent);
    }
}

// A copy or conversion named as another document of its folder (a group "Perso" beside the
// example, its records in "Perso.RSC"; a ".RSC" or journal with no account beside it; the open
// group's own records, held): refused before anything is written, naming the file it would have
// replaced; that file is left as it was.
TEST_F(OneFile, ACopyNeverReplacesAFileThatIsNotItsOwn)
{
    const struct Case {
        const char* beside;  // the files of "Perso" already in the folder
        const char* named;   // the one the refusal names
        bool held;           // "Perso.RSC" held open, as the open group holds its own
    } cases[] = {{".GDC .RSC", "Perso.RSC", false},
                 {".GDC .RSC", "Perso.RSC", true},
                 {".RSC", "Perso.RSC", false},
                 {".CPJ", "Perso.CPJ", false},
                 {".CPT .RSC .GDC", "Perso.RSC", false}};
    const char* commands[] = {"Sauvegarder", "Convertir", "conversion to euro"};
    for (const Case& c : cases)
        for (const char* command : commands) {
            SCOPED_TRACE(std::string(c.beside) + (c.held ? ", held" : "") + ", " + command);
            Reset();
            std::map<std::string, std::string> files;
            std::istringstream types(c.beside);
            for (std::string type; types >> type;) {
                files["Perso" + type] = "Perso's own " + type;
                Overwrite("Perso" + type, files["Perso" + type]);
            }
            port::FileHandle holder = port::kInvalidFileHandle;
            if (c.held) {
                ASSERT_EQ(
                    port::OpenExistingFile(Str255::FromFileSpec(File("Perso", FourCharLo(".RSC"))).View(),
                                           port::kAccessRead | port::kAccessWrite, port::kShareNone, holder),
                    port::kErrorNone);
            }
            mPerson.AnswerFile(Str255::FromFileSpec(Compte("Perso")).ToUtf8());
            mWindows.answer = true;
            mWindows.convertChoice = {FourCharLo("USD "), false, false};
            const std::string what = command;
            const std::string raised = Raised([&] {
                if (what == "Sauvegarder")
                    Account(kMadame).Backup();
                else if (what == "Convertir")
                    Account(kMadame).ConvertDevise();
                else
                    Account(kMadame).ConvertToEuro();
            });
            port::CloseFile(holder);
            EXPECT_NE(raised.find("\xC2\xAB\xC2\xA0Perso.CPT\xC2\xA0\xC2\xBB n'est pas écrit"),
                      std::string::npos)
                << raised;
            EXPECT_NE(raised.find(std::string("le fichier \xC2\xAB\xC2\xA0") + c.named), std::string::npos)
                << raised;
            for (const auto& [name, bytes] : files)
                EXPECT_EQ(Contents(name), bytes) << name << " was replaced";
            if (files.count("Perso.CPT") == 0) {
                EXPECT_FALSE(std::filesystem::exists(Disk("Perso.CPT")));
            }
            for (const auto& entry : std::filesystem::directory_iterator(mRoot))
                EXPECT_EQ(entry.path().filename().string().find("~copie~"), std::string::npos)
                    << entry.path().filename();
        }
}

// Fichier > Importer… in Madame's register of an account file named by a path the person gives:
// her own file (through the folder's path or a link) and an open account's are refused naming
// the file; a ".CPT" whose companion is another group's records (its ".GDC" beside, or the open
// group's own, held) is refused naming that companion. Nothing is added and the files named are
// left as they were. A closed account of the group, or Madame's copy, through the link, imports
// its operations as before, transfers arriving plain.
TEST_F(OneFile, AnImportReadsOnlyAnotherAccountsOwnFiles)
{
    const struct Case {
        const char* what;
        const char* named; // the file the refusal names, or nullptr: imported
    } cases[] = {{"Madame, through the folder's path", "Madame.CPT"},
                 {"Madame, through the link", "Madame.CPT"},
                 {"Epargne open, through the link", "Epargne.CPT"},
                 {"Perso beside its group", "Perso.RSC"},
                 {"Perso beside its group, its records held", "Perso.RSC"},
                 {"Epargne closed, through the link", nullptr},
                 {"Epargne closed, in other letters", nullptr},
                 {"Madame's copy, through the link", nullptr}};
    for (const Case& c : cases) {
        const std::string what = c.what;
        SCOPED_TRACE(what);
        Reset();
        Enter(kMadame, mToEpargne, "CP", 100.0, Day(10));
        CPFileSpec file = ThroughLink(kMadame);
        std::vector<std::string> untouched = {"Epargne.CPT", "Epargne.RSC"};
        port::FileHandle holder = port::kInvalidFileHandle;
        if (what == "Madame, through the folder's path") {
            file = Compte(kMadame);
        } else if (what == "Epargne open, through the link") {
            file = ThroughLink(kEpargne);
        } else if (what.rfind("Epargne closed", 0) == 0) {
            Close(kEpargne);
            file = ThroughLink(kEpargne);
            if (what == "Epargne closed, in other letters") {
                SetPString(file.name, "EPARGNE");
                file.type = FourCharLo(".cpt");
            }
        } else if (what == "Madame's copy, through the link") {
            CopyMadame();
            Close(kCopy);
            file = ThroughLink(kCopy);
        } else if (what.rfind("Perso", 0) == 0) {
            // An account's files under the name of another group, whose records are "Perso.RSC".
            Close(kEpargne);
            std::filesystem::copy_file(Disk("Epargne.CPT"), Disk("Perso.CPT"));
            std::filesystem::copy_file(Disk("Epargne.RSC"), Disk("Perso.RSC"));
            Overwrite("Perso.GDC", "Perso's own .GDC");
            untouched = {"Perso.CPT", "Perso.RSC", "Perso.GDC"};
            file = ThroughLink("Perso");
            if (what.find("held") != std::string::npos) {
                ASSERT_EQ(
                    port::OpenExistingFile(Str255::FromFileSpec(File("Perso", FourCharLo(".RSC"))).View(),
                                           port::kAccessRead | port::kAccessWrite, port::kShareNone, holder),
                    port::kErrorNone);
            }
        }
        std::map<std::string, std::string> before;
        for (const std::string& name : untouched)
            before[name] = Contents(name);
        const size_t operations = Operations(kMadame).size();
        const size_t alerts = mPerson.alerts.size();
        const size_t errors = mPerson.CallsOf(CPDialogCallKind::kError).size();
        mPerson.AnswerFile(Str255::FromFileSpec(file).ToUtf8());
        List(kMadame).ObeyCommand(kCmdImport);
        port::CloseFile(holder);
        // Each thing the person was shown, alerts and error lines alike.
        std::vector<std::string> shown(mPerson.alerts.begin() + std::ptrdiff_t(alerts), mPerson.alerts.end());
        const std::vector<CPDialogCall> errorLines = mPerson.CallsOf(CPDialogCallKind::kError);
        for (size_t n = errors; n < errorLines.size(); ++n)
            shown.push_back(errorLines[n].text);
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(Contents(name) == bytes) << name << " was changed";
        if (c.named == nullptr) {
            EXPECT_EQ(Operations(kMadame).size(), operations + 1);
            int plain = 0;
            for (const Live& each : Named(kMadame, "CP"))
                plain += each.record.transferLink == 0 && each.record.counterpartNumber == 0 ? 1 : 0;
            EXPECT_EQ(plain, 1);
            EXPECT_TRUE(Told("reviennent sans lien"));
            continue;
        }
        EXPECT_EQ(Operations(kMadame).size(), operations) << "operations were added";
        EXPECT_EQ(shown.size(), 1u);
        const std::string told = shown.empty() ? std::string() : shown.back();
        EXPECT_NE(told.find(std::string("\xC2\xAB\xC2\xA0") + c.named + "\xC2\xA0\xC2\xBB"),
                  std::string::npos)
            << told;
        EXPECT_EQ(told.find("Erreur"), std::string::npos) << told;
    }
}

} // namespace

}  // namespace transferonefiletest
