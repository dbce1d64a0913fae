// The device link against the real engine and an emulated device: the device library installed
// under "\Windows", VRLPocket's window answering the save and reload requests, the data file
// pulled, merged and pushed back whole.

#include "foundation/CPFileStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/TestSeeds.h"
#include "port/device/DeviceRapi.h"
#include "port/device/DeviceWindowChannel.h"
#include "port/sys/Files.h"
#include "port/sys/WriteFaults.h"
#include "sync/provider/CSyncSession.h"
#include "sync/provider/RecordConversions.h"
#include "sync/provider/SynchroDriver.h"
#include "sync/provider/SynchroEngineExports.h"
#include "sync/provider/tests/DeviceLinkFixture.h"

#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace device_link;

// A run stopped while it writes an account: the operations' blocks are in the account file, the
// header that counts them is as it was before the run's first add (put back, then the process is
// killed), either inside that first add or once every change of the account is written.
std::string gHalfWrittenAccount;
std::string gHeaderBeforeAdds;
constexpr size_t kCompteHeaderBytes = sizeof(CompteFileHeader);

void KeepHeaderBeforeAdds()
{
    if (!gHeaderBeforeAdds.empty())
        return;
    gHeaderBeforeAdds.assign(kCompteHeaderBytes, '\0');
    std::FILE* file = std::fopen(gHalfWrittenAccount.c_str(), "rb");
    if (file == nullptr ||
        std::fread(gHeaderBeforeAdds.data(), 1, kCompteHeaderBytes, file) != kCompteHeaderBytes)
        std::abort();
    std::fclose(file);
}

[[noreturn]] void PutHeaderBackThenStop()
{
    std::FILE* file = std::fopen(gHalfWrittenAccount.c_str(), "r+b");
    if (file == nullptr ||
        std::fwrite(gHeaderBeforeAdds.data(), 1, kCompteHeaderBytes, file) != kCompteHeaderBytes)
        std::abort();
    std::fclose(file);
    ::kill(::getpid(), SIGKILL);
    std::abort();
}

bool AddOperationThenStop(int g, int c, VRLDazodoSynchroOperation* op, int* n)
{
    KeepHeaderBeforeAdds();
    VRLSynchroAddOperation(g, c, op, n);
    PutHeaderBackThenStop();
}

bool AddOperationKeepingHeader(int g, int c, VRLDazodoSynchroOperation* op, int* n)
{
    KeepHeaderBeforeAdds();
    return VRLSynchroAddOperation(g, c, op, n);
}

bool StopBeforeClosingACompteWithAdds(int g, int c)
{
    if (!gHeaderBeforeAdds.empty())
        PutHeaderBackThenStop();
    return VRLSynchroCloseCompte(g, c);
}

// The kill moments VIRELLE_TEST_MOMENTS gives (microseconds, separated by commas or blanks).
std::vector<long> GivenMoments()
{
    std::vector<long> moments;
    const char* given = std::getenv("VIRELLE_TEST_MOMENTS");
    for (const char* at = given; at != nullptr && *at != '\0';) {
        char* end = nullptr;
        const long moment = std::strtol(at, &end, 10);
        if (end == at) {
            ++at;
            continue;
        }
        moments.push_back(moment);
        at = end;
    }
    return moments;
}

TEST_F(DeviceLink, TheFirstRunCreatesTheDeviceFileAndTheNextCarriesTheHandheldsChange)
{
    StartPocket();
    Run();
    EXPECT_EQ(mCodes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(gErrors.empty());
    DazodoDataContents h = Handheld();
    ASSERT_EQ(h.groupes.size(), 1u);
    EXPECT_EQ(uint32_t(h.groupes[0].hdr.flags), kDesktopRecordFlags);
    EXPECT_EQ(DazodoText(h.global.deviceName), "D");
    ASSERT_EQ(h.operations.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(DataFile().string() + ".tmp"));

    // A new operation on the handheld, marked as VRLPocket marks it.
    DazodoOperation op = h.operations[0];
    op.hdr.id = h.global.nextId++;
    op.hdr.flags = OHF_NEW | OHF_MODIFIED | (op.hdr.flags & ~OHF_IDD);
    op.montant = 4200;
    SetDazodoText(op.libelle, W("Marché"));
    h.operations.push_back(op);
    ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DataFile().string()), h), 0u);
    Run();
    h = Handheld();
    ASSERT_EQ(h.operations.size(), 2u);
    for (const DazodoOperation& merged : h.operations)
        EXPECT_EQ(uint32_t(merged.hdr.flags) & (OHF_NEW | OHF_MODIFIED | OHF_IDD), uint32_t(OHF_IDD));
    EXPECT_FALSE(std::filesystem::exists(port::ToSystemPath(SynchroJournalPath(2, "D"))));

    // Nothing changed since: the next run pushes the same bytes.
    const std::string before = DataBytes();
    Run();
    EXPECT_EQ(DataBytes(), before);
}

TEST_F(DeviceLink, AFileTheMergeRefusesIsNeitherMergedNorPushedButTheReloadIsSent)
{
    StartPocket();
    for (const size_t size : {size_t(1), size_t(359)}) {
        const std::string damaged(size, 'x');
        std::ofstream(DataFile(), std::ios::binary) << damaged;
        mCodes.clear();
        gErrors.clear();
        Run();
        EXPECT_EQ(DataBytes(), damaged);
        EXPECT_EQ(mCodes, (std::vector<int>{0, 1}));
        EXPECT_EQ(gErrors, std::vector<int>{kSynchroErrorDataFileUnreadable});
    }
}

TEST_F(DeviceLink, AFailedSaveOnTheDeviceStopsTheRunBeforeTheCopy)
{
    StartPocket();
    Run();
    const std::string before = DataBytes();
    StartPocket(0);
    mCodes.clear();
    Run();
    EXPECT_EQ(mCodes, std::vector<int>{0}); // no reload of a file that was not saved
    EXPECT_EQ(gErrors, std::vector<int>{kSynchroErrorSaveFailed});
    EXPECT_EQ(DataBytes(), before);
}

TEST_F(DeviceLink, WithoutLinkOrDeviceNameNothingIsTouched)
{
    StartPocket();
    dev::SetDeviceLinkUp(false);
    EXPECT_EQ(WaitForDevice(kDeviceWaitLimit), dev::kRapiTimeout);
    Run();
    EXPECT_TRUE(mCodes.empty());
    EXPECT_FALSE(std::filesystem::exists(DataFile()));

    dev::SetDeviceLinkUp(true);
    dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "Ident", "Name", std::string(24, 'N'));
    Run();
    EXPECT_EQ(mCodes, std::vector<int>{1}); // not connected: only the reload is attempted
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
    EXPECT_TRUE(gErrors.empty());

    dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "Ident", "Name", std::string(23, 'N'));
    CSyncSession session;
    session.Connect();
    EXPECT_TRUE(session.Connected());
}

TEST_F(DeviceLink, TheCurrentUsersDataFilePathIsUsedAsItIsAndRequestsStillGoToTheLibrary)
{
    StartPocket();
    std::filesystem::create_directories(mDevice / "My Documents");
    dev::SetDeviceRegistryString(dev::kHkeyCurrentUser, "Software\\Ostrel Editions\\Virelle Dazodo",
                                 "Data_FilePath", "\\My Documents\\Comptes.vrl");
    Run();
    EXPECT_EQ(mCodes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(std::filesystem::exists(mDevice / "My Documents" / "Comptes.vrl"));
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

// A run stopped at a counted point or a moment, from a start with handheld changes (two new
// operations, one split, one changed, one deleted) over an account of 60 operations; the next
// run must finish it on both sides.
class DeviceLinkInterruption : public DeviceLink {
protected:
    void SetUp() override
    {
        DeviceLink::SetUp();
        SetSynchroExports(CountedExports());
        // Every write and close of a desktop file is a point too: blocks, header, records, put-backs.
        CPFileStream::SetWritePointHook(&port::device::CountFaultPoint);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(Saved());
        DeviceLink::TearDown();
    }

    // The start, kept whole (the test folder is the state of both sides), and the device file an
    // uninterrupted run from it leaves.
    // `cutAccount`: the account file is then cut before "Achat 55" (a disk full, a crash), so that
    // the run must repair it and write back the five operations the handheld holds of the part lost.
    // `repairedByDesktop`: the desktop program opens the cut account first, its person answering Yes
    // to « Le compte est endommagé, le réparer ? », so the run meets a sound file lacking them.
    // `history`: a working history date past every operation is then set on the account, so that
    // the handheld's change and deletion are made to operations of its history part.
    void Prepare(bool cutAccount = false, bool repairedByDesktop = false, bool history = false)
    {
        WithDesktop("Famille", [this](DesktopSession& desktop, VRLUserPreferences&) {
            VRLWinCompte* courant = desktop.OpenCompte(File("Courant", kCompteFileType));
            for (int n = 0; n < 60; ++n) {
                OperationRecord record;
                InitOperation(record);
                record.date = StoredDate(int32_t(std::time(nullptr)) - 86400 * (2 + n % 20));
                record.amount = -1.0 - n;
                record.state = kStateEngage;
                const Str255 label = Str255::FromUtf8("Achat " + std::to_string(n));
                std::memcpy(record.label, label.GetPtr(), size_t(label.GetLength()) + 1);
                int32_t position = 0;
                courant->AddOperation(record, position, false);
            }
            delete courant;
        });
        StartPocket();
        Run();
        DazodoDataContents h = Handheld();
        // Handheld changes with distinct labels: two new operations, one of them split, one changed.
        for (const char* label : {"Marché", "Pharmacie"}) {
            DazodoOperation op = h.operations[0];
            op.hdr.id = h.global.nextId++;
            op.hdr.flags = OHF_NEW | OHF_MODIFIED | (op.hdr.flags & ~OHF_IDD);
            op.montant = 4200;
            SetDazodoText(op.libelle, W(label));
            h.operations.push_back(op);
        }
        // A split line of the new "Marché", a changed and a deleted operation.
        AddHandheldSplitLine(h, h.operations[h.operations.size() - 2], W("Légumes"), 1200);
        h.operations[1].montant = 777;
        h.operations[1].hdr.flags |= OHF_MODIFIED;
        h.operations[2].hdr.flags |= OHF_DELETED;
        ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DataFile().string()), h), 0u);
        mStart = DataBytes();
        ASSERT_GT(mStart.size(), 3u * 4096u);
        if (history) {
            for (int n = 0; n < 60; ++n)
                mStored.push_back("Achat " + std::to_string(n));
            mDeleted = DazodoText(h.operations[2].libelle);
            SetHistoryDate("Courant", int32_t(std::time(nullptr)) + 86400);
        }
        if (cutAccount) {
            std::string bytes = Contents("Courant.CPT");
            bytes.resize(BlockOf(bytes, "Achat 55"));
            std::ofstream(mRoot / "Courant.CPT", std::ios::binary | std::ios::trunc) << bytes;
            for (int n = 55; n < 60; ++n)
                mLost.push_back("Achat " + std::to_string(n));
        }
        if (repairedByDesktop) {
            CPScriptedDialogServices dialogs;
            dialogs.AnswerYes();
            WithDesktop("Famille", [this](DesktopSession& desktop, VRLUserPreferences&) {
                delete desktop.OpenCompte(File("Courant", kCompteFileType));
            });
            ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u);
        }

        std::filesystem::copy(mRoot, Saved(), std::filesystem::copy_options::recursive);
        Run();
        mFinished = DataBytes();
        ASSERT_NE(mFinished, mStart);
        Walked walked = Walk();
        ASSERT_EQ(walked.lines["Légumes"], 1);
        for (const std::string& label : mLost)
            ASSERT_EQ(walked.operations.count(label), 1u) << label;
        mBalance = Balance();
    }
    double Balance()
    {
        MontantSet balance;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(File("Courant", kCompteFileType)));
            courant->GetBalance(balance);
        });
        return balance.Total();
    }
    std::filesystem::path Saved() const { return mRoot.string() + ".start"; }
    void Restore()
    {
        std::filesystem::remove_all(mRoot);
        std::filesystem::copy(Saved(), mRoot, std::filesystem::copy_options::recursive);
    }

    // How many live blocks of that kind in the account file carry the label (Windows-1252),
    // whatever the counts in the header and the operations say.
    int Blocks(uint8_t kind, std::string_view label) const
    {
        const std::string bytes = Contents("Courant.CPT");
        int found = 0;
        for (size_t at = kCompteHeaderBlockSize; at + kStoredBlockSize <= bytes.size();
             at += kStoredBlockSize) {
            StoredRecordHeader header;
            std::memcpy(&header, bytes.data() + at, sizeof header);
            if (header.magic != kStoredRecordMagic || header.kind == kBlockKindEnd)
                break;
            const size_t labelAt = kind == kBlockKindOperation ? offsetof(OperationRecord, label)
                                                               : offsetof(SousOperationRecord, label);
            const std::string_view text(bytes.data() + at + labelAt + 1, uint8_t(bytes[at + labelAt]));
            found += header.kind == kind && header.flag == kBlockLive && text == label;
        }
        return found;
    }

    // What a stopped run left, then the next run: the device file the start or the finished one,
    // then the finished one; each handheld entry once on the desktop; no account skipped.
    void Check(const std::string& what)
    {
        const std::string left = DataBytes();
        EXPECT_TRUE(left == mStart || left == mFinished) << what;
        gErrors.clear();
        gTrace.clear();
        SetSyncTraceSink(&RecordTrace);
        Run();
        SetSyncTraceSink(nullptr);
        const std::string told =
            what + ": " + testing::PrintToString(gErrors) + testing::PrintToString(gTrace);
        EXPECT_TRUE(std::find(gErrors.begin(), gErrors.end(), kSynchroErrorCompteSkipped) == gErrors.end())
            << what << ": account skipped";
        // A run stopped while it wrote the account left it for a repair, but lost nothing: no
        // alarm that entries were lost.
        if (mLost.empty()) {
            EXPECT_TRUE(std::find(gErrors.begin(), gErrors.end(), kSynchroErrorCompteRepaired) ==
                        gErrors.end())
                << what << ": error 12 though nothing was lost";
        }
        EXPECT_TRUE(DataBytes() == mFinished) << told;
        Walked walked = Walk();
        EXPECT_EQ(walked.operations["Marché"], 1) << what;
        EXPECT_EQ(walked.operations["Pharmacie"], 1) << what;
        EXPECT_EQ(walked.lines["Légumes"], 1) << what;
        EXPECT_EQ(Blocks(kBlockKindOperation, W("Marché")), 1) << what;
        EXPECT_EQ(Blocks(kBlockKindOperation, W("Pharmacie")), 1) << what;
        EXPECT_EQ(Blocks(kBlockKindSousOperation, W("Légumes")), 1) << what;
        for (const std::string& label : mLost) {
            EXPECT_EQ(walked.operations[label], 1) << what << ": " << label;
            EXPECT_EQ(Blocks(kBlockKindOperation, label), 1) << what << ": " << label;
        }
        // An operation of the history part the handheld changed is in one part of the file only,
        // and the balance is the finished run's.
        for (const std::string& label : mStored) {
            const int count = label == mDeleted ? 0 : 1;
            EXPECT_EQ(walked.operations[label], count) << what << ": " << label;
            EXPECT_EQ(Blocks(kBlockKindOperation, label), count) << what << ": " << label;
        }
        if (!mStored.empty()) {
            EXPECT_NEAR(Balance(), mBalance, 0.001) << what;
        }
    }

    // A run from the start killed at that counted point; false when it ended before it.
    bool StoppedAtPoint(long point)
    {
        Restore();
        return RunKilledAtPoint(point);
    }
    // A run from the start killed that many microseconds after it began.
    void StoppedAtMoment(long moment)
    {
        Restore();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Run();
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
    }

    // Between the stopped run and the next, the person changes on the handheld the entries the
    // stopped run may have stored: "Marché" to 35,00 and ticked, its line "Légumes" to 15,00, and
    // "Pharmacie" deleted.
    void ChangeOnTheHandheld()
    {
        DazodoDataContents h = Handheld();
        int changed = 0;
        for (DazodoOperation& op : h.operations) {
            const std::string label = DazodoText(op.libelle);
            if (label == W("Marché")) {
                op.montant = 3500;
                op.etat = 2;
                op.hdr.flags |= OHF_MODIFIED;
                ++op.hdr.stamp;
                ++changed;
            } else if (label == W("Pharmacie")) {
                op.hdr.flags |= OHF_DELETED | OHF_MODIFIED;
                ++op.hdr.stamp;
                ++changed;
            }
        }
        for (DazodoSousOperation& line : h.sousOperations) {
            if (DazodoText(line.libelle) == W("Légumes")) {
                line.montant = 1500;
                line.hdr.flags |= OHF_MODIFIED;
                ++line.hdr.stamp;
                ++changed;
            }
        }
        ASSERT_EQ(changed, 3);
        ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DataFile().string()), h), 0u);
    }

    std::string mStart;
    std::string mFinished;
    // What the handheld holds of the part of the account file that was lost.
    std::vector<std::string> mLost;
    // With a history date: the operations the file stores, the one the handheld deleted, and the
    // balance a finished run leaves.
    std::vector<std::string> mStored;
    std::string mDeleted;
    double mBalance = 0.0;
};

