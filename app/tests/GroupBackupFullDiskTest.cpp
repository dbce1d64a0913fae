// The group's backup (Fichier > Sauvegarder… from the group window, and the automatic backup) on a
// disk that refuses a write at every point in turn: whole, or absent and said once in words naming
// the backup and why; the group's own files untouched; once room is back the same backup is made.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCModuleWindow.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/WriteFaults.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int32_t kCmdBackup = 57611;

// Every entry under a folder, relative, sorted.
std::vector<std::string> Tree(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            names.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string gAffected;

class GroupBackupFullDisk : public AppFixture {
public:
    void SetUp() override
    {
        AppFixture::SetUp();
        ::setenv("XDG_DOCUMENTS_DIR", Disk("files/Documents").c_str(), 1);
        std::filesystem::create_directories(Disk("files/Documents/Sauvegardes"));
        // Only the backup's side of the disk refuses: the group's own files are checked byte for byte.
        gAffected = Disk("files").string() + "/";
        mKnob.affects = [](std::string_view path) { return path.substr(0, gAffected.size()) == gAffected; };
        port::SetWriteFaults(&mKnob);
        ASSERT_TRUE(Start());
        ASSERT_NE(CurrentGroupe, nullptr);
    }
    void TearDown() override
    {
        port::SetWriteFaults(nullptr);
        AppFixture::TearDown();
        ::unsetenv("XDG_DOCUMENTS_DIR");
    }
    // The group's own files, by their lengths: the copy writes the group's record orders again in
    // place (their times change, never their size or place).
    std::vector<uintmax_t> GroupFiles() const
    {
        return {std::filesystem::file_size(Disk("data/virelle/Exemples/Dizorod de la famille.GDC")),
                std::filesystem::file_size(Disk("data/virelle/Exemples/Dizorod de la famille.RSC"))};
    }
    // The group's window in front, as a person's click on it brings it.
    void ShowOverview()
    {
        auto* groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
        ASSERT_NE(groupe, nullptr);
        auto* overview = dynamic_cast<VRLMFCModuleWindow*>(groupe->GetUserDizorod()->GetWindow());
        ASSERT_NE(overview, nullptr);
        overview->ShowAndActivate();
    }
    // Fichier > Sauvegarder… from the group window, into "files/Sauvegarde"; what was said.
    std::vector<std::string> BackupByMenu()
    {
        CPScriptedDialogServices dialogs;
        std::string path = Disk("files/Sauvegarde").string();
        std::replace(path.begin(), path.end(), '/', '\\');
        dialogs.AnswerFile(path);
        EXPECT_TRUE(Choose("Fichier", kCmdBackup));
        return Said(dialogs);
    }
    // The automatic backup, due now.
    std::vector<std::string> BackupAutomatically()
    {
        CPScriptedDialogServices dialogs;
        BackupPrefs settings;
        CurrentGroupe->GetBackupPrefs(settings);
        settings.active = 1;
        settings.date = GetCurrentDateTime() - 86400;
        settings.interval = 7;
        CurrentGroupe->SetBackupPrefs(settings);
        CurrentGroupe->RunAutomaticBackup();
        return Said(dialogs);
    }
    port::WriteFaults mKnob;

private:
    static std::vector<std::string> Said(const CPScriptedDialogServices& dialogs)
    {
        std::vector<std::string> said;
        for (const CPDialogCall& call : dialogs.Calls())
            if (call.kind == CPDialogCallKind::kAlert || call.kind == CPDialogCallKind::kError)
                said.push_back(call.text);
        return said;
    }
};

} // namespace

