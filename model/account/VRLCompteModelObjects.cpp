// The account as a node of the object model: its elements by class code and its balances.

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/ModelObjectFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCategorieModelObject.h"
#include "model/account/VRLChequierModelObject.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteReportsModelObject.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/account/VRLFiltresSetModelObject.h"
#include "model/account/VRLModeModelObject.h"
#include "model/account/VRLOpAutoModelObject.h"
#include "model/account/VRLOpPredModelObject.h"
#include "model/account/VRLOperationModelObject.h"
#include "model/account/VRLSousOpPredModelObject.h"
#include "model/account/VRLTitreModelObject.h"

#include <span>
#include <variant>

namespace {

// These two kinds are counted from the table below but have no node class there, so asking for one
// of their elements goes to the base class.
constexpr int32_t kClassTauxTVA = FourCharLo("Ttva");
constexpr int32_t kClassAffectation = FourCharLo("Affe");
constexpr int32_t kClassModule = FourCharLo("Modu");

// Property codes that GetPropertyObject answers itself; another code is passed on to
// CPDefinedModelObject.
constexpr FourCharCode kPropertyReport = FourCharLo("cRep");
constexpr FourCharCode kPropertySommes = FourCharLo("cSom");
constexpr FourCharCode kPropertyPlusValues = FourCharLo("cPlu");
constexpr FourCharCode kPropertyBalance = FourCharLo("cTot");
constexpr FourCharCode kPropertyCumulativeBalance = FourCharLo("cSol");

// Which record a node is made for: a new one, the one at an index, or the one of a name.
using Selector = std::variant<std::monostate, int32_t, const Str255*>;

// Calls `make` with the selector's value: nothing, the index or the name.
template <typename Make> bool WithSelector(const Selector& selector, Make make)
{
    // The generic `make` is compiled for all three alternatives, so a node class used with it
    // needs a constructor for an index, for a name and for neither. Selector(3) ends in make(3),
    // Selector(&name) in make(name) and Selector() in make().
    if (const int32_t* index = std::get_if<int32_t>(&selector)) {
        return make(*index);
    }
    // get_if returns a pointer to the held pointer, hence the double dereference. The held name
    // must not be null, which holds for GetElementByName because it passes the address of a
    // reference.
    if (const Str255* const* name = std::get_if<const Str255*>(&selector)) {
        return make(**name);
    }
    return make();
}

// The account's set of that getter, as the counting of its kind takes it.
template <auto kSet> CPResourceSet& SetOf(VRLCompte& compte)
{
    // The getters return their own set types; converting each result to CPResourceSet& gives all
    // of them one signature, so that they fit the same field of ElementKind.
    return (compte.*kSet)();
}

// A record node made with the account's sets of those getters, the selector first.
template <typename Node, auto... kSets>
bool MakeRecordNode(VRLCompte& compte, CPModelObjectPtr& node, const Selector& selector)
{
    // `which` is a pack of zero or one argument, so one lambda serves new, indexed and named
    // nodes. The sets follow in the order of kSets, which has to match the node's constructor.
    return WithSelector(selector, [&](const auto&... which) {
        return MakeModelObject<Node>(node, static_cast<CPModelObject&>(compte), which...,
                                     (compte.*kSets)()...);
    });
}

// A record node that reads the account's totals: the totals and sets first, the selector last.
template <typename Node, auto... kSets>
bool MakeTotalsNode(VRLCompte& compte, CPModelObjectPtr& node, const Selector& selector)
{
    return WithSelector(selector, [&](const auto&... which) {
        // The totals are asked for when the node is made, not when the table is built, since the
        // table is shared by all accounts.
        VRLTotaux* totaux = compte.GetTotaux();
        return MakeModelObject<Node>(node, static_cast<CPModelObject&>(compte), totaux, (compte.*kSets)()...,
                                     which...);
    });
}

// One kind of record element of the account: the set counted (plus one for the kinds that count
// the "none" entry of their lists) and how its node is made; kinds without a node are counted
// only.
struct ElementKind {
    int32_t classCode;
    // A function rather than a set, because the table is constant and the set depends on the
    // account it is called with.
    CPResourceSet& (*set)(VRLCompte& compte);
    // True adds one to the count for the "none" entry, which has no record in the set.
    bool countsNone;
    // Null for a kind that can be counted but not turned into a node; MakeRecordElement tests it
    // before the call.
    bool (*make)(VRLCompte& compte, CPModelObjectPtr& node, const Selector& selector);
};

using C = VRLCompte;

// Class codes must be unique here, as the search stops at the first match. Operations and modules
// are absent because the methods below treat them before they look here. A new record kind needs
// only a row: counting, access by index or name and creation all read it.
const ElementKind kElementKinds[] = {
    {VRLChequierModelObject::kClassCode, &SetOf<&C::GetChequiersSet>, false,
     &MakeRecordNode<VRLChequierModelObject, &C::GetChequiersSet>},
    {VRLOpAutoModelObject::kClassCode, &SetOf<&C::GetOpAutosSet>, false,
     &MakeRecordNode<VRLOpAutoModelObject, &C::GetOpAutosSet, &C::GetAutosSsOpsSet, &C::GetSsOpPredsSet,
                     &C::GetCategoriesSet, &C::GetAffectationsSet, &C::GetModesSet, &C::GetTargetsSet>},
    {VRLOpPredModelObject::kClassCode, &SetOf<&C::GetOpPredsSet>, false,
     &MakeRecordNode<VRLOpPredModelObject, &C::GetOpPredsSet, &C::GetPredSsOpsSet, &C::GetSsOpPredsSet,
                     &C::GetCategoriesSet, &C::GetAffectationsSet, &C::GetModesSet, &C::GetTargetsSet>},
    {VRLSousOpPredModelObject::kClassCode, &SetOf<&C::GetSsOpPredsSet>, false,
     &MakeRecordNode<VRLSousOpPredModelObject, &C::GetSsOpPredsSet, &C::GetCategoriesSet,
                     &C::GetAffectationsSet>},
    {kClassTauxTVA, &SetOf<&C::GetTauxTVASet>, false, nullptr},
    {VRLModeModelObject::kClassCode, &SetOf<&C::GetModesSet>, true,
     &MakeRecordNode<VRLModeModelObject, &C::GetModesSet, &C::GetChequiersSet>},
    {kClassAffectation, &SetOf<&C::GetAffectationsSet>, true, nullptr},
    {VRLCategorieModelObject::kClassCode, &SetOf<&C::GetCategoriesSet>, true,
     &MakeTotalsNode<VRLCategorieModelObject, &C::GetCategoriesSet>},
    {kClassFiltresSet, &SetOf<&C::GetFiltersSetsSet>, true,
     &MakeTotalsNode<VRLFiltresSetModelObject, &C::GetFiltersSetsSet, &C::GetFiltersSet>},
    {VRLTitreModelObject::kClassCode, &SetOf<&C::GetTitresSet>, false,
     &MakeRecordNode<VRLTitreModelObject, &C::GetTitresSet>},
};

const ElementKind* FindElementKind(int32_t classCode)
{
    for (const ElementKind& kind : kElementKinds) {
        if (kind.classCode == classCode) {
            return &kind;
        }
    }
    return nullptr;
}

// The node of a record element, when the kind has nodes.
bool MakeRecordElement(VRLCompte& compte, int32_t classCode, const Selector& selector, CPModelObjectPtr& node)
{
    // False covers an unknown class, a kind without nodes and a maker that fails alike. The
    // callers answer each of these by trying the base class.
    const ElementKind* kind = FindElementKind(classCode);
    return kind != nullptr && kind->make != nullptr && kind->make(compte, node, selector);
}

} // namespace

