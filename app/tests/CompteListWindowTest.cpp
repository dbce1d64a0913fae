// The register window: its panes' layout, the menus of a securities account and the
// quick-search field of its toolbar, over an account of the running shell.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteBilan.h"
#include "app/VRLMFCCompteList.h"
#include "app/VRLMFCCompteNotes.h"
#include "app/VRLMFCFiltres.h"
#include "app/VRLMFCToolBar.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <string_view>

namespace {

class CompteListWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
    }
    VRLMFCCompteList& Register() { return *static_cast<VRLMFCCompteList*>(mCompte->GetListModule()); }
    void Add(double amount, const char* label)
    {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = amount;
        SetPString(record.label, label);
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }
    bool ListeHas(int32_t command)
    {
        int32_t popup = 0, item = 0;
        return TheMainFrame->GetFrame().GetMenu()->FindCommand(command, popup, item);
    }

    VRLCompte* mCompte = nullptr;
};

std::string Text(const port::gui::DeviceRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

} // namespace

TEST(CompteListLayout, PanesOfAClientAreaOf120Pixels)
{
    const auto shown = ComputeCompteListRects(500, 120, true, true);
    EXPECT_EQ(Text(shown[kPaneSoldes]), "-1,-1,500,49");
    EXPECT_EQ(Text(shown[kPaneHeader]), "-1,48,484,65");
    EXPECT_EQ(Text(shown[kPaneDisplay]), "483,48,500,65");
    EXPECT_EQ(Text(shown[kPaneTotaux]), "-1,76,500,105");
    EXPECT_EQ(Text(shown[kPaneBottom]), "-1,104,500,120");
    EXPECT_EQ(Text(shown[kPaneList]), "0,65,500,76");
    const auto hidden = ComputeCompteListRects(500, 120, false, false);
    EXPECT_EQ(Text(hidden[kPaneHeader]), "-1,-1,484,16");
    EXPECT_EQ(Text(hidden[kPaneList]), "0,16,500,104");
}

TEST_F(CompteListWindow, OpensWithTheAccountAndFollowsItsPaneChoices)
{
    VRLMFCCompteList& list = Register();
    EXPECT_EQ(list.GetModuleKindId(), kCompteListKind);
    EXPECT_EQ(TheMainFrame->GetFrame().GetAccelerators(), kCompteListResource);
    EXPECT_TRUE(ListeHas(3120));
    // The totals pane starts hidden: the grid runs down to the bottom strip.
    const int32_t height = list.GetFrame().GetContent().ClientHeight();
    EXPECT_EQ(list.GetPaneRects()[kPaneList].bottom, height - 16);
    EXPECT_TRUE(list.ObeyCommand(kCmdShowSoldes));
    EXPECT_EQ(list.GetPaneRects()[kPaneHeader].top, -1);
    EXPECT_TRUE(list.ObeyCommand(kCmdShowSoldes));
    EXPECT_EQ(list.GetPaneRects()[kPaneHeader].top, 48);
    EXPECT_TRUE(list.ObeyCommand(kCmdShowTotaux));
    EXPECT_EQ(list.GetPaneRects()[kPaneList].bottom, height - 44);

    // "Liste" (1100) brings the same register forward; closing it closes the account.
    EXPECT_TRUE(mCompte->ObeyCommand(kCmdListe));
    EXPECT_EQ(&Register(), &list);
    EXPECT_EQ(mApp->CountDocuments(), 1);
    list.ObeyCommand(57602);
    EXPECT_EQ(mApp->CountDocuments(), 0);
}

TEST_F(CompteListWindow, ASecuritiesAccountTakesMenuAndKeys142)
{
    mCompte->SetCompteTitres(true);
    const CPFileSpec file = File("Courant.CPT");
    mApp->CloseAllDocuments();
    ASSERT_TRUE(mApp->OpenCompte(file, mCompte));
    EXPECT_EQ(TheMainFrame->GetFrame().GetAccelerators(), kCompteListTitresResource);
    EXPECT_EQ(FindAcceleratorCommand(kCompteListTitresResource, 'N', kAccelControl), kCmdNewTitresOperations);
    EXPECT_FALSE(ListeHas(3120));
    // Unmarking it switches the menu at once; the keys stay until the window opens again.
    mCompte->SetCompteTitres(false);
    EXPECT_TRUE(ListeHas(3120));
    EXPECT_EQ(TheMainFrame->GetFrame().GetAccelerators(), kCompteListTitresResource);
}

TEST_F(CompteListWindow, EnterInTheSearchFieldSearches)
{
    Add(-700.0, "Loyer");
    Add(-50.0, "Courses");
    VRLMFCCompteList& list = Register();
    list.ShowAllOperations();
    port::gui::FrameToolBar& bar = list.GetFrame().GetToolBar().GetBar();
    // The field never focused still says "Recherche", which the button searches.
    EXPECT_EQ(bar.EditText(kCmdQuickSearchField), "Recherche");
    EXPECT_TRUE(list.ObeyCommand(kCmdQuickSearch));
    EXPECT_EQ(list.CountRows(), 0);
    bar.EnterEditText(kCmdQuickSearchField, "loyer");
    EXPECT_EQ(list.CountRows(), 1);
    bar.EnterEditText(kCmdQuickSearchField, "");
    EXPECT_EQ(list.CountRows(), 2);
}

