/*
 * Drives menus with scripted choices in place of a real mouse: a test queues answers, PopUp uses
 * them in order, and the returned position, menu id and item are compared with what was queued.
 * Positions count from 1, and 0 means nothing was chosen. The fixture tests save a list header's
 * columns as named presentations in a resource set over a stream, build the header menu from that
 * set, then pass menu positions back to the header. Such a choice applies a presentation or, with
 * Shift held, overwrites it.
 */
#include "ui/views/CPMenu.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/PopupMenu.h"
#include "port/gui/ScriptedUser.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/CPTextFontsMenu.h"
#include "ui/views/CPTextSizesMenu.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace {

void AddItems(CPMenu& menu, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        menu.AppendItem(Str255::FromUtf8(text), true, false);
}

std::string TextOf(CPMenu& menu, int16_t position)
{
    Str255 text;
    return menu.GetItemText(position, text).ToUtf8();
}

} // namespace

TEST(Menu, ChoicesAnswerPositionsMenuIdsAndItems)
{
    CPMenu menu;
    AddItems(menu, {"Un", "Deux", "Trois"});
    CPTextFontsMenu fonts({"Verdana", "Arial", "Courier", "Times", "Helvetica", "Georgia"});
    // Inserting at 2 pushes Deux to 3 and Trois to 4, so the scripted 4 below picks Trois.
    menu.InsertSubMenu(2, Str255::FromUtf8("Police"), 0, &fonts);
    port::gui::ScriptedMenuChoices choices;
    // {2, 5} is a path: item 2 of the menu, then item 5 of the submenu it opens.
    choices.Choose({4}).Choose({2, 5}).Escape();
    int16_t menuId = -1, item = -1;
    EXPECT_EQ(menu.PopUp(0, nullptr, {}, &menuId, &item), 4);
    EXPECT_EQ(menuId, 0);
    EXPECT_EQ(item, 4);
    // The result is the position in the top menu, while menuId and item locate the choice inside
    // the submenu. For a choice in the top menu itself, menuId is 0 and item equals the result.
    EXPECT_EQ(menu.PopUp(0, nullptr, {}, &menuId, &item), 2);
    EXPECT_EQ(menuId, 1);
    EXPECT_EQ(item, 5);
    // The font menu sorts its names: Arial, Courier, Georgia, Helvetica, Times, Verdana. Times is
    // therefore item 5 although it was given fourth.
    EXPECT_EQ(TextOf(fonts, 5), "Times");
    EXPECT_EQ(fonts.GetFont(5), FontIdFromName(Str255::FromUtf8("Times").GetPtr()));
    // Escape has to reset both outputs, which still hold 1 and 5 from the previous call.
    EXPECT_EQ(menu.PopUp(0, nullptr, {}, &menuId, &item), 0);
    EXPECT_EQ(menuId, 0);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(choices.Unexpected(), 0);
}

TEST(Menu, LongMenusKeepTheirItemsApart)
{
    CPMenu menu;
    for (int i = 1; i <= 300; ++i)
        menu.AppendItem(Str255::FromBytes(std::to_string(i)), true, false);
    port::gui::ScriptedMenuChoices choices;
    // 280 does not fit in one byte: cut to 8 bits it would come back as 24.
    choices.Choose({280});
    int16_t item = 0;
    EXPECT_EQ(menu.PopUp(0, nullptr, {}, nullptr, &item), 280);
    EXPECT_EQ(item, 280);
}

