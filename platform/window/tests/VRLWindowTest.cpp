#include "platform/window/VRLWindow.h"

#include "foundation/CPResourceSet_T.h"
#include "model/account/ResourceSetRecords.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLShowView.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/gui/MdiWindow.h"
#include "port/gui/TimerSource.h"
#include "ui/views/CPWindowOwner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rect is written top, left, bottom, right: a screen 1024 wide and 768 high.
const Rect kScreen{0, 0, 768, 1024};

// An owner that deletes its window with itself.
class Owner : public CPWindowOwner {
public:
    // Reset in the body, so the window closes while its owner is still a complete Owner.
    ~Owner() override { window.reset(); }
    std::unique_ptr<VRLWindow> window;
};

// Member order matters: `compte` is built from `files`, so `files` has to be declared before it
// and is destroyed after it.
struct WindowFixture : ::testing::Test {
    void SetUp() override
    {
        SetModuleWindowFrame(&frame);
        container.Start();
        compte.Initialise(true);
    }
    // Clears the global pointer before the `frame` member it points to is destroyed.
    void TearDown() override { SetModuleWindowFrame(nullptr); }

    // The test that calls this ends the window itself, by deleting the owner or by sending it
    // kCmdClose.
    Owner* Open(int16_t kind)
    {
        auto* owner = new Owner;
        owner->window = std::make_unique<VRLWindow>(owner, &compte.GetWindowPositionsSet(), kind);
        return owner;
    }

    port::gui::MdiFrame frame{1000, 700};
    VRLContainer container;
    MemoryGroupe groupe;
    MemoryCompteFiles files;
    MemoryCompte compte{files};
};

} // namespace

TEST(WindowArea, TheEnvironmentsMarginsBoundMovesAndMaximising)
{
    int32_t x = 10, y = 10, width = 100, height = 50;
    // With no environment only the minimum applies: 100 by 50 grows to 450 by 150, and no upper
    // limit is set.
    ConstrainWindowMove(x, y, width, height, kScreen, std::nullopt);
    EXPECT_EQ(width, 450);
    EXPECT_EQ(height, 150);

    // Shown with no margin variable: a right margin counts 4, a bottom one 50 (54 maximised).
    const ScreenMargins none;
    x = -30, y = -5, width = 2000, height = 2000;
    // Both corners start outside, so x and y rise to 0, and 2000 by 2000 is cut to 1020 by 718.
    ConstrainWindowMove(x, y, width, height, kScreen, none);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, 1024 - 4);
    EXPECT_EQ(height, 768 - 50);
    int32_t rect[4];
    ASSERT_TRUE(MaximizedWindowRect(kScreen, none, rect));
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[1], 0);
    EXPECT_EQ(rect[2], 1024 - 4);
    EXPECT_EQ(rect[3], 768 - 54);
    EXPECT_FALSE(MaximizedWindowRect(kScreen, std::nullopt, rect));

    // Margins are written left, top, right, bottom, unlike Rect. The bottom margin of 0 shows the
    // difference between the rules: the bounds keep 768, while maximising ends at 714.
    const ScreenMargins margins{20, 30, 10, 0};
    const Rect bounds = ScreenBoundsWithMargins(kScreen, margins);
    EXPECT_EQ(bounds, (Rect{30, 20, 768, 1014}));
    ASSERT_TRUE(MaximizedWindowRect(kScreen, margins, rect));
    EXPECT_EQ(rect[0], 20);
    EXPECT_EQ(rect[3], 768 - 54);
    // A small area makes a window smaller than the minimum.
    x = 0, y = 0, width = 500, height = 500;
    // The area is 400 wide and 300 high. The width limit, 400 - 10 - 20 = 370, beats the minimum
    // of 450; the height limit is 300 - 50 - 30 = 220, the bottom margin of 0 counting as 50.
    ConstrainWindowMove(x, y, width, height, Rect{0, 0, 300, 400}, margins);
    EXPECT_EQ(width, 400 - 10 - 20);
    EXPECT_EQ(height, 300 - 50 - 30);
}

