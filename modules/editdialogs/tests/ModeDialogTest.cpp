/*
 * Scripts a user against the payment mode dialog, 1021, and compares what its controls showed with
 * the Mode that came back. The steps are queued on mUser first; the later call to Edit or
 * CreateRecord opens the dialog and plays them. Check lambdas run while the dialog is open, so
 * they copy control states into locals that are asserted once it has closed. The last test applies
 * the same scheme to ten record dialogs, to measure how much text their fields accept.
 */
#include "modules/editdialogs/tests/ListDialogFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace modedialogtest {

using namespace listdialogtest;

namespace {

class ModeDialogTest : public ListDialogTest {
protected:
    // Opens the dialog on the fixture's account and gives back its answer, true after an accepted
    // OK and false after Cancel. The name is a local, so an edit to it is lost; record is the one
    // result a test can look at.
    bool Edit(Mode& record)
    {
        Str255 name = P("Mode");
        return GetEditDialogServices().EditMode(mCompte, name, record, VRLEditDialogFormat{});
    }
};

// Takes its arguments in the order of the ModeRule members, so the tables below read across:
// Rule(1, 1, 5, 0) is an enabled rule of kind 1 whose date1 is 5 and whose last value is 0.
ModeRule Rule(uint8_t enabled, uint8_t kind, int16_t day1, int16_t day2)
{
    return ModeRule{enabled, kind, day1, day2};
}

} // namespace

TEST_F(ModeDialogTest, ANewModeOpensOnAutresAndIsStoredUnchanged)
{
    std::string type;
    std::string debitKind;
    // These start at the opposite of what is expected, so the test fails if the Check step did not
    // run.
    bool dayShown = true;
    bool chequierChecked = true;
    std::string chequier;
    int32_t focus = 0;
    mUser.In(1021)
        .Check([&] {
            focus = ActiveWindow().GetFocusControl();
            type = Choice(6);
            debitKind = Choice(8);
            // Joined with "or", so a single day field left visible is enough to fail the test.
            dayShown = Shown(11) || Shown(13) || Shown(18) || Shown(20);
            chequierChecked = IsChecked(21);
            chequier = Choice(22);
        })
        .Hit(kOk);
    int16_t id = 0;
    Str255 name = P("Espèces");
    // The set itself opens the dialog here, so the queued steps are played inside this call. The
    // test stops if it fails, because id would then name no stored mode.
    ASSERT_TRUE(mCompte.GetModesSet().CreateRecord(id, name, nullptr));
    EXPECT_EQ(type, "Autres");
    EXPECT_EQ(debitKind, "Immédiat");
    EXPECT_FALSE(dayShown);
    EXPECT_FALSE(chequierChecked);
    EXPECT_EQ(chequier, "choisi lors de la saisie");
    EXPECT_EQ(focus, 4);
    Mode stored;
    mCompte.GetModesSet().ReadRecord(id, stored);
    // Comparing the whole record also covers the members that have no expectation of their own: OK
    // on an untouched dialog must not write a value of its own into any of them.
    EXPECT_TRUE(SameBytes(stored, Mode{}));
}

TEST_F(ModeDialogTest, ATypeChosenSetsItsRules)
{
    struct Case {
        int32_t entry;
        ModeRule debit;
        ModeRule credit;
        uint8_t chequierAtEntry;
        const char* dayCaption;
    };
    // Entry 3 gives debit and credit the same rule, kind 2 with days 31 and 25. Entry 2 gives the
    // debit kind 1 with 5 days, leaves the credit all zero and turns on chequierAtEntry.
    const Case cases[] = {
        {3, Rule(1, 2, 31, 25), Rule(1, 2, 31, 25), 0, "Débit le"},
        {2, Rule(1, 1, 5, 0), Rule(0, 0, 0, 0), 1, "Jours"},
    };
    for (const Case& c : cases) {
        bool captionShown = false;
        bool creditEnabled = true;
        bool chequierEnabled = false;
        mUser.In(1021)
            .Choose(6, c.entry)
            .Check([&] {
                // Kind 1 has its caption in control 9 and kind 2 in control 10, so which control
                // is visible tells which caption is up. The text in dayCaption labels a failure.
                captionShown = Shown(c.debit.kind == 1 ? 9 : 10);
                creditEnabled = ControlEnabled(14);
                chequierEnabled = ControlEnabled(21);
            })
            .Hit(kOk);
        Mode record;
        ASSERT_TRUE(Edit(record));
        EXPECT_TRUE(SameBytes(record.debit, c.debit)) << c.entry;
        EXPECT_TRUE(SameBytes(record.credit, c.credit)) << c.entry;
        EXPECT_EQ(record.chequierAtEntry, c.chequierAtEntry) << c.entry;
        // Choosing a type may tick the cheque book box but picks no book, so the id stays 0 in
        // both cases.
        EXPECT_EQ(record.chequierId, 0);
        EXPECT_TRUE(captionShown) << c.dayCaption;
        // The controls must agree with the record: 14 is enabled just when the credit rule is, and
        // 21 just when the type sets chequierAtEntry.
        EXPECT_EQ(creditEnabled, c.credit.enabled != 0) << c.entry;
        EXPECT_EQ(chequierEnabled, c.chequierAtEntry != 0) << c.entry;
    }
}

