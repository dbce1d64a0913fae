/*
 * Drives CPPrefsDialog and its panes through scripted user steps and checks which pane shows, what
 * is saved and which number comes back. EditPane's Run loop turns hits into modifications and
 * returns exit hits to the dialog, and its SaveChanges appends to a vector shared with the
 * fixture. A test queues its steps on mUser and then calls Run, because the whole modal session
 * plays inside that one call. Panes reach their dialog through GetDialog, so they are destroyed
 * before it.
 */
#include "ui/dialogs/CPPrefsDialog.h"
#include "ui/dialogs/CPPrefsPane.h"

#include "foundation/CPException.h"
#include "foundation/CPScriptedDialogServices.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/Beep.h"
#include "resources/DialogTemplates.h"
#include "ui/views/CPGraphicEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kTemplateId = 9150;
constexpr uint32_t kTab = kStyleVisible | kStyleTabStop;
constexpr int32_t kFirstBlockButton = 101;
constexpr int32_t kSecondBlockButton = 201;
// Ids 1 to 7 belong to the dialog itself, and a pane's controls sit in a block of a hundred
// numbered from its pane id: 101 and 102 for pane 1, 201 for pane 2. Buttons 101 and 201 share the
// place (61, 20), which works because one block shows at a time.
constexpr DialogControlTemplate kControls[] = {
    {DialogControlKind::kStatic, 5, "", 61, 4, 250, 8, kStyleVisible},
    {DialogControlKind::kListBox, 6, "", 4, 4, 51, 150, kTab | kStyleBorder | kListOwnerDrawFixed | 0x0001},
    {DialogControlKind::kButton, 7, "", 61, 158, 250, 1, kStyleVisible | kStyleDisabled | kButtonOwnerDraw},
    {DialogControlKind::kButton, kFirstBlockButton, "Un", 61, 20, 50, 14, kTab | kButtonPush},
    {DialogControlKind::kButton, 102, "Deux", 61, 40, 50, 14, kTab | kButtonPush},
    {DialogControlKind::kButton, kSecondBlockButton, "Trois", 61, 20, 50, 14, kTab | kButtonPush},
    {DialogControlKind::kButton, 3, "Défaut", 61, 165, 50, 14, kTab | kButtonPush},
    {DialogControlKind::kButton, 4, "Revenir", 115, 165, 50, 14, kTab | kButtonPush},
    {DialogControlKind::kButton, 2, "Annuler", 200, 165, 50, 14, kTab | kButtonPush},
    {DialogControlKind::kButton, 1, "OK", 260, 165, 50, 14, kTab | kButtonDefault},
};
constexpr DialogTemplate kTemplate = {kTemplateId, "Préférences",     0,        0, 318,
                                      185,         kDialogSystemMenu, kControls};

// A pane that can revert, becomes modified when its first button is hit and records its saves.
class EditPane : public CPPrefsPane {
public:
    EditPane(CPPrefsDialog* dialog, const char* name, int16_t paneId, std::vector<std::string>& saved)
        : CPPrefsPane(dialog, Str255::FromUtf8(name), paneId, 900,
                      Str255::FromUtf8(std::string("Titre ") + name)),
          mSaved(saved), mName(name)
    {
    }
    bool CanRevert() override { return true; }
    void SaveChanges() override
    {
        // The throw comes before the push, so a failed save leaves no name in mSaved.
        if (mFailSave)
            throw CPException(int32_t(-36));
        mSaved.push_back(mName);
    }
    // Stays in the loop until the dialog calls a hit an exit, then hands that hit back unchanged.
    // With pane id 2 the base is 200, so control 201 marks the pane as modified and the waiting
    // goes on.
    int32_t Run(int16_t idBase, const void* request) override
    {
        mRequest = request;
        for (;;) {
            const int32_t hit = GetDialog()->WaitItemHit();
            if (hit == idBase + 1)
                SetModified(true);
            if (GetDialog()->IsExitHit(hit))
                return hit;
        }
    }

    std::vector<std::string>& mSaved;
    std::string mName;
    const void* mRequest = nullptr;
    bool mFailSave = false;
};

