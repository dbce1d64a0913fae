/*
 * Drives the handheld application's screens from stored data to results, with no person at the
 * device. Tests write a data set, start the application, then send commands, taps, keys or text to
 * a screen and read back its controls, the store or the saved bytes. Dialogs that open inside such
 * a call are answered by a ScriptedUser, whose steps have to be queued before the call that opens
 * them. Amounts are held as whole cents without a sign and shown with a decimal comma, so a stored
 * 1000 appears as "-10,00" for an expense.
 */
#include "handheld/app/tests/PocketAppFixture.h"

#include "handheld/app/CRechercherCritereDlg.h"
#include "handheld/app/CSaisieDlg.h"
#include "handheld/app/CSousopDlg.h"
#include "handheld/app/PocketListScreens.h"
#include "handheld/app/PocketOperationDialogs.h"
#include "port/gui/DatePicker.h"
#include "port/gui/DialogWindow.h"

namespace {

class PocketScreens : public PocketAppTest {
protected:
    // Wall-clock file seconds of a moment `days` ago at the same hour.
    static uint32_t DaysAgo(int days) { return DeviceNow() - uint32_t(days) * 86400u; }
    // Both dates get the same value, so an expectation does not depend on which of the two a
    // screen uses. The label follows from the id, "Op 1" for id 1. The direction of the amount is
    // not a parameter: a test that needs an income sets recette on the record afterwards.
    static DazodoOperation Op(uint32_t id, uint32_t compte, uint64_t montant, uint8_t etat, uint32_t date)
    {
        DazodoOperation op;
        op.hdr = {id, kDesktopRecordFlags, 1, 0, {}};
        op.compte_id = compte;
        op.montant = montant;
        op.etat = etat;
        op.date = op.date_valeur = date;
        // The currency letters are packed with the first one in the lowest byte: 'E' is 0x45, 'U'
        // 0x55 and 'R' 0x52, which gives 0x525545. The shifts bind tighter than the ors, so no
        // parentheses are needed.
        op.devise_code = 'E' | 'U' << 8 | 'R' << 16;
        SetDazodoText(op.libelle, "Op " + std::to_string(id));
        return op;
    }
    // The cast is unchecked, so the mode and the screen type must belong together, as kModeSoldes
    // does with CSoldesDlg. A wrong pair would compile and then be undefined behaviour.
    template <typename Screen> Screen& ScreenOf(int mode)
    {
        return static_cast<Screen&>(View().Screen(mode));
    }
};

TEST_F(PocketScreens, BalancesOpenTheRegisterAndTicking)
{
    DazodoDataContents c = Contents(1);
    const uint32_t date = DaysAgo(0);
    c.global.periodDate = date;
    c.operations.push_back(Op(1, 100, 1000, kEtatEngage, date));
    c.operations.push_back(Op(2, 101, 500, kEtatPointe, date));
    // 10000 cents less the engagé 1000 of operation 1 gives the 90,00 expected under Réel.
    // Operation 2 belongs to account 101 and leaves this row alone.
    c.comptes[0].solde_reel = 10000;
    WriteData(c);
    ASSERT_TRUE(Start());
    EXPECT_EQ(View().Mode(), kModeSoldes);
    auto& soldes = ScreenOf<CSoldesDlg>(kModeSoldes);
    // One row for each of the two accounts, then the total, which is why row 2 is the one called
    // "Solde global".
    ASSERT_EQ(soldes.Lines().size(), 3u);
    port::gui::ReportList& list = soldes.Grid().List();
    ASSERT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.GetItemText(2, 0), "Solde global");
    EXPECT_EQ(list.GetItemText(0, 0), "Compte courant");
    EXPECT_EQ(list.GetItemText(0, 2), "90,00"); // Réel: 100,00 - 10,00
    Snapshot(Frame(), "soldes");