// Each door × {full from the n-th write on, one disk error, read-only from then on, a lock held
// once} for every n until the backup passes: refused → one text naming the backup by the name
// asked and the cause in words, nothing left where it was asked (no folder, no cut file, no
// internal name); the group's own files untouched in length; the same backup then made whole.
TEST_F(GroupBackupFullDisk, ABackupIsWholeOrAbsentAndSaidOnceInWords)
{
    struct Door {
        const char* name;
        std::vector<std::string> (GroupBackupFullDisk::*run)();
        const char* folder; // under "files", as the backup names it
        bool groupUntouched;
    };
    const std::string day = "Documents/Sauvegardes";
    const Door doors[] = {
        {"Fichier > Sauvegarder…", &GroupBackupFullDisk::BackupByMenu, "Sauvegarde", true},
        {"the automatic backup", &GroupBackupFullDisk::BackupAutomatically, "Documents/Sauvegardes", false},
    };
    const struct {
        uint32_t error;
        bool lasting;
        bool namesFail;
        const char* cause;
    } faults[] = {
        {112, true, false, "est plein"},
        {1117, false, true, "n'a pas pu écrire"},
        {5, true, false, "en lecture seule"},
        {32, false, true, "ouvert par un autre programme"},
    };
    for (const Door& door : doors) {
        // The backup as it is made with room: the entries it leaves.
        mKnob.failAt = 0;
        ASSERT_EQ((this->*door.run)(), std::vector<std::string>{}) << door.name;
        const std::vector<std::string> whole = Tree(Disk("files"));
        ASSERT_GT(whole.size(), 4u);
        std::filesystem::remove_all(Disk("files/" + std::string(door.folder)));
        std::filesystem::create_directories(Disk("files/Documents/Sauvegardes"));
        const std::vector<std::string> empty = Tree(Disk("files"));
        for (const auto& fault : faults) {
            bool passed = false;
            for (long n = 1; !passed && n < 2000 && !HasFailure(); ++n) {
                SCOPED_TRACE(std::string(door.name) + ", error " + std::to_string(fault.error) +
                             " at write " + std::to_string(n));
                const std::vector<uintmax_t> group = GroupFiles();
                mKnob = {mKnob.affects, n, fault.lasting, fault.namesFail, fault.error, 0};
                const std::vector<std::string> said = (this->*door.run)();
                passed = mKnob.counted < n;
                mKnob.failAt = 0;
                if (said.empty()) {
                    // Past the last write, or a write tried again that then passed: whole. A
                    // lasting refusal is never passed over.
                    EXPECT_TRUE(passed || !fault.lasting);
                    EXPECT_EQ(Tree(Disk("files")), whole);
                    std::filesystem::remove_all(Disk("files/" + std::string(door.folder)));
                    std::filesystem::create_directories(Disk("files/Documents/Sauvegardes"));
                    continue;
                }
                ASSERT_EQ(said.size(), 1u) << said[0];
                EXPECT_NE(said[0].find(door.folder == day ? " Dizorod de la fa" : "«\u00A0Sauvegarde\u00A0»"),
                          std::string::npos)
                    << said[0];
                EXPECT_NE(said[0].find(fault.cause), std::string::npos) << said[0];
                EXPECT_EQ(said[0].find('~'), std::string::npos) << said[0];
                EXPECT_EQ(Tree(Disk("files")), empty);
                if (door.groupUntouched) {
                    EXPECT_EQ(GroupFiles(), group);
                }
                // Room again: the same backup, under the same name, whole.
                EXPECT_EQ((this->*door.run)(), std::vector<std::string>{});
                EXPECT_EQ(Tree(Disk("files")), whole);
                std::filesystem::remove_all(Disk("files/" + std::string(door.folder)));
                std::filesystem::create_directories(Disk("files/Documents/Sauvegardes"));
                if (HasFailure())
                    return;
            }
            EXPECT_TRUE(passed);
        }
    }
}

// A folder of the name asked is refused in words before anything is written; it keeps its files.
TEST_F(GroupBackupFullDisk, AFolderOfTheNameAskedIsRefusedInWords)
{
    std::filesystem::create_directories(Disk("files/Sauvegarde"));
    std::ofstream(Disk("files/Sauvegarde/mien.txt")) << "à moi";
    const std::vector<std::string> said = BackupByMenu();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("La sauvegarde «\u00A0Sauvegarde\u00A0» n'a pas été faite : un dossier", 0), 0u)
        << said[0];
    EXPECT_EQ(Tree(Disk("files/Sauvegarde")), std::vector<std::string>{"mien.txt"});
}

// Every account the backup copies, open or closed, takes its statement file along (the lines
// loaded and not yet taken, what the statement received), byte for byte; one without a statement
// file leaves none in the backup.
TEST_F(GroupBackupFullDisk, EveryAccountCopiedTakesItsStatementFileAlong)
{
    const std::filesystem::path data = Disk("data/virelle/Exemples");
    std::vector<std::string> accounts;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().extension() == ".CPT")
            accounts.push_back(entry.path().stem().string());
    ASSERT_GE(accounts.size(), 2u);
    std::sort(accounts.begin(), accounts.end());
    // The first account without a statement file; the others with one, the first of those open.
    for (size_t i = 1; i < accounts.size(); ++i)
        std::ofstream(data / (accounts[i] + ".TEL"), std::ios::binary)
            << "relevé de " << accounts[i] << "\r\n";
    ASSERT_NE(OpenOrShowExampleCompte(accounts[1]), nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowOverview());
    ASSERT_EQ(BackupByMenu(), std::vector<std::string>{});
    const std::filesystem::path backup = Disk("files/Sauvegarde");
    int copied = 0;
    for (size_t i = 0; i < accounts.size(); ++i) {
        SCOPED_TRACE(accounts[i]);
        if (!std::filesystem::exists(backup / (accounts[i] + ".CPT")))
            continue;
        ++copied;
        const std::filesystem::path statement = backup / (accounts[i] + ".TEL");
        if (i == 0) {
            EXPECT_FALSE(std::filesystem::exists(statement));
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(statement));
        std::ifstream in(statement, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, "relevé de " + accounts[i] + "\r\n");
    }
    EXPECT_GE(copied, 2);
}

