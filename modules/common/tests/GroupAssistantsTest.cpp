// The new-accounts assistant (its steps, its pages and the group it lets the container make) and
// the group set-up assistant's model lists.

#include "foundation/CPResourceSet.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/VRLCompte.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/VRLUserNewDizorodAssistant.h"
#include "modules/common/VRLUserUserAssistant.h"
#include "platform/win/tests/GroupFilesFixture.h"
#include "port/gui/DialogListBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/tests/ScriptedUserFailures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace groupassistantstest {

namespace {

// Drives two multi-page assistants with queued user input and checks the pages, the entries filled
// in and the files made. Each test first queues keys, clicks and check lambdas, then calls the
// function that runs the assistant. The queue is played while that call lasts, so the lambdas see
// the open window and the code after the call sees the results. Answers to file dialogs are queued
// separately. The first fixture runs the new-accounts assistant alone, the second runs it through
// the container and reads the files back from disk, and the third runs the group set-up assistant
// on model lists written by the test.
constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
// The box of entry i has id 150 + i, so "Compte Epargne", entry 2, is ticked by box 152.
constexpr int32_t kFirstBox = 150;
constexpr int32_t kNameField = 130;
constexpr int32_t kBalanceField = 131;
constexpr int32_t kFirstList = 170;
constexpr int32_t kFirstButton = 140;

port::gui::DialogWindow& Window()
{
    // Dereferences the active dialog unchecked, so this and the helpers built on it belong inside
    // a Check step, which runs while the assistant is open.
    return *port::gui::DialogWindow::Active();
}

std::string Text(int32_t id)
{
    // Control text comes back as bytes in the dialog's own encoding. It is converted to UTF-8 so
    // that accented titles compare equal to the literals here.
    return Str255::FromBytes(Window().GetControlText(id)).ToUtf8();
}

std::string Title()
{
    return Text(CPUserAssistant::kTitleId);
}

// Ticks only "Compte Epargne" on the first page.
void TickOnlyEpargne(port::gui::ScriptedUser& user)
{
    // All boxes start ticked, so a click unticks: clicking boxes 0, 1 and 3 leaves only entry 2.
    // Nothing happens until the assistant runs.
    user.In(kAssistant).Click(kFirstBox).Click(kFirstBox + 1).Click(kFirstBox + 3);
}

class NewDizorodAssistant : public ::testing::Test {
protected:
    void SetUp() override { port::gui::EnsureApplication(); }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mDialogs;
    CPFileSpec mFile;
    NewCompteEntries mEntries;
};

} // namespace

TEST_F(NewDizorodAssistant, EntriesStartResetAndOnlyTickedPagesAreVisited)
{
    // Stale values are put in first, to show that constructing the assistant overwrites them
    // rather than keeping what the caller passed.
    mEntries[0].create = 0;
    mEntries[2].name = Str255::FromUtf8("ancien");
    mEntries[2].balance = 9.0;
    mEntries[1].titres = 1;
    VRLUserNewDizorodAssistant assistant(&mFile, &mEntries);
    for (size_t index = 0; index < mEntries.size(); ++index) {
        EXPECT_EQ(mEntries[index].create, 1);
        // Only the last of the entries starts with titres set. The 1 stored in entry 1 above must
        // be back to 0.
        EXPECT_EQ(mEntries[index].titres, index == 3 ? 1 : 0);
        EXPECT_EQ(mEntries[index].balance, 0.0);
    }
    EXPECT_EQ(mEntries[2].name.ToUtf8(), "Compte Epargne");

    // Leaves entry 2 as the only ticked one. Its page is step 4, as entry i has step i + 2.
    mEntries[0].create = mEntries[1].create = mEntries[3].create = 0;
    struct Move {
        int16_t from;
        bool next;
        int16_t to; // 0: none
    };
    // Forward, step 1 jumps over 2 and 3 to 4, and 4 jumps over 5 to 6. Backward, 6 returns to 4
    // and 4 to 1. Step 7 has no way back, although 6 leads to it.
    for (const Move& move : {Move{1, true, 4}, Move{4, true, 6}, Move{6, true, 7}, Move{7, true, 0},
                             Move{6, false, 4}, Move{4, false, 1}, Move{1, false, 0}, Move{7, false, 0}}) {
        int16_t step = move.from;
        const bool found = move.next ? assistant.GetNextStep(step) : assistant.GetPreviousStep(step);
        EXPECT_EQ(found, move.to != 0) << move.from;
        // The step is passed by reference: it is changed when a step is found and must keep its
        // value when none is.
        EXPECT_EQ(step, move.to != 0 ? move.to : move.from) << move.from;
    }
}

