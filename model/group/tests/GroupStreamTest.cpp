// The group's settings stream (decimals, thousands separator, first dialog position) and what
// the group does with the messages of its open accounts.

#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Dialog positions belong to the class, not to the group object, so a new mGroupe would still see
// those of an earlier test. They are reset on both sides to keep tests in this file and others
// apart.
class GroupSettingsStream : public ::testing::Test {
protected:
    void SetUp() override { VRLUserPreferences::ResetDialogPositions(); }
    void TearDown() override { VRLUserPreferences::ResetDialogPositions(); }

    // A stream holding `bytes`, read from the start.
    static void Fill(CPHandleStream& stream, const std::vector<uint8_t>& bytes)
    {
        int32_t count = int32_t(bytes.size());
        stream.Write(bytes.data(), count);
        // Writing leaves the position at the end, where a read would find nothing.
        stream.Seek(0, kSeekFromStart);
    }

    MemoryGroupe mGroupe;
};

} // namespace

TEST_F(GroupSettingsStream, WrittenSettingsReadBackAndAreAnnounced)
{
    mGroupe.SetAmountDecimals(3);
    mGroupe.SetUseThousandsSeparator(true);
    *mGroupe.GetWindowPosition1() = {100, 200};
    CPHandleStream stream(true, true);
    mGroupe.WriteTo(stream);
    // 4 bytes of version, 2 of decimals, 1 for the separator and 2 for each coordinate: 4 + 2 + 1
    // + 2 + 2 = 11. The numbers are stored low byte first, so version 1 is 1, 0, 0, 0.
    ASSERT_EQ(stream.GetLength(), 11);
    std::vector<uint8_t> bytes(11);
    stream.Seek(0, kSeekFromStart);
    int32_t count = 11;
    stream.Read(bytes.data(), count);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0, 3, 0, 1, 100, 0, 200, 0}));

    // Everything is moved away from the written values, so what is found later must come from the
    // stream. This has to happen before the recorder is attached, or its list would also hold the
    // messages of these setters.
    mGroupe.SetAmountDecimals(0);
    mGroupe.SetUseThousandsSeparator(false);
    VRLUserPreferences::ResetDialogPositions();
    MessageRecorder recorder(mGroupe);
    CPScriptedDialogServices user;
    stream.Seek(0, kSeekFromStart);
    mGroupe.ReadFrom(stream);
    EXPECT_EQ(mGroupe.GetAmountDecimals(), 3);
    EXPECT_TRUE(mGroupe.GetUseThousandsSeparator());
    EXPECT_EQ(mGroupe.GetWindowPosition1()->v, 100);
    EXPECT_EQ(mGroupe.GetWindowPosition1()->h, 200);
    // Decimals and separator are announced in this order, and the restored dialog position sends
    // no message of its own.
    EXPECT_EQ(recorder.NumbersOf(kMsgClassGroupe),
              (std::vector<int32_t>{kMsgGroupeDecimalsChanged, kMsgGroupeThousandsChanged}));
    EXPECT_TRUE(user.Calls().empty());
}

TEST_F(GroupSettingsStream, VersionsAndShortStreams)
{
    // What follows the version: decimals 2, separator on, position v 90 and h 160, 7 bytes in all.
    const std::vector<uint8_t> body{2, 0, 1, 90, 0, 160, 0};
    const struct {
        const char* what;
        std::vector<uint8_t> version;
        size_t bodyBytes;
        int32_t error; // 0: read
    } cases[] = {
        {"version 0 reads as 1", {0, 0, 0, 0}, 7, 0},
        {"version 1", {1, 0, 0, 0}, 7, 0},
        {"version 2", {2, 0, 0, 0}, 7, 6},
        {"version -1", {0xFF, 0xFF, 0xFF, 0xFF}, 7, 6},
        {"body cut short", {1, 0, 0, 0}, 6, 8},
        {"version cut short", {1, 0}, 0, 8},
        {"empty stream", {}, 0, 8},
    };
    // A version other than 0 or 1 gives error 6 and a stream that ends too soon gives error 8.
    // Either way the error is shown in one dialog and ReadFrom returns normally.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VRLUserPreferences::ResetDialogPositions();
        // Both settings differ from those in the body, so a value that was read can be told from
        // one that was left alone.
        mGroupe.SetAmountDecimals(4);
        mGroupe.SetUseThousandsSeparator(false);
        std::vector<uint8_t> bytes = c.version;
        bytes.insert(bytes.end(), body.begin(), body.begin() + std::ptrdiff_t(c.bodyBytes));
        CPHandleStream stream(true, true);
        Fill(stream, bytes);
        MessageRecorder recorder(mGroupe);
        CPScriptedDialogServices user;

        EXPECT_NO_THROW(mGroupe.ReadFrom(stream));
        if (c.error == 0) {
            EXPECT_EQ(mGroupe.GetAmountDecimals(), 2);
            EXPECT_TRUE(mGroupe.GetUseThousandsSeparator());
            EXPECT_EQ(mGroupe.GetWindowPosition1()->v, 90);
            EXPECT_TRUE(user.Calls().empty());
            continue;
        }
        // A failed read changes nothing, not even in part. With the body cut to 6 bytes, the
        // decimals and the separator are complete and just the position is short, yet all three
        // keep their old values. They are therefore applied after the whole body has been read.
        EXPECT_EQ(mGroupe.GetAmountDecimals(), 4);
        EXPECT_FALSE(mGroupe.GetUseThousandsSeparator());
        EXPECT_EQ(mGroupe.GetWindowPosition1()->v, -1);
        EXPECT_TRUE(recorder.Messages().empty());
        const auto errors = user.CallsOf(CPDialogCallKind::kError);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text,
                  "Erreur : " + std::to_string(c.error) + ", Problème de lecture du groupe de comptes !");
        if (c.error == 6) {
            EXPECT_EQ(stream.GetPos(), 4); // nothing after the version is read
        }
    }
}

