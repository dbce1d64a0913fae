// The cheque number field and the cheque book, bank contact, security and transfer options
// dialogs, driven by the scripted user.

#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/StoredFormatReaders.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/AskVirementOptions.h"
#include "modules/editdialogs/EditChequierDialog.h"
#include "modules/editdialogs/EditContactDialog.h"
#include "modules/editdialogs/EditOpPredefinieDialog.h"
#include "modules/editdialogs/EditOperationAutoDialog.h"
#include "modules/editdialogs/EditSimulationDialog.h"
#include "modules/editdialogs/EditSousOpPredefinieDialog.h"
#include "modules/editdialogs/EditTitreDialog.h"
#include "modules/editdialogs/VRLCompteNoChequieTextItem.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/editdialogs/tests/ListActionDialogFixture.h"

#include <string>

namespace recorddialogstest {

using namespace editdialogtest;

namespace {

constexpr int32_t kOk = CPDialog::kOkId;

} // namespace

TEST_F(ListActionDialogTest, ChequeNumberFieldShowsSevenDigitsOnceSetAgain)
{
    CPDialog dialog(1020);
    VRLCompteNoChequieTextItem item(&dialog, 6, 42, 0, 9999999, false);
    // The constructor shows the number unpadded; only SetLong pads it to seven digits.
    EXPECT_EQ(dialog.GetWindow()->GetControlText(6), "42");
    const std::string range = "Cette valeur doit être comprise entre 0 et 9999999.";
    const struct {
        int32_t value;
        const char* shown;
        std::string refusal; // empty when valid
        int32_t read;
    } cases[] = {
        {42, "0000042", "", 42},
        {0, "0000000", "", 0},
        {10000000, "10000000", range, 10000000},
        // A minus among the digits is no whole number: refused as such, read as none.
        {-5, "00000-5",
         "Veuillez saisir un nombre entier. La virgule marque les décimales ; le point et l'espace ne "
         "séparent que les milliers.",
         0}};
    for (const auto& c : cases) {
        item.SetLong(c.value);
        EXPECT_EQ(dialog.GetWindow()->GetControlText(6), c.shown);
        // GetLong does not enforce the range: 10000000 is read back in full even though Validate
        // refuses it.
        EXPECT_EQ(item.GetLong(), c.read) << c.shown;
        Str255 message;
        EXPECT_EQ(item.Validate(message), c.refusal.empty()) << c.shown;
        if (!c.refusal.empty()) {
            EXPECT_EQ(message.ToUtf8(), c.refusal);
        }
    }
    // A plain "-5" put straight into the field is refused as well, not just the padded "00000-5"
    // that SetLong produces.
    dialog.GetWindow()->SetControlText(6, "-5");
    Str255 message;
    EXPECT_FALSE(item.Validate(message));
}

TEST_F(ListActionDialogTest, NewChequeBookConfirmedAtOnceKeepsItsDefaults)
{
    Str255 name = P("Chéquier 1");
    Chequier book;
    mUser.In(1020).Hit(kOk);
    ASSERT_TRUE(EditChequierDialog(name, book));
    // The defaults describe cheques 1000000 to 1000049. nextOffset counts from 1, so 1 means that
    // the first cheque is the next to be used.
    EXPECT_EQ(+book.firstNumber, 1000000);
    EXPECT_EQ(+book.count, 50);
    EXPECT_EQ(+book.nextOffset, 1);
    EXPECT_EQ(name.ToUtf8(), "Chéquier 1");
}

TEST_F(ListActionDialogTest, LeavingTheFirstNumberBringsTheNextIntoTheBook)
{
    Str255 name = P("CCP");
    Chequier book;
    std::string first;
    std::string next;
    // The field is focused and emptied first so that the typed digits replace the default number
    // instead of joining it.
    mUser.In(1020)
        .Check([] {
            ActiveWindow().SetFocusControl(6);
            SetControl(6, "");
        })
        .Type("1234")
        .Key(port::gui::kKeyTab)
        .Check([&] {
            first = ControlText(6);
            // Leaving field 6 pads it to seven digits and moves the next number along, because the
            // old 1000000 lies outside a book starting at 1234.
            next = ControlText(10);
        })
        .Hit(kOk);
    ASSERT_TRUE(EditChequierDialog(name, book));
    EXPECT_EQ(first, "0001234");
    EXPECT_EQ(next, "0001234");
    EXPECT_EQ(+book.firstNumber, 1234);
    EXPECT_EQ(+book.nextOffset, 1);

    // OK straight from the field corrects the next number first.
    mUser.In(1020)
        .Check([] {
            ActiveWindow().SetFocusControl(6);
            SetControl(6, "");
        })
        .Type("5000")
        .Hit(kOk);
    ASSERT_TRUE(EditChequierDialog(name, book));
    // The next number still read 1234 when OK was hit. Had it not been moved to 5000 before the
    // check, it would have fallen outside cheques 5000 to 5049 and been refused.
    EXPECT_EQ(+book.firstNumber, 5000);
    EXPECT_EQ(+book.nextOffset, 1);
}

TEST_F(ListActionDialogTest, NextNumberMustLieInTheBook)
{
    Str255 name = P("CCP");
    Chequier book;
    // Ten cheques from 100 end at 109. Offset 11 shows as 100 + 11 - 1 = 110, which OK refuses, so
    // a used-up book cannot be confirmed unchanged; 109 is then stored as offset 10.
    book.firstNumber = 100;
    book.count = 10;
    book.nextOffset = 11; // used up: one past the last cheque
    int32_t start = -1;
    int32_t end = -1;
    std::string next;
    mUser.In(1020)
        .Hit(kOk)
        .Check([&] {
            ActiveWindow().GetSelection(10, start, end);
            next = ControlText(10);
        })
        .Check([] { SetControl(10, "109"); })
        .Hit(kOk);
    ASSERT_TRUE(EditChequierDialog(name, book));
    EXPECT_EQ(Said(CPDialogCallKind::kMessage),
              std::vector<std::string>{"Le n° du prochain chèque est hors du chéquier !"});
    EXPECT_EQ(next, "110");
    // After the refusal the whole of "110" is selected, ready to be typed over.
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(+book.nextOffset, 10);
}

TEST_F(ListActionDialogTest, ChequeBookPrefixIsCutAndABlankNameRefused)
{
    Str255 name = P("CCP");
    Chequier book;
    // Three spaces count as an empty name: the first OK is refused and the dialog stays open for
    // the second set of values.
    mUser.In(1020)
        .Check([] { SetControl(4, "   "); })
        .Hit(kOk)
        .Check([] {
            SetControl(4, "Poste");
            SetControl(12, "ABCDEFGH");
        })
        .Hit(kOk);
    ASSERT_TRUE(EditChequierDialog(name, book));
    EXPECT_EQ(Said(CPDialogCallKind::kAlert),
              std::vector<std::string>{"Cette zone de texte est obligatoire."});
    // Eight letters were entered and six are kept; the excess is cut silently, as the single alert
    // belongs to the blank name.
    EXPECT_EQ(PString(book.prefix), "ABCDEF");
    EXPECT_EQ(name.ToUtf8(), "Poste");
}

TEST_F(ListActionDialogTest, ContactOpensOnItsFunctionAndCutsItsTexts)
{
    BankContact contact;
    SetPString(contact.function, "Conseiller");
    int32_t focus = 0;
    mUser.In(1013)
        .Check([&] {
            focus = ActiveWindow().GetFocusControl();
            // Each text is longer than its field holds: 45 characters are cut to 40, 31 to 30 and
            // 25 to 20, without stopping OK.
            SetControl(6, std::string(45, 'f'));
            SetControl(4, std::string(31, 'n'));
            SetControl(8, std::string(25, '0'));
        })
        .Hit(kOk);
    ASSERT_TRUE(EditContactDialog(contact));
    // Control 6 holds the function, so that is where the dialog opens, although the name in
    // control 4 has the lower number.
    EXPECT_EQ(focus, 6);
    EXPECT_EQ(PString(contact.function), std::string(40, 'f'));
    EXPECT_EQ(PString(contact.name), std::string(30, 'n'));
    EXPECT_EQ(PString(contact.telephone), std::string(20, '0'));
}

TEST_F(ListActionDialogTest, NewSecurityWantsANameAndBothPrices)
{
    Str255 name = P("");
    Titre titre;
    std::string title;
    // Taken before the dialog opens, as a lower bound for the update time that OK stamps on the
    // security.
    const int32_t before = GetCurrentDateTime();
    // Each OK stops at the first missing value, so the script fills one more field after each
    // refusal: the name, then the buying price in 16, then the selling price in 18. The three
    // alerts must come in that order.
    mUser.In(1018)
        .Check([&] { title = Caption(); })
        .Hit(kOk)
        .Check([] { SetControl(4, "ACME"); })
        .Hit(kOk)
        .Check([] { SetControl(16, "10"); })
        .Hit(kOk)
        .Check([] {
            SetControl(18, "11,5");
            SetControl(6, "FR00000000001");
            SetControl(8, "12345678901");
        })
        .Hit(kOk);
    ASSERT_TRUE(EditTitreDialog(mCompte, name, titre, kTitreFocusName));
    EXPECT_EQ(title, "Titre");
    EXPECT_EQ(Said(CPDialogCallKind::kAlert),
              (std::vector<std::string>{
                  "Cette zone de texte est obligatoire.",
                  "Derniers cours connus à l'achat : Cette valeur doit être strictement positive.",
                  "Derniers cours connus à la vente : Cette valeur doit être strictement positive."}));
    EXPECT_EQ(name.ToUtf8(), "ACME");
    // Thirteen characters are cut to twelve, dropping the final 1; the eleven of the other code
    // are cut to ten in the same way.
    EXPECT_EQ(PString(titre.isin), "FR0000000000");
    EXPECT_EQ(PString(titre.sicovam), "1234567890");
    EXPECT_DOUBLE_EQ(+titre.buyPrice, 10.0);
    EXPECT_DOUBLE_EQ(+titre.sellPrice, 11.5);
    EXPECT_GE(titre.updated.Stored(), before);
}

TEST_F(ListActionDialogTest, SecurityTitleShowsItsUpdateAndUneditedPricesStayExact)
{
    // Every day of the window is an update, those stored below 0 too (before 1970, from 2038).
    const std::pair<int32_t, const char*> updates[] = {
        {MakeDate(5, 3, 2024) + 3600, "Titre (au 05/03/24)"},
        {MakeDate(31, 12, 1969), "Titre (au 31/12/1969)"},
        {MakeDate(20, 1, 2038), "Titre (au 20/01/38)"},
        {MakeDate(15, 3, 2040), "Titre (au 15/03/40)"},
        {0, "Titre"},
    };
    // The 20xx years show two digits and 1969 shows all four, so it cannot be taken for 2069. Only
    // a stored 0 means no update and leaves the title bare.
    for (const auto& [updated, expected] : updates) {
        Str255 name = P("ACME");
        Titre titre;
        titre.updated = StoredDate(updated);
        // Four decimals are more than the price field shows. Reading the untouched field back
        // would lose some of them, so the dialog has to keep the stored value.
        titre.buyPrice = 12.3456;
        titre.sellPrice = 13.0;
        std::string title;
        int32_t focus = 0;
        const int32_t before = GetCurrentDateTime();
        mUser.In(1018)
            .Check([&] {
                title = Caption();
                focus = ActiveWindow().GetFocusControl();
            })
            .Hit(kOk);
        ASSERT_TRUE(EditTitreDialog(mCompte, name, titre, kTitreFocusSellPrice));
        EXPECT_EQ(title, expected);
        // The focus argument decides where the dialog opens: kTitreFocusSellPrice is control 18.
        EXPECT_EQ(focus, 18);
        EXPECT_DOUBLE_EQ(+titre.buyPrice, 12.3456);
        // Confirming stamps a new update time even when nothing was edited.
        EXPECT_GE(titre.updated.Stored(), before);
    }
}

// The amounts of a record dialog are asked, shown and read in the currency of the window it was
// opened from (the portfolio, the group's portfolio, the forecast), and kept in the account's:
// every currency a window can show, the account's own included.
TEST_F(ListActionDialogTest, RecordAmountsAreAskedInTheCurrencyTheWindowShows)
{
    constexpr FourCharCode kEUR = FourCharLo("EUR ");
    constexpr FourCharCode kFRF = FourCharLo("FRF ");
    constexpr double kFranc = 6.55957;
    constexpr FourCharCode kUSD = FourCharLo("USD ");
    Devise dollar;
    // A rate is what one unit is worth in the reference currency: a dollar counts 0.9 euro and a
    // franc 1 / 6.55957.
    dollar.rate = 0.9;
    SetPString(dollar.name, "Dollar");
    Str255 dollarCode = Str255::FromUtf8("USD");
    mGroupe.GetDevisesSet().AddRecord(mGroupe.GetDevisesSet().NewUniqueId(), dollarCode, dollar, nullptr);
    Devise franc;
    franc.rate = 1.0 / kFranc;
    SetPString(franc.name, "Franc");
    Str255 code = Str255::FromUtf8("FRF");
    mGroupe.GetDevisesSet().AddRecord(mGroupe.GetDevisesSet().NewUniqueId(), code, franc, nullptr);
    // With a euro account shown in francs, 110 x 6.55957 = 721.55 is displayed, and 750 typed is
    // kept as 750 / 6.55957 unrounded. The initial balance is rounded to the amount decimals
    // instead: 1000 / 6.55957 becomes 152.45. The second row runs the other way: 110 / 6.55957 =
    // 16.77.
    const struct {
        FourCharCode account;
        FourCharCode shown;
        const char* opened; // the stored 110,00 as the field shows it
        const char* title;
        const char* typed;
        double price;   // kept in the account's currency
        double balance; // the initial balance typed as 1000: money of the account
    } cases[] = {
        {kEUR, kFRF, "721,55", "Titre (Franc)", "750", 750.0 / kFranc, 152.45},
        {kFRF, kEUR, "16,77", "Titre (Euro)", "17,50", 17.5 * kFranc, 6559.57},
        {kEUR, kEUR, "110,00", "Titre", "750", 750.0, 1000.0},
        {kFRF, 0, "16,77", "Titre (Euro)", "17,50", 17.5 * kFranc, 6559.57}, // 0: the reference
    };
    Str255 euro = Str255::FromUtf8("EUR");
    Devise reference;
    mGroupe.GetDevisesSet().ReadRecord(mGroupe.GetDevisesSet().IdByName(euro), reference);
    // The reference currency needs a known name here, since the titles expected above quote it as
    // "Euro".
    SetPString(reference.name, "Euro");
    mGroupe.GetDevisesSet().WriteRecord(mGroupe.GetDevisesSet().IdByName(euro), reference);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        mCompte.SetDeviseCode(c.account);
        // Holds until the end of the iteration, so both openings of the dialog below see the same
        // shown currency.
        VRLCompte::ShownDeviseScope shown(mCompte, c.shown);
        Str255 name = P("ACME");
        Titre titre;
        titre.buyPrice = 100.0;
        titre.sellPrice = 110.0;
        std::string opened, title;
        mUser.In(1018)
            .Check([&] {
                opened = ActiveWindow().GetControlText(18);
                title = Caption();
            })
            .Type(c.typed)
            .Check([] { SetControl(12, "1000"); })
            .Hit(kOk);
        ASSERT_TRUE(EditTitreDialog(mCompte, name, titre, kTitreFocusSellPrice));
        EXPECT_EQ(opened, c.opened);
        // The title names the currency only when it differs from the account's.
        EXPECT_EQ(title, c.title);
        // A tolerance is used because the price has been through a multiplication or division by
        // the rate; the balance below is already rounded and is compared more strictly.
        EXPECT_NEAR(+titre.sellPrice, c.price, 1e-9);
        EXPECT_DOUBLE_EQ(+titre.buyPrice, 100.0); // left as shown: kept exact
        EXPECT_DOUBLE_EQ(+titre.initialBalance, c.balance);
        // Opened again in the same window, the typed price reads as typed.
        mUser.In(1018).Check([&] { opened = ActiveWindow().GetControlText(18); }).Hit(kOk);
        ASSERT_TRUE(EditTitreDialog(mCompte, name, titre, kTitreFocusSellPrice));
        // The reopened field shows two decimals, so "750" comes back as "750,00" while "17,50" is
        // expected unchanged.
        EXPECT_EQ(Str255::FromBytes(opened).ToUtf8(), std::string(c.typed).find(',') != std::string::npos
                                                          ? std::string(c.typed)
                                                          : std::string(c.typed) + ",00");
    }
    mCompte.SetDeviseCode(kEUR);