// Every key that the register's menus show beside an item is bound to that item's command in the
// register's own keys (both tables), so the key does what the menu says.
TEST_F(CompteListWindow, EachKeyShownInItsMenusRunsThatItem)
{
    for (const int16_t table : {kCompteListResource, kCompteListTitresResource}) {
        const MenuResource* menu = FindMenuResource(table);
        ASSERT_NE(menu, nullptr);
        for (const MenuPopupResource& popup : menu->popups)
            for (const MenuItemResource& item : popup.items) {
                const std::string_view text = item.text;
                const size_t tab = text.find('\t');
                if (item.command == 0 || tab == std::string_view::npos)
                    continue;
                std::string_view key = text.substr(tab + 1);
                uint16_t modifiers = 0;
                for (const auto& [prefix, flag] :
                     {std::pair<std::string_view, uint16_t>{"Ctrl+", kAccelControl}, {"Maj+", kAccelShift}})
                    if (key.starts_with(prefix)) {
                        modifiers |= flag;
                        key.remove_prefix(prefix.size());
                    }
                if (modifiers == 0 || key.size() != 1)
                    continue; // a key without a letter (Ctrl+Enter) is checked where it is pressed
                EXPECT_EQ(FindAcceleratorCommand(table, uint16_t(key[0]), modifiers), item.command)
                    << table << " " << item.text;
            }
    }
}

// From the register, the keys of "Compte" and "Groupe" open their windows as a person's keys do.
TEST_F(CompteListWindow, CompteAndGroupeKeysOpenTheirWindowsFromTheRegister)
{
    struct Case {
        char key;
        uint16_t modifiers;
        int16_t opened; // the accelerators of the window that becomes active
    };
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    for (const Case& step : {Case{'I', kAccelControl, 146}, Case{'B', kAccelControl, kBilanResource},
                             Case{'H', kAccelControl, kCompteFiltresResource},
                             Case{'J', kAccelControl, kNotesResource}, Case{'K', kAccelControl, 130}}) {
        ASSERT_TRUE(mCompte->ObeyCommand(kCmdListe));
        ASSERT_EQ(frame.GetAccelerators(), kCompteListResource);
        EXPECT_TRUE(frame.PressKey(uint16_t(step.key), step.modifiers)) << step.key;
        EXPECT_EQ(frame.GetAccelerators(), step.opened) << step.key;
    }
}

TEST_F(CompteListWindow, ListeIsCheckedInTheRegisterAndBringsItBackFromAnotherWindow)
{
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    ASSERT_TRUE(mCompte->ObeyCommand(kCmdListe));
    port::gui::FrameMenu* menu = frame.GetMenu();
    int32_t popup = 0, item = 0;
    ASSERT_TRUE(menu->FindCommand(kCmdListe, popup, item));
    menu->UpdatePopup(popup, frame.GetRouter());
    EXPECT_TRUE(menu->IsItemEnabled(popup, item));
    EXPECT_TRUE(menu->IsItemChecked(popup, item));

    ASSERT_TRUE(frame.PressKey('J', kAccelControl));
    ASSERT_EQ(frame.GetAccelerators(), kNotesResource);
    EXPECT_TRUE(frame.ChooseMenuCommand("Compte", kCmdListe));
    EXPECT_EQ(frame.GetAccelerators(), kCompteListResource);
}

// Ctrl+N in a securities account with no security: no empty chooser, but the word of where
// securities are made, and on "Oui" the account's preferences on their "Titres" pane.
TEST_F(CompteListWindow, NewSecuritiesOperationWithoutSecuritiesSaysWhereTheyAreMade)
{
    constexpr int16_t kTitresPane = 8;
    constexpr int32_t kPreferencesTemplate = 2001;
    mCompte->SetCompteTitres(true);
    const CPFileSpec file = File("Courant.CPT");
    mApp->CloseAllDocuments();
    ASSERT_TRUE(mApp->OpenCompte(file, mCompte));
    ASSERT_EQ(mCompte->GetTitresSet().Count(), 0);
    mCompte->SetPropertiesPane(1);

    mUser.In(port::gui::kMessageBoxTemplateId).Click(kNoId);
    ASSERT_TRUE(TheMainFrame->GetFrame().PressKey('N', kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(mCompte->GetPropertiesPane(), 1);

    mUser.In(port::gui::kMessageBoxTemplateId).Click(kYesId).In(kPreferencesTemplate).Click(2);
    ASSERT_TRUE(TheMainFrame->GetFrame().PressKey('N', kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(mCompte->GetPropertiesPane(), kTitresPane);
    EXPECT_EQ(mUser.PendingSteps(), 0u);
    EXPECT_EQ(mCompte->GetOperationCount(), 0);
}
