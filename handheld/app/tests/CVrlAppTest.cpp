/*
 * Runs the program from start to end against real data files: start-up, save and reload requests,
 * minimising, closing and activation. Requests come either straight through Frame().OnCopyData or
 * by window title through DeviceWindowChannel, and the answer is 1 when the request was taken. A
 * reload's work is posted, so its effects and notices show only after RunPostedTasks. Saved
 * results are read back from disk, not from the store.
 */
#include "handheld/app/tests/PocketAppFixture.h"

#include "port/device/DevicePassword.h"
#include "port/device/DeviceSettings.h"
#include "port/device/DeviceWindowChannel.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"

#include <algorithm>

namespace {

using VrlApp = PocketAppTest;

// An unusable file must end the start with one notice and keep its bytes, so that nothing
// overwrites data the program could not read. An empty file and one of foreign bytes get the same
// notice as a missing one.
TEST_F(VrlApp, BadFilesAreReportedAndLeftUntouched)
{
    const struct {
        std::string bytes;
        int32_t message;
    } cases[] = {
        {"", pocket::kStrFirstSync},
        {std::string(100, 'x'), pocket::kStrFirstSync},
        {WriteDazodoData(Contents(0)), pocket::kStrNoAccount},
    };
    for (const auto& c : cases) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before Start reads it.
        std::ofstream(DataPath(), std::ios::binary) << c.bytes;
        mNotices.clear();
        {
            auto user = AnswerNotices(1);
            EXPECT_FALSE(Start());
        }
        ASSERT_EQ(mNotices.size(), 1u);
        EXPECT_EQ(mNotices[0], pocket::PocketString(c.message));
        EXPECT_TRUE(mApp->IsEnding());
        EXPECT_EQ(ReadData(), c.bytes);
    }
    // A header alone, with no records behind it, is enough to have the version reported.
    DazodoDataHeader newer;
    newer.version = 2;
    const std::string bytes(reinterpret_cast<const char*>(&newer), sizeof(newer));
    std::ofstream(DataPath(), std::ios::binary) << bytes;
    mNotices.clear();
    {
        auto user = AnswerNotices(1);
        EXPECT_FALSE(Start());
    }
    ASSERT_EQ(mNotices.size(), 1u);
    EXPECT_EQ(mNotices[0], pocket::PocketString(pocket::kStrNewerVersion));

    std::filesystem::remove(DataPath());
    mNotices.clear();
    {
        auto user = AnswerNotices(1);
        EXPECT_FALSE(Start());
    }
    ASSERT_EQ(mNotices.size(), 1u);
    EXPECT_EQ(mNotices[0], pocket::PocketString(pocket::kStrFirstSync));
    // A missing file must not be created by the failed start.
    EXPECT_FALSE(std::filesystem::exists(DataPath()));
}

