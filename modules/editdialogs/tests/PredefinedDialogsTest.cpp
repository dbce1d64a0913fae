/*
 * Scripted runs of the predefined operation, split line and automatic operation dialogs check what
 * each leaves in the caller's record. A test queues the user's actions on mUser by dialog number,
 * then makes the call that opens the dialog, so the script has to be complete before that call.
 * The Edit helpers reach the dialogs through GetEditDialogServices() on the shared mCompte, whose
 * split line set also supplies the ids and their order. Refusals show up as alert calls recorded
 * by mServices, which is cleared first where alerts are counted.
 */
#include "foundation/CPArray.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/tests/MessageRecorder.h"
#include "modules/editdialogs/EditOperationAutoDialog.h"
#include "modules/editdialogs/VRLOpAutoMonthComboItem.h"
#include "modules/editdialogs/tests/ListDialogFixture.h"

#include <vector>

namespace predefineddialogstest {

using namespace listdialogtest;

namespace {

class PredefinedDialogsTest : public ListDialogTest {
protected:
    // Stores a default record under a fresh id and returns that id, so tests can refer to the line
    // without assuming any numbering.
    int16_t AddSplitLine(const char* name)
    {
        Str255 recordName = P(name);
        VRLDizoroDsOpPredsSet& set = mCompte.GetSsOpPredsSet();
        const int16_t id = set.NewUniqueId();
        SousOpPredefinie record;
        set.AddRecord(id, recordName, record, nullptr);
        return id;
    }
    int16_t AddCategorie(int16_t id, const char* name)
    {
        Str255 recordName = P(name);
        mCompte.GetCategoriesSet().AddRecord(id, recordName, Categorie{}, nullptr);
        return id;
    }
    bool EditSplit(Str255& name, SousOpPredefinie& record)
    {
        return GetEditDialogServices().EditSousOpPredefinie(mCompte, name, record);
    }
    bool EditPred(Str255& name, OpPredefinie& record, CPArray_T<int16_t>& lines)
    {
        return GetEditDialogServices().EditOpPredefinie(mCompte, name, record, lines);
    }
    // CPArray_T counts from 1, hence the loop runs from 1 to GetCount() inclusive; the copy lets
    // gtest compare and print whole lists.
    static std::vector<int16_t> Ids(const CPArray_T<int16_t>& lines)
    {
        std::vector<int16_t> ids;
        for (uint32_t i = 1; i <= lines.GetCount(); ++i)
            ids.push_back(lines.GetItem(i));
        return ids;
    }
};

} // namespace

TEST_F(PredefinedDialogsTest, TheMonthSelectorsOfPredefinedRecordsTranslateMonthCodes)
{
    struct Case {
        int16_t code;
        int16_t position;
        int16_t readBack;
    };
    // Codes -3 to -1 take positions 1 to 3 (code + 4) and months 1 to 12 take positions 4 to 15
    // (code + 3). Code 0 lands on position 3 and so reads back as -1; 13 has no position, and the
    // resulting 0 reads back as 0 - 4 = -4.
    const Case cases[] = {{-3, 1, -3},  {-2, 2, -2}, {-1, 3, -1}, {1, 4, 1},
                          {12, 15, 12}, {0, 3, -1},  {13, 0, -4}};
    VRLOpPredMonthComboItem pred(&Dialog(), 47, 0, 14, -2);
    Str255 text;
    EXPECT_EQ(pred.GetItemText(2, text).ToUtf8(), "Mois courant");
    for (const Case& c : cases) {
        pred.SetMonth(c.code);
        EXPECT_EQ(pred.GetRememberedSelection(), c.position) << c.code;
        EXPECT_EQ(pred.GetMonth(), c.readBack) << c.code;
    }
    VRLSsOpPredMonthComboItem split(&Dialog(), 38, 0, 14, 0);
    EXPECT_EQ(split.GetItemText(2, text).ToUtf8(), "Mois opération");
    // Before any SetMonth the selector already reads -1, and that starting state must not count as
    // a change.
    EXPECT_EQ(split.GetMonth(), -1);
    EXPECT_FALSE(split.IsChanged());
}

TEST_F(PredefinedDialogsTest, ANewSplitLineIsStoredOnlyWhenAccepted)
{
    VRLDizoroDsOpPredsSet& set = mCompte.GetSsOpPredsSet();
    MessageRecorder messages(set);
    // Starting at -1 tells "no box checked" (0) apart from a script that never ran.
    int checked = -1;
    std::string month;
    std::string offered;
    mUser.In(1017)
        .Check([&] {
            checked = IsChecked(9) + IsChecked(16) + IsChecked(20) + IsChecked(24);
            month = Choice(14);
        })
        .Hit(kCancel);
    int16_t id = 0;
    Str255 name;
    set.GetUntitledName(name);
    // A cancelled dialog makes CreateRecord fail and adds nothing to the set.
    EXPECT_FALSE(set.CreateRecord(id, name, nullptr));
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(month, "Mois opération");

    // GetUntitledName avoids names already stored: the bare name comes first, then suffixes 1 and
    // 2. This needs each earlier pass to have really added its record.
    for (const char* expected : {"Nouvelle sous-opération prédéfinie", "Nouvelle sous-opération prédéfinie 1",
                                 "Nouvelle sous-opération prédéfinie 2"}) {
        mUser.In(1017).Check([&] { offered = ControlText(4); }).Hit(kOk);
        set.GetUntitledName(name);
        ASSERT_TRUE(set.CreateRecord(id, name, nullptr));
        EXPECT_EQ(offered, expected);
    }
    EXPECT_EQ(set.Count(), 3);
    const auto adds = messages.NumbersOf(kMsgClassResourceSet);
    // The recorder has listened since before the cancelled attempt, so exactly 3 also proves that
    // cancelling announced no addition.
    EXPECT_EQ(std::count(adds.begin(), adds.end(), kMsgResourceAdded), 3);
    SousOpPredefinie stored;
    set.ReadRecord(id, stored);
    // The last record created, accepted untouched, must equal a default one byte for byte, fields
    // without a control included.
    EXPECT_TRUE(SameBytes(stored, SousOpPredefinie{}));
}

TEST_F(PredefinedDialogsTest, TheSplitLineBoxesWriteTheirFlagsAndKeepTheValues)
{
    AddCategorie(3, "Loyer");
    SousOpPredefinie record;
    record.ownCategory = 0;
    record.categoryId = 3;
    // Recognisable patterns go into the fields around offsets 514 and 522 to 530, so that a dialog
    // rebuilding the record instead of updating it would be caught by the memcmp checks below.
    record.int514 = 0x1234;
    record.byte522 = 0x55;
    record.int524 = 0x6677;
    record.byte526 = 0x88;
    record.int528 = 0x99AA;
    record.byte530 = 0xBB;
    record.monthRule = 13;
    const SousOpPredefinie before = record;
    Str255 name = P("Part");
    mServices.ClearCalls();
    // The first OK meets a blank name, raises the single alert and leaves the dialog open; the
    // second OK, with "Part" typed, closes it.
    mUser.In(1017)
        .Hit(9)
        .Hit(20)
        .Check([] {
            ActiveWindow().SetControlText(4, " ");
            ActiveWindow().SetControlText(7, std::string(P("Loyer «MoisOp»").View()));
        })
        .Hit(kOk)
        .Check([] { ActiveWindow().SetControlText(4, "Part"); })
        .Hit(kOk);
    ASSERT_TRUE(EditSplit(name, record));
    EXPECT_EQ(mServices.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.ownCategory, 1);
    // Setting ownCategory from 0 to 1 leaves the chosen category in place, and the month rule 13
    // survives because the script never touches the month.
    EXPECT_EQ(record.categoryId, 3);
    EXPECT_EQ(record.monthRule, 13);
    EXPECT_EQ(Str255(record.label).ToUtf8(), "Loyer «MoisOp»");
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&record) + 514,
                          reinterpret_cast<const uint8_t*>(&before) + 514, 2),
              0);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&record) + 522,
                          reinterpret_cast<const uint8_t*>(&before) + 522, 9),
              0);
}

