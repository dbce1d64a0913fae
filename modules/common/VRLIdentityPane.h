#pragma once
// The "Identité" page of the group and account preferences: surname, first name, address,
// postal code, town, country, telephone, fax and e-mail of the holder (the company line is kept
// but never shown). The pane holds its copy; a subclass reads its document's identity when built
// and writes the copy back at OK.

#include "model/account/AccountRecords.h"
#include "ui/dialogs/CPPrefsPane.h"

class VRLCompte;
class VRLUserPreferences;

class VRLIdentityPane : public CPPrefsPane {
public:
    static constexpr int16_t kPaneId = 2;

    VRLIdentityPane(CPPrefsDialog* dialog, bool groupCopy, int16_t nameList, int16_t nameIndex,
                    int16_t titleList, int16_t titleIndex);

    bool CanRestoreDefaults() override { return true; }
    bool CanRevert() override { return true; }
    int32_t Run(int16_t idBase, const void* request) override;

    const VRLOwnerAddress& GetAddress() const { return mAddress; }

protected:
    // What "Revenir" shows: the held copy, unless a subclass keeps the values it started with.
    virtual const VRLOwnerAddress& GetRevertAddress() const { return mAddress; }

    VRLOwnerAddress mAddress;

private:
    bool mGroupCopy;
};

// The group's identity page.
class VRLUserIdentityPane : public VRLIdentityPane {
public:
    VRLUserIdentityPane(CPPrefsDialog* dialog, VRLUserPreferences& groupe);
    void SaveChanges() override;

private:
    VRLUserPreferences& mGroupe;
};

// The account's identity page: the copy buttons exchange the identity with the open group, and
// "Revenir" goes back to the account's identity as the window found it.
class VRLCompteIdentityPane : public VRLIdentityPane {
public:
    VRLCompteIdentityPane(CPPrefsDialog* dialog, VRLCompte& compte);
    void SaveChanges() override;

protected:
    const VRLOwnerAddress& GetRevertAddress() const override { return mStart; }

private:
    VRLCompte& mCompte;
    VRLOwnerAddress mStart;
};
