// The group copy maker: settings, module records and record sets with their orders carried into
// another group, and the re-basing on another reference currency.

#include "foundation/CPArray.h"
#include "foundation/CPDialDialog.h"
#include "foundation/CPException.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPrefsCopyMaker.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parameter takes exactly four characters and the terminator, so a three-letter code must
// carry its trailing blank, as in "EUR ".
int32_t Code(const char (&text)[5])
{
    return int32_t(FourCharLo(text));
}

// A progress window that never shows and remembers where the copy moved it.
class RecordedProgress : public CPDialDialog {
public:
    RecordedProgress() : CPDialDialog(Str255::FromUtf8("Copie"), 0, -1) {}
    // Each step is noted before the base class handles it, repeats included, so a test can compare
    // the whole sequence and not just the last value.
    void SetProgress(int16_t percent) override
    {
        mSteps.push_back(percent);
        CPDialDialog::SetProgress(percent);
    }
    std::vector<int16_t> mSteps;
};

// The code is the record's name, not a field of the record. One unit is worth rate / base of the
// reference currency; fields not set here keep what InitDevise gives them.
void AddDevise(MemoryGroupe& groupe, int16_t id, std::string_view code, double rate, double base = 1.0)
{
    Devise devise;
    InitDevise(devise);
    devise.rate = rate;
    devise.base = base;
    Str255 name = Str255::FromUtf8(code);
    groupe.GetDevisesSet().AddRecord(id, name, devise, nullptr);
}

// The id returned is the one passed in, not an answer from the set.
int16_t AddCategorie(MemoryGroupe& groupe, int16_t id, std::string_view name, double objective)
{
    Categorie record;
    InitCategorie(record);
    record.objective = objective;
    Str255 recordName = Str255::FromUtf8(name);
    groupe.GetCategoriesSet().AddRecord(id, recordName, record, nullptr);
    return id;
}

// Positions count from 1. The names come out in the set's own order, so comparing two lists checks
// order as well as content.
std::vector<std::string> Names(CPResourceSet& set)
{
    std::vector<std::string> names;
    for (int16_t position = 1; position <= set.Count(); ++position) {
        Str255 name;
        names.push_back(set.GetName(set.IdAt(position, true), name).ToUtf8());
    }
    return names;
}

// The id must exist in the group, since the values come from the read alone and its outcome is not
// reported to the caller.
Devise ReadDevise(MemoryGroupe& groupe, int16_t id)
{
    Devise devise;
    groupe.GetDevisesSet().ReadRecord(id, &devise, int32_t(sizeof devise));
    return devise;
}

double Objective(MemoryGroupe& groupe, int16_t id)
{
    Categorie record;
    groupe.GetCategoriesSet().ReadRecord(id, &record, int32_t(sizeof record));
    return record.objective;
}

class GroupCopyMaker : public ::testing::Test {
protected:
    // The source holds FRF as record 1, which makes the franc its reference currency. The
    // destination has no currency until the copy brings them.
    GroupCopyMaker() : mSource("FRF"), mDestination("") {}

    // Currency 0 keeps the source's reference; another code asks for a re-basing on it. Exceptions
    // from Run pass through to the test, which the refusal cases depend on.
    void Copy(int32_t currency)
    {
        VRLUserPrefsCopyMaker maker(mSource, mProgress);
        maker.Run(mDestination, currency);
    }

    // Declared first, so it exists before the groups and the progress window and outlives them. It
    // is not handed to the copy maker, yet the errors shown during a copy are read back from it.
    CPScriptedDialogServices mUser;
    MemoryGroupe mSource;
    MemoryGroupe mDestination;
    RecordedProgress mProgress;
};

} // namespace

TEST_F(GroupCopyMaker, EmptyGroupTakesSetsWithIdsNamesOrdersAndSettings)
{
    AddDevise(mSource, 2, "EUR", 6.55957);
    AddCategorie(mSource, 5, "Loyer", 100.0);
    AddCategorie(mSource, 9, "Alimentation", 50.0);
    AddCategorie(mSource, 7, "Banque", 0.0);
    // The arguments are positions, as no category has id 3. The ids go from 5, 9, 7 to 7, 5, 9, an
    // order that is neither that of adding nor that of the ids, so a copy that sorts or re-adds
    // would be noticed.
    mSource.GetCategoriesSet().MoveRecord(3, 1);
    mSource.SetAmountDecimals(3);
    BackupPrefs backup;
    backup.active = 1;
    backup.date = 1234;
    backup.interval = 7;
    mSource.SetBackupPrefs(backup);

    Copy(0);

    EXPECT_EQ(Names(mDestination.GetCategoriesSet()), Names(mSource.GetCategoriesSet()));
    EXPECT_EQ(Names(mDestination.GetDevisesSet()), (std::vector<std::string>{"FRF", "EUR"}));
    EXPECT_DOUBLE_EQ(Objective(mDestination, 5), 100.0);
    EXPECT_DOUBLE_EQ(ReadDevise(mDestination, 2).rate, 6.55957);
    EXPECT_EQ(mDestination.GetAmountDecimals(), 3);
    BackupPrefs copied;
    mDestination.GetBackupPrefs(copied);
    EXPECT_EQ(copied.date, 1234);
    // The exact list is compared, so a progress step added, dropped or repeated in the copy needs
    // a change here.
    EXPECT_EQ(mProgress.mSteps, (std::vector<int16_t>{10, 30, 70, 100}));
}

