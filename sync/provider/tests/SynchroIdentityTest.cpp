// An entry is known by what it is across accounts: the group "Famille" (Courant, Epargne) on
// two handhelds, "D" and "E", each synchronised as a whole sync does (merge, push); an entry
// moved to another account on VRLPocket's store, whose desktop number the destination holds too.

#include "foundation/CPFileStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "handheld/app/CDazodoDataStore.h"
#include "model/account/tests/CompteOperations.h"
#include "port/device/DeviceRapi.h"
#include "port/sys/Files.h"
#include "port/sys/WriteFaults.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "sync/engine/tests/SyncEngineFixture.h"
#include "sync/provider/RecordConversions.h"
#include "sync/provider/SynchroDriver.h"
#include "sync/provider/SynchroEngineExports.h"
#include "sync/provider/datafile/DazodoDataFile.h"
#include "sync/provider/tests/DeviceLinkFixture.h"
#include "sync/provider/tests/HandheldEntries.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string W(std::string_view utf8)
{
    return std::string(PStringView(Str255::FromUtf8(utf8).GetPtr()));
}

int32_t Recent(int days)
{
    return int32_t(std::time(nullptr)) - days * 86400;
}

// An entry as one side holds it: its label, amount and its split lines' amounts, in cents.
struct Held {
    std::string label;
    int64_t amount = 0;
    std::vector<int64_t> lines;
    bool operator==(const Held&) const = default;
    bool operator<(const Held& other) const { return label < other.label; }
};

std::ostream& operator<<(std::ostream& out, const Held& h)
{
    out << h.label << " " << h.amount;
    for (const int64_t line : h.lines)
        out << " / " << line;
    return out;
}

int64_t Cents(double amount)
{
    return int64_t(amount * 100.0 + (amount < 0 ? -0.5 : 0.5));
}

