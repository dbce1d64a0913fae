/*
 * Checks the lock command and the password it depends on, with dialogs answered by scripted steps.
 * One test runs without a device password, where locking is refused; the other sets one and
 * follows the lock from the check box through the next screen change to the saved file. The
 * unlocked flag of the running program and kOptionLocked in the data are checked separately, since
 * both must change together.
 */
#include "handheld/app/tests/PocketAppFixture.h"

#include "port/device/DevicePassword.h"

namespace {

using Lock = PocketAppTest;

// The file is written with kOptionLocked set, yet without a device password the screens must open
// as if it were not.
TEST_F(Lock, WithoutDevicePasswordTheLockCannotBeSetAndEveryScreenOpens)
{
    DazodoDataContents c = Contents(1);
    c.global.options |= kOptionLocked;
    WriteData(c);
    ASSERT_TRUE(Start());
    {
        auto user = AnswerNotices(1);
        Doc().OnCommand(pocket::kCmdMotDePasse);
    }
    EXPECT_EQ(mNotices, std::vector<std::string>{pocket::PocketString(pocket::kStrNoDevicePassword)});
    for (int32_t command :
         {pocket::kCmdListe, pocket::kCmdBilan, pocket::kCmdObjectifs, pocket::kCmdRechercher})
        Doc().OnCommand(command); // no password asked: a dialog would find no scripted step
    EXPECT_EQ(View().Mode(), kModeCriteres);
}

TEST_F(Lock, LockingAsksThePasswordAndLocksAtOnce)
{
    // The device gets the password in Latin-1, while the script types it in UTF-8, so the match
    // also exercises the conversion.
    ASSERT_EQ(port::device::SetDevicePassword("s\xE9same"), 0u);
    WriteData(Contents(1));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(mApp->unlocked);
    mApp->Store().dirty = false;

    // A tap on the box with a cancelled password changes nothing.
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgSecurity).Hit(pocket::kLockCheckBox);
        user.In(pocket::kDlgPassword).Hit(pocket::kHitCancel);
        // The lock dialog is still open after the password is cancelled and needs its own OK.
        user.In(pocket::kDlgSecurity).Check([] {}).Hit(pocket::kHitOk);
        Doc().OnCommand(pocket::kCmdMotDePasse);
    }
    EXPECT_TRUE(mApp->unlocked);
    EXPECT_EQ(mApp->Store().Global().options & kOptionLocked, 0u);
    EXPECT_FALSE(mApp->Store().dirty);

    // With the password typed, the data is locked at once.
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgSecurity).Hit(pocket::kLockCheckBox);
        user.In(pocket::kDlgPassword).Type("s\xC3\xA9same").Hit(pocket::kHitOk);
        user.In(pocket::kDlgSecurity).Hit(pocket::kHitOk);
        Doc().OnCommand(pocket::kCmdMotDePasse);
    }
    EXPECT_FALSE(mApp->unlocked);
    EXPECT_NE(mApp->Store().Global().options & kOptionLocked, 0u);
    EXPECT_TRUE(mApp->Store().dirty);

    // The next screen change asks; a cancel keeps the screen.
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgPassword).Hit(pocket::kHitCancel);
        Doc().OnCommand(pocket::kCmdListe);
    }
    EXPECT_EQ(View().Mode(), kModeSoldes);

    // Saved locked; the device folder holds no clear password.
    EXPECT_EQ(Frame().OnCopyData(kCopyDataSave, {}), 1);
    DazodoDataContents saved;
    ReadDazodoData(ReadData(), saved);
    EXPECT_NE(saved.global.options & kOptionLocked, 0u);
    // Every file under the test's root is searched for the password in both encodings, as either
    // could be written by mistake.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mRoot)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.find("s\xE9same"), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find("s\xC3\xA9same"), std::string::npos) << entry.path();
    }
}

} // namespace
