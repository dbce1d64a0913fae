// References of the group to its account files: adding, re-pointing, removing, resolving after
// moves and renames, and finding the open document of a reference.

#include "foundation/CPArray.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/FileAliases.h"
#include "foundation/PStringFunctions.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserDizorodEventsSet.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace {

// The tests drive a group's references to account files: adding, re-pointing, resolving and
// removing them, their kind flags, their link to a currency, and their refresh from an open
// account. A reference is addressed by position, counted from 1, or by record id, and the two are
// not interchangeable. Its file is reached through a stored alias, so it can be found again after
// a move. An account joins when it is initialised, provided that its file is already referenced,
// so tests add the reference first and open the account afterwards. Message recorders, scripted
// dialogs and small subclasses stand where windows and the desktop would be.
constexpr FourCharCode kCompteType = FourCharLo(".CPT");

class GroupCompteRefs : public FileTestFolder {
protected:
    // Both account files exist on disk but neither is referenced yet. The group's own file is
    // placed in the same "Comptes" folder, which the folder-move test relies on.
    void SetUp() override
    {
        FileTestFolder::SetUp();
        mContainer.Start();
        Make("Comptes/Courant.CPT");
        Make("Comptes/Epargne.CPT");
        mGroupe = std::make_unique<MemoryGroupe>("EUR", &Placed("Comptes", "Famille", FourCharLo(".GDC")));
    }
    // The group is destroyed while the test folder is still set up, before the base class's own
    // TearDown.
    void TearDown() override
    {
        mGroupe.reset();
        FileTestFolder::TearDown();
    }
    // A file of sub-folder `folder` of the test folder.
    const CPFileSpec& Placed(std::string_view folder, std::string_view name, FourCharCode type)
    {
        mPlaced = File(name, type);
        const std::string path = Str255(mPlaced.folder).ToUtf8() + std::string(folder) + "\\";
        // The folder is a Pascal string ending in a separator, so the sub-folder is appended with
        // its own trailing backslash and the name stays in its separate field.
        SetPString(mPlaced.folder, path);
        // The reference is to a single member that the next call overwrites; a caller that needs
        // two files at once must copy.
        return mPlaced;
    }
    // Returned by value, unlike Placed, so several account files can be held side by side.
    CPFileSpec Compte(std::string_view name) { return Placed("Comptes", name, kCompteType); }
    // Goes from position to id to name, since the set looks names up by id only.
    std::string RefName(int16_t position)
    {
        Str255 name;
        int16_t id = 0;
        EXPECT_TRUE(mGroupe->GetNthCompteId(position, id));
        return mGroupe->GetDizorodSet().GetName(id, name).ToUtf8();
    }
    // int4 holds the id of the reference's alias; 0 means that it has none.
    int16_t AliasOf(int16_t position)
    {
        UserCompte record;
        InitUserCompte(record);
        EXPECT_TRUE(mGroupe->ReadCompteRefAt(position, record));
        return record.int4;
    }

    VRLContainer mContainer;
    CPFileSpec mPlaced;
    std::unique_ptr<MemoryGroupe> mGroupe;
};

} // namespace

// Positions start at 1, so position 1 is already past the end here. Each look-up answers false and
// raises nothing.
TEST_F(GroupCompteRefs, EmptyGroupFindsNothing)
{
    EXPECT_EQ(mGroupe->GetCompteCount(), 0);
    int16_t id = 0;
    EXPECT_FALSE(mGroupe->GetNthCompteId(1, id));
    EXPECT_FALSE(mGroupe->GetCompteRefPosition(1, id));
    CPFileSpec file;
    EXPECT_FALSE(mGroupe->GetCompteRef(1, file, false));
    VRLCompte* document = nullptr;
    EXPECT_FALSE(mGroupe->FindOpenCompteDocumentBySpec(Compte("Courant"), document));
    EXPECT_FALSE(mGroupe->FindOpenCompteDocumentOfId(1, document, false));
}

