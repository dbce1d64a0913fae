// The controls and small dialogs of the screens: the operation popup and its timer, the date
// pickers of the entry screen, the label and quick-amount boxes, the balance label, the
// criteria's date and amount dialogs and the split line's percentage.

#include "handheld/app/tests/PocketAppFixture.h"

#include "handheld/app/CComboHeaderCtrl.h"
#include "handheld/app/CRechercherCritereDlg.h"
#include "handheld/app/CSaisieDlg.h"
#include "handheld/app/CSousopDlg.h"
#include "handheld/app/CVignetteOpDlg.h"
#include "handheld/app/PocketListScreens.h"
#include "handheld/app/PocketOperationDialogs.h"
#include "port/gui/DatePicker.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/TimerSource.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

class PocketControls : public PocketAppTest {
protected:
    static DazodoOperation Op(uint32_t id, uint64_t montant, uint32_t date, const std::string& libelle)
    {
        DazodoOperation op;
        op.hdr = {id, kDesktopRecordFlags, 1, 0, {}};
        op.compte_id = 100;
        op.montant = montant;
        op.etat = kEtatEngage;
        op.mois = 3;
        op.date = op.date_valeur = date;
        op.devise_code = 'E' | 'U' << 8 | 'R' << 16;
        SetDazodoText(op.libelle, libelle);
        return op;
    }
    static std::tm LocalOf(uint32_t date) { return CDazodoDataStore::LocalOf(date); }
    template <typename Screen> Screen& ScreenOf(int mode)
    {
        return static_cast<Screen&>(View().Screen(mode));
    }
};

TEST_F(PocketControls, PopupShowsTheOperationForTwoSecondsFromTheLastTap)
{
    DazodoDataContents c = Contents(1);
    c.operations.push_back(Op(1, 1250, Noon(2007, 3, 15), "Boulangerie du coin de la rue"));
    c.operations.push_back(Op(2, 3000, Noon(2007, 3, 16), "Pharmacie"));
    SetDazodoText(c.operations[0].numero, "AB01234");
    WriteData(c);
    ASSERT_TRUE(Start());
    port::gui::ManualTimerClock clock;
    Doc().OnCommand(pocket::kCmdRechercher);
    ScreenOf<CRechercherCritereDlg>(kModeCriteres).OnCommand(pocket::kHitOk);
    auto& resultats = ScreenOf<CRechercherResultatDlg>(kModeResultats);
    ASSERT_EQ(resultats.Lines().size(), 3u);
    CVignetteOpDlg& popup = *resultats.Popup();
    EXPECT_FALSE(popup.IsVisible());

    // A pen down on the amount of the first line.
    resultats.OnGridMessage(kGridPenFirst + 3, 0, 0);
    ASSERT_TRUE(popup.IsVisible());
    const int first = popup.OperationIndex();
    EXPECT_EQ(popup.Texts()[0], "Compte courant");
    EXPECT_EQ(popup.Texts()[1], popup.Texts()[5]); // the date twice
    EXPECT_EQ(popup.Texts()[4].substr(popup.Texts()[4].size() - 8), " AB01234");
    EXPECT_EQ(popup.Texts()[7], "Mar");
    Snapshot(Frame(), "popup");
    // The texts on the right (dates, amount, month) stand off the frame's right side by a blank
    // column, as those on the left do off its left side.
    port::gui::OffscreenImage shown;
    ASSERT_TRUE(Frame().Device().Render(shown));
    int32_t border = 0;
    for (int32_t x = 0; x < shown.Width(); ++x)
        if (shown.Pixel(x, 10) == 0x000000u)
            border = x;
    for (int32_t y = 3; y < 60; ++y)
        EXPECT_EQ(shown.Pixel(border - 1, y), 0xFFFFFFu) << "row " << y << ", border at " << border;

    clock.Advance(1500);
    resultats.OnGridMessage(kGridPenFirst + 2, 0, 0); // again: two more seconds
    clock.Advance(1500);
    EXPECT_TRUE(popup.IsVisible());
    resultats.OnGridMessage(kGridPenFirst + 4, 1, 0); // another line: its texts at once
    EXPECT_NE(popup.OperationIndex(), first);
    clock.Advance(1999);
    EXPECT_TRUE(popup.IsVisible());
    clock.Advance(1);
    EXPECT_FALSE(popup.IsVisible());

    // The total line and the date column show nothing.
    resultats.OnGridMessage(kGridPenFirst + 3, 2, 0);
    resultats.OnGridMessage(kGridPenFirst + 1, 0, 0);
    EXPECT_FALSE(popup.IsVisible());

    // "Nouvelle recherche" leads back to the criteria.
    EXPECT_TRUE(resultats.Window()->IsControlVisible(pocket::kNewSearch));
    resultats.Window()->Dispatch(
        {.kind = port::gui::DialogMessageKind::kHit, .controlId = pocket::kNewSearch});
    port::gui::RunPostedTasks();
    EXPECT_EQ(View().Mode(), kModeCriteres);

    // The register shows it from its label and amount columns.
    Doc().OnCommand(pocket::kCmdListe);
    auto& liste = ScreenOf<CListeDlg>(kModeListe);
    ASSERT_NE(liste.Popup(), nullptr);
    EXPECT_EQ(ScreenOf<CBudgetDlg>(kModeObjectifs).Popup(), nullptr);
}

