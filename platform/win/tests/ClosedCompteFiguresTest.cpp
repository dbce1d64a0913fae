// What the group holds for a closed account comes from the account's files: after a kill left
// the reference as the last close wrote it, and when the account is added to the group again,
// the balances and the outstanding deferred card spending are the files', read back from disk;
// and when one account's pair is put back from a backup, each transfer keeps both halves or is
// named.

#include "foundation/CPArray.h"
#include "foundation/CPFileStream.h"
#include "foundation/tests/KilledAtWrite.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/CompteIdentity.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/ClosedCompteWrites.h"
#include "platform/win/CompteCommandJournal.h"
#include "platform/win/tests/FilesLeftOpenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int16_t kCarteId = 1;

class ClosedCompteFigures : public FilesLeftOpenFixture {
protected:
    void SetUp() override
    {
        FilesLeftOpenFixture::SetUp();
        MakeGroup();
        CloseAll();
        Reopen("Choix\\Famille");
    }

    // "Carte de crédit": a credit card whose debit is deferred.
    void AddDeferredCard()
    {
        Mode mode;
        mode.type = 2;
        mode.debit.enabled = 1;
        mode.debit.kind = 2;
        Str255 name = Str255::FromUtf8("Carte de crédit");
        mCompte->GetModesSet().AddRecord(kCarteId, name, mode, nullptr);
    }
    void AddCardExpense(double amount)
    {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = -amount;
        record.state = kStateEngage;
        record.modeId = kCarteId;
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }
    UserCompte Reference()
    {
        UserCompte record;
        InitUserCompte(record);
        EXPECT_TRUE(CurrentGroupe->ReadCompteRefAt(1, record));
        return record;
    }
    static double Engage(const UserCompte& record)
    {
        const MontantSet sums = record.amounts38;
        return sums.engage;
    }
};

} // namespace

TEST_F(ClosedCompteFigures, TheCardSpendingIsTheFilesAfterAKillAndWhenTheAccountIsAddedAgain)
{
    AddDeferredCard();
    AddCardExpense(50.0);
    mCompte.reset(); // closed: the reference takes the account's figures
    EXPECT_DOUBLE_EQ(GetCompteRefCardSpending(Reference()), 50.0);

    // Opened again, another card expense, and the program killed: the group file still holds 50,
    // the account file 80. The group opened from those files takes the account file's.
    CloseAll();
    Reopen("Choix\\Famille");
    AddCardExpense(30.0);
    ReopenAsAKillLeavesThem();
    EXPECT_DOUBLE_EQ(Engage(Reference()), -80.0);
    EXPECT_DOUBLE_EQ(GetCompteRefCardSpending(Reference()), 80.0);

    // Taken out of the group and added again while closed: the file's figures at once.
    mCompte.reset();
    CPFileSpec file;
    ASSERT_TRUE(CurrentGroupe->GetCompteRef(1, file, false));
    CurrentGroupe->RemoveCompteRef(1);
    ASSERT_EQ(CurrentGroupe->GetCompteCount(), 0);
    ASSERT_EQ(CurrentGroupe->AddCompteRef(file), 1);
    EXPECT_DOUBLE_EQ(Engage(Reference()), -80.0);
    EXPECT_DOUBLE_EQ(GetCompteRefCardSpending(Reference()), 80.0);
}

