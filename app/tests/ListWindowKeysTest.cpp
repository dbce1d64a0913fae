// The keys of the windows as a person presses them: every key a window's menus show beside an
// item runs that item in that window, and the lists' own keys (Return, the keypad's Enter,
// Backspace) act on the selected rows when they come from the keyboard.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteList.h"
#include "app/VRLMFCCompteReleves.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCGraph.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/PStringFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/GroupResourceSets.h"
#include "modules/common/VRLCompteReleves.h"
#include "modules/register/VRLListView.h"
#include "modules/reports/VRLDetailListView.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "resources/MenuResources.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

#include <functional>
#include <string_view>

namespace {

constexpr int32_t kCmdWindowsFirst = 9310;
constexpr int16_t kOverviewKeys = 130;
constexpr int32_t kOperationDialog = 1001;

// The virtual key and modifiers a menu text shows after its tab ("Ctrl+Maj+T", "Ctrl++Flêche
// haut"); false when it shows none.
bool ShownKey(std::string_view text, uint16_t& key, uint16_t& modifiers)
{
    const size_t tab = text.find('\t');
    if (tab == std::string_view::npos)
        return false;
    std::string_view shown = text.substr(tab + 1);
    modifiers = 0;
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, flag] :
             {std::pair<std::string_view, uint16_t>{"Ctrl+", kAccelControl}, {"Maj+", kAccelShift}, {"+", 0}})
            if (shown.starts_with(prefix) && shown.size() > prefix.size()) {
                modifiers |= flag;
                shown.remove_prefix(prefix.size());
                more = true;
            }
    }
    static constexpr std::pair<std::string_view, uint16_t> kNamed[] = {
        {"Flêche gauche", 0x25}, {"Flêche haut", 0x26}, {"Flêche droite", 0x27}, {"Flêche bas", 0x28}};
    for (const auto& [name, code] : kNamed)
        if (shown == name) {
            key = code;
            return true;
        }
    if (shown.size() != 1)
        return false;
    key = uint16_t(shown[0]);
    return true;
}

struct ShownItem {
    int32_t command;
    std::string text;
};

// The items of a window's menu that show a key: those of its resource, and the first entry of
// "Fenêtres", which shows Ctrl+K once the group's accounts window is listed.
std::vector<ShownItem> ItemsShowingKeys(const MenuResource& menu)
{
    std::vector<ShownItem> items;
    for (const MenuPopupResource& popup : menu.popups)
        for (const MenuItemResource& item : popup.items) {
            if (item.command == kCmdWindowsFirst)
                items.push_back({item.command, std::string(item.text) + "\tCtrl+K"});
            else if (item.command != 0 && std::string_view(item.text).find('\t') != std::string_view::npos)
                items.push_back({item.command, item.text});
        }
    return items;
}

bool HasWindowsMenu(const MenuResource& menu)
{
    for (const MenuPopupResource& popup : menu.popups)
        if (std::string_view(popup.title) == "Fenêtres")
            return true;
    return false;
}

} // namespace

// Every window's menu (each menu with "Fenêtres" is a window's): the key shown beside an item is
// bound, in that window's accelerator table, to that item or to another item showing the same key.
TEST(WindowKeys, EveryKeyAWindowsMenuShowsRunsItsItemThere)
{
    int windows = 0;
    for (int16_t id = 1; id < 2000; ++id) {
        const MenuResource* menu = FindMenuResource(id);
        if (menu == nullptr || !HasWindowsMenu(*menu))
            continue;
        ++windows;
        ASSERT_NE(FindAcceleratorTable(id), nullptr) << "menu " << id << " has no keys";
        const std::vector<ShownItem> items = ItemsShowingKeys(*menu);
        for (const ShownItem& item : items) {
            uint16_t key = 0, modifiers = 0;
            if (!ShownKey(item.text, key, modifiers))
                continue;
            const int32_t bound = FindAcceleratorCommand(id, key, modifiers);
            bool shown = false;
            for (const ShownItem& other : items) {
                uint16_t otherKey = 0, otherModifiers = 0;
                shown = shown || (other.command == bound && ShownKey(other.text, otherKey, otherModifiers) &&
                                  otherKey == key && otherModifiers == modifiers);
            }
            EXPECT_TRUE(shown) << "window " << id << ": \"" << item.text << "\" runs " << bound;
        }
    }
    EXPECT_GT(windows, 20);
}

class ListWindowKeys : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
        ASSERT_NE(groupe, nullptr);
        overview = groupe->GetUserDizorod();
        ASSERT_NE(overview, nullptr);
        overview->SetClassement(0);
    }
    void TearDown() override
    {
        port::SetModifierKeyQuery(nullptr);
        AppFixture::TearDown();
    }

    // A press of the row at `position` (from 0) of a list, as the window system gives it.
    static void ClickRow(CPListView& list, int32_t position)
    {
        const int32_t y = position * list.GetRowHeight() + list.GetRowHeight() / 2;
        ASSERT_TRUE(port::gui::ClickAtScreen(list.GetControl().Window().Widget(), 40, y));
        port::gui::RunDeferredCloses();
    }
    // The overview's row of the reference of that name (the heading comes first).
    int32_t OverviewRow(const std::string& name)
    {
        for (int16_t n = 1; n <= groupe->GetCompteCount(); ++n) {
            Str255 held;
            if (groupe->GetDizorodSet().GetNameAt(n, held).ToUtf8() == name)
                return n;
        }
        return -1;
    }
    bool IsOpen(const std::string& name)
    {
        for (int16_t n = 1; n <= mApp->CountDocuments(); ++n) {
            Str255 file;
            if (VRLCompte* compte = mApp->GetNthDocument(n))
                if (compte->GetFileName(file).ToUtf8() == name)
                    return true;
        }
        return false;
    }
    VRLCompte* ExampleWithOperations(const std::string& name)
    {
        VRLCompte* compte = OpenOrShowExampleCompte(name);
        for (const double amount : {-30.0, 50.0}) {
            OperationRecord record;
            InitOperationForCompte(record, *compte, false);
            record.amount = amount;
            SetPString(record.label, "Clavier");
            int32_t position = 0;
            compte->AddOperation(record, position, false);
        }
        return compte;
    }

    VRLMFCUserPreferences* groupe = nullptr;
    VRLUserDizorod* overview = nullptr;
};

