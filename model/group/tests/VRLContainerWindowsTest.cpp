// The container's module-window list and its application commands.

#include "foundation/CPScriptedDialogServices.h"
#include "model/account/ResourceSetRecords.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLModuleWindow.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Stands for a module window whose placement is plain data. The rectangle is held as left, top,
// right, bottom, and the container reads and changes it through the placement calls alone, so the
// tests can compare edges before and after.
class FakeWindow : public VRLModuleWindow {
public:
    FakeWindow(int16_t kind, int32_t left, int32_t top, int32_t right = 400, int32_t bottom = 300)
        : mKind(kind), mRect{left, top, right, bottom}
    {
    }
    int16_t GetWindowKind() const override { return mKind; }
    bool IsWindowVisible() override { return visible; }
    void GetWindowPlacement(WindowPlacementRecord& placement) override
    {
        placement.showCommand = showCommand;
        // Copies sixteen bytes, four 32-bit edges. Both arrays must keep the same order of edges,
        // here and in the setter.
        std::memcpy(placement.normalPosition, mRect, sizeof(mRect));
    }
    void SetWindowPlacement(const WindowPlacementRecord& placement) override
    {
        showCommand = placement.showCommand;
        std::memcpy(mRect, placement.normalPosition, sizeof(mRect));
        // Counts the calls, so a test can tell a window left alone from one put back at the same
        // place.
        ++placed;
    }
    // The order is top, left, bottom, right: an area 1000 wide and 700 high.
    Rect GetWindowArea() override { return Rect{0, 0, 700, 1000}; }
    Str255& GetWindowTitle(Str255& title) override { return title = Str255::FromUtf8("fenêtre"); }
    CPCommandHandler* GetOwnerCommandHandler() override { return nullptr; }
    void ShowAndBringToFront() override {}

    int32_t Left() const { return mRect[0]; }
    int32_t Right() const { return mRect[2]; }

    bool visible = true;
    uint32_t showCommand = 1;
    int placed = 0;

private:
    int16_t mKind;
    int32_t mRect[4];
};

// Fails the calling test if the container does not know the command, and returns whether it is
// enabled. The check mark is read but dropped.
bool Status(VRLContainer& container, int32_t command)
{
    bool enabled = false, checked = false;
    EXPECT_TRUE(container.FindCommandStatus(command, &enabled, &checked)) << command;
    return enabled;
}

} // namespace

// The accounts window is added second yet stands at entry 1, with the earlier window at 2.
// Removing it empties the entry without closing the gap, so the other windows keep their
// positions, the count stays at 3, and code that walks the list has to expect a null first entry.
TEST(ContainerWindows, AccountsWindowTakesEntryOneAndLeavesItEmpty)
{
    VRLContainer container;
    FakeWindow a(1000, 0, 0), overview(kDizorodWindowKind, 0, 0), b(1005, 0, 0);
    container.AddWindow(&a);
    container.AddWindow(&overview);
    container.AddWindow(&b);
    EXPECT_EQ(container.GetNthWindow(1), &overview);
    EXPECT_EQ(container.GetNthWindow(2), &a);
    container.WindowActivated(&overview);
    container.RemoveWindow(&overview);
    EXPECT_EQ(container.CountWindows(), 3);
    EXPECT_EQ(container.GetNthWindow(1), nullptr);
    // The window that goes is no longer the current one.
    EXPECT_EQ(container.GetCurrentWindow(), nullptr);
    b.visible = false;
    // Neither the empty entry nor the hidden window counts, which leaves one.
    EXPECT_EQ(container.CountVisibleWindows(), 1);
    container.WindowActivated(&a);
    // Losing activation matters only for the current window. This one is not current, so the other
    // stays.
    container.WindowDeactivated(&b);
    EXPECT_EQ(container.GetCurrentWindow(), &a);
    // The windows are locals destroyed before the container, so they are taken off the list first.
    container.RemoveWindow(&a);
    container.RemoveWindow(&b);
}

