/*
 * Tests what the import and export dialogs share: turning columns and the column-names flag into a
 * format text, reading it back, and keeping it in a file. A small dialog with a plain vector of
 * columns stands below it, so each call the base makes on its columns can be seen. Writing asks
 * for the columns one by one; reading empties the vector and adds a column for each "Column" line.
 * Files are chosen through scripted answers, which must be queued before the save or load that
 * uses them. Errors and alerts are collected there too.
 */
#include "foundation/tests/WordedWriteFaults.h"
#include "ui/dialogs/CPImExDialog.h"
#include "ui/dialogs/CPImExDlgStructure.h"

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/FileTestFolder.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/sys/WriteFaults.h"
#include "resources/DialogTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The fixture registers this template before it makes the dialog, which is found by the same
// number, and removes it after the dialog is gone.
constexpr int32_t kTemplateId = 9140;
constexpr uint32_t kTab = kStyleVisible | kStyleTabStop;
constexpr DialogControlTemplate kControls[] = {
    {DialogControlKind::kButton, 2, "Annuler", 10, 40, 50, 14, kTab | kButtonPush},
    {DialogControlKind::kButton, 1, "OK", 70, 40, 50, 14, kTab | kButtonDefault},
};
constexpr DialogTemplate kTemplate = {kTemplateId, "Colonnes", 0, 0, 140, 60, kDialogSystemMenu, kControls};

struct Column {
    std::string name;
    bool used;
    // Lets the tests compare whole column lists, name and flag together.
    bool operator==(const Column&) const = default;
};

// A dialog whose columns are a plain list; it refuses a column beyond `mLimit`.
class ColumnsDialog : public CPImExDialog {
public:
    ColumnsDialog() : CPImExDialog(kTemplateId) {}
    explicit ColumnsDialog(int16_t templateId) : CPImExDialog(templateId) {}
    ColumnsDialog(int16_t templateId, const Str255& title) : CPImExDialog(templateId, title) {}

    int16_t GetColumnCount() override { return int16_t(mColumns.size()); }
    bool AddColumn(int16_t index, const Str255& name, bool used) override
    {
        // Returning false makes the base stop reading. With a limit of 1 the first column is
        // stored and the second refused.
        if (index > mLimit)
            return false;
        mIndexes.push_back(index);
        // The column goes to the end whatever the index says; the index is only noted, for the
        // tests to check how the base counts.
        mColumns.push_back({std::string(name.View()), used});
        return true;
    }
    // Columns count from 1, so column 1 is element 0. There is no range check: the index must lie
    // between 1 and the column count.
    void RemoveColumn(int16_t index) override { mColumns.erase(mColumns.begin() + (index - 1)); }
    Str255& GetColumn(int16_t index, Str255& name, bool& used) override
    {
        // The flag first serves as the range test and is then replaced by the column's own.
        // Outside the range it is false and the name is left as it came.
        used = index >= 1 && index <= GetColumnCount();
        if (used) {
            name = Str255::FromBytes(mColumns[index - 1].name);
            used = mColumns[index - 1].used;
        }
        return name;
    }
    bool FindColumn(Str255& name, int16_t& index, bool& used) override
    {
        for (size_t i = 0; i < mColumns.size(); ++i) {
            // The match is exact, letter case included, and the first one wins. Without a match,
            // index and flag keep the caller's values.
            if (mColumns[i].name == name.View()) {
                index = int16_t(i + 1);
                used = mColumns[i].used;
                return true;
            }
        }
        return false;
    }

    bool Read(const std::string& text) { return ReadFormatText(text.data(), int32_t(text.size())); }
    std::string Written()
    {
        Handle text = WriteFormatText();
        const HandleLock lock(text);
        std::string bytes(reinterpret_cast<const char*>(lock.GetData()), GetHandleSize(text));
        DisposeHandle(text);
        return bytes;
    }

    std::vector<Column> mColumns;
    // Grows with each column accepted and is not emptied when columns are removed, so it is only
    // plain to read after a single format.
    std::vector<int16_t> mIndexes;
    // The largest int16_t, so no index is refused unless a test lowers it.
    int16_t mLimit = 32767;
};

