// The downloaded-statement window in the running program: opened from Compte > Internet, its
// panes where the layout puts them, Return ticking a pair in the list and Ctrl+Z taking it back,
// a statement file loaded from the Internet menu with Shift.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteTel.h"
#include "app/VRLMFCToolBar.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "modules/statements/VRLTelListSelection.h"
#include "modules/statements/views/VRLTelBottomView.h"
#include "modules/statements/views/VRLTelDataListView.h"
#include "modules/statements/views/VRLTelSoldesView.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Files.h"
#include "resources/MenuResources.h"
#include "ui/views/CPWindow.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Drives the running program through menu commands, keys, toolbar clicks and mouse scripts, then
// checks the account's records, the text of the PDF files it prints and the pixels of its panes.
// Each test starts from a new account made in SetUp; the window stays closed until the test calls
// Open, so statement lines in Courant.TEL, operations and cards can be put in place first.
// Statement lines are tab-separated text ended by CR LF, "OPER" for the account's lines and "ECCB"
// for a card's. Where an action posts work, the tests run the posted tasks before they read its
// result.
constexpr int32_t kCmdPrintPages = 57607;

// The text of a PDF file, page breaks as form feeds.
std::string PdfText(const std::string& file)
{
    // Stays empty when the pipe cannot be opened or the tool prints nothing; no failure is
    // reported here, so callers see it only through their own checks.
    std::string output;
    // Needs pdftotext on the command path. "-layout" keeps the columns side by side as on the
    // page, and the final "-" sends the text to standard output, which the pipe reads.
    if (FILE* pipe = ::popen(("pdftotext -layout '" + file + "' -").c_str(), "r")) {
        char buffer[512];
        // The buffer has no terminating zero, so exactly the n bytes read are appended; the loop
        // ends when a read returns 0.
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// How often a text stands in another.
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search resumes one character further, not after the whole match, so overlapping matches
    // count too: "aa" stands twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// True when the pane's window shows what the pane draws now: the paint a person's screen makes
// of what is marked invalid, then the whole drawn again and compared.
bool ShowsWhatItDraws(CPPane& pane)
{
    // The pane must already have its platform window: the pointer is used unchecked.
    port::gui::ViewWindow& window = *pane.GetPlatformWindow();
    window.PaintNow();
    const port::gui::OffscreenImage& image = window.RetainedImage();
    // The pixels are copied out because the second paint below goes to the same window's retained
    // image; comparing through the first reference could compare the new drawing with itself.
    std::vector<uint32_t> shown;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            shown.push_back(image.Pixel(x, y));
    window.PaintNow(true);
    const port::gui::OffscreenImage& drawn = window.RetainedImage();
    size_t i = 0;
    for (int32_t y = 0; y < drawn.Height(); ++y)
        for (int32_t x = 0; x < drawn.Width(); ++x)
            if (i >= shown.size() || shown[i++] != drawn.Pixel(x, y))
                return false;
    // The loop has already returned false for a differing pixel or for more pixels than before;
    // this last test catches an image that came out with fewer.
    return i == shown.size();
}

// Fifteen card lines of the card 9999999999999999 whose total is 189,44.
std::string CardLines()
{
    // Written without sign, as the line below adds the "-". There must be as many entries as the
    // loop has turns, and changing one moves the 189,44 expected on screen and on paper by
    // TheCardTotalOnScreenIsThePrintedOne.
    const char* amounts[] = {"12,50", "8,90", "23,40", "5,60", "17,25", "9,99",  "14,30", "6,75",
                             "31,20", "4,50", "11,85", "7,40", "15,60", "10,20", "10,00"};
    std::string text;
    for (int i = 0; i < 15; ++i) {
        Str255 date;
        DateToPString(MakeDate(uint16_t(1 + i), 12, 2026), date.GetPtr());
        // The fields are kind, date, label, amount, card number and an empty one. The first turn
        // gives 1 December 2026, "ACHAT 1" and "-12,50"; the last gives 15 December, "ACHAT 15"
        // and "-10,00". The label never holds the card number, which PieceAndCardNumbersPrintWhole
        // relies on when it counts.
        text += "ECCB\t" + std::string(date.View()) + "\tACHAT " + std::to_string(i + 1) + "\t-" +
                amounts[i] + "\t9999999999999999\t\r\n";
    }
    return text;
}

// Gives each test a started program and an empty account in mCompte, with helpers to prepare its
// data, open its statement window and print it.
class StatementWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A failed ASSERT here keeps the test body from running, so the tests can use mCompte
        // without checking it.
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
    }
    void TearDown() override
    {
        // Runs even after a test stopped at a failed ASSERT, so a modifier key query set by one
        // test does not reach the next.
        port::SetModifierKeyQuery({});
        AppFixture::TearDown();
    }
    static std::string DateText(int32_t date)
    {
        Str255 text;
        DateToPString(date, text.GetPtr());
        return std::string(text.View());
    }
    // Binary mode keeps the "\r\n" of the text as given on every platform. The stream closes on
    // return, so the file is complete before the program is asked to read it; an existing file of
    // that name is replaced.
    void WriteFile(const std::string& name, const std::string& text)
    {
        std::ofstream out(Disk("files/" + name), std::ios::binary);
        out << text;
    }
    // Adds an operation in the state kStateEngage, which the ticking tests expect to become
    // kStatePointe. The result is the position the account reports, to be handed to StateOf or
    // GetOperationAt.
    int32_t AddOperation(double amount, int32_t date)
    {
        OperationRecord record;
        // Fills the whole record first; the fields set below would be overwritten if this came
        // after them.
        InitOperationForCompte(record, *mCompte, false);
        record.amount = amount;
        record.date = StoredDate(date);
        // Taken from the same date, so that the month and the date of the record agree.
        record.month = uint16_t(GetMonthOfDate(date));
        record.state = kStateEngage;
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
        return position;
    }
    // Reads the record again from the account at each call, so a test sees the stored state and
    // not what the window shows.
    uint8_t StateOf(int32_t position)
    {
        OperationRecord record;
        mCompte->GetOperationAt(position, record);
        return record.state;
    }
    std::string PrintedPdf(const std::string& name)
    {
        // The printer, the dialog and its answer are prepared before the command is chosen, so
        // that the print dialog finds its answer waiting when the command runs.
        port::gui::ScriptedPrinters printers({port::gui::kPdfWriterName});
        port::gui::ScriptedPrintDialog dialog;
        port::gui::PrintDialogAnswer answer;
        answer.printer = port::gui::kPdfWriterName;
        answer.pdfFile = Disk("files").string() + "/" + name;
        dialog.Answer(answer);
        EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdPrintPages));
        return PdfText(answer.pdfFile);
    }
    // The card whose lines CardLines gives, as a payment mode of the account.
    void AddCard()
    {
        // Value-initialised, so the fields not set here are zero, separateStatement among them.
        // The card number must equal the one in the lines of CardLines for the two to be matched.
        Mode card{};
        card.type = kModeTypeCarteCredit;
        SetPString(card.cardNumber, "9999999999999999");
        Str255 name = Str255::FromUtf8("Visa");
        mCompte->GetModesSet().AddRecord(mCompte->GetModesSet().NewUniqueId(), name, card, nullptr);
    }
    // Goes through the "Compte" menu of the main frame, so a window of the account must be there
    // to carry that menu. The module pointer is cast without a check and is null when no window
    // came up, hence the ASSERT_NE that follows each call.
    VRLMFCCompteTel* Open()
    {
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        EXPECT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTel));
        return static_cast<VRLMFCCompteTel*>(mCompte->GetTelModule());
    }

    VRLCompte* mCompte = nullptr;
};

} // namespace