// The counted points are many (some 350: most are the records a run's closes write), so the sweep
// is cut into shards that run side by side: shard k tries points k + 1, k + 1 + kSweepShards ...
constexpr int kSweepShards = 16;

class DeviceLinkSweep : public DeviceLinkInterruption, public testing::WithParamInterface<int> {};

// Each counted point in turn: device-file writes and the rename, desktop-changing engine calls,
// every write and close of a desktop file (blocks, header, records, put-backs).
TEST_P(DeviceLinkSweep, AnInterruptedRunLeavesBothSidesWholeAndTheNextRunFinishesIt)
{
    Prepare();
    long point = GetParam() + 1;
    for (; StoppedAtPoint(point); point += kSweepShards)
        Check("point " + std::to_string(point));
    // Device blocks, the rename, the engine's changes and the account's blocks and header at least.
    EXPECT_GE(point, 30);
}

INSTANTIATE_TEST_SUITE_P(Shards, DeviceLinkSweep, testing::Range(0, kSweepShards));

class DeviceLinkChangeSweep : public DeviceLinkInterruption, public testing::WithParamInterface<int> {
protected:
    // After the next run: each changed entry once, as the handheld last held it, the deleted one
    // gone, on the desktop and on the handheld; a second run changes nothing.
    void CheckChanged(const std::string& what)
    {
        Run();
        Walked walked = Walk();
        EXPECT_EQ(walked.operations["Marché"], 1) << what;
        EXPECT_NEAR(walked.amounts["Marché"], -35.0, 0.001) << what;
        EXPECT_EQ(walked.states["Marché"], 3u) << what; // pointé
        EXPECT_EQ(walked.operations["Pharmacie"], 0) << what;
        EXPECT_EQ(walked.lines["Légumes"], 1) << what;
        EXPECT_NEAR(std::abs(walked.amounts["Légumes"]), 15.0, 0.001) << what;
        EXPECT_EQ(Blocks(kBlockKindOperation, W("Marché")), 1) << what;
        EXPECT_EQ(Blocks(kBlockKindOperation, W("Pharmacie")), 0) << what;
        EXPECT_EQ(Blocks(kBlockKindSousOperation, W("Légumes")), 1) << what;
        const DazodoDataContents h = Handheld();
        int marche = 0, pharmacie = 0, legumes = 0;
        for (const DazodoOperation& op : h.operations) {
            const std::string label = DazodoText(op.libelle);
            marche += label == W("Marché") ? 1 : 0;
            pharmacie += label == W("Pharmacie") ? 1 : 0;
            if (label == W("Marché")) {
                EXPECT_EQ(op.montant, 3500u) << what;
                EXPECT_EQ(op.hdr.flags & (OHF_NEW | OHF_MODIFIED | OHF_DELETED), 0u) << what;
            }
        }
        for (const DazodoSousOperation& line : h.sousOperations)
            legumes += DazodoText(line.libelle) == W("Légumes") ? 1 : 0;
        EXPECT_EQ(marche, 1) << what;
        EXPECT_EQ(pharmacie, 0) << what;
        EXPECT_EQ(legumes, 1) << what;
        const std::string after = DataBytes();
        Run();
        EXPECT_EQ(Walk().operations["Marché"], 1) << what;
        EXPECT_TRUE(DataBytes() == after) << what << ": a second run changed the handheld's file";
    }
};

// A run killed at each counted point, then a handheld change of what it may have stored (an amount,
// a tick, a split line, a deletion), then the next run: the entry the stopped run stored is the one
// changed or deleted, never added a second time, never brought back.
TEST_P(DeviceLinkChangeSweep, AChangeOnTheHandheldAfterAStoppedRunIsMadeToTheEntryItStored)
{
    Prepare();
    long point = GetParam() + 1;
    for (; StoppedAtPoint(point); point += kSweepShards) {
        ChangeOnTheHandheld();
        CheckChanged("point " + std::to_string(point));
    }
    EXPECT_GE(point, 30);
}

INSTANTIATE_TEST_SUITE_P(Shards, DeviceLinkChangeSweep, testing::Range(0, kSweepShards));

class DeviceLinkRepairSweep : public DeviceLinkInterruption, public testing::WithParamInterface<int> {};

// The same over an account file cut short: a kill inside the repair, between it and the journal's
// word of it, or while the lost part is written back, and the next run still writes back each
// operation the handheld holds of it, once.
TEST_P(DeviceLinkRepairSweep, AnInterruptedRunOverACutAccountWritesBackWhatTheHandheldHeldOnce)
{
    Prepare(true);
    long point = GetParam() + 1;
    for (; StoppedAtPoint(point); point += kSweepShards)
        Check("point " + std::to_string(point));
    EXPECT_GE(point, 30);
}

INSTANTIATE_TEST_SUITE_P(Shards, DeviceLinkRepairSweep, testing::Range(0, kSweepShards));

class DeviceLinkDesktopRepairSweep : public DeviceLinkInterruption,
                                     public testing::WithParamInterface<int> {};

// The same cut repaired first by the desktop program: the run finds nothing to repair, and still
// writes back each operation the handheld holds of the lost part, once, whatever point stops it.
TEST_P(DeviceLinkDesktopRepairSweep,
       AnInterruptedRunOverAnAccountTheDesktopRepairedWritesBackWhatTheHandheldHeldOnce)
{
    Prepare(true, true);
    long point = GetParam() + 1;
    for (; StoppedAtPoint(point); point += kSweepShards)
        Check("point " + std::to_string(point));
    EXPECT_GE(point, 30);
}

INSTANTIATE_TEST_SUITE_P(Shards, DeviceLinkDesktopRepairSweep, testing::Range(0, kSweepShards));

class DeviceLinkHistorySweep : public DeviceLinkInterruption, public testing::WithParamInterface<int> {};

// The handheld's change and deletion made to operations older than the account's history date,
// which the run takes into the working area first: whatever point stops it, the next run leaves
// each operation once in the file, the deleted one gone, and the balance the finished run's.
TEST_P(DeviceLinkHistorySweep, AnInterruptedRunOverTheHistoryPartLeavesEachOperationOnceAndTheBalanceRight)
{
    Prepare(false, false, true);
    long point = GetParam() + 1;
    for (; StoppedAtPoint(point); point += kSweepShards)
        Check("point " + std::to_string(point));
    EXPECT_GE(point, 30);
}

INSTANTIATE_TEST_SUITE_P(Shards, DeviceLinkHistorySweep, testing::Range(0, kSweepShards));

// Random moments within the length of a run: ten per seed (fixed ones, or those VIRELLE_TEST_SEEDS
// gives), each a share of the run's length drawn from the seed; or the moments VIRELLE_TEST_MOMENTS
// gives (microseconds).
TEST_F(DeviceLinkInterruption, ARunStoppedAtRandomMomentsLeavesBothSidesWholeAndTheNextRunFinishesIt)
{
    Prepare();
    Restore();
    const auto begin = std::chrono::steady_clock::now();
    Run();
    const auto length =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
    std::vector<long> moments = GivenMoments();
    if (moments.empty()) {
        for (const uint32_t seed : TestSeeds({695205296u})) {
            std::mt19937 random(AnnouncedSeed(seed));
            for (int moment = 0; moment < 10; ++moment)
                moments.push_back(long(uint64_t(random()) * uint64_t(length.count() + 1) >> 32));
        }
    }
    for (const long moment : moments) {
        std::printf("moment %ld us (replay: VIRELLE_TEST_MOMENTS=%ld)\n", moment, moment);
        std::fflush(stdout);
        StoppedAtMoment(moment);
        Check("moment " + std::to_string(moment) + " us");
    }
}

// The case a random moment found on CI (seed 695205296, moment 20935 us): the handheld's entries
// written into the account as blocks, its header not. The next run repairs the account as the
// desktop program does at opening and finishes the stopped run: nothing skipped, each entry once.
TEST_F(DeviceLink, AnAccountAStoppedRunLeftHalfWrittenIsRepairedAndTheNextRunFinishesIt)
{
    StartPocket();
    Run();
    DazodoDataContents h = Handheld();
    const char* labels[] = {"Un", "Deux", "Trois"};
    for (const char* label : labels) {
        DazodoOperation op = h.operations[0];
        op.hdr.id = h.global.nextId++;
        op.hdr.flags = OHF_NEW | OHF_MODIFIED | (op.hdr.flags & ~OHF_IDD);
        op.montant = 1000 + h.operations.size();
        SetDazodoText(op.libelle, label);
        h.operations.push_back(op);
    }
    ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DataFile().string()), h), 0u);
    for (const auto& entry : std::filesystem::directory_iterator(mRoot))
        if (entry.path().filename().string().rfind("Courant", 0) == 0 && entry.path().extension() != ".RSC" &&
            entry.path().extension() != ".rsc")
            gHalfWrittenAccount = entry.path().string();
    ASSERT_FALSE(gHalfWrittenAccount.empty());
    const std::string start = DataBytes();
    const std::filesystem::path saved = mRoot.string() + ".start";
    std::filesystem::copy(mRoot, saved, std::filesystem::copy_options::recursive);

    for (const bool insideFirstAdd : {true, false}) {
        SCOPED_TRACE(insideFirstAdd ? "stopped inside the first add" : "stopped once every add was written");
        std::filesystem::remove_all(mRoot);
        std::filesystem::copy(saved, mRoot, std::filesystem::copy_options::recursive);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gHeaderBeforeAdds.clear();
            SynchroExports e = EngineExports();
            if (insideFirstAdd) {
                e.VRLSynchroAddOperation = &AddOperationThenStop;
            } else {
                e.VRLSynchroAddOperation = &AddOperationKeepingHeader;
                e.VRLSynchroCloseCompte = &StopBeforeClosingACompteWithAdds;
            }
            SetSynchroExports(e);
            Run();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(DataBytes(), start);

        gErrors.clear();
        gTrace.clear();
        SetSyncTraceSink(&RecordTrace);
        Run();
        SetSyncTraceSink(nullptr);
        EXPECT_TRUE(std::find(gErrors.begin(), gErrors.end(), kSynchroErrorCompteSkipped) == gErrors.end())
            << testing::PrintToString(gErrors);
        EXPECT_FALSE(Traced("skipped")) << testing::PrintToString(gTrace);
        // The repair is told in the trace, but it took nothing (the header only counted fewer
        // blocks): no alarm that entries were lost.
        EXPECT_TRUE(Traced("account \"Courant\" of group \"Famille\" was damaged and has been repaired"))
            << testing::PrintToString(gTrace);
        EXPECT_TRUE(Traced("nothing was lost")) << testing::PrintToString(gTrace);
        EXPECT_TRUE(std::find(gErrors.begin(), gErrors.end(), kSynchroErrorCompteRepaired) == gErrors.end())
            << testing::PrintToString(gErrors);
        VRLDazodoSynchroPrefs prefs;
        ReadDevicePrefs(kPlatformPocketPC, Text("D").GetPtr(), prefs);
        EXPECT_EQ(prefs.lastError, kSynchroErrorNone);
        EXPECT_FALSE(std::filesystem::exists(port::ToSystemPath(SynchroJournalPath(2, "D"))));

        std::map<std::string, int> desktop;
        ASSERT_TRUE(Init());
        VRLDazodoSynchroGroupe groupe;
        int g = 0, c = 0;
        VRLDazodoSynchroCompte compte;
        ASSERT_TRUE(VRLSynchroOpenGroupe(mGroupeId, &groupe, &g));
        ASSERT_TRUE(VRLSynchroOpenCompte(mGroupeId, g, mIds[0], &compte, &c));
        VRLDazodoSynchroOperation op;
        int cursor = 0;
        for (bool more = VRLSynchroGetFirstOperation(g, c, &op, &cursor); more;
             more = VRLSynchroGetNextOperation(g, c, &op, &cursor))
            ++desktop[TextOf(op.label)];
        Close();
        std::map<std::string, int> handheld;
        for (const DazodoOperation& merged : Handheld().operations) {
            ++handheld[DazodoText(merged.libelle)];
            EXPECT_EQ(uint32_t(merged.hdr.flags) & (OHF_NEW | OHF_MODIFIED | OHF_IDD), uint32_t(OHF_IDD));
        }
        for (const char* label : labels) {
            EXPECT_EQ(desktop[label], 1) << label;
            EXPECT_EQ(handheld[label], 1) << label;
        }
        // The desktop program opens the account without a question: the header counts its blocks.
        CPScriptedDialogServices dialogs;
        WithDesktop("Famille", [this](DesktopSession& session, VRLUserPreferences&) {
            delete session.OpenCompte(File("Courant", kCompteFileType));
        });
        EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).empty());
    }
    std::filesystem::remove_all(saved);
}

