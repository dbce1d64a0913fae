/*
 * Exercises the screens and the way between them: layout in both orientations, the back list, the
 * group menu, the choice lists of the entry screen and the password on locked data. A test writes
 * a data file, starts the program and sends commands or key presses; Doc() keeps the back list and
 * fills the lists, View() tells which screen is shown, and Frame() gives the device's keys and
 * menus. Dialogs and menus are answered by scripts set up before the command that opens them.
 */
#include "handheld/app/tests/PocketAppFixture.h"

#include "port/device/DevicePassword.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PopupMenu.h"

namespace {

using VrlView = PocketAppTest;

TEST_F(VrlView, TurningLaysEveryScreenOutFromTheOtherTemplate)
{
    WriteData(Contents(2));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().Device().GetTitle(), "VRLPocket");
    EXPECT_EQ(Frame().Device().ScreenWidth(), 240);
    EXPECT_EQ(Frame().Device().ScreenHeight(), 320);
    // Orientation is 1 upright and -1 across; each Turn switches between them.
    EXPECT_EQ(View().Orientation(), 1);
    EXPECT_EQ(View().Mode(), kModeSoldes);
    EXPECT_TRUE(View().Screen(kModeSoldes).IsVisible());
    EXPECT_FALSE(View().Screen(kModeSaisie).IsVisible());
    EXPECT_EQ(Frame().Device().LeftKeyText(), "Retour");
    EXPECT_FALSE(Frame().Device().LeftKeyEnabled());
    EXPECT_EQ(Frame().Device().RightKeyText(), "Acc\xE8s");
    Snapshot(Frame(), "portrait");

    Frame().Device().Turn();
    EXPECT_EQ(View().Orientation(), -1);
    port::gui::WindowRect list;
    ASSERT_TRUE(View().Screen(kModeSoldes).Window()->GetControlRect(pocket::kScreenList, list));
    // The expected rectangle comes from template 180 itself, converted from dialog units to
    // pixels, so the check follows the template when it is edited.
    for (const DialogControlTemplate& c : pocket::FindPocketTemplate(180)->controls) {
        if (c.id == pocket::kScreenList) {
            EXPECT_EQ(list.left, port::gui::DialogUnitsToPixelsX(c.x));
            EXPECT_EQ(list.right - list.left, port::gui::DialogUnitsToPixelsX(c.cx));
            EXPECT_EQ(list.bottom - list.top, port::gui::DialogUnitsToPixelsY(c.cy));
        }
    }
    // The entry screen's buttons stand in a column on the right.
    port::gui::WindowRect retour;
    ASSERT_TRUE(View().Screen(kModeSaisie).Window()->GetControlRect(pocket::kSaisieRetour, retour));
    EXPECT_EQ(retour.left, port::gui::DialogUnitsToPixelsX(162));
    Snapshot(Frame(), "landscape");

    Frame().Device().Turn();
    EXPECT_EQ(View().Orientation(), 1);
    ASSERT_TRUE(View().Screen(kModeSoldes).Window()->GetControlRect(pocket::kScreenList, list));
    // Back upright, the list must have the width of the first template again, not keep the one it
    // had across.
    EXPECT_EQ(list.right - list.left, port::gui::DialogUnitsToPixelsX(152));
}

