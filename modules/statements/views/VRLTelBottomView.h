#pragma once
// The strip under the statement window's lists: "Préférences" (the account's properties on its
// "Internet", "Modes" or "Libellés" pane), "Couleur" (the rows' colouring) and the totals of the
// selected lines and operations with their difference, computed at each drawing.

#include "foundation/CPListener.h"
#include "foundation/Str255.h"
#include "ui/views/CPView.h"

#include <cstdint>

class VRLCompte;
class VRLCompteTel;

// The colouring menu (43): item n from 1 stores code n; code to item and back.
int16_t TelColorModeToItem(uint8_t code);
uint8_t TelColorItemToMode(int16_t item);

class VRLTelBottomView : public CPView, public CPListener {
public:
    static constexpr int16_t kPreferencesRight = 80;
    static constexpr int16_t kColourRight = 160;

    VRLTelBottomView(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                     const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLTelBottomView() override;

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // The totals text of the selections, empty when nothing is selected.
    Str255 GetSelectionText();

private:
    VRLCompte* mCompte;
    VRLCompteTel* mModule;
};
