/*
 * Runs CPResourceSetPane and its list over record sets: buttons, deletion, requests, import,
 * export, printing and dragged rows. A stream carries the storage, the storage backs the sets, and
 * the pane follows the set it shows. Tests queue user steps and scripted answers first and then
 * run the dialog, which plays them in one blocking call: checks inside the steps see the open
 * window, checks after it see what was left in the set. The pane is destroyed before its dialog,
 * and both before the set.
 */
#include "ui/dialogs/CPResourceSetPane.h"
#include "ui/dialogs/CPResourceSetPaneList.h"
#include "ui/dialogs/tests/ChoiceFixture.h"

#include "foundation/CPHierarchicResourceSet.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/CategorySetFixture.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/gui/tests/support/WindowSystemEvents.h"
#include "port/sys/Beep.h"
#include "port/sys/tests/TempFolderTest.h"
#include "ui/dialogs/CPPrefsDialog.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using choicetest::TestRecordSet;
using choicetest::Text;

constexpr int32_t kGroupPrefs = 2000;
// The pane has number 1, so its controls start from 100: the list is 101, and a button's relative
// id is added to 100.
constexpr int32_t kList = 101;
constexpr uint16_t kShift = 4;
constexpr int32_t kExportTemplate = 960;
constexpr int32_t kImportTemplate = 961;

// Collects the texts of the kAlert calls; errors and questions are other kinds of call and do not
// appear here.
std::vector<std::string> AlertsOf(const CPScriptedDialogServices& services)
{
    std::vector<std::string> texts;
    for (const CPDialogCall& call : services.CallsOf(CPDialogCallKind::kAlert))
        texts.push_back(call.text);
    return texts;
}