class ImExDialog : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        port::gui::EnsureApplication();
        port::gui::DialogWindow::RegisterTemplate(&kTemplate);
        mDialog = std::make_unique<ColumnsDialog>();
        mFolder = mRoot.string() + "/";
        // The scripted file answers are given with backslashes, so the disk path is turned into
        // that form once here.
        std::replace(mFolder.begin(), mFolder.end(), '/', '\\');
    }
    void TearDown() override
    {
        mDialog.reset();
        port::gui::DialogWindow::UnregisterTemplate(kTemplateId);
        FileTestFolder::TearDown();
    }

    std::unique_ptr<ColumnsDialog> mDialog;
    std::string mFolder;
};

TEST_F(ImExDialog, TheTitleIsTheCaptionUnlessOneIsGivenAndColumnNamesStartSet)
{
    constexpr int32_t kUntitledId = 9141;
    constexpr DialogTemplate kUntitled = {kUntitledId, "", 0, 0, 140, 60, kDialogSystemMenu, kControls};
    port::gui::DialogWindow::RegisterTemplate(&kUntitled);
    {
        // The block makes the three dialogs end before the template of the last one is
        // unregistered.
        ColumnsDialog import(961);
        EXPECT_EQ(import.GetImExTitle(), Str255::FromUtf8("Format d'importation"));
        EXPECT_TRUE(import.HasColumnNames());
        ColumnsDialog titled(961, Str255::FromUtf8("Importer dans Courant"));
        EXPECT_EQ(titled.GetImExTitle(), Str255::FromUtf8("Importer dans Courant"));
        EXPECT_TRUE(titled.HasColumnNames());
        ColumnsDialog untitled(kUntitledId);
        EXPECT_EQ(untitled.GetImExTitle().GetLength(), 0);
    }
    port::gui::DialogWindow::UnregisterTemplate(kUntitledId);
}

TEST_F(ImExDialog, WritesTheFlagAndOneLinePerColumn)
{
    EXPECT_TRUE(mDialog->HasColumnNames());
    EXPECT_EQ(mDialog->GetImExTitle(), Str255::FromUtf8("Colonnes"));
    mDialog->mColumns = {{"Date", true}, {"", false}, {"Notes", false}};
    // The three columns show the three forms of a line: a used name ends in Y, an unused one in N,
    // and a column without a name is the bare word, whatever its flag.
    EXPECT_EQ(mDialog->Written(), "Column names in first line\rColumn\tDate\tY\rColumn\rColumn\tNotes\tN\r");

    mDialog->SetColumnNames(false);
    mDialog->mColumns.clear();
    EXPECT_EQ(mDialog->Written(), "");
}