TEST_F(GroupCompteRefs, OneReferencePerFileAndItIsFound)
{
    MemoryCompteFiles courant(Compte("Courant"));
    // The result is the new reference's position; 0 means that the file was already listed.
    EXPECT_EQ(mGroupe->AddCompteRef(courant.spec), 1);
    // The same file again, by its name or in other letters: nothing added.
    CPFileSpec otherCase = courant.spec;
    SetPString(otherCase.name, "COURANT");
    // The type is compared without regard to case as well, so ".cpt" and ".CPT" are the same file.
    otherCase.type = FourCharLo(".cpt");
    for (const CPFileSpec& again : {courant.spec, otherCase}) {
        EXPECT_EQ(mGroupe->AddCompteRef(again), 0);
        int16_t listed = 0;
        EXPECT_TRUE(mGroupe->FindCompteRefOfFile(again, listed));
        EXPECT_EQ(listed, 1);
    }
    EXPECT_EQ(mGroupe->GetCompteCount(), 1);
    EXPECT_EQ(RefName(1), "Courant");
    // Re-pointing another reference at the listed file is refused; at its own file, kept.
    EXPECT_EQ(mGroupe->AddCompteRef(Compte("Epargne")), 2);
    // Refused because the first reference already has this file, which keeps one reference per
    // file. The second still resolves to "Epargne" below.
    EXPECT_FALSE(mGroupe->SetCompteRefFile(2, courant.spec));
    EXPECT_TRUE(mGroupe->SetCompteRefFile(1, courant.spec));
    CPFileSpec file;
    ASSERT_TRUE(mGroupe->GetCompteRef(2, file, false));
    EXPECT_EQ(Str255(file.name).ToUtf8(), "Epargne");

    MemoryCompte compte(courant);
    compte.Initialise(true);
    int16_t id = 0;
    // The look-ups are chained into a full circle: document to id, id to position, and id back to
    // the same document.
    ASSERT_TRUE(mGroupe->FindCompteRefId(compte, id));
    int16_t position = 0;
    ASSERT_TRUE(mGroupe->GetCompteRefPosition(id, position));
    EXPECT_EQ(position, 1);
    VRLCompte* found = nullptr;
    ASSERT_TRUE(mGroupe->FindOpenCompteDocumentOfId(id, found, false));
    EXPECT_EQ(found, &compte);
    // Closing is enough to end the match, although the account object itself still exists.
    compte.Close();
    EXPECT_FALSE(mGroupe->FindOpenCompteDocumentOfId(id, found, false));
}

TEST_F(GroupCompteRefs, FileInTheGroupFolderIsFoundAfterTheFolderMoves)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    std::filesystem::rename(Disk("Comptes"), Disk("Ailleurs"));
    // The group must be told its new place: the account is then found beside the group's file, as
    // the old path no longer exists.
    mGroupe->SetFileSpec(Placed("Ailleurs", "Famille", FourCharLo(".GDC")));
    CPFileSpec file;
    ASSERT_TRUE(mGroupe->GetCompteRef(1, file, false));
    // Only the folder part is used here, so the name "x" and type 0 do not matter.
    EXPECT_EQ(Str255(file.folder).ToUtf8(), Str255(Placed("Ailleurs", "x", 0).folder).ToUtf8());
    EXPECT_EQ(Str255(file.name).ToUtf8(), "Courant");
}

TEST_F(GroupCompteRefs, MissingFileNotAskedChangesNothing)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    std::filesystem::remove(Disk("Comptes/Courant.CPT"));
    CPFileSpec file;
    // A name set beforehand shows that a failed resolution leaves the caller's file untouched.
    SetPString(file.name, "avant");
    // The last argument is false, so the missing file is not asked for and the reference simply
    // stays unresolved.
    EXPECT_FALSE(mGroupe->GetCompteRef(1, file, false));
    EXPECT_EQ(Str255(file.name).ToUtf8(), "avant");
    EXPECT_EQ(RefName(1), "Courant");
    EXPECT_EQ(mGroupe->GetCompteCount(), 1);
}

TEST_F(GroupCompteRefs, RepointedReferenceTakesTheFileNameUnlessTaken)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    mGroupe->SetCompteRefFile(1, Compte("Epargne"));
    EXPECT_EQ(RefName(1), "Courant"); // renamed only when next resolved
    CPFileSpec file;
    // Resolving does two things: it finds the file, and it brings the reference's name into line
    // with the file's.
    ASSERT_TRUE(mGroupe->GetCompteRef(1, file, false));
    EXPECT_EQ(Str255(file.name).ToUtf8(), "Epargne");
    EXPECT_EQ(RefName(1), "Epargne");

    // Another reference already named so (without regard to case): the name stays.
    Make("Comptes/Joint.CPT");
    // "Courant" can be listed again because the first reference now points at "Epargne"; the new
    // reference takes position 2.
    mGroupe->AddCompteRef(Compte("Courant"));
    ASSERT_TRUE(mGroupe->SetCompteRefFile(2, Compte("Joint")));
    Str255 taken = Str255::FromUtf8("joint");
    // The first reference is renamed directly in the set, without touching its file, only to
    // occupy the name that the second would take.
    mGroupe->GetDizorodSet().RenameRecord(mGroupe->GetDizorodSet().IdAt(1, true), taken);
    ASSERT_TRUE(mGroupe->GetCompteRef(2, file, false));
    EXPECT_EQ(RefName(2), "Courant");
}

TEST_F(GroupCompteRefs, ReferenceWithoutAliasGetsOneWhenRepointed)
{
    UserCompte record;
    InitUserCompte(record);
    Str255 name = Str255::FromUtf8("Sans fichier");
    // The record is put straight into the set, bypassing AddCompteRef, which is how it comes to
    // have no alias. Its id is 7 while its position is 1.
    mGroupe->GetDizorodSet().AddRecord(7, name, &record, sizeof(record), nullptr);
    CPFileSpec file;
    EXPECT_FALSE(mGroupe->GetCompteRef(1, file, false));
    mGroupe->SetCompteRefFile(1, Compte("Epargne"));
    EXPECT_NE(AliasOf(1), 0);
    ASSERT_TRUE(mGroupe->GetCompteRef(1, file, false));
    EXPECT_EQ(RefName(1), "Epargne");
}

