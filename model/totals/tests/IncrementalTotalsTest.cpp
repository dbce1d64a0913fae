// The account totals kept change by change equal a rebuild over the account, in every dimension
// and every state: for the everyday changes of an operation with a split line, for split lines
// marked deleted through a modification, across the stored form, and over long random
// sequences of changes to two accounts joined by transfers.

#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"
#include "model/totals/tests/RandomOperations.h"
#include "model/totals/tests/TotalsImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int16_t kCatA = 1;
constexpr int16_t kCatB = 2;
constexpr int16_t kCatC = 3;
constexpr int16_t kTitre = 4;
// The same number as kCatA does no harm: this one is a record id in the account's targets set, the
// other in its categories set.
constexpr int16_t kTarget = 1;
// Filters: every operation; category A; category B and pointé, searching split lines in the
// source account only.
constexpr int16_t kFilterAll = 5;
// The filter ids must differ from one another because AddFilter derives each filter's name from
// its id, 6 giving "F6".
constexpr int16_t kFilterA = 6;
constexpr int16_t kFilterLinesB = 7;
constexpr int16_t kFilterLinesPointe = 8;

// An account whose transfer destination is the file a test names.
class LinkedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // Resolves a transfer's destination without asking anyone or searching a disk. It matches on
    // the record's value, not on its name, so the target record must carry kTarget as its value
    // for a transfer to find the other account.
    bool LocateTarget(const CompteTarget& record, const Str255&, CPFileSpec& file, bool) override
    {
        // With no target set, each lookup fails and file is left as the caller passed it.
        if (record.value != kTarget || target == nullptr)
            return false;
        file = *target;
        return true;
    }
    // Points at a file spec that this account neither copies nor frees, so the spec has to outlive
    // it.
    const CPFileSpec* target = nullptr;
};

// The account's own totals against a rebuild over it made from nothing.
std::string DifferencesFromRebuild(MemoryCompte& compte, const CPPeriod& period)
{
    // A second totals object over the same account does the rebuilding, because rebuilding the
    // account's own totals would wipe out the very drift being looked for. The result is empty
    // when both images agree. The period passed must be the one the account's totals were given,
    // or the two are not set up alike.
    VRLCompteTotaux rebuilt(compte);
    rebuilt.Attach();
    rebuilt.ResetAll();
    rebuilt.RebuildAll();
    rebuilt.SetPeriod(period);
    return TotalsDifferences(CaptureTotals(*compte.GetTotaux()), CaptureTotals(rebuilt));
}

// The account's totals written and read back as its file keeps them at closing, against a rebuild.
std::string StoredDifferencesFromRebuild(MemoryCompte& compte, const CPPeriod& period)
{
    // The round trip runs through a stream in memory, and the account's own totals stay in place
    // afterwards.
    CPHandleStream stream(true, true);
    compte.GetTotaux()->WriteTo(stream);
    // Writing leaves the stream at its end, so it is rewound before the totals are read back from
    // it.
    stream.Seek(0, kSeekFromStart);
    VRLCompteTotaux read(compte);
    read.Attach();
    // Neither RebuildAll nor SetPeriod is called on this object, unlike on rebuilt below. Reading
    // is expected to supply what they would have set, so a value missing from the stored form
    // shows up as a difference.
    read.ReadFrom(stream);
    VRLCompteTotaux rebuilt(compte);
    rebuilt.Attach();
    rebuilt.ResetAll();
    rebuilt.RebuildAll();
    rebuilt.SetPeriod(period);
    return TotalsDifferences(CaptureTotals(read), CaptureTotals(rebuilt));
}

class IncrementalTotals : public ::testing::Test {
protected:
    // The order matters: the destination's path comes first, then the container, then each account
    // is initialised and given its records, and the totals are rebuilt last, when the categories,
    // filters, target and security they refer to exist.
    IncrementalTotals()
    {
        // The destination's files and the source's target share this one spec, so the file that
        // LocateTarget hands out is the one the destination account was made with.
        MakeFileSpecFromPath(Str255::FromUtf8("\\Comptes\\Epargne.CPT").GetPtr(), mDestinationFiles.spec);
        mContainer.Start();
        mSource->target = &mDestinationFiles.spec;
        mSource->Initialise(false);
        Prepare(*mSource, true);
        mDestination->Initialise(false);
        Prepare(*mDestination, false);
        Str255 name = Str255::FromUtf8("Livret");
        // kTarget appears twice: as the record's id, which operations refer to, and as its value,
        // which LocateTarget compares.
        mSource->GetTargetsSet().AddRecord(kTarget, name, CompteTarget{kTarget}, nullptr);
        Titre titre;
        titre.initialQuantity = 10.0;
        titre.initialBalance = 1000.0;
        titre.sellPrice = 120.0;
        name = Str255::FromUtf8("Action");
        mSource->GetTitresSet().AddRecord(kTitre, name, titre, nullptr);
        // The cast gives both list elements the same pointer type; without it the element type of
        // the braced list could not be deduced.
        for (MemoryCompte* compte : {static_cast<MemoryCompte*>(mSource), mDestination}) {
            // Both accounts begin from a full rebuild, so the first difference a test sees comes
            // from a change it made itself.
            compte->GetTotaux()->ResetAll();
            compte->GetTotaux()->RebuildAll();
            compte->GetTotaux()->SetPeriod(mPeriod);
        }
    }

