// The statement window's views over a module: the lines' header and cells, the balances, the
// bottom strip's totals and buttons, the divider's position, the lists' selections.

#include "modules/statements/tests/TelFixture.h"

#include "foundation/CPResourceSet.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/views/VRLStdListView.h"
#include "modules/statements/VRLTelListSelection.h"
#include "modules/statements/views/VRLTelBottomView.h"
#include "modules/statements/views/VRLTelDataDisplayView.h"
#include "modules/statements/views/VRLTelDataHeaderView.h"
#include "modules/statements/views/VRLTelDataListView.h"
#include "modules/statements/views/VRLTelHeaderView.h"
#include "modules/statements/views/VRLTelListView.h"
#include "modules/statements/views/VRLTelSoldesView.h"
#include "modules/statements/views/VRLTelViewDivider.h"
#include "modules/statements/views/VRLTelViews.h"
#include "modules/statements/views/tests/TelTestFrames.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Beep.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/tests/CoveredTexts.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the whole file in binary, so line ends and accented bytes reach the importer as they are
// on disk. A file that can't be opened gives an empty string and no failure here; the line counts
// asserted after an import are what show it.
std::string FixtureBytes(const std::string& name)
{
    std::ifstream file(std::string(VIRELLE_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Adds to `texts` without clearing it, which lets DrawnRows gather several recordings in one list.
// The recorded bytes go through Str255 to become UTF-8, the form the expected texts are written
// in.
void AppendTexts(const port::gui::RecordingContext& device, std::vector<std::string>& texts)
{
    for (const port::gui::DrawCall& call : device.CallsNamed("DrawText"))
        texts.push_back(Str255::FromBytes(call.text).ToUtf8());
}

// Compares whole texts, not parts of them: a number drawn cut short, or run together with another
// text, doesn't count as held.
bool Holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// The account and the module come from the fixture and outlive the views. A test can therefore
// call CloseViews and OpenViews again to see what a new set of views reads back from what was
// stored.
class TelViews : public TelFixture {
protected:
    void SetUp() override
    {
        TelFixture::SetUp();
        // OpenViews makes windows later, so the application has to exist before the test body
        // starts.
        port::gui::EnsureApplication();
    }
    void TearDown() override
    {
        // The views were given raw pointers to the account and the module, so they go before the
        // fixture takes its own objects down.
        CloseViews();
        TelFixture::TearDown();
    }

    // The module opened on these lines, with its views as the window builds them.
    void OpenViews(const std::string& text = "")
    {
        WriteTel(text);
        top = MakeTopWindow(800, 600);
        views = std::make_unique<VRLTelViews>(compte.get(), module.get(), top.get(), TelTestFrames());
        // Shortcuts to the panes, taken again at each opening because a new VRLTelViews brings new
        // panes.
        soldes = views->soldes.get();
        divider = views->divider.get();
        bottom = views->bottom.get();
        dataHeader = views->dataHeader.get();
        dataList = views->dataList.get();
        dataDisplay = views->dataDisplay.get();
        header = views->header.get();
        list = views->list.get();
        module->OpenModule();
        views->DefineColumns();
    }
    void CloseViews()
    {
        // The views were built inside the top window, so they are destroyed before it. The pane
        // pointers are not cleared here: they must not be used again until OpenViews has set them.
        views.reset();
        top.reset();
    }
    std::vector<std::string> VisibleTitles()
    {
        // Goes through the columns by position, counted from 1, and keeps the visible ones with a
        // positive id. A visible column without a title still counts, hence the "" that ends the
        // expected lists.
        std::vector<std::string> titles;
        for (int16_t i = 1; i <= dataHeader->CountColumns(); ++i) {
            int16_t id = 0;
            bool visible = false;
            Str255 title;
            dataHeader->GetColumnTitleInfo(i, id, visible, title.GetPtr());
            if (id > 0 && visible) {
                std::string text = title.ToUtf8();
                const size_t open = text.find('[');
                // A title may carry a bracketed part, which is then the one kept: in "X [Date]"
                // the brackets are at 2 and 7, so 4 characters are taken from 3, "Date". Without a
                // closing bracket the length becomes huge and substr takes the rest of the title.
                if (open != std::string::npos)
                    text = text.substr(open + 1, text.find(']') - open - 1);
                titles.push_back(text);
            }
        }
        return titles;
    }
    // A press of the left button on a view, released where it began.
    static void Press(port::gui::ViewWindow& window, int32_t x, int32_t y) { PressOnView(window, x, y); }
    // A statement file of tests/data imported into an empty ".TEL", whatever was imported before.
    void ImportFixture(const std::string& stem, const char (&type)[5])
    {
        // `type` is the extension with its dot, four characters and the terminator; the array
        // reference refuses any other length at compile time. It serves both as the end of the
        // file's name and, packed by FourCharLo, as the file's type.
        LoadText("");
        // The preferences are read before being written back, so that the fields other than these
        // two keep their values. Both are set at each call because the tests import several files
        // one after another into the same account.
        VRLTelPrefs prefs;
        module->GetTelPrefs(prefs);
        prefs.askBalance = 0;
        prefs.lastImported = 0;
        module->SetTelPrefs(prefs);
        Make(stem + type, FixtureBytes(stem + type));
        module->ImportStatementFile(TelSpec(), File(stem, FourCharLo(type)), false);
    }
    // The texts of the statement lines list's rows as the screen draws them.
    std::vector<std::string> DrawnRows()
    {
        // A new recorder for each row, all drawn at the same place: the texts come out in row
        // order, whatever the list's scrolling. Rect takes top, left, bottom, right, so the row is
        // 16 high and 783 wide.
        std::vector<std::string> texts;
        for (int32_t row = 1; row <= int32_t(module->GetShownLines().GetCount()); ++row) {
            RecordedEnv recorded;
            dataList->DrawRow(recorded.env, row, Rect{0, 0, 16, 783}, false);
            AppendTexts(recorded.device, texts);
        }
        return texts;
    }
    // The texts of the printed first page, on A4.
    std::vector<std::string> PrintedFirstPage()
    {
        // A4 in points, 595 wide by 842 high, written as top, left, bottom, right.
        constexpr Rect kA4{0, 0, 842, 595};
        int16_t across = 0, down = 0;
        bool acrossFirst = false;
        // The counts are not looked at here: the first page is drawn whatever their values.
        module->CountPages(kA4, across, down, acrossFirst);
        RecordedEnv recorded;
        CPPrintPage page(&recorded.env, 1, 1, 1);
        module->DrawPrintPage(nullptr, &page, recorded.env, kA4);
        std::vector<std::string> texts;
        AppendTexts(recorded.device, texts);
        return texts;
    }
    // Changes the balance in the account's stored preferences, not through the module, and leaves
    // the other fields as they were. The balances test calls it before opening the views.
    void SetBalance(double amount)
    {
        VRLTelPrefs prefs;
        compte->GetTelPrefs(prefs);
        prefs.balance = amount;
        compte->SetTelPrefs(prefs);
    }

    // Declared before `views`: members are destroyed in reverse order, so the views would go
    // before their window even without CloseViews.
    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<VRLTelViews> views;
    // Not owned: these point into `views` and are valid from OpenViews to CloseViews.
    VRLTelSoldesView* soldes = nullptr;
    VRLTelViewDivider* divider = nullptr;
    VRLTelBottomView* bottom = nullptr;
    VRLTelDataHeaderView* dataHeader = nullptr;
    VRLTelDataListView* dataList = nullptr;
    VRLTelDataDisplayView* dataDisplay = nullptr;
    VRLTelHeaderView* header = nullptr;
    VRLTelListView* list = nullptr;
};

TEST_F(TelViews, LinesHeaderFirstOpeningAndStoredLayouts)
{
    OpenViews();
    EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"Date", "No", "Libellé", "Dépense", "Recette", ""}));
    // Positions start at 1, so the check that follows means the column was found. Its place is
    // looked up by id because the layout calls take a position.
    const int16_t empty = dataHeader->IndexOfId(kTelDataColumnEmpty);
    ASSERT_GE(empty, 1);
    EXPECT_TRUE(dataHeader->IsColumnVisible(empty));
    int16_t id = 0, width = 0;
    bool visible = false;
    uint16_t flags = 0;
    dataHeader->GetColumnLayout(empty, id, visible, width, flags);
    EXPECT_EQ(width, 13);
    // The lines at 14 points: the titles stay at 12.
    module->SetEntriesFontSize(14);
    ImageEnv titles(100, 20);
    // Starts true so that the false expected below can only come from PrepareTitleStyle.
    bool pressed = true;
    dataHeader->PrepareTitleStyle(titles.env, 1, kTelDataColumnDate, nullptr, 0, pressed);
    EXPECT_EQ(titles.env.textSize, 12);
    EXPECT_FALSE(pressed);
    // The module outlives CloseViews, so the 14 points would otherwise stay for the openings that
    // follow.
    module->SetEntriesFontSize(9);
    Str255 help;
    dataHeader->GetColumnHelpText(1, kTelDataColumnRecette, help);
    EXPECT_EQ(help.ToUtf8(), "Montant de l'écriture bancaire si créditrice.");

    // "Montant" chosen: stored so, it hides the pair at the next opening.
    dataHeader->ToggleColumnById(kTelDataColumnMontant);
    CloseViews();
    OpenViews();
    EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"Date", "No", "Libellé", "Montant", ""}));

    // A stored layout of a wrong size gives the default columns.
    CloseViews();
    // Three bytes can't be a whole layout. They are stored for the lines' columns and for the
    // operations' columns alike; the titles below check the first, the count of `header` the
    // second.
    const uint8_t damaged[] = {3, 0, 1};
    for (const int16_t record : {kTelDataColumnsRecord, kTelColumnsRecord})
        compte->GetPreferencesSet().StoreRecord(record, Str255(), damaged, sizeof(damaged));
    OpenViews();
    EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"Date", "No", "Libellé", "Dépense", "Recette", ""}));
    EXPECT_GE(header->CountColumns(), 28);
}

