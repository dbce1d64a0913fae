// Commands that change several records of an account and its counterparts in another one (a
// deposit, a grouping, a deletion of a selection, "Appliquer à", dates adjusted, an import, a
// transfer with its counterpart) or post events into it while it is closed (a transfer made,
// changed or deleted, twice in one command), killed at every write point of the files (the
// journal's included) and then reopened: both accounts hold every record as before the command or
// every record as after it, their notes, file links and events included, never a part, and the
// opening says when it settled a stopped command.

#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPText.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileAliases.h"
#include "foundation/tests/FailedAtWrite.h"
#include "foundation/tests/KilledAtWrite.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "platform/win/CompteCommandJournal.h"
#include "platform/win/VRLWinCompteReader.h"
#include "port/sys/Files.h"
#include "port/sys/WriteFaults.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What a record holds for this test: the fields a command changes, not the times of its writes.
using Line = std::tuple<int32_t, double, std::string, int16_t>;
struct Held {
    double amount;
    int8_t state;
    int32_t date;
    std::string label;
    int32_t link;
    int16_t category;
    std::vector<Line> lines;
    bool operator==(const Held&) const = default;
};
using Records = std::map<int32_t, Held>; // by operation number
// The records of the ".RSC" that commands change: events, small notes, file links; by type and id
// (an event or a note by its name, its id drawn anew), their names and bytes (an event's size: its
// text holds the times of the writes).
using Kept = std::map<std::pair<uint32_t, std::string>, std::string>;

// B is null while it is closed: the command posts events into its file.
struct Accounts {
    VRLWinCompte& a;
    VRLWinCompte* b;
    CPFileSpec bFile;
};
using Command = std::function<void(Accounts)>;

OperationRecord NewOperation(double amount, uint8_t state = 1, int32_t date = 0)
{
    OperationRecord record;
    record.amount = amount;
    record.state = state;
    record.date = StoredDate(date);
    return record;
}

SousOperationRecord NewLine(double amount)
{
    SousOperationRecord line;
    line.amount = amount;
    return line;
}

std::string LabelOf(ConstPStr label)
{
    return std::string(reinterpret_cast<const char*>(label + 1), label[0]);
}

void SetLabel(OperationRecord& record, const std::string& label)
{
    record.label[0] = uint8_t(label.size());
    std::memcpy(record.label + 1, label.data(), label.size());
}

Kept KeptRecordsOf(VRLCompte& compte)
{
    Kept kept;
    CPResourceStorage& storage = compte.GetStorage();
    for (uint32_t type : {kEventsType, kSmallNotesTextType, kSmallNotesStyleType, kSmallNotesInfosType,
                          CPAliasResource::kResourceType, Categorie::kResourceType}) {
        const uint32_t key = storage.MapType(type);
        for (int16_t n = 1; n <= storage.Count(key); ++n) {
            const int16_t id = storage.IdAt(key, n);
            Str255 name;
            std::string bytes(storage.GetSize(key, id), '\0');
            storage.Read(key, id, bytes.data(), uint32_t(bytes.size()));
            const std::string named(storage.GetName(key, id, name).View());
            if (type == kEventsType)
                kept[{type, named}] = std::to_string(bytes.size());
            else if (type == kSmallNotesTextType || type == kSmallNotesStyleType ||
                     type == kSmallNotesInfosType)
                kept[{type, named}] = bytes; // a new note's id is drawn anew by each run
            else
                kept[{type, std::to_string(id)}] = named + "|" + bytes;
        }
    }
    return kept;
}

Records RecordsOf(VRLCompte& compte, double& sum)
{
    Records records;
    sum = 0.0;
    OperationRecord record;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position)) {
        Held held{record.amount,
                  int8_t(record.state),
                  record.date.Stored(),
                  LabelOf(record.label),
                  record.counterpartNumber,
                  record.categoryId,
                  {}};
        SousOperationRecord line;
        int32_t at = 0;
        for (bool next = compte.GetFirstSousOperation(record.header.number, line, at); next;
             next = compte.GetNextSousOperation(record.header.number, line, at))
            held.lines.emplace_back(line.header.number, line.amount, LabelOf(line.label), line.categoryId);
        sum += record.amount;
        records[record.header.number] = held;
    }
    return records;
}

// The live operations of the account with their positions, in walk order.
std::vector<std::pair<int32_t, OperationRecord>> Operations(VRLCompte& compte)
{
    std::vector<std::pair<int32_t, OperationRecord>> operations;
    OperationRecord record;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position))
        operations.emplace_back(position, record);
    return operations;
}

int32_t PositionOfLink(VRLCompte& compte, int32_t link)
{
    for (const auto& [position, record] : Operations(compte))
        if (record.counterpartNumber == link)
            return position;
    return 0;
}

void DeleteWithLines(VRLCompte& compte, int32_t position)
{
    compte.DeleteOperation(position);
}

// The deposit: the prévu operations committed, one deposit operation whose split lines carry
// the deposited ones, which go, and the counterparts of the transfers among them.
void Remise(Accounts accounts)
{
    VRLWinCompte& a = accounts.a;
    const CompteChangeScope scope(a);
    const auto deposited = Operations(a);
    for (auto [position, record] : deposited) {
        if (record.state == 0) {
            record.state = 1;
            a.ModifyOperation(position, record);
        }
    }
    double total = 0.0;
    for (const auto& [position, record] : deposited)
        total += record.amount;
    OperationRecord deposit = NewOperation(total, 1, 86400 * 40);
    SetLabel(deposit, "Remise du 10/02/70");
    int32_t depositPosition = 0;
    a.AddOperation(deposit, depositPosition, false);
    for (const auto& [position, record] : deposited) {
        SousOperationRecord line = NewLine(record.amount);
        std::memcpy(line.label, record.label, sizeof line.label);
        int32_t at = 0;
        a.AddSousOperation(depositPosition, line, at);
    }
    for (const auto& [position, record] : deposited) {
        const int32_t link = record.transferLink;
        DeleteWithLines(a, position);
        // « Supprimer l'opération … dans le compte … ? » answered Oui.
        if (link != 0)
            if (const int32_t counterpart = PositionOfLink(*accounts.b, link))
                accounts.b->DeleteOperation(counterpart);
    }
}