TEST_F(PocketControls, PopupCutsTheLeftTextAtAWordBeforeTheRightText)
{
    DazodoDataContents c = Contents(1);
    c.operations.push_back(
        Op(1, 1250, Noon(2007, 3, 15), "Un tr\xE8s long libell\xE9 qui ne tient pas sur la ligne"));
    WriteData(c);
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdRechercher);
    ScreenOf<CRechercherCritereDlg>(kModeCriteres).OnCommand(pocket::kHitOk);
    auto& resultats = ScreenOf<CRechercherResultatDlg>(kModeResultats);
    resultats.OnGridMessage(kGridPenFirst + 3, 0, 0);
    port::gui::RecordingContext dc; // 5 pixels a character
    resultats.Popup()->OnPaint(dc, 229);
    const auto texts = dc.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 8u);
    // Line 2: "-12,50" ends a blank column inside the border (at 228); the label stops a pixel
    // before it.
    EXPECT_EQ(texts[2].text, "-12,50");
    EXPECT_EQ(texts[2].args[0], 227 - 30);
    EXPECT_EQ(texts[3].text, "Un tr\xE8s long libell\xE9 qui ne tient pas\x85");
    EXPECT_EQ(texts[3].args[0], 2);
    EXPECT_EQ(texts[3].args[1], 15); // the second line's top
    EXPECT_EQ(texts[0].font.pixelHeight, 11);
}

} // namespace

namespace {

TEST_F(PocketControls, EntryDatesLabelsAndQuickAmounts)
{
    DazodoDataContents c = Contents(1);
    c.operations.push_back(Op(1, 1250, Noon(2007, 3, 15), "Boulangerie"));
    c.operations.push_back(Op(2, 990, Noon(2007, 3, 16), "Boulangerie"));
    c.operations.push_back(Op(3, 3000, Noon(2007, 3, 16), "Pharmacie"));
    c.operations[2].recette = 1;
    WriteData(c);
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdSaisie);
    auto& saisie = ScreenOf<CSaisieDlg>(kModeSaisie);
    port::gui::DialogWindow& w = *saisie.Window();
    SaisieEntry& e = mApp->Store().Entry();

    // The rows of the form: 16 pixels high, the edits 2 higher and 4 taller.
    port::gui::WindowRect rect;
    ASSERT_TRUE(w.GetControlRect(pocket::kSaisieLibelle, rect));
    EXPECT_EQ(rect.top, 23);
    EXPECT_EQ(rect.bottom - rect.top, 20);
    ASSERT_TRUE(w.GetControlRect(pocket::kSaisieValeur, rect));
    EXPECT_EQ(rect.top, 170);
    ASSERT_TRUE(w.GetControlRect(pocket::kSaisieCaptionMode, rect));
    EXPECT_EQ(rect.top, 99);
    EXPECT_EQ(rect.left, 4);
    Frame().Device().Turn();
    ASSERT_TRUE(w.GetControlRect(pocket::kSaisieLibelle, rect));
    EXPECT_EQ(rect.top, 23);
    Snapshot(Frame(), "saisie-paysage-lignes");
    Frame().Device().Turn();

