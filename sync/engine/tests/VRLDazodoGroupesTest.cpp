// The device's groups, the group's and the accounts' lists, the chosen accounts and the cheque
// books through the exports.

#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/group/GroupListSets.h"
#include "port/sys/Clock.h"
#include "sync/engine/tests/SyncEngineFixture.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

class EngineGroupes : public SyncEngineFixture {
protected:
    // Local midnight of a day, as the clock gives it.
    static int64_t Moment(int year, int month, int day)
    {
        // MakeDate takes day, month, year, the reverse of this helper's own order.
        return int64_t(MakeDate(uint16_t(day), uint16_t(month), uint16_t(year)));
    }
    // Looks the group up by its id because its position depends on the device's list. A position
    // that fails is passed over, and 0 comes back only together with a recorded test failure.
    uint32_t FromDateFor(int16_t groupeId)
    {
        // Positions in the exports count from 1, so the last one equals the count.
        for (int n = 1; n <= VRLSynchroGetNbOfGroupes(); ++n) {
            short id = 0;
            uint32_t from = 0;
            if (VRLSynchroGetNthGroupe(n, &id, &from) && id == groupeId)
                return from;
        }
        ADD_FAILURE() << "no group " << groupeId;
        return 0;
    }
    // A failed opening is recorded and the handle stays 0, so the calls that follow it fail as
    // well.
    int OpenGroupe(int16_t id)
    {
        VRLDazodoSynchroGroupe record;
        int handle = 0;
        EXPECT_TRUE(VRLSynchroOpenGroupe(id, &record, &handle));
        return handle;
    }
};

// The caller picks the record id, so one helper fills the group's sets and the accounts' sets with
// ids that do not meet.
template <typename X>
void AddNamed(CPResourceSet_T<X>& set, int16_t id, std::string_view name, const X& record)
{
    Str255 text = Str255::FromUtf8(name);
    set.AddRecord(id, text, record, nullptr);
}

} // namespace

TEST_F(EngineGroupes, FromDateCountsTheStoredMonthsBackFromTheFirstOfTheMonth)
{
    MakeGroupe("Famille", {});
    MakeGroupe("Travail", {});
    // Stored without a number of months, so the default of three applies.
    const int16_t sansUser = AddDeviceGroup(Groupe("Famille"));
    const int16_t douze = AddDeviceGroup(Groupe("Travail"), 12);
    ASSERT_TRUE(Init());
    ASSERT_EQ(VRLSynchroGetNbOfGroupes(), 2);

    port::SetFrozenLocalTime(Moment(2025, 6, 17) + 3600);
    // From 17 June 2025 the count starts at 1 June and goes back three months to 1 March. The
    // extra hour in the frozen time must not show in the result.
    EXPECT_EQ(FromDateFor(sansUser), uint32_t(MakeDate(1, 3, 2025)));
    port::SetFrozenLocalTime(Moment(2026, 1, 20));
    // Twelve months back from 1 January 2026 crosses the year and gives 1 January 2025.
    EXPECT_EQ(FromDateFor(douze), uint32_t(MakeDate(1, 1, 2025)));
    // The frozen time is shared by the whole program and has to be released for later tests. The
    // checks above use EXPECT, which goes on after a failure, so this line is still reached.
    port::SetFrozenLocalTime(std::nullopt);

    short id = 99;
    uint32_t from = 5;
    // With two groups the valid positions are 1 and 2; zero, a negative number and 3 must fail and
    // leave both outputs alone.
    for (int n : {0, -1, 3})
        EXPECT_FALSE(VRLSynchroGetNthGroupe(n, &id, &from)) << n;
    EXPECT_EQ(id, 99);
    EXPECT_EQ(from, 5u);
}

TEST_F(EngineGroupes, StoredHistoryLengthIsReadWithinTenYears)
{
    MakeGroupe("Famille", {});
    const int16_t id = AddDeviceGroup(Groupe("Famille"), 5000);
    VRLDazodoSynchroGroupePrefs prefs;
    ASSERT_TRUE(ReadDeviceGroupPrefs(2, Text("D").GetPtr(), id, prefs));
    // Ten years of twelve months make the limit: the 5000 given to the writer comes back as 120.
    EXPECT_EQ(prefs.historyLength, 120);
}

