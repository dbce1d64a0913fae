/*
 * Adds to a category's name the budget line it is filed under. The name comes from the parent set
 * and the line from the group's budget-line tree at each call, so nothing composed is kept that
 * could go stale.
 */
#include "model/group/VRLUserPrefsCatResourceSet.h"

#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"

#include <string>

VRLUserPrefsCatResourceSet::VRLUserPrefsCatResourceSet(VRLUserPreferences& group, CPResourceSet& categories)
    : VRLPrefsCategorieResourceSet(categories), mBudgetLines(group.GetPostesSet())
{
}

Str255& VRLUserPrefsCatResourceSet::GetName(int16_t id, Str255& name)
{
    CPResourceSet& categories = GetParent();
    categories.GetName(id, name);
    if (!categories.Exists(id))
        return name;
    int16_t posteId = 0;
    // Parent 0 stands for no budget line, and a parent id without a record is treated alike: the
    // plain name is returned.
    if (!mBudgetLines.FindParent(id, posteId) || posteId == 0 || !mBudgetLines.Exists(posteId))
        return name;
    Str255 poste;
    mBudgetLines.GetName(posteId, poste);
    // Cut at 255 characters.
    std::string text(name.View());
    text.append(" (").append(poste.View()).append(")");
    name = Str255::FromBytes(text);
    return name;
}