// Each list's keys, pressed at the keyboard after a click on a row: what the key table of the
// list says happens, happens.
TEST_F(ListWindowKeys, EachListsKeysActOnTheRowAPersonSelected)
{
    using Press = std::function<bool()>;
    const Press returnKey = [] { return port::gui::PressKeyAtKeyboard(port::gui::kKeyReturn); };
    const Press keypadEnter = [] { return port::gui::PressKeypadEnterAtKeyboard(); };
    const Press backspace = [] { return port::gui::PressKeyAtKeyboard(port::gui::kKeyBack); };
    const Press shiftReturn = [] {
        return port::gui::PressKeyAtKeyboard(port::gui::kKeyReturn, kAccelShift);
    };

    // The accounts overview: Return and Enter open the selected account, Backspace asks first.
    for (const auto& [name, press] :
         {std::pair{"Return", returnKey}, std::pair{"keypad Enter", keypadEnter}}) {
        mApp->CloseAllDocuments();
        port::gui::RunDeferredCloses();
        ASSERT_TRUE(groupe->ObeyCommand(2028));
        ClickRow(*overview->listView, OverviewRow("Compte chèque Madame"));
        EXPECT_TRUE(press()) << name;
        port::gui::RunDeferredCloses();
        EXPECT_TRUE(IsOpen("Compte chèque Madame")) << name;
        EXPECT_EQ(mApp->CountDocuments(), 1) << name;
    }
    mApp->CloseAllDocuments();
    port::gui::RunDeferredCloses();
    ASSERT_TRUE(groupe->ObeyCommand(2028));
    ClickRow(*overview->listView, OverviewRow("Compte Titres"));
    bool asked = false;
    mUser.In(port::gui::kMessageBoxTemplateId).Check([&] { asked = true; }).Hit(2);
    EXPECT_TRUE(backspace());
    EXPECT_TRUE(asked);
    EXPECT_EQ(groupe->GetCompteCount(), 4);

    // A detail of an account: Return and Enter edit the line's operation, Shift+Return shows it in
    // the register.
    VRLCompte* compte = ExampleWithOperations("Compte Epargne");
    VRLScriptedEditDialogServices edits;
    edits.Accept();
    ASSERT_TRUE(compte->ObeyCommand(1106));
    auto details = WindowOwners<VRLMFCCompteDetail>();
    ASSERT_EQ(details.size(), 1u);
    for (const auto& [name, press] :
         {std::pair{"Return", returnKey}, std::pair{"keypad Enter", keypadEnter}}) {
        ClickRow(*details[0]->listView, details[0]->CountItems() - 1);
        bool edited = false;
        mUser.In(kOperationDialog).Check([&] { edited = true; }).Hit(2);
        EXPECT_TRUE(press()) << name;
        port::gui::RunDeferredCloses();
        EXPECT_TRUE(edited) << name;
    }
    ClickRow(*details[0]->listView, details[0]->CountItems() - 1);
    HoldShift(true); // the keyboard's state as the modules read it (a test before may have set it)
    EXPECT_TRUE(shiftReturn());
    HoldShift(false);
    port::gui::RunDeferredCloses();
    EXPECT_EQ(TheMainFrame->GetFrame().GetAccelerators(), kCompteListResource);

    // The register: Return edits the selected operation.
    VRLCompteList* registerWindow = compte->GetListModule();
    ASSERT_NE(registerWindow, nullptr);
    ClickRow(*registerWindow->listView, 0);
    bool edited = false;
    mUser.In(kOperationDialog).Check([&] { edited = true; }).Hit(2);
    EXPECT_TRUE(returnKey());
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(edited);
}

// Ctrl+K, which "Fenêtres" shows beside the group's accounts window, brings it forward from a
// window whose menu has no "Groupe" (a graph).
TEST_F(ListWindowKeys, CtrlKInAGraphWindowShowsTheAccountsWindow)
{
    VRLCompte* compte = ExampleWithOperations("Compte Epargne");
    ASSERT_TRUE(compte->ObeyCommand(kCmdReleves));
    auto* releves = static_cast<VRLMFCCompteReleves*>(compte->GetRelevesModule());
    ASSERT_NE(releves, nullptr);
    CPTableView* view = releves->GetTableView();
    view->GetSelection()->SelectRow(1, 0);
    ASSERT_TRUE(view->ObeyCommand(kCmdMakeGraph));
    port::gui::RunDeferredCloses();
    ASSERT_EQ(WindowOwners<VRLMFCGraph>().size(), 1u);
    ASSERT_EQ(TheMainFrame->GetFrame().GetAccelerators(), 301);
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('K', kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(TheMainFrame->GetFrame().GetAccelerators(), kOverviewKeys);
}