void Grouper(Accounts accounts)
{
    VRLWinCompte& a = accounts.a;
    const CompteChangeScope scope(a);
    const auto operations = Operations(a);
    OperationRecord group = NewOperation(operations[0].second.amount + operations[1].second.amount);
    SetLabel(group, "Groupe");
    int32_t groupPosition = 0;
    a.AddOperation(group, groupPosition, false);
    for (int i = 0; i < 2; ++i) {
        SousOperationRecord line = NewLine(operations[size_t(i)].second.amount);
        int32_t at = 0;
        a.AddSousOperation(groupPosition, line, at);
    }
    for (int i = 0; i < 2; ++i)
        DeleteWithLines(a, operations[size_t(i)].first);
}

void Effacer(Accounts accounts)
{
    const CompteChangeScope scope(accounts.a);
    for (const auto& [position, record] : Operations(accounts.a)) {
        const int32_t link = record.transferLink;
        DeleteWithLines(accounts.a, position);
        if (link != 0)
            if (const int32_t counterpart = PositionOfLink(*accounts.b, link))
                accounts.b->DeleteOperation(counterpart);
    }
}

void AppliquerA(Accounts accounts)
{
    const CompteChangeScope scope(accounts.a);
    for (auto [position, record] : Operations(accounts.a)) {
        record.state = 1;
        record.amount += 1.0;
        accounts.a.ModifyOperation(position, record);
        if (record.transferLink != 0)
            if (const int32_t counterpart = PositionOfLink(*accounts.b, record.transferLink)) {
                OperationRecord other;
                accounts.b->GetOperationAt(counterpart, other);
                other.amount = -record.amount;
                accounts.b->ModifyOperation(counterpart, other);
            }
    }
}

void AjusterDates(Accounts accounts)
{
    const CompteChangeScope scope(accounts.a);
    for (auto [position, record] : Operations(accounts.a)) {
        if (record.state != 0)
            continue;
        record.date = StoredDate(AddDays(record.date.Stored(), 3));
        accounts.a.ModifyOperation(position, record);
    }
}

void Importer(Accounts accounts)
{
    const CompteChangeScope scope(accounts.a);
    for (int i = 0; i < 6; ++i) {
        OperationRecord record = NewOperation(10.0 * (i + 1), uint8_t(i % 2), 86400 * (50 + i));
        SetLabel(record, "Import " + std::to_string(i));
        const bool transfer = i == 3;
        if (transfer)
            record.transferLink = 9000 + i;
        int32_t position = 0;
        accounts.a.AddOperation(record, position, false);
        for (int k = 0; k < i % 3; ++k) {
            SousOperationRecord line = NewLine(1.0 + k);
            int32_t at = 0;
            accounts.a.AddSousOperation(position, line, at);
        }
        if (transfer) {
            OperationRecord counterpart = NewOperation(-record.amount, 1, record.date.Stored());
            counterpart.counterpartNumber = record.transferLink;
            int32_t other = 0;
            accounts.b->AddOperation(counterpart, other, false);
        }
    }
}

void Virement(Accounts accounts)
{
    const CompteCommandScope command(accounts.a);
    OperationRecord transfer = NewOperation(-75.0, 1, 86400 * 60);
    SetLabel(transfer, "Virement");
    transfer.transferLink = 4242;
    int32_t position = 0;
    accounts.a.AddOperation(transfer, position, false);
    OperationRecord counterpart = NewOperation(75.0, 1, transfer.date.Stored());
    SetLabel(counterpart, "Virement");
    counterpart.counterpartNumber = 4242;
    int32_t other = 0;
    accounts.b->AddOperation(counterpart, other, false);
}

// A transfer to B made while B is closed: its creation event waits in B's file.
void VirementFerme(Accounts accounts)
{
    const CompteCommandScope command(accounts.a);
    OperationRecord transfer = NewOperation(-80.0, 1, 86400 * 61);
    SetLabel(transfer, "Virement fermé");
    transfer.transferLink = 4343;
    int32_t position = 0;
    accounts.a.AddOperation(transfer, position, false);
    accounts.a.PostCreationEvent(accounts.bFile, transfer, true);
}

// A transfer to B changed, and another deleted, while B is closed (Annuler of a new transfer is
// such a deletion, Refaire a creation).
void ModificationFermee(Accounts accounts)
{
    const CompteCommandScope command(accounts.a);
    for (auto [position, record] : Operations(accounts.a)) {
        if (record.transferLink == 0)
            continue;
        record.amount += 5.0;
        accounts.a.ModifyOperation(position, record);
        accounts.a.PostModificationEvent(accounts.bFile, record, true);
    }
}

void SuppressionFermee(Accounts accounts)
{
    const CompteCommandScope command(accounts.a);
    for (const auto& [position, record] : Operations(accounts.a)) {
        if (record.transferLink == 0)
            continue;
        accounts.a.DeleteOperation(position);
        accounts.a.PostDeletionEvent(accounts.bFile, record);
    }
}

// Made and then changed in one command: the change reads the creation the command holds.
void VirementFermeDeuxFois(Accounts accounts)
{
    const CompteCommandScope command(accounts.a);
    OperationRecord transfer = NewOperation(-90.0, 1, 86400 * 62);
    SetLabel(transfer, "Deux fois");
    transfer.transferLink = 4444;
    int32_t position = 0;
    accounts.a.AddOperation(transfer, position, false);
    accounts.a.PostCreationEvent(accounts.bFile, transfer, true);
    transfer.amount = -95.0;
    accounts.a.ModifyOperation(position, transfer);
    accounts.a.PostModificationEvent(accounts.bFile, transfer, true);
}

// "Loyer" renamed "Courses" in the preferences: its operations and split lines go to "Courses",
// then it goes.
void FusionnerCategorie(Accounts accounts)
{
    accounts.a.RenameCategorie(accounts.a.GetCategoriesSet().IdByName(Str255::FromUtf8("Loyer")),
                               Str255::FromUtf8("Courses"));
}