TEST_F(TelViews, LineCellsByColumn)
{
    // Dépense and Recette share out the amount by its sign: -12,50 gives "12,50" without sign in
    // the first and nothing in the second. Zero counts as a credit, "0,00" in Recette. A date of 0
    // gives an empty cell, and a memo is joined to the label with a star.
    struct Case {
        double amount;
        int32_t date;
        const char* label;
        const char* memo;
        std::vector<std::string> cells; // date, label, montant, dépense, recette
    };
    // Needed for the space in "1 234,50".
    groupe.SetUseThousandsSeparator(true);
    const std::vector<Case> cases = {
        {-12.5, Day(2, 3), "PAIN", "", {"02/03/26", "PAIN", "-12,50", "12,50", ""}},
        {0.0, 0, "ZERO", "", {"", "ZERO", "0,00", "", "0,00"}},
        {1234.5, Day(3, 3), "VIR SEPA", "LOYER", {"03/03/26", "VIR SEPA*LOYER", "1 234,50", "", "1 234,50"}},
    };
    for (const Case& test : cases) {
        InternetDataItem line;
        line.amount = test.amount;
        line.date = StoredDate(test.date);
        SetPString(line.label, test.label);
        SetPString(line.memo, test.memo);
        std::vector<std::string> cells;
        for (const int16_t column : {kTelDataColumnDate, kTelDataColumnLabel, kTelDataColumnMontant,
                                     kTelDataColumnDepense, kTelDataColumnRecette})
            cells.push_back(TelDataCellText(line, column).ToUtf8());
        EXPECT_EQ(cells, test.cells) << test.label;
    }
}

