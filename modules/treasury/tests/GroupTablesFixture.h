/*
 * Sets up the objects the group table and cash-flow tests run on: account files on disk, a group
 * in memory that refers to them, and the two accounts with their currencies. SetUp builds them in
 * dependency order, with the group opened last, and TearDown lets them go from the accounts back
 * to the group. TestGroupTable adds report views to a module and opens it, so that a test gets a
 * working table from one declaration.
 */
#pragma once
// A group in euros with a dollar at 0.5 euro and two open accounts, "Courant" in euros and
// "Dollars" in dollars; beeps counted. The tables under test are built over their report views.

#include "foundation/tests/FileTestFolder.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/tests/AccountModuleFixture.h"
#include "port/sys/Beep.h"

#include <memory>

class VRLListMenuControl;

constexpr FourCharCode kDollar = FourCharLo("USD ");

// A group table module over report views, opened as its window layer opens it.
template <class Module> class TestGroupTable : public Module {
public:
    TestGroupTable(VRLUserPreferences* groupe, bool mainInstance) : Module(groupe, mainInstance)
    {
        mViews = std::make_unique<ReportViews>(this->GetTable(), this->GetTopLeft(), this->GetColumns(),
                                               this->GetRows());
        // The views must exist by now: Open may reach them through GetTableView, which
        // dereferences mViews.
        this->Open();
    }
    // The views are built over the table and headers that Module holds, so they go before it.
    ~TestGroupTable() override { mViews.reset(); }
    CPTableView* GetTableView() override { return mViews->view.get(); }
    VRLListMenuControl* GetDevisePopup() override { return nullptr; }

    std::unique_ptr<ReportViews> mViews;
};

class GroupTablesTest : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++beeps; });
        container.Start();
        Make("Courant.CPT");
        Make("Dollars.CPT");
        const CPFileSpec group = File("Famille", FourCharLo(".GDC"));
        groupe = std::make_unique<MemoryGroupe>("EUR", &group);
        groupe->AddDevise(2, "USD");
        Devise devise;
        InitDevise(devise);
        // Read first so that the write back changes the rate and base and keeps the record's other
        // fields.
        groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
        devise.rate = 0.5;
        devise.base = 1.0;
        groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
        courantFiles = std::make_unique<MemoryCompteFiles>(File("Courant", FourCharLo(".CPT")));
        dollarsFiles = std::make_unique<MemoryCompteFiles>(File("Dollars", FourCharLo(".CPT")));
        groupe->AddCompteRef(courantFiles->spec);
        groupe->AddCompteRef(dollarsFiles->spec);
        courant = std::make_unique<MemoryCompte>(*courantFiles);
        courant->Initialise(true);
        dollars = std::make_unique<MemoryCompte>(*dollarsFiles);
        dollars->Initialise(true);
        dollars->SetDeviseCode(kDollar);
        groupe->Open(false, false);
    }
    void TearDown() override
    {
        dollars.reset();
        courant.reset();
        groupe.reset();
        // The hook captures this, so it must not outlive the fixture.
        port::SetBeepHook(nullptr);
        FileTestFolder::TearDown();
    }

    VRLContainer container;
    std::unique_ptr<MemoryGroupe> groupe;
    std::unique_ptr<MemoryCompteFiles> courantFiles, dollarsFiles;
    std::unique_ptr<MemoryCompte> courant, dollars;
    int beeps = 0;
};
