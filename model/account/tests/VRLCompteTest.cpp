// The account document's life: construction, providers, modules, opening and closing, and the
// balances that the previous year's account hands on.

#include "foundation/CPFileSpec.h"
#include "foundation/CPLifeDependant.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/FileAliases.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A module of an account: registered as a dependant and in the module list while it lives;
// it gives its balance-report record back when it is destroyed.
class TestModule : public CPLifeDependant {
public:
    // Made with new and not deleted by the test: as a dependant, it is destroyed by the account
    // when that closes. The record is read now and handed back by the destructor.
    TestModule(VRLCompte& compte, int16_t* deletions)
        : CPLifeDependant(&compte), mCompte(compte), mDeletions(deletions)
    {
        mCompte.AddDocListener(this);
        mCompte.GetBilanPrefs(0, mPrefs);
        mClosedWhileDeleted = false;
    }
    // Runs while the account is closing, and still calls into it: the account has to accept a
    // preferences record and a change to its module list at this stage.
    ~TestModule() override
    {
        // Noted before anything else, to show whether the account already called itself closed
        // when its modules were deleted.
        mClosedWhileDeleted = mCompte.IsClosed();
        // A value the test can recognise when the account is opened again.
        mPrefs.columns = 4;
        mCompte.SetBilanPrefs(0, mPrefs);
        mCompte.RemoveDocListener(this);
        ++*mDeletions;
    }
    // Static because it is read after the modules are gone.
    static inline bool mClosedWhileDeleted = false;

private:
    VRLCompte& mCompte;
    int16_t* mDeletions;
    VRLCompteBilanPrefs mPrefs;
};

// A container that is TheContainer while it lives.
class StartedContainer : public VRLContainer {
public:
    // Started on construction, so an account built after it finds a container to be listed in.
    // Declare it before the accounts, which then end first.
    StartedContainer() { Start(); }
};

} // namespace

TEST(VRLCompte, NewAccountHoldsItsInitialValuesAndTellsNobody)
{
    MemoryCompteFiles files;
    // Built but not initialised: everything checked below comes from the constructor alone.
    MemoryCompte compte(files);

    EXPECT_FALSE(compte.IsInitialised());
    EXPECT_FALSE(compte.IsClosed());
    EXPECT_TRUE(compte.IsFirstPriceRequest());
    EXPECT_EQ(compte.GetDependantCount(), 0u);
    EXPECT_EQ(compte.GetListenerEntryCount(), 0u);
    EXPECT_EQ(compte.CountDocListeners(), 0u);
    EXPECT_EQ(compte.GetListModule(), nullptr);
    EXPECT_EQ(compte.GetBilanModule(3), nullptr);
    // Only an address to store and compare. It is not a module and must not be called, which is
    // why the slot is cleared again before the account is destroyed.
    auto* bilan = reinterpret_cast<VRLCompteBilan*>(&compte);
    compte.SetBilanModule(3, bilan);
    // Slot 4 is out of range: the call is ignored and the slot reads as null, while slot 3 keeps
    // its module.
    compte.SetBilanModule(4, bilan);
    EXPECT_EQ(compte.GetBilanModule(3), bilan);
    EXPECT_EQ(compte.GetBilanModule(4), nullptr);
    compte.SetBilanModule(3, nullptr);

    OperationDefaults defaults;
    compte.GetDefaultValues(defaults);
    EXPECT_EQ(defaults.state, 1);
    // 0xFFFE is what -2 looks like in 16 bits. The cast compares the bits whatever the field's
    // sign.
    EXPECT_EQ(uint16_t(defaults.monthRule), 0xFFFE);
    EXPECT_EQ(defaults.direction, 0);

    EcheancierAlerts alerts;
    compte.GetEcheancierPrefs(alerts);
    // In the order of the array below: operation above, operation below, balance above, balance
    // below. All four start enabled, including the last, whose amount is 0.
    const EcheancierAlert expected[] = {{1, 0, 20.0}, {1, 0, 20.0}, {1, 0, 1500.0}, {1, 0, 0.0}};
    const EcheancierAlert actual[] = {alerts.operationPositive, alerts.operationNegative,
                                      alerts.balancePositive, alerts.balanceNegative};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(actual[i].enabled, expected[i].enabled) << i;
        EXPECT_EQ(+actual[i].amount, +expected[i].amount) << i;
    }

    int16_t lastNote = 0;
    // No note has been made yet, and the last id already reads 1000.
    EXPECT_EQ(compte.GetLastNoteId(lastNote), 1000);
    EXPECT_EQ(compte.GetChosenContact(), 0);

    VRLOwnerAddress address;
    EXPECT_TRUE(IsOwnerAddressEmpty(compte.GetOwnerAddress(address)));

    MontantDepRec totals;
    compte.GetChangeTotals(totals);
    EXPECT_EQ(totals.credit, 0.0);
    EXPECT_EQ(totals.debit, 0.0);
}

