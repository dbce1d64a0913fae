// The selection dialog 1006 on an account: the criterion rows, the stored selections and what
// reaches the caller's mask.

#include "foundation/CPArray.h"
#include "foundation/tests/WindowDays.h"
#include "model/account/AccountFilterSets.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/editdialogs/VRLOpSelectionMaskDialog.h"
#include "modules/editdialogs/VRLSelMaskLimitItem.h"
#include "modules/editdialogs/VRLSelMaskListItem.h"
#include "modules/editdialogs/VRLSelectionHandler.h"
#include "modules/editdialogs/tests/ListDialogFixture.h"
#include "ui/dialogs/CPChooseItemDialog.h"

#include <cstring>

namespace selectiondialogtest {

namespace {

using namespace listdialogtest;

// Dialog and control numbers as the scripted steps name them. A step given to mUser goes first to
// In(kSelection), then addresses the controls by these ids or by the plain numbers found in the
// tests.
constexpr int32_t kSelection = 1006;
constexpr int32_t kList = 5;
// The popup of selections: entry 1 lifts the restrictions, entry 2 is « Personnalisée », and
// stored selections start at entry 3, which is why the tests choose 3 for the first one they
// store.
constexpr int32_t kSelections = 6;
// Rows of the criteria list.
constexpr int16_t kRowLabel = 0;
// These are positions in the list, not control ids. The same number serves ClickRow, to bring the
// row's controls up, and GetCriterionItem, to read its summary, so a change in the order of the
// rows must be followed here.
constexpr int16_t kRowAmount = 1;
constexpr int16_t kRowDate = 2;
constexpr int16_t kRowCategories = 5;
constexpr int16_t kRowMonths = 7;
constexpr int16_t kRowStatus = 8;
constexpr int16_t kRowSearch = 11;

// Builds the handle a mask's record list expects: the ids in the order given, exported with the
// kBlockShortCount layout. ExportToHandle fills the null handle, and the helper keeps no hold on
// it: it passes to the caller, who puts it in the mask.
Handle IdList(std::initializer_list<int16_t> ids)
{
    CPArray_T<int16_t> array;
    for (const int16_t id : ids)
        array.AppendItem(id);
    Handle handle = nullptr;
    array.ExportToHandle(handle, CPArray::kBlockShortCount);
    return handle;
}

// Runs the dialog under a script. The tests queue their clicks and checks in mUser first; they
// play while Run is inside the dialog. Whatever a queued lambda captures by reference must
// therefore still be alive when Run is called.
class SelectionDialog : public ListDialogTest {
protected:
    // One run, as the register's search asks it; the dialog is readable while it runs.
    bool Run(VRLSelectionMask& mask, Str255 name = Str255(), bool renameMode = false,
             bool splitDefault = false)
    {
        // Handler and dialog are built anew for each run, the handler first because the dialog
        // takes it. Two runs in one test share the account but no state of the dialog.
        VRLDizoroDelectionHandler handler(mCompte);
        VRLDizoroDelectionMaskDialog dialog(mCompte, handler, renameMode);
        // The queued checks reach the dialog through this pointer. It is set just for the time of
        // the run, as the dialog is a local that dies when Run returns.
        mDialog = &dialog;
        const bool accepted = dialog.Run(name, mask, true, true, splitDefault);
        mDialog = nullptr;
        // The name came in by value, so the caller's string does not change. What the dialog made
        // of it is kept here whatever the answer, so a test can read it after Cancel too.
        mName = name;
        return accepted;
    }
    // Reads a row's summary as the list would show it. It needs mDialog: call it from a queued
    // check, or from a SelectionSummaries test. The default width is large enough for the texts
    // expected here to come out whole; a small one makes them shorten.
    std::string Summary(int16_t row, int16_t width = 1000)
    {
        Str255 summary;
        return mDialog->GetCriterionItem(row)->GetSummary(summary, width).ToUtf8();
    }
    // The id is the test's choice, unlike StoreSelection's, so that a mask can list it beforehand.
    int16_t AddCategorie(int16_t id, const char* name)
    {
        Str255 text = P(name);
        Categorie record{};
        mCompte.GetCategoriesSet().AddRecord(id, text, record, nullptr);
        return id;
    }
    // Writes the selection straight into the account's set, without the dialog, under an id the
    // set has free. Called before Run, it makes the selection available in the popup.
    int16_t StoreSelection(const char* name, const VRLSelectionMask& mask)
    {
        Str255 text = P(name);
        const int16_t id = mCompte.GetSelectionsSet().NewUniqueId();
        mCompte.GetSelectionsSet().AddRecord(id, text, mask, nullptr);
        return id;
    }

    // Null outside a run, except in SelectionSummaries, which points it at its own dialog.
    VRLOpSelectionMaskDialog* mDialog = nullptr;
    Str255 mName;
};

// A dialog built and loaded without running, for the summaries.
class SelectionSummaries : public SelectionDialog {
protected:
    SelectionSummaries() : mHandler(mCompte), mBuilt(mCompte, mHandler, false) { mDialog = &mBuilt; }

