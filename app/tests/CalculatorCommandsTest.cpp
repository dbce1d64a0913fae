/*
 * Drives the calculator dialog in the running shell, where a command opens the dialog and mUser
 * plays the steps queued for it. Each script is therefore queued before the ObeyCommand that uses
 * it up. The record that 1026 writes on OK links the steps, since later openings are compared with
 * it.
 */
#include "app/tests/AppFixture.h"
#include "model/account/AccountRecords.h"
#include "port/gui/DialogWindow.h"

namespace {

constexpr int32_t kCalculator = 1033;
constexpr uint16_t kEscape = 0x1B;

std::string Text(int32_t id)
{
    return Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(id)).ToUtf8();
}

class CalculatorCommands : public AppFixture {};

} // namespace

TEST_F(CalculatorCommands, RunWithAGroupAndCommand1026KeepsItsRecord)
{
    ASSERT_TRUE(Start());
    for (const int32_t command : {1026, 1031, 1032})
        EXPECT_TRUE(Enabled(command)) << command;

    // These lambdas run later, once the dialog is up, so they look it up through Active().
    mUser.In(kCalculator)
        .Check([] { EXPECT_FALSE(port::gui::DialogWindow::Active()->IsControlVisible(2)); })
        .Check([] { port::gui::DialogWindow::Active()->SetControlText(29, "20"); })
        .Hit(29)
        .Hit(1);
    EXPECT_TRUE(mApp->ObeyCommand(1026));
    EXPECT_EQ(mApp->GetPlacementEmprunt().int22, 20);
    // Esc changes nothing; the next opening shows what the last OK wrote.
    mUser.In(kCalculator).Check([] { EXPECT_EQ(Text(29), "20"); }).Key(kEscape);
    EXPECT_TRUE(mApp->ObeyCommand(1026));

    mUser.In(kCalculator).Check([] { EXPECT_EQ(Text(3), "Placement simple"); }).Hit(1);
    EXPECT_TRUE(mApp->ObeyCommand(1031));
    mUser.In(kCalculator).Check([] { EXPECT_EQ(Text(3), "Emprunt"); }).Hit(1);
    EXPECT_TRUE(mApp->ObeyCommand(1032));
    // 1031 and 1032 were also closed with control 1, yet the 20 entered under 1026 is unchanged.
    EXPECT_EQ(mApp->GetPlacementEmprunt().int22, 20);

    mApp->CloseGroupeAtExit();
    EXPECT_FALSE(Enabled(1026));
}
