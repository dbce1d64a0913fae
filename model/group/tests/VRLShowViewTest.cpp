// The graphic environment's layout and script variables, and its commands with and without a
// page.

#include "model/group/VRLShowView.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FileFunctions.h"
#include "foundation/Str255.h"
#include "model/group/VRLContainer.h"
#include "port/sys/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// Puts the list into a map so that a test can ask by name. The width must be at least 800, since
// the layout is used without a further check and narrower screens have none.
std::map<std::string, std::string> Variables(int32_t width, int32_t height)
{
    std::map<std::string, std::string> values;
    const auto layout = ChooseShowViewLayout(width);
    EXPECT_TRUE(layout.has_value());
    for (const ShowViewVariable& variable : ShowViewScriptVariables(*layout, width, height, "Indigo"))
        values[variable.name] = variable.value;
    return values;
}

// A page that shows and hides as asked.
class Page : public VRLShowView {
public:
    bool IsReady() override { return ready; }
    bool IsActive() override { return active; }
    void Show() override { active = true; }
    void Hide() override { active = false; }
    void PostEvent(int16_t, bool) override {}
    bool GetVariable(const std::string&, std::string&) override { return false; }

    bool OpenWindow() override { return true; }

    bool ready = true;
    bool active = false;
};

} // namespace

// Checks each limit and the pixel below it: 1024 starts the large layout, 800 the small one, and
// 799 gives no layout.
TEST(ShowView, TheLayoutFollowsTheScreenWidth)
{
    EXPECT_EQ(ChooseShowViewLayout(1024), ShowViewLayout::k1024x768);
    EXPECT_EQ(ChooseShowViewLayout(1023), ShowViewLayout::k800x600);
    EXPECT_EQ(ChooseShowViewLayout(800), ShowViewLayout::k800x600);
    EXPECT_FALSE(ChooseShowViewLayout(799).has_value());
}

TEST(ShowView, ScriptVariablesOfBothLayouts)
{
    // One screen size and the values expected for it, kept as strings because that is how the
    // script receives them.
    struct Case {
        int32_t width, height;
        const char *size, *topTiles, *topRight, *leftBottom, *leftTiles, *contentLeft, *contentTop;
    };
    // In the large layout the right corner stands 150 pixels from the edge, 1280 - 150 = 1130 and
    // 1024 - 150 = 874, and the content moves by half of the extra width: 256 pixels more take it
    // from 272 to 400. The lower left corner stays at 639 for heights 904 and 600, so it follows
    // the layout and not the height.
    const Case cases[] = {
        {1280, 904, "1024x768", "6", "1130", "639", "7", "400", "277"},
        // Tile counts never under 1 and 3, the content never above 140 or 100.
        {1024, 600, "1024x768", "1", "874", "639", "3", "272", "140"},
        {1023, 500, "800x600", "7", "910", "555", "3", "281", "100"},
    };
    for (const Case& c : cases) {
        auto values = Variables(c.width, c.height);
        EXPECT_EQ(values["SCREEN_SIZE"], c.size) << c.width;
        EXPECT_EQ(values["FRAME_TM_NBR"], c.topTiles) << c.width;
        EXPECT_EQ(values["FRAME_TR_POS"], c.topRight) << c.width;
        EXPECT_EQ(values["FRAME_LB_POS"], c.leftBottom) << c.width;
        EXPECT_EQ(values["FRAME_LB_NBR"], c.leftTiles) << c.width;
        EXPECT_EQ(values["CONTENT_LEFT"], c.contentLeft) << c.width;
        EXPECT_EQ(values["CONTENT_TOP"], c.contentTop) << c.width;
        // Platform and quit command are the same for every size.
        EXPECT_EQ(values["PLATEFORME"], "Win");
        EXPECT_EQ(values["CMD_QUIT"], "57665");
    }
    // The map above loses the order, so the list itself is checked here: the screen size first,
    // the style last, 22 entries in between and including them.
    const auto variables = ShowViewScriptVariables(ShowViewLayout::k800x600, 800, 600, "Vert");
    EXPECT_EQ(variables.front().name, "SCREEN_SIZE");
    EXPECT_EQ(variables.back().name, "STYLE");
    EXPECT_EQ(variables.back().value, "Vert");
    EXPECT_EQ(variables.size(), 22u);
}

TEST(ShowView, AStoredStyleMissingFromTheScriptsGivesIndigo)
{
    // Stands for the scripts and knows one style. The fallback "Indigo" is returned although this
    // lookup would deny it, so the default is not checked against the scripts.
    auto holds = [](const std::string& name) { return name == "Vert"; };
    EXPECT_EQ(ChooseShowViewStyle("Vert", holds), "Vert");
    EXPECT_EQ(ChooseShowViewStyle("Rouge", holds), "Indigo");
    EXPECT_EQ(ChooseShowViewStyle("", holds), "Indigo");
}

