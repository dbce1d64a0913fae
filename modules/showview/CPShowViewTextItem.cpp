#include "modules/showview/CPShowViewTextItem.h"

#include "foundation/MacWinText.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "modules/showview/CPShowView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/TextDrawing.h"

namespace {

constexpr int16_t kDefaultSize = 12;

int32_t Number(const Str255& value)
{
    return stored::PStringToInteger(value.GetPtr());
}

void ReadJustify(const Str255& value, uint8_t& justify, std::string_view start, std::string_view end)
{
    const std::string_view word = value.View();
    if (ShowViewSameWord(word, start))
        justify = 1;
    else if (ShowViewSameWord(word, end))
        justify = 2;
    else if (ShowViewSameWord(word, "CENTER"))
        justify = 3;
    else if (ShowViewSameWord(word, "FULL"))
        justify = 4;
}

} // namespace

CPShowViewTextItem::CPShowViewTextItem(CPShowView* owner, int32_t scriptNumber) : CPShowViewItem(owner, scriptNumber)
{
}

void CPShowViewTextItem::SetParameter(const Str255& name, const Str255& raw, const Str255& value)
{
    const std::string_view key = name.View();
    auto is = [key](std::string_view word) { return ShowViewSameWord(key, word); };
    if (key == "TYPE")
        mIsButton = ShowViewSameWord(value.View(), "BTN");
    else if (is("HPOS"))
        mLeft = mRight = Number(value);
    else if (is("VPOS"))
        mTop = mBottom = Number(value);
    else if (is("LEFT"))
        mLeft = Number(value);
    else if (is("RIGHT"))
        mRight = Number(value);
    else if (is("TOP"))
        mTop = Number(value);
    else if (is("BOTTOM"))
        mBottom = Number(value);
    else if (is("TEXT"))
        mDisplayText = value;
    else if (is("FONT"))
        mFontName = value;
    else if (is("SIZE"))
        mSizeText = value;
    else if (is("FACE"))
        mFaceText = value;
    else if (is("STYLE"))
        mStyleName = value;
    else if (is("SHADOW"))
        mShadow = int16_t(Number(value));
    else if (is("HJUSTIF"))
        ReadJustify(value, mHJustify, "LEFT", "RIGHT");
    else if (is("VJUSTIF"))
        ReadJustify(value, mVJustify, "TOP", "BOTTOM");
    else if (is("COLOR"))
        mNormalColorText = raw;
    else if (is("HILITED"))
        mHilitedColorText = raw;
    else if (is("PUSHED"))
        mPushedColorText = raw;
    else
        CPShowViewItem::SetParameter(name, raw, value);
}

ShowViewColor CPShowViewTextItem::GetColor(const Str255& colorText) const
{
    ShowViewColor color;
    if (colorText.GetLength() == 0)
        return color;
    ShowViewColor parsed;
    if (CPShowView::ParseColor(Expand(colorText), parsed))
        color = parsed;
    return color;
}

void CPShowViewTextItem::PrepareTextStyle(CPGraphicEnv& env, int32_t state, ShowViewColor& color, int16_t& shadow)
{
    int16_t font = 0;
    int16_t size = kDefaultSize;
    int16_t face = 0;
    color = ShowViewColor{};
    shadow = 0;
    int32_t styleNumber = 0;
    Str255 styleText;
    if (mStyleName.GetLength() > 0 && mOwner->FindStyle(mStyleName, styleNumber, styleText))
        mOwner->ApplyTextStyle(styleText, state, font, size, face, color, shadow);
    if (mFontName.GetLength() > 0)
        font = FontIdFromName(Expand(mFontName).GetPtr());
    if (mSizeText.GetLength() > 0)
        size = int16_t(stored::PStringToInteger(Expand(mSizeText).GetPtr()));
    if (mShadow > 0)
        shadow = mShadow;
    if (state == kShowViewStateNormal && mNormalColorText.GetLength() > 0)
        color = GetColor(mNormalColorText);
    else if (state == kShowViewStateHilited && mHilitedColorText.GetLength() > 0)
        color = GetColor(mHilitedColorText);
    else if (state == kShowViewStatePushed && mPushedColorText.GetLength() > 0)
        color = GetColor(mPushedColorText);
    const std::string_view letters = mFaceText.View();
    if (letters.find('B') != std::string_view::npos)
        face |= 1;
    if (letters.find('I') != std::string_view::npos)
        face |= 4;
    if (letters.find('U') != std::string_view::npos)
        face |= 2;
    SetTextStyle(env, font, size, face, 0);
}

void CPShowViewTextItem::Draw(CPGraphicEnv& env, const Rect&, const Rect&, int32_t state)
{
    ShowViewColor color;
    int16_t shadow = 0;
    PrepareTextStyle(env, state, color, shadow);
    const int32_t ascent = GetFontAscent(env);
    const int32_t descent = GetFontDescent(env);
    const int32_t width = StringWidth(env, mDisplayText.GetPtr());
    int32_t left = mLeft;
    int32_t right = mLeft + width;
    if (mHJustify == 2) {
        left = mRight - width;
        right = mRight;
    } else if (mHJustify == 3) {
        const int32_t centre = (mLeft + mRight) / 2;
        left = centre - width / 2;
        right = centre + width / 2;
    }
    int32_t top = mBottom - ascent;
    int32_t bottom = mBottom + descent;
    if (mVJustify == 1) {
        top = mTop;
        bottom = mTop + ascent + descent;
    } else if (mVJustify == 3) {
        top = (mTop + mBottom) / 2 - (ascent + descent) / 2;
        bottom = top + ascent + descent;
    }
    right += mShadow + ascent + descent;
    bottom += mShadow;
    mFrame = Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
    PaintText(env, state);
}

void CPShowViewTextItem::PaintText(CPGraphicEnv& env, int32_t state)
{
    ShowViewColor color;
    int16_t shadow = 0;
    PrepareTextStyle(env, state, color, shadow);
    Str255 text = mDisplayText;
    ConvertMacToWinText(text);
    if (shadow > 0) {
        SetForeColor(env, 0, 0, 0);
        DrawTextInBox(env, mHJustify, int16_t(mLeft + shadow), int16_t(mRight + shadow), mVJustify,
                      int16_t(mTop + shadow), int16_t(mBottom + shadow), text.GetPtr());
    }
    SetForeColor(env, color.red, color.green, color.blue);
    DrawTextInBox(env, mHJustify, int16_t(mLeft), int16_t(mRight), mVJustify, int16_t(mTop), int16_t(mBottom),
                  text.GetPtr());
}
