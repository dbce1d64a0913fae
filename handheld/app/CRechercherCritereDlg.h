#pragma once
// The search criteria screen: account, expenses or income, label, number, states, mode,
// category, affectation and budget month, "RAZ", and the two searches. The date, amount and
// value-date criteria keep what the criteria hold (their dialogs are not built yet).

#include "handheld/app/PocketScreen.h"

class CVrlApp;

class CRechercherCritereDlg : public CBareScreen {
public:
    explicit CRechercherCritereDlg(CVrlApp& app);

    void Create(port::gui::DeviceFrame& frame) override;
    void Refresh(bool force) override;
    void Focus() override;

    // Copies the label and number edits into the criteria (cut to 101 and 11 characters).
    void SaveTexts();
    void OnStateButton(int32_t id);
    void OnCommand(int32_t id);
    void OnChoice(int32_t id);

private:
    CVrlApp& mApp;
};