TEST_F(EngineGroupes, OpeningTheSameGroupTwiceKeepsOneGroupAndOneHandle)
{
    MakeGroupe("Famille", {{"Courant"}});
    const int16_t id = AddDeviceGroup(Groupe("Famille"));
    VRLDazodoSynchroGroupe record;
    int handle = 0;
    EXPECT_FALSE(VRLSynchroOpenGroupe(id, &record, &handle)); // before the initialisation
    ASSERT_TRUE(Init());
    ASSERT_TRUE(VRLSynchroOpenGroupe(id, &record, &handle));
    // Kept to show that the second opening reuses the loaded group instead of reading the file
    // into a new object.
    VRLUserPreferences* first = CurrentGroupe;
    EXPECT_NE(handle, 0);
    EXPECT_EQ(record.groupeId, id);
    EXPECT_EQ(TextOf(record.name), "Famille");
    EXPECT_EQ(record.referenceDevise, kEuro);
    int again = 0;
    ASSERT_TRUE(VRLSynchroOpenGroupe(id, &record, &again));
    EXPECT_EQ(again, handle);
    EXPECT_EQ(CurrentGroupe, first);

    // The handle is not matched here: an unknown one still closes the open group and answers true.
    // Closing again with the real handle, when nothing is open, also answers true.
    EXPECT_TRUE(VRLSynchroCloseGroupe(12345));
    EXPECT_EQ(CurrentGroupe, nullptr);
    EXPECT_TRUE(VRLSynchroCloseGroupe(handle));
    // The closed group's handle names nothing.
    EXPECT_EQ(VRLSynchroGetNbOfDevises(handle), 0);
}

TEST_F(EngineGroupes, GroupFileGoneIsSkipped)
{
    MakeGroupe("Famille", {});
    const int16_t id = AddDeviceGroup(Groupe("Famille"));
    // Removed only after the device has stored its alias, so the entry remains in the device's
    // list but leads nowhere.
    std::filesystem::remove(Disk("Famille.GDC"));
    ASSERT_TRUE(Init());
    short found = 0;
    uint32_t from = 0;
    EXPECT_FALSE(VRLSynchroGetNthGroupe(1, &found, &from));
    // The id is filled in although the call answers false, so a caller must go by the result and
    // not by the id.
    EXPECT_EQ(found, id);
    VRLDazodoSynchroGroupe record;
    int handle = 0;
    EXPECT_FALSE(VRLSynchroOpenGroupe(id, &record, &handle));
    EXPECT_EQ(handle, 0);
}

