// The balance windows of an account in the running shell: opened from the Compte menu and its
// keys, once per kind unless Shift is held, and a double-clicked cell opening its detail window.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteBilan.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCUserBilan.h"
#include "app/tests/CountingDetailOpener.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/VRLDetail.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/SystemQueries.h"
#include "resources/MenuResources.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr int32_t kGroupPrefsDialog = 2000;
constexpr int32_t kPrefsHelpText = 5; // the current pane's help text

class BalanceWindows : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
        mPrevious = &GetDetailOpener();
        SetDetailOpener(&mDetails);
    }
    void TearDown() override
    {
        SetDetailOpener(mPrevious);
        port::SetModifierKeyQuery({});
        AppFixture::TearDown();
    }
    int16_t AddCategorie(const char* name, uint8_t type)
    {
        Categorie record;
        record.kind = type;
        Str255 text = Str255::FromUtf8(name);
        auto& set = mCompte->GetCategoriesSet();
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, record, nullptr);
        return id;
    }
    void AddOperation(double amount, int16_t categorie, int32_t date)
    {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = amount;
        record.categoryId = categorie;
        record.date = StoredDate(date);
        record.month = uint16_t(GetMonthOfDate(date));
        record.state = 2;
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }

    VRLCompte* mCompte = nullptr;
    CountingDetailOpener mDetails;
    VRLDetailOpener* mPrevious = nullptr;
};

} // namespace

TEST_F(BalanceWindows, BilanGeneralOpensFromTheMenuAndItsKeyOncePerKind)
{
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenBilan));
    VRLCompteBilan* general = mCompte->GetBilanModule(kBilanGeneral);
    ASSERT_NE(general, nullptr);
    Str255 title;
    general->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUtf8(), "Courant (Bilan)");
    EXPECT_EQ(frame.GetAccelerators(), kBilanResource);
    EXPECT_TRUE(frame.PressKey('B', kAccelControl));
    EXPECT_EQ(mCompte->GetBilanModule(kBilanGeneral), general);

    const uint32_t listeners = mCompte->CountDocListeners();
    HoldShift(true);
    EXPECT_TRUE(frame.PressKey('B', kAccelControl));
    HoldShift(false);
    EXPECT_EQ(mCompte->GetBilanModule(kBilanGeneral), general);
    EXPECT_EQ(mCompte->CountDocListeners(), listeners + 1);

    ASSERT_TRUE(mCompte->ObeyCommand(VRLCompte::kCmdOpenBilanDepenses));
    VRLCompteBilan* depenses = mCompte->GetBilanModule(kBilanDepenses);
    ASSERT_NE(depenses, nullptr);
    depenses->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUtf8(), "Courant (Bilan des dépenses)");
}

TEST_F(BalanceWindows, ADoubleClickedCellOpensItsDetail)
{
    const int16_t loyer = AddCategorie("Loyer", 1);
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(GetCurrentDateTime(), year, month);
    AddOperation(-500.0, loyer, MakeDate(5, uint16_t(month), uint16_t(year)));
    AddOperation(-20.0, loyer, MakeDate(6, uint16_t(month), uint16_t(year)));
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenBilan));
    auto* bilan = static_cast<VRLMFCCompteBilan*>(mCompte->GetBilanModule(kBilanGeneral));
    ASSERT_NE(bilan, nullptr);
    // The period from the current month: its first column, the Loyer line; a click, then a
    // double-click.
    bilan->SetPeriodStart(MakeDate(1, uint16_t(month), uint16_t(year)));
    CPTableView& view = *bilan->GetTableView();
    port::gui::ViewWindow& cells = view.GetCellsView()->GetViewWindow();
    const int32_t x = 5, y = 5;
    cells.SendMouseDown(port::gui::kMouseLeft, false, x, y);
    cells.SendMouseUp(port::gui::kMouseLeft, x, y);
    cells.SendMouseDown(port::gui::kMouseLeft, true, x, y);
    cells.SendMouseUp(port::gui::kMouseLeft, x, y);
    ASSERT_EQ(mDetails.count, 1);
    ASSERT_NE(mDetails.last, nullptr);
    EXPECT_EQ(mDetails.last->CountItems(), 2);
}

TEST_F(BalanceWindows, BilanGlobalOpensFromTheGroupMenu)
{
    ASSERT_NE(CurrentGroupe, nullptr);
    CurrentGroupe->ShowUserDizorod();
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    // The group's accounts stay closed: "Non" to the offer to open them, once a window.
    port::gui::ScriptedUser user;
    user.In(port::gui::kMessageBoxTemplateId).Hit(7).In(port::gui::kMessageBoxTemplateId).Hit(7);
    // The overview's Groupe menu when it is the active window, else the command as its key sends it.
    ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", 2012) || frame.RunCommandIfEnabled(2012));
    auto* bilan = dynamic_cast<VRLUserBilan*>(CurrentGroupe->GetBilanModule(0));
    ASSERT_NE(bilan, nullptr);
    Str255 title;
    bilan->GetWindow()->GetTitle(title);
    EXPECT_NE(title.ToUtf8().find("(Bilan global)"), std::string::npos);
    EXPECT_EQ(frame.GetAccelerators(), kUserBilanResource);
    ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", 2017) || frame.RunCommandIfEnabled(2017));
    EXPECT_NE(CurrentGroupe->GetBilanModule(1), nullptr);
}

// Every group window's command that opens the group's preferences on its own list opens them on
// that list's pane (its help text at the top of the dialog), whatever pane was shown last.
TEST_F(BalanceWindows, EachWindowsListCommandOpensThePreferencesOnItsPane)
{
    struct Case {
        const char* name;
        int32_t open;
        const char* menu;
        int32_t command;
        const char* help;
        bool asks; // the command offers to open the group's accounts
    };
    const Case cases[] = {
        {"Bilan global > Catégories...", 2012, "Bilan global", 4210, "Vos catégories globales...", true},
        {"Bilan par affectations > Affectations...", 2026, "Bilan global", 4510,
         "Vos affectations globales...", true},
        {"Bilan croisé > Catégories..", 2027, "Bilan global", 4710, "Vos catégories globales...", true},
        {"Bilan croisé > Affectations...", 2027, "Bilan global", 4712, "Vos affectations globales...", true},
        {"Budget > Postes budgétaires...", 2016, "Budget", 3709,
         "Vos postes budgétaires (groupements de catégories)...", true},
    };
    ASSERT_NE(CurrentGroupe, nullptr);
    CurrentGroupe->ShowUserDizorod();
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another pane shown last: the window's command chooses its own.
        CurrentGroupe->SetPreferencesPane(GroupPrefsPane::kAffichage);
        port::gui::ScriptedUser user;
        // "Non" to opening the group's accounts, when the window offers it.
        if (c.asks)
            user.In(port::gui::kMessageBoxTemplateId).Hit(7);
        ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", c.open) || frame.RunCommandIfEnabled(c.open));
        port::gui::RunDeferredCloses();
        std::string help;
        user.In(kGroupPrefsDialog)
            .Check([&help] {
                help = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kPrefsHelpText))
                           .ToUtf8();
            })
            .Click(1);
        EXPECT_TRUE(frame.ChooseMenuCommand(c.menu, c.command));
        EXPECT_EQ(help, c.help);
    }
}
