// Transfers kept one pair whatever changes meet in one run: a seeded walk over the group "Famille"
// (Courant, Epargne, Livret) on two handhelds, "D" and "E". Each step draws changes of either half
// of a transfer on either handheld's store (its amount, day, label, account, several of them in
// one edit, its deletion, with Oui or Non to the question of the linked half where the handheld asks
// it, for a transfer made there and not yet synchronised), a new transfer on a handheld, and changes
// in Virelle; then a sync of one handheld, which may be cut at a drawn point in a drawn way (killed,
// stopped by a file of its own, an input/output error from that write on, every write refused, a
// full disk), the next sync of that handheld finishing it. After each whole sync, the desktop and that
// handheld hold what a model of the changes holds, each transfer one pair; every few steps, after
// two whole syncs of both handhelds, both handhelds too. The months also make single entries on
// the handhelds, tick them or change their amounts there and correct them in Virelle, and cut a
// sync by a disk that fails every write from a point on until it is repaired.

#include "foundation/CPArray.h"
#include "foundation/CPException.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/TestSeeds.h"
#include "handheld/app/CDazodoDataStore.h"
#include "model/account/AccountRecords.h"
#include "model/account/tests/CompteOperations.h"
#include "model/group/GroupResourceSets.h"
#include "platform/win/CompteBlockArea.h"
#include "port/device/DeviceRapi.h"
#include "port/sys/Clock.h"
#include "port/sys/Draws.h"
#include "port/sys/Files.h"
#include "port/sys/WriteFaults.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "sync/engine/tests/SyncEngineFixture.h"
#include "sync/provider/CSyncSession.h"
#include "sync/provider/RecordConversions.h"
#include "sync/provider/SynchroDriver.h"
#include "sync/provider/SynchroEngineExports.h"
#include "sync/provider/datafile/DazodoDataFile.h"
#include "sync/provider/tests/DeviceLinkFixture.h"
#include "sync/provider/tests/HandheldEntries.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

extern char** environ;

namespace pair_walk {

using device_link::W;

constexpr int kComptes = 3;
const char* const kCompteNames[kComptes] = {"Courant", "Epargne", "Livret"};
const char* const kDevices[2] = {"D", "E"};
// Monday 6 January 2025, 10:00 local time, in seconds from 1970: the walk's first possible day.
constexpr int64_t kFirstMorning = 1736157600;

// An entry as a side holds it: its label, signed amount in cents and day (the handheld's form).
struct Entry {
    std::string label;
    int64_t cents = 0;
    uint32_t date = 0;
    bool operator==(const Entry&) const = default;
    bool operator<(const Entry& other) const
    {
        return std::tie(label, cents, date) < std::tie(other.label, other.cents, other.date);
    }
};

std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << e.label << " " << e.cents << " day " << e.date / 86400;
}

using Sides = std::vector<std::vector<Entry>>; // per account, sorted

// One half of a transfer: the account that holds it and the entry.
struct Half {
    int compte = 0;
    Entry entry;
};

// A transfer of the model: half 0 the expense (the transfer), half 1 the income (its counterpart).
struct Pair {
    std::string name; // the label's first word, which no change takes away
    Half half[2];
    enum State { kLinked, kGone, kNew } state = kLinked;
    int newOn = -1; // kNew: the handheld that made it, not yet synchronised
};

// What a handheld's store holds of a half the person changed there since its last sync.
struct Pending {
    Half half;
    bool deleted = false;
    uint32_t stamp = 0;
    // The fields the person changed there; the others keep what the desktop holds.
    bool amount = true, day = true, label = true;
    // A deletion answered Non to the question of the linked half: the other half stays, plain.
    bool keepsOther = false;
};

enum class Cut {
    kNone,
    kKill,
    kOwnStop,
    kIoError,
    kRefused,
    kFullDisk,
    kGroupIoError,
    // The disk fails every write from a point of the run on until it is repaired: through the
    // rest of the run, the journal's clearing after a push and Virelle started meanwhile.
    kDiskFails,
    kDiskFull,
    kDiskRefuses,
    // The handheld's own journal failing from a write on (an input/output error, error 14).
    kJournalFails
};
const char* CutName(Cut cut)
{
    switch (cut) {
    case Cut::kNone: return "whole";
    case Cut::kKill: return "killed";
    case Cut::kOwnStop: return "stopped by its own file";
    case Cut::kIoError: return "input/output error";
    case Cut::kRefused: return "every write refused";
    case Cut::kFullDisk: return "full disk";
    case Cut::kGroupIoError: return "input/output error in the group's files";
    case Cut::kDiskFails:
        return "the disk failing from a write on";
    case Cut::kDiskFull:
        return "the disk full from a write on";
    case Cut::kDiskRefuses:
        return "the disk refusing writes from one on";
    case Cut::kJournalFails:
        return "its journal failing from a write on";
    }
    return "";
}

std::ostream& operator<<(std::ostream& out, Cut cut)
{
    return out << CutName(cut);
}

int64_t Cents(double amount)
{
    return int64_t(amount * 100.0 + (amount < 0 ? -0.5 : 0.5));
}

bool StartsWith(const std::string& text, const std::string& word)
{
    return text.size() > word.size() && text.compare(0, word.size(), word) == 0 && text[word.size()] == ' ';
}

// A plain entry made on a handheld: where it is and what it holds, and whether it is ticked.
struct Single {
    std::string name; // its label, which no change takes away
    int compte = 0;
    Entry entry;
    bool ticked = false;
    bool live = false; // the desktop holds it
};

// What a handheld's store holds of a single entry since its last sync: new there, or the fields
// the person changed (its amount, its tick), with what the store now holds.
struct SinglePending {
    bool isNew = false, amount = false, tick = false;
    Entry entry;
    bool ticked = false;
};

// A transfer made in Virelle: from account `from` to `to`.
struct Made {
    int from, to;
    int64_t cents;
    int daysAgo = 4;
};

// The trace of the syncs since the step began, printed with a step that fails.
std::string& StepTrace()
{
    static std::string trace;
    return trace;
}

class SynchroPairWalk : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        // The engine's changes and every write and close of a desktop file are points a run can be
        // killed at.
        SetSynchroExports(device_link::CountedExports());
        CPFileStream::SetWritePointHook(&port::device::CountFaultPoint);
        SetSyncTraceSink([](const char* line) { StepTrace().append(line).append("\n"); });
    }
    void TearDown() override
    {
        SetSyncTraceSink(nullptr);
        port::SetFrozenLocalTime(std::nullopt);
        port::SetFrozenMillisecondCounter(std::nullopt);
        port::SetWriteFaults(nullptr);
        CPFileStream::SetWritePointHook(nullptr);
        SetSynchroExports(SynchroExports{});
        std::filesystem::remove_all(StartCopy());
        SyncEngineFixture::TearDown();
    }

    static OperationRecord Operation(const std::string& label, double amount, uint32_t date)
    {
        OperationRecord record;
        InitOperation(record);
        record.date = StoredDate(int32_t(date));
        record.amount = amount;
        record.state = kStateEngage;
        SetText(record.label, label);
        record.month = 1;
        return record;
    }
    // A transfer from `from` to `to` with its counterpart, as the register makes them, under
    // `link` (0: one the account draws).
    static void AddTransfer(VRLWinCompte& from, VRLWinCompte& to, const std::string& label, double amount,
                            uint32_t date, int32_t link = 0)
    {
        device_link::AddTransferPair(from, to, Operation(label, -amount, date),
                                     Operation(label, amount, date),
                                     link != 0 ? link : from.NewVirementLink());
    }

    std::string DataPathOf(const char* device)
    {
        uint8_t path[256] = {};
        EXPECT_TRUE(VRLSynchroGetDataPath(kPlatformPocketPC, Text(device).GetPtr(), path));
        return std::string(PStringView(path));
    }
    int32_t LastError(const char* device)
    {
        VRLDazodoSynchroPrefs prefs;
        EXPECT_TRUE(ReadDevicePrefs(kPlatformPocketPC, Text(device).GetPtr(), prefs));
        return prefs.lastError;
    }
    // A whole sync of that handheld: the merge, then the push that clears its journal; the last
    // error it stores is its own, as a session's push clears an earlier one.
    void RunAs(const char* device)
    {
        VRLDazodoSynchroPrefs prefs;
        if (ReadDevicePrefs(kPlatformPocketPC, Text(device).GetPtr(), prefs) && prefs.lastError != 0) {
            prefs.lastError = 0;
            ASSERT_TRUE(WriteDevicePrefs(kPlatformPocketPC, Text(device).GetPtr(), prefs));
        }
        Later();
        ASSERT_TRUE(SynchroniseDataFile(kPlatformPocketPC, device, DataPathOf(device))) << device;
        ClearSynchroJournal(kPlatformPocketPC, device);
    }
    // The group's and the devices' folder copied beside it (SaveStart), and put back as the copy
    // holds it (BackToStart): where each point of a cut table starts again.
    std::filesystem::path StartCopy() const { return mRoot.string() + ".start"; }
    void SaveStart()
    {
        std::filesystem::remove_all(StartCopy());
        std::filesystem::copy(mRoot, StartCopy(), std::filesystem::copy_options::recursive);
    }
    void BackToStart()
    {
        std::filesystem::remove_all(mRoot);
        std::filesystem::copy(StartCopy(), mRoot, std::filesystem::copy_options::recursive);
    }
    // The folder as the copy holds it, the clock at `now` and the stamps at `stamp`.
    void BackTo(int64_t now, uint32_t stamp)
    {
        BackToStart();
        mNow = now;
        mStamp = stamp;
        port::SetFrozenLocalTime(mNow);
        port::SetFrozenMillisecondCounter(uint64_t(mNow) * 1000);
        StepTrace().clear();
    }
    // A sync of that handheld cut at write or point `point` in the way `cut` says; answers whether
    // it was cut (a kill always is: nothing is pushed). A run that saved its file gives it to the
    // device; one that did not leaves the device its own.
    bool CutSync(const char* device, Cut cut, long point)
    {
        std::string held;
        port::ReadFileContents(DataPathOf(device), held);
        Later();
        if (cut == Cut::kKill) {
            const pid_t child = ::fork();
            EXPECT_GE(child, 0);
            if (child == 0) {
                ::setenv("VIRELLE_DEVICE_KILL_AT", std::to_string(point).c_str(), 1);
                SynchroniseDataFile(kPlatformPocketPC, device, DataPathOf(device));
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_EQ(port::ReplaceFileContents(DataPathOf(device), held), 0u);
            mKilled = WIFSIGNALED(status);
            return true;
        }
        port::WriteFaults faults;
        faults.failAt = point;
        switch (cut) {
        case Cut::kOwnStop:
            faults.affects = [](std::string_view path) { return path.find("Virelle Dazodo") != path.npos; };
            faults.error = port::kErrorIoDevice;
            break;
        case Cut::kJournalFails:
            faults.affects = [](std::string_view path) { return path.find(".journal") != path.npos; };
            faults.error = port::kErrorIoDevice;
            break;
        case Cut::kIoError:
            faults.error = port::kErrorIoDevice;
            break;
        case Cut::kGroupIoError: // a removable or network disk gone
            faults.affects = [](std::string_view path) { return path.find("Virelle Dazodo") == path.npos; };
            faults.error = port::kErrorIoDevice;
            break;
        case Cut::kRefused:
            faults.error = port::kErrorAccessDenied;
            break;
        default:
            faults.error = port::kErrorDiskFull;
            faults.namesFail = false;
            break;
        }
        port::SetWriteFaults(&faults);
        const bool saved = SynchroniseDataFile(kPlatformPocketPC, device, DataPathOf(device));
        port::SetWriteFaults(nullptr);
        if (saved)
            ClearSynchroJournal(kPlatformPocketPC, device);
        else
            EXPECT_EQ(port::ReplaceFileContents(DataPathOf(device), held), 0u);
        return faults.counted >= point;
    }

    // A sync of that handheld on a disk that fails every write from write `point` on in the way
    // `cut` says, until it is repaired: the run, the journal's clearing after a push of what it
    // saved, and Virelle started meanwhile (the group and every account opened, then quit) all
    // meet it; a full disk still takes `partial` bytes of its first failing write, opens files
    // and renames them. Then the disk is repaired and Virelle started again. Answers whether the
    // run met the failure.
    bool DiskCutSync(const char* device, Cut cut, long point)
    {
        std::string held;
        port::ReadFileContents(DataPathOf(device), held);
        Later();
        port::WriteFaults faults;
        faults.failAt = point;
        faults.error = cut == Cut::kDiskFull    ? port::kErrorDiskFull
                       : cut == Cut::kDiskFails ? port::kErrorIoDevice
                                                : port::kErrorAccessDenied;
        if (cut == Cut::kDiskFull) {
            faults.namesFail = false;
            faults.opensFail = false;
            faults.partial = uint32_t(1 + point * 37 % 300);
        }
        port::SetWriteFaults(&faults);
        const bool saved = SynchroniseDataFile(kPlatformPocketPC, device, DataPathOf(device));
        if (saved)
            ClearSynchroJournal(kPlatformPocketPC, device);
        const bool reached = faults.counted >= point;
        OpenEveryCompte();
        port::SetWriteFaults(nullptr);
        if (!saved) {
            EXPECT_EQ(port::ReplaceFileContents(DataPathOf(device), held), 0u);
        }
        OpenEveryCompte();
        return reached;
    }
    // Virelle started: the group and every account opened (a repair the person answers Oui),
    // then quit.
    void OpenEveryCompte()
    {
        CPScriptedDialogServices dialogs;
        for (int k = 0; k < 2 * kComptes; ++k)
            dialogs.AnswerYes();
        // A disk that fails may refuse an opening; Virelle says so and the files stay.
        DesktopSession desktop(Program());
        if (!desktop.mContainer.OpenGroupe(Groupe("Famille"), false))
            return;
        std::unique_ptr<VRLWinCompte> comptes[kComptes];
        for (int k = 0; k < kComptes; ++k) {
            try {
                comptes[k].reset(desktop.OpenCompte(Compte(kCompteNames[k])));
            } catch (const CPException&) {
            }
        }
    }

    // Each account's entries as the desktop walks them.
    Sides Desktop()
    {
        Sides sides = WalkDesktop<Entry>(mGroupeId, mIds, [](const VRLDazodoSynchroOperation& op,
                                                              const std::vector<VRLDazodoSynchroSousOp>&) {
            return Entry{TextOf(op.label), Cents(op.amount), uint32_t(op.date.Stored()) / 86400 * 86400};
        });
        for (auto& side : sides)
            std::sort(side.begin(), side.end());
        return sides;
    }
    // Each account's live operations as the handheld's file holds them, as `make(operation, file)`
    // gives them, sorted.
    template <class Kept, class Make> std::vector<std::vector<Kept>> HeldAs(const char* device, Make make)
    {
        DazodoDataContents c;
        LoadDazodoDataFile(DataPathOf(device), c);
        std::vector<std::vector<Kept>> sides;
        for (const int16_t id : mIds) {
            std::vector<Kept> side;
            for (const DazodoOperation& op : c.operations)
                if (op.compte_id == ToFileId(id) && !(op.hdr.flags & OHF_DELETED))
                    side.push_back(make(op, c));
            std::sort(side.begin(), side.end());
            sides.push_back(side);
        }
        return sides;
    }
    // Each account's entries as the handheld's file holds them.
    Sides HeldBy(const char* device)
    {
        return HeldAs<Entry>(
            device, [](const DazodoOperation& op, const DazodoDataContents&) { return EntryOf(op); });
    }
    static Entry EntryOf(const DazodoOperation& op)
    {
        return Entry{Str255::FromBytes(DazodoText(op.libelle)).ToUtf8(),
                     (op.recette ? 1 : -1) * int64_t(op.montant), op.date / 86400 * 86400};
    }
    int CompteOf(uint32_t fileId) const
    {
        for (int k = 0; k < kComptes; ++k)
            if (ToFileId(mIds[size_t(k)]) == fileId)
                return k;
        return -1;
    }

    // What every side should hold: the plain entries and both halves of each linked transfer.
    Sides Expected() const
    {
        Sides sides(kComptes);
        for (int k = 0; k < kComptes; ++k)
            sides[size_t(k)] = mPlain[size_t(k)];
        for (const Pair& pair : mPairs)
            if (pair.state == Pair::kLinked)
                for (const Half& half : pair.half)
                    sides[size_t(half.compte)].push_back(half.entry);
        for (const Single& single : mSingles)
            if (single.live)
                sides[size_t(single.compte)].push_back(single.entry);
        for (auto& side : sides)
            std::sort(side.begin(), side.end());
        return sides;
    }
    // Whether each single entry the desktop holds is ticked there and on the handhelds as the
    // model says.
    void ExpectTicks(const std::string& what, std::initializer_list<int> devices)
    {
        std::map<std::string, bool> desktop;
        WalkDesktop<int>(
            mGroupeId, mIds,
            [&](const VRLDazodoSynchroOperation& op, const std::vector<VRLDazodoSynchroSousOp>&) {
                desktop[TextOf(op.label)] = op.state == 3;
                return 0;
            });
        for (const Single& single : mSingles) {
            if (!single.live)
                continue;
            EXPECT_EQ(desktop[single.name], single.ticked)
                << what << ": " << single.name << " ticked (desktop)";
            for (const int d : devices) {
                DazodoDataContents c;
                LoadDazodoDataFile(DataPathOf(kDevices[d]), c);
                for (const DazodoOperation& op : c.operations)
                    if (!(op.hdr.flags & OHF_DELETED) && DazodoText(op.libelle) == W(single.name)) {
                        EXPECT_EQ(op.etat == kEtatPointe, single.ticked)
                            << what << ": " << single.name << " ticked (" << kDevices[d] << ")";
                    }
            }
        }
    }
    // Every live operation the account's file keeps: its history part's, then its working area's.
    static std::vector<OperationRecord> StoredOperations(VRLWinCompte& compte)
    {
        std::vector<OperationRecord> stored;
        const CompteBlockArea& history = compte.GetHistoryArea();
        OperationRecord record;
        int32_t position = 0;
        for (bool more = history.FirstOperation(record, position); more;
             more = history.NextOperation(record, position))
            stored.push_back(record);
        for (int16_t n = 1; n <= int16_t(compte.GetOperationCount()); ++n)
            if (compte.GetNthOperation(n, record, position))
                stored.push_back(record);
        return stored;
    }
    // An account's working history date as "Date d'historique de travail…" leaves it: the account
    // copied with that date and the copy put in its place.
    void SetHistoryDate(int compte, uint32_t date)
    {
        const std::string name = kCompteNames[compte];
        mHistoryDates[compte] = date;
        CPScriptedDialogServices dialogs;
        dialogs.AnswerYes(); // the repair a kill inside a write leaves
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> opened(desktop.OpenCompte(Compte(name)));
            ASSERT_NE(opened, nullptr);
            opened->SaveCopyTo(Compte(name + " histo"), nullptr, 0, int32_t(date));
        });
        for (const char* type : {".CPT", ".RSC"})
            std::filesystem::rename(mRoot / (name + " histo" + type), mRoot / (name + type));
    }

    // Each linked transfer of the model is one pair on the desktop: the transfer in its account
    // naming the counterpart's account, the counterpart under its link, wherever the account keeps
    // them.
    void ExpectLinked(const std::string& what)
    {
        CPScriptedDialogServices dialogs;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> comptes[kComptes];
            for (int k = 0; k < kComptes; ++k)
                comptes[k].reset(desktop.OpenCompte(Compte(kCompteNames[k])));
            const auto find = [&](int k, const std::string& name, bool expense) {
                std::vector<OperationRecord> found;
                for (const OperationRecord& record : StoredOperations(*comptes[k]))
                    if (StartsWith(TextOf(record.label), name) && (record.amount < 0) == expense)
                        found.push_back(record);
                return found;
            };
            for (const Pair& pair : mPairs) {
                if (pair.state != Pair::kLinked)
                    continue;
                const auto transfers = find(pair.half[0].compte, pair.name, true);
                const auto counterparts = find(pair.half[1].compte, pair.name, false);
                ASSERT_EQ(transfers.size(), 1u) << what << ": " << pair.name;
                ASSERT_EQ(counterparts.size(), 1u) << what << ": " << pair.name;
                const OperationRecord& transfer = transfers[0];
                const OperationRecord& counterpart = counterparts[0];
                EXPECT_NE(int32_t(transfer.transferLink), 0) << what << ": " << pair.name;
                EXPECT_EQ(int32_t(counterpart.counterpartNumber), int32_t(transfer.transferLink))
                    << what << ": " << pair.name;
                CPFileSpec target;
                EXPECT_TRUE(comptes[pair.half[0].compte]->LocateDestination(transfer.targetId, target, false) &&
                            comptes[pair.half[1].compte]->IsFile(target))
                    << what << ": " << pair.name << " names another account";
            }
        });
    }
    // Each linked transfer of the model is one pair on the handheld too: its halves name each
    // other (the number and account), so VRLPocket shows them as a transfer and asks for the other
    // half at a deletion; every other entry names none.
    void ExpectHandheldLinks(const std::string& what, int d)
    {
        DazodoDataContents c;
        LoadDazodoDataFile(DataPathOf(kDevices[d]), c);
        std::vector<const DazodoOperation*> live;
        for (const DazodoOperation& op : c.operations)
            if (!(op.hdr.flags & OHF_DELETED))
                live.push_back(&op);
        std::set<const DazodoOperation*> paired;
        for (const Pair& pair : mPairs) {
            if (pair.state != Pair::kLinked)
                continue;
            const DazodoOperation* half[2] = {nullptr, nullptr};
            for (const DazodoOperation* op : live)
                if (StartsWith(Str255::FromBytes(DazodoText(op->libelle)).ToUtf8(), pair.name))
                    half[op->recette ? 1 : 0] = op;
            if (half[0] == nullptr || half[1] == nullptr)
                continue; // told by the entries' check
            for (int h = 0; h < 2; ++h) {
                EXPECT_EQ(half[h]->opliee_id, half[1 - h]->hdr.id) << what << ": " << pair.name << " half " << h
                                                                   << " on " << kDevices[d];
                EXPECT_EQ(half[h]->compteopliee_id, half[1 - h]->compte_id)
                    << what << ": " << pair.name << " half " << h << " on " << kDevices[d];
                paired.insert(half[h]);
            }
        }
        for (const DazodoOperation* op : live) {
            if (!paired.count(op)) {
                EXPECT_EQ(op->opliee_id, 0u) << what << ": " << Str255::FromBytes(DazodoText(op->libelle)).ToUtf8()
                                             << " names another half on " << kDevices[d];
            }
        }
    }
    void Check(const std::string& what, std::initializer_list<int> devices)
    {
        const Sides expected = Expected();
        EXPECT_EQ(Desktop(), expected) << what << " (desktop)";
        for (const int d : devices) {
            EXPECT_EQ(HeldBy(kDevices[d]), expected) << what << " (" << kDevices[d] << ")";
            ExpectHandheldLinks(what, d);
            const int32_t error = LastError(kDevices[d]);
            EXPECT_TRUE(error == kSynchroErrorNone || error == kSynchroErrorCompteRepaired)
                << what << ": last error " << error << " on " << kDevices[d];
        }
        ExpectLinked(what);
        if (!mSingles.empty())
            ExpectTicks(what, devices);
    }

    // The group, its entries and its transfers (`made`, under one `link` when not 0), synchronised
    // on both handhelds; `seed` draws the day the clock is frozen on.
    void MakeFamille(uint32_t seed = 0, const std::vector<Made>& made = {{0, 1, 7000}, {1, 2, 3000}},
                     int32_t link = 0);
    // Account `compte` taken out of the group ("Retirer du groupe"); its file stays.
    void TakeOutOfGroup(int compte)
    {
        WithDesktop("Famille", [&](DesktopSession&, VRLUserPreferences& groupe) {
            int16_t position = 0;
            ASSERT_TRUE(groupe.GetCompteRefPosition(mIds[size_t(compte)], position));
            groupe.RemoveCompteRef(position);
        });
    }
    // The frozen clock one second on.
    void Later()
    {
        port::SetFrozenLocalTime(++mNow);
        port::SetFrozenMillisecondCounter(uint64_t(mNow * 1000 + mTickOffset));
    }

    // The model's sync of handheld `d`: its changes applied by the pair's rule.
    void ApplyHandheld(int d);
    // The handheld's store over device `d`'s file: `change` runs on it, then it is saved.
    void OnHandheld(int d, const std::function<void(CDazodoDataStore&)>& change)
    {
        CDazodoDataStore store;
        store.OpenDataFile(DataPathOf(kDevices[d]));
        ASSERT_EQ(store.Load(), 0);
        store.SelectGroupe(0);
        change(store);
        ASSERT_TRUE(store.Save());
    }
    int PositionOfCompte(CDazodoDataStore& store, int compte) const
    {
        return store.PositionOf(kKindCompte, store.FindById(kKindCompte, ToFileId(mIds[size_t(compte)]), 0, 0));
    }
    // Handheld `d` moves the entry `label` to account `to`, as the entry screen does.
    void MoveOnHandheld(int d, const std::string& label, int to)
    {
        OnHandheld(d, [&](CDazodoDataStore& store) {
            for (size_t i = 0; i < store.Data().operations.size(); ++i) {
                const DazodoOperation& op = store.Data().operations[i];
                if (!(op.hdr.flags & OHF_DELETED) && DazodoText(op.libelle) == W(label)) {
                    store.BeginExistingEntry(int(i));
                    store.Entry().comptePos = int16_t(PositionOfCompte(store, to));
                    store.CommitOperation(int(i), ++mStamp);
                    return;
                }
            }
            ADD_FAILURE() << label << " not on " << kDevices[d];
        });
    }
    // Where each label is on one side: "compte:cents", every place it holds.
    static std::map<std::string, std::vector<std::string>> Places(const Sides& sides)
    {
        std::map<std::string, std::vector<std::string>> places;
        for (size_t k = 0; k < sides.size(); ++k)
            for (const Entry& entry : sides[k])
                places[entry.label].push_back(std::string(kCompteNames[k]) + ":" +
                                              std::to_string(entry.cents));
        return places;
    }
    // Virelle gives Courant's "T1" the amount `cents`; its other half follows at once, or by an
    // event posted to its account (`post`, Oui to the question).
    void SetAmountInCourant(int64_t cents, bool post)
    {
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
            for (int16_t n = 1; n <= int16_t(courant->GetOperationCount()); ++n) {
                OperationRecord record;
                int32_t position = 0;
                if (!courant->GetNthOperation(n, record, position) || !StartsWith(TextOf(record.label), "T1"))
                    continue;
                const OperationRecord before = record;
                record.amount = double(cents) / 100.0;
                courant->ModifyOperation(position, record);
                // "Poster un événement de modification de "T1 DV" dans le compte "Epargne" ?"
                CPScriptedDialogServices dialogs;
                dialogs.AnswerYes();
                if (courant->PropagateVirementChange(&before, &record, true, post))
                    courant->ModifyOperation(position, record);
                return;
            }
            ADD_FAILURE() << "no T1 in Courant";
        });
    }
    // Handheld `d` gives half `half` of transfer `name` the amount `montant` (cents, unsigned).
    void SetHalfAmount(int d, const std::string& name, int half, int64_t montant)
    {
        OnHandheld(d, [&](CDazodoDataStore& store) {
            const int index = IndexOfHalf(store, name, half);
            ASSERT_GE(index, 0);
            store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
            store.Entry().montant = montant;
            store.CommitOperation(index, ++mStamp);
        });
    }
    // The person deletes the entry, and with it the other half of a transfer where VRLPocket asks
    // (Oui to 174): the transfer goes.
    static void DeleteWithItsPair(CDazodoDataStore& store, int index) { store.DeleteOperation(index, true); }
    // The live record of a half of `pair` on the store: the expense or the income.
    static int IndexOfHalf(CDazodoDataStore& store, const std::string& name, int half)
    {
        for (size_t i = 0; i < store.Data().operations.size(); ++i) {
            const DazodoOperation& op = store.Data().operations[i];
            if (!(op.hdr.flags & OHF_DELETED) && bool(op.recette) == (half == 1) &&
                StartsWith(Str255::FromBytes(DazodoText(op.libelle)).ToUtf8(), name))
                return int(i);
        }
        return -1;
    }

    // A half of `name` as the handheld's file holds it (the store holds its days in another form
    // between a load and a save).
    Half HalfInFile(int d, const std::string& name, int h)
    {
        DazodoDataContents c;
        LoadDazodoDataFile(DataPathOf(kDevices[d]), c);
        for (const DazodoOperation& op : c.operations)
            if (!(op.hdr.flags & OHF_DELETED) && bool(op.recette) == (h == 1) &&
                StartsWith(Str255::FromBytes(DazodoText(op.libelle)).ToUtf8(), name))
                return Half{CompteOf(op.compte_id), EntryOf(op)};
        ADD_FAILURE() << name << " half " << h << " not on " << kDevices[d];
        return {};
    }

    // A single entry as the handheld's file holds it.
    Half SingleInFile(int d, const std::string& name)
    {
        DazodoDataContents c;
        LoadDazodoDataFile(DataPathOf(kDevices[d]), c);
        for (const DazodoOperation& op : c.operations)
            if (!(op.hdr.flags & OHF_DELETED) && DazodoText(op.libelle) == W(name))
                return Half{CompteOf(op.compte_id), EntryOf(op)};
        ADD_FAILURE() << name << " not on " << kDevices[d];
        return {};
    }

    // One drawn step; answers what it did, for the failure messages.
    std::string Step(std::mt19937& random);
    std::string HandheldChange(std::mt19937& random, int d);
    std::string NewTransfer(std::mt19937& random, int d);
    std::string DesktopChange(std::mt19937& random);
    std::string PlainMove(std::mt19937& random, int d);
    std::string NewSingle(std::mt19937& random, int d);
    std::string SingleChange(std::mt19937& random, int d);
    std::string DesktopCorrection(std::mt19937& random);
    // After a cut run of handheld `d`: a single entry new there that the run stored is the
    // desktop's now, and only what the handheld changes after it is a change.
    void TakeSinglesStoredBy(int d);
    // Likewise a pair whose label, day and amount changed there the run stored and settled: both
    // halves hold them on the desktop, so a deletion answered Non after it keeps the other half
    // as it now stands (the changes stay to make again: the next run finds them made). Where the
    // halves are stays for the next run to decide.
    void TakePairsStoredBy(int d);
    static Entry PairAsChanged(const Pair& pair, const std::vector<std::pair<int, Pending>>& halves);
    // Each seed's walk from a fresh group.
    void Walk(const std::vector<uint32_t>& seeds);
    // No group, no device settings, an empty model: where each seed's walk starts.
    void ClearWalk();
    // A history date set, moved or removed on account `k`: 20 to 59 days back, or none; answers
    // what it did.
    std::string DrawHistoryDate(std::mt19937& random, int k)
    {
        const unsigned days = random() % 5 == 0 ? 0 : 20 + random() % 40;
        SetHistoryDate(k, days == 0 ? 0 : mToday - days * 86400);
        return std::string("Virelle: ") + kCompteNames[k] + " history date " +
               (days == 0 ? std::string("removed") : std::to_string(days) + " days back") + "; ";
    }
    // The steps of a seed that failed, and the trace of the syncs of its last step.
    static void PrintSteps(const std::vector<std::string>& steps)
    {
        for (size_t s = 0; s < steps.size(); ++s)
            std::printf("  step %zu: %s\n", s, steps[s].c_str());
        std::printf("the trace of the last step's syncs:\n%s", StepTrace().c_str());
    }

    bool PendingElsewhere(size_t p, int d) const
    {
        for (int other = 0; other < 2; ++other)
            if (other != d && (mPending[other].count(p * 2) || mPending[other].count(p * 2 + 1)))
                return true;
        return false;
    }
    bool DeletionPending(size_t p) const
    {
        for (int d = 0; d < 2; ++d)
            for (int h = 0; h < 2; ++h)
                if (auto at = mPending[d].find(p * 2 + size_t(h)); at != mPending[d].end() && at->second.deleted)
                    return true;
        return false;
    }

    std::vector<int16_t> mIds;
    int16_t mGroupeId = 0;
    std::vector<std::vector<Entry>> mPlain = std::vector<std::vector<Entry>>(kComptes);
    std::vector<Pair> mPairs;
    std::map<size_t, Pending> mPending[2]; // per handheld, by pair * 2 + half
    std::vector<Single> mSingles;
    std::map<size_t, SinglePending> mSinglePending[2]; // per handheld, by single
    bool mMonths = false; // steps also draw single entries, and cut a sync by a failing disk
    std::map<std::string, int> mPlainMoves[2]; // per handheld, a plain entry's label: the account
    std::set<size_t> mMovedSince[2];           // per handheld, the halves the other moved since its last sync
    std::set<std::string> mPlainMovedSince[2]; // per handheld, the plain entries the other moved since then
    int mCutOf = -1;                       // the handheld whose sync was cut, to finish next
    int64_t mNow = 0;                      // the frozen clock: local seconds from 1970
    uint32_t mStamp = 0;                   // the change stamps the stores take, in order
    uint32_t mToday = 0;
    int mNextName = 1;
    bool mKilled = false; // the last kill reached its point
    int mOldDays = 0;     // not 0: each account also holds "<account> 4", made that many days ago
    bool mHistoryDraws = false; // steps also set, move or remove an account's working history date
    uint32_t mHistoryDates[kComptes] = {0, 0, 0};
    FourCharCode mLivretDevise = kEuro; // dollars: one is 0.92 of the reference currency
    bool mRealClock = false;            // the group is made an hour before the real clock's time
    int64_t mTickOffset = 0;            // the frozen tick counter less the frozen clock, in milliseconds
    // Entries of a test's own, added to the accounts' files with the others.
    std::function<void(std::vector<VRLWinCompte*>&)> mMoreEntries;
};

