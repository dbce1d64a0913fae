/*
 * Covers the dialogs that carry a colour, namely the colour chooser (template 106), the category
 * dialog (1004) and the budget line dialog (1028), along with the affectation dialog (1045) and
 * its amount field. Records are put straight into the group's sets by the fixture, then edited
 * either through those sets or by calling the dialog directly. The chooser opens on top of its
 * parent, so scripts name the expected window with In() at each change. Values that exist only
 * while a window is open are captured in Check steps and compared after the call returns.
 */
#include "foundation/CPArray.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "modules/editdialogs/ChooseGroupColor.h"
#include "modules/editdialogs/EditCategorieDialog.h"
#include "modules/editdialogs/tests/ListDialogFixture.h"

namespace colourdialogstest {

using namespace listdialogtest;

namespace {

// Two decimals, no currency named.
VRLEditDialogFormat Format(bool thousands)
{
    VRLEditDialogFormat format;
    format.thousandsSeparator = thousands;
    return format;
}

class ColourDialogsTest : public ListDialogTest {
protected:
    // Stores the line without running a dialog, with an empty list of budget items.
    int16_t AddPoste(const char* name, int16_t color = 0)
    {
        Str255 recordName = P(name);
        Poste record;
        record.color = color;
        CPArray_T<BudgetItem> none;
        VRLUserPostesSet& postes = mGroupe.GetPostesSet();
        const int16_t id = postes.NewUniqueId();
        postes.AddRecordWithItems(id, recordName, record, none, nullptr);
        return id;
    }
    int16_t AddGroupCategorie(const char* name)
    {
        Str255 recordName = P(name);
        VRLUserCategoriesSet& categories = mGroupe.GetCategoriesSet();
        const int16_t id = categories.NewUniqueId();
        categories.AddRecord(id, recordName, Categorie{}, nullptr);
        return id;
    }
    // An empty answer means that the category is filed under no budget line.
    std::string PosteOf(const char* category)
    {
        Str255 poste;
        return mGroupe.GetCategoriePoste(P(category), poste) ? poste.ToUtf8() : "";
    }
};

} // namespace

TEST_F(ColourDialogsTest, TheChooserListsTheGroupsThirtyTwoColours)
{
    WindowPosition where{-1, -1};
    int16_t id = 0;
    CPRGBColor color{};
    // Starts with a text that is no colour's name here, so that finding "Uni" afterwards proves it
    // was written.
    Str255 name = P("avant");
    uint8_t key = 0;
    int16_t modifiers = 0;
    int32_t rows = 0;
    bool firstSelected = false;
    std::string title;
    mUser.In(106)
        .Check([&] {
            port::gui::DialogListBox list(&ActiveWindow(), 3);
            rows = list.Count();
            // Rows count from 0 and match the colour ids: the first row is id 0 and the last of
            // the 32 is id 31.
            firstSelected = list.IsSelected(0);
            title = Caption();
        })
        .Hit(kOk);
    ASSERT_TRUE(ChooseGroupColor(id, color, name, key, modifiers, where));
    EXPECT_EQ(rows, 32);
    EXPECT_TRUE(firstSelected);
    EXPECT_EQ(title, "Nom de la couleur ?");
    EXPECT_EQ(id, 0);
    EXPECT_EQ(name.ToUtf8(), "Uni");

    mUser.In(106).Key(port::gui::kKeyEnd).Hit(kOk);
    ASSERT_TRUE(ChooseGroupColor(id, color, name, key, modifiers, where));
    EXPECT_EQ(id, 31);
    const CPRGBColor chosen = color;
    const std::string chosenName = name.ToUtf8();

    where = {-1, -1};
    // Another row is picked before the cancel, so keeping id 31 shows that the selection alone
    // changes nothing.
    mUser.In(106).ClickRow(3, 2).Hit(kCancel);
    EXPECT_FALSE(ChooseGroupColor(id, color, name, key, modifiers, where));
    EXPECT_EQ(id, 31);
    EXPECT_TRUE(SameBytes(color, chosen));
    EXPECT_EQ(name.ToUtf8(), chosenName);
    // The window position is the exception to the cancel: it is handed back even though the choice
    // is dropped.
    EXPECT_NE(where.h, -1);
}

TEST_F(ColourDialogsTest, AnAccountsCategoryHasNoBudgetLineRow)
{
    int32_t okTop = 0;
    int32_t colorTop = 0;
    int32_t height = 0;
    // Both start as true and are expected to be false, so they also prove that the check step ran.
    bool posteShown = true;
    bool hiddenShown = true;
    mUser.In(1004)
        .Check([&] {
            okTop = Top(kOk);
            colorTop = Top(15);
            height = ClientHeight();
            posteShown = Shown(9) || Shown(10);
            hiddenShown = Shown(12) || Shown(13) || Shown(14);
        })
        .Hit(kCancel);
    int16_t id = 0;
    Str255 name = P("Loyer");
    // The set runs the dialog itself, and a cancel must leave it without a new record.
    EXPECT_FALSE(mCompte.GetCategoriesSet().CreateRecord(id, name, nullptr));
    EXPECT_EQ(mCompte.GetCategoriesSet().Count(), 0);
    // The template's OK at 150, colour box at 151, height 179 (pixels), all 75 higher.
    EXPECT_EQ(okTop, 75);
    EXPECT_EQ(colorTop, 76);
    EXPECT_EQ(height, 104);
    EXPECT_FALSE(posteShown);
    EXPECT_FALSE(hiddenShown);
}

// The objective reads as every typed amount: the decimal comma, '.' and blanks only grouping
// thousands; "1234.5" (a '.' as decimal mark) is refused rather than read another way.
TEST_F(ColourDialogsTest, TheObjectiveReadsTypedAmountsAndRefusesOtherText)
{
    struct Case {
        const char* typed;
        bool accepted;
        double stored;
    };
    // A comma is the decimal mark and a '.' must be followed by a full group of three digits, so
    // "1.234,5" is 1234.5 but "1234.5" is refused. "12,345" is refused too, having three decimals
    // where the format has two.
    const Case cases[] = {{"1 234,5", true, 1234.5}, {"1.234,5", true, 1234.5}, {"1234.5", false, 0.0},
                          {"12x", false, 0.0},       {"12,345", false, 0.0}};
    for (const Case& c : cases) {
        Categorie record;
        record.objective = 7.0;
        Str255 name = P("Loyer");
        mServices.ClearCalls();
        // As pasted: the field takes whatever text.
        mUser.In(1004).Check([&] { ActiveWindow().SetControlText(8, c.typed); }).Hit(kOk);
        // Only a refused OK leaves the dialog open and needs a second step; queued for an accepted
        // case, it would be left over in the script.
        if (!c.accepted)
            mUser.In(1004).Hit(kCancel);
        int16_t poste = 0;
        EXPECT_EQ(EditCategorieDialog(name, record, false, nullptr, poste, false, Format(true)), c.accepted)
            << c.typed;
        // A stored value of 0.0 in the table means "unchanged", so the record must still hold its
        // initial 7.0. An accepted amount of zero could not be expressed this way.
        EXPECT_DOUBLE_EQ(record.objective, c.stored == 0.0 ? 7.0 : c.stored) << c.typed;
        EXPECT_EQ(mServices.CallsOf(CPDialogCallKind::kAlert).size(), c.accepted ? 0u : 1u) << c.typed;
    }
}

TEST_F(ColourDialogsTest, AnExistingGroupCategoryChoosesItsBudgetLine)
{
    AddPoste("Maison");
    AddPoste("Loisirs");
    const int16_t loyer = AddGroupCategorie("Loyer");
    // Links the two by name, so both records have to be in the group first.
    ASSERT_TRUE(mGroupe.SetCategoriePoste(P("Loyer"), P("Maison"), false));

    // Annuler after choosing another line leaves the category where it was.
    std::string shown;
    int32_t okTop = 0;
    int32_t height = 0;
    int32_t unfiled = 0;
    mUser.In(1004)
        .Check([&] {
            shown = Choice(10);
            okTop = Top(kOk);
            height = ClientHeight();
            port::gui::DialogComboBox combo(&ActiveWindow(), 10);
            // The list counts from 0 while Choose() is given a position counted from 1: an entry
            // at index 2 becomes 3. This leaves 0 free to mean "not found", which is tested
            // further down. The text is converted to UTF-8 before comparing because of its accent.
            for (int32_t entry = 0; entry < combo.Count(); ++entry)
                if (Str255::FromBytes(combo.Text(entry)).ToUtf8() == "Non affecté")
                    unfiled = entry + 1;
        })
        .Hit(kCancel);
    Str255 name = P("Loyer");
    EXPECT_FALSE(mGroupe.GetCategoriesSet().ModifyRecord(loyer, name, nullptr));
    EXPECT_EQ(shown, "Maison");
    // With the budget line row shown, the controls sit 25 pixels lower than in an account's
    // category (100 against 75), and the window is taller by the same amount (129 against 104).
    EXPECT_EQ(okTop, 100);
    EXPECT_EQ(height, 129);

    EXPECT_EQ(PosteOf("Loyer"), "Maison");
    ASSERT_GT(unfiled, 0);

    // A new category of the group is laid out as an account's.
    bool posteShown = true;
    mUser.In(1004).Check([&] { posteShown = Shown(10); }).Hit(kOk);
    int16_t id = 0;
    Str255 newName = P("Cinéma");
    EXPECT_TRUE(mGroupe.GetCategoriesSet().CreateRecord(id, newName, nullptr));
    EXPECT_FALSE(posteShown);
    mUser.In(1004).Choose(10, unfiled).Hit(kOk);
    EXPECT_TRUE(mGroupe.GetCategoriesSet().ModifyRecord(loyer, name, nullptr));
    // Choosing "Non affecté" and confirming takes the category out of "Maison".
    EXPECT_EQ(PosteOf("Loyer"), "");
}

TEST_F(ColourDialogsTest, TheColourBoxAndSampleChooseAndRemoveTheColour)
{
    // A click on the unchecked box opens the chooser, whose cancel changes nothing; the sample
    // opens it too; a click on the checked box removes the colour.
    Categorie record;
    // Starts without a colour, so the box is unchecked and the first hit on it opens the chooser.
    record.color = 0;
    Str255 name = P("Loyer");
    int16_t poste = 0;
    bool boxAfterChoice = false;
    std::string sample;
    // The In() calls follow the windows as they open and close: category, chooser cancelled,
    // category, chooser confirmed, category. A chooser opening at another point would no longer
    // match the script.
    mUser.In(1004)
        .Hit(15)
        .In(106)
        .Hit(kCancel)
        .In(1004)
        .Hit(16)
        .In(106)
        .ClickRow(3, 3)
        .Hit(kOk)
        .In(1004)
        .Check([&] {
            boxAfterChoice = IsChecked(15);
            sample = ControlText(16);
        })
        .Hit(kOk);
    ASSERT_TRUE(EditCategorieDialog(name, record, false, nullptr, poste, false, Format(false)));
    EXPECT_TRUE(boxAfterChoice);
    EXPECT_EQ(sample, "Prévu");
    // Row 3 of the chooser is colour id 3, and "Prévu" is its name in the sample.
    EXPECT_EQ(record.color, 3);

    bool boxAfterRemoval = true;
    // The record still holds colour 3 from the first run, so the box is checked and the hit
    // removes the colour without any step for template 106.
    mUser.In(1004)
        .Hit(15)
        .Check([&] {
            boxAfterRemoval = IsChecked(15);
            sample = ControlText(16);
        })
        .Hit(kOk);
    ASSERT_TRUE(EditCategorieDialog(name, record, false, nullptr, poste, false, Format(false)));
    EXPECT_FALSE(boxAfterRemoval);
    EXPECT_EQ(sample, "");
    EXPECT_EQ(record.color, 0);

    // "Uni" (id 0) is no colour.
    mUser.In(1004)
        .Hit(16)
        .In(106)
        .ClickRow(3, 0)
        .Hit(kOk)
        .In(1004)
        .Check([&] { boxAfterChoice = IsChecked(15); })
        .Hit(kOk);
    ASSERT_TRUE(EditCategorieDialog(name, record, false, nullptr, poste, false, Format(false)));
    EXPECT_FALSE(boxAfterChoice);
    // The colour was already 0 before this run, so the check is that confirming the first row does
    // not turn the box on.
    EXPECT_EQ(record.color, 0);
}

TEST_F(ColourDialogsTest, OkWritesTheHiddenAccountNumberAndFlags)
{
    Categorie record;
    record.kind = 2;
    record.objective = 0.1234567;
    // The literal is split because a hexadecimal escape takes in every hex digit after it: written
    // in one piece, the letters A to F would become part of the length byte.
    const char number[] = "\x10"
                          "ABCDEFGHIJKLMNOP"; // a damaged length of 16
    // The length byte plus the 16 letters.
    std::memcpy(&record.byte20, number, 17);
    // Set after the copy, so these two values stand whatever bytes the copy reached.
    record.byte35 = 7;
    record.byte36 = 0;
    Str255 name = P("Loyer");
    int16_t poste = 0;
    mUser.In(1004).Hit(kOk);
    ASSERT_TRUE(EditCategorieDialog(name, record, false, nullptr, poste, false, Format(false)));
    // The length is brought down to 14 and the text cut with it, losing the final O and P.
    EXPECT_EQ(record.byte20, 14);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record.byte20) + 1, 14), "ABCDEFGHIJKLMN");
    // Any non-zero flag is stored as 1, so the 7 becomes 1 while a 0 stays 0.
    EXPECT_EQ(record.byte35, 1);
    EXPECT_EQ(record.byte36, 0);
    EXPECT_EQ(record.kind, 2);
    // The field shows two decimals, yet an amount nobody touched keeps its full stored value
    // instead of the rounded text.
    EXPECT_DOUBLE_EQ(record.objective, 0.1234567);
}