TEST_F(EngineGroupes, ListsOfTheGroupAndOfAnAccount)
{
    MakeGroupe("Famille", {{"Courant"}}, [](VRLUserPreferences& groupe, std::vector<VRLWinCompte*>& comptes) {
        Categorie categorie;
        // Stored negative and expected back as 150: the device gets the objective without its
        // sign.
        categorie.objective = -150.0;
        categorie.kind = 0;
        AddNamed(groupe.GetCategoriesSet(), 40, "Loisirs", categorie);
        Mode virement;
        // One type 4 record yields three results below: kind 5 from the group's list, kind 1 from
        // the account's list while byte4 is 0, and kind 5 there once byte4 is 1.
        virement.type = 4;
        AddNamed(groupe.GetModesSet(), 41, "Virement", virement);
        AddNamed(comptes[0]->GetModesSet(), 42, "Virement", virement);
        virement.byte4 = 1;
        // Of this rule the device sees the rule number 2, the first date 5 and a second date of 0:
        // the 9 is not passed on.
        virement.debit = ModeRule{1, 1, 5, 9};
        AddNamed(comptes[0]->GetModesSet(), 43, "Vers épargne", virement);
        OpPredefinie predefinie;
        // With no amount flagged, the value must come from the formula text, whose decimal comma
        // is read as -12.5.
        predefinie.hasAmount = 0;
        SetPString(predefinie.amountFormula, "-12,5");
        // The negative month rules are given to the device as 13, 14 and 15, that is the rule plus
        // 16, while a real month such as 7 stays as it is. The ids become 47, 48, 49 and 57, clear
        // of the ones used above.
        for (int16_t month : {-3, -2, -1, 7}) {
            predefinie.monthRule = month;
            AddNamed(comptes[0]->GetOpPredsSet(), int16_t(50 + month), "Loyer " + std::to_string(month),
                     predefinie);
        }
    });
    const int16_t id = AddDeviceGroup(Groupe("Famille"));
    ASSERT_TRUE(Init());
    const int groupe = OpenGroupe(id);

    // Currencies: the reference currency is id 1.
    const int devises = VRLSynchroGetNbOfDevises(groupe);
    ASSERT_GE(devises, 1);
    bool sawReference = false;
    for (int n = 1; n <= devises; ++n) {
        VRLDazodoSynchroDevise devise;
        ASSERT_TRUE(VRLSynchroGetNthDevise(groupe, n, &devise));
        // Only the low byte carries the flag, so the rest of the field is masked off before
        // comparing.
        EXPECT_EQ(devise.referenceFlag & 0xFF, devise.id == 1 ? 1u : 0u);
        sawReference = sawReference || (devise.id == 1 && devise.code == kEuro);
    }
    EXPECT_TRUE(sawReference);
    // Its id must still be the constructor's 0 after the three positions outside the list have
    // been refused.
    VRLDazodoSynchroDevise untouched;
    for (int n : {0, -1, devises + 1})
        EXPECT_FALSE(VRLSynchroGetNthDevise(groupe, n, &untouched)) << n;
    EXPECT_EQ(untouched.id, 0);

    const int categories = VRLSynchroGetNbOfGroupeCategories(groupe);
    for (int n = 1; n <= categories; ++n) {
        VRLDazodoSynchroCategorie categorie;
        ASSERT_TRUE(VRLSynchroGetNthGroupeCategorie(groupe, n, &categorie));
        if (TextOf(categorie.name) == "Loisirs") {
            EXPECT_EQ(categorie.objective, 150.0);
            EXPECT_EQ(categorie.kind, 0) << "a category of no type is given as one";
        }
    }
    const int modes = VRLSynchroGetNbOfGroupeModes(groupe);
    int groupeVirements = 0;
    for (int n = 1; n <= modes; ++n) {
        VRLDazodoSynchroMode mode;
        ASSERT_TRUE(VRLSynchroGetNthGroupeMode(groupe, n, &mode));
        if (TextOf(mode.name) == "Virement") {
            ++groupeVirements;
            EXPECT_EQ(mode.kind, 5);
        }
    }
    // Exactly one: the account's own mode of the same name must not appear in the group's list.
    EXPECT_EQ(groupeVirements, 1);

    int compte = 0;
    VRLDazodoSynchroCompte record;
    int16_t compteId = 0;
    // CurrentGroupe is set by the opening above, so the account's id can be asked from the model
    // directly.
    CurrentGroupe->GetNthCompteId(1, compteId);
    ASSERT_TRUE(VRLSynchroOpenCompte(id, groupe, compteId, &record, &compte));
    for (int n = 1; n <= VRLSynchroGetNbOfCompteModes(groupe, compte); ++n) {
        VRLDazodoSynchroMode mode;
        ASSERT_TRUE(VRLSynchroGetNthCompteMode(groupe, compte, n, &mode));
        if (TextOf(mode.name) == "Virement") {
            EXPECT_EQ(mode.kind, 1);
            EXPECT_EQ(mode.debitRule, 0);
        } else if (TextOf(mode.name) == "Vers épargne") {
            EXPECT_EQ(mode.kind, 5);
            EXPECT_EQ(mode.debitRule, 2);
            EXPECT_EQ(mode.debitDate1, 5);
            EXPECT_EQ(mode.debitDate2, 0);
        }
    }
    const int predefinies = VRLSynchroGetNbOfComptePredefinies(groupe, compte);
    ASSERT_EQ(predefinies, 4);
    // Keyed by name so that the checks do not depend on the order of the list.
    std::map<std::string, uint32_t> months;
    for (int n = 1; n <= predefinies; ++n) {
        VRLDazodoSynchroPredefinie predefinie;
        ASSERT_TRUE(VRLSynchroGetNthComptePredefinie(groupe, compte, n, &predefinie));
        EXPECT_EQ(predefinie.amount, -12.5);
        EXPECT_EQ(predefinie.devise, kEuro);
        EXPECT_EQ(predefinie.expenseFlag & 0xFF, 1u);
        months[TextOf(predefinie.name)] = predefinie.month;
    }
    EXPECT_EQ(months["Loyer -3"], 13u);
    EXPECT_EQ(months["Loyer -2"], 14u);
    EXPECT_EQ(months["Loyer -1"], 15u);
    EXPECT_EQ(months["Loyer 7"], 7u);
    // The position has to be checked before the record is touched: past the end a null record is
    // accepted and the answer is simply false.
    EXPECT_FALSE(VRLSynchroGetNthComptePredefinie(groupe, compte, predefinies + 1, nullptr));
    EXPECT_TRUE(VRLSynchroCloseCompte(groupe, compte));
    // Unlike closing a group, closing an account that is no longer open answers false, and so does
    // handle 0.
    EXPECT_FALSE(VRLSynchroCloseCompte(groupe, compte));
    EXPECT_FALSE(VRLSynchroCloseCompte(groupe, 0));
}

