// The report table view: the detail items of the cell pop-up, the display settings kept in
// the document's 'CALC' record, the graph titles; and the report graph window's options,
// legend panes, divider and printed page.

#include "modules/reports/views/VRLTableView.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/VRLModule.h"
#include "modules/reports/views/VRLGraph.h"
#include "modules/reports/views/VRLGraphView.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableTopLeft.h"
#include "ui/views/CPTableTopLeftView.h"
#include "ui/views/tests/CPTableTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tabletest;

// The key of the view's settings record; Build passes the same one each time, so a view built
// again finds what the previous one stored.
constexpr int16_t kRecordId = 1019;

// A table whose cells make a detail (the line asked is recorded).
class DetailTable : public GridTable {
public:
    // Keeps the three numbers in the order received and returns the address of a member: a
    // non-null detail that the test code never looks into.
    void* GetCellDetail(int16_t row, int16_t column, int16_t kind) override
    {
        asked.push_back({row, column, kind});
        return &mDetail;
    }
    struct Asked {
        int16_t row, column, kind;
        // Lets a whole vector be compared at once, so the number of requests and their order are
        // checked along with their values.
        bool operator==(const Asked&) const = default;
    };
    std::vector<Asked> asked;
    int mDetail = 0;
};

// Kept outside the fixture because RecordOpened is a plain function and has no test object to
// write to. The fixture's destructor empties it for the next test.
std::vector<void*> sOpened;
void RecordOpened(VRLTableView&, void* detail)
{
    sOpened.push_back(detail);
}

// A report table view over a 3 x 4 table, its settings in a set of its own.
class ReportTable : public ::testing::Test {
protected:
    // The storage works on the stream and the settings on the storage; the order in which the
    // members are declared makes each ready for the next.
    ReportTable() : mStorage(mStream), mSettings(mStorage)
    {
        mColumns.mTitles = {"Janvier", "Février", "Mars", "Avril"};
        mTable.mKindTitles = {"Prévu", "Engagé", "Pointé"};
        mTable.SetBuffer(&mBuffer);
        Build();
    }
    // The views go first, while the tables, headers and settings they use still exist. The opener
    // is global and would otherwise stay set for the next test.
    ~ReportTable() override
    {
        Close();
        SetTableDetailOpener(nullptr);
        sOpened.clear();
    }
    // Builds the window, the table view and its four panes from the fixture's current state.
    // Whatever a test changes in `mModule` counts only from the next Build, and Close has to come
    // first so that old panes don't outlive their window.
    void Build()
    {
        const port::gui::DeviceRect all{0, 0, 600, 300};
        mTop = std::make_unique<port::gui::ViewWindow>(nullptr, all, nullptr);
        mView = std::make_unique<VRLTableView>(mModule, &mTable, &mSettings, kRecordId, nullptr, mTop.get(),
                                               all, 1);
        port::gui::ViewWindow* window = &mView->GetViewWindow();
        mCorner = std::make_unique<CPTableTopLeftView>(mView.get(), &mTopLeft, window, all, 2);
        mColumnHeader = std::make_unique<CPTableHeaderView>(mView.get(), kColumnHeaderOrientation, &mColumns,
                                                            window, all, 3);
        mRowHeader =
            std::make_unique<CPTableHeaderView>(mView.get(), kRowHeaderOrientation, &mRows, window, all, 4);
        mCells = std::make_unique<VRLTableCellsView>(&mTable, mView.get(), window, all, 5);
        // Called last, once the corner, both headers and the cells have attached themselves to the
        // view.
        mView->FinishSetup();
    }
    // Takes down the panes, then the view, then the window, the reverse of Build. Closing also
    // leaves the view's settings in `mSettings`. A second call finds empty pointers and does
    // nothing, so a test may close before the destructor does.
    void Close()
    {
        mCells.reset();
        mRowHeader.reset();
        mColumnHeader.reset();
        mCorner.reset();
        mView.reset();
        mTop.reset();
    }
    std::vector<std::string> MenuTexts(CPMenu& menu)
    {
        std::vector<std::string> texts;
        // Menu items count from 1. A separator comes out as an empty text, which keeps the
        // positions in the list true to the menu.
        for (int16_t item = 1; item <= menu.CountItems(); ++item) {
            Str255 text;
            menu.GetItemText(item, text);
            texts.push_back(text.ToUtf8());
        }
        return texts;
    }

