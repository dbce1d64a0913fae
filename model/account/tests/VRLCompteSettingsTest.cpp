// The account's settings: type, currency, options and opening balances, each stored and
// written before it is announced; a failed header write changes and announces nothing.

#include "foundation/CPException.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each case gets a fresh account over in-memory files, then checks a setting three ways: through
// the getters, in the raw header bytes the files hold, and in the messages a recorder hears.
// Member order matters. The group is open before the account is built, so the account takes its
// currency from it and can add currencies to it, and mFiles is destroyed after the account that
// works on it.
class VRLCompteSettings : public ::testing::Test {
protected:
    void SetUp() override { mCompte.Initialise(true); }

    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

} // namespace

TEST_F(VRLCompteSettings, TypeZeroReadsAsChequeAndEveryChangeIsAnnounced)
{
    EXPECT_EQ(mCompte.GetCompteType(), 1);
    // The second argument is the size of the message parameter to keep. One byte is what
    // ParameterAs<uint8_t> reads back further down.
    MessageRecorder messages(mCompte, 1);
    // The getter gives 1 both before and after storing 0, yet the call is announced. That is why
    // two messages are expected below, one for 0 and one for 5.
    mCompte.SetCompteType(0);
    EXPECT_EQ(mCompte.GetCompteType(), 1);
    mCompte.SetCompteType(5);
    EXPECT_EQ(mCompte.GetCompteType(), 5);
    // The type is the byte at offset 377 of the header block. The cast avoids comparing a char
    // that may be signed.
    EXPECT_EQ(uint8_t(mFiles.HeaderBytes()[377]), 5);
    ASSERT_EQ(messages.NumbersOf(kMsgClassCompte),
              (std::vector<int32_t>{kMsgCompteTypeChanged, kMsgCompteTypeChanged}));
    EXPECT_EQ(messages.Messages()[1].ParameterAs<uint8_t>(), 5);
}

TEST_F(VRLCompteSettings, EuroCodesAndNewCurrencyJoinTheGroup)
{
    // Codes are four characters, padded with a space, so the group's "EUR" reads here as "EUR ".
    EXPECT_EQ(mCompte.GetDeviseCode(), FourCharLo("EUR "));
    struct Case {
        // Five chars: the four of the code and the literal's terminating zero.
        const char code[5];
        bool euro;
    };
    for (const Case& c : {Case{"EUR ", true}, Case{"XEU ", true}, Case{"FRF ", false}}) {
        mCompte.SetDeviseCode(FourCharLo(c.code));
        EXPECT_EQ(mCompte.IsEuroDevise(), c.euro) << c.code;
    }
    // "XEU " and "FRF " were unknown to the group: each became a currency of it.
    EXPECT_NE(mGroupe.FindDeviseId(FourCharLo("FRF ")), 0);
    EXPECT_NE(mGroupe.FindDeviseId(FourCharLo("XEU ")), 0);
    // EUR from the start, plus XEU and FRF. Setting "EUR " in the first case added nothing,
    // because the group already had it.
    EXPECT_EQ(mGroupe.GetDevisesSet().Count(), 3);

    // Attached only after the loop, so the three earlier changes are not heard. The account is
    // already in FRF: setting the same code again adds no currency but is still announced.
    MessageRecorder messages(mCompte);
    mCompte.SetDeviseCode(FourCharLo("FRF "));
    EXPECT_EQ(mGroupe.GetDevisesSet().Count(), 3);
    EXPECT_EQ(messages.NumbersOf(kMsgClassCompte), std::vector<int32_t>{kMsgCompteDeviseChanged});
}

TEST_F(VRLCompteSettings, OptionSettersAnnounceAsTheyShould)
{
    MessageRecorder messages(mCompte);
    OperationDefaults defaults;
    mCompte.GetDefaultValues(defaults);
    // The defaults go back exactly as they were read, and the change is announced all the same.
    mCompte.SetDefaultValues(defaults);
    // Stored at byte 352 and returning true, but silent: the expected list below has no message
    // for it.
    EXPECT_TRUE(mCompte.SetSaisieTVA(true));
    EXPECT_TRUE(mCompte.IsSaisieTVA());
    EXPECT_EQ(uint8_t(mFiles.HeaderBytes()[352]), 1);
    // The returned false is the option's value, not a refusal, since the call still announces
    // kMsgCompteTitresChanged.
    EXPECT_FALSE(mCompte.SetCompteTitres(false));
    EXPECT_EQ(messages.NumbersOf(kMsgClassCompte),
              (std::vector<int32_t>{kMsgCompteDefaultsChanged, kMsgCompteTitresChanged}));
}