    // A day other than today is kept for the next new operations; the value date (no mode)
    // and the budget month follow it.
    e.mois = int16_t(LocalOf(e.date).tm_mon);
    saisie.DatePicker().Pick(2007, 2, 10);
    EXPECT_EQ(LocalOf(e.date).tm_mday, 10);
    EXPECT_EQ(LocalOf(e.date).tm_mon, 1);
    EXPECT_EQ(e.dateValeur, e.date);
    EXPECT_EQ(e.mois, 1);
    EXPECT_TRUE(mApp->Store().Global().options & kOptionKeepEntryDate);
    const std::tm today = LocalOf(CDazodoDataStore::Now());
    saisie.DatePicker().Pick(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    EXPECT_FALSE(mApp->Store().Global().options & kOptionKeepEntryDate);
    // Pointé: the value date stays.
    port::gui::DialogComboBox(&w, pocket::kSaisieEtat).SetCurrent(kEtatPointe);
    const uint32_t valeur = e.dateValeur;
    saisie.DatePicker().Pick(2007, 2, 11);
    EXPECT_EQ(e.dateValeur, valeur);
    saisie.ValueDatePicker().Pick(2007, 2, 20);
    EXPECT_EQ(LocalOf(e.dateValeur).tm_mday, 20);

    // The label box lists the account's labels once each, sorted; choosing one brings its
    // amount and income flag, the dates stay.
    port::gui::DialogComboBox labels(&w, pocket::kSaisieLibelle);
    ASSERT_EQ(labels.Count(), 2);
    EXPECT_EQ(labels.Text(0), "Boulangerie");
    EXPECT_EQ(labels.Text(1), "Pharmacie");
    const uint32_t date = e.date;
    saisie.OnLabelChoice(1);
    EXPECT_EQ(e.montant, 3000);
    EXPECT_EQ(e.recette, 1);
    EXPECT_EQ(e.date, date);
    EXPECT_EQ(w.GetControlText(pocket::kSaisieMontant), "30,00");
    EXPECT_EQ(w.GetControlText(pocket::kSaisieLibelle), "Pharmacie");

    // Quick amounts: the amounts used with the label, then the fixed ones.
    w.SetControlText(pocket::kSaisieLibelle, "Boulangerie");
    saisie.SaveFields();
    saisie.Refresh(true);
    port::gui::DialogComboBox amounts(&w, pocket::kSaisieMontantRapide);
    ASSERT_EQ(amounts.Count(), 10);
    EXPECT_EQ(amounts.Text(0), "9,90");
    EXPECT_EQ(amounts.Text(1), "12,50");
    EXPECT_EQ(amounts.Text(2), "10");
    saisie.OnQuickAmount(3);
    EXPECT_EQ(w.GetControlText(pocket::kSaisieMontant), "20,00");
    EXPECT_EQ(amounts.Current(), -1);
    int32_t start = 0, end = 0;
    ASSERT_TRUE(w.GetSelection(pocket::kSaisieMontant, start, end));
    EXPECT_EQ(end - start, 5);

    // The balance label opens the account's register, with the way back here.
    saisie.OnBalanceTap();
    EXPECT_EQ(View().Mode(), kModeListe);
    EXPECT_EQ(mApp->Store().Global().compteChoice, 1);
    EXPECT_EQ(Doc().HasBack(), 1);
}

// The entry's date picker holds the days of the desktop's window, 1950 to 2086: each is taken as
// picked; a day outside is refused with a word, the entry and the picker keep their day. Loaded
// operations of 1960 and 2040 show as dated.
TEST_F(PocketControls, EntryDatesHoldTheDesktopsWindow)
{
    DazodoDataContents c = Contents(1);
    c.operations.push_back(Op(1, 1100, Noon(1960, 3, 15), "Ancienne"));
    c.operations.push_back(Op(2, 500, Noon(2040, 3, 15), "Future"));
    WriteData(c);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Doc().DescribeOperation(0)[1], "15/03/60");
    EXPECT_EQ(Doc().DescribeOperation(1)[1], "15/03/40");
    Doc().OnCommand(pocket::kCmdSaisie);
    auto& saisie = ScreenOf<CSaisieDlg>(kModeSaisie);
    SaisieEntry& e = mApp->Store().Entry();
    const std::string refused = "La date doit \xEAtre comprise entre le 01/01/1950 et le 06/02/2086.";
    struct Row {
        int year, month, day;
        bool taken;
    };
    const Row rows[] = {{1950, 1, 1, true},  {1969, 12, 31, true}, {1970, 1, 1, true},   {2038, 1, 19, true},
                        {2038, 1, 20, true}, {2040, 3, 15, true},  {2049, 12, 31, true}, {2086, 2, 6, true},
                        {2086, 2, 7, false}, {2090, 3, 15, false}, {1949, 12, 31, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.day) + "/" + std::to_string(row.month) + "/" +
                     std::to_string(row.year));
        const uint32_t before = e.date;
        const std::string shown = saisie.DatePicker().Text();
        mNotices.clear();
        {
            auto user = AnswerNotices(row.taken ? 0 : 1);
            saisie.DatePicker().Pick(row.year, row.month, row.day);
        }
        if (row.taken) {
            const std::tm day = CDazodoDataStore::LocalOf(e.date);
            EXPECT_EQ(std::make_tuple(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday),
                      std::make_tuple(row.year, row.month, row.day));
            EXPECT_TRUE(mNotices.empty());
        } else {
            EXPECT_EQ(e.date, before);
            EXPECT_EQ(saisie.DatePicker().Text(), shown);
            EXPECT_EQ(mNotices, std::vector<std::string>{refused});
        }
    }
}

TEST_F(PocketControls, DateAndAmountCriteriaDialogs)
{
    DazodoDataContents c = Contents(1);
    c.operations.push_back(Op(1, 1250, Noon(2007, 3, 1), "A"));
    c.operations.push_back(Op(2, 1250, Noon(2007, 3, 31), "B"));
    c.operations.push_back(Op(3, 1250, Noon(2007, 4, 1), "C"));
    c.operations.push_back(Op(4, 2000, Noon(2007, 3, 15), "D"));
    c.operations[3].recette = 1;
    WriteData(c);
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdRechercher);
    auto& criteres = ScreenOf<CRechercherCritereDlg>(kModeCriteres);
    port::gui::DialogWindow& w = *criteres.Window();
    const SearchCriteria& crit = mApp->Store().Criteria();
    auto pick = [](int32_t id, int day) {
        return [id, day] { port::gui::DatePicker::Find(pocket::kDlgRechercheDate, id)->Pick(2007, 3, day); };
    };

    // "Intervalle" from 01/03/07 to 31/03/07 takes both ends.
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgRechercheDate)
            .Check([] {
                EXPECT_FALSE(port::gui::DialogWindow::Active()->IsControlVisible(pocket::kCritDateFin));
            })
            .Hit(pocket::kCritIntervalle)
            .Check(pick(pocket::kCritDateDebut, 1))
            .Check(pick(pocket::kCritDateFin, 31))
            .Hit(pocket::kHitOk);
        criteres.OnCommand(pocket::kCritDate);
    }
    EXPECT_EQ(crit.criteriaFlags & (SCF_DATE | SCF_DATE_INTERVALLE), SCF_DATE | SCF_DATE_INTERVALLE);
    EXPECT_EQ(w.GetControlText(pocket::kCritDate), "Date : du 01/03/07 au 31/03/07");
    EXPECT_EQ(w.GetCheck(pocket::kCritDate), 1);
    Snapshot(Frame(), "criteres-date");
    criteres.OnCommand(pocket::kHitOk);
    EXPECT_EQ(ScreenOf<CRechercherResultatDlg>(kModeResultats).Lines().size(), 4u); // 3 and the total
    Frame().Device().PressLeftKey();

    // Switched off, then on again and cancelled: off, the dates chosen meanwhile kept.
    criteres.OnCommand(pocket::kCritDate);
    EXPECT_EQ(w.GetControlText(pocket::kCritDate), "Date");
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgRechercheDate)
            .Hit(pocket::kCritValeurButton)
            .Check(pick(pocket::kCritDateDebut, 15))
            .Hit(pocket::kHitCancel);
        criteres.OnCommand(pocket::kCritDate);
    }
    EXPECT_EQ(crit.criteriaFlags & (SCF_DATE | SCF_DATE_INTERVALLE), 0u);
    EXPECT_EQ(LocalOf(crit.dateDebut).tm_mday, 15);
    EXPECT_EQ(w.GetCheck(pocket::kCritDate), 0);

    // The value-date criterion has the same dialog, captioned "Pointage".
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgRechercheDate)
            .Check([] {
                EXPECT_EQ(port::gui::DialogWindow::Active()->GetControlText(pocket::kCritGroupBox),
                          "Pointage");
            })
            .Check(pick(pocket::kCritDateDebut, 15))
            .Hit(pocket::kHitOk);
        criteres.OnCommand(pocket::kCritValeur);
    }
    EXPECT_EQ(w.GetControlText(pocket::kCritValeur), "Pointage : 15/03/07");
    criteres.OnCommand(pocket::kCritValeur);

    // A typed amount of 12,50 finds debits and credits of that magnitude.
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgRechercheMontant).Type("12,50").Hit(pocket::kHitOk);
        criteres.OnCommand(pocket::kCritMontant);
    }
    EXPECT_EQ(crit.montantMin, 1250u);
    EXPECT_EQ(crit.montantMax, 1250u);
    EXPECT_EQ(w.GetControlText(pocket::kCritMontant), "Montant : 12,50");
    criteres.OnCommand(pocket::kCritMontant);
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgRechercheMontant)
            .Hit(pocket::kCritIntervalle)
            .Check(
                [] { port::gui::DialogWindow::Active()->SetControlText(pocket::kCritMontantMax, "20,00"); })
            .Hit(pocket::kHitOk);
        criteres.OnCommand(pocket::kCritMontant);
    }
    EXPECT_EQ(w.GetControlText(pocket::kCritMontant), "Montant : de 12,50 \xE0 20,00");
    criteres.OnCommand(pocket::kHitOk);
    EXPECT_EQ(ScreenOf<CRechercherResultatDlg>(kModeResultats).Lines().size(), 5u); // both ends
}

