#pragma once
// The "Couleurs" page of the group preferences: the group's 32 named colours as a record-set
// pane. Every change goes into the palette at once; "Défaut" turns colours 12 to 32 black.

#include "ui/dialogs/CPResourceSetPane.h"

class VRLUserPreferences;

class VRLUserColorsPane : public CPResourceSetPane {
public:
    VRLUserColorsPane(CPPrefsDialog* dialog, VRLUserPreferences& groupe, const CPDataStructure* description);

    bool CanRestoreDefaults() override { return true; }
    void RestoreDefaults() override;

private:
    VRLUserPreferences& mGroupe;
};