TEST_F(TelViews, BalancesAndCardFigures)
{
    // One ticked operation of 1 250,00 against a site balance of 1 300,00: the third cell is 1 250
    // - 1 300 = -50,00, drawn in colour 1.
    const int32_t pointe = AddOperation(1250.0, kStatePointe, Day(1, 3));
    (void)pointe;
    SetBalance(1300.0);
    AddCard("Visa", "4975");
    OpenViews(Oper(DateText(Day(30, 3)), "CB DIFFERE", "-100,00") +
              Card(DateText(Day(3, 3)), "A", "-60,00", "4975"));
    EXPECT_EQ(soldes->GetCellText(1, 1).ToUtf8(), "1 250,00");
    EXPECT_EQ(soldes->GetCellText(1, 2).ToUtf8(), "1 300,00");
    EXPECT_EQ(soldes->GetCellText(1, 3).ToUtf8(), "-50,00");
    double amount = 0.0;
    bool shown = false;
    int16_t base = 0, colour = 0;
    soldes->GetPanelValue(1, 3, amount, shown, base, colour);
    EXPECT_EQ(colour, 1);

    // The line selected, "CB DIFFERE" at 100,00, is the total the card's lines are taken from.
    // Taking 60,00 leaves 40,00, and taking it again goes below zero: 40 - 60 = -20,00.
    module->GetLinesSelection().SelectOnlyItem(1);
    module->ToggleCardTicking();
    ASSERT_TRUE(module->IsCardStatementMode());
    EXPECT_EQ(soldes->GetCurrentPanel(), 2);
    module->AddCardStatementTaken(-60.0);
    EXPECT_EQ(soldes->GetCellText(2, 3).ToUtf8(), "40,00");
    soldes->GetPanelValue(2, 3, amount, shown, base, colour);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(base, 68);
    module->AddCardStatementTaken(-60.0);
    EXPECT_EQ(soldes->GetCellText(2, 3).ToUtf8(), "-20,00");
    module->EndCardMode();
    EXPECT_EQ(soldes->GetCurrentPanel(), 1);
    // Consultation: what is ticked is not shown.
    module->StartCardConsultation();
    EXPECT_EQ(soldes->GetCellText(2, 2).ToUtf8(), "-,--");
}

