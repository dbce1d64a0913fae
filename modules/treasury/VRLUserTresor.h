#pragma once
// The group's cash-flow module ("Trésorerie globale"): the final, real and bank curves of the
// group totals (the open accounts marked "Tresorerie", in the reference currency) over a period
// of whole months, at half an account window's vertical scale. Its settings are the group's
// 'PREF' record 1016; only the group's own module writes them back.

#include "modules/common/VRLUserModule.h"
#include "modules/treasury/VRLTresorDisplay.h"

#include <cstdint>

class VRLDetailFilter;

constexpr int16_t kUserTresorKind = 1016;
constexpr int32_t kCmdOpenUserTresor = 2011;

class VRLUserTresor : public VRLUserModule, public VRLTresorDisplay {
public:
    // `owner`: the group's own module (the group points to it while it lives).
    VRLUserTresor(VRLUserPreferences* groupe, bool owner);
    ~VRLUserTresor() override;

    // Once the window and its panes exist: started, titled, computed, cursor on now.
    virtual void OpenWindow();
    void RecomputeCurve() override;
    // The pointé operations of the group up to the cursor date, or over the selected period.
    void OpenSelectionDetail() override;
    virtual void OpenDetail(VRLDetailFilter* filter);
    bool IsOwner() const { return mOwner; }

    VRLModule& GetTresorModule() override { return *this; }
    VRLTotaux* GetTresorTotaux() override;
    bool ConvertsAmounts() override;
    double ConvertShown(double amount) override;
    FourCharCode GetSymbolDevise() override;
    double ZoomScale() const override { return 0.25 / 1000.0; }

    void SetShownStates(bool prevu, bool engage, bool pointe) override;
    bool IsPrevuShown() override { return mPrefs.countPrevu != 0; }
    bool IsEngageShown() override { return mPrefs.countEngage != 0; }
    bool IsPointeShown() override { return mPrefs.countPointe != 0; }
    void SetDevise(FourCharCode code) override;
    FourCharCode GetDevise() override;
    FourCharCode GetModuleCode() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    uint32_t GetPrintedState() override { return GetTresorPrintedState(); }
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

private:
    void SettingsChanged() override;

    bool mOwner;
};
