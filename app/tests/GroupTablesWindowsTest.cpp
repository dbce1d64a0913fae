// The group balances and portfolio windows in the running shell: opened from the Groupe menu,
// brought forward when open, one more with Shift, their own menus, and printed to PDF.

#include "app/VRLMFCDetail.h"
#include "app/VRLMFCToolBar.h"
#include "app/VRLMFCUserSoldes.h"
#include "app/VRLMFCUserTitres.h"
#include "app/tests/AppFixture.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLCompteTitres.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Beep.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {


// The program's detail windows, counted by the account they list (none for the group's).
struct CountingDetailOpener : VRLMFCDetailOpener {
    // Notes the account, then hands every argument on unchanged to the base opener, so the real
    // detail window still opens and the tests can look at what was asked for.
    VRLDetail* CreateCompteDetailModule(VRLCompte& compte, CPModelObject& parent, VRLDetailFilter* filter,
                                        FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                                        VRLPageSetupSet* pageSetups, bool ownsFilter) override
    {
        comptes.push_back(&compte);
        return VRLMFCDetailOpener::CreateCompteDetailModule(compte, parent, filter, devise, displayDevise,
                                                            kind, pageSetups, ownsFilter);
    }
    // The group has no single account to note, so a null entry stands for it; a check on the list
    // can thus tell a group detail from an account detail.
    VRLDetail* CreateUserDetailModule(VRLUserPreferences& groupe, CPModelObject& parent,
                                      VRLDetailFilter* filter, FourCharCode devise,
                                      FourCharCode displayDevise, uint8_t kind, VRLPageSetupSet* pageSetups,
                                      bool ownsFilter) override
    {
        comptes.push_back(nullptr);
        return VRLMFCDetailOpener::CreateUserDetailModule(groupe, parent, filter, devise, displayDevise, kind,
                                                          pageSetups, ownsFilter);
    }
    // In call order, one entry per request. The pointers are compared for identity and never freed
    // here.
    std::vector<VRLCompte*> comptes;
};

class GroupTablesWindows : public AppFixture {
protected:
    // The order matters: the program must be started before CurrentGroupe is read, and the group
    // must exist before its overview is shown. The counting opener goes in last, so nothing opened
    // during the set-up is counted.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(CurrentGroupe, nullptr);
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
        CurrentGroupe->ShowUserDizorod();
        // Kept so that TearDown can put it back: mDetails is a member of this fixture and dies
        // with it, while the registered opener is program-wide.
        mPrevious = &GetDetailOpener();
        SetDetailOpener(&mDetails);
    }
    void TearDown() override
    {
        SetDetailOpener(mPrevious);
        // An ASSERT that fails between the two HoldShift calls leaves the test at once; emptying
        // the query here keeps a held Shift out of the tests that follow.
        port::SetModifierKeyQuery({});
        AppFixture::TearDown();
        // The closed windows' menus go now, not in a later test's event loop.
        port::gui::RunDeferredCloses();
    }
    // The overview's Groupe menu when it is the active window, else the command as its key sends it.
    static bool ChooseGroupeCommand(int32_t command)
    {
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        // The second way is tried when the first returns false, so a command that the menu
        // accepted is not run twice. False means that neither way took it.
        return frame.ChooseMenuCommand("Groupe", command) || frame.RunCommandIfEnabled(command);
    }
    static std::string Title(CPWindowOwner& owner)
    {
        Str255 title;
        owner.GetWindow()->GetTitle(title);
        return title.ToUtf8();
    }

    VRLCompte* mCompte = nullptr;
    CountingDetailOpener mDetails;
    VRLDetailOpener* mPrevious = nullptr;
};

} // namespace