class ResourceSetPane : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++mBeeps; });
        mDialog = std::make_unique<CPPrefsDialog>(kGroupPrefs, nullptr, true, false);
        // The pane is built over an empty set and the records a, b and c are added afterwards.
        // mIds keeps their ids in row order, so mIds[1] is b, on row 1.
        mPane = std::make_unique<CPResourceSetPane>(mDialog.get(), &mDescription, Text("Modes"), 905,
                                                    Text("Vos modes..."), &mSet);
        for (const char* name : {"a", "b", "c"})
            mIds.push_back(mSet.Add(name));
        // The scripted file answers use backslash paths, so the separators are turned: a folder
        // x/y/ becomes x\y\.
        mFolder = mRoot.string() + "/";
        std::replace(mFolder.begin(), mFolder.end(), '/', '\\');
    }
    void TearDown() override
    {
        mPane.reset();
        mDialog.reset();
        port::SetBeepHook({});
        TempFolderTest::TearDown();
    }

    // Opens the dialog on pane number 1 and drops the number written back. A request is handed on
    // to the pane, which acts on it as it opens.
    void Run(const CPPrefsPaneRequest* request = nullptr)
    {
        int16_t number = 1;
        mDialog->Run(number, request);
    }
    bool Enabled(int32_t relativeId) { return mDialog->GetWindow()->IsControlEnabled(100 + relativeId); }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        Str255 name;
        for (int16_t position = 1; position <= mSet.Count(); ++position)
            names.push_back(mSet.GetNameAt(position, name).ToUtf8());
        return names;
    }
    // GetNextSelectedRow continues from the row it is given and overwrites it, so the one variable
    // serves as both cursor and result.
    std::vector<int16_t> Selected()
    {
        std::vector<int16_t> rows;
        int16_t row = 0;
        for (bool found = mPane->GetList()->GetFirstSelectedRow(row); found;
             found = mPane->GetList()->GetNextSelectedRow(row))
            rows.push_back(row);
        return rows;
    }
    std::string Contents(const std::string& name)
    {
        // Binary mode hands back the bytes untranslated, which matters because exported lines end
        // in a bare CR.
        std::ifstream file(Disk(name), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    std::vector<std::string> Alerts() { return AlertsOf(mServices); }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mServices;
    // The order of these members counts: the storage takes the stream, the set takes the storage
    // and the description takes the set, and C++ builds members in the order they are declared.
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    TestRecordSet mSet{mStorage};
    CPResourceStructure mDescription{1, mSet};
    std::unique_ptr<CPPrefsDialog> mDialog;
    std::unique_ptr<CPResourceSetPane> mPane;
    std::vector<int16_t> mIds;
    std::string mFolder;
    int mBeeps = 0;
};

TEST_F(ResourceSetPane, ButtonsFollowTheSelection)
{
    using P = CPResourceSetPane;
    struct Expected {
        const char* when;
        std::vector<int32_t> enabled;
    };
    const Expected none{"no selection", {P::kAddId, P::kImportId, P::kSortId}};
    const Expected one{
        "one row",
        {P::kAddId, P::kModifyId, P::kDuplicateId, P::kDeleteId, P::kImportId, P::kExportId, P::kSortId}};
    // Modify and Duplicate need exactly one row, while Delete and Export accept several.
    const Expected two{"two rows", {P::kAddId, P::kDeleteId, P::kImportId, P::kExportId, P::kSortId}};
    // Tests the button range both ways: a listed button has to be enabled and an unlisted one
    // disabled. kLineId lies inside the range but is skipped.
    auto check = [this](const Expected& expected) {
        for (int32_t id = P::kAddId; id <= P::kSortId; ++id) {
            if (id == P::kLineId)
                continue;
            const bool wanted =
                std::find(expected.enabled.begin(), expected.enabled.end(), id) != expected.enabled.end();
            EXPECT_EQ(Enabled(id), wanted) << expected.when << ", button " << id;
        }
    };
    mSet.mCanSort = true;
    mUser.In(kGroupPrefs)
        .Check([&] {
            check(none);
            EXPECT_FALSE(mPane->GetList()->HasMovableRows()); // a set without ordering
        })
        .ClickRow(kList, 0)
        .Check([&] { check(one); })
        .ClickRow(kList, 1, kShift)
        .Check([&] { check(two); })
        .DoubleClickRow(kList, 1) // the double click leaves one row selected: it opens the record
        .Check([this] { EXPECT_EQ(mSet.mEdits, 1); })
        .Hit(1);
    Run();
    EXPECT_EQ(mSet.mSorts, 0);
}

TEST_F(ResourceSetPane, WithoutFieldsThereIsNoImportOrExport)
{
    // The old pane goes first because assigning mDialog destroys the dialog it belongs to.
    mPane.reset();
    mDialog = std::make_unique<CPPrefsDialog>(kGroupPrefs, nullptr, true, false);
    // A null description gives the pane no fields to use as columns, so Import and Export stay
    // disabled even with a row selected, while Modify works as before. The set keeps its three
    // records, so row 0 is still there to click.
    mPane =
        std::make_unique<CPResourceSetPane>(mDialog.get(), nullptr, Text("Modes"), 905, Text("Modes"), &mSet);
    mUser.In(kGroupPrefs)
        .ClickRow(kList, 0)
        .Check([this] {
            EXPECT_TRUE(Enabled(CPResourceSetPane::kModifyId));
            EXPECT_FALSE(Enabled(CPResourceSetPane::kImportId));
            EXPECT_FALSE(Enabled(CPResourceSetPane::kExportId));
        })
        .Hit(1);
    Run();
}

TEST_F(ResourceSetPane, DeletingThreeRowsWhoseMiddleStays)
{
    struct Case {
        bool inUse; // else its removal fails
        std::vector<std::string> left;
        std::vector<std::string> alerts;
        size_t errors;
    };
    // All three rows are selected and b is the middle one. When b is in use, a and c are deleted
    // around it and b is left. When its removal fails, a is already gone and c is never tried, so
    // b and c are left.
    const Case cases[] = {
        // A record in use is named and the loop goes on.
        {true, {"b"}, {"Impossible de supprimer b !"}, 0},
        // A failure is shown and ends the loop; the pane goes on.
        {false, {"b", "c"}, {}, 1},
    };
    for (const Case& test : cases) {
        // Empties the set and refills it, since the previous case left records behind. mFailRemove
        // still holds the previous case's value during this loop, so the failing case has to come
        // last: its record could not be cleared for a case after it.
        while (mSet.Count() > 0)
            mSet.RemoveRecord(mSet.IdAt(1, true), 1);
        mIds.clear();
        for (const char* name : {"a", "b", "c"})
            mIds.push_back(mSet.Add(name));
        // Each case sets one of the two conditions and switches the other off with 0.
        mSet.mInUse = test.inUse ? mIds[1] : 0;
        mSet.mFailRemove = test.inUse ? 0 : mIds[1];
        mServices.ClearCalls();
        mServices.AnswerYes();
        // The row count is checked while the window is still open, so a list that lagged behind
        // the set would show here, before Names looks at the set itself.
        mUser.In(kGroupPrefs)
            .ClickRow(kList, 0)
            .ClickRow(kList, 2, kShift)
            .Hit(100 + CPResourceSetPane::kDeleteId)
            .Check([&] { EXPECT_EQ(mPane->GetList()->CountRows(), int16_t(test.left.size())); })
            .Hit(1);
        Run();
        EXPECT_EQ(Names(), test.left);
        EXPECT_EQ(Alerts(), test.alerts);
        EXPECT_EQ(mServices.CallsOf(CPDialogCallKind::kError).size(), test.errors);
    }
}

TEST_F(ResourceSetPane, RequestsAddOrOpenARecordAsTheyAsk)
{
    // Kind 1 selects the record and opens its edit at once.
    mSet.mAccept = true;
    // The accepted edit gives the record this name. It is cleared further down so that the added
    // record keeps the name made for it.
    mSet.mEditedName = "B2";
    CPPrefsPaneRequest modify;
    modify.kind = CPPrefsPaneRequest::kModifyRecord;
    modify.recordId = mIds[1];
    mUser.In(kGroupPrefs).Check([this] { EXPECT_EQ(Selected(), (std::vector<int16_t>{1})); }).Hit(1);
    Run(&modify);
    EXPECT_EQ(mSet.mEdits, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "B2", "c"}));

    // An unknown record does nothing; an added record gets a unique name and its row.
    modify.recordId = 99;
    mUser.In(kGroupPrefs).Hit(1);
    Run(&modify);
    // The count is still 1, so no edit was opened for the unknown id.
    EXPECT_EQ(mSet.mEdits, 1);

    mSet.mEditedName.clear();
    CPPrefsPaneRequest add;
    add.kind = CPPrefsPaneRequest::kAddRecord;
    // The name is already taken, so the new record becomes "a 1"; it is the fourth record and
    // therefore on row 3.
    add.name = Text("a");
    // The request carries a bare pointer, so this value has to live until Run returns.
    const int32_t data = 7;
    add.data = &data;
    mUser.In(kGroupPrefs).Check([this] { EXPECT_EQ(Selected(), (std::vector<int16_t>{3})); }).Hit(1);
    Run(&add);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "B2", "c", "a 1"}));
}