// The count is 0 from the start, so the caller never reads an old value even if the base class
// leaves it alone. A true result with 0 means a known class without elements.
bool VRLCompte::CountElements(int32_t classCode, int32_t& count)
{
    count = 0;
    if (classCode == kClassOperation) {
        count = GetOperationCount();
        return true;
    }
    if (classCode == kClassModule) {
        count = int32_t(CountDocListeners());
        return true;
    }
    const ElementKind* kind = FindElementKind(classCode);
    if (kind == nullptr) {
        return CPDefinedModelObject::CountElements(classCode, count);
    }
    // With 12 records, modes give 13 because of their "none" entry, while cheque books give 12.
    count = kind->set(*this).Count() + (kind->countsNone ? 1 : 0);
    return true;
}

bool VRLCompte::GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node)
{
    if (classCode == kClassOperation) {
        OperationRecord record;
        int32_t position = 0;
        InitOperation(record);
        // Indexes start at 1. With 5 operations, 0 and 6 are turned away by the range test before
        // the walk through the store begins.
        if (index < 1 || index > GetOperationCount() || !GetNthOperation(int16_t(index), record, position)) {
            return CPDefinedModelObject::GetElementByIndex(classCode, index, node);
        }
        // The node is given the operation's number, not the position the walk found.
        return MakeModelObject<VRLOperationModelObject>(node, *this, *this, int32_t{record.header.number});
    }
    if (classCode == kClassModule) {
        // Modules are numbered from 1 among the document listeners. An index outside that range
        // gives null, without calling GetModuleModelObject.
        CPModelObject* module =
            index >= 1 && uint32_t(index) <= CountDocListeners() ? GetModuleModelObject(index) : nullptr;
        if (module == nullptr) {
            return CPDefinedModelObject::GetElementByIndex(classCode, index, node);
        }
        // The node takes over the pointer just obtained.
        node.reset(module);
        return true;
    }
    // The base class is asked only when no node was made here.
    return MakeRecordElement(*this, classCode, Selector(index), node) ||
           CPDefinedModelObject::GetElementByIndex(classCode, index, node);
}

