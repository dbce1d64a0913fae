/*
 * Drives the import dialog, whose three lists show side by side the values of a record, the link
 * marks and the fields, so that row n of each belongs to column n + 1. The lists keep the same
 * length, scroll together and share their selection. Records come from a tab and CR stream over
 * text in memory, which a test loads before it fills in the fields. Clicks, keys and drags are
 * queued with the scripted user and take effect while the dialog runs on that stream. Fields can
 * change rows, but a link mark belongs to its row.
 */
#include "ui/dialogs/CPImportDialog.h"
#include "ui/dialogs/CPImExDlgStructure.h"
#include "ui/dialogs/tests/ListRows.h"

#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPTabCrStream.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/gui/tests/support/WindowSystemEvents.h"
#include "port/sys/Beep.h"
#include "ui/views/CPGraphicEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr const char* kEmpty = "(colonne vide)";

class ImportDialog : public testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        // Counts beeps in place of sounding them. The hook uses this fixture, so it is cleared at
        // the end, once the dialog is gone.
        port::SetBeepHook([this] { ++mBeeps; });
        mDialog = std::make_unique<CPImportDialog>();
    }
    void TearDown() override
    {
        mDialog.reset();
        port::SetBeepHook({});
    }

    void Load(const std::string& bytes)
    {
        // The old text is cut to nothing before writing, so a shorter one leaves no rest behind,
        // and the last seek lets reading start at the first record.
        mText.SetLength(0);
        mText.Seek(0, kSeekFromStart);
        mText.WriteBytes(bytes.data(), int32_t(bytes.size()));
        mText.Seek(0, kSeekFromStart);
    }
    // What the record-set pane does before running the dialog.
    void Fill(const Rows& fields)
    {
        // The record is shown first because the header pass compares the fields with its values.
        mDialog->ShowRecord(1, &mTab);
        mDialog->SetFieldCount(int16_t(fields.size()));
        // Two passes over the same fields: the first places and links those named in the header,
        // the second puts the others into the rows still free.
        for (bool fromHeader : {true, false})
            for (const std::string& field : fields)
                mDialog->AddField(Str255::FromUtf8(field), fromHeader);
        mDialog->EqualizeRows();
    }
    Rows Data() { return RowsOf(*mDialog->GetDataList()); }
    Rows Fields() { return RowsOf(*mDialog->GetFieldList()); }
    std::vector<bool> Links()
    {
        std::vector<bool> links;
        // A link row has no text of its own but a mark, and an empty one means not linked.
        for (const std::string& mark : RowsOf(*mDialog->GetLinkList()))
            links.push_back(!mark.empty());
        return links;
    }
    bool Enabled(int32_t id) { return mDialog->GetWindow()->IsControlEnabled(id); }

    CPHandleStream mText{true, true};
    // Built on mText, which therefore has to be declared before it.
    CPTabCrStream mTab{mText, false};
    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mServices;
    std::unique_ptr<CPImportDialog> mDialog;
    int mBeeps = 0;
};

TEST_F(ImportDialog, HeaderNamesLinkTheirColumns)
{
    // "a" matches A without regard to case and C matches exactly, so they take rows 0 and 1. No
    // field is called D, so B gets the third row without a link.
    Load("a\tC\tD\r\n1\t2\t3\r\n");
    mDialog->SetColumnNames(false);
    Fill({"A", "B", "C"});
    EXPECT_EQ(Fields(), (Rows{"A", "C", "B"}));
    EXPECT_EQ(Links(), (std::vector<bool>{true, true, false}));
    // The flag was cleared before: a matching header name sets it again.
    EXPECT_TRUE(mDialog->HasColumnNames());
    EXPECT_EQ(Data().size(), 3u);

    const CPImExDlgStructure layout(mDialog.get());
    EXPECT_EQ(layout.GetColumnCount(), 3);
    // The search ignores case and writes back the field's own spelling. Column 3 is row 2, and
    // without a link it counts as not used.
    Str255 name = Str255::FromUtf8("b");
    int16_t index = 0;
    bool used = true;
    EXPECT_TRUE(layout.FindColumn(name, index, used));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(name, Str255::FromUtf8("B"));
    EXPECT_FALSE(used);
}

