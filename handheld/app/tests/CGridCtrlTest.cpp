/*
 * Drives a CGridCtrl through simulated pen, key and header input and checks its messages, colours,
 * selection and captions. The fixture is the grid's owner, so what the grid reports lands in
 * mMessages in order of arrival. Posted messages arrive only when RunPostedTasks runs, so tests
 * call it before they compare, or compare before it to tell posted from immediate ones. Tests that
 * need rows call Fill first; the store supplies the group colours and options.
 */
#include "handheld/app/CGridCtrl.h"
#include "handheld/app/CComboHeaderCtrl.h"
#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/SystemColors.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One call of OnGridMessage. The defaulted comparison covers all three values, so a single
// EXPECT_EQ on a vector checks codes, arguments and order together.
struct Message {
    uint32_t message;
    int32_t wParam;
    intptr_t lParam;
    bool operator==(const Message&) const = default;
};

// A screen with a grid of five rows over seven columns of 30 pixels.
class Grid : public ::testing::Test, public IGridOwner {
protected:
    void SetUp() override
    {
        // The group, with three distinct colours, is stored and selected before the grid is built.
        // The colour tests expect its last three bytes in written order: 0xC0, 0x10, 0x20 gives
        // 0xC01020.
        pocket::RegisterPocketResources();
        DazodoGroupe groupe;
        groupe.hdr.id = 1;
        groupe.couleur_negatif = {0, 0xC0, 0x10, 0x20};
        groupe.couleur_positif = {0, 0x00, 0x80, 0x00};
        groupe.couleur_pointe = {0, 0x00, 0x00, 0xA0};
        mStore.AppendRecord(groupe);
        mStore.SelectGroupe(0);
        mWindow = port::gui::DialogWindow::Create(135);
        mGrid = std::make_unique<CGridCtrl>(mStore, 96);
        mGrid->Attach(*mWindow, pocket::kScreenList, this);
    }
    void TearDown() override
    {
        // Pending posts run while the grid still exists; the grid then goes before the window it
        // was attached to.
        port::gui::RunPostedTasks();
        mGrid.reset();
        mWindow.reset();
    }
    void OnGridMessage(uint32_t message, int32_t wParam, intptr_t lParam) override
    {
        mMessages.push_back({message, wParam, lParam});
    }
    // Inserts the columns as well as the rows, so a test calls it once. Row 1 alone has a negative
    // amount in column 3, and each row's item data is its own index.
    void Fill(int rows)
    {
        port::gui::ReportList& list = mGrid->List();
        for (int c = 0; c < 7; ++c)
            list.InsertColumn(c, "C" + std::to_string(c), 30,
                              c == 3 ? port::gui::kAlignRight : port::gui::kAlignLeft);
        const char* names[] = {"Loyer", "abricot", "Abeille", "banque", "Essence"};
        for (int r = 0; r < rows; ++r) {
            list.InsertItem(r, names[r % 5]);
            list.SetItemText(r, 3, r == 1 ? "-12,00" : "5,00");
            list.SetItemData(r, r);
        }
    }
    // The middle of a cell.
    int32_t X(int column) const { return column * 30 + 15; }
    // Asks the list for the row's place instead of computing it, so header height and row height
    // may change without touching the tests.
    int32_t Y(int row) const
    {
        const port::gui::DeviceRect r = mGrid->List().ItemRect(row);
        return (r.top + r.bottom) / 2;
    }

    CDazodoDataStore mStore;
    std::unique_ptr<port::gui::DialogWindow> mWindow;
    std::unique_ptr<CGridCtrl> mGrid;
    std::vector<Message> mMessages;
};

// Fill is not called here, so the list has neither columns nor rows; painting must still cover the
// area below the header, in one fill.
TEST_F(Grid, EmptyListPaintsButtonFaceAndTapsSendNothing)
{
    port::gui::RecordingContext context;
    const port::gui::DeviceRect client{0, mGrid->List().HeaderHeight(), 100, 200};
    EXPECT_TRUE(mGrid->EraseBackground(context, client));
    const auto fills = context.CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush, port::gui::GetSystemColor(port::gui::kColorButtonFace));
    mGrid->List().SendPenDown(10, 40);
    mGrid->List().SendTap(10, 40);
    port::gui::RunPostedTasks();
    EXPECT_TRUE(mMessages.empty());
}