TEST_F(WindowFixture, WindowsJoinTheContainerAndStopAtTheMinimumSize)
{
    Owner* owner = Open(1000);
    VRLWindow& window = *owner->window;
    EXPECT_EQ(container.GetNthWindow(1), &window);
    EXPECT_EQ(window.GetOwnerCommandHandler(), owner);
    // Asks for less than the minimum in both directions, so the size read back must be 450 by 150
    // and not 100 by 40.
    window.MoveWindowTo(20, 30, 100, 40);
    WindowPlacementRecord placement;
    window.GetWindowPlacement(placement);
    int32_t rect[4];
    std::memcpy(rect, placement.normalPosition, sizeof(rect));
    EXPECT_EQ(rect[2] - rect[0], 450);
    EXPECT_EQ(rect[3] - rect[1], 150);
    // Makes the window the current one, so the check after the close proves that the container
    // lets go of it both in its list and as current window.
    container.WindowActivated(&window);
    EXPECT_TRUE(owner->ObeyCommand(kCmdClose));
    EXPECT_EQ(container.CountWindows(), 0);
    EXPECT_EQ(container.GetCurrentWindow(), nullptr);
}

// Positions are stored by kind, so the second close overwrites the first one's record, name
// included. The titles differ to show which window wrote last.
TEST_F(WindowFixture, TwoWindowsOfAKindShareOneRecordNamedAsTheLastClosed)
{
    Owner* first = Open(1005);
    Owner* second = Open(1005);
    first->window->SetTitle(Str255::FromUtf8("Courant (Trésorerie)"));
    first->window->MoveWindowTo(40, 50, 500, 300);
    second->window->SetTitle(Str255::FromUtf8("Courant (Trésorerie) 2"));
    second->window->MoveWindowTo(80, 90, 600, 350);
    // The second window closes first, so the record that stays is the first one's: left 40, and
    // right 40 + 500 = 540.
    delete second;
    delete first;
    auto& positions = compte.GetWindowPositionsSet();
    EXPECT_EQ(positions.Count(), 1);
    Str255 name;
    positions.GetName(1005, name);
    EXPECT_EQ(name.ToUtf8(), "Courant (Trésorerie)");

    // The next window of the kind comes back where the last one closed.
    Owner* again = Open(1005);
    again->window->RestorePosition();
    WindowPlacementRecord placement;
    again->window->GetWindowPlacement(placement);
    const int32_t left = placement.normalPosition[0];
    const int32_t right = placement.normalPosition[2];
    EXPECT_EQ(left, 40);
    EXPECT_EQ(right, 540);
    delete again;
}