    // Categories A, B and C, and four filters; those with criteria search split lines when
    // `splitLines` is set.
    static void Prepare(MemoryCompte& compte, bool splitLines)
    {
        for (auto [id, text] : {std::pair<int16_t, const char*>{kCatA, "A"}, {kCatB, "B"}, {kCatC, "C"}}) {
            Str255 name = Str255::FromUtf8(text);
            Categorie category;
            compte.GetCategoriesSet().AddRecord(id, name, InitCategorie(category), nullptr);
        }
        VRLSelectionMask onlyA;
        onlyA.categories = IdList({kCatA});
        // An operation in A with a line in B is judged here by its own category, in both accounts.
        onlyA.splitLines = 0;
        VRLSelectionMask linesB;
        linesB.categories = IdList({kCatB});
        // The source and destination differ here on purpose, so that the random test covers the
        // same filter with and without the search in split lines.
        linesB.splitLines = splitLines ? 1 : 0;
        VRLSelectionMask linesPointe;
        // With planned and committed turned off, pointé is the state left for this filter to
        // accept.
        linesPointe.planned = 0;
        linesPointe.committed = 0;
        linesPointe.splitLines = splitLines ? 1 : 0;
        AddFilter(compte, kFilterAll, VRLSelectionMask());
        AddFilter(compte, kFilterA, onlyA);
        AddFilter(compte, kFilterLinesB, linesB);
        AddFilter(compte, kFilterLinesPointe, linesPointe);
    }
    static void AddFilter(MemoryCompte& compte, int16_t id, const VRLSelectionMask& mask)
    {
        Str255 name = Str255::FromUtf8(("F" + std::to_string(id)).c_str());
        compte.GetFiltersSet().AddRecord(id, name, mask, nullptr);
    }

    // The files outlive the container, which deletes the accounts it holds.
    MemoryCompteFiles mSourceFiles;
    MemoryCompteFiles mDestinationFiles;
    CPScriptedDialogServices mDialogs;
    VRLContainer mContainer;
    // Members are built in declaration order, so both accounts already exist, though not yet
    // initialised, when the constructor's body starts the container.
    LinkedCompte* mSource = new LinkedCompte(mSourceFiles);
    MemoryCompte* mDestination = new MemoryCompte(mDestinationFiles);
    // The whole of 2024. Some cases move an operation to December 2023 or March 2025, so changes
    // that cross either end of the period are covered too.
    const CPPeriod mPeriod{MakeDate(1, 1, 2024), MakeDate(31, 12, 2024)};
};

// An operation of −100 (engagé unless told) in category A on 15 March 2024 with a split line of
// −30 in B.
struct SplitOperation {
    // Both positions are filled in by the account when the records are added, and are what later
    // reads, modifications and deletions take.
    int32_t position = 0;
    int32_t linePosition = 0;
};

// The line takes its part out of the operation's own category: of the −100, B gets −30 and A keeps
// −100 − (−30) = −70.
SplitOperation AddSplitOperation(MemoryCompte& compte, uint8_t state = kStateEngage)
{
    SplitOperation made;
    OperationRecord operation;
    InitOperationForCompte(operation, compte, false);
    operation.amount = -100.0;
    operation.categoryId = kCatA;
    operation.date = StoredDate(MakeDate(15, 3, 2024));
    // The month is stored apart from the date, so a change of date alone does not move it; the
    // cases below set both where both should move.
    operation.month = 3;
    operation.state = state;
    // The operation goes in first, because the position it receives is needed to attach the split
    // line.
    compte.AddOperation(operation, made.position, false);
    SousOperationRecord line;
    InitSousOperationOf(line, operation);
    line.amount = -30.0;
    line.categoryId = kCatB;
    line.month = 3;
    compte.AddSousOperation(made.position, line, made.linePosition);
    return made;
}

// Returns a copy of the cell, so the result does not follow later changes to the account. Months
// count from 1 and the year is written in full.
ExtMontantSet CategoryCell(VRLTotaux& totaux, int16_t category, uint16_t month, uint16_t year)
{
    ExtMontantSet cell;
    totaux.GetCategorieCell(category, month, year, cell);
    return cell;
}

} // namespace