// A record made or changed in its own dialog from a button (Ajouter, Modifier, Dupliquer): the
// focus comes back to the list, so Return answers the window's OK and opens no second record.
TEST_F(ResourceSetPane, AfterAButtonsDialogReturnAnswersTheWindow)
{
    using P = CPResourceSetPane;
    mSet.mAccept = true;
    for (const int32_t button : {P::kAddId, P::kModifyId, P::kDuplicateId}) {
        SCOPED_TRACE("button " + std::to_string(button));
        const int edits = mSet.mEdits;
        // Read afresh in each round because accepted dialogs change the set: three records become
        // four with Add, stay four with Modify and reach five with Duplicate.
        const int16_t count = mSet.Count();
        // One row is selected first because Modify and Duplicate are disabled without it. Space
        // then presses the focused button from the keyboard, which is what puts the focus at
        // stake.
        mUser.In(kGroupPrefs)
            .ClickRow(kList, 0)
            .Check([this, button] { mDialog->GetWindow()->SetFocusControl(100 + button); })
            .Key(port::gui::kKeySpace)
            .Check([this, button] {
                EXPECT_EQ(mDialog->GetWindow()->GetFocusControl(), kList);
                EXPECT_FALSE(mDialog->GetWindow()->ShowsAsDefault(100 + button));
                EXPECT_TRUE(mDialog->GetWindow()->ShowsAsDefault(CPDialog::kOkId));
            })
            .Key(port::gui::kKeyReturn);
        Run();
        // Had Return opened the record or pressed the button again, the count would be two higher.
        EXPECT_EQ(mSet.mEdits, edits + 1);
        EXPECT_EQ(mSet.Count(), count + (button == P::kModifyId ? 0 : 1));
        // No step left over shows that the script was played to its end, Return included.
        EXPECT_EQ(mUser.PendingSteps(), 0u);
    }
}