    VRLModule* mModule = nullptr; // the report the view shows, for the next Build
    DetailTable mTable;
    FixedHeader mRows{&mTable, true, 3};
    FixedHeader mColumns{&mTable, false, 4};
    CPTableTopLeft mTopLeft{&mTable};
    ThreeValueBuffer mBuffer;
    // The stream, storage and settings belong to the fixture and not to the view, so they last
    // through Close and Build; the reopening test depends on it.
    CPHandleStream mStream{true, true};
    CPStreamResourceStorage mStorage;
    VRLTablePrefsSet mSettings;
    std::unique_ptr<port::gui::ViewWindow> mTop;
    std::unique_ptr<VRLTableView> mView;
    std::unique_ptr<CPTableTopLeftView> mCorner;
    std::unique_ptr<CPTableHeaderView> mColumnHeader;
    std::unique_ptr<CPTableHeaderView> mRowHeader;
    std::unique_ptr<VRLTableCellsView> mCells;
};

// Each line gets a copy, an export and a detail item, in three groups with a separator between
// them: for 3 lines, 3 x 3 + 2 = 11 items. The first detail item is therefore number 9.
TEST_F(ReportTable, TheCellMenuEndsWithOneDetailItemPerLine)
{
    mView->SetLinesPerRow(3);
    CPMenu menu;
    EXPECT_EQ(mView->BuildCellMenu(TableCellAddress{1, 1}, menu), 11);
    EXPECT_EQ(MenuTexts(menu),
              (std::vector<std::string>{
                  "Copier la ligne Prévu", "Copier la ligne Engagé", "Copier la ligne Pointé", "",
                  "Exporter la ligne Prévu", "Exporter la ligne Engagé", "Exporter la ligne Pointé", "",
                  "Détail de la ligne Prévu", "Détail de la ligne Engagé", "Détail de la ligne Pointé"}));
    // Without the detail windows the items are there, disabled.
    EXPECT_FALSE(menu.IsItemEnabled(9));
    SetTableDetailOpener(RecordOpened);
    // A new menu is filled because the first one was built while no opener was set.
    CPMenu enabled;
    mView->BuildCellMenu(TableCellAddress{1, 1}, enabled);
    EXPECT_TRUE(enabled.IsItemEnabled(9));

    // With no lines there are no groups either, so not even the separators remain.
    mView->SetLinesPerRow(0);
    CPMenu empty;
    EXPECT_EQ(mView->BuildCellMenu(TableCellAddress{1, 1}, empty), 0);
    EXPECT_EQ(empty.CountItems(), 0);
}

TEST_F(ReportTable, TheKthDetailItemOpensLineK)
{
    mView->SetLinesPerRow(3);
    SetTableDetailOpener(RecordOpened);
    for (int16_t k = 1; k <= 3; ++k) {
        // A long press on the cell of row 2, column 3 opens its menu; the k-th detail item.
        port::gui::ScriptedUser user;
        // Six copy and export items and two separators come first, so line k has item 8 + k: 9, 10
        // and 11.
        user.ChooseMenu({int16_t(8 + k)});
        port::gui::ViewWindow& window = mCells->GetViewWindow();
        // Two column widths plus 5 fall in the third column, and one row height plus 5 in the
        // second row. This relies on all columns having the width of the first.
        const int32_t x = 2 * mView->GetColumnWidth(1) + 5, y = mView->GetRowHeight(1) + 5;
        int32_t sx = x, sy = y;
        window.ClientToScreen(sx, sy);
        port::gui::ScriptedMouse mouse(sx, sy);
        mouse.Hold(1200);
        // Hold and release are scripted before the mouse-down is sent, because the view follows
        // the mouse while it handles that message.
        mouse.Release();
        window.SendMouseDown(port::gui::kMouseLeft, false, x, y);
    }
    // The cell is in the third column and second row and is recorded as 3, 2: the column comes
    // first. The last number is the line, from 1 to 3.
    EXPECT_EQ(mTable.asked, (std::vector<DetailTable::Asked>{{3, 2, 1}, {3, 2, 2}, {3, 2, 3}}));
    EXPECT_EQ(sOpened.size(), 3u);
}