uint32_t DayOf(uint32_t seconds)
{
    return seconds / 86400 * 86400;
}

void SynchroPairWalk::MakeFamille(uint32_t seed, const std::vector<Made>& made, int32_t link)
{
    // The clock is frozen on a day the seed draws, at 10:00, and moves one second a sync (the
    // tick counter with it: a record's new id starts from it), and the numbers the program draws
    // follow the seed: what the files stamp (a record's change, a block's making), the ids and
    // the links they hold are the same from run to run.
    mNow = kFirstMorning + int64_t(seed % 1000) * 86400;
    uint64_t ticks = uint64_t(mNow) * 1000;
    if (mRealClock) {
        // An hour back on the real clock, so that the runs after the group's making meet the
        // clock moving on.
        port::SetFrozenLocalTime(std::nullopt);
        port::SetFrozenMillisecondCounter(std::nullopt);
        mNow = port::GetLocalTimeSeconds() - 3600;
        const uint64_t real = port::GetMillisecondCounter();
        ticks = real > 3600000 ? real - 3600000 : 0;
    }
    mTickOffset = int64_t(ticks) - mNow * 1000;
    port::SetFrozenLocalTime(mNow);
    port::SetFrozenMillisecondCounter(ticks);
    port::SeedDraws(seed);
    mToday = DayOf(uint32_t(mNow));
    mStamp = uint32_t(mNow);
    const uint32_t noon = mToday + 12 * 3600;
    mIds = MakeGroupe("Famille", {{"Courant"}, {"Epargne"}, {"Livret", mLivretDevise}},
                      [&](VRLUserPreferences& groupe, std::vector<VRLWinCompte*>& comptes) {
                          if (const int16_t dollar = groupe.FindDeviseId(int32_t(kDollar)); dollar != 0) {
                              Devise devise;
                              groupe.GetDevisesSet().ReadRecord(dollar, devise);
                              devise.rate = 0.92;
                              groupe.GetDevisesSet().WriteRecord(dollar, devise);
                          }
                          if (mMoreEntries)
                              mMoreEntries(comptes);
                          for (int k = 0; k < kComptes; ++k)
                              for (int n = 1; n <= 3; ++n) {
                                  const std::string label = std::string(kCompteNames[k]) + " " + std::to_string(n);
                                  const double amount = (k == 0 ? -1.0 : 1.0) * (10.0 * n + k);
                                  int32_t position = 0;
                                  OperationRecord record = Operation(label, amount, noon - uint32_t(n) * 86400);
                                  comptes[size_t(k)]->AddOperation(record, position, false);
                              }
                          for (int k = 0; k < kComptes && mOldDays > 0; ++k) {
                              const std::string label = std::string(kCompteNames[k]) + " 4";
                              int32_t position = 0;
                              OperationRecord record =
                                  Operation(label, 500.0 + k, noon - uint32_t(mOldDays) * 86400);
                              comptes[size_t(k)]->AddOperation(record, position, false);
                          }
                          for (const Made& m : made) {
                              Pair pair;
                              pair.name = "T" + std::to_string(mNextName++);
                              const uint32_t date = noon - uint32_t(m.daysAgo) * 86400;
                              AddTransfer(*comptes[size_t(m.from)], *comptes[size_t(m.to)], pair.name + " DV",
                                          double(m.cents) / 100.0, date, link);
                              pair.half[0] = {m.from, Entry{pair.name + " DV", -m.cents, DayOf(date)}};
                              pair.half[1] = {m.to, Entry{pair.name + " DV", m.cents, DayOf(date)}};
                              mPairs.push_back(pair);
                          }
                      });
    // Each account chosen under its own name, its file's name with it as the set-up stores them
    // (the sync finds an account taken out of the group by that name).
    VRLDazodoSynchroGroupeComptes chosen;
    for (int k = 0; k < kComptes; ++k) {
        VRLDazodoSynchroGroupeCompte item;
        item.compteId = mIds[size_t(k)];
        SetText(item.name, kCompteNames[k]);
        SetText(item.shortName, kCompteNames[k]);
        chosen.AppendItem(item);
    }
    for (const char* device : kDevices) {
        const int16_t id = AddDeviceGroup(Groupe("Famille"), std::nullopt, {}, kPlatformPocketPC, device);
        mGroupeId = id;
        ASSERT_TRUE(WriteDeviceGroupAccounts(kPlatformPocketPC, Text(device).GetPtr(), id,
                                             Groupe("Famille").name, VRLDazodoSynchroGroupeHeader{}, chosen));
    }
    for (const char* device : kDevices)
        RunAs(device);
    // The days as the sync gives them.
    const Sides desktop = Desktop();
    for (int k = 0; k < kComptes; ++k) {
        mPlain[size_t(k)].clear();
        for (const Entry& entry : desktop[size_t(k)])
            if (entry.label.rfind("T", 0) != 0) {
                mPlain[size_t(k)].push_back(entry);
            } else {
                for (Pair& pair : mPairs)
                    for (Half& half : pair.half) {
                        if (half.compte == k && StartsWith(entry.label, pair.name))
                            half.entry.date = entry.date;
                    }
            }
    }
}

Entry SynchroPairWalk::PairAsChanged(const Pair& pair, const std::vector<std::pair<int, Pending>>& halves)
{
    // Each field the handheld changed takes the value of the half that changed it last; a field
    // it did not change keeps the desktop's.
    Entry given = pair.half[0].entry;
    const auto lastOf = [&halves](bool Pending::*field) {
        const Pending* last = nullptr;
        for (const auto& each : halves)
            if (each.second.*field && (last == nullptr || each.second.stamp > last->stamp))
                last = &each.second;
        return last;
    };
    if (const Pending* last = lastOf(&Pending::amount))
        given.cents = last->half.entry.cents;
    if (const Pending* last = lastOf(&Pending::day))
        given.date = last->half.entry.date;
    if (const Pending* last = lastOf(&Pending::label))
        given.label = last->half.entry.label;
    return given;
}

void SynchroPairWalk::TakePairsStoredBy(int d)
{
    std::map<size_t, std::vector<std::pair<int, Pending>>> byPair;
    for (const auto& [key, pending] : mPending[d])
        byPair[key / 2].emplace_back(int(key % 2), pending);
    const Sides desktop = Desktop();
    for (const auto& [p, halves] : byPair) {
        Pair& pair = mPairs[p];
        if (pair.state != Pair::kLinked ||
            std::any_of(halves.begin(), halves.end(), [](const auto& each) { return each.second.deleted; }))
            continue;
        const Entry given = PairAsChanged(pair, halves);
        const auto asHalf = [&given](int h) {
            Entry entry = given;
            entry.cents = (h == 0 ? -1 : 1) * std::llabs(given.cents);
            return entry;
        };
        // Each half where the handheld put it or, the run stopped before its move, where it was.
        bool held = true;
        for (int h = 0; h < 2 && held; ++h) {
            std::set<int> where = {pair.half[h].compte};
            for (const auto& [k, pending] : halves)
                if (k == h)
                    where.insert(pending.half.compte);
            held = std::any_of(where.begin(), where.end(), [&](int compte) {
                const auto& side = desktop[size_t(compte)];
                return std::find(side.begin(), side.end(), asHalf(h)) != side.end();
            });
        }
        if (held)
            for (int h = 0; h < 2; ++h)
                pair.half[h].entry = asHalf(h);
    }
}

void SynchroPairWalk::ApplyHandheld(int d)
{
    std::map<size_t, std::vector<std::pair<int, Pending>>> byPair;
    for (const auto& [key, pending] : mPending[d])
        byPair[key / 2].emplace_back(int(key % 2), pending);
    mPending[d].clear();
    mMovedSince[d].clear();
    mPlainMovedSince[d].clear();
    for (auto& [p, halves] : byPair) {
        Pair& pair = mPairs[p];
        if (pair.state == Pair::kNew) {
            // Made on this handheld: what it kept of it arrives, linked when it kept both halves.
            bool deleted[2] = {false, false};
            for (const auto& [h, pending] : halves)
                deleted[h] = pending.deleted;
            if (!deleted[0] && !deleted[1]) {
                pair.state = Pair::kLinked;
            } else {
                pair.state = Pair::kGone;
                for (int h = 0; h < 2; ++h)
                    if (!deleted[h])
                        mPlain[size_t(pair.half[h].compte)].push_back(pair.half[h].entry);
            }
            continue;
        }
        if (pair.state != Pair::kLinked)
            continue;
        if (std::any_of(halves.begin(), halves.end(), [](const auto& each) { return each.second.deleted; })) {
            pair.state = Pair::kGone;
            // Non to the question of the linked half: the other half stays, plain, with the
            // fields this handheld changed of it over what the desktop holds.
            const auto non = std::find_if(halves.begin(), halves.end(),
                                          [](const auto& each) { return each.second.keepsOther; });
            if (non != halves.end()) {
                const int k = 1 - non->first;
                Half kept = pair.half[k];
                for (const auto& [h, pending] : halves) {
                    if (h != k || pending.deleted)
                        continue;
                    kept.compte = pending.half.compte;
                    if (pending.amount)
                        kept.entry.cents = pending.half.entry.cents;
                    if (pending.day)
                        kept.entry.date = pending.half.entry.date;
                    if (pending.label)
                        kept.entry.label = pending.half.entry.label;
                }
                mPlain[size_t(kept.compte)].push_back(kept.entry);
            }
            continue;
        }
        // Each half moved stays where the handheld put it.
        const Entry given = PairAsChanged(pair, halves);
        for (const auto& [h, pending] : halves) {
            if (pending.half.compte != pair.half[h].compte)
                mMovedSince[1 - d].insert(p * 2 + size_t(h));
            pair.half[h].compte = pending.half.compte;
        }
        for (int h = 0; h < 2; ++h) {
            pair.half[h].entry = given;
            pair.half[h].entry.cents = (h == 0 ? -1 : 1) * std::llabs(given.cents);
        }
    }
    for (const auto& move : mPlainMoves[d]) {
        mPlainMovedSince[1 - d].insert(move.first);
        for (auto& side : mPlain) {
            const auto at =
                std::find_if(side.begin(), side.end(), [&](const Entry& e) { return e.label == move.first; });
            if (at != side.end()) {
                const Entry entry = *at;
                side.erase(at);
                mPlain[size_t(move.second)].push_back(entry);
                break;
            }
        }
    }
    mPlainMoves[d].clear();
    // A single entry new there arrives as the handheld holds it; a change of one takes the fields
    // the handheld changed, over what the desktop holds.
    for (const auto& [s, pending] : mSinglePending[d]) {
        Single& single = mSingles[s];
        if (pending.isNew) {
            single.live = true;
            single.entry = pending.entry;
            single.ticked = pending.ticked;
            continue;
        }
        if (pending.amount)
            single.entry.cents = pending.entry.cents;
        if (pending.tick)
            single.ticked = pending.ticked;
    }
    mSinglePending[d].clear();
    // Whatever this handheld held as new and did not change is made now.
    for (size_t p = 0; p < mPairs.size(); ++p)
        if (mPairs[p].state == Pair::kNew && mPairs[p].newOn == d)
            mPairs[p].state = Pair::kLinked;
}

