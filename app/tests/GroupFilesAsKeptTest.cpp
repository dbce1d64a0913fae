// The example group's files as the world keeps them (linked to another folder, beside another
// account whose name differs only in its letters, removed while the accounts stay) under the
// commands that put a new pair in place or make the group: the pair is written where its links
// lead, another account's files are never touched, and a group made again takes the accounts it
// finds instead of writing new ones over them.

#include "app/tests/AppFixture.h"

#include "foundation/CPException.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedAccountModuleServices.h"
#include "model/group/GroupResourceSets.h"
#include "modules/common/VRLModule.h"
#include "ui/views/CPWindowOwner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class GroupFilesAsKept : public AppFixture {
protected:
    fs::path Exemples() const { return Disk("data/virelle/Exemples"); }
    // The account's pair moved into `folder`, a link to each file left in its place.
    void MoveBehindLinks(const std::string& compte, const fs::path& folder) const
    {
        fs::create_directories(folder);
        for (const char* type : {".CPT", ".RSC"}) {
            fs::rename(Exemples() / (compte + type), folder / (compte + type));
            fs::create_symlink(folder / (compte + type), Exemples() / (compte + type));
        }
    }
    static void AddOperation(VRLCompte& compte, double amount)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
    // "Date d'historique de travail..." of the account, answered with `date`; the account as
    // reopened, or null.
    VRLCompte* ChangeHistoryDate(const std::string& name, const char* date, CPScriptedDialogServices& dialogs)
    {
        VRLCompte* compte = OpenOrShowExampleCompte(name);
        if (compte == nullptr)
            return nullptr;
        // An account without operations has no history date to keep.
        AddOperation(*compte, -5.0);
        VRLScriptedAccountModuleServices assistants;
        assistants.answer = true;
        dialogs.AnswerText(date);
        compte->ProcessCommand(VRLCompte::kCmdHistoryDate);
        port::gui::RunDeferredCloses();
        bool opened = true;
        VRLCompte* reopened = OpenOrShowExampleCompte(name, &opened);
        EXPECT_FALSE(opened) << "the account is open again after the change";
        return reopened;
    }
    static int32_t Date(const char* text)
    {
        int32_t date = 0;
        EXPECT_TRUE(stored::PStringToDate(Str255::FromUtf8(text).GetPtr(), date));
        return date;
    }
};

} // namespace

// The account's files moved to a shared disk with links left in the group's folder: the history
// date is written where the links lead, the links stay links, and a later entry goes there too.
TEST_F(GroupFilesAsKept, TheHistoryDateIsWrittenWhereTheLinksLead)
{
    ASSERT_TRUE(Start());
    const std::string madame = "Compte chèque Madame";
    const fs::path shared = Disk("files/partage");
    MoveBehindLinks(madame, shared);
    const auto before = Entries(Exemples());

    CPScriptedDialogServices dialogs;
    VRLCompte* compte = ChangeHistoryDate(madame, "15/11/26", dialogs);
    ASSERT_NE(compte, nullptr);
    const auto messages = dialogs.CallsOf(CPDialogCallKind::kMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "La date d'historique a été modifiée au 15/11/26.");
    EXPECT_EQ(compte->GetHistoryDate(), Date("15/11/26"));
    for (const char* type : {".CPT", ".RSC"})
        EXPECT_TRUE(fs::is_symlink(Exemples() / (madame + type))) << type;
    EXPECT_EQ(Entries(Exemples()), before);
    EXPECT_EQ(Entries(shared), (std::set<std::string>{madame + ".CPT", madame + ".RSC"}));

    const auto size = fs::file_size(shared / (madame + ".CPT"));
    AddOperation(*compte, -12.5);
    EXPECT_TRUE(Choose("Fichier", kCmdClose));
    EXPECT_GT(fs::file_size(shared / (madame + ".CPT")), size);
}

