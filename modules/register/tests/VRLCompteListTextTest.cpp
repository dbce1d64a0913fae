// The register as text: paste and drop through the import's row loop (one Undo takes them
// back), export to a file and copy to the clipboard, notes, attachments and original amounts.

#include "foundation/CPActionHandler.h"
#include "foundation/CPClipboard.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/tests/TestSeeds.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/tests/CompteOperations.h"
#include "model/account/tests/MessageRecorder.h"
#include "modules/register/VRLListNoteActions.h"
#include "modules/register/VRLListPasteAction.h"
#include "modules/register/VRLListWithHeaderCopyAction.h"
#include "modules/register/tests/RegisterFixture.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/gui/tests/support/WindowSystemEvents.h"
#include "port/sys/SystemQueries.h"
#include "port/sys/TextEncoding.h"
#include "port/sys/WriteFaults.h"
#include "ui/dialogs/CPExportDialog.h"
#include "ui/dialogs/CPImportDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace registertest {
namespace {

// A line of the default 18 columns from the fields given, the rest empty.
std::string Line18(std::vector<std::string> fields, const std::string& end = "\r\n")
{
    fields.resize(18);
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += fields[i] + (i + 1 < fields.size() ? "\t" : end);
    return line;
}

std::string Windows1252(const std::string& utf8)
{
    return port::Utf8ToWin1252(utf8);
}

class RegisterTextTest : public RegisterTest {
protected:
    ~RegisterTextTest() override { HoldShift(false); }

    std::vector<OperationRecord> Operations() { return AllOperations(mCompte); }
    int32_t CountSplitLines()
    {
        int32_t count = 0;
        for (const OperationRecord& operation : Operations()) {
            SousOperationRecord line;
            int32_t position = 0;
            for (bool more = mCompte.GetFirstSousOperation(operation.header.number, line, position); more;
                 more = mCompte.GetNextSousOperation(operation.header.number, line, position))
                ++count;
        }
        return count;
    }
    // Pastes the text as Ctrl+V does, the question answered OK.
    void Paste(const std::string& text)
    {
        GetClipboard().PutText(text);
        mDialogs.AnswerYes();
        ASSERT_TRUE(mModule->ObeyCommand(kCmdPaste));
    }
    bool Drop(const std::string& text)
    {
        CPHandleStream stream(true, true);
        int32_t count = int32_t(text.size());
        stream.Write(text.data(), count);
        mModule->DropRows(stream);
        return mModule->GetUndoHandler().CanUndo();
    }
    int16_t CategoryNamed(const char* name)
    {
        const Str255 text = Str255::FromUtf8(name);
        CPResourceSet& set = mCompte.GetCategoriesSet();
        return set.NameExists(text) ? set.IdByName(text) : 0;
    }
    std::vector<CPDialogCall> Errors() { return mDialogs.CallsOf(CPDialogCallKind::kError); }
    // The errors and alerts shown.
    std::vector<std::string> Said()
    {
        std::vector<std::string> texts;
        for (const CPDialogCallKind kind : {CPDialogCallKind::kError, CPDialogCallKind::kAlert})
            for (const CPDialogCall& call : mDialogs.CallsOf(kind))
                texts.push_back(call.text);
        return texts;
    }

