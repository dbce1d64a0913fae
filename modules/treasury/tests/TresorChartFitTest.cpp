// The cash-flow chart of an account and of the group, over ordinary and extreme amounts, in a
// window of two sizes and on paper: every shown curve lies inside the drawn chart from its first
// column to its last, the ruler's labels never stand over one another, and a print is one page
// whose texts all stand on it. Checked on the recording drawing context.

#include "modules/treasury/tests/GroupTablesFixture.h"

#include "foundation/DateFunctions.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "modules/treasury/VRLUserTresor.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/RecordingContext.h"
#include "port/sys/SystemQueries.h"
#include "port/sys/TextEncoding.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// An operation of the current year in an account, in a state.
struct Entry {
    bool dollars;
    // 1 to 12; Enter dates the operation on the 2nd of that month.
    int month;
    double amount;
    uint8_t state;
};

// One parameter of the suite: the name appears in failure messages and, reduced to letters and
// digits, in the test's name.
struct Amounts {
    const char* name;
    std::vector<Entry> entries;
    // A simulated income of this much a month from today on, shown (the account's chart).
    double simulated = 0.0;
};

const std::vector<Amounts>& AmountCases()
{
    // Built on the first call, so the instantiation at the end of the file can ask for its size
    // whenever that is evaluated.
    static const std::vector<Amounts> cases = {
        {"ordinary",
         {{false, 1, 1520.45, kStatePointe},
          {false, 3, -300.0, kStateEngage},
          {false, 6, 1200.0, kStatePrevu},
          {true, 2, 840.0, kStatePointe}}},
        {"a 60 000,00 income", {{false, 1, 9004.55, kStatePointe}, {false, 6, 60000.0, kStatePointe}}},
        {"-1 516 495,45", {{false, 1, -1516495.45, kStatePointe}, {false, 4, 250.0, kStatePrevu}}},
        {"-9,9 billion", {{false, 1, -9876543210.98, kStatePointe}, {false, 5, 1200.0, kStateEngage}}},
        {"a small account, one large expense",
         {{false, 1, 350.0, kStatePointe}, {false, 9, -48000.0, kStatePrevu}}},
        {"a negative group, bank and final apart",
         {{false, 1, -1516495.45, kStatePointe},
          {false, 2, 900000.0, kStatePrevu},
          {true, 3, -3000.0, kStatePointe}}},
        {"simulations shown", {{false, 1, 1200.0, kStatePointe}, {false, 7, -400.0, kStatePrevu}}, 5000.0},
    };
    return cases;
}

// The curves' colours by kind (3 final, 4 real, 5 bank, 6 simulation).
std::map<uint32_t, int16_t> CurveColours()
{
    std::map<uint32_t, int16_t> colours;
    for (int16_t kind = 3; kind <= 6; ++kind) {
        CPRGBColor rgb;
        // Read from the current group, so call this after SetUp has given the kinds their colours.
        CurrentGroupe->GetColor(kind, rgb);
        // Channels hold 16 bits and a pen 8 per channel: red and blue at 0x8000 give the key
        // 0x800080. Two kinds with equal keys would merge into the later one.
        colours[uint32_t((rgb.red >> 8) << 16 | (rgb.green >> 8) << 8 | (rgb.blue >> 8))] = kind;
    }
    return colours;
}

// What each curve drew: its horizontal runs, and whether any of its lines left the box.
struct CurveTrace {
    std::vector<std::pair<int32_t, int32_t>> runs;
    bool outside = false;
};

std::map<int16_t, CurveTrace> TraceCurves(const port::gui::RecordingContext& device, const Rect& box)
{
    const std::map<uint32_t, int16_t> colours = CurveColours();
    std::map<int16_t, CurveTrace> curves;
    for (const port::gui::DrawCall& call : device.CallsNamed("LineTo")) {
        const auto kind = colours.find(call.pen & 0xFFFFFFu);
        if (kind == colours.end())
            continue;
        CurveTrace& trace = curves[kind->second];
        // args holds x, y of the start and then x, y of the end, so 0 and 2 pick the two points.
        for (int n : {0, 2}) {
            const int32_t x = call.args[n], y = call.args[n + 1];
            // A line's last point is not drawn.
            trace.outside = trace.outside || x < box.left || x > box.right || y < box.top || y > box.bottom;
        }
        // Level pieces alone say which columns are covered; an upright or sloping one adds no run
        // but is still checked against the box. min and max make a run read left to right however
        // it was drawn.
        if (call.args[1] == call.args[3])
            trace.runs.emplace_back(std::min(call.args[0], call.args[2]),
                                    std::max(call.args[0], call.args[2]));
    }
    return curves;
}