TEST_F(VRLCompteSettings, DepositSettingsLiveInTheRegisterRecord)
{
    RemiseSettings settings;
    mCompte.GetRemiseSettings(settings);
    EXPECT_EQ(settings.group, 1);
    // The first byte of a Pascal string is its length, so zero means that no number is set.
    EXPECT_EQ(settings.number[0], 0);

    MessageRecorder messages(mCompte, sizeof(RemiseSettings));
    SetPString(settings.number, "R42");
    mCompte.SetRemiseSettings(settings);
    // Read back through the list preferences rather than GetRemiseSettings: both reach the same
    // stored settings, so a change to either record's layout touches the other.
    VRLCompteListPrefs list;
    EXPECT_EQ(PStringView(mCompte.GetListPrefs(list).remise.number), "R42");
    ASSERT_EQ(messages.NumbersOf(kMsgClassCompte), std::vector<int32_t>{kMsgCompteRemiseChanged});
    EXPECT_EQ(PStringView(messages.Messages()[0].ParameterAs<RemiseSettings>().number), "R42");
}

TEST_F(VRLCompteSettings, UnchangedReportIsStillWrittenAndAnnouncedWithBeforeAndAfter)
{
    // Sets the balances before anyone listens, so that the second, identical call is the one
    // observed.
    mCompte.SetReport({1.0, 2.0, 3.0});
    MontantSet seenByListener;
    class Listener : public CPListener {
    public:
        Listener(MemoryCompte& compte, MontantSet& seen) : mCompte(compte), mSeen(seen) {}
        void ListenToMessage(CPBroadcaster*, FourCharCode, int32_t message, void* parameter) override
        {
            // The cast ignores the message number, so this listener may only hear messages whose
            // parameter is a VRLReportChange. Both sets are copied during the call, because
            // current is reached through a pointer.
            const auto* change = static_cast<VRLReportChange*>(parameter);
            mPrevious = change->previous;
            mCurrent = *change->current;
            // The header holds the new balances before anyone hears of them.
            mSeen = mCompte.Header().report;
        }
        MemoryCompte& mCompte;
        MontantSet& mSeen;
        MontantSet mPrevious;
        MontantSet mCurrent;
    } listener(mCompte, seenByListener);
    mCompte.AddListener(&listener);

    const int32_t before = mCompte.Header().header.modified;
    mCompte.SetReport({1.0, 2.0, 3.0});
    EXPECT_EQ(listener.mPrevious.engage, 2.0);
    EXPECT_EQ(listener.mCurrent.pointe, 3.0);
    EXPECT_EQ(seenByListener.pointe, 3.0);
    // Not strictly greater: both writes can fall within the same tick of the clock. The unary plus
    // passes the macro a value instead of a reference to the record's field.
    EXPECT_GE(+mCompte.Header().header.modified, before);
    // The listener is a local and goes away before the fixture's account does, so it has to be
    // taken off the account's list first.
    mCompte.RemoveListener(&listener);
}

TEST_F(VRLCompteSettings, ReportReachesTheTotalsBeforeTheAccountAnnouncesIt)
{
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(mCompte.GetTotaux(), nullptr);
    // One recorder listens to both the totals and the account, so its single list shows the order
    // between the two broadcasters. The same balances are set twice to show that an unchanged
    // report goes the full way again: totals first, then the account.
    MessageRecorder messages(*mCompte.GetTotaux());
    mCompte.AddListener(&messages);
    mCompte.SetReport({4.0, 5.0, 6.0});
    mCompte.SetReport({4.0, 5.0, 6.0});
    std::vector<std::pair<FourCharCode, int32_t>> seen;
    for (const RecordedMessage& message : messages.Messages())
        seen.emplace_back(message.messageClass, message.message);
    const std::pair<FourCharCode, int32_t> totals{kMsgClassTotaux, kMsgTotauxTresor};
    const std::pair<FourCharCode, int32_t> report{kMsgClassCompte, kMsgCompteReportChanged};
    EXPECT_EQ(seen, (std::vector<std::pair<FourCharCode, int32_t>>{totals, report, totals, report}));
    mCompte.RemoveListener(&messages);
}