TEST_F(EngineGroupes, ChosenAccountsLeaveOutThoseTheGroupNoLongerHas)
{
    std::vector<int16_t> ids = MakeGroupe("Famille", {{"A"}, {"B"}, {"C"}});
    WithDesktop("Famille", [&](DesktopSession&, VRLUserPreferences& groupe) {
        int16_t position = 0;
        // Removal goes by position while the device remembers ids, so the id is translated first.
        // The ids of the other two accounts stay valid after it.
        ASSERT_TRUE(groupe.GetCompteRefPosition(ids[1], position));
        groupe.RemoveCompteRef(position);
    });
    const int16_t id =
        AddDeviceGroup(Groupe("Famille"), std::nullopt, {{ids[0], "a"}, {ids[1], "b"}, {ids[2], "Court C"}});
    ASSERT_TRUE(Init());
    const int groupe = OpenGroupe(id);
    // Three accounts were chosen but B has left the group, so two are counted. Positions are
    // numbered after that filtering, which makes C the second and position 3 invalid.
    EXPECT_EQ(VRLSynchroGetNbOfDizorod(id, groupe), 2);
    short compteId = 0;
    ASSERT_TRUE(VRLSynchroGetNthCompte(id, groupe, 2, &compteId));
    EXPECT_EQ(compteId, ids[2]);
    EXPECT_FALSE(VRLSynchroGetNthCompte(id, groupe, 3, &compteId));
    EXPECT_FALSE(VRLSynchroGetNthCompte(id, groupe, 0, &compteId));

    VRLDazodoSynchroCompte record;
    int compte = 0;
    ASSERT_TRUE(VRLSynchroOpenCompte(id, groupe, ids[2], &record, &compte));
    // The short name stored for the device takes the place of the file name "C".
    EXPECT_EQ(TextOf(record.name), "Court C");
    int same = 0;
    ASSERT_TRUE(VRLSynchroOpenCompte(id, groupe, ids[2], &record, &same));
    // Opening an open account gives the same handle again, and the single close below is enough
    // for both openings.
    EXPECT_EQ(same, compte);
    EXPECT_TRUE(VRLSynchroCloseCompte(groupe, compte));
    // The account missing from the list keeps its file name; a removed one does not open.
    ASSERT_TRUE(VRLSynchroOpenCompte(999, groupe, ids[0], &record, &compte));
    EXPECT_EQ(TextOf(record.name), "A");
    EXPECT_FALSE(VRLSynchroOpenCompte(id, groupe, ids[1], &record, &same));
}

TEST_F(EngineGroupes, AccountRecordListsItsOpeningBalancesPointeFirst)
{
    const std::vector<int16_t> ids =
        MakeGroupe("Famille", {{"Courant"}}, [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
            MontantSet report;
            // Only this one of the amounts is set, so its place among the three read below gives
            // away their order.
            report.prevu = 100.0;
            comptes[0]->SetReport(report);
        });
    const int16_t id = AddDeviceGroup(Groupe("Famille"));
    ASSERT_TRUE(Init());
    const int groupe = OpenGroupe(id);
    VRLDazodoSynchroCompte record;
    int compte = 0;
    ASSERT_TRUE(VRLSynchroOpenCompte(id, groupe, ids[0], &record, &compte));
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    double at[3];
    // Copies three doubles, 24 bytes, from offset 264 of the record. This pins the layout as well
    // as the order, with the expected amount last.
    std::memcpy(at, bytes + 264, sizeof at);
    EXPECT_EQ(at[0], 0.0);
    EXPECT_EQ(at[1], 0.0);
    EXPECT_EQ(at[2], 100.0);
    EXPECT_EQ(record.devise, kEuro);
}

