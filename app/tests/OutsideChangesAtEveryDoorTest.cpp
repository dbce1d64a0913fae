// The example group's files written in place by another program while the program runs (another
// version copied over them, as a backup put back with `cp -r` does, or the same bytes written
// again): every door that would read or write them after the copy refuses, before anything is
// read from them or written into them. The other program's files stay byte for byte, it is said
// naming the file, and the next start opens the group.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteNotes.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedAccountModuleServices.h"
#include "modules/common/VRLCompteNotes.h"
#include "port/gui/MultiLineEditControl.h"
#include "resources/MenuResources.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string OnDisk(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The same file (its inode) emptied and written again, as a copy over an open file does.
void WriteOverInPlace(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What another program writes into one file of the group, given the file's bytes now and as the
// backup taken before the last entry holds them.
struct Rewrite {
    const char* name;
    std::function<void(const fs::path& file, const std::string& backup)> write;
    bool readable; // the group opens on it at the next start
};

const Rewrite kRewrites[] = {
    {"longer",
     [](const fs::path& file, const std::string&) {
         WriteOverInPlace(file, OnDisk(file) + std::string(700, 'x'));
     },
     false},
    {"the same bytes again",
     [](const fs::path& file, const std::string&) { WriteOverInPlace(file, OnDisk(file)); }, true},
    {"the same bytes, a day older",
     [](const fs::path& file, const std::string&) {
         const auto written = fs::last_write_time(file);
         WriteOverInPlace(file, OnDisk(file));
         fs::last_write_time(file, written - std::chrono::hours(24));
     },
     true},
    {"the backup's version (older, shorter)",
     [](const fs::path& file, const std::string& backup) { WriteOverInPlace(file, backup); }, true},
};

class OutsideChangesAtEveryDoor : public AppFixture {
protected:
    fs::path Exemples() const { return Disk("data/virelle/Exemples"); }
    static constexpr const char* kMadame = "Compte chèque Madame";
    // The four files of the group a door meets: the account's pair and the group's.
    std::vector<std::string> GroupFiles() const
    {
        const std::string groupe = GroupeName();
        return {std::string(kMadame) + ".CPT", std::string(kMadame) + ".RSC", groupe + ".GDC",
                groupe + ".RSC"};
    }
    static void Enter(VRLCompte& compte, double amount)
    {
        const CompteCommandScope command(compte);
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }

public:
    std::string InExemples(const std::string& name) const
    {
        return Str255::FromBytes(port::FromSystemPath((Exemples() / name).string())).ToUtf8();
    }
    std::string InFiles(const std::string& name) const
    {
        return Str255::FromBytes(port::FromSystemPath(Disk("files/" + name).string())).ToUtf8();
    }
};

// The alerts, and the changed file's bytes when the first alert naming its owner was shown: until
// the program says it, nothing of its memory may reach the file (after, the documents read the
// files again and hold them as they are).
class WatchingDialogs : public CPScriptedDialogServices {
public:
    WatchingDialogs(fs::path file, std::string owner) : mFile(std::move(file)), mOwner(std::move(owner)) {}
    void Alert(const Str255& message) override
    {
        if (!mAtFirstWord && message.ToUtf8().find(mOwner) != std::string::npos)
            mAtFirstWord = OnDisk(mFile);
        CPScriptedDialogServices::Alert(message);
    }
    const std::optional<std::string>& AtFirstWord() const { return mAtFirstWord; }

private:
    fs::path mFile;
    std::string mOwner;
    std::optional<std::string> mAtFirstWord;
};

// A door that reads or writes the account's and the group's files, run on the open account.
struct Door {
    const char* name;
    std::function<void(OutsideChangesAtEveryDoor&, VRLCompte&, CPScriptedDialogServices&)> run;
};

} // namespace