// "Loyer" deleted in the preferences: its operations and split lines cleared, then it goes.
void SupprimerCategorie(Accounts accounts)
{
    accounts.a.GetCategoriesSet().RemoveRecordById(
        accounts.a.GetCategoriesSet().IdByName(Str255::FromUtf8("Loyer")));
}

// A note typed for an operation without one: its three records and the operation naming them.
void Note(Accounts accounts)
{
    CPText note(Str255::FromUtf8("Rappeler la banque\r\n").GetPtr());
    accounts.a.SetSmallNote(FourCharLo("oper"), Operations(accounts.a).at(1).first, 0, note,
                            VRLSmallNoteInfos{});
}

// The command table: each command, and whether B is closed while it runs.
struct CommandCase {
    const char* name;
    Command command;
    bool closedB;
};
const std::vector<CommandCase>& CommandTable()
{
    static const std::vector<CommandCase> table{
        {"Générer une remise", Remise, false},
        {"Grouper", Grouper, false},
        {"Effacer", Effacer, false},
        {"Appliquer à", AppliquerA, false},
        {"Ajuster les dates", AjusterDates, false},
        {"Importer", Importer, false},
        {"Virement", Virement, false},
        {"Virement vers un compte fermé", VirementFerme, true},
        {"Virements modifiés, compte fermé", ModificationFermee, true},
        {"Virements supprimés, compte fermé", SuppressionFermee, true},
        {"Virement créé puis modifié, compte fermé", VirementFermeDeuxFois, true},
        {"Catégorie renommée sur une autre", FusionnerCategorie, false},
        {"Catégorie utilisée supprimée", SupprimerCategorie, false},
        {"Note d'une opération", Note, false},
    };
    return table;
}

class CompteCommandKilled : public WinCompteFiles {
protected:
    // The accounts' files lie in the test folder, or in `mPlace` below it, or in the account's own
    // folder of `mPlaces`.
    std::string PlaceOf(std::string_view name) const
    {
        const auto own = mPlaces.find(std::string(name));
        return own != mPlaces.end() ? own->second : mPlace;
    }
    CPFileSpec Compte(std::string_view name) const
    {
        CPFileSpec spec = WinCompteFiles::Compte(name);
        if (const std::string place = PlaceOf(name); !place.empty()) {
            std::string folder = std::string(PStringView(spec.folder)) + place + "/";
            std::replace(folder.begin(), folder.end(), '/', '\\');
            SetPString(spec.folder, folder);
        }
        return spec;
    }
    std::unique_ptr<VRLWinCompte> Open(std::string_view name)
    {
        auto compte = std::make_unique<VRLWinCompte>(nullptr, Compte(name), false);
        compte->Initialise(false, true);
        return compte;
    }
    std::string Placed(const std::string& file) const
    {
        const std::string place = PlaceOf(file.substr(0, file.find('.')));
        return place.empty() ? file : place + "/" + file;
    }
    // A of five operations (two of them with split lines, one prévu, two transfers to B), B with
    // the two counterparts and one operation of its own.
    void MakeAccounts()
    {
        CPScriptedDialogServices dialogs;
        auto a = Open("A");
        auto b = Open("B");
        int16_t categories[2] = {};
        for (int16_t& id : categories) {
            Str255 text = Str255::FromUtf8(&id == categories ? "Loyer" : "Courses");
            id = a->GetCategoriesSet().NewUniqueId();
            a->GetCategoriesSet().AddRecord(id, text, Categorie{}, nullptr);
        }
        for (int i = 0; i < 5; ++i) {
            OperationRecord record = Operation(100.0 + i, uint8_t(i == 2 ? 0 : 1), 86400 * (10 + i));
            SetLabel(record, "Cheque " + std::to_string(i));
            record.categoryId = categories[i % 2];
            if (i >= 3)
                record.transferLink = 700 + i;
            int32_t position = 0;
            a->AddOperation(record, position, false);
            for (int k = 0; k < i % 3; ++k) {
                SousOperationRecord line = Line(10.0 * (k + 1));
                line.categoryId = categories[0];
                int32_t at = 0;
                a->AddSousOperation(position, line, at);
            }
            // Notes and file links, which a deletion of their operations takes away.
            if (i == 0 || i == 3) {
                CPText note(Str255::FromUtf8("Note du chèque " + std::to_string(i) + "\r\n").GetPtr());
                a->SetSmallNote(FourCharLo("oper"), position, 0, note, VRLSmallNoteInfos{});
                Overwrite("Piece" + std::to_string(i) + ".PDF", "%PDF");
                a->SetOperationFileLink(position, File("Piece" + std::to_string(i), FourCharLo(".PDF")));
            }
            if (i >= 3) {
                OperationRecord counterpart = Operation(-record.amount, 1, record.date.Stored());
                SetLabel(counterpart, "VIRT " + std::to_string(i));
                counterpart.counterpartNumber = 700 + i;
                int32_t other = 0;
                b->AddOperation(counterpart, other, false);
            }
        }
        OperationRecord own = Operation(55.5);
        int32_t position = 0;
        b->AddOperation(own, position, false);
    }
    void Save()
    {
        for (const char* file : {"A.CPT", "A.RSC", "B.CPT", "B.RSC"})
            mSaved[file] = Contents(Placed(file));
    }
    void Restore()
    {
        for (const auto& [file, bytes] : mSaved)
            Overwrite(Placed(file), bytes);
        std::filesystem::remove(Disk(Placed("A.CPJ")));
        std::filesystem::remove(Disk(Placed("B.CPJ")));
        for (const char* name : {"A", "B"})
            for (const auto& journal : Journals(name))
                std::filesystem::remove(journal);
    }
    // Every journal file of the account's name in its folder, kept ones included.
    std::vector<std::filesystem::path> Journals(const std::string& name) const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry :
             std::filesystem::directory_iterator(Disk(Placed(name + ".CPT")).parent_path())) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(name + ".", 0) == 0 && file.size() > 4 && file.substr(file.size() - 4) == ".CPJ")
                found.push_back(entry.path());
        }
        return found;
    }
    struct State {
        Records a, b;
        Kept keptA, keptB;
        double sumA = 0.0, sumB = 0.0;
        // The stored totals as the group reads the closed accounts, before they are opened, and
        // as the opening leaves them.
        double readA = 0.0, readB = 0.0, storedA = 0.0, storedB = 0.0;
        size_t questions = 0;
        std::vector<std::string> alerts;
    };
    State Read()
    {
        CPScriptedDialogServices dialogs;
        dialogs.AnswerYes();
        State state;
        const auto read = [this](std::string_view name) {
            VRLWinCompteReader reader(Compte(name));
            MontantSet sommes;
            return reader.GetOperationsSum(sommes).Total();
        };
        const auto total = [](VRLWinCompte& compte) {
            MontantSet sommes;
            return compte.GetSommes(sommes).Total();
        };
        if (mLeadFirst)
            state.readA = read("A");
        state.readB = read("B");
        if (!mLeadFirst)
            state.readA = read("A");
        {
            auto a = Open("A");
            auto b = Open("B");
            state.storedA = total(*a);
            state.storedB = total(*b);
            state.a = RecordsOf(*a, state.sumA);
            state.b = RecordsOf(*b, state.sumB);
            state.keptA = KeptRecordsOf(*a);
            state.keptB = KeptRecordsOf(*b);
        }
        state.questions = dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size();
        for (const auto& call : dialogs.CallsOf(CPDialogCallKind::kAlert))
            state.alerts.push_back(call.text);
        return state;
    }
    // Both accounts' records and kept records as `expected` holds them.
    static bool SameFiles(const State& found, const State& expected)
    {
        return found.a == expected.a && found.b == expected.b && found.keptA == expected.keptA &&
               found.keptB == expected.keptB;
    }
    // Runs the command on the accounts opened from the saved files (B left closed when
    // `closedB`); `hook` set once they are.
    void Run(const Command& command, bool closedB, void (*hook)())
    {
        CPScriptedDialogServices dialogs;
        auto a = Open("A");
        auto b = closedB ? nullptr : Open("B");
        CPFileStream::SetWritePointHook(hook);
        command({*a, b.get(), Compte("B")});
    }

    // The command run whole over the saved files: how many write points it passes.
    long CountWritePoints(const Command& command, bool closedB)
    {
        Restore();
        sWritePoints = 0;
        Run(command, closedB, [] { ++sWritePoints; });
        CPFileStream::SetWritePointHook(nullptr);
        return sWritePoints;
    }
    static inline long sWritePoints = 0;

    std::map<std::string, std::string> mSaved;
    std::string mPlace;
    std::map<std::string, std::string> mPlaces;
    // Read() opens A, whose journal leads a command, before B.
    bool mLeadFirst = false;
};