    CPScriptedDialogServices mDialogs;
};

TEST_F(RegisterTextTest, PastedLineFillsTheOperationAndACutLineKeepsTheDefaults)
{
    OpenWithGrid();
    Paste(Line18({"15/03/04", "", "Loyer", "", "Logement"}));
    Paste("15/03/04\t\tLoyer\t\tLogement\r\n");

    const std::vector<OperationRecord> added = Operations();
    ASSERT_EQ(added.size(), 2u);
    const int16_t logement = CategoryNamed("Logement");
    EXPECT_NE(logement, 0);
    for (const OperationRecord& record : added) {
        EXPECT_EQ(record.date.Stored(), MakeDate(15, 3, 2004));
        EXPECT_EQ(PStringView(record.label), "Loyer");
        EXPECT_EQ(+record.categoryId, logement);
        EXPECT_EQ(+record.splitCount, 0);
    }
    EXPECT_EQ(added[0].state, kStateEngage);
    EXPECT_EQ(+added[0].quantity, 0.0);
    EXPECT_EQ(added[0].pointedDate.Stored(), 0);
    EXPECT_EQ(+added[0].amount, 0.0);
    EXPECT_EQ(+added[1].quantity, 1.0); // cut after field 5: the account's default
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(mModule->GetUndoHandler().GetLastAction()->GetUndoTextNumber(), 40505);
}

// A month or a state that names none keeps the default without a word; a number that does not
// read refuses the whole text, naming its line and what to type, and adds nothing.
TEST_F(RegisterTextTest, AnUnknownMonthOrStateKeepsItsDefaultAndAnUnreadNumberRefusesTheText)
{
    OpenWithGrid();
    const std::string text = Line18({"01/02/07", "", "a", "", "", "", "MARS", "", "pointé", "-1"}) +
                             Line18({"01/02/07", "", "b", "", "", "", "13", "", "Prevu", "-4,5"}) +
                             Line18({"01/02/07", "", "c", "", "", "", "Mars 2004", "", "Autre", ""});
    Paste(Windows1252(text));

    const std::vector<OperationRecord> added = Operations();
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(+added[0].month, 3);
    EXPECT_EQ(added[0].state, kStatePointe);
    EXPECT_EQ(+added[0].amount, -1.0);
    EXPECT_EQ(added[1].state, kStateEngage);
    EXPECT_EQ(+added[1].amount, -4.5);
    EXPECT_EQ(added[2].state, kStateEngage);
    EXPECT_EQ(+added[1].month, +added[2].month); // neither "13" nor "Mars 2004" is a month
    EXPECT_TRUE(mDialogs.Calls().size() == 1u);  // the paste's question only

    mDialogs.ClearCalls();
    Paste(Windows1252(text + Line18({"02/02/07", "", "d", "", "", "", "", "", "", "12x"})));
    EXPECT_EQ(Operations().size(), 3u);
    EXPECT_EQ(Said(),
              std::vector<std::string>{"Ligne 4, colonne «\u00A0Montant\u00A0» : «\u00A012x\u00A0» "
                                       "n'est pas un nombre. La virgule marque les décimales ; le point "
                                       "et l'espace ne séparent que les milliers. Ce champ garde au plus "
                                       "2 décimale(s). Rien n'a été ajouté."});
}

TEST_F(RegisterTextTest, LineEndsOfEveryKindAndSplitLinesCountedByTheirOperation)
{
    OpenWithGrid();
    for (const char* end : {"\r", "\r\n", "\n"}) {
        const size_t before = Operations().size();
        Paste(Line18({"01/03/07", "", "x", "", "", "", "", "", "", "-10", "", "", "", "", "", "", "", "2"},
                     end) +
              Line18({"", "", "part 1", "", "Courses", "", "", "", "", "-4"}, end) +
              Line18({"", "", "part 2", "", "", "", "", "", "", "-6"}, end) +
              Line18({"02/03/07", "", "y"}, end));
        EXPECT_EQ(Operations().size(), before + 2) << "line end " << int(end[std::strlen(end) - 1]);
    }
    EXPECT_EQ(CountSplitLines(), 6);
    const OperationRecord first = Operations()[0];
    EXPECT_EQ(+first.splitCount, 2);
    EXPECT_DOUBLE_EQ(+first.splitSum, -10.0);
    EXPECT_NE(CategoryNamed("Courses"), 0);
}

TEST_F(RegisterTextTest, ASplitLineCountPastTheTextStopsAtItsEnd)
{
    OpenWithGrid();
    Paste(Line18({"01/03/07", "", "x", "", "", "", "", "", "", "-10", "", "", "", "", "", "", "", "3"}) +
          Line18({"", "", "seule", "", "", "", "", "", "", "-4"}));
    ASSERT_EQ(Operations().size(), 1u);
    EXPECT_EQ(+Operations()[0].splitCount, 1);
    EXPECT_DOUBLE_EQ(+Operations()[0].splitSum, -4.0);
}

TEST_F(RegisterTextTest, NothingToAddKeepsNoAction)
{
    const int32_t kept = Add(-5.0, Day(1), "kept");
    OpenWithGrid();
    mModule->listView->SelectRow(0, true);
    PostCompteAction(mModule->GetUndoHandler(), std::make_unique<VRLListDeleteAction>(*mModule));
    ASSERT_TRUE(mModule->GetUndoHandler().CanUndo());

    Paste("");
    EXPECT_FALSE(mModule->GetUndoHandler().CanUndo()); // the earlier Undo is gone too
    VRLListDropAction titlesOnly(*mModule, *std::make_unique<CPHandleStream>(true, true));
    CPHandleStream stream(true, true);
    const std::string titles = "Date\tLibellé\r\n";
    int32_t count = int32_t(titles.size());
    stream.Write(titles.data(), count);
    EXPECT_FALSE(titlesOnly.ImportTabText(stream, true));
    EXPECT_FALSE(Drop(""));
    EXPECT_TRUE(Operations().empty());
    (void)kept;
}

TEST_F(RegisterTextTest, UndoOfAPasteRemovesEveryOperationAndSplitLineAndRedoAddsThemBack)
{
    OpenWithGrid();
    std::string text;
    for (int i = 0; i < 10; ++i) {
        const bool split = i < 4;
        text += Line18({"0" + std::to_string(1 + i % 9) + "/03/07", "", "op " + std::to_string(i), "", "", "",
                        "", "", "", "-10", "", "", "", "", "", "", "", split ? "1" : "0"});
        if (split)
            text += Line18({"", "", "line", "", "Neuve", "", "", "", "", "-10"});
    }
    Paste(text);
    ASSERT_EQ(Operations().size(), 10u);
    ASSERT_EQ(CountSplitLines(), 4);
    CPActionHandler& handler = mModule->GetUndoHandler();
    const auto* action = dynamic_cast<VRLCompteAction*>(handler.GetLastAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetLogCount(), 14);

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(mModule->CountRows(), 0);
    EXPECT_NE(CategoryNamed("Neuve"), 0); // made by name: not undone
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Operations().size(), 10u);
    EXPECT_EQ(CountSplitLines(), 4);
    for (const OperationRecord& record : Operations())
        EXPECT_EQ(+record.splitCount, PStringView(record.label) < std::string("op 4") ? 1 : 0);
}

