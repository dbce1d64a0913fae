#pragma once
// The item of a static text: its text set at run time, a font of its own, a colour and a
// usable flag (the text shows greyed while not usable), and a click on it reported as a hit.

#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "ui/dialogs/CPDialogItem.h"
#include "ui/views/TextStyle.h"

namespace port::gui {
struct ControlFont;
}

class CPDialogStaticTextItem : public CPDialogItem {
public:
    CPDialogStaticTextItem(CPDialog* dialog, int32_t controlId, const Str255& text, bool usable);
    CPDialogStaticTextItem(CPDialog* dialog, int32_t controlId, bool usable);
    ~CPDialogStaticTextItem() override;

    void SetText(const Str255& text);
    // At most 254 characters of the control.
    void GetText(Str255& text) const;
    // Family 0 or 1 the dialog face, 2 and above the second face; size code in points, with
    // the codes 9 to 12 of the dialog face standing for 8, 9, 9 and 10 points.
    void SetFont(int16_t family, int16_t sizeCode, int16_t style);
    void SetColor(const CPRGBColor& color);
    void SetUsable(bool usable);
    bool IsUsable() const { return mUsable; }

    // The font SetFont makes of its arguments.
    static port::gui::ControlFont MakeFont(int16_t family, int16_t sizeCode, int16_t style);

    CPMessageAnswer PreTranslateMessage(const CPDialogMessage& message) override;

private:
    void ApplyColor();

    Str255 mText;
    int16_t mFontFamily = 0;
    int16_t mFontSize = 12;
    int16_t mFontStyle = 0;
    CPRGBColor mColor;
    bool mUsable = true;
    bool mHasFont = false;
};

// A static text showing a number as the number fields do.
class CPDialogNumStaticItem : public CPDialogStaticTextItem {
public:
    CPDialogNumStaticItem(CPDialog* dialog, int32_t controlId, double value, int16_t decimals,
                          bool groupThousands);

private:
    double mValue;
    int16_t mDecimals;
    bool mGroupThousands;
};