TEST_F(PocketControls, TypedLabelSwitchesItsCriterionOn)
{
    WriteData(Contents(1));
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdRechercher);
    auto& criteres = ScreenOf<CRechercherCritereDlg>(kModeCriteres);
    port::gui::DialogWindow& w = *criteres.Window();
    w.SetControlText(pocket::kSaisieLibelle, "");
    criteres.OnTextEdit(pocket::kSaisieLibelle);
    EXPECT_EQ(mApp->Store().Criteria().criteriaFlags & SCF_LIBELLE, 0u);
    w.SetControlText(pocket::kSaisieLibelle, "pain");
    criteres.OnTextEdit(pocket::kSaisieLibelle);
    EXPECT_TRUE(mApp->Store().Criteria().criteriaFlags & SCF_LIBELLE);
    EXPECT_EQ(w.GetCheck(pocket::kCritLibelle), 1);
}

TEST_F(PocketControls, OtherDivisorAsksThePercentage)
{
    WriteData(Contents(1));
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdSaisie);
    auto& saisie = ScreenOf<CSaisieDlg>(kModeSaisie);
    saisie.Window()->SetControlText(pocket::kSaisieMontant, "20,00");
    port::gui::DialogWindow* sousop = nullptr;
    auto active = [&] { return sousop; };
    port::gui::ScriptedUser user;
    user.In(pocket::kDlgSousop)
        .Check([&] { sousop = port::gui::DialogWindow::Active(); })
        .Choose(pocket::kSousopDivisor, 13) // "Autre…"
        .In(pocket::kDlgPourcent)
        .Type("150")
        .Hit(pocket::kHitOk)
        .In(pocket::kDlgSousop)
        .Check([&] { EXPECT_EQ(active()->GetControlText(pocket::kSousopMontant), "30,00"); })
        .Choose(pocket::kSousopDivisor, 13)
        .In(pocket::kDlgPourcent)
        .Hit(pocket::kHitCancel)
        .In(pocket::kDlgSousop)
        .Check([&] { EXPECT_EQ(active()->GetControlText(pocket::kSousopMontant), "30,00"); })
        .Choose(pocket::kSousopDivisor, 3) // "Tiers"
        .Check([&] { EXPECT_EQ(active()->GetControlText(pocket::kSousopMontant), "10,00"); })
        .Choose(pocket::kSaisieMontantRapide, 3) // "40"
        .Check([&] {
            EXPECT_EQ(active()->GetControlText(pocket::kSousopMontant), "40,00");
            EXPECT_EQ(port::gui::DialogComboBox(active(), pocket::kSaisieMontantRapide).Current(), -1);
        })
        .Hit(pocket::kSousopValider)
        .Hit(pocket::kHitCancel);
    saisie.OnSousOperations();
    EXPECT_EQ(mApp->Store().SplitItems().front().entry.montant, 4000);
    // A large share of a large amount stays in range.
    EXPECT_EQ(CDazodoDataStore::DivideAmount(INT64_MAX / 2, kDivisorOther, 999999999), INT64_MAX);
}

} // namespace