TEST_F(ResourceSetPane, CancelledEditsLeaveTheSetAndSortAsksNothing)
{
    using P = CPResourceSetPane;
    mSet.mCanSort = true;
    mUser.In(kGroupPrefs)
        .Hit(100 + P::kAddId)
        .ClickRow(kList, 0)
        .Hit(100 + P::kModifyId)
        .Hit(100 + P::kDuplicateId)
        .Hit(100 + P::kSortId)
        .Hit(2);
    Run();
    // mAccept is not set in this test, so the three record dialogs are cancelled: they count as
    // opened, yet the names stay the same.
    EXPECT_EQ(mSet.mEdits, 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    // The sort has already run when the window is cancelled, so it still counts. Unlike the
    // combo's sort entry, this button asks for no confirmation.
    EXPECT_EQ(mSet.mSorts, 1);
    EXPECT_TRUE(mServices.Calls().empty());
}

TEST_F(ResourceSetPane, ImportRefusesUnevenAndEmptyFiles)
{
    struct Case {
        const char* contents;
        const char* alert;
    };
    // Lines end in CR here. The first two have two columns, and the tab after the 2 opens a third
    // in the last line, so the counts are 2, 2 and 3. The empty file has no header line to take
    // columns from.
    const Case cases[] = {
        {"Nom\tx\ra\t1\rb\t2\t\r", "Nombre de colonnes du fichiers de données non constant !"},
        {"", "Aucune colonne de données dans le fichier à importer !"},
    };
    for (const Case& test : cases) {
        Make("Modes.TXT", test.contents);
        mServices.ClearCalls();
        mServices.AnswerFile(mFolder + "Modes.TXT");
        // No step is queued for the import dialog, since both files are refused before it would
        // open.
        mUser.In(kGroupPrefs).Hit(100 + CPResourceSetPane::kImportId).Hit(1);
        Run();
        EXPECT_EQ(Alerts(), (std::vector<std::string>{test.alert})) << test.contents;
        ASSERT_EQ(mServices.CallsOf(CPDialogCallKind::kAskOpenFile).size(), 1u);
        EXPECT_EQ(mServices.CallsOf(CPDialogCallKind::kAskOpenFile)[0].text,
                  "Fichier de Ressources à importer :");
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ResourceSetPane, ImportReadsCrLfLinesThroughTheImportDialog)
{
    Make("Modes.TXT", "Nom\r\nd\r\ne\r\n");
    // Each press of Import asks for a file, so the cancelled round and the accepted one need an
    // answer each.
    mServices.AnswerFile(mFolder + "Modes.TXT");
    mServices.AnswerFile(mFolder + "Modes.TXT");
    // In() directs the steps after it to the window with that template, so the script follows the
    // nested import dialog and then comes back to the preferences.
    mUser.In(kGroupPrefs)
        .Hit(100 + CPResourceSetPane::kImportId)
        .In(kImportTemplate)
        .Hit(2) // cancelled: nothing changes
        .In(kGroupPrefs)
        .Hit(100 + CPResourceSetPane::kImportId)
        .In(kImportTemplate)
        .Hit(1)
        .In(kGroupPrefs)
        .Hit(1);
    Run();
    EXPECT_TRUE(Alerts().empty());
    // The header line "Nom" names the column and becomes no record, and the LF of each line end
    // does not find its way into a name.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(ResourceSetPane, ExportWritesTheSelectedRecordsOverTheOldFile)
{
    // The old text is longer than the 8 bytes to be written. If the file were not cut, its tail
    // would follow them and the comparison below would fail.
    Make("Modes.TXT", "ancien contenu plus long que le nouveau");
    mServices.AnswerFile(mFolder + "Modes.TXT");
    mUser.In(kGroupPrefs)
        .ClickRow(kList, 0)
        .ClickRow(kList, 2, 8 /* Ctrl */)
        .Hit(100 + CPResourceSetPane::kExportId)
        .In(kExportTemplate)
        .Check([] {
            EXPECT_EQ(port::gui::DialogWindow::Active()->GetCaption(),
                      Text("Format d'exportation de la sélection").View());
        })
        .Hit(1)
        .In(kGroupPrefs)
        .Hit(1);
    Run();
    // The Ctrl click adds row 2 without row 1, so b is absent. The header comes first, then one
    // name a line, each ended by CR.
    EXPECT_EQ(Contents("Modes.TXT"), "Nom\ra\rc\r");
    const auto saves = mServices.CallsOf(CPDialogCallKind::kAskSaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].text, "Fichier d'exportation ?");
    EXPECT_EQ(saves[0].defaultName, "Ressources");
}

TEST_F(ResourceSetPane, PrintKeepsTheSelectedNamesAndPrintsThemOnePerLine)
{
    mUser.In(kGroupPrefs)
        .ClickRow(kList, 1)
        .ClickRow(kList, 2, kShift)
        .Check([this] {
            // The button stays disabled; its action still records the selection.
            EXPECT_FALSE(Enabled(CPResourceSetPane::kPrintId));
            int16_t first = 0;
            mPane->GetList()->GetFirstSelectedRow(first);
            // The action is called directly because a disabled button cannot be hit. It takes the
            // names from the rows selected at that moment.
            mPane->HandleButton(CPResourceSetPane::kPrintId, mPane->GetList(), true, first, true);
        })
        .Hit(1);
    Run();
    const std::vector<Str255> wanted{Text("b"), Text("c")};
    // The names are still there after the window has closed, and the page calls below work from
    // them.
    EXPECT_EQ(mPane->GetPrintNames(), wanted);

    const Rect page{0, 0, 20, 200}; // one line a page
    int16_t across = 0;
    int16_t down = 0;
    bool acrossFirst = true;
    // Two names at one line a page make two pages down and one across. The variables start at 0,
    // so the values checked must come from this call.
    mPane->CountPages(page, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 2);
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    CPPrintPage second(&env, 2, 1, 2);
    mPane->DrawPrintPage(nullptr, &second, env, page);
    const auto texts = device.CallsNamed("DrawText");
    // The second page holds the second name, so c is drawn and b is not.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "c");
}

TEST_F(ResourceSetPane, TheListFollowsRecordsAddedElsewhere)
{
    mUser.In(kGroupPrefs)
        .ClickRow(kList, 0)
        .Check([this] {
            // This change does not come from the pane's own buttons. The list follows it all the
            // same: the new record gets row 3, and the selection leaves row 0 for it.
            mSet.Add("d");
            EXPECT_EQ(mPane->GetList()->CountRows(), 4);
            EXPECT_EQ(Selected(), (std::vector<int16_t>{3}));
            Str255 text;
            EXPECT_EQ(mPane->GetList()->GetRowText(3, text), Text("d"));
            const int16_t id = mIds[0];
            // Removing a takes row 0 away, so d moves up from row 3 to row 2 and stays the
            // selected record.
            mSet.RemoveRecord(id, mSet.PositionOf(id));
            EXPECT_EQ(mPane->GetList()->CountRows(), 3);
            EXPECT_EQ(Selected(), (std::vector<int16_t>{2}));
        })
        .Hit(1);
    Run();
    EXPECT_EQ(mBeeps, 0);
}

// A pane over categories with a number field, "Montant": its "Importer" reads a file as every
// imported text is read, its bytes by ReadForeignText and its numbers by the register's rule.
class AmountImportPane : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        port::gui::EnsureApplication();
        mDialog = std::make_unique<CPPrefsDialog>(kGroupPrefs, nullptr, true, false);
        mPane = std::make_unique<CPResourceSetPane>(mDialog.get(), &mStructure, Text("Catégories"), 905,
                                                    Text("Vos catégories..."), &mSet);
        Str255 name = Text("Loyer");
        const TestCategory loyer{500, 7, {}};
        // Loyer gets id 1, by which the test restores it before each case and reads it back
        // afterwards.
        mSet.AddRecord(1, name, &loyer, sizeof loyer, nullptr);
        mFolder = mRoot.string() + "/";
        std::replace(mFolder.begin(), mFolder.end(), '/', '\\');
    }
    void TearDown() override
    {
        mPane.reset();
        mDialog.reset();
        TempFolderTest::TearDown();
    }
    // Imports the file through the pane's button and the import dialog (when the file's bytes
    // read), answering Yes when asked to replace.
    void Import(const std::string& contents, bool read, bool asked)
    {
        Make("Cat.TXT", contents);
        mServices.ClearCalls();
        mServices.AnswerFile(mFolder + "Cat.TXT");
        // Queued just for a file that reads to its end; a refused one does not get as far as the
        // question.
        if (asked)
            mServices.AnswerYes();
        mUser.In(kGroupPrefs).Hit(100 + CPResourceSetPane::kImportId);
        // A file refused for its bytes never opens the import dialog, so a step for that window
        // would be left unplayed.
        if (read)
            mUser.In(kImportTemplate).Hit(1);
        mUser.In(kGroupPrefs).Hit(1);
        int16_t number = 1;
        mDialog->Run(number, nullptr);
    }
    std::vector<std::string> Alerts() { return AlertsOf(mServices); }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mServices;
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    CPResourceSet mSet{mStorage, kTestCategoryType, sizeof(TestCategory)};
    TestCategoryStructure mStructure{mSet};
    std::unique_ptr<CPPrefsDialog> mDialog;
    std::unique_ptr<CPResourceSetPane> mPane;
    std::string mFolder;
};

