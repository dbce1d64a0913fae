// The window in front and what the main window shows for it, driven as a person drives it: every
// key a menu shows for a window, pressed while that window is open already, brings it forward and
// opens none; and whatever hides, closes or activates a window (Ctrl+W, "Fermer", a click, a modal,
// the euro converter), the title, the menus and the keys are those of the window in front.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteList.h"
#include "app/VRLMFCModuleWindow.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/VRLUserDizorod.h"
#include "app/VRLUserDizorodListView.h"
#include "app/euroconverter/VRLMFCEuroConverter.h"
#include "foundation/CPCommandHandler.h"
#include "model/account/VRLCompte.h"
#include "modules/common/VRLCompteNotes.h"
#include "modules/reports/VRLCompteBilan.h"
#include "modules/reports/VRLCompteFiltres.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "modules/treasury/VRLUserTresor.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/views/CPWindowOwner.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int16_t kOverviewMenu = 130;
constexpr int16_t kMainMenu = 128;

class ActiveWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
        ASSERT_NE(groupe, nullptr);
        overview = groupe->GetUserDizorod();
        ASSERT_NE(overview, nullptr);
    }
    void TearDown() override
    {
        port::SetModifierKeyQuery(nullptr);
        AppFixture::TearDown();
    }

    static bool Press(uint16_t key, uint16_t modifiers)
    {
        const bool pressed = port::gui::PressKeyAtKeyboard(key, modifiers);
        port::gui::RunDeferredCloses();
        return pressed;
    }
    // Every example account open, so that no group report asks to open them first.
    VRLCompte* OpenEveryExampleCompte()
    {
        for (const char* name : {"Compte chèque Monsieur", "Compte Epargne", "Compte Titres"})
            if (OpenOrShowExampleCompte(name) == nullptr)
                return nullptr;
        return OpenOrShowExampleCompte("Compte chèque Madame");
    }
    static VRLMFCModuleWindow* FrameOf(CPWindowOwner* owner)
    {
        return owner != nullptr ? dynamic_cast<VRLMFCModuleWindow*>(owner->GetWindow()) : nullptr;
    }
    static std::string MainTitle(CPWindow* front)
    {
        std::string title(Str255::FromStringTable(1, 28).View());
        Str255 name;
        if (front != nullptr && front->GetTitle(name).GetLength() > 0)
            title += " - " + std::string(name.View());
        return title;
    }
    // The main window shows the title, the menu bar and the keys of `front` (none: its own), and
    // the commands go to it.
    void ExpectFront(CPWindow* front, port::gui::FrameMenu* menu, int16_t keys, const std::string& step)
    {
        SCOPED_TRACE(step);
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        TheMainFrame->UpdateTitle(); // what the idle pass does
        if (front != nullptr) {
            EXPECT_TRUE(front->IsActive());
            EXPECT_TRUE(front->IsVisible());
        }
        for (int16_t n = 1; n <= mApp->CountWindows(); ++n)
            if (auto* other = dynamic_cast<CPWindow*>(mApp->GetNthWindow(n));
                other != nullptr && other != front) {
                EXPECT_FALSE(other->IsActive()) << "window " << n;
            }
        EXPECT_EQ(frame.GetTitle(), MainTitle(front));
        EXPECT_EQ(frame.GetMenu(), menu != nullptr ? menu : &TheMainFrame->GetOwnMenu());
        EXPECT_EQ(frame.GetAccelerators(), keys);
        EXPECT_EQ(dynamic_cast<CPWindow*>(mApp->GetCurrentWindow()),
                  dynamic_cast<VRLWindow*>(front) != nullptr ? front : nullptr);
    }
    void ExpectFront(VRLMFCModuleWindow* front, const std::string& step)
    {
        ASSERT_NE(front, nullptr) << step;
        ExpectFront(front, &front->GetMenu(), front->GetMenuId(), step);
    }
    void ExpectNoFront(const std::string& step) { ExpectFront(nullptr, nullptr, kMainMenu, step); }
    // Ctrl+P pressed at the keyboard, the PDF file of that name chosen in the print dialog: the
    // text printed, page by page.
    std::string PrintedWithCtrlP(const std::string& name)
    {
        const std::string file = PrintToPdfBy(name, [&] { return Press('P', kAccelControl); });
        return CommandOutput("pdftotext -layout '" + file + "' -");
    }
    VRLMFCModuleWindow* OverviewFrame() { return FrameOf(groupe->GetUserDizorod()); }
    void ClickOverview()
    {
        port::gui::ViewWindow& list = groupe->GetUserDizorod()->listView->GetControl().Window();
        ASSERT_TRUE(port::gui::ClickAtScreen(list.Widget(), 40, 8));
        port::gui::RunDeferredCloses();
    }

    VRLMFCUserPreferences* groupe = nullptr;
    VRLUserDizorod* overview = nullptr;
};

} // namespace