    // The total's text opens the register of every account; its icon nothing.
    soldes.OnAccountTap(2, true);
    EXPECT_EQ(View().Mode(), kModeSoldes);
    soldes.OnAccountTap(2, false);
    EXPECT_EQ(View().Mode(), kModeListe);
    auto& liste = ScreenOf<CListeDlg>(kModeListe);
    ASSERT_EQ(liste.Lines().size(), 2u);
    EXPECT_EQ(liste.Grid().List().GetItemText(0, 3), "-10,00");

    // Réel of the first account: "Report" then its operations.
    Frame().Device().PressLeftKey();
    // Row 0 is account 100 and 1 selects Réel. The register then holds the "Report" line and
    // operation 1 only, since operation 2 is on the other account.
    soldes.OnBalanceTap(0, 1);
    EXPECT_EQ(View().Mode(), kModeListeSoldes);
    ASSERT_EQ(liste.Lines().size(), 2u);
    EXPECT_EQ(liste.Grid().List().GetItemText(0, 2), "Report");
    Snapshot(Frame(), "liste-reel");

    // Ticking the engagé operation; a second tick gets the notice.
    port::gui::ScriptedUser user;
    // Both answers are queued ahead, in the order the dialogs come up: the first tick uses the
    // ticking dialog's OK, the second tick the message box's.
    user.In(pocket::kDlgPointage).Hit(pocket::kHitOk);
    user.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitOk);
    liste.OnTick(1);
    const DazodoOperation& ticked = mApp->Store().Data().operations[size_t(liste.Lines()[1].operationIndex)];
    EXPECT_EQ(ticked.etat, kEtatPointe);
    EXPECT_TRUE(ticked.hdr.flags & OHF_MODIFIED);
    liste.OnTick(1);
    ASSERT_EQ(mNotices.size(), 1u);
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // "\xE9e" would be read as one oversized escape, while "\xE9r" ends by itself. The other split
    // texts here break before a 'c' or an 'a' for the same reason.
    EXPECT_EQ(mNotices[0], "Cette op\xE9ration est d\xE9j\xE0 point\xE9"
                           "e.");

    // The month picker's arrows carry the year over: December 2007 then January 2008.
    const uint32_t december = CDazodoDataStore::FromFileDate(Noon(2007, 12, 1));
    // The period is written straight into the store, without the picker, so the register is
    // refreshed before the picker's text is read.
    mApp->Store().Global().periodDate = december;
    liste.Refresh(true);
    EXPECT_EQ(liste.MonthPicker()->Text(), "d\xE9"
                                           "cembre 2007");
    liste.MonthPicker()->StepMonth(1);
    // Both arrows are expected to land on the first day of a month, whatever day the period date
    // had: one step forward gives 1 January 2008, one step back 1 December 2007.
    EXPECT_EQ(mApp->Store().Global().periodDate, CDazodoDataStore::FirstDayOfNextMonth(december));
    EXPECT_EQ(liste.MonthPicker()->Text(), "janvier 2008");
    liste.MonthPicker()->StepMonth(-1);
    EXPECT_EQ(mApp->Store().Global().periodDate, CDazodoDataStore::FirstDayOfMonth(december));
    liste.MonthPicker()->Pick(2007, 3, 5); // a day of the calendar: its month
    EXPECT_EQ(liste.MonthPicker()->Text(), "mars 2007");

    // With every state filter off the plain register is empty and says so.
    mApp->registerBalanceKind = -1;
    mApp->Store().Global().options &= ~(kOptionCountPrevu | kOptionCountEngage | kOptionCountPointe);
    liste.Refresh(true);
    EXPECT_TRUE(liste.ShowsNothing());
    EXPECT_TRUE(liste.Window()->IsControlVisible(pocket::kScreenEmpty));
    Snapshot(Frame(), "liste-vide");
    Doc().OnCommand(pocket::kCmdBilan);
    Snapshot(Frame(), "bilan");
}

