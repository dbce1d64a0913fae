// Categories filed under the group's budget lines: the budget-line tree holds the categories as
// sub-entries, the categories under no budget line after its end node (id 0).

#include "foundation/CPArray.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"

bool VRLUserPreferences::GetCategoriePosteId(const Str255& category, int16_t& posteId)
{
    VRLUserCategoriesSet& categories = GetCategoriesSet();
    if (!categories.NameExists(category))
        return false;
    int16_t parent = 0;
    if (!GetPostesSet().FindParent(categories.IdByName(category), parent) || parent == 0)
        return false;
    posteId = parent;
    return true;
}

bool VRLUserPreferences::GetCategoriePoste(const Str255& category, Str255& poste)
{
    int16_t posteId = 0;
    if (!GetCategoriePosteId(category, posteId))
        return false;
    GetPostesSet().GetName(posteId, poste);
    return true;
}

bool VRLUserPreferences::SetCategoriePoste(const Str255& category, const Str255& poste, bool create)
{
    VRLUserPostesSet& postes = GetPostesSet();
    VRLUserCategoriesSet& categories = GetCategoriesSet();
    if (!categories.NameExists(category))
        return false;
    const int16_t categoryId = categories.IdByName(category);

    int16_t posteId = 0;
    if (poste.GetLength() == 0) {
        posteId = 0;
    } else if (postes.NameExists(poste)) {
        posteId = postes.IdByName(poste);
    } else if (create) {
        posteId = postes.NewUniqueId();
        Poste record;
        InitPoste(record);
        CPArray_T<BudgetItem> noAmounts;
        Str255 name = poste;
        postes.AddRecordWithItems(posteId, name, record, noAmounts, nullptr);
    }

    const int16_t line = postes.FlatPositionOf(posteId, true);
    int16_t categoryLine = 0;
    if (!postes.FindSubRecordPosition(categoryId, categoryLine))
        return false;
    // The entry is taken out before it is put back: above the budget line, the line moves up.
    postes.MoveRecord(categoryLine, int16_t(categoryLine > line ? line + 1 : line));
    return true;
}