    // Must stay declared before mBuilt: members are constructed in declaration order, and mBuilt's
    // constructor takes this handler.
    VRLDizoroDelectionHandler mHandler;
    VRLDizoroDelectionMaskDialog mBuilt;
};

} // namespace

// The three flags at 1 restrict nothing and give an empty summary; the three at 0 give "-".
// Otherwise the flags that are set are named in the fixed order Prévu, Engagé, Pointé: 1, 0, 1
// reads "Prévu, Pointé".
TEST_F(SelectionSummaries, StatusRowSummaries)
{
    struct Case {
        uint8_t planned, committed, ticked;
        const char* summary;
    };
    for (const Case& c :
         {Case{1, 1, 1, ""}, Case{0, 0, 0, "-"}, Case{1, 0, 1, "Prévu, Pointé"}, Case{0, 1, 0, "Engagé"}}) {
        VRLSelectionMask mask;
        mask.planned = c.planned;
        mask.committed = c.committed;
        mask.ticked = c.ticked;
        mDialog->LoadMask(mask, false);
        EXPECT_EQ(Summary(kRowStatus), c.summary);
    }
}

TEST_F(SelectionSummaries, RecordListNamesDeletedIdsAndMonths)
{
    AddCategorie(1, "Alimentation");
    AddCategorie(2, "Loisirs");
    VRLSelectionMask mask;
    // Without the split lines the search row says just "dans le compte"; the part on
    // sub-operations is expected further down with the fresh mask.
    mask.splitLines = 0;
    // One id of each sort: 1 has a record, 0 stands for "Non défini", and 9 has no record and
    // reads "?". The names follow the order of the ids, and Loisirs, not listed, does not appear.
    mask.categories = IdList({1, 0, 9});
    // Months count from 0. Clearing index 1 and then 3 to 11 leaves 0 and 2, hence "Janvier,Mars".
    mask.months[1] = 0;
    for (int month = 3; month < 12; ++month)
        mask.months[month] = 0;
    mDialog->LoadMask(mask, false);
    EXPECT_EQ(Summary(kRowCategories), "Alimentation,Non défini,?");
    EXPECT_EQ(Summary(kRowMonths), "Janvier,Mars");
    // Too narrow: every name loses characters until the text fits.
    const std::string narrow = Summary(kRowCategories, 60);
    // Both sizes are in UTF-8 bytes, so the comparison holds in spite of the accent. The exact cut
    // depends on the width of the characters; the test asks just for a shorter text that still
    // begins with the first name.
    EXPECT_LT(narrow.size(), std::string("Alimentation,Non défini,?").size());
    EXPECT_EQ(narrow.substr(0, 1), "A");
    EXPECT_EQ(Summary(kRowSearch), "dans le compte");
    // A fresh mask restricts nothing but the search, which always says where it searches.
    mDialog->LoadMask(VRLSelectionMask(), true);
    EXPECT_EQ(Summary(kRowCategories), "");
    EXPECT_EQ(Summary(kRowMonths), "");
    EXPECT_EQ(Summary(kRowSearch), "dans le compte, et recherche dans les sous-opérations");
}

// An expense is stored below zero but shown without its sign, which turns the order of the bounds
// round: -50 to -10 is shown as 10 to 50. Storing negates and swaps again, so the lower number
// comes back first.
TEST_F(SelectionSummaries, ExpensesShowPositiveAndStoreNegativeLowerBoundFirst)
{
    VRLSelectionMask mask;
    mask.amountKind = VRLSelectionMask::kKindExpense;
    mask.amountMode = VRLSelectionMask::kModeBetween;
    mask.amountLow = -50.0;
    mask.amountHigh = -10.0;
    mDialog->LoadMask(mask, false);
    // The cast is not checked at run time. It relies on kRowAmount being the row of this type, so
    // it must follow if the rows are moved.
    auto* amount = static_cast<VRLSelMaskDepRecItem*>(mDialog->GetCriterionItem(kRowAmount));
    EXPECT_EQ(amount->GetFirst(), 10.0);
    EXPECT_EQ(amount->GetSecond(), 50.0);
    EXPECT_EQ(amount->GetName().ToUtf8(), "Dépense");
    EXPECT_EQ(Summary(kRowAmount), "compris(e) entre 10,00 et 50,00");

    // A fresh mask, not the loaded one, so the values checked can only come from StoreMask.
    VRLSelectionMask stored;
    mDialog->StoreMask(stored);
    EXPECT_EQ(stored.amountLow, -50.0);
    EXPECT_EQ(stored.amountHigh, -10.0);
    EXPECT_EQ(stored.amountKind, VRLSelectionMask::kKindExpense);
}

TEST_F(SelectionSummaries, TextBoundsKeepTheirLengthAndAnUnusedBound)
{
    auto* date = static_cast<VRLSelMaskTextLimitItem*>(mDialog->GetCriterionItem(kRowDate));
    // A Pascal string: the first byte is the length, 8 here. The literal is cut after \x08 because
    // a hexadecimal escape takes in every hexadecimal digit that follows, and the date's own
    // digits would become part of it.
    const uint8_t first[] = "\x08"
                            "01/01/05";
    const uint8_t second[] = "\x08"
                             "31/12/05";
    date->SetCriterion(VRLSelectionMask::kModeBetween, first, second);
    EXPECT_EQ(Summary(kRowDate), "comprise entre 01/01/05 et 31/12/05");
    // Mode 2 keeps the former second text.
    const uint8_t other[] = "\x08"
                            "02/02/06";
    // The second argument is 01/01/05 on purpose: were it taken, GetSecond would return it instead
    // of 31/12/05.
    date->SetCriterion(VRLSelectionMask::kModeEqual, other, first);
    EXPECT_EQ(date->GetSecond().ToUtf8(), "31/12/05");
    EXPECT_EQ(Summary(kRowDate), "égale à 02/02/06");

    auto* piece = static_cast<VRLSelMaskTextLimitItem*>(mDialog->GetCriterionItem(3));
    // Ten characters given to a row that keeps seven: the end is dropped and the length follows,
    // so the summary shows 1234567.
    const uint8_t longPiece[] = "\x0A"
                                "1234567890";
    piece->SetCriterion(VRLSelectionMask::kModeAtLeast, longPiece, longPiece);
    EXPECT_EQ(piece->GetFirst().ToUtf8(), "1234567");
    EXPECT_EQ(Summary(3), "commence par 1234567");
}

// The controls of the different rows lie on top of one another and are shown according to the row
// selected. At opening this is the label row: 9 is shown, the others are hidden. « Mémoriser » and
// « Renommer » exclude each other in the same way.
TEST_F(SelectionDialog, RowsShareOnePlaceAndRenameModeShowsRenommer)
{
    for (const bool rename : {false, true}) {
        mUser.In(kSelection).Check([&] {
            EXPECT_EQ(Shown(VRLSelectionMaskDialog::kMemorizeId), !rename);
            EXPECT_EQ(Shown(VRLSelectionMaskDialog::kRenameId), rename);
            for (const int32_t id : {13, 21, 30, 33, 37})
                EXPECT_EQ(Top(id), Top(8)) << id;
            EXPECT_TRUE(Shown(9));
            for (const int32_t id : {13, 16, 22, 24, 34, 37})
                EXPECT_FALSE(Shown(id)) << id;
        });
        // The run needs a step that closes the dialog; here it is Cancel, hence the false expected
        // from Run.
        mUser.Click(kCancel);
        VRLSelectionMask mask;
        EXPECT_FALSE(Run(mask, Str255(), rename));
    }
}

// Entry 1 sets the person's edits aside as a custom mask, and entry 2 brings them back and lets
// that mask go. Choosing entry 2 a second time therefore has nothing to restore and must not
// disturb the rows.
TEST_F(SelectionDialog, ToutThenPersonnaliseeBringsTheEditsBackOnce)
{
    // 37, 38 and 39 are the boxes of planned, committed and ticked. They start ticked with a fresh
    // mask, so a click on 37 takes planned out.
    mUser.In(kSelection).ClickRow(kList, kRowStatus).Click(37).Check([&] {
        EXPECT_FALSE(IsChecked(37));
        EXPECT_EQ(Summary(kRowStatus), "Engagé, Pointé");
        EXPECT_EQ(Choice(kSelections), "Personnalisée");
    });
    mUser.Choose(kSelections, 1).Check([&] {
        EXPECT_EQ(Summary(kRowStatus), "");
        EXPECT_TRUE(mDialog->HoldsCustomMask());
    });
    mUser.Choose(kSelections, 2).Check([&] {
        EXPECT_EQ(Summary(kRowStatus), "Engagé, Pointé");
        EXPECT_FALSE(mDialog->HoldsCustomMask());
    });
    // Again: no custom mask is held, nothing changes.
    mUser.Choose(kSelections, 2).Check([&] { EXPECT_EQ(Summary(kRowStatus), "Engagé, Pointé"); });
    mUser.Click(kOk);
    VRLSelectionMask mask;
    ASSERT_TRUE(Run(mask));
    EXPECT_EQ(mask.planned, 0);
    EXPECT_EQ(mask.committed, 1);
    EXPECT_EQ(mask.ticked, 1);
}

// The mask starts with ticked at 0 so that both leaks would show: the click on 38 would bring
// committed to 0, and the reset would bring ticked back to 1. After Cancel neither may have
// happened.
TEST_F(SelectionDialog, ResetThenCancelLeavesTheCallersMask)
{
    mUser.In(kSelection)
        .ClickRow(kList, kRowStatus)
        .Click(38)
        .Click(VRLSelectionMaskDialog::kResetId)
        .Click(kCancel);
    VRLSelectionMask mask;
    mask.ticked = 0;
    EXPECT_FALSE(Run(mask));
    EXPECT_EQ(mask.ticked, 0);
    EXPECT_EQ(mask.committed, 1);
}

TEST_F(SelectionDialog, TypedExpenseBoundsReachTheMaskNegative)
{
    // Control 24 gives the kind, 2 being the expense, and 26 the mode, 4 being "between". This
    // mode needs both amounts, so 28 and 31 are shown together.
    mUser.In(kSelection).ClickRow(kList, kRowAmount).Choose(24, 2).Choose(26, 4).Check([&] {
        EXPECT_TRUE(Shown(28));
        EXPECT_TRUE(Shown(31));
        EXPECT_FALSE(Shown(29));
        ActiveWindow().SetControlText(28, "10");
        ActiveWindow().SetControlText(31, "50");
    });
    mUser.Click(kOk);
    VRLSelectionMask mask;
    ASSERT_TRUE(Run(mask));
    EXPECT_EQ(mask.amountKind, VRLSelectionMask::kKindExpense);
    EXPECT_EQ(mask.amountMode, VRLSelectionMask::kModeBetween);
    // The typed 10 and 50 became -10 and -50, then changed places so that the low bound is the
    // smaller number.
    EXPECT_EQ(mask.amountLow, -50.0);
    EXPECT_EQ(mask.amountHigh, -10.0);
}

// The label is stored with one separator byte between its terms whatever the connector. The field
// shows that byte as | for connector 1 and as & for connector 0, and turns it back on the way out:
// the stored text is the same before and after, and only labelConnector changes.
TEST_F(SelectionDialog, ConnectorTurnsTheSeparators)
{
    mUser.In(kSelection).Check([&] { EXPECT_EQ(ControlText(9), "Auchan|Leclerc"); });
    mUser.Choose(10, 1).Check([&] {
        EXPECT_EQ(ControlText(9), "Auchan&Leclerc");
        EXPECT_EQ(ControlText(11), "et");
    });
    mUser.Click(kOk);
    VRLSelectionMask mask;
    mask.labelConnector = 1;
    SetPString(mask.label, "Auchan\xAC"
                           "Leclerc");
    ASSERT_TRUE(Run(mask));
    EXPECT_EQ(mask.labelConnector, 0);
    EXPECT_EQ(PStringView(mask.label), "Auchan\xAC"
                                       "Leclerc");
}

// The mask says no split lines, yet the box is ticked: the caller's splitDefault wins over the
// mask at opening.
TEST_F(SelectionDialog, SplitDefaultTicksTheBoxAndListModesFollowTheCaller)
{
    mUser.In(kSelection).ClickRow(kList, kRowSearch).Check([&] {
        EXPECT_TRUE(IsChecked(36));
        EXPECT_TRUE(ControlEnabled(36));
        port::gui::DialogComboBox combo(&ActiveWindow(), 34);
        EXPECT_TRUE(combo.IsItemEnabled(1));
    });
    mUser.Click(kCancel);
    VRLSelectionMask mask;
    mask.splitLines = 0;
    EXPECT_FALSE(Run(mask, Str255(), false, true));
}

// The name is taken and the person answers No: the first selection stays and a second one is added
// whose name begins with "Courses" but differs from it. Cancel afterwards does not take the stored
// selection back.
TEST_F(SelectionDialog, MemorizeUnderATakenNameAnsweredNoAddsASecondSelection)
{
    StoreSelection("Courses", VRLSelectionMask());
    mServices.AnswerText("Courses").AnswerNo();
    mUser.In(kSelection).Click(VRLSelectionMaskDialog::kMemorizeId).Click(kCancel);
    VRLSelectionMask mask;
    EXPECT_FALSE(Run(mask));
    VRLDizoroDelectionsSet& selections = mCompte.GetSelectionsSet();
    ASSERT_EQ(selections.Count(), 2);
    Str255 second;
    // IdAt counts from 1, so 2 is the last of the two.
    selections.GetName(selections.IdAt(2, true), second);
    EXPECT_NE(second.ToUtf8(), "Courses");
    EXPECT_EQ(second.ToUtf8().substr(0, 7), "Courses");
    EXPECT_NE(mName.ToUtf8(), "Courses");
}

// "Mémoriser" takes the edited row's values in: a bound the field refuses says what to type and
// is stored neither as 0 nor at all; the corrected bound is.
TEST_F(SelectionDialog, MemorizeRefusesABoundItsFieldRefuses)
{
    // Focus first, then the whole text selected, so that the typed characters replace the field's
    // content instead of being added to it.
    const auto typeBound = [this](const char* typed) {
        mUser.Click(28)
            .Check([] {
                ActiveWindow().SetFocusControl(28);
                ActiveWindow().SetSelection(28, 0, -1);
            })
            .Type(typed);
    };
    VRLDizoroDelectionsSet& selections = mCompte.GetSelectionsSet();
    // A value Count cannot give: if the check did not run, the comparison with 0 below would fail
    // instead of passing by chance.
    int16_t storedAfterRefusal = -1;
    std::string kept;
    // One name is prepared for two clicks on « Mémoriser ». The first click is refused over the
    // bound, and the second one uses the answer.
    mServices.AnswerText("Courses");
    mUser.In(kSelection).ClickRow(kList, kRowAmount).Choose(26, 4);
    mUser.Click(31)
        .Check([] {
            ActiveWindow().SetFocusControl(31);
            ActiveWindow().SetSelection(31, 0, -1);
        })
        .Type("50");
    // The point separates thousands only, so "12.50" is no valid number; with the comma, "12,50"
    // reads 12.5.
    typeBound("12.50");
    mUser.Click(VRLSelectionMaskDialog::kMemorizeId).Check([&] {
        storedAfterRefusal = selections.Count();
        kept = ControlText(28);
    });
    typeBound("12,50");
    mUser.Click(VRLSelectionMaskDialog::kMemorizeId).Click(kOk);
    VRLSelectionMask mask;
    ASSERT_TRUE(Run(mask));
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    // Exactly one alert: the corrected bound went through without another.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text,
              "Ce nombre est incorrect. La virgule marque les décimales ; le point et l'espace "
              "ne séparent que les milliers. Ce champ garde au plus 2 décimale(s).");
    EXPECT_EQ(storedAfterRefusal, 0);
    // The refused text stays in the field as typed, ready to be corrected.
    EXPECT_EQ(kept, "12.50");
    ASSERT_EQ(selections.Count(), 1);
    VRLSelectionMask stored;
    selections.ReadRecord(selections.IdAt(1, true), stored);
    EXPECT_TRUE(stored.amountLow == 12.5 || stored.amountHigh == 12.5);
    EXPECT_TRUE(mask.amountLow == 12.5 || mask.amountHigh == 12.5);
}