TEST(VRLCompte, ProvidersChainToTheGroupOpenWhenBuilt)
{
    MemoryCompteFiles alone;
    // Built before any group is open. It keeps its own 4 functions and 3 variables even once a
    // group exists, since the chain is fixed at construction.
    MemoryCompte withoutGroup(alone);
    {
        // The inner scope opens the group after the first account. Inside it the second account is
        // declared later, so it ends before the group it is chained to.
        MemoryGroupe groupe;
        EXPECT_EQ(withoutGroup.CPFunctionsProvider::Count(), 4);
        EXPECT_EQ(withoutGroup.CPVariablesProvider::Count(), 3);

        MemoryCompteFiles files;
        MemoryCompte withGroup(files);
        // The account inherits Count from two providers, so each call has to name the base it
        // means. The variables add up: the account's 3 and whatever the group offers.
        EXPECT_EQ(withGroup.CPVariablesProvider::Count(), 3 + groupe.CPVariablesProvider::Count());

        VariableDescriptor descriptor;
        withoutGroup.CPVariablesProvider::GetDescriptor(2, descriptor);
        EXPECT_EQ(PStringView(descriptor.name), "Compte");
        FormulaDescriptor function;
        withoutGroup.CPFunctionsProvider::GetDescriptor(1, function);
        EXPECT_EQ(PStringView(function.name), "NombreOp");
    }
}

TEST(VRLCompte, VariablesAndFunctionsAnswerFromTheAccount)
{
    MemoryCompteFiles files;
    // Seeded before the account is built, so that it finds three operations in its files.
    for (int32_t number = 1; number <= 3; ++number)
        files.SeedOperation(OperationRecord{}, number);
    MemoryCompte compte(files);
    BankInfo info{};
    InitBankInfo(info);
    SetPString(info.bankName, "Banque du Nord");
    compte.SetBankInfo(info);
    compte.SetReport({10.0, 20.0, 30.0});

    Str255 value;
    ASSERT_TRUE(compte.GetValue(Str255::FromUtf8("Banque").GetPtr(), false, value));
    EXPECT_EQ(value.ToUtf8(), "Banque du Nord");
    ASSERT_TRUE(compte.GetValue(Str255::FromUtf8("Compte").GetPtr(), false, value));
    EXPECT_EQ(value.ToUtf8(), "Courant");
    // An unknown name gives false. This account was built with no group open, so there is no
    // further provider to ask.
    EXPECT_FALSE(compte.GetValue(Str255::FromUtf8("Inconnue").GetPtr(), false, value));

    FormulaArguments none{0, {}};
    double result = 0.0;
    bool handled = false;
    // The result says whether the name is a known function, while handled is reported separately
    // through the last argument.
    ASSERT_TRUE(compte.Call(Str255::FromUtf8("NombreOp").GetPtr(), none, result, handled));
    EXPECT_TRUE(handled);
    EXPECT_EQ(result, 3.0);
    ASSERT_TRUE(compte.Call(Str255::FromUtf8("SoldeReel").GetPtr(), none, result, handled));
    // 20 + 30: the balances accumulate from pointe upwards, so the real balance takes engage and
    // pointe but not prevu.
    EXPECT_EQ(result, 50.0);
    // The account's functions ignore their arguments.
    FormulaArguments two{2, {1.0, 2.0}};
    ASSERT_TRUE(compte.Call(Str255::FromUtf8("SoldeFinal").GetPtr(), two, result, handled));
    EXPECT_TRUE(handled);
    // 10 + 20 + 30, the same as without arguments.
    EXPECT_EQ(result, 60.0);
}

