/*
 * Guides the user through setting up the current group: the group's details, then its currencies,
 * categories and affectations imported from model files. Each page runs its own loop and returns
 * the id of the control that ended it, and the step methods move one page forward or back. The
 * list pages fill a list and a parallel vector of files, then import the chosen rows directly into
 * the group's sets. The pages use CurrentGroupe without testing it, so it must stay set for the
 * whole run; RunGroupSetupAssistant checks it at the start.
 */
#include "modules/common/VRLUserUserAssistant.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPViewServices.h"
#include "foundation/FileFunctions.h"
#include "foundation/FourCharCode.h"
#include "model/account/VRLAffectationDataStructure.h"
#include "model/account/VRLCategorieDataStructure.h"
#include "model/account/VRLDeviseDataStructure.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <cctype>
#include <functional>
#include <memory>

namespace {

constexpr int16_t kAssistantList = 423;
constexpr int16_t kTextWindowTitle = 26; // 42326
constexpr int16_t kTextWelcome = 27;
constexpr int16_t kTextWelcomeNote = 28;
constexpr int16_t kTextCoordonneesButton = 29;
constexpr int16_t kTextCoordonnees = 30;
constexpr int16_t kTextCoordonneesNote = 31;
constexpr int16_t kTextDevises = 32;
constexpr int16_t kTextDevisesNote = 33;
constexpr int16_t kTextDevisesButton = 34;
constexpr int16_t kTextSeveralRows = 36;
constexpr int16_t kTextDevisesAdded = 37;
constexpr int16_t kTextFinish = 46;
constexpr int16_t kTextFinishNote = 47;
constexpr int16_t kTextClickFin = 48;
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;

// Placement codes.
constexpr int16_t kCentred = 1;       // horizontal: centred on the page, with the width
constexpr int16_t kSpanPage = 2;      // horizontal: the page's left edge + offset to its right edge
constexpr int16_t kCentredInFree = 7; // both axes: centred in the room the cursor leaves
constexpr int16_t kBelowCursor = 10;  // vertical: below the cursor, which moves to the bottom

Str255 AssistantText(int16_t index)
{
    return Str255::FromStringTable(kAssistantList, index);
}

} // namespace

// What differs between the categories and the affectations pages.
struct VRLUserUserAssistant::ListPage {
    // The first four fields are indices into string list 423; kind selects the model folder that
    // is listed.
    int16_t title;
    int16_t subtitle;
    int16_t button;
    int16_t message;
    uint8_t kind;
    // Functions rather than values: the set and its description are obtained when the button is
    // pressed, not when the page is described.
    std::function<CPResourceSet&()> set;
    std::function<std::unique_ptr<CPDataStructure>(CPResourceSet&)> description;
};

VRLUserUserAssistant::VRLUserUserAssistant()
    : CPUserAssistant(AssistantText(kTextWindowTitle), kFontMSSansSerif, kSizeEightPoints)
{
}

VRLUserUserAssistant::~VRLUserUserAssistant() = default;

int16_t VRLUserUserAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return RunWelcomeStep();
    case 2:
        return RunCoordonneesStep();
    case 3:
        return RunDevisesStep();
    case 4:
        return RunCategoriesStep();
    case 5:
        return RunAffectationsStep();
    case 6:
        return RunFinishStep();
    default:
        return kQuitId;
    }
}

bool VRLUserUserAssistant::GetNextStep(int16_t& step)
{
    // The last step has no next one, but GetPreviousStep accepts it, so the user can go back from
    // the final page.
    if (step < 1 || step >= kLastStep)
        return false;
    ++step;
    return true;
}

bool VRLUserUserAssistant::GetPreviousStep(int16_t& step)
{
    if (step <= 1 || step > kLastStep)
        return false;
    --step;
    return true;
}

void VRLUserUserAssistant::SetPageTexts(int16_t title, int16_t subtitle)
{
    GetTitleItem().SetText(AssistantText(title));
    GetExplanationItem().SetText(AssistantText(subtitle));
}

int16_t VRLUserUserAssistant::WaitPageEnd()
{
    int32_t hit = 0;
    // Hits that neither go back nor leave the page are ignored.
    do {
        hit = WaitItemHit();
    } while (hit != kBackId && !IsExitHit(hit));
    return int16_t(hit);
}

