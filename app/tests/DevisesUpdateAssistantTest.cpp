// The currency-rate update assistant over a scripted rates source: rates written into the
// group's currencies, currencies added only on request, the connection log, a failed download,
// the answer that opens the currencies pane, and command 2021 with and without the program.

#include "app/devises/VRLCurrencyRatesSource.h"
#include "app/devises/VRLUserDevisesUpdateAssistant.h"
#include "app/tests/AppFixture.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPStream.h"
#include "model/account/AccountRecords.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/tests/TempFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The pages of the assistant share this one template id, so in a script each further
// In(kAssistant) waits for the next page shown, not for another dialog.
constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
constexpr int32_t kImportAllBox = 150;
constexpr int32_t kWriteLogBox = 151;
// A failure page shows its cause in this control and, in the next one (113), the sentence saying
// that no rate was changed.
constexpr int32_t kFirstPageText = 112;

struct Rate {
    const char* code;
    const char* name;
    double rate;
};

// Delivers its rates, then ends or fails with its text; remembers what it was asked.
class ScriptedRatesSource : public VRLCurrencyRatesSource {
public:
    bool IsAvailable() override { return true; }
    // The rates go to the callback one by one before any failure is reported, as with a real
    // script that breaks off halfway. A failing run has therefore already handed over its rates,
    // and the assistant has to keep them out of the group.
    bool DownloadCurrencyRates(const std::string& address, const Str255& script, const Str255& reference,
                               const VRLCurrencyRateCallback& store, Str255& error, CPStream* log) override
    {
        askedAddress = address;
        askedScript = script.ToUtf8();
        askedReference = reference.ToUtf8();
        logGiven = log != nullptr;
        // The line is exactly 16 bytes with its final return; the log test compares the file size
        // with that number.
        if (log != nullptr)
            log->WriteBytes("GET devises.txt\r", 16);
        for (const Rate& rate : rates)
            store(Str255::FromUtf8(rate.code), Str255::FromUtf8(rate.name), 0, rate.rate);
        if (!failure.empty())
            error = Str255::FromUtf8(failure);
        // With a failure text and scriptError false the result is false; with scriptError true it
        // is true although the error text is set. A caller that looked only at the result would
        // take the second case for a success.
        return failure.empty() || scriptError;
    }

    std::vector<Rate> rates;
    std::string failure;
    // The failure is an error the script reported itself: the run still ends.
    bool scriptError = false;
    std::string askedAddress, askedScript, askedReference;
    bool logGiven = false;
};

class DevisesUpdate : public TempFolderTest {
protected:
    // The dollar starts at 1.2 for a base of 100, so a test can see the rate and the base change
    // separately. The three scripted rates are a code the group has, one it lacks and an empty
    // one.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        port::gui::EnsureApplication();
        // The registration is a plain pointer to a member of this fixture, so TearDown has to
        // withdraw it before the member is destroyed.
        SetCurrencyRatesSource(&mSource);
        Devise dollar;
        dollar.rate = 1.2;
        dollar.base = 100.0;
        SetPString(dollar.name, "Dollar US");
        SetPString(dollar.symbol, "$");
        Str255 code = Str255::FromUtf8("USD");
        Devises().AddRecord(Devises().NewUniqueId(), code, dollar, nullptr);
        mSource.rates = {{"USD", "US Dollar", 1.08}, {"CHF", "Franc suisse", 0.95}, {"", "Vide", 3.0}};
    }
    void TearDown() override
    {
        SetCurrencyRatesSource(nullptr);
        TempFolderTest::TearDown();
    }
    VRLUserDevisesSet& Devises() { return mGroupe.GetDevisesSet(); }
    // Looks the record up by its code, so the code must exist in the group; a test that expects an
    // added currency asserts its name first.
    Devise Read(const char* code)
    {
        Devise devise;
        Devises().ReadRecord(Devises().IdByName(Str255::FromUtf8(code)), devise);
        return devise;
    }
    // Reads from the active dialog, so it only makes sense inside a Check step, while the
    // assistant is on screen. The conversion to UTF-8 lets accented texts be compared with the
    // literals here.
    static std::string Shown(int32_t control)
    {
        return Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(control)).ToUtf8();
    }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mDialogs;
    MemoryGroupe mGroupe{"EUR"};
    ScriptedRatesSource mSource;
};

} // namespace

