// Commands that take a file a person chooses: a file they cannot take (another program's, a QIF,
// a text) is refused saying why and naming it, never closed over without a word.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCApp.h"
#include "app/VRLMFCUserPreferences.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLModuleWindow.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/tests/ScriptedConvertDevise.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/sys/Files.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int32_t kOpenCompte = 57601;
constexpr int32_t kImport = 500;

class FileCommands : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(CurrentGroupe, nullptr);
        std::ofstream(Disk("files/comptes.gsb")) << "<?xml version=\"1.0\"?>\n<Grisbi>\n";
        std::ofstream(Disk("files/releve.qif")) << "!Type:Bank\nD01/02/26\nT-12,50\nPPain\n^\n";
        std::ofstream(Disk("files/releve.txt")) << "Date\tLibellé\tMontant\n";
    }
};

} // namespace

TEST_F(FileCommands, AFileTheCommandCannotTakeIsRefusedNamingIt)
{
    const struct {
        int32_t command;
        const char* file;
        const char* told; // the beginning of what the person reads
    } cases[] = {
        {kOpenCompte, "comptes.gsb", "Le fichier «\u00A0comptes.gsb\u00A0» n'est pas un compte : "},
        {kOpenCompte, "releve.qif", "Le fichier «\u00A0releve.qif\u00A0» n'est pas un compte : "},
        {kOpenCompte, "releve.txt", "Le fichier «\u00A0releve.txt\u00A0» n'est pas un compte : "},
        {kImport, "releve.qif",
         "Le fichier «\u00A0releve.qif\u00A0» n'est pas un fichier de transfert de groupe de comptes (.XMD)."},
        {kImport, "comptes.gsb",
         "Le fichier «\u00A0comptes.gsb\u00A0» n'est pas un fichier de transfert de groupe de comptes (.XMD)."},
    };
    const int16_t accounts = CurrentGroupe->GetCompteCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.command));
        std::string said;
        mUser.ChooseFile(Disk("files").string() + "/" + c.file);
        mUser.In(kAlertTemplate)
            .Check([&said] {
                said = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId))
                           .ToUtf8();
            })
            .Click(1);
        EXPECT_TRUE(Choose("Fichier", c.command));
        EXPECT_EQ(said.rfind(c.told, 0), 0u) << said;
        EXPECT_EQ(mUser.PendingSteps(), 0u);
        EXPECT_EQ(mApp->CountDocuments(), 0);
        EXPECT_EQ(CurrentGroupe->GetCompteCount(), accounts);
    }
}

// Ctrl+O on a ".CPT" that cannot be opened says what is wrong with it, naming it: empty, not an
// account (another program's bytes, with or without a ".RSC" beside), an account without its
// ".RSC"; nothing is opened, created or written.
TEST_F(FileCommands, AnAccountFileThatCannotBeOpenedSaysWhyNamingIt)
{
    std::string random(4096, '\0');
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = char((i * 2654435761u) >> 13);
    std::string header(kCompteFileHeaderBlockSize, '\0');
    const StoredRecordHeader mark{kStoredRecordMagic, kBlockKindCompteHeader};
    std::memcpy(header.data(), &mark, sizeof mark);
    const struct {
        const char* name;
        std::string bytes;
        bool resources; // a ".RSC" beside it
        const char* told;
    } cases[] = {
        {"vide", "", false, "Le fichier «\u00A0vide.CPT\u00A0» est vide : "},
        {"vide2", "", true, "Le fichier «\u00A0vide2.CPT\u00A0» est vide : "},
        {"hasard", random, false, "Le fichier «\u00A0hasard.CPT\u00A0» n'est pas un compte : "},
        {"hasard2", random, true, "Le fichier «\u00A0hasard2.CPT\u00A0» n'est pas un compte : "},
        {"seul", header, false,
         "Le compte «\u00A0seul.CPT\u00A0» ne peut pas être ouvert : son fichier seul.RSC, "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = Disk("files").string() + "/" + c.name;
        std::ofstream(base + ".CPT", std::ios::binary) << c.bytes;
        if (c.resources)
            std::ofstream(base + ".RSC", std::ios::binary) << random;
        std::string said;
        mUser.ChooseFile(base + ".CPT");
        mUser.In(kAlertTemplate)
            .Check([&said] {
                said = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId))
                           .ToUtf8();
            })
            .Click(1);
        EXPECT_TRUE(Choose("Fichier", kOpenCompte));
        EXPECT_EQ(said.rfind(c.told, 0), 0u) << said;
        EXPECT_EQ(mUser.PendingSteps(), 0u);
        EXPECT_EQ(mApp->CountDocuments(), 0);
        std::ifstream kept(base + ".CPT", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes);
        EXPECT_EQ(std::filesystem::exists(base + ".RSC"), c.resources);
    }
}