TEST_F(RegisterTextTest, APasteFailingMidwayShowsTheErrorAndUndoRemovesThePartDone)
{
    OpenWithGrid();
    struct FailAfter : CPListener {
        MemoryCompteFiles& files;
        int left;
        FailAfter(MemoryCompteFiles& f, int n) : files(f), left(n) {}
        void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
        {
            if (messageClass == kMsgClassCompte && message == kMsgOperationAdded && --left == 0)
                files.failBlockWrites = true;
        }
    } failAfterTwo(mFiles, 2);
    mCompte.AddListener(&failAfterTwo);
    Paste(Line18({"01/03/07", "", "a"}) + Line18({"02/03/07", "", "b"}) + Line18({"03/03/07", "", "c"}));
    mCompte.RemoveListener(&failAfterTwo);
    mFiles.failBlockWrites = false;

    EXPECT_EQ(Operations().size(), 2u);
    EXPECT_EQ(Errors().size(), 1u);
    CPActionHandler& handler = mModule->GetUndoHandler();
    ASSERT_TRUE(handler.CanUndo());
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Operations().empty());

    // A drop failing after its first operation: the same.
    failAfterTwo.left = 1;
    mCompte.AddListener(&failAfterTwo);
    EXPECT_TRUE(Drop(Line18({"01/03/07", "", "a"}) + Line18({"02/03/07", "", "b"})));
    mCompte.RemoveListener(&failAfterTwo);
    mFiles.failBlockWrites = false;
    EXPECT_EQ(Operations().size(), 1u);
    EXPECT_EQ(Errors().size() + mDialogs.CallsOf(CPDialogCallKind::kAlert).size(), 2u); // shown by its code
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Operations().empty());
}

TEST_F(RegisterTextTest, ShiftOpensThePasteFormatDialog)
{
    OpenWithGrid();
    port::gui::ScriptedUser user;
    GetClipboard().PutText(Windows1252("Date\tLibellé\tMontant\r\n01/03/07\tEDF\t-30\r\n"));
    HoldShift(true);
    std::string title, button;
    bool titlesBox = true;
    user.In(kImportTemplate)
        .Check([&] {
            auto* window = port::gui::DialogWindow::Active();
            title = window->GetCaption();
            button = window->GetControlText(1);
            titlesBox = window->GetCheck(CPImportDialog::kColumnNamesId) != 0;
        })
        .Click(1);
    ASSERT_TRUE(mModule->ObeyCommand(kCmdPaste));
    HoldShift(false);
    EXPECT_EQ(title, "Format de collage");
    EXPECT_EQ(button, "Coller");
    EXPECT_FALSE(titlesBox);
    // The titles line is pasted too: its "Date" is no date, so the paste is refused whole rather
    // than adding an operation.
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(Said(), std::vector<std::string>{"Ligne 1, colonne «\u00A0Date\u00A0» : «\u00A0Date\u00A0» n'est "
                                               "pas une date. Tapez le jour, le mois et l'année (15/03/2026). "
                                               "Rien n'a été ajouté."});
    EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kAskConfirm).empty());
}

TEST_F(RegisterTextTest, DropReadsTheDefaultColumnsWithoutAQuestion)
{
    OpenWithGrid();
    EXPECT_TRUE(Drop(Line18({"01/03/07", "", "versement", "", "", "", "", "", "", "100"})));
    ASSERT_EQ(Operations().size(), 1u);
    EXPECT_EQ(+Operations()[0].amount, 100.0);
    EXPECT_TRUE(mDialogs.Calls().empty());
    EXPECT_EQ(Str255::FromStringTable(405, 11).ToUtf8(), "Annuler Déposer");
    EXPECT_EQ(mModule->GetUndoHandler().GetLastAction()->GetUndoTextNumber(), 40511);
    bool enabled = false;
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdImport, &enabled, nullptr));
    EXPECT_TRUE(enabled);
}

// A text dragged from another program (its lines ending with LF, as the desktop's do) and
// dropped on the grid: read as a paste reads the clipboard, one Undo takes it back.
TEST_F(RegisterTextTest, TextDroppedOnTheGridIsTakenAsPastedText)
{
    OpenWithGrid();
    port::gui::ViewWindow& grid = mModule->listView->GetControl().Window();
    const std::string text = Line18({"01/03/07", "", "Café", "", "", "", "", "", "", "-4,5"}, "\n") +
                             Line18({"02/03/07", "", "Pain", "", "", "", "", "", "", "-1"}, "\n");
    ASSERT_TRUE(grid.SendDrop(20, 20, Windows1252(text), {}));
    std::vector<OperationRecord> added = Operations();
    ASSERT_EQ(added.size(), 2u);
    std::sort(added.begin(), added.end(),
              [](const OperationRecord& a, const OperationRecord& b) { return a.amount < b.amount; });
    EXPECT_EQ(PStringView(added[0].label), Windows1252("Café"));
    EXPECT_EQ(+added[0].amount, -4.5);
    EXPECT_EQ(PStringView(added[1].label), "Pain");
    EXPECT_TRUE(mDialogs.Calls().empty());
    CPActionHandler& handler = mModule->GetUndoHandler();
    EXPECT_EQ(handler.GetLastAction()->GetUndoTextNumber(), 40511);
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Operations().empty());

    // A drag that brings neither text nor a file is refused.
    EXPECT_FALSE(grid.SendDrop(20, 20, "", {}));
}

