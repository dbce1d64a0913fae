/*
 * Pins down the contract between a dialog and its caller: which user actions give a hit, what the
 * wait does itself and what is left to the exit test. Further tests cover the table of items,
 * positions, drawing and windows that lie behind. Steps are queued first and played inside the
 * wait. Where an action should give no hit, a Hit on some other control is queued after it, so
 * that the wait ends and returning that control proves the silence.
 */
#include "ui/dialogs/tests/DialogFixture.h"

#include "foundation/CPException.h"
#include "port/gui/OffscreenImage.h"
#include "ui/dialogs/CPDialogButton.h"
#include "ui/dialogs/CPDialogCustomItem.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPSplashDialog.h"
#include "ui/dialogs/CPStackDialogPos.h"
#include "ui/views/CPGraphicEnv.h"

using namespace dialogtest;
using port::gui::kKeyEscape;
using port::gui::kKeyReturn;
using port::gui::kKeyTab;

TEST_F(DialogTest, TableHasTheHighestIdAndItemsOnOneIdStack)
{
    EXPECT_EQ(mDialog->GetItemCount(), 12);
    {
        // The table ends at id 12, so an item for 13 can be built but is not found.
        CPDialogItem outside(mDialog.get(), 13);
        EXPECT_EQ(mDialog->GetItem(13), nullptr);
    }
    // Items on one id form a stack: the newest answers, and destroying it uncovers the one below.
    // Pointers are used so that the test can end the second item before the first.
    auto first = std::make_unique<CPDialogItem>(mDialog.get(), kPlainCheck);
    auto second = std::make_unique<CPDialogItem>(mDialog.get(), kPlainCheck);
    EXPECT_EQ(mDialog->GetItem(kPlainCheck), second.get());
    second.reset();
    EXPECT_EQ(mDialog->GetItem(kPlainCheck), first.get());
    first.reset();
    EXPECT_EQ(mDialog->GetItem(kPlainCheck), nullptr);
}

TEST_F(DialogTest, EscapeGivesTheCancelHitFromEitherKindOfEdit)
{
    mDialog->GetWindow()->SetFocusControl(kEdit);
    mUser.Key(kKeyEscape);
    EXPECT_EQ(mDialog->WaitItemHit(), 2);
    mDialog->GetWindow()->SetFocusControl(kMultiLineEdit);
    mUser.Key(kKeyEscape);
    EXPECT_EQ(mDialog->WaitItemHit(), 2); // through the cancel command posted to the dialog
    mDialog->EnableControl(2, false);
    // Had Escape still given the cancel hit, the wait would return 2 before reaching the push
    // button.
    mUser.Key(kKeyEscape).Hit(kPushButton);
    EXPECT_EQ(mDialog->WaitItemHit(), kPushButton); // a disabled cancel gives no hit
}

TEST_F(DialogTest, ReturnWithDisabledDefaultGivesNoHitAndKeepsWaiting)
{
    mDialog->GetWindow()->SetFocusControl(kEdit);
    mDialog->EnableControl(1, false);
    mUser.Key(kKeyReturn).Hit(kPushButton);
    EXPECT_EQ(mDialog->WaitItemHit(), kPushButton);
    mDialog->EnableControl(1, true);
    mUser.Key(kKeyReturn);
    EXPECT_EQ(mDialog->WaitItemHit(), 1);
}

TEST_F(DialogTest, TabbingOntoAnEditIsAHitOntoAButtonNot)
{
    // The four tabs land on kPlainCheck, kAutoCheck, kPushButton and kSecondEdit; the static text
    // between the last two is no tab stop.
    mDialog->GetWindow()->SetFocusControl(kMultiLineEdit);
    mUser.Key(kKeyTab).Key(kKeyTab).Key(kKeyTab).Key(kKeyTab);
    // Two check boxes and a button pass without a hit; the next edit field is one.
    EXPECT_EQ(mDialog->WaitItemHit(), kSecondEdit);
}

TEST_F(DialogTest, UnboundPlainCheckBoxTogglesOnceInTheExitTest)
{
    mUser.Click(kPlainCheck).Click(kAutoCheck);
    EXPECT_EQ(mDialog->WaitItemHit(), kPlainCheck);
    // Still 0 after the wait: for a plain box without an item the toggle belongs to the exit test,
    // so a caller that skips that test leaves the box unchanged. The automatic box must not be
    // toggled there as well, or it would end at 0.
    EXPECT_EQ(Window().GetCheck(kPlainCheck), 0);
    EXPECT_FALSE(mDialog->IsExitHit(kPlainCheck));
    EXPECT_EQ(Window().GetCheck(kPlainCheck), 1);
    EXPECT_EQ(mDialog->WaitItemHit(), kAutoCheck);
    EXPECT_FALSE(mDialog->IsExitHit(kAutoCheck));
    EXPECT_EQ(Window().GetCheck(kAutoCheck), 1); // the control toggled itself, once
}