TEST_F(DeviceLink, ARefusedDataFileSaysWhyAndAStoredErrorIsClearedByTheNextCleanRun)
{
    StartPocket();
    Run();
    std::string bytes = DataBytes();
    ASSERT_GT(bytes.size(), 460u);
    const std::string whole = bytes;
    bytes.resize(bytes.size() - 100);
    std::ofstream(DataFile(), std::ios::binary | std::ios::trunc) << bytes;
    gErrors.clear();
    gTrace.clear();
    SetSyncTraceSink(&RecordTrace);
    Run();
    EXPECT_EQ(gErrors, std::vector<int>{kSynchroErrorDataFileDamaged});
    EXPECT_TRUE(Traced("data file refused: Not whole (error 4)")) << testing::PrintToString(gTrace);
    EXPECT_EQ(DataBytes(), bytes);

    std::ofstream(DataFile(), std::ios::binary | std::ios::trunc) << whole;
    gErrors.clear();
    Run();
    SetSyncTraceSink(nullptr);
    EXPECT_EQ(gErrors, std::vector<int>{kSynchroErrorNone});
    EXPECT_TRUE(Traced("last error cleared"));
    VRLDazodoSynchroPrefs prefs;
    ReadDevicePrefs(kPlatformPocketPC, Text("D").GetPtr(), prefs);
    EXPECT_EQ(prefs.lastError, kSynchroErrorNone);
}

TEST_F(DeviceLink, ARunWithNothingChangedLeavesTheAccountFilesUntouched)
{
    StartPocket();
    Run();
    Run();
    // Every file of the group and its accounts, with its bytes and its modification time to the
    // nanosecond.
    auto files = [this] {
        std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> out;
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            if (entry.is_regular_file())
                out[entry.path().filename().string()] = {Contents(entry.path().filename().string()),
                                                         entry.last_write_time()};
        return out;
    };
    const auto before = files();
    ASSERT_GE(before.size(), 4u); // the group and the account, each with its resource file
    // An hour later by the clock: a record or header stamped again would show it.
    port::SetFrozenLocalTime(port::GetLocalTimeSeconds() + 3600);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Run();
    const auto after = files();
    port::SetFrozenLocalTime(std::nullopt);
    for (const auto& [name, file] : before) {
        ASSERT_TRUE(after.count(name)) << name;
        EXPECT_TRUE(after.at(name).first == file.first) << name << ": other bytes";
        EXPECT_EQ(after.at(name).second, file.second) << name;
    }
}

TEST_F(DeviceLink, CopiesThatAKilledPutBackLeftAreGoneAfterTheNextRun)
{
    StartPocket();
    Run();
    Run();
    auto names = [this] {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            if (!entry.is_directory())
                out.insert(entry.path().filename().string());
        return out;
    };
    const std::set<std::string> files = names();
    ASSERT_GE(files.size(), 4u); // the group and the account, each with its resource file
    // Runs with nothing changed put every file back; a handheld entry changes the account and the
    // group, which are then not put back.
    for (const bool handheldEntry : {false, true}) {
        // What a kill between the write of a put-back's copy and its rename leaves: a hidden,
        // cut copy beside each file, as the replace names it.
        for (const std::string& name : files) {
            const std::string bytes = Contents(name);
            std::ofstream(mRoot / ("." + name + ".lGlVph"), std::ios::binary)
                << bytes.substr(0, bytes.size() / 2);
        }
        if (handheldEntry) {
            DazodoDataContents h = Handheld();
            DazodoOperation op = h.operations[0];
            op.hdr.id = h.global.nextId++;
            op.hdr.flags = OHF_NEW | OHF_MODIFIED | (op.hdr.flags & ~OHF_IDD);
            SetDazodoText(op.libelle, W("Retrait"));
            h.operations.push_back(op);
            ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DataFile().string()), h), 0u);
        }
        Run();
        EXPECT_EQ(names(), files) << (handheldEntry ? "with a handheld entry" : "nothing changed");
    }
}

TEST_F(DeviceLink, CopiesAKilledPutBackLeftBesideAnAccountThatThenLeftTheGroupAreGone)
{
    // "Livret" joins the group and the device's choice; two runs settle everything.
    int16_t livret = 0;
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences& groupe) {
        delete desktop.OpenCompte(Compte("Livret"));
        const int16_t position = groupe.AddCompteRef(Compte("Livret"));
        groupe.GetNthCompteId(position, livret);
    });
    VRLDazodoSynchroGroupeComptes chosen;
    for (const int16_t id : {mIds[0], livret}) {
        VRLDazodoSynchroGroupeCompte item;
        item.compteId = id;
        SetText(item.shortName, id == livret ? "Livret" : "Courant");
        chosen.AppendItem(item);
    }
    ASSERT_TRUE(WriteDeviceGroupAccounts(kPlatformPocketPC, Text("D").GetPtr(), mGroupeId,
                                         Groupe("Famille").name, VRLDazodoSynchroGroupeHeader{}, chosen));
    StartPocket();
    Run();
    Run();
    // A kill between the write of the put-back's copies of "Livret" and their rename left them;
    // then "Livret" is taken out of the group: no run opens it any more.
    for (const char* name : {"Livret.CPT", "Livret.RSC"}) {
        const std::string bytes = Contents(name);
        std::ofstream(mRoot / (std::string(".") + name + ".q7Rt2k"), std::ios::binary)
            << bytes.substr(0, bytes.size() / 2);
    }
    WithDesktop("Famille", [&](DesktopSession&, VRLUserPreferences& groupe) {
        int16_t position = 0;
        ASSERT_TRUE(groupe.GetCompteRefPosition(livret, position));
        groupe.RemoveCompteRef(position);
    });
    auto hidden = [this] {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            if (entry.path().filename().string().front() == '.')
                out.push_back(entry.path().filename().string());
        return out;
    };
    ASSERT_EQ(hidden().size(), 2u);
    Run();
    Run();
    EXPECT_TRUE(hidden().empty()) << ::testing::PrintToString(hidden());
    EXPECT_TRUE(std::filesystem::exists(mRoot / "Livret.CPT"));
    EXPECT_TRUE(std::filesystem::exists(mRoot / "Livret.RSC"));
}

TEST_F(DeviceLink, TheDeviceNameIsMadeSafeBeforeItNamesDesktopFiles)
{
    EXPECT_EQ(SafeDeviceName("..\\..\\etc/x:y\x01"), "______etc_x_y_");
    EXPECT_EQ(SafeDeviceName("Poche de Léa"), "Poche de Léa");
}

// What a disk full, a crash or another program can leave of a desktop account file.
enum class Damage {
    kCutAtBlock,           // cut at the block boundary before "Courant 39"
    kCutInsideBlock,       // cut 100 bytes into that block
    kCutAfterHeader,       // nothing left after the header
    kBlockZeroed,          // that block zeroed: the check refuses the file, the account is skipped
    kHeaderBehind,         // the header counts three operations fewer than the blocks hold
    kHeaderAhead,          // the header counts three operations more
    kCutAtDesktopTransfer, // cut at the block of "Bureau V": only the desktop's transfer goes
    kCutAtCounterpart,     // Epargne cut at the block of Bureau V's counterpart: Courant keeps it
    kNone,                 // no damage: a history date moves the older operations out of the walks
    // With a working history date past every synced operation: cut inside the part before the
    // working area (its history part), at the block of "Courant 39", 100 bytes into it, or right
    // after the header. The working area (the desktop's entries since) goes whole.
    kHistoryCutAtBlock,
    kHistoryCutInsideBlock,
    kHistoryCutAfterHeader,
    kHistoryCutAtLine, // cut at the split line "Pain": its operation "Courant 10" stays
};

bool IsHistoryCut(Damage damage)
{
    return damage == Damage::kHistoryCutAtBlock || damage == Damage::kHistoryCutInsideBlock ||
           damage == Damage::kHistoryCutAfterHeader || damage == Damage::kHistoryCutAtLine;
}

// A working history date on Courant before the run: set (past every operation), then after the
// run moved back (every operation but the old ones is recent again) or removed; or set early (only
// the old ones before it: the handheld's window starts after it).
enum class History { kNone, kSet, kMoved, kRemoved, kSetEarly, kEarlier, kLater };

// How an entry of the history part was taken into the working area before the damage: by a
// handheld change of its amount, a tick, a label, a split line, a transfer, or the desktop's own
// take of a counterpart (the pair's rule).
enum class Taken { kNone, kAmount, kTick, kLabel, kSplitLine, kTransfer, kDesktop };

// Who repairs the damaged account before the sync decides what the handheld keeps.
enum class Repairer {
    kEngine,   // the sync's own opening
    kDesktop,  // the desktop program opened it first: « Le compte est endommagé, le réparer ? » Oui
    kDeclined, // the desktop program asked first and its person answered Non: the file stays as cut
};

struct DamageCase {
    const char* name;
    Damage damage;
    bool tickedOnHandheld;     // "Courant 39" ticked on the handheld before the run
    bool handheldEntry = true; // "Poche X" (two split lines) entered on the handheld: without it
                               // the account is first opened by the rebuild
    Repairer repairer = Repairer::kEngine;
    History history = History::kNone;
    bool epargneCut = false; // Epargne cut too, at "Virement E": two accounts repaired in one run
    bool renamed = false;    // "Virement A" renamed "Virement A loyer" on the handheld
    bool longLabels = false; // four desktop transfers with long labels made since the last sync
    // "Ancien 0", "Ancien 1" and a transfer "Ancien V" to Epargne made 200 days ago, and "Ancien P"
    // of that day ticked 10 days ago (renamed "Ancien P paye" on the handheld with `renamed`).
    bool oldEntries = false;
    // On the handheld: "Courant 7" deleted, the split line "Pain" renamed "Pain complet", a split
    // line "Beurre" entered under "Courant 12", Epargne's side of "Virement A" ticked.
    bool moreChanges = false;
    int32_t months = 3; // the handheld's history window
    // Between the desktop program's repair and the run, "Date d'historique de travail…" moves the
    // history date back 5 days (kMoved) or removes it (kRemoved): the account is a copy then.
    History afterRepair = History::kNone;
    // The rows of entries whose place in the file changed (DeviceLinkHistoryDamage): how one was
    // taken out of the history part, the history date since the last sync (set first, moved
    // earlier, later, removed), and how many cuts before the run.
    Taken taken = Taken::kNone;
    History sinceSync = History::kNone;
    int cuts = 1;
    // Courant's header keeps no sums of its history part at the first cut (a file older code
    // wrote, cut before this program ever opened it whole).
    bool noKeptSums = false;
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c)
{
    return out << c.name << (c.tickedOnHandheld ? ", ticked on the handheld" : "")
               << (c.handheldEntry ? "" : ", nothing entered on the handheld")
               << (c.repairer == Repairer::kDesktop    ? ", repaired by the desktop program first"
                   : c.repairer == Repairer::kDeclined ? ", its repair declined in the desktop program first"
                                                       : "")
               << (c.history == History::kSet        ? ", history date set"
                   : c.history == History::kMoved    ? ", history date set, then moved back"
                   : c.history == History::kRemoved  ? ", history date set, then removed"
                   : c.history == History::kSetEarly ? ", history date set 150 days back"
                                                     : "")
               << (c.epargneCut ? ", Epargne cut too" : "")
               << (c.renamed ? ", a transfer renamed on the handheld" : "")
               << (c.longLabels ? ", four lone counterparts with long labels" : "")
               << (c.oldEntries ? ", entries of 200 days ago" : "")
               << (c.moreChanges ? ", a deletion and split lines changed on the handheld" : "")
               << (c.months != 3 ? ", a window of " + std::to_string(c.months) + " months" : "")
               << (c.afterRepair == History::kMoved     ? ", the history date moved back after the repair"
                   : c.afterRepair == History::kRemoved ? ", the history date removed after the repair"
                                                        : "")
               << (c.taken == Taken::kAmount      ? ", its amount changed on the handheld"
                   : c.taken == Taken::kTick      ? ", ticked on the handheld"
                   : c.taken == Taken::kLabel     ? ", renamed on the handheld"
                   : c.taken == Taken::kSplitLine ? ", a split line renamed on the handheld"
                   : c.taken == Taken::kTransfer  ? ", a transfer renamed on the handheld"
                   : c.taken == Taken::kDesktop   ? ", a counterpart taken by the desktop"
                                                  : "")
               << (c.sinceSync == History::kSet       ? ", the history date first set since the sync"
                   : c.sinceSync == History::kEarlier ? ", the history date moved earlier since the sync"
                   : c.sinceSync == History::kLater   ? ", the history date moved later since the sync"
                   : c.sinceSync == History::kRemoved ? ", the history date removed since the sync"
                                                      : "")
               << (c.cuts == 2 ? ", two cuts" : "")
               << (c.noKeptSums ? ", no sums of the history part kept at the first cut" : "");
}

// The group "Famille" (Courant, Epargne): Courant holds "Courant 0" … "Courant 39", a transfer
// "Virement S" to Epargne before "Courant 39", then "Virement A" to Epargne, the counterpart of
// "Virement E" (a transfer of Epargne) and a split line "Pain" of "Courant 10", all synced once;
// then the handheld adds "Poche X" split in two lines (and may tick "Courant 39"), the desktop
// adds "Bureau X", "Bureau Y" and a transfer "Bureau V" to Epargne and deletes "Courant 5"; then
// Courant's file is damaged, maybe repaired by the desktop program, and one sync runs.
class DeviceLinkDamage : public DeviceLink, public testing::WithParamInterface<DamageCase> {
protected:
    std::vector<CompteSpec> GroupeComptes() const override { return {{"Courant"}, {"Epargne"}}; }

