/*
 * Keeps the text, font, colour and usable state given to a static text and passes them to its
 * control when there is one. Colour and usability meet in ApplyColor, which hands both to the
 * window in one call, so changing either keeps the other. A font set on the control stays until
 * the destructor restores the former one. The number item formats its value once, in its
 * constructor, and is a plain static text from then on.
 */
#include "ui/dialogs/CPDialogStaticTextItem.h"

#include "foundation/NumberDateTexts.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialog.h"

#include <string>

namespace {

constexpr int32_t kScreenDotsPerInch = 96;
constexpr int32_t kPointsPerInch = 72;
constexpr int16_t kSecondFamily = 2;

// Adding half the divisor rounds to the nearest pixel: 8 points give 804 / 72 = 11, and 10 points
// give 996 / 72 = 13.
int32_t PixelHeight(int32_t points)
{
    return (points * kScreenDotsPerInch + kPointsPerInch / 2) / kPointsPerInch;
}

} // namespace

CPDialogStaticTextItem::CPDialogStaticTextItem(CPDialog* dialog, int32_t controlId, const Str255& text,
                                               bool usable)
    : CPDialogItem(dialog, controlId)
{
    SetText(text);
    // The flag starts true, so passing true returns early and no colour is applied here; passing
    // false applies the default colour as greyed.
    SetUsable(usable);
}

CPDialogStaticTextItem::CPDialogStaticTextItem(CPDialog* dialog, int32_t controlId, bool usable)
    : CPDialogStaticTextItem(dialog, controlId, Str255(), usable)
{
}

CPDialogStaticTextItem::~CPDialogStaticTextItem()
{
    if (mHasFont && mHasControl)
        mDialog->GetWindow()->RestoreControlFont(mControlId);
}

void CPDialogStaticTextItem::SetText(const Str255& text)
{
    mText = text;
    if (mHasControl)
        mDialog->GetWindow()->SetControlText(mControlId, std::string(text.View()));
}

void CPDialogStaticTextItem::GetText(Str255& text) const
{
    // Reads the control and not the kept copy, so an item without a control gives an empty text.
    const std::string value = mHasControl ? mDialog->GetWindow()->GetControlText(mControlId) : std::string();
    text = Str255::FromBytes(std::string_view(value).substr(0, 254));
}

port::gui::ControlFont CPDialogStaticTextItem::MakeFont(int16_t family, int16_t sizeCode, int16_t style)
{
    port::gui::ControlFont font;
    const bool dialogFace = family < kSecondFamily;
    font.face = dialogFace ? "MS Sans Serif" : "Arial";
    int32_t points = sizeCode;
    int32_t extra = 0;
    // Codes outside 9 to 12 keep their value as points and gain one pixel: code 14 gives 19 + 1 =
    // 20 pixels, while code 12 becomes 10 points, 13 pixels. The second face takes 12 as 12
    // points, 16 pixels.
    if (dialogFace) {
        if (sizeCode == 9)
            points = 8;
        else if (sizeCode == 10 || sizeCode == 11)
            points = 9;
        else if (sizeCode == 12)
            points = 10;
        else
            extra = 1;
    }
    font.pixelHeight = PixelHeight(points) + extra;
    font.weight = (style & kTextStyleBold) ? (dialogFace ? 700 : 800) : 400;
    font.italic = style & kTextStyleItalic;
    font.underline = style & kTextStyleUnderline;
    return font;
}

void CPDialogStaticTextItem::SetFont(int16_t family, int16_t sizeCode, int16_t style)
{
    mFontFamily = family;
    mFontSize = sizeCode;
    mFontStyle = style;
    if (!mHasControl)
        return;
    mDialog->GetWindow()->SetControlFont(mControlId, MakeFont(family, sizeCode, style));
    // Set once the control has received a font, so the destructor restores nothing that was not
    // replaced.
    mHasFont = true;
}

void CPDialogStaticTextItem::SetColor(const CPRGBColor& color)
{
    mColor = color;
    ApplyColor();
    Invalidate();
}

void CPDialogStaticTextItem::SetUsable(bool usable)
{
    if (usable == mUsable)
        return;
    mUsable = usable;
    ApplyColor();
    Invalidate();
}

void CPDialogStaticTextItem::ApplyColor()
{
    if (!mHasControl)
        return;
    // The high byte of each component is kept, red uppermost: red 0xFFFF, green 0x8000 and blue 0
    // give 0xFF8000.
    const uint32_t rgb =
        ((mColor.red >> 8) & 0xFF) << 16 | ((mColor.green >> 8) & 0xFF) << 8 | ((mColor.blue >> 8) & 0xFF);
    mDialog->GetWindow()->SetTextColor(mControlId, rgb, !mUsable);
}

CPMessageAnswer CPDialogStaticTextItem::PreTranslateMessage(const CPDialogMessage& message)
{
    if (message.kind == CPDialogMessageKind::kLButtonUp)
        ReportHit();
    return CPDialogItem::PreTranslateMessage(message);
}

CPDialogNumStaticItem::CPDialogNumStaticItem(CPDialog* dialog, int32_t controlId, double value,
                                             int16_t decimals, bool groupThousands)
    : CPDialogStaticTextItem(dialog, controlId, true), mValue(value), mDecimals(decimals),
      mGroupThousands(groupThousands)
{
    uint8_t text[kPStringMax + 1];
    // A negative number of decimals counts as 0; cast directly, -1 would ask for 65535.
    SetText(Str255(NumberToPString(mValue, text, uint16_t(mDecimals < 0 ? 0 : mDecimals), mGroupThousands)));
}