namespace {

// "Courant" and "Epargne" in the group, both closed, each file as the group last knew it.
class RestoredClosedCompte : public ClosedCompteFigures {
protected:
    void SetUp() override
    {
        GroupFilesFixture::SetUp();
        const CPFileSpec chosen = StartWithShippedModels();
        ScriptedNewDizorod assistant;
        assistant.Answer(chosen, {ScriptedNewDizorod::Account{"Courant", 10.0},
                                  ScriptedNewDizorod::Account{"Epargne", 4500.0}});
        ASSERT_TRUE(mContainer->NewGroupeWithDizorod());
        CloseAll();
        Reopen("Choix\\Famille");
        mCompte.reset();
    }
    // The reference's place of the account of that name.
    static int16_t PositionOf(std::string_view name)
    {
        for (int16_t position = 1; position <= CurrentGroupe->GetCompteCount(); ++position) {
            CPFileSpec file;
            if (CurrentGroupe->GetCompteRef(position, file, false) && PStringView(file.name) == name)
                return position;
        }
        ADD_FAILURE() << name << " not in the group";
        return 0;
    }
    static CPFileSpec File(int16_t position)
    {
        CPFileSpec file;
        EXPECT_TRUE(CurrentGroupe->GetCompteRef(position, file, false));
        return file;
    }
    CPFileSpec Epargne() const { return File(PositionOf("Epargne")); }
    std::unique_ptr<VRLWinCompte> OpenCompte(const CPFileSpec& file)
    {
        auto compte = std::make_unique<VRLWinCompte>(nullptr, file, false);
        compte->Initialise(false, true);
        return compte;
    }
    std::string PairFile(const char* type) const { return "Choix/Famille/Epargne" + std::string(type); }
    // The group's figures for Epargne, and its file's.
    double Shown()
    {
        UserCompte record;
        InitUserCompte(record);
        EXPECT_TRUE(CurrentGroupe->ReadCompteRefAt(PositionOf("Epargne"), record));
        const MontantSet report = record.amounts14, sommes = record.amounts38;
        return report.Total() + sommes.Total();
    }
    double Held()
    {
        CompteFileHeader header;
        CPFileStream stream(Epargne());
        EXPECT_TRUE(ReadCompteFileHeader(stream, kPermissionRead, header));
        const MontantSet report = header.report, sommes = header.sommes;
        return report.Total() + sommes.Total();
    }
    // Epargne opened: the counterpart of the transfer `link` made from its event, as its opening
    // carries it out; closed again.
    void CarryOut(int32_t link, double amount)
    {
        auto epargne = OpenCompte(Epargne());
        const CompteCommandScope command(*epargne);
        OperationRecord counterpart;
        InitOperationForCompte(counterpart, *epargne, false);
        counterpart.amount = amount;
        counterpart.counterpartNumber = link;
        int32_t position = 0;
        epargne->AddOperation(counterpart, position, false);
    }
    // A transfer of `amount` from Courant to Epargne, entered in Courant while Epargne is closed:
    // its counterpart waits in Epargne's file as an event.
    void TransferToClosed(VRLWinCompte& courant, const std::string& label, double amount, int32_t link)
    {
        const CompteCommandScope command(courant);
        OperationRecord transfer;
        InitOperationForCompte(transfer, courant, false);
        transfer.amount = -amount;
        const Str255 text = Str255::FromUtf8(label);
        std::memcpy(transfer.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        transfer.targetId = 1;
        transfer.transferLink = link;
        int32_t position = 0;
        courant.AddOperation(transfer, position, false);
        courant.PostCreationEvent(Epargne(), transfer, true);
    }
};

} // namespace

// Epargne's pair put back from last night's copy (cp) under the running program, after a transfer
// into it was carried out there: the group shows what the files hold as soon as it meets them (a
// transfer into the closed account), and Epargne's next opening names the transfer whose
// counterpart its files no longer hold, as a repair names one, never the one whose counterpart
// still waits as an event.
TEST_F(RestoredClosedCompte, ATransferWhoseOtherHalfTheRestoreTookIsSaidAndTheGroupShowsTheFiles)
{
    const std::map<std::string, std::string> lastNight{{".CPT", Contents(PairFile(".CPT"))},
                                                       {".RSC", Contents(PairFile(".RSC"))}};
    mCompte = OpenCompte(File(PositionOf("Courant")));
    TransferToClosed(*mCompte, "T VIR", 100.0, 5101);
    CarryOut(5101, 100.0);
    const double today = Held();
    EXPECT_NEAR(Shown(), today, 1e-6);
    for (const auto& [type, bytes] : lastNight)
        std::ofstream(Disk(PairFile(type.c_str())), std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_NEAR(Held(), today - 100.0, 1e-6);

    // Met by a transfer into it: the group takes the files' figures and names the transfer left
    // alone, not the new one whose counterpart waits as an event.
    mUser.ClearCalls();
    TransferToClosed(*mCompte, "U VIR", 7.0, 5102);
    EXPECT_NEAR(Shown(), Held(), 1e-6) << "the group shows figures the files do not hold";
    const auto alerts = [this] {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mUser.CallsOf(CPDialogCallKind::kAlert))
            texts.push_back(call.text);
        mUser.ClearCalls();
        return texts;
    };
    std::vector<std::string> said = alerts();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("T VIR"), std::string::npos) << said[0];
    EXPECT_EQ(said[0].find("U VIR"), std::string::npos) << said[0];
    // Said once: its opening then finds the files as the group knows them.
    CarryOut(5102, 7.0);
    EXPECT_TRUE(alerts().empty());

