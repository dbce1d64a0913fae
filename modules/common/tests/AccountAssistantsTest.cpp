// The account's assistants: the history date, the currency conversion and the loading of a
// downloaded statement, driven by the scripted user.

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountRecords.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/VRLCompteConvertDeviseAssistant.h"
#include "modules/common/VRLCompteLoadInternetDataAssistant.h"
#include "modules/common/VRLDesktopAccountModuleServices.h"
#include "modules/common/VRLHistoriqueAssistant.h"
#include "port/gui/DialogListBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "web/WebBrowserOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
constexpr int32_t kFirstList = 170;
constexpr int32_t kUseConvertedBox = 150;
constexpr int32_t kAddressField = 130;
constexpr int32_t kSiteButton = 140;
constexpr int32_t kFirstRadio = 160;

port::gui::DialogWindow& Window()
{
    return *port::gui::DialogWindow::Active();
}

// At namespace scope because RecordOpened is a plain function and can't capture a test's variable.
// It outlives each test, so a test that reads it clears it first.
std::vector<std::string> sOpened;

// Takes the browser's place: notes the address and answers true, as for an address that was
// opened.
bool RecordOpened(std::string_view address)
{
    sOpened.emplace_back(address);
    return true;
}

class AccountAssistants : public ::testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        // Runs after the members are built, so the group already exists when the container starts
        // and the account is initialised last.
        mContainer.Start();
        mCompte.Initialise(false);
    }

    port::gui::ScriptedUser mUser;
    VRLContainer mContainer;
    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    // Built from mFiles, so it must stay declared after it; it is then also destroyed before it.
    MemoryCompte mCompte{mFiles};
};

TEST_F(AccountAssistants, HistoryAnswersTrueOnSuiteAndFalseOtherwise)
{
    // Starts as the opposite of the expected value: if the check never ran, the test would fail.
    bool backEnabled = true;
    mUser.In(kAssistant)
        .Check([&] { backEnabled = Window().IsControlEnabled(CPUserAssistant::kBackId); })
        .Key(port::gui::kKeyReturn);
    EXPECT_TRUE(RunHistoriqueAssistant());
    EXPECT_FALSE(backEnabled);

    // The "Quitter" button and the window's close box are two ways of leaving, and both must
    // answer false.
    mUser.In(kAssistant).Hit(CPUserAssistant::kQuitId);
    EXPECT_FALSE(RunHistoriqueAssistant());
    mUser.In(kAssistant).CloseBox();
    EXPECT_FALSE(RunHistoriqueAssistant());

    // The desktop's services offer and run it.
    VRLDesktopAccountModuleServices services;
    EXPECT_TRUE(services.Offers(VRLAccountModule::kHistorique));
    EXPECT_TRUE(services.Offers(VRLAccountModule::kConvertDevise));
    mUser.In(kAssistant).Key(port::gui::kKeyReturn);
    EXPECT_TRUE(services.RunHistoriqueAssistant());
}

TEST_F(AccountAssistants, ConversionNeverOffersTheAccountsOwnCurrency)
{
    // With the group's own EUR this makes three currencies. An account in EUR is offered two of
    // them, USD first; one in JPY, which the group lacks, is offered all three.
    mGroupe.AddDevise(2, "USD", 0.9);
    mGroupe.AddDevise(3, "CHF", 1.05);
    mCompte.SetDeviseCode(FourCharLo("EUR "));
    int32_t offered = 0;
    bool firstSelected = false;
    mUser.In(kAssistant)
        .Check([&] {
            port::gui::DialogListBox list(&Window(), kFirstList);
            offered = list.Count();
            firstSelected = list.IsSelected(0);
        })
        .Click(kUseConvertedBox)
        .Key(port::gui::kKeyReturn);
    VRLConvertDeviseChoice choice;
    ASSERT_TRUE(RunCompteConvertDeviseAssistant(mCompte, choice));
    EXPECT_EQ(offered, 2);
    EXPECT_TRUE(firstSelected);
    EXPECT_EQ(choice.deviseCode, FourCharLo("USD ")); // the first line, the account's own left out
    EXPECT_TRUE(choice.useConverted);
    // True although the script touches no control for it, unlike useConverted, whose box it
    // clicks.
    EXPECT_TRUE(choice.openAfterwards);

    // Leaving keeps the caller's choice; a currency the group lacks hides nothing.
    mCompte.SetDeviseCode(FourCharLo("JPY "));
    mUser.In(kAssistant)
        .Check([&] { offered = port::gui::DialogListBox(&Window(), kFirstList).Count(); })
        .Hit(CPUserAssistant::kQuitId);
    // "XXX " is no currency of the group, so finding it again after the call shows that leaving
    // wrote nothing into the choice.
    VRLConvertDeviseChoice untouched{FourCharLo("XXX "), false, false};
    EXPECT_FALSE(RunCompteConvertDeviseAssistant(mCompte, untouched));
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(untouched.deviseCode, FourCharLo("XXX "));
}

