/*
 * Drives the export dialog, which keeps one list of exported columns and one of fields left out,
 * and moves rows between them by buttons, double clicks, drags and format texts. The row for an
 * empty column stays at the head of the second list, however often it is used. The user's steps
 * are written down first and carried out while the dialog runs. List rows count from 0, the
 * columns of the layout and of the dialog's own methods from 1.
 */
#include "ui/dialogs/CPExportDialog.h"
#include "ui/dialogs/CPImExDlgStructure.h"
#include "ui/dialogs/tests/ListRows.h"

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/FileTestFolder.h"
#include "port/gui/DialogMessage.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/tests/ScriptedUserFailures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Both lists show an empty column by this text. The layout gives it an empty name, and a saved
// format writes it as a bare "Column" line.
constexpr const char* kEmpty = "(colonne vide)";

class ExportDialog : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        port::gui::EnsureApplication();
        mDialog = std::make_unique<CPExportDialog>(Str255::FromUtf8("Format d'exportation de la sélection"));
        for (const char* field : {"A", "B", "C"})
            mDialog->GetExportedList()->AddTextRow(Str255::FromUtf8(field));
    }
    void TearDown() override
    {
        mDialog.reset();
        FileTestFolder::TearDown();
    }

    Rows Exported() { return RowsOf(*mDialog->GetExportedList()); }
    Rows NotExported() { return RowsOf(*mDialog->GetNotExportedList()); }
    bool Enabled(int32_t id) { return mDialog->GetWindow()->IsControlEnabled(id); }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mServices;
    std::unique_ptr<CPExportDialog> mDialog;
};

TEST_F(ExportDialog, EmptyColumnsJoinTheLayoutAsUnnamedUsedColumns)
{
    EXPECT_EQ(Exported(), (Rows{"A", "B", "C"}));
    EXPECT_EQ(NotExported(), (Rows{kEmpty}));
    // Before any row is clicked, the buttons that move one row are disabled, while the one that
    // moves all rows is not.
    mUser.In(kExportTemplate)
        .Check([this] {
            EXPECT_FALSE(Enabled(CPExportDialog::kRemoveId));
            EXPECT_FALSE(Enabled(CPExportDialog::kUseId));
            EXPECT_TRUE(Enabled(CPExportDialog::kUseAllId));
        })
        .Hit(CPExportDialog::kUseAllId) // nothing to move but the empty column, which stays
        .ClickRow(CPExportDialog::kNotExportedListId, 0)
        .Hit(CPExportDialog::kUseId)
        .ClickRow(CPExportDialog::kNotExportedListId, 0)
        .Hit(CPExportDialog::kUseId)
        .Hit(1);
    EXPECT_TRUE(mDialog->Run());

    const CPImExDlgStructure layout(mDialog.get());
    ASSERT_EQ(layout.GetColumnCount(), 5);
    // The two unnamed columns come from the two times the empty row was clicked and used.
    const Rows names{"A", "B", "C", "", ""};
    for (int16_t column = 1; column <= 5; ++column) {
        // Name and flag start with values that would fail the checks, so the layout must write
        // both, even an empty name.
        Str255 name = Str255::FromUtf8("avant");
        bool used = false;
        EXPECT_EQ(layout.GetColumn(column, name, used).ToUtf8(), names[column - 1]);
        EXPECT_TRUE(used);
    }
    EXPECT_TRUE(layout.HasColumnNames());
    // A is exported, and still the export layout finds no column by name.
    Str255 wanted = Str255::FromUtf8("A");
    int16_t index = 0;
    bool used = false;
    EXPECT_FALSE(layout.FindColumn(wanted, index, used));
    EXPECT_EQ(NotExported(), (Rows{kEmpty}));
}

TEST_F(ExportDialog, AllOutThenAllInPutsTheUnexportedFieldsFirst)
{
    // A field taken out goes to the end of the other list, so B comes before A and C there and
    // leads once all are used again. The empty column that had joined the export vanishes when all
    // are removed, rather than adding a second empty row.
    mUser.In(kExportTemplate)
        .DoubleClickRow(CPExportDialog::kExportedListId, 1) // B leaves the export
        .Check([this] {
            EXPECT_EQ(Exported(), (Rows{"A", "C"}));
            EXPECT_EQ(NotExported(), (Rows{kEmpty, "B"}));
        })
        .DoubleClickRow(CPExportDialog::kNotExportedListId, 0) // an empty column joins it
        .Hit(CPExportDialog::kRemoveAllId)
        .Check([this] {
            EXPECT_EQ(NotExported(), (Rows{kEmpty, "B", "A", "C"}));
        })
        .Hit(CPExportDialog::kUseAllId)
        .Key(port::gui::kKeyEscape);
    // Escape makes the run return false but undoes nothing: the lists keep the order reached.
    EXPECT_FALSE(mDialog->Run());
    EXPECT_EQ(Exported(), (Rows{"B", "A", "C"}));
    EXPECT_EQ(NotExported(), (Rows{kEmpty}));
}

