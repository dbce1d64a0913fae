/*
 * Propagates transfers from a source account to a destination account and checks the counterpart
 * operation that is created, updated or deleted there. The fixture holds the scripted dialog
 * answers, the backing files, the container and both accounts; the source turns a target id into a
 * file through a map that a test can redirect. A test stores an operation, queues an answer if a
 * question is due, propagates, then finds the counterpart through the link written into the source
 * record. The remaining tests check how categories, affectations, modes and VAT rates are matched
 * by name, and how a mode yields a destination.
 */
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <map>

namespace vrlcomptevirementstest {

namespace {

// An account whose destinations resolve to the files a test names, and that records the events
// it would post into a closed destination.
class LinkedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;

    // Searches by the value inside the target record and ignores its name. An unknown value
    // returns false and leaves `file` untouched.
    bool LocateTarget(const CompteTarget& record, const Str255&, CPFileSpec& file, bool) override
    {
        const auto found = mTargetFiles.find(record.value);
        if (found == mTargetFiles.end())
            return false;
        file = found->second;
        return true;
    }
    // Nothing is really posted: only the link is kept, so that a test can compare it with the link
    // left in the caller's record.
    void PostCreationEvent(const CPFileSpec&, const OperationRecord& operation, bool) override
    {
        mPosted.push_back(operation.transferLink);
    }

    // Keyed by `CompteTarget::value`, not by the id of the target record, although the fixture
    // uses 1 for both.
    std::map<int16_t, CPFileSpec> mTargetFiles;
    std::vector<int32_t> mPosted;
};

class Virements : public ::testing::Test {
protected:
    Virements()
    {
        mContainer.Start();
        // The destination's file and the source's map entry share this spec. That is what leads a
        // propagation to the open `mDestination`; with another spec the target counts as closed
        // and only an event is posted.
        MakeFileSpecFromPath(Str255::FromUtf8("\\Comptes\\Epargne.CPT").GetPtr(), mDestinationFiles.spec);
        mSource->Initialise(false);
        mDestination->Initialise(false);
        Str255 name = Str255::FromUtf8("Livret");
        mSource->GetTargetsSet().AddRecord(1, name, CompteTarget{1}, nullptr);
        mSource->mTargetFiles[1] = mDestinationFiles.spec;
        // The same category under another id in the destination.
        name = Str255::FromUtf8("Épargne");
        // The ids differ on purpose: a counterpart with category 9 shows a match by name, while 4
        // would show that the source's id had been copied.
        mSource->GetCategoriesSet().AddRecord(4, name, Categorie{}, nullptr);
        mDestination->GetCategoriesSet().AddRecord(9, name, Categorie{}, nullptr);
    }

    // Stores an operation in the source, aimed at target 1 and in category 4, and returns the
    // local copy. Nothing reaches the destination until the test calls `PropagateVirement`.
    OperationRecord Transfer(double amount, uint8_t state, int32_t& position)
    {
        OperationRecord record;
        InitOperation(record);
        CopyPString(record.label, Str255::FromUtf8("Épargne du mois").GetPtr());
        record.amount = amount;
        record.state = state;
        record.categoryId = 4;
        record.targetId = 1;
        mSource->AddOperation(record, position, false);
        return record;
    }
    // Gives a result only once a propagation has put a link into `transfer`; a link of 0 finds
    // nothing.
    bool CounterpartOf(const OperationRecord& transfer, OperationRecord& counterpart, int32_t& position)
    {
        return mDestination->FindOperationByLink(transfer.transferLink, counterpart, position);
    }