TEST_F(TelViews, BottomTotalsAndButtons)
{
    OpenViews(Oper(DateText(Day(2, 3)), "VIREMENT", "1234,50"));
    EXPECT_EQ(bottom->GetSelectionText().ToUtf8(), "");
    // A click on the row selects it, as a person's click does.
    port::gui::ScriptedUser user;
    const int32_t rowHeight = dataList->GetRowHeight();
    // Half a row's height from the top of the list falls in the middle of the first row.
    Press(dataList->GetControl().Window(), 100, rowHeight / 2);
    EXPECT_EQ(bottom->GetSelectionText().ToUtf8(),
              "Ecritures sélectionnées : 1 234,50 - Opérations sélectionnées : 0,00 - Différence : 1 234,50");

    // The cases run in this order for a reason: the colour is not reset between them. The first
    // still finds the initial 2, the second stores 8, and the third expects that 8 untouched. 79
    // and 80 are neighbouring pixels on either side of the border between the two buttons.
    struct Case {
        int32_t x;
        std::vector<int32_t> choice;
        int16_t pane;
        uint8_t colour;
    };
    // 79: the preferences menu ("Modes"); 80: the colours ("Selon l'affectation"); 160: nothing.
    const Case cases[] = {{79, {2}, kTelPaneModes, 2}, {80, {5}, 0, 8}, {160, {}, 0, 8}};
    for (const Case& test : cases) {
        // Put back to 0 so that a pane found afterwards was opened by this click and not by the
        // case before.
        compte->SetPropertiesPane(0);
        port::gui::ScriptedUser menus;
        if (!test.choice.empty())
            menus.ChooseMenu(test.choice);
        Press(bottom->GetViewWindow(), test.x, 8);
        // A menu choice still waiting would mean that the click brought up no menu.
        EXPECT_EQ(menus.PendingSteps(), 0u) << test.x;
        EXPECT_EQ(compte->GetPropertiesPane(), test.pane) << test.x;
        VRLTelPrefs prefs;
        EXPECT_EQ(compte->GetTelPrefs(prefs).coloring, test.colour) << test.x;
    }
    // A menu item's position is not the mode stored: item 5 stored 8 above, and mode 6 is shown as
    // item 2.
    EXPECT_EQ(TelColorModeToItem(6), 2);
    EXPECT_EQ(TelColorItemToMode(9), 1);
}

