/*
 * Checks how check boxes, radio buttons, tabs, static texts and the disabled text frame drive the
 * controls of a real dialog window. Most tests bind an item to a control of the shared dialog, act
 * through the item, the window or the scripted user, and then read the state back from the other
 * side. The radio buttons need a template of their own, which their test registers and removes
 * itself. Several items are put in an inner block because what they restore when destroyed is part
 * of what is tested.
 */
#include "ui/dialogs/tests/DialogFixture.h"

#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogDisabledTextItem.h"
#include "ui/dialogs/CPDialogRadioButton.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTabItem.h"
#include "ui/dialogs/CPDialogTextItem.h"

#include <string>
#include <vector>

using namespace dialogtest;

TEST_F(DialogTest, CheckBoxesCountClicksAsChanges)
{
    CPDialogCheckBox plain(mDialog.get(), kPlainCheck, false);
    CPDialogCheckBox automatic(mDialog.get(), kAutoCheck, false);
    // Both clicks are queued here and played later, one for each of the two waits below.
    mUser.Click(kPlainCheck).Click(kAutoCheck);
    EXPECT_EQ(mDialog->WaitItemHit(), kPlainCheck);
    EXPECT_FALSE(mDialog->IsExitHit(kPlainCheck));
    EXPECT_TRUE(plain.IsChecked());
    EXPECT_TRUE(plain.IsChanged());
    EXPECT_EQ(mDialog->WaitItemHit(), kAutoCheck);
    EXPECT_FALSE(mDialog->IsExitHit(kAutoCheck));
    EXPECT_TRUE(automatic.IsChecked()); // toggled by the control alone
    // The box is already checked, so the state stays the same; what changes is the mark. Setting
    // the state from code makes it the new starting point, and the earlier click no longer counts
    // as a change.
    plain.SetChecked(true);
    EXPECT_FALSE(plain.IsChanged());
    // The third state reads as not checked, and a toggle from it leads to checked rather than to
    // cleared.
    Window().SetCheck(kPlainCheck, CPDialogCheckBox::kIndeterminate);
    EXPECT_FALSE(plain.IsChecked());
    plain.Toggle();
    EXPECT_TRUE(plain.IsChecked());
}

namespace {

// Id 22 is left out on purpose of the range 20 to 24 used below, so clearing a range has to cope
// with an id that has no control. Button 23 is an automatic radio button, the others are plain
// ones.
constexpr DialogControlTemplate kRadios[] = {
    {DialogControlKind::kButton, 20, "A", 5, 5, 40, 10, kStyleVisible | kButtonRadio},
    {DialogControlKind::kButton, 21, "B", 5, 17, 40, 10, kStyleVisible | kButtonRadio},
    {DialogControlKind::kButton, 23, "D", 5, 29, 40, 10, kStyleVisible | kButtonAutoRadio},
    {DialogControlKind::kButton, 24, "E", 5, 41, 40, 10, kStyleVisible | kButtonRadio},
};
constexpr DialogTemplate kRadioTemplate = {9101, "Radio", 0, 0, 80, 60, 0, kRadios};

} // namespace

TEST(RadioButtons, SelectingOneClearsTheOthersOfItsRange)
{
    port::gui::EnsureApplication();
    port::gui::DialogWindow::RegisterTemplate(&kRadioTemplate);
    {
        CPDialog dialog(kRadioTemplate.id);
        dialog.Show();
        port::gui::DialogWindow& window = *dialog.GetWindow();
        // Checks three buttons at once through the window, a state the items would not leave
        // behind. Building button 21 as selected must then clear 20, 23 and 24 and set 21, hence
        // 0, 1, 0, 0.
        for (const int32_t id : {20, 23, 24})
            window.SetCheck(id, 1);
        CPDialogRadioButton b(&dialog, 21, 20, 24, true);
        EXPECT_EQ((std::vector<int32_t>{window.GetCheck(20), window.GetCheck(21), window.GetCheck(23),
                                        window.GetCheck(24)}),
                  (std::vector<int32_t>{0, 1, 0, 0}));
        window.SetCheck(23, 1);
        // Deselecting clears the item's own button and leaves the rest of the range alone, so 23
        // stays checked.
        b.SetSelected(false);
        EXPECT_EQ(window.GetCheck(21), 0);
        EXPECT_EQ(window.GetCheck(23), 1);

        // A second item over the same range, this time selected by a click: 24 becomes selected
        // and changed, and 23, checked by hand above, is cleared.
        CPDialogRadioButton e(&dialog, 24, 20, 24, false);
        port::gui::ScriptedUser user;
        user.Click(24);
        EXPECT_EQ(dialog.WaitItemHit(), 24);
        EXPECT_FALSE(dialog.IsExitHit(24));
        EXPECT_TRUE(e.IsSelected());
        EXPECT_TRUE(e.IsChanged());
        EXPECT_EQ(window.GetCheck(23), 0);
    }
    port::gui::DialogWindow::UnregisterTemplate(kRadioTemplate.id);
}