class PrefsDialog : public testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++mBeeps; });
        // The dialog refers to its template by number, so the registration comes first.
        port::gui::DialogWindow::RegisterTemplate(&kTemplate);
        mDialog = std::make_unique<CPPrefsDialog>(kTemplateId, nullptr, true, true);
        // Zeta is created first with number 1 and Alpha second with number 2, the reverse of their
        // alphabetical order, so a test can tell a pane's row from its number.
        mZeta = std::make_unique<EditPane>(mDialog.get(), "Zeta", 1, mSaved);
        mAlpha = std::make_unique<EditPane>(mDialog.get(), "Alpha", 2, mSaved);
    }
    void TearDown() override
    {
        mAlpha.reset();
        mZeta.reset();
        mDialog.reset();
        port::gui::DialogWindow::UnregisterTemplate(kTemplateId);
        // The hook captures this; left in place, a later beep would write to a destroyed fixture.
        port::SetBeepHook({});
    }
    bool Visible(int32_t id) { return mDialog->GetWindow()->IsControlVisible(id); }
    bool Enabled(int32_t id) { return mDialog->GetWindow()->IsControlEnabled(id); }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mServices;
    std::vector<std::string> mSaved;
    std::unique_ptr<CPPrefsDialog> mDialog;
    std::unique_ptr<EditPane> mZeta;
    std::unique_ptr<EditPane> mAlpha;
    int mBeeps = 0;
};

TEST_F(PrefsDialog, AnUnknownNumberShowsTheFirstSortedPaneAndIsWrittenBackAsZero)
{
    // Both blocks are visible in the template, yet neither shows until Run picks a pane.
    EXPECT_FALSE(Visible(kFirstBlockButton));
    EXPECT_FALSE(Visible(kSecondBlockButton));
    const int request = 7;
    mUser.In(kTemplateId)
        .Check([this] {
            // The index counts rows from 1 and is -1 once Run has ended.
            EXPECT_EQ(mDialog->GetCurrentIndex(), 1);
            EXPECT_TRUE(Visible(kSecondBlockButton)); // Alpha, pane id 2
            EXPECT_FALSE(Visible(kFirstBlockButton));
            Str255 row;
            EXPECT_EQ(mDialog->GetPaneList()->GetRowText(0, row), Str255::FromUtf8("Alpha"));
        })
        .Hit(1);
    // No pane has number 0, so the dialog falls back on its first row, Alpha. Alpha's own number
    // is 2, but 0 comes back.
    int16_t number = 0;
    mDialog->Run(number, &request);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(mAlpha->mRequest, &request);
    EXPECT_EQ(mDialog->GetCurrentIndex(), -1);
}

TEST_F(PrefsDialog, SortedPanesKeepTheirNumbersAndOkSavesEveryModifiedPane)
{
    mUser.In(kTemplateId)
        .Check([this] {
            EXPECT_TRUE(Visible(kFirstBlockButton)); // Zeta, number 1
            EXPECT_FALSE(Enabled(CPPrefsDialog::kRevertId));
        })
        .Hit(kFirstBlockButton)
        .Check([this] { EXPECT_TRUE(Enabled(CPPrefsDialog::kRevertId)); })
        .ClickRow(CPPrefsDialog::kPaneListId, 1) // the current pane: no switch
        .Check([this] { EXPECT_EQ(mDialog->GetCurrentIndex(), 2); })
        .ClickRow(CPPrefsDialog::kPaneListId, 0)
        .Check([this] {
            EXPECT_TRUE(Visible(kSecondBlockButton));
            EXPECT_FALSE(Visible(kFirstBlockButton));
        })
        .Hit(kSecondBlockButton)
        .Hit(1);
    // Number 1 opens Zeta, the second row. The click on row 0 switches to Alpha, whose number 2 is
    // written back. Zeta's change survives the switch, and OK saves in row order: Alpha, then
    // Zeta.
    int16_t number = 1;
    mDialog->Run(number, nullptr);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(mSaved, (std::vector<std::string>{"Alpha", "Zeta"}));
}