long sCounted = 0;

TEST_F(CompteCommandKilled, EveryAccountIsAsBeforeOrAsAfterAtAKillAtAnyWrite)
{
    const std::vector<CommandCase>& commands = CommandTable();
    MakeAccounts();
    Save();
    const State before = Read();
    for (const auto& [name, command, closedB] : commands) {
        SCOPED_TRACE(name);
        const long points = CountWritePoints(command, closedB);
        const State after = Read();
        ASSERT_TRUE(after.a != before.a || after.b != before.b || after.keptA != before.keptA)
            << "the command changed nothing";
        if (closedB) {
            ASSERT_NE(after.keptB, before.keptB) << "no event posted";
        }
        ASSERT_GT(points, 0);
        const std::string finished =
            Str255::FromStringTable(kWinCompteFilesList, kTextCommandFinished).ToUtf8();
        const std::string dropped =
            Str255::FromStringTable(kWinCompteFilesList, kTextCommandDropped).ToUtf8();
        bool sawFinished = false;
        bool sawDropped = false;
        for (long point = 1; point <= points; ++point) {
            Restore();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                killed_at_write::gStopAt = point;
                killed_at_write::gPoints = 0;
                try {
                    Run(command, closedB, &killed_at_write::StopAtPoint);
                } catch (...) {
                }
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            if (!WIFSIGNALED(status)) {
                // A run may make fewer writes than the counted one (a change stamp of another
                // second leaves other index places as they were): it ended whole before this
                // point, so there is no later write to stop at.
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " at write " << point;
                break;
            }
            const State found = Read();
            const bool asBefore = found.a == before.a && found.b == before.b && found.keptA == before.keptA &&
                                  found.keptB == before.keptB;
            const bool asAfter = found.a == after.a && found.b == after.b && found.keptA == after.keptA &&
                                 found.keptB == after.keptB;
            EXPECT_TRUE(asBefore || asAfter) << name << " killed at write " << point << " of " << points;
            EXPECT_EQ(found.questions, 0u) << name << " killed at write " << point << ": damage found";
            EXPECT_NEAR(found.readA, found.storedA, 1e-6) << name << " killed at write " << point;
            EXPECT_NEAR(found.readB, found.storedB, 1e-6) << name << " killed at write " << point;
            // A command the kill stopped in its store is named at the opening, as done or not.
            for (const std::string& alert : found.alerts) {
                const bool named = alert.substr(0, 30) == finished.substr(0, 30);
                sawFinished = sawFinished || (named && alert.find("après avoir été") != std::string::npos);
                sawDropped = sawDropped || (named && alert.find("avant d'être") != std::string::npos);
                EXPECT_TRUE(named) << alert;
                EXPECT_TRUE(alert.find("après avoir été") == std::string::npos || asAfter) << point;
                EXPECT_TRUE(alert.find("avant d'être") == std::string::npos || asBefore) << point;
            }
            EXPECT_NEAR(found.sumA + found.sumB,
                        asAfter ? after.sumA + after.sumB : before.sumA + before.sumB, 1e-6);
        }
        EXPECT_TRUE(sawFinished && sawDropped) << name << " over " << points << " writes";
    }
}