TEST_F(StatementWindow, InternetOpensTheWindowOnceWithItsPanesLaidOut)
{
    EXPECT_TRUE(Enabled(VRLCompte::kCmdOpenTel));
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    Str255 title;
    tel->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUtf8(), "Courant (Internet)");
    EXPECT_EQ(TheMainFrame->GetFrame().GetAccelerators(), 146);

    port::gui::ViewWindow& content = tel->GetFrame().GetContent();
    // The expected places come from the layout function itself, fed with the real client size, so
    // the test holds for whatever size the frame opens with.
    const TelViewRects expected =
        ComputeTelViewRects({0, 0, content.ClientWidth(), content.ClientHeight()}, kTelDefaultDivider);
    const port::gui::DeviceRect list = tel->GetDataList()->GetPlatformWindow()->GetGeometry();
    EXPECT_EQ(list.top, expected.dataList.top);
    EXPECT_EQ(list.bottom - list.top, kTelDefaultDivider);
    EXPECT_EQ(tel->GetBottom()->GetPlatformWindow()->GetGeometry().bottom, expected.bottom.bottom);

    // Ctrl+I brings the same window forward.
    EXPECT_TRUE(TheMainFrame->GetFrame().PressKey('I', kAccelControl));
    // The same module pointer as before shows that no second window was made.
    EXPECT_EQ(mCompte->GetTelModule(), tel);
}