    static OperationRecord Operation(const std::string& label, double amount, int daysAgo)
    {
        OperationRecord record;
        InitOperation(record);
        record.date = StoredDate(int32_t(std::time(nullptr)) - 86400 * daysAgo);
        record.amount = amount;
        record.state = kStateEngage;
        const Str255 text = Str255::FromUtf8(label);
        std::memcpy(record.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        return record;
    }
    // A transfer of `amount` from `from` to `to` with its counterpart, as the register makes them.
    static void AddTransfer(VRLWinCompte& from, VRLWinCompte& to, const std::string& label, double amount,
                            int32_t link, int daysAgo = 3)
    {
        AddTransferPair(from, to, Operation(label, amount, daysAgo), Operation(label, -amount, 3), link);
    }
    void WithComptes(const std::function<void(VRLWinCompte&, VRLWinCompte&)>& work)
    {
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(File("Courant", kCompteFileType)));
            std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(File("Epargne", kCompteFileType)));
            ASSERT_NE(courant, nullptr);
            ASSERT_NE(epargne, nullptr);
            work(*courant, *epargne);
        });
    }
    static const std::vector<std::string>& LongLabels()
    {
        static const std::vector<std::string> labels = {
            "Remboursement du prêt immobilier", "Participation aux frais de scolarité",
            "Versement pour les vacances d'été", "Assurance habitation et véhicules"};
        return labels;
    }
    // Cuts `name`'s file at the block of `label`.
    // The header as older code writes it: no sums of the history part kept.
    void ForgetKeptHistorySums(const std::string& name)
    {
        std::string bytes = Contents(name + ".CPT");
        ASSERT_GE(bytes.size(), sizeof(CompteFileHeader));
        std::memset(bytes.data() + offsetof(CompteFileHeader, historySums), 0,
                    sizeof(CompteFileHeader) - offsetof(CompteFileHeader, historySums));
        std::ofstream(mRoot / (name + ".CPT"), std::ios::binary | std::ios::trunc) << bytes;
    }
    void CutAt(const std::string& name, const std::string& label)
    {
        std::string bytes = Contents(name + ".CPT");
        bytes.resize(BlockOf(bytes, label));
        std::ofstream(mRoot / (name + ".CPT"), std::ios::binary | std::ios::trunc) << bytes;
    }
    void Damaged(Damage damage)
    {
        if (damage == Damage::kNone)
            return;
        if (damage == Damage::kCutAtDesktopTransfer || damage == Damage::kCutAtCounterpart) {
            CutAt(damage == Damage::kCutAtCounterpart ? "Epargne" : "Courant", "Bureau V");
            return;
        }
        if (damage == Damage::kHistoryCutAtLine) {
            std::string bytes = Contents("Courant.CPT");
            size_t at = kCompteHeaderBlockSize;
            while (at + kStoredBlockSize <= bytes.size() &&
                   uint8_t(bytes[at + offsetof(StoredRecordHeader, kind)]) != kBlockKindSousOperation)
                at += kStoredBlockSize;
            ASSERT_LT(at, bytes.size());
            bytes.resize(at);
            std::ofstream(mRoot / "Courant.CPT", std::ios::binary | std::ios::trunc) << bytes;
            return;
        }
        const std::filesystem::path file = mRoot / "Courant.CPT";
        std::string bytes = Contents("Courant.CPT");
        const size_t block = BlockOf(bytes, "Courant 39");
        uint16_t count = 0;
        std::memcpy(&count, bytes.data() + offsetof(CompteFileHeader, liveCount), sizeof count);
        switch (damage) {
        case Damage::kCutAtBlock:
        case Damage::kHistoryCutAtBlock:
            bytes.resize(block);
            break;
        case Damage::kCutInsideBlock:
        case Damage::kHistoryCutInsideBlock:
            bytes.resize(block + 100);
            break;
        case Damage::kCutAfterHeader:
        case Damage::kHistoryCutAfterHeader:
            bytes.resize(kCompteHeaderBlockSize);
            break;
        case Damage::kBlockZeroed:
            std::fill(bytes.begin() + std::ptrdiff_t(block),
                      bytes.begin() + std::ptrdiff_t(block + kStoredBlockSize), '\0');
            break;
        case Damage::kHeaderBehind:
        case Damage::kHeaderAhead:
            count = uint16_t(damage == Damage::kHeaderBehind ? count - 3 : count + 3);
            std::memcpy(bytes.data() + offsetof(CompteFileHeader, liveCount), &count, sizeof count);
            break;
        default:
            break;
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The desktop program opens the damaged account and its person answers Yes to the repair;
    // answers the alerts shown.
    static std::vector<std::string> RepairedByTheDesktop(const std::function<void()>& open, Damage damage,
                                                         size_t asked = 1, bool yes = true)
    {
        // One answer for each account asked about.
        CPScriptedDialogServices dialogs;
        for (size_t n = 0; n < std::max<size_t>(asked, 1); ++n) {
            if (yes)
                dialogs.AnswerYes();
            else
                dialogs.AnswerNo();
        }
        try {
            open();
        } catch (...) {
            // A file the check refuses outright (a block zeroed) cannot be repaired.
        }
        std::vector<std::string> alerts;
        for (const auto& call : dialogs.CallsOf(CPDialogCallKind::kAlert))
            alerts.push_back(call.text);
        const auto questions = dialogs.CallsOf(CPDialogCallKind::kAskYesNo);
        if (damage == Damage::kBlockZeroed)
            return alerts;
        EXPECT_EQ(questions.size(), asked);
        for (const auto& question : questions)
            EXPECT_EQ(question.text, "Le compte est endommagé, le réparer ?");
        return alerts;
    }

    // The labels of Courant's operations and split lines on the handheld, and on the desktop as
    // the engine walks them.
    std::multiset<std::string> HandheldLabels()
    {
        std::multiset<std::string> labels;
        const DazodoDataContents h = Handheld();
        for (const DazodoOperation& op : h.operations)
            if (ToDesktopId(op.compte_id) == mIds[0])
                labels.insert(DazodoText(op.libelle));
        for (const DazodoSousOperation& line : h.sousOperations)
            if (ToDesktopId(line.compte_id) == mIds[0])
                labels.insert("line " + DazodoText(line.libelle));
        return labels;
    }
    std::multiset<std::string> DesktopLabels()
    {
        std::multiset<std::string> labels;
        const Walked walked = Walk();
        for (const auto& [label, count] : walked.operations)
            for (int n = 0; n < count; ++n)
                labels.insert(label);
        for (const auto& [label, count] : walked.lines)
            for (int n = 0; n < count; ++n)
                labels.insert("line " + label);
        return labels;
    }
    // Courant's working history date as the desktop program's "Date d'historique de travail…"
    // leaves it: the account copied with that date and the copy put in its place (0: none).
    void SetHistoryDate(int32_t date) { DeviceLink::SetHistoryDate("Courant", date); }
    // The labels of every live operation and split line Courant's file stores, the part before a
    // history date included.
    std::multiset<std::string> StoredLabels()
    {
        std::multiset<std::string> labels;
        const std::string bytes = Contents("Courant.CPT");
        for (size_t at = kCompteHeaderBlockSize; at + kStoredBlockSize <= bytes.size();
             at += kStoredBlockSize) {
            StoredRecordHeader header;
            std::memcpy(&header, bytes.data() + at, sizeof header);
            if (header.kind != kBlockKindOperation && header.kind != kBlockKindSousOperation)
                break;
            if (header.flag != kBlockLive)
                continue;
            const size_t labelAt =
                at + (header.kind == kBlockKindOperation ? offsetof(OperationRecord, label)
                                                         : offsetof(SousOperationRecord, label));
            const std::string label =
                Str255(reinterpret_cast<const uint8_t*>(bytes.data() + labelAt)).ToUtf8();
            labels.insert(header.kind == kBlockKindOperation ? label : "line " + label);
        }
        return labels;
    }
    MontantSet CourantBalance()
    {
        MontantSet balance;
        WithComptes([&](VRLWinCompte& courant, VRLWinCompte&) { courant.GetBalance(balance); });
        return balance;
    }
    // Each account's balance over every state on the handheld (its balances, which carry what it
    // does not hold, plus the entries it holds) equals the desktop's.
    void ExpectBalancesAgree(const std::string& when)
    {
        const DazodoDataContents h = Handheld();
        std::map<int16_t, double> handheld;
        for (const DazodoCompte& compte : h.comptes)
            handheld[ToDesktopId(compte.hdr.id)] += double(compte.solde_final) / 100.0;
        for (const DazodoOperation& op : h.operations)
            handheld[ToDesktopId(op.compte_id)] += (op.recette ? 1.0 : -1.0) * double(op.montant) / 100.0;
        WithComptes([&](VRLWinCompte& courant, VRLWinCompte& epargne) {
            MontantSet balance;
            EXPECT_NEAR(handheld[mIds[0]], courant.GetBalance(balance).Total(), 0.001) << "Courant " << when;
            EXPECT_NEAR(handheld[mIds[1]], epargne.GetBalance(balance).Total(), 0.001) << "Epargne " << when;
        });
    }
    static int32_t HistoryDateOf(History history)
    {
        return int32_t(std::time(nullptr)) + (history == History::kSetEarly ? -150 * 86400 : 86400);
    }

    // The accounts a loss notice names, and the operations its records name as left alone.
    std::pair<std::set<std::string>, std::string> Notice()
    {
        std::vector<VRLDazodoSynchroErrorAbout> abouts;
        ReadDeviceErrorAbouts(kPlatformPocketPC, Text("D").GetPtr(), abouts);
        std::pair<std::set<std::string>, std::string> notice;
        for (const VRLDazodoSynchroErrorAbout& about : abouts) {
            if (about.code != kSynchroErrorCompteRepaired)
                continue;
            notice.first.insert(TextOf(about.compte));
            notice.second += TextOf(about.left) + "; ";
        }
        return notice;
    }
    int32_t LastError()
    {
        VRLDazodoSynchroPrefs prefs;
        ReadDevicePrefs(kPlatformPocketPC, Text("D").GetPtr(), prefs);
        return prefs.lastError;
    }

    // Every link between the two accounts, as their files hold them: a counterpart's link held by
    // exactly one transfer of the other account, and a transfer's by exactly one counterpart there,
    // unless the trace names the operation left alone.
    void ExpectEachLinkHeldOrNamed()
    {
        struct Linked {
            std::string label;
            bool transfer;
            int32_t link;
        };
        std::map<std::string, std::vector<Linked>> links;
        WithComptes([&](VRLWinCompte& courant, VRLWinCompte& epargne) {
            for (auto [name, compte] : {std::pair{"Courant", &courant}, std::pair{"Epargne", &epargne}}) {
                // Every operation the file stores, the part before a history date included.
                compte->VisitStoredBlocks([&, name = name](const uint8_t* block) {
                    OperationRecord record;
                    std::memcpy(&record, block, sizeof record);
                    if (record.header.kind != kBlockKindOperation || record.header.flag != kBlockLive)
                        return;
                    const std::string label = Str255(record.label).ToUtf8();
                    if (record.targetId != 0 && record.transferLink != 0)
                        links[name].push_back({label, true, record.transferLink});
                    if (record.counterpartNumber != 0)
                        links[name].push_back({label, false, record.counterpartNumber});
                });
            }
        });
        for (const auto& [name, other] : {std::pair{"Courant", "Epargne"}, std::pair{"Epargne", "Courant"}}) {
            for (const Linked& l : links[name]) {
                const auto held =
                    std::count_if(links[other].begin(), links[other].end(), [&](const Linked& o) {
                        return o.link == l.link && o.transfer != l.transfer;
                    });
                std::string named = l.transfer ? "transfer left without its counterpart: "
                                               : "counterpart left without its transfer: ";
                named += "operation \"";
                named += l.label;
                named += '"';
                EXPECT_TRUE(held == 1 || Traced(named)) << name << " " << l.label << " held " << held
                                                        << " times; " << testing::PrintToString(gTrace);
            }
        }
    }
};

TEST_P(DeviceLinkDamage, WhatTheHandheldHeldOfADamagedAccountIsKeptWhoeverRepairedItAndTheRepairIsTold)
{
    const DamageCase& c = GetParam();
    WithComptes([&c](VRLWinCompte& courant, VRLWinCompte& epargne) {
        int32_t position = 0;
        int32_t dix = 0;
        if (c.oldEntries) {
            for (const char* label : {"Ancien 0", "Ancien 1"}) {
                OperationRecord record = Operation(label, -40.5, 200);
                courant.AddOperation(record, position, false);
            }
            AddTransfer(courant, epargne, "Ancien V", -70.0, 1000, 200);
            OperationRecord paid = Operation("Ancien P", -80.75, 200);
            paid.state = kStatePointe;
            paid.pointedDate = StoredDate(int32_t(std::time(nullptr)) - 10 * 86400);
            courant.AddOperation(paid, position, false);
        }
        for (int n = 0; n < 40; ++n) {
            if (n == 39)
                AddTransfer(courant, epargne, "Virement S", -20.0, 1001);
            OperationRecord record =
                Operation("Courant " + std::to_string(n), n == 39 ? 563.10 : n + 0.25, 1 + n % 20);
            courant.AddOperation(record, position, false);
            if (n == 10)
                dix = position;
        }
        AddTransfer(courant, epargne, "Virement A", -100.0, 1002);
        AddTransfer(epargne, courant, "Virement E", -30.0, 1003);
        OperationRecord operation;
        courant.GetOperationAt(dix, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        const Str255 text = Str255::FromUtf8("Pain");
        std::memcpy(line.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        line.amount = 10.25;
        int32_t linePosition = 0;
        courant.AddSousOperation(dix, line, linePosition);
    });
    if (c.months != 3) {
        VRLDazodoSynchroGroupePrefs prefs;
        prefs.historyLength = c.months;
        ASSERT_TRUE(WriteDeviceGroupPrefs(kPlatformPocketPC, Text("D").GetPtr(), mGroupeId,
                                          Groupe("Famille").name, prefs));
    }
    StartPocket();
    Run();
    // What the handheld holds before the damage, with its own entry.
    const std::string virementA = c.renamed ? "Virement A loyer" : "Virement A";
    DazodoDataContents h = Handheld();
    for (DazodoOperation& op : h.operations) {
        if (c.moreChanges && DazodoText(op.libelle) == "Courant 7")
            op.hdr.flags |= OHF_DELETED;
        if (c.moreChanges && DazodoText(op.libelle) == "Virement A" && ToDesktopId(op.compte_id) == mIds[1]) {
            op.etat = 2;
            op.hdr.flags |= OHF_MODIFIED;
        }
        if (c.renamed && c.oldEntries && DazodoText(op.libelle) == "Ancien P") {
            SetDazodoText(op.libelle, "Ancien P paye");
            op.hdr.flags |= OHF_MODIFIED;
        }
        if (c.tickedOnHandheld && DazodoText(op.libelle) == "Courant 39") {
            op.etat = 2;
            op.hdr.flags |= OHF_MODIFIED;
        }
        if (c.renamed && DazodoText(op.libelle) == "Virement A") {
            SetDazodoText(op.libelle, virementA);
            op.hdr.flags |= OHF_MODIFIED;
        }
    }
    if (c.moreChanges) {
        for (DazodoSousOperation& line : h.sousOperations)
            if (DazodoText(line.libelle) == "Pain") {
                SetDazodoText(line.libelle, "Pain complet");
                line.hdr.flags |= OHF_MODIFIED;
            }
        const DazodoOperation douze =
            *std::find_if(h.operations.begin(), h.operations.end(),
                          [](const DazodoOperation& op) { return DazodoText(op.libelle) == "Courant 12"; });
        AddHandheldSplitLine(h, douze, "Beurre", 200);
        h.sousOperations.back().hdr.flags |= OHF_IDD_PRIOP; // under a desktop operation
    }
    if (c.handheldEntry) {
        DazodoOperation poche = h.operations[0];
        poche.hdr.id = h.global.nextId++;
        poche.hdr.flags = OHF_NEW | OHF_MODIFIED | (poche.hdr.flags & ~OHF_IDD);
        poche.montant = 1234;
        poche.recette = 0;
        SetDazodoText(poche.libelle, "Poche X");
        h.operations.push_back(poche);
        for (const char* label : {"Poche 1", "Poche 2"})
            AddHandheldSplitLine(h, poche, label, 617);
    }
    ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DataFile().string()), h), 0u);
    std::multiset<std::string> held = HandheldLabels();
    // Boulangerie, Courant 0 … 39, Courant's sides of the three transfers, Pain; Poche X and its lines.
    if (!c.oldEntries) {
        ASSERT_EQ(held.size(), (c.handheldEntry ? 48u : 45u) + (c.moreChanges ? 1u : 0u));
    }
    // A person's deletion, and the desktop's own entries since: with a damage and a history date,
    // the date is set between the two, so that the entries and the damage are in the loaded part.
    WithComptes([](VRLWinCompte& courant, VRLWinCompte&) {
        OperationRecord record;
        int32_t position = 0;
        for (bool more = courant.GetFirstOperation(record, position); more;
             more = courant.GetNextOperation(record, position))
            if (PStringView(record.label) == "Courant 5")
                break;
        ASSERT_EQ(std::string(PStringView(record.label)), "Courant 5");
        courant.DeleteOperation(position);
    });
    const bool historyFirst = c.history != History::kNone && c.damage != Damage::kNone;
    if (historyFirst)
        SetHistoryDate(HistoryDateOf(c.history));
    WithComptes([&c](VRLWinCompte& courant, VRLWinCompte& epargne) {
        int32_t position = 0;
        for (const auto& [label, amount] : {std::pair{"Bureau X", 5.55}, std::pair{"Bureau Y", 6.66}}) {
            OperationRecord record = Operation(label, amount, 1);
            courant.AddOperation(record, position, false);
        }
        AddTransfer(courant, epargne, "Bureau V", -60.0, 1004);
        if (c.longLabels)
            for (size_t n = 0; n < LongLabels().size(); ++n)
                AddTransfer(courant, epargne, LongLabels()[n], -95.0 - double(n), int32_t(1005 + n));
    });
    // Courant's balance over every state once the handheld's "Poche X" (-12.34) is carried.
    const double balance = CourantBalance().Total() - (c.handheldEntry ? 12.34 : 0.0);
    if (c.history != History::kNone && !historyFirst)
        SetHistoryDate(HistoryDateOf(c.history));
    Damaged(c.damage);
    if (c.epargneCut)
        CutAt("Epargne", "Virement E");
    std::vector<std::string> alerts;
    if (c.repairer == Repairer::kDesktop)
        alerts = RepairedByTheDesktop([this] { WithComptes([](VRLWinCompte&, VRLWinCompte&) {}); }, c.damage,
                                      c.epargneCut ? 2 : 1);
    if (c.repairer == Repairer::kDeclined) {
        // Each account opened on its own: a declined repair abandons that opening only.
        const auto open = [this] {
            WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                for (const char* name : {"Courant", "Epargne"}) {
                    try {
                        delete desktop.OpenCompte(File(name, kCompteFileType));
                    } catch (...) {
                    }
                }
            });
        };
        alerts = RepairedByTheDesktop(open, c.damage, c.epargneCut ? 2 : 1, false);
        EXPECT_TRUE(alerts.empty()) << testing::PrintToString(alerts);
    }
    if (c.afterRepair == History::kMoved)
        SetHistoryDate(int32_t(std::time(nullptr)) - 5 * 86400);
    if (c.afterRepair == History::kRemoved)
        SetHistoryDate(0);
    // The desktop's repair names at once what the lost part left without its other side.
    const auto alerted = [&alerts](const std::string& what) {
        return std::any_of(alerts.begin(), alerts.end(), [&](const std::string& alert) {
            return alert.find("Virements à corriger après la réparation du compte") != std::string::npos &&
                   alert.find(what) != std::string::npos;
        });
    };
    if (c.repairer == Repairer::kDesktop && !c.epargneCut &&
        (c.damage == Damage::kCutAtBlock || c.damage == Damage::kCutInsideBlock ||
         c.damage == Damage::kCutAfterHeader || c.damage == Damage::kCutAtDesktopTransfer)) {
        EXPECT_TRUE(alerted("«\u00A0Bureau V\u00A0» (Epargne)")) << testing::PrintToString(alerts);
    }
    if (c.repairer == Repairer::kDesktop && c.damage == Damage::kCutAtCounterpart) {
        EXPECT_TRUE(alerted("«\u00A0Bureau V\u00A0» (Courant)")) << testing::PrintToString(alerts);
    }
    if (c.repairer == Repairer::kDesktop && c.longLabels) {
        for (const std::string& label : LongLabels())
            EXPECT_TRUE(alerted("«\u00A0" + label + "\u00A0» (Epargne)")) << testing::PrintToString(alerts);
    }

    gErrors.clear();
    gTrace.clear();
    SetSyncTraceSink(&RecordTrace);
    Run();
    SetSyncTraceSink(nullptr);

    // Nothing the handheld held is lost unless the person deleted it: "Courant 5" stays deleted
    // where its block (flagged) is still in the file; entries made on the desktop only in the
    // part the damage took cannot come back.
    const bool skipped = c.damage == Damage::kBlockZeroed;
    const bool cut = c.damage == Damage::kCutAtBlock || c.damage == Damage::kCutInsideBlock ||
                     c.damage == Damage::kCutAfterHeader;
    std::multiset<std::string> expected = held;
    if (!skipped && c.damage != Damage::kCutAfterHeader)
        expected.erase("Courant 5");
    if (!skipped && !cut) {
        expected.insert({"Bureau X", "Bureau Y"});
        if (c.damage != Damage::kCutAtDesktopTransfer) {
            expected.insert("Bureau V");
            if (c.longLabels)
                expected.insert(LongLabels().begin(), LongLabels().end());
        }
    }
    if (c.history != History::kNone && c.damage == Damage::kNone) {
        // The older operations are stored, not lost: nothing is written back and each entry is once
        // in the file. The handheld holds exactly the entries of its own history window, whatever
        // the desktop's history date; its changes to those the desktop keeps in the history part
        // are made once; the balances agree on both sides and stay as they were.
        if (c.moreChanges)
            expected.erase("Courant 7");
        const std::multiset<std::string> windowed = expected;
        if (c.oldEntries && c.months == 3)
            expected.insert({"Ancien 0", "Ancien 1", "Ancien V"});
        const double deleted = c.moreChanges ? 7.25 : 0.0;
        // What one side holds and the other not, both ways.
        const auto differences = [](const std::multiset<std::string>& a,
                                    const std::multiset<std::string>& b) {
            std::vector<std::string> onlyA, onlyB;
            std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
            std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
            return testing::PrintToString(onlyA) + " against " + testing::PrintToString(onlyB);
        };
        const auto check = [&](const std::string& when) {
            EXPECT_EQ(StoredLabels(), expected) << when << differences(StoredLabels(), expected);
            EXPECT_EQ(HandheldLabels(), windowed) << when << differences(HandheldLabels(), windowed);
            EXPECT_FALSE(Traced("written back")) << when << testing::PrintToString(gTrace);
            EXPECT_FALSE(Traced("not carried")) << when << testing::PrintToString(gTrace);
            EXPECT_EQ(LastError(), 0) << when << testing::PrintToString(gTrace);
            EXPECT_NEAR(CourantBalance().Total(), balance - deleted, 0.001) << when;
            ExpectBalancesAgree(when);
            ExpectEachLinkHeldOrNamed();
        };
        check("after the run");
        if (c.history == History::kMoved)
            SetHistoryDate(int32_t(std::time(nullptr)) - 30 * 86400);
        if (c.history == History::kRemoved)
            SetHistoryDate(0);
        gTrace.clear();
        SetSyncTraceSink(&RecordTrace);
        Run();
        check("after the date moved or removed and a run");
        const std::string pushed = DataBytes();
        Run();
        SetSyncTraceSink(nullptr);
        EXPECT_EQ(DataBytes(), pushed);
        check("after a second run");
        return;
    }
    if (IsHistoryCut(c.damage)) {
        // Cut inside the history part: its whole blocks stay stored, the lost ones come back from
        // the handheld once (with "Courant 5", whose deleted block went with the working area),
        // each out of the opening balances that carried it; the desktop's entries since are lost,
        // and the lone counterpart of "Bureau V" named.
        expected = held;
        EXPECT_EQ(StoredLabels(), expected) << testing::PrintToString(gTrace);
        for (const std::string& label : HandheldLabels())
            EXPECT_EQ(HandheldLabels().count(label), expected.count(label)) << label;
        EXPECT_EQ(LastError(), kSynchroErrorCompteRepaired) << testing::PrintToString(gTrace);
        EXPECT_FALSE(Traced("skipped")) << testing::PrintToString(gTrace);
        EXPECT_TRUE(
            Traced(c.repairer == Repairer::kDesktop
                       ? "account \"Courant\" of group \"Famille\" was repaired by the desktop program"
                       : "account \"Courant\" of group \"Famille\" was damaged and has been repaired"))
            << testing::PrintToString(gTrace);
        if (c.repairer != Repairer::kDesktop) {
            EXPECT_TRUE(Traced("the file was cut inside the part before its working history date"))
                << testing::PrintToString(gTrace);
        }
        EXPECT_TRUE(Traced("written back from the handheld: operation \"" + virementA +
                           "\" -100.00, a transfer to \"Epargne\" again"))
            << testing::PrintToString(gTrace);
        EXPECT_TRUE(
            Traced("written back from the handheld: operation \"Virement E\" 30.00, the counterpart of a "
                   "transfer from \"Epargne\" again"))
            << testing::PrintToString(gTrace);
        EXPECT_TRUE(Traced("counterpart left without its transfer: operation \"Bureau V\" 60.00 of account "
                           "\"Epargne\""))
            << testing::PrintToString(gTrace);
        if (c.repairer == Repairer::kDesktop) {
            // Both directions: Epargne's counterparts of Courant's lost transfers, and Epargne's
            // transfer whose counterpart went.
            for (const char* label : {"Bureau V", "Virement A", "Virement S", "Virement E"})
                EXPECT_TRUE(alerted(std::string("«\u00A0") + label + "\u00A0» (Epargne)"))
                    << label << testing::PrintToString(alerts);
        }
        // The lost desktop entries leave the balance; what comes back from the history part left
        // the opening balances at the repair and counts once, "Courant 5" too (its deletion went
        // with its block, and the handheld's copy comes back, as after any cut).
        const double after = balance - (5.55 + 6.66 - 60.0) + 5.25;
        EXPECT_NEAR(CourantBalance().Total(), after, 0.001);
        ExpectEachLinkHeldOrNamed();
        const std::string pushed = DataBytes();
        SetSyncTraceSink(&RecordTrace);
        Run();
        SetSyncTraceSink(nullptr);
        EXPECT_EQ(DataBytes(), pushed);
        EXPECT_EQ(StoredLabels(), expected);
        EXPECT_FALSE(Traced("last error cleared")) << testing::PrintToString(gTrace);
        EXPECT_EQ(LastError(), kSynchroErrorCompteRepaired) << "after a second run";
        EXPECT_NEAR(CourantBalance().Total(), after, 0.001);
        const auto [comptes, left] = Notice();
        EXPECT_EQ(comptes, std::set<std::string>{"Courant"});
        EXPECT_NE(left.find("\u00AB\u00A0Bureau V\u00A0\u00BB (Epargne)"), std::string::npos) << left;
        ExpectEachLinkHeldOrNamed();
        if (c.repairer == Repairer::kDeclined)
            RepairedByTheDesktop([this] { WithComptes([](VRLWinCompte&, VRLWinCompte&) {}); }, c.damage, 0);
        if (c.damage != Damage::kHistoryCutAtBlock || c.tickedOnHandheld || c.afterRepair != History::kNone)
            return;
        // Cut again, right after the header: what the first repair wrote back lives in the working
        // area (dated before the history date, numbered since) and what is left of the history part
        // before it; the handheld holds both (its own history window), so each comes back once,
        // the history part's out of the opening balances that still carry it.
        const std::string bytes = Contents("Courant.CPT");
        int32_t areaOffset = 0;
        std::memcpy(&areaOffset, bytes.data() + offsetof(CompteFileHeader, workingAreaOffset),
                    sizeof areaOffset);
        ASSERT_GT(areaOffset, 0);
        size_t historyHeld = 0;
        for (size_t at = kCompteHeaderBlockSize; at < size_t(kCompteHeaderBlockSize + areaOffset);
             at += kStoredBlockSize) {
            OperationRecord record;
            std::memcpy(&record, bytes.data() + at, sizeof record);
            if (record.header.kind == kBlockKindOperation && record.header.flag == kBlockLive)
                ++historyHeld;
        }
        ASSERT_GT(historyHeld, 0u);
        Damaged(Damage::kHistoryCutAfterHeader);
        gTrace.clear();
        SetSyncTraceSink(&RecordTrace);
        Run();
        SetSyncTraceSink(nullptr);
        EXPECT_EQ(StoredLabels(), expected) << testing::PrintToString(gTrace);
        EXPECT_NEAR(CourantBalance().Total(), after, 0.001) << testing::PrintToString(gTrace);
        ExpectEachLinkHeldOrNamed();
        return;
    }
    if (c.history != History::kNone) {
        // Damage in the loaded part of an account whose older operations are in its history part:
        // those stay stored and are neither written back nor counted again; only what the damage
        // took of the desktop's own entries is gone, and named.
        const bool courantCut = c.damage == Damage::kCutAtDesktopTransfer;
        EXPECT_EQ(StoredLabels(), expected) << testing::PrintToString(gTrace);
        EXPECT_FALSE(Traced("written back from the handheld")) << testing::PrintToString(gTrace);
        EXPECT_EQ(LastError(), kSynchroErrorCompteRepaired) << testing::PrintToString(gTrace);
        // The lost transfer's -60.00 leaves the balance; nothing else moves it.
        EXPECT_NEAR(CourantBalance().Total(), balance + (courantCut ? 60.0 : 0.0), 0.001);
        EXPECT_EQ(HandheldLabels(), expected);
        ExpectBalancesAgree("after the run");
        EXPECT_TRUE(Traced(courantCut
                               ? "counterpart left without its transfer: operation \"Bureau V\" 60.00 of "
                                 "account \"Epargne\""
                               : "transfer left without its counterpart: operation \"Bureau V\" -60.00 of "
                                 "account \"Courant\""))
            << testing::PrintToString(gTrace);
        const std::string pushed = DataBytes();
        SetSyncTraceSink(&RecordTrace);
        Run();
        SetSyncTraceSink(nullptr);
        EXPECT_FALSE(Traced("last error cleared")) << testing::PrintToString(gTrace);
        EXPECT_EQ(DataBytes(), pushed);
        EXPECT_EQ(StoredLabels(), expected);
        EXPECT_NEAR(CourantBalance().Total(), balance + (courantCut ? 60.0 : 0.0), 0.001);
        EXPECT_EQ(LastError(), kSynchroErrorCompteRepaired) << "after a second run";
        EXPECT_EQ(Notice().first, std::set<std::string>{courantCut ? "Courant" : "Epargne"});
        ExpectEachLinkHeldOrNamed();
        return;
    }
    EXPECT_EQ(HandheldLabels(), expected) << testing::PrintToString(gTrace);
    for (const DazodoOperation& op : Handheld().operations)
        if (DazodoText(op.libelle) == "Courant 39") {
            EXPECT_EQ(op.etat, c.tickedOnHandheld ? 2 : 1);
        }

    // Error 12 when an entry was written back or lost, whoever repaired: a header that counts
    // fewer operations than the blocks hold lost nothing; one that counts more tells the repair
    // that entries went.
    const bool desktopOnly =
        c.damage == Damage::kCutAtDesktopTransfer || c.damage == Damage::kCutAtCounterpart;
    const bool told = cut || desktopOnly || c.damage == Damage::kHeaderAhead || c.epargneCut;
    const int32_t code = skipped ? kSynchroErrorCompteSkipped : told ? kSynchroErrorCompteRepaired : 0;
    EXPECT_EQ(std::find(gErrors.begin(), gErrors.end(), kSynchroErrorCompteRepaired) != gErrors.end(),
              !skipped && told)
        << testing::PrintToString(gErrors) << testing::PrintToString(gTrace);
    EXPECT_EQ(LastError(), code) << testing::PrintToString(gTrace);
    const std::string damaged = c.damage == Damage::kCutAtCounterpart ? "Epargne" : "Courant";
    if (skipped) {
        EXPECT_TRUE(Traced("account \"Courant\" of group \"Famille\" skipped"))
            << testing::PrintToString(gTrace);
    } else if (c.repairer != Repairer::kDesktop) {
        EXPECT_TRUE(
            Traced("account \"" + damaged + "\" of group \"Famille\" was damaged and has been repaired"))
            << testing::PrintToString(gTrace);
    } else if (told) {
        EXPECT_TRUE(
            Traced("account \"" + damaged + "\" of group \"Famille\" was repaired by the desktop program"))
            << testing::PrintToString(gTrace);
    }
    // Epargne is repaired too: by the desktop program, or in the run (by the opening the transfers'
    // mend of Courant made), and told as such.
    if (c.epargneCut) {
        EXPECT_TRUE(
            Traced(c.repairer == Repairer::kDesktop
                       ? "account \"Epargne\" of group \"Famille\" was repaired by the desktop program"
                       : "account \"Epargne\" of group \"Famille\" was damaged and has been repaired"))
            << testing::PrintToString(gTrace);
    }
    if (cut) {
        EXPECT_TRUE(Traced("written back from the handheld: operation \"Courant 39\""))
            << testing::PrintToString(gTrace);
        EXPECT_TRUE(Traced("written back from the handheld: operation \"" + virementA +
                           "\" -100.00, a transfer to \"Epargne\" again"))
            << testing::PrintToString(gTrace);
        if (!c.epargneCut) {
            // Courant's side of Epargne's transfer takes its link back: the trace says which side.
            EXPECT_TRUE(
                Traced("written back from the handheld: operation \"Virement E\" 30.00, the counterpart of a "
                       "transfer from \"Epargne\" again"))
                << testing::PrintToString(gTrace);
        }
        // Both ends of Epargne's transfer lost and written back: joined as a pair again.
        if (c.epargneCut) {
            EXPECT_TRUE(
                Traced("written back from the handheld: operation \"Virement E\" -30.00, a transfer to "
                       "\"Courant\" again"))
                << testing::PrintToString(gTrace);
        }
        EXPECT_FALSE(Traced("operation \"Virement E\" 30.00, a transfer")) << testing::PrintToString(gTrace);
        EXPECT_TRUE(Traced("and 1 split line the handheld held were written back"))
            << testing::PrintToString(gTrace);
    }
    if (cut || c.damage == Damage::kCutAtDesktopTransfer) {
        // The desktop's transfer made since the last sync is gone with the lost part: its
        // counterpart stays in Epargne, named so that a person can mend it.
        if (!c.epargneCut) {
            EXPECT_TRUE(
                Traced("counterpart left without its transfer: operation \"Bureau V\" 60.00 of account "
                       "\"Epargne\""))
                << testing::PrintToString(gTrace);
        }
    }
    if (c.damage == Damage::kCutAtCounterpart) {
        EXPECT_TRUE(Traced("transfer left without its counterpart: operation \"Bureau V\" -60.00 of account "
                           "\"Courant\""))
            << testing::PrintToString(gTrace);
    }
    // A renamed transfer takes its link back: its counterpart is not named.
    if (c.renamed) {
        EXPECT_FALSE(Traced("operation \"Virement A\" 100.00 of account \"Epargne\""))
            << testing::PrintToString(gTrace);
    }

    // The desktop agrees, and the next run changes nothing; the notice stays for the set-up.
    if (!skipped) {
        EXPECT_EQ(DesktopLabels(), HandheldLabels());
    }
    const std::string pushed = DataBytes();
    const std::multiset<std::string> desktop = skipped ? std::multiset<std::string>{} : DesktopLabels();
    // The balance moves by what the damage took of the desktop's own entries, and by nothing else:
    // what the handheld held comes back once.
    double lost = 0.0;
    if (cut || c.damage == Damage::kCutAtDesktopTransfer) {
        lost -= 60.0;
        if (c.longLabels)
            lost -= 95.0 + 96.0 + 97.0 + 98.0;
    }
    if (cut)
        lost += 5.55 + 6.66;
    // The deletion of "Courant 5" went with its block: the handheld's copy comes back.
    if (c.damage == Damage::kCutAfterHeader)
        lost -= 5.25;
    if (!skipped) {
        EXPECT_NEAR(CourantBalance().Total(), balance - lost, 0.001);
    }
    SetSyncTraceSink(&RecordTrace);
    Run();
    SetSyncTraceSink(nullptr);
    EXPECT_EQ(DataBytes(), pushed);
    EXPECT_EQ(LastError(), code) << "after a second run";
    // The clean second run says that it keeps the notice, never that it cleared it.
    if (code == kSynchroErrorCompteRepaired) {
        EXPECT_FALSE(Traced("last error cleared")) << testing::PrintToString(gTrace);
        EXPECT_TRUE(Traced("last error 12 kept")) << testing::PrintToString(gTrace);
    }
    if (!skipped) {
        EXPECT_EQ(DesktopLabels(), desktop);
        ExpectEachLinkHeldOrNamed();
    }
    // A repair declined on the desktop was made by the sync: the desktop program opens the
    // accounts without asking again.
    if (c.repairer == Repairer::kDeclined && !skipped)
        RepairedByTheDesktop([this] { WithComptes([](VRLWinCompte&, VRLWinCompte&) {}); }, c.damage, 0);
    if (code == kSynchroErrorCompteRepaired) {
        const auto [comptes, left] = Notice();
        std::set<std::string> named = {damaged};
        if (c.epargneCut)
            named.insert("Epargne");
        EXPECT_EQ(comptes, named);
        std::vector<std::string> alone;
        if ((cut || c.damage == Damage::kCutAtDesktopTransfer) && !c.epargneCut)
            alone.push_back("Bureau V");
        if (c.longLabels && (cut || c.damage == Damage::kCutAtDesktopTransfer))
            alone.insert(alone.end(), LongLabels().begin(), LongLabels().end());
        for (const std::string& label : alone)
            EXPECT_NE(left.find("\u00AB\u00A0" + label + "\u00A0\u00BB (Epargne)"), std::string::npos)
                << label << " in " << left;
    }
}