std::string SynchroPairWalk::HandheldChange(std::mt19937& random, int d)
{
    // A transfer whose halves this handheld holds where the desktop does (or where it put them),
    // which no other handheld is deleting and no one deleted.
    std::vector<size_t> candidates;
    for (size_t p = 0; p < mPairs.size(); ++p) {
        const Pair& pair = mPairs[p];
        if (pair.state == Pair::kGone || DeletionPending(p) || (pair.state == Pair::kNew && pair.newOn != d))
            continue;
        candidates.push_back(p);
    }
    if (candidates.empty())
        return "";
    const size_t p = candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)];
    Pair& pair = mPairs[p];
    const int h = int(random() % 2);
    std::ostringstream said;
    said << kDevices[d] << ": " << pair.name << (h == 0 ? " expense" : " income");
    bool changed = false;
    bool changedAmount = false, changedDay = false, changedLabel = false;
    int keptFields = -1; // Non to 174 over a changed other half: the fields changed there
    OnHandheld(d, [&](CDazodoDataStore& store) {
        const int index = IndexOfHalf(store, pair.name, h);
        const int other = IndexOfHalf(store, pair.name, 1 - h);
        if (index < 0) { // made on the other handheld after this one's last sync
            said.str("");
            return;
        }
        const DazodoOperation op = store.Data().operations[size_t(index)];
        // A half another handheld moved, or is moving, is not changed here: the desktop keeps no
        // trace of where a moved entry went once its handheld is synchronised, even when a later
        // move took it back to the account this handheld holds it in.
        const auto elsewhere = mPending[1 - d].find(p * 2 + size_t(h));
        if (pair.state == Pair::kLinked &&
            ((!mPending[d].count(p * 2 + size_t(h)) && CompteOf(op.compte_id) != pair.half[h].compte) ||
             mMovedSince[d].count(p * 2 + size_t(h)) ||
             (elsewhere != mPending[1 - d].end() && elsewhere->second.half.compte != pair.half[h].compte))) {
            said.str("");
            return;
        }
        if (pair.state == Pair::kNew) {
            // Made here and not yet synchronised: only its deletion, the question of the linked
            // half answered Oui or Non.
            const bool asked = op.opliee_id != 0;
            const bool both = random() % 2 == 0 && asked;
            if (!asked) {
                // A stopped run linked the pair and gave this half back as the desktop's, with no
                // link: the handheld asks nothing, so only this half goes and the other stays, plain.
                said << " deleted";
                pair.state = Pair::kLinked;
                store.DeleteOperation(index, false);
                mPending[d][p * 2 + size_t(h)] = Pending{pair.half[h], true, ++mStamp};
                mPending[d][p * 2 + size_t(h)].keepsOther = true;
                return;
            }
            said << " deleted, " << (both ? "Oui" : "Non");
            store.DeleteOperation(index, both);
            mPending[d][p * 2 + size_t(h)] = Pending{pair.half[h], true, ++mStamp};
            if (both && other >= 0)
                mPending[d][p * 2 + size_t(1 - h)] = Pending{pair.half[1 - h], true, mStamp};
            return;
        }
        const unsigned kind = random() % 8;
        // The other half, when the other handheld moved it since this one's last sync or is moving
        // it: what this handheld gives it (the amount it follows, what Non keeps of it) is a change
        // of a half moved elsewhere, not drawn (seeds 395, 605 and 757 of the months).
        const auto otherPending = mPending[1 - d].find(p * 2 + size_t(1 - h));
        const bool otherElsewhere = mMovedSince[d].count(p * 2 + size_t(1 - h)) != 0 ||
                                    (otherPending != mPending[1 - d].end() &&
                                     otherPending->second.half.compte != pair.half[1 - h].compte);
        if (kind == 0 && !PendingElsewhere(p, d)) {
            // A synchronised pair the handheld holds linked asks the question of the linked half:
            // Oui deletes both, Non keeps the other, which then stays plain with what this
            // handheld changed of it (its amount, when the deleted half's change made it follow).
            // A half given back without its link asks nothing: only it goes, the other stays plain.
            const bool asked = op.opliee_id != 0 && other >= 0;
            const bool both = asked && random() % 2 == 0;
            if (!both && otherElsewhere) {
                said.str("");
                return;
            }
            said << " deleted" << (asked ? (both ? ", Oui" : ", Non") : "");
            store.DeleteOperation(index, both);
            mPending[d][p * 2 + size_t(h)] = Pending{pair.half[h], true, ++mStamp};
            if (both) {
                mPending[d][p * 2 + size_t(1 - h)] = Pending{pair.half[1 - h], true, mStamp};
            } else if (asked || op.opliee_id == 0) {
                mPending[d][p * 2 + size_t(h)].keepsOther = true;
                const DazodoOperation* kept = other >= 0 ? &store.Data().operations[size_t(other)] : nullptr;
                if (kept != nullptr && (kept->hdr.flags & OHF_MODIFIED))
                    keptFields = int(HandheldChangedFields(*kept));
            }
            return;
        }
        // As the entry screen opens it: what the person types is told from what it showed, so the
        // other half follows only a typed amount.
        store.BeginExistingEntry(index);
        SaisieEntry& e = store.Entry();
        const bool amount = kind == 1 || kind == 5 || kind == 7;
        const bool day = kind == 2 || kind == 5 || kind == 7;
        const bool label = kind == 3 || kind == 6 || kind == 7;
        const bool account = kind == 4 || kind == 5 || kind == 6 || kind == 0;
        if (amount) {
            e.montant = 1000 + 100 * (random() % 90);
            said << " amount " << e.montant;
        }
        if (day) {
            e.date -= uint32_t(1 + random() % 5) * 86400;
            e.dateValeur = e.date;
            said << " day -" << (DayOf(op.date) - DayOf(e.date)) / 86400;
        }
        if (label) {
            const std::string text = pair.name + " L" + std::to_string(random() % 100);
            SetDazodoText(e.libelle, W(text));
            said << " label \"" << text << "\"";
        }
        if (account && !mPending[1 - d].count(p * 2 + size_t(h))) {
            // The account that holds neither half, on the desktop, here or on the other handheld.
            bool held[kComptes] = {false, false, false};
            held[pair.half[0].compte] = held[pair.half[1].compte] = true;
            held[CompteOf(op.compte_id)] = true;
            if (other >= 0)
                held[CompteOf(store.Data().operations[size_t(other)].compte_id)] = true;
            for (int half = 0; half < 2; ++half)
                if (auto at = mPending[1 - d].find(p * 2 + size_t(half)); at != mPending[1 - d].end())
                    held[at->second.half.compte] = true;
            for (int k = 0; k < kComptes; ++k)
                if (!held[k]) {
                    e.comptePos = int16_t(PositionOfCompte(store, k));
                    said << " moved to " << kCompteNames[k];
                }
        }
        if (amount && otherElsewhere && other >= 0) {
            said.str("");
            return;
        }
        store.CommitOperation(index, ++mStamp);
        // What the store took for a change: a field typed as it stood is none, and an entry
        // validated as it was keeps its stamp, so the other half's later change still gives the
        // pair its fields (seed 3048: a look at the expense after the income's rename).
        const uint16_t fields = FieldsThatDiffer(op, store.Data().operations[size_t(index)]);
        changedAmount = amount && (fields & kChangedAmount) != 0;
        changedDay = day && (fields & kChangedDate) != 0;
        changedLabel = label && (fields & kChangedLabel) != 0;
        changed = store.Data().operations[size_t(index)].hdr.stamp == mStamp;
        if (!changed)
            said << " validated unchanged";
    });
    if (keptFields >= 0) {
        // The other half as the saved file holds it, with what this handheld changed of it.
        const uint16_t fields = uint16_t(keptFields);
        mPending[d][p * 2 + size_t(1 - h)] =
            Pending{HalfInFile(d, pair.name, 1 - h), false, mStamp, (fields & kChangedAmount) != 0,
                    (fields & kChangedDate) != 0, (fields & kChangedLabel) != 0};
    }
    if (changed) {
        // A second change before the sync adds its fields to the first's.
        const auto earlier = mPending[d].find(p * 2 + size_t(h));
        const bool was = earlier != mPending[d].end() && !earlier->second.deleted;
        mPending[d][p * 2 + size_t(h)] =
            Pending{HalfInFile(d, pair.name, h), false, mStamp, changedAmount || (was && earlier->second.amount),
                    changedDay || (was && earlier->second.day), changedLabel || (was && earlier->second.label)};
    }
    return said.str();
}

std::string SynchroPairWalk::NewTransfer(std::mt19937& random, int d)
{
    Pair pair;
    pair.name = "T" + std::to_string(mNextName++);
    pair.state = Pair::kNew;
    pair.newOn = d;
    const int from = int(random() % kComptes);
    const int to = (from + 1 + int(random() % 2)) % kComptes;
    const int64_t cents = 1000 + 100 * int64_t(random() % 90);
    OnHandheld(d, [&](CDazodoDataStore& store) {
        EnterHandheldTransfer(store, PositionOfCompte(store, from), ToFileId(mIds[size_t(to)]), cents,
                              pair.name + " HH", ++mStamp);
    });
    for (int h = 0; h < 2; ++h)
        pair.half[h] = HalfInFile(d, pair.name, h);
    EXPECT_EQ(pair.half[0].compte, from);
    EXPECT_EQ(pair.half[1].compte, to);
    mPairs.push_back(pair);
    return std::string(kDevices[d]) + ": new " + pair.name + " " + kCompteNames[from] + " -> " + kCompteNames[to] +
           " " + std::to_string(cents);
}

std::string SynchroPairWalk::DesktopChange(std::mt19937& random)
{
    std::vector<size_t> candidates;
    for (size_t p = 0; p < mPairs.size(); ++p)
        if (mPairs[p].state == Pair::kLinked && !DeletionPending(p) &&
            (mCutOf < 0 || (!mPending[mCutOf].count(p * 2) && !mPending[mCutOf].count(p * 2 + 1))))
            candidates.push_back(p);
    if (candidates.empty())
        return "";
    const size_t p = candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)];
    Pair& pair = mPairs[p];
    const unsigned kind = random() % 5;
    const bool deletion = kind == 0 && !PendingElsewhere(p, -1);
    std::ostringstream said;
    said << "Virelle: " << pair.name;
    // A run killed while it wrote an account leaves it for a repair: the person answers Oui.
    CPScriptedDialogServices dialogs;
    dialogs.AnswerYes();
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> comptes[kComptes];
        for (int k = 0; k < kComptes; ++k)
            comptes[k].reset(desktop.OpenCompte(Compte(kCompteNames[k])));
        VRLWinCompte& compte = *comptes[pair.half[0].compte];
        for (int16_t n = 1; n <= int16_t(compte.GetOperationCount()); ++n) {
            OperationRecord record;
            int32_t position = 0;
            if (!compte.GetNthOperation(n, record, position) || !StartsWith(TextOf(record.label), pair.name) ||
                record.amount >= 0)
                continue;
            if (deletion) {
                said << " deleted";
                compte.DeleteOperation(position);
                compte.PropagateVirementChange(&record, nullptr, true, false);
                pair.state = Pair::kGone;
                return;
            }
            const OperationRecord before = record;
            Entry& given = pair.half[0].entry;
            if (kind == 1 || kind == 4) {
                record.amount = -double(1000 + 100 * (random() % 90)) / 100.0;
                given.cents = Cents(record.amount);
                said << " amount " << given.cents;
            }
            if (kind == 2 || kind == 4) {
                const int32_t days = int32_t(1 + random() % 5);
                record.date = StoredDate(record.date.Date().PlusDays(-days));
                given.date -= uint32_t(days) * 86400;
                said << " day -" << days;
            }
            if (kind == 3 || kind == 4 || kind == 0) {
                const std::string text = pair.name + " V" + std::to_string(random() % 100);
                SetText(record.label, text);
                given.label = text;
                said << " label \"" << text << "\"";
            }
            compte.ModifyOperation(position, record);
            if (compte.PropagateVirementChange(&before, &record, true, false))
                compte.ModifyOperation(position, record);
            pair.half[1].entry = given;
            pair.half[1].entry.cents = -given.cents;
            return;
        }
        // The register shows the working area only: a transfer older than the account's history
        // date is not changed there.
        if (mHistoryDates[pair.half[0].compte] != 0) {
            said.str("");
            return;
        }
        ADD_FAILURE() << said.str() << ": the transfer is not in " << kCompteNames[pair.half[0].compte];
    });
    return said.str();
}

// A plain entry of the desktop moved into another account on the handheld's entry screen.
std::string SynchroPairWalk::PlainMove(std::mt19937& random, int d)
{
    std::vector<std::pair<int, std::string>> candidates;
    for (int k = 0; k < kComptes; ++k)
        for (const Entry& entry : mPlain[size_t(k)])
            if (entry.label.rfind("T", 0) != 0 && !mPlainMoves[1 - d].count(entry.label))
                candidates.emplace_back(k, entry.label);
    if (candidates.empty())
        return "";
    const auto& drawn = candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)];
    const int compte = drawn.first;
    const std::string label = drawn.second;
    const auto pending = mPlainMoves[d].find(label);
    const int from = pending != mPlainMoves[d].end() ? pending->second : compte;
    const int to = (from + 1 + int(random() % 2)) % kComptes;
    // An entry the other handheld moved since this one's last sync is not moved here, even when
    // that handheld moved it back: the desktop keeps no trace of where it went.
    if (mPlainMovedSince[d].count(label))
        return "";
    std::string said;
    OnHandheld(d, [&](CDazodoDataStore& store) {
        int index = -1;
        for (size_t i = 0; i < store.Data().operations.size(); ++i) {
            const DazodoOperation& op = store.Data().operations[i];
            if (!(op.hdr.flags & OHF_DELETED) && DazodoText(op.libelle) == W(label) && CompteOf(op.compte_id) == from)
                index = int(i);
        }
        if (index < 0) // moved by the other handheld since this one's last sync
            return;
        store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
        store.Entry().comptePos = int16_t(PositionOfCompte(store, to));
        store.CommitOperation(index, ++mStamp);
        mPlainMoves[d][label] = to;
        said = std::string(kDevices[d]) + ": \"" + label + "\" moved to " + kCompteNames[to];
    });
    return said;
}

std::string SynchroPairWalk::NewSingle(std::mt19937& random, int d)
{
    Single single;
    single.name = "N" + std::to_string(mNextName++) + " HH";
    single.compte = int(random() % kComptes);
    const int64_t cents = 100 + int64_t(random() % 90000);
    OnHandheld(d, [&](CDazodoDataStore& store) {
        EnterHandheldEntry(store, PositionOfCompte(store, single.compte), cents, single.name, ++mStamp);
    });
    const Half held = SingleInFile(d, single.name);
    single.entry = held.entry;
    SinglePending pending;
    pending.isNew = true;
    pending.entry = held.entry;
    mSinglePending[d][mSingles.size()] = pending;
    mSingles.push_back(single);
    return std::string(kDevices[d]) + ": new " + single.name + " in " + kCompteNames[single.compte] + " " +
           std::to_string(-cents);
}

// A single entry the handheld holds ticked, or given another amount, on its store.
std::string SynchroPairWalk::SingleChange(std::mt19937& random, int d)
{
    std::vector<size_t> candidates;
    for (size_t s = 0; s < mSingles.size(); ++s)
        if (mSingles[s].live || mSinglePending[d].count(s))
            candidates.push_back(s);
    if (candidates.empty())
        return "";
    const size_t s = candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)];
    Single& single = mSingles[s];
    const bool tick = random() % 2 == 0;
    const int64_t cents = 100 + int64_t(random() % 90000);
    std::ostringstream said;
    bool changed = false;
    OnHandheld(d, [&](CDazodoDataStore& store) {
        int index = -1;
        for (size_t i = 0; i < store.Data().operations.size(); ++i)
            if (!(store.Data().operations[i].hdr.flags & OHF_DELETED) &&
                DazodoText(store.Data().operations[i].libelle) == W(single.name))
                index = int(i);
        if (index < 0) // reaches this handheld at its next sync
            return;
        const DazodoOperation op = store.Data().operations[size_t(index)];
        if (tick) {
            if (op.etat == kEtatPointe || !store.TickOperation(index, op.date))
                return;
            said << kDevices[d] << ": " << single.name << " ticked";
        } else {
            store.LoadEntry(op, store.Entry());
            store.Entry().montant = uint64_t(cents);
            store.CommitOperation(index, ++mStamp);
            if (store.Data().operations[size_t(index)].montant == op.montant)
                return;
            said << kDevices[d] << ": " << single.name << " amount " << -cents;
        }
        changed = true;
    });
    if (!changed)
        return "";
    SinglePending& pending = mSinglePending[d][s];
    const Half held = SingleInFile(d, single.name);
    pending.entry = held.entry;
    if (tick) {
        pending.tick = true;
        pending.ticked = true;
    } else {
        pending.amount = true;
    }
    if (pending.isNew)
        pending.ticked = pending.ticked || tick;
    return said.str();
}

// Virelle corrects the amount of a single entry it holds.
std::string SynchroPairWalk::DesktopCorrection(std::mt19937& random)
{
    std::vector<size_t> candidates;
    for (size_t s = 0; s < mSingles.size(); ++s) {
        const bool amountPending =
            std::any_of(std::begin(mSinglePending), std::end(mSinglePending), [&](const auto& pending) {
                const auto at = pending.find(s);
                return at != pending.end() && (at->second.amount || at->second.isNew);
            });
        if (mSingles[s].live && !(mCutOf >= 0 && amountPending && mSinglePending[mCutOf].count(s)))
            candidates.push_back(s);
    }
    if (candidates.empty())
        return "";
    const size_t s = candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)];
    Single& single = mSingles[s];
    const double amount = -double(100 + random() % 90000) / 100.0;
    bool corrected = false;
    CPScriptedDialogServices dialogs;
    dialogs.AnswerYes();
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(Compte(kCompteNames[single.compte])));
        for (int16_t n = 1; n <= int16_t(compte->GetOperationCount()) && !corrected; ++n) {
            OperationRecord record;
            int32_t position = 0;
            if (!compte->GetNthOperation(n, record, position) || TextOf(record.label) != single.name)
                continue;
            record.amount = amount;
            compte->ModifyOperation(position, record);
            corrected = true;
        }
    });
    EXPECT_TRUE(corrected) << single.name << " is not in " << kCompteNames[single.compte];
    single.entry.cents = Cents(amount);
    return "Virelle: " + single.name + " amount " + std::to_string(single.entry.cents);
}

void SynchroPairWalk::TakeSinglesStoredBy(int d)
{
    const Sides desktop = Desktop();
    for (auto at = mSinglePending[d].begin(); at != mSinglePending[d].end(); ++at) {
        Single& single = mSingles[at->first];
        if (!at->second.isNew)
            continue;
        const auto& side = desktop[size_t(single.compte)];
        if (std::none_of(side.begin(), side.end(), [&](const Entry& e) { return e.label == single.name; }))
            continue;
        single.live = true;
        single.entry = at->second.entry;
        single.ticked = at->second.ticked;
        at->second = SinglePending{false, false, false, single.entry, single.ticked};
    }
}

std::string SynchroPairWalk::Step(std::mt19937& random)
{
    std::ostringstream said;
    if (mCutOf < 0)
        StepTrace().clear();
    const int changes = 1 + int(random() % 3);
    for (int c = 0; c < changes; ++c) {
        const unsigned what = random() % (mMonths ? 14 : 10);
        std::string done;
        if (what >= 13)
            done = DesktopCorrection(random);
        else if (what >= 11)
            done = SingleChange(random, int(random() % 2));
        else if (what == 10)
            done = NewSingle(random, int(random() % 2));
        else if (what < 5)
            done = HandheldChange(random, int(random() % 2));
        else if (what < 6)
            done = PlainMove(random, int(random() % 2));
        else if (what < 8)
            done = NewTransfer(random, int(random() % 2));
        else
            done = DesktopChange(random);
        if (!done.empty())
            said << done << "; ";
    }
    // A history date between two syncs, or between a handheld's change and its sync.
    if (mHistoryDraws && mCutOf < 0 && random() % 3 == 0)
        said << DrawHistoryDate(random, int(random() % kComptes));
    const int d = mCutOf >= 0 ? mCutOf : int(random() % 2);
    const Cut cut = mCutOf >= 0 || random() % 3 != 0 ? Cut::kNone
                    : mMonths                        ? Cut(int(Cut::kDiskFails) + int(random() % 3))
                                                     : Cut(1 + random() % 6);
    const long point = long(1 + random() % 120);
    said << "sync " << kDevices[d] << " " << CutName(cut);
    if (cut != Cut::kNone)
        said << " at " << point;
    const bool onDisk = cut == Cut::kDiskFails || cut == Cut::kDiskFull || cut == Cut::kDiskRefuses;
    if (cut != Cut::kNone &&
        (onDisk ? DiskCutSync(kDevices[d], cut, point) : CutSync(kDevices[d], cut, point))) {
        mCutOf = d;
        TakeSinglesStoredBy(d);
        TakePairsStoredBy(d);
        return said.str();
    }
    if (cut == Cut::kNone)
        RunAs(kDevices[d]);
    mCutOf = -1;
    ApplyHandheld(d);
    Check(said.str(), {d});
    return said.str();
}

// The walk: each seed's steps, and every few steps two whole syncs of both handhelds.
TEST_F(SynchroPairWalk, EveryTransferStaysOnePairWhateverChangesMeetInOneRun)
{
    Walk(TestSeeds({1, 2, 3, 4, 37, 43, 57, 61, 130, 161, 299, 938, 1395, 1716, 3048, 6247, 7054}));
}