// A bound is read as it is typed or refused with what to type ("1e3" never becomes 13), and an
// interval whose first bound lies after its second is refused: it would select nothing (or, not
// between, everything). Amounts of each kind, and dates; OK and "Mémoriser" alike.
TEST_F(SelectionDialog, ABoundIsReadAsTypedAndAnEmptyIntervalIsRefused)
{
    const std::string emptyRange =
        "Cet intervalle est vide : la première valeur doit être inférieure ou égale à la seconde.";
    const std::string badAmount =
        "Ce nombre est incorrect. La virgule marque les décimales ; le point et "
        "l'espace ne séparent que les milliers. Ce champ garde au plus 2 décimale(s).";
    struct Case {
        int16_t row;
        int16_t kind; // the amount's kind, 0 for a date
        int16_t mode;
        const char* first;
        const char* second;
        std::string said;
    };
    // Mode 4 is between, 5 is not between. "1.000" is a valid thousand, so it fails for lying
    // above 999,99 and not for its form. The expense 50 to 10 is judged as typed, in positive
    // amounts, before the signs turn the order round.
    const Case cases[] = {
        {kRowAmount, 1, 4, "1e3", "10", badAmount},
        {kRowAmount, 1, 4, "10", "1e3", badAmount},
        {kRowAmount, 1, 4, "13", "10", emptyRange},
        {kRowAmount, 1, 5, "13", "10", emptyRange},
        {kRowAmount, 2, 4, "50", "10", emptyRange},
        {kRowAmount, 3, 4, "13,01", "13", emptyRange},
        {kRowAmount, 1, 4, "1.000", "999,99", emptyRange},
        {kRowDate, 0, 4, "31/12/26", "01/01/26", emptyRange},
        {kRowDate, 0, 5, "02/01/26", "01/01/26", emptyRange},
    };
    const auto typeBound = [this](int32_t field, const char* typed) {
        mUser.Click(field)
            .Check([field] {
                ActiveWindow().SetFocusControl(field);
                ActiveWindow().SetSelection(field, 0, -1);
            })
            .Type(typed);
    };
    for (const Case& c : cases) {
        // Both buttons take the edited row in and must refuse alike. The cast gives the list a
        // single type, which its deduction requires.
        for (const int32_t button : {kOk, int32_t(VRLSelectionMaskDialog::kMemorizeId)}) {
            SCOPED_TRACE(std::string(c.first) + " and " + c.second + " by " + std::to_string(button));
            const bool amount = c.kind != 0;
            // Amounts are typed in 28 and 31, dates in 16 and 19. A date has no kind, so control
            // 24 is left alone for it.
            const int32_t firstField = amount ? 28 : 16;
            const int32_t secondField = amount ? 31 : 19;
            std::string kept;
            // Calls pile up over the test; clearing them makes the single alert counted below that
            // of this pass.
            mServices.ClearCalls();
            mUser.In(kSelection).ClickRow(kList, c.row);
            if (amount)
                mUser.Choose(24, c.kind);
            mUser.Choose(amount ? 26 : 14, c.mode);
            typeBound(firstField, c.first);
            typeBound(secondField, c.second);
            // Reading the fields after the button also shows that the dialog stayed open with both
            // texts untouched. The Cancel that follows is what ends the run.
            mUser.Click(button).Check(
                [&] { kept = ControlText(firstField) + " / " + ControlText(secondField); });
            mUser.Click(kCancel);
            VRLSelectionMask mask;
            EXPECT_FALSE(Run(mask));
            EXPECT_EQ(mServices.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
            // The count above is an EXPECT, which lets the test go on, so the first alert is read
            // only if there is one.
            if (!mServices.CallsOf(CPDialogCallKind::kAlert).empty()) {
                EXPECT_EQ(mServices.CallsOf(CPDialogCallKind::kAlert)[0].text, c.said);
            }
            EXPECT_EQ(kept, std::string(c.first) + " / " + c.second);
            EXPECT_EQ(mCompte.GetSelectionsSet().Count(), 0);
        }
    }
    // The bounds in order are taken, an interval of one value too.
    mUser.In(kSelection).ClickRow(kList, kRowAmount).Choose(26, 4);
    typeBound(28, "10");
    typeBound(31, "10");
    mUser.Click(kOk);
    VRLSelectionMask mask;
    mServices.ClearCalls();
    ASSERT_TRUE(Run(mask));
    EXPECT_TRUE(mServices.CallsOf(CPDialogCallKind::kAlert).empty());
    EXPECT_EQ(mask.amountLow, 10.0);
    EXPECT_EQ(mask.amountHigh, 10.0);
}

// A date interval is refused only when its first day lies after its second in the calendar:
// across 1970 and 19 January 2038 as anywhere in the window, each pair of days is taken in
// order and refused the other way.
TEST_F(SelectionDialog, ADateIntervalAcrossEveryEdgeOfTheWindowIsTakenInOrder)
{
    const std::string emptyRange =
        "Cet intervalle est vide : la première valeur doit être inférieure ou égale à la seconde.";
    struct Pair {
        std::string first;
        std::string second;
        bool taken;
    };
    std::vector<Pair> pairs{
        {"01/01/26", "31/12/40", true}, {"01/01/39", "31/12/40", true}, {"31/12/40", "01/01/26", false}};
    // The loop pairs neighbours, so it relies on these days being distinct and in calendar order.
    // Each neighbouring pair is tried both ways: n days add 2 × (n - 1) cases to the three written
    // out above.
    const std::vector<int32_t> days = windowdays::WindowDates();
    for (size_t i = 0; i + 1 < days.size(); ++i) {
        pairs.push_back({windowdays::WindowDayName(days[i]), windowdays::WindowDayName(days[i + 1]), true});
        pairs.push_back({windowdays::WindowDayName(days[i + 1]), windowdays::WindowDayName(days[i]), false});
    }
    const auto typeBound = [this](int32_t field, const std::string& typed) {
        mUser.Click(field)
            .Check([field] {
                ActiveWindow().SetFocusControl(field);
                ActiveWindow().SetSelection(field, 0, -1);
            })
            .Type(typed);
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.first + " and " + pair.second);
        mServices.ClearCalls();
        mUser.In(kSelection).ClickRow(kList, kRowDate).Choose(14, 4);
        typeBound(16, pair.first);
        typeBound(19, pair.second);
        mUser.Click(kOk);
        // An accepted interval closes the dialog on OK. A refused one leaves it open, and Cancel
        // is then needed for Run to return.
        if (!pair.taken)
            mUser.Click(kCancel);
        VRLSelectionMask mask;
        EXPECT_EQ(Run(mask), pair.taken);
        const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
        if (pair.taken) {
            EXPECT_TRUE(alerts.empty());
            // The mask keeps a date as the text typed, so it is compared with the typed name and
            // not with a day number.
            EXPECT_EQ(Str255(mask.dateLow).ToUtf8(), pair.first);
            EXPECT_EQ(Str255(mask.dateHigh).ToUtf8(), pair.second);
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].text, emptyRange);
        }
    }
}

