// The account's commands that make or replace whole files — "Sauvegarder…", "Convertir en
// devise…" with and without "Utiliser le compte converti", the same copy made again over an
// older one, and "Date d'historique de travail…" — killed at every write point of the files,
// their moves included, then the group and the account opened again: a copy is absent or whole
// and named by the group, the group holds one file as the account, and the account's pair is the
// one from before or the one from after, never one new file with one old.

#include "foundation/tests/KilledAtWrite.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLScriptedAccountModuleServices.h"
#include "platform/win/tests/GroupCopyFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace compte_files_placed {

const std::string kMadame = "Madame";
const std::string kCopie = "Madame - Copie";
const std::string kConverti = "Madame [FRF]";

enum class Kind { kHistory, kBackup, kConversion };

struct Row {
    const char* name;
    Kind kind;
    bool useConverted = false;
    // A copy of the same name made before the command, which the command writes over.
    bool copyBefore = false;
};

class CompteFilesPlacedKilled : public GroupCopyFixture {
protected:
    std::string PathOf(const std::string& name) const
    {
        return Str255::FromFileSpec(File(name, kCompteFileType)).ToUtf8();
    }
    // Madame and Epargne in the group "Famille", both closed, dated operations in Madame.
    void MakeFiles()
    {
        OpenGroup("Famille");
        AddCompte("Epargne", 2, false);
        AddCompte(kMadame, 12, false);
        {
            auto madame = std::make_unique<VRLWinCompte>(CurrentGroupe, File(kMadame, kCompteFileType), false);
            madame->Initialise(false, true);
            for (int day = 1; day <= 6; ++day) {
                OperationRecord record;
                InitOperation(record);
                record.amount = -10.0 * day;
                record.state = 2;
                record.date = MakeDate(uint16_t(day), 1, 5);
                int32_t position = 0;
                madame->AddOperation(record, position, false);
            }
        }
        mContainer->CloseGroupe(&CurrentGroupe);
    }
    void Save()
    {
        mSaved.clear();
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            if (entry.is_regular_file())
                mSaved[entry.path().filename().string()] = Contents(entry.path().filename().string());
    }
    void Restore()
    {
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            if (entry.is_regular_file() && mSaved.count(entry.path().filename().string()) == 0)
                std::filesystem::remove(entry.path());
        for (const auto& [file, bytes] : mSaved)
            std::ofstream(Disk(file), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The command as a person runs it from Madame's window, the group open.
    void Run(const Row& row, void (*hook)())
    {
        CPScriptedDialogServices person;
        VRLScriptedAccountModuleServices windows;
        windows.answer = true;
        OpenGroup("Famille");
        auto* madame = new VRLWinCompte(CurrentGroupe, File(kMadame, kCompteFileType), false);
        madame->Initialise(false, true);
        CPFileStream::SetWritePointHook(hook);
        switch (row.kind) {
        case Kind::kHistory:
            person.AnswerText("03/01/05");
            madame->ChangeHistoryDate(); // closes and deletes it
            madame = nullptr;
            break;
        case Kind::kBackup:
            person.AnswerFile(PathOf(kCopie));
            madame->Backup();
            break;
        case Kind::kConversion:
            windows.convertChoice = {FourCharLo("FRF "), row.useConverted, false};
            person.AnswerFile(PathOf(kConverti));
            madame->ConvertDevise();
            break;
        }
        CPFileStream::SetWritePointHook(nullptr);
        delete madame;
        mContainer->CloseAllDocuments();
        mContainer->CloseGroupe(&CurrentGroupe);
    }

    // What the files say once the group and then each account are opened again.
    struct Account {
        std::string file; // the file the group holds as Madame's account
        int32_t historyDate = 0;
        double total = 0.0;
        size_t operations = 0;
        bool operator==(const Account&) const = default;
    };
    struct State {
        Account account;
        std::map<std::string, int> files; // each file's standing, or -1 when it is not there
        std::map<std::string, std::string> identities; // each file's identity bytes
        bool operator==(const State&) const = default;
    };
    State Read()
    {
        CPScriptedDialogServices person;
        person.AnswerYes();
        State state;
        OpenGroup("Famille");
        for (const std::string& name : {kMadame, kCopie, kConverti}) {
            if (!std::filesystem::exists(Disk(name + ".CPT"))) {
                state.files[name] = -1;
                continue;
            }
            state.identities[name] = Contents(name + ".CPT").substr(386, 16);
            CPFileSpec held;
            state.files[name] =
                int(CurrentGroupe->FindCompteFileStanding(File(name, kCompteFileType), held));
            if (state.files[name] == int(CompteFileStanding::kAccount))
                state.account.file = name;
        }
        Account& account = state.account;
        if (!account.file.empty()) {
            auto compte = std::make_unique<VRLWinCompte>(CurrentGroupe, File(account.file, kCompteFileType), false);
            compte->Initialise(false, true);
            account.historyDate = compte->GetHistoryDate();
            MontantSet sommes;
            account.total = compte->GetSommes(sommes).Total();
            account.operations = size_t(compte->GetOperationCount());
        }
        mContainer->CloseAllDocuments();
        mContainer->CloseGroupe(&CurrentGroupe);
        return state;
    }

    // Madame's two files are both the ones the restore left (written in place, so the same files)
    // or both others: a pair switched whole. Renames keep a file; a copy makes another.
    std::pair<ino_t, ino_t> PairFiles() const
    {
        return {InodeOf(kMadame + ".CPT"), InodeOf(kMadame + ".RSC")};
    }
    ino_t InodeOf(const std::string& file) const
    {
        struct stat status {};
        return ::stat(Disk(file).c_str(), &status) == 0 ? status.st_ino : 0;
    }

    std::map<std::string, std::string> mSaved;
};

long sCounted = 0;

TEST_F(CompteFilesPlacedKilled, EachFileCommandIsWholeOrAbsentAndNamedAtAKillAtAnyWrite)
{
    const std::vector<Row> rows{
        {"Date d'historique de travail", Kind::kHistory},
        {"Sauvegarder", Kind::kBackup},
        {"Convertir en devise", Kind::kConversion},
        {"Convertir en devise, compte converti utilisé", Kind::kConversion, true},
        // Last: the copy it starts from stays in the saved files.
        {"Sauvegarder sur une copie", Kind::kBackup, false, true},
    };
    MakeFiles();
    Save();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restore();
        if (row.copyBefore) {
            Run(row, nullptr);
            Save();
        }
        const State before = Read();
        Restore();
        sCounted = 0;
        Run(row, [] { ++sCounted; });
        const long points = sCounted;
        const State after = Read();
        ASSERT_GT(points, 0);
        ASSERT_FALSE(after == before) << "the command changed nothing";
        for (long point = 1; point <= points; ++point) {
            Restore();
            const auto restored = PairFiles();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                killed_at_write::gStopAt = point;
                killed_at_write::gPoints = 0;
                try {
                    Run(row, &killed_at_write::StopAtPoint);
                } catch (...) {
                }
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before write " << point;
            const State found = Read();
            const auto opened = PairFiles();
            EXPECT_EQ(opened.first == restored.first, opened.second == restored.second)
                << "one file of the pair new, the other old, at write " << point << " of " << points;
            const Account& account = found.account;
            // A conversion stopped after its copy and before the group's reference moved to it
            // leaves the account as before and the converted file a copy the group names.
            EXPECT_TRUE(account == before.account || account == after.account)
                << "killed at write " << point << " of " << points << ": the group holds " << account.file
                << ", history " << account.historyDate << ", " << account.operations << " operations"
;
            // Any file there is named: the account, the file it replaced, or a copy of it.
            for (const auto& [name, standing] : found.files)
                EXPECT_NE(standing, int(CompteFileStanding::kUnknown)) << name << " at write " << point;
        }
    }
}

} // namespace compte_files_placed
