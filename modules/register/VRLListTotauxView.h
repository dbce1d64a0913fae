#pragma once
// The register's totals pane: the totals of the listed operations by state ("Pointé",
// "Engagé", "Prévu", "Total") or by side ("Dépense", "Recette", "Total"), in the display
// currency too. The register keeps the sums; the pane reads them at each drawing.

#include "foundation/CPListener.h"
#include "model/account/MontantSet.h"
#include "modules/register/VRLSlidingPanels.h"

class VRLCompte;
class VRLCompteList;

int16_t TotalsPanelFromIndex(uint8_t index);
uint8_t TotalsIndexFromPanel(int16_t panel);
int16_t CountTotalsCells(int16_t panel);

class VRLListTotauxView : public VRLSlidingPanels, public CPListener {
public:
    VRLListTotauxView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                      const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLListTotauxView() override;

    int16_t GetPanelCount() override { return 2; }
    int16_t GetCurrentPanel() override;
    int16_t SetCurrentPanel(int16_t panel) override;
    void DrawPanel(CPGraphicEnv& env, int16_t panel, const Rect& content) override;
    void AdjustPanelCursor(int16_t panel, const Rect& content, Point where, int32_t modifiers) override;
    bool ClickPanel(CPGraphicEnv& env, int16_t panel, const Rect& content, Point where,
                    int32_t modifiers) override;
    bool GetPanelHelpText(int16_t panel, const Rect& content, Point where, Str255& text) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    void SetPrintTotals(const ExtMontantSet& totals, const MontantDepRec& vat);
    // False, outputs untouched, for a cell outside the panel.
    bool GetCellValue(int16_t panel, int16_t cell, double& value, int16_t& caption, int16_t& colour);
    // The cell's texts as drawn in a cell `width` pixels wide: the amount text and the caption
    // (empty when only the converted amount fits).
    void CellTexts(CPGraphicEnv& env, int16_t width, double value, int16_t caption, Str255& amountText,
                   Str255& captionText);
    void OpenCellDetail(int16_t cell);

private:
    VRLCompte* mCompte;
    VRLCompteList* mModule;
    ExtMontantSet mPrintTotals;
    MontantDepRec mPrintVatTotals;
};