// A transfer made on D ("T12", Epargne -> Courant), its first sync cut by the group's files failing
// from write 118 on, after Courant had given the new income the number of an operation D moved out
// of it ("T4"), then a whole sync: the desktop and D hold one pair. Before, the expense found T4 for
// its other half, went back under its desktop number while the income went back as pulled, and
// the pair ended plain on D, the desktop's transfer naming another account.
TEST_F(SynchroPairWalk, AHandheldTransferWhoseFirstSyncMetTheGroupsFilesFailingStaysOnePair)
{
    Walk(TestSeeds({5049}));
}

// D changes the amount of a transfer's expense ("T4"), the income following it; E moves the income
// to another account and syncs whole; D's next sync stores the expense and stops on the group's
// files failing, leaving the income's follow waiting on D; D's whole sync after it: no change lost,
// the amount reached the pair through the expense. Before, that run no longer took the stored
// expense for the half the follow went with and said the follow not made (last error 15).
TEST_F(SynchroPairWalk, AFollowLeftByAStoppedRunIsMetByItsStoredHalf)
{
    Walk(TestSeeds({6321}));
}

// The same walk over accounts that also hold entries older than a history date, which the steps
// set, move and remove on any account between syncs: a plain entry of 55 days and a transfer of
// 40 days among what the handhelds change, move and delete. Seed 5011: a sync that could not open
// the expense's account gave the handheld the income's new amount only; the expense's label then
// changed there leaves the amount the desktop's.
TEST_F(SynchroPairWalk, EveryTransferStaysOnePairWhateverPartOfItsAccountHoldsIt)
{
    mHistoryDraws = true;
    mOldDays = 55;
    Walk(TestSeeds({1, 2, 3, 4, 5, 6, 7, 8, 25, 5011}));
}

// A household's months: each step also makes single entries on the handhelds, ticks them or
// gives them another amount there, and corrects their amounts in Virelle; a sync in three meets a
// disk that fails, is full or refuses every write from a drawn write on, until it is repaired and
// Virelle started again, and the next sync finishes it. After each whole sync every field is the
// last change of it, every transfer one pair, the last error honest.
TEST_F(SynchroPairWalk, EveryMonthOfAHouseholdEndsAsItsLastChangesWhateverDiskFailsUnderASync)
{
    mMonths = true;
    Walk(TestSeeds({1, 2, 3, 4, 126, 221, 249, 395, 422, 605, 614, 757, 7020}));
}

void SynchroPairWalk::ClearWalk()
{
    std::filesystem::remove_all(mRoot / "config");
    for (const char* name : {"Famille.GDC", "Courant", "Epargne", "Livret"})
        std::filesystem::remove(mRoot / name);
    for (const auto& entry : std::filesystem::directory_iterator(mRoot))
        if (entry.path().filename() != "config")
            std::filesystem::remove_all(entry.path());
    std::filesystem::create_directories(mRoot / "config");
    mPlain.assign(kComptes, {});
    mPairs.clear();
    mPending[0].clear();
    mPlainMoves[0].clear();
    mPlainMoves[1].clear();
    mMovedSince[0].clear();
    mMovedSince[1].clear();
    mPlainMovedSince[0].clear();
    mPlainMovedSince[1].clear();
    mPending[1].clear();
    mSingles.clear();
    mSinglePending[0].clear();
    mSinglePending[1].clear();
    mCutOf = -1;
    mNextName = 1;
    std::fill(std::begin(mHistoryDates), std::end(mHistoryDates), 0u);
}

void SynchroPairWalk::Walk(const std::vector<uint32_t>& seeds)
{
    for (const uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(AnnouncedSeed(seed)));
        ClearWalk();
        if (mHistoryDraws)
            MakeFamille(seed, {{0, 1, 7000, 40}, {1, 2, 3000}});
        else
            MakeFamille(seed);
        std::mt19937 random(seed);
        std::vector<std::string> steps;
        for (int step = 0; step < 24 && !HasFailure(); ++step) {
            // A step that throws is a failure of this seed, named with its steps and trace.
            try {
                steps.push_back(Step(random));
            } catch (const CPException& error) {
                ADD_FAILURE() << "step " << step << " threw the program's error " << error.GetCode() << " \""
                              << error.MessageView() << "\"";
            } catch (const std::exception& error) {
                ADD_FAILURE() << "step " << step << " threw " << error.what();
            } catch (...) {
                ADD_FAILURE() << "step " << step << " threw an exception of no known kind";
            }
            if (step % 6 == 5 && mCutOf < 0 && !HasFailure()) {
                for (int round = 0; round < 2; ++round)
                    for (int d = 0; d < 2; ++d) {
                        RunAs(kDevices[d]);
                        ApplyHandheld(d);
                    }
                Check("two whole syncs after step " + std::to_string(step), {0, 1});
            }
        }
        if (HasFailure()) {
            PrintSteps(steps);
            break;
        }
    }
}

} // namespace pair_walk

namespace pair_walk {

// A transfer made on the handheld, its sync killed at each counted point in turn (after both
// halves reached the files and before their link, among others), then Courant's half corrected in
// Virelle from -50,00 to -66,00 as the register does, then whole syncs: the desktop and both
// handhelds end with one pair, opposite, or with the halves plain and the trace saying why; the
// correction is never lost.
// The counted points are some 120: shard k tries points k + 1, k + 1 + kShards …
constexpr int kShards = 4;

// The cuts a run can meet: a kill, and a disk that stops taking the group's writes (full,
// refusing them, gone) from the counted point on. Each leaves the state a kill leaves.
const Cut kRunCuts[] = {Cut::kKill,      Cut::kFullDisk, Cut::kRefused,    Cut::kGroupIoError,
                        Cut::kDiskFails, Cut::kDiskFull, Cut::kDiskRefuses};
std::string RunCutName(Cut cut)
{
    switch (cut) {
    case Cut::kKill: return "Killed";
    case Cut::kFullDisk: return "DiskFull";
    case Cut::kRefused: return "EveryWriteRefused";
    case Cut::kGroupIoError: return "GroupInputOutputError";
    case Cut::kDiskFails:
        return "DiskFailingFromAWriteOn";
    case Cut::kDiskFull:
        return "DiskFullFromAWriteOn";
    case Cut::kDiskRefuses:
        return "DiskRefusingFromAWriteOn";
    case Cut::kOwnStop: return "OwnFilesFailing";
    case Cut::kJournalFails: return "JournalFailing";
    default: return "Other";
    }
}
template <typename Info> std::string CutShardName(const Info& info)
{
    return RunCutName(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
}

class SynchroPairCutLink : public SynchroPairWalk,
                           public ::testing::WithParamInterface<std::tuple<Cut, int>> {
protected:
    // The run cut at `point`; false when the run no longer reaches it.
    bool CutAt(Cut cut, long point)
    {
        if (cut == Cut::kDiskFails || cut == Cut::kDiskFull || cut == Cut::kDiskRefuses)
            return DiskCutSync("D", cut, point);
        const bool reached = CutSync("D", cut, point);
        return cut == Cut::kKill ? mKilled : reached;
    }
};

TEST_P(SynchroPairCutLink, AHandheldTransferCorrectedInVirelleAfterACutRunIsOnePairOrTwoPlainHalvesSaid)
{
    MakeFamille();
    OnHandheld(0, [&](CDazodoDataStore& store) {
        EnterHandheldTransfer(store, PositionOfCompte(store, 0), ToFileId(mIds[1]), 5000, "HX",
                              CDazodoDataStore::Now());
    });
    SaveStart();
    const Cut cut = std::get<0>(GetParam());
    long point = std::get<1>(GetParam()) + 1;
    for (; !HasFailure(); point += kShards) {
        BackToStart();
        StepTrace().clear();
        if (!CutAt(cut, point))
            break;
        bool corrected = false;
        {
            CPScriptedDialogServices dialogs;
            dialogs.AnswerYes(); // the repair a kill inside a write leaves
            WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
                std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(Compte("Epargne")));
                for (int16_t n = 1; n <= int16_t(courant->GetOperationCount()); ++n) {
                    OperationRecord record;
                    int32_t position = 0;
                    if (!courant->GetNthOperation(n, record, position) || TextOf(record.label) != "HX")
                        continue;
                    const OperationRecord before = record;
                    record.amount = -66.0;
                    courant->ModifyOperation(position, record);
                    if (courant->PropagateVirementChange(&before, &record, true, false))
                        courant->ModifyOperation(position, record);
                    corrected = true;
                    break;
                }
            });
        }
        for (int round = 0; round < 2; ++round)
            for (const char* device : kDevices)
                RunAs(device);
        const std::string what = std::string(CutName(cut)) + " at " + std::to_string(point);
        const Sides desktop = Desktop();
        EXPECT_EQ(HeldBy("D"), desktop) << what;
        EXPECT_EQ(HeldBy("E"), desktop) << what;
        std::vector<int64_t> halves[2];
        for (int k = 0; k < 2; ++k)
            for (const Entry& entry : desktop[size_t(k)])
                if (entry.label == "HX")
                    halves[k].push_back(entry.cents);
        ASSERT_EQ(halves[0].size(), 1u) << what;
        ASSERT_EQ(halves[1].size(), 1u) << what;
        EXPECT_EQ(halves[0][0], corrected ? -6600 : -5000) << what;
        if (halves[0][0] + halves[1][0] == 0) {
            // One pair: linked as the desktop links its own.
            CPScriptedDialogServices dialogs;
            WithDesktop("Famille", [&](DesktopSession& session, VRLUserPreferences&) {
                std::unique_ptr<VRLWinCompte> courant(session.OpenCompte(Compte("Courant")));
                for (int16_t n = 1; n <= int16_t(courant->GetOperationCount()); ++n) {
                    OperationRecord record;
                    int32_t position = 0;
                    if (courant->GetNthOperation(n, record, position) && TextOf(record.label) == "HX") {
                        EXPECT_NE(int32_t(record.transferLink), 0) << what;
                    }
                }
            });
        } else {
            EXPECT_NE(StepTrace().find("\"HX\" made on the handheld stays two plain operations"), std::string::npos)
                << what << ": the halves were left plain without a word\n" << StepTrace();
        }
    }
    EXPECT_GE(point, 20);
}

INSTANTIATE_TEST_SUITE_P(Shards, SynchroPairCutLink,
                         ::testing::Combine(::testing::ValuesIn(kRunCuts), ::testing::Range(0, kShards)),
                         [](const auto& info) { return CutShardName(info); });

// A new entry made on the handheld, its first sync killed at each counted point in turn, then its
// amount corrected in Virelle (-81,73 to -367,20) where the cut sync stored it, and the entry
// ticked on the handheld: the whole syncs that follow make the handheld's tick over Virelle's
// amount, on the desktop and both handhelds; an entry the cut sync did not store arrives whole.
class SynchroNewEntryCut : public SynchroPairCutLink {};

TEST_P(SynchroNewEntryCut, ANewEntryTheCutSyncStoredTakesOnlyTheFieldsTheHandheldChangedSince)
{
    MakeFamille();
    OnHandheld(0, [&](CDazodoDataStore& store) {
        EnterHandheldEntry(store, PositionOfCompte(store, 0), 8173, "NEWX", CDazodoDataStore::Now());
    });
    SaveStart();
    const Cut cut = std::get<0>(GetParam());
    long point = std::get<1>(GetParam()) + 1;
    for (; !HasFailure(); point += kShards) {
        BackToStart();
        if (!CutAt(cut, point))
            break;
        const std::string what = std::string(CutName(cut)) + " at " + std::to_string(point);
        bool corrected = false;
        const auto inCourant = [&](const std::function<void(VRLWinCompte&, OperationRecord&, int32_t)>& use) {
            CPScriptedDialogServices dialogs;
            dialogs.AnswerYes(); // the repair a kill inside a write leaves
            WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
                for (int16_t n = 1; n <= int16_t(courant->GetOperationCount()); ++n) {
                    OperationRecord record;
                    int32_t position = 0;
                    if (courant->GetNthOperation(n, record, position) && TextOf(record.label) == "NEWX")
                        use(*courant, record, position);
                }
            });
        };
        inCourant([&](VRLWinCompte& courant, OperationRecord& record, int32_t position) {
            record.amount = -367.20;
            courant.ModifyOperation(position, record);
            corrected = true;
        });
        OnHandheld(0, [&](CDazodoDataStore& store) {
            for (size_t i = 0; i < store.Data().operations.size(); ++i)
                if (DazodoText(store.Data().operations[i].libelle) == "NEWX") {
                    ASSERT_TRUE(store.TickOperation(int(i), store.Data().operations[i].date));
                }
        });
        for (int round = 0; round < 2; ++round)
            for (const char* device : kDevices)
                RunAs(device);
        int found = 0;
        inCourant([&](VRLWinCompte&, OperationRecord& record, int32_t) {
            ++found;
            EXPECT_NEAR(record.amount, corrected ? -367.20 : -81.73, 0.001) << what;
            EXPECT_EQ(record.state, kStatePointe) << what;
        });
        EXPECT_EQ(found, 1) << what;
        const Sides desktop = Desktop();
        EXPECT_EQ(HeldBy("D"), desktop) << what;
        EXPECT_EQ(HeldBy("E"), desktop) << what;
    }
    EXPECT_GE(point, 20);
}

INSTANTIATE_TEST_SUITE_P(Shards, SynchroNewEntryCut,
                         ::testing::Combine(::testing::ValuesIn(kRunCuts), ::testing::Range(0, kShards)),
                         [](const auto& info) { return CutShardName(info); });

// What a cut run left to finish, met at once by another writer: D makes "PA1" and "PA2" in
// Epargne and moves "Courant 3" there, E makes "PB1" in Epargne; D's sync is cut at each counted
// point in turn; then, with no pause, E's sync or Virelle's own entry "DK1" in Epargne (one after
// the other from point to point); then D moves "PA1" to
// Courant and syncs, and whole syncs follow. Every entry is there once, in the account its last change put
// it, on the desktop and both handhelds. Before, the next run took the block holding the number a stopped add
// was to take, made within two seconds of it, for that add: another writer's entry there ("PB1", "DK1") was
// moved or deleted in its place.
class SynchroCutRunIdentity : public SynchroPairCutLink {
protected:
    enum class Between { kOtherHandheld, kDesktopEntry };
};

TEST_P(SynchroCutRunIdentity, WhatACutRunLeftIsFinishedByItsOwnIdentityWhoeverWritesNext)
{
    MakeFamille();
    OnHandheld(0, [&](CDazodoDataStore& store) {
        EnterHandheldEntry(store, PositionOfCompte(store, 1), 2970, "PA1", ++mStamp);
        EnterHandheldEntry(store, PositionOfCompte(store, 1), 1111, "PA2", ++mStamp);
    });
    MoveOnHandheld(0, "Courant 3", 1);
    OnHandheld(1, [&](CDazodoDataStore& store) {
        EnterHandheldEntry(store, PositionOfCompte(store, 1), 4301, "PB1", ++mStamp);
    });
    SaveStart();
    const Cut cut = std::get<0>(GetParam());
    const int64_t startNow = mNow;
    const uint32_t startStamp = mStamp;
    long point = std::get<1>(GetParam()) + 1;
    bool reached = true;
    for (; reached && !HasFailure(); point += kShards) {
        // The writer that follows the cut alternates from one point of the shard to the next (both
        // at every point by hand: VIRELLE_EVERY_WRITER).
        std::vector<Between> writers = {(point / kShards) % 2 == 0 ? Between::kOtherHandheld
                                                                   : Between::kDesktopEntry};
        if (std::getenv("VIRELLE_EVERY_WRITER") != nullptr)
            writers = {Between::kOtherHandheld, Between::kDesktopEntry};
        for (const Between between : writers) {
            BackTo(startNow, startStamp);
            if (!CutAt(cut, point)) {
                reached = false;
                break;
            }
            const std::string what =
                std::string(CutName(cut)) + " at " + std::to_string(point) +
                (between == Between::kOtherHandheld ? ", then E's sync" : ", then DK1 in Virelle");
            if (between == Between::kOtherHandheld)
                RunAs("E");
            if (between == Between::kDesktopEntry) {
                CPScriptedDialogServices dialogs;
                dialogs.AnswerYes(); // the repair a kill inside a write leaves
                WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                    std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(Compte("Epargne")));
                    OperationRecord record = Operation("DK1", -7.77, mToday + 12 * 3600);
                    int32_t position = 0;
                    epargne->AddOperation(record, position, false);
                });
            }
            MoveOnHandheld(0, "PA1", 0);
            RunAs("D");
            RunAs("E");
            RunAs("D");
            const Sides desktop = Desktop();
            EXPECT_EQ(HeldBy("D"), desktop) << what << "\n" << StepTrace();
            EXPECT_EQ(HeldBy("E"), desktop) << what;
            const auto places = Places(desktop);
            const auto placed = [&](const std::string& label) {
                const auto found = places.find(label);
                return found == places.end() ? std::vector<std::string>{} : found->second;
            };
            EXPECT_EQ(placed("PA1"), std::vector<std::string>{"Courant:-2970"}) << what;
            EXPECT_EQ(placed("PA2"), std::vector<std::string>{"Epargne:-1111"}) << what;
            EXPECT_EQ(placed("PB1"), std::vector<std::string>{"Epargne:-4301"}) << what;
            EXPECT_EQ(placed("Courant 3"), std::vector<std::string>{"Epargne:-3000"}) << what;
            if (between == Between::kDesktopEntry) {
                EXPECT_EQ(placed("DK1"), std::vector<std::string>{"Epargne:-777"}) << what;
            }
            if (HasFailure())
                break;
        }
    }
    EXPECT_GE(point, 20);
}

// D's new "PA2" -11,11 in Epargne, D's sync cut at each counted point, then Virelle's own "PA2" of
// the same day and amount in Epargne, then whole syncs: both entries stay, on every side. A stopped
// add whose block the file does not hold is made again; another writer's entry of the same label,
// day and amount is never taken for it.
// A kill, a full disk and a disk full from a write on with a partial write: the cuts that leave an
// add's intent written and its block not.
class SynchroCutRunTwin : public SynchroCutRunIdentity {};
const Cut kTwinCuts[] = {Cut::kKill, Cut::kFullDisk, Cut::kDiskFull};

TEST_P(SynchroCutRunTwin, AStoppedAddIsNeverAnotherWritersEntryOfTheSameLabelDayAndAmount)
{
    MakeFamille();
    OnHandheld(0, [&](CDazodoDataStore& store) {
        EnterHandheldEntry(store, PositionOfCompte(store, 1), 1111, "PA2", ++mStamp);
    });
    uint32_t day = 0;
    DazodoDataContents held;
    LoadDazodoDataFile(DataPathOf("D"), held);
    for (const DazodoOperation& op : held.operations)
        if (DazodoText(op.libelle) == W("PA2"))
            day = op.date;
    ASSERT_NE(day, 0u);
    SaveStart();
    const Cut cut = std::get<0>(GetParam());
    const int64_t startNow = mNow;
    const uint32_t startStamp = mStamp;
    long point = std::get<1>(GetParam()) + 1;
    for (; !HasFailure(); point += kShards) {
        BackTo(startNow, startStamp);
        if (!CutAt(cut, point))
            break;
        {
            CPScriptedDialogServices dialogs;
            dialogs.AnswerYes(); // the repair a kill inside a write leaves
            WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(Compte("Epargne")));
                OperationRecord record = Operation("PA2", -11.11, day);
                int32_t position = 0;
                epargne->AddOperation(record, position, false);
            });
        }
        RunAs("D");
        RunAs("E");
        const std::string what = std::string(CutName(cut)) + " at " + std::to_string(point);
        const Sides desktop = Desktop();
        EXPECT_EQ(HeldBy("D"), desktop) << what << "\n" << StepTrace();
        EXPECT_EQ(HeldBy("E"), desktop) << what;
        EXPECT_EQ(Places(desktop)["PA2"], (std::vector<std::string>{"Epargne:-1111", "Epargne:-1111"}))
            << what << "\n"
            << StepTrace();
    }
    EXPECT_GE(point, 10);
}

INSTANTIATE_TEST_SUITE_P(Shards, SynchroCutRunTwin,
                         ::testing::Combine(::testing::ValuesIn(kTwinCuts), ::testing::Range(0, kShards)),
                         [](const auto& info) { return CutShardName(info); });

// A run killed after its add of "PA2" reached the file and before the journal said it was done, its
// journal and the block then as a program from before the marks leaves them (the add's line ends
// before its mark, the block carries none): the next run still finds that add by what it asked
// (label, day, amount) and finishes it, so "PA2" is there once.
TEST_F(SynchroPairWalk, AStoppedAddOfAJournalWrittenBeforeTheMarksIsFoundByWhatItAsked)
{
    MakeFamille();
    OnHandheld(0, [&](CDazodoDataStore& store) {
        EnterHandheldEntry(store, PositionOfCompte(store, 1), 1111, "PA2", ++mStamp);
    });
    SaveStart();
    const int64_t startNow = mNow;
    int older = 0; // points where the killed run left the add made and its line open
    for (long point = 1; point < 400 && !HasFailure(); point += 3) {
        BackTo(startNow, mStamp);
        CutSync("D", Cut::kKill, point);
        if (!mKilled)
            break;
        // The add's lines lose their mark, and the blocks carrying it lose it too.
        bool stripped = false;
        for (const auto& file : std::filesystem::recursive_directory_iterator(mRoot)) {
            if (!file.is_regular_file() || file.path().extension() != ".journal")
                continue;
            std::string text, kept;
            port::ReadFileContents(file.path().string(), text);
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("I A ", 0) == 0) {
                    const size_t last = line.rfind(' ');
                    const uint64_t mark = std::stoull(line.substr(last + 1));
                    line.erase(last);
                    char bytes[sizeof mark];
                    std::memcpy(bytes, &mark, sizeof mark);
                    for (const auto& other : std::filesystem::recursive_directory_iterator(mRoot)) {
                        std::string contents;
                        if (!other.is_regular_file() || other.path() == file.path() ||
                            port::ReadFileContents(other.path().string(), contents) != 0)
                            continue;
                        bool found = false;
                        for (size_t at = contents.find(bytes, 0, sizeof mark); at != std::string::npos;
                             at = contents.find(bytes, at + 1, sizeof mark)) {
                            contents.replace(at, sizeof mark, sizeof mark, '\0');
                            found = true;
                        }
                        if (found) {
                            ASSERT_EQ(port::ReplaceFileContents(other.path().string(), contents), 0u);
                            stripped = true;
                        }
                    }
                }
                kept += line + "\n";
            }
            ASSERT_EQ(port::ReplaceFileContents(file.path().string(), kept), 0u);
        }
        older += stripped ? 1 : 0;
        RunAs("D");
        RunAs("E");
        const Sides desktop = Desktop();
        const std::string what = "killed at " + std::to_string(point);
        EXPECT_EQ(HeldBy("D"), desktop) << what;
        EXPECT_EQ(HeldBy("E"), desktop) << what;
        int count = 0;
        for (const Entry& entry : desktop[1])
            count += entry.label == "PA2" && entry.cents == -1111 ? 1 : 0;
        EXPECT_EQ(count, 1) << what;
    }
    EXPECT_GE(older, 1);
}