TEST_F(VRLCompteSettings, FailedHeaderWriteRestoresTheImageAndAnnouncesNothing)
{
    mCompte.SetCompteType(3);
    mCompte.SetReport({1.0, 1.0, 1.0});
    // The block as last written successfully. After the failures the file must still equal it byte
    // for byte.
    const std::string written = mFiles.HeaderBytes();
    // Attached after the two successful changes, so that the empty list checked below speaks only
    // for the failed ones.
    MessageRecorder messages(mCompte);
    mFiles.failHeaderWrites = true;

    // The changes run one after another on the same account. Anything one of them left in the
    // header image would still be there for the checks at the end.
    const std::function<void()> changes[] = {
        [&] { mCompte.SetCompteType(6); },
        [&] { mCompte.SetDeviseCode(FourCharLo("USD ")); },
        [&] { mCompte.SetCompteTitres(true); },
        [&] { mCompte.SetSaisieTVA(true); },
        [&] {
            mCompte.SetReport({9.0, 9.0, 9.0});
        },
        [&] {
            mCompte.SetSommes({9.0, 9.0, 9.0});
        },
        [&] { mCompte.SetPassword(true, Str255::FromUtf8("secret")); },
    };
    for (const auto& change : changes)
        EXPECT_THROW(change(), CPException);

    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(mCompte.GetCompteType(), 3);
    EXPECT_EQ(mCompte.GetDeviseCode(), FourCharLo("EUR "));
    EXPECT_FALSE(mCompte.IsCompteTitres());
    MontantSet report;
    EXPECT_EQ(mCompte.GetReport(report).prevu, 1.0);
    Str255 password;
    EXPECT_FALSE(mCompte.GetPassword(password));
    EXPECT_EQ(mFiles.HeaderBytes(), written);
    // Still EUR alone: the failed change to USD did not leave a new currency in the group.
    EXPECT_EQ(mGroupe.GetDevisesSet().Count(), 1);
}

TEST_F(VRLCompteSettings, HeaderBlockIsWholeAfterEveryWrite)
{
    // Any setter would do here; it is called to have the whole block written.
    mCompte.SetCompteType(2);
    const std::string block = mFiles.HeaderBytes();
    ASSERT_EQ(block.size(), 512u);
    EXPECT_EQ(uint8_t(block[4]), 1);   // kind
    EXPECT_EQ(uint8_t(block[20]), 9);  // written by version 9
    EXPECT_EQ(uint8_t(block[348]), 1); // automatic operations on
    EXPECT_EQ(uint8_t(block[366]), 1); // totals to rebuild
    // 378 + 134 = 512, so everything after the type byte at 377 is zero up to the end of the
    // block.
    EXPECT_EQ(block.substr(378), std::string(134, '\0'));
    EXPECT_EQ(block.substr(362, 4), "EUR ");
}

TEST_F(VRLCompteSettings, NonSecurityOperationsAreFoundByTheWalk)
{
    EXPECT_FALSE(mCompte.HasNonSecurityOperations());
    OperationRecord titre;
    titre.isTitre = 1;
    // Operations are seeded into the files directly, not added through the account, so the answer
    // has to come from the stored records. Two securities leave it false, and one ordinary
    // operation after them turns it true.
    mFiles.SeedOperation(titre, 1);
    mFiles.SeedOperation(titre, 2);
    EXPECT_FALSE(mCompte.HasNonSecurityOperations());
    mFiles.SeedOperation(OperationRecord{}, 3);
    EXPECT_TRUE(mCompte.HasNonSecurityOperations());
}

TEST_F(VRLCompteSettings, HeaderOfAnotherVersionIsRefused)
{
    MemoryCompteFiles files;
    {
        // The inner scope ends this account before its header bytes are altered and a second
        // account opens them.
        MemoryCompte compte(files);
        compte.Initialise(true);
    }
    std::string block = files.HeaderBytes();
    block[18] = 1;
    // Back to the start, so that the altered block replaces the header in place.
    files.compteStream.Seek(0, kSeekFromStart);
    int32_t count = int32_t(block.size());
    files.compteStream.Write(block.data(), count);

    MemoryCompte compte(files);
    EXPECT_THROW(compte.Initialise(true), CPException);
}

TEST_F(VRLCompteSettings, ShortHeaderKeepsTheDefaultsPastItsEnd)
{
    MemoryCompteFiles files;
    {
        MemoryCompte compte(files);
        compte.Initialise(true);
        compte.SetCompteType(4);
    }
    // The cut at 300 loses the fields beyond it: automatic operations at 348, currency at 362 and
    // type at 377. The stored type 4 therefore reads as 1 again, automatic operations fall back to
    // on, and the currency code is 0.
    files.compteStream.SetLength(300);
    MemoryCompte compte(files);
    compte.Initialise(true);
    EXPECT_EQ(compte.GetCompteType(), 1);
    EXPECT_TRUE(compte.GetGenererAuto());
    EXPECT_EQ(compte.GetDeviseCode(), 0u);
}