    // Put back again and met first by its opening: both transfers' counterparts are gone now.
    for (const auto& [type, bytes] : lastNight)
        std::ofstream(Disk(PairFile(type.c_str())), std::ios::binary | std::ios::trunc) << bytes;
    auto epargne = OpenCompte(Epargne());
    said = alerts();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("T VIR"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("U VIR"), std::string::npos) << said[0];
    epargne.reset();
    EXPECT_NEAR(Shown(), Held(), 1e-6);
}

namespace {

// What one side of the group's transfers holds: by link, the label of each half.
struct Halves {
    std::map<int32_t, std::string> transfers;    // in Courant
    std::map<int32_t, std::string> counterparts; // in Epargne, made or waiting as an event
};

// Every half of `halves` has its other half or is named in what was said (41909), and nothing
// said tells a command done that is not.
void ExpectPairedOrNamed(const Halves& halves, const std::vector<std::string>& said)
{
    const std::string named = "Virements à corriger";
    std::string shown;
    for (const std::string& text : said)
        shown += text + "\n";
    const auto namedIn = [&](const std::string& label) {
        return std::any_of(said.begin(), said.end(), [&](const std::string& text) {
            return text.find(named) != std::string::npos && text.find(label) != std::string::npos;
        });
    };
    for (const auto& [link, label] : halves.transfers)
        EXPECT_TRUE(halves.counterparts.count(link) != 0 || namedIn(label))
            << label << " alone in Courant; said:\n"
            << shown;
    for (const auto& [link, label] : halves.counterparts)
        EXPECT_TRUE(halves.transfers.count(link) != 0 || namedIn(link == 5100 ? "J VIR" : "K VIR"))
            << link << " alone in Epargne; said:\n"
            << shown;
    for (const std::string& text : said)
        EXPECT_EQ(text.find("après avoir été enregistrée"), std::string::npos) << text;
}

// One account's pair put back from last night's copy after today's transfers into Epargne (one
// carried out, one the command of the row, stopped by a kill at any of its writes or run whole),
// while the program is closed or running; then the next start, both accounts opened with their
// waiting events carried out, and a day's work. The group's figures are the files', every
// transfer has both halves or is named (41909), and no command is said done that is not.
class OneComptePutBack : public RestoredClosedCompte {
protected:
public:
    using Command = void (OneComptePutBack::*)();
    CPFileSpec Courant() const { return File(PositionOf("Courant")); }
    std::string Pair(const std::string& name, const char* type) const { return "Choix/Famille/" + name + type; }
    // Courant's transfer "K VIR" 20,00 into Epargne, closed: its counterpart waits as an event.
    void IntoClosed() { TransferToClosed(*mCompte, "K VIR", 20.0, 5200); }
    // The same into Epargne open: the counterpart made in the same command.
    void IntoOpen()
    {
        auto epargne = OpenCompte(Epargne());
        const CompteCommandScope command(*mCompte);
        OperationRecord transfer;
        InitOperationForCompte(transfer, *mCompte, false);
        transfer.amount = -20.0;
        const Str255 text = Str255::FromUtf8("K VIR");
        std::memcpy(transfer.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        transfer.targetId = 1;
        transfer.transferLink = 5200;
        int32_t position = 0;
        mCompte->AddOperation(transfer, position, false);
        OperationRecord counterpart;
        InitOperationForCompte(counterpart, *epargne, false);
        counterpart.amount = 20.0;
        std::memcpy(counterpart.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        counterpart.counterpartNumber = 5200;
        epargne->AddOperation(counterpart, position, false);
    }

protected:
    // The opening's events of `compte` carried out, every one as listed.
    static void RunEvents(VRLWinCompte& compte)
    {
        CPArray_T<VRLOpenEvent> events;
        compte.CollectOpeningEvents(false, 0x7FFFFFFF, events);
        if (events.GetCount() > 0)
            compte.ApplyOpeningEvents(events);
    }
    Halves Read()
    {
        Halves halves;
        const auto label = [](const OperationRecord& record) {
            return std::string(reinterpret_cast<const char*>(record.label + 1), record.label[0]);
        };
        auto courant = OpenCompte(Courant());
        OperationRecord record;
        int32_t walk = 0;
        for (bool more = courant->GetFirstOperation(record, walk); more; more = courant->GetNextOperation(record, walk))
            if (record.transferLink != 0 && record.targetId != 0)
                halves.transfers[record.transferLink] = label(record);
        auto epargne = OpenCompte(Epargne());
        for (bool more = epargne->GetFirstOperation(record, walk); more; more = epargne->GetNextOperation(record, walk))
            if (record.counterpartNumber != 0)
                halves.counterparts[record.counterpartNumber] = label(record);
        VRLCompteEventsSet& events = epargne->GetEventsSet();
        for (int16_t n = 1; n <= events.Count(); ++n) {
            Str255 name;
            events.GetName(events.IdAt(n, true), name);
            halves.counterparts[int32_t(std::strtol(std::string(name.View().substr(1)).c_str(), nullptr, 10))] =
                "event";
        }
        return halves;
    }
    double ShownOf(const char* name)
    {
        UserCompte record;
        InitUserCompte(record);
        EXPECT_TRUE(CurrentGroupe->ReadCompteRefAt(PositionOf(name), record));
        const MontantSet report = record.amounts14, sommes = record.amounts38;
        return report.Total() + sommes.Total();
    }
    double HeldOf(const CPFileSpec& file)
    {
        CompteFileHeader header;
        CPFileStream stream(file);
        EXPECT_TRUE(ReadCompteFileHeader(stream, kPermissionRead, header));
        const MontantSet report = header.report, sommes = header.sommes;
        return report.Total() + sommes.Total();
    }
    std::vector<std::string> Alerts()
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mUser.CallsOf(CPDialogCallKind::kAlert))
            texts.push_back(call.text);
        return texts;
    }
    void SaveFolder(const char* as)
    {
        std::filesystem::remove_all(Disk(as));
        std::filesystem::copy(Disk("Choix"), Disk(as), std::filesystem::copy_options::recursive);
    }
    void RestoreFolder(const char* from)
    {
        std::filesystem::remove_all(Disk("Choix"));
        std::filesystem::copy(Disk(from), Disk("Choix"), std::filesystem::copy_options::recursive);
    }
};

} // namespace