TEST_F(StatementWindow, TheCardsListShowsInTheCardModesOnly)
{
    Mode card{};
    card.type = kModeTypeCarteCredit;
    SetPString(card.cardNumber, "4975");
    Str255 name = Str255::FromUtf8("Visa");
    mCompte->GetModesSet().AddRecord(mCompte->GetModesSet().NewUniqueId(), name, card, nullptr);
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    port::gui::FrameToolBar& bar = tel->GetFrame().GetToolBar().GetBar();
    // The same button enters and leaves the card mode: the list is hidden at first, shown after
    // the first click and hidden again after the second.
    EXPECT_FALSE(bar.IsComboBoxShown(kCmdTelChooseCard));
    ASSERT_TRUE(bar.ClickButton(kCmdTelCardConsultation));
    ASSERT_TRUE(tel->IsAllCardsMode());
    EXPECT_TRUE(bar.IsComboBoxShown(kCmdTelChooseCard));
    ASSERT_TRUE(bar.ClickButton(kCmdTelCardConsultation));
    EXPECT_FALSE(tel->IsAllCardsMode());
    EXPECT_FALSE(bar.IsComboBoxShown(kCmdTelChooseCard));
}

TEST_F(StatementWindow, ReturnTicksThePairAndCtrlZTakesItBack)
{
    // The line and the operation share the amount of -50,00 but lie four days apart, 5 and 1
    // March. Opening the window is enough to select them as a pair, which the checks on both
    // selections confirm; items are numbered from 1.
    WriteFile("Courant.TEL", "OPER\t" + DateText(MakeDate(5, 3, 2026)) + "\tPAIN\t-50,00\t\t\r\n");
    const int32_t bread = AddOperation(-50.0, MakeDate(1, 3, 2026));
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    std::vector<int32_t> lines;
    tel->GetLinesSelection().GetSelectedItems(lines);
    ASSERT_EQ(lines, std::vector<int32_t>{1});
    std::vector<int32_t> rows;
    tel->GetRowsSelection().GetSelectedItems(rows);
    ASSERT_EQ(rows, std::vector<int32_t>{1});
    bool enabled = false, checked = false;
    // Return can only be expected to tick the pair if the command is enabled, so this is settled
    // before the key is sent.
    ASSERT_TRUE(tel->FindCommandStatus(kCmdTelPointer, &enabled, &checked));
    ASSERT_TRUE(enabled);

    // 13 is the character code of Return, sent to the list's own window as if typed there.
    tel->GetDataList()->GetControl().Window().SendText(13);
    port::gui::RunPostedTasks();
    EXPECT_EQ(StateOf(bread), kStatePointe);
    // A ticked line leaves the list, so the count falls from 1 to 0, and undoing must bring back
    // both the state and the line.
    EXPECT_EQ(tel->GetShownLines().GetCount(), 0u);
    EXPECT_TRUE(TheMainFrame->GetFrame().PressKey('Z', kAccelControl));
    port::gui::RunPostedTasks();
    EXPECT_EQ(StateOf(bread), kStateEngage);
    EXPECT_EQ(tel->GetShownLines().GetCount(), 1u);
}