TEST_F(ReportTable, WithoutDetailWindowsCellsOpenNothingAndNineHundredIsDisabled)
{
    mView->GetSelection()->SelectCell(1, 1, 0);
    // `enabled` starts as true so that the false expected below can only have been written by the
    // call. The command is recognised either way; only its state depends on the opener.
    bool enabled = true, checked = false;
    EXPECT_TRUE(mView->FindCommandStatus(kCmdCellDetail, &enabled, &checked));
    EXPECT_FALSE(enabled);
    mView->OpenCell(1, 1, 0);
    // Without an opener the view doesn't even ask the table for a detail.
    EXPECT_TRUE(mTable.asked.empty());
    SetTableDetailOpener(RecordOpened);
    EXPECT_TRUE(mView->FindCommandStatus(kCmdCellDetail, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(mView->ObeyCommand(kCmdCellDetail));
    // The command concerns the cell as a whole and asks with 0 as the last number, where the items
    // of the cell menu give a line from 1 up.
    EXPECT_EQ(mTable.asked, (std::vector<DetailTable::Asked>{{1, 1, 0}}));
}

TEST_F(ReportTable, WidthsAndLinesSurviveReopening)
{
    // The width is set through column 0 and read back from column 1 after the reopening.
    mView->SetColumnWidth(0, 140);
    mView->SetLinesPerRow(2);
    Close();
    // The record is there as soon as the view is closed, before a new one is built.
    EXPECT_TRUE(mSettings.Exists(kRecordId));
    Build();
    EXPECT_EQ(mView->GetColumnWidth(1), 140);
    EXPECT_EQ(mView->GetLinesPerRow(), 2);
}

TEST_F(ReportTable, AGraphIsTitledByItsWindowAndLine)
{
    Str255 title;
    EXPECT_EQ(mView->GetGraphTitle(kColumnHeaderOrientation, 3, title).ToUtf8(), " {Graphique : Mars}");
    // The marks look like the placeholders of a text pattern. They must come out as typed: a title
    // put into the pattern is not itself searched for marks to replace.
    mColumns.mTitles[0] = "^2 et ^1";
    EXPECT_EQ(mView->GetGraphTitle(kColumnHeaderOrientation, 1, title).ToUtf8(), " {Graphique : ^2 et ^1}");
}

// The graph window over the selected first row, with its four views.
class ReportGraph : public ReportTable {
protected:
    // The row is selected before Open, since the graph is made from the table view and its
    // selection.
    ReportGraph()
    {
        mView->GetSelection()->SelectRow(1, 0);
        Open();
    }
    // Runs before the base destructor closes the table view, which the graph still points to.
    ~ReportGraph() override { CloseGraph(); }
    // Builds the graph with a window of its own, then the panes. The divider, legend and legend
    // title each take the graph view, so it has to exist before them.
    void Open()
    {
        mGraph = std::make_unique<VRLGraph>(mView.get());
        mHost =
            std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 600, 400}, nullptr);
        mGraphView = std::make_unique<VRLGraphView>(mGraph.get(), mHost.get(),
                                                    port::gui::DeviceRect{0, 0, 446, 400}, 1);
        mDivider = std::make_unique<VRLGraphViewDivider>(mGraph.get(), mGraphView.get(), nullptr, mHost.get(),
                                                         port::gui::DeviceRect{446, 0, 450, 400}, 4);
        mLegend = std::make_unique<VRLGraphLegendView>(mGraph.get(), mGraphView.get(), mHost.get(),
                                                       port::gui::DeviceRect{450, 15, 600, 400}, 2);
        mTitle =
            std::make_unique<VRLGraphLegendTitleView>(mGraph.get(), mGraphView.get(), mLegend.get(),
                                                      mHost.get(), port::gui::DeviceRect{449, 0, 600, 15}, 3);
        // Loaded last because the options act on the panes: the kind of graph and whether the
        // legend is shown.
        mGraph->LoadGraphSettings();
    }
    void CloseGraph()
    {
        // Makes a second call harmless: tests close the graph themselves and the destructor then
        // calls this again.
        if (!mGraph)
            return;
        // Saved while the panes still exist, since they hold the state to be stored. The panes
        // then go before the window, and the graph last.
        mGraph->SaveGraphSettings();
        mTitle.reset();
        mLegend.reset();
        mDivider.reset();
        mGraphView.reset();
        mHost.reset();
        mGraph.reset();
    }
    GraphOptions Stored()
    {
        GraphOptions options;
        // Returned by value, so the result doesn't depend on the local the group has just filled.
        return mGroupe.GetGraphOptions(options);
    }

    // Open doesn't pass it to the graph, yet the options saved on closing are read back from it by
    // Stored.
    MemoryGroupe mGroupe;
    std::unique_ptr<VRLGraph> mGraph;
    std::unique_ptr<port::gui::ViewWindow> mHost;
    std::unique_ptr<VRLGraphView> mGraphView;
    std::unique_ptr<VRLGraphViewDivider> mDivider;
    std::unique_ptr<VRLGraphLegendView> mLegend;
    std::unique_ptr<VRLGraphLegendTitleView> mTitle;
};