TEST_F(OneComptePutBack, EveryTransferKeepsBothHalvesOrIsNamedAndTheGroupShowsTheFiles)
{
    struct Row {
        const char* name;
        OneComptePutBack::Command command;
    };
    const std::vector<Row> commands{{"K VIR vers Epargne fermé", &OneComptePutBack::IntoClosed},
                                    {"K VIR vers Epargne ouvert", &OneComptePutBack::IntoOpen}};
    // Last night: both accounts' pairs as a backup holds them, no transfer yet.
    std::map<std::string, std::string> lastNight;
    for (const char* name : {"Courant", "Epargne"})
        for (const char* type : {".CPT", ".RSC"})
            lastNight[std::string(name) + type] = Contents(Pair(name, type));
    // Today before the command: "J VIR" 30,00 made, carried out in Epargne; the day's files kept.
    mCompte = OpenCompte(Courant());
    TransferToClosed(*mCompte, "J VIR", 30.0, 5100);
    CarryOut(5100, 30.0);
    CloseAll();
    SaveFolder("Today");
    const auto putBack = [&](const char* name) {
        for (const char* type : {".CPT", ".RSC"})
            std::ofstream(Disk(Pair(name, type)), std::ios::binary | std::ios::trunc)
                << lastNight.at(std::string(name) + type);
    };
    for (const Row& row : commands) {
        // The command's write points, counted over a whole run.
        RestoreFolder("Today");
        Reopen("Choix\\Famille");
        static long sPoints = 0;
        sPoints = 0;
        CPFileStream::SetWritePointHook([] { ++sPoints; });
        (this->*row.command)();
        CPFileStream::SetWritePointHook(nullptr);
        const long points = sPoints;
        CloseAll();
        ASSERT_GT(points, 0);
        // Point 0: run whole, the pair put back while the program runs (after the command, its
        // accounts closed) or while it is closed; then each write point killed, put back before
        // the next start.
        for (long point = 0; point <= points; ++point) {
            for (const char* restored : {"Courant", "Epargne"}) {
                for (const bool running : {false, true}) {
                    if (point > 0 && running)
                        continue;
                    SCOPED_TRACE(testing::Message() << row.name << ", " << restored << " remis"
                                                    << (running ? " pendant que le programme tourne" : "")
                                                    << ", arrêt à l'écriture " << point << " sur " << points);
                    RestoreFolder("Today");
                    mUser.ClearCalls();
                    if (point == 0) {
                        Reopen("Choix\\Famille");
                        (this->*row.command)();
                        mCompte.reset();
                        if (!running)
                            CloseAll();
                        putBack(restored);
                        if (!running) {
                            ForgetCompteFilesLeft();
                            Reopen("Choix\\Famille");
                        }
                    } else {
                        ASSERT_TRUE(killed_at_write::StoppedAtWrite(point, [&] {
                            CPFileStream::SetWritePointHook(nullptr);
                            Reopen("Choix\\Famille");
                            CPFileStream::SetWritePointHook(&killed_at_write::StopAtPoint);
                            killed_at_write::gPoints = 0;
                            try {
                                (this->*row.command)();
                            } catch (...) {
                            }
                            ::_exit(0);
                        }));
                        ForgetCompteJournalsLeft();
                        ForgetCompteFilesLeft();
                        putBack(restored);
                        Reopen("Choix\\Famille");
                    }
                    // The next start: both accounts opened, their events carried out; a day's work.
                    mCompte.reset();
                    {
                        auto epargne = OpenCompte(Epargne());
                        RunEvents(*epargne);
                    }
                    mCompte = OpenCompte(Courant());
                    RunEvents(*mCompte);
                    {
                        const CompteCommandScope command(*mCompte);
                        OperationRecord entry;
                        InitOperationForCompte(entry, *mCompte, false);
                        entry.amount = -4.5;
                        int32_t position = 0;
                        mCompte->AddOperation(entry, position, false);
                    }
                    mCompte.reset();
                    const Halves halves = Read();
                    EXPECT_NEAR(ShownOf("Courant"), HeldOf(Courant()), 1e-6);
                    EXPECT_NEAR(ShownOf("Epargne"), HeldOf(Epargne()), 1e-6);
                    ExpectPairedOrNamed(halves, Alerts());
                    if (HasFailure())
                        return;
                    CloseAll();
                }
            }
        }
    }
}