TEST(ShowView, ItsCommandsWaitForAReadyPage)
{
    VRLContainer container;
    container.Start();
    // Both outputs start as true, so a false afterwards proves that the container wrote it.
    auto status = [&](int32_t command, bool& checked) {
        bool enabled = true;
        checked = true;
        EXPECT_TRUE(container.FindCommandStatus(command, &enabled, &checked));
        return enabled;
    };
    bool checked = false;
    // The page pointer is program-wide, so the test first makes sure that none is left from
    // before.
    ASSERT_EQ(TheShowView, nullptr);
    for (const int32_t command : {kCmdShowEnvGraph, kCmdHideEnvGraph, kCmdToggleEnvGraph}) {
        EXPECT_FALSE(status(command, checked)) << command;
        EXPECT_FALSE(checked);
    }
    // Without a page the command still counts as handled, and nothing happens.
    EXPECT_TRUE(container.ObeyCommand(kCmdToggleEnvGraph));

    Page page;
    // Set by hand to an object on the stack; it has to be emptied again before the page goes out
    // of scope.
    TheShowView = &page;
    EXPECT_TRUE(status(kCmdToggleEnvGraph, checked));
    EXPECT_FALSE(checked);
    container.ObeyCommand(kCmdToggleEnvGraph);
    EXPECT_TRUE(page.active);
    // The toggle has shown the page, and the show command now carries the check mark: the mark
    // follows the page's state, not the last command used.
    EXPECT_TRUE(status(kCmdShowEnvGraph, checked));
    EXPECT_TRUE(checked);
    container.ObeyCommand(kCmdHideEnvGraph);
    EXPECT_FALSE(page.active);
    // A page that exists but is not ready disables the commands just as a missing one does.
    page.ready = false;
    EXPECT_FALSE(status(kCmdShowEnvGraph, checked));
    TheShowView = nullptr;
}

namespace {

// Pages that open as told and say when they go.
class OpeningPage : public Page {
public:
    // The counter is held by reference and written in the destructor, so whoever owns it must
    // outlive the page.
    OpeningPage(bool opens, int& deleted, bool fromPack) : opens(opens), deleted(deleted), fromPack(fromPack)
    {
    }
    ~OpeningPage() override { ++deleted; }
    bool OpenWindow() override { return opens; }

    bool opens;
    int& deleted;
    bool fromPack;
};

// Hands out pages in place of the real ones and counts them. Each page remembers whether it came
// from a folder or a pack, and takes the opening result set at the time it is made, so a test sets
// it before asking for the environment.
class Maker : public VRLShowViewMaker {
public:
    std::unique_ptr<VRLShowView> MakeFromFolder(const CPFileSpec&, const CPFileSpec&) override
    {
        ++made;
        return std::make_unique<OpeningPage>(opens, deleted, false);
    }
    std::unique_ptr<VRLShowView> MakeFromPack(CPFilesPack&, const CPFileSpec&) override
    {
        ++made;
        return std::make_unique<OpeningPage>(opens, deleted, true);
    }

    bool opens = true;
    // Counts pages made, including those whose window then fails to open.
    int made = 0;
    int deleted = 0;
};

// A container whose graphic environment lives in a folder of the test's own.
class EnvContainer : public VRLContainer {
public:
    explicit EnvContainer(const std::filesystem::path& folder) : mFolder(folder) {}
    bool GetEnvGraphFolder(CPFileSpec& folder) override
    {
        // The system path is first turned into the port's own form, then into the length-prefixed
        // string that the file spec is made from.
        MakeFileSpecFromPath(Str255::FromBytes(port::FromSystemPath(mFolder.string())).GetPtr(), folder);
        return true;
    }

private:
    std::filesystem::path mFolder;
};

// Provides a folder with an empty script file and registers the maker for the length of one test.
struct ShowViewOpening : ::testing::Test {
    void SetUp() override
    {
        // The process id in the name keeps test programs that run side by side out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("virelle-showview-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Script.SVS") << "";
        SetShowViewMaker(&maker);
    }
    void TearDown() override
    {
        // Withdrawn here because the maker is a member of this fixture and the registration would
        // outlast it.
        SetShowViewMaker(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    Maker maker;
};

} // namespace

TEST_F(ShowViewOpening, APageOpensOnceAndIsShownAgain)
{
    EnvContainer container(folder);
    container.ShowGraphicEnvironment();
    ASSERT_NE(TheShowView, nullptr);
    // The cast holds because the registered maker creates no other type of page.
    EXPECT_FALSE(static_cast<OpeningPage*>(TheShowView)->fromPack);
    TheShowView->Hide();
    // The page was hidden, not deleted, so the second request reuses it: one page made, and active
    // again.
    container.ShowGraphicEnvironment();
    EXPECT_EQ(maker.made, 1);
    EXPECT_TRUE(TheShowView->IsActive());
}

TEST_F(ShowViewOpening, AFailedStartDeletesThePage)
{
    // The page is made, its window refuses to open, and it is deleted on the spot: one deletion,
    // and no pointer left behind to a dead page.
    maker.opens = false;
    {
        EnvContainer container(folder);
        container.ShowGraphicEnvironment();
        EXPECT_EQ(TheShowView, nullptr);
        EXPECT_EQ(maker.deleted, 1);
    }
    // Without a maker there is never a page.
    SetShowViewMaker(nullptr);
    EnvContainer container(folder);
    container.ShowGraphicEnvironment();
    EXPECT_EQ(TheShowView, nullptr);
    // Still the one page from the first half; the second container asked no maker.
    EXPECT_EQ(maker.made, 1);
}
