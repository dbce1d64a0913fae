#pragma once
// What the group's balances and securities windows share: a group module over one report table,
// a main instance (the one the group records, the only one that stores its settings), a display
// currency mirrored in the toolbar's currency list, and printing between a header band titled by
// the module and a page-number footer.

#include "modules/common/VRLUserModule.h"

#include <cstdint>

class CPTableView;
class VRLListMenuControl;

class VRLUserTableModule : public VRLUserModule {
public:
    VRLUserTableModule(VRLUserPreferences* groupe, uint8_t kind, int16_t pageSetupId, bool mainInstance);

    bool IsMainInstance() const { return mMainInstance; }

    // Made by the window layer.
    virtual CPTableView* GetTableView() = 0;
    virtual VRLListMenuControl* GetDevisePopup() = 0;
    // The code of the group currency selected in the currency list (the display currency without
    // a list).
    virtual FourCharCode GetPopupDevise();
    // Selects the currency in the list; 0 selects the reference currency.
    virtual void ShowDeviseInPopup(FourCharCode code);

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    uint32_t GetPrintedState() override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

protected:
    // The title of the printed pages' header.
    virtual Str255& GetPrintTitle(Str255& title);
    // The window takes text `index` of the frame titles with ^1 the group's name.
    void SetWindowTitle(int16_t index);

private:
    bool mMainInstance;
};