std::vector<DamageCase> DamageCases()
{
    const std::vector<DamageCase> damages = {
        {"cut at a block boundary", Damage::kCutAtBlock, false},
        {"cut at a block boundary", Damage::kCutAtBlock, false, false},
        {"cut after the header", Damage::kCutAfterHeader, false, false},
        {"cut at a block boundary", Damage::kCutAtBlock, true},
        {"cut inside a block", Damage::kCutInsideBlock, false},
        {"cut inside a block", Damage::kCutInsideBlock, true},
        {"cut after the header", Damage::kCutAfterHeader, false},
        {"cut after the header", Damage::kCutAfterHeader, true},
        {"a block zeroed", Damage::kBlockZeroed, false},
        {"a block zeroed", Damage::kBlockZeroed, true},
        {"header behind its blocks", Damage::kHeaderBehind, false},
        {"header behind its blocks", Damage::kHeaderBehind, true},
        {"header ahead of its blocks", Damage::kHeaderAhead, false},
        {"header ahead of its blocks", Damage::kHeaderAhead, true},
        {"cut at the desktop's transfer", Damage::kCutAtDesktopTransfer, true},
        {"cut at the desktop's transfer", Damage::kCutAtDesktopTransfer, false, true, Repairer::kEngine,
         History::kNone, false, false, true},
        {"Epargne cut at the transfer's counterpart", Damage::kCutAtCounterpart, true},
        {"cut at a block boundary", Damage::kCutAtBlock, true, true, Repairer::kEngine, History::kNone, true},
        {"cut at a block boundary", Damage::kCutAtBlock, true, true, Repairer::kEngine, History::kNone, false,
         true},
        {"cut at a block boundary", Damage::kCutAtBlock, false, true, Repairer::kEngine, History::kNone,
         false, false, true},
        {"cut at the desktop's transfer", Damage::kCutAtDesktopTransfer, true, true, Repairer::kEngine,
         History::kSet},
        {"Epargne cut at the transfer's counterpart", Damage::kCutAtCounterpart, false, true,
         Repairer::kEngine, History::kSet},
        {"cut inside the history part at a block boundary", Damage::kHistoryCutAtBlock, false, true,
         Repairer::kEngine, History::kSet},
        {"cut inside the history part at a block boundary", Damage::kHistoryCutAtBlock, true, true,
         Repairer::kEngine, History::kSet},
        {"cut inside the history part inside a block", Damage::kHistoryCutInsideBlock, false, true,
         Repairer::kEngine, History::kSet},
        {"cut inside the history part right after the header", Damage::kHistoryCutAfterHeader, false, true,
         Repairer::kEngine, History::kSet},
        {"cut inside the history part at a split line", Damage::kHistoryCutAtLine, false, true,
         Repairer::kEngine, History::kSet},
    };
    std::vector<DamageCase> cases;
    for (const Repairer repairer : {Repairer::kEngine, Repairer::kDesktop, Repairer::kDeclined})
        for (DamageCase c : damages) {
            // A zeroed block is refused without a question, and a header behind its blocks lost
            // nothing: declining asks nothing more of them than the sync's own repair.
            if (repairer == Repairer::kDeclined &&
                (c.damage == Damage::kBlockZeroed || c.damage == Damage::kHeaderBehind))
                continue;
            c.repairer = repairer;
            cases.push_back(c);
        }
    // The history date moved or removed between the desktop's repair of a cut history part and
    // the run: what comes back still leaves the opening balances that carried it.
    for (const History after : {History::kMoved, History::kRemoved})
        for (const auto& [name, damage] :
             {std::pair{"cut inside the history part at a block boundary", Damage::kHistoryCutAtBlock},
              std::pair{"cut inside the history part at a split line", Damage::kHistoryCutAtLine}}) {
            DamageCase c{name, damage, false, true, Repairer::kDesktop, History::kSet};
            c.afterRepair = after;
            cases.push_back(c);
        }
    // No damage: the history date takes the older operations out of the walks, not out of the file.
    for (const History history : {History::kSet, History::kMoved, History::kRemoved})
        for (const bool ticked : {false, true}) {
            DamageCase c{"no damage", Damage::kNone, ticked};
            c.history = history;
            c.renamed = ticked;
            cases.push_back(c);
        }
    // Older entries and more handheld changes, with the handheld's window starting before the
    // desktop's history date (3 months with the date set late, or 12) or after it (3 months with
    // the date set early: only the old entries are in the history part).
    for (const History history : {History::kSet, History::kSetEarly, History::kMoved, History::kRemoved})
        for (const int32_t months : {3, 12}) {
            DamageCase c{"no damage", Damage::kNone, true};
            c.history = history;
            c.renamed = true;
            c.oldEntries = true;
            c.moreChanges = true;
            c.months = months;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Damages, DeviceLinkDamage, testing::ValuesIn(DamageCases()));

// The same table, widened by where each entry was before the cut: the history part, or taken out
// of it into the working area, with the history date moved since the last sync, one or two cuts.
class DeviceLinkHistoryDamage : public DeviceLinkDamage {
protected:
    static int32_t DaysAgo(int days) { return int32_t(std::time(nullptr)) - 86400 * days; }
    void RepairedByThePerson()
    {
        RepairedByTheDesktop([this] { WithComptes([](VRLWinCompte&, VRLWinCompte&) {}); },
                             Damage::kHistoryCutAtBlock);
    }
};

// Courant holds "Courant 0" … "Courant 39", one a day from 60 days ago, a transfer "Virement H" to
// Epargne of 50 days ago, the counterpart of Epargne's "Virement K" of 45 days ago and a split line
// "Pain" under "Courant 10"; its history date is 30 days ago. Synced; then an entry of the history
// part is taken out of it (by a handheld change and a sync, or by the desktop); then the date
// moves and the file is cut once or twice inside the history part, repaired by the sync or by the
// person's Oui. After the run every entry the handheld held is stored once, on both sides, and
// the balances are those both sides agreed before the damage.
TEST_P(DeviceLinkHistoryDamage, EachEntryTheHandheldHeldComesBackOnceAndBothSidesAgreeOnEveryBalance)
{
    const DamageCase& c = GetParam();
    WithComptes([](VRLWinCompte& courant, VRLWinCompte& epargne) {
        int32_t position = 0;
        int32_t dix = 0;
        for (int n = 0; n < 40; ++n) {
            if (n == 10)
                AddTransfer(courant, epargne, "Virement H", -70.0, 1101, 50);
            if (n == 15)
                AddTransfer(epargne, courant, "Virement K", -45.5, 1102, 45);
            OperationRecord record = Operation("Courant " + std::to_string(n), n * 10.0 + 0.25, 60 - n);
            courant.AddOperation(record, position, false);
            if (n == 10)
                dix = position;
        }
        OperationRecord operation;
        courant.GetOperationAt(dix, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        const Str255 text = Str255::FromUtf8("Pain");
        std::memcpy(line.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        line.amount = 40.0;
        int32_t linePosition = 0;
        courant.AddSousOperation(dix, line, linePosition);
    });
    if (c.sinceSync != History::kSet)
        SetHistoryDate(DaysAgo(30));
    StartPocket();
    Run();

    DazodoDataContents h = Handheld();
    for (DazodoOperation& op : h.operations) {
        const std::string label = DazodoText(op.libelle);
        if (c.taken == Taken::kAmount && label == "Courant 2") {
            op.montant = 2820;
            op.recette = 0;
        } else if (c.taken == Taken::kTick && label == "Courant 2") {
            op.etat = 2;
        } else if (c.taken == Taken::kLabel && label == "Courant 20") {
            SetDazodoText(op.libelle, "Courant 20 bis");
        } else if (c.taken == Taken::kTransfer && label == "Virement H" &&
                   ToDesktopId(op.compte_id) == mIds[0]) {
            SetDazodoText(op.libelle, "Virement H loyer");
        } else {
            continue;
        }
        op.hdr.flags |= OHF_MODIFIED;
    }
    for (DazodoSousOperation& line : h.sousOperations)
        if (c.taken == Taken::kSplitLine && DazodoText(line.libelle) == "Pain") {
            SetDazodoText(line.libelle, "Pain complet");
            line.hdr.flags |= OHF_MODIFIED;
        }
    ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DataFile().string()), h), 0u);
    if (c.taken == Taken::kDesktop)
        WithComptes([](VRLWinCompte& courant, VRLWinCompte&) {
            OperationRecord record;
            int32_t position = 0;
            ASSERT_TRUE(courant.FindOperationByLink(1102, record, position));
            ASSERT_GE(position, courant.GetOperationArea().GetFirstPosition());
        });
    Run();
    // What both sides agree on before the damage.
    const std::multiset<std::string> held = HandheldLabels();
    const double balance = CourantBalance().Total();
    ExpectBalancesAgree("before the damage");

    if (c.cuts == 2) {
        if (c.noKeptSums)
            ForgetKeptHistorySums("Courant");
        CutAt("Courant", "Courant 15");
        RepairedByThePerson();
    }
    if (c.sinceSync == History::kSet)
        SetHistoryDate(DaysAgo(30));
    if (c.sinceSync == History::kEarlier)
        SetHistoryDate(DaysAgo(50));
    if (c.sinceSync == History::kLater)
        SetHistoryDate(DaysAgo(20));
    if (c.sinceSync == History::kRemoved)
        SetHistoryDate(0);
    if (c.noKeptSums && c.cuts == 1)
        ForgetKeptHistorySums("Courant");
    CutAt("Courant", c.cuts == 2 ? "Courant 8" : "Courant 15");
    if (c.repairer == Repairer::kDesktop)
        RepairedByThePerson();
    gTrace.clear();
    SetSyncTraceSink(&RecordTrace);
    Run();
    SetSyncTraceSink(nullptr);
    // A write-back the file cannot place is refused, each entry named: the balance may then lack
    // it, never silently.
    std::multiset<std::string> expected = held;
    double refused = 0;
    for (const std::string& line : gTrace) {
        for (const std::string kind : {"operation", "split line"}) {
            const std::string mark = "  not written back: " + kind + " \"";
            if (line.rfind(mark, 0) != 0)
                continue;
            const size_t end = line.find('"', mark.size());
            ASSERT_NE(end, std::string::npos);
            const std::string label =
                (kind == "operation" ? "" : "line ") + line.substr(mark.size(), end - mark.size());
            ASSERT_EQ(expected.count(label), 1u) << label;
            expected.erase(label);
            if (kind == "operation")
                refused += std::stod(line.substr(end + 2));
        }
    }
    EXPECT_TRUE(c.noKeptSums || expected == held) << testing::PrintToString(gTrace);

    const auto check = [&](const std::string& when) {
        EXPECT_EQ(StoredLabels(), expected) << when << testing::PrintToString(gTrace);
        EXPECT_EQ(HandheldLabels(), expected) << when;
        EXPECT_EQ(DesktopLabels(), expected) << when;
        // The balance both sides agreed; where entries were refused, short by no more than the
        // entries named (the opening balances may still count some of them).
        const double now = CourantBalance().Total();
        if (expected == held)
            EXPECT_NEAR(now, balance, 0.001) << when << testing::PrintToString(gTrace);
        else
            EXPECT_TRUE(now < balance + 0.001 && now > balance - refused - 0.001)
                << when << ": " << now << " where " << balance << ", " << refused << " named"
                << testing::PrintToString(gTrace);
        ExpectBalancesAgree(when);
        ExpectEachLinkHeldOrNamed();
    };
    check("after the run");
    EXPECT_EQ(LastError(), kSynchroErrorCompteRepaired) << testing::PrintToString(gTrace);
    const std::string pushed = DataBytes();
    Run();
    EXPECT_EQ(DataBytes(), pushed);
    check("after a second run");
}