TEST_F(EngineGroupes, ChequeBookNextNumberOnlyMovesForward)
{
    const std::vector<int16_t> ids =
        MakeGroupe("Famille", {{"Courant"}}, [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
            Chequier chequier;
            // The next cheque is kept as an offset from the first number: offset 20 in a book
            // starting at 5000.
            chequier.firstNumber = 5000;
            chequier.nextOffset = 20;
            AddNamed(comptes[0]->GetChequiersSet(), 7, "Carnet", chequier);
        });
    const int16_t id = AddDeviceGroup(Groupe("Famille"));
    ASSERT_TRUE(Init());
    const int groupe = OpenGroupe(id);
    VRLDazodoSynchroCompte record;
    int compte = 0;
    ASSERT_TRUE(VRLSynchroOpenCompte(id, groupe, ids[0], &record, &compte));
    VRLDazodoSynchroChequier chequier;
    ASSERT_TRUE(VRLSynchroGetNthCompteChequier(groupe, compte, 1, &chequier));
    EXPECT_EQ(chequier.firstNumber, 5000u);
    EXPECT_EQ(chequier.next, 20);

    // 25 is ahead of the stored 20, so it is taken.
    chequier.next = 25;
    EXPECT_TRUE(VRLSynchroSetCompteChequier(groupe, compte, chequier));
    ASSERT_TRUE(VRLSynchroGetNthCompteChequier(groupe, compte, 1, &chequier));
    EXPECT_EQ(chequier.next, 25);
    // Going back to 20 is answered with true but changes nothing, so a device with older data
    // cannot cause numbers to be used twice.
    chequier.next = 20;
    EXPECT_TRUE(VRLSynchroSetCompteChequier(groupe, compte, chequier));
    // The first number no longer matches the stored 5000, so the 40 is ignored although it is
    // ahead. The single reading below covers both refusals: 25 is still there.
    chequier.firstNumber = 1;
    chequier.next = 40;
    EXPECT_TRUE(VRLSynchroSetCompteChequier(groupe, compte, chequier));
    ASSERT_TRUE(VRLSynchroGetNthCompteChequier(groupe, compte, 1, &chequier));
    EXPECT_EQ(chequier.next, 25);
    // Id 0 names no cheque book, and this is the one case here that answers false.
    chequier.id = 0;
    EXPECT_FALSE(VRLSynchroSetCompteChequier(groupe, compte, chequier));
}

TEST_F(EngineGroupes, ChosenAccountsThatDoNotFitTheirRecordGiveNone)
{
    const std::vector<int16_t> ids = MakeGroupe("Famille", {{"Courant"}});
    const int16_t id = AddDeviceGroup(Groupe("Famille"), std::nullopt, {{ids[0], "c"}});
    {
        // The block ends the stream's life before the settings file is read for comparison and
        // before the engine opens it.
        CPFileSpec settings;
        ASSERT_TRUE(GetDeviceSettingsFile(2, Text("D").GetPtr(), settings));
        CPFileStream stream(settings);
        stream.Open(kPermissionReadWrite);
        CPStreamResourceStorage storage(stream);
        // 110 zero bytes stored under the group's id take the place of the list written by
        // AddDeviceGroup, in a size that its records do not fit.
        const std::string block(8 + 2 + 100, '\0');
        storage.Write(FourCharLo("CPTS"), id, block.data(), int32_t(block.size()));
    }
    // Taken after the bad block went in, so the last check compares with the damaged state and
    // shows that the engine did not rewrite it.
    const std::string before = SyncFile("PocketPC D.MOB");
    ASSERT_TRUE(Init());
    const int groupe = OpenGroupe(id);
    testing::internal::CaptureStderr();
    // The caller sees an empty list; the failure itself shows only as code 8 on the error output.
    EXPECT_EQ(VRLSynchroGetNbOfDizorod(id, groupe), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Erreur : 8"), std::string::npos) << errors;
    EXPECT_EQ(SyncFile("PocketPC D.MOB"), before);
}