TEST_F(PocketScreens, DueOperationsAtStartAndOnRequest)
{
    DazodoDataContents c = Contents(1);
    c.operations.push_back(Op(1, 100, 1000, kEtatPrevu, DaysAgo(2)));
    // A negative count gives a future date. uint32_t(-3) times 86400 wraps modulo 2^32, and
    // subtracting the wrapped product adds 259200 seconds, so this operation falls three days from
    // now and must stay prévu.
    c.operations.push_back(Op(2, 100, 1000, kEtatPrevu, DaysAgo(-3)));
    WriteData(c);
    // The script has to exist before Start(), because the dialog for due operations opens during
    // the start itself. One OK is enough, as only the first operation is due.
    port::gui::ScriptedUser user;
    user.In(pocket::kDlgEcheance).Hit(pocket::kHitOk);
    ASSERT_TRUE(Start());
    const DazodoOperation& paid = mApp->Store().Data().operations[0];
    EXPECT_EQ(paid.etat, kEtatEngage);
    EXPECT_TRUE(paid.hdr.flags & OHF_MODIFIED);
    EXPECT_EQ(mApp->Store().Data().operations[1].etat, kEtatPrevu);

    // "Echéances" scans again: nothing is due any more.
    user.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitOk);
    Doc().OnCommand(pocket::kCmdEcheances);
    ASSERT_EQ(mNotices.size(), 1u);
    EXPECT_EQ(mNotices[0], "Aucune \xE9"
                           "ch\xE9"
                           "ance.");
}

TEST_F(PocketScreens, QuickObjectiveOffSaysSoEachTime)
{
    WriteData(Contents(1));
    ASSERT_TRUE(Start());
    mApp->Store().Global().options |= kOptionObjectifExpress;
    // The returned object is kept in a named local so that its two answers remain available until
    // the last OnCheck.
    auto user = AnswerNotices(2);
    CObjectifexpressDlg dialog(*mApp);
    dialog.OnCheck(false);
    dialog.OnCheck(true);
    dialog.OnCheck(false);
    // Two notices for three calls: each switch to off gives one, the switch to on between them
    // none. A notice shown only once would make the count 1.
    EXPECT_EQ(mNotices.size(), 2u);
    EXPECT_EQ(mApp->Store().Global().options & kOptionObjectifExpress, 0u);
}

} // namespace

namespace {

TEST_F(PocketScreens, EntryScreenValidatesNewOperationsAndKeepsTypingAcrossTurns)
{
    WriteData(Contents(1));
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdSaisie);
    ASSERT_EQ(View().Mode(), kModeSaisie);
    auto& saisie = static_cast<CSaisieDlg&>(View().Screen(kModeSaisie));
    port::gui::DialogWindow& w = *saisie.Window();
    EXPECT_TRUE(w.IsControlVisible(pocket::kSaisieVirement)); // two accounts

    // The amount edit: a separator first gives "0," with the caret after it; a second one and
    // a sign are typed as every character is (reading refuses them); 16 characters at most.
    int32_t start = 0, end = 0;
    w.SetControlText(pocket::kSaisieMontant, "");
    EXPECT_FALSE(saisie.AmountEdit().OnChar(','));
    EXPECT_EQ(w.GetControlText(pocket::kSaisieMontant), "0,");
    ASSERT_TRUE(w.GetSelection(pocket::kSaisieMontant, start, end));
    // The caret stands at 2, the length of "0,", so the next digit goes after the separator.
    EXPECT_EQ(start, 2);
    EXPECT_TRUE(saisie.AmountEdit().OnChar(','));
    EXPECT_TRUE(saisie.AmountEdit().OnChar('-'));
    EXPECT_TRUE(saisie.AmountEdit().OnChar('5'));
    w.SetControlText(pocket::kSaisieMontant, "123456789012,345");
    // "123456789012,345" is exactly 16 characters: 12 digits, the comma and 3 more. With the caret
    // at the end and nothing selected, a further digit would make 17 and is refused, while
    // backspace is still let through because it adds nothing.
    w.SetSelection(pocket::kSaisieMontant, 16, 16);
    EXPECT_FALSE(saisie.AmountEdit().OnChar('6'));
    EXPECT_TRUE(saisie.AmountEdit().OnChar('\b'));