TEST(Menu, ItemsInsertCheckAndSort)
{
    CPMenu menu;
    AddItems(menu, {"B", "C"});
    menu.InsertItem(1, Str255::FromUtf8("A"), true, false);
    EXPECT_EQ(TextOf(menu, 1), "A");
    EXPECT_EQ(TextOf(menu, 3), "C");
    // A separator takes up a position like an item, here 4 after A, B and C, and its text is
    // empty.
    EXPECT_EQ(menu.AppendSeparator(), 4);
    EXPECT_EQ(TextOf(menu, 4), "");
    int16_t position = 0;
    EXPECT_TRUE(menu.FindItem(Str255::FromUtf8("C"), position));
    EXPECT_EQ(position, 3);
    // The search is case-sensitive: "C" is found at 3, "c" is not.
    EXPECT_FALSE(menu.FindItem(Str255::FromUtf8("c"), position));

    // The sort ignores case and places é with e; plain byte order would put courier after Zapf.
    // The accented name is passed in Str255's own bytes, since TextOf converts from those back to
    // UTF-8.
    CPTextFontsMenu fonts({"Zapf", std::string(Str255::FromUtf8("éclair").View()), "Arial", "courier"});
    EXPECT_EQ(TextOf(fonts, 1), "Arial");
    EXPECT_EQ(TextOf(fonts, 2), "courier");
    EXPECT_EQ(TextOf(fonts, 3), "éclair");
    EXPECT_EQ(TextOf(fonts, 4), "Zapf");

    CPTextSizesMenu sizes;
    ASSERT_EQ(sizes.CountItems(), 7);
    EXPECT_EQ(sizes.GetSize(4), 12);
    // Position 9 lies past the seven sizes and answers 12.
    EXPECT_EQ(sizes.GetSize(9), 12);
    sizes.CheckSize(14);
    EXPECT_TRUE(sizes.IsItemChecked(5));
    // 13 is not a size in the menu, so the check left on 14 must go and no other item may take it.
    sizes.CheckSize(13);
    for (int16_t p = 1; p <= 7; ++p)
        EXPECT_FALSE(sizes.IsItemChecked(p));
}

namespace {

struct PresentationFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse: header needs the top window,
    // storage is built from file, and presentations from storage.
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    CPListHeaderView header{top.get(), {0, 0, 300, 18}, 1};
    CPHandleStream file{true, true};
    CPStreamResourceStorage storage{file};
    CPResourceSet presentations{storage, FourCharLo("LCOL"), -1};
    Point dialogPosition{-1, -1};

    void AddColumn(int16_t id, int16_t width)
    {
        Str255 title = Str255::FromUtf8("T");
        header.AddColumn(id, true, width, 10, 500, title.GetPtr(), 0);
    }
    // Adds an empty record, then writes the header's current columns into it. What is stored
    // depends on the AddColumn calls made before: below, "Une" gets one column, "Deux" two and
    // "Trois" three.
    void Save(int16_t id, const char* name)
    {
        Str255 text = Str255::FromUtf8(name);
        presentations.AddRecord(id, text, nullptr, 0, nullptr);
        presentations.WriteArray(id, text, header.GetColumns());
    }
};

} // namespace