TEST_F(GroupCompteRefs, RemovingAReferenceDropsItsAliasAndKeepsTheFile)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    mGroupe->AddCompteRef(Compte("Epargne"));
    // The alias id must be read before the removal, because it is stored in the record that goes.
    const int16_t alias = AliasOf(1);
    mGroupe->RemoveCompteRef(1);
    EXPECT_EQ(mGroupe->GetCompteCount(), 1);
    // Positions close up: the former second reference is now the first.
    EXPECT_EQ(RefName(1), "Epargne");
    EXPECT_FALSE(FileAliasExists(mGroupe->GetStorage(), alias));
    EXPECT_TRUE(std::filesystem::exists(Disk("Comptes/Courant.CPT")));
}

TEST_F(GroupCompteRefs, NewReferenceIsInEveryKindWithAFlag)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    // The counter is an int because a uint8_t never exceeds 255 and the loop would not end.
    for (int kind = 0; kind <= 255; ++kind) {
        SCOPED_TRACE(kind);
        // Kind 22 and the kinds from 25 up have no flag, so they answer false even for a new
        // reference: 24 is held, 25 is not.
        const bool never = kind == 22 || kind >= 25;
        EXPECT_EQ(mGroupe->IsCompteOfKind(1, uint8_t(kind)), !never);
    }
}

TEST_F(GroupCompteRefs, FlagChangesAreWrittenAndAnnouncedOnce)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    MessageRecorder setMessages(mGroupe->GetDizorodSet());
    // The size tells the recorder how many bytes of each message's parameter to keep, so they can
    // be read after the call has returned.
    MessageRecorder groupMessages(*mGroupe, sizeof(CompteKindMessage));

    // The result says whether something changed. The flag is already set on a new reference, so
    // nothing is written or announced.
    EXPECT_FALSE(mGroupe->SetCompteOfKind(1, kCompteKindTresor, true));
    EXPECT_FALSE(mGroupe->SetCompteOfKind(1, kCompteKindAll, false)); // no flag of its own
    EXPECT_FALSE(mGroupe->SetCompteOfKind(1, 30, false));
    EXPECT_TRUE(setMessages.Messages().empty());
    EXPECT_TRUE(groupMessages.Messages().empty());

    EXPECT_TRUE(mGroupe->SetCompteOfKind(1, kCompteKindTresor, false));
    EXPECT_EQ(setMessages.NumbersOf(kMsgClassResourceSet), std::vector<int32_t>{kMsgResourceWritten});
    // The flag's own notice, then the one of the group's membership that every group window hears.
    ASSERT_EQ(groupMessages.NumbersOf(kMsgClassGroupe),
              (std::vector<int32_t>{kMsgGroupeCompteFlag, kMsgGroupeMembershipChanged}));
    // The parameter of the first message names the reference, the kind and the new value, so a
    // listener need not read the record again.
    const auto message = groupMessages.Messages()[0].ParameterAs<CompteKindMessage>();
    EXPECT_EQ(message.position, 1);
    EXPECT_EQ(message.kind, kCompteKindTresor);
    EXPECT_EQ(message.value, 0);
    EXPECT_FALSE(mGroupe->IsCompteOfKind(1, kCompteKindTresor));
    // The all-modules kind is worked out from the other flags, so clearing one that counts for it
    // is enough to lose it.
    EXPECT_FALSE(mGroupe->IsCompteOfKind(1, kCompteKindAll));
}

// The reference edited whole (the overview's dialog) announces each flag it changed as the flag's
// own setter does, then the membership once; a record stored unchanged announces nothing.
TEST_F(GroupCompteRefs, AnEditedReferenceAnnouncesEachFlagItChanged)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    UserCompte record;
    ASSERT_TRUE(mGroupe->ReadCompteRefAt(1, record));
    MessageRecorder groupMessages(*mGroupe, sizeof(CompteKindMessage));
    // Stored exactly as it was read: with no flag different, not even the membership notice is
    // sent.
    mGroupe->StoreEditedCompteRef(1, record);
    EXPECT_TRUE(groupMessages.Messages().empty());

    // A new reference has both flags set, so both become 0 here. That gives two flag notices,
    // bilan before budget, followed by a single membership notice.
    record.bilan = 0;
    record.budget = record.budget != 0 ? 0 : 1;
    const bool budget = record.budget != 0;
    mGroupe->StoreEditedCompteRef(1, record);
    ASSERT_EQ(groupMessages.NumbersOf(kMsgClassGroupe),
              (std::vector<int32_t>{kMsgGroupeCompteFlag, kMsgGroupeCompteFlag, kMsgGroupeMembershipChanged}));
    const auto bilan = groupMessages.Messages()[0].ParameterAs<CompteKindMessage>();
    EXPECT_EQ(bilan.kind, kCompteKindBilan);
    EXPECT_EQ(bilan.value, 0);
    EXPECT_EQ(groupMessages.Messages()[1].ParameterAs<CompteKindMessage>().kind, kCompteKindBudget);
    // These three kinds read the same field, so changing bilan alone turns all of them off, though
    // only kCompteKindBilan is announced.
    for (const uint8_t kind : {kCompteKindBilan, kCompteKindAffectations, kCompteKindBilanCroise})
        EXPECT_FALSE(mGroupe->IsCompteOfKind(1, kind)) << int(kind);
    EXPECT_EQ(mGroupe->IsCompteOfKind(1, kCompteKindBudget), budget);
}