TEST_F(ImportDialog, NoMatchingHeaderKeepsTheFlagAndEqualizeTrims)
{
    Load("x\ty\r\n");
    mDialog->SetColumnNames(false);
    Fill({"A", "B", "C"});
    EXPECT_FALSE(mDialog->HasColumnNames());
    EXPECT_EQ(Links(), (std::vector<bool>{false, false, false}));
    // The record has two values for three fields, so the data list is filled up with an empty row.
    EXPECT_EQ(Data(), (Rows{"x", "y", ""}));

    mDialog->SetFieldCount(5);
    mDialog->EqualizeRows(); // two rows empty in data and fields go
    EXPECT_EQ(Fields(), (Rows{"A", "B", "C"}));
    EXPECT_EQ(Data().size(), 3u);
}

TEST_F(ImportDialog, BrowsingShowsEachRecordAndListsStayTogether)
{
    // The third record has four tabs and so five values, the empty ones shown by the text for an
    // empty column. Going back to the first record must shrink the lists to two rows again.
    Load("a\tb\r\n1\t2\r\n\tx\t\ty\t\r\n");
    Fill({"A", "B"});
    mUser.In(kImportTemplate)
        .Check([this] {
            EXPECT_FALSE(Enabled(CPImportDialog::kFirstId));
            EXPECT_FALSE(Enabled(CPImportDialog::kPreviousId));
            EXPECT_TRUE(Enabled(CPImportDialog::kLastId));
        })
        .Hit(CPImportDialog::kLastId)
        .Check([this] {
            EXPECT_EQ(Data(), (Rows{kEmpty, "x", kEmpty, "y", kEmpty}));
            EXPECT_FALSE(Enabled(CPImportDialog::kNextId));
        })
        .Hit(CPImportDialog::kFirstId)
        .Check([this] {
            EXPECT_EQ(Data(), (Rows{"a", "b"}));
        })
        .ClickRow(CPImportDialog::kFieldListId, 1)
        .Check([this] {
            EXPECT_TRUE(mDialog->GetDataList()->IsRowSelected(1));
            EXPECT_TRUE(mDialog->GetLinkList()->IsRowSelected(1));
            EXPECT_FALSE(mDialog->GetDataList()->IsRowSelected(0));
        })
        .Hit(1);
    EXPECT_TRUE(mDialog->RunWithStream(3, &mTab));

    // Escape ends the run with false, where button 1 gave true.
    mUser.In(kImportTemplate).Key(port::gui::kKeyEscape);
    EXPECT_FALSE(mDialog->RunWithStream(3, &mTab));
}

TEST_F(ImportDialog, AFormatMovesNamedFieldsToItsColumns)
{
    Load("1\t2\t3\t4\t5\r\n");
    Fill({"A", "B", "C", "D", "E"});
    // Each line moves its field to the row of that line and pushes the rest down. A stays, E goes
    // to row 1 giving A, E, B, C, D, and C to row 2 giving A, E, C, B, D. Y or N then sets the
    // link of that row.
    const std::string format = "Column\tA\tY\rColumn\tE\tY\rColumn\tC\tN\r";
    EXPECT_TRUE(mDialog->ReadFormatText(format.data(), int32_t(format.size())));
    EXPECT_EQ(Fields(), (Rows{"A", "E", "C", "B", "D"})); // C moves too, unlinked
    EXPECT_EQ(Links(), (std::vector<bool>{true, true, false, false, false}));
    // The format has no line for column names, so reading it clears the flag.
    EXPECT_FALSE(mDialog->HasColumnNames());
}