TEST_F(ColourDialogsTest, ANewBudgetLineStoresItsNameAndColour)
{
    // The reserved bytes get the values 1, 2, 3 and so on, so that clearing or shifting them in
    // the dialog would be noticed.
    Poste pattern;
    for (uint8_t i = 0; i < sizeof pattern.reserved2; ++i)
        pattern.reserved2[i] = uint8_t(i + 1);
    VRLUserPostesSet& postes = mGroupe.GetPostesSet();

    // Blank names are refused; the line then takes the name typed.
    mServices.ClearCalls();
    std::string offered;
    // One dialog and two OKs: three blanks count as an empty name and are refused, then the second
    // text is accepted in the same window.
    mUser.In(1028)
        .Check([&] { offered = ControlText(4); })
        .Check([] { ActiveWindow().SetControlText(4, "   "); })
        .Hit(kOk)
        .Check([] { ActiveWindow().SetControlText(4, "Maison"); })
        .Hit(kOk);
    Poste record = pattern;
    Str255 name = P("Nouveau poste");
    ASSERT_TRUE(GetEditDialogServices().EditPoste(name, record, nullptr));
    EXPECT_EQ(offered, "Nouveau poste");
    EXPECT_EQ(name.ToUtf8(), "Maison");
    EXPECT_EQ(record.color, 0);
    EXPECT_TRUE(SameBytes(record.reserved2, pattern.reserved2));
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Cette zone de texte est obligatoire.");

    // Through the set: a colour chosen then Annuler stores nothing.
    const int16_t maison = AddPoste("Maison", 4);
    // The chooser is confirmed but its parent is cancelled. The colour picked there is held by the
    // dialog until its own OK, so the stored 4 remains.
    mUser.In(1028).Hit(6).In(106).ClickRow(3, 5).Hit(kOk).In(1028).Hit(kCancel);
    name = P("Maison");
    EXPECT_FALSE(postes.ModifyRecord(maison, name, nullptr));
    postes.ReadRecord(maison, record);
    EXPECT_EQ(record.color, 4);
}

TEST_F(ColourDialogsTest, AnAffectationShowsItsObjectiveWithTheGroupsSettings)
{
    mGroupe.GetSettings().thousandsSeparator = 1;
    std::string shown;
    mUser.In(1045).Check([&] { shown = ControlText(6); }).Hit(kOk);
    int16_t id = 0;
    Str255 name = P("Vacances");
    ASSERT_TRUE(mCompte.GetAffectationsSet().CreateRecord(id, name, nullptr));
    EXPECT_EQ(shown, "0,00");

    Affectation record;
    record.objective = 12345.0;
    name = P("Vacances");
    mUser.In(1045)
        .Check([&] { shown = ControlText(6); })
        .Check([] { ActiveWindow().SetControlText(6, "12 345,50"); })
        .Hit(kOk);
    // The format is passed in directly here, giving two decimals with grouping: 12345 is shown as
    // "12 345,00", and the typed "12 345,50" reads back as 12345.5.
    ASSERT_TRUE(GetEditDialogServices().EditAffectation(name, record, VRLEditDialogFormat{2, true, nullptr}));
    EXPECT_EQ(shown, "12 345,00");
    EXPECT_DOUBLE_EQ(record.objective, 12345.5);
}

}  // namespace colourdialogstest
