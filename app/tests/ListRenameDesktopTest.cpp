// An entry of a list (a category, an affectation, a payment mode) renamed in the preference windows
// of the program, reached through its menus and driven by the person's clicks and keys: a free name
// renames it, a name another entry bears asks whether the two go together, and the answer is what
// the lists hold afterwards. The window stays open for the next change, nothing is said as failed,
// and no failure crosses the event loop (its standard error says nothing of one).

#include "app/tests/AppFixture.h"

#include "foundation/CPResourceSet.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "port/gui/MessageBox.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace listrenamedesktoptest {

namespace {

constexpr int32_t kComptePropertiesWindow = 2001;
constexpr int32_t kGroupePreferencesWindow = 2000;
constexpr int32_t kGroupePreferencesCommand = 2002;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
// The record-set pane's controls in its window.
constexpr int32_t kPaneListControl = 101;
constexpr int32_t kPaneModifyButton = 103;
// The edit dialogs of the lists and their name fields.
constexpr int32_t kEditCategorieTemplate = 1004;
constexpr int32_t kEditAffectationTemplate = 1045;
constexpr int32_t kEditModeTemplate = 1021;
constexpr int32_t kNameField = 4;
constexpr uint16_t kVkA = 0x41;
constexpr uint16_t kCtrl = 8;
const std::string kCompte = "Compte chèque Madame";
const std::string kOtherCompte = "Compte chèque Monsieur";

enum class Window { kGroupe, kCompte };
enum class List { kCategories, kAffectations, kModes };
enum class NewName { kFree, kTakenMerged, kTakenDeclined };

const char* WindowName(Window window)
{
    return window == Window::kGroupe ? "Groupe > Préférences…" : "Compte > Préférences…";
}

const char* ListName(List list)
{
    switch (list) {
    case List::kCategories:
        return "Catégories";
    case List::kAffectations:
        return "Affectations";
    case List::kModes:
        return "Modes";
    }
    return "";
}

const char* NewNameName(NewName name)
{
    switch (name) {
    case NewName::kFree:
        return "a free name";
    case NewName::kTakenMerged:
        return "a taken name, merged";
    case NewName::kTakenDeclined:
        return "a taken name, declined";
    }
    return "";
}

CPResourceSet& SetOf(Window window, List list, VRLCompte& compte)
{
    if (window == Window::kGroupe) {
        switch (list) {
        case List::kCategories:
            return CurrentGroupe->GetCategoriesSet();
        case List::kAffectations:
            return CurrentGroupe->GetAffectationsSet();
        case List::kModes:
            return CurrentGroupe->GetModesSet();
        }
    }
    switch (list) {
    case List::kCategories:
        return compte.GetCategoriesSet();
    case List::kAffectations:
        return compte.GetAffectationsSet();
    case List::kModes:
        break;
    }
    return compte.GetModesSet();
}

std::vector<std::string> Names(CPResourceSet& set)
{
    std::vector<std::string> names;
    Str255 name;
    for (int16_t position = 1; position <= set.Count(); ++position)
        names.push_back(set.GetName(set.IdAt(position, false), name).ToUtf8());
    return names;
}

bool Holds(CPResourceSet& set, const std::string& name)
{
    return set.NameExists(Str255::FromUtf8(name));
}

class ListRenameDesktop : public AppFixture {
protected:
    VRLCompte* Open(const std::string& name) { return OpenOrShowExampleCompte(name); }