TEST_F(StatementWindow, ShiftWithTheInternetCommandLoadsAFile)
{
    // Added before the file is loaded, with the amount of its only line, so that the load finds an
    // operation to select beside it.
    AddOperation(-12.5, MakeDate(1, 3, 2026));
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    // One QIF record: D is the date, T the amount, P the payee, and "^" closes it.
    WriteFile("releve.qif", "!Type:Bank\r\nD05/03/2026\r\nT-12.50\r\nPBOULANGERIE\r\n^\r\n");
    // The preferences are read, changed in one field and written back, so the others keep their
    // values. Only a file choice is scripted below, so no balance question may come up during the
    // load.
    VRLTelPrefs prefs;
    mCompte->GetTelPrefs(prefs);
    prefs.askBalance = 0;
    mCompte->SetTelPrefs(prefs);
    port::gui::ScriptedUser user;
    user.ChooseFile(Disk("files/releve.qif").string());
    // Shift is held only around the command, which makes it take a file, and the file choice is
    // already queued by then.
    HoldShift(true);
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Internet", kCmdTelLoadInternet));
    HoldShift(false);
    ASSERT_EQ(tel->GetShownLines().GetCount(), 1u);
    std::vector<int32_t> rows;
    tel->GetRowsSelection().GetSelectedItems(rows);
    EXPECT_EQ(rows, std::vector<int32_t>{1});
}

TEST_F(StatementWindow, PrintsEachLineOnceWithTheBalancesOnTheFirstPage)
{
    std::string text;
    // Labels run from LIGNE1001 to LIGNE1100. With the same number of digits none is the start of
    // another, as LIGNE1 would be of LIGNE10, so the search for a second copy below cannot be
    // misled. The days stay between 1 and 28: n = 27 gives 28, n = 28 gives 1.
    for (int n = 1; n <= 100; ++n)
        text += "OPER\t" + DateText(MakeDate(uint16_t(1 + n % 28), 3, 2026)) + "\tLIGNE" +
                std::to_string(1000 + n) + "\t-" + std::to_string(n) + ",00\t\t\r\n";
    WriteFile("Courant.TEL", text);
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    port::gui::ScriptedPrinters printers({port::gui::kPdfWriterName});
    port::gui::ScriptedPrintDialog dialog;
    port::gui::PrintDialogAnswer answer;
    answer.printer = port::gui::kPdfWriterName;
    answer.pdfFile = Disk("files").string() + "/Internet.pdf";
    dialog.Answer(answer);
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdPrintPages));
    const std::string pdf = PdfText(answer.pdfFile);
    for (int n = 1; n <= 100; ++n) {
        const std::string label = "LIGNE" + std::to_string(1000 + n);
        const size_t at = pdf.find(label);
        ASSERT_NE(at, std::string::npos) << label;
        EXPECT_EQ(pdf.find(label, at + 1), std::string::npos) << label;
    }
    // The first form feed ends page 1, so any position before it is on the first page. The 100
    // lines must be enough to spill over, or there is no second page to check.
    const size_t secondPage = pdf.find('\f');
    ASSERT_NE(secondPage, std::string::npos);
    // A caption missing from the whole text fails here too, since npos is not less than any
    // position.
    EXPECT_LT(pdf.find("Solde en banque"), secondPage);
    EXPECT_EQ(pdf.find("Solde en banque", secondPage), std::string::npos);
    // Page 2 begins with the page header, then the lines' header.
    const size_t header = pdf.find("Libellé", secondPage);
    ASSERT_NE(header, std::string::npos);
    EXPECT_LT(header, pdf.find("LIGNE", secondPage));
}