namespace {

TEST_F(PocketControls, RegisterSummaryFiltersAccountAndHeader)
{
    DazodoDataContents c = Contents(1);
    const uint32_t now = DeviceNow();
    c.global.periodDate = now;
    c.operations.push_back(Op(1, 1000, now, "Boulangerie"));
    c.operations.push_back(Op(2, 2500, now, "Salaire"));
    c.operations[1].recette = 1;
    c.operations[1].etat = kEtatPointe;
    c.groupes[0].couleur_positif = {0, 0, 0x80, 0};
    WriteData(c);
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdListe);
    auto& liste = ScreenOf<CListeDlg>(kModeListe);
    port::gui::DialogWindow& w = *liste.Window();
    ASSERT_EQ(liste.Lines().size(), 2u);

    // The month's movements, then the balances after a tap.
    EXPECT_EQ(w.GetControlText(pocket::kSummaryLabel1), "D:");
    EXPECT_EQ(w.GetControlText(pocket::kSummaryFigure1), "-10,00");
    EXPECT_EQ(w.GetControlText(pocket::kSummaryFigure2), "25,00");
    EXPECT_EQ(w.GetControlText(pocket::kSummaryFigure3), "15,00");
    Snapshot(Frame(), "liste-resume");
    liste.ShowSummary(true);
    EXPECT_EQ(w.GetControlText(pocket::kSummaryLabel1), "B:");
    EXPECT_EQ(w.GetControlText(pocket::kSummaryFigure1), "25,00"); // pointé only
    EXPECT_EQ(w.GetControlText(pocket::kSummaryFigure3), "15,00");
    EXPECT_TRUE(mApp->Store().Global().options & kOptionSoldeLevels);
    liste.ShowSummary(true);

    // A state filter hides its operations; its button is drawn inverted while it shows them.
    port::gui::RecordingContext shown;
    liste.PaintFilterButton(shown, pocket::kFilterEngage, 18, 18);
    EXPECT_EQ(shown.CallsNamed("FillRect").front().brush, 0x000000u);
    liste.OnFilterButton(pocket::kFilterEngage);
    EXPECT_EQ(liste.Lines().size(), 1u);
    EXPECT_EQ(w.GetControlText(pocket::kSummaryFigure1), "0,00");
    port::gui::RecordingContext hidden;
    liste.PaintFilterButton(hidden, pocket::kFilterEngage, 18, 18);
    EXPECT_EQ(hidden.CallsNamed("FillRect").front().brush, 0xFFFFFFu);
    liste.OnFilterButton(pocket::kFilterEngage);

    // The date header box follows useDateValeur; the account box limits the list.
    EXPECT_EQ(liste.Grid().List().GetHeaderChoice(kHeaderBox1), 0);
    port::gui::DialogComboBox comptes(&w, pocket::kScreenCompte);
    ASSERT_EQ(comptes.Count(), 3);
    EXPECT_EQ(comptes.Text(0), "Tous les comptes");
    liste.OnAccountChange(2); // "Livret A"
    EXPECT_TRUE(liste.ShowsNothing());
    EXPECT_TRUE(mApp->Store().dirty);
    liste.OnNewOperation();
    EXPECT_EQ(View().Mode(), kModeSaisie);
    EXPECT_EQ(mApp->Store().Entry().comptePos, 1);
    EXPECT_EQ(Doc().HasBack(), 3);

    // The balances have no account box, filters or "Nouvelle"; their header boxes show the kinds.
    Doc().OnCommand(pocket::kCmdSoldes);
    auto& soldes = ScreenOf<CSoldesDlg>(kModeSoldes);
    EXPECT_FALSE(soldes.Window()->IsControlVisible(pocket::kScreenCompte));
    EXPECT_FALSE(soldes.Window()->IsControlVisible(pocket::kFilterPointe));
    EXPECT_EQ(soldes.Grid().List().GetHeaderChoice(kHeaderBox2), mApp->Store().Global().soldeColumn2);
    EXPECT_EQ(port::gui::DialogComboBox(soldes.Window(), pocket::kScreenDevise).Text(0), "EUR");
    Snapshot(Frame(), "soldes-resume");
}

} // namespace

