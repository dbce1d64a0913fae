// The group preferences window: eleven panes over the group's settings and record sets.

#include "app/VRLMFCUserPreferences.h"

#include "app/VRLUserDizorodBottomView.h"
#include "foundation/PStringFunctions.h"
#include "model/account/VRLAffectationDataStructure.h"
#include "model/account/VRLCategorieDataStructure.h"
#include "model/account/VRLColorDataStructure.h"
#include "model/account/VRLDeviseDataStructure.h"
#include "model/account/VRLFilterSetDataStructure.h"
#include "model/account/VRLPosteDataStructure.h"
#include "model/account/VRLSelectionDataStructure.h"
#include "model/account/VRLUserModeDataStructure.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLDevisesCustomResourceSet.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPrefsCatResourceSet.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/common/VRLIdentityPane.h"
#include "modules/common/VRLUserBackupPane.h"
#include "modules/common/VRLUserCatResourceSetPane.h"
#include "modules/common/VRLUserColorsPane.h"
#include "modules/common/VRLUserParamsPane.h"
#include "ui/dialogs/CPPrefsDialog.h"
#include "ui/dialogs/CPResourceSetPane.h"

#include <memory>
#include <vector>

namespace {

constexpr int32_t kPreferencesTemplate = 2000;
constexpr int16_t kPrefsNamesList = 372;
constexpr int16_t kPrefsTitlesList = 373;
constexpr int16_t kTitleList = 374;
constexpr int16_t kTextPreferencesTitle = 34; // 37434 "Préférences de "^1""

// A record-set pane of the window: its number in lists 372 and 373 and its code.
std::unique_ptr<CPResourceSetPane> RecordPane(CPPrefsDialog& dialog, const CPDataStructure& description,
                                              int16_t number, int32_t code, CPResourceSet& set)
{
    return std::make_unique<CPResourceSetPane>(&dialog, &description, kPrefsNamesList, number, code,
                                               kPrefsTitlesList, number, &set);
}

} // namespace

void VRLMFCUserPreferences::RunPreferencesDialog(int32_t)
{
    VRLUserRecordSets& sets = *GetRecordSets();
    Str255 title = Str255::FromStringTable(kTitleList, kTextPreferencesTitle);
    Str255 name;
    GetFileName(name);
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
    CPPrefsDialog dialog(kPreferencesTemplate, &title, true, true);

    // The currencies pane lists them through a view that names and colours them, the categories
    // pane through one that names each with its budget line.
    VRLDevisesCustomResourceSet devisesView(GetDevisesSet());
    VRLUserPrefsCatResourceSet categoriesView(*this, GetCategoriesSet());
    const VRLColorDataStructure colours(*GetColorsSet());
    const VRLDeviseDataStructure devises(GetDevisesSet());
    const VRLUserModeDataStructure modes(GetModesSet());
    const VRLCategorieDataStructure categories(GetCategoriesSet());
    const VRLAffectationDataStructure affectations(GetAffectationsSet());
    const VRLPosteDataStructure postes(GetPostesSet());
    const VRLSelectionDataStructure selections(*sets.selections, GetCategoriesSet(), GetAffectationsSet(),
                                               GetModesSet());
    const VRLFilterSetDataStructure sheets(*sets.filterSheets);

    // Created in number order: the dialog numbers them 1 to 11.
    VRLUserIdentityPane identity(&dialog, *this);
    VRLUserParamsPane params(&dialog, *this);
    VRLUserColorsPane colourPane(&dialog, *this, &colours);
    std::vector<std::unique_ptr<CPResourceSetPane>> records;
    records.push_back(RecordPane(dialog, devises, 4, 927, devisesView));
    records.push_back(RecordPane(dialog, modes, 5, 912, GetModesSet()));
    records.push_back(std::make_unique<VRLUserCatResourceSetPane>(&dialog, &categories, kPrefsNamesList,
                                                                  kPrefsTitlesList, 6, &categoriesView));
    records.push_back(RecordPane(dialog, affectations, 7, 900, GetAffectationsSet()));
    records.push_back(RecordPane(dialog, sheets, 8, 918, *sets.filterSheets));
    records.push_back(RecordPane(dialog, postes, 9, 914, GetPostesSet()));
    records.push_back(RecordPane(dialog, selections, 10, 923, *sets.selections));
    VRLUserBackupPane backup(&dialog, *this);

    dialog.MoveTo(*GetWindowPosition2());
    // No pane of that number (0 after opening): the first of the sorted list, which the run
    // then remembers like any other.
    int16_t pane = GetPreferencesPane();
    if (PaneOfNumber(pane) == GroupPrefsPane::kNone)
        pane = SortedGroupePrefsPanes().front().first;
    dialog.Run(pane, nullptr);
    SetPreferencesPane(PaneOfNumber(pane));
    *GetWindowPosition2() = dialog.GetPosition();
}