TEST_F(StatementWindow, TheDividerStaysWhereItWasDraggedAcrossReopenings)
{
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    // Captures the variable tel by reference and asks for the geometry at each call, so after the
    // reopening below it measures the new window's list.
    const auto listHeight = [&tel] {
        const port::gui::DeviceRect rect = tel->GetDataList()->GetPlatformWindow()->GetGeometry();
        return rect.bottom - rect.top;
    };
    ASSERT_EQ(listHeight(), kTelDefaultDivider);
    // A drag of 30 pixels down, then a press released where it began.
    port::gui::ViewWindow& bar = *tel->GetDivider()->GetPlatformWindow();
    // The first pass takes the divider from its default to 30 more; the second, with no movement,
    // must leave it there, hence the same expected height for both.
    for (const int32_t move : {30, 0}) {
        int32_t sx = 10, sy = 2;
        // The scripted mouse works in screen coordinates, while the button messages take the bar's
        // own. The conversion is redone on each pass because the first drag has moved the bar.
        bar.ClientToScreen(sx, sy);
        port::gui::ScriptedMouse mouse(sx, sy);
        mouse.MoveTo(sx, sy + move);
        mouse.Release();
        bar.SendMouseDown(port::gui::kMouseLeft, false, 10, 2);
        bar.SendMouseUp(port::gui::kMouseLeft, 10, 2 + move);
        EXPECT_EQ(listHeight(), kTelDefaultDivider + 30) << move;
    }
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", 57602));
    port::gui::RunPostedTasks();
    // The old module is gone from here on, so tel must not be used until it is fetched again
    // below.
    ASSERT_EQ(mCompte->GetTelModule(), nullptr);
    // No window of the account is left to carry the "Compte" menu: the account opens it.
    ASSERT_TRUE(mCompte->ObeyCommand(VRLCompte::kCmdOpenTel));
    tel = static_cast<VRLMFCCompteTel*>(mCompte->GetTelModule());
    ASSERT_NE(tel, nullptr);
    EXPECT_EQ(listHeight(), kTelDefaultDivider + 30);
}