// The name passed to Run sets the popup and the caption but does not load the selection: the rows
// show the caller's mask, here without restriction. The stored values, committed at 0, come in
// when the person chooses the entry.
TEST_F(SelectionDialog, ANamedSelectionShowsWithoutLoadingAndAChosenOneLoads)
{
    VRLSelectionMask stored;
    stored.committed = 0;
    const int16_t id = StoreSelection("Prévues", stored);
    mUser.In(kSelection).Check([&] {
        EXPECT_EQ(Choice(kSelections), "Prévues");
        EXPECT_EQ(Summary(kRowStatus), "");
        EXPECT_EQ(Caption(), "Prévues");
    });
    // Entry 3 is already shown, so the person goes to entry 1 and comes back to it.
    mUser.Choose(kSelections, 1).Choose(kSelections, 3).Check([&] {
        EXPECT_EQ(Summary(kRowStatus), "Prévu, Pointé");
    });
    mUser.Click(kOk);
    VRLSelectionMask mask;
    ASSERT_TRUE(Run(mask, P("Prévues")));
    EXPECT_EQ(mask.committed, 0);
    EXPECT_NE(id, 0);
}

// Choosing an entry that cannot be read must leave everything as it was: the edit, the popup on «
// Personnalisée » and the mask given back.
TEST_F(SelectionDialog, AStoredSelectionGoneOrDamagedLoadsNothing)
{
    VRLSelectionMask stored;
    stored.planned = 0;
    const int16_t id = StoreSelection("Abîmée", stored);
    const uint8_t damaged[3] = {};
    // Three bytes written over the stored record under the same type and id: the entry is still
    // listed by its name but no longer holds a whole mask.
    mCompte.Storage().Write(mCompte.GetSelectionsSet().GetStorageType(), id, damaged, sizeof damaged);
    mUser.In(kSelection).ClickRow(kList, kRowStatus).Click(39).Choose(kSelections, 3).Check([&] {
        EXPECT_EQ(Summary(kRowStatus), "Prévu, Engagé");
        EXPECT_EQ(Choice(kSelections), "Personnalisée");
        // An id without a record, and 0, are refused in the same way.
        EXPECT_FALSE(mDialog->LoadSavedMask(77));
        EXPECT_FALSE(mDialog->LoadSavedMask(0));
    });
    mUser.Click(kOk);
    VRLSelectionMask mask;
    ASSERT_TRUE(Run(mask));
    EXPECT_EQ(mask.ticked, 0);
    // The stored selection had planned at 0; finding 1 here shows that nothing of it came in.
    EXPECT_EQ(mask.planned, 1);
}

