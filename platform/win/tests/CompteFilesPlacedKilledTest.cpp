// The account's commands that make or replace whole files — "Sauvegarder…", "Convertir en
// devise…" with and without "Utiliser le compte converti", the same copy made again over an
// older one, and "Date d'historique de travail…" — killed at every write point of the files,
// their moves included, then the group and the account opened again: a copy is absent or whole
// and named by the group, the group holds one file as the account, and the account's pair is the
// one from before or the one from after, never one new file with one old. And the group's own
// commands over its open accounts (a category, affectation or payment mode renamed, renamed onto
// another, removed, or changed by the preferences pane's « Modifier »): the group and both
// accounts opened again agree on the list, as before or as after, and what the group keeps for an
// entry stays with its name.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/tests/FailedAtWrite.h"
#include "foundation/tests/KilledAtWrite.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLScriptedAccountModuleServices.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/GroupListSets.h"
#include "platform/win/tests/CompteClosedWatch.h"
#include "platform/win/tests/GroupCopyFixture.h"
#include "platform/win/tests/WindowlessContainer.h"
#include "port/sys/Files.h"
#include "port/sys/WriteFaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace compte_files_placed {

const std::string kMadame = "Madame";
const std::string kCopie = "Madame - Copie";
const std::string kConverti = "Madame [FRF]";

enum class Kind { kHistory, kBackup, kConversion, kEuro, kListRename, kListMerge, kListRemove, kListModify };

// One of the three lists the group shares with its accounts by name.
struct GroupList {
    CPResourceSet& (*group)(VRLUserPreferences& group);
    CPResourceSet& (*compte)(VRLCompte& compte);
    void (VRLUserPreferences::*rename)(int16_t id, const Str255& name);
    // The record of the k-th entry: what the group keeps for it (an objective, a colour) tells it.
    std::string (*record)(int k);
    int16_t (*used)(const OperationRecord& operation);
    void (*use)(OperationRecord& operation, int16_t id);
};

