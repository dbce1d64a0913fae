// Security quotes over the Internet, the account's side: the first-request flag, the record
// written back after every request, the trace file that Shift asks for, and the placeholder
// replacement that builds the scripts' address.

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/VRLScriptedQuoteServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/sys/Clock.h"
#include "port/sys/SystemQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Security records live in an in-memory account, while trace files go to a real test folder. Quote
// answers and dialogs are scripted, and the clock is frozen.
class VRLCompteQuotes : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        // Freezing the clock lets a test compare a record's update time with the current time for
        // equality.
        port::SetFrozenLocalTime(DateToSeconds(MakeDate(15, 3, 2025)) + 3600);
        mCompte.Initialise(true);
    }
    void TearDown() override
    {
        // The key query and the clock are global to the process, so both are reset, or Shift would
        // still seem held in the next test.
        port::SetModifierKeyQuery({});
        port::SetFrozenLocalTime(std::nullopt);
        FileTestFolder::TearDown();
    }

    // Either code may be empty; a security without both cannot be quoted. The buy price is fixed
    // at 8, so tests can check that a request leaves it alone.
    int16_t AddTitre(std::string_view name, std::string_view isin, std::string_view sicovam, double sell,
                     int32_t updated = 0)
    {
        Titre titre;
        InitTitre(titre);
        SetPString(titre.isin, isin);
        SetPString(titre.sicovam, sicovam);
        titre.buyPrice = 8.0;
        titre.sellPrice = sell;
        titre.updated = StoredDate(updated);
        VRLCompteTitresSet& titres = mCompte.GetTitresSet();
        // The id has to be reserved first, because the record is added under it.
        const int16_t id = titres.NewUniqueId();
        Str255 recordName = Str255::FromUtf8(name);
        titres.AddRecord(id, recordName, titre, nullptr);
        return id;
    }
    // Reads the stored record again, so it shows what a request wrote back.
    Titre Read(int16_t id)
    {
        Titre titre;
        InitTitre(titre);
        mCompte.GetTitresSet().ReadRecord(id, titre);
        return titre;
    }
    // Shift seems held until the test is torn down.
    void HoldShift()
    {
        port::SetModifierKeyQuery([] {
            port::ModifierKeyState keys;
            keys.shift = true;
            return keys;
        });
    }

    MemoryGroupe mGroupe;
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    VRLScriptedQuoteServices mQuotes;
    CPScriptedDialogServices mDialogs;
};

} // namespace

// Two price requests with an information request between them give just two flags, true then
// false, so the information script is not counted.
TEST_F(VRLCompteQuotes, OnlyTheFirstPriceRequestOfTheAccountIsFirst)
{
    const int16_t alpha = AddTitre("Alpha", "FR0000120271", "", 10.0);
    mQuotes.SetAnswer("Alpha", {true, 12.5, ""});
    Str255 error;
    EXPECT_TRUE(mCompte.UpdateTitreQuote(alpha, error));
    EXPECT_TRUE(mCompte.ShowTitreInfos(alpha));
    EXPECT_TRUE(mCompte.UpdateTitreQuote(alpha, error));
    EXPECT_EQ(mQuotes.FirstFlags(), (std::vector<bool>{true, false}));
    EXPECT_EQ(mQuotes.InfoCalls(), std::vector<std::string>{"Alpha"});
    const Titre titre = Read(alpha);
    EXPECT_DOUBLE_EQ(+titre.sellPrice, 12.5);
    // Equality holds only because the clock is frozen.
    EXPECT_EQ(titre.updated, GetCurrentDateTime());
    EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kAskSaveFile).empty()) << "no Shift, no dialog";
    EXPECT_EQ(mQuotes.TracedCalls(), 0);
}

// Id 99 does not exist, so the request fails before any script runs, yet it uses up the first
// request: the next one is no longer flagged as first.
TEST_F(VRLCompteQuotes, AFirstRequestForAMissingSecurityClearsTheFlag)
{
    Str255 error;
    EXPECT_FALSE(mCompte.UpdateTitreQuote(99, error));
    EXPECT_FALSE(mCompte.IsFirstPriceRequest());
    const int16_t alpha = AddTitre("Alpha", "", "000120", 10.0);
    mCompte.UpdateTitreQuote(alpha, error);
    EXPECT_EQ(mQuotes.FirstFlags(), std::vector<bool>{false});
}

// A failed request keeps both prices but sets the update date to 0, whether the script failed or
// the security had no code to send.
TEST_F(VRLCompteQuotes, AFailureKeepsThePricesAndClearsTheDate)
{
    const int16_t alpha = AddTitre("Alpha", "FR0000120271", "", 10.0, GetCurrentDateTime() - 86400);
    const int16_t bare = AddTitre("Sans code", "", "", 11.0, 1234);
    mQuotes.SetAnswer("Alpha", {false, 0.0, "Cours indisponible"});
    Str255 error;
    EXPECT_FALSE(mCompte.UpdateTitreQuote(alpha, error));
    EXPECT_EQ(error.ToUtf8(), "Cours indisponible");
    EXPECT_DOUBLE_EQ(+Read(alpha).sellPrice, 10.0);
    EXPECT_DOUBLE_EQ(+Read(alpha).buyPrice, 8.0);
    EXPECT_EQ(Read(alpha).updated, 0);

    // The text is set beforehand to show that a security without a code leaves the caller's error
    // as it was.
    Str255 untouched = Str255::FromUtf8("x");
    EXPECT_FALSE(mCompte.UpdateTitreQuote(bare, untouched));
    EXPECT_EQ(untouched.ToUtf8(), "x");
    EXPECT_EQ(Read(bare).updated, 0);
    EXPECT_EQ(mQuotes.QuoteCalls(), std::vector<std::string>{"Alpha"}) << "no code, no script";
}