TEST_F(GroupCompteRefs, KindsSharingAFlagAndTheAllModulesKind)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    // Clearing one of these kinds clears the flag behind all of them, hence the eight kinds
    // refused below.
    mGroupe->SetCompteOfKind(1, kCompteKindBilanCroise, false);
    for (uint8_t kind : {5, 14, 15, 16, 17, 21, 23, 24})
        EXPECT_FALSE(mGroupe->IsCompteOfKind(1, kind)) << int(kind);
    // Setting another kind of the same group brings the shared flag back, which the kind 0 check
    // below depends on.
    mGroupe->SetCompteOfKind(1, kCompteKindBilan, true);
    // The schedule, backup and professional flags do not count for kind 0.
    for (uint8_t kind : {kCompteKindEcheancier, kCompteKindBackup, uint8_t(12)})
        mGroupe->SetCompteOfKind(1, kind, false);
    EXPECT_TRUE(mGroupe->IsCompteOfKind(1, kCompteKindAll));
    // Kind 13 was held by the new reference and is lost here, so unlike kind 0 it does depend on
    // at least one of the three flags just cleared.
    EXPECT_FALSE(mGroupe->IsCompteOfKind(1, 13));
}

TEST_F(GroupCompteRefs, NthAccountOfAKindAndOpenAccountsOfAKind)
{
    MemoryCompteFiles courant(Compte("Courant"));
    MemoryCompteFiles epargne(Compte("Epargne"));
    mGroupe->AddCompteRef(courant.spec);
    mGroupe->AddCompteRef(epargne.spec);
    // With position 1 out of the budget, the first account of that kind is at position 2 and there
    // is no second one.
    mGroupe->SetCompteOfKind(1, kCompteKindBudget, false);
    int16_t position = 0;
    ASSERT_TRUE(mGroupe->FindNthCompteOfKind(1, kCompteKindBudget, position));
    EXPECT_EQ(position, 2);
    EXPECT_FALSE(mGroupe->FindNthCompteOfKind(2, kCompteKindBudget, position));
    // Both references are of this kind, so a third is one too many; the next line shows that the
    // rank starts at 1.
    EXPECT_FALSE(mGroupe->FindNthCompteOfKind(3, kCompteKindSoldes, position));
    EXPECT_FALSE(mGroupe->FindNthCompteOfKind(0, kCompteKindSoldes, position));
    EXPECT_EQ(mGroupe->CountDizorodOfKind(kCompteKindBudget), 1);

    // With no account of the kind, the condition holds for want of a counter-example.
    EXPECT_TRUE(mGroupe->AreDizorodOfKindOpen(30)); // no account has it
    EXPECT_FALSE(mGroupe->AreDizorodOfKindOpen(kCompteKindBudget));
    MemoryCompte compte(epargne);
    compte.Initialise(true);
    EXPECT_TRUE(mGroupe->AreDizorodOfKindOpen(kCompteKindBudget));
    // "Courant" is of this kind too and is still closed, so one open account is not enough.
    EXPECT_FALSE(mGroupe->AreDizorodOfKindOpen(kCompteKindSoldes));
    // The same flag reached through the open document and not through a position; "Epargne" is the
    // second reference.
    EXPECT_TRUE(mGroupe->IsCompteDocumentOfKind(compte, kCompteKindBudget));
    EXPECT_TRUE(mGroupe->SetCompteDocumentOfKind(compte, kCompteKindBudget, false));
    EXPECT_FALSE(mGroupe->IsCompteDocumentOfKind(compte, kCompteKindBudget));
}

namespace {

// A group whose desktop opening is a list of the files asked for.
class OpeningGroupe : public MemoryGroupe {
public:
    using MemoryGroupe::MemoryGroupe;
    // Notes the request and answers null as if nothing had opened, so OpenCompte returns null for
    // an account that is not already open.
    VRLCompte* OpenCompteFile(const CPFileSpec& file) override
    {
        opened.push_back(Str255(file.name).ToUtf8());
        return nullptr;
    }
    std::vector<std::string> opened;
};

} // namespace