TEST_F(GroupTablesWindows, SoldeGlobalOpensOnceSwitchesToTheStatesAndPrints)
{
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    ASSERT_TRUE(ChooseGroupeCommand(kCmdSoldeGlobal));
    // The cast gives null both when the group records no window and when it records one of another
    // class, so the check below covers the two cases before the pointer is used.
    auto* soldes = dynamic_cast<VRLMFCUserSoldes*>(CurrentGroupe->GetSoldesModule());
    ASSERT_NE(soldes, nullptr);
    EXPECT_NE(Title(*soldes).find("(Solde global)"), std::string::npos);
    EXPECT_EQ(frame.GetAccelerators(), kUserSoldesResource);
    bool enabled = false, checked = false;
    // Finding the command and having it enabled are checked apart: the call must succeed before
    // the flag it fills means anything. The checked flag is filled too, but not examined.
    ASSERT_TRUE(soldes->FindCommandStatus(kCmdSoldeGlobal, &enabled, &checked));
    EXPECT_TRUE(enabled);

    // This menu belongs to the balances window, not to the overview; choosing from it also shows
    // that the window's own menu is the one in the frame.
    ASSERT_TRUE(frame.ChooseMenuCommand("&Solde global", kCmdSoldesDetailed));
    EXPECT_TRUE(soldes->IsDetailedDisplay());
    // The flag alone would not show that the table was laid out again, so the view's row height,
    // in lines, is read as well.
    EXPECT_EQ(soldes->GetTableView()->GetLinesPerRow(), 3);

    // Open: brought forward; with Shift one more, which the group does not record.
    ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", kCmdSoldeGlobal));
    EXPECT_EQ(CurrentGroupe->GetSoldesModule(), soldes);
    // Counted after the plain command and just before the Shift one, so the difference of one
    // measures the Shift command alone.
    const size_t windows = WindowOwners<VRLMFCUserSoldes>().size();
    HoldShift(true);
    ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", kCmdSoldeGlobal));
    HoldShift(false);
    EXPECT_EQ(WindowOwners<VRLMFCUserSoldes>().size(), windows + 1);
    EXPECT_EQ(CurrentGroupe->GetSoldesModule(), soldes);

    // The seven columns, each as wide as "Solde en banque", take two pages across.
    const std::string text = PrintedText("Soldes.pdf");
    EXPECT_NE(text.find("(Solde global)"), std::string::npos) << text;
    EXPECT_NE(text.find("Solde en banque"), std::string::npos) << text;
    // Gives both the page reached and the total, so a table squeezed onto one page or spilling
    // onto a third fails here.
    EXPECT_NE(text.find("Page 2/2"), std::string::npos) << text;
}