class SynchroIdentity : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        SetSynchroExports(EngineExports());
    }
    void TearDown() override
    {
        CPFileStream::SetWritePointHook(nullptr);
        std::filesystem::remove_all(Saved());
        SetSynchroExports(SynchroExports{});
        SyncEngineFixture::TearDown();
    }

    // The engine's changes and every write and close of a desktop file counted, as points a run
    // can be killed at.
    static void CountPoints()
    {
        SetSynchroExports(device_link::CountedExports());
        CPFileStream::SetWritePointHook(&port::device::CountFaultPoint);
    }
    std::filesystem::path Saved() const { return mRoot.string() + ".start"; }
    void Restore()
    {
        std::filesystem::remove_all(mRoot);
        std::filesystem::copy(Saved(), mRoot, std::filesystem::copy_options::recursive);
    }
    // A merge of D killed at that counted point; false when it ended before it. The device keeps
    // its file: nothing was pushed.
    bool MergeKilledAt(long point)
    {
        std::string device;
        port::ReadFileContents(DataPathOf("D"), device);
        const pid_t child = ::fork();
        EXPECT_GE(child, 0);
        if (child == 0) {
            ::setenv("VIRELLE_DEVICE_KILL_AT", std::to_string(point).c_str(), 1);
            SynchroniseDataFile(kPlatformPocketPC, "D", DataPathOf("D"));
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(port::ReplaceFileContents(DataPathOf("D"), device), 0u);
        return WIFSIGNALED(status);
    }

    static void AddOp(VRLWinCompte* compte, std::string_view label, double amount, int32_t date,
                      const std::vector<double>& lines = {})
    {
        OperationRecord record;
        InitOperation(record);
        record.date = StoredDate(date);
        record.amount = amount;
        record.state = kStateEngage;
        const Str255 text = Text(label);
        std::memcpy(record.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        record.month = 1;
        int32_t position = 0;
        compte->AddOperation(record, position, false);
        int n = 0;
        for (const double lineAmount : lines) {
            SousOperationRecord line;
            InitSousOperation(line);
            const Str255 lineText = Text(std::string(label) + " L" + std::to_string(++n));
            std::memcpy(line.label, lineText.GetPtr(), size_t(lineText.GetLength()) + 1);
            line.amount = lineAmount;
            line.month = 1;
            int32_t linePosition = 0;
            compte->AddSousOperation(position, line, linePosition);
        }
    }

    // Courant and Epargne with `count` entries each, "Courant n" and "Epargne n" numbered alike;
    // `fill` adds to them first. Both handhelds synchronised once.
    void MakeFamille(const std::function<void(std::vector<VRLWinCompte*>&)>& fill, bool epargneFirst = false)
    {
        mIds = MakeGroupe("Famille", {{"Courant"}, {"Epargne"}},
                          [&](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) { fill(comptes); });
        std::vector<std::pair<int16_t, std::string>> chosen = {{mIds[0], "Courant"}, {mIds[1], "Epargne"}};
        if (epargneFirst)
            std::swap(chosen[0], chosen[1]);
        // The desktop is read as "D" reads it: the group under D's id.
        mGroupeId = AddDeviceGroup(Groupe("Famille"), std::nullopt, chosen, kPlatformPocketPC, "D");
        AddDeviceGroup(Groupe("Famille"), std::nullopt, chosen, kPlatformPocketPC, "E");
        for (const char* device : {"D", "E"})
            RunAs(device);
    }

    std::string DataPathOf(const char* device)
    {
        uint8_t path[256] = {};
        EXPECT_TRUE(VRLSynchroGetDataPath(kPlatformPocketPC, Text(device).GetPtr(), path));
        return std::string(PStringView(path));
    }
    // A whole sync of that handheld: the merge, then the push that clears its journal.
    void RunAs(const char* device)
    {
        ASSERT_TRUE(SynchroniseDataFile(kPlatformPocketPC, device, DataPathOf(device))) << device;
        ClearSynchroJournal(kPlatformPocketPC, device);
    }
    int32_t LastError(const char* device)
    {
        VRLDazodoSynchroPrefs prefs;
        EXPECT_TRUE(ReadDevicePrefs(kPlatformPocketPC, Text(device).GetPtr(), prefs));
        return prefs.lastError;
    }

    // On the handheld's store, as its entry screen commits an entry: the operation `label` put
    // into account `compte` (0 Courant, 1 Epargne); `change` then runs on the store.
    void MoveOnHandheld(const char* device, std::string_view label, size_t compte,
                        const std::function<void(CDazodoDataStore&, int)>& change = nullptr)
    {
        CDazodoDataStore store;
        store.OpenDataFile(DataPathOf(device));
        ASSERT_EQ(store.Load(), 0);
        store.SelectGroupe(0);
        int index = -1;
        for (size_t i = 0; i < store.Data().operations.size(); ++i)
            if (DazodoText(store.Data().operations[i].libelle) == W(label))
                index = int(i);
        ASSERT_GE(index, 0) << label;
        store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
        store.Entry().comptePos =
            int16_t(store.PositionOf(kKindCompte, store.FindById(kKindCompte, ToFileId(mIds[compte]), 0, 0)));
        store.CommitOperation(index, CDazodoDataStore::Now());
        if (change)
            change(store, index);
        ASSERT_TRUE(store.Save());
    }

public:
    // On the handheld's store: `change` runs on the store opened over the device's file, which is
    // then saved, as VRLPocket saves it.
    void OnHandheld(const char* device, const std::function<void(CDazodoDataStore&)>& change)
    {
        CDazodoDataStore store;
        store.OpenDataFile(DataPathOf(device));
        ASSERT_EQ(store.Load(), 0);
        store.SelectGroupe(0);
        change(store);
        ASSERT_TRUE(store.Save());
    }
    const std::vector<int16_t>& Ids() const { return mIds; }
    int PositionOfCompte(CDazodoDataStore& store, size_t compte) const
    {
        return store.PositionOf(kKindCompte, store.FindById(kKindCompte, ToFileId(mIds[compte]), 0, 0));
    }
    static int IndexOf(CDazodoDataStore& store, std::string_view label)
    {
        for (size_t i = 0; i < store.Data().operations.size(); ++i)
            if (DazodoText(store.Data().operations[i].libelle) == W(label) &&
                !(store.Data().operations[i].hdr.flags & OHF_DELETED))
                return int(i);
        return -1;
    }
    // A new expense entered on the entry screen's store, with its split lines (cents).
    void Enter(CDazodoDataStore& store, size_t compte, std::string_view label, int64_t cents,
               const std::vector<int64_t>& lines = {})
    {
        SaisieEntry& e = store.Entry();
        e = SaisieEntry{};
        e.montant = cents;
        e.etat = kEtatEngage;
        e.date = e.dateValeur = CDazodoDataStore::Now();
        e.mois = int16_t(CDazodoDataStore::LocalOf(e.date).tm_mon);
        e.comptePos = int16_t(PositionOfCompte(store, compte));
        SetDazodoText(e.libelle, W(label));
        store.SplitItems().clear();
        uint32_t n = 0;
        for (const int64_t line : lines) {
            SaisieSplitItem item;
            item.entry = e;
            item.entry.montant = line;
            SetDazodoText(item.entry.libelle, W(std::string(label) + " L" + std::to_string(n + 1)));
            item.numero_sousop = ++n;
            item.chosen = 1;
            store.SplitItems().push_back(item);
        }
        store.CommitOperation(-1, CDazodoDataStore::Now());
    }
    // The operation `label` put into account `compte`, as the entry screen commits it.
    void Move(CDazodoDataStore& store, std::string_view label, size_t compte)
    {
        const int index = IndexOf(store, label);
        ASSERT_GE(index, 0) << label;
        store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
        store.Entry().comptePos = int16_t(PositionOfCompte(store, compte));
        store.CommitOperation(index, CDazodoDataStore::Now());
    }

protected:
    // Each account's entries as the desktop walks them.
    std::vector<std::vector<Held>> Desktop()
    {
        auto accounts = WalkDesktop<Held>(mGroupeId, mIds, [](const VRLDazodoSynchroOperation& op,
                                                              const std::vector<VRLDazodoSynchroSousOp>& lines) {
            Held held{TextOf(op.label), Cents(op.amount), {}};
            for (const VRLDazodoSynchroSousOp& line : lines)
                held.lines.push_back(Cents(line.amount));
            return held;
        });
        for (auto& ops : accounts)
            std::sort(ops.begin(), ops.end());
        return accounts;
    }
    // Each account's entries as the handheld's file holds them, the split lines found by the
    // handheld's own rule (IsLineOf).
    std::vector<std::vector<Held>> HeldBy(const char* device)
    {
        DazodoDataContents c;
        LoadDazodoDataFile(DataPathOf(device), c);
        std::vector<std::vector<Held>> accounts;
        for (const int16_t id : mIds) {
            std::vector<Held> ops;
            for (const DazodoOperation& op : c.operations) {
                if (op.compte_id != ToFileId(id) || (op.hdr.flags & OHF_DELETED))
                    continue;
                const int64_t sign = op.recette ? 1 : -1;
                Held held{Str255::FromBytes(DazodoText(op.libelle)).ToUtf8(), sign * int64_t(op.montant), {}};
                for (const DazodoSousOperation& line : c.sousOperations)
                    if (IsLineOf(line, op) && !(line.hdr.flags & OHF_DELETED))
                        held.lines.push_back((line.recette ? 1 : -1) * int64_t(line.montant));
                ops.push_back(held);
            }
            std::sort(ops.begin(), ops.end());
            accounts.push_back(ops);
        }
        return accounts;
    }

    std::vector<int16_t> mIds;
    int16_t mGroupeId = 0;
};

// A split entry moved on the handheld into the account that holds another entry under its desktop
// number: the moved one arrives with its own lines, the other keeps its own, on the desktop and on
// both handhelds, nothing said; also with a line changed before the same sync, and whichever
// account the run takes first.
struct MovedSplitCase {
    const char* name;
    bool destinationSplit; // "Epargne 2" has split lines of its own
    bool lineChanged;      // the moved entry's first line changed on the handheld before the sync
    bool epargneFirst;     // the device's choice lists Epargne first
};

std::ostream& operator<<(std::ostream& out, const MovedSplitCase& c)
{
    return out << c.name;
}

class SynchroMovedSplit : public SynchroIdentity, public ::testing::WithParamInterface<MovedSplitCase> {};

TEST_P(SynchroMovedSplit, AMovedSplitEntryKeepsItsOwnLinesAndTouchesNoOther)
{
    const MovedSplitCase& c = GetParam();
    MakeFamille(
        [&](std::vector<VRLWinCompte*>& comptes) {
            AddOp(comptes[0], "Courant 1", -1.0, Recent(9));
            AddOp(comptes[0], "Courant 2", -536.59, Recent(8), {-268.30, -268.29});
            AddOp(comptes[0], "Courant 3", -3.0, Recent(7));
            AddOp(comptes[1], "Epargne 1", 1.0, Recent(9));
            AddOp(comptes[1], "Epargne 2", 815.15, Recent(8),
                  c.destinationSplit ? std::vector<double>{407.58, 407.57} : std::vector<double>{});
            AddOp(comptes[1], "Epargne 3", 3.0, Recent(7));
        },
        c.epargneFirst);
    ASSERT_EQ(HeldBy("D"), Desktop());
    MoveOnHandheld("D", "Courant 2", 1, [&](CDazodoDataStore& store, int index) {
        if (!c.lineChanged)
            return;
        store.LoadSplitItems(index);
        ASSERT_EQ(store.SplitItems().size(), 2u);
        store.SplitItems()[0].entry.montant = 26800;
        store.CommitSplitLine(0, index, CDazodoDataStore::Now());
    });
    RunAs("D");
    RunAs("E");
    const int64_t first = c.lineChanged ? -26800 : -26830;
    std::vector<std::vector<Held>> expected = {
        {{"Courant 1", -100, {}}, {"Courant 3", -300, {}}},
        {{"Courant 2", -53659, {first, -26829}},
         {"Epargne 1", 100, {}},
         {"Epargne 2", 81515,
          c.destinationSplit ? std::vector<int64_t>{40758, 40757} : std::vector<int64_t>{}},
         {"Epargne 3", 300, {}}}};
    EXPECT_EQ(Desktop(), expected);
    EXPECT_EQ(HeldBy("D"), expected);
    EXPECT_EQ(HeldBy("E"), expected);
    EXPECT_EQ(LastError("D"), kSynchroErrorNone);
    EXPECT_EQ(LastError("E"), kSynchroErrorNone);
    // Nothing left to carry: the next syncs change nothing.
    RunAs("D");
    RunAs("E");
    EXPECT_EQ(Desktop(), expected);
    EXPECT_EQ(HeldBy("D"), expected);
}

INSTANTIATE_TEST_SUITE_P(Destinations, SynchroMovedSplit,
                         ::testing::Values(MovedSplitCase{"OntoASplitEntry", true, false, false},
                                           MovedSplitCase{"OntoAPlainEntry", false, false, false},
                                           MovedSplitCase{"OntoASplitEntryEpargneFirst", true, false, true},
                                           MovedSplitCase{"OntoAPlainEntryEpargneFirst", false, false, true},
                                           MovedSplitCase{"OntoAPlainEntryALineChanged", false, true, false},
                                           MovedSplitCase{"OntoASplitEntryALineChangedEpargneFirst", true,
                                                          true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A transfer entered on VRLPocket ("Virement", the other account as destination) reaches the
// desktop linked as the desktop links its own: the expense is the transfer to Epargne, the income
// its counterpart under the same link. A later change of either half, made on the handheld or in
// Virelle, keeps the pair: both halves alike on the desktop and on both handhelds, still linked,
// or both gone, nothing said.
enum class Half { kExpense, kIncome };

struct TransferChangeCase {
    const char* name;
    // On the handheld D, over the half in its account; none: no handheld change.
    std::function<void(SynchroIdentity&, CDazodoDataStore&, int)> handheld;
    Half half = Half::kExpense;
    // In Virelle, over the transfer in Courant, with both accounts open; none: no desktop change.
    std::function<void(VRLWinCompte&, int32_t, OperationRecord&)> desktop;
    const char* label = "Virement Poche"; // the pair's label at the end
    int64_t cents = 10000;                // the money moved at the end; 0: both halves gone
    // The half moved into the other's account: both stay there, plain, the pair ended.
    bool parted = false;
    // The first sync of D after the change killed at each counted point in turn, then whole syncs.
    bool killed = false;
    // Non to the question of the linked half: the half deleted goes, the other (0 the expense,
    // 1 the income) stays in its account, plain, with `cents`.
    int alone = -1;
};

std::ostream& operator<<(std::ostream& out, const TransferChangeCase& c)
{
    return out << c.name;
}

class SynchroHandheldTransfer : public SynchroIdentity,
                                public ::testing::WithParamInterface<TransferChangeCase> {
protected:
    // The pair as the desktop holds it: the transfer in Courant and the counterpart in Epargne.
    std::vector<OperationRecord> Halves(size_t compte)
    {
        std::vector<OperationRecord> found;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> account(
                desktop.OpenCompte(Compte(compte == 0 ? "Courant" : "Epargne")));
            for (int16_t n = 1; n <= int16_t(account->GetOperationCount()); ++n) {
                OperationRecord record;
                int32_t position = 0;
                if (account->GetNthOperation(n, record, position) &&
                    TextOf(record.label).rfind("Virement", 0) == 0)
                    found.push_back(record);
            }
        });
        return found;
    }
};

TEST_P(SynchroHandheldTransfer, AHandheldTransferIsLinkedOnTheDesktopAsItsOwnTransfers)
{
    const TransferChangeCase& c = GetParam();
    MakeFamille([](std::vector<VRLWinCompte*>& comptes) {
        AddOp(comptes[0], "Courant 1", -1.0, Recent(3));
        AddOp(comptes[1], "Epargne 1", 1.0, Recent(3));
    });
    OnHandheld("D", [&](CDazodoDataStore& store) {
        EnterHandheldTransfer(store, PositionOfCompte(store, 0), ToFileId(mIds[1]), 10000, "Virement Poche",
                              CDazodoDataStore::Now());
    });
    RunAs("D");
    RunAs("E");
    if (c.handheld)
        OnHandheld("D", [&](CDazodoDataStore& store) {
            const uint32_t compte = ToFileId(mIds[c.half == Half::kExpense ? 0 : 1]);
            int index = -1;
            for (size_t i = 0; i < store.Data().operations.size(); ++i) {
                const DazodoOperation& op = store.Data().operations[i];
                if (op.compte_id == compte && !(op.hdr.flags & OHF_DELETED) &&
                    DazodoText(op.libelle) == W("Virement Poche"))
                    index = int(i);
            }
            ASSERT_GE(index, 0);
            c.handheld(*this, store, index);
        });
    if (c.desktop)
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
            std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(Compte("Epargne")));
            for (int16_t n = 1; n <= int16_t(courant->GetOperationCount()); ++n) {
                OperationRecord record;
                int32_t position = 0;
                if (courant->GetNthOperation(n, record, position) &&
                    TextOf(record.label) == "Virement Poche") {
                    c.desktop(*courant, position, record);
                    break;
                }
            }
        });
    const auto check = [&](const std::string& what) {
        const auto transfers = Halves(0), counterparts = Halves(1);
        if (c.alone >= 0) {
            const auto& gone = c.alone == 0 ? counterparts : transfers;
            const auto& kept = c.alone == 0 ? transfers : counterparts;
            EXPECT_EQ(gone.size(), 0u) << what;
            ASSERT_EQ(kept.size(), 1u) << what;
            EXPECT_EQ(Cents(kept[0].amount), c.alone == 0 ? -c.cents : c.cents) << what;
            EXPECT_EQ(int(kept[0].targetId), 0) << what;
            EXPECT_EQ(int32_t(kept[0].transferLink), 0) << what;
            EXPECT_EQ(int32_t(kept[0].counterpartNumber), 0) << what;
        } else if (c.parted) {
            const auto& together = c.half == Half::kExpense ? counterparts : transfers;
            EXPECT_EQ(c.half == Half::kExpense ? transfers.size() : counterparts.size(), 0u) << what;
            ASSERT_EQ(together.size(), 2u) << what;
            EXPECT_EQ(Cents(together[0].amount + together[1].amount), 0) << what;
            for (const OperationRecord& half : together) {
                EXPECT_EQ(int(half.targetId), 0) << what;
                EXPECT_EQ(int32_t(half.transferLink), 0) << what;
                EXPECT_EQ(int32_t(half.counterpartNumber), 0) << what;
            }
        } else {
            ASSERT_EQ(transfers.size(), c.cents != 0 ? 1u : 0u) << what;
            ASSERT_EQ(counterparts.size(), transfers.size()) << what;
        }
        if (c.cents != 0 && !c.parted && c.alone < 0) {
            const OperationRecord& transfer = transfers[0];
            const OperationRecord& counterpart = counterparts[0];
            EXPECT_EQ(TextOf(transfer.label), c.label) << what;
            EXPECT_EQ(TextOf(counterpart.label), c.label) << what;
            EXPECT_EQ(Cents(transfer.amount), -c.cents) << what;
            EXPECT_EQ(Cents(counterpart.amount), c.cents) << what;
            EXPECT_EQ(transfer.date.Stored(), counterpart.date.Stored()) << what;
            EXPECT_NE(int(transfer.targetId), 0) << what;
            EXPECT_NE(int32_t(transfer.transferLink), 0) << what;
            EXPECT_EQ(int32_t(counterpart.counterpartNumber), int32_t(transfer.transferLink)) << what;
            EXPECT_EQ(int(counterpart.targetId), 0) << what;
        }
        EXPECT_EQ(HeldBy("D"), Desktop()) << what;
        EXPECT_EQ(HeldBy("E"), Desktop()) << what;
        // A kill that left a file half written has it repaired at the next opening, which says so.
        const int32_t error = LastError("D");
        EXPECT_TRUE(error == kSynchroErrorNone || (c.killed && error == kSynchroErrorCompteRepaired))
            << what << ": " << error;
        EXPECT_EQ(LastError("E"), kSynchroErrorNone) << what;
    };
    if (!c.killed) {
        for (int sync = 0; sync < 2; ++sync) {
            RunAs("D");
            RunAs("E");
            check("sync " + std::to_string(sync));
        }
        return;
    }
    CountPoints();
    std::filesystem::copy(mRoot, Saved(), std::filesystem::copy_options::recursive);
    long point = 1;
    for (; !HasFailure(); ++point) {
        Restore();
        if (!MergeKilledAt(point))
            break;
        RunAs("D");
        RunAs("E");
        check("killed at " + std::to_string(point));
    }
    EXPECT_GE(point, 20);
}