template <typename X> std::string RecordBytes(const X& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

const GroupList kCategories{
    [](VRLUserPreferences& group) -> CPResourceSet& { return group.GetCategoriesSet(); },
    [](VRLCompte& compte) -> CPResourceSet& { return compte.GetCategoriesSet(); },
    &VRLUserPreferences::RenameCategorie,
    [](int k) {
        Categorie record;
        record.objective = 100.0 * (k + 1);
        record.color = int16_t(k + 2);
        return RecordBytes(record);
    },
    [](const OperationRecord& operation) -> int16_t { return operation.categoryId; },
    [](OperationRecord& operation, int16_t id) { operation.categoryId = id; }};

const GroupList kAffectations{
    [](VRLUserPreferences& group) -> CPResourceSet& { return group.GetAffectationsSet(); },
    [](VRLCompte& compte) -> CPResourceSet& { return compte.GetAffectationsSet(); },
    &VRLUserPreferences::RenameAffectation,
    [](int k) {
        Affectation record;
        record.objective = 100.0 * (k + 1);
        record.color = int16_t(k + 2);
        return RecordBytes(record);
    },
    [](const OperationRecord& operation) -> int16_t { return operation.affectationId; },
    [](OperationRecord& operation, int16_t id) { operation.affectationId = id; }};

const GroupList kModes{
    [](VRLUserPreferences& group) -> CPResourceSet& { return group.GetModesSet(); },
    [](VRLCompte& compte) -> CPResourceSet& { return compte.GetModesSet(); },
    &VRLUserPreferences::RenameMode,
    [](int k) {
        Mode record;
        record.color = int16_t(k + 2);
        return RecordBytes(record);
    },
    [](const OperationRecord& operation) -> int16_t { return operation.modeId; },
    [](OperationRecord& operation, int16_t id) { operation.modeId = id; }};

// The entries each list holds in the group and in both accounts: the accounts' operations use
// "Loyer" and "Courses"; "Divers" is listed and used by none. The group files the categories
// "Loyer" and "Courses" under budget lines of their own.
const char* const kEntries[] = {"Loyer", "Courses", "Divers"};
const char* const kPostes[] = {"Maison", "Vie courante"};

struct Row {
    const char* name;
    Kind kind;
    bool useConverted = false;
    // A copy of the same name made before the command, which the command writes over.
    bool copyBefore = false;
    const GroupList* list = nullptr;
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
                record.date = StoredDate(MakeDate(uint16_t(day), 1, 5));
                int32_t position = 0;
                madame->AddOperation(record, position, false);
            }
        }
        mContainer->CloseGroupe(&CurrentGroupe);
    }
    // The group's and both accounts' lists hold the entries of kEntries, with what the group keeps
    // for each; operations of both accounts use them.
    void MakeLists()
    {
        OpenGroup("Famille");
        for (const GroupList* list : {&kCategories, &kAffectations, &kModes})
            for (int k = 0; k < 3; ++k)
                AddEntry(list->group(*CurrentGroupe), kEntries[k], list->record(k));
        for (int k = 0; k < 2; ++k)
            CurrentGroupe->SetCategoriePoste(Str255::FromUtf8(kEntries[k]), Str255::FromUtf8(kPostes[k]), true);
        for (const std::string& name : {kMadame, std::string("Epargne")}) {
            auto compte = std::make_unique<VRLWinCompte>(CurrentGroupe, File(name, kCompteFileType), false);
            compte->Initialise(false, true);
            for (const GroupList* list : {&kCategories, &kAffectations, &kModes})
                for (const char* entry : kEntries)
                    AddEntry(list->compte(*compte), entry, std::string());
            for (int k = 0; k < 2; ++k) {
                OperationRecord record;
                InitOperation(record);
                record.amount = -25.0 * (k + 1);
                record.date = StoredDate(MakeDate(uint16_t(10 + k), 1, 5));
                for (const GroupList* list : {&kCategories, &kAffectations, &kModes})
                    list->use(record, list->compte(*compte).IdByName(Str255::FromUtf8(kEntries[k])));
                int32_t position = 0;
                compte->AddOperation(record, position, false);
            }
        }
        mContainer->CloseGroupe(&CurrentGroupe);
    }
    // An entry of that name with that record (empty: the list's initial one), unless there is one.
    static void AddEntry(CPResourceSet& list, const char* entry, const std::string& record)
    {
        Str255 name = Str255::FromUtf8(entry);
        if (list.NameExists(name))
            return;
        std::vector<uint8_t> bytes(record.begin(), record.end());
        list.AddRecord(list.NewUniqueId(), name, bytes.empty() ? nullptr : bytes.data(), int32_t(bytes.size()),
                       nullptr);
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
    // A change of a group list as the preferences pane makes it, the group and both accounts open.
    static void ChangeList(const Row& row, CPScriptedDialogServices& person)
    {
        switch (row.kind) {
        case Kind::kListRename:
        case Kind::kListMerge: {
            CPResourceSet& list = row.list->group(*CurrentGroupe);
            const char* name = row.kind == Kind::kListRename ? "Logement" : "Courses";
            (CurrentGroupe->*row.list->rename)(list.IdByName(Str255::FromUtf8("Loyer")), Str255::FromUtf8(name));
            break;
        }
        case Kind::kListRemove: {
            // As the preferences pane removes it: only an entry no open account uses.
            CPResourceSet& list = row.list->group(*CurrentGroupe);
            const int16_t id = list.IdByName(Str255::FromUtf8("Divers"));
            if (list.CanRemoveRecord(id))
                list.RemoveRecordById(id);
            break;
        }
        case Kind::kListModify: {
            // As the preferences pane's « Modifier » runs it: the edit dialog accepted with a new
            // name and, for a category or an affectation, a new objective and colour (a category
            // filed under another budget line too); a mode's dialog asks its name only.
            VRLScriptedEditDialogServices dialogs;
            dialogs.Accept([](VRLEditDialogCall& call) {
                *call.name = Str255::FromUtf8("Logement");
                if (call.kind == VRLEditDialogKind::kCategorie) {
                    auto& record = *static_cast<Categorie*>(call.record);
                    record.objective = 975.0;
                    record.color = 9;
                    *call.poste = call.postes->IdByName(Str255::FromUtf8(kPostes[1]));
                } else if (call.kind == VRLEditDialogKind::kAffectation) {
                    auto& record = *static_cast<Affectation*>(call.record);
                    record.objective = 975.0;
                    record.color = 9;
                }
            });
            if (row.list == &kModes)
                person.AnswerText("Logement");
            CPResourceSet& list = row.list->group(*CurrentGroupe);
            const int16_t id = list.IdByName(Str255::FromUtf8("Loyer"));
            Str255 name;
            list.GetName(id, name);
            int16_t position = 0;
            list.ModifyRecord(id, name, &position);
            break;
        }
        default:
            break;
        }
    }
    // The command as a person runs it from Madame's window, the group open.
    void Run(const Row& row, void (*hook)(), const std::function<void()>& beforeClosing = nullptr)
    {
        CPScriptedDialogServices person;
        VRLScriptedAccountModuleServices windows;
        windows.answer = true;
        OpenGroup("Famille");
        auto* madame = new VRLWinCompte(CurrentGroupe, File(kMadame, kCompteFileType), false);
        madame->Initialise(false, true);
        // A new history date, or a conversion used in place of the account, closes and deletes it.
        const CompteClosedWatch closed(*mContainer, *madame, [&madame] { madame = nullptr; });
        // A change of a group list reaches both accounts, open.
        std::unique_ptr<VRLWinCompte> epargne;
        if (row.list != nullptr) {
            epargne = std::make_unique<VRLWinCompte>(CurrentGroupe, File("Epargne", kCompteFileType), false);
            epargne->Initialise(false, true);
        }
        CPFileStream::SetWritePointHook(hook);
        port::SetWriteFaults(mFaults);
        std::exception_ptr escaped;
        try {
            RunCommand(row, person, windows, *madame);
        } catch (...) {
            escaped = std::current_exception();
        }
        CPFileStream::SetWritePointHook(nullptr);
        port::SetWriteFaults(nullptr);
        if (beforeClosing)
            beforeClosing();
        epargne.reset();
        delete madame;
        mContainer->CloseAllDocuments();
        mContainer->CloseGroupe(&CurrentGroupe);
        for (const CPDialogCallKind kind : {CPDialogCallKind::kAlert, CPDialogCallKind::kError})
            for (const auto& call : person.CallsOf(kind))
                mTold.push_back(call.text);
        if (escaped)
            std::rethrow_exception(escaped);
    }
    // The command itself, from Madame's window.
    void RunCommand(const Row& row, CPScriptedDialogServices& person,
                    VRLScriptedAccountModuleServices& windows, VRLWinCompte& madame)
    {
        switch (row.kind) {
        case Kind::kHistory:
            person.AnswerText("03/01/05");
            madame.ChangeHistoryDate();
            break;
        case Kind::kBackup:
            person.AnswerFile(PathOf(kCopie));
            madame.Backup();
            break;
        case Kind::kConversion:
            windows.convertChoice = {FourCharLo("FRF "), row.useConverted, false};
            person.AnswerFile(PathOf(kConverti));
            madame.ConvertDevise();
            break;
        case Kind::kEuro:
            person.AnswerFile(PathOf(kConverti));
            madame.ConvertToEuro();
            break;
        default:
            ChangeList(row, person);
            break;
        }
    }

    // What the files say once the group and then each account are opened again.
    struct Account {
        std::string file; // the file the group holds as Madame's account
        int32_t historyDate = 0;
        double total = 0.0;
        size_t operations = 0;
        bool operator==(const Account&) const = default;
    };
    // A list as the group, and then both accounts, opened again hold it: the group's entries by
    // name with their records (and a category's budget line); each account's entries, then the entry each operation uses.
    struct Lists {
        std::map<std::string, std::string> group;
        std::map<std::string, std::vector<std::string>> comptes;
        bool operator==(const Lists&) const = default;
    };
    struct State {
        Account account;
        std::map<std::string, int> files; // each file's standing, or -1 when it is not there
        std::map<std::string, std::string> identities; // each file's identity bytes
        Lists lists;
        bool operator==(const State&) const = default;
    };
    // The active group's entries of the list by name, with their records (and a category's budget
    // line).
    static std::map<std::string, std::string> GroupEntries(const GroupList& list)
    {
        std::map<std::string, std::string> entries;
        CPResourceSet& group = list.group(*CurrentGroupe);
        for (int16_t position = 1; position <= group.Count(); ++position) {
            const int16_t id = group.IdAt(position, true);
            Str255 name;
            group.GetName(id, name);
            std::string record(group.GetSize(id), '\0');
            group.ReadRecord(id, record.data(), int32_t(record.size()));
            Str255 poste;
            if (&list == &kCategories && CurrentGroupe->GetCategoriePoste(name, poste))
                record += " < " + poste.ToUtf8();
            entries[name.ToUtf8()] = record;
        }
        return entries;
    }
    Lists ReadLists(const GroupList& list) const
    {
        Lists lists;
        std::vector<std::unique_ptr<VRLWinCompte>> comptes;
        for (const std::string& name : {kMadame, std::string("Epargne")}) {
            comptes.push_back(std::make_unique<VRLWinCompte>(CurrentGroupe, File(name, kCompteFileType), false));
            comptes.back()->Initialise(false, true);
        }
        lists.group = GroupEntries(list);
        for (auto& compte : comptes) {
            CPResourceSet& own = list.compte(*compte);
            const auto nameOf = [&own](int16_t id) {
                Str255 name;
                return own.Exists(id) ? own.GetName(id, name).ToUtf8() : std::string("?");
            };
            std::vector<std::string> held;
            for (int16_t position = 1; position <= own.Count(); ++position)
                held.push_back(nameOf(own.IdAt(position, true)));
            std::sort(held.begin(), held.end());
            OperationRecord record;
            int32_t at = 0;
            for (bool more = compte->GetFirstOperation(record, at); more;
                 more = compte->GetNextOperation(record, at))
                held.push_back("= " + (list.used(record) == 0 ? std::string() : nameOf(list.used(record))));
            Str255 file;
            lists.comptes[compte->GetFileName(file).ToUtf8()] = held;
        }
        return lists;
    }
    static std::string Names(const Lists& lists)
    {
        std::string names;
        for (const auto& [name, record] : lists.group)
            names += " " + name;
        return names;
    }
    State Read(const GroupList* list = nullptr)
    {
        CPScriptedDialogServices person;
        person.AnswerYes();
        State state;
        OpenGroup("Famille");
        if (list != nullptr)
            mGroupAtOpening = GroupEntries(*list);
        // Each account of the group is found where its reference says, as the overview's opening
        // looks for it before it would ask « Indiquez où se trouve … ».
        for (int16_t position = 1; position <= CurrentGroupe->GetCompteCount(); ++position) {
            CPFileSpec file;
            if (!CurrentGroupe->GetCompteRef(position, file, false))
                mUnfound.push_back(position);
        }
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
        if (list != nullptr)
            state.lists = ReadLists(*list);
        for (const auto& call : person.CallsOf(CPDialogCallKind::kAlert))
            mAlerts.push_back(call.text);
        mContainer->CloseAllDocuments();
        mContainer->CloseGroupe(&CurrentGroupe);
        return state;
    }

    // What Read finds from the saved files before the row's command and after it, run whole; the
    // command's write points.
    long BeforeAndAfter(const Row& row, State& before, State& after)
    {
        before = Read(row.list);
        Restore();
        // Counted from the command's first write point on.
        failed_at_write::gFailAt = 0;
        failed_at_write::gPoints = 0;
        Run(row, &failed_at_write::FailAtPoint);
        after = Read(row.list);
        return failed_at_write::gPoints;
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
    // What the runs said: their alerts and errors.
    std::vector<std::string> mTold;
    // The write faults installed while the command runs, if any.
    port::WriteFaults* mFaults = nullptr;
    // What the openings of Read said.
    std::vector<std::string> mAlerts;
    // The group's entries of the list Read read as its opening found them, before any account's.
    std::map<std::string, std::string> mGroupAtOpening;
    // The group's accounts whose reference Read could not resolve, by position.
    std::vector<int16_t> mUnfound;
};

TEST_F(CompteFilesPlacedKilled, EachFileCommandIsWholeOrAbsentAndNamedAtAKillAtAnyWrite)
{
    const std::vector<Row> rows{
        {"Date d'historique de travail", Kind::kHistory},
        {"Sauvegarder", Kind::kBackup},
        {"Convertir en devise", Kind::kConversion},
        {"Convertir en devise, compte converti utilisé", Kind::kConversion, true},
        // After the others: the copy it starts from stays in the saved files.
        {"Sauvegarder sur une copie", Kind::kBackup, false, true},
        // Last: the lists they change are added to the saved files first.
        {"Catégorie renommée", Kind::kListRename, false, false, &kCategories},
        {"Catégorie renommée sur une autre", Kind::kListMerge, false, false, &kCategories},
        {"Catégorie supprimée", Kind::kListRemove, false, false, &kCategories},
        {"Affectation renommée", Kind::kListRename, false, false, &kAffectations},
        {"Affectation renommée sur une autre", Kind::kListMerge, false, false, &kAffectations},
        {"Affectation supprimée", Kind::kListRemove, false, false, &kAffectations},
        {"Mode renommé", Kind::kListRename, false, false, &kModes},
        {"Mode renommé sur un autre", Kind::kListMerge, false, false, &kModes},
        {"Mode supprimé", Kind::kListRemove, false, false, &kModes},
        {"Catégorie modifiée", Kind::kListModify, false, false, &kCategories},
        {"Affectation modifiée", Kind::kListModify, false, false, &kAffectations},
        {"Mode modifié", Kind::kListModify, false, false, &kModes},
    };
    MakeFiles();
    Save();
    bool listsMade = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restore();
        if (row.list != nullptr && !listsMade) {
            MakeLists();
            Save();
            listsMade = true;
        }
        if (row.copyBefore) {
            Run(row, nullptr);
            Save();
        }
        State before, after;
        const long points = BeforeAndAfter(row, before, after);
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
            mAlerts.clear();
            mUnfound.clear();
            const State found = Read(row.list);
            EXPECT_TRUE(mUnfound.empty()) << "an account of the group not found at write " << point << " of "
                                          << points;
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
            EXPECT_TRUE(found.lists == before.lists || found.lists == after.lists)
                << "killed at write " << point << " of " << points << ": the group holds" << Names(found.lists)
                << " (before" << Names(before.lists) << ", after" << Names(after.lists) << ")";
            if (row.list != nullptr) {
                for (const std::string& alert : mAlerts)
                    EXPECT_TRUE(alert.find("après avoir été") == std::string::npos || found.lists == after.lists)
                        << alert;
            }
            // Any file there is named: the account, the file it replaced, or a copy of it.
            for (const auto& [name, standing] : found.files)
                EXPECT_NE(standing, int(CompteFileStanding::kUnknown)) << name << " at write " << point;
            // What a copy stopped inside the command's own copy left is gone after the next start.
            for (const auto& entry : std::filesystem::directory_iterator(mRoot))
                EXPECT_EQ(entry.path().filename().string().find("~copie~~copie~"), std::string::npos)
                    << entry.path().filename().string() << " left at write " << point << " of " << points;
        }
    }
}