TEST_F(TelViews, DividerKeepsItsPosition)
{
    OpenViews();
    // Nothing stored: 150.
    EXPECT_EQ(divider->GetFirstSize(), kTelDividerDefault);
    // The new size reaches the module at once. The account's preferences are read after
    // CloseModule, and the last opening must find the 180 there instead of the default.
    divider->SetFirstSize(180);
    EXPECT_EQ(module->GetDividerPosition(), 180);
    module->CloseModule();
    CloseViews();
    VRLTelPrefs prefs;
    EXPECT_EQ(compte->GetTelPrefs(prefs).divider, 180);
    OpenViews();
    EXPECT_EQ(divider->GetFirstSize(), 180);
}

TEST_F(TelViews, OperationRowsTakeTheirAffectationsColour)
{
    Affectation maison;
    maison.color = 4;
    Str255 name = Str255::FromUtf8("Maison");
    const int16_t id = compte->GetAffectationsSet().NewUniqueId();
    // The record's id links the two: the operation below carries it in `affectationId`, and the
    // row's colour is found through it.
    compte->GetAffectationsSet().AddRecord(id, name, maison, nullptr);
    OperationRecord record;
    InitOperationForCompte(record, *compte, false);
    record.amount = -5.0;
    record.state = kStateEngage;
    record.date = StoredDate(Day(1, 3));
    record.affectationId = id;
    int32_t position = 0;
    compte->AddOperation(record, position, false);
    OpenViews();
    // 8 is the mode the bottom strip's menu stores for "Selon l'affectation".
    module->SetColorMode(8);
    ASSERT_EQ(module->GetRows().GetCount(), 1u);
    ImageEnv drawn(100, 20);
    list->PrepareRowStyle(drawn.env, 1);
    CPRGBColor expected;
    CurrentGroupe->GetColor(4, expected);
    // The palette has 16 bits a channel and the drawing 8, so the high byte is compared: 0xABCD
    // would give 0xAB.
    EXPECT_EQ(drawn.env.foreColor.red, uint8_t(expected.red >> 8));
    EXPECT_EQ(drawn.env.foreColor.green, uint8_t(expected.green >> 8));
    EXPECT_EQ(drawn.env.foreColor.blue, uint8_t(expected.blue >> 8));
    // If the palette's colour were black, a row left in plain black would pass the three checks
    // above; this one rules that out.
    EXPECT_NE(drawn.env.foreColor.ToRgb(), 0u);
}

TEST_F(TelViews, TheButtonsMenuSwapsTheAmountColumnsAndRestoresTheFirstLayout)
{
    OpenViews();
    // The choice is scripted before the press because the press itself opens the menu and uses it
    // up. Items are counted from 1 with the separators included: six columns, 7, "Police" 8,
    // "Taille" 9, 10, then "Présentation d'origine" at 11.
    const auto choose = [this](std::vector<int32_t> path) {
        port::gui::ScriptedUser user;
        user.ChooseMenu(std::move(path));
        Press(dataDisplay->GetViewWindow(), 5, 5);
        EXPECT_EQ(user.PendingSteps(), 0u);
    };
    // "Montant" and the pair Dépense and Recette exclude each other. Choosing one of the pair
    // brings both back and hides "Montant", while "Date" simply goes on or off.
    choose({4}); // "Montant"
    EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"Date", "No", "Libellé", "Montant", ""}));
    choose({6}); // "Recette"
    EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"Date", "No", "Libellé", "Dépense", "Recette", ""}));
    choose({1}); // "Date"
    EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"No", "Libellé", "Dépense", "Recette", ""}));
    // Six columns, a separator, "Police", "Taille", a separator, "Présentation d'origine".
    choose({11});
    EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"Date", "No", "Libellé", "Dépense", "Recette", ""}));
}