TEST_F(NewDizorodAssistant, NothingTickedDisablesSuiteEvenForReturn)
{
    // Four clicks untick the four boxes that start ticked.
    mUser.In(kAssistant).Click(kFirstBox).Click(kFirstBox + 1).Click(kFirstBox + 2).Click(kFirstBox + 3);
    mUser.Check([] { EXPECT_FALSE(Window().IsControlEnabled(CPUserAssistant::kNextId)); });
    // Return normally acts as the next button, so the unchanged title proves that the key does not
    // get past the disabled button.
    mUser.Key(port::gui::kKeyReturn).Check([] {
        EXPECT_EQ(Title(), "Bienvenue dans l'assistant de création de comptes");
    });
    mUser.Click(CPUserAssistant::kQuitId);
    EXPECT_FALSE(RunNewDizorodAssistant(mFile, mEntries));
}

TEST_F(NewDizorodAssistant, ABalanceTypedStaysWhenGoingBackAndOnAndACancelledSaveKeepsTheLastPage)
{
    TickOnlyEpargne(mUser);
    mUser.Key(port::gui::kKeyReturn).Check([] {
        EXPECT_EQ(Title(), "Compte Epargne");
        EXPECT_EQ(Text(kNameField), "Compte Epargne");
        // Both fields are set directly, without key presses. They are read when the page is left,
        // here by going back.
        Window().SetControlText(kBalanceField, "1500");
        Window().SetControlText(kNameField, "  "); // a blank name gets the proposed one back
    });
    mUser.Click(CPUserAssistant::kBackId).Check([] {
        EXPECT_EQ(Title(), "Bienvenue dans l'assistant de création de comptes");
    });
    mUser.Key(port::gui::kKeyReturn).Check([] {
        // The amount is written back from the stored value, with a comma and two decimals, so
        // "1500" reappears as "1500,00".
        EXPECT_EQ(Text(kBalanceField), "1500,00");
        EXPECT_EQ(Text(kNameField), "Compte Epargne");
    });
    // The first Return leaves the account page for the creation page. The second opens the save
    // dialog, which is cancelled, so the title is still that of the creation page.
    mUser.Key(port::gui::kKeyReturn).Key(port::gui::kKeyReturn).Check([] {
        EXPECT_EQ(Title(), "Création des comptes");
    });
    mUser.Key(port::gui::kKeyReturn);
    // Answers are used in order: the cancel goes to the first save dialog and the path to the one
    // opened by the last Return. That makes the two calls counted below.
    mDialogs.Cancel().AnswerFile("\\tmp\\Mes comptes.GDC");

    ASSERT_TRUE(RunNewDizorodAssistant(mFile, mEntries));
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAskSaveFile).size(), 2u);
    // The file spec holds the name without its folder or its extension.
    EXPECT_EQ(PStringView(mFile.name), "Mes comptes");
    EXPECT_EQ(mEntries[2].create, 1);
    EXPECT_EQ(mEntries[0].create, 0);
    EXPECT_EQ(mEntries[2].balance, 1500.0);
}

// The opening balance typed key by key reads as every typed amount: "1,234" (more decimals than
// two) or "12 50" is refused with the field's message and the page stays; "1.234" is 1 234.
TEST_F(NewDizorodAssistant, ATypedBalanceReadsOneWayOrThePageStays)
{
    TickOnlyEpargne(mUser);
    mUser.Key(port::gui::kKeyReturn);
    // The steps run after this loop has ended, so the lambda captures the pointer by value. A
    // reference to the loop variable would dangle by then.
    for (const char* refused : {"1,234", "12 50", "1.2.3"}) {
        mUser
            .Check([] {
                Window().SetFocusControl(kBalanceField);
                // Selects the whole field so that the next amount replaces the refused one instead
                // of being added to it.
                Window().SetSelection(kBalanceField, 0, -1);
            })
            .Type(refused)
            .Key(port::gui::kKeyReturn)
            .Check([refused] { EXPECT_EQ(Title(), "Compte Epargne") << refused; });
    }
    mUser
        .Check([] {
            Window().SetFocusControl(kBalanceField);
            Window().SetSelection(kBalanceField, 0, -1);
        })
        .Type("1.234")
        .Key(port::gui::kKeyReturn)
        .Check([] { EXPECT_NE(Title(), "Compte Epargne"); })
        .Click(CPUserAssistant::kQuitId);
    RunNewDizorodAssistant(mFile, mEntries);
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    // One alert for each refused amount; the accepted "1.234" adds none.
    ASSERT_EQ(alerts.size(), 3u);
    for (const CPDialogCall& alert : alerts)
        EXPECT_EQ(alert.text,
                  "Ce nombre est incorrect. La virgule marque les décimales ; le point et l'espace "
                  "ne séparent que les milliers. Ce champ garde au plus 2 décimale(s).");
    // The entry holds the amount although the assistant was quit, because it is stored on leaving
    // the page and not at the end.
    EXPECT_EQ(mEntries[2].balance, 1234.0);
}

