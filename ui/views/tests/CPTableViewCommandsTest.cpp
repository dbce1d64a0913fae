/*
 * Checks the table view's commands: writing the selection as text, copying it to the clipboard,
 * building and running the popup menus, enabling the detail commands and exporting to a file. Most
 * tests use a table of two rows and two columns with short titles, so the full expected text can
 * be written out. Copy and export are expected to give the same layout as the text writer: tabs
 * between cells and a carriage return and line feed after each row.
 */
#include "ui/views/CPMenu.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTextFontsMenu.h"
#include "ui/views/tests/CPTableViewFixture.h"

#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/MemoryHandles.h"

#include "foundation/tests/FileTestFolder.h"
#include "port/gui/PainterContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace tabletest;

namespace {

// Columns A and B, rows X and Y, cells 1 2 / 3 4.
struct TwoByTwo : TableViewFixture {
    TwoByTwo() : TableViewFixture(2, 2)
    {
        columns.mTitles = {"A", "B"};
        rows.mTitles = {"X", "Y"};
        table.mDecimals = 0;
        table.mValues = {{1, 2}, {3, 4}};
        // Titles and values were set directly after the fixture was built, so the view has to be
        // told.
        table.TableChanged();
    }
    std::string Text(bool withTitles = true)
    {
        CPHandleStream stream(true, true);
        CPTabCrStream text(stream, false);
        view->WriteAsText(1, text, withTitles);
        // The handle stays locked while its bytes are copied into the string; the stream's length
        // sets the end, so no closing zero is needed.
        HandleLock lock(stream.GetHandle());
        return std::string(reinterpret_cast<const char*>(lock.GetData()), size_t(stream.GetLength()));
    }
};

std::string ItemText(CPMenu& menu, int16_t position)
{
    Str255 text;
    menu.GetItemText(position, text);
    return text.ToUtf8();
}

} // namespace

