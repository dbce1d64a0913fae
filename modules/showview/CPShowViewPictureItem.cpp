/*
 * Draws a picture file named by a script, singly or repeated in cells, with separate files for the
 * normal, hilited and pushed states. SetParameter collects position, alignment, cell size, counts
 * and file names, and passes names it does not know to the base class. Draw picks the file for the
 * state, loads it, places the first cell in the view, works out how many cells reach the update
 * area, stores mFrame and only then paints. The base class tests the pointer against mFrame, so a
 * Draw has to come first.
 */
#include "modules/showview/CPShowViewPictureItem.h"

#include "foundation/MacWinText.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "modules/showview/CPShowView.h"
#include "modules/showview/ShowViewSourceFile.h"
#include "port/gui/PictureBytes.h"
#include "ui/views/CPGraphicEnv.h"

#include <algorithm>

namespace {

constexpr int64_t kPixelsPerInch = 96;
constexpr int64_t kHimetricPerInch = 2540;

int32_t Number(const Str255& value)
{
    return stored::PStringToInteger(value.GetPtr());
}

// A word that is none of the three leaves the alignment as it was.
void ReadAlign(const Str255& value, int16_t& align, std::string_view start, std::string_view end)
{
    if (ShowViewSameWord(value.View(), start))
        align = CPShowViewPictureItem::kAlignStart;
    else if (ShowViewSameWord(value.View(), end))
        align = CPShowViewPictureItem::kAlignEnd;
    else if (ShowViewSameWord(value.View(), "CENTER"))
        align = CPShowViewPictureItem::kAlignCentre;
}

// Rounds down where plain division rounds towards zero: -5 / 2 is -2, but FloorDiv gives -3.
int32_t FloorDiv(int32_t a, int32_t b)
{
    const int32_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Rectangles that only share an edge count as meeting.
bool Meets(const Rect& r, const Rect& u)
{
    return !(r.right < u.left || r.bottom < u.top || r.left > u.right || r.top > u.bottom);
}

} // namespace

int32_t ShowViewHimetricToPixels(int32_t himetric)
{
    // The product is formed in 64 bits so that it cannot overflow. Half the divisor is added with
    // the sign of the value to round to the nearest pixel: 1000 gives (96000 + 1270) / 2540 = 38,
    // and -1000 gives -38.
    const int64_t scaled = int64_t(himetric) * kPixelsPerInch;
    return int32_t((scaled + (scaled >= 0 ? kHimetricPerInch / 2 : -kHimetricPerInch / 2)) / kHimetricPerInch);
}

CPShowViewPictureItem::CPShowViewPictureItem(CPShowView* owner, int32_t scriptNumber,
                                             const ScriptLocation& location)
    : CPShowViewItem(owner, scriptNumber), mBaseLocation(location)
{
}

void CPShowViewPictureItem::SetParameter(const Str255& name, const Str255& raw, const Str255& value)
{
    const std::string_view key = name.View();
    auto is = [key](std::string_view word) { return ShowViewSameWord(key, word); };
    if (key == "TYPE")
        mIsButton = ShowViewSameWord(raw.View(), "BTN");
    else if (is("HREF"))
        mHRef = Number(value);
    else if (is("HPOS"))
        mHPos = Number(value);
    else if (is("VREF"))
        mVRef = Number(value);
    else if (is("VPOS"))
        mVPos = Number(value);
    else if (is("HALIGN"))
        ReadAlign(value, mHAlign, "LEFT", "RIGHT");
    else if (is("VALIGN"))
        ReadAlign(value, mVAlign, "TOP", "BOTTOM");
    else if (is("WIDTH"))
        mCellWidth = ShowViewSameWord(value.View(), "DEFAULT") ? kNaturalSize : Number(value);
    else if (is("HEIGHT"))
        mCellHeight = ShowViewSameWord(value.View(), "DEFAULT") ? kNaturalSize : Number(value);
    else if (is("MODE"))
        ; // NORMAL and TRANSPARENT both copy the picture
    else if (is("HNBR"))
        mHCount = ShowViewSameWord(value.View(), "INF") ? kAsManyAsNeeded : Number(value);
    else if (is("VNBR"))
        mVCount = ShowViewSameWord(value.View(), "INF") ? kAsManyAsNeeded : Number(value);
    else if (is("FOLDER"))
        AppendShowViewFolder(mFolderPath, raw);
    else if (is("FILE"))
        mNormalFileName = raw;
    else if (is("HFILE"))
        mHilitedFileName = raw;
    else if (is("PFILE"))
        mPushedFileName = raw;
    else
        CPShowViewItem::SetParameter(name, raw, value);
}

// An empty file name gives false, which lets Draw fall back from the hilited or pushed file to the
// normal one. Folder and name are expanded anew at each call.
bool CPShowViewPictureItem::GetFile(const Str255& fileName, ScriptLocation& location, Str255& name)
{
    location = mBaseLocation;
    if (fileName.GetLength() == 0)
        return false;
    ResolveLocation(mBaseLocation, Expand(mFolderPath), location);
    name = Expand(fileName);
    ConvertMacToWinText(name);
    return true;
}

bool CPShowViewPictureItem::GetNormalFile(ScriptLocation& location, Str255& name)
{
    return GetFile(mNormalFileName, location, name);
}

bool CPShowViewPictureItem::GetHilitedFile(ScriptLocation& location, Str255& name)
{
    return GetFile(mHilitedFileName, location, name);
}

bool CPShowViewPictureItem::GetPushedFile(ScriptLocation& location, Str255& name)
{
    return GetFile(mPushedFileName, location, name);
}

void CPShowViewPictureItem::Draw(CPGraphicEnv& env, const Rect& view, const Rect& update, int32_t state)
{
    Rect limit;
    mOwner->GetPageBounds(limit);
    ScriptLocation location;
    Str255 name;
    bool found = false;
    if (state == kShowViewStateNormal)
        found = GetNormalFile(location, name);
    else if (state == kShowViewStateHilited)
        found = GetHilitedFile(location, name) || GetNormalFile(location, name);
    else if (state == kShowViewStatePushed)
        found = GetPushedFile(location, name) || GetNormalFile(location, name);
    if (!found)
        return;
    ShowViewSourceFile source(location, name.GetPtr());
    const port::gui::BytesPicture* picture = source.LoadPicture();
    Rect pictureFrame;
    if (picture == nullptr || !source.GetPictureFrame(pictureFrame))
        return;
    const int32_t naturalWidth = ShowViewHimetricToPixels(pictureFrame.right);
    const int32_t naturalHeight = ShowViewHimetricToPixels(pictureFrame.bottom);
    const int32_t w = mCellWidth == kNaturalSize ? naturalWidth : mCellWidth;
    const int32_t h = mCellHeight == kNaturalSize ? naturalHeight : mCellHeight;
    // A cell of no size (or of a negative one) paints nothing and cannot be counted.
    if (w <= 0 || h <= 0)
        return;

    int32_t x = view.left + mHRef + mHPos;
    // From the far edge the offsets count inwards: view.right 640, w 100, HREF 10 and HPOS 5 put x
    // at 525. Centring subtracts them as well: 270 - 15 = 255.
    if (mHAlign == kAlignEnd)
        x = view.right - w - mHRef - mHPos;
    else if (mHAlign == kAlignCentre)
        x = FloorDiv(view.right - w, 2) - mHRef - mHPos;
    int32_t y = view.top + mVRef + mVPos;
    if (mVAlign == kAlignEnd)
        y = view.bottom - h - mVRef - mVPos;
    else if (mVAlign == kAlignCentre)
        y = FloorDiv(view.bottom - h, 2) - mVRef - mVPos;

    // A negative count turns into a large one here, -1 into 65535, and is then limited by the
    // cells that fit.
    const uint16_t hCount = uint16_t(mHCount);
    const uint16_t vCount = uint16_t(mVCount);
    // Counts the cells that start up to the update's right edge: x 10, w 100 and update.right 250
    // give 240 / 100 + 1 = 3, at 10, 110 and 210. When the update ends before x, INT32_MAX leaves
    // a given count uncut, so the frame keeps its full width.
    const int32_t fitAcross = update.right < x ? INT32_MAX : FloorDiv(update.right - x, w) + 1;
    const int32_t fitDown = update.bottom < y ? INT32_MAX : FloorDiv(update.bottom - y, h) + 1;
    const int32_t across = hCount == kAsManyAsNeeded ? fitAcross : std::min<int32_t>(hCount, fitAcross);
    const int32_t down = vCount == kAsManyAsNeeded ? fitDown : std::min<int32_t>(vCount, fitDown);

    // Stored before the returns below, so the pointer finds the item even when this draw paints
    // nothing. A count of INF takes the page bound as the far edge.
    mFrame.left = int16_t(x);
    mFrame.top = int16_t(y);
    mFrame.right = hCount == kAsManyAsNeeded ? limit.right : int16_t(x + across * w);
    mFrame.bottom = vCount == kAsManyAsNeeded ? limit.bottom : int16_t(y + down * h);
    if (!Meets(mFrame, update) || env.device == nullptr || across <= 0 || down <= 0)
        return;

    // Rendered once at natural size and copied into each cell. The cell size crops and does not
    // scale: a cell 20 pixels wide copies 20 of a picture's 32.
    port::gui::OffscreenImage rendering;
    if (!port::gui::RenderBytesPicture(*picture, naturalWidth, naturalHeight, rendering))
        return;
    // A cell larger than the picture shows the picture only.
    const int32_t copyWidth = std::min(w, naturalWidth);
    const int32_t copyHeight = std::min(h, naturalHeight);
    for (int32_t i = 0; i < across; ++i) {
        const int32_t left = x + i * w;
        if (left > update.right)
            break;
        for (int32_t j = 0; j < down; ++j) {
            const int32_t top = y + j * h;
            if (top > update.bottom)
                break;
            const Rect cell{int16_t(top), int16_t(left), int16_t(top + h), int16_t(left + w)};
            // Cells that end before the update area are skipped here; the first one past it ends
            // its loop above.
            if (Meets(cell, update))
                env.device->BlendImage(rendering, left, top, copyWidth, copyHeight, 0, 0);
        }
    }
}
