#pragma once
// The strip along the bottom of the register: four pop-up boxes ("Préférences", "Couleur",
// "Sélection", the counter mode) and the figure of the counter mode (a total with its two
// sides, or in the counting mode the selected, listed and held operations).

#include "foundation/CPListener.h"
#include "ui/views/CPPlacardView.h"

class VRLCompte;
class VRLCompteList;

// The colouring kinds of the "Couleur" menu by position (1 to 6) and back.
uint8_t ColourKindOfMenuItem(int16_t item);
int16_t MenuItemOfColourKind(uint8_t kind);

class VRLListBottomView : public CPPlacardView, public CPListener {
public:
    static constexpr int16_t kBoxRight[4] = {80, 160, 240, 320};

    VRLListBottomView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                      const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLListBottomView() override;

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    Str255 GetModeLabel();
    Str255 GetFigureText();

private:
    void PrefsMenu(Point where);
    void ColourMenu(Point where);
    void SelectionMenu(Point where, bool shift);
    void CounterMenu(Point where);

    VRLCompte* mCompte;
    VRLCompteList* mModule;
};