TEST_F(StatementWindow, CtrlDThenCtrlYDatesThenTicksThePair)
{
    WriteFile("Courant.TEL", "OPER\t" + DateText(MakeDate(5, 3, 2026)) + "\tPAIN\t-50,00\t\t\r\n");
    // An operation of another amount, so that the single selected row has to be picked by the
    // match with the line's -50,00 and not for being the only one.
    AddOperation(-20.0, MakeDate(2, 3, 2026));
    const int32_t bread = AddOperation(-50.0, MakeDate(1, 3, 2026));
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    std::vector<int32_t> rows;
    tel->GetRowsSelection().GetSelectedItems(rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(TheMainFrame->GetFrame().PressKey('D', kAccelControl));
    port::gui::RunPostedTasks();
    OperationRecord record;
    mCompte->GetOperationAt(bread, record);
    // Ctrl+D copies the line's date, 5 March, into the operation and leaves its state alone; its
    // own date was 1 March.
    EXPECT_EQ(record.pointedDate, MakeDate(5, 3, 2026));
    EXPECT_EQ(record.state, kStateEngage);
    // Nothing clicked in between: the pair is still selected, and Ctrl+Y ticks it.
    std::vector<int32_t> after;
    tel->GetRowsSelection().GetSelectedItems(after);
    ASSERT_EQ(after.size(), 1u);
    // A row number alone does not say which operation it stands for, so the row is identified by
    // its operationNumber, compared with the position AddOperation gave.
    EXPECT_EQ(tel->GetRows().GetItem(uint32_t(after[0])).operationNumber, bread);
    EXPECT_TRUE(TheMainFrame->GetFrame().PressKey('Y', kAccelControl));
    port::gui::RunPostedTasks();
    EXPECT_EQ(StateOf(bread), kStatePointe);
    EXPECT_EQ(tel->GetShownLines().GetCount(), 0u);
}

TEST_F(StatementWindow, PieceAndCardNumbersPrintWhole)
{
    // The cheque and deposit numbers appear only inside the labels; the file has no field of its
    // own for them, so the number printed in the column has to come from the label.
    WriteFile("Courant.TEL", "OPER\t" + DateText(MakeDate(10, 12, 2026)) +
                                 "\tREMISE CHEQUE 7654321\t250,00\t\t\r\n" + "OPER\t" +
                                 DateText(MakeDate(11, 12, 2026)) + "\tCHEQUE 1234567\t-84,30\t\t\r\n" +
                                 CardLines());
    AddCard();
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    const std::string lines = PrintedPdf("Lignes.pdf");
    // Each number in its label and whole in the "No" column.
    EXPECT_EQ(Occurrences(lines, "7654321"), 2u) << lines;
    EXPECT_EQ(Occurrences(lines, "1234567"), 2u) << lines;
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Internet", kCmdTelCardConsultation));
    ASSERT_TRUE(tel->IsAllCardsMode());
    const std::string cards = PrintedPdf("Cartes.pdf");
    // One match for each of the fifteen card lines, from the number column alone as the labels do
    // not hold it. A number cut short in print would not match and would lower the count.
    EXPECT_EQ(Occurrences(cards, "9999999999999999"), 15u) << cards;
}

TEST_F(StatementWindow, TheCardTotalOnScreenIsThePrintedOne)
{
    WriteFile("Courant.TEL", CardLines());
    AddCard();
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    // Entered, left and entered again from the menu.
    for (int pass = 1; pass <= 3; ++pass) {
        // The command toggles: pass 1 enters the card mode, pass 2 leaves it and pass 3 enters it
        // again, so the checks after the loop run in card mode.
        ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Internet", kCmdTelCardConsultation));
        port::gui::RunPostedTasks();
        EXPECT_EQ(tel->IsAllCardsMode(), pass != 2);
        EXPECT_TRUE(ShowsWhatItDraws(*tel->GetSoldes())) << pass;
    }
    EXPECT_EQ(tel->GetSoldes()->GetCellText(2, 1).ToUtf8(), "189,44");
    // The slides leave nothing of the handles' earlier places in the margin above the panels.
    const port::gui::OffscreenImage& strip = tel->GetSoldes()->GetPlatformWindow()->RetainedImage();
    // On the pixel row y = 2, each pixel is compared with the one in the middle, leaving out a
    // handle's width at both ends where the handles themselves may stand. Any difference counts as
    // a mark.
    const int32_t handle = tel->GetSoldes()->GetHandleWidth();
    int32_t marked = 0;
    for (int32_t x = handle; x < strip.Width() - handle; ++x)
        marked += strip.Pixel(x, 2) != strip.Pixel(strip.Width() / 2, 2) ? 1 : 0;
    EXPECT_EQ(marked, 0);
    const std::string printed = PrintedPdf("Encours.pdf");
    EXPECT_NE(printed.find("Total de l'encours"), std::string::npos) << printed;
    EXPECT_NE(printed.find("189,44"), std::string::npos) << printed;
}

TEST_F(StatementWindow, TheCardTickingStartsWithNoSelectionTotal)
{
    WriteFile("Courant.TEL",
              "OPER\t" + DateText(MakeDate(14, 12, 2026)) + "\tCB DIFFERE\t-1010,00\t\t\r\n" + CardLines());
    AddCard();
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    // A click on the deferred debit's row.
    port::gui::ViewWindow& rows = tel->GetDataList()->GetControl().Window();
    // Half a row down, the middle of the first row shown.
    const int32_t y = tel->GetDataList()->GetRowHeight() / 2;
    int32_t sx = 100, sy = y;
    rows.ClientToScreen(sx, sy);
    // Only a release is scripted, without a move, so the press below is a plain click and not a
    // drag.
    port::gui::ScriptedMouse mouse(sx, sy);
    mouse.Release();
    rows.SendMouseDown(port::gui::kMouseLeft, false, 100, y);
    rows.SendMouseUp(port::gui::kMouseLeft, 100, y);
    ASSERT_TRUE(ShowsWhatItDraws(*tel->GetBottom()));
    // There must be a selection text first, or finding it empty after the mode change would prove
    // nothing.
    ASSERT_NE(tel->GetBottom()->GetSelectionText().ToUtf8(), "");
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Internet", kCmdTelCardTicking));
    port::gui::RunPostedTasks();
    ASSERT_TRUE(tel->IsCardStatementMode());
    std::vector<int32_t> lines;
    tel->GetLinesSelection().GetSelectedItems(lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(tel->GetBottom()->GetSelectionText().ToUtf8(), "");
    EXPECT_TRUE(ShowsWhatItDraws(*tel->GetBottom()));
}

TEST_F(StatementWindow, TheCardTotalFollowsTheCardChosenInTheList)
{
    // Two cards, the second with its own statement; two lines each.
    const struct {
        const char* name;
        const char* number;
        uint8_t separate;
    } cards[] = {{"Visa", "4970111122223333", 0}, {"Mastercard", "5130444455556666", 1}};
    for (const auto& card : cards) {
        Mode mode{};
        mode.type = kModeTypeCarteCredit;
        mode.separateStatement = card.separate;
        SetPString(mode.cardNumber, card.number);
        Str255 name = Str255::FromUtf8(card.name);
        mCompte->GetModesSet().AddRecord(mCompte->GetModesSet().NewUniqueId(), name, mode, nullptr);
    }
    std::string lines;
    // The cards' lines alternate, so a total that mixed them would show. The first card's add up
    // to 45,55 + 30,00 = 75,55 and the second's to 200,00 + 89,90 = 289,90.
    const struct {
        int day;
        const char* amount;
        const char* number;
    } items[] = {{3, "-45,55", cards[0].number},
                 {4, "-200,00", cards[1].number},
                 {5, "-30,00", cards[0].number},
                 {6, "-89,90", cards[1].number}};
    for (const auto& item : items)
        lines += "ECCB\t" + DateText(MakeDate(uint16_t(item.day), 12, 2026)) + "\tACHAT\t" + item.amount +
                 "\t" + item.number + "\t\r\n";
    WriteFile("Courant.TEL", lines);
    VRLMFCCompteTel* tel = Open();
    ASSERT_NE(tel, nullptr);
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Internet", kCmdTelCardConsultation));
    port::gui::RunPostedTasks();
    ASSERT_TRUE(tel->IsAllCardsMode());
    VRLTelSoldesView& soldes = *tel->GetSoldes();
    EXPECT_EQ(soldes.GetCellText(2, 1).ToUtf8(), "75,55");

    // Chosen in the toolbar's list, back and forth: the lines shown and their total.
    port::gui::FrameToolBar& bar = tel->GetFrame().GetToolBar().GetBar();
    // Ends on entry 1, the second card, on which the printed page and the re-entry below both
    // depend.
    const struct {
        int entry;
        const char* total;
    } choices[] = {{1, "289,90"}, {0, "75,55"}, {1, "289,90"}};
    for (const auto& choice : choices) {
        bar.ChooseComboEntry(kCmdTelChooseCard, choice.entry);
        port::gui::RunPostedTasks();
        // Both cards have two lines, so this count shows that the list is filtered but not by
        // which card; the total tells that.
        EXPECT_EQ(tel->GetShownLines().GetCount(), 2u) << choice.entry;
        EXPECT_EQ(soldes.GetCellText(2, 1).ToUtf8(), choice.total) << choice.entry;
        EXPECT_TRUE(ShowsWhatItDraws(soldes)) << choice.entry;
    }
    const std::string printed = PrintedPdf("Encours.pdf");
    EXPECT_NE(printed.find("Total de l'encours"), std::string::npos) << printed;
    EXPECT_NE(printed.find("289,90"), std::string::npos) << printed;
    // The other card's total must not be printed along with the chosen one's.
    EXPECT_EQ(printed.find("75,55"), std::string::npos) << printed;

    // Left and entered again: the card kept is the one chosen, with its total.
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Internet", kCmdTelCardConsultation));
    // The first of the two commands left the card mode and the second entered it again; the total
    // is read once the work posted by both is done.
    port::gui::RunPostedTasks();
    ASSERT_TRUE(tel->IsAllCardsMode());
    EXPECT_EQ(soldes.GetCellText(2, 1).ToUtf8(), "289,90");
}