INSTANTIATE_TEST_SUITE_P(Shards, SynchroCutRunIdentity,
                         ::testing::Combine(::testing::ValuesIn(kRunCuts), ::testing::Range(0, kShards)),
                         [](const auto& info) { return CutShardName(info); });

// A transfer made in Virelle ("T1 DV" Courant -> Epargne 38,14), its Epargne half moved to Livret
// on D; D's sync killed at each counted point in turn; E's sync; D's next sync stopped by its own
// journal failing (an input/output error from its first or third write on); then whole
// syncs: one pair Courant -> Livret on the desktop and both handhelds, each half where the move
// put it.
class SynchroCutPairSettle : public SynchroPairCutLink {};

TEST_P(SynchroCutPairSettle, AMovedHalfStaysLinkedThroughAKillThenTheJournalFailing)
{
    MakeFamille(0, {{0, 1, 3814}});
    ASSERT_EQ(mPairs.size(), 1u);
    OnHandheld(0, [&](CDazodoDataStore& store) {
        for (size_t i = 0; i < store.Data().operations.size(); ++i) {
            const DazodoOperation& op = store.Data().operations[i];
            if (!(op.hdr.flags & OHF_DELETED) && op.recette && StartsWith(DazodoText(op.libelle), "T1")) {
                store.LoadEntry(op, store.Entry());
                store.Entry().comptePos = int16_t(PositionOfCompte(store, 2));
                store.CommitOperation(int(i), ++mStamp);
                return;
            }
        }
        ADD_FAILURE() << "no T1 DV in Epargne on D";
    });
    mPairs[0].half[1].compte = 2;
    SaveStart();
    const int64_t startNow = mNow;
    const Cut cut = std::get<0>(GetParam());
    long point = std::get<1>(GetParam()) + 1;
    for (bool reached = true; reached && !HasFailure(); point += kShards) {
        for (const long journalPoint : {1L, 3L}) {
            BackTo(startNow, mStamp);
            if (!CutAt(cut, point)) {
                reached = false;
                break;
            }
            RunAs("E");
            const bool stopped = CutSync("D", Cut::kJournalFails, journalPoint);
            const std::string what = std::string(CutName(cut)) + " at " + std::to_string(point) +
                                     ", E's sync, D's journal failing at " + std::to_string(journalPoint) +
                                     (stopped ? "" : " (not reached)");
            for (const char* device : kDevices)
                RunAs(device);
            Check(what, {0, 1});
            if (HasFailure()) {
                ADD_FAILURE() << what << "\n" << StepTrace();
                break;
            }
        }
    }
    EXPECT_GE(point, 20);
}

INSTANTIATE_TEST_SUITE_P(Shards, SynchroCutPairSettle,
                         ::testing::Combine(::testing::Values(Cut::kKill), ::testing::Range(0, kShards)),
                         [](const auto& info) { return CutShardName(info); });

// A transfer made in Virelle ("T1 DV" Courant -> Epargne 38,14), its Courant half renamed and
// moved to Livret on D, then its amount set to 61,00 in Virelle; D's sync stopped by its own files
// or its journal failing at each counted write in turn (after the move's add, before the pair was
// settled, among others); D renames the half again; then whole syncs: one pair of 61,00 on every
// side. Before, the next run took the copy the stopped run had stored in Livret, D's old 38,14,
// for the pair's amount and gave it to Epargne's half as well.
class SynchroCutMoveSettle : public SynchroPairCutLink {};

TEST_P(SynchroCutMoveSettle, AMovedHalfAStoppedRunStoredTakesThePairsAmountNotItsOldCopy)
{
    MakeFamille(0, {{0, 1, 3814}});
    ASSERT_EQ(mPairs.size(), 1u);
    const auto rename = [&](const char* label, bool move) {
        OnHandheld(0, [&](CDazodoDataStore& store) {
            const int index = IndexOfHalf(store, "T1", 0);
            ASSERT_GE(index, 0);
            store.BeginExistingEntry(index);
            SetDazodoText(store.Entry().libelle, W(label));
            if (move)
                store.Entry().comptePos = int16_t(PositionOfCompte(store, 2));
            store.CommitOperation(index, ++mStamp);
        });
    };
    rename("T1 DM", true);
    SetAmountInCourant(-6100, false);
    mPairs[0].half[0].entry.cents = -6100;
    mPairs[0].half[1].entry.cents = 6100;
    mPairs[0].half[0].compte = 2;
    mPairs[0].half[0].entry.label = mPairs[0].half[1].entry.label = "T1 DN";
    SaveStart();
    const int64_t startNow = mNow;
    const Cut cut = std::get<0>(GetParam());
    long point = std::get<1>(GetParam()) + 1;
    for (bool reached = true; reached && !HasFailure(); point += kShards) {
        BackTo(startNow, mStamp);
        reached = CutAt(cut, point);
        rename("T1 DN", false);
        const std::string what = std::string(CutName(cut)) + " at " + std::to_string(point);
        for (const char* device : kDevices)
            RunAs(device);
        Check(what, {0, 1});
        if (HasFailure())
            ADD_FAILURE() << what << "\n" << StepTrace();
    }
    EXPECT_GE(point, 20);
}

INSTANTIATE_TEST_SUITE_P(Shards, SynchroCutMoveSettle,
                         ::testing::Combine(::testing::Values(Cut::kOwnStop, Cut::kJournalFails),
                                            ::testing::Range(0, kShards)),
                         [](const auto& info) { return CutShardName(info); });

} // namespace pair_walk

namespace pair_walk {

// Two transfers made in Virelle under one link number (a link is drawn at random and checked only
// in the two accounts of its own pair, so two draws can meet). On D a half of one is moved into
// the account where the other holds that number, then synced (killed at each counted point in
// turn and finished by the next sync, when `killed`); then a half of a transfer is changed on D
// (its amount, or its deletion) and both handhelds are synced: each half finds its own pair, on
// the desktop and on both handhelds.
struct SharedLinkCase {
    const char* name;
    std::vector<Made> made;
    int moved = -1;    // the transfer whose half is moved, -1: none
    int movedHalf = 0; // 0: the expense, 1: the income
    int into = 0;
    int changed = 0; // the transfer whose half is then changed
    int changedHalf = 0;
    bool deletion = false;
    bool killed = false;
};

std::ostream& operator<<(std::ostream& out, const SharedLinkCase& c)
{
    return out << c.name;
}

class SynchroSharedLink : public SynchroPairWalk, public ::testing::WithParamInterface<SharedLinkCase> {};

TEST_P(SynchroSharedLink, EachHalfOfTwoTransfersOfOneLinkNumberFindsItsOwnPair)
{
    const SharedLinkCase& c = GetParam();
    MakeFamille(0, c.made, 0x2b1c0a05);
    const auto edit = [&](int p, int h, const std::function<void(CDazodoDataStore&, int)>& change) {
        OnHandheld(0, [&](CDazodoDataStore& store) {
            const int index = IndexOfHalf(store, mPairs[size_t(p)].name, h);
            ASSERT_GE(index, 0) << mPairs[size_t(p)].name;
            change(store, index);
        });
    };
    if (c.moved >= 0) {
        edit(c.moved, c.movedHalf, [&](CDazodoDataStore& store, int index) {
            store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
            store.Entry().comptePos = int16_t(PositionOfCompte(store, c.into));
            store.CommitOperation(index, ++mStamp);
        });
        mPairs[size_t(c.moved)].half[c.movedHalf].compte = c.into;
    }
    const std::vector<Pair> moved = mPairs;
    SaveStart();
    long point = 1;
    for (; !HasFailure(); ++point) {
        std::string what = "whole";
        if (c.killed) {
            BackToStart();
            mPairs = moved;
            CutSync("D", Cut::kKill, point);
            if (!mKilled)
                break;
            what = "killed at " + std::to_string(point);
        }
        RunAs("D");
        Pair& pair = mPairs[size_t(c.changed)];
        edit(c.changed, c.changedHalf, [&](CDazodoDataStore& store, int index) {
            if (c.deletion) {
                DeleteWithItsPair(store, index);
                return;
            }
            store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
            store.Entry().montant = 4400;
            store.CommitOperation(index, ++mStamp);
        });
        if (c.deletion)
            pair.state = Pair::kGone;
        for (int h = 0; h < 2; ++h)
            pair.half[h].entry.cents = h == 0 ? -4400 : 4400;
        RunAs("D");
        RunAs("E");
        Check(what, {0, 1});
        if (!c.killed)
            break;
    }
    EXPECT_TRUE(!c.killed || point >= 20) << point;
}

// T1 Courant -> Epargne and T2 Epargne -> Livret, or T1 and T2 both from Courant, under one link.
const std::vector<SharedLinkCase>& SharedLinkCases()
{
    const std::vector<Made> chain = {{0, 1, 7000}, {1, 2, 3000}};
    static const std::vector<SharedLinkCase> cases = {
        // Courant holds T1's transfer under the link: T2's moved in takes another.
        {"AnExpenseMovedInThenItsIncomeChanged", chain, 1, 0, 0, 1, 1},
        {"AnExpenseMovedInThenItsIncomeDeleted", chain, 1, 0, 0, 1, 1, true},
        // Livret holds T2's counterpart under the link: T1's moved in takes another.
        {"AnIncomeMovedInThenItsExpenseChanged", chain, 0, 1, 2, 0, 0},
        {"AnIncomeMovedInKilledThenItsExpenseChanged", chain, 0, 1, 2, 0, 0, false, true},
        // Courant holds both transfers under the link (a file made before links were checked
        // across both accounts): the counterpart's change reaches its own.
        {"TwoTransfersOfOneAccountThenTheSecondsIncomeChanged", {{0, 1, 7000}, {0, 2, 3000}}, -1, 0, 0, 1, 1},
        {"TwoTransfersOfOneAccountThenTheSecondsIncomeDeleted",
         {{0, 1, 7000}, {0, 2, 3000}},
         -1,
         0,
         0,
         1,
         1,
         true}};
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, SynchroSharedLink, ::testing::ValuesIn(SharedLinkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace pair_walk

namespace pair_walk {

// An entry older than its account's history date ("Date d'historique de travail…") changed on a
// handheld: a plain entry moved, a half of a transfer Courant -> Epargne made 40 days ago changed,
// deleted or moved, the other half in the history part or both. The date is 30 days back, set
// before the syncs that precede the change or between the change and its sync. After two whole
// syncs of both handhelds the desktop and both hold each entry once, where the handheld put it,
// each transfer one pair: the history part is part of the account for every rule of the sync.
struct HistoryCase {
    const char* name;
    std::vector<int> historyOn; // the accounts whose history date is set
    bool afterChange = false;   // set between the handheld's change and its sync
    int pair = -1;              // -1: the plain entry "<account> 4" of account `half`
    int half = 0;
    enum What { kAmount, kDelete, kMove } what = kMove;
    int into = 2;
    int device = 0;
};

std::ostream& operator<<(std::ostream& out, const HistoryCase& c)
{
    return out << c.name;
}

class SynchroHistoryPart : public SynchroPairWalk, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(SynchroHistoryPart, AnEntryOlderThanItsAccountsHistoryDateFollowsEveryRuleOfTheSync)
{
    const HistoryCase& c = GetParam();
    mOldDays = 55;
    MakeFamille(0, {{0, 1, 7000, 40}});
    const uint32_t historyDate = mToday - 30 * 86400;
    const auto setDates = [&] {
        for (const int k : c.historyOn) {
            SetHistoryDate(k, historyDate);
            // The entries older than the date are in the history part now: the old plain entry
            // and the transfer's half.
            CPScriptedDialogServices dialogs;
            WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(Compte(kCompteNames[k])));
                const CompteBlockArea& history = compte->GetHistoryArea();
                int held = 0;
                OperationRecord record;
                int32_t at = 0;
                for (bool more = history.FirstOperation(record, at); more;
                     more = history.NextOperation(record, at))
                    ++held;
                EXPECT_EQ(held, 2) << kCompteNames[k];
            });
        }
    };
    if (!c.afterChange) {
        setDates();
        RunAs("D");
        RunAs("E");
    }
    const int d = c.device;
    OnHandheld(d, [&](CDazodoDataStore& store) {
        int index = -1;
        if (c.pair < 0) {
            const std::string label = std::string(kCompteNames[c.half]) + " 4";
            for (size_t i = 0; i < store.Data().operations.size(); ++i)
                if (DazodoText(store.Data().operations[i].libelle) == W(label))
                    index = int(i);
        } else {
            index = IndexOfHalf(store, mPairs[size_t(c.pair)].name, c.half);
        }
        ASSERT_GE(index, 0);
        if (c.what == HistoryCase::kDelete) {
            DeleteWithItsPair(store, index);
            return;
        }
        store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
        if (c.what == HistoryCase::kAmount)
            store.Entry().montant = 8500;
        else
            store.Entry().comptePos = int16_t(PositionOfCompte(store, c.into));
        store.CommitOperation(index, ++mStamp);
    });
    if (c.pair < 0) {
        auto& side = mPlain[size_t(c.half)];
        const auto at = std::find_if(side.begin(), side.end(), [&](const Entry& e) {
            return e.label == std::string(kCompteNames[c.half]) + " 4";
        });
        ASSERT_NE(at, side.end());
        mPlain[size_t(c.into)].push_back(*at);
        side.erase(at);
    } else {
        Pair& pair = mPairs[size_t(c.pair)];
        if (c.what == HistoryCase::kDelete)
            pair.state = Pair::kGone;
        else if (c.what == HistoryCase::kMove)
            pair.half[c.half].compte = c.into;
        else
            for (int h = 0; h < 2; ++h)
                pair.half[h].entry.cents = h == 0 ? -8500 : 8500;
    }
    if (c.afterChange)
        setDates();
    for (int round = 0; round < 2; ++round)
        for (const char* device : {kDevices[d], kDevices[1 - d]})
            RunAs(device);
    Check(c.name, {0, 1});
    // Each account's balance on the desktop is its entries' sum: nothing counted twice.
    const Sides desktop = Desktop();
    for (int k = 0; k < kComptes; ++k) {
        int64_t sum = 0;
        for (const Entry& entry : desktop[size_t(k)])
            sum += entry.cents;
        VRLDazodoSynchroPrefs prefs;
        VRLDazodoSynchroData data;
        ASSERT_TRUE(VRLSynchroInit(kPlatformPocketPC, Text("D").GetPtr(), &prefs, &data));
        VRLDazodoSynchroGroupe groupe;
        int g = 0, h = 0;
        ASSERT_TRUE(VRLSynchroOpenGroupe(mGroupeId, &groupe, &g));
        VRLDazodoSynchroCompte compte;
        ASSERT_TRUE(VRLSynchroOpenCompte(mGroupeId, g, mIds[size_t(k)], &compte, &h));
        EXPECT_EQ(Cents(compte.reportPointe + compte.reportEngage + compte.reportPrevu), 0)
            << c.name << ": " << kCompteNames[k] << " opens with " << compte.reportEngage
            << " beside its entries " << sum;
        VRLSynchroCloseCompte(g, h);
        VRLSynchroCloseGroupe(g);
        VRLSynchroClose(prefs, data);
    }
}

const std::vector<HistoryCase>& HistoryCases()
{
    using H = HistoryCase;
    static const std::vector<HistoryCase> cases = {
        // A plain entry of Epargne's history part moved to Livret, on D or on E.
        {"APlainEntryMoved", {1}, false, -1, 1, H::kMove, 2},
        {"APlainEntryMovedOnTheOtherHandheld", {1}, false, -1, 1, H::kMove, 2, 1},
        {"APlainEntryMovedTheDateSetBeforeItsSync", {1}, true, -1, 1, H::kMove, 2},
        // The transfer in Courant's history part, its counterpart changed on the handheld.
        {"TheIncomesAmountTheExpenseInTheHistoryPart", {0}, false, 0, 1, H::kAmount},
        {"TheIncomeDeletedTheExpenseInTheHistoryPart", {0}, false, 0, 1, H::kDelete},
        {"TheIncomeMovedTheExpenseInTheHistoryPart", {0}, false, 0, 1, H::kMove, 2},
        {"TheExpenseMovedFromTheHistoryPart", {0}, false, 0, 0, H::kMove, 2},
        {"TheExpensesAmountFromTheHistoryPart", {0}, false, 0, 0, H::kAmount},
        {"TheExpenseDeletedFromTheHistoryPart", {0}, false, 0, 0, H::kDelete},
        // The counterpart in Epargne's history part.
        {"TheIncomeMovedFromTheHistoryPart", {1}, false, 0, 1, H::kMove, 2},
        {"TheExpensesAmountTheIncomeInTheHistoryPart", {1}, false, 0, 0, H::kAmount},
        {"TheExpenseMovedTheIncomeInTheHistoryPart", {1}, false, 0, 0, H::kMove, 2},
        // Both halves in a history part, the dates set before the sync that takes the change.
        {"TheIncomeMovedBothInHistoryParts", {0, 1}, true, 0, 1, H::kMove, 2},
        {"TheExpensesAmountBothInHistoryParts", {0, 1}, true, 0, 0, H::kAmount},
        {"TheIncomeDeletedBothInHistoryPartsOnTheOtherHandheld", {0, 1}, false, 0, 1, H::kDelete, 2, 1},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, SynchroHistoryPart, ::testing::ValuesIn(HistoryCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace pair_walk

namespace pair_walk {

// A plain entry moved on one handheld and changed on the other before that one's sync: the
// desktop no longer holds it where the second handheld changed it, so that change cannot be made.
// It is said on the handheld whose change was dropped: the trace of its sync names the entry, and
// its last error (15) with a record naming the account and the entry, which the set-up shows.
TEST_F(SynchroPairWalk, AChangeTheDesktopCannotTakeIsNamedOnTheHandheldThatMadeIt)
{
    MakeFamille();
    OnHandheld(0, [&](CDazodoDataStore& store) {
        for (size_t i = 0; i < store.Data().operations.size(); ++i)
            if (DazodoText(store.Data().operations[i].libelle) == W("Courant 3")) {
                store.LoadEntry(store.Data().operations[i], store.Entry());
                store.Entry().comptePos = int16_t(PositionOfCompte(store, 2));
                store.CommitOperation(int(i), ++mStamp);
            }
    });
    OnHandheld(1, [&](CDazodoDataStore& store) {
        for (size_t i = 0; i < store.Data().operations.size(); ++i)
            if (DazodoText(store.Data().operations[i].libelle) == W("Courant 3")) {
                store.LoadEntry(store.Data().operations[i], store.Entry());
                store.Entry().montant = 4000;
                store.CommitOperation(int(i), ++mStamp);
            }
    });
    RunAs("D");
    EXPECT_EQ(LastError("D"), kSynchroErrorNone);
    StepTrace().clear();
    RunAs("E");
    EXPECT_NE(StepTrace().find("not made: the handheld's change of operation \"Courant 3\" -40.00"),
              std::string::npos)
        << StepTrace();
    EXPECT_EQ(LastError("E"), kSynchroErrorChangeNotMade);
    VRLDazodoSynchroErrorAbout about;
    ASSERT_TRUE(ReadDeviceErrorAbout(kPlatformPocketPC, Text("E").GetPtr(), about));
    EXPECT_EQ(about.code, kSynchroErrorChangeNotMade);
    EXPECT_EQ(std::string(PStringView(about.compte)), "Courant");
    EXPECT_NE(std::string(PStringView(about.left)).find("Courant 3"), std::string::npos);
    // The entry stays where the first handheld put it, on every side.
    const auto moved = std::find_if(mPlain[0].begin(), mPlain[0].end(),
                                    [](const Entry& e) { return e.label == "Courant 3"; });
    ASSERT_NE(moved, mPlain[0].end());
    mPlain[2].push_back(*moved);
    mPlain[0].erase(moved);
    RunAs("D");
    const Sides expected = Expected();
    EXPECT_EQ(Desktop(), expected);
    EXPECT_EQ(HeldBy("D"), expected);
    EXPECT_EQ(HeldBy("E"), expected);

    // The notice stays until the set-up has shown it: E's next sync is clean, and its session's
    // clearing of an earlier error leaves error 15 and its record as they are.
    for (int run = 0; run < 2; ++run) {
        StepTrace().clear();
        Later();
        ASSERT_TRUE(SynchroniseDataFile(kPlatformPocketPC, "E", DataPathOf("E")));
        ClearSynchroJournal(kPlatformPocketPC, "E");
        ReportSyncError(kSyncPlatformPocketPC, "E", kSynchroErrorNone);
        EXPECT_EQ(LastError("E"), kSynchroErrorChangeNotMade) << run;
        EXPECT_NE(StepTrace().find("last error 15 kept"), std::string::npos) << StepTrace();
        ASSERT_TRUE(ReadDeviceErrorAbout(kPlatformPocketPC, Text("E").GetPtr(), about));
        EXPECT_EQ(about.code, kSynchroErrorChangeNotMade);
        EXPECT_NE(std::string(PStringView(about.left)).find("Courant 3"), std::string::npos);
    }
    // Shown by the set-up (which clears it), the next clean sync stores nothing.
    VRLDazodoSynchroPrefs prefs;
    ASSERT_TRUE(ReadDevicePrefs(kPlatformPocketPC, Text("E").GetPtr(), prefs));
    prefs.lastError = kSynchroErrorNone;
    ASSERT_TRUE(WriteDevicePrefs(kPlatformPocketPC, Text("E").GetPtr(), prefs));
    RunAs("E");
    EXPECT_EQ(LastError("E"), kSynchroErrorNone);
}

} // namespace pair_walk

namespace pair_walk {

// A transfer Courant -> Epargne whose destination is taken out of the group ("Retirer du groupe")
// between two syncs, then the transfer's amount changed on a handheld: the change is posted to the
// file the transfer names, once, as Virelle posts it to a destination that is not open (carried out
// when Epargne is next opened). A handheld that holds the pair linked (as the rebuild gives it) makes
// the counterpart follow the amount: that change of Epargne's half is written into its file as the
// handheld changes of an account that left the group, the posted change carried out there first, so
// that none is left to be made twice. Without the link (a file an older rebuild gave), the posting
// alone carries the change.
TEST_F(SynchroPairWalk, ATransfersChangeReachesItsCounterpartInAnAccountTakenOutOfTheGroup)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "the pair linked on the handheld" : "both halves plain on the handheld");
        ClearWalk();
        MakeFamille(0, {{0, 1, 7000}});
        TakeOutOfGroup(1);
        if (!linked)
            for (const int d : {0, 1})
                OnHandheld(d, [](CDazodoDataStore& store) {
                    for (DazodoOperation& op : store.Data().operations)
                        op.opliee_id = op.compteopliee_id = 0;
                });
        SetHalfAmount(0, "T1", 0, 7500);
        StepTrace().clear();
        for (int round = 0; round < 2; ++round)
            for (const char* device : kDevices)
                RunAs(device);
        CPScriptedDialogServices dialogs;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
            std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(Compte("Epargne")));
            ASSERT_NE(epargne, nullptr);
            const auto amountOf = [](VRLWinCompte& compte) {
                for (const OperationRecord& record : StoredOperations(compte))
                    if (StartsWith(TextOf(record.label), "T1"))
                        return Cents(record.amount);
                return int64_t(0);
            };
            EXPECT_EQ(amountOf(*courant), -7500) << StepTrace();
            // Posted to Epargne, as Virelle posts a change to a destination that is not open: once,
            // whatever the later syncs settle; or made there by the sync, nothing left to post.
            CPArray_T<VRLOpenEvent> events;
            epargne->CollectOpeningEvents(false, int32_t(mNow + 86400), events);
            int posted = 0;
            for (uint32_t n = 1; n <= events.GetCount(); ++n) {
                VRLOpenEvent event;
                events.GetItemAt(n, event);
                if (event.source == 1 && StartsWith(TextOf(event.label), "T1"))
                    ++posted;
            }
            EXPECT_EQ(posted, linked ? 0 : 1) << StepTrace();
            if (linked) {
                EXPECT_EQ(amountOf(*epargne), 7500) << StepTrace();
            }
        });
        EXPECT_NE(StepTrace().find(
                      "the change of transfer \"T1 DV\" -75.00 was posted to account \"Epargne\", which is "
                      "not in the group"),
                  std::string::npos)
            << StepTrace();
    }
}