    // An amount or a formula typed in a simulation or an automatic operation is in the window's
    // currency: a formula of figures is kept as it was typed with the factor that turns it into
    // the account's; one whose functions count in the account's currency is refused in words.
    const std::string refused = "La formule ne peut pas être lue en Franc : ses fonctions et ses devises "
                                "comptent en Euro, la devise du compte. Tapez un montant ou une formule "
                                "de chiffres.";
    // A plain amount is converted outright: 6559,57 francs is stored as "1 000,00" euros. A
    // formula is wrapped with the rate instead: 1200/12 becomes (1200/12)/6,55957, worth 15.24,
    // and the wrapper is taken off again when the field is shown. A kept formula without a
    // wrapper, such as 100/3, is shown as its converted result, 218,63. With no conversion to
    // make, the text stays exactly as written.
    const struct {
        FourCharCode account;
        FourCharCode shown;
        const char* kept;
        const char* opened;
        const char* typed;    // "" leaves the field as shown
        const char* stored;   // nullptr: refused
        double value;         // what the stored formula counts, in the account's currency
        const char* reopened; // the field when the dialog opens again in the same window
    } formulas[] = {
        {kEUR, kFRF, "1000,00", "6 559,57", "6559,57", "1 000,00", 1000.0, "6 559,57"},
        {kEUR, kFRF, "1000,00", "6 559,57", "", "1000,00", 1000.0, "6 559,57"},
        {kEUR, kFRF, "100/3", "218,63", "", "100/3", 33.33, "218,63"},
        {kEUR, kFRF, "100/3", "218,63", "1200/12", "(1200/12)/6,55957", 15.24, "1200/12"},
        {kEUR, kFRF, "100", "655,96", "(1000+312)*2", "((1000+312)*2)/6,55957", 400.03, "(1000+312)*2"},
        {kEUR, kFRF, "SoldeReel()/12", "SoldeReel()/12", "", "SoldeReel()/12", 0.0, "SoldeReel()/12"},
        {kEUR, kFRF, "100", "655,96", "SoldeReel()/12", nullptr, 0.0, nullptr},
        {kEUR, kFRF, "100", "655,96", "100 FRF", nullptr, 0.0, nullptr},
        {kEUR, kEUR, "1000,00", "1000,00", "6559,57", "6559,57", 6559.57, "6559,57"},
        {kEUR, kEUR, "100", "100", "SoldeReel()/12", "SoldeReel()/12", 0.0, "SoldeReel()/12"},
        {kFRF, 0, "1200/12", "15,24", "100/4", "(100/4)*6,55957", 163.99, "100/4"},
        // The conversion written with the rates' own numbers counts as the amount typed alone.
        {kFRF, 0, "1200/12", "15,24", "500+500", "(500+500)*6,55957", 6559.57, "500+500"},
        {kEUR, kUSD, "100", "111,11", "5000*2", "(5000*2)*0,9", 9000.0, "5000*2"},
        {kEUR, kUSD, "100", "111,11", "10000", "9 000,00", 9000.0, "10 000,00"},
        // A formula kept with the earlier six-digit factor reads back as typed and, confirmed, is
        // kept anew at the rates' full precision.
        {kEUR, kUSD, "(1200/12)/1,11111", "1200/12", "", "(1200/12)*0,9", 90.0, "1200/12"},
        {kEUR, kUSD, "(5000*2)/1,11111", "5000*2", "", "(5000*2)*0,9", 9000.0, "5000*2"},
    };
    // Converted amounts are therefore grouped, as in "6 559,57", while text shown as it was
    // stored, such as "1000,00", gains no separator.
    mGroupe.SetUseThousandsSeparator(true);
    // Every dialog that asks an account's record an amount formula: its template, the field and
    // the tab it is on (none: the first page).
    enum Door { kSimulation, kAutomatic, kPredefined, kSplitPredefined };
    const struct {
        Door door;
        const char* what;
        int32_t templateId;
        int32_t field;
        int32_t tab;
    } doors[] = {
        {kSimulation, "simulation", 1003, 30, -1},
        {kAutomatic, "automatic", 1002, 41, 1},
        {kPredefined, "predefined", 1016, 18, -1},
        {kSplitPredefined, "split predefined", 1017, 17, -1},
    };
    for (const auto& d : doors) {
        for (const auto& c : formulas) {
            // Names the door and the row, since the same formulas run through four dialogs.
            SCOPED_TRACE(std::string(d.what) + " " + c.kept + " typed " + c.typed);
            mCompte.SetDeviseCode(c.account);
            VRLCompte::ShownDeviseScope shown(mCompte, c.shown);
            // The alerts are compared as a whole list below, so those of earlier rows must not
            // linger.
            mServices.ClearCalls();
            Str255 name = P("Voiture");
            Simulation simulation;
            InitSimulation(simulation);
            simulation.next = StoredDate(MakeDate(15, 1, 2027));
            OperationAuto operation;
            InitOperationAuto(operation, 0);
            operation.next = StoredDate(MakeDate(15, 1, 2027));
            OpPredefinie predefined;
            InitOpPredefinie(predefined, 0);
            predefined.hasAmount = 0;
            SousOpPredefinie split;
            InitSousOpPredefinie(split);
            split.hasAmount = 0;
            // Indexed by Door, so this order has to match the enum's. The entries point into the
            // records that the dialogs edit in place, which is why formula shows the stored result
            // without being fetched again.
            uint8_t* const formulaOf[] = {simulation.amountFormula, operation.amountFormula,
                                          predefined.amountFormula, split.amountFormula};
            uint8_t* formula = formulaOf[d.door];
            SetPString(formula, c.kept);
            const int32_t field = d.field;
            // Opens the dialog of the current door on the records captured by reference; a second
            // call therefore starts from what the first one stored. Only the result of the dialog
            // comes back, as lines and loan are local to the call.
            auto edit = [&] {
                CPArray_T<int16_t> lines;
                switch (d.door) {
                case kSimulation:
                    return EditSimulationDialog(mCompte, name, simulation);
                case kAutomatic: {
                    bool hasLoan = false;
                    PlacementEmprunt loan;
                    InitPlacementEmprunt(loan);
                    return EditOperationAutoDialog(mCompte, name, operation, lines, hasLoan, loan);
                }
                case kPredefined:
                    return EditOpPredefinieDialog(mCompte, name, predefined, lines);
                case kSplitPredefined:
                    return EditSousOpPredefinieDialog(mCompte, name, split);
                }
                // Each Door value returns inside the switch; this covers the path after it.
                return false;
            };
            // Only queues the opening steps. The text is filled in when edit() runs the dialog, so
            // the string passed here must still be alive then.
            auto open = [&](std::string& text) {
                mUser.In(d.templateId);
                // A tab of -1 means the field is on the page already showing; only the automatic
                // operation has to switch pages first.
                if (d.tab >= 0)
                    mUser.Check([&] { ActiveWindow().SetCurrentTab(5, d.tab); }).Hit(5);
                mUser.Check([&] { text = Str255::FromBytes(ActiveWindow().GetControlText(field)).ToUtf8(); });
            };
            std::string opened;
            open(opened);
            // The whole field is selected before typing so that the new text replaces the old.
            // Rows with nothing to type go straight to OK, which tests that an untouched formula
            // is not converted again.
            if (*c.typed != 0)
                mUser.Click(field)
                    .Check([&] {
                        ActiveWindow().SetFocusControl(field);
                        ActiveWindow().SetSelection(field, 0, -1);
                    })
                    .Type(c.typed);
            mUser.Hit(kOk);
            // A refused formula leaves the dialog open after OK, so the script needs a Cancel to
            // end it.
            if (c.stored == nullptr)
                mUser.Hit(CPDialog::kCancelId);
            EXPECT_EQ(edit(), c.stored != nullptr);
            EXPECT_EQ(opened, c.opened);
            if (c.stored == nullptr) {
                EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{refused});
                // The refusal must leave the kept formula alone. The row ends here because its
                // stored and reopened texts are null and cannot be compared.
                EXPECT_EQ(PString(formula), c.kept);
                continue;
            }
            EXPECT_TRUE(Said(CPDialogCallKind::kAlert).empty());
            EXPECT_EQ(PString(formula), c.stored);
            double value = 0.0;
            int16_t error = 0, position = 0, length = 0;
            // The value is compared only when the formula can be evaluated without an account
            // behind it; if SoldeReel() fails to evaluate, the 0.0 in its rows is not checked.
            if (stored::EvaluateFormula(formula, nullptr, value, error, position, length)) {
                // Rounding brings 100/3 to 33.33. It also makes the factor's precision matter:
                // 10000 / 1,11111 would round to 9000.01, whereas 10000 x 0,9 gives the expected
                // 9000.
                EXPECT_DOUBLE_EQ(VRLCompte::RoundToAmountDecimals(value), c.value);
            }
            std::string reopened;
            // The second opening only reads the field and cancels, so the result of edit() is of
            // no interest.
            open(reopened);
            mUser.Hit(CPDialog::kCancelId);
            edit();
            EXPECT_EQ(reopened, c.reopened);
        }
    }
    // The last row leaves the account in dollars' neighbour setup of the euro or franc rows, so
    // the code is put back explicitly.
    mCompte.SetDeviseCode(kEUR);
}