// An account opened while its disk is full (every write refused from then on): said naming the
// account and the full disk, not by the system's number, and nothing is left open.
TEST_F(FileCommands, AnAccountOpenedOnAFullDiskSaysSoNamingIt)
{
    mUser.ChooseFile(Disk("data/virelle/Exemples/Compte chèque Madame.CPT").string());
    std::string said;
    mUser.In(kAlertTemplate)
        .Check([&said] {
            said = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId)).ToUtf8();
        })
        .Click(1);
    CPFileStream::SetWritePointHook(
        [] { throw CPException(int32_t(port::kErrorDiskFull), kErrorTextList, kTextGeneralError); });
    const bool chosen = Choose("Fichier", kOpenCompte);
    CPFileStream::SetWritePointHook(nullptr);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(said.rfind("Le compte «\u00A0Compte chèque Madame.CPT\u00A0» n'est pas ouvert : le disque", 0), 0u)
        << said;
    EXPECT_EQ(mUser.PendingSteps(), 0u);
    EXPECT_EQ(mApp->CountDocuments(), 0);
}

// « Changer de devise de référence… » with the converted group used: the new group holds the same
// account files, so the registers open before it are its own and name no other group.
TEST_F(FileCommands, AfterANewReferenceCurrencyTheOpenRegistersAreTheNewGroups)
{
    CPFileSpec spec;
    const Str255 name = Str255::FromBytes(
        port::FromSystemPath(Disk("data/virelle/Exemples/Compte chèque Madame.CPT").string()));
    MakeFileSpecFromPath(name.GetPtr(), spec);
    VRLCompte* compte = nullptr;
    TheApp->OpenCompte(spec, compte);
    port::gui::RunDeferredCloses();
    ASSERT_NE(compte, nullptr);
    {
        ScriptedConvertDevise assistant(int32_t(FourCharLo("FRF ")), true);
        mUser.ChooseFile(Disk("data/virelle/Exemples/Dizorod de la famille [FRF]").string());
        ASSERT_NE(CurrentGroupe, nullptr);
        EXPECT_TRUE(CurrentGroupe->ObeyCommand(1027));
        port::gui::RunDeferredCloses();
    }
    ASSERT_NE(CurrentGroupe, nullptr);
    EXPECT_EQ(CurrentGroupe->GetGroupeFileName().ToUtf8(), "Dizorod de la famille [FRF]");
    std::vector<std::string> registers;
    for (int16_t n = 1; n <= mApp->CountWindows(); ++n)
        if (VRLModuleWindow* window = mApp->GetNthWindow(n)) {
            Str255 title;
            const std::string shown = window->GetWindowTitle(title).ToUtf8();
            if (shown.rfind("Compte chèque Madame", 0) == 0)
                registers.push_back(shown);
        }
    EXPECT_EQ(registers, (std::vector<std::string>{"Compte chèque Madame (Liste)"}));
}

// A backup opened as a group, one of its accounts opened, then the live group again: both
// registers are open, and the backup's says which group it belongs to, in its title and in
// "Fenêtres"; opening the backup again moves the mark to the live account's window.
TEST_F(FileCommands, AnAccountOfAnotherGroupSaysWhichGroupInItsTitle)
{
    const std::string live = Disk("data/virelle/Exemples/Dizorod de la famille.GDC").string();
    const std::string backupFolder = Disk("files/Sauvegarde du 161226").string();
    mUser.ChooseFile(backupFolder);
    ASSERT_TRUE(Choose("Fichier", 57611));
    const std::string backup = backupFolder + "/Dizorod de la famille.GDC";
    ASSERT_TRUE(std::filesystem::exists(backup));
    ASSERT_TRUE(std::filesystem::exists(backupFolder + "/Compte chèque Madame.CPT"));

    auto openAccount = [](const std::string& path) {
        CPFileSpec spec;
        const Str255 name = Str255::FromBytes(port::FromSystemPath(path));
        MakeFileSpecFromPath(name.GetPtr(), spec);
        VRLCompte* compte = nullptr;
        TheApp->OpenCompte(spec, compte);
        port::gui::RunDeferredCloses();
        return compte;
    };
    auto titles = [this] {
        std::vector<std::string> shown;
        for (int16_t n = 1; n <= mApp->CountWindows(); ++n)
            if (VRLModuleWindow* window = mApp->GetNthWindow(n)) {
                Str255 title;
                shown.push_back(window->GetWindowTitle(title).ToUtf8());
            }
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    auto openGroup = [this](const std::string& path) {
        mUser.ChooseFile(path);
        EXPECT_TRUE(Choose("Fichier", 1025));
    };

    openGroup(backup);
    ASSERT_NE(openAccount(backupFolder + "/Compte chèque Madame.CPT"), nullptr);
    openGroup(live);
    ASSERT_NE(openAccount(Disk("data/virelle/Exemples/Compte chèque Madame.CPT").string()), nullptr);
    const std::string mark = " {Groupe : Sauvegarde du 161226\\Dizorod de la famille}";
    const auto registers = [&titles] {
        std::vector<std::string> found;
        for (const std::string& title : titles())
            if (title.rfind("Compte chèque Madame (Liste)", 0) == 0)
                found.push_back(title);
        return found;
    };
    EXPECT_EQ(registers(), (std::vector<std::string>{"Compte chèque Madame (Liste)",
                                                     "Compte chèque Madame (Liste)" + mark}));

    // Back in the backup, the live group's account is the other one.
    openGroup(backup);
    EXPECT_EQ(registers(),
              (std::vector<std::string>{"Compte chèque Madame (Liste)",
                                        "Compte chèque Madame (Liste) {Groupe : Exemples\\Dizorod de la famille}"}));
    EXPECT_EQ(mUser.PendingSteps(), 0u);
}