namespace {

TEST_F(PocketControls, DueAndTickDialogsKeepThePickedDates)
{
    DazodoDataContents c = Contents(1);
    const uint32_t due = DeviceNow() - 2 * 86400;
    c.operations.push_back(Op(1, 1000, due, "Loyer"));
    c.operations[0].etat = kEtatPrevu;
    c.operations.push_back(Op(2, 500, Noon(2007, 3, 1), "Essence"));
    WriteData(c);
    auto pick = [](int32_t dialog, int32_t id, int day) {
        return [=] { port::gui::DatePicker::Find(dialog, id)->Pick(2007, 3, day); };
    };
    // "Payé" after moving the date: that date, the value date with it (no mode), engagé.
    port::gui::ScriptedUser user;
    user.In(pocket::kDlgEcheance)
        .Check([] {
            EXPECT_NE(port::gui::DatePicker::Find(pocket::kDlgEcheance, pocket::kValueDatePicker), nullptr);
        })
        .Check(pick(pocket::kDlgEcheance, pocket::kDatePicker, 4))
        .Hit(pocket::kHitOk);
    ASSERT_TRUE(Start());
    const DazodoOperation& paid = mApp->Store().Data().operations[0];
    EXPECT_EQ(paid.etat, kEtatEngage);
    EXPECT_EQ(LocalOf(paid.date).tm_mday, 4);
    EXPECT_EQ(LocalOf(paid.date).tm_mon, 2);
    EXPECT_EQ(paid.date_valeur, paid.date);
    EXPECT_TRUE(paid.hdr.flags & OHF_MODIFIED);

    // Ticking with 5 March: pointé, valued 5 March.
    mApp->Store().Global().periodDate = CDazodoDataStore::FromFileDate(Noon(2007, 3, 1));
    Doc().OnCommand(pocket::kCmdListe);
    auto& liste = ScreenOf<CListeDlg>(kModeListe);
    int row = -1;
    for (size_t r = 0; r < liste.Lines().size(); ++r)
        if (DazodoText(mApp->Store().Data().operations[size_t(liste.Lines()[r].operationIndex)].libelle) ==
            "Essence")
            row = int(r);
    ASSERT_GE(row, 0);
    user.In(pocket::kDlgPointage)
        .Check([] {
            // "label :" and value in two columns; the picker covers the value-date cell.
            port::gui::DialogWindow* w = port::gui::DialogWindow::Active();
            EXPECT_EQ(w->GetControlText(pocket::kOperationRowLabel + 2), "Libell\xE9 :");
            EXPECT_EQ(w->GetControlText(pocket::kOperationRowValue + 2), "Essence");
            EXPECT_EQ(w->GetControlText(pocket::kOperationRowLabel + 9), "Pointage :");
            EXPECT_EQ(w->GetControlText(pocket::kOperationRowValue + 9), "");
            EXPECT_EQ(w->GetControlText(pocket::kOperationRowValue + 1), "01/03/07");
        })
        .Check(pick(pocket::kDlgPointage, pocket::kValueDatePicker, 5))
        .Hit(pocket::kHitOk);
    liste.OnTick(row);
    const auto& ops = mApp->Store().Data().operations;
    const auto found = std::find_if(ops.begin(), ops.end(), [](const DazodoOperation& op) {
        return DazodoText(op.libelle) == "Essence";
    });
    ASSERT_NE(found, ops.end());
    const DazodoOperation& ticked = *found;
    EXPECT_EQ(ticked.etat, kEtatPointe);
    EXPECT_EQ(LocalOf(ticked.date_valeur).tm_mday, 5);
    EXPECT_TRUE(ticked.hdr.flags & OHF_MODIFIED);
}

} // namespace

namespace {

TEST_F(PocketControls, TypeAheadEmptiesOnTheTimerSource)
{
    DazodoDataContents c = Contents(1);
    c.operations.push_back(Op(1, 1000, DeviceNow(), "Boulangerie"));
    c.global.periodDate = DeviceNow();
    WriteData(c);
    ASSERT_TRUE(Start());
    port::gui::ManualTimerClock clock;
    Doc().OnCommand(pocket::kCmdListe);
    CGridCtrl& grid = ScreenOf<CListeDlg>(kModeListe).Grid();
    grid.List().SendChar('b');
    EXPECT_EQ(grid.typeAheadText, "b");
    clock.Advance(2499);
    EXPECT_EQ(grid.typeAheadText, "b");
    clock.Advance(1);
    EXPECT_TRUE(grid.typeAheadText.empty());
}

} // namespace

namespace {

TEST_F(PocketControls, AnalysisDetailFollowsItsCategoryToTheChosenAccount)
{
    DazodoDataContents c = Contents(1);
    for (uint32_t compte : {100u, 101u}) {
        DazodoCategorie cat;
        cat.hdr = {compte + 500, kDesktopRecordFlags, 1, 0, {}};
        cat.compte_id = compte;
        SetDazodoText(cat.nom, "Courses");
        c.categories.push_back(cat);
    }
    c.global.periodDate = DeviceNow();
    WriteData(c);
    ASSERT_TRUE(Start());
    auto& detail = ScreenOf<CAnalyse2Dlg>(kModeBilanDetail);
    detail.detailCategory = 0;
    Doc().PushBack(4);
    View().SetMode(kModeBilanDetail, true);
    EXPECT_EQ(detail.Grid().List().GetHeaderCaption(kHeaderCaptionShown), "Courses");
    detail.OnAccountChange(2); // "Livret A": its own "Courses"
    EXPECT_EQ(detail.detailCategory, 1);
    EXPECT_EQ(mApp->Store().Global().compteChoice, 2);
    // The new operation takes the line's category when it stays in the working entry's account.
    mApp->Store().Entry().comptePos = 1;
    detail.OnNewOperation();
    EXPECT_EQ(View().Mode(), kModeSaisie);
    EXPECT_EQ(mApp->Store().Entry().categoriePos, 1);
    EXPECT_EQ(mApp->Store().Entry().comptePos, 1);
}

} // namespace

namespace {

TEST_F(PocketControls, AnOpenOperationIsFoundAgainAfterASort)
{
    DazodoDataContents c = Contents(1);
    c.operations.push_back(Op(1, 1000, Noon(2007, 3, 2), "Zoo"));
    c.operations.push_back(Op(2, 2000, Noon(2007, 3, 1), "Avion"));
    WriteData(c);
    ASSERT_TRUE(Start());
    View().EditOperation(0); // "Zoo"
    auto& saisie = ScreenOf<CSaisieDlg>(kModeSaisie);
    mApp->Store().SortOperations(3); // by label: "Avion" first now
    ASSERT_EQ(DazodoText(mApp->Store().Data().operations[0].libelle), "Avion");
    saisie.Window()->SetControlText(pocket::kSaisieMontant, "15,00");
    ASSERT_TRUE(saisie.OnValider());
    EXPECT_EQ(mApp->Store().Data().operations[0].montant, 2000u);
    EXPECT_EQ(mApp->Store().Data().operations[1].montant, 1500u);
}

} // namespace