namespace {

// What a new start of the program knows of the run before: what its files hold.
void ForgetTheRun()
{
    ForgetCompteFilesLeft();
    ForgetCompteJournalsLeft();
}

} // namespace

// "K VIR" 20,00 into closed Epargne, its counterpart waiting as an event, then files put back (one
// account's pair or its ".RSC" alone, from last night or from this morning, whose figures are
// those the group keeps) with the program closed, or under the running program before Quitter
// (the account put back then met by a day's work, or met by nothing); then a new start that knows
// only the files: each transfer has both halves or is named, the event of a transfer its account
// no longer holds makes nothing, and the group shows the files.
TEST_F(OneComptePutBack, AfterANewStartEveryPairIsWholeOrNamedWhateverWasPutBack)
{
    const auto pairOf = [this](const char* name) {
        std::map<std::string, std::string> files;
        for (const char* type : {".CPT", ".RSC"})
            files[std::string(name) + type] = Contents(Pair(name, type));
        return files;
    };
    // Last night each account had been opened and closed by the program, so that its file ends
    // with the totals it keeps after its blocks.
    for (const CPFileSpec& file : {Courant(), Epargne()}) {
        OpenCompte(file).reset();
        ASSERT_TRUE(CompteFileSoundAsItStands(file)) << "a closed account's file read as damaged";
    }
    std::map<std::string, std::string> lastNight = pairOf("Courant");
    lastNight.merge(pairOf("Epargne"));
    // This morning: "J VIR" 30,00 carried out in Epargne.
    mCompte = OpenCompte(Courant());
    TransferToClosed(*mCompte, "J VIR", 30.0, 5100);
    mCompte.reset();
    {
        auto epargne = OpenCompte(Epargne());
        RunEvents(*epargne);
    }
    CloseAll();
    std::map<std::string, std::string> morning = pairOf("Courant");
    morning.merge(pairOf("Epargne"));
    SaveFolder("Today");

    // The command's write points, counted over a whole run.
    static long sPoints = 0;
    sPoints = 0;
    Reopen("Choix\\Famille");
    CPFileStream::SetWritePointHook([] { ++sPoints; });
    IntoClosed();
    CPFileStream::SetWritePointHook(nullptr);
    const long points = sPoints;
    ASSERT_GT(points, 0);

    enum class When { kClosed, kRunningThenWork, kRunningAlone, kKilled };
    struct Row {
        const char* compte;
        std::vector<const char*> types;
        bool fromLastNight;
        When when;
        long point; // the write the command is killed at
    };
    std::vector<Row> rows;
    for (const When when : {When::kClosed, When::kRunningThenWork, When::kRunningAlone, When::kKilled})
        for (long point = 1; point <= (when == When::kKilled ? points : 1); ++point)
            for (const bool fromLastNight : {false, true}) {
                rows.push_back({"Epargne", {".CPT", ".RSC"}, fromLastNight, when, point});
                rows.push_back({"Epargne", {".RSC"}, fromLastNight, when, point});
                rows.push_back({"Courant", {".CPT", ".RSC"}, fromLastNight, when, point});
            }
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.compte << (row.types.size() == 1 ? " .RSC" : "") << " remis de "
                     << (row.fromLastNight ? "la veille" : "ce matin")
                     << (row.when == When::kClosed            ? ", programme fermé"
                         : row.when == When::kRunningThenWork ? ", sous le programme, puis du travail"
                         : row.when == When::kRunningAlone    ? ", sous le programme"
                                                              : ", arrêt à l'écriture ")
                     << (row.when == When::kKilled ? std::to_string(row.point) : std::string()));
        CloseAll();
        RestoreFolder("Today");
        ForgetTheRun();
        mUser.ClearCalls();
        const auto putBack = [&] {
            const auto& from = row.fromLastNight ? lastNight : morning;
            for (const char* type : row.types)
                std::ofstream(Disk(Pair(row.compte, type)), std::ios::binary | std::ios::trunc)
                    << from.at(std::string(row.compte) + type);
        };
        if (row.when == When::kKilled) {
            ASSERT_TRUE(killed_at_write::StoppedAtWrite(row.point, [&] {
                Reopen("Choix\\Famille");
                CPFileStream::SetWritePointHook(&killed_at_write::StopAtPoint);
                killed_at_write::gPoints = 0;
                try {
                    IntoClosed();
                } catch (...) {
                }
                ::_exit(0);
            }));
            putBack();
        } else {
            Reopen("Choix\\Famille");
            IntoClosed();
            mCompte.reset();
        }
        if (row.when == When::kClosed) {
            CloseAll();
            putBack();
        } else if (row.when != When::kKilled) {
            putBack();
            if (row.when == When::kRunningThenWork) {
                // The account put back is met, and a day's work stored in Courant.
                auto met = OpenCompte(std::string(row.compte) == "Courant" ? Courant() : Epargne());
                met.reset();
                mCompte = OpenCompte(Courant());
                const CompteCommandScope command(*mCompte);
                OperationRecord entry;
                InitOperationForCompte(entry, *mCompte, false);
                entry.amount = -50.0;
                int32_t position = 0;
                mCompte->AddOperation(entry, position, false);
            }
            mCompte.reset();
            CloseAll();
        }
        // The new start: the events carried out, a day's work.
        ForgetTheRun();
        Reopen("Choix\\Famille");
        mCompte.reset();
        {
            auto epargne = OpenCompte(Epargne());
            RunEvents(*epargne);
        }
        mCompte = OpenCompte(Courant());
        RunEvents(*mCompte);
        mCompte.reset();
        const Halves halves = Read();
        EXPECT_NEAR(ShownOf("Courant"), HeldOf(Courant()), 1e-6);
        EXPECT_NEAR(ShownOf("Epargne"), HeldOf(Epargne()), 1e-6);
        const std::vector<std::string> said = Alerts();
        ExpectPairedOrNamed(halves, said);
        // No counterpart made at this start from a transfer Courant no longer holds.
        if (halves.transfers.count(5200) == 0) {
            EXPECT_EQ(halves.counterparts.count(5200), 0u)
                << "K VIR made in Epargne from nothing; said:\n"
                << testing::PrintToString(said);
        }
        if (HasFailure())
            return;
    }
}