TEST_F(ImExDialog, ReadsTheFormatLineByLine)
{
    struct Case {
        const char* label;
        std::string text;
        bool columnNames;
        std::vector<Column> columns;
    };
    // The first field must be exactly "Column", and a third field starting with y or Y means used.
    // Only CR ends a line: after CR LF the next line starts with LF and is no keyword, and with LF
    // alone the third field is "Y", LF, "Column", which still starts with Y. The last line needs
    // no CR, and unknown lines are passed over.
    const std::vector<Case> cases = {
        {"empty", "", false, {}},
        {"lower-case y", "Column\tDate\ty\r", false, {{"Date", true}}},
        {"n", "Column\tDate\tn\r", false, {{"Date", false}}},
        {"N", "Column\tDate\tNon\r", false, {{"Date", false}}},
        {"no third field", "Column\tDate\r", false, {{"Date", false}}},
        {"alone", "Column", false, {{"", false}}},
        {"not keywords", "column\tA\tY\rColumn \tB\tY\rColonne\tC\tY\r", false, {}},
        {"flag on the third line", "Column\tA\tY\rX\rColumn names in first line\r", true, {{"A", true}}},
        {"five fields", "Column\tA\tY\tB\tY\r", false, {{"A", true}}},
        {"CR LF", "Column\tA\tY\r\nColumn\tB\tY\r\n", false, {{"A", true}}},
        {"LF alone is one line", "Column\tA\tY\nColumn\tB\tY\n", false, {{"A", true}}},
        {"unnamed, other, named", "Column\rAutre\rColumn\tX\tY", false, {{"", false}, {"X", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A column that must disappear and a flag opposite to the expected one make sure that the
        // read sets both, even from an empty text.
        mDialog->mColumns = {{"avant", true}};
        mDialog->SetColumnNames(!c.columnNames);
        EXPECT_TRUE(mDialog->Read(c.text));
        EXPECT_EQ(mDialog->HasColumnNames(), c.columnNames);
        EXPECT_EQ(mDialog->mColumns, c.columns);
    }
}

TEST_F(ImExDialog, CountsColumnLinesOnlyAndStopsWhenRefused)
{
    mDialog->Read("Column\rAutre\rColumn\tX\tY\r");
    // The line "Autre" is not counted, so the column after it gets index 2 and not 3.
    EXPECT_EQ(mDialog->mIndexes, (std::vector<int16_t>{1, 2}));

    mDialog->mLimit = 1;
    EXPECT_FALSE(mDialog->Read("Column\tA\tY\rColumn\tB\tY\r"));
    // The column accepted before the refusal stays: a failed read is not rolled back.
    EXPECT_EQ(mDialog->mColumns, (std::vector<Column>{{"A", true}}));
}

TEST_F(ImExDialog, CutsLongFieldsAndIgnoresColumnsBeyondTheLast)
{
    mDialog->Read("Column\t" + std::string(300, 'a') + "\tY\r");
    ASSERT_EQ(mDialog->mColumns.size(), 1u);
    // 255 bytes are the most a Str255 holds. The Y is still found, so the surplus of the name is
    // skipped and not taken for the next field.
    EXPECT_EQ(mDialog->mColumns[0], (Column{std::string(255, 'a'), true}));

    std::string many;
    // Two lines more than an int16_t can count. The limit of the test dialog cannot refuse them,
    // since no index exceeds it, so the base itself must let them go.
    for (int i = 0; i < 32769; ++i)
        many += "Column\r";
    mDialog->Read(many);
    EXPECT_EQ(mDialog->mColumns.size(), 32767u);
}

TEST_F(ImExDialog, TheDialogLayoutAnswersThroughTheDialog)
{
    mDialog->mColumns = {{"Date", true}, {"Montant", false}};
    const CPImExDlgStructure layout(mDialog.get());
    EXPECT_TRUE(layout.HasColumnNames());
    EXPECT_EQ(layout.GetColumnCount(), 2);
    Str255 name;
    bool used = true;
    EXPECT_EQ(layout.GetColumn(2, name, used), Str255::FromUtf8("Montant"));
    EXPECT_FALSE(used);
    Str255 wanted = Str255::FromUtf8("Date");
    int16_t index = 0;
    EXPECT_TRUE(layout.FindColumn(wanted, index, used));
    EXPECT_EQ(index, 1);
}

TEST_F(ImExDialog, SavedFormatLoadsBackFromAReadOnlyFile)
{
    CPScriptedDialogServices dialogs;
    // The first answer serves the save, the second the load.
    dialogs.AnswerFile(mFolder + "Format.TXT").AnswerFile(mFolder + "Format.TXT");
    mDialog->mColumns = {{"Date", true}, {"", false}};
    mDialog->SaveFormat();
    EXPECT_EQ(Contents("Format.TXT"), "Column names in first line\rColumn\tDate\tY\rColumn\r");
    // Saving gives the dialog the file's name, without its extension, as title.
    EXPECT_EQ(mDialog->GetTitle(), Str255::FromUtf8("Format"));

    // With only the right to read left, the load would fail if it opened the file for writing.
    std::filesystem::permissions(Disk("Format.TXT"), std::filesystem::perms::owner_read);
    mDialog->mColumns.clear();
    mDialog->SetColumnNames(false);
    EXPECT_TRUE(mDialog->LoadFormat());
    EXPECT_TRUE(mDialog->HasColumnNames());
    EXPECT_EQ(mDialog->mColumns, (std::vector<Column>{{"Date", true}, {"", false}}));
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kError).empty());
}

TEST_F(ImExDialog, CancelledOrFailedFilesChangeNothing)
{
    CPScriptedDialogServices dialogs;
    mDialog->mColumns = {{"Date", true}};
    dialogs.Cancel().Cancel();
    // True does not mean that a format was read: a cancelled choice gives it, and so does the
    // missing file further down.
    EXPECT_TRUE(mDialog->LoadFormat());
    mDialog->SaveFormat();
    EXPECT_EQ(mDialog->mColumns, (std::vector<Column>{{"Date", true}}));

    // A missing file shows the error and leaves the columns; a write into a missing folder keeps
    // nothing half-written.
    dialogs.AnswerFile(mFolder + "Absent.TXT").AnswerFile(mFolder + "Absent\\Format.TXT");
    EXPECT_TRUE(mDialog->LoadFormat());
    mDialog->SaveFormat();
    EXPECT_EQ(mDialog->mColumns, (std::vector<Column>{{"Date", true}}));
    const auto errors = dialogs.CallsOf(CPDialogCallKind::kError);
    // The failed load is reported as an error and the failed save as an alert, so each list holds
    // exactly one entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("Impossible de charger le format !"), std::string::npos);
    // The save is said naming the file.
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("Format.TXT"), std::string::npos) << alerts[0].text;
    // The save must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(Disk("Absent")));
}

