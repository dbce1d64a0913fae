// A window opened over a maximised register, by its menu command or key, opens maximised as the
// register is, and the register is maximised again once it closes: the preview, the Trésorerie,
// a second register alike.

#include "app/tests/AppFixture.h"

#include "foundation/CPCommandHandler.h"
#include "model/account/VRLCompte.h"
#include "modules/register/VRLCompteList.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "port/gui/PrinterSystem.h"
#include "ui/views/CPPrintPreview.h"
#include "ui/views/CPWindow.h"
#include "ui/views/CPWindowOwner.h"

#include <functional>
#include <string>
#include <vector>

namespace maximisedopeningdesktoptest {

namespace {

const std::string kCompte = "Compte chèque Madame";
const std::string kOtherCompte = "Compte chèque Monsieur";
constexpr uint16_t kAccelControl = 8;

bool Maximised(CPWindow& window)
{
    // The state is read back from the window's placement, so the test checks what the window
    // reports and not what SetMaximized was asked to do.
    WindowPlacement placement;
    window.GetPlacement(placement);
    return placement.showCommand == kShowMaximized;
}

// No SetUp of its own: the test starts a fresh program for each row.
class MaximisedOpeningDesktop : public AppFixture {};

} // namespace

TEST_F(MaximisedOpeningDesktop, EveryWindowOpenedOverAMaximisedRegisterOpensMaximised)
{
    // `open` returns null when its window did not come up, and the loop stops on that before using
    // the pointer.
    struct Row {
        const char* window;
        // Opens the window over the register; the window opened.
        std::function<CPWindow*(VRLCompte&)> open;
    };
    const Row rows[] = {
        {"Fichier > Aperçu avant impression…",
         [this](VRLCompte&) -> CPWindow* {
             // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
             // returns a value; a failure here still goes on to the lookup below.
             EXPECT_TRUE(Choose("Fichier", kCmdPrintPreview));
             const auto previews = WindowOwners<CPPrintPreview>();
             // Exactly one preview counts: with none or two, the row yields null and fails.
             return previews.size() == 1 ? previews[0]->GetWindow() : nullptr;
         }},
        {"Ctrl+T, the Trésorerie",
         [](VRLCompte& compte) -> CPWindow* {
             EXPECT_TRUE(TheMainFrame->GetFrame().PressKey('T', kAccelControl));
             port::gui::RunDeferredCloses();
             return compte.GetTresorModule() != nullptr ? compte.GetTresorModule()->GetWindow() : nullptr;
         }},
        {"a second register",
         [this](VRLCompte&) -> CPWindow* {
             // Another account than the one already open, so that the window returned is not the
             // register maximised before it.
             VRLCompte* other = OpenOrShowExampleCompte(kOtherCompte);
             return other != nullptr && other->GetListModule() != nullptr ? other->GetListModule()->GetWindow()
                                                                          : nullptr;
         }},
    };
    // Declared outside the loop so that the scripted printer stays in place for every row.
    port::gui::ScriptedPrinters printers{{"Imprimante"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        // The account and register pointers are fetched anew after each start, none being carried
        // from one row to the next. A failed ASSERT in the loop ends the whole test, later rows
        // included.
        ASSERT_TRUE(StartFreshExample());
        VRLCompte* compte = OpenOrShowExampleCompte(kCompte);
        ASSERT_NE(compte, nullptr);
        ASSERT_NE(compte->GetListModule(), nullptr);
        CPWindow* reg = compte->GetListModule()->GetWindow();
        ASSERT_NE(reg, nullptr);
        reg->SetMaximized(true);
        port::gui::RunDeferredCloses();
        // The precondition of the row: without a maximised register, the checks below would prove
        // nothing about inheriting or restoring that state.
        ASSERT_TRUE(Maximised(*reg));

        CPWindow* opened = row.open(*compte);
        ASSERT_NE(opened, nullptr);
        port::gui::RunDeferredCloses();
        EXPECT_TRUE(opened->IsActive());
        EXPECT_TRUE(Maximised(*opened));

        // Closed through the menu as a person would; afterwards only `reg` is read, no longer
        // `opened`.
        ASSERT_TRUE(Choose("Fichier", kCmdClose));
        port::gui::RunDeferredCloses();
        EXPECT_TRUE(reg->IsActive());
        EXPECT_TRUE(Maximised(*reg)) << "the register lost its maximised state";
    }
}

} // namespace maximisedopeningdesktoptest