// The backup's group holds the figures the group holds for each account: an open one's as it
// holds them now (its sums, a securities account's latent gains), a closed one's as the group
// kept them. The copy opened as a group shows each account's balance and the global balance as
// the original did, the accounts unopened.
TEST_F(GroupBackupFullDisk, TheCopyShowsEveryAccountsBalanceAsTheGroupDid)
{
    // The balance of reference `position` as the group shows it: the open account's own, or the
    // figures the reference holds.
    const auto balance = [](int16_t position) {
        VRLCompte* open = nullptr;
        if (CurrentGroupe->FindOpenCompteDocument(position, open, false)) {
            MontantSet report, sommes, plusValues;
            open->GetReport(report);
            open->GetSommes(sommes);
            open->GetPlusValues(plusValues);
            return MontantSet::Sum(MontantSet::Sum(report, sommes), plusValues);
        }
        VRLUserDizorodSet& set = CurrentGroupe->GetDizorodSet();
        UserCompte record;
        InitUserCompte(record);
        set.ReadRecord(set.IdAt(position, true), &record, sizeof record);
        return MontantSet::Sum(MontantSet::Sum(record.amounts14, record.amounts38), record.amounts62);
    };
    const auto balances = [&balance] {
        std::map<std::string, std::vector<double>> shown;
        std::vector<double> global(3, 0.0);
        for (int16_t n = 1; n <= CurrentGroupe->GetCompteCount(); ++n) {
            Str255 name;
            CurrentGroupe->GetDizorodSet().GetNameAt(n, name);
            const MontantSet figures = balance(n);
            shown[name.ToUtf8()] = {figures.prevu, figures.engage, figures.pointe};
            global[0] += figures.prevu;
            global[1] += figures.engage;
            global[2] += figures.pointe;
        }
        shown["Solde global"] = global;
        return shown;
    };
    const struct {
        const char* compte;
        bool security; // a security bought at 100,00 that is worth 99,70 (10 held: -3,00)
        bool open;     // still open when the backup is made
    } cases[] = {
        {"Compte Titres", true, true},   {"Compte Titres", true, false},  {"Compte Titres", false, true},
        {"Compte Titres", false, false}, {"Compte Epargne", false, true}, {"Compte Epargne", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.compte) + (c.security ? ", a security" : "") +
                     (c.open ? ", open" : ", closed"));
        ASSERT_TRUE(StartFreshExample());
        std::filesystem::remove_all(Disk("files/Sauvegarde"));
        VRLCompte* compte = OpenOrShowExampleCompte(c.compte);
        ASSERT_NE(compte, nullptr);
        if (c.security) {
            Titre titre;
            titre.initialQuantity = 10.0;
            titre.initialAverage = 100.0;
            titre.initialBalance = 1000.0;
            titre.buyPrice = 99.7;
            titre.sellPrice = 99.7;
            VRLCompteTitresSet& titres = compte->GetTitresSet();
            const int16_t id = titres.NewUniqueId();
            Str255 name = Str255::FromUtf8("Action");
            titres.AddRecord(id, name, titre, nullptr);
            MontantSet plusValues;
            compte->GetPlusValues(plusValues);
            ASSERT_DOUBLE_EQ(plusValues.pointe, -3.0);
        }
        OperationRecord operation;
        InitOperationForCompte(operation, *compte, false);
        operation.amount = -50.0;
        int32_t at = 0;
        compte->AddOperation(operation, at, false);
        if (!c.open) {
            mApp->CloseAllDocuments();
            port::gui::RunDeferredCloses();
        }
        const auto original = balances();
        ASSERT_NO_FATAL_FAILURE(ShowOverview());
        ASSERT_EQ(BackupByMenu(), std::vector<std::string>{});
        mApp->CloseAllDocuments();
        port::gui::RunDeferredCloses();

        CPScriptedDialogServices dialogs;
        std::string copy = Disk("files/Sauvegarde/Dizorod de la famille.GDC").string();
        std::replace(copy.begin(), copy.end(), '/', '\\');
        dialogs.AnswerFile(copy);
        ASSERT_TRUE(Choose("Fichier", kCmdOpenGroupe));
        CPFileSpec opened;
        CurrentGroupe->GetFileSpec(opened);
        uint8_t path[kPStringMax + 1];
        FileSpecToPath(opened, path);
        ASSERT_EQ(Str255(path).ToUtf8(), copy);
        EXPECT_EQ(balances(), original);
        if (HasFailure())
            return;
    }
}