TEST_F(ReportGraph, TheFirstGraphOfAGroupIsHistogramsWithEverythingButPercentages)
{
    // Kind 4 is histograms; nothing has been stored in this new group, so these are the defaults.
    EXPECT_EQ(mGraphView->GetKind(), 4);
    EXPECT_TRUE(mGraphView->HasOwnColors());
    EXPECT_TRUE(mGraphView->HasGrid());
    EXPECT_TRUE(mGraphView->HasLegend());
    EXPECT_TRUE(mGraphView->ShowsAmounts());
    EXPECT_FALSE(mGraphView->ShowsPercent());
    EXPECT_TRUE(mGraph->IsLegendShown());
}

TEST_F(ReportGraph, PiesChosenAreTheNextGraphsKind)
{
    // The command changes the open graph to kind 5. The group receives it only when the graph is
    // closed, and the next graph starts from there.
    EXPECT_TRUE(mGraphView->ObeyCommand(915));
    CloseGraph();
    EXPECT_EQ(Stored().kind, 5);
    Open();
    EXPECT_EQ(mGraphView->GetKind(), 5);
    bool enabled = false, checked = false;
    EXPECT_TRUE(mGraphView->FindCommandStatus(923, &enabled, &checked));
    EXPECT_TRUE(checked);
}

TEST_F(ReportGraph, HidingTheLegendWidensTheGraphByItsPanesAndIsStored)
{
    const int16_t before = mGraphView->GetWidth();
    // With the frames given in Open, the legend is 150 wide and the divider 4, so the graph goes
    // from 446 to 600, the full window. The legend's title sits above the legend and adds no
    // width.
    const int16_t panes = int16_t(mLegend->GetWidth() + mDivider->GetWidth());
    EXPECT_FALSE(mGraph->ShowLegend(false));
    EXPECT_EQ(mGraphView->GetWidth(), before + panes);
    EXPECT_FALSE(mLegend->IsVisible());
    EXPECT_FALSE(mTitle->IsVisible());
    EXPECT_FALSE(mDivider->IsVisible());
    // Hiding a legend that is already hidden must not widen the graph again: the width stays at
    // 600 and doesn't become 754.
    EXPECT_FALSE(mGraph->ShowLegend(false));
    EXPECT_EQ(mGraphView->GetWidth(), before + panes);
    CloseGraph();
    // Flag 3 is the legend's.
    EXPECT_EQ(Stored().flags[3], 0);
    Open();
    EXPECT_FALSE(mGraph->IsLegendShown());
}

TEST_F(ReportGraph, OptionsOutOfRangeReadAsTheDefaults)
{
    // Closing saves the graph's own options, so it has to happen before the broken ones are
    // stored, or it would replace them.
    CloseGraph();
    GraphOptions broken;
    broken.kind = 9;
    mGroupe.SetGraphOptions(broken);
    Open();
    EXPECT_EQ(mGraphView->GetKind(), 4);
    GraphOptions flags;
    flags.flags[2] = 7;
    // A flag holds 0 or 1; 7 is neither and falls back to this flag's default of 1.
    EXPECT_EQ(SoundGraphOptions(flags).flags[2], 1);
}