// Operations and modules have no branch here and no row in the table, so a search for them by name
// goes straight to the base class.
bool VRLCompte::GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node)
{
    return MakeRecordElement(*this, classCode, Selector(&name), node) ||
           CPDefinedModelObject::GetElementByName(classCode, name, node);
}

// The three cases differ: an operation is added to the account at once, a module goes through its
// own creator, and a record kind gets a node made without a selector.
bool VRLCompte::CreateElement(int32_t classCode, CPModelObjectPtr& node)
{
    if (classCode == kClassOperation) {
        OperationRecord record;
        InitOperationForCompte(record, *this, false);
        int32_t position = 0;
        // The add is announced to the listeners before the node exists, so they hear of the
        // operation first.
        AddOperation(record, position, false);
        int32_t number = record.header.number;
        return MakeModelObject<VRLOperationModelObject>(node, *this, *this, number);
    }
    if (classCode == kClassModule) {
        return MakeModuleCreator(node);
    }
    return MakeRecordElement(*this, classCode, Selector(), node) ||
           CPDefinedModelObject::CreateElement(classCode, node);
}

bool VRLCompte::GetPropertyObject(FourCharCode property, CPModelObjectPtr& node)
{
    // Cleared before use and then handed to the one getter the property selects; what that getter
    // returns is passed to the node. The opening balance has a node class of its own, the other
    // four share one.
    MontantSet amounts;
    amounts.Clear();
    switch (property) {
    case kPropertyReport:
        return MakeModelObject<VRLCompteReportsModelObject>(node, *this, GetReport(amounts));
    case kPropertySommes:
        return MakeModelObject<VRLMontantPrevEngPointe>(node, *this, GetSommes(amounts));
    case kPropertyPlusValues:
        return MakeModelObject<VRLMontantPrevEngPointe>(node, *this, GetPlusValues(amounts));
    case kPropertyBalance:
        return MakeModelObject<VRLMontantPrevEngPointe>(node, *this, GetBalance(amounts));
    case kPropertyCumulativeBalance:
        return MakeModelObject<VRLMontantPrevEngPointe>(node, *this, GetCumulativeBalance(amounts));
    default:
        return CPDefinedModelObject::GetPropertyObject(property, node);
    }
}