// "compte epargne", another account, beside "Compte Epargne": the history date of Compte Epargne
// is done on its own files, and the other account's are never deleted or written.
TEST_F(GroupFilesAsKept, AnotherAccountInOtherLettersIsNeverTouched)
{
    ASSERT_TRUE(Start());
    for (const char* type : {".CPT", ".RSC"})
        fs::copy_file(Exemples() / (std::string("Compte chèque Monsieur") + type),
                      Exemples() / (std::string("compte epargne") + type));
    const std::string otherCompte = Bytes(Exemples() / "compte epargne.CPT");
    const std::string otherSets = Bytes(Exemples() / "compte epargne.RSC");

    CPScriptedDialogServices dialogs;
    VRLCompte* compte = ChangeHistoryDate("Compte Epargne", "15/11/26", dialogs);
    ASSERT_NE(compte, nullptr);
    EXPECT_EQ(compte->GetHistoryDate(), Date("15/11/26"));
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kError).empty());
    EXPECT_TRUE(Choose("Fichier", kCmdClose));
    Stop();
    EXPECT_EQ(Bytes(Exemples() / "compte epargne.CPT"), otherCompte);
    EXPECT_EQ(Bytes(Exemples() / "compte epargne.RSC"), otherSets);
}

// "Sauvegarder..." over an earlier backup that is a pair of links to another folder: the backup is
// written where they lead, and the links stay.
TEST_F(GroupFilesAsKept, ABackupOverALinkedCopyIsWrittenWhereTheLinksLead)
{
    ASSERT_TRUE(Start());
    const std::string madame = "Compte chèque Madame";
    const std::string copy = madame + " - Copie";
    VRLCompte* compte = OpenOrShowExampleCompte(madame);
    ASSERT_NE(compte, nullptr);
    CPScriptedDialogServices dialogs;
    const std::string copyPath =
        Str255::FromBytes(port::FromSystemPath((Exemples() / (copy + ".CPT")).string())).ToUtf8();
    dialogs.AnswerFile(copyPath);
    compte->ProcessCommand(VRLCompte::kCmdSauvegarder);
    MoveBehindLinks(copy, Disk("files/sauvegardes"));

    AddOperation(*compte, -7.0);
    dialogs.AnswerFile(copyPath);
    compte->ProcessCommand(VRLCompte::kCmdSauvegarder);
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAlert).empty());
    for (const char* type : {".CPT", ".RSC"})
        EXPECT_TRUE(fs::is_symlink(Exemples() / (copy + type))) << type;
    EXPECT_EQ(Entries(Disk("files/sauvegardes")), (std::set<std::string>{copy + ".CPT", copy + ".RSC"}));
    EXPECT_EQ(Bytes(Disk("files/sauvegardes") / (copy + ".CPT")).empty(), false);
}

// The example group's files removed while its accounts stay: the next start makes the group
// again with the accounts it finds, their files as they were.
TEST_F(GroupFilesAsKept, AGroupMadeAgainTakesTheAccountsItFinds)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenOrShowExampleCompte("Compte chèque Madame");
    ASSERT_NE(compte, nullptr);
    AddOperation(*compte, -10.0);
    EXPECT_TRUE(Choose("Fichier", kCmdClose));
    Stop();
    const std::vector<std::string> comptes = {"Compte chèque Monsieur", "Compte chèque Madame", "Compte Epargne",
                                              "Compte Titres"};
    std::vector<std::string> files;
    for (const std::string& name : comptes)
        for (const char* type : {".CPT", ".RSC"})
            files.push_back(Bytes(Exemples() / (name + type)));
    for (const char* name : {"Dizorod de la famille.GDC", "Dizorod de la famille.RSC"})
        fs::remove(Exemples() / name);

    ASSERT_TRUE(Start());
    ASSERT_NE(CurrentGroupe, nullptr);
    size_t at = 0;
    for (const std::string& name : comptes)
        for (const char* type : {".CPT", ".RSC"})
            EXPECT_EQ(Bytes(Exemples() / (name + type)), files[at++]) << name << type;
    std::set<std::string> listed;
    for (int16_t n = 1; n <= CurrentGroupe->GetCompteCount(); ++n) {
        Str255 name;
        listed.insert(CurrentGroupe->GetDizorodSet().GetNameAt(n, name).ToUtf8());
    }
    EXPECT_EQ(listed, std::set<std::string>(comptes.begin(), comptes.end()));
}