namespace {

// Here the inherited mUser answers the file dialogs and mScript works the assistant's window,
// whereas in the fixture above mUser is the one that works the window.
class NewGroupeThroughTheAssistant : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        GroupFilesFixture::SetUp();
        mContainer->Start();
        SetNewDizorodService(&mService);
    }
    void TearDown() override
    {
        // The service is a member of the fixture, so its registration is cleared before the member
        // is destroyed and before the base fixture takes its own state down.
        SetNewDizorodService(nullptr);
        GroupFilesFixture::TearDown();
    }

    port::gui::ScriptedUser mScript;
    VRLNewDizorodAssistantService mService;
};

} // namespace

TEST_F(NewGroupeThroughTheAssistant, OneSavingsAccountInItsGroupFolder)
{
    TickOnlyEpargne(mScript);
    // The space separates thousands, so "1 500,00" must reach the account file as 1500.0.
    mScript.Key(port::gui::kKeyReturn).Check([] { Window().SetControlText(kBalanceField, "1 500,00"); });
    mScript.Key(port::gui::kKeyReturn).Key(port::gui::kKeyReturn);
    mUser.AnswerFile(std::string(PStringView(Folder().folder)) + "Mes comptes.GDC");

    ASSERT_TRUE(mContainer->NewGroupeWithDizorod());
    // The answer names a file directly in the test folder, yet the group is put in a new subfolder
    // bearing its name, with the account's two files beside it.
    EXPECT_TRUE(std::filesystem::exists(Disk("Mes comptes/Mes comptes.GDC")));
    EXPECT_TRUE(std::filesystem::exists(Disk("Mes comptes/Compte Epargne.CPT")));
    EXPECT_TRUE(std::filesystem::exists(Disk("Mes comptes/Compte Epargne.RSC")));
    ASSERT_NE(CurrentGroupe, nullptr);
    ASSERT_EQ(CurrentGroupe->GetCompteCount(), 1);
    CPFileSpec reference;
    // Account positions count from 1, so 1 is the only valid one here.
    ASSERT_TRUE(CurrentGroupe->GetCompteRef(1, reference, false));
    EXPECT_EQ(PStringView(reference.name), "Compte Epargne");

    // Documents are closed before the file is read, so the check covers what is on disk once the
    // container has finished with it.
    mContainer->CloseAllDocuments();
    const std::string compte = Contents("Mes comptes/Compte Epargne.CPT");
    // The balance is a double at offset 296, so the file needs at least 296 + 8 = 304 bytes before
    // the copy.
    ASSERT_GE(compte.size(), 304u);
    double balance = 0.0;
    std::memcpy(&balance, compte.data() + 296, sizeof balance);
    EXPECT_EQ(balance, 1500.0);
}

namespace {

class GroupSetupAssistant : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        GroupFilesFixture::SetUp();
        mContainer->Start();
        mGroupe = std::make_unique<MemoryGroupe>("EUR");
    }
    void TearDown() override
    {
        // The group is destroyed while the base fixture is still set up, the reverse of the order
        // in SetUp.
        mGroupe.reset();
        GroupFilesFixture::TearDown();
    }
    void Devise(const std::string& file, const std::string& lines)
    {
        // Writes the title line, then the given records. Fields are separated by tabs and each
        // line ends with a carriage return.
        Make("Modèles/Devises/" + file, "Nom\tTaux\tBase\tMonnaie\tSymbol\r" + lines);
    }
    // Row texts of the page's list and which are selected.
    static std::vector<std::pair<std::string, bool>> Rows()
    {
        port::gui::DialogListBox list(&Window(), kFirstList);
        std::vector<std::pair<std::string, bool>> rows;
        for (int32_t row = 0; row < list.Count(); ++row)
            rows.emplace_back(Str255::FromBytes(list.Text(row)).ToUtf8(), list.IsSelected(row));
        // Sorted so that no test depends on the order of the folder listing. Comparison is by
        // byte, so "USD" comes before "eur".
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    port::gui::ScriptedUser mScript;
    std::unique_ptr<MemoryGroupe> mGroupe;
};

} // namespace