// Every popup of the entry screen (the calendars, the drop-down lists, the menu) opens inside the
// device's screen, upright and turned, wherever its control sits: the window system's screen
// around the device is larger, and would let a calendar's last column or a long list's last
// rows lie off the device.
TEST_F(PocketControls, EveryPopupOpensInsideTheDevicesScreen)
{
    DazodoDataContents c = Contents(1);
    for (uint32_t i = 1; i <= 30; ++i) {
        DazodoCategorie categorie;
        categorie.hdr = {500 + i, kDesktopRecordFlags, 1, 0, {}};
        categorie.compte_id = 100;
        SetDazodoText(categorie.nom, "Cat\xE9gorie " + std::to_string(i));
        c.categories.push_back(categorie);
    }
    DazodoMode carte;
    carte.hdr = {600, kDesktopRecordFlags, 1, 0, {}};
    carte.compte_id = 100;
    SetDazodoText(carte.nom, "Carte bancaire");
    c.modes.push_back(carte);
    WriteData(c);
    ASSERT_TRUE(Start());
    Doc().OnCommand(pocket::kCmdSaisie);
    auto& saisie = ScreenOf<CSaisieDlg>(kModeSaisie);
    port::gui::DialogComboBox(saisie.Window(), pocket::kSaisieMode).SetCurrent(1);
    Snapshot(Frame(), "saisie-mode-long");
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn == 0 ? "upright" : "turned");
        const port::gui::WindowRect device = Frame().Device().GetDeviceArea();
        for (const int32_t id : {pocket::kSaisieDate, pocket::kSaisieValeur, pocket::kSaisieCompte,
                                 pocket::kSaisieMode, pocket::kSaisieCategorie, pocket::kSaisieAffectation}) {
            SCOPED_TRACE(id);
            port::gui::DialogWindow& w = *saisie.Window();
            port::gui::WindowRect control;
            ASSERT_TRUE(w.GetControlRect(id, control));
            // A tap on the control's arrow, at its right end.
            port::gui::ScriptedUser user;
            user.TapAt(id, control.right - control.left - 6, (control.bottom - control.top) / 2);
            while (user.PendingSteps() > 0)
                user.PlayNext(w);
            port::gui::WindowRect popup;
            ASSERT_TRUE(port::gui::ShownPopupRect(popup));
            EXPECT_TRUE(device.Contains(popup))
                << popup.left << "," << popup.top << " " << popup.right << "," << popup.bottom << " in "
                << device.right << "," << device.bottom;
            port::gui::CloseShownPopup();
        }
        Frame().Device().Turn();
    }
}

namespace {

// The due dialog's calendars (the day paid and its value date) open inside the device's screen:
// the dialog's pickers sit low, and a calendar opened under them would reach past its bottom.
TEST_F(PocketControls, TheDueDialogsCalendarsOpenInsideTheDevicesScreen)
{
    DazodoDataContents c = Contents(1);
    c.operations.push_back(Op(1, 1000, DeviceNow() - 2 * 86400, "Loyer"));
    c.operations[0].etat = kEtatPrevu;
    WriteData(c);
    std::vector<std::string> outside;
    const auto calendarsOf = [&](int32_t dialog, std::vector<int32_t> pickers) {
        return [&outside, dialog, pickers, this] {
            port::gui::DialogWindow& w = *port::gui::DialogWindow::Active();
            ASSERT_EQ(w.GetTemplateId(), dialog);
            const port::gui::WindowRect device = Frame().Device().GetDeviceArea();
            for (const int32_t id : pickers) {
                port::gui::WindowRect control;
                ASSERT_TRUE(w.GetControlRect(id, control)) << id;
                port::gui::ScriptedUser user;
                user.TapAt(id, control.right - control.left - 6, (control.bottom - control.top) / 2);
                while (user.PendingSteps() > 0)
                    user.PlayNext(w);
                port::gui::WindowRect popup;
                ASSERT_TRUE(port::gui::ShownPopupRect(popup)) << dialog << "/" << id;
                if (!device.Contains(popup))
                    outside.push_back(std::to_string(dialog) + "/" + std::to_string(id) + " at " +
                                      std::to_string(popup.left) + "," + std::to_string(popup.top) + " " +
                                      std::to_string(popup.right) + "," + std::to_string(popup.bottom) +
                                      " in " + std::to_string(device.right) + "," +
                                      std::to_string(device.bottom));
                port::gui::CloseShownPopup();
            }
        };
    };
    port::gui::ScriptedUser user;
    user.In(pocket::kDlgEcheance)
        .Check(calendarsOf(pocket::kDlgEcheance, {pocket::kDatePicker, pocket::kValueDatePicker}))
        .Hit(pocket::kHitCancel);
    ASSERT_TRUE(Start());
    EXPECT_EQ(outside, std::vector<std::string>{});
}

} // namespace

namespace PocketControlsTapTable {

// Taps at every pixel column of each date field of the active dialog, on its top, middle and
// bottom rows, through real events: a tap selects, the calendar's arrow opens the calendar,
// and neither changes the day. Answers each tap that changed it.
std::vector<std::string> TapEveryColumn(port::gui::DialogWindow& w, std::vector<int32_t> pickers)
{
    std::vector<std::string> moved;
    for (const int32_t id : pickers) {
        port::gui::WindowRect control;
        if (!w.GetControlRect(id, control)) {
            moved.push_back(std::to_string(w.GetTemplateId()) + "/" + std::to_string(id) + ": no field");
            continue;
        }
        port::gui::DatePicker* picker = port::gui::DatePicker::Find(w.GetTemplateId(), id);
        if (picker == nullptr) {
            moved.push_back(std::to_string(w.GetTemplateId()) + "/" + std::to_string(id) + ": no picker");
            continue;
        }
        const std::string shown = picker->Text();
        const int32_t width = control.right - control.left;
        const int32_t height = control.bottom - control.top;
        bool kept = true;
        for (const int32_t y : {1, height / 2, height - 2}) {
            for (int32_t x = 0; x < width && kept; ++x) {
                port::gui::ScriptedUser user;
                user.TapAt(id, x, y);
                while (user.PendingSteps() > 0)
                    user.PlayNext(w);
                port::gui::WindowRect popup;
                if (port::gui::ShownPopupRect(popup))
                    port::gui::CloseShownPopup();
                if (picker->Text() != shown) {
                    moved.push_back(std::to_string(w.GetTemplateId()) + "/" + std::to_string(id) + " at " +
                                    std::to_string(x) + "," + std::to_string(y) + ": " + shown + " -> " +
                                    picker->Text());
                    kept = false; // the first tap that moved it is the one to look at
                }
            }
        }
    }
    return moved;
}

} // namespace PocketControlsTapTable

