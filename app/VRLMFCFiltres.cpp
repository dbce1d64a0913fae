/*
 * Fills the toolbar's list of filter sheets and assembles the two filter report windows, one for
 * an account and one for the group. Both constructors keep the same order: Build makes the frame,
 * PlaceSheetsList puts the list on its toolbar, and only then is the module opened and shown.
 */
#include "app/VRLMFCFiltres.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPResourceSet.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"

#include <string>
#include <vector>

namespace {

constexpr int16_t kSheetCommandsList = 144;
constexpr int32_t kFiltresDefaultWidth = 820;
constexpr int32_t kFiltresDefaultHeight = 420;

} // namespace

VRLMFCFilterSetsComboBox::VRLMFCFilterSetsComboBox(port::gui::FrameToolBar& bar, CPResourceSet& sheets)
    : VRLMFCComboControl(bar, kCmdFeuilleList), mBar(bar), mSheets(sheets)
{
    Fill();
}

void VRLMFCFilterSetsComboBox::Fill()
{
    std::vector<std::string> entries;
    Str255 text;
    // Fixed lines are read from index 1 until the string list has no more, so their number follows
    // the resource.
    for (int16_t index = 1; GetIndexedString(kSheetCommandsList, index, text); ++index)
        entries.emplace_back(text.View());
    const int16_t count = mSheets.Count();
    for (int16_t position = 1; position <= count; ++position)
        entries.emplace_back(mSheets.GetName(mSheets.IdAt(position, true), text).View());
    // Read before the entries are replaced, then selected again by number, not by name.
    const int32_t selected = GetSelectedItem();
    mBar.SetComboEntries(kCmdFeuilleList, entries);
    SelectItem(selected);
}

VRLMFCCompteFiltres::VRLMFCCompteFiltres(VRLCompte* compte, bool isMain)
    : VRLMFCFiltresHost<VRLCompteFiltres>(compte, isMain)
{
    // The pointer is dereferenced here, so it must not be null.
    Build(*compte, kFiltresKind, kCompteFiltresResource, "VRLCOMPTE_FILTRES", kFiltresDefaultWidth, kFiltresDefaultHeight);
    PlaceSheetsList(kCompteFiltresKindId);
    Open();
    Show();
}

VRLMFCUserFiltres::VRLMFCUserFiltres(VRLUserPreferences* groupe, bool registered)
    : VRLMFCFiltresHost<VRLUserFiltres>(groupe, registered)
{
    // Placement and page setup under 1013; the table's display settings stay under 1009.
    Build(*groupe, kUserFiltresPageSetup, kUserFiltresResource, "VRLUSER_FILTRES", kFiltresDefaultWidth,
          kFiltresDefaultHeight, kFiltresKind);
    PlaceSheetsList(kUserFiltresKindId);
    Open();
    Show();
}
