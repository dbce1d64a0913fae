#pragma once
// The register's balances pane: one of the account's five balance lines (reports, sums,
// latent gains, totals, balances) in three cells by state, in the account's currency and, when
// the register shows another, converted. The strip slides to the line the register parameters
// name; its menu changes the line or hides the pane; a double click opens what a cell sums.

#include "foundation/CPListener.h"
#include "model/account/MontantSet.h"
#include "modules/register/VRLSlidingPanels.h"

class VRLCompte;
class VRLCompteList;

class VRLListSoldesView : public VRLSlidingPanels, public CPListener {
public:
    static constexpr int16_t kLineCount = 5;

    VRLListSoldesView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                      const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLListSoldesView() override;

    int16_t GetPanelCount() override { return kLineCount; }
    int16_t GetCurrentPanel() override;
    int16_t SetCurrentPanel(int16_t line) override;
    void DrawPanel(CPGraphicEnv& env, int16_t line, const Rect& content) override;
    void AdjustPanelCursor(int16_t line, const Rect& content, Point where, int32_t modifiers) override;
    bool ClickPanel(CPGraphicEnv& env, int16_t line, const Rect& content, Point where,
                    int32_t modifiers) override;
    bool GetPanelHelpText(int16_t line, const Rect& content, Point where, Str255& text) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    // On paper the five lines stand one under the other, whatever line the screen shows.
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;

    // The amount, label base and colour of cell 1 (pointé), 2 (engagé) or 3 (prévu) of a line.
    void GetCellValue(int16_t line, int16_t cell, double& amount, int16_t& labelBase, int16_t& colour);
    // The text of a cell's amount: "amount sym", or "amount sym (converted dsym)".
    Str255 AmountText(double amount);
    void OpenCellDetail(uint8_t state);

private:
    void DrawBalanceCell(CPGraphicEnv& env, const Rect& band, int16_t cell, double amount, int16_t labelBase,
                         int16_t colour);

    VRLCompte* mCompte;
    VRLCompteList* mModule;
};