TEST_F(GroupCopyMaker, SameIdsAreReplacedOthersKept)
{
    AddCategorie(mSource, 5, "Loyer", 100.0);
    // Id 5 exists in both groups with another name and another objective, so both parts of the
    // record must be replaced. Id 6 exists only in the destination and must survive.
    AddCategorie(mDestination, 5, "Ancien", 1.0);
    AddCategorie(mDestination, 6, "Garde", 2.0);

    Copy(0);

    Str255 name;
    EXPECT_EQ(mDestination.GetCategoriesSet().GetName(5, name).ToUtf8(), "Loyer");
    EXPECT_DOUBLE_EQ(Objective(mDestination, 5), 100.0);
    EXPECT_EQ(mDestination.GetCategoriesSet().GetName(6, name).ToUtf8(), "Garde");
}

TEST_F(GroupCopyMaker, FrancToEuroRebasesCurrenciesAndConvertsAmounts)
{
    // Rates are in francs here. Re-basing divides by 6.55957, and the amounts below are chosen to
    // come out round: 655.957 gives 100, 65.5957 gives 10 and 6559.57 gives 1000.
    AddDevise(mSource, 2, "EUR", 6.55957);
    AddDevise(mSource, 3, "USD", 5.0);
    AddCategorie(mSource, 5, "Loyer", 655.957);
    Affectation affectation;
    InitAffectation(affectation);
    affectation.objective = 65.5957;
    Str255 affectationName = Str255::FromUtf8("Maison");
    mSource.GetAffectationsSet().AddRecord(4, affectationName, affectation, nullptr);
    CPArray_T<BudgetItem> items;
    BudgetItem item{};
    item.amount = 6559.57;
    items.AppendItem(item);
    Str255 posteName = Str255::FromUtf8("Logement");
    mSource.GetPostesSet().AddRecordWithItems(8, posteName, Poste{}, items, nullptr);
    UserCompte reference;
    InitUserCompte(reference);
    // The field refers to a currency by id, and 1 is the franc in the source. Since re-basing
    // gives id 1 to the euro, a plain copy would silently turn this into a euro account.
    reference.int86 = 1;
    Str255 compteName = Str255::FromUtf8("Courant");
    mSource.GetDizorodSet().AddRecord(11, compteName, reference, nullptr);

    Copy(Code("EUR "));

    EXPECT_EQ(mDestination.GetReferenceDeviseCode(), Code("EUR "));
    // The reference is always record 1, so the euro and the franc trade ids: the euro moves from 2
    // to 1 with rate 1, and the franc takes 2 with 1 / 6.55957, about 0.152449.
    const Devise euro = ReadDevise(mDestination, 1);
    EXPECT_DOUBLE_EQ(euro.rate, 1.0);
    EXPECT_DOUBLE_EQ(euro.base, 1.0);
    Str255 name;
    EXPECT_EQ(mDestination.GetDevisesSet().GetName(2, name).ToUtf8(), "FRF");
    EXPECT_NEAR(ReadDevise(mDestination, 2).rate, 1 / 6.55957, 1e-12);
    // The dollar keeps its id and only its rate changes: 5 francs are 5 / 6.55957, about 0.762245
    // euro.
    EXPECT_NEAR(ReadDevise(mDestination, 3).rate, 5.0 / 6.55957, 1e-12);
    EXPECT_DOUBLE_EQ(Objective(mDestination, 5), 100.0);
    Affectation convertedAffectation;
    mDestination.GetAffectationsSet().ReadRecord(4, &convertedAffectation,
                                                 int32_t(sizeof convertedAffectation));
    EXPECT_DOUBLE_EQ(convertedAffectation.objective, 10.0);
    Poste poste;
    CPArray_T<BudgetItem> converted;
    mDestination.GetPostesSet().ReadRecordWithItems(8, poste, converted);
    BudgetItem first{};
    converted.GetItemAt(1, &first);
    EXPECT_DOUBLE_EQ(first.amount, 1000.0);
    // The account kept in francs follows its currency to the euro's old id.
    UserCompte copiedReference;
    mDestination.GetDizorodSet().ReadRecord(11, &copiedReference, int32_t(sizeof copiedReference));
    EXPECT_EQ(copiedReference.int86, 2);
    // The source is left as it was.
    EXPECT_EQ(mSource.GetReferenceDeviseCode(), Code("FRF "));
    EXPECT_DOUBLE_EQ(Objective(mSource, 5), 655.957);
}