// What a drop of each text does: a text whose lines do not read as operations (a word or free
// lines, whose first column is no date) adds nothing, says so and is refused, so the program it
// came from keeps it; a blank line is no operation; a line whose date reads is added, a field
// that does not convert being named. A drop taken is answered as a copy.
struct DropCase {
    const char* name;
    std::string text;
    size_t added;
    std::string said; // the one message shown, or none
};

std::string NotADate(int line, const std::string& text, const std::string& column)
{
    return "Ligne " + std::to_string(line) + ", colonne «\u00A0" + column + "\u00A0» : «\u00A0" + text +
           "\u00A0» n'est pas une date. Tapez le jour, le mois et l'année (15/03/2026). Rien n'a été ajouté.";
}

std::vector<DropCase> DropCases()
{
    const std::string valid = Line18({"01/03/07", "", "Café", "", "", "", "", "", "", "-4,5"}, "\n");
    return {
        {"a plain word", "Texte libre", 0, NotADate(1, "Texte libre", "Date")},
        {"free lines", "Première ligne\nDeuxième ligne\n\nFin.\n", 0, NotADate(1, "Première ligne", "Date")},
        {"free lines after a valid one", valid + "Texte libre\n", 0, NotADate(2, "Texte libre", "Date")},
        {"an impossible date", Line18({"31/02/07", "", "x"}), 0, NotADate(1, "31/02/07", "Date")},
        {"a valid line between blank lines", "\n" + valid + "\n\n", 1, ""},
        {"blank lines only", "\r\n\n  \t\n", 0, ""},
        {"a valid date and an unreadable amount",
         Line18({"01/03/07", "", "x", "", "", "", "", "", "", "12x"}), 0,
         "Ligne 1, colonne «\u00A0Montant\u00A0» : «\u00A012x\u00A0» n'est pas un nombre. La virgule marque "
         "les "
         "décimales ; le point et l'espace ne séparent que les milliers. Ce champ garde au plus 2 "
         "décimale(s). "
         "Rien n'a été ajouté."},
        {"a pointed date that is no date", Line18({"01/03/07", "Hier", "x"}), 0,
         NotADate(1, "Hier", "Date pointé")},
        {"a split line's amount that does not read",
         valid +
             Line18({"01/03/07", "", "y", "", "", "", "", "", "", "-10", "", "", "", "", "", "", "", "1"}) +
             Line18({"", "", "part", "", "", "", "", "", "", "1.2.3"}),
         0,
         "Ligne 3, colonne «\u00A0Montant\u00A0» : «\u00A01.2.3\u00A0» n'est pas un nombre. La virgule "
         "marque "
         "les décimales ; le point et l'espace ne séparent que les milliers. Ce champ garde au plus 2 "
         "décimale(s). Rien n'a été ajouté."},
    };
}

TEST_F(RegisterTextTest, ADroppedTextIsAddedOnlyWhereItsLinesReadAsOperations)
{
    OpenWithGrid();
    port::gui::ViewWindow& grid = mModule->listView->GetControl().Window();
    for (const DropCase& drop : DropCases()) {
        SCOPED_TRACE(drop.name);
        const size_t before = Operations().size();
        mDialogs.ClearCalls();
        EXPECT_EQ(grid.SendDrop(20, 20, Windows1252(drop.text), {}), drop.added > 0);
        EXPECT_EQ(Operations().size(), before + drop.added);
        if (drop.said.empty()) {
            EXPECT_TRUE(mDialogs.Calls().empty());
            continue;
        }
        EXPECT_EQ(Said(), std::vector<std::string>{drop.said});
    }
    EXPECT_EQ(Operations().back().date.Stored(), Day(1));

    // A paste reads through the same rows: a word is refused there too.
    const size_t before = Operations().size();
    mDialogs.ClearCalls();
    Paste("Texte libre");
    EXPECT_EQ(Operations().size(), before);
    EXPECT_EQ(Said(), std::vector<std::string>{NotADate(1, "Texte libre", "Date")});
    EXPECT_FALSE(mModule->GetUndoHandler().CanUndo());
}

// Named columns, as an export dialog would give them.
class NamedColumns : public CPImExStructure {
public:
    NamedColumns(std::vector<std::string> names, bool titles) : mNames(std::move(names)), mTitles(titles) {}
    bool HasColumnNames() const override { return mTitles; }
    int16_t GetColumnCount() const override { return int16_t(mNames.size()); }
    Str255& GetColumn(int16_t index, Str255& name, bool& used) const override
    {
        name = Str255::FromUtf8(mNames[size_t(index - 1)]);
        used = true;
        return name;
    }

private:
    std::vector<std::string> mNames;
    bool mTitles;
};