const std::vector<TransferChangeCase>& TransferChangeCases()
{
    const auto amount = [](SynchroIdentity&, CDazodoDataStore& s, int index) {
        s.LoadEntry(s.Data().operations[size_t(index)], s.Entry());
        s.Entry().montant = 12000;
        s.CommitOperation(index, CDazodoDataStore::Now());
    };
    const auto label = [](SynchroIdentity&, CDazodoDataStore& s, int index) {
        s.LoadEntry(s.Data().operations[size_t(index)], s.Entry());
        SetDazodoText(s.Entry().libelle, W("Virement Livret"));
        s.CommitOperation(index, CDazodoDataStore::Now());
    };
    const auto date = [](SynchroIdentity&, CDazodoDataStore& s, int index) {
        s.LoadEntry(s.Data().operations[size_t(index)], s.Entry());
        s.Entry().date -= 2 * 86400;
        s.Entry().dateValeur = s.Entry().date;
        s.CommitOperation(index, CDazodoDataStore::Now());
    };
    // The handheld holds the synchronised pair linked and asks 174: Oui, both halves go; Non, the
    // other half stays.
    const auto deletion = [](SynchroIdentity&, CDazodoDataStore& s, int index) {
        EXPECT_NE(s.Data().operations[size_t(index)].opliee_id, 0u);
        s.DeleteOperation(index, true);
    };
    const auto deletionAlone = [](SynchroIdentity&, CDazodoDataStore& s, int index) {
        EXPECT_NE(s.Data().operations[size_t(index)].opliee_id, 0u);
        s.DeleteOperation(index, false);
    };
    // Into the other account of the group.
    const auto across = [](SynchroIdentity& t, CDazodoDataStore& s, int index) {
        const DazodoOperation op = s.Data().operations[size_t(index)];
        s.LoadEntry(op, s.Entry());
        s.Entry().comptePos = int16_t(t.PositionOfCompte(s, op.compte_id == ToFileId(t.Ids()[0]) ? 1 : 0));
        s.CommitOperation(index, CDazodoDataStore::Now());
    };
    static const std::vector<TransferChangeCase> cases = {
        {"Linked", nullptr, Half::kExpense, nullptr},
        {"HandheldAmountOfTheExpense", amount, Half::kExpense, nullptr, "Virement Poche", 12000},
        {"HandheldAmountOfTheIncome", amount, Half::kIncome, nullptr, "Virement Poche", 12000},
        {"HandheldLabelOfTheExpense", label, Half::kExpense, nullptr, "Virement Livret"},
        {"HandheldLabelOfTheIncome", label, Half::kIncome, nullptr, "Virement Livret"},
        {"HandheldDateOfTheExpense", date, Half::kExpense, nullptr},
        {"HandheldDateOfTheIncome", date, Half::kIncome, nullptr},
        {"HandheldDeletionOfTheExpense", deletion, Half::kExpense, nullptr, "", 0},
        {"HandheldDeletionOfTheIncome", deletion, Half::kIncome, nullptr, "", 0},
        {"HandheldDeletionOfTheExpenseAlone", deletionAlone, Half::kExpense, nullptr, "Virement Poche", 10000,
         false, false, 1},
        {"HandheldDeletionOfTheIncomeAlone", deletionAlone, Half::kIncome, nullptr, "Virement Poche", 10000,
         false, false, 0},
        {"HandheldExpenseMovedToEpargne", across, Half::kExpense, nullptr, "Virement Poche", 10000, true},
        {"HandheldIncomeMovedToCourant", across, Half::kIncome, nullptr, "Virement Poche", 10000, true},
        // Virelle's own rule: the transfer's change stored, then carried to its counterpart.
        {"DesktopAmount", nullptr, Half::kExpense,
         [](VRLWinCompte& compte, int32_t position, OperationRecord& record) {
             const OperationRecord before = record;
             record.amount = -150.0;
             compte.ModifyOperation(position, record);
             if (compte.PropagateVirementChange(&before, &record, true, false))
                 compte.ModifyOperation(position, record);
         },
         "Virement Poche", 15000},
        {"DesktopDeletion", nullptr, Half::kExpense,
         [](VRLWinCompte& compte, int32_t position, OperationRecord& record) {
             compte.DeleteOperation(position);
             compte.PropagateVirementChange(&record, nullptr, true, false);
         },
         "", 0},
        // Killed while the pair is written, the next syncs leave both halves together.
        {"HandheldAmountOfTheExpenseKilled", amount, Half::kExpense, nullptr, "Virement Poche", 12000, false,
         true},
        {"HandheldAmountOfTheIncomeKilled", amount, Half::kIncome, nullptr, "Virement Poche", 12000, false,
         true},
        {"HandheldDeletionOfTheExpenseKilled", deletion, Half::kExpense, nullptr, "", 0, false, true},
        {"HandheldDeletionOfTheIncomeKilled", deletion, Half::kIncome, nullptr, "", 0, false, true},
        {"HandheldDeletionOfTheIncomeAloneKilled", deletionAlone, Half::kIncome, nullptr, "Virement Poche", 10000,
         false, true, 0},
        {"HandheldExpenseMovedToEpargneKilled", across, Half::kExpense, nullptr, "Virement Poche", 10000,
         true, true}};
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, SynchroHandheldTransfer, ::testing::ValuesIn(TransferChangeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A run over a handheld change cut short at every counted point (the engine's changes, every
// write and close of a desktop file), then a second handheld change of the same entry, then the
// next syncs of both handhelds: each account holds on every side what the same two changes make
// around whole syncs. The second change moves the entry the cut run may have stored.
// What the desktop program does to the entry between the runs, in Courant.
enum class DesktopChange { kNone, kAmount, kDeletion };

struct CutMoveCase {
    const char* name;
    std::function<void(SynchroIdentity&, CDazodoDataStore&)> first;  // before the cut run
    std::function<void(SynchroIdentity&, CDazodoDataStore&)> second; // after it
    // Where the entry ends: its label, account (0 Courant, 1 Epargne, -1 gone) and line count.
    const char* label;
    int compte;
    size_t lines;
    DesktopChange desktop = DesktopChange::kNone;
    int64_t amount = 0; // its amount in cents at the end once the desktop changed it, when it matters
    // Where it ends when the cut run had not stored it, so the desktop had nothing to change: -2
    // as `compte`.
    int compteIfUntouched = -2;
};

std::ostream& operator<<(std::ostream& out, const CutMoveCase& c)
{
    return out << c.name;
}

// The counted points are some 150 per row: shard k of a row tries points k + 1, k + 1 + kShards …
constexpr int kShards = 4;

class SynchroCutMove : public SynchroIdentity,
                       public ::testing::WithParamInterface<std::tuple<CutMoveCase, int>> {
protected:
    void SetUp() override
    {
        SynchroIdentity::SetUp();
        CountPoints();
    }
    // The desktop's change between the runs, then the second handheld change, then whole syncs
    // of D and E.
    void Finish()
    {
        const CutMoveCase& c = std::get<0>(GetParam());
        mDesktopChanged = false;
        // A run killed while it wrote the account leaves it for a repair: the person answers Oui.
        CPScriptedDialogServices dialogs;
        dialogs.AnswerYes();
        if (c.desktop != DesktopChange::kNone)
            WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
                for (int16_t n = 1; n <= int16_t(courant->GetOperationCount()); ++n) {
                    OperationRecord record;
                    int32_t position = 0;
                    if (!courant->GetNthOperation(n, record, position) || TextOf(record.label) != c.label)
                        continue;
                    if (c.desktop == DesktopChange::kDeletion) {
                        courant->DeleteOperation(position);
                    } else {
                        record.amount = -41.0;
                        courant->ModifyOperation(position, record);
                    }
                    mDesktopChanged = true;
                    break;
                }
            });
        OnHandheld("D", [&](CDazodoDataStore& store) { c.second(*this, store); });
        RunAs("D");
        RunAs("E");
    }
    // The table's run: the handheld's first change, the run `stopped` stops at each point in
    // turn (false once the run ends before it), then the rest.
    void Sweep(const std::function<bool(long)>& stopped);
    bool mDesktopChanged = false;
};

// The same with a run whose writes fail from the n-th on, every file of the sync's and the
// desktop's (a full disk): the desktop's files, the device's settings and journal (the run then
// stops, error 14), the working copy. A run that could save its file gives it to the device (the
// push clears the journal); one that could not leaves the device its own.
class SynchroFailedWriteMove : public SynchroCutMove {
protected:
    void TearDown() override
    {
        port::SetWriteFaults(nullptr);
        SynchroCutMove::TearDown();
    }
    // Answers whether the n-th write was reached.
    bool MergeFailingFrom(long point)
    {
        std::string device;
        port::ReadFileContents(DataPathOf("D"), device);
        port::WriteFaults faults;
        faults.failAt = point;
        faults.error = port::kErrorDiskFull;
        port::SetWriteFaults(&faults);
        const bool saved = SynchroniseDataFile(kPlatformPocketPC, "D", DataPathOf("D"));
        port::SetWriteFaults(nullptr);
        if (saved)
            ClearSynchroJournal(kPlatformPocketPC, "D");
        else
            EXPECT_EQ(port::ReplaceFileContents(DataPathOf("D"), device), 0u);
        return faults.counted >= point;
    }
};

void SynchroCutMove::Sweep(const std::function<bool(long)>& stopped)
{
    const CutMoveCase& c = std::get<0>(GetParam());
    MakeFamille([](std::vector<VRLWinCompte*>& comptes) {
        for (int n = 1; n <= 6; ++n) {
            AddOp(comptes[0], "Courant " + std::to_string(n), -1.0 * n, Recent(10 - n),
                  n == 5 ? std::vector<double>{-2.0, -3.0} : std::vector<double>{});
            AddOp(comptes[1], "Epargne " + std::to_string(n), 1.0 * n, Recent(10 - n));
        }
    });
    OnHandheld("D", [&](CDazodoDataStore& store) { c.first(*this, store); });
    std::filesystem::copy(mRoot, Saved(), std::filesystem::copy_options::recursive);

    // Around whole syncs: the other entries as they end there; this one once where the handheld
    // last put it, with the desktop's correction unless the handheld changed it since.
    RunAs("D");
    Finish();
    const auto others = [&](std::vector<std::vector<Held>> sides) {
        for (auto& side : sides)
            side.erase(
                std::remove_if(side.begin(), side.end(), [&](const Held& h) { return h.label == c.label; }),
                side.end());
        return sides;
    };
    const auto expected = others(Desktop());
    const auto check = [&](const std::vector<std::vector<Held>>& sides, const std::string& what) {
        EXPECT_EQ(others(sides), expected) << what;
        const bool untouched = c.desktop != DesktopChange::kNone && !mDesktopChanged;
        const int compte = untouched && c.compteIfUntouched != -2 ? c.compteIfUntouched : c.compte;
        for (size_t a = 0; a < sides.size(); ++a) {
            const auto count = std::count_if(sides[a].begin(), sides[a].end(),
                                             [&](const Held& h) { return h.label == c.label; });
            EXPECT_EQ(count, int(a) == compte ? 1 : 0) << what << ": " << c.label << " in account " << a;
            for (const Held& h : sides[a]) {
                if (h.label != c.label)
                    continue;
                EXPECT_EQ(h.lines.size(), c.lines) << what;
                if (c.amount != 0 && !untouched) {
                    EXPECT_EQ(h.amount, c.amount) << what;
                }
            }
        }
    };
    check(Desktop(), "whole syncs");
    ASSERT_EQ(HeldBy("D"), Desktop());
    ASSERT_FALSE(HasFailure());

    long point = std::get<1>(GetParam()) + 1;
    for (;; point += kShards) {
        Restore();
        if (!stopped(point))
            break;
        Finish();
        const std::string what = "point " + std::to_string(point);
        const auto desktop = Desktop();
        check(desktop, what);
        EXPECT_EQ(HeldBy("D"), desktop) << what;
        EXPECT_EQ(HeldBy("E"), desktop) << what;
        if (HasFailure())
            break;
    }
    EXPECT_GE(point, 40);
}

TEST_P(SynchroCutMove, AnEntryMovedAfterACutRunLandsOnceWhereTheHandheldLastPutIt)
{
    Sweep([this](long point) { return MergeKilledAt(point); });
}

TEST_P(SynchroFailedWriteMove, AnEntryMovedAfterARunWhoseWritesFailedLandsOnceWhereTheHandheldLastPutIt)
{
    Sweep([this](long point) { return MergeFailingFrom(point); });
}

const std::vector<CutMoveCase>& CutMoveCases()
{
    static const std::vector<CutMoveCase> cases = {
        CutMoveCase{"NewThenMoved",
                    [](SynchroIdentity& t, CDazodoDataStore& s) { t.Enter(s, 0, "HH 4", 104); },
                    [](SynchroIdentity& t, CDazodoDataStore& s) { t.Move(s, "HH 4", 1); }, "HH 4", 1, 0},
        CutMoveCase{"NewSplitThenMoved",
                    [](SynchroIdentity& t, CDazodoDataStore& s) {
                        t.Enter(s, 0, "HH 4", 104, {52, 52});
                    },
                    [](SynchroIdentity& t, CDazodoDataStore& s) { t.Move(s, "HH 4", 1); }, "HH 4", 1, 2},
        CutMoveCase{"NewThenMovedAndDeleted",
                    [](SynchroIdentity& t, CDazodoDataStore& s) { t.Enter(s, 0, "HH 4", 104); },
                    [](SynchroIdentity& t, CDazodoDataStore& s) {
                        t.Move(s, "HH 4", 1);
                        s.DeleteOperation(SynchroIdentity::IndexOf(s, "HH 4"), false);
                    },
                    "HH 4", -1, 0},
        CutMoveCase{
            "MovedThenMovedBack", [](SynchroIdentity& t, CDazodoDataStore& s) { t.Move(s, "Courant 5", 1); },
            [](SynchroIdentity& t, CDazodoDataStore& s) { t.Move(s, "Courant 5", 0); }, "Courant 5", 0, 2},
        CutMoveCase{"MovedThenDeleted",
                    [](SynchroIdentity& t, CDazodoDataStore& s) { t.Move(s, "Courant 5", 1); },
                    [](SynchroIdentity&, CDazodoDataStore& s) {
                        s.DeleteOperation(SynchroIdentity::IndexOf(s, "Courant 5"), false);
                    },
                    "Courant 5", -1, 0},
        // A cut run may have stored the new entry without its journal knowing (its completion
        // not written): the desktop's correction or deletion between the runs is of that entry.
        CutMoveCase{"NewDesktopCorrected",
                    [](SynchroIdentity& t, CDazodoDataStore& s) { t.Enter(s, 0, "HH 1", 101); },
                    [](SynchroIdentity&, CDazodoDataStore&) {}, "HH 1", 0, 0, DesktopChange::kAmount, -4100},
        CutMoveCase{
            "NewDesktopDeleted", [](SynchroIdentity& t, CDazodoDataStore& s) { t.Enter(s, 0, "HH 1", 101); },
            [](SynchroIdentity&, CDazodoDataStore&) {}, "HH 1", -1, 0, DesktopChange::kDeletion, 0, 0},
        CutMoveCase{"NewDesktopDeletedHandheldDeleted",
                    [](SynchroIdentity& t, CDazodoDataStore& s) { t.Enter(s, 0, "HH 1", 101); },
                    [](SynchroIdentity&, CDazodoDataStore& s) {
                        s.DeleteOperation(SynchroIdentity::IndexOf(s, "HH 1"), false);
                    },
                    "HH 1", -1, 0, DesktopChange::kDeletion},
        CutMoveCase{"NewDesktopCorrectedHandheldDeleted",
                    [](SynchroIdentity& t, CDazodoDataStore& s) { t.Enter(s, 0, "HH 1", 101); },
                    [](SynchroIdentity&, CDazodoDataStore& s) {
                        s.DeleteOperation(SynchroIdentity::IndexOf(s, "HH 1"), false);
                    },
                    "HH 1", -1, 0, DesktopChange::kAmount},
        CutMoveCase{"NewSplitDesktopCorrected",
                    [](SynchroIdentity& t, CDazodoDataStore& s) {
                        t.Enter(s, 0, "HH 1", 101, {51, 50});
                    },
                    [](SynchroIdentity&, CDazodoDataStore&) {}, "HH 1", 0, 2, DesktopChange::kAmount, -4100},
        CutMoveCase{"MovedThenMovedBackDesktopCorrected",
                    [](SynchroIdentity& t, CDazodoDataStore& s) { t.Move(s, "Courant 5", 1); },
                    [](SynchroIdentity& t, CDazodoDataStore& s) { t.Move(s, "Courant 5", 0); }, "Courant 5",
                    0, 2, DesktopChange::kAmount}};
    return cases;
}

std::string ShardName(const ::testing::TestParamInfo<std::tuple<CutMoveCase, int>>& info)
{
    return std::string(std::get<0>(info.param).name) + "Shard" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Moves, SynchroCutMove,
                         ::testing::Combine(::testing::ValuesIn(CutMoveCases()),
                                            ::testing::Range(0, kShards)),
                         ShardName);
INSTANTIATE_TEST_SUITE_P(FullDisk, SynchroFailedWriteMove,
                         ::testing::Combine(::testing::ValuesIn(CutMoveCases()),
                                            ::testing::Range(0, kShards)),
                         ShardName);

} // namespace