TEST_F(ImportDialog, DoubleClickTogglesALinkOnlyWhereDataAndFieldExist)
{
    // The empty first value still counts as data and can be linked. Rows 1 and 2 have data but no
    // field, so a double click there only beeps.
    Load("\tb\tc\r\n");
    Fill({"A"});
    EXPECT_EQ(Data(), (Rows{kEmpty, "b", "c"}));
    EXPECT_EQ(Fields(), (Rows{"A", "", ""}));
    mUser.In(kImportTemplate)
        .DoubleClickRow(CPImportDialog::kLinkListId, 0)
        .Check([this] {
            EXPECT_EQ(Links(), (std::vector<bool>{true, false, false}));
        })
        .DoubleClickRow(CPImportDialog::kLinkListId, 1)
        .Check([this] {
            EXPECT_EQ(Links(), (std::vector<bool>{true, false, false}));
            EXPECT_EQ(mBeeps, 1);
        })
        .DoubleClickRow(CPImportDialog::kLinkListId, 0)
        .Hit(1);
    EXPECT_TRUE(mDialog->RunWithStream(1, &mTab));
    // The second double click on row 0 took its link away again.
    EXPECT_EQ(Links(), (std::vector<bool>{false, false, false}));
}

TEST_F(ImportDialog, ALinkIsDrawnAsADoubleHeadedArrow)
{
    Load("x\ty\r\n");
    Fill({"A", "B"});
    mDialog->ToggleLink(0);
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    // The unlinked row is drawn first because the context keeps all calls: after the linked row
    // there would be lines to find.
    mDialog->GetLinkList()->DrawRow(env, 1, Rect{13, 0, 26, 20}, false);
    EXPECT_TRUE(device.CallsNamed("LineTo").empty()); // unlinked: white only

    mDialog->GetLinkList()->DrawRow(env, 0, Rect{0, 0, 13, 20}, false);
    std::vector<std::vector<int32_t>> ends;
    for (const auto& call : device.CallsNamed("LineTo"))
        ends.push_back(call.args);
    // In a row 13 high and 20 wide the shaft lies at the middle, 13 / 2 = 6, from x 1 to 18. Each
    // head is a closed triangle reaching two pixels inward and two up and down from its tip.
    EXPECT_EQ(ends, (std::vector<std::vector<int32_t>>{{1, 6, 18, 6},
                                                       {1, 6, 3, 8},
                                                       {3, 8, 3, 4},
                                                       {3, 4, 1, 6},
                                                       {18, 6, 16, 4},
                                                       {16, 4, 16, 8},
                                                       {16, 8, 18, 6}}));
}

