#pragma once
// The balances of the statement window, on two pages of a sliding strip: the bank balance (the
// ticked operations), the balance on the bank's site and their difference; in a card mode the
// card outstanding to tick, what was ticked and what remains. The page follows the module's
// card mode, and sliding the strip switches it. A double click on the bank balance opens its
// operations, on the site's balance asks for it; a figure drags as text.

#include "foundation/CPListener.h"
#include "modules/register/VRLSlidingPanels.h"

class VRLCompte;
class VRLCompteTel;

class VRLTelSoldesView : public VRLSlidingPanels, public CPListener {
public:
    VRLTelSoldesView(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                     const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLTelSoldesView() override;

    int16_t GetPanelCount() override { return 2; }
    int16_t GetCurrentPanel() override;
    int16_t SetCurrentPanel(int16_t page) override;
    void DrawPanel(CPGraphicEnv& env, int16_t page, const Rect& content) override;
    void AdjustPanelCursor(int16_t page, const Rect& content, Point where, int32_t modifiers) override;
    bool ClickPanel(CPGraphicEnv& env, int16_t page, const Rect& content, Point where,
                    int32_t modifiers) override;
    bool GetPanelHelpText(int16_t, const Rect&, Point, Str255&) override { return false; }
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // The figure of cell 1 to 3 of a page: its amount, whether it is shown, the label base and
    // the palette colour.
    void GetPanelValue(int16_t page, int16_t cell, double& amount, bool& shown, int16_t& labelBase,
                       int16_t& colour);
    // The text a cell shows: the amount, or "-,--" for a figure not shown.
    Str255 GetCellText(int16_t page, int16_t cell);
    void OpenBankBalanceDetail();

private:
    VRLCompte* mCompte;
    VRLCompteTel* mModule;
};