TEST_F(ExportDialog, ASavedFormatLoadsBack)
{
    std::string folder = mRoot.string() + "/";
    std::replace(folder.begin(), folder.end(), '/', '\\');
    // Column 2 is B, which goes behind the empty row. Field 1 is then that empty row, so an empty
    // column is added after A and C.
    mDialog->RemoveColumn(2);
    mDialog->UseField(1);
    mDialog->SetColumnNames(false);
    EXPECT_EQ(Exported(), (Rows{"A", "C", kEmpty}));

    // One answer is for the save and one for the load, used in this order.
    mServices.AnswerFile(folder + "Export.TXT").AnswerFile(folder + "Export.TXT");
    mDialog->SaveFormat();
    // There is no line for column names, because the flag was cleared before saving.
    EXPECT_EQ(Contents("Export.TXT"), "Column\tA\tY\rColumn\tC\tY\rColumn\r");
    // The flag and the columns are changed again, so only a real load can bring back what was
    // saved.
    mDialog->SetColumnNames(true);
    mDialog->RemoveColumn(1);
    EXPECT_TRUE(mDialog->LoadFormat());
    EXPECT_FALSE(mDialog->HasColumnNames());
    EXPECT_EQ(Exported(), (Rows{"A", "C", kEmpty}));
    EXPECT_EQ(NotExported(), (Rows{kEmpty, "B"}));

    // A field marked N adds an empty column and stays out; an unknown field stops the reading.
    const std::string text = "Column\tB\tN\rColumn\tA\tY\rColumn\tZ\tY\rColumn\tC\tY\r";
    // The lines before the unknown Z keep their effect although the result is false. C, named
    // after it, is never reached and stays out.
    EXPECT_FALSE(mDialog->ReadFormatText(text.data(), int32_t(text.size())));
    EXPECT_EQ(Exported(), (Rows{kEmpty, "A"}));
    EXPECT_EQ(NotExported(), (Rows{kEmpty, "B", "C"}));
}

TEST_F(ExportDialog, AFormatNamesFieldsByTheirTextAlone)
{
    struct Case {
        std::string format;
        bool read;
        Rows exported;
        Rows notExported;
    };
    // Digits are no row numbers, the empty column's text names no field, letter case is free.
    const Case cases[] = {
        {"Column\t1\tY\r", false, {}, {kEmpty, "A", "B", "C"}},
        {"Column\tB\tY\rColumn\t2\tY\rColumn\tA\tY\r", false, {"B"}, {kEmpty, "A", "C"}},
        {"Column\t(colonne vide)\tY\r", false, {}, {kEmpty, "A", "C", "B"}},
        {"Column\tc\tY\rColumn\rColumn\tA\tY\r", true, {"c", kEmpty, "A"}, {kEmpty, "B"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(mDialog->ReadFormatText(test.format.data(), int32_t(test.format.size())), test.read)
            << test.format;
        EXPECT_EQ(Exported(), test.exported) << test.format;
        EXPECT_EQ(NotExported(), test.notExported) << test.format;
    }
}

TEST_F(ExportDialog, ALockedFlagCannotBeChanged)
{
    // This call both clears the flag and locks it: the check box is disabled during the run, and
    // the layout still reports no column names afterwards.
    mDialog->SetColumnNamesFlag(false);
    mUser.In(kExportTemplate).Check([this] { EXPECT_FALSE(Enabled(CPExportDialog::kColumnNamesId)); }).Hit(1);
    EXPECT_TRUE(mDialog->Run());
    EXPECT_FALSE(CPImExDlgStructure(mDialog.get()).HasColumnNames());
}

} // namespace

namespace {

// The exported columns move by their grip: onto the next row down, onto the first row up.
TEST_F(ExportDialog, AColumnDraggedByItsGripTakesThePlaceItIsDroppedOn)
{
    // Row 0 dropped on row 1 gives B, A, C, and the moved row stays selected at its new place. Row
    // 2, now C, dropped on row 0 gives C, B, A.
    mUser.In(kExportTemplate)
        .DragRows(CPExportDialog::kExportedListId, 0, 1)
        .Check([this] {
            EXPECT_EQ(Exported(), (Rows{"B", "A", "C"}));
            int16_t row = -1;
            EXPECT_TRUE(mDialog->GetExportedList()->GetFirstSelectedRow(row));
            EXPECT_EQ(row, 1);
        })
        .DragRows(CPExportDialog::kExportedListId, 2, 0)
        .Hit(1);
    EXPECT_TRUE(mDialog->Run());
    EXPECT_EQ(Exported(), (Rows{"C", "B", "A"}));
}

} // namespace