std::vector<DamageCase> HistoryPlaceCases()
{
    std::vector<DamageCase> cases;
    const auto row = [&cases](Taken taken, History since, int cuts, Repairer repairer) {
        DamageCase c{"cut inside the history part", Damage::kHistoryCutAtBlock, false, false, repairer};
        c.taken = taken;
        c.sinceSync = since;
        c.cuts = cuts;
        cases.push_back(c);
    };
    for (const Repairer repairer : {Repairer::kEngine, Repairer::kDesktop}) {
        for (const Taken taken : {Taken::kNone, Taken::kAmount, Taken::kTick, Taken::kLabel,
                                  Taken::kSplitLine, Taken::kTransfer, Taken::kDesktop})
            for (const int cuts : {1, 2})
                row(taken, History::kNone, cuts, repairer);
        row(Taken::kNone, History::kSet, 1, repairer);
        for (const History since : {History::kEarlier, History::kLater, History::kRemoved})
            for (const Taken taken : {Taken::kNone, Taken::kAmount, Taken::kSplitLine})
                for (const int cuts : {1, 2})
                    row(taken, since, cuts, repairer);
        // A file whose header kept no sums of its history part when first cut, cut again.
        for (const History since : {History::kNone, History::kEarlier, History::kLater, History::kRemoved}) {
            row(Taken::kNone, since, 2, repairer);
            cases.back().noKeptSums = true;
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Places, DeviceLinkHistoryDamage, testing::ValuesIn(HistoryPlaceCases()));

class DeviceLinkHistoryCutLoop : public DeviceLinkHistoryDamage {};

// Rounds over an account with its history date set, each drawn from the seed (fixed ones, or those
// VIRELLE_TEST_SEEDS gives): a handheld change of an entry (a tick, an amount, a label), a run
// killed at a counted point and the run that finishes it, sometimes the history date moved or
// removed, then the file cut at a block and the run that repairs it. After it every entry the
// handheld held is stored once on both sides and both sides keep the balance they agreed on.
TEST_F(DeviceLinkHistoryCutLoop, EachRoundsCutGivesBackWhatTheHandheldHeldOnceWithTheBalanceBothSidesAgreed)
{
    WithComptes([](VRLWinCompte& courant, VRLWinCompte& epargne) {
        int32_t position = 0;
        for (int n = 0; n < 40; ++n) {
            if (n == 10)
                AddTransfer(courant, epargne, "Virement H", -70.0, 1101, 50);
            if (n == 15)
                AddTransfer(epargne, courant, "Virement K", -45.5, 1102, 45);
            OperationRecord record = Operation("Courant " + std::to_string(n), n * 10.0 + 0.25, 60 - n);
            courant.AddOperation(record, position, false);
        }
    });
    SetHistoryDate(DaysAgo(30));
    StartPocket();
    Run();
    for (const uint32_t seed : TestSeeds({20261217u})) {
        std::mt19937 random(AnnouncedSeed(seed));
        for (int round = 0; round < 6; ++round) {
            const std::string when = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
            DazodoDataContents h = Handheld();
            std::vector<size_t> courant;
            for (size_t n = 0; n < h.operations.size(); ++n)
                if (ToDesktopId(h.operations[n].compte_id) == mIds[0])
                    courant.push_back(n);
            ASSERT_FALSE(courant.empty()) << when;
            DazodoOperation& op = h.operations[courant[random() % courant.size()]];
            switch (random() % 3) {
            case 0:
                op.etat = op.etat == 2 ? 1 : 2;
                break;
            case 1:
                op.montant = op.montant + 100;
                break;
            default:
                SetDazodoText(op.libelle, DazodoText(op.libelle) + "+");
            }
            op.hdr.flags |= OHF_MODIFIED;
            ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DataFile().string()), h), 0u) << when;
            RunKilledAtPoint(long(random() % 400) + 1);
            Run();
            const std::multiset<std::string> held = HandheldLabels();
            const double balance = CourantBalance().Total();
            ExpectBalancesAgree(when + ", before the cut");
            switch (random() % 6) {
            case 0:
                SetHistoryDate(DaysAgo(15 + int(random() % 40)));
                break;
            case 1:
                SetHistoryDate(0);
                break;
            default:
                break;
            }
            std::string bytes = Contents("Courant.CPT");
            const size_t blocks = (bytes.size() - kCompteHeaderBlockSize) / kStoredBlockSize;
            ASSERT_GT(blocks, 0u) << when;
            bytes.resize(kCompteHeaderBlockSize + kStoredBlockSize * (random() % blocks));
            std::ofstream(mRoot / "Courant.CPT", std::ios::binary | std::ios::trunc) << bytes;
            gTrace.clear();
            SetSyncTraceSink(&RecordTrace);
            Run();
            SetSyncTraceSink(nullptr);
            EXPECT_EQ(StoredLabels(), held) << when << testing::PrintToString(gTrace);
            EXPECT_EQ(HandheldLabels(), held) << when;
            EXPECT_NEAR(CourantBalance().Total(), balance, 0.001) << when << testing::PrintToString(gTrace);
            ExpectBalancesAgree(when + ", after the repair");
            ExpectEachLinkHeldOrNamed();
            if (HasFailure())
                return;
            // With the date moved or removed, set it again for the next round.
            SetHistoryDate(DaysAgo(30));
        }
    }
}

} // namespace

