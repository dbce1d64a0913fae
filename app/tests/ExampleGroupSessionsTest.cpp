// Sessions of the example group as a person has them: the program started, "Compte chèque
// Monsieur" opened from the accounts overview or handed to the running program, the program
// stopped; again. The group's currencies stay as the first start made them.

#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "app/tests/AppFixture.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "foundation/tests/ResourceSetDump.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "port/gui/GuiApplication.h"
#include "port/sys/Files.h"

#include <functional>
#include <string>

namespace {

const std::string kCompte = "Compte chèque Monsieur";

class ExampleGroupSessions : public AppFixture {
protected:
    // Every currency record of the open group.
    static std::string Devises() { return DumpResourceSet(CurrentGroupe->GetDevisesSet()); }
    std::string CompteFile() const { return (Disk("data/virelle/Exemples") / (kCompte + ".CPT")).string(); }
    bool CompteIsOpen() const
    {
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromBytes(port::FromSystemPath(CompteFile())).GetPtr(), spec);
        VRLCompte* opened = nullptr;
        return CurrentGroupe->FindOpenCompteDocumentBySpec(spec, opened);
    }
};

TEST_F(ExampleGroupSessions, OpeningAnAccountAddsNoCurrency)
{
    struct Row {
        const char* how;
        std::function<void()> open;
    };
    const Row rows[] = {
        {"double click in the overview",
         [] {
             auto* groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
             ASSERT_NE(groupe, nullptr);
             VRLMFCUserDizorod* overview = groupe->GetUserDizorod();
             ASSERT_NE(overview, nullptr);
             VRLUserDizorodListView& list = *overview->listView;
             for (int32_t row = 1; row <= overview->CountItems(); ++row) {
                 list.ComputeRow(row);
                 Str255 text;
                 if (list.GetCellText(int16_t(row), kColumnCompte, text).ToUtf8() != kCompte)
                     continue;
                 // The first click of the double click selects the row; the list counts from 0.
                 list.SelectAll(false);
                 list.SelectRow(row - 1, true);
                 list.ClickCell(row - 1, kColumnCompte, Point{2, 2}, true, 0);
                 return;
             }
             ADD_FAILURE() << "no row " << kCompte;
         }},
        {"file handed to the running program", [this] { EXPECT_EQ(LaterStart(CompteFile()), 0); }},
    };
    ASSERT_TRUE(Start());
    const std::string devises = Devises();
    Stop();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        for (int session = 1; session <= 3; ++session) {
            SCOPED_TRACE(session);
            ASSERT_TRUE(Start());
            row.open();
            port::gui::RunPostedTasks();
            EXPECT_TRUE(CompteIsOpen());
            EXPECT_EQ(Devises(), devises);
            Stop();
            ASSERT_TRUE(Start());
            EXPECT_EQ(Devises(), devises);
            Stop();
        }
    }
}

} // namespace