TEST_F(GroupCompteRefs, OpeningAnOpenAccountOpensNothingNew)
{
    // The fixture's group goes first, so the account below has only the local group to join.
    mGroupe.reset();
    OpeningGroupe groupe("EUR", &Placed("Comptes", "Famille", FourCharLo(".GDC")));
    MemoryCompteFiles courant(Compte("Courant"));
    groupe.AddCompteRef(courant.spec);
    groupe.AddCompteRef(Compte("Epargne"));
    MemoryCompte compte(courant);
    compte.Initialise(true);
    // The open account itself is returned, and the opening hook is not called.
    EXPECT_EQ(groupe.OpenCompte(1), &compte);
    EXPECT_TRUE(groupe.opened.empty());
    EXPECT_EQ(groupe.OpenCompte(2), nullptr);
    EXPECT_EQ(groupe.opened, std::vector<std::string>{"Epargne"});

    groupe.opened.clear();
    // Both accounts are of this kind; "Courant" is passed over because it is open, so only
    // "Epargne" is asked for.
    groupe.OpenDizorodOfKind(kCompteKindSoldes);
    EXPECT_EQ(groupe.opened, std::vector<std::string>{"Epargne"});
}

namespace {

// Checks, while ('USER', 2) and ('USER', 3) are delivered, what their contract promises.
class AttachWatcher : public CPListener {
public:
    // Listens from construction, so a test must create the watcher before opening the account
    // whose notices it wants.
    explicit AttachWatcher(VRLUserPreferences& groupe) : mGroupe(groupe) { groupe.AddListener(this); }
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void* parameter) override
    {
        // The parameter is taken as an account only for messages of the group's class. It is
        // dereferenced only in the two branches below, where the message number settles its type.
        if (messageClass != kMsgClassGroupe)
            return;
        auto* document = static_cast<VRLCompte*>(parameter);
        // The state is captured during delivery because it changes once the notice is over: the
        // group starts listening to the account only afterwards.
        if (message == kMsgGroupeCompteAttached)
            attached.push_back(
                {document, mGroupe.HasCompteDocumentDevise(*document), document->HasListener(&mGroupe)});
        // The `true` is a constant filling the field and not an answer from the group; only
        // `listened` means something for a detached account.
        if (message == kMsgGroupeCompteDetached)
            detached.push_back({document, true, document->HasListener(&mGroupe)});
    }
    struct Seen {
        VRLCompte* document;
        bool deviseRecorded;
        bool listened;
    };
    std::vector<Seen> attached;
    std::vector<Seen> detached;

private:
    VRLUserPreferences& mGroupe;
};

} // namespace

TEST_F(GroupCompteRefs, OpenAccountsOfTheGroupAreAttachedAndDetachedInOrder)
{
    MemoryCompteFiles courant(Compte("Courant"));
    mGroupe->AddCompteRef(courant.spec);
    // Created after the reference is added and before the account opens, so the first notice it
    // can record is the attachment.
    AttachWatcher watcher(*mGroupe);
    {
        MemoryCompte compte(courant);
        compte.Initialise(true);
        ASSERT_EQ(watcher.attached.size(), 1u);
        EXPECT_EQ(watcher.attached[0].document, &compte);
        EXPECT_TRUE(watcher.attached[0].deviseRecorded); // merged before the notice
        EXPECT_FALSE(watcher.attached[0].listened);      // listened to after it
        EXPECT_TRUE(compte.HasListener(mGroupe.get()));
        EXPECT_EQ(mGroupe->GetCompteDeviseId(1), kReferenceDeviseId);
        // Currency codes have four characters, so "EUR" is stored with a trailing space.
        EXPECT_EQ(mGroupe->GetCompteDeviseCode(1), int32_t(FourCharLo("EUR ")));
        compte.Close();
        ASSERT_EQ(watcher.detached.size(), 1u);
        // The group has already stopped listening when the detachment is announced, the reverse of
        // the order in which it attached.
        EXPECT_FALSE(watcher.detached[0].listened);
    }

    // An account of another group: nothing attached, nothing sent.
    MemoryCompteFiles autre(Placed("Autres", "Courant", kCompteType));
    MemoryCompte etranger(autre);
    etranger.Initialise(true);
    EXPECT_EQ(watcher.attached.size(), 1u);
    EXPECT_FALSE(etranger.HasListener(mGroupe.get()));
    etranger.Close();
    EXPECT_EQ(watcher.detached.size(), 1u);
}

