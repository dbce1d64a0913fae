/*
 * Answers property requests on one account reference by finding its group and its position there,
 * then asking the group about the file or the open document. FindReference guards both property
 * methods; codes not handled here, and references it cannot resolve, go to the base class. The
 * position is worked out anew at each request, so it follows changes in the set.
 */
#include "model/account/VRLCompteRefModelObject.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"

// The cast gives null when the container is not a group, and FindReference then falls back on
// CurrentGroupe.
VRLCompteRefModelObject::VRLCompteRefModelObject(CPModelObject& container, int32_t index, CPResourceSet& set)
    : VRLRecordModelObject_T(container, index, set), mGroupe(dynamic_cast<VRLUserPreferences*>(&container))
{
}

VRLCompteRefModelObject::VRLCompteRefModelObject(CPModelObject& container, const Str255& name,
                                                 CPResourceSet& set)
    : VRLRecordModelObject_T(container, name, set), mGroupe(dynamic_cast<VRLUserPreferences*>(&container))
{
}

bool VRLCompteRefModelObject::FindReference(VRLUserPreferences*& group, int16_t& position)
{
    group = mGroupe != nullptr ? mGroupe : CurrentGroupe;
    if (group == nullptr || !RecordExists())
        return false;
    CPResourceSet& references = group->GetDizorodSet();
    // A position means something only in the group's own set: the same id in another set would
    // lead to an unrelated account.
    if (&references != &GetResourceSet())
        return false;
    position = int16_t(references.PositionOf(GetRecordId()));
    return true;
}

bool VRLCompteRefModelObject::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    VRLUserPreferences* group = nullptr;
    int16_t position = 0;
    if ((property != kPropertyCompteFile && property != kPropertyCompteOpen) ||
        !FindReference(group, position))
        return VRLRecordModelObject_T::GetProperty(property, value);
    if (property == kPropertyCompteOpen) {
        VRLCompte* document = nullptr;
        value = CPPropertyValue::Flag(group->FindOpenCompteDocument(position, document, false));
        return true;
    }
    CPFileSpec file;
    // Once the reference is resolved, a file that cannot be located answers false directly,
    // without trying the base class, and leaves the value as it was.
    if (!group->GetCompteRef(position, file, false))
        return false;
    Str255 path;
    FileSpecToPath(file, path.GetPtr());
    value = CPPropertyValue::Text(path);
    return true;
}

bool VRLCompteRefModelObject::GetPropertyObject(FourCharCode property, CPModelObjectPtr& node)
{
    VRLUserPreferences* group = nullptr;
    int16_t position = 0;
    VRLCompte* document = nullptr;
    // An account that is not open is left to the base class.
    if (property != kPropertyCompte || !FindReference(group, position) ||
        !group->FindOpenCompteDocument(position, document, false) || document == nullptr)
        return VRLRecordModelObject_T::GetPropertyObject(property, node);
    node.reset(static_cast<CPModelObject*>(document));
    return true;
}
