#pragma once
// A storage-layer container whose group opens its account files as bare accounts, where the
// desktop group opens them through their windows.

#include "foundation/CPFileStream.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinContainer.h"
#include "platform/win/VRLWinUserPreferences.h"

#include <memory>

class WindowlessGroupe : public VRLWinUserPreferences {
public:
    using VRLWinUserPreferences::VRLWinUserPreferences;
    VRLCompte* OpenCompteFile(const CPFileSpec& file) override
    {
        auto compte = std::make_unique<VRLWinCompte>(this, file, false);
        compte->Initialise(false, true);
        return compte.release();
    }
};

class WindowlessContainer : public VRLWinContainer {
public:
    VRLUserPreferences* CreateGroupeDocument(const CPFileSpec& file, bool& isNew) override
    {
        CPFileStream stream(file);
        isNew = !stream.Exists();
        auto* document = new WindowlessGroupe(TheGlobalPreferences, file);
        CurrentGroupe = document;
        return document;
    }
};