// Each of the `kinds` drawn inside `box` over every column from `left` to `right`.
::testing::AssertionResult CurvesShownWhole(const port::gui::RecordingContext& device, const Rect& box,
                                            int32_t left, int32_t right, const std::vector<int16_t>& kinds)
{
    const std::map<int16_t, CurveTrace> curves = TraceCurves(device, box);
    for (const int16_t kind : kinds) {
        const auto found = curves.find(kind);
        if (found == curves.end())
            return ::testing::AssertionFailure() << "curve " << kind << " not drawn";
        if (found->second.outside)
            return ::testing::AssertionFailure() << "curve " << kind << " leaves the chart";
        std::vector<std::pair<int32_t, int32_t>> runs = found->second.runs;
        std::sort(runs.begin(), runs.end());
        // Sweeps the sorted runs and extends the covered stretch while the next one overlaps or
        // adjoins it. From left 10, runs 10-40 and 41-80 cover up to 80; with 43-80 instead, the
        // sweep stays at 40, and since later runs start no earlier, a gap is never closed.
        int32_t covered = left;
        for (const auto& [a, b] : runs)
            if (a <= covered + 1)
                covered = std::max(covered, b);
        if (covered < right)
            return ::testing::AssertionFailure() << "curve " << kind << " drawn from column " << left
                                                 << " to " << covered << " of " << right;
    }
    return ::testing::AssertionSuccess();
}

// The texts drawn over `strip` stand whole inside it (the recording context's metrics: a
// character half the font's height wide), and with `apart` none over another.
::testing::AssertionResult LabelsApart(const port::gui::RecordingContext& device, const Rect& strip,
                                       bool apart, int32_t* count = nullptr)
{
    struct Label {
        int32_t top, bottom, left, right;
        std::string text;
    };
    std::vector<Label> labels;
    for (const port::gui::DrawCall& call : device.CallsNamed("DrawText")) {
        const int32_t x = call.args[0], top = call.args[1];
        // Texts are recorded in Windows-1252, one byte a character, so size() counts characters: 5
        // of them in a 12-pixel font are 30 wide.
        const int32_t width = int32_t(call.text.size()) * (call.font.pixelHeight / 2);
        // Chosen by horizontal overlap alone, so a text above or below the strip is kept and fails
        // the test that follows instead of being passed over.
        if (!call.text.empty() && x < strip.right && x + width > strip.left)
            labels.push_back(
                {top, top + call.font.pixelHeight, x, x + width, port::Win1252ToUtf8(call.text)});
    }
    // By top edge, so that comparing neighbours is enough to find labels of one height standing
    // over each other.
    std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.top < b.top; });
    // Set before the checks can return, so the caller has the number even after a failure.
    if (count != nullptr)
        *count = int32_t(labels.size());
    for (size_t n = 0; n < labels.size(); ++n) {
        const Label& label = labels[n];
        if (label.top < strip.top || label.bottom > strip.bottom || label.left < strip.left ||
            label.right > strip.right)
            return ::testing::AssertionFailure()
                   << "\"" << label.text << "\" at (" << label.left << ", " << label.top << ") to ("
                   << label.right << ", " << label.bottom << ") out of the strip (" << strip.left << ", "
                   << strip.top << ") to (" << strip.right << ", " << strip.bottom << ")";
        // Left and right are not compared: two labels side by side at one height count as
        // overlapping. A top equal to the previous bottom is allowed.
        if (apart && n > 0 && label.top < labels[n - 1].bottom)
            return ::testing::AssertionFailure() << "\"" << label.text << "\" at " << label.top << " over \""
                                                 << labels[n - 1].text << "\" at " << labels[n - 1].top;
    }
    return ::testing::AssertionSuccess();
}

