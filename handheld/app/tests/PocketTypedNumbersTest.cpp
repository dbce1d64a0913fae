// Number fields typed key by key: every character shows as typed, and OK reads the text as
// written or refuses it with what to type, never another number ("1e3" is not 13).

#include "handheld/app/tests/PocketAppFixture.h"

#include "handheld/app/CRechercherCritereDlg.h"
#include "handheld/app/CSaisieDlg.h"
#include "handheld/app/CSousopDlg.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"

#include <optional>
#include <string>
#include <vector>

class PocketTypedNumbers : public PocketAppTest {
protected:
    template <typename Screen> Screen& ScreenOf(int mode)
    {
        return static_cast<Screen&>(View().Screen(mode));
    }
    // Whether the last notice is the refusal of an amount.
    bool AmountRefused() const
    {
        // rfind with position 0 can match only at the very start, so this is a prefix test and the
        // advice after the first sentence may vary. The empty check comes first because back() on
        // an empty vector is undefined.
        return !mNotices.empty() && mNotices.back().rfind("Ce montant est incorrect.", 0) == 0;
    }
};

TEST_F(PocketTypedNumbers, AnAmountIsReadAsTypedOrRefused)
{
    struct Case {
        std::string typed;
        std::optional<int64_t> amount; // in cents; none: refused
    };
    // Decimals past the second are accepted only when they are zero: "12,500" gives 1250 but
    // "12,345" is refused. The comma is the separator, so "1.500" is neither 1,50 nor 1500.
    const std::vector<Case> cases = {
        {"12,50", 1250},          {"1e3", std::nullopt},    {"12a3", std::nullopt},
        {"-12,50", std::nullopt}, {"12,5,0", std::nullopt}, {"1.500", std::nullopt},
        {"12,345", std::nullopt}, {"12,500", 1250},         {"7", 700},
    };
    WriteData(Contents(1));
    ASSERT_TRUE(Start());

    // The amount criterion: a refused text keeps the dialog open with the text as typed and
    // stores nothing; Annuler then leaves.
    Doc().OnCommand(pocket::kCmdRechercher);
    auto& criteres = ScreenOf<CRechercherCritereDlg>(kModeCriteres);
    for (const Case& test : cases) {
        SCOPED_TRACE("criterion: " + test.typed);
        mNotices.clear();
        SearchCriteria& crit = mApp->Store().Criteria();
        // 99 is a marker that none of the cases produces. Finding it afterwards shows that a
        // refused text stored nothing.
        crit.montantMin = crit.montantMax = 99;
        port::gui::ScriptedUser user;
        // Declared outside the script because the check runs later, inside OnCommand, and writes
        // through a reference. It captures the text before OK is hit.
        std::string shown;
        auto& dialog = user.In(pocket::kDlgRechercheMontant)
                           .Type(test.typed)
                           .Check([&] {
                               shown =
                                   port::gui::DialogWindow::Active()->GetControlText(pocket::kCritMontantMin);
                           })
                           .Hit(pocket::kHitOk);
        // A refusal needs more steps in the same queue: close the notice, find the amount dialog
        // still open, and leave it by Annuler.
        if (!test.amount)
            dialog.In(port::gui::kMessageBoxTemplateId)
                .Hit(pocket::kHitOk)
                .In(pocket::kDlgRechercheMontant)
                .Hit(pocket::kHitCancel);
        criteres.OnCommand(pocket::kCritMontant);
        // No step may be left over. If a refusal did not show its notice, the steps queued for it
        // would remain here.
        EXPECT_EQ(user.PendingSteps(), 0u);
        EXPECT_EQ(shown, test.typed);
        EXPECT_EQ(AmountRefused(), !test.amount);
        EXPECT_EQ(crit.montantMin, test.amount ? uint64_t(*test.amount) : 99u);
        // An accepted amount switches the criterion on, and the same command switches it off.
        // Without this the next round would not open the dialog.
        if ((crit.criteriaFlags & SCF_MONTANT) != 0)
            criteres.OnCommand(pocket::kCritMontant); // off again
    }
    criteres.OnCommand(pocket::kHitCancel);

    // The entry screen's "Valider": a refused text validates nothing and stays as typed.
    Doc().OnCommand(pocket::kCmdSaisie);
    auto& saisie = ScreenOf<CSaisieDlg>(kModeSaisie);
    port::gui::DialogWindow& w = *saisie.Window();
    for (const Case& test : cases) {
        SCOPED_TRACE("entry: " + test.typed);
        mNotices.clear();
        w.SetControlText(pocket::kSaisieMontant, "");
        // Typed keys go to the control that has the focus, so the amount field must have it before
        // the script plays.
        w.SetFocusControl(pocket::kSaisieMontant);
        port::gui::ScriptedUser user;
        user.Type(test.typed);
        // The entry screen is not opened by a blocking call that would play the script, so the
        // test plays each step itself. Tasks posted meanwhile are run before the text is read.
        while (user.PendingSteps() > 0)
            user.PlayNext(w);
        port::gui::RunPostedTasks();
        EXPECT_EQ(w.GetControlText(pocket::kSaisieMontant), test.typed);
        w.SetControlText(pocket::kSaisieLibelle, "Essai");
        // Accepted cases add up in the same store, three of the nine by the end, so each round
        // compares with its own starting count.
        const size_t before = mApp->Store().Data().operations.size();
        port::gui::ScriptedUser notice;
        if (!test.amount)
            notice.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitOk);
        EXPECT_EQ(saisie.OnValider(), test.amount.has_value());
        EXPECT_EQ(notice.PendingSteps(), 0u);
        EXPECT_EQ(AmountRefused(), !test.amount);
        EXPECT_EQ(mApp->Store().Data().operations.size(), before + (test.amount ? 1u : 0u));
        // Only a refused text is compared again, since an accepted one resets the amount field.
        if (!test.amount) {
            EXPECT_EQ(w.GetControlText(pocket::kSaisieMontant), test.typed);
        }
    }
}