// The example's account files named with their accents written apart (as a folder synced from
// another system holds them): the account opens by its name, its title has its accents, and the
// history date keeps its files under the names they have, never a name with '?'.
TEST_F(GroupFilesAsKept, AnAccountNamedWithItsAccentsApartIsTheAccount)
{
    ASSERT_TRUE(Start());
    Stop();
    const std::string composed = "Compte chèque Madame";
    const std::string decomposed = "Compte che\xCC\x80que Madame";
    for (const char* type : {".CPT", ".RSC"})
        fs::rename(Exemples() / (composed + type), Exemples() / (decomposed + type));
    ASSERT_TRUE(Start());
    const auto before = Entries(Exemples());

    CPScriptedDialogServices dialogs;
    VRLCompte* compte = ChangeHistoryDate(composed, "15/11/26", dialogs);
    ASSERT_NE(compte, nullptr);
    Str255 name;
    compte->GetFileName(name);
    EXPECT_EQ(name.ToUtf8(), composed);
    EXPECT_EQ(compte->GetHistoryDate(), Date("15/11/26"));
    EXPECT_EQ(Entries(Exemples()), before);
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAlert).empty());
}

// A backup on a disk mounted read-only: its account is opened (Ctrl+O) and read; what must be
// written is refused naming the file and saying it is read-only.
TEST_F(GroupFilesAsKept, AnAccountOnAReadOnlyPlaceIsRead)
{
    ASSERT_TRUE(Start());
    const fs::path source = Disk("files/source");
    const fs::path mounted = Disk("files/lecture");
    fs::create_directories(source);
    fs::create_directories(mounted);
    VRLCompte* epargne = OpenOrShowExampleCompte("Compte Epargne");
    ASSERT_NE(epargne, nullptr);
    AddOperation(*epargne, -3.0);
    EXPECT_TRUE(Choose("Fichier", kCmdClose));
    for (const char* type : {".CPT", ".RSC"})
        fs::copy_file(Exemples() / (std::string("Compte Epargne") + type), source / (std::string("Sauvegarde") + type));
    if (std::system(("mount --bind '" + source.string() + "' '" + mounted.string() + "' 2>/dev/null && mount -o remount,ro,bind '" +
                     mounted.string() + "' 2>/dev/null")
                        .c_str()) != 0)
        GTEST_SKIP() << "no read-only mount here";
    struct Unmount {
        std::string path;
        ~Unmount() { std::system(("umount '" + path + "' 2>/dev/null").c_str()); }
    } unmount{mounted.string()};

    CPFileSpec spec;
    MakeFileSpecFromPath(Str255::FromBytes(port::FromSystemPath((mounted / "Sauvegarde.CPT").string())).GetPtr(), spec);
    // Ctrl+O: an open account is written; refused in words naming the file.
    {
        CPScriptedDialogServices dialogs;
        VRLCompte* compte = nullptr;
        EXPECT_FALSE(TheApp->OpenCompte(spec, compte));
        port::gui::RunDeferredCloses();
        const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].text.find("Sauvegarde.CPT"), std::string::npos) << alerts[0].text;
        EXPECT_NE(alerts[0].text.find("est en lecture seule"), std::string::npos) << alerts[0].text;
        EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kError).empty());
    }
    // Fichier > Importer... of it into Madame's register: only read, it is read.
    VRLCompte* madame = OpenOrShowExampleCompte("Compte chèque Madame");
    ASSERT_NE(madame, nullptr);
    const int32_t before = madame->GetOperationCount();
    CPScriptedDialogServices dialogs;
    dialogs.AnswerFile(Str255::FromFileSpec(spec).ToUtf8());
    EXPECT_TRUE(Choose("Fichier", kCmdImport));
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kError).empty());
    EXPECT_EQ(madame->GetOperationCount(), before + 1);
}