// A cash-flow window's panes over a module: the header strip, the scroller, the chart and the
// ruler, the chart `width` x `height`.
struct TresorPanes {
    TresorPanes(VRLTresorDisplay& module, int16_t width, int16_t height)
    {
        // The ruler stands left of the chart inside the scroller, so the window is wider than the
        // chart by the ruler's width.
        const int16_t all = int16_t(width + kTresorRulerPixels);
        top = std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, all, height + 37},
                                                      nullptr);
        header =
            std::make_unique<VRLTresorHeaderView>(module, top.get(), port::gui::DeviceRect{0, 0, all, 37}, 1);
        scroller = std::make_unique<VRLTresorScrollView>(module, top.get(),
                                                         port::gui::DeviceRect{0, 37, all, 37 + height}, 2);
        // Chart and ruler are placed in the scroller's window, not in the top one, so their
        // rectangles count from its corner and the scroller has to exist first.
        chart = std::make_unique<VRLTresorChartView>(
            module, &scroller->GetViewWindow(), port::gui::DeviceRect{kTresorRulerPixels, 0, all, height}, 3);
        rule = std::make_unique<VRLTresorRuleView>(
            module, &scroller->GetViewWindow(), port::gui::DeviceRect{0, 0, kTresorRulerPixels, height}, 4);
    }
    ~TresorPanes()
    {
        // Children before parents: the ruler and chart use the scroller's window, the scroller and
        // header use the top one.
        rule.reset();
        chart.reset();
        scroller.reset();
        header.reset();
    }
    // The chart as its window shows it: its visible area at the scroll position.
    void DrawChart(port::gui::RecordingContext& device, Rect& visible)
    {
        int32_t h = 0, v = 0;
        chart->GetDrawingOrigin(h, v);
        // Shifting the origin back by the scroll offset lets the image's own coordinates land in
        // the window: scrolled 100 down, image row 100 falls on window row 0.
        device.SetOrigin(-h, -v);
        Rect frame;
        chart->GetFrame(frame);
        // The same offset the other way gives the visible area in the image's coordinates, which
        // is what the recorded lines are compared with: a frame of rows 0 to 383 scrolled by 100
        // becomes 100 to 483.
        visible = Rect{int16_t(frame.top + v), int16_t(frame.left + h), int16_t(frame.bottom + v),
                       int16_t(frame.right + h)};
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        chart->Draw(env, visible, visible);
    }
    void DrawRule(port::gui::RecordingContext& device, Rect& frame)
    {
        rule->GetFrame(frame);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        rule->Draw(env, frame, frame);
    }

    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<VRLTresorHeaderView> header;
    std::unique_ptr<VRLTresorScrollView> scroller;
    std::unique_ptr<VRLTresorChartView> chart;
    std::unique_ptr<VRLTresorRuleView> rule;
};

// Rect lists top, left, bottom, right: the first page is 760 wide and 1100 high, the second 1100
// wide and 760 high.
const Rect kPages[] = {{0, 0, 1100, 760}, {0, 0, 760, 1100}};
const std::pair<int16_t, int16_t> kWindows[] = {{694, 383}, {1214, 880}};

