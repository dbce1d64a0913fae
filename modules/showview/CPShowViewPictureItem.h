#pragma once
// A picture of a show view ("PICT"): aligned and offset in the view, repeated in cells across
// and down, and, as a button, with pictures of its own for the hilited and pushed states. Its
// file names and folder are kept as written and resolved at every draw.

#include "foundation/ScriptLocation.h"
#include "modules/showview/CPShowViewItem.h"

class CPShowViewPictureItem : public CPShowViewItem {
public:
    static constexpr int16_t kAlignStart = 1; // left, top
    static constexpr int16_t kAlignEnd = 2;   // right, bottom
    static constexpr int16_t kAlignCentre = 3;
    static constexpr int32_t kNaturalSize = -1;
    static constexpr uint16_t kAsManyAsNeeded = 65535;

    CPShowViewPictureItem(CPShowView* owner, int32_t scriptNumber, const ScriptLocation& location);

    void SetParameter(const Str255& name, const Str255& raw, const Str255& value) override;
    bool IsButton() override { return mIsButton; }
    void Draw(CPGraphicEnv& env, const Rect& view, const Rect& update, int32_t state) override;

    // The location and the Windows name of the state's picture; false without a name.
    virtual bool GetNormalFile(ScriptLocation& location, Str255& name);
    virtual bool GetHilitedFile(ScriptLocation& location, Str255& name);
    virtual bool GetPushedFile(ScriptLocation& location, Str255& name);

private:
    bool GetFile(const Str255& fileName, ScriptLocation& location, Str255& name);

    ScriptLocation mBaseLocation;
    Str255 mFolderPath;
    Str255 mNormalFileName;
    Str255 mHilitedFileName;
    Str255 mPushedFileName;
    bool mIsButton = false;
    int32_t mHRef = 0;
    int32_t mHPos = 0;
    int16_t mHAlign = kAlignStart;
    int32_t mCellWidth = kNaturalSize;
    int32_t mHCount = 1;
    int32_t mVRef = 0;
    int32_t mVPos = 0;
    int16_t mVAlign = kAlignStart;
    int32_t mCellHeight = kNaturalSize;
    int32_t mVCount = 1;
};

// Hundredths of a millimetre to pixels at 96 per inch, rounded to the nearest.
int32_t ShowViewHimetricToPixels(int32_t himetric);