    w.SetControlText(pocket::kSaisieMontant, "12,50");
    w.SetControlText(pocket::kSaisieLibelle, "Boulangerie");
    saisie.DatePicker().Pick(2007, 2, 1);
    EXPECT_EQ(saisie.ValueDatePicker().Text(), "01/02/07"); // no mode: the value date follows
    // The window reference is used again after the turn, so the same window must survive the
    // change of layout with its typed texts and picked dates. The second turn brings back the
    // first orientation.
    Frame().Device().Turn();
    EXPECT_EQ(saisie.DatePicker().Text(), "01/02/07");
    Snapshot(Frame(), "saisie-paysage");
    EXPECT_EQ(w.GetControlText(pocket::kSaisieMontant), "12,50");
    Frame().Device().Turn();
    Snapshot(Frame(), "saisie");

    Frame().Device().PressLeftKey();
    // A reference to the store's list and not a copy, so the size check after the second key press
    // sees the current state.
    const auto& ops = mApp->Store().Data().operations;
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].montant, 1250u);
    EXPECT_EQ(DazodoText(ops[0].libelle), "Boulangerie");
    EXPECT_EQ(ops[0].compte_id, 100u);
    EXPECT_EQ(ops[0].hdr.flags & (OHF_NEW | OHF_MODIFIED), OHF_NEW | OHF_MODIFIED);
    EXPECT_EQ(View().Mode(), kModeSaisie);
    // Validating stays on the screen and resets the amount, which sets up the zero amount the next
    // key press tries to validate.
    EXPECT_EQ(w.GetControlText(pocket::kSaisieMontant), "0,00");

    // A zero amount asks first; No writes nothing.
    port::gui::ScriptedUser user;
    user.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitNo);
    Frame().Device().PressLeftKey();
    EXPECT_EQ(ops.size(), 1u);
}

} // namespace

namespace {

// Each new line is offered what remains of the operation's amount: 100,00 at first, 70,00 after a
// line of 30,00, then 0,00. The lines wait in the store's SplitItems until the operation itself is
// validated.
TEST_F(PocketScreens, SplitLinesOfANewOperation)
{
    WriteData(Contents(1));
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdSaisie);
    auto& saisie = static_cast<CSaisieDlg&>(View().Screen(kModeSaisie));
    port::gui::DialogWindow& w = *saisie.Window();
    w.SetControlText(pocket::kSaisieMontant, "100,00");
    w.SetControlText(pocket::kSaisieLibelle, "Courses");

    // The active window is looked up at each step, because the split dialog exists only while
    // OnSousOperations() runs.
    auto active = [] { return port::gui::DialogWindow::Active(); };
    port::gui::ScriptedUser user;
    user.In(pocket::kDlgSousop)
        .Check([&] {
            EXPECT_EQ(active()->GetControlText(pocket::kSousopMontant), "100,00");
            EXPECT_EQ(active()->GetControlText(pocket::kSousopTitle), "Nouvelle sous-op\xE9ration 1");
            active()->SetControlText(pocket::kSousopMontant, "30,00");
        })
        .Hit(pocket::kSousopValider)
        .Check([&] { EXPECT_EQ(active()->GetControlText(pocket::kSousopMontant), "70,00"); })
        .Hit(pocket::kSousopValider)
        .Check([&] { EXPECT_EQ(active()->GetControlText(pocket::kSousopMontant), "0,00"); })
        .Hit(pocket::kHitCancel);
    saisie.OnSousOperations();
    ASSERT_EQ(mApp->Store().SplitItems().size(), 2u);

    Frame().Device().PressLeftKey();
    const DazodoDataContents& d = mApp->Store().Data();
    ASSERT_EQ(d.operations.size(), 1u);
    EXPECT_EQ(d.operations[0].nbsousop, 2u);
    ASSERT_EQ(d.sousOperations.size(), 2u);
    EXPECT_EQ(d.sousOperations[0].montant, 3000u);
    EXPECT_EQ(d.sousOperations[1].montant, 7000u);
    EXPECT_EQ(d.sousOperations[1].numero_sousop, 2);
    // Lines are numbered from 1 and point to their operation by its record id, so that id has to
    // be assigned by the time they are stored.
    EXPECT_EQ(d.sousOperations[1].priop_id, d.operations[0].hdr.id);