// Both of Madame's files removed by another program while she is open, then an entry: what was
// entered is kept aside, and her place stays empty: no account is made again under her name, at
// the close nor at the next start.
TEST_F(GroupFilesAsKept, AnAccountRemovedWhileOpenIsNeverMadeAgainEmpty)
{
    ASSERT_TRUE(Start());
    const std::string madame = "Compte chèque Madame";
    VRLCompte* compte = OpenOrShowExampleCompte(madame);
    ASSERT_NE(compte, nullptr);
    for (const char* type : {".CPT", ".RSC"})
        fs::remove(Exemples() / (madame + type));
    {
        CPScriptedDialogServices dialogs;
        try {
            const CompteCommandScope command(*compte);
            AddOperation(*compte, -10.0);
        } catch (...) {
        }
        port::gui::RunDeferredCloses();
        const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_FALSE(alerts.empty());
        EXPECT_NE(alerts[0].text.find("(conservé)"), std::string::npos) << alerts[0].text;
        EXPECT_TRUE(Choose("Fichier", kCmdClose));
        Stop();
    }
    for (const char* type : {".CPT", ".RSC"})
        EXPECT_FALSE(fs::exists(Exemples() / (madame + type))) << "at the stop, " << type;
    CPScriptedDialogServices dialogs;
    ASSERT_TRUE(Start());
    for (const char* type : {".CPT", ".RSC"})
        EXPECT_FALSE(fs::exists(Exemples() / (madame + type))) << "at the next start, " << type;
    EXPECT_TRUE(fs::exists(Exemples() / (madame + " (conservé).CPT")));
}

// The group's folder renamed by another program while Madame is open, then an entry: refused once
// in words naming the folder, never « Erreur : 3 », and nothing written anywhere, at the close
// neither; the folder put back, Madame's files are as they were.
TEST_F(GroupFilesAsKept, AnEntryAfterTheFolderWasRenamedIsRefusedNamingTheFolder)
{
    ASSERT_TRUE(Start());
    const std::string madame = "Compte chèque Madame";
    VRLCompte* compte = OpenOrShowExampleCompte(madame);
    ASSERT_NE(compte, nullptr);
    const std::string before = Bytes(Exemples() / (madame + ".CPT"));
    const fs::path renamed = Disk("data/virelle/Exemples (déplacé)");
    fs::rename(Exemples(), renamed);
    CPScriptedDialogServices dialogs;
    try {
        const CompteCommandScope command(*compte);
        AddOperation(*compte, -10.0);
    } catch (const CPException& refused) {
        ReportException(refused);
    } catch (...) {
        ADD_FAILURE() << "refused without words";
    }
    EXPECT_TRUE(Choose("Fichier", kCmdClose));
    std::vector<std::string> shown;
    for (const CPDialogCall& call : dialogs.Calls())
        if (call.kind == CPDialogCallKind::kAlert || call.kind == CPDialogCallKind::kError)
            shown.push_back(call.text);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Exemples"), std::string::npos) << "[" << shown[0] << "]";
    EXPECT_NE(shown[0].find("n'est plus là"), std::string::npos) << shown[0];
    EXPECT_EQ(Entries(renamed).count(madame + " (conservé).CPT"), 0u);
    fs::rename(renamed, Exemples());
    EXPECT_EQ(Bytes(Exemples() / (madame + ".CPT")), before);
}