// A transfer Courant -> Epargne whose counterpart's account is taken out of the group, then the
// transfer moved on a handheld to Livret: its new place takes the transfer's side, under the same
// link, naming Epargne, as a change or a deletion reaches it there; the trace says so. Epargne put
// back in the group finds its counterpart's transfer in Livret: one pair.
TEST_F(SynchroPairWalk, ATransferMovedWhileItsCounterpartsAccountIsOutOfTheGroupStaysItsPair)
{
    MakeFamille(0, {{0, 1, 7000}});
    TakeOutOfGroup(1);
    OnHandheld(0, [&](CDazodoDataStore& store) {
        const int index = IndexOfHalf(store, "T1", 0);
        ASSERT_GE(index, 0);
        store.BeginExistingEntry(index);
        store.Entry().comptePos = int16_t(PositionOfCompte(store, 2));
        store.CommitOperation(index, ++mStamp);
    });
    StepTrace().clear();
    for (int round = 0; round < 2; ++round)
        for (const char* device : kDevices)
            RunAs(device);
    EXPECT_NE(StepTrace().find("transfer \"T1 DV\" -70.00 moved: its new place is the transfer to account \"Epargne\""),
              std::string::npos)
        << StepTrace();
    WithDesktop("Famille", [&](DesktopSession&, VRLUserPreferences& groupe) { groupe.AddCompteRef(Compte("Epargne")); });
    mPairs[0].half[0].compte = 2;
    ExpectLinked("Epargne back in the group");
}
} // namespace pair_walk

namespace pair_walk {

// A change Virelle posts to an account that is not open, and a handheld's change of either half
// of that pair, in every order: "T1 DV" Courant -> Epargne 70,00 synced on both handhelds, then in
// Virelle with Courant open alone, "T1 DV" -90,00 and "Poster un événement de modification" Oui
// (the event waits in Epargne's file); on handheld D a change of one half (a tick, the label, the
// day, the amount, the account, its deletion, or the entry opened and validated as it was), made
// before the event was posted, after it, or after Epargne was opened in Virelle (the event carried
// out); then syncs of both, Epargne opened in Virelle, syncs again. Every side holds one pair as the
// person last made it (the handheld's field over the desktop's where both changed it, the desktop's
// where the handheld did not), the group's total kept, no event left waiting.
enum class HandheldEdit { kTick, kLabel, kDay, kAmount, kMove, kDelete, kLook };
enum class EventOrder { kHandheldFirst, kPostedFirst, kCarriedOutFirst };
struct PostedCase {
    const char* name;
    int half;
    HandheldEdit edit;
    EventOrder order;
};

// The steps of a change Virelle posts and a handheld's change of the pair.
class PostedSteps : public SynchroPairWalk {
protected:
    // Courant taken out of the group, a sync from D (its trace answered) and from E, Courant put
    // back, every account opened and two rounds of syncs.
    std::string SyncWithCourantOut()
    {
        TakeOutOfGroup(0);
        StepTrace().clear();
        RunAs("D");
        const std::string trace = StepTrace();
        RunAs("E");
        PutBackInGroup(0);
        for (int k = 0; k < kComptes; ++k)
            OpenInVirelle(k);
        for (int round = 0; round < 2; ++round)
            for (const char* device : kDevices)
                RunAs(device);
        return trace;
    }
    void PostFromCourant(int64_t cents) { SetAmountInCourant(cents, true); }
    // Epargne opened in Virelle: the events waiting there, carried out as the person's OK does.
    // Answers how many there were.
    int OpenEpargne() { return OpenInVirelle(1); }
    int OpenInVirelle(int compte)
    {
        int waiting = 0;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(Compte(kCompteNames[compte])));
            CPArray_T<VRLOpenEvent> events;
            epargne->CollectOpeningEvents(false, int32_t(mNow + 86400), events);
            for (uint32_t n = 1; n <= events.GetCount(); ++n) {
                VRLOpenEvent event;
                events.GetItemAt(n, event);
                waiting += event.source == 1 ? 1 : 0; // a transfer event posted by another account
            }
            epargne->ApplyOpeningEvents(events);
        });
        return waiting;
    }
    void EditOnD(int h, HandheldEdit edit)
    {
        OnHandheld(0, [&](CDazodoDataStore& store) {
            const int index = IndexOfHalf(store, "T1", h);
            ASSERT_GE(index, 0);
            if (edit == HandheldEdit::kTick) {
                ASSERT_TRUE(store.TickOperation(index, store.Data().operations[size_t(index)].date));
                return;
            }
            if (edit == HandheldEdit::kDelete) {
                DeleteWithItsPair(store, index);
                return;
            }
            store.BeginExistingEntry(index);
            SaisieEntry& e = store.Entry();
            if (edit == HandheldEdit::kLabel)
                SetDazodoText(e.libelle, W("T1 DV Poche"));
            else if (edit == HandheldEdit::kDay)
                e.date = e.dateValeur = e.date - 86400;
            else if (edit == HandheldEdit::kAmount)
                e.montant = 9500;
            else if (edit == HandheldEdit::kMove)
                e.comptePos = int16_t(PositionOfCompte(store, 2));
            store.CommitOperation(index, ++mStamp);
        });
    }
    // Account `compte` put back in the group ("Ajouter un compte au groupe") and chosen again for
    // both devices under its new reference.
    void PutBackInGroup(int compte)
    {
        const int16_t old = mIds[size_t(compte)];
        WithDesktop("Famille", [&](DesktopSession&, VRLUserPreferences& groupe) {
            const int16_t position = groupe.AddCompteRef(Compte(kCompteNames[compte]));
            ASSERT_NE(position, 0);
            ASSERT_TRUE(groupe.GetNthCompteId(position, mIds[size_t(compte)]));
        });
        ASSERT_NE(mIds[size_t(compte)], 0);
        for (const char* device : kDevices) {
            VRLDazodoSynchroGroupeHeader header;
            VRLDazodoSynchroGroupeComptes chosen;
            ASSERT_TRUE(
                ReadDeviceGroupAccounts(kPlatformPocketPC, Text(device).GetPtr(), mGroupeId, header, chosen));
            bool listed = false;
            for (uint32_t n = 1; n <= chosen.GetCount(); ++n) {
                VRLDazodoSynchroGroupeCompte item;
                chosen.GetItemAt(n, item);
                if (item.compteId == old) {
                    item.compteId = mIds[size_t(compte)];
                    chosen.SetItemAt(n, item);
                    listed = true;
                }
            }
            if (!listed) {
                VRLDazodoSynchroGroupeCompte item;
                item.compteId = mIds[size_t(compte)];
                SetText(item.name, kCompteNames[compte]);
                SetText(item.shortName, kCompteNames[compte]);
                chosen.AppendItem(item);
            }
            ASSERT_TRUE(WriteDeviceGroupAccounts(kPlatformPocketPC, Text(device).GetPtr(), mGroupeId,
                                                 Groupe("Famille").name, header, chosen));
        }
    }
    int64_t DesktopTotal()
    {
        int64_t sum = 0;
        for (const auto& side : Desktop())
            for (const Entry& e : side)
                sum += e.cents;
        return sum;
    }
};

class SynchroPostedChange : public PostedSteps, public ::testing::WithParamInterface<PostedCase> {};

TEST_P(SynchroPostedChange, APostedChangeAndAHandheldChangeMeetInOnePair)
{
    const PostedCase& c = GetParam();
    MakeFamille(0, {{0, 1, 7000}});
    const int64_t total = [&] {
        int64_t sum = 0;
        for (const auto& side : Desktop())
            for (const Entry& e : side)
                sum += e.cents;
        return sum;
    }();
    if (c.order == EventOrder::kHandheldFirst)
        EditOnD(c.half, c.edit);
    PostFromCourant(-9000);
    if (c.order != EventOrder::kHandheldFirst) {
        RunAs("D");
        RunAs("E");
        if (c.order == EventOrder::kCarriedOutFirst) {
            EXPECT_EQ(OpenEpargne(), 1);
        }
        EditOnD(c.half, c.edit);
    }
    StepTrace().clear();
    RunAs("D");
    const std::string trace = StepTrace();
    RunAs("E");
    // A look changes nothing: the event waits for Epargne's opening, which carries it out.
    const int waiting = c.edit == HandheldEdit::kLook && c.order != EventOrder::kCarriedOutFirst ? 1 : 0;
    EXPECT_EQ(OpenEpargne(), waiting) << "an event still waited after the sync took the change\n" << trace;
    for (int round = 0; round < 2; ++round)
        for (const char* device : kDevices)
            RunAs(device);

    Pair& pair = mPairs[0];
    int64_t cents = c.edit == HandheldEdit::kAmount ? 9500 : 9000;
    for (int h = 0; h < 2; ++h) {
        Entry& entry = pair.half[h].entry;
        entry.cents = h == 0 ? -cents : cents;
        if (c.edit == HandheldEdit::kLabel)
            entry.label = "T1 DV Poche";
        if (c.edit == HandheldEdit::kDay)
            entry.date -= 86400;
    }
    if (c.edit == HandheldEdit::kMove)
        pair.half[c.half].compte = 2;
    if (c.edit == HandheldEdit::kDelete)
        pair.state = Pair::kGone;
    const Sides expected = Expected();
    EXPECT_EQ(Desktop(), expected) << trace;
    EXPECT_EQ(HeldBy("D"), expected);
    EXPECT_EQ(HeldBy("E"), expected);
    int64_t sum = 0;
    for (const auto& side : Desktop())
        for (const Entry& e : side)
            sum += e.cents;
    EXPECT_EQ(sum, total) << "the group's total";
    // An amount typed on Epargne's half reaches the transfer in Courant too on VRLPocket (the other
    // half follows), and Oui deletes both: Courant's change then carries the pair to Epargne first.
    const bool epargneAlone = c.edit != HandheldEdit::kAmount && c.edit != HandheldEdit::kDelete;
    if (c.half == 1 && c.order == EventOrder::kPostedFirst && c.edit != HandheldEdit::kLook && epargneAlone) {
        EXPECT_NE(trace.find("posted to account \"Epargne\" was made there first"), std::string::npos) << trace;
    }
}

std::vector<PostedCase> PostedCases()
{
    using E = HandheldEdit;
    using O = EventOrder;
    static const std::pair<E, const char*> edits[] = {{E::kTick, "Tick"},     {E::kLabel, "Label"},
                                                      {E::kDay, "Day"},       {E::kAmount, "Amount"},
                                                      {E::kMove, "Move"},     {E::kDelete, "Delete"},
                                                      {E::kLook, "Look"}};
    static const std::pair<O, const char*> orders[] = {{O::kHandheldFirst, "HandheldFirst"},
                                                       {O::kPostedFirst, "PostedFirst"},
                                                       {O::kCarriedOutFirst, "CarriedOutFirst"}};
    static std::vector<std::string> names;
    std::vector<PostedCase> cases;
    names.reserve(2 * std::size(edits) * std::size(orders));
    for (int half = 0; half < 2; ++half)
        for (const auto& [edit, editName] : edits)
            for (const auto& [order, orderName] : orders) {
                names.push_back(std::string(half == 0 ? "Courant" : "Epargne") + editName + orderName);
                cases.push_back({names.back().c_str(), half, edit, order});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, SynchroPostedChange, ::testing::ValuesIn(PostedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The mirror, from the counterpart's side: with Epargne open alone in Virelle, the counterpart
// "T1 DV" +90,00 (Oui to "Poster un événement de modification…": a follow waits in Courant's
// file), or deleted (Oui to "Poster un événement de suppression…"); then a handheld's change of
// either half in every order, syncs, Courant opened, syncs again. The sync meets what waits in
// Courant as it meets a transfer's change waiting in Epargne: every side holds one pair as the
// person last made it, nothing waits, the group's total is kept.
class SynchroPostedFollow : public PostedSteps, public ::testing::WithParamInterface<PostedCase> {
protected:
    // Epargne's half of "T1" given `cents`, or deleted when `cents` is 0, and posted to Courant.
    void PostFromEpargne(int64_t cents)
    {
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(Compte("Epargne")));
            for (int16_t n = 1; n <= int16_t(epargne->GetOperationCount()); ++n) {
                OperationRecord record;
                int32_t position = 0;
                if (!epargne->GetNthOperation(n, record, position) || !StartsWith(TextOf(record.label), "T1"))
                    continue;
                const OperationRecord before = record;
                CPScriptedDialogServices dialogs;
                dialogs.AnswerYes(); // "Poster un événement de … de "T1 DV" dans le compte "Courant" ?"
                if (cents == 0) {
                    epargne->DeleteOperation(position);
                    epargne->PropagateCounterpartChange(before, nullptr, true);
                } else {
                    record.amount = double(cents) / 100.0;
                    epargne->ModifyOperation(position, record);
                    epargne->PropagateCounterpartChange(before, &record, true);
                }
                return;
            }
            ADD_FAILURE() << "no T1 in Epargne";
        });
    }
};

TEST_P(SynchroPostedFollow, ACounterpartsPostedChangeAndAHandheldChangeMeetInOnePair)
{
    const PostedCase& c = GetParam();
    MakeFamille(0, {{0, 1, 7000}});
    const int64_t total = DesktopTotal();
    if (c.order == EventOrder::kHandheldFirst)
        EditOnD(c.half, c.edit);
    PostFromEpargne(9000);
    if (c.order != EventOrder::kHandheldFirst) {
        RunAs("D");
        RunAs("E");
        if (c.order == EventOrder::kCarriedOutFirst) {
            EXPECT_EQ(OpenInVirelle(0), 1);
        }
        EditOnD(c.half, c.edit);
    }
    StepTrace().clear();
    RunAs("D");
    const std::string trace = StepTrace();
    RunAs("E");
    const int waiting = c.edit == HandheldEdit::kLook && c.order != EventOrder::kCarriedOutFirst ? 1 : 0;
    EXPECT_EQ(OpenInVirelle(0), waiting) << "an event still waited after the sync took the change\n" << trace;
    for (int round = 0; round < 2; ++round)
        for (const char* device : kDevices)
            RunAs(device);

    Pair& pair = mPairs[0];
    const int64_t cents = c.edit == HandheldEdit::kAmount ? 9500 : 9000;
    for (int h = 0; h < 2; ++h) {
        Entry& entry = pair.half[h].entry;
        entry.cents = h == 0 ? -cents : cents;
        if (c.edit == HandheldEdit::kLabel)
            entry.label = "T1 DV Poche";
        if (c.edit == HandheldEdit::kDay)
            entry.date -= 86400;
    }
    if (c.edit == HandheldEdit::kMove)
        pair.half[c.half].compte = 2;
    if (c.edit == HandheldEdit::kDelete)
        pair.state = Pair::kGone;
    const Sides expected = Expected();
    EXPECT_EQ(Desktop(), expected) << trace;
    EXPECT_EQ(HeldBy("D"), expected);
    EXPECT_EQ(HeldBy("E"), expected);
    EXPECT_EQ(DesktopTotal(), total) << "the group's total";
}

// A deletion posted so, and a handheld's change of Courant's half before or after it: never one
// half alone.
class SynchroPostedDeletion : public SynchroPostedFollow {};

TEST_P(SynchroPostedDeletion, ACounterpartsPostedDeletionMetByAHandheldChangeLeavesNoHalfAlone)
{
    const PostedCase& c = GetParam();
    MakeFamille(0, {{0, 1, 7000}});
    const int64_t total = DesktopTotal();
    if (c.order == EventOrder::kHandheldFirst)
        EditOnD(c.half, c.edit);
    PostFromEpargne(0);
    if (c.order != EventOrder::kHandheldFirst) {
        RunAs("D");
        RunAs("E");
        EditOnD(c.half, c.edit);
    }
    StepTrace().clear();
    RunAs("D");
    const std::string trace = StepTrace();
    RunAs("E");
    OpenInVirelle(0);
    for (int round = 0; round < 2; ++round)
        for (const char* device : kDevices)
            RunAs(device);
    std::vector<Entry> halves;
    for (const auto& side : Desktop())
        for (const Entry& e : side)
            if (StartsWith(e.label, "T1"))
                halves.push_back(e);
    if (halves.size() == 2) {
        EXPECT_EQ(halves[0].cents, -halves[1].cents) << trace;
    } else {
        EXPECT_TRUE(halves.empty()) << "one half alone: " << halves.at(0) << "\n" << trace;
    }
    EXPECT_EQ(DesktopTotal(), total) << "the group's total\n" << trace;
    EXPECT_EQ(OpenInVirelle(0) + OpenInVirelle(1), 0) << "an event still waits";
}