class TresorChartFit : public GroupTablesTest, public ::testing::WithParamInterface<size_t> {
protected:
    // Each curve in a colour of its own.
    void SetUp() override
    {
        GroupTablesTest::SetUp();
        // The tracing knows a curve by its pen colour alone, so these must stay different after
        // the cut to 8 bits a channel, and unlike any other colour the chart draws lines in.
        const uint32_t colours[][3] = {{0xFFFF, 0, 0}, {0, 0x8000, 0}, {0, 0, 0xFFFF}, {0x8000, 0, 0x8000}};
        for (int16_t kind = 3; kind <= 6; ++kind) {
            ColorEntry& entry = groupe->GetSettings().colors[kind];
            entry.red = colours[kind - 3][0];
            entry.green = colours[kind - 3][1];
            entry.blue = colours[kind - 3][2];
        }
    }
    void Enter(const Amounts& amounts)
    {
        const uint16_t year = uint16_t(GetCurrentYear());
        for (const Entry& entry : amounts.entries) {
            MemoryCompte& compte = entry.dollars ? *dollars : *courant;
            OperationRecord record;
            InitOperationForCompte(record, compte, false);
            record.amount = entry.amount;
            // One statement sets both dates: pointedDate gets the value first, then date copies
            // it.
            record.date =
                StoredDate(record.pointedDate = StoredDate(MakeDate(2, uint16_t(entry.month), year)));
            record.state = entry.state;
            int32_t position = 0;
            compte.AddOperation(record, position, false);
        }
        if (amounts.simulated != 0.0) {
            Simulation record;
            // The amount is a formula kept as text, so 5000.0 is written as "5000"; a fraction
            // would be cut off by int64_t.
            SetPString(record.amountFormula, std::to_string(int64_t(amounts.simulated)).c_str());
            record.type = 1;
            record.periodUnit = kUnitMonths;
            Str255 name = Str255::FromUtf8("Salaire");
            courant->GetSimulationsSet().AddRecord(courant->GetSimulationsSet().NewUniqueId(), name, record,
                                                   nullptr);
        }
    }
    // The shown curves' kinds.
    static std::vector<int16_t> ShownKinds(VRLTresorDisplay& module)
    {
        std::vector<int16_t> kinds;
        if (module.AreSimulationsShown())
            kinds.push_back(6);
        for (int16_t kind : {3, 4, 5})
            kinds.push_back(kind);
        return kinds;
    }
    // The window as it opens (and the simulations then shown, as the menu shows them): every
    // shown curve in view across the chart, the ruler's labels apart.
    void ExpectOpenedInView(VRLTresorDisplay& module, TresorPanes& panes, const std::string& where)
    {
        port::gui::RecordingContext device;
        Rect visible;
        panes.DrawChart(device, visible);
        const TresorScale& scale = module.GetScale();
        int32_t originX = 0, originY = 0;
        panes.chart->GetScrollOriginLong(originX, originY);
        const int32_t imageLeft = visible.left - originX; // the image's first column
        const int32_t left = std::max<int32_t>(visible.left, imageLeft);
        // The image's last columns are left out: for a pane 0 to 694 and an image 600 wide from
        // column 0 the check ends at min(693, 598) = 598.
        const int32_t right = std::min<int32_t>(visible.right - 1, imageLeft + scale.width - 2);
        // Without this, an image too narrow or scrolled away would leave an empty range, which
        // CurvesShownWhole takes as covered.
        EXPECT_GT(right - left, (visible.right - visible.left) / 2) << where << ": the chart fills its pane";
        EXPECT_TRUE(CurvesShownWhole(device, visible, left, right, ShownKinds(module))) << where;
        port::gui::RecordingContext ruler;
        Rect strip;
        panes.DrawRule(ruler, strip);
        EXPECT_TRUE(LabelsApart(ruler, strip, true)) << where << ": ruler";
    }
    // Enlarged, the chart scrolls: the ruler's labels still stand apart; the page is still one.
    void ExpectEnlargedApartAndPrintedOnOnePage(VRLTresorDisplay& module, TresorPanes& panes,
                                                const std::string& where)
    {
        module.SetZoom(67);
        EXPECT_GT(module.GetScale().height, panes.chart->GetHeight()) << where;
        port::gui::RecordingContext ruler;
        Rect strip;
        panes.DrawRule(ruler, strip);
        EXPECT_TRUE(LabelsApart(ruler, strip, true)) << where << ": enlarged, ruler";
        ExpectPrintedOnOnePage(module, kPages[0], where + ", enlarged");
        module.SetZoom(kTresorFitZoom);
    }
    // Printed: one page; the curves across the chart; the ruler's labels apart inside its strip,
    // the months and years on the chart, the bands' texts (title, balances, page number) aside.
    void ExpectPrintedOnOnePage(VRLTresorDisplay& module, const Rect& page, const std::string& where)
    {
        int16_t across = 0, down = 0;
        bool acrossFirst = false;
        module.CountTresorPages(page, across, down, acrossFirst);
        EXPECT_EQ(across, 1) << where;
        EXPECT_EQ(down, 1) << where;
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        const Str255 title = Str255::FromUtf8("Titre");
        module.DrawTresorPage(nullptr, nullptr, env, page, title);
        const Rect content = GetPrintContentRect(page);
        const Rect box{int16_t(content.top + 30), int16_t(content.left + kTresorRulerPixels - 1),
                       content.bottom, int16_t(content.right - 1)};
        // The box's edge columns are not asked for: with box.right at 699 a curve has to reach
        // column 696.
        EXPECT_TRUE(CurvesShownWhole(device, box, box.left + 1, box.right - 3, ShownKinds(module))) << where;

        // Draws the header, the balance line and the footer alone, to learn which of the page's
        // texts are theirs. The calls need the same rectangles and title as the page uses, or
        // their texts will not match.
        port::gui::RecordingContext bands;
        CPGraphicEnv bandsEnv;
        InitGraphicEnv(bandsEnv, &bands);
        Rect header, footer;
        GetPrintHeaderRect(page, header);
        GetPrintFooterRect(page, footer);
        DrawPrintHeader(bandsEnv, header, title.GetPtr(), nullptr);
        module.mHeader->DrawPrintLine(bandsEnv, Rect{content.top, content.left, box.top, content.right});
        DrawPrintFooter(nullptr, nullptr, bandsEnv, footer);
        // A multiset, because a text drawn twice at one place has to be matched twice.
        std::multiset<std::tuple<int32_t, int32_t, std::string>> aside;
        for (const port::gui::DrawCall& call : bands.CallsNamed("DrawText"))
            aside.emplace(call.args[0], call.args[1], call.text);
        port::gui::RecordingContext drawn;
        for (const port::gui::DrawCall& call : device.CallsNamed("DrawText")) {
            // Position and text both have to match. Erasing the iterator removes one entry, not
            // its equals; a text that matches no band is drawn again into a fresh context with its
            // own font, from which LabelsApart works out its size.
            const auto band = aside.find({call.args[0], call.args[1], call.text});
            if (band != aside.end())
                aside.erase(band);
            else if (!call.text.empty()) {
                drawn.SelectFont(call.font);
                drawn.DrawText(call.args[0], call.args[1], call.text, 0);
            }
        }
        EXPECT_TRUE(aside.empty()) << where << ": the bands' texts";
        const Rect strip{box.top, content.left, box.bottom, box.left};
        int32_t labels = 0;
        EXPECT_TRUE(LabelsApart(drawn, strip, true, &labels)) << where << ": ruler";
        // An empty strip passes LabelsApart, so a least number of labels is asked for.
        EXPECT_GE(labels, 3) << where << ": ruler";
        // Meets the ruler's strip at box.left, so a text astride the two is picked by both and
        // fails both.
        const Rect chart{box.top, box.left, box.bottom, int16_t(content.right + 1)};
        int32_t texts = 0;
        EXPECT_TRUE(LabelsApart(drawn, chart, false, &texts)) << where << ": months";
        EXPECT_GE(texts, 4) << where;
        // A text that falls in neither area, to the left or right of the page's content, makes the
        // sum too small.
        EXPECT_EQ(labels + texts, int32_t(drawn.CallsNamed("DrawText").size()))
            << where << ": texts off the page";
    }
};