TEST(TableViewCommands, TextFollowsTheSelection)
{
    struct Case {
        const char* name;
        void (*select)(CPTableSelection&);
        std::string expected;
    };
    // A selected row keeps its own title but drops the column titles, a selected column keeps only
    // its own title, and a single cell is written bare, with no title or line end.
    const Case cases[] = {
        {"everything", [](CPTableSelection&) {}, "\tA\tB\r\nX\t1\t2\r\nY\t3\t4\r\n"},
        {"row Y", [](CPTableSelection& s) { s.SelectRow(2, 0); }, "Y\t3\t4\r\n"},
        {"column B", [](CPTableSelection& s) { s.SelectColumn(2, 0); }, "B\r\n2\r\n4\r\n"},
        {"one cell", [](CPTableSelection& s) { s.SelectCell(2, 1, 0); }, "2"},
        {"no row left",
         [](CPTableSelection& s) {
             // The second press with 8 takes row 1 out again. A selection emptied this way writes
             // nothing, unlike an untouched one, which writes the whole table.
             s.SelectRow(1, 8);
             s.SelectRow(1, 8);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoByTwo t;
        c.select(*t.view->GetSelection());
        EXPECT_EQ(t.Text(), c.expected);
    }
}

TEST(TableViewCommands, CopyPutsTheTextOnTheClipboardAndFollowsASwap)
{
    TwoByTwo t;
    // After the swap the old columns A and B become the rows, so A reads 1 and 3 down the original
    // column.
    t.view->SwapRowsAndColumns();
    EXPECT_EQ(t.Text(), "\tX\tY\r\nA\t1\t3\r\nB\t2\t4\r\n");
    t.view->ObeyCommand(kCmdTableCopy);
    Handle handle = nullptr;
    ASSERT_TRUE(GetClipboardDataHandle(kClipboardTypeText, handle));
    {
        HandleLock lock(handle);
        // No length is given here, so the clipboard text must end with a zero byte.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(lock.GetData())),
                  "\tX\tY\r\nA\t1\t3\r\nB\t2\t4\r\n");
    }
    // The caller owns the handle it received and disposes of it once the lock's block has ended.
    DisposeHandle(handle);
}

TEST(TableViewCommands, TableMenuHasCopyAndExportItemsPerValueLine)
{
    TwoByTwo t;
    t.table.mKindTitles = {"Prévu", ""};
    // Two value lines give the menu a copy item and an export item for each; the empty second
    // title leaves the item's text ending in a space.
    t.view->SetLinesPerRow(2);
    CPMenu menu;
    EXPECT_EQ(t.view->BuildPopupMenu(menu), 20);
    EXPECT_EQ(menu.CountItems(), 20);
    EXPECT_EQ(ItemText(menu, 1), "Tout sélectionner");
    EXPECT_EQ(ItemText(menu, 16), "Copier la ligne Prévu");
    EXPECT_EQ(ItemText(menu, 17), "Copier la ligne ");
    EXPECT_EQ(ItemText(menu, 20), "Exporter la ligne ");
    // The font menu, made when the popup first needs it, lists the installed families.
    EXPECT_EQ(size_t(t.view->GetFontsMenu().CountItems()), port::gui::InstalledFontFamilies().size());
    t.view->DoPopupChoice(true, menu, 0, 20);
    // Position 20 is the export item of the second value line, hence the recorded 2.
    EXPECT_EQ(t.view->mExported, (std::vector<int16_t>{2}));
    // Item 11 shows the separators.
    t.view->DoPopupChoice(true, menu, 0, 11);
    EXPECT_TRUE(t.view->IsSeparatorLine(kRowHeaderOrientation, 1));

    CPMenu lineMenu, cellMenu;
    t.view->SetLinesPerRow(0);
    EXPECT_EQ(t.view->BuildLineMenu(t.rowHeader.get(), 1, lineMenu), 0);
    // With 0 lines per row the line menu is empty, but the cell menu still has one item.
    EXPECT_EQ(t.view->BuildCellMenu(MakeTableCell(1, 1), cellMenu), 1);
}

TEST(TableViewCommands, DetailCommandsNeedTheirKindOfSelection)
{
    TwoByTwo t;
    CPTableSelection& s = *t.view->GetSelection();
    // Also requires that the view knows the command, so a false result means disabled and not
    // unknown.
    auto enabled = [&](int32_t command) {
        bool on = false, checked = false;
        EXPECT_TRUE(t.view->FindCommandStatus(command, &on, &checked));
        return on;
    };
    s.SelectRow(2, 0);
    EXPECT_FALSE(enabled(kCmdCellDetail));
    EXPECT_TRUE(enabled(kCmdMakeGraph));
    // A disabled command is refused when it is sent as well.
    EXPECT_FALSE(t.view->ObeyCommand(kCmdCellDetail));
    EXPECT_TRUE(t.view->ObeyCommand(kCmdRowDetail));
    s.SelectColumn(1, 0);
    EXPECT_TRUE(enabled(kCmdMakeGraph));
    EXPECT_TRUE(t.view->ObeyCommand(kCmdMakeGraph));
    // With a column selected, the graph command opens that column's line in the table.
    EXPECT_EQ(t.table.mEvents.back(), "open column 1");
    bool on = false;
    // An unknown command is reported as not found, and the checked result may be left out.
    EXPECT_FALSE(t.view->FindCommandStatus(12345, &on, nullptr));
}

class TableExport : public FileTestFolder {};

TEST_F(TableExport, ReplacesTheChosenFileWithTheTextAlone)
{
    Make("Bilan.TXT", "an older and longer text");
    TwoByTwo t;
    CPScriptedDialogServices dialogs;
    std::string folder = mRoot.string() + "/";
    // The dialog is answered with a path in backslash form, so the test folder's slashes are
    // converted.
    std::replace(folder.begin(), folder.end(), '/', '\\');
    // Two answers are queued, one for each export below: first the file, then a cancel.
    dialogs.AnswerFile(folder + "Bilan.TXT").Cancel();
    // The qualified call runs the base class's export; called through the fixture's view, it would
    // only be recorded in mExported.
    t.view->CPTableView::ExportLine(1);
    // The new text is 20 bytes and the old one 24, so the file must be cut to the new length or
    // the old ending would remain.
    EXPECT_EQ(Contents("Bilan.TXT"), "\tA\tB\r\nX\t1\t2\r\nY\t3\t4\r\n");
    t.view->CPTableView::ExportLine(1); // cancelled: nothing happens
    EXPECT_EQ(Contents("Bilan.TXT"), "\tA\tB\r\nX\t1\t2\r\nY\t3\t4\r\n");
}
