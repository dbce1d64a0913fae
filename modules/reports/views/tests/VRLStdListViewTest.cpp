// The standard list's header, rows and corner button, driven by the mouse as a person would.

#include "modules/reports/views/VRLStdListView.h"
#include "modules/reports/views/VRLStdListHeaderView.h"
#include "modules/reports/views/VRLStdListOwner.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/tests/ErrorCapture.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/PopupMenu.h"
#include "port/sys/SystemQueries.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Test double for the owner shared by the header, the list and the corner button. Sort criteria
// and colour mode sit in public fields, so a test can set the state before a click and read
// afterwards what the views asked for.
class Owner : public VRLStdListOwner {
public:
    void GetSortCriteria(uint8_t& primary, uint8_t& secondary) override
    {
        primary = mPrimary;
        secondary = mSecondary;
    }
    void SetSortCriteria(uint8_t primary, uint8_t secondary) override
    {
        mPrimary = primary;
        mSecondary = secondary;
        // The fields are stored before the base runs, so a GetSortCriteria call made from there
        // already returns the new pair.
        VRLStdListOwner::SetSortCriteria(primary, secondary);
    }
    uint8_t GetColorMode() override { return mColorMode; }
    CPResourceSet* GetGroupPresentations() override { return nullptr; }
    CPResourceSet* GetComptePresentations() override { return nullptr; }
    // Fills the caller's string and returns that same string. The name appears in brackets in the
    // title of column 19.
    Str255& GetDeviseName(Str255& name) override
    {
        name = Str255::FromUtf8("Euro");
        return name;
    }

    uint8_t mColorMode = kStdListColorByState;
    uint8_t mPrimary = 0;
    uint8_t mSecondary = 0;
};

// One row of the list. For a complement or a sub-operation row, `operation` still holds the
// parent, while `line` counts only for the sub-operation.
struct TestRow {
    uint8_t kind = kStdRowOperation;
    OperationRecord operation;
    SousOperationRecord line;
    uint8_t expanded = 0;
};

// Rows kept as records, all of one account.
class List : public VRLStdListView {
public:
    // The frame starts at 18, just under the header's 18 units, and has the same width of 700, so
    // columns and cells line up.
    List(Owner* owner, port::gui::ViewWindow* parent, VRLCompte* compte)
        : VRLStdListView(owner, parent, {0, 18, 700, 300}, 3), mCompte(compte)
    {
    }
    // Rows count from 1, and the result tells whether the row exists. With five rows, 5 gives true
    // while 0 and 9 give false. The account is set in both cases.
    bool GetRowCompte(int32_t row, VRLCompte*& compte) override
    {
        compte = mCompte;
        return row >= 1 && row <= int32_t(rows.size());
    }
    // Precondition: the row is in range, since nothing is checked here and row n is read at index
    // n - 1. The two unnamed numbers are left as the caller set them.
    bool GetRowRecords(int32_t row, uint8_t& kind, VRLCompte*& compte, OperationRecord& operation, int32_t&,
                       SousOperationRecord& line, int32_t&, uint8_t& expanded) override
    {
        const TestRow& r = rows[size_t(row - 1)];
        kind = r.kind;
        compte = mCompte;
        operation = r.operation;
        line = r.line;
        expanded = r.expanded;
        return true;
    }

    // Tests assign this directly and the rows are copies: changing a TestRow after the assignment
    // has no effect on the list, so later changes go through `list.rows`.
    std::vector<TestRow> rows;

private:
    VRLCompte* mCompte;
};

// Members are built in the order declared and destroyed in reverse. The account needs its files,
// and the three views need the window and the owner, so the views must stay last in order to go
// first.
struct StdListFixture : ::testing::Test {
    void SetUp() override { compte.Initialise(true); }
    // The modifier query is set through a free function and so outlives the fixture. Clearing it
    // here keeps a simulated Shift key from reaching the next test.
    void TearDown() override { port::SetModifierKeyQuery(nullptr); }