TEST_F(DevisesUpdate, ARateReplacesTheKnownCurrencysRateAndFinAnswersTrue)
{
    const int16_t count = Devises().Count();
    std::string doneTitle;
    // The steps are queued before Run, which plays them and returns when the last page is left.
    // What a Check captures by reference must live until then.
    mUser.In(kAssistant)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Check([&] { doneTitle = Shown(CPUserAssistant::kExplanationId); })
        .Key(port::gui::kKeyReturn);
    // Starts at the opposite of the expected value, so an assistant that never wrote its answer
    // would fail the test. The Quitter test starts from true for the same reason.
    bool answer = false;
    VRLUserDevisesUpdateAssistant assistant(mGroupe, &answer);
    EXPECT_TRUE(assistant.Run());
    EXPECT_TRUE(answer);
    EXPECT_EQ(doneTitle, "Mise à jour terminée...");

    // Rate and base change together: 1.2 for 100 becomes 1.08 for 1. Writing the rate alone would
    // make the dollar wrong by a factor of 100. The group's own name stays, although the source
    // calls it "US Dollar".
    const Devise dollar = Read("USD");
    EXPECT_DOUBLE_EQ(dollar.rate, 1.08);
    EXPECT_DOUBLE_EQ(dollar.base, 1.0);
    EXPECT_EQ(PStringView(dollar.name), "Dollar US");
    EXPECT_EQ(PStringView(dollar.symbol), "$");
    EXPECT_FALSE(Devises().NameExists(Str255::FromUtf8("CHF")));
    EXPECT_EQ(Devises().Count(), count) << "an empty code and an unknown one change nothing";
    EXPECT_EQ(mSource.askedAddress, "https://www.ostrel-editions.fr/vrl_pc/scripts/2.0.2/");
    EXPECT_EQ(mSource.askedScript, "devises.txt");
    // The reference currency sent to the source is the one the group was created with.
    EXPECT_EQ(mSource.askedReference, "EUR");
    EXPECT_FALSE(mSource.logGiven);
}

TEST_F(DevisesUpdate, ImportAllAddsTheMissingCurrencyAndQuitterAnswersFalse)
{
    bool backOnStep2 = false;
    bool importStillTicked = false;
    // Goes to the second page, back to the first and forward again, to show that the ticked box
    // survives the return. Quitter is clicked only on the last page, when the download is over, so
    // the imported currency stays although both answers are false.
    mUser.In(kAssistant)
        .Click(kImportAllBox)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Check([&] {
            backOnStep2 = port::gui::DialogWindow::Active()->IsControlEnabled(CPUserAssistant::kBackId);
        })
        .Click(CPUserAssistant::kBackId)
        .In(kAssistant)
        .Check([&] { importStillTicked = port::gui::DialogWindow::Active()->GetCheck(kImportAllBox) == 1; })
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Click(CPUserAssistant::kQuitId);
    bool answer = true;
    VRLUserDevisesUpdateAssistant assistant(mGroupe, &answer);
    EXPECT_FALSE(assistant.Run());
    EXPECT_FALSE(answer);
    EXPECT_TRUE(backOnStep2);
    EXPECT_TRUE(importStillTicked);

    ASSERT_TRUE(Devises().NameExists(Str255::FromUtf8("CHF")));
    const Devise franc = Read("CHF");
    EXPECT_EQ(PStringView(franc.name), "Franc suisse");
    EXPECT_DOUBLE_EQ(franc.rate, 0.95);
    EXPECT_DOUBLE_EQ(franc.base, 1.0);
    // The source delivers no symbol, so an added currency has an empty one.
    EXPECT_EQ(PStringView(franc.symbol), "");
}

TEST_F(DevisesUpdate, AFailedDownloadShowsItsTextAndLeavesTheRates)
{
    mSource.rates.clear();
    mSource.failure = "Connexion impossible au serveur.";
    std::string shown;
    mUser.In(kAssistant)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Check([&] { shown = Shown(kFirstPageText); })
        .Key(port::gui::kKeyReturn);
    // Run and the answer differ here: leaving the last page with Return makes Run true, while the
    // failure keeps the answer false.
    bool answer = false;
    VRLUserDevisesUpdateAssistant assistant(mGroupe, &answer);
    EXPECT_TRUE(assistant.Run());
    EXPECT_FALSE(answer) << "the currency list is not opened";
    EXPECT_TRUE(assistant.HasFailed());
    EXPECT_EQ(shown, "Connexion impossible au serveur.");
    EXPECT_DOUBLE_EQ(Read("USD").rate, 1.2);
    EXPECT_DOUBLE_EQ(Read("USD").base, 100.0);
}