TEST(ContainerWindows, FittingMovesOnlyWindowsOutOfReach)
{
    VRLContainer container;
    FakeWindow stays(1000, 50, 0), far(1001, 150, 0), before(1002, -20, 0), wide(1003, 150, 0, 950);
    // A maximized window is passed over: no placement is set, and its left edge stays at 50.
    stays.showCommand = kPlacementMaximized;
    for (FakeWindow* window : {&stays, &far, &before, &wide})
        container.AddWindow(window);
    // Moved windows come to the left edge. The second goes from 150 to 0 and its right edge from
    // 400 to 250; the third shifts by 20, from -20 to 0 and from 400 to 420. The last one keeps
    // its right edge at 950, since that is above 1000 - 100 = 900, and so grows from 800 to 950
    // wide.
    container.FitWindowsToArea();
    EXPECT_EQ(stays.Left(), 50);
    EXPECT_EQ(stays.placed, 0);
    EXPECT_EQ(far.Left(), 0);
    EXPECT_EQ(far.Right(), 250);
    EXPECT_EQ(before.Left(), 0);
    EXPECT_EQ(before.Right(), 420);
    // A right edge within 100 pixels of the area's stays where it is.
    EXPECT_EQ(wide.Left(), 0);
    EXPECT_EQ(wide.Right(), 950);
    for (FakeWindow* window : {&stays, &far, &before, &wide})
        container.RemoveWindow(window);
}

TEST(ContainerCommands, StatesFollowTheGroupAndTheDocuments)
{
    VRLContainer container;
    container.Start();
    for (const int32_t command : {1026, 1031, 1032, 9301, 9302, 9310, 9500, 9501, 9502, 57600, 57601, 1035})
        EXPECT_FALSE(Status(container, command)) << command;
    // The documentation and web pages are always enabled, with or without a group.
    for (const int32_t command :
         {1024, 1025, 1030, 2900, 2901, 2902, 9600, 9601, 9602, 9603, 9604, 57664, 57665})
        EXPECT_TRUE(Status(container, command)) << command;
    // This command is not one of the container's. The null outputs fit that: nothing is to be
    // written for a command it does not know.
    EXPECT_FALSE(container.FindCommandStatus(3112, nullptr, nullptr));
    EXPECT_FALSE(container.ObeyCommand(3112));
    // Commands run without asking find no group and touch nothing.
    EXPECT_TRUE(container.ObeyCommand(57600));
    // Enabled does not mean carried out here: both commands were enabled above, yet the container
    // answers that it did not handle them.
    EXPECT_FALSE(container.ObeyCommand(57665));
    EXPECT_FALSE(container.ObeyCommand(2900));

    // Building a group makes it the current one, and that alone turns 9302, 9310, 57600 and 57601
    // from disabled to enabled.
    MemoryGroupe groupe;
    for (const int32_t command : {9302, 9310, 57600, 57601, 9600, 9601, 9602, 9603, 9604})
        EXPECT_TRUE(Status(container, command)) << command;
    // What is not built yet stays disabled with a group.
    for (const int32_t command : {1026, 9301})
        EXPECT_FALSE(Status(container, command)) << command;
}

TEST(ContainerCommands, TheHelpMenuTellsWhatIsMissing)
{
    // A container without a profile or documentation: each page says what it lacks.
    VRLContainer container;
    container.Start();
    // Takes the place of real dialogs and records the alerts, so the test runs without a user.
    CPScriptedDialogServices dialogs;
    // Pairs each command with a fragment of the alert it must raise: the name of the missing
    // setting or file.
    const struct {
        int32_t command;
        const char* said;
    } cases[] = {
        {9600, "UpdatesAddress"},           {9601, "DeveloperAddress"},
        {9602, "Manuel Virelle.pdf"},       {9603, "couleurs/indigo/index.html"},
        {9604, "OnlineInformationAddress"},
    };
    for (const auto& c : cases) {
        // Cleared for every command, so the one alert counted below belongs to this command and
        // not to an earlier one.
        dialogs.ClearCalls();
        // The answer is true even though no page opens: telling the user what is missing counts as
        // handling the command.
        EXPECT_TRUE(container.ObeyCommand(c.command)) << c.command;
        const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u) << c.command;
        EXPECT_NE(alerts[0].text.find(c.said), std::string::npos) << alerts[0].text;
    }
}