TEST_F(IncrementalTotals, EverydayChangesOfAnOperationWithASplitLineEqualARebuild)
{
    // The change is a plain function pointer, so the lambdas of the table cannot capture anything
    // and work on the record they are given.
    struct Case {
        const char* name;
        void (*change)(OperationRecord&);
        uint8_t state = kStateEngage; // of the operation before the change
    };
    const Case cases[] = {
        {"pointing", [](OperationRecord& r) { r.state = kStatePointe; }},
        {"confirming", [](OperationRecord& r) { r.state = kStateEngage; }, kStatePrevu},
        {"pointing on a later day",
         [](OperationRecord& r) {
             r.state = kStatePointe;
             // The pointed date falls in April while the operation's date and month stay in March,
             // so totals that follow one date but not the other come apart here.
             r.pointedDate = StoredDate(MakeDate(2, 4, 2024));
         }},
        {"planned", [](OperationRecord& r) { r.state = kStatePrevu; }},
        {"re-dated into April",
         [](OperationRecord& r) {
             r.date = StoredDate(MakeDate(2, 4, 2024));
             r.month = 4;
         }},
        {"re-dated a year on, same month",
         [](OperationRecord& r) { r.date = StoredDate(MakeDate(15, 3, 2025)); }},
        {"re-dated into the year before",
         [](OperationRecord& r) {
             // Date and month both change, which takes the operation out of the period at its
             // lower end.
             r.date = StoredDate(MakeDate(20, 12, 2023));
             r.month = 12;
         }},
        {"category changed", [](OperationRecord& r) { r.categoryId = kCatC; }},
        {"amount changed", [](OperationRecord& r) { r.amount = -150.0; }},
        {"marked deleted", [](OperationRecord& r) { r.header.flag = kBlockDeleted; }},
    };
    for (const Case& c : cases) {
        // Each case starts from rebuilt totals, so that one case's fault shows in that case only.
        mSource->GetTotaux()->ResetAll();
        mSource->GetTotaux()->RebuildAll();
        mSource->GetTotaux()->SetPeriod(mPeriod);
        const SplitOperation made = AddSplitOperation(*mSource, c.state);
        OperationRecord operation;
        // Read back from the account, so that the change is applied to the record as it stands
        // after the split line was added.
        mSource->GetOperationAt(made.position, operation);
        c.change(operation);
        mSource->ModifyOperation(made.position, operation);
        EXPECT_EQ(DifferencesFromRebuild(*mSource, mPeriod), "") << c.name;
        // The stored form is checked on the same state, so a failure here alone points at writing
        // or reading, not at the change.
        EXPECT_EQ(StoredDifferencesFromRebuild(*mSource, mPeriod), "") << c.name << ", stored";
        // An operation that the change itself marked deleted must not be deleted a second time.
        // The others are removed here, so the next case does not find them in the account.
        if (operation.header.flag == kBlockLive)
            mSource->DeleteOperation(made.position);
        EXPECT_EQ(DifferencesFromRebuild(*mSource, mPeriod), "") << c.name << ", deleted";
    }
}

TEST_F(IncrementalTotals, PointingMovesTheSplitLinesPartToPointe)
{
    const SplitOperation made = AddSplitOperation(*mSource);
    OperationRecord operation;
    mSource->GetOperationAt(made.position, operation);
    operation.state = kStatePointe;
    mSource->ModifyOperation(made.position, operation);
    // A reference to the account's live totals: each cell fetched through it reflects the changes
    // made up to that moment.
    VRLTotaux& totaux = *mSource->GetTotaux();
    const ExtMontantSet b = CategoryCell(totaux, kCatB, 3, 2024);
    const ExtMontantSet a = CategoryCell(totaux, kCatA, 3, 2024);
    // The −30 has to leave engagé as well as arrive in pointé; checking both catches a line
    // counted twice or left behind.
    EXPECT_DOUBLE_EQ(b.first.pointe, -30.0);
    EXPECT_DOUBLE_EQ(b.first.engage, 0.0);
    EXPECT_DOUBLE_EQ(a.first.pointe, -70.0);
    EXPECT_DOUBLE_EQ(a.first.engage, 0.0);
    ExtMontantSet filter;
    totaux.GetFiltreCell(kFilterLinesPointe, 3, 2024, filter);
    // The filter counts the operation whole, A's −70 and B's −30 together, and not one part of it.
    EXPECT_DOUBLE_EQ(filter.first.pointe, -100.0);

    // A year on: nothing stays in 2024.
    operation.date = StoredDate(MakeDate(15, 3, 2025));
    // The month is still 3, so the year alone tells the old cell from the new one. The pointé
    // state set above has to travel along with the line's −30.
    mSource->ModifyOperation(made.position, operation);
    EXPECT_TRUE(CategoryCell(totaux, kCatB, 3, 2024).IsZero());
    EXPECT_DOUBLE_EQ(CategoryCell(totaux, kCatB, 3, 2025).first.pointe, -30.0);
}