TEST_F(VrlView, BackListWalksTheScreensBackAndDisablesTheKey)
{
    WriteData(Contents(1));
    ASSERT_TRUE(Start());
    using namespace pocket;
    // Each change pushes the screen being left, so four commands leave four entries, which the
    // left key takes off in reverse order.
    for (int32_t command : {kCmdListe, kCmdBilan, kCmdObjectifs, kCmdRechercher})
        Doc().OnCommand(command);
    EXPECT_EQ(View().Mode(), kModeCriteres);
    EXPECT_TRUE(Frame().Device().LeftKeyEnabled());
    for (int expected : {kModeObjectifs, kModeBilan, kModeListe, kModeSoldes}) {
        Frame().Device().PressLeftKey();
        EXPECT_EQ(View().Mode(), expected);
        EXPECT_TRUE(View().Screen(expected).IsVisible());
    }
    EXPECT_FALSE(Frame().Device().LeftKeyEnabled());
    EXPECT_EQ(Doc().HasBack(), 0);

    // "Soldes" twice on the balances pushes them once and redraws nothing; "Retour" stays there.
    const int refreshes = static_cast<CBareScreen&>(View().Screen(kModeSoldes)).RefreshCount();
    Doc().OnCommand(kCmdSoldes);
    Doc().OnCommand(kCmdSoldes);
    // Newest first, with 0 for a free place. The 2 is kModeSoldes, pushed by the first command and
    // not repeated by the second.
    EXPECT_EQ(Doc().BackList(), (std::array<int8_t, kBackDepth>{2, 0, 0, 0, 0}));
    EXPECT_EQ(static_cast<CBareScreen&>(View().Screen(kModeSoldes)).RefreshCount(), refreshes);
    Frame().Device().PressLeftKey();
    EXPECT_EQ(View().Mode(), kModeSoldes);
    EXPECT_EQ(Doc().HasBack(), 0);
    EXPECT_FALSE(Frame().Device().LeftKeyEnabled());

    // Six changes: only the five most recent screens come back.
    for (int32_t command : {kCmdListe, kCmdBilan, kCmdObjectifs, kCmdRechercher, kCmdListe, kCmdBilan})
        Doc().OnCommand(command);
    // The screens left are 2, 3, 4, 6, 7 and 3 in that order. Read from the newest they give 3, 7,
    // 6, 4, 3, and the oldest, the balances, drops out.
    const std::array<int8_t, kBackDepth> expected = {3, 7, 6, 4, 3};
    EXPECT_EQ(Doc().BackList(), expected);
}

TEST_F(VrlView, GroupMenuListsAtMostNineGroupsWithTheCurrentChecked)
{
    // Three groups are all listed; twelve are cut to nine.
    for (int groups : {3, 12}) {
        WriteData(Contents(groups));
        ASSERT_TRUE(Start());
        port::gui::ScriptedMenuChoices choices;
        choices.Escape();
        Frame().Device().OpenRightMenu();
        port::gui::PopupMenu& menu = Frame().GroupMenu();
        ASSERT_EQ(menu.Count(), std::min(groups, 9));
        EXPECT_EQ(menu.At(0).text, "Groupe 1");
        // Commands run on from kCmdGroupeFirst, so an entry's command gives its group position.
        EXPECT_EQ(menu.At(menu.Count() - 1).command, pocket::kCmdGroupeFirst + menu.Count() - 1);
        EXPECT_TRUE(menu.At(0).checked);
        EXPECT_FALSE(menu.At(1).checked);

        // Choosing the second group through the menu selects it and moves the check mark.
        choices.Choose({7, 2});
        Frame().Device().OpenRightMenu();
        EXPECT_EQ(mApp->Store().Global().groupePos, 1);
        // The menu is opened once more because the check mark is looked at as it stands on the
        // next opening.
        choices.Escape();
        Frame().Device().OpenRightMenu();
        EXPECT_TRUE(menu.At(1).checked);
        EXPECT_FALSE(menu.At(0).checked);
        EXPECT_EQ(choices.Unexpected(), 0);
        mApp.reset();
    }
}