    // The saved file holds them with their marks.
    ASSERT_TRUE(mApp->SaveData());
    DazodoDataContents saved;
    ReadDazodoData(ReadData(), saved);
    ASSERT_EQ(saved.sousOperations.size(), 2u);
    EXPECT_EQ(saved.sousOperations[0].hdr.flags & (OHF_NEW | OHF_MODIFIED), OHF_NEW | OHF_MODIFIED);
}

} // namespace

namespace {

TEST_F(PocketScreens, CriteriaRunTheSearch)
{
    DazodoDataContents c = Contents(1);
    const uint32_t date = DaysAgo(0);
    c.operations.push_back(Op(1, 100, 1000, kEtatEngage, date));
    c.operations.push_back(Op(2, 100, 3000, kEtatEngage, date));
    c.operations.push_back(Op(3, 100, 2000, kEtatPointe, date));
    // The income makes the total mixed: -10,00 - 30,00 + 20,00 = -20,00.
    c.operations[2].recette = 1;
    WriteData(c);
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdRechercher);
    auto& criteres = static_cast<CRechercherCritereDlg&>(View().Screen(kModeCriteres));
    port::gui::DialogWindow& w = *criteres.Window();
    SearchCriteria& crit = mApp->Store().Criteria();

    // The last state button on stays on.
    criteres.OnStateButton(pocket::kCritPointe);
    criteres.OnStateButton(pocket::kCritPrevu);
    EXPECT_EQ(crit.criteriaFlags & (SCF_PREVU | SCF_ENGAGE | SCF_POINTE), SCF_ENGAGE);
    criteres.OnStateButton(pocket::kCritEngage);
    EXPECT_EQ(crit.criteriaFlags & (SCF_PREVU | SCF_ENGAGE | SCF_POINTE), SCF_ENGAGE);
    // The state buttons are drawn inverted while on.
    auto corner = [&](int32_t id) {
        port::gui::OffscreenImage image;
        EXPECT_TRUE(w.RenderControl(id, image));
        return image.Pixel(0, 0) & 0xFFFFFF;
    };
    EXPECT_EQ(corner(pocket::kCritEngage), 0x000000u);
    EXPECT_EQ(corner(pocket::kCritPointe), 0xFFFFFFu);
    // Pointé is switched on again for the search. Without it operation 3 would be filtered out and
    // the total would be -40,00.
    criteres.OnStateButton(pocket::kCritPointe);

    // Texts are cut to what the criteria hold.
    w.SetControlText(pocket::kSaisieNumero, "123456789012345");
    criteres.SaveTexts();
    // Of the 15 characters typed, the first 11 are kept.
    EXPECT_EQ(DazodoText(crit.numero), "12345678901");
    w.SetControlText(pocket::kSaisieNumero, "");

    criteres.OnCommand(pocket::kHitCancel); // "Détail"
    EXPECT_EQ(View().Mode(), kModeResultatDetail);
    auto& detail = static_cast<CRechercherResultatDetailDlg&>(View().Screen(kModeResultatDetail));
    ASSERT_EQ(detail.Lines().size(), 4u);
    EXPECT_EQ(detail.Grid().List().GetItemText(3, 1), "Total");
    EXPECT_EQ(detail.Grid().List().GetItemText(3, 2), "-20,00");
    Snapshot(Frame(), "resultat-detail");
    Frame().Device().PressLeftKey();
    EXPECT_EQ(View().Mode(), kModeCriteres);
    Snapshot(Frame(), "criteres");
}

} // namespace

namespace {

TEST_F(PocketScreens, OneAccountOffersNoTransfer)
{
    DazodoDataContents c = Contents(1);
    // Leaves one of the two accounts, and a transfer needs two. The entry screen test covers the
    // opposite case.
    c.comptes.pop_back();
    WriteData(c);
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdSaisie);
    EXPECT_FALSE(View().Screen(kModeSaisie).Window()->IsControlVisible(pocket::kSaisieVirement));
}

} // namespace