std::vector<PostedCase> PostedDeletionCases()
{
    using E = HandheldEdit;
    using O = EventOrder;
    static const std::pair<E, const char*> edits[] = {
        {E::kTick, "Tick"}, {E::kLabel, "Label"}, {E::kDay, "Day"}, {E::kAmount, "Amount"}, {E::kMove, "Move"}};
    static std::vector<std::string> names;
    std::vector<PostedCase> cases;
    names.reserve(2 * std::size(edits));
    for (const auto& [edit, editName] : edits)
        for (const O order : {O::kHandheldFirst, O::kPostedFirst}) {
            names.push_back(std::string("Courant") + editName +
                            (order == O::kHandheldFirst ? "HandheldFirst" : "PostedFirst"));
            cases.push_back({names.back().c_str(), 0, edit, order});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, SynchroPostedDeletion, ::testing::ValuesIn(PostedDeletionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Rows, SynchroPostedFollow, ::testing::ValuesIn(PostedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace pair_walk

namespace pair_walk {

// The mirror of a transfer whose counterpart's account is out of the group: "T1 DV" Courant ->
// Epargne 70,00 synchronised on both handhelds; on handheld D Epargne's half moved to Livret, or
// given another label, day or amount (on a half D holds plain), or deleted (held plain: VRLPocket
// asks only 172), with or without "T1 DV" -90,00 posted to Epargne from
// Virelle first (Epargne not open); then Courant taken out of the group ("Retirer du groupe"),
// syncs of both handhelds, Courant put back and chosen again for the devices, every account
// opened in Virelle (what waits there carried out), syncs again. Every side holds one pair as the
// person last made it, the transfer in Courant naming the counterpart's account, the group's
// total kept (after the deletion, Courant's half a plain operation); the trace of the sync says
// what the transfer did in Courant's file.
struct OutsideCase {
    const char* name;
    HandheldEdit edit;
    bool posted;
};

class SynchroTransferOutside : public PostedSteps, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(SynchroTransferOutside, ACounterpartChangedWhileItsTransfersAccountIsOutOfTheGroupKeepsThePair)
{
    const OutsideCase& c = GetParam();
    MakeFamille(0, {{0, 1, 7000}});
    const int64_t total = DesktopTotal();
    if (c.posted)
        PostFromCourant(-9000);
    // An amount typed on a half VRLPocket holds as a pair's makes the other half follow there; on a
    // half it holds plain (a file an older rebuild gave), the sync alone carries it to Courant.
    if (c.edit == HandheldEdit::kAmount || c.edit == HandheldEdit::kDelete)
        OnHandheld(0, [](CDazodoDataStore& store) {
            for (DazodoOperation& op : store.Data().operations)
                op.opliee_id = op.compteopliee_id = 0;
        });
    EditOnD(1, c.edit);
    const std::string trace = SyncWithCourantOut();

    Pair& pair = mPairs[0];
    const int64_t cents = c.edit == HandheldEdit::kAmount ? 9500 : c.posted ? 9000 : 7000;
    for (int h = 0; h < 2; ++h) {
        Entry& entry = pair.half[h].entry;
        entry.cents = h == 0 ? -cents : cents;
        if (c.edit == HandheldEdit::kLabel)
            entry.label = "T1 DV Poche";
        if (c.edit == HandheldEdit::kDay)
            entry.date -= 86400;
    }
    if (c.edit == HandheldEdit::kMove)
        pair.half[1].compte = 2;
    if (c.edit == HandheldEdit::kDelete) {
        // VRLPocket asked only 172: the other half stays, as a plain operation.
        pair.state = Pair::kGone;
        mPlain[0].push_back(pair.half[0].entry);
    }
    Check(c.name, {0, 1});
    if (c.edit == HandheldEdit::kDelete) {
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
            for (const OperationRecord& record : StoredOperations(*courant))
                if (StartsWith(TextOf(record.label), "T1")) {
                    EXPECT_EQ(record.targetId, 0) << "still a transfer\n" << trace;
                    EXPECT_EQ(record.transferLink, 0) << trace;
                }
        });
    } else {
        EXPECT_EQ(DesktopTotal(), total) << "the group's total\n" << trace;
    }
    EXPECT_NE(trace.find(std::string("of account \"Courant\", which is not in the group, ") +
                         (c.edit == HandheldEdit::kDelete ? "is kept as a plain operation"
                                                          : "follows its counterpart's change")),
              std::string::npos)
        << trace;
}

std::vector<OutsideCase> OutsideCases()
{
    using E = HandheldEdit;
    static const std::pair<E, const char*> edits[] = {{E::kMove, "Move"},
                                                      {E::kLabel, "Label"},
                                                      {E::kDay, "Day"},
                                                      {E::kAmount, "AmountOnAHalfHeldPlain"},
                                                      {E::kDelete, "DeletionOfAHalfHeldPlain"}};
    static std::vector<std::string> names;
    std::vector<OutsideCase> cases;
    names.reserve(2 * std::size(edits));
    for (const bool posted : {false, true})
        for (const auto& [edit, editName] : edits) {
            names.push_back(std::string(editName) + (posted ? "AfterAPostedChange" : ""));
            cases.push_back({names.back().c_str(), edit, posted});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, SynchroTransferOutside, ::testing::ValuesIn(OutsideCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// "T1 DV" Courant -> Epargne 70,00 synchronised; Courant taken out of the group; on handheld D
// Epargne's half changed, a sync of D, several times while Courant is out (each row a sequence
// of changes): after each sync Courant's file holds the transfer as the counterpart now is, and
// the sync's trace tells what the file holds.
struct OutsideChange {
    int64_t cents = 0;           // the half's new amount, when not 0
    const char* label = nullptr; // its new label, when given
    bool dayBefore = false;      // a day earlier
};
struct OutsideChanges {
    const char* name;
    std::vector<OutsideChange> changes;
};

class SynchroTransferOutsideSeveral : public PostedSteps,
                                      public ::testing::WithParamInterface<OutsideChanges> {};

TEST_P(SynchroTransferOutsideSeveral, EachChangeOfACounterpartReachesTheTransferOfAnAccountOutOfTheGroup)
{
    const OutsideChanges& row = GetParam();
    MakeFamille(0, {{0, 1, 7000}});
    TakeOutOfGroup(0);
    std::string label = "T1 DV";
    int64_t cents = 7000;
    for (size_t n = 0; n < row.changes.size(); ++n) {
        const OutsideChange& change = row.changes[n];
        SCOPED_TRACE("change " + std::to_string(n + 1));
        OnHandheld(0, [&](CDazodoDataStore& store) {
            const int index = IndexOfHalf(store, "T1", 1);
            ASSERT_GE(index, 0);
            store.BeginExistingEntry(index);
            SaisieEntry& e = store.Entry();
            if (change.cents != 0)
                e.montant = uint32_t(change.cents);
            if (change.label != nullptr)
                SetDazodoText(e.libelle, W(change.label));
            if (change.dayBefore)
                e.date = e.dateValeur = e.date - 86400;
            store.CommitOperation(index, ++mStamp);
        });
        if (change.cents != 0)
            cents = change.cents;
        if (change.label != nullptr)
            label = change.label;
        StepTrace().clear();
        RunAs("D");
        const std::string trace = StepTrace();
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
            int found = 0;
            for (const OperationRecord& record : StoredOperations(*courant)) {
                if (!StartsWith(TextOf(record.label), "T1"))
                    continue;
                ++found;
                EXPECT_EQ(std::llround(record.amount * 100.0), -cents) << trace;
                EXPECT_EQ(TextOf(record.label), label) << trace;
                EXPECT_NE(record.targetId, 0) << "no longer a transfer\n" << trace;
            }
            EXPECT_EQ(found, 1) << trace;
        });
        // What the trace says was written is what the file holds.
        char written[48];
        std::snprintf(written, sizeof written, "\" %.2f of account \"Courant\"", double(-cents) / 100.0);
        EXPECT_NE(trace.find(label + written), std::string::npos) << trace;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SynchroTransferOutsideSeveral,
                         ::testing::Values(OutsideChanges{"TwoAmounts", {{8500}, {9500}}},
                                           OutsideChanges{"AnAmountThenALabel", {{8500}, {0, "T1 DVe"}}},
                                           OutsideChanges{"ALabelThenAnAmount", {{0, "T1 DVe"}, {8500}}},
                                           OutsideChanges{"AnAmountADayAnAmount",
                                                          {{8500}, {0, nullptr, true}, {9500}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A split line of Epargne's half renamed on handheld D while Courant is out of the group: the
// transfer's lines in Courant follow, as they do in the group ("T1 DV" 70,00 in 30,00 / 40,00 on both
// halves, synchronised; line 1 renamed "T1 L1 Poche"; Courant out, syncs, Courant back, syncs).
class SynchroTransferOutsideLines : public PostedSteps {};

TEST_F(SynchroTransferOutsideLines, ALineOfACounterpartWhoseTransfersAccountIsOutOfTheGroupReachesTheTransfer)
{
    MakeFamille(0, {{0, 1, 7000}});
    const auto linesOf = [&](int compte) {
        std::vector<std::pair<std::string, int64_t>> lines;
        CPScriptedDialogServices dialogs;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> c(desktop.OpenCompte(Compte(kCompteNames[compte])));
            for (const OperationRecord& record : StoredOperations(*c)) {
                if (!StartsWith(TextOf(record.label), "T1"))
                    continue;
                SousOperationRecord line;
                int32_t position = 0;
                for (bool more = c->GetFirstSousOperation(record.header.number, line, position); more;
                     more = c->GetNextSousOperation(record.header.number, line, position))
                    lines.emplace_back(TextOf(line.label), Cents(line.amount));
            }
        });
        return lines;
    };
    // The lines, on both halves as Virelle's register makes them.
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        for (int k = 0; k < 2; ++k) {
            std::unique_ptr<VRLWinCompte> c(desktop.OpenCompte(Compte(kCompteNames[k])));
            OperationRecord record;
            int32_t position = 0;
            for (bool more = c->GetFirstOperation(record, position); more;
                 more = c->GetNextOperation(record, position))
                if (StartsWith(TextOf(record.label), "T1"))
                    break;
            for (const auto& [label, cents] : {std::pair{"T1 L1", 3000}, std::pair{"T1 L2", 4000}}) {
                SousOperationRecord line;
                InitSousOperationOf(line, record);
                SetText(line.label, label);
                line.amount = (k == 0 ? -1.0 : 1.0) * cents / 100.0;
                int32_t linePosition = 0;
                c->AddSousOperation(position, line, linePosition);
            }
        }
    });
    for (const char* device : kDevices)
        RunAs(device);
    OnHandheld(0, [&](CDazodoDataStore& store) {
        const int index = IndexOfHalf(store, "T1", 1);
        ASSERT_GE(index, 0);
        store.LoadSplitItems(index);
        ASSERT_EQ(store.SplitItems().size(), 2u);
        SetDazodoText(store.SplitItems()[0].entry.libelle, W("T1 L1 Poche"));
        store.CommitSplitLine(0, index, ++mStamp);
    });
    const std::string trace = SyncWithCourantOut();
    using Lines = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(linesOf(1), (Lines{{"T1 L1 Poche", 3000}, {"T1 L2", 4000}})) << trace;
    EXPECT_EQ(linesOf(0), (Lines{{"T1 L1 Poche", -3000}, {"T1 L2", -4000}})) << trace;
    Check("a line renamed", {0, 1});
}

// The same move of Epargne's half to Livret with Courant out of the group, its sync killed at each
// counted point (shard k tries points k + 1, k + 1 + kShards …), then whole syncs, Courant put back
// and every account opened: one pair, Courant's transfer naming Livret, the total kept.
class SynchroTransferOutsideCut : public PostedSteps, public ::testing::WithParamInterface<int> {};

TEST_P(SynchroTransferOutsideCut, ACounterpartMovedWhileItsTransfersAccountIsOutStaysItsPairThroughAKill)
{
    MakeFamille(0, {{0, 1, 7000}});
    const int64_t total = DesktopTotal();
    EditOnD(1, HandheldEdit::kMove);
    TakeOutOfGroup(0);
    SaveStart();
    const auto ids = mIds;
    const auto pairs = mPairs;
    int killed = 0;
    for (long point = GetParam() + 1; !HasFailure(); point += kShards, ++killed) {
        BackToStart();
        mIds = ids;
        mPairs = pairs;
        CutSync("D", Cut::kKill, point);
        if (!mKilled)
            break;
        SCOPED_TRACE("killed at " + std::to_string(point));
        StepTrace().clear();
        CPScriptedDialogServices dialogs;
        dialogs.AnswerYes(); // the repair a kill inside a write leaves
        RunAs("D");
        RunAs("E");
        PutBackInGroup(0);
        for (int k = 0; k < kComptes; ++k)
            OpenInVirelle(k);
        for (int round = 0; round < 2; ++round)
            for (const char* device : kDevices)
                RunAs(device);
        mPairs[0].half[1].compte = 2;
        Check("killed at " + std::to_string(point), {0, 1});
        EXPECT_EQ(DesktopTotal(), total) << StepTrace();
    }
    EXPECT_GT(killed, 5) << "runs killed";
}

INSTANTIATE_TEST_SUITE_P(Shards, SynchroTransferOutsideCut, ::testing::Range(0, kShards),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace pair_walk

namespace pair_walk {

// An operation and its split lines as a side holds them, in cents of its account's currency.
struct Split {
    std::string label;
    int64_t cents = 0;
    std::vector<int64_t> lines;
    bool operator==(const Split&) const = default;
    bool operator<(const Split& other) const { return label < other.label; }
};

std::ostream& operator<<(std::ostream& out, const Split& s)
{
    out << s.label << " " << s.cents;
    for (const int64_t line : s.lines)
        out << " / " << line;
    return out;
}

using SplitSides = std::vector<std::vector<Split>>; // per account, by label

// The group with a split entry "DS" -30,00 ("DS L1" -10,00, "DS L2" -20,00) in Courant beside the
// transfer "T1 DV" Courant -> Epargne 70,00, synchronised on both handhelds.
class SynchroSplitMove : public SynchroPairWalk {
protected:
    void MakeWithSplit()
    {
        mMoreEntries = [&](std::vector<VRLWinCompte*>& comptes) {
            OperationRecord record = Operation("DS", -30.0, mToday + 12 * 3600 - 2 * 86400);
            int32_t position = 0;
            comptes[0]->AddOperation(record, position, false);
            for (const auto& [label, amount] : {std::pair{"DS L1", -10.0}, std::pair{"DS L2", -20.0}}) {
                SousOperationRecord line;
                InitSousOperation(line);
                SetText(line.label, label);
                line.amount = amount;
                line.month = 1;
                int32_t linePosition = 0;
                comptes[0]->AddSousOperation(position, line, linePosition);
            }
        };
        MakeFamille(0, {{0, 1, 7000}});
    }
    // "DS" put into account `into` on handheld `d`, its first line renamed when `renamed` is given.
    void MoveSplit(int d, int into, const std::string& renamed = {})
    {
        OnHandheld(d, [&](CDazodoDataStore& store) {
            int index = -1;
            for (size_t i = 0; i < store.Data().operations.size(); ++i)
                if (DazodoText(store.Data().operations[i].libelle) == W("DS"))
                    index = int(i);
            ASSERT_GE(index, 0);
            store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
            store.Entry().comptePos = int16_t(PositionOfCompte(store, into));
            store.CommitOperation(index, ++mStamp);
            if (renamed.empty())
                return;
            store.LoadSplitItems(index);
            ASSERT_EQ(store.SplitItems().size(), 2u);
            SetDazodoText(store.SplitItems()[0].entry.libelle, W(renamed));
            store.CommitSplitLine(0, index, ++mStamp);
        });
    }
    // An operation and its lines as `part` (the account's history part, or the account) keeps them.
    template <class Part> static Split SplitIn(const Part& part, const OperationRecord& record)
    {
        Split split{TextOf(record.label), Cents(record.amount), {}};
        SousOperationRecord line;
        int32_t position = 0;
        for (bool found = part.FirstSousOperation(record.header.number, line, position); found;
             found = part.NextSousOperation(record.header.number, line, position))
            split.lines.push_back(Cents(line.amount));
        return split;
    }
    // Each account's operations and lines as its file keeps them, in the account's currency: its
    // history part's, with their lines there, then its working area's.
    SplitSides DesktopSplits()
    {
        SplitSides sides;
        CPScriptedDialogServices dialogs;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            for (const char* name : kCompteNames) {
                std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(Compte(name)));
                std::vector<Split> side;
                const CompteBlockArea& history = compte->GetHistoryArea();
                OperationRecord record;
                int32_t at = 0;
                for (bool more = history.FirstOperation(record, at); more;
                     more = history.NextOperation(record, at))
                    side.push_back(SplitIn(history, record));
                for (int16_t n = 1; n <= int16_t(compte->GetOperationCount()); ++n)
                    if (compte->GetNthOperation(n, record, at))
                        side.push_back(SplitIn(WorkingLines{*compte}, record));
                std::sort(side.begin(), side.end());
                sides.push_back(side);
            }
        });
        return sides;
    }
    // The account's own line walk under the names the history part's walk has.
    struct WorkingLines {
        VRLWinCompte& compte;
        bool FirstSousOperation(int32_t number, SousOperationRecord& line, int32_t& position) const
        {
            return compte.GetFirstSousOperation(number, line, position);
        }
        bool NextSousOperation(int32_t number, SousOperationRecord& line, int32_t& position) const
        {
            return compte.GetNextSousOperation(number, line, position);
        }
    };
    // The same as the handheld's file holds them, its lines found by the handheld's own rule.
    SplitSides HeldSplits(const char* device)
    {
        return HeldAs<Split>(device, [](const DazodoOperation& op, const DazodoDataContents& c) {
            Split split{Str255::FromBytes(DazodoText(op.libelle)).ToUtf8(),
                        (op.recette ? 1 : -1) * int64_t(op.montant),
                        {}};
            for (const DazodoSousOperation& line : c.sousOperations)
                if (IsLineOf(line, op) && !(line.hdr.flags & OHF_DELETED))
                    split.lines.push_back((line.recette ? 1 : -1) * int64_t(line.montant));
            return split;
        });
    }
    // Each side's entry `label` of account `compte`; none when it holds none or several.
    static std::optional<Split> Find(const SplitSides& sides, int compte, const std::string& label)
    {
        std::optional<Split> found;
        for (const Split& split : sides[size_t(compte)])
            if (split.label == label) {
                if (found)
                    return std::nullopt;
                found = split;
            }
        return found;
    }
};

// A split entry moved on a handheld into an account of another currency: the desktop converts the
// operation and its lines (30,00 EUR is 32,61 $ at 0,92, over 10,87 and 21,74), and what it holds
// is what both handhelds get back, lines included, sync after sync; a line the handheld then
// changes keeps the amount it had.
TEST_F(SynchroSplitMove, ASplitEntryMovedIntoAnAccountOfAnotherCurrencyHasItsLinesConvertedOnEverySide)
{
    mLivretDevise = kDollar;
    MakeWithSplit();
    MoveSplit(0, 2);
    const Split converted{"DS", -3261, {-1087, -2174}};
    for (int round = 0; round < 3; ++round) {
        for (const char* device : kDevices)
            RunAs(device);
        const std::string what = "after round " + std::to_string(round + 1);
        const SplitSides desktop = DesktopSplits();
        EXPECT_EQ(Find(desktop, 2, "DS"), converted) << what << " (desktop)";
        EXPECT_EQ(Find(desktop, 0, "DS"), std::nullopt) << what << " (desktop)";
        for (const char* device : kDevices)
            EXPECT_EQ(HeldSplits(device), desktop) << what << " (" << device << ")";
        EXPECT_EQ(LastError("D"), kSynchroErrorNone);
        EXPECT_EQ(LastError("E"), kSynchroErrorNone);
    }
    // A line renamed on a handheld: its amount stays the one the desktop holds.
    OnHandheld(1, [&](CDazodoDataStore& store) {
        int index = -1;
        for (size_t i = 0; i < store.Data().operations.size(); ++i)
            if (DazodoText(store.Data().operations[i].libelle) == W("DS"))
                index = int(i);
        ASSERT_GE(index, 0);
        store.LoadSplitItems(index);
        ASSERT_EQ(store.SplitItems().size(), 2u);
        SetDazodoText(store.SplitItems()[0].entry.libelle, W("DS L1 bis"));
        store.CommitSplitLine(0, index, ++mStamp);
    });
    for (const char* device : {"E", "D", "E"})
        RunAs(device);
    const SplitSides desktop = DesktopSplits();
    EXPECT_EQ(Find(desktop, 2, "DS"), converted);
    for (const char* device : kDevices)
        EXPECT_EQ(HeldSplits(device), desktop) << device;
}

} // namespace pair_walk

namespace pair_walk {

// On a handheld "DS" moved to Epargne with its first line renamed, and Courant's half of the
// transfer "T1 DV" given -75,00; that handheld's sync with every write into the group's files
// failing from the n-th on, for every n, then the disk back and four whole syncs: "DS" with its
// own two lines in Epargne, the transfer -75,00 / +75,00 with none, on the desktop and both
// handhelds; no line lands under another operation.
// Shard k tries writes k + 1, k + 1 + kShards …
class SynchroSplitMoveCut : public SynchroSplitMove,
                            public ::testing::WithParamInterface<std::tuple<Cut, int>> {};

TEST_P(SynchroSplitMoveCut, AMovedSplitEntryKeepsItsLinesWhenTheGroupsFilesFailFromAnyWriteOn)
{
    MakeWithSplit();
    MoveSplit(0, 1, "DS L1 bis");
    SetHalfAmount(0, "T1", 0, 7500);
    SaveStart();
    const auto expect = [](SplitSides sides) {
        return std::vector<std::optional<Split>>{Find(sides, 0, "DS"), Find(sides, 0, "T1 DV"),
                                                 Find(sides, 1, "DS"), Find(sides, 1, "T1 DV")};
    };
    const std::vector<std::optional<Split>> expected = {std::nullopt, Split{"T1 DV", -7500, {}},
                                                        Split{"DS", -3000, {-1000, -2000}},
                                                        Split{"T1 DV", 7500, {}}};
    const Cut cut = std::get<0>(GetParam());
    long point = std::get<1>(GetParam()) + 1;
    for (; !HasFailure(); point += kShards) {
        BackToStart();
        StepTrace().clear();
        if (!CutSync("D", cut, point))
            break;
        for (int round = 0; round < 2; ++round)
            for (const char* device : kDevices)
                RunAs(device);
        const std::string what = std::string(CutName(cut)) + " from write " + std::to_string(point);
        const SplitSides desktop = DesktopSplits();
        EXPECT_EQ(expect(desktop), expected) << what << " (desktop)\n" << StepTrace();
        for (const char* device : kDevices)
            EXPECT_EQ(HeldSplits(device), desktop) << what << " (" << device << ")";
        bool renamed = false;
        CPScriptedDialogServices dialogs;
        WithDesktop("Famille", [&](DesktopSession& session, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> epargne(session.OpenCompte(Compte("Epargne")));
            for (const OperationRecord& record : StoredOperations(*epargne)) {
                SousOperationRecord line;
                int32_t position = 0;
                for (bool more = epargne->GetFirstSousOperation(record.header.number, line, position); more;
                     more = epargne->GetNextSousOperation(record.header.number, line, position))
                    renamed = renamed || TextOf(line.label) == "DS L1 bis";
            }
        });
        EXPECT_TRUE(renamed) << what;
    }
    EXPECT_GE(point, 20);
}

INSTANTIATE_TEST_SUITE_P(Faults, SynchroSplitMoveCut,
                         ::testing::Combine(::testing::Values(Cut::kGroupIoError, Cut::kRefused),
                                            ::testing::Range(0, kShards)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Cut::kRefused
                                                    ? "EveryWriteRefused"
                                                    : "GroupInputOutputError") +
                                    "_" + std::to_string(std::get<1>(info.param));
                         });

} // namespace pair_walk

namespace pair_walk {

// A seeded walk over split entries moved between accounts of two currencies: Livret in dollars
// (1 $ = 0,92), split entries of two lines in every account, some older than the history dates
// the steps set, move or remove between syncs. Each step moves split entries into another account
// on either handheld (a line renamed with some), then a whole sync of one handheld; once a seed,
// after both handhelds are current, Epargne is taken out of the group ("Retirer du groupe"). After
// every sync the desktop holds each split entry once, in the account the model says, its amount
// and lines converted into that account's currency at each move, and the handheld holds what the
// desktop holds, lines included; the account taken out keeps in its file what it held.
class SynchroSplitWalk : public SynchroSplitMove {
protected:
    struct Held {
        int compte = 0;
        Split split; // in cents of the account's currency
    };
    static bool InDollars(int compte) { return compte == 2; }
    // Cents of account `from` in account `to`'s currency, as a move converts them.
    static int64_t Converted(int64_t cents, int from, int to)
    {
        if (InDollars(from) == InDollars(to))
            return cents;
        const double amount = double(cents) / 100.0;
        return Cents(InDollars(to) ? amount / 0.92 : amount * 0.92);
    }
    void Make(uint32_t seed)
    {
        mLivretDevise = kDollar;
        mSplits.clear();
        // Per account two split entries: 3 and 45 days old, expenses in Courant and Livret.
        const int64_t amounts[kComptes][2][2] = {
            {{-1000, -2000}, {-456, -778}}, {{1500, 3000}, {1234, 99}}, {{-800, -1500}, {-2001, -333}}};
        mMoreEntries = [this, amounts](std::vector<VRLWinCompte*>& comptes) {
            const uint32_t noon = mToday + 12 * 3600; // the day MakeFamille froze the clock on
            for (int k = 0; k < kComptes; ++k)
                for (int s = 0; s < 2; ++s) {
                    const std::string label = "S" + std::to_string(k * 2 + s);
                    const int64_t total = amounts[k][s][0] + amounts[k][s][1];
                    OperationRecord record =
                        Operation(label, double(total) / 100.0, noon - uint32_t(s == 0 ? 3 : 45) * 86400);
                    int32_t position = 0;
                    comptes[size_t(k)]->AddOperation(record, position, false);
                    Held held{k, Split{label, total, {}}};
                    for (int l = 0; l < 2; ++l) {
                        SousOperationRecord line;
                        InitSousOperation(line);
                        SetText(line.label, label + " L" + std::to_string(l + 1));
                        line.amount = double(amounts[k][s][l]) / 100.0;
                        line.month = 1;
                        int32_t linePosition = 0;
                        comptes[size_t(k)]->AddSousOperation(position, line, linePosition);
                        held.split.lines.push_back(amounts[k][s][l]);
                    }
                    mSplits[label] = held;
                }
        };
        MakeFamille(seed, {});
    }
    bool InGroup(int compte) const { return compte != mLeft; }

    // Handheld `d` moves a split entry of the group into another account of the group.
    std::string MoveOn(std::mt19937& random, int d)
    {
        std::vector<std::string> candidates;
        for (const auto& [label, held] : mSplits)
            if (InGroup(held.compte) && !mMoves[1 - d].count(label) && !mSplitMovedSince[d].count(label))
                candidates.push_back(label);
        if (candidates.empty())
            return "";
        const std::string label =
            candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)];
        const auto pending = mMoves[d].find(label);
        const int from = pending != mMoves[d].end() ? pending->second : mSplits[label].compte;
        int to = (from + 1 + int(random() % 2)) % kComptes;
        if (!InGroup(to))
            to = 3 - from - to;
        const std::string renamed =
            random() % 3 == 0 ? label + " L1 r" + std::to_string(random() % 100) : std::string();
        return MoveEntry(d, label, to, renamed);
    }
    // On handheld `d` split entry `label` put into account `to`, its first line renamed when
    // `renamed` is given.
    std::string MoveEntry(int d, const std::string& label, int to, const std::string& renamed)
    {
        const auto pending = mMoves[d].find(label);
        const int from = pending != mMoves[d].end() ? pending->second : mSplits[label].compte;
        std::string said;
        OnHandheld(d, [&](CDazodoDataStore& store) {
            int index = -1;
            for (size_t i = 0; i < store.Data().operations.size(); ++i) {
                const DazodoOperation& op = store.Data().operations[i];
                if (!(op.hdr.flags & OHF_DELETED) && DazodoText(op.libelle) == W(label) &&
                    CompteOf(op.compte_id) == from)
                    index = int(i);
            }
            ASSERT_GE(index, 0) << label << " not in " << kCompteNames[from] << " on " << kDevices[d];
            store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
            store.Entry().comptePos = int16_t(PositionOfCompte(store, to));
            store.CommitOperation(index, ++mStamp);
            said = std::string(kDevices[d]) + ": \"" + label + "\" moved to " + kCompteNames[to];
            if (renamed.empty())
                return;
            store.LoadSplitItems(index);
            ASSERT_EQ(store.SplitItems().size(), 2u) << label;
            SetDazodoText(store.SplitItems()[0].entry.libelle, W(renamed));
            store.CommitSplitLine(0, index, ++mStamp);
            said += ", its first line \"" + renamed + "\"";
        });
        mMoves[d][label] = to;
        return said;
    }
    // The model's sync of handheld `d`: each entry it moved is converted once, from the account the
    // desktop held it in to the one the handheld put it in.
    void Apply(int d)
    {
        mSplitMovedSince[d].clear();
        for (const auto& [label, to] : mMoves[d]) {
            Held& held = mSplits[label];
            held.split.cents = Converted(held.split.cents, held.compte, to);
            for (int64_t& line : held.split.lines)
                line = Converted(line, held.compte, to);
            held.compte = to;
            mSplitMovedSince[1 - d].insert(label);
        }
        mMoves[d].clear();
    }
    void Sync(int d)
    {
        RunAs(kDevices[d]);
        Apply(d);
    }
    void CheckSplits(const std::string& what, std::initializer_list<int> devices)
    {
        SplitSides desktop = DesktopSplits();
        for (const auto& [splitLabel, held] : mSplits)
            for (int k = 0; k < kComptes; ++k) {
                const std::string& label = splitLabel; // a lambda below captures it
                const auto count = std::count_if(desktop[size_t(k)].begin(), desktop[size_t(k)].end(),
                                                 [&](const Split& s) { return s.label == label; });
                EXPECT_EQ(count, k == held.compte ? 1 : 0)
                    << what << ": " << label << " in " << kCompteNames[k];
                if (k == held.compte && count == 1) {
                    EXPECT_EQ(Find(desktop, k, label), held.split) << what << " (desktop)";
                }
            }
        if (mLeft >= 0) // the handhelds no longer hold it
            desktop[size_t(mLeft)].clear();
        for (const int d : devices) {
            EXPECT_EQ(HeldSplits(kDevices[d]), desktop) << what << " (" << kDevices[d] << ")";
            const int32_t error = LastError(kDevices[d]);
            EXPECT_TRUE(error == kSynchroErrorNone || error == kSynchroErrorCompteRepaired)
                << what << ": last error " << error << " on " << kDevices[d];
        }
    }
    // Epargne out of the group, both handhelds current but for a move out of it on one of them and
    // a move into it on the other, not yet synchronised: each is carried into the account's file.
    std::string TakeOutEpargne(std::mt19937& random)
    {
        std::string said;
        std::vector<std::string> in[2]; // the group's entries in Epargne, and elsewhere
        for (const auto& [label, held] : mSplits)
            in[held.compte == 1 ? 0 : 1].push_back(label);
        if (!in[0].empty()) {
            const std::string& label = in[0][random() % in[0].size()];
            said += MoveEntry(0, label, random() % 2 == 0 ? 0 : 2, {}) + "; ";
        }
        if (!in[1].empty())
            said += MoveEntry(1, in[1][random() % in[1].size()], 1, {}) + "; ";
        mLeft = 1;
        WithDesktop("Famille", [&](DesktopSession&, VRLUserPreferences& groupe) {
            int16_t position = 0;
            ASSERT_TRUE(groupe.GetCompteRefPosition(mIds[1], position));
            groupe.RemoveCompteRef(position);
        });
        return said + "Virelle: Epargne taken out of the group";
    }

    std::map<std::string, Held> mSplits;
    std::map<std::string, int> mMoves[2];      // per handheld, the entries it moved since its sync
    std::set<std::string> mSplitMovedSince[2]; // per handheld, the entries the other moved since then
    int mLeft = -1;                            // the account taken out of the group
};

TEST_F(SynchroSplitWalk, EverySplitEntryMovedBetweenCurrenciesKeepsItsLinesOnEverySide)
{
    for (const uint32_t seed : TestSeeds({1, 2, 3, 11, 29})) {
        SCOPED_TRACE("seed " + std::to_string(AnnouncedSeed(seed)));
        ClearWalk();
        mMoves[0].clear();
        mMoves[1].clear();
        mSplitMovedSince[0].clear();
        mSplitMovedSince[1].clear();
        mLeft = -1;
        Make(seed);
        std::mt19937 random(seed);
        std::vector<std::string> steps;
        const int takeOutAt = int(random() % 3); // after which round of whole syncs
        for (int step = 0; step < 18 && !HasFailure(); ++step) {
            StepTrace().clear();
            std::ostringstream said;
            for (int c = 1 + int(random() % 2); c > 0; --c)
                if (const std::string done = MoveOn(random, int(random() % 2)); !done.empty())
                    said << done << "; ";
            if (random() % 3 == 0) {
                const int k = int(random() % kComptes);
                said << DrawHistoryDate(random, InGroup(k) ? k : 0);
            }
            const int d = int(random() % 2);
            said << "sync " << kDevices[d];
            steps.push_back(said.str());
            Sync(d);
            CheckSplits(said.str(), {d});
            if (step % 6 == 5 && !HasFailure()) {
                for (int round = 0; round < 2; ++round)
                    for (int each = 0; each < 2; ++each)
                        Sync(each);
                CheckSplits("two whole syncs after step " + std::to_string(step), {0, 1});
                if (step / 6 == takeOutAt && mLeft < 0) {
                    steps.push_back(TakeOutEpargne(random));
                    for (int round = 0; round < 2; ++round)
                        for (int each = 0; each < 2; ++each)
                            Sync(each);
                    CheckSplits("the syncs after Epargne left the group", {0, 1});
                }
            }
        }
        if (HasFailure()) {
            PrintSteps(steps);
            break;
        }
    }
}

} // namespace pair_walk