// Each rewrite of each file of the group, met at each door: the changed file's pair stays as the
// other program and the program left it, one text at least says the file was rewritten, naming
// it, and the next start opens the group without a word of damage.
TEST_F(OutsideChangesAtEveryDoor, AFileRewrittenInPlaceIsRefusedBeforeAnythingIsReadOrWrittenIntoIt)
{
    const std::vector<Door> doors = {
        {"Ctrl+W", [](OutsideChangesAtEveryDoor&, VRLCompte&,
                      CPScriptedDialogServices&) { EXPECT_TRUE(Choose("Fichier", kCmdClose)); }},
        {"Sauvegarder...",
         [](OutsideChangesAtEveryDoor& test, VRLCompte& compte, CPScriptedDialogServices& dialogs) {
             dialogs.AnswerFile(test.InFiles("Madame sauvegarde.CPT"));
             EXPECT_TRUE(Choose("Fichier", VRLCompte::kCmdSauvegarder));
         }},
        {"Convertir en devise...",
         [](OutsideChangesAtEveryDoor& test, VRLCompte& compte, CPScriptedDialogServices& dialogs) {
             VRLScriptedAccountModuleServices assistants;
             assistants.answer = true;
             assistants.convertChoice = {FourCharLo("FRF "), true, false};
             dialogs.AnswerFile(test.InFiles("Madame francs.CPT"));
             EXPECT_TRUE(Choose("Fichier", VRLCompte::kCmdConvertDevise));
         }},
        {"Date d'historique de travail...",
         [](OutsideChangesAtEveryDoor&, VRLCompte& compte, CPScriptedDialogServices& dialogs) {
             VRLScriptedAccountModuleServices assistants;
             assistants.answer = true;
             dialogs.AnswerText("15/11/26");
             EXPECT_TRUE(Choose("Fichier", VRLCompte::kCmdHistoryDate));
         }},
        {"a note typed",
         [](OutsideChangesAtEveryDoor&, VRLCompte& compte, CPScriptedDialogServices&) {
             ASSERT_TRUE(compte.ObeyCommand(::kCmdNotes));
             auto* notes = static_cast<VRLMFCCompteNotes*>(compte.GetNotesModule());
             ASSERT_NE(notes, nullptr);
             notes->GetTextView()->Edit().SetText("NOTE ICI");
             notes->ObeyCommand(57602);
             // A close refused keeps the window with what was typed.
             if (auto* open = static_cast<VRLMFCCompteNotes*>(compte.GetNotesModule())) {
                 EXPECT_EQ(open->GetTextView()->Edit().GetText(), "NOTE ICI");
             }
         }},
        {"Importer... another account",
         [](OutsideChangesAtEveryDoor& test, VRLCompte&, CPScriptedDialogServices& dialogs) {
             dialogs.AnswerFile(test.InExemples("Compte chèque Monsieur.CPT"));
             EXPECT_TRUE(Choose("Fichier", kCmdImport));
         }},
        {"Quitter", [](OutsideChangesAtEveryDoor&, VRLCompte&, CPScriptedDialogServices&) {}},
    };
    for (const Door& door : doors) {
        for (size_t file = 0; file < 4; ++file) {
            for (const Rewrite& rewrite : kRewrites) {
                ASSERT_TRUE(StartFreshExample());
                const std::string name = GroupFiles()[file];
                SCOPED_TRACE(testing::Message()
                             << name << " rewritten: " << rewrite.name << ", at " << door.name);
                VRLCompte* compte = OpenOrShowExampleCompte(kMadame);
                ASSERT_NE(compte, nullptr);
                // Last night's backup, then an entry.
                const std::string backup = OnDisk(Exemples() / name);
                Enter(*compte, -100.0);
                {
                    const std::string owner = name.substr(0, name.size() - 4);
                    WatchingDialogs dialogs(Exemples() / name, owner);
                    rewrite.write(Exemples() / name, backup);
                    const std::string left = OnDisk(Exemples() / name);
                    door.run(*this, *compte, dialogs);
                    Stop();
                    EXPECT_TRUE(dialogs.AtFirstWord().has_value()) << "nothing said naming " << owner;
                    EXPECT_TRUE(dialogs.AtFirstWord().value_or(left) == left) << "written before it was said";
                    // Said in words, never by a number alone nor as a file error of no cause.
                    for (const CPDialogCall& alert : dialogs.CallsOf(CPDialogCallKind::kAlert)) {
                        EXPECT_EQ(alert.text.find("Erreur"), std::string::npos) << alert.text;
                        EXPECT_EQ(alert.text.find("Une erreur de fichier"), std::string::npos) << alert.text;
                    }
                    // The account's own files changed: none of its commands is done.
                    for (const CPDialogCall& message : dialogs.CallsOf(CPDialogCallKind::kMessage))
                        EXPECT_TRUE(file >= 2 ||
                                    message.text.find("La date d'historique") == std::string::npos)
                            << message.text;
                }
                if (rewrite.readable) {
                    CPScriptedDialogServices dialogs;
                    ASSERT_TRUE(Start());
                    EXPECT_NE(CurrentGroupe, nullptr) << "the group does not open again";
                    for (const CPDialogCall& alert : dialogs.CallsOf(CPDialogCallKind::kAlert))
                        EXPECT_EQ(alert.text.find("endommagé"), std::string::npos) << alert.text;
                    Stop();
                }
                if (HasFailure())
                    return;
            }
        }
    }
}