TEST_F(VrlApp, SaveRequestWritesWallClockDatesAndAnswersOnlyWhenWritten)
{
    DazodoDataContents c = Contents(1);
    DazodoOperation op;
    op.hdr = {7, kDesktopRecordFlags, 1, 0, {}};
    op.compte_id = 100;
    // One date lies in summer and the other in winter, so a conversion that used a single offset
    // for both would show up as an hour's shift where clocks change.
    op.date = Noon(2008, 7, 13);
    // Zero must come back as zero instead of being shifted like a real date.
    op.date_valeur = 0;
    op.montant = 1250;
    op.etat = kEtatEngage; // not offered as due at start
    c.operations.push_back(op);
    c.global.options |= kOptionKeepEntryDate;
    c.global.lastEntry.date = Noon(2008, 1, 2);
    WriteData(c);
    ASSERT_TRUE(Start());

    EXPECT_EQ(port::device::DeviceWindowChannel::Send("VRLPocket", kCopyDataSave), 1);
    DazodoDataContents saved;
    ReadDazodoData(ReadData(), saved);
    ASSERT_EQ(saved.operations.size(), 1u);
    EXPECT_EQ(saved.operations[0].date, Noon(2008, 7, 13));
    EXPECT_EQ(saved.operations[0].date_valeur, 0u);
    EXPECT_EQ(saved.global.lastEntry.date, Noon(2008, 1, 2));

    // A second save without a reload writes the same bytes.
    const std::string first = ReadData();
    // Marked dirty so that the second save has a reason to write. If saving altered the dates held
    // in the store, they would be converted twice and the bytes would differ.
    mApp->Store().dirty = true;
    EXPECT_EQ(Frame().OnCopyData(kCopyDataSave, {}), 1);
    EXPECT_EQ(ReadData(), first);

    // Codes other than save and reload are not acted on.
    mApp->Store().dirty = true;
    // An unknown code answers 0 and must leave the dirty flag alone, or a change could be lost.
    EXPECT_EQ(Frame().OnCopyData(2, {}), 0);
    EXPECT_TRUE(mApp->Store().dirty);

    // A file that went away: nothing written, dirty kept, answer 0.
    std::filesystem::remove(DataPath());
    // The dirty flag survives the failed save, so the changes are still known to be unsaved.
    EXPECT_EQ(Frame().OnCopyData(kCopyDataSave, {}), 0);
    EXPECT_TRUE(mApp->Store().dirty);
    EXPECT_FALSE(std::filesystem::exists(DataPath()));
}

TEST_F(VrlApp, ReloadRequestBringsTheGroupBackInRange)
{
    DazodoDataContents c = Contents(10);
    // Position 9 is the tenth group, one beyond the nine that the group menu lists. The start
    // keeps it, while the reload falls back to the first group and drops the built menu.
    c.global.groupePos = 9;
    WriteData(c);
    ASSERT_TRUE(Start());
    EXPECT_EQ(mApp->Store().Global().groupePos, 9);
    EXPECT_EQ(Frame().OnCopyData(kCopyDataReload, {}), 1);
    port::gui::RunPostedTasks();
    EXPECT_EQ(mApp->Store().Global().groupePos, 0);
    EXPECT_EQ(mApp->Store().CurrentGroupe().hdr.id, 1u);
    EXPECT_FALSE(Doc().GroupMenuBuilt());
}