    CPScriptedDialogServices mDialogs;
    // The files outlive the container, which closes the accounts stored in them.
    MemoryCompteFiles mSourceFiles;
    MemoryCompteFiles mDestinationFiles;
    VRLContainer mContainer;
    // The fixture never deletes the accounts. Members are destroyed in reverse order, so the
    // container goes first and the two files after it; keep both files declared above the
    // container.
    LinkedCompte* mSource = new LinkedCompte(mSourceFiles);
    MemoryCompte* mDestination = new MemoryCompte(mDestinationFiles);
};

// The first propagation returns true because the record has received a link, which the caller must
// then store with `ModifyOperation`. The later one returns false, since the link already exists.
TEST_F(Virements, FirstPropagationMakesTheCounterpartAfterOneQuestion)
{
    int32_t position = 0;
    OperationRecord transfer = Transfer(-100.0, kStatePointe, position);
    const int32_t splitParent = position;
    SousOperationRecord line;
    InitSousOperationOf(line, transfer);
    line.amount = -60.0;
    int32_t linePosition = 0;
    mSource->AddSousOperation(splitParent, line, linePosition);
    line.amount = -40.0;
    mSource->AddSousOperation(splitParent, line, linePosition);
    // Reads the stored operation back, because the local copy dates from before its two split
    // lines were added.
    mSource->GetOperationAt(splitParent, transfer);

    mDialogs.AnswerYes();
    ASSERT_TRUE(mSource->PropagateVirement(transfer, true, false, true, true));
    ASSERT_EQ(mDialogs.Calls().size(), 1u);
    // The question names the open account Epargne, as in its file name, and not by the target
    // record's name, Livret.
    EXPECT_EQ(mDialogs.Calls()[0].text, "Créer l'opération \"Épargne du mois\" dans le compte Epargne ?");
    EXPECT_NE(transfer.transferLink, 0);

    OperationRecord counterpart;
    int32_t counterpartPosition = 0;
    ASSERT_TRUE(CounterpartOf(transfer, counterpart, counterpartPosition));
    EXPECT_DOUBLE_EQ(counterpart.amount, 100.0);
    // Ticking belongs to one account: the source is `kStatePointe`, yet its counterpart starts as
    // `kStateEngage`.
    EXPECT_EQ(counterpart.state, kStateEngage);
    EXPECT_EQ(counterpart.categoryId, 9);
    // The relation runs one way. The source holds the link, while the counterpart has neither a
    // target nor a link and so cannot propagate back.
    EXPECT_EQ(counterpart.targetId, 0);
    EXPECT_EQ(counterpart.transferLink, 0);
    EXPECT_EQ(counterpart.entryCurrency, 0u);
    EXPECT_EQ(PStringView(counterpart.label), PStringView(transfer.label));
    EXPECT_EQ(counterpart.splitCount, 2);
    // The split lines change sign along with the operation: -60 and -40 become 60 and 40, which
    // add up to 100.
    EXPECT_DOUBLE_EQ(counterpart.splitSum, 100.0);

    // A later change updates the counterpart only, and its own ticking stays.
    mSource->ModifyOperation(splitParent, transfer);
    counterpart.state = kStatePointe;
    mDestination->ModifyOperation(counterpartPosition, counterpart);
    transfer.amount = -120.0;
    transfer.state = kStateEngage;
    mDialogs.AnswerYes();
    EXPECT_FALSE(mSource->PropagateVirement(transfer, true, false, true, true));
    mDestination->GetOperationAt(counterpartPosition, counterpart);
    EXPECT_DOUBLE_EQ(counterpart.amount, 120.0);
    EXPECT_EQ(counterpart.state, kStatePointe);
    // An update of the amount does not touch the split lines: they still add up to 60 + 40 = 100
    // while the operation is now 120.
    EXPECT_EQ(counterpart.splitCount, 2);
    EXPECT_DOUBLE_EQ(counterpart.splitSum, 100.0);
}

// Covers three ways in which no counterpart comes about: the user refuses, the operation has no
// target, or the destination cannot be written. In all three the link ends at 0, so a later
// attempt starts as a first propagation.
TEST_F(Virements, RefusedOrImpossiblePropagationKeepsTheLinkAsItWas)
{
    int32_t position = 0;
    OperationRecord transfer = Transfer(-10.0, kStateEngage, position);
    mDialogs.AnswerNo();
    EXPECT_FALSE(mSource->PropagateVirement(transfer, true, false, true, true));
    EXPECT_EQ(transfer.transferLink, 0);
    EXPECT_EQ(mDestination->GetOperationCount(), 0);

    transfer.targetId = 0;
    EXPECT_FALSE(mSource->PropagateVirement(transfer, true, false, true, true));
    // Still the one question from the refused attempt: without a target the call returns before
    // asking.
    EXPECT_EQ(mDialogs.Calls().size(), 1u);

    // A failed store in the destination gives the record its link back.
    transfer.targetId = 1;
    mDestinationFiles.failBlockWrites = true;
    // With false as the fourth argument no question is asked, so no answer is queued here. The
    // write failure reaches the caller as an exception.
    EXPECT_THROW(mSource->PropagateVirement(transfer, true, false, false, true), CPException);
    EXPECT_EQ(transfer.transferLink, 0);
    OperationRecord found;
    EXPECT_FALSE(mDestination->FindOperationByLink(0, found, position));
}

// With true as the third argument, a propagation converts a planned counterpart to the source's
// new state. Once the counterpart is no longer planned, the same call neither asks nor changes
// anything.
TEST_F(Virements, ConversionOnlyOfAPlannedCounterpartAndDeletionFollows)
{
    int32_t position = 0;
    OperationRecord transfer = Transfer(-10.0, kStatePrevu, position);
    ASSERT_TRUE(mSource->PropagateVirement(transfer, true, false, false, true));
    mSource->ModifyOperation(position, transfer);
    OperationRecord counterpart;
    int32_t counterpartPosition = 0;
    ASSERT_TRUE(CounterpartOf(transfer, counterpart, counterpartPosition));
    // A planned source gives a planned counterpart, unlike a ticked one, which gives
    // `kStateEngage`.
    EXPECT_EQ(counterpart.state, kStatePrevu);

    transfer.state = kStateEngage;
    mDialogs.AnswerYes();
    EXPECT_FALSE(mSource->PropagateVirement(transfer, true, true, true, true));
    mDestination->GetOperationAt(counterpartPosition, counterpart);
    EXPECT_EQ(counterpart.state, kStateEngage);
    // Forgets the conversion question, so that the check below concerns the second call alone.
    mDialogs.ClearCalls();
    EXPECT_FALSE(mSource->PropagateVirement(transfer, true, true, true, true));
    EXPECT_TRUE(mDialogs.Calls().empty());

    // The source operation is never found by its own link.
    OperationRecord found;
    int32_t foundPosition = 0;
    EXPECT_FALSE(mSource->FindOperationByLink(transfer.transferLink, found, foundPosition));

    // Uses the link in the record to find the counterpart, and leaves the destination empty.
    mSource->PropagateVirementDelete(transfer, false);
    EXPECT_EQ(mDestination->GetOperationCount(), 0);
}

// The amount in the destination is converted at the group's rate, and the original currency and
// amount are kept in the entry fields, for the operation and for its split line alike.
TEST_F(Virements, CounterpartInAnotherCurrencyIsConvertedAndNotesItsOrigin)
{
    MemoryGroupe groupe("EUR");
    groupe.AddDevise(2, "USD");
    Devise dollar;
    InitDevise(dollar);
    dollar.rate = 0.8;
    // Overwrites the record made by `AddDevise`, so that the dollar has the rate 0.8 used in the
    // expected amounts.
    groupe.GetDevisesSet().WriteRecord(2, &dollar, sizeof dollar);
    // Currency codes take four characters, so three-letter codes need the trailing blank. The
    // comparisons with `entryCurrency` depend on it too.
    mSource->SetDeviseCode(FourCharLo("USD "));
    mDestination->SetDeviseCode(FourCharLo("EUR "));

    int32_t position = 0;
    OperationRecord transfer = Transfer(-100.0, kStateEngage, position);
    SousOperationRecord line;
    InitSousOperationOf(line, transfer);
    line.amount = -100.0;
    int32_t linePosition = 0;
    mSource->AddSousOperation(position, line, linePosition);
    mSource->GetOperationAt(position, transfer);

    mDialogs.AnswerYes();
    ASSERT_TRUE(mSource->PropagateVirement(transfer, true, false, true, true));
    ASSERT_EQ(mDialogs.Calls().size(), 1u);
    // A transfer that needs a conversion asks for a confirmation, and this single question also
    // covers the creation.
    EXPECT_EQ(mDialogs.Calls()[0].kind, CPDialogCallKind::kAskConfirm);
    OperationRecord counterpart;
    int32_t counterpartPosition = 0;
    ASSERT_TRUE(CounterpartOf(transfer, counterpart, counterpartPosition));
    // -100 USD changes sign and is multiplied by 0.8, which gives 80 EUR. The entry amount changes
    // sign as well, but stays in dollars: 100.
    EXPECT_DOUBLE_EQ(counterpart.amount, 80.0);
    EXPECT_EQ(counterpart.entryCurrency, FourCharLo("USD "));
    EXPECT_DOUBLE_EQ(counterpart.entryAmount, 100.0);
    SousOperationRecord counterpartLine;
    int32_t counterpartLinePosition = 0;
    // Split lines are reached through the number of their parent operation, not through its
    // position.
    ASSERT_TRUE(mDestination->GetFirstSousOperation(counterpart.header.number, counterpartLine,
                                                    counterpartLinePosition));
    EXPECT_DOUBLE_EQ(counterpartLine.amount, 80.0);
    EXPECT_EQ(counterpartLine.entryCurrency, FourCharLo("USD "));
    EXPECT_DOUBLE_EQ(counterpartLine.entryAmount, 100.0);
}

// When no open account has the target's file, the source posts an event instead of creating the
// counterpart itself. The link is assigned all the same, and the event carries it.
TEST_F(Virements, ClosedDestinationGetsACreationEvent)
{
    CPFileSpec closed;
    MakeFileSpecFromPath(Str255::FromUtf8("\\Comptes\\Ferme.CPT").GetPtr(), closed);
    // Redirects target 1 to a file that neither account of the fixture uses.
    mSource->mTargetFiles[1] = closed;
    int32_t position = 0;
    OperationRecord transfer = Transfer(-10.0, kStateEngage, position);
    mDialogs.AnswerYes();
    ASSERT_TRUE(mSource->PropagateVirement(transfer, true, false, true, true));
    EXPECT_EQ(mDialogs.Calls()[0].kind, CPDialogCallKind::kAskYesNo);
    // The question uses the target record's name, Livret, here, not the file name Ferme.
    EXPECT_EQ(mDialogs.Calls()[0].text,
              "Poster un événement de création de \"Épargne du mois\" dans le compte \"Livret\" ?");
    ASSERT_EQ(mSource->mPosted.size(), 1u);
    EXPECT_EQ(mSource->mPosted[0], transfer.transferLink);
    EXPECT_NE(transfer.transferLink, 0);
}

// The name of record `id` of the set: "" for id 0, "?" for an id the set does not hold.
std::string NameOf(CPResourceSet& set, int16_t id)
{
    if (id == 0)
        return "";
    Str255 name;
    // "?" keeps an id that points to no record apart from 0, which means that none was chosen.
    return set.Exists(id) ? set.GetName(id, name).ToUtf8() : "?";
}

// Uses the untyped `AddRecord` with an explicit size, so one template serves all four record
// types. The content stays at its defaults because only the names matter here.
template <typename Record> void AddNamed(CPResourceSet& set, int16_t id, const char* name)
{
    Str255 text = Str255::FromUtf8(name);
    Record record{};
    set.AddRecord(id, text, &record, int32_t(sizeof record), nullptr);
}

TEST_F(Virements, CounterpartRecordsAreMatchedByNameOrCopiedFromTheGroupNeverByTheSourcesId)
{
    MemoryGroupe groupe("EUR");
    // The source's id 1 of each list names a record the destination lacks and the group has;
    // the destination's id 1 is another record.
    AddNamed<Categorie>(mSource->GetCategoriesSet(), 1, "Loisirs");
    AddNamed<Categorie>(mSource->GetCategoriesSet(), 2, "Cadeaux");
    AddNamed<Categorie>(mDestination->GetCategoriesSet(), 1, "Salaire");
    AddNamed<Categorie>(groupe.GetCategoriesSet(), 6, "Loisirs");
    AddNamed<Affectation>(mSource->GetAffectationsSet(), 1, "Vacances");
    AddNamed<Affectation>(mSource->GetAffectationsSet(), 2, "Voiture");
    AddNamed<Affectation>(mDestination->GetAffectationsSet(), 1, "Maison");
    AddNamed<Affectation>(groupe.GetAffectationsSet(), 3, "Vacances");
    AddNamed<Mode>(mSource->GetModesSet(), 1, "Carte");
    AddNamed<Mode>(mSource->GetModesSet(), 2, "Espèces");
    AddNamed<Mode>(mDestination->GetModesSet(), 1, "Chèque");
    AddNamed<Mode>(groupe.GetModesSet(), 4, "Carte");
    AddNamed<TauxTVA>(mSource->GetTauxTVASet(), 1, "20 %");
    AddNamed<TauxTVA>(mSource->GetTauxTVASet(), 2, "10 %");
    AddNamed<TauxTVA>(mDestination->GetTauxTVASet(), 1, "5,5 %");
    AddNamed<TauxTVA>(mDestination->GetTauxTVASet(), 3, "10 %");

    // One id is used for all four lists of the source; the strings are the names expected in the
    // destination, with "" for no record.
    struct Case {
        int16_t id; // of the source's category, affectation, mode and VAT rate
        const char* category;
        const char* affectation;
        const char* mode;
        const char* vatRate;
    };
    // For id 1, Loisirs is missing from the destination but is the group's record 6, so it is
    // copied. For id 2, the rate "10 %" is the destination's id 3. For id 4, only the category
    // exists in the source; the group's mode 4, Carte, must not be picked up by its number.
    const Case cases[] = {
        {1, "Loisirs", "Vacances", "Carte", ""}, // copied in from the group; the VAT rate: none
        {2, "", "", "", "10 %"},                 // neither has it; the destination's own rate
        {4, "Épargne", "", "", ""},              // the destination's own; source ids without record
        {7, "", "", "", ""},
    };
    for (const Case& c : cases) {
        OperationRecord operation;
        InitOperation(operation);
        operation.categoryId = c.id;
        operation.affectationId = c.id;
        operation.modeId = c.id;
        operation.tvaId = c.id;
        OperationRecord counterpart;
        InitOperation(counterpart);
        ASSERT_TRUE(mDestination->MakeCounterpart(*mSource, operation, counterpart, true));
        EXPECT_EQ(NameOf(mDestination->GetCategoriesSet(), counterpart.categoryId), c.category) << c.id;
        EXPECT_EQ(NameOf(mDestination->GetAffectationsSet(), counterpart.affectationId), c.affectation)
            << c.id;
        EXPECT_EQ(NameOf(mDestination->GetModesSet(), counterpart.modeId), c.mode) << c.id;
        EXPECT_EQ(NameOf(mDestination->GetTauxTVASet(), counterpart.tvaId), c.vatRate) << c.id;

        // Split lines must resolve to the same records as their operation. For id 1 the operation
        // has just copied them in, so the line finds them by name.
        SousOperationRecord sourceLine;
        InitSousOperationOf(sourceLine, operation);
        sourceLine.categoryId = c.id;
        sourceLine.affectationId = c.id;
        sourceLine.tvaId = c.id;
        SousOperationRecord line;
        InitSousOperationOf(line, counterpart);
        ASSERT_TRUE(mDestination->MakeSousOpCounterpart(*mSource, sourceLine, line, true));
        EXPECT_EQ(line.categoryId, counterpart.categoryId) << c.id;
        EXPECT_EQ(line.affectationId, counterpart.affectationId) << c.id;
        EXPECT_EQ(line.tvaId, counterpart.tvaId) << c.id;
    }
    // Copied in once, then found by name.
    EXPECT_EQ(mDestination->GetCategoriesSet().Count(), 3);
    // Maison plus the copied Vacances. The three categories are Salaire, the fixture's Épargne and
    // the copied Loisirs.
    EXPECT_EQ(mDestination->GetAffectationsSet().Count(), 2);
    EXPECT_EQ(mDestination->GetModesSet().Count(), 2);
}

} // namespace

