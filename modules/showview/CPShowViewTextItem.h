#pragma once
// A line of text of a show view ("TEXT"): placed by an anchor box and justified in it, in a
// font, size and face of its own or of a named style, with an optional black shadow, and, as a
// button, in its own colours while hilited or pushed.

#include "modules/showview/CPShowViewItem.h"
#include "modules/showview/ShowViewRecords.h"

class CPShowViewTextItem : public CPShowViewItem {
public:
    CPShowViewTextItem(CPShowView* owner, int32_t scriptNumber);

    void SetParameter(const Str255& name, const Str255& raw, const Str255& value) override;
    bool IsButton() override { return mIsButton; }
    void Draw(CPGraphicEnv& env, const Rect& view, const Rect& update, int32_t state) override;
    // The shadow and the text, without laying out the frame.
    virtual void PaintText(CPGraphicEnv& env, int32_t state);

    // Sets the environment's font for the state; gives its colour and shadow.
    void PrepareTextStyle(CPGraphicEnv& env, int32_t state, ShowViewColor& color, int16_t& shadow);
    // The colour a colour text gives now: black when it is empty or no colour.
    ShowViewColor GetColor(const Str255& colorText) const;

private:
    bool mIsButton = false;
    Str255 mDisplayText;
    Str255 mFontName;
    Str255 mSizeText;
    Str255 mFaceText;
    Str255 mStyleName;
    uint8_t mHJustify = 1;
    int32_t mLeft = 0;
    int32_t mRight = 0;
    uint8_t mVJustify = 2;
    int32_t mTop = 0;
    int32_t mBottom = 0;
    Str255 mNormalColorText;
    Str255 mHilitedColorText;
    Str255 mPushedColorText;
    int16_t mShadow = 0;
};