TEST_F(SelectionDialog, AnUnknownDateFunctionKeepsTheRowAndTheDialog)
{
    mUser.In(kSelection).ClickRow(kList, kRowDate).Choose(14, 2).Check([&] {
        ActiveWindow().SetControlText(16, "Zorglub(1)");
    });
    // The first OK is refused, and the field still shown proves that the dialog stayed on the date
    // row. The second, with a real date, ends the run.
    mUser.Click(kOk).Check([&] { EXPECT_TRUE(Shown(16)); });
    mUser.Check([&] { ActiveWindow().SetControlText(16, "12/05/04"); }).Click(kOk);
    VRLSelectionMask mask;
    ASSERT_TRUE(Run(mask));
    EXPECT_EQ(mask.dateMode, VRLSelectionMask::kModeEqual);
    EXPECT_EQ(PStringView(mask.dateLow), "12/05/04");
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Date «\u00A0Zorglub(1)\u00A0» : Fonction inconnue !");
}

// « comprise entre » 01/11/26 et a day that does not exist: the row is named with « Date
// incorrecte ! » and the dialog stays, never reading the bound as today or as another day.
TEST_F(SelectionDialog, ADateBoundThatNamesNoDayIsRefusedNamingTheRow)
{
    // Three texts name no day, as 31/11/26 does in a month of 30 days. DebM(-1) differs: the
    // function is known but its argument is refused, which gives the other message.
    for (const char* bad : {"31/11/26", "14/127/26", "01/01/1899", "DebM(-1)"}) {
        SCOPED_TRACE(bad);
        mServices.ClearCalls();
        mUser.In(kSelection).ClickRow(kList, kRowDate).Choose(14, 4).Check([&] {
            // The first bound is valid, so the alert can only come from the second one, and it
            // must quote that text.
            ActiveWindow().SetControlText(16, "01/11/26");
            ActiveWindow().SetControlText(19, bad);
        });
        mUser.Click(kOk).Check([&] { EXPECT_TRUE(Shown(19)); });
        mUser.Check([&] { ActiveWindow().SetControlText(19, "30/11/26"); }).Click(kOk);
        VRLSelectionMask mask;
        ASSERT_TRUE(Run(mask));
        EXPECT_EQ(mask.dateMode, VRLSelectionMask::kModeBetween);
        EXPECT_EQ(PStringView(mask.dateHigh), "30/11/26");
        const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u);
        const std::string said =
            std::string(bad) == "DebM(-1)" ? "Mauvais paramètres !" : "Date incorrecte !";
        EXPECT_EQ(alerts[0].text, "Date «\u00A0" + std::string(bad) + "\u00A0» : " + said);
    }
}