// wParam carries the row. In column 0 lParam tells the image (1) from the text (0), while column 2
// reports WM_USER + 3 and column 6 reports WM_USER + 6.
TEST_F(Grid, TapsBecomeMessagesByColumn)
{
    Fill(3);
    // Images are 15 pixels wide, so x = 5 hits row 1's image and x = 25 its text. The drawing
    // callback is empty because only the hit areas matter here.
    mGrid->List().SetImages(15, [](port::gui::DrawContext&, int32_t, int32_t, int32_t) {});
    mGrid->List().SetItemImage(1, 0, 0);

    mGrid->List().SendTap(5, Y(1));  // on the image
    mGrid->List().SendTap(25, Y(1)); // on the text
    mGrid->List().SendTap(X(2), Y(0));
    EXPECT_TRUE(mMessages.empty()); // posted: they run after this handler
    mGrid->List().SendTap(X(6), Y(2));
    EXPECT_EQ(mMessages, (std::vector<Message>{{WM_USER + 6, 2, 0}})); // sent at once
    port::gui::RunPostedTasks();
    // The last tap comes first in the record because it did not wait; the three posted ones follow
    // in the order they were tapped.
    EXPECT_EQ(mMessages,
              (std::vector<Message>{
                  {WM_USER + 6, 2, 0}, {WM_USER + 1, 1, 1}, {WM_USER + 1, 1, 0}, {WM_USER + 3, 0, 0}}));

    mMessages.clear();
    mGrid->List().SendTap(X(1), Y(3) + 30);  // below the last row
    mGrid->List().SendTap(7 * 30 + 5, Y(0)); // right of the last column
    mGrid->List().SendPenDown(X(1), Y(5));
    port::gui::RunPostedTasks();
    EXPECT_TRUE(mMessages.empty());

    // A pen down in another column than the current one reselects the current row first.
    mGrid->currentRow = 2;
    // The pen lands on row 0, yet row 2 must end up selected, and the message carries zeros rather
    // than a row.
    mGrid->List().SendPenDown(X(2), Y(0));
    EXPECT_TRUE(mGrid->List().GetItemState(2) & port::gui::kRowSelected);
    port::gui::RunPostedTasks();
    EXPECT_EQ(mMessages, (std::vector<Message>{{WM_USER + 13, 0, 0}}));
}

TEST_F(Grid, RowsAlternateAndAmountsTakeTheGroupColours)
{
    Fill(3);
    uint32_t text = 0;
    uint32_t background = 0;
    mGrid->GetCellColors(0, 0, text, background);
    // Even rows are tinted and odd rows white. Text stays at 0 because no colour rule has been set
    // yet.
    EXPECT_EQ(background, 0xEDF3FEu);
    EXPECT_EQ(text, 0u);
    mGrid->GetCellColors(1, 0, text, background);
    EXPECT_EQ(background, 0xFFFFFFu);

    mGrid->SetTextColorRule(kTextColorRegister);
    CComboHeaderCtrl header(mStore, 96, {});
    header.Init(*mGrid, kHeaderListe);
    port::gui::RecordingContext context;
    // Column 0 of row 1 shows that the colour depends on the row's amount, "-12,00", and not on
    // the drawn cell's own text. Row 0 holds "5,00" and takes couleur_positif.
    mGrid->DrawCell(context, 1, 0, {0, 20, 30, 36});
    mGrid->DrawCell(context, 0, 3, {90, 20, 120, 36});
    const auto texts = context.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].textColor, 0xC01020u); // the whole row of a negative amount
    EXPECT_EQ(texts[1].textColor, 0x008000u);
    EXPECT_EQ(texts[1].text, "5,00");

    // With the state colours, a ticked operation's row takes couleur_pointe.
    DazodoOperation op;
    // This is the store's first operation, index 0, which matches row 0's item data. Its positive
    // amount would otherwise give 0x008000, so 0x0000A0 shows that the state colour wins.
    op.etat = kEtatPointe;
    mStore.AppendRecord(op);
    mStore.Global().options |= kOptionSoldeLevels;
    mGrid->GetCellColors(0, 1, text, background);
    EXPECT_EQ(text, 0x0000A0u);

    // Writes a picture only when the variable is set; getenv returns null otherwise and the block
    // is skipped.
    if (const char* folder = std::getenv("VIRELLE_SNAPSHOT_DIR")) {
        port::gui::OffscreenImage image;
        ASSERT_TRUE(mGrid->List().Render(image));
        port::gui::SaveImagePng(image, std::string(folder) + "/grid.png");
    }

    // Rule 2 leaves the total line alone.
    mStore.Global().options &= ~kOptionSoldeLevels;
    mGrid->SetTextColorRule(kTextColorDetail);
    // Reset because it still holds 0x0000A0 from the earlier call. Row 2 is the last of the three
    // rows.
    text = 0;
    mGrid->GetCellColors(2, 0, text, background);
    EXPECT_EQ(text, 0u);
}

