#pragma once
// The totals strip across the top of a detail window: the lines' totals by state ("Pointé",
// "Engagé", "Prévu", "Total") or by sign ("Dépense", "Recette", "Total"), in the display
// currency too; the panel follows the module's colour mode. A double click on a cell opens the
// sub-detail of that total.

#include "foundation/CPListener.h"
#include "modules/register/VRLSlidingPanels.h"

class VRLDetail;

class VRLDetailTotauxView : public VRLSlidingPanels, public CPListener {
public:
    VRLDetailTotauxView(VRLDetail& module, port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                        uint32_t childId);
    ~VRLDetailTotauxView() override;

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
    // Amount, caption (text 37400 + caption) and colour of a cell; false outside the panel.
    bool GetCellValue(int16_t panel, int16_t cell, double& value, int16_t& caption, int16_t& colour);
    // Draws the current panel into a band of a printed page.
    void PrintPanel(CPGraphicEnv& env, const Rect& band);

private:
    void DrawCells(CPGraphicEnv& env, int16_t panel, const Rect& content, bool printing);
    // A printed cell whose label and figures do not share one line: the label above them.
    void DrawOnTwoLines(CPGraphicEnv& env, const Rect& rect, const Str255& label, const Str255& amount,
                        const Str255* converted);
    VRLDetail& mModule;
};