// The folder of both accounts moved, renamed or copied (a restore, another computer) after a kill
// and opened in its new place, the lead's account first or the other's: the accounts there are as
// before the command or as after it, and the files of the place the folder came from, which a copy
// leaves, are never written.
TEST_F(CompteCommandKilled, AFolderMovedOrCopiedAfterAKillSettlesOnlyItsOwnFiles)
{
    namespace fs = std::filesystem;
    struct Relocation {
        const char* name;
        const char* to;
        bool copy;
    };
    const std::vector<Relocation> relocations{
        {"déplacé", "Ailleurs/Comptes", false},
        {"renommé", "Comptes 2", false},
        {"copié", "Copie", true},
    };
    struct Case {
        const char* name;
        Command command;
        bool closedB;
    };
    const std::vector<Case> commands{
        {"Effacer", Effacer, false},
        {"Virement vers un compte fermé", VirementFerme, true},
    };
    const std::string home = "Comptes";
    mPlace = home;
    fs::create_directories(Disk(home));
    MakeAccounts();
    Save();
    const State before = Read();
    for (const Case& row : commands) {
        const Command& command = row.command;
        const bool closedB = row.closedB;
        SCOPED_TRACE(row.name);
        mPlace = home;
        Restore();
        Run(command, closedB, nullptr);
        const State after = Read();
        sCounted = 0;
        Restore();
        Run(command, closedB, [] { ++sCounted; });
        CPFileStream::SetWritePointHook(nullptr);
        const long points = sCounted;
        for (long point = 1; point <= points; ++point) {
            for (const auto& [how, to, copy] : relocations) {
                for (const bool leadFirst : {true, false}) {
                    SCOPED_TRACE(testing::Message() << how << (leadFirst ? ", A first" : ", B first")
                                                    << ", killed at write " << point << " of " << points);
                    mPlace = home;
                    Restore();
                    ASSERT_TRUE(killed_at_write::StoppedAtWrite(point, [&] {
                        try {
                            Run(command, closedB, &killed_at_write::StopAtPoint);
                        } catch (...) {
                        }
                    }));
                    // What the kill left in the first place.
                    std::map<std::string, std::string> left;
                    for (const auto& entry : fs::directory_iterator(Disk(home)))
                        left[entry.path().filename().string()] =
                            Contents(home + "/" + entry.path().filename().string());
                    fs::remove_all(Disk(to));
                    fs::create_directories(Disk(to).parent_path());
                    if (copy)
                        fs::copy(Disk(home), Disk(to), fs::copy_options::recursive);
                    else
                        fs::rename(Disk(home), Disk(to));
                    mPlace = to;
                    mLeadFirst = leadFirst;
                    const State found = Read();
                    mLeadFirst = false;
                    const bool asBefore = found.a == before.a && found.b == before.b &&
                                          found.keptA == before.keptA && found.keptB == before.keptB;
                    const bool asAfter = found.a == after.a && found.b == after.b &&
                                         found.keptA == after.keptA && found.keptB == after.keptB;
                    EXPECT_TRUE(asBefore || asAfter);
                    EXPECT_EQ(found.questions, 0u);
                    EXPECT_NEAR(found.sumA + found.sumB,
                                asAfter ? after.sumA + after.sumB : before.sumA + before.sumB, 1e-6);
                    EXPECT_FALSE(fs::exists(Disk(std::string(to) + "/A.CPJ")) ||
                                 fs::exists(Disk(std::string(to) + "/B.CPJ")));
                    if (copy) {
                        for (const auto& [file, bytes] : left)
                            EXPECT_EQ(Contents(home + "/" + file), bytes)
                                << home << "/" << file << " written";
                        fs::remove_all(Disk(to));
                    } else {
                        fs::create_directories(Disk(home));
                        for (const auto& entry : fs::directory_iterator(Disk(to)))
                            fs::rename(entry.path(), Disk(home + "/" + entry.path().filename().string()));
                        fs::remove_all(Disk(to));
                    }
                    if (HasFailure())
                        return;
                }
            }
        }
    }
}