TEST_F(PresentationFixture, MenuItemsApplyAndOverwritePresentations)
{
    AddColumn(1, 10);
    Save(1, "Une");
    AddColumn(2, 20);
    Save(2, "Deux");
    AddColumn(3, 30);
    Save(3, "Trois");

    CPMenu menu;
    CPListHeaderView::BuildHeaderMenu(menu, &presentations, nullptr);
    // Presentations follow the four fixed positions in record order, so record 1 is at 5, record 2
    // at 6 and record 3 at 7.
    ASSERT_EQ(menu.CountItems(), 7);
    EXPECT_EQ(TextOf(menu, 2), "Présentation d'origine");
    EXPECT_EQ(TextOf(menu, 4), "Ressources...");
    EXPECT_EQ(TextOf(menu, 6), "Deux");

    bool origin = true;
    EXPECT_TRUE(CPListHeaderView::DoHeaderMenuChoice(header, &presentations, nullptr, 6, nullptr, origin,
                                                     dialogPosition));
    EXPECT_FALSE(origin);
    // The header had three columns; "Deux" was saved with two.
    EXPECT_EQ(header.CountColumns(), 2);
    EXPECT_TRUE(CPListHeaderView::DoHeaderMenuChoice(header, &presentations, nullptr, 2, nullptr, origin,
                                                     dialogPosition));
    EXPECT_TRUE(origin);
    // 9 is beyond the seven items, so the choice is refused.
    EXPECT_FALSE(CPListHeaderView::DoHeaderMenuChoice(header, &presentations, nullptr, 9, nullptr, origin,
                                                      dialogPosition));

    // With Shift the chosen presentation is overwritten, after asking.
    port::gui::EnsureApplication();
    port::gui::ScopedInputModifiers shift(kModifierShift);
    CPScriptedDialogServices dialogs;
    // One answer for each of the two Shift choices below: the first refuses the overwrite, the
    // second accepts it.
    dialogs.Cancel().AnswerYes();
    CPListHeaderView::DoHeaderMenuChoice(header, &presentations, nullptr, 5, nullptr, origin, dialogPosition);
    CPListHeaderColumns stored;
    presentations.ReadArray(1, stored);
    // After Cancel the record still holds its single column.
    EXPECT_EQ(stored.GetCount(), 1u);
    CPListHeaderView::DoHeaderMenuChoice(header, &presentations, nullptr, 5, nullptr, origin, dialogPosition);
    presentations.ReadArray(1, stored);
    // After Yes it holds the header's two columns, left there by "Deux". ReadArray replaces what
    // stored held; appending would give 3.
    EXPECT_EQ(stored.GetCount(), 2u);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].text, "Etes-vous sûr de vouloir modifier \"Une\" ?");
}

TEST_F(PresentationFixture, ADamagedPresentationReadsAsNoColumns)
{
    AddColumn(1, 10);
    const uint8_t damaged[] = {5, 0, 1, 2, 3}; // five records announced, a few bytes given
    Str255 name = Str255::FromUtf8("Abîmée");
    presentations.AddRecord(1, name, damaged, sizeof(damaged), nullptr);
    bool origin = false;
    EXPECT_TRUE(CPListHeaderView::DoHeaderMenuChoice(header, &presentations, nullptr, 5, nullptr, origin,
                                                     dialogPosition));
    // The header started with one column, so 0 shows the choice was applied and not skipped.
    EXPECT_EQ(header.CountColumns(), 0);
}

TEST_F(PresentationFixture, LongKindNamesKeepTheItemWithin255Characters)
{
    struct LongKind : CPResourceSet {
        using CPResourceSet::CPResourceSet;
        Str255& GetKindName(Str255& name) override
        {
            // 253 letters plus "..." make 256 characters, one too many, so the last dot is cut and
            // the text ends in two.
            name = Str255::FromBytes(std::string(253, 'k'));
            return name;
        }
    } set(storage, FourCharLo("LCOM"), -1);
    CPMenu menu;
    CPListHeaderView::BuildHeaderMenu(menu, &set, nullptr);
    const std::string text = TextOf(menu, 4);
    ASSERT_EQ(text.size(), 255u);
    EXPECT_EQ(text.substr(251), "kk..");
}

TEST(Menu, ScriptedUserChoosesMenuItems)
{
    CPMenu menu;
    AddItems(menu, {"Copier", "Exporter"});
    CPTextSizesMenu sizes;
    menu.AppendSubMenu(Str255::FromUtf8("Taille"), 0, &sizes);
    port::gui::ScriptedUser user;
    // Item 3 opens the sizes submenu and its item 4 is size 12; the second step answers the next
    // PopUp with an escape.
    user.ChooseMenu({3, 4}).EscapeMenu();
    int16_t menuId = 0, item = 0;
    EXPECT_EQ(menu.PopUp(0, nullptr, {}, &menuId, &item), 3);
    EXPECT_EQ(menuId, CPTextSizesMenu::kMenuId);
    EXPECT_EQ(sizes.GetSize(item), 12);
    EXPECT_EQ(menu.PopUp(0, nullptr, {}, &menuId, &item), 0);
    EXPECT_EQ(user.PendingSteps(), 0u);
}
