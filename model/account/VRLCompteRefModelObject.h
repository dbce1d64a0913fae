#pragma once
// The model object of one account reference of the group (CPTE), by index or by name. Besides
// the reference's fields it answers where the account's file is, whether the account is open,
// and the open account's own node.

#include "model/account/VRLRecordModelObject_T.h"
#include "model/account/VRLUserCompteDataStructure.h"

class VRLUserPreferences;

constexpr FourCharCode kPropertyCompteFile = FourCharLo("cpsf");
constexpr FourCharCode kPropertyCompteOpen = FourCharLo("open");
constexpr FourCharCode kPropertyCompte = FourCharLo("cpte");

class VRLCompteRefModelObject
    : public VRLRecordModelObject_T<VRLUserCompteDataStructure, FourCharLo("CptA")> {
public:
    // The references are the group's: the container when it is the group, else the open group
    // (CurrentGroupe) when `set` is its reference set.
    VRLCompteRefModelObject(CPModelObject& container, int32_t index, CPResourceSet& set);
    VRLCompteRefModelObject(CPModelObject& container, const Str255& name, CPResourceSet& set);

    // 'cpsf': the path of the account's file, false when it cannot be found (no one is asked);
    // 'open': whether the account is open. A missing record answers as the base does.
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;
    // 'cpte': the open account's own node.
    bool GetPropertyObject(FourCharCode property, CPModelObjectPtr& node) override;

private:
    // The group of the reference and its position there; false for a missing record or a set no
    // group holds.
    bool FindReference(VRLUserPreferences*& group, int16_t& position);

    VRLUserPreferences* mGroupe;
};