    // Column indexes count from 1. Hidden columns and the font record are included, so this shows
    // the full order and not what the user sees.
    std::vector<int16_t> Ids()
    {
        std::vector<int16_t> ids;
        for (int16_t i = 1; i <= header.CountColumns(); ++i)
            ids.push_back(header.GetColumnId(i));
        return ids;
    }
    std::vector<int16_t> Visible()
    {
        std::vector<int16_t> ids;
        for (int16_t i = 1; i <= header.CountColumns(); ++i)
            if (header.IsColumnVisible(i))
                ids.push_back(header.GetColumnId(i));
        return ids;
    }
    // A press on a view, released where it began after `holdMilliseconds`.
    static void Press(CPView& view, int32_t x, int32_t y, uint32_t holdMilliseconds = 0)
    {
        // Two pairs of coordinates are kept: the scripted mouse works on screen positions, while
        // the window's mouse messages take positions in the client area. ClientToScreen converts
        // in place, hence the copies.
        port::gui::ViewWindow& window = view.GetViewWindow();
        int32_t sx = x, sy = y;
        window.ClientToScreen(sx, sy);
        port::gui::ScriptedMouse mouse(sx, sy);
        if (holdMilliseconds > 0)
            mouse.Hold(holdMilliseconds);
        // The whole gesture is scripted before the button goes down, because a view may track the
        // mouse, and measure the hold, while it is still handling the mouse-down message.
        mouse.Release();
        window.SendMouseDown(port::gui::kMouseLeft, false, x, y);
        window.SendMouseUp(port::gui::kMouseLeft, x, y);
    }
    // The ASSERT lines leave only this helper: on a missing or hidden column the failure is
    // recorded, no press is sent, and the calling test goes on.
    void PressTitle(int16_t id, uint32_t holdMilliseconds = 0)
    {
        const int16_t index = header.IndexOfId(id);
        ASSERT_GE(index, 1);
        ASSERT_TRUE(header.IsColumnVisible(index));
        // Six units into the column stays clear of its left edge, and 9 is half the header's
        // height of 18.
        Press(header, header.ColumnLeft(index) + 6, 9, holdMilliseconds);
    }
    std::string Text(int32_t row, int16_t column)
    {
        Str255 text;
        return list.GetCellText(row, column, text).ToUtf8();
    }

    MemoryCompteFiles files;
    MemoryCompte compte{files};
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    Owner owner;
    VRLStdListHeaderView header{&owner, top.get(), {0, 0, 700, 18}, 1};
    List list{&owner, top.get(), &compte};
    VRLStdListDisplayView button{&owner, top.get(), {700, 0, 716, 18}, 2};
};

// A text as the menus hold it (the program's own one-byte encoding).
std::string Bytes(const char* utf8)
{
    const Str255 text = Str255::FromUtf8(utf8);
    // A Str255 starts with its length byte, so the characters begin at offset 1. "Libellé" takes 8
    // bytes in UTF-8 but 7 here, which is why accented literals can't be compared with menu texts
    // directly.
    return std::string(reinterpret_cast<const char*>(text.GetPtr()) + 1, text.GetLength());
}

// The catalogue's order, which is not numeric: 3 comes before 2, and 30, 24 and 25 stand between 8
// and 9. It holds 28 ids, with no 27 or 28; the font record is added where a test needs it.
const std::vector<int16_t> kCatalogue = {1,  3,  2,  4,  5,  6,  7,  8,  30, 24, 25, 9,  10, 11,
                                         12, 13, 29, 14, 15, 16, 17, 26, 18, 19, 20, 21, 22, 23};

} // namespace