// The group's own commands with the n-th write failing (a full disk, a file another program holds,
// for every n): the group and both accounts as before or as after, the failure said once and no
// word of a stop of the program; the group either showing what its files hold or named to the
// program, which reads it again from them (as the desktop does once the command has returned), so
// that the same command, made again in the same session, is taken whole.
class GroupCommandFailed : public CompteFilesPlacedKilled {
protected:
    // A container whose group opens its accounts again, as the desktop's does through their windows.
    void SetUp() override
    {
        CompteFilesPlacedKilled::SetUp();
        mContainer = std::make_unique<WindowlessContainer>();
        mContainer->SetProgramFile(File("virelle", 0));
        mContainer->SetDataFolder(Str255::FromBytes(PStringView(File("virelle", 0).folder)));
        mContainer->Start();
    }
    static inline std::vector<CPFileSpec> sBehind;
};

TEST_F(GroupCommandFailed, TheGroupIsReadAgainFromItsFilesAndTakesTheNextCommand)
{
    const std::vector<Row> rows{
        {"Catégorie renommée", Kind::kListRename, false, false, &kCategories},
        {"Catégorie renommée sur une autre", Kind::kListMerge, false, false, &kCategories},
        {"Catégorie supprimée", Kind::kListRemove, false, false, &kCategories},
        {"Affectation renommée sur une autre", Kind::kListMerge, false, false, &kAffectations},
        {"Mode renommé", Kind::kListRename, false, false, &kModes},
        {"Catégorie modifiée", Kind::kListModify, false, false, &kCategories},
        {"Mode modifié", Kind::kListModify, false, false, &kModes},
    };
    const std::vector<std::pair<const char*, uint32_t>> faults{
        {"disque plein", port::kErrorDiskFull},
        {"fichier verrouillé", port::kErrorSharingViolation},
    };
    const std::string stop = "arrêt du programme";
    MakeFiles();
    MakeLists();
    Save();
    bool namedGroup = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restore();
        State before, after;
        const long points = BeforeAndAfter(row, before, after);
        ASSERT_GT(points, 0);
        ASSERT_FALSE(after.lists == before.lists) << "the command changed nothing";
        for (const auto& [fault, code] : faults) {
            for (long point = 1; point <= points; ++point) {
                SCOPED_TRACE(testing::Message() << fault << " at write " << point << " of " << points);
                Restore();
                std::vector<std::string> told;
                std::map<std::string, std::string> shown;
                bool again = false;
                sBehind.clear();
                VRLWinCompte::SetBehindFilesHandler([](const CPFileSpec& file) { sBehind.push_back(file); });
                {
                    CPScriptedDialogServices person;
                    VRLScriptedAccountModuleServices windows;
                    windows.answer = true;
                    OpenGroup("Famille");
                    // Both accounts open, owned by the container as the desktop's are.
                    for (const std::string& name : {kMadame, std::string("Epargne")})
                        (new VRLWinCompte(CurrentGroupe, File(name, kCompteFileType), false))->Initialise(false, true);
                    failed_at_write::FailAt(point, code);
                    try {
                        ChangeList(row, person);
                    } catch (const CPException& error) {
                        told.push_back(Str255(error.GetMessage()).ToUtf8());
                    }
                    CPFileStream::SetWritePointHook(nullptr);
                    // What the desktop does with what it was told of once the command has returned.
                    mContainer->ReadAgainFromFiles(sBehind);
                    shown = GroupEntries(*row.list);
                    // The command made again where it was not taken.
                    if (shown == before.lists.group) {
                        again = true;
                        ChangeList(row, person);
                        shown = GroupEntries(*row.list);
                    }
                    for (const CPDialogCallKind kind : {CPDialogCallKind::kAlert, CPDialogCallKind::kError})
                        for (const auto& call : person.CallsOf(kind))
                            told.push_back(call.text);
                    mContainer->CloseAllDocuments();
                    mContainer->CloseGroupe(&CurrentGroupe);
                }
                VRLWinCompte::SetBehindFilesHandler(nullptr);
                mAlerts.clear();
                const State found = Read(row.list);
                EXPECT_TRUE(found.lists == before.lists || found.lists == after.lists)
                    << "the group holds" << Names(found.lists) ;
                EXPECT_EQ(shown, mGroupAtOpening) << "the group shows what its files do not hold";
                EXPECT_TRUE(!again || found.lists == after.lists) << "the command made again is not whole";
                EXPECT_LE(told.size(), 1u);
                if (again) {
                    EXPECT_EQ(told.size(), 1u) << "the command not stored, nothing said";
                }
                for (const std::string& text : told) {
                    EXPECT_EQ(text.find(stop), std::string::npos) << text;
                    // The group's file is named as the group's.
                    if (text.find("\u00A0Famille\u00A0") != std::string::npos) {
                        namedGroup = true;
                        EXPECT_NE(text.find("groupe de comptes \u00AB\u00A0Famille"), std::string::npos) << text;
                    }
                }
                for (const std::string& alert : mAlerts)
                    EXPECT_EQ(alert.find(stop), std::string::npos) << alert;
                if (HasFailure())
                    return;
            }
        }
    }
    EXPECT_TRUE(namedGroup) << "no failure of the group's own file";
}

} // namespace compte_files_placed