// The sync leaves a data file without accounts when the last ones leave their group; the notice
// VRLPocket shows on reloading it, wider than the device's screen, lies on the screen wherever the
// frame is placed, as it does at start-up (no frame shown yet).
TEST_F(VrlApp, TheNoAccountNoticeFollowsTheReloadsAnswerAndFitsTheDeviceAndTheScreen)
{
    const port::gui::WindowRect available = port::gui::AvailableScreenRect();
    const port::device::DeviceSettings settings = port::device::LoadDeviceSettings();
    // The smaller side is the limit, so the notice fits whichever way the device is turned: 240
    // for a screen of 240 by 320.
    const int32_t deviceSide = std::min(settings.screenWidth, settings.screenHeight);
    port::gui::WindowRect place;
    // Returns the script by pointer so that it lives until the caller's block ends. The notice's
    // place is noted before OK is hit, while the dialog is still open.
    const auto answerNotice = [&place] {
        auto user = std::make_unique<port::gui::ScriptedUser>();
        user->In(port::gui::kMessageBoxTemplateId)
            .Check([&place] {
                const port::gui::DialogWindow* notice = port::gui::DialogWindow::Active();
                ASSERT_NE(notice, nullptr);
                place = notice->GetFrameRect();
            })
            .Hit(pocket::kHitOk);
        return user;
    };
    const struct {
        const char* frame;
        int left; // from the screen's left edge; -1: at its right edge
    } cases[] = {
        {"at the screen's left edge", 0},
        {"at the screen's right edge", -1},
        {"in the middle of the screen", (available.right - available.left) / 2 - 120},
    };
    // The middle case takes off 120, half of a 240 pixel frame: on a screen 1920 pixels wide the
    // frame starts at 840.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        WriteData(Contents(1));
        ASSERT_TRUE(Start());
        port::gui::DeviceFrame& frame = Frame().Device();
        const port::gui::WindowRect shown = frame.GetScreenRect();
        const int32_t frameWidth = shown.right - shown.left;
        frame.MoveTo(c.left >= 0 ? available.left + c.left : available.right - frameWidth, available.top);
        // Finishes what the start and the move posted before the file is swapped, so that the
        // later run holds the reload's work.
        port::gui::RunPostedTasks();
        WriteData(Contents(0));
        mNotices.clear();
        place = {};
        {
            auto user = answerNotice();
            // The sync has its answer before anything waits for the person.
            EXPECT_EQ(port::device::DeviceWindowChannel::Send(pocket::PocketString(pocket::kStrProgramTitle),
                                                              kCopyDataReload),
                      1);
            // No notice yet, although the answer is already there: the sync would otherwise hang
            // until someone closed the notice.
            EXPECT_TRUE(mNotices.empty());
            port::gui::RunPostedTasks();
        }
        ASSERT_EQ(mNotices.size(), 1u);
        EXPECT_EQ(mNotices[0], pocket::PocketString(pocket::kStrNoAccount));
        EXPECT_TRUE(available.Contains(place)) << place.left << ", " << place.top << ", " << place.right;
        // The notice has to overlap the frame as well as lie on the screen, so a fixed position
        // would not satisfy every case.
        EXPECT_TRUE(place.Intersects(frame.GetScreenRect()));
        EXPECT_LE(place.right - place.left, deviceSide) << "a notice wider than the device's screen";
        EXPECT_LE(place.bottom - place.top, deviceSide);
        // Ends this program before the next case starts its own.
        mApp.reset();
    }

    WriteData(Contents(0));
    place = {};
    {
        auto user = answerNotice();
        // Here the start itself fails, so there is no frame to overlap and only the screen and the
        // width are checked.
        EXPECT_FALSE(Start());
    }
    EXPECT_TRUE(available.Contains(place)) << place.left << ", " << place.top << ", " << place.right;
    EXPECT_LE(place.right - place.left, deviceSide);
}

// With no password to ask for, a locked file would shut its user out. The program therefore starts
// on the balances, and the next save writes the file without the flag.
TEST_F(VrlApp, LockedFileOnADeviceWithoutPasswordStartsUnlockedAndSavesUnlocked)
{
    DazodoDataContents c = Contents(1);
    c.global.options |= kOptionLocked;
    WriteData(c);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(mApp->unlocked);
    EXPECT_EQ(View().Mode(), kModeSoldes);
    EXPECT_EQ(Frame().OnCopyData(kCopyDataSave, {}), 1);
    DazodoDataContents saved;
    ReadDazodoData(ReadData(), saved);
    EXPECT_EQ(saved.global.options & kOptionLocked, 0u);
}

TEST_F(VrlApp, MinimisingRightAfterStartWritesTheFileAndEnds)
{
    WriteData(Contents(1));
    // The file is dated an hour back so that a rewrite shows whatever the time resolution of the
    // file system.
    const auto old = std::filesystem::last_write_time(DataPath()) - std::chrono::hours(1);
    std::filesystem::last_write_time(DataPath(), old);
    ASSERT_TRUE(Start());
    // Nothing was changed since the start, and the file must be written all the same. The state
    // then tells the next activation to load it again.
    Frame().Device().Minimize();
    EXPECT_NE(std::filesystem::last_write_time(DataPath()), old);
    EXPECT_TRUE(mApp->IsEnding());
    EXPECT_EQ(Frame().reloadState, kReloadOnActivate);

    // Closing takes the same path.
    std::filesystem::last_write_time(DataPath(), old);
    mApp->Store().dirty = true;
    Frame().Device().Close();
    EXPECT_NE(std::filesystem::last_write_time(DataPath()), old);

    // The next activation reloads and shows the balances.
    Frame().Device().Activate();
    // The activation uses up the reload state.
    EXPECT_EQ(Frame().reloadState, kReloadNone);
    EXPECT_EQ(View().Mode(), kModeSoldes);
}

} // namespace