namespace {

// The desktop's files (the group and its accounts, with their journals), not the device's nor the
// sync's settings: the files a full disk, a failing device or another program stops a run writing.
std::string gDesktopFolder;

bool InDesktopFolder(std::string_view systemPath)
{
    return std::filesystem::path(systemPath).parent_path() == gDesktopFolder;
}

struct WriteFaultCase {
    const char* name;
    uint32_t error;
    bool lasting;
    bool cutAccount; // the account file cut first: the run writes back what the handheld held
    // The sync's own file that fails (how its name ends: the device's settings ".MOB", its
    // journal, its working copy ".DAT", its record of the numbers it may hold ".HLD", its error
    // record ".ERR"), instead of the desktop's.
    const char* syncFile = nullptr;
    int shards = 4; // the points of a case are cut into shards that run side by side
    // The link is lost before the push: the next run merges the same handheld file again, over
    // what the journal of this one holds.
    bool linkLostBeforePush = false;
    // Between the failing run and the next, the person changes on the handheld what the failing
    // run may have stored (an amount, a tick, a split line, a deletion).
    bool handheldChange = false;
};

const char* gSyncFile = "";

bool IsSyncFile(std::string_view systemPath)
{
    const std::string name = std::filesystem::path(systemPath).filename().string();
    const std::string_view end = gSyncFile;
    return name.size() >= end.size() &&
           std::equal(end.begin(), end.end(), name.end() - std::ptrdiff_t(end.size()),
                      [](char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); });
}

// How the trace says the failure.
const char* CauseText(uint32_t error)
{
    return error == port::kErrorDiskFull   ? "the disk is full"
           : error == port::kErrorIoDevice ? "input/output error"
                                           : "held by another program";
}

std::ostream& operator<<(std::ostream& out, const WriteFaultCase& c)
{
    return out << c.name;
}

// What a handheld file holds, whoever made it: each operation and split line by label and signed
// amount, those marked deleted apart.
using HeldEntries = std::multiset<std::pair<std::string, int64_t>>;

HeldEntries EntriesOf(const DazodoDataContents& h, bool deleted)
{
    HeldEntries entries;
    for (const DazodoOperation& op : h.operations)
        if (((op.hdr.flags & OHF_DELETED) != 0) == deleted)
            entries.emplace(DazodoText(op.libelle), op.recette ? int64_t(op.montant) : -int64_t(op.montant));
    for (const DazodoSousOperation& line : h.sousOperations)
        if (((line.hdr.flags & OHF_DELETED) != 0) == deleted)
            entries.emplace("/" + DazodoText(line.libelle),
                            line.recette ? int64_t(line.montant) : -int64_t(line.montant));
    return entries;
}