class RegisterExportTest : public RegisterTextTest {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-export-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    // The file as the program names it ('\' separators) and its bytes on disk.
    std::string ProgramPath(const std::string& name) const
    {
        std::string path = (mFolder / name).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }
    CPFileSpec Spec(const std::string& name) const
    {
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromUtf8(ProgramPath(name)).GetPtr(), spec);
        return spec;
    }
    std::string Contents(const std::string& name) const
    {
        std::ifstream in(mFolder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Two operations, the first with two split lines, contracted.
    void TwoOperations()
    {
        const int32_t first = Add(-30.0, Day(1), "Courses");
        AddLine(first, -10.0, "pain");
        AddLine(first, -20.0, "lait");
        Add(100.0, Day(2), "Salaire");
        OpenWithGrid();
    }

    std::filesystem::path mFolder;
};

TEST_F(RegisterExportTest, ExportWritesTheNamesLineThenTheListedOperationsWithCrEnds)
{
    TwoOperations();
    mModule->ExportToFile(NamedColumns({"Date", "Libellé", "Montant"}, true), Spec("a.TXT"));
    EXPECT_EQ(Contents("a.TXT"), Windows1252("Date\tLibellé\tMontant\r01/03/07\tCourses\t-30,00\r"
                                             "02/03/07\tSalaire\t100,00\r"));

    // With the split-line count the lines of the contracted operation follow it; the old file
    // is replaced.
    mModule->ExportToFile(NamedColumns({"Libellé", "Nbr de sous-opérations"}, false), Spec("a.TXT"));
    EXPECT_EQ(Contents("a.TXT"), "Courses\t2\rpain\t\rlait\t\rSalaire\t0\r");

    // A file that cannot be written raises and leaves nothing behind.
    EXPECT_THROW(mModule->ExportToFile(NamedColumns({"Date"}, true), Spec("missing/b.TXT")), CPException);
}

// An export the disk refuses at any of its write points is raised in words naming the file and
// why; an earlier file of that name keeps its bytes and nothing else is left in the folder.
TEST_F(RegisterExportTest, AnExportTheDiskRefusesIsSaidInWordsAndLeavesNoCutFile)
{
    TwoOperations();
    mModule->ExportToFile(NamedColumns({"Date"}, true), Spec("a.TXT"));
    const std::string earlier = Contents("a.TXT");
    struct Case {
        uint32_t error;
        bool lasting;
        const char* cause;
    };
    for (const Case& fault : {Case{112, true, "plein"}, Case{5, true, "lecture seule"}, Case{1117, false, "n'a pas pu écrire"},
                              Case{32, false, "autre programme"}}) {
        for (long point = 1; point <= 4; ++point) {
            SCOPED_TRACE(std::to_string(fault.error) + " at " + std::to_string(point));
            port::WriteFaults knob;
            knob.error = fault.error;
            knob.failAt = point;
            knob.lasting = fault.lasting;
            port::SetWriteFaults(&knob);
            std::string said;
            try {
                mModule->ExportToFile(NamedColumns({"Date", "Libellé", "Montant"}, true), Spec("a.TXT"));
            } catch (const CPException& failure) {
                said = Str255(failure.GetMessage()).ToUtf8();
            }
            port::SetWriteFaults(nullptr);
            if (said.empty()) {
                // Past the export's last write point: written whole.
                EXPECT_NE(Contents("a.TXT"), earlier);
                break;
            }
            EXPECT_NE(said.find("a.TXT"), std::string::npos) << said;
            EXPECT_NE(said.find(fault.cause), std::string::npos) << said;
            EXPECT_EQ(Contents("a.TXT"), earlier);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder), {}), 1);
        }
        mModule->ExportToFile(NamedColumns({"Date"}, true), Spec("a.TXT"));
    }
}

TEST_F(RegisterExportTest, ExportCommandRunsTheDialogThenTheSaveChooser)
{
    TwoOperations();
    port::gui::ScriptedUser user;
    user.In(kExportTemplate).Click(1);
    mDialogs.AnswerFile(ProgramPath("all.TXT"));
    ASSERT_TRUE(mModule->ObeyCommand(kCmdExport));
    const std::string text = Contents("all.TXT");
    EXPECT_EQ(text.substr(0, 5), "Date\t");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 5); // names, two operations, two lines
    const std::vector<CPDialogCall> saves = mDialogs.CallsOf(CPDialogCallKind::kAskSaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].text, "Exporter les opérations dans :");

    // Shift: the account's transfer file, no export dialog.
    HoldShift(true);
    mDialogs.Cancel();
    ASSERT_TRUE(mModule->ObeyCommand(kCmdExport));
    HoldShift(false);
    const std::vector<CPDialogCall> after = mDialogs.CallsOf(CPDialogCallKind::kAskSaveFile);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].fileTypes, std::vector<FourCharCode>{FourCharLo(".XMD")});
}

TEST_F(RegisterExportTest, CopyPutsTheSelectedOperationsWithTheirLinesAndAFailureBeeps)
{
    TwoOperations();
    mModule->SetAllExpanded(true);
    ASSERT_EQ(mModule->CountRows(), 4);    // Courses, pain, lait, Salaire
    mModule->listView->SelectRow(1, true); // a split line alone writes nothing
    mModule->listView->SelectRow(3, true);
    ASSERT_TRUE(mModule->ObeyCommand(kCmdCopy));
    std::string text;
    ASSERT_TRUE(GetClipboard().GetText(text));
    EXPECT_EQ(text.substr(0, 17), "02/03/07\t\tSalaire");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 17);

    // The list copy of the grid: CR LF, the visible cells only; the undo before it is gone.
    mModule->listView->SelectAll(false);
    mModule->listView->SelectRow(0, true);
    PostCompteAction(mModule->GetUndoHandler(), std::make_unique<VRLListDeleteAction>(*mModule));
    ASSERT_TRUE(mModule->GetUndoHandler().CanUndo());
    mModule->listView->SelectRow(0, true);
    mModule->GetUndoHandler().PostAction(std::make_unique<VRLListWithHeaderCopyAction>(*mModule->listView));
    EXPECT_FALSE(mModule->GetUndoHandler().CanUndo());
    ASSERT_TRUE(GetClipboard().GetText(text));
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_NE(text[text.size() - 3], '\t');
    EXPECT_NE(text.find("Salaire"), std::string::npos);

    struct BrokenClipboard : CPClipboard {
        bool PutText(std::string_view) override { return false; }
        bool HasText() override { return false; }
        bool GetText(std::string&) override { return false; }
    } broken;
    CPClipboard* previous = SetClipboard(&broken);
    mModule->CopySelectedOperationsAsText(NamedColumns({"Libellé"}, false));
    SetClipboard(previous);
    EXPECT_EQ(mBeeps, 1);
}