TEST_F(PocketTypedNumbers, TheSplitLinesPercentIsReadAsTypedOrRefused)
{
    struct Case {
        std::string typed;
        std::optional<std::string> amount; // of 20,00 afterwards; none: refused, then Annuler
    };
    // The percentage may exceed 100: 150 % of 20,00 is 30,00. It must be a whole number, so "12,5"
    // is refused although it would be a valid amount.
    const std::vector<Case> cases = {
        {"150", "30,00"},      {"1x5-0", std::nullopt}, {"1e3", std::nullopt},
        {"-50", std::nullopt}, {"12,5", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        // Each case gets a fresh application. The framework calls SetUp once before the body and
        // TearDown once after it, so closing first and opening again keeps the calls paired. Data
        // must be written after SetUp.
        TearDown();
        SetUp();
        WriteData(Contents(1));
        ASSERT_TRUE(Start());
        Doc().OnCommand(pocket::kCmdSaisie);
        auto& saisie = ScreenOf<CSaisieDlg>(kModeSaisie);
        mNotices.clear();
        saisie.Window()->SetControlText(pocket::kSaisieMontant, "20,00");
        std::string shown, after;
        port::gui::ScriptedUser user;
        auto& percent =
            user.In(pocket::kDlgSousop)
                .Choose(pocket::kSousopDivisor, 13) // "Autre…"
                .In(pocket::kDlgPourcent)
                .Type(test.typed)
                .Check(
                    [&] { shown = port::gui::DialogWindow::Active()->GetControlText(pocket::kPourcentEdit); })
                .Hit(pocket::kHitOk);
        if (!test.amount)
            percent.In(port::gui::kMessageBoxTemplateId)
                .Hit(pocket::kHitOk)
                .In(pocket::kDlgPourcent)
                .Hit(pocket::kHitCancel);
        // Queued on the same user, these steps follow those of the percentage dialog, whichever
        // way it ended, and read the amount once the split dialog is active again.
        auto& back = user.In(pocket::kDlgSousop)
                         .Check([&] {
                             after =
                                 port::gui::DialogWindow::Active()->GetControlText(pocket::kSousopMontant);
                         })
                         .Hit(pocket::kHitCancel);
        back.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitNo); // the new line is not kept
        saisie.OnSousOperations();
        EXPECT_EQ(user.PendingSteps(), 0u);
        EXPECT_EQ(shown, test.typed);
        // A refused percentage followed by Annuler must leave the proposed 20,00 as it was.
        EXPECT_EQ(after, test.amount.value_or("20,00"));
        EXPECT_EQ(!mNotices.empty() && mNotices.back().rfind("Ce pourcentage est incorrect.", 0) == 0,
                  !test.amount);
    }
}
