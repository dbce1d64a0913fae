#pragma once
// The "Affichage" page of the group preferences: the decimals of amounts, security quantities
// and analysis amounts, the thousands separator and the three list options. The pane holds its
// copy; OK writes all seven settings into the group, each setter broadcasting.

#include "ui/dialogs/CPPrefsPane.h"

#include <cstdint>

class VRLUserPreferences;

struct VRLUserDisplaySettings {
    int16_t amountDecimals = 2;
    int16_t quantityDecimals = 5;
    int16_t analysisDecimals = 0;
    bool thousands = false;
    bool columnSeparators = true;
    bool rowSeparators = true;
    bool listingEffect = true;
};

class VRLUserParamsPane : public CPPrefsPane {
public:
    static constexpr int16_t kPaneId = 3;

    VRLUserParamsPane(CPPrefsDialog* dialog, VRLUserPreferences& groupe);

    bool CanRestoreDefaults() override { return true; }
    bool CanRevert() override { return true; }
    void SaveChanges() override;
    int32_t Run(int16_t idBase, const void* request) override;

    const VRLUserDisplaySettings& GetSettings() const { return mSettings; }

private:
    VRLUserPreferences& mGroupe;
    VRLUserDisplaySettings mSettings;
};