TEST_F(DialogTest, TabCaptionsGiveTheirTabs)
{
    // The caption is cut at semicolons. An empty part in the middle remains as a tab without a
    // label, while a semicolon at the end adds no tab and an empty caption gives none. Labels are
    // compared in the single-byte encoding of Str255, where é is the byte E9.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Opération;Pro;Sous-opérations", {"Op\xE9ration", "Pro", "Sous-op\xE9rations"}},
        {"Un;;Deux", {"Un", "", "Deux"}},
        {"Un;Deux;", {"Un", "Deux"}},
        {"", {}},
    };
    for (const auto& [caption, labels] : cases) {
        // The item makes its tabs from the control's text when it is built, so the caption has to
        // be set before.
        Window().SetControlText(kTabs, std::string(Str255::FromUtf8(caption).View()));
        CPDialogTabItem tabs(mDialog.get(), kTabs);
        std::vector<std::string> shown;
        for (int32_t i = 0; i < tabs.GetTabCount(); ++i)
            shown.push_back(Window().GetTabLabel(kTabs, i));
        EXPECT_EQ(shown, labels) << caption;
        // The same control serves every case, so its tabs are removed before the next one. Tabs of
        // the item count from 1, whereas the window's labels above count from 0.
        while (tabs.GetTabCount() > 0)
            tabs.RemoveTab(1);
    }
}

TEST_F(DialogTest, TabsShowTheirRangesOnly)
{
    Window().SetControlText(kTabs, "Un;Deux;Trois;Quatre");
    CPDialogTabItem tabs(mDialog.get(), kTabs);
    const Rect before = mDialog->GetItemBounds(kPlainCheck);
    const Rect marker = mDialog->GetItemBounds(kEdit);
    const Rect reference = mDialog->GetItemBounds(kMultiLineEdit);
    tabs.SetTabControls(1, kEdit, kEdit);
    // The last two ids give a marker and a reference: the range moves by the distance between
    // them. The template has kEdit at 10 and kMultiLineEdit at 26, so the check boxes go down by
    // 16 dialog units. Both start at the same left edge, so left does not change.
    tabs.SetTabControls(2, kPlainCheck, kAutoCheck, kEdit, kMultiLineEdit);
    tabs.SetTabControls(3, kPushButton, kPushButton);
    tabs.SetTabControls(4, kSecondEdit, kSecondEdit);
    tabs.SetTabControls(31, kLastEdit, kLastEdit);
    EXPECT_EQ(mDialog->GetItemBounds(kPlainCheck).top, before.top + (reference.top - marker.top));
    EXPECT_EQ(mDialog->GetItemBounds(kPlainCheck).left, before.left);

    tabs.SelectTab(2);
    EXPECT_EQ(tabs.GetSelectedTab(), 2);
    EXPECT_FALSE(Window().IsControlVisible(kEdit));
    EXPECT_TRUE(Window().IsControlVisible(kPlainCheck));
    EXPECT_FALSE(Window().IsControlVisible(kSecondEdit));
    EXPECT_TRUE(Window().IsControlVisible(kLastEdit)); // tab 31 owns nothing
    // Shown by hand so that a second selection of tab 2 would betray itself by hiding it again.
    Window().ShowControl(kEdit, true);
    tabs.SelectTab(2);
    EXPECT_TRUE(Window().IsControlVisible(kEdit)); // the tab shown already changes nothing

    // The tabs behind the removed one move up and take their ranges along: the former tab 4 is now
    // tab 3 and shows kSecondEdit.
    tabs.RemoveTab(3);
    EXPECT_EQ(tabs.GetTabCount(), 3);
    tabs.SelectTab(3);
    EXPECT_TRUE(Window().IsControlVisible(kSecondEdit));
    EXPECT_FALSE(Window().IsControlVisible(kPushButton)); // the removed tab's range kept its state

    // Changes the control's selection behind the item's back, as a user's click on a tab would;
    // index 0 here is the item's tab 1. The hit that follows makes the item catch up.
    Window().SetCurrentTab(kTabs, 0);
    mUser.Hit(kTabs);
    EXPECT_EQ(mDialog->WaitItemHit(), kTabs);
    EXPECT_FALSE(mDialog->IsExitHit(kTabs));
    EXPECT_TRUE(Window().IsControlVisible(kEdit)); // the page follows the selection at the hit
    EXPECT_FALSE(Window().IsControlVisible(kSecondEdit));
}