TEST_F(ReportGraph, TheGraphPrintsOnOnePageBetweenTheBands)
{
    // Both counts start at 0, so the 1 expected for each must come from the call.
    int16_t across = 0, down = 0;
    bool acrossFirst = true;
    mGraph->CountPages(Rect{0, 0, 842, 595}, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    CPPrintPage page(&env, 1, 1, 1);
    mGraph->PrintPage(nullptr, &page, env, Rect{0, 0, 842, 595});
    std::vector<std::string> texts;
    for (const port::gui::DrawCall& call : device.CallsNamed("DrawText"))
        texts.push_back(Str255::FromBytes(call.text).ToUtf8());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 1/1"), texts.end());
}

// A report shown in dollars, its amounts kept in euros: its graph's printed page names the currency
// after the title, and follows the report when it shows another.
TEST_F(ReportGraph, APrintedGraphNamesTheCurrencyItsReportShows)
{
    // The least a module needs in order to exist: a parent and a code. The test uses it only to
    // carry a currency.
    class Report : public VRLModule {
    public:
        explicit Report(CPModelObject& parent) : VRLModule(parent, nullptr, 0) {}
        FourCharCode GetModuleCode() override { return FourCharLo("test"); }
    };
    const FourCharCode dollar = FourCharLo("USD ");
    mGroupe.AddDevise(2, "USD", 0.5, "Dollar");
    Report report(mGroupe);
    report.SetDevise(dollar);
    // The module reaches the table view only when that view is built, so everything is taken down
    // and rebuilt. The graph goes first because it points to the view.
    CloseGraph();
    Close();
    mModule = &report;
    Build();
    // The selection went with the old view, and the graph needs a selected row.
    mView->GetSelection()->SelectRow(1, 0);
    Open();
    // Prints to a new recorder at each call, so a title from an earlier printing can't be found
    // again. Only the ending is checked, which leaves the rest of the title free.
    auto named = [&] {
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        CPPrintPage page(&env, 1, 1, 1);
        mGraph->PrintPage(nullptr, &page, env, Rect{0, 0, 842, 595});
        const auto calls = device.CallsNamed("DrawText");
        return std::any_of(calls.begin(), calls.end(), [](const port::gui::DrawCall& call) {
            return Str255::FromBytes(call.text).ToUtf8().ends_with(" [Dollar]");
        });
    };
    EXPECT_TRUE(named()) << "shown in dollars when the graph opened";
    // 0 stands for the reference currency. The graph isn't reopened between these changes, so the
    // currency has to be looked up at each printing.
    report.SetDevise(0);
    EXPECT_FALSE(named()) << "shown in the reference";
    report.SetDevise(dollar);
    EXPECT_TRUE(named()) << "in dollars again";
    // `report` is local to this test, so the graph and the view must be gone before it is
    // destroyed. The fixture's destructor would come too late.
    CloseGraph();
    Close();
    mModule = nullptr;
}

// On screen the divider covers the graph pane's last column, where the view draws its edge line:
// every month's name, the last one kept inside the graph too, ends clear of that line.
TEST_F(ReportGraph, TheLastMonthsNameEndsClearOfTheDividersLine)
{
    mColumns.mTitles = {"Septembre 26", "Octobre 26", "Novembre 26", "Décembre 26"};
    // From narrow to the usual pane width of 446; all four names have to be drawn at each one.
    for (const int16_t width : {200, 230, 260, 300, 446}) {
        SCOPED_TRACE(width);
        CloseGraph();
        Open();
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        // The width is the last value, so `frame.right` equals `width`.
        const Rect frame{0, 0, 400, width};
        mGraphView->Draw(env, frame, frame);
        int labels = 0;
        for (const port::gui::DrawCall& call : device.CallsNamed("DrawText")) {
            const std::string text = Str255::FromBytes(call.text).ToUtf8();
            // Skips the other texts, such as amounts and titles; only the month names are
            // measured.
            if (std::find(mColumns.mTitles.begin(), mColumns.mTitles.end(), text) == mColumns.mTitles.end())
                continue;
            ++labels;
            // Estimates where the name ends, taking half the font height for each character. The
            // recorded text has one byte per character, so its size is the count: "Décembre 26"
            // has 11, and at a height of 12 takes 66 units. For a width of 200 it must end by 198.
            EXPECT_LE(call.args[0] + int32_t(call.text.size()) * (call.font.pixelHeight / 2), frame.right - 2)
                << text;
        }
        // Guards the check above, which would also pass if a name that didn't fit were simply left
        // out.
        EXPECT_EQ(labels, 4);
    }
}

} // namespace