TEST_F(PrefsDialog, CancelSavesNothingAndAFailedSaveIsShownBeforeTheNext)
{
    mUser.In(kTemplateId).Hit(kSecondBlockButton).Hit(2);
    int16_t number = 2;
    mDialog->Run(number, nullptr);
    EXPECT_TRUE(mSaved.empty());
    mAlpha.reset();
    mZeta.reset();
    mDialog.reset();

    CPPrefsDialog again(kTemplateId, nullptr, true, false);
    EditPane first(&again, "Un", 1, mSaved);
    EditPane second(&again, "Deux", 2, mSaved);
    first.SetModified(true);
    first.mFailSave = true;
    second.SetModified(true);
    mUser.In(kTemplateId).Hit(1);
    number = 1;
    again.Run(number, nullptr);
    // The first pane throws from SaveChanges, yet the second is still saved: one error is shown
    // and one name recorded.
    EXPECT_EQ(mSaved, (std::vector<std::string>{"Deux"}));
    EXPECT_EQ(mServices.CallsOf(CPDialogCallKind::kError).size(), 1u);
}

// The window opens with the focus where keys act: on the pane's first field where it has one,
// else on the list of panes, where Down shows the next pane.
TEST_F(PrefsDialog, TheFocusStartsWhereKeysAct)
{
    mUser.In(kTemplateId)
        .Check([this] { EXPECT_EQ(mDialog->GetWindow()->GetFocusControl(), CPPrefsDialog::kPaneListId); })
        .Key(port::gui::kKeyDown)
        .Check([this] {
            EXPECT_EQ(mDialog->GetCurrentIndex(), 2);
            EXPECT_EQ(mDialog->GetWindow()->GetFocusControl(), CPPrefsDialog::kPaneListId);
        })
        .Hit(1);
    int16_t number = 2; // Alpha, the first row; Zeta (number 1) is the second
    mDialog->Run(number, nullptr);
    EXPECT_EQ(number, 1);
}

// The account's properties (template 2001) open in the first field of the pane shown: letters
// are typed there at once, with no click first.
TEST_F(PrefsDialog, TheAccountsPropertiesOpenInTheirFirstField)
{
    static constexpr int32_t kAccountProperties = 2001;
    static constexpr int32_t kNameField = 203;
    CPPrefsDialog dialog(kAccountProperties, nullptr, true, true);
    EditPane identity(&dialog, "Identité", 2, mSaved);
    EditPane settings(&dialog, "Paramètres", 3, mSaved);
    mUser.In(kAccountProperties)
        .Check([&dialog] { EXPECT_EQ(dialog.GetWindow()->GetFocusControl(), kNameField); })
        .Type("Dupont")
        .Check([&dialog] { EXPECT_EQ(dialog.GetWindow()->GetControlText(kNameField), "Dupont"); })
        .Hit(2);
    // No pane here has number 1, so the first sorted one, Identité, opens; its pane id 2 leads to
    // block 200 and the field 203.
    int16_t number = 1;
    dialog.Run(number, nullptr);
}

TEST_F(PrefsDialog, NamesAreCutTo31Characters)
{
    CPPrefsDialog dialog(kTemplateId, nullptr, true, false);
    const std::string longName(40, 'n');
    EditPane pane(&dialog, longName.c_str(), 1, mSaved);
    // Forty characters go in: the name keeps 31 of them, while the title keeps its full 46 (6 for
    // "Titre " and the 40).
    EXPECT_EQ(pane.GetName(), Str255::FromUtf8(std::string(31, 'n')));
    EXPECT_EQ(pane.GetTitle(), Str255::FromUtf8("Titre " + longName));

    // The row shows the cut name 3 pixels in, its baseline 9 below the row's top.
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    // The row starts 24 down and 2 across, so the text has to begin at x 5.
    const Rect row{24, 2, 36, 80};
    dialog.GetPaneList()->DrawRow(env, 0, row, false);
    const auto texts = device.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, std::string(31, 'n'));
    EXPECT_EQ(texts[0].args[0], 2 + 3);
    int32_t ascent = 0;
    int32_t descent = 0;
    device.GetFontMetrics(ascent, descent);
    // DrawText gets the top of the text, so the baseline is that plus the ascent minus 1: with an
    // ascent of 10, text placed at 24 has its baseline on row 33.
    EXPECT_EQ(texts[0].args[1] + ascent - 1, 24 + 9); // the baseline is the last row of the ascent
}

} // namespace