// A window a person moves or resizes keeps its place in the account at once, once it is put
// down: the opening and a move back to the stored place write nothing.
TEST_F(WindowFixture, AMoveOrResizeThatEndedIsStoredOnceAndOnlyWhenThePlaceChanged)
{
    // Time passes only through Advance, so the test can look at the set both before and after a
    // move settles.
    port::gui::ManualTimerClock clock;
    frame.Show();
    Owner* owner = Open(1000);
    VRLWindow& window = *owner->window;
    window.MoveWindowTo(20, 30, 500, 300);
    // Nothing is stored yet, so the window keeps its current place, 20, 30, 520, 330, and notes it
    // as known. The first settling then finds no change and the set still has no record.
    window.RestorePosition();
    window.Show();
    auto& positions = compte.GetWindowPositionsSet();
    // Gives the show command, then left, top, right, bottom, or "none" without a record. In the
    // expected texts 1 is a normal window and 3 a maximised one.
    const auto stored = [&positions] {
        WindowPlacementRecord record;
        if (!positions.ReadRecordIfExists(1000, record))
            return std::string("none");
        int32_t rect[4];
        std::memcpy(rect, record.normalPosition, sizeof(rect));
        return std::to_string(record.showCommand) + " " + std::to_string(rect[0]) + "," +
               std::to_string(rect[1]) + "," + std::to_string(rect[2]) + "," + std::to_string(rect[3]);
    };
    clock.Advance(port::gui::kPlacementSettleDelay);
    EXPECT_EQ(stored(), "none");

    struct Step {
        const char* what;
        std::function<void(port::gui::MdiChildWindow&)> make;
        std::string expected;
        bool written;
    };
    // Each step starts where the one before ended. Dragging by 40, 25 turns 20, 30, 520, 330 into
    // 60, 55, 560, 355; the corner then moves by 30, -20 to 590, 335. Maximising changes the show
    // command alone and keeps the normal rectangle.
    const std::vector<Step> steps = {
        {"moved by its title bar", [](auto& w) { w.DragTitleBar(40, 25); }, "1 60,55,560,355", true},
        {"resized by its corner", [](auto& w) { w.DragLowerRightCorner(30, -20); }, "1 60,55,590,335", true},
        {"moved away and back",
         [](auto& w) {
             // Both drags come before the clock moves on, so settling sees the place already
             // stored and nothing is written.
             w.DragTitleBar(15, 0);
             w.DragTitleBar(-15, 0);
         },
         "1 60,55,590,335", false},
        {"maximised", [](auto& w) { w.SetMaximized(true); }, "3 60,55,590,335", true},
        {"restored", [](auto& w) { w.SetMaximized(false); }, "1 60,55,590,335", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared at each step, so the flag tells of this step's write alone.
        positions.SetModified(false);
        step.make(*window.GetPlatformWindow());
        EXPECT_FALSE(positions.IsModified()) << "before the window was put down";
        clock.Advance(port::gui::kPlacementSettleDelay);
        EXPECT_EQ(positions.IsModified(), step.written);
        EXPECT_EQ(stored(), step.expected);
    }
    delete owner;
}

namespace {

// A shown page with some margin variables; it keeps the events posted to it.
class Page : public VRLShowView {
public:
    // The page counts as ready from the start; `active` alone decides whether its margins are
    // used.
    bool OpenWindow() override { return true; }
    bool IsReady() override { return true; }
    bool IsActive() override { return active; }
    void Show() override { active = true; }
    void Hide() override { active = false; }
    void PostEvent(int16_t code, bool) override { events.push_back(code); }
    bool GetVariable(const std::string& name, std::string& value) override
    {
        const auto it = variables.find(name);
        // A name not in the map answers false, which the margin reader turns into a missing
        // margin.
        if (it == variables.end())
            return false;
        value = it->second;
        return true;
    }

    bool active = true;
    std::map<std::string, std::string> variables;
    std::vector<int16_t> events;
};

} // namespace

TEST_F(WindowFixture, TheGraphicEnvironmentsPageGivesMarginsAndHearsOfWindows)
{
    // With neither a page nor an installed source there are no margins at all, which differs from
    // a page that has no margin variables.
    EXPECT_FALSE(GetShowViewMargins().has_value());
    Page page;
    // SCREEN_RIGHT is absent and SCREEN_BOTTOM holds no number; both must come back as missing,
    // not as 0.
    page.variables = {{"SCREEN_LEFT", "10"}, {"SCREEN_TOP", "20"}, {"SCREEN_BOTTOM", "bas"}};
    TheShowView = &page;
    std::optional<ScreenMargins> margins = GetShowViewMargins();
    ASSERT_TRUE(margins.has_value());
    EXPECT_EQ(margins->left, 10);
    EXPECT_EQ(margins->top, 20);
    EXPECT_FALSE(margins->right.has_value());
    EXPECT_FALSE(margins->bottom.has_value());
    // The variables are still there, but a page that is not shown gives no margins.
    page.active = false;
    EXPECT_FALSE(GetShowViewMargins().has_value());

    // An activated window tells its kind; the last visible one closing tells 999.
    Owner* owner = Open(1005);
    // Called directly, in place of a real activation. The page is still inactive here, and both
    // events reach it all the same.
    owner->window->Activated();
    owner->ObeyCommand(kCmdClose);
    EXPECT_EQ(page.events, (std::vector<int16_t>{1005, 999}));
    // The page is a local object, so the global pointer must not outlive it: a window opened by a
    // later test would post events to it.
    TheShowView = nullptr;
}