// Each case in both windows' sizes, opened and printed on a portrait and a landscape page.
TEST_P(TresorChartFit, TheAccountsChartShowsEveryCurveAndPrintsOnOnePage)
{
    const Amounts& amounts = AmountCases()[GetParam()];
    Enter(amounts);
    for (const auto& [width, height] : kWindows) {
        const std::string where =
            std::string(amounts.name) + ", window " + std::to_string(width) + " x " + std::to_string(height);
        VRLCompteTresor module(courant.get(), false);
        TresorPanes panes(module, width, height);
        module.OpenWindow();
        // Switched on after opening, so the scale has to make room for the extra curve in a window
        // already laid out.
        if (amounts.simulated != 0.0)
            module.ShowSimulations(true);
        ExpectOpenedInView(module, panes, where);
        for (const Rect& page : kPages)
            ExpectPrintedOnOnePage(module, page, where + ", page " + std::to_string(page.right));
        ExpectEnlargedApartAndPrintedOnOnePage(module, panes, where);
        module.CloseWindow();
    }
}

TEST_P(TresorChartFit, TheGroupsChartShowsEveryCurveAndPrintsOnOnePage)
{
    const Amounts& amounts = AmountCases()[GetParam()];
    // The dollar entries matter here, unlike in the account test: at 0.5 euro, 840 dollars are
    // worth 420 euros in the group's curves.
    Enter(amounts);
    for (const auto& [width, height] : kWindows) {
        const std::string where =
            std::string(amounts.name) + ", window " + std::to_string(width) + " x " + std::to_string(height);
        // Not the owner: its destruction stores no settings in the group, so the second window
        // size starts from the same ones.
        VRLUserTresor module(groupe.get(), false);
        TresorPanes panes(module, width, height);
        module.OpenWindow();
        ExpectOpenedInView(module, panes, where);
        for (const Rect& page : kPages)
            ExpectPrintedOnOnePage(module, page, where + ", page " + std::to_string(page.right));
        ExpectEnlargedApartAndPrintedOnOnePage(module, panes, where);
    }
}