// No call here registers the views: building them with the owner is enough for the owner to know
// all three and for the list to find the header.
TEST_F(StdListFixture, FirstUseGivesTheCatalogueAndTheViewsAreTheOwners)
{
    EXPECT_EQ(owner.GetHeaderView(), &header);
    EXPECT_EQ(owner.GetListView(), &list);
    EXPECT_EQ(owner.GetDisplayView(), &button);
    EXPECT_EQ(list.GetHeaderView(), &header);
    header.DefineColumns();
    std::vector<int16_t> expected = kCatalogue;
    // The font record travels as one more column at the end. It is part of the order but never
    // among the visible ids checked below.
    expected.push_back(kFontColumnId);
    EXPECT_EQ(Ids(), expected);
    EXPECT_EQ(Visible(), (std::vector<int16_t>{1, 2, 4, 7, 8, 30, 9, 10, 20, 23}));
    Str255 title;
    // The title is completed with the currency name the owner gives, so the brackets hold "Euro"
    // from GetDeviseName.
    EXPECT_EQ(Str255(header.GetColumnTitle(header.IndexOfId(19), title.GetPtr())).ToUtf8(),
              "Montant devise [Euro]");
    EXPECT_EQ(owner.GetFontId(), 1);
    EXPECT_EQ(owner.GetTextSize(), 9);
    // Help: the register's texts, none for the columns whose string belongs elsewhere.
    Str255 help;
    EXPECT_TRUE(header.GetColumnHelpText(0, 2, help));
    // Searching backwards from position 0 can match only at the start, so this checks the opening
    // words and leaves the rest of the help text free.
    EXPECT_EQ(help.ToUtf8().rfind("Date d'engagement des opérations.", 0), 0u) << help.ToUtf8();
    for (const int16_t id : {26, 29, 30})
        EXPECT_FALSE(header.GetColumnHelpText(0, id, help)) << id;
}

// A stored layout gives visibility and widths, but the catalogue decides which columns exist and
// where the missing ones go. The bounds on widths and the rule on amount columns are applied while
// reading.
TEST_F(StdListFixture, AStoredLayoutIsMergedIntoTheCatalogue)
{
    // A layout saved before 30, 24 and 25 existed, with widths out of bounds, the three amount
    // columns together and a tax column shown.
    CPListHeaderView old(top.get(), {0, 0, 700, 18}, 9);
    // Each entry is an id, its visibility and its width. All ten are stored as shown, so a column
    // found hidden after the reading was hidden by the merge.
    for (const auto& [id, visible, width] : std::vector<std::tuple<int16_t, bool, int16_t>>{{1, true, 15},
                                                                                            {2, true, 58},
                                                                                            {7, true, 300},
                                                                                            {8, true, 5},
                                                                                            {9, true, 90},
                                                                                            {12, true, 70},
                                                                                            {20, true, 70},
                                                                                            {21, true, 70},
                                                                                            {22, true, 70},
                                                                                            {23, true, 15}})
        old.AddColumn(id, visible, width, 0, 999, Str255::FromUtf8("x").GetPtr(), 0);
    CPHandleStream stream(true, true);
    old.WriteColumns(stream);
    // Writing leaves the position at the end of the data; without this return to the start there
    // would be nothing to read.
    stream.Seek(0, 0);
    header.ReadColumns(stream);

    // Ten columns were stored and 29 come back: the 28 of the catalogue and the font record.
    EXPECT_EQ(header.CountColumns(), 29); // with the font record
    const int16_t nine = header.IndexOfId(9);
    // The three missing ids are placed relative to 9 as in the catalogue, giving 30, 24, 25, 9
    // with nothing in between.
    EXPECT_EQ(header.IndexOfId(30), nine - 3);
    EXPECT_EQ(header.IndexOfId(24), nine - 2);
    EXPECT_EQ(header.IndexOfId(25), nine - 1);
    // The widths kept (the stretching "Libellé" is then fitted to the header).
    EXPECT_EQ(header.GetColumns().GetItem(uint32_t(header.IndexOfId(7))).refWidth, 200);
    // Widths are brought to the nearest bound: the stored 300 becomes 200 above, and the stored 5
    // becomes 10.
    EXPECT_EQ(header.GetColumns().GetItem(uint32_t(header.IndexOfId(8))).refWidth, 10);
    // Column 20 excludes 21 and 22. All three were stored as shown, so 20 wins and the other two
    // are hidden. Column 12 is hidden even though the layout showed it.
    for (const auto& [id, shown] : {std::pair{20, true}, {21, false}, {22, false}, {12, false}})
        EXPECT_EQ(header.IsVisibleById(int16_t(id)), shown) << id;

    // A later version: code 6, the columns stay.
    const std::vector<int16_t> before = Ids();
    CPHandleStream newer(true, true);
    // Only the version number is written. The error must come from that number alone, before any
    // column is touched, which the unchanged ids confirm.
    newer.WriteLong(uint32_t(2));
    newer.Seek(0, 0);
    EXPECT_EQ(ErrorCodeOf([&] { header.ReadColumns(newer); }), kErrStreamVersion);
    EXPECT_EQ(Ids(), before);
}

