#pragma once
// The strip along the bottom of a detail window: how many lines the list holds, how many are
// selected, and the net total of the selected lines with its expense and income sums.

#include "foundation/CPListener.h"
#include "ui/views/CPView.h"

class VRLDetail;

// "2 lignes, 2 sélectionnée(s) pour un total de 20,00 (-30,00 ; +50,00)".
Str255 DetailBottomText(int32_t rows, int32_t selected, double income, double expense);

class VRLDetailBottomView : public CPView, public CPListener {
public:
    VRLDetailBottomView(VRLDetail& module, port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                        uint32_t childId);
    ~VRLDetailBottomView() override;
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t) override { return false; }
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    // Drawn again when the lines come or go (a rebuild, a line added or removed): the count it
    // shows is the list's of now, not of its last paint.
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    Str255 GetText();

private:
    VRLDetail& mModule;
};
