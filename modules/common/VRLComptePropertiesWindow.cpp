/*
 * Builds and runs two dialogs on an account's properties: one holding the settings pane alone, the
 * other the full set of panes. Both go through the same helpers for their title and their
 * remembered place, and both leave in the account the number of a pane to open on next time. In
 * the full window, field descriptions are laid over the account's record sets, panes are built on
 * those descriptions and register with the dialog, and the dialog then runs them. Since these
 * objects refer to one another by address, the order of declaration is also the order of lifetime.
 */
#include "modules/common/VRLComptePropertiesWindow.h"

#include "foundation/CPResourceSet.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLAffectationDataStructure.h"
#include "model/account/VRLCategorieDataStructure.h"
#include "model/account/VRLChequierDataStructure.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLDestinationDataStructure.h"
#include "model/account/VRLDicoDataStructure.h"
#include "model/account/VRLFilterSetDataStructure.h"
#include "model/account/VRLLibelleTelDataStructure.h"
#include "model/account/VRLModeDataStructure.h"
#include "model/account/VRLOpAutoDataStructure.h"
#include "model/account/VRLOpAutoFunctions.h"
#include "model/account/VRLOpPredDataStructure.h"
#include "model/account/VRLOperationFunctions.h"
#include "model/account/VRLPrefsCategorieResourceSet.h"
#include "model/account/VRLSelectionDataStructure.h"
#include "model/account/VRLSousOpPredDataStructure.h"
#include "model/account/VRLSsOperationFunctions.h"
#include "model/account/VRLTitreDataStructure.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLCompteCatResourceSetPane.h"
#include "modules/common/VRLCompteEcheancierPane.h"
#include "modules/common/VRLCompteInfosPane.h"
#include "modules/common/VRLCompteListPane.h"
#include "modules/common/VRLCompteParamsPane.h"
#include "modules/common/VRLCompteTelPane.h"
#include "modules/common/VRLIdentityPane.h"
#include "port/sys/Collation.h"
#include "ui/dialogs/CPPrefsDialog.h"
#include "ui/dialogs/CPResourceSetPane.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kPropertiesTemplate = 2001;
constexpr int16_t kPaneNamesList = 370;
constexpr int16_t kPaneTitlesList = 371;
constexpr int16_t kPropertiesTitleList = 374;
constexpr int16_t kTextTitle = 34; // 37434 "Préférences de "^1""

// The pane number doubles as the index into both text lists, so a number and its texts have to
// move together. The description and the set are passed by address: the caller keeps both alive
// until the pane is gone.
std::unique_ptr<CPPrefsPane> RecordPane(CPPrefsDialog& dialog, const CPDataStructure& description,
                                        VRLComptePane number, int32_t reference, CPResourceSet& set)
{
    return std::make_unique<CPResourceSetPane>(&dialog, &description, kPaneNamesList, int16_t(number),
                                               reference, kPaneTitlesList, int16_t(number), &set);
}

// The number of the pane the window lists first: its name comes first in the sorted list.
int16_t FirstListedPane()
{
    // Pane 1 is the candidate to beat, so the loop starts at 2. The comparison is strict, so of
    // two equal names the lower number stays. With names such as "Modes", "Compte" and "Infos" the
    // result would be 2.
    int16_t first = 1;
    Str255 firstName = Str255::FromStringTable(kPaneNamesList, first);
    for (int16_t number = 2; number <= kComptePaneCount; ++number) {
        const Str255 name = Str255::FromStringTable(kPaneNamesList, number);
        if (port::CompareText(name.View(), firstName.View(), false) < 0) {
            first = number;
            firstName = name;
        }
    }
    return first;
}

// The file name fills placeholder 1 in a local copy of the text: a file named Budget gives
// Préférences de "Budget".
Str255 WindowTitle(VRLCompte& compte)
{
    Str255 title = Str255::FromStringTable(kPropertiesTitleList, kTextTitle);
    Str255 name;
    compte.GetFileName(name);
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
    return title;
}

