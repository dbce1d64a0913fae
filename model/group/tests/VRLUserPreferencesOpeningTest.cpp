// Opening a group: the currency set-up and the removal of unnamed list records.

#include "model/account/tests/MessageRecorder.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the tests compare of one currency. The code starts with "1:" when the record stands under
// the reference id.
struct DeviseState {
    std::string code;
    double rate;
    double base;
};

// Walks the set by position, from 1 up to and including the count, and reads each record through
// its id. The prefix puts the id's role into the code, so "1:EUR" and "EUR" are different
// expectations.
std::vector<DeviseState> Devises(MemoryGroupe& groupe)
{
    std::vector<DeviseState> states;
    CPResourceSet& devises = groupe.GetDevisesSet();
    for (int16_t position = 1; position <= devises.Count(); ++position) {
        const int16_t id = devises.IdAt(position, true);
        Str255 name;
        devises.GetName(id, name);
        Devise devise;
        devises.ReadRecord(id, &devise, sizeof(devise));
        states.push_back({(id == kReferenceDeviseId ? "1:" : "") + name.ToUtf8(), devise.rate, devise.base});
    }
    return states;
}

// The first record with the code decides. Rates are compared exactly, which works because they are
// stored and read back, not computed anew; the base has to be 1.0 as well.
bool Has(const std::vector<DeviseState>& states, const std::string& code, double rate)
{
    for (const DeviseState& state : states) {
        if (state.code == code)
            return state.rate == rate && state.base == 1.0;
    }
    return false;
}

} // namespace

TEST(VRLUserPreferencesOpening, CurrencySetUp)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int16_t, const char*>> devises; // id, code (rate 2.0 for id 1)
        std::vector<std::pair<std::string, double>> expected;
    };
    // Every currency starts at rate 2.0, which shows what the opening rewrites. The reference is
    // reset to 1.0, XEU at id 1 becomes EUR, and a euro at id 3 moves to id 1 without leaving a
    // copy. A missing franc or euro is added at the fixed rate, but a franc that is already there
    // keeps its 2.0.
    const Case cases[] = {
        {"empty group", {}, {{"1:EUR", 1.0}, {"FRF", kFrancInEuros}}},
        {"franc reference", {{1, "FRF"}}, {{"1:FRF", 1.0}, {"EUR", kEuroInFrancs}}},
        {"old euro code", {{1, "XEU"}}, {{"1:EUR", 1.0}, {"FRF", kFrancInEuros}}},
        {"euro under another id", {{3, "EUR"}}, {{"1:EUR", 1.0}, {"FRF", kFrancInEuros}}},
        {"franc present keeps its rate", {{1, "EUR"}, {2, "FRF"}}, {{"1:EUR", 1.0}, {"FRF", 2.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryGroupe groupe("");
        for (const auto& [id, code] : c.devises)
            groupe.AddDevise(id, code, 2.0);
        // The first argument asks for the currency set-up; the last test passes false to leave it
        // out.
        groupe.Open(true, false);
        const auto states = Devises(groupe);
        // With the size equal and each expected entry found, no extra currency can hide in the
        // set.
        EXPECT_EQ(states.size(), c.expected.size());
        for (const auto& [code, rate] : c.expected)
            EXPECT_TRUE(Has(states, code, rate)) << code;
    }
}

TEST(VRLUserPreferencesOpening, DefaultCurrenciesCarryTheirNamesAndSymbols)
{
    MemoryGroupe groupe("");
    groupe.Open(true, false);
    Devise euro;
    groupe.GetDevisesSet().ReadRecord(kReferenceDeviseId, &euro, sizeof(euro));
    EXPECT_EQ(PStringView(euro.name), "Euro");
    EXPECT_EQ(Str255(euro.symbol).ToUtf8(), "€");
    // One euro is 6.55957 francs, so the franc's rate against a euro reference is the inverse,
    // about 0.1524.
    EXPECT_EQ(kFrancInEuros, 1.0 / 6.55957);
}

TEST(VRLUserPreferencesOpening, ReferenceAtOneIsNotRewrittenAndAccountsFollowAMovedReference)
{
    MemoryGroupe groupe("");
    // The euro stands at id 4, so the opening has to move it to the reference id. The franc
    // already has its fixed rate and gives the opening no reason to write it.
    groupe.AddDevise(4, "EUR");
    groupe.AddDevise(5, "FRF", kFrancInEuros);
    // An account reference naming the euro by its old id.
    CPFileSpec file;
    MakeFileSpecFromPath(Str255::FromUtf8("\\Comptes\\Courant.CPT").GetPtr(), file);
    UserCompte reference;
    InitUserCompte(reference);
    // This field holds the id of the account's currency. Left at 4 after the move, it would name a
    // record that is gone.
    reference.int86 = 4;
    Str255 name = Str255::FromUtf8("Courant");
    groupe.GetDizorodSet().AddRecord(groupe.GetDizorodSet().NewUniqueId(), name, reference, nullptr);

    groupe.Open(true, false);
    UserCompte after;
    ASSERT_TRUE(groupe.ReadCompteRefAt(1, after));
    EXPECT_EQ(after.int86, kReferenceDeviseId);

    // Attached after the first opening, so it hears the second alone. No message means that an
    // already correct set is not written again and its listeners are not woken.
    MessageRecorder recorder(groupe.GetDevisesSet());
    groupe.Open(true, false);
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST(VRLUserPreferencesOpening, WithoutSetUpNoCurrencyChangesButUnnamedRecordsGo)
{
    // With the set-up a franc group would gain a euro, as in the table above. Here the count must
    // stay at 1.
    MemoryGroupe groupe("FRF");
    Str255 named = Str255::FromUtf8("Loyer");
    Str255 empty;
    Categorie categorie;
    groupe.GetCategoriesSet().AddRecord(10, named, categorie, nullptr);
    // One named and one unnamed category, then an unnamed record in another set: opening removes
    // 11 and 12 and keeps 10, even though the currency set-up is off.
    groupe.GetCategoriesSet().AddRecord(11, empty, categorie, nullptr);
    Affectation affectation;
    groupe.GetAffectationsSet().AddRecord(12, empty, affectation, nullptr);

    groupe.Open(false, false);
    EXPECT_EQ(Devises(groupe).size(), 1u);
    EXPECT_EQ(groupe.GetCategoriesSet().Count(), 1);
    EXPECT_TRUE(groupe.GetCategoriesSet().Exists(10));
    EXPECT_EQ(groupe.GetAffectationsSet().Count(), 0);
}