namespace {

// Answers the destination-choice dialog with a fixed id, counting the times it is shown.
class DestinationChoice : public VRLEditDialogServices {
public:
    // Installs itself for as long as it lives and then restores the previous services, so nested
    // instances must end in reverse order.
    DestinationChoice() { mPrevious = SetEditDialogServices(this); }
    ~DestinationChoice() override { SetEditDialogServices(mPrevious); }
    // An answer of 0 behaves like a cancelled dialog: false is returned and `destination` is set
    // to 0.
    bool ChooseDestinationDialog(VRLCompte&, bool, int16_t& destination, WindowPosition&) override
    {
        ++mShown;
        destination = mAnswer;
        return mAnswer != 0;
    }
    int16_t mAnswer = 0;
    int mShown = 0;

private:
    VRLEditDialogServices* mPrevious = nullptr;
};

// A mode leads to a destination in one of two ways: it names a fixed one, or it asks at entry. The
// dialog also appears when the fixed destination no longer exists.
TEST(CompteTargets, ModeGivesItsDestinationOrAsksWhenItIsGone)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    compte.Initialise(false);
    DestinationChoice choice;
    choice.mAnswer = 2;
    Str255 name = Str255::FromUtf8("Livret");
    compte.GetTargetsSet().AddRecord(2, name, CompteTarget{}, nullptr);
    struct Case {
        uint8_t atEntry;
        int16_t fixed;
        bool expected;
        int shown;
    };
    // Only destination 2 exists. {0, 0} has nothing to offer and stays silent, {0, 2} is used
    // directly, {0, 7} points to a missing record and asks, and {1, 0} always asks. The dialog
    // answers 2, hence the same destination in the last three cases.
    const Case cases[] = {{0, 0, false, 0}, {0, 2, true, 0}, {0, 7, true, 1}, {1, 0, true, 1}};
    int16_t modeId = 1;
    for (const Case& test : cases) {
        Mode mode;
        mode.byte4 = test.atEntry;
        mode.int6 = test.fixed;
        Str255 modeName = Str255::FromUtf8("Mode " + std::to_string(modeId));
        compte.GetModesSet().AddRecord(modeId, modeName, mode, nullptr);
        choice.mShown = 0;
        int16_t destination = 0;
        WindowPosition position{};
        EXPECT_EQ(compte.GetModeTarget(modeId, destination, position, true), test.expected) << modeId;
        EXPECT_EQ(destination, test.expected ? 2 : 0) << modeId;
        EXPECT_EQ(choice.mShown, test.shown) << modeId;
        ++modeId;
    }

    // Starts at 5 so that the reset to 0 is visible.
    int16_t destination = 5;
    WindowPosition position{};
    EXPECT_FALSE(compte.ChooseTarget(destination, position, false));
    EXPECT_EQ(destination, 0);
    // The 1 comes from the last case of the table, so this call has shown no dialog.
    EXPECT_EQ(choice.mShown, 1);

    // A destination whose alias is missing resolves to nothing, without a dialog.
    CPFileSpec file;
    EXPECT_FALSE(compte.LocateDestination(2, file, true));
}

} // namespace

}  // namespace vrlcomptevirementstest