// The window shortens the scroller (the simulations shown) and places its bars before the chart
// takes its new size: at the zoom that fills the pane no bar comes, above it the bar down does.
TEST_F(TresorChartFit, TheScrollersBarsFollowTheZoomNotTheChartsFormerImage)
{
    Enter(AmountCases()[1]);
    VRLCompteTresor module(courant.get(), false);
    TresorPanes panes(module, 694, 383);
    module.OpenWindow();
    port::gui::ViewWindow& window = panes.scroller->GetViewWindow();
    // One module goes through the three zooms, down and up again, so a zoom starts from the image
    // and bars that the previous one left.
    for (const int16_t zoom : {40, 30, 41}) {
        module.SetZoom(zoom);
        for (const int16_t height : {200, 383, 150}) {
            // The scroller alone changes size here; the chart still has its old frame, and the
            // first check below must already be right.
            panes.scroller->SetFrame(Rect{37, 0, int16_t(37 + height), 760}, false);
            panes.scroller->Update();
            // The argument false asks for the bar down, true for the one across.
            EXPECT_EQ(window.IsScrollBarShown(false), zoom > kTresorFitZoom) << zoom << ", " << height;
            EXPECT_FALSE(window.IsScrollBarShown(true)) << zoom << ", " << height;
            // Then the chart takes the client area, which the bar has narrowed if shown, and the
            // answer must not change.
            panes.chart->SetFrame(
                Rect{0, kTresorRulerPixels, int16_t(window.ClientHeight()), int16_t(window.ClientWidth())},
                false);
            EXPECT_EQ(window.IsScrollBarShown(false), zoom > kTresorFitZoom) << zoom << ", " << height;
        }
    }
    module.CloseWindow();
}

// A new size of the window (maximised, restored) lays the chart out with another width a day: the
// cursor, and a period dragged with Shift, keep their dates.
TEST_F(TresorChartFit, ANewSizeKeepsTheDatesOfTheCursorAndThePeriod)
{
    Enter(AmountCases()[0]);
    VRLCompteTresor module(courant.get(), false);
    TresorPanes panes(module, 694, 383);
    module.OpenWindow();
    const uint16_t year = uint16_t(GetCurrentYear());
    const int32_t day = MakeDate(20, 4, year);
    module.SetCursorDate(day);
    const std::pair<int16_t, int16_t> sizes[] = {{1214, 880}, {694, 383}, {1500, 600}};
    for (const auto& [width, height] : sizes) {
        panes.chart->SetFrame(Rect{0, kTresorRulerPixels, height, int16_t(kTresorRulerPixels + width)},
                              false);
        EXPECT_EQ(module.GetCursorDate(), day) << width;
    }
    // Shift held, the mouse pressed on the cursor and dragged 60 columns right.
    port::SetModifierKeyQuery([] {
        port::ModifierKeyState state;
        state.shift = true;
        return state;
    });
    port::gui::ViewWindow& window = panes.chart->GetViewWindow();
    int32_t h = 0, v = 0;
    panes.chart->GetScrollOriginLong(h, v);
    // GetCursorX counts in the image, the mouse in the window: a cursor at 300 in an image
    // scrolled by 100 is pressed at 200.
    const int32_t x = panes.chart->GetCursorX() - h;
    int32_t sx = x + 60, sy = 10;
    window.ClientToScreen(sx, sy);
    // The end of the drag is set up before the press: the mouse already stands 60 columns on and
    // released when the tracking started by SendMouseDown looks at it.
    port::gui::ScriptedMouse mouse(sx, sy);
    mouse.Release();
    window.SendMouseDown(port::gui::kMouseLeft, false, x, 10, 4);
    // Cleared at once, before the assertions that can leave the test, so Shift does not stay down
    // for later tests.
    port::SetModifierKeyQuery({});
    int32_t start = 0, end = 0;
    // Without a real period the comparisons below would prove nothing, so the test stops here.
    ASSERT_TRUE(module.GetSelectedDates(start, end));
    ASSERT_GT(end, start);
    for (const auto& [width, height] : sizes) {
        panes.chart->SetFrame(Rect{0, kTresorRulerPixels, height, int16_t(kTresorRulerPixels + width)},
                              false);
        int32_t nowStart = 0, nowEnd = 0;
        EXPECT_TRUE(module.GetSelectedDates(nowStart, nowEnd)) << width;
        EXPECT_EQ(nowStart, start) << width;
        EXPECT_EQ(nowEnd, end) << width;
    }
    module.CloseWindow();
}

// The parameters are indices into AmountCases, so a new case there is run without a change here.
INSTANTIATE_TEST_SUITE_P(Amounts, TresorChartFit, ::testing::Range<size_t>(0, AmountCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Googletest takes letters, digits and underscores in a name, and
                             // names must differ: "-9,9 billion" becomes 99billion, so two cases
                             // that differ in punctuation alone would clash.
                             std::string name;
                             for (const char c : std::string(AmountCases()[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