TEST_F(GroupSettingsStream, FailureOfTheStreamItselfReachesTheCaller)
{
    // A stream whose reads fail: its own exception is not the group's to show.
    class FailingStream : public CPHandleStream {
    public:
        FailingStream() : CPHandleStream(true, true) {}
        void Read(void*, int32_t&) override { throw CPException(5, kErrorTextList, kTextGeneralError); }
    } stream;
    CPScriptedDialogServices user;
    // Unlike a bad version or a short stream, this exception passes through ReadFrom, and no
    // dialog is shown for it.
    EXPECT_THROW(mGroupe.ReadFrom(stream), CPException);
    EXPECT_TRUE(user.Calls().empty());
}

namespace {

constexpr FourCharCode kCompteType = FourCharLo(".CPT");

// A group that counts the list merges and reference refreshes its listener asks for.
class CountingGroupe : public MemoryGroupe {
public:
    using MemoryGroupe::MemoryGroupe;
    void MergeCompteLists(VRLCompte& document) override
    {
        // The call is counted and then passed on, so the group still does its real work and the
        // tests can check the effect on its lists.
        ++merges;
        MemoryGroupe::MergeCompteLists(document);
    }
    void RefreshCompteRef(VRLCompte& document, int16_t position) override
    {
        ++refreshes;
        MemoryGroupe::RefreshCompteRef(document, position);
    }
    int merges = 0;
    int refreshes = 0;
};

class GroupCompteListener : public GroupAccountsTest<CountingGroupe> {
protected:
    // Delivers ('CPTE', message) from the account, as its broadcast does.
    void Hear(VRLCompte& compte, int32_t message)
    {
        mGroupe->ListenToMessage(static_cast<CPBroadcaster*>(&compte), kMsgClassCompte, message, nullptr);
    }
};

} // namespace

TEST_F(GroupCompteListener, AccountMessagesRefreshOrMergeAndOthersDoNothing)
{
    MemoryCompte& compte = AddCompte("Courant");
    // Opening the account through the fixture has registered the group as its listener. The
    // messages are nevertheless delivered by hand, which lets the test try numbers the account
    // might not send.
    ASSERT_TRUE(compte.HasListener(mGroupe.get()));
    // The range goes past the highest number that has an effect, 24, and takes in the gaps between
    // them. No message causes both a refresh and a merge.
    for (int32_t message = 0; message <= 30; ++message) {
        SCOPED_TRACE(message);
        const bool refresh = message == 2 || message == 3 || message == 17 || message == 18;
        const bool merge = (message >= 14 && message <= 16) || (message >= 22 && message <= 24);
        // The counters start again at zero in every round, so each message is judged alone and
        // opening the account doesn't count.
        mGroupe->merges = 0;
        mGroupe->refreshes = 0;
        Hear(compte, message);
        EXPECT_EQ(mGroupe->refreshes, refresh ? 1 : 0);
        EXPECT_EQ(mGroupe->merges, merge ? 1 : 0);
    }
}

TEST_F(GroupCompteListener, AccountWithoutAReferenceIsIgnored)
{
    AddCompteFile("Courant");
    Make("Comptes/Epargne.CPT");
    // The file lies beside those of the group, but no reference to it was added, so the group
    // can't find a position for this account.
    MemoryCompteFiles epargne(Placed("Epargne", kCompteType));
    MemoryCompte etranger(epargne);
    etranger.Initialise(true);
    EXPECT_FALSE(etranger.HasListener(mGroupe.get()));
    const int16_t count = mGroupe->GetDizorodSet().Count();
    // These are the ten numbers that have an effect for a known account, so it is the missing
    // reference that keeps the group still.
    for (int32_t message : {2, 3, 14, 15, 16, 17, 18, 22, 23, 24}) {
        SCOPED_TRACE(message);
        Hear(etranger, message);
    }
    EXPECT_EQ(mGroupe->merges, 0);
    EXPECT_EQ(mGroupe->refreshes, 0);
    // Neither a reference nor a currency has been added on behalf of the foreign account.
    EXPECT_EQ(mGroupe->GetDizorodSet().Count(), count);
    EXPECT_EQ(mGroupe->GetDevisesSet().Count(), 1);
}