TEST_F(AmountImportPane, ImportReadsAmountsAndTextsAsEveryImportAndRefusesWhatDoesNotRead)
{
    struct Case {
        const char* label;
        std::string line;  // the file's third line, its bytes as written
        double amount;     // Loyer's amount, 7 when nothing was imported
        const char* alert; // a part of the refusal, none when the file reads
        bool bytesRead = true;
    };
    // Points and no-break spaces group thousands and the comma starts the decimals. The literals
    // with a no-break space are split after the escape because a hex escape takes in every hex
    // digit that follows: \xA0150 would be read as one character. The line with a zero byte passes
    // its length, 13, since a plain C string would end after "Loy".
    const Case cases[] = {
        {"points group thousands", "Loyer\t9\t1.150,00", 1150, nullptr},
        {"UTF-8 no-break space",
         "Loyer\t9\t1\xC2\xA0"
         "150,00",
         1150, nullptr},
        {"UTF-8 narrow no-break space",
         "Loyer\t9\t1\xE2\x80\xAF"
         "150,00",
         1150, nullptr},
        {"no groups", "Loyer\t9\t1150,00", 1150, nullptr},
        {"no number", "Loyer\t9\t12x", 7,
         "Ligne 3, colonne «\u00A0Montant\u00A0» : «\u00A012x\u00A0» n'est pas un nombre."},
        {"a Greek name", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\t9\t1,00", 7, "U+0391 à la ligne 3",
         false},
        {"a zero byte", std::string("Loy\0er\t9\t1,00", 13), 7, "U+0000 à la ligne 3", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        // Removes what an earlier case imported but keeps Loyer. Going from the last position down
        // means that a removal does not shift the positions still to be visited.
        for (int16_t position = mSet.Count(); position >= 1; --position) {
            if (mSet.IdAt(position, true) != 1)
                mSet.RemoveRecord(mSet.IdAt(position, true), position);
        }
        const TestCategory loyer{500, 7, {}};
        // Puts the amount back to 7, since a case that imports leaves 1150 there.
        mSet.WriteRecord(1, &loyer, sizeof loyer);
        Import("Nom\tLimite\tMontant\r\nEau\t3\t2,50\r\n" + test.line + "\r\n", test.bytesRead,
               test.alert == nullptr);
        TestCategory read{};
        mSet.ReadRecord(1, &read, sizeof read);
        // The unary plus passes a copy of the amount, so the macro does not bind a reference to
        // the field itself.
        EXPECT_EQ(+read.amount, test.amount);
        if (test.alert == nullptr) {
            EXPECT_TRUE(Alerts().empty());
            // Eau was added, and Loyer was replaced in place instead of being added a second time.
            EXPECT_EQ(mSet.Count(), 2);
            continue;
        }
        EXPECT_EQ(Alerts().size(), 1u);
        for (const std::string& alert : Alerts())
            EXPECT_NE(alert.find(test.alert), std::string::npos) << alert;
        // Eau's line is well formed, yet it is not added either: one bad line refuses the whole
        // file.
        EXPECT_EQ(mSet.Count(), 1);
    }
}

} // namespace