// Operations copied from a register and pasted or dropped into an account of another currency
// keep their money: their amounts, split lines included, are converted as the account's import
// converts them, the amount as copied kept as the entry amount. A text the register did not copy
// counts in the account's currency.
TEST_F(RegisterExportTest, CopiedOperationsKeepTheirMoneyInAnAccountOfAnotherCurrency)
{
    constexpr FourCharCode kEUR = FourCharLo("EUR "), kUSD = FourCharLo("USD "), kFRF = FourCharLo("FRF ");
    mGroupe.AddDevise(20, "USD", 0.9);
    mGroupe.AddDevise(21, "FRF", 1.0 / 6.55957);
    enum Door { kPaste, kDrop, kOutsidePaste };
    const struct {
        FourCharCode from, to;
        Door door;
        double amount;      // the copied operation's, its lines 60 % and 40 % of it
        FourCharCode entry; // its entry currency, 0 for none
        double entryAmount;
        double pasted;   // the pasted operation's amount
        double lines[2]; // its split lines'
        FourCharCode pastedEntry;
        double pastedEntryAmount;
    } cases[] = {
        {kUSD, kEUR, kPaste, -1000.0, 0, 0.0, -900.0, {-540.0, -360.0}, kUSD, -1000.0},
        {kUSD, kEUR, kDrop, -1000.0, 0, 0.0, -900.0, {-540.0, -360.0}, kUSD, -1000.0},
        {kEUR, kUSD, kPaste, -900.0, 0, 0.0, -1000.0, {-600.0, -400.0}, kEUR, -900.0},
        // Entered in dollars: back in dollars it is its entered amount again, no entry left.
        {kEUR, kUSD, kPaste, -900.0, kUSD, -1000.0, -1000.0, {-600.0, -400.0}, 0, 0.0},
        {kFRF, kEUR, kPaste, -1000.0, 0, 0.0, -152.45, {-91.47, -60.98}, kFRF, -1000.0},
        {kUSD, kUSD, kPaste, -1000.0, 0, 0.0, -1000.0, {-600.0, -400.0}, 0, 0.0},
        {kUSD, kEUR, kOutsidePaste, -1000.0, 0, 0.0, -1000.0, {-600.0, -400.0}, 0, 0.0},
    };
    OpenWithGrid();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        mCompte.SetDeviseCode(c.from);
        const int32_t position = Add(c.amount, Day(1), "Gros achat");
        OperationRecord copied = Read(position);
        copied.entryCurrency = c.entry;
        copied.entryAmount = c.entryAmount;
        mCompte.ModifyOperation(position, copied);
        AddLine(position, c.amount * 0.6, "a");
        AddLine(position, c.amount * 0.4, "b");
        mModule->RecomputeTotals();
        mModule->listView->SelectAll(false);
        for (int32_t n = 1; n <= mModule->CountRows(); ++n) {
            ListDataItem row;
            mModule->GetRow(n, row);
            if (row.kind == kRowOperation && row.number == position)
                mModule->listView->SelectRow(n - 1, true);
        }
        ASSERT_TRUE(mModule->ObeyCommand(kCmdCopy));
        std::string text;
        ASSERT_TRUE(GetClipboard().GetText(text));
        ASSERT_FALSE(text.empty());
        if (c.door == kOutsidePaste)
            GetClipboard().PutText(text + "\r\n"); // the same lines, as another program gives them

        const std::vector<OperationRecord> before = Operations();
        mCompte.SetDeviseCode(c.to);
        if (c.door == kDrop) {
            ASSERT_TRUE(Drop(text));
        } else {
            mDialogs.AnswerYes();
            ASSERT_TRUE(mModule->ObeyCommand(kCmdPaste));
        }
        const std::vector<OperationRecord> after = Operations();
        ASSERT_EQ(after.size(), before.size() + 1);
        OperationRecord pasted = after.back();
        for (const OperationRecord& operation : after) {
            if (std::none_of(before.begin(), before.end(), [&](const OperationRecord& old) {
                    return old.header.number == operation.header.number;
                }))
                pasted = operation;
        }
        EXPECT_DOUBLE_EQ(+pasted.amount, c.pasted);
        EXPECT_EQ(FourCharCode(pasted.entryCurrency), c.pastedEntry);
        EXPECT_DOUBLE_EQ(+pasted.entryAmount, c.pastedEntryAmount);
        SousOperationRecord line;
        int32_t at = 0;
        std::vector<double> lines;
        for (bool more = mCompte.GetFirstSousOperation(pasted.header.number, line, at); more;
             more = mCompte.GetNextSousOperation(pasted.header.number, line, at))
            lines.push_back(line.amount);
        EXPECT_EQ(lines, std::vector<double>(std::begin(c.lines), std::end(c.lines)));
    }
}