TEST_F(GroupTablesWindows, PortefeuilleGlobalOpensAndShowsTheAveragePrices)
{
    // The closed portfolio accounts stay closed: "Non" to the offer to open them.
    port::gui::ScriptedUser user;
    // The answer is queued before the command, because the message box is asked while the command
    // runs and nothing in the test could answer it then.
    user.In(port::gui::kMessageBoxTemplateId).Hit(7);
    ASSERT_TRUE(ChooseGroupeCommand(kCmdPortefeuilleGlobal));
    auto* titres = dynamic_cast<VRLMFCUserTitres*>(CurrentGroupe->GetTitresModule());
    ASSERT_NE(titres, nullptr);
    EXPECT_NE(Title(*titres).find("(Portefeuille global)"), std::string::npos);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    EXPECT_EQ(frame.GetAccelerators(), kUserTitresResource);

    ASSERT_TRUE(frame.ChooseMenuCommand("Portefeuille global", kCmdShowPamp));
    EXPECT_EQ(titres->GetRows().GetLineCount(), kTitresFiguresWithPamp);
    // The toolbar's currency list.
    port::gui::FrameToolBar* bar = frame.GetShownToolBar();
    ASSERT_NE(bar, nullptr);
    // Entry 1 is chosen next and entries count from 0, so the list needs at least two.
    ASSERT_GE(bar->ComboEntries(kCmdDevisesList).size(), 2u);
    bar->ChooseComboEntry(kCmdDevisesList, 1);
    // The list counts from 0 and the group's currencies from 1: entry 1 of the list is currency 2
    // of the group.
    EXPECT_EQ(titres->GetDevise(), FourCharCode(CurrentGroupe->GetNthDeviseCode(2)));

    const std::string text = PrintedText("Titres.pdf");
    EXPECT_NE(text.find(GroupeName()), std::string::npos) << text;
    EXPECT_NE(text.find("Gain fiscal"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1/1"), std::string::npos) << text;
}

TEST_F(GroupTablesWindows, CellDetailListsTheAccountOrTheGroupAndAClosedAccountBeeps)
{
    CPFileSpec spec;
    const int16_t position = CurrentGroupe->AddCompteRef(mCompte->GetFileSpec(spec));
    // Position 1 must remain an account of the example group, since its row serves below as the
    // closed one; the added account has to come after it.
    ASSERT_GT(position, 1);
    int beeps = 0;
    // The hook holds a reference to the local counter, which is why it is taken out at the end of
    // the test, before the counter goes.
    port::SetBeepHook([&beeps] { ++beeps; });
    ASSERT_TRUE(ChooseGroupeCommand(kCmdSoldeGlobal));
    auto* soldes = dynamic_cast<VRLMFCUserSoldes*>(CurrentGroupe->GetSoldesModule());
    ASSERT_NE(soldes, nullptr);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    CPTableSelection& selection = *soldes->GetTableView()->GetSelection();
    // (column, row): the open account's Somme, the Total line's final balance, then a closed
    // account of the example group.
    selection.SelectCell(kSoldesSomme, position, 0);
    ASSERT_TRUE(frame.ChooseMenuCommand("&Solde global", kCmdCellDetail));
    // The detail just opened has its own window, so the balances window is activated again before
    // its menu is used for the next cell.
    soldes->GetFrame().ShowAndActivate();
    // Rows count from 1, one per account, and the Total line follows them: with 4 accounts it is
    // row 5.
    selection.SelectCell(kSoldesFinal, int16_t(CurrentGroupe->GetCompteCount() + 1), 0);
    ASSERT_TRUE(frame.ChooseMenuCommand("&Solde global", kCmdCellDetail));
    // Compares the order as well as the contents: first the account itself, then null for the
    // group's total.
    EXPECT_EQ(mDetails.comptes, (std::vector<VRLCompte*>{mCompte, nullptr}));
    soldes->GetFrame().ShowAndActivate();
    selection.SelectCell(kSoldesSomme, 1, 0);
    // The result is left unchecked, as the refusal is judged by its effects: no third entry in the
    // list and a single beep over all three choices.
    frame.ChooseMenuCommand("&Solde global", kCmdCellDetail);
    EXPECT_EQ(mDetails.comptes.size(), 2u);
    EXPECT_EQ(beeps, 1);
    port::SetBeepHook(nullptr);
}

// The group's model element of class 'Modu' opens a module by its code.
TEST_F(GroupTablesWindows, TheModuleElementOpensTheBalancesByTheirCode)
{
    CPModelObjectPtr node;
    ASSERT_TRUE(CurrentGroupe->CreateElement(kModuleClass, node));
    ASSERT_TRUE(node->SetProperty(kPropertyType, CPPropertyValue::Text(Str255::FromUtf8("eXyz"))));
    // An unknown code is accepted as a property value, but it yields no object and opens no
    // window; the same element can then be given a valid code.
    EXPECT_EQ(node->GetObject(), nullptr);
    EXPECT_TRUE(WindowOwners<VRLMFCUserSoldes>().empty());
    ASSERT_TRUE(node->SetProperty(kPropertyType, CPPropertyValue::Text(Str255::FromUtf8("eSol"))));
    // Asking for the object is what opens the window, so this call must come before the group is
    // asked for its balances module.
    CPNullObject* opened = node->GetObject();
    auto* soldes = dynamic_cast<VRLMFCUserSoldes*>(CurrentGroupe->GetSoldesModule());
    ASSERT_NE(soldes, nullptr);
    EXPECT_EQ(opened, soldes->GetObject());
    // Asked again: the same window, brought forward.
    EXPECT_EQ(node->GetObject(), opened);
    EXPECT_EQ(WindowOwners<VRLMFCUserSoldes>().size(), 1u);
}

TEST_F(GroupTablesWindows, ASecurityOfAnOpenPortfolioAccountIsPrintedWithItsValuation)
{
    // Opened before the portfolio window, so that the security added below belongs to an open
    // account when the window gathers its columns.
    VRLCompte* titres = CurrentGroupe->OpenCompte(1);
    ASSERT_NE(titres, nullptr);
    Titre titre;
    InitTitre(titre);
    // Chosen so that value and cost differ: 8 units at 12.5 make 100, against an initial balance
    // of 80. Finding "100,00" in the print therefore points to the valuation and not to the cost.
    titre.sellPrice = 12.5;
    titre.initialQuantity = 8.0;
    titre.initialBalance = 80.0;
    auto& set = titres->GetTitresSet();
    const int16_t id = set.NewUniqueId();
    Str255 name = Str255::FromUtf8("Obligation");
    set.AddRecord(id, name, titre, nullptr);

    port::gui::ScriptedUser user;
    user.In(port::gui::kMessageBoxTemplateId).Hit(7);
    // Brings the overview forward again after the account was opened, for the Groupe command that
    // follows.
    CurrentGroupe->ShowUserDizorod();
    ASSERT_TRUE(ChooseGroupeCommand(kCmdPortefeuilleGlobal));
    auto* portefeuille = dynamic_cast<VRLMFCUserTitres*>(CurrentGroupe->GetTitresModule());
    ASSERT_NE(portefeuille, nullptr);
    // The rows of this table are the figures, so securities show up as columns; a wrong count
    // stops the test before anything is printed.
    ASSERT_EQ(portefeuille->GetColumns().GetLineCount(), 2);
    const std::string text = PrintedText("Obligation.pdf");
    EXPECT_NE(text.find("Obligation"), std::string::npos) << text;
    EXPECT_NE(text.find("100,00"), std::string::npos) << text;
}