TEST(VRLCompte, OpeningListsTheAccountOnceAndClosingDeletesModulesOnce)
{
    // Declared first, so it outlives the accounts and can hear them being removed.
    StartedContainer container;
    MessageRecorder containerMessages(container);
    MemoryCompteFiles files;
    // Kept outside the inner scope because the count is checked again after the account is
    // destroyed.
    int16_t deletions = 0;
    {
        auto compte = std::make_unique<MemoryCompte>(files);
        compte->Initialise(true);
        EXPECT_TRUE(compte->IsInitialised());
        // One message and one listed document: initialising announces the account once.
        EXPECT_EQ(containerMessages.NumbersOf(kMsgClassContainer), std::vector<int32_t>{kMsgDocumentAdded});
        EXPECT_EQ(container.CountDocuments(), 1);

        // The account owns both modules from here on. Deleting them in the test would destroy them
        // twice.
        new TestModule(*compte, &deletions);
        new TestModule(*compte, &deletions);
        EXPECT_EQ(compte->CountDocListeners(), 2u);

        compte->Close();
        // The second call must change nothing: the counts and the container's messages below would
        // show a repeated deletion or removal.
        compte->Close();
        EXPECT_EQ(deletions, 2);
        // The modules are destroyed before the account is marked closed, which is what lets them
        // still store their records.
        EXPECT_FALSE(TestModule::mClosedWhileDeleted);
        EXPECT_TRUE(compte->IsClosed());
        EXPECT_EQ(compte->CountDocListeners(), 0u);
        EXPECT_EQ(container.CountDocuments(), 0);
    }
    // Destroying the account after Close deletes no module again.
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(containerMessages.NumbersOf(kMsgClassContainer),
              (std::vector<int32_t>{kMsgDocumentAdded, kMsgDocumentRemoved}));

    // What the modules gave back while the account closed was stored with it.
    MemoryCompte reopened(files);
    reopened.Initialise(true);
    VRLCompteBilanPrefs prefs;
    // The modules stored 4 columns through index 0, and reading through index 2 finds the same
    // value.
    EXPECT_EQ(reopened.GetBilanPrefs(2, prefs).columns, 4);
}

TEST(VRLCompte, ModuleListKeepsEachModuleOnce)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    // Plain addresses serve as modules, since the list only stores and compares them.
    int first = 0;
    int second = 0;
    compte.AddDocListener(&first);
    compte.AddDocListener(&first);
    compte.AddDocListener(&second);
    // Removing something that is not in the list has no effect.
    compte.RemoveDocListener(&compte);
    int32_t position = 0;
    ASSERT_TRUE(compte.FindDocListener(&second, position));
    // Positions count from 1. Adding the first module twice took one place, so the second is at 2.
    EXPECT_EQ(position, 2);
    EXPECT_EQ(compte.CountDocListeners(), 2u);
    compte.RemoveDocListener(&first);
    EXPECT_FALSE(compte.FindDocListener(&first, position));
}

TEST(VRLCompte, BalancesAddReportSumsAndGainsByState)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    compte.SetReport({10.0, 20.0, 30.0});
    compte.SetSommes({1.0, 2.0, 3.0});
    compte.SetTestPlusValues({0.0, 0.0, 0.5});

    MontantSet balance;
    compte.GetBalance(balance);
    // Each state is added separately: 10 + 1 + 0 = 11, 20 + 2 + 0 = 22 and 30 + 3 + 0.5 = 33.5.
    EXPECT_EQ(balance.prevu, 11.0);
    EXPECT_EQ(balance.engage, 22.0);
    EXPECT_EQ(balance.pointe, 33.5);
    compte.GetCumulativeBalance(balance);
    // Accumulated from pointe upwards: 33.5 stays, 22 + 33.5 = 55.5, and 11 + 55.5 = 66.5.
    EXPECT_EQ(balance.prevu, 66.5);
    EXPECT_EQ(balance.engage, 55.5);
    EXPECT_EQ(balance.pointe, 33.5);

    // The sums are stored silently; the gains are announced, with the caller's value, not stored.
    MessageRecorder messages(compte, sizeof(VRLPlusValuesMessage));
    compte.SetSommes({1.0, 2.0, 3.0});
    compte.BroadcastPlusValues(77);
    ASSERT_EQ(messages.NumbersOf(kMsgClassCompte), std::vector<int32_t>{kMsgComptePlusValues});
    const auto gains = messages.Messages()[0].ParameterAs<VRLPlusValuesMessage>();
    EXPECT_EQ(gains.plusValues.pointe, 0.5);
    EXPECT_EQ(gains.value, 77);
}

// The accounts' data stay in memory, but links between years go through file aliases, so the named
// account files are also made on disk. "Perdu", used further down, is deliberately not among them.
class VRLCompteYears : public FileTestFolder {
protected:
    void SetUp() override
    {
        // The base class comes first, as the files below are made in the folder it prepares.
        FileTestFolder::SetUp();
        Make("2024.CPT");
        Make("2025.CPT");
        Make("Autre.CPT");
        mGroupeFile = File("Famille", FourCharLo(".GDC"));
    }
    CPFileSpec mGroupeFile;
};