bool VRLUserUserAssistant::IsModelListFile(const CPFileSpec& entry, bool isFolder, FourCharCode type)
{
    if (isFolder || !FileSpecExists(entry))
        return false;
    // Both codes are compared byte by byte as they lie in memory, so they must be built in the
    // same byte order.
    const FourCharCode found = entry.type;
    const char* bytes = reinterpret_cast<const char*>(&found);
    const char* wanted = reinterpret_cast<const char*>(&type);
    if (bytes[0] != '.')
        return false;
    // Only the found type is put in capitals, so a file typed .abc matches a wanted .ABC, but a
    // wanted type in small letters would match nothing. The cast to unsigned char is needed
    // because toupper is undefined for negative values other than EOF.
    for (int index = 1; index < 4; ++index)
        if (std::toupper(static_cast<unsigned char>(bytes[index])) != wanted[index])
            return false;
    return true;
}

void VRLUserUserAssistant::ListModelFiles(uint8_t kind, std::vector<CPFileSpec>& files,
                                          CPUserAssistList& list, FourCharCode type)
{
    CPFileSpec folder;
    // Without a container or a model folder, the list and the vector simply stay empty.
    if (TheContainer == nullptr || !TheContainer->GetModeleFolder(kind, folder))
        return;
    // Numbers start at 1 and the search ends at the first number with no entry. Folders and files
    // of another type are skipped but still use up a number.
    for (int16_t n = 1;; ++n) {
        CPFileSpec entry;
        bool isFolder = false;
        if (!FindNthFileInFolder(folder, n, entry, &isFolder))
            break;
        if (!IsModelListFile(entry, isFolder, type))
            continue;
        // File and row are added together, so row r of a list that started empty is files[r]. The
        // import code relies on this; sorting or filtering one of them alone would import the
        // wrong file.
        files.push_back(entry);
        list.AddTextRow(Str255(entry.name));
    }
}

int16_t VRLUserUserAssistant::RunWelcomeStep()
{
    SetPageTexts(kTextWelcome, kTextWelcomeNote);
    return WaitPageEnd();
}

int16_t VRLUserUserAssistant::RunCoordonneesStep()
{
    SetPageTexts(kTextCoordonnees, kTextCoordonneesNote);
    CPUserAssistButton button(this, {kCentredInFree, 0, 200, kCentredInFree, 0, 26},
                              AssistantText(kTextCoordonneesButton));
    for (;;) {
        const int32_t hit = WaitItemHit();
        if (hit == button.GetAssistControlId()) {
            // The pane is chosen before the dialog runs, so that it opens on the identity page.
            // Afterwards the assistant waits on the same page again.
            CurrentGroupe->SetPreferencesPane(GroupPrefsPane::kIdentite);
            CurrentGroupe->RunPreferencesDialog(0);
            continue;
        }
        // Both Next and Back need valid items, and a refusal keeps the page. The other exits below
        // are not validated.
        if (hit == kNextId || hit == kBackId) {
            if (ValidateAllItems())
                return int16_t(hit);
            continue;
        }
        if (IsExitHit(hit))
            return int16_t(hit);
    }
}

int16_t VRLUserUserAssistant::RunDevisesStep()
{
    SetPageTexts(kTextDevises, kTextDevisesNote);
    CPResourceSet& devises = CurrentGroupe->GetDevisesSet();
    // Describes the records of the same set that receives them, and serves every import made from
    // this page.
    const VRLDeviseDataStructure description(devises);
    CPUserAssistStaticText note(this, {kSpanPage, 0, 0, kBelowCursor, 0, 26},
                                AssistantText(kTextSeveralRows));
    CPUserAssistList list(this, {kCentred, 0, 200, kBelowCursor, 15, 82}, 0);
    CPUserAssistButton button(this, {kCentred, 0, 200, kBelowCursor, 10, 20},
                              AssistantText(kTextDevisesButton));
    std::vector<CPFileSpec> files;
    ListModelFiles(kModeleDevises, files, list);

    // Clears the selection and allows several rows before the loop below selects the matching
    // ones.
    list.DeselectAll();
    list.SetSelectionMode(CPDialogListItem::kExtendedSelection);
    for (int16_t row = 0; row < list.CountRows(); ++row) {
        Str255 text;
        list.GetRowText(row, text);
        // A list named after a currency of the group starts selected: its name's first four
        // characters as a currency code.
        uint8_t code[kPStringMax + 1];
        // Turning the name into a code and back gives it the form in which the set is asked for
        // it, so a longer file name can still match.
        VRLUserPreferences::DeviseCodeToPString(VRLUserPreferences::PStringToDeviseCode(text.GetPtr()), code);
        list.SelectRow(row, devises.NameExists(Str255(code)));
    }

    for (;;) {
        const int32_t hit = WaitItemHit();
        if (hit == button.GetAssistControlId()) {
            int16_t row = 0;
            // With three files and rows 0 and 2 selected, files[0] and files[2] are imported. With
            // no row selected, all three are.
            if (list.GetFirstSelectedRow(row)) {
                do
                    VRLContainer::ImportModeleFile(files[size_t(row)], devises, description);
                while (list.GetNextSelectedRow(row));
            } else {
                for (const CPFileSpec& file : files)
                    VRLContainer::ImportModeleFile(file, devises, description);
            }
            SetCursorById(kCursorArrow);
            ShowMessageById(kAssistantList, kTextDevisesAdded);
        }
        if (hit == kBackId || IsExitHit(hit))
            return int16_t(hit);
    }
}