// Runs the dialog at the group's second remembered place (centred without a group) and stores
// the place it ends at.
void RunAtSharedPlace(CPPrefsDialog& dialog, int16_t& pane, const CPPrefsPaneRequest* request)
{
    WindowPosition centred{-1, -1};
    // A reference, so the assignment at the end writes into the group itself. Without a group it
    // only changes the local, and the next dialog is centred again. The group must stay in place
    // while the dialog runs.
    WindowPosition& position = CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition2() : centred;
    dialog.MoveTo(position);
    // `pane` goes in as the pane to open on and is read again by the caller afterwards, which is
    // why it is taken by reference.
    dialog.Run(pane, request);
    position = dialog.GetPosition();
}

} // namespace

void RunCompteParamsDialog(VRLCompte& compte)
{
    // Declared before the dialog, which receives its address, so that it is destroyed after it.
    const Str255 title = WindowTitle(compte);
    CPPrefsDialog dialog(kPropertiesTemplate, &title, true, true);
    VRLCompteParamsPane pane(&dialog, compte);
    // The dialog numbers its only pane 1; the account remembers it by its number in the
    // properties window, which then opens on it.
    int16_t shown = 1;
    RunAtSharedPlace(dialog, shown, nullptr);
    // Written however the dialog ended. `shown` would not do here: number 1 in the full window is
    // the identity pane, the first one built there.
    compte.SetPropertiesPane(int16_t(VRLComptePane::kCompte));
}