namespace {

constexpr uint32_t kFolders = FourCharLo("FLTS");
constexpr uint32_t kFilters = FourCharLo("FLTR");
constexpr int16_t kFoldersOrder = 1015;

// Folders A and B with filter f1 under A and f2 under none: rows A, f1, B, the end marker, f2.
class PaneListWithSubSet : public choicetest::ChoiceTest {
protected:
    void SetUp() override
    {
        ChoiceTest::SetUp();
        // The filters are attached to the folders before MoveUnder puts filter 11 under folder 1.
        mFolders.SetSubSet(&mFilters);
        Add(mFolders, 1, "A");
        Add(mFolders, 2, "B");
        Add(mFilters, 11, "f1");
        Add(mFilters, 12, "f2");
        ASSERT_TRUE(mFolders.MoveUnder(11, 1));
    }
    // Takes the id from the caller, so the tests can name records by number. The four bytes stored
    // are the same for each record.
    static void Add(CPResourceSet& set, int16_t id, const char* name)
    {
        Str255 text = Text(name);
        set.AddRecord(id, text, "data", 4, nullptr);
    }
    // Writes each line as one number: a main record as its id, a sub-record as its negated id and
    // the end marker as 0. Before any drag this gives 1, -11, 2, 0, -12.
    std::vector<int> Lines()
    {
        std::vector<int> lines;
        for (int16_t line = 1; line <= mFolders.CountAll(true); ++line) {
            bool sub = false;
            const int16_t id = mFolders.FlatIdAt(line, true, sub);
            lines.push_back(sub ? -id : id);
        }
        return lines;
    }