TEST_F(VrlView, AmountAndLabelListsOfTheCurrentAccount)
{
    DazodoDataContents c = Contents(1);
    const struct {
        uint64_t montant;
        const char* libelle;
    } ops[] = {
        {2500, "Boulangerie"}, {750, "Boulangerie"}, {2500, "Boulangerie"}, {100, "boulangerie"}, {0, ""}};
    uint32_t id = 1;
    for (const auto& o : ops) {
        DazodoOperation op;
        op.hdr = {id++, kDesktopRecordFlags, 1, 0, {}};
        op.compte_id = 100;
        op.montant = o.montant;
        op.etat = kEtatEngage;
        SetDazodoText(op.libelle, o.libelle);
        c.operations.push_back(op);
    }
    WriteData(c);
    ASSERT_TRUE(Start());
    ChoiceList box;
    // The ten entries are the two different amounts of this label, sorted and without the repeated
    // 25,00, followed by eight round ones. The 1,00 is absent because it belongs to "boulangerie",
    // so case counts.
    EXPECT_EQ(Doc().FillAmountList(box, "Boulangerie", false), 10);
    std::vector<std::string> texts;
    for (const ChoiceEntry& e : box.entries)
        texts.push_back(e.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"7,50", "25,00", "10", "20", "40", "50", "60", "80", "100", "200"}));
    // The empty label is left out, and the two spellings stay apart.
    EXPECT_EQ(Doc().FillLabelList(box, false), 2);
    EXPECT_EQ(box.entries[0].text, "Boulangerie");
    EXPECT_EQ(box.entries[1].text, "boulangerie");
    // The entry carries the index of its operation: 3 is the fourth one added.
    EXPECT_EQ(box.entries[1].itemData, 3);

    // Index 1 is the operation of 750 hundredths. montant is unsigned, so the minus sign is added
    // by the description.
    const auto texts8 = Doc().DescribeOperation(1);
    EXPECT_EQ(texts8[0], "Compte courant");
    EXPECT_EQ(texts8[3], "-7,50");
    // The literal is split because a hexadecimal escape takes every hex digit that follows:
    // unsplit, the f of "fini" would become part of it.
    EXPECT_EQ(texts8[4], "Non d\xE9"
                         "fini");
    EXPECT_EQ(texts8[6], "Non d\xE9"
                         "finie/Non d\xE9"
                         "finie");
}

// Locked data opens on the entry screen, the one place reachable before the password is given.
TEST_F(VrlView, LockedDataAsksThePasswordAndACancelKeepsTheEntryScreen)
{
    ASSERT_EQ(port::device::SetDevicePassword("1234"), 0u);
    DazodoDataContents c = Contents(1);
    c.global.options |= kOptionLocked;
    WriteData(c);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(mApp->unlocked);
    EXPECT_EQ(View().Mode(), kModeSaisie);
    EXPECT_TRUE(View().Screen(kModeSaisie).IsVisible());
    Snapshot(Frame(), "locked");
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgPassword).Hit(pocket::kHitCancel);
        Doc().OnCommand(pocket::kCmdSoldes);
    }
    EXPECT_EQ(View().Mode(), kModeSaisie);
    EXPECT_FALSE(mApp->unlocked);
    // A cancelled change does not take back what was pushed before the password was asked.
    EXPECT_EQ(Doc().HasBack(), 1); // the pushed entry stays

    {
        port::gui::ScriptedUser user;
        // One command keeps asking until the password is right. The second OK is hit without
        // typing, so "0000" is tried again and a second notice appears.
        user.In(pocket::kDlgPassword).Click(pocket::kPasswordEdit).Type("0000").Hit(pocket::kHitOk);
        user.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitOk);
        user.In(pocket::kDlgPassword).Hit(pocket::kHitOk);
        user.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitOk);
        // The typed text stayed, selected: typing replaces it.
        user.In(pocket::kDlgPassword).Type("1234").Hit(pocket::kHitOk);
        Doc().OnCommand(pocket::kCmdSoldes);
    }
    EXPECT_EQ(mNotices, (std::vector<std::string>{pocket::PocketString(pocket::kStrPasswordWrong),
                                                  pocket::PocketString(pocket::kStrPasswordWrong)}));
    EXPECT_TRUE(mApp->unlocked);
    EXPECT_EQ(View().Mode(), kModeSoldes);
}

} // namespace
