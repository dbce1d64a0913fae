/*
 * Checks two controls over the port's widgets: a menu whose items count from 1, with 0 for no
 * selection, and an edit field that filters and limits what is typed. Keys go in through the
 * field's underlying control, as a user's would, and are read back through GetText.
 */
#include "ui/views/CPControl.h"
#include "foundation/Str255.h"
#include "port/gui/ComboControl.h"
#include "port/gui/EditControl.h"
#include "ui/views/CPEditField.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>

TEST(MenuControl, ItemsCountFromOne)
{
    auto top = MakeTopWindow();
    port::gui::ComboControl combo(top.get(), {0, 0, 100, 20});
    for (const char* text : {"Janvier", "Mars", "Avril"})
        combo.AddEntry(text);
    CPMenuControl control(&combo);
    EXPECT_EQ(control.GetSelectedItem(), 0);
    control.SelectItem(3);
    EXPECT_EQ(control.GetSelectedItem(), 3);

    // A menu without a combo ignores a selection and keeps answering 0.
    CPMenuControl none(nullptr);
    none.SelectItem(2);
    EXPECT_EQ(none.GetSelectedItem(), 0);
}

namespace {

class NoDigitsField : public CPEditField {
public:
    bool AcceptKey(uint8_t character, int32_t) override { return !std::isdigit(character); }
};

} // namespace

TEST(EditField, LimitsFiltersAndReadsAtMost254Characters)
{
    auto top = MakeTopWindow();
    NoDigitsField field;
    EXPECT_EQ(field.GetMaxChars(), 255);
    field.Create(top.get(), {0, 0, 200, 20});
    field.SetMaxChars(10);
    // Eleven letters are typed; the limit of 10 refuses the k.
    for (char c : std::string("abcdefghijk"))
        field.GetControl()->Type(uint8_t(c));
    Str255 text;
    EXPECT_EQ(field.GetText(text).View(), "abcdefghij");

    field.SetMaxChars(400);
    field.ClearText();
    field.GetControl()->Type('1');
    field.GetControl()->Type('x');
    EXPECT_EQ(field.GetText(text).View(), "x");

    // Text set on the control directly passes by the typing limit, so 300 characters get in and
    // GetText cuts them to 254.
    field.GetControl()->SetText(std::string(300, 'z'));
    EXPECT_EQ(field.GetText(text).GetLength(), 254);
    field.SetText(Str255());
    EXPECT_EQ(field.GetText(text).GetLength(), 0);
    field.SetText(Str255::FromUtf8("Dépôt"));
    EXPECT_EQ(field.GetText(text).ToUtf8(), "Dépôt");
}
