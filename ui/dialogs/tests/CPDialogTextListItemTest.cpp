/*
 * Checks a dialog list of text rows: finding a row by typing, moving rows, styling and painting
 * them. Rows are counted from 0, but a typed digit counts them from 1. Typed letters add up to one
 * search text until a pause or Backspace forgets it, which is why the tests pause between
 * searches. Styles take two steps, first into the graphic environment and from there into the font
 * of the text drawn.
 */
#include "ui/dialogs/tests/ChoiceFixture.h"

#include "port/gui/DialogMessage.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/SystemColors.h"
#include "ui/dialogs/CPDialogTextListItem.h"
#include "ui/views/CPGraphicEnv.h"

#include <string>
#include <vector>

using namespace choicetest;

namespace {

void Fill(CPDialogTextListItem& list, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        list.AddTextRow(Text(text));
}

int16_t SelectedRow(const CPDialogListItem& list)
{
    // Starting at -1 tells a list without a selection from one whose first row is selected, as
    // long as the list writes no row.
    int16_t row = -1;
    list.GetFirstSelectedRow(row);
    return row;
}

} // namespace

TEST_F(ChoiceTest, TextListTypeAheadByTextAndNumber)
{
    CPDialogTextListItem list(mDialog.get(), kList);
    Fill(list, {"Banque", "Bons", "Caisse", "B"});
    const auto type = [&list](uint8_t key) {
        list.TypeKey(key, 0);
        return SelectedRow(list);
    };
    // "b" takes the first row that starts with it, Banque, though the last row is exactly "B". The
    // "o" then makes "bo", which only Bons matches.
    EXPECT_EQ(type('b'), 0);
    EXPECT_EQ(type('o'), 1);
    Pause();
    EXPECT_EQ(type('c'), 2);
    Pause();
    EXPECT_EQ(type('z'), 2);
    Pause();
    // The digit 2 selects the second row, index 1. With four rows, 0 and 9 name none, so the
    // selection stays.
    EXPECT_EQ(type('2'), 1);
    Pause();
    EXPECT_EQ(type('0'), 1);
    Pause();
    EXPECT_EQ(type('9'), 1);
    Pause();
    EXPECT_EQ(type(8), 0);   // Backspace
    EXPECT_EQ(type('c'), 2); // the typed text was forgotten

    // A row text shorter than the typed text never matches by prefix.
    Pause();
    type('b');
    EXPECT_EQ(type('x'), 0);
}

TEST_F(ChoiceTest, TextListTypeAheadIsLimited)
{
    CPDialogTextListItem list(mDialog.get(), kList);
    Fill(list, {"a"});
    // The keys follow each other without a pause, so they form one text: 31 are taken silently and
    // the next one beeps.
    for (int n = 0; n < 31; ++n)
        list.TypeKey('a', 0);
    EXPECT_EQ(mBeeps, 0);
    list.TypeKey('a', 0);
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(ChoiceTest, TextListMovesRowTexts)
{
    CPDialogTextListItem list(mDialog.get(), kList);
    Fill(list, {"A", "B", "C", "D", "E"});
    // The target is the row's index after the move: without B the rows are A, C, D, E, and B goes
    // in at index 3, behind D.
    list.MoveRow(1, 3);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"A", "C", "D", "B", "E"}));
    Str255 text;
    EXPECT_EQ(list.GetRowText(9, text).GetLength(), 0);
}

TEST_F(ChoiceTest, TextListRowStyles)
{
    CPDialogTextListItem list(mDialog.get(), kList);
    Fill(list, {"Un", "Deux", "Trois"});
    // The 2 is a number of rows from the top, so rows 0 and 1 are underlined, while the 1 for bold
    // is a row index. Row 1 therefore gets both styles.
    list.SetUnderlinedRows(2);
    list.SetBoldRow(1);
    struct Case {
        int16_t row;
        int16_t style;
    };
    for (const Case c :
         {Case{0, kTextStyleUnderline}, Case{1, kTextStyleUnderline | kTextStyleBold}, Case{2, 0}}) {
        // A fresh context for each row keeps the count of recorded texts at one.
        port::gui::RecordingContext context;
        CPGraphicEnv env;
        InitGraphicEnv(env, &context);
        list.SetRowStyle(env, c.row);
        EXPECT_EQ(env.textStyle, c.style) << c.row;
        list.DrawRow(env, c.row, {0, 0, 13, 100}, false);
        const auto texts = context.CallsNamed("DrawText");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].font.bold, (c.style & kTextStyleBold) != 0);
        EXPECT_EQ(texts[0].font.underline, (c.style & kTextStyleUnderline) != 0);
    }
}

TEST_F(ChoiceTest, TextListRowsPaintOnTheControl)
{
    CPDialogTextListItem list(mDialog.get(), kList);
    Fill(list, {"Un", "Deux", "Trois"});
    list.SelectOnlyRow(1);
    port::gui::OffscreenImage image;
    ASSERT_TRUE(Window().RenderControl(kList, image));
    // Sampled near the right edge, clear of the short texts, so that the pixel shows the row's
    // background.
    const int32_t x = image.Width() - 12;
    const auto rowPixel = [&](int16_t row) {
        Rect rect;
        EXPECT_TRUE(list.GetRowRect(row, rect));
        // The control's frame lies around the rows.
        const int32_t frame = (image.Height() - list.GetListBounds().bottom) / 2;
        // For an image 60 high and rows ending at 56 the frame is 2, so a row from 13 to 26 is
        // read at 2 + 19 = 21.
        return image.Pixel(x, frame + (rect.top + rect.bottom) / 2);
    };
    EXPECT_EQ(rowPixel(0), 0xFFFFFFu);
    EXPECT_EQ(rowPixel(1), port::gui::GetSystemColor(port::gui::kColorHighlight)); // drawn by the item
    EXPECT_EQ(rowPixel(2), 0xFFFFFFu);
}