namespace {

// What the command made while Madame's files were replaced behind her does in her account.
struct KeptAsideRow {
    const char* name;
    std::vector<double> added;   // new entries, one command
    double changedBy = 0.0;      // her first operation's amount changed by this much (0: none)
    bool keptTakenAsFiles = false; // the kept pair copied by hand over her files before the import
    bool deletesStored = false;    // the entry stored before deleted in the command
    bool typesNote = false;        // a note of the notes window written after the command
};

constexpr int16_t kKeptNoteId = 4242;

class GroupFilesKeptAside : public GroupFilesAsKept, public ::testing::WithParamInterface<KeptAsideRow> {};

double OperationSum(VRLCompte& compte, int32_t& count)
{
    double sum = 0.0;
    count = 0;
    OperationRecord record;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(record, position); more; more = compte.GetNextOperation(record, position)) {
        sum += record.amount;
        ++count;
    }
    return sum;
}

} // namespace

// Madame's files replaced by another program while she is open, then a command: kept aside in
// "(conservé)" (49040 says how to take it back). Fichier > Importer... of the kept ".CPT" into her
// register takes what she lacks once, says how much, and a second import adds nothing; her balance
// is what she held plus the command, Epargne's unchanged.
TEST_P(GroupFilesKeptAside, WhatWasKeptAsideIsTakenBackOnceByTheImport)
{
    const KeptAsideRow& row = GetParam();
    const std::string madame = "Compte chèque Madame";
    fs::create_directories(Disk("files"));
    {
        ASSERT_TRUE(Start());
        VRLCompte* compte = OpenOrShowExampleCompte(madame);
        ASSERT_NE(compte, nullptr);
        // Her example operations are all before her history date: one entry stored before.
        {
            const CompteCommandScope command(*compte);
            AddOperation(*compte, -3.0);
        }
        int32_t count = 0;
        const double base = OperationSum(*compte, count);
        const int32_t baseCount = count;
        VRLCompte* epargne = OpenOrShowExampleCompte("Compte Epargne");
        ASSERT_NE(epargne, nullptr);
        int32_t epargneCount = 0;
        const double epargneSum = OperationSum(*epargne, epargneCount);
        compte = OpenOrShowExampleCompte(madame);
        ASSERT_NE(compte, nullptr);
        // Another program puts a copy of her files in their place (cp, then mv over).
        for (const char* type : {".CPT", ".RSC"}) {
            const fs::path file = Exemples() / (madame + type);
            fs::copy_file(file, Disk(std::string("files/autre") + type), fs::copy_options::overwrite_existing);
            fs::rename(Disk(std::string("files/autre") + type), file);
        }
        // A note typed after that goes into the files she holds open.
        if (row.typesNote) {
            const std::string note = "Rendez-vous banque mardi";
            compte->GetNotesTextSet().StoreRecord(kKeptNoteId, Str255::FromUtf8("Note"), note.data(),
                                                  int32_t(note.size()));
        }
        OperationRecord first;
        int32_t firstAt = 0;
        ASSERT_TRUE(compte->GetFirstOperation(first, firstAt));
        {
            CPScriptedDialogServices dialogs;
            try {
                const CompteCommandScope command(*compte);
                for (const double amount : row.added)
                    AddOperation(*compte, amount);
                if (row.changedBy != 0.0) {
                    first.amount = first.amount + row.changedBy;
                    compte->ModifyOperation(firstAt, first);
                }
                if (row.deletesStored) {
                    OperationRecord record;
                    int32_t at = 0;
                    for (bool more = compte->GetFirstOperation(record, at); more;
                         more = compte->GetNextOperation(record, at))
                        if (record.amount == -3.0)
                            break;
                    compte->DeleteOperation(at);
                }
            } catch (const CPException& refused) {
                ReportException(refused);
            }
            port::gui::RunDeferredCloses();
            const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
            ASSERT_FALSE(alerts.empty());
            EXPECT_NE(alerts[0].text.find("(conservé)"), std::string::npos) << alerts[0].text;
            EXPECT_NE(alerts[0].text.find("Importer"), std::string::npos) << alerts[0].text;
            EXPECT_TRUE(Choose("Fichier", kCmdClose));
        }
        const fs::path kept = Exemples() / (madame + " (conservé).CPT");
        ASSERT_TRUE(fs::exists(kept));
        if (row.keptTakenAsFiles)
            for (const char* type : {".CPT", ".RSC"})
                fs::copy_file(Exemples() / (madame + " (conservé)" + type), Exemples() / (madame + type),
                              fs::copy_options::overwrite_existing);
        double expected = base + row.changedBy + (row.deletesStored ? 3.0 : 0.0);
        for (const double amount : row.added)
            expected += amount;
        const int32_t expectedCount = baseCount + int32_t(row.added.size()) - (row.deletesStored ? 1 : 0);
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromBytes(port::FromSystemPath(kept.string())).GetPtr(), spec);
        for (const int import : {1, 2}) {
            SCOPED_TRACE(import == 1 ? "imported once" : "imported twice");
            compte = OpenOrShowExampleCompte(madame);
            ASSERT_NE(compte, nullptr);
            CPScriptedDialogServices dialogs;
            dialogs.AnswerFile(Str255::FromFileSpec(spec).ToUtf8());
            EXPECT_TRUE(Choose("Fichier", kCmdImport));
            port::gui::RunDeferredCloses();
            EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kError).empty());
            const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
            EXPECT_EQ(alerts.size(), 1u);
            const bool nothing = import == 2 || row.keptTakenAsFiles;
            const std::string said = alerts.empty() ? std::string() : alerts[0].text;
            EXPECT_NE(said.find(nothing ? "rien n'a été importé" : "gardé à part"), std::string::npos) << said;
            if (!nothing && !alerts.empty()) {
                EXPECT_NE(alerts[0].text.find(std::to_string(row.added.size()) + " opération"), std::string::npos)
                    << alerts[0].text;
                EXPECT_NE(alerts[0].text.find(std::string(row.changedBy != 0.0 ? "1" : "0") + " modifiée"),
                          std::string::npos)
                    << alerts[0].text;
                EXPECT_NE(alerts[0].text.find(std::string(row.deletesStored ? "1" : "0") + " supprimée"),
                          std::string::npos)
                    << alerts[0].text;
            }
            EXPECT_NEAR(OperationSum(*compte, count), expected, 0.005);
            EXPECT_EQ(count, expectedCount);
            if (row.typesNote) {
                EXPECT_TRUE(compte->GetNotesTextSet().Exists(kKeptNoteId)) << "the note typed came back";
                if (import == 1 && !alerts.empty()) {
                    EXPECT_NE(alerts[0].text.find("notes reprises"), std::string::npos) << alerts[0].text;
                }
            }
            // Stored: read again from her files.
            EXPECT_TRUE(Choose("Fichier", kCmdClose));
            compte = OpenOrShowExampleCompte(madame);
            ASSERT_NE(compte, nullptr);
            EXPECT_NEAR(OperationSum(*compte, count), expected, 0.005);
            EXPECT_EQ(count, expectedCount);
        }
        epargne = OpenOrShowExampleCompte("Compte Epargne");
        ASSERT_NE(epargne, nullptr);
        EXPECT_NEAR(OperationSum(*epargne, epargneCount), epargneSum, 0.005);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GroupFilesKeptAside,
    ::testing::Values(KeptAsideRow{"OneNewEntry", {-10.0}, 0.0, false},
                      KeptAsideRow{"SeveralNewEntries", {-10.0, -20.5, 30.25}, 0.0, false},
                      KeptAsideRow{"AChangedEntry", {}, -7.25, false},
                      KeptAsideRow{"AChangedEntryAndANewOne", {-4.0}, 12.5, false},
                      KeptAsideRow{"NothingNew", {-10.0}, 0.0, true},
                      KeptAsideRow{"ADeletedEntry", {}, 0.0, false, true},
                      KeptAsideRow{"ANewEntryAndADeletedOne", {-6.0}, 0.0, false, true},
                      KeptAsideRow{"ANoteTyped", {-1.0}, 0.0, false, false, true}),
    [](const ::testing::TestParamInfo<KeptAsideRow>& info) { return std::string(info.param.name); });
