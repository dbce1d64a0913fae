/*
 * Hands the group's colour set to the base record-set pane and implements the restore, which
 * overwrites the free colours in that same set.
 */
#include "modules/common/VRLUserColorsPane.h"

#include "foundation/CPRGBColor.h"
#include "model/group/VRLUserColorsSet.h"
#include "model/group/VRLUserPreferences.h"

namespace {

constexpr int16_t kPrefsNamesList = 372;
constexpr int16_t kPrefsTitlesList = 373;
constexpr int16_t kFirstFreeColour = 12;

} // namespace

VRLUserColorsPane::VRLUserColorsPane(CPPrefsDialog* dialog, VRLUserPreferences& groupe,
                                     const CPDataStructure* description)
    : CPResourceSetPane(dialog, description, kPrefsNamesList, 3, 933, kPrefsTitlesList, 3,
                        groupe.GetColorsSet()),
      mGroupe(groupe)
{
}

void VRLUserColorsPane::RestoreDefaults()
{
    VRLUserColorsSet* colours = mGroupe.GetColorsSet();
    if (colours == nullptr)
        return;
    const CPRGBColor black;
    // Positions count from 1, so the upper bound is included: 12 to 32 makes 21 records, and
    // positions 1 to 11 keep their colours.
    for (int16_t position = kFirstFreeColour; position <= VRLUserColorsSet::kColorCount; ++position)
        colours->WriteRecord(colours->IdAt(position, true), &black, sizeof(black));
}