// What `a` holds more than `b`.
HeldEntries Difference(const HeldEntries& a, const HeldEntries& b)
{
    HeldEntries more;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(more, more.end()));
    return more;
}

bool AnyChangeMark(const DazodoDataContents& h)
{
    const auto marked = [](uint32_t flags) { return (flags & (OHF_NEW | OHF_MODIFIED | OHF_DELETED)) != 0; };
    return std::any_of(h.operations.begin(), h.operations.end(),
                       [&](auto& r) { return marked(r.hdr.flags); }) ||
           std::any_of(h.sousOperations.begin(), h.sousOperations.end(),
                       [&](auto& r) { return marked(r.hdr.flags); });
}

// The points of a case are many (about 120: opens, writes and closes of the account's and the
// group's files), so each case is cut into shards that run side by side.
constexpr int kWriteFaultShards = 4;

class DeviceLinkWriteFault : public DeviceLinkInterruption,
                             public testing::WithParamInterface<std::tuple<WriteFaultCase, int>> {
protected:
    void TearDown() override
    {
        port::SetWriteFaults(nullptr);
        DeviceLinkInterruption::TearDown();
    }
    // A run whose desktop writes fail from the `point`-th on (that one alone when the case's
    // failure passes): how many points it counted.
    long RunFailingAt(long point)
    {
        port::WriteFaults faults;
        faults.affects = Case().syncFile != nullptr ? &IsSyncFile : &InDesktopFolder;
        gSyncFile = Case().syncFile != nullptr ? Case().syncFile : "";
        faults.failAt = point;
        faults.lasting = Case().lasting;
        faults.error = Case().error;
        port::SetWriteFaults(&faults);
        if (Case().linkLostBeforePush) {
            CSyncSession session;
            session.Connect();
            session.PullDataFile();
            session.Synchronise();
            session.Finish();
        } else {
            Run();
        }
        port::SetWriteFaults(nullptr);
        return faults.counted;
    }
    static const WriteFaultCase& Case() { return std::get<0>(GetParam()); }
};

// Every desktop write of a run in turn fails (a full disk, an input/output error, a file another
// program holds), in every step: the receive, the write-back of a cut file, the rebuild, the
// closes. Nothing the handheld held is lost: what the desktop did not store stays on the handheld
// as it was, the run names it, and the next run stores each entry once on both sides.
TEST_P(DeviceLinkWriteFault, WhatTheDesktopDidNotStoreStaysOnTheHandheldAndTheNextRunStoresItOnce)
{
    // VIRELLE_TEST_WRITE_FAULT=n replays write n alone.
    const char* given = std::getenv("VIRELLE_TEST_WRITE_FAULT");
    const int shard = std::get<1>(GetParam());
    if (given != nullptr && shard != 0)
        GTEST_SKIP();
    Prepare(Case().cutAccount);
    const std::string finishedBytes = DataBytes();
    if (Case().handheldChange) {
        // What the next run must leave: the finished run's, with the handheld's change made.
        ChangeOnTheHandheld();
        Run();
    }
    const DazodoDataContents finished = Handheld();
    const Walked finishedWalk = Walk();
    Restore();
    const DazodoDataContents start = Handheld();
    gDesktopFolder = mRoot.string();
    long point = given != nullptr ? std::strtol(given, nullptr, 10) : shard + 1;
    long points = 0;
    for (;; point += Case().shards) {
        Restore();
        gErrors.clear();
        gTrace.clear();
        SetSyncTraceSink(&RecordTrace);
        const long counted = RunFailingAt(point);
        SetSyncTraceSink(nullptr);
        points = std::max(points, counted);
        if (counted < point)
            break;
        std::string what = "write " + std::to_string(point) + " of " + std::to_string(counted) + ": " +
                           testing::PrintToString(gErrors) + testing::PrintToString(gTrace);
        // What the handheld held is on it still: stored (with the desktop's number) or kept as it was.
        const DazodoDataContents after = Handheld();
        EXPECT_EQ(Difference(EntriesOf(after, false), EntriesOf(start, false)), HeldEntries{}) << what;
        EXPECT_EQ(Difference(EntriesOf(start, false), EntriesOf(after, false)), HeldEntries{}) << what;
        // The desktop holds nothing twice, and what it did not take is named.
        const Walked walked = Walk();
        bool short_ = false;
        for (const auto& [label, count] : finishedWalk.operations) {
            EXPECT_LE(walked.operations.count(label) ? walked.operations.at(label) : 0, count)
                << what << label;
            short_ = short_ || !walked.operations.count(label) || walked.operations.at(label) < count;
        }
        const auto stored = [&](int code) {
            return std::find(gErrors.begin(), gErrors.end(), code) != gErrors.end();
        };
        if (short_ && AnyChangeMark(after)) {
            EXPECT_TRUE(stored(kSynchroErrorNotStored) || stored(kSynchroErrorCompteSkipped) ||
                        stored(kSynchroErrorGroupeSkipped) || stored(kSynchroErrorSyncFile) ||
                        stored(kSynchroErrorWorkingCopy))
                << what;
        }
        // A file that fails is never taken for a group or an account the person took off, nor
        // for nothing to synchronise.
        EXPECT_FALSE(Traced("no longer synchronised")) << what;
        EXPECT_FALSE(stored(kSynchroErrorNothingToSync) || stored(kSynchroErrorCompteLeft) ||
                     stored(kSynchroErrorGroupeLeft))
            << what;
        // A run that could not give the handheld its result says why: the cause in the trace and,
        // unless the settings that hold it are what fails, as the last error.
        if (Case().syncFile != nullptr && DataBytes() != finishedBytes) {
            EXPECT_TRUE(Traced(CauseText(Case().error))) << what;
            VRLDazodoSynchroPrefs prefs;
            ReadDevicePrefs(kPlatformPocketPC, Text("D").GetPtr(), prefs);
            VRLDazodoSynchroErrorAbout about;
            ReadDeviceErrorAbout(kPlatformPocketPC, Text("D").GetPtr(), about);
            if (std::string_view(Case().syncFile) != ".MOB") {
                EXPECT_NE(prefs.lastError, kSynchroErrorNone) << what;
                if (prefs.lastError == kSynchroErrorSyncFile) {
                    EXPECT_EQ(about.reason, int32_t(Case().error)) << what;
                    EXPECT_TRUE(IsSyncFile(std::string(PStringView(about.left)))) << what;
                }
            }
        }
        if (Case().handheldChange)
            ChangeOnTheHandheld();
        // The next run, the disk freed, stores each entry once on both sides.
        gErrors.clear();
        gTrace.clear();
        SetSyncTraceSink(&RecordTrace);
        Run();
        SetSyncTraceSink(nullptr);
        what += "; next run: " + testing::PrintToString(gErrors) + testing::PrintToString(gTrace);
        const DazodoDataContents next = Handheld();
        EXPECT_EQ(Difference(EntriesOf(next, false), EntriesOf(finished, false)), HeldEntries{}) << what;
        EXPECT_EQ(Difference(EntriesOf(finished, false), EntriesOf(next, false)), HeldEntries{}) << what;
        EXPECT_TRUE(EntriesOf(next, true).empty()) << what;
        EXPECT_FALSE(AnyChangeMark(next)) << what;
        const Walked again = Walk();
        for (const auto& [label, count] : finishedWalk.operations)
            EXPECT_EQ(again.operations.count(label) ? again.operations.at(label) : 0, count) << what << label;
        EXPECT_EQ(again.operations.size(), finishedWalk.operations.size()) << what;
        EXPECT_EQ(again.lines, finishedWalk.lines) << what;
        if (HasFailure() || given != nullptr)
            break;
    }
    // The group's and the account's opens, writes and closes at least; the sync's file once.
    EXPECT_GE(points, Case().syncFile != nullptr ? 1 : 20);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DeviceLinkWriteFault,
    testing::Combine(
        testing::Values(WriteFaultCase{"DiskFull", port::kErrorDiskFull, true, false},
                        WriteFaultCase{"InputOutputErrorOnce", port::kErrorIoDevice, false, false},
                        WriteFaultCase{"HeldByAnotherProgram", port::kErrorSharingViolation, true, false},
                        WriteFaultCase{"DiskFullOverACutFile", port::kErrorDiskFull, true, true},
                        WriteFaultCase{"InputOutputErrorOnceOverACutFile", port::kErrorIoDevice, false, true},
                        WriteFaultCase{"DiskFullThenAHandheldChange", port::kErrorDiskFull, true, false,
                                       nullptr, 4, false, true},
                        WriteFaultCase{"InputOutputErrorOnceThenAHandheldChange", port::kErrorIoDevice, false,
                                       false, nullptr, 4, false, true}),
        testing::Range(0, kWriteFaultShards)),
    [](const testing::TestParamInfo<std::tuple<WriteFaultCase, int>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param));
    });

// The sync's own files in turn, each failing at every write of a run (every open of the settings
// for writing included): the run stops or goes on, never losing what the handheld held, never
// taking a group or an account for one the person took off.
INSTANTIATE_TEST_SUITE_P(
    SyncFileFaults, DeviceLinkWriteFault,
    testing::Combine(
        testing::Values(
            WriteFaultCase{"SettingsDiskFull", port::kErrorDiskFull, true, false, ".MOB", 1},
            WriteFaultCase{"SettingsInputOutputErrorOnce", port::kErrorIoDevice, false, false, ".MOB", 1},
            WriteFaultCase{"SettingsHeldByAnotherProgram", port::kErrorSharingViolation, true, false, ".MOB",
                           1},
            WriteFaultCase{"JournalDiskFull", port::kErrorDiskFull, true, false, ".journal", 1},
            WriteFaultCase{"JournalInputOutputErrorOnce", port::kErrorIoDevice, false, false, ".journal", 1},
            WriteFaultCase{"JournalHeldByAnotherProgram", port::kErrorSharingViolation, true, false,
                           ".journal", 1},
            WriteFaultCase{"JournalInputOutputErrorOnceOverACutFile", port::kErrorIoDevice, false, true,
                           ".journal", 1},
            WriteFaultCase{"JournalDiskFullThenLinkLost", port::kErrorDiskFull, true, false, ".journal", 1,
                           true},
            WriteFaultCase{"JournalInputOutputErrorOnceThenLinkLost", port::kErrorIoDevice, false, false,
                           ".journal", 1, true},
            WriteFaultCase{"JournalInputOutputErrorOnceOverACutFileThenLinkLost", port::kErrorIoDevice, false,
                           true, ".journal", 1, true},
            WriteFaultCase{"WorkingCopyDiskFull", port::kErrorDiskFull, true, false, ".DAT", 1},
            WriteFaultCase{"WorkingCopyInputOutputErrorOnce", port::kErrorIoDevice, false, false, ".DAT", 1},
            WriteFaultCase{"HeldNumbersDiskFull", port::kErrorDiskFull, true, false, ".HLD", 1},
            WriteFaultCase{"HeldNumbersInputOutputErrorOnce", port::kErrorIoDevice, false, false, ".HLD", 1},
            WriteFaultCase{"HeldNumbersHeldByAnotherProgram", port::kErrorSharingViolation, true, false,
                           ".HLD", 1},
            WriteFaultCase{"ErrorRecordDiskFullOverACutFile", port::kErrorDiskFull, true, true, ".ERR", 1},
            WriteFaultCase{"ErrorRecordInputOutputErrorOnceOverACutFile", port::kErrorIoDevice, false, true,
                           ".ERR", 1},
            // A run stopped by its own file (error 14), then a handheld change before the next.
            WriteFaultCase{"SettingsDiskFullThenAHandheldChange", port::kErrorDiskFull, true, false, ".MOB",
                           1, false, true},
            WriteFaultCase{"JournalDiskFullThenAHandheldChange", port::kErrorDiskFull, true, false,
                           ".journal", 1, false, true},
            WriteFaultCase{"JournalInputOutputErrorOnceThenAHandheldChange", port::kErrorIoDevice, false,
                           false, ".journal", 1, false, true},
            WriteFaultCase{"JournalDiskFullThenLinkLostThenAHandheldChange", port::kErrorDiskFull, true,
                           false, ".journal", 1, true, true}),
        testing::Values(0)),
    [](const testing::TestParamInfo<std::tuple<WriteFaultCase, int>>& info) {
        return std::string(std::get<0>(info.param).name);
    });

} // namespace

namespace {

// A command that puts a rewritten pair in place ("Date d'historique de travail…", a conversion)
// killed between its two moves: the account's ".CPT" removed, the whole copy "Courant~copie~"
// marked beside it. The run finishes the switch and syncs the account; the copy is never an
// account of its own, nor left beside it.
TEST_F(DeviceLink, ASwitchAKillStoppedIsFinishedAndItsCopyIsNotTakenForAnAccount)
{
    StartPocket();
    Run();
    DazodoDataContents h = Handheld();
    DazodoOperation op = h.operations[0];
    op.hdr.id = h.global.nextId++;
    op.hdr.flags = OHF_NEW | OHF_MODIFIED | (op.hdr.flags & ~OHF_IDD);
    op.montant = 1230;
    op.recette = 0;
    SetDazodoText(op.libelle, "Taxi");
    h.operations.push_back(op);
    ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DataFile().string()), h), 0u);
    for (const char* type : {".CPT", ".RSC"})
        std::filesystem::copy_file(mRoot / (std::string("Courant") + type),
                                   mRoot / (std::string("Courant~copie~") + type));
    std::ofstream(mRoot / "Courant~copie~.CP~").flush();
    std::filesystem::remove(mRoot / "Courant.CPT");
    gErrors.clear();
    Run();
    EXPECT_TRUE(gErrors.empty()) << testing::PrintToString(gErrors);
    EXPECT_TRUE(std::filesystem::exists(mRoot / "Courant.CPT"));
    for (const char* left : {"Courant~copie~.CPT", "Courant~copie~.RSC", "Courant~copie~.CP~"})
        EXPECT_FALSE(std::filesystem::exists(mRoot / left)) << left;
    const Walked walked = Walk();
    EXPECT_EQ(walked.operations, (std::map<std::string, int>{{"Boulangerie", 1}, {"Taxi", 1}}));
    h = Handheld();
    EXPECT_EQ(h.comptes.size(), 1u);
    EXPECT_FALSE(AnyChangeMark(h));
    EXPECT_EQ(EntriesOf(h, false), (HeldEntries{{"Boulangerie", -1250}, {"Taxi", -1230}}));
}

} // namespace