TEST_F(DialogTest, StaticTextFontsNumbersAndClicks)
{
    struct FontCase {
        int16_t family, size, style;
        const char* face;
        int32_t pixels, weight;
    };
    // The two Arial rows follow the usual 96 dots per inch: 8 points give 10.67, rounded to 11
    // pixels, and 12 give 16. The other two rows do not, since 9 gives 11 and 8 gives 12, so
    // height depends on the family too. So does weight: style 1 gives 700 in one and 800 in the
    // other.
    const FontCase fonts[] = {
        {1, 9, 1, "MS Sans Serif", 11, 700},
        {2, 8, 0, "Arial", 11, 400},
        {0, 8, 0, "MS Sans Serif", 12, 400},
        {2, 12, 1, "Arial", 16, 800},
    };
    for (const FontCase& c : fonts) {
        const port::gui::ControlFont font = CPDialogStaticTextItem::MakeFont(c.family, c.size, c.style);
        EXPECT_EQ(font.face, c.face);
        EXPECT_EQ(font.pixelHeight, c.pixels) << c.family << "," << c.size;
        EXPECT_EQ(font.weight, c.weight);
    }
    {
        CPDialogStaticTextItem label(mDialog.get(), kStatic, Str255::FromUtf8("Solde"), true);
        label.SetFont(2, 14, kTextStyleItalic);
        EXPECT_TRUE(Window().GetControlFont(kStatic).italic);
        mUser.Click(kStatic);
        EXPECT_EQ(mDialog->WaitItemHit(), kStatic);
    }
    EXPECT_FALSE(Window().GetControlFont(kStatic).italic); // the dialog's font is back
    // Numbers are shown the French way, with a space between thousands, a decimal comma and two
    // decimals, so 1234.5 becomes "1 234,50". The sign stays directly before the first digit.
    for (const auto& [value, text] : {std::pair{1234.5, "1 234,50"}, std::pair{-1234.5, "-1 234,50"}}) {
        CPDialogNumStaticItem number(mDialog.get(), kStatic, value, 2, true);
        Str255 shown;
        number.GetText(shown);
        EXPECT_EQ(shown.ToUtf8(), text);
    }
}

TEST_F(DialogTest, DisabledTextFrameStandsInForItsControl)
{
    CPDialogTextItem field(mDialog.get(), kEdit, Str255::FromUtf8("Note"), false);
    const Rect edit = mDialog->GetItemBounds(kEdit);
    {
        CPDialogDisabledTextItem frame(mDialog.get(), kOwnerDrawn, kEdit);
        // The frame leaves its place in the template and surrounds the edit field by one pixel on
        // each side. Rect takes top, left, bottom, right; the casts are needed because the sums
        // are int and braces refuse to narrow them.
        EXPECT_EQ(mDialog->GetItemBounds(kOwnerDrawn),
                  (Rect{int16_t(edit.top - 1), int16_t(edit.left - 1), int16_t(edit.bottom + 1),
                        int16_t(edit.right + 1)}));
        EXPECT_TRUE(Window().IsControlVisible(kEdit));
        EXPECT_FALSE(Window().IsControlVisible(kOwnerDrawn));
        // Exactly one of the two is visible at a time: the edit while usable, the frame while not.
        frame.SetUsable(false);
        EXPECT_FALSE(Window().IsControlVisible(kEdit));
        EXPECT_TRUE(Window().IsControlVisible(kOwnerDrawn));
        frame.SetUsable(true);
    }
    // Destroying the frame item shows its own control again, though it was hidden a moment before,
    // and the field's text has survived the switching.
    EXPECT_TRUE(Window().IsControlVisible(kEdit));
    EXPECT_TRUE(Window().IsControlVisible(kOwnerDrawn));
    Str255 text;
    field.GetText(text);
    EXPECT_EQ(text.ToUtf8(), "Note");
}
