// Sessions of a group on disk: the group opened, one of its accounts opened the ways a person
// opens it, both closed, again and again. The group's currencies and the size of its ".RSC"
// come out of each session as they went in.

#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/tests/ResourceSetDump.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/tests/GroupFilesFixture.h"
#include "platform/win/tests/WindowlessContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr FourCharCode kGdc = FourCharLo(".GDC");
constexpr FourCharCode kCpt = FourCharLo(".CPT");
constexpr FourCharCode kEuro = FourCharLo("EUR ");

class GroupSessions : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        GroupFilesFixture::SetUp();
        mContainer.reset();
        mContainer = std::make_unique<WindowlessContainer>();
        mContainer->SetProgramFile(File("virelle", 0));
        mContainer->SetDataFolder(Str255::FromBytes(PStringView(File("virelle", 0).folder)));
        mContainer->Start();
    }
    void TearDown() override
    {
        mContainer->CloseAllDocuments();
        if (CurrentGroupe != nullptr)
            mContainer->CloseGroupe(&CurrentGroupe);
        GroupFilesFixture::TearDown();
    }

    void OpenGroupe() { ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), false)); }
    void CloseSession()
    {
        mContainer->CloseAllDocuments();
        mContainer->CloseGroupe(&CurrentGroupe);
    }

    // A new euro account of the open group with `count` operations, most of them not yet
    // pointed, above the schedule's reminder amount: its schedule in the group takes a large
    // record.
    void MakeCompte(std::string_view name, int count)
    {
        VRLCompte* made = nullptr;
        ASSERT_TRUE(mContainer->CreateCompteFile(File(name, kCpt), made));
        std::unique_ptr<VRLCompte> compte(made);
        ASSERT_GT(CurrentGroupe->AddCompteRef(File(name, kCpt)), 0);
        compte->SetDeviseCode(kEuro);
        for (int i = 0; i < count; ++i) {
            OperationRecord operation;
            InitOperationForCompte(operation, *compte, false);
            operation.amount = -25.5 - i % 300;
            operation.state = uint8_t(i % 3);
            operation.date = StoredDate(MakeDate(uint16_t(1 + i % 28), uint16_t(1 + i % 12), 2024));
            SetPString(operation.label, "Opération " + std::to_string(i));
            int32_t position = 0;
            compte->AddOperation(operation, position, false);
        }
    }

    // What the accounts overview does as it shows the group: each account's balance converted
    // from the account's currency into the display currency.
    static void ShowBalances()
    {
        for (int16_t position = 1; position <= CurrentGroupe->GetCompteCount(); ++position)
            CurrentGroupe->ConvertToReference(CurrentGroupe->GetCompteDeviseCode(position), 1520.45);
    }

    uintmax_t RscSize() const { return std::filesystem::file_size(Disk("Famille.RSC")); }
};

// A group with its two currencies and two euro accounts whose schedules take large records. Each
// row opens one account its way (the overview's double click resolves the reference; a file
// handed to the running program is opened by its name) once the overview has shown the
// balances, in ten sessions: no currency is added and the group's file keeps its size.
TEST_F(GroupSessions, OpeningAnAccountAddsNoCurrencyAndTheGroupFileKeepsItsSize)
{
    struct Row {
        const char* how;
        std::function<void(const CPFileSpec& file)> open;
    };
    const Row rows[] = {
        {"double click in the overview",
         [](const CPFileSpec& file) {
             int16_t position = 0;
             for (int16_t n = 1; n <= CurrentGroupe->GetCompteCount(); ++n) {
                 CPFileSpec referenced;
                 if (CurrentGroupe->GetCompteRef(n, referenced, false) && FileSpecsEqual(referenced, file))
                     position = n;
             }
             ASSERT_NE(position, 0);
             ASSERT_NE(CurrentGroupe->OpenCompte(position), nullptr);
         }},
        {"file handed to the program",
         [](const CPFileSpec& file) { ASSERT_NE(CurrentGroupe->OpenCompteFile(file), nullptr); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        std::filesystem::remove(Disk("Famille.GDC"));
        std::filesystem::remove(Disk("Famille.RSC"));
        OpenGroupe();
        const std::string devises = DumpResourceSet(CurrentGroupe->GetDevisesSet());
        MakeCompte("Courant", 1500);
        MakeCompte("Epargne", 1500);
        EXPECT_EQ(DumpResourceSet(CurrentGroupe->GetDevisesSet()), devises);
        CloseSession();

        uintmax_t size = 0;
        for (int session = 1; session <= 10; ++session) {
            SCOPED_TRACE(session);
            OpenGroupe();
            ShowBalances();
            row.open(File(session % 2 == 0 ? "Epargne" : "Courant", kCpt));
            EXPECT_EQ(DumpResourceSet(CurrentGroupe->GetDevisesSet()), devises);
            CloseSession();
            if (session == 1)
                size = RscSize();
            EXPECT_EQ(RscSize(), size);
        }
        std::filesystem::remove(Disk("Courant.CPT"));
        std::filesystem::remove(Disk("Courant.RSC"));
        std::filesystem::remove(Disk("Epargne.CPT"));
        std::filesystem::remove(Disk("Epargne.RSC"));
    }
}

} // namespace
