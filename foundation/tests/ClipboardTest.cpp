#include "foundation/CPClipboard.h"
#include "foundation/CPHandleStream.h"
#include "foundation/ClipboardFunctions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr FourCharCode kTypeCsv = FourCharLo(".CSV");

std::string HandleText(Handle handle)
{
    HandleLock lock(handle);
    return std::string(reinterpret_cast<const char*>(lock.GetData()), GetHandleSize(handle));
}

class Clipboard : public testing::Test {
protected:
    void SetUp() override { mPrevious = SetClipboard(&mClipboard); }
    void TearDown() override { SetClipboard(mPrevious); }

    CPMemoryClipboard mClipboard;
    CPClipboard* mPrevious = nullptr;
};

TEST_F(Clipboard, TextGoesInAndComesBackUpToItsFirstZero)
{
    EXPECT_FALSE(IsClipboardTypeAvailable(kClipboardTypeText));
    PutClipboardData(kClipboardTypeText, "ab\0cd", 5);
    ASSERT_TRUE(IsClipboardTypeAvailable(kClipboardTypeText));
    Handle text = nullptr;
    ASSERT_TRUE(GetClipboardDataHandle(kClipboardTypeText, text));
    EXPECT_EQ(HandleText(text), "ab");

    // An existing handle takes the new content and size.
    PutClipboardData(kClipboardTypeText, "ligne 12", 8);
    ASSERT_TRUE(GetClipboardDataHandle(kClipboardTypeText, text));
    EXPECT_EQ(HandleText(text), "ligne 12");

    PutClipboardData(kClipboardTypeText, "x", 0);
    EXPECT_TRUE(IsClipboardTypeAvailable(kClipboardTypeText));
    ASSERT_TRUE(GetClipboardDataHandle(kClipboardTypeText, text));
    EXPECT_EQ(GetHandleSize(text), 0u);
    DisposeHandle(text);
}

TEST_F(Clipboard, OtherTypesAreNeitherPutNorFound)
{
    PutClipboardData(kTypeCsv, "a;b", 3);
    EXPECT_FALSE(IsClipboardTypeAvailable(kClipboardTypeText));
    PutClipboardData(kClipboardTypeText, "a;b", 3);
    EXPECT_FALSE(IsClipboardTypeAvailable(kTypeCsv));
    Handle handle = nullptr;
    EXPECT_FALSE(GetClipboardDataHandle(kTypeCsv, handle));
    EXPECT_EQ(handle, nullptr);
}

TEST_F(Clipboard, HandlesAndStreamsPutTheirData)
{
    Handle data = NewHandleFromData("copie", 5);
    PutClipboardHandle(kClipboardTypeText, data);
    Handle out = nullptr;
    ASSERT_TRUE(GetClipboardDataHandle(kClipboardTypeText, out));
    EXPECT_EQ(HandleText(out), "copie");

    PutClipboardHandle(kClipboardTypeText, nullptr);
    ASSERT_TRUE(GetClipboardDataHandle(kClipboardTypeText, out));
    EXPECT_EQ(GetHandleSize(out), 0u);

    CPHandleStream stream(true, true);
    stream.WriteBytes("l1\tx\r\n", 6);
    PutClipboardStream(kTypeCsv, stream);
    ASSERT_TRUE(GetClipboardDataHandle(kClipboardTypeText, out));
    EXPECT_EQ(HandleText(out), "l1\tx\r\n");
    DisposeHandle(out);
    DisposeHandle(data);
}

TEST_F(Clipboard, NoTextLeavesTheCallersHandleAsItWas)
{
    // A clipboard that another program holds open refuses every access.
    struct BusyClipboard : CPMemoryClipboard {
        bool PutText(std::string_view) override { return false; }
        bool GetText(std::string&) override { return false; }
        bool HasText() override { return true; }
    } busy;
    Handle handle = NewHandleFromData("garde", 5);
    mClipboard.Clear();
    EXPECT_FALSE(GetClipboardDataHandle(kClipboardTypeText, handle));
    EXPECT_EQ(HandleText(handle), "garde");

    SetClipboard(&busy);
    PutClipboardData(kClipboardTypeText, "x", 1);
    EXPECT_FALSE(GetClipboardDataHandle(kClipboardTypeText, handle));
    EXPECT_EQ(HandleText(handle), "garde");
    SetClipboard(&mClipboard);
    DisposeHandle(handle);

    // Installing none restores the in-memory default.
    SetClipboard(nullptr);
    PutClipboardData(kClipboardTypeText, "d", 1);
    EXPECT_TRUE(IsClipboardTypeAvailable(kClipboardTypeText));
    EXPECT_FALSE(mClipboard.HasText());
}

} // namespace