// The sort criteria are keys and not column ids: the title of column 8 stands for key 4. A plain
// click sets the primary key and clears the secondary; with Shift, only the secondary changes.
TEST_F(StdListFixture, ClicksOnTitlesSortAndAHeldTitleOffersItsMenu)
{
    header.DefineColumns();
    owner.mPrimary = 0;
    owner.mSecondary = 3;
    port::SetModifierKeyQuery([] {
        port::ModifierKeyState state;
        state.shift = true;
        return state;
    });
    PressTitle(8);
    // From (0, 3), Shift and a click give (0, 4): the primary key stays and the old secondary is
    // replaced.
    EXPECT_EQ(std::pair(owner.mPrimary, owner.mSecondary), std::pair(uint8_t(0), uint8_t(4)));
    port::SetModifierKeyQuery(nullptr);
    // Set back to a non-zero value so that the plain click can be seen to clear it: (0, 3) becomes
    // (4, 0).
    owner.mSecondary = 3;
    PressTitle(8);
    EXPECT_EQ(std::pair(owner.mPrimary, owner.mSecondary), std::pair(uint8_t(4), uint8_t(0)));

    // Held: menu 45; on the state column "Masquer la colonne" cannot be chosen. The first column
    // has no sort key and no menu.
    std::vector<port::gui::PopupMenu> shown;
    // The chooser stands in for the user: it keeps a copy of each menu and returns 0, choosing
    // nothing. It refers to the local `shown`, so the previous chooser has to be put back before
    // the test ends.
    auto previous = port::gui::SetPopupMenuChooser([&](const port::gui::PopupMenu& menu) {
        shown.push_back(menu);
        return 0;
    });
    PressTitle(23, 1200);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].Count(), 4);
    EXPECT_EQ(shown[0].At(0).text, Bytes("Critère de tri primaire"));
    EXPECT_EQ(shown[0].At(3).text, "Masquer la colonne");
    EXPECT_FALSE(shown[0].At(3).enabled);
    PressTitle(1, 1200);
    // The count is still 1 from the state column, so holding the first title opened no menu at
    // all.
    EXPECT_EQ(shown.size(), 1u);
    // "Masquer la colonne" on "Montant" shows "Dépense" and "Recette".
    port::gui::SetPopupMenuChooser([](const port::gui::PopupMenu& menu) { return menu.At(3).command; });
    PressTitle(20, 1200);
    EXPECT_FALSE(header.IsVisibleById(20));
    EXPECT_TRUE(header.IsVisibleById(21));
    EXPECT_TRUE(header.IsVisibleById(22));
    port::gui::SetPopupMenuChooser(previous);
}