// Each key a menu shows beside an item that opens a window, pressed with that window open: from
// another window (the register) and from the window itself, it brings the window forward and
// opens none, as the item clicked does. The group's report keys carry Shift, which is the key's,
// not a person's wish for one more window.
TEST_F(ActiveWindow, EveryKeyOfAnOpenWindowBringsItForwardAndOpensNone)
{
    VRLCompte* compte = OpenEveryExampleCompte();
    ASSERT_NE(compte, nullptr);
    auto& list = *static_cast<VRLMFCCompteList*>(compte->GetListModule());
    struct Case {
        const char* name;
        uint16_t key;
        uint16_t modifiers;
        std::function<CPWindowOwner*()> window;
    };
    const auto group = [this](auto get) {
        return [this, get] { return dynamic_cast<CPWindowOwner*>(get(*groupe)); };
    };
    const auto account = [compte](auto get) {
        return [compte, get] { return dynamic_cast<CPWindowOwner*>(get(*compte)); };
    };
    const Case cases[] = {
        {"Ctrl+K", 'K', kAccelControl, group([](VRLMFCUserPreferences& g) { return g.GetUserDizorod(); })},
        {"Ctrl+Maj+T", 'T', kAccelControl | kAccelShift,
         group([](VRLMFCUserPreferences& g) { return g.GetTresorModule(); })},
        {"Ctrl+Maj+B", 'B', kAccelControl | kAccelShift,
         group([](VRLMFCUserPreferences& g) { return g.GetBilanModule(0); })},
        {"Ctrl+L", 'L', kAccelControl, account([](VRLCompte& c) { return c.GetListModule(); })},
        {"Ctrl+T", 'T', kAccelControl, account([](VRLCompte& c) { return c.GetTresorModule(); })},
        {"Ctrl+I", 'I', kAccelControl, account([](VRLCompte& c) { return c.GetTelModule(); })},
        {"Ctrl+B", 'B', kAccelControl, account([](VRLCompte& c) { return c.GetBilanModule(kBilanGeneral); })},
        {"Ctrl+H", 'H', kAccelControl, account([](VRLCompte& c) { return c.GetFiltresModule(); })},
        {"Ctrl+J", 'J', kAccelControl, account([](VRLCompte& c) { return c.GetNotesModule(); })},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        list.GetFrame().ShowAndActivate();
        ASSERT_TRUE(Press(test.key, test.modifiers));
        CPWindowOwner* opened = test.window();
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(FrameOf(opened), nullptr);
        ExpectFront(FrameOf(opened), "opened");
        for (const bool fromRegister : {true, false}) {
            if (fromRegister)
                list.GetFrame().ShowAndActivate();
            const int16_t windows = mApp->CountWindows();
            ASSERT_TRUE(Press(test.key, test.modifiers));
            EXPECT_EQ(mApp->CountWindows(), windows) << "from the register: " << fromRegister;
            EXPECT_EQ(test.window(), opened);
            ExpectFront(FrameOf(opened), fromRegister ? "again from the register" : "again from itself");
        }
    }
}

// Shift held by the person while the item is clicked still asks for one more window of a report.
TEST_F(ActiveWindow, ShiftHeldOnTheMenuItemStillOpensOneMoreReport)
{
    ASSERT_NE(OpenEveryExampleCompte(), nullptr);
    ASSERT_TRUE(Press('T', kAccelControl | kAccelShift));
    const int16_t windows = mApp->CountWindows();
    HoldShift(true);
    EXPECT_TRUE(Choose("Groupe", kCmdOpenUserTresor));
    HoldShift(false);
    EXPECT_EQ(mApp->CountWindows(), windows + 1);
}