// A command over accounts in two folders killed once its journals were whole, then the lead's
// account opened alone and changed by a command of its own before the other account is opened:
// the other account still finishes or drops its part as the lead's was, and no journal is left.
TEST_F(CompteCommandKilled, ALeadsNextCommandKeepsTheDecisionForAnAccountInAnotherFolder)
{
    mPlaces = {{"A", "Ici"}, {"B", "Ailleurs/Comptes"}};
    for (const char* place : {"Ici", "Ailleurs/Comptes"})
        std::filesystem::create_directories(Disk(place));
    MakeAccounts();
    Save();
    const State before = Read();
    Restore();
    Run(Effacer, false, nullptr);
    const State after = Read();
    sCounted = 0;
    Restore();
    Run(Effacer, false, [] { ++sCounted; });
    CPFileStream::SetWritePointHook(nullptr);
    const long points = sCounted;
    bool sawAfter = false;
    for (long point = 1; point <= points; ++point) {
        SCOPED_TRACE(testing::Message() << "killed at write " << point << " of " << points);
        Restore();
        ASSERT_TRUE(killed_at_write::StoppedAtWrite(point, [&] {
            try {
                Run(Effacer, false, &killed_at_write::StopAtPoint);
            } catch (...) {
            }
        }));
        {
            CPScriptedDialogServices dialogs;
            auto a = Open("A");
            const CompteCommandScope command(*a);
            Str255 name = Str255::FromUtf8("Divers");
            a->GetCategoriesSet().AddRecord(a->GetCategoriesSet().NewUniqueId(), name, Categorie{}, nullptr);
        }
        const State found = Read();
        const bool asBefore = found.a == before.a && found.b == before.b && found.keptB == before.keptB;
        const bool asAfter = found.a == after.a && found.b == after.b && found.keptB == after.keptB;
        sawAfter = sawAfter || asAfter;
        EXPECT_TRUE(asBefore || asAfter);
        EXPECT_NEAR(found.sumA + found.sumB, asAfter ? after.sumA + after.sumB : before.sumA + before.sumB,
                    1e-6);
        EXPECT_TRUE(Journals("A").empty() && Journals("B").empty());
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(sawAfter);
}

// One entry of the day in an account, as a person types it.
void Saisie(Accounts accounts)
{
    const CompteCommandScope command(accounts.a);
    OperationRecord record = NewOperation(-20.0, 1, 86400 * 63);
    SetLabel(record, "K SAISIE");
    int32_t position = 0;
    accounts.a.AddOperation(record, position, false);
}

// Last night's backup of the folder put back between a kill and the next start: the whole group's
// files, one account's or the other's, copied over the files in place (cp -r, cp -a) or put in
// their place as new files (rsync -a, tar x), the journals the backup does not hold left beside
// them. A journal written for today's files never finishes its command onto the backup's: every
// account put back opens as the backup holds it, the others as before the command (taken out of
// the files a kill left some of its writes in), or as after it only when their own part was done
// and its journal gone before the kill; never a half written after the restore, no damage
// question, the group's figures what the files hold, no journal left to decide, and a command
// found so is said.
TEST_F(CompteCommandKilled, ABackupPutBackAfterAKillIsNeverFinishedOnto)
{
    struct Restoration {
        const char* name;
        std::vector<std::string> accounts;
        bool inPlace;
    };
    const std::vector<Restoration> restorations{
        {"cp -r du groupe", {"A", "B"}, true},
        {"rsync -a du groupe", {"A", "B"}, false},
        {"cp de A", {"A"}, true},
        {"tar x de B", {"B"}, false},
        {"cp de B", {"B"}, true},
    };
    struct Case {
        const char* name;
        Command command;
        bool closedB;
        bool writesB;
    };
    const std::vector<Case> commands{
        {"Saisie", Saisie, false, false},
        {"Virement", Virement, false, true},
        {"Virement vers un compte fermé", VirementFerme, true, true},
        {"Importer", Importer, false, true},
    };
    const std::string setAside = "ont été remplacés, rien n'en est écrit";
    const std::string finished = "après avoir été enregistrée";
    MakeAccounts();
    std::map<std::string, std::string> backup;
    for (const char* file : {"A.CPT", "A.RSC", "B.CPT", "B.RSC"})
        backup[file] = Contents(file);
    const State last = Read();
    // The day's entries before the command, an operation and a category in each account: the
    // backup holds neither file's version any more.
    {
        CPScriptedDialogServices dialogs;
        for (const char* name : {"A", "B"}) {
            auto compte = Open(name);
            const CompteCommandScope command(*compte);
            OperationRecord record = NewOperation(10.0, 1, 86400 * 30);
            SetLabel(record, "Y UN");
            int32_t position = 0;
            compte->AddOperation(record, position, false);
            Str255 category = Str255::FromUtf8("Divers");
            compte->GetCategoriesSet().AddRecord(compte->GetCategoriesSet().NewUniqueId(), category,
                                                 Categorie{}, nullptr);
        }
    }
    Save();
    const State before = Read();
    const auto putBack = [&](const Restoration& how) {
        for (const std::string& name : how.accounts) {
            for (const char* type : {".CPT", ".RSC"}) {
                const std::string file = name + type;
                if (how.inPlace) {
                    Overwrite(file, backup.at(file));
                } else {
                    Overwrite(file + ".tmp", backup.at(file));
                    std::filesystem::rename(Disk(file + ".tmp"), Disk(file));
                }
            }
        }
    };
    for (const Case& row : commands) {
        // Named copies: the lambdas below capture them.
        const Command& command = row.command;
        const bool closedB = row.closedB;
        const bool writesB = row.writesB;
        SCOPED_TRACE(row.name);
        const long points = CountWritePoints(command, closedB);
        const State after = Read();
        ASSERT_GT(points, 0);
        for (const Restoration& how : restorations) {
            // Whether the backup put back a file the command writes into.
            const bool meets =
                std::any_of(how.accounts.begin(), how.accounts.end(),
                            [&](const std::string& account) { return account == "A" || writesB; });
            bool sawSetAside = false;
            for (long point = 1; point <= points; ++point) {
                SCOPED_TRACE(testing::Message()
                             << how.name << ", killed at write " << point << " of " << points);
                Restore();
                ASSERT_TRUE(killed_at_write::StoppedAtWrite(point, [&] {
                    try {
                        Run(command, closedB, &killed_at_write::StopAtPoint);
                    } catch (...) {
                    }
                }));
                // While the lead's journal is there the command is not done: an account whose own
                // journal went already holds its part for good.
                const bool undecided = meets && std::filesystem::exists(Disk("A.CPJ"));
                const bool doneA = !std::filesystem::exists(Disk("A.CPJ"));
                const bool doneB = !std::filesystem::exists(Disk("B.CPJ"));
                putBack(how);
                const State found = Read();
                const auto restored = [&how](const char* account) {
                    return std::find(how.accounts.begin(), how.accounts.end(), account) != how.accounts.end();
                };
                const bool afterA = found.a == after.a && (!undecided || doneA);
                const bool afterB = found.b == after.b && found.keptB == after.keptB && (!undecided || doneB);
                EXPECT_TRUE(restored("A") ? found.a == last.a : found.a == before.a || afterA);
                EXPECT_TRUE(restored("B") ? found.b == last.b && found.keptB == last.keptB
                                          : (found.b == before.b && found.keptB == before.keptB) || afterB);
                EXPECT_EQ(found.questions, 0u) << "damage found";
                EXPECT_NEAR(found.readA, found.storedA, 1e-6);
                EXPECT_NEAR(found.readB, found.storedB, 1e-6);
                for (const std::string& alert : found.alerts) {
                    EXPECT_TRUE(!meets || alert.find(finished) == std::string::npos) << alert;
                    const bool saysSetAside = alert.find(setAside) != std::string::npos;
                    sawSetAside = sawSetAside || saysSetAside;
                    // The kept journal named whole, where a person finds it.
                    EXPECT_TRUE(!saysSetAside || alert.find(" (conservé).CPJ\u00A0»") != std::string::npos)
                        << alert;
                }
                EXPECT_LE(found.alerts.size(), 2u);
                EXPECT_FALSE(std::filesystem::exists(Disk("A.CPJ")) ||
                             std::filesystem::exists(Disk("B.CPJ")));
                // The next start finds nothing more to settle.
                const State again = Read();
                EXPECT_TRUE(again.alerts.empty()) << again.alerts.front();
                EXPECT_TRUE(again.a == found.a && again.b == found.b);
                if (HasFailure())
                    return;
            }
            EXPECT_EQ(sawSetAside, meets) << how.name;
        }
    }
}

// The n-th write point of a command fails with the system's error instead of killing it: a full
// disk, a disk error, a file another program locks. In the same run, the accounts closed and
// opened again: every account as before the command or as after it, never a damage question nor a
// word of a cut or a stop that did not happen, no journal left behind a command not stored; the
// failure said once, naming an account of the command, whenever the command did not reach the
// files; an open account whose memory is not its files' named to the program to read it again,
// any other one showing what its files hold; and the same command then done whole.
class CompteCommandFailed : public CompteCommandKilled {
protected:
    struct Outcome {
        std::vector<std::string> told; // the alerts, and the error that reached the caller
        Records memoryA, memoryB;
        bool openB = false;
    };
    // Runs the command as Run does, the `failAt`-th write point raising `code` (0: none), and
    // closes the accounts.
    Outcome RunFailing(const Command& command, bool closedB, uint32_t code, long failAt)
    {
        Outcome outcome;
        CPScriptedDialogServices dialogs;
        sBehind.clear();
        VRLWinCompte::SetBehindFilesHandler([](const CPFileSpec& compte) { sBehind.push_back(compte); });
        {
            auto a = Open("A");
            auto b = closedB ? nullptr : Open("B");
            failed_at_write::FailAt(failAt, code);
            try {
                command({*a, b.get(), Compte("B")});
            } catch (const CPException& error) {
                outcome.told.push_back(error.GetCode() == kExceptionMessage
                                           ? Str255(error.GetMessage()).ToUtf8()
                                           : "Erreur : " + std::to_string(error.GetCode()));
            }
            double sum = 0.0;
            outcome.memoryA = RecordsOf(*a, sum);
            if (b != nullptr) {
                outcome.memoryB = RecordsOf(*b, sum);
                outcome.openB = true;
            }
        }
        CPFileStream::SetWritePointHook(nullptr);
        VRLWinCompte::SetBehindFilesHandler(nullptr);
        for (const CPDialogCallKind kind : {CPDialogCallKind::kAlert, CPDialogCallKind::kError})
            for (const auto& call : dialogs.CallsOf(kind))
                outcome.told.push_back(call.text);
        return outcome;
    }
    bool Behind(std::string_view name) const
    {
        const CPFileSpec file = Compte(name);
        return std::any_of(sBehind.begin(), sBehind.end(),
                           [&file](const CPFileSpec& spec) { return FileSpecsEqual(spec, file); });
    }
    static inline std::vector<CPFileSpec> sBehind;
};

TEST_F(CompteCommandFailed, EveryAccountIsAsBeforeOrAsAfterAndTheFailureSaidWhenAnyWriteFails)
{
    const std::vector<CommandCase>& commands = CommandTable();
    const std::vector<std::pair<const char*, uint32_t>> faults{
        {"disque plein", port::kErrorDiskFull},
        {"erreur du disque", port::kErrorIoDevice},
        {"fichier verrouillé", port::kErrorSharingViolation},
    };
    const std::string cut = Str255::FromStringTable(kWinCompteFilesList, kTextCompteFileCut).ToUtf8().substr(0, 25);
    const std::string stop = "interrompue par un arrêt du programme";
    MakeAccounts();
    Save();
    const State before = Read();
    for (const auto& [name, command, closedB] : commands) {
        SCOPED_TRACE(name);
        Restore();
        const Outcome whole = RunFailing(command, closedB, 0, 0);
        const long points = failed_at_write::gPoints;
        ASSERT_TRUE(whole.told.empty()) << whole.told.front();
        const State after = Read();
        ASSERT_TRUE(after.a != before.a || after.b != before.b || after.keptA != before.keptA)
            << "the command changed nothing";
        ASSERT_GT(points, 0);
        for (const auto& [fault, code] : faults) {
            for (long point = 1; point <= points; ++point) {
                SCOPED_TRACE(testing::Message() << fault << " at write " << point << " of " << points);
                Restore();
                const Outcome failed = RunFailing(command, closedB, code, point);
                const bool behindA = Behind("A");
                const bool behindB = Behind("B");
                const bool leftJournal = !Journals("A").empty() || !Journals("B").empty();
                const State found = Read();
                const bool asBefore = SameFiles(found, before);
                const bool asAfter = SameFiles(found, after);
                EXPECT_TRUE(asBefore || asAfter);
                EXPECT_EQ(found.questions, 0u) << "damage found";
                for (const std::string& alert : found.alerts) {
                    EXPECT_EQ(alert.find(stop), std::string::npos) << alert;
                    EXPECT_EQ(alert.find(cut), std::string::npos) << alert;
                }
                EXPECT_FALSE(asBefore && leftJournal) << "a journal left by a command not stored";
                // Said once, naming an account of the command, when the files did not take it.
                EXPECT_LE(failed.told.size(), 1u);
                if (asBefore) {
                    ASSERT_EQ(failed.told.size(), 1u) << "the command not stored, nothing said";
                    const std::string& text = failed.told.front();
                    EXPECT_TRUE(text.find("\u00A0A\u00A0") != std::string::npos ||
                                text.find("\u00A0B\u00A0") != std::string::npos)
                        << text;
                }
                // What an open account shows is its files' unless the program was told to read
                // it again.
                EXPECT_TRUE(behindA || failed.memoryA == found.a) << "A shows what its files do not hold";
                EXPECT_TRUE(!failed.openB || behindB || failed.memoryB == found.b)
                    << "B shows what its files do not hold";
                // The program goes on: the command then done whole.
                if (asBefore) {
                    const Outcome again = RunFailing(command, closedB, 0, 0);
                    EXPECT_TRUE(again.told.empty());
                    const State done = Read();
                    EXPECT_TRUE(done.a == after.a && done.b == after.b && done.keptA == after.keptA &&
                                done.keptB == after.keptB)
                        << "the command done again is not whole";
                }
                if (HasFailure())
                    return;
            }
        }
    }
}

// The same failures, the program then quit and started again instead of going on: a store that
// failed once the command was stored said so at the time (49025), so the opening after the restart
// finishes it without a word of a stop of the program, and one that failed before says nothing at
// all.
TEST_F(CompteCommandFailed, AFailedStoreIsFinishedAfterARestartWithoutWordOfAStop)
{
    const std::string stop = "interrompue par un arrêt du programme";
    MakeAccounts();
    Save();
    const State before = Read();
    for (const auto& [name, command, closedB] : CommandTable()) {
        SCOPED_TRACE(name);
        Restore();
        RunFailing(command, closedB, 0, 0);
        const long points = failed_at_write::gPoints;
        const State after = Read();
        for (long point = 1; point <= points; ++point) {
            SCOPED_TRACE(testing::Message() << "disque plein at write " << point << " of " << points);
            Restore();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                try {
                    RunFailing(command, closedB, port::kErrorDiskFull, point);
                } catch (...) {
                }
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            const State found = Read();
            const bool asBefore = SameFiles(found, before);
            const bool asAfter = SameFiles(found, after);
            EXPECT_TRUE(asBefore || asAfter);
            for (const std::string& alert : found.alerts)
                EXPECT_EQ(alert.find(stop), std::string::npos) << alert;
            if (HasFailure())
                return;
        }
    }
}

// A closed account that the command posts events into held by another program (a sync host, a
// backup tool) before the command: refused whole, with the account named and why; the account
// the command started in shows its files again.
// A stored command the full disk kept out of the files waits while the account is read over it:
// each next entry is refused naming the full disk and what to do (never the bare file error), and
// nothing of it is written; once the disk takes writes again the next entry writes the waiting
// command first, then itself, without the account being opened again.
TEST_F(CompteCommandFailed, AWaitingCommandIsWrittenAsSoonAsTheDiskTakesIt)
{
    const auto entry = [](VRLWinCompte& compte, const char* label) {
        const CompteCommandScope command(compte);
        OperationRecord record = NewOperation(-7.0, 1, 86400 * 64);
        SetLabel(record, label);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    };
    const auto labels = [](VRLWinCompte& compte) {
        std::set<std::string> found;
        for (const auto& [position, record] : Operations(compte))
            found.insert(LabelOf(record.label));
        return found;
    };
    MakeAccounts();
    Save();
    Restore();
    RunFailing(Saisie, false, 0, 0);
    const long points = failed_at_write::gPoints;
    // The first write point whose failure leaves the lead's journal whole: the command waits.
    long waiting = 0;
    for (long point = 1; point <= points && waiting == 0; ++point) {
        Restore();
        RunFailing(Saisie, false, port::kErrorDiskFull, point);
        CompteJournal journal;
        if (ReadCompteJournal(Compte("A"), journal) && journal.lead)
            waiting = point;
    }
    ASSERT_GT(waiting, 0) << "no failure left the command waiting";
    port::WriteFaults full;
    full.failAt = 1;
    full.error = port::kErrorDiskFull;
    full.opensFail = false;
    full.namesFail = false;
    port::SetWriteFaults(&full);
    CPScriptedDialogServices dialogs;
    auto a = Open("A");
    EXPECT_TRUE(labels(*a).contains("K SAISIE")) << "the waiting command is not shown";
    std::string said;
    try {
        entry(*a, "K REFUSEE");
    } catch (const CPException& error) {
        said = error.GetCode() == kExceptionMessage ? Str255(error.GetMessage()).ToUtf8() : "silent";
    }
    EXPECT_NE(said.find("est plein, et la commande précédente attend encore d'y être écrite. Faites de la place"),
              std::string::npos)
        << said;
    port::SetWriteFaults(nullptr);
    entry(*a, "K ECRITE");
    a.reset();
    EXPECT_FALSE(std::filesystem::exists(Disk("A.CPJ")));
    auto again = Open("A");
    const std::set<std::string> held = labels(*again);
    EXPECT_TRUE(held.contains("K SAISIE") && held.contains("K ECRITE") && !held.contains("K REFUSEE"));
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 0u) << "damage found";
}