// Amounts have three columns: 20 shows the signed value, 21 a debit without its sign, and 22 a
// credit. An operation fills either 21 or 22, and zero counts as a credit, "0,00" in 22.
TEST_F(StdListFixture, CellTextsByRowKind)
{
    header.DefineColumns();
    TestRow debit, zero, parent, complement, line;
    for (TestRow* r : {&debit, &zero, &parent, &complement, &line})
        InitOperation(r->operation);
    debit.operation.amount = -12.5;
    debit.operation.state = 1;
    CopyPString(debit.operation.label, Str255::FromUtf8("Marché").GetPtr());
    zero.operation.state = 2;
    parent.operation.amount = 100.0;
    parent.operation.splitCount = 2;
    parent.operation.splitSum = 80.0;
    // Copied once the parent is complete, so both later rows carry its amount and split sum. The
    // complement shows what the split leaves: 100 - 80 = 20, hence "20,00".
    complement = parent;
    complement.kind = kStdRowComplement;
    line = parent;
    line.kind = kStdRowSousOperation;
    // The line is first filled from its parent, and its own amount and label are set afterwards;
    // in the other order they could be overwritten.
    InitSousOperationOf(line.line, parent.operation);
    line.line.amount = 30.0;
    CopyPString(line.line.label, Str255::FromUtf8("Part").GetPtr());
    list.rows = {debit, zero, parent, complement, line};
    // Index 2 is row 3. An expanded split operation shows "-" in column 1 and a collapsed one "+",
    // while row 1, which has no split, shows nothing.
    list.rows[2].expanded = 1;

    struct Case {
        int32_t row;
        int16_t column;
        const char* text;
    };
    // Row 9 lies past the five rows: the list refuses it and the text is empty. A complement has
    // no state, and a sub-operation leaves column 2 blank.
    const Case cases[] = {
        {1, 20, "-12,50"},    {1, 21, "12,50"}, {1, 22, ""}, {1, 7, "Marché"}, {1, 23, "E"},
        {1, 1, ""},           {2, 22, "0,00"},  {2, 21, ""}, {2, 23, "T"},     {3, 1, "-"},
        {4, 7, "Complément"}, {4, 20, "20,00"}, {4, 23, ""}, {5, 7, "Part"},   {5, 22, "30,00"},
        {5, 2, ""},           {9, 20, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.row, c.column), c.text) << c.row << " " << c.column;
    list.rows[2].expanded = 0;
    EXPECT_EQ(Text(3, 1), "+");
}

// Unlike the titles, the corner button opens its menu on a press without a hold. Amount columns
// keep the same exclusion here: either 20 is shown, or 21 and 22 are.
TEST_F(StdListFixture, TheCornerMenuTogglesColumnsAndNeverOffersTheHiddenOnes)
{
    header.DefineColumns();
    std::vector<std::string> texts;
    auto previous = port::gui::SetPopupMenuChooser([&](const port::gui::PopupMenu& menu) {
        // Emptied at each call, so `texts` holds the last menu only. The command is looked up by
        // its text and stays 0, meaning no choice, when "Montant" is absent.
        texts.clear();
        int32_t command = 0;
        for (int32_t i = 0; i < menu.Count(); ++i) {
            texts.push_back(menu.At(i).text);
            if (menu.At(i).text == "Montant")
                command = menu.At(i).command;
        }
        return command;
    });
    Press(button, 5, 5);
    for (const char* never : {"Taux de TVA [Taux]", "Montant de la TVA [TVA]", "Montant HT [HT]", "Tiers",
                              "Affaire", "Pourcentage de TVA [%TVA]"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), Bytes(never)), 0) << never;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), Bytes("Libellé")), 1);
    EXPECT_FALSE(header.IsVisibleById(20));
    EXPECT_TRUE(header.IsVisibleById(21));
    EXPECT_TRUE(header.IsVisibleById(22));
    // "Recette" is shown at this point, so choosing it hides it. Column 21 goes with it and 20
    // comes back, which undoes the first choice.
    port::gui::SetPopupMenuChooser([](const port::gui::PopupMenu& menu) {
        for (int32_t i = 0; i < menu.Count(); ++i)
            if (menu.At(i).text == "Recette")
                return menu.At(i).command;
        return 0;
    });
    Press(button, 5, 5);
    EXPECT_TRUE(header.IsVisibleById(20));
    EXPECT_FALSE(header.IsVisibleById(21));
    EXPECT_FALSE(header.IsVisibleById(22));
    port::gui::SetPopupMenuChooser(previous);
}

TEST_F(StdListFixture, WithoutAGroupTheListDrawsWithDefaultsAndFollowsTheGroupSettings)
{
    // No open group: built, drawn in every colour mode, and the group's list settings still reach it.
    ASSERT_EQ(CurrentGroupe, nullptr);
    header.DefineColumns();
    TestRow row;
    InitOperation(row.operation);
    row.operation.amount = -5.0;
    row.operation.categoryId = 3; // not in the account: a black row
    list.rows = {row, row};
    // The loop checks nothing but that drawing completes. PaintNow draws at once, so each mode is
    // used before the next one replaces it, and 9 stands well apart from the run 0 to 4.
    for (const uint8_t mode : {0, 1, 2, 3, 4, 9}) {
        owner.mColorMode = mode;
        list.PaintNow();
    }
    EXPECT_EQ(Text(2, 8), "");
    const uint8_t on = 1;
    // The value travels as a pointer to one byte. The parameter isn't const, hence the cast; a
    // value of 1 turns the separator lines on.
    list.ListenToMessage(nullptr, FourCharHi("USER"), 8, const_cast<uint8_t*>(&on));
    EXPECT_TRUE(list.HasSeparatorLines());
}