// An account whose currency the group holds is linked to that currency and nothing is added,
// whatever the group looked up of the code before (the overview converts each account's
// balances, the windows show the symbol) and whatever its id.
TEST_F(GroupCompteRefs, AccountOfACurrencyTheGroupHoldsIsLinkedToItWhateverWasLookedUp)
{
    // Each look-up is a lambda without captures, which converts to a plain function pointer, and
    // so takes the group as a parameter.
    struct Lookup {
        const char* what;
        void (*run)(VRLUserPreferences& groupe, int32_t code);
    };
    const Lookup lookups[] = {
        {"nothing", [](VRLUserPreferences&, int32_t) {}},
        {"its rate", [](VRLUserPreferences& groupe, int32_t code) { groupe.GetDeviseRate(code); }},
        {"an amount converted",
         [](VRLUserPreferences& groupe, int32_t code) { groupe.ConvertToReference(code, 125.5); }},
        {"its symbol",
         [](VRLUserPreferences& groupe, int32_t code) {
             uint8_t symbol[kPStringMax + 1];
             groupe.GetDeviseSymbol(code, symbol);
         }},
    };
    MemoryCompteFiles courant(Compte("Courant"));
    mGroupe->AddCompteRef(courant.spec);
    for (const auto& [id, name] : {std::pair<int16_t, const char*>{kReferenceDeviseId, "EUR"}, {7, "USD"}}) {
        // The group may already hold its reference currency, so a currency is added only when its
        // id is free.
        if (!mGroupe->GetDevisesSet().Exists(id))
            mGroupe->AddDevise(id, name, 0.9);
        Devise devise;
        mGroupe->GetDevisesSet().ReadRecord(id, devise);
        // The symbol is the first letter of the name, \"E\" or \"U\", which lets the end of each
        // round tell the two currencies apart.
        SetPString(devise.symbol, std::string_view(name, 1));
        mGroupe->GetDevisesSet().WriteRecord(id, devise);
    }
    MemoryCompte compte(courant);
    compte.Initialise(true);
    // Four look-ups with two currencies each make eight rounds on the same open account.
    for (const Lookup& lookup : lookups) {
        for (const auto& [code, id] :
             {std::pair<FourCharCode, int16_t>{FourCharLo("EUR "), kReferenceDeviseId},
              {FourCharLo("USD "), 7}}) {
            SCOPED_TRACE(std::string(lookup.what) + " " + std::to_string(id));
            const int16_t count = mGroupe->GetDevisesSet().Count();
            // The link is cleared first, otherwise the one left by an earlier round could pass for
            // the result of this one.
            mGroupe->SetCompteDocumentDeviseId(&compte, 0);
            // A change of the currencies lets go of what was looked up: the lookup comes first.
            Devise devise;
            mGroupe->GetDevisesSet().ReadRecord(7, devise);
            mGroupe->GetDevisesSet().WriteRecord(7, devise);
            lookup.run(*mGroupe, int32_t(code));
            mGroupe->SetCompteDocumentDevise(&compte, int32_t(code));
            // An unchanged count shows that the currency was recognised and not added a second
            // time.
            EXPECT_EQ(mGroupe->GetDevisesSet().Count(), count);
            EXPECT_EQ(mGroupe->GetCompteDeviseId(1), id);
            uint8_t symbol[kPStringMax + 1];
            EXPECT_EQ(PStringView(mGroupe->GetDeviseSymbol(int32_t(code), symbol)),
                      id == kReferenceDeviseId ? "E" : "U");
        }
    }
    compte.Close();
}

// An account whose currency the group does not know brings it in: the person is asked its rate in
// the currency's dialog, and when none is given the figures that count one for one are said so,
// naming the currency and the account.
TEST_F(GroupCompteRefs, ACurrencyTheGroupDoesNotKnowIsAskedItsRate)
{
    MemoryCompteFiles courant(Compte("Courant"));
    mGroupe->AddCompteRef(courant.spec);
    MemoryCompte compte(courant);
    compte.Initialise(true);
    // The two rounds use different currencies, because the first one leaves USD known to the group
    // and it would not be asked again.
    for (const bool given : {true, false}) {
        SCOPED_TRACE(given);
        // New services in each round, so the counts of calls and alerts start from zero.
        VRLScriptedEditDialogServices edits;
        CPScriptedDialogServices dialogs;
        if (given)
            edits.Accept([](VRLEditDialogCall& call) { static_cast<Devise*>(call.record)->rate = 0.8; });
        else
            edits.Cancel();
        const int32_t code = int32_t(given ? FourCharLo("USD ") : FourCharLo("CHF "));
        mGroupe->SetCompteDocumentDevise(&compte, code);
        ASSERT_EQ(edits.Calls().size(), 1u);
        EXPECT_EQ(edits.Calls()[0].kind, VRLEditDialogKind::kDevise);
        EXPECT_EQ(edits.Calls()[0].nameUtf8, given ? "USD" : "CHF");
        // The currency is linked to the account even when the dialog was cancelled; only its rate
        // is lacking.
        EXPECT_EQ(mGroupe->GetCompteDeviseCode(1), code);
        // With the rate 0.8, 100 converts to 80; without a rate, the amount passes through as 100.
        EXPECT_DOUBLE_EQ(mGroupe->ConvertToReference(code, 100.0), given ? 80.0 : 100.0);
        const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
        if (given) {
            EXPECT_TRUE(alerts.empty());
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(
                alerts[0].text,
                "Le taux de la devise «\u00A0CHF\u00A0» du compte «\u00A0Courant\u00A0» n'a pas été donné : "
                "ses montants sont comptés un pour un dans le groupe jusqu'à ce qu'il "
                "le soit (Groupe > Préférences… > Devises).");
        }
        // Known now: asked once.
        mGroupe->SetCompteDocumentDevise(&compte, code);
        EXPECT_EQ(edits.Calls().size(), 1u);
    }
    compte.Close();
}