TEST_F(VRLCompteYears, LinkedAccountOpensWithLastYearsClosingBalances)
{
    StartedContainer container;
    MemoryGroupe groupe("EUR", &mGroupeFile);
    MemoryCompteFiles lastYearFiles(File("2024", FourCharLo(".CPT")));
    MemoryCompte lastYear(lastYearFiles);
    lastYear.Initialise(true);
    lastYear.SetReport({100.0, 200.0, 300.0});
    lastYear.SetSommes({1.0, 2.0, 3.0});
    // These gains must not show in the new year's balances, which are report plus sums only.
    lastYear.SetTestPlusValues({7.0, 7.0, 7.0});
    // Last year's account is found only if it is open and the group refers to it. Without this
    // line the new report would not be taken over.
    groupe.AddCompteRef(lastYearFiles.spec);

    MemoryCompteFiles files(File("2025", FourCharLo(".CPT")));
    {
        // This account only stores the link. The balances are fetched when the next one, on the
        // same files, is initialised.
        MemoryCompte compte(files);
        compte.Initialise(true);
        compte.SetPreviousYearLink(true, lastYearFiles.spec);
    }
    MemoryCompte compte(files);
    // Listening starts before Initialise, since the report changes during it.
    MessageRecorder messages(compte, sizeof(VRLReportChange));
    compte.Initialise(true);

    MontantSet report;
    compte.GetReport(report);
    // 100 + 1, and likewise 200 + 2 and 300 + 3. The gains of 7 are left out.
    EXPECT_EQ(report.prevu, 101.0);
    EXPECT_EQ(report.engage, 202.0);
    EXPECT_EQ(report.pointe, 303.0);
    EXPECT_EQ(messages.NumbersOf(kMsgClassCompte), std::vector<int32_t>{kMsgCompteReportChanged});

    // Open but not referenced by the group, or referenced but closed: not found.
    MemoryCompteFiles otherFiles(File("Autre", FourCharLo(".CPT")));
    MemoryCompte other(otherFiles);
    other.Initialise(true);
    MontantSet balance;
    EXPECT_FALSE(compte.GetOpeningBalanceOf(otherFiles.spec, balance));
    // The group still refers to the account, so closing it is what makes the next lookup fail.
    lastYear.Close();
    EXPECT_FALSE(compte.GetOpeningBalanceOf(lastYearFiles.spec, balance));
}

TEST_F(VRLCompteYears, LinkIsKeptMovedAndDroppedInTheHeader)
{
    MemoryCompteFiles files(File("2025", FourCharLo(".CPT")));
    MemoryCompte compte(files);
    compte.Initialise(true);

    compte.SetPreviousYearLink(true, File("2024", FourCharLo(".CPT")));
    const int16_t aliasId = compte.Header().previousYearAliasId;
    ASSERT_EQ(compte.Header().previousYearLinked, 1);
    ASSERT_TRUE(FileAliasExists(compte.Storage(), aliasId));

    compte.SetPreviousYearLink(true, File("Autre", FourCharLo(".CPT")));
    // Linking to another file moves the existing alias: the id stays the same and no second alias
    // is left in the storage.
    EXPECT_EQ(compte.Header().previousYearAliasId, aliasId);
    CPFileSpec previous;
    ASSERT_TRUE(compte.LocatePreviousYearAccount(previous));
    EXPECT_EQ(PStringView(previous.name), "Autre");

    // The alias gone, unlinking clears the flag and nothing else.
    RemoveFileAlias(compte.Storage(), aliasId);
    compte.SetPreviousYearLink(false, previous);
    EXPECT_EQ(compte.Header().previousYearLinked, 0);
    EXPECT_EQ(compte.Header().previousYearAliasId, aliasId);
    // The flag is the byte at offset 349, so the change has reached the file and not just the
    // header in memory.
    EXPECT_EQ(uint8_t(files.HeaderBytes()[349]), 0);
}

TEST_F(VRLCompteYears, MissingPreviousYearFileNotLocatedDropsTheLink)
{
    CPScriptedDialogServices dialogs;
    // Queues the answer to the question where the missing file is: the user gives up looking for
    // it.
    dialogs.Cancel();
    MemoryCompteFiles files(File("2025", FourCharLo(".CPT")));
    MemoryCompte compte(files);
    compte.Initialise(true);
    compte.SetPreviousYearLink(true, File("Perdu", FourCharLo(".CPT")));
    // A link to a file that is not on disk is accepted. Its absence matters only when the account
    // is located.
    ASSERT_EQ(compte.Header().previousYearLinked, 1);

    CPFileSpec previous;
    EXPECT_FALSE(compte.LocatePreviousYearAccount(previous));
    EXPECT_EQ(compte.Header().previousYearLinked, 0);
    EXPECT_EQ(uint8_t(files.HeaderBytes()[349]), 0);
    // Dropping the link clears the flag but leaves the alias record, so the id in the header still
    // leads to something.
    EXPECT_TRUE(FileAliasExists(compte.Storage(), compte.Header().previousYearAliasId));
}