TEST_F(ImportDialog, SixtyFieldsLinkThroughTheListsWithoutScrollBars)
{
    std::string record;
    Rows fields;
    for (int column = 1; column <= 60; ++column) {
        // The values v1 to v60 match no field name, so the fields keep their order and start
        // unlinked.
        record += (column > 1 ? "\tv" : "v") + std::to_string(column);
        fields.push_back("F" + std::to_string(column));
    }
    Load(record + "\r\n");
    Fill(fields);
    CPImportDataList& data = *mDialog->GetDataList();
    CPImportRubList& rubs = *mDialog->GetFieldList();
    CPImportLinkList& links = *mDialog->GetLinkList();
    // A bar would take the room of the rows: shown, the data and link lists keep their whole
    // width inside the border, the field list gives its bar's width.
    auto innerWidth = [this](int32_t id) {
        port::gui::WindowRect rect;
        mDialog->GetWindow()->GetControlRect(id, rect);
        // The border takes one pixel on each side.
        return rect.right - rect.left - 2;
    };
    mUser.In(kImportTemplate).Check([&] {
        EXPECT_EQ(data.GetListBounds().right, innerWidth(CPImportDialog::kDataListId));
        EXPECT_EQ(links.GetListBounds().right, innerWidth(CPImportDialog::kLinkListId));
        EXPECT_LT(rubs.GetListBounds().right, innerWidth(CPImportDialog::kFieldListId));
    });

    auto selected = [&](int16_t row) {
        return data.IsRowSelected(row) && rubs.IsRowSelected(row) && links.IsRowSelected(row);
    };
    // Down from the first field to field 18: the lists scroll together; its link row is then
    // visible, and a double click links it.
    mUser.ClickRow(CPImportDialog::kFieldListId, 0);
    // Seventeen steps from row 0 lead to row 17, which is field 18.
    for (int step = 0; step < 17; ++step)
        mUser.Key(port::gui::kKeyDown);
    // Gives 7, so rows 7 to 17 are in view.
    const int16_t top = 17 - 11 + 1; // eleven rows show, the selection at the bottom
    mUser.Check([&] {
        EXPECT_TRUE(selected(17));
        EXPECT_EQ(links.GetTopRow(), top);
        EXPECT_EQ(rubs.GetTopRow(), top);
        EXPECT_EQ(data.GetTopRow(), top);
    });
    mUser.DoubleClickRow(CPImportDialog::kLinkListId, 17);
    for (int16_t row = top; row < top + 11; ++row) {
        // The row is captured by value because the check runs later, within the dialog's run, when
        // the loop variable is gone.
        mUser.ClickRow(CPImportDialog::kLinkListId, row).Check([&selected, row] {
            EXPECT_TRUE(selected(row)) << row;
        });
    }
    // Double-clicked twice, the top row is linked and unlinked again, so row 17 stays the only one
    // linked.
    mUser.DoubleClickRow(CPImportDialog::kLinkListId, top)
        .DoubleClickRow(CPImportDialog::kLinkListId, top)
        .Check([&links, top, this] {
            EXPECT_EQ(links.GetTopRow(), top); // changing a link row scrolls nothing
            std::vector<bool> expected(60, false);
            expected[17] = true;
            EXPECT_EQ(Links(), expected);
        })
        .Hit(1);
    EXPECT_TRUE(mDialog->RunWithStream(1, &mTab));

    Str255 name;
    bool used = false;
    EXPECT_EQ(mDialog->GetColumn(18, name, used).ToUtf8(), "F18");
    EXPECT_TRUE(used);
    EXPECT_EQ(mBeeps, 0);
    // The wheel over a list without a bar scrolls the three.
    data.OnWheel(0, true, -2, 0);
    for (const CPImportList* list : {static_cast<CPImportList*>(&data), static_cast<CPImportList*>(&links),
                                     static_cast<CPImportList*>(&rubs)})
        EXPECT_EQ(list->GetTopRow(), top + 2);
}