namespace pair_walk {

// The host program's runs, each a process of its own on the real clock, as a person's syncs run:
// a device folder per handheld whose data file is the handheld's, and a run cut from outside (the
// process killed at a counted write of the group's files, or the handheld's own journal failing).
class SynchroHostCut : public SynchroPairWalk {
protected:
    void TearDown() override
    {
        for (const char* beside : {".out", ".count"})
            std::filesystem::remove_all(mRoot.string() + beside);
        SynchroPairWalk::TearDown();
    }
    // Both handhelds' device folders, installed by the host.
    void InstallDevices()
    {
        long counted = 0;
        for (const char* device : kDevices)
            EXPECT_TRUE(Host(device, {"install", DeviceFolder(device).string(), device}, Fault{}, counted));
    }
    // A fault's path for the host's own counted points in place of files' writes.
    static constexpr const char* kHostPoints = "points";
    struct Fault {
        std::string path; // the files whose writes count: their paths hold it (or kHostPoints)
        std::string skip; // but none of these parts ('|' between)
        long at = 0;      // 0: no fault
        bool kill = true; // else an I/O error from that point on
        bool full = false;    // else a full disk from that point on (not kill)
        uint32_t partial = 0; // the bytes the full disk's first failing write still takes
    };
    std::filesystem::path DeviceFolder(const char* device) const { return mRoot / "devices" / device; }
    std::filesystem::path DeviceData(const char* device) const
    {
        return DeviceFolder(device) / "fs" / "Program Files" / "VRLPocket" / "VRLDazodoData.vrl";
    }
    // Runs the host with `arguments` for `device`, cut by `fault`; answers whether it ended by itself,
    // and the points counted.
    bool Host(const char* device, const std::vector<std::string>& arguments, const Fault& fault,
              long& counted)
    {
        std::vector<std::string> settings;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "VIRELLE_DEVICE_FOLDER=", 22) != 0 &&
                std::strncmp(*e, "LD_PRELOAD=", 11) != 0)
                settings.emplace_back(*e);
        const std::string countFile = mRoot.string() + ".count";
        std::filesystem::remove(countFile);
        settings.push_back("VIRELLE_DEVICE_FOLDER=" + DeviceFolder(device).string());
        settings.push_back(std::string("LD_PRELOAD=") + HOST_WRITE_FAULTS_LIBRARY);
        const bool ownPoints = fault.path == kHostPoints;
        if (ownPoints)
            settings.push_back("VIRELLE_DEVICE_KILL_AT=" + std::to_string(fault.at));
        settings.push_back("VIRELLE_SHIM_PATH=" + (ownPoints ? std::string() : fault.path));
        settings.push_back("VIRELLE_SHIM_SKIP=" + fault.skip);
        settings.push_back("VIRELLE_SHIM_AT=" + std::to_string(ownPoints ? 0 : fault.at));
        settings.push_back(std::string("VIRELLE_SHIM_MODE=") + (fault.full   ? "full"
                                                                : fault.kill ? "kill"
                                                                             : "eio"));
        settings.push_back("VIRELLE_SHIM_PARTIAL=" + std::to_string(fault.partial));
        settings.push_back("VIRELLE_SHIM_COUNT=" + countFile);
        std::vector<char*> env;
        for (std::string& s : settings)
            env.push_back(s.data());
        env.push_back(nullptr);
        std::vector<std::string> words{VRLSYNCHOST_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        const std::string out = mRoot.string() + ".out";
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t child = 0;
        const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::string count;
        counted = port::ReadFileContents(countFile, count) == port::kErrorNone ? std::atol(count.c_str()) : 0;
        return WIFEXITED(status);
    }
    // A sync of `device` through the host, cut by `fault`: the device's file is the handheld's
    // before and after. Answers whether the fault's point was reached.
    bool HostSync(const char* device, const Fault& fault)
    {
        long counted = 0;
        std::string held;
        port::ReadFileContents(DataPathOf(device), held);
        std::filesystem::create_directories(DeviceData(device).parent_path());
        std::ofstream(DeviceData(device), std::ios::binary | std::ios::trunc) << held;
        const bool ended =
            Host(device,
                 {"sync", VRLDAZODOSYNC_LIBRARY,
                  (DeviceFolder(device) / "fs" / "Windows" / "DeviceVRLDazodoSync.dll").string()},
                 fault, counted);
        EXPECT_TRUE(ended || fault.kill) << device;
        std::string now;
        port::ReadFileContents(DeviceData(device).string(), now);
        EXPECT_EQ(port::ReplaceFileContents(DataPathOf(device), now), 0u);
        return fault.at != 0 && (fault.kill ? !ended : counted >= fault.at);
    }
    void HostSync(const char* device) { HostSync(device, Fault{}); }
};

// Where the host's first run is cut, and what runs before its next run meets its own journal
// failing.
struct HostCutCase {
    const char* name;
    const char* files; // "group": the group's files; "sync": every file of the run but the device's;
                       // "points": the host's own counted points (the device's writes, the working
                       // copy's save, the merge's end)
    long first = 1;    // the kill points tried: first, first + step, ... up to last (0: the run's end)
    long step = 1;
    long last = 0;
    bool otherSync = true;      // the other handheld's sync after the kill
    bool virelleOpened = false; // Virelle started and quit after the kill
};

std::ostream& operator<<(std::ostream& out, const HostCutCase& c)
{
    return out << c.name;
}

class SynchroHostCutTable : public SynchroHostCut, public ::testing::WithParamInterface<HostCutCase> {};

// "T1 DV" Courant -> Epargne made in Virelle and synced on both handhelds; D moves its Epargne
// half to Livret; D's sync through the host is killed at a counted write; then (the case says) the
// other handheld's sync and Virelle; D's next sync stops on its own journal failing from its 1st or
// 3rd write (I/O error); then whole syncs of both. The transfer is one pair Courant -> Livret on
// the desktop and on both handhelds. Every point of the run, each journal point 1 to 3, by hand:
// VIRELLE_HOST_EVERY_POINT=1.
TEST_P(SynchroHostCutTable, AMovedHalfStaysLinkedThroughAKilledHostRunThenItsJournalFailing)
{
    const HostCutCase& c = GetParam();
    mRealClock = true;
    MakeFamille(0, {{0, 1, 3814}});
    ASSERT_EQ(mPairs.size(), 1u);
    OnHandheld(0, [&](CDazodoDataStore& store) {
        const int index = IndexOfHalf(store, "T1", 1);
        ASSERT_GE(index, 0);
        store.LoadEntry(store.Data().operations[size_t(index)], store.Entry());
        store.Entry().comptePos = int16_t(PositionOfCompte(store, 2));
        store.CommitOperation(index, ++mStamp);
    });
    mPairs[0].half[1].compte = 2;
    // From here on the real clock, as the host's runs have it.
    port::SetFrozenLocalTime(std::nullopt);
    port::SetFrozenMillisecondCounter(std::nullopt);
    InstallDevices();
    SaveStart();
    const std::string root = mRoot.string() + "/";
    const std::string files = c.files;
    const Fault cut = files == "points" ? Fault{kHostPoints, "", 0}
                                        : Fault{root, files == "sync" ? "/devices/" : "/config/|/devices/"};
    const bool every = std::getenv("VIRELLE_HOST_EVERY_POINT") != nullptr;
    long tried = 0;
    for (long point = every ? 1 : c.first; (every || c.last == 0 || point <= c.last) && !HasFailure();
         point += every ? 1 : c.step) {
        bool reached = true;
        // In CI the journal fails from its 1st or 3rd write, point by point in turn.
        const std::vector<long> journalPoints =
            every ? std::vector<long>{1, 2, 3} : std::vector<long>{point % 2 == 1 ? 1L : 3L};
        for (const long journalPoint : journalPoints) {
            BackToStart();
            Fault kill = cut;
            kill.at = point;
            if (!HostSync("D", kill)) {
                reached = false;
                break;
            }
            ++tried;
            if (c.virelleOpened)
                OpenEveryCompte();
            if (c.otherSync)
                HostSync("E");
            const bool stopped = HostSync("D", Fault{".journal", "", journalPoint, false});
            for (const char* device : kDevices)
                HostSync(device);
            const std::string what = std::string(c.name) + ": killed at " + std::to_string(point) +
                                     ", D's journal failing at " + std::to_string(journalPoint) +
                                     (stopped ? "" : " (not reached)");
            Check(what, {0, 1});
            if (HasFailure())
                break;
        }
        if (!reached)
            break;
    }
    EXPECT_GT(tried, 0) << "no kill point reached";
}

INSTANTIATE_TEST_SUITE_P(
    Host, SynchroHostCutTable,
    ::testing::Values(HostCutCase{"GroupFilesThenTheOtherHandheld", "group", 15, 2, 33},
                      HostCutCase{"GroupFilesThenVirelleAndTheOtherHandheld", "group", 16, 4, 32, true, true},
                      HostCutCase{"GroupFilesAlone", "group", 17, 4, 33, false},
                      HostCutCase{"EveryFileOfTheRun", "sync", 1, 23}, HostCutCase{"HostPoints", "points"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the host's first run of the handheld's adds is cut.
struct HostAddsCase {
    const char* name;
    bool full = false; // a full disk from the point on, its first failing write kept in part; else a kill
    std::vector<long> points;
};

std::ostream& operator<<(std::ostream& out, const HostAddsCase& c)
{
    return out << c.name;
}

class SynchroHostCutAdds : public SynchroHostCut, public ::testing::WithParamInterface<HostAddsCase> {};

// Famille's accounts of 20 entries each; on D new "PA1" -29,70 and "PA2" -11,11 in Epargne and
// "Courant 13" moved to Epargne, on E new "PB1" -43,01 in Epargne; D's sync through the host cut by
// the group's disk full from a counted write on (or killed there); at once D moves "PA1" to
// Courant, E syncs, D syncs; then whole syncs. Every entry once where its last change put it, the
// desktop and both handhelds alike. Every point of the run: VIRELLE_HOST_EVERY_POINT=1.
TEST_P(SynchroHostCutAdds, WhatAHostRunCutShortLeftIsFinishedByItsOwnIdentityWhoeverSyncsNext)
{
    const HostAddsCase& c = GetParam();
    mRealClock = true;
    mMoreEntries = [&](std::vector<VRLWinCompte*>& comptes) {
        for (int k = 0; k < kComptes; ++k)
            for (int n = 4; n <= 20; ++n) {
                OperationRecord record = Operation(std::string(kCompteNames[k]) + " " + std::to_string(n),
                                                   (k == 0 ? -1.0 : 1.0) * (10.0 * n + k),
                                                   mToday + 12 * 3600 - uint32_t(n) * 86400);
                int32_t position = 0;
                comptes[size_t(k)]->AddOperation(record, position, false);
            }
    };
    MakeFamille(0, {});
    OnHandheld(0, [&](CDazodoDataStore& store) {
        EnterHandheldEntry(store, PositionOfCompte(store, 1), 2970, "PA1", ++mStamp);
        EnterHandheldEntry(store, PositionOfCompte(store, 1), 1111, "PA2", ++mStamp);
    });
    MoveOnHandheld(0, "Courant 13", 1);
    OnHandheld(1, [&](CDazodoDataStore& store) {
        EnterHandheldEntry(store, PositionOfCompte(store, 1), 4301, "PB1", ++mStamp);
    });
    port::SetFrozenLocalTime(std::nullopt);
    port::SetFrozenMillisecondCounter(std::nullopt);
    InstallDevices();
    SaveStart();
    std::vector<long> points = c.points;
    if (std::getenv("VIRELLE_HOST_EVERY_POINT") != nullptr) {
        points.clear();
        for (long point = 1; point <= 400; ++point)
            points.push_back(point);
    }
    long tried = 0;
    for (const long point : points) {
        BackToStart();
        Fault cut{mRoot.string() + "/",          "/config/|/devices/", point, !c.full, c.full,
                  uint32_t(1 + point * 37 % 300)};
        if (!HostSync("D", cut))
            break;
        ++tried;
        MoveOnHandheld(0, "PA1", 0);
        for (const char* device : {"E", "D", "E", "D"})
            HostSync(device);
        const std::string what = std::string(c.name) + " at " + std::to_string(point);
        const Sides desktop = Desktop();
        EXPECT_EQ(HeldBy("D"), desktop) << what;
        EXPECT_EQ(HeldBy("E"), desktop) << what;
        auto places = Places(desktop);
        EXPECT_EQ(places["PA1"], std::vector<std::string>{"Courant:-2970"}) << what;
        EXPECT_EQ(places["PA2"], std::vector<std::string>{"Epargne:-1111"}) << what;
        EXPECT_EQ(places["PB1"], std::vector<std::string>{"Epargne:-4301"}) << what;
        EXPECT_EQ(places["Courant 13"], std::vector<std::string>{"Epargne:-13000"}) << what;
        if (HasFailure())
            break;
    }
    EXPECT_GT(tried, 0) << "no point reached";
}

INSTANTIATE_TEST_SUITE_P(Host, SynchroHostCutAdds,
                         ::testing::Values(HostAddsCase{"DiskFullFromAWrite", true, {6, 10, 12}},
                                           HostAddsCase{"Killed", false, {10, 12}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace pair_walk
