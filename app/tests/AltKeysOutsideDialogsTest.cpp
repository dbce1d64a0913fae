// A key held with Alt names a menu or a command, outside dialogs as in them: one that names
// nothing types nothing, with a beep, in every place of the windows that takes typing (the
// budget's entry field, the account's notes, an operation's small note; the register's search
// field in its toolbar is a field of the same kind). The keys are the window system's, each a
// press typed with Alt.

#include "app/tests/AppFixture.h"
#include "app/tests/BudgetWindowSteps.h"

#include "app/VRLMFCCompteNotes.h"
#include "app/VRLMFCSmallNote.h"
#include "app/VRLMFCUserBudget.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserTotaux.h"
#include "modules/common/VRLCompteNotes.h"
#include "modules/common/VRLNotesView.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/EditControl.h"
#include "port/gui/MultiLineEditControl.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "port/sys/Beep.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPTextView.h"

#include <functional>
#include <string>
#include <vector>

namespace altkeysoutsidedialogstest {
namespace {

class AltKeysOutsideDialogs : public AppFixture {};

// A plain character, or one typed with Alt (the text the window system gives it kept).
struct Typed {
    std::string character;
    bool alt = false;
};

} // namespace

TEST_F(AltKeysOutsideDialogs, AKeyWithAltThatNamesNothingTypesNothing)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(CurrentGroupe, nullptr);
    int beeps = 0;
    port::SetBeepHook([&beeps] { ++beeps; });
    struct Keys {
        const char* name;
        std::vector<Typed> keys;
        std::string shows; // what the place holds after it
        int beeps;
    };
    const std::vector<Keys> amounts = {
        {"4, Alt+5, 0", {{"4"}, {"5", true}, {"0"}}, "40", 1},
        {"Alt+K, 0", {{"k", true}, {"0"}}, "400", 1},
    };
    const std::vector<Keys> texts = {
        {"Alt+X, Alt+3, Alt+F, Alt+Z, Alt+1 between two letters",
         {{"a"}, {"x", true}, {"3", true}, {"f", true}, {"z", true}, {"1", true}, {"b"}},
         "ab",
         5},
        {"l, Alt+Z, Alt+7, y", {{"l"}, {"z", true}, {"7", true}, {"y"}}, "ably", 2},
    };
    struct Place {
        const char* name;
        std::function<void()> open;        // gives the place the keyboard
        std::function<std::string()> text; // what it holds
        const std::vector<Keys>& runs;
    };
    int16_t poste = 0;
    VRLMFCUserBudget* budget = nullptr;
    VRLCompte* compte = nullptr;
    VRLMFCSmallNote* note = nullptr;
    int32_t position = 0;
    const Place places[] = {
        {"the account's notes",
         [&] {
             compte = OpenOrShowExampleCompte("Compte chèque Madame");
             ASSERT_NE(compte, nullptr);
             ASSERT_TRUE(compte->ObeyCommand(kCmdNotes));
             ASSERT_NE(compte->GetNotesModule(), nullptr);
         },
         [&] { return compte->GetNotesModule()->GetTextView()->Edit().GetText(); }, texts},
        {"an operation's small note",
         [&] {
             OperationRecord record;
             InitOperation(record);
             record.amount = -12.5;
             compte->AddOperation(record, position, false);
             compte->OpenOperationSmallNote(position);
             const std::vector<VRLMFCSmallNote*> notes = WindowOwners<VRLMFCSmallNote>();
             ASSERT_FALSE(notes.empty());
             note = notes.back();
         },
         [&] { return note->GetTextView()->Edit().GetText(); }, texts},
        {"the budget's entry field",
         [&] {
             CurrentGroupe->ShowUserDizorod();
             poste = AddExpenseUnderBudgetLine("Loyer", "Logement");
             ASSERT_NE(poste, 0);
             budget = OpenBudgetOnFirstCell(mUser, 2024);
             ASSERT_NE(budget, nullptr);
             // The field clicked, its amount selected: what is typed replaces it.
             port::gui::EditControl& field = *budget->GetEntryField()->GetControl();
             field.TakeFocus();
             field.SelectAll();
         },
         [&] { return budget->GetEntryField()->GetControl()->GetText(); }, amounts},
    };
    int64_t typedAt = 1000;
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        place.open();
        if (HasFailure())
            return;
        for (const Keys& run : place.runs) {
            SCOPED_TRACE(run.name);
            beeps = 0;
            for (const Typed& key : run.keys)
                ASSERT_TRUE(port::gui::PressTimedAtKeyboard(
                    {typedAt += 150, key.character, 0, uint16_t(key.alt ? kAccelAlt : 0)}));
            EXPECT_EQ(place.text(), run.shows);
            EXPECT_EQ(beeps, run.beeps);
        }
        // The budget's field stores what it shows.
        if (&place.runs == &amounts) {
            ASSERT_TRUE(port::gui::PressKeyAtKeyboard(port::gui::kKeyReturn));
            EXPECT_DOUBLE_EQ(CurrentGroupe->GetTotaux().GetBudgetAmount(poste, 1, 2024), 400.0);
        }
    }
    port::SetBeepHook({});
}

} // namespace altkeysoutsidedialogstest