// The accounts window hidden by Ctrl+W or "Fermer", other windows closed after it, a click on a
// window behind the converter, the converter closed, a modal answered: after each step the
// window in front has the title, menus and keys, and Ctrl+P prints it.
TEST_F(ActiveWindow, TheMainWindowShowsTheWindowInFrontAfterEveryStep)
{
    VRLCompte* compte = OpenOrShowExampleCompte("Compte chèque Madame");
    ASSERT_NE(compte, nullptr);
    VRLMFCModuleWindow* registerFrame = FrameOf(compte->GetListModule());
    ExpectFront(registerFrame, "register opened");
    ASSERT_TRUE(Press('B', kAccelControl));
    VRLMFCModuleWindow* bilanFrame = FrameOf(compte->GetBilanModule(kBilanGeneral));
    ExpectFront(bilanFrame, "Ctrl+B");

    ASSERT_TRUE(Press('K', kAccelControl));
    ExpectFront(OverviewFrame(), "Ctrl+K");
    ASSERT_TRUE(Press('W', kAccelControl));
    EXPECT_FALSE(OverviewFrame()->IsVisible());
    ExpectFront(bilanFrame, "Ctrl+W on the overview");
    const std::string printed = PrintedWithCtrlP("bilan.pdf");
    EXPECT_NE(printed.find("Alimentation"), std::string::npos) << printed.substr(0, 300);

    ASSERT_TRUE(Press('W', kAccelControl));
    ExpectFront(registerFrame, "Ctrl+W on the balance");
    EXPECT_TRUE(Enabled(kCmdPrint));

    ASSERT_TRUE(Press('K', kAccelControl));
    ExpectFront(OverviewFrame(), "Ctrl+K again");
    EXPECT_TRUE(Choose("Fichier", kCmdClose));
    EXPECT_FALSE(OverviewFrame()->IsVisible());
    ExpectFront(registerFrame, "Fermer on the overview");
    // The offscreen platform keeps the keyboard on the menu it hid; the window system gives it
    // back to the main window.
    TheMainFrame->GetFrame().BringToFront();
    port::gui::RunPostedTasks();
    ExpectFront(registerFrame, "the keyboard back");

    ASSERT_TRUE(Press('W', kAccelControl));
    EXPECT_EQ(mApp->CountDocuments(), 0);
    ExpectNoFront("Ctrl+W on the register, the overview hidden");
    ASSERT_TRUE(Press('K', kAccelControl));
    ExpectFront(OverviewFrame(), "Ctrl+K with no window in front");

    // The euro converter in front, then a click on the overview behind it.
    ASSERT_TRUE(Choose("Fenêtres", kCmdEuroConverter));
    ASSERT_NE(TheEuroConverter, nullptr);
    VRLMFCEuroConverterWindow* converter = TheEuroConverter->GetFrame();
    ExpectFront(converter, &converter->GetMenu(), kEuroConverterResourceId, "converter opened");
    ClickOverview();
    ExpectFront(OverviewFrame(), "click on the overview");
    EXPECT_EQ(TheMainFrame->GetFrame().GetAccelerators(), kOverviewMenu);
    mUser.In(port::gui::kMessageBoxTemplateId).Hit(7);
    ASSERT_TRUE(Press('B', kAccelControl | kAccelShift));
    VRLMFCModuleWindow* groupBilan = FrameOf(dynamic_cast<CPWindowOwner*>(groupe->GetBilanModule(0)));
    ExpectFront(groupBilan, "Ctrl+Maj+B from the overview");
    TheEuroConverter->GetFrame()->ShowAndActivate();
    ExpectFront(converter, &converter->GetMenu(), kEuroConverterResourceId, "converter again");
    ASSERT_TRUE(Press('W', kAccelControl));
    EXPECT_EQ(TheEuroConverter, nullptr);
    ExpectFront(groupBilan, "converter closed");

    // A modal answered gives the front back with its menus.
    mUser.In(999).Key(port::gui::kKeyReturn).In(10).Hit(CPUserAssistant::kQuitId);
    EXPECT_TRUE(Choose("?", kCmdAbout));
    ExpectFront(groupBilan, "after the about box");
}

// "Tout sélectionner...\tCtrl+A" of the accounts window is always there and selects every row.
TEST_F(ActiveWindow, SelectAllInTheAccountsWindowSelectsEveryRow)
{
    ExpectFront(OverviewFrame(), "at start");
    EXPECT_TRUE(Enabled(kCmdSelectAll));
    ASSERT_TRUE(Press('A', kAccelControl));
    VRLUserDizorodListView& rows = *groupe->GetUserDizorod()->listView;
    ASSERT_GT(rows.GetControl().GetItemCount(), 1);
    for (int32_t row = 0; row < rows.GetControl().GetItemCount(); ++row)
        EXPECT_TRUE(rows.GetControl().IsSelected(row)) << row;
}