namespace compte_files_placed {

// The same commands with the n-th write point of any file failing as the system makes it fail
// (a full disk from then on, one input/output error, one file another program holds), the
// removals and moves of the switch included. Then, the group and the account opened again: the
// account as before or as after (a marked switch finished by that opening), every file there named
// by the group, no temporary copy left unmarked, what the open account showed its files' own, one
// text when the command was not done whole, and the command then done whole. And the same with the
// replaced pair's ".RSC" taken by another program at each write point: never one file of the pair
// switched and not the other, nor an account opened from such a pair.
class CompteFilesPlacedFailed : public CompteFilesPlacedKilled {
protected:
    struct Outcome {
        std::vector<std::string> told; // the alerts and errors, and an error that reached the caller
        int32_t shownHistory = -1;     // Madame's history date as the open account holds it (-1: closed)
        bool openHalfSwitched = false; // Madame open while her pair's switch waits half done
    };
    Outcome RunFailing(const Row& row, uint32_t error, long failAt, bool lasting)
    {
        Outcome outcome;
        mTold.clear();
        port::WriteFaults faults;
        faults.failAt = failAt;
        faults.lasting = lasting;
        faults.error = error;
        faults.namesFail = error != port::kErrorDiskFull;
        mFaults = &faults;
        sHoldAt = 0;
        try {
            Run(row, nullptr, [&] {
                VRLCompte* open = nullptr;
                if (mContainer->FindDocument(File(kMadame, kCompteFileType), open))
                    outcome.shownHistory = open->GetHistoryDate();
            });
        } catch (const CPException& problem) {
            // The silent code follows a text already shown.
            if (problem.GetCode() != 0)
                outcome.told.push_back(problem.GetCode() == kExceptionMessage
                                           ? Str255(problem.GetMessage()).ToUtf8()
                                           : "Erreur : " + std::to_string(problem.GetCode()));
        } catch (const CPErrorCode& problem) {
            outcome.told.push_back("Erreur : " + std::to_string(problem.code));
        }
        mFaults = nullptr;
        mCounted = faults.counted;
        outcome.told.insert(outcome.told.begin(), mTold.begin(), mTold.end());
        return outcome;
    }
    std::set<std::string> FolderNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The temporary copies in the folder with no mark beside them: a copy cut short.
    std::vector<std::string> UnmarkedCopies() const
    {
        std::vector<std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(mRoot)) {
            const std::string name = entry.path().filename().string();
            const size_t at = name.find("~copie~.");
            if (at == std::string::npos || name.substr(at) == "~copie~.CP~")
                continue;
            if (!std::filesystem::exists(mRoot / (name.substr(0, at) + "~copie~.CP~")))
                copies.push_back(name);
        }
        return copies;
    }
    long mCounted = 0;