// A paste converts what the copy holds, and a converted entry keeps the amount and currency it
// was entered in: copied again and pasted back into that currency, it is its entered amount to
// the cent (-30,15 $ gave -27,14 € and came back as -30,16 $), split lines too; into a third
// currency that amount converts; into an account of its own currency it stays as the account held
// it, its entry kept.
TEST_F(RegisterExportTest, ACopyOfAConvertedEntryPastesBackAsItWasEntered)
{
    constexpr FourCharCode kEUR = FourCharLo("EUR "), kUSD = FourCharLo("USD "), kGBP = FourCharLo("GBP ");
    mGroupe.AddDevise(20, "USD", 0.9);
    mGroupe.AddDevise(22, "GBP", 1.15);
    struct Leg {
        FourCharCode to;
        double amount;
        double lines[2];
        FourCharCode entry;
        double entryAmount;
        double entryLines[2];
    };
    const struct {
        const char* name;
        Leg legs[2];      // pasted from the dollar account, then that copy pasted again
    } cases[] = {
        {"back into dollars",
         {{kEUR, -27.14, {-18.05, -9.09}, kUSD, -30.15, {-20.05, -10.10}},
          {kUSD, -30.15, {-20.05, -10.10}, 0, 0.0, {0.0, 0.0}}}},
        {"on into pounds",
         {{kEUR, -27.14, {-18.05, -9.09}, kUSD, -30.15, {-20.05, -10.10}},
          {kGBP, -23.60, {-15.70, -7.90}, kUSD, -30.15, {-20.05, -10.10}}}},
        {"into another euro account",
         {{kEUR, -27.14, {-18.05, -9.09}, kUSD, -30.15, {-20.05, -10.10}},
          {kEUR, -27.14, {-18.05, -9.09}, kUSD, -30.15, {-20.05, -10.10}}}},
    };
    OpenWithGrid();
    const auto copy = [&](int32_t number) {
        mModule->listView->SelectAll(false);
        for (int32_t n = 1; n <= mModule->CountRows(); ++n) {
            ListDataItem row;
            mModule->GetRow(n, row);
            if (row.kind == kRowOperation && row.number == number)
                mModule->listView->SelectRow(n - 1, true);
        }
        EXPECT_TRUE(mModule->ObeyCommand(kCmdCopy));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mCompte.SetDeviseCode(kUSD);
        int32_t position = Add(-30.15, Day(1), "Achat US");
        AddLine(position, -20.05, "a");
        AddLine(position, -10.10, "b");
        mModule->RecomputeTotals();
        for (const Leg& leg : c.legs) {
            SCOPED_TRACE(&leg - c.legs);
            copy(position);
            const std::vector<OperationRecord> before = Operations();
            mCompte.SetDeviseCode(leg.to);
            mDialogs.AnswerYes();
            ASSERT_TRUE(mModule->ObeyCommand(kCmdPaste));
            const std::vector<OperationRecord> after = Operations();
            ASSERT_EQ(after.size(), before.size() + 1);
            OperationRecord pasted = after.back();
            for (const OperationRecord& operation : after)
                if (std::none_of(before.begin(), before.end(), [&](const OperationRecord& old) {
                        return old.header.number == operation.header.number;
                    }))
                    pasted = operation;
            EXPECT_NEAR(+pasted.amount, leg.amount, 1e-9);
            EXPECT_EQ(FourCharCode(pasted.entryCurrency), leg.entry);
            EXPECT_NEAR(+pasted.entryAmount, leg.entryAmount, 1e-9);
            SousOperationRecord line;
            int32_t at = 0;
            size_t k = 0;
            for (bool more = mCompte.GetFirstSousOperation(pasted.header.number, line, at); more;
                 more = mCompte.GetNextSousOperation(pasted.header.number, line, at), ++k) {
                ASSERT_LT(k, 2u);
                EXPECT_NEAR(+line.amount, leg.lines[k], 1e-9) << k;
                EXPECT_NEAR(+line.entryAmount, leg.entryLines[k], 1e-9) << k;
            }
            EXPECT_EQ(k, 2u);
            position = 0;
            for (int32_t n = 1; n <= mModule->CountRows() && position == 0; ++n) {
                ListDataItem row;
                mModule->GetRow(n, row);
                OperationRecord record;
                if (row.kind == kRowOperation) {
                    mCompte.GetOperationAt(row.number, record);
                    if (record.header.number == pasted.header.number)
                        position = row.number;
                }
            }
            ASSERT_NE(position, 0);
        }
    }
}