TEST_F(DialogTest, UnboundOkClickIsHeldUntilTheExitTestValidates)
{
    CPDialogTextItem required(mDialog.get(), kEdit, Str255(), false, true, 255);
    mUser.Click(1);
    EXPECT_EQ(mDialog->WaitItemHit(), 1);
    // The click has been reported but not yet carried out. The exit test validates first, and as
    // the required field is empty it shows the alert, puts the focus on the field, drops the held
    // click and refuses to exit.
    EXPECT_TRUE(mDialog->IsMessagePending());
    EXPECT_FALSE(mDialog->IsExitHit(1));
    EXPECT_FALSE(mDialog->IsMessagePending());
    // ASSERT stops the test here if no alert was shown, so the next line does not index an empty
    // list.
    ASSERT_EQ(mServices.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_EQ(mServices.CallsOf(CPDialogCallKind::kAlert)[0].text, "Cette zone de texte est obligatoire.");
    EXPECT_EQ(Window().GetFocusControl(), kEdit);
}

TEST_F(DialogTest, CancelEndsTheDialogWhileAFieldIsInvalid)
{
    CPDialogTextItem required(mDialog.get(), kEdit, Str255(), false, true, 255);
    mUser.Click(2);
    EXPECT_EQ(RunUntilExit(), 2);
    {
        // Run a second time with an item bound to Cancel: the close box gives the same hit 2, and
        // neither way out validates the required field.
        CPDialogButton cancel(mDialog.get(), 2);
        mUser.CloseBox();
        EXPECT_EQ(RunUntilExit(), 2);
    }
    EXPECT_TRUE(mServices.CallsOf(CPDialogCallKind::kAlert).empty());
}

TEST_F(DialogTest, ClickOnBoundButtonIsAHitProcessedAtOnce)
{
    CPDialogButton other(mDialog.get(), kPushButton);
    mUser.Click(kPushButton);
    EXPECT_EQ(mDialog->WaitItemHit(), kPushButton);
    // The opposite of the unbound OK button, whose click is still pending at this point.
    EXPECT_FALSE(mDialog->IsMessagePending());
    EXPECT_FALSE(mDialog->IsExitHit(kPushButton));
}

TEST_F(DialogTest, PressElsewhereAndReleaseOverTheDialogIsDropped)
{
    mUser.Press(kPushButton).Release(kSecondEdit).Hit(kStatic);
    EXPECT_EQ(mDialog->WaitItemHit(), kStatic);
}

TEST_F(DialogTest, TypedCharactersGoThroughTheItemsFilter)
{
    // A date field takes its digits and separator; another character beeps and is not typed.
    CPDialogDateTextItem date(mDialog.get(), kEdit, 0, false, true);
    // Emptied first, so that the text read back holds nothing but what was typed.
    date.SetText(Str255());
    mUser.Type("12x3");
    // The digits 1 and 2 give one hit each; the third wait passes over the x, which beeps, and
    // returns for the 3. The script is then empty, so the fourth wait does not take place.
    EXPECT_EQ(RunUntilHits(4), std::vector<int32_t>({kEdit, kEdit, kEdit}));
    Str255 text;
    date.GetText(text);
    EXPECT_EQ(text.ToUtf8(), "123");
    EXPECT_EQ(mBeeps, 1);
    EXPECT_TRUE(date.IsChanged());
}

// A number field types every character: its check refuses "12a3" rather than the field making
// it 123 under the person's eyes.
TEST_F(DialogTest, ANumberFieldTypesEveryCharacter)
{
    CPDialogLongTextItem number(mDialog.get(), kEdit, 0, true);
    mUser.Type("12a3");
    EXPECT_EQ(RunUntilHits(4), std::vector<int32_t>({kEdit, kEdit, kEdit, kEdit}));
    Str255 text;
    number.GetText(text);
    EXPECT_EQ(text.ToUtf8(), "12a3");
    EXPECT_EQ(mBeeps, 0);
    Str255 said;
    EXPECT_FALSE(number.Validate(said));
}

TEST_F(DialogTest, KeypadDecimalTypesAComma)
{
    CPDialogTextItem text(mDialog.get(), kEdit, Str255(), true);
    mUser.Key(port::gui::kKeyDecimal).Hit(kPushButton);
    // The first wait already returns the push button, so this key gives no hit for the field
    // although its comma is typed.
    EXPECT_EQ(mDialog->WaitItemHit(), kPushButton);
    Str255 typed;
    text.GetText(typed);
    EXPECT_EQ(typed.ToUtf8(), ",");
}

TEST_F(DialogTest, GeometryOperationsWorkInClientCoordinates)
{
    // The window is moved away from the origin first, so that mixing up screen and client
    // coordinates would show in the results.
    mDialog->MoveTo({100, 200});
    const Rect before = mDialog->GetItemBounds(kPushButton);
    CPDialogItem item(mDialog.get(), kPushButton);
    item.MoveBy(10, -5);
    const Rect after = mDialog->GetItemBounds(kPushButton);
    EXPECT_EQ(after.left, before.left + 10);
    EXPECT_EQ(after.top, before.top - 5);
    CPDialogCustomItem line(mDialog.get(), kOwnerDrawn);
    // In the order top, left, bottom, right this is 1 high and 282 - 6 = 276 wide; the local
    // bounds are the same size moved to 0, 0.
    mDialog->SetItemBounds(kOwnerDrawn, {40, 6, 41, 282});
    const Rect local = line.GetLocalBounds();
    EXPECT_EQ(local, (Rect{0, 0, 1, 276}));
    EXPECT_TRUE(line.IsPatched());
    int16_t dh = 99;
    int16_t dv = 99;
    // No control has the id 404, so the result is left untouched; 99 is there to make that
    // visible.
    mDialog->GetItemOffset(kEdit, 404, dh, dv);
    EXPECT_EQ(dh, 99);
    const WindowPosition position = mDialog->GetPosition();
    EXPECT_EQ(position.v, 100);
    EXPECT_EQ(position.h, 200);
}

TEST(DialogWithoutTemplate, ShowingOrWaitingRaisesNamingTheId)
{
    port::gui::EnsureApplication();
    // Building the dialog without a template succeeds, with no window and an empty item table; the
    // error is raised when it is shown or waited for, and its message contains the id.
    CPDialog dialog(4343);
    EXPECT_FALSE(dialog.HasWindow());
    EXPECT_EQ(dialog.GetItemCount(), 0);
    CPDialogItem item(&dialog, 1);
    EXPECT_EQ(dialog.GetItem(1), nullptr);
    try {
        dialog.WaitItemHit();
        FAIL();
    } catch (const CPException& error) {
        EXPECT_NE(error.MessageView().find("4343"), std::string_view::npos);
    }
    EXPECT_THROW(dialog.Show(), CPException);
}

namespace {

class CountingCustomItem : public CPDialogCustomItem {
public:
    using CPDialogCustomItem::CPDialogCustomItem;
    void Draw(CPGraphicEnv& env) override
    {
        ++mDraws;
        // Holds the answer for the latest draw, not for all of them.
        mHadDevice = env.device != nullptr;
    }
    int mDraws = 0;
    bool mHadDevice = false;
};

} // namespace

TEST_F(DialogTest, CustomItemDrawsOnEachPaintOfItsControl)
{
    {
        CountingCustomItem line(mDialog.get(), kOwnerDrawn);
        port::gui::OffscreenImage image;
        // Rendering into an image forces a paint. The number of draws is checked as at least one,
        // because the window may paint at other times too.
        ASSERT_TRUE(Window().RenderControl(kOwnerDrawn, image));
        EXPECT_GE(line.mDraws, 1);
        EXPECT_TRUE(line.mHadDevice);
        EXPECT_TRUE(Window().HasOwnerDraw(kOwnerDrawn));
    }
    // The item's end also takes its drawing hook off the control.
    EXPECT_FALSE(Window().HasOwnerDraw(kOwnerDrawn));
    CountingCustomItem onEdit(mDialog.get(), kEdit);
    EXPECT_FALSE(onEdit.IsPatched()); // only owner-drawn buttons are patched
}

TEST_F(DialogTest, StackPositionPlacesAndRemembers)
{
    WindowPosition remembered{-1, -1};
    {
        // Its destructor writes the dialog's position into the variable, so the block's end is
        // what stores 40 and 60. On construction it moves the dialog to the remembered place, as
        // the second block shows after the move to 0, 0.
        CPStackDialogPos place(mDialog.get(), &remembered);
        mDialog->MoveTo({40, 60});
    }
    EXPECT_EQ(remembered.v, 40);
    EXPECT_EQ(remembered.h, 60);
    mDialog->MoveTo({0, 0});
    {
        CPStackDialogPos place(mDialog.get(), &remembered);
        EXPECT_EQ(mDialog->GetPosition().v, 40);
    }
}

TEST(SplashDialog, EndsOnTheFirstClickOrAfterItsDuration)
{
    port::gui::EnsureApplication();
    port::gui::DialogWindow::RegisterTemplate(&kTemplate);
    {
        port::gui::ScriptedUser user;
        // A duration of 0 sets no time limit: had the run ended at once, the click would still be
        // pending below. The click is queued beforehand because Run does not return until the
        // splash ends.
        CPSplashDialog splash(kTemplateId, 0);
        user.Click(kStatic);
        splash.Run();
        EXPECT_EQ(user.PendingSteps(), 0u);
        CPSplashDialog timed(kTemplateId, 3); // 50 ms: ends at the first check, without a step
        timed.Run();
    }
    port::gui::DialogWindow::UnregisterTemplate(kTemplateId);
}

TEST_F(DialogTest, WindowBehindIsDisabledWhileASecondDialogLives)
{
    {
        // The window behind is disabled as soon as the second dialog is built, before it is shown,
        // and is enabled and active again once that dialog is destroyed.
        CPDialog second(kTemplateId);
        EXPECT_TRUE(second.GetWindow()->DisabledParent());
        EXPECT_FALSE(Window().IsEnabled());
        second.Show();
    }
    EXPECT_TRUE(Window().IsEnabled());
    EXPECT_TRUE(Window().IsActive());
}
