/*
 * Keeps a list's settings, draws its entries and lets the pointer pick one. SetParameter stores
 * file, folder and style texts as written; Draw expands them, renders the bullet of each level and
 * rebuilds mEntries through DrawList. HitTest searches the entries of the last draw, repaints
 * titles and leaves the choice in mAction and mSelectedEntry, which DoAction then uses. A click
 * therefore needs a Draw first, then a HitTest, then DoAction.
 */
#include "modules/showview/CPShowViewListItem.h"

#include "foundation/MacWinText.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "modules/showview/CPShowView.h"
#include "modules/showview/CPShowViewPictureItem.h"
#include "modules/showview/ShowViewShell.h"
#include "modules/showview/ShowViewSourceFile.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PictureBytes.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/TextDrawing.h"

CPShowViewListItem::CPShowViewListItem(CPShowView* owner, int32_t scriptNumber, const ScriptLocation& location)
    : CPShowViewItem(owner, scriptNumber), mBaseLocation(location)
{
}

CPShowViewListItem::~CPShowViewListItem() = default;

void CPShowViewListItem::SetParameter(const Str255& name, const Str255& raw, const Str255& value)
{
    const std::string_view key = name.View();
    auto is = [key](std::string_view word) { return ShowViewSameWord(key, word); };
    static constexpr std::string_view kFiles[kLevels] = {"FILE1", "FILE2", "FILE3"};
    static constexpr std::string_view kFolders[kLevels] = {"FOLDER1", "FOLDER2", "FOLDER3"};
    static constexpr std::string_view kStyles[kLevels] = {"STYLE1", "STYLE2", "STYLE3"};
    if (is("FILE")) {
        mListFileName = raw;
    } else if (is("FOLDER")) {
        AppendShowViewFolder(mFolderPath, raw);
    } else if (is("HPOS")) {
        mHPos = stored::PStringToInteger(value.GetPtr());
    } else if (is("VPOS")) {
        mVPos = stored::PStringToInteger(value.GetPtr());
    } else {
        // FILE2 goes to mLevels[1]. A name that matches nothing here, NAME and ACTION included, is
        // ignored; mAction is filled by HitTest instead.
        for (int level = 0; level < kLevels; ++level) {
            if (is(kFiles[level]))
                mLevels[level].pictureFileName = raw;
            else if (is(kFolders[level]))
                AppendShowViewFolder(mLevels[level].pictureFolderPath, raw);
            else if (is(kStyles[level]))
                mLevels[level].styleName = raw;
        }
    }
}

void CPShowViewListItem::Draw(CPGraphicEnv& env, const Rect&, const Rect& update, int32_t state)
{
    mUpdate = update;
    ScriptLocation listLocation = mBaseLocation;
    if (mFolderPath.GetLength() > 0)
        ResolveLocation(mBaseLocation, Expand(mFolderPath), listLocation);
    // The bullets are rendered once here and shared by all entries of the draw, nested
    // descriptions included. A level whose picture cannot be loaded keeps an empty image, and its
    // entries show text only.
    LevelPictures pictures;
    for (int level = 0; level < kLevels; ++level) {
        const Level& settings = mLevels[level];
        if (settings.pictureFileName.GetLength() == 0)
            continue;
        ScriptLocation location = mBaseLocation;
        if (settings.pictureFolderPath.GetLength() > 0)
            ResolveLocation(mBaseLocation, Expand(settings.pictureFolderPath), location);
        ShowViewSourceFile source(location, Expand(settings.pictureFileName).GetPtr());
        const port::gui::BytesPicture* picture = source.LoadPicture();
        Rect frame;
        if (picture == nullptr || !source.GetPictureFrame(frame))
            continue;
        LevelPicture& bullet = pictures[level];
        bullet.width = ShowViewHimetricToPixels(frame.right);
        bullet.height = ShowViewHimetricToPixels(frame.bottom);
        auto image = std::make_shared<port::gui::OffscreenImage>();
        if (port::gui::RenderBytesPicture(*picture, bullet.width, bullet.height, *image))
            bullet.image = std::move(image);
    }
    // mSelectedIndex counts positions in mEntries, so the array must start empty at each draw for
    // the selected entry to be found again.
    mEntries.clear();
    Pen pen{mHPos, mVPos, true};
    DrawList(env, listLocation, Expand(mListFileName), pictures, pen, state);
}

void CPShowViewListItem::DrawTitle(CPGraphicEnv& env, const ShowViewListItem& record, const ShowViewColor& color)
{
    SetTextStyle(env, record.font, record.size, record.face, 0);
    SetForeColor(env, color.red, color.green, color.blue);
    Str255 title = record.title;
    ConvertMacToWinText(title);
    DrawString(env, record.textPointH, record.textPointV, title.GetPtr());
}

// Besides testing the point, this selects. It clears the earlier choice first, so that a miss
// leaves DoAction nothing to run, then takes the first entry whose bounds hold the point. An entry
// without a title, or with neither action nor file, still counts as hit but is not selected.
bool CPShowViewListItem::HitTest(CPGraphicEnv& env, const Rect&, int32_t h, int32_t v)
{
    mAction = Str255();
    mSelectedEntry.isFile = false;
    const int16_t h16 = int16_t(h);
    const int16_t v16 = int16_t(v);
    for (size_t i = 1; i <= mEntries.size(); ++i) {
        const ShowViewListItem& record = mEntries[i - 1];
        const Rect& b = record.bounds;
        if (!(b.left <= h16 && h16 <= b.right && b.top <= v16 && v16 <= b.bottom))
            continue;
        // Kept before the selection moves: going from entry 2 to entry 4 hilites 4, then repaints
        // 2 in its plain colour. The range check below covers a redraw that recorded fewer entries
        // than before.
        const int16_t previous = mSelectedIndex;
        if ((record.action.GetLength() > 0 || record.isFile) && record.title.GetLength() > 0) {
            DrawTitle(env, record, record.hiliteColor);
            SetForeColor(env, 0, 0, 0);
            mAction = record.action;
            mSelectedEntry = record;
            mSelectedIndex = int16_t(i);
        }
        if (previous != int16_t(i) && previous >= 1 && size_t(previous) <= mEntries.size()) {
            const ShowViewListItem& old = mEntries[size_t(previous) - 1];
            if (old.title.GetLength() > 0) {
                DrawTitle(env, old, old.color);
                SetForeColor(env, 0, 0, 0);
            }
        }
        return true;
    }
    return false;
}

bool CPShowViewListItem::DoAction()
{
    if (mAction.GetLength() == 0 && !mSelectedEntry.isFile)
        return false;
    // HitTest clears only the flag of mSelectedEntry on a miss, so its fileSpec may be left from
    // an earlier hit; isFile has to be tested before it is used.
    if (mSelectedEntry.isFile)
        return OpenShowViewFileSpec(mBaseLocation, mSelectedEntry.fileSpec);
    return CPShowViewItem::DoAction();
}