    // Declared before mFolders, which is built over it and keeps its order under kFoldersOrder.
    CPResourceSet mOrders{mStorage, kOrderResourceType, kVariableRecordSize};
    CPResourceSet mFilters{mStorage, kFilters, kVariableRecordSize};
    CPHierarchicResourceSet mFolders{mStorage, kFolders, mOrders, kFoldersOrder, kVariableRecordSize};
};

TEST_F(PaneListWithSubSet, AMainRowDragsItsSubRecordsAlong)
{
    CPResourceSetPaneList list(mDialog.get(), nullptr, &mFolders, choicetest::kList, false);
    EXPECT_TRUE(list.HasMovableRows());
    EXPECT_EQ(choicetest::RowTexts(list), (std::vector<std::string>{"A", "f1", "B", "", "f2"}));

    // Sub-records are drawn 10 pixels in.
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    // Both rows are drawn in the same rectangle, so the difference between their x positions is
    // the indent alone.
    const Rect row{0, 0, 13, 100};
    list.DrawRow(env, 0, row, false);
    list.DrawRow(env, 1, row, false);
    const auto texts = device.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].args[0] - texts[0].args[0], CPResourceSetPaneList::kSubRecordIndent);

    // Dropped on the main row below, the group goes after it.
    mUser.DragRows(choicetest::kList, 0, 2);
    Hits(3);
    // A was row 0 and B row 2. After the drop B comes first and f1 still follows A, while the end
    // marker and f2 keep their places.
    EXPECT_EQ(Lines(), (std::vector<int>{2, 1, -11, 0, -12}));
    EXPECT_EQ(choicetest::RowTexts(list), (std::vector<std::string>{"B", "A", "f1", "", "f2"}));
}

} // namespace

