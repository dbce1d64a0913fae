#pragma once
// The "Sauvegardes" page of the group preferences: automatic backup on or off, the day of the
// next one and the days between two (1 to 90). The pane holds a copy that reaches the group
// only at OK.

#include "model/group/GroupModulePrefs.h"
#include "ui/dialogs/CPPrefsPane.h"

class VRLUserPreferences;

constexpr int32_t kBackupIntervalMinimum = 1;
constexpr int32_t kBackupIntervalMaximum = 90;
constexpr int32_t kBackupIntervalDefault = 7;

class VRLUserBackupPane : public CPPrefsPane {
public:
    static constexpr int16_t kPaneId = 4;

    VRLUserBackupPane(CPPrefsDialog* dialog, VRLUserPreferences& groupe);

    bool CanRestoreDefaults() override { return true; }
    bool CanRevert() override { return true; }
    void SaveChanges() override;
    int32_t Run(int16_t idBase, const void* request) override;

    const BackupPrefs& GetSettings() const { return mSettings; }

private:
    VRLUserPreferences& mGroupe;
    BackupPrefs mSettings;
};