// A split operation copied in a dollar register and pasted into a euro one is the sum of its
// lines, each converted once: seeded amounts draw lines whose converted cents do not add up to the
// operation converted whole, and no "Complément" is left between them.
TEST_F(RegisterExportTest, APastedSplitOperationFromAnotherCurrencyIsTheSumOfItsLines)
{
    constexpr FourCharCode kEUR = FourCharLo("EUR "), kUSD = FourCharLo("USD ");
    mGroupe.AddDevise(20, "USD", 0.9);
    OpenWithGrid();
    for (const uint32_t seed : TestSeeds({1, 2, 3})) {
        std::mt19937 random(AnnouncedSeed(seed));
        SCOPED_TRACE("seed " + std::to_string(seed));
        int uneven = 0;
        for (int n = 0; n < 10; ++n) {
            mCompte.SetDeviseCode(kUSD);
            std::vector<double> lines;
            int64_t cents = 0;
            for (int l = 0, count = 2 + int(random() % 3); l < count; ++l) {
                const int drawn = std::uniform_int_distribution<int>(1, 20000)(random);
                cents += drawn;
                lines.push_back(-drawn / 100.0);
            }
            const double whole = -double(cents) / 100.0;
            const int32_t position = Add(whole, Day(1), "Split");
            for (const double line : lines)
                AddLine(position, line, "part");
            mModule->RecomputeTotals();
            double convertedLines = 0.0;
            for (const double line : lines)
                convertedLines += VRLCompte::ConvertDeviseAmount(kUSD, kEUR, line);
            if (std::fabs(convertedLines - VRLCompte::ConvertDeviseAmount(kUSD, kEUR, whole)) > 0.005)
                ++uneven;
            const int32_t number = Read(position).header.number;
            mModule->listView->SelectAll(false);
            for (int32_t row = 1; row <= mModule->CountRows(); ++row) {
                ListDataItem item;
                mModule->GetRow(row, item);
                if (item.kind == kRowOperation && item.number == position)
                    mModule->listView->SelectRow(row - 1, true);
            }
            ASSERT_TRUE(mModule->ObeyCommand(kCmdCopy));
            const std::vector<OperationRecord> before = Operations();
            mCompte.SetDeviseCode(kEUR);
            mDialogs.AnswerYes();
            ASSERT_TRUE(mModule->ObeyCommand(kCmdPaste));
            const std::vector<OperationRecord> after = Operations();
            ASSERT_EQ(after.size(), before.size() + 1);
            for (const OperationRecord& pasted : after) {
                if (pasted.header.number == number ||
                    std::any_of(before.begin(), before.end(), [&](const OperationRecord& old) {
                        return old.header.number == pasted.header.number;
                    }))
                    continue;
                double sum = 0.0;
                size_t count = 0;
                SousOperationRecord line;
                int32_t at = 0;
                for (bool more = mCompte.GetFirstSousOperation(pasted.header.number, line, at); more;
                     more = mCompte.GetNextSousOperation(pasted.header.number, line, at), ++count) {
                    ASSERT_LT(count, lines.size());
                    EXPECT_EQ(+line.amount, VRLCompte::ConvertDeviseAmount(kUSD, kEUR, lines[count]));
                    sum += line.amount;
                }
                EXPECT_EQ(count, lines.size());
                EXPECT_NEAR(+pasted.amount, sum, 1e-9);
                EXPECT_NEAR(+pasted.splitSum, sum, 1e-9);
            }
        }
        if (!SeedsGiven()) {
            EXPECT_GT(uneven, 0) << "the walk draws no operation whose converted cents do not add up";
        }
    }
}

// The same texts dragged from another program that proposes a move, as an editor does, and
// dropped on the shown register through the window system (xdotool on Xvfb): the register
// answers a copy where it adds operations, so the program keeps its text, and "ignored" where it
// adds none, telling the person why; nothing that does not read is added.
class WindowSystemRegisterDrop : public RegisterTextTest {};

TEST_F(WindowSystemRegisterDrop, ATextFromAnotherProgramIsCopiedWhereItReadsAndRefusedElsewhere)
{
    if (const std::string missing = port::gui::windowsystem::Missing(); !missing.empty()) {
        if (missing.rfind("not on an X display", 0) == 0)
            GTEST_SKIP() << missing << ": ctest runs this test under Xvfb (modules_register_tests_xvfb)";
        FAIL() << missing;
    }
    OpenWithGrid();
    mWindow->SetGeometry(0, 0, 900, 300);
    mWindow->Show();
    ASSERT_TRUE(port::gui::windowsystem::WaitWindowsShown());
    port::gui::ViewWindow& grid = mModule->listView->GetControl().Window();
    int32_t x = 200, y = 100;
    grid.ClientToScreen(x, y);
    for (const DropCase& drop : DropCases()) {
        SCOPED_TRACE(drop.name);
        const size_t before = Operations().size();
        mDialogs.ClearCalls();
        port::gui::windowsystem::TextDragSource source(drop.text, 1000, 600);
        ASSERT_TRUE(source.IsReady()) << source.Problem();
        const std::string answer = source.DropAt(x, y);
        ASSERT_FALSE(answer.empty()) << source.Problem();
        // A text that adds nothing is refused while it moves; one that adds is copied, the source
        // keeping it. The person is told why once the drag is over.
        EXPECT_EQ(answer, drop.added > 0 ? "copy" : "ignore");
        const size_t told = drop.said.empty() ? 0u : 1u;
        ASSERT_TRUE(port::gui::windowsystem::PumpUntil([&] { return Said().size() >= told; },
                                                       "the message that tells why"));
        EXPECT_EQ(Operations().size() - before, drop.added);
        if (told > 0)
            EXPECT_EQ(Said(), std::vector<std::string>{drop.said});
        else
            EXPECT_TRUE(Said().empty());
    }
}

} // namespace
} // namespace registertest