void RunComptePropertiesWindow(VRLCompte& compte, const CPPrefsPaneRequest* request)
{
    // Built first and destroyed last: the categories pane lists the categories through it.
    VRLPrefsCategorieResourceSet categoriesView(compte.GetCategoriesSet());
    const Str255 title = WindowTitle(compte);
    CPPrefsDialog dialog(kPropertiesTemplate, &title, true, true);

    // The same set objects serve the descriptions that look names up in them and the panes that
    // edit them, so no copy has to be kept in step.
    CPResourceSet& categories = compte.GetCategoriesSet();
    CPResourceSet& affectations = compte.GetAffectationsSet();
    CPResourceSet& modes = compte.GetModesSet();
    CPResourceSet& targets = compte.GetTargetsSet();
    CPResourceSet& ssOpPreds = compte.GetSsOpPredsSet();
    const VRLCategorieDataStructure categoriesFields(categories);
    const VRLAffectationDataStructure affectationsFields(affectations);
    const VRLModeDataStructure modesFields(modes, compte.GetChequiersSet());
    const VRLDicoDataStructure dicoFields(compte.GetDicoSet());
    const VRLTitreDataStructure titresFields(compte.GetTitresSet());
    const VRLChequierDataStructure chequiersFields(compte.GetChequiersSet());
    // This description and the next two are not const, unlike the others, because their formula
    // functions are attached further down, once those exist.
    VRLOpAutoDataStructure autosFields(compte.GetOpAutosSet(), compte.GetAutosSsOpsSet(), ssOpPreds, categories,
                                       affectations, modes, targets);
    VRLOpPredDataStructure predsFields(compte.GetOpPredsSet(), compte.GetPredSsOpsSet(), ssOpPreds, categories,
                                       affectations, modes, targets);
    VRLSousOpPredDataStructure ssOpPredsFields(ssOpPreds, categories, affectations);
    // An imported formula is checked with the functions it meets when due, as its entry field is.
    OperationRecord operation;
    // Initialised before the sub-operation, which is derived from it, and before the function
    // objects built on both.
    InitOperationForCompte(operation, compte, false);
    SousOperationRecord sousOperation;
    InitSousOperationOf(sousOperation, operation);
    const OperationAuto automatic{};
    // The other two function objects take the address of this one, so it comes first. The panes,
    // declared later still, are gone before any of the three is destroyed.
    VRLOperationFunctions operationFunctions(compte, operation);
    VRLOpAutoFunctions autoFunctions(compte, &operationFunctions, automatic);
    VRLSsOperationFunctions sousOpFunctions(&operationFunctions, operation, sousOperation);
    // Each description gets the functions of its own kind of record: automatic operations those
    // built on an automatic one, predefined operations the plain ones, predefined sub-operations
    // those of a sub-operation.
    autosFields.SetFormulaFunctions(&autoFunctions, true);
    predsFields.SetFormulaFunctions(&operationFunctions, false);
    ssOpPredsFields.SetFormulaFunctions(&sousOpFunctions, false);
    const VRLSelectionDataStructure selectionsFields(compte.GetSelectionsSet(), categories, affectations,
                                                     modes);
    const VRLFilterSetDataStructure sheetsFields(compte.GetFiltersSetsSet());
    const VRLLibelleTelDataStructure libellesFields(compte.GetLibellesSet(), categories, affectations, modes);
    const VRLDestinationDataStructure targetsFields(targets);

    // Built in number order: the window numbers its panes as they register. They go before the
    // dialog they registered with, the category view last.
    using P = VRLComptePane;
    std::vector<std::unique_ptr<CPPrefsPane>> panes;
    // The position in this sequence is the pane's number: settings come second, categories fourth.
    // A pane inserted in the middle would shift all that follow, and the P values, the text lists
    // and the numbers already stored in accounts would no longer match.
    panes.push_back(std::make_unique<VRLCompteIdentityPane>(&dialog, compte));
    panes.push_back(std::make_unique<VRLCompteParamsPane>(&dialog, compte));
    panes.push_back(std::make_unique<VRLCompteInfosPane>(&dialog, compte));
    // Not made by RecordPane because it is a pane class of its own. It is given the category view
    // as its set, while its field description was built on the underlying set.
    panes.push_back(std::make_unique<VRLCompteCatResourceSetPane>(&dialog, &categoriesFields, kPaneNamesList,
                                                                  kPaneTitlesList, int16_t(P::kCategories),
                                                                  &categoriesView));
    // The literal numbers in these calls are references, not positions: they do not rise with the
    // sequence and cannot be used to find a pane's place in it.
    panes.push_back(RecordPane(dialog, affectationsFields, P::kAffectations, 900, affectations));
    panes.push_back(RecordPane(dialog, chequiersFields, P::kChequiers, 903, compte.GetChequiersSet()));
    panes.push_back(RecordPane(dialog, modesFields, P::kModes, 912, modes));
    panes.push_back(RecordPane(dialog, titresFields, P::kTitres, 920, compte.GetTitresSet()));
    panes.push_back(RecordPane(dialog, dicoFields, P::kDico, 905, compte.GetDicoSet()));
    panes.push_back(RecordPane(dialog, autosFields, P::kAutomatiques, 906, compte.GetOpAutosSet()));
    panes.push_back(RecordPane(dialog, predsFields, P::kPredefinies, 907, compte.GetOpPredsSet()));
    panes.push_back(RecordPane(dialog, ssOpPredsFields, P::kSousPredefinies, 908, ssOpPreds));
    // This pane and the next take the whole account instead of a description and one set, but
    // still occupy their numbers in the sequence.
    panes.push_back(std::make_unique<VRLCompteListPane>(&dialog, compte));
    panes.push_back(std::make_unique<VRLCompteTelPane>(&dialog, compte));
    panes.push_back(RecordPane(dialog, libellesFields, P::kLibelles, 911, compte.GetLibellesSet()));
    panes.push_back(RecordPane(dialog, selectionsFields, P::kSelections, 923, compte.GetSelectionsSet()));
    panes.push_back(RecordPane(dialog, targetsFields, P::kDestinations, 917, targets));
    // Has to stay between the targets and the filter sheets, although it is built differently from
    // its neighbours, so that the last pane keeps its number.
    panes.push_back(std::make_unique<VRLCompteEcheancierPane>(&dialog, compte));
    panes.push_back(RecordPane(dialog, sheetsFields, P::kFiltres, 918, compte.GetFiltersSetsSet()));

    // No pane of that number (0 once the account is opened): the first one listed, which the
    // run then remembers like any other.
    int16_t pane = compte.GetPropertiesPane();
    // The upper bound matters as well as the lower: a stored number greater than kComptePaneCount
    // matches no pane and is replaced in the same way as 0.
    if (pane < 1 || pane > kComptePaneCount)
        pane = FirstListedPane();
    RunAtSharedPlace(dialog, pane, request);
    // Stored after the run, so that the account gets the value the run left in `pane` and not the
    // one it was opened with.
    compte.SetPropertiesPane(pane);
}