TEST_F(AccountAssistants, InternetOpensOnlyWebAddressesAndAsksTheFileLast)
{
    CPScriptedDialogServices dialogs;
    // The opener is global: it is replaced before the assistant runs and reset below, so that
    // later tests don't record into sOpened.
    SetWebBrowserOpener(RecordOpened);
    sOpened.clear();
    VRLInternetSettings settings;
    settings.format = 1; // a value of the statement module: neither choice
    CPFileSpec file;

    // Both flags start true and must be turned false by the check on the second page, which proves
    // that the check ran.
    bool nextOnFormat = true;
    bool radioChecked = true;
    // Both pages show their texts whole (the labels before the fields included).
    std::vector<int32_t> clipped;
    // Called once on each page and adding to the same list, so one empty list at the end covers
    // both pages.
    auto recordClipped = [&] {
        for (const int32_t id : Window().ClippedTextControls())
            clipped.push_back(id);
    };
    // The two pages share one template, so their scripts are taken in the order queued: the
    // address page here, the format page next. The first address is not a web address and gives an
    // alert instead of reaching the opener. The second opens with its capitals kept, then Return
    // goes on.
    mUser.In(kAssistant)
        .Check(recordClipped)
        .Check([] { Window().SetControlText(kAddressField, "file:///etc/passwd"); })
        .Hit(kSiteButton)
        .Check([] { Window().SetControlText(kAddressField, "HTTPS://banque.example/releves"); })
        .Hit(kSiteButton)
        .Key(port::gui::kKeyReturn);
    // Format 1 matches neither radio button, so none is checked and "Suite" stays disabled.
    // Clicking the second button enables it, and Return can then end the page.
    mUser.In(kAssistant)
        .Check(recordClipped)
        .Check([&] {
            nextOnFormat = Window().IsControlEnabled(CPUserAssistant::kNextId);
            radioChecked = Window().GetCheck(kFirstRadio) != 0 || Window().GetCheck(kFirstRadio + 1) != 0;
        })
        .Click(kFirstRadio + 1)
        .Key(port::gui::kKeyReturn);
    // The answer to the file question, which comes once both pages are passed; it must be waiting
    // before the assistant starts.
    dialogs.AnswerFile("\\\\Téléchargements\\\\releve.qif");
    EXPECT_TRUE(RunCompteLoadInternetDataAssistant(settings, file));
    SetWebBrowserOpener(nullptr);

    EXPECT_EQ(clipped, std::vector<int32_t>{});
    EXPECT_EQ(sOpened, std::vector<std::string>{"HTTPS://banque.example/releves"});
    // One alert for two clicks on the site button: only the file: address was refused.
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_FALSE(nextOnFormat);
    EXPECT_FALSE(radioChecked);
    EXPECT_EQ(settings.format, VRLCompteLoadInternetDataAssistant::kFormatQifMonthFirst);
    EXPECT_EQ(PStringView(settings.address), "HTTPS://banque.example/releves");
    const std::vector<CPDialogCall> opens = dialogs.CallsOf(CPDialogCallKind::kAskOpenFile);
    ASSERT_EQ(opens.size(), 1u);
    // The order counts as well as the contents: the statement formats come first and the choice of
    // all files last.
    EXPECT_EQ(opens[0].fileTypes,
              (std::vector<FourCharCode>{FourCharLo(".QIF"), FourCharLo(".OFX"), FourCharLo(".TXT"),
                                         FourCharLo(".CSV"), FourCharLo(".TSV"), kAllFilesType}));

    // Cancelling the file answers false although both pages were passed.
    mUser.In(kAssistant).Key(port::gui::kKeyReturn);
    // No radio button is clicked this time: settings still holds the format chosen in the first
    // run, so Return is enough.
    mUser.In(kAssistant).Key(port::gui::kKeyReturn);
    dialogs.Cancel();
    EXPECT_FALSE(RunCompteLoadInternetDataAssistant(settings, file));
}

// The download page starts at its top, in the site's address, though the identifier below it
// selects its text: what is typed first is the address.
TEST_F(AccountAssistants, TheDownloadPageStartsInTheSitesAddress)
{
    CPScriptedDialogServices dialogs;
    VRLInternetSettings settings;
    CPFileSpec file;
    // Type sends its text to whichever control has the focus. Had the identifier taken it, the
    // address would have ended up there, which is why the identifier is checked to be empty at the
    // end.
    mUser.In(kAssistant)
        .Check([] { EXPECT_EQ(Window().GetFocusControl(), kAddressField); })
        .Type("https://banque.example")
        .Key(port::gui::kKeyReturn);
    mUser.In(kAssistant).Key(port::gui::kKeyReturn);
    // Cancelling the file question ends the run with false, yet the address typed on the first
    // page is already in settings.
    dialogs.Cancel();
    EXPECT_FALSE(RunCompteLoadInternetDataAssistant(settings, file));
    EXPECT_EQ(PStringView(settings.address), "https://banque.example");
    EXPECT_EQ(PStringView(settings.identifier), "");
}

TEST(WebSiteAddress, OnlyHttpAndHttpsWithAHost)
{
    const std::vector<std::pair<const char*, bool>> cases{
        {"http://banque.example", true},
        {"https://x", true},
        {"Http://x", true},
        {"http://", false},
        {"file:///etc", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"-http://x", false},
        {"ftp://x", false},
    };
    // The streamed text names the failing case, since all of them share this line.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsWebSiteAddress(Str255::FromUtf8(text)), expected) << text;
}

} // namespace