    // Another program (a backup tool, a sync host) takes the ".RSC" of the pair the command
    // replaces at the n-th write point of the command, when the file is there and free, and keeps
    // it until the command is over.
    Outcome RunHeld(const Row& row, long holdAt)
    {
        Outcome outcome;
        mTold.clear();
        sHoldAt = holdAt;
        sSeen = 0;
        try {
            Run(row, &HoldAtPoint, [&] {
                VRLCompte* open = nullptr;
                if (mContainer->FindDocument(File(kMadame, kCompteFileType), open)) {
                    outcome.shownHistory = open->GetHistoryDate();
                    outcome.openHalfSwitched = PairSwitchPending(File(kMadame, kCompteFileType));
                }
                sHeld.reset();
            });
        } catch (const CPException& problem) {
            if (problem.GetCode() != 0)
                outcome.told.push_back(Str255(problem.GetMessage()).ToUtf8());
        } catch (const CPErrorCode& problem) {
            outcome.told.push_back("Erreur : " + std::to_string(problem.code));
        }
        sHeld.reset();
        mCounted = sSeen;
        outcome.told.insert(outcome.told.begin(), mTold.begin(), mTold.end());
        return outcome;
    }
    static void HoldAtPoint()
    {
        if (++sSeen != sHoldAt || sHeld != nullptr)
            return;
        if (!std::filesystem::exists(port::ToSystemPath(Str255::FromFileSpec(sTargetResources).View())))
            return;
        auto held = std::make_unique<CPFileStream>(sTargetResources);
        try {
            held->Open(kPermissionReadWrite);
            sHeld = std::move(held);
        } catch (...) {
            // Taken by this program at that point: another program cannot have it.
        }
    }
    static inline long sHoldAt = 0;
    static inline long sSeen = 0;
    static inline std::unique_ptr<CPFileStream> sHeld;
    static inline CPFileSpec sTargetResources; // the ".RSC" of the pair the command replaces
};