TEST_F(TelViews, MenusOfTheListsAndDoubleClicksOfTheBalances)
{
    const int32_t bread = AddOperation(-50.0, kStateEngage, Day(1, 3));
    OpenViews(Oper(DateText(Day(5, 3)), "PAIN", "-50,00"));
    // Selects the line together with the operation of the same amount, so that "Pointer" has a
    // pair to tick in the menu below.
    ASSERT_TRUE(module->SelectFirstMatchedLine());
    // A debit line is drawn in the palette's expense colour.
    ImageEnv drawn(100, 20);
    dataList->PrepareRowStyle(drawn.env, 1);
    CPRGBColor expense;
    CurrentGroupe->GetColor(1, expense);
    EXPECT_EQ(drawn.env.foreColor.red, uint8_t(expense.red >> 8));
    EXPECT_EQ(drawn.env.foreColor.green, uint8_t(expense.green >> 8));
    EXPECT_EQ(drawn.env.foreColor.blue, uint8_t(expense.blue >> 8));
    // The right button on a line: its sixth item, "Pointer", ticks the pair.
    {
        // The inner block ends this scripted user before the scripted dialog services are put in
        // place.
        port::gui::ScriptedUser user;
        user.ChooseMenu({6});
        port::gui::ViewWindow& rows = dataList->GetControl().Window();
        rows.SendMouseDown(port::gui::kMouseRight, false, 100, 4);
        rows.SendMouseUp(port::gui::kMouseRight, 100, 4);
        EXPECT_EQ(user.PendingSteps(), 0u);
    }
    OperationRecord record;
    compte->GetOperationAt(bread, record);
    EXPECT_EQ(record.state, kStatePointe);

    // Double clicks on the balances: the site's balance is asked, the difference beeps.
    CPScriptedDialogServices dialogs;
    // Queued before the double clicks, since the question is asked while the first of them is
    // being handled.
    dialogs.AnswerText("1 300,00");
    int beeps = 0;
    // The hook holds a reference to a local counter, so it must be taken off before the test
    // returns.
    port::SetBeepHook([&beeps] { ++beeps; });
    port::gui::ViewWindow& strip = soldes->GetViewWindow();
    // The strip is 800 wide and holds three cells of about 266: the clicks fall at 286, in the
    // site's balance, and at 552, in the difference.
    const int32_t third = 800 / 3;
    for (const int32_t x : {third + 20, 2 * third + 20}) {
        strip.SendMouseDown(port::gui::kMouseLeft, false, x, 25);
        strip.SendMouseUp(port::gui::kMouseLeft, x, 25);
        // A double click is a full press and release, then a second press flagged as double.
        strip.SendMouseDown(port::gui::kMouseLeft, true, x, 25);
        strip.SendMouseUp(port::gui::kMouseLeft, x, 25);
    }
    port::SetBeepHook(nullptr);
    VRLTelPrefs prefs;
    EXPECT_DOUBLE_EQ(compte->GetTelPrefs(prefs).balance, 1300.0);
    // Exactly one beep: the double click that asked for the balance must not add another.
    EXPECT_EQ(beeps, 1);
}

TEST_F(TelViews, ADoubleClickOnAnOperationEditsIt)
{
    AddOperation(-50.0, kStateEngage, Day(1, 3));
    OpenViews();
    ASSERT_EQ(module->GetRows().GetCount(), 1u);
    // The column is looked up by id and the click placed 10 pixels inside it, so the test doesn't
    // depend on the order or the widths of the columns before it.
    const int16_t label = header->IndexOfId(7);
    ASSERT_GE(label, 1);
    const int32_t x = header->ColumnLeft(label) + 10;
    port::gui::ScriptedUser user;
    // The operation dialog is cancelled, which is enough to show that it opened: a step still
    // pending would mean it didn't.
    user.In(1001).Hit(CPDialog::kCancelId);
    port::gui::ViewWindow& rows = list->GetControl().Window();
    rows.SendMouseDown(port::gui::kMouseLeft, false, x, 4);
    rows.SendMouseUp(port::gui::kMouseLeft, x, 4);
    rows.SendMouseDown(port::gui::kMouseLeft, true, x, 4);
    rows.SendMouseUp(port::gui::kMouseLeft, x, 4);
    EXPECT_EQ(user.PendingSteps(), 0u);
    // Cancelling the dialog leaves the operation selected.
    EXPECT_EQ(module->GetRowsSelection().HasSelection(), true);
}