TEST_F(GroupCopyMaker, OwnReferenceChangesNothing)
{
    AddDevise(mSource, 2, "EUR", 6.55957);
    AddCategorie(mSource, 5, "Loyer", 655.957);

    // The reference is named by its code instead of 0; the result must still be that of a plain
    // copy.
    Copy(Code("FRF "));

    EXPECT_EQ(mDestination.GetReferenceDeviseCode(), Code("FRF "));
    EXPECT_DOUBLE_EQ(ReadDevise(mDestination, 2).rate, 6.55957);
    EXPECT_DOUBLE_EQ(Objective(mDestination, 5), 655.957);
}

TEST_F(GroupCopyMaker, ZeroBaseReadsAsTheRateAlone)
{
    // With base 0 the dollar is worth 2 francs, not a division by zero. The Swiss franc at 4 / 1
    // then becomes 4 / 2 = 2 dollars.
    AddDevise(mSource, 2, "USD", 2.0, 0.0);
    AddDevise(mSource, 3, "CHF", 4.0, 1.0);

    Copy(Code("USD "));

    EXPECT_EQ(mDestination.GetReferenceDeviseCode(), Code("USD "));
    const Devise chf = ReadDevise(mDestination, 3);
    // Only the quotient is checked, which leaves the copy free to share the value between rate and
    // base.
    EXPECT_DOUBLE_EQ(chf.rate / chf.base, 2.0);
}

TEST_F(GroupCopyMaker, UnknownCodeShowsErrorOneAndRebasesNothing)
{
    AddDevise(mSource, 2, "EUR", 6.55957);
    AddCategorie(mSource, 5, "Loyer", 655.957);

    // The failure is both shown to the user, once, and thrown to the caller.
    EXPECT_THROW(Copy(Code("XYZ ")), CPException);

    const auto errors = mUser.CallsOf(CPDialogCallKind::kError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Erreur : 1, Problème rencontré lors de la copie du compte !");
    EXPECT_EQ(mDestination.GetReferenceDeviseCode(), Code("FRF "));
    // The unknown code stops the re-basing but not the copy before it: the category is in the
    // destination with its amount still in francs.
    EXPECT_DOUBLE_EQ(Objective(mDestination, 5), 655.957);
}

TEST_F(GroupCopyMaker, NewReferenceOfRateZeroIsRefusedBeforeAnyWrite)
{
    // A rate of 0 would have to serve as divisor for every amount. Unlike an unknown code, it is
    // refused before the sets are copied, so the destination stays empty.
    AddDevise(mSource, 2, "USD", 0.0);
    AddCategorie(mSource, 5, "Loyer", 10.0);

    EXPECT_THROW(Copy(Code("USD ")), CPException);

    EXPECT_EQ(mDestination.GetCategoriesSet().Count(), 0);
    EXPECT_EQ(mDestination.GetDevisesSet().Count(), 0);
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kError).size(), 1u);
}

// The budget cells' kept formulas follow their amounts into the new reference: one typed in the new
// reference reads as typed again, another formula of figures is followed by the conversion, a lone
// amount is converted as the cell's amount is, and a formula of functions stays as it is.
TEST_F(GroupCopyMaker, BudgetFormulasAreConvertedWithTheirAmounts)
{
    AddDevise(mSource, 2, "EUR", 6.55957);
    AddDevise(mSource, 3, "USD", 5.0);
    // One dollar is 5 francs. "(100+25)*5" is 625 francs, so removing the factor leaves the 125
    // dollars as typed; "100+25" is 125 francs and gets "/5" around it; 6559,57 / 5 = 1311,914 is
    // written as 1311,91.
    const struct {
        const char* kept;
        const char* converted;
    } cells[] = {
        {"(100+25)*5", "100+25"},
        {"100+25", "(100+25)/5"},
        {"6559,57", "1311,91"},
        {"Budgété()*2", "Budgété()*2"},
    };
    Str255 posteName = Str255::FromUtf8("Courses");
    // The record has no budget items, so the formulas must be converted on their own account and
    // not as a side effect of converting an item.
    mSource.GetPostesSet().AddRecordWithItems(8, posteName, Poste{}, CPArray_T<BudgetItem>(), nullptr);
    // Each formula sits in its own month, from 1 up, hence the month - 1 when the table is read.
    for (int16_t month = 1; month <= int16_t(std::size(cells)); ++month)
        mSource.SetPosteExtraItem(8, month, 2027,
                                  MakePosteExtraItem(month, 2027, Str255::FromUtf8(cells[month - 1].kept)));

    Copy(Code("USD "));

    for (int16_t month = 1; month <= int16_t(std::size(cells)); ++month) {
        SCOPED_TRACE(cells[month - 1].kept);
        PosteExtraItem item;
        ASSERT_TRUE(mDestination.GetPosteExtraItem(8, month, 2027, item));
        EXPECT_EQ(PosteExtraItemFormula(item).ToUtf8(), cells[month - 1].converted);
        // The same variable is filled again from the source, to show that the conversion rewrote
        // the copy's formula and not the original.
        ASSERT_TRUE(mSource.GetPosteExtraItem(8, month, 2027, item));
        EXPECT_EQ(PosteExtraItemFormula(item).ToUtf8(), cells[month - 1].kept);
    }
}