TEST_F(CompteFilesPlacedFailed, EachFileCommandIsWholeOrAbsentAndSaidWhenAnyWriteFails)
{
    const std::vector<Row> rows{
        {"Date d'historique de travail", Kind::kHistory},
        {"Sauvegarder", Kind::kBackup},
        {"Convertir en devise", Kind::kConversion},
        {"Convertir en devise, compte converti utilisé", Kind::kConversion, true},
        {"Convertir en euro", Kind::kEuro},
        {"Sauvegarder sur une copie", Kind::kBackup, false, true},
    };
    const std::vector<std::tuple<const char*, uint32_t, bool>> faults{
        {"disque plein", port::kErrorDiskFull, true},
        {"erreur du disque", port::kErrorIoDevice, false},
        {"fichier verrouillé", port::kErrorSharingViolation, false},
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
        const std::set<std::string> savedNames = FolderNames();
        // The target's ".RSC" taken by another program at each write point: the pair switched
        // whole or not at all, and said when not.
        sTargetResources = File(row.kind == Kind::kHistory  ? kMadame
                                : row.kind == Kind::kBackup ? kCopie
                                                            : kConverti,
                                kCompteResourceType);
        RunHeld(row, 0);
        const long holdPoints = mCounted;
        for (long point = 1; point <= holdPoints; ++point) {
            SCOPED_TRACE(testing::Message() << "fichier pris à l'écriture " << point << " de " << holdPoints);
            Restore();
            const auto restored = PairFiles();
            const Outcome failed = RunHeld(row, point);
            const State found = Read();
            const auto opened = PairFiles();
            EXPECT_EQ(opened.first == restored.first, opened.second == restored.second)
                << "one file of the pair new, the other old";
            EXPECT_EQ(UnmarkedCopies(), std::vector<std::string>{});
            EXPECT_FALSE(std::filesystem::exists(mRoot / (kMadame + "~copie~.CP~")))
                << "a switch left pending";
            EXPECT_LE(failed.told.size(), 1u) << testing::PrintToString(failed.told);
            if (found == before) {
                EXPECT_EQ(failed.told.size(), 1u) << "the command not done, nothing said";
            }
            EXPECT_FALSE(failed.openHalfSwitched) << "the account opened from a pair switched in part";
            if (failed.shownHistory != -1) {
                EXPECT_EQ(failed.shownHistory, found.account.historyDate)
                    << "the open account is not its files";
            }
            if (HasFailure())
                return;
        }
        Restore();
        const Outcome whole = RunFailing(row, 0, 0, false);
        ASSERT_TRUE(whole.told.empty()) << whole.told.front();
        const long points = mCounted;
        const State after = Read();
        ASSERT_GT(points, 0);
        ASSERT_FALSE(after == before) << "the command changed nothing";
        for (const auto& [fault, error, lasting] : faults) {
            for (long point = 1; point <= points; ++point) {
                SCOPED_TRACE(testing::Message() << fault << " at write " << point << " of " << points);
                Restore();
                const Outcome failed = RunFailing(row, error, point, lasting);
                const bool leftOther = FolderNames() != savedNames;
                mAlerts.clear();
                mUnfound.clear();
                const State found = Read();
                EXPECT_TRUE(mUnfound.empty()) << "an account of the group not found";
                // As before, the files themselves (a copy's identity is drawn anew by each run).
                const bool asBefore = found == before;
                const bool asAfter = found.account == after.account && found.files == after.files;
                EXPECT_TRUE(asBefore || asAfter)
                    << "the group holds " << found.account.file << ", history " << found.account.historyDate
                    << ", " << found.account.operations << " operations; files "
                    << testing::PrintToString(found.files);
                for (const auto& [name, standing] : found.files)
                    EXPECT_NE(standing, int(CompteFileStanding::kUnknown)) << name;
                EXPECT_EQ(UnmarkedCopies(), std::vector<std::string>{});
                EXPECT_LE(failed.told.size(), 1u) << testing::PrintToString(failed.told);
                if (asBefore) {
                    EXPECT_EQ(failed.told.size(), 1u) << "the command not done, nothing said";
                }
                EXPECT_TRUE(mAlerts.empty()) << "the next opening said " << mAlerts.front();
                if (failed.shownHistory != -1) {
                    EXPECT_EQ(failed.shownHistory, found.account.historyDate)
                        << "the open account is not its files";
                }
                // The command again, after every full disk and after any failure that left the
                // folder with other files than before.
                if (asBefore && (lasting || leftOther) && !HasFailure()) {
                    const Outcome again = RunFailing(row, 0, 0, false);
                    EXPECT_TRUE(again.told.empty()) << again.told.front();
                    const State done = Read();
                    // A copy's identity is drawn anew by each run.
                    EXPECT_TRUE(done.account == after.account && done.files == after.files)
                        << "the command done again is not whole: files " << testing::PrintToString(done.files)
                        << " where " << testing::PrintToString(after.files);
                }
                if (HasFailure())
                    return;
            }
        }
    }
}

} // namespace compte_files_placed