namespace {

// A waiting creation event in closed Epargne, from an account outside the group, from Courant
// holding its transfer, or from Courant that never stored it; whether or not this session of the
// group saw files put back.
class PostedFromWhere : public OneComptePutBack {
protected:
    std::unique_ptr<VRLWinCompte> MakeOutside()
    {
        std::filesystem::create_directories(Disk("Ailleurs"));
        CPFileSpec file;
        const std::string path = std::string(PStringView(Folder().folder)) + "Ailleurs\\Dehors.CPT";
        EXPECT_TRUE(MakeFileSpecFromPath(Str255::FromBytes(path).GetPtr(), file));
        return OpenCompte(file);
    }
    void Post(VRLWinCompte& from, const char* label, double amount, int32_t link, bool store)
    {
        const CompteCommandScope command(from);
        OperationRecord transfer;
        InitOperationForCompte(transfer, from, false);
        transfer.amount = -amount;
        const Str255 text = Str255::FromUtf8(label);
        std::memcpy(transfer.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        transfer.targetId = 1;
        transfer.transferLink = link;
        int32_t position = 0;
        if (store)
            from.AddOperation(transfer, position, false);
        from.PostCreationEvent(Epargne(), transfer, true);
    }
};

} // namespace

TEST_F(PostedFromWhere, AnEventIsCarriedOutUnlessTheGroupsAccountItCameFromNoLongerHoldsItsTransfer)
{
    enum class From { kOutside, kCourantHolding, kCourantNotHolding };
    struct Row {
        const char* name;
        From from;
        bool putBackSeen;
        bool carriedOut;
    };
    const Row rows[] = {
        {"hors du groupe", From::kOutside, false, true},
        {"hors du groupe, après une remise", From::kOutside, true, true},
        {"de Courant qui le tient", From::kCourantHolding, false, true},
        {"de Courant qui le tient, après une remise", From::kCourantHolding, true, true},
        {"de Courant qui ne le tient pas", From::kCourantNotHolding, false, false},
        {"de Courant qui ne le tient pas, après une remise", From::kCourantNotHolding, true, false},
    };
    SaveFolder("Clean");
    int32_t link = 5300;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ++link;
        CloseAll();
        RestoreFolder("Clean");
        ForgetTheRun();
        Reopen("Choix\\Famille");
        mCompte.reset();
        if (row.putBackSeen)
            CurrentGroupe->NoteFilesPutBack();
        if (row.from == From::kOutside) {
            auto outside = MakeOutside();
            Post(*outside, "D VIR", 30.0, link, true);
        } else {
            auto courant = OpenCompte(File(PositionOf("Courant")));
            Post(*courant, "D VIR", 30.0, link, row.from == From::kCourantHolding);
        }
        mUser.ClearCalls();
        auto epargne = OpenCompte(Epargne());
        CPArray_T<VRLOpenEvent> events;
        epargne->CollectOpeningEvents(false, 0x7FFFFFFF, events);
        if (events.GetCount() > 0)
            epargne->ApplyOpeningEvents(events);
        OperationRecord counterpart;
        int32_t position = 0;
        EXPECT_EQ(epargne->FindOperationByLink(link, counterpart, position), row.carriedOut);
        bool said = false;
        for (const CPDialogCall& call : mUser.CallsOf(CPDialogCallKind::kAlert))
            said = said || (call.text.find("Virements à corriger") != std::string::npos &&
                            call.text.find("D VIR") != std::string::npos);
        EXPECT_EQ(said, !row.carriedOut);
        epargne.reset();
    }
}