TEST_F(IncrementalTotals, SplitLineMarkedDeletedThroughAModificationLeavesItsCells)
{
    const SplitOperation made = AddSplitOperation(*mSource);
    SousOperationRecord line;
    mSource->GetSousOperationAt(made.linePosition, line);
    line.header.flag = kBlockDeleted;
    // The line is marked deleted through a modification and not through a deletion call, so the
    // totals have to notice the changed flag themselves.
    mSource->ModifySousOperation(made.position, line, made.linePosition);
    VRLTotaux& totaux = *mSource->GetTotaux();
    EXPECT_TRUE(CategoryCell(totaux, kCatB, 3, 2024).IsZero());
    // With no live line taking a part, A gets back the −30 and holds the full −100 again.
    EXPECT_DOUBLE_EQ(CategoryCell(totaux, kCatA, 3, 2024).first.engage, -100.0);
    ExtMontantSet filter;
    // The operation itself is in A, so its line was the one thing that brought it into the filter
    // on B; without the line the cell must be empty.
    totaux.GetFiltreCell(kFilterLinesB, 3, 2024, filter);
    EXPECT_TRUE(filter.IsZero());
    EXPECT_EQ(DifferencesFromRebuild(*mSource, mPeriod), "");

    // Marked live again, it counts again.
    line.header.flag = kBlockLive;
    // The line's position still holds after the deletion mark, so the same record can be brought
    // back in place.
    mSource->ModifySousOperation(made.position, line, made.linePosition);
    EXPECT_DOUBLE_EQ(CategoryCell(totaux, kCatB, 3, 2024).first.engage, -30.0);
    EXPECT_EQ(DifferencesFromRebuild(*mSource, mPeriod), "");
}

TEST_F(IncrementalTotals, ThousandRandomChangesOverTwoLinkedAccountsEqualARebuild)
{
    // The fixed seed makes a failing step come back at the same number on the next run.
    RandomOperations random(20240315);
    RandomOperations::Options source;
    source.categories = {kCatA, kCatB, kCatC};
    // The security and the target are given for the source alone, since the fixture adds those two
    // records to no other account.
    source.titreId = kTitre;
    source.targetId = kTarget;
    RandomOperations::Options destination;
    destination.categories = {kCatA, kCatB, kCatC};
    std::string history;
    for (int step = 1; step <= 1000; ++step) {
        const bool onSource = random.Chance(75);
        MemoryCompte& compte = onSource ? static_cast<MemoryCompte&>(*mSource) : *mDestination;
        const std::string done = random.Step(compte, onSource ? source : destination);
        // Holds just the latest step, and is put together before the checks so that their messages
        // can name it.
        history = std::to_string(step) + (onSource ? " source " : " destination ") + done;
        // Both accounts are compared after each step, whichever was changed, because a transfer in
        // one can alter the other.
        const std::string sourceDifferences = DifferencesFromRebuild(*mSource, mPeriod);
        const std::string destinationDifferences = DifferencesFromRebuild(*mDestination, mPeriod);
        // The run stops at the first difference, since the steps after it would inherit the wrong
        // totals and hide which change caused them.
        ASSERT_EQ(sourceDifferences, "") << "after step " << history;
        ASSERT_EQ(destinationDifferences, "") << "after step " << history << " (destination)";
        // The stored form is checked at steps 100, 200 and so on up to 1000, ten times in the run.
        if (step % 100 == 0) {
            ASSERT_EQ(StoredDifferencesFromRebuild(*mSource, mPeriod), "") << "stored, step " << step;
            ASSERT_EQ(StoredDifferencesFromRebuild(*mDestination, mPeriod), "") << "stored, step " << step;
        }
    }
    // The sequence reached what it is meant to exercise: split lines, counterparts of transfers.
    int lines = 0;
    int counterparts = 0;
    OperationRecord record;
    int32_t position = 0;
    // Adds up the split counts over the operations that remain at the end; lines removed along the
    // way are not in the sum.
    for (bool more = mSource->GetFirstOperation(record, position); more;
         more = mSource->GetNextOperation(record, position))
        lines += record.splitCount;
    for (bool more = mDestination->GetFirstOperation(record, position); more;
         more = mDestination->GetNextOperation(record, position))
        counterparts += record.counterpartNumber != 0 ? 1 : 0;
    // These floors keep the test from passing on a sequence that hardly produced any lines or
    // transfers.
    EXPECT_GT(lines, 10);
    EXPECT_GT(counterparts, 5);
}