TEST_F(StdListFixture, PrintedRowsSpellTheirIconsAndSitTwoPixelsLowerAboveTheirLine)
{
    header.DefineColumns();
    // Column 5 is hidden by default, and a hidden column draws no letter to count.
    header.SetColumnVisible(header.IndexOfId(5), true);
    TestRow noted, engaged, pointed;
    for (TestRow* r : {&noted, &engaged, &pointed})
        InitOperation(r->operation);
    noted.operation.noteRef = 1;
    noted.operation.documentRef = 1;
    noted.operation.state = 0;
    CopyPString(noted.operation.label, Str255::FromUtf8("Loyer").GetPtr());
    engaged.operation.state = 1;
    pointed.operation.state = 2;
    list.rows = {noted, engaged, pointed};
    // The order is top, left, bottom, right: a row 16 units high, from 40 to 56.
    const Rect rect{40, 0, 56, 700};
    // The texts a row draws, with their tops.
    auto drawRow = [&](int32_t row, std::vector<std::pair<std::string, int32_t>>& texts) {
        // A new recorder for each call, so texts drawn for an earlier row, or before printing
        // began, can't be counted again.
        RecordedEnv recorded;
        list.DrawRow(recorded.env, row, rect, false);
        texts.clear();
        for (const port::gui::DrawCall& call : recorded.device.CallsNamed("DrawText"))
            texts.emplace_back(call.text, call.args[1]);
    };
    std::vector<std::pair<std::string, int32_t>> screen, paper;
    drawRow(1, screen);
    RecordedEnv pageEnv;
    CPPrintPage page(&pageEnv.env, 1, 1, 1);
    // From here to EndPrint the list draws as on paper. The rows still go to the recorder passed
    // to DrawRow and not to the page's own environment.
    list.BeginPrint(nullptr, &page);
    drawRow(1, paper);
    auto topOf = [](const std::vector<std::pair<std::string, int32_t>>& texts, const std::string& text) {
        for (const auto& [drawn, top] : texts)
            if (drawn == text)
                return top;
        // No drawn text can have this top, so the value means that the text was not drawn.
        return INT32_MIN;
    };
    for (const char* letter : {"N", "P"})
        EXPECT_EQ(std::count_if(paper.begin(), paper.end(), [&](const auto& t) { return t.first == letter; }),
                  letter == std::string("N") ? 1 : 2)
            << letter;
    // On screen the note, attachment and state are icons.
    EXPECT_EQ(topOf(screen, "N"), INT32_MIN);
    EXPECT_EQ(topOf(screen, "P"), INT32_MIN);
    ASSERT_NE(topOf(screen, "Loyer"), INT32_MIN);
    // The printed row stands two units lower, and its line rises by the font's descent and a
    // unit so that the whole line (the recorder's font height) stays above the row's line.
    const int32_t height = FontPixelHeight(9), descent = height / 4;
    // With a font height of 12, say, the descent is 3 and the printed top is 2 - 3 - 1 = -2 units
    // from the one on screen.
    EXPECT_EQ(topOf(paper, "Loyer"), topOf(screen, "Loyer") + 2 - descent - 1);
    EXPECT_LE(topOf(paper, "Loyer") + height, rect.bottom - 1);
    EXPECT_EQ(topOf(paper, "N"), topOf(paper, "Loyer"));
    for (const auto& [row, state] : std::vector<std::pair<int32_t, std::string>>{{2, "E"}, {3, "T"}}) {
        drawRow(row, paper);
        EXPECT_NE(topOf(paper, state), INT32_MIN) << state;
    }
    // Ends the printed form: the same row that has just spelled "E" must go back to its icon.
    list.EndPrint(nullptr);
    drawRow(2, screen);
    EXPECT_EQ(topOf(screen, "E"), INT32_MIN);
}