// An account opened outside the group in a currency the group does not know counts its converted
// figures one for one until it joins the group: its opening says so, naming the currency and the
// account. A currency the group knows, the reference, or an account of the group say nothing.
TEST_F(GroupCompteRefs, AnAccountOutsideTheGroupInACurrencyItDoesNotKnowIsSaidAtItsOpening)
{
    // Overrides the currency code so that each case chooses its own without needing a stored
    // account in that currency.
    class KeptIn : public MemoryCompte {
    public:
        KeptIn(MemoryCompteFiles& files, FourCharCode code) : MemoryCompte(files), mCode(code) {}
        FourCharCode GetDeviseCode() override { return mCode; }

    private:
        FourCharCode mCode;
    };
    // CHF is made known to the group here and "Courant" is the only file referenced below, which
    // is what separates the four cases.
    mGroupe->AddDevise(2, "CHF");
    MemoryCompteFiles courant(Compte("Courant"));
    mGroupe->AddCompteRef(courant.spec);
    const struct {
        const char* account;
        const char* file;
        FourCharCode code;
        bool said;
    } cases[] = {
        {"outside, in a currency the group does not know", "Voyage", FourCharLo("USD "), true},
        {"outside, in a currency the group knows", "Suisse", FourCharLo("CHF "), false},
        {"outside, in the reference", "Livret", FourCharLo("EUR "), false},
        {"of the group", "Courant", FourCharLo("USD "), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        MemoryCompteFiles files(Compte(c.file));
        KeptIn compte(files, c.code);
        // Created before Initialise, because the alert is raised during the opening.
        CPScriptedDialogServices dialogs;
        compte.Initialise(true);
        // The group's own account is asked the rate as it joins (said otherwise when refused).
        std::vector<CPDialogCall> alerts;
        // The group's own account may raise the other alert, which begins with "Le taux"; the
        // opening words keep it out of the count.
        for (const CPDialogCall& alert : dialogs.CallsOf(CPDialogCallKind::kAlert))
            if (alert.text.starts_with("La devise"))
                alerts.push_back(alert);
        ASSERT_EQ(alerts.size(), c.said ? 1u : 0u);
        if (c.said) {
            EXPECT_EQ(alerts[0].text,
                      "La devise «\u00A0USD\u00A0» du compte «\u00A0Voyage\u00A0» n'est pas une devise du "
                      "groupe : ses montants y comptent un pour un jusqu'à ce qu'il y soit ajouté (Compte > "
                      "Ajouter au groupe de comptes).");
        }
        compte.Close();
    }
}

TEST_F(GroupCompteRefs, CurrencyOfAReferenceWhoseCurrencyWasDeletedIsNone)
{
    MemoryCompteFiles courant(Compte("Courant"));
    mGroupe->AddCompteRef(courant.spec);
    // The reference exists but its account has not been opened, so no currency is linked yet;
    // position 2 does not exist and gives 0 as well.
    EXPECT_EQ(mGroupe->GetCompteDeviseId(1), 0);
    EXPECT_EQ(mGroupe->GetCompteDeviseId(2), 0);
    MemoryCompte compte(courant);
    compte.Initialise(true);
    mGroupe->SetCompteDocumentDevise(&compte, FourCharLo("USD "));
    const int16_t usd = mGroupe->GetCompteDeviseId(1);
    EXPECT_EQ(mGroupe->GetCompteDeviseCode(1), int32_t(FourCharLo("USD ")));
    // Setting the same currency again adds nothing: the count stays at 2, the reference currency
    // and USD.
    mGroupe->SetCompteDocumentDevise(&compte, FourCharLo("USD "));
    EXPECT_EQ(mGroupe->GetDevisesSet().Count(), 2);
    mGroupe->GetDevisesSet().RemoveRecordById(usd);
    // Deleting the currency does not clear the link: the reference keeps the old id, and it is the
    // code look-up that answers 0 when the id leads nowhere.
    EXPECT_EQ(mGroupe->GetCompteDeviseId(1), usd);
    EXPECT_EQ(mGroupe->GetCompteDeviseCode(1), 0);
    EXPECT_EQ(mGroupe->GetCompteDocumentDeviseCode(compte), FourCharLo("EUR ")); // the account's own
}

namespace {

// Reads a length-prefixed text at a byte offset. For "Marie Durand" at 356, byte 356 holds 12 and
// the text runs from 357 to 368.
std::string FieldAt(const UserCompte& record, size_t offset)
{
    const auto* field = reinterpret_cast<const uint8_t*>(&record) + offset;
    return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

// The lines are not in argument order: the first name goes to index 2 and the surname to index 1.
VRLOwnerAddress Owner(const char* first, const std::string& surname)
{
    VRLOwnerAddress address;
    SetPString(address.lines[2], first);
    SetPString(address.lines[1], surname);
    return address;
}

} // namespace

TEST_F(GroupCompteRefs, RefreshCopiesTheOwnerNameWithinItsField)
{
    MemoryCompteFiles courant(Compte("Courant"));
    mGroupe->AddCompteRef(courant.spec);
    MemoryCompte compte(courant);
    compte.Initialise(true);
    const std::string longName(31, 's');
    // The space belongs to the surname: it is there without a first name, but not after a first
    // name alone. In the last case the full text would take 31 + 1 + 31 = 63 characters; 33 are
    // kept, so only the first letter of the surname remains.
    const struct {
        const char* first;
        std::string surname;
        std::string expected;
    } cases[] = {
        {"Marie", "Durand", "Marie Durand"},
        {"Marie", "", "Marie"},
        {"", "Durand", " Durand"},
        {"", "", ""},
        {"ppppppppppppppppppppppppppppppp", longName, std::string(31, 'p') + " s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        compte.SetOwnerAddress(Owner(c.first, c.surname));
        mGroupe->RefreshCompteRef(compte, 1);
        UserCompte record;
        InitUserCompte(record);
        ASSERT_TRUE(mGroupe->ReadCompteRefAt(1, record));
        EXPECT_EQ(FieldAt(record, 356), c.expected);
    }
}

TEST_F(GroupCompteRefs, RefreshKeepsLinkFlagsAndNameAndDropsTheScheduleWhenOut)
{
    MemoryCompteFiles courant(Compte("Courant"));
    mGroupe->AddCompteRef(courant.spec);
    mGroupe->SetCompteOfKind(1, kCompteKindBudget, false);
    // Kept from before the refresh, to show that the rewritten record still leads to the same
    // file.
    const int16_t alias = AliasOf(1);
    MemoryCompte compte(courant);
    compte.Initialise(true);
    compte.SetCompteType(0);
    const int16_t id = mGroupe->GetDizorodSet().IdAt(1, true);
    Str255 name = Str255::FromUtf8("Courant");
    CPArray_T<VRLUserEcheancierItem> none;
    VRLUserEcheancierHeader header;
    InitUserEcheancierHeader(header);
    // A schedule record is stored beforehand under the reference's id, so its removal at the end
    // has something to act on.
    ASSERT_TRUE(mGroupe->GetRecordSets()->events->StoreRecordWithItems(id, name, header, none));

    mGroupe->RefreshCompteRef(compte, 1);
    UserCompte record;
    InitUserCompte(record);
    ASSERT_TRUE(mGroupe->ReadCompteRefAt(1, record));
    EXPECT_EQ(record.byte355, 1); // type 0 is recorded as 1
    EXPECT_EQ(record.int4, alias);
    // The budget flag cleared above survives: kind flags belong to the group's reference and are
    // not taken from the account.
    EXPECT_EQ(record.budget, 0);
    EXPECT_EQ(record.byte88, 0);
    EXPECT_EQ(record.byte89, 1);
    EXPECT_EQ(record.int86, kReferenceDeviseId);
    EXPECT_EQ(RefName(1), "Courant");
    EXPECT_TRUE(mGroupe->GetRecordSets()->events->Exists(id)); // still in the schedule

    // Clearing the flag is followed by a refresh, and after it the schedule record of the account
    // is gone.
    mGroupe->SetCompteOfKind(1, kCompteKindEcheancier, false);
    mGroupe->RefreshCompteRef(compte, 1);
    EXPECT_FALSE(mGroupe->GetRecordSets()->events->Exists(id));
}

TEST_F(GroupCompteRefs, FailingRefreshLeavesTheReference)
{
    MemoryCompteFiles courant(Compte("Courant"));
    mGroupe->AddCompteRef(courant.spec);
    MemoryCompte compte(courant);
    compte.Initialise(true);
    compte.SetOwnerAddress(Owner("Marie", "Durand"));
    UserCompte before;
    InitUserCompte(before);
    ASSERT_TRUE(mGroupe->ReadCompteRefAt(1, before));
    EXPECT_EQ(FieldAt(before, 356), "Marie Durand");       // the owner change refreshed it
    // Position 5 does not exist while the account is valid, so the failure comes from the set, and
    // the refresh holds it back from the caller.
    EXPECT_NO_THROW(mGroupe->RefreshCompteRef(compte, 5)); // no such position: the set raises
    UserCompte after;
    InitUserCompte(after);
    ASSERT_TRUE(mGroupe->ReadCompteRefAt(1, after));
    // The whole record is compared byte by byte, so a change to any field of the existing
    // reference would show.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(UserCompte)), 0);
}