namespace {

constexpr uint32_t kOrderedType = FourCharLo("AFFE");
constexpr int16_t kOrderRecord = 1016;

// A record-set pane of the group's preferences over an ordered set (four records in the order
// record of another set), its rows dragged by their grip with the real mouse (xdotool on Xvfb).
class WindowSystemPaneDrag : public TempFolderTest, public CPListener {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        port::gui::EnsureApplication();
        for (const char* name : {"Maison", "Voiture", "Vacances", "Enfants"}) {
            Str255 text = Text(name);
            mSet.AddRecord(++mLastId, text, "data", 4, nullptr);
        }
        // Listening starts after the four records are added, and TearDown unregisters the fixture
        // while the set still exists.
        mSet.AddListener(this, false);
        mDialog = std::make_unique<CPPrefsDialog>(kGroupPrefs, nullptr, true, false);
        mPane = std::make_unique<CPResourceSetPane>(mDialog.get(), nullptr, Text("Affectations"), 905,
                                                    Text("Vos affectations..."), &mSet);
    }
    void TearDown() override
    {
        mPane.reset();
        mDialog.reset();
        mSet.RemoveListener(this);
        TempFolderTest::TearDown();
    }
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        // Compares the class as well as the message, so additions and other changes do not raise
        // the count.
        if (messageClass == kMsgClassResourceSet && message == kMsgResourceMoved)
            ++mMoves;
    }
    // The records in the set's order, as the pane lists them.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        Str255 name;
        for (int16_t line = 1; line <= mSet.CountAll(true); ++line) {
            bool sub = false;
            names.push_back(mSet.GetName(mSet.FlatIdAt(line, true, sub), name).ToUtf8());
        }
        return names;
    }
    // Presses on the grip of `row` and releases over `toRow` (`dy` pixels from its middle), all
    // with the real mouse while the dialog runs.
    void DragByGrip(int32_t row, int32_t toRow, int32_t dy)
    {
        // A failed ASSERT inside the lambda leaves just the lambda, so the script still goes on to
        // OK and Run returns instead of waiting for a hit.
        mUser.In(kGroupPrefs)
            .Check([&] {
                port::gui::DialogWindow& window = *port::gui::DialogWindow::Active();
                int32_t fromX = 0, fromY = 0, toX = 0, toY = 0;
                // The points are looked up while the window is open, because they depend on where
                // it stands on the screen.
                ASSERT_TRUE(port::gui::windowsystem::ListRowOnScreen(window, kList, row, 4, fromX, fromY));
                ASSERT_TRUE(port::gui::windowsystem::ListRowOnScreen(window, kList, toRow, 4, toX, toY));
                // The drag goes through the window system, so the window has to be on screen
                // before the button is pressed.
                ASSERT_TRUE(port::gui::windowsystem::WaitWindowsShown());
                ASSERT_TRUE(port::gui::windowsystem::DragWithMouse(fromX, fromY, toX, toY + dy));
            })
            .Hit(1);
        int16_t number = 1;
        mDialog->Run(number, nullptr);
    }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mServices;
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    CPResourceSet mOrders{mStorage, kOrderResourceType, kVariableRecordSize};
    CPHierarchicResourceSet mSet{mStorage, kOrderedType, mOrders, kOrderRecord, kVariableRecordSize};
    std::unique_ptr<CPPrefsDialog> mDialog;
    std::unique_ptr<CPResourceSetPane> mPane;
    int16_t mLastId = 0;
    int mMoves = 0;
};

TEST_F(WindowSystemPaneDrag, ARowDraggedByItsGripMovesAndAReleaseInPlaceMovesNothing)
{
    // An empty text means that nothing is missing. Having no X display skips the test, while any
    // other lack fails it, so an incomplete setup is not mistaken for a skip. rfind with position
    // 0 tests for a prefix.
    if (const std::string missing = port::gui::windowsystem::Missing(); !missing.empty()) {
        if (missing.rfind("not on an X display", 0) == 0)
            GTEST_SKIP() << missing << ": ctest runs this test under Xvfb (ui_dialogs_tests_xvfb)";
        FAIL() << missing;
    }
    // The last row onto the upper half of the first: it goes first.
    DragByGrip(3, 0, -3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Enfants", "Maison", "Voiture", "Vacances"}));
    // The first row down below the last, past the list's bottom edge.
    DragByGrip(0, 3, 40);
    // Enfants had become the first row, so this drag brings back the starting order.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Maison", "Voiture", "Vacances", "Enfants"}));
    // Released where it was taken: no move, nothing written.
    const int moves = mMoves;
    DragByGrip(1, 1, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Maison", "Voiture", "Vacances", "Enfants"}));
    // The order alone cannot tell a record moved onto its own place from one not moved at all, so
    // the count of move messages is compared too.
    EXPECT_EQ(mMoves, moves);
}

} // namespace