// A letter typed in a date field opens the chooser of functions instead of being written. OK there
// puts the function into the field with its argument selected, ready to be typed over.
TEST_F(SelectionDialog, ALetterInADateFieldOpensTheDateFunctionsWithTheArgumentSelected)
{
    mUser.In(kSelection).ClickRow(kList, kRowDate).Choose(14, 2).Check([] {
        ActiveWindow().SetFocusControl(16);
    });
    mUser.Type("f");
    mUser.In(kChooseItemTemplate).Click(kOk);
    mUser.In(kSelection).Check([&] {
        const std::string text = ControlText(16);
        EXPECT_EQ(text.substr(0, 1), "F");
        int32_t start = 0;
        int32_t end = 0;
        ActiveWindow().GetSelection(16, start, end);
        // The selection starts at a position counted from 0 and stops before end. In a text such
        // as DebM(1) it would be 5 to 6, with "(" at 4 and ")" at 6.
        EXPECT_EQ(text.substr(size_t(start - 1), 1), "(");
        EXPECT_EQ(text.substr(size_t(end), 1), ")");
    });
    mUser.Click(kCancel);
    VRLSelectionMask mask;
    EXPECT_FALSE(Run(mask));
}

// The field of a record row shows names but is not typed into: a key opens the same chooser as the
// double click, and after Cancel the field is still empty.
TEST_F(SelectionDialog, DoubleClickOnARecordRowOpensItsChooserAndKeysNeverType)
{
    AddCategorie(1, "Alimentation");
    mUser.In(kSelection).ClickRow(kList, kRowCategories).DoubleClickRow(kList, kRowCategories);
    mUser.In(kChooseItemTemplate).Click(kCancel);
    mUser.In(kSelection).Check([] { ActiveWindow().SetFocusControl(22); }).Type("x");
    mUser.In(kChooseItemTemplate).Click(kCancel);
    mUser.In(kSelection).Check([&] { EXPECT_EQ(ControlText(22), ""); }).Click(kCancel);
    VRLSelectionMask mask;
    EXPECT_FALSE(Run(mask));
}