TEST_F(CompteCommandFailed, ACommandIntoAClosedAccountAnotherProgramHoldsIsRefusedWhole)
{
    struct Case {
        const char* name;
        Command command;
    };
    const std::vector<Case> commands{
        {"Virement vers un compte fermé", VirementFerme},
        {"Virements modifiés, compte fermé", ModificationFermee},
        {"Virements supprimés, compte fermé", SuppressionFermee},
        {"Virement créé puis modifié, compte fermé", VirementFermeDeuxFois},
    };
    MakeAccounts();
    Save();
    const State before = Read();
    for (const auto& [name, command] : commands) {
        for (const char* file : {"B.CPT", "B.RSC"}) {
            SCOPED_TRACE(testing::Message() << name << ", " << file << " held");
            Restore();
            Outcome failed;
            {
                CPFileSpec spec = Compte("B");
                spec.type = std::string_view(file) == "B.CPT" ? kCompteFileType : kCompteResourceType;
                CPFileStream other(spec);
                other.Open(kPermissionReadWrite);
                failed = RunFailing(command, true, 0, 0);
            }
            const State found = Read();
            EXPECT_TRUE(found.a == before.a && found.b == before.b && found.keptA == before.keptA &&
                        found.keptB == before.keptB);
            ASSERT_EQ(failed.told.size(), 1u);
            EXPECT_NE(failed.told.front().find("\u00A0B\u00A0"), std::string::npos) << failed.told.front();
            EXPECT_NE(failed.told.front().find("autre programme"), std::string::npos) << failed.told.front();
            EXPECT_TRUE(Behind("A") || failed.memoryA == found.a) << "A shows what its files do not hold";
        }
    }
}

} // namespace
