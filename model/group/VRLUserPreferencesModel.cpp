// The group as a node of the object model: its account references, modes, categories,
// currencies, filter sheets and budget lines as record nodes, and its attached modules.

#include "foundation/CPException.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "model/account/ModelObjectFunctions.h"
#include "model/account/VRLCategorieModelObject.h"
#include "model/account/VRLCompteRefModelObject.h"
#include "model/account/VRLDeviseModelObject.h"
#include "model/account/VRLFiltresSetModelObject.h"
#include "model/account/VRLPosteModelObject.h"
#include "model/account/VRLUserModeModelObject.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/VRLUserTotaux.h"

#include <type_traits>
#include <variant>

namespace {

constexpr int32_t kClassModule = FourCharLo("Modu");

// Which record a node is made for: a new one, the one at an index, or the one of a name.
using Selector = std::variant<std::monostate, int32_t, const Str255*>;

template <typename Make> bool WithSelector(const Selector& selector, Make make)
{
    if (const int32_t* index = std::get_if<int32_t>(&selector))
        return make(*index);
    if (const Str255* const* name = std::get_if<const Str255*>(&selector))
        return make(**name);
    return make();
}

// The filter sheets and filters of an open group; the same refusal as the group's own getters.
VRLUserRecordSets& OpenSets(VRLUserPreferences& group)
{
    VRLUserRecordSets* sets = group.GetRecordSets();
    if (sets == nullptr)
        throw CPException(2, kErrorTextList, kTextGeneralError);
    return *sets;
}

CPResourceSet& ReferencesOf(VRLUserPreferences& group)
{
    return group.GetDizorodSet();
}
CPResourceSet& ModesOf(VRLUserPreferences& group)
{
    return group.GetModesSet();
}
CPResourceSet& CategoriesOf(VRLUserPreferences& group)
{
    return group.GetCategoriesSet();
}
CPResourceSet& DevisesOf(VRLUserPreferences& group)
{
    return group.GetDevisesSet();
}
CPResourceSet& SheetsOf(VRLUserPreferences& group)
{
    return *OpenSets(group).filterSheets;
}
CPResourceSet& PostesOf(VRLUserPreferences& group)
{
    return group.GetPostesSet();
}

// A node over the group's set alone: the selector follows the container. A node without a
// creating form is made by index and name only.
template <typename Node, CPResourceSet& (*kSet)(VRLUserPreferences&)>
bool MakeRecordNode(VRLUserPreferences& group, CPModelObjectPtr& node, const Selector& selector)
{
    return WithSelector(selector, [&](const auto&... which) {
        if constexpr (std::is_constructible_v<Node, CPModelObject&, decltype(which)..., CPResourceSet&>)
            return MakeModelObject<Node>(node, static_cast<CPModelObject&>(group), which..., kSet(group));
        else
            return false;
    });
}

// A node that reads the group's totals: the totals and set first, the selector last.
template <typename Node, CPResourceSet& (*kSet)(VRLUserPreferences&)>
bool MakeTotalsNode(VRLUserPreferences& group, CPModelObjectPtr& node, const Selector& selector)
{
    return WithSelector(selector, [&](const auto&... which) {
        return MakeModelObject<Node>(node, static_cast<CPModelObject&>(group), &group.GetTotaux(),
                                     kSet(group), which...);
    });
}

bool MakeSheetNode(VRLUserPreferences& group, CPModelObjectPtr& node, const Selector& selector)
{
    return WithSelector(selector, [&](const auto&... which) {
        VRLUserRecordSets& sets = OpenSets(group);
        return MakeModelObject<VRLFiltresSetModelObject>(node, static_cast<CPModelObject&>(group),
                                                         &group.GetTotaux(), *sets.filterSheets,
                                                         *sets.filters, which...);
    });
}

// One kind of record element of the group: the set counted (plus the "none" entry of the lists
// that have one), how its node is made, and whether the user may create one.
struct ElementKind {
    int32_t classCode;
    CPResourceSet& (*set)(VRLUserPreferences& group);
    bool countsNone;
    bool creatable;
    bool (*make)(VRLUserPreferences& group, CPModelObjectPtr& node, const Selector& selector);
};

const ElementKind kElementKinds[] = {
    {VRLCompteRefModelObject::kClassCode, &ReferencesOf, false, false,
     &MakeRecordNode<VRLCompteRefModelObject, &ReferencesOf>},
    {VRLUserModeModelObject::kClassCode, &ModesOf, true, true,
     &MakeRecordNode<VRLUserModeModelObject, &ModesOf>},
    {VRLCategorieModelObject::kClassCode, &CategoriesOf, true, true,
     &MakeTotalsNode<VRLCategorieModelObject, &CategoriesOf>},
    {VRLDeviseModelObject::kClassCode, &DevisesOf, false, true,
     &MakeRecordNode<VRLDeviseModelObject, &DevisesOf>},
    {kClassFiltresSet, &SheetsOf, true, true, &MakeSheetNode},
    {VRLPosteModelObject::kClassCode, &PostesOf, false, true,
     &MakeTotalsNode<VRLPosteModelObject, &PostesOf>},
};

const ElementKind* FindElementKind(int32_t classCode)
{
    for (const ElementKind& kind : kElementKinds) {
        if (kind.classCode == classCode)
            return &kind;
    }
    return nullptr;
}

} // namespace

bool VRLUserPreferences::CountElements(int32_t classCode, int32_t& count)
{
    count = 0;
    if (classCode == kClassModule) {
        count = int32_t(mAttached.GetCount());
        return true;
    }
    const ElementKind* kind = FindElementKind(classCode);
    if (kind == nullptr)
        return false;
    count = kind->set(*this).Count() + (kind->countsNone ? 1 : 0);
    return true;
}

bool VRLUserPreferences::GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node)
{
    if (classCode == kClassModule) {
        CPModelObject* module =
            index >= 1 && uint32_t(index) <= mAttached.GetCount() ? GetModuleModelObject(index) : nullptr;
        if (module == nullptr)
            return CPDefinedModelObject::GetElementByIndex(classCode, index, node);
        node.reset(module);
        return true;
    }
    const ElementKind* kind = FindElementKind(classCode);
    if (kind == nullptr)
        return CPDefinedModelObject::GetElementByIndex(classCode, index, node);
    return kind->make(*this, node, Selector(index));
}

bool VRLUserPreferences::GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node)
{
    const ElementKind* kind = FindElementKind(classCode);
    if (kind == nullptr)
        return CPDefinedModelObject::GetElementByName(classCode, name, node);
    return kind->make(*this, node, Selector(&name));
}

bool VRLUserPreferences::CreateElement(int32_t classCode, CPModelObjectPtr& node)
{
    if (classCode == kClassModule)
        return MakeModuleCreator(node);
    const ElementKind* kind = FindElementKind(classCode);
    if (kind == nullptr || !kind->creatable)
        return CPDefinedModelObject::CreateElement(classCode, node);
    return kind->make(*this, node, Selector());
}