TEST_F(ModeDialogTest, ARuleTheTypeLeavesOutKeepsItsDaysShownButDisabled)
{
    // "Carte de crédit" sets both rules to "Différé"; "Chèque" then leaves the credit out.
    bool creditDaysShown = false;
    bool creditDaysEnabled = true;
    bool creditDaysEnabledAgain = false;
    bool debitDayEnabled = false;
    mUser.In(1021)
        .Choose(6, 3)
        .Choose(6, 2)
        .Check([&] {
            // Both days must still be visible, while one enabled day is enough to fail the next
            // flag. Together they tell a disabled rule from a hidden one.
            creditDaysShown = Shown(18) && Shown(20);
            creditDaysEnabled = ControlEnabled(18) || ControlEnabled(20);
            debitDayEnabled = Shown(11) && ControlEnabled(11);
        })
        .Choose(6, 3)
        .Check([&] { creditDaysEnabledAgain = ControlEnabled(18) && ControlEnabled(20); })
        .Hit(kOk);
    Mode record;
    ASSERT_TRUE(Edit(record));
    EXPECT_TRUE(creditDaysShown);
    EXPECT_FALSE(creditDaysEnabled);
    EXPECT_TRUE(debitDayEnabled);
    EXPECT_TRUE(creditDaysEnabledAgain); // with a type that has a credit
}

TEST_F(ModeDialogTest, DaysOutsideTheirRangeAreRefusedWithTheRangeText)
{
    struct Case {
        ModeRule rule;
        const char* typed;
        std::string message;
    };
    // The range depends on the kind of rule. Kind 2 holds a day of the month, so 0 and 32 fall
    // just outside its two ends; kind 1 holds a number of days, bounded by what 16 bits can keep,
    // which 40000 exceeds.
    const Case cases[] = {
        {Rule(1, 2, 31, 25), "0", "Cette valeur doit être comprise entre 1 et 31."},
        {Rule(1, 2, 31, 25), "32", "Cette valeur doit être comprise entre 1 et 31."},
        {Rule(1, 1, 5, 0), "40000", "Cette valeur doit être comprise entre -32768 et 32767."},
    };
    for (const Case& c : cases) {
        Mode record;
        record.debit = c.rule;
        const Mode before = record;
        // Calls recorded for the previous case would otherwise be counted in the check for exactly
        // one alert.
        mServices.ClearCalls();
        // The refused OK leaves the dialog open, and Cancel then closes it. That is why Edit
        // answers false and the record must equal its copy byte for byte.
        mUser.In(1021).Check([&] { ActiveWindow().SetControlText(11, c.typed); }).Hit(kOk).Hit(kCancel);
        EXPECT_FALSE(Edit(record)) << c.typed;
        EXPECT_TRUE(SameBytes(record, before));
        const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u) << c.typed;
        EXPECT_EQ(alerts[0].text, c.message);
    }
}

TEST_F(ModeDialogTest, OkReadsTheDaysAndCutsTheCardTexts)
{
    Mode record;
    record.type = 9; // a type the list lacks
    record.debit = Rule(1, 1, 5, 0);
    // "1-2" is no whole number: refused with its message, never read as 12.
    mUser.In(1021)
        .Check([] { ActiveWindow().SetControlText(11, "1-2"); })
        .Hit(kOk)
        .Check([] {
            ActiveWindow().SetControlText(11, "12");
            ActiveWindow().SetControlText(31, "123456789012345678901234");
            ActiveWindow().SetControlText(29, std::string(35, 'H'));
        })
        .Hit(kOk);
    ASSERT_TRUE(Edit(record));
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text,
              "Veuillez saisir un nombre entier. La virgule marque les décimales ; le point et "
              "l'espace ne séparent que les milliers.");
    // A type that the list cannot show must survive OK. Falling back to a listed one would change
    // the record although the user chose nothing.
    EXPECT_EQ(record.type, 9);
    EXPECT_EQ(record.debit.date1, 12);
    EXPECT_EQ(Str255(record.cardNumber).ToUtf8(), "12345678901234567890");
    EXPECT_EQ(Str255(record.cardHolder).ToUtf8(), std::string(30, 'H'));
}