TEST_F(ImportDialog, FieldsAreFoundByNameNeverByNumber)
{
    Load("x\ty\tz\r\n");
    mDialog->SetColumnNames(false);
    Fill({"A", "B", "3"});
    // "3" names no data column: it is not linked to the third one, and it finds its own row.
    EXPECT_EQ(Fields(), (Rows{"A", "B", "3"}));
    EXPECT_EQ(Links(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(mDialog->HasColumnNames());
    const CPImExDlgStructure layout(mDialog.get());
    // Were digits taken as row numbers, "2" would find B. It finds nothing and the index stays 0,
    // while "3" is found by its name in row 2.
    for (const auto& [name, found, index] : {std::tuple{"2", false, 0}, std::tuple{"3", true, 3}}) {
        Str255 sought = Str255::FromUtf8(name);
        int16_t column = 0;
        bool used = true;
        EXPECT_EQ(layout.FindColumn(sought, column, used), found) << name;
        EXPECT_EQ(column, index) << name;
    }
}

} // namespace

namespace {

// The fields move by their grip under the mouse, taking the place of the row they are dropped on;
// the link marks belong to the rows and stay.
TEST_F(ImportDialog, AFieldDraggedByItsGripMovesAndTheLinksStay)
{
    struct Case {
        int16_t from;
        int16_t onto;
        Rows fields;
    };
    // The dragged field ends at the index of the row it is dropped on: going down it lands behind
    // that row's field, going up before it. Dropped on itself it changes nothing.
    const Case cases[] = {
        {0, 3, {"B", "C", "D", "A"}}, {0, 1, {"B", "A", "C", "D"}}, {1, 2, {"A", "C", "B", "D"}},
        {3, 0, {"D", "A", "B", "C"}}, {2, 0, {"C", "A", "B", "D"}}, {2, 1, {"A", "C", "B", "D"}},
        {1, 1, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        Load("x\ty\tz\tw\r\n");
        // A new dialog for each case, so neither the order nor the link of the case before carries
        // over.
        mDialog = std::make_unique<CPImportDialog>();
        Fill({"A", "B", "C", "D"});
        mDialog->ToggleLink(0);
        ASSERT_EQ(Fields(), (Rows{"A", "B", "C", "D"}));
        mUser.In(kImportTemplate).DragRows(CPImportDialog::kFieldListId, c.from, c.onto).Hit(1);
        EXPECT_TRUE(mDialog->RunWithStream(1, &mTab));
        EXPECT_EQ(Fields(), c.fields) << c.from << " onto " << c.onto;
        // The mark stays on row 0 whichever field now stands there, and the data rows do not move
        // either.
        EXPECT_EQ(Links(), (std::vector<bool>{true, false, false, false}));
        EXPECT_EQ(Data(), (Rows{"x", "y", "z", "w"}));
    }
}

} // namespace

namespace {

// The same drag with the real mouse (xdotool on Xvfb): pressed on the grip, moved in steps,
// released over another row.
class WindowSystemImportDrag : public ImportDialog {
protected:
    // Runs the dialog once for one drag; dy shifts the release point down from the target row's
    // point, or up when negative.
    void DragByGrip(int32_t row, int32_t toRow, int32_t dy)
    {
        // The rows have a place on the screen only while the dialog is open, so the drag is made
        // from a step of the run. An assertion failing there leaves only that step, and the hit on
        // button 1 still ends the dialog.
        mUser.In(kImportTemplate)
            .Check([&] {
                port::gui::DialogWindow& window = *mDialog->GetWindow();
                int32_t fromX = 0, fromY = 0, toX = 0, toY = 0;
                ASSERT_TRUE(port::gui::windowsystem::ListRowOnScreen(window, CPImportDialog::kFieldListId,
                                                                     row, 4, fromX, fromY));
                ASSERT_TRUE(port::gui::windowsystem::ListRowOnScreen(window, CPImportDialog::kFieldListId,
                                                                     toRow, 4, toX, toY));
                ASSERT_TRUE(port::gui::windowsystem::WaitWindowsShown());
                ASSERT_TRUE(port::gui::windowsystem::DragWithMouse(fromX, fromY, toX, toY + dy));
            })
            .Hit(1);
        EXPECT_TRUE(mDialog->RunWithStream(1, &mTab));
    }
};

TEST_F(WindowSystemImportDrag, AFieldDraggedByItsGripMoves)
{
    if (const std::string missing = port::gui::windowsystem::Missing(); !missing.empty()) {
        // Only a missing X display skips the test; anything else that is missing makes it fail.
        if (missing.rfind("not on an X display", 0) == 0)
            GTEST_SKIP() << missing << ": ctest runs this test under Xvfb (ui_dialogs_tests_xvfb)";
        FAIL() << missing;
    }
    Load("x\ty\tz\tw\r\n");
    Fill({"A", "B", "C", "D"});
    mDialog->ToggleLink(0);
    // The last field onto the upper half of the first: it goes first.
    DragByGrip(3, 0, -3);
    // Each drag starts from the order left by the one before: D, A, B, C, then A, B, C, D again,
    // then A, C, B, D.
    EXPECT_EQ(Fields(), (Rows{"D", "A", "B", "C"}));
    // The first field below the last, past the list's bottom edge.
    DragByGrip(0, 3, 40);
    EXPECT_EQ(Fields(), (Rows{"A", "B", "C", "D"}));
    // The second onto its neighbour below: they change places.
    DragByGrip(1, 2, 0);
    EXPECT_EQ(Fields(), (Rows{"A", "C", "B", "D"}));
    EXPECT_EQ(Links(), (std::vector<bool>{true, false, false, false}));
}

} // namespace