// A run stopped by "Annuler", failed on the second page the script fetched, or ended on the
// script's own error after its first rates: no rate of it is kept, the page says why and that
// nothing changed, and the currencies are as before.
TEST_F(DevisesUpdate, AStoppedOrFailedUpdateKeepsNoneOfItsRates)
{
    // The first two cases make the source return false, the third returns true with an error text;
    // the assistant must treat all three as failures.
    const struct {
        const char* name;
        const char* failure;
        bool scriptError;
    } cases[] = {{"stopped", "Téléchargement annulé", false},
                 {"a page that fails", "Erreur : 12007, le serveur ne répond pas.", false},
                 {"the script's error", "Donnes indisponibles", true}};
    // The three runs share one group, so a rate kept by one would also spoil the starting state of
    // the next.
    for (const auto& run : cases) {
        SCOPED_TRACE(run.name);
        mSource.rates = {{"USD", "US Dollar", 1.08}, {"CHF", "Franc suisse", 0.95}};
        mSource.failure = run.failure;
        mSource.scriptError = run.scriptError;
        std::string shown;
        std::string unchanged;
        // The import box is ticked so that CHF would be added by a successful run; its absence
        // afterwards then shows that it was dropped, not merely never requested.
        mUser.In(kAssistant)
            .Click(kImportAllBox)
            .Key(port::gui::kKeyReturn)
            .In(kAssistant)
            .Key(port::gui::kKeyReturn)
            .In(kAssistant)
            .Check([&] {
                shown = Shown(kFirstPageText);
                unchanged = Shown(kFirstPageText + 1);
            })
            .Key(port::gui::kKeyReturn);
        const int16_t count = Devises().Count();
        bool answer = false;
        VRLUserDevisesUpdateAssistant assistant(mGroupe, &answer);
        EXPECT_TRUE(assistant.Run());
        EXPECT_FALSE(answer);
        EXPECT_TRUE(assistant.HasFailed());
        EXPECT_EQ(shown, run.failure);
        EXPECT_EQ(unchanged, "Aucun cours n'a été modifié.");
        EXPECT_DOUBLE_EQ(Read("USD").rate, 1.2);
        EXPECT_DOUBLE_EQ(Read("USD").base, 100.0);
        EXPECT_EQ(Devises().Count(), count);
        EXPECT_FALSE(Devises().NameExists(Str255::FromUtf8("CHF")));
    }
}

TEST_F(DevisesUpdate, TheLogBoxAsksForAFileAndACancelUnticksIt)
{
    // The earlier log is longer than the new one: 100 bytes against 16. Appending would give 116
    // and writing over the start would leave 100, so only a real replacement passes.
    const std::filesystem::path log = mRoot / "Devises.log";
    std::ofstream(log) << std::string(100, 'x'); // an earlier log is replaced
    std::string windowsPath = log.string();
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    // The answers are used in order: the first tick is cancelled, the second gets the path,
    // written with backslashes.
    mDialogs.Cancel().AnswerFile(windowsPath);
    // No checkbox state is -1, so the 0 expected later also proves that the step ran.
    int logValueAfterCancel = -1;
    mUser.In(kAssistant)
        .Click(kWriteLogBox)
        .Check([&] { logValueAfterCancel = port::gui::DialogWindow::Active()->GetCheck(kWriteLogBox); })
        .Click(kWriteLogBox)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Click(CPUserAssistant::kQuitId);
    bool answer = false;
    VRLUserDevisesUpdateAssistant assistant(mGroupe, &answer);
    assistant.Run();
    EXPECT_EQ(logValueAfterCancel, 0);
    EXPECT_TRUE(assistant.IsWritingLog());
    EXPECT_TRUE(mSource.logGiven);
    ASSERT_TRUE(std::filesystem::exists(log));
    EXPECT_EQ(std::filesystem::file_size(log), 16u);
    const auto asked = mDialogs.CallsOf(CPDialogCallKind::kAskSaveFile);
    ASSERT_EQ(asked.size(), 2u);
}

// Uses no fixture, so no scripted source is registered: a source object is still returned, and its
// refusal must come with a text to show.
TEST(DevisesUpdateSource, WithoutADownloaderTheUpdateIsNotAvailable)
{
    Str255 error;
    EXPECT_FALSE(GetCurrencyRatesSource().IsAvailable());
    EXPECT_FALSE(GetCurrencyRatesSource().DownloadCurrencyRates("", Str255(), Str255(), {}, error, nullptr));
    EXPECT_GT(error.GetLength(), 0);
}

class DevisesUpdateCommand : public AppFixture {};

TEST_F(DevisesUpdateCommand, IsEnabledOnceTheProgramRunsAndDisabledAfter)
{
    ASSERT_TRUE(Start());
    bool enabled = false;
    // The result says that the command is known to the group; whether it can be chosen comes back
    // in the flag, hence the two checks.
    ASSERT_TRUE(CurrentGroupe->FindCommandStatus(kCmdDevisesUpdate, &enabled, nullptr));
    EXPECT_TRUE(enabled) << "the program installs its web rates source";
    Stop();
    EXPECT_FALSE(GetCurrencyRatesSource().IsAvailable());
}