TEST_F(PredefinedDialogsTest, AnAmountIsRequiredUnlessTheOperationIsNull)
{
    // "Montant" checked without a formula brings the first page back with the message.
    mServices.ClearCalls();
    int32_t tabAfter = -1;
    // The tab is switched in the window and control 5 is then hit so that the dialog handles the
    // switch. OK is pressed from tab 1, which makes the return to tab 0 observable.
    mUser.In(1016)
        .Hit(17)
        .Check([] { ActiveWindow().SetCurrentTab(5, 1); })
        .Hit(5)
        .Hit(kOk)
        .Check([&] { tabAfter = ActiveWindow().GetCurrentTab(5); })
        .Hit(kCancel);
    OpPredefinie record;
    CPArray_T<int16_t> lines;
    Str255 name = P("Loyer");
    EXPECT_FALSE(EditPred(name, record, lines));
    ASSERT_EQ(mServices.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_EQ(mServices.CallsOf(CPDialogCallKind::kAlert)[0].text, "Cette zone de texte est obligatoire.");
    EXPECT_EQ(tabAfter, 0);

    struct Case {
        int16_t decimals;
        const char* formula;
    };
    // The zero written for a null operation follows the group's decimals: 2 gives "0,00" and 3
    // gives "0,000".
    for (const Case& c : {Case{2, "0,00"}, Case{3, "0,000"}}) {
        mGroupe.SetAmountDecimals(c.decimals);
        OpPredefinie pred;
        pred.hasAmount = 0;
        pred.pad515 = 1;
        pred.int516 = 0x2233;
        pred.pad519 = 4;
        pred.pad525 = 5;
        pred.splitListId = 6;
        pred.int534 = 7;
        pred.int536 = 8;
        const OpPredefinie before = pred;
        // Hitting 37 makes the operation null, so OK passes with no formula typed, unlike the run
        // above.
        mUser.In(1016).Hit(37).Hit(kOk);
        ASSERT_TRUE(EditPred(name, pred, lines));
        EXPECT_EQ(pred.fictive, 1);
        EXPECT_EQ(pred.hasAmount, 0);
        EXPECT_EQ(Str255(pred.amountFormula).ToUtf8(), c.formula);
        // Single bytes are compared so that a failure prints the offset that changed; two-byte
        // fields such as int516 therefore appear as two offsets.
        for (const size_t offset : {515u, 516u, 517u, 519u, 525u, 532u, 533u, 534u, 535u, 536u, 537u})
            EXPECT_EQ(reinterpret_cast<const uint8_t*>(&pred)[offset],
                      reinterpret_cast<const uint8_t*>(&before)[offset])
                << offset;
    }

    // A blank name is refused.
    mServices.ClearCalls();
    mUser.In(1016).Check([] { ActiveWindow().SetControlText(4, "  "); }).Hit(kOk).Hit(kCancel);
    EXPECT_FALSE(EditPred(name, record, lines));
    ASSERT_EQ(mServices.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
}

TEST_F(PredefinedDialogsTest, SplitLinesComeBackInTheSetsOrder)
{
    const int16_t first = AddSplitLine("Electricité");
    const int16_t second = AddSplitLine("Assurance");
    VRLDizoroDsOpPredsSet& set = mCompte.GetSsOpPredsSet();
    // The expected order is asked of the set itself, so the test does not depend on how the set
    // sorts names.
    const std::vector<int16_t> expected = {set.IdAt(1, true), set.IdAt(2, true)};
    CPArray_T<int16_t> lines;
    // The list goes in as second, 40, first. Id 40 has no record in the set and must be dropped,
    // while the two real ids come back in the set's order.
    for (const int16_t id : {second, int16_t(40), first})
        lines.AppendItem(id);
    OpPredefinie record;
    Str255 name = P("Loyer");
    mUser.In(1016).Hit(kOk);
    ASSERT_TRUE(EditPred(name, record, lines));
    EXPECT_EQ(Ids(lines), expected);

    // "Ajouter" accepted, then Annuler: the new line stays in the set, the list as it was.
    mUser.In(1016)
        .Check([] { ActiveWindow().SetCurrentTab(5, 1); })
        .Hit(5)
        .Hit(51)
        .In(1017)
        .Hit(kOk)
        .In(1016)
        .Hit(kCancel);
    EXPECT_FALSE(EditPred(name, record, lines));
    // Two lines added at the start plus the one accepted in the nested 1017 dialog.
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(Ids(lines), expected);
}

TEST_F(PredefinedDialogsTest, UncheckingOneMonthOfAnAutomaticOperationKeepsTheOtherBits)
{
    OperationAuto record;
    InitOperationAuto(record, 0);
    record.next = StoredDate(MakeDate(10, 4, 2026));
    // The twelve low bits are the months, all set; 0xABCD above them is a pattern the dialog must
    // carry through. Unchecking control 15 clears bit 3 only, giving 0xABCD0FF7.
    record.months = 0xABCD0FFFu;
    SetPString(record.amountFormula, "12,50");
    Str255 name = P("Loyer");
    CPArray_T<int16_t> lines;
    bool hasLoan = false;
    PlacementEmprunt loan;
    InitPlacementEmprunt(loan);
    mUser.In(1002).Hit(15).Hit(kOk);
    ASSERT_TRUE(EditOperationAutoDialog(mCompte, name, record, lines, hasLoan, loan));
    EXPECT_EQ(record.months, 0xABCD0FFFu & ~(1u << 3));
}

}  // namespace predefineddialogstest