TEST_F(ModeDialogTest, PickingAChequeBookChecksItsBox)
{
    Chequier book;
    Str255 bookName = P("CCP");
    mCompte.GetChequiersSet().AddRecord(1, bookName, book, nullptr);
    int32_t entry = 0;
    bool checkedAfter = false;
    // A first run, cancelled, just counts the entries of the list, the last of which is the new
    // book. It has to be a run of its own because Choose below takes the entry number when the
    // step is queued, before the second dialog opens.
    mUser.In(1021)
        .Check([&] {
            port::gui::DialogComboBox combo(&ActiveWindow(), 22);
            entry = combo.Count();
        })
        .Hit(kCancel);
    Mode record;
    EXPECT_FALSE(Edit(record));
    ASSERT_GT(entry, 0);
    mUser.In(1021).Choose(22, entry).Check([&] { checkedAfter = IsChecked(21); }).Hit(kOk);
    ASSERT_TRUE(Edit(record));
    EXPECT_TRUE(checkedAfter);
    // The record keeps the id under which the book was added, not its place in the list. The box
    // shows checked for a picked book, yet chequierAtEntry stays 0.
    EXPECT_EQ(record.chequierId, 1);
    EXPECT_EQ(record.chequierAtEntry, 0);
}

// Every text field of the record dialogs whose record keeps fewer characters than a field
// would show takes no more while a person types: what shows is what is kept. Record names keep
// 99 characters; the card's holder 30, number 20 and call number 14.
TEST_F(ModeDialogTest, TextFieldsTakeNoMoreThanTheirRecordKeeps)
{
    struct Field {
        int tab; // the tab that shows it (0-based), -1 for a dialog without tabs
        int32_t id;
        size_t keeps;
    };
    const VRLEditDialogFormat format{};
    Str255 name = P("Nom");
    Mode mode;
    Categorie categorie;
    Affectation affectation;
    Chequier chequier;
    Poste poste;
    Titre titre;
    OpPredefinie predefinie;
    OperationAuto automatique;
    SousOpPredefinie sousPredefinie;
    Simulation simulation;
    CPArray_T<int16_t> splitLines;
    bool hasLoan = false;
    PlacementEmprunt loan;
    int16_t posteId = 0;
    VRLEditDialogServices& services = GetEditDialogServices();
    const struct {
        const char* name;
        int32_t templateId;
        std::vector<Field> fields;
        // Opens the dialog. It is kept as a function so that the script can be queued before the
        // dialog starts; the lambdas refer to the locals above.
        std::function<bool()> run;
    } dialogs[] = {
        {"mode",
         1021,
         {{0, 4, 99}, {1, 29, 30}, {1, 31, 20}, {1, 36, 14}},
         [&] { return services.EditMode(mCompte, name, mode, format); }},
        {"catégorie",
         1004,
         {{-1, 4, 99}},
         [&] { return services.EditCategorie(name, categorie, false, nullptr, posteId, format); }},
        {"affectation",
         1045,
         {{-1, 4, 99}},
         [&] { return services.EditAffectation(name, affectation, format); }},
        {"chéquier", 1020, {{-1, 4, 99}}, [&] { return services.EditChequier(name, chequier); }},
        {"poste", 1028, {{-1, 4, 99}}, [&] { return services.EditPoste(name, poste, nullptr); }},
        {"titre", 1018, {{-1, 4, 99}}, [&] { return services.EditTitre(mCompte, name, titre, 0); }},
        {"prédéfinie",
         1016,
         {{0, 4, 99}},
         [&] { return services.EditOpPredefinie(mCompte, name, predefinie, splitLines); }},
        {"automatique",
         1002,
         {{0, 4, 99}},
         [&] { return services.EditOperationAuto(mCompte, name, automatique, splitLines, hasLoan, loan); }},
        {"sous-opération prédéfinie",
         1017,
         {{0, 4, 99}},
         [&] { return services.EditSousOpPredefinie(mCompte, name, sousPredefinie); }},
        {"simulation",
         1003,
         {{-1, 4, 99}},
         [&] { return services.EditSimulation(mCompte, name, simulation); }},
    };
    for (const auto& dialog : dialogs) {
        mUser.In(dialog.templateId);
        for (const Field& field : dialog.fields) {
            // The tab is set on control 5 and then hit, so that the dialog can act on the change
            // before a field of that tab takes the focus.
            if (field.tab >= 0)
                mUser.Check([field] { ActiveWindow().SetCurrentTab(5, field.tab); }).Hit(5);
            // The whole old text is selected so that typing replaces it. Otherwise the "Nom"
            // already there would take up 3 of the 99 characters and the comparison would fail.
            mUser.Check([field] { ActiveWindow().SetFocusControl(field.id); })
                .Check([field] { ActiveWindow().SetSelection(field.id, 0, -1); })
                .Type(std::string(field.keeps + 3, '7'))
                .Check([&dialog, field] {
                    EXPECT_EQ(ControlText(field.id), std::string(field.keeps, '7'))
                        << dialog.name << " " << field.id;
                });
        }
        // Cancel keeps the typed text out of name, which the dialogs of the table share.
        mUser.Hit(kCancel);
        EXPECT_FALSE(dialog.run()) << dialog.name;
    }
}

}  // namespace modedialogtest