// This test goes through the service and not through the fixture's Run, so mDialog stays null: its
// checks may read the window but not call Summary.
TEST_F(SelectionDialog, TheGroupsDialogStoresInTheGroupsSelections)
{
    mServices.AnswerText("Pointées");
    mUser.In(kSelection).ClickRow(kList, kRowStatus).Click(37).Click(38);
    mUser.Click(VRLSelectionMaskDialog::kMemorizeId)
        .Check([] { EXPECT_EQ(Caption(), "Pointées"); })
        .Click(kOk);
    VRLSelectionMask mask;
    // Passed in as the current name and changed by the dialog: after « Mémoriser » it holds the
    // name the selection was stored under.
    Str255 name = P("personnalisé");
    VRLSelectionDialogOptions options(false);
    options.listModes = true;
    ASSERT_TRUE(GetEditDialogServices().RunGroupSelection(mGroupe, name, mask, options));
    EXPECT_EQ(name.ToUtf8(), "Pointées");
    EXPECT_EQ(mask.planned, 0);
    EXPECT_EQ(mask.committed, 0);
    VRLSelectionMaskSet& selections = *mGroupe.GetRecordSets()->selections;
    const int16_t id = selections.IdByName(P("Pointées"));
    // 0 means that no selection of the group has this name.
    ASSERT_NE(id, 0);
    VRLSelectionMask stored;
    selections.ReadRecord(id, stored);
    EXPECT_EQ(stored.planned, 0);
    EXPECT_EQ(stored.ticked, 1);
}