TEST_F(GroupSetupAssistant, DevisesListsOnlyVisibleTextFilesAndSkipsTheTitleLine)
{
    Devise("USD.TXT", "USD\t0,92\t1\tDollar\t$\r");
    // A list whose first line holds a record rather than the titles.
    Make("Modèles/Devises/eur.txt", "GBP\t1,17\t1\tLivre\tL\rCHF\t1,05\t1\tFranc\tF\r");
    Make("Modèles/Devises/notes.doc");
    Make("Modèles/Devises/.GBP.TXT");
    using Rows_t = std::vector<std::pair<std::string, bool>>;
    // Two Returns pass the welcome page and step 1.
    mScript.In(kAssistant).Key(port::gui::kKeyReturn).Key(port::gui::kKeyReturn).Check([] {
        EXPECT_EQ(Title(), "Étape 2 sur 5 : Devises");
        EXPECT_EQ(Rows(), (Rows_t{{"USD", false}, {"eur", true}}));
    });
    // No row selected: every list is imported.
    mScript.Check([] { port::gui::DialogListBox(&Window(), kFirstList).ClearSelection(); });
    mScript.Click(kFirstButton).Click(CPUserAssistant::kQuitId);
    RunGroupSetupAssistant();

    CPResourceSet& devises = CurrentGroupe->GetDevisesSet();
    EXPECT_TRUE(devises.NameExists(Str255::FromUtf8("USD")));
    EXPECT_TRUE(devises.NameExists(Str255::FromUtf8("CHF")));
    // The first line of a list is its titles, whatever it holds.
    EXPECT_FALSE(devises.NameExists(Str255::FromUtf8("GBP")));
    const auto messages = mUser.CallsOf(CPDialogCallKind::kMessage);
    // Importing both lists gives a single message, not one per list.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Les devises sélectionnées ont été ajoutées.");
}

TEST_F(GroupSetupAssistant, ListsNamedAfterAGroupCurrencyStartSelected)
{
    // "EUR.TXT" and "eur.txt" must be two separate files, which needs a file system that tells
    // case apart. The expected rows show the rule: case is ignored, and the currency may be
    // followed by a space and more text, but "EURO" is another word.
    for (const char* file : {"EUR.TXT", "eur.txt", "EUR 2000.TXT", "EURO.TXT"})
        Devise(file, "");
    using Rows_t = std::vector<std::pair<std::string, bool>>;
    mScript.In(kAssistant).Key(port::gui::kKeyReturn).Key(port::gui::kKeyReturn).Check([] {
        EXPECT_EQ(Rows(), (Rows_t{{"EUR", true}, {"EUR 2000", true}, {"EURO", false}, {"eur", true}}));
    });
    mScript.Key(port::gui::kKeyReturn).Check([] {
        EXPECT_EQ(Title(), "Étape 3 sur 5 : Catégories");
        // This test made no category list, so there is nothing to import and the button is
        // disabled.
        EXPECT_FALSE(Window().IsControlEnabled(kFirstButton));
    });
    mScript.Click(CPUserAssistant::kQuitId);
    RunGroupSetupAssistant();
}

// Every page shows its texts whole; a three-line explanation pushes the page's items down
// rather than under them, and they stay above the navigation buttons.
TEST_F(GroupSetupAssistant, EveryPageShowsItsTextsWhole)
{
    struct Page {
        std::string title;
        std::vector<int32_t> clipped;
        bool itemsBelowExplanation = true;
        bool itemsAboveButtons = true;
    };
    std::vector<Page> pages;
    // Only gathers measurements while the window is open. They are judged after the run, when each
    // failure can be reported with its page title.
    auto record = [&] {
        port::gui::DialogWindow& window = Window();
        Page page{Title(), window.ClippedTextControls()};
        port::gui::WindowRect explanation;
        port::gui::WindowRect buttons;
        window.GetControlRect(CPUserAssistant::kExplanationId, explanation);
        window.GetControlRect(CPUserAssistant::kQuitId, buttons);
        for (int32_t id = CPUserAssistant::kFirstPageControl; id <= CPUserAssistant::kLastPageControl; ++id) {
            port::gui::WindowRect item;
            // Ids in the page range that are hidden or absent on the current page are skipped, so
            // they cannot affect the result.
            if (!window.IsControlVisible(id) || !window.GetControlRect(id, item))
                continue;
            // Once false, the flag stays false for the page. Coordinates grow downwards, and an
            // item may touch the explanation's edge: with a bottom of 90, a top of 90 passes and
            // 89 fails.
            page.itemsBelowExplanation = page.itemsBelowExplanation && item.top >= explanation.bottom;
            page.itemsAboveButtons = page.itemsAboveButtons && item.bottom <= buttons.top;
        }
        pages.push_back(page);
    };
    mScript.In(kAssistant).Check(record);
    // One record on the welcome page and one after each of five Returns give six pages, so index 4
    // is step 4.
    for (int next = 0; next < 5; ++next)
        mScript.Key(port::gui::kKeyReturn).Check(record);
    mScript.Click(CPUserAssistant::kQuitId);
    RunGroupSetupAssistant();

    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[4].title, "Étape 4 sur 5 : Affectations");
    for (const Page& page : pages) {
        EXPECT_EQ(page.clipped, std::vector<int32_t>{}) << page.title;
        EXPECT_TRUE(page.itemsBelowExplanation) << page.title;
        EXPECT_TRUE(page.itemsAboveButtons) << page.title;
    }
}

}  // namespace groupassistantstest