TEST_F(TelViews, PieceAndCardNumbersShowWholeOnScreenAndOnPaper)
{
    OpenViews();
    struct Case {
        const char* stem;
        const char type[5];
    };
    // An OFX statement, a balance-header statement and a record-coded ".CSV" statement.
    const Case cases[] = {{"cheques", ".ofx"}, {"solde", ".txt"}, {"record", ".csv"}};
    for (const Case& test : cases) {
        ImportFixture(test.stem, test.type);
        // Stops the test if the import gave too few lines, as it would with an unreadable fixture.
        ASSERT_GE(module->GetShownLines().GetCount(), 2u) << test.stem;
        const std::vector<std::string> screen = DrawnRows();
        const std::vector<std::string> paper = PrintedFirstPage();
        // Both piece numbers are expected from each of the three formats, on screen and on paper,
        // with all seven digits.
        for (const char* number : {"7654321", "1234567"}) {
            EXPECT_TRUE(Holds(screen, number)) << test.stem << " " << number;
            EXPECT_TRUE(Holds(paper, number)) << test.stem << " " << number;
        }
    }
    // A card statement's lines carry the card's number, shown in the card views (of the card
    // mode the account needs for them).
    AddCard("Visa", "9999999999999999");
    // The card has been added first: the consultation below needs an account with a card. Its
    // sixteen digits are the longest number these cells are asked to show here.
    ImportFixture("card", ".ofx");
    module->StartCardConsultation();
    ASSERT_EQ(module->GetShownLines().GetCount(), 15u);
    EXPECT_TRUE(Holds(DrawnRows(), "9999999999999999"));
    EXPECT_TRUE(Holds(PrintedFirstPage(), "9999999999999999"));
}

// A printed page of statement lines ends with its last whole row: the frame and the grid lines stop
// at its line, leaving no sliver of an empty row over the room the page has left under it.
TEST_F(TelViews, PrintedGridLinesEndAtTheLastWholeRow)
{
    std::string text;
    for (int line = 1; line <= 90; ++line)
        text +=
            Oper(DateText(Day(uint16_t(1 + line % 28), 3)), "PRLV LOYER " + std::to_string(line), "-12,50");
    OpenViews(text);
    ASSERT_EQ(module->GetShownLines().GetCount(), 90u);
    dataList->SetGridLines(true);
    const int16_t height = module->PrintRowHeight();
    // The height grows by 3 over two whole rows, so the room left under the last row varies from
    // one page to the next, from next to nothing to almost a row.
    for (int16_t pageHeight = 800; pageHeight < 800 + 2 * height; pageHeight = int16_t(pageHeight + 3)) {
        SCOPED_TRACE("page height " + std::to_string(pageHeight));
        const Rect pageRect{0, 0, pageHeight, 595};
        int16_t across = 0, down = 0;
        bool acrossFirst = false;
        module->CountPages(pageRect, across, down, acrossFirst);
        // The loop below draws page 2, so it has to exist.
        ASSERT_GE(down, 2);
        for (const int16_t number : {int16_t(1), int16_t(2)}) {
            // The first page is laid out apart from the following ones, so both kinds are checked.
            const VRLCompteTel::PrintLayout layout = module->ComputePrintLayout(pageRect, number == 1);
            // The division drops the part of a row left over: a band 100 high with rows of 16
            // holds 6, which end at 96.
            const int32_t rows = (layout.lines.bottom - layout.lines.top) / height;
            RecordedEnv recorded;
            CPPrintPage page(&recorded.env, number, 1, number);
            module->DrawPrintPage(nullptr, &page, recorded.env, pageRect);
            // The frame and the grid lines start at the band's top.
            int32_t lowest = 0;
            for (const auto& call : recorded.device.CallsNamed("LineTo")) {
                // The recorder keeps a line's coordinates relative to the drawing origin of the
                // moment. Adding that origin's height puts them on the page, where they can be
                // compared with the layout.
                const PageBox box = LineBox(call.args[0], call.args[1] + call.originY, call.args[2],
                                            call.args[3] + call.originY);
                // Keeps the lines that begin at the band's top, give or take one unit, and retains
                // the lowest point they reach; the lines between rows begin further down and are
                // left out.
                if (box.top >= layout.lines.top && box.top <= layout.lines.top + 1)
                    lowest = std::max(lowest, box.bottom);
            }
            // `lowest` is still 0 if no such line was drawn; without this check the upper limit
            // below would pass on an empty recording.
            EXPECT_GT(lowest, layout.lines.top) << "page " << number;
            EXPECT_LE(lowest, layout.lines.top + rows * height) << "page " << number;
        }
    }
}