    // The entry's edit dialog, its name replaced by `name` and confirmed.
    void TypeName(port::gui::ScriptedUser& user, Window window, List list, const std::string& name)
    {
        if (list == List::kModes && window == Window::kGroupe) {
            user.In(kAskTemplate).Key(kVkA, kCtrl).Type(name).Click(kOk);
            return;
        }
        const int32_t edit = list == List::kCategories     ? kEditCategorieTemplate
                             : list == List::kAffectations ? kEditAffectationTemplate
                                                           : kEditModeTemplate;
        user.In(edit).Click(kNameField).Key(kVkA, kCtrl).Type(name).Click(kOk);
    }
};

// Both preference windows × every list × a free or a taken name: the lists hold what the person
// chose, the window stays open for a second rename of the same kind, nothing else is said.
TEST_F(ListRenameDesktop, ARenameOrMergeIsDoneOnceAndTheWindowStays)
{
    ASSERT_TRUE(Start());
    for (const Window window : {Window::kGroupe, Window::kCompte})
        for (const List list : {List::kCategories, List::kAffectations, List::kModes})
            for (const NewName newName : {NewName::kFree, NewName::kTakenMerged, NewName::kTakenDeclined}) {
                SCOPED_TRACE(std::string(WindowName(window)) + " > " + ListName(list) + ", " +
                             NewNameName(newName));
                ASSERT_TRUE(StartFreshExample());
                VRLCompte* compte = Open(kCompte);
                ASSERT_NE(compte, nullptr);
                // The group's rename reaches every open account.
                VRLCompte* other = window == Window::kGroupe ? Open(kOtherCompte) : nullptr;
                if (window == Window::kGroupe) {
                    ASSERT_NE(other, nullptr);
                }
                CPResourceSet& set = SetOf(window, list, *compte);
                ASSERT_GE(set.Count(), 3);
                const std::vector<std::string> before = Names(set);
                const std::string renamed = before[0];
                const std::string taken = before[1];
                const std::string target = newName == NewName::kFree ? "Nom libre " + renamed : taken;
                const int16_t row = int16_t(set.FlatPositionOf(set.IdByName(Str255::FromUtf8(renamed)), true) - 1);

                const int32_t windowTemplate =
                    window == Window::kGroupe ? kGroupePreferencesWindow : kComptePropertiesWindow;
                if (window == Window::kGroupe) {
                    CurrentGroupe->SetPreferencesPane(list == List::kCategories     ? GroupPrefsPane::kCategories
                                                      : list == List::kAffectations ? GroupPrefsPane::kAffectations
                                                                                    : GroupPrefsPane::kModes);
                } else {
                    compte->SetPropertiesPane(int16_t(list == List::kCategories     ? VRLComptePane::kCategories
                                                      : list == List::kAffectations ? VRLComptePane::kAffectations
                                                                                    : VRLComptePane::kModes));
                }
                // Each row has its own steps: a row that fails leaves none to the next.
                port::gui::ScriptedUser user;
                user.In(windowTemplate).ClickRow(kPaneListControl, row).Click(kPaneModifyButton);
                TypeName(user, window, list, target);
                if (newName != NewName::kFree)
                    user.In(port::gui::kMessageBoxTemplateId).Click(newName == NewName::kTakenMerged ? kOk : kCancel);
                // Still open: the next entry is renamed in the same window, then the window closed.
                std::vector<std::string> shown;
                user.In(windowTemplate).Check([&] { shown = Names(set); });
                user.In(windowTemplate).ClickRow(kPaneListControl, 0).Click(kPaneModifyButton);
                TypeName(user, window, list, "Encore un nom");
                user.In(windowTemplate).Click(kOk);

                ::testing::internal::CaptureStderr();
                EXPECT_TRUE(window == Window::kGroupe ? Choose("Groupe", kGroupePreferencesCommand)
                                                      : Choose("Compte", VRLCompte::kCmdPreferences));
                const std::string stderrText = ::testing::internal::GetCapturedStderr();
                EXPECT_EQ(stderrText.find("exception"), std::string::npos) << stderrText;
                EXPECT_EQ(user.PendingSteps(), 0u);

                switch (newName) {
                case NewName::kFree:
                    EXPECT_EQ(shown.size(), before.size());
                    EXPECT_FALSE(std::count(shown.begin(), shown.end(), renamed));
                    EXPECT_EQ(std::count(shown.begin(), shown.end(), target), 1);
                    break;
                case NewName::kTakenMerged:
                    EXPECT_EQ(shown.size(), before.size() - 1);
                    EXPECT_FALSE(std::count(shown.begin(), shown.end(), renamed));
                    EXPECT_EQ(std::count(shown.begin(), shown.end(), taken), 1);
                    break;
                case NewName::kTakenDeclined:
                    EXPECT_EQ(shown, before);
                    break;
                }
                // No name made up from the one typed ("Chèque 1").
                for (const std::string& name : shown)
                    EXPECT_NE(name, target + " 1");
                EXPECT_TRUE(Holds(set, "Encore un nom"));
                // The group's accounts follow the group's lists by name.
                if (window == Window::kGroupe && newName == NewName::kTakenMerged)
                    for (VRLCompte* account : {compte, other}) {
                        CPResourceSet& own = SetOf(Window::kCompte, list, *account);
                        EXPECT_FALSE(Holds(own, renamed)) << Names(own).size();
                    }
            }
}

} // namespace

} // namespace listrenamedesktoptest