namespace {

// Every date field of the handheld program, tapped at each of its pixel columns: « Echéance »
// (the day paid and its value date), « Pointage », the entry screen and the search's « Date »
// dialog. Each keeps its day, and what the dialog stores is that day.
TEST_F(PocketControls, ATapOnADateFieldSelectsItAndLeavesTheDay)
{
    using PocketControlsTapTable::TapEveryColumn;
    DazodoDataContents c = Contents(1);
    const uint32_t due = DeviceNow() - 2 * 86400;
    c.operations.push_back(Op(1, 1000, due, "Loyer"));
    c.operations[0].etat = kEtatPrevu;
    c.operations.push_back(Op(2, 500, Noon(2007, 3, 1), "Essence"));
    WriteData(c);
    std::vector<std::string> moved;
    const auto tapAll = [&moved](std::vector<int32_t> pickers) {
        return [&moved, pickers] {
            for (std::string& m : TapEveryColumn(*port::gui::DialogWindow::Active(), pickers))
                moved.push_back(std::move(m));
        };
    };
    port::gui::ScriptedUser user;
    user.In(pocket::kDlgEcheance)
        .Check(tapAll({pocket::kDatePicker, pocket::kValueDatePicker}))
        .Hit(pocket::kHitOk);
    ASSERT_TRUE(Start());
    EXPECT_EQ(moved, std::vector<std::string>{});
    // « Payé » stores the day the dialog showed.
    const DazodoOperation& paid = mApp->Store().Data().operations[0];
    EXPECT_EQ(LocalOf(paid.date).tm_mday, LocalOf(due).tm_mday);
    EXPECT_EQ(LocalOf(paid.date_valeur).tm_mday, LocalOf(due).tm_mday);

    // « Pointage » of "Essence": its value date kept.
    mApp->Store().Global().periodDate = CDazodoDataStore::FromFileDate(Noon(2007, 3, 1));
    Doc().OnCommand(pocket::kCmdListe);
    auto& liste = ScreenOf<CListeDlg>(kModeListe);
    int row = -1;
    for (size_t r = 0; r < liste.Lines().size(); ++r)
        if (DazodoText(mApp->Store().Data().operations[size_t(liste.Lines()[r].operationIndex)].libelle) ==
            "Essence")
            row = int(r);
    ASSERT_GE(row, 0);
    user.In(pocket::kDlgPointage).Check(tapAll({pocket::kValueDatePicker})).Hit(pocket::kHitOk);
    liste.OnTick(row);
    EXPECT_EQ(moved, std::vector<std::string>{});
    for (const DazodoOperation& op : mApp->Store().Data().operations)
        if (DazodoText(op.libelle) == "Essence") {
            EXPECT_EQ(op.etat, kEtatPointe);
            EXPECT_EQ(LocalOf(op.date_valeur).tm_mday, 1);
        }

    // The entry screen's day and value date.
    Doc().OnCommand(pocket::kCmdSaisie);
    auto& saisie = ScreenOf<CSaisieDlg>(kModeSaisie);
    saisie.DatePicker().Pick(2007, 3, 10);
    saisie.ValueDatePicker().Pick(2007, 3, 12);
    for (std::string& m :
         TapEveryColumn(*saisie.Window(), {pocket::kSaisieDate, pocket::kSaisieValeur}))
        moved.push_back(std::move(m));
    EXPECT_EQ(moved, std::vector<std::string>{});
    EXPECT_EQ(saisie.DatePicker().Text(), "10/03/07");
    EXPECT_EQ(saisie.ValueDatePicker().Text(), "12/03/07");

    // The search's « Date », both ends of an interval.
    Doc().OnCommand(pocket::kCmdRechercher);
    auto& criteres = ScreenOf<CRechercherCritereDlg>(kModeCriteres);
    user.In(pocket::kDlgRechercheDate)
        .Hit(pocket::kCritIntervalle)
        .Check([] { port::gui::DatePicker::Find(pocket::kDlgRechercheDate, pocket::kCritDateDebut)->Pick(2007, 3, 1); })
        .Check([] { port::gui::DatePicker::Find(pocket::kDlgRechercheDate, pocket::kCritDateFin)->Pick(2007, 3, 31); })
        .Check(tapAll({pocket::kCritDateDebut, pocket::kCritDateFin}))
        .Hit(pocket::kHitOk);
    criteres.OnCommand(pocket::kCritDate);
    EXPECT_EQ(moved, std::vector<std::string>{});
    EXPECT_EQ(criteres.Window()->GetControlText(pocket::kCritDate), "Date : du 01/03/07 au 31/03/07");
}

} // namespace
