/*
 * Checks the tie between a window and the owner that holds it: closing the window deletes the
 * owner, and the owner's destructor in turn releases the window. Keys typed in the content view
 * and activation reach the owner as well. The placement cases cover centring and keeping a window
 * within reach on the screen.
 */
#include "ui/views/CPWindow.h"
#include "foundation/Str255.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPWindowOwner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An owner that keeps its window and logs keys, activations and its own end.
class ModuleOwner : public CPWindowOwner {
public:
    explicit ModuleOwner(bool* deleted = nullptr) : mDeleted(deleted) {}
    ~ModuleOwner() override
    {
        // The window goes first, while the owner's other members still exist. Left to the member
        // order, keys would be destroyed before it.
        window.reset();
        if (mDeleted)
            *mDeleted = true;
    }
    bool HandleKeyPress(uint8_t key, int16_t) override
    {
        keys.push_back(key);
        return true;
    }
    void ActivateSelf() override { ++activations; }

    std::unique_ptr<CPWindow> window;
    std::vector<uint8_t> keys;
    int activations = 0;

private:
    bool* mDeleted;
};

struct WindowFixture : ::testing::Test {
    port::gui::MdiFrame frame{1000, 700};
};

} // namespace

TEST_F(WindowFixture, CloseCommandFollowsTheWindow)
{
    bool deleted = false;
    auto* owner = new ModuleOwner(&deleted);
    bool enabled = true;
    // Without a window the owner still knows the close command, but reports it as disabled.
    EXPECT_TRUE(owner->FindCommandStatus(kCmdClose, &enabled, nullptr));
    EXPECT_FALSE(enabled);
    owner->window = std::make_unique<CPWindow>(owner, frame);
    EXPECT_EQ(owner->GetWindow(), owner->window.get());
    CPWindow* window = owner->window.get();
    EXPECT_TRUE(window->FindCommandStatus(kCmdClose, &enabled, nullptr));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(window->FindCommandStatus(57643, &enabled, nullptr));
    // Closing deletes the owner, which is why it comes from new and has no delete here. Neither
    // pointer may be used afterwards.
    EXPECT_TRUE(window->ObeyCommand(kCmdClose));
    EXPECT_TRUE(deleted);
}

TEST_F(WindowFixture, CloseBoxDeletesTheOwner)
{
    bool deleted = false;
    auto* owner = new ModuleOwner(&deleted);
    owner->window = std::make_unique<CPWindow>(owner, frame);
    owner->window->GetPlatformWindow()->RequestClose();
    EXPECT_TRUE(deleted);
}

TEST_F(WindowFixture, KeysReachTheOwner)
{
    ModuleOwner owner;
    owner.window = std::make_unique<CPWindow>(&owner, frame);
    port::gui::ViewWindow& content = owner.window->GetContent();
    content.SendKey('A');
    content.SendText('a');
    content.SendKey(port::gui::kKeyDown);
    // The press of 'A' leaves no trace: characters come as text, while the down key comes as a
    // key.
    EXPECT_EQ(owner.keys, (std::vector<uint8_t>{'a', port::gui::kKeyDown}));
    Str255 title = Str255::FromUtf8("Compte courant — été");
    owner.window->SetTitle(title);
    Str255 read;
    EXPECT_EQ(owner.window->GetTitle(read), title);
    owner.window->ShowAndActivate();
    EXPECT_TRUE(owner.IsWindowActive());
    EXPECT_EQ(owner.activations, 1);
}

TEST_F(WindowFixture, PlacementsAreCentredAndKeptOnTheScreen)
{
    ModuleOwner owner;
    owner.window = std::make_unique<CPWindow>(&owner, frame);
    CPWindow& window = *owner.window;
    WindowPlacement placement;
    // A corner of -1, -1 asks for a centred window; the size, 400 by 300, is kept.
    placement.normal = {-1, -1, 399, 299};
    window.SetPlacement(placement);
    window.GetPlacement(placement);
    EXPECT_EQ(placement.normal.Width(), 400);
    EXPECT_EQ(placement.normal.left, (frame.ClientWidth() - 400) / 2);

    // The headless screen is 1024 x 768.
    struct Case {
        port::gui::DeviceRect before, after;
    };
    // In turn: too far right, the left edge comes back to 1024 - 4 = 1020; too far left, the right
    // edge comes back to 4, so 4 pixels stay in view. A window of 60 by 30 grows to 300 by 200,
    // and a top of -50 moves to 0 with the height kept.
    const Case cases[] = {
        {{5000, 10, 5200, 210}, {1020, 10, 1220, 210}},
        {{-900, 10, -700, 210}, {-196, 10, 4, 210}},
        {{10, 10, 70, 40}, {10, 10, 310, 210}},
        {{10, -50, 210, 150}, {10, 0, 210, 200}},
    };
    for (const Case& c : cases) {
        WindowPlacement p;
        p.normal = c.before;
        window.ConstrainPlacement(p);
        EXPECT_EQ(p.normal, c.after) << c.before.left;
    }
}