TEST_F(ListActionDialogTest, TransferOptionsKeepUnchangedAmountsUnlinked)
{
    struct Case {
        uint8_t sameAmounts;
        uint8_t keepLink;
        std::vector<int32_t> hits; // before OK
        bool linkEnabled;          // when the dialog opens
        uint8_t outSame;
        uint8_t outLink;
    };
    // Equal amounts exclude the link: the link box is disabled and the link comes out as 0 even if
    // it went in as 1. Any non-zero flag counts as set, so 5 comes out as 1. In the fourth row,
    // checking box 3 clears the link and unchecking it does not bring the link back, giving 0 and
    // 0.
    const Case cases[] = {
        {0, 1, {}, true, 0, 1},     {1, 1, {}, false, 1, 0}, {5, 0, {}, false, 1, 0},
        {0, 1, {3, 3}, true, 0, 0}, {0, 0, {4}, true, 0, 1},
    };
    for (const Case& c : cases) {
        VRLVirementOptions options{c.sameAmounts, c.keepLink};
        bool enabled = false;
        // Read before any hit, so it reflects the options passed in rather than the effect of the
        // script.
        mUser.In(1035).Check([&] { enabled = ActiveWindow().IsControlEnabled(4); });
        for (int32_t hit : c.hits)
            mUser.Hit(hit);
        mUser.Hit(kOk);
        ASSERT_TRUE(AskVirementOptions(options));
        EXPECT_EQ(enabled, c.linkEnabled);
        EXPECT_EQ(options.sameAmounts, c.outSame);
        EXPECT_EQ(options.keepLink, c.outLink);
    }
}

TEST_F(ListActionDialogTest, DesktopServicesOfferTheseDialogs)
{
    VRLDesktopEditDialogServices desktop;
    for (VRLEditDialogKind kind :
         {VRLEditDialogKind::kChequier, VRLEditDialogKind::kTitre, VRLEditDialogKind::kChooseDestination,
          VRLEditDialogKind::kReglement, VRLEditDialogKind::kPointage, VRLEditDialogKind::kRemise,
          VRLEditDialogKind::kGrouping, VRLEditDialogKind::kApplyTo, VRLEditDialogKind::kVirement})
        EXPECT_TRUE(desktop.Offers(kind));
    VRLVirementOptions options;
    // This call goes through the installed services instead of the desktop object above, and there
    // the transfer dialog reports that nothing was accepted.
    EXPECT_FALSE(GetEditDialogServices().RunVirementDialog(options));
}

}  // namespace recorddialogstest