int16_t VRLUserUserAssistant::RunOneListStep(const ListPage& page)
{
    SetPageTexts(page.title, page.subtitle);
    CPUserAssistList list(this, {kCentred, 0, 200, kBelowCursor, 15, 82}, 0);
    CPUserAssistButton button(this, {kCentred, 0, 200, kBelowCursor, 15, 20}, AssistantText(page.button));
    std::vector<CPFileSpec> files;
    ListModelFiles(page.kind, files, list);
    list.SetSelectionMode(CPDialogListItem::kSingleSelection);

    for (;;) {
        int16_t row = 0;
        // Worked out again before each wait, so the button is enabled only while a row is
        // selected.
        button.SetEnabled(list.GetFirstSelectedRow(row));
        const int32_t hit = WaitItemHit();
        if (hit == button.GetAssistControlId()) {
            CPResourceSet& set = page.set();
            // Built from the set that is about to be filled, and kept until the end of this block,
            // so it outlives the import that uses it.
            const std::unique_ptr<CPDataStructure> description = page.description(set);
            SetCursorById(kCursorWait);
            // Asked again after the wait, because the selection may have changed since row was
            // last read.
            if (list.GetFirstSelectedRow(row))
                VRLContainer::ImportModeleFile(files[size_t(row)], set, *description);
            SetCursorById(kCursorArrow);
            ShowMessageById(kAssistantList, page.message);
        }
        if (hit == kBackId || IsExitHit(hit))
            return int16_t(hit);
    }
}

int16_t VRLUserUserAssistant::RunCategoriesStep()
{
    // The values follow the field order of ListPage: title 38, subtitle 39, button 40, message 41,
    // then the folder kind. The temporary page lives until RunOneListStep returns, so passing it
    // by reference is enough.
    return RunOneListStep({38, 39, 40, 41, kModeleCategories,
                           []() -> CPResourceSet& { return CurrentGroupe->GetCategoriesSet(); },
                           [](CPResourceSet& set) -> std::unique_ptr<CPDataStructure> {
                               return std::make_unique<VRLCategorieDataStructure>(set);
                           }});
}

int16_t VRLUserUserAssistant::RunAffectationsStep()
{
    // The same page as for the categories, with texts 42 to 45, another model folder and the
    // affectations set.
    return RunOneListStep({42, 43, 44, 45, kModeleAffectations,
                           []() -> CPResourceSet& { return CurrentGroupe->GetAffectationsSet(); },
                           [](CPResourceSet& set) -> std::unique_ptr<CPDataStructure> {
                               return std::make_unique<VRLAffectationDataStructure>(set);
                           }});
}

int16_t VRLUserUserAssistant::RunFinishStep()
{
    SetPageTexts(kTextFinish, kTextFinishNote);
    CPUserAssistStaticText note(this, {kSpanPage, 0, 0, kBelowCursor, 12, 30}, AssistantText(kTextClickFin));
    return WaitPageEnd();
}

void RunGroupSetupAssistant()
{
    // The guard for every page: with no current group the assistant is not shown at all.
    if (CurrentGroupe == nullptr)
        return;
    VRLUserUserAssistant assistant;
    // The result is not needed, since the imports and the preferences dialog act on the group
    // while the pages are open.
    assistant.Run();
}