// "aB" also fits "Abeille" in row 2, so staying on row 1 shows that a longer text is searched
// again without skipping the current row. The typed case is kept in typeAheadText.
TEST_F(Grid, TypeAheadFindsRowsByTheirBeginningInAnyCase)
{
    Fill(5);
    mGrid->List().SendChar('a');
    mGrid->List().SendChar('B');
    EXPECT_EQ(mGrid->currentRow, 1); // "abricot", found again by "aB"
    EXPECT_TRUE(mGrid->List().GetItemState(1) & port::gui::kRowSelected);
    EXPECT_EQ(mGrid->typeAheadText, "aB");
    // Calling the timer by hand spares the test the wait. Without the reset the next key would
    // make "aBe" and find "Abeille" in row 2; a fresh "e" finds "Essence" in row 4.
    mGrid->OnTimer(); // 2.5 s without typing
    EXPECT_TRUE(mGrid->typeAheadText.empty());
    mGrid->List().SendChar('e');
    EXPECT_EQ(mGrid->currentRow, 4);
    // A space extends the search text like a letter.
    mGrid->List().SendKey(port::gui::kKeySpace);
    EXPECT_EQ(mGrid->typeAheadText, "e ");
}

TEST_F(Grid, NavigationKeysReselectTheCurrentRow)
{
    Fill(5);
    mGrid->currentRow = 3;
    // Left must neither scroll the list sideways nor move the current row; it only puts the
    // selection back on it.
    mGrid->List().SendKey(port::gui::kKeyLeft);
    EXPECT_EQ(mGrid->FirstSelectedRow(), 3);
    EXPECT_EQ(mGrid->List().HorizontalScroll(), 0);
    mGrid->List().SendKey(port::gui::kKeyDown); // the list's own move: the current row stays
    EXPECT_EQ(mGrid->currentRow, 3);
    EXPECT_EQ(mGrid->FirstSelectedRow(), 4);
    mGrid->List().SendKey(port::gui::kKeyHome, 8); // with Control: as Page down
    EXPECT_EQ(mGrid->currentRow, 0);

    // The grid follows its control when the screen is laid out again.
    mWindow->SetControlRect(pocket::kScreenList, {4, 30, 204, 130});
    // Relayout takes the control's new rectangle: 204 - 4 gives the width of 200 and 130 - 30 the
    // height of 100.
    mGrid->List().Relayout();
    EXPECT_EQ(mGrid->List().Width(), 200);
    EXPECT_EQ(mGrid->List().Height(), 100);
}

TEST_F(Grid, HeaderChoicesAndCaptions)
{
    Fill(3);
    int refills = 0;
    CComboHeaderCtrl header(mStore, 96, [&] { ++refills; });
    ASSERT_TRUE(header.Init(*mGrid, kHeaderListe));
    EXPECT_EQ(mGrid->List().HeaderChoiceEntries(kHeaderBox1), (std::vector<std::string>{"Date", "Pointage"}));
    // Cleared so that the check below can show that a header choice changes the global settings
    // without marking the data as modified.
    mStore.dirty = false;
    // Index 1 is "Pointage". It sets both date settings and calls the refill callback once.
    mGrid->List().SendHeaderChoice(kHeaderBox1, 1);
    EXPECT_EQ(mStore.Global().useDateValeur, 1);
    EXPECT_EQ(mStore.Global().registerDateMode, 2);
    EXPECT_FALSE(mStore.dirty);
    EXPECT_EQ(refills, 1);

    // Unlike a tap on a cell, a header click puts the column, not a row, in wParam.
    mGrid->List().SendHeaderClick(2);
    port::gui::RunPostedTasks();
    EXPECT_EQ(mMessages, (std::vector<Message>{{WM_USER + 7, 2, 0}}));

    // A second grid on another control of the same window; its five columns of 30 pixels give the
    // caption the 150 pixels checked below.
    CGridCtrl detail(mStore, 96);
    detail.Attach(*mWindow, pocket::kScreenTitle, this);
    for (int c = 0; c < 5; ++c)
        detail.List().InsertColumn(c, "", 30, port::gui::kAlignLeft);
    CComboHeaderCtrl caption(mStore, 96, {});
    ASSERT_TRUE(caption.Init(detail, kHeaderBilanDetail));
    std::string first;
    std::string second;
    // With both names empty the caption falls back to a fixed word, in Latin-1.
    caption.Layout(first, second);
    EXPECT_EQ(detail.List().GetHeaderCaption(kHeaderCaptionShown), "D\xE9tail");
    first = "Alimentation et boissons du quotidien";
    second = "Maison";
    // Layout shortens its arguments in place, so first and second hold the displayed texts
    // afterwards and can be joined to give the expected caption.
    caption.Layout(first, second);
    const std::string shown = detail.List().GetHeaderCaption(kHeaderCaptionShown);
    EXPECT_LE(detail.List().HeaderTextWidth(kHeaderCaptionShown, shown), 150);
    EXPECT_EQ(shown, first + ", " + second);
    EXPECT_TRUE(first.ends_with("...")); // the wider one was shortened
    EXPECT_EQ(second, "Maison");
}

} // namespace