TEST_F(SelectionDialog, ChoosingEveryCategoryRestrictsNothing)
{
    AddCategorie(1, "Alimentation");
    AddCategorie(2, "Loisirs");
    mUser.In(kSelection).ClickRow(kList, kRowCategories).Click(VRLSelMaskListItem::kChooseButton);
    // The second click, with its extra argument, extends the choice: rows 1 and 2 give the two
    // categories by name.
    mUser.In(kChooseItemTemplate).ClickRow(3, 1).ClickRow(3, 2, 4).Click(kOk);
    mUser.In(kSelection).Check([&] { EXPECT_EQ(Summary(kRowCategories), "Alimentation,Loisirs"); });
    mUser.Click(VRLSelMaskListItem::kChooseButton);
    // Row 0 comes before the two categories. Extending from it to row 2 takes in the whole list,
    // which counts as no restriction, so the summary and the field become empty.
    mUser.In(kChooseItemTemplate).ClickRow(3, 0).ClickRow(3, 2, 4).Click(kOk);
    mUser.In(kSelection).Check([&] {
        EXPECT_EQ(Summary(kRowCategories), "");
        EXPECT_EQ(ControlText(22), "");
    });
    mUser.Click(kOk);
    VRLSelectionMask mask;
    ASSERT_TRUE(Run(mask));
    CPArray_T<int16_t> ids;
    // A mask without restriction may hold a null handle or an empty list; both must count as no
    // ids, and a null handle is not read.
    if (mask.categories != nullptr)
        ids.AppendFromHandle(mask.categories);
    EXPECT_EQ(ids.GetCount(), 0u);
}

}  // namespace selectiondialogtest