// A format saved while the disk refuses any of its writes (full from then on, one I/O error,
// read-only, a lock held once): one text naming the file and the cause in words, the earlier
// format byte for byte and nothing else left in the folder; once room is back it is saved.
TEST_F(ImExDialog, ASavedFormatTheDiskRefusesIsSaidInWordsAndKeepsTheEarlierFile)
{
    CPScriptedDialogServices dialogs;
    mDialog->mColumns = {{"Date", true}};
    dialogs.AnswerFile(mFolder + "Format.TXT");
    mDialog->SaveFormat();
    const std::string earlier = Contents("Format.TXT");
    // One column more than the file on disk, so an earlier file left alone can be told from a new
    // one.
    mDialog->mColumns = {{"Date", true}, {"Montant", true}};
    for (const WordedWriteFault& fault : kWordedWriteFaults) {
        // The failure moves one write further each round. If a save made four writes, points 1 to
        // 4 would fail, and at 5 only four would be counted, so the fault is never met, the save
        // succeeds and the loop ends.
        for (long point = 1;; ++point) {
            SCOPED_TRACE(std::to_string(fault.error) + " at " + std::to_string(point));
            // Stops a loop that would otherwise go on for ever if the save kept failing.
            ASSERT_LT(point, 20);
            dialogs.ClearCalls();
            dialogs.AnswerFile(mFolder + "Format.TXT");
            port::WriteFaults knob = KnobOf(fault, point, true);
            port::SetWriteFaults(&knob);
            mDialog->SaveFormat();
            // Taken away before the checks, and before the local knob it points to goes out of
            // scope.
            port::SetWriteFaults(nullptr);
            const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
            EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kError).empty());
            if (knob.counted < point) {
                EXPECT_TRUE(alerts.empty());
                EXPECT_NE(Contents("Format.TXT"), earlier);
                break;
            }
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_NE(alerts[0].text.find("Format.TXT"), std::string::npos) << alerts[0].text;
            EXPECT_NE(alerts[0].text.find(fault.cause), std::string::npos) << alerts[0].text;
            EXPECT_EQ(Contents("Format.TXT"), earlier);
            // A single entry in the folder means that no partly written file was left beside the
            // format.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mRoot), {}), 1);
        }
        // Puts the one-column format back on disk, so that the next fault starts from the same
        // earlier bytes, then sets the longer one to be saved again.
        dialogs.AnswerFile(mFolder + "Format.TXT");
        mDialog->mColumns = {{"Date", true}};
        mDialog->SaveFormat();
        mDialog->mColumns = {{"Date", true}, {"Montant", true}};
    }
}

} // namespace