TEST_F(VRLCompteQuotes, AFailedInformationScriptGivesItsText)
{
    const int16_t alpha = AddTitre("Alpha", "", "000120", 10.0);
    mQuotes.SetAnswer("Alpha", {false, 0.0, "Inconnu"});
    Str255 error;
    EXPECT_FALSE(mCompte.ShowTitreInfos(alpha, &error));
    EXPECT_EQ(error.ToUtf8(), "Inconnu");
    // The error argument may be left out, and the call still reports the failure through its
    // result.
    EXPECT_FALSE(mCompte.ShowTitreInfos(alpha));
    EXPECT_TRUE(mCompte.IsFirstPriceRequest()) << "the information script leaves the flag";
}

TEST_F(VRLCompteQuotes, ShiftAsksForATraceFileThatReplacesTheOldOne)
{
    const int16_t alpha = AddTitre("Alpha", "FR0000120271", "", 10.0);
    mQuotes.SetAnswer("Alpha", {true, 12.5, ""});
    // Longer than the trace that will be written, so any old content left behind would show in the
    // final comparison.
    Make("Log.txt", std::string(500, 'x'));
    std::string path = Disk("Log.txt").string();
    // The scripted dialog gives the path with backslashes, while the test folder may use slashes.
    std::replace(path.begin(), path.end(), '/', '\\');
    // One answer for each of the two requests: the first gets a file, the second a cancel.
    mDialogs.AnswerFile(path).Cancel();
    HoldShift();
    Str255 error;
    EXPECT_TRUE(mCompte.UpdateTitreQuote(alpha, error));
    EXPECT_TRUE(mCompte.UpdateTitreQuote(alpha, error)) << "a cancelled file runs without a trace";
    const auto asked = mDialogs.CallsOf(CPDialogCallKind::kAskSaveFile);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "Fichier de suivi de connexion :");
    // Both requests succeed, but just the first is traced.
    EXPECT_EQ(mQuotes.TracedCalls(), 1);
    EXPECT_EQ(Contents("Log.txt"), "\r\rSCRIPT: SET, NAME=Titre [Alpha]");
}

TEST_F(VRLCompteQuotes, AnUncreatableTraceFileIsRaisedBeforeAnythingIsFetched)
{
    const int16_t alpha = AddTitre("Alpha", "FR0000120271", "", 10.0, 1234);
    // The folder does not exist, so the trace file cannot be created in it.
    std::string path = (Disk("absent") / "Log.txt").string();
    std::replace(path.begin(), path.end(), '/', '\\');
    mDialogs.AnswerFile(path);
    HoldShift();
    Str255 error;
    EXPECT_THROW(mCompte.UpdateTitreQuote(alpha, error), CPException);
    EXPECT_TRUE(mQuotes.QuoteCalls().empty());
    // The date goes from 1234 to 0 even though the exception stops the request before the quote
    // script runs.
    EXPECT_EQ(Read(alpha).updated, 0) << "the record is written back all the same";
}

// A placeholder is a caret followed by the digit passed in, here 1. Just the first match is
// replaced, another digit is passed over, and a caret at the very end is left as it is.
TEST(ReplacePlaceholder, ReplacesTheFirstPairOnlyWithinTheLimit)
{
    struct Case {
        std::string text;
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {"a^1b^1c", "X", "aXb^1c"},
        {"fin^", "X", "fin^"},
        {"^2 et ^1", "un", "^2 et un"},
        {"sans", "X", "sans"},
    };
    for (const Case& c : cases) {
        Str255 text = Str255::FromBytes(c.text);
        // The text is edited in place, so the result is read from the same string.
        ReplacePlaceholder(text.GetPtr(), 1, Str255::FromBytes(c.value).GetPtr());
        EXPECT_EQ(std::string(text.View()), c.expected);
    }
    // The full result would take 200 + 100 + 20 = 320 characters, more than the 255 that the
    // string can hold.
    Str255 text = Str255::FromBytes(std::string(200, 'a') + "^1" + std::string(20, 'b'));
    const Str255 value = Str255::FromBytes(std::string(100, 'v'));
    ReplacePlaceholder(text.GetPtr(), 1, value.GetPtr());
    EXPECT_EQ(text.GetLength(), 255);
    // Characters 195 to 199 are the last of the a's, and the value starts at 200, where the
    // placeholder stood.
    EXPECT_EQ(text.View().substr(195, 10), "aaaaavvvvv");
    EXPECT_EQ(value.GetLength(), 100) << "the value is left as it was";
}
